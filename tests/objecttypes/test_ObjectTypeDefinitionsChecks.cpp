// What the object type definitions do after a load: the update of outdated structures, the
// comparison with the system structures, the input categories, the dynamic units, the
// groundwater calculations, the location-variable formulas; the translation identifiers,
// the collection hooks, the tree nodes of an object type, and the list of tables.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "config/TG_QuarloConfig.h"
#include "objectmodel/FakeViewHandlers.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitionsHolder.h"
#include "objecttypes/TG_Tables.h"
#include "platform/Registry.h"
#include "support/TestSupport.h"
#include "tables/TG_CalcFormula.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableDescription.h"

namespace {

// Each test starts with empty definitions of its own. Table and the AddObjectType calls return
// plain pointers into Defs, which owns the objects, so they are valid as long as Defs keeps them.
class DefinitionsChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectTypeClasses();
    LoadAllStringResources();
    Defs = TGClass_ObjectTypeDefinitions::CreateRoot();
  }
  // The type and the options decide how a structure is treated later. Type 1 with option 1 is the
  // main table in these tests, and type 2 is a layer table whose option bit 8 stands for
  // components.
  TGClass_TableStructure* Table(const QString& desc, quint16 type, quint32 options = 0) {
    TGClass_TableStructure* s = Defs->AddCoreTableStructure(desc);
    s->Description()->SetTab_Desc(desc);
    s->Description()->SetTab_Type(type);
    s->Description()->SetTab_Opt(options);
    return s;
  }
  // Appends to the fields already there and numbers them on from the count, so several calls can
  // build one structure: after two fields the next one gets number 3. Decimals start at 0 and are
  // set afterwards where a test needs them.
  static void Fields(TGClass_TableStructure* s, const QStringList& names, const QString& type = QStringLiteral("N"),
                     quint8 len = 4) {
    for (const QString& n : names)
      s->FieldDefs()->AddField(n, type, len, 0, quint16(s->FieldDefs()->Count() + 1), 0, QString(), QString(),
                               QString(), QString(), QString(), QString(), 0);
  }
  // Saves and loads the definitions again (the load runs the completions).
  TQuarloPtr<TGClass_ObjectTypeDefinitions> Reloaded() {
    // Works on a copy that went through the byte form, so Defs keeps its old state and can be
    // compared or reused. A failed load is reported with EXPECT, since ASSERT cannot be used in a
    // function that returns a value.
    auto loaded = TGClass_ObjectTypeDefinitions::CreateRoot();
    EXPECT_TRUE(loaded->LoadQuarloClassFromBytes(Defs->SaveQuarloClassToBytes()));
    return loaded;
  }
  TQuarloPtr<TGClass_ObjectTypeDefinitions> Defs;
};

// The newest line of the error f raises; empty when it raises none.
template <class F>
QString LastErrorLine(F&& f) {
  try {
    f();
  } catch (const EQuarloError& e) {
    // Wrapping errors are appended, so the last entry is the outermost line. An error without a
    // list of lines gives its message instead.
    return e.Errors().isEmpty() ? e.Message() : e.Errors().last();
  }
  return {};
}

QStringList FieldNames(const TGClass_TableStructure* s) {
  QStringList names;
  for (int i = 0; i < s->FieldDefs()->Count(); ++i) names << s->FieldDefs()->Field(i)->Field_Name();
  return names;
}

// ---------------------------------------------------------------------------------------

