// The links of a location object: pumping-test lists, unit conversion, shared structures,
// the geotechnical analysis module, ground descriptions through their interface, dynamic
// measurement data, class-data previews, measuring-point fields, INVID selections and
// site-plan symbols.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "ObjectFixture.h"
#include "dictionaries/CodeStringTestSupport.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_ClassPreviewOptions.h"
#include "objects/ObjectClasses.h"

using namespace objectfixture;

namespace {
// Common ground for the tests below. It registers the object classes, and each test then builds
// its own object from table definitions, fills rows by field index and checks one family of the
// object's methods. The objects are locals of the tests, so rows and class data do not pass from
// one test to the next. Where an object has to talk to class data, a double defined here stands in
// and records what reached it.
class QuarloObjectModules : public ::testing::Test {
 protected:
  // Runs before every single test, not once per suite, so the registration has to bear being
  // repeated within one process.
  void SetUp() override { RegisterObjectClasses(); }
};

// A ground description double kept as class data: notes its calls.
class TGroundDouble : public TG_Quarlo, public IQuarloObjectGroundDescription {
  QUARLO_CLASS(TGroundDouble, TG_Quarlo)
 public:
  // Holds notes in call order for conversion, sample changes and borehole lookups. The list and
  // query methods write nothing here, so expected lists need not mention them.
  QStringList Calls;
  // The answer given by UGL_InvalidConfigFile; a test flips it to see whether the object asks
  // again on each call.
  bool Invalid = false;
  // Handed back as it is and never dereferenced here, so the target only has to live through the
  // lookups. Null means that no borehole is found.
  TG_Quarlo* Borehole = nullptr;  // not owned
  bool UGL_InvalidConfigFile() override { return Invalid; }
  // Adds exactly one entry per call, so a count of 1 in the caller's list shows that the request
  // came through once.
  void UGL_GetDescriptionTypesAsListSamples(TStrings& AList, const QString& AMesKennung) override {
    AList.Add(QStringLiteral("types of ") + AMesKennung);
  }
  void UGL_UnitSystemConvert(const QString& AUnitSystem) override { Calls << QStringLiteral("convert ") + AUnitSystem; }
  // Both arguments go into one note, such as "samples P00099 31". The number is written as
  // received, so a -1 passed on unresolved would show up in the text.
  void UGL_ChangeSampleINVIDs(const QString& ANewPRJID, qint64 ANewLOCID) override {
    Calls << QStringLiteral("samples ") + ANewPRJID + u' ' + QString::number(ANewLOCID);
  }
  // Notes the argument even when it is empty; the note is then "borehole " with its trailing
  // blank, which the expected list has to repeat.
  TG_Quarlo* UGL_FindBorehole(const QString& ADescriptionTypeMacro) override {
    Calls << QStringLiteral("borehole ") + ADescriptionTypeMacro;
    return Borehole;
  }
  bool UGL_HasLayerData() override { return HasLayers; }
  void UGL_GetDescriptionTypesAsList(const QString& ADescriptor, QStringList& AList) override {
    AList << QStringLiteral("types of ") + ADescriptor;
  }
  bool HasLayers = false;

 protected:
  // Protected, so tests cannot build the double directly and go through CreateRoot, as
  // SetClassData does.
  TGroundDouble() = default;
};

// Class data with a preview.
class TPreviewDouble : public TG_Quarlo {
  QUARLO_CLASS(TPreviewDouble, TG_Quarlo)
 public:
  int Drawn = 0;
  // Option bits of the latest draw call; stays 0 until something is drawn, so a test can tell
  // which mode the object asked for.
  quint8 Mode = 0;
  bool HasClassEditPreview() override { return true; }
  // An arbitrary number that comes back as the "77" in front of the tab in the draw-class list.
  qint32 GetImageIndex() override { return 77; }
  // Paints nothing. Counting the calls and keeping the bits is enough to prove that the object
  // forwarded the request.
  void DrawClassEditPreview(QPainter*, const QRect&, const TTG_ClassPreviewOptions& AOptions) override {
    ++Drawn;
    Mode = AOptions.Bits;
  }

