/*
 * Compares what the system queries report with what the running host says about itself: kernel
 * version, processor flags, process count, free memory and environment. Values that vary between
 * machines are checked against uname or a lower bound instead of a fixed number.
 */
#include "platform/system/SystemInfo.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

TEST(SystemInfoTest, WindowsThreeTenOverTheKernelVersion) {
  const uint32_t version = sys::GetVersion();
  // The low word holds 3 and 10, the high word the kernel's major and minor number; kernel 6.8
  // would give 0x06080A03.
  EXPECT_EQ(version & 0xFF, 3u);
  EXPECT_EQ((version >> 8) & 0xFF, 10u);

  struct utsname name;
  ASSERT_EQ(uname(&name), 0);
  char* rest = nullptr;
  const long major = std::strtol(name.release, &rest, 10);
  // The first strtol stops at the dot and leaves rest there, so the minor number starts one
  // character later.
  const long minor = *rest == '.' ? std::strtol(rest + 1, nullptr, 10) : 0;
  EXPECT_EQ(static_cast<long>(version >> 24), major) << name.release;
  EXPECT_EQ(static_cast<long>((version >> 16) & 0xFF), minor) << name.release;
}

TEST(SystemInfoTest, EnhancedProtectedModeWithCoprocessorAndNoNamedProcessor) {
  const uint32_t flags = sys::GetWinFlags();
  EXPECT_TRUE(flags & sys::WF_ENHANCED);
  EXPECT_TRUE(flags & sys::WF_PMODE);
  EXPECT_TRUE(flags & sys::WF_80x87);
  EXPECT_FALSE(flags & sys::WF_STANDARD);
  EXPECT_EQ(flags & (sys::WF_CPU086 | sys::WF_CPU186 | sys::WF_CPU286 | sys::WF_CPU386 |
                     sys::WF_CPU486),
            0u);
  EXPECT_EQ(flags & 0x0300, 0u);  // no EMS
}

TEST(SystemInfoTest, TaskCountSeesAnotherProcessOfOurs) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const int before = sys::GetNumTasks();
  EXPECT_GE(before, 1);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    char c;
    // The child must drop its copy of the write end, or its read would never see the end of the
    // pipe.
    close(ready[1]);
    (void)!read(ready[0], &c, 1);  // lives until the parent has counted
    // _exit skips the exit handlers and buffered output inherited from the test process.
    _exit(0);
  }
  const int during = sys::GetNumTasks();
  // Closing the last write end ends the child's read; waiting before this would block forever.
  close(ready[1]);
  waitpid(child, nullptr, 0);
  close(ready[0]);
  // Other processes of the user may come and go, so only a lower bound holds reliably.
  EXPECT_GE(during, 2);
}

TEST(SystemInfoTest, FreeMemoryIsReported) {
  EXPECT_GT(sys::GetFreeSpace(), 1024u * 1024u);
  EXPECT_GT(sys::GlobalCompact(), 1024u * 1024u);
}

TEST(SystemInfoTest, EnvironmentBlockHoldsTheProcessEnvironmentInAnsi) {
  setenv("SYSINFO_PROBE", "Grüße", 1);
  const auto env = sys::GetDOSEnvironment();
  EXPECT_NE(std::find(env.begin(), env.end(), "SYSINFO_PROBE=Gr\xFC\xDF" "e"), env.end());
  unsetenv("SYSINFO_PROBE");
}

}  // namespace
