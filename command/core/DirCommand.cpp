// DIR in the German DOS layout (also /W, /P, /S, /B, /A, /O, /L) and VOL.
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "command/core/Interpreter.h"
#include "command/core/LineParser.h"
#include "command/core/Messages.h"
#include "command/core/NameRules.h"
#include "platform/dos/DosDateTime.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FileIdentity.h"
#include "platform/system/CodePage.h"
#include "platform/system/DirScan.h"
#include "platform/system/OemUnicode.h"

namespace command {
namespace {

// Wide cells are multiples of 16, so five names of up to 15 characters fill the 80 columns.
constexpr int kWideColumn = 16;
constexpr int kScreenWidth = 80;
constexpr int kPageLines = 23;

// Collect fills every field but `host`. CollectNames sets the name, the host name and two
// attribute bits and leaves time and size at 0, so code that needs a date or size must not run on
// a names-only listing.
struct Entry {
  std::string name;  // ANSI
  uint8_t attr = 0;
  uint32_t time = 0;
  int64_t size = 0;
  std::string host;  // the host name, where a names-only listing read it
  bool IsDir() const { return attr & dos::faDirectory; }
};

std::string Oem(const std::string& utf8) { return sys::Utf8ToOem(utf8); }

// "/A:HD-R": wanted and unwanted attribute bits.
struct AttrFilter {
  // Without /A directories are asked for, but hidden and system entries are not.
  uint8_t findAttr = dos::faDirectory;  // what FindFirst must return
  uint8_t must = 0;
  uint8_t mustNot = 0;
};

// The value "HD-R" gives must = hidden and directory, mustNot = read-only. A minus sign holds for
// the next letter only. An empty value leaves both masks at 0, so every kind of entry passes,
// hidden and system ones included. On false the filter may be half filled, and the caller gives up
// the command.
bool ReadAttrFilter(const std::string& value, AttrFilter& filter) {
  filter.findAttr = dos::faDirectory | dos::faHidden | dos::faSysFile;
  bool negate = false;
  for (char c : value) {
    if (c == '-') {
      negate = true;
      continue;
    }
    uint8_t bit = 0;
    switch (c) {
      case 'D': bit = dos::faDirectory; break;
      case 'H': bit = dos::faHidden; break;
      case 'S': bit = dos::faSysFile; break;
      case 'R': bit = dos::faReadOnly; break;
      case 'A': bit = dos::faArchive; break;
      default: return false;
    }
    (negate ? filter.mustNot : filter.must) |= bit;
    negate = false;
  }
  return true;
}

// SortEntries passes over unknown letters without a word, so they have to be refused here. The
// empty string is valid and means unsorted.
bool ValidOrder(const std::string& value) {
  for (char c : value) {
    if (std::string("NESDG-").find(c) == std::string::npos) return false;
  }
  return true;
}

// A dot in first place starts no extension: ".profile" gives "", "a.tar.gz" gives "gz".
std::string Extension(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot + 1);
}

// Sorts by the /O letters: N name, E extension, S size, D date, G directories first; '-'
// turns one round.
void SortEntries(std::vector<Entry>& entries, const std::string& order) {
  // With no order the entries stay as the directory scan delivered them.
  if (order.empty()) return;
  std::vector<std::pair<char, bool>> keys;
  bool reverse = false;
  for (char c : order) {
    if (c == '-') {
      reverse = true;
      continue;
    }
    keys.emplace_back(c, reverse);
    reverse = false;
  }
  // The keys are tried from left to right, and the first that differs decides. "G-D" puts
  // directories first and, within each group, the newest entry on top. Entries equal in every key
  // keep their scan order because the sort is stable.
  std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    for (const auto& [key, rev] : keys) {
      int cmp = 0;
      switch (key) {
        case 'N': cmp = sys::AnsiUpper(a.name).compare(sys::AnsiUpper(b.name)); break;
        case 'E': cmp = sys::AnsiUpper(Extension(a.name)).compare(sys::AnsiUpper(Extension(b.name))); break;
        case 'S': cmp = a.size < b.size ? -1 : a.size > b.size; break;
        case 'D': cmp = a.time < b.time ? -1 : a.time > b.time; break;
        // A directory against a file gives 0 - 1 = -1, which sorts the directory first.
        case 'G': cmp = int(b.IsDir()) - int(a.IsDir()); break;
      }
      if (cmp != 0) return rev ? cmp > 0 : cmp < 0;
    }
    return false;
  });
}

