#include "exchange/publication/TG_SendData.h"

#include <zip.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "base/Quarlo.FileWriter.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/Clock.h"
#include "base/Quarlo.Zip.h"
#include "config/TG_QuarloConfig.h"
#include "database/QXO_BASE.h"
#include "graphics/documents/TG_Graphic.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/Quarlo.ObjectTypeFiles.h"
#include "project/TG_Database.h"
#include "project/TG_DatabaseProject.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"

namespace {
constexpr quint16 QSM_TransferData = 10441;
constexpr quint16 QSM_Combination = 2482;
constexpr quint16 QSM_Compress = 2913;
constexpr quint16 QSM_Configuration = 2712;
constexpr quint16 QSM_ConfigNeedsPassword = 20551;
constexpr quint16 QSM_CompilationFailed = 6030;
constexpr quint16 QSM_TransferNotOpened = 20715;
constexpr quint16 QSM_NoTargetFolder = 20716;
const char* const kTransferTemplate = "dbtemplate04.sys";
const char* const kTransferLinkName = "QUARLO_SENDDATA";
// The copy options of a project (measurements with their missing data types and parameters;
// documents when the project has any) and of single objects (links removed, documents,
// measurements; formulas of the object tables).
constexpr TAddObjectOptions kProjectCopyOptions = MeasurementOption_HandleMeasurements |
                                                  MeasurementOption_AddMissingDataTypes |
                                                  MeasurementOption_AddMissingMesParameters;
constexpr TAddObjectOptions kObjectCopyOptions =
    ObjectOption_RemoveLink | DocumentOption_HandleDocuments | MeasurementOption_HandleMeasurements;
constexpr TFormulaCalculationOptions kObjectFormulaOptions = FormulaOption(trecfcopt_ObjectTable);

[[noreturn]] void RaiseZip(const QString& AFile, const QString& AWhy) {
  throw EQuarloError::CreateResFmt(QX_ZipUnableToWrite, {AFile, AWhy});
}

// "Database=<file>" of a connection text.
QString ConnectionFile(const QString& AConnection) {
  for (const QString& part : AConnection.split(u';')) {
    const int eq = part.indexOf(u'=');
    if (eq > 0 && part.left(eq).trimmed().compare(QLatin1String("Database"), Qt::CaseInsensitive) == 0)
      return part.mid(eq + 1).trimmed();
  }
  return QString();
}

// A consistent copy of an SQLite database, also while others use it (outside any transaction).
void VacuumInto(const QString& ASource, const QString& ATarget) {
  const QString name = QStringLiteral("QUARLO_SENDDATA_%1").arg(quintptr(&ATarget));
  QString error;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(ASource);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
      error = db.lastError().text();
    } else {
      QSqlQuery q(db);
      if (!q.prepare(QStringLiteral("VACUUM INTO ?"))) error = q.lastError().text();
      else {
        q.addBindValue(ATarget);
        if (!q.exec()) error = q.lastError().text();
      }
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(name);
  if (!error.isEmpty()) throw EQuarloError::CreateStr(error, EC_QXO_Error);
}

bool IsSQLiteFile(const QString& AFile) {
  QFile f(AFile);
  return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// The transfer database: a project database of its own on the SQLite file (the template's
// copy), opened by the database's own open; closed and freed with the object, also after an
// error.
class TTransferDatabase {
 public:
  explicit TTransferDatabase(const QString& AFile) : FDatabase(TGClass_Database::CreateRoot()) {
    FDatabase->INIT_CreatePhysicalLink(FDC_DataBase, QLatin1String(kTransferLinkName));
    FDatabase->QXODatabase()->DatabaseSettings()->SetConnectionString(
        FDC_DataBase, QStringLiteral("DriverID=SQLite;Database=") + AFile);
    if (!FDatabase->INIT_OpenPhysicalLink(QString(), QString(), true) || !FDatabase->IsOpen())
      throw EQuarloError::CreateResFmt(QSM_TransferNotOpened, {AFile});
    FDatabase->PRJMAN_Prepare();
  }
  ~TTransferDatabase() {
    try {
      FDatabase->PROJECT_CloseAll();
      FDatabase->QuarloClose();
    } catch (...) {
    }
  }
  TGClass_Database& DB() { return *FDatabase; }

 private:
  TQuarloPtr<TGClass_Database> FDatabase;
};

// A new project of the transfer database named AName, with the author of ASource (when
// given) and created now; registered and opened.
TGClass_DatabaseProject* NewTransferProject(TGClass_Database& ATransfer, const QString& AName,
                                            const TGClass_DatabaseProject* ASource) {
  TGClass_DatabaseProject* project = ATransfer.PROJECT_Add();
  TGClass_ProjectParams* params = project->GetProjectParams();
  params->SetPrjName(AName);
  if (ASource) params->SetPrjAuthor(ASource->GetProjectParams()->PrjAuthor());
  params->SetPrjCreateDate(Now());
  params->SetPrjDatabaseName(ATransfer.DatabaseName());
  ATransfer.PROJECT_Create(*params);
  ATransfer.PROJECT_Open(*project);
  return project;
}

// The source database holds documents linked to the project (its own or its objects').
bool ProjectHasDocuments(TGClass_Database& ADatabase, const QString& AProjectID) {
  if (!ADatabase.DOCUMENTS_CanUse() ||
      !ADatabase.TABLE_Exists(TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("ADC_ADCLINK"))))
    return false;
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  TQXOTable rows;
  rows.FieldDefs.Add({QStringLiteral("PRJ_ID"), quardft_Text, 254, 0, ftString, 0});
  rows.AppendRecord(1)->SetStringValue(0, AProjectID);
  link.ReadTableContent(QStringLiteral("SELECT COUNT(*) FROM ") +
                            link.QXO_GetSchemaPrefixTabName(QStringLiteral("ADC_ADCLINK")) +
                            QStringLiteral(" WHERE PRJ_ID = :P0"),
                        rows, 0);
  return rows.RecordCount() > 0 && rows.Record(0)->GetStringValue(0).toLongLong() > 0;
}
}  // namespace

void ZipFilesWithPassword(const QStringList& AFiles, const QString& ABaseFolder, const QString& AZipFile,
                          const QString& APassword) {
  const QString temp = AZipFile + QStringLiteral(".part");
  QFile::remove(temp);
  int error = 0;
  zip_t* z = zip_open(QFile::encodeName(temp).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!z) RaiseZip(AZipFile, QString::number(error));
  const QByteArray password = APassword.toUtf8();
  for (const QString& file : AFiles) {
    const QByteArray name = ZipEntryName(file, ABaseFolder).toUtf8();
    zip_source_t* source = zip_source_file(z, QFile::encodeName(file).constData(), 0, -1);
    const zip_int64_t index = source ? zip_file_add(z, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
    if (index < 0) {
      if (source) zip_source_free(source);
      const QString why = QString::fromUtf8(zip_strerror(z));
      zip_discard(z);
      QFile::remove(temp);
      RaiseZip(AZipFile, why);
    }
    if (!APassword.isEmpty() && zip_file_set_encryption(z, zip_uint64_t(index), ZIP_EM_AES_256, password.constData()) < 0) {
      const QString why = QString::fromUtf8(zip_strerror(z));
      zip_discard(z);
      QFile::remove(temp);
      RaiseZip(AZipFile, why);
    }
  }
  if (zip_close(z) < 0) {
    const QString why = QString::fromUtf8(zip_strerror(z));
    zip_discard(z);
    QFile::remove(temp);
    RaiseZip(AZipFile, why);
  }
  QFile::remove(AZipFile);
  if (!QFile::rename(temp, AZipFile)) {
    QFile::remove(temp);
    RaiseZip(AZipFile, QStringLiteral("rename"));
  }
}

QString TGClass_PublicationMethodSendData::GetUserClassName() { return ResStr(QSM_TransferData); }

void TGClass_PublicationMethodSendData::InitRuntime() {
  TGClass_PublicationMethod::InitRuntime();
  DataSendMode = tsdm_Database;
  CanUseLayout = false;
  Password.clear();
  ArchiveContents.clear();
}

void TGClass_PublicationMethodSendData::InitMethod() {
  // The node's class tells what is sent; any other node sends the whole database.
  DataSendMode = tsdm_Database;
  if (QOMClass) {
    switch (QOMClass->NodeClassID()) {
      case QOM_ObjectNodeID: DataSendMode = tsdm_Location; break;
      case QOM_ProjectNodeID: DataSendMode = tsdm_Project; break;
      case QOM_ObjectQueryNodeID: DataSendMode = tsdm_Query; break;
      default: break;
    }
  }
  CanUseLayout = false;
}

void TGClass_PublicationMethodSendData::Zip(const QStringList& AFiles, const QString& ABase, const QString& AZip,
                                            const QString& APassword) {
  ZipFilesWithPassword(AFiles, ABase, AZip, APassword);
  for (const QString& f : AFiles) ArchiveContents << ExtractFileName(AZip) + QStringLiteral(": ") + ZipEntryName(f, ABase);
}

QString TGClass_PublicationMethodSendData::GetFile() {
  if (OnExportProgressBegin) OnExportProgressBegin(3);
  struct TEnd {
    TGClass_PublicationMethodSendData* M;
    ~TEnd() {
      if (M->OnExportProgressEnd) M->OnExportProgressEnd(M);
    }
  } end{this};
  if (OnExportProgress) OnExportProgress(1, 3, ResStr(QSM_Combination));
  const QString node = MakeValidFileName(QOMClass ? QOMClass->UserClassName() : QString());
  if (DataSendMode == tsdm_Database) return DatabaseArchive(node);
  const QString folder = IncludeTrailingPathDelimiter(FolderName);
  // The transfer database lives in a private folder beside the archive, so that a file of
  // its name in the target folder is neither overwritten nor deleted; the folder goes again
  // whatever follows: packed, cancelled or failed.
  QTemporaryDir work(folder + QStringLiteral(".quarlo-transfer-XXXXXX"));
  if (!work.isValid()) throw EQuarloError::CreateResFmt(QX_FileCouldNotBeCreated, {work.path()});
  const QString transfer = IncludeTrailingPathDelimiter(work.path()) + node + QStringLiteral(".MDB");
  CopyFileForced(SystemLibraryFolder() + QLatin1String(kTransferTemplate), transfer);
  try {
    switch (DataSendMode) {
      case tsdm_Project: ProjectCopy(transfer); break;
      case tsdm_Query:
        if (!QueryCopy(transfer)) return QString();
        break;
      default: ObjectCopy(transfer); break;
    }
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 1, QSM_CompilationFailed);
  }
  const QString archive = folder + node + QStringLiteral(".ZIP");
  if (Cancel) return QString();
  if (OnExportProgress) OnExportProgress(2, 3, ResStr(QSM_Compress));
  Zip({transfer}, work.path(), archive, Password);
  return archive;
}

