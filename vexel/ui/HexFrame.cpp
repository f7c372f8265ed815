/*
 * Opens files as MDI child windows. OpenFile expands the name, compares it with the names the
 * windows bear, then asks whether the file exists and whether a document already shows it, and
 * only then opens a stream. The stream and its read-only flag pass to a new HexWindow. A refusal
 * ends in a message box, with no window made.
 */
#include "vexel/ui/HexFrame.h"

#include <memory>

#include "common/FileExists.h"
#include "common/IoError.h"
#include "platform/dos/AnsiText.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FileStream.h"
#include "platform/gui/MdiClient.h"
#include "vexel/resources/VexelIds.h"
#include "vexel/ui/HexPane.h"
#include "vexel/ui/HexWindow.h"
#include "vexel/ui/VexelMessages.h"

namespace vexel {

HexFrame::HexFrame() : common::DocumentFrame("Vexel", POS_WINDOW_MENU, "*.*") {}

void HexFrame::OpenDocument(const std::string& name) { OpenFile(name); }

HexWindow* HexFrame::FindWindowNamed(const std::string& fullName) {
  // Children of other types fail the cast and are skipped.
  for (gui::MdiChild* child : GetClient()->GetMdiChildren())
    if (auto* window = dynamic_cast<HexWindow*>(child);
        window && dos::EqualNoCase(window->Pane->FileName, fullName))
      return window;
  return nullptr;
}

void HexFrame::OpenFile(const std::string& name) {
  if (name.empty()) return;
  // A name that cannot be expanded is used as given.
  const std::string full = dos::FExpand(name).value_or(name);
  // A name that a window bears is refused before anything is looked up: two windows of one
  // title could not be told apart, whichever file lies under the name now.
  if (FindWindowNamed(full)) {
    ShowResourceMessage(this, IDS_ALREADY_LOADED, IDS_ERROR, gui::MB_ICONSTOP | gui::MB_OK);
    return;
  }
  if (!common::FileExists(full)) {
    ShowResourceMessage(this, IDS_FILE_NOT_FOUND, IDS_ATTENTION, gui::MB_ICONEXCLAMATION | gui::MB_OK);
    return;
  }
  if (FindDocument(full)) {
    ShowResourceMessage(this, IDS_ALREADY_LOADED, IDS_ERROR, gui::MB_ICONSTOP | gui::MB_OK);
    return;
  }
  bool readOnly = false;
  std::unique_ptr<dos::FileStream> stream;
  for (;;) {
    // Each pass opens a fresh stream. Retry goes round again; another answer returns and lets the
    // failed stream go.
    stream = HexPane::OpenStream(full, readOnly);
    if (stream->Status() == dos::kOk) break;
    if (common::ReportIOError(stream->Status(), full) != common::IoRetry) return;
  }
  auto* window = new HexWindow(*this, full, std::move(stream), readOnly);
  GetClient()->CreateChild(window);
}

}  // namespace vexel
