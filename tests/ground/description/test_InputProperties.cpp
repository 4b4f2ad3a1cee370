// Input parameter definitions: the checks of numeric and text definitions, the ranges, the
// unit-dependent definition, the unit for a unit system, parameter groups, the field
// definition's unit and the automatic type of references.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/Codes.h"
#include "ground/description/GroundDescriptionClasses.h"
#include "ground/description/TG_InputProperties.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

class InputProperties : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGroundDescriptionClasses();
    LoadAllStringResources();
  }
};

// The message number a failed check wrote (0: valid), found by its English text.
quint16 CheckMessage(TG_Quarlo* definition) {
  TUserLanguageScope english(gstr_english);
  TTG_ValidInfo info;
  if (definition->ClassIsValid(definition, info)) return 0;
  for (quint16 n : {7326, 4218, 4219, 4220})
    if (info.ErrorMessage == ResStr(n)) return n;
  ADD_FAILURE() << info.ErrorMessage.toStdString();
  return 1;
}

TEST_F(InputProperties, NumericDefinitionChecksInOrder) {
  struct Case {
    const char* Name;
    double Min, Max;
    bool Constant, NoValue, Auto, Statistic;
    QString StatisticTypes;
    TInputPropertyVariationType Default;
    quint16 Expected;
  };
  const QList<Case> cases{
      {"no valid range at 0 and 0", 0, 0, true, false, false, false, {}, ipnt_constant, 0},
      {"equal limits", 5, 5, true, false, false, false, {}, ipnt_constant, 7326},
      {"maximum below minimum", 5, 1, true, false, false, false, {}, ipnt_constant, 7326},
      {"a NaN minimum lies below the maximum", NaN, 5, true, false, false, false, {}, ipnt_constant, 0},
      {"a NaN maximum lies below the minimum", 1, NaN, true, false, false, false, {}, ipnt_constant, 7326},
      {"only the automatic variant", 0, 10, false, false, true, false, {}, ipnt_auto, 4218},
      {"no value counts as a variant", 0, 10, false, true, false, false, {}, ipnt_novalue, 0},
      {"automatic default not allowed", 0, 10, true, false, false, false, {}, ipnt_auto, 4219},
      {"no-value default not allowed", 0, 10, true, false, false, false, {}, ipnt_novalue, 4219},
      {"the all-button variant needs no flag", 0, 10, true, false, false, false, {}, ipnt_listAllButton, 0},
      {"statistics without kinds", 0, 10, true, false, false, true, {}, ipnt_constant, 4220},
      {"statistics with kinds", 0, 10, true, false, false, true, QStringLiteral("mean"), ipnt_statistic, 0},
  };
  for (const Case& c : cases) {
    auto property = TGClass_InputProperty::CreateRoot();
    TGClass_InputPropertyNumeric* n = property->GetNumericDefinitions();
    n->SetMinValue(c.Min);
    n->SetMaxValue(c.Max);
    n->SetAllowInputTypeConstant(c.Constant);
    n->SetAllowInputTypeNoValue(c.NoValue);
    n->SetAllowInputTypeAuto(c.Auto);
    n->SetAllowInputTypeStatistic(c.Statistic);
    n->SetStatisticTypes(c.StatisticTypes);
    n->SetDefaultInputType(c.Default);
    EXPECT_EQ(CheckMessage(n), c.Expected) << c.Name;
    // The same definition under a text parameter is not checked.
    property->SetPropertyType(iptp_text);
    EXPECT_EQ(CheckMessage(n), 0) << c.Name;
  }
}

TEST_F(InputProperties, TextDefinitionChecksOnlyConstantAndList) {
  struct Case {
    bool Constant, List;
    TInputPropertyVariationType Default;
    quint16 Expected;
  };
  const QList<Case> cases{{true, false, ipnt_constant, 0},  {false, false, ipnt_constant, 4218},
                          {false, true, ipnt_constant, 4219}, {true, false, ipnt_list, 4219},
                          {true, false, ipnt_auto, 0},        {true, true, ipnt_novalue, 0}};
  for (const Case& c : cases) {
    auto property = TGClass_InputProperty::CreateRoot();
    property->SetPropertyType(iptp_text);
    TGClass_InputPropertyString* s = property->GetStringDefinitions();
    s->SetAllowInputTypeConstant(c.Constant);
    s->SetAllowInputTypeList(c.List);
    s->SetDefaultInputType(c.Default);
    EXPECT_EQ(CheckMessage(s), c.Expected) << int(c.Default) << c.Constant << c.List;
  }
}

