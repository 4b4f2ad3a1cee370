// The selector step of the measurement load, live on every test server: the selectors that
// apply to the loaded data type filter its records in their order, others leave them, a
// parameter goes in through the selector's expression, the database's wildcards reach LIKE,
// and a selector that cannot be applied leaves the holder unloaded.
#include <gtest/gtest.h>

#include "LiveMesdataTest.h"
#include "objecttypes/TG_Selectors.h"
#include "support/ProgressDouble.h"
#include "support/TestSupport.h"

namespace {
class LiveMesdataSelectors : public LiveMesdata {
 protected:
  void SetUp() override {
    LiveMesdata::SetUp();
    if (IsSkipped()) return;
    Selectors = TGClass_Selectors::CreateRoot();
    // Four samples of one object with CL 1 to 4 (names S1 ... S4) and one named S10 with CL 10.
    const TDateTime d = Day(2024, 3, 5);
    Registry({{1, Invid(1), d, "08:00", "SDM"},
              {2, Invid(1), d + 1, "08:00", "SDM"},
              {3, Invid(1), d + 2, "08:00", "SDM"},
              {4, Invid(1), d + 3, "08:00", "SDM"},
              {10, Invid(1), d + 4, "08:00", "SDM"}});
    for (int smpid : {1, 2, 3, 4, 10})
      Exec(QStringLiteral("INSERT INTO QUARLO_MES_SDMTAB01 (INVID, SMPID, CL) VALUES ('%1', %2, %2)")
               .arg(Invid(1))
               .arg(smpid));
  }
  void TearDown() override {
    Selectors.reset();
    LiveMesdata::TearDown();
  }
  void Add(const char* AExpression, const char* AObject = "", const char* AParam = "") {
    Selectors->AddSelector(QString(), QString::fromUtf8(AExpression), QString::fromUtf8(AObject),
                           QString::fromUtf8(AParam));
  }
  QStringList Load() {
    Holder->UnLoadMesdataDataType(true);
    Holder->LoadDataType(*FDB, *Sdm, Invid(1), 0, nullptr, Selectors.get());
    EXPECT_TRUE(Holder->StateLoaded);
    return Column(2);
  }

  TQuarloPtr<TGClass_Selectors> Selectors;
};
}  // namespace

TEST_P(LiveMesdataSelectors, OnlySelectorsOfTheDataTypeOrOfEveryTableFilterInTheirOrder) {
  // No selectors, or only selectors of other data types: every record.
  Holder->LoadDataType(*FDB, *Sdm, Invid(1), 0);
  EXPECT_EQ(Column(2), (QStringList{"1", "2", "3", "4", "10"}));
  EXPECT_EQ(Load(), (QStringList{"1", "2", "3", "4", "10"}));
  Add("$CL$ > 2", "LDM");
  Add("$CL$ > 2", "SDMX");
  EXPECT_EQ(Load(), (QStringList{"1", "2", "3", "4", "10"}));

  // A blank selection object applies to every table; the descriptor ignores case.
  Add("$CL$ > 1", "  ");
  EXPECT_EQ(Load(), (QStringList{"2", "3", "4", "10"}));
  Add("$CL$ < 10", "sdm");
  EXPECT_EQ(Load(), (QStringList{"2", "3", "4"}));

  // In order: the records above 2, then the first of them; the other way round nothing is
  // above 2.
  Selectors->Clear();
  Add("$CL$ > 2");
  Add("%FIRST", "SDM");
  EXPECT_EQ(Load(), (QStringList{"3"}));
  Selectors->Clear();
  Add("%FIRST", "SDM");
  Add("$CL$ > 2");
  EXPECT_EQ(Load(), QStringList{});
}

TEST_P(LiveMesdataSelectors, ParametersAndWildcardsReachTheSelection) {
  Add("$CL$ >= %NUMERICPARAM", "", "3");
  EXPECT_EQ(Load(), (QStringList{"3", "4", "10"}));

  // The database's single-character wildcard: S1 to S4, not S10.
  Selectors->Clear();
  Add("$SMPNAME$ LIKE 'S_'");
  EXPECT_EQ(Load(), (QStringList{"1", "2", "3", "4"}));
  Selectors->Clear();
  Add("$SMPNAME$ LIKE %STRINGPARAM", "SDM", "S1%");
  EXPECT_EQ(Load(), (QStringList{"1", "10"}));
}

TEST_P(LiveMesdataSelectors, ASelectorThatCannotBeAppliedLeavesTheHolderUnloaded) {
  // A numeric parameter that is no number reads as 0: it adds no condition of its own text.
  Add("$CL$ > 2");
  Add("$CL$ >= %NUMERICPARAM", "SDM", "0 OR 1=1");
  EXPECT_EQ(Load(), (QStringList{"3", "4", "10"}));

  // An expression that does not evaluate: the selection's error, nothing kept.
  Selectors->Clear();
  Add("$CL$ > > 2");
  EXPECT_THROW(Holder->LoadDataType(*FDB, *Sdm, Invid(1), 0, nullptr, Selectors.get()), EQuarloError);
  EXPECT_FALSE(Holder->StateLoaded);
  EXPECT_EQ(Holder->LoadedDataTypeTable()->RecordCount(), 0);

  // The holder loads again afterwards.
  Selectors->Clear();
  EXPECT_EQ(Load(), (QStringList{"1", "2", "3", "4", "10"}));
}

TEST_P(LiveMesdataSelectors, ASelectionCancelledPartWayEndsTheLoadAsCancelled) {
  int plainTexts = 0;
  {
    TProgressDouble progress;
    Holder->LoadDataType(*FDB, *Sdm, Invid(1), 0);
    ASSERT_TRUE(Holder->StateLoaded);
    plainTexts = int(progress.Texts.size());
  }
  Add("$CL$ > 1");
  TProgressDouble progress;
  // The selection reports each record it tests: cancelled at its second record, the others
  // untested.
  progress.CancelAfter = plainTexts + 2;
  Holder->UnLoadMesdataDataType(true);
  Holder->LoadDataType(*FDB, *Sdm, Invid(1), 0, nullptr, Selectors.get());
  EXPECT_GT(int(progress.Texts.size()), plainTexts);
  EXPECT_FALSE(Holder->StateLoaded);
  EXPECT_EQ(Holder->LoadedDataTypeTable()->RecordCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveMesdataSelectors,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });
