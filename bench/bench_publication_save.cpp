// A save step of a user publication: 100,000 selected records of 8 columns (texts, integers,
// reals) written to an XLSX workbook, beside libxlsxwriter writing the same cells directly
// into a file. Paired rounds give the ratio save step / direct writing in the same run.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <xlsxwriter.h>

#include "BenchChecks.h"
#include "PairedRounds.h"
#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_PublicationElements.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

// Times saving one in-memory table as a workbook against writing the same cells straight through
// libxlsxwriter. Both passes read a single table, built on first use and shared for the rest of
// the process, and each writes its own file in that table's temporary folder. The main function
// first runs both passes once untimed and compares the files with known rows, which also keeps the
// building of the table out of the timings. Only if that check holds do the benchmarks and then
// the paired rounds run. The row count is read from the environment once, so table, check and
// counter agree on it.
int Records() {
  static const int n = qEnvironmentVariableIsSet("BENCH_PUBLICATION_ROWS")
                           ? qEnvironmentVariableIntValue("BENCH_PUBLICATION_ROWS")
                           : 100000;
  return n;
}
constexpr int kFields = 8;

struct TBenchData {
  TQuarloPtr<TGClass_Table> Table;
  // The folder and the workbooks in it are removed when this object is destroyed at program exit.
  QTemporaryDir Dir;
  TBenchData() {
    Table = TGClass_Table::CreateRoot();
    TGClass_FieldDefs* fields = Table->TableStructure()->FieldDefs();
    for (int f = 0; f < kFields; ++f) {
      const QString name = QStringLiteral("F%1").arg(f);
      // The remainder of f by 4 picks the column type: 1 and 5 are integers, 2 and 6 reals, and 0,
      // 3, 4 and 7 texts. The filling loop, DirectPass and CheckSave repeat this rule, so a change
      // here must be made there too.
      if (f % 4 == 1) fields->AddIntFieldDef(name, name);
      else if (f % 4 == 2) fields->AddDoubleFieldDef(name, name);
      else fields->AddTextFieldDef(name, 20, name);
    }
    for (int r = 0; r < Records(); ++r) {
      TGClass_Record* record = Table->AppendRecord();
      for (int f = 0; f < kFields; ++f) {
        // Row 1234 stores 234 in the integer columns, 308.5 in the real ones and "R1234 F0" in the
        // first text column.
        if (f % 4 == 1) record->SetValueInt(f, r % 1000);
        else if (f % 4 == 2) record->SetValueReal(f, r * 0.25);
        else record->SetValue(f, QStringLiteral("R%1 F%2").arg(r).arg(f));
      }
    }
  }
};

TBenchData& Data() {
  static TBenchData data;
  return data;
}

// Each call writes to the same path, and the returned file size gives the benchmark a result to
// consume.
qint64 SavePass() {
  const QString file = Data().Dir.filePath(QStringLiteral("save.xlsx"));
  TGClass_PublicationElementSaveData::WriteWorkbook(*Data().Table, file, false, 0, QStringLiteral("Rows"),
                                                    meh_Shortname);
  return QFileInfo(file).size();
}

qint64 DirectPass() {
  const QByteArray file = QFile::encodeName(Data().Dir.filePath(QStringLiteral("direct.xlsx")));
  lxw_workbook* book = workbook_new(file.constData());
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Rows");
  const TGClass_Table& t = *Data().Table;
  for (int f = 0; f < kFields; ++f)
    worksheet_write_string(sheet, 0, lxw_col_t(f), QStringLiteral("F%1").arg(f).toUtf8().constData(), nullptr);
  for (int r = 0; r < t.RecordCount(); ++r) {
    const TGClass_Record* record = t.GetRecord(r);
    for (int f = 0; f < kFields; ++f) {
      // Integers go through GetValueReal as well, because libxlsxwriter takes every number as a
      // double. Row 0 holds the captions, so record r lands in sheet row r + 1.
      if (f % 4 == 1 || f % 4 == 2)
        worksheet_write_number(sheet, lxw_row_t(r + 1), lxw_col_t(f), record->GetValueReal(f), nullptr);
      else
        worksheet_write_string(sheet, lxw_row_t(r + 1), lxw_col_t(f), record->GetValue(f).toUtf8().constData(),
                               nullptr);
    }
  }
  // Closing writes the file and frees the workbook with its sheet, so the size can be read only
  // afterwards.
  workbook_close(book);
  return QFileInfo(QString::fromLocal8Bit(file)).size();
}

// The check of the timed passes, run before any benchmark whatever the filter: the saved
// workbook and the directly written one, read back by GDAL, hold the caption row and every
// record's cells as stored (the reals within 1e-9 of their size), and the same cells as each
// other.
void CheckSave() {
  QStringList captions;
  for (int f = 0; f < kFields; ++f) captions << QStringLiteral("F%1").arg(f);
  const std::vector<QStringList> known = BenchKnownRows(captions, Records(), kFields, [](int r, int f) {
    return f % 4 == 1   ? QString::number(r % 1000)
           : f % 4 == 2 ? QString::number(r * 0.25, 'g', 17)
                        : QStringLiteral("R%1 F%2").arg(r).arg(f);
  });
  SavePass();
  DirectPass();
  BenchCheckWorkbooks("the save step", Data().Dir.filePath(QStringLiteral("save.xlsx")), "the direct writing",
                      Data().Dir.filePath(QStringLiteral("direct.xlsx")), known);
}

void BM_PublicationSaveXLSX(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SavePass());
  state.counters["rows"] = Records();
}
void BM_LibxlsxwriterDirect(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DirectPass());
}

}  // namespace

BENCHMARK(BM_PublicationSaveXLSX)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LibxlsxwriterDirect)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
  // Qt picks its platform plugin when the application object is constructed, so this must come
  // first; no display is needed then.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const int rounds = TakePairedRoundsArgument(argc, argv, 3);
  QGuiApplication app(argc, argv);
  RegisterPublicationClasses();
  LoadAllStringResources();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CheckSave();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (rounds > 0) {
    // The direct writing is passed first as the base of the ratio, so a result above 1 means the
    // save step is slower.
    const double ratio = PairedRatio(rounds, DirectPass, SavePass);
    std::printf("%-50s = %.2f\n", "publication save step XLSX / libxlsxwriter (paired)", ratio);
  }
  return BenchExitStatus();
}
