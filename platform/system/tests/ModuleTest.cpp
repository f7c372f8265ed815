#include "platform/system/Module.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/dos/DosPath.h"
#include "platform/system/CodePage.h"
#include "platform/system/tests/TempDir.h"

namespace {

class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override { unsetenv("WINDIR"); }
  void TearDown() override {
    unsetenv("WINDIR");
    sys::SetModuleFileNameForTesting("");
  }
  TempDir dir;
};

TEST_F(ModuleTest, ModuleNameIsTheUpperCaseDosFormWithExe) {
  const std::string name = sys::GetModuleFileName();
  ASSERT_GT(name.size(), 3u);
  EXPECT_EQ(name.substr(1, 2), ":\\");
  EXPECT_EQ(name, sys::AnsiUpper(name));
  const std::string suffix = "\\PLATFORM_SYSTEM_TESTS.EXE";
  ASSERT_GE(name.size(), suffix.size());
  EXPECT_EQ(name.substr(name.size() - suffix.size()), suffix);

  // Without the added extension it names this very executable again.
  const dos::HostPath host = dos::ResolvePath(name.substr(0, name.size() - 4));
  ASSERT_EQ(host.code, dos::kOk);
  EXPECT_TRUE(host.exists);
  EXPECT_EQ(std::filesystem::canonical(host.host), std::filesystem::canonical("/proc/self/exe"));
  EXPECT_EQ(std::filesystem::canonical(sys::ExecutableHostDir()),
            std::filesystem::canonical("/proc/self/exe").parent_path());
}

TEST_F(ModuleTest, TestsCanPointTheModuleElsewhere) {
  sys::SetModuleFileNameForTesting("C:\\TMP\\PROBE\\QUILLET.EXE");
  EXPECT_EQ(sys::GetModuleFileName(), "C:\\TMP\\PROBE\\QUILLET.EXE");
  EXPECT_EQ(sys::GetWindowsDirectory(), "C:\\TMP\\PROBE");
  sys::SetModuleFileNameForTesting("");
  EXPECT_NE(sys::GetModuleFileName(), "C:\\TMP\\PROBE\\QUILLET.EXE");
}

TEST_F(ModuleTest, WindowsDirectoryIsWindirInDosForm) {
  std::filesystem::create_directory(dir.Host("Windows"));
  setenv("WINDIR", (dir.Host("Windows") + "/").c_str(), 1);
  EXPECT_EQ(sys::GetWindowsDirectory(), sys::AnsiUpper(dir.Dos("Windows")));
}

TEST_F(ModuleTest, WindowsDirectoryDefaultsToTheProgramDirectory) {
  const std::string module = sys::GetModuleFileName();
  EXPECT_EQ(sys::GetWindowsDirectory(), module.substr(0, module.find_last_of('\\')));
  sys::SetModuleFileNameForTesting("C:\\PROG.EXE");
  EXPECT_EQ(sys::GetWindowsDirectory(), "C:\\");
}

}  // namespace
