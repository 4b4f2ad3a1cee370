// The structure reference of each table type, the maintenance operations of the object type
// definitions over all core structures, the structures derived on request (well versions,
// tables of graphics) and the customer variants of the fixed formulas.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "config/TG_QuarloConfig.h"
#include "dictionaries/TG_ParameterViews.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_CalcFormula.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableDescription.h"

namespace {

// Each test starts with empty definitions in Defs and builds just the core structures it needs
// through the helpers. Tests that compare two sets of definitions create the second one themselves
// and pass it to the static Table.
class DefinitionsMaintenance : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectTypeClasses();
    LoadAllStringResources();
    Defs = TGClass_ObjectTypeDefinitions::CreateRoot();
  }
  // Adds a core structure without fields. Without a name the display name becomes the descriptor
  // plus " table", so "FIL" reads "FIL table"; the checks that name a faulty structure return this
  // display name, not the descriptor. Bit 0 of the options marks a main table.
  static TGClass_TableStructure* Table(TGClass_ObjectTypeDefinitions* defs, const QString& desc, quint16 type,
                                       quint32 options = 0, const QString& name = {}) {
    TGClass_TableStructure* s = defs->AddCoreTableStructure(desc);
    s->Description()->SetTab_Type(type);
    s->Description()->SetTab_Opt(options);
    s->Description()->DisplayName_LocalizeStrings()->SetupNew(name.isEmpty() ? desc + QStringLiteral(" table") : name);
    return s;
  }
  TGClass_TableStructure* Table(const QString& desc, quint16 type, quint32 options = 0) {
    return Table(Defs.get(), desc, type, options);
  }
  // Appends fields and numbers them on from the current count, so several calls on one structure
  // stay consecutive: LOCID and RECID get 1 and 2, and a later DEPTH gets 3. CheckAllFldCnt relies
  // on such numbering.
  static void Fields(TGClass_TableStructure* s, const QStringList& names, const QString& type = QStringLiteral("N"),
                     quint8 len = 4, quint8 dec = 0) {
    for (const QString& n : names)
      s->FieldDefs()->AddField(n, type, len, dec, quint16(s->FieldDefs()->Count() + 1), 0, QString(), QString(),
                               QString(), QString(), QString(), QString(), 0);
  }
  static QStringList Names(const TGClass_TableStructure* s) {
    QStringList names;
    for (int i = 0; i < s->FieldDefs()->Count(); ++i) names << s->FieldDefs()->GetFieldName(i);
    return names;
  }
  static TGClass_ParameterViews* Views(TGClass_FieldDef* f) { return f->ParameterViews(); }
  TQuarloPtr<TGClass_ObjectTypeDefinitions> Defs;
};

// The newest and the older line of the error f raises and its category.
struct TRaised {
  QStringList Lines;
  qint32 Category = 0;
};
// Runs f and hands back what it raised. No error gives an empty line list and category 0, so
// callers test Lines for success; an exception that is not an EQuarloError passes through and
// fails the test.
template <class F>
TRaised Raised(F&& f) {
  try {
    f();
  } catch (const EQuarloError& e) {
    return {e.Errors(), qint32(e.ErrorCategorie())};
  }
  return {};
}

// ---------------------------------------------------------------------------------------
// The reference structures

