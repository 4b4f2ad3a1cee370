// The run of an analysis: the input file, the calculation program (its test double), the
// summary with the run messages, cancelling, failures and the numbered result files.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "RunTestSupport.h"
#include "config/TG_QuarloConfig.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// The lines of the test double's record file, by their first word (later lines win).
QMap<QString, QString> ReadRecord(const QString& AFile) {
  QMap<QString, QString> map;
  QFile f(AFile);
  // A missing file gives an empty map, so a test sees absent entries instead of an error from
  // here.
  if (!f.open(QIODevice::ReadOnly)) return map;
  for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    // Only the first blank separates: "pid 4711" gives the key pid and the value 4711, and later
    // blanks or tabs stay in the value. Without a blank the position is -1, for which left returns
    // the whole line, and the value is empty.
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    map.insert(line.left(blank), blank < 0 ? QString() : line.mid(blank + 1));
  }
  return map;
}

}  // namespace

using KelvorRun = KelvorRunTest;

TEST_F(KelvorRun, AnAnalysisDependedOnRunsInTheSeriesOfTheAnalysisThatNeedsIt) {
  // The last argument makes type A depend on type B. That dependency is what joins the two
  // analyses in one series; two independent types are run one after the other, as a later test
  // shows.
  PeerType(TypeA, "Pile A", "pileA", TypeB);
  PeerType(TypeB, "Pile B", "pileB");
  TGClass_KelvorO_AnalyseExecute* g = PeerGenerator(TypeA);
  AddAnalysis(g->GetKelvorO_Analyses(), TypeB);
  // A path as first argument makes this a debug run, which only writes files. The type's name is
  // put into the file name: run.xml becomes run_Pile A.xml and, for the output, run_Pile
  // A_KelvorOut.xml.
  ASSERT_EQ(g->ExecuteAnalyse(Path(QStringLiteral("run.xml")), QPoint()), 0);
  // One input file only: B runs within A's series.
  const QStringList written = QDir(Folder.path()).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
  EXPECT_EQ(written, QStringList({QStringLiteral("run_Pile A.xml"), QStringLiteral("run_Pile A_KelvorOut.xml")}));
  auto tree = Tree(ReadAll(Path(QStringLiteral("run_Pile A.xml"))));
  const TGClass_QuarloTreeNode* generator = KelvorXmlFindInTree(tree.get(), QStringLiteral("AnalysisGenerator"));
  ASSERT_TRUE(generator);
  EXPECT_EQ(KelvorXmlAttr(generator, QStringLiteral("name")), QStringLiteral("Run"));
  const TGClass_QuarloTreeNode* type = KelvorXmlChildren(generator, QStringLiteral("parameter")).value(0);
  EXPECT_EQ(KelvorXmlAttr(type, QStringLiteral("name")), QStringLiteral("analysisType"));
  // A series is written as two comma lists, names and GUIDs, in the same order and with the
  // analysis that needs the other first. They take the place of the single value that the next
  // test finds for one analysis.
  EXPECT_EQ(KelvorXmlAttr(type, QStringLiteral("variation")), QStringLiteral("values"));
  EXPECT_EQ(KelvorXmlAttr(type, QStringLiteral("values")), QStringLiteral("pileA,pileB"));
  EXPECT_EQ(KelvorXmlAttr(type, QStringLiteral("valuesGUID")), QString::fromLatin1(TypeA) + QLatin1Char(',') + QString::fromLatin1(TypeB));
  EXPECT_EQ(KelvorXmlAttr(type, QStringLiteral("value")), QString());
  EXPECT_EQ(KelvorXmlAttr(tree->RootNode(), QStringLiteral("output-filename")), Path(QStringLiteral("run_Pile A_KelvorOut.xml")));
}

