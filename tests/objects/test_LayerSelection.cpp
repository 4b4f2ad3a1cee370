// Depth selection of pre-selected data, ground units at depths, the preview of one layer,
// search and replace in one field and link records of a location object. The ground
// description is a double behind the object's narrow interface.
#include <gtest/gtest.h>

#include "ObjectFixture.h"
#include "ground/description/TG_UGL_Model.h"
#include "objects/ObjectClasses.h"
#include "objects/TG_LayerDepthSelection.h"

using namespace objectfixture;

namespace {
constexpr quint32 WithComponents = 1u << 8;
constexpr quint32 NoEdit = 1u << 4;
constexpr quint32 ClassData = 1u << 10;

// The ground description double: the borehole it was given has layer data; a depth passes a
// condition when it is at most Limit; the main layer at any depth below 3 m is "GU1", else
// "GU2"; a search and replace changes Changes values.
class TGroundDouble : public IObjectGroundDescriptionLayers {
 public:
  TG_Quarlo* Borehole = nullptr;
  double Limit = 5;
  int Changes = 0;
  QStringList Calls;
  bool HasLayerData(TG_Quarlo* AData) override { return AData == Borehole; }
  bool IsBorehole(TG_Quarlo* AData) override { return AData && AData == Borehole; }
  bool CalculateLayerSelection(TG_Quarlo*, double ADepth, const QString& AExpression) override {
    Calls << QStringLiteral("select %1 %2").arg(ADepth).arg(AExpression);
    return ADepth <= Limit;
  }
  bool MainLayerGroundUnit(TG_Quarlo*, double ADepth, QString& AUnit) override {
    if (ADepth > 10) return false;
    AUnit = ADepth < 3 ? QStringLiteral("GU1") : QStringLiteral("GU2");
    return true;
  }
  void AddLayersOfGroundUnit(TG_Quarlo*, const QString& AUnit, TGClass_Table* ADepthTable) override {
    ADepthTable->AppendRecord()->SetValue(0, AUnit);
  }
  bool FirstBoreholeDepthRange(TG_Quarlo*, double& ATop, double& ABottom) override {
    ATop = 0.5;
    ABottom = 12;
    return true;
  }
  int SearchAndReplace(TG_Quarlo*, const QString& AField, const QString& ASearch, const QString& AReplace) override {
    Calls << QStringLiteral("replace %1 %2 %3").arg(AField, ASearch, AReplace);
    return Changes;
  }
  void PreviewLayer(TG_Quarlo*, int AIndex, TG_Quarlo*, double AHeight) override {
    Calls << QStringLiteral("preview %1 %2").arg(AIndex).arg(AHeight);
  }
};

class LayerSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectClasses();
    Object = MakeObject(QStringLiteral("BOHRUNG"),
                        {{"GEN", 1, {"LOCID", "NAME"}},
                         {"SCHICHT", 2, {"LOCID", "RECID", "DEPTH:N", "PETRO"}},
                         {"Q1SRCLAS", 2, {"LOCID", "RECID", "DEPTH:N", "KLASSE"}},
                         {"UGLBOHR", 2, {"LOCID", "RECID", "DEPTH:N"}, "", ClassData},
                         {"PROBEN", 9, {"LOCID", "RECID", "INVID", "NAME"}},
                         {"LINKS", 20, {"LOCID", "RECID", "OWN", "INV", "OWN2", "INVT"}}});
    TGClass_Table* layers = Object->TABLES_TableNeeded(QStringLiteral("SCHICHT"));
    AddRow(layers, {{2, QStringLiteral("2")}, {3, QStringLiteral("S")}});
    AddRow(layers, {{2, QStringLiteral("5")}, {3, QStringLiteral("T")}});
    // The table's ground description gives way to a borehole (the object lets go of the
    // description it announced itself to first).
    TGClass_Table* ground = Object->TABLES_TableNeeded(QStringLiteral("UGLBOHR"));
    Object->UGL_ReleaseGroundDescriptions();
    Ground.Borehole = TGClass_UGL_Borehole::CreateRoot().release();
    ground->SetTableClassData(Ground.Borehole);
    Object->UGL_ConnectGroundDescription(ground);
    SetObjectGroundDescriptionLayers(&Ground);
  }
  void TearDown() override { SetObjectGroundDescriptionLayers(nullptr); }
  static TLayerDepthSelector Selector(const char* AObject, const char* AExpression) {
    return TLayerDepthSelector{QLatin1String(AObject), QLatin1String(AExpression)};
  }
  TGroundDouble Ground;
  TQuarloPtr<TGClass_QuarloObject> Object;
};

