/*
 * Starts a small probe program as a process of its own and judges the start checks by its exit
 * code and output. A separate process is needed because the checks run before the application
 * exists and depend on the environment. Each case sets its own platform and display variables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/tests/ProbeRun.h"

namespace {

using gui::testing::ProbeRun;

ProbeRun RunProbe(const std::vector<std::string>& args, const std::vector<std::string>& set,
                  const std::vector<std::string>& unset) {
  return gui::testing::RunProbe("start_checks_probe", args, set, unset);
}

TEST(StartChecks, HelpPrintsTheUsageInsteadOfTakingItForAName) {
  const ProbeRun help = RunProbe({"--help"}, {"QT_QPA_PLATFORM=offscreen"}, {});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out, "Aufruf: probe [DATEI ...]\n");
  // Only --help as the first argument counts; after another argument, or as part of a longer word,
  // it prints nothing.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"kunden.dbf"}, {"/c", "--help"}, {"--helpme"}}) {
    const ProbeRun run = RunProbe(args, {"QT_QPA_PLATFORM=offscreen"}, {});
    EXPECT_EQ(run.exitCode, 0) << (args.empty() ? "" : args[0]);
    EXPECT_EQ(run.out, "") << (args.empty() ? "" : args[0]);
  }
}

// Without a display a program says so in one line and ends with an error code, no abort.
TEST(StartChecks, WithoutADisplayTheProgramSaysSoInOneLineAndEnds) {
  const struct {
    const char* name;
    std::vector<std::string> set;
    const char* says;
  } cases[] = {
      {"unset", {"QT_QPA_PLATFORM=xcb"}, "DISPLAY ist nicht gesetzt"},
      {"unreachable", {"QT_QPA_PLATFORM=xcb", "DISPLAY=:97"}, "DISPLAY=:97"},
  };
  for (const auto& c : cases) {
    // The names are removed from the inherited environment before the case's own values are added,
    // so DISPLAY=:97 survives.
    const ProbeRun run = RunProbe({}, c.set, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    EXPECT_EQ(run.exitCode, 2) << c.name;
    ASSERT_FALSE(run.err.empty()) << c.name;
    // The first line break is also the last character, so there is exactly one line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.name << ": " << run.err;
    // Searching backwards from 0 can match only at the very start.
    EXPECT_EQ(run.err.rfind("start_checks_probe: keine Anzeige erreichbar (", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

}  // namespace
