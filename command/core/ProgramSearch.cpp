/*
 * Finds the host file behind a typed program name and tells whether it is a program, a batch file
 * or a file that cannot run. FindProgram chooses the directories, FindIn tries the names from
 * Candidates in each, and the first usable file ends the search. A file that cannot run is only
 * remembered and is returned when nothing usable turns up.
 */
#include "command/core/ProgramSearch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/dos/DosPath.h"
#include "platform/system/CodePage.h"
#include "platform/system/WinExec.h"

namespace command {
namespace {

// `tail` must be upper case, since only `s` is converted. The name has to be longer than the tail,
// so ".EXE" alone does not match.
bool EndsWithNoCase(const std::string& s, const char* tail) {
  const std::string t = tail;
  return s.size() > t.size() && sys::AnsiUpper(s.substr(s.size() - t.size())) == t;
}

std::vector<std::string> Candidates(const std::string& name) {
  const dos::PathParts parts = dos::SplitPath(name);
  if (parts.ext.empty()) return {name + ".COM", name + ".EXE", name + ".BAT", name};
  // A Linux program has no extension, so "EDIT.EXE" also tries "EDIT"; the 4 is the length of
  // ".EXE" or ".COM".
  if (EndsWithNoCase(name, ".EXE") || EndsWithNoCase(name, ".COM")) return {name, name.substr(0, name.size() - 4)};
  return {name};
}

std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir + (dir.back() == '\\' || dir.back() == ':' ? "" : "\\") + name;
}

// The first candidate in one place; NotExecutable remembers a file that cannot run.
FoundProgram FindIn(const std::string& dir, const std::string& name) {
  FoundProgram result;
  for (const std::string& candidate : Candidates(name)) {
    const std::string dosName = Join(dir, candidate);
    const dos::HostPath host = dos::ResolvePath(dosName);
    struct stat st;
    if (host.code != dos::kOk || !host.exists || stat(host.host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // A batch file is read, not executed by the host, so it is accepted before the test for
    // execute permission.
    if (EndsWithNoCase(candidate, ".BAT")) return {FoundProgram::Kind::Batch, dosName, host.host};
    if (access(host.host.c_str(), X_OK) == 0) return {FoundProgram::Kind::Program, dosName, host.host};
    // The loop goes on after this, so a later candidate that can run still beats an earlier one
    // that cannot.
    if (result.kind == FoundProgram::Kind::None) result = {FoundProgram::Kind::NotExecutable, dosName, host.host};
  }
  return result;
}

}  // namespace

FoundProgram FindProgram(const std::string& name, const std::string& pathList) {
  if (name.empty() || name == "." || name == "..") return {};
  // A name with a drive or directory is looked up in that place alone; the path list is not used.
  if (name.find_first_of("\\/:") != std::string::npos) return FindIn("", name);
  // COMMAND names the interpreter itself, whose host file has a name of its own.
  if (sys::HostProgramName(name) != name) return FindProgram(sys::HostProgramName(name), pathList);
  FoundProgram unusable;
  std::vector<std::string> dirs{dos::GetCurrentDir()};
  size_t begin = 0;
  // The '<=' lets an empty list or one ending in ';' make a last pass with an empty entry, which
  // is dropped; `begin` then becomes size + 1 and the loop ends.
  while (begin <= pathList.size()) {
    size_t end = pathList.find(';', begin);
    if (end == std::string::npos) end = pathList.size();
    std::string dir = pathList.substr(begin, end - begin);
    while (!dir.empty() && (dir.front() == ' ' || dir.front() == '\t')) dir.erase(0, 1);
    while (!dir.empty() && (dir.back() == ' ' || dir.back() == '\t')) dir.pop_back();
    if (!dir.empty()) dirs.push_back(dir);
    begin = end + 1;
  }
  for (const std::string& dir : dirs) {
    // With an empty directory Join would return the bare name, which is no place in the path.
    if (dir.empty()) continue;
    FoundProgram found = FindIn(dir, name);
    if (found.kind == FoundProgram::Kind::Program || found.kind == FoundProgram::Kind::Batch) return found;
    if (found.kind == FoundProgram::Kind::NotExecutable && unusable.kind == FoundProgram::Kind::None) unusable = found;
  }
  return unusable;
}

}  // namespace command
