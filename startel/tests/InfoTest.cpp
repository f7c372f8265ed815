// The Info button and the information dialogs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/dos/DosPath.h"
#include "platform/gui/Application.h"
#include "platform/system/Resources.h"
#include "startel/resources/StartelIds.h"
#include "startel/tests/StartelFixture.h"
#include "startel/ui/InfoDialogs.h"
#include "startel/ui/InternalCommandDialog.h"

// Declared outside the namespace so that it names the C library's variable, which the environment
// test swaps for its own list.
extern char** environ;

namespace startel::test {
namespace {

using InfoTest = StartelTest;

// Places 16-bit words at the given byte offsets, low byte first as DOS headers store them: {2,
// 256} sets byte 2 to 0 and byte 3 to 1. An offset must leave room for both bytes within size.
std::string Bytes(std::initializer_list<std::pair<size_t, uint16_t>> words, size_t size) {
  std::string b(size, '\0');
  for (const auto& [at, value] : words) {
    b[at] = char(value & 0xFF);
    b[at + 1] = char(value >> 8);
  }
  return b;
}

// The words are fields of the MZ header: 256 bytes used in the last of 4 pages, a header of 32
// paragraphs, and a minimum of 0 and a maximum of 65535 extra paragraphs. That maximum is 65535 *
// 16 = 1048560 bytes, just under the 1024 KB expected below.
std::string DosProgram() {
  std::string b = Bytes({{2, 256}, {4, 4}, {8, 32}, {10, 0}, {12, 65535}}, 600);
  b[0] = 'M', b[1] = 'Z';
  return b;
}

// Turns the DOS program into a Windows one by adding an NE header at neAt. The word at 0x3C points
// to it, so 0x200 is stored as 0x00, 0x02. The file must reach past neAt + 63, where the expected
// Windows version ends: minor 10, then major 3, shown as 3.10.
std::string WinProgram(size_t neAt, uint8_t flags, size_t size = 3000) {
  std::string b = DosProgram();
  b.resize(size, '\0');
  b[0x3C] = char(neAt & 0xFF), b[0x3D] = char(neAt >> 8);
  b[neAt] = 'N', b[neAt + 1] = 'E', b[neAt + 12] = char(flags);
  b[neAt + 62] = 10, b[neAt + 63] = 3;
  return b;
}

// What the values of the dialog that Info opened show, by their ids.
struct Shown {
  // Stays 0 when no information dialog opens, which is what the refused files expect.
  int dialog = 0;
  std::vector<std::string> values;
};

// The ini file names no editors, so the default programs are started. The type is an offset from
// IDC_FIRST_TYPE: 2 and 6 open the text editor, 3 and 4 the picture editor, 5 the database program
// and 7 the hex editor.
TEST_F(InfoTest, TheTypeButtonChoosesTheAction) {
  Write("daten/datei.xyz", "x");
  Ini("Pfad=C:\\DATEN\n");
  Start();
  const struct {
    int type;
    const char* command;
  } cases[] = {
      {2, "notepad.exe c:\\daten\\datei.xyz"}, {6, "notepad.exe c:\\daten\\datei.xyz"},
      {3, "pbrush.exe c:\\daten\\datei.xyz"},  {4, "pbrush.exe c:\\daten\\datei.xyz"},
      {5, "quillet.exe c:\\daten\\datei.xyz"}, {7, "vexel.exe c:\\daten\\datei.xyz"},
  };
  for (const auto& c : cases) {
    launch->CheckRadioButton(IDC_FIRST_TYPE, IDC_LAST_TYPE, IDC_FIRST_TYPE + c.type);
    launch->SetDlgItemText(IDC_FILE_NAME, "datei.xyz");
    launch->DispatchCommand(IDC_INFO);
    ASSERT_FALSE(user->ProgramStarts().empty());
    // The starts add up over the loop, so the last one belongs to this case.
    EXPECT_EQ(user->ProgramStarts().back().commandLine, c.command) << c.type;
    EXPECT_EQ(user->ProgramStarts().back().show, 1);
  }
  // No type button at all counts as binary.
  for (int id = IDC_FIRST_TYPE; id <= IDC_LAST_TYPE; ++id) launch->CheckDlgButton(id, 0);
  launch->SetDlgItemText(IDC_FILE_NAME, "datei.xyz");
  launch->DispatchCommand(IDC_INFO);
  EXPECT_EQ(user->ProgramStarts().back().commandLine, "vexel.exe c:\\daten\\datei.xyz");
  // Info leaves the launch window open after starting a program.
  EXPECT_TRUE(launch->IsWindowVisible());

  // The answer has to be registered first, because the message box appears while DispatchCommand
  // runs.
  user->ExpectMessageBox("Datei nicht gefunden", gui::IDOK);
  launch->SetDlgItemText(IDC_FILE_NAME, "fehlt.xyz");
  launch->DispatchCommand(IDC_INFO);
  EXPECT_EQ(user->MessageBoxes().back().caption, std::optional<std::string>("Fehler!"));
}

// An MZ signature and at least 28 bytes make a file a DOS program; genau28.exe just passes and
// kurz27.exe does not. The Windows dialog needs a usable NE header as well. Where that fails, the
// file still counts as a DOS program: kurz.exe ends at byte 192, weit.exe points to 0x1000 in a
// file of 600 bytes, and negativ.exe sets the top bit of the 32-bit offset. text.exe is long
// enough but lacks the signature.
TEST_F(InfoTest, ExecutableHeaders) {
  const struct {
    const char* name;
    std::string bytes;
    int dialog;  // 0: "Ungültige .EXE-Datei!"
    // Left empty where the choice of the dialog is all that matters. File sizes are shown as full
    // KB plus one, so 3000 bytes give 3 KB and 5000 bytes give 5 KB.
    std::vector<std::string> values;  // 102, 103, 104
  } cases[] = {
      {"dos.exe", DosProgram(), IDD_DOS_EXE_INFO, {"         1 KB", "         1 KB", "      1024 KB"}},
      {"win.exe", WinProgram(0x80, 0x08), IDD_WIN_EXE_INFO, {"3 KB", "3.10", "Protected"}},
      {"real.exe", WinProgram(0x200, 0x00, 5000), IDD_WIN_EXE_INFO, {"5 KB", "3.10", "Protected+Real"}},
      {"kurz.exe", WinProgram(0x80, 0x08).substr(0, 0x80 + 64), IDD_DOS_EXE_INFO, {}},
      {"weit.exe", [] { std::string b = DosProgram(); b[0x3C] = 0, b[0x3D] = 0x10; return b; }(),
       IDD_DOS_EXE_INFO, {}},
      {"negativ.exe", [] { std::string b = DosProgram(); b[0x3F] = char(0x80); return b; }(),
       IDD_DOS_EXE_INFO, {}},
      {"genau28.exe", DosProgram().substr(0, 28), IDD_DOS_EXE_INFO, {}},
      {"kurz27.exe", DosProgram().substr(0, 27), 0, {}},
      {"text.exe", "Dies ist nur ein Text, kein Programm.\n", 0, {}},
  };
  for (const auto& c : cases) Write(std::string("daten/") + c.name, c.bytes);
  chmod((root + "/daten/win.exe").c_str(), 0555);  // read-only: Info only reads
  Ini("Pfad=C:\\DATEN\n");
  Start();
  for (const auto& c : cases) {
    Shown shown;
    if (c.dialog == 0) {
      user->ExpectMessageBox("Ung\xFCltige .EXE-Datei!", gui::IDOK);
    } else {
      // The steps run inside DispatchCommand below, while shown is still alive, so capturing it by
      // reference works.
      user->ExpectDialog([&](gui::Window& window) {
        auto& dialog = dynamic_cast<gui::Dialog&>(window);
        // The two dialogs are told apart by caption; one other than the DOS caption is taken for
        // the Windows dialog.
        shown.dialog = dialog.GetCaption() == "DOS-EXE-Datei" ? IDD_DOS_EXE_INFO : IDD_WIN_EXE_INFO;
        for (int id = 101; id <= 105; ++id) shown.values.push_back(dialog.GetDlgItemText(id));
        dialog.EndDialog(gui::IDOK);
      });
    }
    launch->SetDlgItemText(IDC_FILE_NAME, c.name);
    launch->DispatchCommand(IDC_INFO);
    EXPECT_EQ(shown.dialog, c.dialog) << c.name;
    if (c.dialog == 0) {
      EXPECT_EQ(user->MessageBoxes().back().caption, std::optional<std::string>("Fehler!"));
      // No dialog was opened, so there are no values for the checks below.
      continue;
    }
    // Stops the test before the fixed positions below are used on a shorter list.
    ASSERT_EQ(shown.values.size(), 5u);
    EXPECT_EQ(shown.values[0], std::string("c:\\daten\\") + c.name);
    if (!c.values.empty()) {
      // Positions 1 to 3 hold the controls 102 to 104; position 0 is the path.
      EXPECT_EQ(std::vector<std::string>(shown.values.begin() + 1, shown.values.begin() + 4), c.values)
          << c.name;
    }
    EXPECT_EQ(shown.values[4].size(), 21u) << shown.values[4];
  }
}

// Both ends of the rounding: 0 bytes show as 1 KB, and exactly 1024 bytes already as 2 KB, because
// one is added to the full KB. The type comes from Typ=1 in the ini file, so no type button is
// pressed here.
TEST_F(InfoTest, ComFiles) {
  Write("daten/leer.com", "");
  Write("daten/voll.com", std::string(1024, 'x'));
  Ini("Pfad=C:\\DATEN\nTyp=1\n");
  Start();
  for (const auto& [name, size] : {std::pair{"leer.com", "1 KB"}, std::pair{"voll.com", "2 KB"}}) {
    std::string shown;
    user->ExpectDialog([&](gui::Window& window) {
      auto& dialog = dynamic_cast<gui::Dialog&>(window);
      EXPECT_EQ(dialog.GetCaption(), "COM-Datei");
      EXPECT_EQ(dialog.GetDlgItemText(101), std::string("c:\\daten\\") + name);
      shown = dialog.GetDlgItemText(102);
      dialog.EndDialog(gui::IDOK);
    });
    launch->SetDlgItemText(IDC_FILE_NAME, name);
    launch->DispatchCommand(IDC_INFO);
    EXPECT_EQ(shown, size);
  }
}

// Three drives are mapped to host folders. D: is made the current drive and must be preselected,
// at index 1, while E: stands for a drive that cannot be read.
TEST_F(InfoTest, DriveDialogShowsTheDrivesOfTheDosView) {
  std::filesystem::create_directories(root + "/weg");
  setenv("DOSDRIVES", ("C=" + root + "/daten;D=" + root + "/prog;E=" + root + "/weg").c_str(), 1);
  // The changed DOSDRIVES takes effect with this call, so it must come before the drive is
  // switched.
  dos::ReloadDrives();
  ASSERT_EQ(dos::SetCurrentDrive('D'), dos::kOk);
  // Removed after the drives were loaded, so that E: stays in the list but its values can no
  // longer be determined.
  std::filesystem::remove_all(root + "/weg");
  gui::Application app("Startel");
  uitest::ScriptedUser user(app);
  DriveInfoDialog dialog(nullptr);
  user.ExpectDialog([&](gui::Window&) {
    EXPECT_EQ(dialog.GetCount(101), 3);
    EXPECT_EQ(dialog.GetCurSel(101), 1);
    EXPECT_EQ(dialog.GetString(101, 1), "[-d-]");
    // The number depends on the host's disk, so the test asks for at least one character before
    // the unit.
    const std::string capacity = dialog.GetDlgItemText(102);
    EXPECT_GE(capacity.size(), 4u);
    EXPECT_EQ(capacity.substr(capacity.size() - 3), " KB");
    dialog.SetCurSel(101, 2);
    // The values are refreshed by the selection notification, which SetCurSel does not send.
    dialog.ChildNotify(101, gui::LBN_SELCHANGE);
    EXPECT_EQ(dialog.GetDlgItemText(102), "Fehler!");
    EXPECT_EQ(dialog.GetDlgItemText(103), "Fehler!");
    dialog.EndDialog(gui::IDOK);
  });
  dialog.Execute();
}

// An entry is split at its first "=", so PROMPT keeps the second one in its value, $P$G=x. The
// entry without "=" is left out, which gives two names from three entries. The first name is
// selected on opening, so its value is shown without a click.
TEST_F(InfoTest, EnvironmentDialogListsNamesAndShowsValues) {
  // Writable arrays, since environ points to non-const strings. The null pointer ends the list.
  char a[] = "PROMPT=$P$G=x", b[] = "OHNE_GLEICH", c[] = "PATH=/usr/bin:/bin";
  char* entries[] = {a, b, c, nullptr};
  // The application reads the display settings from the real environment before it is swapped.
  gui::Application app("Startel");
  uitest::ScriptedUser user(app);
  char** saved = environ;
  // Swapped before the dialog is constructed and put back after Execute, while entries still
  // exists; code that runs later must not find a pointer to this function's locals.
  environ = entries;
  EnvironmentDialog dialog(nullptr);
  user.ExpectDialog([&](gui::Window&) {
    ASSERT_EQ(dialog.GetCount(102), 2);
    EXPECT_EQ(dialog.GetString(102, 0), "PROMPT");
    EXPECT_EQ(dialog.GetString(102, 1), "PATH");
    EXPECT_EQ(dialog.GetDlgItemText(101), "$P$G=x");
    dialog.SetCurSel(102, 1);
    dialog.ChildNotify(102, gui::LBN_SELCHANGE);
    EXPECT_EQ(dialog.GetDlgItemText(101), "/usr/bin:/bin");
    dialog.EndDialog(gui::IDOK);
  });
  dialog.Execute();
  environ = saved;
}

TEST_F(InfoTest, SystemDialogShowsNineValues) {
  gui::Application app("Startel");
  uitest::ScriptedUser user(app);
  SystemInfoDialog dialog(nullptr);
  user.ExpectDialog([&](gui::Window&) {
    EXPECT_EQ(dialog.GetDlgItemText(102), "3.10");
    EXPECT_EQ(dialog.GetDlgItemText(103), "386 Enhanced");
    EXPECT_EQ(dialog.GetDlgItemText(104), "No EMS");
    EXPECT_EQ(dialog.GetDlgItemText(105), "80586 (?)");
    EXPECT_EQ(dialog.GetDlgItemText(106), "Vorhanden!");
    // No fixed text is expected for these three, just that they are filled.
    for (int id = 107; id <= 109; ++id) EXPECT_FALSE(dialog.GetDlgItemText(id).empty()) << id;
    dialog.EndDialog(gui::IDOK);
  });
  dialog.Execute();
}

// The command number is its position in the dialog's list, counted from 0: 2 is CLS, 7 is DIR and
// 12 is REN. Empty parameters add no space after the command.
TEST_F(InfoTest, InternalCommandsRunInTheCommandInterpreter) {
  gui::Application app("Startel");
  uitest::ScriptedUser user(app);
  EXPECT_EQ(InternalCommandLine(7, "/w"), "command.com /c DIR /w");
  EXPECT_EQ(InternalCommandLine(2, ""), "command.com /c CLS");
  EXPECT_EQ(InternalCommandLine(12, "a.txt b.txt"), "command.com /c REN a.txt b.txt");

  // In list order, so that entry i belongs to command i. The umlauts are single bytes, as the
  // dialog's texts hold them. Two literals are split after \xFC because the letter that follows, c
  // or b, would otherwise be read as another hex digit.
  const char* firstLines[] = {
      "Wechselt das aktuelle Verzeichnis oder zeigt dessen Namen an.",
      "Wechselt die aktuelle Codeseite oder zeigt deren Nummer an.",
      "L\xF6scht den Bildschirminhalt.",
      "Kopiert eine oder mehrere Dateien an eine andere Position.",
      "Wechselt das Ein-/Ausgabeger\xE4t f\xFCr die Steuerung Ihres Systems.",
      "Wechselt das eingestellte Datum oder zeigt es an.",
      "L\xF6scht eine oder mehrere Dateien.",
      "Listet die Dateien und Unterverzeichnisse eines Verzeichnisses auf.",
      "Erstellt ein Verzeichnis.",
      "Legt den Suchpfad f\xFCr ausf\xFChrbare Dateien fest oder zeigt diesen an.",
      "Modifiziert die MS-DOS-Eingabeaufforderung.",
      "Entfernt (l\xF6scht) ein Verzeichnis.",
      "Benennt eine oder mehrere Dateien um.",
      "Setzt oder entfernt MS-DOS-Umgebungsvariablen oder zeigt sie an.",
      "Stellt die Systemzeit ein oder zeigt sie an.",
      "Gibt den 'wahren' Dateinamen an, ohne Ber\xFC" "cksichtigung etwaiger Umleitungen mit",
      "Zeigt den Inhalt einer Textdatei an.",
      "Zeigt die Nummer der verwendeten MS-DOS-Version an.",
      "Legt fest, ob MS-DOS \xFC" "berwachen soll, da\xDF Dateien korrekt auf Datentr\xE4ger",
      "Zeigt die Bezeichnung und Seriennummer eines Datentr\xE4gers an (falls vorhanden).",
  };
  InternalCommandDialog dialog(nullptr);
  user.ExpectDialog([&](gui::Window&) {
    // The loop below uses the list positions as indexes into firstLines, so a different count must
    // stop here.
    ASSERT_EQ(dialog.GetCount(101), 20);
    EXPECT_EQ(dialog.GetCurSel(101), 0);
    for (int i = 0; i < 20; ++i) {
      dialog.SetCurSel(101, i);
      dialog.ChildNotify(101, gui::LBN_SELCHANGE);
      const std::string help = dialog.GetDlgItemText(103);
      EXPECT_EQ(help.substr(0, help.find('\n')), firstLines[i]) << i;
      EXPECT_EQ(help.find('\r'), std::string::npos);
      // The help column shows about 23 lines of 55 characters: longer texts would be cut.
      size_t lines = 1, start = help.find('\n') + 1;
      for (size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1, ++lines)
        EXPECT_LE(end - start, 52u) << i << ": " << help.substr(start, end - start);
      EXPECT_LE(lines, 22u) << i;
      // The search for the command's name starts at the first empty line, so a mention in the
      // description above it does not pass for the syntax.
      const size_t empty = help.find("\n\n");
      ASSERT_NE(empty, std::string::npos) << i;
      EXPECT_NE(help.find(dialog.GetString(101, i), empty), std::string::npos)
          << "the syntax follows an empty line: " << i;
    }
    // No notification follows this selection, and the last one sent was for entry 19. Ok must
    // therefore take the command from the list itself to arrive at DIR.
    dialog.SetCurSel(101, 7);
    dialog.SetDlgItemText(102, "/w");
    dialog.Ok();
  });
  dialog.Execute();
  ASSERT_EQ(user.ProgramStarts().size(), 1u);
  EXPECT_EQ(user.ProgramStarts()[0].commandLine, "command.com /c DIR /w");
  EXPECT_EQ(user.ProgramStarts()[0].show, 1);
}

}  // namespace
}  // namespace startel::test
