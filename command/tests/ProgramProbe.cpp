// A host program for the interpreter's tests: shows its arguments, its input and a variable,
// and ends with a chosen exit code.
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
      while ((c = std::getchar()) != EOF) std::putchar(c);
    } else if (a == "stderr") {
      std::fputs("to stderr\n", stderr);
    } else if (a.rfind("env=", 0) == 0) {
      const char* v = std::getenv(a.c_str() + 4);
      std::printf("%s=%s\n", a.c_str() + 4, v ? v : "(unset)");
    } else if (a == "hang") {
      std::puts("hanging");
      std::fflush(stdout);
      pause();
    } else if (a == "pwd") {
      char buf[4096];
      if (getcwd(buf, sizeof buf)) std::printf("pwd=%s\n", buf);
    } else {
      std::printf("[%s]\n", a.c_str());
    }
  }
  return code;
}
