// The where tree: clause texts, parameters, the extended syntax, labels, code lists, and the
// clause as it runs with its values bound.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <functional>

#include "base/EXT_EXC.h"
#include "base/SysErrors.h"
#include "database/QXO_BASE.h"
#include "database/TG_DatabaseSettings.h"
#include "database/TG_GQWhere.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// An owner in the role of the single query, whose property 12 inverts the tree.
class TWhereTestOwner : public TG_Quarlo, public IGQWhereOwner {
  QUARLO_CLASS(TWhereTestOwner, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Where, TGClass_GQWhere), (Bool, 12, AndTree))
 public:
  // The tree asks its owner for its kind here. False joins the groups with OR and the conditions
  // inside a group with AND; true swaps the two operators.
  bool WhereIsAndTree() const override { return AndTree(); }

 protected:
  TWhereTestOwner() = default;
};

class WhereTree : public ::testing::Test {
 protected:
  // Runs before each test. The label tests compare English words such as "If" and "(not defined)",
  // so the language is set after the string resources are loaded.
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterDatabaseClasses();
  }
};

// One condition as plain text. {"A", "=1"} leaves Required true and Runtime empty, so a case names
// only what differs. Required comes back from the built condition as ParamRequired.
struct TCond {
  const char* Field;
  const char* Condition;
  bool Required = true;
  const char* Runtime = "";
};
using TGroups = std::vector<std::vector<TCond>>;

// Appends one group for each outer entry and one condition for each inner entry. An empty inner
// list still adds a group, which the label test relies on. FinalCondition is not set here, so
// tests that read it call CheckFinalConditions or SetFinalConditionParam first.
void Fill(TGClass_GQWhere& AWhere, const TGroups& AGroups) {
  for (const auto& g : AGroups) {
    TGClass_GQOr* group = AWhere.AddOr();
    for (const TCond& c : g) {
      TGClass_GQAnd* a = group->AddAnd(QString::fromUtf8(c.Field), QString::fromUtf8(c.Condition), c.Required);
      a->RuntimeParam = QString::fromUtf8(c.Runtime);
    }
  }
}

// Callers keep the returned owner in a variable while they use the raw pointer from Where(),
// because the tree is a child of that owner.
TQuarloPtr<TWhereTestOwner> OwnerWith(const TGroups& AGroups, bool AAndTree) {
  auto owner = TWhereTestOwner::CreateRoot();
  owner->SetAndTree(AAndTree);
  Fill(*owner->Where(), AGroups);
  return owner;
}

}  // namespace

