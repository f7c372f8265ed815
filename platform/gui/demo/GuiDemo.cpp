// A small MDI program on the window layer, to look at by eye: a frame with menus, children
// that paint a grid, scroll bars and an edit in a cell.

#include <memory>
#include <string>

#include "platform/gui/Application.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Edit.h"
#include "platform/gui/MdiChild.h"
#include "platform/gui/MdiFrame.h"
#include "platform/gui/ScrollBar.h"
#include "platform/system/CodePage.h"

namespace {

using namespace gui;

constexpr int CM_OPEN = 101;

// The key names after a tab are only label text. Shift+F4 and Shift+F5 work through the
// accelerator table in DemoApp, so a changed key has to be changed in both places.
sys::MenuTemplate DemoMenu() {
  return {
      sys::MenuPopup("&Datei", {sys::MenuItem("&Öffnen...", CM_OPEN), sys::MenuSeparator(),
                                sys::MenuItem("&Sicherungskopien anlegen", 103, sys::MF_CHECKED),
                                sys::MenuItem("&Packen", 102, sys::MF_GRAYED), sys::MenuSeparator(),
                                sys::MenuItem("&Beenden\tAlt+F4", CM_EXIT)}),
      sys::MenuPopup("&Bearbeiten", {sys::MenuItem("Rückgängig\tAlt+Rück", CM_EDITUNDO), sys::MenuSeparator(),
                                     sys::MenuItem("&Ausschneiden\tUmschalt+Entf", CM_EDITCUT),
                                     sys::MenuItem("&Kopieren\tStrg+Einfg", CM_EDITCOPY)}),
      sys::MenuPopup("&Fenster", {sys::MenuItem("&Überlappend\tUmschalt+F5", CM_CASCADECHILDREN),
                                  sys::MenuItem("&Nebeneinander\tUmschalt+F4", CM_TILECHILDREN),
                                  sys::MenuItem("&Symbole anordnen", CM_ARRANGEICONS),
                                  sys::MenuItem("&Alle schließen", CM_CLOSECHILDREN)}),
      sys::MenuPopup("&Hilfe", {sys::MenuItem("&Hilfe", 998), sys::MenuSeparator(), sys::MenuItem("&Über Demo", 999)},
                     sys::MF_HELP),
  };
}

// Paint walks names, row cells and widths with the same index, so a new column needs an entry in
// each and a higher loop bound. The names go to TextOut unconverted and have to stay plain ASCII;
// the cells of kRows are UTF-8 and pass through Utf8ToAnsi.
const char* const kNames[] = {"NAME", "VORNAME", "ORT", "GEBOREN"};
const char* const kRows[][4] = {{"Müller", "Anna", "Köln", "12.03.1961"},
                                {"Schmidt", "Jörg", "Hamburg", "01.11.1975"},
                                {"Weiß", "Eva", "München", "29.02.1996"},
                                {"Becker", "Paul", "Berlin", ""}};

class Pane : public Window {
 public:
  explicit Pane(Window* parent) : Window(parent) {}
  // The grid is built from the size of an M in the current font. With an M of 8 by 15, line is 16,
  // header 24 and rowNumbers 80, so the columns start at 80, 168, 240 and 320 and the rows at 24,
  // 40, 56 and 72.
  void Paint(Canvas& dc) override {
    const Size m = dc.GetTextExtent("M");
    const int line = m.cy + 1, header = line + line / 2, rowNumbers = m.cx * 10;
    const int widths[] = {m.cx * 11, m.cx * 9, m.cx * 10, m.cx * 12};
    const Rect client = GetClientRect();
    dc.TextOut(0, 0, "4" + sys::Utf8ToAnsi(" Sätze"));
    int x = rowNumbers;
    for (int c = 0; c < 4; ++c) {
      dc.TextOut(x, 0, kNames[c]);
      x += widths[c];
      dc.MoveTo(x - m.cx / 2, 0);
      dc.LineTo(x - m.cx / 2, client.bottom);
    }
    const Pen previousPen = dc.SelectObject(Pen{PS_DOT, 0, RGB(0, 0, 0)});
    LogFont struck = dc.GetCurrentFont().GetLogFont();
    struck.StrikeOut = true;
    int y = header;
    for (int r = 0; r < 4; ++r) {
      std::string number = std::to_string(r + 1);
      dc.TextOut(0, y, std::string(10 - number.size(), ' ') + number);
      // The third row is struck out. For the others previous is the current font, so the restore
      // after the cells changes nothing.
      const Font previous = r == 2 ? dc.SelectObject(Font(struck)) : dc.GetCurrentFont();
      x = rowNumbers;
      for (int c = 0; c < 4; ++c) {
        dc.TextOut(x, y, sys::Utf8ToAnsi(kRows[r][c]));
        x += widths[c];
      }
      dc.SelectObject(previous);
      y += line;
      // A row is one pixel higher than an M, which leaves this last pixel free for the line.
      dc.MoveTo(0, y - 1);
      dc.LineTo(client.right, y - 1);
    }
    dc.SelectObject(previousPen);
    // Inverts what is already on the canvas, so it has to come last. It marks the first cell of
    // the fourth row: with an M of 8 by 15, x 80 to 163 and y 73 to 86, just inside the lines at
    // 164 and 87.
    dc.InvertRect(Rect::FromSize(rowNumbers, header + 3 * line + 1, widths[0] - m.cx / 2, line - 2));
  }
};

class Child : public MdiChild {
 public:
  Child(MdiFrame& frame, const std::string& title) : MdiChild(frame, title) {
    pane = new Pane(this);
    horz = new ScrollBar(this, 101, true);
    vert = new ScrollBar(this, 102, false);
    editor = new Edit(this, 103, sys::Utf8ToAnsi("Müller"));
    editor->SetBorder(false);
    editor->SetAutoHScroll(true);
  }
  // Measures the client area itself and ignores the size passed in. A minimised child keeps the
  // last layout of its controls.
  void WMSize(int type, Size) override {
    if (type == SIZE_MINIMIZED) return;
    const Rect r = GetClientRect();
    const int v = GetSystemMetrics(SM_CXVSCROLL), h = GetSystemMetrics(SM_CYHSCROLL);
    const Size m = Canvas::CreateIC("DISPLAY")->GetTextExtent("M");
    pane->MoveWindow(Rect::FromSize(0, 0, r.Width() - v, r.Height() - h), false);
    // Starts at the pane's first column, so the row numbers stay outside its span.
    horz->MoveWindow(Rect::FromSize(m.cx * 10, r.Height() - h, r.Width() - v - m.cx * 10, h), false);
    vert->MoveWindow(Rect::FromSize(r.Width() - v, 0, v, r.Height() - h), false);
    const int line = m.cy + 1;
    // Lies over the first cell of the first row and repeats Paint's arithmetic for it, so the two
    // have to change together. With an M of 8 by 15 it stands at 80, 25 and measures 84 by 13.
    editor->MoveWindow(Rect::FromSize(m.cx * 10, line + line / 2 + 1, m.cx * 11 - m.cx / 2, line - 3));
  }
  void WMSetFocus() override { editor->SetFocus(); }
  Pane* pane;
  ScrollBar* horz;
  ScrollBar* vert;
  Edit* editor;
};

class Frame : public MdiFrame {
 public:
  Frame() : MdiFrame("Quillet-Demo", DemoMenu(), 2) {
    OnCommand(CM_OPEN, [this] { Open("C:\\DATEN\\NEU" + std::to_string(++count) + ".DBF"); });
    OnCommand(999, [this] {
      gui::MessageBox(this, sys::Utf8ToAnsi("Über die Demo: alles in Ordnung."), "Demo", MB_OK | MB_ICONEXCLAMATION);
    });
  }
  void SetupWindow() override {
    MdiFrame::SetupWindow();
    Open("C:\\DATEN\\KUNDEN.DBF");
    Open("C:\\DATEN\\ADRESSEN.DBF");
  }
  // No file is opened here; the name only becomes the title of the child.
  void Open(const std::string& name) { GetClient()->CreateChild(new Child(*this, name)); }
  int count = 0;
};

class DemoApp : public Application {
 public:
  DemoApp() : Application("Demo") {}
  void InitMainWindow() override {
    SetAccelerators({{sys::VK_F5, sys::FVIRTKEY | sys::FSHIFT, CM_CASCADECHILDREN},
                     {sys::VK_F4, sys::FVIRTKEY | sys::FSHIFT, CM_TILECHILDREN}});
    SetMainWindow(std::make_unique<Frame>());
  }
};

}  // namespace

int main() {
  DemoApp app;
  return app.Run();
}
