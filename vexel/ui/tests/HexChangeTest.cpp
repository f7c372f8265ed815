#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos/FaultInjection.h"
#include "platform/gui/dialogs/Dialog.h"
#include "platform/testing/Input.h"
#include "platform/testing/Captured.h"
#include "vexel/resources/VexelIds.h"
#include "vexel/ui/HexScrollBar.h"
#include "vexel/ui/tests/VexelFixture.h"

namespace vexel::test {
namespace {

using dos::testing::FaultOp;

const char kOriginal[] = "0123456789";
const char kBadOffset[] = "Offset: ung\xFCltige Angabe!";
const char kBadValue[] = "Wert: ung\xFCltige Angabe!";

// A change as the user types it into the dialog.
struct Entry {
  std::string offset;
  bool ascii;
  std::string values;
};

class HexChangeTest : public VexelTest {
 protected:
  void SetUp() override {
    VexelTest::SetUp();
    Write("test.dat", kOriginal);
  }
  /// Fills the dialog as typed and presses Ok; records what the dialog showed first.
  void Type(const Entry& entry) {
    user->ExpectDialog([this, entry](gui::Window& window) {
      auto& dialog = dynamic_cast<gui::Dialog&>(window);
      shown.push_back({dialog.GetDlgItemText(IDC_CHANGE_OFFSET),
                       dialog.IsDlgButtonChecked(IDC_CHANGE_ASCII) == gui::BST_CHECKED,
                       dialog.GetDlgItemText(IDC_CHANGE_VALUES)});
      dialog.SetDlgItemText(IDC_CHANGE_OFFSET, entry.offset);
      dialog.CheckRadioButton(IDC_CHANGE_ASCII, IDC_CHANGE_HEX,
                              entry.ascii ? IDC_CHANGE_ASCII : IDC_CHANGE_HEX);
      dialog.SetDlgItemText(IDC_CHANGE_VALUES, entry.values);
      dialog.Ok();
    });
  }
  void CancelDialog() {
    user->ExpectDialog([this](gui::Window& window) {
      auto& dialog = dynamic_cast<gui::Dialog&>(window);
      shown.push_back({dialog.GetDlgItemText(IDC_CHANGE_OFFSET),
                       dialog.IsDlgButtonChecked(IDC_CHANGE_ASCII) == gui::BST_CHECKED,
                       dialog.GetDlgItemText(IDC_CHANGE_VALUES)});
      dialog.Cancel();
    });
  }
  std::vector<Entry> shown;
};

struct ChangeCase {
  const char* label;
  Entry entry;
  const char* message;  // nullptr when the change is accepted
  std::string file;     // afterwards
};

class ChangeRulesTest : public HexChangeTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeRulesTest, TheOffsetMustLieInTheFileAndHexValuesNeedBlanks) {
  const ChangeCase& c = GetParam();
  HexWindow* w = Open("test.dat");
  ASSERT_TRUE(w);
  Type(c.entry);
  if (c.message) {
    user->ExpectMessageBox(c.message, gui::IDOK);
    CancelDialog();
  }
  w->DispatchCommand(CM_CHANGE);
  // On disk at once, seen through another handle while the window is open.
  EXPECT_EQ(Read("test.dat"), c.file);
  EXPECT_EQ(std::filesystem::exists(HostPath("test.~da")), c.message == nullptr);
  if (c.message) {
    ASSERT_EQ(shown.size(), 2u);
    // The dialog comes back with what was typed; hex values as upper case after their check.
    EXPECT_EQ(shown[1].offset, c.entry.offset);
    EXPECT_EQ(shown[1].ascii, c.entry.ascii);
    std::string values = c.entry.values;
    if (!c.entry.ascii)
      for (char& ch : values) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (c.message == std::string(kBadOffset)) values = c.entry.values;
    EXPECT_EQ(shown[1].values, values);
    EXPECT_EQ(user->MessageBoxes().at(0).caption.value_or(""), "Fehler!");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChangeRulesTest,
    ::testing::Values(
        ChangeCase{"OffsetAtTheSize", {"A", true, "x"}, kBadOffset, kOriginal},
        ChangeCase{"OffsetNotHex", {"1G", true, "x"}, kBadOffset, kOriginal},
        ChangeCase{"NegativeOffset", {"FFFFFFFFFFFFFFFF", true, "x"}, kBadOffset, kOriginal},
        ChangeCase{"LastByteAndTwoAppended", {"9", false, "41 42 43"}, nullptr, "012345678ABC"},
        ChangeCase{"AsciiText", {"0", true, "Ab"}, nullptr, "Ab23456789"},
        ChangeCase{"HexValuesOfTheSameText", {"$0", false, "41 62"}, nullptr, "Ab23456789"},
        ChangeCase{"AsciiUmlaut", {"2", true, "\xE4"}, nullptr, "01\xE4" "3456789"},
        ChangeCase{"EmptyAscii", {"3", true, ""}, nullptr, kOriginal},
        ChangeCase{"HexWithoutBlank", {"0", false, "4162"}, kBadValue, kOriginal},
        ChangeCase{"HexLowerCaseWithoutBlank", {"0", false, "4a62"}, kBadValue, kOriginal},
        ChangeCase{"EmptyHex", {"0", false, ""}, kBadValue, kOriginal}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(HexChangeTest, TheOffsetFieldStartsAtTheTopLine) {
  Write("lang.bin", std::string(16 * 100, 'x'));
  HexWindow* w = Open("lang.bin");
  ASSERT_TRUE(w);
  for (int i = 0; i < 3; ++i) uitest::SendKey(w, sys::VK_DOWN);
  CancelDialog();
  w->DispatchCommand(CM_CHANGE);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].offset, "00000030");
  EXPECT_TRUE(shown[0].ascii);
  EXPECT_EQ(shown[0].values, "");
}

// The backup holds the file as it was before the window's first change; a second change
// leaves it alone; after cmp -l between them lists exactly the bytes changed.
TEST_F(HexChangeTest, TheBackupIsTheFileBeforeTheFirstChange) {
  HexWindow* w = Open("test.dat");
  ASSERT_TRUE(w);
  Type({"1", false, "ff 00"});
  w->DispatchCommand(CM_CHANGE);
  Type({"8", true, "xyz"});
  w->DispatchCommand(CM_CHANGE);
  EXPECT_EQ(Read("test.~da"), kOriginal);
  EXPECT_EQ(Read("test.dat"), std::string("0\xFF", 2) + std::string(1, '\0') + "34567xyz");
  int status = -1;
  std::istringstream differences(
      uitest::Captured("cmp -l '" + HostPath("test.~da") + "' '" + HostPath("test.dat") + "' 2>/dev/null", &status));
  ASSERT_NE(status, -1);
  std::string out;
  for (std::string text; std::getline(differences, text);) {
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) line += (line.empty() ? "" : " ") + word;
    out += line + "\n";
  }
  // cmp counts from 1 and shows the bytes in octal; the appended byte lies past the backup.
  EXPECT_EQ(out, "2 61 377\n3 62 0\n9 70 170\n10 71 171\n");
  if (!XxdUnusable().empty()) GTEST_SKIP() << "the dump by xxd is not compared: " << XxdUnusable();
  const std::string line = uitest::Captured("xxd -g1 -u '" + HostPath("test.dat") + "'", &status);
  ASSERT_NE(status, -1);
  EXPECT_EQ(line.substr(0, 43), "00000000: 30 FF 00 33 34 35 36 37 78 79 7A ");
}

struct FaultCase {
  const char* label;
  FaultOp op;
  const char* pathPart;
  dos::IoCode code;
  const char* question;
  const char* caption;
};

// A failure of the backup or of the write is reported with the file it concerns; No writes
// nothing, and the earlier backup stays.
class ChangeFaultTest : public HexChangeTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ChangeFaultTest, NothingIsWrittenAndTheFailureIsReported) {
  const FaultCase& c = GetParam();
  Write("test.~da", "old backup");
  HexWindow* w = Open("test.dat");
  ASSERT_TRUE(w);
  Type({"0", true, "Ab"});
  user->ExpectMessageBox(c.question, gui::IDNO);
  dos::testing::InjectFault(c.op, c.pathPart, c.code);
  w->DispatchCommand(CM_CHANGE);
  dos::testing::ClearFaults();
  EXPECT_EQ(Read("test.dat"), kOriginal);
  ASSERT_EQ(user->MessageBoxes().size(), 1u);
  EXPECT_EQ(user->MessageBoxes()[0].caption.value_or(""), c.caption);
  if (c.op != FaultOp::Write) {
    EXPECT_EQ(Read("test.~da"), "old backup");
  }
  // The pane still shows the file.
  EXPECT_FALSE(PaintLines(*w->Pane, 100).texts.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChangeFaultTest,
    ::testing::Values(
        FaultCase{"BackupCreate", FaultOp::Create, ".~da.~", dos::kAccessDenied,
                  "Dateizugriff verweigert - Wiederholen?", "C:\\test.~da"},
        FaultCase{"BackupWrite", FaultOp::Write, ".~da.~", dos::kWriteError,
                  "Fehler beim Schreiben - Wiederholen?", "C:\\test.~da"},
        FaultCase{"SourceRead", FaultOp::Read, "test.dat", dos::kReadError,
                  "Fehler beim Lesen - Wiederholen?", "C:\\test.dat"},
        FaultCase{"FileWrite", FaultOp::Write, "test.dat", dos::kWriteError,
                  "Fehler beim Schreiben - Wiederholen?", "C:\\test.dat"}),
    [](const auto& info) { return std::string(info.param.label); });

// A write that fails half way (a full disk) is taken back: the overwritten bytes return and the
// appended ones go, so the file is as it was when the user is told.
TEST_F(HexChangeTest, AWriteFailingHalfWayLeavesTheFileAsItWas) {
  HexWindow* w = Open("test.dat");
  ASSERT_TRUE(w);
  Type({"8", false, "41 42 43 44"});
  user->ExpectMessageBox("Fehler beim Schreiben - Wiederholen?", gui::IDNO);
  // A real write that stops part way: the file may grow by one byte only, as on a disk that
  // fills up (the backup of ten bytes still fits).
  struct rlimit limit {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  const struct rlimit saved = limit;
  limit.rlim_cur = sizeof kOriginal;
  void (*handler)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  w->DispatchCommand(CM_CHANGE);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, handler);
  EXPECT_EQ(Read("test.dat"), kOriginal);
}

TEST_F(HexChangeTest, RetryAfterAFailedBackupMakesTheChange) {
  HexWindow* w = Open("test.dat");
  ASSERT_TRUE(w);
  Type({"0", true, "Ab"});
  user->ExpectMessageBox("Fehler beim Schreiben - Wiederholen?", gui::IDYES);
  dos::testing::InjectFault(FaultOp::Write, ".~da.~", dos::kWriteError);
  w->DispatchCommand(CM_CHANGE);
  EXPECT_EQ(Read("test.~da"), kOriginal);
  EXPECT_EQ(Read("test.dat"), "Ab23456789");
}

// A file is held open for writing only while a change is written: a program shown in a window
// can still be started, before and after a change (Linux refuses to run a file open for writing).
TEST_F(HexChangeTest, AProgramShownCanStillRun) {
  std::filesystem::copy_file("/bin/true", HostPath("prog"));
  HexWindow* w = Open("prog");
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->Pane->ReadOnly);
  EXPECT_EQ(std::system(("'" + HostPath("prog") + "'").c_str()), 0);
  const std::string before = Read("prog");
  Type({"0", false, "7F"});
  w->DispatchCommand(CM_CHANGE);
  EXPECT_EQ(Read("prog"), before);
  EXPECT_EQ(std::system(("'" + HostPath("prog") + "'").c_str()), 0);
}

TEST_F(HexChangeTest, AFileOpenForViewingReportsTheRefusedAccess) {
  std::filesystem::permissions(HostPath("test.dat"), std::filesystem::perms::owner_read);
  HexWindow* w = Open("test.dat");
  ASSERT_TRUE(w);
  user->ExpectMessageBox("Dateizugriff verweigert - Wiederholen?", gui::IDNO);
  w->DispatchCommand(CM_CHANGE);
  EXPECT_EQ(Read("test.dat"), kOriginal);
  // Once the file may be written, the next change goes through and the title says so.
  std::filesystem::permissions(HostPath("test.dat"), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  Type({"0", true, "Ab"});
  w->DispatchCommand(CM_CHANGE);
  EXPECT_EQ(Read("test.dat"), "Ab23456789");
  EXPECT_EQ(w->GetCaption(), "C:\\test.dat");
}

}  // namespace
}  // namespace vexel::test