TEST_F(DefinitionsMaintenance, EveryTableTypeHasTheReferenceStructureOfTheMap) {
  // The second descriptor applies when option bit 8 is set. It differs from the first for two
  // types: 2 (LOCDEPTH, LOCDEPTN) and 19 (LOCDEPTV, LOCDEPNV). An empty descriptor means the type
  // has no reference structure. The last column says whether the type carries an investigation
  // type, here 1, 6, 8, 9, 29 and 31.
  const struct {
    quint16 type;
    const char* plain;
    const char* components;
    bool inv;
  } cases[] = {{1, "LOCHEAD", "LOCHEAD", true},     {2, "LOCDEPTH", "LOCDEPTN", false},
               {3, "ASBSTAMM", "ASBSTAMM", false},  {4, "ASBBOHRL", "ASBBOHRL", false},
               {5, "ASBVERFL", "ASBVERFL", false},  {6, "ASBRTOUR", "ASBRTOUR", true},
               {7, "ASBSEINB", "ASBSEINB", false},  {8, "ASBFILTR", "ASBFILTR", true},
               {9, "LOCPRBS", "LOCPRBS", true},     {10, "SNDREG", "SNDREG", false},
               {11, "SNDDATA", "SNDDATA", false},   {12, "LNKREG", "LNKREG", false},
               {13, "LNKREG", "LNKREG", false},     {14, "LNKREG", "LNKREG", false},
               {15, "ASBSPUEL", "ASBSPUEL", false}, {16, "LOCHEADN", "LOCHEADN", false},
               {17, "", "", false},                 {18, "LOCSVZN", "LOCSVZN", false},
               {19, "LOCDEPTV", "LOCDEPNV", false}, {20, "", "", false},
               {22, "LOCHNM", "LOCHNM", false},     {23, "LOCHNM", "LOCHNM", false},
               {25, "LOCHEAD", "LOCHEAD", false},   {26, "ASBVTI", "ASBVTI", false},
               {27, "ASBVBL", "ASBVBL", false},     {28, "ASBVVF", "ASBVVF", false},
               {29, "ASBVRT", "ASBVRT", true},      {30, "ASBVSE", "ASBVSE", false},
               {31, "ASBVFI", "ASBVFI", true},      {32, "ASBVSP", "ASBVSP", false},
               {33, "ADCDESC", "ADCDESC", false},   {34, "EGISGEOM", "EGISGEOM", false},
               {35, "", "", false},                 {37, "LOCHEADN", "LOCHEADN", false}};
  // One description serves all cases, so type and options are both set anew before each look-up.
  auto description = TGClass_TableDescription::CreateRoot();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    description->SetTab_Type(c.type);
    for (const bool components : {false, true}) {
      // Bit 0 stays set in both rounds, giving 1 and 257, because type 1 reports CorrectInvType
      // just for a main table.
      description->SetTab_Opt((components ? 1u << 8 : 0u) | 1u);  // a main table
      const TReferenceStructure r = ReferenceStructureOf(*description);
      EXPECT_EQ(r.Descriptor, QLatin1String(components ? c.components : c.plain));
      EXPECT_EQ(r.CorrectInvType, c.inv);
      if (!r.Descriptor.isEmpty()) {
        EXPECT_NE(SharedSystemStructures().GetSystemStructure(r.Descriptor), nullptr) << "a system structure";
      }
    }
    // This function sees the type number alone, so it answers true for type 1 without asking
    // whether the table is a main one; that condition belongs to ReferenceStructureOf.
    EXPECT_EQ(TableTypeCarriesInvestigationType(c.type), c.inv);
  }
  description->SetTab_Type(1);
  description->SetTab_Opt(0);
  EXPECT_FALSE(ReferenceStructureOf(*description).CorrectInvType) << "type 1 pads only as a main table";
  // The 34 cases less the three without a descriptor (17, 20 and 35) leave 31, the number of rows
  // expected.
  EXPECT_EQ(ReferenceStructureRows().size(), 31);
}

// The field dimension of the structure must reach the reference's: "DEPTH" of "LOCDEPTH"
// is 20,4.
TEST_F(DefinitionsMaintenance, AFieldShorterThanItsReferenceFailsWith1917Under1919) {
  // Length and decimals must each reach 20 and 4. A longer field (30,4) passes, 10,4 fails on the
  // length and 20,2 on the decimals although its length suffices.
  const struct {
    quint8 len, dec;
    bool passes;
  } cases[] = {{30, 4, true}, {20, 4, true}, {10, 4, false}, {20, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.len * 100 + c.dec);
    // New definitions for each case, so the check meets a single LAY structure and no leftovers of
    // the round before.
    auto defs = TGClass_ObjectTypeDefinitions::CreateRoot();
    TGClass_TableStructure* layers = Table(defs.get(), QStringLiteral("LAY"), 2, 0, QStringLiteral("Layers"));
    Fields(layers, {"LOCID", "RECID"});
    Fields(layers, {"DEPTH"}, QStringLiteral("N"), c.len, c.dec);
    const TRaised raised = Raised([&] { defs->CheckObjectTypeStructures(); });
    if (c.passes) {
      EXPECT_TRUE(raised.Lines.isEmpty()) << raised.Lines.join(QLatin1Char('|')).toStdString();
      continue;
    }
    ASSERT_EQ(raised.Lines.size(), 2);
    EXPECT_EQ(raised.Lines[0], ResStrFmt(1917, {QStringLiteral("DEPTH"), 20, 4}));
    EXPECT_EQ(raised.Lines[1], ResStrFmt(1919, {QStringLiteral("LAY"), QStringLiteral("Layers")}));
    EXPECT_EQ(raised.Category, qint32(EC_DataStructureError));
  }
}

