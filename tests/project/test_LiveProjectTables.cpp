// The system tables of a project database live on every test server: the structure check of
// an empty and of an older database, the database version, the table-name cache, the
// project-manager table, the project list and the project manager's picture.
#include <gtest/gtest.h>

#include "KeptConditions.h"
#include "LiveDatabaseTest.h"
#include "ProjectTestSupport.h"
#include "base/Clock.h"
#include "base/EXT_INIT.h"
#include "base/SignRecords.h"
#include "base/StoredDates.h"
#include "database/DatabaseTestSupport.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"

namespace {
// The structures are looked up by short descriptors such as LOCREG or PRJMGR, while SQL and table
// calls need the physical name. The two aren't formed alike: LOCREG lives in QUARLO_LOC_LOCREG,
// but PRJMGR lives in LOCPRMGR, without the prefix.
const QString kLOCREG = QStringLiteral("QUARLO_LOC_LOCREG");
const QString kPRJMGR = QStringLiteral("LOCPRMGR");

// Fixture for tests that run once for each server named in the instantiation at the end. The tests
// act through FDB and mostly look at the outcome through Link() with plain SQL, so that a stored
// value is compared with the row itself and not just with what FDB remembers.
class LiveProjectTables : public LiveDatabaseTest {
 protected:
  // A skip raised inside OpenLive leaves only that function, not SetUp. Without the IsSkipped test
  // the assertions on FDB would run for a server that isn't available and turn the skip into a
  // failure.
  void SetUp() override {
    OpenLive(QStringLiteral("LIVE"));
    if (IsSkipped()) return;
    ASSERT_NE(FDB, nullptr);
    ASSERT_TRUE(FDB->IsOpen());
  }
  // Google Test calls this after a skipped or failed SetUp as well, so CloseLive has to cope with
  // a database that was not opened.
  void TearDown() override { CloseLive(); }

  // Dereferences FDB unchecked; usable once SetUp has passed its assertions.
  TQXOBASDatabase& Link() { return *FDB->QXODatabase(); }
  // Returns the values of one column, one entry per row in the order the server delivers them.
  // Callers that append value(0).isEmpty() get true for an empty value and also when no row came
  // back at all, since QStringList::value yields an empty string beyond the end.
  QStringList Values(const QString& ASQL) {
    TStringList list;
    Link().ReadFieldValues(ASQL, list);
    QStringList out;
    for (int i = 0; i < list.Count(); ++i) out.append(list[i]);
    return out;
  }
  // Lists the descriptors in the order they were registered. The first test compares that order
  // exactly, so the list must not be sorted here.
  QStringList Registered() {
    QStringList out;
    for (int i = 0; i < FDB->DatabaseStructures()->Count(); ++i)
      out.append(FDB->DatabaseStructures()->Structure(i)->StructureDescriptor());
    return out;
  }
  // Forgets what the check registered, as a new open would.
  void Forget() { FDB->DatabaseStructures()->FreeAll(); }
  // A project row written through the project manager.
  TQuarloPtr<TGClass_ProjectParams> AddProject(const QString& AID, const QString& AName, const QString& ADate = {}) {
    // The parameters are returned to the caller because the project's GUID can be read from them
    // afterwards; the tests compare it with what the tables hold. A failed preparation is reported
    // with its error text, but the insert is still tried.
    auto p = TGClass_ProjectParams::CreateRoot();
    QString error;
    EXPECT_TRUE(FDB->PRJMAN_PrepareProjectParams(*p, AID, AName, QStringLiteral("Me"), QString(), QString(), QString(),
                                                 QString(), QString(), QString(), QString(), QString(), error))
        << error.toStdString();
    if (!ADate.isEmpty()) p->SetPrjCreateDate(StoredDateToDate(ADate));
    FDB->PRJMAN_HandleProjectParams(tecmd_insert, *p);
    return p;
  }
  // An object registry of the old form (the thirteen fields, no EPSG, no ProjectGUID).
  void OldRegistry(const QList<QPair<QString, int>>& ARows) {
    // The current registry has to go first, since the table is created anew under the same name.
    // The shared structure supplies the thirteen basic fields; the structure check adds EPSG and
    // ProjectGUID behind them, at positions 13 and 14.
    if (FDB->TABLE_Exists(kLOCREG)) FDB->TABLE_DropInDB(kLOCREG);
    TQXO_DF_TabDef defs;
    SharedSystemStructures().GetSystemStructure(QStringLiteral("LOCREG"))->FieldDefs()->AssignToDFTabDef(defs);
    Link().CreateTableInDB(defs, kLOCREG);
    TQXOTable rows;
    rows.FieldDefs = defs;
    int n = 0;
    for (const auto& r : ARows) {
      // Values are set by position: 0 is the project id, 1 the object number, 2 the object type.
      // The remaining columns stay unset, as does anything a check would have to fill in later.
      TQXO_DF_DataRecord* rec = rows.AppendRecord(++n);
      rec->SetStringValue(0, r.first);
      rec->SetIntValue(1, r.second);
      rec->SetStringValue(2, QStringLiteral("BOHRUNG"));
    }
    // With no rows given, the table is still created and simply stays empty.
    if (!ARows.isEmpty()) Link().InsertTableData(kLOCREG, rows, true);
  }
};

TEST_P(LiveProjectTables, AnEmptyDatabaseGetsEverySystemTableInOrder) {
  // Guards the starting point: the order and the table list below prove something only if no
  // system table was there before.
  ASSERT_TRUE(FDB->INFO_IsEmptyDatabase());
  FDB->STRUCTURE_PrepareDatabase();
  // The list is compared as a whole, so a missing, additional or moved table fails. A new system
  // table has to be entered here at its place, and the count of 16 at the end of this test raised
  // with it.
  EXPECT_EQ(Registered(), QStringList({"SYSINFO", "PRJMGR", "LOCREG", "FILREG", "PRBREG", "MESREG", "LOCTYPES",
                                       "LOCTABS", "LOCTABTY", "LOCSTRS", "PRJDEFS", "INVTYPES", "INVTABS", "DATTYPES",
                                       "STFGRP", "MESSTRS"}));
  for (const char* t : {"QUARLO_SYS_SYSINFO", "LOCPRMGR", "QUARLO_LOC_LOCREG", "QUARLO_LOC_FILREG", "QUARLO_LOC_PRBREG",
                        "QUARLO_MES_MESREG", "QUARLO_SYS_LOCTYPES", "QUARLO_SYS_LOCTABS", "QUARLO_SYS_LOCTABTY",
                        "QUARLO_SYS_LOCSTRS", "QUARLO_SYS_PRJDEFS", "QUARLO_SYS_INVTYPES", "QUARLO_SYS_INVTABS",
                        "QUARLO_SYS_DATTYPES", "QUARLO_SYS_STFGRP", "QUARLO_SYS_MESSTRS"})
    EXPECT_TRUE(Link().QXO_TableExists(QString::fromLatin1(t))) << t;
  EXPECT_FALSE(FDB->INFO_IsEmptyDatabase());
  // The version is checked twice, as the number FDB remembers and as the text stored in the row of
  // INFO_TYPE 1. The two could differ if the write and the remembered value got out of step.
  EXPECT_EQ(FDB->CheckedDBVersion(), 9);
  EXPECT_EQ(Values(QStringLiteral("SELECT INFO_VAL FROM QUARLO_SYS_SYSINFO WHERE INFO_TYPE = 1")), QStringList{"9"});
  const TGClass_FieldDefs* locreg =
      FDB->DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("LOCREG"))->FieldDefs();
  // This must be an ASSERT: the next lines read positions 13 and 14, which exist only with fifteen
  // fields.
  ASSERT_EQ(locreg->Count(), 15);
  EXPECT_EQ(locreg->GetFieldName(13), QStringLiteral("EPSG"));
  EXPECT_EQ(locreg->GetFieldName(14), QStringLiteral("ProjectGUID"));
  const TGClass_FieldDefs* prjmgr =
      FDB->DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("PRJMGR"))->FieldDefs();
  // Addressed from the end, since the GUID is expected to be the last column however many come
  // before it.
  EXPECT_EQ(prjmgr->GetFieldName(prjmgr->Count() - 1), QStringLiteral("QUARLOGUID"));
  // The measurement registry keeps its sample date as a time stamp and the combined index.
  TQXO_DF_TabDef mesreg;
  SharedSystemStructures().GetSystemStructure(QStringLiteral("MESREG"))->FieldDefs()->AssignToDFTabDef(mesreg);
  TQXO_DF_DDLCommandSet set;
  TQXO_DF_DDLCommand* cmd = set.Add();
  // A check command reads the table's real columns back into the command's own TabDef. That is why
  // the type is taken from cmd->TabDef afterwards and not from mesreg, which still holds the
  // definition handed in.
  cmd->DDLAction = tddl_Check;
  cmd->TableName = QStringLiteral("QUARLO_MES_MESREG");
  cmd->TabDef = mesreg;
  cmd->CommandOptions = ctopt(ctopt_RaiseException) | ctopt(ctopt_DetectDateTimeFields);
  Link().QXO_DDLCommandSet(set, {});
  const TFieldType smpdate = cmd->TabDef.FindField(QStringLiteral("SMPDATE"))->FldBDETyp;
  // Either type counts as a time stamp, as the servers report such a column differently. A plain
  // date type would fail.
  EXPECT_TRUE(smpdate == ftDateTime || smpdate == ftTimeStamp) << int(smpdate);
  TStringList indexes;
  Link().QXO_TableGetIndexList(QStringLiteral("QUARLO_MES_MESREG"), indexes);
  bool combined = false;
  // Only the ending is compared, and without regard to case, because servers differ in the case in
  // which they return index names.
  for (int i = 0; i < indexes.Count(); ++i) combined = combined || indexes[i].endsWith(QLatin1String("_C1"), Qt::CaseInsensitive);
  EXPECT_TRUE(combined);
  EXPECT_GE(FDB->LOCTYPESField_GENVERS(), 0);
  // A second run on the same database only checks.
  Forget();
  // The registry was emptied just before, so the sixteen structures counted next can only come
  // from this second run. Without Forget the old entries would still be there and the count would
  // prove nothing.
  EXPECT_NO_THROW(FDB->STRUCTURE_CheckSystemTables(false));
  EXPECT_EQ(Registered().size(), 16);
}

