// The run of an analysis: the input file, the external calculation program, the summary file
// with the run messages and the numbered result files.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <fcntl.h>
#include <unistd.h>
#if __has_include(<linux/close_range.h>)
#include <linux/close_range.h>
#endif

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "base/Quarlo.Shell.h"
#include "platform/DateTime.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.FileWriter.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "ground/analysis/TG_KelvorAnalyseExecute.h"
#include "ground/analysis/TG_KelvorDatabaseResultStore.h"
#include "ground/analysis/TG_KelvorObjectData.h"
#include "ground/analysis/TG_KelvorRunData.h"
#include "ground/analysis/TG_KelvorXmlTree.h"
#include "config/TG_QuarloConfig.h"
#include "ground/description/TG_KelvorConfig.h"
#include "ground/description/TG_KelvorLocation.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

Q_LOGGING_CATEGORY(lcKelvorRun, "quarlo.kelvor.run")

namespace {

// The QX_ constants are numbers of text resources, handed to ResStr, ResStrFmt, the message
// dialogs and EQuarloError. Texts with values take them by position, so the order in a braced list
// has to fit the text, for example result number first and expected count second for QX_ResultOf.
constexpr quint16 QX_FileNotExists = 3692;
constexpr quint16 QX_Execute = 3526;
constexpr quint16 QX_ResultOf = 4239;
constexpr quint16 QX_AnalysisMessages = 4334;
constexpr quint16 QX_Warnings = 4335;
constexpr quint16 QX_Errors = 4336;
constexpr quint16 QX_ViewMessages = 4346;
constexpr quint16 QX_Analysis = 4974;
constexpr quint16 QX_ProgramNotStarted = 10813;
constexpr quint16 QX_ProgramCrashed = 19400;
constexpr quint16 QX_ProgramExitCode = 19401;
constexpr quint16 QX_ProgramTimedOut = 19402;
constexpr quint16 QX_RunActive = 19403;
constexpr quint16 QX_ResultsImported = 19404;
constexpr quint16 QX_ResultsFailed = 19405;

const QString CRLF = QStringLiteral("\r\n");
// ClearRunMessages empties this table and ReadRunMessages fills it; both look it up through the
// location object of the analysis.
const QString RunMessagesTable = QStringLiteral("Q1GRWAER");
// The fixed names of the exchange files inside the run's private folder.
const QString InputName = QStringLiteral("input.xml");
// The numbered result files take their names from this one: with "output.xml", ReadExecuteResults
// looks for "output_1.xml", "output_2.xml" and so on.
const QString OutputName = QStringLiteral("output.xml");

// -1: not set here, the core configuration's [Kelvor] RunTimeOut holds.
int RunTimeOutSeconds = -1;
std::function<void(quint32, qint32)> RunNotification;
// Only the pointer is kept here; nothing in this unit deletes the store, so whoever installs it
// must keep it alive or install nullptr first.
IKelvorResultStore* InstalledStore = nullptr;
// A run is waiting for its program: a second run started from the event loop is refused.
bool RunActive = false;


// The canonical path of the existing regular file the configured program path names, a
// relative path taken from the current folder; empty when there is no such file. A file
// that cannot be run is reported by the start of the program.
QString ResolveProgram(const QString& APath) {
  if (APath.trimmed().isEmpty()) return {};
  // An absolute path passes through absoluteFilePath unchanged; only a relative one is joined to
  // the current folder.
  const QFileInfo given(QDir::current().absoluteFilePath(APath));
  if (!given.exists()) return {};
  // The canonical path has symbolic links and ".." parts resolved, so the path that is started,
  // logged and named in messages is that of the real file.
  const QFileInfo canonical(given.canonicalFilePath());
  // An existing folder also passes the exists() test above and is turned away here.
  if (!canonical.isFile()) return {};
  return canonical.absoluteFilePath();
}

// The progress use ends however the block ends.
struct TProgressUse {
  // The progress object is taken once at construction, so Start and Stop reach the same one even
  // if GAction changes in between. It may be null, in which case the use shows nothing.
  IQuarloProgress* Progress = GAction;
  bool Started = false;
  void Start(quint16 Caption, qint32 Max) {
    if (!ActionRunning) ActionCancelRequested = false;  // what a first-level use does
    if (Progress) Progress->Start(Caption, Max, qxaOpt_AllowCancel);
    Started = true;
  }
  void Text(const QString& AText) {
    if (Progress && Started) Progress->SetActionTxtInc(AText);
  }
  ~TProgressUse() {
    // A use that was never started must not stop anything: Stop would then have no matching Start.
    if (Progress && Started) Progress->Stop();
  }
};

QString TypeValue(const TGClass_KelvorO_Analyse* A) {
  if (TGClass_Kelvor_Analyse* type = A->AnalyseConfig())
    return type->XMLName().isEmpty() ? type->Name() : type->XMLName();
  // Without a definition the analysis has no name: the value stays empty, as the program
  // reads it, never the node's caption in the user's language.
  return A->AnalyseName();
}

// The placeholder text keeps the GUID list as long as the list of type names, so that entries at
// the same position still belong together.
QString TypeGUID(const TGClass_KelvorO_Analyse* A) {
  TGClass_Kelvor_Analyse* type = A->AnalyseConfig();
  return type ? type->GUID() : QStringLiteral("unknown GUID");
}

// Writes one analysis as a plain value and several as a variation. One analysis "A" gives
// value="A"; "A" and "B" give variation="values" and values="A,B", with valuesGUID in the same
// order. An empty series also takes the variation branch and writes empty lists.
void WriteTypeParameter(QXmlStreamWriter& W, const QString& AName, const QList<TGClass_KelvorO_Analyse*>& Serie) {
  W.writeStartElement(QStringLiteral("parameter"));
  W.writeAttribute(QStringLiteral("name"), AName);
  W.writeAttribute(QStringLiteral("type"), QStringLiteral("enum"));
  if (Serie.size() == 1) {
    W.writeAttribute(QStringLiteral("value"), TypeValue(Serie.first()));
    W.writeAttribute(QStringLiteral("valueGUID"), TypeGUID(Serie.first()));
  } else {
    QStringList values, guids;
    for (const TGClass_KelvorO_Analyse* a : Serie) {
      values << TypeValue(a);
      guids << TypeGUID(a);
    }
    W.writeAttribute(QStringLiteral("variation"), QStringLiteral("values"));
    W.writeAttribute(QStringLiteral("values"), values.join(QLatin1Char(',')));
    W.writeAttribute(QStringLiteral("valuesGUID"), guids.join(QLatin1Char(',')));
  }
  W.writeEndElement();
}

// The data set of an earlier result: one series per distinct depth column ("depth" + its
// position among them), then one series per data sequence in list order, each naming its
// depth series. A list record without its sequence table is left out.
void WriteDataSet(QXmlStreamWriter& W, const QList<TKelvorDataSequence>& Sequences) {
  // Depth is the zero-based position in depths, not a depth in metres. The series are collected
  // first because the depth columns must all be known before the first element is written.
  struct TSerie {
    QString Name, Unit, Values;
    qsizetype Depth = 0;
  };
  QStringList depths;
  QList<TSerie> series;
  for (const TKelvorDataSequence& sequence : Sequences) {
    if (!sequence.HasTable) continue;
    TSerie serie;
    // "name [unit]": the name before the first "[", the unit inside the last pair.
    const qsizetype open = sequence.Name.indexOf(QLatin1Char('['));
    // "qc [MPa]" gives the name "qc" and the unit "MPa". With "a [b] [c]" the name ends at the
    // first bracket and is "a", while the unit comes from the last pair and is "c". Without a
    // closing bracket the unit stays empty.
    serie.Name = TrimRight(open < 0 ? sequence.Name : sequence.Name.left(open));
    const qsizetype close = sequence.Name.lastIndexOf(QLatin1Char(']'));
    const qsizetype lastOpen = close < 0 ? -1 : sequence.Name.lastIndexOf(QLatin1Char('['), close);
    if (lastOpen >= 0) serie.Unit = sequence.Name.mid(lastOpen + 1, close - lastOpen - 1);
    QStringList depthTexts;
    for (const QString& depth : sequence.Depths) depthTexts << KelvorDepthText(depth);
    const QString depthText = depthTexts.join(QLatin1Char(','));
    // Depth columns are compared as their finished, joined text. Three sequences with the depths
    // "0,1", "0,1" and "0,2" therefore get the indexes 0, 0 and 1, and two depth series are
    // written.
    serie.Depth = depths.indexOf(depthText);
    if (serie.Depth < 0) {
      depths << depthText;
      serie.Depth = depths.size() - 1;
    }
    serie.Values = sequence.Values.join(QLatin1Char(','));
    series << serie;
  }
  // Turns the zero-based index into the name used in the file: index 0 becomes "depth1". The depth
  // series and the references to them both go through this function, which keeps them matching.
  const auto depthName = [](qsizetype Index) { return QStringLiteral("depth") + QString::number(Index + 1); };
  // Leaves the element open, so that the caller can still add attributes, then the text, and must
  // close it with writeEndElement.
  const auto startSerie = [&W](const QString& Name, const QString& Unit) {
    W.writeStartElement(QStringLiteral("parameterSeries"));
    W.writeAttribute(QStringLiteral("name"), Name);
    W.writeAttribute(QStringLiteral("type"), QStringLiteral("float"));
    W.writeAttribute(QStringLiteral("separator"), QStringLiteral(","));
    W.writeAttribute(QStringLiteral("unit"), Unit);
  };
  W.writeStartElement(QStringLiteral("DataSet"));
  for (qsizetype k = 0; k < depths.size(); ++k) {
    startSerie(depthName(k), QStringLiteral("m"));
    W.writeCharacters(depths[k]);
    W.writeEndElement();
  }
  for (const TSerie& serie : series) {
    startSerie(serie.Name, serie.Unit);
    // This attribute has to come before writeCharacters, because the stream writer closes the
    // start tag as soon as text is written.
    W.writeAttribute(QStringLiteral("independent-parameter-series"), depthName(serie.Depth));
    W.writeCharacters(serie.Values);
    W.writeEndElement();
  }
  W.writeEndElement();
}

}  // namespace

