// Parameters, macros and condition texts; system queries; templates and hints; the hash
// index of result objects; the query runner of the database.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "QueryTestSupport.h"
#include "base/Clock.h"
#include "base/NumberText.h"
#include "base/StoredDates.h"
#include "config/TG_QuarloConfig.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_QuarloTree.h"
#include "project/TG_Database.h"
#include "queries/TG_GQDatabaseQueries.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQQueryHelper.h"
#include "queries/TG_GQResult.h"
#include "queries/TG_GQSystemQueries.h"

namespace {
// The tests change things that outlive them: the clock, the handlers of the user interface, the
// global system queries and the database hooks. All are put back after each test; otherwise the
// fixed clock of the date test would still hold in the tests after it.
class QueryParams : public QueryTest {
 protected:
  void TearDown() override {
    SetNowClock(nullptr);
    QuarloUIBridge().Reset();
    FreeGlobalSystemQueries();
    ResetDatabaseQueryHooks();
  }
  // Gives a query with one user join over LOCREG, to which a test adds its conditions. The single
  // query belongs to the returned query, so a test must hold the returned pointer for as long as
  // it uses Query(0).
  TQuarloPtr<TGClass_GQQuery> Query() {
    TQuarloPtr<TGClass_GQQuery> q = TGClass_GQQuery::CreateRoot();
    TGClass_GQSingleQuery* s = q->SingleQueries()->AddQuery();
    s->SetQueryType(gqsqt_UserJoin);
    s->Tables()->AddTable(QStringLiteral("LOCREG"));
    return q;
  }
};

TEST_F(QueryParams, OpenParametersAskOnlyWhereADialogMayAsk) {
  auto q = Query();
  TGClass_GQSingleQuery* s = q->SingleQueries()->Query(0);
  // The mark ":?" stands for a value that is still to be given, which makes this parameter open.
  s->Where()->AddOr()->AddAnd(QStringLiteral("LOCREG.LOCID"), QStringLiteral(">= :?"), true);
  TGClass_GQQueryHelper h;
  EXPECT_FALSE(h.ParamsNeeded(nullptr, s, 0));  // open, no input handler
  EXPECT_TRUE(h.ParamsNeeded(nullptr, s, tsqps_DisableDialog));
  q->GetNewParams = true;
  // GetNewParams outweighs the flag that disables the dialog. The call that gave true two lines
  // above now gives false, because new values are wanted and there is no handler to ask for them.
  EXPECT_FALSE(h.ParamsNeeded(nullptr, s, tsqps_DisableDialog));
  int asked = 0;
  // The handler counts its calls and answers true in one expression. The count is needed because
  // true alone proves little: the same call gave true earlier without any handler.
  QuarloUIBridge().SetUIOnInputQueryParams([&](void*, void*) { return ++asked > 0; });
  EXPECT_TRUE(h.ParamsNeeded(nullptr, s, tsqps_DisableDialog));
  EXPECT_EQ(asked, 1);
}

TEST_F(QueryParams, TheDateMacroCountsInDays) {
  // The fraction .75 is there to be dropped: the texts expected below hold the date without a
  // time, and the day is not rounded up to 16.03.2023.
  SetNowClock([] { return TDateTime(45000.75); });  // 15.03.2023 18:00
  TGClass_GQQueryHelper h;
  auto q = Query();
  TGClass_GQAnd* a = q->SingleQueries()->Query(0)->Where()->AddOr()->AddAnd(QStringLiteral("LOCREG.CREADATE"),
                                                                            QStringLiteral(">= :?"), true);
  // The cases are the plain macro, a macro in lower case with one day taken off (15.03. becomes
  // 14.03.), and an offset that is no number, which counts as no offset.
  const struct {
    const char* Default;
    const char* Expected;
  } cases[] = {{"$%SYSDATE$", "15.03.2023"}, {"$%sysdate$-1", "14.03.2023"}, {"$%SYSDATE$+*", "15.03.2023"}};
  for (const auto& c : cases) {
    // Each case starts without a value, so a call that assigns nothing fails here instead of
    // passing with a text left by the case before.
    a->ClearParam();
    h.AssignDefaultParamValue(nullptr, a, quardft_Text, QString::fromLatin1(c.Default));
    EXPECT_EQ(a->RuntimeParam, QString::fromLatin1(c.Expected)) << c.Default;
  }
  // A value in force stays, whatever the caller passes.
  TStringList values;
  values.Add(QStringLiteral("X=01.01.2000"));
  h.AssignExternalParams(nullptr, q->SingleQueries()->Query(0), values);
  // The text still in force is the one the third case assigned.
  EXPECT_EQ(a->RuntimeParam, QStringLiteral("15.03.2023"));
}

TEST_F(QueryParams, TypedMacrosMatchWholeNamesInTheirOrder) {
  TGClass_GQQueryHelper h;
  TStringList params;
  params.Add(QStringLiteral("ID=5"));
  // A typed macro is a type and a parameter name written together: NUMERIC and ID take the value
  // of the entry ID=5. A number goes in bare, while the string macro further down puts its value
  // in quotes.
  EXPECT_EQ(h.AssignUserSQLQueryParams(nullptr, params, QStringLiteral("X = %NUMERICID")), QStringLiteral("X = 5"));
  // The single entry ID=5 fills the numeric macro; the string macro of the same name stays in the
  // text as it was written.
  EXPECT_EQ(h.AssignUserSQLQueryParams(nullptr, params, QStringLiteral("%NUMERICID %STRINGID")),
            QStringLiteral("5 %STRINGID"));
  TQueryStatement bound;
  // With a statement passed in, the value does not enter the text. A question mark takes its place
  // and the value joins the list, in the type the macro names: the entry is the text 5, yet a
  // QDateTime is bound.
  h.AssignUserSQLQueryParams(nullptr, params, QStringLiteral("D = %DATETIMEID"), &bound);
  EXPECT_EQ(bound.Text, QStringLiteral("D = ?"));
  ASSERT_EQ(bound.Values.size(), 1);
  EXPECT_EQ(bound.Values[0].typeId(), QMetaType::QDateTime);
  // "%STRINGPARAM1" is no part of "%STRINGPARAM10".
  params.Clear();
  // The longer name stands first in the text on purpose. A plain text replacement of %STRINGPARAM1
  // would also hit the beginning of %STRINGPARAM10 and leave 'a'0 there.
  params.Add(QStringLiteral("PARAM1=a"));
  EXPECT_EQ(h.AssignUserSQLQueryParams(nullptr, params, QStringLiteral("%STRINGPARAM10, %STRINGPARAM1")),
            QStringLiteral("%STRINGPARAM10, 'a'"));
  // The preview takes no parameter list and fills in sample values by type: 'JD' for a string and
  // 0 for a number. The rule of whole names holds here as well, so the macro ending in 10 stays.
  EXPECT_EQ(h.AssignPreviewParamValues(nullptr, QStringLiteral("%STRINGPARAM1 %NUMERICPARAM2 %STRINGPARAM10")),
            QStringLiteral("'JD' 0 %STRINGPARAM10"));
}

TEST_F(QueryParams, InListsTakeLiteralsOnly) {
  TGClass_GQQueryHelper h;
  auto q = Query();
  TGClass_GQAnd* a = q->SingleQueries()->Query(0)->Where()->AddOr()->AddAnd(QStringLiteral("LOCREG.LONGNAME"),
                                                                            QStringLiteral("IN :?"), true);
  a->SetLastOperator(QStringLiteral("IN"));
  // One default text yields three results that must agree: the condition with its literals, the
  // condition with one question mark per literal, and the list of values. The doubled quote stays
  // doubled in the text and becomes a single one in the value, it's.
  h.AssignDefaultParamValue(nullptr, a, quardft_Text, QStringLiteral("('a', 'it''s')"));
  EXPECT_EQ(a->FinalCondition, QStringLiteral("IN('a', 'it''s')"));
  EXPECT_EQ(a->FinalBoundCondition, QStringLiteral("IN (?, ?)"));
  EXPECT_EQ(a->FinalValue.toList(), (QVariantList{QStringLiteral("a"), QStringLiteral("it's")}));
  // The texts fail in different ways: something after the closing bracket, a subselect, no closing
  // bracket, no brackets at all, and a semicolon between the numbers. Each has to throw, so that
  // no part of it ends up in a condition.
  for (const char* bad : {"('a') OR 1=1", "(SELECT 1)", "('a'", "1, 2", "(1; 2)"}) {
    a->ClearParam();
    EXPECT_ANY_THROW(h.AssignDefaultParamValue(nullptr, a, quardft_Text, QString::fromLatin1(bad))) << bad;
  }
}

TEST_F(QueryParams, TheConditionTextReadsGroupByGroup) {
  auto q = Query();
  TGClass_GQSingleQuery* s = q->SingleQueries()->Query(0);
  // Conditions inside one group are joined by And, the groups themselves by Or. Two conditions in
  // the first group and one in the second make both words appear in the text.
  TGClass_GQOr* g1 = s->Where()->AddOr();
  g1->AddAnd(QStringLiteral("LOCREG.LOCID"), QStringLiteral(">= 1"), true);
  g1->AddAnd(QStringLiteral("LOCREG.PRJ_ID"), QStringLiteral("= :?"), true);
  s->Where()->AddOr()->AddAnd(QStringLiteral("LOCREG.LONGNAME"), QStringLiteral("='A'"), true);
  TGClass_GQQueryHelper h;
  // The open value of the second condition is shown as three dashes. PRJ_ID appears under a
  // caption, while the other two fields keep their table and field names. The text is compared
  // exactly, blanks and line ends included.
  EXPECT_EQ(h.GetConditionDescription(nullptr, s),
            QStringLiteral("If\r\n\r\n    LOCREG.LOCID  >= 1\r\n    And\r\n    Quarlo Project ID   =    ---\r\n\r\n"
                           "Or\r\n\r\n    LOCREG.LONGNAME  ='A'"));
  // Without any group the description is four dashes, which differs from the three dashes of an
  // open value.
  s->Where()->FreeAll();
  EXPECT_EQ(h.GetConditionDescription(nullptr, s), QStringLiteral("----"));
}

TEST_F(QueryParams, UserSQLMacrosTakeIdentifiersOfTheirShape) {
  // With no identifier the location number becomes 0 and not an empty text, so a statement that
  // compares it with a number can still be read. The other two macros become empty.
  EXPECT_EQ(ReplaceUserSQLMacros(QStringLiteral("$LOCID$|$INVID$|$PRJID$"), QString(), QString()), QStringLiteral("0||"));
  // The identifier is cut by position: P00001 is the project, 0012 the number, GW1001 the rest.
  // The number loses its zeros and becomes 12. Macro names match in any case, and the schema text
  // brings its own dot.
  EXPECT_EQ(ReplaceUserSQLMacros(QStringLiteral("$locid$ $Schema$T"), QStringLiteral("P000010012GW1001"),
                                 QStringLiteral("dbo.")),
            QStringLiteral("12 dbo.T"));
  // A quote inside the identifier breaks the expected shape, so the macro gives nothing and the
  // two quotes around it remain a closed pair.
  EXPECT_EQ(ReplaceUserSQLMacros(QStringLiteral("'$INVID$'"), QStringLiteral("P0000100'2GW1001"), QString()),
            QStringLiteral("''"));
  // A project stored with a shorter id (noted as its project list notes it): its identifiers
  // are shorter by as much.
  NoteProjectID(QStringLiteral("AB12"));
  // The noted id AB12 decides where the project ends: AB12, 0012, GW1001. Cut after six
  // characters, the project would be AB1200 and the number would read 12GW.
  EXPECT_EQ(ReplaceUserSQLMacros(QStringLiteral("$PRJID$|$LOCID$|$INVID$"), QStringLiteral("AB120012GW1001"), QString()),
            QStringLiteral("AB12|12|AB120012GW1001"));
  // The noted ids are shared beyond this test and TearDown does not clear them. If AB12 stayed, a
  // later identifier that begins with it would be cut after four characters.
  ForgetProjectIDs();
  // The schema is put into the statement as it stands, so a text that is not a plain name with its
  // dot throws, unlike "dbo." above.
  EXPECT_THROW(ReplaceUserSQLMacros(QStringLiteral("$Schema$"), QString(), QStringLiteral("x;drop.")), EQuarloError);
}

TEST_F(QueryParams, TemplatesWithoutDistinctAndTheirLabelColumns) {
  auto q = TGClass_GQQuery::CreateRoot();
  q->InitLocTypeQuery(QString(), QStringLiteral("QUARLO"));
  TGClass_GQSingleQuery* s = q->SingleQueries()->Query(0);
  // The template itself asks for DISTINCT, so the second call below shows that the option
  // overrides it for that one statement.
  s->TemplateDef()->SetQOMDistinct(true);
  TGClass_GQQOMQuery qom;
  EXPECT_TRUE(qom.GetExecuteSQL(nullptr, s, QString(), gqqrt_loc, 0).startsWith(QStringLiteral("SELECT DISTINCT ")));
  // The two key columns come first and the label column third, and the rows are sorted by the
  // label. The two blanks before ORDER BY belong to the expected text, as the whole statement is
  // compared.
  EXPECT_EQ(qom.GetExecuteSQL(nullptr, s, QString(), gqqrt_loc, qbusqlo_NoDistinct),
            QStringLiteral("SELECT QUARLO_LOC_LOCREG.PRJ_ID, QUARLO_LOC_LOCREG.LOCID, QUARLO_LOC_LOCREG.LONGNAME FROM "
                           "QUARLO_LOC_LOCREG  ORDER BY QUARLO_LOC_LOCREG.LONGNAME"));
}

TEST_F(QueryParams, TemplateTreesAndTheirJoins) {
  auto q = TGClass_GQQuery::CreateRoot();
  TGClass_GQQueryHelper h;
  // Prepares the templates with a tree that is thrown away and reads their names from the list
  // kept in the query. Each call must fill that list anew: the last check expects exactly one name
  // after "All objects" was in the list before.
  auto captions = [&](TBuildQueryTemplateOptions o) {
    auto tree = TGClass_QuarloTree::CreateRoot();
    h.PrepareTemplates(nullptr, q.get(), tree.get(), o);
    QStringList c;
    for (const auto& t : q->FAllTemplates) c << t->TempTemplateName;
    return c;
  };
  EXPECT_FALSE(captions(bqtop_AddUserSQL).contains(QStringLiteral("All objects")));
  EXPECT_TRUE(captions(bqtop_AddLOCREG).contains(QStringLiteral("All objects")));
  // For measuring points the template "All objects" is left out even though its option is set, so
  // the SQL template remains alone.
  q->SetQueryResultType(gqqrt_mes);
  EXPECT_EQ(captions(bqtop_AddLOCREG | bqtop_AddUserSQL), QStringList{QStringLiteral("Alternative SQL-Command")});
  // Four levels of an LDM data type; the join ends with the message-string table.
  TTableRelations r;
  r.Prefix_LOC = QStringLiteral("QUARLO_LOC_");
  // The order of the items is the order of the joins, and each table is joined to one that stands
  // before it. The texts behind the level are the key columns the join conditions are made from.
  r.Items = {{QStringLiteral("QUARLO_LOC_LOCREG"), jl_Main, "PRJ_ID", "LOCID", "INVID", ""},
             {QStringLiteral("QUARLO_LOC_BOHR"), jl_Level1, "PRJ_ID", "LOCID", "INVID", ""},
             {QStringLiteral("QUARLO_MES_GWCVAL01"), jl_Level2, "INVID", "", "PARAM_DESC", ""},
             {QStringLiteral("QUARLO_SYS_MESSTRS"), jl_Level3, "TAB_DESC", "", "", ""}};
  // The flag picks the partner of the third table: with true it joins the main table by INVID,
  // with false the level directly above it. The last join pairs columns of different names,
  // PARAM_DESC with TAB_DESC. Each join puts all before it in brackets, so four tables open with
  // three.
  EXPECT_EQ(GetRelationsJoin(r, true),
            QStringLiteral("(((QUARLO_LOC_LOCREG INNER JOIN QUARLO_LOC_BOHR ON (QUARLO_LOC_LOCREG.PRJ_ID = "
                           "QUARLO_LOC_BOHR.PRJ_ID) AND (QUARLO_LOC_LOCREG.LOCID = QUARLO_LOC_BOHR.LOCID)) INNER JOIN "
                           "QUARLO_MES_GWCVAL01 ON QUARLO_LOC_LOCREG.INVID = QUARLO_MES_GWCVAL01.INVID) INNER JOIN "
                           "QUARLO_SYS_MESSTRS ON QUARLO_MES_GWCVAL01.PARAM_DESC = QUARLO_SYS_MESSTRS.TAB_DESC)"));
  EXPECT_TRUE(GetRelationsJoin(r, false).contains(QStringLiteral("ON QUARLO_LOC_BOHR.INVID = QUARLO_MES_GWCVAL01.INVID")));
}

TEST_F(QueryParams, HintsOfTheQueryTypes) {
  auto q = TGClass_GQQuery::CreateRoot();
  q->SetQueryResultType(gqqrt_mes);
  TGClass_GQSingleQuery* s = q->SingleQueries()->AddQuery();
  s->SetQueryType(gqsqt_DefaultJoin);
  s->Tables()->AddTable(QStringLiteral("LOCREG"));
  auto defs = TGClass_ObjectTypeDefinitions::CreateRoot();
  TGClass_GQQOMQuery qom;
  EXPECT_TRUE(qom.GetHint(s, defs.get()).startsWith(QStringLiteral("This query looks for all monitoring points")));
  // The definitions passed in were left empty. For another table than LOCREG the hint is then an
  // empty text.
  s->Tables()->Table(0)->SetTableName(QStringLiteral("BOHR"));
  EXPECT_EQ(qom.GetHint(s, defs.get()), QString());
  s->SetQueryType(gqsqt_UserTemplate);
  s->SetQueryDescription(QStringLiteral("Stored text"));
  EXPECT_EQ(qom.GetHint(s, defs.get()), QStringLiteral("Stored text"));
  // This single query belongs to no query, so there is none to ask for the type of the result. The
  // hint must come back empty instead of failing.
  auto lone = TGClass_GQSingleQuery::CreateRoot();
  EXPECT_EQ(qom.GetHint(lone.get(), defs.get()), QString());
}

TEST_F(QueryParams, SystemQueriesLoadFromEveryFolderAndReportChanges) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("a")));
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("b")));
  auto q = TGClass_GQQuery::CreateRoot();
  q->SetQueryName(QStringLiteral("Wells"));
  // The same query is stored in two folders, once with the extension in capitals and once in small
  // letters. Both files have to be loaded.
  q->SaveQuarloClassToFile(dir.filePath(QStringLiteral("a/Wells.QSQ")));
  q->SaveQuarloClassToFile(dir.filePath(QStringLiteral("b/Wells.qsq")));
  {
    // The block ends the life of the file object and so closes the file; its text is on disk
    // before the folder is read.
    QFile broken(dir.filePath(QStringLiteral("b/Broken.QSQ")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a query");
  }
  auto list = TGClass_GQSystemQueries::CreateRoot();
  list->LoadSysQueries(dir.path());
  // The file that cannot be read counts as well. It stays in the list as an entry that is not
  // usable.
  ASSERT_EQ(list->Count(), 3);
  QStringList names;
  for (int i = 0; i < list->Count(); ++i) names << list->SystemQuery(i)->GetUserClassName();
  // Two entries share one name, so a name does not identify a system query; the searches below go
  // by file name.
  EXPECT_EQ(names.count(QStringLiteral("Wells")), 2);
  // The search ignores case. The first try also changes the case of the folder, the second below
  // changes just the file name, and one of them must find the entry.
  TGClass_GQSystemQuery* broken = list->FindSystemQueryByFileName(dir.filePath(QStringLiteral("B/BROKEN.QSQ")).replace(
      dir.path(), dir.path()));
  if (!broken) broken = list->FindSystemQueryByFileName(dir.filePath(QStringLiteral("b/BROKEN.QSQ")));
  ASSERT_NE(broken, nullptr);
  EXPECT_FALSE(broken->Usable());
  // Changed since a copy: the changed file and one added since; never the broken one.
  auto old = TGClass_GQSystemQueries::CreateRoot();
  old->AssignClass(list.get());
  // The items are paired by index, which holds because the copy was filled from this list on the
  // line before and neither has changed since.
  for (int i = 0; i < list->Count(); ++i) old->SystemQuery(i)->AssignRuntime(list->SystemQuery(i));
  TGClass_GQSystemQuery* a = list->FindSystemQueryByFileName(dir.filePath(QStringLiteral("a/Wells.QSQ")));
  ASSERT_NE(a, nullptr);
  a->GQQuery()->SetQueryName(QStringLiteral("Wells 2"));
  auto* added = AddItemOf<TGClass_GQSystemQuery>(list.get());
  // Folder c does not exist yet, so saving this entry has to create it.
  added->FileName = dir.filePath(QStringLiteral("c/New.QSQ"));
  TStringList changed;
  list->GetChangedQueryFiles(changed, old.get());
  // The changed entry comes before the added one, as in the list. The second Wells file is
  // unchanged and must not appear.
  EXPECT_EQ(changed.ToStringList(), (QStringList{a->FileName, added->FileName}));
  // Saving writes the usable ones and creates missing folders; the broken file stays.
  list->SaveSysQueries(changed);
  // The broken file is now named outright for saving. Its bytes must still be the same afterwards,
  // because writing the entry would replace the user's file with an empty query.
  TStringList both;
  both.Add(broken->FileName);
  list->SaveSysQueries(both);
  QFile f(broken->FileName);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("not a query"));
  auto again = TGClass_GQSystemQueries::CreateRoot();
  again->LoadSysQueries(dir.path());
  // Four entries are the two Wells files, the broken one and the new one in folder c. The new list
  // reads from disk, so the name "Wells 2" below proves that the change was written.
  EXPECT_EQ(again->Count(), 4);
  EXPECT_EQ(again->FindSystemQueryByFileName(a->FileName)->GQQuery()->QueryName(), QStringLiteral("Wells 2"));
}