TEST_F(KelvorRun, TheInputFileKeepsTheElementAndAttributeOrder) {
  TGClass_Kelvor_Analyse* type = PeerType(TypeA, "Pile", "pile");
  type->SetExecuteApplicationVersion(QStringLiteral("2.1"));
  TGClass_Kelvor_Analyse_Model* one = Model(type, "{M1}", "Capacity");
  Norm(one, "{N1}", "EC7", true);
  TGClass_Kelvor_Analyse_Model* none = Model(type, "{M2}", "Settlement");
  Norm(none, "{N2}", "DIN");
  // Only the foundation type {FT} is configured, so of the two foundations below F1 can be
  // resolved and F2 cannot.
  auto* cls = AddItemOf<TGClass_Kelvor_FoundationClass>(Config->GetKelvor_FoundationClasses());
  auto* ftype = AddItemOf<TGClass_Kelvor_FoundationType>(cls->FoundationTypes());
  ftype->SetGUID(QStringLiteral("{FT}"));
  ftype->SetXMLParameterName(QStringLiteral("foundationType"));
  ftype->SetXMLName(QStringLiteral("bored"));
  TGClass_KelvorO_AnalyseExecute* g = PeerGenerator(TypeA);
  TGClass_KelvorO_Analyse* a = g->GetKelvorO_Analyses()->Analyses().first();
  a->GetModelNorms()->AddModelNorm(one);
  // Clearing the norms leaves the model chosen without a norm. It must still be written, with an
  // empty value, and not be left out.
  a->GetModelNorms()->AddModelNorm(none)->SetNormGUIDs(QString());
  // A deleted ground model (no object for Guid(9)) and a foundation whose type is unknown.
  g->SetGroundMassGUIDs(Guid(9) + QStringLiteral(",") + Guid(1));
  Data.Add<TGClass_KelvorO_Foundation>(QStringLiteral("Q1GRACTN"), QStringLiteral("F1"), Guid(5))->SetFoundationTypeGUID(
      QStringLiteral("{FT}"));
  Data.Add<TGClass_KelvorO_Foundation>(QStringLiteral("Q1GRACTN"), QStringLiteral("F2"), Guid(6))->SetFoundationTypeGUID(
      QStringLiteral("{UNKNOWN}"));
  // The foundation that cannot be written stands first, as does the deleted ground model above, so
  // the writer has to pass over it and go on rather than stop.
  g->SetActionGUIDs(Guid(6) + QStringLiteral(",") + Guid(5));
  // The output path is only copied into an attribute; nothing is opened there, so it need not
  // exist.
  const QByteArray xml = g->InputXML(a, QStringLiteral("/x/out.xml"));
  ASSERT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << xml.left(60).constData();
  const QString text = QString::fromUtf8(xml);
  // These checks compare the text, because reading attributes by name from the tree would not
  // notice a changed order.
  EXPECT_TRUE(text.contains(QStringLiteral("<AnalysisInputData version=\"2.1\" output-filename=\"/x/out.xml\">"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("<parameter name=\"analysisType\" type=\"enum\" value=\"pile\" valueGUID=\"%1\"/>")
                                .arg(QString::fromLatin1(TypeA))))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("<parameter guid=\"{M1}\" name=\"capacity\" value=\"ec7\" type=\"enum\"/>")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("<parameter guid=\"{M2}\" name=\"settlement\" value=\"\" type=\"enum\"/>")))
      << text.toStdString();
  auto tree = Tree(xml);
  const QList<TGClass_QuarloTreeNode*> top = KelvorXmlChildren(tree->RootNode());
  // The order of the three elements is part of the format, hence the checks by position.
  ASSERT_EQ(top.size(), 3);
  EXPECT_EQ(top[0]->Text(), QStringLiteral("AnalysisGenerator"));
  EXPECT_EQ(top[1]->Text(), QStringLiteral("GroundmassModelGenerators"));
  EXPECT_EQ(top[2]->Text(), QStringLiteral("ActionGenerators"));
  const QList<TGClass_QuarloTreeNode*> models = KelvorXmlChildren(top[1]);
  ASSERT_EQ(models.size(), 1);
  EXPECT_EQ(KelvorXmlAttr(models[0], QStringLiteral("guid")), Guid(1));
  const QList<TGClass_QuarloTreeNode*> actions = KelvorXmlChildren(top[2]);
  ASSERT_EQ(actions.size(), 1);
  EXPECT_EQ(KelvorXmlAttr(actions[0], QStringLiteral("guid")), Guid(5));
}

