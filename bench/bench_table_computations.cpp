// Table computations beside GNU datamash, on the same data in the same run: the daily means
// of 1,000,000 hourly values (CalculateTimeStatistic by days against "datamash groupby mean")
// and the long-to-wide transform of 100,000 rows (TransformLDMTable against "datamash
// crosstab"). The results are checked to agree; each round runs both sides once, the first
// alternating, and gives the ratio of their processor times (our thread's time; the child's
// user and system time for datamash, which also reads and writes its files).
//
//   bench_table_computations [--paired_rounds=N] [--hours=N] [--rows=N] [benchmark flags]
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/NumberText.h"
#include "bench/BenchChecks.h"
#include "bench/PairedRounds.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/Quarlo.TableClasses.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_GUIDCopy.h"
#include "tables/TG_Table.h"

namespace {

// Default sizes; main replaces them from --hours and --rows before the data are filled. They must
// not change after that, because the printed figures and the counters quote them as the size of
// the data.
int gHours = 1000000;
int gRows = 100000;
// Rows come in blocks of this many for one sample, so 100,000 rows give 10,000 samples with ten
// parameters each.
constexpr int kParameters = 10;
constexpr double kFirstDay = 45000;  // 15 March 2023

// One generator state serves both data sets. The daily means are filled first, so the values of
// the long table depend on gHours as well as gRows.
quint64 gSeed = 0x9E3779B97F4A7C15ull;
// Reproducible values with three decimals between 0 and 1000.
std::string NextValue() {
  // The unsigned product wraps at 64 bits, which is part of the generator. The low bits of such a
  // sequence repeat after short periods, so the value is taken from bit 24 upwards; a remainder of
  // 123456 becomes "123.456".
  gSeed = gSeed * 6364136223846793005ull + 1442695040888963407ull;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", double((gSeed >> 24) % 1000000) / 1000.0);
  return buffer;
}

// The system adds a child to this total only once it has ended and been waited for, and the total
// covers all such children so far. A single run is therefore the difference of two readings, with
// no other child ending in between.
double ChildSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// datamash with the arguments on Input into Output; the child's processor time, -1 on failure.
double Datamash(const QStringList& Arguments, const QString& Input, const QString& Output) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The C locale fixes the decimal point and the sort order whatever the user's settings are.
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
  p.setProcessEnvironment(env);
  // The child reads and writes the files itself, so no data pass through pipes in this process.
  // The output file is truncated at each start, so repeated rounds can use the same name.
  p.setStandardInputFile(Input);
  p.setStandardOutputFile(Output);
  const double before = ChildSeconds();
  p.start(QStringLiteral("datamash"), Arguments);
  // The wait ends after ten minutes. It also returns false when the program could not be started,
  // so an absent datamash gives -1 just as a failed run does.
  if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return -1;
  return ChildSeconds() - before;
}

bool WriteText(const QString& FileName, const std::string& Text) {
  QFile file(FileName);
  // A partly written file counts as a failure, since datamash would then work on fewer rows than
  // our table holds.
  return file.open(QIODevice::WriteOnly) && file.write(Text.data(), qint64(Text.size())) == qint64(Text.size());
}

// A file that cannot be opened gives an empty list, which the row counts in the two comparisons
// then reject.
QList<QByteArrayList> ReadTabbed(const QString& FileName) {
  QList<QByteArrayList> rows;
  QFile file(FileName);
  if (!file.open(QIODevice::ReadOnly)) return rows;
  while (!file.atEnd()) {
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    rows << line.split('\t');  // the crosstab's header begins with an empty cell
  }
  return rows;
}

