// The samples of an object: lists by depth interval and type, look-up by INVID, the sample
// condition and the default label macro.
#include <gtest/gtest.h>

#include "ObjectFixture.h"
#include "objects/ObjectClasses.h"

using namespace objectfixture;

namespace {
// The registry, type 9, is created by the first Sample call, so a test can check the object
// without it simply by calling before that. The object classes must be registered before
// SampleObject builds anything.
class Samples : public ::testing::Test {
 protected:
  void SetUp() override { RegisterObjectClasses(); }
};

// Registry: INVID at 2, type at 3 (the primary sign field), depth at 4.
TQuarloPtr<TGClass_QuarloObject> SampleObject() {
  // The third table, type 2, gives the layer tests their depths. The bare object further down has
  // that table and no registry.
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("BOHRUNG"), {{"PROBEN", 9, {"LOCID", "RECID", "INVID", "SMPTYPE", "INVZEND:N", "SMP_COND:N"}},
                                             {"SCHICHT", 2, {"LOCID", "RECID", "DEPTH:N"}}});
  // The option marks field 3 as the type field. Set it before rows are added and lists are made,
  // as the type filter is tested against this column.
  object->TABLES_FindDataStructure(9, false)->FieldDefs()->Field(3)->SetOption(FieldOpt::IsMesParamOffset, true);
  return object;
}

// Values go in as text, so an empty depth stays distinct from "0". ACond left out gives an empty
// condition.
void Sample(TGClass_QuarloObject* AObject, const char* AInvid, const char* AType, const char* ADepth,
            const char* ACond = "") {
  AddRow(AObject->TABLES_TableNeeded(9), {{2, QLatin1String(AInvid)},
                                          {3, QLatin1String(AType)},
                                          {4, QLatin1String(ADepth)},
                                          {5, QLatin1String(ACond)}});
}

// A null table gives an empty list, so this alone cannot tell "no list" from a list without rows.
QStringList Invids(const TGClass_Table* ATable) {
  QStringList result;
  if (ATable)
    for (int i = 0; i < ATable->RecordCount(); ++i) result << ATable->GetRecord(i)->GetValue(2);
  return result;
}
}  // namespace

// The lower bound is excluded and the upper one included: for 2 to 5, P1 at 2.0 drops out and P3
// at 5.0 stays. The result keeps the order of entry, so P3 comes before P4 at 4.0.
TEST_F(Samples, IntervalAndTypes) {
  TQuarloPtr<TGClass_QuarloObject> object = SampleObject();
  EXPECT_EQ(object->SAMPLES_CreateSampleList(0, 10, QString()), nullptr) << "no registry";
  Sample(object.get(), "P1", "KP", "2.0");
  Sample(object.get(), "P2", "SP", "3.0");
  Sample(object.get(), "P3", "kp", "5.0");
  Sample(object.get(), "P4", "", "4.0");
  Sample(object.get(), "P5", "KP", "0");
  Sample(object.get(), "P6", "KP", "");
  // Type names compare with their letter case, so "KP" misses the "kp" of P3. Blanks and empty
  // parts of the type list are skipped: " KP ,, SP" does not let in P4, whose type is empty.
  struct {
    double Von, Bis;
    const char* Types;
    QStringList Expected;
  } cases[] = {
      {2, 5, "", {"P2", "P3", "P4"}},
      {2, 5, "KP, SP", {"P2"}},
      {0, 5, " KP ,, SP", {"P1", "P2"}},
      {0, 10, "kp", {"P3"}},
      {5, 10, "", {}},
  };
  for (const auto& c : cases) {
    TQuarloPtr<TGClass_Table> list = object->SAMPLES_CreateSampleList(c.Von, c.Bis, QLatin1String(c.Types));
    EXPECT_EQ(Invids(list.get()), c.Expected) << c.Von << " " << c.Bis << " " << c.Types;
    // Checked apart from Invids, because a selection without hits must be a null pointer and not
    // an empty table.
    if (c.Expected.isEmpty()) {
      EXPECT_EQ(list, nullptr);
    }
  }
}

// A layer reaches from the depth of the row before it to its own depth, so index 1 covers (2, 5]
// and takes P2 and P3. An index past the last layer or an unknown table gives null.
TEST_F(Samples, IntervalOfALayer) {
  TQuarloPtr<TGClass_QuarloObject> object = SampleObject();
  TGClass_Table* layers = object->TABLES_TableNeeded(2);
  AddRow(layers, {{2, QStringLiteral("2.0")}});
  AddRow(layers, {{2, QStringLiteral("5.0")}});
  Sample(object.get(), "P0", "KP", "0");
  Sample(object.get(), "P1", "KP", "2.0");
  Sample(object.get(), "P2", "KP", "3.0");
  Sample(object.get(), "P3", "KP", "5.0");
  const QString desc = QStringLiteral("SCHICHT");
  EXPECT_EQ(Invids(object->SAMPLES_CreateSampleList(desc, 0, -1).get()), QStringList{QStringLiteral("P1")})
      << "first layer (0, 2]; a sample at 0 never";
  EXPECT_EQ(Invids(object->SAMPLES_CreateSampleList(desc, 1, -1).get()), (QStringList{"P2", "P3"}));
  EXPECT_EQ(object->SAMPLES_CreateSampleList(desc, 2, -1), nullptr);
  EXPECT_EQ(object->SAMPLES_CreateSampleList(QStringLiteral("NONE"), 0, -1), nullptr);
}

// A failed look-up returns false and also sets the record to null, so a record found earlier does
// not survive it.
TEST_F(Samples, LookUpConditionAndDefaultMacro) {
  TQuarloPtr<TGClass_QuarloObject> object = SampleObject();
  TGClass_Record* record = nullptr;
  TGClass_TableStructure* structure = nullptr;
  EXPECT_FALSE(object->SAMPLES_FindSampleByInvID(QStringLiteral("P1"), record, structure));
  Sample(object.get(), "P1", "KP", "2.0", "3");
  Sample(object.get(), "P2", "KP", "3.0", "");
  ASSERT_TRUE(object->SAMPLES_FindSampleByInvID(QStringLiteral("P2"), record, structure));
  EXPECT_EQ(record->GetValue(4), QStringLiteral("3.0"));
  ASSERT_NE(structure, nullptr);
  EXPECT_FALSE(object->SAMPLES_FindSampleByInvID(QStringLiteral("P9"), record, structure));
  EXPECT_EQ(record, nullptr);

  // Starting both at -1 shows that the call writes them: the field becomes 5, the column of
  // SMP_COND, and the value 3.
  int field = -1;
  qint32 value = -1;
  ASSERT_TRUE(object->SAMPLES_GetSampleCondition(QStringLiteral("P1"), record, field, value));
  EXPECT_EQ(field, 5);
  EXPECT_EQ(value, 3);
  ASSERT_TRUE(object->SAMPLES_GetSampleCondition(QStringLiteral("P2"), record, field, value));
  EXPECT_EQ(value, 0) << "empty reads 0";
  EXPECT_FALSE(object->SAMPLES_GetSampleCondition(QStringLiteral("P9"), record, field, value));

  // The default macro names the depth field of the registry. Without a registry it is empty.
  EXPECT_EQ(object->SAMPLES_CreateDefaultTranslation(), QStringLiteral("$INVZEND$"));
  TQuarloPtr<TGClass_QuarloObject> bare = MakeObject(QStringLiteral("PEGEL"), {{"SCHICHT", 2, {"LOCID", "RECID", "DEPTH:N"}}});
  EXPECT_EQ(bare->SAMPLES_CreateDefaultTranslation(), QString());
}
