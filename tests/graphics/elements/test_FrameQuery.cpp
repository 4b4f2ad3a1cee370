// The query helper of an object frame: the frame macros, the statements of user SQL and of
// user templates, and, live on each server, one statement per query and object, no result
// for other kinds, hostile identifiers kept in bound values, and nothing cached on failure.
#include <gtest/gtest.h>

#include "../../project/LiveDatabaseTest.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "graphics/elements/GraphicElementClasses.h"
#include "graphics/elements/TG_GQFrameQuery.h"
#include "graphics/pages/TG_PortalData.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "project/TG_Database.h"
#include "queries/QueryClasses.h"
#include "queries/TG_GQQueries.h"
#include "queries/TG_GQSingleQuery.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

QString Shown(const TQueryStatement& AStatement) {
  QStringList values;
  for (const QVariant& v : AStatement.Values) values << v.toString();
  return AStatement.Text + QStringLiteral(" | ") + values.join(u',');
}

TQuarloPtr<TGClass_GQSingleQuery> UserSQL(const QString& ASQL) {
  auto q = TGClass_GQSingleQuery::CreateRoot();
  q->SetQueryType(gqsqt_UserSQL);
  q->UserSQL()->SetSQL(ASQL);
  return q;
}

}  // namespace

TEST(FrameQuery, TheFrameMacros) {
  struct TCase {
    const char *SQL, *ID, *Schema, *Expected;
  } cases[] = {
      // Characters 7-10 as the object number; letters there give 0.
      {"SELECT $PRJID$, $LOCID$", "P000120007", "", "SELECT ?, 7 | P00012"},
      {"SELECT $locid$ FROM T", "P00012ABCD", "", "SELECT 0 FROM T | "},
      // Any letter case; a literal that is only the macro becomes one bound value.
      {"WHERE INVID = '$invid$' AND P = $PrjId$", "P000120007", "", "WHERE INVID = ? AND P = ? | P000120007,P00012"},
      // Inside a longer literal a plain identifier stays text.
      {"WHERE INVID LIKE '$PRJID$%'", "P000120007", "", "WHERE INVID LIKE 'P00012%' | "},
      {"SELECT * FROM $Schema$T", "P000120007", "geo.", "SELECT * FROM geo.T | "},
      // The marks of parameters already bound keep their values in order.
      {"A = ? AND B = $INVID$ AND C = '?' AND D = ?", "X", "", "A = ? AND B = ? AND C = '?' AND D = ? | 1,X,2"},
      // A doubled apostrophe stays inside its literal.
      {"WHERE N = 'it''s $LOCID$'", "P000120012", "", "WHERE N = 'it''s 12' | "},
      // Texts with no macro, a lone "$", macros side by side and at the start and the end.
      {"", "P000120007", "", " | "},
      {"SELECT 1 FROM T", "P000120007", "", "SELECT 1 FROM T | "},
      {"SELECT '$' || $ FROM T WHERE A = '$1'", "P000120007", "", "SELECT '$' || $ FROM T WHERE A = '$1' | "},
      {"$LOCID$", "P000120007", "", "7 | "},
      {"$PRJID$$LOCID$$INVID$", "P000120007", "", "?7? | P00012,P000120007"},
      {"$PRJID = $$LOCID$", "P000120007", "", "$PRJID = $7 | "},
      {"WHERE N = '$PRJID$$LOCID$'", "P000120007", "", "WHERE N = 'P000127' | "},
      {"SELECT $INVID", "P000120007", "", "SELECT $INVID | "},
      {"SELECT $", "P000120007", "", "SELECT $ | "},
      // A quoted name keeps its text as it is.
      {"SELECT \"$LOCID$\" FROM T", "P000120007", "", "SELECT \"$LOCID$\" FROM T | "},
  };
  for (const TCase& c : cases) {
    TQueryStatement in;
    in.Text = QString::fromUtf8(c.SQL);
    if (in.Text.startsWith(QStringLiteral("A = ?"))) in.Values = {1, 2};
    EXPECT_EQ(Shown(ExpandFrameMacros(in, QString::fromUtf8(c.ID), QString::fromUtf8(c.Schema))),
              QString::fromUtf8(c.Expected))
        << c.SQL;
  }
  // Refused: an identifier that is no plain one inside a longer literal, a schema that is no name.
  TQueryStatement like{QStringLiteral("WHERE INVID LIKE '$INVID$%'"), {}};
  EXPECT_THROW(ExpandFrameMacros(like, QStringLiteral("P0'; DROP"), QString()), EQuarloError);
  TQueryStatement schema{QStringLiteral("SELECT * FROM $Schema$T"), {}};
  EXPECT_THROW(ExpandFrameMacros(schema, QStringLiteral("P000120007"), QStringLiteral("x;DROP TABLE T;")), EQuarloError);
}