TEST_P(LiveProjectTables, AnOlderDatabaseGetsMeasurementTablesButNoObjectTypeTables) {
  // The argument tells the check how to treat missing tables: true builds the whole set, as for a
  // new database, while false stands for a database already in use, where only some tables may be
  // added.
  FDB->STRUCTURE_CheckSystemTables(true);
  // Takes away one table of the kind that an existing database may be given later. The following
  // check has to create it again without complaint.
  FDB->TABLE_DropInDB(QStringLiteral("QUARLO_SYS_INVTYPES"));
  Forget();
  FDB->STRUCTURE_CheckSystemTables(false);
  EXPECT_TRUE(FDB->TABLE_Exists(QStringLiteral("QUARLO_SYS_INVTYPES")));
  // Now a table of the object types is missing. Creating it empty would give a database that looks
  // complete but has lost its definitions, so the check has to stop with an error.
  FDB->TABLE_DropInDB(QStringLiteral("QUARLO_SYS_LOCTABS"));
  Forget();
  // The message must name the missing table, and the table must still be absent afterwards: the
  // check reports the gap and does not fill it on the way.
  const QString message = MessageOf([&] { FDB->STRUCTURE_CheckSystemTables(false); });
  EXPECT_TRUE(message.contains(QStringLiteral("QUARLO_SYS_LOCTABS"), Qt::CaseInsensitive)) << message.toStdString();
  EXPECT_FALSE(FDB->TABLE_Exists(QStringLiteral("QUARLO_SYS_LOCTABS")));
}

