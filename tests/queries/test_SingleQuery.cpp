// The single query's SQL fragments, its tables and templates.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include "QueryTestSupport.h"
#include "base/EXT_EXC.h"
#include "base/SysErrors.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "queries/TG_GQQueries.h"
#include "queries/TG_GQSingleQuery.h"

namespace {
// A list of table names for the fragment builders.
struct Tabs : TStringList {
  // Lets a call write its table names in braces, in the order the builders get them. That order
  // counts: the first name is the one the other tables are joined to and the one a default sort
  // uses.
  Tabs(std::initializer_list<const char*> ANames) {
    for (const char* n : ANames) Add(QString::fromUtf8(n));
  }
};
}  // namespace

class SingleQuery : public QueryTest {};

TEST_F(SingleQuery, NewQueryIsAnUnnamedTemplate) {
  auto q = TGClass_GQSingleQuery::CreateRoot();
  EXPECT_EQ(q->QueryName(), QStringLiteral("Unnamed"));
  EXPECT_EQ(q->QueryType(), gqsqt_UserTemplate);
  EXPECT_EQ(q->EmbeddedLayoutLayer, -1);
  EXPECT_EQ(q->DetectTableStructureOptions(), TGQ_DetectTableStructureOptions(dtsopt_LongTableNames));
  // Even with its own name emptied, the query must still give a readable class name.
  q->SetQueryName(QString());
  EXPECT_EQ(q->GetUserClassName(), QStringLiteral("Sub-query"));
}

TEST_F(SingleQuery, JoinsAndProjectRestriction) {
  auto q = TGClass_GQSingleQuery::CreateRoot();
  // One table has no partner to join, so the condition is an empty string and not an empty pair of
  // brackets.
  EXPECT_EQ(q->GetDatabaseJoinedWhere(Tabs({"T1"})), QString());
  EXPECT_EQ(q->GetProjectJoinedWhere(QStringLiteral("P1"), Tabs({"T1"})), QStringLiteral("(T1.PRJ_ID = 'P1')"));
  // Each further table is joined to the first, not to its neighbour: T3 is compared with T1, never
  // with T2. Both PRJ_ID and LOCID are needed in each pair.
  EXPECT_EQ(q->GetDatabaseJoinedWhere(Tabs({"T1", "T2", "T3"})),
            QStringLiteral("(T1.PRJ_ID = T2.PRJ_ID) AND (T1.LOCID = T2.LOCID) AND (T1.PRJ_ID = T3.PRJ_ID) AND "
                           "(T1.LOCID = T3.LOCID)"));
  // When the project is given, each table gets its own PRJ_ID restriction, so the join between
  // them needs only LOCID. The quote in O'N is doubled because the value stands in the text as a
  // literal.
  EXPECT_EQ(q->GetProjectJoinedWhere(QStringLiteral("O'N"), Tabs({"T1", "T2"})),
            QStringLiteral("(T1.PRJ_ID = 'O''N') AND (T2.PRJ_ID = 'O''N') AND (T1.LOCID = T2.LOCID)"));
  // The fragment form has the same conditions in the same order, but with a placeholder for each
  // project literal. Its values are raw, without the doubled quote, and the project occurs twice
  // because two placeholders need it.
  const TQXO_SQLFragment f = q->GetProjectJoinedWhereFragment(QStringLiteral("O'N"), Tabs({"T1", "T2"}));
  EXPECT_EQ(f.Text, QStringLiteral("(T1.PRJ_ID = ?) AND (T2.PRJ_ID = ?) AND (T1.LOCID = T2.LOCID)"));
  EXPECT_EQ(f.Values, QVariantList({QStringLiteral("O'N"), QStringLiteral("O'N")}));
  // A table name is an identifier and cannot be bound as a value, so a name with other characters
  // in it is refused with an exception.
  EXPECT_THROW(q->GetDatabaseJoinedWhere(Tabs({"T1", "T2;DROP"})), EQuarloError);
}