// 7 March 1995, 9:05 becomes "07.03.95  9:05": the hour is padded with a blank, the other fields
// with zeros.
std::string DateTimeText(uint32_t packed) {
  const dos::DateTime dt = dos::UnpackDateTime(packed);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%02d %2d:%02d", dt.day, dt.month, dt.year % 100, dt.hour, dt.minute);
  return buf;
}

}  // namespace

// One run of DIR: its switches, totals and the paging of the screen.
class DirListing {
 public:
  explicit DirListing(Interpreter& in) : in(in) {}

  void Run(const std::string& commandTail) {
    // DIRCMD stands in front of the typed tail, and the loop below lets a later switch overwrite
    // an earlier one, so the variable holds defaults that a command can change.
    const std::string tail = in.env.Get("DIRCMD").value_or("") + " " + commandTail;
    Arguments args;
    if (!in.ReadArgs(tail, "WPSBAOL", args)) return;
    for (const Switch& s : args.switches) {
      const bool on = !s.negated;
      switch (s.letter) {
        case 'W': wide = on; break;
        case 'P': page = on; break;
        case 'S': recurse = on; break;
        case 'B': bare = on; break;
        case 'L': lower = on; break;
        case 'A':
          // Each /A starts from a fresh filter: a second one replaces the first instead of adding
          // to it, and the negated form restores the default.
          filter = AttrFilter();
          if (on && !ReadAttrFilter(s.value, filter)) return in.Fail(std::string(msg::kInvalidParameter) + " - " + s.value);
          break;
        case 'O':
          // A plain /O means directories first, then by name. The negated form clears the order.
          order = on ? (s.value.empty() ? "GN" : s.value) : std::string();
          if (!ValidOrder(order)) return in.Fail(std::string(msg::kInvalidParameter) + " - " + s.value);
          break;
      }
    }
    // Output that goes to a file or a pipe fills no screen, so paging is dropped there.
    page = page && in.OutputIsConsole();
    // The empty name makes ListSpec use "*.*", which lists the current directory.
    if (args.names.empty()) args.names.push_back(std::string());
    for (const std::string& name : args.names) {
      if (in.Broken()) return;
      ListSpec(sys::OemToAnsi(name));
    }
  }

 private:
  // Turns one name from the command line into a directory and a mask. An empty name becomes "*.*",
  // a directory gets "*.*" joined to it, and "README", if it is no directory, becomes "README.*".
  // Names with wildcards or an extension stay as typed.
  void ListSpec(const std::string& spec) {
    std::string pattern = spec.empty() ? std::string("*.*") : spec;
    uint8_t attr = 0;
    const bool isDir = dos::GetFileAttr(pattern, attr) == dos::kOk && (attr & dos::faDirectory);
    // A trailing backslash or colon marks a directory even when the attribute query failed. If it
    // does not exist, the check after the header reports that.
    if (isDir || pattern.back() == '\\' || pattern.back() == ':') {
      pattern = JoinDir(pattern, "*.*");
    } else if (!HasWildcards(pattern) && dos::SplitPath(pattern).ext.empty()) {
      pattern += ".*";
    }
    const auto full = dos::FExpand(pattern);
    if (!full) return in.Fail(msg::kInvalidDrive);
    const dos::PathParts parts = dos::SplitPath(*full);
    const std::string dir = parts.dir;
    const std::string mask = parts.name + parts.ext;
    const dos::HostPath hostDir = dos::ResolvePath(dir);
    if (hostDir.code == dos::kInvalidDrive) return in.Fail(msg::kInvalidDrive);
    // Kept for FreeLine, which prints the free space of this drive at the end.
    drive = (*full)[0];
    if (!bare) {
      in.PrintVolumeHeader(drive);
      if (in.Broken()) return;
    }
    if (hostDir.code != dos::kOk || !hostDir.exists) {
      if (!bare) Line("");
      return in.Fail(msg::kFileNotFound);
    }
    // `dir` ends in a backslash, which is cut off: "C:\DOS\" becomes "C:\DOS". The root "C:\" has
    // just three characters and keeps it, since "C:" would mean the drive's current directory.
    ListDirectory(dir.size() > 3 ? dir.substr(0, dir.size() - 1) : dir, mask, hostDir.host);
    if (in.Broken()) return;
    if (totalFiles + totalDirs == 0) {
      in.Fail(msg::kFileNotFound);
      return;
    }
    if (bare) return;
    // Without /S the file totals were already printed by ListDirectory. Here they would only
    // repeat them.
    if (recurse) {
      Line("");
      Line(Oem("     ") + Oem(msg::kTotalListed));
      FilesLine(totalFiles, totalBytes);
    }
    FreeLine(totalDirs);
  }

  // Lists one directory ("C:\DIR" or "C:\", its host path `host`), then its subdirectories
  // with /S.
  void ListDirectory(const std::string& dir, const std::string& mask, const std::string& host) {
    std::vector<Entry> entries;
    if (NamesOnly()) {
      // The host path came down from the parent's scan: a deep tree is not resolved anew for
      // every directory in it.
      dos::FileId identity;
      CollectNames(host, mask, filter.findAttr, entries, true, identity);
      // The scan itself supplies the identity, so this check has to follow it, and the names of a
      // directory seen before are thrown away. One without a valid identity is skipped too: a loop
      // of links through it could not be recognised.
      if (recurse && !(identity.valid && visited.insert({identity.device, identity.inode}).second)) return;
    } else {
      if (recurse && !FirstVisit(dir)) return;
      Collect(JoinDir(dir, mask), filter.findAttr, entries, true);
    }
    SortEntries(entries, order);
    // With /S a directory without matches is passed over silently. Without /S its header appears
    // even when it is empty.
    const bool show = !entries.empty() || !recurse;
    if (show && !bare) {
      Line("");
      Line(Oem(msg::kDirectoryOf) + sys::AnsiToOem(sys::AnsiUpper(dir)));
      Line("");
    }
    // Needs its trailing backslash, since /B with /S puts the name directly behind it.
    const std::string shownDir = sys::AnsiToOem(JoinDir(sys::AnsiUpper(dir), ""));
    int64_t files = 0, bytes = 0, dirs = 0;
    int column = 0;
    std::string wideLine;
    for (const Entry& e : entries) {
      if (in.Broken()) return;
      // Counting comes before the /B branch skips "." and "..", so these add to the directory
      // count when the search returns them.
      if (e.IsDir()) {
        ++dirs;
      } else {
        ++files;
        bytes += e.size;
      }
      if (bare) {
        if (e.name == "." || e.name == "..") continue;
        Line(recurse ? shownDir + sys::AnsiToOem(Shown(e.name)) : sys::AnsiToOem(Shown(e.name)));
      } else if (wide) {
        const std::string cell = e.IsDir() ? "[" + Shown(e.name) + "]" : Shown(e.name);
        // A cell always keeps at least one blank behind the name: 15 characters take 16 columns,
        // 16 characters take 32.
        const int width = int((cell.size() / kWideColumn + 1) * kWideColumn);
        // At column 64 a cell of 32 would end at 96, so the row is written first and the cell
        // opens the next one.
        if (column > 0 && column + width > kScreenWidth) {
          // A full line with its blanks would wrap onto an empty one.
          while (!wideLine.empty() && wideLine.back() == ' ') wideLine.pop_back();
          Line(sys::AnsiToOem(wideLine));
          wideLine.clear();
          column = 0;
        }
        wideLine += cell + std::string(size_t(width) - cell.size(), ' ');
        column += width;
      } else {
        Line(sys::AnsiToOem(EntryLine(e)));
      }
    }
    // The loop writes a row only when the next cell does not fit, so the last row is still waiting
    // here.
    if (!wideLine.empty()) {
      while (!wideLine.empty() && wideLine.back() == ' ') wideLine.pop_back();
      Line(sys::AnsiToOem(wideLine));
    }
    totalFiles += files;
    totalBytes += bytes;
    totalDirs += dirs;
    // A directory without matches has no totals (and in a /S listing no header either).
    if (!bare && !entries.empty()) FilesLine(files, bytes);
    if (!recurse) return;
    // The listing of every name serves for the subdirectories too, when it is one.
    std::vector<Entry> subdirs;
    // Hidden directories are entered only if the listing shows hidden entries.
    const uint8_t subdirAttr = uint8_t(dos::faDirectory | (filter.findAttr & dos::faHidden));
    // The entries can stand in for a second scan only if neither the mask nor /A removed a
    // directory. "DIR *.TXT /S" must still descend into directories that do not match *.TXT.
    if (mask == "*.*" && (filter.findAttr & dos::faDirectory) && filter.must == 0 && filter.mustNot == 0) {
      // `entries` is empty from here on. The subdirectories are then visited in the /O order, as
      // the list is already sorted.
      subdirs = std::move(entries);
    } else if (NamesOnly()) {
      dos::FileId identity;
      // The /A filter is switched off for this scan, because /A:-D hides directories from the
      // listing but must not stop the descent.
      CollectNames(host, "*.*", subdirAttr, subdirs, false, identity);
    } else {
      Collect(JoinDir(dir, "*.*"), subdirAttr, subdirs, false);
    }
    for (const Entry& d : subdirs) {
      if (in.Broken()) return;
      if (!d.IsDir() || d.name == "." || d.name == "..") continue;
      // A full listing has no host names and passes an empty host path down. It is not used there:
      // NamesOnly depends on switches that stay fixed once Run has read them, so every level takes
      // the same branch.
      ListDirectory(JoinDir(dir, d.name), mask, d.host.empty() ? std::string() : host + "/" + d.host);
    }
  }

