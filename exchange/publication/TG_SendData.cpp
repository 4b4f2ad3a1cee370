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
#include "base/Quarlo.Zip.h"
#include "config/TG_QuarloConfig.h"
#include "database/QXO_BASE.h"
#include "graphics/documents/TG_Graphic.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"

namespace {
constexpr quint16 QSM_TransferData = 10441;
constexpr quint16 QSM_Combination = 2482;
constexpr quint16 QSM_Compress = 2913;
constexpr quint16 QSM_Configuration = 2712;
constexpr quint16 QSM_ConfigNeedsPassword = 20551;
constexpr quint16 QSM_TransferModeNotBuilt = 20552;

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
  DataSendMode = tsdm_Database;
  if (QOMClass) {
    switch (QOMClass->NodeClassID()) {
      case QOM_ObjectQueryNodeID: DataSendMode = tsdm_Query; break;
      default:
        if (QOMClass->NodeClassID() != QOM_DatabaseNodeID && QOMClass->IsObjectManagerNode())
          DataSendMode = QOMClass->LOC_ID() > 0 ? tsdm_Location : tsdm_Project;
        break;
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
  if (DataSendMode != tsdm_Database) throw EQuarloError::CreateRes(QSM_TransferModeNotBuilt);
  QString file = DatabaseFile ? DatabaseFile() : QString();
  if (file.isEmpty() && Database && Database->QXODatabase())
    file = ConnectionFile(Database->QXODatabase()->DatabaseConnectionString());
  if (file.isEmpty() || !QFileInfo(file).isFile()) throw EQuarloError::CreateResFmt(3692, {file});
  // A node that tells no name: the archive takes the database file's name.
  const QString stem = node.isEmpty() ? QFileInfo(file).completeBaseName() : node;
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

void TGClass_PublicationMethodSendData::Execute() {
  if (Cancel) return;
  ArchiveContents.clear();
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
