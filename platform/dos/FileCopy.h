#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/dos/DosError.h"
#include "platform/dos/DosFile.h"

// Whole-file copies: every copy of the suite (backups, Save As, COPY) keeps the holes of a
// sparse file, lets the kernel move the bytes where it can and lands through FileReplacement.
namespace dos {

/// What the caller of a copy answers to a failed step.
enum class CopyAnswer { Retry, Skip, Abort };

/// Asked after a failed step with its code and the DOS name of the file it concerns. Skip is
/// taken only for a block of the data (that part of the copy stays as it is, the copy goes on
/// with the next); for every other step it is Abort.
using CopyQuestion = std::function<CopyAnswer(IoCode code, const std::string& name)>;

/// Why a copy was not made although nothing failed.
enum class CopyRefusal {
  None,
  SameFile,  // the destination is the source itself (code 5)
  Empty,     // the source is empty and the caller asked for nothing then (code 0)
  NoRoom,    // the destination's file system has too little free room (code 101)
  Stopped,   // the caller's `proceed` said no (code 0)
};

/// The outcome of a copy: 0, or the code of the first failure that ended it and the DOS name of
/// the file it concerns (the source for its reading, the destination for its making).
struct CopyResult {
  IoCode code = kOk;
  std::string failedName;
  CopyRefusal refused = CopyRefusal::None;
  bool ok() const { return code == kOk && refused == CopyRefusal::None; }
};

struct CopyOptions {
  /// The copy gets the source's date and time.
  bool keepDate = false;
  /// An existing destination keeps its own access rights; otherwise (and for a new one) the
  /// copy takes the source's.
  bool destinationRights = false;
  /// The owner may write the copy even when the source is read-only.
  bool ownerWrites = false;
  /// A new destination gets exactly the case of its given name.
  bool keepNameCase = false;
  /// Refused (NoRoom) when the destination's file system has less free room than
  /// FreeSpaceNeeded of the source's data.
  bool checkSpace = false;
  /// Refused (Empty) for an empty source.
  bool emptyIsNothing = false;
  /// Bytes per step of the data (and per question after a failed one).
  int64_t block = int64_t{64} << 20;
  /// Nothing: the first failure ends the copy.
  CopyQuestion question;
  /// Asked before each block of the data (a user's break); false stops the copy (Stopped).
  std::function<bool()> proceed;
};

/// Free bytes a copy of `size` bytes asks for: whole units of 512 bytes and two spare ones.
int64_t FreeSpaceNeeded(int64_t size);

/// Copies the data of `in` (bytes 0 to `size`) to the same places of `out`: only the data of a
/// sparse file, each part inside the kernel where it can, and `out` then cut or grown to `size`.
/// Failures are named `inName` (reading) or `outName`.
[[nodiscard]] CopyResult CopyData(DosFile& in, DosFile& out, int64_t size, const CopyOptions& options,
                    const std::string& inName, const std::string& outName);

/// Copies the file `source` to `dest` through a FileReplacement: a failed copy leaves `dest`
/// as it was and no temporary file; a symbolic link as `dest` stays a link to the copy.
[[nodiscard]] CopyResult CopyFile(const std::string& source, const std::string& dest, const CopyOptions& options = {});

/// As CopyFile, onto the host file `destHost` itself (named `dest` in failures).
[[nodiscard]] CopyResult CopyFileToHost(const std::string& source, const std::string& dest, const std::string& destHost,
                          const CopyOptions& options = {});

}  // namespace dos