// ---------------------------------------------------------------------------------------
// Reports

TEST_F(DefinitionsMaintenance, ReservedFieldNamesAreFoundInTheirListedForm) {
  QStringList found;
  Fields(Table(QStringLiteral("CLEAN"), 1), {"LOCID", "RECID", "DEPTHFROM"});
  EXPECT_FALSE(Defs->SearchReservedWords(found));
  EXPECT_TRUE(found.isEmpty());

  Fields(Table(QStringLiteral("GEN"), 1), {"LOCID", "select", "NAME", "between", "zone"});
  // An entry put in beforehand shows that the search appends to the caller's list and does not
  // clear it.
  found << QStringLiteral("kept");
  EXPECT_TRUE(Defs->SearchReservedWords(found));
  // A hit is reported in the spelling of the reserved list, not of the field: "select" comes back
  // as SELECT and "between" as Between. The hits follow the order of the fields, and LOCID and
  // RECID are not among them.
  EXPECT_EQ(found, QStringList({"kept", "GEN:  SELECT", "GEN:  NAME", "GEN:  Between", "GEN:  ZONE"}));
  // The list is that of the field definitions.
  EXPECT_EQ(ReservedFieldNames().size(), 900);
  EXPECT_EQ(ReservedFieldNames().last(), QStringLiteral("ZONE"));
}

TEST_F(DefinitionsMaintenance, TheFirstStructureWithAShortInvestigationTypeOrMisnumberedFieldsIsNamed) {
  // With no structures at all, both checks return the empty string, which stands for "nothing
  // found".
  EXPECT_EQ(Defs->CheckInvTypes(), QString());
  EXPECT_EQ(Defs->CheckAllFldCnt(), QString());
  TGClass_TableStructure* plain = Table(QStringLiteral("PLAIN"), 1);  // not a main table: ignored
  plain->Description()->SetTab_InvestigationType(QStringLiteral("X"));
  TGClass_TableStructure* main = Table(QStringLiteral("MAIN"), 1, 1);
  // Three characters are enough. The type 2 table that follows carries no investigation type, so
  // its missing value does not count.
  main->Description()->SetTab_InvestigationType(QStringLiteral("ABC"));
  TGClass_TableStructure* layers = Table(QStringLiteral("LAY"), 2);  // carries none
  EXPECT_EQ(Defs->CheckInvTypes(), QString());
  TGClass_TableStructure* filter = Table(QStringLiteral("FIL"), 8);
  // Two characters are too short. FIL was added before SMP, and the check names the first
  // structure it objects to, so the expected answer is FIL whatever SMP holds.
  filter->Description()->SetTab_InvestigationType(QStringLiteral("FI"));
  Table(QStringLiteral("SMP"), 9)->Description()->SetTab_InvestigationType(QString());
  EXPECT_EQ(Defs->CheckInvTypes(), QStringLiteral("FIL table"));

  Fields(main, {"LOCID", "RECID"});
  Fields(layers, {"LOCID", "RECID", "DEPTH"});
  // The third field should have number 3. MAIN, numbered 1 and 2, passes before it, and structures
  // without fields, such as PLAIN, are not reported.
  layers->FieldDefs()->Field(2)->SetField_Cnt(4);
  EXPECT_EQ(Defs->CheckAllFldCnt(), QStringLiteral("LAY table"));
}

// ---------------------------------------------------------------------------------------
// The project field

TEST_F(DefinitionsMaintenance, TheProjectFieldComesAndGoesAndTheFirstFieldKeepsItsUniqueIndex) {
  TGClass_TableStructure* general = Table(QStringLiteral("GEN"), 1, 1);
  Fields(general, {"LOCID", "RECID", "NAME"});
  // The unique index starts on LOCID, the first field. It has to leave LOCID when PRJ_ID moves in
  // front and return when PRJ_ID goes.
  general->FieldDefs()->Field(0)->SetOption(FieldOpt::HasUniqueIndex, true);
  TGClass_TableStructure* well = Table(QStringLiteral("WELL"), 3);  // had no unique index
  Fields(well, {"LOCID", "RECID"});
  TGClass_TableStructure* layers = Table(QStringLiteral("LAY"), 2);
  Fields(layers, {"LOCID", "RECID", "DEPTH"});
  const QStringList generalNames = Names(general), wellNames = Names(well), layerNames = Names(layers);

  // PRJ_ID becomes field 0 and the others move up by one: LOCID is now at index 1, without its
  // unique index, and NAME changes its number from 3 to 4.
  Defs->AddFieldPrjID();
  EXPECT_EQ(Names(general), QStringList{"PRJ_ID"} + generalNames);
  EXPECT_EQ(Names(layers), QStringList{"PRJ_ID"} + layerNames);
  EXPECT_FALSE(general->FieldDefs()->Field(1)->HasUniqueIndex());
  EXPECT_EQ(general->FieldDefs()->Field(3)->Field_Cnt(), 4);
  Defs->AddFieldPrjID();  // present: not added twice
  EXPECT_EQ(general->FieldDefs()->Count(), 4);

  Defs->RemoveFieldPrjID();
  EXPECT_EQ(Names(general), generalNames);
  EXPECT_EQ(Names(well), wellNames);
  EXPECT_EQ(Names(layers), layerNames);
  // Removal sets the unique index on the new first field by table type rather than by remembered
  // state: WELL gains one it never had, while the type 2 table LAY gets none. The numbering starts
  // at 1 again.
  EXPECT_TRUE(general->FieldDefs()->Field(0)->HasUniqueIndex());
  EXPECT_TRUE(well->FieldDefs()->Field(0)->HasUniqueIndex());
  EXPECT_FALSE(layers->FieldDefs()->Field(0)->HasUniqueIndex());
  EXPECT_EQ(general->FieldDefs()->Field(0)->Field_Cnt(), 1);

  // Without the project field in front nothing is taken away.
  Defs->RemoveFieldPrjID();
  EXPECT_EQ(Names(general), generalNames);
  EXPECT_EQ(Names(layers), layerNames);
}

// ---------------------------------------------------------------------------------------
// Repairs

TEST_F(DefinitionsMaintenance, DefaultsNamesAndFieldsAreTakenOverByName) {
  TGClass_TableStructure* general = Table(QStringLiteral("GEN"), 1, 1);
  Fields(general, {"LOCID", "RECID", "NAME", "STATE", "ONLYHERE"});
  // Field i gets the default "new" plus i, so a value found in the destination tells which source
  // field it came from.
  for (int i = 0; i < 5; ++i) general->FieldDefs()->Field(i)->SetField_Def(QStringLiteral("new%1").arg(i));
  Fields(Table(QStringLiteral("LAY"), 2), {"LOCID", "RECID", "NAME"});
  Defs->FindDefinitionsCoreStructure(QStringLiteral("LAY"))->FieldDefs()->Field(2)->SetField_Def(QStringLiteral("x"));

  auto destination = TGClass_ObjectTypeDefinitions::CreateRoot();
  TGClass_TableStructure* target = Table(destination.get(), QStringLiteral("gen"), 1, 1);
  // STATE and NAME stand in the opposite order to the source, so copying by position would give
  // different values from copying by name.
  Fields(target, {"LOCID", "RECID", "STATE", "NAME", "OTHER"});
  TGClass_TableStructure* targetLayers = Table(destination.get(), QStringLiteral("LAY"), 2);
  Fields(targetLayers, {"LOCID", "RECID", "NAME"});
  Defs->ResetGeneralDataDefaults(*destination);
  QStringList defaults;
  for (int i = 0; i < 5; ++i) defaults << target->FieldDefs()->Field(i)->Field_Def();
  // Index 2 is STATE and takes new3, index 3 is NAME and takes new2. LOCID and RECID stay empty
  // although the source has new0 and new1 for them, and OTHER has no counterpart. The structures
  // pair up as GEN and gen, so letter case does not matter.
  EXPECT_EQ(defaults, QStringList({"", "", "new3", "new2", ""}));
  EXPECT_EQ(targetLayers->FieldDefs()->Field(2)->Field_Def(), QString()) << "general data only";

  // Structure and field are both found without regard to case, and the new name is stored as
  // given. The result is false when either is missing, and the field list below shows that nothing
  // else changed.
  EXPECT_TRUE(Defs->RenameField(QStringLiteral("gen"), QStringLiteral("state"), QStringLiteral("STATUS")));
  EXPECT_EQ(general->FieldDefs()->GetFieldName(3), QStringLiteral("STATUS"));
  EXPECT_FALSE(Defs->RenameField(QStringLiteral("GEN"), QStringLiteral("MISSING"), QStringLiteral("X")));
  EXPECT_FALSE(Defs->RenameField(QStringLiteral("NONE"), QStringLiteral("NAME"), QStringLiteral("X")));
  EXPECT_EQ(Names(general), QStringList({"LOCID", "RECID", "NAME", "STATUS", "ONLYHERE"}));

  // Same-named fields of same-named structures replace these; others are not added.
  auto list = TGClass_TableStructures::CreateRoot();
  TGClass_TableStructure* incoming = list->AddTableStructure(QStringLiteral("GEN"));
  // Differs from the existing NAME in type and length (N 4 against C 80), so the replacement can
  // be seen. The field keeps its place at index 2.
  Fields(incoming, {"NAME"}, QStringLiteral("C"), 80);
  Fields(incoming, {"NEWFIELD"});
  Fields(list->AddTableStructure(QStringLiteral("UNKNOWN")), {"NAME"});
  Defs->InsertStructures(*list);
  EXPECT_EQ(general->FieldDefs()->Field(2)->Field_Len(), 80);
  EXPECT_EQ(general->FieldDefs()->Field(2)->Field_Type(), QStringLiteral("C"));
  EXPECT_FALSE(general->FieldDefs()->HasField(QStringLiteral("NEWFIELD")));
  EXPECT_EQ(Defs->FindDefinitionsCoreStructure(QStringLiteral("UNKNOWN")), nullptr);
}

