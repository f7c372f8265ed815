#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The interpreter's own environment: names without regard to case, in the order they were
// set. Texts are code page 850. It ends with the interpreter; the host's stays untouched.
namespace command {

class Environment {
 public:
  /// The host's environment: texts from UTF-8, PATH in its DOS form (directories outside
  /// every drive dropped), `extraPath` (a DOS directory) added to PATH when missing.
  static Environment FromHost(const std::string& extraPath = {});

  /// The room of the environment, as DOS's largest environment block: "NAME=value" and a
  /// terminating byte each, and one at the end.
  static constexpr size_t kRoom = 32768;

  std::optional<std::string> Get(const std::string& name) const;
  /// An empty value removes the name. A new name is stored upper case. A change that would
  /// take the environment past its room (and make it larger) changes nothing: false.
  bool Set(const std::string& name, const std::string& value);
  /// The bytes the environment takes, counted as its room is.
  size_t Size() const;
  const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries; }

  /// "NAME=value" in UTF-8 for a host program; PATH turned into host directories.
  std::vector<std::string> ToHost() const;

 private:
  // Set without the room's check: what the host hands over is taken whole.
  void Put(const std::string& name, const std::string& value);
  std::vector<std::pair<std::string, std::string>> entries;
};

/// The DOS form of a host PATH ("/usr/bin:/bin" -> "C:\USR\BIN;C:\BIN").
std::string DosPathList(const std::string& hostPath);
/// The host form of a DOS PATH; entries that name no directory are dropped.
std::string HostPathList(const std::string& dosPath);

}  // namespace command
