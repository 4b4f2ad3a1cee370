// The data grid over 100,000 records of 20 fields, offscreen: shown, then scrolled through
// page by page (every page laid out and painted), beside a plain QTableView over a minimal
// QAbstractTableModel that serves the same display texts from memory. Paired rounds give the
// ratio grid / plain view in the same run.
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QPixmap>
#include <QScrollBar>
#include <QTableView>
#include <cstdio>

#include "BenchChecks.h"
#include "PairedRounds.h"
#include "gui/grid/QuarloCxGrid.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/Quarlo.TableClasses.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

constexpr int kRecords = 100000;
constexpr int kFields = 20;

TQuarloPtr<TGClass_Table> MakeTable() {
  auto table = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* fields = table->TableStructure()->FieldDefs();
  for (int f = 0; f < kFields; ++f) {
    const QString name = QStringLiteral("F%1").arg(f);
    if (f % 4 == 1) fields->AddIntFieldDef(name, name);
    else if (f % 4 == 2) fields->AddDoubleFieldDef(name, name);
    else fields->AddTextFieldDef(name, 20, name);
  }
  for (int r = 0; r < kRecords; ++r) {
    TGClass_Record* record = table->AppendRecord();
    for (int f = 0; f < kFields; ++f) {
      if (f % 4 == 1) record->SetValue(f, QString::number(r % 1000));
      else if (f % 4 == 2) record->SetValue(f, QString::number(r * 0.25, 'f', 2));
      else record->SetValue(f, QStringLiteral("R%1 F%2").arg(r).arg(f));
    }
  }
  return table;
}

// The texts the grid shows, served from memory.
class TPlainModel : public QAbstractTableModel {
 public:
  explicit TPlainModel(std::vector<QStringList> ARows, QStringList AHeaders)
      : FRows(std::move(ARows)), FHeaders(std::move(AHeaders)) {}
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(FRows.size()); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : kFields; }
  QVariant data(const QModelIndex& i, int role) const override {
    return role == Qt::DisplayRole ? QVariant(FRows[size_t(i.row())][i.column()]) : QVariant();
  }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    return o == Qt::Horizontal && role == Qt::DisplayRole ? QVariant(FHeaders[s]) : QVariant();
  }

 private:
  std::vector<QStringList> FRows;
  QStringList FHeaders;
};

// Scrolls the view from top to bottom, a page at a time, painting every page.
int ScrollThrough(QAbstractItemView& AView) {
  QScrollBar* bar = AView.verticalScrollBar();
  int pages = 0;
  for (int v = 0;; v += qMax(1, bar->pageStep())) {
    bar->setValue(qMin(v, bar->maximum()));
    QPixmap pixmap(AView.viewport()->size());
    AView.viewport()->render(&pixmap);
    ++pages;
    if (v >= bar->maximum()) break;
  }
  return pages;
}

struct TBenchData {
  TQuarloPtr<TGClass_Table> Table = MakeTable();
  std::unique_ptr<TPlainModel> Plain;
  QList<int> Widths;  // the grid's column widths, which the plain view takes over
  TBenchData() {
    {
      TQuarloCxGrid grid;
      grid.resize(1400, 800);
      grid.QuarloRootLevelView()->Initialize(Table.get(), true);
      for (int f = 0; f < kFields; ++f) Widths << grid.QuarloRootLevelView()->ColumnWidth(f);
      grid.ReleaseViews();
    }
    std::vector<QStringList> rows;
    rows.reserve(kRecords);
    for (int r = 0; r < kRecords; ++r) {
      QStringList texts;
      for (int f = 0; f < kFields; ++f) texts << Table->Edit_ContentToDisplayControl(Table->GetRecord(r), f);
      rows.push_back(texts);
    }
    QStringList headers;
    for (int f = 0; f < kFields; ++f) headers << Table->TableStructure()->FieldDefs()->Field(f)->Field_Long();
    Plain = std::make_unique<TPlainModel>(std::move(rows), headers);
  }
};

