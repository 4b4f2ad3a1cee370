#pragma once
// A location object that takes every general-data field and keeps one general table, for the
// fuzz target and the benchmark of the analysis result import (no test framework needed).
#include <QMap>
#include <QString>

#include "ground/description/TG_KelvorLocation.h"
#include "objectmodel/Quarlo.Declare.h"
#include "tables/TG_Table.h"

class TKelvorOpenLocation : public TG_Quarlo, public IKelvorLocationObject {
  QUARLO_CLASS(TKelvorOpenLocation, TG_Quarlo)
 public:
  QMap<QString, QString> Fields;
  TQuarloPtr<TGClass_Table> Table = TGClass_Table::CreateRoot();
  QString KelvorGeneralData(const QString& AFieldName) override { return Fields.value(AFieldName); }
  void SetKelvorGeneralData(const QString& AFieldName, const QString& AValue) override { Fields[AFieldName] = AValue; }
  bool KelvorHasGeneralDataField(const QString&) override { return true; }
  TGClass_Table* KelvorGeneralTable(const QString&) override { return Table.get(); }
  void KelvorSetCoords(TGClass_Table*) override {}
  void KelvorClassDataChanged() override {}

 protected:
  TKelvorOpenLocation() = default;
};