// --- the daily means
struct TDailyMeans {
  // Both sides get the same value texts: the table as records, datamash as lines.
  TQuarloPtr<TGClass_Table> Source, Result;
  std::string Text;  // day number TAB value, for datamash
  void Fill() {
    Source = TGClass_Table::CreateRoot();
    Source->TableStructure()->FieldDefs()->AddDoubleFieldDef(QStringLiteral("DATE"));
    Source->TableStructure()->FieldDefs()->AddDoubleFieldDef(QStringLiteral("VALUE"));
    Result = TGClass_Table::CreateRoot();
    Text.reserve(size_t(gHours) * 16);
    for (int i = 0; i < gHours; ++i) {
      // i / 24 is a whole-number division giving the day, the rest gives the hour: i = 49 is day
      // 45002 plus 1/24. Hour 0 is an exact whole number, so rounding to text cannot move it into
      // the day before. datamash gets just the whole day as its group key.
      const double date = kFirstDay + i / 24 + (i % 24) / 24.0;
      const std::string v = NextValue();
      TGClass_Record* r = Source->AppendRecord();
      r->SetValue(0, FloatToStrFixedDot(date, 8));
      r->SetValue(1, QString::fromLatin1(v.c_str()));
      Text += std::to_string(int(kFirstDay) + i / 24) + '\t' + v + '\n';
    }
  }
  double Pass() {
    // The old result is emptied before the clock starts, so each pass fills an empty table and the
    // clearing is not timed.
    Result->ClearRecords();
    const double start = BenchThreadSeconds();
    // The statistics are passed as a bit set, hence the shift by the enum value. MeansAgree
    // expects the day in field 0 of the result and the mean in field 1.
    Source->CalculateTimeStatistic(TStatisticMethods(1u << tsm_Mean), tiaxrt_days, tiaxp_begin, 0, Result.get(), 0,
                                   1, 1, -1, -1, -1, -1, -1, -1);
    return BenchThreadSeconds() - start;
  }
};

// --- the long-to-wide transform
struct TLongToWide {
  TQuarloPtr<TGClass_Table> Source, Result;
  TQuarloPtr<TGClass_GMesImportDataSourceLDM> Options;
  std::string Text;  // sample TAB parameter TAB value
  void Fill() {
    Source = TGClass_Table::CreateRoot();
    for (const char* n : {"SAMPLE", "PARAM", "VALUE"})
      Source->TableStructure()->FieldDefs()->AddTextFieldDef(QString::fromLatin1(n), 40);
    Result = TGClass_Table::CreateRoot();
    Options = TGClass_GMesImportDataSourceLDM::CreateRoot();
    // WideAgree relies on this assignment: the sample identifies a row and stands in field 0, each
    // parameter text names a column, and the values fill the cells.
    Options->GroupFields()->AddString(QStringLiteral("SAMPLE"));
    Options->SetParameterField(QStringLiteral("PARAM"));
    Options->SetValueField(QStringLiteral("VALUE"));
    for (int i = 0; i < gRows; ++i) {
      char buffer[32];
      // Row 57 becomes sample S100005 with parameter P7. No pair of sample and parameter occurs
      // twice, so no cell has to choose between values. When gRows is not a multiple of ten, the
      // last sample lacks its higher parameters.
      std::snprintf(buffer, sizeof buffer, "S%d", 100000 + i / kParameters);
      const std::string sample = buffer;
      std::snprintf(buffer, sizeof buffer, "P%d", i % kParameters);
      const std::string param = buffer;
      const std::string v = NextValue();
      TGClass_Record* r = Source->AppendRecord();
      r->SetValue(0, QString::fromLatin1(sample.c_str()));
      r->SetValue(1, QString::fromLatin1(param.c_str()));
      r->SetValue(2, QString::fromLatin1(v.c_str()));
      Text += sample + '\t' + param + '\t' + v + '\n';
    }
  }
  // Result is not cleared here, and several passes run before the comparison. Rows left over from
  // an earlier pass would show up in WideAgree's row count.
  double Pass() {
    const double start = BenchThreadSeconds();
    Result->TransformLDMTable(Source.get(), Options.get());
    return BenchThreadSeconds() - start;
  }
};

// The object is made at the first call and shared by the benchmark, the comparison and the paired
// rounds. Its tables exist only after Fill, which must come before any Pass.
TDailyMeans& Means() {
  static TDailyMeans m;
  return m;
}
TLongToWide& Wide() {
  static TLongToWide w;
  return w;
}

