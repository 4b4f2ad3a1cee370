// The export of a laid-out report table of 10,000 lines and 10 columns (texts, numbers with
// decimals, dates) to a sheet written as an .xlsx file, beside libxlsxwriter writing the same
// cells (the same strings, numbers and formats) directly into a file. Paired rounds give the
// ratio export / direct writing in the same run. With BENCH_PHASES set, three passes first
// print the time of filling the sheet, of saving it and of the direct writing apart.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>
#include <xlsxwriter.h>

#include "BenchChecks.h"
#include "PairedRounds.h"
#include "base/FormatSettings.h"
#include "base/NumberText.h"
#include "base/SysFormat.h"
#include "graphics/reportmodel/GraphicReportModelClasses.h"
#include "graphics/reportmodel/Quarlo.ExcelAdapter.h"
#include "graphics/reportmodel/Quarlo.ReportExport.h"
#include "graphics/reportmodel/TG_GraphicDrawReport.h"
#include "objectmodel/TG_StringResources.h"

namespace {

int Lines() {
  static const int n = qEnvironmentVariableIsSet("BENCH_REPORT_EXPORT_ROWS")
                           ? qEnvironmentVariableIntValue("BENCH_REPORT_EXPORT_ROWS")
                           : 10000;
  return n;
}
constexpr int kColumns = 10;

// Column c: 0, 3, 6, 9 texts; 1, 4, 7 numbers with two decimals; 2, 5, 8 dates.
int Kind(int c) { return c % 3; }

struct TBenchData {
  TQuarloPtr<TGClass_ReportCols> Cols;
  TQuarloPtr<TGClass_GraphicDrawReport> Table;
  QTemporaryDir Dir;
  // The cells as the export writes them, for the direct writer.
  std::vector<std::vector<QByteArray>> Texts;
  std::vector<std::vector<double>> Values;
  std::vector<QByteArray> Titles;
  TBenchData() {
    Cols = TGClass_ReportCols::CreateRoot();
    Cols->FreeAll();
    for (int c = 0; c < kColumns; ++c) {
      TGClass_ReportCol* col = Cols->AddColumn();
      col->ColParams()->SetColumnName(QStringLiteral("COL%1").arg(c));
      col->ColParams()->SetCellTextFormat(Kind(c) == 1 ? 2 : Kind(c) == 2 ? 4 : 0);
      Titles.push_back(QStringLiteral("COL%1").arg(c).toUtf8());
    }
    Table = TGClass_GraphicDrawReport::CreateRoot();
    Table->RefreshColumnDefaults(Cols.get());
    Texts.resize(size_t(Lines()));
    Values.resize(size_t(Lines()));
    for (int l = 0; l < Lines(); ++l) {
      TGClass_GReportCells* cells = Table->Lines()->AddLine()->Cells();
      for (int c = 0; c < kColumns; ++c) {
        QString text;
        double value = 0;
        if (Kind(c) == 1) {
          value = (l % 997) * 0.25 + c;
          text = FloatToStrFixed(value, 2);
        } else if (Kind(c) == 2) {
          value = 45000 + (l % 3650);
          text = FormatDateTime(FormatSettings().ShortDateFormat, value);
        } else {
          text = QStringLiteral("B%1 sample %2, silty sand").arg(l).arg(c);
        }
        cells->AddCell()->SetCellText(text);
        Texts[size_t(l)].push_back(text.toUtf8());
        Values[size_t(l)].push_back(value);
      }
    }
  }
};

TBenchData& Data() {
  static TBenchData data;
  return data;
}

qint64 ExportPass() {
  TExcelAdapter adapter;
  ExportReportToSpreadsheet(Data().Table.get(), Data().Cols.get(), adapter, 0, 0);
  const QString file = adapter.SaveToFile(Data().Dir.filePath(QStringLiteral("export.xlsx")));
  return QFileInfo(file).size();
}

qint64 DirectPass() {
  const QByteArray file = QFile::encodeName(Data().Dir.filePath(QStringLiteral("direct.xlsx")));
  lxw_workbook* book = workbook_new(file.constData());
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
  lxw_format* decimals = workbook_add_format(book);
  format_set_num_format(decimals, "#0.00");
  format_set_align(decimals, LXW_ALIGN_LEFT);
  lxw_format* dates = workbook_add_format(book);
  format_set_num_format(dates, FormatSettings().ShortDateFormat.toUtf8().constData());
  format_set_align(dates, LXW_ALIGN_LEFT);
  lxw_format* texts = workbook_add_format(book);
  format_set_align(texts, LXW_ALIGN_LEFT);
  const TBenchData& d = Data();
  for (size_t c = 0; c < d.Titles.size(); ++c) worksheet_write_string(sheet, 0, lxw_col_t(c), d.Titles[c].constData(), nullptr);
  for (size_t r = 0; r < d.Texts.size(); ++r)
    for (size_t c = 0; c < d.Texts[r].size(); ++c) {
      const lxw_row_t row = lxw_row_t(r + 1);
      if (Kind(int(c)) == 1)
        worksheet_write_number(sheet, row, lxw_col_t(c), d.Values[r][c], decimals);
      else if (Kind(int(c)) == 2)
        worksheet_write_number(sheet, row, lxw_col_t(c), d.Values[r][c], dates);
      else
        worksheet_write_string(sheet, row, lxw_col_t(c), d.Texts[r][c].constData(), texts);
    }
  workbook_close(book);
  return QFileInfo(QString::fromLocal8Bit(file)).size();
}

// The check of the timed passes, run before any benchmark whatever the filter: the exported
// workbook and the directly written one, read back by GDAL, hold the same cells, dates
// included; the texts, the numbers (within 1e-9 of their size) and the column titles are the
// lines' as laid out (the date cells left out of that comparison: GDAL shows them its own way).
void CheckExport() {
  QStringList titles;
  for (const QByteArray& title : Data().Titles) titles << QString::fromUtf8(title);
  const std::vector<QStringList> known = BenchKnownRows(titles, Lines(), kColumns, [](int l, int c) {
    return Kind(c) == 1   ? QString::number(Data().Values[size_t(l)][size_t(c)], 'g', 17)
           : Kind(c) == 2 ? QString()
                          : QString::fromUtf8(Data().Texts[size_t(l)][size_t(c)]);
  });
  ExportPass();
  DirectPass();
  BenchCheckWorkbooks("the export", Data().Dir.filePath(QStringLiteral("export.xlsx")), "the direct writing",
                      Data().Dir.filePath(QStringLiteral("direct.xlsx")), known,
                      [](std::size_t r, qsizetype c) { return r > 0 && Kind(int(c)) == 2; });
}

void BM_ReportExportXLSX(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ExportPass());
  state.counters["lines"] = Lines();
}
void BM_LibxlsxwriterDirect(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DirectPass());
}

}  // namespace

BENCHMARK(BM_ReportExportXLSX)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LibxlsxwriterDirect)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  const int rounds = TakePairedRoundsArgument(argc, argv, 5);
  LoadAllStringResources();
  UserLanguage = gstr_english;
  SetFormatSettings(TFormatSettings::German());
  RegisterGraphicReportModelClasses();
  CheckExport();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  if (qEnvironmentVariableIsSet("BENCH_PHASES")) {
    (void)Data();
    for (int i = 0; i < 3; ++i) {
      TExcelAdapter adapter;
      double t0 = BenchThreadSeconds();
      ExportReportToSpreadsheet(Data().Table.get(), Data().Cols.get(), adapter, 0, 0);
      double t1 = BenchThreadSeconds();
      adapter.SaveToFile(Data().Dir.filePath(QStringLiteral("export.xlsx")));
      double t2 = BenchThreadSeconds();
      DirectPass();
      double t3 = BenchThreadSeconds();
      std::printf("sheet %.0f ms, save %.0f ms, direct %.0f ms\n", (t1 - t0) * 1e3, (t2 - t1) * 1e3, (t3 - t2) * 1e3);
    }
  }
  return RunBenchmarksThenPairedRatio(argc, argv, rounds, "report table XLSX export / libxlsxwriter direct",
                                      [] { (void)Data(); }, DirectPass, ExportPass);
}
