// The query methods over the objects of an executed object query: the shared object loop (an
// empty result, Cancel after the third object, a failure in one object), the NEN 5104
// classification of one layer record by a table of cases and over stored objects, and the layer
// summary tables (the merge of the columns by a table of cases, the rebuilt stored table), and the
// stored layer-query executions (their rows, failure group, transactions and 32-bit ids).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "QueryMethodsTestSupport.h"
#include "support/EveryLayerQuery.h"
#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "methods/QueryMethodObjectLoop.h"
#include "config/TG_QuarloConfigSections.h"
#include "methods/TG_QueryMethod_CalcDataSequences.h"
#include "methods/TG_QueryMethod_CalcLayerSumTables.h"
#include "methods/TG_QueryMethod_CalcNEN.h"
#include "methods/TG_QueryMethod_LayerQuery.h"
#include "methods/TG_QueryMethod_SearchAndReplace.h"
#include "methods/TG_QueryMethod_ValidateLayerData.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_Database.h"
#include "project/TG_PrjDefItems.h"
#include "queries/TG_GQDatabaseQueries.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQQueries.h"
#include "queries/TG_GQResult.h"
#include "queries/TG_GQSingleQuery.h"
#include "queries/TG_SVQ_Clausel.h"
#include "queries/TG_SVQ_Definitions.h"
#include "queries/TG_SVQ_LayerQuery.h"
#include "support/NullProgress.h"
#include "support/TestTableStructures.h"
#include "tables/TG_FormulaOptions.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {

// The rows a statement reads, each as its columns but the execution's id (QLQ_ID), sorted.
QStringList RowsButTheExecutionsId(TGClass_Database& ADb, const QString& ASQL) {
  // A statement that fails is recorded as a test failure but does not stop the helper: the loop
  // then finds no row and the caller compares an empty list. The server's message shown here is
  // therefore the first thing to read when a later comparison of rows fails.
  QSqlQuery q(ADb.QXODatabase()->NativeFDConnection());
  EXPECT_TRUE(q.exec(ASQL)) << q.lastError().text().toStdString();
  QStringList out;
  while (q.next()) {
    QStringList columns;
    // Each value is kept as NAME=value, so a caller can search the joined row for one column, as
    // the RES_ID=0 check further down does. Dropping QLQ_ID makes rows of two executions
    // comparable, since that id differs from one run to the next. The name is compared without
    // case because servers report column names differently.
    for (int c = 0; c < q.record().count(); ++c)
      if (q.record().fieldName(c).compare(QStringLiteral("QLQ_ID"), Qt::CaseInsensitive) != 0)
        columns << q.record().fieldName(c) + u'=' + q.value(c).toString();
    out << columns.join(u'|');
  }
  // Sorting removes the order in which the server happened to return the rows. Equal rows are not
  // merged, so a row stored twice still makes two lists differ.
  out.sort();
  return out;
}

// ---------------------------------------------------------------- NEN 5104, one record

const char* const NENFields[] = {"P002",       "P063",       "P2",         "P63",        "P200",      "PERCZAND",
                                 "VZK",        "VPZK",       "VVERWERING", "D50",        "GRADATIE",  "COMPACTHEI",
                                 "VVASTHEID",  "PORGSTOF",   "VERWGRAAD",  "KLEI_LEEML", "PBHSY",     "K_WAARDE",
                                 "LMPK",       "PERCGRIND",  "GROEP",      "KODE",       "GRSOORT",   "TOEVOEG",
                                 "BIJMENG",    "TOEVMEDIAA", "TOEVGRADAT", "TOEVCOMPAC", "TOEVHUMUS", "TOEVVERWER",
                                 "TOEVKLEILA", "TOEVVERH",   "TOEVKWAAR",  "TOEVLMPK",   "TOEVGRIND"};

// One layer for the classification: Input holds the texts put into the record, Expected the
// outputs to compare afterwards. An output expected to be empty must be listed with "", because
// leaving it out means it is not looked at.
struct TNENCase {
  const char* Name;
  TFieldValues Input;
  TFieldValues Expected;  // fields not named here are not compared
};

// The record after classifying a layer of AInput; stored values not given start as "old".
TFieldValues ClassifyOne(const TFieldValues& AInput, bool AOldOutputs) {
  // A table with every field of NENFields, all of them as text of width 20, so inputs go in and
  // results come out as the same strings the case tables are written in.
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
  for (const char* f : NENFields)
    table->TableStructure()->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("C"), 20, 0);
  TGClass_Record* r = table->AppendRecord();
  for (const char* f : NENFields) {
    // This relies on the order of NENFields: the inputs come first and GROEP is the first output,
    // at index 20. Fields get their index in the order they were added, so every index from GROEP
    // on is an output. A new input field has to be put before GROEP, or it would start as "old"
    // too.
    const int i = table->FindFieldIndex(QLatin1String(f));
    if (AOldOutputs && i >= table->FindFieldIndex(QStringLiteral("GROEP"))) r->SetValue(i, QStringLiteral("old"));
  }
  for (const auto& [field, value] : AInput) r->SetValue(table->FindFieldIndex(field), value);
  ClassifyNEN5104Table(*table);
  // The table and the record have to be marked as changed whatever the layer was, also when no
  // group was found and the outputs were only cleared. ClassifyOne is used for both situations, so
  // these two checks hold for each case.
  EXPECT_TRUE(table->TableData()->WasUpdateC);
  EXPECT_EQ(r->RecordState(), trst_update);
  TFieldValues out;
  for (const char* f : NENFields) out[QLatin1String(f)] = r->GetValue(table->FindFieldIndex(QLatin1String(f)));
  return out;
}