 protected:
  TPreviewDouble() = default;
};

// Creates class data of type T and hands it to the table. The smart pointer lets go through
// release(), so the returned raw pointer owns nothing: use it while the table keeps the data and
// do not delete it.
template <typename T>
T* SetClassData(TGClass_Table* ATable) {
  TQuarloPtr<T> data = T::CreateRoot();
  T* raw = data.get();
  ATable->SetTableClassData(data.release());
  return raw;
}

// Builds a well with two tables and no rows, so it starts without pumping tests. Fields count from
// 0: SUBID is index 2 in both tables and VALUE is index 3 in HNMDAT, which are the indexes the
// rows below use.
TQuarloPtr<TGClass_QuarloObject> PumpingObject() {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("WELL"), {{"HNMREG", 22, {"LOCID", "RECID", "SUBID"}},
                                          {"HNMDAT", 23, {"LOCID", "RECID", "SUBID", "VALUE:N"}}});
  return object;
}

}  // namespace

TEST_F(QuarloObjectModules, PumpingTestListsLeaveAnEmptyListAlone) {
  TQuarloPtr<TGClass_QuarloObject> object = PumpingObject();
  TStringList list;
  int changes = 0;
  // Counts change notifications. An update bracket opened and closed around nothing could still
  // notify, so 0 is a stronger check than an empty list.
  list.OnChange = [&] { ++changes; };
  object->HNM_AddTableNames(list);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(changes, 0) << "no update bracket without pumping tests";
  object->HNM_AddTableNamesLV(list);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(QuarloObjectModules, PumpingTestListsNameEachTableAndSortTheListView) {
  TQuarloPtr<TGClass_QuarloObject> object = PumpingObject();
  TGClass_Table* reg = object->TABLES_TableNeeded(22);
  // Entered as 2 before 1, so that the list view has something to sort.
  for (const char* id : {"2", "1"}) AddRow(reg, {{2, QLatin1String(id)}});
  AddRow(object->TABLES_TableNeeded(23), {{2, QStringLiteral("2")}, {3, QStringLiteral("1")}});
  AddRow(object->TABLES_TableNeeded(23), {{2, QStringLiteral("1")}, {3, QStringLiteral("1")}});
  // Builds the per-test tables from the rows, so it has to follow the AddRow calls. SUBID 1 and 2
  // give the two tables checked next.
  object->TTABS_CreateTempTableSet(CatT_Pumpingtest);
  const QList<TGClass_Table*> tables = object->CATTABS_CategorieTables(CatT_Pumpingtest);
  // An assertion that stops the test, because the remaining checks rely on there being two tables.
  ASSERT_EQ(tables.size(), 2);
  TStringList list;
  int changes = 0;
  list.OnChange = [&] { ++changes; };
  object->HNM_AddTableNames(list);
  ASSERT_EQ(list.Count(), 2);
  // Two names are added but one change is reported, which shows that the additions are grouped.
  EXPECT_EQ(changes, 1) << "one update bracket";
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(list[i].endsWith(u']')) << list[i].toStdString();
  TStringList lines;
  object->HNM_AddTableNamesLV(lines);
  ASSERT_EQ(lines.Count(), 2);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("44\t")));
  // Compares whole lines, number and tab included. With the same prefix on both lines the order is
  // decided by the caption behind it.
  EXPECT_LE(lines[0].compare(lines[1]), 0) << "sorted by caption";
}