TEST(FrameQuery, AUserSQLStatementIsTheSameForEachObjectAsExpandedOnItsOwn) {
  // Texts whose statement text is the same for every object (only the values change) and
  // texts that take an identifier as text, asked in turn for several objects.
  const char* texts[] = {
      "SELECT NAME FROM T WHERE INVID = '$INVID$' AND P = $PRJID$",
      "SELECT NAME FROM T WHERE LOCID = $LOCID$",
      "SELECT NAME FROM T WHERE INVID LIKE '$PRJID$%' AND I = $INVID$",
      "SELECT NAME FROM T WHERE INVID = $INVID$",
  };
  const char* ids[] = {"P000120007", "P000130008", "P000120007", "P00014ABCD"};
  auto helper = TGClass_GQFrameQuery::CreateRoot();
  for (const char* id : ids)
    for (const char* text : texts) {
      auto q = UserSQL(QString::fromLatin1(text));
      const TQueryStatement expected =
          ExpandFrameMacros(TQueryStatement{QString::fromLatin1(text), {}}, QString::fromLatin1(id), QString());
      EXPECT_EQ(Shown(helper->BuildUserSQL(nullptr, q.get(), QString::fromLatin1(id))), Shown(expected))
          << text << " for " << id;
    }
  // After a text has been expanded for one object, an identifier it cannot take is refused.
  auto like = UserSQL(QStringLiteral("SELECT NAME FROM T WHERE INVID LIKE '$INVID$%'"));
  EXPECT_NO_THROW(helper->BuildUserSQL(nullptr, like.get(), QStringLiteral("P000120007")));
  EXPECT_THROW(helper->BuildUserSQL(nullptr, like.get(), QStringLiteral("P0'; DROP")), EQuarloError);
}

TEST(FrameQuery, TheStatementOfAUserTemplate) {
  RegisterQueryClasses();
  auto q = TGClass_GQSingleQuery::CreateRoot();
  q->SetQueryType(gqsqt_UserTemplate);
  q->Tables()->AddTable(QStringLiteral("QUARLO_LOC_FQ"));
  q->Tables()->AddTable(QStringLiteral("QUARLO_LOC_FQ2"));
  q->TemplateDef()->TemplateJoin()->SetFrom(QStringLiteral("QUARLO_LOC_FQ"));
  auto helper = TGClass_GQFrameQuery::CreateRoot();
  // Without a field list every table's columns, and no DISTINCT (the select list of given
  // fields needs the tables' structures: see the live cases).
  EXPECT_EQ(Shown(helper->BuildUserTemplateSQL(nullptr, q.get(), tmofot_location, QStringLiteral("P000120007"),
                                               nullptr, true)),
            QStringLiteral("SELECT QUARLO_LOC_FQ.*,QUARLO_LOC_FQ2.* FROM QUARLO_LOC_FQ | "));
  // No destination field for the kind: no condition at all, so no " AND ".
  q->TemplateDef()->TemplateDestFields()->SetDestINVIDField(QString());
  EXPECT_FALSE(helper->BuildUserTemplateSQL(nullptr, q.get(), tmofot_mespoint, QStringLiteral("P000120007GW0001"),
                                            nullptr, false)
                   .Text.contains(QStringLiteral(" AND ")));
  // The parent node's object condition alone: a WHERE, still no " AND "; its value bound.
  q->ParentNodeType = gqqn_Project;
  q->ParentTemplateObjID = QStringLiteral("G'1");
  const TQueryStatement parentOnly = helper->BuildUserTemplateSQL(nullptr, q.get(), tmofot_mespoint,
                                                                  QStringLiteral("P000120007GW0001"), nullptr, false);
  EXPECT_TRUE(parentOnly.Text.contains(QStringLiteral(" WHERE "))) << parentOnly.Text.toStdString();
  EXPECT_FALSE(parentOnly.Text.contains(QStringLiteral(" AND "))) << parentOnly.Text.toStdString();
  EXPECT_FALSE(parentOnly.Text.contains(QStringLiteral("G'1")));
  EXPECT_EQ(parentOnly.Values, QVariantList{QStringLiteral("G'1")});
  // The object by project and number, or by its identifier; both bound.
  TGClass_GQTemplateDestFields* dest = q->TemplateDef()->TemplateDestFields();
  dest->SetDestPRJIDField(QStringLiteral("QUARLO_LOC_FQ.PRJ_ID"));
  dest->SetDestLOCIDField(QStringLiteral("QUARLO_LOC_FQ.LOCID"));
  dest->SetDestINVIDField(QStringLiteral("QUARLO_LOC_FQ.INVID"));
  // With the parent node's condition first, joined by " AND ".
  const TQueryStatement both = helper->BuildUserTemplateSQL(nullptr, q.get(), tmofot_location,
                                                            QStringLiteral("P000120007"), nullptr, false);
  EXPECT_TRUE(both.Text.contains(QStringLiteral(") AND (QUARLO_LOC_FQ.PRJ_ID = ?)"))) << both.Text.toStdString();
  EXPECT_EQ(both.Values, (QVariantList{QStringLiteral("G'1"), QStringLiteral("P00012"), 7}));
  q->ParentNodeType = gqqn_Database;
  EXPECT_EQ(Shown(helper->BuildUserTemplateSQL(nullptr, q.get(), tmofot_location, QStringLiteral("P000120007"),
                                               nullptr, false)),
            QStringLiteral("SELECT QUARLO_LOC_FQ.*,QUARLO_LOC_FQ2.* FROM QUARLO_LOC_FQ WHERE (QUARLO_LOC_FQ.PRJ_ID = ?) "
                           "AND (QUARLO_LOC_FQ.LOCID = ?) | P00012,7"));
  EXPECT_EQ(Shown(helper->BuildUserTemplateSQL(nullptr, q.get(), tmofot_mespoint, QStringLiteral("P000120007GW0001"),
                                               nullptr, false)),
            QStringLiteral("SELECT QUARLO_LOC_FQ.*,QUARLO_LOC_FQ2.* FROM QUARLO_LOC_FQ WHERE (QUARLO_LOC_FQ.INVID = ?) "
                           "| P000120007GW0001"));
  // A location whose number is none: the conversion error is passed on.
  EXPECT_THROW(helper->BuildUserTemplateSQL(nullptr, q.get(), tmofot_location, QStringLiteral("P00012ABCD"), nullptr,
                                            false),
               EQuarloError);
}

