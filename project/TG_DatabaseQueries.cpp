// The stored queries and groups of a project database: the rows of SYS_PRJDEFS, read,
// written, added and copied. The query objects belong to the query library above; they are
// made by their class identifier and seen through IQuarloObjectQuery.
#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"

namespace {
const QString kPRJDEFS = QStringLiteral("SYS_PRJDEFS");
constexpr quint16 QX_PrjDefNotLoaded = 2343, QX_PrjDefNotSaved = 2344, QX_PrjDefNotUpdated = 2345,
                  QX_PrjDefNotAdded = 2346, QX_PrjDefNotCreated = 2347, QX_PrjDefNotDeleted = 2349;
// A stored definition of that OBJ_ID exists already.
constexpr quint16 QX_PrjDefIdentTaken = 20200;
constexpr quint16 QX_NewQuery = 2341, QX_NewGroup = 2350, QX_CopyPrjDefs = 2373;

IQuarloObjectQuery* QueryOf(TG_Quarlo* AObject) { return dynamic_cast<IQuarloObjectQuery*>(AObject); }

// The registered structure of the table: the database's as read at its preparation, else
// the system's definition.
const TGClass_TableStructure* PrjDefsStructure(const TGClass_Database& ADatabase) {
  if (const TGClass_TableStructure* s =
          ADatabase.DatabaseStructures() ? ADatabase.DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("PRJDEFS"))
                                         : nullptr)
    return s;
  return SharedSystemStructures().GetSystemStructure(QStringLiteral("PRJDEFS"));
}

TVarRecs ItemArgs(const TGClass_PrjDefItem& AItem) { return {AItem.Obj_Name(), AItem.Obj_Desc(), AItem.Obj_Ident()}; }
}  // namespace

// The condition of one row: its project and its OBJ_ID.
static QString PrjDefRowCondition(const TQXOBASDatabase& ALink, const QString& APrjID, qint32 AIdent) {
  return ALink.SQL_GetProjectIDCondition(APrjID) + QStringLiteral(" AND (OBJ_ID = ") + QString::number(AIdent) + u')';
}

void TGClass_Database::QUERY_LoadInfo(const QString& APRJ_ID, const QString& AExtClausel,
                                      TGClass_PrjDefItems* ADestPrjDef) {
  TQXOBASDatabase* link = QXODatabase();
  if (!ADestPrjDef || !link || link->QuarloDBType() != FDC_DataBase) return;
  // A database made before stored definitions existed has none.
  if (!link->QXO_TableExists(TQXODatabase::QXO_GetPrefixTabName(kPRJDEFS))) return;
  QString where = link->SQL_GetProjectIDCondition(APRJ_ID);
  if (!AExtClausel.isEmpty()) where += QStringLiteral(" AND (") + AExtClausel + u')';
  const TBoundRows rows = SelectBound(*link,
                                      QStringLiteral("SELECT OBJ_ID, OBJ_DESC, OBJ_NAME, OBJ_OPT, OBJ_OWNER, OBJ_DATA FROM ") +
                                          link->QXO_GetSchemaPrefixTabName(kPRJDEFS) + QStringLiteral(" WHERE ") + where +
                                          QStringLiteral(" ORDER BY OBJ_NAME"),
                                      {});
  for (const QVariantList& r : rows.Rows) {
    auto* item = AddItemOf<TGClass_PrjDefItem>(ADestPrjDef);
    item->SetObj_Ident(r.value(0).toInt());
    item->SetObj_Desc(r.value(1).toString());
    item->SetObj_Name(r.value(2).toString());
    item->SetObj_Opt(r.value(3).toInt());
    // The owner is kept, so that writing the item back leaves the row's owner as it was.
    item->SetObj_Owner(r.value(4).toString());
    if (item->Obj_Desc() == QLatin1String("QLQEXEC")) continue;
    const QByteArray data = r.value(5).toByteArray();
    if (data.isEmpty()) continue;
    try {
      TQuarloStream stream(data);
      item->LoadQueryStream(stream);
    } catch (const std::exception&) {
      // A definition that cannot be read stays listed without its query; the others load.
    }
  }
}

