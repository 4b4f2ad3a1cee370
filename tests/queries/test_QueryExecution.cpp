// Queries run live on every test server: table resolution, parameters, the statements of
// single queries with their bound values, the result objects, sequences, the GIS read and
// the refusal of hostile input.
#include <gtest/gtest.h>

#include <QSqlError>
#include <functional>
#include <QSqlQuery>

#include "LiveQueryTest.h"
#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "queries/TG_GQResult.h"
#include "objectmodel/TG_QuarloTree.h"
#include "measurements/TG_InvTypes.h"
#include "tables/TG_Table.h"
#include "tables/TG_UserRights.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableDatabase.h"
#include "support/NullProgress.h"

namespace {
class QueryExecution : public LiveQueryTest {
 protected:
  // The locations (sorted, comma-separated) that a user join of LOCREG and ATable finds with
  // one condition on AField, its run-time value and its default typed as AType.
  std::string LocationsFound(const char* ATable, const char* AField, const char* ACondition, TQuarloFieldType AType,
                             const char* AValue, const char* ADefault) {
    auto q = JoinQuery(gqsqt_UserJoin, {QStringLiteral("LOCREG"), QLatin1String(ATable)});
    TGClass_GQAnd* a = q->SingleQueries()->Query(0)->Where()->AddOr()->AddAnd(
        QLatin1String(AField), QLatin1String(ACondition), true);
    a->RuntimeParam = QLatin1String(AValue);
    TGClass_GQQueryHelper h;
    h.AssignDefaultParamValue(FDB, a, AType, QLatin1String(ADefault));
    FDB->QUERY_Execute(q.get(), nullptr, tsqps_DisableDialog, QString(), 0);
    EXPECT_TRUE(q->SingleQueries()->Query(0)->LastExecuteError.isEmpty())
        << q->SingleQueries()->Query(0)->LastExecuteError.toStdString();
    QStringList locs;
    for (int i = 0; i < q->ObjectCount(); ++i) locs << QString::number(q->ObjectAt(i)->LocationID());
    locs.sort();
    return locs.join(u',').toStdString();
  }
};

TEST_P(QueryExecution, TablesResolveByTheirLogicalNames) {
  TGClass_GQQueryHelper h;
  auto s = TGClass_TableStructure::CreateRoot();
  QString display, dataType;
  // Without long names the long name is an object-type table of that whole name.
  EXPECT_FALSE(h.FindTableStructure(FDB, QStringLiteral("QUARLO_LOC_LOCREG"), 0, display, dataType, *s));
  EXPECT_TRUE(h.FindTableStructure(FDB, QStringLiteral("LOCREG"), 0, display, dataType, *s));
  EXPECT_TRUE(h.FindTableStructure(FDB, QStringLiteral("QUARLO_LOC_BOHR"), dtsopt_LongTableNames, display, dataType, *s));
  EXPECT_TRUE(s->FieldDefs()->FindFieldDef(QStringLiteral("DEPTH")));
  // Measurement tables of a data type that exists.
  auto* abc = AddItemOf<TGClass_MeasurementDataType>(FDB->MeasurementDescription()->GetDataTypes());
  abc->SetDescriptor(QStringLiteral("ABC"));
  abc->SetDataTypeName(QStringLiteral("Alphabet"));
  EXPECT_TRUE(h.FindTableStructure(FDB, QStringLiteral("QUARLO_MES_ABCTAB01"), dtsopt_LongTableNames, display, dataType, *s));
  EXPECT_EQ(dataType, QStringLiteral("ABC"));
  EXPECT_EQ(display, QStringLiteral("Alphabet"));
  EXPECT_TRUE(h.FindTableStructure(FDB, QStringLiteral("quarlo_mes_abcval01"), dtsopt_LongTableNames, display, dataType, *s));
  EXPECT_EQ(s->StructureDescriptor(), QStringLiteral("LDMVAL"));
  EXPECT_FALSE(h.FindTableStructure(FDB, QStringLiteral("QUARLO_MES_XYZTAB01"), dtsopt_LongTableNames | dtsopt_DetectQuarloTablesOnly,
                                    display, dataType, *s));
  // Only the data model: an unknown table answers false and nothing is read.
  EXPECT_FALSE(h.FindTableStructure(FDB, QStringLiteral("QUARLO_EXTERN"), dtsopt_LongTableNames | dtsopt_DetectQuarloTablesOnly,
                                    display, dataType, *s));
  EXPECT_EQ(h.StructureReads(), 0);
}

TEST_P(QueryExecution, ExternalTablesAndUserSQLStructuresAreReadOnce) {
  TGClass_GQQueryHelper h;
  auto s = TGClass_TableStructure::CreateRoot();
  QString display, dataType;
  Link().ExecuteSQL(QStringLiteral("CREATE TABLE EXT_WELLS (NAME VARCHAR(20), DEPTH_M INTEGER)"));
  EXPECT_TRUE(h.FindTableStructure(FDB, QStringLiteral("ext_wells"), dtsopt_LongTableNames, display, dataType, *s));
  EXPECT_EQ(display, QStringLiteral("EXT_WELLS"));
  EXPECT_TRUE(h.FindTableStructure(FDB, QStringLiteral("EXT_WELLS"), dtsopt_LongTableNames, display, dataType, *s));
  EXPECT_EQ(h.StructureReads(), 1);
  auto q = JoinQuery(gqsqt_UserSQL, {});
  TGClass_GQSingleQuery* sq = q->SingleQueries()->Query(0);
  sq->UserSQL()->SetSQL(QStringLiteral("select PRJ_ID, LOCID, LONGNAME from ") + Table("LOC_LOCREG") +
                        QStringLiteral(" where INVID = '$INVID$' or LONGNAME = %STRINGPARAM1"));
  EXPECT_TRUE(h.GetUserSQLTableStructure(FDB, sq, *s));
  EXPECT_TRUE(h.GetUserSQLTableStructure(FDB, sq, *s));
  EXPECT_EQ(h.StructureReads(), 2);
  EXPECT_EQ(s->FieldDefs()->Count(), 3);
}

TEST_P(QueryExecution, ResultColumnsTakeTheirSourceFieldDefinitions) {
  TGClass_GQQueryHelper h;
  auto q = JoinQuery(gqsqt_DefaultJoin, {QStringLiteral("BOHR")});
  TGClass_GQSingleQuery* sq = q->SingleQueries()->Query(0);
  auto table = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* f = table->TableStructure()->FieldDefs();
  f->AddTextFieldDef(QStringLiteral("DEPTH_1"), 20);
  f->AddTextFieldDef(QStringLiteral("BOHR.NOTE"), 20);
  f->AddTextFieldDef(QStringLiteral("UNKNOWN"), 20);
  h.AdoptResultFieldDefs(FDB, table.get(), sq->Tables(), 0, AdoptRename, QStringLiteral("DEPTH_1, BOHR.NOTE,,UNKNOWN"),
                         QStringLiteral("."));
  EXPECT_EQ(f->Field(0)->Field_Name(), QStringLiteral("BOHR.DEPTH"));
  EXPECT_EQ(f->Field(0)->GetFieldTypeType(), quardft_Double);
  EXPECT_EQ(f->Field(0)->Field_Long(), QStringLiteral("Depth"));
  EXPECT_EQ(f->Field(1)->Field_Long(), QStringLiteral("Note"));
  EXPECT_EQ(f->Field(2)->Field_Name(), QStringLiteral("UNKNOWN"));
  // A function around a numeric field reads as text.
  EXPECT_EQ(h.GetFieldType(FDB, sq, QStringLiteral("BOHR.DEPTH")), quardft_Double);
  EXPECT_EQ(h.GetFieldType(FDB, sq, QStringLiteral("ROUND(BOHR.DEPTH)")), quardft_Text);
}

TEST_P(QueryExecution, TwoSingleQueriesFindingOneLocationGiveOneResultObject) {
  auto q = JoinQuery(gqsqt_DefaultJoin, {QStringLiteral("LOCREG")});
  q->SingleQueries()->Query(0)->Where()->AddOr()->AddAnd(QStringLiteral("LOCREG.LOCTYPE"), QStringLiteral("='BOHRUNG'"), true);
  TGClass_GQSingleQuery* second = AddJoin(q.get(), gqsqt_UserJoin, {QStringLiteral("LOCREG"), QStringLiteral("BOHR")});
  second->Where()->AddOr()->AddAnd(QStringLiteral("BOHR.DEPTH"), QStringLiteral(">= 10"), true);
  second->Visuals()->AddVisual(QStringLiteral("LOCREG.LONGNAME"));
  FDB->QUERY_Execute(q.get(), nullptr, tsqps_DisableDialog, QString(), 0);
  EXPECT_EQ(ObjectIDs(q.get()), (QStringList{"P000010001???000", "P000010002???000", "P000010003???000"}));
  EXPECT_EQ(q->SingleQueries()->Query(0)->Inserted, 3);
  EXPECT_EQ(second->Inserted, 0);
  EXPECT_EQ(second->RecCnt, 2);
  EXPECT_EQ(q->RecCnt, 3);
  EXPECT_TRUE(q->Executed);
  EXPECT_EQ(q->QueryResult()->Projects()->ItemCount(), 1u);
  // Executed: no second run, even after ClearResult.
  q->ClearResult();
  FDB->QUERY_Execute(q.get(), nullptr, tsqps_DisableDialog, QString(), 0);
  EXPECT_EQ(q->ObjectCount(), 0);
  // A label from the visual columns; without values the location number.
  q->Executed = false;
  FDB->QUERY_Execute(q.get(), nullptr, tsqps_DisableDialog, QString(), 0);
  QStringList labels;
  for (int i = 0; i < q->ObjectCount(); ++i) labels << q->ObjectAt(i)->VisName();
  labels.sort();
  EXPECT_EQ(labels, (QStringList{"1", "2", "3"}));
}

TEST_P(QueryExecution, MeasuringPointsWithoutVisualsAreLabelledByTheirINVID) {
  auto q = JoinQuery(gqsqt_DefaultJoin, {QStringLiteral("LOCREG")}, gqqrt_mes);
  q->SingleQueries()->Query(0)->Where()->AddOr()->AddAnd(QStringLiteral("LOCREG.PRJ_ID"), QStringLiteral("='P00002'"), true);
  FDB->QUERY_Execute(q.get(), nullptr, tsqps_DisableDialog, QString(), 0);
  ASSERT_EQ(q->ObjectCount(), 1);
  EXPECT_EQ(q->ObjectAt(0)->ObjectType(), tmofot_mespoint);
  EXPECT_EQ(q->ObjectAt(0)->VisName(), QStringLiteral("P000020001000000"));
  // A measuring-point join needs a table with INVID.
  auto bad = JoinQuery(gqsqt_DefaultJoin, {QStringLiteral("BOHR")}, gqqrt_mes);
  EXPECT_THROW(FDB->QUERY_Execute(bad.get(), nullptr, tsqps_DisableDialog, QString(), 0), EQuarloError);
}

TEST_P(QueryExecution, ASequenceKeepsWhatEveryQueryFinds) {
  auto q = TGClass_GQQuery::CreateRoot();
  q->Queries()->SetExecuteSequence(true);
  TGClass_GQSingleQueries* seq = q->Queries()->SequenceQueries();
  const QList<std::pair<const char*, const char*>> steps = {
      {"LOCREG.PRJ_ID", "='P00001'"}, {"BOHR.DEPTH", ">= 10"}, {"BOHR.NOTE", "='clay'"}};
  for (const auto& [field, condition] : steps) {
    TGClass_GQSingleQuery* s = AddJoin(q.get(), gqsqt_UserJoin, {QStringLiteral("LOCREG"), QStringLiteral("BOHR")}, seq);
    s->Where()->AddOr()->AddAnd(QString::fromLatin1(field), QString::fromLatin1(condition), true);
  }
  // A later default join looks the objects up as well.
  TGClass_GQSingleQuery* last = AddJoin(q.get(), gqsqt_DefaultJoin, {QStringLiteral("LOCREG")}, seq);
  last->Where()->AddOr()->AddAnd(QStringLiteral("LOCREG.LOCTYPE"), QStringLiteral("='BOHRUNG'"), true);
  FDB->QUERY_Execute(q.get(), nullptr, tsqps_DisableDialog, QString(), 0);
  EXPECT_EQ(ObjectIDs(q.get()), QStringList{"P000010002???000"});
  EXPECT_EQ(q->RecCnt, 3);  // what the first query inserted (its join reads LOCREG alone)
}

TEST_P(QueryExecution, ExtendedSyntaxSelectsInMemory) {
  // Two groups, one holding INTREE: the statement reads every row, the tree selects them
  // in memory (INTREE on a field without a code tree finds nothing).
  auto q = JoinQuery(gqsqt_DefaultJoin, {QStringLiteral("LOCREG")});
  TGClass_GQSingleQuery* sq = q->SingleQueries()->Query(0);
  sq->Where()->AddOr()->AddAnd(QStringLiteral("LOCREG.LOCTYPE"), QStringLiteral("='PEGEL'"), true);
  sq->Where()->AddOr()->AddAnd(QStringLiteral("LOCREG.LONGNAME"), QStringLiteral("INTREE ('Alpha')"), true);
  FDB->QUERY_Execute(q.get(), nullptr, tsqps_DisableDialog, QString(), 0);
  EXPECT_FALSE(sq->LastExecuteSQL.contains(QLatin1String("WHERE"))) << sq->LastExecuteSQL.toStdString();
  EXPECT_EQ(sq->RecCnt, 4);
  EXPECT_EQ(ObjectIDs(q.get()), QStringList{"P000020001???000"});
}

// The rows a selection in memory keeps, read and tested the way of the typed table: every
// row a record of the result table, typed by the single query's fields, then the table's
// own selection. The run tests the rows as read; both must keep the same locations.
QStringList TypedTableSelection(TGClass_Database* ADB, TGClass_GQSingleQuery* ASingle) {
  TGClass_GQQOMQuery helper;
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
  TQueryStatement statement;
  statement.Text = ASingle->LastExecuteSQL;
  TGClass_GQQueryHelper::ReadQueryStatement(ADB, statement, table.get(), false);
  TStringList names;
  const QString select = helper.GetSelectList(ADB, ASingle, gqqnl_database, gqqrt_loc, names, qbusqlo_Execute);
  helper.AdoptResultFieldDefs(ADB, table.get(), ASingle->Tables(), ASingle->DetectTableStructureOptions(),
                              AdoptRename | AdoptParameterViews, select, QStringLiteral("."));
  table->MakeSelection(ASingle->Where()->GetWhereClausel(0, true), ADB->QXODatabase()->MultiJoker(),
                       ADB->QXODatabase()->SingleJoker());
  QStringList ids;
  for (int r = 0; r < table->RecordCount(); ++r)
    ids << table->GetRecord(r)->GetValue(0) + QStringLiteral("%1").arg(table->GetRecord(r)->GetValue(1).toInt(), 4, 10, QChar(u'0'));
  ids.sort();
  return ids;
}

// A progress window that keeps the texts of its steps.
class TStepTexts : public TNullProgress {
 public:
  TStepTexts() { GAction = this; }
  ~TStepTexts() override { GAction = nullptr; }
  void SetActionTxtInc(const QString& AText) override { Texts << AText; }
  QStringList Texts;
};

// The locations a query finds (sorted), its rows read and the error it raised: run without a
// progress window the rows are tested as they are read, with one after the read.
struct TSelectionRun {
  QStringList Found;
  int RowsRead = -1;
  QString Error;
  bool operator==(const TSelectionRun&) const = default;
};

TEST_P(QueryExecution, SelectionsInMemoryKeepTheRowsTheTypedTableKeeps) {
  // Groups of AND conditions (field, condition), one group per list; each case holds an
  // INTREE condition, so its rows are selected in memory. Location 3 of P00001 has empty
  // names and is read after "Beta".
  using TGroup = std::vector<std::pair<const char*, const char*>>;
  const struct {
    std::vector<TGroup> Groups;
    QStringList Expected;
  } cases[] = {
      {{{{"LOCREG.LOCTYPE", "='PEGEL'"}}, {{"LOCREG.LONGNAME", "INTREE ('Alpha')"}}}, {"P000020001"}},
      {{{{"LOCREG.LONGNAME", "NOT INTREE ('Alpha')"}}}, {"P000010001", "P000010002", "P000010003", "P000020001"}},
      {{{{"LOCREG.LOCTYPE", "='BOHRUNG'"}, {"LOCREG.LONGNAME", "NOT INTREE ('X')"}}, {{"LOCREG.LOCTYPE", "='PEGEL'"}}},
       {"P000010001", "P000010002", "P000010003", "P000020001"}},
      {{{{"LOCREG.LONGNAME", "LIKE 'B%'"}}, {{"LOCREG.SHORTNAME", "INTREE ('Q')"}}}, {"P000010002"}},
      {{{{"LOCREG.LOCID", ">1"}}, {{"LOCREG.LONGNAME", "INTREE ('x')"}}}, {"P000010002", "P000010003"}},
  };
  for (const auto& c : cases) {
    auto q = JoinQuery(gqsqt_DefaultJoin, {QStringLiteral("LOCREG")});
    TGClass_GQSingleQuery* sq = q->SingleQueries()->Query(0);
    QString shown;
    for (const TGroup& g : c.Groups) {
      TGClass_GQOr* group = sq->Where()->AddOr();
      for (const auto& [field, condition] : g) {
        group->AddAnd(QString::fromLatin1(field), QString::fromLatin1(condition), true);
        shown += QString::fromLatin1(field) + u' ' + QString::fromLatin1(condition) + u' ';
      }
      shown += QStringLiteral("| ");
    }
    FDB->QUERY_Execute(q.get(), nullptr, tsqps_DisableDialog, QString(), 0);
    QStringList found;
    for (const QString& id : ObjectIDs(q.get())) found << id.left(10);
    EXPECT_EQ(found, c.Expected) << shown.toStdString();
    EXPECT_EQ(found, TypedTableSelection(FDB, sq)) << shown.toStdString();
    EXPECT_EQ(sq->RecCnt, 4) << "every row is read before the selection";
    // With a progress window the rows are tested after the read, each a step.
    TStepTexts progress;
    q->Executed = false;
    FDB->QUERY_Execute(q.get(), nullptr, tsqps_DisableDialog, QString(), 0);
    QStringList afterRead;
    for (const QString& id : ObjectIDs(q.get())) afterRead << id.left(10);
    EXPECT_EQ(afterRead, found) << shown.toStdString();
    EXPECT_EQ(sq->RecCnt, 4);
    EXPECT_EQ(progress.Texts.filter(QStringLiteral(" of 4")).size(), 4) << progress.Texts.join(u'|').toStdString();
  }
}

// ACount generated locations in the registry: projects of 1,000 locations (G00000, ...),
// three location types, the long name ALongName(i) but NULL in every seventh row, the short
// name "KEEP" in every tenth row from the second on and NULL in every fifth, with
// ACoordinates an X coordinate NULL in every fourth row.
void InsertGeneratedLocations(TQXOBASDatabase& ALink, int ACount, const std::function<QString(int)>& ALongName,
                              bool ACoordinates) {
  TQXO_DF_TabDef defs;
  TableDB_AssignBindable(*SharedSystemStructures().GetSystemStructure(QStringLiteral("LOCREG"))->FieldDefs(), defs);
  const auto field = [&](const char* AName) {
    for (int i = 0; i < defs.Count(); ++i)
      if (defs.Items(i)->FldName == QLatin1String(AName)) return i;
    return -1;
  };
  TQXOTable rows;
  rows.FieldDefs = defs;
  const char* const types[] = {"BOHRUNG", "PEGEL", "SCHURF"};
  for (int i = 0; i < ACount; ++i) {
    const QString prj = QStringLiteral("G%1").arg(i / 1000, 5, 10, QChar(u'0'));
    const int id = i % 1000 + 1;
    TQXO_DF_DataRecord* r = rows.AppendRecord(i + 1);
    r->SetStringValue(field("PRJ_ID"), prj);
    r->SetIntValue(field("LOCID"), id);
    r->SetStringValue(field("LOCTYPE"), QString::fromLatin1(types[i % 3]));
    r->SetStringValue(field("INVID"), prj + QStringLiteral("%1").arg(id, 4, 10, QChar(u'0')) + QStringLiteral("000000"));
    if (i % 7 != 0) r->SetStringValue(field("LONGNAME"), ALongName(i));
    if (i % 5 != 0) r->SetStringValue(field("SHORTNAME"), i % 10 == 1 ? QStringLiteral("KEEP") : QStringLiteral("B%1").arg(i));
    if (ACoordinates && i % 4 != 0)
      r->SetStringValue(field("XCOORD"), QString::number(double((i * 37) % 1000) / 10.0, 'g', 17));
  }
  ALink.InsertTableData(QStringLiteral("QUARLO_LOC_LOCREG"), rows, true);
}

// The selection in memory over a generated location registry of many rows, some names,
// short names and coordinates NULL: tested as the rows are read, after the read with a
// progress window and by the typed table's own selection, each keeps the same locations.
TEST_P(QueryExecution, SelectionsInMemoryOverManyRowsKeepTheSameLocations) {
  const int count = IsSQLiteServer(GetParam()) ? 20000 : 2000;
  InsertGeneratedLocations(Link(), count, [](int i) {
    return (i % 2 ? QStringLiteral("Bohrung ") : QStringLiteral("Pegel ")) + QString::number(i);
  }, true);
  using TGroup = std::vector<std::pair<const char*, const char*>>;
  const std::vector<TGroup> cases[] = {
      {{{"LOCREG.SHORTNAME", "='KEEP'"}}, {{"LOCREG.LOCTYPE", "INTREE ('PEGEL')"}}},
      {{{"LOCREG.LONGNAME", "LIKE 'Bohrung 1%'"}, {"LOCREG.XCOORD", "> 50"}}, {{"LOCREG.LONGNAME", "INTREE ('x')"}}},
      {{{"LOCREG.LONGNAME", "NOT INTREE ('Pegel')"}, {"LOCREG.LOCTYPE", "='SCHURF'"}}, {{"LOCREG.XCOORD", "> 90"}}},
      {{{"LOCREG.XCOORD", "<= 10"}}, {{"LOCREG.SHORTNAME", "INTREE ('KEEP')"}}},
  };
  for (const std::vector<TGroup>& groups : cases) {
    auto q = JoinQuery(gqsqt_DefaultJoin, {QStringLiteral("LOCREG")});
    TGClass_GQSingleQuery* sq = q->SingleQueries()->Query(0);
    QString shown;
    for (const TGroup& g : groups) {
      TGClass_GQOr* group = sq->Where()->AddOr();
      for (const auto& [name, condition] : g) {
        group->AddAnd(QString::fromLatin1(name), QString::fromLatin1(condition), true);
        shown += QString::fromLatin1(name) + u' ' + QString::fromLatin1(condition) + u' ';
      }
      shown += QStringLiteral("| ");
    }
    const auto run = [&] {
      TSelectionRun r;
      q->Executed = false;
      try {
        FDB->QUERY_Execute(q.get(), nullptr, tsqps_DisableDialog, QString(), 0);
      } catch (const EQuarloError& e) {
        r.Error = e.Message();
      }
      for (const QString& id : ObjectIDs(q.get())) r.Found << id.left(10);
      r.RowsRead = sq->RecCnt;
      return r;
    };
    const TSelectionRun asRead = run();
    EXPECT_TRUE(asRead.Error.isEmpty()) << asRead.Error.toStdString();
    EXPECT_GT(asRead.Found.size(), 0) << shown.toStdString();
    EXPECT_GT(asRead.RowsRead, asRead.Found.size()) << "the rows read, kept or not";
    EXPECT_EQ(asRead.Found, TypedTableSelection(FDB, sq)) << shown.toStdString();
    TStepTexts progress;
    EXPECT_EQ(run(), asRead) << shown.toStdString();
    EXPECT_EQ(progress.Texts.size(), asRead.RowsRead) << "a step for every row read";
  }
}

// A selection that cannot be evaluated raises the same error whether the rows are tested as
// they are read or after the read.
TEST_P(QueryExecution, ASelectionThatCannotBeEvaluatedRaisesTheSameErrorEitherWay) {
  auto q = JoinQuery(gqsqt_DefaultJoin, {QStringLiteral("LOCREG")});
  TGClass_GQSingleQuery* sq = q->SingleQueries()->Query(0);
  sq->Where()->AddOr()->AddAnd(QStringLiteral("LOCREG.LONGNAME"), QStringLiteral("INTREE ('Alpha')"), true);
  sq->Where()->AddOr()->AddAnd(QStringLiteral("LOCREG.XCOORD"), QStringLiteral("> 'abc' + 1 /"), true);
  const auto errorOf = [&] {
    q->Executed = false;
    try {
      FDB->QUERY_Execute(q.get(), nullptr, tsqps_DisableDialog, QString(), 0);
    } catch (const EQuarloError& e) {
      return e.Message();
    }
    return QString();
  };
  const QString asRead = errorOf();
  EXPECT_FALSE(asRead.isEmpty());
  TStepTexts progress;
  EXPECT_EQ(errorOf(), asRead);
}

// What a run leaves: its result objects in their order (kind, identifier, label, the single
// query that added them), the result's projects, the counts and the error.
struct TResultSnapshot {
  std::string Objects, Projects, Error;
  int RecCnt = -1, Inserted = -1;
  bool operator==(const TResultSnapshot&) const = default;
};
void PrintTo(const TResultSnapshot& s, std::ostream* os) {
  *os << s.Objects.substr(0, 400) << " / " << s.Projects << " / rows " << s.RecCnt << ", inserted " << s.Inserted
      << " / " << s.Error;
}

// On SQLite a query's rows become result objects as they are read; through Qt's driver
// (the library's rows not read) they are stored first and taken after the read. Both give
// the same result: for the queries of this fixture (location query, default and user joins,
// two single queries, measuring points, a selection in memory, hidden projects, a read that
// fails after two rows) and over a generated registry of 100,000 locations with NULLs.
TEST_P(QueryExecution, RowsTakenAsReadGiveTheResultOfRowsStoredFirst) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the rows are taken as read on SQLite only";
  TQXODatabase& core = Link();
  const auto run = [&](TGClass_GQQuery* AQuery, bool ANative) {
    core.SetNativeRowReads(ANative);
    TResultSnapshot s;
    AQuery->Executed = false;
    try {
      FDB->QUERY_Execute(AQuery, nullptr, tsqps_DisableDialog, QString(), 0);
    } catch (const EQuarloError& e) {
      s.Error = e.Message().toStdString();
    }
    core.SetNativeRowReads(true);
    QString objects, projects;
    for (int i = 0; i < AQuery->ObjectCount(); ++i) {
      const TGClass_GQResultObject* o = AQuery->ObjectAt(i);
      objects += QString::number(int(o->ObjectType())) + u'|' + o->ObjectIdent() + u'|' + o->VisName() + u'|' +
                 o->SourceQueryName + u';';
    }
    TGClass_ProjectList* list = AQuery->QueryResult()->Projects();
    for (qsizetype i = 0; i < list->ItemCount(); ++i) {
      const auto* p = static_cast<TGClass_ProjectParams*>(list->Items().at(i));
      projects += p->PrjID() + u'|' + p->PrjDatabaseName() + u';';
    }
    s.Objects = objects.toStdString();
    s.Projects = projects.toStdString();
    s.RecCnt = AQuery->RecCnt;
    s.Inserted = AQuery->SingleQueries()->Count() > 0 ? AQuery->SingleQueries()->Query(0)->Inserted : -1;
    return s;
  };
  // The queries, each made anew for every run.
  const std::vector<std::pair<const char*, std::function<TQuarloPtr<TGClass_GQQuery>()>>> queries = {
      {"location query",
       [&] {
         auto q = TGClass_GQQuery::CreateRoot();
         q->InitLocTypeQuery(QStringLiteral("BOHRUNG"), QStringLiteral("QUARLO"));
         return q;
       }},
      {"all locations",
       [&] {
         auto q = TGClass_GQQuery::CreateRoot();
         q->InitLocTypeQuery(QString(), QStringLiteral("QUARLO"));
         return q;
       }},
      {"default join with two visuals",
       [&] {
         auto q = JoinQuery(gqsqt_DefaultJoin, {QStringLiteral("LOCREG")});
         TGClass_GQSingleQuery* s = q->SingleQueries()->Query(0);
         s->Visuals()->AddVisual(QStringLiteral("LOCREG.SHORTNAME"));
         s->Visuals()->AddVisual(QStringLiteral("LOCREG.LONGNAME"));
         s->Where()->AddOr()->AddAnd(QStringLiteral("LOCREG.LOCID"), QStringLiteral("> 1"), true);
         return q;
       }},
      {"two single queries",
       [&] {
         auto q = JoinQuery(gqsqt_DefaultJoin, {QStringLiteral("LOCREG")});
         q->SingleQueries()->Query(0)->Where()->AddOr()->AddAnd(QStringLiteral("LOCREG.LOCTYPE"), QStringLiteral("='PEGEL'"), true);
         TGClass_GQSingleQuery* second = AddJoin(q.get(), gqsqt_DefaultJoin, {QStringLiteral("LOCREG")});
         second->Visuals()->AddVisual(QStringLiteral("LOCREG.LONGNAME"));
         return q;
       }},
      {"measuring points",
       [&] {
         auto q = JoinQuery(gqsqt_DefaultJoin, {QStringLiteral("LOCREG")}, gqqrt_mes);
         q->SingleQueries()->Query(0)->Visuals()->AddVisual(QStringLiteral("LOCREG.LONGNAME"));
         return q;
       }},
      {"selection in memory",
       [&] {
         auto q = JoinQuery(gqsqt_DefaultJoin, {QStringLiteral("LOCREG")});
         TGClass_GQSingleQuery* s = q->SingleQueries()->Query(0);
         s->Visuals()->AddVisual(QStringLiteral("LOCREG.LONGNAME"));
         s->Where()->AddOr()->AddAnd(QStringLiteral("LOCREG.SHORTNAME"), QStringLiteral("='KEEP'"), true);
         s->Where()->AddOr()->AddAnd(QStringLiteral("LOCREG.LOCTYPE"), QStringLiteral("INTREE ('PEGEL')"), true);
         s->Where()->AddOr()->AddAnd(QStringLiteral("LOCREG.LOCID"), QStringLiteral("> 2"), true);
         return q;
       }},
      {"user SQL failing after two rows",
       [&] {
         auto q = JoinQuery(gqsqt_UserSQL, {});
         q->SingleQueries()->Query(0)->UserSQL()->SetSQL(
             QStringLiteral("SELECT PRJ_ID, LOCID, LONGNAME, abs(CASE WHEN LOCID = 3 THEN -9223372036854775807 - 1 "
                            "ELSE 0 END) FROM ") + Table("LOC_LOCREG") + QStringLiteral(" WHERE PRJ_ID = 'P00001'"));
         return q;
       }},
  };
  const auto compare = [&](const char* AStage) {
    for (const auto& [name, make] : queries) {
      SCOPED_TRACE(std::string(AStage) + ": " + name);
      auto asRead = make();
      auto storedFirst = make();
      const TResultSnapshot taken = run(asRead.get(), true);
      EXPECT_EQ(taken, run(storedFirst.get(), false));
      // Again on the same query: the result objects of the last run serve the next.
      EXPECT_EQ(run(asRead.get(), true), taken);
      if (std::string_view(name) == "user SQL failing after two rows") {
        EXPECT_FALSE(taken.Error.empty());
        EXPECT_TRUE(taken.Objects.empty());
      } else {
        EXPECT_TRUE(taken.Error.empty()) << taken.Error;
        EXPECT_FALSE(taken.Objects.empty());
      }
    }
  };
  compare("fixture");
  FDB->UserRights()->CheckProjectHidden(QStringLiteral("P00002"), prjopt_ProjectIsHidden);
  compare("fixture, P00002 hidden");
  // A generated registry: several projects, names and short names NULL in some rows, names
  // with characters beyond ASCII, labels that repeat.
  InsertGeneratedLocations(Link(), 100000, [](int i) {
    return (i % 2 ? QStringLiteral("Bohrung ") : QStringLiteral("Grundwassermessstelle Süd ")) + QString::number(i % 5000);
  }, false);
  compare("100,000 locations, P00002 hidden");
}

