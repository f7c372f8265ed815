/*
 * Checks how a table's text page is found, used and recorded, from the name in a .cpg file down to
 * single bytes in the records. The table tests write a file byte by byte, open it through
 * TableFile, read or change a field as ANSI text, and compare that text or the stored bytes with
 * what the page demands. The page comes from the .cpg, else from the language driver byte, else
 * from a guess over the stored text. Tests that look at a changed file close the table first. The
 * two guessing functions and the .cpg name parser are also called directly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>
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
  // No value means that the name stands for no page the engine knows, which is a valid answer and
  // not an error.
  std::optional<TextPage> page;
};

class CpgNameTest : public ::testing::TestWithParam<CpgCase> {};

TEST_P(CpgNameTest, NamesAsOtherProgramsWriteThem) {
  EXPECT_EQ(TextPageFromCpg(GetParam().text), GetParam().page) << GetParam().text;
}

// Letter case, a missing hyphen, a prefix such as CP, IBM or ANSI, blanks or a line end around the
// name, and a UTF-8 byte order mark in front of it make no difference. 1251 yields no page, and a
// table with such a .cpg goes by its language driver, as CpgUnknownFallsToTheDriver below shows.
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
  // Becomes part of the test's name, so it must be unique in the list and hold only letters,
  // digits and underscores.
  const char* name;
  uint8_t languageDriver;
  const char* cpg;  // nullptr: none
  std::string stored;
  std::string written;
  const char* encoding;  // Python's name of the page
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure;
// without it the struct would be shown as raw bytes.
void PrintTo(const DeclaredCase& c, std::ostream* os) { *os << c.name; }

class TableCodePageTest : public EngineTest, public ::testing::WithParamInterface<DeclaredCase> {};

TEST_P(TableCodePageTest, ReadsAndWritesTheDeclaredPage) {
  const DeclaredCase& c = GetParam();
  // With backups on, the first change would also copy the table to a backup file, which plays no
  // part here.
  host.backups = 0;
  std::string bytes = TableImage().Field("NAME", 'C', 12).Record({c.stored}).Record({"x"}).Bytes();
  // Byte 29 of the header is the language driver. It is patched into the finished image, before
  // Open reads it.
  bytes[29] = char(c.languageDriver);
  WriteFile("t.dbf", bytes);
  if (c.cpg) WriteFile("t.cpg", c.cpg);
  std::unique_ptr<TableFile> table = TableFile::Open(Dos("T.DBF"));
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(table->ReadRecord(1));
  std::string text;
  ASSERT_TRUE(table->GetField(0, text));
  // The literal is split because a hex escape takes every hex digit that follows: "\xDFe" would be
  // one escape too large for a char.
  EXPECT_EQ(text, "Gr\xFC\xDF" "e");
  // GetField and PutField work on the record read last, so record 2 must be read before the change
  // or "Ärger" would land in record 1.
  ASSERT_TRUE(table->ReadRecord(2));
  ASSERT_TRUE(table->PutField(*table->Field(0), "\xC4rger"));
  table.reset();
  std::string field = c.written;
  field.resize(12, ' ');
  // The + 1 steps over the deletion flag. With one field of 12 the header takes 65 bytes and a
  // record 13, so record 2 starts at 78 and its text at 79. In UTF-8 "Ärger" fills 6 bytes and 6
  // blanks follow; in 850 it is 5 and 7.
  EXPECT_EQ(ReadFile("t.dbf").substr(TableImage().Field("NAME", 'C', 12).RecordAt(2) + 1, 12), field);

  // Asked last, so that the engine's own bytes are checked even where the peer program is absent.
  // The skip leaves the function here, and a failure recorded above still fails the test.
  if (const std::string& why = PeerUnusable("dbfread"); !why.empty())
    GTEST_SKIP() << "the other reader is not asked: dbfread cannot take part: " << why;
  EXPECT_EQ(Peer("dbfread '" + Host("t.dbf") + "' " + c.encoding), "Grüße\nÄrger\n");
}

// One spelling serves several pages: 437, 850 and 852 agree on ü, ß and Ä (81, E1, 8E), and 1250,
// 1252 and Latin-1 agree on FC, DF and C4.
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

// A table's page is decided once: the guess of a table that declares none, then what the first
// byte from 0x80 typed into it writes down, so that the next opening reads it the same way.
struct DecisionCase {
  const char* name;
  uint8_t driver;                      // byte 29 as found
  std::vector<std::string> stored;     // the records' text, in their page
  int32_t asciiBefore;                 // that many ASCII records come first
  TextPage guessed;
  // Expected both right after the typing and after the next opening.
  PageSource decided;
  const char* typed;                   // ANSI, into record 1
  const char* bytes;                   // what record 1 then holds
  uint8_t driverAfter;
  const char* cpgAfter;                // nothing: no .cpg
};
void PrintTo(const DecisionCase& c, std::ostream* os) { *os << c.name; }

class CodePageDecisionTest : public EngineTest, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(CodePageDecisionTest, TheFirstHighByteWritesThePageDownAndItNeverFlips) {
  const DecisionCase& c = GetParam();
  host.backups = 0;
  TableImage image;
  image.Field("NAME", 'C', 12);
  image.Record({"Anna"});
  // These push the first telling byte far back: with 20000 of them the umlaut sits in record
  // 20002, some 260,000 bytes into the file, so a guess from the beginning alone would miss it.
  for (int32_t k = 0; k < c.asciiBefore; ++k) image.Record({"Z" + std::to_string(k)});
  for (const std::string& text : c.stored) image.Record({text});
  std::string bytes = image.Bytes();
  bytes[29] = static_cast<char>(c.driver);
  WriteFile("t.dbf", bytes);
  {
    // The block closes this table before the file is opened again. While it is open it holds the
    // file's lock, and a second Open would give a read-only table and raise a message.
    std::unique_ptr<TableFile> table = TableFile::Open(Dos("T.DBF"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->TextPage(), c.guessed);
    ASSERT_TRUE(table->ReadRecord(1));
    ASSERT_TRUE(table->PutField(*table->Field(0), c.typed));
    // Checked while the table is still open: the decision falls with PutField, not at closing.
    EXPECT_EQ(table->TextPageSource(), c.decided);
  }
  const std::string after = ReadFile("t.dbf");
  EXPECT_EQ(static_cast<uint8_t>(after[29]), c.driverAfter);
  // The expected text is padded with 12 blanks and cut to the field's 12 bytes. The UTF-8 case
  // needs no blank: "café 25 °C" has 10 characters, two of them of two bytes, which makes exactly
  // 12.
  EXPECT_EQ(after.substr(image.RecordAt(1) + 1, 12), (std::string(c.bytes) + "            ").substr(0, 12));
  EXPECT_EQ(HostExists("t.cpg"), c.cpgAfter != nullptr);
  if (c.cpgAfter) {
    EXPECT_EQ(ReadFile("t.cpg"), c.cpgAfter);
  }
  // Opened again: the same page, now as declared, and the typed text as it was typed.
  std::unique_ptr<TableFile> table = TableFile::Open(Dos("T.DBF"));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->TextPage(), c.guessed);
  EXPECT_EQ(table->TextPageSource(), c.decided);
  std::string text;
  ASSERT_TRUE(table->ReadRecord(1));
  ASSERT_TRUE(table->GetField(0, text));
  EXPECT_EQ(text, c.typed);
}

// The degree sign shows why the page must be written down. In 850 it is stored as F8, which 1252
// reads as the letter ø, so a fresh guess could turn to ANSI; driver 0x02 settles it.
// DosTableWithDegreesStays850 has the same F8 and FD among its records, but the 81 of "Müller"
// speaks for 850. Pure ASCII fits every page, so typing "Bert" leaves the driver at 0 and the
// source a guess.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodePageDecisionTest,
    ::testing::Values(
        DecisionCase{"AsciiTableGetsDegrees", 0, {}, 0, TextPage::Cp850, PageSource::LanguageDriver,
                     "25\xB0" "C", "25\xF8" "C", 0x02, nullptr},
        DecisionCase{"AsciiTableGetsSquareMetres", 0, {}, 0, TextPage::Cp850,
                     PageSource::LanguageDriver, "80m\xB2", "80m\xFD", 0x02, nullptr},
        DecisionCase{"DosTableWithDegreesStays850", 0, {"M\x81ller", "25\xF8" "C", "80m\xFD"}, 0,
                     TextPage::Cp850, PageSource::LanguageDriver, "J\xE4ger", "J\x84ger", 0x02,
                     nullptr},
        DecisionCase{"AnsiTableGetsEuro", 0, {"M\xFCller"}, 0, TextPage::Cp1252,
                     PageSource::LanguageDriver, "12 \x80", "12 \x80", 0x03, nullptr},
        DecisionCase{"AnsiTableGetsCafeAndDegrees", 0, {"M\xFCller"}, 0, TextPage::Cp1252,
                     PageSource::LanguageDriver, "caf\xE9 25 \xB0" "C", "caf\xE9 25 \xB0" "C",
                     0x03, nullptr},
        // As LibreOffice writes "dBase:ANSI": symbols beside the letters decide nothing.
        DecisionCase{"AnsiTableWithEuroAndDash", 0, {"M\xFCller", "12 \x80", "a \x96 b"}, 0,
                     TextPage::Cp1252, PageSource::LanguageDriver, "J\xE4ger", "J\xE4ger", 0x03,
                     nullptr},
        DecisionCase{"AnsiTextOnlyAtTheEndOfALongTable", 0, {"M\xFCller"}, 20000, TextPage::Cp1252,
                     PageSource::LanguageDriver, "J\xE4ger", "J\xE4ger", 0x03, nullptr},
        DecisionCase{"Utf8TableGetsCafeAndDegrees", 0, {"M\xC3\xBCller"}, 0, TextPage::Utf8,
                     PageSource::Cpg, "caf\xE9 25 \xB0" "C", "caf\xC3\xA9 25 \xC2\xB0" "C", 0,
                     "UTF-8"},
        DecisionCase{"DeclaredTableKeepsItsDeclaration", 0x03, {"Gr\xFC\xDF" "e"}, 0,
                     TextPage::Cp1252, PageSource::LanguageDriver, "12 \x80", "12 \x80", 0x03,
                     nullptr},
        DecisionCase{"AsciiTextDeclaresNothing", 0, {}, 0, TextPage::Cp850, PageSource::Guessed,
                     "Bert", "Bert", 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, AUtf8TableKeepsWholeCharactersWithinTheFieldLength) {
  host.backups = 0;
  WriteFile("u.dbf", TableImage().Field("NAME", 'C', 6).Record({""}).Bytes());
  // The declaration is needed: a table with nothing but ASCII in it would be taken for 850.
  WriteFile("u.cpg", "UTF-8");
  std::unique_ptr<TableFile> table = TableFile::Open(Dos("U.DBF"));
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(table->ReadRecord(1));
  // Five characters, seven bytes: the last umlaut does not fit whole and is left out.
  ASSERT_TRUE(table->PutField(*table->Field(0), "\xE4\xF6xy\xFC"));
  table.reset();
  // ä and ö take two bytes each, x and y one each, which fills the 6 bytes; ü is dropped with no
  // stray lead byte and no blank in its place.
  EXPECT_EQ(ReadFile("u.dbf").substr(TableImage().Field("NAME", 'C', 6).RecordAt(1) + 1, 6),
            "\xC3\xA4\xC3\xB6xy");
}

TEST_F(EngineTest, AnUndeclaredTableReadsEveryByteInCodePage850AsBefore) {
  // All 128 high bytes, just filling field A. The counter is an int because an 8-bit one would
  // wrap after FF and never end the loop.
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
  // C3 BC would be a single ü in UTF-8. It must come out as two characters here, since the page is
  // chosen for the whole table and not for each field.
  EXPECT_EQ(text, sys::OemToAnsi("\xC3\xBC"));
}

// The second argument counts bytes, not characters. Plain ASCII is valid UTF-8 but answers false,
// because it is no evidence for any page. The others fail on form: 81 is a continuation byte
// without a lead, E1 asks for two continuation bytes and finds an "e", FC cannot occur at all, and
// a lone C3 is cut off before its second byte.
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

// Only a byte that is a letter in 1252 and not in 850 speaks for ANSI: FC is ü in the one and a
// superscript three in the other. E1 is á or ß, a letter either way, and so decides nothing.
TEST(LooksLikeAnsiTest, LettersIn1252ThatAreNoneIn850) {
  EXPECT_TRUE(LooksLikeAnsi("M\xFCller", 6));
  EXPECT_TRUE(LooksLikeAnsi("\xC4rger Gr\xFC\xDF" "e", 11));
  EXPECT_FALSE(LooksLikeAnsi("M\x81ller \x84", 8));        // 850 umlauts
  EXPECT_FALSE(LooksLikeAnsi("\x8E \x9A Stra\xE1" "e", 11));  // Ä Ü ß of 850: letters in both
  EXPECT_TRUE(LooksLikeAnsi("M\xFCller \x84", 8));         // „, a symbol, counts for no page
  EXPECT_FALSE(LooksLikeAnsi("ascii", 5));
}

TEST_F(EngineTest, FieldNamesAreReadInTheDeclaredPage) {
  std::string bytes = TableImage().Field("GR\x9A\xE1", 'C', 4).Bytes();  // GRÜß in 850
  WriteFile("n.dbf", bytes);
  std::unique_ptr<TableFile> table = TableFile::Open(Dos("N.DBF"));
  ASSERT_NE(table, nullptr);
  // No record exists or is read: the names are already converted to ANSI when Open returns, 9A to
  // DC and E1 to DF.
  EXPECT_EQ(table->Field(0)->Name, "GR\xDC\xDF");
}

}  // namespace
}  // namespace quillet::testing
