#pragma once

// A process killed at a chosen file operation: the child stops itself there and the parent
// kills it, so no point depends on timing.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/dos/FaultInjection.h"

namespace dos::testing {

namespace kill_detail {
inline size_t stopAt = 0;
inline size_t reached = 0;
inline std::optional<FaultOp> counted;
inline void StopAtTheChosenOperation(FaultOp op, const std::string&, const std::string&) {
  if ((!counted || op == *counted) && ++reached == stopAt) ::raise(SIGSTOP);
}
}  // namespace kill_detail

/// Runs `run` in a child process that stops itself at its `point`-th file operation (1 = the
/// first; only operations of kind `only` counted when given) and is killed there with SIGKILL.
/// False when the child ran to its end before that operation.
inline bool KillAtOperation(size_t point, const std::function<void()>& run, std::optional<FaultOp> only = {}) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    kill_detail::stopAt = point;
    kill_detail::reached = 0;
    kill_detail::counted = only;
    SetOperationHook(kill_detail::StopAtTheChosenOperation);
    run();
    ::_exit(0);
  }
  int status = 0;
  if (::waitpid(child, &status, WUNTRACED) != child || !WIFSTOPPED(status)) return false;
  ::kill(child, SIGKILL);
  return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace dos::testing