TEST_F(SingleQuery, AppendWhereAndOrderBy) {
  auto q = TGClass_GQSingleQuery::CreateRoot();
  // The query has no conditions of its own yet, so whatever comes in goes out unchanged, an empty
  // string included.
  EXPECT_EQ(q->AppendWhere(QStringLiteral("(A)"), 0), QStringLiteral("(A)"));
  EXPECT_EQ(q->AppendWhere(QString(), 0), QString());
  q->Where()->AddOr()->AddAnd(QStringLiteral("X"), QStringLiteral(">1"), true);
  q->Where()->CheckFinalConditions();
  // With nothing in front of it the query's condition stands alone; the AND appears only when
  // there is a left side to link.
  EXPECT_EQ(q->AppendWhere(QString(), 0), QStringLiteral("(X >1)"));
  EXPECT_EQ(q->AppendWhere(QStringLiteral("(A)"), 0), QStringLiteral("(A) AND (X >1)"));
  // Without orders or sorted visuals a default sort on the first table applies, and the result
  // type picks its column: LOCID here, INVID for the next one. T1 plays no part.
  EXPECT_EQ(q->GetOrderBy(gqqrt_loc, Tabs({"T0", "T1"})), QStringLiteral(" ORDER BY T0.LOCID"));
  EXPECT_EQ(q->GetOrderBy(gqqrt_mes, Tabs({"T0"})), QStringLiteral(" ORDER BY T0.INVID"));
  q->Orders()->AddOrder(QStringLiteral("T0.A"));
  q->Visuals()->AddVisual(QStringLiteral("T0.B"), QString(), gqvs_DescSort);
  // Explicit sorting replaces the default, so LOCID is gone. Orders come before the visuals' sorts
  // here.
  EXPECT_EQ(q->GetOrderBy(gqqrt_loc, Tabs({"T0"})), QStringLiteral(" ORDER BY T0.A, T0.B DESC"));
  // With true the visuals' sorts come first. This call returns only the list, without the ORDER BY
  // keyword, and its second argument holds field names instead of tables.
  EXPECT_EQ(q->GetVisualAndOrderOrderBy(true, Tabs({"T0.A", "T0.B"})), QStringLiteral("T0.B DESC, T0.A"));
}

TEST_F(SingleQuery, TablesListsAndMeasurementTables) {
  auto q = TGClass_GQSingleQuery::CreateRoot();
  TGClass_GQTables* t = q->Tables();
  t->AddTable(QStringLiteral("T1"));
  t->AddTable(QStringLiteral("T2"));
  EXPECT_EQ(t->TablesSelectAll(), QStringLiteral("T1.*,T2.*"));
  // Table names are found without regard to case.
  EXPECT_TRUE(t->HasTable(QStringLiteral("t2")));
  t->AddTable(QStringLiteral("QUARLO_MES_GW1VAL01"));
  t->AddTable(QStringLiteral("QUARLO_MES_BOHTAB01X"));
  // The short name may differ in case from the registered table, but the full name comes back as
  // it was added. Without a match the result is an empty string, not an error.
  EXPECT_EQ(t->GetFullMESTableName(QStringLiteral("QUARLO"), QStringLiteral("boh")), QStringLiteral("QUARLO_MES_BOHTAB01X"));
  EXPECT_EQ(t->GetFullMESTableName(QStringLiteral("QUARLO"), QStringLiteral("XYZ")), QString());
  EXPECT_EQ(t->GetFullMESTableName(QStringLiteral("quarlo"), QStringLiteral("GW1")), QString());
}

TEST_F(SingleQuery, OwnerNamesQualifyIdentifierTokensOnly) {
  auto q = TGClass_GQSingleQuery::CreateRoot();
  TGClass_GQTables* t = q->Tables();
  t->AddTable(QStringLiteral("LOC"));
  // LOC is also the beginning of LOCREG, so a plain text replacement would put the owner in front
  // of LOCREG twice.
  t->AddTable(QStringLiteral("LOCREG"));
  // The cases pin what counts as a table token. Names keep the case they were written in; quoted
  // text and line comments stay untouched. The doubled quote in 'it''s LOC' does not end the
  // literal, while the line break does end the comment, so the LOC after it is qualified. A name
  // that follows a dot, as in X.LOC, is a column and is left alone.
  struct TCase {
    const char* SQL;
    const char* Expected;
  } cases[] = {
      {"SELECT LOC.X, locreg.Y FROM LOC, LOCREG", "SELECT dbo.LOC.X, dbo.locreg.Y FROM dbo.LOC, dbo.LOCREG"},
      {"WHERE LOC.NAME = 'LOCAL' AND B = \"LOC\"", "WHERE dbo.LOC.NAME = 'LOCAL' AND B = \"LOC\""},
      {"WHERE A = 'it''s LOC' -- LOC\nAND LOC.Y=1", "WHERE A = 'it''s LOC' -- LOC\nAND dbo.LOC.Y=1"},
      {"X.LOC", "X.LOC"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(t->AddDBOwnerNames(QStringLiteral("dbo."), QString::fromUtf8(c.SQL)), QString::fromUtf8(c.Expected)) << c.SQL;
  EXPECT_EQ(t->AddDBOwnerNames(QString(), QStringLiteral("LOC")), QStringLiteral("LOC"));
}

TEST_F(SingleQuery, UserSQLMustBeginWithASelect) {
  auto q = TGClass_GQSingleQuery::CreateRoot();
  // The first word is accepted in any case, and the text is returned exactly as it was set.
  for (const char* ok : {"select * from T", "EXEC p", "Transform x"}) {
    q->UserSQL()->SetSQL(QString::fromUtf8(ok));
    EXPECT_EQ(q->CheckAlternateSQL(), QString::fromUtf8(ok));
  }
  // The check looks at the very start of the text: a leading blank is enough to be refused, as is
  // a WITH clause, even though it ends in a SELECT.
  for (const char* bad : {" SELECT 1", "WITH a AS (SELECT 1) SELECT * FROM a", "DELETE FROM T", ""}) {
    q->UserSQL()->SetSQL(QString::fromUtf8(bad));
    try {
      q->CheckAlternateSQL();
      // Reached only when nothing was thrown. The explicit try is used because the error number
      // has to be checked as well as the exception type.
      ADD_FAILURE() << bad;
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), 2566) << bad;
    }
  }
}

