#include "platform/system/WinExec.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <utility>

#include "platform/dos/DosPath.h"
#include "platform/system/CodePage.h"
#include "platform/system/Module.h"

extern char** environ;

#ifndef SUITE_INTERPRETER_NAME
#error "SUITE_INTERPRETER_NAME is defined by packaging/CMakeLists.txt"
#endif

namespace sys {
namespace {

constexpr unsigned kStarted = 33;
constexpr unsigned kOutOfResources = 0;
constexpr unsigned kFileNotFound = 2;
constexpr unsigned kPathNotFound = 3;
constexpr unsigned kNotExecutable = 11;

Starter& TheStarter() {
  static Starter starter;
  return starter;
}

bool EndsWithNoCase(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && AnsiLower(s.substr(s.size() - tail.size())) == tail;
}

// The name as written, and the name without ".exe"/".com", since Linux programs carry none.
std::vector<std::string> CandidateNames(const std::string& name) {
  std::vector<std::string> names{name};
  if (EndsWithNoCase(name, ".exe") || EndsWithNoCase(name, ".com"))
    names.push_back(name.substr(0, name.size() - 4));
  return names;
}

bool IsRegularFile(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A program in a DOS directory (or named by a DOS path): the host file, else the code.
struct Found {
  unsigned code = kFileNotFound;
  std::string host;
};

Found FindInDos(const std::string& dosDir, const std::string& name) {
  Found found;
  for (const std::string& candidate : CandidateNames(name)) {
    std::string path = candidate;
    if (!dosDir.empty()) path = dosDir + (dosDir.back() == '\\' ? "" : "\\") + candidate;
    const dos::HostPath resolved = dos::ResolvePath(path);
    if (resolved.code != dos::kOk) {
      found.code = kPathNotFound;
      continue;
    }
    if (resolved.exists && IsRegularFile(resolved.host)) return {kStarted, resolved.host};
    found.code = kFileNotFound;
  }
  return found;
}

Found FindInHostDir(const std::string& hostDir, const std::string& name) {
  for (const std::string& candidate : CandidateNames(name)) {
    // Host names are searched as written, then in the lower case Linux programs use.
    for (const std::string& spelled : {candidate, AnsiLower(candidate)}) {
      const std::string host = (hostDir.empty() ? "." : hostDir) + "/" + AnsiToUtf8(spelled);
      if (IsRegularFile(host)) return {kStarted, host};
    }
  }
  return {};
}

std::string ModuleDirectory() {
  const std::string module = GetModuleFileName();
  const size_t slash = module.find_last_of('\\');
  return slash == std::string::npos ? std::string() : module.substr(0, slash + 1);
}

Found FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  size_t begin = 0;
  while (begin <= dirs.size()) {
    size_t end = dirs.find(':', begin);
    if (end == std::string::npos) end = dirs.size();
    // An empty entry would mean the current directory, which a bare name never searches.
    if (end > begin) {
      Found found = FindInHostDir(dirs.substr(begin, end - begin), program);
      if (found.code == kStarted) return found;
    }
    begin = end + 1;
  }
  return {};
}

// The default editors of the old system, when no program of that name exists: the first
// installed of the desktop's usual text and picture editors.
const std::vector<std::string>* StandInEditors(const std::string& program) {
  static const std::vector<std::string> text{"gnome-text-editor", "gedit",  "kate",
                                             "kwrite",            "mousepad", "pluma",
                                             "xed",               "featherpad", "leafpad",
                                             "xedit"};
  static const std::vector<std::string> picture{"pinta", "kolourpaint", "drawing", "mtpaint",
                                                "gimp"};
  const std::string name = AnsiLower(program);
  if (name == "notepad" || name == "notepad.exe") return &text;
  if (name == "pbrush" || name == "pbrush.exe") return &picture;
  return nullptr;
}

Found FindProgram(const std::string& named) {
  if (named.find_first_of("\\/:") != std::string::npos) return FindInDos("", named);
  const std::string program = HostProgramName(named);
  // A bare name is searched in the running program's directory, the Windows directory and
  // the path, never in the current directory: that is wherever the user browses, and a file
  // there must not run in place of the program it is named after.
  for (const std::string& dir : {ModuleDirectory(), GetWindowsDirectory()}) {
    if (dir.empty()) continue;
    Found found = FindInDos(dir, program);
    if (found.code == kStarted) return found;
  }
  Found found = FindOnPath(program);
  if (found.code == kStarted) return found;
  if (const std::vector<std::string>* editors = StandInEditors(program)) {
    for (const std::string& editor : *editors) {
      found = FindOnPath(editor);
      if (found.code == kStarted) return found;
    }
  }
  return {};
}

bool IsAbsoluteDosPath(const std::string& arg) {
  return arg.size() >= 3 && ((arg[0] >= 'A' && arg[0] <= 'Z') || (arg[0] >= 'a' && arg[0] <= 'z')) &&
         arg[1] == ':' && (arg[2] == '\\' || arg[2] == '/');
}

// Arguments reach the host program in its own terms: DOS paths as host paths, text as UTF-8.
std::string HostArgument(const std::string& arg) {
  if (IsAbsoluteDosPath(arg)) {
    const dos::HostPath resolved = dos::ResolvePath(arg);
    if (resolved.code == dos::kOk) return resolved.host;
  }
  return AnsiToUtf8(arg);
}

unsigned CodeFromErrno(int err) {
  switch (err) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return kPathNotFound;
    case ENOEXEC:
    case EACCES:
    case EPERM:
    case ETXTBSY:
    case EISDIR:
    case ELIBBAD:
      return kNotExecutable;
    default:
      return kOutOfResources;
  }
}

// Starts the program as a grandchild in its own session, so it outlives us and never stays
// behind as a zombie. A failed exec reports its errno through a close-on-exec pipe.
unsigned Spawn(const std::string& program, const std::vector<std::string>& args,
               const std::string& cwd, int show) {
  // Everything the children need is made before fork: after it only async-signal-safe calls.
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    if (std::strncmp(*e, "SHOW_WINDOW=", 12) != 0) env.emplace_back(*e);
  }
  env.push_back("SHOW_WINDOW=" + std::to_string(show));
  std::vector<char*> argv, envp;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return kOutOfResources;
  const pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return kOutOfResources;
  }
  if (child == 0) {
    close(report[0]);
    setsid();
    const pid_t grandchild = fork();
    if (grandchild < 0) {
      int err = errno;
      (void)!write(report[1], &err, sizeof err);
      _exit(1);
    }
    if (grandchild > 0) _exit(0);
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
      if (null > 2) close(null);
    }
