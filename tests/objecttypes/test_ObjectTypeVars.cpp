// Object type variables: the language packed into the stored kind, the display name taken
// into the localised list, the run-time variables, the look-ups, the calculated
// location-type values and the fixed tables of calculated parameters.
#include <gtest/gtest.h>

#include <QSet>

#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objecttypes/TG_ObjectTypeVars.h"

namespace {

// An owner that answers an object-type code.
class TTestObjectTypeOwner : public TG_Quarlo, public IQuarloObjectType {
  QUARLO_CLASS(TTestObjectTypeOwner, TG_Quarlo)
 public:
  // Answers whatever the test last wrote to Code, so one class can stand for several object types.
  QString GetObjectTypeCode() const override { return Code; }
  QString Code;

 protected:
  TTestObjectTypeOwner() = default;
};

// Each test starts with the classes registered and the string resources loaded, since the tests
// rebuild objects from streams and compare display names with ResStr texts.
class ObjectTypeVars : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectTypeClasses();
    LoadAllStringResources();
  }
};

TEST_F(ObjectTypeVars, LanguageBoundKindIsPackedInTheStreamAndSplitAfterLoad) {
  auto vars = TGClass_ObjectTypeVars::CreateRoot();
  // Kind 6 is a language-bound kind. The pointer returned by AddVar is the list's own entry, so
  // later changes through v are part of what vars stores.
  TGClass_ObjectTypeVar* v = vars->AddVar(QStringLiteral("SCHICHT"), 6, QStringLiteral("%KLARTEXT"));
  v->SetVarLanguage(3);
  // The stored value carries the language in its second byte; in memory it is split again.
  v->BeforeTGStore();
  // 6 + 3 * 256 is 774: the low byte 6 is the kind and the second byte 3 is the language.
  // AfterTGStore has to undo this, or the next comparison with the plain kind 6 would fail.
  EXPECT_EQ(v->VarType(), 6 + 3 * 256);
  v->AfterTGStore();
  EXPECT_EQ(v->VarType(), 6);
  EXPECT_EQ(v->VarLanguage(), 3);

  // A full save must leave v as split as the hand-called pair above did, because the object stays
  // in use after it has been stored.
  const QByteArray bytes = vars->SaveQuarloClassToBytes();
  EXPECT_EQ(v->VarType(), 6) << "storing leaves the split form in memory";
  auto loaded = TGClass_ObjectTypeVars::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(bytes));
  ASSERT_EQ(loaded->VarCount(), 1);
  EXPECT_EQ(loaded->Var(0)->VarType(), 6);
  EXPECT_EQ(loaded->Var(0)->VarLanguage(), 3);
  // Saving the loaded copy has to give the same bytes again, so loading and storing neither lose
  // the language nor pack it a second time.
  EXPECT_EQ(loaded->SaveQuarloClassToBytes(), bytes);

  // A packed kind in a stream (as older files hold it) loads split as well.
  auto packed = TGClass_ObjectTypeVars::CreateRoot();
  // The packed number 774 is passed as the kind itself, without SetVarLanguage, so the split
  // checked below has to be worked out from that number.
  packed->AddVar(QStringLiteral("SCHICHT"), 6 + 3 * 256, QString());
  auto fromPacked = TGClass_ObjectTypeVars::CreateRoot();
  ASSERT_TRUE(fromPacked->LoadQuarloClassFromBytes(packed->SaveQuarloClassToBytes()));
  EXPECT_EQ(fromPacked->Var(0)->VarType(), 6);
  EXPECT_EQ(fromPacked->Var(0)->VarLanguage(), 3);

  // A kind that is not language-bound keeps its second byte.
  auto other = TGClass_ObjectTypeVars::CreateRoot();
  // 3 + 2 * 256 is 515. Splitting it by mistake would give kind 3 and language 2; kind 3 is not
  // language-bound, so the full 515 must come back with language 0.
  other->AddVar(QStringLiteral("X"), 3 + 2 * 256, QString());
  auto fromOther = TGClass_ObjectTypeVars::CreateRoot();
  ASSERT_TRUE(fromOther->LoadQuarloClassFromBytes(other->SaveQuarloClassToBytes()));
  EXPECT_EQ(fromOther->Var(0)->VarType(), 3 + 2 * 256);
  EXPECT_EQ(fromOther->Var(0)->VarLanguage(), 0);
}