TEST(NEN5104Classification, ATableOfLayers) {
  // Several cases sit on a class limit. A D50 of 209 still gives mf and 210 gives mg. K_WAARDE is
  // multiplied by 100 before its class is sought, so 0.495 is the 49.5 of the case name and falls
  // into K1, while 0.5 becomes 50 and opens K2. The last class includes its upper end: 1000 gives
  // 100000 and K5, 1000.01 gives an empty text, as 0.009 does at the lower end.
  const std::vector<TNENCase> cases = {
      {"sand with median and humus",
       {{"P002", "3"}, {"P063", "20"}, {"D50", "250"}, {"PORGSTOF", "4"}},
       {{"GROEP", "40"}, {"KODE", "Zs3"}, {"TOEVMEDIAA", "mg"}, {"TOEVHUMUS", "h2"}, {"GRSOORT", "Zmg"},
        {"TOEVOEG", "s3,h2"}, {"BIJMENG", ""}}},
      {"clay with much sand", {{"P002", "9"}, {"PERCZAND", "60"}},
       {{"GROEP", "60"}, {"GRSOORT", "K"}, {"KODE", "Kz3"}, {"TOEVOEG", "z3"}}},
      {"clay with little sand", {{"P002", "9"}, {"PERCZAND", "40"}}, {{"GROEP", "60"}, {"KODE", "Ks4"}}},
      {"clay outside every row", {{"P002", "20"}, {"PERCZAND", "101"}},
       {{"GROEP", "60"}, {"GRSOORT", "K"}, {"KODE", ""}, {"TOEVOEG", ""}}},
      {"peat in lower case", {{"VVERWERING", "v3 "}, {"VZK", "zwart"}, {"VPZK", "3"}},
       {{"GROEP", "70"}, {"KODE", "Vz3"}, {"TOEVOEG", "z3"}, {"TOEVVERWER", "III"}, {"GRSOORT", "V"}}},
      {"peat of another kind", {{"VVERWERING", "X"}, {"VZK", "k"}, {"VPZK", "2"}},
       {{"GROEP", "70"}, {"KODE", "Vm"}, {"TOEVOEG", "m"}, {"TOEVVERWER", "I"}}},
      {"median 210 is mg", {{"P002", "3"}, {"P063", "20"}, {"D50", "210"}}, {{"TOEVMEDIAA", "mg"}, {"GRSOORT", "Zmg"}}},
      {"median 209 is mf", {{"P002", "3"}, {"P063", "20"}, {"D50", "209"}}, {{"TOEVMEDIAA", "mf"}}},
      {"gravel with sand", {{"P063", "30"}, {"P2", "10"}, {"PERCZAND", "20"}, {"D50", "6000"}, {"GRADATIE", "PU"}},
       {{"GROEP", "30"}, {"KODE", "Gs"}, {"GRSOORT", "Gmg"}, {"TOEVOEG", "s"}, {"TOEVGRADAT", "Pu"}}},
      {"loam", {{"P063", "90"}, {"VVASTHEID", "msl"}, {"LMPK", "pk"}, {"PERCGRIND", "7"}},
       {{"GROEP", "50"}, {"KODE", "Lz1"}, {"TOEVCOMPAC", "MSL"}, {"TOEVLMPK", "Pk"}, {"TOEVGRIND", "g2"},
        {"TOEVOEG", "z1,g2"}}},
      {"gravel without fines", {{"P2", "5"}, {"PERCZAND", "35"}, {"COMPACTHEI", "12"}, {"KLEI_LEEML", "2"}},
       {{"GROEP", "30"}, {"KODE", "Gz3"}, {"TOEVCOMPAC", "MD"}, {"TOEVKLEILA", "2"}}},
      {"stones", {{"P63", "20"}, {"P200", "50"}}, {{"GROEP", "20"}, {"KODE", "C"}, {"GRSOORT", "St"}}},
      {"boulders and rock", {{"P200", "95"}}, {{"GROEP", "80"}, {"KODE", "R"}, {"GRSOORT", "R"}}},
      {"admixtures in a list", {{"P200", "10"}, {"PBHSY", "s"}, {"VERWGRAAD", "4"}},
       {{"GROEP", "10"}, {"KODE", "B"}, {"TOEVVERH", "S"}, {"BIJMENG", "sch"}, {"TOEVVERWER", "IV"}}},
      // The permeability classes leave no gaps: 49.5 lies in the first class, 149.5 in the second.
      {"permeability 49.5", {{"P200", "10"}, {"K_WAARDE", "0.495"}}, {{"TOEVKWAAR", "K1"}}},
      {"permeability 50", {{"P200", "10"}, {"K_WAARDE", "0.5"}}, {{"TOEVKWAAR", "K2"}}},
      {"permeability 149.5", {{"P200", "10"}, {"K_WAARDE", "1.495"}}, {{"TOEVKWAAR", "K2"}}},
      {"permeability 2499.5", {{"P200", "10"}, {"K_WAARDE", "24.995"}}, {{"TOEVKWAAR", "K4"}}},
      {"permeability 100000", {{"P200", "10"}, {"K_WAARDE", "1000"}}, {{"TOEVKWAAR", "K5"}}},
      {"permeability above the classes", {{"P200", "10"}, {"K_WAARDE", "1000.01"}}, {{"TOEVKWAAR", ""}}},
      {"permeability below the classes", {{"P200", "10"}, {"K_WAARDE", "0.009"}}, {{"TOEVKWAAR", ""}}},
  };
  for (const TNENCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Outputs start empty here, so an expected "" only shows that nothing was written. That stored
    // values are really cleared is shown by the next test, which starts from "old".
    const TFieldValues out = ClassifyOne(c.Input, false);
    for (const auto& [field, value] : c.Expected) EXPECT_EQ(out.at(field), value) << field.toStdString();
  }
}

TEST(NEN5104Classification, NoGroupKeepsTheStoredGroupAndClearsTheRest) {
  // Zero for both fractions selects no group. Starting every output as "old" tells a field that
  // was cleared from one that was never touched, which an initially empty record could not do.
  const TFieldValues out = ClassifyOne({{"P002", "0"}, {"P063", "0"}}, true);
  EXPECT_EQ(out.at("GROEP"), QStringLiteral("old"));
  // The list has to hold every output after GROEP in NENFields. An output added there but not here
  // would go unchecked in this situation.
  for (const char* f : {"KODE", "GRSOORT", "TOEVOEG", "BIJMENG", "TOEVMEDIAA", "TOEVGRADAT", "TOEVCOMPAC", "TOEVHUMUS",
                        "TOEVVERWER", "TOEVKLEILA", "TOEVVERH", "TOEVKWAAR", "TOEVLMPK", "TOEVGRIND"})
    EXPECT_EQ(out.at(QLatin1String(f)), QString()) << f;
}

TEST(NEN5104Classification, MissingFieldsReadEmptyAndAreNotWritten) {
  // Only two inputs and one output exist in this table. The remaining fields are looked up without
  // being found, and the result has to be the same code as for a sand whose other inputs are
  // empty.
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
  for (const char* f : {"P002", "P063", "KODE"})
    table->TableStructure()->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("C"), 20, 0);
  TGClass_Record* r = table->AppendRecord();
  // The positions 0, 1 and 2 below follow the order of the AddField calls: P002, P063 and KODE.
  // With 3 and 20 this is the sand of the first table case without its median and humus, and the
  // code Zs3 depends on neither.
  r->SetValue(0, QStringLiteral("3"));
  r->SetValue(1, QStringLiteral("20"));
  ClassifyNEN5104Table(*table);
  EXPECT_EQ(r->GetValue(2), QStringLiteral("Zs3"));
  // An empty table is not marked changed.
  TQuarloPtr<TGClass_Table> empty = TGClass_Table::CreateRoot();
  ClassifyNEN5104Table(*empty);
  EXPECT_FALSE(empty->TableData()->WasUpdateC);
}

// ---------------------------------------------------------------- merging summary columns

QString Rows(const QList<TMergedLayerRow>& ARows) {
  // Writes each row as top-bottom:values, the rows divided by blanks. An empty value still takes
  // its place between the bars, so "1-4:a|" means that the second column has nothing there, which
  // is different from having no second column.
  QStringList out;
  for (const TMergedLayerRow& r : ARows)
    out << QString::number(r.Top) + u'-' + QString::number(r.Bottom) + u':' + r.Values.join(u'|');
  return out.join(u' ');
}

// The merge cuts the depth at the bottoms found in any column and takes each column's value for
// every resulting row. With x to 2, y to 5 and z to 5 the cuts are 2 and 5, and z appears in both
// rows.
TEST(LayerSummaryMerge, ATableOfColumns) {
  struct TCase {
    const char* Name;
    QList<QList<TLayerColumnRow>> Columns;
    const char* Expected;
  };
  // When neighbouring rows have the same values in all columns, the upper one is dropped and the
  // lower keeps its own top. So a over 0-1 and 1-3 next to c over 0-4 leaves 1-3, not 0-3, and the
  // result no longer begins at 0. A column that ends early gives empty values below its last
  // bottom, and a row with a bottom of 1000000 yields no row at all.
  const std::vector<TCase> cases = {
      {"two sources over one division", {{{0, 2, "x"}, {2, 5, "y"}}, {{0, 5, "z"}}}, "0-2:x|z 2-5:y|z"},
      {"equal neighbours become the deeper one", {{{0, 1, "a"}, {1, 3, "a"}, {3, 4, "b"}}, {{0, 4, "c"}}},
       "1-3:a|c 3-4:b|c"},
      {"an empty column keeps its place", {{}, {{0, 1.5, "p"}}}, "0-1.5:|p"},
      {"no records", {{}, {}}, ""},
      {"bottoms from 1000000 are never picked", {{{0, 1, "a"}, {1, 1000000, "b"}}}, "0-1:a"},
      {"equal bottoms: the earlier column", {{{0, 2, "a"}}, {{0, 2, "b"}}}, "0-2:a|b"},
      {"a shorter second source", {{{0, 4, "a"}}, {{0, 1, "b"}}}, "0-1:a|b 1-4:a|"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Rows(MergeLayerColumns(c.Columns)), QLatin1String(c.Expected));
  }
}

// ---------------------------------------------------------------- live objects