TEST_F(DefinitionsChecks, TheLoadSplitsTheOldDIN4022TableAndTrimsSSGSTDT1) {
  TGClass_TableStructure* old = Table(QStringLiteral("DINT4022"), 1);
  QStringList names;
  for (int i = 1; i <= 150; ++i) names << QStringLiteral("F%1").arg(i);
  Fields(old, names);
  // This table and SHORT get the same 130 fields, yet the load cuts this one to 127 and leaves
  // SHORT alone. The trimming therefore goes by the descriptor and not by the number of fields.
  Fields(Table(QStringLiteral("SSGSTDT1"), 1), names.mid(0, 130));
  Fields(Table(QStringLiteral("SHORT"), 1), names.mid(0, 130));
  TGClass_ObjectType* a = Defs->ObjectTypes()->AddObjectType(QStringLiteral("A"));
  // The old table is listed in lower case and between two others, to show that the replacement
  // ignores letter case and keeps the position.
  a->SetCoreTableDescriptors({"X", "dint4022", "Y"});
  Defs->ObjectTypes()->AddObjectType(QStringLiteral("B"))->SetCoreTableDescriptors({"Y"});

  auto loaded = Reloaded();
  EXPECT_EQ(loaded->FindDefinitionsCoreStructure(QStringLiteral("DINT4022")), nullptr);
  const TGClass_TableStructure* first = loaded->FindDefinitionsCoreStructure(QStringLiteral("D4022_01"));
  const TGClass_TableStructure* second = loaded->FindDefinitionsCoreStructure(QStringLiteral("D4022_02"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(FieldNames(first), names.mid(0, 107));
  // The second part repeats F1 and F2 and then takes F108 to F150, which makes 2 + 43 = 45 fields.
  // The first part ends at F107, so apart from the two repeated ones no field is in both.
  EXPECT_EQ(FieldNames(second), QStringList({"F1", "F2"}) + names.mid(107));
  ASSERT_EQ(second->FieldDefs()->Count(), 45);
  // The fields that moved are numbered anew: F108 now sits at index 2 and must have number 3, not
  // its old 108.
  for (int i = 2; i < 45; ++i) EXPECT_EQ(second->FieldDefs()->Field(i)->Field_Cnt(), i + 1) << i;
  EXPECT_EQ(first->Description()->DisplayNameCLDefault(), QStringLiteral("Angaben zum Kopfblatt DIN 4022 (01)"));
  EXPECT_EQ(second->Description()->DisplayNameCLDefault(), QStringLiteral("Angaben zum Kopfblatt DIN 4022 (02)"));
  // The first part takes the place of the old entry, while the second is appended at the end,
  // after Y.
  EXPECT_EQ(loaded->FindObjectType(QStringLiteral("A"), false)->CoreTableNames()->Text(),
            QStringLiteral("X\r\nD4022_01\r\nY\r\nD4022_02\r\n"));
  // A type that did not list the old table gets neither of the new ones.
  EXPECT_EQ(loaded->FindObjectType(QStringLiteral("B"), false)->CoreTableNames()->Text(), QStringLiteral("Y\r\n"));
  EXPECT_EQ(loaded->FindDefinitionsCoreStructure(QStringLiteral("SSGSTDT1"))->FieldDefs()->Count(), 127);
  EXPECT_EQ(loaded->FindDefinitionsCoreStructure(QStringLiteral("SHORT"))->FieldDefs()->Count(), 130);

  // Once converted and stored, nothing changes at the next load.
  const QByteArray stored = loaded->SaveQuarloClassToBytes();
  auto again = TGClass_ObjectTypeDefinitions::CreateRoot();
  ASSERT_TRUE(again->LoadQuarloClassFromBytes(stored));
  // Comparing the bytes covers the whole content at once: a second split, trim or renumbering
  // would show up as a difference.
  EXPECT_EQ(again->SaveQuarloClassToBytes(), stored);
}

TEST_F(DefinitionsChecks, StructuresAreComparedWithTheSystemStructureOfTheirTableType) {
  // One set of system structures is built here and handed to the checks below, except to the last
  // one, which is called without an argument.
  auto reference = TGClass_SystemStructures::CreateRoot();
  // A main table passes with LOCID and RECID in any letter case, long enough, whatever follows;
  // its investigation type is padded.
  TGClass_TableStructure* main = Table(QStringLiteral("MAIN"), 1, 1);
  Fields(main, {"locid", "RecId"}, QStringLiteral("N"), 8);
  // A third field beyond the two that are compared. Extra fields at the end are no fault.
  Fields(main, {"ANY"}, QStringLiteral("C"), 10);
  // Two characters are filled up with a question mark to three, so "AB" becomes "AB?". The check
  // thus changes the definitions as well as judging them.
  main->Description()->SetTab_InvestigationType(QStringLiteral("AB"));
  TGClass_TableStructure* plain = Table(QStringLiteral("PLAIN"), 1);  // not a main table: not padded
  Fields(plain, {"LOCID", "RECID"});
  plain->Description()->SetTab_InvestigationType(QStringLiteral("X"));
  Fields(Table(QStringLiteral("T17"), 17), {"WHATEVER"});  // never compared
  // A table without a single field would be too short for a comparison, so passing here shows that
  // its type is skipped before the fields are counted.
  Fields(Table(QStringLiteral("T35"), 35), {});
  TGClass_TableStructure* layers = Table(QStringLiteral("LAYERS"), 2, 1u << 8);  // with components
  layers->Description()->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Layers"));
  Fields(layers, {"LOCID", "RECID", "LAYERID", "LAYERCNTR"});
  Fields(layers, {"DEPTHFROM", "DEPTHTO"}, QStringLiteral("N"), 20);
  // Indexes 4 and 5 are DEPTHFROM and DEPTHTO, behind the four fields of the first call. Their
  // decimals are set here because Fields creates them with 0.
  layers->FieldDefs()->Field(4)->SetField_Dec(4);
  layers->FieldDefs()->Field(5)->SetField_Dec(4);
  EXPECT_NO_THROW(Defs->CheckObjectTypeStructures(reference.get()));
  EXPECT_EQ(main->Description()->Tab_InvestigationType(), QStringLiteral("AB?"));
  EXPECT_EQ(plain->Description()->Tab_InvestigationType(), QStringLiteral("X"));

  // Without components the layer table is compared with "LOCDEPTH", whose third field is DEPTH.
  layers->Description()->SetTab_Opt(0);
  try {
    Defs->CheckObjectTypeStructures(reference.get());
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.ErrorCategorie(), EC_DataStructureError);
    // The lines run from the cause to the wrapper: index 0 is the fault of the field and index 1
    // names the structure. The 3 in the field's line is a position counted from 1.
    ASSERT_EQ(e.Errors().size(), 2);
    EXPECT_EQ(e.Errors()[1], ResStrFmt(1919, {QStringLiteral("LAYERS"), QStringLiteral("Layers")}));
    EXPECT_EQ(e.Errors()[0], ResStrFmt(1888, {3, QStringLiteral("DEPTH"), QStringLiteral("LAYERID")}));
  }
  // Makes the layer table pass again. Otherwise its error would also be raised in the cases below,
  // where the faulty table is meant to be the one at fault.
  layers->Description()->SetTab_Opt(1u << 8);

  // The faults of one field, each wrapped in 1919 with the structure's name.
  const struct {
    const char* second;  // the second field's name
    const char* type;
    quint8 len;
    // 0 marks a case that must raise nothing. The length is a minimum: for RECID 3 is too short, 4
    // is the required length named in the message, and 30 passes.
    quint16 fault;
  } cases[] = {{"RECNO", "N", 4, 1888}, {"RECID", "C", 4, 1916}, {"RECID", "N", 3, 1917}, {"RECID", "N", 30, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.second);
    TGClass_TableStructure* bad = Table(QStringLiteral("BAD"), 1, 1);
    bad->Description()->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Bad table"));
    Fields(bad, {"LOCID"});
    Fields(bad, {QString::fromLatin1(c.second)}, QString::fromLatin1(c.type), c.len);
    try {
      Defs->CheckObjectTypeStructures(reference.get());
      // Reached when nothing was thrown, so a case that expects a fault fails here instead of
      // passing unnoticed.
      EXPECT_EQ(c.fault, 0);
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.Errors().last(), ResStrFmt(1919, {QStringLiteral("BAD"), QStringLiteral("Bad table")}));
      EXPECT_TRUE(e.Message().contains(QStringLiteral("BAD"))) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(QStringLiteral("Bad table"))) << e.Message().toStdString();
      ASSERT_EQ(e.Errors().size(), 2);
      const quint16 fault = c.fault;
      // The arguments differ by fault: 1888 takes the position, the expected name and the name
      // found, 1916 the field and its required type, 1917 the field with its required length and
      // decimals.
      const QString expected = fault == 1888   ? ResStrFmt(1888, {2, QStringLiteral("RECID"), QStringLiteral("RECNO")})
                               : fault == 1916 ? ResStrFmt(1916, {QStringLiteral("RECID"), QStringLiteral("N")})
                                               : ResStrFmt(1917, {QStringLiteral("RECID"), 4, 0});
      EXPECT_EQ(e.Errors()[0], expected);
    }
    // Takes out the table added in this round, which is the last in the list. If it stayed, the
    // next round would have two tables named BAD and the fault of the old one could hide the new.
    Defs->JSONExportCoreStructures()->AtFree(Defs->JSONExportCoreStructures()->Count() - 1);
  }
  // Too few fields: 1887 before any field is compared (here with the system structures
  // built for the check).
  Fields(Table(QStringLiteral("ONE"), 9), {"LOCID"});
  // The required number is read from the system structure and not written down, so the expected
  // text follows if that structure grows. It must be above 1, or a table with one field would not
  // be too short.
  const int needed = reference->GetSystemStructure(QStringLiteral("LOCPRBS"))->FieldDefs()->Count();
  ASSERT_GT(needed, 1);
  try {
    Defs->CheckObjectTypeStructures();
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    ASSERT_EQ(e.Errors().size(), 2);
    EXPECT_EQ(e.Errors()[0], ResStrFmt(1887, {1, needed}));
    // No display name was set for this table, so the second argument is empty.
    EXPECT_EQ(e.Errors()[1], ResStrFmt(1919, {QStringLiteral("ONE"), QString()}));
  }
}

