#include "quillet/ui/BrowserFrame.h"

#include <memory>

#include "common/ProfileFiles.h"
#include "platform/dos/DosPath.h"
#include "platform/gui/Application.h"
#include "platform/gui/MdiClient.h"
#include "platform/gui/Menu.h"
#include "platform/gui/dialogs/Dialog.h"
#include "platform/gui/dialogs/FileDialog.h"
#include "platform/system/CodePage.h"
#include "quillet/engine/TableFile.h"
#include "quillet/resources/QuilletIds.h"
#include "quillet/ui/AboutDialog.h"
#include "quillet/ui/BrowseCommands.h"
#include "quillet/ui/BrowseWindow.h"
#include "quillet/ui/BrowserClient.h"

namespace quillet {

namespace {
// Host paths may be long; the name field keeps a generous limit rather than DOS's 79.
constexpr size_t kFileNameBuffer = 4096;
constexpr unsigned WM_OPENARGUMENTS = gui::WM_USER + 2;
}  // namespace

BrowserFrame::BrowserFrame() : gui::MdiFrame("Quillet", IDM_MAIN, POS_WINDOW_MENU) {
  SetIcon(IDI_QUILLET);
  OnCommand(CM_OPEN, &BrowserFrame::CmOpen);
  OnCommand(CM_BACKUPS, &BrowserFrame::CmBackups);
  OnCommand(CM_HELP_INDEX, &BrowserFrame::CmHelpIndex);
  OnCommand(CM_ABOUT, &BrowserFrame::CmAbout);
  OnMessage(WM_ICONCOUNT, &BrowserFrame::WMIconCount);
  OnMessage(WM_OPENARGUMENTS, &BrowserFrame::WMOpenArguments);
}

gui::MdiClient* BrowserFrame::InitClientWindow() { return new BrowserClient(*this); }

void BrowserFrame::SetupWindow() {
  gui::MdiFrame::SetupWindow();
  if (common::ReadProfileInt(IDS_SECTION_CONFIG, IDS_KEY_BACKUPS, 1) == 1)
    if (gui::Menu* menu = GetMenu()) menu->CheckMenuItem(CM_BACKUPS, gui::MF_CHECKED);
  // The frame shows first, so that a table that cannot be opened is reported over it.
  PostMessage(WM_OPENARGUMENTS);
}

gui::LRESULT BrowserFrame::WMOpenArguments(gui::WPARAM, gui::LPARAM) {
  if (gui::Application* app = gui::GetApplication())
    for (std::string name : app->GetArgs()) OpenTable(name);
  return 0;
}

bool BrowserFrame::CanClose() {
  // Each window stores the cell still being typed into, as closing it alone would; ending the
  // program must not throw that text away. A value that fails its check keeps the program
  // open, with the beep and the text in its cell.
  for (gui::MdiChild* child : GetClient()->GetMdiChildren()) {
    if (!child->CanClose()) {
      child->Activate();
      return false;
    }
  }
  gui::WinHelp(this, common::HelpFileName(), gui::HELP_QUIT, 0);
  return true;
}

void BrowserFrame::WMInitMenuPopup(gui::Menu& popup, int position) {
  gui::MdiFrame::WMInitMenuPopup(popup, position);
  if (auto* browser = dynamic_cast<BrowseWindow*>(GetClient()->GetActiveChild()))
    BrowseMenuPopup(*browser);
}

void BrowserFrame::OpenTable(std::string& name) {
  if (name.empty()) return;
  name = sys::AnsiUpper(name);
  dos::PathParts parts = dos::SplitPath(name);
  if (parts.ext.empty()) name += ".DBF";
  if (std::optional<std::string> full = dos::FExpand(name, true)) name = *full;
  for (gui::MdiChild* child : GetClient()->GetMdiChildren()) {
    if (sys::AnsiUpper(TitleTableName(child->GetCaption())) == name) {
      child->Activate();
      child->SetFocus();
      return;
    }
  }
  std::unique_ptr<TableFile> table = TableFile::Open(name);
  if (!table) return;
  auto* window = new BrowseWindow(*this, std::move(table));
  // The title is the name looked for, so that the duplicate check compares like with like.
  window->SetCaption(TableTitle(*window->Table, name));
  // A window that cannot be made takes its table with it.
  GetClient()->CreateChild(window);
}

void BrowserFrame::CmOpen() {
  std::string path = "*.dbf";
  gui::FileDialog dialog(this, gui::SD_BWCCFILEOPEN, path, kFileNameBuffer);
  if (dialog.Execute() == gui::IDOK) OpenTable(path);
}

void BrowserFrame::CmBackups() {
  int v = common::ReadProfileInt(IDS_SECTION_CONFIG, IDS_KEY_BACKUPS, 1);
  common::WriteProfileInt(IDS_SECTION_CONFIG, IDS_KEY_BACKUPS, v == 0 ? 1 : 0);
  if (gui::Menu* menu = GetMenu())
    menu->CheckMenuItem(CM_BACKUPS, v == 0 ? gui::MF_CHECKED : gui::MF_UNCHECKED);
}

void BrowserFrame::CmHelpIndex() { gui::WinHelp(this, common::HelpFileName(), gui::HELP_INDEX, 0); }

void BrowserFrame::CmAbout() {
  // The box names the code page of the active table.
  const auto* active = dynamic_cast<TableWindow*>(GetClient()->GetActiveChild());
  AboutDialog about(this, active ? active->Table : nullptr);
  about.Execute();
}

gui::LRESULT BrowserFrame::WMIconCount(gui::WPARAM delta, gui::LPARAM) {
  IconCount = static_cast<int16_t>(IconCount + static_cast<int16_t>(delta));
  UpdateArrangeIcons();
  return 0;
}

void BrowserFrame::IconGone() {
  --IconCount;
  UpdateArrangeIcons();
}

void BrowserFrame::UpdateArrangeIcons() {
  if (gui::Menu* menu = GetMenu()) {
    menu->EnableMenuItem(CM_ARRANGEICONS,
                         gui::MF_BYCOMMAND | (IconCount != 0 ? gui::MF_ENABLED : gui::MF_GRAYED));
    DrawMenuBar();
  }
}

}  // namespace quillet
