// Table structures: the answers that depend on the table type (depth and sort fields, the
// SEP columns, masks, options), duplicates in a list, names under the object-type
// definitions, validation preparation, dictionaries and the break percentage.
#include <gtest/gtest.h>

#include <vector>

#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParams.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "ObjectTypeHolderStandIn.h"
#include "support/TestSupport.h"
#include "tables/TG_MesValueExtension.h"
#include "tables/TG_TableStructure.h"

namespace {
// A table structure answers questions about its fields and behaviour from its type number, its
// descriptor, its options and its field names, and these answers are compared with tables of
// cases. S is a structure on its own; Type and Fields change it step by step, and tests that need
// a clean field list create a new one. Lists, a holder and dictionary registrations are added
// where an answer depends on the surroundings. The last tests cover copying of members and the
// parameter tree.
class TableStructure : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTableClasses();
    RegisterObjectTypeHolderStandIn();
    LoadAllStringResources();
    // Some expected texts, such as "Data fields", are the English ones, so the language is fixed
    // for every test.
    UserLanguage = gstr_english;
    S = TGClass_TableStructure::CreateRoot();
  }
  void Fields(std::initializer_list<const char*> Names) {
    // Fields are appended to those already there, so a second call in a test continues the
    // numbering of the first.
    for (const char* n : Names) S->FieldDefs()->AddTextFieldDef(QString::fromLatin1(n), 10);
  }
  void Type(quint16 T, bool Components = false) {
    S->Description()->SetTab_Type(T);
    // The option is written on every call, so Type(2) also takes back the components set by an
    // earlier Type(2, true).
    S->Description()->SetItemOption(3, 8, Components);
  }
  TQuarloPtr<TGClass_TableStructure> S;
};
}  // namespace

TEST_F(TableStructure, SortFieldsOfEveryTableType) {
  // Components matter for types 2 and 19 here, which then sort by the lower depth and the layer
  // fields instead of DEPTH. Type 40 with components still has no sort field.
  struct Case {
    quint16 Type;
    bool Components;
    const char* Sort;
  } cases[] = {{2, true, "DEPTHTO,LAYERID,LAYERCNTR"}, {2, false, "DEPTH"}, {11, false, "DEPTH"},
               {4, false, "BLBEG"}, {27, false, "BLBEG"}, {5, false, "VFBEG"}, {28, false, "VFBEG"},
               {6, false, "ELBEG"}, {7, false, "ELBEG"}, {29, false, "ELBEG"}, {30, false, "ELBEG"},
               {8, false, "INVZBEG"}, {31, false, "INVZBEG"}, {9, false, "INVZEND"}, {15, false, "SPBEG"},
               {32, false, "SPBEG"}, {18, false, "INTV"}, {26, false, "INTV"},
               {19, true, "INTV,DEPTHTO,LAYERID,LAYERCNTR"}, {19, false, "DEPTH"}, {22, false, "SUBID"},
               {1, false, ""}, {3, false, ""}, {10, false, ""}, {40, true, ""}, {65535, false, ""}};
  for (const Case& c : cases) {
    Type(c.Type, c.Components);
    // S has no fields at all during this loop, so the names come from the type alone; the method
    // does not check that such a field exists.
    EXPECT_EQ(S->GetDatabaseReadSortFieldName(), QString::fromLatin1(c.Sort)) << c.Type << c.Components;
  }
  Type(23);
  Fields({"INVID", "SUBID", "A", "B"});
  EXPECT_EQ(S->GetDatabaseReadSortFieldName(), QStringLiteral("SUBID"));
  // For type 23 the fields do matter: SUBID is used until a STEPNO field exists, which then takes
  // precedence.
  Fields({"STEPNO"});
  EXPECT_EQ(S->GetDatabaseReadSortFieldName(), QStringLiteral("STEPNO"));
}

// The depth and layer fields are found by their names in any case of A to Z, whole names only,
// and a letter outside A to Z is not taken for one of them.
TEST_F(TableStructure, DepthFieldsFoundByNameInAnyCase) {
  struct Case {
    std::vector<const char*> Names;
    int From, To, LayerID;
  } cases[] = {{{"depthfrom", "DepthTo", "layerId"}, 0, 1, 2},
               {{"DEPTHFROMX", "DEPTHT", "DEPTHTO", "LAYERI", "LAYERID"}, -1, 2, 4},
               {{"DEPTHFROM", "DEPTHTO", "LAYER\xc4\xb0" "D", "LAYER\xc4\xb1" "D"}, 0, 1, -1}};
  for (const Case& c : cases) {
    // Names from the previous case would be found first in a shared structure, so each case starts
    // with a new one.
    S = TGClass_TableStructure::CreateRoot();
    for (const char* n : c.Names) S->FieldDefs()->AddTextFieldDef(QString::fromUtf8(n), 10);
    Type(2, true);
    EXPECT_EQ(S->GetDepthFromFldNr(), c.From) << *c.Names.begin();
    EXPECT_EQ(S->GetDepthToFldNr(), c.To) << *c.Names.begin();
    EXPECT_EQ(S->GetDepthLayerIDFld(), c.LayerID) << *c.Names.begin();
  }
}

TEST_F(TableStructure, DepthFieldsByType) {
  // The expected numbers below are positions in this list: DEPTH is 2, BLBEG 3, ELBEG 6, INVZBEG
  // 9, GWTIEFEA 11, LAYERID 12 and INVID 14. All the names are present at once, so the type has to
  // pick the right pair.
  Fields({"DEPTHFROM", "DEPTHTO", "DEPTH", "BLBEG", "BLEND", "BLWIDE", "ELBEG", "ELEND", "ELWIDE", "INVZBEG",
          "INVZEND", "GWTIEFEA", "LAYERID", "LAYERCNTR", "INVID"});
  // A table with a single depth has no from field: type 2 gives -1 and DEPTH, but with components
  // it gives DEPTHFROM and DEPTHTO. For type 1 the INVID answer is field 0, although the field
  // named INVID is at 14; types 6, 8 and 9 go by the name.
  struct Case {
    quint16 Type;
    bool Components;
    int From, To;
    const char* Width;
    int LayerID, CreateINVID;
  } cases[] = {{2, false, -1, 2, "", -1, -1}, {2, true, 0, 1, "", 12, -1}, {19, true, 0, 1, "", 12, -1},
               {40, false, -1, 2, "", -1, -1}, {4, false, 3, 4, "BLWIDE", -1, -1},
               {6, false, 6, 7, "ELWIDE", -1, 14}, {8, false, 9, 10, "", -1, 14}, {9, false, 9, 10, "", -1, 14},
               {11, false, -1, 2, "", -1, -1}, {16, false, -1, 11, "", -1, -1}, {1, false, -1, -1, "", -1, 0},
               {5, false, -1, -1, "", -1, -1}};
  for (const Case& c : cases) {
    Type(c.Type, c.Components);
    EXPECT_EQ(S->GetDepthFromFldNr(), c.From) << c.Type;
    EXPECT_EQ(S->GetDepthToFldNr(), c.To) << c.Type;
    const TGClass_FieldDef* width = S->GetWidthFld();
    EXPECT_EQ(width ? width->Field_Name() : QString(), QString::fromLatin1(c.Width)) << c.Type;
    EXPECT_EQ(S->GetDepthLayerIDFld(), c.LayerID) << c.Type;
    EXPECT_EQ(S->ShouldCreateINVID(), c.CreateINVID) << c.Type;
  }
  Type(5);
  EXPECT_EQ(S->GetDepthToFld(), nullptr);  // no VFEND
  Type(2);
  ASSERT_NE(S->GetDepthToFld(), nullptr);
  EXPECT_EQ(S->GetDepthToFld()->Field_Name(), QStringLiteral("DEPTH"));

  QString name;
  Type(17);
  // The name is an output even when the result is -1: it tells which field the table would need.
  // Once both fields exist, GEOLDESC at index 16 is preferred to DESCRIPT at 15.
  EXPECT_EQ(S->GenerateDescriptionGetInfo(name), -1);
  EXPECT_EQ(name, QStringLiteral("DESCRIPT"));
  Fields({"DESCRIPT", "GEOLDESC"});
  EXPECT_EQ(S->GenerateDescriptionGetInfo(name), 16);
  EXPECT_EQ(name, QStringLiteral("GEOLDESC"));
  Type(4);
  // A type without a description field must also empty the name, which still holds GEOLDESC from
  // the call before.
  EXPECT_EQ(S->GenerateDescriptionGetInfo(name), -1);
  EXPECT_TRUE(name.isEmpty());
}