TEST_F(DefinitionsChecks, InputCategoriesComeFromTheCoreConfigurationThenFromTheUser) {
  // Comes before the RegWriteString calls below, so that they go to a store of this test's own.
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  QTemporaryDir dir;
  // The program is placed in Prog/BIN and the configuration file one level higher in Prog, which
  // is where InitQuarloConfig finds it from the command line set below.
  ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/Prog/BIN")));
  QFile ini(dir.path() + QStringLiteral("/Prog/QUARLO.INI"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  // B is a category that the types below have, Z is not. USER and NONE therefore get no usable
  // code from the configuration and must fall through to the user's setting.
  ini.write("[InputCategories]\r\nCONF=B\r\nUSER=Z\r\nNONE=Z\r\n");
  // Closed before InitQuarloConfig reads the file, so that the buffered lines are on disk by then.
  ini.close();
  SetQuarloCommandLine({dir.path() + QStringLiteral("/Prog/BIN/prog")});
  InitQuarloConfig(QString());
  const auto type = [&](const char* desc) {
    TGClass_ObjectType* t = Defs->ObjectTypes()->AddObjectType(QLatin1String(desc));
    t->InputCategories()->AddCategory(QStringLiteral("A"), QStringLiteral("Field"));
    t->InputCategories()->AddCategory(QStringLiteral("B"), QStringLiteral("Lab"));
    return t;
  };
  TGClass_ObjectType* conf = type("CONF");
  TGClass_ObjectType* user = type("USER");
  TGClass_ObjectType* none = type("NONE");
  TGClass_ObjectType* without = Defs->ObjectTypes()->AddObjectType(QStringLiteral("WITHOUT"));
  // The user asks for A while the configuration says B for the same type: the result B shows which
  // of the two wins.
  RegWriteString(QString(), QStringLiteral("InputCategories"), QStringLiteral("CONF"), QStringLiteral("A"));
  RegWriteString(QString(), QStringLiteral("InputCategories"), QStringLiteral("USER"), QStringLiteral("A"));
  RegWriteString(QString(), QStringLiteral("InputCategories"), QStringLiteral("NONE"), QStringLiteral("a"));
  // This type has no categories, so a stored code has nothing to match and the current category
  // stays empty.
  RegWriteString(QString(), QStringLiteral("InputCategories"), QStringLiteral("WITHOUT"), QStringLiteral("A"));
  Defs->InitalizeInputCategories();
  // The outcome is already kept in the object types, so the configuration can be closed before the
  // checks.
  DoneQuarloConfig();
  EXPECT_EQ(conf->CurrentInputCategory, QStringLiteral("B"));
  // Tells where the category came from: true for the configuration, false for the user's own
  // choice.
  EXPECT_TRUE(conf->SystemInputCategory);
  EXPECT_EQ(user->CurrentInputCategory, QStringLiteral("A"));
  EXPECT_FALSE(user->SystemInputCategory);
  EXPECT_EQ(user->GetCurrentInputCategoryName(), QStringLiteral("Field"));
  EXPECT_EQ(none->CurrentInputCategory, QString()) << "the codes compare with their letter case";
  EXPECT_EQ(without->CurrentInputCategory, QString());
}

TEST_F(DefinitionsChecks, DynamicUnitsAreClearedFromEveryObjectType) {
  TGClass_ObjectType* t = Defs->ObjectTypes()->AddObjectType(QStringLiteral("T"));
  t->SetOptions(0x44);
  Defs->ConvertDynamicUnitToUCSSystem();
  // 0x44 is 0x40 and 0x04 together. The conversion clears 0x40, the bit for dynamic units, and
  // must leave the other one as it was.
  EXPECT_EQ(t->Options(), 0x04u);
  EXPECT_FALSE(t->GetHasDynamicUnits());
}

TEST_F(DefinitionsChecks, GroundwaterTablesGiveTheirCalculationsAtEveryLoad) {
  TGClass_ObjectType* t = Defs->ObjectTypes()->AddObjectType(QStringLiteral("T"));
  // Gives two calculations from one table. The lower-case "gw" shows that field names are matched
  // without regard to letter case.
  Fields(Table(QStringLiteral("GWA"), 16), {"gw", "GWTYPE", "WDSTGW"});
  Fields(Table(QStringLiteral("GWB"), 16), {"DRILLDATE", "WLSTART", "WLEND"});  // BHDEPTH missing
  // Has a GW field but is of type 1 and gives no calculation: what counts is the table type 16
  // together with the fields.
  Fields(Table(QStringLiteral("OTHER"), 1), {"GW"});
  t->SetCoreTableDescriptors({"GWA", "GWB", "OTHER"});
  auto loaded = Reloaded();
  const TObjectTypeGWaterCalculations& calcs = loaded->FindObjectType(QStringLiteral("T"), false)->ObjectTypeGWaterCalculations();
  ASSERT_EQ(calcs.Count(), 2);
  // The calculation by GWTYPE comes ahead of the one by GW, although the GW field is first in the
  // table.
  EXPECT_EQ(calcs.At(0)->CalculationType, GWaterCalculation_GWTYPE);
  EXPECT_EQ(calcs.At(1)->CalculationType, GWaterCalculation_GW);
  EXPECT_EQ(calcs.At(1)->TableDesciptor, QStringLiteral("GWA"));
  loaded->GWater_DetectCalculations();
  // The reference taken above is still used after the second detection, so the list has to be
  // refilled in place and not replaced by another object.
  EXPECT_EQ(calcs.Count(), 2) << "refilled, not added to";
}

TEST_F(DefinitionsChecks, LocationVariablesBecomeFormulasOfTheirTables) {
  // The descriptor matters: for this type there are fixed formulas, which show up below as the
  // first six destinations.
  TGClass_ObjectType* t = Defs->ObjectTypes()->AddObjectType(QStringLiteral("ABDBSEP3"));
  TGClass_TableStructure* general = Table(QStringLiteral("GEN"), 1, 1);
  // None of the six fixed destinations is among these fields. Their formulas are created all the
  // same, so a missing field does not hold them back.
  Fields(general, {"LOCID", "RECID", "NAME", "CODE", "CLEARME"});
  TGClass_TableStructure* layers = Table(QStringLiteral("LAY"), 2);
  Fields(layers, {"LOCID", "RECID", "TEXT"});
  t->SetCoreTableDescriptors({"GEN", "LAY"});
  TGClass_ObjectTypeVars* vars = t->ObjectTypeVars();
  // Added first but expected last, because the order goes by kind and 30 is the final one. The
  // lower-case "name" comes out as the field's own spelling NAME.
  vars->AddVar(QStringLiteral("V1"), 30, QStringLiteral("late"), QStringLiteral("name"));
  // The prefix "lay." sends the formula to the layer table instead of the general one. The old
  // macro is rewritten: the method moves into a Method argument and the semicolon becomes a space,
  // while $A$ and the text around it stay.
  vars->AddVar(QStringLiteral("V2"), 24, QStringLiteral("$A$ and $%EGIS_GETPOINTVALUE:File=x;Field=y$ end"),
               QStringLiteral("lay.text"));
  // This variable and the next differ just in whether the field exists. CLEARME does, so the field
  // is marked and no formula appears; NOFIELD does not, so a formula is made.
  vars->AddVar(QStringLiteral("V3"), 15, QStringLiteral("$%CLEAR$"), QStringLiteral("CLEARME"));
  vars->AddVar(QStringLiteral("V4"), 15, QStringLiteral("$%CLEAR$"), QStringLiteral("NOFIELD"));
  vars->AddVar(QStringLiteral("V5"), 18, QStringLiteral("$%AUTOCHARID$"), QStringLiteral("CODE"));
  // Names a table that does not exist. It yields one log line and no formula, and the variables
  // after it are still handled.
  vars->AddVar(QStringLiteral("V6"), 24, QStringLiteral("1"), QStringLiteral("MISSING.FIELD"));
  vars->AddVar(QStringLiteral("V7"), 24, QString(), QStringLiteral("NAME"));  // no value: not taken
  vars->AddVar(QStringLiteral("V8"), 3, QStringLiteral("x"), QStringLiteral("NAME"));  // another kind
  QStringList log;
  Defs->OnLogMsg = [&](const QString& m) { log << m; };

  // The second pass runs over the results of the first and must give the same lists: the formulas
  // are built anew and not appended. The log is cleared so that each pass has to report the
  // missing table itself.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    log.clear();
    Defs->LocVar_PrepareFormulas();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0], ResStrFmt(9362, {QStringLiteral("MISSING.FIELD"), QStringLiteral("ABDBSEP3")}));
    // The fixed formulas of the type first, then the variables: kinds 15, 24, 28; 18, 25,
    // 29; 30.
    ASSERT_NE(general->LocVarFormulas, nullptr);
    QStringList destinations;
    for (int i = 0; i < general->LocVarFormulas->Count(); ++i)
      destinations << general->LocVarFormulas->CalcFormula(i)->Destination();
    // After the six fixed ones come V4 of kind 15, V5 of kind 18 and V1 of kind 30, whatever the
    // order of the AddVar calls. V3 became a mark on its field, V2 went to the other table, and
    // V6, V7 and V8 give nothing.
    EXPECT_EQ(destinations, QStringList({"ARNUM", "BID", "SHORTNAME", "LONGNAME", "ERFNAME", "ERFDATUM", "NOFIELD",
                                         "CODE", "NAME"}));
    const TGClass_CalcFormula* arnum = general->LocVarFormulas->CalcFormula(0);
    EXPECT_EQ(arnum->Formula(), QStringLiteral("$%OBJECTID$ + 9000"));
    // ARNUM is a calculated number and does not provide text, whereas BID does. Both overwrite the
    // field, but just when an object is created.
    EXPECT_TRUE(arnum->Overwrite() && arnum->ObjectCreateOnly() && !arnum->ProvideText() && arnum->Active());
    const TGClass_CalcFormula* bid = general->LocVarFormulas->CalcFormula(1);
    EXPECT_TRUE(bid->Overwrite() && bid->ObjectCreateOnly() && bid->ProvideText() && bid->ObjectTranslateMacro());
    EXPECT_EQ(general->LocVarFormulas->CalcFormula(6)->Formula(), QStringLiteral("$%CLEAR$"))
        << "a clearing variable without its field keeps its value as a formula";
    const TGClass_CalcFormula* code = general->LocVarFormulas->CalcFormula(7);
    EXPECT_EQ(code->Formula(), QStringLiteral("$%AUTOCHARID$"));
    // Unlike the fixed formulas, the automatic identifier must not replace a value that is already
    // there.
    EXPECT_FALSE(code->Overwrite());
    // The marks are set on the field definitions themselves, besides the formula for CODE and in
    // place of one for CLEARME.
    EXPECT_TRUE(general->FieldDefs()->FindFieldDef(QStringLiteral("CODE"))->IsLocVarAutoCharID);
    EXPECT_TRUE(general->FieldDefs()->FindFieldDef(QStringLiteral("CLEARME"))->IsLocVarClearField);
    ASSERT_NE(layers->LocVarFormulas, nullptr);
    ASSERT_EQ(layers->LocVarFormulas->Count(), 1);
    EXPECT_EQ(layers->LocVarFormulas->CalcFormula(0)->Destination(), QStringLiteral("TEXT"));
    EXPECT_EQ(layers->LocVarFormulas->CalcFormula(0)->Formula(),
              QStringLiteral("$A$ and $EGIS(Method=GetPointValue File=x Field=y)$ end"));
  }
}

