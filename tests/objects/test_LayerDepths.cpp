// The check of edited layer depths: neighbours, negative and zero depths, the drilled end
// depth and components within their main layer.
#include <gtest/gtest.h>

#include "ObjectFixture.h"
#include "base/FormatSettings.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objectmodel/TG_ValueLists.h"
#include "objects/ObjectClasses.h"

using namespace objectfixture;

namespace {
// Checks the answer of Edit_ValidateLayerDepths to a single edited field of a layer table.
// Validate puts a trial value into a record, runs the check and puts the old value back, so one
// object can serve several trials. The result holds the validity, the index of the blamed field
// and the message, which the tests compare with the resource strings by number. Strings and number
// format are shared by the whole process, so the fixture sets them up before each test and
// restores the format afterwards.
constexpr quint32 NullBased = 1u << 2;
// Marks a table that holds layers and their components together: LAYERCNTR 0 is the main layer,
// and higher numbers are the components of the layer with the same LAYERID.
constexpr quint32 WithComponents = 1u << 8;

class LayerDepths : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectClasses();
    // The expected messages are looked up with ResStr, so the strings have to be loaded first.
    LoadAllStringResources();
    // Some messages contain formatted depths; the English format fixes them as "6.00" with a
    // point.
    SetFormatSettings(TFormatSettings::English());
  }
  void TearDown() override { SetFormatSettings(Saved); }
  // Initialized when the fixture is constructed, thus before SetUp changes the settings. TearDown
  // can then restore what was there, also after a test that switched to the German format.
  const TFormatSettings Saved = FormatSettings();
};

struct TResult {
  bool valid;
  int field;
  QString message;
};

// ADesc must name a table of the object and ARecord a row in it. The check sees the record with
// the new value already in place, as in an edit, and the ID list tells it which field was changed.
TResult Validate(TGClass_QuarloObject* AObject, const QString& ADesc, int ARecord, int AField, const QString& AValue) {
  TGClass_Table* t = AObject->TABLES_FindTable(ADesc);
  TGClass_Record* r = t->GetRecord(ARecord);
  // Kept as a copy of its own, because the next line overwrites the field.
  const QString old = r->GetValue(AField);
  r->SetValue(AField, AValue);
  auto fields = TGClass_IDList::CreateRoot();
  fields->AddID(static_cast<quint32>(AField));
  TTG_ValidInfo info;
  AObject->Edit_ValidateLayerDepths(t->GetTableStructure(), r, fields.get(), info);
  r->SetValue(AField, old);
  return {info.IsValid, info.InFieldIndex, info.ErrorMessage};
}

// Makes an object with one layer row for each given depth, written to field 2. The table ALLG gets
// no row here; the test of the end depth adds it.
TQuarloPtr<TGClass_QuarloObject> Simple(const char* AType, quint32 AOptions, std::initializer_list<const char*> ADepths) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QLatin1String(AType), {{"ALLG", 1, {"LOCID", "RECID", "ZCOORDE:N"}},
                                        {"SCHICHT", 2, {"LOCID", "RECID", "DEPTH:N", "PETRO"}, "", AOptions}});
  TGClass_Table* t = object->TABLES_TableNeeded(QStringLiteral("SCHICHT"));
  for (const char* d : ADepths) AddRow(t, {{2, QLatin1String(d)}});
  return object;
}
}  // namespace

// A depth must lie below the layer above and above the layer below, and equal depths break both
// rules: 2.0 under a layer to 2.0 gives 1845, and 5.0 over a layer to 5.0 gives 1863. Negative and
// empty depths give 1865.
TEST_F(LayerDepths, NeighboursZeroAndNegativeDepths) {
  struct Case {
    quint32 options;
    std::initializer_list<const char*> depths;
    int record, field;
    const char* value;
    int message;  // 0: valid
  };
  // A first layer at 0 gives the same message as one that does not get below its predecessor,
  // unless the table has the option NullBased. An edit of field 3, PETRO, is valid even when
  // empty, since it is no depth.
  const Case cases[] = {
      {0, {"1"}, 0, 2, "0", 1845},        {NullBased, {"1"}, 0, 2, "0", 0},  {0, {"1"}, 0, 2, "0.5", 0},
      {0, {"1"}, 0, 2, "-1", 1865},       {0, {"1"}, 0, 2, "", 1865},         {0, {"2.0", "5.0"}, 1, 2, "2.0", 1845},
      {0, {"2.0", "5.0"}, 0, 2, "5.0", 1863}, {0, {"2.0", "5.0"}, 0, 2, "4.0", 0}, {0, {"2.0", "5.0"}, 1, 3, "x", 0},
      {0, {"2.0", "5.0"}, 1, 3, "", 0},
  };
  for (const Case& c : cases) {
    TQuarloPtr<TGClass_QuarloObject> object = Simple("BOHRUNG", c.options, c.depths);
    const TResult r = Validate(object.get(), QStringLiteral("SCHICHT"), c.record, c.field, QLatin1String(c.value));
    EXPECT_EQ(r.valid, c.message == 0) << c.value;
    if (c.message) {
      EXPECT_EQ(r.field, 2) << c.value;
      EXPECT_FALSE(r.message.isEmpty());
      // The message must be the bare resource text, with nothing filled in.
      EXPECT_EQ(r.message, ResStr(static_cast<quint16>(c.message))) << c.value;
    }
  }
}

// The end depth is the 10 in ZCOORDE. For ABDBSEP3, in either case of letters, a layer to 12 goes
// beyond it and is refused, and the message names the limit in the current number format. For
// BOHRUNG the same 12 is valid.
TEST_F(LayerDepths, EndDepthOfDrilledBoreholes) {
  struct Case {
    const char* type;
    bool german;
    const char* named;  // empty: valid
  };
  for (const Case& c : {Case{"ABDBSEP3", false, "10.00"}, Case{"abdbsep3", true, "10,00"}, Case{"BOHRUNG", false, ""}}) {
    SetFormatSettings(c.german ? TFormatSettings::German() : TFormatSettings::English());
    TQuarloPtr<TGClass_QuarloObject> object = Simple(c.type, 0, {"2.0"});
    AddRow(object->TABLES_TableNeeded(QStringLiteral("ALLG")), {{2, QStringLiteral("10")}});
    const TResult r = Validate(object.get(), QStringLiteral("SCHICHT"), 0, 2, QStringLiteral("12"));
    EXPECT_EQ(r.valid, *c.named == 0) << c.type;
    if (*c.named) { EXPECT_TRUE(r.message.contains(QLatin1String(c.named))) << r.message.toStdString(); }
    // 9 lies above the end depth and passes for each of the three types.
    EXPECT_TRUE(Validate(object.get(), QStringLiteral("SCHICHT"), 0, 2, QStringLiteral("9")).valid);
  }
}

TEST_F(LayerDepths, ComponentsStayWithinTheirMainLayer) {
  // Main layers 1 (to 2) and 2 (to 5); layer 2 has components 2-4 and 4-6.
  TQuarloPtr<TGClass_QuarloObject> object = MakeObject(
      QStringLiteral("BOHRUNG"),
      {{"SCHKOMP", 2, {"LOCID", "RECID", "LAYERID:N", "LAYERCNTR:N", "DEPTHFROM:N", "DEPTHTO:N"}, "", WithComponents}});
  TGClass_Table* t = object->TABLES_TableNeeded(QStringLiteral("SCHKOMP"));
  AddRow(t, {{2, QStringLiteral("1")}, {3, QStringLiteral("0")}, {5, QStringLiteral("2")}});
  AddRow(t, {{2, QStringLiteral("2")}, {3, QStringLiteral("0")}, {5, QStringLiteral("5")}});
  AddRow(t, {{2, QStringLiteral("2")}, {3, QStringLiteral("1")}, {4, QStringLiteral("2")}, {5, QStringLiteral("4")}});
  AddRow(t, {{2, QStringLiteral("2")}, {3, QStringLiteral("2")}, {4, QStringLiteral("4")}, {5, QStringLiteral("4.5")}});
  const QString desc = QStringLiteral("SCHKOMP");

  // A component reaching 6: the main layer at 5.5 is too shallow.
  t->GetRecord(3)->SetValue(5, QStringLiteral("6"));
  // Record 1 is the main layer 2. Its deepest component now reaches 6, so 5.5 would cut it off,
  // while 6.5 below leaves room for it.
  TResult r = Validate(object.get(), desc, 1, 5, QStringLiteral("5.5"));
  EXPECT_FALSE(r.valid);
  EXPECT_EQ(r.message, ResStrFmt(2605, {QStringLiteral("6.00"), QStringLiteral("6.00")}));
  // The depth has to appear twice, which shows that both places in the text were filled.
  EXPECT_EQ(r.message.count(QStringLiteral("6.00")), 2) << r.message.toStdString();
  EXPECT_TRUE(Validate(object.get(), desc, 1, 5, QStringLiteral("6.5")).valid);
  // Brings the second component back inside the layer, so the cases below depend on the edited
  // component alone.
  t->GetRecord(3)->SetValue(5, QStringLiteral("4.5"));

  struct Case {
    int field;
    const char* value;
    int blamed;  // -1: valid
  };
  // A component 3 to 7 (or starting at 1) under the layer 2 to 5.
  for (const Case& c : {Case{5, "7", 5}, Case{4, "1", 4}, Case{5, "5", -1}, Case{4, "3", -1}}) {
    // Record 2 is the component 2 to 4 in a layer from 2 to 5. An end at 7 passes the bottom and a
    // start at 1 lies above the top, and each blames its own field. An end at exactly 5 is valid
    // although the next component starts at 4, and a start at 3 is valid although it leaves a gap.
    r = Validate(object.get(), desc, 2, c.field, QLatin1String(c.value));
    EXPECT_EQ(r.valid, c.blamed < 0) << c.value;
    if (c.blamed >= 0) {
      EXPECT_EQ(r.field, c.blamed) << c.value;
      EXPECT_FALSE(r.message.isEmpty());
      EXPECT_EQ(r.message, ResStr(1876));
    }
  }
}