void SetKelvorResultStore(IKelvorResultStore* AStore) { InstalledStore = AStore; }
IKelvorResultStore* KelvorResultStore() { return InstalledStore; }
// Any negative number is stored as -1 and hands the decision back to the configuration. Zero is a
// setting of its own and switches the time limit off, as RunCalculationProgram only checks limits
// above zero.
void SetKelvorRunTimeOut(int Seconds) { RunTimeOutSeconds = Seconds < 0 ? -1 : Seconds; }
int KelvorRunTimeOut() {
  if (RunTimeOutSeconds >= 0) return RunTimeOutSeconds;
  const TGClass_QuarloConfig* core = QuarloConfig();
  // Without a core configuration the answer is 0, so the program runs without a time limit.
  return core ? core->KelvorRunTimeOut : 0;
}
void SetKelvorRunNotification(std::function<void(quint32, qint32)> APoster) { RunNotification = std::move(APoster); }
void PostKelvorRunNotification() {
  // Calling an empty std::function would throw, and this is reached from a destructor, where an
  // exception would end the process.
  if (RunNotification) RunNotification(AM_KelvorRunFinished, 0);
}

// --- the input file

void TGClass_KelvorO_AnalyseExecute::WriteAnalysisInputData(QXmlStreamWriter& W, TGClass_KelvorO_Analyse* MasterAnalyse,
                                                            const QString& OutputFileName, bool AsResult,
                                                            const QString& ResultTypeGUID) {
  const bool asResult = AsResult;
  QList<TGClass_KelvorO_Analyse*> serie;
  if (asResult) {
    // For an earlier result the series holds exactly one analysis, the first one whose GUID is the
    // requested type. MasterAnalyse is not used on this path and may be nullptr.
    for (TGClass_KelvorO_Analyse* a : KelvorO_Analyses()->Analyses())
      if (a->GUID() == ResultTypeGUID) {
        serie << a;
        break;
      }
    if (serie.isEmpty())
      throw EQuarloError::CreateStr(QStringLiteral("Analysis type of considered result analysis object \"") +
                                    TreeName() + QStringLiteral("\" not found!"));
  } else {
    // For a run the series is put together from the master analysis, so one input file covers the
    // master and what belongs to it.
    KelvorO_Analyses()->GetAnalysisSerie(MasterAnalyse, serie);
  }
  // The process type is asked of this object, not of the caller. A post-processing analysis found
  // among the earlier results is therefore written as a post-processing element too, with its own
  // results nested inside.
  const bool postProcessing = AnalysisProcessType() == kanltp_postprocessing;
  if (postProcessing) {
    W.writeStartElement(QStringLiteral("PostProcessingInputData"));
    // Nested results pass an empty file name, so only the outermost element names the file the
    // program writes to. Attributes must precede the next start element.
    if (!OutputFileName.isEmpty()) W.writeAttribute(QStringLiteral("output-filename"), OutputFileName);
    W.writeStartElement(QStringLiteral("PostProcessingGenerator"));
    W.writeAttribute(QStringLiteral("name"), Name());
    WriteTypeParameter(W, QStringLiteral("postProcessingType"), serie);
  } else {
    W.writeStartElement(QStringLiteral("AnalysisInputData"));
    // The program version is taken from the first analysis of the series and is written for a run
    // only, not for an earlier result.
    if (!asResult) {
      TGClass_Kelvor_Analyse* first = serie.isEmpty() ? nullptr : serie.first()->AnalyseConfig();
      if (first && !first->ExecuteApplicationVersion().isEmpty())
        W.writeAttribute(QStringLiteral("version"), first->ExecuteApplicationVersion());
    }
    if (!OutputFileName.isEmpty()) W.writeAttribute(QStringLiteral("output-filename"), OutputFileName);
    if (asResult) {
      W.writeStartElement(QStringLiteral("Analysis"));
      W.writeAttribute(QStringLiteral("name"), Name());
      W.writeAttribute(QStringLiteral("variation"), VariationName());
      W.writeAttribute(QStringLiteral("tree-name"), TreeName());
      W.writeAttribute(QStringLiteral("full-name"), FullName());
    } else {
      W.writeStartElement(QStringLiteral("AnalysisGenerator"));
      W.writeAttribute(QStringLiteral("name"), Name());
    }
    WriteTypeParameter(W, QStringLiteral("analysisType"), serie);
  }
  // The model norms of all analyses of the series go into the one generator or analysis element,
  // followed by the shared input properties; the element is closed only after both.
  for (TGClass_KelvorO_Analyse* a : serie) a->GetModelNorms()->KelvorXML(W);
  InputPropertiesValues()->KelvorXML(W);
  W.writeEndElement();  // the generator or analysis element
  if (postProcessing) {
    WriteAnalysisResults(W);
  } else if (!asResult) {
    // A run lists every ground mass and every action it refers to, in the order of the GUID texts.
    // An object that cannot be read is passed over, and the enclosing element is written even if
    // it stays empty.
    W.writeStartElement(QStringLiteral("GroundmassModelGenerators"));
    for (const QString& guid : SplitKelvorGuids(GroundMassGUIDs()))
      if (TQuarloPtr<TGClass_KelvorO_GroundMass> g = ReadGroundMass(guid))
        g->KelvorXML(W, UseGroundMassInAnalysisName(), false);
    W.writeEndElement();
    W.writeStartElement(QStringLiteral("ActionGenerators"));
    for (const QString& guid : SplitKelvorGuids(ActionGUIDs()))
      if (TQuarloPtr<TGClass_KelvorO_Foundation> f = ReadFoundation(guid)) f->KelvorXML(W, UseActionInAnalysisName(), false);
    W.writeEndElement();
  } else {
    // An earlier result belongs to one combination, so just its first ground mass and first action
    // are written, without the generator lists around them.
    if (TQuarloPtr<TGClass_KelvorO_GroundMass> g = ReadGroundMass(FirstGroundMassGUID().trimmed()))
      g->KelvorXML(W, false, true);
    if (TQuarloPtr<TGClass_KelvorO_Foundation> f = ReadFoundation(FirstActionGUID().trimmed()))
      f->KelvorXML(W, false, true);
  }
  W.writeEndElement();  // the data element
}

