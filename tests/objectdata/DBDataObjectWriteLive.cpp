// Creating and saving objects live on every test server: the numbers of new objects and the
// switch to a new project id, the write-protected project, the long name, one transaction
// per create and per save (a failure leaves the stored object as it was), a number taken by
// another writer, the change commands of a save, tables replaced in batches, history rows,
// data-sequence blobs and class-data blobs; and the maintenance operations that load, change
// and save one object.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "../project/LiveFileDatabaseTest.h"
#include "base/EXT_EXC.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_DBData_ObjectBlobs.h"
#include "project/TG_Database.h"
#include "project/TG_ProjectParams.h"
#include "support/ProgressDouble.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

// One core table for Type(): its descriptor, the table type, the fields behind the two key fields
// and the option bits. The table type is also what Load() takes in its sets.
struct TDef {
  const char* Descriptor;
  quint16 TableType;
  QStringList Fields;  // after LOCID and RECID; "NAME:N" numeric (":N:8:0" with length and decimals), "NAME:B" blob, "NAME:M" memo
  quint32 Options = 0;
};

constexpr quint32 kMainTab = 1u << 0;
constexpr quint32 kHistory = 1u << 9;
constexpr quint32 kClassData = 1u << 10;

class LiveObjectWrite : public LiveFileDatabaseTest {
 protected:
  void SetUp() override {
    LiveFileDatabaseTest::SetUp();
    // A skip in the base class only leaves the base class's SetUp, so this one has to stop by
    // itself before it touches the database.
    if (IsSkipped()) return;
    ASSERT_NE(FDB, nullptr);
    ASSERT_TRUE(FDB->IsOpen());
    RegisterObjectDataClasses();
    LoadAllStringResources();
    // Several tests compare English texts such as "New object" and "The project is write
    // protected.", so the language is fixed here.
    UserLanguage = gstr_english;
    // A borehole: general data, layers with history, a table always stored as a whole, data
    // sequences stored as blobs, class data as binary class streams, geometry rows.
    Type("BOHRUNG", {{"BOGEN", 1, {"SHORTNAME", "LONGNAME", "XCOORD:N"}},
                     {"BOSCH", 2, {"DEPTH:N", "CODE"}, kHistory},
                     {"BOREPL", 26, {"INTV:N:3:0", "INTVNAME", "INTCNT:N:8:0"}},
                     {"BOSNDH", 10, {"SNDID:N:3:0", "SNDNAME", "SNDDATA:B"}, kMainTab},
                     {"BOSNDV", 11, {"SNDID:N:3:0", "DEPTH:N", "SNDVALUE:C:20"}},
                     {"Q1GRDYDA", 37, {"GCLASSDATA:B"}, kClassData},
                     {"BOGEO", 34, {"GEOWKT:M"}}});
    // A borehole log of the extended project manager.
    Type("Q1BORLOG", {{"Q1GEN", 1,
                       {"SHORTNAME", "LONGNAME", "PROJNAME", "AUTHOR", "REPORTNO", "PROJTITLE", "CLIENT", "GEOGRZONE",
                        "QUARLOGUID"}}});
    // Every test creates its objects in this project, and Load() reads from it as well.
    auto p = TGClass_ProjectParams::CreateRoot();
    p->SetPrjID(QStringLiteral("AB0001"));
    p->SetPrjName(QStringLiteral("Write"));
    p->SetPrjGUID(QStringLiteral("{W1}"));
    FDB->PROJECT_Create(*p);
    Access = TGClass_DBData_Object::CreateRoot();
  }
  void TearDown() override {
    // The writer goes before the base class takes down its part, so that it is not released after
    // the database it worked on.
    Access.reset();
    LiveFileDatabaseTest::TearDown();
  }
  // Registers an object type and its core tables in the library. LOCID and RECID always come
  // first, so a table's own fields start at index 2. The tests depend on this when they set values
  // by number: in BOSCH 2 is DEPTH and 3 is CODE, in BOREPL 4 is INTCNT.
  void Type(const char* AType, std::initializer_list<TDef> ADefs) {
    TGClass_ObjectType* type = FLibrary->GetObjectTypes()->AddObjectType(QLatin1String(AType));
    type->DisplayName_LocalizeStrings()->SetString(gstr_automatic, QLatin1String(AType));
    QStringList names;
    for (const TDef& d : ADefs) {
      TGClass_TableStructure* s = FLibrary->AddCoreTableStructure(QLatin1String(d.Descriptor));
      s->Description()->SetTab_Type(d.TableType);
      s->Description()->SetTab_Opt(d.Options);
      s->Description()->DisplayName_LocalizeStrings()->SetString(gstr_automatic, QLatin1String(d.Descriptor));
      s->FieldDefs()->AddField(QStringLiteral("LOCID"), QStringLiteral("N"), 10, 0);
      s->FieldDefs()->AddField(QStringLiteral("RECID"), QStringLiteral("N"), 10, 0);
      for (const QString& f : d.Fields) {
        // NAME[:KIND[:LENGTH:DECIMALS]]
        const QStringList parts = f.split(u':');
        const QString kind = parts.value(1, QStringLiteral("C"));
        // Missing parts get defaults by kind: "CODE" becomes a text of 40, "DEPTH:N" a number of
        // 20 with 4 decimals, and a blob or memo gets length 0. "INTV:N:3:0" gives both values
        // itself.
        const int length = parts.size() > 2 ? parts[2].toInt() : kind == u"C" ? 40 : kind == u"N" ? 20 : 0;
        const int decimals = parts.size() > 3 ? parts[3].toInt() : kind == u"N" ? 4 : 0;
        s->FieldDefs()->AddField(parts[0], kind, length, decimals);
      }
      names << QLatin1String(d.Descriptor);
    }
    type->SetCoreTableDescriptors(names);
  }
  QString Table(const QString& APoolDesc) { return Link().QXO_GetSchemaPrefixTabName(APoolDesc); }
  QStringList Rows(const QString& ASQL) { return Values(ASQL); }
  // Gives -1 when the query returns no row at all, so a query without a result is not taken for an
  // empty table, which gives 0.
  int Count(const QString& APoolDesc, const QString& AWhere = QString()) {
    const QStringList v = Values(QStringLiteral("SELECT COUNT(*) FROM ") + Table(APoolDesc) +
                                 (AWhere.isEmpty() ? QString() : QStringLiteral(" WHERE ") + AWhere));
    return v.isEmpty() ? -1 : v.first().toInt();
  }
  // Runs one statement past the object writer, with the values bound to the question marks in
  // order. A failed assertion leaves only this helper; the calling test is marked as failed but
  // goes on.
  void Exec(const QString& ASQL, const QVariantList& AValues = {}) {
    QSqlQuery q(Link().NativeFDConnection());
    ASSERT_TRUE(q.prepare(ASQL)) << q.lastError().text().toStdString();
    for (const QVariant& v : AValues) q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << ASQL.toStdString();
  }
  // Puts a registry row in place without creating an object. The INVID is the project id, the
  // number with four digits and six zeros: AB0001 and 9998 give AB00019998000000. AOtherProject
  // changes the PRJ_ID column only, the INVID keeps AProjectID.
  void AddRegistryRow(const QString& AProjectID, int AID, const QString& AOtherProject = QString()) {
    const QString invid = AProjectID + QStringLiteral("%1").arg(AID, 4, 10, QChar(u'0')) + QStringLiteral("000000");
    Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("LOC_LOCREG")) +
             QStringLiteral(" (PRJ_ID, LOCID, LOCTYPE, INVID, OPT_PARAM, PHYSFILE) VALUES (?, ?, 'BOHRUNG', ?, 0, '20240102')"),
         {AOtherProject.isEmpty() ? AProjectID : AOtherProject, AID, invid});
  }
  // Reads the object into a fresh instance, so that a test sees what is stored and not what an
  // earlier instance still holds. The project is fixed: an object that went to a new project id
  // cannot be read with this helper.
  TQuarloPtr<TGClass_QuarloObject> Load(qint32 AID, const TLTO_TabSet& ALoad = {}, const TLTO_TabSet& ASkip = {}) {
    TQuarloPtr<TGClass_QuarloObject> o = TGClass_QuarloObject::Database_Create(FDB);
    Access->OBJECT_LoadData(*FDB, *o, QStringLiteral("AB0001"), AID, ALoad, ASkip);
    return o;
  }
  // Looks the field up once and lists its values in record order, so a comparison with the result
  // checks the order of the records too.
  static QStringList Column(const TGClass_Table* ATable, const char* AField) {
    QStringList out;
    const int f = ATable->FindFieldIndex(QLatin1String(AField));
    for (int i = 0; i < ATable->RecordCount(); ++i) out << ATable->GetRecord(i)->GetValue(f);
    return out;
  }
  // Joins all lines of an error into one text, because the cause and the message around it are
  // separate lines and a test may look for both.
  static QString Lines(const std::exception& e) {
    QStringList lines;
    ErrorLinesToStrings(e, lines);
    return lines.join(u'|');
  }
  // A new object with three layers, two rows of the replaced table and its general data.
  qint32 NewBorehole() {
    // OBJECT_New takes the project id by reference and may replace it, so it needs a variable and
    // not a literal.
    QString project = QStringLiteral("AB0001");
    const qint32 id = Access->OBJECT_New(*FDB, QStringLiteral("BOHRUNG"), project);
    TQuarloPtr<TGClass_QuarloObject> o = Load(id);
    TGClass_Table* layers = o->TABLES_TableNeeded(QStringLiteral("BOSCH"));
    for (int i = 1; i <= 3; ++i) {
      TGClass_Record* r = layers->AppendObjectRecord();
      // Depths 1 to 3 with the codes L1 to L3, and counts 10 and 20 in BOREPL below. Many tests
      // compare with these values and with the record numbers 1 to 3, so a change here reaches all
      // of them.
      r->SetValue(2, QString::number(i));
      r->SetValue(3, QStringLiteral("L%1").arg(i));
    }
    TGClass_Table* replaced = o->TABLES_TableNeeded(QStringLiteral("BOREPL"));
    for (int i = 1; i <= 2; ++i) {
      TGClass_Record* r = replaced->AppendObjectRecord();
      r->SetValue(4, QString::number(i * 10));
    }
    // Tables stored as a whole say themselves that they changed.
    replaced->GetTableData()->WasUpdateC = true;
    // The option has the save work out for itself that the layer table changed; with 0 it would go
    // by WasUpdateC alone, which nobody has set for BOSCH.
    Access->OBJECT_SaveData(*FDB, *o, SaveLOCBit(slo_CalcUpdateFlags));
    return id;
  }

  // A new object whose class data holds one dynamic table, saved.
  qint32 NewObjectWithClassData() {
    QString project = QStringLiteral("AB0001");
    const qint32 id = Access->OBJECT_New(*FDB, QStringLiteral("BOHRUNG"), project);
    TQuarloPtr<TGClass_QuarloObject> o = Load(id);
    TGClass_Table* cls = o->TABLES_CreateObjectTable(QStringLiteral("Q1GRDYDA"));
    auto* dynamic = cls ? dynamic_cast<TGClass_DynamicMeasurementData*>(cls->TableClassData()) : nullptr;
    // Reported with ADD_FAILURE because the ASSERT macros return without a value and cannot be
    // used in a function that returns one. The number is still handed back, and the caller's own
    // checks then fail.
    if (!dynamic) {
      ADD_FAILURE() << "no class data";
      return id;
    }
    // Exactly one dynamic table: the tests count 1 after loading, add another and expect 2.
    AddItemOf<TGClass_Table>(dynamic->DynTables());
    // The flag is set by hand because the save below runs with option 0 and does not calculate
    // changes.
    cls->GetTableData()->WasUpdateC = true;
    Access->OBJECT_SaveData(*FDB, *o, 0);
    return id;
  }

  TQuarloPtr<TGClass_DBData_Object> Access;
};

