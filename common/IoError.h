#pragma once

#include <cstdint>
#include <string>

namespace common {

/// Answers of the retry question.
constexpr uint16_t IoRetry = 10000;
constexpr uint16_t IoSkip = 7;
constexpr uint16_t IoAbort = 10001;

/// String id (1-17) of the text of an I/O error code; 17 for any code without a text of its own.
int IoErrorStringId(uint16_t code);

/// The text of the retry question for a code: the error's text (for string 17 followed by
/// " (code)") and " - Wiederholen?". ANSI.
std::string IoErrorQuestion(uint16_t code);

/// Shows the error with Yes/No/Cancel and the stop icon, the file name (cut to 79 characters)
/// as caption, owned by the focus window; the arrow cursor shows meanwhile. Yes gives IoRetry,
/// No IoSkip, anything else IoAbort.
uint16_t ReportIOError(uint16_t code, const std::string& caption);

}  // namespace common