TEST_F(ObjectTypeVars, PlainDisplayNameBecomesTheAutomaticEntryOnlyWhenTheListIsEmpty) {
  auto vars = TGClass_ObjectTypeVars::CreateRoot();
  TGClass_ObjectTypeVar* plain = vars->AddVar(QStringLiteral("A"), 3, QStringLiteral("1"));
  plain->SetDisplayNamePlain(QStringLiteral("Plain name"));
  TGClass_ObjectTypeVar* named = vars->AddVar(QStringLiteral("B"), 3, QStringLiteral("2"));
  named->SetDisplayNamePlain(QStringLiteral("Plain B"));
  // This entry makes the list of B non-empty before storing. The plain name of A has no such
  // rival, and that difference decides which of the two plain names survives the round trip.
  named->DisplayName_LocalizeStrings()->SetString(gstr_english, QStringLiteral("English B"));
  EXPECT_EQ(plain->GetDisplayNameCLDefault(), QStringLiteral("Plain name")) << "list empty: the plain name";

  auto loaded = TGClass_ObjectTypeVars::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(vars->SaveQuarloClassToBytes()));
  TGClass_LocalizeStrings* names = loaded->Var(0)->DisplayName_LocalizeStrings();
  // ASSERT rather than EXPECT: without exactly one entry the name checks that follow would say
  // nothing useful.
  ASSERT_EQ(names->Count(), 1);
  EXPECT_EQ(names->GetString(gstr_automatic), QStringLiteral("Plain name"));
  TGClass_LocalizeStrings* namesB = loaded->Var(1)->DisplayName_LocalizeStrings();
  EXPECT_EQ(namesB->Count(), 1);
  // The missing automatic entry reads as an empty text. Neither "Plain B" was moved into the list
  // nor does GetString answer with the English entry instead.
  EXPECT_EQ(namesB->GetString(gstr_automatic), QString());
  EXPECT_EQ(namesB->GetString(gstr_english), QStringLiteral("English B"));
  // The parameter list shows the localised name, then the descriptor in brackets with a percent
  // sign in front, here " [%B]".
  EXPECT_EQ(loaded->Var(1)->ParameterListName(),
            loaded->Var(1)->GetDisplayNameUILocalized() + QStringLiteral(" [%B]"));
}

TEST_F(ObjectTypeVars, RuntimeVariablesAreAddedOncePerDescriptorAndLeaveOnlyPageAndDateVariables) {
  auto vars = TGClass_ObjectTypeVars::CreateRoot();
  vars->AddVar(QStringLiteral("USERVAR"), 3, QStringLiteral("99"), QStringLiteral("User"));
  vars->AddRuntimeObjectTypeVars();
  // The size after the first call is the reference: a second call must find each descriptor
  // present and add nothing.
  const int once = vars->VarCount();
  vars->AddRuntimeObjectTypeVars();
  ASSERT_EQ(vars->VarCount(), once);
  QSet<QString> descriptors;
  for (int i = 0; i < vars->VarCount(); ++i) {
    const QString d = vars->Var(i)->Descriptor();
    // A stable count alone would not show a descriptor that was added twice within the first call,
    // so each one is also checked against those already seen.
    EXPECT_FALSE(descriptors.contains(d)) << d.toStdString();
    descriptors.insert(d);
  }
  for (const char* d : {"CLISTGRP", "LBEGA", "IENDAABS", "WBEGAABS", "INVID", "PRJ_ID", "QS_TIMELINE_ENDYEAR",
                        "PORTAL_TIMEAXIS_TICKDATETIME", "AKTBLATT", "CURRENTPAGE", "PRNPAGE", "SYSDATE", "UHRZEIT"})
    EXPECT_TRUE(descriptors.contains(QLatin1String(d))) << d;
  // No layer-query variables without an owner of a layer-description object type.
  EXPECT_FALSE(descriptors.contains(QStringLiteral("QLQ_LID")));
  // Composed display names: the automatic-language entry.
  TGClass_ObjectTypeVar* lbega = vars->FindVar(QStringLiteral("LBEGA"));
  // The lines below dereference the pointer, so the test has to stop here if the variable is
  // missing.
  ASSERT_NE(lbega, nullptr);
  EXPECT_EQ(lbega->VarType(), 1);
  EXPECT_EQ(lbega->ObjectTypeVarValue(), QStringLiteral("46"));
  EXPECT_EQ(lbega->DisplayName_LocalizeStrings()->GetString(gstr_automatic),
            ResStr(5822) + QStringLiteral(" (") + ResStr(5819) + QStringLiteral(")"));
  EXPECT_EQ(vars->FindVar(QStringLiteral("SiteplanScale"))->GetDisplayNameCLDefault(),
            ResStr(2397) + QStringLiteral(" - ") + ResStr(1120));
  // Without this check two empty resource texts would satisfy the comparison above, as both of its
  // sides would be just the separator.
  EXPECT_FALSE(ResStr(2397).isEmpty());
  EXPECT_EQ(vars->GetUserClassName(), ResStr(8782));

  // Before storing: the run-time variables go, the user's and the page and date ones stay.
  vars->DeleteRuntimeObjectTypeVars();
  QStringList left;
  for (int i = 0; i < vars->VarCount(); ++i) left << vars->Var(i)->Descriptor();
  // The comparison covers order as well as content: USERVAR was added first and stays first, and
  // the ten page, date and time variables follow in the order in which they were added.
  EXPECT_EQ(left, QStringList({"USERVAR", "AKTBLATT", "CURRENTPAGE", "MAXBLATT", "MAXIMUMPAGE", "PRNBLATT",
                               "PRNPAGE", "DATUM", "SYSDATE", "UHRZEIT", "SYSTIME"}));
}

TEST_F(ObjectTypeVars, AUserVariableWithARuntimeDescriptorKeepsItsPlaceUnlessItIsTheRuntimeOne) {
  auto vars = TGClass_ObjectTypeVars::CreateRoot();
  // Same descriptor as a run-time variable, but kind 3 and value 5 instead of kind 1 and value 46.
  // The user's entry therefore wins and FindVar still answers "5".
  vars->AddVar(QStringLiteral("LBEGA"), 3, QStringLiteral("5"), QStringLiteral("Mine"));
  vars->AddRuntimeObjectTypeVars();
  EXPECT_EQ(vars->FindVar(QStringLiteral("LBEGA"))->ObjectTypeVarValue(), QStringLiteral("5"));

  auto same = TGClass_ObjectTypeVars::CreateRoot();
  // Here kind and value also match the run-time variable (1 and 46), so the entry counts as the
  // run-time one and its display name "Mine" does not survive.
  same->AddVar(QStringLiteral("LBEGA"), 1, QStringLiteral("46"), QStringLiteral("Mine"));
  same->AddRuntimeObjectTypeVars();
  EXPECT_NE(same->FindVar(QStringLiteral("LBEGA"))->GetDisplayNameCLDefault(), QStringLiteral("Mine"));
}

TEST_F(ObjectTypeVars, LayerQueryVariablesNeedAnOwnerOfALayerDescriptionObjectType) {
  struct TCase { const char* Code; bool Expected; };
  // The first two codes belong to layer-description object types and bring the layer-query
  // variables with them; the third has an owner too, but of another type, so having an owner is
  // not enough.
  for (const TCase& c : {TCase{"ABDBSEP3", true}, TCase{"GSANHA", true}, TCase{"DABOSCHV", false}}) {
    auto owner = TTestObjectTypeOwner::CreateRoot();
    owner->Code = QLatin1String(c.Code);
    auto vars = TGClass_ObjectTypeVars::CreateRoot();
    // The variables reach the object-type code through their parent, so it has to be set before
    // AddRuntimeObjectTypeVars is called.
    vars->ParentQuarlo = owner.get();
    vars->AddRuntimeObjectTypeVars();
    EXPECT_EQ(vars->FindVar(QStringLiteral("QLQ_LID")) != nullptr, c.Expected) << c.Code;
    EXPECT_EQ(vars->FindVar(QStringLiteral("QLQ_CRES")) != nullptr, c.Expected) << c.Code;
    vars->DeleteRuntimeObjectTypeVars();
    EXPECT_EQ(vars->FindVar(QStringLiteral("QLQ_LID")), nullptr);
    // The link is taken back before the two locals go out of scope, so the list does not keep a
    // pointer to the owner while both are released.
    vars->ParentQuarlo = nullptr;
  }
}

