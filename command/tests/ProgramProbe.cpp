// A host program for the interpreter's tests: shows its arguments, its input and a variable,
// writes without end or passes the first bytes of its input on, and ends with a chosen exit
// code.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

int main(int argc, char** argv) {
  int code = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("exit=", 0) == 0) {
      code = std::atoi(a.c_str() + 5);
    } else if (a == "stdin") {
      int c;
      while ((c = std::getchar()) != EOF) {
        std::putchar(c);
        if (c == '\n') std::fflush(stdout);
      }
    } else if (a == "stderr") {
      std::fputs("to stderr\n", stderr);
    } else if (a.rfind("env=", 0) == 0) {
      const char* v = std::getenv(a.c_str() + 4);
      std::printf("%s=%s\n", a.c_str() + 4, v ? v : "(unset)");
    } else if (a == "hang") {
      std::puts("hanging");
      std::fflush(stdout);
      pause();
    } else if (a == "yes") {
      // Lines without end, until the reader goes.
      static const std::string block = [] {
        std::string b;
        while (b.size() < 8192) b += "y\n";
        return b;
      }();
      while (std::fwrite(block.data(), 1, block.size(), stdout) == block.size()) {
      }
      return 0;
    } else if (a.rfind("head=", 0) == 0) {
      // The first N bytes of the input, then the end (as head -c N).
      long long left = std::atoll(a.c_str() + 5);
      char buf[65536];
      while (left > 0) {
        const size_t want = left < (long long)sizeof buf ? size_t(left) : sizeof buf;
        const size_t got = std::fread(buf, 1, want, stdin);
        if (got == 0) break;
        std::fwrite(buf, 1, got, stdout);
        left -= (long long)got;
      }
    } else if (a == "pwd") {
      char buf[4096];
      if (getcwd(buf, sizeof buf)) std::printf("pwd=%s\n", buf);
    } else {
      std::printf("[%s]\n", a.c_str());
    }
  }
  return code;
}
