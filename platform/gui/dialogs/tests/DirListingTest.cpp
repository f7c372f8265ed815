#include "platform/gui/dialogs/DirListing.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/dos/DosPath.h"

namespace gui {
namespace {

namespace fs = std::filesystem;

// Drive C: holds data\kunden.dbf, data\ADR.DBF, data\notes.txt, data\.hidden.dbf and the
// subdirectories data\alt and data\.git; drive D: is empty.
class DirListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedCwd = fs::current_path();
    // The process id keeps test processes that run side by side out of each other's tree; the
    // remove_all below clears what an earlier process with the same id may have left.
    root = fs::temp_directory_path() / ("dirlisting-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "c" / "data" / "alt");
    fs::create_directories(root / "c" / "data" / ".git");
    fs::create_directories(root / "d");
    for (const char* name : {"kunden.dbf", "ADR.DBF", "notes.txt", ".hidden.dbf"})
      std::ofstream(root / "c" / "data" / name) << "x";
    const std::string drives = "C=" + (root / "c").string() + ";D=" + (root / "d").string();
    // Must come before ReloadDrives, which takes the new mapping from this variable.
    setenv("DOSDRIVES", drives.c_str(), 1);
    fs::current_path(root / "c");
    dos::ReloadDrives();
  }
  // The process leaves the tree before it is deleted. Otherwise it would stand in a directory that
  // no longer exists, and fs::current_path() in the next SetUp would throw.
  void TearDown() override {
    fs::current_path(savedCwd);
    unsetenv("DOSDRIVES");
    dos::ReloadDrives();
    fs::remove_all(root);
  }