QString TGClass_PublicationMethodSendData::DatabaseArchive(const QString& ANode) {
  QString file = DatabaseFile ? DatabaseFile() : QString();
  if (file.isEmpty() && Database && Database->QXODatabase())
    file = ConnectionFile(Database->QXODatabase()->DatabaseConnectionString());
  if (file.isEmpty() || !QFileInfo(file).isFile()) throw EQuarloError::CreateResFmt(3692, {file});
  // A node that tells no name: the archive takes the database file's name.
  const QString stem = ANode.isEmpty() ? QFileInfo(file).completeBaseName() : ANode;
  const QString archive = IncludeTrailingPathDelimiter(FolderName) + stem + QStringLiteral(".ZIP");
  if (OnExportProgress) OnExportProgress(2, 3, ResStr(QSM_Compress));
  if (IsSQLiteFile(file)) {
    // A database in use is copied whole and consistent before it is packed.
    QTemporaryDir temp;
    const QString copy = temp.filePath(ExtractFileName(file));
    VacuumInto(file, copy);
    Zip({copy}, temp.path(), archive, Password);
  } else {
    Zip({file}, ExtractFilePath(file), archive, Password);
  }
  return archive;
}

TGClass_DatabaseProject* TGClass_PublicationMethodSendData::NodeSourceProject() const {
  if (!Database || !QOMClass) return nullptr;
  const QString projectID = QOMClass->PRJ_ID();
  if (!Database->ProjectList()->FindProjectParams(projectID)) return nullptr;
  return Database->PROJECT_Needed(projectID);
}

void TGClass_PublicationMethodSendData::ProjectCopy(const QString& ATransferFile) {
  TGClass_DatabaseProject* source = NodeSourceProject();
  if (!source) return;
  const QString projectID = QOMClass->PRJ_ID();
  TAddObjectOptions options = kProjectCopyOptions;
  if (ProjectHasDocuments(*Database, projectID)) options |= DocumentOption_HandleDocuments;
  TTransferDatabase transfer(ATransferFile);
  TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
  access->PROJECT_CopyToSendData(*Database, transfer.DB(), *source, options);
}

void TGClass_PublicationMethodSendData::CopyObject(TGClass_Database& ATransfer, const QString& ATransferProjectID,
                                                   const QString& AProjectID, qint32 AObjectID) {
  TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(Database);
  access->OBJECT_LoadData(*Database, *object, AProjectID, AObjectID);
  const QString type = object->ObjectDescriptor();
  ATransfer.OBJECT_PrepareLinkedObjectTypes(type, Database->ObjectTypeDefinitions(), ATransferProjectID, 0,
                                            TLTO_TabSet(), TLTO_TabSet());
  // Into another database: the object in the versions of its types there.
  TQuarloPtr<TGClass_QuarloObject> copy = TGClass_QuarloObject::Database_Create(&ATransfer);
  object->IMPORT_AssignObjectTypeVersions(copy.get(), ATransfer.ObjectTypeDefinitions(), false);
  copy->LocRegOptions = object->LocRegOptions;
  access->OBJECT_Add(Database, ATransfer, *copy, ATransferProjectID, kObjectCopyOptions, kObjectFormulaOptions,
                     QStringList{type});
}

