// Value lists: preparing from the parameter catalogue (order, references, unused values),
// formula parameters, hiding conditions, table fields and records, the exchange file,
// variation counts, depth profiles and parameter groups.
#include <gtest/gtest.h>

#include <QXmlStreamWriter>

#include "base/FormatSettings.h"
#include "base/NumberText.h"
#include "ground/description/GroundDescriptionClasses.h"
#include "ground/description/TG_InputPropertiesValues.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

class ValueLists : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGroundDescriptionClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    SetFormatSettings(TFormatSettings::English());
    Config = TGClass_InputProperties::CreateRoot();
    Numeric("{A}", "p", "Pressure", 2.5);
    Numeric("{B}", "q", "Load", 7);
    Text("{C}", "mode", "Mode", "deep");
    List = TGClass_InputPropertiesValues::CreateRoot();
  }

  TGClass_InputProperty* Numeric(const char* Guid, const char* Macro, const char* Description, double Default) {
    auto* p = AddItemOf<TGClass_InputProperty>(Config.get());
    p->SetPropertyGUID(QString::fromLatin1(Guid));
    p->SetMacroName(QString::fromLatin1(Macro));
    p->SetDescription(QString::fromLatin1(Description));
    p->SetXMLName(QString::fromLatin1(Macro));
    p->GetNumericDefinitions()->SetDefaultValue(Default);
    p->GetNumericDefinitions()->SetDecimals(1);
    p->GetNumericDefinitions()->SetAllowInputTypeList(true);
    p->GetNumericDefinitions()->SetAllowInputTypeIncrement(true);
    return p;
  }
  TGClass_InputProperty* Text(const char* Guid, const char* Macro, const char* Description, const char* Default) {
    auto* p = AddItemOf<TGClass_InputProperty>(Config.get());
    p->SetPropertyGUID(QString::fromLatin1(Guid));
    p->SetMacroName(QString::fromLatin1(Macro));
    p->SetDescription(QString::fromLatin1(Description));
    p->SetPropertyType(iptp_text);
    p->GetStringDefinitions()->SetPropertyType(tipt_Simple);
    p->GetStringDefinitions()->SetDefaultValue(QString::fromLatin1(Default));
    return p;
  }
  TQuarloPtr<TGClass_InputPropertyRefs> Refs(std::initializer_list<const char*> Guids) {
    auto refs = TGClass_InputPropertyRefs::CreateRoot();
    for (const char* g : Guids) AddItemOf<TGClass_InputPropertyRef>(refs.get())->SetGUID(QString::fromLatin1(g));
    return refs;
  }
  QStringList Guids() const {
    QStringList guids;
    for (TGClass_InputPropertyValue* v : List->Values()) guids << v->PropertyGUID();
    return guids;
  }
  QString Xml() const {
    QString out;
    QXmlStreamWriter w(&out);
    w.writeStartElement(QStringLiteral("values"));
    List->KelvorXML(w);
    w.writeEndElement();
    return out;
  }
  TGClass_InputPropertyValue* Value(const char* Guid) const { return List->GetPropertyValueByGUID(QString::fromLatin1(Guid)); }
  void AddCondition(const char* Guid, const char* Expression) {
    auto* d = AddItemOf<TGClass_InputPropertyDependence>(Config->FindParameter(QString::fromLatin1(Guid))->GetDependencies());
    d->SetExpression(QString::fromUtf8(Expression));
  }

  TQuarloPtr<TGClass_InputProperties> Config;
  TQuarloPtr<TGClass_InputPropertiesValues> List;
};

TEST_F(ValueLists, WithoutReferencesEveryParameterInTheCatalogueOrder) {
  List->PrepareFromConfig(Config.get(), nullptr, QString(), 0);
  EXPECT_EQ(Guids(), (QStringList{"{A}", "{B}", "{C}"}));
  EXPECT_EQ(Value("{A}")->GetResultValue(), QStringLiteral("2.5"));
  EXPECT_EQ(Value("{C}")->GetResultValue(), QStringLiteral("deep"));
  // Preparing again adds nothing.
  List->PrepareFromConfig(Config.get(), nullptr, QString(), 0);
  EXPECT_EQ(List->Count(), 3);
  EXPECT_EQ(List->GetUserClassName(), QStringLiteral("Input parameters"));
}

