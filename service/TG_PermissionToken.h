#pragma once
// Permission tokens: what one web user may reach (data pools with their layouts, web apps,
// raw data sets, endpoints). The token travels signed: its class JSON text with an expiry
// time, signed with the HTTP server configuration's key (HMAC-SHA-256), so that a client
// can neither forge nor prolong one.

#include <QString>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"
#include "platform/DateTime.h"

class TGClass_StringList;


class TGClass_Permission_Datapool : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Permission_Datapool, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name),
                    (Child, 2, Layouts, TGClass_StringList),
                    (Child, 3, DescriptionLocalizeStrings, TGClass_LocalizeStrings))
 public:
  QString GetUserClassName() override { return GetPVString(1); }

 protected:
  TGClass_Permission_Datapool() = default;
};

class TGClass_Permission_Datapools : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Permission_Datapools, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Permission_Datapool, tcfb_allbuttons))
 protected:
  TGClass_Permission_Datapools() = default;
};

class TGClass_Permission_WebApp : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Permission_WebApp, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, URLPathInfo),
                    (Child, 2, DescriptionLocalizeStrings, TGClass_LocalizeStrings))
 public:
  QString GetUserClassName() override { return GetPVString(1); }

 protected:
  TGClass_Permission_WebApp() = default;
};

class TGClass_Permission_WebApps : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Permission_WebApps, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Permission_WebApp, tcfb_allbuttons))
 protected:
  TGClass_Permission_WebApps() = default;
};

class TGClass_Permission_Token : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Permission_Token, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Permission_Datapools, TGClass_Permission_Datapools),
                    (Child, 2, Permission_WebApps, TGClass_Permission_WebApps),
                    (Child, 3, Permission_RawDataSets, TGClass_StringList),
                    (String, 4, UserDisplayName),
                    (String, 5, UserLoginName),
                    (Child, 6, Permission_Endpoints, TGClass_StringList))
 public:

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
