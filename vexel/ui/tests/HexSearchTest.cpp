/*
 * Drives the search from the menu command or F3 to the mark it leaves in the pane. A test queues
 * its answers first and then gives the command, because dialogs and message boxes are answered
 * while the command runs. All windows share one search: its values and the offset where the next
 * step starts, which lies behind the last hit or, after a miss, at 0. The mark belongs to its
 * window, and MarkStart is -1 while there is none. Two tables list searches with their hits and
 * entries that the dialog refuses.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/dos/FaultInjection.h"
#include "platform/gui/Menu.h"
#include "platform/gui/dialogs/Dialog.h"
#include "platform/testing/Input.h"
#include "vexel/resources/VexelIds.h"
#include "vexel/ui/HexScrollBar.h"
#include "vexel/ui/tests/VexelFixture.h"

namespace vexel::test {
namespace {

const char kNotFound[] = "Wert nicht gefunden!";

// A search as the user types it into the dialog.
struct Query {
  // The defaults make {"AA"} a search for characters, without regard to case, from the start of
  // the file. The offset is typed in by Expect only when fromStart is false.
  Query(std::string values, bool hex = false, bool caseSensitive = false, bool fromStart = true,
        std::string offset = {})
      : values(std::move(values)), hex(hex), caseSensitive(caseSensitive), fromStart(fromStart),
        offset(std::move(offset)) {}
  std::string values;
  bool hex;
  bool caseSensitive;
  bool fromStart;
  std::string offset;
};

// What the dialog shows when it opens.
struct DialogState {
  std::string offset;
  bool offsetEnabled;
  bool fromStart;
  bool hex;
  bool caseEnabled;
  std::string values;
};

class HexSearchTest : public VexelTest {
 protected:
  void Record(gui::Dialog& d) {
    shown.push_back({d.GetDlgItemText(IDC_SEARCH_OFFSET), d.IsDlgItemEnabled(IDC_SEARCH_OFFSET),
                     d.IsDlgButtonChecked(IDC_SEARCH_FROM_START) == gui::BST_CHECKED,
                     d.IsDlgButtonChecked(IDC_SEARCH_HEX) == gui::BST_CHECKED,
                     d.IsDlgItemEnabled(IDC_SEARCH_CASE), d.GetDlgItemText(IDC_SEARCH_VALUES)});
  }
  void Expect(const Query& q) {
    // The handler runs later, when the dialog opens, so it keeps its own copy of q. It records the
    // dialog before changing anything in it.
    user->ExpectDialog([this, q](gui::Window& window) {
      auto& d = dynamic_cast<gui::Dialog&>(window);
      Record(d);
      // Worked as the user clicks, so that the notifications run.
      if ((d.IsDlgButtonChecked(IDC_SEARCH_FROM_START) == gui::BST_CHECKED) != q.fromStart)
        uitest::Click(*d.GetItem(IDC_SEARCH_FROM_START), {4, 4});
      uitest::Click(*d.GetItem(q.hex ? IDC_SEARCH_HEX : IDC_SEARCH_ASCII), {4, 4});
      // This follows the click on the mode because the case box is disabled in hex mode.
      d.CheckDlgButton(IDC_SEARCH_CASE, q.caseSensitive ? gui::BST_CHECKED : gui::BST_UNCHECKED);
      if (!q.fromStart) d.SetDlgItemText(IDC_SEARCH_OFFSET, q.offset);
      d.SetDlgItemText(IDC_SEARCH_VALUES, q.values);
      d.Ok();
    });
  }
  void Cancel() {
    user->ExpectDialog([this](gui::Window& window) {
      auto& d = dynamic_cast<gui::Dialog&>(window);
      Record(d);
      d.Cancel();
    });
  }
  int64_t Mark(HexWindow* w) const { return w->Pane->MarkStart; }
  std::vector<DialogState> shown;
};

TEST_F(HexSearchTest, TheFirstDialogAndTheStepsThroughTheHits) {
  Write("a.bin", "AAAA");
  HexWindow* w = Open("a.bin");
  ASSERT_TRUE(w);
  Expect({"AA"});
  w->DispatchCommand(CM_SEARCH);
  ASSERT_EQ(shown.size(), 1u);
  // This refers into shown, which may move its elements when the next dialog is recorded, so it
  // must be read before then.
  const DialogState& first = shown[0];
  EXPECT_EQ(first.offset, "00000000");
  EXPECT_FALSE(first.offsetEnabled);
  EXPECT_TRUE(first.fromStart);
  EXPECT_TRUE(first.hex);
  EXPECT_FALSE(first.caseEnabled);
  EXPECT_EQ(first.values, "");
  EXPECT_EQ(Mark(w), 0);
  EXPECT_EQ(w->Pane->MarkEnd, 1);
  EXPECT_FALSE(Grayed(CM_CLEAR_MARK, gui::MF_BYCOMMAND));
  // The step starts behind the two-byte hit, at 0 + 2, so the overlapping match at 1 is passed
  // over.
  uitest::SendKey(w, sys::VK_F3);
  EXPECT_EQ(Mark(w), 2);
  // The step from 4 finds nothing and sets the start back to 0, which is why the F3 after it hits
  // 0 again.
  user->ExpectMessageBox(kNotFound, gui::IDOK);
  uitest::SendKey(w, sys::VK_F3);
  EXPECT_EQ(Mark(w), 2) << "the mark stays";
  EXPECT_EQ(user->MessageBoxes().back().caption.value_or(""), "Achtung!");
  uitest::SendKey(w, sys::VK_F3);
  EXPECT_EQ(Mark(w), 0);
  // After a hit the dialog starts behind it; after a miss at 0.
  Cancel();
  w->DispatchCommand(CM_SEARCH);
  EXPECT_EQ(shown.back().offset, "00000002");
  EXPECT_EQ(shown.back().values, "AA");
  EXPECT_FALSE(shown.back().hex);
  EXPECT_TRUE(shown.back().caseEnabled);
  w->DispatchCommand(CM_CLEAR_MARK);
  EXPECT_EQ(Mark(w), -1);
  EXPECT_TRUE(Grayed(CM_CLEAR_MARK, gui::MF_BYCOMMAND));
}

struct HitCase {
  const char* label;
  std::string file;
  Query query;
  std::vector<int64_t> hits;  // then "not found"
};

class SearchHitsTest : public HexSearchTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(SearchHitsTest, HitsInOrderThenNotFound) {
  const HitCase& c = GetParam();
  Write("f.bin", c.file);
  HexWindow* w = Open("f.bin");
  ASSERT_TRUE(w);
  Expect(c.query);
  // The box must be queued before the command that misses: the search itself if there are no hits,
  // otherwise the step after the last one. For hits 2 and 7 that is the second step.
  if (c.hits.empty()) user->ExpectMessageBox(kNotFound, gui::IDOK);
  w->DispatchCommand(CM_SEARCH);
  for (size_t i = 0; i < c.hits.size(); ++i) {
    EXPECT_EQ(Mark(w), c.hits[i]) << i;
    if (i + 1 == c.hits.size()) user->ExpectMessageBox(kNotFound, gui::IDOK);
    w->DispatchCommand(CM_SEARCH_NEXT);
  }
  // An answer left over would mean that the miss was not reported.
  EXPECT_EQ(user->PendingAnswers(), 0u);
}

// In the first row the match at 0 fails on its second byte, and the search must resume at 1, not
// behind the bytes already compared. Folding reaches letters above 0x7F: DC pairs with FC, and 9F
// with FF. From offset 4 only "ef" is left, too short for "def", whose match at 3 lies before the
// start. Empty characters pass the dialog and then count as not found, whereas empty hex values
// are refused.
INSTANTIATE_TEST_SUITE_P(
    Table, SearchHitsTest,
    ::testing::Values(
        HitCase{"HexPairAfterAFalseStart", std::string("\0\0\1", 3), {"00 01", true}, {1}},
        HitCase{"WithoutCaseFindsBoth", "..F\xDCR..f\xFCr..", {"f\xFCr"}, {2, 7}},
        HitCase{"WithCaseOnlyTheSame", "..F\xDCR..f\xFCr..", {"f\xFCr", false, true}, {7}},
        HitCase{"FoldedPairs", "\xC4\xDC\x9F\xE4\xFC\xFF", {"\xE4\xFC\xFF"}, {0, 3}},
        HitCase{"EndsAtTheLastByte", "abcdef", {"65 66", true}, {4}},
        HitCase{"LongerThanTheRest", "abcdef", {"def", false, false, false, "4"}, {}},
        HitCase{"FromAnOffset", "abcabcabc", {"abc", false, false, false, "1"}, {3, 6}},
        HitCase{"EmptyCharactersAreAccepted", "abc", {""}, {}},
        // Eight digits are 2 GiB, no longer a negative offset: nothing in a small file.
        HitCase{"HighBitOfEightDigits", "abc", {"abc", false, false, false, "80000000"}, {}},
        HitCase{"SixteenDigitsWithTheHighBitCountAsZero", "abc",
                {"abc", false, false, false, "FFFFFFFFFFFFFFFF"}, {0}}),
    [](const auto& info) { return std::string(info.param.label); });

struct RefusalCase {
  const char* label;
  Query query;
  const char* message;
};

class SearchRefusalTest : public HexSearchTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SearchRefusalTest, TheDialogStaysOpenWithItsMessage) {
  const RefusalCase& c = GetParam();
  Write("f.bin", "abc");
  HexWindow* w = Open("f.bin");
  ASSERT_TRUE(w);
  bool stillOpen = false;
  user->ExpectDialog([&](gui::Window& window) {
    auto& d = dynamic_cast<gui::Dialog&>(window);
    if (!c.query.fromStart) uitest::Click(*d.GetItem(IDC_SEARCH_FROM_START), {4, 4});
    uitest::Click(*d.GetItem(c.query.hex ? IDC_SEARCH_HEX : IDC_SEARCH_ASCII), {4, 4});
    d.SetDlgItemText(IDC_SEARCH_OFFSET, c.query.offset);
    d.SetDlgItemText(IDC_SEARCH_VALUES, c.query.values);
    d.Ok();
    // This is read before Cancel, which ends the dialog in any case.
    stillOpen = !d.IsModalEnded();
    d.Cancel();
  });
  // The box is queued after the dialog because it comes up from inside d.Ok().
  user->ExpectMessageBox(c.message, gui::IDOK);
  w->DispatchCommand(CM_SEARCH);
  EXPECT_TRUE(stillOpen);
  EXPECT_FALSE(frame->SearchSpec.Valid);
  EXPECT_EQ(user->MessageBoxes().at(0).caption.value_or(""), "Fehler!");
}

// Hex values need a separator: "65 66" is accepted in the table of hits, "6162" is not. The rows
// with a bad value search from the start, and there the empty offset brings no complaint.
INSTANTIATE_TEST_SUITE_P(
    Table, SearchRefusalTest,
    ::testing::Values(
        RefusalCase{"OffsetNotHex", {"61", true, false, false, "12x"}, "Offset: ung\xFCltige Angabe!"},
        RefusalCase{"HexInvalid", {"6162", true}, "Wert: ung\xFCltige Angabe!"},
        RefusalCase{"HexEmpty", {"", true}, "Wert: ung\xFCltige Angabe!"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(HexSearchTest, F3BeforeAnySearchBeepsAndSaysSo) {
  Write("f.bin", "abc");
  HexWindow* w = Open("f.bin");
  ASSERT_TRUE(w);
  const int beeps = user->Beeps();
  user->ExpectMessageBox("Kein Suchausdruck angegeben!", gui::IDOK);
  uitest::SendKey(w, sys::VK_F3);
  EXPECT_EQ(user->Beeps(), beeps + 1);
  EXPECT_EQ(user->MessageBoxes().at(0).caption.value_or(""), "Fehler!");
}

TEST_F(HexSearchTest, F3WithoutAWindowDoesNothing) {
  Start();
  // With a window open the same key reports the missing search; here no box is queued and none may
  // appear.
  uitest::SendKey(frame, sys::VK_F3);
  EXPECT_TRUE(user->MessageBoxes().empty());
}

// A hit near the end scrolls its line to the top and marks it; the next step of the bar
// repaints from there.
TEST_F(HexSearchTest, AHitNearTheEndIsMarkedAtTheTop) {
  std::string bytes(16 * 100, '.');
  bytes.replace(16 * 98 + 5, 4, "Ende");
  Write("lang.bin", bytes);
  HexWindow* w = Open("lang.bin");
  ASSERT_TRUE(w);
  Expect({"ende"});
  w->DispatchCommand(CM_SEARCH);
  EXPECT_EQ(Mark(w), 16 * 98 + 5);
  EXPECT_EQ(w->VertBar->GetPosition(), 98);
  EXPECT_EQ(w->LastVertPos, 98);
  const PaintedDump dump = PaintLines(*w->Pane, 1000);
  ASSERT_FALSE(dump.texts.empty());
  EXPECT_EQ(dump.texts[0].text, "00000620");
  EXPECT_EQ(dump.inverted.size(), 8u) << "four pairs and four characters";
  uitest::SendKey(w, sys::VK_UP);
  EXPECT_EQ(w->LastVertPos, 97);
  EXPECT_EQ(w->Pane->TopOffset(), 16 * 97);
  EXPECT_EQ(gui::GetCursor(), gui::Cursor::Arrow) << "the hourglass is gone after the search";
}

TEST_F(HexSearchTest, AReadFaultEndsTheSearchWithItsMessage) {
  Write("f.bin", std::string(5000, 'x'));
  HexWindow* w = Open("f.bin");
  ASSERT_TRUE(w);
  Expect({"yz"});
  user->ExpectMessageBox("Fehler beim Lesen - Wiederholen?", gui::IDNO);
  // The very first read fails. The answer No declines the retry, and the search ends without also
  // reporting that nothing was found, hence the single box.
  dos::testing::InjectFault(dos::testing::FaultOp::Read, "f.bin", dos::kReadError, 0, -1);
  w->DispatchCommand(CM_SEARCH);
  dos::testing::ClearFaults();
  EXPECT_EQ(Mark(w), -1);
  EXPECT_EQ(user->MessageBoxes().size(), 1u);
}

// One search serves all windows; the mark and its command belong to each window.
TEST_F(HexSearchTest, TheSearchIsSharedAndTheMarkIsPerWindow) {
  Write("a.bin", "xyxy");
  Write("b.bin", "xyxyxy");
  Start({"a.bin", "b.bin"});
  ASSERT_EQ(Windows().size(), 2u);
  HexWindow* a = Windows()[0];
  HexWindow* b = Windows()[1];
  a->Activate();
  uitest::ProcessEvents();
  Expect({"xy"});
  a->DispatchCommand(CM_SEARCH);
  EXPECT_EQ(Mark(a), 0);
  b->Activate();
  // The menu state follows the active window, so the events of the activation have to run before
  // it is read.
  uitest::ProcessEvents();
  EXPECT_TRUE(Grayed(CM_CLEAR_MARK, gui::MF_BYCOMMAND)) << "b has no mark";
  // The hit at 0 in a left the start at 2, so b goes straight to its match at 2 and skips the one
  // at 0.
  b->DispatchCommand(CM_SEARCH_NEXT);
  EXPECT_EQ(Mark(b), 2) << "F3 goes on from a's hit";
  EXPECT_FALSE(Grayed(CM_CLEAR_MARK, gui::MF_BYCOMMAND));
  b->DispatchCommand(CM_CLEAR_MARK);
  a->Activate();
  uitest::ProcessEvents();
  EXPECT_FALSE(Grayed(CM_CLEAR_MARK, gui::MF_BYCOMMAND)) << "a keeps its mark";
}

}  // namespace
}  // namespace vexel::test
