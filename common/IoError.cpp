/*
 * Takes an I/O error code to a string id, from there to a question, and the user's answer to one
 * of three result codes. Several codes may share one text, and callers get back only the result,
 * so retrying is left to them.
 */
#include "common/IoError.h"

#include "common/CommonStrings.h"
#include "platform/gui/Application.h"
#include "platform/system/Resources.h"

namespace common {

namespace {

// The caption holds a file name; the message box keeps 79 characters of it.
constexpr size_t kCaptionLength = 79;
// The error text is loaded into a 200-character buffer.
constexpr size_t kTextBuffer = 200;

}  // namespace

int IoErrorStringId(uint16_t code) {
  switch (code) {
    case 2: return 1;
    case 3: return 2;
    case 4: return 3;
    case 5: return 4;
    case 6: return 5;
    case 17: return 6;
    case 100: return 7;
    case 101: return 8;
    case 150: return 9;
    case 151: return 10;
    case 152: return 11;
    case 154: return 12;
    case 155:
    case 157:
    case 158:
    case 161: return 13;
    case 156: return 14;
    case 160: return 15;
    case 162: return 16;
    default: return IDS_UNKNOWN_IO_ERROR;
  }
}

std::string IoErrorQuestion(uint16_t code) {
  const int id = IoErrorStringId(code);
  std::string text = sys::LoadString(id, kTextBuffer);
  // Codes without their own text would look alike, so the number is added: 103 has no case above
  // and ends in " (103)" before the question.
  if (id == IDS_UNKNOWN_IO_ERROR) text += " (" + std::to_string(code) + ")";
  return text + " - Wiederholen?";
}

uint16_t ReportIOError(uint16_t code, const std::string& caption) {
  const std::string shownCaption = caption.substr(0, kCaptionLength);
  // The cursor shown before is kept and put back once the box has been answered.
  const gui::Cursor previous = gui::SetCursor(gui::Cursor::Arrow);
  const int answer = gui::MessageBox(gui::GetFocus(), IoErrorQuestion(code), shownCaption,
                                     gui::MB_YESNOCANCEL | gui::MB_ICONSTOP);
  gui::SetCursor(previous);
  if (answer == gui::IDYES) return IoRetry;
  if (answer == gui::IDNO) return IoSkip;
  return IoAbort;
}

}  // namespace common
