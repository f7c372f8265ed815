#pragma once

#include <string>

#include "platform/dos/DosError.h"

// Tests make chosen file operations fail; production code never arms it.
namespace dos::testing {

enum class FaultOp { Open, Create, Read, Write, Seek, Close, Delete, Rename };

/// The next operations of kind `op` on files whose host or DOS path contains `pathPart`
/// (empty = any file) fail with `code`: after `skip` successful ones, `count` times
/// (-1 = until cleared). A Write fault of 101 writes nothing.
void InjectFault(FaultOp op, const std::string& pathPart, IoCode code, int skip = 0, int count = 1);
void ClearFaults();

/// Internal: asks whether an operation must fail now; 0 when it may go ahead.
IoCode CheckFault(FaultOp op, const std::string& dosName, const std::string& hostName);

}  // namespace dos::testing