TEST_F(KelvorRun, AnAnalysisWhoseTypeIsGoneIsWrittenWithAnEmptyValueWhateverTheLanguage) {
  PeerType(TypeA, "Pile", "pile");
  TGClass_KelvorO_AnalyseExecute* g = PeerGenerator(TypeA);
  TGClass_KelvorO_Analyse* a = g->GetKelvorO_Analyses()->Analyses().first();
  // The analysis now refers to a GUID that no configured type has, as after the deletion of its
  // type.
  a->SetGUID(QStringLiteral("{GONE}"));
  // The string resources are shared by the whole process. They are loaded only if nobody has done
  // so, and only then freed at the end, so that other tests keep theirs.
  const bool load = !StringResources();
  if (load) LoadAllStringResources();
  // The words "unknown GUID" go into a file read by a program, so they must stay the same when the
  // user's language is German.
  for (TResourceLanguage language : {gstr_english, gstr_german}) {
    TUserLanguageScope scope(language);
    const QString text = QString::fromUtf8(g->InputXML(a, QStringLiteral("/x/out.xml")));
    EXPECT_TRUE(text.contains(
        QStringLiteral("<parameter name=\"analysisType\" type=\"enum\" value=\"\" valueGUID=\"unknown GUID\"/>")))
        << text.toStdString();
  }
  if (load) FreeStringResources();
}

TEST_F(KelvorRun, ADebugRunWritesBothFilesBesideTheDebugPathAndStartsNothing) {
  TGClass_Kelvor_Analyse* type = PeerType(TypeA, "Pile / Design", "pile");
  // A normal run would report this program as missing. No dialog at the end therefore shows that a
  // debug run does not even look at it.
  type->SetExecuteApplication(QStringLiteral("/nonexistent/program"));
  TGClass_KelvorO_AnalyseExecute* g = PeerGenerator(TypeA);
  QList<quint32> posted;
  // Both parameters are added, so a second parameter other than zero would spoil the comparison
  // with the message number at the end.
  SetKelvorRunNotification([&posted](quint32 W, qint32 L) { posted << W + quint32(L); });
  EXPECT_EQ(g->ExecuteAnalyse(Path(QStringLiteral("run.xml")), QPoint()), 0);
  // The slash in the type's name becomes an underscore; left as it is, it would point into a
  // folder that does not exist.
  EXPECT_TRUE(QFileInfo(Path(QStringLiteral("run_Pile _ Design.xml"))).size() > 0);
  const QFileInfo output(Path(QStringLiteral("run_Pile _ Design_KelvorOut.xml")));
  EXPECT_TRUE(output.exists());
  // The output file is created but stays empty, since no program ran to fill it.
  EXPECT_EQ(output.size(), 0);
  EXPECT_TRUE(Dialogs.Messages.isEmpty());
  EXPECT_TRUE(Store.Objects.empty());
  // The notice that the run has finished is also sent when no program was started.
  EXPECT_EQ(posted, QList<quint32>({AM_KelvorRunFinished}));
}

TEST_F(KelvorRun, WarningsAndMessagesAreStoredCountedAndAskedAbout) {
  PeerType(TypeA, "Pile", "pile");
  TGClass_KelvorO_AnalyseExecute* g = PeerGenerator(TypeA);
  PeerOptions(QStringLiteral("warnings=3,messages=2"));
  QList<quint32> posted;
  SetKelvorRunNotification([&posted](quint32 W, qint32) { posted << W; });
  // The answer is 2 when the question about the messages is accepted, 1 when it is declined, and 0
  // when there was nothing to ask.
  EXPECT_EQ(g->ExecuteAnalyse(QString(), QPoint(40, 50)), 2);
  EXPECT_EQ(g->FCurrentWarnings, 3);
  EXPECT_EQ(g->FCurrentErrors, 0);
  TGClass_Table* messages = RunLocation()->TableOf(QStringLiteral("Q1GRWAER"));
  ASSERT_TRUE(messages);
  // Three warnings and two messages give five rows, with the warnings first. The messages are
  // stored but do not count as warnings or errors.
  ASSERT_EQ(messages->RecordCount(), 5);
  EXPECT_EQ(messages->GetRecord(0)->GetValue(2), QStringLiteral("Warning"));
  EXPECT_EQ(messages->GetRecord(0)->GetValue(4), QStringLiteral("Warning 1"));
  EXPECT_EQ(messages->GetRecord(3)->GetValue(3), QStringLiteral("test double"));
  EXPECT_EQ(messages->GetRecord(4)->GetValue(5), QStringLiteral("2"));
  EXPECT_EQ(messages->GetRecord(4)->GetValue(6), QString::fromLatin1(TypeA));
  EXPECT_EQ(g->ExecuteMessage(), QStringLiteral("Written by the test double; nothing calculated."));
  // The program's message is class data: the object's class table is marked for the next save.
  EXPECT_EQ(RunLocation()->ClassDataChangedCalls, 1);
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Dialogs.Messages[0].DlgType, mtWarning);
  EXPECT_EQ(Dialogs.Messages[0].Point, QPoint(40, 50));
  EXPECT_TRUE(Dialogs.Messages[0].Text.contains(QStringLiteral("Warnings:  3"))) << Dialogs.Messages[0].Text.toStdString();
  // A kind with a count of zero is left out of the text, not shown as 0.
  EXPECT_FALSE(Dialogs.Messages[0].Text.contains(QStringLiteral("Errors"))) << Dialogs.Messages[0].Text.toStdString();
  // Warnings do not hold back the import; the result is there as well.
  EXPECT_EQ(Store.OfType(QStringLiteral("Q1GRANLY")).size(), 1);
  EXPECT_EQ(posted, QList<quint32>({AM_KelvorRunFinished}));

  // Declining the question answers 1; errors ask with the error icon.
  PeerOptions(QStringLiteral("errors=1"));
  // The queued answer goes to the next question only; the first run had none queued and its
  // question was accepted.
  Dialogs.MessageAnswers.push_back(mrNo);
  EXPECT_EQ(g->ExecuteAnalyse(QString(), QPoint()), 1);
  EXPECT_EQ(Dialogs.Messages.last().DlgType, mtError);
  // One row and not six: the five rows of the first run were removed when the second began.
  EXPECT_EQ(RecordCount(QStringLiteral("Q1GRWAER")), 1);
}

