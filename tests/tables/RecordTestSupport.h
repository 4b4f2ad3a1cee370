#pragma once
// What the record tests share: the table classes registered, messages in English, and a
// table whose structure holds the fields the test names; records live in that table.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "base/SysFormat.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"
#include "tables/Quarlo.TableClasses.h"
#include "tables/TG_Table.h"

class RecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTableClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    Table = TGClass_Table::CreateRoot();
  }
  TGClass_FieldDefs* Fields() const { return Table->TableStructure()->FieldDefs(); }
  void TextFields(std::initializer_list<const char*> Names, int Len = 20) {
    for (const char* n : Names) Fields()->AddTextFieldDef(QString::fromLatin1(n), Len);
  }
  TGClass_Record* Record() { return Table->AppendRecord(); }
  void TableType(quint16 T) { Table->TableStructure()->Description()->SetTab_Type(T); }

  TQuarloPtr<TGClass_Table> Table;
};

inline TDateTime MakeDateTime(int y, int mo, int d, int h = 0, int n = 0, int s = 0, int z = 0) {
  TDateTime date = 0, time = 0;
  TryEncodeDate(y, mo, d, date);
  TryEncodeTime(h, n, s, z, time);
  return CombineDateTime(date, time);
}