TEST_F(QuarloObjectModules, UnitConversionSkipsAnEmptySystemAndReachesGroundDescriptions) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID", "DEPTH:N"}},
                                       {"UGLDESC", 2, {"LOCID", "RECID"}, "", 0}});
  TGClass_Table* gen = object->TABLES_TableNeeded(1);
  AddRow(gen, {{2, QStringLiteral("12.5")}});
  TGClass_Table* ground = object->TABLES_CreateObjectTable(QStringLiteral("UGLDESC"));
  TGroundDouble* double_ = SetClassData<TGroundDouble>(ground);
  // An empty unit system ends the conversion before anything is touched: the field keeps 12.5 and
  // the ground description is not called.
  object->UNITSYSTEM_ConvertValues(QString());
  EXPECT_EQ(gen->GetRecord(0)->GetValue(2), QStringLiteral("12.5"));
  EXPECT_TRUE(double_->Calls.isEmpty());
  object->UNITSYSTEM_ConvertValues(QStringLiteral("{75B31B90-E720-4986-83C8-099AAD85F1A7}"));
  // The whole list is compared, so this also proves that the description was told once and with
  // the identifier unaltered.
  EXPECT_EQ(double_->Calls, QStringList{QStringLiteral("convert {75B31B90-E720-4986-83C8-099AAD85F1A7}")});
  EXPECT_EQ(gen->GetRecord(0)->GetValue(2), QStringLiteral("12.5")) << "a field without display units stays";
  // The ground description answers through its interface.
  EXPECT_EQ(object->UGL_GroundDescription(), double_);
  EXPECT_FALSE(object->UGL_Borehole_InvalidConfigFile());
  // Changed after the first query: the object must pass on the current answer and not a remembered
  // one.
  double_->Invalid = true;
  EXPECT_TRUE(object->UGL_Borehole_InvalidConfigFile());
  TStringList samples;
  object->UGL_AddDescriptionTypesListToSamples(samples, QStringLiteral("PRB"));
  EXPECT_EQ(samples.Count(), 1);
  // Its samples move with the object.
  object->INVID_ChangePRBINVID(QStringLiteral("P00099"), 31);
  // A location of -1 means that the object's own number is kept. The note for this call therefore
  // ends in 7, the object's number, and not in -1.
  object->INVID_ChangePRBINVID(QStringLiteral("P00098"), -1);
  // mid(1) drops the earlier "convert" note, leaving the two sample changes in call order.
  EXPECT_EQ(double_->Calls.mid(1),
            (QStringList{QStringLiteral("samples P00099 31"), QStringLiteral("samples P00098 7")}));
  // An object with no tables has no ground description; the validity query must then answer false
  // instead of following a null pointer.
  TQuarloPtr<TGClass_QuarloObject> plain = MakeObject(QStringLiteral("B"), {});
  EXPECT_EQ(plain->UGL_GroundDescription(), nullptr);
  EXPECT_FALSE(plain->UGL_Borehole_InvalidConfigFile());
}

TEST_F(QuarloObjectModules, CachingWithoutADefinitionsCacheKeepsTheOwnStructures) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID", "LONGNAME"}},
                                       {"DSREG", 10, {"LOCID", "RECID", "SNDID"}},
                                       {"DSDAT", 11, {"LOCID", "RECID", "SNDID", "DEPTH:N"}}});
  TGClass_Table* gen = object->TABLES_TableNeeded(1);
  // A descriptor is set here, and on the sequence table below, so that finding it empty afterwards
  // shows that the caching call cleared it.
  gen->SetDataDescriptor(QStringLiteral("GEN1"));
  // The rows carry sounding number 3, from which the temporary table gets its name SOND0003.
  AddRow(object->TABLES_TableNeeded(10), {{2, QStringLiteral("3")}});
  AddRow(object->TABLES_TableNeeded(11), {{2, QStringLiteral("3")}});
  // Has to run after the rows exist and before the lookup, since the sequence table is created by
  // this step.
  object->TTABS_CreateTempTableSet(CatT_DataSequence);
  TGClass_Table* sequence = object->TABLES_FindTable(QStringLiteral("SOND0003"));
  ASSERT_NE(sequence, nullptr);
  sequence->SetDataDescriptor(QStringLiteral("X"));
  object->CacheDataTableStructures();
  // Covers an ordinary table and a temporary one: both lose the descriptor and both still have a
  // structure to work with.
  for (TGClass_Table* table : {gen, sequence}) {
    EXPECT_EQ(table->DataDescriptor(), QString());
    EXPECT_NE(table->TableStructureInstance(), nullptr);
  }
  EXPECT_EQ(object->TABLES_FindTable(QStringLiteral("GEN1")), gen) << "still found by its own structure";
}

