// The update and insert commands of a location table and the output formatting of one
// stored field value.
#include "RecordTestSupport.h"
#include "base/NumberText.h"
#include "database/QXO_CORE.h"
#include "graphics/primitives/TG_Fonts.h"

namespace {
// The project, table and field objects come from RecordTest. The tests build their own field list,
// and its order decides the parameter numbers expected in the SQL.
class LocationCommands : public RecordTest {
 protected:
  // The translation callback is set through a free function and captures a local list of its test
  // by reference, so it must be replaced before another test formats a value.
  void TearDown() override { SetFieldDataTranslation({}); }
  TGClass_TableStructure* S() const { return Table->TableStructure(); }
};
}  // namespace

// A field's index is also its parameter number: RECID at index 1 is :P1 in the WHERE clause, A at
// 2 is :P2. Index 0 and RECID never appear in the SET list.
TEST_F(LocationCommands, UpdateCommandWritesFieldsFromTwoOn) {
  TextFields({"PRJ_ID"});
  Fields()->AddIntFieldDef(QStringLiteral("RECID"));
  TextFields({"A", "B"});
  auto all = S()->LOCATION_CreateUpdateCmd(QStringLiteral("T"), QStringLiteral("(PRJ_ID = 'P1')"), -1);
  EXPECT_EQ(all->SQLCmd, QStringLiteral("UPDATE T SET \r\nA = :P2,\r\nB = :P3\r\n WHERE (PRJ_ID = 'P1') AND (RECID = :P1)\r\n"));
  ASSERT_EQ(all->TabDef.Count(), 4);
  EXPECT_EQ(all->TabDef.Items(3)->FldName, QStringLiteral("B"));
  // The last argument is the highest field index to write. With 2 the list ends at A; -1 and an
  // index past the end, such as 99, both write up to the last field.
  auto two = S()->LOCATION_CreateUpdateCmd(QStringLiteral("T"), QStringLiteral("X"), 2);
  EXPECT_EQ(two->SQLCmd, QStringLiteral("UPDATE T SET \r\nA = :P2\r\n WHERE X AND (RECID = :P1)\r\n"));
  auto beyond = S()->LOCATION_CreateUpdateCmd(QStringLiteral("T"), QStringLiteral("X"), 99);
  // The replace changes the command held by all in place, so this has to stay its last use.
  EXPECT_EQ(beyond->SQLCmd, all->SQLCmd.replace(QStringLiteral("(PRJ_ID = 'P1')"), QStringLiteral("X")));
}

TEST_F(LocationCommands, InsertCommandQuotesTheProjectId) {
  Fields()->AddIntFieldDef(QStringLiteral("RECID"));
  TextFields({"A", "B"});
  // With true the project id becomes a leading PRJ_ID column. It and the record id 17 are written
  // as literals, so parameters start at A, which has index 1 here.
  auto shared = S()->LOCATION_CreateInsertCmd(QStringLiteral("QUARLO_LOC_T"), QStringLiteral("P1"), true, 17, -1);
  EXPECT_EQ(shared->SQLCmd, QStringLiteral("INSERT INTO QUARLO_LOC_T (\r\nPRJ_ID,\r\nRECID,\r\nA,\r\nB)\r\n VALUES (\r\n"
                                           "'P1',\r\n17,\r\n:P1,\r\n:P2)\r\n"));
  // RECID, A and B are counted; the added PRJ_ID column is not.
  EXPECT_EQ(shared->TabDef.Count(), 3);
  auto quoted = S()->LOCATION_CreateInsertCmd(QStringLiteral("T"), QStringLiteral("P'1"), true, 1, -1);
  // The project id is part of the SQL text, not a parameter, so its apostrophe must be doubled.
  EXPECT_TRUE(quoted->SQLCmd.contains(QStringLiteral("\r\n'P''1',\r\n"))) << quoted->SQLCmd.toStdString();
  // With false neither the PRJ_ID column nor the id is written, and the limit 1 stops after A.
  auto own = S()->LOCATION_CreateInsertCmd(QStringLiteral("T"), QStringLiteral("P'1"), false, 1, 1);
  EXPECT_EQ(own->SQLCmd, QStringLiteral("INSERT INTO T (\r\nRECID,\r\nA)\r\n VALUES (\r\n1,\r\n:P1)\r\n"));
}

