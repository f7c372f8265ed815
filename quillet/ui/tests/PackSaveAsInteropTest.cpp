#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/system/CodePage.h"
#include "platform/testing/Input.h"
#include "quillet/resources/QuilletIds.h"
#include "quillet/ui/BrowseCommands.h"
#include "quillet/ui/BrowseWindow.h"
#include "quillet/ui/FieldEditor.h"
#include "quillet/engine/tests/PeerPrograms.h"
#include "quillet/ui/tests/CommandTestSupport.h"
#include "platform/testing/Captured.h"

namespace quillet::test {
namespace {

using quillet::testing::kPython;

// A table edited, packed and saved under a new name in the browse window, then read by
// python3-dbf through tests/dbf_records.py.
class PackSaveAsInteropTest : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    if (const std::string& why = quillet::testing::PeerUnusable("pydbf"); !why.empty())
      GTEST_SKIP() << "python3-dbf cannot take part: " << why;
  }

  std::string PythonRead(const std::string& name) {
    const std::string line = std::string(kPython) + " '" + COMMANDS_TESTS_DIR +
                             "/dbf_records.py' '" + HostPath(name) + "' 2>&1";
    int status = -1;
    const std::string output = uitest::Captured(line, &status);
    if (status == -1) return "popen failed";
    EXPECT_EQ(status, 0) << output;
    return output;
  }
};

TEST_F(PackSaveAsInteropTest, APackedCopyReadsBackInPythonDbf) {
  // Names in code page 850: M\x81ller = Müller, \x8Erger = Ärger, S\x94hne = Söhne.
  const std::string bytes = TableBytes(
      {{"NAME", 'C', 20}, {"BETRAG", 'N', 8, 2}, {"DATUM", 'D', 8}, {"AKTIV", 'L', 1}},
      {
          {{"M\x81ller", "12.50", "19960229", "T"}},
          {{"Gel\x94scht", "1.00", "", "F"}, true},
          {{"\x8Erger & S\x94hne", "-3.25", "19991231", "F"}},
          {{"Weber", "0.00", "20240301", "Y"}},
      });
  BrowseWindow* w = Browse("kunden.dbf", bytes);
  ASSERT_TRUE(w);
  w->GoToRecord(4);
  uitest::SendText(w->Editor, "Wei\xDF");  // Weiß, typed in ANSI
  uitest::SendKey(w->Editor, sys::VK_UP);
  ASSERT_EQ(w->CurRow, 3);
  CmDeleteRecord(*w);  // Ärger & Söhne
  CmPack(*w);
  ASSERT_EQ(w->Table->RecordCount(), 2);

  user->ExpectDialog([](gui::Window& window) {
    gui::Dialog& d = AsDialog(window);
    d.SetDlgItemText(100, "neu.dbf");
    Press(d, gui::IDOK);
  });
  CmSaveAs(*w);
  ASSERT_EQ(w->GetCaption(), "C:\\NEU.DBF");
  // Go on in the copy: a new record with a name, then close the window (the header is written).
  CmNewRecord(*w);
  w->GoToColumn(0);
  uitest::SendText(w->Editor, "Neu");
  ASSERT_TRUE(w->CloseWindow());
  uitest::ProcessEvents();

  EXPECT_EQ(PythonRead("neu.dbf"),
            "3\n"
            "M\xC3\xBCller|12.5|1996-02-29|True|live\n"
            "Wei\xC3\x9F|0.0|2024-03-01|True|live\n"
            "Neu|None|None|None|live\n");
  // The packed original stays as it was when it was saved under the new name.
  EXPECT_EQ(PythonRead("kunden.dbf"),
            "2\n"
            "M\xC3\xBCller|12.5|1996-02-29|True|live\n"
            "Wei\xC3\x9F|0.0|2024-03-01|True|live\n");
}

}  // namespace
}  // namespace quillet::test