bool TGClass_PublicationMethodSendData::QueryCopy(const QString& ATransferFile) {
  if (!Database || !QOMClass) return true;
  QOMClass->Expand(false);
  TGClass_GQQuery* query = QOMClass->ExecutedObjectQuery();
  const int count = query ? query->ObjectCount() : 0;
  TGClass_DatabaseProject* source = count > 0 ? Database->PROJECT_Needed(query->ObjectAt(0)->PRJID()) : nullptr;
  TTransferDatabase transfer(ATransferFile);
  TGClass_DatabaseProject* project = NewTransferProject(transfer.DB(), QOMClass->UserClassName(), source);
  const QString projectID = project->DatabaseProject_ProjectID();
  transfer.DB().MEASUREMENTS_AddDataTypes(*Database, QString());
  if (OnExportProgressBegin) OnExportProgressBegin(count + 1);
  struct TEnd {
    TGClass_PublicationMethodSendData* M;
    ~TEnd() {
      if (M->OnExportProgressEnd) M->OnExportProgressEnd(M);
    }
  } end{this};
  for (int i = 0; i < count && !Cancel; ++i) {
    TGClass_GQResultObject* result = query->ObjectAt(i);
    if (OnExportProgress) OnExportProgress(i + 1, count + 1, result->VisName());
    if (Cancel) break;
    CopyObject(transfer.DB(), projectID, result->PRJID(), result->LocationID());
  }
  return !Cancel;
}

void TGClass_PublicationMethodSendData::ObjectCopy(const QString& ATransferFile) {
  TGClass_DatabaseProject* source = NodeSourceProject();
  if (!source) return;
  const QString projectID = QOMClass->PRJ_ID();
  TTransferDatabase transfer(ATransferFile);
  TGClass_DatabaseProject* project = NewTransferProject(transfer.DB(), QOMClass->UserClassName(), source);
  transfer.DB().MEASUREMENTS_AddDataTypes(*Database, projectID);
  CopyObject(transfer.DB(), project->DatabaseProject_ProjectID(), projectID, QOMClass->LOC_ID());
}

void TGClass_PublicationMethodSendData::Execute() {
  if (Cancel) return;
  ArchiveContents.clear();
  // The archives go only into a folder the user chose, never into the root or working folder.
  if (FolderName.trimmed().isEmpty()) throw EQuarloError::CreateRes(QSM_NoTargetFolder, EC_ValidationError);
  // The configuration holds the logins of the databases: it is packed only under a password.
  if (IncludeConfig && Password.isEmpty()) throw EQuarloError::CreateRes(QSM_ConfigNeedsPassword);
  const QString archive = GetFile();
  if (Cancel || archive.isEmpty()) return;
  const QString folder = IncludeTrailingPathDelimiter(FolderName);
  if (IncludeLayout) {
    auto* layout = QuarloDynCast<TGClass_Graphic>(GGrafik.GraphicData.get());
    if (layout) {
      const QString name = MakeValidFileName(layout->GetPrintFileName());
      QByteArray stream = layout->SaveQuarloClassToBytes();
      ZipStreamInPlace(stream, name + QStringLiteral(".QLO"));
      WriteWholeFile(folder + name + QStringLiteral(".ZIP"), stream);
      ArchiveContents << name + QStringLiteral(".ZIP: ") + name + QStringLiteral(".QLO");
    }
  }
  if (IncludeConfig) {
    // The configuration is packed under the shared progress window.
    const TProgressScope progress(QSM_Combination, 0);
    QString base;
    QStringList entries;
    if (ConfigurationFiles) {
      entries = ConfigurationFiles(base);
    } else if (TGClass_QuarloConfig* config = QuarloConfig()) {
      TGClass_QuarloConfigSystem* s = config->ConfigSystem();
      base = s->GetProgramDataFolder();
      entries = {s->SyslibFolder, s->GetConfigFolder(), s->GetQueryDefFolder(), s->GetSourceFolder(),
                 config->GetQuarloIniFileName()};
    }
    QStringList files;
    for (const QString& e : entries) {
      if (QFileInfo(e).isFile()) {
        files << e;
        continue;
      }
      if (!QFileInfo(e).isDir()) continue;
      QDirIterator it(e, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
      QStringList found;
      while (it.hasNext()) found << it.next();
      found.sort();
      files << found;
    }
    Zip(files, base, folder + ResStr(QSM_Configuration) + QStringLiteral(".ZIP"), Password);
  }
}
