// The interval-statistics loader: the statistics in batches, the load mode and range it
// chooses, the user's last ruler range, and the background steps on the user-interface
// thread with their cancel and their end when the loader is freed. The database's reads are
// replaced by samples held in memory; the live reads are tested in test_MesdataIntervalReads.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cmath>
#include <functional>
#include <map>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "base/SysFormat.h"
#include "objectdata/TG_MesdataDataTypeInfoLoader.h"

namespace {
TDateTime Day(int y, int m, int d) {
  TDateTime v = 0;
  EXPECT_TRUE(TryEncodeDate(y, m, d, v));
  return v;
}
qint64 MSec(TDateTime v) { return std::llround(v * 86400000.0); }

// Samples by INVID; every call is recorded with its batch size.
class TSampleReads : public IMesdataIntervalReads {
 public:
  std::map<QString, std::vector<TDateTime>> Samples;
  QList<int> StatBatches, CountBatches, DateBatches;
  int Suspends = 0, Resumes = 0;
  std::function<void()> DuringDates;  // runs inside a step's read

  bool ReadStatistics(const QStringList& ABatch, qint32& ACount, TDateTime& AMin, TDateTime& AMax) override {
    StatBatches << int(ABatch.size());
    ACount = 0;
    AMin = 1e9;
    AMax = -1e9;
    for (const QString& id : ABatch)
      for (TDateTime d : Samples[id]) ++ACount, AMin = qMin(AMin, d), AMax = qMax(AMax, d);
    return ACount > 0;
  }
  qint32 CountTimeRange(const QStringList& ABatch, TDateTime AMin, TDateTime AMax) override {
    CountBatches << int(ABatch.size());
    qint32 n = 0;
    for (const QString& id : ABatch)
      for (TDateTime d : Samples[id]) n += (d >= AMin && d < AMax) ? 1 : 0;
    return n;
  }
  void ReadIntervalDates(const QStringList& ABatch, TDateTime AMin, TDateTime AMax,
                         std::vector<TDateTime>& ADates) override {
    DateBatches << int(ABatch.size());
    for (const QString& id : ABatch)
      for (TDateTime d : Samples[id])
        if (d >= AMin && d < AMax) ADates.push_back(d);
    EXPECT_TRUE(ActionTokenClaimed);  // the step holds the progress window
    if (DuringDates) DuringDates();
  }
  void SuspendForBackground(bool ASuspend) override { ASuspend ? ++Suspends : ++Resumes; }
};

class InfoLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    Loader = TGClass_MesdataDataTypeInfoLoader::CreateRuntime();
    Reads = std::make_shared<TSampleReads>();
    Loader->SetReads(Reads);
    Loader->SetStepDelay(0);
  }
  TGClass_MesdataDataTypeInfo& Info() { return *Loader->DataTypeInfo(); }
  // ACount samples spread evenly over ADays days from AFirst, dealt round-robin to AIds INVIDs.
  void Spread(TDateTime AFirst, int ADays, int ACount, int AIds) {
    for (int i = 0; i < AIds; ++i) Info().IDs << QStringLiteral("P0000100%1BOH000").arg(i, 3, 10, QLatin1Char('0'));
    for (int k = 0; k < ACount; ++k) Reads->Samples[Info().IDs[k % AIds]].push_back(AFirst + double(k) * ADays / ACount);
  }
  // Runs the events until the chain has ended (a generous deadline guards a hang).
  bool RunChain() {
    QElapsedTimer t;
    t.start();
    while (Info().ReadInfosStarted || Loader->StepPending()) {
      if (t.elapsed() > 60000) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
  }
  TQuarloPtr<TGClass_MesdataDataTypeInfoLoader> Loader;
  std::shared_ptr<TSampleReads> Reads;
};
}  // namespace

TEST_F(InfoLoader, FewSamplesLoadEverythingWithoutBackgroundSteps) {
  const TDateTime d = Day(2023, 2, 1);
  Spread(d, 40, 4000, 250);
  Info().SetRecordLoadMax(5000);
  Loader->Initalize();
  EXPECT_EQ(Reads->StatBatches, (QList<int>{100, 100, 50}));  // batches of 100, the last the rest
  EXPECT_TRUE(Reads->CountBatches.isEmpty());
  EXPECT_EQ(Info().StatRecordCount, 4000);
  EXPECT_EQ(Info().LoadMode, dtlm_all);
  EXPECT_EQ(MSec(Info().LoadMinDate()), MSec(d));
  EXPECT_EQ(MSec(Info().LoadMaxDate()), MSec(d + 40));  // the day after the last sample's day
  EXPECT_EQ(Info().Intervals.size(), 1000u);
  EXPECT_TRUE(Info().IntervalCountFinished());
  Loader->ReadInfos();
  EXPECT_FALSE(Loader->StepPending());
  EXPECT_FALSE(Info().ReadInfosStarted);
  EXPECT_TRUE(Reads->DateBatches.isEmpty());
}

