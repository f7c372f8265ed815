/*
 * Checks the box that reports a failed file operation and asks whether to retry. One table pairs
 * error codes with the texts shown, another pairs the buttons with the results returned, and
 * single tests cover the result values, long captions and the cursor. Each test registers the
 * common strings and queues the scripted user's answer before it calls ReportIOError, as the
 * answer must be waiting when the box opens. The recorded box is inspected afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/CommonStrings.h"
#include "common/IoError.h"
#include "platform/gui/Application.h"
#include "platform/system/CodePage.h"
#include "platform/system/Resources.h"
#include "platform/testing/ScriptedUser.h"

namespace {

using namespace common;

// One error code and the whole question expected for it, retry request included.
struct TextCase {
  uint16_t code;
  const char* text;  // UTF-8
};

class ReportIOErrorText : public ::testing::TestWithParam<TextCase> {
 protected:
  // Starts from an empty string table, so the texts can only be those that RegisterCommonStrings
  // supplies.
  ReportIOErrorText() : app("Test") {
    sys::ClearResources();
    RegisterCommonStrings();
  }
  gui::Application app;
};

TEST_P(ReportIOErrorText, ShowsTheTextAndAsks) {
  uitest::ScriptedUser user(app);
  // The table is written in UTF-8 but the box receives ANSI text; without the conversion, cases
  // with umlauts such as "geöffnet" would not match.
  const std::string expected = sys::Utf8ToAnsi(GetParam().text);
  user.ExpectMessageBox(expected, gui::IDNO);
  EXPECT_EQ(ReportIOError(GetParam().code, "C:\\DATEN\\KUNDEN.DBF"), IoSkip);
  ASSERT_EQ(user.MessageBoxes().size(), 1u);
  EXPECT_EQ(user.MessageBoxes()[0].caption, std::optional<std::string>("C:\\DATEN\\KUNDEN.DBF"));
  // 0x13 is the stop icon, 0x10, together with the Yes/No/Cancel buttons, 3.
  EXPECT_EQ(user.MessageBoxes()[0].style, 0x13u);
}

// Codes without a text of their own appear by number, even 153 and 159 in the midst of known ones.
// Codes 155, 157, 158 and 161 share one text. 65535, the largest code, shows that the number is
// printed unsigned and not as -1.
INSTANTIATE_TEST_SUITE_P(
    Codes, ReportIOErrorText,
    ::testing::Values(TextCase{2, "Datei nicht gefunden - Wiederholen?"},
                      TextCase{3, "Pfad nicht gefunden - Wiederholen?"},
                      TextCase{4, "Zuviele Dateien geöffnet - Wiederholen?"},
                      TextCase{5, "Dateizugriff verweigert - Wiederholen?"},
                      TextCase{6, "Dateihandle zerstört - Wiederholen?"},
                      TextCase{17, "Kann nur auf dem gleichen Laufwerk umbenennen - Wiederholen?"},
                      TextCase{100, "Fehler beim Lesen - Wiederholen?"},
                      TextCase{101, "Fehler beim Schreiben - Wiederholen?"},
                      TextCase{150, "Diskette ist schreibgeschützt - Wiederholen?"},
                      TextCase{151, "Ungültige Laufwerksangabe - Wiederholen?"},
                      TextCase{152, "Laufwerk nicht bereit - Wiederholen?"},
                      TextCase{153, "Unbekannter Fehler (153) - Wiederholen?"},
                      TextCase{154, "Prüfsummenfehler (Datenfehler) - Wiederholen?"},
                      TextCase{155, "Diskettenfehler - Wiederholen?"},
                      TextCase{156, "Kopf-Positionierungsfehler - Wiederholen?"},
                      TextCase{157, "Diskettenfehler - Wiederholen?"},
                      TextCase{158, "Diskettenfehler - Wiederholen?"},
                      TextCase{159, "Unbekannter Fehler (159) - Wiederholen?"},
                      TextCase{160, "Schreibfehler - Wiederholen?"},
                      TextCase{161, "Diskettenfehler - Wiederholen?"},
                      TextCase{162, "Hardwarefehler - Wiederholen?"},
                      TextCase{103, "Unbekannter Fehler (103) - Wiederholen?"},
                      TextCase{65535, "Unbekannter Fehler (65535) - Wiederholen?"}));

struct AnswerCase {
  int answer;
  uint16_t result;
};

// Yes retries, No skips and Cancel aborts. IDOK, for which the box has no button, is tried as well
// and must abort rather than retry or skip.
class ReportIOErrorAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ReportIOErrorAnswer, MapsTheAnswer) {
  gui::Application app("Test");
  sys::ClearResources();
  RegisterCommonStrings();
  uitest::ScriptedUser user(app);
  user.ExpectMessageBox(GetParam().answer);
  EXPECT_EQ(ReportIOError(2, "X"), GetParam().result);
}

// IDCANCEL is what Escape answers in a Yes/No/Cancel box.
INSTANTIATE_TEST_SUITE_P(Answers, ReportIOErrorAnswer,
                         ::testing::Values(AnswerCase{gui::IDYES, IoRetry}, AnswerCase{gui::IDNO, IoSkip},
                                           AnswerCase{gui::IDCANCEL, IoAbort}, AnswerCase{gui::IDOK, IoAbort}));

// Pins the numbers themselves, so code that compares or stores them as plain values keeps working.
// IoSkip equals the Windows value of IDNO.
TEST(ReportIOError, AnswerValues) {
  EXPECT_EQ(IoRetry, 10000);
  EXPECT_EQ(IoSkip, 7);
  EXPECT_EQ(IoAbort, 10001);
}

TEST(ReportIOError, LongCaptionIsCutTo79Characters) {
  gui::Application app("Test");
  RegisterCommonStrings();
  uitest::ScriptedUser user(app);
  user.ExpectMessageBox(gui::IDCANCEL);
  // Three characters of drive and root plus 97 letters make 100, of which the caption keeps the
  // first 79.
  const std::string caption = "C:\\" + std::string(97, 'A');
  ASSERT_EQ(caption.size(), 100u);
  ReportIOError(5, caption);
  ASSERT_EQ(user.MessageBoxes().size(), 1u);
  EXPECT_EQ(user.MessageBoxes()[0].caption, std::optional<std::string>(caption.substr(0, 79)));
}

TEST(ReportIOError, ArrowWhileAskingAndTheHourglassAfterwards) {
  gui::Application app("Test");
  RegisterCommonStrings();
  uitest::ScriptedUser user(app);
  user.ExpectMessageBox(gui::IDYES);
  // Plays a caller that is busy when the error strikes.
  gui::SetCursor(gui::Cursor::Wait);
  EXPECT_EQ(ReportIOError(101, "B:\\A.DBF"), IoRetry);
  ASSERT_EQ(user.MessageBoxes().size(), 1u);
  // The cursor was recorded while the box was open; the check after it shows that the hourglass is
  // back once the question is answered.
  EXPECT_EQ(user.MessageBoxes()[0].cursor, gui::Cursor::Arrow);
  EXPECT_EQ(gui::GetCursor(), gui::Cursor::Wait);
  // Later tests should start with the arrow again.
  gui::SetCursor(gui::Cursor::Arrow);
}

}  // namespace
