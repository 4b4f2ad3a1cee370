#pragma once
// Permission tokens: what one web user may reach (data pools with their layouts, web apps,
// raw data sets, endpoints). The token travels signed: its class JSON text with an expiry
// time, signed with the HTTP server configuration's key (HMAC-SHA-256), so that a client
// can neither forge nor prolong one.

#include <QString>

#include "objectmodel/TG_OBJ.h"
#include "platform/DateTime.h"

class TGClass_StringList;

class TGClass_Permission_Datapool : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Permission_Datapool, TG_Quarlo)
 public:
  void InitProperties() override;
  QString GetUserClassName() override { return GetPVString(1); }
  TGClass_StringList* Layouts() const;

 protected:
  TGClass_Permission_Datapool() = default;
};

class TGClass_Permission_Datapools : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Permission_Datapools, TG_Quarlo)
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_Permission_Datapools() = default;
};

class TGClass_Permission_WebApp : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Permission_WebApp, TG_Quarlo)
 public:
  void InitProperties() override;
  QString GetUserClassName() override { return GetPVString(1); }

 protected:
  TGClass_Permission_WebApp() = default;
};

class TGClass_Permission_WebApps : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Permission_WebApps, TG_Quarlo)
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_Permission_WebApps() = default;
};

class TGClass_Permission_Token : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Permission_Token, TG_Quarlo)
 public:
  void InitProperties() override;

  TG_Quarlo* Permission_Datapools() const { return GetChildObject(1); }
  TG_Quarlo* Permission_WebApps() const { return GetChildObject(2); }
  TGClass_StringList* Permission_RawDataSets() const;
  QString UserDisplayName() const { return GetPVString(4); }
  QString UserLoginName() const { return GetPVString(5); }
  void SetUserLoginName(const QString& v) { SetPVString(5, v); }
  TGClass_StringList* Permission_Endpoints() const;

  // Exact, case-sensitive comparisons.
  bool WebSiteAvailable(const QString& AName) const;
  bool WebAppAvailable(const QString& AURLPathInfo) const;
  bool LayoutAvailable(const QString& AWebsiteName, const QString& ALayoutName) const;

 protected:
  TGClass_Permission_Token() = default;
};

// Reads a token's class JSON text (LoadFromClassJSONString) and fills its string lists
// (endpoints, raw data sets, the layouts of each data pool) from their arrays. Text that is
// no JSON object reads as an empty token.
void LoadPermissionTokenFromJSON(TGClass_Permission_Token& AToken, const QString& AClassJSON);

// The signed form "<payload>.<signature>" (both base64url): the payload is a JSON object
// with the token's class JSON text ("token") and its expiry as a date-time value ("exp").
QString SignPermissionToken(const QString& AClassJSON, const QString& AKey, TDateTime AExpires);
// The class JSON text of a token whose signature matches AKey and which has not expired
// (checked against Now()); false for anything else, an empty key included.
bool VerifyPermissionToken(const QString& ASignedToken, const QString& AKey, QString& AClassJSON);
