// The object type definitions beside the rest of the system library: ground-description
// tables and the loading of their configurations (through a stand-in list), general data,
// copies of system and object tables for queries, the system texts of a database's
// definitions, and the masks (through a stand-in registration).
#include <gtest/gtest.h>

#include <QMap>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <stdexcept>

#include "dictionaries/TG_ParameterViews.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objecttypes/TG_Mask.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "objecttypes/Quarlo.SystemLibraryRegistries.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_FieldDependency.h"
#include "tables/TG_TableDescription.h"

namespace {

// Bit 10 of the table options, that is 1024. It is combined with other options by OR: 1 |
// kClassData gives 1025.
constexpr quint32 kClassData = 1u << 10;

// Stands in for the system list of ground-description configurations: a configuration loads
// when its file is in the folder; one descriptor can be made to fail.
class TConfigsDouble : public IQuarloGroundDescriptionConfigs {
 public:
  // Logged like the loads, so that a test can check that freeing comes before the first of them.
  void FreeAll() override {
    Calls << QStringLiteral("FreeAll");
    Loaded.clear();
  }
  // The call is logged before anything can fail, so a descriptor that throws still appears in
  // Calls but not in Loaded.
  void CheckLoadUGL(const QString& AFolder, const QString& ADescriptor) override {
    Calls << QStringLiteral("CheckLoadUGL ") + ADescriptor;
    if (ADescriptor == Failing) throw std::runtime_error("damaged");
    // Folder and descriptor are simply joined, so the folder must end with a slash. A descriptor
    // already loaded is not entered twice.
    if (QFileInfo::exists(AFolder + ADescriptor + QStringLiteral(".UGL")) && !Loaded.contains(ADescriptor))
      Loaded << ADescriptor;
  }
  // Names are appended to what the caller's list holds. For an unknown descriptor the list stays
  // as it is and the result is false.
  bool GetQLQVarNames(const QString& ADescriptor, QStringList& ANames) const override {
    if (!QLQVars.contains(ADescriptor)) return false;
    ANames << QLQVars.value(ADescriptor);
    return true;
  }
  QString GetLayerFieldDictionary(const QString& ADescriptor, const QString& AFieldName) const override {
    // A key that is not in the map gives an empty string, which here means no dictionary.
    return LayerDictionaries.value(ADescriptor + u'.' + AFieldName);
  }
  QStringList Calls, Loaded;
  QString Failing;
  QMap<QString, QStringList> QLQVars;
  QMap<QString, QString> LayerDictionaries;  // "descriptor.field" to dictionary
};

// Stands in for the input mask registration: per list, the edit items of its masks in order.
class TMasksDouble : public IQuarloInputMaskFields {
 public:
  struct TItem {
    QString Field;
    TVAL_VType Validation;
    TVAL_InpFldType Input;
  };
  // Names are put in upper case before the look-up, so the keys of Lists have to be inserted in
  // upper case or they are not found.
  bool HasMaskList(const QString& AList) const override { return Lists.contains(AList.toUpper()); }
  // Notes the attempt first and throws afterwards, so Loads also holds the list that failed. Lists
  // is not touched: what FindEditItem returns does not depend on a load.
  void LoadMaskList(const QString& AList) override {
    Loads << AList;
    if (AList == Failing) throw std::runtime_error("damaged mask");
  }
  // The first item of the field decides and hides later ones of the same name. Without a match
  // both output values stay unchanged.
  bool FindEditItem(const QString& AList, const QString& AFieldName, TVAL_VType& AValidation,
                    TVAL_InpFldType& AInput) override {
    // An unknown list gives an empty one by default, so the loop is skipped and the result is
    // false.
    for (const TItem& item : Lists.value(AList.toUpper()))
      if (item.Field.compare(AFieldName, Qt::CaseInsensitive) == 0) {
        AValidation = item.Validation;
        AInput = item.Input;
        return true;
      }
    return false;
  }
  QHash<QString, QList<TItem>> Lists;
  QStringList Loads;
  QString Failing;
};

// Gives each test new, empty definitions and short helpers to fill them. Type only stores table
// names, so a test may name a table before it adds it.
class DefinitionsSystemTables : public ::testing::Test {
 protected:
  void SetUp() override {
    // Classes and texts are registered before the definitions are created; the history table check
    // further down also reads a resource text.
    RegisterObjectTypeClasses();
    LoadAllStringResources();
    Defs = TGClass_ObjectTypeDefinitions::CreateRoot();
  }
  // Takes the definitions as a parameter, since one test builds a second set beside Defs. The
  // overload below passes Defs.
  static TGClass_TableStructure* Table(TGClass_ObjectTypeDefinitions* defs, const QString& desc, quint16 type,
                                       quint32 options = 0) {
    TGClass_TableStructure* s = defs->AddCoreTableStructure(desc);
    s->Description()->SetTab_Type(type);
    s->Description()->SetTab_Opt(options);
    // Gives a display name derived from the descriptor, "LAY table" for LAY, which later checks
    // expect where nothing has replaced it.
    s->Description()->DisplayName_LocalizeStrings()->SetupNew(desc + QStringLiteral(" table"));
    return s;
  }
  TGClass_TableStructure* Table(const QString& desc, quint16 type, quint32 options = 0) {
    return Table(Defs.get(), desc, type, options);
  }
  // Fields are appended, so on a new structure the place in the list is the field index that the
  // tests use.
  static void Fields(TGClass_TableStructure* s, const QStringList& names) {
    for (const QString& n : names) s->FieldDefs()->AddIntFieldDef(n);
  }
  // Keeps the index order, so comparing the result checks the order of the fields as well as their
  // names.
  static QStringList Names(const TGClass_TableStructure* s) {
    QStringList names;
    for (int i = 0; i < s->FieldDefs()->Count(); ++i) names << s->FieldDefs()->GetFieldName(i);
    return names;
  }
  TGClass_ObjectType* Type(const char* desc, const QStringList& tables) {
    TGClass_ObjectType* t = Defs->ObjectTypes()->AddObjectType(QLatin1String(desc));
    t->SetCoreTableDescriptors(tables);
    return t;
  }
  TQuarloPtr<TGClass_ObjectTypeDefinitions> Defs;
};

// ---------------------------------------------------------------------------------------
// Ground descriptions

TEST_F(DefinitionsSystemTables, GroundDescriptionTablesAreLayerTablesWithClassData) {
  // Asked while there are no tables at all: the answer is false or empty, not an error.
  EXPECT_FALSE(Defs->GroundDescription_HasObjectStructure());
  EXPECT_EQ(Defs->GroundDescription_GetSelection(QStringLiteral("ANY")), QString()) << "no table: empty";
  // A ground-description table needs both table type 2 and the class data option. LAY lacks the
  // option and GENC has the wrong type, which leaves UGLA and UGLB.
  Table(QStringLiteral("LAY"), 2);
  Table(QStringLiteral("UGLA"), 2, kClassData);
  Table(QStringLiteral("GENC"), 1, kClassData);  // class data, but no layer table
  Table(QStringLiteral("UGLB"), 2, kClassData);
  Type("BORE", {"LAY", "UGLA"});
  Type("PLAIN", {"LAY", "GENC"});
  // The entry is there to show that found descriptors are added behind it and the list is not
  // cleared.
  QStringList list{QStringLiteral("kept")};
  Defs->GroundDescription_GetObjectStructures(list);
  EXPECT_EQ(list, QStringList({"kept", "UGLA", "UGLB"}));
  // With several candidates the first one in table order is given.
  EXPECT_EQ(Defs->GroundDescription_GetObjectStructureDescriptor(), QStringLiteral("UGLA"));
  EXPECT_TRUE(Defs->GroundDescription_HasObjectStructure());
  EXPECT_TRUE(Defs->GroundDescription_Exists(QStringLiteral("bore")));
  // PLAIN has a layer table and a table with class data, but they are two different tables. Both
  // conditions must hold for the same one.
  EXPECT_FALSE(Defs->GroundDescription_Exists(QStringLiteral("PLAIN")));
  EXPECT_FALSE(Defs->GroundDescription_Exists(QStringLiteral("NONE")));
  // The part before the period is returned only if it names a ground-description table exactly.
  // With "ugla" the text comes back whole, unlike the type look-up above, which accepts "bore" for
  // BORE.
  EXPECT_EQ(Defs->GroundDescription_GetSelection(QStringLiteral("UGLA.SOILTYPE")), QStringLiteral("UGLA"));
  EXPECT_EQ(Defs->GroundDescription_GetSelection(QStringLiteral("ugla.SOILTYPE")), QStringLiteral("ugla.SOILTYPE"));
  EXPECT_EQ(Defs->GroundDescription_GetSelection(QStringLiteral("LAY")), QStringLiteral("LAY"));
}

TEST_F(DefinitionsSystemTables, TheConfigurationsOfTheGroundDescriptionTablesAreReloaded) {
  QTemporaryDir dir;
  // The slash belongs to the folder name here, because the file name is appended without a
  // separator.
  const QString folder = dir.path() + QLatin1Char('/');
  // Empty files are enough, as the double only looks whether they exist. UGLB and UGLD get none.
  for (const char* file : {"UGLA.UGL", "UGLC.UGL"}) {
    QFile f(folder + QLatin1String(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // The last descriptor, joined to the folder, would lead to its parent. LAY, added next, has no
  // class data and so is not asked for either.
  for (const char* desc : {"UGLA", "UGLB", "UGLC", "UGLD", "../UGLA"}) Table(QLatin1String(desc), 2, kClassData);
  Table(QStringLiteral("LAY"), 2);
  TConfigsDouble configs;
  // OLD stands for a configuration from an earlier load. It must be gone at the end, which shows
  // that the list was really emptied.
  configs.Loaded << QStringLiteral("OLD");
  configs.Failing = QStringLiteral("UGLB");
  Defs->GroundDescription_LoadConfigs(folder, &configs);
  // Freed first, then each table's file; a failing one and a missing file are passed over,
  // and a descriptor that would name a file outside the folder is not asked for.
  EXPECT_EQ(configs.Calls, QStringList({"FreeAll", "CheckLoadUGL UGLA", "CheckLoadUGL UGLB", "CheckLoadUGL UGLC",
                                        "CheckLoadUGL UGLD"}));
  // UGLB threw and UGLD has no file. UGLC comes after the failure and is still loaded, so one
  // damaged configuration does not stop the rest.
  EXPECT_EQ(configs.Loaded, QStringList({"UGLA", "UGLC"}));

  // Without a list given the system's serves; without a system list nothing happens.
  EXPECT_NO_THROW(Defs->GroundDescription_LoadConfigs(folder));
  TConfigsDouble system;
  // Registers the address of a local object. It has to be taken back before the test ends, or
  // later calls would reach an object that no longer exists.
  SetSystemGroundDescriptionConfigs(&system);
  Defs->GroundDescription_LoadConfigs(folder);
  SetSystemGroundDescriptionConfigs(nullptr);
  EXPECT_EQ(system.Loaded, QStringList({"UGLA", "UGLC"}));
}

// The clauses of layer-sequence queries: with a ground-description object structure the
// configuration of the layer table answers (nothing without one); otherwise the table's own
// dictionary fields from the third on, and their dictionaries.
TEST_F(DefinitionsSystemTables, LayerSequenceClausesTakeTheirFieldsFromTheConfigurationOrTheTable) {
  TGClass_TableStructure* lay = Table(QStringLiteral("LAY"), 2);
  // DEPTH has index 2 and so is past the two leading fields that are skipped in any case. What
  // keeps it out is that it has no dictionary, while SOIL at index 3 has one.
  Fields(lay, {"INVID", "RECID", "DEPTH"});
  lay->FieldDefs()->AddField(QStringLiteral("SOIL"), QStringLiteral("C"), 20, 0)->SetField_Dic(QStringLiteral("NODIC"));
  Type("BORE", {"LAY"});
  TConfigsDouble configs;
  configs.QLQVars[QStringLiteral("UGLA")] = QStringList({"QLQ_SOIL", "QLQ_COLOUR"});
  configs.LayerDictionaries[QStringLiteral("UGLA.QLQ_SOIL")] = QStringLiteral("NODIC2");
  // Registered before the first query on purpose: as long as there is no ground-description table,
  // LAY must answer from its own fields although a configuration list is present.
  SetSystemGroundDescriptionConfigs(&configs);

  QStringList plain;
  Defs->SetupSVQClauselFieldNames(QStringLiteral("LAY"), plain);
  // Searches the joined text for the field name, so the test does not fix the exact form of an
  // entry.
  EXPECT_TRUE(plain.join(u'|').contains(QStringLiteral("SOIL"))) << plain.join(u'|').toStdString();
  EXPECT_FALSE(plain.join(u'|').contains(QStringLiteral("DEPTH"))) << "only dictionary fields";
  EXPECT_EQ(Defs->GetSVQClauselFieldDictionary(QStringLiteral("LAY"), QStringLiteral("DEPTH")), nullptr);

  // This one table switches the source: from here on the field names come from the configuration
  // list and no longer from the table's fields.
  Table(QStringLiteral("UGLA"), 2, kClassData);
  ASSERT_TRUE(Defs->GroundDescription_HasObjectStructure());
  QStringList described{QStringLiteral("kept")};
  Defs->SetupSVQClauselFieldNames(QStringLiteral("UGLA"), described);
  EXPECT_EQ(described, QStringList({"kept", "QLQ_SOIL", "QLQ_COLOUR"}));
  QStringList none;
  // UGLX is not in the double, whose GetQLQVarNames then returns false. The query does not fall
  // back to table fields.
  Defs->SetupSVQClauselFieldNames(QStringLiteral("UGLX"), none);
  EXPECT_TRUE(none.isEmpty()) << "no configuration, nothing";
  // Without a loaded registration no dictionary is found, whichever side names it.
  EXPECT_EQ(Defs->GetSVQClauselFieldDictionary(QStringLiteral("UGLA"), QStringLiteral("QLQ_SOIL")), nullptr);
  SetSystemGroundDescriptionConfigs(nullptr);
}

// ---------------------------------------------------------------------------------------
// General data

TEST_F(DefinitionsSystemTables, TheGeneralDataOfATypeJoinItsGeneralTables) {
  TGClass_TableStructure* main = Table(QStringLiteral("GEN"), 1, 1);
  Fields(main, {"LOCID", "RECID", "NAME"});
  // Both general tables have a NAME. The length 40 marks the one of GEN, so that the check below
  // can tell which was taken.
  main->FieldDefs()->Field(2)->SetField_Len(40);
  TGClass_TableStructure* more = Table(QStringLiteral("GEN2"), 1);
  Fields(more, {"LOCID", "NAME", "EXTRA"});
  Table(QStringLiteral("LAY"), 2);
  Fields(Defs->FindDefinitionsCoreStructure(QStringLiteral("LAY")), {"LAYERFIELD"});
  // GEN is named last on purpose. Its fields must still come first in the joined table, so the
  // order in this list does not decide.
  Type("T", {"GEN2", "LAY", "GEN"});
  // A general table like GEN except for the class data option, which alone makes the grid
  // unavailable for CLASSY.
  Table(QStringLiteral("CGEN"), 1, 1 | kClassData);
  Type("CLASSY", {"CGEN"});

  EXPECT_TRUE(Defs->GeneralDataGridAllowed(QStringLiteral("t")));
  EXPECT_FALSE(Defs->GeneralDataGridAllowed(QStringLiteral("CLASSY")));
  EXPECT_FALSE(Defs->GeneralDataGridAllowed(QStringLiteral("NONE")));

  auto joined = TGClass_TableStructure::CreateRoot();
  Defs->GeneralDataBuildTableStructure(QStringLiteral("t"), *joined);
  EXPECT_EQ(joined->StructureDescriptor(), QStringLiteral("T"));
  // GEN gives LOCID, RECID and NAME. From GEN2 just EXTRA is added, since its LOCID and NAME are
  // already there. LAY is no general table, so LAYERFIELD does not appear.
  EXPECT_EQ(Names(joined.get()), QStringList({"LOCID", "RECID", "NAME", "EXTRA"}));
  EXPECT_EQ(joined->FieldDefs()->Field(2)->Field_Len(), 40) << "the main table's field";
  auto untouched = TGClass_TableStructure::CreateRoot();
  // A mark in the target: for an unknown type the call must leave the structure as it was, not
  // clear it.
  untouched->Description()->SetTab_Desc(QStringLiteral("KEEP"));
  Defs->GeneralDataBuildTableStructure(QStringLiteral("NONE"), *untouched);
  EXPECT_EQ(untouched->StructureDescriptor(), QStringLiteral("KEEP"));

  // A further general table leads to its type as the main one does. LAY also belongs to T, but as
  // a layer table it gives an empty result.
  EXPECT_EQ(Defs->FindObjectTypeDescriptorByGenDataStructureDesc(QStringLiteral("gen2")), QStringLiteral("T"));
  EXPECT_EQ(Defs->FindObjectTypeDescriptorByGenDataStructureDesc(QStringLiteral("LAY")), QString());
}

// ---------------------------------------------------------------------------------------
// Tables for queries

TEST_F(DefinitionsSystemTables, QueryTablesAreCopiesOfSystemOrObjectTables) {
  // The same target is used for all queries below, so each successful one has to replace what the
  // previous one left.
  auto table = TGClass_TableStructure::CreateRoot();
  const struct {
    const char* name;
    const char* copied;  // nullptr: none
  } layerQueries[] = {{"layer", "QLQLAYER"}, {"Execute", "QLQEXEC"}, {"RESDESC", "QLQDESC"},
                      {"QLQLAYER", "QLQLAYER"}, {"NOSUCH", nullptr}};
  for (const auto& c : layerQueries) {
    SCOPED_TRACE(c.name);
    // Set anew for each case, so that NOSUCH, which finds nothing, can be seen to leave the target
    // alone.
    table->Description()->SetTab_Desc(QStringLiteral("BEFORE"));
    EXPECT_EQ(Defs->FindQuarloQLQTab(QLatin1String(c.name), *table), c.copied != nullptr);
    // Short names work as well as full ones and in any case of letters. "Execute" leads to
    // QLQEXEC, so the short name is not just the table name without its prefix.
    EXPECT_EQ(table->StructureDescriptor(), QLatin1String(c.copied ? c.copied : "BEFORE"));
  }

  // An object table gets the project field in front; a register table the depth units.
  TGClass_TableStructure* layers = Table(QStringLiteral("LAY"), 2);
  Fields(layers, {"LOCID", "RECID"});
  TGClass_TableStructure* general = Table(QStringLiteral("GEN"), 1, 1);
  // Only ZCOORDE is defined in the general table. The copy of LOCREG must still show its unit "ft"
  // for ZCOORDB too, so one depth field sets the unit of both.
  TGClass_FieldDef* depth = general->FieldDefs()->AddDoubleFieldDef(QStringLiteral("ZCOORDE"));
  depth->SetField_Unit(QStringLiteral("ft"));
  depth->ParameterViews()->AddView(QStringLiteral("m"));
  EXPECT_TRUE(Defs->FindQuarloLOCTab(QStringLiteral("LAY"), *table));
  EXPECT_EQ(Names(table.get()), QStringList({"PRJ_ID", "LOCID", "RECID"}));
  EXPECT_EQ(layers->FieldDefs()->Count(), 2) << "the core structure is not changed";
  EXPECT_TRUE(Defs->FindQuarloLOCTab(QStringLiteral("LOCREG"), *table));
  EXPECT_EQ(table->StructureDescriptor(), QStringLiteral("LOCREG"));
  for (const char* name : {"ZCOORDB", "ZCOORDE"}) {
    const TGClass_FieldDef* f = table->FieldDefs()->FindFieldDef(QLatin1String(name));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Field_Unit(), QStringLiteral("ft")) << name;
  }
  EXPECT_FALSE(Defs->FindQuarloLOCTab(QStringLiteral("locreg"), *table)) << "the register names compare exactly";
  EXPECT_FALSE(Defs->FindQuarloLOCTab(QStringLiteral("NONE"), *table));

  // A history table only where the run-time history fields exist.
  EXPECT_FALSE(Defs->FindQuarloHISTab(QStringLiteral("LAY"), *table));
  layers->HistoryTableFieldDefs = TGClass_FieldDefs::CreateRoot();
  layers->HistoryTableFieldDefs->AddIntFieldDef(QStringLiteral("HISID"));
  layers->HistoryTableFieldDefs->AddIntFieldDef(QStringLiteral("LOCID"));
  // Here "lay" is accepted, while the register names above need the exact case. The copy holds the
  // history fields alone, without the fields of LAY and without PRJ_ID.
  ASSERT_TRUE(Defs->FindQuarloHISTab(QStringLiteral("lay"), *table));
  EXPECT_EQ(Names(table.get()), QStringList({"HISID", "LOCID"}));
  // The expected prefix is read from the same resource text, so the check holds whatever language
  // is loaded.
  EXPECT_EQ(table->Description()->DisplayNameCLDefault(), ResStr(5841) + QStringLiteral(": LAY table"));

  // Documents: the system table first, else the object table.
  Fields(Table(QStringLiteral("ADCDESC"), 33), {"OWN"});
  Fields(Table(QStringLiteral("MYDOC"), 33), {"OWN"});
  ASSERT_TRUE(Defs->FindQuarloADCTab(QStringLiteral("ADCDESC"), *table));
  EXPECT_EQ(table->FieldDefs()->GetFieldName(0), QStringLiteral("ADC_ID"));
  ASSERT_TRUE(Defs->FindQuarloADCTab(QStringLiteral("MYDOC"), *table));
  EXPECT_EQ(Names(table.get()), QStringList{"OWN"});
  EXPECT_FALSE(Defs->FindQuarloADCTab(QStringLiteral("NONE"), *table));
}

// ---------------------------------------------------------------------------------------
// The system texts of a database's definitions

TEST_F(DefinitionsSystemTables, ADatabasesDefinitionsTakeOverTheSystemTexts) {
  // A second, independent set of definitions that plays the system side. Defs is the database side
  // that receives the texts.
  auto system = TGClass_ObjectTypeDefinitions::CreateRoot();
  TGClass_ObjectType* systemType = system->ObjectTypes()->AddObjectType(QStringLiteral("BORE"));
  systemType->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Borehole"));
  systemType->ObjectTypeVars()->AddVar(QStringLiteral("V1"), 24, QStringLiteral("x"), QStringLiteral("GEN.NAME"));
  systemType->SetCoreTableDescriptors({"GEN"});
  TGClass_TableStructure* systemGeneral = Table(system.get(), QStringLiteral("GEN"), 1, 1);
  systemGeneral->Description()->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("General data"));
  Fields(systemGeneral, {"LOCID", "RECID", "NAME"});
  systemGeneral->FieldDefs()->Field(2)->SetField_Long(QStringLiteral("Name of the borehole"));
  // These two settings name NAME as the code field for new records. They are made on the system
  // side only and show up in the database's table as EditOnce on that field.
  systemGeneral->CodeScanConfig()->SetNewRecord(true);
  systemGeneral->CodeScanConfig()->SetNewRecordCodeField(QStringLiteral("NAME"));

  // BORE gets no display name of its own, so the one found later must come from the system. OWN is
  // unknown there and has to keep its name.
  TGClass_ObjectType* type = Type("BORE", {"GEN"});
  TGClass_ObjectType* own = Type("OWN", {"GEN"});
  own->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Own type"));
  TGClass_TableStructure* general = Table(QStringLiteral("GEN"), 1, 1);
  // LOCAL exists only in the database. It must survive the takeover without gaining any system
  // setting.
  Fields(general, {"LOCID", "RECID", "NAME", "LOCAL"});
  TGClass_TableStructure* other = Table(QStringLiteral("OTHER"), 2);

  // Types, tables and fields are paired by their descriptors and names, so OTHER, which has no
  // partner in the system, keeps its own text.
  Defs->AddSystemObjectTypeParameters(system.get());
  EXPECT_EQ(type->GetDisplayNameCLDefault(), QStringLiteral("Borehole"));
  EXPECT_EQ(own->GetDisplayNameCLDefault(), QStringLiteral("Own type"));
  ASSERT_NE(type->ObjectTypeVars()->FindVar(QStringLiteral("V1")), nullptr);
  ASSERT_NE(general->LocVarFormulas, nullptr) << "the formulas are prepared again";
  EXPECT_EQ(general->Description()->DisplayNameCLDefault(), QStringLiteral("General data"));
  EXPECT_EQ(other->Description()->DisplayNameCLDefault(), QStringLiteral("OTHER table"));
  // NAME is the code field named by the system table, so it becomes EditOnce; LOCAL at index 3
  // does not.
  EXPECT_TRUE(general->FieldDefs()->Field(2)->EditOnce);
  EXPECT_FALSE(general->FieldDefs()->Field(3)->EditOnce);
  EXPECT_EQ(general->FieldDefs()->Field(2)->Field_Long(), QStringLiteral("Name of the borehole"));

  // Without system definitions, and on the system definitions themselves, nothing happens.
  EXPECT_NO_THROW(Defs->AddSystemObjectTypeParameters());
  // Source and target are the same object here, which the call has to notice rather than copy onto
  // itself.
  EXPECT_NO_THROW(system->AddSystemObjectTypeParameters(system.get()));
}

// ---------------------------------------------------------------------------------------
// Masks

TEST_F(DefinitionsSystemTables, MasksArePreloadedAndGiveTheirFieldsTheDictionaryInputType) {
  TMasksDouble masks;
  masks.Lists.insert(QStringLiteral("BORE"), {});
  // NOTE is listed twice. The double gives the first entry, a plain text validation, so the
  // dictionary entry after it must have no effect.
  masks.Lists.insert(QStringLiteral("LAY"), {{QStringLiteral("SOIL"), VDictV, TVQK_Multi},
                                             {QStringLiteral("COLOUR"), VDictComboV, TVQC_Single},
                                             {QStringLiteral("NOTE"), VStrLV, TVQK_Multi},
                                             {QStringLiteral("NOTE"), VDictV, TVQK_Single}});
  masks.Lists.insert(QStringLiteral("GW"), {});
  // BORE is the first list to be loaded, so LAY can only follow if the failure is caught for each
  // list.
  masks.Failing = QStringLiteral("BORE");
  Table(QStringLiteral("GEN"), 1, 1);
  TGClass_TableStructure* layers = Table(QStringLiteral("LAY"), 2);
  Fields(layers, {"SOIL", "COLOUR", "NOTE", "OTHER"});
  // Fields with a dictionary read by default as several free codes.
  for (int i = 0; i < 4; ++i) layers->FieldDefs()->Field(i)->SetField_Dic(QStringLiteral("SOILS"));
  Table(QStringLiteral("GW"), 16);  // no mask table
  Table(QStringLiteral("NOLIST"), 3);
  Type("BORE", {"GEN", "LAY", "GW", "NOLIST"});
  Defs->PreLoadInputMasks(&masks);
  // GEN is asked for as BORE, the descriptor of its type, and LAY under its own name. GW has a
  // list but the wrong table type, and NOLIST has no list at all.
  EXPECT_EQ(masks.Loads, QStringList({"BORE", "LAY"})) << "general data under the type; a failure goes on";

  Defs->PrepareMaskDictionaryDisplayType(*layers, &masks);
  const TGClass_FieldDefs* f = layers->FieldDefs();
  // Both dictionary validations, VDictV and VDictComboV, pass on the input type of their mask
  // item, here to SOIL and COLOUR.
  EXPECT_EQ(f->Field(0)->DictionaryInputType(), TVQK_Multi);
  EXPECT_EQ(f->Field(1)->DictionaryInputType(), TVQC_Single);
  EXPECT_EQ(f->Field(2)->DictionaryInputType(), TVQC_Multi) << "the first item has no dictionary validation";
  // OTHER has no mask item, so it shows the default that a field with a dictionary starts with.
  EXPECT_EQ(f->Field(3)->DictionaryInputType(), TVQC_Multi);
  // Options are prepared for every field, also for those that no mask item describes.
  for (int i = 0; i < f->Count(); ++i) EXPECT_NE(f->Field(i)->ValidateOptions, nullptr) << i;

  // A structure of another table type keeps its input types but gets its options.
  TGClass_TableStructure* gw = Defs->FindDefinitionsCoreStructure(QStringLiteral("GW"));
  Fields(gw, {"SOIL"});
  gw->FieldDefs()->Field(0)->SetField_Dic(QStringLiteral("SOILS"));
  // The item would give TVQK_Multi if it were used. As the field still reads TVQC_Multi
  // afterwards, the table type must have kept the mask from being applied.
  masks.Lists.insert(QStringLiteral("GW"), {{QStringLiteral("SOIL"), VDictV, TVQK_Multi}});
  Defs->PrepareMaskDictionaryDisplayType(*gw, &masks);
  EXPECT_EQ(gw->FieldDefs()->Field(0)->DictionaryInputType(), TVQC_Multi);
  EXPECT_NE(gw->FieldDefs()->Field(0)->ValidateOptions, nullptr);
  EXPECT_NO_THROW(Defs->PreLoadInputMasks());  // no system registration
}

// Without a stand-in the system input mask registration answers: its mask list of the
// structure, each mask loaded from the folder when needed, one that cannot be loaded
// passed over.
TEST_F(DefinitionsSystemTables, TheSystemMaskRegistrationGivesTheDictionaryInputTypes) {
  QTemporaryDir dir;
  // Shared by the whole process, not owned by this test's variable: the explicit free at the end
  // removes it, and the pointer must not be used after that.
  TGClass_InputMaskRegistration* registration = CreateSystemInputMaskRegistration();
  registration->MaskFolder = dir.path() + QLatin1Char('/');
  auto mask = TGClass_Mask::CreateRoot();
  mask->SetDescriptor(QStringLiteral("LAYMASK"));
  auto* edit = AddItemOf<TGClass_MaskItem_Edit>(mask->MaskPages()->AddPage()->MaskItems());
  edit->SetFieldName(QStringLiteral("SOIL"));
  edit->SetValidationType(VDictV);
  // Differs from the default TVQC_Multi, so finding it on the field later proves that it came out
  // of the mask.
  edit->EditValidDictionary()->SetDictionaryInputType(TVQK_Single);
  // The mask goes to the registration only through this file, named by its descriptor. The object
  // built here is never handed over, so the values must survive saving and loading.
  mask->SaveQuarloClassToFile(registration->MaskFolder + QStringLiteral("LAYMASK.QBM"));
  // Registered without a file, and put first in the list of LAY below, so the search has to get
  // past a mask that cannot be loaded before it reaches LAYMASK.
  registration->AddRegistrationItem(QStringLiteral("MISSING"), QStringLiteral("Missing"), qmaskt_LayerData);
  registration->AddRegistrationItem(QStringLiteral("LAYMASK"), QStringLiteral("Layers"), qmaskt_LayerData);
  registration->AddToMaskLists(QStringLiteral("LAY"), QStringLiteral("MISSING"));
  registration->AddToMaskLists(QStringLiteral("LAY"), QStringLiteral("LAYMASK"));
  TGClass_TableStructure* layers = Table(QStringLiteral("LAY"), 2);
  Fields(layers, {"SOIL", "OTHER"});
  for (int i = 0; i < 2; ++i) layers->FieldDefs()->Field(i)->SetField_Dic(QStringLiteral("SOILS"));

  Defs->PreLoadInputMasks();
  EXPECT_NE(registration->FindLoadQuarloMask(QStringLiteral("LAYMASK")), nullptr);
  Defs->PrepareMaskDictionaryDisplayType(*layers);
  // SOIL takes its type from the loaded mask. OTHER has a dictionary but no item in the mask and
  // keeps the default.
  EXPECT_EQ(layers->FieldDefs()->Field(0)->DictionaryInputType(), TVQK_Single);
  EXPECT_EQ(layers->FieldDefs()->Field(1)->DictionaryInputType(), TVQC_Multi);
  // Done after the last use of the registration, so that no later test finds it. The check that
  // follows confirms that the system then has no mask fields to offer.
  FreeSystemInputMaskRegistration();
  EXPECT_EQ(SystemInputMaskFields(), nullptr);
}

}  // namespace
