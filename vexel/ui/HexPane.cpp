/*
 * Paints a file as a hex dump read from its stream and writes changed bytes back under its name.
 * The scroll bars hold the view's position: the vertical one gives the top offset by way of
 * LinesPerStep, the horizontal one shifts the drawing. The pane's stream is opened for reading; a
 * change goes through ByteChange by file name, with the stream's identity to tell whether the name
 * still leads to the same file. After a write or a reopening, Refit sets the ranges again and
 * repaints.
 */
#include "vexel/ui/HexPane.h"

#include <algorithm>

#include "common/IoError.h"
#include "common/MenuCommands.h"
#include "common/WaitCursor.h"
#include "platform/gui/Application.h"
#include "platform/system/CodePage.h"
#include "vexel/core/HexLayout.h"
#include "vexel/core/ByteChange.h"
#include "vexel/core/HexText.h"
#include "vexel/resources/VexelIds.h"
#include "vexel/ui/HexWindow.h"

namespace vexel {

namespace {

// "Courier New" is the platform's name for Liberation Mono.
constexpr const char* kDumpFace = "Courier New";
constexpr int kDumpFontPixels = 13;
// Cells the horizontal bar can shift the dump by, beyond the offset digits past eight.
constexpr int kHorzRange = 60;
// In equal cells the offset's last digit would touch the first pair: one blank cell between.
constexpr int kOffsetGap = 1;

class CanvasSink : public DumpSink {
 public:
  explicit CanvasSink(gui::Canvas& dc) : dc(dc) {}
  void Text(int x, int y, const std::string& text) override { dc.TextOut(x, y, text); }
  void Invert(const gui::Rect& rect) override { dc.InvertRect(rect); }