class QueryMethods : public QueryMethodsTest {};

TEST_P(QueryMethods, TheObjectLoopStartsAndStopsTheProgressAndEndsOnCancelOrFailure) {
  {
    // An empty result: started and stopped, nothing done.
    TWatchingProgress progress;
    // The return value is the number of objects handled. With no object in the group it is 0, and
    // the progress still has to be started and stopped exactly once so that the two stay paired.
    EXPECT_EQ(RunMarking(), 0);
    EXPECT_EQ(progress.Starts, 1);
    EXPECT_EQ(progress.Stops, 1);
    EXPECT_EQ(progress.Max, 0);
    // Only the cancel bit is tested, so the loop may pass further options along with it.
    EXPECT_EQ(progress.Options & qxaOpt_AllowCancel, qxaOpt_AllowCancel);
  }
  // The ids are kept in the order of adding, which is also the order in which the loop handles the
  // objects. The checks below rely on it when they take ids[2] as the third object.
  QList<qint32> ids;
  for (const char* n : {"B1", "B2", "B3", "B4", "B5"}) ids << AddObject(QLatin1String(n));
  {
    // Cancel pressed while the third object is handled: the loop ends before the fourth.
    TWatchingProgress progress;
    // The request comes with the fourth step. The text of B4 is therefore shown, but B4 is not
    // handled: the loop announces an object, then looks for a cancel, then does the work. That is
    // why four texts go with a count of 3.
    progress.CancelAtStep = 4;
    EXPECT_EQ(RunMarking(), 3);
    EXPECT_EQ(progress.Caption, 2265);
    EXPECT_EQ(progress.Max, 5);
    EXPECT_EQ(progress.Texts, (QStringList{"B1", "B2", "B3", "B4"}));
    EXPECT_EQ(progress.Level, 0);
    // The cancel does not take back what was saved. The third object has its note, the fourth has
    // none.
    EXPECT_EQ(Note(ids[2]), QStringLiteral("done"));
    EXPECT_EQ(Note(ids[3]), QString());
  }
  {
    QSqlQuery q(Db->QXODatabase()->NativeFDConnection());
    // The run before left "done" on the first three objects. Without clearing it, the notes
    // expected after the failure could come from that run, so the test stops here if the update
    // does not succeed.
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE ") + Db->SQL_GetTableName(QStringLiteral("LOC_NLBSGEN")) +
                       QStringLiteral(" SET NOTE = NULL")));
  }
  {
    // A failure in the third object: the two before saved, the later ones untouched, the
    // progress stopped and the error raised.
    TWatchingProgress progress;
    // The argument is the index of the failing object counted from 0, so 2 is B3. Its own note
    // stays empty as well, because the error is raised before that object is saved.
    EXPECT_THROW(RunMarking(2), EQuarloError);
    EXPECT_EQ(progress.Level, 0);
    EXPECT_EQ(progress.Stops, 1);
    QStringList notes;
    for (qint32 id : ids) notes << Note(id);
    EXPECT_EQ(notes, (QStringList{"done", "done", "", "", ""}));
  }
}

TEST_P(QueryMethods, TheNENClassificationWritesTheLayersOfEveryObject) {
  // The first layer is the sand of the table of cases, the second has only a clay fraction. Its
  // missing sand percentage counts as little sand, which gives Ks4 and the addition s4.
  const qint32 a = AddObject(QStringLiteral("N1"), {{QStringLiteral("NLGCLAAG"),
                                                     {{{"P002", "3"}, {"P063", "20"}, {"D50", "250"}, {"PORGSTOF", "4"}},
                                                      {{"P002", "9"}}}}});
  const qint32 b = AddObject(QStringLiteral("N2"));  // no layers: saved unchanged
  TWatchingProgress progress;
  TGClass_QueryMethod_CalcNEN().Execute(*Db, *Group);
  EXPECT_EQ(progress.Caption, 2265);
  EXPECT_EQ(progress.Level, 0);
  EXPECT_EQ(Column("NLGCLAAG", "KODE", a), (QStringList{"Zs3", "Ks4"}));
  EXPECT_EQ(Column("NLGCLAAG", "GRSOORT", a), (QStringList{"Zmg", "K"}));
  EXPECT_EQ(Column("NLGCLAAG", "TOEVOEG", a), (QStringList{"s3,h2", "s4"}));
  EXPECT_EQ(Column("NLGCLAAG", "GROEP", a).value(0).toInt(), 40);
  // An object without layers must not gain any, while its general record, read in the next check,
  // has to survive the save.
  EXPECT_EQ(Column("NLGCLAAG", "KODE", b), QStringList());
  EXPECT_EQ(Column("NLBSGEN", "LONGNAME", b), QStringList{"N2"});
}

TEST_P(QueryMethods, TheSummaryTableIsRebuiltFromTheLayerTables) {
  // The columns of S1 are x to 2 and y to 5 from LAYA and z to 5 from LAYB. The result is the rows
  // 0-2 and 2-5, each with z as STRAT. The stored row at 9 has to vanish, since the table is
  // replaced and not added to.
  const qint32 a = AddObject(QStringLiteral("S1"), {{QStringLiteral("LAYA"),
                                                     {{{"DEPTH", "2"}, {"SOIL", "x"}}, {{"DEPTH", "5"}, {"SOIL", "y"}}}},
                                                    {QStringLiteral("LAYB"), {{{"DEPTH", "5"}, {"STRAT", "z"}}}},
                                                    {QStringLiteral("LAYSUM"), {{{"DEPTH", "9"}, {"SOIL", "old"}}}}});
  // A first layer from 1.5 still counts from 0; the first table with STRAT has no layers, so
  // that column stays empty although a later table has the field.
  const qint32 b = AddObject(QStringLiteral("S2"), {{QStringLiteral("LAYA"),
                                                     {{{"DEPTHFROM", "1.5"}, {"DEPTH", "3"}, {"SOIL", "u"}}}},
                                                    {QStringLiteral("LAYC"), {{{"DEPTH", "3"}, {"STRAT", "w"}}}}});
  // No source has any value field: the old rows go.
  const qint32 c = AddObject(QStringLiteral("S3"), {{QStringLiteral("LAYSUM"), {{{"DEPTH", "4"}, {"SOIL", "old"}}}}});
  TWatchingProgress progress;
  TGClass_QueryMethod_CalcLayerSumTables().Execute(*Db, *Group);
  EXPECT_EQ(progress.Caption, 5904);
  QStringList depth;
  // The values go through a number before they are compared, because servers may return the same
  // depth with or without decimals. "2" and "2.000" both become "2".
  for (const QString& v : Column("LAYSUM", "DEPTH", a)) depth << QString::number(Number(v));
  EXPECT_EQ(depth, (QStringList{"2", "5"}));
  EXPECT_EQ(Column("LAYSUM", "SOIL", a), (QStringList{"x", "y"}));
  EXPECT_EQ(Column("LAYSUM", "STRAT", a), (QStringList{"z", "z"}));
  QStringList thick, percent;
  // Thickness is bottom minus top, 2 - 0 and 5 - 2, and the percentage refers to the sum of 5, so
  // 2 gives 40 and 3 gives 60. The fixed number of decimals hides rounding in the stored values.
  for (const QString& v : Column("LAYSUM", "THICKNESS", a)) thick << QString::number(Number(v), 'f', 2);
  for (const QString& v : Column("LAYSUM", "THPERCENT", a)) percent << QString::number(Number(v), 'f', 4);
  EXPECT_EQ(thick, (QStringList{"2.00", "3.00"}));
  EXPECT_EQ(percent, (QStringList{"40.0000", "60.0000"}));
  EXPECT_EQ(Column("LAYSUM", "THICKNESS", b).size(), 1);
  // The only layer of S2 runs from 1.5 to 3 and still gets a thickness of 3, since a summary row
  // begins at the bottom of the row above it, or at 0 for the first.
  EXPECT_EQ(Number(Column("LAYSUM", "THICKNESS", b).value(0)), 3.0);
  // The expected list has one empty text, which is not the same as an empty list: the row must
  // exist, with nothing in STRAT.
  EXPECT_EQ(Column("LAYSUM", "STRAT", b), QStringList{QString()});
  EXPECT_EQ(Column("LAYSUM", "DEPTH", c), QStringList());
}

