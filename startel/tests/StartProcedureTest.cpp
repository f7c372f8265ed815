/*
 * Follows a chosen file from the Ok button to the recorded program start: building the command
 * line, finding the program for a document, reporting errors, storing the last settings and
 * closing the window. Most tests write files and an ini, call Start and then use TypeAndOk, whose
 * result tells whether the window closed. Starts are recorded by the scripted user, which can also
 * be given an error code to return. Expected message boxes are queued before the action that
 * raises them. The last tests call StartWithEditor and FindAssociation directly, without the
 * dialog.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>

#include "platform/dos/DosPath.h"
#include "platform/gui/Application.h"
#include "platform/system/Module.h"
#include "platform/system/WinExec.h"
#include "platform/testing/Input.h"
#include "startel/resources/StartelIds.h"
#include "startel/tests/StartelFixture.h"
#include "startel/ui/ProgramStart.h"

namespace startel::test {
namespace {

using StartProcedureTest = StartelTest;

TEST_F(StartProcedureTest, AProgramStartsWithItsParametersInTheChosenShowState) {
  Write("daten/prog.exe", "MZ");
  Ini("Pfad=C:\\DATEN\n");
  // Indexed by the offset of the start option: option 1 must give show state 3.
  const int shows[] = {5, 3, 2, 4, 7};
  for (int option = 0; option < 5; ++option) {
    // A fresh window is needed for each option, because a successful start closes the previous
    // one. The record of starts begins anew with it, so the size stays 1 in every round.
    Start();
    launch->CheckRadioButton(IDC_FIRST_OPTION, IDC_LAST_OPTION, IDC_FIRST_OPTION + option);
    launch->SetDlgItemText(IDC_PARAMETERS, "/x eins");
    EXPECT_TRUE(TypeAndOk("prog.exe")) << "closes after the start by default";
    ASSERT_EQ(user->ProgramStarts().size(), 1u);
    EXPECT_EQ(user->ProgramStarts()[0].commandLine, "c:\\daten\\prog.exe /x eins");
    EXPECT_EQ(user->ProgramStarts()[0].show, shows[option]) << option;
    // The dialog's command line holds the parameters too once the start has gone through.
    EXPECT_EQ(launch->GetCommandLine(), "c:\\daten\\prog.exe /x eins");
    ASSERT_FALSE(user->HelpCalls().empty());
    EXPECT_EQ(user->HelpCalls().back().command, gui::HELP_QUIT);
  }
  Start();
  // With every radio button cleared there is no option to map, and the result is the same state as
  // for option 0.
  for (int id = IDC_FIRST_OPTION; id <= IDC_LAST_OPTION; ++id) launch->CheckDlgButton(id, 0);
  TypeAndOk("prog.exe");
  ASSERT_EQ(user->ProgramStarts().size(), 1u);
  EXPECT_EQ(user->ProgramStarts()[0].show, 5) << "no option selected";
}

TEST_F(StartProcedureTest, DocumentsStartThroughWinIni) {
  for (const char* name : {"daten/kunden.dbf", "daten/notiz.txt", "daten/brief.wri",
                           "daten/bild.pcx", "daten/mit blank.txt"})
    Write(name, "x");
  // Closing is switched off so that one window serves all rows and the starts add up in a single
  // record.
  Ini("Pfad=C:\\DATEN\nStartel nach Programmstart beenden=0\n");
  Start();
  // The file name is appended to the associated program in lower case, whatever was typed, and is
  // quoted only when it holds a blank.
  const struct {
    const char* typed;
    const char* command;  // nullptr: no association
  } cases[] = {
      {"kunden.dbf", "quillet c:\\daten\\kunden.dbf"},
      {"NOTIZ.TXT", "xdg-open c:\\daten\\notiz.txt"},
      {"brief.wri", "write c:\\daten\\brief.wri"},
      {"mit blank.txt", "xdg-open \"c:\\daten\\mit blank.txt\""},
      {"bild.pcx", nullptr},
  };
  for (const auto& c : cases) {
    const size_t starts = user->ProgramStarts().size();
    if (!c.command)
      user->ExpectMessageBox("Keine Programmdatei f\xFCr c:\\daten\\bild.pcx gefunden!", gui::IDOK);
    EXPECT_FALSE(TypeAndOk(c.typed)) << c.typed;
    if (c.command) {
      ASSERT_EQ(user->ProgramStarts().size(), starts + 1) << c.typed;
      EXPECT_EQ(user->ProgramStarts().back().commandLine, c.command);
    } else {
      // A document without a program must stop before anything is started; the user gets a message
      // naming the full path instead.
      EXPECT_EQ(user->ProgramStarts().size(), starts);
      EXPECT_EQ(user->MessageBoxes().back().caption,
                std::optional<std::string>("Fehler bei Programmausf\xFChrung!"));
      EXPECT_EQ(user->MessageBoxes().back().style, gui::MB_ICONSTOP | gui::MB_OK);
    }
  }
  // The document with a blank reaches the program as one argument.
  EXPECT_EQ(sys::SplitCommandLine(user->ProgramStarts()[3].commandLine),
            (std::vector<std::string>{"xdg-open", "c:\\daten\\mit blank.txt"}));
}

TEST_F(StartProcedureTest, StartErrorsAreReportedAfterABeepAndTheWindowStays) {
  Write("prog.exe", "MZ");
  // The codes stand for the value a start returns, where 0 to 31 mean failure, as with WinExec.
  // Codes with no text of their own, such as 1, 8 and 31, share the general message, and 31 is the
  // upper edge of the range.
  const struct {
    unsigned code;
    const char* text;
  } cases[] = {
      {0, "Zu wenig freier Speicher f\xFCr Programmausf\xFChrung!"},
      {2, "Datei nicht gefunden!"},
      {3, "Pfad nicht gefunden!"},
      {5, "Versuch, eine Task dynamisch einzubinden!"},
      {6, "Bibliothek erfordert getrennte Datensegmente f\xFCr jede Task!"},
      {8, "Unbekannter Fehler"},
      {1, "Unbekannter Fehler"},
      {31, "Unbekannter Fehler"},
      {10, "Falsche Windows-Version!"},
      {11, "Ung\xFCltige .EXE-Datei!"},
      {12, "Versuch, OS/2-Programm unter Windows zu starten!"},
      {13, "Kann keine DOS 4.0-Anwendung starten!"},
      {14, "Unbekanntes .EXE-Format!"},
      {15, "Programm l\xE4uft nur im Real-Mode!"},
      {16, "Dieses Programm darf nur einmal gestartet werden!"},
      {17, "DLLs werden bereits benutzt - kann Programm nicht starten!"},
      {18, "Programm l\xE4uft nicht im Real-Mode!"},
  };
  // One window serves all rows because a failed start leaves it open. The parameters are set once,
  // so the check at the end of each row also shows that a failure does not clear them.
  Start();
  launch->SetDlgItemText(IDC_PARAMETERS, "-p");
  for (const auto& c : cases) {
    // Both the result and the expected box have to be in place before Ok, since the start and its
    // report happen inside that call.
    user->SetStartResult(c.code);
    user->ExpectMessageBox(c.text, gui::IDOK);
    const int beeps = user->Beeps();
    EXPECT_FALSE(TypeAndOk("prog.exe")) << c.code;
    EXPECT_EQ(user->Beeps(), beeps + 1) << c.code;
    EXPECT_EQ(user->MessageBoxes().back().caption,
              std::optional<std::string>("Fehler bei Programmausf\xFChrung!"));
    EXPECT_EQ(launch->GetDlgItemText(IDC_PARAMETERS), "-p");
  }
}

// A quote in the chosen path would split it: refused as a missing file, never started.
TEST_F(StartProcedureTest, APathHoldingAQuoteIsRefused) {
  // The file really exists on the host, so the message comes from refusing the name and not from a
  // failed search.
  Write("daten/a\"b.exe", "MZ");
  Ini("Pfad=C:\\DATEN\n");
  Start();
  user->ExpectMessageBox("Datei nicht gefunden!", gui::IDOK);
  EXPECT_FALSE(TypeAndOk("a\"b.exe"));
  EXPECT_TRUE(user->ProgramStarts().empty());
}

TEST_F(StartProcedureTest, LastSettingsAreWrittenAsTheStartGoes) {
  std::filesystem::create_directories(root + "/tools");
  Write("tools/view.com", "x");
  Ini("Pfad-letzte Einstellung nutzen=1\nTyp-letzte Einstellung nutzen=1\n"
      "Parameter-letzte Einstellung nutzen=1\nStart-Optionen-letzte Einstellung nutzen=1\n");
  Start();
  // Option 2 and view.com are picked so that the stored numbers differ from the defaults of 0.
  launch->CheckRadioButton(IDC_FIRST_OPTION, IDC_LAST_OPTION, IDC_FIRST_OPTION + 2);
  launch->SetDlgItemText(IDC_PARAMETERS, "x.txt");
  EXPECT_TRUE(TypeAndOk("C:\\TOOLS\\VIEW.COM"));
  EXPECT_EQ(IniValue("Pfad"), "c:\\tools");
  // The type stored is that of the started file, not of the checked type button: .com has index 1.
  EXPECT_EQ(IniValue("Typ"), "1");
  EXPECT_EQ(IniValue("Parameter"), "x.txt");
  EXPECT_EQ(IniValue("Start-Optionen"), "2");

  // A file in a root stores the bare drive; the values are written also when the start fails.
  Write("setup.exe", "MZ");
  // The new window starts in the stored c:\tools, so the leading backslash in \setup.exe is what
  // leads back to the root of the drive.
  Start();
  user->SetStartResult(2);
  user->ExpectMessageBox("Datei nicht gefunden!", gui::IDOK);
  launch->CheckRadioButton(IDC_FIRST_OPTION, IDC_LAST_OPTION, IDC_FIRST_OPTION + 4);
  // A long value shows that the parameters are not cut on the way to the ini file.
  launch->SetDlgItemText(IDC_PARAMETERS, std::string(150, 'p'));
  EXPECT_FALSE(TypeAndOk("\\setup.exe"));
  EXPECT_EQ(IniValue("Pfad"), "c:");
  EXPECT_EQ(IniValue("Typ"), "0");
  EXPECT_EQ(IniValue("Parameter"), std::string(150, 'p')) << "written as long as it is read";
  EXPECT_EQ(IniValue("Start-Optionen"), "4");

  // Without an association only the path and the type are written.
  Write("bild.pcx", "x");
  Start();
  user->ExpectMessageBox(gui::IDOK);
  launch->SetDlgItemText(IDC_PARAMETERS, "neu");
  EXPECT_FALSE(TypeAndOk("C:\\BILD.PCX"));
  // The type 3 comes from the .pcx extension. The typed "neu" is not stored, so the long value
  // from the previous start is still there.
  EXPECT_EQ(IniValue("Typ"), "3");
  EXPECT_EQ(IniValue("Parameter"), std::string(150, 'p'));
}

TEST_F(StartProcedureTest, WithoutTheLastSettingKeysNothingIsWritten) {
  Write("prog.exe", "MZ");
  Start();
  EXPECT_TRUE(TypeAndOk("prog.exe"));
  // The keys that switch on storing are off by default, so a plain start must not leave an ini
  // file behind.
  EXPECT_FALSE(std::filesystem::exists(root + "/prog/startel.ini"));
}

TEST_F(StartProcedureTest, ThePathOfTheStartedFileMustBeEnterable) {
  Write("daten/prog.exe", "MZ");
  Ini("Pfad-letzte Einstellung nutzen=1\n");
  Start();
  // The directory vanishes between the choice and the start.
  launch->SetDlgItemText(IDC_FILE_NAME, "daten\\prog.exe");
  // The removal has to fall between filling the name field and Ok, which is why this test does not
  // use TypeAndOk.
  std::filesystem::remove_all(root + "/daten");
  user->ExpectMessageBox("Pfad nicht gefunden - Wiederholen?", gui::IDNO);
  launch->Ok();
  EXPECT_TRUE(launch->IsWindowVisible());
  EXPECT_TRUE(user->ProgramStarts().empty());
  // The ini never had this key. Answering No ends the start before the path is written, so it is
  // still missing.
  EXPECT_EQ(IniValue("Pfad"), "(none)");
}

TEST_F(StartProcedureTest, CloseAfterStartBothWays) {
  Write("prog.exe", "MZ");
  Ini("Startel nach Programmstart beenden=0\n");
  Start();
  // The second start from the same window shows that it remains usable after the first one.
  EXPECT_FALSE(TypeAndOk("prog.exe"));
  EXPECT_FALSE(TypeAndOk("prog.exe"));
  EXPECT_EQ(user->ProgramStarts().size(), 2u);
  // The help is told to quit only when the window closes, so two starts with the window kept open
  // make no help call.
  EXPECT_TRUE(user->HelpCalls().empty());
  // Any value other than 0 means yes, so 2 closes the window just like 1.
  Ini("Startel nach Programmstart beenden=2\n");
  Start();
  EXPECT_TRUE(TypeAndOk("prog.exe"));
}

TEST_F(StartProcedureTest, ProgramsWithoutExtensionStartAsPrograms) {
  WriteProgram("daten/werkzeug");
  Ini("Pfad=C:\\DATEN\nTyp-letzte Einstellung nutzen=1\n");
  Start();
  EXPECT_TRUE(TypeAndOk("werkzeug"));
  ASSERT_EQ(user->ProgramStarts().size(), 1u);
  // A shell script is a terminal program: it runs in the DOS window.
  EXPECT_EQ(user->ProgramStarts()[0].commandLine, "command.com /c c:\\daten\\werkzeug");
  // A program without an extension is stored as type 0, like an .exe. TypeIndexOfFile alone would
  // give 7 for such a name, as it does for c:\readme.
  EXPECT_EQ(IniValue("Typ"), "0");
}

// A host program without a window of its own runs in the DOS window, with the start option;
// a desktop program (a desktop entry starts it, or it links a windowing library) on its own;
// WIN.INI [DOS-Fenster] decides first.
struct TerminalCase {
  // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
  // or underscores.
  const char* name;
  const char* program;  // "script", "terminal" (an ELF program), "desktop" (one linking Qt)
  const char* desktopEntry;  // Exec of a desktop entry, or nullptr
  const char* winIni;        // lines of [DOS-Fenster], or nullptr
  // The expected result: true when the command line must begin with command.com /c.
  bool dosWindow;
};

// Runs one body for each TerminalCase. The cases redirect where desktop entries are looked up, so
// the class has to undo that after each of them.
class TerminalProgramTest : public StartelTest, public ::testing::WithParamInterface<TerminalCase> {
 protected:
  // Environment variables belong to the whole process, so they are removed here; otherwise later
  // tests would search the directories of this one.
  void TearDown() override {
    unsetenv("XDG_DATA_DIRS");
    unsetenv("XDG_DATA_HOME");
    StartelTest::TearDown();
  }
};

TEST_P(TerminalProgramTest, RunsInTheDosWindowUnlessItIsADesktopProgram) {
  const TerminalCase& c = GetParam();
  const std::string program = root + "/daten/tool";
  if (std::string(c.program) == "script") {
    WriteProgram("daten/tool");
  } else {
    // The host's "true" links no windowing library; the suite's interpreter links Qt's.
    std::filesystem::create_symlink(
        std::string(c.program) == "desktop" ? sys::ExecutableHostDir() + "/" SUITE_INTERPRETER_NAME
                                            : "/bin/true",
        program);
  }
  // The search for desktop entries is confined to the test's own tree. The second path is not
  // created here, so entries installed on the host cannot change the outcome.
  std::filesystem::create_directories(root + "/share/applications");
  setenv("XDG_DATA_HOME", (root + "/share").c_str(), 1);
  setenv("XDG_DATA_DIRS", (root + "/leer").c_str(), 1);
  if (c.desktopEntry) {
    // The test root is known only at run time, so the table writes ROOT and the real path is put
    // in here. ROOT/daten/tool then names the very file created above.
    std::string exec = c.desktopEntry;
    if (const size_t at = exec.find("ROOT"); at != std::string::npos) exec.replace(at, 4, root);
    Write("share/applications/tool.desktop", "[Desktop Entry]\nType=Application\nName=Tool\nExec=" + exec + "\n");
  }
  // The extension section is left empty, so no association can affect how the tool is started. The
  // other section is added only when the case has lines for it.
  std::string winIni = "[Extensions]\n";
  if (c.winIni) winIni += std::string("[DOS-Fenster]\n") + c.winIni;
  Write("win/win.ini", winIni);
  Ini("Pfad=C:\\DATEN\nStartel nach Programmstart beenden=0\n");
  Start();
  launch->CheckRadioButton(IDC_FIRST_OPTION, IDC_LAST_OPTION, IDC_FIRST_OPTION + 1);  // maximised
  // The quoted blank shows that parameters are passed on exactly as typed, also behind command.com
  // /c.
  launch->SetDlgItemText(IDC_PARAMETERS, "-x \"a b\"");
  TypeAndOk("tool");
  ASSERT_EQ(user->ProgramStarts().size(), 1u);
  const std::string direct = "c:\\daten\\tool -x \"a b\"";
  EXPECT_EQ(user->ProgramStarts()[0].commandLine, c.dosWindow ? "command.com /c " + direct : direct);
  // Option 1 maps to show state 3, and this must hold whether the tool runs directly or in the DOS
  // window.
  EXPECT_EQ(user->ProgramStarts()[0].show, 3);
}

// The first three cases depend on the program file alone. In the next three a desktop entry is
// added: it counts when it names the tool by name or by full path, while tool2 must not match
// tool. The last two set WIN.INI against what the file alone would give, once in each direction,
// and TOOL=0 shows that the key ignores case.
INSTANTIATE_TEST_SUITE_P(
    Programs, TerminalProgramTest,
    ::testing::Values(TerminalCase{"Script", "script", nullptr, nullptr, true},
                      TerminalCase{"TerminalProgram", "terminal", nullptr, nullptr, true},
                      TerminalCase{"LinksAWindowingLibrary", "desktop", nullptr, nullptr, false},
                      TerminalCase{"NamedByADesktopEntry", "script", "tool %F", nullptr, false},
                      TerminalCase{"NamedByPathInADesktopEntry", "terminal", "\"ROOT/daten/tool\" --x", nullptr, false},
                      TerminalCase{"AnotherProgramsEntry", "script", "tool2 %F", nullptr, true},
                      TerminalCase{"WinIniSendsItToTheDosWindow", "desktop", nullptr, "tool=1\n", true},
                      TerminalCase{"WinIniStartsItOnItsOwn", "terminal", nullptr, "TOOL=0\n", false}),
    [](const auto& info) { return info.param.name; });

TEST_F(StartProcedureTest, EditorsStartWithTheirDefaultOrTheIniValue) {
  Write("daten/mit blank.txt", "x");
  gui::Application app("Startel");
  uitest::ScriptedUser user(app);
  StartWithEditor(nullptr, EditorKind::Text, "c:\\daten\\mit blank.txt");
  StartWithEditor(nullptr, EditorKind::Database, "c:\\k.dbf");
  // The ini is written between two calls and takes effect at once, without a restart. The value
  // may carry arguments, so it goes into the command line unquoted; only the file name is quoted
  // when needed.
  Ini("Hex-Editor=hexedit -r\n");
  StartWithEditor(nullptr, EditorKind::Hex, "c:\\x.bin");
  ASSERT_EQ(user.ProgramStarts().size(), 3u);
  EXPECT_EQ(user.ProgramStarts()[0].commandLine, "notepad.exe \"c:\\daten\\mit blank.txt\"");
  EXPECT_EQ(user.ProgramStarts()[0].show, 1);
  EXPECT_EQ(user.ProgramStarts()[1].commandLine, "quillet.exe c:\\k.dbf");
  EXPECT_EQ(user.ProgramStarts()[2].commandLine, "hexedit -r c:\\x.bin");
  user.SetStartResult(2);
  user.ExpectMessageBox("pbrush.exe konnte nicht gestartet werden!", gui::IDOK);
  // A failed editor start shows its message without a beep, unlike a failed start from the dialog,
  // so the counter must not move.
  const int beeps = user.Beeps();
  StartWithEditor(nullptr, EditorKind::Picture, "c:\\b.bmp");
  EXPECT_EQ(user.MessageBoxes().back().caption, std::optional<std::string>("Fehler!"));
  EXPECT_EQ(user.Beeps(), beeps);
}

// WIN.INI is read from the Windows directory that $WINDIR names.
TEST_F(StartProcedureTest, FindAssociationReadsTheExtensionsOfWinIni) {
  gui::Application app("Startel");
  // This is the WIN.INI named by the build, not the fixture's own, which is why .pcx has a program
  // here but none in the dialog test above.
  std::filesystem::copy_file(STARTEL_WIN_INI, root + "/daten/win.ini");
  setenv("WINDIR", (root + "/daten").c_str(), 1);
  WriteProgram("daten/tool");
  const struct {
    const char* file;
    const char* command;  // nullptr: none
  } cases[] = {
      {"c:\\a\\x.dbf", "quillet c:\\a\\x.dbf"},
      {"c:\\a\\x.TXT", "xdg-open c:\\a\\x.TXT"},
      {"c:\\a\\x.pcx", "xdg-open c:\\a\\x.pcx"},
      {"c:\\a\\x.bmp", "xdg-open c:\\a\\x.bmp"},
      {"c:\\a\\x.exe", "c:\\a\\x.exe"},
      {"c:\\a b\\x.BAT", "\"c:\\a b\\x.BAT\""},
      {"c:\\a\\x.com", "c:\\a\\x.com"},
      {"c:\\daten\\tool", "c:\\daten\\tool"},
      {"c:\\a\\x.hlp", nullptr},
      {"c:\\a\\readme", nullptr},
      {"c:\\a\\x.", nullptr},
  };
  // The output is filled beforehand to prove that a failed search leaves it alone. Programs come
  // back as their own command, quoted if the path has a blank, and the case of the path is kept.
  // The file tool has no extension but exists as a program, so it is found, while readme is not.
  for (const auto& c : cases) {
    std::string command = "unchanged";
    EXPECT_EQ(FindAssociation(c.file, command), c.command != nullptr) << c.file;
    EXPECT_EQ(command, c.command ? c.command : "unchanged") << c.file;
  }
}

}  // namespace
}  // namespace startel::test
