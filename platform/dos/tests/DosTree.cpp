/*
 * Gives each test a fresh temporary host directory whose subdirectories c and d are mapped as
 * drives through DOSDRIVES. SetUp saves the working directory, DOSDRIVES and TMPDIR, and TearDown
 * puts them back, reloads the drive table and deletes the tree. The host helpers work below c with
 * plain host calls, so a test can check the DOS layer's work without going through it.
 */
#include "platform/dos/tests/DosTree.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/dos/DosPath.h"
#include "platform/dos/FaultInjection.h"

namespace dos::testing {

void DosTree::SetUp() {
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  savedCwd = cwd;
  if (const char* env = std::getenv("DOSDRIVES")) {
    hadDrives = true;
    savedDrives = env;
  }
  if (const char* env = std::getenv("TMPDIR")) {
    hadTmp = true;
    savedTmp = env;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "dostree-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  char real[PATH_MAX];
  ASSERT_NE(realpath(pattern.c_str(), real), nullptr);
  base = real;
  c = base + "/c";
  d = base + "/d";
  std::filesystem::create_directory(c);
  std::filesystem::create_directory(d);
  MapDrives("C=" + c + ";D=" + d);
}

void DosTree::TearDown() {
  // A fault left armed by a test that ended early must not reach the next one.
  ClearFaults();
  EXPECT_EQ(chdir(savedCwd.c_str()), 0);
  if (hadDrives) {
    setenv("DOSDRIVES", savedDrives.c_str(), 1);
  } else {
    unsetenv("DOSDRIVES");
  }
  if (hadTmp) {
    setenv("TMPDIR", savedTmp.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  ReloadDrives();
  // Read-only files and directories must not stop the clean-up.
  std::error_code ignored;
  for (auto& entry : std::filesystem::recursive_directory_iterator(base, ignored)) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(base, ignored);
}

void DosTree::MapDrives(const std::string& table) {
  setenv("DOSDRIVES", table.c_str(), 1);
  ReloadDrives();
}

void DosTree::WriteHost(const std::string& relative, const std::string& bytes, unsigned mode) {
  std::string path = c + "/" + relative;
  {
    // The inner block closes the stream, so the bytes are out before chmod, which sets the exact
    // mode whatever the umask is.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  chmod(path.c_str(), mode);
}

std::string DosTree::ReadHost(const std::string& relative) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(c + "/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool DosTree::HostExists(const std::string& relative) {
  struct stat st {};
  // lstat does not follow links, so a dangling link counts as existing.
  return lstat((c + "/" + relative).c_str(), &st) == 0;
}

void DosTree::MakeHostDir(const std::string& relative) {
  std::filesystem::create_directories(c + "/" + relative);
}

}  // namespace dos::testing
