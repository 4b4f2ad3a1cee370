// A location object prepared for drawing: its ground description adds the unit-symbol field
// to the table's structure, shows the sample descriptions as one borehole log in the
// run-time table "%Q1SMPGD" and writes their texts into the sample table.
#include <gtest/gtest.h>

#include "ObjectFixture.h"
#include "ground/description/TG_UGLConfigs.h"
#include "ground/description/TG_UGL_Model.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objects/ObjectClasses.h"

using namespace objectfixture;

namespace {

class ObjectGroundGraphics : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectClasses();
    auto conf = TGClass_UGL_Conf::CreateRoot();
    Standard = AddItemOf<TGClass_UGL_Conf_Standard>(conf->UGL_Conf_Standards());
    Standard->SetStandardID(1);
    Standard->SetName(QStringLiteral("Std"));
    auto* file = new TUGLFile;
    file->UGL_Descriptor = QStringLiteral("GD");
    file->UGL_Conf = std::move(conf);
    UGLConfigs().Add(file);
    Object = MakeObject(QStringLiteral("BOREHOLE"),
                        {{"GEN", 1, {"SHORTNAME"}},
                         {"PRB", 9, {"LOCID", "RECID", "INVID", "INVZBEG:N", "INVZEND:N", "INVNAME", "X", "TESTTYPE"}},
                         {"GD", 2, {"LOCID", "RECID", "LAYERID", "LAYERCNTR", "DEPTHFROM:N", "DEPTHTO:N"}}});
    Samples = Object->TABLES_TableNeeded(QStringLiteral("PRB"));
    ASSERT_NE(Samples, nullptr);
    AddSample("P00012000700001", "1", "2");
    AddSample("P00012000700002", "4", "5.5");
    Holder = Object->TABLES_TableNeeded(QStringLiteral("GD"));
    ASSERT_NE(Holder, nullptr);
    Holder->SetTableClassData(TGClass_UGL_ObjectGroundDescription::CreateRoot().release());
    Ground = dynamic_cast<TGClass_UGL_ObjectGroundDescription*>(Holder->TableClassData());
    ASSERT_NE(Ground, nullptr);
    Borehole = AddItemOf<TGClass_UGL_Borehole>(Ground->UGL_Boreholes());
    Borehole->SetStandardID(1);
    Object->UGL_ConnectGroundDescription(Holder);
    Borehole->UGL_PrepareSamples();
    ASSERT_EQ(Borehole->Samples().size(), 2);
    // Layers relative to their sample's top: 1 to 1.5 and 1.5 to 2, then 4 to 5.5.
    AddSampleLayer(Borehole->Samples()[0], 0.5, "Sand");
    AddSampleLayer(Borehole->Samples()[0], 1.0, "Clay", "U2");
    AddSampleLayer(Borehole->Samples()[1], 1.5, "Silt");
  }
  void TearDown() override {
    SetUGLExportDescriptionTypeFilter(QString());
    Object.reset();
    UGLConfigs().FreeAll();
  }
  void AddSample(const char* AINVID, const char* ATop, const char* ABottom) {
    TGClass_Record* r = Samples->AppendRecord();
    r->SetValue(2, QString::fromLatin1(AINVID));
    r->SetValue(3, QString::fromLatin1(ATop));
    r->SetValue(4, QString::fromLatin1(ABottom));
  }
  static void AddSampleLayer(TGClass_UGL_Sample* ASample, double ABottom, const char* AText, const char* AUnit = "U1") {
    auto* layer = AddItemOf<TGClass_UGL_Layer>(ASample->LayerData()->UGL_Layers());
    layer->SetBottom(ABottom);
    layer->SetDescription(QString::fromLatin1(AText));
    layer->SetGroundUnit(QString::fromLatin1(AUnit));
  }
  QString SampleText(int ARecord) const {
    return Samples->GetRecord(ARecord)->GetValue(Samples->FindFieldIndex(QStringLiteral("%SMPDESC")));
  }
  // The sample log's layers as "bottom" or "(bottom)" for a filler.
  static QStringList LogLayers(const TGClass_UGL_Borehole& ALog) {
    QStringList out;
    for (const TGClass_UGL_Layer* l : ALog.Layers()) {
      const QString bottom = QString::number(l->Bottom());
      out << (l->RuntimeEmptySampleLayer ? u'(' + bottom + u')' : bottom);
    }
    return out;
  }

  TQuarloPtr<TGClass_QuarloObject> Object;
  TGClass_UGL_Conf_Standard* Standard = nullptr;
  TGClass_Table* Samples = nullptr;
  TGClass_Table* Holder = nullptr;
  TGClass_UGL_ObjectGroundDescription* Ground = nullptr;
  TGClass_UGL_Borehole* Borehole = nullptr;
};

TEST_F(ObjectGroundGraphics, ThePreparationBuildsTheSampleLogAndTheSampleTexts) {
  for (int round = 0; round < 2; ++round) {
    Ground->GObjectClassData_PrepareForGraphic(nullptr, QString());
    // Preparing twice adds the field once and makes the log anew.
    const TGClass_FieldDefs* fields = Object->TABLES_FindDataStructure(QStringLiteral("GD"))->FieldDefs();
    int unitSymbols = 0;
    for (int i = 0; i < fields->Count(); ++i) unitSymbols += fields->Field(i)->Field_Name() == u"UNITSYMBOL";
    EXPECT_EQ(unitSymbols, 1);
    TGClass_Table* logTable = Object->TABLES_FindTable(QStringLiteral("%Q1SMPGD"));
    ASSERT_NE(logTable, nullptr);
    const auto* log = dynamic_cast<const TGClass_UGL_Borehole*>(logTable->TableClassData());
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->FSampleGD_Config_Descriptor, QStringLiteral("GD"));
    EXPECT_EQ(log->StandardID(), 1);
    EXPECT_EQ(LogLayers(*log), QStringList({"(1)", "1.5", "2", "(4)", "5.5"}));
    EXPECT_EQ(SampleText(0), QStringLiteral("Sand. Clay."));
    EXPECT_EQ(SampleText(1), QStringLiteral("Silt."));
  }
  // Without a description type no further log is made.
  EXPECT_EQ(Object->TABLES_FindTable(QStringLiteral("%Q1SMPGD:")), nullptr);
}

// The object reads one copy of its type in common with its copies: the fields the preparation
// adds are the prepared object's own, a copy made before keeps the structures of the type.
TEST_F(ObjectGroundGraphics, ThePreparationChangesOnlyThePreparedObjectsStructures) {
  ASSERT_TRUE(Object->SharesObjectDefinitions());
  TQuarloPtr<TGClass_QuarloObject> other = TGClass_QuarloObject::Empty_Create();
  other->AssignClass(Object.get());
  ASSERT_TRUE(other->SharesObjectDefinitions());
  ASSERT_EQ(other->ReadObjectDefinitions(), Object->ReadObjectDefinitions());
  Ground->GObjectClassData_PrepareForGraphic(nullptr, QString());
  const auto has = [](const TGClass_QuarloObject& AObject, const char* AStructure, const char* AField) {
    return AObject.TABLES_FindDataStructure(QLatin1String(AStructure))->FieldDefs()->HasField(QLatin1String(AField));
  };
  EXPECT_TRUE(has(*Object, "GD", "UNITSYMBOL"));
  EXPECT_TRUE(has(*Object, "PRB", "%SMPDESC"));
  EXPECT_EQ(SampleText(0), QStringLiteral("Sand. Clay."));
  EXPECT_TRUE(other->SharesObjectDefinitions());
  EXPECT_FALSE(has(*other, "GD", "UNITSYMBOL"));
  EXPECT_FALSE(has(*other, "PRB", "%SMPDESC"));
}

TEST_F(ObjectGroundGraphics, AnExportLimitedToADescriptionTypeFillsOnlyItsBorehole) {
  SetUGLExportDescriptionTypeFilter(QStringLiteral("OTHER"));
  Ground->GObjectClassData_PrepareForGraphic(nullptr, QString());
  EXPECT_EQ(SampleText(0), QString());
  SetUGLExportDescriptionTypeFilter(QString());
  Ground->GObjectClassData_PrepareForGraphic(nullptr, QString());
  EXPECT_EQ(SampleText(0), QStringLiteral("Sand. Clay."));
}

