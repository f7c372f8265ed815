/*
 * Gathers two independent signs that a program opens windows: the libraries its ELF file asks for,
 * and a desktop entry that starts it. NeededLibraries goes from the ELF header to the program
 * headers, the dynamic section and the string table, and checks the numbers of one stage before it
 * uses them to read the next; its result is meant for NamesWindowingLibrary. HasDesktopEntry
 * searches folders such as those from DesktopDataDirs and takes the program out of each Exec value
 * with ExecProgram. Input that cannot be read or parsed counts as no sign, not as an error.
 */
#include "startel/core/DesktopProgram.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/dos/FileIdentity.h"

namespace startel {
namespace {

constexpr uint32_t kPtLoad = 1;
constexpr uint32_t kPtDynamic = 2;
constexpr int64_t kDtNull = 0;
constexpr int64_t kDtNeeded = 1;
constexpr int64_t kDtStrtab = 5;
constexpr int64_t kDtStrsz = 10;
// Bounds that keep a damaged file from making us read without end.
constexpr uint64_t kMaxProgramHeaders = 256;
// At 16 bytes an entry in a 64-bit file, this holds the dynamic section to one read of 64 KB.
constexpr uint64_t kMaxDynamicEntries = 4096;
// With kMaxProgramHeaders this limits the program header table to 256 * 256 bytes, 64 KB.
constexpr uint64_t kMaxEntrySize = 256;
// A name that reaches this length is dropped, not cut.
constexpr size_t kMaxName = 4096;

// The fields of an ELF file in its own width and byte order.
class ElfFields {
 public:
  ElfFields(bool wide, bool little) : wide(wide), little(little) {}
  // Collects the value from its most significant byte down, so little-endian fields are read from
  // their last byte backwards: 3E 00 gives 0x3E when little and 0x3E00 when big. There is no
  // bounds check; callers make sure that at + size lies within bytes.
  uint64_t Get(const std::string& bytes, size_t at, size_t size) const {
    uint64_t v = 0;
    for (size_t i = 0; i < size; ++i) {
      const uint64_t b = static_cast<unsigned char>(bytes[at + (little ? size - 1 - i : i)]);
      v = (v << 8) | b;
    }
    return v;
  }
  uint64_t Word(const std::string& b, size_t at) const { return Get(b, at, wide ? 8 : 4); }
  size_t WordSize() const { return wide ? 8 : 4; }
  bool wide, little;
};

// Ties a range of memory addresses to its place in the file; filesz counts only the bytes the file
// really holds.
struct Segment {
  uint64_t offset, vaddr, filesz;
};

}  // namespace

std::vector<std::string> NeededLibraries(const ReadAt& read) {
  std::string header;
  // The result is ignored because a 32-bit file may be shorter than 64 bytes. The size checks
  // decide: 52 bytes are a whole 32-bit header, 64 a 64-bit one.
  read(0, 64, header);
  if (header.size() < 52 || header.compare(0, 4, "\x7F" "ELF") != 0) return {};
  const bool wide = header[4] == 2;
  // Byte 4 gives the width (1 is 32-bit, 2 is 64-bit) and byte 5 the byte order (1 is little, 2 is
  // big). Every later offset depends on both, so other values end the parse.
  if ((header[4] != 1 && !wide) || (header[5] != 1 && header[5] != 2)) return {};
  if (wide && header.size() < 64) return {};
  const ElfFields f(wide, header[5] == 1);
  const uint64_t phoff = wide ? f.Get(header, 32, 8) : f.Get(header, 28, 4);
  const uint64_t phentsize = f.Get(header, wide ? 54 : 42, 2);
  const uint64_t phnum = f.Get(header, wide ? 56 : 44, 2);
  // Entries may be larger than this, as phentsize is the step between them, but not smaller, or
  // the field reads below would leave the entry.
  const uint64_t minEntry = wide ? 56 : 32;
  if (phnum == 0 || phnum > kMaxProgramHeaders || phentsize < minEntry || phentsize > kMaxEntrySize) return {};
  std::string table;
  // A partial table is refused, since Get would read past its end.
  if (!read(phoff, static_cast<size_t>(phentsize * phnum), table) || table.size() != phentsize * phnum) return {};
  std::vector<Segment> loads;
  Segment dynamic{0, 0, 0};
  bool hasDynamic = false;
  for (uint64_t i = 0; i < phnum; ++i) {
    const size_t at = static_cast<size_t>(i * phentsize);
    const uint32_t type = static_cast<uint32_t>(f.Get(table, at, 4));
    // 64-bit: type, flags, offset, vaddr, paddr, filesz; 32-bit: type, offset, vaddr, paddr, filesz.
    const Segment s = wide ? Segment{f.Get(table, at + 8, 8), f.Get(table, at + 16, 8), f.Get(table, at + 32, 8)}
                           : Segment{f.Get(table, at + 4, 4), f.Get(table, at + 8, 4), f.Get(table, at + 16, 4)};
    if (type == kPtLoad) loads.push_back(s);
    if (type == kPtDynamic && !hasDynamic) {
      dynamic = s;
      hasDynamic = true;
    }
  }
  if (!hasDynamic) return {};
  const size_t entrySize = 2 * f.WordSize();
  uint64_t entries = std::min<uint64_t>(dynamic.filesz / entrySize, kMaxDynamicEntries);
  std::string dyn;
  if (entries == 0) return {};
  // A short read is accepted here: the next line lowers the count to the whole entries that
  // arrived.
  read(dynamic.offset, static_cast<size_t>(entries * entrySize), dyn);
  entries = std::min<uint64_t>(entries, dyn.size() / entrySize);
  // These are offsets into the string table, whose address may come in a later entry, so the names
  // are looked up only after the loop.
  std::vector<uint64_t> needed;
  uint64_t strtab = 0, strsz = 0;
  bool hasStrtab = false;
  for (uint64_t i = 0; i < entries; ++i) {
    const size_t at = static_cast<size_t>(i * entrySize);
    const auto tag = static_cast<int64_t>(f.Word(dyn, at));
    const uint64_t value = f.Word(dyn, at + f.WordSize());
    // The null tag ends the list even when the segment has room for more entries.
    if (tag == kDtNull) break;
    if (tag == kDtNeeded) needed.push_back(value);
    if (tag == kDtStrtab) {
      strtab = value;
      hasStrtab = true;
    }
    if (tag == kDtStrsz) strsz = value;
  }
  if (!hasStrtab) return {};
  // The string table is named by its address in memory: find it in the file through the
  // segment that loads it.
  uint64_t strOffset = 0;
  bool mapped = false;
  for (const Segment& s : loads) {
    // The first test keeps the unsigned subtraction from wrapping. With vaddr 0x3000, offset
    // 0x2000 and strtab 0x3520, the table lies at 0x2520 in the file.
    if (strtab >= s.vaddr && strtab - s.vaddr < s.filesz) {
      strOffset = strtab - s.vaddr + s.offset;
      mapped = true;
      break;
    }
  }
  if (!mapped) return {};
  std::vector<std::string> names;
  for (uint64_t index : needed) {
    // A strsz of 0 means that no size was given, so nothing is checked against it. A bad offset
    // loses only its own name.
    if (strsz != 0 && index >= strsz) continue;
    std::string name;
    // Read a piece at a time up to the terminating zero (or the end of the file).
    for (uint64_t at = strOffset + index; name.size() < kMaxName; at += 64) {
      std::string piece;
      read(at, 64, piece);
      if (piece.empty()) break;
      const size_t zero = piece.find('\0');
      // Without a zero in the piece, npos makes append take all of it, and the loop goes on with
      // the next 64 bytes.
      name.append(piece, 0, zero);
      if (zero != std::string::npos || piece.size() < 64) break;
    }
    if (!name.empty() && name.size() < kMaxName) names.push_back(std::move(name));
  }
  return names;
}

bool NamesWindowingLibrary(const std::vector<std::string>& libraries) {
  static const char* const kWindowing[] = {
      "libX11.so",       "libxcb.so",        "libwayland-client.so", "libgtk-",       "libgdk-",
      "libgtk-x11-",     "libQt5Gui.so",     "libQt6Gui.so",         "libQtGui.so",   "libQt5Widgets.so",
      "libQt6Widgets.so", "libSDL2-",        "libSDL-",              "libSDL3.so",    "libglfw.so",
      "libfltk",         "libwx_gtk",        "libKF5",               "libKF6",        "libelementary.so",
  };
  for (const std::string& lib : libraries) {
    for (const char* prefix : kWindowing) {
      // Only the start of the name is compared, so any version matches: "libX11.so.6" and
      // "libgtk-3.so.0" both count.
      if (lib.rfind(prefix, 0) == 0) return true;
    }
  }
  return false;
}

// A quoted word may hold blanks: "/opt/My App/run" %f gives /opt/My App/run. An unquoted one ends
// at the first blank and keeps its backslashes. A blank value gives an empty string, which
// HasDesktopEntry matches with nothing.
std::string ExecProgram(const std::string& exec) {
  size_t i = exec.find_first_not_of(" \t");
  if (i == std::string::npos) return {};
  std::string word;
  if (exec[i] == '"') {
    for (++i; i < exec.size() && exec[i] != '"'; ++i) {
      // Stepping over the backslash takes the next character as it is, so an escaped quote does
      // not end the word.
      if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
      word += exec[i];
    }
    return word;
  }
  const size_t end = exec.find_first_of(" \t", i);
  return exec.substr(i, end == std::string::npos ? std::string::npos : end - i);
}

bool HasDesktopEntry(const std::string& hostProgram, const std::vector<std::string>& dataDirs) {
  namespace fs = std::filesystem;
  const std::string base = fs::path(hostProgram).filename().string();
  if (base.empty()) return false;
  const dos::FileId self = dos::IdentifyHostFile(hostProgram);
  // A bare word is compared with the file name alone. A path matches as text or by file identity,
  // so another path to the same file counts too; self.valid keeps two failed lookups from passing
  // as equal.
  auto names = [&](const std::string& program) {
    if (program.empty()) return false;
    if (program.find('/') == std::string::npos) return program == base;
    return program == hostProgram || (self.valid && dos::IdentifyHostFile(program) == self);
  };
  for (const std::string& dir : dataDirs) {
    std::error_code ec;
    const fs::path apps = fs::path(dir) / "applications";
    // A missing or unreadable folder sets ec, which ends the scan of this data folder without an
    // exception; the next one is still tried.
    for (fs::recursive_directory_iterator it(apps, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->path().extension() != ".desktop") continue;
      std::ifstream in(it->path());
      bool inEntry = false;
      for (std::string line; std::getline(in, line);) {
        // Other groups, such as desktop actions, can have Exec lines of their own; those are
        // skipped.
        if (!line.empty() && line[0] == '[') inEntry = line.rfind("[Desktop Entry]", 0) == 0;
        if (!inEntry) continue;
        for (std::string_view key : {"Exec=", "TryExec="}) {
          if (line.rfind(key, 0) == 0 && names(ExecProgram(line.substr(key.size())))) return true;
        }
      }
    }
  }
  return false;
}

std::vector<std::string> DesktopDataDirs() {
  std::vector<std::string> dirs;
  const char* home = std::getenv("XDG_DATA_HOME");
  // A variable that is set but empty is treated as unset, here and below.
  if (home && *home) {
    dirs.emplace_back(home);
  } else if (const char* user = std::getenv("HOME"); user && *user) {
    dirs.push_back(std::string(user) + "/.local/share");
  }
  const char* list = std::getenv("XDG_DATA_DIRS");
  const std::string all = list && *list ? list : "/usr/local/share:/usr/share";
  size_t begin = 0;
  while (begin <= all.size()) {
    // The last part has no colon after it, so npos is brought down to the length. Empty parts are
    // dropped: "/a::/b" gives two folders.
    const size_t end = std::min(all.find(':', begin), all.size());
    if (end > begin) dirs.push_back(all.substr(begin, end - begin));
    begin = end + 1;
  }
  return dirs;
}

}  // namespace startel