TEST_F(QueryParams, TwoSystemQueryListsInAnotherOrderCompareAsTheSame) {
  // The order of the files does not matter to the user: a comparison of two lists that hold
  // the same queries in another order finds them the same, as it does for changed queries.
  const auto list = [](const QStringList& ANames) {
    auto l = TGClass_GQSystemQueries::CreateRoot();
    for (const QString& name : ANames) {
      auto* item = AddItemOf<TGClass_GQSystemQuery>(l.get());
      // The paths are mere names here; nothing is loaded or saved in this test.
      item->FileName = QStringLiteral("/q/") + name + QStringLiteral(".QSQ");
      item->GQQuery()->SetQueryName(name);
    }
    return l;
  };
  auto left = list({QStringLiteral("Wells"), QStringLiteral("Springs")});
  auto right = list({QStringLiteral("Springs"), QStringLiteral("Wells")});
  auto l = TGClass_QuarloCompareResult::CreateRoot();
  auto r = TGClass_QuarloCompareResult::CreateRoot();
  Compare_CompareClasses(left.get(), right.get(), l.get(), r.get());
  // The comparison fills one result tree per side, with the list itself as the single item at the
  // top. Its state sums up the two lists, and it has to say "same" on both sides.
  ASSERT_EQ(l->ItemCount(), 1);
  EXPECT_EQ(Compare_GetCompareState(l->Items()[0]->AsQuarlo()), ccmpst_SameClass);
  EXPECT_EQ(Compare_GetCompareState(r->Items()[0]->AsQuarlo()), ccmpst_SameClass);
}

