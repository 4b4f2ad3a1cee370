// The help's control pictures: every built control the topic table names made, switched to
// help mode and grabbed, one after the other, as the help window does when the topics are
// switched; paired in the same run with a plain grab() of an empty widget of each picture's
// size.
//
// The check, whatever the filter, before the timed passes: every picture of a pass, written
// to PNG and read back by ImageMagick, has the size of the control's picture and more than
// one colour (a control drawn, not a blank picture); a difference ends the program with
// status 1.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <vector>

#include "BenchChecks.h"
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

// AKeep, when given, takes the pictures.
qint64 HelpPictures(std::vector<QImage>* AKeep = nullptr) {
  qint64 pixels = 0;
  for (TG_QuarloHelp* topic : Data().Topics) {
    const QImage image = topic->GetControlClassImage();
    pixels += qint64(image.width()) * image.height();
    if (AKeep) AKeep->push_back(image);
  }
  return pixels;
}

// The check (see the head of the file).
void CheckPictures() {
  std::vector<QImage> pictures;
  HelpPictures(&pictures);
  QTemporaryDir dir;
  QStringList files;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    files << dir.filePath(QStringLiteral("topic-%1.png").arg(i, 4, 10, QLatin1Char('0')));
    if (!pictures[i].save(files.back())) {
      BenchCheckFailed("the picture of topic " + std::to_string(i + 1) + " was not written");
      return;
    }
  }
  QProcess p;
  p.start(QStringLiteral("identify"), QStringList{QStringLiteral("-format"), QStringLiteral("%w x %h, %k\n")} + files);
  if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    BenchCheckFailed("ImageMagick did not read the pictures");
    return;
  }
  std::vector<QString> read, known;
  for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
    if (line.isEmpty()) continue;
    const QList<QByteArray> parts = line.split(',');
    // The colours counted: more than one, or the count itself when it is one.
    read.push_back(QString::fromUtf8(parts.value(0)) + (parts.value(1).trimmed().toInt() > 1 ? QStringLiteral(", colours")
                                                                                              : QStringLiteral(", one colour")));
  }
  for (const QSize& size : Data().Sizes) known.push_back(QStringLiteral("%1 x %2, colours").arg(size.width()).arg(size.height()));
  if (BenchCheckSameList("the help's control pictures as ImageMagick reads them (size, colours)", read, known))
    std::printf("checked: %zu control pictures\n", known.size());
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
  CheckPictures();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  return RunBenchmarksThenPairedRatio(argc, argv, rounds, "help pictures / plain grabs", [] { Data(); }, PlainGrabs,
                                      [] { return HelpPictures(); });
}