TEST_F(DefinitionsMaintenance, UnitSettingsComeFromTheSystemAndFromTheDepthFields) {
  // A field without a unit takes the unit and the views of the system field of its name.
  TGClass_TableStructure* general = Table(QStringLiteral("GEN"), 1, 1);
  Fields(general, {"LOCID", "RECID", "HEIGHT"});
  auto system = TGClass_ObjectTypeDefinitions::CreateRoot();
  TGClass_TableStructure* systemGeneral = Table(system.get(), QStringLiteral("GEN"), 1, 1);
  Fields(systemGeneral, {"LOCID", "RECID", "HEIGHT"});
  TGClass_FieldDef* systemHeight = systemGeneral->FieldDefs()->Field(2);
  systemHeight->SetField_Unit(QStringLiteral("m"));
  Views(systemHeight)->AddView(QStringLiteral("ft"));
  Defs->UpdateParameterViews(*system);
  TGClass_FieldDef* height = general->FieldDefs()->Field(2);
  EXPECT_EQ(height->Field_Unit(), QStringLiteral("m"));
  // Fatal check, as are the ones further down that guard an index: View(0) or View(1) is read only
  // after the count is known.
  ASSERT_EQ(Views(height)->Count(), 1);

  // A metric field without views gets the US customary one.
  TGClass_FieldDef* depth = general->FieldDefs()->AddDoubleFieldDef(QStringLiteral("ZCOORDB"));
  depth->SetField_Unit(QStringLiteral("cm"));
  Defs->Internal_AddDisplayUnitsToMeter();
  ASSERT_EQ(Views(depth)->Count(), 1);
  EXPECT_EQ(Views(depth)->View(0)->UnitSymbol(), QStringLiteral("in"));

  // The register field takes the settings of the depth field with the most views.
  auto registerTable = TGClass_TableStructure::CreateRoot();
  TGClass_FieldDef* target = registerTable->FieldDefs()->AddDoubleFieldDef(QStringLiteral("ZCOORDB"));
  target->SetField_Unit(QStringLiteral("m"));
  Views(target)->AddView(QStringLiteral("yd"));
  // More views are needed to win, not as many. ZCOORDB of GEN has one view and so does the target,
  // which therefore keeps m and yd.
  Defs->ApplyDepthRegisterFieldUnits(target);
  EXPECT_EQ(target->Field_Unit(), QStringLiteral("m")) << "one view against one view: unchanged";
  TGClass_TableStructure* samples = Table(QStringLiteral("SMP"), 9);
  TGClass_FieldDef* end = samples->FieldDefs()->AddDoubleFieldDef(QStringLiteral("INVZEND"));
  end->SetField_Unit(QStringLiteral("mm"));
  end->SetField_Fmt(QStringLiteral("0.0"));
  // Two views beat the target's one. The target then takes unit, format and views together: mm
  // replaces m, 0.0 becomes the format, and in and ft replace yd rather than being added to it,
  // which would make three.
  Views(end)->AddView(QStringLiteral("in"));
  Views(end)->AddView(QStringLiteral("ft"));
  Fields(Table(QStringLiteral("LAY"), 2), {"ZCOORDE"});  // not a register table
  Defs->ApplyDepthRegisterFieldUnits(target);
  EXPECT_EQ(target->Field_Unit(), QStringLiteral("mm"));
  EXPECT_EQ(target->Field_Fmt(), QStringLiteral("0.0"));
  ASSERT_EQ(Views(target)->Count(), 2);
  EXPECT_EQ(Views(target)->View(1)->UnitSymbol(), QStringLiteral("ft"));
  // A null target must be accepted and do nothing.
  Defs->ApplyDepthRegisterFieldUnits(nullptr);
}