// Two master analyses in one run: the messages of both stand in the table and the question
// counts both, so that the first one's errors are not lost behind a second run.
TEST_F(KelvorRun, TheMessagesOfEveryMasterAnalysisOfARunAreKeptAndCounted) {
  PeerType(TypeA, "Pile", "pile");
  PeerType(TypeB, "Raft", "raft");
  TGClass_KelvorO_AnalyseExecute* g = PeerGenerator(TypeA);
  AddAnalysis(g->GetKelvorO_Analyses(), TypeB);
  // The program runs once for each of the two independent types and reports the same each time: 2
  // x 2 errors and 2 x 1 warnings make six rows, but only one question at the end.
  PeerOptions(QStringLiteral("errors=2,warnings=1"));
  EXPECT_EQ(g->ExecuteAnalyse(QString(), QPoint()), 2);
  EXPECT_EQ(g->FCurrentErrors, 4);
  EXPECT_EQ(g->FCurrentWarnings, 2);
  EXPECT_EQ(RecordCount(QStringLiteral("Q1GRWAER")), 6);
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_TRUE(Dialogs.Messages[0].Text.contains(QStringLiteral("Errors:  4"))) << Dialogs.Messages[0].Text.toStdString();
  // The next run begins with an empty table.
  PeerOptions(QStringLiteral("warnings=1"));
  // Again two runs of the program, now with one warning each, hence two rows. The error count must
  // go back to 0 as well and not keep the 4.
  EXPECT_EQ(g->ExecuteAnalyse(QString(), QPoint()), 2);
  EXPECT_EQ(RecordCount(QStringLiteral("Q1GRWAER")), 2);
  EXPECT_EQ(g->FCurrentErrors, 0);
}

// A program ending with an error code after writing its summary: the exit is reported, nothing
// is imported, and the summary's own account of the failure is kept in the table.
TEST_F(KelvorRun, AnErrorExitKeepsTheMessagesOfTheSummary) {
  PeerType(TypeA, "Pile", "pile");
  TGClass_KelvorO_AnalyseExecute* g = PeerGenerator(TypeA);
  // The first summary can be read and the second cannot. In both cases the exit code must be the
  // error reported; trouble with reading the summary must not take its place.
  for (const QString& options : {QStringLiteral("errors=2,exit=4"), QStringLiteral("invalid=summary,exit=4")}) {
    PeerOptions(options);
    try {
      g->ExecuteAnalyse(QString(), QPoint());
      ADD_FAILURE() << "no error for " << options.toStdString();
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), 19401) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(QStringLiteral("exit code 4"))) << e.Message().toStdString();
    }
    // Only the first option text begins with "e". The 0 of the second case also shows that the two
    // rows of the first were cleared.
    EXPECT_EQ(RecordCount(QStringLiteral("Q1GRWAER")), options.startsWith(u'e') ? 2 : 0) << options.toStdString();
    EXPECT_TRUE(Store.Objects.empty()) << options.toStdString();
  }
}