TEST_F(TableStructure, SEPColumnsOfLayerFields) {
  // The layer fields start at a different index per type, and the same column follows from the
  // distance to that start. Column 1 is at index 3 for type 2, at 8 for type 19 with components
  // and at 4 without; column 9 is at 12, 17 and 13. The answer 2 also covers an index outside the
  // layer fields, such as -1 or 13 for type 2, and the field between columns 5 and 6, so 2 alone
  // does not prove a match.
  struct Case {
    quint16 Type;
    bool Components;
    int Index, Column;
  } cases[] = {{2, false, 2, 2},   {2, false, 3, 1},   {2, false, 7, 5},   {2, false, 8, 2},  {2, false, 9, 6},
               {2, false, 12, 9},  {2, false, 13, 2},  {19, true, 8, 1},   {19, true, 12, 5}, {19, true, 13, 2},
               {19, true, 14, 6},  {19, true, 17, 9},  {19, false, 4, 1},  {19, false, 9, 2}, {19, false, 13, 9},
               {19, false, 14, 2}, {4, false, 3, 2},   {2, false, -1, 2}};
  for (const Case& c : cases) {
    Type(c.Type, c.Components);
    EXPECT_EQ(S->GetSEPDefWB(c.Index), c.Column) << c.Type << " " << c.Components << " " << c.Index;
  }
  struct Compatible {
    // Index -1 asks about the table as a whole and needs both the flag and a layer type: type 2
    // without the flag fails, and so does type 4 with it. With an index, the field must also lie
    // in the layer range, which ends at 12 for type 2 and at 17 for type 19.
    quint16 Type;
    bool Sep1;
    int Index;
    bool Result;
  } compatible[] = {{19, true, -1, true}, {19, true, 18, false}, {19, true, 8, true},  {19, true, 7, false},
                    {2, true, 12, true},  {2, true, 13, false},  {2, false, -1, false}, {4, true, -1, false}};
  for (const Compatible& c : compatible) {
    Type(c.Type);
    S->Description()->SetIsSEP1Compatible(c.Sep1);
    EXPECT_EQ(S->IsSEPCompatible(c.Index), c.Result) << c.Type << " " << c.Index;
  }

  // The layer report puts 16 columns in front of the layer fields.
  Type(19);
  Fields({"QUARLO_LOC_SSGPROBE:PUNT", "QUARLO_LOC_SSGPROBE:PCOMM", "ROWNUMBERS", "QUARLO_LOC_SSGSVGEO:PETRO",
          "QUARLO_LOC_SSGSVGEO:BEMERK"});
  EXPECT_FALSE(S->IsSEPDIN4022Report());  // every one of the six fields is needed
  // On a table that is not such a report the call must change nothing, so the type is still 19.
  S->SetSEPDIN4022Report();
  EXPECT_EQ(S->TableType(), 19);
  Fields({"DEPTHFROM"});
  ASSERT_TRUE(S->IsSEPDIN4022Report());
  // The conversion turns the report into a type 2 table with its own descriptor and the SEP1 flag,
  // so that later calls treat it as layer data.
  S->SetSEPDIN4022Report();
  EXPECT_EQ(S->StructureDescriptor(), QStringLiteral("SSGSVGEO"));
  EXPECT_EQ(S->TableType(), 2);
  EXPECT_TRUE(S->Description()->IsSEP1Compatible());
  // Index 19 is 16 + 3, and 3 is the index of column 1 in a plain type 2 table. Index 3 itself now
  // lies in the leading columns and gets the answer 2.
  EXPECT_EQ(S->GetSEPDefWB(19), 1);
  EXPECT_EQ(S->GetSEPDefWB(3), 2);
  // Index 40 would be out of range for an ordinary layer table; a converted report is compatible
  // whatever the index.
  EXPECT_TRUE(S->IsSEPCompatible(40));
}

