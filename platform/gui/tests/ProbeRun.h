#pragma once

// Runs a probe program of the tests, built beside the test binary.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/system/Module.h"

extern char** environ;

namespace gui::testing {

struct ProbeRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts `program` without a shell, its standard output and error into the files `out` and
// `err`, with the environment changed by `set` ("NAME=value") and `unset` (names); -1 when it
// cannot start.
inline pid_t SpawnProgram(const std::string& program, const std::vector<std::string>& args,
                          const std::vector<std::string>& set, const std::vector<std::string>& unset,
                          const std::string& out, const std::string& err) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool drop = false;
    for (const std::string& u : unset) drop = drop || name == u;
    for (const std::string& s : set) drop = drop || name == s.substr(0, s.find('='));
    if (!drop) env.push_back(entry);
  }
  env.insert(env.end(), set.begin(), set.end());
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  return spawned == 0 ? pid : -1;
}

// Runs the probe without a shell, its streams into files, with the environment changed by
// `set` ("NAME=value") and `unset` (names).
inline ProbeRun RunProbe(const std::string& name, const std::vector<std::string>& args,
                         const std::vector<std::string>& set, const std::vector<std::string>& unset) {
  const std::string program = sys::ExecutableHostDir() + "/" + name;
  const std::string base = "/tmp/" + name + "-" + std::to_string(getpid());
  std::vector<std::string> changed = set;
  // Leaks are the test program's to find, not the probe's; options of the run stand.
  if (!std::getenv("ASAN_OPTIONS")) changed.push_back("ASAN_OPTIONS=detect_leaks=0");
  const pid_t pid = SpawnProgram(program, args, changed, unset, base + ".out", base + ".err");
  ProbeRun run;
  EXPECT_GE(pid, 0) << program;
  if (pid < 0) return run;
  int status = 0;
  waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = ReadAll(base + ".out");
  run.err = ReadAll(base + ".err");
  std::remove((base + ".out").c_str());
  std::remove((base + ".err").c_str());
  return run;
}

}  // namespace gui::testing