namespace {
QStringList Lines(std::initializer_list<const char*> ALines) {
  QStringList out;
  for (const char* l : ALines) out << QString::fromUtf8(l);
  return out;
}
QStringList TableNames(TGClass_GQSingleQuery* AQuery) {
  QStringList out;
  for (TGClass_GQTable* t : ItemsOf<TGClass_GQTable>(AQuery->Tables())) out << t->TableName();
  return out;
}
QStringList Conditions(TGClass_GQSingleQuery* AQuery) {
  QStringList out;
  for (TGClass_GQOr* o : ItemsOf<TGClass_GQOr>(AQuery->Where()))
    for (TGClass_GQAnd* a : ItemsOf<TGClass_GQAnd>(o->Ands()))
      out << a->FieldName() + u' ' + a->Condition() + (a->ParamRequired() ? QStringLiteral(" !") : QString());
  return out;
}
}  // namespace

TEST(FrameQuery, APortalRequestRebuildsTheQueryOnAMeasurementTable) {
  RegisterQueryClasses();
  auto helper = TGClass_GQFrameQuery::CreateRoot();
  auto q = TGClass_GQSingleQuery::CreateRoot();
  helper->BuildPortalObjectQuery(nullptr, q.get(), Lines({"BuildMesdataQuery=GWC", "QueryExt=_2"}));
  const QString T = QStringLiteral("QUARLO_MES_GWCTAB01_2");
  EXPECT_EQ(TableNames(q.get()), QStringList{T});
  EXPECT_EQ(q->TemplateDef()->TemplateJoin()->From(), T);
  EXPECT_EQ(Conditions(q.get()), (QStringList{T + QStringLiteral(".INVID =:? !"), T + QStringLiteral(".SMPDATE >=:?"),
                                              T + QStringLiteral(".SMPDATE <=:?")}));
  EXPECT_EQ(q->Orders()->GetOrderBy(false), T + QStringLiteral(".SMPDATE"));
  EXPECT_EQ(q->PortalObjectQueryType, -1);
  // A code or suffix that is no plain name, or a code of another length, leaves the query.
  const QStringList refused[] = {Lines({"BuildMesdataQuery=GW;", "QueryExt="}),
                                 Lines({"BuildMesdataQuery=GWC", "QueryExt=x;DROP TABLE T"}),
                                 Lines({"BuildMesdataQuery=GWCX"}), Lines({"BuildMesdataQuery=G'C"})};
  for (const QStringList& params : refused) {
    auto keep = TGClass_GQSingleQuery::CreateRoot();
    keep->Tables()->AddTable(QStringLiteral("QUARLO_LOC_FQ"));
    helper->BuildPortalObjectQuery(nullptr, keep.get(), params);
    EXPECT_EQ(TableNames(keep.get()), QStringList{QStringLiteral("QUARLO_LOC_FQ")})
        << params.join(u'&').toStdString();
  }
  // An object type whose template is unknown: the portal members only; the table type a number or 1.
  auto object = TGClass_GQSingleQuery::CreateRoot();
  object->Tables()->AddTable(QStringLiteral("QUARLO_LOC_FQ"));
  helper->BuildPortalObjectQuery(nullptr, object.get(), Lines({"BuildObjectQuery=BHR", "ObjectQueryType=abc"}));
  EXPECT_EQ(object->PortalObjectType, QStringLiteral("BHR"));
  EXPECT_EQ(object->PortalObjectQueryType, 1);
  EXPECT_EQ(TableNames(object.get()), QStringList{QStringLiteral("QUARLO_LOC_FQ")});
  helper->BuildPortalObjectQuery(nullptr, object.get(), Lines({"BuildObjectQuery=BHR", "objectquerytype=9"}));
  EXPECT_EQ(object->PortalObjectQueryType, 9);
}

