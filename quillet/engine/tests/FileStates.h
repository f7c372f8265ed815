#pragma once

#include <map>
#include <optional>
#include <string>

#include "quillet/engine/EngineHost.h"

// The files of a directory before and after an operation that something disturbed, for the
// fault sweeps and the kill tests.
namespace quillet::testing {

// Answers every retry question with Cancel and counts what it was asked.
class CancellingHost final : public EngineHost {
 public:
  uint16_t ReportIOError(uint16_t, const std::string&) override {
    ++prompts;
    return IoAbort;
  }
  void OutOfMemoryMessage() override { ++prompts; }
  int MessageBox(const std::string&, const char*, unsigned) override {
    ++prompts;
    return IDOK;
  }
  int BeginWaitCursor() override { return 0; }
  void EndWaitCursor(int) override {}
  int ReadProfileInt(int, int, int) override { return backups; }

  int prompts = 0;
  int backups = 0;
};

using Snapshot = std::map<std::string, std::string>;  // host name -> bytes

/// A table's date of last update is left out: it is a stamp of the closing header write,
/// which comes after the change itself and may be given up without losing anything.
inline std::string WithoutUpdateDate(std::string bytes) {
  if (bytes.size() >= 32 && (static_cast<uint8_t>(bytes[0]) & 7) == 3) bytes.replace(1, 3, "YMD");
  return bytes;
}

/// Names of files that are neither as in `before` nor as in `done` (or missing from both),
/// "" when every file is the one or the other.
inline std::string Mixed(const Snapshot& before, const Snapshot& done, const Snapshot& after) {
  std::string wrong;
  std::map<std::string, int> names;
  for (const Snapshot* s : {&before, &done, &after})
    for (const auto& entry : *s) names[entry.first] = 0;
  for (const auto& entry : names) {
    const std::string& name = entry.first;
    auto state = [&name](const Snapshot& s) {
      auto it = s.find(name);
      return it == s.end() ? std::optional<std::string>() : std::optional<std::string>(it->second);
    };
    const auto now = state(after);
    if (now != state(before) && now != state(done))
      wrong += " " + name + (now ? " is neither the old nor the new file" : " is missing");
  }
  return wrong;
}

}  // namespace quillet::testing