TEST_F(ObjectGroundGraphics, WithoutAnObjectNothingIsPrepared) {
  Object->UGL_ReleaseGroundDescriptions();
  Ground->GObjectClassData_PrepareForGraphic(nullptr, QString());
  EXPECT_EQ(Object->TABLES_FindTable(QStringLiteral("%Q1SMPGD")), nullptr);
  EXPECT_LT(Samples->FindFieldIndex(QStringLiteral("%SMPDESC")), 0);
}

TEST_F(ObjectGroundGraphics, TheGroundDescriptionServesAsALayerTableOfTheObject) {
  auto* type = AddItemOf<TGClass_UGL_Conf_DescriptionType>(Standard->UGL_Conf_DescriptionTypes());
  type->SetDescriptionTypeName(QStringLiteral("Short"));
  type->SetDescriptionTypeDataSourceMacro(QStringLiteral("SRC"));
  type->SetBoreholeFullTextMacro(QStringLiteral("$GEOLDESC$ (short)"));
  Borehole->SetDescriptionTypeMacro(QStringLiteral("SRC"));
  // Its description types are listed as layer tables when asked for.
  for (bool withTypes : {false, true}) {
    TStringList names;
    Object->LAYERS_AddTableNames(names, withTypes);
    bool listed = false;
    for (int i = 0; i < names.Count(); ++i) listed |= names[i] == QStringLiteral("Std Short [GD:SRC]");
    EXPECT_EQ(listed, withTypes);
  }
  // A graphic takes it once its boreholes have layers (only sample layers so far).
  EXPECT_EQ(Object->LAYERS_AutoFindTable(), QString());
  AddItemOf<TGClass_UGL_Layer>(Borehole->LayerData()->UGL_Layers())->SetBottom(3);
  EXPECT_EQ(Object->LAYERS_AutoFindTable(), QStringLiteral("GD"));
  // A log column of the borehole takes the borehole's own macro.
  Holder->TableStructure()->Description()->SetItemOption(3, 10, true);  // a table with class data
  const QString macro = Object->LAYERS_GetDefaultMacro(QStringLiteral("GD"), QStringLiteral("GD:SRC"), 0, 0);
  EXPECT_EQ(macro, Borehole->GetDefaultMacro(0));
  EXPECT_TRUE(macro.contains(QStringLiteral("(short)"))) << macro.toStdString();
}

TEST_F(ObjectGroundGraphics, TheSampleLogAnswersGroundUnitsAndSearchesLikeALayerTable) {
  Ground->GObjectClassData_PrepareForGraphic(nullptr, QString());
  // Ground units at depths of a data table, and each unit's layers once.
  TQuarloPtr<TGClass_Table> data = TGClass_Table::CreateRuntime();
  for (const char* depth : {"1.2", "4.5", "9"}) data->AppendRecord()->SetValue(0, QLatin1String(depth));
  TQuarloPtr<TGClass_Table> depths = TGClass_Table::CreateRuntime();
  Object->LAYERS_AddGroundUnitData(data.get(), depths.get(), QStringLiteral("$%Q1SMPGD.GROUNDUNIT$"));
  EXPECT_EQ(data->GetRecord(0)->GetValue(2), QStringLiteral("U1"));
  EXPECT_EQ(data->GetRecord(1)->GetValue(2), QStringLiteral("U1"));
  EXPECT_EQ(data->GetRecord(2)->GetValue(2), QString()) << "below the last layer";
  ASSERT_EQ(depths->RecordCount(), 2);
  EXPECT_EQ(depths->GetRecord(0)->GetValue(0), QStringLiteral("1"));
  EXPECT_EQ(depths->GetRecord(1)->GetValue(1), QStringLiteral("5.5"));
  // Search and replace reaches the borehole's texts.
  bool readOnly = false;
  EXPECT_EQ(Object->TABLES_SearchAndReplace(QStringLiteral("%Q1SMPGD"), QStringLiteral("GEOLDESC"), QStringLiteral("Clay"),
                                            QStringLiteral("Loam"), readOnly, false),
            1);
}

}  // namespace
