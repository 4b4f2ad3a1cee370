#pragma once
// The configuration of the service's HTTP server below the service root: port and folders,
// data pools, data endpoints, resource configuration with its web apps, web administrator,
// and the HTML templates and data publications held in files of their own.

#include <QList>
#include <QString>
#include <memory>
#include <mutex>

#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_OBJ.h"

class TGClass_HTTP_Datapool;
class TGClass_HTTP_ServerErrorStack;
class TGClass_UserRestrictions;
class TGClass_LocalizeStrings;
class TGClass_HTTP_Templates;
class TGClass_HTTP_DataPublisher;
class TGClass_HTTP_ServerConfig;

class TGClass_HTTP_Datapools : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_Datapools, TG_Quarlo)
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 129; }
  QList<TGClass_HTTP_Datapool*> Datapools() const;
  TGClass_HTTP_Datapool* AddDatapool();
  // A new pool with the properties the JSON object names; nullptr for text that is no
  // JSON object.
  TG_Quarlo* AddCollectionClassItemFromJSON(const QString& AJSONString, TQuarloStream* AStream) override;
  // The first pool marked as default web site (property 12 of a data pool); none here,
  // since pools of this model carry no such mark.
  TGClass_HTTP_Datapool* DefaultWebsite() const;

 protected:
  TGClass_HTTP_Datapools() = default;
};

class TGClass_HTTP_WebApp : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_WebApp, TG_Quarlo)
 public:
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 203; }
  QString URLPathInfo() const { return GetPVString(1); }
  void SetURLPathInfo(const QString& v) { SetPVString(1, v); }

 protected:
  TGClass_HTTP_WebApp() = default;
};

class TGClass_HTTP_WebApps : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_WebApps, TG_Quarlo)
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 253; }

 protected:
  TGClass_HTTP_WebApps() = default;
};

class TGClass_HTTP_ResourceConfiguration : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_ResourceConfiguration, TG_Quarlo)
 public:
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 70; }
  QString Path() const { return GetPVPathString(1); }
  QString PathHint() const { return GetPVString(1); }
  QString HTMLMasterTemplate() const { return GetPVPathString(2); }
  QString HTMLMasterTemplateHint() const { return GetPVString(2); }
  TGClass_HTTP_WebApps* HTTP_WebApps() const;

 protected:
  TGClass_HTTP_ResourceConfiguration() = default;
};

// The web administrator. Its operations run on requests that the service has already
// authenticated with AdminLoginAllowed.
class TGClass_HTTP_Admin : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_Admin, TG_Quarlo)
 public:
  void InitProperties() override;
  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 334; }

  QString HTMLLoginTemplate() const { return GetPVPathString(1); }
  QString AdminUserName() const { return GetPVString(3); }
  void SetAdminUserName(const QString& v) { SetPVString(3, v); }
  QString AdminPassword() const { return GetPVString(4); }
  void SetAdminPassword(const QString& v) { SetPVString(4, v); }

  // Web administration is enabled in the configuration and the name and a non-empty stored
  // password match (constant-time comparison). There is no built-in password: an empty one
  // keeps the web administration off.
  bool AdminLoginAllowed(const QString& AUserName, const QString& APassword) const;

  // "Method=...&GUID=...&Data=..." requests; see the names in AdminProcedureNames.
  QString DoAdminRequest(const QString& ARequestContent);
  // Adds a web layout to a data pool from the "Data" JSON and the uploaded layout stream.
  QString DoAdminUpload(const QString& ARequestContent, TQuarloStream& AStream);
  static QStringList AdminProcedureNames();

  QString ADMIN_restartHTTP(const QString& ARequestContent);
  QString ADMIN_ErrorList(const QString& ARequestContent);
  QString ADMIN_databaseList(const QString& ARequestContent);
  QString ADMIN_Add(const QString& ARequestContent);
  QString ADMIN_Modify(const QString& ARequestContent);
  QString ADMIN_Delete(const QString& ARequestContent);

 protected:
  TGClass_HTTP_Admin() = default;

 private:
  TGClass_HTTP_ServerConfig* ServerConfig() const;
  TG_Quarlo* FindByGUID(const QString& AGUID) const;
  QString ConfigurationJSON() const;
};

class TGClass_HTTP_Endpoint : public TG_Quarlo {
  QUARLO_ABSTRACT_CLASS(TGClass_HTTP_Endpoint, TG_Quarlo)
 public:
  void InitProperties() override;
  qint32 GetImageIndex() override { return 110; }
  TGClass_UserRestrictions* UserRestrictions() const;

 protected:
  TGClass_HTTP_Endpoint() = default;
};

class TGClass_HTTP_Endpoint_GetData : public TGClass_HTTP_Endpoint {
  QUARLO_CLASS(TGClass_HTTP_Endpoint_GetData, TGClass_HTTP_Endpoint)
 public:
  QString GetUserClassName() override { return QStringLiteral("/GetData"); }

 protected:
  TGClass_HTTP_Endpoint_GetData() = default;
};

class TGClass_HTTP_Endpoint_SetData : public TGClass_HTTP_Endpoint {
  QUARLO_CLASS(TGClass_HTTP_Endpoint_SetData, TGClass_HTTP_Endpoint)
 public:
  QString GetUserClassName() override { return QStringLiteral("/SetData"); }

 protected:
  TGClass_HTTP_Endpoint_SetData() = default;
};

class TGClass_HTTP_Endpoint_NewData : public TGClass_HTTP_Endpoint {
  QUARLO_CLASS(TGClass_HTTP_Endpoint_NewData, TGClass_HTTP_Endpoint)
 public:
  QString GetUserClassName() override { return QStringLiteral("/NewData"); }

 protected:
  TGClass_HTTP_Endpoint_NewData() = default;
};

class TGClass_HTTP_Endpoints : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_Endpoints, TG_Quarlo)
 public:
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }

 protected:
  TGClass_HTTP_Endpoints() = default;
};

class TGClass_HTTP_UserSnippet : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_UserSnippet, TG_Quarlo)
 public:
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 508; }
  QString id() const { return GetPVString(1); }
  void Setid(const QString& v) { SetPVString(1, v); }
  QString Content() const { return GetPVString(2); }
  void SetContent(const QString& v) { SetPVString(2, v); }

 protected:
  TGClass_HTTP_UserSnippet() = default;
};

class TGClass_HTTP_UserSnippets : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_UserSnippets, TG_Quarlo)
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 507; }

 protected:
  TGClass_HTTP_UserSnippets() = default;
};

class TGClass_HTTP_QVCs : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_QVCs, TG_Quarlo)
 public:
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 189; }
  QString BeforeQVC() const { return GetPVString(7); }
  QString AfterQVC() const { return GetPVString(8); }

 protected:
  TGClass_HTTP_QVCs() = default;
};

class TGClass_HTTP_Templates : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_HTTP_Templates, TG_Quarlo)
 public:
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 34; }
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  TGClass_HTTP_QVCs* HTTP_QVCs() const;
  TGClass_HTTP_UserSnippets* HTTP_UserSnippets() const;

 protected:
  TGClass_HTTP_Templates() = default;
};

class TGClass_HTTP_DataPublications : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_DataPublications, TG_Quarlo)
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 461; }

 protected:
  TGClass_HTTP_DataPublications() = default;
};

class TGClass_HTTP_DataPublisher : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_HTTP_DataPublisher, TG_Quarlo)
 public:
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 64; }
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  TGClass_HTTP_DataPublications* HTTP_DataPublications() const;

 protected:
  TGClass_HTTP_DataPublisher() = default;
};

class TGClass_HTTP_ServerConfig : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_ServerConfig, TG_Quarlo)
 public:
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  QString GetGUID() override { return GetPVString(13); }
  void GetJSONExportPropertyNames(QStringList& AList) override;
  void TreeViewUI_CreateChildNodes() override;

  quint32 Port() const { return GetPVWord32(1); }
  void SetPort(quint32 v) { SetPVWord32(1, v); }
  QString LogFileFolder() const { return GetPVPathString(3); }
  void SetLogFileFolder(const QString& v) { SetPVPathString(3, v); }
  QString LogFileFolderHint() const { return GetPVString(3); }
  QString ErrorPageHTML() const { return GetPVPathString(4); }
  QString BaseURL() const { return GetPVString(5); }
  QString MainPageTitle() const { return GetPVString(9); }
  quint8 ServerLanguageID() const { return GetPVByte(10); }
  void SetServerLanguageID(quint8 v) { SetPVByte(10, v); }
  bool AllowHTTPAdmin() const { return GetPVBoolean(11); }
  void SetAllowHTTPAdmin(bool v) { SetPVBoolean(11, v); }
  QString LoginPageHTML() const { return GetPVPathString(15); }

  TGClass_HTTP_Datapools* Datapools() const;
  TGClass_HTTP_ResourceConfiguration* ResourceConfiguration() const;
  TGClass_HTTP_Admin* Admin() const;
  TGClass_HTTP_Endpoints* HTTP_Endpoints() const;
  // The templates and the data publisher: read from their files beside the service
  // configuration on first use, kept until reloaded.
  TGClass_HTTP_Templates* GetTemplates();
  TGClass_HTTP_DataPublisher* GetDataPublisher();
  TGClass_HTTP_Templates* HeldTemplates() const { return FTemplates.get(); }
  TGClass_HTTP_DataPublisher* HeldDataPublisher() const { return FDataPublisher.get(); }
  void ReloadTemplates();
  void ReloadDataPublisher();
  // The key that signs the service's permission tokens: new for every configuration object,
  // never stored.
  QString JWTKey() const { return FJWTKey; }

 protected:
  TGClass_HTTP_ServerConfig();
  ~TGClass_HTTP_ServerConfig() override;

 private:
  TQuarloPtr<TGClass_HTTP_Templates> FTemplates;
  TQuarloPtr<TGClass_HTTP_DataPublisher> FDataPublisher;
  QString FJWTKey;
};

class TGClass_HTTP_Server : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_Server, TG_Quarlo)
 public:
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 297; }

  TGClass_HTTP_ServerConfig* ServerConfig() const;
  TGClass_HTTP_ServerErrorStack* ServerErrorStack() const;
  std::mutex* HTTPServerLock() const { return FLock_HTTPServer.get(); }
  bool LogFileFolderOK() const;
  // Records an error in the error stack under the server's lock.
  void AddHTTPError(quint8 AErrorCategorie, const QString& AMessage, const QString& ASourceURL);

 protected:
  TGClass_HTTP_Server();
  ~TGClass_HTTP_Server() override;

 private:
  std::unique_ptr<std::mutex> FLock_HTTPServer;
};