TEST_F(InfoLoader, ManySamplesLoadTheLastDaysOnly) {
  // 20000 samples over 100 days, 200 a day, the last on day 99; limit 5000.
  const TDateTime d = Day(2023, 1, 1);
  Spread(d, 100, 20000, 10);
  Loader->Initalize();
  EXPECT_EQ(Info().LoadMode, dtlm_timerange);
  EXPECT_EQ(Reads->CountBatches, (QList<int>{10}));
  // The even estimate gives day 74 (99.995 - 5000 x 99.995 / 20000, truncated); days 74 to 99
  // hold 5200 samples, so the count corrects it to 100 - 5000 x 26 / 5200 = day 75.
  EXPECT_EQ(Info().IntervalCountCount, 5200);
  EXPECT_EQ(MSec(Info().LoadMinDate()), MSec(d + 75));
  EXPECT_EQ(MSec(Info().LoadMaxDate()), MSec(d + 100));
  EXPECT_EQ(MSec(Info().RulerRangeMinDate), MSec(d + 75));
  EXPECT_FALSE(Info().IntervalCountFinished());
}

TEST_F(InfoLoader, TheEvenEstimateStandsWhenTheCountIsWithinTheLimit) {
  // All samples in the first half: the estimated range holds fewer than the limit.
  const TDateTime d = Day(2023, 1, 1);
  Spread(d, 100, 20000, 3);
  Reads->Samples[Info().IDs[0]].push_back(d + 200.5);  // one late sample stretches the range
  Loader->Initalize();
  EXPECT_EQ(Info().LoadMode, dtlm_timerange);
  EXPECT_EQ(Info().IntervalCountCount, 1);
  // 200.5 - 5000 x 200.5 / 20001, truncated to the day.
  EXPECT_EQ(MSec(Info().LoadMinDate()), MSec(std::floor(d + 200.5 - 5000 * 200.5 / 20001)));
}

TEST_F(InfoLoader, TheStepsCountEveryIntervalFromTheLastToTheFirst) {
  const TDateTime d = Day(2023, 5, 1);
  Spread(d, 10, 100, 3);
  Info().SetRecordLoadMax(10);
  Info().SetIntervalCount(10);
  Info().SetIntervalSteps(5);
  Loader->Initalize();
  ASSERT_EQ(Info().LoadMode, dtlm_timerange);
  int draws = 0;
  QList<qint32> positions;
  Info().OnDrawIntervals = [&] { ++draws, positions << Info().IntervalPosition; };
  Loader->ReadInfos();
  EXPECT_TRUE(Loader->StepPending());
  EXPECT_TRUE(Info().ReadInfosStarted);
  EXPECT_TRUE(Reads->DateBatches.isEmpty());  // nothing read before the timer fires
  ASSERT_TRUE(RunChain());
  EXPECT_EQ(Reads->DateBatches.size(), 5);
  EXPECT_EQ(Reads->Suspends, 5);
  EXPECT_EQ(Reads->Resumes, 5);
  EXPECT_EQ(positions.mid(0, 5), (QList<qint32>{8, 6, 4, 2, 0}));
  EXPECT_EQ(draws, 6);  // one per step and the frequency classes at the end
  for (const auto& iv : Info().Intervals) {
    EXPECT_TRUE(iv.Loaded);
    EXPECT_EQ(iv.RecordCount, 10);
    EXPECT_EQ(iv.RecordRange, 3);
  }
  EXPECT_FALSE(ActionTokenClaimed);
  EXPECT_FALSE(Info().ReadInfosStarted);
}

TEST_F(InfoLoader, AFailingStepIsKeptAndTheChainGoesOnWithTheNextInterval) {
  const TDateTime d = Day(2023, 5, 1);
  Spread(d, 10, 100, 3);
  Info().SetRecordLoadMax(10);
  Info().SetIntervalCount(10);
  Info().SetIntervalSteps(5);
  Loader->Initalize();
  Reads->DuringDates = [this] {
    if (Reads->DateBatches.size() == 2) throw EQuarloError::CreateStr(QStringLiteral("the server went away"));
  };
  Loader->ReadInfos();
  bool escaped = false;
  try {
    ASSERT_TRUE(RunChain());
  } catch (...) {
    escaped = true;
  }
  EXPECT_FALSE(escaped) << "the step's error reached the event loop";
  EXPECT_EQ(Reads->DateBatches.size(), 5) << "every step ran";
  EXPECT_EQ(Reads->Resumes, 5);
  EXPECT_EQ(Loader->LastStepError(), QStringLiteral("the server went away"));
  EXPECT_FALSE(ActionTokenClaimed);
  EXPECT_FALSE(Loader->StepRunning());
  EXPECT_FALSE(Info().ReadInfosStarted);
}