TEST_F(LocationCommands, FormatFieldData) {
  // CL keeps the default for negative values, while T allows them. That alone makes -0.4 a
  // detection limit in CL and a plain number in T.
  Fields()->AddField(QStringLiteral("CL"), QStringLiteral("N"), 10, 1)->SetField_Fmt(QStringLiteral("10.1"));
  TGClass_FieldDef* t = Fields()->AddField(QStringLiteral("T"), QStringLiteral("N"), 10, 1);
  t->SetField_Fmt(QStringLiteral("10.1"));
  t->SetMesParamNegativeAllowed(true);
  TextFields({"CODES"});
  // Index 2 is CODES, after CL and T; a field added before it would shift the dictionary to
  // another field.
  Fields()->Field(2)->SetField_Dic(QStringLiteral("SOIL"));
  TextFields({"PLAIN"});
  Fields()->AddField(QStringLiteral("DAY"), QStringLiteral("D"), 10, 0);
  Fields()->AddField(QStringLiteral("STAMP"), QStringLiteral("S"), 23, 0);
  const auto opt = [](TSVO_TransOpt o) { return TransOptBit(o); };
  // Expected numbers follow the decimal separator in force, so the cases don't depend on the
  // format settings.
  const auto local = [](const char* s) { return DotToDecimalSeparator(QString::fromLatin1(s)); };

  QStringList translated;
  SetFieldDataTranslation([&](const QString& c, const QString& d, qint32 l, quint8 w, quint32 o, bool, int) {
    translated << QStringLiteral("%1|%2|%3|%4|%5").arg(c, d).arg(l).arg(w).arg(o);
    return QStringLiteral("long(%1)").arg(c);
  });

  // B(0.5) multiplies a value below the detection limit: <0.4 and -0.4 both give 0.4 * 0.5 = 0.2,
  // while <abc has no number and stays. Format C puts a blank after separators but leaves the
  // comma in 1,5. Dates become day numbers, with noon as .5 and an unreadable date as 0.
  struct Case {
    const char* Field;
    const char* Data;
    const char* Format;
    quint32 Opts;
    QString Want;
  } cases[] = {
      {"CL", "", "", 0, ""},
      {"NONE", "x", "", 0, "x"},
      {"CL", "<0.4", "B(0.5)", 0, local("0.2")},
      {"CL", "-0.4", "B(0.5)", 0, local("0.2")},
      {"CL", "<abc", "B(0.5)", 0, "<abc"},
      {"CL", "1.25", "B(0.5)", 0, local("1.3")},
      {"T", "-0.4", "B(0.5)", 0, local("-0.4")},
      {"CL", "1.25", "", 0, local("1.3")},
      {"CL", "1.25", "", opt(to_WithOutReformat), "1.25"},
      {"CODES", "A,B;C", "C", 0, "A, B; C"},
      {"CODES", "1,5", "C", 0, "1,5"},
      {"CODES", "A", "K;", 0, "long(A)"},
      {"CODES", "A", "", opt(to_StringInApostroph), "'long(A)'"},
      {"CODES", "A", "", opt(to_WithOutReformat), "long(A)"},
      {"PLAIN", "abc", "", opt(to_StringInApostroph), "'abc'"},
      {"DAY", "05.03.2024", "", opt(to_DateToFloat), "45356"},
      {"DAY", "xx", "", opt(to_DateToFloat), "0"},
      {"DAY", "05.03.2024", "", opt(to_WithOutReformat), "05.03.2024"},
      {"STAMP", "05.03.2024 12:00", "", opt(to_DateToFloat), "45356.5"},
      {"STAMP", "05.03.2024 12:00", "", 0, "05.03.2024 12:00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(S()->FormatFieldData(QString::fromLatin1(c.Field), QString::fromLatin1(c.Data),
                                   QString::fromLatin1(c.Format), 1, 0, c.Opts),
              c.Want)
        << c.Field << " " << c.Data << " " << c.Format;

  // The translation gets the descriptor, the language, the text kind and the options.
  translated.clear();
  // K asks for text kind 2 and R for kind 0. Both calls pass no options, yet the callback receives
  // to_AppendBlanks, and for K also to_OnlyKlarTexte.
  S()->FormatFieldData(QStringLiteral("CODES"), QStringLiteral("A"), QStringLiteral("K"), 3, 0, 0);
  S()->FormatFieldData(QStringLiteral("CODES"), QStringLiteral("A"), QStringLiteral("R"), 3, 0, 0);
  const quint32 blanks = opt(to_AppendBlanks);
  EXPECT_EQ(translated, (QStringList{QStringLiteral("A|SOIL|3|2|%1").arg(blanks | opt(to_OnlyKlarTexte)),
                                     QStringLiteral("A|SOIL|3|0|%1").arg(blanks)}));
}