TEST_F(QueryParams, ResultObjectsAreFoundThroughTheirIndex) {
  auto result = TGClass_GQResult::CreateRoot();
  TGClass_GQResultObjects* objects = result->Objects();
  // The label repeats the number, so the look-ups below can tell from the label that they got the
  // right object and not a neighbour.
  for (int i = 1; i <= 2000; ++i) objects->AddLocationObject(QStringLiteral("P00001"), i, QString::number(i));
  objects->AddMesPointObject(QStringLiteral("P000010007GW1001"), QStringLiteral("GW1"));
  EXPECT_EQ(objects->FindLocationObject(QStringLiteral("P00001"), 1500)->VisName(), QStringLiteral("1500"));
  EXPECT_EQ(objects->FindMesPointObject(QStringLiteral("P000010007GW1001"))->VisName(), QStringLiteral("GW1"));
  EXPECT_EQ(objects->FindLocationObject(QStringLiteral("P00001"), 2001), nullptr);
  // Removed, sorted and replaced objects are noticed.
  for (TGClass_GQResultObject* o : ItemsOf<TGClass_GQResultObject>(objects)) o->KeepSequence = o->VisName() != QLatin1String("7");
  objects->RemoveUnkeepedSequenceObjects();
  EXPECT_EQ(objects->FindLocationObject(QStringLiteral("P00001"), 7), nullptr);
  // Number 7 was removed and has just been looked up in vain. After it is added again the index
  // may return neither the removed object nor the earlier empty answer.
  objects->AddLocationObject(QStringLiteral("P00001"), 7, QStringLiteral("seven"));
  EXPECT_EQ(objects->FindLocationObject(QStringLiteral("P00001"), 7)->VisName(), QStringLiteral("seven"));
  // Sorting moves the objects to other places in the list; IndexChanged tells the list that places
  // noted before no longer hold.
  objects->SortDown(false);
  objects->IndexChanged();
  EXPECT_EQ(objects->FindLocationObject(QStringLiteral("P00001"), 8)->VisName(), QStringLiteral("8"));
}