// Calls WriteAnalysisInputData on each result object it reads, and that method comes back here for
// a post-processing result, so the two recurse through nested results. The element is written even
// when no entry can be used.
void TGClass_KelvorO_AnalyseExecute::WriteAnalysisResults(QXmlStreamWriter& W) {
  W.writeStartElement(QStringLiteral("AnalysisResults"));
  IKelvorObjectData* data = KelvorObjectData();
  for (TGClass_KelvorO_Analyse_ExeResult* r : PostProcExeResults()->Results()) {
    const QString guid = r->ResultAnalysisGUID();
    // Entries without object data or with a text that is no GUID are left out before any query is
    // made.
    if (!data || !IsKelvorGuidText(guid)) continue;
    // The vector owns the objects that were read; the raw pointer taken from its front below is
    // valid only until the end of this loop pass.
    std::vector<TQuarloPtr<TG_Quarlo>> found = data->KELVOR_ReadObjects(QStringLiteral("Q1GRANLY"), false, 0, guid);
    if (found.empty()) continue;
    auto* result = dynamic_cast<TGClass_KelvorO_AnalyseExecute*>(found.front().get());
    if (!result) continue;
    W.writeStartElement(QStringLiteral("AnalysisResult"));
    // A kernel run of 0 means no run time is stored. Date and time are then written as empty
    // attributes instead of a converted zero date.
    const QDateTime run = result->KernelRun() != 0 ? DateTimeToQDateTime(result->KernelRun()) : QDateTime();
    W.writeAttribute(QStringLiteral("run-date"), run.isValid() ? run.toString(QStringLiteral("yyyy-MM-dd")) : QString());
    W.writeAttribute(QStringLiteral("run-time"), run.isValid() ? run.toString(QStringLiteral("HH:mm:ss")) : QString());
    W.writeAttribute(QStringLiteral("kernel-version"), result->KernelVersion());
    W.writeAttribute(QStringLiteral("kernel-name"), result->KernelName());
    // The result's analysis type is the one its entry of the choice names.
    result->WriteAnalysisInputData(W, nullptr, QString(), true, r->ResultAnalysisTypeGUID());
    // The numbers follow the description inside the same result element; they are read with the
    // same GUID as the object.
    WriteDataSet(W, data->KELVOR_ReadDataSequences(QStringLiteral("Q1GRANLY"), guid));
    W.writeEndElement();
  }
  W.writeEndElement();
}