TEST_F(ValueLists, ReferencesInAnyOrderGiveTheCatalogueOrderAndUnknownOnesNothing) {
  auto refs = Refs({"{C}", "{X}", "{A}"});
  ItemAs<TGClass_InputPropertyRef>(refs.get(), 2)->SetAutomaticValueIsDefault(true);
  ItemAs<TGClass_InputPropertyRef>(refs.get(), 2)->SetSeriesValueCheck(prrsvch_increase);
  refs->ShouldShowAutoCheckBox = true;
  List->PrepareFromConfig(Config.get(), refs.get(), QString(), 0);
  EXPECT_EQ(Guids(), (QStringList{"{A}", "{C}"}));
  EXPECT_TRUE(Value("{A}")->AutomaticValue());
  EXPECT_EQ(Value("{A}")->SeriesValueCheck, prrsvch_increase);
  EXPECT_TRUE(Value("{A}")->ShowAutomaticType);
  EXPECT_FALSE(Value("{C}")->AutomaticValue());
}

TEST_F(ValueLists, UnusedValuesAreFreedOrHiddenAtTheEnd) {
  // B first, then A; the catalogue loses B.
  List->AddProperty(Config->FindParameter(QStringLiteral("{B}")), QString(), false);
  List->AddProperty(Config->FindParameter(QStringLiteral("{A}")), QString(), false);
  auto onlyA = TGClass_InputProperties::CreateRoot();
  onlyA->AddClassCopyToCollection(Config->FindParameter(QStringLiteral("{A}")));
  List->PrepareFromConfig(onlyA.get(), nullptr, QString(), tipvpo_UnvisibleNotUsed);
  EXPECT_EQ(Guids(), (QStringList{"{A}", "{B}"}));
  EXPECT_FALSE(Value("{B}")->FVisible);
  EXPECT_EQ(Value("{B}")->FInputPropertySortID, KelvorUnusedSortID);
  EXPECT_TRUE(Xml().contains(QStringLiteral("guid=\"{A}\"")));
  EXPECT_FALSE(Xml().contains(QStringLiteral("{B}")));
  // The same with references that leave B out, and removal.
  List->PrepareFromConfig(Config.get(), Refs({"{A}"}).get(), QString(), tipvpo_RemoveNotUsed);
  EXPECT_EQ(Guids(), (QStringList{"{A}"}));
  // Without a catalogue the list is emptied.
  List->PrepareFromConfig(nullptr, nullptr, QString(), tipvpo_RemoveNotUsed);
  EXPECT_EQ(List->Count(), 0);
}

TEST_F(ValueLists, ResultValuesArePreparedWithoutAddingAndReadOnly) {
  List->AddProperty(Config->FindParameter(QStringLiteral("{B}")), QString(), false);
  auto stray = TGClass_InputProperty::CreateRoot();
  stray->SetPropertyGUID(QStringLiteral("{Z}"));
  List->AddProperty(stray.get(), QString(), false);
  List->PrepareKelvorResultValues(Config.get());
  EXPECT_EQ(Guids(), (QStringList{"{B}", "{Z}"}));
  EXPECT_TRUE(Value("{B}")->FVisible);
  EXPECT_FALSE(Value("{Z}")->FVisible);
  for (TGClass_InputPropertyValue* v : List->Values()) {
    EXPECT_FALSE(v->AllowEdit);
    EXPECT_FALSE(v->ShowVariations);
    EXPECT_FALSE(v->ShowUseInAnalysisName);
  }
}

TEST_F(ValueLists, FormulaParametersAreReplacedIgnoringCaseAtEveryOccurrence) {
  List->PrepareFromConfig(Config.get(), nullptr, QString(), 0);
  Value("{A}")->SetInputValue(QStringLiteral("3.25"));
  EXPECT_EQ(List->ReplaceFormelParams(QStringLiteral("$P$ * 2 + $p$ - $Q$ + $unknown$ + $mode$")),
            QStringLiteral("3.25 * 2 + 3.25 - 7.0 + $unknown$ + deep"));
}

