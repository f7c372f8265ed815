// Another program changes the file while a window shows it, and the window goes to an offset or
// to the file's first or last line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/FileIdentity.h"
#include "platform/gui/dialogs/Dialog.h"
#include "platform/gui/dialogs/StandardDialogs.h"
#include "platform/testing/Input.h"
#include "vexel/core/HexLayout.h"
#include "vexel/core/HexText.h"
#include "vexel/resources/VexelIds.h"
#include "vexel/ui/HexScrollBar.h"
#include "vexel/ui/tests/VexelFixture.h"

namespace vexel::test {
namespace {

const char kReplaced[] = "Datei wurde inzwischen ersetzt und wird neu angezeigt!";
const char kChanged[] = "Datei wurde inzwischen ver\xE4ndert und wird neu angezeigt!";
const char kNotFound[] = "Datei nicht gefunden";
const char kBadOffset[] = "Offset: ung\xFCltige Angabe!";

// What the pane paints: the offsets and the pairs of each line, without positions.
std::string Painted(HexPane& pane) {
  std::string text;
  for (const PaintedText& t : PaintLines(pane, pane.GetClientRect().bottom).texts) text += t.text;
  return text;
}

std::string Lines(int count, char fill) { return std::string(static_cast<size_t>(count) * 16, fill); }

struct Outside {
  const char* label;
  void (*act)(const std::string& root);
  const char* message;
  const char* fileAfter;  // nullptr: the name leads to no file
};
void PrintTo(const Outside& row, std::ostream* os) { *os << row.label; }

void RenameOver(const std::string& root) {
  { std::ofstream(root + "/neu.bin", std::ios::binary) << "NEU!"; }
  std::filesystem::rename(root + "/neu.bin", root + "/datei.bin");
}
void Shorten(const std::string& root) { std::filesystem::resize_file(root + "/datei.bin", 20); }
void Grow(const std::string& root) { std::ofstream(root + "/datei.bin", std::ios::binary | std::ios::app) << "mehr"; }
void Remove(const std::string& root) { std::filesystem::remove(root + "/datei.bin"); }

const Outside kOutside[] = {
    {"RenamedOver", RenameOver, kReplaced, "NEU!"},
    {"Shortened", Shorten, kChanged, "aaaaaaaaaaaaaaaaaaaa"},
    {"Grown", Grow, kChanged, nullptr},
    {"Removed", Remove, kNotFound, nullptr},
};

// The command after the outside change: a change (whose dialog never shows) or F3.
struct Command {
  const char* label;
  uint16_t id;
};

class HexOutsideTest : public VexelTest,
                       public ::testing::WithParamInterface<std::tuple<Outside, Command>> {};

TEST_P(HexOutsideTest, SaysSoAndShowsTheFileAsItIsNow) {
  const auto& [outside, command] = GetParam();
  const std::string original = Lines(64, 'a');
  Write("datei.bin", original);
  HexWindow* w = Open("datei.bin");
  ASSERT_TRUE(w);
  frame->SearchSpec.Valid = true;
  frame->SearchSpec.HexMode = false;
  frame->SearchSpec.PatternText = "a";
  w->VertBar->SetPosition(3);
  w->LastVertPos = 3;
  outside.act(root);
  const bool gone = !Exists("datei.bin");
  const std::string now = gone ? std::string() : Read("datei.bin");
  user->ExpectMessageBox(outside.message, gui::IDOK);
  w->DispatchCommand(command.id);
  EXPECT_EQ(user->PendingAnswers(), 0u);
  // Nothing was written anywhere, and no backup was made.
  EXPECT_FALSE(Exists("datei.~bi"));
  if (!gone) {
    EXPECT_EQ(Read("datei.bin"), now);
    if (outside.fileAfter) {
      EXPECT_EQ(now, outside.fileAfter);
    }
    EXPECT_EQ(w->Identity(), dos::IdentifyFile("C:\\DATEI.BIN"));
    // The dump and its range are those of the file now.
    int low = 0, high = 0;
    w->VertBar->GetRange(low, high);
    EXPECT_EQ(high, VertRange(static_cast<int64_t>(now.size())));
    // Painted from the file now: its first byte first, nothing past its last line.
    w->VertBar->SetPosition(0);
    const PaintedDump dump = PaintLines(*w->Pane, w->Pane->GetClientRect().bottom);
    ASSERT_GE(dump.texts.size(), 2u);
    EXPECT_EQ(dump.texts[1].text, HexByteText(static_cast<uint8_t>(now[0])));
    const std::string painted = Painted(*w->Pane);
    const auto past = static_cast<int64_t>((now.size() + 15) / 16 * 16);
    EXPECT_EQ(painted.find(HexOffsetText(past, 8)), std::string::npos);
    EXPECT_NE(painted.find(HexOffsetText(std::min<int64_t>(past - 16, 7 * 16), 8)), std::string::npos);
  }
  EXPECT_EQ(w->Pane->MarkStart, -1);
  // Asked again, the window shows the file as it is and the command goes on.
  if (!gone) {
    if (command.id == CM_CHANGE) {
      user->ExpectDialog([](gui::Window& dialog) { dynamic_cast<gui::Dialog&>(dialog).Cancel(); });
    } else {
      ASSERT_GE(now.size(), 1u);
      if (now.find('a') == std::string::npos) user->ExpectMessageBox("Wert nicht gefunden!", gui::IDOK);
    }
    w->DispatchCommand(command.id);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, HexOutsideTest,
    ::testing::Combine(::testing::ValuesIn(kOutside),
                       ::testing::Values(Command{"Change", CM_CHANGE}, Command{"SearchNext", CM_SEARCH_NEXT})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).label) + std::get<1>(info.param).label;
    });

// The file is replaced while the change dialog is open: the typed change does not land in the
// new file; the dialog comes back with what was typed.
TEST_F(VexelTest, AFileReplacedDuringTheDialogIsNotChanged) {
  Write("datei.bin", "0123456789");
  HexWindow* w = Open("datei.bin");
  ASSERT_TRUE(w);
  std::string again;
  user->ExpectDialog([this](gui::Window& window) {
    auto& dialog = dynamic_cast<gui::Dialog&>(window);
    dialog.SetDlgItemText(IDC_CHANGE_OFFSET, "2");
    dialog.SetDlgItemText(IDC_CHANGE_VALUES, "XY");
    RenameOver(root);
    dialog.Ok();
  });
  user->ExpectMessageBox(kReplaced, gui::IDOK);
  user->ExpectDialog([&again](gui::Window& window) {
    auto& dialog = dynamic_cast<gui::Dialog&>(window);
    again = dialog.GetDlgItemText(IDC_CHANGE_OFFSET) + "|" + dialog.GetDlgItemText(IDC_CHANGE_VALUES);
    dialog.Cancel();
  });
  w->DispatchCommand(CM_CHANGE);
  EXPECT_EQ(again, "2|XY");
  EXPECT_EQ(Read("datei.bin"), "NEU!");
  EXPECT_FALSE(Exists("datei.~bi"));
}

// A shortened file: the paint shows its lines only, and a change past its new end is refused
// with the offset's message, not a read error.
TEST_F(VexelTest, AShortenedFileIsPaintedAndCheckedAsItIsNow) {
  Write("datei.bin", Lines(512, 'z'));
  HexWindow* w = Open("datei.bin");
  ASSERT_TRUE(w);
  w->VertBar->SetPosition(100);
  EXPECT_EQ(Painted(*w->Pane).substr(0, 8), "00000640");
  std::filesystem::resize_file(HostPath("datei.bin"), 1000);
  EXPECT_EQ(Painted(*w->Pane), "") << "the lines past the new end are gone";
  w->VertBar->SetPosition(62);
  EXPECT_EQ(Painted(*w->Pane).substr(0, 8), "000003E0");
  user->ExpectMessageBox(kChanged, gui::IDOK);
  w->DispatchCommand(CM_CHANGE);
  user->ExpectDialog([](gui::Window& window) {
    auto& dialog = dynamic_cast<gui::Dialog&>(window);
    dialog.SetDlgItemText(IDC_CHANGE_OFFSET, "1F00");
    dialog.SetDlgItemText(IDC_CHANGE_VALUES, "X");
    dialog.Ok();
  });
  user->ExpectMessageBox(kBadOffset, gui::IDOK);
  user->ExpectDialog([](gui::Window& window) { dynamic_cast<gui::Dialog&>(window).Cancel(); });
  w->DispatchCommand(CM_CHANGE);
  EXPECT_EQ(std::filesystem::file_size(HostPath("datei.bin")), 1000u);
}

// Gehe zu Offset takes the offset as the change dialog does and scrolls its line to the top;
// Strg+Pos1 and Strg+Ende go to the first and the last line.
struct Goto {
  const char* label;
  const char* typed;
  int64_t top;  // -1: refused with the offset's message
};
void PrintTo(const Goto& row, std::ostream* os) { *os << row.label; }

class GotoOffsetTest : public VexelTest, public ::testing::WithParamInterface<Goto> {};

TEST_P(GotoOffsetTest, ScrollsTheLineToTheTop) {
  const Goto& row = GetParam();
  Write("datei.bin", Lines(256, 'g'));
  HexWindow* w = Open("datei.bin");
  ASSERT_TRUE(w);
  w->VertBar->SetPosition(5);
  w->LastVertPos = 5;
  std::string shown;
  user->ExpectDialog([&shown, &row](gui::Window& window) {
    auto& dialog = dynamic_cast<gui::Dialog&>(window);
    shown = dialog.GetDlgItemText(gui::ID_INPUT);
    dialog.SetDlgItemText(gui::ID_INPUT, row.typed);
    dialog.Ok();
  });
  if (row.top < 0) {
    user->ExpectMessageBox(kBadOffset, gui::IDOK);
    user->ExpectDialog([](gui::Window& window) { dynamic_cast<gui::Dialog&>(window).Cancel(); });
  }
  w->SetFocus();
  uitest::SendKey(w, 'G', gui::MOD_CONTROL);
  uitest::ProcessEvents();
  EXPECT_EQ(shown, "00000050");
  EXPECT_EQ(w->Pane->TopOffset(), row.top < 0 ? 0x50 : row.top);
  EXPECT_EQ(w->LastVertPos, w->VertBar->GetPosition());
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, GotoOffsetTest,
    ::testing::Values(Goto{"LineStart", "100", 0x100}, Goto{"InsideALine", "$1F", 0x10},
                      Goto{"LowerCase", "a3", 0xA0}, Goto{"LastByte", "fff", 0xFF0},
                      Goto{"AtTheEnd", "1000", -1}, Goto{"NotHex", "xyz", -1},
                      Goto{"Negative", "FFFFFFFF", -1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(VexelTest, ControlHomeAndEndGoToTheFirstAndLastLine) {
  Write("datei.bin", Lines(300, 'e') + "ende");
  HexWindow* w = Open("datei.bin");
  ASSERT_TRUE(w);
  w->SetFocus();
  uitest::SendKey(w, sys::VK_END, gui::MOD_CONTROL);
  uitest::ProcessEvents();
  EXPECT_EQ(w->Pane->TopOffset(), 300 * 16);
  EXPECT_EQ(w->HorzBar->GetPosition(), 0) << "not sideways";
  uitest::SendKey(w, sys::VK_HOME, gui::MOD_CONTROL);
  uitest::ProcessEvents();
  EXPECT_EQ(w->Pane->TopOffset(), 0);
  EXPECT_EQ(w->LastVertPos, 0);
}

}  // namespace
}  // namespace vexel::test
