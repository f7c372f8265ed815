#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Runs a host program and waits for it, its standard streams on pipes: what a command
// interpreter does with a program it starts, never through a shell.
namespace sys {

struct ProcessSpec {
  std::string program;             // host path of the executable
  std::vector<std::string> args;   // arguments after the program name, host text (UTF-8)
  std::vector<std::string> env;    // the whole environment, "NAME=value"
  std::string cwd;                 // host working directory; empty = ours
};

/// The other ends of a running program's streams; called on the thread that runs it.
class ProcessIo {
 public:
  virtual ~ProcessIo() = default;
  enum class InputState { More, Wait, End };
  /// Output of the program (`error` for its standard error).
  virtual void Output(const char* data, size_t size, bool error) = 0;
  /// Appends standard input for the program. More: ask again once it is written; Wait: ask
  /// again when WakeFd wakes; End: the input is over (standard input closes when written).
  virtual InputState Input(std::string& bytes) = 0;
  /// A descriptor that becomes readable when input or a stop request arrives, or -1. The
  /// runner only polls it; the owner empties it.
  virtual int WakeFd() { return -1; }
  /// Asked after each wake-up and each output: 0 go on, 1 interrupt the program (SIGINT to
  /// its process group), 2 end it (SIGKILL).
  virtual int Stop() { return 0; }
};

struct ProcessResult {
  int startError = 0;   // errno of a failed start; 0 when the program ran
  int exitCode = 0;     // its exit status, or 128 + the signal that ended it
};

/// Starts the program in a process group of its own and returns when it has ended. SIGPIPE is
/// ignored in this process from the first call on (a program that stops reading must not end
/// us); the program itself starts with the default dispositions.
ProcessResult RunProcess(const ProcessSpec& spec, ProcessIo& io);

/// Runs programs joined by pipes, all at once, as a shell runs "a | b | c": the first reads
/// `io`'s input, the last writes its output, all write their errors to it; Stop reaches every
/// part. The exit code is the last part's; a part that cannot start ends the others and its
/// errno is the start error.
ProcessResult RunPipeline(const std::vector<ProcessSpec>& specs, ProcessIo& io);

}  // namespace sys
