// Writes a program's icon resource as the PNG files of the desktop's icon theme:
//   <program>_icon OUTDIR NAME SIZE...  ->  OUTDIR/<SIZE>x<SIZE>/apps/NAME.png
// The build links it against the program's resources, so the desktop shows the icon the
// program's own windows show.

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include SUITE_ICON_HEADER
#include "platform/system/Resources.h"

namespace {

// Straight RGBA, each channel 0..1.
struct Pixel {
  // The default is fully transparent, which ParseColor returns for "none". Scale also uses a Pixel
  // as a running sum, where the values are weighted and may exceed 1.
  double r = 0, g = 0, b = 0, a = 0;
};

// Pixels lie row by row, and the vector must hold width * height of them, since At checks no
// bounds. The cast in At makes the product a size_t, so a large image does not overflow int.
struct Image {
  int width = 0, height = 0;
  std::vector<Pixel> pixels;
  Pixel& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Pixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RGB", "#RRGGBB" or "#RRRRGGGGBBBB", "None", or one of the few names icons use.
std::optional<Pixel> ParseColor(std::string text) {
  // The name table is in lower case. The cast to unsigned char is needed because tolower is
  // undefined for negative values.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (text == "none") return Pixel{};
  static const std::map<std::string, std::string> names = {
      {"black", "#000000"}, {"white", "#ffffff"}, {"red", "#ff0000"},   {"green", "#00ff00"},
      {"blue", "#0000ff"},  {"yellow", "#ffff00"}, {"cyan", "#00ffff"}, {"magenta", "#ff00ff"},
      {"gray", "#bebebe"},  {"grey", "#bebebe"}};
  // A name is replaced by its hex text and then goes through the same parsing as a typed colour.
  if (auto named = names.find(text); named != names.end()) text = named->second;
  // The digits must divide evenly among three channels, and the minimum size rules out a bare "#",
  // whose zero digits would also divide by three.
  if (text.empty() || text[0] != '#' || (text.size() - 1) % 3 != 0 || text.size() < 4) return {};
  const size_t digits = (text.size() - 1) / 3;
  double channel[3];
  for (int i = 0; i < 3; ++i) {
    unsigned long value = 0;
    for (size_t d = 0; d < digits; ++d) {
      const int h = HexDigit(text[1 + i * digits + d]);
      if (h < 0) return {};
      value = value * 16 + static_cast<unsigned long>(h);
    }
    // Dividing by the largest value of that many digits makes full intensity 1 at each precision:
    // "#f80" gives 15/15, 8/15 and 0, and "#ff8000" gives 255/255, 128/255 and 0.
    channel[i] = static_cast<double>(value) / static_cast<double>((1ul << (4 * digits)) - 1);
  }
  return Pixel{channel[0], channel[1], channel[2], 1.0};
}

// The XPM lines of an image resource: "W H COLOURS CHARS", the colour table, the rows.
std::optional<Image> DecodeXpm(const std::vector<std::string>& xpm, std::string& error) {
  int width = 0, height = 0, colours = 0, chars = 0;
  // The line count is tested here once, so the indexing of colour lines and rows below stays in
  // range. Lines beyond the rows are ignored.
  if (xpm.empty() || std::sscanf(xpm[0].c_str(), "%d %d %d %d", &width, &height, &colours, &chars) != 4 ||
      width <= 0 || height <= 0 || colours <= 0 || chars <= 0 ||
      xpm.size() < 1 + static_cast<size_t>(colours) + static_cast<size_t>(height)) {
    error = "bad XPM header";
    return {};
  }
  std::map<std::string, Pixel> table;
  for (int i = 0; i < colours; ++i) {
    const std::string& line = xpm[1 + static_cast<size_t>(i)];
    if (line.size() < static_cast<size_t>(chars)) {
      error = "short colour line";
      return {};
    }
    // The pixel code is cut off by its length before the line is split into words, because a code
    // may itself be made of blanks, as in "  c None".
    std::istringstream words(line.substr(static_cast<size_t>(chars)));
    std::string key, value;
    std::optional<Pixel> colour;
    // The rest is read as pairs of single words. Only the "c" entry counts, other keys are passed
    // over, and if "c" comes twice the last one wins.
    while (words >> key >> value) {
      if (key == "c") colour = ParseColor(value);
    }
    if (!colour) {
      error = "no colour in \"" + line + "\"";
      return {};
    }
    // A code that is defined twice keeps its later colour.
    table[line.substr(0, static_cast<size_t>(chars))] = *colour;
  }
  Image image{width, height, std::vector<Pixel>(static_cast<size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    const std::string& row = xpm[1 + static_cast<size_t>(colours) + static_cast<size_t>(y)];
    // A row may be longer than needed, but a shorter one would make the substr below fail or
    // return a cut code.
    if (row.size() < static_cast<size_t>(width) * chars) {
      error = "short row " + std::to_string(y);
      return {};
    }
    for (int x = 0; x < width; ++x) {
      // Codes have a fixed width: with 2 characters per pixel, x = 3 reads characters 6 and 7.
      const auto found = table.find(row.substr(static_cast<size_t>(x) * chars, chars));
      if (found == table.end()) {
        error = "unknown colour in row " + std::to_string(y);
        return {};
      }
      image.At(x, y) = found->second;
    }
  }
  return image;
}

// Each target pixel averages the source area it covers (weighted by opacity, so a transparent
// pixel's colour never bleeds in): whole multiples stay crisp, other sizes blend at the edges.
Image Scale(const Image& from, int size) {
  // The size must be above 0, which main tests before it calls; a zero would divide by zero below.
  Image to{size, size, std::vector<Pixel>(static_cast<size_t>(size) * size)};
  const double sx = static_cast<double>(from.width) / size, sy = static_cast<double>(from.height) / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Pixel sum;
      // The area covered, in source pixels. From 32 to 24, sx is 1.333 and target pixel 1 spans
      // 1.333 to 2.667, taking 0.667 each of source pixels 1 and 2.
      const double x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
      // The test against the source height stops a y1 that rounding put slightly past the edge
      // from reading another row; the inner loop does the same for columns.
      for (int v = static_cast<int>(y0); v < from.height && v < y1; ++v) {
        const double h = std::min<double>(v + 1, y1) - std::max<double>(v, y0);
        for (int u = static_cast<int>(x0); u < from.width && u < x1; ++u) {
          const double w = (std::min<double>(u + 1, x1) - std::max<double>(u, x0)) * h;
          const Pixel& p = from.At(u, v);
          sum.r += p.r * p.a * w;
          sum.g += p.g * p.a * w;
          sum.b += p.b * p.a * w;
          sum.a += p.a * w;
        }
      }
      const double area = sx * sy;
      Pixel& out = to.At(x, y);
      out.a = sum.a / area;
      // Opacity is averaged over the whole area, but colour is divided by the summed opacity to
      // make it straight again. Half opaque red and half transparent gives red 1 with opacity 0.5.
      // Without any opacity the colour stays 0, which avoids 0/0.
      if (sum.a > 0) out = {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, out.a};
    }
  }
  return to;
}

// Writes the length, type, data and checksum of a PNG chunk, numbers with the high byte first. The
// length counts the data alone, while the checksum covers type and data. The type must have four
// characters.
void PutChunk(std::string& png, const char* type, const std::string& data) {
  const uint32_t length = static_cast<uint32_t>(data.size());
  for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((length >> shift) & 0xFF);
  const std::string body = std::string(type, 4) + data;
  png += body;
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((crc >> shift) & 0xFF);
}

std::string Be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

// Adding 0.5 rounds to the nearest step, so 0.5 becomes 128. The clamp catches averages that
// rounding pushed just past 1, which would not fit the byte.
uint8_t Byte(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); }

