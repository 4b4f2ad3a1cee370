// The XML template collection, the export options and the XML export method.
#include "exchange/publication/TG_XMLExport.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"
#include "base/StoredDates.h"
#include "config/TG_QuarloConfig.h"
#include "ground/description/TG_UGL_Styles.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_Database.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"

// ---------------------------------------------------------------------------------------
// The template collection

// "No objects can be exported."
constexpr quint16 QX_XMLNoObjectsToExport = 31251;

// The match is exact and case-sensitive. Items that are not XML documents are passed over, and
// with duplicate names the one nearer the front of the collection wins.
TGClass_XML_Document* TGClass_XML_Documents::FindByName(const QString& ADisplayName) const {
  for (TG_Object* o : Items())
    if (auto* d = QuarloDynCast<TGClass_XML_Document>(o))
      if (d->DisplayName() == ADisplayName) return d;
  return nullptr;
}

// The smart pointer holds the new template until it is loaded and named, so an exception while
// reading destroys it; release() then hands the raw pointer to the caller. completeBaseName cuts
// only the last extension: "Offer.v2.abc" becomes "Offer.v2". That name is what FindByName
// compares later.
TGClass_XML_Document* TGClass_XML_Documents::ImportTemplateFile(const QString& AFileName) {
  TQuarloPtr<TG_Quarlo> doc = TGClass_XML_Document::CreateChild(this);
  doc->LoadQuarloClassFromFile(AFileName, true);
  auto* d = QuarloDynCast<TGClass_XML_Document>(doc.get());
  d->SetDisplayName(QFileInfo(AFileName).completeBaseName());
  return QuarloDynCast<TGClass_XML_Document>(doc.release());
}

TG_Quarlo* TGClass_XML_Documents::ImportQuarloClass() {
  QString file;
  // A cancelled file dialog ends here with nullptr, and the collection gets no new template.
  if (!OpenFileDialog(ResStr(8423), file, QString())) return nullptr;
  return ImportTemplateFile(file);
}

void TGClass_XML_Documents::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions(tcfb_SpecialButtonSet);
  CollectionOptions.CollectionFrameButton =
      TCollectionFrameButtons(tcfbtn_Add | tcfbtn_Insert | tcfbtn_Duplicate | tcfbtn_Delete | tcfbtn_Up | tcfbtn_Down |
                              tcfbtn_Import | tcfbtn_Export);
  CollectionOptions.CollectionClass = TGClass_XML_Document::StaticClass();
  CollectionOptions.HintRes = 3256;
}

QString TGClass_XML_Documents::GetUserClassName() { return ResStr(5722); }

TSTMIdf TGClass_XML_TemplateConfig::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return SharedStmIdf(u"Quarlo20-QuarloXMLTemplateConfiguration");
}

// The version decides how texts are decoded, so it is read before the actual load. CheckStream
// gets a stream that the base class then has to read in full, hence the return to position 0.
void TGClass_XML_TemplateConfig::LoadQuarloClassFromStream(TQuarloStream& S) {
  qint16 oldID = 0;
  const TSTMVersion version = S.CheckStream(GetStmIdf(oldID));
  S.SetPosition(0);
  if (version.VHi > 1) {
    TG_Quarlo::LoadQuarloClassFromStream(S);
    return;
  }
  // Written by an older version: its texts are 8-bit strings.
  const TStreamStringModeScope ansi(0);
  TG_Quarlo::LoadQuarloClassFromStream(S);
}

QString TGClass_XML_TemplateConfig::GetUserClassName() { return ResStr(5725); }

// ---------------------------------------------------------------------------------------
// Options

QString DefaultXMLExportFolder() {
  // Without a configuration or an existing folder the default stays empty; ExportFolderOK is then
  // false and the method cannot be executed until a folder is chosen.
  if (!QuarloConfig()) return QString();
  const QString folder = IncludeTrailingPathDelimiter(QuarloConfig()->ConfigSystem()->ProgramDataFolder()) + QStringLiteral("Export");
  return QFileInfo(folder).isDir() ? folder : QString();
}