TEST_F(InputProperties, AWarningRangeExistsOnlyInsideTheValidRangeAndDifferentFromIt) {
  struct Case {
    double Min, Max, WMin, WMax;
    bool Expected;
  };
  const QList<Case> cases{
      {0, 10, 2, 8, true},    {0, 10, 0, 10, false}, {0, 10, 0, 8, true},    {0, 10, 2, 10, true},
      {0, 10, -1, 8, false},  {0, 10, 2, 11, false}, {0, 10, 4, 4, false},   {0, 10, NaN, NaN, false},
      {0, 10, NaN, 8, false}, {0, 10, 2, NaN, true}, {0, 10, 1e-300, 10, true},
  };
  for (const Case& c : cases) {
    auto n = TGClass_InputPropertyNumeric::CreateRoot();
    n->SetMinValue(c.Min);
    n->SetMaxValue(c.Max);
    n->SetMinValueWarning(c.WMin);
    n->SetMaxValueWarning(c.WMax);
    EXPECT_EQ(n->HasWarningRange(), c.Expected) << c.WMin << " " << c.WMax;
  }
  auto n = TGClass_InputPropertyNumeric::CreateRoot();
  EXPECT_FALSE(n->HasErrorRange());
  n->SetMaxValue(1e-300);
  EXPECT_TRUE(n->HasErrorRange());
}