bool WritePng(const Image& image, const std::filesystem::path& path) {
  std::string raw;
  for (int y = 0; y < image.height; ++y) {
    // Each row starts with its own filter byte, so a 16 pixel wide row takes 1 + 16 * 4 = 65
    // bytes.
    raw += '\0';  // no filter
    for (int x = 0; x < image.width; ++x) {
      const Pixel& p = image.At(x, y);
      raw += static_cast<char>(Byte(p.r));
      raw += static_cast<char>(Byte(p.g));
      raw += static_cast<char>(Byte(p.b));
      raw += static_cast<char>(Byte(p.a));
    }
  }
  // Goes in as the room available and comes back as the length used. The string is cut to that
  // length afterwards, or its unused zero bytes would end up in the IDAT chunk.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 9) != Z_OK)
    return false;
  packed.resize(packedSize);

  std::string png = "\x89PNG\r\n\x1a\n";
  // 8 bits per channel, RGBA, deflate, standard filters, not interlaced.
  PutChunk(png, "IHDR", Be32(image.width) + Be32(image.height) + std::string("\x08\x06\x00\x00\x00", 5));
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", "");
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << png;
  // Flushing before the test brings out write errors that buffering would hide; a file that failed
  // to open also gives false here.
  return static_cast<bool>(out.flush());
}

}  // namespace

// Returns 2 for wrong usage and 1 if the icon is absent, cannot be decoded or cannot be written.
int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s OUTDIR NAME SIZE...\n", argv[0]);
    return 2;
  }
  SUITE_ICON_REGISTER();
  // The program's own icon is its first one.
  const sys::ImageResource* icon = nullptr;
  // Ids are tried upwards from 1 to 65535 and the search stops at the first hit, so the lowest
  // registered id wins.
  for (int id = 1; id < 0x10000 && !icon; ++id) icon = sys::FindIcon(id);
  if (!icon) {
    std::fprintf(stderr, "%s: the program registers no icon\n", argv[0]);
    return 1;
  }
  std::string error;
  // The icon is decoded once and each size is scaled from that original, so the order of the sizes
  // does not affect the result.
  const std::optional<Image> image = DecodeXpm(icon->xpm, error);
  if (!image) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
    return 1;
  }
  // The first size that fails ends the run; files already written for earlier sizes stay.
  for (int i = 3; i < argc; ++i) {
    // Text that is no number gives 0, which the test below refuses before Scale is called.
    const int size = std::atoi(argv[i]);
    const std::string dir = std::to_string(size) + "x" + std::to_string(size);
    if (size <= 0 || !WritePng(Scale(*image, size), std::filesystem::path(argv[1]) / dir / "apps" /
                                                         (std::string(argv[2]) + ".png"))) {
      std::fprintf(stderr, "%s: cannot write the %s icon\n", argv[0], dir.c_str());
      return 1;
    }
  }
  return 0;
}
