#pragma once

#include <string>

#include "platform/dos/DosError.h"

// Tests make chosen file operations fail; production code never arms it.
namespace dos::testing {

/// Kinds of operations the hook can fail. DosFile: Open, Create, Read, Write (also Truncate),
/// Seek, Close; DeleteFile: Delete; RenameFile: Rename; the temporary file makers: Create.
/// A FileStream consults Read, Write and Seek once per call of its own Read, Write and Seek
/// (not per transfer of its buffer), and Open or Create when it opens its file.
enum class FaultOp { Open, Create, Read, Write, Seek, Close, Delete, Rename };

/// The next operations of kind `op` on files whose host or DOS path contains `pathPart`
/// (case-insensitive; empty = any file) fail with `code`: after `skip` successful ones,
/// `count` times (-1 = until cleared). A Write fault of 101 writes nothing; a Read fault
/// reads nothing.
void InjectFault(FaultOp op, const std::string& pathPart, IoCode code, int skip = 0, int count = 1);
void ClearFaults();

namespace detail {
extern bool faultsArmed;
IoCode CheckArmedFault(FaultOp op, const std::string& dosName, const std::string& hostName);
}  // namespace detail

/// Internal: asks whether an operation must fail now; 0 when it may go ahead.
inline IoCode CheckFault(FaultOp op, const std::string& dosName, const std::string& hostName) {
  return detail::faultsArmed ? detail::CheckArmedFault(op, dosName, hostName) : kOk;
}

}  // namespace dos::testing
