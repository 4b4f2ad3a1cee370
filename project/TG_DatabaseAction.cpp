// Database actions, the permission view of stored queries and groups, the settings list.
#include "project/TG_DatabaseAction.h"

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "config/TG_UsersAndGroups.h"
#include "objectmodel/Quarlo.Streams.h"
#include "project/TG_Database.h"

TGClass_Database* TGClass_DatabaseAction::Database() const {
  const TGClass_DatabaseActions* actions = ParentAs<TGClass_DatabaseActions>(this);
  return actions ? actions->Database() : nullptr;
}

void TGClass_DatabaseActions::SetupActions(TGClass_Database* ADatabase) {
  FDatabase = ADatabase;
  TQuarloPtr<TG_Quarlo> action;
  try {
    action = CreateQuarloClassByGUID(TGClass_DatabaseAction_QueryGroupRestrictionView::ClassID);
  } catch (const EQuarloError&) {
    return;  // a registry without the class adds nothing
  }
  AddClassCopyToCollection(action.get());
}

// --- the permission view

TQXOBASDatabase& TGClass_DatabaseAction_QueryGroupRestrictionView::Connection() const {
  TGClass_Database* db = Database();
  if (!db || !db->QXODatabase()) throw EQuarloError::CreateResFmt(2354, {db ? db->DatabaseName() : QString()});
  return *db->QXODatabase();
}

void TGClass_DatabaseAction_QueryGroupRestrictionView::FreeRuntime() {
  FQueries.clear();
  TGClass_DatabaseAction::FreeRuntime();
}

void TGClass_DatabaseAction_QueryGroupRestrictionView::BeforeCreateUI() {
  TQXOBASDatabase& link = Connection();
  FTableName_PRJDEFS = link.QXO_GetSchemaPrefixTabName(QStringLiteral("SYS_PRJDEFS"));
  FMemTable.Clear();
  if (!Database()->TABLE_Exists(QStringLiteral("LOCPRMGR"))) return;
  const QString t1 = FTableName_PRJDEFS;
  const QString t2 = link.QXO_GetSchemaTabName(QStringLiteral("LOCPRMGR"));
  const QString sql = QStringLiteral("SELECT ") + t1 + QStringLiteral(".OBJ_ID, ") + t1 + QStringLiteral(".OBJ_DESC, ") + t1 +
                      QStringLiteral(".OBJ_NAME, ") + t2 + QStringLiteral(".PRJ_NAME, ") + t1 + QStringLiteral(".OBJ_DATA FROM ") +
                      t1 + QStringLiteral(" LEFT JOIN ") + t2 + QStringLiteral(" ON ") + t1 + QStringLiteral(".PRJ_ID = ") + t2 +
                      QStringLiteral(".PRJ_ID WHERE ") + t1 + QStringLiteral(".OBJ_DESC<>'QLQEXEC'");
  FMemTable.ReadFullTable(sql, link);
}

QList<TQueryPermissionRow> TGClass_DatabaseAction_QueryGroupRestrictionView::BuildList() {
  QList<TQueryPermissionRow> rows;
  for (int r = 0; r < FMemTable.RecordCount(); ++r) {
    FMemTable.SetRecNo(r);
    TQueryPermissionRow row;
    row.ObjectID = FMemTable.Text(0);
    const QString desc = FMemTable.Text(1);
    row.ImageIndex = SameText(desc, QStringLiteral("MESQUERY")) || SameText(desc, QStringLiteral("LOCQUERY"))   ? 90
                     : SameText(desc, QStringLiteral("LOCGROUP")) || SameText(desc, QStringLiteral("MESGROUP")) ? 193
                                                                                                               : -1;
    row.Name = FMemTable.Text(2);
    row.ProjectName = FMemTable.Text(3);
    TQuarloPtr<TG_Quarlo> query = CreateQuarloClassByGUID(ObjectQueryClassID);
    FMemTable.RecordValueToQuarloClass(4, *query);
    row.Query = query.get();
    const auto* access = dynamic_cast<const IQuarloObjectQuery*>(query.get());
    const TGClass_UserRestrictions* restrictions = access ? access->QueryUserRestrictions() : nullptr;
    row.Groups = restrictions && restrictions->RestrictionsEnabled() ? restrictions->GetUserGroupNamesCommaSeparated()
                                                                     : ResStr(11077);
    FQueries.push_back(std::move(query));
    rows.append(row);
  }
  return rows;
}

void TGClass_DatabaseAction_QueryGroupRestrictionView::UpdateQuery(qint32 AOBJ_ID, TG_Quarlo& AQuery) {
  TQXOBASDatabase& link = Connection();
  TQuarloStream stream;
  AQuery.SaveQuarloClassToStream(stream);
  link.QXO_PutBlobData(link.QXO_GetSchemaPrefixTabName(QStringLiteral("SYS_PRJDEFS")), QStringLiteral("OBJ_DATA"),
                       QStringLiteral("OBJ_ID=") + QString::number(AOBJ_ID), ftBlob, stream);
}

void TGClass_DatabaseAction_QueryGroupRestrictionView::DeleteQuery(qint32 AOBJ_ID) {
  TQXOBASDatabase& link = Connection();
  TQXO_DF_ExecuteCommandSet set;
  TQXO_DF_ExecuteCommand* cmd = set.Add();
  cmd->SQLCmd = QStringLiteral("DELETE FROM ") + link.QXO_GetSchemaPrefixTabName(QStringLiteral("SYS_PRJDEFS")) +
                QStringLiteral(" WHERE OBJ_ID = :P0");
  cmd->TabDef.Add({QStringLiteral("OBJ_ID"), quardft_Int, 10, 0, ftInteger, 0});
  TQXO_DF_DataRecord* rec = cmd->AppendRecord();
  rec->SetIntValue(0, AOBJ_ID);
  link.QXO_ExecuteCommandSet(set);
}