TEST_F(ValueLists, ConditionsHideValuesAndTheirProfileAndGroupMembers) {
  AddCondition("{B}", "$%mode$ = 'deep'");
  AddCondition("{A}", "$%missing$ = 'x'");
  List->PrepareFromConfig(Config.get(), nullptr, QString(), 0);
  EXPECT_TRUE(Value("{B}")->DependenceUnvisible);
  EXPECT_FALSE(Value("{A}")->DependenceUnvisible);  // a field no value provides
  EXPECT_FALSE(Xml().contains(QStringLiteral("{B}")));
  EXPECT_TRUE(Xml().contains(QStringLiteral("{A}")));
  Value("{C}")->SetInputValue(QStringLiteral("shallow"));
  List->CheckDependencies();
  EXPECT_FALSE(Value("{B}")->DependenceUnvisible);
  // A leader's hiding takes its group members along.
  TGClass_InputProperty* b = Config->FindParameter(QStringLiteral("{B}"));
  b->SetEditParameterGroup(true);
  b->SetParameterGroupParams(QStringLiteral("{A}"));
  Value("{C}")->SetInputValue(QString());
  List->PrepareFromConfig(Config.get(), nullptr, QString(), 0);
  EXPECT_TRUE(Value("{B}")->DependenceUnvisible);
  EXPECT_TRUE(Value("{A}")->DependenceUnvisible);
  // Without any condition left nothing stays hidden.
  b->GetDependencies()->FreeAll();
  Config->FindParameter(QStringLiteral("{A}"))->GetDependencies()->FreeAll();
  List->PrepareFromConfig(Config.get(), nullptr, QString(), 0);
  EXPECT_FALSE(Value("{B}")->DependenceUnvisible);
  EXPECT_FALSE(Value("{A}")->DependenceUnvisible);
}

TEST_F(ValueLists, FieldsRecordsAndTheSectionTable) {
  // The values take their unit symbols from the process's module units.
  auto units = TGClass_Kelvor_UnitConfig::CreateRoot();
  auto* kpa = AddItemOf<TGClass_Kelvor_Unit>(units->GetKelvorUnits());
  kpa->SetGUID(QStringLiteral("{KPA}"));
  kpa->SetShortName(QStringLiteral("kPa"));
  SetKelvorGlobalUnitConfig(units.get());
  TGClass_InputProperty* a = Config->FindParameter(QStringLiteral("{A}"));
  a->GetNumericDefinitions()->SetPropertyUnitGUID(QStringLiteral("{KPA}"));
  a->GetFieldDef()->SetField_Fmt(QStringLiteral("20.1"));
  auto* date = AddItemOf<TGClass_InputProperty>(Config.get());
  date->SetMacroName(QStringLiteral("when"));
  date->SetPropertyType(iptp_date);

  auto sections = TGClass_InputPropertiesValuesCollection::CreateRoot();
  for (const char* load : {"7.5", ""}) {
    auto* section = AddItemOf<TGClass_InputPropertiesValues>(sections.get());
    section->PrepareFromConfig(Config.get(), nullptr, QString(), 0);
    ItemAs<TGClass_InputPropertyValue>(section, 1)->SetVariationType(ipnt_constant);
    ItemAs<TGClass_InputPropertyValue>(section, 1)->SetInputValue(QString::fromLatin1(load));
  }
  TGClass_InputPropertiesValues* first = sections->Sections().at(0);
  first->Values().at(1)->SetVariationType(ipnt_list);
  auto table = TGClass_Table::CreateRoot();
  TGClass_TableStructure* structure = table->TableStructure();
  first->AddToStructure(structure, QStringLiteral("S_"), QStringLiteral("Section "));
  first->AddToStructure(structure, QStringLiteral("s_"), QStringLiteral("again "));  // names ignore case
  TGClass_FieldDefs* fields = structure->FieldDefs();
  ASSERT_EQ(fields->Count(), 4);
  EXPECT_EQ(fields->Field(0)->Field_Name(), QStringLiteral("%S_p"));
  EXPECT_EQ(fields->Field(0)->FieldTypeType(), quardft_Double);
  EXPECT_EQ(fields->Field(0)->Field_Unit(), QStringLiteral("kPa"));
  EXPECT_EQ(fields->Field(0)->Field_Fmt(), QStringLiteral("20.1"));
  EXPECT_EQ(fields->Field(0)->Field_Long(), QStringLiteral("Section Pressure"));
  EXPECT_EQ(fields->Field(1)->Field_Name(), QStringLiteral("%S_p_UNIT"));
  EXPECT_EQ(fields->Field(1)->Field_Len(), 60);
  EXPECT_EQ(fields->Field(1)->Field_Long(), QStringLiteral("Section Pressure Measurement unit"));
  EXPECT_EQ(fields->Field(2)->Field_Name(), QStringLiteral("%S_q"));  // a list: text
  EXPECT_EQ(fields->Field(2)->FieldTypeType(), quardft_Text);
  EXPECT_EQ(fields->Field(2)->Field_Len(), 254);
  EXPECT_EQ(fields->Field(3)->Field_Name(), QStringLiteral("%S_mode"));
  sections->AddToTable(table.get(), QStringLiteral("S_"));
  ASSERT_EQ(table->RecordCount(), 2);
  EXPECT_EQ(table->GetRecord(0)->GetValue(0), QStringLiteral("2.5"));
  EXPECT_EQ(table->GetRecord(0)->GetValue(1), QStringLiteral("kPa"));
  EXPECT_EQ(table->GetRecord(0)->GetValue(2), QStringLiteral("7.5"));
  EXPECT_EQ(table->GetRecord(1)->GetValue(2), QStringLiteral("7.0"));  // empty: the default
  EXPECT_EQ(table->GetRecord(1)->GetValue(3), QStringLiteral("deep"));
  // An empty result removes a value the record held.
  TGClass_Record* r = table->GetRecord(1);
  sections->Sections().at(1)->Values().at(2)->SetInputValue(QString());
  Config->FindParameter(QStringLiteral("{C}"))->GetStringDefinitions()->SetDefaultValue(QString());
  sections->Sections().at(1)->PrepareFromConfig(Config.get(), nullptr, QString(), 0);
  sections->Sections().at(1)->AddToRecord(r, structure, QStringLiteral("S_"));
  EXPECT_TRUE(r->GetValueEmpty(3));
  // Inside the section list a list is named by its values.
  EXPECT_EQ(first->GetUserClassName(), QStringLiteral("Pressure = 2.5, Load = values, Mode = deep,  = "));
  SetKelvorGlobalUnitConfig(nullptr);
}

