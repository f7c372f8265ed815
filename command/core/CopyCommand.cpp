// COPY: single files, patterns, joins with '+', onto directories and devices. Every copy is
// written through the one replace operation, so it takes its destination's place only when
// complete, and a destination reached through a link is replaced where it lies.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "command/core/Interpreter.h"
#include "command/core/LineParser.h"
#include "command/core/Messages.h"
#include "command/core/NameRules.h"
#include "command/core/Streams.h"
#include "platform/dos/DosFile.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FileCopy.h"
#include "platform/dos/FileIdentity.h"
#include "platform/dos/FileReplace.h"
#include "platform/system/CodePage.h"
#include "platform/system/OemUnicode.h"

namespace command {
namespace {

// One mebibyte, the block size for reading, copying and verifying.
constexpr size_t kCopyBlock = 1 << 20;

// Source groups of the command line: "A+B C" is {{A, B}, {C}}.
std::vector<std::vector<std::string>> Groups(const std::vector<std::string>& names) {
  // `join` outlives a token, so "A+B", "A +B" and "A + B" all give {{A, B}}. Empty parts are
  // skipped, and a plus with nothing after it has no effect.
  std::vector<std::vector<std::string>> groups;
  bool join = false;
  for (const std::string& token : names) {
    size_t begin = 0;
    while (begin <= token.size()) {
      size_t plus = token.find('+', begin);
      const bool hasPlus = plus != std::string::npos;
      if (!hasPlus) plus = token.size();
      const std::string part = token.substr(begin, plus - begin);
      if (!part.empty()) {
        if (join && !groups.empty()) {
          groups.back().push_back(part);
        } else {
          groups.push_back({part});
        }
        join = false;
      }
      if (hasPlus) join = true;
      begin = plus + 1;
    }
  }
  return groups;
}

}  // namespace

// Carries out one COPY command. Run resolves the sources and picks the form of the copy; WriteCopy
// then produces one destination file at a time, and the members hold the answers and counts that
// last for the whole command.
class CopyJob {
 public:
  explicit CopyJob(Interpreter& in) : in(in) {}

  void Run(const std::string& tail) {
    Arguments args;
    if (!in.ReadArgs(tail, "ABVY", args)) return;
    verify = in.verify || args.Has('V');
    // A plain /Y turns the overwrite question off and the negated switch turns it on, even in a
    // batch file. Without either, the question comes just at the prompt with console input.
    if (const Switch* y = args.Find('Y')) {
      askOverwrite = y->negated;
    } else {
      askOverwrite = in.batches.empty() && in.input->IsConsole();
    }
    const auto groups = Groups(args.names);
    if (groups.empty()) return in.Fail(msg::kParameterMissing);
    // One source group and at most one destination are allowed, and the destination cannot itself
    // be a join.
    if (groups.size() > 2 || (groups.size() == 2 && groups[1].size() > 1)) return in.Fail(msg::kTooManyParameters);

    // The files each source names; CON stands for the typed input.
    std::vector<std::string> sources;
    // When set, the name of each source is shown as it is copied. Joins, wildcards and directories
    // set it.
    bool patterns = groups[0].size() > 1;
    for (const std::string& spec : groups[0]) {
      const std::string name = ToDos(spec);
      if (IsDeviceName(name, "CON")) {
        sources.push_back("CON");
        continue;
      }
      std::string pattern = IsDirectory(name) ? JoinDir(name, "*.*") : name;
      // A directory stands for all files in it. The comparison with `name` catches that case even
      // where the directory's name has no wildcard.
      if (HasWildcards(pattern) || pattern != name) {
        patterns = true;
        const std::string dir = dos::SplitPath(pattern).dir;
        dos::SearchRec rec;
        dos::IoCode code = dos::FindFirst(pattern, 0, rec);
        if (code == dos::kInvalidDrive) return in.Fail(msg::kInvalidDrive);
        for (; code == dos::kOk; code = dos::FindNext(rec)) sources.push_back(dir + rec.name);
      } else if (dos::FileExists(name)) {
        // In a join, a source that does not exist is passed over and the others are still joined;
        // a single missing source ends the command.
        sources.push_back(name);
      } else if (groups[0].size() == 1) {
        return in.Fail(IsDirectory(name) ? msg::kAccessDenied : msg::kFileNotFound);
      }
    }
    if (sources.empty()) {
      in.Fail(msg::kFileNotFound);
      return Report();
    }
    std::string dest = groups.size() == 2 ? ToDos(groups[1][0]) : std::string();
    const bool join = groups[0].size() > 1;

    if (IsDeviceName(dest, "CON") || IsDeviceName(dest, "NUL")) {
      // Onto a device: the bytes go out, nothing is written.
      const bool toNull = IsDeviceName(dest, "NUL");
      for (const std::string& src : sources) {
        if (in.Broken()) break;
        if (patterns) in.OutLine(Shown(src));
        std::string bytes;
        // For NUL the sources are still read to the end, so read failures are reported and the
        // count is right.
        if (!ReadSource(src, [&](const char* data, size_t n) {
              if (!toNull) in.Out(std::string_view(data, n));
              return true;
            }))
          continue;
        ++copied;
      }
      return Report();
    }

    if (join) {
      if (dest.empty()) {
        // Joined onto the first file: appending to it is what was asked, no question.
        dest = sources[0] == "CON" ? std::string() : sources[0];
        askOverwrite = false;
      }
      if (dest.empty()) return in.Fail(msg::kParameterMissing);
      if (IsDirectory(dest)) dest = JoinDir(dest, dos::SplitPath(sources[0]).name + dos::SplitPath(sources[0]).ext);
      for (const std::string& src : sources) {
        if (patterns) in.OutLine(Shown(src));
      }
      // A join counts as one file, however many sources went into it, and does not take over a
      // source's time.
      if (WriteCopy(sources, dest, false)) copied = 1;
      return Report();
    }

    // The order matters: back() needs a string that is not empty. A trailing backslash or colon
    // marks a directory without asking whether it exists.
    const bool destIsDir = dest.empty() || IsDirectory(dest) || dest.back() == '\\' || dest.back() == ':';
    const bool destPattern = !destIsDir && HasWildcards(dest);
    if (!destIsDir && !destPattern && sources.size() > 1) {
      // Several files onto one name join them, as in DOS.
      for (const std::string& src : sources) in.OutLine(Shown(src));
      if (WriteCopy(sources, dest, false)) copied = 1;
      return Report();
    }
    for (const std::string& src : sources) {
      if (in.Broken()) break;
      const dos::PathParts sp = dos::SplitPath(src);
      std::string target;
      if (src == "CON") {
        // Typed input has no file name to give to a target inside a directory.
        if (destIsDir) {
          in.Fail(msg::kParameterMissing);
          break;
        }
        target = dest;
      } else if (destIsDir) {
        target = JoinDir(dest.empty() ? dos::GetCurrentDir() : dest, sp.name + sp.ext);
      } else if (destPattern) {
        const dos::PathParts dp = dos::SplitPath(dest);
        target = dp.dir + ApplyNamePattern(sp.name + sp.ext, dp.name + dp.ext);
      } else {
        target = dest;
      }
      if (patterns) in.OutLine(Shown(src));
      // A file matched onto itself is reported and skipped, and the remaining sources still
      // follow.
      if (src != "CON" && dos::SameFile(src, target)) {
        in.Fail(msg::kCopyOntoItself);
        continue;
      }
      if (WriteCopy({src}, target, src != "CON")) ++copied;
      // An ordinary failure lets the next source go on; a break or the end of input at the
      // question stops the whole command.
      if (stopAll) break;
    }
    Report();
  }

 private:
  void Report() {
    char line[64];
    std::snprintf(line, sizeof line, "%9d", copied);
    in.OutLine(line + sys::Utf8ToOem(msg::kFilesCopied));
  }

  // Reads a source in blocks; false (reported) on a failure.
  template <class Sink>
  bool ReadSource(const std::string& src, Sink sink) {
    if (src == "CON") {
      std::string line;
      // Ctrl+Z ends the input. Text before it on the line is kept without a line end: "AB" and
      // Ctrl+Z pass on 2 bytes, not 4. A line that begins with Ctrl+Z adds nothing.
      while (!in.Broken() && in.ReadLineFromInput(line)) {
        const size_t eof = line.find('\x1A');
        if (eof != std::string::npos) line.resize(eof);
        line += "\r\n";
        if (eof != std::string::npos && line == "\r\n") break;
        if (!sink(line.data(), eof != std::string::npos ? line.size() - 2 : line.size())) return false;
        if (eof != std::string::npos) break;
      }
      // A copy of input cut by a read error would be reported as complete.
      if (const dos::IoCode failed = in.TakeInputFailure()) {
        in.FailCode(failed);
        return false;
      }
      return !in.Broken();
    }
    dos::DosFile file;
    dos::IoCode code = file.Open(src, dos::OpenMode::Read);
    int64_t size = 0;
    if (code == dos::kOk) code = file.Size(size);
    if (code != dos::kOk) {
      in.Fail(msg::ErrorText(code) + " - " + sys::AnsiToUtf8(src));
      return false;
    }
    buffer.resize(kCopyBlock);
    int64_t done = 0;
    // The size taken at opening is the limit, so bytes appended to the source meanwhile are not
    // copied.
    while (done < size) {
      if (in.Broken()) return false;
      const size_t want = static_cast<size_t>(std::min<int64_t>(size - done, int64_t(buffer.size())));
      size_t got = 0;
      code = file.Read(buffer.data(), want, &got);
      // Reading nothing before the size is reached is a fault; without this test a file that
      // shrinks would keep the loop running forever. A short read without an error code just leads
      // to another read.
      if (got == 0 || (code != dos::kOk && got < want)) {
        in.Fail(std::string(msg::kReadFault) + " - " + sys::AnsiToUtf8(src));
        return false;
      }
      // A refusing sink gets no message here; WriteCopy reports it from the code its sink stored.
      if (!sink(buffer.data(), got)) return false;
      done += static_cast<int64_t>(got);
    }
    return true;
  }

  // Writes the sources, one after the other, into `dest` through the one replace operation:
  // the destination is the old file or the whole copy, never a part of it.
  bool WriteCopy(const std::vector<std::string>& sources, const std::string& dest, bool keepTime) {
    uint8_t attr = 0;
    const bool exists = dos::GetFileAttr(dest, attr) == dos::kOk;
    if (exists && (attr & (dos::faReadOnly | dos::faDirectory))) {
      in.Fail(std::string(msg::kAccessDenied) + " - " + sys::AnsiToUtf8(dest));
      return false;
    }
    // A refusal leaves the old file untouched and is not reported as an error.
    if (exists && askOverwrite && !overwriteAll && !AskOverwrite(dest)) return false;
    const auto full = dos::FExpand(dest);
    if (!full) {
      in.Fail(msg::kInvalidDrive);
      return false;
    }
    const bool fromFile = sources[0] != "CON";
    dos::ReplaceOptions options;
    // An existing file keeps its rights; a new one takes those of its (first) source.
    if (!exists && fromFile && dos::FileExists(sources[0])) options.rightsOf = sources[0];
    // The time is a courtesy: if it cannot be read, the copy goes ahead without it.
    if (keepTime) {
      dos::DosFile source;
      uint32_t stamp = 0;
      if (source.Open(sources[0], dos::OpenMode::Read) == dos::kOk && source.GetDateTime(stamp) == dos::kOk)
        options.dateTime = stamp;
    }
    dos::FileReplacement out;
    if (out.Begin(dest, options) != dos::kOk) {
      // Begin's code does not decide the message. Resolving the destination's directory tells a
      // missing directory from a refused access.
      const dos::HostPath hp = dos::ResolvePath(dos::SplitPath(*full).dir);
      in.Fail(hp.code != dos::kOk || !hp.exists ? msg::kInvalidDirectory : msg::kAccessDenied);
      return false;
    }
    dos::IoCode code = dos::kOk;
    bool ok = true;
    // A single file takes the faster whole copy; joins and typed input are streamed block by block
    // through ReadSource.
    if (sources.size() == 1 && fromFile) {
      ok = CopyWhole(sources[0], out.File(), dest, code);
    } else {
      for (const std::string& src : sources) {
        if (!ok) break;
        ok = ReadSource(src, [&](const char* data, size_t n) {
          // `code` tells the two kinds of failure apart. A source failure is already reported and
          // leaves it at kOk, while a failed write sets it and is reported at the end of
          // WriteCopy.
          code = out.File().Write(data, n);
          return code == dos::kOk;
        });
      }
    }
    // Verifying comes before Commit, so a copy that differs never replaces the old file.
    if (ok && verify && !Verify(sources, out.File())) {
      in.Fail(msg::kVerifyFailed);
      ok = false;
      code = dos::kOk;
    }
    if (ok) {
      code = out.Commit();
      ok = code == dos::kOk;
    }
    if (!ok) {
      // Reached after a failed read, write, verify or Commit alike; the replacement is given up in
      // each case.
      out.Abandon();
      if (code != dos::kOk) in.Fail(msg::ErrorText(code) + " - " + sys::AnsiToUtf8(dest));
      if (in.Broken()) stopAll = true;
    }
    return ok;
  }

  // One file copied whole: only its data (a sparse file stays sparse), inside the kernel where
  // it can. A read failure is reported here; `code` receives a failure of the copy's writing.
  bool CopyWhole(const std::string& src, dos::DosFile& copy, const std::string& dest, dos::IoCode& code) {
    dos::DosFile file;
    code = file.Open(src, dos::OpenMode::Read);
    int64_t size = 0;
    if (code == dos::kOk) code = file.Size(size);
    if (code != dos::kOk) {
      in.Fail(msg::ErrorText(code) + " - " + sys::AnsiToUtf8(src));
      // Reset because the message is out already; otherwise WriteCopy would report the same
      // failure again under the destination's name.
      code = dos::kOk;
      return false;
    }
    dos::CopyOptions options;
    options.block = kCopyBlock;
    // Lets Ctrl+C stop a long copy. That ends as Stopped, which returns without a message.
    options.proceed = [this] { return !in.Broken(); };
    const dos::CopyResult result = dos::CopyData(file, copy, size, options, src, dest);
    code = dos::kOk;
    if (result.ok()) return true;
    if (result.refused == dos::CopyRefusal::Stopped) return false;
    // The failed name decides the side: a fault on the source is reported here, anything else goes
    // back through `code` as a failure of the destination.
    if (result.failedName == src)
      in.Fail(std::string(msg::kReadFault) + " - " + sys::AnsiToUtf8(src));
    else
      code = result.code;
    return false;
  }

  // Reads the copy back and compares it with its sources.
  bool Verify(const std::vector<std::string>& sources, dos::DosFile& copy) {
    // Typed input cannot be read a second time. It and joined sources pass without a comparison.
    if (sources.size() != 1 || sources[0] == "CON") return true;
    dos::DosFile a;
    int64_t sa = 0, sb = 0;
    if (a.Open(sources[0], dos::OpenMode::Read) || a.Size(sa) || copy.Size(sb)) return false;
    if (sa != sb) return false;
    std::vector<char> x(kCopyBlock), y(kCopyBlock);
    for (int64_t done = 0; done < sa;) {
      const size_t want = static_cast<size_t>(std::min<int64_t>(sa - done, int64_t(x.size())));
      size_t gx = 0, gy = 0;
      // A short read shows in the counts.
      static_cast<void>(a.Read(x.data(), want, &gx));
      // The copy is read at an explicit offset, as its own position was moved by the writing; the
      // source was just opened and is read in sequence.
      static_cast<void>(copy.ReadAt(done, y.data(), want, &gy));
      if (gx != want || gy != want || std::memcmp(x.data(), y.data(), want) != 0) return false;
      done += static_cast<int64_t>(want);
    }
    return true;
  }

  // Asks until J, N or A is typed, in either case. J and N answer for this file, A for the rest of
  // the command. No more input or a break counts as no and also sets `stopAll`.
  bool AskOverwrite(const std::string& dest) {
    while (true) {
      in.console.Write(Shown(dest) + sys::Utf8ToOem(msg::kOverwrite));
      const int key = in.ReadKeyFromInput();
      if (key < 0 || in.Broken()) {
        in.console.Write("\r\n");
        stopAll = true;
        return false;
      }
      const char c = OemUpperChar(char(key));
      in.console.Write(std::string(1, char(key)) + "\r\n");
      if (c == 'J') return true;
      if (c == 'N') return false;
      if (c == 'A') {
        overwriteAll = true;
        return true;
      }
    }
  }

  Interpreter& in;
  // Kept as a member so that ReadSource reuses one block for all sources.
  std::vector<char> buffer;
  int copied = 0;
  bool verify = false;
  bool askOverwrite = false;
  bool overwriteAll = false;
  bool stopAll = false;
};

// Each command gets a fresh CopyJob, so an answer of A does not carry over to the next COPY.
void Interpreter::CmdCopy(const std::string& tail) { CopyJob(*this).Run(tail); }

}  // namespace command
