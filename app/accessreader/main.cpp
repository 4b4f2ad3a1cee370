// QuarloAccessReader --tables -- FILE
// QuarloAccessReader --table NAME -- FILE
// Reads the Access database FILE through unixODBC and the mdbtools driver ("MDBTools" of
// unixODBC's driver list, called through the ODBC interface itself: it does not take the
// statement attributes Qt's ODBC driver sets) and writes to the standard output in the form of
// gis/kit/GISAccessForm.h either the names of its tables that are no system tables, in the
// file's order, or the columns and rows of the table NAME (compared without regard to case
// with the file's tables; it reaches the statement only as the name the file lists, in
// brackets, when that name holds no bracket and no control character, and when the file lists
// it for one table only). Every value is the driver's text, numbers in the
// C locale. 'E' after the answer and exit code 0, or a failure ('F') and exit code 2. Wrong
// arguments: exit code 64 and nothing written.
//
// The caller runs this program with an argument list, a time limit and an address-space
// limit: whatever the driver does on a damaged file stays inside this process. The driver
// names what it could not read on the standard error, which goes to a memory file of this
// process: its lines are the reason of a failure where the driver answers the call with a
// text of its own (or none), and of a fault of the driver (a signal), which ends the program
// with that failure ('F', exit code 2) rather than the signal, the same in every build; a
// fault after no line of the driver is the failure 20788.
#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
#include <clocale>
#include <cstdio>
#include <cstring>

#include "app/accessreader/AccessReaderOdbc.h"

using namespace accessreader;

namespace {

int gCapture = -1;  // the memory file of the standard error

// The lines of the standard error that are neither empty nor a sanitizer's (starting with
// "=="), each trimmed, in their order and joined by "; ", into AOut (at most ASize - 1 bytes and
// a NUL, from the first lines on); its length. Plain system calls only: it runs in the fault
// handler too.
size_t DriverLines(char* AOut, size_t ASize) {
  static char text[4096];
  AOut[0] = '\0';
  if (gCapture < 0 || ASize < 2) return 0;
  const ssize_t n = pread(gCapture, text, sizeof text, 0);
  if (n <= 0) return 0;
  size_t out = 0;
  for (size_t at = 0; at < size_t(n) && out < ASize - 1;) {
    size_t end = at;
    while (end < size_t(n) && text[end] != '\n') ++end;
    size_t first = at, last = end;
    while (first < last && (text[first] == ' ' || text[first] == '\t')) ++first;
    while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t' || text[last - 1] == '\r')) --last;
    if (first < last && !(last - first >= 2 && text[first] == '=' && text[first + 1] == '=')) {
      if (out > 0)
        for (const char c : {';', ' '})
          if (out < ASize - 1) AOut[out++] = c;
      for (size_t i = first; i < last && out < ASize - 1; ++i) AOut[out++] = text[i] == '\0' ? ' ' : text[i];
    }
    at = end + 1;
  }
  AOut[out] = '\0';
  return out;
}

QByteArray DriverText() {
  char text[1024];
  const size_t n = DriverLines(text, sizeof text);
  return QByteArray(text, qsizetype(n));
}

// A fault of the driver: the failure record (the driver's lines, or 20788) and exit code 2.
void OnFault(int) {
  static char record[1100];
  char* payload = record + GISAccessForm::HeaderBytes;
  const size_t n = DriverLines(payload + 2, 1024);
  const quint16 number = n > 0 ? GISAccessForm::FailDriverText : GISAccessForm::FailDriverStopped;
  payload[0] = char(number >> 8);
  payload[1] = char(number & 0xFF);
  size_t size = 2;
  if (n > 0) size += n + 1;  // the line and its NUL
  record[0] = GISAccessForm::TagFailure;
  for (int i = 0; i < 4; ++i) record[1 + i] = char((size >> (8 * (3 - i))) & 0xFF);
  const size_t total = GISAccessForm::HeaderBytes + size;
  for (size_t done = 0; done < total;) {
    const ssize_t w = write(STDOUT_FILENO, record + done, total - done);
    if (w <= 0) break;
    done += size_t(w);
  }
  _exit(GISAccessForm::ExitUnreadable);
}

void CaptureDriverMessages() {
  gCapture = memfd_create("driver-messages", MFD_CLOEXEC);
  if (gCapture >= 0 && dup2(gCapture, STDERR_FILENO) < 0) {
    close(gCapture);
    gCapture = -1;
  }
  // The handler runs on a stack of its own (a fault may be an overflow of the stack).
  static char stack[1 << 16];
  stack_t alternate{};
  alternate.ss_sp = stack;
  alternate.ss_size = sizeof stack;
  sigaltstack(&alternate, nullptr);
  struct sigaction action{};
  action.sa_handler = OnFault;
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) sigaction(signal, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  const char* table = nullptr;
  const char* path = nullptr;
  bool names = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--tables") == 0 && !names && !table) {
      names = true;
    } else if (std::strcmp(argv[i], "--table") == 0 && i + 1 < argc && !names && !table) {
      table = argv[++i];
    } else if (std::strcmp(argv[i], "--") == 0 && i + 2 == argc) {
      path = argv[++i];
    } else {
      return GISAccessForm::ExitArguments;
    }
  }
  if (!path || names == (table != nullptr)) return GISAccessForm::ExitArguments;
  // The driver writes numbers in the C form; texts are UTF-8.
  if (!std::setlocale(LC_ALL, "C.UTF-8")) std::setlocale(LC_ALL, "C");

  CaptureDriverMessages();
  TOutput out;
  // Written at once: a fault handler's failure record follows it.
  if (std::fwrite(GISAccessForm::Magic, 1, size_t(GISAccessForm::MagicSize), stdout) != size_t(GISAccessForm::MagicSize) ||
      std::fflush(stdout) != 0)
    return GISAccessForm::ExitUnreadable;
  try {
    TAccessConnection connection(QString::fromLocal8Bit(path));
    if (names) {
      for (const QByteArray& name : TableNames(connection)) out.Add(GISAccessForm::TagTable, name);
    } else {
      WriteTable(connection, QByteArray(table), out);
    }
  } catch (const TFailure& f) {
    // Where the driver answered with a text of its own or none, its lines on the standard error
    // say what it could not read ("Couldn't parse SQL" says only that the call failed).
    const QByteArray line =
        f.Number == GISAccessForm::FailDriverText || f.Number == GISAccessForm::FailNoReason ? DriverText() : QByteArray();
    if (!line.isEmpty())
      out.Add(GISAccessForm::TagFailure, GISAccessForm::FailurePayload(GISAccessForm::FailDriverText, {line}));
    else
      out.Add(GISAccessForm::TagFailure, GISAccessForm::FailurePayload(f.Number, f.Arguments));
    out.Flush();
    return GISAccessForm::ExitUnreadable;
  }
  out.Add(GISAccessForm::TagEnd);
  out.Flush();
  return GISAccessForm::ExitRead;
}
