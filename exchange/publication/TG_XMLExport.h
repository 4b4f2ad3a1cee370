#pragma once
// The XML export: the template collection of the installation ("XMLTemplates.qxc", 656/657,
// stream 3.0; a 1.x file is read with 8-bit texts), the export options (1205, 1207-1209:
// template, folder, file or zip target, log; the zip and log names from one moment), and the
// publication method (1248) that writes one XML file per object of a query or an object
// node, optionally through a post-processing style sheet (no file, folder or network access
// from the sheet), into the export folder or one zip archive, with a log of the errors.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

#include "exchange/publication/TG_PublicationMethods.h"
#include "exchange/publication/TG_XMLTransform.h"

class TGClass_GQResultObject;

class TGClass_XML_Documents : public TG_Quarlo {
  QUARLO_CLASS(TGClass_XML_Documents, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_XML_Document, tcfb_SpecialButtonSet))
 public:
  // The first template of that name; nullptr when none.
  TGClass_XML_Document* FindByName(const QString& ADisplayName) const;
  // A template read from a template file, named after the file (folder and extension cut).
  TGClass_XML_Document* ImportTemplateFile(const QString& AFileName);
  TG_Quarlo* ImportQuarloClass() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 270; }
  void InitHelp() override { SetHelpClassID(5510); }

 protected:
  TGClass_XML_Documents() = default;
};

class TGClass_XML_TemplateConfig : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_XML_TemplateConfig, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, XML_Documents, TGClass_XML_Documents, 1))
 public:
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  void LoadQuarloClassFromStream(TQuarloStream& S) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  void InitHelp() override { SetHelpClassID(5511); }

 protected:
  TGClass_XML_TemplateConfig() = default;
};

enum TExportTarget : quint8 { xmlET_File, xmlET_ZipFile };

// The program-data folder's "Export" folder when it exists, else empty.
QString DefaultXMLExportFolder();

class TGClass_XML_ExportOptionsFile : public TG_Quarlo {
  QUARLO_CLASS(TGClass_XML_ExportOptionsFile, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, OverrideExisting, true))
 protected:
  TGClass_XML_ExportOptionsFile() = default;
};

class TGClass_XML_ExportTargetOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_XML_ExportTargetOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, XML_ExportOptionsFile, TGClass_XML_ExportOptionsFile))
 protected:
  TGClass_XML_ExportTargetOptions() = default;
};

class TGClass_XML_ExportLogOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_XML_ExportLogOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, WriteLog, true))
 protected:
  TGClass_XML_ExportLogOptions() = default;
};

class TGClass_XML_ExportOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_XML_ExportOptions, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, TemplateName), (Path, 2, ExportFolder, DefaultXMLExportFolder()),
                    (Enum, 3, ExportTarget, TExportTarget, xmlET_File),
                    (Child, 4, XML_ExportTargetOptions, TGClass_XML_ExportTargetOptions),
                    (Child, 5, XML_ExportLogOptions, TGClass_XML_ExportLogOptions))
 public:
  // The moment the names are made of; tests set it.
  static std::function<QDateTime()>& Clock();
  QString ExportZipFileName();
  QString ExportLogFileName();
  bool ExportFolderOK() const;
  bool CanWriteFile(const QString& AName) const;
  bool OverrideExisting() const;
  bool WriteLog() const;
  void InitRuntime() override;

 protected:
  TGClass_XML_ExportOptions() = default;

 private:
  QString DateTimeFileName();
  QString FDateTimeFileName;
};

enum TExportMode : quint8 { em_Query, em_singleObject };

class TGClass_PublicationMethodExportXML : public TGClass_PublicationMethod {
  QUARLO_CLASS(TGClass_PublicationMethodExportXML, TGClass_PublicationMethod)
  QUARLO_PROPERTIES((Child, 6, ExportOptions, TGClass_XML_ExportOptions))
 public:
  TGClass_XML_TemplateConfig* TemplateColl() const;
  TGClass_XML_Document* CurrentTemplate() const;
  TExportMode ExportMode = em_Query;
  bool ExportRunning = false;
  bool AutoStart = false;
  QDateTime StartTime;
  qint32 CurrentExportCount = 0;
  qint32 FMaxTodo = 0;
  qint32 FZeitProDurchlauf = 0;
  bool FExportErrorOccured = false;
  // Documents of this run counted for the time estimate.
  qint32 RunExportCount = 0;
  // Objects of a query run whose export failed (load error, full disk, ...).
  qint32 FailedObjectCount = 0;

  std::function<void(int APanelIndex, const QString& AText)> OnProgressTextMessage;
  std::function<void(const QString& AFileName)> OnSingleItemStart;
  std::function<void(int ARowNumber, int AResultSize, int AImageIndex)> OnSingleItemFinish;
  std::function<void(int ARowNumber, QStringList* AErrorData)> OnProgressEventErrorDoc;
  std::function<void(const QString& AFileName)> OnCanNotWriteFile;
  // Loads one object into the copy's object; the default reads it from the database.
  std::function<void(TGClass_XML_Document& ACopy, TGClass_GQResultObject& AResult)> ObjectLoader;
  // The moment of the time estimate; tests set it.
  static std::function<QDateTime()>& Clock();
  // The template file of the installation; tests set it (empty: the core configuration's).
  static QString& TemplateFileOverride();

  void InitMethod() override;
  bool GetExecuteEnabled() override;
  void Execute() override;
  void SaveTemplateCollection();
  qint32 MethodVUID() override { return 43; }
  QString GetUserClassName() override;
  void InitHelp() override { SetHelpClassID(7079); }
  void InitRuntime() override;
  void FreeRuntime() override;

  // The transformed document as the file a user gets: the style sheet applied when it is
  // set, re-indented, UTF-8 with or without a byte-order mark. Failures are recorded on the
  // copy (eet_XMLTransform) and give empty bytes.
  QByteArray PostProcess(TGClass_XML_Document& ACopy);

 protected:
  TGClass_PublicationMethodExportXML() = default;

 private:
  void QueryRun(TGClass_XML_Document& ATemplate);
  void SingleObjectRun(TGClass_XML_Document& ATemplate);
  void ExportObject(TGClass_XML_Document& ATemplate, const QString& AFile, TGClass_GQResultObject& AResult,
                    int ARowNumber);
  void WriteDocument(TGClass_XML_Document& ACopy);
  void ReportFailure(int ARowNumber, const QString& AName, const QString& AMessage);
  void CloseZip();
  static QString TemplateFile();

  TQuarloPtr<TG_Quarlo> FXMLTemplateColl;
  struct TZip;
  TZip* FZipArchiv = nullptr;  // owned
  QString FPostProcSheetFile;
  QString FPostProcXSLT;
  TQuarloPtr<TG_Quarlo> FSingleResult;
};

