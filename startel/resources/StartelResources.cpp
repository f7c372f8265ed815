/*
 * Builds the menu, icon, dialog templates, strings and button faces of Startel as plain values and
 * registers them under their ids. RegisterStartelResources calls the builders and hands their
 * results to the platform. The builders keep no state and share only the style constants and a few
 * helpers that make a dialog frame, a label or a value field. In a template the order of the
 * controls matters, since tab order, mnemonics and radio groups follow it.
 */
#include "startel/resources/StartelResources.h"

#include "common/CommonStrings.h"
#include "startel/resources/StartelIds.h"

namespace startel {

using namespace sys;

namespace {

constexpr uint32_t kModalPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// WS_GROUP and WS_TABSTOP are left to the first button of a radio group, so that Tab reaches the
// group once and the arrow keys move within it.
constexpr uint32_t kRadio = BS_AUTORADIOBUTTON;
constexpr uint32_t kCheck = BS_AUTOCHECKBOX;
constexpr uint32_t kEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// Without LBS_SORT a list keeps the order in which its lines are added, so a position can serve as
// an index. The two lists of the launch window add the flag themselves.
constexpr uint32_t kList = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
// WS_GROUP starts a new group at the OK button and so ends the radio group listed before it in the
// launch and configuration dialogs.
constexpr uint32_t kOkButton = BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP;
constexpr uint32_t kButton = BS_PUSHBUTTON | WS_TABSTOP;

// Positions and sizes are dialog units, which depend on the font: a horizontal unit is a quarter
// of its average character width, a vertical one an eighth of its height. Another font or size
// therefore rescales the whole dialog. The caller adds the controls, in tab order.
DialogTemplate Template(const std::string& caption, int x, int y, int cx, int cy,
                        const std::string& font = "Helv") {
  DialogTemplate d;
  d.caption = caption;
  d.style = kModalPopup;
  d.x = x, d.y = y, d.cx = cx, d.cy = cy;
  d.fontName = font;
  d.fontSize = 8;
  d.className = "bordlg";
  return d;
}

// The id -1 marks a text that is not addressed later. An & in it makes a mnemonic that moves the
// focus to the next control able to take it, so a label has to stand before its field, as
// "Datei&name:" stands before IDC_FILE_NAME.
DialogControl Label(const std::string& text, int x, int y, int cx, int cy) {
  return Control(-1, "STATIC", text, x, y, cx, cy, SS_LEFT);
}

// A field to be filled through its id; "Text" stays visible until then. SS_NOPREFIX shows an & in
// a file name as it is instead of underlining the next character.
DialogControl Value(int id, int x, int y, int cx, int cy) {
  return Control(id, "STATIC", "Text", x, y, cx, cy, SS_LEFT | SS_NOPREFIX);
}

}  // namespace

// The last entry has no popup and sends its command directly from the bar. The command ids 101,
// 102, 103 and 109 are also control ids in the launch window that carries this menu (109 is the
// .PCX button, 106 + 3), so a command handler there cannot go by the number alone.
MenuTemplate MainMenu() {
  return {
      MenuPopup("&System-Infos",
                {
                    MenuItem("&System", CM_SYSTEM_INFO),
                    MenuItem("&Laufwerk", CM_DRIVE_INFO),
                    MenuItem("&Umgebung", CM_ENVIRONMENT),
                    MenuSeparator(),
                    MenuItem("&Über Startel", CM_ABOUT),
                }),
      MenuPopup("Kon&figuration",
                {
                    MenuItem("&Einstellungen", CM_SETTINGS),
                    MenuItem("E&ditoren", CM_EDITORS),
                }),
      MenuItem("Interner Befeh&l", CM_INTERNAL_COMMAND),
  };
}

// The main window is a dialog with a menu and a window class of its own. Types and options stand
// in the order of kTypes and kShowCommands, so a button's id minus the first id of its group is
// the table index: 112 - 106 = 6 is .TXT, and 117 - 115 = 2 is Symbol, which is SW_SHOWMINIMIZED.
DialogTemplate LaunchDialogTemplate() {
  DialogTemplate d = Template("Datei ausführen", 10, 23, 306, 207);
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | WS_VISIBLE;
  d.className = "BorDlgStartel";
  d.menuId = IDM_MAIN;
  const char* types[] = {".&EXE", ".&COM", ".&BAT", ".PC&X", ".B&MP", ".&DBF", ".&TXT",
                         "*.* (binä&r)"};
  const char* options[] = {"Normal", "Vergrößert", "Symbol", "Normal, inaktiv",
                           "Symbol, inaktiv"};
  d.controls = {
      Control(IDC_NAME_FRAME, "BorShade", "", 5, 4, 150, 28, BSS_GROUP),
      Label("Datei&name:", 6, 7, 46, 10),
      Control(IDC_FILE_NAME, "EDIT", "", 52, 6, 98, 12, kEdit),
      Label("Verzeichnis", 6, 20, 47, 8),
      Control(IDC_DIRECTORY, "STATIC", "", 52, 20, 98, 8, SS_LEFT | SS_NOPREFIX),
      Control(-1, "BorShade", " &Dateien:", 6, 35, 71, 99, BSS_GROUP),
      Control(IDC_FILE_LIST, "LISTBOX", "", 11, 48, 62, 78, kList | LBS_SORT | WS_GROUP),
      Control(-1, "BorShade", " &Verzeichnisse", 85, 35, 69, 99, BSS_GROUP),
      Control(IDC_DIR_LIST, "LISTBOX", "", 90, 47, 60, 78, kList | LBS_SORT | WS_GROUP),
      Control(-1, "BorShade", "Typ:", 162, 4, 56, 130, BSS_GROUP),
  };
  // Ids 106 to 113, in rows from y 23 to 93. The radio group runs from .EXE to the next control
  // with WS_GROUP, which is the parameter edit, so that flag keeps the types apart from the start
  // options.
  for (int i = 0; i < 8; ++i)
    d.controls.push_back(Control(IDC_FIRST_TYPE + i, "BorRadio", types[i], 165, 23 + 10 * i, 47,
                                 10, kRadio | (i == 0 ? WS_GROUP | WS_TABSTOP : 0)));
  d.controls.push_back(Control(-1, "BorShade", "&Parameter:", 6, 139, 295, 22, BSS_GROUP));
  d.controls.push_back(Control(IDC_PARAMETERS, "EDIT", "", 52, 144, 241, 12, kEdit | WS_GROUP));
  d.controls.push_back(Control(-1, "BorShade", "Start-&Optionen:", 226, 4, 75, 130, BSS_GROUP));
  for (int i = 0; i < 5; ++i)
    d.controls.push_back(Control(IDC_FIRST_OPTION + i, "BorRadio", options[i], 234, 24 + 10 * i,
                                 63, 10, kRadio | (i == 0 ? WS_GROUP | WS_TABSTOP : 0)));
  d.controls.push_back(Control(-1, "BorShade", "", -2, 166, 310, 2, BSS_HDIP));
  d.controls.push_back(Control(1, "BorBtn", "O&k", 23, 173, 32, 20, kOkButton));
  d.controls.push_back(Control(2, "BorBtn", "&Abbruch", 100, 173, 32, 20, kButton));
  d.controls.push_back(Control(IDC_INFO, "BorBtn", "&Info", 177, 173, 32, 20, kButton));
  d.controls.push_back(Control(IDC_HELP, "BorBtn", "&Hilfe", 254, 173, 32, 20, kButton));
  return d;
}

// The icon control names its icon by the text "101", which has to stay equal to IDI_STARTEL. Its
// size is 0 by 0 because SS_ICON takes the size from the icon.
DialogTemplate AboutDialogTemplate() {
  DialogTemplate d = Template("Über Startel", 101, 57, 142, 114, "Arial");
  d.controls = {
      Control(-1, "BorShade", "", 7, 8, 127, 58, BSS_GROUP),
      Control(-1, "STATIC", "101", 14, 15, 0, 0, SS_ICON),
      Label("Startel 1.0", 40, 17, 88, 8),
      Control(-1, "BorShade", "", -1, 75, 143, 1, BSS_HDIP),
      Control(1, "BorBtn", "O&k", 53, 81, 36, 22, kOkButton),
  };
  return d;
}

// The rows follow the members of SystemTexts, from the DOS version to the largest block, and row i
// has the value field 101 + i. The coprocessor is row 5, so it has id 106 at y 15 + 60 = 75.
DialogTemplate SystemInfoDialogTemplate() {
  DialogTemplate d = Template("System-Informationen", 15, 21, 231, 168);
  const char* labels[] = {"DOS-Version:",     "Windows-Version:",
                          "Betriebsart:",     "EMS-Modus:",
                          "CPU-Typ:",         "Coprozessor:",
                          "Anzahl der laufenden Tasks:", "Freier Speicher:",
                          "Größter zusammenhängender Block:"};
  d.controls.push_back(Control(-1, "BorShade", "", 7, 8, 217, 118, BSS_GROUP));
  for (int i = 0; i < 9; ++i) {
    d.controls.push_back(Label(labels[i], 15, 15 + 12 * i, 130, 8));
    d.controls.push_back(Value(101 + i, 151, 15 + 12 * i, 67, 8));
  }
  d.controls.push_back(Control(-1, "BorShade", "", -2, 133, 234, 2, BSS_HDIP));
  d.controls.push_back(Control(1, "BorBtn", "O&k", 99, 138, 32, 20, kOkButton));
  return d;
}

// Field 102 belongs to the capacity and 103 to the free space, by their heights. Both start empty,
// unlike a field made by Value, so no placeholder shows before a drive's figures are set.
DialogTemplate DriveInfoDialogTemplate() {
  DialogTemplate d = Template("Laufwerks-Informationen", 18, 18, 174, 187);
  d.controls = {
      Control(-1, "BorShade", "&Laufwerke:", 10, 10, 104, 116, BSS_GROUP),
      Control(101, "LISTBOX", "", 19, 31, 85, 81, kList),
      Control(-1, "BorShade", "", 10, 136, 104, 38, BSS_GROUP),
      Label("Kapazität:", 14, 143, 37, 8),
      Label("Frei:", 14, 159, 37, 8),
      Control(102, "STATIC", "", 54, 143, 54, 8, SS_LEFT),
      Control(103, "STATIC", "", 54, 159, 54, 8, SS_LEFT),
      Control(-1, "BorShade", "", 124, 0, 2, 189, BSS_VDIP),
      Control(1, "BorBtn", "O&k", 132, 54, 32, 20, kOkButton),
  };
  return d;
}

// The list follows its label directly, so that the label's mnemonic reaches it. The value field
// has no WS_TABSTOP, which leaves the list as the first control to get the focus. ES_AUTOHSCROLL
// keeps a long line unwrapped, so the horizontal bar has something to scroll.
DialogTemplate EnvironmentDialogTemplate() {
  DialogTemplate d = Template("Umgebungsvariablen", 18, 18, 262, 175);
  d.controls = {
      Control(-1, "BorShade", "", 8, 13, 190, 143, BSS_GROUP),
      Label("Wert:", 18, 21, 21, 8),
      Label("&Variablen:", 18, 55, 39, 8),
      Control(102, "LISTBOX", "", 62, 59, 129, 89, kList),
      Control(-1, "BorShade", "", 206, 0, 2, 177, BSS_VDIP),
      Control(1, "BorBtn", "O&k", 217, 29, 32, 20, kOkButton),
      // Read-only but scrollable, so that a long value can be read to its end.
      Control(101, "EDIT", "", 62, 21, 129, 29,
              ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | WS_BORDER | WS_HSCROLL | WS_VSCROLL),
  };
  return d;
}

// The ids do not run down the screen: 101 is the name, next comes the date as 105, then file size,
// minimum and maximum load size as 102 to 104.
DialogTemplate DosExeInfoDialogTemplate() {
  DialogTemplate d = Template("DOS-EXE-Datei", 20, 25, 192, 158);
  d.controls = {
      Control(-1, "BorShade", "Dateiname:", 5, 7, 182, 43, BSS_GROUP),
      Value(101, 10, 21, 152, 8),
      Label("Erstellungsdatum:", 10, 35, 67, 8),
      Value(105, 96, 35, 84, 8),
      Control(-1, "BorShade", "", 5, 59, 182, 52, BSS_GROUP),
      Label("Dateigröße:", 10, 64, 79, 8),
      Label("Min. Ladegröße:", 10, 79, 79, 8),
      Label("Max. Ladegröße:", 10, 94, 79, 8),
      Value(102, 96, 63, 84, 8),
      Value(103, 96, 78, 84, 8),
      Value(104, 96, 94, 84, 8),
      Control(-1, "BorShade", "", -1, 120, 195, 2, BSS_HDIP),
      Control(1, "BorBtn", "O&k", 80, 129, 32, 20, kOkButton),
  };
  return d;
}

// Name, size and date have the same ids as in the DOS dialog, but 103 and 104 are the Windows
// version and the mode here. Code that fills both dialogs can share only 101, 102 and 105.
DialogTemplate WinExeInfoDialogTemplate() {
  DialogTemplate d = Template("Windows-EXE-Datei", 19, 19, 218, 156);
  d.controls = {
      Control(-1, "BorShade", "Dateiname:", 5, 6, 208, 47, BSS_GROUP),
      Value(101, 10, 21, 197, 8),
      Label("Erstellungsdatum:", 10, 35, 68, 8),
      Value(105, 106, 35, 101, 8),
      Control(-1, "BorShade", "", 5, 62, 208, 48, BSS_GROUP),
      Label("Dateigröße:", 14, 68, 77, 8),
      Label("Für Windows-Version:", 14, 82, 77, 8),
      Label("Für Modus:", 14, 96, 77, 8),
      Value(102, 106, 68, 84, 8),
      Value(103, 106, 82, 84, 8),
      Value(104, 106, 96, 84, 8),
      Control(-1, "BorShade", "", 0, 119, 219, 2, BSS_HDIP),
      Control(1, "BorBtn", "O&k", 93, 125, 32, 20, kOkButton),
  };
  return d;
}

// The date is field 103 here, not 105 as in the two EXE dialogs.
DialogTemplate ComInfoDialogTemplate() {
  DialogTemplate d = Template("COM-Datei", 33, 34, 198, 111);
  d.controls = {
      Control(-1, "BorShade", "", 7, 12, 185, 51, BSS_GROUP),
      Label("Dateiname:", 15, 18, 64, 8),
      Label("Dateigröße:", 15, 32, 64, 8),
      Label("Erstellungsdatum:", 15, 46, 64, 8),
      Value(101, 102, 18, 83, 8),
      Value(102, 102, 32, 83, 8),
      Value(103, 102, 46, 83, 8),
      Control(-1, "BorShade", "", -1, 72, 201, 2, BSS_HDIP),
      Control(1, "BorBtn", "O&k", 83, 80, 32, 20, kOkButton),
  };
  return d;
}

// The command list is unsorted, so the selected position leads to both ids: VER at position 17 is
// string 246 + 17 = 263 and help resource 101 + 17 = 118. The help field 103 is SS_LEFT, which
// wraps by word, so the opening sentence of a help text may be longer than the lines broken by
// hand below it.
DialogTemplate InternalCommandDialogTemplate() {
  DialogTemplate d = Template("Internen DOS-Befehl ausführen", 9, -1, 335, 231);
  d.controls = {
      Control(-1, "BorShade", "", 8, 8, 108, 179, BSS_GROUP),
      Label("&Befehl:", 14, 14, 28, 8),
      Control(101, "LISTBOX", "", 14, 29, 93, 119, kList),
      Label("&Parameter:", 14, 152, 45, 8),
      Control(102, "EDIT", "", 14, 165, 93, 12, WS_BORDER | WS_TABSTOP),
      Control(-1, "BorShade", "", 126, 8, 202, 218, BSS_GROUP),
      Control(103, "STATIC", "Text", 131, 29, 191, 191, SS_LEFT | SS_NOPREFIX),
      Label("Hilfe", 131, 14, 20, 8),
      Control(104, "BorShade", "", 0, 194, 126, 2, BSS_HDIP),
      Control(1, "BorBtn", "O&k", 12, 201, 32, 20, kOkButton),
      Control(2, "BorBtn", "&Abbruch", 80, 201, 32, 20, kButton),
      Control(105, "BorShade", "", 126, 225, 2, 8, BSS_VDIP),
  };
  return d;
}

// Offers the types and options of the launch window plus "Letzte Einstellung" in four places. For
// path and parameters it is a check box beside the edit, so both can be set together; for type and
// options it is one more radio button and excludes a fixed value. The ids count anew in this
// dialog: 101 is a check box here but the directory field in the launch window.
DialogTemplate ConfigDialogTemplate() {
  DialogTemplate d = Template("Konfiguration", 7, 21, 353, 180);
  const char* types[] = {".E&XE", ".&COM", ".&BAT", ".&PCX", ".B&MP", ".&DBF", ".&TXT", "&*.*"};
  const char* options[] = {"Normal", "Vergrößert", "Symbol", "Normal, inaktiv",
                           "Symbol, inaktiv"};
  d.controls = {
      Control(-1, "BorShade", "", 9, 11, 158, 24, BSS_GROUP),
      Control(101, "BorCheck", "&Startel nach Programmstart beenden", 15, 18, 150, 10,
              kCheck | WS_TABSTOP | WS_GROUP),
      Control(-1, "BorShade", "", 9, 42, 158, 43, BSS_GROUP),
      Control(102, "STATIC", "P&fad:", 16, 45, 22, 8, SS_LEFT),
      Control(103, "EDIT", "", 16, 55, 142, 12, kEdit | WS_GROUP),
      Control(104, "BorCheck", "&Letzte Einstellung", 16, 71, 74, 10, kCheck | WS_TABSTOP),
      Control(-1, "BorShade", "", 9, 92, 158, 43, BSS_GROUP),
      Control(105, "STATIC", "Pa&rameter:", 16, 96, 40, 8, SS_LEFT),
      Control(106, "EDIT", "", 16, 106, 142, 12, kEdit | WS_GROUP),
      Control(107, "BorCheck", "L&etzte Einstellung", 16, 122, 74, 10, kCheck | WS_TABSTOP),
      Control(-1, "BorShade", "Typ:", 175, 11, 88, 124, BSS_GROUP),
  };
  for (int i = 0; i < 8; ++i)
    d.controls.push_back(Control(108 + i, "BorRadio", types[i], 184, 29 + 10 * i, 70, 10,
                                 kRadio | (i == 0 ? WS_GROUP | WS_TABSTOP : 0)));
  // Has no WS_GROUP and so belongs to the types above. Its id 116 is 108 + 8, one past the last
  // type index, and its y of 109 is the next row.
  d.controls.push_back(Control(116, "BorRadio", "Let&zte Einstellung", 184, 109, 70, 10, kRadio));
  d.controls.push_back(Control(-1, "BorShade", "Start-&Optionen:", 271, 12, 75, 124, BSS_GROUP));
  for (int i = 0; i < 5; ++i)
    d.controls.push_back(Control(117 + i, "BorRadio", options[i], 279, 27 + 10 * i, 63, 10,
                                 kRadio | (i == 0 ? WS_GROUP | WS_TABSTOP : 0)));
  // Joins the start options in the same way: 117 + 5 = 122. Index 5 is no start option, and
  // ShowCommandOfOption would answer it with SW_SHOW.
  d.controls.push_back(Control(122, "BorRadio", "Letzte Einstlg.", 279, 77, 63, 10, kRadio));
  d.controls.push_back(Control(1, "BorBtn", "O&k", 84, 148, 32, 20, kOkButton));
  d.controls.push_back(Control(2, "BorBtn", "&Abbruch", 160, 148, 32, 20, kButton));
  d.controls.push_back(Control(IDC_HELP, "BorBtn", "&Hilfe", 236, 148, 32, 20, kButton));
  d.controls.push_back(Control(-1, "BorShade", "", -1, 141, 355, 2, BSS_HDIP));
  return d;
}

// The captions tell which types share a field: .BAT and .TXT use 101, .PCX and .BMP 102, .DBF 103
// and the binary type 104. The program types .EXE and .COM have none.
DialogTemplate EditorsDialogTemplate() {
  DialogTemplate d = Template("Editoren", 17, 16, 183, 220);
  d.controls = {
      Control(-1, "BorShade", "&Textdateien (.TXT und .BAT):", 9, 8, 164, 34, BSS_GROUP),
      Control(101, "EDIT", "", 15, 24, 152, 12, kEdit),
      Control(-1, "BorShade", "&Bilddateien (.PCX und .BMP):", 9, 50, 164, 33, BSS_GROUP),
      Control(102, "EDIT", "", 15, 66, 152, 12, kEdit),
      Control(-1, "BorShade", "&Datenbanken (.DBF):", 9, 92, 164, 32, BSS_GROUP),
      Control(103, "EDIT", "", 15, 106, 152, 12, kEdit),
      Control(-1, "BorShade", "&Hex-Editor (*.*):", 9, 135, 164, 33, BSS_GROUP),
      Control(104, "EDIT", "", 15, 149, 152, 12, kEdit),
      Control(1, "BorBtn", "O&k", 12, 187, 32, 20, kOkButton),
      Control(2, "BorBtn", "&Abbruch", 73, 187, 32, 20, kButton),
      Control(IDC_HELP, "BorBtn", "&Hilfe", 134, 187, 36, 24, kButton),
      Control(-1, "BorShade", "", -1, 179, 185, 2, BSS_HDIP),
  };
  return d;
}

// A map holds one text per id, so a new number must not repeat an old one. The literal numbers are
// sums: 211 plus a WinExec code, so that code 2 gives 213, file not found, and 246 plus the
// position of an internal command, which has to match kCommandHelp. Codes such as 1 and 4 have no
// entry here. The %s in two messages is the place of one string and has to survive a change of
// wording.
std::map<int, std::string> StartelStrings() {
  return {
      {IDS_ERROR, "Fehler!"},
      {IDS_NO_PROGRAM_FOR, "Keine Programmdatei für %s gefunden!"},
      {IDS_COULD_NOT_START, "%s konnte nicht gestartet werden!"},
      {IDS_KEY_TEXT_EDITOR, "Texteditor"},
      {IDS_KEY_PICTURE_EDITOR, "Bildbearbeitungsprogramm"},
      {IDS_KEY_DATABASE, "Datenbank-Programm"},
      {IDS_NOT, "nicht "},
      {IDS_PRESENT, "vorhanden!"},
      {IDS_KEY_CLOSE_AFTER_START, "Startel nach Programmstart beenden"},
      {IDS_KEY_PATH, "Pfad"},
      {IDS_KEY_PATH_LAST, "Pfad-letzte Einstellung nutzen"},
      {IDS_KEY_PARAMETERS, "Parameter"},
      {IDS_KEY_PARAMETERS_LAST, "Parameter-letzte Einstellung nutzen"},
      {IDS_KEY_TYPE, "Typ"},
      {IDS_KEY_TYPE_LAST, "Typ-letzte Einstellung nutzen"},
      {IDS_KEY_OPTIONS, "Start-Optionen"},
      {IDS_KEY_OPTIONS_LAST, "Start-Optionen-letzte Einstellung nutzen"},
      {IDS_SECTION, "Voreinstellungen"},
      {211, "Zu wenig freier Speicher für Programmausführung!"},
      {213, "Datei nicht gefunden!"},
      {214, "Pfad nicht gefunden!"},
      {216, "Versuch, eine Task dynamisch einzubinden!"},
      {217, "Bibliothek erfordert getrennte Datensegmente für jede Task!"},
      {221, "Falsche Windows-Version!"},
      {222, "Ungültige .EXE-Datei!"},
      {223, "Versuch, OS/2-Programm unter Windows zu starten!"},
      {224, "Kann keine DOS 4.0-Anwendung starten!"},
      {225, "Unbekanntes .EXE-Format!"},
      {226, "Programm läuft nur im Real-Mode!"},
      {227, "Dieses Programm darf nur einmal gestartet werden!"},
      {228, "DLLs werden bereits benutzt - kann Programm nicht starten!"},
      {229, "Programm läuft nicht im Real-Mode!"},
      {IDS_START_ERROR_CAPTION, "Fehler bei Programmausführung!"},
      {246, "CD"},
      {247, "CHCP"},
      {248, "CLS"},
      {249, "COPY"},
      {250, "CTTY"},
      {251, "DATE"},
      {252, "DEL"},
      {253, "DIR"},
      {254, "MD"},
      {255, "PATH"},
      {256, "PROMPT"},
      {257, "RD"},
      {258, "REN"},
      {259, "SET"},
      {260, "TIME"},
      {261, "TRUENAME"},
      {262, "TYPE"},
      {263, "VER"},
      {264, "VERIFY"},
      {265, "VOL"},
      {IDS_KEY_HEX_EDITOR, "Hex-Editor"},
  };
}

// A launch window with a green start arrow over a file.
ImageResource StartelIcon() {
  // XPM data: the first line gives width, height, number of colours and characters per pixel; 6
  // colour lines and 32 rows of 32 characters follow. An edit has to keep these counts in step.
  // "None" is transparent, so the background shows around the window.
  return {{
      "32 32 6 1",
      "  c None",
      ". c #202020",
      "w c #FFFFFF",
      "b c #2850A0",
      "g c #20A040",
      "d c #107020",
      "                                ",
      "  ..........................    ",
      "  .bbbbbbbbbbbbbbbbbbbbbbbb.    ",
      "  .bbbbbbbbbbbbbbbbbbbbbbbb.    ",
      "  ..........................    ",
      "  .wwwwwwwwwwwwwwwwwwwwwwww.    ",
      "  .w....w................ww.    ",
      "  .wwwwwwwwwwwwwwwwwwwwwwww.    ",
      "  .w.......w............www.    ",
      "  .wwwwwwwwwwwwwwwwwwwwwwww.    ",
      "  .w.....w.......wwwwwwwwww.    ",
      "  .wwwwwwwwwwwwwwwwwwwwwwww.    ",
      "  .w........ww.......wwwwww.    ",
      "  .wwwwwwwwwwwwwwwwwwwwwwww.    ",
      "  .w......wwwwwwwwwwwwwwwww.    ",
      "  .wwwwwwwwwwwwwwwgwwwwwwww.    ",
      "  .wwwwwwwwwwwwwwwggwwwwwww.    ",
      "  .wwwwwwwwwwwwwwwgggwwwwww.    ",
      "  .wwwwwwwwgggggggggggwwwww.    ",
      "  .wwwwwwwwggggggggggggwwww.    ",
      "  .wwwwwwwwgggggggggggggwww.    ",
      "  .wwwwwwwwggggggggggggdwww.    ",
      "  .wwwwwwwwgggggggggggdwwww.    ",
      "  .wwwwwwwwdddddddgggdwwwww.    ",
      "  .wwwwwwwwwwwwwwwggdwwwwww.    ",
      "  .wwwwwwwwwwwwwwwgdwwwwwww.    ",
      "  .wwwwwwwwwwwwwwwdwwwwwwww.    ",
      "  .wwwwwwwwwwwwwwwwwwwwwwww.    ",
      "  ..........................    ",
      "                                ",
      "                                ",
      "                                ",
  }};
}

// The three faces share size, palette and lettering; only the fill of the square and the colour of
// the question mark differ, so nothing moves when the state changes. Each declares all 5 colours,
// even one it does not use, such as g here.
ImageResource InfoFaceNormal() {
  return {{
      "40 16 5 1",
      "  c None",
      "k c #000000",
      "w c #FFFFFF",
      "b c #1C3C9C",
      "g c #A0A0A0",
      "                                        ",
      " kkkkkkkkkkkkkkk                        ",
      " kwwwwwwwwwwwwwk                        ",
      " kwwwwwwwwwwwwwk   kkk         kk       ",
      " kwwwwwbbbwwwwwk    k         k         ",
      " kwwwwbwwwbwwwwk    k         k         ",
      " kwwwwwwwwbwwwwk    k  k kk  kkkk  kkk  ",
      " kwwwwwwwbwwwwwk    k  kk  k  k   k   k ",
      " kwwwwwwbwwwwwwk    k  k   k  k   k   k ",
      " kwwwwwwbwwwwwwk    k  k   k  k   k   k ",
      " kwwwwwwwwwwwwwk    k  k   k  k   k   k ",
      " kwwwwwwbwwwwwwk   kkk k   k  k    kkk  ",
      " kwwwwwwwwwwwwwk                        ",
      " kwwwwwwwwwwwwwk                        ",
      " kwwwwwwwwwwwwwk                        ",
      " kkkkkkkkkkkkkkk                        ",
  }};
}

ImageResource InfoFacePressed() {
  return {{
      "40 16 5 1",
      "  c None",
      "k c #000000",
      "w c #FFFFFF",
      "b c #1C3C9C",
      "g c #A0A0A0",
      "                                        ",
      " kkkkkkkkkkkkkkk                        ",
      " kgggggggggggggk                        ",
      " kgggggggggggggk   kkk         kk       ",
      " kgggggbbbgggggk    k         k         ",
      " kggggbgggbggggk    k         k         ",
      " kggggggggbggggk    k  k kk  kkkk  kkk  ",
      " kgggggggbgggggk    k  kk  k  k   k   k ",
      " kggggggbggggggk    k  k   k  k   k   k ",
      " kggggggbggggggk    k  k   k  k   k   k ",
      " kgggggggggggggk    k  k   k  k   k   k ",
      " kggggggbggggggk   kkk k   k  k    kkk  ",
      " kgggggggggggggk                        ",
      " kgggggggggggggk                        ",
      " kgggggggggggggk                        ",
      " kkkkkkkkkkkkkkk                        ",
  }};
}

// Swaps the colours of the normal face inside the square: b for the fill, w for the question mark.
ImageResource InfoFaceFocused() {
  return {{
      "40 16 5 1",
      "  c None",
      "k c #000000",
      "w c #FFFFFF",
      "b c #1C3C9C",
      "g c #A0A0A0",
      "                                        ",
      " kkkkkkkkkkkkkkk                        ",
      " kbbbbbbbbbbbbbk                        ",
      " kbbbbbbbbbbbbbk   kkk         kk       ",
      " kbbbbbwwwbbbbbk    k         k         ",
      " kbbbbwbbbwbbbbk    k         k         ",
      " kbbbbbbbbwbbbbk    k  k kk  kkkk  kkk  ",
      " kbbbbbbbwbbbbbk    k  kk  k  k   k   k ",
      " kbbbbbbwbbbbbbk    k  k   k  k   k   k ",
      " kbbbbbbwbbbbbbk    k  k   k  k   k   k ",
      " kbbbbbbbbbbbbbk    k  k   k  k   k   k ",
      " kbbbbbbwbbbbbbk   kkk k   k  k    kkk  ",
      " kbbbbbbbbbbbbbk                        ",
      " kbbbbbbbbbbbbbk                        ",
      " kbbbbbbbbbbbbbk                        ",
      " kkkkkkkkkkkkkkk                        ",
  }};
}

// Has to run before the first lookup by id, because the parts refer to each other by number: the
// launch dialog names the menu IDM_MAIN, the About dialog the icon 101. A new dialog needs an id,
// a builder and a line here.
void RegisterStartelResources() {
  common::RegisterCommonStrings();
  RegisterStrings(StartelStrings());
  RegisterMenu(IDM_MAIN, MainMenu());
  RegisterIcon(IDI_STARTEL, StartelIcon());
  // The Info button's faces: control id + 1000 * state, normal, pressed and focused, for
  // the two screen resolutions of old.
  for (int resolution = 0; resolution < 2; ++resolution) {
    // IDC_INFO is 801, so the first pass gives 1801, 2801 and 3801 and the second 4801, 5801 and
    // 6801, with the same pictures.
    RegisterBitmap(IDC_INFO + 1000 * (1 + 3 * resolution), InfoFaceNormal());
    RegisterBitmap(IDC_INFO + 1000 * (2 + 3 * resolution), InfoFacePressed());
    RegisterBitmap(IDC_INFO + 1000 * (3 + 3 * resolution), InfoFaceFocused());
  }
  RegisterDialog(IDD_LAUNCH, LaunchDialogTemplate());
  RegisterDialog(IDD_ABOUT, AboutDialogTemplate());
  RegisterDialog(IDD_CONFIG, ConfigDialogTemplate());
  RegisterDialog(IDD_EDITORS, EditorsDialogTemplate());
  RegisterDialog(IDD_SYSTEM_INFO, SystemInfoDialogTemplate());
  RegisterDialog(IDD_DRIVE_INFO, DriveInfoDialogTemplate());
  RegisterDialog(IDD_ENVIRONMENT, EnvironmentDialogTemplate());
  RegisterDialog(IDD_DOS_EXE_INFO, DosExeInfoDialogTemplate());
  RegisterDialog(IDD_WIN_EXE_INFO, WinExeInfoDialogTemplate());
  RegisterDialog(IDD_COM_INFO, ComInfoDialogTemplate());
  RegisterDialog(IDD_INTERNAL_COMMAND, InternalCommandDialogTemplate());
  RegisterCommandHelp();
}

}  // namespace startel