TEST_F(TableStructure, OptionsMasksAndKinds) {
  S->Description()->SetTab_Desc(QStringLiteral("q1grwaer"));
  // Option 4 can come from two sources: from this descriptor, in any case, or from bit 4 of the
  // table options. Changing one letter of the descriptor removes it until the bit is set.
  EXPECT_TRUE(S->HasTableOption(4));
  EXPECT_FALSE(S->HasTableOption(3));
  S->Description()->SetTab_Desc(QStringLiteral("Q1GRWAEX"));
  EXPECT_FALSE(S->HasTableOption(4));
  S->Description()->SetTab_Opt(1u << 4);
  EXPECT_TRUE(S->HasTableOption(4));
  // An option number beyond the width of the mask has to be answered with false, since shifting a
  // 32-bit value by 40 is undefined in C++.
  EXPECT_FALSE(S->HasTableOption(40));

  struct Mask {
    TQuarloMaskType Kind;
    std::initializer_list<quint16> Types;
  } masks[] = {{gmaskt_GeneralData, {}},
               {gmaskt_GeneralDataWellDesign, {3, 26}},
               {gmaskt_GeneralDataLayerData, {18}},
               {gmaskt_GeneralDataDataSequence, {10}},
               {gmaskt_GeneralDataPumpTest, {22}},
               {gmaskt_LayerData, {2, 19}},
               {gmaskt_SubLayerData, {}},
               {gmaskt_FilterData, {8, 31}},
               {gmaskt_GridData, {4, 5, 6, 7, 9, 11, 12, 13, 14, 15, 16, 17, 23}},
               {gmaskt_GraphicAttributes, {25}},
               {gmaskt_Documents, {33}},
               {gmaskt_SearchAndReplace, {}}};
  for (const Mask& m : masks) {
    // Every type from 0 to 40 is tried against every mask, so a mask offered for one type too many
    // fails as surely as a missing one. Type(t) clears the components, which is why the sublayer
    // mask has an empty list and is checked separately below.
    for (quint16 t = 0; t <= 40; ++t) {
      Type(t);
      const bool expected = std::find(m.Types.begin(), m.Types.end(), t) != m.Types.end();
      EXPECT_EQ(S->CanUseMask(m.Kind), expected) << int(m.Kind) << " type " << t;
    }
  }
  Type(19, true);
  EXPECT_TRUE(S->CanUseMask(gmaskt_SubLayerData));

  Type(1);
  EXPECT_FALSE(S->IsGeometryPanelViable());
  Fields({"XCOORD", "YCOORD", "LONGNAME"});
  EXPECT_TRUE(S->IsMainGeneralDataTable());
  // Being the main general data table is not enough for the geometry panel; an EPSG field is
  // needed as well.
  EXPECT_FALSE(S->IsGeometryPanelViable());
  Fields({"EPSG"});
  EXPECT_TRUE(S->IsGeometryPanelViable());
  EXPECT_TRUE(S->HasDEFTable());
  S->Description()->SetItemOption(3, 10, true);
  EXPECT_FALSE(S->HasDEFTable());

  S->CodeScanConfig()->SetNewRecord(true);
  S->CodeScanConfig()->SetNewRecordCodeField(QStringLiteral("BARCODE"));
  // Scanning needs three things together: the switch for new records, the name of the code field
  // and a field of that name in the table.
  EXPECT_FALSE(S->HasCodeScanSupport());  // the table lacks the code field
  Fields({"BARCODE"});
  EXPECT_TRUE(S->HasCodeScanSupport());
  S->CodeScanConfig()->SetNewRecord(false);
  EXPECT_FALSE(S->HasCodeScanSupport());

  S->CalcFormulas()->AddCalcFormula()->SetDestination(QStringLiteral("LONGNAME"));
  EXPECT_TRUE(S->FieldDef_HasFormula(QStringLiteral("LONGNAME")));
  // Unlike the descriptor and depth field lookups, the formula's destination is compared with
  // exact case.
  EXPECT_FALSE(S->FieldDef_HasFormula(QStringLiteral("longname")));
  EXPECT_FALSE(S->FieldDef_HasFormula(QStringLiteral("EPSG")));
  S->LocVarFormulasNeeded();
  TGClass_CalcFormulas* locVar = S->LocVarFormulas.get();
  // A second call must keep the existing object; replacing it would lose its formulas and leave
  // locVar dangling. A formula found there counts in the same way as one in CalcFormulas.
  S->LocVarFormulasNeeded();
  EXPECT_EQ(S->LocVarFormulas.get(), locVar);
  locVar->AddCalcFormula()->SetDestination(QStringLiteral("EPSG"));
  EXPECT_TRUE(S->FieldDef_HasFormula(QStringLiteral("EPSG")));
}