TEST_F(DefinitionsChecks, TranslationIdentifiersComeFromTheGeneralDataTable) {
  TGClass_ObjectType* t = Defs->ObjectTypes()->AddObjectType(QStringLiteral("T"));
  // The two tables get different languages, so each result below shows which table was asked.
  Table(QStringLiteral("GEN"), 1, 1)->Description()->SetTab_Language(3);
  Table(QStringLiteral("LAY"), 2)->Description()->SetTab_Language(5);
  t->SetCoreTableDescriptors({"GEN", "LAY"});
  TGClass_ObjectType* bare = Defs->ObjectTypes()->AddObjectType(QStringLiteral("BARE"));
  EXPECT_EQ(Defs->FindObjectTypeTranslationID(QStringLiteral("t")), 3);
  // A descriptor that belongs to an object type gives the language of its general table. The next
  // check passes a table's descriptor and gets that table's own language, 5.
  EXPECT_EQ(Defs->FindMaskTranslationID(QStringLiteral("T")), 3);
  EXPECT_EQ(Defs->FindMaskTranslationID(QStringLiteral("lay")), 5);
  EXPECT_EQ(Defs->FindMaskTranslationID(QStringLiteral("NONE")), -1);
  // The type is known but lists no tables, so there is nothing to take a language from; the result
  // is the same -1 as for an unknown descriptor.
  EXPECT_EQ(Defs->FindMaskTranslationID(QStringLiteral("BARE")), -1);
  EXPECT_EQ(t->GetLanguageID(), 3) << "asked of the owning definitions";
  EXPECT_EQ(bare->GetLanguageID(), -1);
  // Created without owning definitions, so there is nobody to ask. This must end in -1 as well and
  // not in a failure.
  auto alone = TGClass_ObjectType::CreateRoot();
  EXPECT_EQ(alone->GetLanguageID(), -1);
}

