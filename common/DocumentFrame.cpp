/*
 * Binds menu commands and messages to the frame's handlers and looks up document windows by file
 * identity, not by name. Names reach the program's OpenDocument from two sides: the file dialog
 * and the argument list, which is worked through after SetupWindow. The icon count changes by
 * message while a window lives and by direct call when it is destroyed, and both ways refresh the
 * menu item.
 */
#include "common/DocumentFrame.h"

#include <utility>

#include "common/DocumentClient.h"
#include "common/DocumentIds.h"
#include "common/DocumentWindow.h"
#include "common/ProfileFiles.h"
#include "common/WindowMessages.h"
#include "platform/dos/FileIdentity.h"
#include "platform/gui/Application.h"
#include "platform/gui/MdiClient.h"
#include "platform/gui/Menu.h"
#include "platform/gui/dialogs/Dialog.h"
#include "platform/gui/dialogs/FileDialog.h"

namespace common {

namespace {
// Host paths may be long; the name field keeps a generous limit rather than DOS's 79.
constexpr size_t kFileNameBuffer = 4096;
}  // namespace

DocumentWindow* FindDocument(gui::MdiFrame& frame, const std::string& name) {
  const dos::FileId id = dos::IdentifyFile(name);
  // A window without a file has an identity that is not valid either, so such a name must not get
  // as far as the comparison.
  if (!id.valid) return nullptr;
  for (gui::MdiChild* child : frame.GetClient()->GetMdiChildren())
    if (auto* window = dynamic_cast<DocumentWindow*>(child); window && window->Identity() == id)
      return window;
  return nullptr;
}

DocumentFrame::DocumentFrame(const std::string& title, int childMenuPos, std::string fileSpec)
    : gui::MdiFrame(title, IDM_MAIN, childMenuPos), fileSpec(std::move(fileSpec)) {
  SetIcon(IDI_MAIN);
  OnCommand(CM_OPEN, &DocumentFrame::CmOpen);
  OnCommand(CM_HELP_INDEX, &DocumentFrame::CmHelpIndex);
  OnCommand(CM_ABOUT, &DocumentFrame::CmAbout);
  OnMessage(WM_ICONCOUNT, &DocumentFrame::WMIconCount);
  OnMessage(WM_OPENARGUMENTS, &DocumentFrame::WMOpenArguments);
}

gui::MdiClient* DocumentFrame::InitClientWindow() { return new DocumentClient(*this); }

void DocumentFrame::SetupWindow() {
  gui::MdiFrame::SetupWindow();
  // Posted, so that the frame shows before the first document opens or is reported.
  PostMessage(WM_OPENARGUMENTS);
}

gui::LRESULT DocumentFrame::WMOpenArguments(gui::WPARAM, gui::LPARAM) {
  if (gui::Application* app = gui::GetApplication())
    for (const std::string& name : app->GetArgs()) OpenDocument(name);
  return 0;
}

bool DocumentFrame::CanClose() {
  gui::WinHelp(this, HelpFileName(), gui::HELP_QUIT, 0);
  return true;
}

DocumentWindow* DocumentFrame::FindDocument(const std::string& name) {
  return common::FindDocument(*this, name);
}

void DocumentFrame::CmOpen() {
  // The dialog writes its choice into this copy, so the next File Open starts from fileSpec again.
  std::string path = fileSpec;
  gui::FileDialog dialog(this, gui::SD_BWCCFILEOPEN, path, kFileNameBuffer);
  if (dialog.Execute() == gui::IDOK) OpenDocument(path);
}

void DocumentFrame::CmHelpIndex() { gui::WinHelp(this, HelpFileName(), gui::HELP_INDEX, 0); }

void DocumentFrame::CmAbout() {
  gui::Dialog about(this, IDD_ABOUT);
  about.Execute();
}

gui::LRESULT DocumentFrame::WMIconCount(gui::WPARAM delta, gui::LPARAM) {
  // Narrowing the delta to 16 signed bits brings a posted -1 back as -1, so a count of 2 becomes
  // 1.
  IconCount = static_cast<int16_t>(IconCount + static_cast<int16_t>(delta));
  UpdateArrangeIcons();
  return 0;
}

void DocumentFrame::IconGone() {
  --IconCount;
  UpdateArrangeIcons();
}

void DocumentFrame::UpdateArrangeIcons() {
  if (gui::Menu* menu = GetMenu()) {
    menu->EnableMenuItem(gui::CM_ARRANGEICONS,
                         gui::MF_BYCOMMAND | (IconCount != 0 ? gui::MF_ENABLED : gui::MF_GRAYED));
    DrawMenuBar();
  }
}

}  // namespace common
