/*
 * Runs one or more programs as a pipeline and carries their input, output and errors through a
 * ProcessIo object until they end. Pipes and argument lists are made first, then the children are
 * forked, each with a report pipe that tells whether its exec worked. After that a single poll
 * loop moves the data, passes on stop requests as signals and watches for the programs' ends. All
 * children are waited for before a result is returned, on success and after a failed start alike.
 */
#include "platform/system/ProcessRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

namespace sys {
namespace {

// Setting fd to -1 makes a second call harmless. Pipe's destructor relies on this, since many ends
// are closed by hand earlier and their numbers may be in use again.
void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Owns both descriptors. A copy would close them a second time, so vectors of Pipe are given their
// full size at once and never grow.
struct Pipe {
  int read = -1;
  int write = -1;
  bool Open() {
    int fds[2];
    // O_CLOEXEC keeps unused ends out of the new programs; the copies dup2 makes on 0, 1 and 2 do
    // not carry the flag.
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

// A program killed by SIGKILL (9) gives 137, as in a shell.
int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 255;
}

}  // namespace

ProcessResult RunProcess(const ProcessSpec& spec, ProcessIo& io) { return RunPipeline({spec}, io); }

ProcessResult RunPipeline(const std::vector<ProcessSpec>& specs, ProcessIo& io) {
  // Writing to a program that has closed its input then fails with an error instead of ending this
  // process. The setting holds for the whole process and stays after the return.
  signal(SIGPIPE, SIG_IGN);
  ProcessResult result;
  // Without this return, count - 1 below would wrap around to a huge size.
  if (specs.empty()) return result;
  const size_t count = specs.size();
  // Everything the children need is made before fork: after it only async-signal-safe calls.
  std::vector<std::vector<char*>> argvs(count), envps(count);
  for (size_t k = 0; k < count; ++k) {
    argvs[k].push_back(const_cast<char*>(specs[k].program.c_str()));
    for (const std::string& a : specs[k].args) argvs[k].push_back(const_cast<char*>(a.c_str()));
    argvs[k].push_back(nullptr);
    for (const std::string& e : specs[k].env) envps[k].push_back(const_cast<char*>(e.c_str()));
    envps[k].push_back(nullptr);
  }

  Pipe in, out, err;
  std::vector<Pipe> between(count - 1), reports(count);
  bool opened = in.Open() && out.Open() && err.Open();
  for (Pipe& p : between) opened = opened && p.Open();
  for (Pipe& p : reports) opened = opened && p.Open();
  if (!opened) {
    result.startError = errno ? errno : EMFILE;
    return result;
  }
  // All parts in the first one's process group, so one signal reaches the whole pipe.
  std::vector<pid_t> children;
  pid_t group = 0;
  auto endStarted = [&] {
    // The test matters: with group 0, kill would signal the caller's own process group.
    if (group > 0) kill(-group, SIGKILL);
    for (pid_t c : children) {
      int status;
      while (waitpid(c, &status, 0) < 0 && errno == EINTR) {
      }
    }
  };
  for (size_t k = 0; k < count; ++k) {
    const pid_t child = fork();
    if (child < 0) {
      result.startError = errno;
      endStarted();
      return result;
    }
    if (child == 0) {
      // The first child sees group 0 and so founds a group under its own pid; later ones join it.
      setpgid(0, group);
      // A program starts as from a shell: default dispositions, nothing blocked.
      signal(SIGPIPE, SIG_DFL);
      signal(SIGINT, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      dup2(k == 0 ? in.read : between[k - 1].read, 0);
      dup2(k + 1 == count ? out.write : between[k].write, 1);
      dup2(err.write, 2);
      const ProcessSpec& spec = specs[k];
      if (!spec.cwd.empty() && chdir(spec.cwd.c_str()) != 0) {
        int e = errno;
        (void)!write(reports[k].write, &e, sizeof e);
        _exit(127);
      }
#ifdef SYS_close_range
      // Descriptors from 3 up are only marked, not closed, because the report pipe is still needed
      // if execve fails.
      syscall(SYS_close_range, 3u, ~0u, 4u /* CLOSE_RANGE_CLOEXEC */);
#endif
      execve(spec.program.c_str(), argvs[k].data(), envps[k].data());
      int e = errno;
      (void)!write(reports[k].write, &e, sizeof e);
      _exit(127);
    }
    if (group == 0) group = child;
    // Set in the parent too, so a signal to the group cannot miss a child not yet in it.
    setpgid(child, group);
    children.push_back(child);
    // The parent must give up its write end, or the read of this report would never see the end of
    // the pipe.
    CloseFd(reports[k].write);
    // The pipe into this part is now held by the children on both sides only.
    if (k > 0) {
      CloseFd(between[k - 1].read);
      CloseFd(between[k - 1].write);
    }
  }
  // Kept open here, the write ends would hide the end of output, and the read end would hide that
  // the program no longer takes input.
  CloseFd(in.read);
  CloseFd(out.write);
  CloseFd(err.write);

  // A successful exec closes the write end, so read gives 0 bytes; a failure delivers an errno.
  // The first failing part in pipe order sets startError.
  for (Pipe& report : reports) {
    int startErr = 0;
    ssize_t got;
    do {
      got = read(report.read, &startErr, sizeof startErr);
    } while (got < 0 && errno == EINTR);
    if (got == static_cast<ssize_t>(sizeof startErr) && result.startError == 0) result.startError = startErr;
  }
  if (result.startError != 0) {
    endStarted();
    return result;
  }

  // A blocking write could stop this loop while the program itself waits for its full output pipe
  // to be emptied.
  fcntl(in.write, F_SETFL, O_NONBLOCK);
  std::vector<int> pidFds;
  for (pid_t c : children) pidFds.push_back(OpenPidFd(c));
  // One missing pidfd is enough to fall back to watching the pipes, since running could then never
  // reach 0.
  const bool havePidFds = std::find(pidFds.begin(), pidFds.end(), -1) == pidFds.end();
  size_t running = count;
  std::string pending;
  ProcessIo::InputState inputState = io.Input(pending);
  int stopLevel = 0;
  char buffer[65536];

  auto checkStop = [&] {
    const int wanted = io.Stop();
    // Each level is signalled once and never lowered: answers of 1, 1, 2 send one SIGINT, then one
    // SIGKILL.
    if (wanted > stopLevel) {
      stopLevel = wanted;
      kill(-group, wanted >= 2 ? SIGKILL : SIGINT);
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

  // With pidfds the loop ends when the programs do (so a stop request always reaches them);
  // without them, when their pipes close.
  std::vector<pollfd> fds;
  while (havePidFds ? running > 0 : (out.read >= 0 || err.read >= 0)) {
    // Input is closed only when the last pending byte is written, so the program reads everything
    // before it sees the end.
    if (in.write >= 0 && pending.empty() && inputState == ProcessIo::InputState::End) CloseFd(in.write);
    fds.clear();
    // The list is rebuilt each round because pipes close along the way; an index of -1 means the
    // descriptor is not polled.
    const int outAt = out.read >= 0 ? int(fds.size()) : -1;
    if (out.read >= 0) fds.push_back({out.read, POLLIN, 0});
    const int errAt = err.read >= 0 ? int(fds.size()) : -1;
    if (err.read >= 0) fds.push_back({err.read, POLLIN, 0});
    const int inAt = in.write >= 0 && !pending.empty() ? int(fds.size()) : -1;
    if (inAt >= 0) fds.push_back({in.write, POLLOUT, 0});
    // poll has no timeout, so this descriptor is how io can wake the loop. Nothing here reads it;
    // resetting it is left to io.
    const int wakeAt = io.WakeFd() >= 0 ? int(fds.size()) : -1;
    if (wakeAt >= 0) fds.push_back({io.WakeFd(), POLLIN, 0});
    const int pidsAt = int(fds.size());
    if (havePidFds) {
      // Ended programs keep their slot as -1, which poll ignores, so pidsAt + k still belongs to
      // child k.
      for (int pidFd : pidFds) fds.push_back({pidFd, short(pidFd >= 0 ? POLLIN : 0), 0});
    }
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (outAt >= 0 && fds[size_t(outAt)].revents) drain(out.read, false);
    if (errAt >= 0 && fds[size_t(errAt)].revents) drain(err.read, true);
    if (inAt >= 0 && fds[size_t(inAt)].revents) {
      const ssize_t w = write(in.write, pending.data(), pending.size());
      if (w > 0) {
        // A write may take only part of the data; the rest waits for the next round, and io is
        // asked for more once pending is empty.
        pending.erase(0, static_cast<size_t>(w));
      } else if (w < 0 && errno != EAGAIN && errno != EINTR) {
        // The program does not read its input any more.
        pending.clear();
        inputState = ProcessIo::InputState::End;
      }
      if (pending.empty() && inputState == ProcessIo::InputState::More) inputState = io.Input(pending);
    }
    if (wakeAt >= 0 && fds[size_t(wakeAt)].revents) {
      if (inputState == ProcessIo::InputState::Wait && in.write >= 0) inputState = io.Input(pending);
    }
    if (havePidFds) {
      for (size_t k = 0; k < count; ++k) {
        if (pidFds[k] < 0 || !fds[size_t(pidsAt) + k].revents) continue;
        CloseFd(pidFds[k]);
        --running;
      }
      if (running == 0) {
        // Ended: take what they left in the pipes, but do not wait for programs they started
        // that keep them open.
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
    }
    checkStop();
  }
  // Input must be closed before the waits below, or a program still reading it might never end.
  CloseFd(in.write);
  for (int& pidFd : pidFds) CloseFd(pidFd);
  for (size_t k = 0; k < count; ++k) {
    int status = 0;
    while (true) {
      if (waitpid(children[k], &status, 0) >= 0) break;
      if (errno != EINTR) break;
    }
    // The pipe's result is its last part's, as a shell has it.
    if (k + 1 == count) result.exitCode = ExitCodeOf(status);
  }
  return result;
}

}  // namespace sys
