// Layer query clauses: the prepared search lists, the evaluation against a field's code tree
// with its position, transition and attribute tests, the one-shot evaluation of a record, the
// field order and the identifiers of the clause collection.
#include <gtest/gtest.h>

#include "queries/LayerQueryTestSupport.h"
#include "tables/TG_Table.h"

namespace {
// Evaluates single clauses against short petrography texts and pins the rules a clause must meet
// to be valid. A clause keeps its definition as text; Prepare splits that text into search lists,
// and ClauselTrue then matches the lists against the code tree of a field's text. The helper True
// runs both steps in this order, so a test can change a clause and evaluate it again at once. The
// remaining tests cover the evaluation on a table record, the numbering of clauses and their order
// by field.
class LayerQueryClauses : public LayerQueryTest {
 protected:
  void SetUp() override {
    LayerQueryTest::SetUp();
    // The same root is passed to each evaluation of a test, so a correct result also shows that
    // nothing of the previous text was left in the tree.
    Tree = TQuarloTreeSEP3::CreateRoot();
  }
  // The clause with definition Def on field text Text of the petrography dictionary.
  bool True(TGClass_SVQ_Clausel* C, const char* Text) {
    // Prepare has to come first because the matching lists are derived from the definition texts.
    // Without it, a clause changed since the last call would be judged by its old lists.
    C->Prepare();
    return C->ClauselTrue(*Tree, U8("S3PETRO"), U8(Text), true);
  }
  TLayerDictionaries L;
  TQuarloPtr<TQuarloTreeSEP3> Tree;
};

QString Joined(const TStringList& AList) { return AList.ToStringList().join(u'|'); }
}  // namespace

// The codes inside INTREE brackets are each given the prefix INTREE and moved to the front: "U,
// INTREE(T,S), G%" becomes INTREET, INTREES, U, G%. The keyword is found in any letter case,
// blanks are trimmed and empty entries are dropped.
TEST_F(LayerQueryClauses, PrepareExpandsIntreeGroupsFirst) {
  const struct {
    const char* Def;
    const char* List;
  } cases[] = {
      {"U, INTREE(T,S), G%", "INTREET|INTREES|U|G%"},
      {"intree( a , ,b ),x", "INTREEa|INTREEb|x"},
      {"U, INTREE(T,S", "U|INTREE(T|S"},  // unclosed: split at commas only
      {"INTREE T,S", "INTREE T|S"},        // no bracket at all
      {"", ""},
  };
  auto* c = AddClause("c", "");
  for (const auto& k : cases) {
    c->ClauselDef()->SetSingleDef(U8(k.Def));
    // Quantities go through the same trimming, so the blank entry between the commas disappears
    // and 2 and 3 remain.
    c->ClauselDef()->SetSingleQuant(U8(" 2, ,3"));
    c->Prepare();
    EXPECT_EQ(Joined(c->ClauselDef()->ListDef), U8(k.List)) << k.Def;
    EXPECT_EQ(Joined(c->ClauselDef()->ListQuant), U8("2|3"));
  }
}

TEST_F(LayerQueryClauses, EmptyFieldAndEmptyDefinition) {
  auto* empty = AddClause("e", "");
  auto* g = AddClause("g", "G");
  EXPECT_TRUE(True(empty, "")) << "an empty definition matches an empty field";
  EXPECT_FALSE(True(g, ""));
  // The empty definition is no wildcard: it matches an empty field and nothing else here.
  EXPECT_FALSE(True(empty, "G"));
  EXPECT_TRUE(True(g, "G  ")) << "trailing blanks are removed";
}