TEST_F(KelvorRun, TheNumberedFilesAreImportedUpToTheFirstGap) {
  PeerType(TypeA, "Pile", "pile");
  TGClass_KelvorO_AnalyseExecute* g = PeerGenerator(TypeA);
  // The program leaves out number 3 and so writes 1, 2 and 4. The import counts up from 1 and ends
  // at the missing 3, so file 4 is not read although it exists.
  PeerOptions(QStringLiteral("results=4,skip=3"));
  EXPECT_EQ(g->ExecuteAnalyse(QString(), QPoint()), 0);
  const QList<TMemoryResultObject*> results = Store.OfType(QStringLiteral("Q1GRANLY"));
  ASSERT_EQ(results.size(), 2);
  EXPECT_EQ(TMemoryResultStore::Data<TGClass_KelvorO_AnalyseExecute>(results[0])->VariationName(), QStringLiteral("V1"));
  EXPECT_EQ(TMemoryResultStore::Data<TGClass_KelvorO_AnalyseExecute>(results[1])->VariationName(), QStringLiteral("V2"));
  EXPECT_EQ(g->ImportedResultFiles, QStringList({QStringLiteral("output_1.xml"), QStringLiteral("output_2.xml")}));
  // Each file is committed by itself, so a later file that fails cannot undo an earlier one.
  EXPECT_EQ(Store.Commits, 2);
}

TEST_F(KelvorRun, AResultFileThatFailsIsListedAndTheOthersAreImported) {
  PeerType(TypeA, "Pile", "pile");
  TGClass_KelvorO_AnalyseExecute* g = PeerGenerator(TypeA);
  // File 2 exists but cannot be read. Unlike a missing number this is no gap, so the import goes
  // on to file 3.
  PeerOptions(QStringLiteral("results=3,invalid=2"));
  // The failed file alone is a reason to ask, without any warning or error from the program.
  EXPECT_EQ(g->ExecuteAnalyse(QString(), QPoint()), 2);
  EXPECT_EQ(Store.OfType(QStringLiteral("Q1GRANLY")).size(), 2);
  EXPECT_EQ(g->ImportedResultFiles, QStringList({QStringLiteral("output_1.xml"), QStringLiteral("output_3.xml")}));
  ASSERT_EQ(g->FailedResultFiles.size(), 1);
  // Each entry is the file name, a colon and the cause, so the name can be shown together with the
  // reason.
  EXPECT_TRUE(g->FailedResultFiles[0].startsWith(QStringLiteral("output_2.xml: "))) << g->FailedResultFiles[0].toStdString();
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_TRUE(Dialogs.Messages[0].Text.contains(QStringLiteral("Imported result files: 2"))) << Dialogs.Messages[0].Text.toStdString();
  EXPECT_TRUE(Dialogs.Messages[0].Text.contains(QStringLiteral("output_2.xml"))) << Dialogs.Messages[0].Text.toStdString();
}

TEST_F(KelvorRun, CancellingStopsTheProgramAndImportsNothing) {
  PeerType(TypeA, "Pile", "pile");
  TGClass_KelvorO_AnalyseExecute* g = PeerGenerator(TypeA);
  const QString record = Path(QStringLiteral("record.txt"));
  PeerOptions(QStringLiteral("warnings=2,hang,record=") + record);
  // The timer can fire only because the run handles events while it waits for the program. The
  // program hangs, so without the cancel request it would not end by itself.
  QTimer::singleShot(300, [] { ActionCancelRequested = true; });
  // Cancelling is not an error and answers 0 like a run without messages, so the checks that
  // follow must tell the two apart. The two warnings asked for would stand in the table if the
  // summary had been read.
  EXPECT_EQ(g->ExecuteAnalyse(QString(), QPoint()), 0);
  EXPECT_TRUE(Store.Objects.empty());
  EXPECT_EQ(RecordCount(QStringLiteral("Q1GRWAER")), 0);
  EXPECT_EQ(RunLocation()->ClassDataChangedCalls, 0);  // no summary was read
  EXPECT_TRUE(Dialogs.Messages.isEmpty());
  const QMap<QString, QString> seen = ReadRecord(record);
  // Must hold before the process is probed: a missing entry would turn into process id 0, which
  // means the test's own process group. Signal 0 sends nothing and only asks whether the process
  // exists, so a result other than 0 means that it is gone.
  ASSERT_TRUE(seen.contains(QStringLiteral("pid")));
  // The program was ended and its folder removed.
  EXPECT_NE(::kill(seen.value(QStringLiteral("pid")).toInt(), 0), 0);
  EXPECT_FALSE(QFileInfo::exists(seen.value(QStringLiteral("folder")).section(QLatin1Char('\t'), 0, 0)));
}