TEST_P(LiveObjectWrite, NewObjectsAreNumberedFromOneAndGetTheDefaultLongName) {
  QString project = QStringLiteral("AB0001");
  EXPECT_EQ(Access->OBJECT_New(*FDB, QStringLiteral("BOHRUNG"), project), 1);
  EXPECT_EQ(project, QStringLiteral("AB0001"));
  // Both ways of creating share one sequence of numbers, so this object gets 2 and not another 1.
  EXPECT_EQ(Access->OBJECT_NewToProject(*FDB, QStringLiteral("BOHRUNG"), project), 2);
  EXPECT_EQ(Rows("SELECT LOCID FROM " + Table("LOC_LOCREG") + " ORDER BY LOCID"), (QStringList{"1", "2"}));
  // The INVID starts with the project id followed by the number in four digits, here AB0001 and
  // 0001.
  EXPECT_TRUE(Rows("SELECT INVID FROM " + Table("LOC_LOCREG") + " WHERE LOCID = 1").value(0).startsWith("AB00010001"));
  EXPECT_EQ(Rows("SELECT LONGNAME FROM " + Table("LOC_BOGEN") + " WHERE LOCID = 1"), QStringList{"New object"});
  // The long name is stored twice, in the general data and in the registry row, and both have to
  // agree.
  EXPECT_EQ(Rows("SELECT LONGNAME FROM " + Table("LOC_LOCREG") + " WHERE LOCID = 1"), QStringList{"New object"});
  // The empty geometry row.
  EXPECT_EQ(Rows("SELECT RECID FROM " + Table("LOC_BOGEO") + " WHERE LOCID = 2"), QStringList{"1"});
  // A default of the long name wins.
  FDB->ObjectTypeDefinitions()
      ->FindObjectTypeDataStructure(QStringLiteral("BOHRUNG"), 1, false, 0)
      ->FieldDefs()
      ->FindFieldDef(QStringLiteral("LONGNAME"))
      ->SetField_Def(QStringLiteral("Borehole"));
  // The default was changed only in the loaded definitions; the next creation must use it without
  // reopening the database.
  EXPECT_EQ(Access->OBJECT_New(*FDB, QStringLiteral("BOHRUNG"), project), 3);
  EXPECT_EQ(Rows("SELECT LONGNAME FROM " + Table("LOC_BOGEN") + " WHERE LOCID = 3"), QStringList{"Borehole"});
  TQuarloPtr<TGClass_QuarloObject> o = Load(3);
  EXPECT_EQ(o->GENDATA_GetLongName(), QStringLiteral("Borehole"));
}

