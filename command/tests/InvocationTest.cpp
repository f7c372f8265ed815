#include <gtest/gtest.h>

#include "command/ui/CommandApp.h"

namespace command {
namespace {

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

INSTANTIATE_TEST_SUITE_P(
    Lines, InvocationTest,
    ::testing::Values(Case{{}, Invocation::Mode::Prompt, "", "", {}, "DOS-Eingabeaufforderung"},
                      Case{{"/c", "DIR", "/w"}, Invocation::Mode::Line, "DIR /w", "", {}, "DIR /w"},
                      Case{{"/C", "TYPE", "mein brief.txt"}, Invocation::Mode::Line, "TYPE \"mein brief.txt\"", "", {},
                           "TYPE \"mein brief.txt\""},
                      Case{{"/c", "C:\\X\\SICHER.BAT", "a", "b"}, Invocation::Mode::Batch, "", "C:\\X\\SICHER.BAT",
                           {"a", "b"}, "C:\\X\\SICHER.BAT"},
                      Case{{"start.bat"}, Invocation::Mode::Batch, "", "start.bat", {}, "start.bat"},
                      Case{{"/c"}, Invocation::Mode::Prompt, "", "", {}, "DOS-Eingabeaufforderung"}));

}  // namespace
}  // namespace command
