#include "startel/ui/ProgramStart.h"

#include "common/MessageBoxes.h"
#include "platform/dos/DosPath.h"
#include "platform/gui/Application.h"
#include "platform/system/CodePage.h"
#include "platform/system/Profile.h"
#include "platform/system/WinExec.h"
#include "startel/core/FileTypes.h"
#include "startel/resources/StartelIds.h"

namespace startel {

namespace {

constexpr unsigned kFirstSuccess = 32;

bool IsProgramExtension(const std::string& ext) {
  const std::string lower = sys::AnsiLower(ext);
  return lower == ".exe" || lower == ".com" || lower == ".bat";
}

}  // namespace

bool FindAssociation(const std::string& file, std::string& command) {
  const dos::PathParts parts = dos::SplitPath(file);
  if (IsProgramExtension(parts.ext) || (parts.ext.empty() && sys::IsExecutableFile(file))) {
    command = QuotedPath(file);
    return true;
  }
  if (parts.ext.size() < 2) return false;
  const std::string entry = sys::GetProfileString("Extensions", parts.ext.substr(1), "");
  if (entry.empty()) return false;
  const size_t blank = entry.find(' ');
  const std::string program = blank == std::string::npos ? entry + " " : entry.substr(0, blank + 1);
  command = program + QuotedPath(file);
  return true;
}

int StartErrorTextId(unsigned code) {
  switch (code) {
    case 0: case 2: case 3: case 5: case 6: case 10: case 11: case 12: case 13: case 14:
    case 15: case 16: case 17: case 18:
      return IDS_FIRST_START_ERROR + static_cast<int>(code);
    default:
      return IDS_UNKNOWN_ERROR;
  }
}

void StartWithEditor(gui::Window* owner, EditorKind kind, const std::string& file) {
  // A quote in the path would split it into other arguments.
  if (file.find('"') != std::string::npos) {
    common::ResourceMessageBox(owner, StartErrorTextId(2), IDS_START_ERROR_CAPTION,
                               gui::MB_ICONSTOP | gui::MB_OK);
    return;
  }
  const std::string command = EditorProgram(kind) + " " + QuotedPath(file);
  if (sys::WinExec(command, sys::SW_SHOWNORMAL) >= kFirstSuccess) return;
  common::FormatMessageBox(owner, IDS_COULD_NOT_START, IDS_ERROR, gui::MB_ICONSTOP | gui::MB_OK,
                           {EditorProgram(kind)});
}

}  // namespace startel
