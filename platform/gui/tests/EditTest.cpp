#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <QClipboard>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>

#include "platform/gui/Application.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Edit.h"
#include "platform/gui/Native.h"
#include "platform/testing/Input.h"
#include "platform/testing/ScriptedUser.h"

namespace {

using namespace gui;

class ProbeEdit : public Edit {
 public:
  using Edit::Edit;
  void WMKeyDown(uint16_t vk, unsigned) override { keys.push_back(vk); }
  std::vector<uint16_t> keys;
};

class Host : public Window {
 public:
  Host() : Window(nullptr, "Host", WindowKind::Popup) {
    edit = new ProbeEdit(this, 103, "", Rect::FromSize(0, 0, 300, 24));
    OnNotify(103, EN_CHANGE, [this] { ++changes; });
  }
  ProbeEdit* edit;
  int changes = 0;
};

class EditTest : public ::testing::Test {
 protected:
  EditTest() : app("Test") {
    host.Create();
    host.Show(sys::SW_SHOW);
    host.edit->SetAutoHScroll(true);
    host.edit->SetFocus();
    app.ProcessMessages();
  }
  Application app;
  Host host;
};

TEST_F(EditTest, LimitFiveTakesNoSixthCharacter) {
  uitest::ScriptedUser user(app);
  host.edit->LimitText(5);
  uitest::SendText(host.edit, "abcdef");
  EXPECT_EQ(host.edit->GetText(), "abcde");
  EXPECT_EQ(host.edit->GetTextLimit(), 5);
  EXPECT_EQ(user.Beeps(), 1);  // the refused character is heard, as the platform's limit did
}

TEST_F(EditTest, APasteLongerThanTheLimitIsRefusedWhole) {
  uitest::ScriptedUser user(app);
  host.edit->LimitText(8);
  uitest::SendText(host.edit, "ab");
  QGuiApplication::clipboard()->setText("1234567");
  uitest::SendKey(host.edit, 'V', MOD_CONTROL);
  EXPECT_EQ(host.edit->GetText(), "ab");
  EXPECT_EQ(user.Beeps(), 1);
  QGuiApplication::clipboard()->setText("123456");
  uitest::SendKey(host.edit, 'V', MOD_CONTROL);
  EXPECT_EQ(host.edit->GetText(), "ab123456");
}

// A field that cannot show more refuses what is typed after the first character that did not
// fit, even narrower ones, so it never holds a text other than the start of what was typed.
TEST_F(EditTest, AFullFieldNeverAltersWhatWasTyped) {
  host.edit->SetAutoHScroll(false);
  uitest::ScriptedUser user(app);
  const std::string typed = "REN readme.txt readme2.txt" + std::string(40, 'W') + "iiiiiiiiiiiiiiii.....";
  uitest::SendText(host.edit, typed);
  const std::string kept = host.edit->GetText();
  ASSERT_LT(kept.size(), typed.size());
  EXPECT_EQ(typed.compare(0, kept.size(), kept), 0) << kept;
  EXPECT_EQ(user.Beeps(), int(typed.size() - kept.size()));
  // Once something is deleted, what fits is taken again.
  uitest::SendKey(host.edit, sys::VK_BACK);
  uitest::SendText(host.edit, "i");
  EXPECT_EQ(host.edit->GetText(), kept.substr(0, kept.size() - 1) + "i");
}

TEST_F(EditTest, UndoRestoresTheText) {
  host.edit->SetText("alt");
  EXPECT_FALSE(host.edit->CanUndo());
  host.edit->SelectAll();
  uitest::SendText(host.edit, "neu");
  EXPECT_EQ(host.edit->GetText(), "neu");
  EXPECT_TRUE(host.edit->CanUndo());
  EXPECT_TRUE(host.edit->Undo());
  EXPECT_EQ(host.edit->GetText(), "alt");
}

TEST_F(EditTest, SwallowedKeyNeverReachesTheEdit) {
  host.edit->SetText("abc");
  host.edit->SetSelection(1, 1);
  host.edit->SetKeyDownHook([](uint16_t vk, unsigned) { return vk == sys::VK_DELETE || vk == sys::VK_DOWN; });
  uitest::SendKey(host.edit, sys::VK_DELETE);
  uitest::SendKey(host.edit, sys::VK_DOWN);
  EXPECT_EQ(host.edit->GetText(), "abc");
  EXPECT_TRUE(host.edit->keys.empty());
  uitest::SendKey(host.edit, sys::VK_LEFT);
  uitest::SendKey(host.edit, sys::VK_BACK);
  EXPECT_EQ(host.edit->GetText(), "abc");
  uitest::SendKey(host.edit, sys::VK_RIGHT);
  uitest::SendKey(host.edit, sys::VK_BACK);
  EXPECT_EQ(host.edit->GetText(), "bc");
  EXPECT_EQ(host.edit->keys, (std::vector<uint16_t>{sys::VK_LEFT, sys::VK_BACK, sys::VK_RIGHT, sys::VK_BACK}));
}

TEST_F(EditTest, CharHookDropsCharacters) {
  host.edit->SetCharHook([](char c) { return c == '\t' || c == 'x'; });
  uitest::SendText(host.edit, "axb");
  uitest::SendKey(host.edit, sys::VK_TAB);
  EXPECT_EQ(host.edit->GetText(), "ab");
  EXPECT_TRUE(host.edit->HasFocus());
}

TEST_F(EditTest, AnsiTextRoundTrips) {
  const std::string text = "M\xFC" "ller \x80";  // Müller €
  host.edit->SetText(text);
  EXPECT_EQ(host.edit->GetText(), text);
  uitest::SendChar(host.edit, '\xE4');
  EXPECT_EQ(host.edit->GetText(), text + "\xE4");
}

TEST_F(EditTest, ClearDeletesOnlyTheSelection) {
  host.edit->SetText("abcdef");
  host.edit->SetSelection(1, 3);
  int start = 0, end = 0;
  host.edit->GetSelection(start, end);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 3);
  host.edit->Clear();
  EXPECT_EQ(host.edit->GetText(), "adef");
  host.edit->SetSelection(2, 2);
  host.edit->Clear();
  EXPECT_EQ(host.edit->GetText(), "adef");
}

TEST_F(EditTest, PasteTakesTheClipboardUpToItsFirstLineBreak) {
  struct Case {
    const char* clipboard;
    const char* text;  // after pasting over the "b" of "abc"
  };
  const Case cases[] = {
      {"x\ty", "ax\tyc"},      // a tab is a character like any other
      {"eins\nzwei", "aeinsc"},
      {"eins\r\nzwei", "aeinsc"},
      {"wert\n", "awertc"},
      {"\nzwei", "ac"},         // nothing before the break: the selection still goes
      {"f\xC3\xBCr", "af\xFC" "rc"},          // ANSI holds the umlaut
      {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "abc"},  // it cannot hold "Łódź": refused as typing is
  };
  for (bool menu : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.clipboard) + (menu ? " (menu)" : " (Ctrl+V)"));
      QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
      host.edit->SetText("abc");
      host.edit->SetSelection(1, 2);
      if (menu)
        host.edit->Paste();
      else
        uitest::SendKey(host.edit, 'V', MOD_CONTROL);
      EXPECT_EQ(host.edit->GetText(), c.text);
    }
  }
}

TEST_F(EditTest, TheContextMenuSpeaksGermanAndEnablesWhatApplies) {
  host.edit->SetText("Text");
  host.edit->SetSelection(0, 2);
  QGuiApplication::clipboard()->clear();
  QWidget* widget = native::Widget(*host.edit);
  std::vector<std::string> items;
  QTimer::singleShot(0, [&items] {
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    for (QAction* a : popup->actions())
      items.push_back(a->isSeparator() ? "-" : a->text().toStdString() + (a->isEnabled() ? "" : " (grau)"));
    popup->close();
  });
  QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(widget, &e);
  EXPECT_EQ(items, (std::vector<std::string>{"&Rückgängig (grau)", "-", "&Ausschneiden", "&Kopieren",
                                             "E&infügen (grau)", "&Löschen", "-", "Alles &markieren"}));
}