TEST_F(DefinitionsChecks, AnObjectTypeLinkedIntoOthersIsNotDeletedAndADeletedTableLeavesEveryType) {
  TGClass_ObjectType* base = Defs->ObjectTypes()->AddObjectType(QStringLiteral("BASE"));
  TGClass_ObjectType* user = Defs->ObjectTypes()->AddObjectType(QStringLiteral("USER"));
  user->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("User type"));
  TGClass_ObjectType* other = Defs->ObjectTypes()->AddObjectType(QStringLiteral("OTHER"));
  other->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Other type"));
  user->LinkedObjectTypes()->AddString(QStringLiteral("BASE"));
  other->LinkedObjectTypes()->AddString(QStringLiteral("base"));  // compared with its letter case
  QString message;
  // Both types have a link, but just the one spelled exactly BASE blocks the deletion, so the
  // message names User type and not Other type.
  EXPECT_FALSE(Defs->CanDeleteCollectionItem(base, message));
  EXPECT_EQ(message, ResStr(8728) + QLatin1Char(' ') + ResStrFmt(8727, {QStringLiteral("User type")}));
  // Emptied because the next call must be seen to add nothing of its own when it allows the
  // deletion.
  message.clear();
  EXPECT_TRUE(Defs->CanDeleteCollectionItem(user, message));
  EXPECT_EQ(message, QString());
  Table(QStringLiteral("TAB"), 1);
  EXPECT_TRUE(Defs->CanDeleteCollectionItem(Defs->FindDefinitionsCoreStructure(QStringLiteral("TAB")), message));

  base->SetCoreTableDescriptors({"TAB", "KEEP"});
  // In lower case on purpose: unlike the link check above, the removal from the table lists
  // ignores letter case, so this entry goes too.
  user->SetCoreTableDescriptors({"tab"});
  bool removed = false;
  // Calls the hook directly, without deleting the structure, so the change in the lists below
  // comes from the hook alone. It leaves removed at false.
  Defs->JSONExportCoreStructures()->BeforeDeleteCollectionItem(Defs->FindDefinitionsCoreStructure(QStringLiteral("TAB")),
                                                               removed);
  EXPECT_FALSE(removed);
  EXPECT_EQ(base->CoreTableNames()->Text(), QStringLiteral("KEEP\r\n"));
  EXPECT_EQ(user->CoreTableNames()->Count(), 0);
}