TEST_P(LiveProjectTables, AnOldRegistryGetsItsProjectGUIDsInTheSameRun) {
  FDB->STRUCTURE_CheckSystemTables(true);
  // Both projects are added while the full structure is in place, so their rows have a GUID before
  // the registry is replaced by its old form.
  auto a = AddProject(QStringLiteral("AAAAA1"), QStringLiteral("A"));
  auto b = AddProject(QStringLiteral("BBBBB2"), QStringLiteral("B"));
  // A project row of an older program without a GUID.
  Link().ExecuteSQL(QStringLiteral("INSERT INTO LOCPRMGR (PRJ_ID, PRJ_NAME) VALUES ('CCCCC3', 'C')"));
  // The rows cover four cases: AAAAA1 with two objects, BBBBB2 with one, CCCCC3 whose project row
  // has no GUID yet, and ZZZZZ9 for which no project row exists. Object number 1 appears under
  // several projects, as it is unique only together with the project id.
  OldRegistry({{QStringLiteral("AAAAA1"), 1}, {QStringLiteral("AAAAA1"), 2}, {QStringLiteral("BBBBB2"), 1},
               {QStringLiteral("CCCCC3"), 1}, {QStringLiteral("ZZZZZ9"), 1}});
  Forget();
  FDB->STRUCTURE_CheckSystemTables(false);
  // Both objects must carry the same GUID, so the order in which the two rows arrive doesn't
  // matter.
  EXPECT_EQ(Values(QStringLiteral("SELECT ProjectGUID FROM QUARLO_LOC_LOCREG WHERE PRJ_ID = 'AAAAA1'")),
            QStringList({a->PrjGUID(), a->PrjGUID()}));
  EXPECT_EQ(Values(QStringLiteral("SELECT ProjectGUID FROM QUARLO_LOC_LOCREG WHERE PRJ_ID = 'BBBBB2'")),
            QStringList{b->PrjGUID()});
  // A project row without a GUID gets one on the next check, and its objects with it.
  EXPECT_TRUE(Values(QStringLiteral("SELECT QUARLOGUID FROM LOCPRMGR WHERE PRJ_ID = 'CCCCC3'")).value(0).isEmpty());
  // The previous run filled the registry before the project CCCCC3 had a GUID. Only a further run,
  // started with an empty registration, closes that gap.
  Forget();
  FDB->STRUCTURE_CheckSystemTables(false);
  const QStringList c = Values(QStringLiteral("SELECT QUARLOGUID FROM LOCPRMGR WHERE PRJ_ID = 'CCCCC3'"));
  ASSERT_EQ(c.size(), 1);
  // A GUID written in braces has 38 characters: 32 digits, 4 hyphens and 2 braces.
  EXPECT_EQ(c[0].size(), 38);
  EXPECT_EQ(Values(QStringLiteral("SELECT ProjectGUID FROM QUARLO_LOC_LOCREG WHERE PRJ_ID = 'CCCCC3'")), c);
  // An object without a project row has nothing to take a GUID from. It keeps an empty value
  // through both runs and raises no error.
  EXPECT_TRUE(Values(QStringLiteral("SELECT ProjectGUID FROM QUARLO_LOC_LOCREG WHERE PRJ_ID = 'ZZZZZ9'")).value(0).isEmpty());
  // The project list then finds the objects' identifiers by GUID.
  FDB->PRJMAN_ReadProjectList(*FDB->ProjectList(), true, false);
  // The list counts project rows, not registry entries, so ZZZZZ9 doesn't appear and AAAAA1 counts
  // once despite its two objects.
  EXPECT_EQ(FDB->ProjectList()->Count(), 3);
}

TEST_P(LiveProjectTables, ShortTextColumnsAreWidenedAndIndexesNamedAfterThemRebuilt) {
  FDB->STRUCTURE_CheckSystemTables(true);
  // The check made this table at full width. It is dropped and built again from a changed
  // definition to imitate a database with narrower columns.
  FDB->TABLE_DropInDB(QStringLiteral("QUARLO_MES_MESREG"));
  TQXO_DF_TabDef defs;
  SharedSystemStructures().GetSystemStructure(QStringLiteral("MESREG"))->FieldDefs()->AssignToDFTabDef(defs);
  // The two changes test both directions: 20 is below the defined 40 and has to be widened, while
  // 10 is above the defined 3 and must be left alone, since shortening could cut stored text.
  defs.FindField(QStringLiteral("SMPNAME"))->FldLen = 20;   // defined with 40
  defs.FindField(QStringLiteral("INV_TYPE"))->FldLen = 10;  // defined with 3: long enough
  Link().CreateTableInDB(defs, QStringLiteral("QUARLO_MES_MESREG"));
  // This index isn't part of the definition. Its disappearance later shows that the indexes were
  // really rebuilt and not just left in place.
  Link().QXO_FDC_ExecuteScalar(QStringLiteral("CREATE INDEX QUARLO_MES_MESREG_SMPNAME ON QUARLO_MES_MESREG (SMPNAME)"));
  Forget();
  FDB->STRUCTURE_CheckSystemTables(false);
  TQXO_DF_DDLCommandSet set;
  TQXO_DF_DDLCommand* cmd = set.Add();
  cmd->DDLAction = tddl_Check;
  cmd->TableName = QStringLiteral("QUARLO_MES_MESREG");
  cmd->TabDef = defs;
  // The command was handed the narrow definition, with 20 for SMPNAME. If 40 stands there
  // afterwards, it was read from the table.
  Link().QXO_DDLCommandSet(set, {});
  TStringList indexes;
  Link().QXO_TableGetIndexList(QStringLiteral("QUARLO_MES_MESREG"), indexes);
  QStringList names;
  // Brought to upper case because PostgreSQL folds unquoted names to lower case while other
  // servers keep them as written.
  for (int i = 0; i < indexes.Count(); ++i) names.append(indexes[i].toUpper());
  if (GetParam() == TTestServer::SQLite) {
    // SQLite keeps no column lengths: nothing is shorter than defined, nothing changes.
    EXPECT_TRUE(names.contains(QStringLiteral("QUARLO_MES_MESREG_SMPNAME")));
    return;
  }
  EXPECT_EQ(cmd->TabDef.FindField(QStringLiteral("SMPNAME"))->FldLen, 40);
  EXPECT_EQ(cmd->TabDef.FindField(QStringLiteral("INV_TYPE"))->FldLen, 10);
  // All indexes were dropped and made again from the definition: the one named after the
  // column is gone, the defined ones are back.
  EXPECT_FALSE(names.contains(QStringLiteral("QUARLO_MES_MESREG_SMPNAME"))) << names.join(u' ').toStdString();
  EXPECT_TRUE(names.contains(QStringLiteral("QUARLO_MES_MESREG_C1"))) << names.join(u' ').toStdString();
  // The registered structure must agree with the widened column, because code that asks it for the
  // field length would otherwise still work with the old limit.
  EXPECT_EQ(FDB->DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("MESREG"))
                ->FieldDefs()->FindFieldDef(QStringLiteral("SMPNAME"))->Field_Len(),
            40);
}

