#pragma once
// The SQL logger: a readable protocol of what a connection sends to the database. The
// lines go to one program-wide log target; without an installed target (the normal case)
// every operation returns at once. Passwords never reach the log: parameter texts of the
// connection layer never carry them, and every entry passes MaskPasswords.

#include <QString>
#include <QStringList>
#include <exception>

#include "platform/DateTime.h"

// The program-wide target: section counter, last memory reading and the lines.
struct TQXOLogTarget {
  qint32 SectionCounter = 0;
  quint32 LastMemory = 0;
  QStringList Lines;
};

// Installs a target (nullptr removes it); the caller keeps ownership. Process-wide state,
// reset by the tests.
void SetQXOLogTarget(TQXOLogTarget* ATarget);
TQXOLogTarget* QXOLogTarget();

// "Password=..." / "PWD=..." items of a connection-string-like text replaced by "*****".
QString MaskPasswords(const QString& AText);

class TQXODatabaseLogger {
 public:
  bool Suspended() const { return FSuspended; }
  void SetSuspended(bool AValue) { FSuspended = AValue; }
  bool Active() const;

  void QXO_AddLogHeader(const QString& AHeader, const QString& ADatabaseName);
  void QXO_AddLogFooter(const QString& AFooter);
  void QXO_AddLogCmd(const QString& ACommand, const QString& AMessage);
  void QXO_AddLogLine(const QString& AMessage);
  void QXO_AddLogRecordCount(int ARecordCount);
  void QXO_AddLogRecordParameters(int ARecordNumber, const QString& Parameters);
  void QXO_AddLogRecordMore(int ARecordCount);
  void QXO_AddLogSuccess(const QString& AMessage);
  void QXO_AddLogExc(const std::exception& AException);
  void QXO_LOGMemory();
  static QString QXO_LogCounter(int Count, int L);

 private:
  void Add(const QString& AEntry);
  QString Elapsed() const;
  TDateTime FCmdStart = 0;
  bool FSuspended = false;
};
