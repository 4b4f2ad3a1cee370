#pragma once
// The data pools (web sites) of the service: name, folders, project database and login,
// the published web layouts, CSV output settings, description and user restrictions.

#include <QList>
#include <QString>

#include "base/Codes.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"
#include "controller/TG_UsersAndGroups.h"

class TGClass_UserRestrictions;
class TGClass_LocalizeStrings;

class TQuarloStream;

// Sets the text, byte and integer properties of AObject that the class JSON form names by
// the members of the JSON object AJSON (member names compared ignoring the case of A to Z).
// False, nothing changed, when AJSON is no JSON object.
bool AssignDeclaredPropertiesFromJSON(TG_Quarlo& AObject, const QString& AJSON);

class TGClass_CSV_OutputSettings : public TG_Quarlo {
  QUARLO_CLASS(TGClass_CSV_OutputSettings, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Delimiter, QStringLiteral("\"")),
                    (String, 2, Separator, QStringLiteral(",")))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 503; }

 protected:
  TGClass_CSV_OutputSettings() = default;
};

class TGClass_QuarloConfigWebLayout : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloConfigWebLayout, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, URLName),
                    (Path, 2, FileName),
                    (GetOnly(Bool), 3, IsStartLayout),
                    (String, 5, GUID, NewGuidText()),
                    (Child, 6, UserRestrictions, TGClass_UserRestrictions, 1))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return IsStartLayout() ? 464 : 287; }
  QString GetGUID() override { return GetPVString(5); }
  void GetJSONExportPropertyNames(QStringList& AList) override;
  // URLName and IsStartLayout (exclusively) from the JSON members "Name" and
  // "IsStartLayout" (any case); nothing else. Text that is no JSON object changes nothing.
  void AssignPropertiesFromJSON(const QString& AJSONSource) override;

  QString FileNameHint() const { return GetPVString(2); }
  // Setting it clears it on every other layout of the same collection.
  void SetIsStartLayout(bool v) { SetPVBoolean_ExclusiveInCollection(3, v); }

 protected:
  TGClass_QuarloConfigWebLayout() = default;
};

class TGClass_QuarloConfigWebLayouts : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloConfigWebLayouts, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_QuarloConfigWebLayout, tcfb_SpecialButtonSet | tcfb_SearchPanel))
 public:
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 144; }
  // A layout uploaded with a request: the layout file (the stream's bytes, at most
  // MaxUploadSize) is written into the data pool's folder under the sanitised name, or a
  // new unique name on a clash; the entry is appended. nullptr when the collection is not
  // inside a data pool, the JSON names no layout, or anything fails.
  TG_Quarlo* AddCollectionClassItemFromJSON(const QString& AJSONString, TQuarloStream* AStream) override;
  QList<TGClass_QuarloConfigWebLayout*> Layouts() const;
  TGClass_QuarloConfigWebLayout* StartLayout() const;

  static constexpr qint64 MaxUploadSize = 64ll * 1024 * 1024;

 protected:
  TGClass_QuarloConfigWebLayouts() = default;
};

class TGClass_HTTP_Datapool : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_Datapool, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name),
                    (Plain(Path), 2, DatapoolRoot),
                    (String, 3, DBAlias),
                    (Secret, 4, DBUser),
                    (Secret, 5, DBPassWD),
                    (Plain(String), 6, TmpFileFolder),
                    (Plain(String), 7, ImageToolsTemplate),
                    (Child, 8, Layouts, TGClass_QuarloConfigWebLayouts, 1),
                    (String, 11, GUID, NewGuidText()),
                    (Child, 13, CSV_OutputSettings, TGClass_CSV_OutputSettings, 2),
                    (Child, 14, UserRestrictions, TGClass_UserRestrictions, 4),
                    (Child, 15, DescriptionLocalizeStrings, TGClass_LocalizeStrings, 3))
 public:
  QString GetUserClassName() override { return Name(); }
  qint32 GetImageIndex() override { return 299; }
  QString GetGUID() override { return GetPVString(11); }
  void GetJSONExportPropertyNames(QStringList& AList) override;
  // The text and flag properties named by the members of a JSON object (names of the class
  // JSON form, any case); the login (4, 5) has no JSON name and is never set this way.
  void AssignPropertiesFromJSON(const QString& AJSONSource) override;

  // The stored folder (macros expanded), or the web-sites folder + Name; with trailing
  // delimiter.
  QString DatapoolRoot() const;
  void SetDatapoolRoot(const QString& v) { SetPVPathString(2, v); }
  QString DatapoolRootHint() const { return GetPVString(2); }
  TGClass_QuarloConfigWebLayout* StartLayout() const;

  bool DirectoryValid = false;
  bool TmpFileFolderExists = false;

 protected:
  TGClass_HTTP_Datapool() = default;
};
