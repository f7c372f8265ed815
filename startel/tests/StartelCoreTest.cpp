// The header readers, texts and tables of Startel that need no display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/SystemInfo.h"
#include "platform/system/WinExec.h"
#include "startel/core/ExeHeader.h"
#include "startel/core/FileTypes.h"
#include "startel/core/SystemTexts.h"

namespace startel {
namespace {

// The two functions must be inverse to each other for the five options, so that a state can be
// turned back into its button.
TEST(FileTypesTest, StartOptionsAndShowStates) {
  const int shows[] = {5, 3, 2, 4, 7};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(ShowCommandOfOption(i), shows[i]) << i;
    EXPECT_EQ(OptionOfShowCommand(shows[i]), i) << i;
  }
  // An index outside the table falls back to the first entry: -1 gives show state 5, and types 8
  // and -1 both give the exe row. Type 7 is the last real one.
  EXPECT_EQ(ShowCommandOfOption(-1), 5);
  EXPECT_EQ(TypeAt(8).listPattern, std::string("*.exe"));
  EXPECT_EQ(TypeAt(-1).initialPattern, std::string("\\*.exe"));
  EXPECT_EQ(TypeAt(7).listPattern, std::string("*.*"));
}

// The extension is compared without regard to case. Unknown extensions and names without one both
// end up at 7, the type that lists *.*.
TEST(FileTypesTest, TypeIndexOfAFile) {
  const struct {
    const char* path;
    int index;
  } cases[] = {
      {"c:\\a.EXE", 0}, {"c:\\tools\\view.com", 1}, {"x.Bat", 2}, {"b.pcx", 3}, {"b.bmp", 4},
      {"k.dbf", 5},     {"l.txt", 6},              {"y.hlp", 7}, {"c:\\readme", 7},
  };
  for (const auto& c : cases) EXPECT_EQ(TypeIndexOfFile(c.path), c.index) << c.path;
}

// Startel builds its command lines with the platform's one quoting rule, so a chosen path stays
// one word for a program and for the interpreter alike.
TEST(FileTypesTest, ChosenPathsStayOneWord) {
  EXPECT_EQ(sys::QuoteCommandWord("c:\\a\\b.txt"), "c:\\a\\b.txt");
  // A semicolon needs quotes as well as a blank does, although it would not split the word for an
  // ordinary program.
  EXPECT_EQ(sys::QuoteCommandWord("c:\\x;y.txt"), "\"c:\\x;y.txt\"");
  EXPECT_EQ(sys::QuoteCommandWord("c:\\mit blank\\b.txt"), "\"c:\\mit blank\\b.txt\"");
  EXPECT_EQ(sys::SplitCommandLine("xdg-open " + sys::QuoteCommandWord("c:\\mit blank\\b c.txt") + " -x"),
            (std::vector<std::string>{"xdg-open", "c:\\mit blank\\b c.txt", "-x"}));
}

// Folders after the drive give way to "..." from the left until the path fits. The third path has
// 19 characters against a limit of 18: dropping only "a" would give 21, while dropping "a" and
// "bb" gives exactly 18. The file name is never cut, so the result can exceed the limit. The last
// path stays as it is, since putting "..." for "a" would make it longer.
TEST(FileTypesTest, LongPathsAreShortenedInTheMiddle) {
  const struct {
    const char* path;
    size_t max;
    const char* shown;
  } cases[] = {
      {"c:\\tmp\\tool.com", 20, "c:\\tmp\\tool.com"},
      {"c:\\tmp\\startel-demo\\tool.com", 20, "c:\\...\\tool.com"},
      {"c:\\a\\bb\\cc\\tool.com", 18, "c:\\...\\cc\\tool.com"},
      {"c:\\sehr-langer-ordner\\ein-sehr-langer-name.com", 20,
       "c:\\...\\ein-sehr-langer-name.com"},
      {"kein-pfad-aber-lang.com", 5, "kein-pfad-aber-lang.com"},
      {"c:\\a\\b.txt", 5, "c:\\a\\b.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(CompactPath(c.path, c.max), c.shown) << c.path;
}

// Builds a DOS header that is zero apart from its signature, so every field a test does not set
// reads as 0.
std::vector<uint8_t> Mz(size_t size) {
  std::vector<uint8_t> b(size, 0);
  if (size >= 2) b[0] = 'M', b[1] = 'Z';
  return b;
}

// Stores the low byte first, as the header readers expect. There is no bounds check: the caller
// must leave room for at + 1.
void PutWord(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}

// The low word goes first. At 0x3C this fills bytes 60 to 63, which is why the buffers that use it
// are 64 bytes long.
void PutLong(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  PutWord(b, at, uint16_t(v));
  PutWord(b, at + 2, uint16_t(v >> 16));
}

// A header needs the letters MZ in that order and at least 28 bytes. The new header is looked for
// only when its offset is above 28: 28 says no and 29 says yes. 0xFFFFFF00 counts as negative and
// is turned down too.
TEST(ExeHeaderTest, DosHeaders) {
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    bool valid;
    bool lookForNe;
  } cases[] = {
      {"27 bytes", Mz(27), false, false},
      {"28 bytes", Mz(28), true, false},
      {"text", std::vector<uint8_t>{'H', 'a', 'l', 'l', 'o', ' ', 'W', 'e', 'l', 't', '!', '\n',
                                    'H', 'a', 'l', 'l', 'o', ' ', 'W', 'e', 'l', 't', '!', '\n',
                                    'H', 'a', 'l', 'l', 'o'},
       false, false},
      {"ZM", [] { auto b = Mz(64); b[0] = 'Z', b[1] = 'M'; return b; }(), false, false},
      {"offset 0", Mz(64), true, false},
      {"offset 28", [] { auto b = Mz(64); PutLong(b, 0x3C, 28); return b; }(), true, false},
      {"offset 29", [] { auto b = Mz(64); PutLong(b, 0x3C, 29); return b; }(), true, true},
      {"negative", [] { auto b = Mz(64); PutLong(b, 0x3C, 0xFFFFFF00u); return b; }(), true, false},
      // The offset field lies past what was read: it counts as 0.
      {"40 bytes", [] { auto b = Mz(40); return b; }(), true, false},
  };
  for (const auto& c : cases) {
    DosHeaderInfo info;
    EXPECT_EQ(ReadDosHeader(c.bytes.data(), c.bytes.size(), info), c.valid) << c.name;
    // The offset is only meaningful once the header was accepted, so it is not looked at for the
    // other rows.
    if (c.valid) {
      EXPECT_EQ(HasNewHeaderOffset(info), c.lookForNe) << c.name;
    }
  }
}

TEST(ExeHeaderTest, WindowsHeaders) {
  std::vector<uint8_t> ne(65, 0);
  // Byte 63 holds the major version and byte 62 the minor one, so 3 and 10 read as 3.10. Byte 12
  // carries the flags that decide the mode text.
  ne[0] = 'N', ne[1] = 'E', ne[12] = 0x08, ne[62] = 10, ne[63] = 3;
  WinHeaderInfo info;
  ASSERT_TRUE(ReadWinHeader(ne.data(), ne.size(), info));
  EXPECT_EQ(WindowsVersionText(info), "3.10");
  EXPECT_EQ(ModeText(info), "Protected");
  ne[12] = 0x02, ne[62] = 0;
  ASSERT_TRUE(ReadWinHeader(ne.data(), ne.size(), info));
  EXPECT_EQ(WindowsVersionText(info), "3.0");
  EXPECT_EQ(ModeText(info), "Protected+Real");
  // The buffer really has 65 bytes; only the stated size is one less, so this shows that the
  // length passed in is respected.
  EXPECT_FALSE(ReadWinHeader(ne.data(), 64, info)) << "shorter than 65 bytes";
  std::vector<uint8_t> pe = ne;
  pe[0] = 'P';
  EXPECT_FALSE(ReadWinHeader(pe.data(), pe.size(), info));
}

// The extra amounts count in paragraphs of 16 bytes. In the last row 640 of them are 10240 bytes
// or 10 KB, which lifts the minimum from 32767 to 32777 KB, while a maxExtra of 0 leaves the
// maximum at the image size. The all-zero row must give 0 KB and not wrap below zero.
TEST(ExeHeaderTest, DosLoadSizes) {
  const struct {
    uint16_t pages, lastPage, header, minExtra, maxExtra;
    const char* image;
    const char* minimum;
    const char* maximum;
  } cases[] = {
      {4, 256, 32, 0, 65535, "         1 KB", "         1 KB", "      1024 KB"},
      {0, 0, 0, 0, 0, "         0 KB", "         0 KB", "         0 KB"},
      {65535, 1023, 0, 640, 0, "     32767 KB", "     32777 KB", "     32767 KB"},
  };
  for (const auto& c : cases) {
    DosHeaderInfo info;
    info.pages = c.pages, info.lastPageBytes = c.lastPage, info.headerParagraphs = c.header;
    info.minExtra = c.minExtra, info.maxExtra = c.maxExtra;
    const DosSizes sizes = DosLoadSizes(info);
    EXPECT_EQ(RightAlignedKb(sizes.image), c.image);
    EXPECT_EQ(RightAlignedKb(sizes.minimum), c.minimum);
    EXPECT_EQ(RightAlignedKb(sizes.maximum), c.maximum);
  }
}

TEST(ExeHeaderTest, FileTimeAndSizes) {
  // The date goes into the high word with years counted from 1980, the time into the low word.
  const uint32_t date = ((1992 - 1980) << 9) | (3 << 5) | 5, time = (15 << 11) | (10 << 5) | 0;
  // Seconds are stored in steps of two, so the 29 in the next check is shown as 58. Its year 2107
  // is 1980 + 127, the most that seven bits can hold.
  EXPECT_EQ(FormatFileTime((date << 16) | time), "05.03.1992, 15:10:00h");
  EXPECT_EQ(FormatFileTime((((2107 - 1980) << 9 | 12 << 5 | 31) << 16) | (23 << 11 | 59 << 5 | 29)),
            "31.12.2107, 23:59:58h");
  // A zero stamp is formatted as it is, with day and month 00, and is not treated as an error.
  EXPECT_EQ(FormatFileTime(0), "00.00.1980, 00:00:00h");
  // The size is the whole number of KB plus one, even when nothing is left over: 0 bytes give 1
  // and 1024 bytes give 2.
  EXPECT_EQ(SizeInKb(0), 1);
  EXPECT_EQ(SizeInKb(1024), 2);
  EXPECT_EQ(SizeInKb(5LL << 30), (5LL << 20) + 1) << "a 5 GB file does not wrap";
}

TEST(SystemTextsTest, TheNineValuesFromTheFigures) {
  // The DOS version sits in the high word with its major number in the top byte. The Windows
  // version in the low word is the other way round, with its major number in the lowest byte.
  const uint32_t dos330 = (3u << 24 | 30u << 16), win310 = 3 | (10 << 8);
  const struct {
    uint32_t version, flags;
    std::vector<std::string> texts;  // mode, EMS, CPU, coprocessor
  } cases[] = {
      {dos330 | win310, sys::WF_ENHANCED | sys::WF_CPU386 | sys::WF_80x87,
       {"386 Enhanced", "No EMS", "80386", "Vorhanden!"}},
      {dos330 | win310, sys::WF_STANDARD | sys::WF_CPU286, {"Standard", "No EMS", "80286", "Nicht vorhanden!"}},
      {dos330 | win310, WF_LARGEFRAME | sys::WF_CPU086, {"Real Mode", "Large Frame EMS", "8088/8086", "Nicht vorhanden!"}},
      {dos330 | win310, WF_SMALLFRAME | sys::WF_CPU186, {"Real Mode", "Small Frame EMS", "80186", "Nicht vorhanden!"}},
      {dos330 | win310, sys::WF_CPU486 | sys::WF_CPU386, {"Real Mode", "No EMS", "80386", "Nicht vorhanden!"}},
      {dos330 | win310, sys::WF_CPU486, {"Real Mode", "No EMS", "80486", "Nicht vorhanden!"}},
      {dos330 | win310, sys::WF_ENHANCED | sys::WF_STANDARD | sys::WF_80x87,
       {"386 Enhanced", "No EMS", "80586 (?)", "Vorhanden!"}},
  };
  // The order of the flag tests shows in the rows with two flags: enhanced wins over standard, and
  // 386 over 486. Without a mode flag the text is Real Mode, and without a CPU flag it is 80586
  // (?).
  for (const auto& c : cases) {
    SystemFigures f;
    // The task count lies above 65535, so a 16-bit value on the way to the text would show up.
    f.version = c.version, f.flags = c.flags, f.tasks = 70000;
    // 3 << 40 bytes are 3221225472 KB, and the 2048 unbanked bytes add 2 KB when EMS is present.
    // The largest block of 1023 bytes rounds down to 0 KB.
    f.freeSpace = 3ULL << 40, f.freeUnbanked = 2048, f.largestBlock = 1023;
    // The two words are joined when there is no coprocessor and the second stands alone when there
    // is one. Either way the first letter is made a capital.
    const SystemTexts t = MakeSystemTexts(f, "nicht ", "vorhanden!");
    EXPECT_EQ(t.dosVersion, "3.30");
    EXPECT_EQ(t.windowsVersion, "3.10");
    EXPECT_EQ((std::vector<std::string>{t.mode, t.ems, t.cpu, t.coprocessor}), c.texts) << c.flags;
    EXPECT_EQ(t.tasks, "70000");
    const bool ems = c.flags & (WF_LARGEFRAME | WF_SMALLFRAME);
    EXPECT_EQ(t.freeMemory, ems ? "3221225474 KB" : "3221225472 KB") << "64 bits, plus unbanked with EMS";
    EXPECT_EQ(t.largestBlock, "0 KB");
  }
  SystemFigures dos5;
  // A minor version of 0 is written with one digit, so this reads 5.0 and not 5.00.
  dos5.version = 5u << 24;
  EXPECT_EQ(MakeSystemTexts(dos5, "nicht ", "vorhanden!").dosVersion, "5.0");
}

}  // namespace
}  // namespace startel