TEST_F(WhereTree, ClausesJoinGroupsAndConditionsByTheTreeKind) {
  const TGQ_QueryBuildSQLOptions none = 0;
  // On execute an INTREE condition counts as true, which explains the cases that drop it. With
  // groups A and INTREE, "A OR true" is true, so the clause is empty. Within one group "A AND true
  // AND C" leaves A and C. Inverted, "(A OR true) AND C" leaves only C. Without the execute option
  // the text stays as written.
  struct TCase {
    const char* Name;
    TGroups Groups;
    bool AndTree;
    TGQ_QueryBuildSQLOptions Options;
    const char* Expected;
  } cases[] = {
      {"one condition", {{{"X", ">=1000"}}}, false, none, "(X >=1000)"},
      {"one group of two", {{{"A", "=1"}, {"B", "=2"}}}, false, none, "((A =1) AND (B =2))"},
      {"two groups", {{{"A", "=1"}}, {{"B", "=2"}}}, false, none, "((A =1) OR (B =2))"},
      {"groups of two and one", {{{"A", "=1"}, {"B", "=2"}}, {{"C", "=3"}}}, false, none,
       "(((A =1) AND (B =2)) OR (C =3))"},
      {"inverted", {{{"A", "=1"}, {"B", "=2"}}, {{"C", "=3"}}}, true, none, "(((A =1) OR (B =2)) AND (C =3))"},
      {"empty tree", {}, false, none, ""},
      {"only undefined", {{{"", "=1"}, {"B", ""}}}, false, none, ""},
      {"a group without a used condition adds nothing", {{{"A", "=1"}}, {{"", ""}}}, false, none, "(A =1)"},
      {"optional parameter without value left out", {{{"A", "=1"}, {"B", "= :?", false}}}, false, none, "(A =1)"},
      {"INTREE in one of two groups on execute", {{{"A", "=1"}}, {{"B", "INTREE ('x')"}}}, false, qbusqlo_Execute, ""},
      {"INTREE without execute stays", {{{"B", "intree ('x')"}}}, false, none, "(B intree ('x'))"},
      {"one group drops only INTREE", {{{"A", "=1"}, {"B", "InTree ('x')"}, {"C", "=3"}}}, false, qbusqlo_Execute,
       "((A =1) AND (C =3))"},
      {"inverted drops the whole group", {{{"A", "=1"}, {"B", "INTREE ('x')"}}, {{"C", "=3"}}}, true,
       qbusqlo_Execute, "(C =3)"},
      {"preview shows the mark", {{{"X", "= :?"}}}, false, qbusqlo_Preview, "(X = :?)"},
      {"dollars", {{{"LOC.X", ">1"}}}, false, none, "($LOC.X$ >1)"},
  };
  for (const TCase& c : cases) {
    auto owner = OwnerWith(c.Groups, c.AndTree);
    TGClass_GQWhere* where = owner->Where();
    where->CheckFinalConditions();
    // Only the case with this name asks for the dollar form, in which the field LOC.X is written
    // as $LOC.X$.
    const bool dollars = QByteArray(c.Name) == "dollars";
    EXPECT_EQ(where->GetWhereClausel(c.Options, dollars), QString::fromUtf8(c.Expected)) << c.Name;
    // The bound form equals the shown form when no value is bound.
    EXPECT_EQ(where->GetWhereFragment(c.Options, dollars).Text, QString::fromUtf8(c.Expected)) << c.Name;
  }
}

TEST_F(WhereTree, WithoutOwningSingleQueryTheTreeIsNormal) {
  // Created as a root, the tree has no owner to ask for its kind and falls back to OR between
  // groups.
  auto where = TGClass_GQWhere::CreateRoot();
  Fill(*where, {{{"A", "=1"}}, {{"B", "=2"}}});
  where->CheckFinalConditions();
  EXPECT_EQ(where->GetWhereClausel(0, false), QStringLiteral("((A =1) OR (B =2))"));
}

TEST_F(WhereTree, IntervalConditionsWriteOnlyNumbers) {
  auto where = TGClass_GQWhere::CreateRoot();
  // The decimal comma in the run-time value is read as a number and written with a point. With a
  // distance of 0.5, "12,5" gives the bounds 12.5-0.5 and 12.5+0.5. The interval takes its value
  // from RuntimeParam, so no final condition is needed.
  Fill(*where, {{{"X", "= :?", true, "12,5"}}});
  TGClass_GQAnd* a = where->Or(0)->And(0);
  a->SetAddDistanceValue(true);
  a->SetDistanceValue(0.5);
  EXPECT_EQ(where->GetWhereClausel(0, false), QStringLiteral("((X >= 12.5-0.5) AND (X <= 12.5+0.5))"));
  // A text that is not wholly a number raises EConvertError instead of reaching the clause, and so
  // does an empty one.
  for (const char* bad : {"12a", "1);DROP TABLE T;--", ""}) {
    a->RuntimeParam = QString::fromUtf8(bad);
    EXPECT_THROW(where->GetWhereClausel(0, false), EConvertError) << bad;
  }
}

