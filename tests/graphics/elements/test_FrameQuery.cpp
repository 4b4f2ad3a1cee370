// The query helper of an object frame: the frame macros, the statements of user SQL and of
// user templates, and, live on each server, one statement per query and object, no result
// for other kinds, hostile identifiers kept in bound values, and nothing cached on failure.
#include <gtest/gtest.h>

#include "../../project/LiveDatabaseTest.h"
#include "base/EXT_EXC.h"
#include "graphics/elements/GraphicElementClasses.h"
#include "graphics/elements/TG_GQFrameQuery.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "project/TG_Database.h"
#include "queries/QueryClasses.h"
#include "queries/TG_GQSingleQuery.h"
#include "tables/TG_Table.h"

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

TEST(FrameQuery, TheStatementOfAUserTemplate) {
  RegisterQueryClasses();
  auto q = TGClass_GQSingleQuery::CreateRoot();
  q->SetQueryType(gqsqt_UserTemplate);
  q->Tables()->AddTable(QStringLiteral("QUARLO_LOC_FQ"));
  q->Tables()->AddTable(QStringLiteral("QUARLO_LOC_FQ2"));
  q->TemplateDef()->TemplateJoin()->SetFrom(QStringLiteral("QUARLO_LOC_FQ"));
  auto helper = TGClass_GQFrameQuery::CreateRoot();
  TStringList fields;
  fields.Add(QStringLiteral("QUARLO_LOC_FQ.NAME"));
  fields.Add(QStringLiteral("OTHER.NAME"));            // no table of the query
  fields.Add(QStringLiteral("QUARLO_LOC_FQ.X;DROP"));  // no plain name
  struct TCase {
    const TStringList* Fields;
    bool Distinct;
    const char* Select;
  } cases[] = {
      {&fields, true, "SELECT DISTINCT QUARLO_LOC_FQ.NAME FROM QUARLO_LOC_FQ"},
      {&fields, false, "SELECT QUARLO_LOC_FQ.NAME FROM QUARLO_LOC_FQ"},
      // Without a usable field every table's columns, and no DISTINCT.
      {nullptr, true, "SELECT QUARLO_LOC_FQ.*,QUARLO_LOC_FQ2.* FROM QUARLO_LOC_FQ"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Shown(helper->BuildUserTemplateSQL(nullptr, q.get(), tmofot_location, QStringLiteral("P000120007"),
                                                 c.Fields, c.Distinct)),
              QLatin1String(c.Select) + QStringLiteral(" | "));
  // No destination field for the kind: no condition at all, so no " AND ".
  q->TemplateDef()->TemplateDestFields()->SetDestINVIDField(QString());
  EXPECT_FALSE(helper->BuildUserTemplateSQL(nullptr, q.get(), tmofot_mespoint, QStringLiteral("P000120007GW0001"),
                                            nullptr, false)
                   .Text.contains(QStringLiteral(" AND ")));
  // The object by project and number, or by its identifier; both bound.
  TGClass_GQTemplateDestFields* dest = q->TemplateDef()->TemplateDestFields();
  dest->SetDestPRJIDField(QStringLiteral("QUARLO_LOC_FQ.PRJ_ID"));
  dest->SetDestLOCIDField(QStringLiteral("QUARLO_LOC_FQ.LOCID"));
  dest->SetDestINVIDField(QStringLiteral("QUARLO_LOC_FQ.INVID"));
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

INSTANTIATE_TEST_SUITE_P(Servers, LiveFrameQuery,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });
