#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/DocumentWindow.h"
#include "platform/dos/FileIdentity.h"
#include "platform/dos/FileStream.h"
#include "vexel/ui/ByteSearchSpec.h"

namespace vexel {

class HexPane;
class HexScrollBar;

// The window of one open file: the dump and its two scroll bars, the keys that scroll it, and
// its share of the frame's menu state. Changing bytes and searching are in HexCommands.cpp.
class HexWindow : public common::DocumentWindow {
 public:
  /// `name` is the file's full name; the window takes the open stream over.
  HexWindow(gui::MdiFrame& frame, const std::string& name, std::unique_ptr<dos::FileStream> stream,
            bool readOnly);
  ~HexWindow() override;

  void SetupWindow() override;
  void WMSize(int sizeType, gui::Size clientSize) override;
  /// The host file shown, to know it under any other name: the one its open file is.
  dos::FileId Identity() const override;
  void WMMDIActivate(bool active) override;
  void WMKeyDown(uint16_t virtualKey, unsigned modifiers) override;

  /// Places the pane and the scroll bars in the client area.
  void Layout();
  void VertBarMoved(int code);
  void HorzBarMoved(int code);
  /// The title for the file: its name, and a note when it may only be read.
  void UpdateTitle();

  // Commands (HexCommands.cpp).
  void CmChange();
  void CmSearch();
  void CmSearchNext();
  void CmClearMark();
  void CmGotoOffset();
  void CmFirstLine();
  void CmLastLine();
  /// Searches the program's search expression from the file's start or its start offset, marks
  /// the hit or says there is none.
  void SearchBytes(bool fromStart);
  /// Scrolls the line that holds the offset to the top, as far as the bar's range lets it.
  void ScrollToOffset(int64_t offset);

  /// True when the name still leads to the file shown and its size is the one shown; else says
  /// so, shows the file as it is now and answers false. Searches and changes ask it first.
  bool FileAsShown();
  /// Shows the file the name leads to now and then says so with the text.
  void ShowFileAsItIs(int textId);

  HexPane* Pane = nullptr;
  HexScrollBar* VertBar = nullptr;
  HexScrollBar* HorzBar = nullptr;
  int32_t LastHorzPos = 0;
  int32_t LastVertPos = 0;

 private:
  void InitCommands();
  ByteSearchSpec& Search() const;
  int OffsetDigits() const;
  /// A file open for viewing only reports the refused access; Retry tries to open it for
  /// writing.
  bool MayWrite();
};

}  // namespace vexel
