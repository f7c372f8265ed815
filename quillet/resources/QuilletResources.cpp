/*
 * Builds the menu, accelerators, dialogs, icon and texts as plain data and registers them under
 * the ids of QuilletIds.h. RegisterQuilletResources calls the builder functions once each and
 * passes on their results; other code then finds a resource by its id. Menu and accelerators meet
 * only in the CM_ command values, so a key and its menu item trigger the same command. The dialogs
 * are bound to their code by control ids in the same way, which makes those ids and the order of
 * menus and controls the parts to change with care.
 */
#include "quillet/resources/QuilletResources.h"

#include "common/CommonStrings.h"
#include "quillet/engine/EngineStrings.h"
#include "quillet/resources/QuilletIds.h"

namespace quillet {

using namespace sys;

namespace {

// Shared by the three dialog templates, so a change here alters the frame of each.
constexpr uint32_t kModalPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

}  // namespace

// The order of the popups must match the POS_ constants: "&Datei" is 0, "&Hilfe" is 4. A popup
// inserted between them shifts the later positions. The letter after "&" has to be unique within
// its menu, which is why "D&aten" uses the a: D already belongs to "&Datei".
MenuTemplate MainMenu() {
  // Text after "\t" is only a label; it does not make the key work. F2, F3, Strg+G and the like
  // need their entry in MainAccelerators, while Alt+F4 and the clipboard keys have none there.
  // Popups and items with MF_GRAYED start out disabled and need enabling at run time before they
  // can be chosen.
  return {
      MenuPopup("&Datei",
                {
                    MenuItem("&Öffnen...", CM_OPEN),
                    MenuItem("Speichern &unter...", CM_SAVE_AS),
                    MenuSeparator(),
                    MenuItem("&Sicherungskopien anlegen", CM_BACKUPS),
                    MenuSeparator(),
                    MenuItem("&Packen", CM_PACK, MF_GRAYED),
                    MenuSeparator(),
                    MenuItem("&Beenden\tAlt+F4", CM_EXIT),
                }),
      MenuPopup("&Bearbeiten",
                {
                    MenuItem("Rückgängig\tAlt+Rück", CM_EDITUNDO),
                    MenuSeparator(),
                    MenuItem("&Ausschneiden\tUmschalt+Entf", CM_EDITCUT),
                    MenuItem("&Kopieren\tStrg+Einfg", CM_EDITCOPY),
                    MenuItem("&Einfügen\tUmschalt+Einfg", CM_EDITPASTE),
                    MenuItem("Löschen\tStrg+Entf", CM_EDITDELETE),
                },
                MF_GRAYED),
      MenuPopup("D&aten",
                {
                    MenuItem("&Neuer Datensatz\tF2", CM_NEW_RECORD),
                    MenuItem("Datensatz &löschen\tUmschalt+F2", CM_DELETE_RECORD),
                    MenuSeparator(),
                    MenuItem("&Gehe zu Satz...\tStrg+G", CM_GOTO_RECORD),
                    MenuItem("Gehe zu &Feld...\tStrg+F", CM_GOTO_FIELD),
                    MenuSeparator(),
                    MenuItem("&Suchen...", CM_SEARCH),
                    MenuItem("&Weitersuchen\tF3", CM_SEARCH_NEXT),
                    MenuSeparator(),
                    MenuItem("&Erster sichtbarer Satz...", CM_FIRST_VISIBLE, MF_GRAYED),
                },
                MF_GRAYED),
      MenuPopup("&Fenster",
                {
                    MenuItem("&Überlappend\tUmschalt+F5", CM_CASCADECHILDREN),
                    MenuItem("&Nebeneinander\tUmschalt+F4", CM_TILECHILDREN),
                    MenuItem("&Symbole anordnen", CM_ARRANGEICONS, MF_GRAYED),
                    MenuItem("&Alle schließen", CM_CLOSECHILDREN),
                },
                MF_GRAYED),
      MenuPopup("&Hilfe",
                {
                    MenuItem("&Hilfe", CM_HELP_INDEX),
                    MenuSeparator(),
                    MenuItem("&Über Quillet", CM_ABOUT),
                },
                MF_HELP),
  };
}

// Keys with FVIRTKEY are matched by key and shift state, so F2 adds a record and Umschalt+F2
// deletes one. The two entries with flags 0 are matched by character code instead: Ctrl with a
// letter gives its place in the alphabet, 7 for G and 6 for F. A key changed here needs its label
// in MainMenu changed too.
AcceleratorTable MainAccelerators() {
  return {
      {VK_F3, FVIRTKEY, CM_SEARCH_NEXT},
      {7, 0, CM_GOTO_RECORD},  // Ctrl+G
      {6, 0, CM_GOTO_FIELD},   // Ctrl+F
      {VK_F2, FVIRTKEY, CM_NEW_RECORD},
      {VK_F2, FVIRTKEY | FSHIFT, CM_DELETE_RECORD},
      {VK_F4, FVIRTKEY | FSHIFT, CM_TILECHILDREN},
      {VK_F5, FVIRTKEY | FSHIFT, CM_CASCADECHILDREN},
  };
}

// The comparison buttons carry plain numbers because their ids are computed: IDC_SEARCH_GREATER
// plus the comparison. "=" is 104, so comparison 2, and "$" is 108, comparison 6. The seven must
// stay consecutive and in this order.
DialogTemplate SearchDialogTemplate() {
  constexpr uint32_t radio = BS_AUTORADIOBUTTON;
  DialogTemplate d;
  d.caption = "Datensatz suchen";
  d.style = kModalPopup;
  // Dialog units, which scale with the font set below; another font or size resizes the whole
  // dialog.
  d.x = 16, d.y = 17, d.cx = 265, d.cy = 186;
  d.fontName = "Arial";
  d.fontSize = 8;
  d.className = "bordlg";
  // Order matters. A radio button clears the others of its group, and a group runs until the next
  // control with WS_GROUP. Without that style on "A&ufsteigend", choosing a direction would clear
  // the choice between whole file and cursor. Ids 1 and 2 are the standard OK and Cancel; -1 marks
  // controls without an id of their own. The height of the combo box includes its opened list.
  d.controls = {
      Control(-1, "BorShade", "&Feldname:", 7, 9, 100, 35, BSS_GROUP),
      Control(IDC_SEARCH_FIELD, "COMBOBOX", "", 13, 21, 88, 86, CBS_DROPDOWNLIST | WS_TABSTOP),
      Control(-1, "BorShade", "&Verknüpfung:", 7, 55, 100, 81, BSS_GROUP),
      Control(102, "BorRadio", ">   (größer)", 12, 65, 88, 10, radio | WS_TABSTOP),
      Control(103, "BorRadio", ">= (größer oder gleich)", 12, 75, 88, 10, radio),
      Control(104, "BorRadio", "=   (gleich)", 12, 85, 88, 10, radio),
      Control(105, "BorRadio", "<= (kleiner oder gleich)", 12, 95, 88, 10, radio),
      Control(106, "BorRadio", "<   (kleiner)", 12, 105, 88, 10, radio),
      Control(107, "BorRadio", "<> (ungleich)", 12, 115, 88, 10, radio),
      Control(108, "BorRadio", "$   (enthält)", 12, 125, 88, 10, radio),
      Control(-1, "BorShade", "&Wert:", 7, 147, 100, 31, BSS_GROUP),
      Control(IDC_SEARCH_VALUE, "EDIT", "", 13, 159, 88, 12,
              WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
      Control(-1, "BorShade", "", 115, 55, 92, 81, BSS_GROUP),
      Control(IDC_SEARCH_WHOLE_FILE, "BorRadio", "&Gesamte Datei", 122, 65, 80, 10,
              radio | WS_GROUP | WS_TABSTOP),
      Control(IDC_SEARCH_FROM_CURSOR, "BorRadio", "Ab &Cursor", 122, 75, 80, 10, radio),
      Control(IDC_SEARCH_ASCENDING, "BorRadio", "A&ufsteigend", 122, 106, 80, 10,
              radio | WS_GROUP | WS_TABSTOP),
      Control(IDC_SEARCH_DESCENDING, "BorRadio", "A&bsteigend", 122, 116, 80, 10, radio),
      Control(-1, "BorShade", "", 115, 95, 92, 2, BSS_HDIP),
      Control(-1, "BorShade", "", 115, 147, 92, 31, BSS_GROUP),
      Control(IDC_SEARCH_CASE, "BorCheck", "G&roß/Kleinschreibung", 122, 159, 83, 10,
              BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP),
      Control(1, "BorBtn", "O&k", 221, 27, 36, 22, BS_DEFPUSHBUTTON | WS_TABSTOP),
      Control(2, "BorBtn", "&Abbruch", 221, 88, 36, 22, BS_PUSHBUTTON | WS_TABSTOP),
      Control(-1, "BorShade", "", 213, 0, 1, 188, BSS_VDIP),
      Control(-1, "BorShade", "Typ:", 115, 9, 92, 35, BSS_GROUP),
      Control(IDC_SEARCH_TYPE, "STATIC", "", 121, 23, 80, 8, SS_LEFT | WS_GROUP),
  };
  return d;
}

// Its control ids 101 and 102 also occur in the search dialog. That is no conflict, as control ids
// need to be unique only within one dialog.
DialogTemplate GoToFieldDialogTemplate() {
  DialogTemplate d;
  d.caption = "Gehe zu Feld";
  d.style = kModalPopup;
  d.x = 18, d.y = 18, d.cx = 166, d.cy = 135;
  d.fontName = "Arial";
  d.fontSize = 8;
  d.className = "bordlg";
  d.controls = {
      Control(-1, "BorShade", "&Feldname:", 11, 10, 92, 114, BSS_GROUP),
      Control(IDC_GOTO_FIELD, "COMBOBOX", "", 18, 24, 76, 76, CBS_DROPDOWNLIST | WS_TABSTOP),
      Control(-1, "STATIC", "Typ:", 14, 107, 16, 8, SS_LEFT | WS_GROUP),
      Control(IDC_GOTO_TYPE, "STATIC", "", 34, 107, 62, 8, SS_LEFT | WS_GROUP),
      Control(-1, "BorShade", "", 111, 0, 2, 137, BSS_VDIP),
      Control(1, "BorBtn", "O&k", 120, 15, 36, 22, BS_DEFPUSHBUTTON | WS_TABSTOP),
      Control(2, "BorBtn", "&Abbruch", 120, 61, 36, 22, BS_PUSHBUTTON | WS_TABSTOP),
  };
  return d;
}

// The table and code page lines are empty here; AboutDialog::SetupWindow fills them, and they stay
// blank when no table is open. The text of the SS_ICON control names an icon resource and is not
// shown, and its size of 0 by 0 is no mistake, since the icon brings its own.
DialogTemplate AboutDialogTemplate() {
  DialogTemplate d;
  d.caption = "Über Quillet";
  d.style = kModalPopup;
  d.x = 105, d.y = 62, d.cx = 140, d.cy = 129;
  d.fontName = "Arial";
  d.fontSize = 8;
  d.className = "bordlg";
  d.controls = {
      Control(IDC_ABOUT_GROUP, "BorShade", "", 5, 8, 130, 66, BSS_GROUP),
      Control(-1, "STATIC", "101", 10, 15, 0, 0, SS_ICON),
      Control(-1, "STATIC", "Quillet 1.0", 37, 13, 91, 12, SS_LEFT),
      Control(IDC_ABOUT_TABLE, "STATIC", "", 10, 40, 120, 10, SS_LEFT),
      Control(IDC_ABOUT_CODEPAGE, "STATIC", "", 10, 52, 120, 18, SS_LEFT),
      Control(IDC_ABOUT_DIVIDER, "BorShade", "", -2, 84, 146, 4, BSS_HDIP),
      Control(1, "BorBtn", "o&k", 57, 91, 36, 22, BS_DEFPUSHBUTTON | WS_TABSTOP),
  };
  return d;
}

// A small table: a blue title row over a white grid with dark lines.
ImageResource QuilletIcon() {
  // XPM text: 32 columns, 32 rows, 5 colours, 1 character per pixel. Five colour lines come next,
  // then exactly 32 rows of 32 characters; a blank is transparent.
  return {{
      "32 32 5 1",
      "  c None",
      ". c #202020",
      "b c #2850A0",
      "w c #FFFFFF",
      "g c #D8E4F4",
      "                                ",
      "                                ",
      "  ............................  ",
      "  .bbbbbbbbbbbbbbbbbbbbbbbbbb.  ",
      "  .bbbbbbbbbbbbbbbbbbbbbbbbbb.  ",
      "  .bbbbbbbbbbbbbbbbbbbbbbbbbb.  ",
      "  ............................  ",
      "  .ggggg.wwwwwwww.wwwww.wwwww.  ",
      "  .ggggg.wwwwwwww.wwwww.wwwww.  ",
      "  .ggggg.wwwwwwww.wwwww.wwwww.  ",
      "  ............................  ",
      "  .ggggg.wwwwwwww.wwwww.wwwww.  ",
      "  .ggggg.wwwwwwww.wwwww.wwwww.  ",
      "  .ggggg.wwwwwwww.wwwww.wwwww.  ",
      "  ............................  ",
      "  .ggggg.wwwwwwww.wwwww.wwwww.  ",
      "  .ggggg.wwwwwwww.wwwww.wwwww.  ",
      "  .ggggg.wwwwwwww.wwwww.wwwww.  ",
      "  ............................  ",
      "  .ggggg.wwwwwwww.wwwww.wwwww.  ",
      "  .ggggg.wwwwwwww.wwwww.wwwww.  ",
      "  .ggggg.wwwwwwww.wwwww.wwwww.  ",
      "  ............................  ",
      "  .ggggg.wwwwwwww.wwwww.wwwww.  ",
      "  .ggggg.wwwwwwww.wwwww.wwwww.  ",
      "  .ggggg.wwwwwwww.wwwww.wwwww.  ",
      "  ............................  ",
      "  .ggggg.wwwwwwww.wwwww.wwwww.  ",
      "  .ggggg.wwwwwwww.wwwww.wwwww.  ",
      "  ............................  ",
      "                                ",
      "                                ",
  }};
}

// The map is built on the first call and lives until the program ends, so the reference stays
// valid. Texts with %s need it kept when they are reworded, as a value is put in its place.
const std::map<int, std::string>& QuilletStrings() {
  static const std::map<int, std::string> strings = {
      {IDS_GOTO_RECORD_CAPTION, "Gehe zu Satznummer"},
      {IDS_GOTO_RECORD_PROMPT, "&Satznummer:"},
      {IDS_FIRST_VISIBLE, "Erster sichtbarer Satz"},
      {IDS_TYPE_LOGICAL, "Logisch"},
      {IDS_TYPE_CHARACTER, "Zeichenkette"},
      {IDS_TYPE_NUMERIC, "Numerisch"},
      {IDS_TYPE_DATE, "Datum"},
      {IDS_TYPE_MEMO, "Memo"},
      {IDS_TYPE_OTHER, "Unbekannt"},
      {IDS_KEY_BACKUPS, "Sicherungskopien anlegen"},
      {IDS_SECTION_CONFIG, "Konfiguration"},
      {IDS_RECORDS, " Sätze"},
      {IDS_NO_SEARCH, "Kein Suchbegriff angegeben!"},
      {IDS_ATTENTION, "Achtung!"},
      {IDS_INVALID_VALUE, "Wert: Ungültige Eingabe!"},
      {IDS_ERROR, "Fehler!"},
      {IDS_NOT_FOUND, "Wert nicht gefunden!"},
      {IDS_ALREADY_LOADED, "Eine Datei mit dem neuen Namen ist bereits geladen!"},
      {IDS_OVERWRITE, "Datei %s überschreiben?"},
      {IDS_APP_TITLE, "Quillet"},
      {IDS_OPEN_CAPTION, "Datei öffnen"},
      {IDS_SAVE_AS_CAPTION, "Datei speichern unter"},
      {IDS_PAGE_FROM_CPG, "Codepage %s (laut .cpg-Datei)"},
      {IDS_PAGE_FROM_HEADER, "Codepage %s (laut Dateikopf)"},
      {IDS_PAGE_GUESSED, "Codepage %s (erkannt)"},
  };
  return strings;
}

// Has to run before a text, menu or dialog is looked up by id. Shared, engine and Quillet texts
// are registered side by side, so their ids must not overlap. Resources of different kinds may
// share a number, as text 101 and dialog 101 do.
void RegisterQuilletResources() {
  common::RegisterCommonStrings();
  RegisterEngineStrings();
  RegisterStrings(QuilletStrings());
  RegisterMenu(IDM_MAIN, MainMenu());
  RegisterAccelerators(IDA_MAIN, MainAccelerators());
  RegisterDialog(IDD_SEARCH, SearchDialogTemplate());
  RegisterDialog(IDD_GOTOFIELD, GoToFieldDialogTemplate());
  RegisterDialog(IDD_ABOUT, AboutDialogTemplate());
  RegisterIcon(IDI_QUILLET, QuilletIcon());
}

}  // namespace quillet
