/*
 * Runs one SQL statement with its values bound by position, either for its effect alone or to
 * append the result rows to a table object. Both entry points open a query on the database's
 * connection and pass it to Prepare, which also executes it; a failure in either step leaves as an
 * EQuarloError made from the driver's error. Reading then settles the field list once and converts
 * the non-null values by the type of the target field, not of the result column.
 */
#include "exchange/publication/TG_BoundStatement.h"

#include <QMetaType>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include "base/EXT_EXC.h"
#include "database/QXO_CORE.h"
#include "platform/DateTime.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {
[[noreturn]] void Raise(const QSqlError& AError) {
  QStringList lines;
  if (!AError.nativeErrorCode().isEmpty()) lines << AError.nativeErrorCode() + QStringLiteral(": ") + AError.text();
  lines << AError.text();
  EQuarloError e = EQuarloError::CreateList(lines);
  e.SetErrorCategorie(EC_QXO_Error);
  throw e;
}

// Values go to the "?" marks in list order, so AStatement.Values has to match them in number and
// order.
void Prepare(QSqlQuery& AQuery, const TBoundSQL& AStatement) {
  if (!AQuery.prepare(AStatement.SQL)) Raise(AQuery.lastError());
  for (const QVariant& v : AStatement.Values) AQuery.addBindValue(v);
  if (!AQuery.exec()) Raise(AQuery.lastError());
}

void AddColumn(TGClass_FieldDefs& ADefs, const QSqlField& AField) {
  const QString name = AField.name().toUpper();
  switch (AField.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool: ADefs.AddIntFieldDef(name); break;
    case QMetaType::Double:
    case QMetaType::Float: ADefs.AddDoubleFieldDef(name); break;
    case QMetaType::QDate: ADefs.AddDateFieldDef(name); break;
    case QMetaType::QDateTime: ADefs.AddTimeStampFieldDef(name); break;
    // Types not listed above, text among them, become memo fields, so no length has to be known.
    default: ADefs.AddMemoFieldDef(name); break;
  }
}
}  // namespace

void ExecuteBoundStatement(TQXODatabase& ADB, const TBoundSQL& AStatement) {
  QSqlQuery q(ADB.NativeFDConnection());
  Prepare(q, AStatement);
}

int ReadBoundStatement(TQXODatabase& ADB, const TBoundSQL& AStatement, TGClass_Table& ADest) {
  QSqlQuery q(ADB.NativeFDConnection());
  // Has to be set before the query is executed; it lets the driver avoid caching rows that are
  // read once, front to back.
  q.setForwardOnly(true);
  Prepare(q, AStatement);
  TGClass_FieldDefs& defs = *ADest.TableStructure()->FieldDefs();
  const QSqlRecord columns = q.record();
  if (defs.Count() == 0)
    for (int c = 0; c < columns.count(); ++c) AddColumn(defs, columns.field(c));
  // With 5 columns and 3 fields, columns 4 and 5 are ignored; with more fields than columns, the
  // surplus fields stay unset.
  const int n = qMin(defs.Count(), columns.count());
  while (q.next()) {
    TGClass_Record* r = ADest.AppendRecord();
    for (int i = 0; i < n; ++i) {
      if (q.isNull(i)) continue;
      const QVariant v = q.value(i);
      switch (defs.Field(i)->FieldType()) {
        case quardft_Int: r->SetValueInt(i, v.toInt()); break;
        case quardft_Double: r->SetValueReal(i, v.toDouble()); break;
        case quardft_Date: r->SetValueDate(i, QDateTimeToDateTime(v.toDateTime())); break;
        case quardft_TimeStamp: r->SetValueTimeStamp(i, QDateTimeToDateTime(v.toDateTime())); break;
        default: r->SetValue(i, v.toString()); break;
      }
    }
  }
  // Rows that ADest held before the call are counted too.
  return ADest.RecordCount();
}