void TGClass_Database::QUERY_LoadData(const QString& APRJ_ID, TGClass_PrjDefItem* APrjDefItem,
                                      const TSTMIdf& ASTMIdf) {
  if (!APrjDefItem) return;
  try {
    TQXOBASDatabase& link = Link();
    TQuarloStream blob;
    link.QXO_GetBlobData(QStringLiteral("SELECT OBJ_DATA FROM ") + link.QXO_GetSchemaPrefixTabName(kPRJDEFS) +
                             QStringLiteral(" WHERE ") + PrjDefRowCondition(link, APRJ_ID, APrjDefItem->Obj_Ident()),
                         blob);
    if (ASTMIdf.STM_ID == QLatin1String(ObjectQueryStreamID)) {
      blob.SetPosition(0);
      APrjDefItem->LoadQueryStream(blob);
    }
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 2, QX_PrjDefNotLoaded, ItemArgs(*APrjDefItem), EC_DataStructureError);
  }
}

QString TGClass_Database::QUERY_HandleDataSQL(TExeCmdAction ACmdAction, const QString& ABedingung,
                                              qint32 AObjIdent) const {
  // The pool and the identifier are bound (fields 0 and 1 of the record), as the other values:
  // no text of the caller becomes part of the statement.
  Q_UNUSED(ABedingung);
  Q_UNUSED(AObjIdent);
  const TQXOBASDatabase& link = Link();
  const TGClass_TableStructure* structure = PrjDefsStructure(*this);
  if (!structure) throw EQuarloError::CreateResFmt(QX_SystemStructureUnknown, {QStringLiteral("PRJDEFS")}, EC_DataStructureError);
  const TGClass_FieldDefs* fields = structure->FieldDefs();
  const int n = fields->Count();
  const QString table = link.QXO_GetSchemaPrefixTabName(kPRJDEFS);
  auto name = [&](int i) { return fields->Field(i)->Field_Name(); };
  const QString where = QStringLiteral(" WHERE (PRJ_ID = :P0) AND (OBJ_ID = :P1)");
  QStringList lines;
  switch (ACmdAction) {
    case tecmd_insert:
      lines << QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (");
      for (int i = 0; i <= n - 2; ++i) lines << name(i) + (i < n - 2 ? QStringLiteral(",") : QStringLiteral(")"));
      lines << QStringLiteral(" VALUES (");
      for (int i = 0; i <= n - 2; ++i)
        lines << QStringLiteral(":P%1").arg(i) + (i < n - 2 ? QStringLiteral(",") : QStringLiteral(")"));
      break;
    case tecmd_update:
      lines << QStringLiteral("UPDATE ") + table + QStringLiteral(" ") + QStringLiteral(" SET ");
      for (int i = 2; i <= n - 2; ++i)
        lines << name(i) + QStringLiteral(" = ") + QStringLiteral(":P%1").arg(i) + (i < n - 2 ? QStringLiteral(",") : QString());
      lines << where;
      break;
    case tecmd_delete:
      lines << QStringLiteral("DELETE FROM ") + table + QStringLiteral(" ") + where;
      break;
    default:
      return {};
  }
  QString sql;
  for (const QString& line : lines) sql += line + QStringLiteral("\r\n");
  return sql;
}

void TGClass_Database::QUERY_HandleData(TExeCmdAction ACmdAction, const QString& ABedingung,
                                        TGClass_PrjDefItem* APrjDefItem, TGClass_PrjDefItems* AFromPrjDefs) {
  if (!APrjDefItem) return;
  const TVarRecs args = ItemArgs(*APrjDefItem);
  try {
    TQXOBASDatabase& link = Link();
    const TGClass_TableStructure* structure = PrjDefsStructure(*this);
    TQXO_DF_ExecuteCommandSet set;
    TQXO_DF_ExecuteCommand* cmd = set.Add();
    cmd->SQLCmd = QUERY_HandleDataSQL(ACmdAction, ABedingung, APrjDefItem->Obj_Ident());
    structure->FieldDefs()->AssignToDFTabDef(cmd->TabDef);
    TQXO_DF_DataRecord* rec = cmd->AppendRecord();
    rec->SetStringValue(0, ABedingung);
    rec->SetIntValue(1, APrjDefItem->Obj_Ident());
    if (ACmdAction != tecmd_delete) {
      rec->SetStringValue(2, APrjDefItem->Obj_Desc());
      rec->SetStringValue(3, APrjDefItem->Obj_Name());
      rec->SetIntValue(4, APrjDefItem->Obj_Opt());
      // An owner the row had stays; a new row has none (NULL).
      if (!APrjDefItem->Obj_Owner().isEmpty()) rec->SetStringValue(5, APrjDefItem->Obj_Owner());
    }
    const TGClass_FieldDef* blobField = structure->FieldDefs()->FindFieldDef(QStringLiteral("OBJ_DATA"));
    // The row and its blob are written together: a failure of either leaves the row as it was.
    DOCUMENTS_InWriteScope([&] {
      // OBJ_ID is unique over the whole table, across projects: a second row of it is refused.
      if (ACmdAction == tecmd_insert &&
          link.GetRecordCount(TQXODatabase::QXO_GetPrefixTabName(kPRJDEFS), QStringLiteral("OBJ_ID"),
                              QStringLiteral("OBJ_ID = ") + QString::number(APrjDefItem->Obj_Ident())) > 0)
        throw EQuarloError::CreateResFmt(QX_PrjDefIdentTaken, {APrjDefItem->Obj_Ident()}, EC_QXO_Error);
      link.QXO_ExecuteCommandSet(set);
      if (ACmdAction != tecmd_delete && APrjDefItem->Obj_Data() && blobField) {
        TQuarloStream stream;
        APrjDefItem->Obj_Data()->SaveQuarloClassToStream(stream);
        link.QXO_PutBlobData(link.QXO_GetSchemaPrefixTabName(kPRJDEFS), QStringLiteral("OBJ_DATA"),
                             PrjDefRowCondition(link, ABedingung, APrjDefItem->Obj_Ident()),
                             TFieldType(blobField->PhysicalDataType), stream);
      }
    });
  } catch (const std::exception& e) {
    const quint16 ident = ACmdAction == tecmd_insert   ? QX_PrjDefNotSaved
                          : ACmdAction == tecmd_update ? QX_PrjDefNotUpdated
                                                       : QX_PrjDefNotDeleted;
    ReRaiseWithDetailRes(e, 2, ident, args, EC_QXO_Error);
  }
  if (ACmdAction == tecmd_delete && AFromPrjDefs && AFromPrjDefs->IndexOf(APrjDefItem) >= 0)
    AFromPrjDefs->FreeI(APrjDefItem);
}

qint32 TGClass_Database::QUERY_GetFirstFreeID() {
  return Link().GetFreeID(TQXODatabase::QXO_GetPrefixTabName(kPRJDEFS), QStringLiteral("OBJ_ID"));
}

TGClass_PrjDefItem* TGClass_Database::QUERY_AddQuery(quint8 AExecuteType, quint8 AResultType, const QString& AName,
                                                     const QString& APool, TGClass_PrjDefItems* ADestination) {
  qint32 id = 0;
  try {
    id = QUERY_GetFirstFreeID();
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 1, QX_PrjDefNotCreated, {}, EC_QXO_Error);
  }
  const QString kind = PrjDefKind(AExecuteType, AResultType);
  QString name = AName;
  TGClass_PrjDefItem* item = nullptr;
  try {
    TQuarloPtr<TG_Quarlo> query = CreateQuarloClassByGUID(ObjectQueryClassID);
    IQuarloObjectQuery* access = QueryOf(query.get());
    if (!access) throw EQuarloError::CreateResFmt(QX_PrjDefNotCreated, {});
    if (name.isEmpty()) name = ResStr(AExecuteType == 1 ? QX_NewGroup : QX_NewQuery);
    access->SetQueryKind(AExecuteType, AResultType, name);
    item = AddItemOf<TGClass_PrjDefItem>(ADestination);
    item->SetObj_Ident(id);
    item->SetObj_Desc(kind);
    item->SetObj_Name(access->QueryObjectName());
    item->InitializeQuery(query.get());
    if (id != 0) QUERY_HandleData(tecmd_insert, APool, item, ADestination);
  } catch (const std::exception& e) {
    if (item && ADestination->IndexOf(item) >= 0) ADestination->FreeI(item);
    ReRaiseWithDetailRes(e, 2, QX_PrjDefNotAdded, {name, kind, id}, EC_DataStructureError);
  }
  return item;
}