TEST_F(ValueLists, VariationsMultiplyOverValuesAndSections) {
  auto sections = TGClass_InputPropertiesValuesCollection::CreateRoot();
  EXPECT_EQ(sections->GetVariationCount(), 1);
  for (const char* list : {"1,2", "1,2,3"}) {
    auto* section = AddItemOf<TGClass_InputPropertiesValues>(sections.get());
    EXPECT_EQ(section->GetVariationCount(), 1);
    section->PrepareFromConfig(Config.get(), Refs({"{A}"}).get(), QString(), 0);
    section->Values().at(0)->SetVariationType(ipnt_list);
    section->Values().at(0)->SetInputValueList(QString::fromLatin1(list));
  }
  EXPECT_EQ(sections->Sections().at(1)->GetVariationCount(), 3);
  EXPECT_EQ(sections->GetVariationCount(), 6);
  // A hidden value does not count.
  sections->Sections().at(1)->Values().at(0)->FVisible = false;
  EXPECT_EQ(sections->GetVariationCount(), 2);
}

// The profile value of another value and the members of a parameter group vary with their
// leader: each counts one variation, whatever its own list holds.
TEST_F(ValueLists, ProfileValuesAndGroupMembersCountOneVariation) {
  Numeric("{D}", "d", "Depth", 1);
  Numeric("{E}", "e", "Angle", 1);
  TGClass_InputProperty* a = Config->FindParameter(QStringLiteral("{A}"));
  a->GetNumericDefinitions()->SetEditProfile(true);
  a->GetNumericDefinitions()->SetProfileParam(QStringLiteral("{B}"));
  TGClass_InputProperty* d = Config->FindParameter(QStringLiteral("{D}"));
  d->SetEditParameterGroup(true);
  d->SetParameterGroupParams(QStringLiteral("{E}"));
  List->PrepareFromConfig(Config.get(), nullptr, QString(), 0);
  for (const char* guid : {"{B}", "{D}", "{E}"}) {
    Value(guid)->SetVariationType(ipnt_list);
    Value(guid)->SetInputValueList(QStringLiteral("1,2,3"));
  }
  EXPECT_EQ(Value("{B}")->GetVariationCount(), 1) << "the profile value of {A}";
  EXPECT_EQ(Value("{E}")->GetVariationCount(), 1) << "a member of the group of {D}";
  EXPECT_EQ(Value("{D}")->GetVariationCount(), 3) << "the group's leader";
  EXPECT_EQ(List->GetVariationCount(), 3);
}