TEST_F(EditTest, ChangesAreNotified) {
  const int before = host.changes;
  uitest::SendChar(host.edit, 'a');
  host.edit->SetText("b");
  EXPECT_EQ(host.changes, before + 2);
}

TEST_F(EditTest, WithoutAutoScrollTypingStopsAtTheRightEdge) {
  host.edit->SetAutoHScroll(false);
  uitest::ScriptedUser user(app);
  uitest::SendText(host.edit, std::string(200, 'W'));
  EXPECT_LT(host.edit->GetTextLength(), 200);
  EXPECT_GT(host.edit->GetTextLength(), 0);
  EXPECT_GT(user.Beeps(), 0);
}

}  // namespace

namespace {

// The text painted on the left half and a borderless edit with the same text on the right.
class CellHost : public Window {
 public:
  static constexpr int kCellX = 10, kEditX = 110, kY = 5;
  explicit CellHost(const std::string& text) : Window(nullptr, "Zelle", WindowKind::Popup), text(text) {
    edit = new Edit(this, 104, text, {});
    edit->SetBorder(false);
    MoveWindow(Rect::FromSize(0, 0, 220, 40));
  }
  void Paint(Canvas& dc) override { dc.TextOut(kCellX, kY, text); }
  Edit* edit;
  std::string text;
};

// The first column with a dark pixel inside [left, right), and the highest dark pixel of the
// columns from there to `right` (a text cursor stands right of the range).
std::pair<int, int> FirstInk(const uitest::Image& image, int left, int right) {
  const auto dark = [&image](int x, int y) { return (image.At(x, y) & 0xFF) < 0x80; };
  int first = -1, top = -1;
  for (int x = left; x < right; ++x)
    for (int y = 0; y < image.height; ++y)
      if (dark(x, y)) {
        if (first < 0) first = x;
        if (top < 0 || y < top) top = y;
        break;
      }
  return {first, top};
}

struct PlacementCase {
  const char* text;  // ANSI
  int heightLess;    // the edit is this much lower than the text extent
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
  *os << "text " << ::testing::PrintToString(std::string(c.text)) << ", " << c.heightLess << " px lower";
}

class EditPlacement : public ::testing::TestWithParam<PlacementCase> {};

// The grid's cell editor is LineHeight - 3 high: the accents of capitals must still show, on
// the line a TextOut at the edit's top would put them.
TEST_P(EditPlacement, BorderlessEditShowsItsTextWhereTextOutPaintsIt) {
  const PlacementCase& c = GetParam();
  Application app("Test");
  CellHost host(c.text);
  host.Create();
  // An information context measures in the system font, which the edit writes in too.
  const auto ic = Canvas::CreateIC("DISPLAY");
  const Size extent = ic->GetTextExtent(c.text);
  // Only the first letter: the end of the text is where the cursor may blink.
  const int letter = ic->GetTextExtent(std::string(1, c.text[0])).cx - 1;
  host.edit->MoveWindow(
      Rect::FromSize(CellHost::kEditX, CellHost::kY, extent.cx + 20, extent.cy - c.heightLess));
  host.Show(sys::SW_SHOW);
  app.ProcessMessages();
  const uitest::Image image = uitest::GrabWindow(host);
  ASSERT_EQ(image.width, 220);
  const auto [cellX, cellY] = FirstInk(image, 0, CellHost::kCellX + letter);
  const auto [editX, editY] = FirstInk(image, 100, CellHost::kEditX + letter);
  ASSERT_GE(cellX, 0);
  ASSERT_GE(editX, 0);
  EXPECT_EQ(editX - CellHost::kEditX, cellX - CellHost::kCellX);
  EXPECT_EQ(editY, cellY);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditPlacement,
                         ::testing::Values(PlacementCase{"H|", 0}, PlacementCase{"\xC4rger", 0},
                                           PlacementCase{"\xC4rger", 2}, PlacementCase{"\xD6l", 2},
                                           PlacementCase{"\xDC" "bel", 2}));

}  // namespace
