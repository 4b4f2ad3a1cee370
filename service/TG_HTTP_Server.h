#pragma once
// The configuration of the service's HTTP server below the service root: port and folders,
// data pools, data endpoints, resource configuration with its web apps, web administrator,
// and the HTML templates and data publications held in files of their own.

#include <QList>
#include <QString>
#include <memory>
#include <mutex>

#include "objectmodel/Quarlo.Streams.h"
#include "base/Codes.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"
#include "objectmodel/TG_OBJ.h"
#include "config/TG_UsersAndGroups.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "service/TG_HTTP_ServerErrorStack.h"
#include "service/TG_HTTP_Datapool.h"

class TGClass_HTTP_Datapool;
class TGClass_HTTP_ServerErrorStack;
class TGClass_UserRestrictions;
class TGClass_LocalizeStrings;
class TGClass_HTTP_ServerConfig;

// Where a user snippet takes effect (stored as a byte): the whole page, or only inside the
// quick settings.
enum TEffectiveSection : quint8 { es_All = 0, es_QuickSettings = 1 };

class TGClass_HTTP_Templates;
class TGClass_HTTP_DataPublisher;

class TGClass_HTTP_Datapools : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_Datapools, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_HTTP_Datapool, tcfb_allbuttons))
 public:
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
  QUARLO_PROPERTIES((String, 1, URLPathInfo),
                    (Path, 2, IndexPage),
                    (Child, 3, UserRestrictions, TGClass_UserRestrictions, 2),
                    (Child, 4, DescriptionLocalizeStrings, TGClass_LocalizeStrings, 1))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 203; }
  // The start page as stored, with the path macros folded in.
  QString IndexPageHint() const { return GetPVString(2); }

 protected:
  TGClass_HTTP_WebApp() = default;
};

class TGClass_HTTP_WebApps : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_WebApps, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_HTTP_WebApp, tcfb_allbuttons))
 public:
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 253; }

 protected:
  TGClass_HTTP_WebApps() = default;
};

class TGClass_HTTP_ResourceConfiguration : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_ResourceConfiguration, TG_Quarlo)
  QUARLO_PROPERTIES((Path, 1, Path),
                    (Path, 2, HTMLMasterTemplate),
                    (Child, 3, HTTP_WebApps, TGClass_HTTP_WebApps, 1))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 70; }
  QString PathHint() const { return GetPVString(1); }
  QString HTMLMasterTemplateHint() const { return GetPVString(2); }

 protected:
  TGClass_HTTP_ResourceConfiguration() = default;
};

// The web administrator. Its operations run on requests that the service has already
// authenticated with AdminLoginAllowed.
class TGClass_HTTP_Admin : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_Admin, TG_Quarlo)
  // No built-in password: 4 stays empty until an administrator sets one.
  QUARLO_PROPERTIES((GetOnly(Path), 1, HTMLLoginTemplate),
                    (String, 3, AdminUserName, QStringLiteral("Administrator")),
                    (Secret, 4, AdminPassword))
 public:
  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 334; }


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
  QUARLO_PROPERTIES((Child, 1, HTTP_Endpoint_GetData, TGClass_HTTP_Endpoint_GetData, 1),
                    (Child, 2, HTTP_Endpoint_SetData, TGClass_HTTP_Endpoint_SetData, 2),
                    (Child, 3, HTTP_Endpoint_NewData, TGClass_HTTP_Endpoint_NewData, 3))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }

 protected:
  TGClass_HTTP_Endpoints() = default;
};

class TGClass_HTTP_UserSnippet : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_UserSnippet, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, id),
                    (String, 2, Content),
                    (Enum, 3, EffectiveSection, TEffectiveSection, es_All))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 508; }

 protected:
  TGClass_HTTP_UserSnippet() = default;
};

class TGClass_HTTP_UserSnippets : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_UserSnippets, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_HTTP_UserSnippet, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 507; }

 protected:
  TGClass_HTTP_UserSnippets() = default;
};

class TGClass_HTTP_QVCs : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_QVCs, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, QVC_ScaleParamsVerScale, TGClass_QVC_ScaleParamsVerScale, 1),
                    (Child, 2, QVC_ScaleParamsHorScale, TGClass_QVC_ScaleParamsHorScale, 2),
                    (Child, 3, QVC_DataSeqRangeSelElement, TGClass_QVC_DataSeqRangeSelElement, 3),
                    (Child, 4, QVC_TimeLineStartRelative, TGClass_QVC_TimeLineStartRelative, 4),
                    (Child, 5, QVC_TimeLineAxisRange, TGClass_QVC_TimeLineAxisRange, 5),
                    (Child, 6, QVC_SelectionSelElement, TGClass_QVC_SelectionSelElement, 6),
                    (String, 7, BeforeQVC, DefaultBeforeQVC()),
                    (String, 8, AfterQVC, DefaultAfterQVC()))
  // The form around the quick settings.
  static QString DefaultBeforeQVC();
  static QString DefaultAfterQVC();

 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 189; }

 protected:
  TGClass_HTTP_QVCs() = default;
};

class TGClass_HTTP_Templates : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_HTTP_Templates, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, HTTP_QVCs, TGClass_HTTP_QVCs, 1),
                    (Child, 2, HTTP_UserSnippets, TGClass_HTTP_UserSnippets, 2))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 34; }
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

 protected:
  TGClass_HTTP_Templates() = default;
};

class TGClass_HTTP_DataPublications : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_DataPublications, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TG_Quarlo))
 public:
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 461; }
  // Every publication in its order; one this program keeps as stored shows its stored name
  // and picture.
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_HTTP_DataPublications() = default;
};

// The name and picture of an object kept as stored because its class is not built in this
// program (a publication element read from the publisher file): its stored name (property 1),
// else the name its class gives an unnamed element, else its class name; its class's
// picture. Empty and -1 for any other object.
QString StoredElementName(TG_Quarlo* Element);
qint32 StoredElementImage(TG_Quarlo* Element);

class TGClass_HTTP_DataPublisher : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_HTTP_DataPublisher, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, HTTP_DataPublications, TGClass_HTTP_DataPublications, 1))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 64; }
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

 protected:
  TGClass_HTTP_DataPublisher() = default;
};

class TGClass_HTTP_ServerConfig : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_ServerConfig, TG_Quarlo)
  QUARLO_PROPERTIES((Word32, 1, Port, 8090),
                    (Path, 3, LogFileFolder),
                    (Path, 4, ErrorPageHTML),
                    (String, 5, BaseURL),
                    (Child, 6, Datapools, TGClass_HTTP_Datapools, 1),
                    (Child, 8, ResourceConfiguration, TGClass_HTTP_ResourceConfiguration),
                    (String, 9, MainPageTitle, QStringLiteral("Quarlo Server")),
                    (Byte, 10, ServerLanguageID, gstr_english),
                    (Bool, 11, AllowHTTPAdmin, false),
                    (Child, 12, Admin, TGClass_HTTP_Admin),
                    (Plain(String), 13, Prop13, NewGuidText()),
                    (Path, 15, LoginPageHTML),
                    (Child, 17, HTTP_Endpoints, TGClass_HTTP_Endpoints, 2))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  QString GetGUID() override { return GetPVString(13); }
  void GetJSONExportPropertyNames(QStringList& AList) override;
  void TreeViewUI_CreateChildNodes() override;

  QString LogFileFolderHint() const { return GetPVString(3); }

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
  QUARLO_PROPERTIES((Child, 1, ServerConfig, TGClass_HTTP_ServerConfig, 1),
                    (Child, 2, ServerErrorStack, TGClass_HTTP_ServerErrorStack))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 297; }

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