// A series rule compares a value with the same parameter in the section before: the first
// section passes, a later one fails with the rule's message.
TEST_F(ValueLists, TheSeriesRuleLooksAtThePreviousSection) {
  auto sections = TGClass_InputPropertiesValuesCollection::CreateRoot();
  for (int i = 0; i < 3; ++i)
    AddItemOf<TGClass_InputPropertiesValues>(sections.get())->PrepareFromConfig(Config.get(), Refs({"{A}", "{B}"}).get(), QString(), 0);
  const auto valueIn = [&](int ASection, const char* AGuid) {
    return sections->Sections().at(ASection)->GetPropertyValueByGUID(QString::fromLatin1(AGuid));
  };
  struct Case {
    TPropRefSeriesValueCheck Check;
    const char* Previous;
    const char* Value;
    quint16 Msg;  // 0: passes
  } cases[] = {{prrsvch_increase, "5", "5", 4324},       {prrsvch_increase, "5", "6", 0},
               {prrsvch_decrease, "5", "5", 4325},       {prrsvch_decrease_equal, "5", "6", 4329},
               {prrsvch_increase_equal, "5", "4", 4328}, {prrsvch_increase_equal, "5", "5", 0},
               {prrsvch_none, "5", "1", 0}};
  for (const Case& c : cases) {
    valueIn(0, "{A}")->SetInputValue(QStringLiteral("9"));
    valueIn(1, "{A}")->SetInputValue(QString::fromLatin1(c.Previous));
    TGClass_InputPropertyValue* v = valueIn(2, "{A}");
    v->SetInputValue(QString::fromLatin1(c.Value));
    for (int i = 0; i < 3; ++i) valueIn(i, "{A}")->SeriesValueCheck = c.Check;
    TTG_ValidInfo info;
    EXPECT_EQ(v->ClassIsValid(v, info), c.Msg == 0) << int(c.Check) << c.Value;
    if (c.Msg) {
      EXPECT_TRUE(info.ErrorMessage.endsWith(ResStr(c.Msg))) << info.ErrorMessage.toStdString();
    }
    TTG_ValidInfo first;
    EXPECT_TRUE(valueIn(0, "{A}")->ClassIsValid(valueIn(0, "{A}"), first)) << "the first section";
  }
}

TEST_F(ValueLists, AProfileIncrementGivesAtMost52Depths) {
  TGClass_InputProperty* a = Config->FindParameter(QStringLiteral("{A}"));
  a->GetNumericDefinitions()->SetEditProfile(true);
  a->GetNumericDefinitions()->SetProfileParam(QStringLiteral("{B}"));
  List->PrepareFromConfig(Config.get(), nullptr, QString(), 0);
  TGClass_InputPropertyValue* depths = Value("{A}");
  TGClass_InputPropertyValue* values = Value("{B}");
  EXPECT_EQ(GetProfileValue(depths), values);
  EXPECT_TRUE(IsProfileValue(values));
  EXPECT_FALSE(IsProfileValue(depths));
  depths->SetVariationType(ipnt_increment);
  struct Case {
    double start, end, step;
    int count;
    const char* last;
  } cases[] = {{0, 100, 1, 52, "51"}, {0, 1, 0.25, 5, "1"}, {0.5, 1.7, 0.5, 3, "1.5"},
               {0, 1, 0, 0, ""},      {2, 1, 0.5, 0, ""}};
  for (const Case& c : cases) {
    depths->SetIncrementStart(c.start);
    depths->SetIncrementEnd(c.end);
    depths->SetIncrement(c.step);
    QStringList list;
    GetProfileDepthValues(depths, list);
    EXPECT_EQ(list.size(), c.count) << c.end;
    if (c.count) {
      EXPECT_EQ(list.first(), FloatToStrGeneralDot(c.start));
      EXPECT_EQ(list.last(), QString::fromLatin1(c.last));
    }
  }
  // The input table pairs depths and values by position; a depth that is no number is
  // skipped but counts.
  depths->SetVariationType(ipnt_list);
  depths->SetInputValueList(QStringLiteral("0,x,2,3"));
  values->SetInputValueList(QStringLiteral("10,20,30"));
  auto table = TGClass_Table::CreateRoot();
  table->TableStructure()->FieldDefs()->AddDoubleFieldDef(QStringLiteral("DEPTH"));
  table->TableStructure()->FieldDefs()->AddDoubleFieldDef(QStringLiteral("VALUE"));
  table->AppendRecord()->SetValue(0, QStringLiteral("old"));
  BuildProfileInputTable(depths, table.get());
  ASSERT_EQ(table->RecordCount(), 3);
  EXPECT_EQ(table->GetRecord(0)->GetValue(1), QStringLiteral("10"));
  EXPECT_EQ(table->GetRecord(1)->GetValue(0), QStringLiteral("2"));
  EXPECT_EQ(table->GetRecord(1)->GetValue(1), QStringLiteral("30"));
  EXPECT_EQ(table->GetRecord(2)->GetValue(1), QStringLiteral("0"));
  BuildProfileInputTable(values, table.get());  // no profile input: emptied
  EXPECT_EQ(table->RecordCount(), 0);
}

