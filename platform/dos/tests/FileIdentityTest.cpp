/*
 * Checks that two DOS names count as the same file exactly when the host has one file behind both.
 * The table runs SameFile over names that differ in case, path, link or drive letter, each on a
 * freshly built tree. The last test compares the identity held by an open DosFile with the one
 * IdentifyFile finds by name.
 */
#include "platform/dos/FileIdentity.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/dos/DosFile.h"
#include "platform/dos/tests/DosTree.h"

namespace dos {
namespace {

using testing::DosTree;

struct SameCase {
  const char* name;
  const char* first;
  const char* second;
  bool same;
};

class SameFileCases : public DosTree, public ::testing::WithParamInterface<SameCase> {};

TEST_P(SameFileCases, AreDecidedByTheHost) {
  MakeHostDir("daten");
  WriteHost("daten/kunden.dbf", "k");
  WriteHost("daten/other.dbf", "k");  // same bytes, another file
  ASSERT_EQ(::symlink("daten", (c + "/link").c_str()), 0);
  ASSERT_EQ(::link((c + "/daten/kunden.dbf").c_str(), (c + "/hard.dbf").c_str()), 0);
  // E: is mapped straight onto the folder daten, so E:\KUNDEN.DBF and C:\DATEN\KUNDEN.DBF reach
  // one host file by two drives.
  MapDrives("C=" + c + ";E=" + c + "/daten");
  EXPECT_EQ(SameFile(GetParam().first, GetParam().second), GetParam().same);
}

// BothMissing shows that equal names are not enough: without a file there is nothing to be the
// same.
INSTANTIATE_TEST_SUITE_P(
    Cases, SameFileCases,
    ::testing::Values(SameCase{"SameName", "C:\\DATEN\\KUNDEN.DBF", "C:\\DATEN\\KUNDEN.DBF", true},
                      SameCase{"OtherCase", "C:\\DATEN\\KUNDEN.DBF", "c:\\daten\\Kunden.dbf", true},
                      SameCase{"DotDot", "C:\\DATEN\\KUNDEN.DBF", "C:\\DATEN\\..\\DATEN\\KUNDEN.DBF", true},
                      SameCase{"SymbolicLinkedFolder", "C:\\DATEN\\KUNDEN.DBF", "C:\\LINK\\KUNDEN.DBF", true},
                      SameCase{"HardLink", "C:\\DATEN\\KUNDEN.DBF", "C:\\HARD.DBF", true},
                      SameCase{"SecondDriveLetter", "C:\\DATEN\\KUNDEN.DBF", "E:\\KUNDEN.DBF", true},
                      SameCase{"EqualBytesOtherFile", "C:\\DATEN\\KUNDEN.DBF", "C:\\DATEN\\OTHER.DBF", false},
                      SameCase{"BothMissing", "C:\\NONE.DBF", "C:\\NONE.DBF", false}),
    [](const auto& info) { return std::string(info.param.name); });

// An open handle keeps the file it opened: after another program renames a new file over the
// name, the name leads elsewhere and the two identities differ.
TEST_F(DosTree, AnOpenFileKeepsItsIdentityWhenTheNameIsReplaced) {
  WriteHost("datei.bin", "old");
  DosFile file;
  ASSERT_EQ(file.Open("C:\\DATEI.BIN", OpenMode::Read), kOk);
  EXPECT_EQ(file.Identity(), IdentifyFile("C:\\DATEI.BIN"));
  WriteHost("neu.bin", "new");
  // Both host names lie in one directory, so rename swaps the name in one step while the handle
  // still holds the old file.
  ASSERT_EQ(std::rename((c + "/neu.bin").c_str(), (c + "/datei.bin").c_str()), 0);
  EXPECT_TRUE(file.Identity().valid);
  EXPECT_NE(file.Identity(), IdentifyFile("C:\\DATEI.BIN"));
  EXPECT_FALSE(DosFile().Identity().valid);
}

}  // namespace
}  // namespace dos
