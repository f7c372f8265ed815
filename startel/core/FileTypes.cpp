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

std::string QuotedPath(const std::string& path) {
  return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

}  // namespace startel
