/*
 * Checks the text rules behind the commands, mostly pure functions from text to a value: name
 * patterns, short names and grouped numbers, dates and times, batch lines with their IF, FOR and
 * label syntax, and the conversion that TYPE applies. TypeText is the exception, since it carries
 * state from one block of a file to the next. Rules with many variants are tables; refused input
 * is listed beside accepted input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/core/BatchText.h"
#include "command/core/ClockText.h"
#include "command/core/NameRules.h"
#include "command/core/TypeText.h"

namespace command {
namespace {

struct PatternCase {
  const char* name;
  const char* pattern;
  const char* expected;
};

class NamePatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(NamePatternTest, AppliesPerPart) {
  EXPECT_EQ(ApplyNamePattern(GetParam().name, GetParam().pattern), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Patterns, NamePatternTest,
                         ::testing::Values(PatternCase{"a.txt", "*.bak", "a.bak"},
                                           PatternCase{"brief.txt", "?????2.*", "brief2.txt"},
                                           PatternCase{"report.doc", "new", "new"},
                                           PatternCase{"x.tar.gz", "*.tgz", "x.tar.tgz"},
                                           PatternCase{"readme", "*.txt", "readme.txt"},
                                           PatternCase{"ab.c", "??x?.*", "abx.c"},
                                           PatternCase{"data.dbf", "*.", "data"}));

// A short name has at most eight characters, one dot and three more characters, with no blank:
// "longername" is too long by two, "html" by one.
TEST(NameRulesTest, ShortNamesAndThousands) {
  EXPECT_TRUE(IsShortName("COMMAND.COM"));
  EXPECT_TRUE(IsShortName("makefile"));
  EXPECT_FALSE(IsShortName("longername.txt"));
  EXPECT_FALSE(IsShortName("a.html"));
  EXPECT_FALSE(IsShortName("a b.txt"));
  EXPECT_FALSE(IsShortName("x.tar.gz"));
  EXPECT_EQ(WithThousandsDots(0), "0");
  EXPECT_EQ(WithThousandsDots(999), "999");
  EXPECT_EQ(WithThousandsDots(1000), "1.000");
  EXPECT_EQ(WithThousandsDots(1234567890123), "1.234.567.890.123");
}

// The date parts default to zero because refused rows leave them out; the test returns before
// comparing them.
struct DateCase {
  const char* text;
  bool ok;
  int year = 0, month = 0, day = 0;
};

class DateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateTest, ReadsGermanDates) {
  dos::DateTime dt;
  ASSERT_EQ(ParseDate(GetParam().text, dt), GetParam().ok);
  if (!GetParam().ok) return;
  EXPECT_EQ(dt.year, GetParam().year);
  EXPECT_EQ(dt.month, GetParam().month);
  EXPECT_EQ(dt.day, GetParam().day);
}

// Two-digit years turn over at 80: 96 means 1996, but 79 means 2079. Written in full, 1979 is
// refused, as DOS dates begin in 1980. Days are checked against the month and leap year, so 29
// February passes in 2024 and fails in 2023.
INSTANTIATE_TEST_SUITE_P(Dates, DateTest,
                         ::testing::Values(DateCase{"24.12.96", true, 1996, 12, 24},
                                           DateCase{"1.2.2025", true, 2025, 2, 1},
                                           DateCase{"29-02-2024", true, 2024, 2, 29},
                                           DateCase{"29.02.2023", false}, DateCase{"31.04.2020", false},
                                           DateCase{"1.13.2020", false}, DateCase{"1.1.1979", false},
                                           DateCase{"1.1.79", true, 2079, 1, 1}, DateCase{"12.5", false},
                                           DateCase{"x", false}, DateCase{"1.1.123", false}));

TEST(TimeTest, ReadsTimesAndRefusesNonsense) {
  dos::DateTime dt;
  EXPECT_TRUE(ParseTime("9:05", dt));
  EXPECT_EQ(dt.hour, 9);
  EXPECT_EQ(dt.minute, 5);
  EXPECT_TRUE(ParseTime("23:59:59,99", dt));
  EXPECT_TRUE(ParseTime("7", dt));
  // Hundredths need seconds before them: "23:59:59,99" is read, "12,5" is not.
  for (const char* bad : {"24:00", "12:60", "1:2:3:4", "12:00,", "12,5", "ab", "", "123:00"})
    EXPECT_FALSE(ParseTime(bad, dt)) << bad;
  // The weekday is not among the six values given; it is worked out from the date.
  EXPECT_EQ(DateText({2026, 12, 20, 0, 0, 0}), "So 20.12.2026");
}

TEST(BatchTextTest, ExpandsParametersAndVariables) {
  Environment env;
  env.Set("ZIEL", "D:\\BACKUP");
  const std::vector<std::string> params{"SICHER.BAT", "eins", "zwei"};
  EXPECT_EQ(ExpandBatchLine("COPY %1 %ZIEL%\\%2", params, 0, env), "COPY eins D:\\BACKUP\\zwei");
  // A missing parameter and an unknown variable both become nothing, so %3 leaves two blanks side
  // by side; %% gives one percent sign.
  EXPECT_EQ(ExpandBatchLine("ECHO %0 %3 100%% %NIX%.", params, 0, env), "ECHO SICHER.BAT  100% .");
  // The third argument is the shift: with 1, %1 reads params[2]. Entry 0 is the batch file's own
  // name.
  EXPECT_EQ(ExpandBatchLine("ECHO %1", params, 1, env), "ECHO zwei");
  EXPECT_EQ(ExpandBatchLine("FOR %%f IN (*.txt) DO TYPE %%f", params, 0, env), "FOR %f IN (*.txt) DO TYPE %f");
  // A percent sign with no partner is dropped and the text behind it kept.
  EXPECT_EQ(ExpandBatchLine("ECHO 50% off", params, 0, env), "ECHO 50 off");
}

TEST(BatchTextTest, IfAndForClauses) {
  IfClause c = ParseIf(" NOT ERRORLEVEL 2 GOTO ende");
  ASSERT_TRUE(c.ok);
  EXPECT_TRUE(c.negated);
  EXPECT_EQ(c.kind, IfClause::Kind::ErrorLevel);
  EXPECT_EQ(c.level, 2);
  EXPECT_EQ(c.command, "GOTO ende");
  // The quotes stay part of both sides, which is how an empty parameter can still be compared.
  c = ParseIf(" \"%1\"==\"\" ECHO leer");
  ASSERT_TRUE(c.ok);
  EXPECT_EQ(c.left, "\"%1\"");
  EXPECT_EQ(c.right, "\"\"");
  c = ParseIf(" EXIST *.BAK DEL *.BAK");
  ASSERT_TRUE(c.ok);
  EXPECT_EQ(c.left, "*.BAK");
  // Each of these lacks a part: the condition, a number, one side of the comparison, the command,
  // or the second '='.
  for (const char* bad : {"", " EXIST", " ERRORLEVEL x ECHO", " a==b", " ==b ECHO", " a= b ECHO"})
    EXPECT_FALSE(ParseIf(bad).ok) << bad;

  const ForClause f = ParseFor(" %f IN (a.txt, b.txt;*.c) DO ECHO %f");
  ASSERT_TRUE(f.ok);
  EXPECT_EQ(f.variable, 'f');
  EXPECT_EQ(f.set, (std::vector<std::string>{"a.txt", "b.txt", "*.c"}));
  EXPECT_EQ(SubstituteForVariable(f.command, 'f', "x"), "ECHO x");
  // The percent sign, IN, the parentheses, DO and a command after it are all required.
  for (const char* bad : {" %f IN a DO x", " f IN (a) DO x", " %f IN (a) x", " %f IN (a) DO", " %f (a) DO x"})
    EXPECT_FALSE(ParseFor(bad).ok) << bad;
}

TEST(BatchTextTest, FilesInUtf8OrCodePage850AndLabels) {
  // "Grüße" in UTF-8 becomes code page 850; a code page 850 file stays as it is.
  EXPECT_EQ(SplitBatchFile("ECHO Gr\xC3\xBC\xC3\x9F" "e\r\n:ende\nREM\x1A" "danach"),
            (std::vector<std::string>{"ECHO Gr\x81\xE1" "e", ":ende", "REM"}));
  // C9 would need a continuation byte after it and CD is none, so this is not UTF-8 and passes
  // through unchanged.
  EXPECT_EQ(SplitBatchFile("ECHO \xC9\xCD\xBB"), (std::vector<std::string>{"ECHO \xC9\xCD\xBB"}));
  const std::vector<std::string> lines{"ECHO a", " :Ende rest", ":ende2"};
  // Case, leading blanks and text after the label are ignored, but the name must match whole:
  // "ENDE" does not find ":ende2". The result is an index into the lines, or -1.
  EXPECT_EQ(FindLabel(lines, "ENDE"), 1);
  EXPECT_EQ(FindLabel(lines, ":ende2"), 2);
  EXPECT_EQ(FindLabel(lines, "nix"), -1);
  // "::" lines are comments, never labels.
  EXPECT_EQ(FindLabel({"::ende", ":ende"}, "ende"), 1);
  EXPECT_EQ(LabelOf("::ende"), "");
}

struct TypeCase {
  const char* name;
  std::vector<std::string> blocks;  // as the file is read
  std::string shown;                // code page 850
};

class TypeTextTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(TypeTextTest, ShowsTheTextTheFileHolds) {
  TypeText text;
  std::string shown;
  const auto& blocks = GetParam().blocks;
  // One object takes the blocks in order, and only the final call is told that the file ends.
  for (size_t i = 0; i < blocks.size(); ++i) shown += text.Convert(blocks[i], i + 1 == blocks.size());
  EXPECT_EQ(shown, GetParam().shown);
}

// In SequenceCutAtTheFirstBlock the C3 is held back until BC arrives, and together they give 81,
// the ü of code page 850. If the file ends first, the held byte comes out as it is. Once UTF-8 is
// decided, a stray byte such as the 81 in "x\x81" also passes unchanged.
INSTANTIATE_TEST_SUITE_P(
    Files, TypeTextTest,
    ::testing::Values(TypeCase{"Ascii", {"abc\r\n", "def"}, "abc\r\ndef"},
                      TypeCase{"Utf8", {"Gr\xC3\xBC\xC3\x9F" "e"}, "Gr\x81\xE1" "e"},
                      TypeCase{"CodePage850", {"Gr\x81\xE1" "e"}, "Gr\x81\xE1" "e"},
                      // The first high bytes decide for the whole file.
                      TypeCase{"Utf8DecidedLate", {"abc", "\xC3\xA4", "x\x81"}, "abc\x84x\x81"},
                      TypeCase{"CodePage850StaysAfterAsciiBlocks", {"abc", "\x84\xC3\xA4"}, "abc\x84\xC3\xA4"},
                      // A sequence cut by the end of a block is joined with its rest.
                      TypeCase{"SequenceCutAtTheFirstBlock", {"ab\xC3", "\xBC"}, "ab\x81"},
                      TypeCase{"SequenceCutLater", {"\xC3\xA4\xC3", "\x9F!"}, "\x84\xE1!"},
                      TypeCase{"CutSequenceNeverCompleted", {"ab\xC3"}, "ab\xC3"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace command
