#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/ScriptedUser.h"
#include "vexel/core/tests/CoreFixture.h"
#include "vexel/ui/HexFrame.h"
#include "vexel/ui/HexPane.h"
#include "vexel/ui/HexWindow.h"
#include "vexel/ui/VexelApp.h"

namespace vexel::test {

// Vexel as it starts, over a temporary drive C: that is also the current directory and holds
// the program.
class VexelTest : public DriveTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Starts the program with arguments; `beforeShow` queues the answers the start needs.
  void Start(std::vector<std::string> args = {}, std::function<void()> beforeShow = {});
  /// Starts with one file and answers its window, sized so that `lines` lines show.
  HexWindow* Open(const std::string& name, int lines = 8);

  std::vector<HexWindow*> Windows() const;
  bool Grayed(unsigned idOrPosition, unsigned flags) const;

  std::unique_ptr<VexelApp> app;
  std::unique_ptr<uitest::ScriptedUser> user;
  HexFrame* frame = nullptr;
};

/// The texts a paint puts at each line, in painting order.
struct PaintedText {
  int x;
  int y;
  std::string text;
};
struct PaintedDump {
  std::vector<PaintedText> texts;
  std::vector<gui::Rect> inverted;
};
PaintedDump PaintLines(HexPane& pane, int bottom);

/// Why xxd cannot serve as the independent dump here (not installed, or printing another
/// format); empty when it dumps a probe file as the tests expect. Asked once per test program.
const std::string& XxdUnusable();

}  // namespace vexel::test
