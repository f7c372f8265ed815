/*
 * Checks how the running program's DOS-style name is formed and how the Windows, data and settings
 * directories follow from it. The answers depend on process-wide state: the module name set for
 * testing and the variables WINDIR, XDG_CONFIG_HOME and HOME. The fixtures therefore set that
 * state before a test asks for a directory and put it back afterwards. Files live below a
 * temporary directory, where one fixture lays out an installed program with its shared defaults.
 * Asking for a directory can itself create the settings folder, so the variables must be in place
 * before the first call.
 */
#include "platform/system/Module.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <string>

#include "platform/dos/DosPath.h"
#include "platform/system/CodePage.h"
#include "platform/system/Profile.h"
#include "platform/system/tests/TempDir.h"

namespace {

class ModuleTest : public ::testing::Test {
 protected:
  // An inherited WINDIR would take precedence over the directory derived from the module name.
  void SetUp() override { unsetenv("WINDIR"); }
  void TearDown() override {
    unsetenv("WINDIR");
    // An empty name ends the override, so later tests in the same process see the real executable
    // again.
    sys::SetModuleFileNameForTesting("");
  }
  TempDir dir;
};

TEST_F(ModuleTest, ModuleNameIsTheUpperCaseDosFormWithExe) {
  const std::string name = sys::GetModuleFileName();
  // Stops the test here if the name is too short for the substr calls that follow.
  ASSERT_GT(name.size(), 3u);
  // The drive letter itself is left open, as it depends on how the host path maps to a drive.
  EXPECT_EQ(name.substr(1, 2), ":\\");
  EXPECT_EQ(name, sys::AnsiUpper(name));
  const std::string suffix = "\\PLATFORM_SYSTEM_TESTS.EXE";
  // The sizes are unsigned, so a shorter name would make the subtraction below wrap around.
  ASSERT_GE(name.size(), suffix.size());
  EXPECT_EQ(name.substr(name.size() - suffix.size()), suffix);

  // Without the added extension it names this very executable again.
  const dos::HostPath host = dos::ResolvePath(name.substr(0, name.size() - 4));
  ASSERT_EQ(host.code, dos::kOk);
  EXPECT_TRUE(host.exists);
  // Resolving links on both sides compares the files themselves: /proc/self/exe is a link, and the
  // path rebuilt from the upper-case name may be spelled differently.
  EXPECT_EQ(std::filesystem::canonical(host.host), std::filesystem::canonical("/proc/self/exe"));
  EXPECT_EQ(std::filesystem::canonical(sys::ExecutableHostDir()),
            std::filesystem::canonical("/proc/self/exe").parent_path());
}

TEST_F(ModuleTest, TestsCanPointTheModuleElsewhere) {
  sys::SetModuleFileNameForTesting("C:\\TMP\\PROBE\\QUILLET.EXE");
  EXPECT_EQ(sys::GetModuleFileName(), "C:\\TMP\\PROBE\\QUILLET.EXE");
  // With WINDIR unset and no installed layout, the Windows directory is the module's own, without
  // the closing backslash.
  EXPECT_EQ(sys::GetWindowsDirectory(), "C:\\TMP\\PROBE");
  sys::SetModuleFileNameForTesting("");
  EXPECT_NE(sys::GetModuleFileName(), "C:\\TMP\\PROBE\\QUILLET.EXE");
}

TEST_F(ModuleTest, WindowsDirectoryIsWindirInDosForm) {
  std::filesystem::create_directory(dir.Host("Windows"));
  // The slash at the end is deliberate input: the expected result has none, and is in upper case.
  setenv("WINDIR", (dir.Host("Windows") + "/").c_str(), 1);
  EXPECT_EQ(sys::GetWindowsDirectory(), sys::AnsiUpper(dir.Dos("Windows")));
}

TEST_F(ModuleTest, WindowsDirectoryDefaultsToTheProgramDirectory) {
  const std::string module = sys::GetModuleFileName();
  EXPECT_EQ(sys::GetWindowsDirectory(), module.substr(0, module.find_last_of('\\')));
  sys::SetModuleFileNameForTesting("C:\\PROG.EXE");
  // In the root the backslash has to stay, because "C:" alone means the current directory of that
  // drive in DOS.
  EXPECT_EQ(sys::GetWindowsDirectory(), "C:\\");
}

// A program installed under a prefix of its own (bin/ beside share/<package>/ with the default
// INI files), and a user whose settings folder does not exist yet.
class InstalledModuleTest : public ::testing::Test {
 protected:
  static constexpr const char* kPackage = SUITE_PACKAGE_NAME;