QByteArray TGClass_KelvorO_AnalyseExecute::InputXML(TGClass_KelvorO_Analyse* MasterAnalyse, const QString& OutputFileName) {
  // The guard must live until the document is finished, since the ground masses, actions and
  // earlier results are read while writing.
  const auto ownDatabase = KelvorInstallOwnersDatabase(this);
  QByteArray bytes;
  QXmlStreamWriter w(&bytes);
  w.setAutoFormatting(true);
  w.writeStartDocument(QStringLiteral("1.0"));
  WriteAnalysisInputData(w, MasterAnalyse, OutputFileName, false, QString());
  w.writeEndDocument();
  return bytes;
}

void TGClass_KelvorO_AnalyseExecute::WriteInputXML(TGClass_KelvorO_Analyse* MasterAnalyse, const QString& InputFileName,
                                                   const QString& OutputFileName) {
  // The whole document is built in memory before the file is opened. If writing the XML throws,
  // for example because the type of an earlier result is not found, the input file has not been
  // touched.
  const QByteArray bytes = InputXML(MasterAnalyse, OutputFileName);
  TCheckedFileWriter writer(InputFileName);
  writer.Write(bytes.constData(), bytes.size());
  writer.Commit();
}

// --- the program

int TGClass_KelvorO_AnalyseExecute::RunCalculationProgram(const QString& Program, const QString& InputFileName,
                                                          int ExpectedResults) {
  // Kept for ReadExecuteResults, which uses it for the length of the progress and for the "result
  // n" texts.
  CurrentMaxResults = ExpectedResults;
  qCInfo(lcKelvorRun).noquote() << "calculation program" << Program << "input" << InputFileName;
  QProcess process;
  process.setProgram(Program);
  // The arguments go to the program as a list without a shell, so a path with spaces stays one
  // argument. The program learns the output path from the output-filename attribute in the input
  // file.
  process.setArguments({InputFileName});
  // With all three streams on the null device the program cannot wait for console input or fill an
  // unread pipe. What it has to say arrives through the summary file.
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.setChildProcessModifier(CloseInheritedDescriptors);
  process.start();
  // -1 waits without a limit until the start has succeeded or failed. The progress use begins
  // after this, so a failed start shows the error alone.
  if (!process.waitForStarted(-1))
    throw EQuarloError::CreateResFmt(QX_ProgramNotStarted, {Program, process.errorString()});
  TProgressUse progress;
  progress.Start(QX_Execute, 10);
  progress.Text(Program);
  QElapsedTimer clock;
  clock.start();
  const int timeOut = KelvorRunTimeOut();
  bool timedOut = false;
  // Waiting in slices of 100 ms lets the event loop run in between. That is how a cancel request
  // gets in, and also why ExecuteAnalyse needs its RunActive guard.
  while (!process.waitForFinished(100)) {
    // waitForFinished also answers false for a process that already ended, which can happen while
    // events are processed. Without this test the loop would go on until a cancel or the time
    // limit.
    if (process.state() == QProcess::NotRunning) break;
    QCoreApplication::processEvents();
    if (ActionCancelRequested) break;
    // The limit is in seconds and the clock in milliseconds: 90 becomes 90000. The multiplication
    // is done in 64 bits because an int would overflow from about 2.1 million seconds on.
    if (timeOut > 0 && clock.elapsed() >= qint64(timeOut) * 1000) {
      timedOut = true;
      break;
    }
  }
  if (process.state() != QProcess::NotRunning) {
    // Cancelled or timed out: the program is asked to end, then ended.
    process.terminate();
    // The program gets two seconds to end by itself and is then killed. The last wait has no
    // limit, so the program is gone before the caller removes the folder with its files.
    if (!process.waitForFinished(2000)) {
      process.kill();
      process.waitForFinished(-1);
    }
    // A time-out is an error and is thrown; a cancel returns 0 like a success, and the caller
    // tells the two apart by ActionCancelRequested.
    if (timedOut) throw EQuarloError::CreateResFmt(QX_ProgramTimedOut, {Program, timeOut});
    return 0;
  }
  // The program may end by itself in the same moment the user cancels. The cancel wins, and
  // neither a crash nor an exit code is reported.
  if (ActionCancelRequested) return 0;
  // The crash test comes first because exitCode is meaningful only after a normal exit.
  if (process.exitStatus() == QProcess::CrashExit) throw EQuarloError::CreateResFmt(QX_ProgramCrashed, {Program});
  return process.exitCode();
}