std::function<QDateTime()>& TGClass_XML_ExportOptions::Clock() {
  static std::function<QDateTime()> clock;
  return clock;
}

// Drops the remembered name, so that the next request for a zip or log name takes a new moment.
void TGClass_XML_ExportOptions::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FDateTimeFileName.clear();
}

// Builds the common stem of the zip and log names once and keeps it until InitRuntime. Asking the
// clock on each call would give the two files different names and would scatter log lines over
// several files. For 5 March 2024, 14:07:09 the stem ends in "_05.03.2024 (14.07.09)"; dots
// separate the time because Windows does not allow colons in file names. The export folder is
// fixed at the same moment.
QString TGClass_XML_ExportOptions::DateTimeFileName() {
  if (FDateTimeFileName.isEmpty()) {
    const QDateTime now = Clock() ? Clock()() : QDateTime::currentDateTime();
    FDateTimeFileName = IncludeTrailingPathDelimiter(ExportFolder()) + ResStr(5830) + u'_' +
                        now.date().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" (") +
                        now.time().toString(QStringLiteral("HH.mm.ss")) + u')';
  }
  return FDateTimeFileName;
}

QString TGClass_XML_ExportOptions::ExportZipFileName() { return DateTimeFileName() + QStringLiteral(".zip"); }
QString TGClass_XML_ExportOptions::ExportLogFileName() { return DateTimeFileName() + QStringLiteral(".log"); }

bool TGClass_XML_ExportOptions::ExportFolderOK() const {
  return !ExportFolder().isEmpty() && QFileInfo(ExportFolder()).isDir();
}

// Missing option objects count as permission to overwrite, which matches the default of the
// property itself.
bool TGClass_XML_ExportOptions::OverrideExisting() const {
  TGClass_XML_ExportTargetOptions* t = XML_ExportTargetOptions();
  return !t || !t->XML_ExportOptionsFile() || t->XML_ExportOptionsFile()->OverrideExisting();
}

// Missing log options mean no log, although the property defaults to true once the object exists.
bool TGClass_XML_ExportOptions::WriteLog() const {
  return XML_ExportLogOptions() && XML_ExportLogOptions()->WriteLog();
}

// Refuses only one case: single files as target, the file already there, and overwriting switched
// off. For the zip target the answer is true, since AName then serves only as an entry name.
bool TGClass_XML_ExportOptions::CanWriteFile(const QString& AName) const {
  return !(ExportTarget() == xmlET_File && QFileInfo::exists(AName) && !OverrideExisting());
}

// ---------------------------------------------------------------------------------------
// The method

struct TGClass_PublicationMethodExportXML::TZip {
  zip_t* Archive = nullptr;
  QString FileName;
};

std::function<QDateTime()>& TGClass_PublicationMethodExportXML::Clock() {
  static std::function<QDateTime()> clock;
  return clock;
}

QString& TGClass_PublicationMethodExportXML::TemplateFileOverride() {
  static QString file;
  return file;
}

// An override takes precedence over the configured file. Loading in InitRuntime and saving in
// SaveTemplateCollection both ask here, so they work on the same path.
QString TGClass_PublicationMethodExportXML::TemplateFile() {
  if (!TemplateFileOverride().isEmpty()) return TemplateFileOverride();
  return QuarloConfig() ? QuarloConfig()->ConfigSystem()->GetXMLTemplateFile() : QString();
}

QString TGClass_PublicationMethodExportXML::GetUserClassName() { return ResStr(5703); }

void TGClass_PublicationMethodExportXML::InitRuntime() {
  TGClass_PublicationMethod::InitRuntime();
  ExportRunning = false;
  FXMLTemplateColl = CreateRuntimeClass(TGClass_XML_TemplateConfig::StaticClass());
  const QString file = TemplateFile();
  // If the file is missing, the newly created, empty configuration stays in place; CurrentTemplate
  // then finds nothing and execution remains disabled.
  if (!file.isEmpty() && QFileInfo(file).isFile()) FXMLTemplateColl->LoadQuarloClassFromFile(file, true);
  CurrentExportCount = FMaxTodo = FZeitProDurchlauf = 0;
  FExportErrorOccured = false;
}