TEST_F(ObjectTypeVars, DeleteByKindAndValueReadsATextThatIsNoNumberAsZero) {
  auto vars = TGClass_ObjectTypeVars::CreateRoot();
  vars->AddVar(QStringLiteral("E"), 3, QString());
  vars->AddVar(QStringLiteral("T"), 3, QStringLiteral("abc"));
  vars->AddVar(QStringLiteral("Z"), 3, QStringLiteral("0"));
  vars->AddVar(QStringLiteral("K"), 4, QStringLiteral("0"));
  vars->AddVar(QStringLiteral("N"), 3, QStringLiteral("1"));
  // Kind 3 with value 0 takes E (empty), T ("abc") and Z ("0"), as the first two read as zero. K
  // has value 0 but kind 4, and N has kind 3 but value 1, so these two stay in their old order.
  vars->DeleteObjectTypeVar(3, 0);
  ASSERT_EQ(vars->VarCount(), 2);
  EXPECT_EQ(vars->Var(0)->Descriptor(), QStringLiteral("K"));
  EXPECT_EQ(vars->Var(1)->Descriptor(), QStringLiteral("N"));
}

TEST_F(ObjectTypeVars, DefaultMacroOfAMainTableFallsBackToTheLastEntryOfItsKindAndLanguage) {
  auto vars = TGClass_ObjectTypeVars::CreateRoot();
  // AddVar has no language parameter in these calls, so the language is set on the entry it
  // returns.
  auto add = [&](const char* table, qint32 kind, qint16 language, const char* value) {
    vars->AddVar(QLatin1String(table), kind, QLatin1String(value))->SetVarLanguage(language);
  };
  add("SCHICHT", 5, 1, "own");
  add("OTHER", 5, 1, "other");
  add("LAST", 5, 1, "last");
  // This row and the next stand behind "last" on purpose: each differs from the wanted pair (5, 1)
  // in one part, so a fallback that took simply the last row would give the wrong text.
  add("LAST2", 5, 2, "wrong language");
  add("LAST3", 6, 1, "wrong kind");
  QString value;
  // The table name is found in spite of its letter case, and a direct hit goes before the
  // fallback: the answer is "own", not "last".
  EXPECT_TRUE(vars->FindDefaultMacro(QStringLiteral("schicht"), true, 5, 1, value));
  EXPECT_EQ(value, QStringLiteral("own"));
  EXPECT_TRUE(vars->FindDefaultMacro(QStringLiteral("NONE"), true, 5, 1, value));
  EXPECT_EQ(value, QStringLiteral("last"));
  // With false there is no fallback. The output is emptied as well, so the "last" from the call
  // before does not remain in value.
  EXPECT_FALSE(vars->FindDefaultMacro(QStringLiteral("NONE"), false, 5, 1, value));
  EXPECT_EQ(value, QString());
  EXPECT_TRUE(vars->FindDefaultMacro(QStringLiteral("other"), false, 5, 1, value));
  EXPECT_EQ(value, QStringLiteral("other"));
  // The table exists, but no row has language 3. The fallback keeps to kind and language too, so
  // even with true there is nothing to answer.
  EXPECT_FALSE(vars->FindDefaultMacro(QStringLiteral("SCHICHT"), true, 5, 3, value));
}