TEST_F(TableStructure, DuplicatesAndNamesInAList) {
  TQuarloPtr<TGClass_ObjectTypeDefinitionsHolder> holder = TGClass_ObjectTypeDefinitionsHolder::CreateRoot();
  TGClass_TableStructures* list = holder->Tables();
  TGClass_TableStructure* upper = list->AddTableStructure(QStringLiteral("LOCHEAD"));
  TGClass_TableStructure* lower = list->AddTableStructure(QStringLiteral("lochead"));
  EXPECT_FALSE(upper->DescriptorDuplicate());
  EXPECT_FALSE(lower->DescriptorDuplicate());
  TGClass_TableStructure* again = list->AddTableStructure(QStringLiteral("LOCHEAD"));
  // Adding a second LOCHEAD also marks the first one, which was no duplicate until then. The
  // comparison respects case, so lochead stays unmarked.
  EXPECT_TRUE(upper->DescriptorDuplicate());
  EXPECT_TRUE(again->DescriptorDuplicate());
  EXPECT_FALSE(lower->DescriptorDuplicate());
  S->Description()->SetTab_Desc(QStringLiteral("LOCHEAD"));
  EXPECT_FALSE(S->DescriptorDuplicate());  // not in a list

  TGClass_TableStructure* layers = list->AddTableStructure(QStringLiteral("Q1BORLOG"));
  layers->Description()->SetTab_Name(QStringLiteral("Layers"));
  EXPECT_EQ(layers->GetUserClassName(), QStringLiteral("Layers[Q1BORLOG]"));
  S->Description()->SetTab_Name(QStringLiteral("Layers"));
  EXPECT_EQ(S->GetUserClassName(), QStringLiteral("Layers"));
  EXPECT_EQ(list->TableStructureByName(QStringLiteral("LAYERS")), layers);
  EXPECT_EQ(list->TableStructureByDescriptor(QStringLiteral("q1borlog")), layers);
  // The search by descriptor ignores case, unlike the duplicate check. LocHead fits three entries,
  // and the first one in the list is returned.
  EXPECT_EQ(list->TableStructureByDescriptor(QStringLiteral("LocHead")), upper);

  // The frame class depends on where the structure lives: under the object-type definitions it is
  // the structure's own class, while the free-standing S gets the units frame.
  EXPECT_EQ(layers->GetFrameClass(nullptr), TGClass_TableStructure::StaticClass());
  EXPECT_EQ(S->GetFrameClass(nullptr), TGFrame_TableStructureUnits::StaticClass());
  EXPECT_EQ(list->GetFrameClass(nullptr), TGFrame_TableStructuresCollection::StaticClass());
}

TEST_F(TableStructure, ImagesByTypeAndDescriptor) {
  // The type is looked at first. Types 0 and 50 have no image of their own here, so the descriptor
  // decides, in any case, and 132 is left for a descriptor that is not known either.
  struct Case {
    quint16 Type;
    const char* Desc;
    qint32 Image;
  } cases[] = {{1, "", 34},   {16, "", 34},  {2, "", 23},  {19, "", 23},  {3, "", 83},   {32, "", 83},
               {8, "", 41},   {9, "", 77},   {10, "", 8},  {11, "", 9},   {13, "", 112}, {22, "", 43},
               {23, "", 44},  {33, "", 157}, {34, "", 150}, {36, "", 111}, {0, "prbreg", 34},
               {50, "QLQDESC", 23}, {50, "adcstruc", 157}, {50, "OTHER", 132}};
  for (const Case& c : cases) {
    Type(c.Type);
    S->Description()->SetTab_Desc(QString::fromLatin1(c.Desc));
    EXPECT_EQ(S->GetImageIndex(), c.Image) << c.Type << c.Desc;
  }
}

TEST_F(TableStructure, FieldValidationOptionsByTableAndField) {
  // Which rule applies depends on type, descriptor and field together: INVIDT is a required,
  // read-only link in type 12 but an ordinary field in type 13. Descriptors match in any case, as
  // daboschv shows, and so does elcode, but WLMTOP has to be written exactly.
  struct Case {
    quint16 Type;
    const char* Desc;
    const char* Field;
    bool NotEditable;
    bool ReadOnly, Immediate, Required;
  } cases[] = {
      {5, "VF", "VFCODE", false, false, true, false},
      {5, "VF", "ELCODE", false, false, false, false},
      {7, "EL", "elcode", false, false, true, false},
      {12, "LNK", "INVIDT", false, true, false, true},
      {14, "LNK", "LNKINVIDT", false, true, false, true},
      {13, "LNK", "INVIDT", false, false, false, false},
      {3, "daboschv", "HBS1", false, false, true, false},
      {3, "ABDBSEP3", "BFIRMASL", false, false, true, false},
      {3, "Q1BORLOG", "WDMETHOD", false, false, true, false},
      {3, "Q1BORLOG", "WLMTOP", false, false, true, false},
      {3, "Q1BORLOG", "wlmtop", false, false, false, false},
      {3, "Q1BORLOG", "NOTE", true, true, false, false},
  };
  for (const Case& c : cases) {
    S = TGClass_TableStructure::CreateRoot();
    Type(c.Type);
    S->Description()->SetTab_Desc(QString::fromLatin1(c.Desc));
    // Bit 4 is the option that HasTableOption(4) reports. It makes even a field without a rule of
    // its own, such as NOTE, read-only.
    S->Description()->SetTab_Opt(c.NotEditable ? 1u << 4 : 0);
    TGClass_FieldDef* f = S->FieldDefs()->AddTextFieldDef(QString::fromLatin1(c.Field), 10);
    // The field must be added before this call, which goes over the existing fields and gives them
    // their validation options.
    S->PrepareValidationOptions();
    ASSERT_TRUE(f->ValidateOptions) << c.Field;
    EXPECT_EQ(f->ValidateOptions->ValidateFieldIsReadOnly(), c.ReadOnly) << c.Desc << " " << c.Field;
    EXPECT_EQ(f->ValidateOptions->ValidateImmediateChangeEvent(), c.Immediate) << c.Desc << " " << c.Field;
    EXPECT_EQ(f->IsRequired(), c.Required) << c.Desc << " " << c.Field;
    if (c.Required) {
      EXPECT_EQ(f->ValidateOptions->ValidateType(), VLinkV);
    }
  }
}