TBenchData& Data() {
  static TBenchData data;
  return data;
}

int GridPass() {
  TQuarloCxGrid grid;
  grid.resize(1400, 800);
  grid.show();
  grid.QuarloRootLevelView()->Initialize(Data().Table.get(), true);
  grid.BeginDataEdit();
  QApplication::processEvents();
  const int pages = ScrollThrough(*grid.QuarloRootLevelView()->MainView());
  static bool told = false;
  if (!told) std::printf("grid: %d pages of %d rows\n", pages, kRecords / qMax(1, pages));
  told = true;
  grid.ReleaseViews();
  return pages;
}

int PlainPass() {
  QTableView view;
  view.resize(1400, 800);
  view.verticalHeader()->setDefaultSectionSize(20);
  view.setModel(Data().Plain.get());
  for (int f = 0; f < kFields; ++f) view.setColumnWidth(f, Data().Widths[f]);
  view.show();
  QApplication::processEvents();
  return ScrollThrough(view);
}

// The check of the timed passes, run before any benchmark whatever the filter: the grid shown
// as a pass shows it holds as many rows and columns as the plain view's model, every cell's
// display text and every header is the plain model's, the text fields show the stored texts,
// and both views scroll through the same number of pages.
void CheckGrid() {
  TQuarloCxGrid grid;
  grid.resize(1400, 800);
  grid.show();
  grid.QuarloRootLevelView()->Initialize(Data().Table.get(), true);
  grid.BeginDataEdit();
  QApplication::processEvents();
  QAbstractItemView& view = *grid.QuarloRootLevelView()->MainView();
  const QAbstractItemModel* shown = view.model();
  const TPlainModel& plain = *Data().Plain;
  if (BenchCheckEqual("the grid's rows", shown->rowCount(), plain.rowCount()) &&
      BenchCheckEqual("the grid's columns", shown->columnCount(), plain.columnCount())) {
    std::vector<QString> headers, plainHeaders;
    for (int f = 0; f < kFields; ++f) {
      headers.push_back(shown->headerData(f, Qt::Horizontal, Qt::DisplayRole).toString());
      plainHeaders.push_back(plain.headerData(f, Qt::Horizontal, Qt::DisplayRole).toString());
    }
    bool same = BenchCheckSameList("the grid's headers against the plain view's", headers, plainHeaders);
    for (int r = 0; same && r < kRecords; ++r)
      for (int f = 0; same && f < kFields; ++f) {
        const QString text = shown->index(r, f).data(Qt::DisplayRole).toString();
        const std::string at = "row " + std::to_string(r) + ", column " + std::to_string(f);
        same = BenchCheckEqual("the grid's text at " + at + " against the plain view's", text,
                               plain.index(r, f).data(Qt::DisplayRole).toString()) &&
               (f % 4 == 1 || f % 4 == 2 ||
                BenchCheckEqual("the grid's text at " + at + " against the stored one", text,
                                QStringLiteral("R%1 F%2").arg(r).arg(f)));
      }
    if (same) BenchCheckEqual("the pages the grid scrolls through against the plain view's", ScrollThrough(view), PlainPass());
  }
  grid.ReleaseViews();
}

void BM_GridShowAndScroll(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(GridPass());
  state.counters["records"] = kRecords;
}

void BM_PlainTableViewShowAndScroll(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PlainPass());
}

}  // namespace

BENCHMARK(BM_GridShowAndScroll)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PlainTableViewShowAndScroll)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const int rounds = TakePairedRoundsArgument(argc, argv, 3);
  QApplication app(argc, argv);
  RegisterTableClasses();
  LoadAllStringResources();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CheckGrid();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (rounds > 0) {
    const double ratio = PairedRatio(rounds, PlainPass, GridPass);
    std::printf("%-50s = %.2f\n", "grid / plain QTableView, show and scroll (paired)", ratio);
  }
  return BenchExitStatus();
}
