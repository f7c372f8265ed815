#pragma once

#include <cstdint>
#include <memory>
#include <vector>
#include <string>

#include "platform/dos/FileStream.h"
#include "platform/gui/ScrollBar.h"
#include "platform/gui/Window.h"

namespace vexel {

/// Where the dump goes: the texts and the inverted rectangles, in painting order.
class DumpSink {
 public:
  virtual ~DumpSink() = default;
  virtual void Text(int x, int y, const std::string& text) = 0;
  virtual void Invert(const gui::Rect& rect) = 0;
};

// The dump of one file: offset, sixteen bytes in hexadecimal and the same bytes as characters
// per line, read from the file at every paint. It owns the file's stream, the one open file of
// its window, and closes it when it goes. Writing bytes (through vexel/core's ByteChange) and
// the mark work on its members.
class HexPane : public gui::Window {
 public:
  /// The stream buffer of the dump; paints read through it.
  static constexpr size_t kStreamBuffer = 2048;

  /// Opens the file for reading; `readOnly` tells whether the user may not write it. The
  /// stream's status tells whether the file could be opened at all.
  static std::unique_ptr<dos::FileStream> OpenStream(const std::string& name, bool& readOnly);
  /// 0 when the file may be written now, else the code of the refusal; ReadOnly follows.
  static dos::IoCode WriteAccess(const std::string& name);

  HexPane(gui::Window* parent, const std::string& name, std::unique_ptr<dos::FileStream> stream,
          bool readOnly, gui::ScrollBar* vertBar, gui::ScrollBar* horzBar);
  ~HexPane() override;

  void SetupWindow() override;
  void Paint(gui::Canvas& dc) override;
  /// The visible lines down to `bottom` from the top line, unshifted.
  void PaintDump(DumpSink& sink, int bottom);

  /// File offset of the top line.
  int64_t TopOffset() const;
  bool IsMarked(int64_t offset) const { return MarkStart >= 0 && MarkStart <= offset && offset <= MarkEnd; }

  /// Writes the bytes at the offset, the backup made first when this is the window's first
  /// change; reports every failure and answers false when nothing was written. A name that
  /// leads to another file now is said and shown (Reopen), and nothing is written.
  bool WriteBytes(const uint8_t* bytes, int16_t count, int64_t offset);
  /// The identity of the file shown.
  dos::FileId Identity() const { return FileStream->File().Identity(); }
  /// The size the scroll ranges were fit for: the size shown.
  int64_t ShownSize() const { return shownSize; }
  /// Shows the file its name leads to now: opens it anew when it is another file, fits the
  /// ranges to its size and repaints. A new file has no backup and no mark yet. False when the
  /// name leads to no file that can be opened; the old one stays shown.
  bool Reopen();
  /// Fits the scroll ranges to the file's size now and repaints.
  void Refit();
  /// Marks the bytes first .. last and scrolls the first one to the top line.
  void SetMark(int64_t first, int64_t last);
  void ClearMark();

  /// The font the dump is painted in: a dump needs equal cells.
  static gui::Font DumpFont();

  std::unique_ptr<dos::FileStream> FileStream;
  std::string FileName;
  bool ReadOnly = false;
  bool BackupMade = false;
  int16_t CellWidth = 0;
  int16_t CellHeight = 0;
  int64_t LinesPerStep = 1;
  gui::ScrollBar* VertBar = nullptr;
  gui::ScrollBar* HorzBar = nullptr;
  int64_t MarkStart = -1;
  int64_t MarkEnd = -1;

  /// Asks the host again whether the file may be written: 0 when it may, else the code of the
  /// refusal; ReadOnly follows.
  dos::IoCode CheckWriteAccess();

 private:
  void MeasureFont();
  /// The scroll ranges for the file's size now.
  void FitRanges();

  int64_t shownSize = 0;
};

}  // namespace vexel
