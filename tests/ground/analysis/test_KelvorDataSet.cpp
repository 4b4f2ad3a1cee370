// The earlier results of a post-processing run in its input file: each result's data set
// from the data sequences of the result object, the depth columns once each, the numbers
// of the depths with "." whatever the user's number format, and the test double reading it.
#include <QFile>

#include "RunTestSupport.h"
#include "base/FormatSettings.h"
#include "platform/DateTime.h"

namespace {

constexpr const char* TypeP = "{CCCCCCCC-0000-0000-0000-000000000003}";

TKelvorDataSequence Sequence(const char* AName, const QStringList& ADepths, const QStringList& AValues,
                             bool AHasTable = true) {
  return {QString::fromUtf8(AName), AHasTable, ADepths, AValues};
}

// Puts the number format of the tests back however a test ends.
struct TFormatScope {
  explicit TFormatScope(const TFormatSettings& ASettings) { SetFormatSettings(ASettings); }
  ~TFormatScope() { SetFormatSettings(TFormatSettings::English()); }
};

class KelvorDataSet : public KelvorRunTest {
 protected:
  // A post-processing generator of type TypeP with the chosen results Guids (of type TypeA).
  TGClass_KelvorO_AnalyseExecute* PostGenerator(std::initializer_list<int> AResults) {
    RunLocation()->TypeDescriptor = QStringLiteral("Q1GRPANL");
    TGClass_KelvorO_AnalyseExecute* g = NewGenerator();
    g->SetName(QStringLiteral("Post"));
    AddAnalysis(g->GetKelvorO_Analyses(), TypeP);
    for (int n : AResults) {
      auto* chosen = AddItemOf<TGClass_KelvorO_Analyse_ExeResult>(g->GetPostProcExeResults());
      chosen->SetResultAnalysisGUID(Guid(n));
      chosen->SetResultAnalysisTypeGUID(QString::fromLatin1(TypeA));
    }
    return g;
  }
  // An earlier result Guid(N) of type TypeA with the records of its data-sequence list.
  void EarlierResult(int N, const QList<TKelvorDataSequence>& ASequences) {
    auto* r = Data.Add<TGClass_KelvorO_AnalyseExecute>(QStringLiteral("Q1GRANLY"), QStringLiteral("Result %1").arg(N),
                                                       Guid(N), 2);
    r->SetName(QStringLiteral("Run"));
    r->SetVariationName(QStringLiteral("V%1").arg(N));
    r->SetTreeName(QStringLiteral("Pile / V%1").arg(N));
    r->SetFullName(QStringLiteral("Run V%1").arg(N));
    r->SetKernelRun(QDateTimeToDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 30, N))));
    r->SetKernelVersion(QStringLiteral("2.1"));
    r->SetKernelName(QStringLiteral("Kernel"));
    AddAnalysis(r->GetKelvorO_Analyses(), TypeA);
    Data.Last()->DataSequences = ASequences;
  }
  // Two earlier results: 11 with two sequences over the same depths and a record whose
  // sequence table is missing, 12 with its own depths and a name without unit; 13 has no
  // object and is left out.
  TGClass_KelvorO_AnalyseExecute* TwoResults() {
    Definition(TypeA, "Pile")->SetXMLName(QStringLiteral("pile"));
    Definition(TypeP, "Consolidation")->SetXMLName(QStringLiteral("consolidation"));
    EarlierResult(11, {Sequence("Settlement [mm]", {"0", "1.5", "3"}, {"1", "2.25", "4"}),
                       Sequence("Lost [m]", {}, {}, false),
                       Sequence("Resistance   [kPa]", {"0", "1.5", "3"}, {"10", "20.5", "30"})});
    EarlierResult(12, {Sequence("Factor", {"0.25", "12.3456"}, {"1.1", "1.3e-2"}),
                       Sequence("Shear [kN/m2]", {"0", "1.5", "3"}, {"7", "8", "9"})});
    return PostGenerator({11, 13, 12});
  }
  static QByteArray Fixture(const QString& AName) {
    QFile f(FixturePath(QStringLiteral("kelvor/") + AName));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing fixture ") + AName.toUtf8();
  }
};

TEST_F(KelvorDataSet, TheEarlierResultsCarryTheirDataSequencesInEveryNumberFormat) {
  TGClass_KelvorO_AnalyseExecute* g = TwoResults();
  TGClass_KelvorO_Analyse* analysis = g->GetKelvorO_Analyses()->Analyses().first();
  const QByteArray expected = Fixture(QStringLiteral("postprocessing-input.xml"));
  // German users write the decimal comma; the input file keeps the point.
  for (const TFormatSettings& settings : {TFormatSettings::English(), TFormatSettings::German()}) {
    TFormatScope scope(settings);
    const QByteArray xml = g->InputXML(analysis, QStringLiteral("/x/out.xml"));
    EXPECT_EQ(xml.toStdString(), expected.toStdString())
        << "decimal separator " << QString(settings.DecimalSeparator).toStdString();
  }
}

