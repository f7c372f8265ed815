#include "platform/dos/FileCopy.h"

#include <algorithm>

#include "platform/dos/DosFileSystem.h"
#include "platform/dos/FileIdentity.h"
#include "platform/dos/FileReplace.h"

namespace dos {
namespace {

// The free-space check counts whole 512-byte units and two spare ones.
constexpr int64_t kSpaceUnit = 512;
// The disk is let write this much at a time while the copy goes on, so the sync at its end
// waits for little.
constexpr int64_t kWriteOutBytes = 1 << 20;

enum class Outcome { Done, Skipped, Ended };

// Runs `step` until it works or the caller gives up (then `result` holds the failure); Skip
// only where `skippable`. The step names the file its failure concerns.
template <class Step>
Outcome Attempt(const CopyOptions& options, bool skippable, CopyResult& result, Step step) {
  for (;;) {
    std::string name;
    const IoCode code = step(name);
    if (code == kOk) return Outcome::Done;
    const CopyAnswer answer = options.question ? options.question(code, name) : CopyAnswer::Abort;
    if (answer == CopyAnswer::Retry) continue;
    if (answer == CopyAnswer::Skip && skippable) return Outcome::Skipped;
    result = {code, name};
    return Outcome::Ended;
  }
}

CopyResult CopyTo(const std::string& source, const std::string& dest, const std::string* destHost,
                  const CopyOptions& options) {
  CopyResult result;
  DosFile in;
  if (Attempt(options, false, result, [&](std::string& name) {
        name = source;
        return in.Open(source, OpenMode::Read);
      }) == Outcome::Ended)
    return result;
  // The copy would take the source's own place.
  const FileId target = destHost ? IdentifyHostFile(*destHost) : IdentifyFile(dest);
  if (target.valid && target == in.Identity()) return {kAccessDenied, dest, CopyRefusal::SameFile};

  int64_t size = 0;
  if (Attempt(options, false, result, [&](std::string& name) {
        name = source;
        return in.Size(size);
      }) == Outcome::Ended)
    return result;
  if (size == 0 && options.emptyIsNothing) return {kOk, source, CopyRefusal::Empty};
  if (options.checkSpace) {
    // A sparse file's copy takes the room of its data only.
    int64_t allocated = size;
    if (in.AllocatedSize(allocated) != kOk) allocated = size;
    // The directory the copy goes to may lie on another file system than its drive's root.
    if (DirectoryFree(dest) < FreeSpaceNeeded(std::min(size, allocated)))
      return {kWriteError, dest, CopyRefusal::NoRoom};
  }

  ReplaceOptions replace;
  replace.keepNameCase = options.keepNameCase;
  replace.ownerWrites = options.ownerWrites;
  if (!options.destinationRights || !(destHost ? IdentifyHostFile(*destHost).valid : FileExists(dest)))
    replace.rightsOf = source;
  uint32_t stamp = 0;
  if (options.keepDate && in.GetDateTime(stamp) == kOk) replace.dateTime = stamp;

  FileReplacement out;
  if (Attempt(options, false, result, [&](std::string& name) {
        name = dest;
        return destHost ? out.BeginHost(dest, *destHost, replace) : out.Begin(dest, replace);
      }) == Outcome::Ended)
    return result;
  result = CopyData(in, out.File(), size, options, source, dest);
  if (!result.ok()) return result;
  static_cast<void>(in.Close());  // read only: nothing of it is lost
  Attempt(options, false, result, [&](std::string& name) {
    name = dest;
    return out.Commit();
  });
  return result;
}

}  // namespace

int64_t FreeSpaceNeeded(int64_t size) { return (size / kSpaceUnit + 2) * kSpaceUnit; }

CopyResult CopyData(DosFile& in, DosFile& out, int64_t size, const CopyOptions& options,
                    const std::string& inName, const std::string& outName) {
  CopyResult result;
  const int64_t block = std::max<int64_t>(options.block, 1);
  int64_t startedTo = 0;
  for (int64_t position = 0; position < size;) {
    int64_t data = 0;
    int64_t end = size;
    const Outcome found = Attempt(options, true, result, [&](std::string& name) {
      name = inName;
      return in.NextData(position, data, end);
    });
    if (found == Outcome::Ended) return result;
    // A part whose extent could not be learnt is copied as data.
    if (found == Outcome::Skipped) data = position, end = size;
    end = std::min(end, size);
    for (int64_t at = data; at < end;) {
      if (options.proceed && !options.proceed()) return {kOk, outName, CopyRefusal::Stopped};
      const int64_t step = std::min(end - at, block);
      const Outcome copied = Attempt(options, true, result, [&](std::string& name) {
        name = inName;
        if (IoCode code = in.Seek(at)) return code;
        name = outName;
        if (IoCode code = out.Seek(at)) return code;
        const IoCode code = out.CopyFrom(in, step);
        // CopyFrom answers 100 for the source, anything else for the copy.
        name = code == kReadError ? inName : outName;
        return code;
      });
      if (copied == Outcome::Ended) return result;
      at += step;
      if (at - startedTo >= kWriteOutBytes) {
        out.StartWriteOut(at);
        startedTo = at;
      }
    }
    position = std::max(end, position + 1);
  }
  // The holes at the end, and a block skipped there, still leave the copy its full size.
  Attempt(options, false, result, [&](std::string& name) {
    name = outName;
    return out.Truncate(size);
  });
  return result;
}

CopyResult CopyFile(const std::string& source, const std::string& dest, const CopyOptions& options) {
  return CopyTo(source, dest, nullptr, options);
}

CopyResult CopyFileToHost(const std::string& source, const std::string& dest, const std::string& destHost,
                          const CopyOptions& options) {
  return CopyTo(source, dest, &destHost, options);
}

}  // namespace dos
