#pragma once
// What the table tests share: the record fixture, an English and a German format-settings
// value, and a stand-in for the loaded object that provides table structures.
#include <gtest/gtest.h>

#include <QStringList>

#include "RecordTestSupport.h"
#include "base/FormatSettings.h"
#include "objectmodel/Quarlo.Declare.h"
#include "tables/TG_Interfaces.h"

struct TTableLocale {
  const char* Name;
  TFormatSettings Settings;
};
inline const TTableLocale kTableLocales[] = {{"English", TFormatSettings::English()},
                                             {"German", TFormatSettings::German()}};

// A loaded object: answers the structure of one descriptor (or nullptr).
class TLoadedObjectDouble : public TG_Quarlo, public IQuarloObject {
  QUARLO_CLASS(TLoadedObjectDouble, TG_Quarlo)
 public:
  TGClass_TableStructure* Provided = nullptr;
  QString ProvidedFor;
  QStringList Asked;
  TGClass_TableStructure* GetTableStructure_Intf(const QString& ATableDescriptor) override {
    Asked << ATableDescriptor;
    return ATableDescriptor.compare(ProvidedFor, Qt::CaseInsensitive) == 0 ? Provided : nullptr;
  }
  void GENDATA_UpdateRecordFromGrid(TG_Quarlo*, TG_Quarlo*, TG_Quarlo*) override {}

 protected:
  TLoadedObjectDouble() = default;
};

// An owner that offers no interface.
class TPlainOwnerDouble : public TG_Quarlo {
  QUARLO_CLASS(TPlainOwnerDouble, TG_Quarlo)
 protected:
  TPlainOwnerDouble() = default;
};

// The values of one field of every record, in table order.
inline QStringList ColumnOf(const TGClass_Table& T, int Field) {
  QStringList values;
  for (int i = 0; i < T.RecordCount(); ++i) values << T.GetRecord(i)->GetValue(Field);
  return values;
}