TEST_F(WhereTree, ParametersAndFinalConditions) {
  auto where = TGClass_GQWhere::CreateRoot();
  Fill(*where, {{{"A", "=1"}, {"B", "= :?"}, {"C", "LIKE :? "}, {"D", ">=5"}}});
  where->Or(0)->And(3)->SetFieldName(QString());  // undefined: still copied
  TGClass_GQAnd* b = where->Or(0)->And(1);
  TGClass_GQAnd* c = where->Or(0)->And(2);
  EXPECT_TRUE(where->HasParams());
  // True means that a parameter still lacks its final condition, here B and C. Conditions without
  // a mark get their own text as the final condition in the same call.
  EXPECT_TRUE(where->CheckFinalConditions());
  EXPECT_EQ(where->Or(0)->And(0)->FinalCondition, QStringLiteral("=1"));
  EXPECT_EQ(where->Or(0)->And(3)->FinalCondition, QStringLiteral(">=5"));
  EXPECT_TRUE(where->HasEmptyParams());
  // The value replaces the mark together with the space before it: "= :?" with 'abc' becomes
  // ='abc'.
  b->SetFinalConditionParam(QStringLiteral("'abc'"));
  EXPECT_EQ(b->FinalCondition, QStringLiteral("='abc'"));
  // The chosen operator replaces the one in the condition text and is remembered as LastOperator.
  // It is set before the value, so "LIKE :? " with the value 7 ends as <>7 and LIKE is gone.
  c->SetFinalOperatorParam(QStringLiteral("<>"));
  EXPECT_EQ(c->LastOperator(), QStringLiteral("<>"));
  c->SetFinalConditionParam(QStringLiteral("7"));
  EXPECT_EQ(c->FinalCondition, QStringLiteral("<>7"));
  EXPECT_FALSE(where->CheckFinalConditions());
  EXPECT_FALSE(where->HasEmptyParams());
  // A condition without mark and without operator keeps its final condition.
  TGClass_GQAnd* a = where->Or(0)->And(0);
  a->SetFinalConditionParam(QStringLiteral("9"));
  EXPECT_EQ(a->FinalCondition, QStringLiteral("=1"));
  // ClearParams empties the final condition and the run-time value but leaves the final operator,
  // so this sets one to be found afterwards.
  c->FinalOperator = QStringLiteral("<>");
  where->ClearParams();
  EXPECT_TRUE(b->FinalCondition.isEmpty());
  EXPECT_TRUE(b->RuntimeParam.isEmpty());
  EXPECT_EQ(c->FinalOperator, QStringLiteral("<>"));
  // Copies of the run-time fields.
  b->RuntimeParam = QStringLiteral("r");
  // The first argument is the literal for the shown text, the second the raw value kept as
  // FinalValue. AssignRuntime has to carry both, along with RuntimeParam.
  b->SetFinalConditionParam(QStringLiteral("'r'"), QStringLiteral("r"));
  auto copy = TGClass_GQAnd::CreateRoot();
  copy->AssignRuntime(b);
  EXPECT_EQ(copy->RuntimeParam, QStringLiteral("r"));
  EXPECT_EQ(copy->FinalCondition, QStringLiteral("='r'"));
  EXPECT_EQ(copy->FinalValue, QVariant(QStringLiteral("r")));
}

TEST_F(WhereTree, FieldListsTablesAndSelectLists) {
  auto where = TGClass_GQWhere::CreateRoot();
  // Covers a field without a table, one field written in two cases, and a condition with no text.
  // The last counts neither for the tables nor for the field list.
  Fill(*where, {{{"LOC.X", "=1"}, {"b", "=2"}}, {{"loc.x", "=3"}, {"NOTABLE", "=4"}, {"MES.Y", ""}}});
  EXPECT_TRUE(where->HasTable(QStringLiteral("loc")));
  EXPECT_TRUE(where->HasTable(QString()));
  EXPECT_FALSE(where->HasTable(QStringLiteral("MES")));  // its condition is undefined
  // The list is sorted without regard to case, so b comes before LOC.X, and loc.x adds no second
  // entry.
  EXPECT_EQ(where->GetFieldList(), QStringLiteral("b, LOC.X, NOTABLE"));
  TStringList list;
  // The list already holds b, so only the two other fields are appended after it.
  list.Add(QStringLiteral("b"));
  where->AddToSelectList(list);
  // The list compares without case: loc.x is LOC.X.
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list[1], QStringLiteral("LOC.X"));
  EXPECT_EQ(list[2], QStringLiteral("NOTABLE"));
}

