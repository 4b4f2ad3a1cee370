// The help's full-text search for one word over 1,000 help documents of about 9 KB each, as
// the help window runs it (each document read by the RTF reader into the window's rich text
// control and searched there), paired in the same run with a plain case-insensitive scan of
// the same files' bytes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArrayMatcher>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <cstdio>

#include "BenchChecks.h"
#include "PairedRounds.h"
#include "config/TG_QuarloConfig.h"
#include "help/QuarloHelper.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr int kDocuments = 1000;
const char kWord[] = "piezometer";

struct TBenchData {
  QTemporaryDir Dir;
  TG_QuarloHelp Root;
  QStringList Files;
  TBenchData() {
    InitQuarloConfig(QString());
    QuarloConfig()->LocalRTFFolder = Dir.path();
    UserLanguage = gstr_english;
    QDir().mkpath(Dir.path() + QStringLiteral("/ENGLISH"));
    Root.HelpClassID = 1;
    Root.Visible = true;
    QByteArray paragraph =
        "{\\f0\\fs20 The borehole log shows the layers, their depths and the ground water table; "
        "{\\b bold words} and {\\i italic words} alternate with plain text of the manual.}\\par\r\n";
    for (int i = 1; i <= kDocuments; ++i) {
      if (i > 1) {
        auto* topic = new TG_QuarloHelp;
        topic->HelpClassID = i;
        topic->Visible = true;
        topic->ParentQuarlo = &Root;
        Root.Insert(topic);
      }
      QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Tahoma;}}\r\n";
      while (rtf.size() < 9000) rtf += paragraph;
      if (i % 10 == 0) rtf += "A {\\b Piezometer} stands here.\\par\r\n";
      rtf += "}";
      const QString path = Dir.path() + QStringLiteral("/ENGLISH/") + HelpDocumentFileName(i);
      QFile f(path);
      f.open(QIODevice::WriteOnly);
      f.write(rtf);
      Files << path;
    }
  }
};

TBenchData& Data() {
  static TBenchData data;
  return data;
}

int HelpSearch() {
  QTextBrowser edit;
  QTreeWidget results;
  Data().Root.ListViewSearchRTF(&edit, &results, QString::fromLatin1(kWord), nullptr);
  return results.topLevelItemCount();
}

int PlainScan() {
  int hits = 0;
  const QByteArrayMatcher matcher{QByteArray(kWord)};
  for (const QString& path : Data().Files) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) continue;
    if (matcher.indexIn(f.readAll().toLower()) >= 0) ++hits;
  }
  return hits;
}

// The check of the timed search, run before any benchmark whatever the filter: the topics the
// search lists are, in order, the documents whose bytes hold the word (the plain scan's files)
// and those are every tenth document, which holds it.
void CheckSearch() {
  QTextBrowser edit;
  QTreeWidget results;
  Data().Root.ListViewSearchRTF(&edit, &results, QString::fromLatin1(kWord), nullptr);
  std::vector<int> listed, scanned, known;
  for (int i = 0; i < results.topLevelItemCount(); ++i)
    listed.push_back(
        static_cast<TG_QuarloHelp*>(results.topLevelItem(i)->data(0, Qt::UserRole).value<void*>())->HelpClassID);
  const QByteArrayMatcher matcher{QByteArray(kWord)};
  for (int i = 0; i < Data().Files.size(); ++i) {
    QFile f(Data().Files[i]);
    if (f.open(QIODevice::ReadOnly) && matcher.indexIn(f.readAll().toLower()) >= 0) scanned.push_back(i + 1);
  }
  for (int i = 10; i <= kDocuments; i += 10) known.push_back(i);
  if (BenchCheckSameList("the documents the plain scan finds", scanned, known))
    BenchCheckSameList("the topics the help search lists against the plain scan's", listed, scanned);
}

void BM_HelpFullTextSearch(benchmark::State& state) {
  int hits = 0;
  for (auto _ : state) benchmark::DoNotOptimize(hits = HelpSearch());
  state.counters["documents"] = kDocuments;
  state.counters["hits"] = hits;
}

void BM_PlainCaseInsensitiveScan(benchmark::State& state) {
  int hits = 0;
  for (auto _ : state) benchmark::DoNotOptimize(hits = PlainScan());
  state.counters["hits"] = hits;
}
}  // namespace

BENCHMARK(BM_HelpFullTextSearch)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainCaseInsensitiveScan)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const int rounds = TakePairedRoundsArgument(argc, argv, 3);
  QApplication app(argc, argv);
  LoadAllStringResources();
  UserLanguage = gstr_english;
  CheckSearch();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  return RunBenchmarksThenPairedRatio(argc, argv, rounds, "help search / plain scan", [] { Data(); }, PlainScan,
                                      HelpSearch);
}
