// Object queries of older program generations: the legacy object query built in memory and
// converted, its selector filters, and the query loader reading an old query file.
#include <QFile>

#include "QueryTestSupport.h"
#include "legacy/Quarlo.LegacyLibraries.h"
#include "legacy/Quarlo.LegacyMeasurements.h"
#include "legacy/Quarlo.LegacyQueries.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "legacy/Quarlo.LegacyStreams.h"
#include "objecttypes/TG_Selectors.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQLegacyQuery.h"
#include "queries/TG_GQQueries.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "queries/TG_GQSingleQuery.h"
#include "tables/TG_QueryParts.h"
#include "support/TestPaths.h"

namespace {

// Builds old query objects in memory with small helpers, passes them to the conversion functions
// and checks the new query, filter text or selections that come out. The tests share no state
// through the fixture, since the helpers are static and each test makes its own old objects and
// its own target. The last test takes another path: it loads a stored file through the query class
// itself, then repeats the load with shortened copies to check that a failed load changes nothing.
class LegacyQuery : public QueryTest {
 protected:
  // Needs a query whose TeilAbfragen already exists, as NewQuery provides, because the new part is
  // inserted without a check. The part is returned after insertion so that a test can still add
  // conditions, fields or SQL to it.
  static TGQ_Abfrage* Part(TGQ_ObjQuery& Q, const QString& QType) {
    auto* a = new TGQ_Abfrage;
    a->QName = QStringLiteral("Part");
    a->QType = QType;
    a->Where = std::make_unique<TColl>();
    a->VisFields = std::make_unique<TColl>();
    Q.TeilAbfragen->Insert(a);
    return a;
  }
  // Creates the collections by hand because the tests insert straight into them.
  static std::unique_ptr<TGQ_ObjQuery> NewQuery() {
    auto q = std::make_unique<TGQ_ObjQuery>();
    q->LocQueryName = QStringLiteral("Old");
    q->TeilAbfragen = std::make_unique<TColl>();
    q->QueryPrjList = std::make_unique<TColl>();
    q->QueryObjList = std::make_unique<TColl>();
    q->Selections = std::make_unique<TIVO_Selections>();
    return q;
  }
  // Returns a raw pointer because its users differ: Filter and SelectorFilters hold the selector
  // in a unique_ptr, while DataSelections hands it to a collection.
  static TIVO_Selector* Selector(const QString& Name, const QString& Desc, QStringList Lines) {
    auto* s = new TIVO_Selector;
    s->IV_Name = Name;
    s->IV_Desc = Desc;
    s->Filter = std::make_unique<TStringList>();
    for (const QString& l : Lines) s->Filter->Add(l);
    return s;
  }
  // NAME, TEXT: characters; DAY: a date; DEPTH: a number; anything else unknown.
  static QString TypeOf(const QString& F) {
    // The letter decides how a compared value is written: C puts it in quotes, D turns a date into
    // quoted year, month and day digits, and N leaves it bare.
    if (F == QStringLiteral("NAME") || F == QStringLiteral("TEXT")) return QStringLiteral("C");
    if (F == QStringLiteral("DAY")) return QStringLiteral("D");
    if (F == QStringLiteral("DEPTH")) return QStringLiteral("N");
    return QString();
  }
  static QString Filter(QStringList Lines) {
    std::unique_ptr<TIVO_Selector> s(Selector(QStringLiteral("s"), QStringLiteral("GWM"), Lines));
    // Passing a lookup function lets the filter conversion run without a measurement data type;
    // the selector is freed when this returns.
    return ConvertLegacySelectorFilter(*s, TLegacyFieldTypeLookup(&TypeOf));
  }
};

TEST_F(LegacyQuery, AnObjectGroupKeepsItsObjectsAndProjects) {
  // Both rounds convert the same objects and projects, so the different results come from
  // ObjQueryType alone: 2 gives a group with its objects, 0 gives an SQL selection without
  // objects.
  for (quint8 type : {quint8(2), quint8(0)}) {
    auto old = NewQuery();
    old->ObjQueryType = type;
    old->ObjQueryArt = 3;
    old->ObjQuerySubType = 1;
    old->TeilQuerySortO = 2;
    // The same project id is entered twice on purpose; the converted result must hold it once.
    for (const char* name : {"P01", "P01"}) {
      auto* p = new TPJO_PrjID;
      p->PrjId = QString::fromLatin1(name);
      p->PrjName = QStringLiteral("Project");
      p->ExtPrjInfo->Add(QStringLiteral("A=1"));
      old->QueryPrjList->Insert(p);
    }
    auto* loc = new TGQ_Location;
    loc->FPrjID = QStringLiteral("P01");
    loc->FLocID = 7;
    loc->LocName = QStringLiteral("B7");
    old->QueryObjList->Insert(loc);
    auto* mes = new TGQ_InvID;
    mes->InvIDObj = std::make_unique<TSVO_InvID>(QStringLiteral("P01000700010001"));
    mes->MesName = QStringLiteral("MP1");
    old->QueryObjList->Insert(mes);
    auto q = TGClass_GQQuery::CreateRoot();
    ConvertLegacyObjectQuery(*old, *q);
    EXPECT_EQ(q->QueryName(), QStringLiteral("Old"));
    EXPECT_EQ(q->QueryType(), gqgqt_InvTypes);
    EXPECT_EQ(q->QueryResultType(), gqqrt_mes);
    // TeilQuerySortO is 2 here and descending order is expected. The SortOrder of a visual field
    // counts differently: there 1 is descending and 2 means no sorting.
    EXPECT_EQ(q->Queries()->SortType(), gqsqs_DescSort);
    if (type == 2) {
      EXPECT_EQ(q->QueryExecuteType(), gqqet_group);
      ASSERT_EQ(q->ObjectCount(), 2);
      EXPECT_EQ(q->ObjectAt(0)->ObjectIdent(), QStringLiteral("P010007???000"));
      EXPECT_EQ(q->ObjectAt(0)->VisName(), QStringLiteral("B7"));
      EXPECT_EQ(q->ObjectAt(1)->ObjectIdent(), QStringLiteral("P01000700010001"));
      ASSERT_EQ(q->QueryResult()->Projects()->ItemCount(), 1);
      auto* p = QuarloDynCast<TGClass_ProjectParams>(q->QueryResult()->Projects()->CollectionItemClass(0));
      EXPECT_EQ(p->PrjName(), QStringLiteral("Project"));
      EXPECT_EQ(p->GetEnhancedProjectParams()->GetString(0), QStringLiteral("A=1"));
    } else {
      EXPECT_EQ(q->QueryExecuteType(), gqqet_sqlselect);
      EXPECT_EQ(q->ObjectCount(), 0);
    }
  }
}

TEST_F(LegacyQuery, SingleQueriesTheirJoinsConditionsAndFields) {
  auto old = NewQuery();
  old->ShowValues = true;
  // The leading $U selects the user join and is not counted as a table; the blanks around the
  // hyphens are dropped, leaving LOC and BOR.
  Part(*old, QStringLiteral("$U - LOC - BOR"));
  // Without the prefix the result is a default join. The trailing hyphen must not add a third,
  // empty table.
  TGQ_Abfrage* plain = Part(*old, QStringLiteral("LOC-BOR-"));
  // Conditions are nested: Where holds or-clauses, and each of these holds its and-clauses in a
  // collection that has to be created before the insert.
  auto* orClause = new TGQ_OrClausel;
  orClause->AndClausels = std::make_unique<TColl>();
  auto* andClause = new TGQ_AndClausel;
  andClause->TabField = QStringLiteral("LOC.ID");
  andClause->Clausel = QStringLiteral("> 5");
  orClause->AndClausels->Insert(andClause);
  plain->Where->Insert(orClause);
  for (quint8 sort : {quint8(0), quint8(1), quint8(2)}) {
    auto* v = new TGQ_VisualField;
    v->VisField = QStringLiteral("LOC.F%1").arg(sort);
    v->ExtText = QStringLiteral("T");
    v->SortOrder = sort;
    plain->VisFields->Insert(v);
  }
  Part(*old, QString());
  TGQ_Abfrage* sql = Part(*old, QStringLiteral("LOC"));
  // With this flag set, the part becomes a user SQL query even though its type text names a table.
  sql->UseAlternateSQL = true;
  sql->AlternateSQL = QStringLiteral("SELECT 1");
  auto q = TGClass_GQQuery::CreateRoot();
  // The conversion appends to the single queries the new root query already has, so the checks
  // count from this offset instead of assuming an empty list.
  const int before = q->SingleQueries()->Count();
  ConvertLegacyObjectQuery(*old, *q);
  ASSERT_EQ(q->SingleQueries()->Count(), before + 4);
  auto single = [&](int i) { return QuarloDynCast<TGClass_GQSingleQuery>(q->SingleQueries()->CollectionItemClass(before + i)); };
  EXPECT_EQ(single(0)->QueryType(), gqsqt_UserJoin);
  ASSERT_EQ(single(0)->Tables()->Count(), 2);
  EXPECT_EQ(single(0)->Tables()->Table(0)->TableName(), QStringLiteral("LOC"));
  EXPECT_EQ(single(0)->Tables()->Table(1)->TableName(), QStringLiteral("BOR"));
  // ShowValues is set once on the old query and is expected on the converted single query.
  EXPECT_TRUE(single(0)->PreviewTableValues());
  EXPECT_EQ(single(1)->QueryType(), gqsqt_DefaultJoin);
  EXPECT_EQ(single(1)->Tables()->Count(), 2);
  ASSERT_EQ(single(1)->Where()->Count(), 1);
  auto* ands = QuarloDynCast<TGClass_GQOr>(single(1)->Where()->CollectionItemClass(0))->Ands();
  auto* cond = QuarloDynCast<TGClass_GQAnd>(ands->CollectionItemClass(0));
  EXPECT_EQ(cond->FieldName(), QStringLiteral("LOC.ID"));
  EXPECT_EQ(cond->Condition(), QStringLiteral("> 5"));
  EXPECT_TRUE(cond->ParamRequired());
  // Listed in the order of the old values 0, 1 and 2, which the fields were inserted with.
  const TGQ_VisualSort sorts[] = {gqvs_AscSort, gqvs_DescSort, gqvs_NoSort};
  ASSERT_EQ(single(1)->Visuals()->Count(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(QuarloDynCast<TGClass_GQVisual>(single(1)->Visuals()->CollectionItemClass(i))->SortType(), sorts[i]) << i;
  // An empty table text leaves the type and the tables of a new single query.
  const TQuarloPtr<TGClass_GQSingleQuery> fresh = TGClass_GQSingleQuery::CreateRoot();
  EXPECT_EQ(single(2)->QueryType(), fresh->QueryType());
  EXPECT_EQ(single(2)->Tables()->Count(), fresh->Tables()->Count());
  EXPECT_EQ(single(3)->QueryType(), gqsqt_UserSQL);
  EXPECT_EQ(single(3)->UserSQL()->SQL(), QStringLiteral("SELECT 1"));
}

TEST_F(LegacyQuery, SelectorFilters) {
  // Each entry is one filter line, with conditions and connecting words on separate lines. Several
  // conditions are each put in parentheses, while a single one stands bare and loses its own outer
  // pair. In a LIKE pattern * becomes % and ? becomes _, so A*? gives 'A%_'. A HAS list gets
  // parentheses only with more than one value, and 31.12.1999 becomes '19991231'.
  const struct {
    QStringList Lines;
    const char* Expected;
  } cases[] = {
      {{"NAME = abc", " AND ", "DEPTH >= 5"}, "($NAME$='abc') AND ($DEPTH$>=5)"},
      {{"(NAME LIKE A*?)"}, "$NAME$ LIKE 'A%_'"},
      {{"NAME HAS a,b,c"}, "$NAME$ HAS ('a','b','c')"},
      {{"NAME HAS a"}, "$NAME$ HAS 'a'"},
      {{"DAY = 31.12.1999"}, "$DAY$='19991231'"},
      {{"DEPTH <> 3"}, "$DEPTH$<>3"},
      {{"TEXT IS NULL"}, "$TEXT$IS 'NULL'"},
      {{"DEPTH IS NOT NULL"}, "$DEPTH$IS NOT NULL"},
      // An unknown field disappears; its connecting lines stay.
      {{"NAME = x", " OR ", "OTHER = 1", " AND ", "DEPTH < 2"}, "($NAME$='x') OR  AND ($DEPTH$<2)"},
      {{"no operator here"}, ""},
  };
  for (const auto& c : cases) {
    QStringList lines;
    for (const QString& l : c.Lines) lines.append(l);
    EXPECT_EQ(Filter(lines), QString::fromLatin1(c.Expected)) << lines.join(u'|').toStdString();
  }
  // Without a data type there is no expression.
  std::unique_ptr<TIVO_Selector> s(Selector(QStringLiteral("s"), QStringLiteral("GWM"), {QStringLiteral("NAME = a")}));
  // The cast picks the overload that takes a data type rather than a lookup function.
  EXPECT_EQ(ConvertLegacySelectorFilter(*s, static_cast<TGClass_MeasurementDataType*>(nullptr)), QString());
}

TEST_F(LegacyQuery, DataSelections) {
  TIVO_Selections old;
  auto* all = new TIVO_DatSelection;
  all->IV_Name = QStringLiteral("All");
  // With option 1 only the first selector survives, and its selection object is empty instead of
  // GWM. The selection "Each" leaves the option alone, so its selectors keep their own objects.
  all->IV_Options = 1;
  all->Selectors = std::make_unique<TColl>();
  all->Selectors->Insert(Selector(QStringLiteral("first"), QStringLiteral("GWM"), {QStringLiteral("NAME = a")}));
  all->Selectors->Insert(Selector(QStringLiteral("second"), QStringLiteral("GWM"), {QStringLiteral("NAME = b")}));
  old.Insert(all);
  auto* each = new TIVO_DatSelection;
  each->IV_Name = QStringLiteral("Each");
  each->Selectors = std::make_unique<TColl>();
  each->Selectors->Insert(Selector(QStringLiteral("a"), QStringLiteral("GWM"), {QStringLiteral("NAME = a")}));
  // A selector without filter lines is left out: three go in, two come out, and "b" moves up to
  // index 1.
  each->Selectors->Insert(Selector(QStringLiteral("empty"), QStringLiteral("GWM"), {}));
  each->Selectors->Insert(Selector(QStringLiteral("b"), QStringLiteral("BOD"), {QStringLiteral("NAME = b")}));
  old.Insert(each);
  // Selectors is not assigned here; the selection must still be converted, with an empty selector
  // list.
  auto* none = new TIVO_DatSelection;
  none->IV_Name = QStringLiteral("None");
  old.Insert(none);
  auto target = TGClass_PreSelections::CreateRoot();
  ConvertLegacyDatSelections(&old, *target);
  ASSERT_EQ(target->Count(), 3);
  auto pre = [&](int i) { return QuarloDynCast<TGClass_PreSelection>(target->CollectionItemClass(i)); };
  EXPECT_EQ(pre(0)->SelectionName(), QStringLiteral("All"));
  ASSERT_EQ(pre(0)->Selectors()->Count(), 1);
  EXPECT_EQ(pre(0)->Selectors()->Selector(0)->SelectorName(), QStringLiteral("first"));
  EXPECT_EQ(pre(0)->Selectors()->Selector(0)->SelectionObject(), QString());
  ASSERT_EQ(pre(1)->Selectors()->Count(), 2);
  EXPECT_EQ(pre(1)->Selectors()->Selector(0)->SelectionObject(), QStringLiteral("GWM"));
  EXPECT_EQ(pre(1)->Selectors()->Selector(1)->SelectionObject(), QStringLiteral("BOD"));
  EXPECT_EQ(pre(2)->Selectors()->Count(), 0);
}

TEST_F(LegacyQuery, TheLoaderReadsAnOldQueryFile) {
  // Registers the stream classes only if they are not known yet, so the test works alone as well
  // as after another test that has registered them.
  if (!FindSObjectClass(3606)) RegisterLegacyStreamGroups();
  QFile f(QuarloFixturesFolder() + QStringLiteral("/legacy/locmesquery_hi1.qry"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  auto q = TGClass_GQQuery::CreateRoot();
  TQuarloStream s(bytes);
  q->LoadQuarloClassFromStream(s);
  // The string mode is read through a free function, not from the stream, so a load that left it
  // changed would affect later reads. It is checked here after success and below after each
  // failure.
  EXPECT_EQ(StreamStringMode(), 3);
  EXPECT_EQ(q->QueryName(), QStringLiteral("Query 1"));
  EXPECT_EQ(q->LoadedStreamVersion.VHi, 1);
  ASSERT_GE(q->SingleQueries()->Count(), 1);
  auto* single = QuarloDynCast<TGClass_GQSingleQuery>(q->SingleQueries()->GetLastCollectionItem());
  EXPECT_EQ(single->QueryType(), gqsqt_UserSQL);
  EXPECT_EQ(single->UserSQL()->SQL(), QStringLiteral("SELECT 1"));
  // Every cut of the file raises and leaves the query as it was.
  for (qsizetype n = 1; n < bytes.size(); n += 7) {
    auto kept = TGClass_GQQuery::CreateRoot();
    kept->SetQueryName(QStringLiteral("Kept"));
    TQuarloStream cut(bytes.left(n));
    EXPECT_THROW(kept->LoadQuarloClassFromStream(cut), EQuarloError) << n;
    EXPECT_EQ(kept->QueryName(), QStringLiteral("Kept"));
    EXPECT_EQ(StreamStringMode(), 3);
  }
}

}  // namespace
