#include "platform/gui/MdiFrame.h"

#include "platform/gui/Application.h"
#include "platform/gui/MdiChild.h"
#include "platform/gui/Menu.h"
#include "platform/gui/WindowImpl.h"

namespace gui {

namespace {

// Commands of the child list in the Window popup.
constexpr unsigned kFirstChildCommand = 0xFF00;
constexpr unsigned kLastChildCommand = 0xFFEF;

}  // namespace

namespace detail {

void RefreshChildList(Window& window) {
  auto* frame = dynamic_cast<MdiFrame*>(&window);
  if (!frame || !frame->GetMenu()) return;
  Menu* popup = frame->GetMenu()->GetSubMenu(frame->GetChildMenuPos());
  if (!popup) return;
  // The list and the separator in front of it stand at the end of the popup.
  int first = -1;
  for (int i = 0; i < popup->GetMenuItemCount() && first < 0; ++i) {
    const int id = popup->GetMenuItemID(i);
    if (id >= int(kFirstChildCommand) && id <= int(kLastChildCommand)) first = i;
  }
  if (first >= 0) {
    if (first > 0 && (popup->GetMenuState(unsigned(first - 1), sys::MF_BYPOSITION) & sys::MF_SEPARATOR))
      --first;
    while (popup->GetMenuItemCount() > first)
      popup->DeleteMenu(unsigned(popup->GetMenuItemCount() - 1), sys::MF_BYPOSITION);
  }
  const std::vector<MdiChild*> children = frame->GetClient()->GetMdiChildren();
  if (children.empty()) return;
  popup->AppendMenu(sys::MF_SEPARATOR, 0, {});
  MdiChild* active = frame->GetClient()->GetActiveChild();
  for (size_t i = 0; i < children.size() && kFirstChildCommand + i <= kLastChildCommand; ++i) {
    const std::string number = i < 9 ? "&" + std::to_string(i + 1) : std::to_string(i + 1);
    popup->AppendMenu(children[i] == active ? sys::MF_CHECKED : 0, unsigned(kFirstChildCommand + i),
                      number + " " + children[i]->GetCaption());
  }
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
  GetClient();
  Window::SetupWindow();
}

bool MdiFrame::DispatchCommand(int id) {
  // The focus window and its parents first, else the active child; then the frame.
  std::vector<Window*> chain;
  Window* focus = GetFocus();
  if (focus && focus != this && Contains(focus)) {
    for (Window* w = focus; w && w != this; w = w->GetParent()) chain.push_back(w);
  } else if (MdiChild* active = GetClient()->GetActiveChild()) {
    chain.push_back(active);
  }
  for (Window* w : chain)
    if (w->DispatchCommand(id)) return true;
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
  if (id >= int(kFirstChildCommand) && id <= int(kLastChildCommand)) {
    const std::vector<MdiChild*> children = c->GetMdiChildren();
    const size_t index = size_t(id) - kFirstChildCommand;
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
