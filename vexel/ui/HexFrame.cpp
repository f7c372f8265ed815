#include "vexel/ui/HexFrame.h"

#include <memory>
#include <optional>

#include "common/FileExists.h"
#include "common/IoError.h"
#include "common/ProfileFiles.h"
#include "common/WindowMessages.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FileStream.h"
#include "platform/gui/Application.h"
#include "platform/gui/Menu.h"
#include "platform/gui/dialogs/Dialog.h"
#include "platform/gui/dialogs/FileDialog.h"
#include "platform/dos/FileIdentity.h"
#include "vexel/resources/VexelIds.h"
#include "vexel/ui/HexClient.h"
#include "vexel/ui/HexPane.h"
#include "vexel/ui/HexWindow.h"
#include "vexel/ui/VexelMessages.h"

namespace vexel {

namespace {
// Host paths may be long; the name field keeps a generous limit rather than DOS's 79.
constexpr size_t kFileNameBuffer = 4096;
}  // namespace

HexFrame::HexFrame() : gui::MdiFrame("Vexel", IDM_MAIN, POS_WINDOW_MENU) {
  SetIcon(IDI_VEXEL);
  OnCommand(CM_OPEN, &HexFrame::CmOpen);
  OnCommand(CM_HELP_INDEX, &HexFrame::CmHelpIndex);
  OnCommand(CM_ABOUT, &HexFrame::CmAbout);
  OnMessage(common::WM_ICONCOUNT, &HexFrame::WMIconCount);
}

gui::MdiClient* HexFrame::InitClientWindow() { return new HexClient(*this); }

void HexFrame::SetupWindow() {
  gui::MdiFrame::SetupWindow();
  if (gui::Application* app = gui::GetApplication())
    for (const std::string& name : app->GetArgs()) OpenFile(name);
}

bool HexFrame::CanClose() {
  // Every change is on disk already: the windows have nothing to ask.
  gui::WinHelp(this, common::HelpFileName(), gui::HELP_QUIT, 0);
  return true;
}

HexWindow* HexFrame::FindWindowOf(const std::string& fullName) const {
  const dos::FileId id = dos::IdentifyFile(fullName);
  if (!id.valid) return nullptr;
  for (gui::MdiChild* child : const_cast<HexFrame*>(this)->GetClient()->GetMdiChildren())
    if (auto* window = dynamic_cast<HexWindow*>(child); window && window->FileId == id)
      return window;
  return nullptr;
}

void HexFrame::OpenFile(const std::string& name) {
  if (name.empty()) return;
  std::string full = name;
  if (std::optional<std::string> expanded = dos::FExpand(name)) full = *expanded;
  if (!common::FileExists(full)) {
    ShowResourceMessage(this, IDS_FILE_NOT_FOUND, IDS_ATTENTION, gui::MB_ICONEXCLAMATION | gui::MB_OK);
    return;
  }
  if (FindWindowOf(full)) {
    ShowResourceMessage(this, IDS_ALREADY_LOADED, IDS_ERROR, gui::MB_ICONSTOP | gui::MB_OK);
    return;
  }
  bool readOnly = false;
  std::unique_ptr<dos::FileStream> stream;
  for (;;) {
    stream = HexPane::OpenStream(full, readOnly);
    if (stream->Status() == dos::kOk) break;
    if (common::ReportIOError(stream->Status(), full) != common::IoRetry) return;
  }
  auto* window = new HexWindow(*this, full, std::move(stream), readOnly);
  GetClient()->CreateChild(window);
}

void HexFrame::CmOpen() {
  std::string path = "*.*";
  gui::FileDialog dialog(this, gui::SD_BWCCFILEOPEN, path, kFileNameBuffer);
  if (dialog.Execute() == gui::IDOK) OpenFile(path);
}

void HexFrame::CmHelpIndex() { gui::WinHelp(this, common::HelpFileName(), gui::HELP_INDEX, 0); }

void HexFrame::CmAbout() {
  gui::Dialog about(this, IDD_ABOUT);
  about.Execute();
}

gui::LRESULT HexFrame::WMIconCount(gui::WPARAM delta, gui::LPARAM) {
  IconCount = static_cast<int16_t>(IconCount + static_cast<int16_t>(delta));
  UpdateArrangeIcons();
  return 0;
}

void HexFrame::IconGone() {
  --IconCount;
  UpdateArrangeIcons();
}

void HexFrame::UpdateArrangeIcons() {
  if (gui::Menu* menu = GetMenu()) {
    menu->EnableMenuItem(CM_ARRANGEICONS,
                         gui::MF_BYCOMMAND | (IconCount != 0 ? gui::MF_ENABLED : gui::MF_GRAYED));
    DrawMenuBar();
  }
}

}  // namespace vexel
