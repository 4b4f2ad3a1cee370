// QuarloAccessReader --tables -- FILE
// QuarloAccessReader --table NAME -- FILE
// Reads the Access database FILE through unixODBC and the mdbtools driver ("MDBTools" of
// unixODBC's driver list, called through the ODBC interface itself: it does not take the
// statement attributes Qt's ODBC driver sets) and writes to the standard output in the form of
// gis/kit/GISAccessForm.h either the names of its tables that are no system tables, in the
// file's order, or the columns and rows of the table NAME (compared without regard to case
// with the file's tables; it reaches the statement only as a plain name: a letter or "_",
// then letters, digits and "_", at most 64). Every value is the driver's text, numbers in the
// C locale. 'E' after the answer and exit code 0, or a failure ('F') and exit code 2. Wrong
// arguments: exit code 64 and nothing written.
//
// The caller runs this program with an argument list, a time limit and an address-space
// limit: whatever the driver does on a damaged file stays inside this process.
#include <clocale>
#include <cstdio>
#include <cstring>

#include "app/accessreader/AccessReaderOdbc.h"

using namespace accessreader;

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

  TOutput out;
  if (std::fwrite(GISAccessForm::Magic, 1, size_t(GISAccessForm::MagicSize), stdout) != size_t(GISAccessForm::MagicSize))
    return GISAccessForm::ExitUnreadable;
  try {
    TAccessConnection connection(QString::fromLocal8Bit(path));
    if (names) {
      for (const QByteArray& name : TableNames(connection)) out.Add(GISAccessForm::TagTable, name);
    } else {
      WriteTable(connection, QByteArray(table), out);
    }
  } catch (const TFailure& f) {
    out.Add(GISAccessForm::TagFailure, GISAccessForm::FailurePayload(f.Number, f.Arguments));
    out.Flush();
    return GISAccessForm::ExitUnreadable;
  }
  out.Add(GISAccessForm::TagEnd);
  out.Flush();
  return GISAccessForm::ExitRead;
}
