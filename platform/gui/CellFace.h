#pragma once

#include <QColor>

#include <memory>
#include <string>

class QPainter;

namespace gui::detail {

/// A face of fixed pitch read from its file with FreeType, for a window that writes text
/// before fontconfig is up: bringing fontconfig up costs the first window milliseconds, and Qt
/// cannot draw a face without it. The cell is the one Qt's metrics give the face; the glyphs
/// come out as Qt draws them with light hinting and grey antialiasing, which is what Qt makes
/// of fontconfig's defaults.
class CellFace {
 public:
  /// The face of `file` at `pixels`; null when FreeType cannot read the file, or the file
  /// holds more than one face or another family than `family`.
  static std::unique_ptr<CellFace> Open(const std::string& file, const std::string& family, int pixels);
  ~CellFace();
  CellFace(const CellFace&) = delete;
  CellFace& operator=(const CellFace&) = delete;

  const std::string& File() const { return file; }
  bool Has(char32_t c) const;
  int Advance() const { return advance; }  // the width of a cell
  int Ascent() const { return ascent; }    // from the top of a cell to the baseline
  int Height() const { return height; }    // the height of a cell
  /// Draws `c` in `color` with its origin at (x, baseline); the painter's composition is
  /// Qt's source-over, so the glyph blends as Qt's own text does.
  void Draw(QPainter& painter, int x, int baseline, char32_t c, QColor color);

 private:
  struct Impl;
  explicit CellFace(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl;
  std::string file;
  int advance = 0, ascent = 0, height = 0;
};

/// The face of `family` from the file its package installs, opened once per process; null
/// where that file is missing or is not the family.
CellFace* PackagedFace(const std::string& family, int pixels);

}  // namespace gui::detail
