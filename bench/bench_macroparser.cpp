// The macro parser over 10,000 records with five calculation formulas, two of them over
// statistic parameters of the table ("MIN>" and "MAX>" of a field, without the record being
// calculated), in paired rounds beside sqlite3 computing the same five values with window
// functions in the same run. Before timing, every value of both is compared; a difference
// ends the program with an error. QUARLO_BENCH_MACRO_RECORDS=<n> takes n records instead.
// The statistics without the record itself are the minimum (maximum) of all records, or the
// second one for the one record that holds it alone: SQLite computes them once, not per row,
// so both sides grow linearly. The program runs headless (offscreen unless
// QT_QPA_PLATFORM says otherwise).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "BenchChecks.h"
#include "PairedRounds.h"
#include "base/NumberText.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/Quarlo.TableClasses.h"
#include "tables/TG_MacroParser.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {
constexpr int kFormulas = 5;
using TRow = std::array<double, kFormulas>;

int RecordCount() {
  bool ok = false;
  const int n = qEnvironmentVariableIntValue("QUARLO_BENCH_MACRO_RECORDS", &ok);
  return ok && n > 1 ? n : 10000;
}

// Fields: 0 INVID, 1 A, 2 B, 3 C, 4 SMPDATE and 5 SMPTIME (empty, where measurement tables
// keep the time stamp that the field statistics read), 6-10 the results D1 to D5.
struct TBench {
  TQuarloPtr<TGClass_Table> Table = TGClass_Table::CreateRoot();
  TQuarloPtr<TGClass_CalcFormulas> Formulas = TGClass_CalcFormulas::CreateRoot();
  TQuarloPtr<TGClass_MacroParser> Parser = TGClass_MacroParser::CreateRoot();
  QSqlDatabase Db;
  int Records = RecordCount();

  TBench() {
    TGClass_FieldDefs* defs = Table->TableStructure()->FieldDefs();
    defs->AddTextFieldDef(QStringLiteral("INVID"), 20);
    for (const char* n : {"A", "B", "C"}) defs->AddDoubleFieldDef(QString::fromLatin1(n))->SetMesParamNegativeAllowed(true);
    defs->AddDateFieldDef(QStringLiteral("SMPDATE"));
    defs->AddTextFieldDef(QStringLiteral("SMPTIME"), 12);
    for (const char* n : {"D1", "D2", "D3", "D4", "D5"})
      defs->AddDoubleFieldDef(QString::fromLatin1(n))->SetMesParamNegativeAllowed(true);
    const char* formulas[kFormulas] = {"$A$+$B$*$C$", "($A$-$B$)/$C$", "abs($A$)*$C$-$B$/4", "$A$-$MIN>A$",
                                       "$MAX>B$-$B$"};
    for (int i = 0; i < kFormulas; ++i) {
      TGClass_CalcFormula* f = Formulas->AddCalcFormula();
      f->SetFormula(QString::fromLatin1(formulas[i]));
      f->SetDestination(QStringLiteral("D%1").arg(i + 1));
      f->SetActive(true);
      f->SetOverwrite(true);
    }
    Db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_macroparser"));
    Db.setDatabaseName(QStringLiteral(":memory:"));
    if (!Db.open()) Fail("sqlite3 cannot open: " + Db.lastError().text());
    QSqlQuery q(Db);
    q.exec(QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, a REAL, b REAL, c REAL)"));
    Db.transaction();
    q.prepare(QStringLiteral("INSERT INTO t VALUES(?, ?, ?, ?)"));
    std::mt19937 gen(5);
    std::uniform_int_distribution<int> a(-5000, 5000), b(0, 10000), c(100, 1000);
    for (int i = 0; i < Records; ++i) {
      // Values with two decimals, so both sides read the same numbers from the texts.
      const double values[3] = {a(gen) / 100.0, b(gen) / 100.0, c(gen) / 100.0};
      TGClass_Record* r = Table->AppendRecord();
      r->SetValue(0, QStringLiteral("P%1").arg(i));
      q.addBindValue(i);
      for (int k = 0; k < 3; ++k) {
        r->SetValue(k + 1, FloatToStrFixedDot(values[k], 2));
        q.addBindValue(values[k]);
      }
      if (!q.exec()) Fail("sqlite3 insert: " + q.lastError().text());
    }
    Db.commit();
  }
  [[noreturn]] static void Fail(const QString& Text) {
    std::fprintf(stderr, "%s\n", qPrintable(Text));
    std::exit(1);
  }

  // The parser: every record calculated, as when a table is recalculated (one evaluation of
  // the table, so each statistic is computed once); the records are in edit (so the
  // statistics leave the record itself out).
  std::vector<TRow> RunParser() {
    std::vector<TRow> rows(static_cast<size_t>(Records));
    const TGClass_MacroParser::TTableEvaluation evaluation(Parser.get());
    for (int i = 0; i < Records; ++i) {
      TGClass_Record* r = Table->GetRecord(i);
      for (int k = 0; k < kFormulas; ++k) r->SetValue(6 + k, QString());
      r->SetRecordState(trst_update);
      Parser->CalculateRecordFormulas(Formulas.get(), r, -1);
      for (int k = 0; k < kFormulas; ++k) {
        bool valid = false;
        rows[size_t(i)][size_t(k)] = TextToFloatValid(r->GetValue(6 + k), valid);
        if (!valid) rows[size_t(i)][size_t(k)] = NAN;
      }
    }
    return rows;
  }

  // sqlite3: the same values, the statistics as window functions without the current row.
  std::vector<TRow> RunSqlite() {
    std::vector<TRow> rows;
    rows.reserve(size_t(Records));
    QSqlQuery q(Db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(
            "WITH s AS (SELECT MIN(a) AS amin, MAX(b) AS bmax FROM t), "
            "r AS (SELECT s.amin, s.bmax, "
            "(SELECT COUNT(*) FROM t WHERE a = s.amin) AS namin, (SELECT MIN(a) FROM t WHERE a > s.amin) AS amin2, "
            "(SELECT COUNT(*) FROM t WHERE b = s.bmax) AS nbmax, (SELECT MAX(b) FROM t WHERE b < s.bmax) AS bmax2 "
            "FROM s) "
            "SELECT a + b * c, (a - b) / c, abs(a) * c - b / 4, "
            "a - CASE WHEN a = r.amin AND r.namin = 1 THEN r.amin2 ELSE r.amin END, "
            "CASE WHEN b = r.bmax AND r.nbmax = 1 THEN r.bmax2 ELSE r.bmax END - b "
            "FROM t, r ORDER BY id")))
      Fail("sqlite3 query: " + q.lastError().text());
    while (q.next()) {
      TRow row{};
      for (int k = 0; k < kFormulas; ++k) row[size_t(k)] = q.value(k).toDouble();
      rows.push_back(row);
    }
    return rows;
  }

  void Compare() {
    double start = BenchThreadSeconds();
    const std::vector<TRow> ours = RunParser();
    const double parserSeconds = BenchThreadSeconds() - start;
    start = BenchThreadSeconds();
    const std::vector<TRow> theirs = RunSqlite();
    const double sqliteSeconds = BenchThreadSeconds() - start;
    std::printf("compared pass: parser %.3f s, sqlite3 %.4f s\n", parserSeconds, sqliteSeconds);
    if (!BenchCheckEqual("the parser's rows against sqlite3's", ours.size(), theirs.size())) return;
    double largest = 0;
    for (size_t i = 0; i < ours.size(); ++i)
      for (int k = 0; k < kFormulas; ++k) {
        const double x = ours[i][size_t(k)], y = theirs[i][size_t(k)];
        const double difference = std::fabs(x - y);
        // The parser writes 12 significant digits.
        if (!(difference <= 1e-11 * std::max(1.0, std::fabs(y))))
          return BenchCheckFailed(QStringLiteral("record %1, formula %2: parser %3, sqlite3 %4")
                                      .arg(i)
                                      .arg(k + 1)
                                      .arg(x, 0, 'g', 17)
                                      .arg(y, 0, 'g', 17)
                                      .toStdString());
        largest = std::max(largest, difference);
      }
    std::printf("%d records, %d formulas: parser and sqlite3 agree (largest difference %.3g)\n", Records, kFormulas,
                largest);
  }
};

TBench* Bench = nullptr;

void BM_MacroParserFormulas(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Bench->RunParser());
  state.SetItemsProcessed(state.iterations() * Bench->Records);
}

void BM_Sqlite3WindowFunctions(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Bench->RunSqlite());
  state.SetItemsProcessed(state.iterations() * Bench->Records);
}
}  // namespace

// The summary statistic of a field (the statistic text macros read) over a table whose
// fields 4 and 5 hold numbers instead of a date and a time, as tables other than
// measurement tables do.
void BM_FieldStatisticWithoutDates(benchmark::State& state) {
  auto table = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* defs = table->TableStructure()->FieldDefs();
  defs->AddTextFieldDef(QStringLiteral("INVID"), 20);
  for (const char* n : {"A", "B", "C", "E", "F"}) defs->AddDoubleFieldDef(QString::fromLatin1(n));
  for (int i = 0; i < Bench->Records; ++i) {
    TGClass_Record* r = table->AppendRecord();
    r->SetValue(0, QStringLiteral("P%1").arg(i));
    for (int k = 1; k <= 5; ++k) r->SetValue(k, QString::number(i % 97 + k));
  }
  const TGClass_FieldDef* def = defs->Field(1);
  for (auto _ : state)
    benchmark::DoNotOptimize(table->CalculateStatisticMacro(def, 1, QStringLiteral("MEAN"), QString(), nullptr));
  state.SetItemsProcessed(state.iterations() * Bench->Records);
}

BENCHMARK(BM_FieldStatisticWithoutDates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MacroParserFormulas)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Sqlite3WindowFunctions)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  RegisterTableClasses();
  LoadAllStringResources();
  // --paired_rounds=N (default 7) is this program's own; the rest go to the benchmark library.
  const int rounds = TakePairedRoundsArgument(argc, argv, 7);
  TBench bench;
  Bench = &bench;
  bench.Compare();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  if (rounds > 0) {
    double parserSeconds = 0, sqliteSeconds = 0;
    const double ratio = PairedRatio(
        rounds,
        [&] {
          const double s = BenchThreadSeconds();
          auto r = bench.RunSqlite();
          sqliteSeconds += BenchThreadSeconds() - s;
          return r.size();
        },
        [&] {
          const double s = BenchThreadSeconds();
          auto r = bench.RunParser();
          parserSeconds += BenchThreadSeconds() - s;
          return r.size();
        });
    std::printf("paired rounds: %d, parser / sqlite3 time ratio (median): %.1f; mean parser %.3f s, sqlite3 %.4f s\n",
                rounds, ratio, parserSeconds / (rounds + 1), sqliteSeconds / (rounds + 1));
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Bench = nullptr;
  return BenchExitStatus();
}
