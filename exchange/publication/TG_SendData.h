#pragma once
// The transfer of data (1272): the database file of a database node, or a transfer database
// (an SQLite file made from the system library's "dbtemplate04.sys") filled with the node's
// project, the objects of its query or its one object, packed into a zip archive, protected
// with AES-256 when a password is given, in a folder the user chooses; the current layout and
// the installation's configuration as further archives. An included
// configuration needs a password, since it holds the database logins; every archive's entries
// are listed in the run's protocol (`ArchiveContents`).

#include <QStringList>
#include <functional>

#include "config/TG_DatabaseSettingsDocuments.h"  // TADCAddGraphic
#include "exchange/publication/TG_PublicationMethods.h"

class TGClass_DatabaseProject;

enum TSendDataMode : quint8 { tsdm_Database, tsdm_Project, tsdm_Query, tsdm_Location };

// Packs the files (entries relative to ABaseFolder) into AZipFile, replacing it; with a
// password every entry is encrypted with AES-256. Written beside the target and renamed into
// place; nothing is left on failure.
void ZipFilesWithPassword(const QStringList& AFiles, const QString& ABaseFolder, const QString& AZipFile,
                          const QString& APassword);

class TGClass_PublicationMethodSendData : public TGClass_PublicationMethod {
  QUARLO_CLASS(TGClass_PublicationMethodSendData, TGClass_PublicationMethod)
 public:
  TSendDataMode DataSendMode = tsdm_Database;
  bool IncludeLayout = false;
  bool IncludeConfig = false;
  bool IncludePassword = false;
  bool Support = false;
  QString Password;  // never stored
  QPoint PopupPos;
  bool CanUseLayout = false;
  TADCAddGraphic GGrafik;
  QString FolderName;
  // The entries of every archive written by the last run, "archive: entry".
  QStringList ArchiveContents;
  // The database file of the node's database (the default reads the connection's
  // "Database=" part); tests set it.
  std::function<QString()> DatabaseFile;
  // The folders and files of the configuration archive and the folder they are stored
  // relative to (the default: the system library, configuration, query-definition and
  // source folders and the core ini file, relative to the program-data folder).
  std::function<QStringList(QString& ABaseFolder)> ConfigurationFiles;

  void InitMethod() override;
  QString GetFile();
  void Execute() override;
  qint32 MethodVUID() override { return 33; }
  QString GetUserClassName() override;
  void InitHelp() override { SetHelpClassID(97); }
  void InitRuntime() override;

 protected:
  TGClass_PublicationMethodSendData() = default;

 private:
  QString DatabaseArchive(const QString& ANode);
  // The project of the node when the database lists it, else nullptr.
  TGClass_DatabaseProject* NodeSourceProject() const;
  // The three fillings of the transfer database (its file ATransferFile).
  void ProjectCopy(const QString& ATransferFile);
  bool QueryCopy(const QString& ATransferFile);  // false when cancelled
  void ObjectCopy(const QString& ATransferFile);
  void CopyObject(TGClass_Database& ATransfer, const QString& ATransferProjectID, const QString& AProjectID,
                  qint32 AObjectID);
  void Zip(const QStringList& AFiles, const QString& ABase, const QString& AZip, const QString& APassword);
};