#ifdef SYS_close_range
    // Descriptors of ours stay ours; the report pipe closes with the exec.
    syscall(SYS_close_range, 3u, ~0u, 4u /* CLOSE_RANGE_CLOEXEC */);
#endif
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) {
      int err = errno;
      (void)!write(report[1], &err, sizeof err);
      _exit(1);
    }
    execve(program.c_str(), argv.data(), envp.data());
    int err = errno;
    (void)!write(report[1], &err, sizeof err);
    _exit(127);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int err = 0;
  ssize_t got;
  do {
    got = read(report[0], &err, sizeof err);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  if (got == static_cast<ssize_t>(sizeof err)) return CodeFromErrno(err);
  return kStarted;
}

unsigned StartProgram(const std::string& commandLine, int show) {
  std::vector<std::string> words = SplitCommandLine(commandLine);
  if (words.empty()) return kFileNotFound;
  Found found = FindProgram(words[0]);
  if (found.code != kStarted) return found.code;

  std::vector<std::string> args;
  if (EndsWithNoCase(found.host, ".bat")) {
    // A batch file runs in the suite's command interpreter, as the old system ran it: named by
    // the file found (never searched again there), its parameters as typed.
    const std::string batch = dos::HostToDos(found.host).value_or(found.host);
    const std::string tail = CommandLineTail(commandLine, 1);
    found = FindProgram("command");
    if (found.code != kStarted) return kFileNotFound;
    args = {"/c", AnsiToUtf8(QuoteCommandWord(batch) + (tail.empty() ? "" : " " + tail))};
  } else if (IsInterpreterName(words[0]) && words.size() > 1 && AnsiLower(words[1]) == "/c") {
    // The interpreter reads its line itself: quotes, ";" and ">" mean to it what they meant
    // to the one who typed them.
    args = {"/c"};
    if (const std::string line = CommandLineTail(commandLine, 2); !line.empty()) args.push_back(AnsiToUtf8(line));
  } else {
    for (size_t i = 1; i < words.size(); ++i) args.push_back(HostArgument(words[i]));
  }
  struct stat st;
  if (stat(found.host.c_str(), &st) != 0 || (st.st_mode & 0111) == 0) return kNotExecutable;
  const dos::HostPath cwd = dos::ResolvePath(dos::GetCurrentDir());
  return Spawn(found.host, args, cwd.code == dos::kOk ? cwd.host : std::string(), show);
}

}  // namespace