// A location is found by its identifier's first ten characters (project id and number with
// leading zeros), whatever the length of the project id or the number: the same object as a
// search of the list for that part.
TEST_F(QueryParams, ALocationIsFoundByTheFirstTenCharactersOfItsIdentifier) {
  auto result = TGClass_GQResult::CreateRoot();
  TGClass_GQResultObjects* objects = result->Objects();
  // The project ids have six, two, no, twelve and again six characters, the last with a letter
  // outside ASCII and a quote.
  const QString projects[] = {QStringLiteral("P00001"), QStringLiteral("P1"), QString(),
                              QStringLiteral("PROJECT-LONG"), QStringLiteral("Pä'0001")};
  const qint32 numbers[] = {0, 7, 42, 9999, 10000, 123456, -3};
  for (const QString& p : projects)
    for (const qint32 n : numbers) objects->AddLocationObject(p, n, p + u'/' + QString::number(n));
  objects->AddMesPointObject(QStringLiteral("P000010007GW1001"), QStringLiteral("GW1"));
  // The plain search that serves as the measure: it walks the list and takes the first location
  // whose identifier begins with the part. For PROJECT-LONG the part is PROJECT-LO whatever the
  // number is, so the number no longer counts and the first match wins.
  const auto searched = [&](const QString& APrj, qint32 ALoc) -> TGClass_GQResultObject* {
    const QString part = (APrj + IntToStrZeroPad(ALoc, 4)).left(10);
    for (TGClass_GQResultObject* o : ItemsOf<TGClass_GQResultObject>(objects))
      if (o->ObjectType() == tmofot_location && o->ObjectIdent().left(10) == part) return o;
    return nullptr;
  };
  for (const QString& p : projects)
    for (const qint32 n : numbers) {
      SCOPED_TRACE((p + u'/' + QString::number(n)).toStdString());
      // Pointers are compared, so both ways must find the very same object, or both must find
      // none.
      EXPECT_EQ(objects->FindLocationObject(p, n), searched(p, n));
      // A project id of six characters and a number of up to four digits: always found.
      if (p.size() == 6 && n >= 0 && n <= 9999) {
        EXPECT_NE(objects->FindLocationObject(p, n), nullptr);
      }
    }
  EXPECT_EQ(objects->FindLocationObject(QStringLiteral("P00002"), 7), nullptr);
  // P0000 with 10007 gives P000010007, the same ten characters as P00001 with 0007. The look-up
  // must therefore answer with the same object as the plain search, although project and number
  // are split elsewhere.
  EXPECT_EQ(objects->FindLocationObject(QStringLiteral("P0000"), 10007), searched(QStringLiteral("P0000"), 10007));
}

