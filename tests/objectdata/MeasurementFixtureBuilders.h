#pragma once
// Builders of the measurement test fixtures: data types made in the test with their group of
// parameters, a stored day, and the tree of complex data types (a master with its details)
// with one record for each place in it.
#include <gtest/gtest.h>

#include <tuple>

#include "../project/LiveDatabaseTest.h"
#include "base/StoredDates.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "objectdata/TG_DBData_DataTypes.h"
#include "objectdata/TG_DBData_Measurements.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"

// The date y-m-d as the records store it.
inline TDateTime TestDay(int y, int m, int d) {
  TDateTime v = 0;
  EXPECT_TRUE(TryEncodeDate(y, m, d, v));
  return v;
}

// A root data type of ADescription or, with AParent, a sub data type in AParent's first group
// (a group "G" made where it has none), with the display name ADisplayName (none where it is
// empty).
inline TGClass_MeasurementDataType* AddTestDataType(TGClass_MeasurementDescription& ADescription,
                                                    const QString& ADesc, TGClass_MeasurementDataType* AParent,
                                                    const QString& ADisplayName) {
  TGClass_MeasurementDataTypes* list = ADescription.DataTypes();
  if (AParent) {
    TGClass_MeasurementDataTypeGroups* groups = AParent->MeasurementDataTypeGroups();
    list = (groups->Count() ? groups->Group(0) : groups->AddGroup(QStringLiteral("G")))->MeasurementDataTypes();
  }
  TGClass_MeasurementDataType* d = list->AddDataType(ADesc);
  if (!ADisplayName.isEmpty()) d->DisplayName_LocalizeStrings()->SetupNew(ADisplayName);
  return d;
}

// The parameter group G01 of a data type made in the test.
inline TGClass_MeasurementParameterGroup* AddTestParamGroup(TGClass_MeasurementDataType& ADataType) {
  return ADataType.MeasurementParameterGroups()->AddGroup(QStringLiteral("G01"));
}

// A parameter of the group G01: name, type letter, length and Param_ID.
inline TGClass_FieldDef* AddTestParam(TGClass_MeasurementParameterGroup& AGroup, const QString& AName,
                                      const QString& AType, int ALen, int AParamID) {
  auto* f = AddItemOf<TGClass_FieldDef>(AGroup.ParamDefs());
  f->SetField_Name(AName);
  f->SetField_Type(AType);
  f->SetField_Len(ALen);
  f->SetField_Grp(QStringLiteral("G01"));
  f->SetParam_ID(AParamID);
  return f;
}

// The parameters (name, type letter, Param_ID) of the writer tests: texts of 20 characters,
// numbers of 10 with 3 decimals, each with its long name.
using TTestParams = QList<std::tuple<QString, QString, int>>;
inline void AddTestParams(TGClass_MeasurementParameterGroup& AGroup, const TTestParams& AParams) {
  for (const auto& [name, type, id] : AParams) {
    TGClass_FieldDef* f = AddTestParam(AGroup, name, type, type == QStringLiteral("C") ? 20 : 10, id);
    if (type == QStringLiteral("N")) f->SetField_Dec(3);
    f->Field_LongLocalizeStrings()->SetupNew(name);
  }
}

// The tree of complex data types: a root KRT with the sub data types KD1 (holding KE1) and
// KD2 in one group, and the records of the master 10 with its details D1 (KD1, 20, below 10),
// E1 (KE1, 30, below 20) and D2 (KD2, 40, below 10), and D9 (KD1, 21), which belongs to the
// master 11; the records stand in the loaded tables of the measurements Mes.
class ComplexTreeTest : public LivePreparedDatabaseTest {
 protected:
  void TearDown() override {
    Mes.reset();
    LivePreparedDatabaseTest::TearDown();
  }
  // The data types of the tree, each made by AMake(descriptor, parent or nullptr).
  template <class TMake>
  void MakeTreeDataTypes(TMake AMake) {
    Root = AMake(QStringLiteral("KRT"), nullptr);
    KD1 = AMake(QStringLiteral("KD1"), Root);
    KE1 = AMake(QStringLiteral("KE1"), KD1);
    KD2 = AMake(QStringLiteral("KD2"), Root);
  }
  // The records of the tree, each made by AAdd(data type, SMPID, parent SMPID or 0); then the
  // tree's data types count as loaded.
  template <class TAdd>
  void AddTreeRecords(TAdd AAdd) {
    Master = AAdd(*Root, 10, 0);
    D1 = AAdd(*KD1, 20, 10);
    E1 = AAdd(*KE1, 30, 20);
    D2 = AAdd(*KD2, 40, 10);
    D9 = AAdd(*KD1, 21, 11);
    for (TGClass_MeasurementDataType* d : {Root, KD1, KE1, KD2}) Holder(*d)->StateLoaded = true;
  }
  TGClass_DBData_DataType* Holder(const TGClass_MeasurementDataType& ADataType) {
    return Mes->DBData_DataTypes()->NeedMesdataDataType(ADataType, true);
  }
  // A new record in the loaded table of the data type: INVID, investigation type PRB, SMPID,
  // the parent's SMPID where there is one, and the number ASMPID * 10 in the first parameter.
  TGClass_Record* AppendTreeRecord(const TGClass_MeasurementDataType& ADataType, const QString& AINVID, int ASMPID,
                                   int AParent) {
    TGClass_Record* r = Holder(ADataType)->LoadedDataTypeTable()->AppendRecord();
    r->SetValue(0, AINVID);
    r->SetValue(1, QStringLiteral("PRB"));
    r->SetValue(2, QString::number(ASMPID));
    if (AParent) r->SetValue(6, QString::number(AParent));
    r->SetValue(8, QString::number(ASMPID * 10));
    return r;
  }

  TGClass_MeasurementDataType *Root = nullptr, *KD1 = nullptr, *KE1 = nullptr, *KD2 = nullptr;
  TGClass_Record *Master = nullptr, *D1 = nullptr, *E1 = nullptr, *D2 = nullptr, *D9 = nullptr;
  TQuarloPtr<TGClass_DBData_Measurements> Mes;
};