int StartedShowState() {
  const char* show = std::getenv("SHOW_WINDOW");
  return show && *show ? std::atoi(show) : SW_SHOWNORMAL;
}

std::string HostProgramName(const std::string& name) {
  const bool bare = name.find_first_of("\\/:") == std::string::npos;
  return bare && IsInterpreterName(name) ? SUITE_INTERPRETER_NAME : name;
}

namespace {

size_t SkipBlanks(const std::string& line, size_t i) {
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  return i;
}

// Where the word at `i` ends: at a blank or tab outside quotes.
size_t WordEnd(const std::string& line, size_t i) {
  for (bool quoted = false; i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t')); ++i)
    if (line[i] == '"') quoted = !quoted;
  return i;
}

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
  std::vector<std::string> words;
  for (size_t i = SkipBlanks(commandLine, 0); i < commandLine.size();) {
    const size_t end = WordEnd(commandLine, i);
    std::string word;  // "" is an empty argument
    for (; i < end; ++i)
      if (commandLine[i] != '"') word += commandLine[i];
    words.push_back(std::move(word));
    i = SkipBlanks(commandLine, end);
  }
  return words;
}

std::string CommandLineTail(const std::string& commandLine, size_t count) {
  size_t i = SkipBlanks(commandLine, 0);
  for (size_t word = 0; word < count; ++word) i = SkipBlanks(commandLine, WordEnd(commandLine, i));
  return commandLine.substr(i);
}

std::string QuoteCommandWord(const std::string& word) {
  if (word.empty()) return "\"\"";
  if (word == ">" || word == ">>" || word == "<" || word == "|") return word;
  if (word.find('"') != std::string::npos) return word;
  return word.find_first_of(" \t;,=<>|") != std::string::npos ? "\"" + word + "\"" : word;
}

std::string JoinCommandWords(const std::vector<std::string>& words) {
  if (words.size() == 1) return words[0];
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty()) line += ' ';
    line += QuoteCommandWord(word);
  }
  return line;
}

bool IsInterpreterName(const std::string& program) {
  const size_t cut = program.find_last_of("\\/:");
  const std::string name = AnsiLower(cut == std::string::npos ? program : program.substr(cut + 1));
  return name == "command" || name == "command.com" || name == SUITE_INTERPRETER_NAME;
}

bool IsExecutableFile(const std::string& dosPath) {
  const dos::HostPath resolved = dos::ResolvePath(dosPath);
  return resolved.code == dos::kOk && resolved.exists && IsRegularFile(resolved.host) &&
         access(resolved.host.c_str(), X_OK) == 0;
}

unsigned WinExec(const std::string& commandLine, int show) {
  if (TheStarter()) return TheStarter()(commandLine, show);
  return StartProgram(commandLine, show);
}

void SetStarterForTesting(Starter starter) { TheStarter() = std::move(starter); }

}  // namespace sys