TEST_F(ValueLists, ParameterGroupsSpanTheirMembers) {
  TGClass_InputProperty* a = Config->FindParameter(QStringLiteral("{A}"));
  a->SetEditParameterGroup(true);
  a->SetParameterGroupParams(QStringLiteral("{B},{GONE}"));
  List->PrepareFromConfig(Config.get(), nullptr, QString(), 0);
  TGClass_InputPropertyValue* leader = Value("{A}");
  TGClass_InputPropertyValue* member = Value("{B}");
  EXPECT_EQ(GetParameterGroupValues(leader), (QList<TGClass_InputPropertyValue*>{member}));
  EXPECT_TRUE(IsParameterGroupValue(member));
  EXPECT_FALSE(IsParameterGroupValue(leader));
  leader->SetInputValueList(QStringLiteral("1,2,3"));
  member->SetInputValueList(QStringLiteral("5"));
  AdjustParameterGroupValueCount(leader, 2);
  EXPECT_EQ(leader->InputValueList(), QStringLiteral("1,2"));
  EXPECT_EQ(member->InputValueList(), QStringLiteral("5,0"));
  AdjustParameterGroupValueCount(leader, 0);
  EXPECT_EQ(member->InputValueList(), QString());

  auto table = TGClass_Table::CreateRoot();
  table->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("LABEL"), 10);
  table->TableStructure()->FieldDefs()->AddDoubleFieldDef(QStringLiteral("P"));
  table->TableStructure()->FieldDefs()->AddDoubleFieldDef(QStringLiteral("Q"));
  leader->SetVariationType(ipnt_increment);
  leader->SetIncrementStart(0);
  leader->SetIncrementEnd(10);
  member->SetIncrementStart(1);
  member->SetIncrementEnd(4);
  AdjustParameterGroupIncrement(leader, 3);
  EXPECT_DOUBLE_EQ(leader->Increment(), 5);
  EXPECT_DOUBLE_EQ(member->Increment(), 1.5);
  BuildParameterGroupInputTable(leader, table.get());
  EXPECT_EQ(member->VariationType(), ipnt_increment);
  ASSERT_EQ(table->RecordCount(), 3);
  EXPECT_EQ(table->GetRecord(0)->GetValue(0), QStringLiteral("Min"));
  EXPECT_EQ(table->GetRecord(2)->GetValue(0), QStringLiteral("Inc"));
  EXPECT_EQ(table->GetRecord(1)->GetValue(2), QStringLiteral("4"));
  EXPECT_EQ(table->GetRecord(2)->GetValue(2), QStringLiteral("1.5"));
  leader->SetVariationType(ipnt_list);
  leader->SetInputValueList(QStringLiteral("1,2"));
  member->SetInputValueList(QStringLiteral("7,x"));
  BuildParameterGroupInputTable(leader, table.get());
  ASSERT_EQ(table->RecordCount(), 2);
  EXPECT_EQ(table->GetRecord(1)->GetValue(0), QStringLiteral("2"));
  EXPECT_EQ(table->GetRecord(0)->GetValue(2), QStringLiteral("7"));
  EXPECT_EQ(table->GetRecord(1)->GetValue(2), QStringLiteral("0"));
  AdjustParameterIncrementEnd(member, 1);
  EXPECT_DOUBLE_EQ(member->IncrementEnd(), member->IncrementStart());
}

}  // namespace