TEST_P(QueryMethods, TheSyntaxCheckListsAnObjectWithErrorsOnceAndSavesNothing) {
  // Negative depths are an error; in two tables of the first object.
  const TLayers wrong{{{"DEPTH", "-1"}, {"SOIL", "a"}}, {{"DEPTH", "2"}, {"SOIL", "b"}}};
  // Both tables of this object hold a negative depth, so it has more than one error while it may
  // be counted and listed only once.
  const qint32 bad = AddObject(QStringLiteral("V1"), {{QStringLiteral("LAYA"), wrong},
                                                      {QStringLiteral("LAYB"), {{{"DEPTH", "-3"}}, {{"DEPTH", "1"}}}}});
  AddObject(QStringLiteral("V2"), {{QStringLiteral("LAYA"), {}}});  // an empty layer table passes
  AddObject(QStringLiteral("V3"), {{QStringLiteral("LAYA"), {{{"DEPTH", "1"}}, {{"DEPTH", "2"}}}}});
  TQuarloPtr<TGClass_GQQuery> invalid = TGClass_GQQuery::CreateRoot();
  TStringList log;
  TWatchingProgress progress;
  // The result counts objects with errors, not the errors themselves. The object is put into the
  // invalid group and the details go to the log.
  EXPECT_EQ(TGClass_QueryMethod_ValidateLayerData().Execute(*Db, *Group, *invalid, &log), 1);
  EXPECT_EQ(progress.Caption, 1635);
  ASSERT_EQ(invalid->ObjectCount(), 1);
  EXPECT_EQ(invalid->ObjectAt(0)->LocationID(), bad);
  EXPECT_GE(log.Count(), 2);
  bool both = false;
  // A line about LAYB shows that the check goes on to the remaining tables after it has found an
  // error in LAYA.
  for (int i = 0; i < log.Count(); ++i) both |= log[i].contains(QStringLiteral("LAYB"));
  EXPECT_TRUE(both);
  // Nothing is saved: the wrong depths stay as they were.
  EXPECT_EQ(Column("LAYA", "SOIL", bad), (QStringList{"a", "b"}));
  // Without a log the count is the same.
  TQuarloPtr<TGClass_GQQuery> again = TGClass_GQQuery::CreateRoot();
  // The second run gets a group of its own, so its count of 1 does not depend on what the first
  // run listed.
  EXPECT_EQ(TGClass_QueryMethod_ValidateLayerData().Execute(*Db, *Group, *again, nullptr), 1);
}

TEST_P(QueryMethods, SearchAndReplaceCountsAndListsOnlyWhatItSaved) {
  TLayers twelve;
  for (int i = 1; i <= 12; ++i) twelve.append({{"DEPTH", QString::number(i)}, {"SOIL", "clay"}});
  const qint32 a = AddObject(QStringLiteral("R1"), {{QStringLiteral("LAYA"), twelve}});
  // The last argument makes this object read-only. It holds the text that is searched for, so it
  // is a candidate that cannot be saved and must show up in the read-only count alone.
  const qint32 locked = AddObject(QStringLiteral("R2"), {{QStringLiteral("LAYA"), {{{"DEPTH", "1"}, {"SOIL", "clay"}}}}},
                                  true);
  AddObject(QStringLiteral("R3"), {{QStringLiteral("LAYA"), {{{"DEPTH", "1"}, {"SOIL", "sand"}}}}});
  // The earlier line shows that the protocol is added to and not replaced.
  QStringList protocol{"earlier line"};
  // Starting at 99 makes it visible that the method sets the count anew. If it only added to it,
  // the first run would give 100 instead of 1.
  int readOnly = 99;
  TWatchingProgress progress;
  // The result is the number of replaced values, here the 12 layers of R1, and not the number of
  // objects. The value in R2 is not included although it matches, because that object is not
  // saved.
  EXPECT_EQ(TGClass_QueryMethod_SearchAndReplace().Execute(*Db, *Group, QStringLiteral("LAYA"), QStringLiteral("SOIL"),
                                                            QStringLiteral("clay"), QStringLiteral("loam"),
                                                            TabSetOf({1, 2}), protocol, readOnly, false),
            12);
  EXPECT_EQ(progress.Caption, 1692);
  EXPECT_EQ(readOnly, 1);
  EXPECT_EQ(protocol, (QStringList{"earlier line", "(0012)  R1"}));
  EXPECT_EQ(Column("LAYA", "SOIL", a), QStringList(12, QStringLiteral("loam")));
  // The read-only object keeps its text in the database, in agreement with its absence from the
  // protocol.
  EXPECT_EQ(Column("LAYA", "SOIL", locked), QStringList{"clay"});

  // A read-only field: one read-only count per object that has the table, no replacement.
  TGClass_TableStructure* s = Db->ObjectTypeDefinitions()->FindDefinitionsCoreStructure(QStringLiteral("LAYA"));
  // The structure changed here is the one in the database's type definitions, so the setting takes
  // effect for every object handled after it. Later calls in this test that should replace
  // something in SOIL would have to undo it first.
  ASSERT_NE(s, nullptr);
  s->FieldDefs()->Field(s->FieldDefs()->FindFieldIndex(QStringLiteral("SOIL")))->SetIsReadOnly(true);
  protocol.clear();
  EXPECT_EQ(TGClass_QueryMethod_SearchAndReplace().Execute(*Db, *Group, QStringLiteral("LAYA"), QStringLiteral("SOIL"),
                                                            QStringLiteral("loam"), QStringLiteral("silt"),
                                                            TabSetOf({1, 2}), protocol, readOnly, false),
            0);
  // R1, R2 and R3 all have LAYA, so each adds one. Only R1 holds "loam" at this point: the field
  // is found to be read-only before any value is compared.
  EXPECT_EQ(readOnly, 3);
  EXPECT_EQ(protocol, QStringList());
  EXPECT_EQ(Column("LAYA", "SOIL", a), QStringList(12, QStringLiteral("loam")));
}

TEST_P(QueryMethods, SearchAndReplaceSavesWhatItReplacesInEveryWellVersionTable) {
  // Each round uses the table WELLV with the number t and puts that same number into the set of
  // tables, so 26 stands for WELLV26. A table left out of the saving would show as an unchanged
  // text in the last check.
  for (int t = 26; t <= 32; ++t) {
    SCOPED_TRACE(t);
    const QString table = QStringLiteral("WELLV%1").arg(t);
    const QByteArray name = table.toLatin1();
    // A new group for each table keeps the objects of earlier rounds out, so the expected results
    // 1 and 0 concern only the object added in this round.
    Group = TGClass_GQQuery::CreateRoot();
    Group->SetQueryResultType(gqqrt_loc);
    Group->SetQueryExecuteType(gqqet_group);
    const qint32 id = AddObject(table, {{table, {{{"MATERIAL", "steel"}}, {{"MATERIAL", "pvc"}}}}});
    // If the two values were not stored to begin with, the checks after the replacement would say
    // nothing about it, so the round ends here.
    ASSERT_EQ(Column(name.constData(), "MATERIAL", id), (QStringList{"steel", "pvc"}));
    QStringList protocol;
    int readOnly = 99;
    EXPECT_EQ(TGClass_QueryMethod_SearchAndReplace().Execute(*Db, *Group, table, QStringLiteral("MATERIAL"),
                                                              QStringLiteral("steel"), QStringLiteral("iron"),
                                                              TabSetOf({1, t}), protocol, readOnly, false),
              1);
    EXPECT_EQ(readOnly, 0);
    EXPECT_EQ(protocol, QStringList{QStringLiteral("(0001)  ") + table});
    EXPECT_EQ(Column(name.constData(), "MATERIAL", id), (QStringList{"iron", "pvc"}));
  }
}