// ---------------------------------------------------------------------------------------
// Derived structures

TEST_F(DefinitionsMaintenance, WellVersionsGiveThePlainTablesTheTypeLacks) {
  // A version table stands for a plain table of another type: 26 for 3 and 27 for 4. WELL already
  // has type 3 through WST, so only VBL gives a derived table, and it has type 4.
  TGClass_ObjectType* well = Defs->ObjectTypes()->AddObjectType(QStringLiteral("WELL"));
  Fields(Table(QStringLiteral("WST"), 3), {"LOCID", "RECID"});     // a plain table of type 3 exists
  Fields(Table(QStringLiteral("VST"), 26), {"LOCID", "RECID"});    // its versions
  Fields(Table(QStringLiteral("VBL"), 27), {"LOCID", "RECID", "DIAMETER"});
  // It has no fields, so choosing it by mistake would show at once as a derived structure without
  // LOCID, RECID and DIAMETER.
  Table(QStringLiteral("VBL"), 27);  // a second structure of the descriptor is never reached
  well->SetCoreTableDescriptors({"WST", "VST", "VBL"});
  Defs->ObjectTypes()->AddObjectType(QStringLiteral("PLAIN"))->SetCoreTableDescriptors({"WST"});
  EXPECT_TRUE(Defs->Well_HasVersions(QStringLiteral("well")));
  EXPECT_FALSE(Defs->Well_HasVersions(QStringLiteral("PLAIN")));
  EXPECT_FALSE(Defs->Well_HasVersions(QStringLiteral("NONE")));

  Defs->Well_PrepareVersions(QStringLiteral("PLAIN"), false);  // no versions: nothing
  // Counted after the call for PLAIN and before the one for WELL, so the comparison covers just
  // the run-time derivation.
  const int cores = Defs->JSONExportCoreStructures()->Count();
  // With true the derived structure goes to the object type's own DerivativeTablesStructures, and
  // the core structures stay as they are. FindObjectTypeDataStructure finds it there by table
  // type, returning the same pointer.
  Defs->Well_PrepareVersions(QStringLiteral("WELL"), true);
  EXPECT_EQ(Defs->JSONExportCoreStructures()->Count(), cores) << "run-time structures only";
  ASSERT_EQ(well->DerivativeTablesStructures()->Count(), 1);
  const TGClass_TableStructure* derived = well->DerivativeTablesStructures()->Structure(0);
  EXPECT_EQ(derived->StructureDescriptor(), QStringLiteral("$%ABBL"));
  EXPECT_EQ(derived->TableType(), 4);
  EXPECT_EQ(Names(derived), QStringList({"LOCID", "RECID", "DIAMETER"}));
  EXPECT_EQ(Defs->FindObjectTypeDataStructure(QStringLiteral("WELL"), 4, false, -1), derived);
  // The type 4 table derived before now counts as present, so repeated calls are harmless and the
  // count stays at 1.
  Defs->Well_PrepareVersions(QStringLiteral("WELL"), true);  // present now: not derived again
  EXPECT_EQ(well->DerivativeTablesStructures()->Count(), 1);

  // As core structures they are listed in the core table names and stored.
  auto stored = TGClass_ObjectTypeDefinitions::CreateRoot();
  // The copy is made after Defs has derived its run-time table, and the call with false must still
  // add a core structure to the copy. Its descriptor goes to the end of the core table names,
  // behind the three given ones.
  stored->AssignClass(Defs.get());
  stored->Well_PrepareVersions(QStringLiteral("WELL"), false);
  EXPECT_NE(stored->FindDefinitionsCoreStructure(QStringLiteral("$%ABBL")), nullptr);
  EXPECT_EQ(stored->FindObjectType(QStringLiteral("WELL"), false)->CoreTableNames()->Text(),
            QStringLiteral("WST\r\nVST\r\nVBL\r\n$%ABBL\r\n"));
}

