// The help's control pictures: every built control the topic table names made, switched to
// help mode and grabbed, one after the other, as the help window does when the topics are
// switched; paired in the same run with a plain grab() of an empty widget of each picture's
// size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <vector>

#include "PairedRounds.h"
#include "controller/ServiceFrames.h"
#include "gui/queries/FRM_GQAnd.h"
#include "help/QuarloHelpControls.h"
#include "help/QuarloHelper.h"
#include "objectmodel/TG_StringResources.h"
#include "service/QuarloServiceClasses.h"
#include "ui/QuarloImages.h"

namespace {
struct TBenchData {
  TG_QuarloHelpRoot Root;
  std::vector<TG_QuarloHelp*> Topics;  // the rows whose control is built
  std::vector<QSize> Sizes;            // their pictures' sizes
  TBenchData() {
    for (const TQuarloHelpTopicRow& row : QuarloHelpTopicRows())
      if (*row.HelpCtrlClass && !FindHelpControlClass(QString::fromLatin1(row.HelpCtrlClass)).IsNull())
        Topics.push_back(Root.FindHelpClassByID(row.HelpClassID));
    for (TG_QuarloHelp* topic : Topics) Sizes.push_back(topic->GetControlClassImage().size());
  }
};

TBenchData& Data() {
  static TBenchData data;
  return data;
}

qint64 HelpPictures() {
  qint64 pixels = 0;
  for (TG_QuarloHelp* topic : Data().Topics) {
    const QImage image = topic->GetControlClassImage();
    pixels += qint64(image.width()) * image.height();
  }
  return pixels;
}

qint64 PlainGrabs() {
  qint64 pixels = 0;
  for (const QSize& size : Data().Sizes) {
    QWidget widget;
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    widget.resize(size);
    const QImage image = widget.grab().toImage();
    pixels += qint64(image.width()) * image.height();
  }
  return pixels;
}

void BM_HelpControlPictures(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(HelpPictures());
  state.counters["controls"] = double(Data().Topics.size());
}

void BM_PlainGrabOfEmptyWidgets(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PlainGrabs());
  state.counters["controls"] = double(Data().Sizes.size());
}
}  // namespace

BENCHMARK(BM_HelpControlPictures)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainGrabOfEmptyWidgets)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const int rounds = TakePairedRoundsArgument(argc, argv, 5);
  QApplication app(argc, argv);
  RegisterControllerClasses();
  LoadAllStringResources();
  UserLanguage = gstr_english;
  CreateGlobalImages();
  // The controls as the program registers them.
  RegisterServiceFrames(QuarloFrameClasses());
  RegisterQueryFrames(QuarloFrameClasses());
  Data();
  return RunBenchmarksThenPairedRatio(argc, argv, rounds, "help pictures / plain grabs", [] { Data(); }, PlainGrabs,
                                      HelpPictures);
}