TEST_F(TableStructure, ValidationInfoAndMeasurementExtensionColumns) {
  Type(2);
  S->Description()->SetIsSEP1Compatible(true);
  Fields({"A", "B", "C", "PETRO"});
  S->FieldDefs()->Field(3)->SetField_Len(80);
  S->FieldDefs()->Field(3)->SetField_Dic(QStringLiteral("SEP3PETR"));
  TTG_ValidInfo info;
  S->PrepareValidationInfo(3, info);
  EXPECT_EQ(info.InFieldIndex, 3);
  EXPECT_EQ(info.InFieldMaxLen, 80);
  EXPECT_EQ(info.InFieldDictionary, QStringLiteral("SEP3PETR"));
  EXPECT_TRUE(info.InFieldLayerSEP1);
  // The dictionary number is the SEP column of the field: index 3 in a type 2 table is column 1.
  EXPECT_EQ(info.InFieldLayerSEP1Dict, 1);
  TTG_ValidInfo outside;
  S->PrepareValidationInfo(9, outside);
  // An index without a field is still recorded, but the values that come from a field definition
  // stay unset, such as the length of 0.
  EXPECT_EQ(outside.InFieldIndex, 9);
  EXPECT_EQ(outside.InFieldMaxLen, 0);

  const QString first = QString::fromLatin1(MesValueExtensionTypes[0].ColumnName);
  const QString last = QString::fromLatin1(MesValueExtensionTypes[26].ColumnName);
  S = TGClass_TableStructure::CreateRoot();
  S->FieldDefs()->AddTextFieldDef(QStringLiteral("VALUE"), 10);
  // The last known column name is entered in lower case and before the first one. This checks that
  // names match in any case and that the items follow the field order, not the order of
  // MesValueExtensionTypes.
  S->FieldDefs()->AddTextFieldDef(last.toLower(), 10);
  S->FieldDefs()->AddTextFieldDef(first, 10);
  TMesValueExtensionItems items;
  // An item from before the call must disappear: two extension columns give a count of 2, not 3.
  // VALUE is no extension column and gives no item.
  items.Add(new TMesValueExtensionItem);
  S->PrepareMesValueExtensionItems(items);
  ASSERT_EQ(items.Count(), 2);
  EXPECT_EQ(items[0]->MVExt_Index, 1);
  EXPECT_EQ(items[0]->MVExt_Value, MesValueExtensionTypes[26].Value);
  EXPECT_EQ(items[0]->MVExt_Read, MesValueExtensionTypes[26].Read);
  EXPECT_EQ(items[1]->MVExt_Index, 2);
  EXPECT_EQ(items[1]->MVExt_Value, MesValueExtensionTypes[0].Value);
}

