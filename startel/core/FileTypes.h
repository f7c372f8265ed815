#pragma once

#include <string>

// The type filter and the start options of the launch window, as data.
namespace startel {

constexpr int kTypeCount = 8;
constexpr int kBinaryType = 7;  // "*.* (binär)"
constexpr int kOptionCount = 5;

struct FileType {
  const char* listPattern;     ///< put into the name field: "*.exe"
  const char* initialPattern;  ///< appended to the start directory: "\*.exe"
  const char* extension;       ///< ".exe"; empty for the binary type
};

/// The type of an index; an index outside 0-7 counts as 0.
const FileType& TypeAt(int index);
/// An index outside 0-7 counts as 0.
int ValidTypeIndex(int index);
/// The type index of a file's extension (case ignored); 7 for any other. A name without
/// extension that the host may execute is a program: index 0.
int TypeIndexOfFile(const std::string& path);

/// The show state of start option 0-4 (Normal is SW_SHOW, not SW_SHOWNORMAL); 5 for others.
int ShowCommandOfOption(int index);
/// The start option of a show state; 0 for a state that no option has.
int OptionOfShowCommand(int show);

/// A path shortened to at most `maxChars` characters for a field that shows it, as
/// "c:\...\last\name.ext": the drive and as many of the last components as fit; the name
/// itself is kept whole even when it alone is longer.
std::string CompactPath(const std::string& path, size_t maxChars);

}  // namespace startel