TEST_P(QueryExecution, AProjectRunComparesEveryTableWithTheQuotedProject) {
  auto q = JoinQuery(gqsqt_UserJoin, {QStringLiteral("LOCREG"), QStringLiteral("BOHR")});
  TGClass_GQSingleQuery* sq = q->SingleQueries()->Query(0);
  sq->Where()->AddOr()->AddAnd(QStringLiteral("BOHR.DEPTH"), QStringLiteral(">= 1"), true);
  sq->Visuals()->AddVisual(QStringLiteral("LOCREG.LONGNAME"));
  auto project = TGClass_ProjectParams::CreateRoot();
  project->SetPrjID(QStringLiteral("P00002"));
  FDB->QUERY_Execute(q.get(), project.get(), tsqps_DisableDialog, QString(), 0);
  EXPECT_EQ(ObjectIDs(q.get()), QStringList{"P000020001???000"});
  EXPECT_EQ(q->ObjectAt(0)->VisName(), QStringLiteral("Gamma"));
  const QString b = Table("LOC_BOHR");
  EXPECT_EQ(sq->LastExecuteSQL,
            QStringLiteral("SELECT LOCREG.PRJ_ID, LOCREG.LOCID, LOCREG.LONGNAME FROM ") + Table("LOC_LOCREG") +
                QStringLiteral(" LOCREG, ") + b +
                QStringLiteral(" BOHR  WHERE (LOCREG.PRJ_ID = 'P00002') AND (BOHR.PRJ_ID = 'P00002') AND "
                               "(LOCREG.LOCID = BOHR.LOCID) AND (BOHR.DEPTH >= 1)  ORDER BY LOCREG.LONGNAME"));
}

TEST_P(QueryExecution, ParametersGoAsBoundValuesAndHostileValuesChangeNothing) {
  // Each value is compared as it stands: no quote, comment or wildcard reaches the text.
  const QStringList hostile = {QStringLiteral("' OR '1'='1"), QStringLiteral("x\\' OR 1=1 --"),
                               QStringLiteral("a'; DELETE FROM QUARLO_LOC_BOHR; --"), QStringLiteral("%"),
                               QStringLiteral("_"), QStringLiteral("it's")};
  for (const QString& value : hostile) {
    auto q = JoinQuery(gqsqt_UserJoin, {QStringLiteral("LOCREG"), QStringLiteral("BOHR")});
    TGClass_GQSingleQuery* sq = q->SingleQueries()->Query(0);
    TGClass_GQAnd* a = sq->Where()->AddOr()->AddAnd(QStringLiteral("BOHR.NOTE"), QStringLiteral("= :?"), true);
    a->RuntimeParam = value;
    TGClass_GQQueryHelper h;
    h.AssignDefaultParamValue(FDB, a, quardft_Text, QString());
    FDB->QUERY_Execute(q.get(), nullptr, tsqps_DisableDialog, QString(), 0);
    EXPECT_EQ(q->ObjectCount(), value == QLatin1String("it's") ? 1 : 0) << value.toStdString();
    EXPECT_TRUE(sq->LastExecuteSQL.contains(Link().QXO_QuotedText(value))) << sq->LastExecuteSQL.toStdString();
    EXPECT_EQ(Rows("LOC_BOHR"), 3);
  }
  // A number that is none is refused: the run stops with the error the user sees, the single
  // query keeps it, and the query is not marked executed.
  auto q = JoinQuery(gqsqt_UserJoin, {QStringLiteral("LOCREG"), QStringLiteral("BOHR")});
  TGClass_GQSingleQuery* sq = q->SingleQueries()->Query(0);
  TGClass_GQAnd* a = sq->Where()->AddOr()->AddAnd(QStringLiteral("BOHR.DEPTH"), QStringLiteral(">= :?"), true);
  TGClass_GQSingleQuery* other = AddJoin(q.get(), gqsqt_DefaultJoin, {QStringLiteral("LOCREG")});
  QString typed = QStringLiteral("1; DROP TABLE X");
  QuarloUIBridge().SetUIOnInputQueryParams([&](void* ADatabase, void* AQuery) {
    TGClass_GQQueryHelper input;
    if (AQuery == sq) input.AssignDefaultParamValue(static_cast<TGClass_Database*>(ADatabase), a, quardft_Double, typed);
    return true;
  });
  EXPECT_THROW(FDB->QUERY_Execute(q.get(), nullptr, 0, QString(), 0), EQuarloError);
  EXPECT_FALSE(q->Executed);
  EXPECT_EQ(sq->Inserted, 0);
  EXPECT_EQ(other->Inserted, 0);
  EXPECT_EQ(Rows("LOC_BOHR"), 3);
  EXPECT_TRUE(sq->LastExecuteError.contains(QLatin1String("1; DROP TABLE X"))) << sq->LastExecuteError.toStdString();
  // A good value runs; an executed query is not run again, even with its parameters to be
  // asked again.
  typed = QStringLiteral("1");
  a->ClearParam();
  FDB->QUERY_Execute(q.get(), nullptr, 0, QString(), 0);
  ASSERT_TRUE(q->Executed);
  const int found = q->ObjectCount();
  EXPECT_GT(found, 0);
  q->GetNewParams = true;
  a->ClearParam();
  typed = QStringLiteral("1; DROP TABLE X");
  EXPECT_NO_THROW(FDB->QUERY_Execute(q.get(), nullptr, 0, QString(), 0));
  EXPECT_TRUE(q->GetNewParams);
  EXPECT_EQ(q->ObjectCount(), found);
  QuarloUIBridge().Reset();
  // A numeric parameter and an IN list run bound.
  for (const auto& [condition, value, expected] :
       QList<std::tuple<const char*, const char*, int>>{{">= :?", "12,5", 2}, {"IN :?", "(7, 30)", 2}}) {
    auto q2 = JoinQuery(gqsqt_UserJoin, {QStringLiteral("LOCREG"), QStringLiteral("BOHR")});
    TGClass_GQAnd* p = q2->SingleQueries()->Query(0)->Where()->AddOr()->AddAnd(QStringLiteral("BOHR.DEPTH"),
                                                                               QString::fromLatin1(condition), true);
    if (QByteArray(condition).startsWith("IN")) p->SetLastOperator(QStringLiteral("IN"));
    TGClass_GQQueryHelper h;
    h.AssignDefaultParamValue(FDB, p, quardft_Double, QString::fromLatin1(value));
    FDB->QUERY_Execute(q2.get(), nullptr, tsqps_DisableDialog, QString(), 0);
    EXPECT_EQ(q2->ObjectCount(), expected) << condition;
  }
}

TEST_P(QueryExecution, UserSQLRunsAsOneReadOnlyStatement) {
  auto q = JoinQuery(gqsqt_UserSQL, {});
  TGClass_GQSingleQuery* sq = q->SingleQueries()->Query(0);
  const QString reg = Table("LOC_LOCREG");
  // Refused before anything runs: a second statement, and EXEC / TRANSFORM where the
  // dialect has none.
  for (const QString& sql : {QStringLiteral("SELECT PRJ_ID, LOCID FROM ") + reg + QStringLiteral("; DELETE FROM ") + reg,
                             QStringLiteral("EXEC sp_who"), QStringLiteral("TRANSFORM Count(X) SELECT 1")}) {
    sq->UserSQL()->SetSQL(sql);
    q->Executed = false;
    EXPECT_THROW(FDB->QUERY_Execute(q.get(), nullptr, tsqps_DisableDialog, QString(), 0), EQuarloError) << sql.toStdString();
    EXPECT_EQ(Rows("LOC_LOCREG"), 4);
  }
  // A second statement that the check before the server takes for text (its apostrophes in
  // a comment, or after a backslash of PostgreSQL's escape string) is refused by the server
  // itself, also after a COMMIT that would end the read-only transaction.
  QStringList hidden = {QStringLiteral("SELECT PRJ_ID, LOCID FROM ") + reg + QStringLiteral(" WHERE 1=1 -- '\n; COMMIT; DELETE FROM ") +
                        reg + QStringLiteral("; -- '")};
  if (GetParam() == TTestServer::PG)
    hidden << QStringLiteral("SELECT PRJ_ID, LOCID FROM ") + reg + QStringLiteral(" WHERE LONGNAME <> E'\\'' ; COMMIT; DELETE FROM ") +
                  reg + QStringLiteral("; --'");
  for (const QString& sql : hidden) {
    sq->UserSQL()->SetSQL(sql);
    q->Executed = false;
    try {
      FDB->QUERY_Execute(q.get(), nullptr, tsqps_DisableDialog, QString(), 0);
      ADD_FAILURE() << "ran: " << sql.toStdString();
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), QX_OneStatementRefused) << sql.toStdString() << ": " << e.Message().toStdString();
    }
    EXPECT_EQ(Rows("LOC_LOCREG"), 4) << sql.toStdString();
    EXPECT_FALSE(FDB->QXODatabase()->InTransaction());
  }
  // A ";" inside a text is no second statement; a closing one ends the one statement.
  sq->UserSQL()->SetSQL(QStringLiteral("SELECT PRJ_ID, LOCID FROM ") + reg + QStringLiteral(" WHERE LONGNAME <> 'a;b';"));
  q->Executed = false;
  FDB->QUERY_Execute(q.get(), nullptr, tsqps_DisableDialog, QString(), 0);
  EXPECT_EQ(q->ObjectCount(), 4);
  // The template object macros take only identifiers of their shape.
  q->TemplateObjID = QStringLiteral("P00001' OR '1'='1");
  sq->UserSQL()->SetSQL(QStringLiteral("SELECT PRJ_ID, LOCID FROM ") + reg + QStringLiteral(" WHERE PRJ_ID = '$PRJID$'"));
  q->Executed = false;
  FDB->QUERY_Execute(q.get(), nullptr, tsqps_DisableDialog, QString(), 0);
  EXPECT_EQ(q->ObjectCount(), 0);
  q->TemplateObjID = QStringLiteral("P000010002000000");
  q->Executed = false;
  FDB->QUERY_Execute(q.get(), nullptr, tsqps_DisableDialog, QString(), 0);
  EXPECT_EQ(q->ObjectCount(), 3);
  q->TemplateObjID = QStringLiteral("P0000100020000001");  // 17 characters
  q->Executed = false;
  FDB->QUERY_Execute(q.get(), nullptr, tsqps_DisableDialog, QString(), 0);
  EXPECT_EQ(q->ObjectCount(), 0);
}

TEST_P(QueryExecution, TypedMacrosOfUserSQLAreBound) {
  TGClass_GQQueryHelper h;
  TStringList params;
  params.Add(QStringLiteral("NAME=Alpha' OR 'x'='x"));
  TQueryStatement bound;
  const QString reg = Table("LOC_LOCREG");
  const QString shown = h.AssignUserSQLQueryParams(
      FDB, params, QStringLiteral("SELECT PRJ_ID, LOCID FROM ") + reg + QStringLiteral(" WHERE LONGNAME = %STRINGNAME"), &bound);
  EXPECT_TRUE(shown.endsWith(QStringLiteral("= 'Alpha'' OR ''x''=''x'")));
  EXPECT_TRUE(bound.Text.endsWith(QStringLiteral("= ?")));
  auto table = TGClass_Table::CreateRoot();
  EXPECT_EQ(TGClass_GQQueryHelper::ReadQueryStatement(FDB, bound, table.get(), false), 0);
  params.Clear();
  params.Add(QStringLiteral("NAME=Alpha"));
  h.AssignUserSQLQueryParams(FDB, params,
                             QStringLiteral("SELECT PRJ_ID, LOCID FROM ") + reg + QStringLiteral(" WHERE LONGNAME = %STRINGNAME"),
                             &bound);
  auto table2 = TGClass_Table::CreateRoot();
  EXPECT_EQ(TGClass_GQQueryHelper::ReadQueryStatement(FDB, bound, table2.get(), false), 1);
  EXPECT_EQ(table2->TableStructure()->FieldDefs()->Count(), 2);
}

TEST_P(QueryExecution, BoundStatementsReadInTurnEachGiveTheirOwnRows) {
  // Two texts with values read in turn, each with other values: every read has the rows and
  // columns of its own text and values.
  const QString reg = Table("LOC_LOCREG");
  const TQueryStatement byProject{QStringLiteral("SELECT PRJ_ID, LOCID FROM ") + reg + QStringLiteral(" WHERE PRJ_ID = ?"), {}};
  const TQueryStatement byNumber{
      QStringLiteral("SELECT LONGNAME FROM ") + reg + QStringLiteral(" WHERE LOCID = ? AND PRJ_ID = ? AND LONGNAME <> '?'"), {}};
  struct TCase {
    const TQueryStatement* Statement;
    QVariantList Values;
    int Rows, Columns;
  } cases[] = {
      {&byProject, {QStringLiteral("P00001")}, 3, 2},
      {&byNumber, {2, QStringLiteral("P00001")}, 1, 1},
      {&byProject, {QStringLiteral("P00002")}, 1, 2},
      {&byProject, {QStringLiteral("P00009")}, 0, 2},
      {&byNumber, {1, QStringLiteral("P00002")}, 1, 1},
  };
  for (const TCase& c : cases) {
    TQueryStatement s = *c.Statement;
    s.Values = c.Values;
    auto table = TGClass_Table::CreateRoot();
    EXPECT_EQ(TGClass_GQQueryHelper::ReadQueryStatement(FDB, s, table.get(), false), c.Rows) << s.Text.toStdString();
    EXPECT_EQ(table->TableStructure()->FieldDefs()->Count(), c.Columns) << s.Text.toStdString();
  }
  auto table = TGClass_Table::CreateRoot();
  TQueryStatement s = byNumber;
  s.Values = {2, QStringLiteral("P00001")};
  TGClass_GQQueryHelper::ReadQueryStatement(FDB, s, table.get(), false);
  ASSERT_EQ(table->RecordCount(), 1);
  EXPECT_EQ(table->GetRecord(0)->GetValue(0), QStringLiteral("Beta"));
  // A value too few for the marks of the text read before is refused.
  s.Values = {2};
  EXPECT_THROW(TGClass_GQQueryHelper::ReadQueryStatement(FDB, s, table.get(), false), EQuarloError);
}

TEST_P(QueryExecution, TheGISReadLetsTheLayerSeeTheStatementFirst) {
  auto q = TGClass_GQQuery::CreateRoot();
  q->InitLocTypeQuery(QStringLiteral("BOHRUNG"), QStringLiteral("QUARLO"));
  TGClass_GQSingleQuery* sq = q->SingleQueries()->Query(0);
  sq->TemplateDef()->SetQOMDistinct(true);
  sq->TemplateDef()->TemplateDestFields()->SetDestWKTField(QStringLiteral("QUARLO_LOC_LOCREG.SHORTNAME AS NICK"));
  TGClass_GQGISQuery gis;
  QString seen;
  gis.OnBeforeExecuteSQL = [&](const QString& ASQL, bool& ADo) {
    seen = ASQL;
    ADo = false;
  };
  auto table = TGClass_Table::CreateRoot();
  EXPECT_TRUE(gis.GetGISResultTable(FDB, sq, QString(), table.get(), true));
  EXPECT_EQ(table->RecordCount(), 0);
  EXPECT_GE(table->TableStructure()->FieldDefs()->Count(), 5);
  EXPECT_TRUE(table->TableStructure()->FieldDefs()->FindFieldDef(QStringLiteral("NICK")));
  EXPECT_FALSE(seen.contains(QLatin1String("DISTINCT")));
  EXPECT_TRUE(seen.contains(QLatin1String("'BOHRUNG'")));
  gis.OnBeforeExecuteSQL = nullptr;
  auto rows = TGClass_Table::CreateRoot();
  EXPECT_TRUE(gis.GetGISResultTable(FDB, sq, QString(), rows.get(), true));
  EXPECT_EQ(rows->RecordCount(), 3);
}

TEST_P(QueryExecution, HiddenProjectsAndRestrictedQueriesShowNothing) {
  ASSERT_NE(FDB->UserRights(), nullptr);
  FDB->UserRights()->CheckProjectHidden(QStringLiteral("P00002"), prjopt_ProjectIsHidden);
  auto q = TGClass_GQQuery::CreateRoot();
  q->InitLocTypeQuery(QString(), QStringLiteral("QUARLO"));
  FDB->QUERY_Execute(q.get(), nullptr, tsqps_DisableDialog, QString(), 0);
  EXPECT_EQ(ObjectIDs(q.get()), (QStringList{"P000010001???000", "P000010002???000", "P000010003???000"}));
  TGClass_GQGISQuery gis;
  auto table = TGClass_Table::CreateRoot();
  q->SingleQueries()->Query(0)->TemplateDef()->TemplateDestFields()->SetDestOIDField(QStringLiteral("QUARLO_LOC_LOCREG.INVID"));
  EXPECT_TRUE(gis.GetGISResultTable(FDB, q->SingleQueries()->Query(0), QString(), table.get(), true));
  EXPECT_EQ(table->RecordCount(), 3);
  // A query whose user restrictions exclude the user runs nothing and offers no templates.
  q->UserRestrictions()->SetRestrictionsEnabled(true);
  if (!q->CheckUserRestrictions()) {
    q->Executed = false;
    FDB->QUERY_Execute(q.get(), nullptr, tsqps_DisableDialog, QString(), 0);
    EXPECT_FALSE(q->Executed);
    auto t2 = TGClass_Table::CreateRoot();
    EXPECT_FALSE(gis.GetGISResultTable(FDB, q->SingleQueries()->Query(0), QString(), t2.get(), true));
  }
}

// Projects hidden by their options in the project-manager table, read as the project list
// reads them: one stored with a short id ("AB12", named "??AB12" by the list and the rights)
// and one of six. The all-objects query of the database and a map layer's rows leave out the
// objects of both; a short-id project that is not hidden keeps its objects in both.
TEST_P(QueryExecution, TheObjectsOfAHiddenShortIdProjectStayOutOfTheAllObjectsQueryAndTheMapLayers) {
  Location("AB12", 1, "Hidden short", "BOHRUNG");
  Location("AB12", 2, "Hidden short too", "PEGEL");
  Location("CD34", 1, "Shown short", "BOHRUNG");
  const QString manager = Link().QXO_GetSchemaTabName(QStringLiteral("LOCPRMGR"));
  for (auto [id, options] : {std::pair{"P00001", 0}, {"P00002", ProjectIsHidden}, {"AB12", ProjectIsHidden}, {"CD34", 0}})
    Exec(QStringLiteral("INSERT INTO ") + manager +
         QStringLiteral(" (PRJ_ID, PRJ_NAME, PRJ_OPT, QUARLOGUID) VALUES ('%1', '%1', %2, '{%1}')")
             .arg(QLatin1String(id))
             .arg(options));
  FDB->PRJMAN_ReadProjectList(*FDB->ProjectList(), true, false);
  QStringList listed;
  for (const TGClass_ProjectParams* p : FDB->ProjectList()->Projects()) listed << p->ListedPrjID();
  listed.sort();
  ASSERT_EQ(listed, (QStringList{"??CD34", "P00001"}));
  // The all-objects query of the database.
  auto q = TGClass_GQQuery::CreateRoot();
  q->InitLocTypeQuery(QString(), QStringLiteral("QUARLO"));
  FDB->QUERY_Execute(q.get(), nullptr, tsqps_DisableDialog, QString(), 0);
  EXPECT_TRUE(q->SingleQueries()->Query(0)->LastExecuteError.isEmpty())
      << q->SingleQueries()->Query(0)->LastExecuteError.toStdString();
  EXPECT_EQ(ObjectIDs(q.get()),
            (QStringList{"CD340001???000", "P000010001???000", "P000010002???000", "P000010003???000"}));
  // A map layer's rows: each row's project is read from its object identifier (its first
  // column), so the hidden short id must be known where the identifiers are read.
  q->SingleQueries()->Query(0)->TemplateDef()->TemplateDestFields()->SetDestOIDField(QStringLiteral("QUARLO_LOC_LOCREG.INVID"));
  TGClass_GQGISQuery gis;
  auto table = TGClass_Table::CreateRoot();
  ASSERT_TRUE(gis.GetGISResultTable(FDB, q->SingleQueries()->Query(0), QString(), table.get(), true));
  QStringList shown;
  for (int r = 0; r < table->RecordCount(); ++r) shown << table->GetRecord(r)->GetValue(0);
  shown.sort();
  EXPECT_EQ(shown, (QStringList{"CD340001000000", "P000010001000000", "P000010002000000", "P000010003000000"}));
}

TEST_P(QueryExecution, RowsOfProjectsInAnyOrderListEachVisibleProjectOnce) {
  Location("P00002", 2, "Delta", "PEGEL");
  Location("P00003", 1, "Zeta", "BOHRUNG");
  const QString select = QStringLiteral("SELECT PRJ_ID, LOCID, LONGNAME FROM ") + Table("LOC_LOCREG");
  struct TCase {
    const char* Order;
    bool Hidden;  // P00002 hidden
    QStringList IDs, Labels;
    size_t Projects;
  };
  const QStringList all{"P000010001???000", "P000010002???000", "P000010003???000", "P000020001???000",
                        "P000020002???000", "P000030001???000"};
  const QStringList visible{"P000010001???000", "P000010002???000", "P000010003???000", "P000030001???000"};
  const TCase cases[] = {
      {" ORDER BY LOCID, PRJ_ID", false, all, {"3", "Alpha", "Beta", "Delta", "Gamma", "Zeta"}, 3},
      {" ORDER BY PRJ_ID, LOCID", false, all, {"3", "Alpha", "Beta", "Delta", "Gamma", "Zeta"}, 3},
      {" ORDER BY LOCID, PRJ_ID", true, visible, {"3", "Alpha", "Beta", "Zeta"}, 2},
      {" ORDER BY PRJ_ID, LOCID", true, visible, {"3", "Alpha", "Beta", "Zeta"}, 2},
      {" ORDER BY PRJ_ID DESC, LOCID", true, visible, {"3", "Alpha", "Beta", "Zeta"}, 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Order) + (c.Hidden ? " hidden" : ""));
    if (c.Hidden) FDB->UserRights()->CheckProjectHidden(QStringLiteral("P00002"), prjopt_ProjectIsHidden);
    auto q = JoinQuery(gqsqt_UserSQL, {});
    q->SingleQueries()->Query(0)->UserSQL()->SetSQL(select + QLatin1String(c.Order));
    FDB->QUERY_Execute(q.get(), nullptr, tsqps_DisableDialog, QString(), 0);
    EXPECT_EQ(ObjectIDs(q.get()), c.IDs);
    QStringList labels;
    for (int i = 0; i < q->ObjectCount(); ++i) labels << q->ObjectAt(i)->VisName();
    labels.sort();
    EXPECT_EQ(labels, c.Labels);
    EXPECT_EQ(q->QueryResult()->Projects()->ItemCount(), c.Projects);
    EXPECT_EQ(q->SingleQueries()->Query(0)->Inserted, int(c.IDs.size()));
  }
}

TEST_P(QueryExecution, QueryStatementsRunReadOnly) {
  TQueryStatement write;
  write.Text = QStringLiteral("DELETE FROM ") + Table("LOC_BOHR");
  auto table = TGClass_Table::CreateRoot();
  EXPECT_THROW(TGClass_GQQueryHelper::ReadQueryStatement(FDB, write, table.get(), false), EQuarloError);
  EXPECT_EQ(Rows("LOC_BOHR"), 3);
  write.Text = QStringLiteral("UPDATE ") + Table("LOC_BOHR") + QStringLiteral(" SET NOTE = ? WHERE LOCID = 1");
  write.Values = {QStringLiteral("x")};
  EXPECT_THROW(TGClass_GQQueryHelper::ReadQueryStatement(FDB, write, table.get(), false), EQuarloError);
  EXPECT_EQ(Link().GetRecordCount(QStringLiteral("QUARLO_LOC_BOHR"), QStringLiteral("*"), QStringLiteral("NOTE = 'x'")), 0);
  // Asked again (its structure read was refused, nothing of it kept): refused again.
  EXPECT_THROW(TGClass_GQQueryHelper::ReadQueryStatement(FDB, write, table.get(), false), EQuarloError);
  EXPECT_EQ(Link().GetRecordCount(QStringLiteral("QUARLO_LOC_BOHR"), QStringLiteral("*"), QStringLiteral("NOTE = 'x'")), 0);
  // The connection writes again afterwards.
  Exec("UPDATE " + Table("LOC_BOHR") + " SET NOTE = 'y' WHERE LOCID = 2");
  EXPECT_EQ(Link().GetRecordCount(QStringLiteral("QUARLO_LOC_BOHR"), QStringLiteral("*"), QStringLiteral("NOTE = 'y'")), 1);
}

// One statement text asked with other values: its columns are read once, its rows each time.
TEST_P(QueryExecution, AStatementWithValuesReadsItsColumnsOnce) {
  TQueryStatement s;
  s.Text = QStringLiteral("SELECT LOCID, NOTE FROM ") + Table("LOC_BOHR") + QStringLiteral(" WHERE PRJ_ID = ? ORDER BY LOCID");
  QStringList ran, prepared;
  Link().OnReadStatement = [&](const QString& AText) { ran << AText; };
  Link().OnPrepareStatement = [&](const QString& AText) { prepared << AText; };
  const struct {
    const char* Project;
    int Rows;
    const char* FirstNote;
  } cases[] = {{"P00001", 2, "sand"}, {"P00002", 1, "it's"}, {"P00009", 0, ""}, {"P00001", 2, "sand"}};
  for (const auto& c : cases) {
    s.Values = {QString::fromLatin1(c.Project)};
    auto table = TGClass_Table::CreateRoot();
    EXPECT_EQ(TGClass_GQQueryHelper::ReadQueryStatement(FDB, s, table.get(), false), c.Rows) << c.Project;
    EXPECT_EQ(table->TableStructure()->FieldDefs()->Count(), 2) << c.Project;
    if (c.Rows > 0) {
      EXPECT_EQ(table->GetRecord(0)->GetValue(1), QString::fromLatin1(c.FirstNote)) << c.Project;
    }
  }
  Link().OnReadStatement = nullptr;
  // Elsewhere the read-only switch around each statement (a transaction, a pragma) goes
  // through statements that may change anything: the columns are read each time.
  const qsizetype structureReads = GetParam() == TTestServer::SQLite ? 1 : 4;
  EXPECT_EQ(ran.filter(QStringLiteral("= NULL")).size(), structureReads) << ran.join(u'\n').toStdString();
  EXPECT_EQ(ran.size(), 4 + structureReads) << ran.join(u'\n').toStdString();
  // On SQLite the bound statement stays prepared for the next values. On PostgreSQL it is
  // prepared with numbered parameters, the text the server checked as one statement.
  Link().OnPrepareStatement = nullptr;
  EXPECT_EQ(prepared.filter(GetParam() == TTestServer::PG ? QStringLiteral("= $1") : QStringLiteral(":P")).size(),
            GetParam() == TTestServer::SQLite ? 1 : 4)
      << prepared.join(u'\n').toStdString();
}

// Values of each kind bound to the statement: the rows they match, and the table keeps only
// the result's columns (the values leave no field and no record in it).
// A date and a time stamp field as the project writes them once the database has told their
// type (on SQLite the text "2026-07-14 00:00:00.000"): a parameter, the date macro and the
// typed macros of user SQL find the rows each comparison asks for, on every server.
TEST_P(QueryExecution, DatesFindTheirRowsWithEveryComparison) {
  TQXO_DF_TabDef defs;
  defs.Add({QStringLiteral("PRJ_ID"), quardft_Text, 6, 0, ftString, 0});
  defs.Add({QStringLiteral("LOCID"), quardft_Int, 10, 0, ftInteger, 0});
  defs.Add({QStringLiteral("DDATE"), quardft_Date, 10, 0, ftDateTime, 0});
  defs.Add({QStringLiteral("DSTAMP"), quardft_TimeStamp, 20, 0, ftDateTime, 0});
  Link().CreateTableInDB(defs, QStringLiteral("QUARLO_LOC_PROBE"));
  constexpr TDateTime kDay = 46217;  // 14.07.2026
  TQXOTable rows;
  rows.FieldDefs = defs;
  for (int loc = 1; loc <= 3; ++loc) {
    TQXO_DF_DataRecord* r = rows.AppendRecord(loc);
    r->SetStringValue(0, QStringLiteral("P00001"));
    r->SetIntValue(1, loc);
    r->SetDateValue(2, kDay + loc - 2);                   // 13., 14. and 15.07.2026
    r->SetTimeStamp(3, kDay + loc - 2 + 10.5 / 24);      // each at 10:30
  }
  Link().InsertTableData(QStringLiteral("QUARLO_LOC_PROBE"), rows, true);
  TGClass_TableStructure* probe = FDB->ObjectTypeDefinitions()->AddCoreTableStructure(QStringLiteral("PROBE"));
  probe->Description()->SetTab_Type(1);
  probe->FieldDefs()->AddIntFieldDef(QStringLiteral("LOCID"), QStringLiteral("Location number"));
  probe->FieldDefs()->AddDateFieldDef(QStringLiteral("DDATE"), QStringLiteral("Date"));
  probe->FieldDefs()->AddTimeStampFieldDef(QStringLiteral("DSTAMP"), QStringLiteral("Time stamp"));
  SetNowClock([] { return kDay + 1 + 0.75; });  // 15.07.2026 18:00

  const auto found = [&](const char* AField, const char* ACondition, TQuarloFieldType AType, const char* AValue,
                         const char* ADefault) {
    return LocationsFound("PROBE", AField, ACondition, AType, AValue, ADefault);
  };
  const struct {
    const char* Condition;
    const char* Locations;
  } comparisons[] = {{"= :?", "2"},  {"<= :?", "1,2"}, {"> :?", "3"},
                     {">= :?", "2,3"}, {"< :?", "1"},   {"<> :?", "1,3"}};
  for (const auto& c : comparisons) {
    SCOPED_TRACE(c.Condition);
    EXPECT_EQ(found("PROBE.DDATE", c.Condition, quardft_Date, "14.07.2026", ""), c.Locations);
    // Yesterday by the date macro.
    EXPECT_EQ(found("PROBE.DDATE", c.Condition, quardft_Date, "", "$%SYSDATE$ - 1"), c.Locations);
    EXPECT_EQ(found("PROBE.DSTAMP", c.Condition, quardft_TimeStamp, "14.07.2026 10:30:00", ""), c.Locations);
  }

  // The typed macros of user SQL.
  const QString table = Table("LOC_PROBE");
  const struct {
    const char* Where;
    const char* Param;
    int Rows;
  } macros[] = {{"DDATE = %DATEDAY", "DAY=14.07.2026", 1},
                {"DDATE <= %DATEDAY", "DAY=14.07.2026", 2},
                {"DDATE > %DATEDAY", "DAY=14.07.2026", 1},
                {"DSTAMP = %DATETIMEAT", "AT=14.07.2026 10:30:00", 1},
                {"DSTAMP <= %DATETIMEAT", "AT=14.07.2026 10:30:00", 2}};
  for (const auto& m : macros) {
    SCOPED_TRACE(m.Where);
    TGClass_GQQueryHelper h;
    TStringList params;
    params.Add(QLatin1String(m.Param));
    TQueryStatement bound;
    h.AssignUserSQLQueryParams(FDB, params,
                               QStringLiteral("SELECT PRJ_ID, LOCID FROM ") + table + QStringLiteral(" WHERE ") +
                                   QLatin1String(m.Where),
                               &bound);
    auto result = TGClass_Table::CreateRoot();
    EXPECT_EQ(TGClass_GQQueryHelper::ReadQueryStatement(FDB, bound, result.get(), false), m.Rows);
  }
}

// On SQLite a date column holds the text a date was written as: "2026-07-14" (bound as a
// date), "2026-07-14 00:00:00.000" (bound as a date-time) or a time of that day. A date
// compared there finds the day in every form, also in a column declared without a type
// (its type never reported), by a parameter, the date macro, the typed macros of user SQL;
// each row takes each form in turn, the others mixed.
TEST_P(QueryExecution, DatesOnSQLiteFindTheDayInEveryStoredForm) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the other servers keep dates in a date type";
  const QString table = Table("LOC_FORMS");
  Link().ExecuteSQL(QStringLiteral("CREATE TABLE ") + table +
                    QStringLiteral(" (PRJ_ID VARCHAR(6), LOCID INTEGER, DDATE DATE, DANY)"));
  TGClass_TableStructure* forms = FDB->ObjectTypeDefinitions()->AddCoreTableStructure(QStringLiteral("FORMS"));
  forms->Description()->SetTab_Type(1);
  forms->FieldDefs()->AddIntFieldDef(QStringLiteral("LOCID"), QStringLiteral("Location number"));
  forms->FieldDefs()->AddDateFieldDef(QStringLiteral("DDATE"), QStringLiteral("Date"));
  forms->FieldDefs()->AddDateFieldDef(QStringLiteral("DANY"), QStringLiteral("Date of no type"));
  constexpr TDateTime kDay = 46217;  // 14.07.2026
  SetNowClock([] { return kDay + 1 + 0.75; });  // 15.07.2026 18:00
  const char* const days[] = {"2026-07-13", "2026-07-14", "2026-07-15"};  // locations 1, 2, 3
  const char* const times[] = {"", " 00:00:00.000", " 10:30:00.000"};

  const auto found = [&](const char* AField, const char* ACondition, const char* AValue, const char* ADefault) {
    return LocationsFound("FORMS", AField, ACondition, quardft_Date, AValue, ADefault);
  };
  const auto userSQL = [&](const QString& AWhere, const char* AParam) {
    TGClass_GQQueryHelper h;
    TStringList params;
    params.Add(QLatin1String(AParam));
    TQueryStatement bound;
    h.AssignUserSQLQueryParams(FDB, params, QStringLiteral("SELECT PRJ_ID, LOCID FROM ") + table +
                                                QStringLiteral(" WHERE ") + AWhere + QStringLiteral(" ORDER BY LOCID"),
                               &bound);
    auto result = TGClass_Table::CreateRoot();
    TGClass_GQQueryHelper::ReadQueryStatement(FDB, bound, result.get(), false);
    QStringList locs;
    for (int i = 0; i < result->RecordCount(); ++i) locs << result->GetRecord(i)->GetValue(1);
    return locs.join(u',').toStdString();
  };
  const struct {
    const char* Operator;
    const char* Locations;
  } comparisons[] = {{"=", "2"}, {"<>", "1,3"}, {"<", "1"}, {"<=", "1,2"}, {">", "3"}, {">=", "2,3"}};
  for (int shift = 0; shift < 3; ++shift) {
    Link().ExecuteSQL(QStringLiteral("DELETE FROM ") + table);
    for (int loc = 1; loc <= 3; ++loc) {
      const QString value = QLatin1String(days[loc - 1]) + QLatin1String(times[(loc + shift) % 3]);
      Link().ExecuteSQL(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" VALUES ('P00001', ") +
                        QString::number(loc) + QStringLiteral(", '") + value + QStringLiteral("', '") + value +
                        QStringLiteral("')"));
    }
    for (const char* field : {"DDATE", "DANY"}) {
      for (const auto& c : comparisons) {
        SCOPED_TRACE(std::string(field) + " " + c.Operator + " shift " + std::to_string(shift));
        const std::string condition = std::string(c.Operator) + " :?";
        const std::string name = std::string("FORMS.") + field;
        EXPECT_EQ(found(name.c_str(), condition.c_str(), "14.07.2026", ""), c.Locations);
        EXPECT_EQ(found(name.c_str(), condition.c_str(), "", "$%SYSDATE$ - 1"), c.Locations);  // yesterday
        const QString column = QLatin1String(field) + u' ' + QLatin1String(c.Operator);
        EXPECT_EQ(userSQL(column + QStringLiteral(" %DATEDAY"), "DAY=14.07.2026"), c.Locations);
        EXPECT_EQ(userSQL(column + QStringLiteral(" %DATEX"), "X=14.07.2026"), c.Locations);
        // Written without blanks.
        EXPECT_EQ(userSQL(column.simplified().remove(u' ') + QStringLiteral("%DATEX"), "X=14.07.2026"), c.Locations);
        // After NOT: the locations the comparison does not find (2 left out by the rest).
        std::string others;
        for (const char* loc : {"1", "3"})
          if (!QString::fromLatin1(c.Locations).split(u',').contains(QLatin1String(loc)))
            others += (others.empty() ? "" : ",") + std::string(loc);
        EXPECT_EQ(userSQL(QStringLiteral("NOT ") + column + QStringLiteral(" %DATEX AND LOCID <> 2"), "X=14.07.2026"),
                  others);
      }
    }
  }
}

// The preview of user SQL puts a sample in place of each value macro; its sample date finds
// its day (03.01.1964) on SQLite stored date-only or with its time of day, as a run's date does.
TEST_P(QueryExecution, ThePreviewsSampleDateOnSQLiteFindsItsDayInEveryStoredForm) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the other servers keep dates in a date type";
  const QString table = Table("LOC_FORMS");
  Link().ExecuteSQL(QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (PRJ_ID VARCHAR(6), LOCID INTEGER, DDATE DATE)"));
  const char* const days[] = {"1964-01-02", "1964-01-03", "1964-01-04"};  // locations 1, 2, 3
  const char* const times[] = {"", " 00:00:00.000", " 10:30:00.000"};
  const struct {
    const char* Operator;
    const char* Locations;
  } comparisons[] = {{"=", "2"}, {"<>", "1,3"}, {"<", "1"}, {"<=", "1,2"}, {">", "3"}, {">=", "2,3"}};
  for (int shift = 0; shift < 3; ++shift) {
    Link().ExecuteSQL(QStringLiteral("DELETE FROM ") + table);
    for (int loc = 1; loc <= 3; ++loc)
      Link().ExecuteSQL(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" VALUES ('P00001', ") +
                        QString::number(loc) + QStringLiteral(", '") + QLatin1String(days[loc - 1]) +
                        QLatin1String(times[(loc + shift) % 3]) + QStringLiteral("')"));
    for (const auto& c : comparisons) {
      SCOPED_TRACE(std::string(c.Operator) + " shift " + std::to_string(shift));
      TGClass_GQQueryHelper h;
      TQueryStatement preview;
      preview.Text = h.AssignPreviewParamValues(
          FDB, QStringLiteral("SELECT PRJ_ID, LOCID FROM ") + table + QStringLiteral(" WHERE DDATE ") +
                   QLatin1String(c.Operator) + QStringLiteral(" %DATEPARAM1 ORDER BY LOCID"));
      auto result = TGClass_Table::CreateRoot();
      TGClass_GQQueryHelper::ReadQueryStatement(FDB, preview, result.get(), false);
      QStringList locs;
      for (int i = 0; i < result->RecordCount(); ++i) locs << result->GetRecord(i)->GetValue(1);
      EXPECT_EQ(locs.join(u',').toStdString(), c.Locations) << preview.Text.toStdString();
    }
  }
}

TEST_P(QueryExecution, BoundValuesOfEachKindMatchTheirRows) {
  const struct {
    const char* Where;
    QVariantList Values;
    int Rows;
    const char* FirstNote;
  } cases[] = {
      {"PRJ_ID = ?", {QStringLiteral("P00002")}, 1, "it's"},
      {"LOCID = ?", {qint64(2)}, 1, "clay"},
      {"DEPTH = ?", {12.5}, 1, "sand"},
      {"LOCID = ? AND PRJ_ID = ?", {1, QStringLiteral("P00001")}, 1, "sand"},
      {"NOTE = ?", {QString()}, 0, ""},  // an empty text binds NULL
      // A "?" inside a literal is text, not a mark.
      {"NOTE <> 'why?' AND PRJ_ID = ?", {QStringLiteral("P00002")}, 1, "it's"},
      {"NOTE <> 'a''?' AND LOCID = ?", {qint64(2)}, 1, "clay"},
  };
  for (const auto& c : cases) {
    TQueryStatement s;
    s.Text = QStringLiteral("SELECT LOCID, NOTE FROM ") + Table("LOC_BOHR") + QStringLiteral(" WHERE ") +
             QLatin1String(c.Where) + QStringLiteral(" ORDER BY PRJ_ID, LOCID");
    s.Values = c.Values;
    auto table = TGClass_Table::CreateRoot();
    EXPECT_EQ(TGClass_GQQueryHelper::ReadQueryStatement(FDB, s, table.get(), false), c.Rows) << c.Where;
    EXPECT_EQ(table->RecordCount(), c.Rows) << c.Where;
    EXPECT_EQ(table->TableStructure()->FieldDefs()->Count(), 2) << c.Where;
    if (c.Rows > 0) {
      EXPECT_EQ(table->GetRecord(0)->GetValue(1), QString::fromUtf8(c.FirstNote)) << c.Where;
    }
    for (int r = 0; r < table->RecordCount(); ++r) EXPECT_EQ(table->GetRecord(r)->GetValue(2), QString()) << c.Where;
  }
  // A mark outside literals without its value is refused.
  TQueryStatement unbound;
  unbound.Text = QStringLiteral("SELECT LOCID FROM ") + Table("LOC_BOHR") + QStringLiteral(" WHERE NOTE <> '?' AND LOCID = ?");
  auto table = TGClass_Table::CreateRoot();
  EXPECT_THROW(TGClass_GQQueryHelper::ReadQueryStatement(FDB, unbound, table.get(), false), EQuarloError);
}

TEST_P(QueryExecution, AProjectGetsItsStandardAndStoredQueries) {
  auto* type = AddItemOf<TGClass_ObjectType>(FDB->ObjectTypeDefinitions()->GetObjectTypes());
  type->SetDescriptor(QStringLiteral("BOHRUNG"));
  type->SetDisplayNamePlain(QStringLiteral("Borehole"));
  auto stored = TGClass_GQQuery::CreateRoot();
  stored->SetQueryName(QStringLiteral("Deep wells"));
  QSqlQuery insert(Link().NativeFDConnection());
  ASSERT_TRUE(insert.prepare(QStringLiteral("INSERT INTO ") + Table("SYS_PRJDEFS") +
                             QStringLiteral(" (PRJ_ID, OBJ_ID, OBJ_DESC, OBJ_NAME, OBJ_OPT, OBJ_DATA) VALUES (?, ?, ?, ?, ?, ?)")));
  for (const char* prj : {"P00001", "DBDEF"}) {
    insert.addBindValue(QString::fromLatin1(prj));
    insert.addBindValue(QString::fromLatin1(prj) == QLatin1String("DBDEF") ? 2 : 1);
    insert.addBindValue(QStringLiteral("LOCQUERY"));
    insert.addBindValue(QStringLiteral("Deep wells"));
    insert.addBindValue(0);
    insert.addBindValue(stored->SaveQuarloClassToBytes());
    ASSERT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
  }
  auto items = TGClass_PrjDefItems::CreateRoot();
  BuildStandardQueries(*FDB, items.get());
  FDB->QUERY_LoadInfo(QStringLiteral("P00001"), QString(), items.get());
  QStringList names;
  for (TGClass_PrjDefItem* i : items->DefItems()) names << i->Obj_Desc() + u':' + i->Obj_Name();
  EXPECT_EQ(names, (QStringList{"LOCQUERY:All objects", "LOCQUERY:Borehole", "LOCQUERY:Deep wells"}));
  ASSERT_NE(items->DefItems().last()->Obj_Data(), nullptr);
  // The database-wide ones come with the open.
  FDB->DatabaseQueries()->FreeAll();
  FDB->QUERY_LoadInfo(QStringLiteral("DBDEF"), QString(), FDB->DatabaseQueries());
  EXPECT_EQ(FDB->DatabaseQueries()->DefItems().size(), 1);
  // The query of an object type installed later, once.
  AddObjectTypeQuery(*FDB, QStringLiteral("BOHRUNG"), items.get());
  EXPECT_EQ(items->DefItems().size(), 3);
}

TEST_P(QueryExecution, ObjectTypesOfferTableAndDataTypeTemplates) {
  TGClass_ObjectTypeDefinitions* defs = FDB->ObjectTypeDefinitions();
  auto* type = AddItemOf<TGClass_ObjectType>(defs->GetObjectTypes());
  type->SetDescriptor(QStringLiteral("BOHRUNG"));
  type->SetDisplayNamePlain(QStringLiteral("Borehole"));
  type->CoreTableNames()->AddString(QStringLiteral("BOHR"));
  TGClass_TableDescription* bohr = defs->FindDefinitionsCoreStructure(QStringLiteral("BOHR"))->Description();
  bohr->SetTab_Opt(1);  // a main table
  bohr->SetTab_InvestigationType(QStringLiteral("BHR"));
  TGClass_MeasurementDescription* md = FDB->MeasurementDescription();
  md->GetInvTypes()->AddInvType(QStringLiteral("BHR"), mprt_LocReg)->AddDataType(QStringLiteral("GWC"));
  auto* gwc = AddItemOf<TGClass_MeasurementDataType>(md->GetDataTypes());
  gwc->SetDescriptor(QStringLiteral("GWC"));
  gwc->SetDataTypeName(QStringLiteral("Water chemistry"));
  gwc->TABLE_SetLDM();
  auto q = TGClass_GQQuery::CreateRoot();
  TGClass_GQQueryHelper h;
  auto tree = TGClass_QuarloTree::CreateRoot();
  h.PrepareTemplates(FDB, q.get(), tree.get(), bqtop_AddUserSQL);
  TGClass_GQSingleQuery* dataType = nullptr;
  for (const auto& t : q->FAllTemplates)
    if (t->TempTemplateTabType == 17) dataType = t.get();
  ASSERT_NE(dataType, nullptr);
  QStringList tables;
  for (TGClass_GQTable* t : ItemsOf<TGClass_GQTable>(dataType->Tables())) tables << t->TableName();
  EXPECT_EQ(tables.size(), 4);
  EXPECT_EQ(tables.last(), QStringLiteral("QUARLO_SYS_MESSTRS"));
  EXPECT_TRUE(dataType->TemplateDef()->TemplateJoin()->From().endsWith(QStringLiteral("= QUARLO_SYS_MESSTRS.TAB_DESC)")));
  // A main table joins its measurement table on the location registry's INVID.
  EXPECT_TRUE(dataType->TemplateDef()->TemplateJoin()->From().contains(
      QStringLiteral("ON QUARLO_LOC_LOCREG.INVID = QUARLO_MES_GWCVAL01.INVID")));
  EXPECT_TRUE(dataType->QueryDescription().contains(QStringLiteral("Water chemistry")));
}

// The parameter tree of the query editors: a node per table with its sorted fields; the
// options leave out table kinds and prefix the field descriptors.
TEST_P(QueryExecution, TableParametersListEveryQueryTableWithItsFields) {
  auto* abc = AddItemOf<TGClass_MeasurementDataType>(FDB->MeasurementDescription()->GetDataTypes());
  abc->SetDescriptor(QStringLiteral("ABC"));
  abc->SetDataTypeName(QStringLiteral("Alphabet"));
  auto lines = [](TGClass_QuarloTree* ATree) {
    QStringList out;
    for (int i = 0; i < ATree->Items()->Count(); ++i) {
      TGClass_QuarloTreeNode* n = ATree->Items()->Node(i);
      out << n->Text();
      QStringList fields;
      for (int k = 0; k < n->Items()->Count(); ++k) {
        TGClass_QuarloTreeNode* f = n->Items()->Node(k);
        EXPECT_EQ(f->Data(), nullptr);  // no pointer into the call's structures
        fields << f->Text();
      }
      out << QStringLiteral("  ") + fields.join(QStringLiteral(" | "));
    }
    return out;
  };
  const QString bohr = QStringLiteral("QUARLO_LOC_BOHR");
  const QString abcTab = QStringLiteral("QUARLO_MES_ABCTAB01");
  struct Case {
    const char* Name;
    TGQ_SingleQueryType Type;
    quint32 Options;
    QStringList Tables;    // the tables of the single query
    QStringList Expected;  // the descriptors of the table nodes, in order
    bool Prefixed;         // BOHR's field descriptors carry the table name
  } cases[] = {
      // A join names object-type tables by their short names.
      {"join", gqsqt_DefaultJoin, 0, {QStringLiteral("BOHR"), abcTab}, {QStringLiteral("BOHR")}, false},
      {"template, both tables", gqsqt_UserTemplate, 0, {bohr, abcTab}, {bohr, abcTab}, false},
      {"no data-type tables", gqsqt_UserTemplate, 0x400, {bohr, abcTab}, {bohr}, false},
      {"no other tables", gqsqt_UserTemplate, 0x200, {bohr, abcTab}, {abcTab}, false},
      {"table-name prefix", gqsqt_UserTemplate, 0x800 | 0x400, {bohr, abcTab}, {bohr}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto q = JoinQuery(c.Type, c.Tables);
    TGClass_GQSingleQuery* sq = q->SingleQueries()->Query(0);
    TGClass_GQQueryHelper h;
    auto tree = TGClass_QuarloTree::CreateRoot();
    h.BuildTableParameters(FDB, sq, tree.get(), c.Options, c.Type == gqsqt_UserTemplate ? QStringLiteral("SI") : QString());
    const QStringList got = lines(tree.get());
    ASSERT_EQ(got.size(), 2 * c.Expected.size()) << got.join(u'\n').toStdString();
    for (int t = 0; t < c.Expected.size(); ++t) {
      EXPECT_TRUE(got[2 * t].endsWith(u'[' + c.Expected[t] + u']')) << got[2 * t].toStdString();
      if (c.Expected[t] == abcTab) {
        EXPECT_TRUE(got[2 * t].startsWith(QStringLiteral("Alphabet")));
      } else {
        // Sorted by name: Depth, Location number, Note, the project id.
        const QStringList f = got[2 * t + 1].trimmed().split(QStringLiteral(" | "));
        ASSERT_EQ(f.size(), 4) << got[2 * t + 1].toStdString();
        EXPECT_TRUE(f[0].startsWith(QStringLiteral("Depth"))) << f[0].toStdString();
        EXPECT_TRUE(f[2].startsWith(QStringLiteral("Note"))) << f[2].toStdString();
        EXPECT_EQ(f[0].contains(bohr), c.Prefixed) << f[0].toStdString();
      }
    }
  }
  // A user SQL query: one node for its result, named after the single query.
  auto q = JoinQuery(gqsqt_UserSQL, {});
  TGClass_GQSingleQuery* sq = q->SingleQueries()->Query(0);
  sq->SetQueryName(QStringLiteral("Wells by name"));
  sq->UserSQL()->SetSQL(QStringLiteral("select PRJ_ID, LONGNAME from ") + Table("LOC_LOCREG"));
  TGClass_GQQueryHelper h;
  auto tree = TGClass_QuarloTree::CreateRoot();
  h.BuildTableParameters(FDB, sq, tree.get(), 0, QString());
  ASSERT_EQ(tree->Items()->Count(), 1);
  EXPECT_EQ(tree->Items()->Node(0)->Text(), QStringLiteral("Wells by name"));
  EXPECT_EQ(tree->Items()->Node(0)->NodeImage(), 163);
  EXPECT_EQ(tree->Items()->Node(0)->Items()->Count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Servers, QueryExecution, QUARLO_QUERY_SERVERS);
}  // namespace
