/*
 * Checks how the program's argument list becomes an invocation: a prompt, a single line to run, or
 * a batch file with its arguments. Each table row carries the arguments and all expected fields,
 * and one parameterised test compares them, so a new rule needs only a new row.
 */
#include <gtest/gtest.h>

#include "command/ui/CommandApp.h"

namespace command {
namespace {

// The arguments, then what they must yield. A field that the mode does not use is expected empty;
// the title is the line, the batch file's name or the prompt's default.
struct Case {
  std::vector<std::string> args;
  Invocation::Mode mode;
  std::string line, batch;
  std::vector<std::string> batchArgs;
  std::string title;
};

class InvocationTest : public ::testing::TestWithParam<Case> {};

TEST_P(InvocationTest, ReadsTheCommandLine) {
  const Invocation inv = ReadInvocation(GetParam().args);
  EXPECT_EQ(inv.mode, GetParam().mode);
  EXPECT_EQ(inv.line, GetParam().line);
  EXPECT_EQ(inv.batch, GetParam().batch);
  EXPECT_EQ(inv.args, GetParam().batchArgs);
  EXPECT_EQ(inv.title, GetParam().title);
}

// With several words after /c the line is put together again, and a word is quoted where it would
// otherwise be read differently: "mein brief.txt" has a blank, "Bericht>2024.txt" an operator sign
// inside a name, and an empty word would vanish. A word that is just ">" or "|" stays bare. Batch
// arguments stay a list, so "a,b" remains one argument. /c with nothing after it gives the prompt.
INSTANTIATE_TEST_SUITE_P(
    Lines, InvocationTest,
    ::testing::Values(Case{{}, Invocation::Mode::Prompt, "", "", {}, "DOS-Eingabeaufforderung"},
                      Case{{"/c", "DIR", "/w"}, Invocation::Mode::Line, "DIR /w", "", {}, "DIR /w"},
                      Case{{"/C", "TYPE", "mein brief.txt"}, Invocation::Mode::Line, "TYPE \"mein brief.txt\"", "", {},
                           "TYPE \"mein brief.txt\""},
                      // One argument is the line as typed, quotes and redirections and all.
                      Case{{"/c", "DIR /B > liste.txt"}, Invocation::Mode::Line, "DIR /B > liste.txt", "", {},
                           "DIR /B > liste.txt"},
                      Case{{"/c", "DEL \"x;y.txt\""}, Invocation::Mode::Line, "DEL \"x;y.txt\"", "", {},
                           "DEL \"x;y.txt\""},
                      // Words split by a shell: operators stay operators, names stay names.
                      Case{{"/c", "DIR", "/B", ">", "liste.txt"}, Invocation::Mode::Line, "DIR /B > liste.txt", "", {},
                           "DIR /B > liste.txt"},
                      Case{{"/c", "TYPE", "Bericht>2024.txt"}, Invocation::Mode::Line, "TYPE \"Bericht>2024.txt\"", "",
                           {}, "TYPE \"Bericht>2024.txt\""},
                      Case{{"/c", "DEL", "x;y.txt"}, Invocation::Mode::Line, "DEL \"x;y.txt\"", "", {},
                           "DEL \"x;y.txt\""},
                      Case{{"/c", "ECHO", "a", "|", "SORT", ">>", "log"}, Invocation::Mode::Line,
                           "ECHO a | SORT >> log", "", {}, "ECHO a | SORT >> log"},
                      Case{{"/c", "ECHO", ""}, Invocation::Mode::Line, "ECHO \"\"", "", {}, "ECHO \"\""},
                      Case{{"/c", "C:\\X\\SICHER.BAT", "a", "b"}, Invocation::Mode::Line, "C:\\X\\SICHER.BAT a b", "",
                           {}, "C:\\X\\SICHER.BAT a b"},
                      Case{{"start.bat", "a,b", "c"}, Invocation::Mode::Batch, "", "start.bat", {"a,b", "c"},
                           "start.bat"},
                      Case{{"/c"}, Invocation::Mode::Prompt, "", "", {}, "DOS-Eingabeaufforderung"}));

}  // namespace
}  // namespace command
