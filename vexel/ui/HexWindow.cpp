/*
 * Joins a pane and two scroll bars into one MDI child window. Scrolling keys go to the bars, the
 * bars notify the window, and the window invalidates the pane, which reads the bars' positions
 * when it paints. Size changes lead to Layout, which places all three. Activation sets the frame's
 * menu items to suit this window and its mark.
 */
#include "vexel/ui/HexWindow.h"

#include "common/WindowMessages.h"
#include "platform/gui/Application.h"
#include "platform/gui/MdiFrame.h"
#include "platform/gui/Menu.h"
#include "platform/system/Resources.h"
#include "vexel/resources/VexelIds.h"
#include "vexel/ui/HexPane.h"
#include "vexel/ui/HexScrollBar.h"

namespace vexel {

HexWindow::HexWindow(gui::MdiFrame& frame, const std::string& name,
                     std::unique_ptr<dos::FileStream> stream, bool readOnly)
    : common::DocumentWindow(frame, name) {
  SetIcon(IDI_VEXEL);
  // The bars come first because the pane takes their pointers; UpdateTitle in turn reads the pane.
  VertBar = new HexScrollBar(this, ID_VERTBAR, false);
  HorzBar = new HexScrollBar(this, ID_HORZBAR, true);
  Pane = new HexPane(this, name, std::move(stream), readOnly, VertBar, HorzBar);
  UpdateTitle();
  OnNotify(ID_VERTBAR, &HexWindow::VertBarMoved);
  OnNotify(ID_HORZBAR, &HexWindow::HorzBarMoved);
  InitCommands();
}

HexWindow::~HexWindow() = default;

void HexWindow::UpdateTitle() {
  SetCaption(Pane->ReadOnly ? Pane->FileName + sys::LoadString(IDS_READ_ONLY) : Pane->FileName);
}

// Without a pane the answer is a default FileId.
dos::FileId HexWindow::Identity() const { return Pane ? Pane->Identity() : dos::FileId{}; }

void HexWindow::SetupWindow() {
  common::DocumentWindow::SetupWindow();
  Layout();
}

void HexWindow::Layout() {
  const gui::Rect r = GetClientRect();
  const int v = gui::GetSystemMetrics(gui::SM_CXVSCROLL);
  const int h = gui::GetSystemMetrics(gui::SM_CYHSCROLL);
  // Each bar stops short of the corner the two would share: in a client area of 400 by 300 with
  // bars 16 thick, the pane gets 384 by 284.
  VertBar->MoveWindow(gui::Rect::FromSize(r.right - v, r.top, v, r.bottom - r.top - h));
  HorzBar->MoveWindow(gui::Rect::FromSize(r.left, r.bottom - h, r.right - r.left - v, h));
  Pane->MoveWindow(gui::Rect::FromSize(r.left, r.top, r.right - r.left - v, r.bottom - r.top - h));
}

void HexWindow::WMSize(int sizeType, gui::Size clientSize) {
  common::DocumentWindow::WMSize(sizeType, clientSize);
  // An icon has no client area to lay out; the children get their places back on restore.
  if (!Iconic) Layout();
}

void HexWindow::WMMDIActivate(bool active) {
  gui::MdiChild::WMMDIActivate(active);
  gui::Menu* menu = GetFrame().GetMenu();
  // A frame without a menu has no state to set.
  if (!menu) return;
  const unsigned flags = active ? gui::MF_ENABLED : gui::MF_GRAYED;
  menu->EnableMenuItem(CM_CHANGE, gui::MF_BYCOMMAND | flags);
  menu->EnableMenuItem(POS_SEARCH_MENU, gui::MF_BYPOSITION | flags);
  menu->EnableMenuItem(POS_WINDOW_MENU, gui::MF_BYPOSITION | flags);
  // The mark's command follows the mark of the window the user works in.
  menu->EnableMenuItem(CM_CLEAR_MARK, gui::MF_BYCOMMAND | (active && Pane->MarkStart >= 0
                                                               ? gui::MF_ENABLED
                                                               : gui::MF_GRAYED));
  // Enabling or graying an item on the menu bar does not redraw the bar by itself.
  GetFrame().DrawMenuBar();
}

void HexWindow::WMKeyDown(uint16_t virtualKey, unsigned modifiers) {
  switch (virtualKey) {
    case sys::VK_UP:
    case sys::VK_DOWN:
    case sys::VK_PRIOR:
    case sys::VK_NEXT:
      VertBar->HandleKey(virtualKey);
      return;
    case sys::VK_LEFT:
    case sys::VK_RIGHT:
    // Home and End go to the horizontal bar, so they move sideways and not to the ends of the
    // file.
    case sys::VK_HOME:
    case sys::VK_END:
      HorzBar->HandleKey(virtualKey);
      return;
    default:
      gui::MdiChild::WMKeyDown(virtualKey, modifiers);
  }
}

void HexWindow::VertBarMoved(int) {
  const int32_t position = VertBar->GetPosition();
  // A notification without a new position causes no repaint, which would read the file again.
  if (position == LastVertPos) return;
  LastVertPos = position;
  Pane->Invalidate();
}

void HexWindow::HorzBarMoved(int) {
  const int32_t position = HorzBar->GetPosition();
  if (position == LastHorzPos) return;
  LastHorzPos = position;
  Pane->Invalidate();
}

}  // namespace vexel