TEST_F(WhereTree, ExtendedSyntaxIsSeenInAnyCase) {
  auto where = TGClass_GQWhere::CreateRoot();
  Fill(*where, {{{"A", "=1"}}, {{"B", "intree ('x')"}}});
  EXPECT_FALSE(where->Or(0)->UseExtendedSyntax());
  EXPECT_TRUE(where->Or(1)->UseExtendedSyntax());
  // One group with extended syntax is enough for the whole tree to report it.
  EXPECT_TRUE(where->UseExtendedSyntax());
}

TEST_F(WhereTree, LabelsFollowPositionAndTreeKind) {
  for (const bool andTree : {false, true}) {
    // The third group is empty, so its label is the joining word alone, without a condition or
    // dots.
    auto owner = OwnerWith({{{"A", "=1"}, {"B", "=2"}}, {{"C", "=3"}}, {}}, andTree);
    TGClass_GQWhere* where = owner->Where();
    // The first group begins with "If" in both kinds, as nothing stands before it to be joined to.
    // Later groups and conditions show the operator that joins them.
    EXPECT_EQ(where->Or(0)->GetUserClassName(), QStringLiteral("If  A =1  ..."));
    EXPECT_EQ(where->Or(0)->And(1)->GetUserClassName(), andTree ? QStringLiteral("Or B =2") : QStringLiteral("And B =2"));
    EXPECT_EQ(where->Or(1)->GetUserClassName(), andTree ? QStringLiteral("And  C =3  ...") : QStringLiteral("Or  C =3  ..."));
    EXPECT_EQ(where->Or(2)->GetUserClassName(), andTree ? QStringLiteral("And") : QStringLiteral("Or"));
    // The two images swap with the tree kind, just as the operators do: the index of a group in
    // one kind is that of a condition in the other.
    EXPECT_EQ(where->Or(0)->GetImageIndex(), andTree ? 154 : 155);
    EXPECT_EQ(where->Or(0)->And(0)->GetImageIndex(), andTree ? 155 : 154);
  }
  auto where = TGClass_GQWhere::CreateRoot();
  Fill(*where, {{{"A", ""}}});
  EXPECT_EQ(where->Or(0)->And(0)->GetUserClassName(), QStringLiteral("A (not defined)"));
  EXPECT_TRUE(where->Or(0)->And(0)->ParamRequired());
  EXPECT_EQ(where->GetUserClassName(), QStringLiteral("Condition"));
}

TEST_F(WhereTree, CodeListsComeFromTheLastBracketOrTheLastApostrophes) {
  // A bracket pair wins over apostrophes, and the pair that closes last is read: "= 'a' OR B IN
  // ('c')" gives only c. Without brackets the last quoted text is taken. An entry without
  // apostrophes, like c in the second case, yields an empty string and keeps its place.
  struct TCase {
    const char* Condition;
    QStringList Expected;
  } cases[] = {
      {"INTREE ('G')", {"G"}},
      {"IN ('a', 'b',c)", {"a", "b", ""}},
      {"IN (UPPER('x'), ('y','z'))", {"x", "y", "z"}},  // the outer pair closes last
      {"= 'a' OR B IN ('c')", {"c"}},
      {"= 'abc'", {"abc"}},
      {"= ''", {}},
      {"()", {}},
  };
  for (const TCase& c : cases) {
    auto a = TGClass_GQAnd::CreateRoot();
    a->SetCondition(QString::fromUtf8(c.Condition));
    TStringList list;
    a->GetCodeList(list);
    QStringList got;
    for (int i = 0; i < list.Count(); ++i) got << list[i];
    EXPECT_EQ(got, c.Expected) << c.Condition;
  }
}