// The widening inside the caller's transaction (as in the object-type update) is a part of
// it: the caller's rollback undoes it with the caller's own writes. MariaDB commits DDL at
// once and is left out.
TEST_P(LiveProjectTables, WideningInsideTheCallersTransactionIsAPartOfIt) {
  if (GetParam() == TTestServer::MariaDB) GTEST_SKIP() << "MariaDB commits DDL at once";
  FDB->STRUCTURE_CheckSystemTables(true);
  FDB->TABLE_DropInDB(QStringLiteral("QUARLO_MES_MESREG"));
  TQXO_DF_TabDef defs;
  SharedSystemStructures().GetSystemStructure(QStringLiteral("MESREG"))->FieldDefs()->AssignToDFTabDef(defs);
  defs.FindField(QStringLiteral("SMPNAME"))->FldLen = 20;  // defined with 40
  Link().CreateTableInDB(defs, QStringLiteral("QUARLO_MES_MESREG"));
  // The mark table is created before the transaction begins. Created inside, it would vanish with
  // the rollback, and the later SELECT would fail instead of showing an empty table.
  Link().QXO_FDC_ExecuteScalar(QStringLiteral("CREATE TABLE QUARLO_MARK (ID INTEGER)"));
  Forget();
  // The order matters: the caller's own write comes first and the check follows in the same
  // transaction. Should the check commit anywhere, the row with 1 would survive the rollback.
  Link().QXO_BeginTransaction();
  Link().QXO_FDC_ExecuteScalar(QStringLiteral("INSERT INTO QUARLO_MARK (ID) VALUES (1)"));
  FDB->STRUCTURE_CheckSystemTables(false);  // widens SMPNAME
  // Reads the column length from the server's catalogue, and is used on PostgreSQL only. SQLite
  // has no such catalogue; there the test proves just that the check leaves the transaction open
  // and the mark undone.
  const QString widened = QStringLiteral("SELECT character_maximum_length FROM information_schema.columns "
                                         "WHERE lower(table_name) = 'quarlo_mes_mesreg' AND lower(column_name) = 'smpname'");
  if (GetParam() == TTestServer::PG) {
    EXPECT_EQ(Values(widened), QStringList{"40"});
  }
  // Stops the test here if the transaction is gone, as there would be nothing left to roll back
  // and the lines below would mislead.
  ASSERT_TRUE(Link().InTransaction()) << "the widening ended the caller's transaction";
  Link().QXO_RollbackTransaction();
  EXPECT_TRUE(Values(QStringLiteral("SELECT ID FROM QUARLO_MARK")).isEmpty()) << "committed early";
  if (GetParam() == TTestServer::PG) {
    EXPECT_EQ(Values(widened), QStringList{"20"}) << "the rollback undoes the widening";
  }
}

TEST_P(LiveProjectTables, TheDatabaseVersionIsOnlyEverRaised) {
  // Without SYS_SYSINFO the write creates it and inserts the row under the free id.
  EXPECT_FALSE(FDB->TABLE_Exists(QStringLiteral("QUARLO_SYS_SYSINFO")));
  FDB->SYSINFO_WriteDBVersion(9);
  EXPECT_EQ(Values(QStringLiteral("SELECT INFO_ID FROM QUARLO_SYS_SYSINFO")), QStringList{"1"});
  // Writing 4 over 9 is no error but has no effect. The sequence 9, 4, 10 must leave 9, 9 and 10
  // in the row.
  FDB->SYSINFO_WriteDBVersion(4);
  EXPECT_EQ(Values(QStringLiteral("SELECT INFO_VAL FROM QUARLO_SYS_SYSINFO")), QStringList{"9"});
  EXPECT_EQ(FDB->CheckedDBVersion(), 9);
  FDB->SYSINFO_WriteDBVersion(10);
  EXPECT_EQ(Values(QStringLiteral("SELECT INFO_VAL FROM QUARLO_SYS_SYSINFO")), QStringList{"10"});
  EXPECT_EQ(FDB->CheckedDBVersion(), 10);
  // A database of version 11 is too new; 10 opens.
  Forget();
  // SYSINFO_Read loads the stored version that SYSINFO_CheckDBVersion then judges, so the read has
  // to come first. Forget ensures that the judgement doesn't rest on what the writes above left
  // behind.
  FDB->SYSINFO_Read();
  EXPECT_NO_THROW(FDB->SYSINFO_CheckDBVersion());
  // Sets the version behind FDB's back, as a newer program would have done. The check must then
  // name both the version found, 11.0, and the highest one accepted, 10.0.
  Link().ExecuteSQL(QStringLiteral("UPDATE QUARLO_SYS_SYSINFO SET INFO_VAL = '11'"));
  Forget();
  FDB->SYSINFO_Read();
  const QString message = MessageOf([&] { FDB->SYSINFO_CheckDBVersion(); });
  EXPECT_TRUE(message.contains(QStringLiteral("'11.0'")) && message.contains(QStringLiteral("'10.0'")))
      << message.toStdString();
  // No column for the stored project structure: refused plainly.
  auto defs = TGClass_FieldDefs::CreateRoot();
  EXPECT_THROW(FDB->SYSINFO_WriteProjectStructureExt(defs.get()), EQuarloError);
}

TEST_P(LiveProjectTables, TableNamesAreFoundWhateverTheCase) {
  // The version write is used here only as a short way to get one system table; it creates
  // QUARLO_SYS_SYSINFO if that is missing.
  FDB->SYSINFO_WriteDBVersion(9);
  EXPECT_TRUE(FDB->TABLE_Exists(QStringLiteral("quarlo_sys_sysinfo")));
  // The cache holds the names as the server spells them, which may be in another case than in the
  // code. Anyone searching it directly has to ignore case, as this line does.
  const QStringList cache = FDB->TableNameCache();
  EXPECT_TRUE(cache.contains(QStringLiteral("QUARLO_SYS_SYSINFO"), Qt::CaseInsensitive)) << cache.join(u' ').toStdString();
  EXPECT_FALSE(FDB->TABLE_Exists(QStringLiteral("QUARLO_SYS_NOTHERE")));
  // A table made behind the cache's back is found by the refresh.
  TQXO_DF_TabDef defs;
  defs.Add({QStringLiteral("A"), quardft_Text, 10, 0, ftString, 0});
  // Created through the link, so FDB isn't told about it. TABLE_Exists must look again at the
  // server before it answers no.
  Link().CreateTableInDB(defs, QStringLiteral("QUARLO_SYS_LATER"));
  EXPECT_TRUE(FDB->TABLE_Exists(QStringLiteral("Quarlo_Sys_Later")));
  FDB->TABLE_DropInDB(QStringLiteral("QUARLO_SYS_LATER"));
  // The opposite direction: after the drop the name must be gone from the cache too, or a removed
  // table would still be reported.
  EXPECT_FALSE(FDB->TABLE_Exists(QStringLiteral("QUARLO_SYS_LATER")));
}

