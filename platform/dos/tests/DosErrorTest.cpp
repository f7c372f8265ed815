/*
 * Checks how host errno values turn into DOS error codes, one table row at a time, including
 * several errno values that share one code and one that has none of its own.
 */
#include "platform/dos/DosError.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace dos {
namespace {

struct ErrnoCase {
  int err;
  IoCode expected;
};

class ErrnoMapping : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(ErrnoMapping, NamesTheDosCode) {
  // The second argument is what comes back for an errno without a mapping. A row that loses its
  // mapping therefore fails with 999, while the EIO row expects exactly that.
  EXPECT_EQ(IoCodeFromErrno(GetParam().err, 999), GetParam().expected) << "errno " << GetParam().err;
}

INSTANTIATE_TEST_SUITE_P(Cases, ErrnoMapping,
                         ::testing::Values(ErrnoCase{0, kOk}, ErrnoCase{ENOENT, kFileNotFound},
                                           ErrnoCase{ENOTDIR, kPathNotFound}, ErrnoCase{EMFILE, kTooManyOpenFiles},
                                           ErrnoCase{EACCES, kAccessDenied}, ErrnoCase{EPERM, kAccessDenied},
                                           ErrnoCase{EISDIR, kAccessDenied}, ErrnoCase{EBADF, kInvalidHandle},
                                           ErrnoCase{EXDEV, kNotSameDevice}, ErrnoCase{ENOSPC, kWriteError},
                                           ErrnoCase{EDQUOT, kWriteError}, ErrnoCase{EFBIG, kWriteError},
                                           ErrnoCase{EROFS, kWriteProtected},
                                           ErrnoCase{EIO, 999}));  // no better name: the caller's

}  // namespace
}  // namespace dos
