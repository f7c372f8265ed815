#include "quillet/ui/BrowserFrame.h"

#include <memory>
#include <optional>

#include "common/DocumentWindow.h"
#include "common/ProfileFiles.h"
#include "platform/dos/AnsiText.h"
#include "platform/dos/DosPath.h"
#include "platform/gui/MdiClient.h"
#include "platform/gui/Menu.h"
#include "quillet/engine/TableFile.h"
#include "quillet/resources/QuilletIds.h"
#include "quillet/ui/AboutDialog.h"
#include "quillet/ui/BrowseCommands.h"
#include "quillet/ui/BrowseWindow.h"
#include "quillet/ui/BrowserClient.h"

namespace quillet {

BrowserFrame::BrowserFrame() : common::DocumentFrame("Quillet", POS_WINDOW_MENU, "*.dbf") {
  OnCommand(CM_BACKUPS, &BrowserFrame::CmBackups);
  // Quillet's About box also names the code page of the active table.
  OnCommand(CM_ABOUT, [this] {
    const auto* active = dynamic_cast<TableWindow*>(GetClient()->GetActiveChild());
    AboutDialog about(this, active ? active->Table : nullptr);
    about.Execute();
  });
}

gui::MdiClient* BrowserFrame::InitClientWindow() { return new BrowserClient(*this); }

void BrowserFrame::SetupWindow() {
  common::DocumentFrame::SetupWindow();
  if (common::ReadProfileInt(IDS_SECTION_CONFIG, IDS_KEY_BACKUPS, 1) == 1)
    if (gui::Menu* menu = GetMenu()) menu->CheckMenuItem(CM_BACKUPS, gui::MF_CHECKED);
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
  return common::DocumentFrame::CanClose();
}

void BrowserFrame::WMInitMenuPopup(gui::Menu& popup, int position) {
  common::DocumentFrame::WMInitMenuPopup(popup, position);
  if (auto* browser = dynamic_cast<BrowseWindow*>(GetClient()->GetActiveChild()))
    BrowseMenuPopup(*browser);
}

void BrowserFrame::OpenDocument(const std::string& name) {
  std::string buffer = name;
  OpenTable(buffer);
}

void BrowserFrame::OpenTable(std::string& name) {
  if (name.empty()) return;
  // The extension takes the case of the name, so that KUNDEN finds KUNDEN.DBF and kunden
  // finds kunden.dbf where both lie side by side.
  if (dos::SplitPath(name).ext.empty()) name += dos::HasLowerCase(name) ? ".dbf" : ".DBF";
  // The name keeps its case on the way to the file, which the DOS view takes exactly
  // before any other case; only the title is upper case.
  const std::string path = dos::FExpand(name).value_or(name);
  name = dos::FExpand(name, true).value_or(dos::AnsiUpper(name));
  if (common::DocumentWindow* shown = FindDocument(path)) {
    shown->Activate();
    shown->SetFocus();
    return;
  }
  std::unique_ptr<TableFile> table = TableFile::Open(path);
  if (!table) return;
  auto* window = new BrowseWindow(*this, std::move(table));
  window->SetCaption(TableTitle(*window->Table, name));
  // A window that cannot be made takes its table with it.
  GetClient()->CreateChild(window);
}

void BrowserFrame::CmBackups() {
  int v = common::ReadProfileInt(IDS_SECTION_CONFIG, IDS_KEY_BACKUPS, 1);
  common::WriteProfileInt(IDS_SECTION_CONFIG, IDS_KEY_BACKUPS, v == 0 ? 1 : 0);
  if (gui::Menu* menu = GetMenu())
    menu->CheckMenuItem(CM_BACKUPS, v == 0 ? gui::MF_CHECKED : gui::MF_UNCHECKED);
}

}  // namespace quillet
