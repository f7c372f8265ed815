#include "platform/system/ProcessRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sys {
namespace {

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

struct Pipe {
  int read = -1;
  int write = -1;
  bool Open() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    read = fds[0];
    write = fds[1];
    return true;
  }
  ~Pipe() {
    CloseFd(read);
    CloseFd(write);
  }
};

int OpenPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 255;
}

}  // namespace

ProcessResult RunProcess(const ProcessSpec& spec, ProcessIo& io) {
  signal(SIGPIPE, SIG_IGN);
  ProcessResult result;
  // Everything the child needs is made before fork: after it only async-signal-safe calls.
  std::vector<char*> argv, envp;
  argv.push_back(const_cast<char*>(spec.program.c_str()));
  for (const std::string& a : spec.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : spec.env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  Pipe in, out, err, report;
  if (!in.Open() || !out.Open() || !err.Open() || !report.Open()) {
    result.startError = errno ? errno : EMFILE;
    return result;
  }
  const pid_t child = fork();
  if (child < 0) {
    result.startError = errno;
    return result;
  }
  if (child == 0) {
    setpgid(0, 0);
    // A program starts as from a shell: default dispositions, nothing blocked.
    signal(SIGPIPE, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    dup2(in.read, 0);
    dup2(out.write, 1);
    dup2(err.write, 2);
    if (!spec.cwd.empty() && chdir(spec.cwd.c_str()) != 0) {
      int e = errno;
      (void)!write(report.write, &e, sizeof e);
      _exit(127);
    }
#ifdef SYS_close_range
    syscall(SYS_close_range, 3u, ~0u, 4u /* CLOSE_RANGE_CLOEXEC */);
#endif
    execve(spec.program.c_str(), argv.data(), envp.data());
    int e = errno;
    (void)!write(report.write, &e, sizeof e);
    _exit(127);
  }
  // Set in the parent too, so a signal to the group cannot miss a child not yet in it.
  setpgid(child, child);
  CloseFd(in.read);
  CloseFd(out.write);
  CloseFd(err.write);
  CloseFd(report.write);

  int startErr = 0;
  ssize_t got;
  do {
    got = read(report.read, &startErr, sizeof startErr);
  } while (got < 0 && errno == EINTR);
  if (got == static_cast<ssize_t>(sizeof startErr)) {
    int status;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    result.startError = startErr;
    return result;
  }

  fcntl(in.write, F_SETFL, O_NONBLOCK);
  int pidFd = OpenPidFd(child);
  std::string pending;
  ProcessIo::InputState inputState = io.Input(pending);
  int stopLevel = 0;
  bool exited = false;
  char buffer[65536];

  auto checkStop = [&] {
    const int wanted = io.Stop();
    if (wanted > stopLevel) {
      stopLevel = wanted;
      kill(-child, wanted >= 2 ? SIGKILL : SIGINT);
    }
  };
  auto drain = [&](int& fd, bool error) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      io.Output(buffer, static_cast<size_t>(n), error);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      CloseFd(fd);
    }
  };

  // With a pidfd the loop ends when the program does (so a stop request always reaches it);
  // without one, when its pipes close.
  while (pidFd >= 0 ? !exited : (out.read >= 0 || err.read >= 0)) {
    if (in.write >= 0 && pending.empty() && inputState == ProcessIo::InputState::End) CloseFd(in.write);
    pollfd fds[5];
    int n = 0;
    const int outAt = out.read >= 0 ? n : -1;
    if (out.read >= 0) fds[n++] = {out.read, POLLIN, 0};
    const int errAt = err.read >= 0 ? n : -1;
    if (err.read >= 0) fds[n++] = {err.read, POLLIN, 0};
    const int inAt = in.write >= 0 && !pending.empty() ? n : -1;
    if (inAt >= 0) fds[n++] = {in.write, POLLOUT, 0};
    const int wakeAt = io.WakeFd() >= 0 ? n : -1;
    if (wakeAt >= 0) fds[n++] = {io.WakeFd(), POLLIN, 0};
    const int pidAt = pidFd >= 0 && !exited ? n : -1;
    if (pidAt >= 0) fds[n++] = {pidFd, POLLIN, 0};
    if (poll(fds, n, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (outAt >= 0 && fds[outAt].revents) drain(out.read, false);
    if (errAt >= 0 && fds[errAt].revents) drain(err.read, true);
    if (inAt >= 0 && fds[inAt].revents) {
      const ssize_t w = write(in.write, pending.data(), pending.size());
      if (w > 0) {
        pending.erase(0, static_cast<size_t>(w));
      } else if (w < 0 && errno != EAGAIN && errno != EINTR) {
        // The program does not read its input any more.
        pending.clear();
        inputState = ProcessIo::InputState::End;
      }
      if (pending.empty() && inputState == ProcessIo::InputState::More) inputState = io.Input(pending);
    }
    if (wakeAt >= 0 && fds[wakeAt].revents) {
      if (inputState == ProcessIo::InputState::Wait && in.write >= 0) inputState = io.Input(pending);
    }
    if (pidAt >= 0 && fds[pidAt].revents) {
      // Ended: take what it left in the pipes, but do not wait for programs it started that
      // keep them open.
      exited = true;
      for (int* fd : {&out.read, &err.read}) {
        if (*fd < 0) continue;
        fcntl(*fd, F_SETFL, O_NONBLOCK);
        while (*fd >= 0) {
          const ssize_t r = read(*fd, buffer, sizeof buffer);
          if (r > 0) {
            io.Output(buffer, static_cast<size_t>(r), fd == &err.read);
          } else {
            CloseFd(*fd);
          }
        }
      }
    }
    checkStop();
  }
  CloseFd(in.write);
  int status = 0;
  while (true) {
    if (waitpid(child, &status, 0) >= 0) break;
    if (errno != EINTR) break;
  }
  CloseFd(pidFd);
  result.exitCode = ExitCodeOf(status);
  return result;
}

}  // namespace sys
