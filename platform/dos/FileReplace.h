#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/dos/DosError.h"
#include "platform/dos/DosFile.h"

namespace dos {

/// How the new content of a replaced file is given its place.
struct ReplaceOptions {
  /// A DOS name whose access rights (and group, where the user may give it) the new file takes;
  /// empty: those of the target, and for a new target those of any new file (0666 less umask).
  std::string rightsOf;
  /// The owner may write the new file even when the rights come from a read-only file.
  bool ownerWrites = false;
  /// A new target gets exactly the case of the given name (else a name without lower-case
  /// letters becomes lower case on the host, as for every new file).
  bool keepNameCase = false;
  /// The date and time (packed DOS form) the new file gets.
  std::optional<uint32_t> dateTime;
};

/// The one way a user's file is replaced by new content. The new content is written to a file
/// without a name in the target's directory; Commit gives it the rights, syncs it, names it and
/// renames it over the target, then syncs the directory. A symbolic link is followed to its
/// final target, which is replaced; the link stays a link. A kill before Commit leaves no file
/// behind (only where the file system cannot make a file without a name is the new content
/// written under a temporary name "NAME.~1A2B" beside the target from the start).
///
/// Every failure answers the DOS code and leaves the target as it was. A failed Commit may be
/// called again and goes on with the step that failed, so a caller can ask "retry?". Destroyed
/// (or abandoned) without a successful Commit, the replacement removes its temporary file.
class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  /// Starts the replacement of `target` (a DOS name; it need not exist yet). A directory, a
  /// read-only file or anything but an ordinary file as target is refused with 5; a missing
  /// directory is 3. An earlier replacement of this object is abandoned first.
  [[nodiscard]] IoCode Begin(const std::string& target, const ReplaceOptions& options = {});
  /// As Begin for the host file `hostPath` itself, named `dosName` in failures and to the
  /// fault hook: for names made from a host name that ANSI cannot hold.
  [[nodiscard]] IoCode BeginHost(const std::string& dosName, const std::string& hostPath,
                   const ReplaceOptions& options = {});
  /// The new content, open for reading and writing at position 0. Its Name() is its temporary
  /// name beside the target ("C:\\DATEN\\KUNDEN.DBF.~1A2B"), for messages about it. Do not
  /// close it: Commit does.
  DosFile& File() { return file; }
  /// Puts the new content in the target's place. 0 once it is there.
  [[nodiscard]] IoCode Commit();
  /// Gives the replacement up; the target stays as it was.
  void Abandon();

  /// True between a successful Begin and the end (Commit or Abandon).
  bool Active() const { return dirFd >= 0; }
  /// The host path that is replaced: the final target of any symbolic links.
  const std::string& TargetHost() const { return targetHost; }

 private:
  [[nodiscard]] IoCode BeginAt(const std::string& dosName, std::string host, const ReplaceOptions& options);
  [[nodiscard]] IoCode GiveRights();
  [[nodiscard]] IoCode LinkIn();
  std::string DirHost() const;

  DosFile file;
  std::string targetHost;
  std::string baseName;  // of the target in its directory
  std::string tempName;  // the temporary name in that directory, once there is one
  int dirFd = -1;
  bool named = false;    // the content has a temporary name
  // Rights and date to give at Commit.
  unsigned mode = 0;
  std::optional<unsigned> group;
  std::optional<unsigned> owner;
  std::optional<uint32_t> dateTime;
  // The steps of Commit that are done, so that a repeated Commit goes on after them.
  bool righted = false;
  bool dated = false;
  bool synced = false;
  bool closed = false;
};

/// Removes what a replacement killed between naming its content and the rename left beside
/// `target` (a DOS name): files named "NAME.~" and four hexadecimal digits. A replacement of
/// that target still running in another program then fails with its target intact.
void RemoveReplaceLeftovers(const std::string& target);
/// As RemoveReplaceLeftovers beside the host file `hostPath`.
void RemoveReplaceLeftoversAt(const std::string& hostPath);

}  // namespace dos
