// Objects copied into another database as sets of rows, beside the same copy object by
// object: the destination's rows (registry, general data, layers, history, class data), the
// calls to the measurement copy and the defaults, and the failures are the same on every
// test server; the sets are taken only for types without conversion.
#include "DBDataObjectCopyFixture.h"
#include "objectdata/TG_ObjectSetCopy.h"
#include "MeasurementFixtureBuilders.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "measurements/TG_InvTypes.h"
#include "../dictionaries/UnitTestSystem.h"
#include <functional>

namespace {
class LiveObjectSetCopy : public LiveObjectCopyTest {
 protected:
  void SetUp() override {
    LiveObjectCopyTest::SetUp();
    if (IsSkipped()) return;
    // A borehole type of general data with coordinates and history, layers, class data and
    // a samples table without rows.
    Type("BOHRSET", {{"BSGEN", 1, {"SHORTNAME", "LONGNAME", "XCOORD:N", "EPSG", "QUARLOGUID"}, LiveHistoryOption},
                     {"BSSCH", 2, {"DEPTH:N", "CODE"}, LiveHistoryOption},
                     {"Q1GRDYDA", 37, {"GCLASSDATA:B"}, LiveClassDataOption},
                     {"BSPRB", 9, {"INVID", "INVNAME", "INVZEND:N"}}});
    for (int id = 11; id <= 17; ++id) {
      Register(QStringLiteral("AB0001"), "BOHRSET", id, QStringLiteral("L%1").arg(id), QStringLiteral("S%1").arg(id));
      Row("BSGEN", QStringLiteral("AB0001"), id,
          {QStringLiteral("SHORTNAME"), QStringLiteral("LONGNAME"), QStringLiteral("XCOORD"), QStringLiteral("EPSG"),
           QStringLiteral("QUARLOGUID")},
          {QStringLiteral("S%1").arg(id), QStringLiteral("Set %1").arg(id), 3500000.25 + id, QStringLiteral("31467"),
           QStringLiteral("{S%1}").arg(id)});
      // Layers whose record numbers do not follow their depths.
      for (const auto& [recid, depth] : {std::pair{1, 2.5}, std::pair{2, 0.5}, std::pair{3, 1.25}})
        Row("BSSCH", QStringLiteral("AB0001"), id, {QStringLiteral("DEPTH"), QStringLiteral("CODE")},
            {depth, QStringLiteral("C%1").arg(recid)}, recid);
      if (id % 2 == 0) continue;  // every other object with class data
      // Class data repeated in objects 11, 15 and 17, another in object 13.
      auto data = TGClass_DynamicMeasurementData::CreateRoot();
      for (int t = 0; t < (id == 13 ? 2 : 1); ++t) AddItemOf<TGClass_Table>(data->DynTables());
      Row("Q1GRDYDA", QStringLiteral("AB0001"), id, {QStringLiteral("GCLASSDATA")}, {ClassDataBlobPack(*data, true)});
    }
  }
  // The copy of AB0001 into EF0003 of a new database, by sets or object by object: the rows
  // it leaves, the calls of the doubles (the databases' names written as D) and the count of
  // executions in the destination.
  struct TResult {
    QStringList Rows, Calls;
    int Executions = 0;
  };
  TResult CopyInto(const QString& AName, bool ASets, quint32 AOptions) {
    TResult out;
    TObjectSetCopy::SetEnabled(ASets);
    TGClass_Database* destination = OpenTarget(AName);
    EXPECT_NE(destination, nullptr);
    if (!destination) return out;
    Doubles.Log.clear();
    destination->QXODatabase()->OnExecuteBatch = [&](int) { ++out.Executions; };
    Access->PROJECT_Copy(*FDB, *destination, QStringLiteral("AB0001"), QStringLiteral("EF0003"),
                         {QStringLiteral("BOHRSET"), QStringLiteral("BOHRUNG")}, {}, AOptions);
    destination->QXODatabase()->OnExecuteBatch = nullptr;
    TObjectSetCopy::SetEnabled(true);
    out.Rows = StoredRows(*destination, QStringLiteral("EF0003"), QStringLiteral("{E3}"),
                          {QStringLiteral("LOC_LOCREG"), QStringLiteral("LOC_BSGEN"), QStringLiteral("HIS_BSGEN"),
                           QStringLiteral("LOC_BSSCH"), QStringLiteral("HIS_BSSCH"), QStringLiteral("LOC_Q1GRDYDA"),
                           QStringLiteral("LOC_BOGEN"), QStringLiteral("LOC_BOSCH")});
    for (QString line : Doubles.Log) out.Calls << line.replace(AName, QStringLiteral("D"));
    return out;
  }
};

TEST_P(LiveObjectSetCopy, AProjectCopyAsSetsLeavesTheRowsAndCallsOfTheCopyObjectByObject) {
  // One clock for both copies.
  const TFixedClockScope clock;
  int run = 0;
  for (const quint32 options : {quint32(ObjectOption_UseObjectID | MeasurementOption_HandleMeasurements), quint32(0)}) {
    SCOPED_TRACE(options);
    const TResult single = CopyInto(QStringLiteral("SINGLE%1").arg(++run), false, options);
    const TResult sets = CopyInto(QStringLiteral("SETS%1").arg(run), true, options);
    ASSERT_TRUE(single.Rows.contains(QStringLiteral("LOC_LOCREG:9"))) << single.Rows.join(u'\n').toStdString();
    ASSERT_TRUE(single.Rows.contains(QStringLiteral("LOC_Q1GRDYDA:4"))) << single.Rows.join(u'\n').toStdString();
    EXPECT_EQ(sets.Rows.join(u'\n').toStdString(), single.Rows.join(u'\n').toStdString());
    EXPECT_EQ(sets.Calls.join(u'\n').toStdString(), single.Calls.join(u'\n').toStdString());
    // The seven objects of the set type went in a few statements, not in some for each.
    EXPECT_LT(sets.Executions + 7 * 3, single.Executions) << sets.Executions << " beside " << single.Executions;
  }
}

// A failing measurement copy of the second object of a set: the copy fails as object by
// object, with the same message, and leaves nothing.
TEST_P(LiveObjectSetCopy, AFailureAfterTheRowsOfASetEndsTheCopyAsObjectByObject) {
  if (GetParam() == TTestServer::MariaDB) GTEST_SKIP() << "a change of structure commits at once there";
  QStringList messages;
  int run = 0;
  for (bool sets : {false, true}) {
    Doubles.FailIn = QStringLiteral("measurements");
    Doubles.FailAtCall = 2;
    Doubles.FCalls = 0;
    TObjectSetCopy::SetEnabled(sets);
    TGClass_Database* destination = OpenTarget(QStringLiteral("FAIL%1").arg(++run));
    ASSERT_NE(destination, nullptr);
    messages << ErrorLinesOf([&] {
      Access->PROJECT_Copy(*FDB, *destination, QStringLiteral("AB0001"), QStringLiteral("EF0003"),
                           {QStringLiteral("BOHRSET")}, {}, MeasurementOption_HandleMeasurements);
    });
    TObjectSetCopy::SetEnabled(true);
    Doubles.FailIn.clear();
    EXPECT_TRUE(Objects(*destination, QStringLiteral("EF0003")).isEmpty());
    EXPECT_FALSE(destination->QXODatabase()->InTransaction());
  }
  EXPECT_TRUE(messages[0].contains(QStringLiteral("measurements refused"))) << messages[0].toStdString();
  EXPECT_EQ(messages[1], messages[0]);
}

// With the measurement data access's own copy of measurements in place of the double: the
// set's measurements, written at once, are those of the copy object by object (registry
// rows, SMPIDs against the objects' order, values), beside the same rows of the objects.
TEST_P(LiveObjectSetCopy, TheMeasurementsOfASetAreThoseOfTheCopyObjectByObject) {
  const TFixedClockScope clock;
  TGClass_DBData_Object::SetObjectMeasurementsCopy(nullptr);
  FDB->ObjectTypeDefinitions()->FindDefinitionsCoreStructure(QStringLiteral("BSPRB"))->Description()->SetTab_InvestigationType(
      QStringLiteral("PRB"));
  // The data type SDM of the investigation type PRB in a database.
  const auto measured = [](TGClass_Database& ADatabase) {
    ADatabase.MEASUREMENTS_LoadSystemData();
    TGClass_MeasurementDataType* d =
        AddTestDataType(*ADatabase.MeasurementDescription(), QStringLiteral("SDM"), nullptr, QStringLiteral("SDM data"));
    AddTestParams(*AddTestParamGroup(*d), {{QStringLiteral("CL"), QStringLiteral("N"), 1}});
    ADatabase.MEASUREMENTS_CheckDataTypeStructures(*d);
    ADatabase.MeasurementDescription()->InvTypes()->AddInvType(QStringLiteral("PRB"), mprt_PrbReg)->AddDataType(
        QStringLiteral("SDM"));
    return d;
  };
  TGClass_MeasurementDataType* sdm = measured(*FDB);
  auto table = TGClass_Table::CreateRoot();
  sdm->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*table->TableStructureInstance()->FieldDefs(), dtfltp_CompleteTable);
  for (int id = 17; id >= 11; id -= 2)
    for (int sample = 1; sample <= 2; ++sample) {
      TGClass_Record* r = table->AppendRecord();
      r->SetValue(0, QStringLiteral("AB0001%1PRB00%2").arg(id, 4, 10, QLatin1Char('0')).arg(sample));
      r->SetValue(1, QStringLiteral("PRB"));
      r->SetValue(3, QStringLiteral("S%1").arg(sample));
      r->SetValue(8, QString::number(id * 10 + sample));
    }
  TGClass_DBData_Measurements::CreateRoot()->InsertMesTableData(*FDB, *sdm, *table, 2393, 1u << msop_NewSMPID);
  QStringList stored[2];
  int executions[2] = {0, 0};
  for (int sets = 0; sets < 2; ++sets) {
    TObjectSetCopy::SetEnabled(sets == 1);
    TGClass_Database* destination = OpenTarget(QStringLiteral("MEASURED%1").arg(sets));
    ASSERT_NE(destination, nullptr);
    measured(*destination);
    destination->QXODatabase()->OnExecuteBatch = [&](int) { ++executions[sets]; };
    Access->PROJECT_Copy(*FDB, *destination, QStringLiteral("AB0001"), QStringLiteral("EF0003"),
                         {QStringLiteral("BOHRSET")}, {}, MeasurementOption_HandleMeasurements);
    destination->QXODatabase()->OnExecuteBatch = nullptr;
    stored[sets] = StoredRows(*destination, QStringLiteral("EF0003"), QStringLiteral("{E3}"),
                              {QStringLiteral("LOC_LOCREG"), QStringLiteral("LOC_BSGEN"), QStringLiteral("LOC_BSSCH")});
    for (const char* sql : {"SELECT SMPID, INVID, SMPNAME, DAT_TYPE FROM QUARLO_MES_MESREG ORDER BY SMPID",
                            "SELECT * FROM QUARLO_MES_SDMTAB01 ORDER BY SMPID"}) {
      QSqlQuery q(destination->QXODatabase()->NativeFDConnection());
      ASSERT_TRUE(q.exec(QLatin1String(sql))) << q.lastError().text().toStdString();
      while (q.next()) {
        QStringList values;
        for (int c = 0; c < q.record().count(); ++c) values << q.value(c).toString();
        stored[sets] << values.join(u'|');
      }
    }
  }
  ASSERT_EQ(stored[0].filter(QStringLiteral("PRB00")).size(), 4 * 2 * 2) << stored[0].join(u'\n').toStdString();
  EXPECT_EQ(stored[1].join(u'\n').toStdString(), stored[0].join(u'\n').toStdString());
  // The four objects' samples in a few statements, not in some for each.
  EXPECT_LT(executions[1] + 4 * 2, executions[0]) << executions[1] << " beside " << executions[0];

