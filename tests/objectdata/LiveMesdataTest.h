/*
 * Builds the data types in the project's measurement description, writes registry rows for them
 * and reads loaded values back as text. SetUp has to finish before the helpers are used, since
 * they work through FDB, Sdm, Ldm and Holder. A test typically inserts samples with Registry,
 * loads them into Holder and compares what Column returns.
 */
#pragma once
// The live fixture of the loaded measurement data tests: a project database on each test
// server with the measurement system data, a small-model data type "SDM" (CL 12, NA 13), a
// large-model data type "LDM" (WERT 7, BEM 8), registry rows written with bound dates, and a
// holder to load into. Each test file derives its own suite from it.
#include <gtest/gtest.h>

#include "../project/LiveDatabaseTest.h"
#include "base/EXT_EXC.h"
#include "base/SysFormat.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_DBData_DataTypes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_TableStructure.h"

// A date that cannot be encoded is recorded as a non-fatal failure, so the caller still goes on
// with the returned value.
inline TDateTime Day(int y, int m, int d) {
  TDateTime v = 0;
  EXPECT_TRUE(TryEncodeDate(y, m, d, v));
  return v;
}

class LiveMesdata : public LiveDatabaseTest {
 protected:
  void SetUp() override {
    OpenLive(QStringLiteral("LIVE"));
    // A skip in OpenLive only returns from that function, so SetUp must leave here itself before
    // it touches FDB.
    if (IsSkipped()) return;
    ASSERT_NE(FDB, nullptr);
    RegisterObjectDataClasses();
    FDB->STRUCTURE_PrepareDatabase();
    FDB->MEASUREMENTS_LoadSystemData();
    Sdm = DataType("SDM", 0, {{"CL", "N", 12}, {"NA", "N", 13}});
    Ldm = DataType("LDM", 4, {{"WERT", "N", 7}, {"BEM", "C", 8}});
    // Runs after DataType has filled in the parameters, because the check works from the finished
    // definition.
    FDB->MEASUREMENTS_CheckDataTypeStructures(*Sdm);
    FDB->MEASUREMENTS_CheckDataTypeStructures(*Ldm);
    Holder = TGClass_DBData_DataType::CreateRuntime();
  }
  void TearDown() override {
    // GoogleTest calls TearDown after a skipped SetUp too, when Holder is still null. The holder
    // goes before the database closes.
    Holder.reset();
    CloseLive();
  }
  TQXOBASDatabase& Link() { return *FDB->QXODatabase(); }
  void Exec(const QString& ASQL) { Link().ExecuteSQL(ASQL); }
  // Each tuple is name, type letter and Param_ID. Type C gets length 20, any other type 10, and
  // all parameters share the group G01.
  TGClass_MeasurementDataType* DataType(const QString& ADesc, quint32 AOptions,
                                        const QList<std::tuple<QString, QString, int>>& AParams) {
    TGClass_MeasurementDataType* d = FDB->MeasurementDescription()->DataTypes()->AddDataType(ADesc);
    d->SetOptions(AOptions);
    TGClass_MeasurementParameterGroup* g = d->MeasurementParameterGroups()->AddGroup(QStringLiteral("G01"));
    for (const auto& [name, type, id] : AParams) {
      auto* f = AddItemOf<TGClass_FieldDef>(g->ParamDefs());
      f->SetField_Name(name);
      f->SetField_Type(type);
      f->SetField_Len(type == QStringLiteral("C") ? 20 : 10);
      f->SetField_Grp(QStringLiteral("G01"));
      f->Field_LongLocalizeStrings()->SetupNew(name);
      f->SetParam_ID(id);
    }
    return d;
  }
  // Registry rows with their dates bound.
  struct TSample {
    int SMPID;
    QString INVID;
    TDateTime Date;
    QString Time;
    QString DatType;
  };
  void Registry(const QList<TSample>& ASamples) {
    TQXO_DF_ExecuteCommandSet set;
    TQXO_DF_ExecuteCommand* cmd = set.Add();
    // The value indexes 0 to 6 below follow :P0 to :P6, so the column list, the placeholders and
    // the Set calls must change together.
    cmd->SQLCmd = QStringLiteral(
        "INSERT INTO QUARLO_MES_MESREG (SMPID, INVID, SMPNAME, SMPDATE, SMPTIME, INV_TYPE, DAT_TYPE) "
        "VALUES (:P0, :P1, :P2, :P3, :P4, :P5, :P6)");
    FDB->DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("MESREG"))->FieldDefs()->AssignToDFTabDef(
        cmd->TabDef);
    for (const TSample& s : ASamples) {
      TQXO_DF_DataRecord* r = cmd->AppendRecord();
      r->SetIntValue(0, s.SMPID);
      r->SetStringValue(1, s.INVID);
      r->SetStringValue(2, QStringLiteral("S%1").arg(s.SMPID));
      r->SetDateValue(3, s.Date);
      // An empty Time leaves :P4 without a value instead of binding an empty text.
      if (!s.Time.isEmpty()) r->SetStringValue(4, s.Time);
      r->SetStringValue(5, QStringLiteral("PRB"));
      r->SetStringValue(6, s.DatType);
    }
    Link().QXO_ExecuteCommandSet(set);
  }
  // One entry per loaded record in table order; an empty table gives an empty list.
  QStringList Column(int AField) const {
    QStringList out;
    for (int i = 0; i < Holder->LoadedDataTypeTable()->RecordCount(); ++i)
      out << Holder->LoadedDataTypeTable()->GetRecord(i)->GetValue(AField);
    return out;
  }
  // Pads the number to five digits: 42 gives P000000042000000, 16 characters. A number above 99999
  // would lengthen the result.
  static QString Invid(int AObject) {
    return QStringLiteral("P0000") + QStringLiteral("%1").arg(AObject, 5, 10, QLatin1Char('0')) + QStringLiteral("000000");
  }

  TGClass_MeasurementDataType* Sdm = nullptr;
  TGClass_MeasurementDataType* Ldm = nullptr;
  TQuarloPtr<TGClass_DBData_DataType> Holder;
};
