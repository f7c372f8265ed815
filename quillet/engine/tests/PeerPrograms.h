#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/testing/Captured.h"

// Other programs that read dBase tables, run through tests/dbf_peer.py.
namespace quillet::testing {

inline const char* const kPython = "/usr/bin/python3";

/// What `dbf_peer.py <arguments>` prints; `ok` false when it failed (its output then says why).
inline std::string Peer(const std::string& arguments, bool* ok = nullptr) {
  const std::string line = std::string(kPython) + " '" + ENGINE_TESTS_DIR + "/dbf_peer.py' " +
                           arguments + " 2>&1";
  int status = -1;
  std::string output = uitest::Captured(line, &status);
  if (ok) *ok = status == 0;
  return status == -1 ? "popen failed" : output;
}

/// Why a peer (pydbf, dbfread, gdal, soffice) cannot do its job on this machine; empty when it
/// can. Being installed is not enough (LibreOffice without its dBase driver writes no table),
/// so the peer makes or reads a tiny table once per test program and the answer is kept.
inline const std::string& PeerUnusable(const std::string& peer) {
  static std::map<std::string, std::string> answers;
  auto known = answers.find(peer);
  if (known != answers.end()) return known->second;
  std::string why;
  std::string dir = (std::filesystem::temp_directory_path() / "peer-probe-XXXXXX").string();
  if (access(kPython, X_OK) != 0) {
    why = std::string(kPython) + " is not installed";
  } else if (!mkdtemp(dir.data())) {
    why = "no temporary directory for the probe";
  } else {
    bool ok = false;
    why = Peer("probe " + peer + " '" + dir + "'", &ok);
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    if (ok) why.clear();
    else if (why.empty()) why = "its probe failed without saying why";
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  return answers.emplace(peer, why).first->second;
}

}  // namespace quillet::testing