TEST_F(LayerQueryClauses, ConditionTable) {
  struct Case {
    const char* Def;
    TSVQ_CodePosTree Pos;
    TSVQ_CodePosMain Main;
    // AllowT admits partners joined by "-" and AllowS those joined by a comma. With qcpm_must,
    // "G-s" passes under AllowT and fails under AllowS. A lone G fails even with both flags,
    // because a partner is required.
    bool AllowT, AllowS;
    // The partner codes that MainMode judges. For "G-s" the partner is s: the list "u" fails under
    // qcp_only and passes under qcp_excl, and the list "s" does the reverse.
    const char* MainOE;
    TSVQ_CodePosOnlyExcl MainMode;
    TSVQ_CodePosAttr Attr;
    // With qcpa_can a code without attributes passes, but an attribute that is present has to
    // satisfy this list: "u" accepts "s" and rejects "s(fs)". With qcpa_must and an empty list, a
    // missing attribute fails.
    const char* AttrMust;
    const char* Text;
    bool Expected;
  } cases[] = {
      {"G", qcpt_egal, qcpm_egal, false, false, "", qcp_only, qcpa_egal, "", "G,s", true},
      {"g", qcpt_egal, qcpm_egal, false, false, "", qcp_only, qcpa_egal, "", "G", false},  // letter case counts
      {"G%", qcpt_egal, qcpm_egal, false, false, "", qcp_only, qcpa_egal, "", "s,G", true},
      // tree position: fs is an attribute code of s
      {"fs", qcpt_main, qcpm_egal, false, false, "", qcp_only, qcpa_egal, "", "s(fs)", false},
      {"fs", qcpt_attr, qcpm_egal, false, false, "", qcp_only, qcpa_egal, "", "s(fs)", true},
      {"s", qcpt_attr, qcpm_egal, false, false, "", qcp_only, qcpa_egal, "", "s(fs)", false},
      // transitions and enumerations
      {"G", qcpt_egal, qcpm_must, false, true, "", qcp_only, qcpa_egal, "", "G-s", false},
      {"G", qcpt_egal, qcpm_must, false, true, "", qcp_only, qcpa_egal, "", "G,s", true},
      {"G", qcpt_egal, qcpm_must, true, false, "", qcp_only, qcpa_egal, "", "G-s", true},
      {"G", qcpt_egal, qcpm_must, true, true, "", qcp_only, qcpa_egal, "", "G", false},
      {"G", qcpt_egal, qcpm_must, false, false, "", qcp_only, qcpa_egal, "", "G-s", false},
      {"G", qcpt_egal, qcpm_allein, false, false, "", qcp_only, qcpa_egal, "", "G", true},
      {"G", qcpt_egal, qcpm_allein, false, false, "", qcp_only, qcpa_egal, "", "G-s", false},
      // qcpm_can without a flag behaves like qcpm_allein
      {"G", qcpt_egal, qcpm_can, false, false, "", qcp_only, qcpa_egal, "", "G", true},
      {"G", qcpt_egal, qcpm_can, false, false, "", qcp_only, qcpa_egal, "", "G-s", false},
      {"G", qcpt_egal, qcpm_can, true, false, "", qcp_only, qcpa_egal, "", "G,s", false},
      {"G", qcpt_egal, qcpm_can, true, false, "", qcp_only, qcpa_egal, "", "G", true},
      // partner codes
      {"G", qcpt_egal, qcpm_must, true, false, "u", qcp_only, qcpa_egal, "", "G-s", false},
      {"G", qcpt_egal, qcpm_must, true, false, "s,u", qcp_only, qcpa_egal, "", "G-s", true},
      {"G", qcpt_egal, qcpm_must, true, false, "s", qcp_excl, qcpa_egal, "", "G-s", false},
      {"G", qcpt_egal, qcpm_must, true, false, "u", qcp_excl, qcpa_egal, "", "G-s", true},
      // attributes
      {"s", qcpt_egal, qcpm_egal, false, false, "", qcp_only, qcpa_can, "u", "s", true},
      {"s", qcpt_egal, qcpm_egal, false, false, "", qcp_only, qcpa_can, "u", "s(fs)", false},
      {"s", qcpt_egal, qcpm_egal, false, false, "", qcp_only, qcpa_must, "fs", "s(fs)", true},
      {"s", qcpt_egal, qcpm_egal, false, false, "", qcp_only, qcpa_must, "", "s", false},
      {"s", qcpt_egal, qcpm_egal, false, false, "", qcp_only, qcpa_ohne, "", "s(fs)", false},
      {"s", qcpt_egal, qcpm_egal, false, false, "", qcp_only, qcpa_ohne, "", "s", true},
      // the attribute of a transition belongs to its members
      {"G", qcpt_egal, qcpm_egal, false, false, "", qcp_only, qcpa_must, "fs", "(G-s)(fs)", true},
  };
  // One clause serves the whole table, so each row has to set each of the settings. One left out
  // would keep the value of the row before.
  auto* c = AddClause("c", "");
  for (const Case& k : cases) {
    c->ClauselDef()->SetSingleDef(U8(k.Def));
    c->ClauselTreePos()->SetClauselTreePosition(k.Pos);
    TGClass_SVQ_ClauselTransition* t = c->ClauselTransition();
    t->SetClauselTransition(k.Main);
    t->SetAllowTransition(k.AllowT);
    t->SetAllowSequence(k.AllowS);
    t->ClauselMainOEDef()->SetSingleDef(U8(k.MainOE));
    t->SetClauselMainOE(k.MainMode);
    c->ClauselAttributes()->SetClauselAttributes(k.Attr);
    c->ClauselAttributes()->ClauselAttrMust()->SetSingleDef(U8(k.AttrMust));
    EXPECT_EQ(True(c, k.Text), k.Expected) << k.Def << " in " << k.Text << " main " << int(k.Main);
  }
}

TEST_F(LayerQueryClauses, OnlyAndExcludeWithoutCodesPass) {
  auto def = TGClass_SVQ_SearchDef::CreateRoot();
  def->SetSingleDef(U8("u"));
  def->Prepare();
  // With no codes to judge, an only or exclude list has nothing to object to, while a must list
  // stays unmet.
  TQuarloObjectCollection none;
  EXPECT_TRUE(def->OnlyExclTest(qcp_excl, none, L.Petro));
  EXPECT_TRUE(def->OnlyExclTest(qcp_only, none, L.Petro));
  EXPECT_FALSE(def->MustTest(none, L.Petro)) << "a must list needs codes";
}