void TGClass_PublicationMethodExportXML::FreeRuntime() {
  // The archive is closed before the rest is released, because libzip writes the collected entries
  // only at that point.
  CloseZip();
  FXMLTemplateColl.reset();
  FSingleResult.reset();
  TGClass_PublicationMethod::FreeRuntime();
}

TGClass_XML_TemplateConfig* TGClass_PublicationMethodExportXML::TemplateColl() const {
  return QuarloDynCast<TGClass_XML_TemplateConfig>(FXMLTemplateColl.get());
}

// Looks the template up by its name on each call, so a changed option takes effect at once.
// Returns nullptr if the collection, its document list or the options are missing; Execute relies
// on this when it dereferences the options after checking only the template.
TGClass_XML_Document* TGClass_PublicationMethodExportXML::CurrentTemplate() const {
  TGClass_XML_TemplateConfig* coll = TemplateColl();
  if (!coll || !coll->XML_Documents() || !ExportOptions()) return nullptr;
  return coll->XML_Documents()->FindByName(ExportOptions()->TemplateName());
}

// Derives the mode from the node the method was started on. For other kinds of node the mode keeps
// its previous value, initially em_Query.
void TGClass_PublicationMethodExportXML::InitMethod() {
  if (!QOMClass) return;
  if (QOMClass->NodeClassID() == QOM_ObjectQueryNodeID) ExportMode = em_Query;
  else if (QOMClass->IsObjectManagerNode()) ExportMode = em_singleObject;
}

bool TGClass_PublicationMethodExportXML::GetExecuteEnabled() {
  return !ExportRunning && TemplateColl() && CurrentTemplate() && ExportOptions() && ExportOptions()->ExportFolderOK();
}

void TGClass_PublicationMethodExportXML::SaveTemplateCollection() {
  if (TemplateColl()) TemplateColl()->SaveQuarloClassToFile(TemplateFile());
}

void TGClass_PublicationMethodExportXML::Execute() {
  TGClass_XML_Document* templ = CurrentTemplate();
  if (Cancel || !templ) return;
  TGClass_XML_ExportOptions& options = *ExportOptions();
  const bool log = options.WriteLog();
  FExportErrorOccured = false;
  FailedObjectCount = 0;
  RunExportCount = 0;
  // Empties the log before anything can fail, so that later lines are appended to a file belonging
  // to this run.
  if (log) CreateEmptyFile(options.ExportLogFileName());
  // The template is prepared once, before the run, because ExportObject makes a copy of it for
  // each object.
  templ->PrepareDocument(true, Database);
  if (templ->RootNode()) templ->RootNode()->OptimizeMemory();
  // Closes the archive when an exception leaves the run. The destructor swallows errors from
  // CloseZip, since an exception thrown during unwinding would terminate the program.
  struct TCloseZip {
    TGClass_PublicationMethodExportXML* M;
    ~TCloseZip() {
      try {
        M->CloseZip();
      } catch (...) {
      }
    }
  } closeOnError{this};
  if (ExportMode == em_Query) QueryRun(*templ);
  else SingleObjectRun(*templ);
  // The explicit call lets a failed close reach the caller as an exception, which the guard would
  // hide. The guard's later call finds no archive and does nothing.
  if (options.ExportTarget() == xmlET_ZipFile) CloseZip();
  // The closing line is written only if neither a document error nor a failed object was recorded
  // during the run.
  if (log && !FExportErrorOccured && FailedObjectCount == 0) AppendLineToFile(options.ExportLogFileName(), ResStr(8441));
}

