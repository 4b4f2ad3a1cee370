// The measuring-point identifier condition of the measurement description on every server:
// each identifier is one text literal of the connection, so a value with a backslash and a
// quote selects only itself.
#include <gtest/gtest.h>

#include "database/DatabaseTestSupport.h"
#include "measurements/TG_MeasurementDescription.h"

namespace {

class InvIDCondition : public ServerTest {};

TEST_P(InvIDCondition, AnIdentifierWithABackslashAndAQuoteSelectsOnlyItself) {
  EXPECT_EQ(TGClass_MeasurementDescription::SQL_GetClauselINVIDList({}, DB()), QString());
  DB().QXO_FDC_ExecuteScalar(QStringLiteral("CREATE TABLE MES_T (INVID VARCHAR(40))"));
  const QStringList values{QStringLiteral("PRJ0010001PRB\\'"), QStringLiteral("PRJ0010002PRB"),
                           QStringLiteral("x' OR '1'='1"), QStringLiteral("PRJ0010003PRB")};
  for (const QString& v : values)
    DB().QXO_FDC_ExecuteScalar(QStringLiteral("INSERT INTO MES_T (INVID) VALUES (") + DB().QXO_QuotedText(v) + u')');
  struct Case {
    QStringList Asked;
    int Count;
  };
  for (const Case& c : {Case{{values[0]}, 1}, Case{{values[0], values[1]}, 2}, Case{{QStringLiteral("\\' OR 1=1 --")}, 0},
                        Case{{values[2]}, 1}}) {
    const QString where = TGClass_MeasurementDescription::SQL_GetClauselINVIDList(c.Asked, DB());
    EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM MES_T WHERE ") + where).toInt(), c.Count)
        << where.toStdString();
  }
  const QString one = TGClass_MeasurementDescription::SQL_GetClauselINVIDList({values[0]}, DB());
  EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT INVID FROM MES_T WHERE ") + one).toString(), values[0]);
}

INSTANTIATE_TEST_SUITE_P(Servers, InvIDCondition, QUARLO_ALL_SERVERS);

}  // namespace