  // A destination whose sample registry refuses the rows: the set's write is taken back and
  // the copy fails as object by object, with the same message, leaving nothing.
  if (GetParam() == TTestServer::MariaDB) return;  // a change of structure commits at once there
  QStringList messages;
  for (int sets = 0; sets < 2; ++sets) {
    TObjectSetCopy::SetEnabled(sets == 1);
    TGClass_Database* destination = OpenTarget(QStringLiteral("REFUSING%1").arg(sets));
    ASSERT_NE(destination, nullptr);
    measured(*destination);
    destination->QXODatabase()->ExecuteSQL(QStringLiteral("DROP TABLE QUARLO_MES_MESREG"));
    destination->QXODatabase()->ExecuteSQL(QStringLiteral("CREATE TABLE QUARLO_MES_MESREG (SMPID INTEGER)"));
    messages << ErrorLinesOf([&] {
      Access->PROJECT_Copy(*FDB, *destination, QStringLiteral("AB0001"), QStringLiteral("EF0003"),
                           {QStringLiteral("BOHRSET")}, {}, MeasurementOption_HandleMeasurements);
    });
    EXPECT_TRUE(Objects(*destination, QStringLiteral("EF0003")).isEmpty());
    EXPECT_FALSE(destination->QXODatabase()->InTransaction());
  }
  EXPECT_FALSE(messages[0].isEmpty());
  EXPECT_EQ(messages[1].toStdString(), messages[0].toStdString());
}

// The values of a large-model data type copied by sets, beside the same copy object by
// object: the sample registry and the value rows (every column; on SQLite each value's
// storage class and exact text too), the samples renumbered against the objects' order. The
// sources hold rows the load drops, a second row of a parameter, a sample without GUID, a
// parameter whose unit the destination converts, a parameter descriptor of another form (for
// one sample, for every row of the parameter), a text parameter's row among the numbers. Between two SQLite files the value rows go by one
// statement from the source file where that stores the same rows: there the source's value
// table is not read through its own connection; where it would store other rows it is.
// The same on SQLite files (a statement copy attaches one file to the other's connection).
class LiveObjectSetCopyFiles : public LiveObjectSetCopy {
 protected:
  void SetUp() override {
    TTestDatabase::SQLiteFiles() = true;
    LiveObjectSetCopy::SetUp();
  }
  void TearDown() override {
    LiveObjectSetCopy::TearDown();
    TTestDatabase::SQLiteFiles() = false;
  }
};

TEST_P(LiveObjectSetCopyFiles, TheValuesOfALargeModelSetAreThoseOfTheCopyObjectByObject) {
  const TFixedClockScope clock;
  TGClass_DBData_Object::SetObjectMeasurementsCopy(nullptr);
  FDB->ObjectTypeDefinitions()->FindDefinitionsCoreStructure(QStringLiteral("BSPRB"))->Description()->SetTab_InvestigationType(
      QStringLiteral("PRB"));
  {
    auto units = TGClass_GUnitSystem::CreateRoot();
    AddTestGroup(*units, QStringLiteral("Länge"), {{"m", ""}, {"cm", "m/100"}});
    units->BuildUnitDictionary();
    SetGlobalUnitSystem(std::move(units));
  }
  struct TUnitsReset {
    ~TUnitsReset() { SetGlobalUnitSystem({}); }
  } reset;
  // The data type LDM (large model, GUIDs) of the investigation type PRB: W1 and W2 numbers
  // (W2 in AUnit), T3 a text.
  const auto measured = [](TGClass_Database& ADatabase, const QString& AUnit) {
    ADatabase.MEASUREMENTS_LoadSystemData();
    TGClass_MeasurementDataType* d =
        AddTestDataType(*ADatabase.MeasurementDescription(), QStringLiteral("LDM"), nullptr, QStringLiteral("LDM data"));
    d->TABLE_SetLDM();
    d->SetOptionBit(MesDataTypeOpt::QuarloGUID, true);
    TGClass_MeasurementParameterGroup* g = AddTestParamGroup(*d);
    AddTestParams(*g, {{QStringLiteral("W1"), QStringLiteral("N"), 1},
                       {QStringLiteral("W2"), QStringLiteral("N"), 2},
                       {QStringLiteral("T3"), QStringLiteral("C"), 3}});
    g->ParamDefs()->FindFieldDef(QStringLiteral("W2"))->SetField_Unit(AUnit);
    ADatabase.MEASUREMENTS_DataTypeCheckMESREGExtension(*d);
    ADatabase.MEASUREMENTS_CheckDataTypeStructures(*d);
    TGClass_MeasurementInvType* prb = ADatabase.MeasurementDescription()->InvTypes()->FindInvType(QStringLiteral("PRB"));
    if (!prb) prb = ADatabase.MeasurementDescription()->InvTypes()->AddInvType(QStringLiteral("PRB"), mprt_PrbReg);
    prb->AddDataType(QStringLiteral("LDM"));
    return d;
  };
  TGClass_MeasurementDataType* ldm = measured(*FDB, QStringLiteral("m"));
  const QString values = QStringLiteral("QUARLO_MES_") + ldm->INFO_TableTabVal();
  const QString texts = QStringLiteral("QUARLO_MES_") + ldm->INFO_TableTabTxt();
  TQXOBASDatabase& source = *FDB->QXODatabase();
  const auto invid = [](int AObject, int ASample) {
    return QStringLiteral("AB0001%1PRB00%2").arg(AObject, 4, 10, QLatin1Char('0')).arg(ASample);
  };
  // SMPID of a sample, as the writer gave it.
  const auto smpid = [&](int AObject, int ASample) {
    TStringList v;
    source.ReadFieldValues(QStringLiteral("SELECT SMPID FROM QUARLO_MES_MESREG WHERE INVID = '%1'").arg(invid(AObject, ASample)),
                           v);
    return v.Count() == 1 ? v[0].toInt() : -1;
  };
  const auto value = [&](int AObject, int ASample, const QString& ADesc, const QString& AValue) {
    source.ExecuteSQL(QStringLiteral("INSERT INTO %1 (INVID, SMPID, PARAM_DESC, MESVALUE) VALUES ('%2', %3, '%4', %5)")
                          .arg(values, invid(AObject, ASample))
                          .arg(smpid(AObject, ASample))
                          .arg(ADesc, AValue));
  };
  struct TCase {
    const char* Name;
    bool Taken;  // on SQLite
    std::function<void()> Plant;
    QString DestinationUnit = QStringLiteral("m");
  };
  const std::vector<TCase> cases{
      {"plain", true, [] {}},
      {"rows the load drops", true,
       [&] {
         value(11, 1, QStringLiteral("LDM00009"), QStringLiteral("5"));   // a parameter the data type lacks
         value(11, 2, QStringLiteral("LDM00000"), QStringLiteral("6"));   // an identifier below 1
         value(13, 1, QStringLiteral("LDM00002"), QStringLiteral("NULL"));  // no value
         source.ExecuteSQL(QStringLiteral("INSERT INTO %1 (INVID, SMPID, PARAM_DESC, MESVALUE) VALUES ('%2', 999, "
                                          "'LDM00001', 7)")
                               .arg(values, invid(15, 1)));  // of no sample
       }},
      {"a second row of a parameter", false, [&] { value(13, 2, QStringLiteral("LDM00001"), QStringLiteral("99")); }},
      {"a sample without GUID", true,
       [&] {
         source.ExecuteSQL(QStringLiteral("UPDATE QUARLO_MES_MESREG SET QUARLOGUID = NULL WHERE SMPID = %1")
                               .arg(smpid(15, 2)));
       }},
      {"a unit the destination converts", false, [] {}, QStringLiteral("cm")},
      {"a descriptor of another form", false,
       [&] {
         source.ExecuteSQL(QStringLiteral("UPDATE %1 SET PARAM_DESC = 'XYZ00001' WHERE SMPID = %2 AND PARAM_DESC = "
                                          "'LDM00001'")
                               .arg(values)
                               .arg(smpid(17, 1)));
       }},
      {"every row of a parameter under a descriptor of another form", true,
       [&] {
         // The descriptor the writer gave W1 (identifier 1), under another data type's letters.
         TStringList descs;
         source.ReadFieldValues(QStringLiteral("SELECT DISTINCT PARAM_DESC FROM ") + values, descs);
         for (const QString& d : descs.ToStringList())
           if (d.mid(3, 5).toInt() == 1)
             source.ExecuteSQL(QStringLiteral("UPDATE %1 SET PARAM_DESC = 'XYZ%2' WHERE PARAM_DESC = '%3'")
                                   .arg(values, d.mid(3), d));
       }},
      {"a text parameter among the numbers", false, [&] { value(17, 2, QStringLiteral("LDM00003"), QStringLiteral("4")); }},
  };
  const bool sqlite = GetParam() == TTestServer::SQLite;
  int run = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    source.ExecuteSQL(QStringLiteral("DELETE FROM QUARLO_MES_MESREG"));
    source.ExecuteSQL(QStringLiteral("DELETE FROM ") + values);
    // Two samples of four objects, the later objects the lower SMPIDs, GUIDs of their own.
    auto table = TGClass_Table::CreateRoot();
    ldm->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*table->TableStructureInstance()->FieldDefs(), dtfltp_CompleteTable);
    for (int id = 17; id >= 11; id -= 2)
      for (int sample = 1; sample <= 2; ++sample) {
        TGClass_Record* r = table->AppendRecord();
        r->SetValue(0, invid(id, sample));
        r->SetValue(1, QStringLiteral("PRB"));
        r->SetValue(3, QStringLiteral("S%1").arg(sample));
        r->SetValue(7, QStringLiteral("{G%1-%2}").arg(id).arg(sample));
        r->SetValue(8, QString::number(id * 10 + sample) + QStringLiteral(".25"));
        r->SetValue(9, sample == 1 ? QStringLiteral("0.1") : QStringLiteral("1E-7"));
      }
    TGClass_DBData_Measurements::CreateRoot()->InsertMesTableData(*FDB, *ldm, *table, 2393, 1u << msop_NewSMPID);
    c.Plant();
    QStringList stored[2];
    bool valuesRead[2] = {false, false};
    for (int sets = 0; sets < 2; ++sets) {
      TObjectSetCopy::SetEnabled(sets == 1);
      TGClass_Database* destination = OpenTarget(QStringLiteral("VALUES%1").arg(++run));
      ASSERT_NE(destination, nullptr);
      measured(*destination, c.DestinationUnit);
      source.OnReadStatement = [&](const QString& ASQL) {
        if (ASQL.contains(values, Qt::CaseInsensitive)) valuesRead[sets] = true;
      };
      // While the source is attached to the destination's connection, a write there is
      // refused: the source file stays as it is.
      TQXOBASDatabase& target = *destination->QXODatabase();
      int sourceWrites = 0, sourceWritesRefused = 0;
      target.OnReadStatement = [&](const QString&) {
        QSqlQuery attached(target.NativeFDConnection());
        if (!attached.exec(QStringLiteral("SELECT count(*) FROM pragma_database_list WHERE name = 'quarlo_copy_source'")) ||
            !attached.next() || attached.value(0).toInt() != 1)
          return;
        QSqlQuery write(target.NativeFDConnection());
        ++sourceWrites;
        if (!write.exec(QStringLiteral("DELETE FROM quarlo_copy_source.QUARLO_MES_MESREG"))) ++sourceWritesRefused;
      };
      const QString errors = ErrorLinesOf([&] {
        Access->PROJECT_Copy(*FDB, *destination, QStringLiteral("AB0001"), QStringLiteral("EF0003"),
                             {QStringLiteral("BOHRSET")}, {}, MeasurementOption_HandleMeasurements);
      });
      EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
      source.OnReadStatement = nullptr;
      target.OnReadStatement = nullptr;
      if (sqlite && sets == 1 && c.Taken) {
        EXPECT_GT(sourceWrites, 0);
      }
      EXPECT_EQ(sourceWritesRefused, sourceWrites);
      TObjectSetCopy::SetEnabled(true);
      QStringList queries{
          // A GUID of the source, or a new one.
          QStringLiteral("SELECT SMPID, INVID, SMPNAME, INV_TYPE, DAT_TYPE, CASE WHEN QUARLOGUID LIKE '{G%' THEN "
                         "QUARLOGUID WHEN QUARLOGUID LIKE '{%}' THEN 'new' ELSE 'none' END FROM QUARLO_MES_MESREG "
                         "ORDER BY SMPID"),
          QStringLiteral("SELECT * FROM %1 ORDER BY SMPID, PARAM_DESC").arg(values),
          QStringLiteral("SELECT * FROM %1 ORDER BY SMPID, PARAM_DESC").arg(texts)};
      if (sqlite)
        queries << QStringLiteral("SELECT SMPID, PARAM_DESC, typeof(MESVALUE), quote(MESVALUE) FROM %1 ORDER BY SMPID, "
                                  "PARAM_DESC")
                       .arg(values);
      for (const QString& sql : queries) {
        QSqlQuery q(destination->QXODatabase()->NativeFDConnection());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        while (q.next()) {
          QStringList row;
          for (int col = 0; col < q.record().count(); ++col) row << q.value(col).toString();
          stored[sets] << row.join(u'|');
        }
      }
    }
    ASSERT_GE(stored[0].filter(QStringLiteral("PRB00")).size(), 4 * 2 * 2) << stored[0].join(u'\n').toStdString();
    EXPECT_EQ(stored[1].join(u'\n').toStdString(), stored[0].join(u'\n').toStdString());
    EXPECT_TRUE(valuesRead[0]);
    EXPECT_EQ(valuesRead[1], !(sqlite && c.Taken)) << "the value rows went by one statement: " << !valuesRead[1];
  }
}