TEST_F(DefinitionsChecks, ObjectTypeTreeNodesInsideAndOutsideADefinitionsHolder) {
  // One category and two version sets, so a filled type shows three more nodes, one for each entry
  // and none for the lists that contain them.
  const auto fill = [](TGClass_ObjectType* t) {
    t->InputCategories()->AddCategory(QStringLiteral("A"), QStringLiteral("Field"));
    t->ObjectTypeVersionOptionSets()->AddSet(QStringLiteral("1.1.0"));
    t->ObjectTypeVersionOptionSets()->AddSet(QStringLiteral("1.2.0"));
  };
  const auto shown = [](TGClass_ObjectType* t) {
    FakeTreeHandler tree;
    t->TreeViewUI_AddRootClassTree(&tree);
    QList<TG_Quarlo*> children;
    // Without a root the result stays empty, and the comparison in the caller fails instead of the
    // access to the first root.
    if (!tree.Roots.isEmpty())
      for (const FakeTreeHandler::Node* n : tree.Roots[0]->Children) children << n->Data;
    // The handler is a local object, so the type and its children are disconnected before it goes
    // out of scope. The nodes have been read by then.
    t->TreeViewUI_ClearConnection();
    t->TreeViewUI_ClearChildsConnection();
    return children;
  };

  auto holder = TGClass_ObjectTypeDefinitionsHolder::CreateRoot();
  TGClass_ObjectType* inside = holder->GetObjectTypeDefinitions()->GetObjectTypes()->AddObjectType(QStringLiteral("IN"));
  inside->SetDisplayNamePlain(QStringLiteral("Inside"));
  fill(inside);
  // Inside a definitions holder the descriptor follows the name in brackets; outside, the name
  // stands alone.
  EXPECT_EQ(inside->GetUserClassName(), QStringLiteral("Inside[IN]"));
  TGClass_ObjectTypeVersionOptionSets* sets = inside->ObjectTypeVersionOptionSets();
  // The order is part of the check: name, variables, table names and masks, then the single
  // category and the two version sets. Inside a holder the lists of names are shown too.
  EXPECT_EQ(shown(inside), (QList<TG_Quarlo*>{inside->DisplayName_LocalizeStrings(), inside->ObjectTypeVars(),
                                              inside->CoreTableNames(), inside->InputMasksRef(),
                                              ItemAs<TG_Quarlo>(inside->InputCategories(), 0), ItemAs<TG_Quarlo>(sets, 0),
                                              ItemAs<TG_Quarlo>(sets, 1)}));

  TGClass_ObjectType* outside = Defs->ObjectTypes()->AddObjectType(QStringLiteral("OUT"));
  outside->SetDisplayNamePlain(QStringLiteral("Outside"));
  EXPECT_EQ(outside->GetUserClassName(), QStringLiteral("Outside"));
  EXPECT_EQ(shown(outside), QList<TG_Quarlo*>{outside->ObjectTypeVars()}) << "empty lists show nothing";
  fill(outside);
  TGClass_TableStructure* view = outside->SystemViewTableStructures()->AddTableStructure(QStringLiteral("VIEW"));
  sets = outside->ObjectTypeVersionOptionSets();
  // Outside a holder a system view comes ahead of the variables. The nodes for the name, the table
  // names and the masks, which are shown inside, do not appear.
  EXPECT_EQ(shown(outside), (QList<TG_Quarlo*>{view, outside->ObjectTypeVars(), ItemAs<TG_Quarlo>(outside->InputCategories(), 0),
                                               ItemAs<TG_Quarlo>(sets, 0), ItemAs<TG_Quarlo>(sets, 1)}));
  EXPECT_EQ(outside->GetImageIndex(), 171);
  EXPECT_EQ(outside->GetFrameClass(nullptr), TGFrame_ObjectTypeSystem::StaticClass());
  QString id;
  EXPECT_TRUE(outside->CollectionCompareItemID(id));
  EXPECT_EQ(id, QStringLiteral("OUT"));
}