TEST(FrameQuery, PortalFieldsAndParameterValues) {
  RegisterQueryClasses();
  auto helper = TGClass_GQFrameQuery::CreateRoot();
  auto q = TGClass_GQSingleQuery::CreateRoot();
  TGClass_GQFrameQuery::AssignPortalFieldList(q.get(), Lines({"FldA=T.A", "fldb=B", "Fld3=", "Other=X", "Fld"}));
  ASSERT_NE(q->PortalFieldList, nullptr);
  EXPECT_EQ(*q->PortalFieldList, (QStringList{QStringLiteral("T.A"), QStringLiteral("B")}));
  TGClass_GQFrameQuery::AssignPortalFieldList(q.get(), Lines({"Param1=X"}));
  EXPECT_EQ(q->PortalFieldList, nullptr);
  // Parameters are counted from 1 in each OR group; a condition without ":?" takes none.
  TGClass_GQOr* first = q->Where()->AddOr();
  TGClass_GQAnd* a = first->AddAnd(QStringLiteral("T.A"), QStringLiteral("=:?"), false);
  TGClass_GQAnd* fixed = first->AddAnd(QStringLiteral("T.B"), QStringLiteral(">=5"), false);
  TGClass_GQAnd* c = first->AddAnd(QStringLiteral("T.C"), QStringLiteral("<:?"), false);
  TGClass_GQAnd* d = q->Where()->AddOr()->AddAnd(QStringLiteral("T.D"), QStringLiteral("=:?"), false);
  helper->AssignPortalParams(nullptr, q.get(), Lines({"Param2=it's", "Param1=X' OR '1'='1"}));
  EXPECT_EQ(fixed->FinalCondition, QStringLiteral(">=5"));
  EXPECT_EQ(a->FinalValue.toString(), QStringLiteral("X' OR '1'='1"));
  EXPECT_EQ(c->FinalValue.toString(), QStringLiteral("it's"));
  EXPECT_EQ(d->FinalValue.toString(), QStringLiteral("X' OR '1'='1"));
  // The clause that runs holds marks only; the values are bound in order.
  const TQXO_SQLFragment where = q->Where()->GetWhereFragment(qbusqlo_Execute, false);
  EXPECT_FALSE(where.Text.contains(QStringLiteral("OR '1'"))) << where.Text.toStdString();
  EXPECT_EQ(where.Values.size(), 3) << where.Text.toStdString();
  // A second request starts again: a missing value leaves the condition open.
  helper->AssignPortalParams(nullptr, q.get(), Lines({"Param1=Y"}));
  EXPECT_TRUE(c->FinalValue.isNull());
  EXPECT_EQ(c->FinalCondition, QStringLiteral("<:?"));
  EXPECT_EQ(q->PortalQueryParams, nullptr);  // not a user SQL query
  // A user SQL query keeps every line for its macros.
  auto sql = UserSQL(QStringLiteral("SELECT 1"));
  helper->AssignPortalParams(nullptr, sql.get(), Lines({"P1=a", "Fld1=B"}));
  ASSERT_NE(sql->PortalQueryParams, nullptr);
  EXPECT_EQ(*sql->PortalQueryParams, Lines({"P1=a", "Fld1=B"}));
}