TEST_F(SingleQuery, FieldFunctionsGiveTheirTableField) {
  auto q = TGClass_GQSingleQuery::CreateRoot();
  q->Tables()->AddTable(QStringLiteral("LOC_LOCREG"));
  bool detected = false;
  // The field is taken out of the function in the case it was written in, although the table was
  // registered in upper case.
  EXPECT_EQ(q->CheckFieldFunction(QStringLiteral("UPPER(loc_locreg.longname)"), detected),
            QStringLiteral("loc_locreg.longname"));
  EXPECT_TRUE(detected);
  // The flag is still true from the call before, so this also shows that a plain field sets it
  // back to false.
  EXPECT_EQ(q->CheckFieldFunction(QStringLiteral("loc_locreg.longname"), detected), QStringLiteral("loc_locreg.longname"));
  EXPECT_FALSE(detected);
  // The table is not one of the query's, so the whole expression comes back, yet the flag is true.
  // True therefore means that a function was seen, not that a field was taken out of it.
  EXPECT_EQ(q->CheckFieldFunction(QStringLiteral("MAX(OTHER.X)"), detected), QStringLiteral("MAX(OTHER.X)"));
  EXPECT_TRUE(detected);
}

TEST_F(SingleQuery, TemplateRestrictionsToTheStartObject) {
  auto q = TGClass_GQSingleQuery::CreateRoot();
  q->SetDefaultTemplateFieldsToTable(QStringLiteral("T"), templateFields_Where);
  // The identifier is read by position: six characters of project, P00012, then four digits of
  // location, 0042, then the rest. LOCID is compared as a number, so 0042 becomes 42.
  const QString id = QStringLiteral("P00012") + QStringLiteral("0042GW1001");
  EXPECT_EQ(q->GetUserTemplateObjIDWhere(gqqn_Location, id, false), QStringLiteral("(T.PRJ_ID = 'P00012') AND (T.LOCID = 42)"));
  // With true the restriction holds placeholders instead of the identifier's parts. $PRJID stays
  // in quotes as text, $LOCID stands bare as a number.
  EXPECT_EQ(q->GetUserTemplateObjIDWhere(gqqn_Location, id, true), QStringLiteral("(T.PRJ_ID = '$PRJID') AND (T.LOCID = $LOCID)"));
  // A measurement point is restricted by the whole identifier, not by its parts.
  EXPECT_EQ(q->GetUserTemplateObjIDWhere(gqqn_Mespoint, id, false), QStringLiteral("(T.INVID = '") + id + QStringLiteral("')"));
  EXPECT_EQ(q->GetUserTemplateObjIDWhere(gqqn_Database, id, false), QString());
  // AB12 stands where the four location digits belong and cannot be converted to a number.
  EXPECT_THROW(q->GetUserTemplateObjIDWhere(gqqn_Location, QStringLiteral("P00012AB12"), false), EConvertError);
  const TQXO_SQLFragment f = q->GetUserTemplateObjIDWhereFragment(gqqn_Location, id);
  // Only the project is bound. The location has already been converted to a number, so it can stay
  // in the text.
  EXPECT_EQ(f.Text, QStringLiteral("(T.PRJ_ID = ?) AND (T.LOCID = 42)"));
  EXPECT_EQ(f.Values, QVariantList({QStringLiteral("P00012")}));
  // An empty project GUID field becomes "ProjectGUID" and stays so.
  q->TemplateDef()->TemplateWhereFields()->SetWhereProjectGUIDField(QString());
  EXPECT_EQ(q->GetUserTemplateObjIDWhere(gqqn_Project, QStringLiteral("{G'}"), false), QStringLiteral("(ProjectGUID = '{G''}')"));
  EXPECT_EQ(q->TemplateDef()->TemplateWhereFields()->WhereProjectGUIDField(), QStringLiteral("ProjectGUID"));
}