TEST_F(QueryParams, AClearedResultsObjectsServeTheNextRunAsNewOnes) {
  // One run's objects: locations and measuring points, labels of every length.
  struct Row {
    bool Location;
    QString Ident, Label;
  };
  const auto rows = [](int ACount, const QString& APrefix) {
    QList<Row> list;
    for (int i = 0; i < ACount; ++i)
      list.append({i % 3 != 0, QStringLiteral("P00001%1%2").arg(i, 4, 10, QChar(u'0')).arg(i % 3 ? u"???000" : u"GW1001"),
                   APrefix + QString(i % 7, QChar(u'x'))});
    return list;
  };
  const auto fill = [](TGClass_GQResultObjects* AObjects, const QList<Row>& ARows) {
    for (const Row& r : ARows) {
      TGClass_GQResultObject* o = r.Location ? AObjects->AddLocationObject(r.Ident, r.Label)
                                             : AObjects->AddMesPointObject(r.Ident, r.Label);
      o->SourceQueryName = QStringLiteral("run");
    }
  };
  const auto expectSame = [](TGClass_GQResultObjects* AMade, TGClass_GQResultObjects* AFresh) {
    ASSERT_EQ(AMade->Count(), AFresh->Count());
    for (int i = 0; i < AFresh->Count(); ++i) {
      SCOPED_TRACE(i);
      TGClass_GQResultObject* m = AMade->Object(i);
      TGClass_GQResultObject* f = AFresh->Object(i);
      EXPECT_TRUE(TG_Quarlo::Compare_ClassPropertiesIdentical(m, f));
      EXPECT_EQ(m->ObjectType(), f->ObjectType());
      EXPECT_EQ(m->ObjectIdent(), f->ObjectIdent());
      EXPECT_EQ(m->VisName(), f->VisName());
      EXPECT_EQ(m->ExtendedInfo, f->ExtendedInfo);
      EXPECT_EQ(m->KeepSequence, f->KeepSequence);
      EXPECT_EQ(m->SourceQueryName, f->SourceQueryName);
      EXPECT_EQ(m->SortID, f->SortID);
      EXPECT_EQ(m->StateIndex, f->StateIndex);
      EXPECT_EQ(m->ItemCount(), f->ItemCount());
      // The parent is checked against the list at hand, since the two lists differ. An object
      // taken again has to belong to the list that now holds it.
      EXPECT_EQ(m->ParentQuarlo, AMade);
      EXPECT_EQ(AMade->FindObject(f->ObjectType(), f->ObjectIdent()), AMade->FindObject(m->ObjectType(), m->ObjectIdent()));
      EXPECT_EQ(AMade->IndexOf(AMade->FindObject(f->ObjectType(), f->ObjectIdent())),
                AFresh->IndexOf(AFresh->FindObject(f->ObjectType(), f->ObjectIdent())));
    }
  };
  // A second run smaller, as large as, and larger than the first; the first run's objects
  // changed as callers change them (run-time members, a renamed label, a state image).
  for (const int first : {0, 5, 40}) {
    for (const int second : {0, 3, 40, 70}) {
      SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(second));
      auto fresh = TGClass_GQResult::CreateRoot();
      // The second run uses the prefix B and the first one A, so a label left over from the first
      // run shows up in the comparison.
      fill(fresh->Objects(), rows(second, QStringLiteral("B")));
      auto reused = TGClass_GQResult::CreateRoot();
      fill(reused->Objects(), rows(first, QStringLiteral("A")));
      QSet<TG_Quarlo*> before;
      for (TGClass_GQResultObject* o : ItemsOf<TGClass_GQResultObject>(reused->Objects())) {
        before.insert(o);
        // These values differ from those of a new object. If taking an object again did not reset
        // them, the comparison with the fresh list would find them.
        o->ExtendedInfo = QStringLiteral("info");
        o->KeepSequence = true;
        o->SetVisName(QStringLiteral("renamed"));
      }
      TGClass_GQResultObject* shown = first > 1 ? reused->Objects()->Object(1) : nullptr;
      if (shown) shown->StateIndex = 4;
      reused->Clear();
      EXPECT_EQ(reused->Objects()->Count(), 0);
      fill(reused->Objects(), rows(second, QStringLiteral("B")));
      expectSame(reused->Objects(), fresh->Objects());
      // The previous run's plain objects are taken again; one with a state image is not.
      int taken = 0;
      for (TGClass_GQResultObject* o : ItemsOf<TGClass_GQResultObject>(reused->Objects())) taken += before.contains(o);
      // With 40 objects in both runs, 39 are taken again, as the one with the state image drops
      // out. With 5 and then 3 it is 3, since no more are needed, and after an empty first run it
      // is 0.
      EXPECT_EQ(taken, std::min(second, first - (shown ? 1 : 0)));
      // And once more, over objects that were themselves taken again.
      reused->Clear();
      fill(reused->Objects(), rows(second, QStringLiteral("B")));
      expectSame(reused->Objects(), fresh->Objects());
    }
  }
}