void BM_DailyMeans(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(Means().Pass());
  state.counters["hours"] = gHours;
}
// Manual time makes the library report what Pass measured, without the clearing done before its
// clock starts.
BENCHMARK(BM_DailyMeans)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_LongToWide(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(Wide().Pass());
  state.counters["rows"] = gRows;
}
BENCHMARK(BM_LongToWide)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The vector is taken by value because nth_element reorders it. For an even count the upper middle
// value is returned, so 1, 2, 3, 4 gives 3.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// Our daily means against datamash's: the same days in order, means within 1e-7.
bool MeansAgree(const QString& Output) {
  const QList<QByteArrayList> theirs = ReadTabbed(Output);
  const TGClass_Table& ours = *Means().Result;
  // Equal counts are established first, so the index i below is valid in both lists.
  if (!BenchCheckEqual("the days of the daily means against datamash's", int(theirs.size()), ours.RecordCount()))
    return false;
  for (int i = 0; i < ours.RecordCount(); ++i) {
    const double day = TextToFloatOrNaN(ours.GetRecord(i)->GetValue(0));
    const double mean = TextToFloatOrNaN(ours.GetRecord(i)->GetValue(1));
    // The cell count is tested before the cells are read. datamash prints ten decimals, so its
    // rounding stays far below the tolerance.
    if (theirs[i].size() != 2 ||
        !BenchCheckEqual("the day of daily mean " + std::to_string(i) + " against datamash's", qint64(std::lround(day)),
                         qint64(theirs[i][0].toLong())) ||
        !BenchCheckNear("the daily mean " + std::to_string(i) + " against datamash's", mean, theirs[i][1].toDouble(), 1e-7))
      return false;
  }
  return true;
}

