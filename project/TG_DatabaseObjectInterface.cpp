// What the loaded objects of a project database ask of it: the connection's object owner and
// location-edit procedure, the fields of the location registry, the rights on a project, and
// counts and single values of the location tables with every value bound.
#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "database/QXO_TypesAndConsts.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableStructure.h"

namespace {

// The schema-qualified physical name of a prefixed table name such as "LOC_HLUGSTM"; the
// name must be an SQL name, as it becomes part of the statement's text.
QString ObjectTableName(const TQXOBASDatabase& ALink, const QString& ATableName) {
  CheckSQLIdentifier(ATableName);
  const QString physical = TQXODatabase::QXO_GetPrefixTabName(ATableName);
  CheckSQLIdentifier(physical);
  return ALink.QXO_GetSchemaTabName(physical);
}

QString WhereClause(const QString& AWhere) {
  return AWhere.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + AWhere;
}

}  // namespace

QString TGClass_Database::ConnectionObjectOwnerName() {
  return FQXODatabase ? FQXODatabase->QXO_GetObjOwner() : QString();
}

bool TGClass_Database::LocRegHasField(const QString& AFieldName) {
  if (AFieldName.isEmpty() || !FDatabaseStructures) return false;
  const TGClass_TableStructure* registry = FDatabaseStructures->TableStructureByDescriptor(QStringLiteral("LOCREG"));
  return registry && registry->FieldDefs()->FindFieldIndex(AFieldName) >= 0;
}

QString TGClass_Database::ProjectCondition(const QString& AProjectID, QVariantList& ABindings) {
  if (AProjectID.isEmpty()) return QString();
  ABindings.append(AProjectID);
  return QStringLiteral("PRJ_ID = ?");
}

qint64 TGClass_Database::CountTableRows(const QString& ATableName, const QString& AWhere,
                                        const QVariantList& ABindings) {
  TQXOBASDatabase& link = Link();
  const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + ObjectTableName(link, ATableName) + WhereClause(AWhere);
  const TBoundRows rows = SelectBound(link, sql, ABindings);
  if (rows.Rows.isEmpty() || rows.Rows.first().isEmpty()) return 0;
  bool ok = false;
  const qint64 count = rows.Rows.first().first().toLongLong(&ok);
  // Some drivers give the count as a decimal or a text.
  return ok ? count : qint64(rows.Rows.first().first().toDouble());
}

QVariant TGClass_Database::SelectSingleValue(const QString& ATableName, const QString& AFieldName,
                                             const QString& AWhere, const QVariantList& ABindings) {
  CheckSQLIdentifier(AFieldName);
  TQXOBASDatabase& link = Link();
  const QString sql =
      QStringLiteral("SELECT ") + AFieldName + QStringLiteral(" FROM ") + ObjectTableName(link, ATableName) +
      WhereClause(AWhere);
  const TBoundRows rows = SelectBound(link, sql, ABindings);
  if (rows.Rows.isEmpty() || rows.Rows.first().isEmpty()) return QVariant();
  return rows.Rows.first().first();
}

QString TGClass_Database::LocationEditProcedure() { return FQXODatabase ? FQXODatabase->LocEditProc() : QString(); }