TEST_F(LayerSelection, WithoutDepthSelectorsEveryDepthPasses) {
  TLayerDepthSelector dataType = Selector("SCHICHT", "$PETRO$ = 'S'");
  dataType.IsDataTypeSelection = true;
  TLayerDepthSelector hasAny = Selector("SCHICHT", "$PETRO$ = 'S'");
  hasAny.ContainsHasAny = true;
  const QList<TLayerDepthSelector> none{Selector("SCHICHT", ""), Selector("PROBEN", "$NAME$ = 'x'"), dataType, hasAny};
  EXPECT_FALSE(Object->LAYERS_HasDepthSelection(&none));
  EXPECT_FALSE(Object->LAYERS_HasDepthSelection(nullptr));
  for (double depth : {0.0, 1.0, 3.0, 99.0}) {
    EXPECT_TRUE(Object->LAYERS_CheckDepthSelection(&none, depth)) << depth;
    EXPECT_TRUE(Object->LAYERS_CheckDepthSelection(nullptr, depth)) << depth;
  }
}

TEST_F(LayerSelection, ALayerSelectorChecksTheLayerAtTheDepth) {
  const QList<TLayerDepthSelector> clay{Selector("SCHICHT", "$PETRO$ = 'T'")};
  EXPECT_TRUE(Object->LAYERS_HasDepthSelection(&clay));
  struct Case {
    double depth;
    bool passes;
  };
  for (const Case& c : {Case{1.0, false}, Case{2.5, true}, Case{5.0, true}, Case{5.5, false}})
    EXPECT_EQ(Object->LAYERS_CheckDepthSelection(&clay, c.depth), c.passes) << c.depth << " (below the deepest: none)";
}

TEST_F(LayerSelection, AnEmptySourceClassificationIsEvaluatedOnTheGroundDescription) {
  const QList<TLayerDepthSelector> classes{Selector("Q1SRCLAS", "$KLASSE$ = 'A'")};
  QString used;
  ASSERT_NE(Object->LAYERS_IsDepthSelector(classes[0], used), nullptr);
  EXPECT_EQ(used, QStringLiteral("UGLBOHR"));
  EXPECT_TRUE(Object->LAYERS_CheckDepthSelection(&classes, 4.0));
  EXPECT_FALSE(Object->LAYERS_CheckDepthSelection(&classes, 6.0));
  EXPECT_EQ(Ground.Calls.size(), 2);
  // Filled, the classification's own layers decide.
  TGClass_Table* q1 = Object->TABLES_TableNeeded(QStringLiteral("Q1SRCLAS"));
  AddRow(q1, {{2, QStringLiteral("10")}, {3, QStringLiteral("A")}});
  EXPECT_TRUE(Object->LAYERS_CheckDepthSelection(&classes, 6.0));
  EXPECT_EQ(Ground.Calls.size(), 2);
  EXPECT_TRUE(Object->LAYERS_IsDepthSelector(classes[0], used));
  EXPECT_EQ(used, QStringLiteral("Q1SRCLAS"));
  // A selector on the ground description itself keeps its full source name.
  EXPECT_NE(Object->LAYERS_IsDepthSelector(Selector("UGLBOHR:BH1", "$X$ = 1"), used), nullptr);
  EXPECT_EQ(used, QStringLiteral("UGLBOHR:BH1"));
}