TEST_P(LiveObjectWrite, TheRegistryRowWritesOnlyTheFieldsTheSystemStructureNames) {
  // A field of the database's registry structure that the system structure does not name
  // (no such column in the table) stays out of the row; the named ones are written.
  TGClass_TableStructure* registry = FDB->DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("LOCREG"));
  ASSERT_NE(registry, nullptr);
  // Added to the structure in memory only. An insert that named this field would fail for want of
  // the column, so a creation that succeeds already shows that the field was left out.
  auto* extra = AddItemOf<TGClass_FieldDef>(registry->FieldDefs());
  extra->SetField_Name(QStringLiteral("NOTINSYSTEM"));
  extra->SetField_Type(QStringLiteral("C"));
  extra->SetField_Len(10);
  QString project = QStringLiteral("AB0001");
  EXPECT_EQ(Access->OBJECT_New(*FDB, QStringLiteral("BOHRUNG"), project), 1);
  EXPECT_EQ(Rows("SELECT LOCTYPE FROM " + Table("LOC_LOCREG") + " WHERE LOCID = 1"), QStringList{"BOHRUNG"});
  EXPECT_EQ(Rows("SELECT LONGNAME FROM " + Table("LOC_LOCREG") + " WHERE LOCID = 1"), QStringList{"New object"});
}

TEST_P(LiveObjectWrite, AFullProjectIDGivesANewProjectIDAndVersionMarkerTen) {
  // One row with a high number is enough, since the next number follows from the highest one; the
  // numbers below it need not exist.
  AddRegistryRow(QStringLiteral("AB0001"), 9998);
  QString project = QStringLiteral("AB0001");
  EXPECT_EQ(Access->OBJECT_New(*FDB, QStringLiteral("BOHRUNG"), project), 1);
  // The id comes back through the reference parameter. A caller that went on using its old id
  // would look for object 1 in the wrong project.
  EXPECT_NE(project, QStringLiteral("AB0001"));
  EXPECT_EQ(project.size(), 6);
  EXPECT_EQ(Rows("SELECT PRJ_ID FROM " + Table("LOC_LOCREG") + " WHERE LOCID = 1"), QStringList{project});
  EXPECT_EQ(Rows("SELECT INFO_VAL FROM " + Table("SYS_SYSINFO") + " WHERE INFO_TYPE = 1"), QStringList{"10"});
}

TEST_P(LiveObjectWrite, AWriteProtectedProjectFailsBeforeAnyRow) {
  // Set on the loaded project parameters, which the creation consults, so no row of the project
  // table has to be changed for this test.
  FDB->ProjectList()->FindProjectParams(QStringLiteral("AB0001"))->SetOption(prjopt_IsReadOnly, true);
  QString project = QStringLiteral("AB0001");
  try {
    Access->OBJECT_New(*FDB, QStringLiteral("BOHRUNG"), project);
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    // The error carries the reason and the message of the failed operation together; losing either
    // one would leave the user with half the information.
    EXPECT_TRUE(Lines(e).contains(QStringLiteral("The project is write protected."))) << Lines(e).toStdString();
    EXPECT_TRUE(Lines(e).contains(QStringLiteral("The object could not be created."))) << Lines(e).toStdString();
  }
  EXPECT_FALSE(FDB->TABLE_Exists(QStringLiteral("QUARLO_LOC_BOGEN"))) << "not even the type was registered";
  EXPECT_EQ(Count("LOC_LOCREG"), 0);
}

TEST_P(LiveObjectWrite, AFailingCreateLeavesNothingStored) {
  QString project = QStringLiteral("AB0001");
  // The first creation succeeds on purpose: it makes the tables of the type, so the second can
  // only stumble over the one dropped afterwards.
  ASSERT_EQ(Access->OBJECT_New(*FDB, QStringLiteral("BOHRUNG"), project), 1);
  // The geometry table goes: the last step of the next creation fails.
  Link().ExecuteSQL("DROP TABLE " + Table("LOC_BOGEO"));
  try {
    Access->OBJECT_New(*FDB, QStringLiteral("BOHRUNG"), project);
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_TRUE(Lines(e).contains(QStringLiteral("The object could not be created."))) << Lines(e).toStdString();
  }
  // The registry and general data rows of object 2 must be gone although the failure came after
  // them; only object 1 remains.
  EXPECT_EQ(Rows("SELECT LOCID FROM " + Table("LOC_LOCREG")), QStringList{"1"});
  EXPECT_EQ(Rows("SELECT LOCID FROM " + Table("LOC_BOGEN")), QStringList{"1"});
  // A transaction left open would take in whatever is executed next on this connection and could
  // lose it later.
  EXPECT_FALSE(Link().InTransaction());
}

TEST_P(LiveObjectWrite, ANumberTakenByAnotherWriterIsSkipped) {
  QString project = QStringLiteral("AB0001");
  ASSERT_EQ(Access->OBJECT_New(*FDB, QStringLiteral("BOHRUNG"), project), 1);
  // A second connection (on SQLite, whose writers wait for each other on the file, the
  // writer's own connection) registers object 2 after the number was taken.
  std::unique_ptr<TQXODatabase> other;
  // On SQLite this stays null and the hook below writes through the writer's own connection
  // instead. A second connection would have to wait for the file lock that the creation itself
  // holds.
  if (GetParam() != TTestServer::SQLite) other = FServer->Open(QStringLiteral("OTHER"));
  QList<qint32> taken;
  // Called between taking a number and storing the object, which is the gap where another process
  // can get in first. The hook refers to local variables, so no creation may run with it after the
  // test body ends.
  Access->OnObjectIDTaken = [&](const TGClass_QuarloObject& ANew) {
    taken << qint32(ANew.ObjectID());
    // Only the first number is taken away. Without this return each new attempt would lose its
    // number again and the creation could not succeed.
    if (taken.size() > 1) return;
    const QString sql = QStringLiteral("INSERT INTO ") + Link().QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG")) +
                        QStringLiteral(" (PRJ_ID, LOCID, LOCTYPE, INVID, OPT_PARAM) VALUES ('") + ANew.ProjectID() +
                        "', " + QString::number(ANew.ObjectID()) + ", 'BOHRUNG', '" + ANew.INVID_GetLocationINVID() +
                        "', 0)";
    if (other)
      other->QXO_FDC_ExecuteScalar(sql);
    else
      Link().ExecuteSQL(sql);
  };
  EXPECT_EQ(Access->OBJECT_New(*FDB, QStringLiteral("BOHRUNG"), project), 3);
  EXPECT_EQ(taken, (QList<qint32>{2, 3}));
  EXPECT_EQ(Rows("SELECT LOCID FROM " + Table("LOC_LOCREG") + " ORDER BY LOCID"), (QStringList{"1", "2", "3"}));
  // Object 2 has a registry row from the other writer but no general data: the failed attempt left
  // nothing of its own under that number.
  EXPECT_EQ(Rows("SELECT LOCID FROM " + Table("LOC_BOGEN") + " ORDER BY LOCID"), (QStringList{"1", "3"}));
}