TEST_F(TableStructure, DictionariesAndBreakPercentage) {
  Type(2);
  Fields({"DEPTH", "PETRO", "COLOR", "NOTE"});
  TGClass_FieldDefs* f = S->FieldDefs();
  EXPECT_EQ(S->GetFieldDictionary(1), nullptr);  // no registration
  // 60 is the lowest result and is also returned when no dictionary is available.
  EXPECT_EQ(S->CalcBreakProz(0), 60);
  EXPECT_FALSE(S->HasDictionarySEP3());

  TGClass_DictionaryRegistration* registration = CreateDictionaryRegistrationRoot();
  const QStringList codes{QStringLiteral("G\tGravel")};
  TGClass_Dictionary* petro = registration->CreateInMemDic(QStringLiteral("%PETRO"), QStringLiteral("P"), 1, &codes);
  TGClass_Dictionary* color = registration->CreateInMemDic(QStringLiteral("%COLOR"), QStringLiteral("C"), 1, &codes);
  petro->Params()->AddParam(QStringLiteral("$TRNUMBP"), QStringLiteral("45"), QString());
  color->Params()->AddParam(QStringLiteral("$TRNUMBP"), QStringLiteral("85"), QString());
  f->Field(1)->SetField_Dic(QStringLiteral("%PETRO"));
  f->Field(2)->SetField_Dic(QStringLiteral("%COLOR"));
  // A dictionary name alone is not enough: this one is never created, so the lookup gives nullptr,
  // just as for the field without a name.
  f->Field(3)->SetField_Dic(QStringLiteral("%NOTLOADED"));
  EXPECT_EQ(S->GetFieldDictionary(QStringLiteral("petro")), petro);
  EXPECT_EQ(S->GetFieldDictionary(3), nullptr);
  EXPECT_EQ(S->GetFieldDictionary(0), nullptr);

  // Only fields used for signs count; 45 never lowers the result below 60.
  EXPECT_EQ(S->CalcBreakProz(0), 60);
  // The use with number n is stored in option bit n + 1, so this marks PETRO for use 1 and the
  // argument of CalcBreakProz has to be 1 to find it.
  f->Field(1)->SetOption(1u << (1 + 1), true);
  EXPECT_EQ(S->CalcBreakProz(1), 60);
  f->Field(2)->SetOption(1u << (2 + 1), true);
  EXPECT_EQ(S->CalcBreakProz(1), 60);
  EXPECT_EQ(S->CalcBreakProz(2), 85);
  // 0 asks for all uses and takes the largest value: of 60, 45 and 85 that is 85.
  EXPECT_EQ(S->CalcBreakProz(0), 85);
  EXPECT_EQ(S->CalcBreakProz(4), 60);
  // Fields up to the depth-to field are not considered.
  f->Field(0)->SetField_Dic(QStringLiteral("%COLOR"));
  // DEPTH is the depth-to field of type 2. Even with a dictionary value of 85 and the mark for use
  // 3 it is left out, so the result remains 60.
  f->Field(0)->SetOption(1u << (3 + 1), true);
  EXPECT_EQ(S->CalcBreakProz(3), 60);

  EXPECT_FALSE(S->HasDictionarySEP3());
  // The loaded dictionary does not count by itself; the answer comes from an item in the
  // registration that carries this option bit.
  registration->AddRegistrationItem(QStringLiteral("%PETRO"), QStringLiteral("P"), QString(), 1u << 4, 0);
  EXPECT_TRUE(S->HasDictionarySEP3());
}