namespace {
class LiveFrameQuery : public LivePreparedDatabaseTest {
 protected:
  void SetUp() override {
    RegisterQueryClasses();
    RegisterGraphicElementClasses();
    PrepareLive(false);
    if (IsSkipped()) return;
    livetable::CreateTable(Link(), QStringLiteral("QUARLO_LOC_FQ"),
                           {{"PRJ_ID"}, {"LOCID", livetable::cInt}, {"INVID"}, {"NAME"}},
                           {{"P00012", "7", "P000120007", "Well 7"},
                            {"P00012", "8", "P000120008", "Well 8"},
                            {"P00013", "7", "P000130007", "Other 7"}});
  }
  int RowsOf(TG_Quarlo* AResult) { return AResult ? QuarloDynCast<TGClass_Table>(AResult)->RecordCount() : -1; }
  int StoredRows() { return Link().GetRecordCount(QStringLiteral("QUARLO_LOC_FQ"), QStringLiteral("NAME"), QString()); }
  TQuarloPtr<TGClass_GQFrameQuery> FHelper = TGClass_GQFrameQuery::CreateRoot();
};
}  // namespace

TEST_P(LiveFrameQuery, OneStatementPerQueryKindAndObject) {
  auto q = UserSQL(QStringLiteral("SELECT NAME FROM QUARLO_LOC_FQ WHERE PRJ_ID = $PRJID$ AND LOCID = $LOCID$"));
  TG_Quarlo* first = FHelper->CurrentFrameResultNeeded(FDB, q.get(), tmofot_location, QStringLiteral("P000120007"),
                                                       nullptr, false, QString(), false);
  EXPECT_EQ(RowsOf(first), 1);
  EXPECT_EQ(FHelper->CurrentFrameResultNeeded(FDB, q.get(), tmofot_location, QStringLiteral("P000120007"), nullptr,
                                              false, QString(), false),
            first);
  EXPECT_EQ(FHelper->StatementsRun(), 1);
  // Another kind or identifier is another result; a forced reload runs again.
  EXPECT_EQ(RowsOf(FHelper->CurrentFrameResultNeeded(FDB, q.get(), tmofot_mespoint, QStringLiteral("P000120007"),
                                                     nullptr, false, QString(), false)),
            1);
  EXPECT_EQ(RowsOf(FHelper->CurrentFrameResultNeeded(FDB, q.get(), tmofot_location, QStringLiteral("P000130008"),
                                                     nullptr, false, QString(), false)),
            0);
  FHelper->CurrentFrameResultNeeded(FDB, q.get(), tmofot_location, QStringLiteral("P000120007"), nullptr, false,
                                    QString(), true);
  EXPECT_EQ(FHelper->StatementsRun(), 4);
  EXPECT_EQ(q->LoadedResults.Count(), 3);
  // A default join gives no result and runs nothing.
  q->SetQueryType(gqsqt_DefaultJoin);
  EXPECT_EQ(FHelper->CurrentFrameResultNeeded(FDB, q.get(), tmofot_location, QStringLiteral("P000120008"), nullptr,
                                              false, QString(), false),
            nullptr);
  EXPECT_EQ(FHelper->StatementsRun(), 4);
}

TEST_P(LiveFrameQuery, HostileIdentifiersStayValues) {
  // (Their first six characters are what "$PRJID$" binds: none is a project of the table.)
  const char* ids[] = {"P0'; DELETE FROM QUARLO_LOC_FQ; --", "' OR '1'='1", "0 OR 1=1", "P0001' OR '1'='1"};
  for (const char* id : ids) {
    for (const char* sql : {"SELECT NAME FROM QUARLO_LOC_FQ WHERE INVID = '$INVID$'",
                            "SELECT NAME FROM QUARLO_LOC_FQ WHERE PRJ_ID = $PRJID$"}) {
      auto q = UserSQL(QString::fromLatin1(sql));
      EXPECT_EQ(RowsOf(FHelper->CurrentFrameResultNeeded(FDB, q.get(), tmofot_location, QLatin1String(id), nullptr,
                                                         false, QString(), false)),
                0)
          << id << " in " << sql;
    }
  }
  EXPECT_EQ(StoredRows(), 3);
}

