// Started by the WinExec tests: reports how it was started into the file named by
// WINEXEC_PROBE_OUT, written beside it and renamed so the test sees it whole.
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  const char* out = std::getenv("WINEXEC_PROBE_OUT");
  if (!out) return 1;
  char cwd[PATH_MAX] = "";
  if (!getcwd(cwd, sizeof cwd)) return 1;
  char stdoutTarget[PATH_MAX] = "";
  const ssize_t n = readlink("/proc/self/fd/1", stdoutTarget, sizeof stdoutTarget - 1);
  if (n > 0) stdoutTarget[n] = '\0';
  const char* show = std::getenv("SHOW_WINDOW");

  const std::string temp = std::string(out) + ".part";
  {
    std::ofstream file(temp, std::ios::binary);
    file << "cwd=" << cwd << "\n";
    file << "show=" << (show ? show : "(none)") << "\n";
    file << "stdout=" << stdoutTarget << "\n";
    for (int i = 1; i < argc; ++i) file << "arg=" << argv[i] << "\n";
  }
  return std::rename(temp.c_str(), out) == 0 ? 0 : 1;
}