TEST_P(LiveObjectWrite, ASaveWritesDeletesInsertsAndUpdatesOfTheChangedRecords) {
  const qint32 id = NewBorehole();
  EXPECT_EQ(Rows("SELECT CODE FROM " + Table("LOC_BOSCH") + " WHERE LOCID = " + QString::number(id) + " ORDER BY RECID"),
            (QStringList{"L1", "L2", "L3"}));
  TQuarloPtr<TGClass_QuarloObject> o = Load(id);
  TGClass_Table* layers = o->TABLES_FindTable(QStringLiteral("BOSCH"));
  ASSERT_NE(layers, nullptr);
  ASSERT_EQ(layers->RecordCount(), 3);
  TGClass_Record* added = layers->AppendObjectRecord();  // RECID 4
  added->SetValue(2, QStringLiteral("4"));
  added->SetValue(3, QStringLiteral("L4"));
  layers->DeleteRecord(0);  // RECID 1 removed
  // After the deletion the records have moved up, so index 0 is now the record with RECID 2. The
  // state is set explicitly to mark the record for an update.
  layers->GetRecord(0)->SetValue(3, QStringLiteral("L2 changed"));
  layers->GetRecord(0)->SetRecordState(trst_update);
  Access->OBJECT_SaveData(*FDB, *o, SaveLOCBit(slo_CalcUpdateFlags) | SaveLOCBit(slo_History));
  // The remaining records keep their numbers; the gap left by RECID 1 is not closed.
  EXPECT_EQ(Rows("SELECT RECID FROM " + Table("LOC_BOSCH") + " ORDER BY RECID"), (QStringList{"2", "3", "4"}));
  EXPECT_EQ(Rows("SELECT CODE FROM " + Table("LOC_BOSCH") + " ORDER BY RECID"),
            (QStringList{"L2 changed", "L3", "L4"}));
  EXPECT_FALSE(FDB->LastSaveObjectFailed());
  // History rows of the changed and the new record, numbered from 1.
  EXPECT_EQ(Rows("SELECT HISID FROM " + Table("HIS_BOSCH") + " ORDER BY HISID"), (QStringList{"1", "2"}));
  EXPECT_EQ(Rows("SELECT CODE FROM " + Table("HIS_BOSCH") + " ORDER BY HISID"), (QStringList{"L2 changed", "L4"}));
  EXPECT_EQ(Rows("SELECT PRJ_ID FROM " + Table("HIS_BOSCH") + " WHERE HISID = 1"), QStringList{"AB0001"});
  EXPECT_EQ(Rows("SELECT LOCID FROM " + Table("HIS_BOSCH") + " WHERE HISID = 1"), QStringList{QString::number(id)});
  // A second save with history goes on from the highest number.
  TQuarloPtr<TGClass_QuarloObject> again = Load(id);
  // The state alone is enough here: no value changes, yet the record counts as updated and gets
  // history row 3.
  again->TABLES_FindTable(QStringLiteral("BOSCH"))->GetRecord(0)->SetRecordState(trst_update);
  Access->OBJECT_SaveData(*FDB, *again, SaveLOCBit(slo_CalcUpdateFlags) | SaveLOCBit(slo_History));
  EXPECT_EQ(Rows("SELECT HISID FROM " + Table("HIS_BOSCH") + " ORDER BY HISID"), (QStringList{"1", "2", "3"}));
}

TEST_P(LiveObjectWrite, AnUnchangedObjectSavedWithCalculatedFlagsWritesNothing) {
  const qint32 id = NewBorehole();
  TQuarloPtr<TGClass_QuarloObject> o = Load(id);
  int executions = 0;
  // Counts the executions on the connection. Comparing stored rows would not do, as rewriting the
  // same values would look the same.
  Link().OnExecuteBatch = [&](int) { ++executions; };
  // Set to true beforehand, because a save that writes leaves it false. If it is still true
  // afterwards, the save did not go through its writing part.
  FDB->SetLastSaveObjectFailed(true);
  Access->OBJECT_SaveData(*FDB, *o, SaveLOCBit(slo_CalcUpdateFlags));
  // The hook refers to a local counter and the connection outlives the test body, so it is removed
  // before the counter goes.
  Link().OnExecuteBatch = nullptr;
  EXPECT_EQ(executions, 0);
  EXPECT_TRUE(FDB->LastSaveObjectFailed()) << "untouched";
}

TEST_P(LiveObjectWrite, AFailingSaveLeavesTheStoredObjectAsItWas) {
  const qint32 id = NewBorehole();
  TQuarloPtr<TGClass_QuarloObject> o = Load(id);
  // The replaced table's rows are deleted first; its new content cannot be stored.
  TGClass_Table* replaced = o->TABLES_FindTable(QStringLiteral("BOREPL"));
  ASSERT_NE(replaced, nullptr);
  // INTCNT is a numeric field, so this text cannot be stored and the save fails after it has begun
  // to write.
  replaced->GetRecord(0)->SetValue(4, QStringLiteral("not a number"));
  replaced->GetRecord(0)->SetRecordState(trst_update);
  replaced->GetTableData()->WasUpdateC = true;
  // A valid change in a second table of the same save. It must disappear with the failed one, or
  // the object would be stored half old and half new.
  o->TABLES_FindTable(QStringLiteral("BOSCH"))->GetRecord(0)->SetValue(3, QStringLiteral("lost"));
  o->TABLES_FindTable(QStringLiteral("BOSCH"))->GetRecord(0)->SetRecordState(trst_update);
  try {
    Access->OBJECT_SaveData(*FDB, *o, SaveLOCBit(slo_CalcUpdateFlags));
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_TRUE(Lines(e).contains(QStringLiteral("The object could not be saved."))) << Lines(e).toStdString();
  }
  EXPECT_TRUE(FDB->LastSaveObjectFailed());
  EXPECT_FALSE(Link().InTransaction());
  // Both old rows are back although their deletion belonged to the failed save: the delete and the
  // inserts stand or fall together.
  EXPECT_EQ(Rows("SELECT INTCNT FROM " + Table("LOC_BOREPL") + " ORDER BY RECID"), (QStringList{"10", "20"}));
  EXPECT_EQ(Rows("SELECT CODE FROM " + Table("LOC_BOSCH") + " ORDER BY RECID"), (QStringList{"L1", "L2", "L3"}));
}

// Saves of several objects inside one caller's transaction: on PostgreSQL the statements of
// each save wait for the next ones (they go at the next read or the commit). The stored rows
// are those of the same saves sent each at its end, on every server.
TEST_P(LiveObjectWrite, SavesInTheCallersTransactionStoreWhatSavesSentAtTheirEndStore) {
  // Two groups of three boreholes with equal content, one for each way of sending. Object k of one
  // group is later compared with object k of the other, so both groups have to be created and
  // changed in the same way.
  std::vector<qint32> sentAtEnd, held;
  for (int i = 0; i < 3; ++i) sentAtEnd.push_back(NewBorehole());
  for (int i = 0; i < 3; ++i) held.push_back(NewBorehole());
  const auto saveAll = [&](const std::vector<qint32>& AIDs, bool ASendEach) {
    // The transaction belongs to the caller here: the saves run inside it, and only the commit
    // after the loop ends it.
    Link().QXO_BeginTransaction();
    for (size_t k = 0; k < AIDs.size(); ++k) {
      TQuarloPtr<TGClass_QuarloObject> o = Load(AIDs[k]);
      TGClass_Table* layers = o->TABLES_FindTable(QStringLiteral("BOSCH"));
      ASSERT_NE(layers, nullptr);
      // The values depend on k, so that rows mixed up between objects are noticed: the codes are
      // C0, C1, C2, the new depths 10, 11, 12 and the counts 7, 14, 21.
      layers->GetRecord(0)->SetValue(3, QStringLiteral("C%1").arg(k));
      layers->GetRecord(0)->SetRecordState(trst_update);
      // Removes the layer L2, so that each save has an update, a delete and an insert for the same
      // table, next to a table replaced as a whole. Their order matters when they are sent late.
      layers->DeleteRecord(1);
      TGClass_Record* added = layers->AppendObjectRecord();
      added->SetValue(2, QString::number(10 + k));
      added->SetValue(3, QStringLiteral("new %1").arg(k));
      TGClass_Table* replaced = o->TABLES_FindTable(QStringLiteral("BOREPL"));
      ASSERT_NE(replaced, nullptr);
      replaced->GetRecord(0)->SetValue(4, QString::number(7 * (k + 1)));
      replaced->GetTableData()->WasUpdateC = true;
      Access->OBJECT_SaveData(*FDB, *o, SaveLOCBit(slo_CalcUpdateFlags));
      if (ASendEach) {
        // Sends what this save has queued before the next object is loaded, which makes this group
        // the yardstick for the other one.
        Link().QXO_FlushStatementBatch();
      } else if (GetParam() == TTestServer::PG) {
        // Without this check the comparison could pass with nothing ever held back, and the test
        // would compare two equal ways of sending.
        EXPECT_GT(Link().PendingStatementCount(), 0u) << "the save's statements wait for the next object's";
      }
    }
    Link().QXO_CommitTransaction();
    // The commit has to send what still waits; statements left over here would be missing from the
    // stored rows.
    EXPECT_EQ(Link().PendingStatementCount(), 0u);
  };
  saveAll(sentAtEnd, true);
  saveAll(held, false);
  const auto stored = [&](qint32 AID) {
    QStringList rows;
    // The object number only selects the rows and is not among the compared columns, since the two
    // groups necessarily differ in it.
    const QString where = QStringLiteral(" WHERE LOCID = ") + QString::number(AID) + QStringLiteral(" ORDER BY RECID");
    for (const char* column : {"RECID", "DEPTH", "CODE", "PRJ_ID"})
      rows << Rows(QStringLiteral("SELECT ") + QLatin1String(column) + QStringLiteral(" FROM ") + Table("LOC_BOSCH") + where);
    for (const char* column : {"RECID", "INTV", "INTVNAME", "INTCNT"})
      rows << Rows(QStringLiteral("SELECT ") + QLatin1String(column) + QStringLiteral(" FROM ") + Table("LOC_BOREPL") + where);
    return rows;
  };
  for (size_t k = 0; k < held.size(); ++k) {
    SCOPED_TRACE(k);
    const QStringList expected = stored(sentAtEnd[k]);
    // Makes sure the yardstick itself holds the change: two groups that both failed to store
    // anything would otherwise compare as equal.
    EXPECT_TRUE(expected.contains(QStringLiteral("C%1").arg(k))) << expected.join(u' ').toStdString();
    EXPECT_EQ(stored(held[k]), expected);
  }
  EXPECT_FALSE(FDB->LastSaveObjectFailed());
}