TEST_F(QuarloObjectModules, AnalysisResultObjects) {
  struct Case {
    const char* type;
    const char* option;
    bool result;
  };
  // Type and option must both fit. Q1GRANLY with option 2 is a result object; the lower-case
  // q1grgrm shows that case does not matter; BOREHOLE with the same option 2 is refused because of
  // its type.
  for (const Case& c : {Case{"Q1GRANLY", "", false}, Case{"Q1GRANLY", "2", true}, Case{"q1grgrm", "2", true},
                        Case{"Q1GRACTN", "1", false}, Case{"BOREHOLE", "2", false}}) {
    TQuarloPtr<TGClass_QuarloObject> object =
        MakeObject(QLatin1String(c.type), {{"GEN1", 1, {"LOCID", "RECID", "OBJECTOPT"}}});
    object->GENDATA_SetFieldContent(QStringLiteral("OBJECTOPT"), QLatin1String(c.option), true, false);
    EXPECT_EQ(object->KELVOR_IsResultObject(), c.result) << c.type << " " << c.option;
    // Holds for result objects too: being one does not by itself provide a configuration version.
    EXPECT_EQ(object->KELVOR_ConfigVersion(), QString());
  }
}

TEST_F(QuarloObjectModules, AnalysisCoordinatesTakeTheLastValueFields) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("Q1GRANLY"), {{"GEN1", 1, {"LOCID", "RECID", "XCOORD", "YCOORD", "NOTE"}},
                                              {"RESULT", 50, {"LOCID", "RECID", "XCOORD", "YCOORD", "NOTE"}}});
  TGClass_Table* result = object->TABLES_TableNeeded(50);
  object->KELVOR_SetCoords(result);  // no record: nothing
  EXPECT_EQ(object->GENDATA_GetFieldContent(QStringLiteral("XCOORD")), QString());
  TGClass_FieldDefs* fields = object->TableStructureOf(result)->FieldDefs();
  // Marks XCOORD (index 2) and YCOORD (index 3). NOTE has the same name in both tables but no
  // mark, so it proves that a matching name alone does not get a value copied.
  fields->Field(2)->SetMesParamLastValueDefault(true);
  fields->Field(3)->SetMesParamLastValueDefault(true);
  AddRow(result, {{2, QStringLiteral("3456.5")}, {3, QStringLiteral("5512.25")}, {4, QStringLiteral("not copied")}});
  // Gives XCOORD a value beforehand while YCOORD stays unset, so one call covers both replacing 1
  // by 3456.5 and filling an empty field.
  object->GENDATA_SetFieldContent(QStringLiteral("XCOORD"), QStringLiteral("1"), true, false);
  object->KELVOR_SetCoords(result);
  EXPECT_EQ(object->GENDATA_GetFieldContent(QStringLiteral("XCOORD")), QStringLiteral("3456.5")) << "overridden";
  EXPECT_EQ(object->GENDATA_GetFieldContent(QStringLiteral("YCOORD")), QStringLiteral("5512.25"));
  EXPECT_EQ(object->GENDATA_GetFieldContent(QStringLiteral("NOTE")), QString());
}