TEST_F(DefinitionsChecks, TablesAreFoundByTheirTableDescriptorAndShownInOrder) {
  auto tables = TGClass_Tables::CreateRoot();
  TGClass_Table* a = tables->AddTable(QStringLiteral("STRUCTA"));
  TGClass_Table* b = tables->AddTable(QStringLiteral("STRUCTB"));
  // Replaces the descriptor under which the table is found; until then a table answers to the one
  // given to AddTable, as a does. The structure keeps STRUCTB.
  b->SetDataDescriptor(QStringLiteral("OWNB"));
  TGClass_Table* bare = tables->AddTable(QString());
  bare->ClearTableStructureInstance();  // no structure: found by its own descriptor only
  bare->SetDataDescriptor(QStringLiteral("BARE"));
  EXPECT_EQ(tables->FindTableByDescriptor(QStringLiteral("structa")), a);
  EXPECT_EQ(tables->FindTableByDescriptor(QStringLiteral("ownb")), b);
  EXPECT_EQ(tables->FindTableByDescriptor(QStringLiteral("STRUCTB")), nullptr) << "structure descriptors do not find";
  EXPECT_EQ(tables->FindTableByDescriptor(QStringLiteral("bare")), bare);
  EXPECT_FALSE(tables->HasTable(QStringLiteral("none")));
  QStringList descriptors{QStringLiteral("kept")};
  tables->GetTableDescriptors(descriptors);
  // The names are added behind what the list already holds. They are the structures' descriptors,
  // so b appears as STRUCTB and not as OWNB, and the table without a structure is left out.
  EXPECT_EQ(descriptors, QStringList({"kept", "STRUCTA", "STRUCTB"}));
  tables->DeleteTableByDescriptor(QStringLiteral("Bare"));
  // An unknown descriptor is passed over without an error, so the two calls together take the
  // count from 3 to 2.
  tables->DeleteTableByDescriptor(QStringLiteral("none"));
  ASSERT_EQ(tables->Count(), 2);

  FakeTreeHandler tree;
  tables->TreeViewUI_AddRootClassTree(&tree);
  ASSERT_EQ(tree.Roots.size(), 1);
  QList<TG_Quarlo*> shown;
  for (const FakeTreeHandler::Node* n : tree.Roots[0]->Children) shown << n->Data;
  EXPECT_EQ(shown, (QList<TG_Quarlo*>{a, b}));
  tables->TreeViewUI_ClearConnection();
  tables->TreeViewUI_ClearChildsConnection();
  EXPECT_EQ(tables->GetImageIndex(), 461);
  TCollectionOptions options;
  tables->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionClass, TGClass_Table::StaticClass());
  EXPECT_FALSE(options.OrderImportant);

  // Deletes by the table's own descriptor, the same one that the search uses. STRUCTB would not
  // have matched, and a must be the one left.
  tables->DeleteTableByDescriptor(QStringLiteral("OWNB"));
  ASSERT_EQ(tables->Count(), 1);
  EXPECT_EQ(tables->Table(0), a);
  auto loaded = TGClass_Tables::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(tables->SaveQuarloClassToBytes()));
  ASSERT_EQ(loaded->Count(), 1);
  // Nothing but the stored form connects the two lists, so finding STRUCTA shows that the
  // descriptor was saved with the table.
  EXPECT_NE(loaded->FindTableByDescriptor(QStringLiteral("STRUCTA")), nullptr);
}

