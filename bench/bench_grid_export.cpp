// The grid's XLSX export of 100,000 rows of 20 columns (texts, integers, reals), offscreen,
// beside libxlsxwriter writing the same cells (the same strings and numbers) directly into a
// file. Paired rounds give the ratio export / direct writing in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>
#include <xlsxwriter.h>

#include "BenchChecks.h"
#include "PairedRounds.h"
#include "gui/grid/QuarloCxExport.h"
#include "gui/grid/QuarloCxGrid.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/Quarlo.TableClasses.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

int Records() {
  static const int n = qEnvironmentVariableIsSet("BENCH_GRID_EXPORT_ROWS") ? qEnvironmentVariableIntValue("BENCH_GRID_EXPORT_ROWS") : 100000;
  return n;
}
constexpr int kFields = 20;

struct TBenchData {
  TQuarloPtr<TGClass_Table> Table;
  std::unique_ptr<TQuarloCxGrid> Grid;
  // The cells as the export writes them: the caption row, then numbers or UTF-8 texts.
  std::vector<std::vector<QByteArray>> Texts;
  std::vector<std::vector<double>> Numbers;
  std::vector<std::vector<bool>> IsNumber;
  std::vector<QByteArray> Captions;
  QTemporaryDir Dir;
  TBenchData() {
    Table = TGClass_Table::CreateRoot();
    TGClass_FieldDefs* fields = Table->TableStructure()->FieldDefs();
    for (int f = 0; f < kFields; ++f) {
      const QString name = QStringLiteral("F%1").arg(f);
      if (f % 4 == 1) fields->AddIntFieldDef(name, name);
      else if (f % 4 == 2) fields->AddDoubleFieldDef(name, name);
      else fields->AddTextFieldDef(name, 20, name);
    }
    for (int r = 0; r < Records(); ++r) {
      TGClass_Record* record = Table->AppendRecord();
      for (int f = 0; f < kFields; ++f) {
        if (f % 4 == 1) record->SetValue(f, QString::number(r % 1000));
        else if (f % 4 == 2) record->SetValueReal(f, r * 0.25);
        else record->SetValue(f, QStringLiteral("R%1 F%2").arg(r).arg(f));
      }
    }
    Grid = std::make_unique<TQuarloCxGrid>();
    Grid->resize(1400, 800);
    Grid->show();
    Grid->QuarloRootLevelView()->Initialize(Table.get(), true);
    QApplication::processEvents();
    // The peer's cells: taken from the sheet the export builds, outside the timing.
    TQuarloCxExport exporter(QString(), gcxe_XLSX, Grid->QuarloRootLevelView(), Grid.get());
    const TGridSheet sheet = exporter.BuildSheet();
    Texts.resize(size_t(sheet.RowCount()));
    Numbers.resize(size_t(sheet.RowCount()));
    IsNumber.resize(size_t(sheet.RowCount()));
    for (int r = 0; r < sheet.RowCount(); ++r)
      for (int c = 0; c < sheet.CellCount(r); ++c) {
        const TSheetCell& cell = *sheet.CellAt(r, c);
        const bool number = cell.Kind == TSheetCellKind::Number;
        IsNumber[size_t(r)].push_back(number);
        Numbers[size_t(r)].push_back(cell.Number);
        Texts[size_t(r)].push_back(number ? QByteArray() : cell.Text.toUtf8());
      }
  }
};

TBenchData& Data() {
  static TBenchData data;
  return data;
}

qint64 ExportPass() {
  const QString file = Data().Dir.filePath(QStringLiteral("export.xlsx"));
  Data().Grid->QuarloRootLevelView()->ExportViewToXLSX(file, false);
  return QFileInfo(file).size();
}

qint64 DirectPass() {
  const QByteArray file = QFile::encodeName(Data().Dir.filePath(QStringLiteral("direct.xlsx")));
  lxw_workbook* book = workbook_new(file.constData());
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  lxw_format* decimals = workbook_add_format(book);
  format_set_num_format(decimals, "0.0000");
  const TBenchData& d = Data();
  for (size_t r = 0; r < d.Texts.size(); ++r)
    for (size_t c = 0; c < d.Texts[r].size(); ++c) {
      if (d.IsNumber[r][c])
        worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), d.Numbers[r][c], c % 4 == 2 ? decimals : nullptr);
      else if (!d.Texts[r][c].isEmpty())
        worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), d.Texts[r][c].constData(), nullptr);
    }
  workbook_close(book);
  return QFileInfo(QString::fromLocal8Bit(file)).size();
}

// The check of the timed passes, run before any benchmark whatever the filter: the exported
// workbook and the directly written one, each read back by GDAL, hold the caption row and
// every record's cells as stored (the texts, the integers, the reals within 1e-9 of their
// size), and the same cells as each other.
void CheckExport() {
  QStringList captions;
  for (int f = 0; f < kFields; ++f) captions << QStringLiteral("F%1").arg(f);
  const std::vector<QStringList> known = BenchKnownRows(captions, Records(), kFields, [](int r, int f) {
    return f % 4 == 1   ? QString::number(r % 1000)
           : f % 4 == 2 ? QString::number(r * 0.25, 'g', 17)
                        : QStringLiteral("R%1 F%2").arg(r).arg(f);
  });
  ExportPass();
  DirectPass();
  BenchCheckWorkbooks("the export", Data().Dir.filePath(QStringLiteral("export.xlsx")), "the direct writing",
                      Data().Dir.filePath(QStringLiteral("direct.xlsx")), known);
}

void BM_GridExportXLSX(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ExportPass());
  state.counters["rows"] = Records();
}
void BM_LibxlsxwriterDirect(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DirectPass());
}

}  // namespace

BENCHMARK(BM_GridExportXLSX)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LibxlsxwriterDirect)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const int rounds = TakePairedRoundsArgument(argc, argv, 3);
  QApplication app(argc, argv);
  RegisterTableClasses();
  LoadAllStringResources();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CheckExport();
  if (BenchCheckFailedFlag()) {
    Data().Grid.reset();
    return BenchExitStatus();
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (rounds > 0) {
    const double ratio = PairedRatio(rounds, DirectPass, ExportPass);
    std::printf("%-50s = %.2f\n", "grid XLSX export / libxlsxwriter direct (paired)", ratio);
  }
  Data().Grid.reset();
  return BenchExitStatus();
}
