/*
 * Checks how a document frame opens the names from the command line and how it finds the window
 * that already shows a file. Small subclasses stand in for a real program: FileApp makes a
 * FileFrame, and the frame opens a FileWindow for each name and logs the call. The fixture lays
 * out files with several names for one host file. Start builds the app, the scripted user and the
 * frame in that order; the names are opened only when the test then processes events.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/DocumentApp.h"
#include "common/DocumentFrame.h"
#include "common/DocumentWindow.h"
#include "platform/dos/DosFile.h"
#include "platform/dos/DosPath.h"
#include "platform/gui/MdiClient.h"
#include "platform/system/tests/TempDir.h"
#include "platform/testing/Input.h"
#include "platform/testing/ScriptedUser.h"

namespace {

namespace fs = std::filesystem;

// A document is a file open for reading; its window knows it by that open file.
class FileWindow : public common::DocumentWindow {
 public:
  FileWindow(gui::MdiFrame& frame, const std::string& name) : common::DocumentWindow(frame, name) {
    EXPECT_EQ(File.Open(name, dos::OpenMode::Read), dos::kOk) << name;
  }
  // Asks the open file and not the name, so the identity still holds when the name later points to
  // another file.
  dos::FileId Identity() const override { return File.Identity(); }

  dos::DosFile File;
};

class FileFrame : public common::DocumentFrame {
 public:
  FileFrame() : common::DocumentFrame("Dokumente", 0, "*.*") {}
  void OpenDocument(const std::string& name) override {
    // Visibility is noted at the moment of the call; read after the events were processed, it
    // could not tell an early opening from a late one.
    opened.push_back({name, IsWindowVisible()});
    GetClient()->CreateChild(new FileWindow(*this, name));
  }
  struct Opened {
    std::string name;
    bool frameShown;
  };
  std::vector<Opened> opened;
};

class FileApp : public common::DocumentApp {
 public:
  explicit FileApp(std::vector<std::string> args) : common::DocumentApp("Dokumente", std::move(args)) {}

 protected:
  // Start relies on this type when it casts the main window back to FileFrame to reach the log.
  std::unique_ptr<common::DocumentFrame> MakeFrame() override {
    return std::make_unique<FileFrame>();
  }
};

// a.bin and b.bin in a temporary folder, "link.bin" a symbolic link to a.bin, "hart.bin" a
// second hard link of it; drive D: maps the folder again.
class DocumentFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tmp.Write("a.bin", "Anna");
    tmp.Write("b.bin", "Berta");
    fs::create_symlink(tmp.Host("a.bin"), tmp.Host("link.bin"));
    fs::create_hard_link(tmp.Host("a.bin"), tmp.Host("hart.bin"));
    // With C: on the host root and D: on the folder, a.bin can be reached through two drive
    // letters. The mapping is read from the environment, so each change needs ReloadDrives.
    setenv("DOSDRIVES", ("C=/;D=" + tmp.host).c_str(), 1);
    dos::ReloadDrives();
  }
  void TearDown() override {
    // Undoes Start in reverse: the scripted user was built on the app and goes first. Both go
    // before the drives are mapped back, as the app's windows hold files opened through them.
    user.reset();
    app.reset();
    setenv("DOSDRIVES", "C=/", 1);
    dos::ReloadDrives();
  }
  void Start(std::vector<std::string> names) {
    app = std::make_unique<FileApp>(std::move(names));
    user = std::make_unique<uitest::ScriptedUser>(*app);
    app->InitMainWindow();
    ASSERT_TRUE(app->CreateMainWindow());
    frame = dynamic_cast<FileFrame*>(app->GetMainWindow());
    ASSERT_TRUE(frame);
  }
  std::vector<gui::MdiChild*> Windows() const { return frame->GetClient()->GetMdiChildren(); }

  TempDir tmp;
  std::unique_ptr<FileApp> app;
  std::unique_ptr<uitest::ScriptedUser> user;
  // Points to the app's main window, so it must not be used once app is reset.
  FileFrame* frame = nullptr;
};

TEST_F(DocumentFrameTest, TheCommandLineOpensInOrderOnceTheFrameShows) {
  Start({tmp.Dos("a.bin"), tmp.Dos("b.bin")});
  // Start has only queued the opening; without this the log would still be empty.
  uitest::ProcessEvents();
  ASSERT_EQ(frame->opened.size(), 2u);
  // Opened during the frame's set-up, they would come before it shows.
  for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(frame->opened[i].frameShown) << i;
  EXPECT_EQ(frame->opened[0].name, tmp.Dos("a.bin"));
  EXPECT_EQ(frame->opened[1].name, tmp.Dos("b.bin"));
  EXPECT_EQ(Windows().size(), 2u);
}

struct FindCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* label;
  const char* name;  // in the temporary folder, or a full DOS path
  int window;        // 0 shows a.bin, 1 b.bin; -1 none
};

// googletest finds this by its name and signature; without it a failing case would be printed as
// raw bytes.
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.label; }

class FindDocumentCases : public DocumentFrameTest,
                          public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindDocumentCases, FindTheWindowOfTheHostFile) {
  Start({tmp.Dos("a.bin"), tmp.Dos("b.bin")});
  uitest::ProcessEvents();
  ASSERT_EQ(Windows().size(), 2u);
  const std::string name = GetParam().name;
  // A colon marks a full DOS path, as in D:\A.BIN; a bare name is looked up in the temporary
  // folder.
  const std::string full = name.find(':') != std::string::npos ? name : tmp.Dos(name);
  common::DocumentWindow* found = frame->FindDocument(full);
  if (GetParam().window < 0)
    EXPECT_EQ(found, nullptr);
  else
    EXPECT_EQ(found, Windows()[static_cast<size_t>(GetParam().window)]);
}

INSTANTIATE_TEST_SUITE_P(Names, FindDocumentCases,
                         ::testing::Values(FindCase{"SameName", "a.bin", 0},
                                           FindCase{"OtherCase", "B.BIN", 1},
                                           FindCase{"SymbolicLink", "link.bin", 0},
                                           FindCase{"HardLink", "hart.bin", 0},
                                           FindCase{"SecondDriveLetter", "D:\\A.BIN", 0},
                                           FindCase{"Missing", "fehlt.bin", -1},
                                           FindCase{"TheFolder", "D:\\", -1}),
                         [](const auto& info) { return std::string(info.param.label); });

// The window knows its file by what it has open: a new file renamed over the name is another.
TEST_F(DocumentFrameTest, AFileRenamedOverTheNameIsAnotherDocument) {
  Start({tmp.Dos("a.bin")});
  uitest::ProcessEvents();
  ASSERT_EQ(Windows().size(), 1u);
  tmp.Write("neu.bin", "Neu");
  // The name a.bin now leads to the new file, while the window still has the old one open. The old
  // file lives on under hart.bin, so searching by that name must still find the window.
  fs::rename(tmp.Host("neu.bin"), tmp.Host("a.bin"));
  EXPECT_EQ(frame->FindDocument(tmp.Dos("a.bin")), nullptr);
  EXPECT_EQ(common::FindDocument(*frame, tmp.Dos("hart.bin")), Windows()[0])
      << "the old file keeps its second name";
}

}  // namespace
