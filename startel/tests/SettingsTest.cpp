/*
 * Checks how settings are read from the ini file, with the caller's default for a missing key, and
 * how a directory is tested before use. The tests create the Application themselves instead of
 * opening the dialog, then call the settings functions directly. Where message boxes matter, a
 * scripted user holds the queued answers and records what was shown.
 */
#include "startel/ui/Settings.h"

#include <filesystem>

#include "common/IoError.h"
#include "platform/dos/DosPath.h"
#include "startel/resources/StartelIds.h"
#include "startel/tests/StartelFixture.h"

namespace startel::test {
namespace {

using SettingsTest = StartelTest;

TEST_F(SettingsTest, WithoutAnIniEveryKeyHasItsDefault) {
  gui::Application app("Startel");
  EXPECT_TRUE(SettingOn(IDS_KEY_CLOSE_AFTER_START, 1));
  EXPECT_EQ(ReadSettingText(IDS_KEY_PATH, ""), "");
  EXPECT_EQ(ReadSettingText(IDS_KEY_PARAMETERS, "", 200), "");
  EXPECT_EQ(ReadSetting(IDS_KEY_TYPE, 0), 0);
  EXPECT_EQ(ReadSetting(IDS_KEY_OPTIONS, 0), 0);
  for (int key : {IDS_KEY_PATH_LAST, IDS_KEY_PARAMETERS_LAST, IDS_KEY_TYPE_LAST,
                  IDS_KEY_OPTIONS_LAST})
    EXPECT_FALSE(SettingOn(key, 0)) << key;
  EXPECT_EQ(EditorProgram(EditorKind::Text), "notepad.exe");
  EXPECT_EQ(EditorProgram(EditorKind::Picture), "pbrush.exe");
  EXPECT_EQ(EditorProgram(EditorKind::Database), "quillet.exe");
  EXPECT_EQ(EditorProgram(EditorKind::Hex), "vexel.exe");
  // Reading defaults must not create the file; it may only appear once something is written.
  EXPECT_FALSE(std::filesystem::exists(root + "/prog/startel.ini"));
}

TEST_F(SettingsTest, AnyNonZeroValueIsYes) {
  gui::Application app("Startel");
  // The stored 0 has to beat the default of 1 passed below, and -1 counts as yes just like 2. The
  // blanks around hexedit are trimmed from the value.
  Ini("Startel nach Programmstart beenden=0\nPfad-letzte Einstellung nutzen=2\n"
      "Typ-letzte Einstellung nutzen=-1\nHex-Editor=  hexedit  \n");
  EXPECT_FALSE(SettingOn(IDS_KEY_CLOSE_AFTER_START, 1));
  EXPECT_TRUE(SettingOn(IDS_KEY_PATH_LAST, 0));
  EXPECT_TRUE(SettingOn(IDS_KEY_TYPE_LAST, 0));
  EXPECT_EQ(EditorProgram(EditorKind::Hex), "hexedit");
}

// The test of a directory reports with the retry question when asked, and leaves the current
// drive and directories as they were.
TEST_F(SettingsTest, CheckDirectoryAnswersAndChangesNothing) {
  gui::Application app("Startel");
  uitest::ScriptedUser user(app);
  // D: is mapped onto a directory inside C:, so D:\SUB is the same place as C:\DATEN\SUB. The
  // drive table must be reloaded after the variable changes, before D: is used.
  setenv("DOSDRIVES", ("C=" + root + ";D=" + root + "/daten").c_str(), 1);
  dos::ReloadDrives();
  ASSERT_EQ(dos::ChangeDir("D:\\SUB"), 0);
  ASSERT_EQ(dos::ChangeDir("C:\\PROG"), 0);
  const struct {
    const char* dir;
    uint16_t silent;
    const char* message;  // nullptr: none
  } cases[] = {
      {"", 0, nullptr},
      {"C:", 0, nullptr},
      {"d:", 0, nullptr},
      {"C:\\DATEN", 0, nullptr},
      {"d:\\", 0, nullptr},
      {"Q:", 15, "Unbekannter Fehler (15) - Wiederholen?"},
      {"Q:\\DOS", 15, "Unbekannter Fehler (15) - Wiederholen?"},
      {"C:\\FEHLT", 3, "Pfad nicht gefunden - Wiederholen?"},
  };
  // Each row runs twice. Without asking, the bare error code comes back; with asking, a failure
  // shows the box and the answer No turns it into IoSkip.
  for (const auto& c : cases) {
    EXPECT_EQ(CheckDirectory(c.dir, false), c.silent) << c.dir;
    if (c.message) user.ExpectMessageBox(c.message, gui::IDNO);
    EXPECT_EQ(CheckDirectory(c.dir, true), c.message ? common::IoSkip : 0) << c.dir;
    // Both drives are checked because testing a path on D: could otherwise move the directory of
    // D: while C: looks untouched.
    EXPECT_EQ(dos::GetCurrentDir(), "C:\\prog") << c.dir;
    EXPECT_EQ(dos::GetCurrentDir('D'), "D:\\sub") << c.dir;
  }
  // Three rows carry a message, so three boxes show that the silent calls opened none.
  ASSERT_EQ(user.MessageBoxes().size(), 3u);
  EXPECT_EQ(user.MessageBoxes()[2].caption, std::optional<std::string>("C:\\FEHLT"));

  // Yes tries again: here the directory appears in between.
  user.ExpectMessageBox("Pfad nicht gefunden - Wiederholen?", gui::IDYES);
  user.ExpectMessageBox("Pfad nicht gefunden - Wiederholen?", gui::IDCANCEL);
  // Cancel ends the retries with IoAbort, where No gave IoSkip. The two boxes of this call bring
  // the total to 3 + 2 = 5.
  EXPECT_EQ(CheckDirectory("C:\\FEHLT", true), common::IoAbort);
  EXPECT_EQ(user.MessageBoxes().size(), 5u);
}

}  // namespace
}  // namespace startel::test
