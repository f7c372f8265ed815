/*
 * Checks the steps that take a typed line apart: ParseLine cuts it into the commands of a pipe and
 * their redirections, SplitCommandWord separates a command's name from its tail, and the argument
 * functions divide that tail into words and switches. The first two are driven by tables of cases,
 * the last by a plain test.
 */
#include <gtest/gtest.h>

#include "command/core/Interpreter.h"
#include "command/core/LineParser.h"

namespace command {
namespace {

struct LineCase {
  const char* line;
  // Each command of the pipe as "text|<in|>out|>>app", redirections in order.
  std::vector<std::string> expected;
  // When set, the test stops after comparing the error flag, so these rows leave expected empty.
  bool error = false;
};

// Flattens a command to one string, so that a whole pipe compares as a list and a failure prints
// readably: "SORT < in.txt > out.txt" becomes "SORT|<in.txt|>out.txt".
std::string Describe(const SimpleCommand& c) {
  std::string s = c.text;
  for (const Redirection& r : c.redirections)
    s += std::string(r.kind == Redirection::Kind::In ? "|<" : r.kind == Redirection::Kind::Out ? "|>" : "|>>") + r.target;
  return s;
}

class ParseLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ParseLineTest, SplitsPipesAndRedirections) {
  const ParsedLine parsed = ParseLine(GetParam().line);
  EXPECT_EQ(parsed.error, GetParam().error);
  if (parsed.error) return;
  std::vector<std::string> got;
  for (const SimpleCommand& c : parsed.pipeline) got.push_back(Describe(c));
  EXPECT_EQ(got, GetParam().expected);
}

// Only the sign and its target leave the text: in "ECHO hi >> a.txt x" the x still belongs to
// ECHO, and three blanks remain before it. Blanks left at the end are dropped, as "DIR > a.txt"
// shows. Signs inside quotes are plain text, and ';' separates nothing. A missing target or an
// empty side of a pipe is an error, as is a redirection without a command.
INSTANTIATE_TEST_SUITE_P(Lines, ParseLineTest,
                         ::testing::Values(LineCase{"DIR", {"DIR"}}, LineCase{"DIR > a.txt", {"DIR|>a.txt"}},
                                           LineCase{"ECHO hi>a.txt", {"ECHO hi|>a.txt"}},
                                           LineCase{"ECHO hi >> a.txt x", {"ECHO hi   x|>>a.txt"}},
                                           LineCase{"SORT < in.txt > out.txt", {"SORT|<in.txt|>out.txt"}},
                                           LineCase{"TYPE \"my file\" > \"out file\"", {"TYPE \"my file\"|>out file"}},
                                           LineCase{"ECHO \"a>b|c\"", {"ECHO \"a>b|c\""}},
                                           LineCase{"DIR | FIND x", {"DIR", "FIND x"}},
                                           LineCase{"ECHO a; touch x", {"ECHO a; touch x"}},
                                           LineCase{"ECHO >", {}, true}, LineCase{"DIR |", {}, true},
                                           LineCase{"| DIR", {}, true}, LineCase{"> x", {}, true}));

struct WordCase {
  const char* text;
  const char* word;
  const char* tail;
};

class CommandWordTest : public ::testing::TestWithParam<WordCase> {};

// The internal names are passed in because they decide whether a word may be cut without a blank.
TEST_P(CommandWordTest, SplitsAsDosDid) {
  const CommandWord cw = SplitCommandWord(GetParam().text, Interpreter::InternalNames());
  EXPECT_EQ(cw.word, GetParam().word);
  EXPECT_EQ(cw.tail, GetParam().tail);
}

// "CD.." splits into CD and ".." because CD is internal, but "CDROM.EXE" stays whole although it
// begins with the same letters. The tail keeps its leading blank, and quotes around a program name
// are removed.
INSTANTIATE_TEST_SUITE_P(Words, CommandWordTest,
                         ::testing::Values(WordCase{"DIR /W", "DIR", " /W"}, WordCase{"DIR/W/P", "DIR", "/W/P"},
                                           WordCase{"CD..", "CD", ".."}, WordCase{"cd\\dos", "cd", "\\dos"},
                                           WordCase{"ECHO.", "ECHO", "."}, WordCase{"  VER", "VER", ""},
                                           WordCase{"C:\\TOOLS\\X.EXE a", "C:\\TOOLS\\X.EXE", " a"},
                                           WordCase{"\"my prog\" a", "my prog", " a"},
                                           WordCase{"$(id) x", "$(id)", " x"}, WordCase{"`id`", "`id`", ""},
                                           WordCase{"COPY a+b c", "COPY", " a+b c"},
                                           WordCase{"CDROM.EXE", "CDROM.EXE", ""}));

// Internal commands split at '/', ',', ';' and '=' as well as at blanks, so "*.TXT/W" gives two
// words; quotes hold a name with blanks together.
TEST(ArgumentsTest, SwitchesGluedOrApart) {
  EXPECT_EQ(SplitArguments(" *.TXT/W /p"), (std::vector<std::string>{"*.TXT", "/W", "/p"}));
  EXPECT_EQ(SplitArguments(" a,b;c=d"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitArguments(" \"long name.txt\" x"), (std::vector<std::string>{"long name.txt", "x"}));
  // Host programs get their arguments as typed: '/' and shell signs stay.
  EXPECT_EQ(SplitProgramArguments(" /usr/bin ';' $(id) `x` a|b \"c d\""),
            (std::vector<std::string>{"/usr/bin", "';'", "$(id)", "`x`", "a|b", "c d"}));
  Switch s;
  ASSERT_TRUE(ParseSwitch("/a:hd", s));
  // Letter and value come back in upper case, so callers need not care how the switch was typed.
  EXPECT_EQ(s.letter, 'A');
  EXPECT_EQ(s.value, "HD");
  ASSERT_TRUE(ParseSwitch("/-Y", s));
  EXPECT_TRUE(s.negated);
  EXPECT_EQ(s.letter, 'Y');
  // A slash alone has no letter and is no switch.
  EXPECT_FALSE(ParseSwitch("/", s));
}

}  // namespace
}  // namespace command
