#include "startel/ui/ProgramStart.h"

#include <cstdlib>

#include "common/MessageBoxes.h"
#include "platform/dos/DosFile.h"
#include "platform/dos/DosPath.h"
#include "platform/gui/Application.h"
#include "platform/system/CodePage.h"
#include "platform/system/Profile.h"
#include "platform/system/WinExec.h"
#include "startel/core/DesktopProgram.h"
#include "startel/core/FileTypes.h"
#include "startel/resources/StartelIds.h"

namespace startel {

namespace {

constexpr unsigned kFirstSuccess = 32;
// WIN.INI's section that says which programs run in the DOS window (1) or on their own (0).
constexpr const char* kDosWindowSection = "DOS-Fenster";

bool IsProgramExtension(const std::string& ext) {
  const std::string lower = sys::AnsiLower(ext);
  return lower == ".exe" || lower == ".com" || lower == ".bat";
}

}  // namespace

bool IsProgramFile(const std::string& file) {
  const dos::PathParts parts = dos::SplitPath(file);
  return IsProgramExtension(parts.ext) || (parts.ext.empty() && sys::IsExecutableFile(file));
}

bool RunsInDosWindow(const std::string& file) {
  const dos::PathParts parts = dos::SplitPath(file);
  // Host programs carry no extension: ".exe" and ".com" are DOS and Windows programs, which
  // keep their start (and its message), and a batch file goes to the interpreter anyway.
  if (!parts.ext.empty() || !sys::IsExecutableFile(file)) return false;
  const std::string chosen = sys::GetProfileString(kDosWindowSection, parts.name + parts.ext, "");
  if (!chosen.empty()) return std::atoi(chosen.c_str()) != 0;
  dos::DosFile program;
  if (program.Open(file, dos::OpenMode::Read) != dos::kOk) return false;
  const ReadAt read = [&program](uint64_t offset, size_t size, std::string& out) {
    out.resize(size);
    size_t got = 0;
    // A short read answers false: what was read is kept.
    static_cast<void>(program.ReadAt(static_cast<int64_t>(offset), out.data(), size, &got));
    out.resize(got);
    return got == size;
  };
  std::string start;
  read(0, 4, start);
  const bool elf = start == "\x7F" "ELF";
  const bool script = start.compare(0, 2, "#!") == 0;
  // A DOS or Windows program is none the host runs: its start error stays as it was.
  if (!elf && !script) return false;
  if (elf && NamesWindowingLibrary(NeededLibraries(read))) return false;
  return !HasDesktopEntry(program.HostName(), DesktopDataDirs());
}

std::string ProgramCommand(const std::string& file, const std::string& command) {
  return RunsInDosWindow(file) ? kInDosWindow + command : command;
}

bool FindAssociation(const std::string& file, std::string& command) {
  const dos::PathParts parts = dos::SplitPath(file);
  if (IsProgramFile(file)) {
    command = sys::QuoteCommandWord(file);
    return true;
  }
  if (parts.ext.size() < 2) return false;
  const std::string entry = sys::GetProfileString("Extensions", parts.ext.substr(1), "");
  if (entry.empty()) return false;
  const size_t blank = entry.find(' ');
  const std::string program = blank == std::string::npos ? entry + " " : entry.substr(0, blank + 1);
  command = program + sys::QuoteCommandWord(file);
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
  const std::string command = EditorProgram(kind) + " " + sys::QuoteCommandWord(file);
  if (sys::WinExec(command, sys::SW_SHOWNORMAL) >= kFirstSuccess) return;
  common::FormatMessageBox(owner, IDS_COULD_NOT_START, IDS_ERROR, gui::MB_ICONSTOP | gui::MB_OK,
                           {EditorProgram(kind)});
}

}  // namespace startel
