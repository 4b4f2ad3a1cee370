/*
 * Turns the steps of a database command into text lines and appends them to one list shared by all
 * loggers of the process. The public methods that write test Active first and do nothing without a
 * target or while suspended, since Add uses the target unchecked. A command entry stores its start
 * time, from which a later success or exception entry works out the elapsed time. Section counter
 * and last memory reading live in the target, so they run on across loggers.
 */
#include "database/QXO_Logger.h"

#include <malloc.h>

#include <QRegularExpression>

#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/Quarlo.Text.h"
#include "base/SysFormat.h"
#include "objectmodel/TG_StringResources.h"

namespace {
TQXOLogTarget* gTarget = nullptr;

// Runs during static initialization. The reset only forgets the pointer and frees nothing, as the
// target belongs to the caller.
const bool gRegistered = [] {
  RegisterProcessStateReset("QXO log target", [] { gTarget = nullptr; });
  return true;
}();

// The date part is dropped: 9:05:07 and 42 ms gives "09:05:07:042".
QString TimeText(TDateTime t) {
  int y, mo, d, h, mi, s, ms;
  DecodeDateTime(t, y, mo, d, h, mi, s, ms);
  return QStringLiteral("%1:%2:%3:%4")
      .arg(h, 2, 10, QChar(u'0'))
      .arg(mi, 2, 10, QChar(u'0'))
      .arg(s, 2, 10, QChar(u'0'))
      .arg(ms, 3, 10, QChar(u'0'));
}
}  // namespace

void SetQXOLogTarget(TQXOLogTarget* ATarget) { gTarget = ATarget; }
TQXOLogTarget* QXOLogTarget() { return gTarget; }

QString MaskPasswords(const QString& AText) {
  // An entry starts a text, follows a ";" or a blank, or follows the "=" of an entry whose
  // value is a connection string itself ("FireDACConnection=Password=...").
  static const QRegularExpression re(QStringLiteral("((?:^|[;=]|\\s)\\s*(?:password|pwd)\\s*=)(?:\\s*\\{[^}]*\\}|[^;\\r\\n]*)"),
                                     QRegularExpression::CaseInsensitiveOption);
  // Group 1 keeps the separator and the key, so "User=a;PWD={x;y};Port=1" becomes
  // "User=a;PWD=*****;Port=1". The braced form is tried first because such a value may hold a ";".
  QString out = AText;
  out.replace(re, QStringLiteral("\\1*****"));
  return out;
}

bool TQXODatabaseLogger::Active() const { return gTarget && !FSuspended; }

void TQXODatabaseLogger::Add(const QString& AEntry) { gTarget->Lines.append(MaskPasswords(AEntry)); }

QString TQXODatabaseLogger::Elapsed() const {
  const TDateTime d = Now() - FCmdStart;
  // A clock set back during the command would give a negative span; it counts as zero.
  return TimeText(d < 0 ? 0 : d);
}

void TQXODatabaseLogger::QXO_AddLogHeader(const QString& AHeader, const QString& ADatabaseName) {
  if (!Active()) return;
  ++gTarget->SectionCounter;
  Add(QString(10, u'_') + QStringLiteral("%1").arg(gTarget->SectionCounter, 5, 10, QChar(u'0')) +
      QStringLiteral("__Begin: ") + AHeader + QStringLiteral("____") + ADatabaseName);
  Add(QString());
}

void TQXODatabaseLogger::QXO_AddLogFooter(const QString& AFooter) {
  if (!Active()) return;
  Add(QString());
  Add(QString(19, u'_') + QStringLiteral("End: ") + AFooter);
  Add(QString());
}

void TQXODatabaseLogger::QXO_AddLogCmd(const QString& ACommand, const QString& AMessage) {
  if (!Active()) return;
  FCmdStart = Now();
  int y, mo, d, h, mi, s, ms;
  DecodeDateTime(FCmdStart, y, mo, d, h, mi, s, ms);
  Add(QStringLiteral("%1-%2-%3 ").arg(y, 4, 10, QChar(u'0')).arg(mo, 2, 10, QChar(u'0')).arg(d, 2, 10, QChar(u'0')) +
      TimeText(FCmdStart) + QStringLiteral("    ") + ACommand + u':');
  Add(QString());
  if (!AMessage.isEmpty()) Add(WrapTextLines(AMessage, 80));
}

void TQXODatabaseLogger::QXO_AddLogLine(const QString& AMessage) {
  if (!Active()) return;
  Add(WrapTextLines(AMessage, 80));
  Add(QString());
}

void TQXODatabaseLogger::QXO_AddLogRecordCount(int ARecordCount) {
  if (!Active()) return;
  Add(QString());
  QXO_AddLogLine(ResStr(5210) + u' ' + QString::number(ARecordCount));
}

void TQXODatabaseLogger::QXO_AddLogRecordParameters(int ARecordNumber, const QString& Parameters) {
  // Records numbered above 20 are left out; QXO_AddLogRecordMore uses the same limit, so both must
  // change together.
  if (!Active() || ARecordNumber > 20) return;
  QXO_AddLogLine(QXO_LogCounter(ARecordNumber, 2) + Parameters);
}

void TQXODatabaseLogger::QXO_AddLogRecordMore(int ARecordCount) {
  if (!Active() || ARecordCount <= 20) return;
  // With 23 records the text receives 3, the number left out.
  QXO_AddLogLine(Format(ResStr(2061), {ARecordCount - 20}));
}

void TQXODatabaseLogger::QXO_AddLogSuccess(const QString& AMessage) {
  if (!Active()) return;
  Add(QString());
  QString entry = QStringLiteral("OK:  ") + Elapsed();
  if (!AMessage.isEmpty()) entry += QStringLiteral("    -> ") + AMessage;
  Add(entry);
  Add(QString(35, u'_'));
  Add(QString());
}

void TQXODatabaseLogger::QXO_AddLogExc(const std::exception& AException) {
  if (!Active()) return;
  Add(QString());
  Add(QStringLiteral("Exception:  ") + Elapsed());
  Add(QString());
  if (auto* q = dynamic_cast<const EQuarloError*>(&AException)) {
    const QStringList& errors = q->Errors();
    // Written from the last entry of the list to the first; the plain message serves only when the
    // list is empty.
    for (qsizetype i = errors.size() - 1; i >= 0; --i) Add(errors[i]);
    if (errors.isEmpty()) Add(q->Message());
  } else {
    Add(ExceptionMessage(AException));
  }
  Add(QString());
}

void TQXODatabaseLogger::QXO_LOGMemory() {
  if (!Active()) return;
  const struct mallinfo2 mi = mallinfo2();
  const quint32 now = quint32(mi.uordblks);
  // The difference is taken in signed 64 bits, so a drop from 5000 to 3000 shows -2000 instead of
  // wrapping. The first reading on a new target is compared with 0.
  Add(QStringLiteral("MEM: ") + TimeText(Now()) + QStringLiteral("  -  ") + QString::number(now) +
      QStringLiteral("  -  ") + QString::number(qint64(now) - qint64(gTarget->LastMemory)));
  Add(QString());
  gTarget->LastMemory = now;
}

QString TQXODatabaseLogger::QXO_LogCounter(int Count, int L) {
  // L is a minimum width: 7 with L = 2 gives "REC07", while 123 stays whole.
  return QStringLiteral("REC") + QStringLiteral("%1").arg(Count, L, 10, QChar(u'0')) +
         QStringLiteral(":-----\r\n\r\n");
}