// --- the run

quint16 TGClass_KelvorO_AnalyseExecute::ExecuteAnalyse(const QString& DebugXMLFileName, QPoint MsgPos) {
  const auto ownDatabase = KelvorInstallOwnersDatabase(this);
  if (!KelvorObjectData()) return 0;
  // The refusal comes before anything is cleared, so the messages and file lists of the waiting
  // run stay as they are.
  if (RunActive) {
    ShowMessageRes(QX_RunActive, QX_Execute, mtWarning);
    return 0;
  }
  // The flag is reset on every way out, early returns and exceptions included. It is reset before
  // the notification is posted, so a receiver that starts the next run at once is not refused.
  struct TActive {
    TActive() { RunActive = true; }
    ~TActive() {
      RunActive = false;
      PostKelvorRunNotification();
    }
  } active;
  ClearRunMessages();
  ImportedResultFiles.clear();
  FailedResultFiles.clear();
  // With a debug file name the exchange files are written beside it and no program is looked up or
  // started.
  const bool debug = !DebugXMLFileName.isEmpty();
  for (TGClass_KelvorO_Analyse* analyse : KelvorO_Analyses()->Analyses()) {
    // An analysis that depends on another gets no input file and no program run of its own.
    if (KelvorO_Analyses()->IsDependedOnAnalysis(analyse->GUID())) continue;
    TGClass_Kelvor_Analyse* type = analyse->AnalyseConfig();
    if (!type) continue;
    QString program;
    if (!debug) {
      program = ResolveProgram(type->FinalExecuteApplication());
      if (program.isEmpty()) {
        ShowMessageResFmt(QX_FileNotExists, {type->FinalExecuteApplication()}, QX_Execute, mtError);
        return 0;
      }
    }
    TProgressUse progress;
    progress.Start(QX_Execute, 2);
    progress.Text(ResStr(QX_Analysis));
    if (debug) {
      // "/tmp/run.xml" and the class name "Slope" give "/tmp/run_Slope.xml" as input and
      // "/tmp/run_Slope_KelvorOut.xml" as output. completeBaseName cuts only the last suffix, so
      // "a.b.xml" keeps "a.b".
      const QFileInfo debugFile(DebugXMLFileName);
      const QString stem = debugFile.path() + QLatin1Char('/') + debugFile.completeBaseName();
      const QString input = stem + QLatin1Char('_') + MakeValidFileName(type->GetUserClassName()) + QStringLiteral(".xml");
      const QFileInfo inputFile(input);
      const QString output =
          inputFile.path() + QLatin1Char('/') + inputFile.completeBaseName() + QStringLiteral("_KelvorOut.xml");
      WriteInputXML(analyse, input, output);
      CreateEmptyFile(output);
      continue;
    }
    // The exchange files live in a folder of this run only, removed with everything in it.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/quarlo-kelvor-XXXXXX"));
    // QTemporaryDir does not throw when it cannot create the folder, so this has to be asked
    // before any path in it is used.
    if (!folder.isValid()) throw EQuarloError::CreateRes(QX_NoTempFile);
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString output = folder.filePath(OutputName);
    const QString input = folder.filePath(InputName);
    // The summary exists before the program starts, so its mere presence later does not show that
    // the program wrote it.
    CreateEmptyFile(output);
    WriteInputXML(analyse, input, output);
    const int exitCode = RunCalculationProgram(program, input, GetSerieVariationCount(analyse));
    if (exitCode != 0) {
      // A program that ends with an error code may have said why in its summary: its messages
      // are kept with the others (a summary it could not write is passed over), its result
      // files are not imported, and the exit is reported.
      try {
        TQuarloPtr<TGClass_QuarloTree> tree = TGClass_QuarloTree::CreateRoot();
        tree->LoadXMLFile(output);
        ReadRunMessages(tree.get());
      } catch (const EQuarloError&) {
      }
      // Leaves the whole run: the remaining analyses are not started and the question at the end
      // is not asked. The temporary folder, the progress use and the run flag are cleaned up by
      // their destructors.
      throw EQuarloError::CreateResFmt(QX_ProgramExitCode, {program, exitCode});
    }
    // A cancelled program also gets here, since it returns 0. The flag is passed by value and so
    // keeps its state when the callee starts a progress use that may reset the global one.
    ReadExecuteResults(output, ActionCancelRequested);
  }
  // Result files that failed to import are counted as errors, so they too lead to the question
  // below.
  if (FCurrentErrors == 0 && FCurrentWarnings == 0) return 0;
  QString text = ResStrColon(QX_AnalysisMessages) + CRLF + CRLF;
  if (FCurrentErrors > 0) text += ResStrColon(QX_Errors) + QStringLiteral("  ") + QString::number(FCurrentErrors) + CRLF;
  if (FCurrentWarnings > 0)
    text += ResStrColon(QX_Warnings) + QStringLiteral("  ") + QString::number(FCurrentWarnings) + CRLF;
  if (!FailedResultFiles.isEmpty()) {
    text += CRLF + ResStrFmt(QX_ResultsImported, {int(ImportedResultFiles.size())}) + CRLF;
    text += ResStrColon(QX_ResultsFailed) + CRLF + FailedResultFiles.join(CRLF) + CRLF;
  }
  text += CRLF + ResStr(QX_ViewMessages);
  const int answer = AskMessageAt(text, ResStr(QX_Analysis), MsgDlgButtons({mbYes, mbNo}), mbYes, MsgPos,
                                  FCurrentErrors > 0 ? mtError : mtWarning, 2);
  // 1 stands for No, and 2 for every other answer. 0 is returned where no question was asked.
  return answer == mrNo ? 1 : 2;
}