TEST_F(TableStructure, PhysicalPositionsAndRuntimeCopies) {
  Fields({"PRJ_ID", "RECID", "NAME"});
  S->FieldDefs()->Field(0)->PhysicalIndex = 7;
  S->FieldDefs()->Field(1)->PhysicalIndex = 3;
  EXPECT_EQ(S->FieldRECIDPhysicalIndex(), 3);
  S->SaveFieldPrjIDIndex();
  EXPECT_EQ(S->PhysicalIndexFieldPRJ_ID, 7);
  // This loses the position on purpose: the restore has to bring back 7 from the saved number, not
  // from the field.
  S->FieldDefs()->Field(0)->PhysicalIndex = -1;
  S->RestoreFieldPrjIDIndex();
  EXPECT_EQ(S->FieldDefs()->Field(0)->PhysicalIndex, 7);

  S->StructurePhysicalChecked = true;
  S->LocVarFormulasNeeded();
  S->LocVarFormulas->AddCalcFormula()->SetName(QStringLiteral("L"));
  S->HistoryTableFieldDefs = TGClass_FieldDefs::CreateRuntime(S.get());
  S->HistoryTableFieldDefs->AddTextFieldDef(QStringLiteral("H"), 5);
  TQuarloPtr<TGClass_TableStructures> list = TGClass_TableStructures::CreateRoot();
  // The copy takes over members that exist at run time, such as the check flag and the saved
  // position. Formulas and history fields become objects of its own, so that freeing or changing
  // the source does not touch them, and a member missing in the source stays missing.
  auto* copy = QuarloCast<TGClass_TableStructure>(list->AddClassCopyToCollection(S.get()));
  EXPECT_TRUE(copy->StructurePhysicalChecked);
  EXPECT_EQ(copy->PhysicalIndexFieldPRJ_ID, 7);
  ASSERT_TRUE(copy->LocVarFormulas);
  EXPECT_NE(copy->LocVarFormulas.get(), S->LocVarFormulas.get());
  EXPECT_EQ(copy->LocVarFormulas->CalcFormula(0)->Name(), QStringLiteral("L"));
  ASSERT_TRUE(copy->HistoryTableFieldDefs);
  EXPECT_EQ(copy->HistoryTableFieldDefs->GetFieldName(0), QStringLiteral("H"));
  EXPECT_FALSE(copy->DefaultTableFieldDefs);
  ASSERT_TRUE(copy->InputMasksRef);
  // The input masks must point to the copy as their parent, not to the structure they were copied
  // from.
  EXPECT_EQ(copy->InputMasksRef->ParentQuarlo, copy);

  // A source without a member frees the copy's.
  S->LocVarFormulas.reset();
  copy->AssignClass(S.get());
  EXPECT_FALSE(copy->LocVarFormulas);

  S->FieldDefs()->AddDoubleFieldDef(QStringLiteral("SNDVALUE"));
  S->SNDDATA_SetUnit(QStringLiteral("kPa"));
  EXPECT_EQ(S->FieldDefs()->FindFieldDef(QStringLiteral("SNDVALUE"))->Field_Unit(), QStringLiteral("kPa"));
}

// The field parameters of formula editors: "Data fields" over the fields, in field order
// with their macro form, or as the sorted items of the field name list.
TEST_F(TableStructure, TheParameterTreeListsTheFieldsUnderDataFields) {
  // The long names are chosen so that sorting by them gives ABC, MID, DEPTH, which differs from
  // both the field order and the alphabetical order of the field names. A wrong sort key would
  // therefore show.
  for (const auto& [name, longName] : {std::pair{"DEPTH", "Zeta"}, std::pair{"ABC", "Alpha"}, std::pair{"MID", "Mid"}})
    S->FieldDefs()->AddTextFieldDef(QLatin1String(name), 10)->Field_LongLocalizeStrings()->SetupNew(QLatin1String(longName));
  // Each node as "image text", depth first, children indented.
  auto nodes = [](const TGClass_QuarloTree& ATree) {
    QStringList out;
    for (TGClass_QuarloTreeNode* n = ATree.Items()->GetFirstNode(); n; n = n->GetNext())
      out << QString(n->Level() * 2, u' ') + QString::number(n->NodeImage()) + u' ' + n->Text();
    return out;
  };
  // The flag changes just the form in brackets, from DEPTH to $DEPTH$; the order remains that of
  // the fields.
  const struct {
    bool Dollar;
    QStringList Expected;
  } plainCases[] = {
      {false, {"275 Data fields", "  274 DEPTH   [DEPTH]", "  274 ABC   [ABC]", "  274 MID   [MID]"}},
      {true, {"275 Data fields", "  274 DEPTH   [$DEPTH$]", "  274 ABC   [$ABC$]", "  274 MID   [$MID$]"}},
  };
  for (const auto& c : plainCases) {
    auto tree = TGClass_QuarloTree::CreateRoot();
    S->AddFieldDefsParams(tree.get(), c.Dollar);
    EXPECT_EQ(nodes(*tree), c.Expected) << c.Dollar;
  }
  auto tree = TGClass_QuarloTree::CreateRoot();
  QString hint = QStringLiteral("old hint");
  // This way of filling the tree shows long names and another image than AddFieldDefsParams. It
  // also clears the hint, so a text from an earlier call is not shown again.
  EXPECT_TRUE(S->BuildParameterTree(S.get(), 0, tree.get(), hint));
  EXPECT_TRUE(hint.isEmpty());
  EXPECT_EQ(nodes(*tree), (QStringList{"275 Data fields", "  275 Alpha   [ABC]", "  275 Mid   [MID]", "  275 Zeta   [DEPTH]"}))
      << "sorted by the long names";
  // A null tree is allowed and still reports success, so a caller can ask whether there are
  // parameters without building anything.
  EXPECT_TRUE(S->BuildParameterTree(S.get(), 0, nullptr, hint)) << "no tree, nothing to add";
}