TEST_P(LiveObjectSetCopy, OnlyTypesWithoutConversionGoAsSets) {
  OpenOther();
  ASSERT_NE(Other, nullptr);
  TObjectSetCopy copy(*FDB, *Other);
  TObjectSetCopy within(*FDB, *FDB);
  Other->OBJECT_PrepareLinkedObjectTypes(QStringLiteral("BOHRSET"), FDB->ObjectTypeDefinitions(),
                                         QStringLiteral("EF0003"), 0, TLTO_TabSet(), TLTO_TabSet());
  QString why;
  EXPECT_TRUE(copy.CanCopy(QStringLiteral("BOHRSET"), &why)) << why.toStdString();
  EXPECT_FALSE(within.CanCopy(QStringLiteral("BOHRSET"), &why));
  EXPECT_TRUE(why.contains(QStringLiteral("new GUIDs"))) << why.toStdString();
  // Another field in the destination's layers.
  Other->ObjectTypeDefinitions()->FindDefinitionsCoreStructure(QStringLiteral("BSSCH"))->FieldDefs()->AddField(
      QStringLiteral("PETRO"), QStringLiteral("C"), 40, 0);
  EXPECT_FALSE(copy.CanCopy(QStringLiteral("BOHRSET"), &why));
  EXPECT_TRUE(why.contains(QStringLiteral("BSSCH"))) << why.toStdString();
  TObjectSetCopy::SetEnabled(false);
  EXPECT_FALSE(TObjectSetCopy(*FDB, *Other).CanCopy(QStringLiteral("BOHRUNG")));
  TObjectSetCopy::SetEnabled(true);
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveObjectSetCopy,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         LiveServerName);
INSTANTIATE_TEST_SUITE_P(Servers, LiveObjectSetCopyFiles,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         LiveServerName);
}  // namespace