TEST_P(LiveObjectWrite, AReplacedTableOfThousandAndOneRecordsGoesInThreeExecutions) {
  const qint32 id = NewBorehole();
  TQuarloPtr<TGClass_QuarloObject> o = Load(id);
  TGClass_Table* replaced = o->TABLES_FindTable(QStringLiteral("BOREPL"));
  replaced->ClearRecords();
  // One record more than two full batches of 500, so that the rest batch of a single row is
  // covered as well.
  for (int i = 1; i <= 1001; ++i) {
    TGClass_Record* r = replaced->AppendObjectRecord();
    r->SetValue(4, QString::number(i));
  }
  QList<int> batches;
  Link().OnExecuteBatch = [&](int ARows) { batches << ARows; };
  const QString table = FDB->SQL_GetTableName(QStringLiteral("LOC_BOREPL"));
  // Called directly and not through a save, so there is no surrounding transaction and the
  // operation has to keep delete and inserts together by itself.
  Access->OBJECT_ReplaceTableContent(*FDB, QStringLiteral("AB0001"), id, table, *replaced,
                                     *FDB->ObjectTypeDefinitions()->FindDefinitionsCoreStructure("BOREPL")->FieldDefs(), -1);
  Link().OnExecuteBatch = nullptr;
  EXPECT_EQ(batches, (QList<int>{1, 500, 500, 1})) << "the delete, then the inserts";
  EXPECT_EQ(Count("LOC_BOREPL"), 1001);
  // Compared as a number, because the servers may write the same value with or without decimals.
  EXPECT_EQ(Rows("SELECT MAX(INTCNT) FROM " + Table("LOC_BOREPL")).value(0).toDouble(), 1001.0);
  // Replaced on its own as well, the delete waits for the inserts: a record that cannot be
  // stored in the second batch leaves the stored rows as they were.
  replaced->GetRecord(700)->SetValue(4, QStringLiteral("not a number"));
  EXPECT_THROW(Access->OBJECT_ReplaceTableContent(
                   *FDB, QStringLiteral("AB0001"), id, table, *replaced,
                   *FDB->ObjectTypeDefinitions()->FindDefinitionsCoreStructure("BOREPL")->FieldDefs(), -1),
               EQuarloError);
  EXPECT_FALSE(Link().InTransaction());
  EXPECT_EQ(Count("LOC_BOREPL"), 1001);
}

TEST_P(LiveObjectWrite, ATableWithoutChangesWritesNothingYetItsDictionariesAreCollected) {
  const qint32 id = NewBorehole();
  // A database dictionary read from the layer table, loaded.
  TGClass_DictionaryRegistration* registration = CreateDictionaryRegistrationRoot();
  // The registration root is shared beyond this test. The destructor frees it even when a failed
  // assertion leaves the test early.
  struct TFree {
    ~TFree() { FreeDictionaryRegistrationRoot(); }
  } freeRegistration;
  TGClass_DictionaryRegistrationItem* item =
      registration->AddRegistrationItem(QStringLiteral("DBLAYER"), QStringLiteral("Layer codes"), QString(), 0, 0);
  item->SetIsDatabaseDictionary(true);
  // The dictionary draws on the layer table, which ties it to this object: saving the object has
  // to come across it although no layer is written.
  item->SetDatabaseSource(FDB->SQL_GetTableName(QStringLiteral("LOC_BOSCH")));
  item->SetDatabaseFieldCode(QStringLiteral("CODE"));
  item->SetDatabaseFieldLong(QStringLiteral("CODE"));
  ASSERT_NE(FDB->DICTIONARY_LoadDatabaseDictionary(QStringLiteral("DBLAYER")), nullptr);
  TQuarloPtr<TGClass_QuarloObject> o = Load(id);
  // A real change marked as an update, so there would be something to write; the save still has to
  // go by the table's flag and not by the single record.
  o->TABLES_FindTable(QStringLiteral("BOSCH"))->GetRecord(0)->SetValue(3, QStringLiteral("unsaved"));
  o->TABLES_FindTable(QStringLiteral("BOSCH"))->GetRecord(0)->SetRecordState(trst_update);
  // WasUpdateC stays false without the calculation of the change flags.
  Access->OBJECT_SaveData(*FDB, *o, 0);
  // The stored code is still L1 and not "unsaved", so the table was passed over.
  EXPECT_EQ(Rows("SELECT CODE FROM " + Table("LOC_BOSCH") + " WHERE RECID = 1"), QStringList{"L1"});
  EXPECT_EQ(Access->LastCollectedDictionaries(), QStringList{"DBLAYER"});
}

