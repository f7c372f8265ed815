/*
 * Exercises the help window opened through WinHelp: moving between topics by link, button, search
 * and history, and where the window stands beside its owner. The fixture writes an HTML help file
 * into a fresh temporary directory, names it by a DOS path and takes the viewer out of the
 * application's implementation object. The navigation test drives the viewer's widgets and reads
 * back the heading at the top of the view. The placement cases reuse that fixture and compare
 * frame rectangles on the offscreen screen.
 */
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTextBlock>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/dos/DosPath.h"
#include "platform/gui/Application.h"
#include "platform/gui/ApplicationImpl.h"
#include "platform/gui/HelpViewer.h"
#include "platform/gui/Native.h"
#include "platform/gui/Window.h"

namespace {

using namespace gui;
namespace fs = std::filesystem;

// A help file of three topics, each longer than the viewer is high.
std::string HelpHtml() {
  std::string filler;
  for (int i = 0; i < 60; ++i) filler += "<p>Zeile " + std::to_string(i) + "</p>";
  // Filler follows the last topic too, so that its heading can also scroll up to the top of the
  // view.
  return "<html><body><h1><a name=\"inhalt\">Inhalt</a></h1><ul><li><a href=\"#zwei\">Zweites</a></li></ul>" +
         filler + "<h2><a name=\"zwei\">Zweites Thema</a></h2><p>Gurke</p>" + filler +
         "<h2><a name=\"drei\">Drittes Thema</a></h2><p>Tomate und Gurke</p>" + filler + "</body></html>";
}

class HelpViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so this has to be a writable array and not a pointer to
    // a literal.
    char pattern[] = "/tmp/helpviewerXXXXXX";
    host = mkdtemp(pattern);
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything opens the file.
    std::ofstream(fs::path(host) / "demo.hlp") << HelpHtml();
    dos::ReloadDrives();
    // The file is stored as demo.hlp but asked for in capitals, so opening it depends on a lookup
    // that ignores case.
    file = *dos::HostToDos(host) + "\\DEMO.HLP";
  }
  void TearDown() override { fs::remove_all(host); }

  // Uses EXPECT because ASSERT needs a void function; callers check the returned pointer for null
  // themselves.
  detail::HelpViewer* Open(Application& app, Window* owner) {
    EXPECT_TRUE(app.WinHelp(owner, file, HELP_INDEX, 0));
    app.ProcessMessages();
    return app.GetImpl().helpViewer;
  }
  // The topic whose heading stands at the top of the view.
  static std::string TopTopic(detail::HelpViewer& v) {
    const QTextCursor top = v.browser->cursorForPosition(QPoint(4, 4));
    // Walks back from the block at the corner to the nearest heading, so a view that starts in a
    // topic's filler still yields that topic. Without a heading above, the result is empty.
    for (QTextBlock b = top.block(); b.isValid(); b = b.previous())
      if (b.blockFormat().headingLevel() > 0) return b.text().toStdString();
    return {};
  }

  std::string host;
  std::string file;
};

TEST_F(HelpViewerTest, LinksButtonsAndSearchMoveThroughTheTopicsWithAHistory) {
  Application app("Demo");
  detail::HelpViewer* v = Open(app, nullptr);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->contentsButton->text().toStdString(), "&Inhalt");
  EXPECT_EQ(v->backButton->text().toStdString(), "&Zurück");
  EXPECT_EQ(v->searchButton->text().toStdString(), "&Suchen");
  EXPECT_FALSE(v->backButton->isEnabled());
  EXPECT_EQ(TopTopic(*v), "Inhalt");

  emit v->browser->anchorClicked(QUrl("#zwei"));
  EXPECT_EQ(TopTopic(*v), "Zweites Thema");
  v->searchButton->click();
  v->searchEdit->setText("tomate");
  // Only the third topic's body has "Tomate", so the search covers body text and ignores case.
  ASSERT_EQ(v->matches->count(), 1);
  EXPECT_EQ(v->matches->item(0)->text().toStdString(), "Drittes Thema");
  v->searchEdit->setText("GURKE");
  EXPECT_EQ(v->matches->count(), 2);
  // "Gurke" stands in topics two and three, so index 1 is the third.
  v->OpenMatch(1);
  EXPECT_EQ(TopTopic(*v), "Drittes Thema");
  v->contentsButton->click();
  EXPECT_EQ(TopTopic(*v), "Inhalt");

  // The visits were Inhalt, Zweites, Drittes, Inhalt; going back yields the earlier three in
  // reverse, and then the button is disabled.
  for (const char* expected : {"Drittes Thema", "Zweites Thema", "Inhalt"}) {
    ASSERT_TRUE(v->backButton->isEnabled()) << expected;
    v->backButton->click();
    EXPECT_EQ(TopTopic(*v), expected);
  }
  EXPECT_FALSE(v->backButton->isEnabled());
  emit v->browser->anchorClicked(QUrl("file:///etc/passwd#x"));
  EXPECT_EQ(TopTopic(*v), "Inhalt") << "a help file opens nothing outside itself";
}

struct Placement {
  int ownerLeft;
  int ownerWidth;
  const char* where;  // "right", "left", or "over" where even moving leaves no room
  int shift;        // the window moves left by this where that makes room
  int viewerWidth;  // at least
};

class HelpPlacementTest : public HelpViewerTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(HelpPlacementTest, TheViewerStandsBesideTheProgramsWindow) {
  Application app("Demo");
  app.SetMainWindow(std::make_unique<Window>(nullptr, "Haupt", WindowKind::Popup));
  Window* main = app.GetMainWindow();
  main->MoveWindow(Rect::FromSize(GetParam().ownerLeft, 40, GetParam().ownerWidth, 400));
  ASSERT_TRUE(app.CreateMainWindow());
  // Read back after creation, so that the shift is measured from where the window really stood.
  const int ownerLeft = native::Outer(*main)->frameGeometry().left();
  detail::HelpViewer* v = Open(app, main);
  ASSERT_NE(v, nullptr);
  const QRect owner = native::Outer(*main)->frameGeometry(), viewer = v->frameGeometry();
  const std::string where = GetParam().where;
  if (where == "right") {
    // QRect::right() is the last column inside: an owner at 0 with width 200 ends at 199 and the
    // viewer starts at 200.
    EXPECT_EQ(viewer.left(), owner.right() + 1);
  }
  if (where == "left") {
    EXPECT_EQ(viewer.right(), owner.left() - 1);
  }
  if (where != "over") {
    EXPECT_FALSE(viewer.intersects(owner)) << "the viewer covers the window";
    EXPECT_GE(viewer.width(), GetParam().viewerWidth);
  } else {
    // The last column of the 800 pixel screen.
    EXPECT_EQ(viewer.right(), 799);
  }
  EXPECT_EQ(owner.left(), ownerLeft - GetParam().shift);
  EXPECT_EQ(viewer.top(), owner.top());
  EXPECT_EQ(viewer.height(), owner.height());
}

// The offscreen screen is 800 pixels wide; the viewer 520, or down to 300 to stand beside.
INSTANTIATE_TEST_SUITE_P(Sides, HelpPlacementTest,
                         ::testing::Values(Placement{0, 200, "right", 0, 520}, Placement{560, 200, "left", 0, 520},
                                           Placement{436, 360, "left", 0, 430},
                                           Placement{170, 460, "right", 168, 330},
                                           Placement{100, 600, "over", 0, 0}),
                         [](const auto& info) {
                           // Gives names such as "right170"; the left edge keeps the two "right"
                           // and two "left" cases apart, as test names must be unique.
                           return std::string(info.param.where) + std::to_string(info.param.ownerLeft);
                         });

}  // namespace