TEST_F(ObjectTypeVars, KindPredicatesMacroTypesAndFieldFormulaLookUp) {
  auto vars = TGClass_ObjectTypeVars::CreateRoot();
  struct TCase { qint32 Kind; bool Overwrite, Translate, OnChange; };
  // The three answers vary independently: 28 has all of them, 25 and 3 have none, 24 only
  // translates, and 29 overwrites and recalculates on change without translating.
  for (const TCase& c : {TCase{15, true, true, false}, TCase{18, true, false, false}, TCase{24, false, true, false},
                         TCase{25, false, false, false}, TCase{26, false, true, false}, TCase{28, true, true, true},
                         TCase{29, true, false, true}, TCase{30, true, false, true}, TCase{3, false, false, false}}) {
    TGClass_ObjectTypeVar* v = vars->AddVar(QStringLiteral("F"), c.Kind, QString());
    EXPECT_EQ(v->OverwriteValue(), c.Overwrite) << c.Kind;
    EXPECT_EQ(v->TranslateMacro(), c.Translate) << c.Kind;
    EXPECT_EQ(v->ObjectChangeCalculation(), c.OnChange) << c.Kind;
  }
  struct TMacro { const char* Text; TLocVarCalcMacroType Type; };
  TGClass_ObjectTypeVar* m = vars->AddVar(QStringLiteral("M"), 15, QString());
  // The whole text has to match: "$%NOW$" is the special macro, while the same text with a
  // trailing space is an ordinary cmt_macro.
  for (const TMacro& c : {TMacro{"$%autocharid$", cmt_autocharid}, TMacro{"$%CLEAR$", cmt_clear},
                          TMacro{"$%DBUserName$", cmt_dbusername}, TMacro{"$%NOW$", cmt_now},
                          TMacro{"$%WSUSERNAME$", cmt_WUserName}, TMacro{"$%NOW$ ", cmt_macro}}) {
    m->SetObjectTypeVarValue(QLatin1String(c.Text));
    EXPECT_EQ(m->GetCalcMacroType(), c.Type) << c.Text;
  }
  // Emptying the list ends the life of the entries behind v and m, so neither is used from here
  // on, and the look-up below sees just two rows.
  vars->FreeAll();
  vars->AddVar(QStringLiteral("A"), 18, QStringLiteral("x"), QStringLiteral("DEST"));
  TGClass_ObjectTypeVar* f24 = vars->AddVar(QStringLiteral("B"), 24, QStringLiteral("y"), QStringLiteral("DEST"));
  // Both rows carry DEST as their display name. The look-up ignores letter case and answers the
  // row of kind 24, although the row of kind 18 stands before it.
  EXPECT_EQ(vars->FindFLDMACROVar(QStringLiteral("dest")), f24);
  EXPECT_EQ(vars->FindFLDMACROVar(QStringLiteral("OTHER")), nullptr);
}

TEST_F(ObjectTypeVars, CalculatedLocationTypeValues) {
  TLTO_CalculatedLocTypeVars values;
  EXPECT_EQ(values.Count(), 22);
  // Top 2.5, bottom 4.0, height 100, factor 1 and 2 decimals. The thickness is 4.0 - 2.5 = 1.50,
  // and the heights are 100 - 2.5 = 97.50 and 100 - 4.0 = 96.00.
  values.SetLAYERInfo(2.5, 4.0, 100, 1, 2);
  EXPECT_EQ(values.GetValue(2), QStringLiteral("1.50"));
  EXPECT_EQ(values.GetValue(15), QStringLiteral("2.50"));
  EXPECT_EQ(values.GetValue(16), QStringLiteral("4.00"));
  EXPECT_EQ(values.GetValue(17), QStringLiteral("97.50"));
  EXPECT_EQ(values.GetValue(18), QStringLiteral("96.00"));
  EXPECT_EQ(values.GetValue(49), QStringLiteral("96.00"));
  EXPECT_FALSE(values.HasValue(19)) << "SetLAYERInfo leaves the sample values";
  // One decimal now: 50 - 1 = 49.0 for the top height. With factor 0.5 the bottom becomes 3 * 0.5
  // = 1.5 and its height 50 - 1.5 = 48.5.
  values.SetPRBInfo(1, 3, 50, 0.5, 1);
  EXPECT_EQ(values.GetValue(19), QStringLiteral("49.0"));
  EXPECT_EQ(values.GetValue(43), QStringLiteral("1.5"));
  EXPECT_EQ(values.GetValue(45), QStringLiteral("48.5"));
  EXPECT_FALSE(values.HasValue(23));
  values.SetFILInfo(1, 3, 50, 1, 0);
  EXPECT_EQ(values.GetValue(23), QStringLiteral("2"));
  // An unknown ID is no error: it reads as an empty text and HasValue answers false.
  EXPECT_EQ(values.GetValue(999), QString());
  EXPECT_FALSE(values.HasValue(999));
  values.Insert(new TLTO_CalculatedLocTypeVar(69, QStringLiteral("7")));
  EXPECT_TRUE(values.HasValue(69));
}