// The editor drops a component row the user left empty, also when it is the layer's only one.
TEST_F(LayerDepths, TheLastEmptyComponentOfALayerIsRemoved) {
  TQuarloPtr<TGClass_QuarloObject> object = MakeObject(
      QStringLiteral("BOHRUNG"),
      {{"SCHKOMP", 2, {"LOCID", "RECID", "LAYERID:N", "LAYERCNTR:N", "DEPTHFROM:N", "DEPTHTO:N"}, "", WithComponents}});
  TGClass_Table* t = object->TABLES_TableNeeded(QStringLiteral("SCHKOMP"));
  const QString desc = QStringLiteral("SCHKOMP");
  AddRow(t, {{2, QStringLiteral("1")}, {3, QStringLiteral("0")}, {5, QStringLiteral("2")}});
  AddRow(t, {{2, QStringLiteral("1")}, {3, QStringLiteral("1")}, {4, QStringLiteral("0")}, {5, QStringLiteral("1")}});
  ASSERT_FALSE(t->RecordEmpty(1));
  // This row has just the layer number and the component number, the state in which the editor
  // leaves an unused component.
  AddRow(t, {{2, QStringLiteral("1")}, {3, QStringLiteral("2")}});
  ASSERT_TRUE(t->RecordEmpty(2)) << "the layer keys alone make no content";
  // The second argument is the layer number as in LAYERID, not a row index. The last component of
  // layer 1 is empty, so three rows become two.
  object->TABLES_DeleteLastEmptyRecord(desc, 1);
  EXPECT_EQ(t->RecordCount(), 2);
  object->TABLES_DeleteLastEmptyRecord(desc, 1);
  EXPECT_EQ(t->RecordCount(), 2) << "a component with content stays";
  // Layer 2 with one empty component only.
  AddRow(t, {{2, QStringLiteral("2")}, {3, QStringLiteral("0")}, {5, QStringLiteral("4")}});
  // Now row 2 is the main layer 2 and row 3 its single, empty component.
  AddRow(t, {{2, QStringLiteral("2")}, {3, QStringLiteral("1")}});
  object->TABLES_DeleteLastEmptyRecord(desc, 2);
  ASSERT_EQ(t->RecordCount(), 3);
  // Checking the count alone would not show which of the two rows went; component number 0 proves
  // that the main layer is left.
  EXPECT_EQ(t->GetRecord(2)->GetValue(3), QStringLiteral("0")) << "the layer itself stays";
  // No row has the layer number 3, so nothing may be deleted.
  object->TABLES_DeleteLastEmptyRecord(desc, 3);
  EXPECT_EQ(t->RecordCount(), 3) << "a layer without components";
}
