// The picture of the project-manager table and the location queries of its object types.
#include "project/QuarloProjectManagerTools.h"

#include "base/Quarlo.Text.h"
#include "database/QXO_BASE.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_MemTable.h"

namespace {
// Finds the line whose text before the first "=" is AColumn in any letter case, or gives -1. A
// line "PRJ_NAME=A=B" is found by "prj_name"; a line without "=" never matches.
int LineOf(const QStringList& ALines, const QString& AColumn) {
  for (int i = 0; i < ALines.size(); ++i) {
    const qsizetype eq = ALines[i].indexOf(u'=');
    if (eq >= 0 && QStringView(ALines[i]).left(eq).compare(AColumn, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}
}  // namespace

QString TQuarloProjectItem::Value(const QString& AColumn) const {
  const int i = LineOf(FFieldValues, AColumn);
  // Cuts at the first "=" only, so "PRJ_NAME=A=B" gives "A=B". LineOf returns only lines that hold
  // a "=".
  return i < 0 ? QString() : FFieldValues[i].mid(FFieldValues[i].indexOf(u'=') + 1);
}

// Keeps at most one line per column: an existing line is replaced in place, a new one goes to the
// end. AColumn must not contain "=", because LineOf ends the name at the first one.
void TQuarloProjectItem::SetValue(const QString& AColumn, const QString& AValue) {
  const int i = LineOf(FFieldValues, AColumn);
  if (AValue.isEmpty()) {
    if (i >= 0) FFieldValues.removeAt(i);
    return;
  }
  const QString line = AColumn + u'=' + AValue;
  if (i >= 0)
    FFieldValues[i] = line;
  else
    FFieldValues.append(line);
}

// The database is kept as a plain pointer and used again by BuildObjectTypeProjectQueries, so it
// must outlive that use. The list is emptied before the checks, which leaves no old rows behind
// when the database is closed; item pointers handed out earlier are invalid from then on.
void TQuarloProjectManager::Initialize(TQXOBASDatabase* AQXODatabase) {
  FDatabase = AQXODatabase;
  FProjectList.clear();
  if (!FDatabase || !FDatabase->IsOpen()) return;
  const QString manager = FDatabase->QXO_GetSchemaTabName(QStringLiteral("LOCPRMGR"));
  if (!FDatabase->QXO_TableExists(manager)) return;
  TQuarloMemTable rows;
  rows.ReadFullTable(QStringLiteral("SELECT * From ") + manager + QStringLiteral(" ORDER BY PRJ_NAME"), *FDatabase);
  // Counts along with the list, so an item's Index() is also its position for
  // GetProjectItemByIndex.
  int index = 0;
  for (rows.First(); !rows.Eof(); rows.Next()) {
    auto item = std::make_unique<TQuarloProjectItem>(index++);
    for (int c = 0; c < rows.ColumnCount(); ++c) item->SetValue(rows.Column(c).Name.toUpper(), rows.Text(c));
    FProjectList.push_back(std::move(item));
  }
}

TQuarloProjectItem* TQuarloProjectManager::GetProjectItemByIndex(int AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) return nullptr;
  return FProjectList[size_t(AIndex)].get();
}

TQuarloProjectItem* TQuarloProjectManager::FindProjectItem(const QString& AProjectGUID) const {
  // An item without a QUARLOGUID line has an empty GUID, so an empty AProjectGUID finds the first
  // such item.
  for (const auto& item : FProjectList)
    if (item->GUID().compare(AProjectGUID, Qt::CaseInsensitive) == 0) return item.get();
  return nullptr;
}

void TQuarloProjectManager::BuildObjectTypeProjectQueries(const QString& AProjectGUID,
                                                          IQuarloProjectQuerySink& AQueryList,
                                                          const TGClass_ObjectTypeDefinitions& AOTDefinitions) {
  Q_UNUSED(AProjectGUID);
  // Cleared before the database check, so a closed database leaves the sink empty instead of
  // holding earlier queries.
  AQueryList.Clear();
  if (!FDatabase || !FDatabase->IsOpen()) return;
  const QString L = FDatabase->QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG"));
  const QString M = FDatabase->QXO_GetSchemaTabName(QStringLiteral("LOCPRMGR"));
  // The inner join drops registry rows whose ProjectGUID is not listed in the manager table, and
  // Distinct yields each object type once.
  const QString sql = QStringLiteral("SELECT Distinct(%1) FROM %2 INNER JOIN %3 ON %4 = %5")
                          .arg(L + QStringLiteral(".LOCTYPE"), M, L, M + QStringLiteral(".QUARLOGUID"),
                               L + QStringLiteral(".ProjectGUID"));
  TStringList types;
  FDatabase->ReadFieldValues(sql, types);
  for (int i = 0; i < types.Count(); ++i) {
    const QString descriptor = types[i];
    TGClass_ObjectType* type = AOTDefinitions.FindObjectType(descriptor, false);
    // A type without a definition, or below without a data structure, is passed over and the
    // remaining types still get their queries.
    if (!type) continue;
    TGClass_TableStructure* structure = AOTDefinitions.FindObjectTypeDataStructure(descriptor, 1, false, -1);
    if (!structure) continue;
    const QString T = FDatabase->QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_") + structure->StructureDescriptor());
    TObjectTypeProjectQuery q;
    q.Name = type->GetDisplayNameCLDefault();
    q.Tables = {T, L, M};
    // Joins registry and manager first, then the data table to that result. A data row must agree
    // in both PRJ_ID and LOCID; LOCID alone does not link it.
    q.JoinText = T + QStringLiteral(" INNER JOIN (") + L + QStringLiteral(" INNER JOIN ") + M + QStringLiteral(" ON ") +
                 L + QStringLiteral(".ProjectGUID = ") + M + QStringLiteral(".QUARLOGUID) ON (") + T +
                 QStringLiteral(".PRJ_ID = ") + L + QStringLiteral(".PRJ_ID) AND (") + T + QStringLiteral(".LOCID = ") +
                 L + QStringLiteral(".LOCID)");
    // The keys are the template's field numbers, and INVID fills both 3 and 6.
    q.DestinationFields = {{1, L + QStringLiteral(".PRJ_ID")}, {2, L + QStringLiteral(".LOCID")},
                           {3, L + QStringLiteral(".INVID")},  {4, L + QStringLiteral(".XCOORD")},
                           {5, L + QStringLiteral(".YCOORD")}, {6, L + QStringLiteral(".INVID")},
                           {7, L + QStringLiteral(".EPSG")}};
    q.VisualFields = {L + QStringLiteral(".LONGNAME")};
    q.ResultFields = {L + QStringLiteral(".INVID"), L + QStringLiteral(".LONGNAME"), L + QStringLiteral(".SHORTNAME")};
    AQueryList.AddQuery(q);
  }
}