TEST_F(SingleQuery, LocationRegistryTemplateAndItsParameters) {
  auto q = TGClass_GQSingleQuery::CreateRoot();
  q->InitLocRegQuery(QStringLiteral("QUARLO"));
  EXPECT_EQ(q->Tables()->TablesSelectAll(), QStringLiteral("QUARLO_LOC_LOCREG.*"));
  EXPECT_EQ(q->TemplateDef()->TemplateDestFields()->DestEPSGField(), QStringLiteral("QUARLO_LOC_LOCREG.EPSG"));
  EXPECT_EQ(q->TemplateDef()->TemplateWhereFields()->WhereINVIDField(), QStringLiteral("QUARLO_LOC_LOCREG.INVID"));
  q->Where()->AddOr()->AddAnd(QStringLiteral("QUARLO_LOC_LOCREG.X"), QStringLiteral(">1"), true);
  // Each item is a keyword, an equals sign and its clause. The owner name is passed with its dot
  // and must reach every clause, the added condition and the template's own LONGNAME sort
  // included.
  TStringList items;
  q->GetTemplateSQLParams(QStringLiteral("dbo."), items);
  EXPECT_EQ(ListOf(items), QStringList({"SELECT=dbo.QUARLO_LOC_LOCREG.*", "FROM=dbo.QUARLO_LOC_LOCREG",
                                        "WHERE=(dbo.QUARLO_LOC_LOCREG.X >1)", "ORDER BY=dbo.QUARLO_LOC_LOCREG.LONGNAME"}).join(u'|'));
}

TEST_F(SingleQuery, ProjectRenamesInUserSQL) {
  auto q = TGClass_GQSingleQuery::CreateRoot();
  q->UserSQL()->SetSQL(QStringLiteral("SELECT * FROM T WHERE PRJ_ID = 'P1' OR X = 'p1' OR Y = 'P10'"));
  q->ChangeQueryPrjID(QStringLiteral("P1"), QStringLiteral("P2"));
  // Only a literal that equals the old identifier as a whole and in the same case is renamed: 'p1'
  // differs in case, and 'P10' merely begins with P1.
  EXPECT_EQ(q->UserSQL()->SQL(), QStringLiteral("SELECT * FROM T WHERE PRJ_ID = 'P2' OR X = 'p1' OR Y = 'P10'"));
}

TEST_F(SingleQuery, LoadedResults) {
  auto q = TGClass_GQSingleQuery::CreateRoot();
  q->LoadedResults.Add(tmofot_location, QStringLiteral("A"));
  q->LoadedResults.Add(tmofot_location, QString());
  q->LoadedResults.Add(tmofot_mespoint, QStringLiteral("B"));
  q->LoadedResults.Add(tmofot_location, QString());
  EXPECT_EQ(q->LoadedResults.FindResult(tmofot_mespoint, QStringLiteral("B"))->ResultINVID, QStringLiteral("B"));
  // Unlike table names, identifiers are compared with regard to case.
  EXPECT_EQ(q->LoadedResults.FindResult(tmofot_location, QStringLiteral("b")), nullptr);
  q->LoadedResults.ClearEmptyINVIDResults();
  ASSERT_EQ(q->LoadedResults.Count(), 2);
  EXPECT_EQ(q->LoadedResults.At(0)->ResultINVID, QStringLiteral("A"));
  EXPECT_EQ(q->LoadedResults.At(1)->ResultINVID, QStringLiteral("B"));
  // The first of one kind and identifier answers; removed, the next one does.
  TLoadedSingleQueryResult* first = q->LoadedResults.At(0);
  // A second result with the same kind and identifier is accepted as a separate entry; it does not
  // replace the first.
  TLoadedSingleQueryResult* second = q->LoadedResults.Add(tmofot_location, QStringLiteral("A"));
  EXPECT_EQ(q->LoadedResults.FindResult(tmofot_location, QStringLiteral("A")), first);
  EXPECT_EQ(q->LoadedResults.FindResult(tmofot_mespoint, QStringLiteral("A")), nullptr);
  q->LoadedResults.Remove(first);
  EXPECT_EQ(q->LoadedResults.FindResult(tmofot_location, QStringLiteral("A")), second);
  q->LoadedResults.Clear();
  EXPECT_EQ(q->LoadedResults.FindResult(tmofot_mespoint, QStringLiteral("B")), nullptr);
}

