#pragma once
// Runs a piece of a test as an ordinary user, so that file permissions apply as they do for
// everyone else. Root ignores them: a test of a read-only file run as root proves nothing.
//
// As root, the piece runs in a child process that gives up root for the user "nobody"; the
// files it works on must be reachable for that user (GiveToNobody). As any other user it runs
// in this process. The piece returns a text (empty for success, else what went wrong), which
// comes back to the test.
#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace unprivileged {

inline const passwd* Nobody() { return getpwnam("nobody"); }

// Hands a file or folder to the user the piece runs as (only needed as root).
inline bool GiveToNobody(const QString& path) {
  if (geteuid() != 0) return true;
  const passwd* nobody = Nobody();
  return nobody && chown(path.toLocal8Bit().constData(), nobody->pw_uid, nobody->pw_gid) == 0;
}

// The piece's text, or nothing when it could not be run as an ordinary user.
inline std::optional<QString> Run(const std::function<QString()>& piece) {
  if (geteuid() != 0) return piece();
  const passwd* nobody = Nobody();
  if (!nobody || nobody->pw_uid == 0) return std::nullopt;
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child < 0) {
    close(pipeFds[0]);
    close(pipeFds[1]);
    return std::nullopt;
  }
  if (child == 0) {
    close(pipeFds[0]);
    int code = 3;
    QByteArray result;
    if (setgroups(0, nullptr) == 0 && setgid(gid) == 0 && setuid(uid) == 0 && geteuid() != 0) {
      try {
        result = piece().toUtf8();
        code = 0;
      } catch (...) {
        result = "the piece raised an exception";
        code = 0;
      }
    }
    qsizetype written = 0;
    while (written < result.size()) {
      const ssize_t n = write(pipeFds[1], result.constData() + written, size_t(result.size() - written));
      if (n <= 0) break;
      written += n;
    }
    close(pipeFds[1]);
    _exit(code);  // no exit handlers, no leak report of the copied process
  }
  close(pipeFds[1]);
  QByteArray text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, n);
  }
  close(pipeFds[0]);
  int status = 0;
  if (waitpid(child, &status, 0) != child) return QStringLiteral("the child process was lost");
  if (WIFEXITED(status) && WEXITSTATUS(status) == 3) return std::nullopt;  // could not give up root
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return QStringLiteral("the child process ended abnormally");
  return QString::fromUtf8(text);
}

}  // namespace unprivileged

// Runs the piece as an ordinary user and expects it to succeed (return an empty text); skips
// the test with a clear message when this machine cannot run it so.
#define EXPECT_AS_ORDINARY_USER(piece)                                                        \
  do {                                                                                        \
    const std::optional<QString> unprivilegedResult = unprivileged::Run(piece);               \
    if (!unprivilegedResult) GTEST_SKIP() << "cannot run as an ordinary user (no \"nobody\")"; \
    EXPECT_EQ(unprivilegedResult->toStdString(), std::string());                              \
  } while (false)
