/*
 * Checks how DOS paths are mapped to host paths and back. A path is first completed from the
 * current drive and directory, and its parts are then looked up on the host without regard to
 * case; a name not found there gets its host spelling by rule. Drives come from a table that can
 * be replaced at run time, and changing drive or directory also moves the working directory of the
 * process. Names are in ANSI on the DOS side and normally UTF-8 on the host, so many cases use
 * umlauts to show the conversion.
 */
#include "platform/dos/DosPath.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>

#include "platform/dos/DosFile.h"
#include "platform/dos/tests/DosTree.h"

namespace dos {
namespace {

using testing::DosTree;

// An empty string means that the directory could not be read, which fails the comparisons below.
std::string HostCwd() {
  char buf[PATH_MAX];
  return getcwd(buf, sizeof buf) != nullptr ? buf : "";
}

struct ExpandCase {
  const char* name;
  const char* path;
  bool upper;
  const char* expected;  // nullptr: invalid drive
};

class FExpandTest : public DosTree, public ::testing::WithParamInterface<ExpandCase> {};

TEST_P(FExpandTest, ExpandsAgainstCurrentDirectory) {
  MakeHostDir("sub/deep");
  MakeHostDir("../d/Daten");
  // D: is set first, so that C: ends up as the current drive while D: still remembers its own
  // directory. The cases "D:rel.dbf" and "d:" rely on that.
  ASSERT_EQ(ChangeDir("D:\\Daten"), kOk);
  ASSERT_EQ(ChangeDir("C:\\SUB"), kOk);
  const auto& param = GetParam();
  // The current directory appears with its host spelling, "sub", although it was entered as SUB.
  // The typed part keeps its own spelling unless capitals are requested. Steps above the root stay
  // at the root, and the result is empty only for an unmapped drive.
  auto result = FExpand(param.path, param.upper);
  if (param.expected == nullptr) {
    EXPECT_FALSE(result.has_value());
  } else {
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, param.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FExpandTest,
    ::testing::Values(
        ExpandCase{"Relative", "x.txt", false, "C:\\sub\\x.txt"},
        ExpandCase{"UpperCase", "x.txt", true, "C:\\SUB\\X.TXT"},
        ExpandCase{"DotDotAboveRootStays", "C:\\SUB\\..\\..\\X.TXT", false, "C:\\X.TXT"},
        ExpandCase{"ManyDotDots", "..\\..\\..\\..", false, "C:\\"},
        ExpandCase{"SlashAccepted", "/a/./b//c", false, "C:\\a\\b\\c"},
        ExpandCase{"RootOfCurrentDrive", "\\X", false, "C:\\X"},
        ExpandCase{"DriveRelative", "D:rel.dbf", false, "D:\\Daten\\rel.dbf"},
        ExpandCase{"DriveAlone", "d:", false, "D:\\Daten"},
        ExpandCase{"TrailingBackslashKept", "C:\\DIR\\", false, "C:\\DIR\\"},
        ExpandCase{"LongNamesNotCut", "C:\\Ein sehr langer Name.dbf", false, "C:\\Ein sehr langer Name.dbf"},
        ExpandCase{"Empty", "", false, "C:\\sub"},
        ExpandCase{"UnmappedDrive", "Q:\\X", false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DosTree, DotDotCannotLeaveTheDrive) {
  MakeHostDir("sub");
  DosFile file;
  ASSERT_EQ(file.Create("C:\\SUB\\..\\..\\X.TXT"), kOk);
  EXPECT_EQ(file.HostName(), c + "/x.txt");
  EXPECT_EQ(file.Close(), kOk);
  EXPECT_TRUE(HostExists("x.txt"));
  // This is where the file would be if the two steps up had been passed to the host.
  EXPECT_EQ(access((c + "/../x.txt").c_str(), F_OK), -1);
}

struct NameCase {
  const char* name;
  const char* hostFiles;  // ';' separated names that exist on the host; "x/" is a directory
  const char* dosName;
  const char* hostName;   // what the name resolves to
  bool exists;
};

class NameResolution : public DosTree, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameResolution, FindsOrNamesHostEntry) {
  const auto& param = GetParam();
  std::string files = param.hostFiles;
  // Splits the list at the semicolons, with the end of the text closing the last name. For
  // "Data.txt;data.txt" the first name ends at 8, the second runs from 9 to 17, and i becomes 18,
  // which ends the loop. An empty list creates nothing.
  for (size_t i = 0; i < files.size();) {
    size_t j = files.find(';', i);
    if (j == std::string::npos) j = files.size();
    std::string name = files.substr(i, j - i);
    if (name.ends_with('/')) {
      MakeHostDir(name);
    } else if (!name.empty()) {
      WriteHost(name, "x");
    }
    i = j + 1;
  }
  HostPath resolved = ResolvePath(param.dosName);
  // A missing last part is no error, since the caller may want to create it; only the exists flag
  // tells.
  EXPECT_EQ(resolved.code, kOk);
  EXPECT_EQ(resolved.exists, param.exists);
  EXPECT_EQ(resolved.host, c + "/" + param.hostName);
}

// An exact match wins over one that differs in case; without one, the first in byte order is
// taken, so "Data.txt" comes before "data.txt". A new name all in capitals is lowered, a mixed one
// is kept. Umlauts match whether the host name is UTF-8 or Latin-1, and an existing name keeps its
// bytes, while a new one is written in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameResolution,
    ::testing::Values(
        NameCase{"UpperFindsLower", "kunden.dbf", "C:\\KUNDEN.DBF", "kunden.dbf", true},
        NameCase{"ExactCaseFirst", "Data.txt;data.txt", "C:\\data.txt", "data.txt", true},
        NameCase{"FirstInSortedOrder", "data.txt;Data.txt", "C:\\DATA.TXT", "Data.txt", true},
        NameCase{"NewUpperBecomesLower", "", "C:\\NEU.DBF", "neu.dbf", false},
        NameCase{"NewMixedKept", "", "C:\\Neu.dbf", "Neu.dbf", false},
        NameCase{"AnsiUmlautFindsUtf8", "m\xC3\xBCller.dbf", "C:\\M\xDCLLER.DBF", "m\xC3\xBCller.dbf", true},
        NameCase{"NewUmlautLowered", "", "C:\\\xC4RGER.TXT", "\xC3\xA4rger.txt", false},
        NameCase{"Latin1HostName", "\xE4rger.txt", "C:\\\xC4RGER.TXT", "\xE4rger.txt", true},
        NameCase{"InSubdirectory", "Sub/", "C:\\SUB\\NEW.TXT", "Sub/new.txt", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DosTree, CreatingNamesFollowsTheCaseRule) {
  DosFile file;
  ASSERT_EQ(file.Create("C:\\NEU.DBF"), kOk);
  ASSERT_EQ(file.Close(), kOk);
  ASSERT_EQ(file.Create("C:\\Neu2.dbf"), kOk);
  ASSERT_EQ(file.Close(), kOk);
  EXPECT_TRUE(HostExists("neu.dbf"));
  EXPECT_FALSE(HostExists("NEU.DBF"));
  EXPECT_TRUE(HostExists("Neu2.dbf"));
}

TEST_F(DosTree, ResolveReportsMissingDirectoryAndInvalidDrive) {
  WriteHost("file.txt", "x");
  EXPECT_EQ(ResolvePath("C:\\NODIR\\X.TXT").code, kPathNotFound);
  // A file in the place of a directory counts as a missing path.
  EXPECT_EQ(ResolvePath("C:\\FILE.TXT\\X.TXT").code, kPathNotFound);
  EXPECT_EQ(ResolvePath("Q:\\X.TXT").code, kInvalidDrive);
  EXPECT_EQ(ResolvePath("C:\\MISSING.TXT").code, kOk);
}

TEST_F(DosTree, DrivesComeFromTheTable) {
  EXPECT_EQ(MappedDrives(), "CD");
  EXPECT_TRUE(DriveMapped('c'));
  EXPECT_FALSE(DriveMapped('E'));
  EXPECT_EQ(DriveRoot('D'), d);
  // The refused change must leave the current drive alone, as the next checks show.
  EXPECT_EQ(SetCurrentDrive('E'), kInvalidDrive);
  // Outside every drive, the start is C:'s root.
  EXPECT_EQ(CurrentDrive(), 'C');
  EXPECT_EQ(GetCurrentDir(), "C:\\");
}

TEST_F(DosTree, DriveTableSkipsBadEntries) {
  // Two entries survive: the lower-case letter is accepted, and the slash at the end of D:'s root
  // is dropped. The others are blank, lack an equals sign, name a relative or empty root, or use a
  // digit as the drive.
  MapDrives("c=" + c + "; ;X;E=relative;F=;1=/;D=" + d + "/");
  EXPECT_EQ(MappedDrives(), "CD");
  EXPECT_EQ(DriveRoot('D'), d);
  // With no entry at all, C: stands for the whole host file system.
  MapDrives("");
  EXPECT_EQ(MappedDrives(), "C");
  EXPECT_EQ(DriveRoot('C'), "/");
}

TEST_F(DosTree, StartUpTakesTheLongestMatchingDrive) {
  MakeHostDir("sub/Deeper");
  // This has to come before MapDrives, which takes the starting drive and directory from the
  // working directory of the process. That directory lies below both roots, and the longer one
  // wins; C: then starts at its own root.
  ASSERT_EQ(chdir((c + "/sub/Deeper").c_str()), 0);
  MapDrives("C=" + c + ";E=" + c + "/sub");
  EXPECT_EQ(CurrentDrive(), 'E');
  EXPECT_EQ(GetCurrentDir(), "E:\\Deeper");
  EXPECT_EQ(GetCurrentDir('C'), "C:\\");
}

TEST_F(DosTree, ChangeDirMovesTheHostDirectory) {
  MakeHostDir("sub/Deep");
  MakeHostDir("../d/other");
  ASSERT_EQ(ChangeDir("C:\\SUB\\DEEP"), kOk);
  EXPECT_EQ(HostCwd(), c + "/sub/Deep");
  EXPECT_EQ(GetCurrentDir(), "C:\\sub\\Deep");
  ASSERT_EQ(ChangeDir(".."), kOk);
  EXPECT_EQ(HostCwd(), c + "/sub");

  ASSERT_EQ(ChangeDir("D:\\OTHER"), kOk);
  EXPECT_EQ(CurrentDrive(), 'D');
  EXPECT_EQ(HostCwd(), d + "/other");
  // Each drive keeps its own directory.
  ASSERT_EQ(SetCurrentDrive('C'), kOk);
  EXPECT_EQ(GetCurrentDir(), "C:\\sub");
  EXPECT_EQ(HostCwd(), c + "/sub");

  EXPECT_EQ(ChangeDir("C:\\NOWHERE"), kPathNotFound);
  EXPECT_EQ(ChangeDir("Q:\\"), kInvalidDrive);
  // Neither failed change has moved the process.
  EXPECT_EQ(HostCwd(), c + "/sub");
}

TEST_F(DosTree, HostPathsTurnIntoDosPaths) {
  MakeHostDir("sub");
  WriteHost("sub/m\xC3\xBCller.dbf", "x");
  EXPECT_EQ(HostToDos(c + "/sub/m\xC3\xBCller.dbf"), "C:\\sub\\m\xFCller.dbf");
  // The steps are resolved although new.txt does not exist, so the last part need not be present.
  EXPECT_EQ(HostToDos(c + "/sub/../sub/new.txt"), "C:\\sub\\new.txt");
  EXPECT_EQ(HostToDos(d), "D:\\");
  EXPECT_EQ(HostToDos("/"), std::nullopt);
  // A root that is a prefix of the name but not of its directories does not count.
  EXPECT_EQ(HostToDos(c + "x/file"), std::nullopt);

  // A relative host path is taken from the working directory of the process, so that has to be set
  // first.
  ASSERT_EQ(chdir(c.c_str()), 0);
  EXPECT_EQ(HostToDos("sub"), "C:\\sub");
}

struct ArgumentCase {
  const char* name;
  const char* arg;       // "$C" stands for C:'s host directory
  const char* expected;
};

class ArgumentToDosTest : public DosTree, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(ArgumentToDosTest, ConvertsExistingHostPathsOnly) {
  MakeHostDir("sub");
  WriteHost("sub/kunden.dbf", "x");
  WriteHost("sub/m\xC3\xBCller.dbf", "x");
  // The host directory is known only at run time, so the table uses a mark for it. Only the first
  // mark in a text is replaced.
  auto expand = [this](std::string text) {
    if (size_t at = text.find("$C"); at != std::string::npos) text.replace(at, 2, c);
    return text;
  };
  // A path is rewritten only if it is a host path that exists and lies on a mapped drive. Other
  // arguments keep their form, but their UTF-8 letters still become ANSI.
  EXPECT_EQ(ArgumentToDos(expand(GetParam().arg)), expand(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArgumentToDosTest,
    ::testing::Values(ArgumentCase{"HostFile", "$C/sub/kunden.dbf", "C:\\sub\\kunden.dbf"},
                      ArgumentCase{"HostDirectory", "$C/sub", "C:\\sub"},
                      ArgumentCase{"DosPathUnchanged", "C:\\SUB\\KUNDEN.DBF", "C:\\SUB\\KUNDEN.DBF"},
                      ArgumentCase{"BareNameUnchanged", "kunden.dbf", "kunden.dbf"},
                      ArgumentCase{"MissingHostPathUnchanged", "$C/sub/none.dbf", "$C/sub/none.dbf"},
                      ArgumentCase{"OutsideDrivesUnchanged", "/proc/self", "/proc/self"},
                      // argv is UTF-8; "ü" is C3 BC there and FC in ANSI.
                      ArgumentCase{"HostFileWithUmlaut", "$C/sub/m\xC3\xBCller.dbf", "C:\\sub\\m\xFCller.dbf"},
                      ArgumentCase{"BareNameWithUmlautInAnsi", "m\xC3\xBCller.dbf", "m\xFCller.dbf"},
                      ArgumentCase{"MissingHostPathInAnsi", "$C/sub/n\xC3\xBC.dbf", "$C/sub/n\xFC.dbf"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SplitCase {
  const char* path;
  const char* dir;
  const char* name;
  const char* ext;
};

class SplitPathTest : public ::testing::TestWithParam<SplitCase> {};

// The three parts joined together give the original path again, because the directory keeps its
// closing separator or colon and the extension keeps its dot. Only the last dot after the last
// separator starts an extension: "x.tar.gz" splits into "x.tar" and ".gz", and the dot in "a.b\c"
// stays with the directory. The name ".." is taken whole.
TEST_P(SplitPathTest, SplitsLikeFnsplit) {
  PathParts parts = SplitPath(GetParam().path);
  EXPECT_EQ(parts.dir, GetParam().dir);
  EXPECT_EQ(parts.name, GetParam().name);
  EXPECT_EQ(parts.ext, GetParam().ext);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitPathTest,
    ::testing::Values(SplitCase{"C:\\DIR\\KUNDEN.DBF", "C:\\DIR\\", "KUNDEN", ".DBF"},
                      SplitCase{"C:NAME", "C:", "NAME", ""},
                      SplitCase{"a.b\\c", "a.b\\", "c", ""},
                      SplitCase{"x.tar.gz", "", "x.tar", ".gz"},
                      SplitCase{"C:\\DIR\\", "C:\\DIR\\", "", ""},
                      SplitCase{"..", "", "..", ""},
                      SplitCase{"/a/b.txt", "/a/", "b", ".txt"}));

}  // namespace
}  // namespace dos