TEST_P(LiveObjectWrite, DataSequenceBlobsAreWrittenPerChangedHeader) {
  QString project = QStringLiteral("AB0001");
  const qint32 id = Access->OBJECT_New(*FDB, QStringLiteral("BOHRUNG"), project);
  const QString where = QStringLiteral(" WHERE LOCID = ") + QString::number(id);
  Exec("INSERT INTO " + Table("LOC_BOSNDH") + " (PRJ_ID, LOCID, RECID, SNDID, SNDNAME) VALUES ('AB0001', ?, 1, 3, 'S3')",
       {id});
  for (int i : {1, 2, 3})
    Exec("INSERT INTO " + Table("LOC_BOSNDV") + " (PRJ_ID, LOCID, RECID, SNDID, DEPTH, SNDVALUE) VALUES ('AB0001', ?, ?, 3, ?, ?)",
         {id, i, 4 - i, QString::number(i * 10)});
  // The values as stored in the value table, the headers marked changed: the blob is built
  // from them sorted by depth; the value rows are not written.
  TQuarloPtr<TGClass_QuarloObject> o = Load(id, TabSetOf({10, 11}), TabSetOf({10}));
  TGClass_Table* headers = o->TABLES_FindTable(QStringLiteral("BOSNDH"));
  ASSERT_NE(headers, nullptr);
  // Marks the headers without changing them: a header that counts as changed is what makes the
  // save build its blob.
  headers->GetTableData()->RecordIDs_SetAllRecordsAsUpdated();
  // From here on the values exist only in the loaded object. The blob must therefore come from
  // memory, and value rows found later could only have been written by the save.
  Exec("DELETE FROM " + Table("LOC_BOSNDV"));
  Access->OBJECT_SaveData(*FDB, *o, 0);
  QSqlQuery q(Link().NativeFDConnection());
  ASSERT_TRUE(q.exec("SELECT SNDDATA FROM " + Table("LOC_BOSNDH") + where));
  ASSERT_TRUE(q.next());
  const QByteArray blob = q.value(0).toByteArray();
  // Depth and value per line, sorted by depth (the numbers as each server gives them back).
  QList<QPair<double, double>> pairs;
  // Each line holds depth, tab and value. The text ends with a line break, so the empty part
  // behind it is skipped.
  for (const QString& line : DataSequenceBlobText(blob).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
    pairs.append({line.section(u'\t', 0, 0).toDouble(), line.section(u'\t', 1, 1).toDouble()});
  EXPECT_EQ(pairs, (QList<QPair<double, double>>{{1, 30}, {2, 20}, {3, 10}}));
  EXPECT_TRUE(DataSequenceBlobText(blob).endsWith(QStringLiteral("\r\n")));
  EXPECT_EQ(Count("LOC_BOSNDV"), 0) << "the values travel in the blob";
  // With the extraction of the blobs the value rows are written as well.
  TQuarloPtr<TGClass_QuarloObject> loaded = Load(id);
  ASSERT_NE(loaded->TABLES_FindTable(QStringLiteral("BOSNDV")), nullptr);
  loaded->TABLES_FindTable(QStringLiteral("BOSNDV"))->GetTableData()->RecordIDs_SetAllRecordsAsUpdated();
  // The same kind of save as before but with the extraction option, which is the only reason why
  // the three value rows come back.
  Access->OBJECT_SaveData(*FDB, *loaded, SaveLOCBit(slo_ExtractDSBlobs));
  EXPECT_EQ(Count("LOC_BOSNDV"), 3);
}

TEST_P(LiveObjectWrite, TheFirstClassDataSaveInsertsItsRowLaterSavesOnlyTheBlob) {
  const qint32 id = NewObjectWithClassData();
  EXPECT_EQ(Rows("SELECT RECID FROM " + Table("LOC_Q1GRDYDA")), QStringList{"1"});
  // The row names the class whose data the blob holds, so the stored id must be that of the class
  // put into the table.
  EXPECT_EQ(Rows("SELECT GCLASSID FROM " + Table("LOC_Q1GRDYDA")),
            QStringList{QString::number(TGClass_DynamicMeasurementData::ClassID)});
  // A second save: the row stays one, the blob holds the new class data.
  TQuarloPtr<TGClass_QuarloObject> again = Load(id);
  TGClass_Table* loaded = again->TABLES_FindTable(QStringLiteral("Q1GRDYDA"));
  ASSERT_NE(loaded, nullptr);
  auto* reread = dynamic_cast<TGClass_DynamicMeasurementData*>(loaded->TableClassData());
  ASSERT_NE(reread, nullptr);
  EXPECT_EQ(reread->DynTables()->Count(), 1);
  AddItemOf<TGClass_Table>(reread->DynTables());
  // A change inside the class data is announced through this flag; with option 0 the save has
  // nothing else to go by.
  loaded->GetTableData()->WasUpdateC = true;
  Access->OBJECT_SaveData(*FDB, *again, 0);
  EXPECT_EQ(Count("LOC_Q1GRDYDA"), 1);
  TQuarloPtr<TGClass_QuarloObject> third = Load(id);
  auto* last = dynamic_cast<TGClass_DynamicMeasurementData*>(third->TABLES_FindTable("Q1GRDYDA")->TableClassData());
  ASSERT_NE(last, nullptr);
  // Two dynamic tables in a single row: the second save replaced the blob and did not add a row
  // beside the old one.
  EXPECT_EQ(last->DynTables()->Count(), 2);
}

// The archive with its one entry's time (local and central header) set to noon of 1 January
// 2001, as an earlier save would have stored it: a fresh pack has the time of its own minute.
QByteArray WithEntryTimeOf2001(QByteArray AZip) {
  auto put = [&](qsizetype AAt) {
    // The MS-DOS format: the hour starts at bit 11 of the time; the date holds the years since
    // 1980 from bit 9, the month from bit 5 and the day. 2001 is year 21, so the date is 21 * 512
    // + 32 + 1 = 10785.
    const quint16 time = 12 << 11, date = (21 << 9) | (1 << 5) | 1;
    AZip[AAt] = char(time & 0xff);
    AZip[AAt + 1] = char(time >> 8);
    AZip[AAt + 2] = char(date & 0xff);
    AZip[AAt + 3] = char(date >> 8);
  };
  const qsizetype local = AZip.indexOf(QByteArray("PK\x03\x04", 4));
  const qsizetype central = AZip.indexOf(QByteArray("PK\x01\x02", 4));
  // An archive without these headers gives an empty result, which the caller's assertion turns
  // into a failure of the test.
  if (local < 0 || central < 0) return QByteArray();
  // The time is at offset 10 of the local header but at 12 of the central one, which has an
  // additional version field in front. The ZIP checksum covers the entry's content only, so the
  // archive stays readable.
  put(local + 10);
  put(central + 12);
  return AZip;
}

TEST_P(LiveObjectWrite, AnUnchangedClassDataSaveStoresTheBytesItWasReadWithAChangedOneNewBytes) {
  const qint32 id = NewObjectWithClassData();
  // Reads the column straight from the table, past the object reader, because the test is about
  // the stored bytes. There is no condition on the object, as the test has only one row in this
  // table; without a row the result is empty.
  auto storedBlob = [&] {
    QSqlQuery q(Link().NativeFDConnection());
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT GCLASSDATA FROM ") + Table(QStringLiteral("LOC_Q1GRDYDA"))));
    return q.next() ? q.value(0).toByteArray() : QByteArray();
  };
  // With a time of 2001 the bytes can be told from any fresh pack. Two packs made within the same
  // minute might be equal and would hide that the data was packed again.
  const QByteArray old = WithEntryTimeOf2001(storedBlob());
  ASSERT_FALSE(old.isEmpty());
  Exec(QStringLiteral("UPDATE ") + Table(QStringLiteral("LOC_Q1GRDYDA")) + QStringLiteral(" SET GCLASSDATA = ?"), {old});
  // First shows that the server gives back exactly the bytes that were bound, so that a later
  // difference is due to the save.
  ASSERT_EQ(storedBlob(), old);

  // Saved unchanged, twice: the stored bytes stay those it was read with.
  TQuarloPtr<TGClass_QuarloObject> again = Load(id);
  TGClass_Table* loaded = again->TABLES_FindTable(QStringLiteral("Q1GRDYDA"));
  ASSERT_NE(loaded, nullptr);
  // Two rounds, because the first save must not use up or replace the archive kept for the object.
  for (int save = 0; save < 2; ++save) {
    loaded->GetTableData()->WasUpdateC = true;
    Access->OBJECT_SaveData(*FDB, *again, 0);
    EXPECT_EQ(storedBlob(), old) << "save " << save;
  }
  EXPECT_EQ(Count("LOC_Q1GRDYDA"), 1);

  // Changed: new bytes that hold the change.
  auto* reread = dynamic_cast<TGClass_DynamicMeasurementData*>(loaded->TableClassData());
  ASSERT_NE(reread, nullptr);
  AddItemOf<TGClass_Table>(reread->DynTables());
  loaded->GetTableData()->WasUpdateC = true;
  Access->OBJECT_SaveData(*FDB, *again, 0);
  const QByteArray changed = storedBlob();
  EXPECT_NE(changed, old);
  // Releases the object before the data is read again, so the next checks rest on the stored blob
  // and not on the instance that was changed.
  again.reset();
  TQuarloPtr<TGClass_QuarloObject> third = Load(id);
  auto* last = dynamic_cast<TGClass_DynamicMeasurementData*>(third->TABLES_FindTable("Q1GRDYDA")->TableClassData());
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->DynTables()->Count(), 2);
  // And that one, saved unchanged, keeps its own bytes.
  third->TABLES_FindTable("Q1GRDYDA")->GetTableData()->WasUpdateC = true;
  Access->OBJECT_SaveData(*FDB, *third, 0);
  // The archive that replaced the old one is kept in the same way after it has been loaded.
  EXPECT_EQ(storedBlob(), changed);
}

