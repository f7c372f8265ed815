#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// Other programs that read dBase tables, run through tests/dbf_peer.py.
namespace quillet::testing {

inline const char* const kPython = "/usr/bin/python3";

/// True when the shell command succeeds (its output is dropped).
inline bool Succeeds(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

inline bool HaveDbfread() { return Succeeds(std::string(kPython) + " -c 'import dbfread'"); }
inline bool HaveGdal() { return Succeeds("ogr2ogr --version"); }
inline bool HaveSoffice() { return Succeeds("soffice --version"); }

/// What `dbf_peer.py <arguments>` prints; `ok` false when it failed (its output then says why).
inline std::string Peer(const std::string& arguments, bool* ok = nullptr) {
  const std::string line = std::string(kPython) + " '" + ENGINE_TESTS_DIR + "/dbf_peer.py' " +
                           arguments + " 2>&1";
  std::string output;
  FILE* pipe = popen(line.c_str(), "r");
  if (!pipe) return "popen failed";
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  if (ok) *ok = status == 0;
  return output;
}

}  // namespace quillet::testing