// The system definitions: refused without "LTPDEF.SYS" (3692 under the line that the file
// cannot be opened), loaded and checked with it, refused when damaged; freed again.
TEST_F(DefinitionsChecks, SystemDefinitionsLoadFromTheSystemLibraryFolder) {
  QTemporaryDir dir;
  // The first load below gets the path without the closing slash, yet its message must name this
  // folder with it. The later calls pass it with the slash, so both spellings are accepted.
  const QString folder = dir.path() + QLatin1Char('/');
  EXPECT_EQ(SystemObjectTypeDefinitions(), nullptr);
  try {
    LoadSystemObjectTypeDefinitions(dir.path());
    ADD_FAILURE() << "loaded without the file";
  } catch (const EQuarloError& e) {
    // The error's code is that of the cause, 3692. The line about the file that cannot be opened
    // was added around it later and so comes first in the newest-first list.
    EXPECT_EQ(e.QXError(), 3692);
    QStringList lines;
    ErrorLinesToStringsNewestFirst(e, lines);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], ResStrFmt(1686, {folder + QStringLiteral("LTPDEF.SYS")}));
  }

  TGClass_ObjectType* t = Defs->ObjectTypes()->AddObjectType(QStringLiteral("T"));
  t->SetOptions(0x44);
  t->InputCategories()->AddCategory(QStringLiteral("A"), QStringLiteral("Field"));
  TGClass_TableStructure* main = Table(QStringLiteral("GEN"), 1, 1);
  Fields(main, {"LOCID", "RECID"});
  main->Description()->SetTab_InvestigationType(QStringLiteral("B"));
  t->SetCoreTableDescriptors({"GEN"});
  // Writes the definitions into the folder in the form that the next call loads. Changes made to
  // Defs afterwards reach the loader only after another save.
  Defs->SaveUpdates(folder);
  LoadSystemObjectTypeDefinitions(folder);
  TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  // The test does not own this object. It is held globally and is gone after
  // FreeSystemObjectTypeDefinitions.
  ASSERT_NE(system, nullptr);
  TGClass_ObjectType* loaded = system->FindObjectType(QStringLiteral("T"), false);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Options(), 0x04u) << "the dynamic units are converted";
  // "B" was stored and three characters come back, so the structure check ran as part of the load.
  EXPECT_EQ(system->FindDefinitionsCoreStructure(QStringLiteral("GEN"))->Description()->Tab_InvestigationType(),
            QStringLiteral("B??"))
      << "checked";
  // The test added no variables to this type, so those counted here were supplied during the load.
  EXPECT_NE(loaded->ObjectTypeVars()->VarCount(), 0) << "with their run-time variables";

  // A faulty structure ends the load with 1919.
  main->FieldDefs()->Field(1)->SetField_Name(QStringLiteral("RECNO"));
  Defs->SaveUpdates(folder);
  EXPECT_EQ(LastErrorLine([&] { LoadSystemObjectTypeDefinitions(folder); }),
            ResStrFmt(1919, {QStringLiteral("GEN"), QString()}));
  // A damaged file ends it with the file's error.
  QFile damaged(folder + QStringLiteral("LTPDEF.SYS"));
  // Truncating removes the valid content, so that no rest of it follows the damaged text.
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
  damaged.write("not a class stream");
  damaged.close();
  EXPECT_NE(ErrorOf([&] { LoadSystemObjectTypeDefinitions(folder); }), 0);
  // The system definitions outlast a single test, so they are freed here to restore the state that
  // the first check of this test relies on.
  FreeSystemObjectTypeDefinitions();
  EXPECT_EQ(SystemObjectTypeDefinitions(), nullptr);
}

}  // namespace