TEST_P(LiveProjectTables, ValueListsReadOneColumnOfOnePool) {
  FDB->STRUCTURE_CheckSystemTables(true);
  // AAAAA1 gets its objects in the order 2, 1 so that the expected 1, 2 shows sorting and not the
  // order of insertion. The 7 of BBBBB2 also meets the condition LOCID > 0 and may be kept out
  // only by the project id.
  OldRegistry({{QStringLiteral("AAAAA1"), 2}, {QStringLiteral("AAAAA1"), 1}, {QStringLiteral("BBBBB2"), 7}});
  TStringList values;
  // The field is given as table and column with a dot between them, and the prefix is completed by
  // the table part: LOC_ and LOCREG.LOCID lead to column LOCID of the LOCREG table.
  FDB->SQL_GetValueList(QStringLiteral("AAAAA1"), QStringLiteral("LOC_"), QStringLiteral("LOCREG.LOCID"),
                        QStringLiteral("LOCID > 0"), true, values);
  ASSERT_EQ(values.Count(), 2);
  EXPECT_EQ(values[0], QStringLiteral("1"));
  EXPECT_EQ(values[1], QStringLiteral("2"));
  // Without a dot the field list is empty: the database refuses the statement.
  EXPECT_THROW(FDB->SQL_GetValueList(QString(), QStringLiteral("LOC_"), QStringLiteral("LOCREG"), QString(), false, values),
               EQuarloError);
}

TEST_P(LiveProjectTables, TheExtendedProjectManagerAddsItsColumnsOnce) {
  FDB->PRJMAN_Prepare();  // a plain table
  EXPECT_FALSE(Link().QXO_FieldExists(kPRJMGR, QStringLiteral("PRJ_GEOPOS")));
  Forget();
  // The switch has to be set before the table is checked, since the check decides then which
  // columns it expects. The plain table made above is thereby extended in place.
  FDB->ForceExtendedProjectManager = true;
  ASSERT_TRUE(FDB->PRJMAN_CheckTable());
  for (const char* c : {"PRJ_REPORT", "PRJ_TITLE", "PRJ_CLIENT", "PRJ_GEOPOS", "PRJ_RQCLNT", "PRJ_RQCONT", "PRJ_RQLTP"})
    EXPECT_TRUE(Link().QXO_FieldExists(kPRJMGR, QString::fromLatin1(c))) << c;
  Forget();
  ASSERT_TRUE(FDB->PRJMAN_CheckTable());  // finds them and adds nothing
  // Sixteen after two checks: had the second run added the seven columns again, to the table or to
  // the structure, this count would be higher.
  EXPECT_EQ(FDB->DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("PRJMGR"))->FieldDefs()->Count(), 16);
  // Three additional parameters fill the first three extended columns.
  auto p = TGClass_ProjectParams::CreateRoot();
  QString error;
  ASSERT_TRUE(FDB->PRJMAN_PrepareProjectParams(*p, QStringLiteral("EXT001"), QStringLiteral("N"), QStringLiteral("A"),
                                               QString(), QStringLiteral("R"), QStringLiteral("T"), QStringLiteral("C"),
                                               QString(), QString(), QString(), QString(), error));
  // Each line fills one extended column in order: R goes to PRJ_REPORT, T to PRJ_TITLE, C to
  // PRJ_CLIENT. With no fourth line, PRJ_GEOPOS stays empty.
  p->EnhancedProjectParams()->SetText(QStringLiteral("R\r\nT\r\nC"));
  FDB->PRJMAN_HandleProjectParams(tecmd_insert, *p);
  EXPECT_EQ(Values(QStringLiteral("SELECT PRJ_REPORT FROM LOCPRMGR")), QStringList{"R"});
  EXPECT_EQ(Values(QStringLiteral("SELECT PRJ_CLIENT FROM LOCPRMGR")), QStringList{"C"});
  EXPECT_TRUE(Values(QStringLiteral("SELECT PRJ_GEOPOS FROM LOCPRMGR")).value(0).isEmpty());
  EXPECT_TRUE(FDB->PRJMAN_PrjIdExists(QStringLiteral("EXT001")));
  // The apostrophes belong to the id looked for. Put into the statement unescaped, they would end
  // the literal and make the condition true for every row; the expected answer no shows that the
  // text is compared as a whole.
  EXPECT_FALSE(FDB->PRJMAN_PrjIdExists(QStringLiteral("EXT00' OR '1'='1")));
  // The similar name hides a different contract: PRJMAN_PrjIdExists answers yes or no, whereas
  // PRJMAN_PrjIdExist raises an error when the id is already taken.
  EXPECT_THROW(FDB->PRJMAN_PrjIdExist(QStringLiteral("EXT001")), EQuarloError);
  // An update keeps the row, a delete removes it.
  p->SetPrjName(QStringLiteral("New"));
  FDB->PRJMAN_HandleProjectParams(tecmd_update, *p);
  EXPECT_EQ(Values(QStringLiteral("SELECT PRJ_NAME FROM LOCPRMGR")), QStringList{"New"});
  FDB->PRJMAN_HandleProjectParams(tecmd_delete, *p);
  EXPECT_FALSE(FDB->PRJMAN_PrjIdExists(QStringLiteral("EXT001")));
}

TEST_P(LiveProjectTables, TheProjectListFollowsItsSettings) {
  FDB->STRUCTURE_CheckSystemTables(true);
  AddProject(QStringLiteral("AAAAA1"), QStringLiteral("Zeta"), QStringLiteral("01.01.2020"));
  AddProject(QStringLiteral("BBBBB2"), QStringLiteral("Alpha"), QStringLiteral("01.01.2022"));
  AddProject(QStringLiteral("CCCCC3"), QStringLiteral("Mid"), QStringLiteral("01.01.2021"));
  Link().ExecuteSQL(QStringLiteral("INSERT INTO LOCPRMGR (PRJ_ID, PRJ_NAME) VALUES ('abc', '')"));
  const QString section = QStringLiteral("LIVE");
  TGClass_ProjectList& list = *FDB->ProjectList();
  // Reads the list anew on each call, so the same helper serves after every one of the reads
  // below.
  auto names = [&] {
    QStringList out;
    for (TGClass_ProjectParams* p : list.Projects()) out.append(p->PrjName());
    return out;
  };
  RegWriteInteger(QStringLiteral("Database"), section, QStringLiteral("ProjectListOrder"), 3);  // counts as the name
  // The list is read under the busy cursor, which goes again afterwards, also on a connection
  // that shows none for its own statements.
  Link().SetShowQXOCursor(false);
  const qint32 cursors = WaitCursorCount();
  QList<qint32> cursorsWhileRead;
  // The hook runs while a statement is being read, the only moment at which the cursor count can
  // be seen raised. Other statements are left out, as they say nothing about the list.
  Link().OnReadStatement = [&](const QString& ASQL) {
    if (ASQL.contains(QStringLiteral("LOCPRMGR"), Qt::CaseInsensitive)) cursorsWhileRead.append(WaitCursorCount());
  };
  FDB->PRJMAN_ReadProjectList(list, false, false);
  // Removed at once, because the hook writes into a local list by reference and would otherwise go
  // on recording during the later reads.
  Link().OnReadStatement = nullptr;
  Link().SetShowQXOCursor(true);
  ASSERT_FALSE(cursorsWhileRead.isEmpty());
  for (const qint32 c : cursorsWhileRead) EXPECT_GT(c, cursors);
  // The count must return to its starting value exactly; a cursor taken but not given back would
  // leave the program looking busy.
  EXPECT_EQ(WaitCursorCount(), cursors);
  EXPECT_EQ(names(), QStringList({"???", "Alpha", "Mid", "Zeta"}));
  TGClass_ProjectParams* abc = list.FindProjectParams(QStringLiteral("???ABC"));
  ASSERT_NE(abc, nullptr);
  EXPECT_EQ(abc->PrjDatabaseName(), QStringLiteral("LIVE"));
  RegWriteInteger(QStringLiteral("Database"), section, QStringLiteral("ProjectListOrder"), 6);
  FDB->PRJMAN_ReadProjectList(list, false, false);
  // Newest first (where a server sorts the row without a date is its own affair).
  QStringList dated = names();
  // Alpha is from 2022, Mid from 2021 and Zeta from 2020, so newest first gives this order and
  // oldest first would give its reverse.
  dated.removeAll(QStringLiteral("???"));
  EXPECT_EQ(dated, QStringList({"Alpha", "Mid", "Zeta"}));
  // Not shown: a filled list stays; the open ignores the setting.
  RegWriteInteger(QStringLiteral("Database"), section, QStringLiteral("ShowProjectList"), 0);
  Link().ExecuteSQL(QStringLiteral("DELETE FROM LOCPRMGR WHERE PRJ_ID = 'abc'"));
  // The row abc is already deleted, yet the count stays at 4, which shows that nothing was read.
  // With the second argument true the setting is passed over, and the same table yields 3.
  FDB->PRJMAN_ReadProjectList(list, false, false);
  EXPECT_EQ(list.Count(), 4);
  FDB->PRJMAN_ReadProjectList(list, true, false);
  EXPECT_EQ(list.Count(), 3);
  // A condition is one condition of one read.
  RegWriteString(QStringLiteral("Database"), section, QStringLiteral("ProjectListWhere"), QStringLiteral("PRJ_NAME <> 'Mid'"));
  FDB->PRJMAN_ReadProjectList(list, true, false);
  EXPECT_EQ(list.Count(), 2);
  RegWriteString(QStringLiteral("Database"), section, QStringLiteral("ProjectListWhere"),
                 QStringLiteral("1=1; DELETE FROM LOCPRMGR"));
  EXPECT_THROW(FDB->PRJMAN_ReadProjectList(list, true, false), EQuarloError);
  // Counted directly in the table and not through the list, to show that the DELETE behind the
  // semicolon did not run.
  EXPECT_EQ(Values(QStringLiteral("SELECT COUNT(*) FROM LOCPRMGR")), QStringList{"3"});
  FDB->PRJMAN_ReadProjectList(list, true, true);  // the condition ignored
  EXPECT_EQ(list.Count(), 3);
  // A statement end the server reads outside its own quoting is refused before the server
  // sees it (an apostrophe inside an escape string, a bracketed name, a backtick name).
  const QString hostile = GetParam() == TTestServer::PG ? QStringLiteral("PRJ_NAME <> E'\\'' ; DELETE FROM LOCPRMGR; --'")
                          : GetParam() == TTestServer::SQLite ? QStringLiteral("[PRJ_NAME'] <> 'x'; DELETE FROM LOCPRMGR; --'")
                                                              : QStringLiteral("`PRJ_NAME'` <> 'x'; DELETE FROM LOCPRMGR; --'");
  // In the PostgreSQL case, \' inside the E string is an escaped apostrophe and the next one
  // closes the literal, so the semicolon ends the statement. Read by standard quoting, the two
  // apostrophes would be one doubled mark and the semicolon would seem to be text.
  RegWriteString(QStringLiteral("Database"), section, QStringLiteral("ProjectListWhere"), hostile);
  try {
    FDB->PRJMAN_ReadProjectList(list, true, false);
    ADD_FAILURE() << "the condition was run";
  } catch (const EQuarloError& e) {
    // The exact refusal text is compared because an error from the server would also be an
    // EQuarloError. Only the text tells that the condition was turned down before it was sent.
    EXPECT_TRUE(e.Message().contains(ResStrFmt(QX_ProjectListWhereRefused, {QStringLiteral(";")})))
        << e.Message().toStdString();
  }
  EXPECT_EQ(Values(QStringLiteral("SELECT COUNT(*) FROM LOCPRMGR")), QStringList{"3"});
  // Marks inside a string literal are text of the administrator's condition.
  RegWriteString(QStringLiteral("Database"), section, QStringLiteral("ProjectListWhere"),
                 QStringLiteral("PRJ_NAME <> 'Mid #2; -- /*'"));
  // No project bears that name, so all three pass. The semicolon and the comment marks must
  // neither be refused nor cut the condition short.
  FDB->PRJMAN_ReadProjectList(list, true, false);
  EXPECT_EQ(list.Count(), 3);
  RegWriteString(QStringLiteral("Database"), section, QStringLiteral("ProjectListWhere"), QString());
  // A source named with its schema is read as written.
  QString schema = Link().DBOwner();
  // A name from DBOwner is put before the table name as it stands; the dot is added only to the
  // names worked out here.
  if (schema.isEmpty())
    schema = (GetParam() == TTestServer::SQLite  ? QStringLiteral("main")
              : GetParam() == TTestServer::PG      ? Values(QStringLiteral("SELECT current_schema()")).value(0)
                                                   : Values(QStringLiteral("SELECT DATABASE()")).value(0)) +
             u'.';
  Link().SetProjectListDataSource(schema + QStringLiteral("LOCPRMGR"));
  FDB->PRJMAN_ReadProjectList(list, true, false);
  EXPECT_EQ(list.Count(), 3);
  Link().SetProjectListDataSource(schema + QStringLiteral("NOSUCHTABLE"));
  try {
    FDB->PRJMAN_ReadProjectList(list, true, false);
    ADD_FAILURE() << "read a table that does not exist";
  } catch (const EQuarloError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("ProjectListDataSource"))) << e.Message().toStdString();
  }
  // Goes back to the default source, or the reads below would still look for the missing table.
  Link().SetProjectListDataSource(QString());
  if (GetParam() == TTestServer::PG) {
    // A condition whose function writes (a sequence step) fails in the read-only read.
    Link().QXO_FDC_ExecuteScalar(QStringLiteral("CREATE SEQUENCE qx_where_seq"));
    RegWriteString(QStringLiteral("Database"), section, QStringLiteral("ProjectListWhere"),
                   QStringLiteral("nextval('qx_where_seq') > 0"));
    EXPECT_THROW(FDB->PRJMAN_ReadProjectList(list, true, false), EQuarloError);
    // A fresh sequence has is_called false, and the first successful nextval would set it. The 0
    // therefore shows that the step never took hold, and the CASE gives a number in place of the
    // server's own spelling of a boolean.
    EXPECT_EQ(Values(QStringLiteral("SELECT CASE WHEN is_called THEN 1 ELSE 0 END FROM qx_where_seq")), QStringList{"0"});
    // The failed read must also end its own transaction, as later statements on this link would
    // otherwise be caught in it.
    EXPECT_FALSE(Link().InTransaction());
  }
  // The list read again after the condition failed works as before.
  RegWriteString(QStringLiteral("Database"), section, QStringLiteral("ProjectListWhere"), QString());
  FDB->PRJMAN_ReadProjectList(list, true, false);
  EXPECT_EQ(list.Count(), 3);
}