// Exports the query's objects one after the other. Cancel is tested before each object, so an
// object already started is completed. An exception from one object is reported and the loop goes
// on with the next.
void TGClass_PublicationMethodExportXML::QueryRun(TGClass_XML_Document& ATemplate) {
  StartTime = Clock() ? Clock()() : QDateTime::currentDateTime();
  TGClass_GQQuery* query = QOMClass ? QOMClass->ExecutedObjectQuery() : nullptr;
  if (!query) return;
  if (query->ObjectCount() == 0) {
    // The query's name, then on a line of its own that no object can be exported.
    EQuarloError e = EQuarloError::CreateResFmt(8297, {query->QueryName()});
    e.SetMessage(e.Message() + u'\n' + ResStr(QX_XMLNoObjectsToExport));
    throw e;
  }
  if (!query->IsExecuted() || Cancel) return;
  FZeitProDurchlauf = 0;
  FMaxTodo = query->ObjectCount();
  if (OnExportProgressBegin) OnExportProgressBegin(FMaxTodo);
  const QString folder = IncludeTrailingPathDelimiter(ExportOptions()->ExportFolder());
  const QString extension = MakeValidFileName(ATemplate.DefaultFileExtension());
  for (int i = 0; i < query->ObjectCount() && !Cancel; ++i) {
    TGClass_GQResultObject* result = query->ObjectAt(i);
    const QString name = result->VisName();
    // The row number keeps objects with equal names apart: two objects called "House" in rows 0
    // and 1 give "House (1)" and "House (2)". It is added before the cleaning, so the whole name
    // is made valid.
    const QString file =
        folder + MakeValidFileName(name + QStringLiteral(" (") + QString::number(i + 1) + u')') + u'.' + extension;
    if (!ExportOptions()->CanWriteFile(file)) {
      // A skipped object takes no export time, so it leaves the total used for the time estimate.
      // The loop itself runs on the query's own count.
      if (FMaxTodo > 0) --FMaxTodo;
      if (OnCanNotWriteFile) OnCanNotWriteFile(name);
      continue;
    }
    if (OnExportProgress) OnExportProgress(i, FMaxTodo, name);
    try {
      ExportObject(ATemplate, file, *result, i);
    } catch (const std::exception& e) {
      ReportFailure(i, name, ExceptionMessage(e));
    }
  }
}

void TGClass_PublicationMethodExportXML::ReportFailure(int ARowNumber, const QString& AName, const QString& AMessage) {
  ++FailedObjectCount;
  const QString line = ResStrFmt(QX_XMLObjectFailed, {AName, AMessage});
  // The list is created on the heap for the handler and not deleted here, so the handler has to
  // take ownership. Without a handler none is created.
  if (OnProgressEventErrorDoc) OnProgressEventErrorDoc(ARowNumber, new QStringList{line});
  if (ExportOptions()->WriteLog()) {
    // A log that cannot be written, for instance on a full disk, must not end the run: this method
    // is called from the catch block of the query loop, and an exception from here would leave
    // that loop.
    try {
      AppendLineToFile(ExportOptions()->ExportLogFileName(), line);
    } catch (...) {
    }
  }
}

// Wraps the node in a result list with one entry, so that a single object takes the same path
// through ExportObject as a query row. Here exceptions are not caught but go on to the caller of
// Execute.
void TGClass_PublicationMethodExportXML::SingleObjectRun(TGClass_XML_Document& ATemplate) {
  if (!QOMClass) return;
  // The object under the name the tree gives its node; a node without one under its
  // project and number.
  QString shown = QOMClass->UserClassName();
  if (shown.isEmpty()) shown = QOMClass->PRJ_ID() + u'-' + QString::number(QOMClass->LOC_ID());
  TQuarloPtr<TG_Quarlo> list = TGClass_GQResultObjects::CreateRoot();
  auto* results = QuarloDynCast<TGClass_GQResultObjects>(list.get());
  TGClass_GQResultObject* result = results->AddLocationObject(QOMClass->PRJ_ID(), QOMClass->LOC_ID(), shown);
  // The member keeps the list alive beyond this call, because the copy refers to the result by
  // plain pointer. Moving the smart pointer does not move the list, so results and result stay
  // valid.
  FSingleResult = std::move(list);
  if (!result) return;
  FMaxTodo = 1;
  const QString name = result->VisName();
  const QString file = IncludeTrailingPathDelimiter(ExportOptions()->ExportFolder()) + MakeValidFileName(name) + u'.' +
                       MakeValidFileName(ATemplate.DefaultFileExtension());
  if (!ExportOptions()->CanWriteFile(file)) return;
  if (OnProgressTextMessage) OnProgressTextMessage(1, name);
  ExportObject(ATemplate, file, *result, 0);
}