// --- the output

void TGClass_KelvorO_AnalyseExecute::ClearRunMessages() {
  // The counters are reset even when there is no location or no table to clear.
  FCurrentErrors = 0;
  FCurrentWarnings = 0;
  if (IKelvorLocationObject* location = KelvorLocationOf(this))
    if (TGClass_Table* table = location->KelvorGeneralTable(RunMessagesTable)) table->ClearRecords();
}

void TGClass_KelvorO_AnalyseExecute::ReadRunMessages(const TGClass_QuarloTree* Tree) {
  IKelvorLocationObject* location = KelvorLocationOf(this);
  TGClass_Table* table = location ? location->KelvorGeneralTable(RunMessagesTable) : nullptr;
  if (!table) return;
  // The table was emptied when the run began: the messages of every master analysis of the run
  // stand in it one after the other, and the counts add up, so that the question at the end
  // names the errors of an earlier analysis too.
  static const QString fields[] = {QStringLiteral("type"), QStringLiteral("category"), QStringLiteral("message"),
                                   QStringLiteral("ID"), QStringLiteral("analysisGUID")};
  // Adds one record per item and returns how many there were. The five child elements go to the
  // fields 2 to 6 in the order of the array: "type" to 2, "analysisGUID" to 6. A missing child
  // leaves its field unset, and value(0) yields nullptr for an empty list.
  const auto readGroup = [&](const QString& Group, const QString& Item) {
    int count = 0;
    const TGClass_QuarloTreeNode* group = KelvorXmlFindGroupInTree(Tree, Group);
    for (const TGClass_QuarloTreeNode* item : KelvorXmlChildren(group, Item)) {
      TGClass_Record* record = table->AppendRecord();
      for (int f = 0; f < 5; ++f)
        if (const TGClass_QuarloTreeNode* child = KelvorXmlChildren(item, fields[f]).value(0))
          record->SetValue(f + 2, KelvorXmlText(child));
      ++count;
    }
    return count;
  };
  FCurrentErrors += readGroup(QStringLiteral("Errors"), QStringLiteral("Error"));
  FCurrentWarnings += readGroup(QStringLiteral("Warnings"), QStringLiteral("Warning"));
  // Plain messages are stored but not counted, so on their own they do not bring up the question
  // at the end of the run.
  readGroup(QStringLiteral("Message"), QStringLiteral("Message"));
}