  // The names of host directory `host` that match `mask`, as Collect gives them.
  void CollectNames(const std::string& host, const std::string& mask, uint8_t attr, std::vector<Entry>& out,
                    bool applyFilter, dos::FileId& identity) {
    std::vector<sys::ScannedName> names;
    // A directory that cannot be scanned yields no names and so looks like an empty one.
    if (sys::ScanHostDirectory(host, mask, attr & dos::faHidden, names, identity) != dos::kOk) return;
    out.reserve(names.size());
    for (sys::ScannedName& n : names) {
      if (n.directory && !(attr & dos::faDirectory)) continue;
      Entry e{std::move(n.name), uint8_t(n.directory ? dos::faDirectory : 0), 0, 0, std::move(n.hostName)};
      // The scan tells only directories from other entries. Hidden is taken from the leading dot,
      // which lets /A:H and /A:-H work without querying each entry.
      if (!e.name.empty() && e.name[0] == '.') e.attr |= dos::faHidden;
      // All bits of `must` have to be set and none of `mustNot`: with /A:DH a visible directory
      // fails the first test.
      if (applyFilter && ((e.attr & filter.must) != filter.must || (e.attr & filter.mustNot) != 0)) continue;
      out.push_back(std::move(e));
    }
  }

  void Collect(const std::string& pattern, uint8_t attr, std::vector<Entry>& out, bool applyFilter) {
    dos::SearchRec rec;
    // Any code other than kOk ends the loop, so an error in the search looks like the end of the
    // directory.
    for (dos::IoCode code = dos::FindFirst(pattern, attr, rec); code == dos::kOk; code = dos::FindNext(rec)) {
      if (applyFilter && ((rec.attr & filter.must) != filter.must || (rec.attr & filter.mustNot) != 0)) continue;
      out.push_back({std::move(rec.name), rec.attr, rec.time, rec.size, {}});
    }
  }

  // A bare listing that neither sorts by size or date nor asks for more than directories and
  // hidden names needs no more than the names: the directory is read, its entries are not.
  bool NamesOnly() const {
    // "/B /A:D" and "/B /O:N" qualify. "/B /A:R" needs the read-only bit and "/B /O:D" the date,
    // which CollectNames does not supply.
    const uint8_t kinds = dos::faDirectory | dos::faHidden;
    return bare && order.find_first_of("SD") == std::string::npos && (filter.must & ~kinds) == 0 &&
           (filter.mustNot & ~kinds) == 0;
  }

  // A directory reached a second time through a link is not listed again.
  bool FirstVisit(const std::string& dir) {
    const dos::FileId id = dos::IdentifyFile(dir);
    // The insert reports false for a pair already in the set, so asking also marks the directory
    // as visited.
    return id.valid && visited.insert({id.device, id.inode}).second;
  }

  std::string Shown(const std::string& name) const { return lower ? sys::AnsiLower(name) : name; }

