#pragma once

#include <cstdint>
#include <string>

namespace quillet {

// The engine has no window: every prompt it needs goes through the host the program installs
// at start-up (Quillet's UI implements it over common/; tests install a scripted fake).
class EngineHost {
 public:
  // Answers of the retry question.
  static constexpr uint16_t IoRetry = 10000;
  static constexpr uint16_t IoSkip = 7;
  static constexpr uint16_t IoAbort = 10001;

  // Message box styles and answers (Windows values), handed to MessageBox unchanged.
  static constexpr unsigned MB_OK = 0x0000;
  static constexpr unsigned MB_YESNOCANCEL = 0x0003;
  static constexpr unsigned MB_ICONSTOP = 0x0010;
  static constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
  static constexpr unsigned MB_TASKMODAL = 0x2000;
  static constexpr int IDOK = 1;

  virtual ~EngineHost() = default;

  /// The retry question for a failed file operation: the error text of `code` followed by
  /// " - Wiederholen?", `caption` (the file's full name) as caption. Answers IoRetry, IoSkip or
  /// IoAbort.
  virtual uint16_t ReportIOError(uint16_t code, const std::string& caption) = 0;
  /// "Zuwenig Speicherplatz!" without caption, exclamation icon, OK button.
  virtual void OutOfMemoryMessage() = 0;
  /// A message box owned by the focused (else the active) window; `text` is ANSI, a null
  /// caption leaves the caption to the box. Answers the box's result (IDOK, ...).
  virtual int MessageBox(const std::string& text, const char* captionOrNull, unsigned style) = 0;
  /// Hourglass cursor; answers the cursor that was set before, for EndWaitCursor.
  virtual int BeginWaitCursor() = 0;
  virtual void EndWaitCursor(int previous) = 0;
  /// Integer value of the program's INI file, section and key given by string ids.
  virtual int ReadProfileInt(int sectionId, int keyId, int def) = 0;
};

/// Installs the process-wide host (not owned; nullptr restores the built-in one, which asks
/// nothing: every retry question is answered IoAbort, messages are dropped, profile values
/// are their defaults).
void SetEngineHost(EngineHost* host);
/// The installed host, never null.
EngineHost& GetEngineHost();

}  // namespace quillet
