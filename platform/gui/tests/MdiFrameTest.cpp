/*
 * Exercises an MDI frame with its children, menus and keyboard handling against real Qt widgets.
 * The test frame and test children write the commands they run and the close queries they get into
 * one shared log, so a test can check who answered and in what order. Tests act through
 * DispatchCommand, simulated keys or direct calls, then usually run ProcessMessages so that
 * activation and layout settle before they look at the result. Later fixtures build on the first
 * one: one adds children that log activation, another starts with two children and a selected edit
 * to test the menu bar's hold on the keyboard.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QImage>
#include <QMenu>

#include <string>
#include <vector>

#include "platform/gui/Application.h"
#include "platform/gui/Edit.h"
#include "platform/gui/MdiChild.h"
#include "platform/gui/MdiFrame.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Native.h"
#include "platform/gui/MenuImpl.h"
#include "platform/gui/MoreWindowsDialog.h"
#include "platform/testing/Input.h"
#include "platform/testing/ScriptedUser.h"

namespace {

using namespace gui;

constexpr int CM_PROBE = 500;
// In no menu, so it arrives only through DispatchCommand or an accelerator.
constexpr int CM_FRAME_ONLY = 501;
constexpr int CM_GRAYED = 502;

// Tests address these by position: popup 0 is Datei, 1 Fenster, 2 Hilfe. A separator counts as a
// position, so Beenden is item 3 of Datei.
sys::MenuTemplate TestMenu() {
  return {
      sys::MenuPopup("&Datei", {sys::MenuItem("&Probe", CM_PROBE), sys::MenuItem("&Grau", CM_GRAYED, sys::MF_GRAYED),
                                sys::MenuSeparator(), sys::MenuItem("&Beenden\tAlt+F4", CM_EXIT)}),
      sys::MenuPopup("&Fenster", {sys::MenuItem("&Überlappend\tUmschalt+F5", CM_CASCADECHILDREN),
                                  sys::MenuItem("&Alle schließen", CM_CLOSECHILDREN)}),
      sys::MenuPopup("&Hilfe", {sys::MenuItem("&Hilfe", 998)}, sys::MF_HELP),
  };
}

// Shared by reference between the frame and its children, which puts their entries into one common
// order.
struct Log {
  std::vector<std::string> commands;
  std::vector<std::string> asked;
};

class TestChild : public MdiChild {
 public:
  TestChild(MdiFrame& frame, const std::string& title, Log& log) : MdiChild(frame, title), log(log) {
    editor = new Edit(this, 103, "Text", Rect::FromSize(0, 0, 100, 20));
    // The constructor's parameter hides the member of the same name and is not captured, so the
    // lambda has to say this->log.
    OnCommand(CM_PROBE, [this] { this->log.commands.push_back("child " + GetCaption()); });
  }
  // Passes the focus on, so that a child that gets the keyboard puts it into its edit.
  void WMSetFocus() override { editor->SetFocus(); }
  // Records each size type; tests clear the list before the action they watch, because opening a
  // child can already have added entries.
  void WMSize(int sizeType, Size) override { sizes.push_back(sizeType); }
  bool CanClose() override {
    // Logged before the answer, so a child that refuses still appears in the list.
    log.asked.push_back(GetCaption());
    return mayClose;
  }

  Edit* editor;
  Log& log;
  bool mayClose = true;
  std::vector<int> sizes;
};

class TestFrame : public MdiFrame {
 public:
  explicit TestFrame(Log& log) : MdiFrame("Rahmen", TestMenu(), 1), log(log) {
    OnCommand(CM_PROBE, [this] { this->log.commands.push_back("frame"); });
    OnCommand(CM_FRAME_ONLY, [this] { this->log.commands.push_back("frame only"); });
    // Keeps the low 16 bits of the parameter as a signed number, so 0xFFFF is stored as -1.
    OnMessage(WM_USER + 1, [this](WPARAM w, LPARAM) {
      posted.push_back(int16_t(w));
      return 0;
    });
  }
  Log& log;
  std::vector<int> posted;
};

class MdiFrameTest : public ::testing::Test {
 protected:
  MdiFrameTest() : app("Test") {
    auto owned = std::make_unique<TestFrame>(log);
    // The plain pointer is taken before the move, since afterwards the application owns the frame.
    frame = owned.get();
    app.SetMainWindow(std::move(owned));
    app.CreateMainWindow();
  }
  // Hands the new child to the client window and runs the loop. The tests rely on the newest child
  // being the active one when this returns.
  TestChild* Open(const std::string& title) {
    auto* child = new TestChild(*frame, title, log);
    frame->GetClient()->CreateChild(child);
    app.ProcessMessages();
    return child;
  }

  Application app;
  Log log;
  TestFrame* frame = nullptr;
};

// With no child open the frame answers. With the focus in a child's edit the child's handler runs
// and the frame's does not, while a command the child has no handler for goes on to the frame.
TEST_F(MdiFrameTest, CommandReachesTheFocusedChildBeforeTheFrame) {
  frame->DispatchCommand(CM_PROBE);
  EXPECT_EQ(log.commands, (std::vector<std::string>{"frame"}));

  TestChild* child = Open("A");
  child->editor->SetFocus();
  log.commands.clear();
  frame->DispatchCommand(CM_PROBE);
  frame->DispatchCommand(CM_FRAME_ONLY);
  EXPECT_EQ(log.commands, (std::vector<std::string>{"child A", "frame only"}));
}

// Neither test class handles the edit commands, so a true result means that the focused edit did.
// Deleting the selection 0 to 1 takes "a" out of "abc", and undo puts it back.
TEST_F(MdiFrameTest, EditCommandsAreAnsweredByTheFocusedEdit) {
  TestChild* child = Open("A");
  child->editor->SetFocus();
  child->editor->SetText("abc");
  child->editor->SetSelection(0, 1);
  EXPECT_TRUE(frame->DispatchCommand(CM_EDITDELETE));
  EXPECT_EQ(child->editor->GetText(), "bc");
  EXPECT_TRUE(frame->DispatchCommand(CM_EDITUNDO));
  EXPECT_EQ(child->editor->GetText(), "abc");
}

TEST_F(MdiFrameTest, AcceleratorFiresItsCommand) {
  // Two kinds of entry: with FVIRTKEY the first value is a virtual key and the flags name its
  // modifiers, without it the value is a character code. Ctrl+G produces character 7.
  app.SetAccelerators({{sys::VK_F2, sys::FVIRTKEY, CM_FRAME_ONLY},
                       {7, 0, CM_PROBE},
                       {sys::VK_F3, sys::FVIRTKEY | sys::FSHIFT, CM_GRAYED}});
  TestChild* child = Open("A");
  child->editor->SetFocus();
  uitest::SendKey(nullptr, sys::VK_F2);
  uitest::SendKey(nullptr, 'G', MOD_CONTROL);
  // Shift is part of a virtual-key accelerator; a grayed menu item takes the key but runs nothing.
  uitest::SendKey(nullptr, sys::VK_F3);
  // Four keys are sent but two commands are logged: plain F3 does not match the entry with Shift,
  // and Shift+F3 matches a grayed item.
  uitest::SendKey(nullptr, sys::VK_F3, MOD_SHIFT);
  EXPECT_EQ(log.commands, (std::vector<std::string>{"frame only", "child A"}));
  EXPECT_EQ(child->editor->GetText(), "Text");  // Ctrl+G typed nothing
}

TEST_F(MdiFrameTest, CloseAllAsksEveryChildAndStopsAtARefusal) {
  Open("A");
  TestChild* b = Open("B");
  Open("C");
  b->mayClose = false;
  frame->DispatchCommand(CM_CLOSECHILDREN);
  // Children are asked in the order they were opened, and C is never reached once B refuses.
  EXPECT_EQ(log.asked, (std::vector<std::string>{"A", "B"}));
  // A had agreed and is still there, so no child closes before all have agreed.
  EXPECT_EQ(frame->GetClient()->GetMdiChildren().size(), 3u);

  b->mayClose = true;
  log.asked.clear();
  frame->DispatchCommand(CM_CLOSECHILDREN);
  app.ProcessMessages();
  EXPECT_EQ(log.asked, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(frame->GetClient()->GetMdiChildren().empty());
}

// The first press meets a refusal and leaves both children open; the second closes B, and A
// becomes the active child.
TEST_F(MdiFrameTest, CtrlF4ClosesTheActiveChildThroughItsCloseQuery) {
  TestChild* a = Open("A");
  TestChild* b = Open("B");
  b->editor->SetFocus();
  b->mayClose = false;
  uitest::SendKey(nullptr, sys::VK_F4, MOD_CONTROL);
  EXPECT_EQ(frame->GetClient()->GetMdiChildren().size(), 2u);
  b->mayClose = true;
  uitest::SendKey(nullptr, sys::VK_F4, MOD_CONTROL);
  app.ProcessMessages();
  EXPECT_EQ(frame->GetClient()->GetMdiChildren(), std::vector<MdiChild*>{a});
  EXPECT_EQ(frame->GetClient()->GetActiveChild(), a);
}

TEST_F(MdiFrameTest, MinimizingReportsTheMinimizedSizeTypeAndRestoringDoesNot) {
  TestChild* child = Open("A");
  child->sizes.clear();
  child->Show(sys::SW_SHOWMINIMIZED);
  app.ProcessMessages();
  ASSERT_FALSE(child->sizes.empty());
  // The last report counts here, as earlier ones may come on the way to the icon.
  EXPECT_EQ(child->sizes.back(), SIZE_MINIMIZED);
  EXPECT_TRUE(child->IsIconic());

  child->sizes.clear();
  child->Show(sys::SW_RESTORE);
  app.ProcessMessages();
  ASSERT_FALSE(child->sizes.empty());
  // Here no report may be the minimized type, not even an intermediate one.
  for (int s : child->sizes) EXPECT_NE(s, SIZE_MINIMIZED);
  EXPECT_FALSE(child->IsIconic());
}

TEST_F(MdiFrameTest, WindowPopupListsTheChildrenWithACheckOnTheActiveOne) {
  TestChild* a = Open("A");
  Open("B");
  Menu* popup = frame->GetMenu()->GetSubMenu(1);
  ASSERT_NE(popup, nullptr);
  // Two items from the template, a separator and one entry for each of the two children.
  ASSERT_EQ(popup->GetMenuItemCount(), 5);
  // GetMenuState returns a set of flags, so each check masks out the one it is about.
  EXPECT_EQ(popup->GetMenuState(2, sys::MF_BYPOSITION) & sys::MF_SEPARATOR, sys::MF_SEPARATOR);
  EXPECT_EQ(popup->GetMenuString(3, sys::MF_BYPOSITION), "&1 A");
  EXPECT_EQ(popup->GetMenuString(4, sys::MF_BYPOSITION), "&2 B");
  EXPECT_EQ(popup->GetMenuState(3, sys::MF_BYPOSITION) & sys::MF_CHECKED, 0);
  EXPECT_EQ(popup->GetMenuState(4, sys::MF_BYPOSITION) & sys::MF_CHECKED, sys::MF_CHECKED);

  // Choosing an entry activates that child; the check follows.
  frame->DispatchCommand(popup->GetMenuItemID(3));
  app.ProcessMessages();
  EXPECT_EQ(frame->GetClient()->GetActiveChild(), a);
  EXPECT_EQ(popup->GetMenuState(3, sys::MF_BYPOSITION) & sys::MF_CHECKED, sys::MF_CHECKED);
  EXPECT_EQ(popup->GetMenuState(4, sys::MF_BYPOSITION) & sys::MF_CHECKED, 0);
}

TEST_F(MdiFrameTest, TextsKeepMnemonicsAndTabStartsTheShortcutColumn) {
  Menu* bar = frame->GetMenu();
  ASSERT_EQ(bar->GetMenuItemCount(), 3);
  EXPECT_EQ(bar->GetMenuString(1, sys::MF_BYPOSITION), "&Fenster");
  // Looked up by command from the bar, so the search goes down into the popups. The text comes
  // back with the single byte DC for the umlaut. The literal is split because "be" are hex digits
  // and would otherwise be read as part of the escape.
  EXPECT_EQ(bar->GetMenuString(24337, sys::MF_BYCOMMAND), "&\xDC" "berlappend\tUmschalt+F5");
  EXPECT_EQ(bar->GetMenuString(CM_EXIT, sys::MF_BYCOMMAND), "&Beenden\tAlt+F4");
  // The separator takes index 2 in the item list as well, which puts Beenden at 3.
  QAction* exit = bar->GetSubMenu(0)->GetImpl().items[3].action;
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->text(), QString("&Beenden\tAlt+F4"));
}

TEST_F(MdiFrameTest, EnableMenuItemByPositionGreysAPopup) {
  Menu* bar = frame->GetMenu();
  // The return value is the previous state, not the new one: enabled on this call, grayed on the
  // one that reverses it. A position that does not exist gives -1.
  EXPECT_EQ(bar->EnableMenuItem(0, sys::MF_BYPOSITION | sys::MF_GRAYED), int(sys::MF_ENABLED));
  EXPECT_EQ(bar->GetMenuState(0, sys::MF_BYPOSITION) & sys::MF_GRAYED, sys::MF_GRAYED);
  QAction* title = bar->GetImpl().items[0].action;
  ASSERT_NE(title, nullptr);
  EXPECT_FALSE(title->isEnabled());
  // Commands of a grayed popup are still enabled items of their own.
  EXPECT_EQ(bar->GetMenuState(CM_PROBE, sys::MF_BYCOMMAND) & sys::MF_GRAYED, 0);
  EXPECT_EQ(bar->EnableMenuItem(0, sys::MF_BYPOSITION | sys::MF_ENABLED), int(sys::MF_GRAYED));
  EXPECT_TRUE(title->isEnabled());
  EXPECT_EQ(bar->EnableMenuItem(99, sys::MF_BYPOSITION), -1);
}

TEST_F(MdiFrameTest, CheckMenuItemByCommand) {
  Menu* bar = frame->GetMenu();
  // Returns the previous check state too, and finds the item inside popup 0 although it is called
  // on the bar.
  EXPECT_EQ(bar->CheckMenuItem(CM_PROBE, sys::MF_CHECKED), int(sys::MF_UNCHECKED));
  QAction* probe = bar->GetSubMenu(0)->GetImpl().items[0].action;
  EXPECT_TRUE(probe->isChecked());
  EXPECT_EQ(bar->CheckMenuItem(CM_PROBE, sys::MF_UNCHECKED), int(sys::MF_CHECKED));
  EXPECT_FALSE(probe->isChecked());
}

// PostMessage only queues: the handler has not run when the call returns and runs in
// ProcessMessages. The frame's handler turns 0xFFFF into -1.
TEST_F(MdiFrameTest, PostedMessageWaitsForTheLoop) {
  frame->PostMessage(WM_USER + 1, 0xFFFF, 0);
  EXPECT_TRUE(frame->posted.empty());
  app.ProcessMessages();
  EXPECT_EQ(frame->posted, std::vector<int>{-1});
}

TEST_F(MdiFrameTest, ExitClosesTheFrameThroughItsCloseQuery) {
  Open("A");
  frame->DispatchCommand(CM_EXIT);
  // The window is gone as soon as the command returns, while the frame object lives on in the
  // application and can still be asked.
  EXPECT_FALSE(frame->IsCreated());
  // The frame's default close query asks its windows.
  EXPECT_EQ(log.asked, std::vector<std::string>{"A"});
}

}  // namespace

namespace {

TEST_F(MdiFrameTest, TilingResizesTheChildrenAndTellsThem) {
  TestChild* a = Open("A");
  TestChild* b = Open("B");
  a->sizes.clear();
  frame->DispatchCommand(CM_TILECHILDREN);
  app.ProcessMessages();
  ASSERT_FALSE(a->sizes.empty());
  const Rect ra = a->GetWindowRect(), rb = b->GetWindowRect();
  EXPECT_EQ(ra.top, rb.top);
  // Rect::right lies one past the last column, so equal values mean that the two children touch
  // without a gap or overlap.
  EXPECT_EQ(ra.right, rb.left);
  // The client area fills the child below its title bar.
  const Rect ca = a->GetClientRect();
  // The margins of 40 and 16 pixels leave room for the title bar and the borders, whatever their
  // exact size.
  EXPECT_GT(ca.Height(), ra.Height() - 40);
  EXPECT_GT(ca.Width(), ra.Width() - 16);
  EXPECT_EQ(a->sizes.back(), SIZE_RESTORED);
}

}  // namespace

TEST_F(MdiFrameTest, HelpPopupStandsAtTheRightEndAndKeepsItsPosition) {
  // The cast relies on the frame's outer widget being a QMainWindow, which owns the menu bar.
  QMenuBar* bar = static_cast<QMainWindow*>(native::Outer(*frame))->menuBar();
  Menu* menu = frame->GetMenu();
  ASSERT_EQ(menu->GetMenuItemCount(), 3);
  EXPECT_EQ(menu->GetMenuString(2, sys::MF_BYPOSITION), "&Hilfe");
  QAction* help = menu->GetImpl().items[2].action;
  QAction* window = menu->GetImpl().items[1].action;
  const QRect helpRect = bar->actionGeometry(help);
  const QRect windowRect = bar->actionGeometry(window);
  // Compares drawn positions: the help title ends near the bar's right edge with a wide gap before
  // it, yet in the item list it still directly follows Fenster.
  EXPECT_GE(helpRect.right(), bar->width() - 12);
  EXPECT_GT(helpRect.left(), windowRect.right() + 100);
  // Graying by position still reaches the help popup.
  menu->EnableMenuItem(2, sys::MF_BYPOSITION | sys::MF_GRAYED);
  EXPECT_FALSE(help->isEnabled());
}

TEST_F(MdiFrameTest, CtrlF6AndCtrlTabGoToTheNextChildAndWithShiftBack) {
  struct Case {
    uint16_t key;
    unsigned modifiers;
    int presses;
    const char* expected;  // from C, the newest of A, B, C
  };
  // The children form a ring in the order they were opened. Forward from C wraps to A and then
  // reaches B; backward from C is B.
  const Case cases[] = {
      {sys::VK_F6, MOD_CONTROL, 1, "A"},
      {sys::VK_TAB, MOD_CONTROL, 1, "A"},
      {sys::VK_TAB, MOD_CONTROL, 2, "B"},
      {sys::VK_F6, MOD_CONTROL | MOD_SHIFT, 1, "B"},
      {sys::VK_TAB, MOD_CONTROL | MOD_SHIFT, 1, "B"},
  };
  Open("A");
  Open("B");
  TestChild* c = Open("C");
  for (const Case& k : cases) {
    // Every case starts again from C, since the one before left another child active.
    c->Activate();
    c->editor->SetFocus();
    app.ProcessMessages();
    ASSERT_EQ(frame->GetClient()->GetActiveChild(), c);
    for (int i = 0; i < k.presses; ++i) {
      uitest::SendKey(nullptr, k.key, k.modifiers);
      // Each press is processed before the next, so that the second one starts from the child the
      // first one activated.
      app.ProcessMessages();
    }
    MdiChild* active = frame->GetClient()->GetActiveChild();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->GetCaption(), k.expected) << "key " << k.key << " modifiers " << k.modifiers
                                                << " pressed " << k.presses << " times";
    EXPECT_EQ(c->editor->GetText(), "Text");  // the key typed nothing
  }
}

// The popup lists nine children; the others are reached through "Weitere Fenster...", a list
// of all of them. An active child beyond the ninth stands in the ninth place.
TEST_F(MdiFrameTest, BeyondNineChildrenThePopupOffersAListOfAll) {
  // Answers the modal dialogs that the commands below open.
  uitest::ScriptedUser user(app);
  std::vector<TestChild*> children;
  for (int i = 1; i <= 11; ++i) children.push_back(Open("T" + std::to_string(i)));
  Menu* popup = frame->GetMenu()->GetSubMenu(1);
  ASSERT_NE(popup, nullptr);
  const auto listed = [&] {
    std::vector<std::string> texts;
    // Positions 0 to 2 are the two template items and the separator, so the list starts at 3.
    for (int i = 3; i < popup->GetMenuItemCount(); ++i) texts.push_back(popup->GetMenuString(unsigned(i), sys::MF_BYPOSITION));
    return texts;
  };
  std::vector<std::string> expected;
  for (int i = 1; i <= 8; ++i) expected.push_back("&" + std::to_string(i) + " T" + std::to_string(i));
  // T11 is active because it was opened last, and takes the place T9 would have had.
  expected.push_back("&9 T11");
  expected.push_back("&Weitere Fenster...");
  EXPECT_EQ(listed(), expected);
  // Position 11 is the ninth entry: 3 fixed positions plus index 8.
  EXPECT_EQ(popup->GetMenuState(11, sys::MF_BYPOSITION) & sys::MF_CHECKED, sys::MF_CHECKED);

  // The list shows all eleven with the active one chosen; Ok shows the one picked.
  const int more = popup->GetMenuItemID(popup->GetMenuItemCount() - 1);
  // Set up before the command is sent, because the modal dialog has to be answered before that
  // call can finish.
  user.ExpectDialog([](Window& d) {
    auto* chooser = dynamic_cast<MoreWindowsDialog*>(&d);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->GetCaption(), "Fenster ausw\xE4hlen");
    ASSERT_EQ(chooser->GetCount(), 11);
    EXPECT_EQ(chooser->GetString(9), "T10");
    // Indexes start at 0, so selection 10 is T11, the active child, and index 9 is T10.
    EXPECT_EQ(chooser->GetSelection(), 10);
    chooser->SetSelection(9);
    chooser->Choose();
  });
  frame->DispatchCommand(more);
  app.ProcessMessages();
  EXPECT_EQ(frame->GetClient()->GetActiveChild(), children[9]);
  // The newly active T10 now stands in the ninth place instead of T11.
  EXPECT_EQ(listed()[8], "&9 T10");

  // Abbrechen changes nothing.
  user.ExpectDialog([](Window& d) { d.EndModal(IDCANCEL); });
  frame->DispatchCommand(more);
  app.ProcessMessages();
  EXPECT_EQ(frame->GetClient()->GetActiveChild(), children[9]);

  // With nine children there is nothing more to offer.
  children[10]->CloseWindow();
  // Closing T11 and T10 leaves T1 to T9, so T9 gets its own place back and the last entry is no
  // longer the one for the full list.
  children[9]->CloseWindow();
  app.ProcessMessages();
  EXPECT_EQ(listed().size(), 9u);
  EXPECT_EQ(listed().back(), "&9 T9");
}

namespace {

// Logs activation into the same list as commands; the tests that use it send no commands, so the
// list holds nothing else.
class ActivationChild : public TestChild {
 public:
  using TestChild::TestChild;
  void WMMDIActivate(bool active) override { log.commands.push_back((active ? "on " : "off ") + GetCaption()); }
};

TEST_F(MdiFrameTest, ActivationTellsTheOldChildFirstAndClosingDeactivates) {
  auto* a = new ActivationChild(*frame, "A", log);
  frame->GetClient()->CreateChild(a);
  auto* b = new ActivationChild(*frame, "B", log);
  frame->GetClient()->CreateChild(b);
  app.ProcessMessages();
  a->Activate();
  app.ProcessMessages();
  a->CloseWindow();
  app.ProcessMessages();
  // Opening A gives "on A"; opening B gives "off A", "on B"; activating A gives "off B", "on A";
  // closing A gives "off A", "on B". The old child always hears first, and a closing child is
  // still told that it loses activation.
  EXPECT_EQ(log.commands, (std::vector<std::string>{"on A", "off A", "on B", "off B", "on A", "off A", "on B"}));
}

TEST_F(MdiFrameTest, TheSystemMenuOfAChildSpeaksGerman) {
  TestChild* a = Open("A");
  auto* sub = static_cast<QMdiSubWindow*>(native::Outer(*a));
  std::vector<std::string> texts;
  for (QAction* action : sub->systemMenu()->actions()) {
    texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    // The key names are plain text behind the tab; the actions hold no shortcuts of their own.
    EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"&Wiederherstellen", "&Verschieben", "&Größe ändern",
                                             "Mi&nimieren", "Ma&ximieren", "-", "&Schließen\tStrg+F4", "-",
                                             "&Nächstes Fenster\tStrg+F6"}));
  TestChild* b = Open("B");
  ASSERT_TRUE(b->IsActiveChild());
  // The last entry is "next window". It is triggered from A's menu while B is active, and with two
  // children the one after B is A.
  sub->systemMenu()->actions().back()->trigger();
  app.ProcessMessages();
  EXPECT_TRUE(a->IsActiveChild());
}

TEST_F(MdiFrameTest, AMinimizedChildIsItsIconWithTheTitleBelowAtTheBottom) {
  Open("Zweites");
  TestChild* a = Open("Erstes");
  // An XPM picture: 4 by 4 pixels, one colour, one character per pixel, all of it red so that it
  // can be found in the screenshot.
  const sys::ImageResource icon{{"4 4 1 1", "x c #FF0000", "xxxx", "xxxx", "xxxx", "xxxx"}};
  a->SetIcon(icon);
  a->Show(sys::SW_SHOWMINIMIZED);
  app.ProcessMessages();
  const Rect r = a->GetWindowRect();
  const Rect client = frame->GetClient()->GetClientRect();
  // 32 pixels for the icon and at least 12 for the title.
  EXPECT_GE(r.Height(), 32 + 12) << "room for the icon and a line of title";
  EXPECT_NEAR(r.bottom, client.bottom, 4);
  EXPECT_EQ(r.left, 0);
  const QImage picture = native::Outer(*a)->grab().toImage();
  // The icon's red stands in the upper part, centred; white title text below it.
  int red = 0, whiteBelow = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      // A range rather than exact red, so that scaling or smoothing at the edges does not matter.
      if (c.red() > 200 && c.green() < 60 && c.blue() < 60) {
        ++red;
        EXPECT_LT(y, 36);
        // Half of a 32 pixel icon is 16, which leaves 2 pixels of tolerance around the centre.
        EXPECT_NEAR(x, picture.width() / 2, 18);
      }
      if (y > 36 && c.lightness() > 200) ++whiteBelow;
    }
  // The source has 16 red pixels and more than 512 are expected, so the icon must have been scaled
  // up to about 32 by 32.
  EXPECT_GT(red, 32 * 32 / 2);
  EXPECT_GT(whiteBelow, 10);
}

TEST_F(MdiFrameTest, ArrangeIconsPutsTheIconsInARowAtTheBottom) {
  TestChild* a = Open("A");
  TestChild* b = Open("B");
  Open("C");
  a->Show(sys::SW_SHOWMINIMIZED);
  b->Show(sys::SW_SHOWMINIMIZED);
  app.ProcessMessages();
  // The positions are read without running the loop again, so the command has to place the icons
  // before it returns.
  frame->DispatchCommand(CM_ARRANGEICONS);
  const Rect client = frame->GetClient()->GetClientRect();
  const Rect ra = a->GetWindowRect(), rb = b->GetWindowRect();
  EXPECT_EQ(ra.left, 0);
  // The icons stand side by side in the order A, B from the left edge; C stays open and takes no
  // part.
  EXPECT_EQ(ra.right, rb.left);
  EXPECT_EQ(ra.top, rb.top);
  EXPECT_NEAR(ra.bottom, client.bottom, 4);
}

}  // namespace

namespace {

TEST_F(MdiFrameTest, CascadeLaysTheChildrenDownFromTheTopLeftWithTheActiveOneOnTop) {
  TestChild* a = Open("A");
  TestChild* b = Open("B");
  TestChild* c = Open("C");
  TestChild* icon = Open("D");
  // A minimized child has to be left out of the cascade; its rectangle is kept to compare at the
  // end.
  icon->Show(sys::SW_SHOWMINIMIZED);
  app.ProcessMessages();
  const Rect iconRect = icon->GetWindowRect();
  // The middle child is made active so that the cascade's order, A, C, B, differs from the order
  // of opening.
  b->Activate();
  app.ProcessMessages();
  frame->DispatchCommand(CM_CASCADECHILDREN);
  app.ProcessMessages();

  const Rect client = frame->GetClient()->GetClientRect();
  const Rect ra = a->GetWindowRect(), rc = c->GetWindowRect(), rb = b->GetWindowRect();
  // The step is the title bar: the client area of each starts a step below its top.
  const int step = rc.top - ra.top;
  EXPECT_EQ(ra.left, 0);
  EXPECT_EQ(ra.top, 0);
  EXPECT_GE(step, 10);
  // Each client area is offset by the same step as its window, so the title bars above stay
  // visible.
  EXPECT_EQ(c->ClientToScreen({0, 0}).y - a->ClientToScreen({0, 0}).y, step);
  EXPECT_EQ(rc.left, step);
  // With a step of 20, A would stand at 0, C at 20 and B at 40, both across and down.
  EXPECT_EQ(rb.left, 2 * step);
  EXPECT_EQ(rb.top, 2 * step);
  for (const Rect& r : {ra, rb, rc}) {
    EXPECT_EQ(r.Width(), ra.Width());
    EXPECT_EQ(r.Height(), ra.Height());
  }
  // The last child ends exactly at the client's corner, so the common size is the client area less
  // two steps.
  EXPECT_EQ(rb.right, client.right);
  EXPECT_EQ(rb.bottom, client.bottom);
  EXPECT_GT(ra.Height(), client.Height() * 2 / 3);
  EXPECT_EQ(frame->GetClient()->GetActiveChild(), b);
  auto* area = static_cast<QMdiArea*>(native::Widget(*frame->GetClient()));
  // Qt lists the stacking order from bottom to top, so the last entry is the topmost window.
  EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).last(), native::Outer(*b));
  EXPECT_EQ(icon->GetWindowRect(), iconRect);
  EXPECT_TRUE(icon->IsIconic());
}

TEST_F(MdiFrameTest, CascadeGivesASingleChildTheClientArea) {
  TestChild* a = Open("A");
  frame->DispatchCommand(CM_CASCADECHILDREN);
  app.ProcessMessages();
  const Rect client = frame->GetClient()->GetClientRect();
  // A single child needs no step and gets the whole client area, but it stays a normal window and
  // is not maximized.
  EXPECT_EQ(a->GetWindowRect(), client);
  EXPECT_GT(a->GetClientRect().Height(), client.Height() - 40);
  EXPECT_FALSE(a->IsZoomed());
}

TEST_F(MdiFrameTest, ClientShowsScrollBarsOnlyWhileAChildLiesOutside) {
  TestChild* a = Open("A");
  frame->DispatchCommand(CM_CASCADECHILDREN);
  app.ProcessMessages();
  auto* area = static_cast<QMdiArea*>(native::Widget(*frame->GetClient()));
  EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(area->verticalScrollBar()->isVisible());
  const Rect client = frame->GetClient()->GetClientRect();
  // Starts 50 pixels before the right edge and is 200 wide, so 150 pixels lie outside. From 10 to
  // 110 down it fits, which is why no vertical bar appears.
  a->MoveWindow(Rect::FromSize(client.right - 50, 10, 200, 100), true);
  app.ProcessMessages();
  EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(area->verticalScrollBar()->isVisible());
  a->MoveWindow(Rect::FromSize(10, 10, 200, 100), true);
  app.ProcessMessages();
  EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
}

}  // namespace

namespace {

using namespace gui;

// The menu bar as a picture, and whether any pixel of a rectangle of it has the colour.
bool BarShows(QMenuBar* bar, const QRect& rect, QColor colour) {
  // Grabs the bar's current look; the rectangle is in the bar's own coordinates, and QRect's right
  // and bottom still belong to it.
  const QImage picture = bar->grab().toImage();
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (picture.pixelColor(x, y) == colour) return true;
  return false;
}

// Starts every test with A active, its whole text selected and B open behind it. The base
// constructor has already created the application and the frame, so the scripted user can be
// attached to them at once.
class MenuKeyboardTest : public MdiFrameTest {
 protected:
  MenuKeyboardTest() : user(app) {
    app.SetAccelerators({{7, 0, CM_PROBE}});
    child = Open("A");
    Open("B");
    child->Activate();
    child->editor->SetFocus();
    child->editor->SelectAll();
    app.ProcessMessages();
    bar = native::Outer(*frame)->findChild<QMenuBar*>();
  }
  // Alt+D opens "Datei"; one Escape closes it and leaves the bar holding the keyboard.
  void EscapeOutOfTheMenu() {
    // The letter is the mnemonic of "&Datei".
    uitest::SendMenuKey('d');
    // A failed ASSERT leaves this helper but not the test that called it, so some tests check the
    // bar's focus again afterwards.
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    uitest::SendKey(nullptr, sys::VK_ESCAPE);
    app.ProcessMessages();
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
  }
  uitest::ScriptedUser user;
  TestChild* child = nullptr;
  QMenuBar* bar = nullptr;
};

TEST_F(MenuKeyboardTest, AfterOneEscapeTheBarShowsItsChosenTitleAndLosesNoKey) {
  ASSERT_NE(bar, nullptr);
  // Drawn in by 2 pixels on each side, so that colour at the edge of the title does not count.
  const QRect title = bar->actionGeometry(bar->actions().front()).adjusted(2, 2, -2, -2);
  const QColor highlight = bar->palette().color(QPalette::Active, QPalette::Highlight);
  // Checked before the menu is opened, so that finding the colour later means something.
  EXPECT_FALSE(BarShows(bar, title, highlight));
  EscapeOutOfTheMenu();
  EXPECT_TRUE(bar->hasFocus());
  EXPECT_TRUE(BarShows(bar, title, highlight)) << "the bar shows that it holds the keyboard";

  // A letter no title has and Tab beep; they neither vanish into the window nor move on.
  const int beeps = user.Beeps();
  uitest::SendChar(nullptr, 'z');
  uitest::SendKey(nullptr, sys::VK_TAB);
  app.ProcessMessages();
  // One beep for the letter and one for Tab.
  EXPECT_EQ(user.Beeps(), beeps + 2);
  EXPECT_TRUE(bar->hasFocus());
  EXPECT_EQ(frame->GetClient()->GetActiveChild(), child);

  // The second Escape hands the keyboard back with the selection whole: typing replaces it.
  uitest::SendKey(nullptr, sys::VK_ESCAPE);
  app.ProcessMessages();
  EXPECT_FALSE(BarShows(bar, title, highlight));
  ASSERT_TRUE(child->editor->HasFocus());
  // The constructor selected all of "Text". Had the trip through the menu lost the selection, the
  // result would contain the old text as well.
  uitest::SendText(nullptr, "Z");
  EXPECT_EQ(child->editor->GetText(), "Z");
}

TEST_F(MenuKeyboardTest, AnAcceleratorLeavesTheBarAndItsDialogGivesTheFocusBackToTheWindow) {
  EscapeOutOfTheMenu();
  ASSERT_TRUE(bar->hasFocus());
  // The accelerator works although the bar has the focus. The focus has to go back to the edit
  // before the command is sent, or the frame would answer instead of the child.
  uitest::SendKey(nullptr, 'G', MOD_CONTROL);
  EXPECT_EQ(log.commands, std::vector<std::string>{"child A"}) << "the command finds the focus in the child";
  EXPECT_TRUE(child->editor->HasFocus());

  // A dialog opened while the bar holds the keyboard returns the focus to the window.
  EscapeOutOfTheMenu();
  ASSERT_TRUE(bar->hasFocus());
  Window dialog(frame, "Dialog", WindowKind::Popup);
  // The answer is arranged first, since ExecDialog returns only when the dialog has ended.
  user.ExpectDialog([](Window& d) { d.EndModal(IDOK); });
  EXPECT_EQ(app.ExecDialog(dialog), IDOK);
  app.ProcessMessages();
  EXPECT_FALSE(bar->hasFocus());
  EXPECT_TRUE(child->editor->HasFocus());
}

// Whatever takes the focus away (another child, a click elsewhere), an edit keeps its
// selection, so that the next typed character replaces the text instead of appending to it.
TEST_F(MenuKeyboardTest, AnEditKeepsItsSelectionWhileAnotherChildHasTheFocus) {
  child->editor->SetText("M\xFCller");
  // In the single-byte text the umlaut is one character, so 1 to 6 selects everything after the
  // "M".
  child->editor->SetSelection(1, 6);
  // With two children, one press goes to B and the next comes back to A.
  uitest::SendKey(nullptr, sys::VK_F6, MOD_CONTROL);
  app.ProcessMessages();
  ASSERT_NE(frame->GetClient()->GetActiveChild(), child);
  EXPECT_FALSE(child->editor->HasFocus());
  uitest::SendKey(nullptr, sys::VK_F6, MOD_CONTROL);
  app.ProcessMessages();
  ASSERT_EQ(frame->GetClient()->GetActiveChild(), child);
  ASSERT_TRUE(child->editor->HasFocus());
  // Starting from -1 makes the test fail if GetSelection leaves the values untouched.
  int start = -1, end = -1;
  child->editor->GetSelection(start, end);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 6);
  uitest::SendText(nullptr, "a");
  // "a" replaces the five selected characters; with the selection lost, the old letters would
  // still be there.
  EXPECT_EQ(child->editor->GetText(), "Ma");
}

}  // namespace