TEST_F(KelvorDataSet, TheSeriesNameIsBeforeTheFirstBracketAndTheUnitInTheLastPair) {
  Definition(TypeA, "Pile");
  Definition(TypeP, "Consolidation");
  const struct {
    const char* Record;
    const char* Name;
    const char* Unit;
  } cases[] = {
      {"q [kPa]", "q", "kPa"},
      {"Factor", "Factor", ""},
      {"Utilisation \t [%]", "Utilisation", "%"},
      {"a [b] c [d]", "a", "d"},
      {"open [m", "open", ""},
      {"[kPa]", "", "kPa"},
      {"closed ] only", "closed ] only", ""},
  };
  QList<TKelvorDataSequence> sequences;
  for (const auto& c : cases) sequences << Sequence(c.Record, {"1"}, {"2"});
  EarlierResult(21, sequences);
  TGClass_KelvorO_AnalyseExecute* g = PostGenerator({21});
  auto tree = Tree(g->InputXML(g->GetKelvorO_Analyses()->Analyses().first(), QStringLiteral("/x/out.xml")));
  const TGClass_QuarloTreeNode* set = KelvorXmlFindInTree(tree.get(), QStringLiteral("DataSet"));
  const QList<TGClass_QuarloTreeNode*> series = KelvorXmlChildren(set, QStringLiteral("parameterSeries"));
  ASSERT_EQ(series.size(), qsizetype(std::size(cases)) + 1);
  EXPECT_EQ(KelvorXmlAttr(series[0], QStringLiteral("name")), QStringLiteral("depth1"));
  EXPECT_EQ(KelvorXmlText(series[0]), QStringLiteral("1.000"));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const TGClass_QuarloTreeNode* s = series[qsizetype(i) + 1];
    EXPECT_EQ(KelvorXmlAttr(s, QStringLiteral("name")), QString::fromUtf8(cases[i].Name)) << cases[i].Record;
    EXPECT_EQ(KelvorXmlAttr(s, QStringLiteral("unit")), QString::fromUtf8(cases[i].Unit)) << cases[i].Record;
    EXPECT_EQ(KelvorXmlAttr(s, QStringLiteral("independent-parameter-series")), QStringLiteral("depth1"));
  }
}

TEST_F(KelvorDataSet, AResultWithoutDataSequencesHasAnEmptyDataSet) {
  Definition(TypeA, "Pile");
  Definition(TypeP, "Consolidation");
  EarlierResult(31, {Sequence("Lost [m]", {"1"}, {"2"}, false)});
  EarlierResult(32, {});
  TGClass_KelvorO_AnalyseExecute* g = PostGenerator({31, 32});
  auto tree = Tree(g->InputXML(g->GetKelvorO_Analyses()->Analyses().first(), QStringLiteral("/x/out.xml")));
  const TGClass_QuarloTreeNode* results = KelvorXmlFindInTree(tree.get(), QStringLiteral("AnalysisResults"));
  const QList<TGClass_QuarloTreeNode*> chosen = KelvorXmlChildren(results, QStringLiteral("AnalysisResult"));
  ASSERT_EQ(chosen.size(), 2);
  for (const TGClass_QuarloTreeNode* r : chosen) {
    const TGClass_QuarloTreeNode* set = KelvorXmlChildren(r, QStringLiteral("DataSet")).value(0);
    ASSERT_TRUE(set);
    EXPECT_TRUE(KelvorXmlChildren(set).isEmpty());
  }
}

TEST_F(KelvorDataSet, TheTestDoubleReadsTheDataSetsOfAPostProcessingInput) {
  PeerType(TypeA, "Pile", "pile");
  PeerType(TypeP, "Consolidation", "consolidation");
  TGClass_KelvorO_AnalyseExecute* g = TwoResults();
  const QString record = Path(QStringLiteral("record.txt"));
  PeerOptions(QStringLiteral("record=") + record);
  EXPECT_EQ(g->ExecuteAnalyse(QString(), QPoint()), 0) << Dialogs.Messages.value(0).Text.toStdString();
  QFile f(record);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Result 11: one depth series and two sequences; result 12: two depth series and two sequences.
  EXPECT_TRUE(f.readAll().contains("\ndatasets 3,4\n"));
  ASSERT_EQ(Store.OfType(QStringLiteral("Q1GRPANL")).size(), 1);
}

}  // namespace
