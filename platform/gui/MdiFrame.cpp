/*
 * Routes menu commands through an MDI program's windows and keeps a numbered list of the children
 * at the end of one popup. RefreshChildList rebuilds that list from the client's children, giving
 * each entry a command made of a base plus the child's index. Choosing an entry comes back through
 * DispatchCommand and, if nobody else handles it, reaches DefaultCommand, which turns the command
 * into an index again. Both sides therefore depend on the order of GetMdiChildren.
 */
#include "platform/gui/MdiFrame.h"

#include <algorithm>

#include "platform/gui/Application.h"
#include "platform/gui/MdiChild.h"
#include "platform/gui/Menu.h"
#include "platform/gui/MoreWindowsDialog.h"
#include "platform/gui/WindowImpl.h"

namespace gui {

namespace {

// Commands of the child list in the Window popup.
constexpr unsigned kFirstChildCommand = 0xFF00;
// 0xFFEF - 0xFF00 is 239, so the range holds the indices 0 to 239; the command for the chooser
// follows directly after it.
constexpr unsigned kLastChildCommand = 0xFFEF;
constexpr unsigned kMoreWindowsCommand = 0xFFF0;
// The popup lists this many children; "Weitere Fenster..." offers all of them.
constexpr size_t kListedChildren = 9;

}  // namespace

namespace detail {

// Removes the old list and appends a new one, so captions, order and check mark are current. Does
// nothing for a window that is no MdiFrame, has no menu, or has no popup at the child position.
// With no children the old list still goes and nothing replaces it.
void RefreshChildList(Window& window) {
  auto* frame = dynamic_cast<MdiFrame*>(&window);
  if (!frame || !frame->GetMenu()) return;
  Menu* popup = frame->GetMenu()->GetSubMenu(frame->GetChildMenuPos());
  if (!popup) return;
  // The list and the separator in front of it stand at the end of the popup.
  int first = -1;
  for (int i = 0; i < popup->GetMenuItemCount() && first < 0; ++i) {
    const int id = popup->GetMenuItemID(i);
    if ((id >= int(kFirstChildCommand) && id <= int(kLastChildCommand)) || id == int(kMoreWindowsCommand))
      first = i;
  }
  if (first >= 0) {
    // The separator was appended together with the list; left in place, one more would pile up at
    // each refresh.
    if (first > 0 && (popup->GetMenuState(unsigned(first - 1), sys::MF_BYPOSITION) & sys::MF_SEPARATOR))
      --first;
    while (popup->GetMenuItemCount() > first)
      popup->DeleteMenu(unsigned(popup->GetMenuItemCount() - 1), sys::MF_BYPOSITION);
  }
  const std::vector<MdiChild*> children = frame->GetClient()->GetMdiChildren();
  if (children.empty()) return;
  popup->AppendMenu(sys::MF_SEPARATOR, 0, {});
  MdiChild* active = frame->GetClient()->GetActiveChild();
  // The first nine in their order; an active child further down takes the ninth place, so
  // that the check mark always shows where the keyboard is.
  std::vector<size_t> listed;
  for (size_t i = 0; i < children.size() && listed.size() < kListedChildren; ++i) listed.push_back(i);
  // With 12 children and the active one at index 10, the list holds 0 to 7 and then 10. Without an
  // active child the search ends at end() and the first nine stay.
  const auto activeAt = std::find(children.begin(), children.end(), active);
  const size_t activeIndex = size_t(activeAt - children.begin());
  if (activeAt != children.end() && activeIndex >= kListedChildren) listed.back() = activeIndex;
  for (size_t n = 0; n < listed.size(); ++n) {
    const size_t i = listed[n];
    // The digit counts places in the popup, the command counts children: in that example the entry
    // "&9" sends 0xFF0A, index 10.
    popup->AppendMenu(children[i] == active ? sys::MF_CHECKED : 0, unsigned(kFirstChildCommand + i),
                      "&" + std::to_string(n + 1) + " " + children[i]->GetCaption());
  }
  if (children.size() > kListedChildren) popup->AppendMenu(0, kMoreWindowsCommand, "&Weitere Fenster...");
}

}  // namespace detail

MdiFrame::MdiFrame(const std::string& title, int menuResourceId, int childMenuPos)
    : Window(nullptr, title, WindowKind::Popup), childMenuPos(childMenuPos) {
  AssignMenu(menuResourceId);
}

MdiFrame::MdiFrame(const std::string& title, const sys::MenuTemplate& menuTemplate, int childMenuPos)
    : Window(nullptr, title, WindowKind::Popup), childMenuPos(childMenuPos) {
  SetMenu(menuTemplate);
}

// Overrides of InitClientWindow run at the first call, not in the constructor, where the virtual
// call would not reach them. A client made after the frame was created has to be created here as
// well.
MdiClient* MdiFrame::GetClient() {
  if (!client) {
    client = InitClientWindow();
    if (IsCreated()) client->Create();
  }
  return client;
}

int MdiFrame::GetChildMenuPos() const { return childMenuPos; }

MdiClient* MdiFrame::InitClientWindow() { return new MdiClient(*this); }

void MdiFrame::SetupWindow() {
  // Makes sure the client exists before the base class sets the window up.
  GetClient();
  Window::SetupWindow();
}

bool MdiFrame::DispatchCommand(int id) {
  // The focus window and its parents first, else the active child; then the frame.
  std::vector<Window*> chain;
  Window* focus = GetFocus();
  // Focus on the frame itself or outside it counts as no focus inside, so the active child is
  // asked instead.
  if (focus && focus != this && Contains(focus)) {
    for (Window* w = focus; w && w != this; w = w->GetParent()) chain.push_back(w);
  } else if (MdiChild* active = GetClient()->GetActiveChild()) {
    chain.push_back(active);
  }
  for (Window* w : chain)
    if (w->DispatchCommand(id)) return true;
  // The qualified call matters: the frame's own override would build the chain again and recurse.
  return Window::DispatchCommand(id);
}

bool MdiFrame::DefaultCommand(int id) {
  MdiClient* c = GetClient();
  switch (id) {
    case CM_ARRANGEICONS: c->ArrangeIcons(); return true;
    case CM_TILECHILDREN: c->TileChildren(); return true;
    case CM_CASCADECHILDREN: c->CascadeChildren(); return true;
    case CM_CLOSECHILDREN: c->CloseChildren(); return true;
    case CM_EXIT: CloseWindow(); return true;
    default: break;
  }
  if (id == int(kMoreWindowsCommand)) {
    // Rows in the chooser are indices into this copy. After the modal run its pointers are
    // compared, not followed, because a child may be gone by then.
    const std::vector<MdiChild*> children = c->GetMdiChildren();
    std::vector<std::string> titles;
    for (MdiChild* child : children) titles.push_back(child->GetCaption());
    const auto active = std::find(children.begin(), children.end(), c->GetActiveChild());
    const int current = active == children.end() ? 0 : int(active - children.begin());
    MoreWindowsDialog chooser(this, titles, current);
    Application* app = GetApplication();
    if (!app || app->ExecDialog(chooser) != IDOK) return true;
    const int row = chooser.GetSelection();
    if (row < 0 || size_t(row) >= children.size()) return true;
    // The chosen child may have gone while the list was up; only a child still there is shown.
    const std::vector<MdiChild*> now = c->GetMdiChildren();
    const auto chosen = std::find(now.begin(), now.end(), children[size_t(row)]);
    // The index is taken from the new list: if row 11 was chosen and one child before it has
    // closed, the command is 0xFF00 + 10.
    if (chosen != now.end()) return DefaultCommand(int(kFirstChildCommand) + int(chosen - now.begin()));
    return true;
  }
  if (id >= int(kFirstChildCommand) && id <= int(kLastChildCommand)) {
    const std::vector<MdiChild*> children = c->GetMdiChildren();
    const size_t index = size_t(id) - kFirstChildCommand;
    // A command whose child no longer exists does nothing but still counts as handled.
    if (index < children.size()) {
      MdiChild* child = children[index];
      if (child->IsIconic()) child->Show(sys::SW_RESTORE);
      child->Activate();
      child->SetFocus();
    }
    return true;
  }
  return false;
}

}  // namespace gui
