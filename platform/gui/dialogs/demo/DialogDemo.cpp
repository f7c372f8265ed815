// Shows one of the dialogs for a look at them: dialogs_demo message|file|template|input.
#include <string>

#include "platform/gui/Application.h"
#include "platform/gui/dialogs/Dialog.h"
#include "platform/gui/dialogs/FileDialog.h"
#include "platform/gui/dialogs/Look.h"
#include "platform/gui/dialogs/StandardDialogs.h"
#include "platform/system/Resources.h"

namespace {

using namespace sys;

// Lays out a search dialog with the features worth looking at: panels, dividers, radio groups, a
// check box and glyph buttons. The order of the list matters, because WS_GROUP opens a new group
// that lasts until the next WS_GROUP: 102 to 108 end before 110, 110 and 111 before 112, and 112
// and 113 before 114. The divider at y 95 separates the last two pairs inside their common panel.
DialogTemplate SearchLikeTemplate() {
  const uint32_t radio = BS_AUTORADIOBUTTON;
  DialogTemplate d;
  d.caption = "Datensatz suchen";
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  d.x = 16, d.y = 17, d.cx = 265, d.cy = 186;
  d.fontName = "Arial";
  d.fontSize = 8;
  d.className = "bordlg";
  d.controls = {
      Control(-1, "BorShade", "&Feldname:", 7, 9, 100, 35, BSS_GROUP),
      Control(101, "COMBOBOX", "", 13, 21, 88, 86, CBS_DROPDOWNLIST | WS_TABSTOP),
      Control(-1, "BorShade", "&Verknüpfung:", 7, 55, 100, 81, BSS_GROUP),
      Control(102, "BorRadio", ">   (größer)", 12, 65, 88, 10, radio | WS_TABSTOP),
      Control(103, "BorRadio", ">= (größer oder gleich)", 12, 75, 88, 10, radio),
      Control(104, "BorRadio", "=   (gleich)", 12, 85, 88, 10, radio),
      Control(105, "BorRadio", "<= (kleiner oder gleich)", 12, 95, 88, 10, radio),
      Control(106, "BorRadio", "<   (kleiner)", 12, 105, 88, 10, radio),
      Control(107, "BorRadio", "<> (ungleich)", 12, 115, 88, 10, radio),
      Control(108, "BorRadio", "$   (enthält)", 12, 125, 88, 10, radio),
      Control(-1, "BorShade", "&Wert:", 7, 147, 100, 31, BSS_GROUP),
      Control(109, "EDIT", "", 13, 159, 88, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
      Control(-1, "BorShade", "", 115, 55, 92, 81, BSS_GROUP),
      Control(110, "BorRadio", "&Gesamte Datei", 122, 65, 80, 10, radio | WS_GROUP | WS_TABSTOP),
      Control(111, "BorRadio", "Ab &Cursor", 122, 75, 80, 10, radio),
      Control(112, "BorRadio", "A&ufsteigend", 122, 106, 80, 10, radio | WS_GROUP | WS_TABSTOP),
      Control(113, "BorRadio", "A&bsteigend", 122, 116, 80, 10, radio),
      Control(-1, "BorShade", "", 115, 95, 92, 2, BSS_HDIP),
      Control(-1, "BorShade", "", 115, 147, 92, 31, BSS_GROUP),
      Control(114, "BorCheck", "G&roß/Kleinschreibung", 122, 159, 83, 10,
              BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP),
      Control(1, "BorBtn", "O&k", 221, 27, 36, 22, BS_DEFPUSHBUTTON | WS_TABSTOP),
      Control(2, "BorBtn", "&Abbruch", 221, 88, 36, 22, BS_PUSHBUTTON | WS_TABSTOP),
      Control(998, "BorBtn", "&Hilfe", 221, 140, 36, 22, BS_PUSHBUTTON | WS_TABSTOP),
      Control(-1, "BorShade", "", 213, 0, 1, 188, BSS_VDIP),
      Control(-1, "BorShade", "Typ:", 115, 9, 92, 35, BSS_GROUP),
      Control(115, "STATIC", "Zeichenkette", 121, 23, 80, 8, SS_LEFT | WS_GROUP),
  };
  return d;
}

class SearchLikeDialog : public gui::Dialog {
 public:
  SearchLikeDialog() : Dialog(nullptr, SearchLikeTemplate()) {}

 protected:
  void SetupWindow() override {
    Dialog::SetupWindow();
    for (const char* name : {"KUNDENNR", "NAME", "VORNAME", "PLZ", "ORT"}) AddString(101, name);
    // Indexes count from 0 and the combo box has no sorting style, so this picks "NAME".
    SetCurSel(101, 1);
    // One button is checked in each radio group (104, 110 and 112), so no group starts empty or
    // with two marks; 114 is the independent check box.
    CheckDlgButton(104, gui::BST_CHECKED);
    CheckDlgButton(110, gui::BST_CHECKED);
    CheckDlgButton(112, gui::BST_CHECKED);
    CheckDlgButton(114, gui::BST_CHECKED);
    // Gives the demo one radio button in the disabled state.
    EnableDlgItem(108, false);
    // The hex escape ends at the first character that is no hex digit, here the "l", so the byte
    // is FC as meant.
    SetDlgItemText(109, "M\xFCller");  // ANSI
  }
};

}  // namespace

// The application object comes first, then the look, then the templates, which have to be
// registered before the file dialog is made with one of their ids. Besides the words named at the
// top, "stop" shows an error box; an unknown word or no argument at all brings up the search
// dialog.
int main(int argc, char** argv) {
  gui::Application app("Demo");
  gui::EnableDialogLook();
  gui::RegisterStandardDialogs();
  const std::string what = argc > 1 ? argv[1] : "template";
  if (what == "message") {
    gui::MessageBox(nullptr, "Datei nicht gefunden - Wiederholen?", "C:\\DATEN\\KUNDEN.DBF",
                    gui::MB_YESNOCANCEL | gui::MB_ICONEXCLAMATION);
  } else if (what == "stop") {
    gui::MessageBox(nullptr, "Dies ist keine dBase-III+-Datei!", "Fehler!",
                    gui::MB_OK | gui::MB_ICONSTOP);
  } else if (what == "file") {
    std::string path = "*.*";
    gui::FileDialog dialog(nullptr, gui::SD_BWCCFILEOPEN, path);
    dialog.Execute();
  } else if (what == "input") {
    std::string buffer = "17";
    gui::InputDialog dialog(nullptr, "Gehe zu Satznummer", "&Satznummer:", buffer, 10);
    dialog.Execute();
  } else {
    SearchLikeDialog dialog;
    dialog.Execute();
  }
  // The answers are not evaluated: the exit code is 0 whichever button closed the dialog.
  return 0;
}