TEST_F(WhereTree, FieldNamesMustBeSQLNames) {
  for (const char* name : {"X;DELETE FROM T", "A B", "S.T.X.Y", "X--", "'X'", "T..X", "1X", "X\"", "X/*"}) {
    auto where = TGClass_GQWhere::CreateRoot();
    Fill(*where, {{{name, "=1"}}});
    where->CheckFinalConditions();
    try {
      where->GetWhereClausel(0, false);
      // Reached only when no exception came, so a name that is accepted fails the test.
      ADD_FAILURE() << name;
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), 30041) << name;
    }
  }
}

// A condition names its field as the user's query does: with letters of any script, with the
// table, or with the schema and the table.
TEST_F(WhereTree, FieldNamesWithLettersOfAnyScriptOrASchemaPartStand) {
  // One to three parts separated by points are accepted, and a leading underscore is too. The
  // search in the clause ignores case, so the test does not fix how the name's case is written.
  for (const char* name : {"MÄCHTIGKEIT", "Schicht.Mächtigkeit", "geo.LOC_BOGEN.TIEFE", "_x1", "ΒΆΘΟΣ"}) {
    auto where = TGClass_GQWhere::CreateRoot();
    Fill(*where, {{{name, "=1"}}});
    where->CheckFinalConditions();
    QString clause;
    EXPECT_NO_THROW(clause = where->GetWhereClausel(0, false)) << name;
    EXPECT_TRUE(clause.contains(QString::fromUtf8(name), Qt::CaseInsensitive)) << name << ": " << clause.toStdString();
  }
}

// The statement that runs binds the values; the shown text holds the literals the connection
// formats. No hostile value changes the rows found.
TEST_F(WhereTree, HostileValuesAreBoundAndChangeNoRowCount) {
  const QString connection = QStringLiteral("where_") + QUuid::createUuid().toString(QUuid::Id128);
  {
    // The connection and its queries live in this inner block because Qt requires them to be gone
    // before removeDatabase is called. The in-memory database lasts as long as its connection
    // stays open.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE LOC (PRJ_ID VARCHAR(6), LOCTYPE VARCHAR(20), NAME VARCHAR(40))")));
    for (const char* row : {"('P1','BH','a')", "('P1','GW','b')", "('P2','BH','c')"})
      ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO LOC VALUES ") + QString::fromUtf8(row)));
    TQXOBASDatabase text(FDC_DataBase, QStringLiteral("WHERETEXT"));
    struct TCase {
      const char* Field;
      const char* Value;
    } cases[] = {
        {"PRJ_ID", "P1' OR '1'='1"}, {"PRJ_ID", "P1\\' OR 1=1 --"}, {"LOCTYPE", "BH'; DELETE FROM LOC; --"},
        {"LOCTYPE", "%"},            {"NAME", "a' --"},            {"NAME", "x;y"},
    };
    for (const TCase& c : cases) {
      auto where = TGClass_GQWhere::CreateRoot();
      Fill(*where, {{{c.Field, "= :?"}}});
      TGClass_GQAnd* a = where->Or(0)->And(0);
      const QString value = QString::fromUtf8(c.Value);
      a->RuntimeParam = value;
      // Both forms of the value are handed over: the formatted literal for GetWhereClausel and the
      // raw value that GetWhereFragment passes on for binding.
      a->SetFinalConditionParam(text.QXO_FormatSQLParameter(value, quardft_Text), value);
      // The shown text: the literal with its apostrophes doubled.
      EXPECT_EQ(where->GetWhereClausel(0, false),
                u'(' + QString::fromUtf8(c.Field) + QStringLiteral(" =") + text.QXO_QuotedText(value) + u')');
      const TQXO_SQLFragment fragment = where->GetWhereFragment(qbusqlo_Execute, false);
      EXPECT_FALSE(fragment.Text.contains(value)) << c.Value;
      ASSERT_EQ(fragment.Values.size(), 1);
      QSqlQuery sel(db);
      ASSERT_TRUE(sel.prepare(QStringLiteral("SELECT COUNT(*) FROM LOC WHERE ") + fragment.Text));
      // Values are bound by position, so their order must match the question marks in the text.
      for (const QVariant& v : fragment.Values) sel.addBindValue(v);
      ASSERT_TRUE(sel.exec() && sel.next()) << c.Value;
      // No row holds any of these texts, so the count is 0. Even "%" finds nothing, since =
      // compares it as a plain character.
      EXPECT_EQ(sel.value(0).toInt(), 0) << c.Value;
    }
    QSqlQuery all(db);
    ASSERT_TRUE(all.exec(QStringLiteral("SELECT COUNT(*) FROM LOC")) && all.next());
    // All three rows remain, so the DELETE inside one of the values was compared as text and not
    // run.
    EXPECT_EQ(all.value(0).toInt(), 3);
    // A plain value finds its rows the same way.
    auto where = TGClass_GQWhere::CreateRoot();
    Fill(*where, {{{"PRJ_ID", "= :?"}}});
    where->Or(0)->And(0)->SetFinalConditionParam(QStringLiteral("'P1'"), QStringLiteral("P1"));
    const TQXO_SQLFragment fragment = where->GetWhereFragment(qbusqlo_Execute, false);
    EXPECT_EQ(fragment.Text, QStringLiteral("(PRJ_ID = ?)"));
    QSqlQuery sel(db);
    ASSERT_TRUE(sel.prepare(QStringLiteral("SELECT COUNT(*) FROM LOC WHERE ") + fragment.Text));
    sel.addBindValue(fragment.Values.value(0));
    ASSERT_TRUE(sel.exec() && sel.next());
    // Two of the three rows have the project P1, which shows that the zeros above come from the
    // values and not from a statement that finds nothing.
    EXPECT_EQ(sel.value(0).toInt(), 2);
  }
  QSqlDatabase::removeDatabase(connection);
}