TEST_F(SingleQuery, LoadedResultsAddedAgainAfterClearingAreFoundAnew) {
  // A frame clears its results and loads its objects again, more of them than before: every
  // key finds the result added after the clearing, none a freed one.
  auto q = TGClass_GQSingleQuery::CreateRoot();
  for (int i = 0; i < 40; ++i) q->LoadedResults.Add(tmofot_location, QString::number(i));
  q->LoadedResults.Clear();
  EXPECT_EQ(q->LoadedResults.FindResult(tmofot_location, QStringLiteral("7")), nullptr);
  // Counting down with two kinds per number makes the position predictable: number i has its
  // location at 2 * (299 - i) and its mespoint one further. So 299 is at 0 and 1, and 0 is at 598
  // and 599.
  for (int i = 299; i >= 0; --i) {
    q->LoadedResults.Add(tmofot_location, QString::number(i));
    q->LoadedResults.Add(tmofot_mespoint, QString::number(i));
  }
  ASSERT_EQ(q->LoadedResults.Count(), 600);
  for (int i = 0; i < 300; ++i) {
    const TLoadedSingleQueryResult* loc = q->LoadedResults.FindResult(tmofot_location, QString::number(i));
    const TLoadedSingleQueryResult* mes = q->LoadedResults.FindResult(tmofot_mespoint, QString::number(i));
    ASSERT_NE(loc, nullptr);
    ASSERT_NE(mes, nullptr);
    // Comparing pointers with the list's own entries proves that the lookup gives the very object
    // held at that position, not just one with equal content.
    EXPECT_EQ(loc, q->LoadedResults.At(2 * (299 - i)));
    EXPECT_EQ(mes, q->LoadedResults.At(2 * (299 - i) + 1));
  }
  EXPECT_EQ(q->LoadedResults.FindResult(tmofot_location, QStringLiteral("300")), nullptr);
}

TEST_F(SingleQuery, ListsFindAndRemoveQueries) {
  auto list = TGClass_GQSingleQueries::CreateRoot();
  EXPECT_FALSE(list->HasParams());
  TStringList sources;
  list->GetFrameQueryDataSources(sources);
  EXPECT_EQ(sources.Count(), 0);
  const char* names[] = {"Alpha", "Beta", "Gamma", "Delta"};
  // The two queries of layer 2 are neighbours, so a removal that skips the item after a deleted
  // one would leave Gamma behind.
  const int layers[] = {1, 2, 2, 1};
  for (int i = 0; i < 4; ++i) {
    TGClass_GQSingleQuery* q = list->AddQuery();
    q->SetQueryName(QString::fromUtf8(names[i]));
    q->EmbeddedLayoutLayer = layers[i];
  }
  // The arrow prefix is required, while the name after it is compared without regard to case; the
  // bare name finds nothing.
  EXPECT_EQ(list->FindByGraphicDataSourceName(QStringLiteral("-> BETA")), list->Query(1));
  EXPECT_EQ(list->FindByGraphicDataSourceName(QStringLiteral("Beta")), nullptr);
  list->GetFrameQueryDataSources(sources);
  EXPECT_TRUE(sources[0].endsWith(QStringLiteral("Object frame query [-> Alpha]"))) << sources[0].toStdString();
  list->RemoveEmbeddedLayoutQueries(2);
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(list->Query(0)->QueryName(), QStringLiteral("Alpha"));
  EXPECT_EQ(list->Query(1)->QueryName(), QStringLiteral("Delta"));
  // The marker :? makes a condition a parameter, and one such condition in one query is enough for
  // the whole list to have parameters.
  list->Query(0)->Where()->AddOr()->AddAnd(QStringLiteral("X"), QStringLiteral("= :?"), true);
  EXPECT_TRUE(list->HasParams());
  EXPECT_EQ(list->GetUserClassName(), QStringLiteral("Sub-query"));
  // New items of the list get names no other item has.
  auto fresh = TGClass_GQSingleQueries::CreateRoot();
  fresh->AddQuery();
  fresh->AddQuery();
  EXPECT_EQ(fresh->Query(0)->QueryName(), QStringLiteral("Unnamed"));
  EXPECT_NE(fresh->Query(1)->QueryName().compare(QStringLiteral("unnamed"), Qt::CaseInsensitive), 0);
}

