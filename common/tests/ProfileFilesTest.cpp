/*
 * Checks where the INI and help files are placed, how settings are read and written, and how
 * FileExists judges paths. Each test gives the process a made-up module name, since both file
 * names follow from it, and most work in a temporary host directory seen through its DOS path.
 * Section and key names come from registered strings. Module name, environment and working
 * directory belong to the whole process, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/FileExists.h"
#include "common/ProfileFiles.h"
#include "platform/dos/DosPath.h"
#include "platform/system/CodePage.h"
#include "platform/system/Module.h"
#include "platform/system/Resources.h"

namespace {

using namespace common;
namespace fs = std::filesystem;

constexpr int IDS_SECTION = 117;
constexpr int IDS_KEY = 116;

TEST(ProfileFileNames, FromTheModuleName) {
  sys::SetModuleFileNameForTesting("C:\\TOOLS\\QUILLET.EXE");
  EXPECT_EQ(ProfileFileName(), "C:\\TOOLS\\QUILLET.INI");
  EXPECT_EQ(HelpFileName(), "C:\\TOOLS\\QUILLET.HLP");
  // A program in a drive's root must not lead to a doubled backslash.
  sys::SetModuleFileNameForTesting("D:\\VEXEL.EXE");
  EXPECT_EQ(ProfileFileName(), "D:\\VEXEL.INI");
  EXPECT_EQ(HelpFileName(), "D:\\VEXEL.HLP");
  // The tests that follow must not inherit this module name.
  sys::SetModuleFileNameForTesting({});
}

// Installed, the help file comes from the data folder and the settings go to the user's folder.
TEST(ProfileFileNames, InstalledFromShareAndTheConfigFolder) {
  // A writable array, as mkdtemp puts the name it chose in place of the X's.
  char pattern[] = "/tmp/profileXXXXXX";
  const fs::path root = mkdtemp(pattern);
  fs::create_directories(root / "bin");
  fs::create_directories(root / "share" / SUITE_PACKAGE_NAME);
  // Unset and empty are both kept as an empty string; at the end that means unsetting the
  // variable.
  const std::string savedXdg = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  // The config folder is not created by this test, yet it must exist once the write below has
  // succeeded.
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  dos::ReloadDrives();
  const std::string dos = *dos::HostToDos(root.string());
  sys::SetModuleFileNameForTesting(dos + "\\BIN\\QUILLET.EXE");
  sys::ClearResources();
  sys::RegisterStrings({{IDS_SECTION, "Konfiguration"}, {IDS_KEY, "Sicherungskopien anlegen"}});

  // DOS paths are expected in upper case, while the host file checked below is the lower-case
  // quillet.ini.
  EXPECT_EQ(HelpFileName(), sys::AnsiUpper(dos + "\\SHARE\\" SUITE_PACKAGE_NAME "\\QUILLET.HLP"));
  EXPECT_EQ(ProfileFileName(), sys::AnsiUpper(dos + "\\CONFIG\\" SUITE_PACKAGE_NAME "\\QUILLET.INI"));
  EXPECT_TRUE(WriteProfileInt(IDS_SECTION, IDS_KEY, 0));
  EXPECT_TRUE(fs::exists(root / "config" / SUITE_PACKAGE_NAME / "quillet.ini"));
  EXPECT_FALSE(fs::exists(root / "bin" / "quillet.ini"));

  sys::SetModuleFileNameForTesting({});
  savedXdg.empty() ? unsetenv("XDG_CONFIG_HOME") : setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
  fs::remove_all(root);
}

// A program directory of its own in a temporary host directory.
class ProfileFilesTest : public ::testing::Test {
 protected:
  ProfileFilesTest() {
    char pattern[] = "/tmp/profileXXXXXX";
    host = mkdtemp(pattern);
    dos::ReloadDrives();
    const auto dir = dos::HostToDos(host);
    // EXPECT and not ASSERT, because googletest's fatal checks cannot be used in a constructor.
    EXPECT_TRUE(dir.has_value());
    sys::SetModuleFileNameForTesting(*dir + "\\QUILLET.EXE");
    sys::ClearResources();
    sys::RegisterStrings({{IDS_SECTION, "Konfiguration"}, {IDS_KEY, "Sicherungskopien anlegen"}});
  }
  ~ProfileFilesTest() override {
    sys::SetModuleFileNameForTesting({});
    fs::remove_all(host);
  }
  // Reads the host file directly, so a test sees what was really stored and not what the read
  // functions make of it. A missing file gives an empty string.
  std::string IniText() const {
    std::ifstream in(fs::path(host) / "quillet.ini");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string host;
};

TEST_F(ProfileFilesTest, MissingFileGivesTheDefaultAndTheFirstWriteCreatesIt) {
  EXPECT_EQ(ReadProfileInt(IDS_SECTION, IDS_KEY, 1), 1);
  // Reading alone must not create the file.
  EXPECT_FALSE(FileExists(ProfileFileName()));
  EXPECT_TRUE(WriteProfileInt(IDS_SECTION, IDS_KEY, 0));
  EXPECT_TRUE(FileExists(ProfileFileName()));
  // The default is 1, so a 0 can only come from the file.
  EXPECT_EQ(ReadProfileInt(IDS_SECTION, IDS_KEY, 1), 0);
  EXPECT_NE(IniText().find("[Konfiguration]"), std::string::npos);
  EXPECT_NE(IniText().find("Sicherungskopien anlegen=0"), std::string::npos);
}

TEST_F(ProfileFilesTest, MissingKeyGivesTheDefault) {
  sys::RegisterString(118, "Andere");
  // Creates the file and the section with another key, so the default below is due to the missing
  // key alone.
  ASSERT_TRUE(WriteProfileText(IDS_SECTION, 118, "x"));
  EXPECT_EQ(ReadProfileInt(IDS_SECTION, IDS_KEY, -3), -3);
}

// The buffer holds the default; a present value replaces it, cut to the buffer when asked.
TEST_F(ProfileFilesTest, ReadProfileTextTakesTheBufferAsDefault) {
  sys::RegisterString(119, "Texteditor");
  std::string editor = "notepad.exe";
  ReadProfileText(IDS_SECTION, 119, editor, 79);
  EXPECT_EQ(editor, "notepad.exe");
  ASSERT_TRUE(WriteProfileText(IDS_SECTION, 119, "  gedit  "));
  ReadProfileText(IDS_SECTION, 119, editor, 79);
  EXPECT_EQ(editor, "gedit");
  // Size 3 leaves room for two characters, so "gedit" becomes "ge".
  ReadProfileText(IDS_SECTION, 119, editor, 3);
  EXPECT_EQ(editor, "ge");
  const std::string longPath = "c:\\" + std::string(300, 'p');
  ASSERT_TRUE(WriteProfileText(IDS_SECTION, 119, longPath));
  // Size 0 sets no limit, and all 303 characters come back.
  ReadProfileText(IDS_SECTION, 119, editor, 0);
  EXPECT_EQ(editor, longPath);
}

TEST_F(ProfileFilesTest, NegativeValuesArePlainSignedText) {
  // The lowest 16-bit value, to show that the sign survives both ways.
  EXPECT_TRUE(WriteProfileInt(IDS_SECTION, IDS_KEY, -32768));
  EXPECT_NE(IniText().find("=-32768"), std::string::npos);
  EXPECT_EQ(ReadProfileInt(IDS_SECTION, IDS_KEY, 1), -32768);
}

TEST_F(ProfileFilesTest, FileExistsWithAndWithoutDirectory) {
  std::ofstream(fs::path(host) / "adr.dbf") << "x";
  const std::string dir = *dos::HostToDos(host);
  // The host file is adr.dbf; DOS names ignore case.
  EXPECT_TRUE(FileExists(dir + "\\ADR.DBF"));
  EXPECT_FALSE(FileExists(dir + "\\KUNDEN.DBF"));
  EXPECT_FALSE(FileExists(dir));  // a directory is no file
  EXPECT_FALSE(FileExists(""));
  const fs::path before = fs::current_path();
  ASSERT_EQ(dos::ChangeDir(dir), 0);
  EXPECT_TRUE(FileExists("ADR.DBF"));
  // Leaves the temporary directory before the destructor deletes it, since ChangeDir also moved
  // the process's own working directory.
  fs::current_path(before);
  dos::ReloadDrives();
}

}  // namespace