TEST_F(LayerSelection, GroundUnitsAndTheDepthRangeOfTheGroundDescription) {
  TQuarloPtr<TGClass_Table> data = TGClass_Table::CreateRuntime();
  for (const char* depth : {"1", "2", "4", "20", "x"}) data->AppendRecord()->SetValue(0, QLatin1String(depth));
  TQuarloPtr<TGClass_Table> depths = TGClass_Table::CreateRuntime();
  Object->LAYERS_AddGroundUnitData(data.get(), depths.get(), QStringLiteral("$UGLBOHR.GROUNDUNIT$"));
  const QStringList units{QStringLiteral("GU1"), QStringLiteral("GU1"), QStringLiteral("GU2"), QString(), QString()};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(data->GetRecord(i)->GetValue(2), units[i]) << i;
  ASSERT_EQ(depths->RecordCount(), 2) << "each unit's layers once";
  EXPECT_EQ(depths->GetRecord(1)->GetValue(0), QStringLiteral("GU2"));
  // Another table's class data is no borehole: nothing.
  TQuarloPtr<TGClass_Table> other = TGClass_Table::CreateRuntime();
  other->AppendRecord()->SetValue(0, QStringLiteral("1"));
  Object->LAYERS_AddGroundUnitData(other.get(), depths.get(), QStringLiteral("$SCHICHT.PETRO$"));
  EXPECT_TRUE(other->GetRecord(0)->GetValue(2).isEmpty());

  double top = -1, bottom = -1;
  SetObjectGroundDescriptionLayers(nullptr);
  Object->LAYERS_UGL_GetMinMaxDepth(top, bottom);
  EXPECT_EQ(top, -1);
  EXPECT_EQ(bottom, -1);
  SetObjectGroundDescriptionLayers(&Ground);
  Object->LAYERS_UGL_GetMinMaxDepth(top, bottom);
  EXPECT_EQ(top, 0.5);
  EXPECT_EQ(bottom, 12);
}

TEST_F(LayerSelection, AComponentIsScaledIntoThePreviewHeight) {
  const auto make = [] {
    return MakeObject(QStringLiteral("BOHRUNG"),
                      {{"SCHKOMP", 2, {"LOCID", "RECID", "LAYERID:N", "LAYERCNTR:N", "DEPTHFROM:N", "DEPTHTO:N", "PETRO"},
                        "", WithComponents}});
  };
  TQuarloPtr<TGClass_QuarloObject> source = make();
  TGClass_Table* t = source->TABLES_TableNeeded(QStringLiteral("SCHKOMP"));
  AddRow(t, {{2, QStringLiteral("1")}, {3, QStringLiteral("0")}, {5, QStringLiteral("4")}, {6, QStringLiteral("S")}});
  AddRow(t, {{2, QStringLiteral("2")}, {3, QStringLiteral("0")}, {5, QStringLiteral("6")}, {6, QStringLiteral("T")}});
  AddRow(t, {{2, QStringLiteral("2")}, {3, QStringLiteral("1")}, {4, QStringLiteral("5")}, {5, QStringLiteral("6")},
             {6, QStringLiteral("G")}});
  TQuarloPtr<TGClass_QuarloObject> preview = make();
  AddRow(preview->TABLES_TableNeeded(QStringLiteral("SCHKOMP")), {{2, QStringLiteral("9")}});
  preview->LAYERS_LayerPreview_Change(source.get(), QStringLiteral("SCHKOMP"), QStringLiteral("SCHKOMP"), nullptr, 1,
                                      10);
  TGClass_Table* drawn = preview->TABLES_FindTable(QStringLiteral("SCHKOMP"));
  ASSERT_NE(drawn, nullptr);
  ASSERT_EQ(drawn->RecordCount(), 2);
  EXPECT_EQ(drawn->GetRecord(0)->GetValue(5), QStringLiteral("10.00"));
  EXPECT_EQ(drawn->GetRecord(0)->GetValue(6), QStringLiteral("T"));
  EXPECT_EQ(drawn->GetRecord(1)->GetValue(4), QStringLiteral("5.00"));
  EXPECT_EQ(drawn->GetRecord(1)->GetValue(5), QStringLiteral("10.00"));
  EXPECT_EQ(drawn->GetRecord(1)->GetValue(6), QStringLiteral("G"));
  // No such layer: the preview stays empty.
  preview->LAYERS_LayerPreview_Change(source.get(), QStringLiteral("SCHKOMP"), QStringLiteral("SCHKOMP"), nullptr, 5,
                                      10);
  EXPECT_EQ(preview->TABLES_FindTable(QStringLiteral("SCHKOMP"))->RecordCount(), 0);
}

TEST_F(LayerSelection, SearchAndReplace) {
  TGClass_Table* layers = Object->TABLES_FindTable(QStringLiteral("SCHICHT"));
  AddRow(layers, {{2, QStringLiteral("7")}});  // no petrography
  bool readOnly = true;
  EXPECT_EQ(Object->TABLES_SearchAndReplace(QStringLiteral("SCHICHT"), QStringLiteral("PETRO"), QStringLiteral("T"),
                                            QStringLiteral("U"), readOnly, false),
            1);
  EXPECT_FALSE(readOnly);
  EXPECT_EQ(layers->GetRecord(1)->GetValue(3), QStringLiteral("U"));
  EXPECT_EQ(layers->GetRecord(1)->RecordState(), trst_update);
  EXPECT_TRUE(layers->GetRecord(2)->GetValue(3).isEmpty());
  // "*" with wildcards visits the empty field too.
  EXPECT_EQ(Object->TABLES_SearchAndReplace(QStringLiteral("SCHICHT"), QStringLiteral("PETRO"), QStringLiteral("*"),
                                            QStringLiteral("X"), readOnly, true),
            3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(layers->GetRecord(i)->GetValue(3), QStringLiteral("X")) << i;
  EXPECT_EQ(Object->TABLES_SearchAndReplace(QStringLiteral("NOTABLE"), QStringLiteral("PETRO"), QStringLiteral("*"),
                                            QStringLiteral("X"), readOnly, true),
            0);
  EXPECT_EQ(Object->TABLES_SearchAndReplace(QStringLiteral("SCHICHT"), QStringLiteral("NOFIELD"), QStringLiteral("*"),
                                            QStringLiteral("X"), readOnly, true),
            0);
  // The ground description does its own work.
  Ground.Changes = 4;
  EXPECT_EQ(Object->TABLES_SearchAndReplace(QStringLiteral("UGLBOHR"), QStringLiteral("GROUNDUNIT"),
                                            QStringLiteral("A"), QStringLiteral("B"), readOnly, false),
            4);
  EXPECT_TRUE(Ground.Calls.contains(QStringLiteral("replace GROUNDUNIT A B")));
  EXPECT_TRUE(Object->TABLES_FindTable(QStringLiteral("UGLBOHR"))->TableData()->WasUpdateC);
}

TEST_F(LayerSelection, ATableOrFieldThatForbidsEditingGivesZero) {
  struct Case {
    quint32 tableOptions;
    bool readOnlyField;
  };
  for (const Case& c : {Case{NoEdit, false}, Case{0, true}}) {
    TQuarloPtr<TGClass_QuarloObject> o =
        MakeObject(QStringLiteral("BOHRUNG"), {{"SCHICHT", 2, {"LOCID", "RECID", "DEPTH:N", "PETRO"}, "", c.tableOptions}});
    TGClass_Table* t = o->TABLES_TableNeeded(QStringLiteral("SCHICHT"));
    if (c.readOnlyField) o->TableStructureOf(t)->FieldDefs()->Field(3)->SetIsReadOnly(true);
    AddRow(t, {{2, QStringLiteral("1")}, {3, QStringLiteral("S")}});
    bool readOnly = false;
    EXPECT_EQ(o->TABLES_SearchAndReplace(QStringLiteral("SCHICHT"), QStringLiteral("PETRO"), QStringLiteral("S"),
                                         QStringLiteral("G"), readOnly, false),
              0);
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(t->GetRecord(0)->GetValue(3), QStringLiteral("S"));
  }
}

TEST_F(LayerSelection, ALinkRecordNamesTheObjectAndItsTarget) {
  Object->TABLES_InsertLink(20, QStringLiteral("P000990001BRG000"), QStringLiteral("BRG"));
  TGClass_Table* links = Object->TABLES_FindTable(QStringLiteral("LINKS"));
  ASSERT_NE(links, nullptr);
  ASSERT_EQ(links->RecordCount(), 1);
  const TGClass_Record* r = links->GetRecord(0);
  EXPECT_EQ(r->GetValue(2), Object->INVID_GetLocationINVID());
  EXPECT_EQ(r->GetValue(4), Object->INVID_GetLocationINVID());
  EXPECT_EQ(r->GetValue(3), QStringLiteral("P000990001BRG000"));
  EXPECT_EQ(r->GetValue(5), QStringLiteral("BRG"));
  Object->TABLES_InsertLink(33, QStringLiteral("x"), QStringLiteral("y"));  // no such table type
  EXPECT_EQ(links->RecordCount(), 1);
}

}  // namespace
