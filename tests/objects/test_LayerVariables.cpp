// Object-type variables in macro texts, and the generated default description of a layer.
#include <gtest/gtest.h>

#include "ObjectFixture.h"
#include "objects/ObjectClasses.h"
#include "objects/TG_MacroVariables.h"

using namespace objectfixture;

namespace {
// The fixture builds one BOHRUNG object for project P00012 and location 7, then registers
// object-type variables by name, kind and text. General translates a macro against that object
// with the shared value list, so a test needs to give only the macro, an optional identifier and
// the options. The other tests check the identifier table itself and let the layer record take a
// description generated from its own fields.
class LayerVariables : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectClasses();
    Object = MakeObject(QStringLiteral("BOHRUNG"),
                        {{"ALLG", 1, {"LOCID", "RECID", "NAME"}},
                         {"SCHICHT", 2, {"LOCID", "RECID", "DEPTH:N", "PETRO", "BESCHR"}}},
                        QStringLiteral("P00012"), 7);
    Vars = Object->QuarloObjectDefinitions()->FindObjectTypeVars(QStringLiteral("BOHRUNG"));
    ASSERT_NE(Vars, nullptr);
    // For the variables of kind 3 the text is a numeric identifier, which decides what the
    // variable stands for; the name is only what a macro calls it by. NORM and OTHER have other
    // kinds and show what happens without such an identifier.
    Vars->AddVar(QStringLiteral("INVID"), 3, QStringLiteral("54"));
    Vars->AddVar(QStringLiteral("LOCID"), 3, QStringLiteral("63"));
    Vars->AddVar(QStringLiteral("PRNBLATT"), 3, QStringLiteral("33"));
    Vars->AddVar(QStringLiteral("NORM"), 1, QStringLiteral("1"));
    Vars->AddVar(QStringLiteral("OTHER"), 26, QStringLiteral("1"));
    Vars->AddVar(QStringLiteral("OBJTYPE"), 3, QStringLiteral("75"));
    // The entry is matched by identifier 33, the one PRNBLATT was registered with, so $%PRNBLATT$
    // gives 5.
    Values.Add(new TLTO_CalculatedLocTypeVar(33, QStringLiteral("5")));
  }
  QString General(const QString& AMacro, const QString& AInvid = QString(), TSVO_TransOpts AOptions = 0) {
    TQuarloFieldType type{};
    return Object->TRANSLATE_GeneralData(AMacro, 0, QString(), &Values, type, AInvid, AOptions);
  }
  TQuarloPtr<TGClass_QuarloObject> Object;
  TGClass_ObjectTypeVars* Vars = nullptr;
  TLTO_CalculatedLocTypeVars Values;
};
}  // namespace

TEST_F(LayerVariables, VariablesResolveByTheirIdentifier) {
  struct Case {
    const char* macro;
    const char* invid;
    TSVO_TransOpts options;
    const char* expected;
  };
  // LOCID is cut out of the identifier: P00012, then 0045, gives 45 without leading zeros, while
  // XXXX is no number and gives an empty text. NORM is replaced by nothing, but OTHER stays in the
  // text as written.
  for (const Case& c : {
           Case{"$%INVID$", "", 0, "P000120007"},
           Case{"$%INVID$", "P000120045BO000", 0, "P000120045BO000"},
           Case{"$%LOCID$", "P000120045BO000", 0, "45"},
           Case{"$%LOCID$", "P00012XXXXBO000", 0, ""},
           Case{"$[S. ]%PRNBLATT@3$", "", 0, "S. 7"},
           Case{"$%PRNBLATT$", "", 0, "5"},
           Case{"<$%NORM$>", "", 0, "<>"},
           Case{"$%OBJTYPE$", "", TransOptBit(to_StringInApostroph), "'BOHRUNG'"},
           Case{"$%OTHER$", "", 0, "$%OTHER$"},
       }) {
    const QString out = General(QLatin1String(c.macro), QLatin1String(c.invid), c.options);
    // With no identifier passed, one is formed from the object: P00012 and 7 padded to four places
    // give P000120007. Only this start is compared, so whatever follows it is left open.
    if (std::string_view(c.macro) == "$%INVID$" && !*c.invid)
      EXPECT_TRUE(out.startsWith(QLatin1String(c.expected))) << out.toStdString();
    else
      EXPECT_EQ(out, QLatin1String(c.expected)) << c.macro << " " << c.invid;
  }
  // Without a value list a value-list variable gives nothing.
  TQuarloFieldType type{};
  EXPECT_EQ(Object->TRANSLATE_GeneralData(QStringLiteral("[$%PRNBLATT@3$]"), 0, QString(), nullptr, type, QString(), 0),
            QStringLiteral("[]"));
}

TEST_F(LayerVariables, IdentifierTableHasNoOverlaps) {
  // Both ends of a range belong to it. An identifier in two ranges would have two meanings; one in
  // no range is allowed, as 61 shows below.
  for (qint32 id = 0; id <= 100; ++id) {
    int hits = 0;
    for (const TMacroVariableRange& r : MacroVariableValues)
      if (id >= r.First && id <= r.Last) ++hits;
    EXPECT_LE(hits, 1) << id;
  }
  EXPECT_EQ(MacroVariableValueOf(33), TMacroVariableValue::PageOffset);
  EXPECT_EQ(MacroVariableValueOf(61), TMacroVariableValue::None);
}

TEST_F(LayerVariables, GeneratedDescription) {
  TGClass_TableStructure* s = Object->TABLES_FindDataStructure(QStringLiteral("SCHICHT"));
  TGClass_FieldDef* target = s->FieldDefs()->FindFieldDef(QStringLiteral("BESCHR"));
  // The length is chosen to cut between repetitions: 9 + 2 + 9 = 20 characters hold two names and
  // one separator, while all four would need 42.
  target->SetField_Len(20);
  Vars->AddVar(QStringLiteral("LDESC"), 13, QStringLiteral("$[, ]PETRO$$[, ]PETRO$$[, ]PETRO$$[, ]PETRO$"));
  TGClass_Table* t = Object->TABLES_TableNeeded(QStringLiteral("SCHICHT"));
  // The numbers are field indexes: 2 is DEPTH, 3 is PETRO. BESCHR, index 4, stays empty for the
  // generated text.
  TGClass_Record* r = AddRow(t, {{2, QStringLiteral("2.0")}, {3, QStringLiteral("Sandstone")}});
  // The state is reset so that a later trst_update can only come from the generated text being
  // written.
  r->SetRecordState(trst_read);
  // Without a target field index nothing is generated, and the record keeps both its empty field
  // and its state.
  EXPECT_EQ(Object->TRANSLATE_GenerateDescription(r, s, -1, -1), QString());
  EXPECT_TRUE(r->GetValueEmpty(4));
  EXPECT_EQ(r->RecordState(), trst_read);
  const QString text = Object->TRANSLATE_GenerateDescription(r, s, 4, -1);
  EXPECT_EQ(text, QStringLiteral("Sandstone, Sandstone"));
  EXPECT_EQ(text.size(), 20);
  EXPECT_EQ(r->GetValue(4), text);
  EXPECT_EQ(r->RecordState(), trst_update);
}