TEST_F(InfoLoader, CancelDuringAStepLetsItFinishAndStartsNoOther) {
  const TDateTime d = Day(2023, 5, 1);
  Spread(d, 10, 100, 3);
  Info().SetRecordLoadMax(10);
  Info().SetIntervalCount(10);
  Info().SetIntervalSteps(5);
  Loader->Initalize();
  Reads->DuringDates = [this] {
    if (Reads->DateBatches.size() == 2) {
      Loader->Cancel();
      EXPECT_TRUE(Loader->StepRunning());  // returned while the step is still running
    }
  };
  Loader->ReadInfos();
  ASSERT_TRUE(RunChain());
  EXPECT_TRUE(Loader->InCancel());
  EXPECT_EQ(Reads->DateBatches.size(), 2);
  // The running step finished: its intervals are counted; the rest never were.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Info().Intervals[size_t(i)].Loaded, i >= 6) << i;
  EXPECT_EQ(Info().Intervals[6].RecordCount, 10);
  EXPECT_FALSE(Loader->StepRunning());
  EXPECT_FALSE(ActionTokenClaimed);
}

TEST_F(InfoLoader, CancelStopsAPendingStepAndFreeingStopsTheTimer) {
  const TDateTime d = Day(2023, 5, 1);
  Spread(d, 10, 100, 3);
  Info().SetRecordLoadMax(10);
  Loader->Initalize();
  Loader->ReadInfos();
  ASSERT_TRUE(Loader->StepPending());
  Loader->Cancel();
  EXPECT_FALSE(Loader->StepPending());
  EXPECT_FALSE(Info().ReadInfosStarted);
  ASSERT_TRUE(RunChain());
  QCoreApplication::processEvents();
  EXPECT_TRUE(Reads->DateBatches.isEmpty());
  Loader->ReadInfos();  // a cancelled loader stays cancelled
  EXPECT_FALSE(Loader->StepPending());

  auto second = TGClass_MesdataDataTypeInfoLoader::CreateRuntime();
  second->SetReads(Reads);
  second->SetStepDelay(0);
  second->DataTypeInfo()->IDs = Info().IDs;
  second->DataTypeInfo()->SetRecordLoadMax(10);
  second->Initalize();
  second->ReadInfos();
  ASSERT_TRUE(second->StepPending());
  second.reset();  // freed with its step pending
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 100) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_TRUE(Reads->DateBatches.isEmpty());
}

TEST_F(InfoLoader, NoFrequencyWantedMeansNoStep) {
  Spread(Day(2023, 5, 1), 10, 100, 3);
  Info().SetRecordLoadMax(10);
  Info().BuildMesFrequency = false;
  Loader->Initalize();
  Loader->ReadInfos();
  EXPECT_FALSE(Loader->StepPending());
  EXPECT_FALSE(Info().ReadInfosStarted);
}

TEST_F(InfoLoader, TheUsersLastRulerRange) {
  const TDateTime d = Day(2023, 5, 1);
  Spread(d, 10, 100, 1);  // samples from day 0 to day 9.9
  Loader->Initalize();
  struct Case {
    const char* Name;
    double Min, Max;
    bool MaxSet, Want;
    double RangeMin, RangeMax;  // days from d; -1: unchanged
  } cases[] = {
      {"none", -1, 5, true, false, -1, -1},
      {"min inside, max not set", 2, 3, false, true, 2, 9.9},
      {"both inside", 2, 4, true, true, 2, 4},
      {"both outside with max set", 20, 30, true, false, -1, -1},
      {"max inside only", 20, 4, true, true, -1, 4},
  };
  for (const Case& c : cases) {
    Info().RulerRangeMinDate = Info().RulerRangeMaxDate = -5;
    Info().LoadMode = dtlm_all;
    const TDateTime mn = c.Min == -1 ? -1 : d + c.Min, mx = d + c.Max;
    EXPECT_EQ(Loader->CheckAssignLastUserRulerInterval(mn, mx, c.MaxSet), c.Want) << c.Name;
    EXPECT_EQ(Info().UserIntervalAssigned, c.Want) << c.Name;
    if (c.Min == -1) {
      EXPECT_FALSE(Info().UserIntervalChecked) << c.Name;
      continue;
    }
    EXPECT_TRUE(Info().UserIntervalChecked) << c.Name;
    EXPECT_EQ(Info().UserIntervalMin, mn) << c.Name;
    EXPECT_EQ(Info().UserIntervalMax, mx) << c.Name;
    if (c.RangeMin >= 0) {
      EXPECT_EQ(MSec(Info().RulerRangeMinDate), MSec(d + c.RangeMin)) << c.Name;
    }
    if (c.RangeMax >= 0) {
      EXPECT_NEAR(Info().RulerRangeMaxDate, d + c.RangeMax, 1e-9) << c.Name;
    }
    EXPECT_EQ(Info().LoadMode, c.Want ? dtlm_timerange : dtlm_all) << c.Name;
  }
}