  void SetUp() override {
    unsetenv("WINDIR");
    // Unset and empty are both saved as "", and TearDown answers both by unsetting the variable.
    savedXdg = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    std::filesystem::create_directories(dir.Host("usr/bin"));
    std::filesystem::create_directories(dir.Host(std::string("usr/share/") + kPackage));
    dir.Write(Data("WIN.INI"), kDefaultWinIni);
    dir.Write(Data("quillet.ini"), "[Konfiguration]\r\nSicherungskopien anlegen=1\r\n");
    // A default file that is not an INI file, there to show that it is not copied into the user's
    // settings.
    dir.Write(Data("quillet.hlp"), "help");
    // No such program file is created; the tests need only its directory and the share folder
    // beside it.
    sys::SetModuleFileNameForTesting(dir.Dos("USR\\BIN\\QUILLET.EXE"));
    // Only the variable is set. The folder does not exist yet, so that its creation on first use
    // can be observed.
    UseConfigHome("anna/.config");
  }
  void TearDown() override {
    unsetenv("WINDIR");
    savedXdg.empty() ? unsetenv("XDG_CONFIG_HOME") : setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    savedHome.empty() ? unsetenv("HOME") : setenv("HOME", savedHome.c_str(), 1);
    sys::SetModuleFileNameForTesting("");
  }

  static std::string Data(const std::string& name) {
    return std::string("usr/share/") + kPackage + "/" + name;
  }
  // Stands for a change of user: the services are pointed at another settings root within the same
  // process.
  void UseConfigHome(const std::string& relative) {
    setenv("XDG_CONFIG_HOME", dir.Host(relative).c_str(), 1);
  }
  // The DOS form of a host folder below the temporary directory, as the services name it.
  std::string DosDir(const std::string& relative) const {
    // If the path has no DOS form, "?" makes the comparison fail with a readable value instead of
    // throwing.
    return sys::AnsiUpper(dos::HostToDos(dir.Host(relative)).value_or("?"));
  }
  std::string Config(const std::string& user) const {
    return user + "/.config/" + kPackage;
  }

  static constexpr const char* kDefaultWinIni = "[Extensions]\r\ndbf=quillet ^.dbf\r\n";
  TempDir dir;
  std::string savedXdg, savedHome;
};

TEST_F(InstalledModuleTest, ABuildTreeKeepsEverythingBesideTheProgram) {
  std::filesystem::create_directories(dir.Host("build/bin"));
  // There is no share folder for the package beside build/bin, and that alone makes all three
  // directories fall back to the program's own.
  sys::SetModuleFileNameForTesting(dir.Dos("BUILD\\BIN\\QUILLET.EXE"));
  EXPECT_EQ(sys::GetDataDirectory(), dir.Dos("BUILD\\BIN"));
  EXPECT_EQ(sys::GetProfileDirectory(), dir.Dos("BUILD\\BIN"));
  EXPECT_EQ(sys::GetWindowsDirectory(), dir.Dos("BUILD\\BIN"));
  // In this layout the configured settings root must stay untouched, although XDG_CONFIG_HOME
  // points to it.
  EXPECT_FALSE(std::filesystem::exists(dir.Host("anna")));
}

TEST_F(InstalledModuleTest, DataFromShareAndSettingsInTheConfigFolderWithTheDefaults) {
  EXPECT_EQ(sys::GetDataDirectory(), DosDir(std::string("usr/share/") + kPackage));
  // This call comes before the file checks below because the folder is filled on use, not by the
  // fixture.
  EXPECT_EQ(sys::GetProfileDirectory(), DosDir(Config("anna")));
  EXPECT_EQ(sys::GetWindowsDirectory(), DosDir(Config("anna")));
  // The first use made the folder with every default INI file, and only those.
  EXPECT_EQ(dir.Read(Config("anna") + "/WIN.INI"), kDefaultWinIni);
  EXPECT_EQ(dir.Read(Config("anna") + "/quillet.ini"), dir.Read(Data("quillet.ini")));
  EXPECT_FALSE(std::filesystem::exists(dir.Host(Config("anna") + "/quillet.hlp")));
  // Counting the entries catches any extra file: WIN.INI and quillet.ini make two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Host(Config("anna"))),
                          std::filesystem::directory_iterator()),
            2);
  EXPECT_EQ(sys::GetProfileString("Extensions", "dbf", ""), "quillet ^.dbf");
}