// A result whose objects are made on ask holds the same objects, in the same order, as one
// that made them as they were added: read from the rows, asked one by one, made all at
// once, stored, cleared for the next run and filled again.
TEST_F(QueryParams, ResultRowsBecomeTheObjectsAnAddedObjectWouldBe) {
  struct Row {
    bool Location;
    QString Project;
    qint32 Number;
    QString Ident, Label, Source;
  };
  // Two projects in runs, measuring points among the locations, a number past four digits,
  // the same object twice, empty, blank and non-ASCII labels.
  const auto rows = [](int ACount, const QString& APrefix) {
    QList<Row> list;
    for (int i = 0; i < ACount; ++i) {
      const QString prj = i < ACount / 2 ? QStringLiteral("P00001") : QStringLiteral("P00002");
      // Row 5 gets the number 12345. Rows 3 and 504 both get 1; in a run of 10000 both are
      // locations of the first project and so name the same object twice.
      const qint32 number = i % 997 == 5 ? 12345 : (i % 501 == 3 ? 1 : i % 9999);
      QString label = APrefix + QString::number(i);
      // The later lines win where several fit: row 221 divides by 13 and by 17 and gets blanks,
      // row 0 fits all three and gets the label with the non-ASCII letters.
      if (i % 13 == 0) label.clear();
      if (i % 17 == 0) label = QStringLiteral("  ");
      if (i % 19 == 0) label = QStringLiteral("İstasyon ı %1").arg(i);
      const bool location = i % 4 != 1;
      // The number is cut to four digits so that the identifier keeps its layout: 12345 gives
      // 2345, and row 5 of a long run reads P000012345GW105.
      const QString ident = location ? QString() : prj + IntToStrZeroPad(number % 10000, 4) + QStringLiteral("GW1%1").arg(i % 100, 2, 10, QChar(u'0'));
      list.append({location, prj, number, ident, label, i % 2 ? QStringLiteral("first") : QStringLiteral("second")});
    }
    return list;
  };
  const auto fill = [](TGClass_GQResultObjects* AObjects, const QList<Row>& ARows) {
    for (const Row& r : ARows) {
      if (r.Location)
        AObjects->AddLocationRow(r.Project, r.Number, r.Label, r.Source);
      else
        AObjects->AddMesPointRow(r.Ident, r.Label, r.Source);
    }
  };
  const auto expectSameObject = [](TGClass_GQResultObject* ARowMade, TGClass_GQResultObject* AAdded,
                                   const TGClass_GQResultObjects* AOwner) {
    ASSERT_NE(ARowMade, nullptr);
    EXPECT_TRUE(TG_Quarlo::Compare_ClassPropertiesIdentical(ARowMade, AAdded));
    EXPECT_EQ(ARowMade->ObjectType(), AAdded->ObjectType());
    EXPECT_EQ(ARowMade->ObjectIdent(), AAdded->ObjectIdent());
    EXPECT_EQ(ARowMade->VisName(), AAdded->VisName());
    EXPECT_EQ(ARowMade->SourceQueryName, AAdded->SourceQueryName);
    EXPECT_EQ(ARowMade->ExtendedInfo, AAdded->ExtendedInfo);
    EXPECT_EQ(ARowMade->KeepSequence, AAdded->KeepSequence);
    EXPECT_EQ(ARowMade->SortID, AAdded->SortID);
    EXPECT_EQ(ARowMade->StateIndex, AAdded->StateIndex);
    EXPECT_EQ(ARowMade->ItemCount(), AAdded->ItemCount());
    EXPECT_EQ(ARowMade->ParentQuarlo, AOwner);
  };
  // The order of the arguments matters. The second list is asked for its objects, the first one
  // answers by position and through its lists of identifiers, so a list of rows can be checked
  // without making objects from them.
  const auto expectSameAnswers = [](const TGClass_GQResultObjects* ARows, const TGClass_GQResultObjects* AAdded) {
    ASSERT_EQ(ARows->Count(), AAdded->Count());
    for (int i = 0; i < AAdded->Count(); ++i) {
      TGClass_GQResultObject* a = AAdded->Object(i);
      ASSERT_EQ(ARows->IdentAt(i), a->ObjectIdent()) << i;
      ASSERT_EQ(ARows->LabelAt(i), a->VisName()) << i;
      ASSERT_EQ(ARows->TypeAt(i), a->ObjectType()) << i;
    }
    TStringList idsR, idsA, dictR, dictA, typesR, typesA, mesR, mesA, mesDictR, mesDictA;
    ARows->GetObjectIDs(idsR);
    AAdded->GetObjectIDs(idsA);
    ARows->GetObjectIDsDictionary(dictR);
    AAdded->GetObjectIDsDictionary(dictA);
    ARows->GetObjectINVTypes(typesR);
    AAdded->GetObjectINVTypes(typesA);
    ARows->GetObjectIDs(mesR, &mesDictR, QStringLiteral("gw1"));
    AAdded->GetObjectIDs(mesA, &mesDictA, QStringLiteral("gw1"));
    EXPECT_EQ(idsR.Text(), idsA.Text());
    EXPECT_EQ(dictR.Text(), dictA.Text());
    EXPECT_EQ(typesR.Text(), typesA.Text());
    EXPECT_EQ(mesR.Text(), mesA.Text());
    EXPECT_EQ(mesDictR.Text(), mesDictA.Text());
    EXPECT_EQ(ARows->OnlyLocations(), AAdded->OnlyLocations());
    EXPECT_EQ(ARows->OnlyMesPoints(), AAdded->OnlyMesPoints());
    for (const QString& prj : {QStringLiteral("P00001"), QStringLiteral("P00002"), QStringLiteral("P00003")})
      EXPECT_EQ(ARows->UseThisProject(prj), AAdded->UseThisProject(prj)) << prj.toStdString();
  };
  // The look-ups find the object at the same position in both.
  const auto expectSameLookups = [](const TGClass_GQResultObjects* ARows, const TGClass_GQResultObjects* AAdded,
                                    const QList<Row>& ARowList) {
    for (int i = 0; i < ARowList.size(); i += 11) {
      const Row& r = ARowList[i];
      TGClass_GQResultObject* a = r.Location ? AAdded->FindLocationObject(r.Project, r.Number) : AAdded->FindMesPointObject(r.Ident);
      TGClass_GQResultObject* m = r.Location ? ARows->FindLocationObject(r.Project, r.Number) : ARows->FindMesPointObject(r.Ident);
      ASSERT_NE(a, nullptr) << i;
      ASSERT_NE(m, nullptr) << i;
      // The objects belong to two different lists, so identifier and sort number are compared
      // instead of pointers. The check after them uses the pointer: a second way of asking must
      // return the object the first one gave.
      EXPECT_EQ(m->ObjectIdent(), a->ObjectIdent()) << i;
      EXPECT_EQ(m->SortID, a->SortID) << i;
      EXPECT_EQ(ARows->FindObject(a->ObjectType(), a->ObjectIdent()), m) << i;
    }
    EXPECT_EQ(ARows->FindLocationObject(QStringLiteral("P00009"), 1), nullptr);
  };
  // The pairs cover two large runs of equal size, a growing one, a shrinking one and a first run
  // without rows.
  for (const auto& [first, second] : {std::pair{10000, 10000}, std::pair{40, 3000}, std::pair{3000, 40}, std::pair{0, 7}}) {
    SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(second));
    auto added = TGClass_GQResult::CreateRoot();
    auto rowsMade = TGClass_GQResult::CreateRoot();
    rowsMade->ObjectRows()->SetObjectsOnAsk(true);
    int run = 0;
    for (const int count : {first, second}) {
      SCOPED_TRACE(++run);
      const QList<Row> list = rows(count, run == 1 ? QStringLiteral("A") : QStringLiteral("B"));
      added->Clear();
      rowsMade->Clear();
      fill(added->ObjectRows(), list);
      fill(rowsMade->ObjectRows(), list);
      // Objects() turns all rows into objects, while ObjectRows() hands out the list as it is.
      // Calling Objects() on the second result here would spoil the checks that follow.
      TGClass_GQResultObjects* a = added->Objects();
      TGClass_GQResultObjects* r = rowsMade->ObjectRows();
      // Nothing made yet: the rows answer.
      EXPECT_EQ(r->ItemCount(), 0);
      EXPECT_EQ(r->HasRows(), count > 0);
      expectSameAnswers(r, a);
      EXPECT_EQ(r->ItemCount(), 0);
      // The look-ups return objects and may have to make them, so they come after the check that
      // none has been made.
      expectSameLookups(r, a, list);
      // Asked one by one: the object an added one is, the same object when asked again.
      QList<TGClass_GQResultObject*> asked;
      for (int i = 0; i < count; i += 7) {
        TGClass_GQResultObject* o = r->Object(i);
        asked.append(o);
        expectSameObject(o, a->Object(i), r);
        EXPECT_EQ(r->Object(i), o);
      }
      // A caller's change to a made object is what the row then answers.
      if (count > 14) {
        // Row 14 is a multiple of 7 and was therefore asked for in the loop above. Both lists get
        // the new label, so that the comparisons after this still hold.
        r->Object(14)->SetVisName(QStringLiteral("renamed"));
        a->Object(14)->SetVisName(QStringLiteral("renamed"));
        EXPECT_EQ(r->LabelAt(14), QStringLiteral("renamed"));
      }
      expectSameAnswers(r, a);
      // Stored, the rows are the objects an added list stores.
      EXPECT_EQ(rowsMade->SaveQuarloClassToBytes(), added->SaveQuarloClassToBytes());
      // Made all at once: the item list of the added one, the asked objects in their places.
      TGClass_GQResultObjects* all = rowsMade->Objects();
      EXPECT_FALSE(all->HasRows());
      ASSERT_EQ(all->ItemCount(), a->ItemCount());
      for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        expectSameObject(ItemAs<TGClass_GQResultObject>(all, i), ItemAs<TGClass_GQResultObject>(a, i), all);
        if (i % 7 == 0) {
          // The loop above asked for each seventh row, so row 14 is entry 2 of that list. Making
          // the rest may not replace objects that a caller already holds.
          EXPECT_EQ(ItemAs<TGClass_GQResultObject>(all, i), asked[i / 7]);
        }
        // Stops after the first object that differs; otherwise a run of 10000 rows could report
        // thousands of failures.
        if (HasFailure()) break;
      }
      expectSameLookups(all, a, list);
      EXPECT_EQ(rowsMade->SaveQuarloClassToBytes(), added->SaveQuarloClassToBytes());
    }
    // An object added after rows stands after them.
    rowsMade->Clear();
    added->Clear();
    const QList<Row> list = rows(30, QStringLiteral("C"));
    fill(rowsMade->ObjectRows(), list);
    fill(added->ObjectRows(), list);
    rowsMade->ObjectRows()->AddLocationObject(QStringLiteral("P00003"), 4, QStringLiteral("after"));
    added->ObjectRows()->AddLocationObject(QStringLiteral("P00003"), 4, QStringLiteral("after"));
    expectSameAnswers(rowsMade->ObjectRows(), added->Objects());
    EXPECT_EQ(rowsMade->SaveQuarloClassToBytes(), added->SaveQuarloClassToBytes());
    // A copy and a compare see the rows as the objects they stand for, after the list's
    // items; a copy into a list holding rows of its own keeps none of those.
    for (const bool compareFirst : {false, true}) {
      SCOPED_TRACE(compareFirst ? "compared, then copied" : "copied");
      rowsMade->Clear();
      added->Clear();
      // The list now holds a made object and rows behind it, so positions have to count both: this
      // object is number 0 and the first row number 1.
      rowsMade->ObjectRows()->AddLocationObject(QStringLiteral("P00003"), 4, QStringLiteral("before"));
      added->ObjectRows()->AddLocationObject(QStringLiteral("P00003"), 4, QStringLiteral("before"));
      fill(rowsMade->ObjectRows(), list);
      fill(added->ObjectRows(), list);
      ASSERT_TRUE(rowsMade->ObjectRows()->HasRows());
      if (compareFirst) {
        // To compare, the rows are turned into objects and stay so, which is why HasRows is false
        // afterwards.
        EXPECT_TRUE(rowsMade->Compare_ClassIdenticalWith(added.get()));
        EXPECT_FALSE(rowsMade->ObjectRows()->HasRows());
      }
      auto copy = TGClass_GQResult::CreateRoot();
      copy->ObjectRows()->SetObjectsOnAsk(true);
      // These five rows must be gone after the copy; if they stayed, the count and the labels with
      // D would differ from the source.
      fill(copy->ObjectRows(), rows(5, QStringLiteral("D")));
      // Position 9 is row 8 of the list, because the object added first takes position 0. The copy
      // thus meets rows of which one has already been made into an object and changed.
      if (!compareFirst) rowsMade->ObjectRows()->Object(9)->SetVisName(QStringLiteral("asked and renamed"));
      if (!compareFirst) added->ObjectRows()->Object(9)->SetVisName(QStringLiteral("asked and renamed"));
      copy->AssignClass(rowsMade.get());
      // The source's rows stay rows; the copy's rows answer as the source's objects.
      EXPECT_EQ(rowsMade->ObjectRows()->HasRows(), !compareFirst);
      // The copy takes over the form of the source: rows stay rows, and after a comparison both
      // hold finished objects.
      EXPECT_EQ(copy->ObjectRows()->HasRows(), !compareFirst);
      EXPECT_EQ(copy->ObjectRows()->Count(), added->ObjectRows()->Count());
      expectSameAnswers(copy->ObjectRows(), added->Objects());
      if (!compareFirst) {
        expectSameObject(copy->ObjectRows()->Object(9), added->Objects()->Object(9), copy->ObjectRows());
        // The copy has an object of its own at this position, so a later change to one of the two
        // results does not reach the other.
        EXPECT_NE(copy->ObjectRows()->Object(9), rowsMade->ObjectRows()->Object(9));
      }
      EXPECT_EQ(copy->SaveQuarloClassToBytes(), added->SaveQuarloClassToBytes());
      EXPECT_EQ(rowsMade->SaveQuarloClassToBytes(), added->SaveQuarloClassToBytes());
    }
  }
}

TEST_F(QueryParams, TheDatabaseRunsQueriesThroughTheRegisteredLibrary) {
  auto q = TGClass_GQQuery::CreateRoot();
  auto db = TGClass_Database::CreateRoot();
  // With the hooks taken away the database has nothing to run a query with and must throw. After
  // the registration below the same call goes through.
  ResetDatabaseQueryHooks();
  EXPECT_THROW(db->QUERY_Execute(q.get(), nullptr, 0, QString(), 0), EQuarloError);
  RegisterQueryClasses();
  q->Executed = true;  // nothing to run, and no connection needed
  EXPECT_NO_THROW(db->QUERY_Execute(q.get(), nullptr, 0, QString(), 0));
}
}  // namespace
