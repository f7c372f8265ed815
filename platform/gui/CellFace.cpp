/*
 * Opens a scalable fixed-pitch font with FreeType, derives a cell in whole pixels from it and
 * paints single characters with QPainter. Open must have set the pixel size before a glyph is
 * rendered; Draw then takes the tinted image from Impl::Render, which keeps it for the life of the
 * face, and places it against the baseline. PackagedFace holds opened faces, and failures too, in
 * a process-wide table. Its mutex covers opening alone: drawing changes the glyph cache and
 * FreeType's glyph slot without a lock, so a face is to be drawn from one thread at a time.
 */
#include "platform/gui/CellFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_OUTLINE_H
#include FT_ADVANCES_H

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace gui::detail {

struct CellFace::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  struct Glyph {
    QImage image;  // the glyph's coverage in its colour, premultiplied
    QPoint offset;  // of its top left from the origin
  };
  std::unordered_map<uint64_t, Glyph> glyphs;  // by character and colour

  // The face goes first because it belongs to the library. Either may still be null when Open
  // gives up halfway.
  ~Impl() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }

  // The reference stays good as the cache grows, since unordered_map does not move its elements.
  // The entry is made before the work, so a failed or empty glyph is kept as a null image and not
  // tried again.
  const Glyph& Render(char32_t c, QRgb rgb) {
    const uint64_t key = uint64_t(c) << 32 | rgb;
    if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
    Glyph& glyph = glyphs[key];
    const FT_UInt index = FT_Get_Char_Index(face, c);
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) != 0) return glyph;
    const FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return glyph;
    // The box Qt gives a glyph: its hinted metrics out to whole pixels.
    const FT_Pos left = slot->metrics.horiBearingX & -64;
    // Metrics are in 1/64 pixel: a bearing of 70 and a width of 500 give left 64 and right 576, so
    // 8 pixels.
    const FT_Pos right = (slot->metrics.horiBearingX + slot->metrics.width + 63) & -64;
    const FT_Pos top = (slot->metrics.horiBearingY + 63) & -64;
    const FT_Pos bottom = (slot->metrics.horiBearingY - slot->metrics.height) & -64;
    const int width = int((right - left) >> 6), rows = int((top - bottom) >> 6);
    if (width <= 0 || rows <= 0) return glyph;
    QImage coverage(width, rows, QImage::Format_Grayscale8);
    coverage.fill(0);
    FT_Bitmap bitmap;
    std::memset(&bitmap, 0, sizeof bitmap);
    bitmap.rows = unsigned(rows);
    bitmap.width = unsigned(width);
    // QImage pads its rows to 4 bytes, so the pitch can exceed the width; positive means the top
    // row comes first.
    bitmap.pitch = int(coverage.bytesPerLine());
    bitmap.buffer = coverage.bits();
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    bitmap.num_grays = 256;
    // FreeType puts the bitmap's origin at its lower left, so the box's bottom left corner moves
    // to (0, 0).
    FT_Outline_Translate(&slot->outline, -left, -bottom);
    if (FT_Outline_Get_Bitmap(library, &slot->outline, &bitmap) != 0) return glyph;
    glyph.image = QImage(width, rows, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < rows; ++y) {
      const uchar* in = coverage.constScanLine(y);
      auto* out = reinterpret_cast<QRgb*>(glyph.image.scanLine(y));
      for (int x = 0; x < width; ++x) out[x] = qPremultiply(qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), in[x]));
    }
    // FreeType counts y upwards and Qt downwards: a top 11 pixels above the baseline becomes -11.
    glyph.offset = QPoint(int(left >> 6), -int(top >> 6));
    return glyph;
  }
};

CellFace::CellFace(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
CellFace::~CellFace() = default;

std::unique_ptr<CellFace> CellFace::Open(const std::string& file, const std::string& family, int pixels) {
  auto impl = std::make_unique<Impl>();
  if (FT_Init_FreeType(&impl->library) != 0) return nullptr;
  if (FT_New_Face(impl->library, file.c_str(), 0, &impl->face) != 0) return nullptr;
  FT_Face face = impl->face;
  if (face->num_faces != 1 || !FT_IS_SCALABLE(face) || !FT_IS_FIXED_WIDTH(face) || !face->family_name ||
      family != face->family_name || face->units_per_EM == 0)
    return nullptr;
  if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels)) != 0) return nullptr;
  const FT_UInt m = FT_Get_Char_Index(face, 'M');
  FT_Fixed units = 0;
  if (m == 0 || FT_Get_Advance(face, m, FT_LOAD_NO_SCALE, &units) != 0) return nullptr;
  // The vertical metrics as Qt takes them: the horizontal header's, unless the OS/2 table
  // asks for its typographic ones or gives the Windows ones.
  double up = face->ascender, down = -face->descender;
  if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
    if (os2->fsSelection & (1 << 7)) {
      up = os2->sTypoAscender;
      down = -os2->sTypoDescender;
    } else if (os2->usWinAscent + os2->usWinDescent != 0) {
      up = os2->usWinAscent;
      down = os2->usWinDescent;
    }
  }
  const double scale = double(pixels) / face->units_per_EM;
  std::unique_ptr<CellFace> cell(new CellFace(std::move(impl)));
  cell->file = file;
  // For example 1229 units in an em of 2048 at 16 pixels are 9.6, so the cell is 10 wide.
  cell->advance = std::max(1, int(std::lround(double(units) * scale)));
  cell->ascent = int(std::lround(up * scale));
  cell->height = std::max(1, int(std::lround((up + down) * scale)));
  return cell;
}

bool CellFace::Has(char32_t c) const { return FT_Get_Char_Index(impl->face, c) != 0; }

void CellFace::Draw(QPainter& painter, int x, int baseline, char32_t c, QColor color) {
  const Impl::Glyph& glyph = impl->Render(c, color.rgb());
  if (!glyph.image.isNull()) painter.drawImage(QPoint(x, baseline) + glyph.offset, glyph.image);
}

CellFace* PackagedFace(const std::string& family, int pixels) {
  // Where the packages the suite depends on install their fonts.
  static const std::map<std::string, std::vector<std::string>> kFiles = {
      {"Liberation Mono",
       {"/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf"}},
  };
  static std::mutex mutex;
  static std::map<std::pair<std::string, int>, std::unique_ptr<CellFace>> opened;
  std::lock_guard lock(mutex);
  // A null entry is stored first and stays when no file opens, so the files are tried once for
  // each family and size. The table owns the face; callers must not delete it.
  auto [it, added] = opened.try_emplace({family, pixels});
  if (added) {
    if (auto files = kFiles.find(family); files != kFiles.end()) {
      for (const std::string& file : files->second) {
        if ((it->second = CellFace::Open(file, family, pixels))) break;
      }
    }
  }
  return it->second.get();
}

}  // namespace gui::detail
