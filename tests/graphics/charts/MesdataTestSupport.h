/*
 * Builds the two inputs of a measurement-data test, data types with their parameters and the
 * filter table of an object, without a database. The AddNumeric functions all end in the overload
 * that takes a list of data types, so root and sub types get the same parameter group.
 * TFilterObject keeps its filters in a table in memory and answers the IMesdataObject queries from
 * it. Tests steer it through its public members Versions and MaxDepth, which are read at each
 * query and may change between calls.
 */
#pragma once
// What the tests of the measurement-data engine share: data types made in the test with
// numeric parameters, and an object of filters (table type 8, or 31 with versions) whose
// depth selection keeps what lies no deeper than MaxDepth.
#include <QStringList>

#include "graphics/charts/TG_MesdataInvidList.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace mesdatatest {

// A root data type with the numeric parameters (10 long, 3 decimals) in its group G01.
inline TGClass_MeasurementDataType* AddNumericDataType(TGClass_MeasurementDataTypes& AList, const QString& ADesc,
                                                       const QStringList& AParams, bool AStateDescribing = false) {
  // The list makes the new type, and the returned pointer is for use only, not for the caller to
  // delete.
  TGClass_MeasurementDataType* d = AList.AddDataType(ADesc);
  TGClass_MeasurementParameterGroup* g = d->MeasurementParameterGroups()->AddGroup(QStringLiteral("G01"));
  int id = 1;
  for (const QString& name : AParams) {
    auto* f = AddItemOf<TGClass_FieldDef>(g->ParamDefs());
    f->SetField_Name(name);
    f->SetField_Type(QStringLiteral("N"));
    f->SetField_Len(10);
    f->SetField_Dec(3);
    f->SetField_Grp(QStringLiteral("G01"));
    // Numbers follow the order of AParams from 1: for "A" and "B", A gets 1 and B gets 2. They
    // start again at 1 for each data type, so they are unique only within one.
    f->SetParam_ID(id++);
  }
  if (AStateDescribing) d->SetOptionBit(MesDataTypeOpt::DescribeStateOrDefaults, true);
  return d;
}
inline TGClass_MeasurementDataType* AddNumericDataType(TGClass_MeasurementDescription& ADescription,
                                                       const QString& ADesc, const QStringList& AParams,
                                                       bool AStateDescribing = false) {
  return AddNumericDataType(*ADescription.DataTypes(), ADesc, AParams, AStateDescribing);
}
// A sub data type of AParent (in its first data-type group, made when there is none).
inline TGClass_MeasurementDataType* AddNumericSubDataType(TGClass_MeasurementDataType& AParent, const QString& ADesc,
                                                          const QStringList& AParams) {
  TGClass_MeasurementDataTypeGroups* groups = AParent.MeasurementDataTypeGroups();
  // A second sub type of the same parent lands in the same group, since "Subs" is added only while
  // there are no groups.
  TGClass_MeasurementDataTypeGroup* g = groups->Count() ? groups->Group(0) : groups->AddGroup(QStringLiteral("Subs"));
  return AddNumericDataType(*g->MeasurementDataTypes(), ADesc, AParams);
}

class TFilterObject : public IMesdataObject {
 public:
  // The order of these fields is fixed by AddFilter, which writes by position: 0 is INVID, 1
  // INVZBEG and 2 FILNAME.
  TFilterObject() {
    Filters = TGClass_Table::CreateRoot();
    TGClass_FieldDefs* f = Filters->GetTableStructure()->FieldDefs();
    f->AddTextFieldDef(QStringLiteral("INVID"), 20);
    f->AddDoubleFieldDef(QStringLiteral("INVZBEG"));
    f->AddTextFieldDef(QStringLiteral("FILNAME"), 20);
  }
  explicit TFilterObject(const QString& AInvid) : TFilterObject() { AddFilter(AInvid, QString(), QString()); }
  TGClass_Record* AddFilter(const QString& AInvid, const QString& ATop, const QString& AName) {
    TGClass_Record* r = Filters->AppendRecord();
    r->SetValue(0, AInvid);
    r->SetValue(1, ATop);
    r->SetValue(2, AName);
    return r;
  }
  // A query for the type that is not current gets null: with Versions set, 31 finds the table and
  // 8 does not.
  qint32 FilterTableType() const override { return Versions ? 31 : 8; }
  TGClass_TableStructure* StructureOfType(qint32 AType) const override {
    return AType == FilterTableType() ? Filters->GetTableStructure() : nullptr;
  }
  TGClass_Table* TableOfType(qint32 AType) const override { return AType == FilterTableType() ? Filters.get() : nullptr; }
  QList<TGClass_TableStructure*> GeneralDataStructures() const override { return {}; }
  TGClass_Table* TableOfStructure(const TGClass_TableStructure&) const override { return nullptr; }
  // A negative MaxDepth, as at the start, means that there is no depth selection; 0 is already a
  // real limit.
  bool HasDepthSelection(const QList<TLayerDepthSelector>&) const override { return MaxDepth >= 0; }
  bool CheckDepthSelection(const QList<TLayerDepthSelector>&, double ADepth) const override {
    // The limit itself is kept: with MaxDepth 5, a depth of 5 passes and 5.1 does not. The
    // selectors passed in play no part.
    return ADepth <= MaxDepth;
  }
  TQuarloPtr<TGClass_Table> Filters;
  bool Versions = false;
  double MaxDepth = -1;
};

}  // namespace mesdatatest