TEST_F(LayerQueryClauses, IntreeNeedsADictionaryTree) {
  auto* c = AddClause("c", "INTREE(G)");
  EXPECT_FALSE(True(c, "G")) << "the petrography dictionary has no code tree";
}

TEST_F(LayerQueryClauses, ExecuteSingleClauselGivesTheFirstMatchingDefinition) {
  auto table = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* fields = table->TableStructure()->FieldDefs();
  fields->AddTextFieldDef(U8("PETRO"), 80)->SetField_Dic(U8("S3PETRO"));
  TGClass_Record* record = table->AppendRecord();
  record->SetValue(U8("PETRO"), U8("s,u(fs)"));
  auto clause = TGClass_SVQ_Clausel::CreateRoot();
  TStringList defs;
  // Without definitions there is nothing to match, and -1 is the answer for no match.
  EXPECT_EQ(clause->ExecuteSingleClausel(*record, *table->TableStructure(), U8("PETRO"), defs), -1);
  defs.Add(U8("G"));
  defs.Add(U8("u"));
  defs.Add(U8("s"));
  // The result is the index in the definition list, not a position in the text. G is absent from
  // "s,u(fs)", u matches at index 1, and s at index 2 is never reported although it stands first
  // in the text.
  EXPECT_EQ(clause->ExecuteSingleClausel(*record, *table->TableStructure(), U8("PETRO"), defs), 1);
  EXPECT_EQ(clause->ClauselField(), U8("PETRO"));
  EXPECT_EQ(clause->ExecuteSingleClausel(*record, *table->TableStructure(), U8("NOFIELD"), defs), -1)
      << "an unknown field reads as empty";
}

TEST_F(LayerQueryClauses, IdentifiersAndFieldOrder) {
  TGClass_SVQ_Clausel* a = AddClause("a", "G");
  TGClass_SVQ_Clausel* b = AddClause("b", "G");
  TGClass_SVQ_Clausel* c = AddClause("c", "G");
  EXPECT_EQ(a->ClauselID(), 1);
  EXPECT_EQ(b->ClauselID(), 2);
  EXPECT_EQ(c->ClauselID(), 3);
  b->RemoveFromCollection();
  // The number 2 that b gave up is used again before a 4 is handed out.
  EXPECT_EQ(AddClause("d", "G")->ClauselID(), 2);
  // A user-added item that holds an identifier already taken gets a free one.
  c->SetClauselID(1);
  c->AfterUserAddCollectionItem();
  // Identifier 1 belongs to a and 2 to d, so 3 is the lowest free number.
  EXPECT_EQ(c->ClauselID(), 3);

  TSVQ_ClauselList list(SVQClauselComparer());
  a->FieldNr = 5;
  c->FieldNr = 2;
  list.Insert(a);
  list.Insert(c);
  list.Sort();
  // Sorting goes by FieldNr, so c with 2 moves ahead of a with 5, which was inserted first.
  EXPECT_EQ(list.At(0), c);
  EXPECT_THROW(list.At(2), std::out_of_range);
  list.DeleteAll();  // borrowed items
}

// Each step removes the cause of one message and meets the next, which also fixes the order of the
// checks: name, then field, then definition.
TEST_F(LayerQueryClauses, Validity) {
  auto* c = AddClause("", "G");
  EXPECT_EQ(Invalid(c), ResStr(1643));
  c->SetClauselName(U8("n"));
  c->SetClauselField(QString());
  EXPECT_EQ(Invalid(c), ResStr(4090));
  c->SetClauselField(U8("PETRO"));
  c->ClauselDef()->SetSingleDef(U8("P:G"));
  EXPECT_EQ(Invalid(c), ResStr(4449));
  TGClass_SVQ_ClauselTransition* t = c->ClauselTransition();
  t->SetClauselTransition(qcpm_must);
  // Requiring a partner while neither transitions nor sequences are allowed cannot be met, so the
  // setting is refused.
  EXPECT_EQ(Invalid(t), ResStr(4118));
  t->SetClauselTransition(qcpm_can);
  t->SetAllowTransition(true);
  t->SetAllowSequence(true);
  EXPECT_EQ(Invalid(t), ResStr(4447));
  t->ClauselMainMust()->SetSingleDef(U8("S:u"));
  // Once the must list holds a code, 4447 gives way to 4449, the message that "P:G" drew as a
  // definition above.
  EXPECT_EQ(Invalid(t), ResStr(4449));
  TGClass_SVQ_ClauselAttributes* at = c->ClauselAttributes();
  at->SetClauselAttributes(qcpa_can);
  EXPECT_EQ(Invalid(at), ResStr(4448));
  at->ClauselAttrOEDef()->SetSingleDef(U8("fs"));
  // A code in either attribute list is enough. The must list is still empty here.
  EXPECT_EQ(Invalid(at), QString());
}