TEST_F(KelvorRun, ASecondMasterAnalysisAfterACancelledFirstRunsNormally) {
  PeerType(TypeA, "Slow", "slow");
  PeerType(TypeB, "Fast", "fast");
  TGClass_KelvorO_AnalyseExecute* g = PeerGenerator(TypeA);
  AddAnalysis(g->GetKelvorO_Analyses(), TypeB);
  // Only the analysis with the XML name slow hangs, the other ends normally.
  PeerOptions(QStringLiteral("hang=slow"));
  // The request is made once, during the first analysis. It has to be taken back before the second
  // starts, or that one would be cancelled too and leave no result.
  QTimer::singleShot(300, [] { ActionCancelRequested = true; });
  EXPECT_EQ(g->ExecuteAnalyse(QString(), QPoint()), 0);
  const QList<TMemoryResultObject*> results = Store.OfType(QStringLiteral("Q1GRANLY"));
  ASSERT_EQ(results.size(), 1);
  EXPECT_EQ(results[0]->Loc->Fields.value(QStringLiteral("ANTYPEGUID")), QString::fromLatin1(TypeB));
}

// The time-out set by the program, or, without one, the core configuration's setting.
class KelvorRunTimeOutSource : public KelvorRunTest, public ::testing::WithParamInterface<bool> {};

// The parameter chooses where the limit of one second comes from: true for the configuration file,
// false for a direct setting. The rest of the test is the same for both.
TEST_P(KelvorRunTimeOutSource, ATimeOutStopsTheProgramAndSaysSo) {
  PeerType(TypeA, "Pile", "pile");
  TGClass_KelvorO_AnalyseExecute* g = PeerGenerator(TypeA);
  PeerOptions(QStringLiteral("hang"));
  QTemporaryDir program;
  ASSERT_TRUE(program.isValid());
  const bool fromConfiguration = GetParam();
  if (fromConfiguration) {
    // The configuration is looked up from the program's path: for PROG/BIN/quarlo the file is
    // PROG/QUARLO.INI, so the temporary folder copies that layout.
    const QString prog = program.path() + QStringLiteral("/PROG/");
    ASSERT_TRUE(QDir().mkpath(prog + QStringLiteral("BIN")));
    QFile ini(prog + QStringLiteral("QUARLO.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Kelvor]\r\nRunTimeOut=1\r\n");
    ini.close();
    SetQuarloCommandLine({prog + QStringLiteral("BIN/quarlo")});
    InitQuarloConfig(QString());
    ASSERT_EQ(QuarloConfig()->KelvorRunTimeOut, 1);
    // A negative value means that nothing is set here, which lets the stored value apply.
    SetKelvorRunTimeOut(-1);
  } else {
    SetKelvorRunTimeOut(1);
  }
  // Closes the configuration when the test leaves from here on, also by the early return of FAIL.
  // It is declared after the temporary folder and so is destroyed before the folder is removed.
  struct TConfigDone {
    bool Active;
    ~TConfigDone() {
      if (Active) DoneQuarloConfig();
    }
  } done{fromConfiguration};
  QList<quint32> posted;
  SetKelvorRunNotification([&posted](quint32 W, qint32) { posted << W; });
  try {
    g->ExecuteAnalyse(QString(), QPoint());
    FAIL() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 19402);
    // The last part of the path is the bare file name, so the message has to name the program that
    // was stopped.
    EXPECT_TRUE(e.Message().contains(QStringLiteral(QUARLO_KELVORPEER_PATH).section(QLatin1Char('/'), -1))) << e.Message().toStdString();
  }
  EXPECT_TRUE(Store.Objects.empty());
  // The finished notice is sent once even though the run ends with an exception.
  EXPECT_EQ(posted.size(), 1);
}
INSTANTIATE_TEST_SUITE_P(SetHereOrStored, KelvorRunTimeOutSource, ::testing::Bool());

