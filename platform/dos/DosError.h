#pragma once

#include <cstdint>

namespace dos {

/// The 16-bit I/O result of every file operation; 0 is success.
using IoCode = uint16_t;

constexpr IoCode kOk = 0;
constexpr IoCode kFileNotFound = 2;
constexpr IoCode kPathNotFound = 3;
constexpr IoCode kTooManyOpenFiles = 4;
constexpr IoCode kAccessDenied = 5;
constexpr IoCode kInvalidHandle = 6;
constexpr IoCode kInvalidDrive = 15;
constexpr IoCode kNotSameDevice = 17;
constexpr IoCode kReadError = 100;
constexpr IoCode kWriteError = 101;
constexpr IoCode kFileNotOpen = 103;
constexpr IoCode kWriteProtected = 150;
constexpr IoCode kUnknownDrive = 151;
constexpr IoCode kDriveNotReady = 152;
constexpr IoCode kSeekError = 156;

/// Maps a host errno value onto the DOS code that names it best.
[[nodiscard]] IoCode IoCodeFromErrno(int err, IoCode fallback);

}  // namespace dos
