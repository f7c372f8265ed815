/*
 * Opens the settings dialog and the editors dialog modally, plays a user's steps in them, and
 * compares what they show and store with startel.ini. The steps are handed to ExpectDialog before
 * Execute is called, because they run while Execute holds the dialog open, and they must end it.
 * The ini file under the fixture's root is the shared state: Ini fills it before a dialog is
 * constructed, and IniValue reads it once Execute has returned.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/dos/DosPath.h"
#include "platform/gui/Application.h"
#include "startel/tests/StartelFixture.h"
#include "startel/ui/ConfigDialog.h"

namespace startel::test {
namespace {

using ConfigDialogTest = StartelTest;

// The order matters: the loop in OkAndAbbruchAsAnIniTable reads the keys in this order and
// compares them with a case's values position by position, so a key added here needs a value in
// each case.
const char* const kKeys[] = {"Startel nach Programmstart beenden", "Pfad",
                             "Pfad-letzte Einstellung nutzen", "Parameter",
                             "Parameter-letzte Einstellung nutzen", "Typ",
                             "Typ-letzte Einstellung nutzen", "Start-Optionen",
                             "Start-Optionen-letzte Einstellung nutzen"};

// A set last-setting box locks the controls of its setting: 104 locks 102 and 103, 107 locks 105
// and 106. Both directions are tried, unlocking the path and locking the parameters.
TEST_F(ConfigDialogTest, SetupShowsTheSettingsAndTheirEnabling) {
  gui::Application app("Startel");
  uitest::ScriptedUser user(app);
  Ini("Startel nach Programmstart beenden=0\nPfad=c:\\daten\nPfad-letzte Einstellung nutzen=1\n"
      "Parameter=-x\nTyp=4\nStart-Optionen-letzte Einstellung nutzen=1\nStart-Optionen=2\n");
  ConfigDialog dialog(nullptr);
  user.ExpectDialog([&](gui::Window&) {
    EXPECT_FALSE(dialog.IsDlgButtonChecked(101));
    EXPECT_EQ(dialog.GetDlgItemText(103), "c:\\daten");
    EXPECT_TRUE(dialog.IsDlgButtonChecked(104));
    EXPECT_FALSE(dialog.IsDlgItemEnabled(102));
    EXPECT_FALSE(dialog.IsDlgItemEnabled(103));
    EXPECT_EQ(dialog.GetDlgItemText(106), "-x");
    EXPECT_TRUE(dialog.IsDlgItemEnabled(106));
    // Typ is an offset from the first type button, so Typ=4 marks 112.
    EXPECT_TRUE(dialog.IsDlgButtonChecked(108 + 4));
    // The last-setting flag wins over the stored number: Start-Optionen=2 alone would mark 119,
    // but 122 is marked instead.
    EXPECT_TRUE(dialog.IsDlgButtonChecked(122));
    EXPECT_FALSE(dialog.IsDlgButtonChecked(117 + 2));
    // Setting the mark sends no notification, as in Windows, so the click is delivered by hand to
    // make the dialog update the enabling.
    dialog.CheckDlgButton(104, 0);
    dialog.ChildNotify(104, gui::BN_CLICKED);
    EXPECT_TRUE(dialog.IsDlgItemEnabled(103));
    dialog.CheckDlgButton(107, 1);
    dialog.ChildNotify(107, gui::BN_CLICKED);
    EXPECT_FALSE(dialog.IsDlgItemEnabled(105));
    EXPECT_FALSE(dialog.IsDlgItemEnabled(106));
    dialog.EndDialog(gui::IDCANCEL);
  });
  dialog.Execute();
}

// Ok writes the keys as the dialog shows them; Abbruch writes nothing.
TEST_F(ConfigDialogTest, OkAndAbbruchAsAnIniTable) {
  const struct {
    const char* name;
    std::function<void(gui::Dialog&)> fill;
    int button;
    std::vector<std::string> values;  // of kKeys; "(none)" for a key not written
    // Null where Ok should close the dialog; a text means that Ok is refused with this message and
    // the dialog stays open.
    const char* message;
  } cases[] = {
      {"defaults", [](gui::Dialog&) {}, gui::IDOK,
       {"1", "", "0", "", "0", "0", "0", "0", "0"}, nullptr},
      {"values",
       [](gui::Dialog& d) {
         d.CheckDlgButton(101, 0);
         // The closing backslash is dropped on storing, so the ini file gets C:\DATEN.
         d.SetDlgItemText(103, "C:\\DATEN\\");
         d.SetDlgItemText(106, "/p eins");
         // The numbers stored are offsets in the group: 113 - 108 gives Typ 5, and 120 - 117 gives
         // Start-Optionen 3.
         d.CheckRadioButton(108, 116, 113);
         d.CheckRadioButton(117, 122, 120);
       },
       gui::IDOK, {"0", "C:\\DATEN", "0", "/p eins", "0", "5", "0", "3", "0"}, nullptr},
      {"last settings",
       [](gui::Dialog& d) {
         // The path is filled in but not stored, since box 104 is set as well. The last button of
         // each group, 116 and 122, likewise stores its flag as 1 and leaves the number key out.
         d.SetDlgItemText(103, "C:\\DATEN");
         d.CheckDlgButton(104, 1);
         d.CheckDlgButton(107, 1);
         d.CheckRadioButton(108, 116, 116);
         d.CheckRadioButton(117, 122, 122);
       },
       gui::IDOK, {"1", "(none)", "1", "(none)", "1", "(none)", "1", "(none)", "1"}, nullptr},
      {"refused path", [](gui::Dialog& d) { d.SetDlgItemText(103, "C:\\FEHLT"); }, gui::IDOK,
       {"(none)", "(none)", "(none)", "(none)", "(none)", "(none)", "(none)", "(none)", "(none)"},
       "Pfad nicht gefunden - Wiederholen?"},
      {"abbruch", [](gui::Dialog& d) { d.SetDlgItemText(103, "C:\\DATEN"); }, gui::IDCANCEL,
       {"(none)", "(none)", "(none)", "(none)", "(none)", "(none)", "(none)", "(none)", "(none)"},
       nullptr},
  };
  for (const auto& c : cases) {
    // Without this, keys written by the case before would still be found where "(none)" is
    // expected.
    std::filesystem::remove(root + "/prog/startel.ini");
    gui::Application app("Startel");
    uitest::ScriptedUser user(app);
    ConfigDialog dialog(nullptr);
    bool stayed = false;
    user.ExpectDialog([&](gui::Window&) {
      c.fill(dialog);
      if (c.button == gui::IDOK) {
        dialog.Ok();
        stayed = !dialog.IsModalEnded();
        if (stayed) {
          EXPECT_EQ(gui::GetFocus(), dialog.GetItem(104)) << "the path's last-setting box";
          // A refused Ok leaves the modal loop running, so the dialog has to be ended here for
          // Execute to return.
          dialog.EndDialog(gui::IDCANCEL);
        }
      } else {
        dialog.Cancel();
      }
    });
    if (c.message) user.ExpectMessageBox(c.message, gui::IDNO);
    dialog.Execute();
    EXPECT_EQ(stayed, c.message != nullptr) << c.name;
    std::vector<std::string> values;
    for (const char* key : kKeys) values.push_back(IniValue(key));
    EXPECT_EQ(values, c.values) << c.name;
  }
}

TEST_F(ConfigDialogTest, EditorsDialogStoresDefaultsForEmptyFields) {
  gui::Application app("Startel");
  uitest::ScriptedUser user(app);
  Ini("Texteditor=gedit\n");
  EditorsDialog dialog(nullptr);
  user.ExpectDialog([&](gui::Window&) {
    EXPECT_EQ(dialog.GetDlgItemText(101), "gedit");
    EXPECT_EQ(dialog.GetDlgItemText(102), "pbrush.exe");
    EXPECT_EQ(dialog.GetDlgItemText(103), "quillet.exe");
    EXPECT_EQ(dialog.GetDlgItemText(104), "vexel.exe");
    dialog.SetDlgItemText(101, "");
    dialog.SetDlgItemText(104, "");
    dialog.SetDlgItemText(103, "/opt/db/bin/dbview");
    // Asks for the help index, which is checked at the end, and leaves the dialog open for Ok.
    dialog.DispatchCommand(998);
    dialog.Ok();
  });
  dialog.Execute();
  EXPECT_EQ(IniValue("Texteditor"), "notepad.exe");
  EXPECT_EQ(IniValue("Bildbearbeitungsprogramm"), "pbrush.exe");
  EXPECT_EQ(IniValue("Datenbank-Programm"), "/opt/db/bin/dbview");
  EXPECT_EQ(IniValue("Hex-Editor"), "vexel.exe");
  ASSERT_EQ(user.HelpCalls().size(), 1u);
  EXPECT_EQ(user.HelpCalls()[0].command, gui::HELP_INDEX);
}

}  // namespace
}  // namespace startel::test