void TGClass_KelvorO_AnalyseExecute::ReadExecuteMessage(const TGClass_QuarloTree* Tree) {
  const TGClass_QuarloTreeNode* messages = KelvorXmlFindInTree(Tree, QStringLiteral("Messages"));
  const TGClass_QuarloTreeNode* message = KelvorXmlChildren(messages, QStringLiteral("Message")).value(0);
  // Only the first message is looked at. If the test fails, the execute message keeps its former
  // text.
  if (KelvorXmlHasAttrs(message)) SetExecuteMessage(KelvorXmlText(message));
}

void TGClass_KelvorO_AnalyseExecute::ReadExecuteResults(const QString& FileName, bool CalculationCancel) {
  if (!KelvorLocationOf(this)) return;
  if (!QFileInfo::exists(FileName)) throw EQuarloError::CreateResFmt(QX_FileNotExists, {FileName});
  // After a cancel the summary is not read at all; the loop below still runs, to remove result
  // files that were already written.
  if (!CalculationCancel) {
    TQuarloPtr<TGClass_QuarloTree> tree = TGClass_QuarloTree::CreateRoot();
    tree->LoadXMLFile(FileName);
    ReadRunMessages(tree.get());
    ReadExecuteMessage(tree.get());
    // The program's message is class data: the next save of the object writes it.
    if (IKelvorLocationObject* location = KelvorLocationOf(this)) location->KelvorClassDataChanged();
  }
  TProgressUse progress;
  progress.Start(QX_Execute, CurrentMaxResults + 1);
  // Set again after Start, because a first-level progress use clears the request. Without this the
  // files of a cancelled calculation would be imported.
  if (CalculationCancel) ActionCancelRequested = true;
  const QFileInfo summary(FileName);
  const QString stem = summary.path() + QLatin1Char('/') + summary.completeBaseName() + QLatin1Char('_');
  // The numbering must be without gaps: with files 1, 2 and 4 the loop stops at 3, and file 4 is
  // neither imported nor removed here.
  for (int n = 1; n <= 1000000; ++n) {
    const QString result = stem + QString::number(n) + QStringLiteral(".xml");
    const QFileInfo info(result);
    if (!info.exists()) break;
    progress.Text(ResStrFmt(QX_ResultOf, {n, CurrentMaxResults}));
    // Asked anew for each file, so a cancel during the import skips the remaining files, while
    // those imported before it stay.
    if (!ActionCancelRequested) {
      // A file that fails leaves nothing behind; the others are still imported.
      try {
        ReadResult(result);
        ImportedResultFiles << info.fileName();
      } catch (const EQuarloError& e) {
        FailedResultFiles << info.fileName() + QStringLiteral(": ") + e.Message();
        // Counting the failure as an error makes ExecuteAnalyse show the list of failed files.
        ++FCurrentErrors;
      } catch (const std::exception& e) {
        FailedResultFiles << info.fileName() + QStringLiteral(": ") + QString::fromUtf8(e.what());
        ++FCurrentErrors;
      }
    }
    // The file is removed whether it was imported, failed or was skipped.
    QFile::remove(result);
  }
}
