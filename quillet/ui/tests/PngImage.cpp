/*
 * Decodes 8-bit RGB or RGBA PNG files into one brightness byte per pixel and answers questions
 * about dark pixels. Load walks the chunks, joins the compressed pieces, inflates them, undoes the
 * row filters and weighs the colours into gray. The queries go through Gray, the counting ones by
 * way of IsDark, so they share its rule for points outside the picture. Load has to succeed before
 * they describe a picture.
 */
#include "quillet/ui/tests/PngImage.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace quillet::test {

namespace {

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Picks whichever of left, above and upper left lies nearest to a + b - c. Ties go to a, then to
// b, and that order matters because the encoder made the same choice. With a 50, b 60 and c 55 the
// estimate is 55, so c is returned.
uint8_t Paeth(int a, int b, int c) {
  int p = a + b - c;
  int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  if (pb <= pc) return static_cast<uint8_t>(b);
  return static_cast<uint8_t>(c);
}

}  // namespace

bool PngImage::Load(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin())) return false;
  std::vector<uint8_t> compressed;
  int channels = 0;
  for (size_t pos = 8; pos + 12 <= file.size();) {
    uint32_t length = BigEndian32(&file[pos]);
    std::string type(reinterpret_cast<const char*>(&file[pos + 4]), 4);
    const uint8_t* data = &file[pos + 8];
    if (pos + 12 + length > file.size()) return false;
    if (type == "IHDR") {
      width = static_cast<int>(BigEndian32(data));
      height = static_cast<int>(BigEndian32(data + 4));
      if (data[8] != 8 || data[12] != 0) return false;  // 8 bits, no interlacing
      channels = data[9] == 6 ? 4 : data[9] == 2 ? 3 : 0;
      if (channels == 0) return false;
    } else if (type == "IDAT") {
      // One zlib stream may be split over several IDAT chunks, so the pieces are joined before
      // inflating.
      compressed.insert(compressed.end(), data, data + length);
    }
    pos += 12 + length;
  }
  if (channels == 0) return false;
  const size_t stride = static_cast<size_t>(width) * channels;
  // One filter byte stands in front of each row: 10 RGB pixels give a stride of 30 and 31 raw
  // bytes.
  std::vector<uint8_t> raw(static_cast<size_t>(height) * (stride + 1));
  uLongf rawSize = raw.size();
  if (uncompress(raw.data(), &rawSize, compressed.data(), compressed.size()) != Z_OK ||
      rawSize != raw.size())
    return false;
  std::vector<uint8_t> pixels(static_cast<size_t>(height) * stride);
  for (int y = 0; y < height; ++y) {
    const uint8_t* line = &raw[static_cast<size_t>(y) * (stride + 1)];
    uint8_t filter = line[0];
    uint8_t* out = &pixels[static_cast<size_t>(y) * stride];
    // Filters refer to finished bytes, so rows are rebuilt from top to bottom and the row above is
    // taken from the output.
    const uint8_t* up = y > 0 ? out - stride : nullptr;
    for (size_t i = 0; i < stride; ++i) {
      int a = i >= static_cast<size_t>(channels) ? out[i - channels] : 0;
      int b = up ? up[i] : 0;
      int c = up && i >= static_cast<size_t>(channels) ? up[i - channels] : 0;
      int x = line[1 + i];
      switch (filter) {
        case 1: x += a; break;
        case 2: x += b; break;
        case 3: x += (a + b) / 2; break;
        case 4: x += Paeth(a, b, c); break;
        default: break;
      }
      out[i] = static_cast<uint8_t>(x);
    }
  }
  gray.resize(static_cast<size_t>(width) * height);
  for (size_t p = 0; p < gray.size(); ++p) {
    const uint8_t* px = &pixels[p * channels];
    // The weights sum to 100, so white stays 255. Pure red gives 76 and counts as dark, pure green
    // gives 150 and does not.
    gray[p] = static_cast<uint8_t>((px[0] * 30 + px[1] * 59 + px[2] * 11) / 100);
  }
  return true;
}

int PngImage::Gray(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 255;
  return gray[static_cast<size_t>(y) * width + x];
}

int PngImage::LongestDarkRun(int y, int x0, int x1) const {
  int best = 0, run = 0;
  for (int x = x0; x < x1; ++x) {
    run = IsDark(x, y) ? run + 1 : 0;
    if (run > best) best = run;
  }
  return best;
}

int PngImage::DarkPixels(int x0, int y0, int x1, int y1) const {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += IsDark(x, y) ? 1 : 0;
  return n;
}

}  // namespace quillet::test