TEST_P(LiveFrameQuery, AFailureCachesNothing) {
  auto notSelect = UserSQL(QStringLiteral("DELETE FROM QUARLO_LOC_FQ"));
  try {
    FHelper->CurrentFrameResultNeeded(FDB, notSelect.get(), tmofot_location, QStringLiteral("P000120007"), nullptr,
                                      false, QString(), false);
    FAIL() << "a statement other than SELECT ran";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 2566);
  }
  auto broken = UserSQL(QStringLiteral("SELECT NOSUCHCOLUMN FROM QUARLO_LOC_FQ WHERE INVID = $INVID$"));
  EXPECT_THROW(FHelper->CurrentFrameResultNeeded(FDB, broken.get(), tmofot_location, QStringLiteral("P000120007"),
                                                 nullptr, false, QString(), false),
               EQuarloError);
  EXPECT_EQ(notSelect->LoadedResults.Count() + broken->LoadedResults.Count(), 0);
  EXPECT_EQ(StoredRows(), 3);
}

TEST_P(LiveFrameQuery, AUserTemplateReadsTheRowsOfTheObject) {
  auto q = TGClass_GQSingleQuery::CreateRoot();
  q->SetQueryType(gqsqt_UserTemplate);
  q->Tables()->AddTable(QStringLiteral("QUARLO_LOC_FQ"));
  q->TemplateDef()->TemplateJoin()->SetFrom(QStringLiteral("QUARLO_LOC_FQ"));
  TGClass_GQTemplateDestFields* dest = q->TemplateDef()->TemplateDestFields();
  dest->SetDestPRJIDField(QStringLiteral("QUARLO_LOC_FQ.PRJ_ID"));
  dest->SetDestLOCIDField(QStringLiteral("QUARLO_LOC_FQ.LOCID"));
  TStringList fields;
  fields.Add(QStringLiteral("QUARLO_LOC_FQ.NAME"));
  TG_Quarlo* result = FHelper->CurrentFrameResultNeeded(FDB, q.get(), tmofot_location, QStringLiteral("P000130007"),
                                                        &fields, true, QString(), false);
  ASSERT_EQ(RowsOf(result), 1);
  auto* table = QuarloDynCast<TGClass_Table>(result);
  EXPECT_EQ(table->GetRecord(0)->GetValue(0), QStringLiteral("Other 7"));
}

TEST_P(LiveFrameQuery, TheSelectListTakesKnownFieldsOnly) {
  auto q = TGClass_GQSingleQuery::CreateRoot();
  q->SetQueryType(gqsqt_UserTemplate);
  q->Tables()->AddTable(QStringLiteral("QUARLO_LOC_FQ"));
  q->TemplateDef()->TemplateJoin()->SetFrom(QStringLiteral("QUARLO_LOC_FQ"));
  struct TCase {
    std::initializer_list<const char*> Fields;
    bool Distinct;
    const char* Select;
  } cases[] = {
      // No table of the query, no plain name, no field of the table: left out.
      {{"QUARLO_LOC_FQ.NAME", "OTHER.NAME", "QUARLO_LOC_FQ.X;DROP", "QUARLO_LOC_FQ.NOSUCH"}, true,
       "SELECT DISTINCT QUARLO_LOC_FQ.NAME"},
      {{"quarlo_loc_fq.NAME", "QUARLO_LOC_FQ.NAME"}, false, "SELECT QUARLO_LOC_FQ.NAME"},
      // Nothing usable: the first field of the first table.
      {{"OTHER.NAME", "QUARLO_LOC_FQ.NOSUCH"}, true, "SELECT DISTINCT QUARLO_LOC_FQ.PRJ_ID"},
      {{"QUARLO_LOC_FQ.*"},
       false,
       "SELECT QUARLO_LOC_FQ.PRJ_ID,QUARLO_LOC_FQ.LOCID,QUARLO_LOC_FQ.INVID,QUARLO_LOC_FQ.NAME"},
  };
  for (const TCase& c : cases) {
    TStringList fields;
    for (const char* f : c.Fields) fields.Add(QString::fromLatin1(f));
    QString text =
        FHelper->BuildUserTemplateSQL(FDB, q.get(), tmofot_location, QStringLiteral("P000120007"), &fields, c.Distinct)
            .Text;
    if (!Link().DBOwner().isEmpty()) text.remove(Link().DBOwner());  // the owner before each table name
    EXPECT_EQ(text.section(QStringLiteral(" FROM "), 0, 0).toUpper(), QString::fromLatin1(c.Select).toUpper())
        << text.toStdString();
  }
}