// The conditions kept because the check once took them although their server reads a second
// statement in them: replayed through the project list's read on each server, none runs
// anything beside the one SELECT, every project row stays and the read raises a clear error
// with the hint to the condition.
TEST_P(LiveProjectTables, TheKeptConditionsRunNoSecondStatementAndEveryProjectStays) {
  FDB->STRUCTURE_CheckSystemTables(true);
  AddProject(QStringLiteral("AAAAA1"), QStringLiteral("Zeta"));
  AddProject(QStringLiteral("BBBBB2"), QStringLiteral("Alpha"));
  const QString section = QStringLiteral("LIVE");
  TGClass_ProjectList& list = *FDB->ProjectList();
  for (const TKeptCondition& c : KeptProjectListConditions()) {
    // Names the condition in the output of any failure within this pass; without it a failing
    // entry of the list could not be told from the others.
    SCOPED_TRACE(c.Name.toStdString());
    RegWriteString(QStringLiteral("Database"), section, QStringLiteral("ProjectListWhere"), c.Where);
    try {
      FDB->PRJMAN_ReadProjectList(list, true, false);
      ADD_FAILURE() << "the condition was read";
    } catch (const EQuarloError& e) {
      EXPECT_TRUE(e.Message().contains(ResStr(2808))) << e.Message().toStdString();
    }
    // Checked after every condition and not once at the end, so that a lost or added row is
    // reported under the condition that caused it.
    EXPECT_EQ(Values(QStringLiteral("SELECT COUNT(*) FROM LOCPRMGR")), QStringList{"2"});
    EXPECT_FALSE(Link().InTransaction());
  }
  // The read that follows lists every project.
  RegWriteString(QStringLiteral("Database"), section, QStringLiteral("ProjectListWhere"), QStringLiteral("PRJ_NAME <> ''"));
  FDB->PRJMAN_ReadProjectList(list, true, false);
  EXPECT_EQ(list.Count(), 2);
  RegWriteString(QStringLiteral("Database"), section, QStringLiteral("ProjectListWhere"), QString());
}

TEST_P(LiveProjectTables, AProjectListSourceOfNullReadsNothing) {
  // The word null as a source switches the project list off. The read then ends without an error,
  // and it neither registers the PRJMGR structure nor creates its table, as the three checks below
  // confirm.
  Link().SetProjectListDataSource(QStringLiteral("null"));
  FDB->PRJMAN_ReadProjectList(*FDB->ProjectList(), true, false);
  EXPECT_EQ(FDB->ProjectList()->Count(), 0);
  EXPECT_FALSE(FDB->DatabaseStructures()->HasTable(QStringLiteral("PRJMGR")));
  EXPECT_FALSE(FDB->TABLE_Exists(kPRJMGR));
  // A source that is no table name is refused before it reaches a statement, naming the setting.
  Link().SetProjectListDataSource(QStringLiteral("LOCPRMGR; DROP TABLE X"));
  try {
    FDB->PRJMAN_ReadProjectList(*FDB->ProjectList(), true, false);
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("ProjectListDataSource"))) << e.Message().toStdString();
  }
}

TEST_P(LiveProjectTables, TheProjectManagerPicturesTheTable) {
  TQuarloProjectManager& manager = *FDB->ProjectManager();
  // No project table exists at this point. The manager must accept that and stay empty instead of
  // raising an error.
  manager.Initialize(FDB->QXODatabase());
  EXPECT_EQ(manager.Count(), 0);
  FDB->STRUCTURE_CheckSystemTables(true);
  // Beta is added before Alpha, so that Alpha at index 0 shows an order by name and not by
  // insertion.
  auto b = AddProject(QStringLiteral("BBBBB2"), QStringLiteral("Beta"));
  auto a = AddProject(QStringLiteral("AAAAA1"), QStringLiteral("Alpha"));
  // The manager holds the state of its last Initialize. The projects added since then appear only
  // after it is initialized again.
  manager.Initialize(FDB->QXODatabase());
  ASSERT_EQ(manager.Count(), 2);
  EXPECT_EQ(manager.GetProjectItemByIndex(0)->DisplayName(), QStringLiteral("Alpha"));
  EXPECT_EQ(manager.GetProjectItemByIndex(1)->PrjID(), QStringLiteral("BBBBB2"));
  // An index outside 0 to Count() - 1, on either side, gives a null pointer and no error, so
  // callers have to test the result.
  EXPECT_EQ(manager.GetProjectItemByIndex(-1), nullptr);
  EXPECT_EQ(manager.GetProjectItemByIndex(2), nullptr);
  // Searched in lower case to show that the case of a GUID doesn't matter.
  TQuarloProjectItem* found = manager.FindProjectItem(b->PrjGUID().toLower());
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->DisplayName(), QStringLiteral("Beta"));
  EXPECT_TRUE(found->Value(QStringLiteral("prj_alias")).isEmpty());
}