  // All three layouts fill 12 columns before the size (8 + 1 + 3 for a short name), so sizes and
  // dates line up whatever the kind of name.
  std::string EntryLine(const Entry& e) const {
    const std::string name = Shown(e.name);
    // "<DIR>" is padded to the full 13 characters, otherwise %13s would push it to the right edge.
    const std::string size = e.IsDir() ? std::string("<DIR>        ") : WithThousandsDots(e.size);
    char buf[64];
    // "." and ".." are kept out of this branch, which would split them at their dot.
    if (IsShortName(name) && name != "." && name != "..") {
      const size_t dot = name.find('.');
      const std::string base = dot == std::string::npos ? name : name.substr(0, dot);
      const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
      std::snprintf(buf, sizeof buf, "%-8s %-3s %13s ", base.c_str(), ext.c_str(), size.c_str());
      return buf + DateTimeText(e.time);
    }
    if (name == "." || name == "..") {
      std::snprintf(buf, sizeof buf, "%-12s %13s ", name.c_str(), size.c_str());
      return buf + DateTimeText(e.time);
    }
    // A name longer than 8.3 is shown whole after the date.
    std::snprintf(buf, sizeof buf, "%-12s %13s ", "", size.c_str());
    return buf + DateTimeText(e.time) + " " + name;
  }

  void FilesLine(int64_t files, int64_t bytes) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%10s", WithThousandsDots(files).c_str());
    std::string line = buf + Oem(msg::kFiles);
    std::snprintf(buf, sizeof buf, "%16s", WithThousandsDots(bytes).c_str());
    Line(line + buf + Oem(msg::kBytes));
  }

  void FreeLine(int64_t dirs) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%10s", WithThousandsDots(dirs).c_str());
    std::string line = buf + Oem(" Verzeichnis(se)");
    // A negative result is printed as 0.
    const int64_t free = dos::DiskFree(drive);
    // Aligned with the byte count above; a large disk pushes it right, never onto the text.
    std::snprintf(buf, sizeof buf, " %9s", WithThousandsDots(free < 0 ? 0 : free).c_str());
    Line(line + buf + Oem(msg::kBytesFree));
  }

  // Counts the lines of a whole DIR run, across directories, and stops after every 23. The prompt
  // goes straight to the console and does not pass through here, so it is not counted itself.
  void Line(const std::string& oem) {
    in.OutLine(oem);
    if (!page || ++lines < kPageLines) return;
    lines = 0;
    in.console.Write(Oem(msg::kPause));
    in.ReadKeyFromInput();
    in.console.Write("\r\n");
  }

  Interpreter& in;
  bool wide = false, page = false, recurse = false, bare = false, lower = false;
  AttrFilter filter;
  std::string order;
  char drive = 'C';
  int lines = 0;
  int64_t totalFiles = 0, totalBytes = 0, totalDirs = 0;
  // Device and inode together name a directory, as inode numbers are unique only within one file
  // system.
  std::set<std::pair<uint64_t, uint64_t>> visited;
};

// The object lives for one command, so switches, totals and visited directories start afresh each
// time.
void Interpreter::CmdDir(const std::string& tail) { DirListing(*this).Run(tail); }

// Serves DIR and VOL. The serial number is the low 32 bits of the file system id in two halves:
// 0x12345678 prints as "1234-5678". If the root does not resolve or statvfs fails, it is
// "0000-0000".
void Interpreter::PrintVolumeHeader(char drive) {
  const dos::HostPath root = dos::ResolvePath(std::string(1, drive) + ":\\");
  struct statvfs vfs {};
  unsigned long id = 0;
  if (root.code == dos::kOk && statvfs(root.host.c_str(), &vfs) == 0) id = vfs.f_fsid;
  char serial[32];
  std::snprintf(serial, sizeof serial, "%04lX-%04lX", (id >> 16) & 0xFFFF, id & 0xFFFF);
  OutLine(sys::Utf8ToOem(msg::kVolumeIn) + std::string(1, drive) + sys::Utf8ToOem(msg::kNoLabel));
  OutLine(sys::Utf8ToOem(msg::kSerial) + serial);
}

void Interpreter::CmdVol(const std::string& tail) {
  Arguments args;
  if (!ReadArgs(tail, "", args)) return;
  if (args.names.size() > 1) return Fail(msg::kTooManyParameters);
  char drive = dos::CurrentDrive();
  if (!args.names.empty()) {
    const std::string& d = args.names[0];
    // Only a letter and a colon are accepted. A path such as "C:\DOS" is refused as an invalid
    // drive.
    if (d.size() != 2 || d[1] != ':') return Fail(msg::kInvalidDrive);
    drive = OemUpperChar(d[0]);
  }
  if (!dos::DriveMapped(drive)) return Fail(msg::kInvalidDrive);
  OutLine("");
  PrintVolumeHeader(drive);
}

}  // namespace command
