#pragma once
// While an object of this class lives, the process may write files of a few hundred bytes
// only, as on a disk with that little room left: the write that passes the limit fails with
// EFBIG (the signal the system would send is ignored). A real refusal of the file system,
// without root rights or a file system of its own.
#include <csignal>
#include <sys/resource.h>

class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t Bytes) {
    FSaved = ::getrlimit(RLIMIT_FSIZE, &FOld) == 0;
    FOldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = FOld;
    small.rlim_cur = Bytes;
    FActive = FSaved && ::setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~TFileSizeLimit() {
    if (FSaved) ::setrlimit(RLIMIT_FSIZE, &FOld);
    std::signal(SIGXFSZ, FOldSignal);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
  // The limit is in force.
  bool Active() const { return FActive; }

 private:
  struct rlimit FOld {};
  void (*FOldSignal)(int) = SIG_DFL;
  bool FSaved = false;
  bool FActive = false;
};