TEST_F(QuarloObjectModules, DynamicTablesAreFoundOnlyByTheirMarker) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("B"), {{"DYNDATA", 37, {"LOCID", "RECID"}}});
  // Asked before table 37 exists: the search must return null and not rely on a holder being
  // there.
  EXPECT_EQ(object->DYNMESDATA_FindTable(QStringLiteral(">DYM:LEVELS")), nullptr) << "no dynamic data";
  TGClass_Table* holder = object->TABLES_TableNeeded(37);
  auto* data = SetClassData<TGClass_DynamicMeasurementData>(holder);
  // The cast is sound because the class handed in is TGClass_Table itself, so the new collection
  // item is of that type.
  auto* levels = static_cast<TGClass_Table*>(data->DynTables()->AddClassToCollection(TGClass_Table::StaticClass()));
  // This description is the name looked up behind the >DYM: marker.
  levels->TableStructureInstance()->Description()->SetTab_Desc(QStringLiteral("LEVELS"));
  // Stored as LEVELS and asked for as levels: the name is compared without regard to case. The
  // next check drops the marker, and then even the exact name finds nothing.
  EXPECT_EQ(object->DYNMESDATA_FindTable(QStringLiteral(">DYM:levels")), levels);
  EXPECT_EQ(object->DYNMESDATA_FindTable(QStringLiteral("LEVELS")), nullptr);
  EXPECT_EQ(object->DYNMESDATA_FindTable(QStringLiteral(">DYM:OTHER")), nullptr);
  // The two fields added here are the two child nodes counted for each table node below.
  levels->TableStructureInstance()->FieldDefs()->AddField(QStringLiteral("LEVEL"), QStringLiteral("N"), 10, 2);
  levels->TableStructureInstance()->FieldDefs()->AddField(QStringLiteral("AT"), QStringLiteral("D"), 10, 0);
  struct Case {
    const char* only;
    quint32 options;
    int nodes;
  };
  // The lower-case >dym: shows that the marker ignores case too, and an unknown name gives no node
  // at all. The last case sets bit 13 of the options, which puts the table's marker name into the
  // field captions.
  for (const Case& c : {Case{"", 0, 1}, Case{">dym:LEVELS", 0, 1}, Case{">DYM:OTHER", 0, 0}, Case{"", 1u << 13, 1}}) {
    // A new tree for every case, otherwise the node counts would add up.
    TQuarloPtr<TGClass_QuarloTree> tree = TGClass_QuarloTree::CreateRoot();
    object->DYNMESDATA_BuildParameters(tree.get(), nullptr, c.options, QLatin1String(c.only));
    ASSERT_EQ(tree->Items()->Count(), c.nodes) << c.only;
    // Without nodes there is nothing to inspect, and Node(0) would be out of range.
    if (c.nodes == 0) continue;
    TGClass_QuarloTreeNode* node = tree->Items()->Node(0);
    EXPECT_EQ(node->GetImageIndex(), 71);
    ASSERT_EQ(node->Items()->Count(), 2) << "the table's fields";
    const bool prefixed = node->Items()->Node(0)->Text().contains(QStringLiteral(">DYM:LEVELS"));
    // Checks both directions: the prefix appears with the option bit and is absent when the
    // options are 0.
    EXPECT_EQ(prefixed, c.options != 0) << node->Items()->Node(0)->Text().toStdString();
  }
  TStringList lines;
  object->DYNMESDATA_AddTableNames(lines);
  ASSERT_EQ(lines.Count(), 1);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("71\t")));
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" [>DYM:LEVELS]"))) << lines[0].toStdString();
}