TEST_F(KelvorRun, ARunStartedWhileAnotherWaitsIsRefused) {
  PeerType(TypeA, "Pile", "pile");
  TGClass_KelvorO_AnalyseExecute* g = PeerGenerator(TypeA);
  PeerOptions(QStringLiteral("hang"));
  // Starts at -1 so that a timer that never fired cannot pass for the expected answer 0.
  int inner = -1;
  QTimer::singleShot(200, [&] {
    // Called from the event loop of the outer run, which is still waiting for its program. The
    // outer run is cancelled only after the inner call has returned, since its program hangs.
    inner = g->ExecuteAnalyse(QString(), QPoint());
    ActionCancelRequested = true;
  });
  EXPECT_EQ(g->ExecuteAnalyse(QString(), QPoint()), 0);
  EXPECT_EQ(inner, 0);
  // The one dialog belongs to the refused inner run; the cancelled outer run shows none.
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Dialogs.Messages[0].Text, QStringLiteral("An analysis is already running."));
}

TEST_F(KelvorRun, AProgramThatIsNoExistingFileGives3692AndStartsNothing) {
  TGClass_Kelvor_Analyse* type = PeerType(TypeA, "Pile", "pile");
  TGClass_KelvorO_AnalyseExecute* g = PeerGenerator(TypeA);
  // A missing file, a bare name and a folder. The bare name shows that the search path is not
  // consulted, and the folder that mere existence is not enough.
  const QString cases[] = {Path(QStringLiteral("missing")), QStringLiteral("QuarloKelvorPeer"), Folder.path()};
  for (const QString& program : cases) {
    Dialogs.Messages.clear();
    type->SetExecuteApplication(program);
    QList<quint32> posted;
    SetKelvorRunNotification([&posted](quint32 W, qint32) { posted << W; });
    EXPECT_EQ(g->ExecuteAnalyse(QString(), QPoint()), 0) << program.toStdString();
    ASSERT_EQ(Dialogs.Messages.size(), 1) << program.toStdString();
    // The dialog text is wrapped at blanks.
    EXPECT_EQ(Dialogs.Messages[0].Text.simplified(),
              QStringLiteral("The file %1 does not exist.").arg(program));
    EXPECT_EQ(Dialogs.Messages[0].Caption, QStringLiteral("Execute"));
    // The caller is told that the run has finished even when it was refused at the start.
    EXPECT_EQ(posted.size(), 1);
  }
  EXPECT_TRUE(Store.Objects.empty());
}

TEST_F(KelvorRun, AProgramThatFailsIsReportedWithItsCauseAndNothingIsImported) {
  TGClass_Kelvor_Analyse* type = PeerType(TypeA, "Pile", "pile");
  TGClass_KelvorO_AnalyseExecute* g = PeerGenerator(TypeA);
  // An executable file the system cannot run.
  const QString broken = Path(QStringLiteral("broken"));
  {
    // The block closes the file before it is run; Linux refuses to execute a file that is still
    // open for writing.
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x01\x02no program\n");
  }
  // With the right to execute in place, the start can fail only because of the content. The plain
  // file below covers the opposite case, as new files are created without that right.
  ASSERT_EQ(::chmod(QFile::encodeName(broken).constData(), 0755), 0);
  struct TCase {
    QString Program, Options;
    quint16 Message;
    QString Part;
  };
  // A file that exists but may not be run is no missing file: its start fails.
  const QString plain = Path(QStringLiteral("plain.txt"));
  {
    QFile f(plain);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // Unlike a missing file, which gives a dialog and the answer 0, these failures are thrown. The
  // number tells them apart: 10813 for a failed start, 19400 for a crash and 19401 for an exit
  // code other than 0.
  const TCase cases[] = {
      {broken, QString(), 10813, QStringLiteral("could not be started")},
      {plain, QString(), 10813, QStringLiteral("could not be started")},
      {QStringLiteral(QUARLO_KELVORPEER_PATH), QStringLiteral("crash"), 19400, QStringLiteral("crashed")},
      {QStringLiteral(QUARLO_KELVORPEER_PATH), QStringLiteral("exit=3"), 19401, QStringLiteral("exit code 3")},
  };
  for (const TCase& c : cases) {
    type->SetExecuteApplication(c.Program);
    PeerOptions(c.Options);
    try {
      g->ExecuteAnalyse(QString(), QPoint());
      ADD_FAILURE() << "no error for " << c.Options.toStdString();
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), c.Message) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(c.Part)) << e.Message().toStdString();
    }
    EXPECT_TRUE(Store.Objects.empty()) << c.Options.toStdString();
  }
}