TEST_F(InputProperties, NumbersCompareExactlyWithNaNEqualOnlyToNaNAndBelowEveryNumber) {
  EXPECT_TRUE(KelvorSameNumber(NaN, NaN));
  EXPECT_FALSE(KelvorSameNumber(NaN, 0));
  EXPECT_FALSE(KelvorSameNumber(0.1 + 0.2, 0.3));
  EXPECT_TRUE(KelvorLess(NaN, -std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(KelvorLess(NaN, NaN));
  EXPECT_FALSE(KelvorLess(0, NaN));
  EXPECT_TRUE(KelvorLessEqual(NaN, NaN));
}

TEST_F(InputProperties, EnumerationsAreTrimmedLinesWithoutEmptyOnes) {
  auto n = TGClass_InputPropertyNumeric::CreateRoot();
  EXPECT_FALSE(n->HasEnumerations(nullptr));
  n->SetEnumeration(QStringLiteral(" \r\n  \n"));
  EXPECT_FALSE(n->HasEnumerations(nullptr));
  n->SetEnumeration(QStringLiteral(" 1.5 \r\n\r\n2\r3\n"));
  QStringList lines;
  EXPECT_TRUE(n->HasEnumerations(&lines));
  EXPECT_EQ(lines, QStringList({"1.5", "2", "3"}));
}

TEST_F(InputProperties, TheUnitDependentDefinitionAndTheUnitForAUnitSystem) {
  auto property = TGClass_InputProperty::CreateRoot();
  TGClass_InputPropertyNumeric* primary = property->GetNumericDefinitions();
  // An empty unit GUID gives the primary definition when its own is empty too.
  EXPECT_EQ(property->KelvorNumericDef(QString()), primary);
  EXPECT_EQ(property->FindUnitGUID(QStringLiteral("{US}")), QString());

  primary->SetPropertyUnitGUID(QStringLiteral("{UNIT-KN}"));
  primary->SetPropertyUnitSystemGUIDs(QStringLiteral("{SI}"));
  TGClass_InputPropertyNumeric* alt1 = AddItemOf<TGClass_InputPropertyNumeric>(property->GetNumericsDefinitions());
  alt1->SetPropertyUnitGUID(QStringLiteral("{UNIT-KIP}"));
  alt1->SetPropertyUnitSystemGUIDs(QStringLiteral("{US} , {IMP}"));
  TGClass_InputPropertyNumeric* alt2 = AddItemOf<TGClass_InputPropertyNumeric>(property->GetNumericsDefinitions());
  alt2->SetPropertyUnitGUID(QStringLiteral("{UNIT-LB}"));
  alt2->SetPropertyUnitSystemGUIDs(QStringLiteral("{IMP},{OLD}"));

  EXPECT_EQ(property->KelvorNumericDef(QStringLiteral("{unit-kn}")), primary);  // ignoring case
  EXPECT_EQ(property->KelvorNumericDef(QStringLiteral("{UNIT-LB}")), alt2);
  EXPECT_EQ(property->KelvorNumericDef(QStringLiteral("{unit-lb}")), primary);  // exact for alternatives
  EXPECT_EQ(property->KelvorNumericDef(QString()), primary);

  EXPECT_EQ(property->FindUnitGUID(QStringLiteral("{si}")), u"{UNIT-KN}");
  EXPECT_EQ(property->FindUnitGUID(QStringLiteral("{IMP}")), u"{UNIT-KIP}");  // the first that lists it
  EXPECT_EQ(property->FindUnitGUID(QStringLiteral("{old}")), u"{UNIT-LB}");
  EXPECT_EQ(property->FindUnitGUID(QStringLiteral("{NONE}")), u"{UNIT-KN}");
  EXPECT_TRUE(property->HasNumericUnit());
  property->SetPropertyType(iptp_text);
  EXPECT_FALSE(property->HasNumericUnit());
}

TEST_F(InputProperties, TheFieldDefinitionTakesTheUnitSymbolOfTheLoadedConfiguration) {
  auto config = TGClass_Kelvor_UnitConfig::CreateRoot();
  TGClass_Kelvor_Unit* unit = AddItemOf<TGClass_Kelvor_Unit>(config->GetKelvorUnits());
  unit->SetShortName(QStringLiteral("kN/m²"));
  SetKelvorGlobalUnitConfig(config.get());

  auto list = TGClass_InputProperties::CreateRoot();
  TGClass_InputProperty* withUnit = AddItemOf<TGClass_InputProperty>(list.get());
  withUnit->GetNumericDefinitions()->SetPropertyUnitGUID(unit->GUID());
  withUnit->GetNumericDefinitions()->SetDecimals(3);
  TGClass_InputProperty* withoutUnit = AddItemOf<TGClass_InputProperty>(list.get());
  withoutUnit->GetFieldDef()->SetField_Fmt(QStringLiteral("kept"));
  list->PrepareUnitFieldDef();

  EXPECT_EQ(withUnit->GetFieldDef()->Field_Unit(), u"kN/m²");
  EXPECT_EQ(withUnit->GetFieldDef()->Field_Fmt(), u"20.3");
  EXPECT_TRUE(withUnit->GetFieldDef()->IsDouble());
  EXPECT_EQ(withoutUnit->GetFieldDef()->Field_Fmt(), u"kept");
  SetKelvorGlobalUnitConfig(nullptr);
}

TEST_F(InputProperties, NewParametersGetFreshGUIDsAndGroupsFollowTheirGUIDList) {
  auto list = TGClass_InputProperties::CreateRoot();
  TGClass_InputProperty* lead = AddItemOf<TGClass_InputProperty>(list.get());
  TGClass_InputProperty* a = AddItemOf<TGClass_InputProperty>(list.get());
  TGClass_InputProperty* b = AddItemOf<TGClass_InputProperty>(list.get());
  EXPECT_TRUE(IsGuidText(lead->PropertyGUID()));
  EXPECT_NE(lead->PropertyGUID(), a->PropertyGUID());
  EXPECT_NE(a->PropertyGUID(), b->PropertyGUID());
  EXPECT_TRUE(IsGuidText(TGClass_InputProperty::CreateRoot()->PropertyGUID()));
  lead->SetMacroName(QStringLiteral("LEAD"));
  a->SetMacroName(QStringLiteral("A"));
  b->SetMacroName(QStringLiteral("B"));

  auto possible = TGClass_QuarloCollection::CreateRoot();
  lead->GetPossibleParameterGroupParams(possible.get());
  ASSERT_EQ(possible->Count(), 2);
  EXPECT_EQ(possible->CollectionItemClass(0)->GetPVString(1), a->PropertyGUID());

  lead->SetParameterGroupParams(b->PropertyGUID() + QStringLiteral(" , {GONE},") + a->PropertyGUID());
  EXPECT_EQ(lead->GetCurrentParameterGroupParamsNames(), u"B,A");
  auto current = TGClass_QuarloCollection::CreateRoot();
  lead->GetCurrentParameterGroupParams(current.get());
  ASSERT_EQ(current->Count(), 2);
  current->AtFree(0);
  lead->SetCurrentParameterGroupParams(current.get());
  EXPECT_EQ(lead->ParameterGroupParams(), a->PropertyGUID());

  // Outside a parameter list there is no group.
  auto alone = TGClass_InputProperty::CreateRoot();
  alone->SetParameterGroupParams(a->PropertyGUID());
  EXPECT_EQ(alone->GetCurrentParameterGroupParamsNames(), QString());
}

TEST_F(InputProperties, ASelectionIsATextListOfTheEnumKind) {
  auto property = TGClass_InputProperty::CreateRoot();
  property->GetStringDefinitions()->SetPropertyType(tipt_Dict);
  property->GetStringDefinitions()->SetAllowInputTypeConstant(false);
  property->PrepareStringEnumInput(true);
  EXPECT_EQ(property->GetPropertyType(), iptp_text);
  EXPECT_EQ(property->GetStringDefinitions()->GetPropertyType(), tipt_Enum);
  EXPECT_TRUE(property->GetStringDefinitions()->AllowInputTypeConstant());
  EXPECT_TRUE(property->GetStringDefinitions()->AllowInputTypeList());
}

TEST_F(InputProperties, TheAutomaticTypeCountsEveryOccurrenceOfAReference) {
  auto own = TGClass_InputPropertyRefs::CreateRoot();
  auto summary = TGClass_InputPropertyRefs::CreateRoot();
  auto addRef = [](TGClass_InputPropertyRefs* refs, const char* guid, bool automatic) {
    TGClass_InputPropertyRef* r = AddItemOf<TGClass_InputPropertyRef>(refs);
    r->SetGUID(QString::fromLatin1(guid));
    r->SetAllowAutomaticValue(automatic);
    return r;
  };
  TGClass_InputPropertyRef* all = addRef(own.get(), "{ALL}", false);
  TGClass_InputPropertyRef* mixed = addRef(own.get(), "{MIXED}", false);
  TGClass_InputPropertyRef* without = addRef(own.get(), "{WITHOUT}", true);

  own->CalculateAutomaticType(summary.get());
  for (TGClass_InputPropertyRef* r : {all, mixed, without}) EXPECT_EQ(r->CurrentAutomaticType, prautot_without);
  EXPECT_FALSE(own->ShouldShowAutoCheckBox);

  addRef(summary.get(), "{ALL}", true);
  addRef(summary.get(), "{ALL}", true);
  addRef(summary.get(), "{MIXED}", true);
  addRef(summary.get(), "{mixed}", true);  // another GUID: texts compare exactly
  addRef(summary.get(), "{MIXED}", false);
  addRef(summary.get(), "{WITHOUT}", false);
  own->CalculateAutomaticType(summary.get());
  EXPECT_EQ(all->CurrentAutomaticType, prautot_all);
  EXPECT_EQ(mixed->CurrentAutomaticType, prautot_mixed);
  EXPECT_EQ(without->CurrentAutomaticType, prautot_without);
  EXPECT_TRUE(own->ShouldShowAutoCheckBox);
}

TEST_F(InputProperties, NamesOfDefinitionsAndReferenceListsOutsideAConfiguration) {
  TUserLanguageScope english(gstr_english);
  auto property = TGClass_InputProperty::CreateRoot();
  EXPECT_EQ(property->GetUserClassName(), u"not defined");
  property->SetMacroName(QStringLiteral("PHI"));
  EXPECT_EQ(property->GetUserClassName(), u"PHI");
  EXPECT_EQ(property->GetNumericDefinitions()->GetUserClassName(), u"Numeric");
  EXPECT_EQ(TGClass_InputPropertyDependence::CreateRoot()->GetUserClassName(), u"untitled");
  EXPECT_EQ(TGClass_InputPropertyRefs::CreateRoot()->GetUserClassName(), u"linked input parameters");
  auto ref = TGClass_InputPropertyRef::CreateRoot();
  ref->SetGUID(property->PropertyGUID());
  EXPECT_EQ(ref->GetUserClassName(), QString());
  EXPECT_EQ(ref->GetKelvorInputProperty(), nullptr);
  TUserLanguageScope german(gstr_german);
  EXPECT_EQ(TGClass_InputPropertyRefs::CreateRoot()->GetUserClassName(), u"verknüpfte Eingabeparameter");
  EXPECT_EQ(ResStr(4220), u"Es müssen Statistikarten angegeben werden.");
  EXPECT_EQ(ResStr(4353), u"Gründungsabschnitt ");
}

TEST_F(InputProperties, TheAlternativesListShowsThePrimaryDefinitionFirst) {
  auto property = TGClass_InputProperty::CreateRoot();
  TGClass_InputPropertyNumerics* alternatives = property->GetNumericsDefinitions();
  TGClass_InputPropertyNumeric* a = AddItemOf<TGClass_InputPropertyNumeric>(alternatives);
  TGClass_InputPropertyNumeric* b = AddItemOf<TGClass_InputPropertyNumeric>(alternatives);
  auto container = TGClass_QuarloCollection::CreateRoot();
  {
    TQuarloBorrowedItems shown(container.get());
    alternatives->ListViewUI_AddClasses(shown.get());
    ASSERT_EQ(shown->Count(), 3);
    EXPECT_EQ(shown->At(0), property->GetNumericDefinitions());
    EXPECT_EQ(shown->At(1), a);
    EXPECT_EQ(shown->At(2), b);
  }
  EXPECT_EQ(property->GetNumericDefinitions()->SortID, 1);
  EXPECT_EQ(b->SortID, 3);
  EXPECT_EQ(property->GetNumericDefinitions()->ParentQuarlo, property.get());
  EXPECT_TRUE(alternatives->EnableDeleteCollectionItem(a));
  EXPECT_FALSE(alternatives->EnableDeleteCollectionItem(property->GetNumericDefinitions()));
}

TEST_F(InputProperties, TheDictionaryOfATextDefinitionIsNamedAfterItsParameter) {
  auto property = TGClass_InputProperty::CreateRoot();
  const TGClass_DictionaryDescription* description = property->GetStringDefinitions()->GetDictionary()->Description();
  EXPECT_EQ(description->Descriptor(), property->PropertyGUID());
  EXPECT_EQ(description->DefaultStandard(), 1);
}

}  // namespace