void TGClass_PublicationMethodExportXML::ExportObject(TGClass_XML_Document& ATemplate, const QString& AFile,
                                                      TGClass_GQResultObject& AResult, int ARowNumber) {
  // Each object gets its own copy of the template, so that loaded data, output name and recorded
  // errors do not carry over to the next object. The copy is destroyed when this method returns,
  // after the document has been written.
  TQuarloPtr<TG_Quarlo> copyPtr = ATemplate.CreateCopy();
  auto* copy = QuarloDynCast<TGClass_XML_Document>(copyPtr.get());
  if (!copy || !copy->LocObj()) return;
  copy->OutFileName = AFile;
  copy->QueryResultSource = &AResult;
  if (ObjectLoader) {
    ObjectLoader(*copy, AResult);
  } else {
    if (!Database) return;
    copy->SetLocObj(TQuarloPtr<TG_Quarlo>(TGClass_QuarloObject::Database_Create(Database).release()));
    TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
    access->OBJECT_LoadData(*Database, *copy->LocObj(), AResult.PRJID(), AResult.LocationID(), copy->TabsetToLoad(),
                            TLTO_TabSet());
  }
  if (OnSingleItemStart) OnSingleItemStart(AResult.VisName());
  // WriteDocument reports the result under this number, so it must be set before the copy is
  // passed on.
  copy->RowNumber = ARowNumber;
  copy->RunTransformation();
  WriteDocument(*copy);
}

QByteArray TGClass_PublicationMethodExportXML::PostProcess(TGClass_XML_Document& ACopy) {
  try {
    QByteArray xml = ACopy.SaveToXMLBytes();
    const QString sheetFile = ACopy.PostProcXSLT();
    if (!sheetFile.isEmpty() && QFileInfo(sheetFile).isFile()) {
      // The sheet is read again only when its file name changes, which spares a read per object.
      // The name is stored after the text: if reading throws, the old pair stays consistent and
      // the next document tries again.
      if (FPostProcSheetFile != sheetFile) {
        FPostProcXSLT = QString::fromUtf8(FileToByteArrayVariant(sheetFile));
        FPostProcSheetFile = sheetFile;
      }
      xml = UGLTransform(FPostProcXSLT, xml).toUtf8();
    }
    // Re-indented when the text is a well-formed document; kept as it is otherwise.
    if (xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "noname.xml", nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOBLANKS)) {
      xmlChar* out = nullptr;
      int size = 0;
      xmlDocDumpFormatMemory(doc, &out, &size, 1);
      if (out) xml = QByteArray(reinterpret_cast<const char*>(out), size);
      xmlFree(out);
      xmlFreeDoc(doc);
    }
    // The mark comes last because the dump is built from the parsed tree and would not contain one
    // put in front earlier.
    if (ACopy.WriteBOM()) xml.prepend("\xEF\xBB\xBF");
    return xml;
  } catch (const std::exception& e) {
    ACopy.AddExportError(eet_XMLTransform, QStringLiteral("Root"), ExceptionMessage(e));
    return QByteArray();
  }
}

