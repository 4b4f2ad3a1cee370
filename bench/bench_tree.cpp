// A tree of 100,000 persistent objects put into the tree control through its view handler,
// then shown (laid out and painted once), and fully expanded.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>

#include "bench/BenchChecks.h"
#include "objectmodel/TG_OBJ.h"
#include "ui/Quarlo.Controls.h"

namespace {

class TGClass_BenchNode : public TG_Quarlo {
  QUARLO_CLASS(TGClass_BenchNode, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyString>(1);
  }
  QString GetUserClassName() override { return GetPVString(1); }
  qint32 GetImageIndex() override { return 1; }

 protected:
  TGClass_BenchNode() = default;
};

constexpr int kGroups = 1000;
constexpr int kLeaves = 99;  // 1,000 groups + 99,000 leaves = 100,000 objects below the root

TQuarloPtr<TGClass_BenchNode> MakeTree() {
  auto root = TGClass_BenchNode::CreateRoot();
  root->SetPVString(1, "root");
  for (int g = 0; g < kGroups; ++g) {
    TG_Quarlo* group = root->AddClassToCollection(TGClass_BenchNode::StaticClass());
    group->SetPVString(1, QStringLiteral("group %1").arg(g));
    for (int l = 0; l < kLeaves; ++l)
      group->AddClassToCollection(TGClass_BenchNode::StaticClass())->SetPVString(1, QStringLiteral("leaf %1").arg(l));
  }
  return root;
}

// The check of the timed work, run before any benchmark whatever the filter: the tree control
// filled and fully expanded as the passes do holds the root, its 1,000 groups in order and
// each group's 99 leaves in order, with their captions, every group expanded; the handler's
// clear leaves no item.
void CheckTree() {
  auto root = MakeTree();
  TQuarloTreeView view;
  view.resize(400, 600);
  root->TreeViewUI_AddRootClassTree(view.TreeViewHandler());
  view.FullExpand();
  std::vector<QString> shown, known{QStringLiteral("root")};
  if (!BenchCheckEqual("the tree's top items", view.topLevelItemCount(), 1)) return;
  const QTreeWidgetItem* top = view.topLevelItem(0);
  shown.push_back(top->text(0));
  for (int g = 0; g < top->childCount(); ++g) {
    const QTreeWidgetItem* group = top->child(g);
    shown.push_back(group->text(0) + (group->isExpanded() ? QString() : QStringLiteral(" (collapsed)")));
    for (int l = 0; l < group->childCount(); ++l) shown.push_back(group->child(l)->text(0));
  }
  for (int g = 0; g < kGroups; ++g) {
    known.push_back(QStringLiteral("group %1").arg(g));
    for (int l = 0; l < kLeaves; ++l) known.push_back(QStringLiteral("leaf %1").arg(l));
  }
  if (BenchCheckSameList("the tree's items, depth first", shown, known)) {
    view.TreeViewHandler()->Clear();
    BenchCheckEqual("the tree's items after the clear", view.topLevelItemCount(), 0);
  }
  root->TreeViewUI_ClearConnection();
}

void BM_TreeBuildAndShow(benchmark::State& state) {
  auto root = MakeTree();
  for (auto _ : state) {
    TQuarloTreeView view;
    view.resize(400, 600);
    root->TreeViewUI_AddRootClassTree(view.TreeViewHandler());
    view.expandItem(view.topLevelItem(0));
    benchmark::DoNotOptimize(view.grab());  // laid out and painted once
    root->TreeViewUI_ClearConnection();
  }
  state.counters["nodes"] = double(1 + kGroups * (1 + kLeaves));
}

void BM_TreeBuildShowAndExpandAll(benchmark::State& state) {
  auto root = MakeTree();
  for (auto _ : state) {
    TQuarloTreeView view;
    view.resize(400, 600);
    root->TreeViewUI_AddRootClassTree(view.TreeViewHandler());
    view.FullExpand();
    view.scrollToItem(view.topLevelItem(0)->child(kGroups - 1)->child(kLeaves - 1));
    benchmark::DoNotOptimize(view.grab());
    root->TreeViewUI_ClearConnection();
  }
}

void BM_TreeClear(benchmark::State& state) {
  auto root = MakeTree();
  for (auto _ : state) {
    state.PauseTiming();
    auto view = std::make_unique<TQuarloTreeView>();
    root->TreeViewUI_AddRootClassTree(view->TreeViewHandler());
    state.ResumeTiming();
    view->TreeViewHandler()->Clear();
    root->TreeViewUI_ClearConnection();
  }
}

}  // namespace

BENCHMARK(BM_TreeBuildAndShow)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TreeBuildShowAndExpandAll)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TreeClear)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  RegisterQuarloClass(TGClass_BenchNode::StaticClass(), 60999);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CheckTree();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return BenchExitStatus();
}