TEST_F(QuarloObjectModules, LayerDataClassesAndPreviews) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("B"), {{"LAYERS", 2, {"LOCID", "RECID", "DEPTH:N"}},
                                       {"UGLDESC", 40, {"LOCID", "RECID"}},
                                       {"PICTURE", 60, {"LOCID", "RECID"}}});
  object->TABLES_FindDataStructure(QStringLiteral("UGLDESC"))->Description()->SetItemOption(3, 10, true);
  object->TABLES_FindDataStructure(QStringLiteral("PICTURE"))->Description()->SetItemOption(3, 10, true);
  TGClass_Table* layers = object->TABLES_TableNeeded(2);
  // A table without class data is itself the layer data, so the very same pointer comes back.
  EXPECT_EQ(object->TABLES_FindLayerDataClass(QStringLiteral("LAYERS")), layers);
  EXPECT_EQ(object->TABLES_FindLayerDataClass(QStringLiteral("LAYERS:ERST")), nullptr) << "a qualifier needs class data";
  EXPECT_EQ(object->TABLES_FindLayerDataClass(QStringLiteral("NONE")), nullptr);
  // With nothing in front of the colon there is no table name to search for, so the result is
  // null.
  EXPECT_EQ(object->TABLES_FindLayerDataClass(QStringLiteral(":x")), nullptr);
  TGroundDouble* ground = SetClassData<TGroundDouble>(object->TABLES_CreateObjectTable(QStringLiteral("UGLDESC")));
  TQuarloPtr<TGClass_Table> borehole = TGClass_Table::CreateRoot();
  // From here on UGLDESC leads to this separate table: the lookup returns what the description
  // finds and not the table that holds the description.
  ground->Borehole = borehole.get();
  EXPECT_EQ(object->TABLES_FindLayerDataClass(QStringLiteral("UGLDESC:GEOL")), borehole.get());
  EXPECT_EQ(object->TABLES_FindLayerDataClass(QStringLiteral("UGLDESC")), borehole.get());
  // The part behind the colon reaches the description as its argument: GEOL in the first lookup,
  // empty in the second.
  EXPECT_EQ(ground->Calls, (QStringList{QStringLiteral("borehole GEOL"), QStringLiteral("borehole ")}));
  // Other class data is no layer data; with a preview it is listed and drawn.
  TPreviewDouble* preview = SetClassData<TPreviewDouble>(object->TABLES_CreateObjectTable(QStringLiteral("PICTURE")));
  EXPECT_EQ(object->TABLES_FindLayerDataClass(QStringLiteral("PICTURE")), nullptr);
  TStringList list;
  object->TABLES_AddQuarloDrawClasses(list);
  // PICTURE is the one entry. LAYERS has no class data, and the ground double does not announce a
  // preview of its own.
  ASSERT_EQ(list.Count(), 1);
  EXPECT_TRUE(list[0].startsWith(QStringLiteral("77\t"))) << list[0].toStdString();
  EXPECT_TRUE(list[0].endsWith(QStringLiteral("[PICTURE]"))) << list[0].toStdString();
  // Declared before the painter so that it is destroyed after it; a QPainter must not outlive the
  // device it paints on. The pixels are not examined, so the image is left unfilled.
  QImage image(20, 20, QImage::Format_ARGB32);
  QPainter painter(&image);
  EXPECT_FALSE(object->TABLES_DrawQuarloClass(QStringLiteral("LAYERS"), &painter, QRect(0, 0, 20, 20)));
  EXPECT_TRUE(object->TABLES_DrawQuarloClass(QStringLiteral("PICTURE"), &painter, QRect(0, 0, 20, 20)));
  // The refused LAYERS request came first, so a count of 1 belongs to PICTURE alone.
  EXPECT_EQ(preview->Drawn, 1);
  // The object picks this option value itself; the caller passes just a name, a painter and a
  // rectangle.
  EXPECT_EQ(preview->Mode, 2);
}

TEST_F(QuarloObjectModules, MeasuringPointFieldNames) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID", "LONGNAME"}},
                                       {"SAMPLES", 9, {"LOCID", "RECID", "INVID", "KIND", "DEPTH:N"}, "PRB"},
                                       {"FILT", 31, {"LOCID", "RECID", "INTV", "INVID"}, "FIL"}});
  TGClass_FieldDefs* fields = object->TABLES_FindDataStructure(QStringLiteral("SAMPLES"))->FieldDefs();
  // Makes KIND, index 3, the sign field. Its long name is what the next call returns besides
  // filling the list.
  fields->Field(3)->SetIsMesParamOffset(true);
  QStringList names;
  EXPECT_EQ(object->TABLES_GetINVTabFieldNames(9, names, 0, -1), fields->GetFieldLongName(3));
  EXPECT_FALSE(names.isEmpty());
  QStringList versioned;
  // FILT has no field marked this way, so the returned name is empty although the list is still
  // filled.
  EXPECT_EQ(object->TABLES_GetINVTabFieldNames(31, versioned, 0, 0), QString()) << "no sign field";
  QStringList all31;
  object->QuarloObjectDefinitions()->GetFieldNamesExt(QStringLiteral("FILT"), all31, 0, 0);
  // The reference list starts at field 0. The other one was asked for the same start and still
  // comes out shorter, as LOCID and RECID are left out.
  EXPECT_LT(versioned.size(), all31.size()) << "from field 2 whatever the start";
  QStringList unchanged{QStringLiteral("kept")};
  // No table has the number 5. The list is filled beforehand to show that an unknown number leaves
  // it alone instead of clearing it.
  EXPECT_EQ(object->TABLES_GetINVTabFieldNames(5, unchanged, 0, -1), QString());
  EXPECT_EQ(unchanged, QStringList{QStringLiteral("kept")});
  QStringList general;
  // Table 1 has no INVID field, yet its field names are still delivered.
  object->TABLES_GetINVTabFieldNames(1, general, 0, -1);
  EXPECT_FALSE(general.isEmpty());
}