TEST_F(DefinitionsMaintenance, AGraphicGetsATableOfItsOwn) {
  TGClass_ObjectType* t = Defs->ObjectTypes()->AddObjectType(QStringLiteral("T"));
  // The object type is looked up without regard to case: "t" reaches T, and the new descriptor
  // enters that type's core table names. The last three arguments are table type, language and
  // options, in that order.
  TGClass_TableStructure* s =
      Defs->AddStructure_PrepareForGraphic(QStringLiteral("t"), QStringLiteral("GRA"), QStringLiteral("Graphic"), 40, 3, 5);
  EXPECT_EQ(Defs->FindDefinitionsCoreStructure(QStringLiteral("GRA")), s);
  EXPECT_EQ(s->Description()->DisplayNameCLDefault(), QStringLiteral("Graphic"));
  EXPECT_EQ(s->TableType(), 40);
  EXPECT_EQ(s->Description()->Tab_Language(), 3);
  EXPECT_EQ(s->Description()->Tab_Opt(), 5u);
  ASSERT_EQ(Names(s), QStringList({"LOCID", "RECID"}));
  for (int i = 0; i < 2; ++i) {
    // Both key fields come as integers that accept negative values; the Fields helper is not
    // involved, since the method makes them itself.
    EXPECT_EQ(s->FieldDefs()->Field(i)->FieldType(), quardft_Int);
    EXPECT_TRUE(s->FieldDefs()->Field(i)->MesParamNegativeAllowed());
  }
  EXPECT_EQ(t->CoreTableNames()->Text(), QStringLiteral("GRA\r\n"));
  // An unknown object type does not stop the structure from being made; there is just no type
  // whose table names could take it.
  EXPECT_NE(Defs->AddStructure_PrepareForGraphic(QStringLiteral("NONE"), QStringLiteral("G2"), QString(), 40, 0, 0),
            nullptr);
}

// The passes over every object type find a type's tables as the look-ups do: by the names
// of its core table list, letter case A to Z ignored, the first structure of a descriptor.
TEST_F(DefinitionsMaintenance, TheFormulaAndGroundwaterPassesFindTheFirstStructureOfADescriptor) {
  TGClass_ObjectType* t = Defs->ObjectTypes()->AddObjectType(QStringLiteral("T"));
  Fields(Table(QStringLiteral("GWA"), 16), {"GW"});
  // Its fields differ from those of GWA, so reaching it would change the calculations found. The
  // expected result is a single GW calculation.
  Fields(Table(QStringLiteral("gwa"), 16), {"GWTYPE", "WDSTGW"});  // never reached
  Fields(Table(QStringLiteral("GEN1"), 1), {"LOCID", "RECID", "A"});
  Fields(Table(QStringLiteral("GEN2"), 1, 1), {"LOCID", "RECID", "A"});  // the main one
  Fields(Table(QStringLiteral("GEN3"), 1), {"LOCID", "RECID", "A"});
  // The spelling differs from the descriptors on purpose. The calculation found below reports GWA,
  // as the structure spells it, not Gwa as listed here. GEN1 stands before GEN2, so taking the
  // first type 1 table would be wrong.
  t->SetCoreTableDescriptors({"Gwa", "gen1", "GEN2", "Gen3"});
  // A bare field name goes to the main general data table, GEN2, though GEN1 and GEN3 also have a
  // field A. V2 names its table, "gen3.a", and goes to GEN3, main table or not.
  t->ObjectTypeVars()->AddVar(QStringLiteral("V1"), 24, QStringLiteral("1"), QStringLiteral("A"));
  t->ObjectTypeVars()->AddVar(QStringLiteral("V2"), 24, QStringLiteral("2"), QStringLiteral("gen3.a"));
  Defs->GWater_DetectCalculations();
  ASSERT_EQ(t->ObjectTypeGWaterCalculations().Count(), 1);
  EXPECT_EQ(t->ObjectTypeGWaterCalculations().At(0)->CalculationType, GWaterCalculation_GW);
  EXPECT_EQ(t->ObjectTypeGWaterCalculations().At(0)->TableDesciptor, QStringLiteral("GWA"));
  Defs->LocVar_PrepareFormulas();
  // A structure that received no formula may have no list at all, which counts as 0.
  const auto count = [&](const char* desc) {
    const TGClass_TableStructure* s = Defs->FindDefinitionsCoreStructure(QLatin1String(desc));
    return s->LocVarFormulas ? s->LocVarFormulas->Count() : 0;
  };
  EXPECT_EQ(count("GEN1"), 0);
  EXPECT_EQ(count("GEN2"), 1) << "the main general data table";
  EXPECT_EQ(count("GEN3"), 1);
}