// Updates the time estimate, post-processes the copy, stores the bytes as a file or zip entry and
// reports the outcome. PostProcess does not throw standard exceptions but records them on the
// copy, so HasError is meaningful only after that call.
void TGClass_PublicationMethodExportXML::WriteDocument(TGClass_XML_Document& ACopy) {
  ++CurrentExportCount;
  ++RunExportCount;
  const QDateTime now = Clock() ? Clock()() : QDateTime::currentDateTime();
  const qint32 elapsed = qint32(StartTime.isValid() ? StartTime.secsTo(now) : 0);
  // The estimate is renewed only when the elapsed whole seconds have changed, which limits the
  // messages to about one per second.
  if (elapsed != FZeitProDurchlauf) {
    const qint32 product = qint32(qint64(elapsed) * FMaxTodo);
    // Projects the total duration from the documents counted so far, the current one included.
    // With 10 seconds elapsed, 100 objects and the fourth document, 1000 / 5 gives 200 seconds in
    // total, so 190 are shown as remaining.
    const qint32 total = qint32(std::lround(double(product) / (RunExportCount + 1)));
    if (OnProgressTextMessage)
      OnProgressTextMessage(2, ResStrColon(8282) + u' ' + SecondsToDurationText(total - elapsed));
    FZeitProDurchlauf = elapsed;
  }
  const QByteArray bytes = PostProcess(ACopy);
  // A document that could not be made is never written: no malformed file counts as done.
  if (!ACopy.HasError() || !bytes.isEmpty()) {
    if (ExportOptions()->ExportTarget() == xmlET_File) {
      ByteArrayVariantToFile(ACopy.OutFileName, bytes);
    } else {
      // The archive is opened with the first document that is to be stored, so a run without one
      // creates none. ZIP_TRUNCATE discards the content of an existing archive of that name.
      if (!FZipArchiv) {
        FZipArchiv = new TZip();
        FZipArchiv->FileName = ExportOptions()->ExportZipFileName();
        int error = 0;
        FZipArchiv->Archive = zip_open(FZipArchiv->FileName.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!FZipArchiv->Archive) {
          delete FZipArchiv;
          // Resetting the pointer after a failed open keeps CloseZip from touching an archive that
          // was never opened, and lets the next object try again.
          FZipArchiv = nullptr;
          throw EQuarloError::CreateResFmt(1709, {ExportOptions()->ExportZipFileName()});
        }
      }
      // libzip reads the data only when the archive is closed, long after bytes is gone, so it
      // needs a copy of its own. The copy comes from malloc because libzip releases it with free.
      // At least one byte is requested, even for an empty document.
      void* data = malloc(size_t(qMax<qsizetype>(bytes.size(), 1)));
      memcpy(data, bytes.constData(), size_t(bytes.size()));
      zip_source_t* source = zip_source_buffer(FZipArchiv->Archive, data, zip_uint64_t(bytes.size()), 1);
      if (!source) {
        free(data);
        throw EQuarloError::CreateResFmt(1709, {FZipArchiv->FileName});
      }
      const QByteArray entry = QFileInfo(ACopy.OutFileName).fileName().toUtf8();
      const zip_int64_t index =
          zip_file_add(FZipArchiv->Archive, entry.constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
      // Only a successful add hands the source over to the archive. After a failure it must be
      // freed here, which also frees the data buffer it owns.
      if (index < 0) {
        zip_source_free(source);
        throw EQuarloError::CreateResFmt(1709, {FZipArchiv->FileName});
      }
      zip_set_file_compression(FZipArchiv->Archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
    }
  }
  // Whole kilobytes, rounded down: 1500 bytes are reported as 1.
  const int size = int(bytes.size() / 1024);
  if (!ACopy.HasError()) {
    if (OnSingleItemFinish) OnSingleItemFinish(ACopy.RowNumber, size, 364);
  } else {
    if (OnProgressEventErrorDoc) OnProgressEventErrorDoc(ACopy.RowNumber, new QStringList(ACopy.CreateSummaryErrorReport()));
    if (ExportOptions()->WriteLog()) {
      FExportErrorOccured = true;
      QStringList report = ACopy.CreateSummaryErrorReport();
      // Heads the error lines with the document they belong to, for example "[House (1)]".
      report.prepend(u'[' + QFileInfo(ACopy.OutFileName).completeBaseName() + u']');
      for (const QString& line : std::as_const(report)) AppendLineToFile(ExportOptions()->ExportLogFileName(), line);
    }
  }
}

// The member is cleared before closing, so that a repeated call, from the guard in Execute or from
// FreeRuntime, does nothing even if this one throws. A failed zip_close leaves the handle open, so
// zip_discard has to release it.
void TGClass_PublicationMethodExportXML::CloseZip() {
  if (!FZipArchiv) return;
  std::unique_ptr<TZip> zip(FZipArchiv);
  FZipArchiv = nullptr;
  if (zip_close(zip->Archive) != 0) {
    zip_discard(zip->Archive);
    throw EQuarloError::CreateResFmt(1709, {zip->FileName});
  }
}