TGClass_PrjDefItem* TGClass_Database::QUERY_AddQuery(TG_Quarlo* AQuery, const QString& APool,
                                                     TGClass_PrjDefItems* ADestination) {
  IQuarloObjectQuery* access = QueryOf(AQuery);
  if (!access) throw EQuarloError::CreateResFmt(QX_PrjDefNotCreated, {});
  TGClass_PrjDefItem* item =
      QUERY_AddQuery(access->QueryExecuteKind(), access->QueryResultKind(), access->QueryObjectName(), APool, ADestination);
  item->InitializeQuery(AQuery);
  QUERY_HandleData(tecmd_update, APool, item, ADestination);
  return item;
}

TGClass_PrjDefItem* TGClass_Database::QUERY_AddDatabaseQuery(quint8 AExecuteType, quint8 AResultType,
                                                             const QString& AName) {
  return QUERY_AddQuery(AExecuteType, AResultType, AName, QLatin1String(PrjDefDatabaseScope), DatabaseQueries());
}

void TGClass_Database::QUERY_CopyDatabaseDEFs(TGClass_Database* ADestinationDatabase) {
  TProgressScope progress(QX_CopyPrjDefs, 100, qxaOpt_AllowCancel);
  TQuarloPtr<TGClass_PrjDefItems> items = TGClass_PrjDefItems::CreateRoot();
  const QString scope = QLatin1String(PrjDefDatabaseScope);
  QUERY_LoadInfo(scope, QString(), items.get());
  QUERY_CopyDEFs(items.get(), ADestinationDatabase, scope, scope);
}

