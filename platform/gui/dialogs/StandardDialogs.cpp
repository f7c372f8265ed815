/*
 * Builds the file and input dialog templates in code and registers them with the resource system
 * under the ids of the header. One builder serves open and save-as, which differ only in their
 * caption, so the control ids stay the same in both. Positions and sizes are dialog units, not
 * pixels, and so scale with the template's font.
 */
#include "platform/gui/dialogs/StandardDialogs.h"

#include "platform/system/Resources.h"

namespace gui {

namespace {

using namespace sys;

constexpr uint32_t kModalPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr uint32_t kSsLeftNoWordWrap = 0xC;

DialogTemplate FileDialogTemplate(const char* caption) {
  DialogTemplate d;
  d.caption = caption;
  d.style = kModalPopup;
  d.x = 20, d.y = 20, d.cx = 224, d.cy = 146;
  d.fontName = "Arial";
  d.fontSize = 8;
  d.className = "bordlg";
  const uint32_t list = LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
  // The panels end at 6 + 162 = 90 + 78 = 168, left of the divider at 175, and the buttons end at
  // 218 of 224. SS_NOPREFIX keeps an ampersand in a directory name from turning into an underlined
  // mnemonic.
  d.controls = {
      Control(-1, "BorShade", "", 6, 5, 162, 30, BSS_GROUP),
      Control(-1, "STATIC", "Datei&name:", 11, 10, 40, 8, SS_LEFT),
      Control(ID_FNAME, "EDIT", "", 53, 8, 109, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
      Control(-1, "STATIC", "Verzeichnis:", 11, 23, 40, 8, SS_LEFT),
      Control(ID_FPATH, "STATIC", "", 53, 23, 109, 8, kSsLeftNoWordWrap | SS_NOPREFIX),
      Control(-1, "BorShade", "&Dateien:", 6, 40, 78, 100, BSS_GROUP),
      Control(ID_FLIST, "LISTBOX", "", 11, 53, 68, 82, list),
      Control(-1, "BorShade", "&Verzeichnisse:", 90, 40, 78, 100, BSS_GROUP),
      Control(ID_DLIST, "LISTBOX", "", 95, 53, 68, 82, list),
      Control(-1, "BorShade", "", 175, 0, 2, 146, BSS_VDIP),
      Control(1, "BorBtn", "O&k", 182, 12, 36, 22, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP),
      Control(2, "BorBtn", "&Abbruch", 182, 44, 36, 22, BS_PUSHBUTTON | WS_TABSTOP),
  };
  return d;
}

DialogTemplate InputDialogTemplate() {
  DialogTemplate d;
  d.caption = "Eingabe";
  d.style = kModalPopup;
  d.x = 40, d.y = 40, d.cx = 182, d.cy = 88;
  d.fontName = "Arial";
  d.fontSize = 8;
  d.className = "bordlg";
  // The divider starts at -1 and is 184 wide, so it runs past both edges of the 182-unit dialog.
  // The buttons leave 43 units free on either side.
  d.controls = {
      Control(-1, "BorShade", "", 7, 7, 168, 42, BSS_GROUP),
      Control(ID_PROMPT, "STATIC", "", 13, 13, 156, 8, SS_LEFT),
      Control(ID_INPUT, "EDIT", "", 13, 27, 156, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
      Control(-1, "BorShade", "", -1, 55, 184, 2, BSS_HDIP),
      Control(1, "BorBtn", "O&k", 43, 61, 36, 22, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP),
      Control(2, "BorBtn", "&Abbruch", 103, 61, 36, 22, BS_PUSHBUTTON | WS_TABSTOP),
  };
  return d;
}

}  // namespace

// The plain and the BWCC ids get equal templates, so a change in a builder reaches both forms.
void RegisterStandardDialogs() {
  RegisterDialog(SD_FILEOPEN, FileDialogTemplate("Datei öffnen"));
  RegisterDialog(SD_FILESAVE, FileDialogTemplate("Datei speichern unter"));
  RegisterDialog(SD_INPUTDIALOG, InputDialogTemplate());
  RegisterDialog(SD_BWCCFILEOPEN, FileDialogTemplate("Datei öffnen"));
  RegisterDialog(SD_BWCCFILESAVE, FileDialogTemplate("Datei speichern unter"));
  RegisterDialog(SD_BWCCINPUTDIALOG, InputDialogTemplate());
}

}  // namespace gui