// The statement that runs binds the project identifier and the parameter values: no hostile
// value changes the rows found, while the shown text holds them as doubled-quote literals.
TEST_F(SingleQuery, HostileProjectIdentifiersAndValuesChangeNoRowCount) {
  // Qt keeps connections by name for the whole process, so a fresh name keeps this one apart from
  // others.
  const QString connection = QStringLiteral("sq_") + QUuid::createUuid().toString(QUuid::Id128);
  {
    // The database and its queries live in this inner block because they must be destroyed before
    // removeDatabase is called for their connection.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE L (PRJ_ID VARCHAR(6), LOCID INTEGER, NAME VARCHAR(20))")));
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE F (PRJ_ID VARCHAR(6), LOCID INTEGER, INVID VARCHAR(16))")));
    for (const char* row : {"('P1',1,'a')", "('P1',2,'b')", "('P2',1,'c')"})
      ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO L VALUES ") + QString::fromUtf8(row)));
    for (const char* row : {"('P1',1,'x')", "('P2',1,'y')"})
      ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO F VALUES ") + QString::fromUtf8(row)));
    // Counts the rows of both tables that meet a fragment. Values are bound by position, so their
    // order must match the placeholders in the text.
    const auto count = [&](const TQXO_SQLFragment& AWhere) {
      QSqlQuery sel(db);
      EXPECT_TRUE(sel.prepare(QStringLiteral("SELECT COUNT(*) FROM L, F WHERE ") + AWhere.Text));
      for (const QVariant& v : AWhere.Values) sel.addBindValue(v);
      EXPECT_TRUE(sel.exec() && sel.next());
      return sel.value(0).toInt();
    };
    auto single = TGClass_GQSingleQuery::CreateRoot();
    single->Where()->AddOr()->AddAnd(QStringLiteral("L.NAME"), QStringLiteral("<> :?"), true);
    TGClass_GQAnd* cond = single->Where()->Or(0)->And(0);
    // The parameter is given twice: as a quoted literal for the shown text and as the raw value
    // for binding.
    cond->SetFinalConditionParam(SQLStringLiteral(QStringLiteral("zz")), QStringLiteral("zz"));
    // The control case: P1 has locations 1 and 2 in L but only 1 in F, so the join leaves one row,
    // and its name 'a' differs from 'zz'. Without it, the zero counts below could come from a
    // statement that never finds anything.
    EXPECT_EQ(count(single->AppendWhereFragment(single->GetProjectJoinedWhereFragment(QStringLiteral("P1"), Tabs({"L", "F"})),
                                                qbusqlo_Execute)),
              1);
    // The last two are LIKE wildcards: as patterns they would match P1, but compared for equality
    // they match no project.
    for (const char* hostile : {"P1' OR '1'='1", "P1\\' OR 1=1 --", "P1;DELETE FROM L", "P1--", "%", "P_"}) {
      const QString value = QString::fromUtf8(hostile);
      // The same text serves as parameter and as project identifier, so both ways into the
      // statement are tried at once.
      cond->SetFinalConditionParam(SQLStringLiteral(value), value);
      const TQXO_SQLFragment f =
          single->AppendWhereFragment(single->GetProjectJoinedWhereFragment(value, Tabs({"L", "F"})), qbusqlo_Execute);
      EXPECT_FALSE(f.Text.contains(value)) << hostile;
      EXPECT_EQ(count(f), 0) << hostile;
      EXPECT_TRUE(single->GetProjectJoinedWhere(value, Tabs({"L"})).contains(SQLStringLiteral(value))) << hostile;
    }
    QSqlQuery all(db);
    // One of the values carries a DELETE, so the three rows of L must still be there at the end.
    ASSERT_TRUE(all.exec(QStringLiteral("SELECT COUNT(*) FROM L")) && all.next());
    EXPECT_EQ(all.value(0).toInt(), 3);
  }
  QSqlDatabase::removeDatabase(connection);
}