TEST_F(WhereTree, StoredFormKeepsEveryProperty) {
  auto where = TGClass_GQWhere::CreateRoot();
  Fill(*where, {{{"LOC.X", ">=1000", false}}, {{"A", "= :?"}}});
  TGClass_GQAnd* a = where->Or(1)->And(0);
  a->SetDefaultValue(QStringLiteral("d"));
  a->SetLastParamValue(QStringLiteral("l"));
  a->SetLastOperator(QStringLiteral("<"));
  a->SetAddDistanceValue(true);
  a->SetDistanceValue(0.25);
  // Set so that the last check can show that the run-time value is not written to the stream,
  // unlike the properties above.
  a->RuntimeParam = QStringLiteral("run");
  auto copy = TGClass_GQWhere::CreateRoot();
  TQuarloStream stream;
  where->SaveQuarloClassToStream(stream);
  // Saving leaves the position behind the written data, so it goes back to the start before
  // loading.
  stream.SetPosition(0);
  copy->LoadQuarloClassFromStream(stream);
  ASSERT_EQ(copy->Count(), 2);
  EXPECT_FALSE(copy->Or(0)->And(0)->ParamRequired());
  TGClass_GQAnd* b = copy->Or(1)->And(0);
  EXPECT_EQ(b->DefaultValue(), QStringLiteral("d"));
  EXPECT_EQ(b->LastParamValue(), QStringLiteral("l"));
  EXPECT_EQ(b->LastOperator(), QStringLiteral("<"));
  EXPECT_TRUE(b->AddDistanceValue());
  // 0.25 has an exact binary form, so the stored number can be compared without a tolerance.
  EXPECT_EQ(b->DistanceValue(), 0.25);
  EXPECT_TRUE(b->RuntimeParam.isEmpty());
}