  fs::path savedCwd;
  fs::path root;
};

TEST_F(DirListingTest, ListsMatchingOrdinaryFilesAndChangesIntoTheDirectory) {
  std::string spec = "C:\\DATA\\*.dbf";
  DirListing listing;
  ASSERT_TRUE(ListDirectory(spec, DDL_READWRITE, listing));
  // Matching ignores case, so ADR.DBF answers to *.dbf, while .hidden.dbf matches the pattern and
  // is still left out.
  EXPECT_EQ(listing.entries, (std::vector<std::string>{"ADR.DBF", "kunden.dbf"}));
  // The listing shows the directory in lower case; GetCurrentDir below gives an upper-case drive
  // letter and the host's own spelling "data", although the spec said DATA.
  EXPECT_EQ(listing.directory, "c:\\data");
  EXPECT_EQ(spec, "*.dbf");
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\data");
}

TEST_F(DirListingTest, DirectoriesAndDrivesOnly) {
  std::string spec = "C:\\DATA\\*.*";
  DirListing listing;
  // DDL_EXCLUSIVE drops the ordinary files. What remains comes in a fixed order: parent,
  // subdirectories, drives; .git is hidden and does not appear.
  ASSERT_TRUE(ListDirectory(spec, DDL_DIRECTORY | DDL_DRIVES | DDL_EXCLUSIVE, listing));
  EXPECT_EQ(listing.entries, (std::vector<std::string>{"[..]", "[alt]", "[-c-]", "[-d-]"}));
}

TEST_F(DirListingTest, RootHasNoParentEntry) {
  std::string spec = "D:\\*.*";
  DirListing listing;
  ASSERT_TRUE(ListDirectory(spec, DDL_DIRECTORY | DDL_DRIVES | DDL_EXCLUSIVE, listing));
  EXPECT_EQ(listing.entries, (std::vector<std::string>{"[-c-]", "[-d-]"}));
  EXPECT_EQ(listing.directory, "d:\\");
  // The spec named another drive than the current one, so a successful listing switches the drive
  // as well as the directory.
  EXPECT_EQ(dos::CurrentDrive(), 'D');
}

TEST_F(DirListingTest, ADirectoryNameListsAllOfIt) {
  // A relative name without a pattern, taken from C:\. Since it names a directory, the listing
  // goes into it and the spec comes back as "*.*".
  std::string spec = "data";
  DirListing listing;
  ASSERT_TRUE(ListDirectory(spec, DDL_READWRITE, listing));
  EXPECT_EQ(listing.entries,
            (std::vector<std::string>{"ADR.DBF", "kunden.dbf", "notes.txt"}));
  EXPECT_EQ(spec, "*.*");
}

TEST_F(DirListingTest, APathThatCannotBeListedChangesNothing) {
  // Three kinds of failure: a missing directory, a drive that is not mapped, and a file used as if
  // it were a directory.
  for (std::string spec : {"C:\\NOWHERE\\*.dbf", "Q:\\*.*", "C:\\DATA\\notes.txt\\*.*"}) {
    const std::string before = spec;
    DirListing listing;
    // A marker that must survive the call, to show that a failed listing does not even clear the
    // old entries.
    listing.entries = {"kept"};
    EXPECT_FALSE(ListDirectory(spec, DDL_READWRITE, listing)) << before;
    EXPECT_EQ(spec, before);
    EXPECT_EQ(listing.entries, std::vector<std::string>{"kept"});
    EXPECT_EQ(dos::GetCurrentDir(), "C:\\");
  }
}

// Programs on Linux have no extension: with DDL_PROGRAMS a "*.exe" pattern lists those the
// user may execute beside the .exe files, and nothing else without extension.
TEST_F(DirListingTest, ProgramsWithoutExtensionJoinTheExeList) {
  const fs::path data = root / "c" / "data";
  for (const char* name : {"tool", "readme", "zeta.exe", "setup.exe", "tool.sh"}) std::ofstream(data / name) << "x";
  fs::create_directories(data / "bin");
  // Only these two get the execute bit. readme stays without it and must not show up; tool.sh has
  // it, but its extension keeps it out of the *.exe list.
  for (const char* name : {"tool", "tool.sh"})
    fs::permissions(data / name, fs::perms::owner_all, fs::perm_options::replace);
  // The part before ".exe" still filters programs: t*.EXE finds "tool" but not setup.exe or
  // zeta.exe. Without DDL_PROGRAMS, in the third row, "tool" is missing.
  const struct {
    const char* spec;
    uint16_t attr;
    std::vector<std::string> entries;
  } cases[] = {
      {"C:\\DATA\\*.exe", DDL_PROGRAMS, {"setup.exe", "tool", "zeta.exe"}},
      {"C:\\DATA\\t*.EXE", DDL_PROGRAMS, {"tool"}},
      {"C:\\DATA\\*.exe", DDL_READWRITE, {"setup.exe", "zeta.exe"}},
      {"C:\\DATA\\*.sh", DDL_PROGRAMS, {"tool.sh"}},
  };
  for (const auto& c : cases) {
    std::string spec = c.spec;
    DirListing listing;
    ASSERT_TRUE(ListDirectory(spec, c.attr, listing)) << c.spec;
    EXPECT_EQ(listing.entries, c.entries) << c.spec;
  }
}

// A chosen name is handed out in lower case unless that names another host file.
TEST_F(DirListingTest, LowerCaseNameKeepsTheCaseThatTellsFilesApart) {
  const fs::path data = root / "c" / "data";
  for (const char* name : {"README.BIN", "readme.bin", "Only.Txt"}) std::ofstream(data / name) << "x";
  // README.BIN in lower case would name the readme.bin beside it, so the whole path keeps its
  // spelling, drive letter included. Only.Txt has no such neighbour and NEU.TXT does not exist at
  // all, so both are lowered.
  const struct {
    const char* path;
    const char* expected;
  } cases[] = {
      {"C:\\DATA\\README.BIN", "C:\\DATA\\README.BIN"},
      {"C:\\DATA\\readme.bin", "c:\\data\\readme.bin"},
      {"C:\\DATA\\Only.Txt", "c:\\data\\only.txt"},
      {"C:\\DATA\\NEU.TXT", "c:\\data\\neu.txt"},
      {"C:\\DATA\\ADR.DBF", "c:\\data\\adr.dbf"},
  };
  for (const auto& c : cases) EXPECT_EQ(LowerCaseName(c.path), c.expected) << c.path;
}

// The text of a list entry and what it stands for. A directory's name ends in a backslash and a
// drive's in a colon, so a pattern can follow directly: "alt\" and "*.*" give "alt\*.*".
struct EntryCase {
  const char* entry;
  const char* name;
  bool isDirectory;
};

class ParseDirEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ParseDirEntryTest, NamesWhatTheEntryShows) {
  std::string name;
  EXPECT_EQ(ParseDirEntry(GetParam().entry, name), GetParam().isDirectory);
  EXPECT_EQ(name, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Entries, ParseDirEntryTest,
                         ::testing::Values(EntryCase{"[..]", "..\\", true},
                                           EntryCase{"[alt]", "alt\\", true},
                                           EntryCase{"[-c-]", "c:", true},
                                           EntryCase{"kunden.dbf", "kunden.dbf", false}));

// A directory too long for its line loses folders from the middle, never its drive or its
// last folder. Widths here count characters.
TEST(ShortenPathTest, KeepsTheDriveAndAsManyOfTheLastFoldersAsFit) {
  // The first path is 15 characters long and stays whole at 15. At 14 "temp" gives way to "...",
  // which makes exactly 14; at 13 "h-" goes too, leaving 11. Those 11 stay even where only 3 fit.
  // For 2026, keeping "daten" would need 24 characters and 22 are allowed, so the result has 18. A
  // path with a single folder has no middle to lose.
  const struct {
    const char* path;
    int room;
    const char* shown;
  } cases[] = {
      {"c:\\temp\\h-\\area", 20, "c:\\temp\\h-\\area"},
      {"c:\\temp\\h-\\area", 15, "c:\\temp\\h-\\area"},
      {"c:\\temp\\h-\\area", 14, "c:\\...\\h-\\area"},
      {"c:\\temp\\h-\\area", 13, "c:\\...\\area"},
      {"c:\\temp\\h-\\area", 3, "c:\\...\\area"},
      {"c:\\home\\anna\\daten\\kunden\\2026", 22, "c:\\...\\kunden\\2026"},
      {"c:\\eine-sehr-lange-mappe", 5, "c:\\eine-sehr-lange-mappe"},
      {"c:\\", 1, "c:\\"},
  };
  // ShortenPath measures through the function it is given, so the expected results do not depend
  // on a font.
  const auto width = [](const std::string& text) { return int(text.size()); };
  for (const auto& c : cases)
    EXPECT_EQ(ShortenPath(c.path, c.room, width), c.shown) << c.path << " in " << c.room;
}

}  // namespace
}  // namespace gui
