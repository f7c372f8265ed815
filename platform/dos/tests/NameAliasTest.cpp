#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "platform/dos/AnsiText.h"
#include "platform/dos/DosFile.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/tests/DosTree.h"

namespace dos {
namespace {

using testing::DosTree;

struct AliasCase {
  const char* name;
  std::vector<std::string> hostNames;  // UTF-8 unless said otherwise
  std::vector<std::string> shown;      // ANSI
};

class AliasCases : public ::testing::TestWithParam<AliasCase> {};

TEST_P(AliasCases, NeverCollapseIntoOneName) {
  EXPECT_EQ(DosNames(GetParam().hostNames), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AliasCases,
    ::testing::Values(
        AliasCase{"Cyrillic", {"\xD1\x81\xD1\x87\xD0\xB5\xD1\x82.dbf", "\xD0\xBF\xD0\xBB\xD0\xB0\xD0\xBD.dbf"},
                  {"____~1.dbf", "____.dbf"}},
        AliasCase{"Hungarian", {"\xC5\xB1-name.bin", "\xC5\x91-name.bin"}, {"_-name~1.bin", "_-name.bin"}},
        AliasCase{"PolishKeepsWhatAnsiHolds", {"\xC5\xBC\xC3\xB3\xC5\x82w.txt"}, {"_\xF3_w.txt"}},
        AliasCase{"AnsiNameKeepsItsOwn", {"\xD1\x8F.dbf", "_.DBF"}, {"_~1.dbf", "_.DBF"}},
        AliasCase{"NumberedAliasTaken", {"\xD1\x8F.dbf", "_.dbf", "_~1.dbf"}, {"_~2.dbf", "_.dbf", "_~1.dbf"}},
        AliasCase{"HiddenStaysHidden", {".\xD1\x8E", "._"}, {"._~1", "._"}},
        AliasCase{"AnsiNamesUnchanged", {"m\xC3\xBCller.dbf", "KUNDEN.DBF", "kunden.dbf", "\xE2\x82\xAC.txt"},
                  {"m\xFCller.dbf", "KUNDEN.DBF", "kunden.dbf", "\x80.txt"}},
        // A Latin-1 host name (not UTF-8) beside the UTF-8 spelling of the same word.
        AliasCase{"LatinOneBesideUtf8", {"m\xFCller.dbf", "m\xC3\xBCller.dbf"}, {"m\xFCller~1.dbf", "m\xFCller.dbf"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Four names that ANSI cannot hold, side by side: each is listed once, and every way of
// naming it (the listed alias in any case, its host path, its bare name) reaches that very file.
TEST_F(DosTree, EveryHostNameReachesItsOwnFile) {
  const std::map<std::string, std::string> files = {
      {"\xD1\x81\xD1\x87\xD0\xB5\xD1\x82.dbf", "schet"},  // счет.dbf
      {"\xD0\xBF\xD0\xBB\xD0\xB0\xD0\xBD.dbf", "plan"},   // план.dbf
      {"\xC5\x91-name.bin", "o-acute"},                   // ő-name.bin
      {"\xC5\xB1-name.bin", "u-acute"},                   // ű-name.bin
  };
  MakeHostDir("sub");
  for (const auto& [host, bytes] : files) WriteHost("sub/" + host, bytes);

  std::map<std::string, std::string> listed;  // shown name -> bytes read through it
  SearchRec rec;
  for (IoCode code = FindFirst("C:\\SUB\\*.*", 0, rec); code == kOk; code = FindNext(rec)) {
    EXPECT_EQ(rec.name.find('?'), std::string::npos) << rec.name;
    DosFile file;
    ASSERT_EQ(file.Open("C:\\SUB\\" + AnsiUpper(rec.name), OpenMode::Read), kOk) << rec.name;
    std::string bytes(16, '\0');
    size_t got = 0;
    EXPECT_EQ(file.Read(bytes.data(), bytes.size(), &got), kReadError);
    listed[rec.name] = bytes.substr(0, got);
  }
  ASSERT_EQ(listed.size(), files.size());
  std::vector<std::string> contents;
  for (const auto& [name, bytes] : listed) contents.push_back(bytes);
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"o-acute", "plan", "schet", "u-acute"}));

  ASSERT_EQ(ChangeDir("C:\\SUB"), kOk);  // the host follows
  for (const auto& [host, bytes] : files) {
    for (const std::string& arg : {c + "/sub/" + host, host}) {
      const std::string dosName = ArgumentToDos(arg);
      const HostPath resolved = ResolvePath(dosName);
      EXPECT_EQ(resolved.host, c + "/sub/" + host) << arg << " -> " << dosName;
      EXPECT_EQ(listed[SplitPath(dosName).name + SplitPath(dosName).ext], bytes) << dosName;
    }
  }

  // A change through an alias lands in its own file and nowhere else.
  DosFile file;
  ASSERT_EQ(file.Open(ArgumentToDos("\xD1\x81\xD1\x87\xD0\xB5\xD1\x82.dbf")), kOk);
  ASSERT_EQ(file.Write("SCHET", 5), kOk);
  ASSERT_EQ(file.Close(), kOk);
  EXPECT_EQ(ReadHost("sub/\xD1\x81\xD1\x87\xD0\xB5\xD1\x82.dbf"), "SCHET");
  EXPECT_EQ(ReadHost("sub/\xD0\xBF\xD0\xBB\xD0\xB0\xD0\xBD.dbf"), "plan");
}

// The current directory and host paths of folders that ANSI cannot hold show their aliases,
// and lead back into the same folder.
TEST_F(DosTree, FoldersWithSuchNamesAreReachedByTheirAlias) {
  MakeHostDir("\xD0\xB0");      // а
  MakeHostDir("\xD0\xB1");      // б
  WriteHost("\xD0\xB1/x.txt", "in b");
  const auto dosDir = HostToDos(c + "/\xD0\xB1");
  ASSERT_TRUE(dosDir.has_value());
  EXPECT_EQ(*dosDir, "C:\\_~1");
  ASSERT_EQ(ChangeDir(*dosDir), kOk);
  EXPECT_EQ(GetCurrentDir(), "C:\\_~1");
  DosFile file;
  ASSERT_EQ(file.Open("X.TXT", OpenMode::Read), kOk);
  ASSERT_EQ(chdir((c + "/\xD0\xB0").c_str()), 0);
  ReloadDrives();
  EXPECT_EQ(GetCurrentDir(), "C:\\_");
}

}  // namespace
}  // namespace dos