// A program path relative to the current folder is the file there.
TEST_F(KelvorRun, ARelativeProgramPathRunsTheProgramThere) {
  TGClass_Kelvor_Analyse* type = PeerType(TypeA, "Pile", "pile");
  TGClass_KelvorO_AnalyseExecute* g = PeerGenerator(TypeA);
  const QString relative = QDir::current().relativeFilePath(QStringLiteral(QUARLO_KELVORPEER_PATH));
  // relativeFilePath can return an absolute path, and the test would then prove nothing.
  ASSERT_TRUE(QDir::isRelativePath(relative));
  type->SetExecuteApplication(relative);
  const QString record = Path(QStringLiteral("record.txt"));
  // With no result files to import the answer depends only on whether the program ran.
  PeerOptions(QStringLiteral("results=0,record=") + record);
  EXPECT_EQ(g->ExecuteAnalyse(QString(), QPoint()), 0);
  EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.Messages.value(0).Text.toStdString();
  // The answer 0 is also given for a missing program, so the record file is the proof that it
  // really ran.
  EXPECT_TRUE(QFileInfo::exists(record));
}

TEST_F(KelvorRun, TheProgramGetsTheInputPathAsItsOneArgumentAndNoOpenDescriptor) {
  // A program path with blanks.
  QDir(Folder.path()).mkpath(QStringLiteral("with blanks"));
  // If the path were passed on as part of one command line, the blanks would split it and the
  // program would not be found.
  const QString program = Path(QStringLiteral("with blanks/kelvor peer"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(QUARLO_KELVORPEER_PATH), program));
  ASSERT_EQ(::chmod(QFile::encodeName(program).constData(), 0755), 0);
  TGClass_Kelvor_Analyse* type = PeerType(TypeA, "Pile", "pile");
  type->SetExecuteApplication(program);
  TGClass_KelvorO_AnalyseExecute* g = PeerGenerator(TypeA);
  // The shared temporary folder of this test holds a planted result file of the same name.
  const QString shared = SharedTemp();
  {
    // The program itself writes no result here, so any object in the store could come only from
    // this file, read from the shared folder instead of the run's own.
    QFile planted(shared + QStringLiteral("/output_1.xml"));
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.write("<AnalysisResult/>");
  }
  // A descriptor of this process that is not marked close-on-exec.
  const QString secret = Path(QStringLiteral("secret.txt"));
  // Opened without O_CLOEXEC, so a child process inherits it unless the run closes it or marks it.
  // The program lists its open descriptors in the record, where this file's name must not appear.
  const int fd = ::open(QFile::encodeName(secret).constData(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(fd, 0);
  const QString record = Path(QStringLiteral("record.txt"));
  PeerOptions(QStringLiteral("results=0,record=") + record);
  // The descriptor has to stay open during the run, and is closed straight after it, ahead of the
  // assertions that may leave the test early.
  const quint16 answer = g->ExecuteAnalyse(QString(), QPoint());
  ::close(fd);
  EXPECT_EQ(answer, 0);
  const QMap<QString, QString> seen = ReadRecord(record);
  // The value is the number of arguments followed by the arguments, separated by tabs: "1", then
  // the path of input.xml, hence two parts.
  const QStringList args = seen.value(QStringLiteral("args")).split(QLatin1Char('\t'));
  ASSERT_EQ(args.size(), 2) << seen.value(QStringLiteral("args")).toStdString();
  EXPECT_EQ(args[0], QStringLiteral("1"));
  EXPECT_TRUE(args[1].endsWith(QStringLiteral("/input.xml"))) << args[1].toStdString();
  EXPECT_FALSE(seen.value(QStringLiteral("fds")).contains(QStringLiteral("secret.txt")))
      << seen.value(QStringLiteral("fds")).toStdString();
  const QString folder = seen.value(QStringLiteral("folder")).section(QLatin1Char('\t'), 0, 0);
  // After the folder's path comes its mode. 700 gives access to the owner only, which matters
  // because the folder lies below a shared one.
  EXPECT_EQ(seen.value(QStringLiteral("folder")).section(QLatin1Char('\t'), 1), QStringLiteral("700"));
  EXPECT_TRUE(folder.startsWith(shared + QLatin1Char('/'))) << folder.toStdString();
  // The run's own folder is removed afterwards, while the planted file beside it has to survive.
  EXPECT_FALSE(QFileInfo::exists(folder));
  // The planted file was neither read nor removed.
  EXPECT_TRUE(Store.Objects.empty());
  EXPECT_TRUE(QFileInfo::exists(shared + QStringLiteral("/output_1.xml")));
}