// What the query subsystem would make of the queries: their parts, recorded.
class TRecordingQuerySink : public IQuarloProjectQuerySink {
 public:
  void Clear() override { Queries.clear(); }
  // Keeps a copy of the query, so the test can examine it after the builder has returned.
  void AddQuery(const TObjectTypeProjectQuery& AQuery) override { Queries.push_back(AQuery); }
  std::vector<TObjectTypeProjectQuery> Queries;
};

TEST_P(LiveProjectTables, OneLocationQueryPerObjectTypeWithAGeneralDataTable) {
  FDB->STRUCTURE_CheckSystemTables(true);
  auto a = AddProject(QStringLiteral("AAAAA1"), QStringLiteral("A"));
  auto b = AddProject(QStringLiteral("BBBBB2"), QStringLiteral("B"));
  TQXOTable rows;
  // Only four registry columns are described, and the insert fills just these. Their order here
  // fixes the positions 0 to 3 used when the records are filled.
  rows.FieldDefs.Add({QStringLiteral("PRJ_ID"), quardft_Text, 6, 0, ftString, 0});
  rows.FieldDefs.Add({QStringLiteral("LOCID"), quardft_Int, 4, 0, ftInteger, 1});
  rows.FieldDefs.Add({QStringLiteral("LOCTYPE"), quardft_Text, 8, 0, ftString, 2});
  rows.FieldDefs.Add({QStringLiteral("ProjectGUID"), quardft_Text, 38, 0, ftString, 3});
  int n = 0;
  // The first entry spells out the tuple type, and the braces after it are converted to that type.
  // The rows get the object numbers 1, 2 and 3: project A has one BOHRUNG, project B a BOHRUNG and
  // a PEGEL.
  for (const auto& [id, guid, type] : {std::tuple{"AAAAA1", a->PrjGUID(), "BOHRUNG"}, {"BBBBB2", b->PrjGUID(), "BOHRUNG"},
                                       {"BBBBB2", b->PrjGUID(), "PEGEL"}}) {
    TQXO_DF_DataRecord* r = rows.AppendRecord(++n);
    r->SetStringValue(0, QString::fromLatin1(id));
    r->SetIntValue(1, n);
    r->SetStringValue(2, QString::fromLatin1(type));
    r->SetStringValue(3, guid);
  }
  Link().InsertTableData(kLOCREG, rows, true);
  auto defs = TGClass_ObjectTypeDefinitions::CreateRoot();
  defs->ObjectTypes()->AddObjectType(QStringLiteral("BOHRUNG"))->SetCoreTableDescriptors({"BOHRDAT1", "BOHRLAY1"});
  defs->ObjectTypes()->AddObjectType(QStringLiteral("PEGEL"))->SetCoreTableDescriptors({"PEGLAY1"});
  // Adds a core table with the type number that decides about queries. BOHRDAT1 with type 1 counts
  // as the general data table; the tables with type 2 don't, so PEGEL has none.
  auto table = [&](const char* desc, quint16 type) {
    defs->AddCoreTableStructure(QLatin1String(desc))->Description()->SetTab_Type(type);
  };
  table("BOHRDAT1", 1);
  table("BOHRLAY1", 2);
  table("PEGLAY1", 2);
  TQuarloProjectManager& manager = *FDB->ProjectManager();
  manager.Initialize(FDB->QXODatabase());
  TRecordingQuerySink sink;
  // A leftover entry placed there on purpose. The size of 1 below holds only if the builder clears
  // the sink before adding its own query.
  sink.Queries.push_back({});  // emptied first
  manager.BuildObjectTypeProjectQueries(a->PrjGUID(), sink, *defs);
  ASSERT_EQ(sink.Queries.size(), 1u);
  const TObjectTypeProjectQuery& q = sink.Queries[0];
  // Stops before the indexed reads below if a table is missing.
  ASSERT_EQ(q.Tables.size(), 3);
  EXPECT_EQ(q.Tables[0], QStringLiteral("QUARLO_LOC_BOHRDAT1"));
  EXPECT_EQ(q.Tables[1], kLOCREG);
  EXPECT_EQ(q.Tables[2], kPRJMGR);
  // The registry is joined to the project table by GUID, and the data table to the registry by
  // project id and object number together. The number alone would mix objects of different
  // projects, since it repeats between them.
  EXPECT_EQ(q.JoinText, QStringLiteral("QUARLO_LOC_BOHRDAT1 INNER JOIN (QUARLO_LOC_LOCREG INNER JOIN LOCPRMGR ON "
                                       "QUARLO_LOC_LOCREG.ProjectGUID = LOCPRMGR.QUARLOGUID) ON "
                                       "(QUARLO_LOC_BOHRDAT1.PRJ_ID = QUARLO_LOC_LOCREG.PRJ_ID) AND "
                                       "(QUARLO_LOC_BOHRDAT1.LOCID = QUARLO_LOC_LOCREG.LOCID)"));
  // The positions in this list are part of the contract with the receiver of the query. Reading
  // with value() gives an empty text for a missing position, so a short list fails the comparison
  // and doesn't crash.
  EXPECT_EQ(q.DestinationFields.value(7), QStringLiteral("QUARLO_LOC_LOCREG.EPSG"));
  EXPECT_EQ(q.DestinationFields.value(3), QStringLiteral("QUARLO_LOC_LOCREG.INVID"));
  EXPECT_EQ(q.VisualFields, QStringList{"QUARLO_LOC_LOCREG.LONGNAME"});
  EXPECT_EQ(q.ResultFields, QStringList({"QUARLO_LOC_LOCREG.INVID", "QUARLO_LOC_LOCREG.LONGNAME",
                                         "QUARLO_LOC_LOCREG.SHORTNAME"}));
}
}  // namespace

// Each test runs once per server, and the server's name is appended to the test name so that
// results can be told apart and filtered. Google Test accepts only letters, digits and underscores
// in such a name, and no name may occur twice.
INSTANTIATE_TEST_SUITE_P(Servers, LiveProjectTables,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });
