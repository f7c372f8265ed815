/*
 * Maps positions in the launch window's type and option choices to file patterns, extensions and
 * show states, and back. The lookups run over two constant tables, and an unknown value falls back
 * to a default entry instead of failing. CompactPath stands apart and shortens a path for display.
 */
#include "startel/core/FileTypes.h"

#include "platform/dos/DosPath.h"
#include "platform/system/CodePage.h"
#include "platform/system/WinExec.h"

namespace startel {

namespace {

constexpr FileType kTypes[kTypeCount] = {
    {"*.exe", "\\*.exe", ".exe"}, {"*.com", "\\*.com", ".com"}, {"*.bat", "\\*.bat", ".bat"},
    {"*.pcx", "\\*.pcx", ".pcx"}, {"*.bmp", "\\*.bmp", ".bmp"}, {"*.dbf", "\\*.dbf", ".dbf"},
    {"*.txt", "\\*.txt", ".txt"}, {"*.*", "\\*.*", ""},
};

constexpr int kShowCommands[kOptionCount] = {sys::SW_SHOW, sys::SW_SHOWMAXIMIZED,
                                             sys::SW_SHOWMINIMIZED, sys::SW_SHOWNOACTIVATE,
                                             sys::SW_SHOWMINNOACTIVE};

}  // namespace

int ValidTypeIndex(int index) { return index >= 0 && index < kTypeCount ? index : 0; }

const FileType& TypeAt(int index) { return kTypes[ValidTypeIndex(index)]; }

int TypeIndexOfFile(const std::string& path) {
  const dos::PathParts parts = dos::SplitPath(path);
  if (parts.ext.empty()) return sys::IsExecutableFile(path) ? 0 : kBinaryType;
  const std::string ext = sys::AnsiLower(parts.ext);
  // Stops before the binary type, whose empty extension is only the fallback; "a.TXT" is compared
  // as ".txt" and gives 6.
  for (int i = 0; i < kBinaryType; ++i)
    if (ext == kTypes[i].extension) return i;
  return kBinaryType;
}

int ShowCommandOfOption(int index) {
  return index >= 0 && index < kOptionCount ? kShowCommands[index] : sys::SW_SHOW;
}

int OptionOfShowCommand(int show) {
  for (int i = 0; i < kOptionCount; ++i)
    if (kShowCommands[i] == show) return i;
  return 0;
}

std::string CompactPath(const std::string& path, size_t maxChars) {
  if (path.size() <= maxChars) return path;
  const size_t rootEnd = path.find('\\');
  const size_t nameStart = path.find_last_of('\\');
  // With no directory between root and name there is nothing to leave out, so the path comes back
  // whole even if it is too long.
  if (rootEnd == std::string::npos || rootEnd == nameStart) return path;
  const std::string head = path.substr(0, rootEnd + 1) + "...";
  // Take whole components from the end while they fit behind the head.
  size_t cut = nameStart;
  // With maxChars 20, c:\windows\system\a.txt has 23 characters and a head of 6. Taking \system
  // gives 6 + 23 - 10 = 19, which fits; the next backslash is the root's, so the result is
  // c:\...\system\a.txt.
  for (size_t previous; cut > rootEnd; cut = previous) {
    previous = path.find_last_of('\\', cut - 1);
    if (previous == std::string::npos || previous <= rootEnd ||
        head.size() + path.size() - previous > maxChars)
      break;
  }
  const std::string shown = head + path.substr(cut);
  // Dots in place of a shorter middle would only hide it.
  return shown.size() < path.size() ? shown : path;
}

}  // namespace startel