// Every value of a layer, a sample and a well filter from its own formula: with a factor
// other than 1 no two of them agree.
TEST_F(ObjectTypeVars, EveryIntervalValueHasItsOwnFormula) {
  TLTO_CalculatedLocTypeVars values;
  // Depths 1 and 3 at height 50 become 0.50 and 1.50 with the factor, so the scaled heights are
  // 49.50 and 48.50 against 49.00 and 47.00 unscaled. A value that used the wrong depth, or left
  // out the factor, would show.
  values.SetLAYERInfo(1, 3, 50, 0.5, 2);
  values.SetPRBInfo(1, 3, 50, 0.5, 2);
  values.SetFILInfo(1, 3, 50, 0.5, 2);
  struct TCase { qint32 ID; const char* Value; };
  static const TCase kCases[] = {
      {2, "2.00"},   {15, "1.00"},  {16, "3.00"},  {17, "49.00"}, {18, "47.00"}, {46, "0.50"},
      {47, "1.50"},  {48, "49.50"}, {49, "48.50"}, {19, "49.00"}, {20, "47.00"}, {42, "0.50"},
      {43, "1.50"},  {44, "49.50"}, {45, "48.50"}, {21, "49.00"}, {22, "47.00"}, {23, "2.00"},
      {50, "0.50"},  {51, "1.50"},  {52, "49.50"}, {53, "48.50"},
  };
  for (const TCase& c : kCases) EXPECT_EQ(values.GetValue(c.ID), QLatin1String(c.Value)) << c.ID;
}

TEST_F(ObjectTypeVars, CalculatedParameterTablesHoldTheirRows) {
  struct TCase { TLTO_RuntimeCalculatedParamTable Table; int Count; const char* First; quint16 FirstRes; };
  for (const TCase& c : {TCase{LTO_MesParamCalculatedParams(), 24, "%MESPARAMLONG", 3712},
                         TCase{LTO_GrainSieveParams(), 7, "%GRAINWetMassF", 5313},
                         TCase{LTO_GrainPresieveParams(), 7, "%GRAINWetMassF", 5313},
                         TCase{LTO_GrainHydrometerParams(), 11, "%GRAINAreometerName", 5780},
                         TCase{LTO_GrainCalculatedParams(), 21, "%GRAININDICATORS", 5404},
                         TCase{LTO_GrainAdditionalParams(), 5, "%GRAINDg", 5678}}) {
    // The row count has to hold before Rows is indexed, hence ASSERT.
    ASSERT_EQ(c.Table.Count, c.Count) << c.First;
    EXPECT_STREQ(c.Table.Rows[0].MacroVarName, c.First);
    EXPECT_EQ(c.Table.Rows[0].LongnameRes, c.FirstRes);
  }
  // Index 23 is the last of the 24 rows. Checking both ends of a table shows a row that was
  // dropped or moved in between more readily than the count alone.
  const TLTO_RuntimeCalculatedParam& weighted = LTO_MesParamCalculatedParams().Rows[23];
  EXPECT_STREQ(weighted.MacroVarName, "%MESPARAMWEIGHTEDAVERAGE");
  EXPECT_EQ(weighted.VarType, 'N');
  EXPECT_EQ(weighted.VarUnit1, 20);
  EXPECT_EQ(weighted.VarUnit2, 4);
  EXPECT_EQ(LTO_MesParamCalculatedParams().Rows[17].VarType, 'D');
  EXPECT_EQ(LTO_GrainAdditionalParams().Rows[4].LongnameRes, 9245);
}

}  // namespace
