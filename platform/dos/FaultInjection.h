#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos/DosError.h"

// Tests make chosen file operations fail; production code never arms it.
namespace dos::testing {

/// Kinds of operations the hook can fail. DosFile: Open, Create, Read, Write (also Truncate),
/// Seek, Close, Flush (also Sync); DeleteFile: Delete; RenameFile: Rename; the temporary file makers: Create.
/// A FileStream consults Read, Write and Seek once per call of its own Read, Write and Seek
/// (not per transfer of its buffer), and Open or Create when it opens its file.
enum class FaultOp { Open, Create, Read, Write, Seek, Close, Delete, Rename, Flush };
constexpr int kFaultOpCount = 9;

/// Each kind of operation with a name and the failure a sweep gives it: what the system would
/// answer when that operation goes wrong.
struct SweepFault {
  FaultOp op;
  const char* name;
  IoCode code;
};
inline constexpr SweepFault kSweepFaults[] = {
    {FaultOp::Open, "open", kTooManyOpenFiles}, {FaultOp::Create, "create", kAccessDenied},
    {FaultOp::Read, "read", kReadError},        {FaultOp::Write, "write", kWriteError},
    {FaultOp::Seek, "seek", kSeekError},        {FaultOp::Flush, "flush", kWriteError},
    {FaultOp::Close, "close", kWriteError},     {FaultOp::Rename, "rename", kAccessDenied},
    {FaultOp::Delete, "delete", kAccessDenied},
};

/// One place where a sweep fails a run: the (skip + 1)-th operation of a kind, or, for a write,
/// also that write failing half way.
struct SweepPoint {
  SweepFault fault;
  int skip = 0;
  int of = 0;  // operations of that kind in the run
  bool halfway = false;
  /// Arms this failure for the run that follows (ClearFaults ends it).
  void Arm() const;
  /// "write 3 of 5", "half of write 3 of 5": names the point in a failing test's trace.
  std::string Name() const;
};
/// Every point of a sweep over a run that made counts[op] operations of each kind: each kind of
/// kSweepFaults at each of its operations, each write also half way.
std::vector<SweepPoint> SweepPoints(const std::array<int, kFaultOpCount>& counts);

/// The file operations `run` makes, in their order, and how many of each kind (the counts a
/// sweep takes). They take the operation hook while they run.
std::vector<FaultOp> OperationsOf(const std::function<void()>& run);
std::array<int, kFaultOpCount> CountOperations(const std::function<void()>& run);

/// The next operations of kind `op` on files whose host or DOS path contains `pathPart`
/// (case-insensitive; empty = any file) fail with `code`: after `skip` successful ones,
/// `count` times (-1 = until cleared). A Write fault of 101 writes nothing; a Read fault
/// reads nothing.
void InjectFault(FaultOp op, const std::string& pathPart, IoCode code, int skip = 0, int count = 1);
/// As InjectFault for one Write that writes the first half of its bytes (at least one when it
/// has two or more) before it fails with `code`, as a disk that fills up in the middle does.
void InjectPartialWrite(const std::string& pathPart, IoCode code, int skip = 0);
/// The byte at `position` of files whose path contains `pathPart` cannot be read, as a damaged
/// place of a disk: a DosFile::ReadAt over it reads the bytes before it, then fails with
/// `code`; `count` such reads fail (-1 = until cleared), then the place reads again.
void InjectBadByte(const std::string& pathPart, int64_t position, IoCode code, int count = 1);
void ClearFaults();

/// Called before every operation the faults can see (also while none is armed), with its kind
/// and the file's DOS and host names: tests count operations with it, or stop a process at
/// the n-th one. nullptr removes it.
using OperationHook = void (*)(FaultOp op, const std::string& dosName, const std::string& hostName);
void SetOperationHook(OperationHook hook);

/// Replacements write their new content under a temporary name from the start, as on a file
/// system that cannot make a file without a name (true), or as usual (false).
void UseNamedTemporaryFiles(bool named);

namespace detail {
extern bool faultsArmed;
extern bool namedTemporaries;
IoCode CheckArmedFault(FaultOp op, const std::string& dosName, const std::string& hostName,
                       size_t* partial);
}  // namespace detail

/// Internal: whether a read of `count` bytes at `position` runs into a bad byte; `readable`
/// receives how many bytes come before it.
IoCode CheckReadRange(const std::string& dosName, const std::string& hostName, int64_t position,
                      size_t count, size_t& readable);

/// Internal: asks whether an operation must fail now; 0 when it may go ahead.
inline IoCode CheckFault(FaultOp op, const std::string& dosName, const std::string& hostName) {
  return detail::faultsArmed ? detail::CheckArmedFault(op, dosName, hostName, nullptr) : kOk;
}

/// Internal: as CheckFault for a write of `count` bytes; `partial` receives how many of them
/// to write before the failure is answered.
inline IoCode CheckWriteFault(const std::string& dosName, const std::string& hostName,
                              size_t count, size_t& partial) {
  partial = count;
  return detail::faultsArmed ? detail::CheckArmedFault(FaultOp::Write, dosName, hostName, &partial)
                             : kOk;
}

}  // namespace dos::testing
