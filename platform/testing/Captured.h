#pragma once
// What a host command line prints, for the tests that ask other programs (a Python peer,
// xxd, cmp) about a file. The line goes through the shell, so that it may redirect.
#include <cstdio>
#include <string>

namespace uitest {

/// The standard output of `line`; `status` receives its wait status (-1 when it could not run).
inline std::string Captured(const std::string& line, int* status = nullptr) {
  std::string output;
  FILE* pipe = popen(line.c_str(), "r");
  if (status) *status = -1;
  if (!pipe) return output;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int ended = pclose(pipe);
  if (status) *status = ended;
  return output;
}

}  // namespace uitest
