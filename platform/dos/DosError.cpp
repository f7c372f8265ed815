/*
 * Translates host errno values into DOS I/O codes, many to one, with no state.
 */
#include "platform/dos/DosError.h"

#include <cerrno>

namespace dos {

IoCode IoCodeFromErrno(int err, IoCode fallback) {
  switch (err) {
    case 0: return kOk;
    case ENOENT: return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return kPathNotFound;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
    case EBUSY:
    case ETXTBSY: return kAccessDenied;
    case EBADF: return kInvalidHandle;
    case EXDEV: return kNotSameDevice;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kWriteError;
    case EROFS: return kWriteProtected;
    case ENXIO:
    case ENODEV: return kDriveNotReady;
    // The caller picks the code for errors not listed, so a failed read can answer kReadError and
    // a failed write kWriteError.
    default: return fallback;
  }
}

}  // namespace dos
