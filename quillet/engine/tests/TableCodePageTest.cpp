#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "quillet/engine/TableCodePage.h"
#include "quillet/engine/TableFile.h"
#include "quillet/engine/tests/CaseName.h"
#include "quillet/engine/tests/EngineTestSupport.h"
#include "quillet/engine/tests/PeerPrograms.h"

namespace quillet::testing {
namespace {

using sys::TextPage;

struct CpgCase {
  const char* text;
  std::optional<TextPage> page;
};

class CpgNameTest : public ::testing::TestWithParam<CpgCase> {};

TEST_P(CpgNameTest, NamesAsOtherProgramsWriteThem) {
  EXPECT_EQ(TextPageFromCpg(GetParam().text), GetParam().page) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Names, CpgNameTest,
    ::testing::Values(CpgCase{"UTF-8", TextPage::Utf8}, CpgCase{"utf8\r\n", TextPage::Utf8},
                      CpgCase{"1252", TextPage::Cp1252}, CpgCase{"ANSI 1252", TextPage::Cp1252},
                      CpgCase{"CP1252", TextPage::Cp1252}, CpgCase{"ISO-8859-1", TextPage::Latin1},
                      CpgCase{"88591", TextPage::Latin1}, CpgCase{"850", TextPage::Cp850},
                      CpgCase{"IBM437", TextPage::Cp437}, CpgCase{" 852 ", TextPage::Cp852},
                      CpgCase{"windows-1250", TextPage::Cp1250}, CpgCase{"1251", std::nullopt},
                      CpgCase{"", std::nullopt}, CpgCase{"\xEF\xBB\xBFUTF-8", TextPage::Utf8}),
    [](const auto& info) { return TestCaseName(info.param.text); });

// "Grüße" stored in the declared page, read as ANSI, and "Ärger" written back in that page.
struct DeclaredCase {
  const char* name;
  uint8_t languageDriver;
  const char* cpg;  // nullptr: none
  std::string stored;
  std::string written;
  const char* encoding;  // Python's name of the page
};
void PrintTo(const DeclaredCase& c, std::ostream* os) { *os << c.name; }

class TableCodePageTest : public EngineTest, public ::testing::WithParamInterface<DeclaredCase> {};

TEST_P(TableCodePageTest, ReadsAndWritesTheDeclaredPage) {
  const DeclaredCase& c = GetParam();
  host.backups = 0;
  std::string bytes = TableImage().Field("NAME", 'C', 12).Record({c.stored}).Record({"x"}).Bytes();
  bytes[29] = char(c.languageDriver);
  WriteFile("t.dbf", bytes);
  if (c.cpg) WriteFile("t.cpg", c.cpg);
  std::unique_ptr<TableFile> table = TableFile::Open(Dos("T.DBF"));
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(table->ReadRecord(1));
  std::string text;
  ASSERT_TRUE(table->GetField(0, text));
  EXPECT_EQ(text, "Gr\xFC\xDF" "e");
  ASSERT_TRUE(table->ReadRecord(2));
  ASSERT_TRUE(table->PutField(*table->Field(0), "\xC4rger"));
  table.reset();
  std::string field = c.written;
  field.resize(12, ' ');
  EXPECT_EQ(ReadFile("t.dbf").substr(TableImage().Field("NAME", 'C', 12).RecordAt(2) + 1, 12), field);

  if (const std::string& why = PeerUnusable("dbfread"); !why.empty())
    GTEST_SKIP() << "the other reader is not asked: dbfread cannot take part: " << why;
  EXPECT_EQ(Peer("dbfread '" + Host("t.dbf") + "' " + c.encoding), "Grüße\nÄrger\n");
}

INSTANTIATE_TEST_SUITE_P(
    Pages, TableCodePageTest,
    ::testing::Values(
        // Undeclared: code page 850, as the DOS tables the program was written for.
        DeclaredCase{"Undeclared", 0x00, nullptr, "Gr\x81\xE1" "e", "\x8Erger", "cp850"},
        // Undeclared, but its text is UTF-8 (as LibreOffice writes tables).
        DeclaredCase{"UndeclaredUtf8", 0x00, nullptr, "Gr\xC3\xBC\xC3\x9F" "e", "\xC3\x84rger",
                     "utf-8"},
        DeclaredCase{"UndeclaredAnsi", 0x00, nullptr, "Gr\xFC\xDF" "e", "\xC4rger", "cp1252"},
        DeclaredCase{"Driver437", 0x01, nullptr, "Gr\x81\xE1" "e", "\x8Erger", "cp437"},
        DeclaredCase{"Driver850", 0x02, nullptr, "Gr\x81\xE1" "e", "\x8Erger", "cp850"},
        DeclaredCase{"Driver1252", 0x03, nullptr, "Gr\xFC\xDF" "e", "\xC4rger", "cp1252"},
        DeclaredCase{"DriverAnsi", 0x57, nullptr, "Gr\xFC\xDF" "e", "\xC4rger", "cp1252"},
        DeclaredCase{"Driver852", 0x64, nullptr, "Gr\x81\xE1" "e", "\x8Erger", "cp852"},
        DeclaredCase{"Driver1250", 0xC8, nullptr, "Gr\xFC\xDF" "e", "\xC4rger", "cp1250"},
        // A driver the suite has no table for (1251) reads as 850.
        DeclaredCase{"Driver1251", 0xC9, nullptr, "Gr\x81\xE1" "e", "\x8Erger", "cp850"},
        // The .cpg wins over the language driver.
        DeclaredCase{"CpgUtf8", 0x57, "UTF-8", "Gr\xC3\xBC\xC3\x9F" "e", "\xC3\x84rger", "utf-8"},
        DeclaredCase{"CpgLatin1", 0x02, "ISO-8859-1", "Gr\xFC\xDF" "e", "\xC4rger", "latin-1"},
        DeclaredCase{"Cpg850", 0x03, "850", "Gr\x81\xE1" "e", "\x8Erger", "cp850"},
        DeclaredCase{"Cpg1252", 0x00, "1252", "Gr\xFC\xDF" "e", "\xC4rger", "cp1252"},
        DeclaredCase{"CpgUnknownFallsToTheDriver", 0x03, "KOI8-R", "Gr\xFC\xDF" "e", "\xC4rger",
                     "cp1252"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, AUtf8TableKeepsWholeCharactersWithinTheFieldLength) {
  host.backups = 0;
  WriteFile("u.dbf", TableImage().Field("NAME", 'C', 6).Record({""}).Bytes());
  WriteFile("u.cpg", "UTF-8");
  std::unique_ptr<TableFile> table = TableFile::Open(Dos("U.DBF"));
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(table->ReadRecord(1));
  // Five characters, seven bytes: the last umlaut does not fit whole and is left out.
  ASSERT_TRUE(table->PutField(*table->Field(0), "\xE4\xF6xy\xFC"));
  table.reset();
  EXPECT_EQ(ReadFile("u.dbf").substr(TableImage().Field("NAME", 'C', 6).RecordAt(1) + 1, 6),
            "\xC3\xA4\xC3\xB6xy");
}

TEST_F(EngineTest, AnUndeclaredTableReadsEveryByteInCodePage850AsBefore) {
  std::string all;
  for (int b = 0x80; b <= 0xFF; ++b) all += char(b);
  // Also the bytes of UTF-8 sequences, in a table whose other bytes are not.
  WriteFile("d.dbf", TableImage().Field("A", 'C', 128).Field("B", 'C', 4).Record({all, "\xC3\xBC"}).Bytes());
  std::unique_ptr<TableFile> table = TableFile::Open(Dos("D.DBF"));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->TextPage(), sys::TextPage::Cp850);
  ASSERT_TRUE(table->ReadRecord(1));
  std::string text;
  ASSERT_TRUE(table->GetField(0, text));
  EXPECT_EQ(text, sys::OemToAnsi(all));
  ASSERT_TRUE(table->GetField(1, text));
  EXPECT_EQ(text, sys::OemToAnsi("\xC3\xBC"));
}

TEST(LooksLikeUtf8Test, OnlyWellFormedSequences) {
  EXPECT_TRUE(LooksLikeUtf8("M\xC3\xBCller", 7));
  EXPECT_FALSE(LooksLikeUtf8("M\x81ller", 6));       // 850
  EXPECT_FALSE(LooksLikeUtf8("Stra\xE1" "e", 6));    // 850 sharp s
  EXPECT_FALSE(LooksLikeUtf8("M\xFCller", 6));       // 1252
  EXPECT_FALSE(LooksLikeUtf8("ascii", 5));
  EXPECT_FALSE(LooksLikeUtf8("\xC3", 1));
  EXPECT_FALSE(LooksLikeUtf8("\xC0\x80", 2));       // overlong
  EXPECT_FALSE(LooksLikeUtf8("\xC2\x8Egypten", 8));  // 850 corner and umlaut, a C1 control
}

TEST(LooksLikeAnsiTest, LettersIn1252ThatAreNoneIn850) {
  EXPECT_TRUE(LooksLikeAnsi("M\xFCller", 6));
  EXPECT_TRUE(LooksLikeAnsi("\xC4rger Gr\xFC\xDF" "e", 11));
  EXPECT_FALSE(LooksLikeAnsi("M\x81ller \x84", 8));        // 850 umlauts
  EXPECT_FALSE(LooksLikeAnsi("\x8E \x9A Stra\xE1" "e", 11));  // Ä Ü ß of 850: letters in both
  EXPECT_FALSE(LooksLikeAnsi("M\xFCller \x84", 8));        // „ is no letter in 1252
  EXPECT_FALSE(LooksLikeAnsi("ascii", 5));
}

TEST_F(EngineTest, FieldNamesAreReadInTheDeclaredPage) {
  std::string bytes = TableImage().Field("GR\x9A\xE1", 'C', 4).Bytes();  // GRÜß in 850
  WriteFile("n.dbf", bytes);
  std::unique_ptr<TableFile> table = TableFile::Open(Dos("N.DBF"));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Field(0)->Name, "GR\xDC\xDF");
}

}  // namespace
}  // namespace quillet::testing