TEST_F(InstalledModuleTest, TheUsersOwnFilesAreKeptAndEachUserHasHisOwn) {
  std::filesystem::create_directories(dir.Host(Config("anna")));
  // The lower-case name is the point: it has to count as the user's WIN.INI, so that no default is
  // put beside it under the other spelling.
  dir.Write(Config("anna") + "/win.ini", "[Extensions]\r\ntxt=edit ^.txt\r\n");
  EXPECT_EQ(sys::GetProfileString("Extensions", "txt", ""), "edit ^.txt");
  EXPECT_FALSE(std::filesystem::exists(dir.Host(Config("anna") + "/WIN.INI")));
  const std::string annaIni = sys::GetProfileDirectory() + "\\QUILLET.INI";
  ASSERT_TRUE(sys::WritePrivateProfileString("Konfiguration", "Sicherungskopien anlegen", "0",
                                             annaIni));

  UseConfigHome("bert/.config");
  // The directory is worked out again after the variable changed; a value remembered from the
  // first user would make both paths equal.
  const std::string bertIni = sys::GetProfileDirectory() + "\\QUILLET.INI";
  EXPECT_NE(bertIni, annaIni);
  // The fallback -1 separates a missing entry from a stored one. The second user reads 1 from the
  // shipped default, while the first user's file still holds the 0 written above.
  EXPECT_EQ(sys::GetPrivateProfileInt("Konfiguration", "Sicherungskopien anlegen", -1, bertIni), 1);
  EXPECT_EQ(sys::GetPrivateProfileInt("Konfiguration", "Sicherungskopien anlegen", -1, annaIni), 0);
  EXPECT_EQ(sys::GetProfileString("Extensions", "dbf", ""), "quillet ^.dbf");
}

TEST_F(InstalledModuleTest, WindirWins) {
  std::filesystem::create_directories(dir.Host("Windows"));
  setenv("WINDIR", dir.Host("Windows").c_str(), 1);
  EXPECT_EQ(sys::GetWindowsDirectory(), DosDir("Windows"));
  // WINDIR moves only the Windows directory; the settings folder still follows the configuration
  // root.
  EXPECT_EQ(sys::GetProfileDirectory(), DosDir(Config("anna")));
}

struct ConfigHomeCase {
  const char* name;
  const char* xdg;       // relative to the temporary directory; nullptr = unset, "" = empty
  bool xdgRelative;      // set as written, not below the temporary directory
  const char* expected;  // the settings folder's parent, relative to the temporary directory
};

// Lets the test framework print a case by its name; it is found through the namespace of the type,
// so it has to stay beside the struct.
void PrintTo(const ConfigHomeCase& c, std::ostream* os) { *os << c.name; }

// The base fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ConfigHomeTest : public InstalledModuleTest,
                       public ::testing::WithParamInterface<ConfigHomeCase> {};

// The base directory rules: $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
TEST_P(ConfigHomeTest, SettingsFolderFollowsTheBaseDirectoryRules) {
  const ConfigHomeCase& c = GetParam();
  // HOME is set in every case, so the absolute one also shows that XDG_CONFIG_HOME wins over it.
  // The slash at the end must not show up in the resulting path.
  setenv("HOME", (dir.Host("home/carl") + "/").c_str(), 1);
  if (!c.xdg)
    unsetenv("XDG_CONFIG_HOME");
  else if (c.xdgRelative)
    setenv("XDG_CONFIG_HOME", c.xdg, 1);
  else
    UseConfigHome(c.xdg);
  EXPECT_EQ(sys::GetProfileDirectory(), DosDir(std::string(c.expected) + "/" + kPackage));
  // The default WIN.INI must have arrived as well, which shows that the folder was really created
  // with its parents and not only named.
  EXPECT_TRUE(dir.Read(std::string(c.expected) + "/" + kPackage + "/WIN.INI").has_value());
}

// In "RelativeIgnored" the variable is set to "rel/conf" as written; being no absolute path it is
// passed over, and the result is home/carl/.config, as when it is unset or empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigHomeTest,
    ::testing::Values(ConfigHomeCase{"Absolute", "settings/", false, "settings"},
                      ConfigHomeCase{"Unset", nullptr, false, "home/carl/.config"},
                      ConfigHomeCase{"Empty", "", true, "home/carl/.config"},
                      ConfigHomeCase{"RelativeIgnored", "rel/conf", true, "home/carl/.config"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
