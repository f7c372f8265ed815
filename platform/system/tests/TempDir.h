/*
 * Gives a test its own host directory and translates names in it to host or DOS form. Write and
 * Read go straight to the host file system, so a test can prepare and inspect raw bytes without
 * the code under test.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/dos/DosPath.h"

// A fresh host directory for one test, seen through the default DOS drive table (C: = /).
class TempDir {
 public:
  TempDir() {
    setenv("DOSDRIVES", "C=/", 1);
    // The table must be reloaded after DOSDRIVES changes and before HostToDos uses it.
    dos::ReloadDrives();
    std::string pattern = std::filesystem::temp_directory_path().string() + "/systest.XXXXXX";
    // mkdtemp fills in the X characters in place; on failure host stays empty.
    if (mkdtemp(pattern.data())) host = pattern;
    dos = dos::HostToDos(host).value_or("");
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(host, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string Host(const std::string& name) const { return host + "/" + name; }
  std::string Dos(const std::string& name) const { return dos + "\\" + name; }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Host(name), std::ios::binary) << bytes;
  }
  // nullopt means the file cannot be opened; an empty file gives an empty string.
  std::optional<std::string> Read(const std::string& name) const {
    std::ifstream in(Host(name), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  size_t EntryCount() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(host),
                                             std::filesystem::directory_iterator()));
  }

  std::string host;  // UTF-8 host path
  std::string dos;   // its DOS form
};
