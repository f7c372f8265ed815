// CD, MD, RD, DEL, REN, TYPE, TRUENAME and the change of drive.
#include <cstring>

#include "command/core/Interpreter.h"
#include "command/core/LineParser.h"
#include "command/core/Messages.h"
#include "command/core/NameRules.h"
#include "command/core/Streams.h"
#include "command/core/TypeText.h"
#include "platform/dos/DosFile.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FileIdentity.h"
#include "platform/dos/AnsiText.h"
#include "platform/system/CodePage.h"

namespace command {
namespace {

bool IsDriveOnly(const std::string& s) { return s.size() == 2 && s[1] == ':'; }

}  // namespace

void Interpreter::ChangeDrive(char letter) {
  if (dos::SetCurrentDrive(letter) != dos::kOk) return Fail(msg::kInvalidDrive);
}

void Interpreter::CmdCd(const std::string& tail) {
  Arguments args;
  if (!ReadArgs(tail, "", args)) return;
  if (args.names.size() > 1) return Fail(msg::kTooManyParameters);
  if (args.names.empty() || IsDriveOnly(args.names[0])) {
    const char drive = args.names.empty() ? 0 : OemUpperChar(args.names[0][0]);
    const std::string dir = dos::GetCurrentDir(drive);
    if (dir.empty()) return Fail(msg::kInvalidDrive);
    return OutLine(Shown(sys::AnsiUpper(dir)));
  }
  // CD D:\X changes D's directory but keeps the current drive, as DOS did.
  const char current = dos::CurrentDrive();
  const dos::IoCode code = dos::ChangeDir(ToDos(args.names[0]));
  // The drive was current a moment ago: going back to it cannot fail.
  (void)dos::SetCurrentDrive(current);
  if (code == dos::kInvalidDrive) return Fail(msg::kInvalidDrive);
  if (code != dos::kOk) return Fail(msg::kInvalidDirectory);
}

void Interpreter::CmdMd(const std::string& tail) {
  Arguments args;
  if (!ReadArgs(tail, "", args)) return;
  if (args.names.empty()) return Fail(msg::kParameterMissing);
  for (const std::string& name : args.names) {
    const dos::IoCode code = dos::MakeDir(ToDos(name));
    if (code == dos::kInvalidDrive) {
      Fail(msg::kInvalidDrive);
    } else if (code != dos::kOk) {
      Fail(msg::kCannotMakeDir);
    }
  }
}

void Interpreter::CmdRd(const std::string& tail) {
  Arguments args;
  if (!ReadArgs(tail, "", args)) return;
  if (args.names.empty()) return Fail(msg::kParameterMissing);
  if (args.names.size() > 1) return Fail(msg::kTooManyParameters);
  const std::string name = ToDos(args.names[0]);
  const auto full = dos::FExpand(name, true);
  if (!full) return Fail(msg::kInvalidDrive);
  const auto current = dos::FExpand(dos::GetCurrentDir((*full)[0]), true);
  if (current && *current == *full) return Fail(msg::kRemoveCurrentDir);
  if (!IsDirectory(name)) return Fail(msg::kCannotRemoveDir);
  if (dos::RemoveDir(name) != dos::kOk) return Fail(msg::kCannotRemoveDir);
}

void Interpreter::CmdDel(const std::string& tail) {
  Arguments args;
  if (!ReadArgs(tail, "P", args)) return;
  if (args.names.empty()) return Fail(msg::kParameterMissing);
  const bool ask = args.Has('P');
  for (const std::string& spec : args.names) {
    std::string pattern = ToDos(spec);
    if (pattern == "." || IsDirectory(pattern)) pattern = JoinDir(pattern, "*.*");
    dos::PathParts parts = dos::SplitPath(pattern);
    if (parts.name.empty() && parts.ext.empty()) {
      pattern = JoinDir(pattern, "*.*");
      parts = dos::SplitPath(pattern);
    }
    const std::string fileName = parts.name + parts.ext;
    if (!ask && (fileName == "*.*" || fileName == "*")) {
      Message(msg::kAllFiles);
      if (!AskYesNo(msg::kSure)) continue;
    }
    // Only ordinary, visible files match: directories and hidden files are never deleted.
    std::vector<std::string> names;
    dos::SearchRec rec;
    dos::IoCode code = dos::FindFirst(pattern, 0, rec);
    if (code == dos::kInvalidDrive) {
      Fail(msg::kInvalidDrive);
      continue;
    }
    if (code == dos::kPathNotFound) {
      Fail(msg::kPathNotFound);
      continue;
    }
    for (; code == dos::kOk; code = dos::FindNext(rec)) names.push_back(rec.name);
    if (names.empty()) {
      Fail(msg::kFileNotFound);
      continue;
    }
    for (const std::string& name : names) {
      if (Broken()) return;
      const std::string path = parts.dir + name;
      if (ask && !AskYesNo(Shown(path) + "," + msg::kDeleteOne)) continue;
      const dos::IoCode deleted = dos::DeleteFile(path);
      if (deleted != dos::kOk) Fail(msg::ErrorText(deleted) + " - " + sys::AnsiToUtf8(path));
    }
  }
}

void Interpreter::CmdRen(const std::string& tail) {
  Arguments args;
  if (!ReadArgs(tail, "", args)) return;
  if (args.names.size() < 2) return Fail(msg::kParameterMissing);
  if (args.names.size() > 2) return Fail(msg::kTooManyParameters);
  const std::string source = ToDos(args.names[0]);
  const std::string target = ToDos(args.names[1]);
  if (target.find_first_of("\\/:") != std::string::npos) return Fail(msg::kInvalidParameter);
  const dos::PathParts parts = dos::SplitPath(source);
  // A single name may be a directory; a pattern renames files only.
  std::vector<std::string> names;
  dos::SearchRec rec;
  const uint8_t attr = HasWildcards(source) ? 0 : dos::faDirectory;
  dos::IoCode code = dos::FindFirst(source, attr, rec);
  if (code == dos::kInvalidDrive) return Fail(msg::kInvalidDrive);
  for (; code == dos::kOk; code = dos::FindNext(rec)) {
    if (rec.name != "." && rec.name != "..") names.push_back(rec.name);
  }
  if (names.empty()) return Fail(msg::kDuplicateName);
  for (const std::string& name : names) {
    const std::string newName = ApplyNamePattern(name, target);
    if (newName.empty() || newName == name) continue;
    const std::string to = parts.dir + newName;
    // Another file of that name stays, also one whose name differs only in case; only the
    // file itself may be met (a change of case).
    if (dos::Exists(to) && !dos::SameFile(parts.dir + name, to)) {
      Fail(msg::kDuplicateName);
      continue;
    }
    if (const dos::IoCode renamed = dos::RenameFile(parts.dir + name, to)) FailCode(renamed);
  }
}

void Interpreter::CmdType(const std::string& tail) {
  Arguments args;
  if (!ReadArgs(tail, "", args)) return;
  if (args.names.empty()) return Fail(msg::kParameterMissing);
  // Large blocks: the window lays out only the lines of a block that stay on it.
  std::vector<char> buffer(1 << 20);
  for (const std::string& spec : args.names) {
    const std::string pattern = ToDos(spec);
    std::vector<std::string> files;
    if (HasWildcards(pattern)) {
      const std::string dir = dos::SplitPath(pattern).dir;
      dos::SearchRec rec;
      for (dos::IoCode c = dos::FindFirst(pattern, 0, rec); c == dos::kOk; c = dos::FindNext(rec))
        files.push_back(dir + rec.name);
      if (files.empty()) {
        Fail(msg::kFileNotFound);
        continue;
      }
    } else {
      files.push_back(pattern);
    }
    for (const std::string& name : files) {
      if (IsDirectory(name)) {
        Fail(msg::kAccessDenied);
        continue;
      }
      dos::DosFile file;
      const dos::IoCode opened = file.Open(name, dos::OpenMode::Read);
      if (opened != dos::kOk) {
        FailCode(opened);
        continue;
      }
      // The bytes up to an end-of-file mark: as they are into a file or a pipe, in the
      // window as the text they are. Into a file the host copies them; they are read here
      // only to find the mark.
      const bool shown = OutputIsConsole();
      TypeText text;
      for (int64_t at = 0; !Broken(); at += int64_t(buffer.size())) {
        size_t got = 0;
        const dos::IoCode read = file.ReadAt(at, buffer.data(), buffer.size(), &got);
        const void* eof = std::memchr(buffer.data(), 0x1A, got);
        const size_t upTo = eof ? size_t(static_cast<const char*>(eof) - buffer.data()) : got;
        const bool last = eof || got < buffer.size();
        const std::string_view bytes(buffer.data(), upTo);
        dos::IoCode copied = dos::kOk;
        if (shown) {
          Out(text.Convert(bytes, last));
        } else if (!output->CopyFrom(file, int64_t(upTo), copied)) {
          Out(bytes);
        }
        if (copied != dos::kOk) break;  // the output's failure, reported when it ends
        if (last) {
          if (read != dos::kOk && read != dos::kReadError) FailCode(read);
          break;
        }
      }
    }
  }
}

void Interpreter::CmdTruename(const std::string& tail) {
  Arguments args;
  if (!ReadArgs(tail, "", args)) return;
  if (args.names.size() > 1) return Fail(msg::kTooManyParameters);
  const auto full = dos::FExpand(args.names.empty() ? std::string(".") : ToDos(args.names[0]), true);
  if (!full) return Fail(msg::kInvalidDrive);
  OutLine(Shown(*full));
}

}  // namespace command