void TGClass_Database::QUERY_CopyDEFs(TGClass_PrjDefItems* APrjDefItems, TGClass_Database* ADestinationDatabase,
                                      const QString& ASourcePRJID, const QString& ADestPRJID) {
  if (!APrjDefItems || !ADestinationDatabase || APrjDefItems->ItemCount() == 0) return;
  const TSTMIdf idf{QLatin1String(ObjectQueryStreamID)};
  TQuarloPtr<TGClass_PrjDefItems> copies = TGClass_PrjDefItems::CreateRoot();
  if (GAction) GAction->SetMax(qint32(APrjDefItems->ItemCount()));
  for (TGClass_PrjDefItem* source : APrjDefItems->DefItems()) {
    if (ActionCancelRequested) break;
    if (!IsPrjDefQueryKind(source->Obj_Desc())) continue;
    QUERY_LoadData(ASourcePRJID, source, idf);
    auto* copy = AddItemOf<TGClass_PrjDefItem>(copies.get());
    // Inside one database the copy is a row of its own: OBJ_ID is unique over the table.
    copy->SetObj_Ident(ADestinationDatabase == this ? QUERY_GetFirstFreeID() : source->Obj_Ident());
    copy->SetObj_Desc(source->Obj_Desc());
    copy->SetObj_Name(source->Obj_Name());
    copy->SetObj_Opt(source->Obj_Opt());
    copy->InitializeQuery(source->Obj_Data());
    if (ASourcePRJID != ADestPRJID)
      if (IQuarloObjectQuery* query = QueryOf(copy->Obj_Data())) {
        if (copy->IsDBLocGroup() || copy->IsDBMesGroup())
          query->ChangeGroupProject(ADestinationDatabase->DatabaseName(), ADestPRJID);
        else
          query->ChangeQueryProjectID(ASourcePRJID, ADestPRJID);
      }
    ADestinationDatabase->QUERY_HandleData(tecmd_insert, ADestPRJID, copy, nullptr);
    if (GAction) GAction->IncProgressPosition();
  }
}

void TGClass_Database::QUERY_LoadDatabaseQueries() {
  try {
    QUERY_LoadInfo(QLatin1String(PrjDefDatabaseScope), QString(), DatabaseQueries());
  } catch (const std::exception&) {
    // A database with a damaged SYS_PRJDEFS still opens, without its stored queries.
  }
}