TEST_P(LiveFrameQuery, PortalValuesAreBoundAndChangeNoRows) {
  // The frame queries of one frame: a template with two parameter conditions and a user SQL
  // query with a text macro; each case is one portal request.
  struct TCase {
    const char* Query;
    std::initializer_list<const char*> Params;
    int Rows;
  } cases[] = {
      {"T", {"Param1=Well 7"}, 1},
      {"T", {"Param2=7"}, 2},
      {"T", {"Param1=x' OR '1'='1"}, 0},
      {"T", {"Param1='; DELETE FROM QUARLO_LOC_FQ; --"}, 0},
      {"T", {"Param1=Well 7'); DROP TABLE QUARLO_LOC_FQ; --"}, 0},
      // A value that is no number does not enter the numeric condition: no condition, all rows.
      {"T", {"Param2=7 OR 1=1"}, 3},
      {"T", {"Param2=0; DELETE FROM QUARLO_LOC_FQ"}, 3},
      {"S", {"P1=Well 8"}, 1},
      {"S", {"P1=x' OR '1'='1"}, 0},
      {"S", {"P1='; DELETE FROM QUARLO_LOC_FQ; --"}, 0},
  };
  for (const TCase& c : cases) {
    auto queries = TGClass_GQSingleQueries::CreateRoot();
    TGClass_GQSingleQuery* t = queries->AddQuery();
    t->SetQueryName(QStringLiteral("T"));
    t->SetQueryType(gqsqt_UserTemplate);
    t->Tables()->AddTable(QStringLiteral("QUARLO_LOC_FQ"));
    t->TemplateDef()->TemplateJoin()->SetFrom(QStringLiteral("QUARLO_LOC_FQ"));
    TGClass_GQOr* group = t->Where()->AddOr();
    group->AddAnd(QStringLiteral("QUARLO_LOC_FQ.NAME"), QStringLiteral("=:?"), false);
    group->AddAnd(QStringLiteral("QUARLO_LOC_FQ.LOCID"), QStringLiteral("=:?"), false);
    TGClass_GQSingleQuery* s = queries->AddQuery();
    s->SetQueryName(QStringLiteral("S"));
    s->SetQueryType(gqsqt_UserSQL);
    s->UserSQL()->SetSQL(QStringLiteral("SELECT NAME FROM QUARLO_LOC_FQ WHERE NAME = %STRINGP1"));
    std::vector<std::unique_ptr<TQO_PortalQuery>> portal;
    portal.push_back(std::make_unique<TQO_PortalQuery>());
    portal.back()->QueryName = QString::fromLatin1(c.Query);
    for (const char* p : c.Params) portal.back()->QueryParams << QString::fromUtf8(p);
    FHelper->SetFrameQueriesParams(FDB, queries.get(), &portal);
    TGClass_GQSingleQuery* q = queries->FindQuery(QString::fromLatin1(c.Query));
    EXPECT_EQ(RowsOf(FHelper->CurrentFrameResultNeeded(FDB, q, tmofot_location, QStringLiteral("P000120007"), nullptr,
                                                       false, QString(), false)),
              c.Rows)
        << c.Query << " " << *c.Params.begin();
    EXPECT_FALSE(q->Where()->GetWhereFragment(qbusqlo_Execute, false).Text.contains(QStringLiteral("1=1")));
  }
  EXPECT_EQ(StoredRows(), 3);
}

TEST_P(LiveFrameQuery, APortalFieldListKeepsOnlyTheRequestedColumns) {
  auto queries = TGClass_GQSingleQueries::CreateRoot();
  TGClass_GQSingleQuery* q = queries->AddQuery();
  q->SetQueryName(QStringLiteral("T"));
  q->SetQueryType(gqsqt_UserTemplate);
  q->Tables()->AddTable(QStringLiteral("QUARLO_LOC_FQ"));
  q->TemplateDef()->TemplateJoin()->SetFrom(QStringLiteral("QUARLO_LOC_FQ"));
  q->TemplateDef()->TemplateDestFields()->SetDestINVIDField(QStringLiteral("QUARLO_LOC_FQ.INVID"));
  std::vector<std::unique_ptr<TQO_PortalQuery>> portal;
  portal.push_back(std::make_unique<TQO_PortalQuery>());
  portal.back()->QueryName = QStringLiteral("T");
  // A bare name is found in the query's tables; a name of no table stays out.
  portal.back()->QueryParams << QStringLiteral("Fld1=NAME") << QStringLiteral("Fld2=NOSUCH");
  FHelper->SetFrameQueriesParams(FDB, queries.get(), &portal);
  ASSERT_NE(q->PortalFieldList, nullptr);
  auto* table = QuarloDynCast<TGClass_Table>(FHelper->CurrentFrameResultNeeded(
      FDB, q, tmofot_location, QStringLiteral("P000120008"), nullptr, false, QString(), false));
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->RecordCount(), 1);
  // The column is named by table and field from the structure read first.
  const TGClass_FieldDefs* fields = table->TableStructure()->FieldDefs();
  ASSERT_EQ(fields->Count(), 1);
  EXPECT_TRUE(SameText(fields->Field(0)->Field_Name(), QStringLiteral("QUARLO_LOC_FQ:NAME")))
      << fields->Field(0)->Field_Name().toStdString();
  EXPECT_EQ(table->GetRecord(0)->GetValue(0), QStringLiteral("Well 8"));
}

