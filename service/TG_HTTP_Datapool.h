#pragma once
// The data pools (web sites) of the service: name, folders, project database and login,
// the published web layouts, CSV output settings, description and user restrictions.

#include <QList>
#include <QString>
#include <memory>

#include "graphics/pages/TG_QLGraphicWebConfig.h"
#include "objectmodel/TG_OBJ.h"
#include "base/Codes.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"
#include "config/TG_UsersAndGroups.h"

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

// The JSON object of a web layout entry (read as the web settings objects are read).
struct TJSON_QuarloConfigWebLayout {
  QString GUID;
  QString Name;
  bool IsStartLayout = false;
  std::unique_ptr<TJSON_QLGraphicWebConfig> JSON_QLGraphicWebConfig;
};
// Reads a layout JSON object (members with empty strings and arrays dropped first); false
// for text that is no JSON object or a member holding a value of another kind.
bool ReadJSON_QuarloConfigWebLayout(const QString& AJSONText, TJSON_QuarloConfigWebLayout& AObject);
QString WriteJSON_QuarloConfigWebLayout(const TJSON_QuarloConfigWebLayout& AObject);

class TGClass_QuarloConfigWebLayout : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloConfigWebLayout, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, URLName),
                    (Path, 2, FileName),
                    (GetOnly(Bool), 3, IsStartLayout),
                    (String, 5, GUID, NewGuidText()),
                    (Child, 6, UserRestrictions, TGClass_UserRestrictions, 1))
 public:
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return IsStartLayout() ? 464 : 287; }
  QString GetGUID() override { return GetPVString(5); }
  void GetJSONExportPropertyNames(QStringList& AList) override;
  // URLName and IsStartLayout (exclusively) from the members "Name" and "IsStartLayout"
  // that are present; with a loaded layout also its web and cache settings, after which a
  // changed layout is written. Any error ends it silently; what was set before stays.
  void AssignPropertiesFromJSON(const QString& AJSONSource) override;
  void BeforeConnectFrame() override;
  void TreeViewUI_CreateChildNodes() override;

  QString FileNameHint() const { return GetPVString(2); }
  // Setting it clears it on every other layout of the same collection.
  void SetIsStartLayout(bool v) { SetPVBoolean_ExclusiveInCollection(3, v); }

  // The layout file inside the data pool's folder; empty outside a data pool or without a
  // file name. A name that leads out of the folder raises 30021.
  QString LayoutFilePath() const;
  // Loads the layout document (the class registered as 135) from its file once; any
  // failure leaves none loaded and is not reported.
  void LoadLayoutInstance();
  // Writes the loaded layout through a temporary file when it differs from the state last
  // loaded or saved.
  void CheckNeedSave();
  TG_Quarlo* LayoutInstance() const { return FLayoutInstance_Work.get(); }
  // The first web settings object of the loaded layout, or nullptr.
  TGClass_QLGraphicWebConfig* LayoutWebConfig() const;
  // Built on the first call (loading the layout); later calls return the same object.
  TJSON_QuarloConfigWebLayout* GetJSON_QuarloConfigWebLayout();

  static constexpr qint32 LayoutDocumentClassID = 135;

 protected:
  TGClass_QuarloConfigWebLayout() = default;

 private:
  TQuarloPtr<TG_Quarlo> FLayoutInstance_Work;
  TQuarloPtr<TG_Quarlo> FLayoutInstance_Save;
  std::unique_ptr<TJSON_QuarloConfigWebLayout> FJSON_QuarloConfigWebLayout;
};

class TGClass_QuarloConfigWebLayouts : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloConfigWebLayouts, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_QuarloConfigWebLayout, tcfb_SpecialButtonSet | tcfb_SearchPanel))
 public:
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 144; }
  // A layout uploaded with a request: the layout file (the stream's bytes from its
  // position, at most MaxUploadSize) is written through a temporary file into the data
  // pool's folder under the sanitised name, or a new unique name on a clash; the entry is
  // appended. nullptr when the collection is not inside a data pool, the JSON names no
  // layout, or anything fails.
  TG_Quarlo* AddCollectionClassItemFromJSON(const QString& AJSONString, TQuarloStream* AStream) override;
  // One entry per "*.QLO" file of a folder the user picks (files whose name leads out of
  // the folder through a link are skipped); false when the user cancels.
  bool ImportCollectionClass() override;
  QList<TGClass_QuarloConfigWebLayout*> Layouts() const;
  TGClass_QuarloConfigWebLayout* StartLayout() const;
  // The JSON objects of every entry, in order (the list is rebuilt on each call; the
  // objects belong to the entries).
  const QList<TJSON_QuarloConfigWebLayout*>& GetJSON_QuarloConfigWebLayouts();

  static constexpr qint64 MaxUploadSize = 64ll * 1024 * 1024;

 protected:
  TGClass_QuarloConfigWebLayouts() = default;

 private:
  QList<TJSON_QuarloConfigWebLayout*> FJSON_QuarloConfigWebLayouts;
};

class TGClass_HTTP_Datapool : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_Datapool, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name),
                    (Plain(Path), 2, DatapoolRoot),
                    (String, 3, DBAlias),
                    (Secret, 4, DBUser),
                    (Secret, 5, DBPassWD),
                    (Path, 6, TmpFileFolder),
                    (Path, 7, ImageToolsTemplate),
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
  // delimiter. A Name that is no plain folder name, or whose folder would lie outside the
  // web-sites folder, raises 30021 (an empty Name, a pool not named yet, is not checked).
  QString DatapoolRoot() const;
  // True for a name that can stand as one folder below another: not empty, not "." or "..",
  // no path delimiter, no drive colon and no control character.
  static bool IsPlainFolderName(const QString& AName);
  // Raises 30021 naming AName and AParentFolder unless AName is a plain folder name.
  static void CheckPlainFolderName(const QString& AName, const QString& AParentFolder);
  void SetDatapoolRoot(const QString& v) { SetPVPathString(2, v); }
  QString DatapoolRootHint() const { return GetPVString(2); }
  // The folders and files as stored, with the path macros folded in.
  QString TmpFileFolderHint() const { return GetPVString(6); }
  QString ImageToolsTemplateHint() const { return GetPVString(7); }
  TGClass_QuarloConfigWebLayout* StartLayout() const;

  bool DirectoryValid = false;
  bool TmpFileFolderExists = false;

 protected:
  TGClass_HTTP_Datapool() = default;
};
