// The layer tables of a location object: records by depth, main layers and components,
// records made on demand, the table a graphic picks and default log macros.
#include <gtest/gtest.h>

#include "ObjectFixture.h"
#include "objects/ObjectClasses.h"

using namespace objectfixture;

namespace {
constexpr quint32 MainTab = 1u << 0;
constexpr quint32 WithComponents = 1u << 8;

class LayerTables : public ::testing::Test {
 protected:
  void SetUp() override { RegisterObjectClasses(); }
};

// Layers without components, bottoms 2.0 and 5.0.
TQuarloPtr<TGClass_QuarloObject> SimpleLayers() {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("BOHRUNG"), {{"SCHICHT", 2, {"LOCID", "RECID", "DEPTH:N", "PETRO", "FARBE"}}});
  TGClass_Table* t = object->TABLES_TableNeeded(QStringLiteral("SCHICHT"));
  AddRow(t, {{2, QStringLiteral("2.0")}, {3, QStringLiteral("S")}});
  AddRow(t, {{2, QStringLiteral("5.0")}, {3, QStringLiteral("G")}});
  return object;
}

// Main layers 1 (bottom 2) and 2 (bottom 5); layer 2 has three components 2-3, 3-4, 4-5.
TQuarloPtr<TGClass_QuarloObject> ComponentLayers() {
  TQuarloPtr<TGClass_QuarloObject> object = MakeObject(
      QStringLiteral("BOHRUNG"),
      {{"SCHKOMP", 2, {"LOCID", "RECID", "LAYERID:N", "LAYERCNTR:N", "DEPTHFROM:N", "DEPTHTO:N", "PETRO"}, "",
        WithComponents}});
  TGClass_Table* t = object->TABLES_TableNeeded(QStringLiteral("SCHKOMP"));
  AddRow(t, {{2, QStringLiteral("1")}, {3, QStringLiteral("0")}, {5, QStringLiteral("2")}, {6, QStringLiteral("S")}});
  AddRow(t, {{2, QStringLiteral("2")}, {3, QStringLiteral("0")}, {5, QStringLiteral("5")}, {6, QStringLiteral("G")}});
  for (int c = 1; c <= 3; ++c)
    AddRow(t, {{2, QStringLiteral("2")},
               {3, QString::number(c)},
               {4, QString::number(c + 1)},
               {5, QString::number(c + 2)}});
  return object;
}
}  // namespace

TEST_F(LayerTables, RecordByDepth) {
  TQuarloPtr<TGClass_QuarloObject> object = SimpleLayers();
  TGClass_Table* t = object->TABLES_FindTable(QStringLiteral("SCHICHT"));
  struct Case {
    double depth;
    int record;  // -1: none
  };
  for (const Case& c : {Case{0.0, 0}, Case{1.0, 0}, Case{2.0, 0}, Case{2.01, 1}, Case{5.0, 1}, Case{5.5, -1}}) {
    TGClass_Record* r = object->LAYERS_GetRecordByDepth(QStringLiteral("SCHICHT"), c.depth);
    EXPECT_EQ(r, c.record < 0 ? nullptr : t->GetRecord(c.record)) << c.depth;
  }
  EXPECT_EQ(object->LAYERS_GetRecordByDepth(QStringLiteral("NOTABLE"), 1.0), nullptr);
}

TEST_F(LayerTables, MainLayersAndComponents) {
  TQuarloPtr<TGClass_QuarloObject> object = ComponentLayers();
  const QString desc = QStringLiteral("SCHKOMP");
  double from = -1, to = -1;
  EXPECT_EQ(object->LAYERS_GetMainFromTo(desc, 1, QStringLiteral("PETRO"), from, to), QStringLiteral("S"));
  EXPECT_EQ(from, 0.0);
  EXPECT_EQ(to, 2.0);
  EXPECT_EQ(object->LAYERS_GetMainFromTo(desc, 2, QString(), from, to), QString());
  EXPECT_EQ(from, 2.0);
  EXPECT_EQ(to, 5.0);
  EXPECT_EQ(object->LAYERS_GetMainFromTo(desc, 9, QStringLiteral("PETRO"), from, to), QString());
  EXPECT_EQ(from, 0.0);
  EXPECT_EQ(to, 0.0);

  double minDepth = 0, maxDepth = 0;
  EXPECT_TRUE(object->LAYERS_GetSubMinMax(desc, 2, minDepth, maxDepth));
  EXPECT_EQ(minDepth, 2.0);
  EXPECT_EQ(maxDepth, 5.0);
  EXPECT_FALSE(object->LAYERS_GetSubMinMax(desc, 1, minDepth, maxDepth));
  EXPECT_EQ(minDepth, 1.7E38);
  EXPECT_EQ(maxDepth, -1.7E38);

  // Depth 3.5 lies in main layer 2 (top 2, bottom 5).
  TGClass_Table* t = object->TABLES_FindTable(desc);
  EXPECT_EQ(object->LAYERS_GetRecordByDepth(desc, 3.5), t->GetRecord(1));

  QList<TGClass_Record*> records;
  EXPECT_EQ(object->LAYERS_GetLayerRecordPointers(desc, false, records), 2);
  records.clear();
  EXPECT_EQ(object->LAYERS_GetLayerRecordPointers(desc, true, records), 5);
  EXPECT_EQ(records.at(2), t->GetRecord(2));
  QList<TGClass_Record*> comps{t->GetRecord(0)};
  EXPECT_EQ(TGClass_QuarloObject::LAYERS_GetLayerComponents(t, 2, 2, 3, comps), 3);
  EXPECT_EQ(comps.first(), t->GetRecord(2));
}

TEST_F(LayerTables, RecordNeededAppendsOrInsertsOnDemand) {
  TQuarloPtr<TGClass_QuarloObject> object = ComponentLayers();
  const QString desc = QStringLiteral("SCHKOMP");
  TGClass_Table* t = object->TABLES_FindTable(desc);
  EXPECT_FALSE(object->LAYERS_RecordNeeded(desc, 1, 2, false));
  EXPECT_EQ(t->RecordCount(), 5);
  // Index 5 on three components: three new components of layer 2.
  EXPECT_TRUE(object->LAYERS_RecordNeeded(desc, 5, 2, false));
  EXPECT_EQ(t->RecordCount(), 8);
  EXPECT_EQ(t->GetTypeDependedRecordCount(2), 6);
  for (int i = 5; i < 8; ++i) {
    EXPECT_EQ(t->GetRecord(i)->GetValueInt(2), 2);
    EXPECT_NE(t->GetRecord(i)->GetValueInt(3), 0);
  }
  // Insert among the main layers: a new main record before the second one.
  EXPECT_TRUE(object->LAYERS_RecordNeeded(desc, 1, -1, true));
  EXPECT_EQ(t->GetTypeDependedRecordCount(-1), 3);
  EXPECT_EQ(t->GetRecord(1)->GetValueInt(3), 0);
  EXPECT_TRUE(t->GetRecord(1)->GetValueEmpty(5));
}

TEST_F(LayerTables, LastDepthCheck) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("BOHRUNG"), {{"SCHICHT", 2, {"LOCID", "RECID", "DEPTH:N"}}});
  object->TABLES_TableNeeded(QStringLiteral("SCHICHT"));
  EXPECT_TRUE(object->LAYERS_CheckLastDepth(QStringLiteral("SCHICHT")));
}

TEST_F(LayerTables, AutoFindPrefersNonEmptyMainTable) {
  struct Case {
    bool fillMain;
    const char* expected;
  };
  for (const Case& c : {Case{true, "HAUPT"}, Case{false, "NEBEN"}}) {
    TQuarloPtr<TGClass_QuarloObject> object =
        MakeObject(QStringLiteral("BOHRUNG"), {{"NEBEN", 2, {"LOCID", "RECID", "DEPTH:N"}},
                                               {"HAUPT", 2, {"LOCID", "RECID", "DEPTH:N"}, "", MainTab}});
    AddRow(object->TABLES_TableNeeded(QStringLiteral("NEBEN")), {{2, QStringLiteral("1")}});
    TGClass_Table* main = object->TABLES_TableNeeded(QStringLiteral("HAUPT"));
    if (c.fillMain) AddRow(main, {{2, QStringLiteral("3")}});
    EXPECT_EQ(object->LAYERS_AutoFindTable(), QLatin1String(c.expected));
  }
  TQuarloPtr<TGClass_QuarloObject> empty =
      MakeObject(QStringLiteral("BOHRUNG"), {{"HAUPT", 2, {"LOCID", "RECID", "DEPTH:N"}, "", MainTab}});
  EXPECT_EQ(empty->LAYERS_AutoFindTable(), QString());
}

TEST_F(LayerTables, DefaultMacroAndSignLevelFields) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("BOHRUNG"), {{"SCHICHT", 2, {"LOCID", "RECID", "DEPTH:N", "PETRO", "FARBE", "QUARLOGUID"}},
                                             {"PROBEN", 9, {"LOCID", "RECID", "NAME", "ART"}}});
  TGClass_TableStructure* s = object->TABLES_FindDataStructure(QStringLiteral("SCHICHT"));
  TGClass_FieldDef* petro = s->FieldDefs()->FindFieldDef(QStringLiteral("PETRO"));
  petro->SetField_Dic(QStringLiteral("PETRODIC"));
  petro->SetField_Long(QStringLiteral("Petrography"));
  petro->SetField_Opt(1u << 2 | 1u << 3);  // sign levels 1 and 2
  object->TABLES_FindDataStructure(QStringLiteral("PROBEN"))
      ->FieldDefs()
      ->FindFieldDef(QStringLiteral("ART"))
      ->SetField_Dic(QStringLiteral("ARTDIC"));
  struct Case {
    const char* table;
    int whatText;
    const char* macro;
  };
  for (const Case& c : {Case{"SCHICHT", 1, "$DEPTH[ ]$$[ ]PETRO@C$$[, ]FARBE$"},
                        Case{"SCHICHT", 0, "$DEPTH[ ]$$[ ]PETRO@R$$[, ]FARBE$"},
                        Case{"SCHICHT", 2, "$DEPTH[ ]$$[ ]PETRO@T$$[, ]FARBE$"}, Case{"PROBEN", 0, ""},
                        Case{"PROBEN", 2, "$NAME$$[, ]ART@T$"}, Case{"NOTABLE", 1, ""}})
    EXPECT_EQ(object->LAYERS_GetDefaultMacro(QLatin1String(c.table), QString(), 0, c.whatText),
              QLatin1String(c.macro))
        << c.table << " " << c.whatText;
  EXPECT_EQ(object->LAYERS_GetSignLevelFieldNames(QStringLiteral("SCHICHT"), 2), QStringLiteral("Petrography"));
  EXPECT_EQ(object->LAYERS_GetSignLevelFieldNames(QStringLiteral("SCHICHT"), 3), QString());
  EXPECT_EQ(object->LAYERS_GetSignLevelFieldNames(QStringLiteral("SCHICHT"), 0),
            QStringLiteral("Petrography\rPetrography"));
}