// ---------------------------------------------------------------------------------------
// The customer variants of the fixed formulas

TEST_F(DefinitionsMaintenance, TheCustomerProfilesSelectTheFixedFormulas) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/Prog/BIN")));
  SetQuarloCommandLine({dir.path() + QStringLiteral("/Prog/BIN/prog")});
  // The fixed formulas go by the descriptor of the object type, so each of the three needs a main
  // general data table to receive them.
  for (const char* type : {"ABDBSEP3", "GSANHA", "LGRBSTV2"}) {
    TGClass_TableStructure* general = Table(QLatin1String(type) + QStringLiteral("_GEN"), 1, 1);
    Fields(general, {"LOCID", "RECID"});
    Defs->ObjectTypes()->AddObjectType(QLatin1String(type))->SetCoreTableDescriptors({QLatin1String(type) + "_GEN"});
  }
  // Renders each formula as destination=formula, for example "ERFKD=$%DBUSERNAME$". Without a
  // formula list the result is empty.
  const auto destinations = [&](const char* type) {
    QStringList list;
    const TGClass_TableStructure* s = Defs->FindDefinitionsCoreStructure(QLatin1String(type) + QStringLiteral("_GEN"));
    for (int i = 0; s->LocVarFormulas && i < s->LocVarFormulas->Count(); ++i)
      list << s->LocVarFormulas->CalcFormula(i)->Destination() + QLatin1Char('=') +
                  s->LocVarFormulas->CalcFormula(i)->Formula();
    return list;
  };
  // The first row is the state without a profile, and each further row changes one column: C drops
  // the ARNUM formula, A takes the user name from another placeholder, B raises the LGRBSTV2
  // formulas from 2 to 12.
  const struct {
    const char* ini;
    bool arnum;
    const char* erfkd;
    int lgrbstv2;
  } cases[] = {{"", true, "$%DBUSERNAME$", 2},
               {"CustomerProfileC=1\r\n", false, "$%DBUSERNAME$", 2},
               {"CustomerProfileA=1\r\n", true, "$%ADSUSERNAME$", 2},
               {"CustomerProfileB=1\r\n", true, "$%DBUSERNAME$", 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini);
    QFile ini(dir.path() + QStringLiteral("/Prog/QUARLO.INI"));
    // Opening for writing truncates the file, so the profile of the round before is gone. A
    // failure here leaves the test before a configuration has been set up.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QByteArray("[SpecialFunctions]\r\n") + c.ini);
    // Closed before the configuration is read, so that the buffered text is in the file by then.
    ini.close();
    InitQuarloConfig(QString());
    // Runs on the same definitions in each round. The expected sizes do not grow from round to
    // round, so the pass has to replace the formulas of the previous one, not add to them.
    Defs->LocVar_PrepareFormulas();
    DoneQuarloConfig();
    const QStringList sep3 = destinations("ABDBSEP3");
    EXPECT_EQ(sep3.contains(QStringLiteral("ARNUM=$%OBJECTID$ + 9000")), c.arnum);
    // Five formulas are common to all profiles and ARNUM is the sixth, so the size also shows that
    // profile C removes nothing else.
    EXPECT_EQ(sep3.size(), c.arnum ? 6 : 5);
    EXPECT_EQ(destinations("GSANHA").first(), QStringLiteral("ERFKD=") + QLatin1String(c.erfkd));
    EXPECT_EQ(destinations("LGRBSTV2").size(), c.lgrbstv2);
  }
}

}  // namespace
