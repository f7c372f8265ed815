/*
 * Builds the program's menu, accelerators, dialogs, icon and texts as plain values and registers
 * them under their ids. RegisterVexelResources is the one place that ties a builder to its id, and
 * the dialog classes name only the id, so it has to run before the first dialog is created. The
 * command and control ids used here are the ones the windows attach their handlers to, so an entry
 * moved to another id loses its handler.
 */
#include "vexel/resources/VexelResources.h"

#include "common/CommonStrings.h"
#include "vexel/resources/VexelIds.h"

namespace vexel {

using namespace sys;

namespace {

constexpr uint32_t kModalPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// Fills in what the program's dialogs have in common, and leaves the controls to the caller.
// Position and size are in dialog units, as in Windows templates, and these depend on the font:
// another font or size here would scale every dialog and its controls.
DialogTemplate BorDialog(const char* caption, int x, int y, int cx, int cy) {
  DialogTemplate d;
  d.caption = caption;
  d.style = kModalPopup;
  d.x = x, d.y = y, d.cx = cx, d.cy = cy;
  d.fontName = "Arial";
  d.fontSize = 8;
  d.className = "bordlg";
  return d;
}

}  // namespace

// The order of the four popups must match the POS_ constants in VexelIds.h, which address them by
// position from 0. The Search and Window popups start grayed, as do the commands for changing
// bytes and clearing the mark, so they have to be enabled once they apply. The text after a tab
// only shows a key; the keys themselves are bound in MainAccelerators.
MenuTemplate MainMenu() {
  return {
      MenuPopup("&Datei",
                {
                    MenuItem("&Öffnen...", CM_OPEN),
                    MenuSeparator(),
                    MenuItem("&Ändern...", CM_CHANGE, MF_GRAYED),
                    MenuSeparator(),
                    MenuItem("&Beenden\tAlt+F4", CM_EXIT),
                }),
      MenuPopup("&Suchen",
                {
                    MenuItem("&Suchen...", CM_SEARCH),
                    MenuItem("&Weitersuchen\tF3", CM_SEARCH_NEXT),
                    MenuItem("&Markierung löschen", CM_CLEAR_MARK, MF_GRAYED),
                    MenuSeparator(),
                    MenuItem("&Gehe zu Offset...\tStrg+G", CM_GOTO_OFFSET),
                    MenuItem("&Erste Zeile\tStrg+Pos1", CM_FIRST_LINE),
                    MenuItem("&Letzte Zeile\tStrg+Ende", CM_LAST_LINE),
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
                    MenuItem("&Über Vexel", CM_ABOUT),
                },
                MF_HELP),
  };
}

// Each entry pairs a key with the command of a menu item, so key and menu run the same handler.
// With FVIRTKEY the 'G' is a key code and not a character, which is why it is written in upper
// case. A key changed here must also be changed in the text of its menu item.
AcceleratorTable MainAccelerators() {
  return {
      {VK_F3, FVIRTKEY, CM_SEARCH_NEXT},
      // The Window menu shows these keys, so they work as in the suite's other MDI program.
      {VK_F5, FVIRTKEY | FSHIFT, CM_CASCADECHILDREN},
      {VK_F4, FVIRTKEY | FSHIFT, CM_TILECHILDREN},
      {'G', FVIRTKEY | FCONTROL, CM_GOTO_OFFSET},
      {VK_HOME, FVIRTKEY | FCONTROL, CM_FIRST_LINE},
      {VK_END, FVIRTKEY | FCONTROL, CM_LAST_LINE},
  };
}

DialogTemplate ChangeDialogTemplate() {
  DialogTemplate d = BorDialog("Werte eingeben", 16, 22, 206, 131);
  // The order is also the tab order, and a label's & letter leads to the control after it, so each
  // label must stay directly before its edit field. Controls with id -1 are never addressed by
  // code; 1 and 2 are the standard ids of OK and Cancel. The ids of the two radio buttons must
  // stay next to each other, because ChangeDialog checks one of them by giving the range from
  // ASCII to hex. ASCII answers to S, since A belongs to Abbruch.
  d.controls = {
      Control(-1, "BorShade", "", 10, 10, 187, 68, BSS_GROUP),
      Control(-1, "STATIC", "Ändern ab &Offset:", 18, 19, 59, 8, SS_LEFT),
      Control(IDC_CHANGE_OFFSET, "EDIT", "", 78, 15, 52, 12, WS_BORDER | WS_TABSTOP),
      Control(-1, "STATIC", "hex", 134, 19, 16, 8, SS_LEFT),
      Control(-1, "STATIC", "&Werte:", 18, 34, 22, 8, SS_LEFT),
      Control(IDC_CHANGE_VALUES, "EDIT", "", 18, 46, 171, 12, WS_BORDER | WS_TABSTOP),
      Control(IDC_CHANGE_ASCII, "BorRadio", "A&SCII", 66, 63, 32, 10,
              BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP),
      Control(IDC_CHANGE_HEX, "BorRadio", "&Hex", 108, 63, 32, 10, BS_AUTORADIOBUTTON),
      Control(-1, "BorShade", "", -1, 88, 209, 1, BSS_HDIP),
      Control(1, "BorBtn", "O&k", 55, 97, 36, 22, BS_DEFPUSHBUTTON | WS_TABSTOP),
      Control(2, "BorBtn", "&Abbruch", 116, 97, 36, 22, BS_PUSHBUTTON | WS_TABSTOP),
  };
  return d;
}

DialogTemplate SearchDialogTemplate() {
  DialogTemplate d = BorDialog("Suchen nach ...", 14, 23, 206, 144);
  // WS_GROUP on the ASCII button opens the radio group and WS_GROUP on the case box ends it, so a
  // click on one radio button clears only the other. The offset's label, field and "hex" each have
  // an id of their own because ByteSearchDialog enables and disables the three together. The
  // divider starts at -1 and is 209 wide, so it runs past both edges of the 206 wide dialog.
  d.controls = {
      Control(-1, "BorShade", "", 10, 7, 187, 86, BSS_GROUP),
      Control(IDC_SEARCH_OFFSET_LABEL, "STATIC", "Suchen ab &Offset:", 18, 16, 59, 8, SS_LEFT),
      Control(IDC_SEARCH_OFFSET, "EDIT", "", 78, 12, 52, 12, WS_BORDER | WS_TABSTOP),
      Control(IDC_SEARCH_OFFSET_HEX, "STATIC", "hex", 134, 16, 16, 8, SS_LEFT),
      Control(IDC_SEARCH_FROM_START, "BorCheck", "Suchen ab &Datei-Anfang", 18, 30, 126, 10,
              BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP),
      Control(-1, "STATIC", "&Werte:", 18, 49, 22, 8, SS_LEFT),
      Control(IDC_SEARCH_VALUES, "EDIT", "", 18, 61, 171, 12, WS_BORDER | WS_TABSTOP),
      Control(IDC_SEARCH_ASCII, "BorRadio", "A&SCII", 18, 78, 32, 10,
              BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP),
      Control(IDC_SEARCH_HEX, "BorRadio", "&Hex", 59, 78, 32, 10, BS_AUTORADIOBUTTON),
      Control(IDC_SEARCH_CASE, "BorCheck", "&Groß-/Kleinschreibung", 103, 78, 86, 10,
              BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP),
      Control(-1, "BorShade", "", -1, 101, 209, 1, BSS_HDIP),
      Control(1, "BorBtn", "O&k", 55, 108, 36, 22, BS_DEFPUSHBUTTON | WS_TABSTOP),
      Control(2, "BorBtn", "&Abbruch", 116, 108, 36, 22, BS_PUSHBUTTON | WS_TABSTOP),
  };
  return d;
}

DialogTemplate AboutDialogTemplate() {
  DialogTemplate d = BorDialog("Über Vexel", 96, 45, 139, 118);
  // The text of an SS_ICON control names an icon resource, so "101" is an id and does not appear
  // as text. Its width and height can be 0 because the icon brings its own size.
  d.controls = {
      Control(IDC_ABOUT_GROUP, "BorShade", "", 6, 9, 127, 56, BSS_GROUP),
      Control(-1, "STATIC", "101", 13, 15, 0, 0, SS_ICON),
      Control(-1, "STATIC", "Vexel 1.0", 39, 15, 87, 8, SS_LEFT),
      Control(IDC_ABOUT_DIVIDER, "BorShade", "", -1, 74, 140, 4, BSS_HDIP),
      Control(1, "BorBtn", "O&k", 51, 83, 36, 22, BS_DEFPUSHBUTTON | WS_TABSTOP),
  };
  return d;
}

// A page of hex pairs with an offset column and one marked band.
ImageResource VexelIcon() {
  // This is the XPM layout: 32 columns, 32 rows, 7 colors and one character per pixel, then the
  // seven colors, then the rows. The header must agree with what follows it, so a new color also
  // raises the 7, and every row stays 32 characters long. The blank stands for transparent pixels.
  // The digits in the marked band have their own letter y, so they can be recolored apart from the
  // white page.
  return {{
      "32 32 7 1",
      "  c None",
      ". c #202020",
      "w c #FFFFFF",
      "g c #D0D0D0",
      "k c #505050",
      "b c #1E3C8C",
      "y c #FFFFFF",
      "                                ",
      "                                ",
      "    ........................    ",
      "    .gggwwwwwwwwwwwwwwwwwww.    ",
      "    .gggwwwwwwwwwwwwwwwwwww.    ",
      "    .gkgwwkkwwkkwwkkwwkkwww.    ",
      "    .gggwwwwwwwwwwwwwwwwwww.    ",
      "    .gggwwwwwwwwwwwwwwwwwww.    ",
      "    .gkgwwkkwwkkwwkkwwkkwww.    ",
      "    .gggwwwwwwwwwwwwwwwwwww.    ",
      "    .gggwwwwwwwwwwwwwwwwwww.    ",
      "    .gkgwwkkwwkkwwkkwwkkwww.    ",
      "    .gggwwwwwwwwwwwwwwwwwww.    ",
      "    .gggwwbbbbbbbbbbbbbbbbw.    ",
      "    .gkgwwyybbyybbyybbyybbw.    ",
      "    .gggwwbbbbbbbbbbbbbbbbw.    ",
      "    .gggwwwwwwwwwwwwwwwwwww.    ",
      "    .gkgwwkkwwkkwwkkwwkkwww.    ",
      "    .gggwwwwwwwwwwwwwwwwwww.    ",
      "    .gggwwwwwwwwwwwwwwwwwww.    ",
      "    .gkgwwkkwwkkwwkkwwkkwww.    ",
      "    .gggwwwwwwwwwwwwwwwwwww.    ",
      "    .gggwwwwwwwwwwwwwwwwwww.    ",
      "    .gkgwwkkwwkkwwkkwwkkwww.    ",
      "    .gggwwwwwwwwwwwwwwwwwww.    ",
      "    .gggwwwwwwwwwwwwwwwwwww.    ",
      "    .gkgwwkkwwkkwwkkwwkkwww.    ",
      "    .gggwwwwwwwwwwwwwwwwwww.    ",
      "    .gggwwwwwwwwwwwwwwwwwww.    ",
      "    ........................    ",
      "                                ",
      "                                ",
  }};
}

// The map is built on the first call and lives until the program ends, so the returned reference
// stays valid. Ids 1 to 17 are absent here, among them IDS_FILE_NOT_FOUND; they come with the
// common strings.
const std::map<int, std::string>& VexelStrings() {
  static const std::map<int, std::string> strings = {
      {IDS_ATTENTION, "Achtung!"},
      {IDS_ERROR, "Fehler!"},
      {IDS_BAD_OFFSET, "Offset: ungültige Angabe!"},
      {IDS_BAD_VALUE, "Wert: ungültige Angabe!"},
      {IDS_NO_SEARCH, "Kein Suchausdruck angegeben!"},
      {IDS_NOT_FOUND, "Wert nicht gefunden!"},
      {IDS_ALREADY_LOADED, "Datei darf nur einmal geladen werden!"},
      {IDS_READ_ONLY, " [schreibgeschützt]"},
      {IDS_FILE_REPLACED, "Datei wurde inzwischen ersetzt und wird neu angezeigt!"},
      {IDS_FILE_CHANGED, "Datei wurde inzwischen verändert und wird neu angezeigt!"},
      {IDS_GOTO_CAPTION, "Gehe zu Offset"},
      {IDS_GOTO_PROMPT, "&Offset (hex):"},
  };
  return strings;
}

// The shared strings are registered along with the program's own, since the hex window shows texts
// from both sets.
void RegisterVexelResources() {
  common::RegisterCommonStrings();
  RegisterStrings(VexelStrings());
  RegisterMenu(IDM_MAIN, MainMenu());
  RegisterAccelerators(IDA_MAIN, MainAccelerators());
  RegisterDialog(IDD_CHANGE, ChangeDialogTemplate());
  RegisterDialog(IDD_SEARCH, SearchDialogTemplate());
  RegisterDialog(IDD_ABOUT, AboutDialogTemplate());
  RegisterIcon(IDI_VEXEL, VexelIcon());
}

}  // namespace vexel