// A field found in a measurement table is requested under its data type, the name its column
// gets from the structure read ("ABC:MESVALUE"), so it stays in the result.
TEST_P(LiveFrameQuery, APortalFieldOfAMeasurementTableIsRequestedByItsDataType) {
  auto* abc = AddItemOf<TGClass_MeasurementDataType>(FDB->MeasurementDescription()->GetDataTypes());
  abc->SetDescriptor(QStringLiteral("ABC"));
  abc->SetDataTypeName(QStringLiteral("Alphabet"));
  const QString T = QStringLiteral("QUARLO_MES_ABCVAL01");
  livetable::CreateTable(Link(), T, {{"INVID"}, {"SMPID", livetable::cInt}, {"PARAM_DESC"}, {"MESVALUE", livetable::cReal}},
                         {{"P000120008", "1", "ABC00001", "2.5"}, {"P000130007", "1", "ABC00001", "9.5"}});
  auto queries = TGClass_GQSingleQueries::CreateRoot();
  TGClass_GQSingleQuery* q = queries->AddQuery();
  q->SetQueryName(QStringLiteral("M"));
  q->SetQueryType(gqsqt_UserTemplate);
  q->Tables()->AddTable(T);
  q->TemplateDef()->TemplateJoin()->SetFrom(T);
  q->TemplateDef()->TemplateDestFields()->SetDestINVIDField(T + QStringLiteral(".INVID"));
  std::vector<std::unique_ptr<TQO_PortalQuery>> portal;
  portal.push_back(std::make_unique<TQO_PortalQuery>());
  portal.back()->QueryName = QStringLiteral("M");
  portal.back()->QueryParams << QStringLiteral("Fld1=MESVALUE");
  FHelper->SetFrameQueriesParams(FDB, queries.get(), &portal);
  auto* table = QuarloDynCast<TGClass_Table>(FHelper->CurrentFrameResultNeeded(
      FDB, q, tmofot_location, QStringLiteral("P000120008"), nullptr, false, QString(), false));
  ASSERT_NE(table, nullptr);
  const TGClass_FieldDefs* fields = table->TableStructure()->FieldDefs();
  ASSERT_EQ(fields->Count(), 1);
  EXPECT_TRUE(SameText(fields->Field(0)->Field_Name(), QStringLiteral("ABC:MESVALUE")))
      << fields->Field(0)->Field_Name().toStdString();
  ASSERT_EQ(table->RecordCount(), 1);
  EXPECT_EQ(table->GetRecord(0)->GetValue(0).toDouble(), 2.5);
}

// User SQL reads the result's columns; time stamps stay time stamps only when the query asks
// for it.
TEST_P(LiveFrameQuery, UserSQLKeepsTimeStampsWhenTheQueryAsksForIt) {
  Exec(QStringLiteral("CREATE TABLE QUARLO_LOC_FQT (INVID VARCHAR(20), SEEN TIMESTAMP NULL)"));
  Exec(QStringLiteral("INSERT INTO QUARLO_LOC_FQT (INVID, SEEN) VALUES ('P000120007', '2024-05-17 10:30:00')"));
  TQuarloFieldType kinds[2] = {quardft_Unknown, quardft_Unknown};
  for (const bool detect : {false, true}) {
    auto q = UserSQL(QStringLiteral("SELECT INVID, SEEN FROM QUARLO_LOC_FQT WHERE INVID = $INVID$"));
    q->SetDetectDateTimeFields(detect);
    auto* table = QuarloDynCast<TGClass_Table>(FHelper->CurrentFrameResultNeeded(
        FDB, q.get(), tmofot_location, QStringLiteral("P000120007"), nullptr, false, QString(), false));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->RecordCount(), 1);
    const TGClass_FieldDef* seen = table->TableStructure()->FieldDefs()->FindFieldDef(QStringLiteral("SEEN"));
    ASSERT_NE(seen, nullptr);
    kinds[detect] = seen->FieldType();
  }
  EXPECT_EQ(int(kinds[0]), int(quardft_Date));
  EXPECT_EQ(int(kinds[1]), int(quardft_TimeStamp));
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveFrameQuery,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });
