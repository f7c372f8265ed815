/*
 * Gives each interpreter test its own drives on the host and takes them away again. SetUp saves
 * the working directory and DOSDRIVES, points the drives at fresh directories and only then
 * creates the interpreter; TearDown puts the saved state back and deletes the tree. Run sends
 * lines through the interpreter, while the file helpers go straight to the host directory of C:,
 * so a test can check a command's effect independently of it.
 */
#include "command/tests/InterpreterFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/dos/DosPath.h"
#include "platform/dos/FaultInjection.h"
#include "platform/system/OemUnicode.h"

void InterpreterTest::SetUp() {
  char cwd[4096];
  savedCwd = getcwd(cwd, sizeof cwd) ? cwd : "/";
  if (const char* drives = std::getenv("DOSDRIVES")) {
    hadDrives = true;
    savedDrives = drives;
  }
  char pattern[] = "/tmp/command-test-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so pattern has to be a writable array and not a
  // string literal.
  base = mkdtemp(pattern);
  c = base + "/c";
  d = base + "/d";
  std::filesystem::create_directories(c);
  std::filesystem::create_directories(d);
  // The test programs lie beside the test binary; D: is another drive of files.
  const std::string probes = std::filesystem::canonical("/proc/self/exe").parent_path().string();
  setenv("DOSDRIVES", ("C=" + c + ";D=" + d + ";E=" + probes).c_str(), 1);
  if (chdir(c.c_str()) != 0) FAIL() << "cannot enter " << c;
  dos::ReloadDrives();
  command::Environment env;
  env.Set("PATH", "E:\\");
  interpreter = std::make_unique<command::Interpreter>(console, env);
}

void InterpreterTest::TearDown() {
  dos::testing::ClearFaults();
  // The interpreter goes first, while its directories and DOSDRIVES still stand.
  interpreter.reset();
  if (chdir(savedCwd.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << savedCwd;
  if (hadDrives) {
    setenv("DOSDRIVES", savedDrives.c_str(), 1);
  } else {
    unsetenv("DOSDRIVES");
  }
  dos::ReloadDrives();
  std::error_code ignored;
  // Read-only files and directories must not keep the tree alive.
  for (const auto& e : std::filesystem::recursive_directory_iterator(base, ignored))
    chmod(e.path().c_str(), e.is_directory() ? 0755 : 0644);
  std::filesystem::remove_all(base, ignored);
}

std::string InterpreterTest::Run(const std::vector<std::string>& lines) {
  // The console keeps its text across calls; remembering the length lets each Run return only what
  // its own lines wrote.
  const size_t from = console.text.size();
  for (const std::string& line : lines) interpreter->RunLine(sys::Utf8ToOem(line));
  return sys::OemToUtf8(console.text.substr(from));
}

void InterpreterTest::Write(const std::string& relative, const std::string& bytes, unsigned mode) {
  const std::string path = c + "/" + relative;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The temporary stream closes at the end of this statement, so the bytes are written before
  // chmod can take away write permission.
  std::ofstream(path, std::ios::binary) << bytes;
  chmod(path.c_str(), mode);
}

std::string InterpreterTest::Read(const std::string& relative) const {
  // A missing file reads as an empty string; Exists tells the two apart.
  std::ifstream in(c + "/" + relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool InterpreterTest::Exists(const std::string& relative) const {
  return std::filesystem::exists(c + "/" + relative);
}

void InterpreterTest::MakeDir(const std::string& relative) { std::filesystem::create_directories(c + "/" + relative); }

std::vector<std::string> InterpreterTest::List(const std::string& relative) const {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(c + "/" + relative)) names.push_back(e.path().filename());
  // directory_iterator promises no order, so sorting is what makes the lists comparable.
  std::sort(names.begin(), names.end());
  return names;
}
