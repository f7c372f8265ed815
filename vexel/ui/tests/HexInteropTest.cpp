#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/Captured.h"
#include "vexel/ui/tests/VexelFixture.h"

namespace vexel::test {
namespace {

// One line of a dump: offset, pairs and characters.
struct DumpLine {
  std::string offset;
  std::vector<std::string> pairs;
  std::string chars;
};

std::vector<DumpLine> XxdLines(const std::string& hostPath) {
  std::vector<DumpLine> lines;
  std::istringstream dump(uitest::Captured("xxd -g1 -u '" + hostPath + "'"));
  for (std::string text; std::getline(dump, text);) {
    DumpLine line;
    const size_t colon = text.find(':');
    for (char c : text.substr(0, colon)) line.offset += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    size_t i = colon + 2;
    while (i + 2 <= text.size() && text[i] != ' ') {
      line.pairs.push_back(text.substr(i, 2));
      i += 3;
    }
    line.chars = text.substr(colon + 2 + 16 * 3 + 1, line.pairs.size());
    lines.push_back(line);
  }
  return lines;
}

// The pane's lines as it paints them, column by column from the left.
std::vector<DumpLine> PaneLines(HexPane& pane) {
  std::map<int, std::map<int, std::string>> byLine;
  for (const PaintedText& t : PaintLines(pane, 1 << 30).texts) byLine[t.y][t.x] = t.text;
  std::vector<DumpLine> lines;
  for (const auto& [y, texts] : byLine) {
    DumpLine line;
    for (const auto& [x, text] : texts) {
      if (line.offset.empty()) line.offset = text;
      else if (text.size() == 2) line.pairs.push_back(text);
      else line.chars += text;
    }
    lines.push_back(line);
  }
  return lines;
}

class HexInteropTest : public VexelTest {};

// For each file the pane's dump and xxd's agree line by line: offsets and pairs exactly; a
// character that xxd shows as an ASCII letter or digit shows the same, and every other byte as
// "." unless it is a letter of the ANSI set.
TEST_F(HexInteropTest, PaintedLinesAgreeWithXxd) {
  if (!XxdUnusable().empty()) GTEST_SKIP() << XxdUnusable();
  std::string binary;
  for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
  Write("text.txt", "Vexel zeigt jede Datei als Hex-Dump.\nZeile zwei, 1234567890.\n");
  Write("binary.bin", binary + binary);
  Write("kurz.bin", std::string("Odd size: 37 bytes, not 16-aligned!!", 37));
  std::filesystem::copy_file(VEXEL_SAMPLE, HostPath("muster.bin"));
  for (const char* name : {"text.txt", "binary.bin", "kurz.bin", "muster.bin"}) {
    SCOPED_TRACE(name);
    HexWindow* w = Open(name);
    ASSERT_TRUE(w);
    const std::vector<DumpLine> expected = XxdLines(HostPath(name));
    const std::vector<DumpLine> painted = PaneLines(*w->Pane);
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(painted.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      const DumpLine& e = expected[i];
      const DumpLine& p = painted[i];
      EXPECT_EQ(p.offset, e.offset);
      EXPECT_EQ(p.pairs, e.pairs) << e.offset;
      ASSERT_EQ(p.chars.size(), e.chars.size()) << e.offset;
      for (size_t j = 0; j < e.chars.size(); ++j) {
        const auto byte = static_cast<unsigned char>(std::stoi(e.pairs[j], nullptr, 16));
        if (std::isalnum(static_cast<unsigned char>(e.chars[j])))
          EXPECT_EQ(p.chars[j], e.chars[j]) << e.offset << " +" << j;
        else if (byte < 0x80)
          EXPECT_EQ(p.chars[j], '.') << e.offset << " +" << j;
        else
          EXPECT_TRUE(p.chars[j] == '.' || static_cast<unsigned char>(p.chars[j]) == byte) << e.offset << " +" << j;
      }
    }
    user.reset();
    app.reset();
  }
}

}  // namespace
}  // namespace vexel::test