TEST_F(QuarloObjectModules, SampleSelectionByKindAndCondition) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("B"), {{"SAMPLES", 9, {"LOCID", "RECID", "INVID", "KIND", "DEPTH:N"}, "PRB"}});
  // Marks KIND as the sign field. The selection below names no field for the kinds, so this mark
  // decides which column they are compared with.
  object->TABLES_FindDataStructure(QStringLiteral("SAMPLES"))->FieldDefs()->Field(3)->SetIsMesParamOffset(true);
  TGClass_Table* samples = object->TABLES_TableNeeded(9);
  // Kinds and depths are mixed on purpose: W at 1.5, B at 6, W at 8. Kind and depth thus pick
  // different rows, and both together leave just the third.
  AddRow(samples, {{2, QStringLiteral("P000120007PRB001")}, {3, QStringLiteral("W")}, {4, QStringLiteral("1.5")}});
  AddRow(samples, {{2, QStringLiteral("P000120007PRB002")}, {3, QStringLiteral("B")}, {4, QStringLiteral("6")}});
  AddRow(samples, {{2, QStringLiteral("P000120007PRB003")}, {3, QStringLiteral("W")}, {4, QStringLiteral("8")}});
  struct Case {
    const char* kinds;
    bool exclude;
    const char* selection;
    QStringList expected;
  };
  // Traced through the rows: depth above 5 keeps 002 and 003, and kind W keeps 001 and 003.
  // Excluding " W ," leaves 002, so blanks and the empty piece after the comma do no harm. Kind W
  // together with the depth condition leaves 003.
  const Case cases[] = {
      {"", false, "", {"P000120007PRB001", "P000120007PRB002", "P000120007PRB003"}},
      {"", false, "$DEPTH$ > 5", {"P000120007PRB002", "P000120007PRB003"}},
      {"W", false, "", {"P000120007PRB001", "P000120007PRB003"}},  // the primary sign field
      {" W ,", true, "", {"P000120007PRB002"}},
      {"W", false, "$DEPTH$ > 5", {"P000120007PRB003"}},
  };
  for (const Case& c : cases) {
    // A new list per case, so that no hits carry over from the previous selection.
    QStringList list;
    object->INVID_PrepareINVIDs(9, QString(), QLatin1String(c.kinds), QString(), c.exclude, QLatin1String(c.selection),
                                list);
    EXPECT_EQ(list, c.expected) << c.kinds << " / " << c.selection;
  }
}