TEST_P(QueryMethods, ADataSequenceCalculationThatChangesNothingWritesNothing) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the count of changed rows is SQLite's total_changes()";
  // SQLite's total_changes() counts the rows inserted, updated or deleted since the connection was
  // opened. It has to be read over the same connection the methods write through, and it never
  // decreases, so an equal value before and after means that no row was written.
  const auto changes = [&] { return Values(*Db, QStringLiteral("SELECT total_changes()")).value(0).toInt(); };
  const int empty = changes();
  AddObject(QStringLiteral("D1"), {{QStringLiteral("LAYA"), {{{"DEPTH", "1"}, {"SOIL", "x"}}}}});
  AddObject(QStringLiteral("D2"));
  ASSERT_GT(changes(), empty);  // the count sees the writes of this connection
  // A formula calculation without any further settings has nothing to compute, so the loop passes
  // over both objects without a change to save.
  TQuarloPtr<TGClass_DataseqCalculation> formula = TGClass_DataseqCalculation::CreateRoot();
  formula->SetCalculationType(tdsct_formula);
  const int before = changes();
  TWatchingProgress progress;
  TGClass_QueryMethod_CalcDataSequences().Execute(*Db, *Group, *formula);
  EXPECT_EQ(progress.Caption, 3525);
  // Both names were shown, so the unchanged count below does not come from a loop that had no
  // objects.
  EXPECT_EQ(progress.Texts, (QStringList{"D1", "D2"}));
  EXPECT_EQ(changes(), before);
  // A layout that cannot be read ends the run with its error, the progress stopped.
  formula->SetCalculationType(tdsct_layout);
  formula->SetName(QStringLiteral("/nonexistent/layout.qgd"));
  EXPECT_THROW(TGClass_QueryMethod_CalcDataSequences().Execute(*Db, *Group, *formula), EQuarloError);
  // The progress is still the one of the first run. A level of 0 means that the failed run ended
  // what it had started as well.
  EXPECT_EQ(progress.Level, 0);
  EXPECT_EQ(changes(), before);
}

// ---------------------------------------------------------------- stored layer-query executions

class LayerQueryExecution : public QueryMethods {
 protected:
  // The base fixture may skip the test for a server, and then there is no database to work with.
  // The early return keeps the lines after it from using one. The layer-query tables are created
  // here, so tests can count rows in them even when a run stored nothing.
  void SetUp() override {
    QueryMethods::SetUp();
    if (IsSkipped()) return;
    Query = NewEveryLayerQuery(QStringLiteral("abdbsep3"), &OpID);  // letter case does not count
    Query->SourceFile = QStringLiteral("/layers/sand.QLQ");
    Items = TGClass_PrjDefItems::CreateRoot();
    Failed = TGClass_GQQuery::CreateRoot();
    Db->LAYERQUERIES_PrepareTables(tddl_CheckOrCreate);
  }
  // The objects of this fixture are released before the base fixture takes down the database they
  // were used with. After a skipped SetUp the pointers are empty and reset() does nothing.
  void TearDown() override {
    Failed.reset();
    Items.reset();
    Query.reset();
    QueryMethods::TearDown();
  }
  // Adds an object of the type the query is written for. The query names that type in lower case,
  // and both have to match, or every borehole would end in the failure group as an object of
  // another type.
  qint32 AddBorehole(const QString& AName, const TLayers& ALayers) {
    return AddObject(AName, {{QStringLiteral("SEPLAY"), ALayers}}, false, QStringLiteral("ABDBSEP3"));
  }
  int Run(TSVQ_Operation AKind = qlqo_class, qint32 AOpt = 0) {
    // Runs over whatever Group, Query and Failed hold at the moment, so a test changes a run by
    // replacing these members. ID receives the number of the new execution, and the result counts
    // the objects newly added to Failed.
    return Method.Execute(*Db, *Group, Prj, *Items, *Query, AKind, OpID, *Failed, QStringLiteral("my result"), AOpt,
                          ID);
  }
  // The rows of the statement, the columns of each joined by "|" (numbers without decimals).
  QStringList Rows(const char* ATable, const char* AFields, const QString& AWhere = QStringLiteral("1=1")) {
    QSqlQuery q(Db->QXODatabase()->NativeFDConnection());
    // The three texts are put in by one call of arg(), so a percent sign and digit inside AWhere
    // would not be replaced again. AWhere ends the statement, which lets callers append ORDER BY.
    // Without it the order of the rows is up to the server.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                            .arg(QLatin1String(AFields), Db->SQL_GetTableName(QLatin1String(ATable)), AWhere);
    // The error comes back as a row of its own, so the failing comparison prints the server's
    // message next to the expected rows.
    if (!q.exec(sql)) return {QStringLiteral("error: ") + q.lastError().text()};
    QStringList out;
    while (q.next()) {
      QStringList columns;
      for (int c = 0; c < q.record().count(); ++c) {
        const QVariant v = q.value(c);
        bool number = false;
        const double d = v.toString().toDouble(&number);
        // Whole numbers lose their decimals, so "1.000" and "1" compare as equal across servers,
        // while 7.25 keeps its text. This applies to text columns too: a stored "007" would be
        // returned as "7".
        columns << (number && d == std::floor(d) && !v.toString().isEmpty() ? QString::number(qint64(d)) : v.toString());
      }
      out << columns.join(u'|');
    }
    return out;
  }
  // The names are in the order of failing, and each carries the reason as a prefix, such as
  // "LOCTYPE: X1" for an object of the wrong type.
  QStringList FailedNames() const {
    QStringList names;
    for (int i = 0; i < Failed->ObjectCount(); ++i) names << Failed->ObjectAt(i)->VisName();
    return names;
  }
  // DEPTH is the lower end of a layer, so these are 0 to 1 and 1 to 3. Tests depend on there being
  // two rows per borehole and on only the second having a DEPTHFROM above 0.
  static TLayers TwoLayers() { return {{{"DEPTH", "1"}, {"PETRO", "G"}}, {{"DEPTH", "3"}, {"PETRO", "S"}}}; }

  TQuarloPtr<TGClass_SVQ_LayerQuery> Query;
  TQuarloPtr<TGClass_PrjDefItems> Items;
  TQuarloPtr<TGClass_GQQuery> Failed;
  qint32 OpID = 0;
  // A value other than 0 to start with, so that an ID of 0 after a failed run shows that the
  // method has reset it.
  quint32 ID = 99;
  // The batch and reading settings of the method stay in force from one Run to the next within a
  // test. GoogleTest builds a new fixture for each test, so they do not carry over any further.
  TGClass_QueryMethod_LayerQuery Method;
};

TEST_P(LayerQueryExecution, AnotherObjectTypeStoresTheExecutionAndFailsEveryObject) {
  AddObject(QStringLiteral("X1"));
  AddObject(QStringLiteral("X2"));
  TWatchingProgress progress;
  // The objects are refused one by one because of their type. The execution itself is still
  // stored, with its description and project definition but without any layer rows.
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(progress.Caption, 4084);
  EXPECT_EQ(progress.Level, 0);
  EXPECT_EQ(FailedNames(), (QStringList{"LOCTYPE: X1", "LOCTYPE: X2"}));
  ASSERT_NE(ID, 0u);
  // The name comes from the query's SourceFile, type 1 from qlqo_class, and the comment from the
  // text Run passes.
  EXPECT_EQ(Rows("QLQ_EXECUTE", "QLQ_ID, QLQ_NAME, OP_TYPE, OP_NAME, OP_COMMENT"),
            QStringList{QString::number(ID) + QStringLiteral("|/layers/sand.QLQ|1|Every layer|my result")});
  EXPECT_EQ(Rows("QLQ_RESDESC", "QLQ_ID"), QStringList{QString::number(ID)});
  EXPECT_EQ(Rows("QLQ_LAYER", "COUNT(*)"), QStringList{"0"});
  ASSERT_EQ(Items->DefItems().size(), 1);
  const TGClass_PrjDefItem* item = Items->DefItems().first();
  EXPECT_EQ(item->Obj_Desc(), QStringLiteral("QLQEXEC"));
  EXPECT_EQ(item->Obj_Name(), QString::number(ID));
  // The definition has to exist twice with the same name: as an item in memory and as a row in
  // SYS_PRJDEFS under the item's identifier.
  EXPECT_EQ(Rows("SYS_PRJDEFS", "OBJ_NAME", QStringLiteral("OBJ_DESC = 'QLQEXEC' AND OBJ_ID = %1").arg(item->Obj_Ident())),
            QStringList{QString::number(ID)});
}

TEST_P(LayerQueryExecution, TheLayersOfEachObjectAreStoredAndAnEmptyTableIsSkipped) {
  const qint32 a = AddBorehole(QStringLiteral("B1"), TwoLayers());
  const qint32 b = AddBorehole(QStringLiteral("B2"), {});
  // A borehole without layers is no failure: the count stays 0 and the failure group stays empty.
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(FailedNames(), QStringList());
  EXPECT_EQ(Rows("QLQ_LAYER", "LOCID, QLQ_ID, RES_ID", QStringLiteral("1=1 ORDER BY DEPTHFROM")),
            (QStringList{QStringLiteral("%1|%2|1").arg(a).arg(ID), QStringLiteral("%1|%2|1").arg(a).arg(ID)}));
  EXPECT_EQ(Rows("QLQ_LAYER", "COUNT(*)", QStringLiteral("LOCID = %1").arg(b)), QStringList{"0"});
  // An option of 0 also says that the run was completed, since an interrupted one would have the
  // incomplete bit set.
  EXPECT_EQ(Rows("QLQ_EXECUTE", "OP_OPT"), QStringList{"0"});
}

TEST_P(LayerQueryExecution, AGeothermalOperationStoresTypeFiveAndAFailedRunIsListedOnce) {
  AddBorehole(QStringLiteral("G1"), TwoLayers());
  // No geothermal operation of that id: the run over the layer table fails.
  EXPECT_EQ(Run(qlqo_geothermic), 1);
  EXPECT_EQ(Rows("QLQ_EXECUTE", "OP_TYPE"), QStringList{"5"});
  EXPECT_EQ(FailedNames(), QStringList{"PREPERR: G1"});
  // The same object failing again in a later run into the same group is not counted twice.
  EXPECT_EQ(Run(qlqo_geothermic), 0);
  EXPECT_EQ(FailedNames(), QStringList{"PREPERR: G1"});
}

TEST_P(LayerQueryExecution, TheExecutionIdGoesBeyondSixteenBits) {
  // The next id is one above the highest stored one, so this row makes the following execution
  // 65536. That is the first number that does not fit into 16 bits, where it would turn into 0.
  Sql(QStringLiteral("INSERT INTO ") + Db->SQL_GetTableName(QStringLiteral("QLQ_EXECUTE")) +
      QStringLiteral(" (QLQ_ID, OP_TYPE, OP_OPT) VALUES (65535, 1, 0)"));
  const qint32 a = AddBorehole(QStringLiteral("B1"), TwoLayers());
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ID, 65536u);
  EXPECT_EQ(Items->DefItems().value(0)->Obj_Name(), QStringLiteral("65536"));
  // The id has to arrive whole in each place that stores it: the layer rows, the result
  // descriptions and the name of the project definition.
  EXPECT_EQ(Rows("QLQ_LAYER", "DISTINCT QLQ_ID", QStringLiteral("LOCID = %1").arg(a)), QStringList{"65536"});
  EXPECT_EQ(Rows("QLQ_RESDESC", "QLQ_ID"), QStringList{"65536"});
  // The query of the execution's objects asks for the whole id.
  TQuarloPtr<TGClass_GQQuery> objects = TGClass_GQQuery::CreateRoot();
  objects->InitQLQQuery(ID, true);
  ASSERT_EQ(objects->SingleQueries()->Count(), 1);
  EXPECT_EQ(objects->SingleQueries()->Query(0)->Where()->Or(0)->And(0)->Condition(), QStringLiteral("=65536"));
}

TEST_P(LayerQueryExecution, ACancelledRunMarksItsExecutionAsPossiblyOutOfDate) {
  for (const char* n : {"C1", "C2", "C3"}) AddBorehole(QLatin1String(n), TwoLayers());
  {
    TWatchingProgress progress;
    // The cancel comes with the second object, so only C1 is stored, with its two rows. A
    // cancelled run raises no error and counts no failure.
    progress.CancelAtStep = 2;
    EXPECT_EQ(Run(qlqo_class, QLQExecOpt_InMemory), 0);
  }
  // The incomplete mark is added to the option that was passed in and does not replace it.
  EXPECT_EQ(Rows("QLQ_EXECUTE", "OP_OPT", QStringLiteral("QLQ_ID = %1").arg(ID)),
            QStringList{QString::number(QLQExecOpt_InMemory | QLQExecOpt_Incomplete)});
  EXPECT_EQ(Rows("QLQ_LAYER", "COUNT(*)", QStringLiteral("QLQ_ID = %1").arg(ID)), QStringList{"2"});
  // A complete run keeps the option as given.
  TWatchingProgress progress;
  // This is a new execution with its own ID. The condition on QLQ_ID keeps the cancelled one,
  // which is still in the table, out of the check.
  EXPECT_EQ(Run(qlqo_class, QLQExecOpt_InMemory), 0);
  EXPECT_EQ(Rows("QLQ_EXECUTE", "OP_OPT", QStringLiteral("QLQ_ID = %1").arg(ID)),
            QStringList{QString::number(QLQExecOpt_InMemory)});
}

TEST_P(LayerQueryExecution, AFailedProjectDefinitionLeavesNoExecutionBehind) {
  AddBorehole(QStringLiteral("B1"), TwoLayers());
  // The condition is true for every row, so no project definition can be inserted. This step has
  // to take the execution rows down with it, as they belong together.
  PlantInsertFailure("SYS_PRJDEFS", QStringLiteral("1 = 1"));
  try {
    // The error is caught by hand and not with EXPECT_THROW because its message is checked too.
    // Reaching the line after Run() means that nothing was raised.
    Run();
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("QLQEXEC"))) << e.Message().toStdString();
  }
  // All traces have to go: the returned id, the item in memory and the rows of the three tables.
  EXPECT_EQ(ID, 0u);
  EXPECT_EQ(Items->DefItems().size(), 0);
  EXPECT_EQ(Rows("QLQ_EXECUTE", "COUNT(*)"), QStringList{"0"});
  EXPECT_EQ(Rows("QLQ_RESDESC", "COUNT(*)"), QStringList{"0"});
  EXPECT_EQ(Rows("QLQ_LAYER", "COUNT(*)"), QStringList{"0"});
}

TEST_P(LayerQueryExecution, AFailureInAnObjectKeepsTheWholeBatchesBeforeAndMarksTheExecution) {
  // The order of adding gives B4 the index 3. Its first row, with DEPTHFROM 0, is accepted and
  // only the second is refused, so a row of the failing object is already written inside the open
  // transaction and has to be rolled back too.
  std::vector<qint32> ids;
  for (const char* n : {"B1", "B2", "B3", "B4", "B5"}) ids.push_back(AddBorehole(QLatin1String(n), TwoLayers()));
  // The second row of the fourth object cannot be written.
  PlantInsertFailure("QLQ_LAYER", QStringLiteral("NEW.LOCID = %1 AND NEW.DEPTHFROM > 0").arg(ids[3]));
  // A limit of 0 is not applied. With batches of two and 0 milliseconds only the count ends a
  // batch, and with 0 objects only the time does.
  struct TCase {
    const char* Name;
    int Objects, Milliseconds;
    double ClockStepSeconds;  // the clock moves by this much at every reading
    int Kept;                 // the first objects whose rows stay
  };
  // Three objects are complete when B4 fails. In batches of two, B1 and B2 are committed while B3
  // shares the open batch with B4 and is lost, so 2 are kept. Batches of three keep all 3, and a
  // batch of 50 keeps none. By time, a step of one second exceeds 500 milliseconds at each reading
  // and commits after every object, while a still clock never ends a batch.
  const TCase cases[] = {
      {"a batch per object", 1, 0, 0, 3},
      {"batches of two", 2, 0, 0, 2},
      {"batches of three", 3, 0, 0, 3},
      {"one batch of all, the clock still", 50, 500, 0, 0},
      {"by time: a second between readings", 0, 500, 1, 3},
      {"by time: the clock still", 0, 500, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The rows are counted per object and not per execution, so what an earlier case kept would
    // otherwise be counted again.
    Sql(QStringLiteral("DELETE FROM ") + Db->SQL_GetTableName(QStringLiteral("QLQ_LAYER")));
    Method.CommitEveryObjects = c.Objects;
    Method.CommitEveryMilliseconds = c.Milliseconds;
    TDateTime now = 46000.5;
    // The clock counts in days, so one second is 1/86400. The function refers to the local
    // variables now and c, and so has to be taken out by SetNowClock(nullptr) before this round
    // ends.
    SetNowClock([&] { return now += c.ClockStepSeconds / 86400.0; });
    TWatchingProgress progress;
    EXPECT_THROW(Run(), std::exception);
    SetNowClock(nullptr);
    EXPECT_EQ(progress.Level, 0);
    // An open transaction left behind would swallow the statements of the next case and let the
    // counts below see rows that were never committed.
    EXPECT_FALSE(Db->QXODatabase()->InTransaction());
    for (int i = 0; i < int(ids.size()); ++i)
      EXPECT_EQ(Rows("QLQ_LAYER", "COUNT(*)", QStringLiteral("LOCID = %1").arg(ids[i])),
                QStringList{i < c.Kept ? "2" : "0"})
          << "object " << i + 1;
    // The execution stays, marked as incomplete.
    EXPECT_EQ(Rows("QLQ_EXECUTE", "OP_OPT", QStringLiteral("QLQ_ID = %1").arg(ID)),
              QStringList{QString::number(QLQExecOpt_Incomplete)});
  }
}

TEST_P(LayerQueryExecution, BatchedCommitsStoreTheSameRowsAsCommitsPerObject) {
  for (int i = 1; i <= 7; ++i) AddBorehole(QStringLiteral("B%1").arg(i), TwoLayers());
  const char* fields = "LOCID, RES_ID, DEPTHFROM, DEPTHTO";
  QStringList perObject;
  // Seven objects give seven commits of one, then 3 + 3 + 1, then a single one. The last two sizes
  // leave a batch that is not full at the end, which has to be written as well.
  for (const int objects : {1, 3, 50}) {
    SCOPED_TRACE(objects);
    Method.CommitEveryObjects = objects;
    EXPECT_EQ(Run(), 0);
    // Rows of the earlier sizes remain in the table, so the current ID selects the 14 rows of this
    // run, two for each of the seven objects.
    const QStringList rows = Rows("QLQ_LAYER", fields, QStringLiteral("QLQ_ID = %1 ORDER BY LOCID, DEPTHFROM").arg(ID));
    EXPECT_EQ(rows.size(), 14);
    // The first size, a commit per object, gives the rows against which the others are compared.
    if (perObject.isEmpty())
      perObject = rows;
    else
      EXPECT_EQ(rows, perObject);
    EXPECT_EQ(Rows("QLQ_EXECUTE", "OP_OPT", QStringLiteral("QLQ_ID = %1").arg(ID)), QStringList{"0"});
  }
}

// The layer tables read by one statement for many objects store what the loaded objects
// store: the same rows, failure group, progress texts, option and error, for layer queries the
// read serves (every layer; a clause over the layers' texts) and those it leaves to the loaded
// objects (a text macro of the object, a groundwater condition), with objects of another type,
// without layers, with two layers at one depth and with empty values among them, read a few
// objects or all at a time, and with a failing row in the fourth borehole.
TEST_P(LayerQueryExecution, LayerTablesReadAsSetsStoreWhatTheLoadedObjectsStore) {
  // An empty second text leaves PETRO out of the layer altogether, so the stored value is empty,
  // as in the first layer of B4.
  const auto layers = [](std::initializer_list<std::pair<const char*, const char*>> AList) {
    TLayers out;
    for (const auto& [depth, petro] : AList) {
      TFieldValues layer{{QStringLiteral("DEPTH"), QLatin1String(depth)}};
      if (*petro) layer[QStringLiteral("PETRO")] = QLatin1String(petro);
      out << layer;
    }
    return out;
  };
  AddBorehole(QStringLiteral("B1"), TwoLayers());
  AddBorehole(QStringLiteral("B2"), {});
  AddObject(QStringLiteral("X1"));
  AddBorehole(QStringLiteral("B3"), layers({{"2", "G"}, {"2", "S"}, {"5", "G"}}));
  const qint32 fourth = AddBorehole(QStringLiteral("B4"), layers({{"1", ""}, {"4", "G"}, {"7.25", "S"}}));
  for (const char* n : {"B5", "B6", "B7"}) AddBorehole(QLatin1String(n), layers({{"0.5", "S"}, {"2", "G"}}));
  // The stored rows of the last run.
  const auto storedRows = [&] {
    return RowsButTheExecutionsId(*Db, QStringLiteral("SELECT * FROM ") + Db->SQL_GetTableName(QStringLiteral("QLQ_LAYER")));
  };
  // Failures stays at -1 when the run ends with an error, so a run that failed cannot be mistaken
  // for one with no failed objects.
  struct TOutcome {
    int Failures = -1;
    QString Error, Option;
    QStringList Rows, Failed, Texts;
  };
  const auto run = [&](bool ASets, int AAtOnce) {
    // Every run gets the same execution id (errors name it).
    for (const char* table : {"QLQ_LAYER", "QLQ_RESDESC", "QLQ_EXECUTE"})
      Sql(QStringLiteral("DELETE FROM ") + Db->SQL_GetTableName(QLatin1String(table)));
    // An object already listed is not counted again, so a group used in an earlier run would make
    // the count of this one smaller.
    Failed = TGClass_GQQuery::CreateRoot();
    // The first setting selects reading the layer tables for many objects at once, the second how
    // many objects one read covers. Batches of three boreholes are used in both ways, so a failure
    // in B4 has to leave the same rows in each.
    Method.SetPaths = ASets;
    Method.ReadObjectsAtOnce = AAtOnce;
    Method.CommitEveryObjects = 3;
    TOutcome out;
    TWatchingProgress progress;
    try {
      out.Failures = Run();
    } catch (const std::exception& e) {
      out.Error = QString::fromUtf8(e.what());
    }
    out.Rows = storedRows();
    out.Failed = FailedNames();
    out.Texts = progress.Texts;
    // The ID is known after an error too, so the option of a failed run is compared as well,
    // including its incomplete mark.
    out.Option = Rows("QLQ_EXECUTE", "OP_OPT", QStringLiteral("QLQ_ID = %1").arg(ID)).join(u',');
    return out;
  };
  struct TCase {
    const char* Name;
    std::function<void(TGClass_SVQ_LayerQuery&)> Change;
    bool Failing;
  };
  const auto firstLayer = [](TGClass_SVQ_LayerQuery& AQuery) {
    return ItemsOf<TGClass_SVQ_Layer>(AQuery.Definitions()->Layers()).ToList().first();
  };
  // Adds a clause that is true where PETRO is G and makes the first layer definition refer to it
  // by id. An id of 1 would give the definition "$1:".
  const auto gravelClause = [&](TGClass_SVQ_LayerQuery& AQuery) {
    auto* clause = AddItemOf<TGClass_SVQ_Clausel>(AQuery.Definitions()->Clausels());
    clause->SetClauselName(QStringLiteral("gravel"));
    clause->SetClauselField(QStringLiteral("PETRO"));
    clause->ClauselDef()->SetSingleDef(QStringLiteral("G"));
    firstLayer(AQuery)->SetLayerDef(QStringLiteral("$%1:").arg(clause->ClauselID()));
  };
  const TCase cases[] = {
      {"every layer", [](TGClass_SVQ_LayerQuery&) {}, false},
      {"a clause over the texts", gravelClause, false},
      {"a text macro", [&](TGClass_SVQ_LayerQuery& Q) { firstLayer(Q)->SetLayerDef(QStringLiteral("$PETRO$ = 'G'")); },
       false},
      {"a groundwater condition",
       [&](TGClass_SVQ_LayerQuery& Q) { firstLayer(Q)->LayerGroundWater()->SetGroundWater(qlw_oben); }, false},
      {"every layer, a failing row", [](TGClass_SVQ_LayerQuery&) {}, true},
      {"a clause, a failing row", gravelClause, true},
  };
  // The planted failure stays in the database once it is there. The failing cases therefore have
  // to come last in the list, and it is planted only for the first of them.
  bool planted = false;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Failing && !planted) {
      PlantInsertFailure("QLQ_LAYER", QStringLiteral("NEW.LOCID = %1").arg(fourth));
      planted = true;
    }
    // Each case starts from a new query, so the changes of one case do not add up with those of
    // the next.
    Query = NewEveryLayerQuery(QStringLiteral("abdbsep3"), &OpID);
    c.Change(*Query);
    // The run over the loaded objects is the reference for the two runs that read in sets.
    const TOutcome loaded = run(false, 0);
    EXPECT_EQ(loaded.Error.isEmpty(), !c.Failing) << loaded.Error.toStdString();
    EXPECT_TRUE(loaded.Failed.contains(QStringLiteral("LOCTYPE: X1")));
    if (!c.Failing) {
      EXPECT_GT(loaded.Rows.size(), 0);
    }
    // Two at a time splits the eight objects over several reads, 250 takes them all in one.
    for (const int atOnce : {2, 250}) {
      SCOPED_TRACE(atOnce);
      const TOutcome read = run(true, atOnce);
      EXPECT_EQ(read.Rows, loaded.Rows);
      EXPECT_EQ(read.Failures, loaded.Failures);
      EXPECT_EQ(read.Failed, loaded.Failed);
      // A failing row of a batch is found when the batch is written: the progress may have
      // shown the later objects of that batch by then.
      if (c.Failing) {
        // Only the beginning has to agree here, as far as the reference got before its error.
        EXPECT_EQ(read.Texts.mid(0, loaded.Texts.size()), loaded.Texts);
      } else {
        EXPECT_EQ(read.Texts.join(u';').toStdString(), loaded.Texts.join(u';').toStdString());
      }
      EXPECT_EQ(read.Option, loaded.Option);
      // The texts can be compared whole because the execution tables were emptied before each run,
      // so the id named in the message is the same.
      EXPECT_EQ(read.Error.toStdString(), loaded.Error.toStdString());
    }
  }
}

// The layer query keeps its answers from one object of an execution to the next: each
// object's stored rows are those of an execution over that object alone, for layer tables
// read together and for loaded objects (a text macro of the object), with a clause.
TEST_P(LayerQueryExecution, EachObjectStoresWhatAnExecutionOverItAloneStores) {
  const auto layers = [](std::initializer_list<std::pair<const char*, const char*>> AList) {
    TLayers out;
    for (const auto& [depth, petro] : AList)
      out << TFieldValues{{QStringLiteral("DEPTH"), QLatin1String(depth)}, {QStringLiteral("PETRO"), QLatin1String(petro)}};
    return out;
  };
  AddBorehole(QStringLiteral("B1"), layers({{"1", "G"}, {"3", "S"}}));
  AddBorehole(QStringLiteral("B2"), layers({{"2", "S"}, {"2.5", "G"}, {"4", "G"}}));
  AddBorehole(QStringLiteral("B3"), layers({{"0.5", "G"}}));
  // The full group is set aside, since Run works on the member Group. It goes back there for the
  // common run and is taken out again before the single ones.
  TQuarloPtr<TGClass_GQQuery> all = std::move(Group);
  // The rows of the last execution.
  const auto storedRows = [&] {
    return RowsButTheExecutionsId(*Db, QStringLiteral("SELECT * FROM %1 WHERE QLQ_ID = %2")
                                           .arg(Db->SQL_GetTableName(QStringLiteral("QLQ_LAYER")))
                                           .arg(ID));
  };
  // The first entry is only a marker, replaced below by the reference to the clause. The clause is
  // added to the query in all three rounds but used just in that one, and "1=1" accepts every
  // layer.
  const char* const definitions[] = {"clause", "$PETRO$ = 'G'", "1=1"};
  for (const char* definition : definitions) {
    SCOPED_TRACE(definition);
    Query = NewEveryLayerQuery(QStringLiteral("abdbsep3"), &OpID);
    auto* clause = AddItemOf<TGClass_SVQ_Clausel>(Query->Definitions()->Clausels());
    clause->SetClauselField(QStringLiteral("PETRO"));
    clause->ClauselDef()->SetSingleDef(QStringLiteral("G"));
    auto* layer = ItemsOf<TGClass_SVQ_Layer>(Query->Definitions()->Layers()).ToList().first();
    layer->SetLayerDef(QLatin1String(definition) == "clause" ? QStringLiteral("$%1:").arg(clause->ClauselID())
                                                              : QLatin1String(definition));
    Group = std::move(all);
    EXPECT_EQ(Run(), 0);
    const QStringList together = storedRows();
    all = std::move(Group);
    QStringList alone;
    for (int i = 0; i < all->ObjectCount(); ++i) {
      // Each object gets a group with the same result and execute types as the full one, so the
      // number of objects is the only difference between the runs.
      Group = TGClass_GQQuery::CreateRoot();
      Group->SetQueryResultType(gqqrt_loc);
      Group->SetQueryExecuteType(gqqet_group);
      const TGClass_GQResultObject* object = all->ObjectAt(i);
      QUERY_CheckAddGroupLocationObject(*Db, Group.get(), Prj, object->LocationID(), object->VisName());
      EXPECT_EQ(Run(), 0);
      alone << storedRows();
    }
    // Each part was sorted by itself, so the collected list has to be sorted again before it can
    // equal the rows of the common run.
    alone.sort();
    EXPECT_EQ(together, alone);
    // The boreholes have 2, 3 and 1 layers. The number makes sure that two empty lists do not pass
    // as equal.
    EXPECT_EQ(together.size(), 6);
    // Some layers fall into the layer class and some do not.
    EXPECT_EQ(together.filter(QStringLiteral("RES_ID=0|"), Qt::CaseInsensitive).isEmpty(),
              QLatin1String(definition) == "1=1")
        << together.join(u'\n').toStdString();
  }
  // The group goes back to its member, so the fixture ends in the state it had before the test.
  Group = std::move(all);
}

// Runs each test of the fixture once for every server in the list. GoogleTest does not run a
// TEST_P suite that is not instantiated.
INSTANTIATE_TEST_SUITE_P(Servers, LayerQueryExecution, QUARLO_NAVIGATION_SERVERS);

TEST(SearchAndReplaceProtocol, FourDigitsThenTwoBlanks) {
  // The count is filled with zeros to four digits, so 12 becomes 0012, and two blanks separate it
  // from the name. An empty name still leaves both blanks at the end.
  EXPECT_EQ(SearchAndReplaceProtocolLine(12, QStringLiteral("B 7")), QStringLiteral("(0012)  B 7"));
  EXPECT_EQ(SearchAndReplaceProtocolLine(1, QString()), QStringLiteral("(0001)  "));
}

INSTANTIATE_TEST_SUITE_P(Servers, QueryMethods, QUARLO_NAVIGATION_SERVERS);

}  // namespace
