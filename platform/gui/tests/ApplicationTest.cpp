/*
 * These tests take the application object through its life: start-up state, arguments, creation of
 * the main window, message loop, modal runs, help, beeps and the end of a session by signal. Each
 * test builds its own Application, and most give it a popup as main window. Run and ExecDialog
 * block, so whatever has to happen during them is queued beforehand with a zero
 * QTimer::singleShot, which fires once the loop turns. The session tests write the order of events
 * into a log and compare it as a whole.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QTextBrowser>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/dos/DosPath.h"
#include "platform/gui/Application.h"
#include "platform/gui/ApplicationImpl.h"
#include "platform/gui/Window.h"
#include "platform/gui/Native.h"

namespace {

using namespace gui;
namespace fs = std::filesystem;

TEST(Application, ShowWindowStateIsAppliedOnTheFirstShow) {
  // With 3 the first show comes up maximized, which IsZoomed reports.
  setenv("SHOW_WINDOW", "3", 1);
  Application app("Test");
  app.SetMainWindow(std::make_unique<Window>(nullptr, "Haupt", WindowKind::Popup));
  app.CreateMainWindow();
  unsetenv("SHOW_WINDOW");
  EXPECT_TRUE(app.GetMainWindow()->IsZoomed());
}

// The inactive start states leave the focus with the window that had it: the window manager is
// asked to show the new window without activating it (Qt maps it with _NET_WM_USER_TIME 0).
// The offscreen platform activates every window it shows, so the request is what is seen here.
TEST(Application, AnInactiveStartShowsTheWindowWithoutTakingTheFocus) {
  const struct {
    const char* show;
    bool takesFocus;
  } cases[] = {{"5", true}, {"1", true}, {"3", true}, {"4", false}, {"7", false}, {"8", false}};
  for (const auto& c : cases) {
    Application app("Test");
    // Set after the Application has been built, so the value has to be read when the main window
    // is created, not in the constructor. It is unset straight afterwards so that later tests
    // start normally.
    setenv("SHOW_WINDOW", c.show, 1);
    app.SetMainWindow(std::make_unique<Window>(nullptr, "Haupt", WindowKind::Popup));
    app.CreateMainWindow();
    unsetenv("SHOW_WINDOW");
    QWidget* main = native::Outer(*app.GetMainWindow());
    EXPECT_TRUE(main->isVisible()) << c.show;
    // The Qt attribute says "without activating", the opposite of takesFocus, hence the negation.
    EXPECT_EQ(!main->testAttribute(Qt::WA_ShowWithoutActivating), c.takesFocus) << c.show;
  }
}

// A beep is also seen: the active window flashes briefly, since most desktops sound no bell.
TEST(Application, ABeepFlashesTheActiveWindow) {
  Application app("Test");
  app.SetMainWindow(std::make_unique<Window>(nullptr, "Haupt", WindowKind::Popup));
  app.CreateMainWindow();
  QWidget* main = native::Outer(*app.GetMainWindow());
  // Makes the window 200 by 100, so that the point (100, 50) sampled below is its centre.
  main->resize(200, 100);
  app.ProcessMessages();
  const QPoint middle(100, 50);
  const QColor before = main->grab().toImage().pixelColor(middle);

  app.MessageBeep(0);
  auto* bell = main->findChild<QWidget*>(QStringLiteral("visibleBell"));
  ASSERT_NE(bell, nullptr);
  EXPECT_TRUE(bell->isVisible());
  EXPECT_EQ(bell->geometry(), main->rect());
  EXPECT_NE(main->grab().toImage().pixelColor(middle), before) << "the flash is seen";

  // The flash ends by itself and leaves the window as it was.
  auto* timer = bell->findChild<QTimer*>();
  ASSERT_NE(timer, nullptr);
  // Restarts the flash's own timer with no delay, so the test need not wait out its real length.
  timer->start(0);
  // The flash may be deleted when its timer fires; QPointer then turns null instead of dangling.
  // The loop is limited to 100 rounds, so a flash that never ends fails the test rather than
  // hanging it.
  QPointer<QWidget> gone = bell;
  for (int i = 0; i < 100 && gone && gone->isVisible(); ++i) app.ProcessMessages();
  EXPECT_TRUE(!gone || !gone->isVisible());
  EXPECT_EQ(main->grab().toImage().pixelColor(middle), before);
}

TEST(Application, ArgumentsOfMainReachTheProgramInDosForm) {
  const char* savedDrives = std::getenv("DOSDRIVES");
  // Copied because the text getenv points to need not survive unsetenv. The pointer itself is used
  // later only to tell whether the variable was set.
  const std::string saved = savedDrives ? savedDrives : "";
  unsetenv("DOSDRIVES");
  dos::ReloadDrives();  // C: is the host's root
  // mkdtemp writes the final name over the X's, so this must be a writable array and not a pointer
  // to a literal.
  char dir[] = "/tmp/apptestXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string file = std::string(dir) + "/m\xC3\xBCller.dbf";
  std::ofstream(file) << "x";
  // argv needs writable characters, which these strings provide; they must live as long as argv is
  // used. The file name and the typed word are UTF-8, as a Linux shell passes them.
  std::string program = "quillet", hostPath = file, typed = "Gr\xC3\xBC\xC3\x9F" "e";
  char* argv[] = {program.data(), hostPath.data(), typed.data(), nullptr};
  {
    Application app("Test", 3, argv);
    ASSERT_EQ(app.GetArgs().size(), 2u);
    // dir + 5 skips "/tmp/", so /tmp/apptestAb12Cd becomes C:\tmp\apptestAb12Cd. An argument that
    // is a host path gets its DOS form, while the plain word below only changes to the ANSI code
    // page. The program's own name is not among the arguments, hence two of three.
    EXPECT_EQ(app.GetArgs()[0], "C:\\tmp\\" + std::string(dir + 5) + "\\m\xFCller.dbf");
    EXPECT_EQ(app.GetArgs()[1], "Gr\xFC\xDF" "e");
  }
  fs::remove_all(dir);
  if (savedDrives) setenv("DOSDRIVES", saved.c_str(), 1);
  dos::ReloadDrives();
}

// Counts how often CreateMainWindow asks the program for a main window.
class CountingApp : public Application {
 public:
  CountingApp() : Application("Test") {}
  void InitMainWindow() override {
    ++made;
    SetMainWindow(std::make_unique<Window>(nullptr, "Haupt", WindowKind::Popup));
  }
  int made = 0;
};

TEST(Application, CreateMainWindowMakesTheMainWindowWhenThereIsNone) {
  CountingApp app;
  ASSERT_TRUE(app.CreateMainWindow());
  ASSERT_NE(app.GetMainWindow(), nullptr);
  EXPECT_TRUE(app.GetMainWindow()->IsWindowVisible());
  Window* first = app.GetMainWindow();
  // A second call succeeds but builds nothing: the count stays at 1 and the window is the same
  // object.
  EXPECT_TRUE(app.CreateMainWindow());
  EXPECT_EQ(app.made, 1);
  EXPECT_EQ(app.GetMainWindow(), first);
}

TEST(Application, CreateMainWindowKeepsAMainWindowSetBefore) {
  CountingApp app;
  app.SetMainWindow(std::make_unique<Window>(nullptr, "Gesetzt", WindowKind::Popup));
  ASSERT_TRUE(app.CreateMainWindow());
  // A window set beforehand wins, so InitMainWindow is not called at all.
  EXPECT_EQ(app.made, 0);
  EXPECT_EQ(app.GetMainWindow()->GetCaption(), "Gesetzt");
}

TEST(Application, CreateMainWindowWithoutAnyMainWindowFails) {
  Application app("Test");
  // No window was set and no override supplies one, so creation reports false instead of going on
  // without a window.
  EXPECT_FALSE(app.CreateMainWindow());
}

TEST(Application, DestroyingTheMainWindowEndsTheLoop) {
  Application app("Test");
  app.SetMainWindow(std::make_unique<Window>(nullptr, "Haupt", WindowKind::Popup));
  // Queued before Run, since nothing after Run executes until the loop has ended.
  QTimer::singleShot(0, [&app] { app.GetMainWindow()->CloseWindow(); });
  EXPECT_EQ(app.Run(), 0);
}

TEST(Application, ModalRunEndsWithTheResultGiven) {
  Application app("Test");
  Window dialog(nullptr, "Dialog", WindowKind::Popup);
  QTimer::singleShot(0, [&dialog] {
    EXPECT_TRUE(dialog.IsWindowVisible());
    // The value given here becomes the result of ExecDialog, which also hides the dialog before it
    // returns.
    dialog.EndModal(IDYES);
  });
  EXPECT_EQ(app.ExecDialog(dialog), IDYES);
  EXPECT_FALSE(dialog.IsWindowVisible());
}

TEST(Application, ModalRunClosedByItsCloseBoxIsCancelled) {
  Application app("Test");
  Window dialog(nullptr, "Dialog", WindowKind::Popup);
  // Closes the native window as its close box would. No result has been given, so the modal run
  // answers IDCANCEL.
  QTimer::singleShot(0, [&dialog] { native::Outer(dialog)->close(); });
  EXPECT_EQ(app.ExecDialog(dialog), IDCANCEL);
}

TEST(Application, HelpViewerShowsTheHtmlOfTheHelpFileAndQuits) {
  char pattern[] = "/tmp/helpXXXXXX";
  const std::string host = mkdtemp(pattern);
  std::ofstream(fs::path(host) / "demo.hlp") << "<html><body><h1>Inhalt</h1><p>Schl\xC3\xBCssel</p></body></html>";
  dos::ReloadDrives();
  // The name is asked for in capitals while the file on disk is demo.hlp, so the lookup has to
  // ignore case.
  const std::string file = *dos::HostToDos(host) + "\\DEMO.HLP";
  Application app("Demo");
  ASSERT_TRUE(app.WinHelp(nullptr, file, HELP_INDEX, 0));
  detail::HelpViewer* viewer = app.GetImpl().helpViewer;
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_TRUE(viewer->browser->toPlainText().contains(QString::fromUtf8("Schlüssel")));
  EXPECT_TRUE(app.WinHelp(nullptr, file, HELP_QUIT, 0));
  // HELP_QUIT hides the viewer and does not delete it, so the pointer can still be asked.
  EXPECT_FALSE(viewer->isVisible());
  fs::remove_all(host);
}

// A main window that records its close query, which puts a question as a program may.
class QueryingWindow : public Window {
 public:
  // The log is held by reference and written to even in the destructor, so it must outlive the
  // window. The tests therefore declare the log before the Application that owns the window.
  explicit QueryingWindow(std::vector<std::string>& log) : Window(nullptr, "Haupt", WindowKind::Popup), log(log) {}
  ~QueryingWindow() override { log.push_back("destroyed"); }
  bool CanClose() override {
    // Logs the answer the question got, which shows whether it was put and how it ended.
    log.push_back("asked " + std::to_string(gui::MessageBox(this, "Speichern?", "Frage", MB_YESNOCANCEL)));
    return false;  // it would rather stay
  }
  std::vector<std::string>& log;
};

// inLoop tells whether the signal arrives while Run is going or before any loop has started.
struct EndSignal {
  int number;
  bool inLoop;
};

class SessionEndTest : public ::testing::TestWithParam<EndSignal> {};

TEST_P(SessionEndTest, TheSignalClosesTheMainWindowWithoutShowingItsQuestion) {
  std::vector<std::string> log;
  Application app("Test");
  app.SetMainWindow(std::make_unique<QueryingWindow>(log));
  ASSERT_TRUE(app.CreateMainWindow());
  const int number = GetParam().number;
  if (GetParam().inLoop) {
    QTimer::singleShot(0, [number] { std::raise(number); });
    EXPECT_EQ(app.Run(), 0);
  } else {
    std::raise(number);
    // Outside Run, a round of message processing lets the application act on the signal.
    app.ProcessMessages();
  }
  // The question is answered IDCANCEL with nobody there to press a key, and the window is
  // destroyed although CanClose returned false: the end of a session overrides the refusal.
  EXPECT_EQ(log, (std::vector<std::string>{"asked " + std::to_string(IDCANCEL), "destroyed"}));
  EXPECT_EQ(app.GetMainWindow(), nullptr);
  EXPECT_TRUE(app.IsEndingSession());
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEndTest,
                         ::testing::Values(EndSignal{SIGTERM, false}, EndSignal{SIGHUP, false},
                                           EndSignal{SIGTERM, true}));

TEST(Application, ASignalWhileAQuestionIsOnScreenAnswersItAsEscapeAndEnds) {
  std::vector<std::string> log;
  Application app("Test");
  app.SetMainWindow(std::make_unique<QueryingWindow>(log));
  QTimer::singleShot(0, [&app, &log] {
    // Queued before the box opens, so it fires inside the box's own loop, while the question is
    // still on screen.
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    log.push_back("box " + std::to_string(app.MessageBox(app.GetMainWindow(), "Wiederholen?", nullptr,
                                                         MB_YESNOCANCEL)));
  });
  EXPECT_EQ(app.Run(), 0);
  // The open box is answered first. Only then is the main window asked, and its own question is
  // cancelled in the same way before it is destroyed.
  EXPECT_EQ(log, (std::vector<std::string>{"box " + std::to_string(IDCANCEL),
                                           "asked " + std::to_string(IDCANCEL), "destroyed"}));
}

TEST(Application, ClipboardTextTest) {
  Application app("Test");
  QGuiApplication::clipboard()->setText("abc");
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  QGuiApplication::clipboard()->clear();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(2));
}

}  // namespace