TEST_F(QuarloObjectModules, SitePlanSymbolOfADictionaryCode) {
  TInMemoryDictionaries dictionaries;
  TGClass_Dictionary* kinds =
      dictionaries.Add(QStringLiteral("SITEKIND"), QStringLiteral(","), {{"BK", "borehole", "BK"}, {"PG", "gauge", "PG"}});
  TGClass_DictionaryCodeDef* def = CodeOf(kinds, "BK")->CodeDefs()->DefaultCodeDef();
  ASSERT_NE(def, nullptr);
  // Symbol 42 and order 3 sit on the default code definition of BK; PG gets no values here.
  def->Graphic()->SetSymbolNumber(42);
  def->Graphic()->SetDrawOrder(3);
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID", "SITE", "PLAIN"}, "LOC"}});
  // Binds SITE, index 2, to the dictionary. PLAIN stays unbound, so its content is read as the
  // symbol number itself.
  object->TABLES_FindDataStructure(QStringLiteral("GEN1"))->FieldDefs()->Field(2)->SetField_Dic(QStringLiteral("SITEKIND"));
  struct Case {
    const char* field;
    const char* content;
    qint32 symbol;
    const char* description;
    qint32 order;
  };
  // BK is found and gives 42, "borehole" and 3. XX is not in the dictionary and gives 0. PLAIN
  // holds 17 and returns 17, with no description and order 0.
  for (const Case& c : {Case{"SITE", "BK", 42, "borehole", 3}, Case{"SITE", "XX", 0, "", 0},
                        Case{"PLAIN", "17", 17, "", 0}, Case{"SITE", "", 0, "", 0}, Case{"NONE", "", 0, "", 0}}) {
    // The object has no field called NONE, so nothing is stored for it and the query meets an
    // unknown field.
    if (QLatin1String(c.field) != QLatin1String("NONE"))
      object->GENDATA_SetFieldContent(QLatin1String(c.field), QLatin1String(c.content), true, false);
    // Both outputs start with leftover values, so a query that finds nothing must reset them and
    // not merely leave them alone.
    QString description = QStringLiteral("old");
    qint32 order = 9;
    EXPECT_EQ(object->GENDATA_GetSitePlanSymbol(QLatin1String(c.field), description, order), c.symbol) << c.content;
    EXPECT_EQ(description, QLatin1String(c.description)) << c.content;
    EXPECT_EQ(order, c.order) << c.content;
  }
}

TEST_F(QuarloObjectModules, CopyIntoAnotherObjectTypeKeepsTheIdentity) {
  TQuarloPtr<TGClass_QuarloObject> source =
      MakeObject(QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID", "LONGNAME"}, "LOC"},
                                       {"NOTES", 99, {"LOCID", "RECID", "TEXT"}}},
                 QStringLiteral("P00031"), 12);
  // Kept in the parameters apart from the project ID, so it needs its own check after the copy.
  source->Params()->SetProjectGUID(QStringLiteral("{P}"));
  source->GENDATA_SetFieldContent(QStringLiteral("LONGNAME"), QStringLiteral("B 12"), true, false);
  AddRow(source->TABLES_TableNeeded(99), {{2, QStringLiteral("note")}});
  // The same two tables, but GEN1 has the additional field EXTRA. That field later tells the
  // destination's definitions from the source's.
  TQuarloPtr<TGClass_ObjectTypeDefinitions> destinationTypes = MakeDefinitions(
      QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID", "LONGNAME", "EXTRA"}, "LOC"},
                            {"NOTES", 99, {"LOCID", "RECID", "TEXT"}}});
  // Starts empty, so the identity and contents checked below must come from the assignment.
  TQuarloPtr<TGClass_QuarloObject> destination = TGClass_QuarloObject::Empty_Create();
  source->IMPORT_AssignObjectTypeVersions(destination.get(), destinationTypes.get(), true);
  EXPECT_EQ(destination->ProjectID(), QStringLiteral("P00031"));
  EXPECT_EQ(destination->ObjectID(), 12u);
  EXPECT_EQ(destination->Params()->ProjectGUID(), QStringLiteral("{P}"));
  EXPECT_EQ(destination->ObjectDescriptor(), QStringLiteral("B"));
  EXPECT_EQ(destination->GENDATA_GetFieldContent(QStringLiteral("LONGNAME")), QStringLiteral("B 12"));
  // Stops the test if the table is missing, because the next check dereferences it.
  ASSERT_NE(destination->TABLES_FindTable(QStringLiteral("NOTES")), nullptr);
  EXPECT_EQ(destination->TABLES_FindTable(QStringLiteral("NOTES"))->GetRecord(0)->GetValue(2), QStringLiteral("note"));
  // The source keeps its NOTES table but not the row, so read whatever is still needed from the
  // source before calling the assignment.
  EXPECT_EQ(source->TABLES_FindTable(QStringLiteral("NOTES"))->RecordCount(), 0) << "the source's data cleared";
  EXPECT_NE(destination->TABLES_FindDataStructure(QStringLiteral("GEN1"))->FieldDefs()->FindFieldIndex(QStringLiteral("EXTRA")),
            -1)
      << "the destination's own definitions";
}