 private:
  gui::Canvas& dc;
};

}  // namespace

gui::Font HexPane::DumpFont() {
  gui::LogFont font;
  // A negative height asks for the height of the characters themselves, without the leading that a
  // positive one includes.
  font.Height = -kDumpFontPixels;
  font.Weight = gui::FW_BOLD;
  font.FaceName = kDumpFace;
  return gui::Font(font);
}

dos::IoCode HexPane::WriteAccess(const std::string& name) {
  // The temporary stream closes at the end of the statement; only its status is kept.
  return dos::FileStream(name, dos::FileStream::Mode::OpenReadWrite, 1).Status();
}

// The probe finds out whether writing is allowed and is closed before the pane's own stream is
// opened. When the probe itself is returned, `readOnly` is left as it was, so callers check the
// status first.
std::unique_ptr<dos::FileStream> HexPane::OpenStream(const std::string& name, bool& readOnly) {
  auto probe = std::make_unique<dos::FileStream>(name, dos::FileStream::Mode::OpenReadWrite, kStreamBuffer);
  const dos::IoCode code = probe->Status();
  // Refused writing leaves the file to be viewed; any other failure is the open's own.
  if (code != dos::kOk && code != dos::kAccessDenied && code != dos::kWriteProtected) return probe;
  readOnly = code != dos::kOk;
  probe.reset();
  return std::make_unique<dos::FileStream>(name, dos::FileStream::Mode::OpenRead, kStreamBuffer);
}

HexPane::HexPane(gui::Window* parent, const std::string& name, std::unique_ptr<dos::FileStream> stream,
                 bool readOnly, gui::ScrollBar* vertBar, gui::ScrollBar* horzBar)
    : gui::Window(parent),
      FileStream(std::move(stream)),
      FileName(name),
      ReadOnly(readOnly),
      VertBar(vertBar),
      HorzBar(horzBar) {
  SetStyle(sys::WS_CHILD | sys::WS_VISIBLE);
}

HexPane::~HexPane() = default;

void HexPane::MeasureFont() {
  std::unique_ptr<gui::Canvas> ic = gui::Canvas::CreateIC("DISPLAY");
  ic->SelectObject(DumpFont());
  CellHeight = static_cast<int16_t>(ic->GetTextExtent("8").cy);
  int width = 0;
  for (char c : std::string("0123456789ABCDEF")) width = std::max(width, ic->GetTextExtent(std::string(1, c)).cx);
  CellWidth = static_cast<int16_t>(width);
}

void HexPane::SetupWindow() {
  gui::Window::SetupWindow();
  // Painting needs the cells: with CellHeight still 0, PaintDump's y would not grow and the loop
  // would run to the end of the file.
  MeasureFont();
  FitRanges();
}

void HexPane::FitRanges() {
  const int64_t size = FileStream->Size();
  shownSize = size;
  LinesPerStep = vexel::LinesPerStep(size);
  VertBar->SetRange(0, VertRange(size));
  // Each offset digit beyond those of an empty file adds one cell: 61 becomes 62 for one digit
  // more.
  HorzBar->SetRange(0, kHorzRange + kOffsetGap + OffsetDigits(size) - OffsetDigits(0));
}

int64_t HexPane::TopOffset() const { return vexel::TopOffset(VertBar->GetPosition(), LinesPerStep); }

void HexPane::Paint(gui::Canvas& dc) {
  dc.SelectObject(DumpFont());
  dc.SetViewportOrg(-HorzBar->GetPosition() * CellWidth, 0);
  CanvasSink sink(dc);
  PaintDump(sink, GetClientRect().bottom);
}

void HexPane::PaintDump(DumpSink& sink, int bottom) {
  const int w = CellWidth, t = CellHeight;
  int64_t line = TopOffset();
  const int64_t size = FileStream->Size();
  // An empty file ends here, since 0 >= 0.
  if (line >= size) return;
  FileStream->Seek(line);
  if (FileStream->Status() != dos::kOk) return;
  const int digits = OffsetDigits(size);
  const int pairsLeft = (digits + kOffsetGap) * w;
  // A quarter cell parts the pairs: with w 8 they start 18 apart, and with 8 digits the first one
  // starts at x 72.
  const int pairStep = 2 * w + w / 4;
  uint8_t bytes[kBytesPerLine];
  int y = 0;
  do {
    const int n = line + kBytesPerLine >= size ? static_cast<int>(size - line) : kBytesPerLine;
    FileStream->Read(bytes, static_cast<size_t>(n));
    if (FileStream->Status() != dos::kOk) {
      gui::MessageBeep(0);
      return;
    }
    sink.Text(0, y, HexOffsetText(line, digits));
    for (int i = 0; i < n; ++i) {
      const int x = pairsLeft + i * pairStep;
      sink.Text(x, y, HexByteText(bytes[i]));
      if (IsMarked(line + i)) sink.Invert({x, y, x + 2 * w + w / 2, y + t});
    }
    // The characters start one cell after this line's own pairs: with w 8 and 8 digits at x 368
    // for sixteen bytes, at x 152 for four.
    const int chars = pairsLeft + n * pairStep + w;
    for (int i = 0; i < n; ++i) {
      const int x = chars + i * w;
      const char c = static_cast<char>(bytes[i]);
      sink.Text(x, y, std::string(1, sys::IsCharAlphaNumeric(c) ? c : '.'));
      if (IsMarked(line + i)) sink.Invert({x, y, x + w, y + t});
    }
    line += kBytesPerLine;
    y += t;
  } while (y <= bottom && line < size);
}

dos::IoCode HexPane::CheckWriteAccess() {
  const dos::IoCode code = WriteAccess(FileName);
  ReadOnly = code != dos::kOk;
  return code;
}

bool HexPane::WriteBytes(const uint8_t* bytes, int16_t count, int64_t offset) {
  ByteChange change(FileName, Identity(), std::vector<uint8_t>(bytes, bytes + count), offset);
  ChangeResult result;
  for (;;) {
    // The wait cursor covers the file work only and is gone before a question is asked. Retry runs
    // the same change again from Backup on.
    const gui::Cursor previous = common::BeginWaitCursor();
    result = change.Backup(BackupMade);
    if (result.ok()) result = change.Write();
    common::EndWaitCursor(previous);
    if (result.ok() || result.replaced) break;
    if (common::ReportIOError(result.code, result.failedName) != common::IoRetry) break;
  }
  if (result.replaced) {
    if (auto* window = dynamic_cast<HexWindow*>(GetParent())) window->ShowFileAsItIs(IDS_FILE_REPLACED);
    return false;
  }
  // The ranges are fitted after a failure too, so they match whatever size the file has now.
  Refit();
  return result.ok();
}

bool HexPane::Reopen() {
  // While the name leads to the same file, the stream, the mark and BackupMade all stay valid.
  if (dos::IdentifyFile(FileName) == Identity()) {
    Refit();
    return true;
  }
  bool readOnly = false;
  std::unique_ptr<dos::FileStream> stream = OpenStream(FileName, readOnly);
  // The new stream is checked while still local, so a failure leaves the old one shown.
  if (stream->Status() != dos::kOk) return false;
  FileStream = std::move(stream);
  ReadOnly = readOnly;
  // The backup and the mark were of the file shown before.
  BackupMade = false;
  ClearMark();
  Refit();
  return true;
}

void HexPane::Refit() {
  FitRanges();
  Invalidate();
}

void HexPane::SetMark(int64_t first, int64_t last) {
  MarkStart = first;
  MarkEnd = last;
  if (auto* window = dynamic_cast<HexWindow*>(GetParent())) window->ScrollToOffset(first);
  // The mark itself changed, so a repaint is due even when the scroll position stays the same.
  Invalidate();
  common::EnableMenuCommands({CM_CLEAR_MARK}, gui::MF_ENABLED);
}

void HexPane::ClearMark() {
  if (MarkStart < 0) return;
  // MarkEnd may keep its old value: IsMarked answers false while MarkStart is negative.
  MarkStart = -1;
  Invalidate();
  common::EnableMenuCommands({CM_CLEAR_MARK}, gui::MF_GRAYED);
}

}  // namespace vexel