TEST_P(LiveObjectWrite, AHistoryNumberTakenByAnotherWriterIsSkipped) {
  const qint32 id = NewBorehole();
  TQuarloPtr<TGClass_QuarloObject> o = Load(id);
  o->TABLES_FindTable(QStringLiteral("BOSCH"))->GetRecord(0)->SetValue(3, QStringLiteral("changed"));
  o->TABLES_FindTable(QStringLiteral("BOSCH"))->GetRecord(0)->SetRecordState(trst_update);
  // As with the object numbers: a second connection (SQLite: the writer's own) stores
  // history row 1 after the number was taken.
  std::unique_ptr<TQXODatabase> other;
  // Null on SQLite, where the hook uses the writer's own connection, as in the test with the
  // object numbers.
  if (GetParam() != TTestServer::SQLite) other = FServer->Open(QStringLiteral("OTHER"));
  QList<qint32> taken;
  // Called with the history table and the first number taken for it, before the history rows are
  // stored; a row written here therefore collides with them.
  Access->OnHistoryIDTaken = [&](const QString& ATable, qint32 AFirst) {
    taken << AFirst;
    // Later attempts are left alone, so the save can succeed with the next number.
    if (taken.size() > 1) return;
    const QString sql = QStringLiteral("INSERT INTO ") + Link().QXO_GetSchemaTabName(ATable) +
                        QStringLiteral(" (HISID, PRJ_ID, LOCID, RECID, CODE) VALUES (") + QString::number(AFirst) +
                        QStringLiteral(", 'ZZ0001', 1, 1, 'other writer')");
    if (other)
      other->QXO_FDC_ExecuteScalar(sql);
    else
      Link().ExecuteSQL(sql);
  };
  Access->OBJECT_SaveData(*FDB, *o, SaveLOCBit(slo_CalcUpdateFlags) | SaveLOCBit(slo_History));
  // The first attempt with 1 collided, the second took 2. The list would have one entry only if no
  // collision had happened.
  EXPECT_EQ(taken, (QList<qint32>{1, 2}));
  EXPECT_EQ(Rows("SELECT CODE FROM " + Table("HIS_BOSCH") + " ORDER BY HISID"),
            (QStringList{"other writer", "changed"}));
  // The collision concerns the history alone; the change of the layer itself has to be stored as
  // well.
  EXPECT_EQ(Rows("SELECT CODE FROM " + Table("LOC_BOSCH") + " WHERE RECID = 1"), QStringList{"changed"});
}

TEST_P(LiveObjectWrite, OneRecordIsWrittenAtOnceAndTheStoredIDsFollow) {
  const qint32 id = NewBorehole();
  TQuarloPtr<TGClass_QuarloObject> o = Load(id);
  TGClass_Table* layers = o->TABLES_FindTable(QStringLiteral("BOSCH"));
  TGClass_Record* added = layers->AppendObjectRecord();
  added->SetValue(2, QStringLiteral("9"));
  added->SetValue(3, QStringLiteral("single"));
  // Writes this one record without a save of the whole object. The prefix LOC_ chooses the table
  // of current data.
  Access->OBJECT_RecordAction(*FDB, *o, *layers, *added, tecmd_insert, QStringLiteral("LOC_"));
  EXPECT_EQ(Rows("SELECT CODE FROM " + Table("LOC_BOSCH") + " WHERE RECID = 4"), QStringList{"single"});
  // The object in memory has to follow the database: the record counts as read and its number
  // joins the list of stored ones. Otherwise the object would still regard a stored record as new.
  EXPECT_EQ(added->RecordState(), trst_read);
  EXPECT_TRUE(layers->GetTableData()->RecordIDs_RecordIdInList(4));
  added->SetValue(3, QStringLiteral("single changed"));
  Access->OBJECT_RecordAction(*FDB, *o, *layers, *added, tecmd_update, QStringLiteral("LOC_"));
  EXPECT_EQ(Rows("SELECT CODE FROM " + Table("LOC_BOSCH") + " WHERE RECID = 4"), QStringList{"single changed"});
  // The record passed is the first of the table, RECID 1. The row goes at once, and the number
  // leaves the list of stored records.
  Access->OBJECT_RecordAction(*FDB, *o, *layers, *layers->GetRecord(0), tecmd_delete, QStringLiteral("LOC_"));
  EXPECT_EQ(Rows("SELECT RECID FROM " + Table("LOC_BOSCH") + " ORDER BY RECID"), (QStringList{"2", "3", "4"}));
  EXPECT_FALSE(layers->GetTableData()->RecordIDs_RecordIdInList(1));
  // A table stored as a whole is not written record by record.
  TGClass_Table* replaced = o->TABLES_FindTable(QStringLiteral("BOREPL"));
  ASSERT_NE(replaced, nullptr);
  replaced->GetRecord(0)->SetValue(4, QStringLiteral("99"));
  // The value has changed in memory, but such a table is written only as a whole, so the call must
  // leave the stored rows alone.
  Access->OBJECT_RecordAction(*FDB, *o, *replaced, *replaced->GetRecord(0), tecmd_update, QStringLiteral("LOC_"));
  EXPECT_EQ(Count("LOC_BOREPL", "INTCNT = 99"), 0);
}

TEST_P(LiveObjectWrite, GeneralDataReplacementsChangeNamedFieldsOnly) {
  QString project = QStringLiteral("AB0001");
  const qint32 log = Access->OBJECT_New(*FDB, QStringLiteral("Q1BORLOG"), project);
  // Each entry has the form FIELD=value, and fields that are not listed keep what they have.
  Access->OBJECT_ReplaceObjectGeneralData(*FDB, project, log,
                                          {QStringLiteral("CLIENT=City"), QStringLiteral("AUTHOR=Mia")});
  EXPECT_EQ(Rows("SELECT CLIENT FROM " + Table("LOC_Q1GEN")), QStringList{"City"});
  // "CLIENT" without "=" changes nothing; "CLIENT=" empties the field.
  Access->OBJECT_ReplaceObjectGeneralData(*FDB, project, log, {QStringLiteral("CLIENT")});
  EXPECT_EQ(Rows("SELECT CLIENT FROM " + Table("LOC_Q1GEN")), QStringList{"City"});
  Access->OBJECT_ReplaceObjectGeneralData(*FDB, project, log, {QStringLiteral("CLIENT=")});
  // Servers and drivers differ in whether an emptied text is stored as NULL or as an empty string,
  // so both count.
  EXPECT_EQ(Count("LOC_Q1GEN", "CLIENT IS NULL OR CLIENT = ''"), 1);
  // Set by the first call and named in none of the later ones, so it has to survive them.
  EXPECT_EQ(Rows("SELECT AUTHOR FROM " + Table("LOC_Q1GEN")), QStringList{"Mia"});
}

TEST_P(LiveObjectWrite, ProjectInformationGoesIntoTheBoreholeLogsOnly) {
  QString project = QStringLiteral("AB0001");
  const qint32 log = Access->OBJECT_New(*FDB, QStringLiteral("Q1BORLOG"), project);
  const qint32 other = Access->OBJECT_New(*FDB, QStringLiteral("BOHRUNG"), project);
  // Gives client and zone a value beforehand; with empty fields one could not see whether the
  // operation left them alone or emptied them.
  Access->OBJECT_ReplaceObjectGeneralData(*FDB, project, log,
                                          {QStringLiteral("CLIENT=Before"), QStringLiteral("GEOGRZONE=Z1")});
  auto params = TGClass_ProjectParams::CreateRoot();
  params->SetPrjID(project);
  params->SetPrjName(QStringLiteral("Harbour"));
  params->SetPrjAuthor(QStringLiteral("Ann"));
  // The enhanced lines go by position: the first becomes REPORTNO and the second PROJTITLE, as the
  // checks below show.
  params->GetEnhancedProjectParams()->AddString(QStringLiteral("R-17"));
  params->GetEnhancedProjectParams()->AddString(QStringLiteral("Quay wall"));
  // Declared before the call so that it is in place to record the progress maximum.
  TProgressDouble progress;
  Access->OBJECT_ReplaceBRASKEGeneralData(*FDB, *params);
  // Two objects in the project give 3. The borehole counts for the bar although its data is not
  // touched.
  EXPECT_EQ(progress.SetMaxValue, 3) << "the bar spans the project's objects and one";
  const QString where = " WHERE LOCID = " + QString::number(log);
  EXPECT_EQ(Rows("SELECT PROJNAME FROM " + Table("LOC_Q1GEN") + where), QStringList{"Harbour"});
  EXPECT_EQ(Rows("SELECT AUTHOR FROM " + Table("LOC_Q1GEN") + where), QStringList{"Ann"});
  EXPECT_EQ(Rows("SELECT REPORTNO FROM " + Table("LOC_Q1GEN") + where), QStringList{"R-17"});
  EXPECT_EQ(Rows("SELECT PROJTITLE FROM " + Table("LOC_Q1GEN") + where), QStringList{"Quay wall"});
  // Only two enhanced lines: client and zone stay.
  EXPECT_EQ(Rows("SELECT CLIENT FROM " + Table("LOC_Q1GEN") + where), QStringList{"Before"});
  EXPECT_EQ(Rows("SELECT GEOGRZONE FROM " + Table("LOC_Q1GEN") + where), QStringList{"Z1"});
  // The object of another type keeps its general data.
  EXPECT_EQ(Rows("SELECT LONGNAME FROM " + Table("LOC_BOGEN") + " WHERE LOCID = " + QString::number(other)),
            QStringList{"New object"});
}

TEST_P(LiveObjectWrite, MaintenanceWithoutChangesWritesNothing) {
  const qint32 id = NewBorehole();
  int executions = 0;
  Link().OnExecuteBatch = [&](int) { ++executions; };
  Access->OBJECT_CalculateFormulas(*FDB, QStringLiteral("AB0001"), id);
  Access->OBJECT_CalculateGeolDesc(*FDB, QStringLiteral("AB0001"), id, true);
  // The name equals the one the object already has from its creation. A replacement by the same
  // value is no change and must not lead to a save.
  Access->OBJECT_ReplaceObjectGeneralData(*FDB, QStringLiteral("AB0001"), id, {QStringLiteral("LONGNAME=New object")});
  Link().OnExecuteBatch = nullptr;
  EXPECT_EQ(executions, 0);
  // No history row either: an operation that finds nothing to change must not leave a trace of a
  // change.
  EXPECT_EQ(Count("HIS_BOSCH"), 0);
}

TEST_P(LiveObjectWrite, DataSequenceValuesMoveIntoTheHeaderBlobs) {
  QString project = QStringLiteral("AB0001");
  const qint32 id = Access->OBJECT_New(*FDB, QStringLiteral("BOHRUNG"), project);
  // The header starts without a blob, and its SNDID 4 is what links the value rows below to it.
  Exec("INSERT INTO " + Table("LOC_BOSNDH") + " (PRJ_ID, LOCID, RECID, SNDID, SNDNAME) VALUES ('AB0001', ?, 1, 4, 'S4')",
       {id});
  for (int i : {1, 2})
    Exec("INSERT INTO " + Table("LOC_BOSNDV") + " (PRJ_ID, LOCID, RECID, SNDID, DEPTH, SNDVALUE) VALUES ('AB0001', ?, ?, 4, ?, ?)",
         {id, i, 3 - i, QStringLiteral("v%1").arg(i)});
  Access->OBJECT_ConvertSndToBlob(*FDB, QStringLiteral("AB0001"), id);
  QSqlQuery q(Link().NativeFDConnection());
  ASSERT_TRUE(q.exec("SELECT SNDDATA FROM " + Table("LOC_BOSNDH")));
  ASSERT_TRUE(q.next());
  const QStringList lines = DataSequenceBlobText(q.value(0).toByteArray()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral("\tv2"))) << "sorted by depth";
  EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\tv1")));
  EXPECT_EQ(Count("LOC_BOSNDV"), 2) << "the value rows stay";
  // The loaded object now takes its values from the blob.
  TQuarloPtr<TGClass_QuarloObject> o = Load(id);
  // Rows and blob now both hold the values. The order v2, v1 is that of the blob; read by record
  // number the rows would give v1, v2.
  EXPECT_EQ(Column(o->TABLES_FindTable(QStringLiteral("BOSNDV")), "SNDVALUE"), (QStringList{"v2", "v1"}));
}

TEST_P(LiveObjectWrite, TheGUIDIsTheGeneralDataField) {
  QString project = QStringLiteral("AB0001");
  const qint32 log = Access->OBJECT_New(*FDB, QStringLiteral("Q1BORLOG"), project);
  // Goes through the general data replacement, which shows that the GUID is an ordinary field and
  // not kept anywhere else.
  Access->OBJECT_ReplaceObjectGeneralData(*FDB, project, log, {QStringLiteral("QUARLOGUID={G-1}")});
  EXPECT_EQ(Access->OBJECT_GetGUID(*FDB, project, log), QStringLiteral("{G-1}"));
  const qint32 borehole = Access->OBJECT_New(*FDB, QStringLiteral("BOHRUNG"), project);
  // The borehole's general data table has no QUARLOGUID field; the answer is then an empty text
  // and not an error.
  EXPECT_EQ(Access->OBJECT_GetGUID(*FDB, project, borehole), QString()) << "no such field";
}

// Turns the server into the last part of the test name. GoogleTest needs these names to be unique
// and made of letters, digits and underscores, so a new server needs a name of that kind.
std::string ServerName(const ::testing::TestParamInfo<TTestServer>& i) { return TestServerName(i.param); }
INSTANTIATE_TEST_SUITE_P(Servers, LiveObjectWrite,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB), ServerName);

}  // namespace