// Our wide table against datamash's crosstab: every cell by sample and parameter.
bool WideAgree(const QString& Output) {
  const QList<QByteArrayList> theirs = ReadTabbed(Output);
  const TGClass_Table& ours = *Wide().Result;
  // The extra row is datamash's header. As the count is at least one, theirs[0] exists once this
  // check has passed.
  if (!BenchCheckEqual("the wide table's rows against datamash's", int(theirs.size()), ours.RecordCount() + 1)) return false;
  const QByteArrayList header = theirs[0];  // an empty first cell, then the parameters
  const TGClass_FieldDefs* fields = ours.GetTableStructure()->FieldDefs();
  if (!BenchCheckEqual("the wide table's columns against datamash's", int(header.size()), fields->Count())) return false;
  // Rows are matched by sample name and columns by parameter name, so the two sides may order them
  // differently.
  QHash<QString, int> row;
  for (int i = 0; i < ours.RecordCount(); ++i) row.insert(ours.GetRecord(i)->GetValue(0), i);
  for (int r = 1; r < theirs.size(); ++r) {
    const int i = row.value(QString::fromLatin1(theirs[r][0]), -1);
    if (i < 0 || theirs[r].size() != header.size()) {
      BenchCheckFailed("datamash's sample " + theirs[r][0].toStdString() + " is not a row of the wide table as such");
      return false;
    }
    for (int c = 1; c < header.size(); ++c) {
      const int f = fields->FindFieldIndex(QString::fromLatin1(header[c]));
      // datamash writes N/A where a sample has no value for a parameter; our table is expected to
      // have an empty cell there. Cells are compared as text, because both sides only move the
      // values and compute nothing.
      const QString cell = theirs[r][c] == "N/A" ? QString() : QString::fromLatin1(theirs[r][c]);
      if (f < 0 || !BenchCheckEqual("the wide table's cell of sample " + theirs[r][0].toStdString() + ", parameter " +
                                        header[c].toStdString() + " against datamash's",
                                    ours.GetRecord(i)->GetValue(f), cell))
        return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int pairedRounds = TakePairedRoundsArgument(argc, argv, 5);
  // Our own arguments are taken out and the others moved up behind the program name, so that the
  // benchmark library sees only its flags.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // The lower limit keeps one full day. atoi gives 0 for text that is no number, so
    // "--hours=abc" also ends at 24.
    if (arg.rfind("--hours=", 0) == 0) gHours = std::max(24, std::atoi(arg.c_str() + 8));
    else if (arg.rfind("--rows=", 0) == 0) gRows = std::max(kParameters, std::atoi(arg.c_str() + 7));
    else argv[kept++] = argv[i];
  }
  argc = kept;
  RegisterTableClasses();
  LoadAllStringResources();
  UserLanguage = gstr_english;
  Means().Fill();
  Wide().Fill();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  QTemporaryDir dir;
  if (!dir.isValid()) return 1;
  const QString meansIn = dir.filePath(QStringLiteral("hourly.tsv")), meansOut = dir.filePath(QStringLiteral("daily.tsv"));
  const QString wideIn = dir.filePath(QStringLiteral("long.tsv")), wideOut = dir.filePath(QStringLiteral("wide.tsv"));
  if (!WriteText(meansIn, Means().Text) || !WriteText(wideIn, Wide().Text)) return 1;
  // groupby joins only neighbouring lines with the same key. No sorting is requested, because the
  // hourly lines are written in day order.
  const QStringList groupby{QStringLiteral("--format=%.10f"), QStringLiteral("groupby"), QStringLiteral("1"),
                            QStringLiteral("mean"), QStringLiteral("2")};
  // Here datamash sorts its input first, and that time counts on its side.
  const QStringList crosstab{QStringLiteral("-s"), QStringLiteral("crosstab"), QStringLiteral("1,2"),
                             QStringLiteral("first"), QStringLiteral("3")};
  // A benchmark filter may have skipped either benchmark, so both results are computed here before
  // they are compared.
  Means().Pass();
  Wide().Pass();
  // These first runs also decide whether datamash takes part in the rounds at all.
  const bool haveMeans = Datamash(groupby, meansIn, meansOut) >= 0;
  const bool haveWide = Datamash(crosstab, wideIn, wideOut) >= 0;
  const bool meansAgree = haveMeans && MeansAgree(meansOut);
  const bool wideAgree = haveWide && WideAgree(wideOut);
  std::printf("hourly values %d (%d days); long rows %d (%d samples x %d parameters)\n", gHours,
              Means().Result->RecordCount(), gRows, Wide().Result->RecordCount(), kParameters);
  std::printf("datamash groupby mean %s, results %s; datamash crosstab %s, results %s\n",
              haveMeans ? "ran" : "not usable", meansAgree ? "agree" : "DISAGREE", haveWide ? "ran" : "not usable",
              wideAgree ? "agree" : "DISAGREE");
  // An unusable datamash does not stop the program; our own times are still measured. A
  // disagreement ends it before any ratio is printed.
  if ((haveMeans && !meansAgree) || (haveWide && !wideAgree)) return BenchExitStatus();

  std::vector<double> meansRatio, wideRatio, oursMeans, theirMeans, oursWide, theirWide;
  for (int r = 0; r < pairedRounds; ++r) {
    double om = 0, tm = 0, ow = 0, tw = 0;
    // Swapping the order each round keeps warm caches or a drifting clock speed from favouring one
    // side.
    if (r % 2 == 0) {
      om = Means().Pass();
      tm = haveMeans ? Datamash(groupby, meansIn, meansOut) : 0;
      ow = Wide().Pass();
      tw = haveWide ? Datamash(crosstab, wideIn, wideOut) : 0;
    } else {
      tm = haveMeans ? Datamash(groupby, meansIn, meansOut) : 0;
      om = Means().Pass();
      tw = haveWide ? Datamash(crosstab, wideIn, wideOut) : 0;
      ow = Wide().Pass();
    }
    oursMeans.push_back(om);
    oursWide.push_back(ow);
    // The test leaves out both a skipped run (0) and a failed one (-1), and prevents a division by
    // zero. The ratio is formed within the round, so its median can differ from the quotient of
    // the two medians printed below.
    if (tm > 0) meansRatio.push_back(om / tm), theirMeans.push_back(tm);
    if (tw > 0) wideRatio.push_back(ow / tw), theirWide.push_back(tw);
  }
  std::printf("median processor seconds over %d rounds: daily means %.3f, datamash groupby %.3f; "
              "long to wide %.3f, datamash crosstab %.3f\n",
              pairedRounds, Median(oursMeans), Median(theirMeans), Median(oursWide), Median(theirWide));
  // Without a usable datamash run there is no ratio line, while the line above shows 0.000 for its
  // time.
  if (!meansRatio.empty())
    std::printf("%-58s = %.2f\n", "CalculateTimeStatistic / datamash groupby mean (paired)", Median(meansRatio));
  if (!wideRatio.empty())
    std::printf("%-58s = %.2f\n", "TransformLDMTable / datamash crosstab (paired)", Median(wideRatio));
  benchmark::Shutdown();
  return BenchExitStatus();
}
