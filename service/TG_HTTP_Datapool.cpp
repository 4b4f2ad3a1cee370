/*
 * Manages data pools and their published web layouts, where an entry stores little more than a
 * name and the path of a layout file. The entry loads that document into a working instance and
 * keeps a second copy as the last saved state; comparing the two decides whether the file is
 * written again. JSON texts change the entry and, once the layout is loaded, the web settings
 * inside it. The collection gains entries from uploads or from a folder import, and the data pool
 * supplies the folder that relative file names and uploads belong to.
 */
#include "service/TG_HTTP_Datapool.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include <QDir>
#include <QFileInfo>
#include <nlohmann/json.hpp>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.FileWriter.h"
#include "base/StringList.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_UsersAndGroups.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"

namespace {

// The first web settings object of AObject or its children, depth first.
TGClass_QLGraphicWebConfig* FirstWebConfig(TG_Quarlo* AObject) {
  // The null test also serves LayoutWebConfig, which passes null while no layout is loaded. The
  // object itself is tested before its children, so an outer settings object wins over a nested
  // one.
  if (!AObject) return nullptr;
  if (AObject->InheritsFrom(TGClass_QLGraphicWebConfig::StaticClass()))
    return static_cast<TGClass_QLGraphicWebConfig*>(AObject);
  for (TG_Object* item : AObject->Items())
    if (TGClass_QLGraphicWebConfig* found = FirstWebConfig(item->AsQuarlo())) return found;
  return nullptr;
}

// Members are stored as they are met, so a false result can leave the target partly filled and
// callers must then discard it. Unknown members are skipped. Should two spellings of one name
// occur, the later one wins.
bool ReadLayoutObject(const nlohmann::ordered_json& j, TJSON_QuarloConfigWebLayout& target) {
  if (!j.is_object()) return false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (SameJSONMemberName(key, "GUID") || SameJSONMemberName(key, "Name")) {
      if (!it->is_string()) return false;
      const QString text = QString::fromStdString(it->get<std::string>());
      (SameJSONMemberName(key, "GUID") ? target.GUID : target.Name) = text;
    } else if (SameJSONMemberName(key, "IsStartLayout")) {
      if (!it->is_boolean()) return false;
      target.IsStartLayout = it->get<bool>();
    } else if (SameJSONMemberName(key, "JSON_QLGraphicWebConfig")) {
      // Null is accepted as "no web settings", which is what WriteJSON_QuarloConfigWebLayout puts
      // out for a layout without them.
      if (it->is_null()) continue;
      target.JSON_QLGraphicWebConfig = std::make_unique<TJSON_QLGraphicWebConfig>();
      if (!ReadJSONObject(*it, *target.JSON_QLGraphicWebConfig)) return false;
    }
  }
  return true;
}

// Dropping empty members makes {"Name":""} read like {}, so an empty name in the JSON cannot blank
// the stored URLName.
nlohmann::ordered_json ParseLayoutJSON(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return WithoutEmptyMembers(nlohmann::ordered_json::parse(utf8.begin(), utf8.end(), nullptr, false));
}

// Whether the JSON object names the member (any case).
bool HasMember(const nlohmann::ordered_json& j, const char* name) {
  // Needed because the read structure cannot tell an absent member from one holding the default:
  // IsStartLayout is false in both cases.
  if (!j.is_object()) return false;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (SameJSONMemberName(it.key(), name)) return true;
  return false;
}

}  // namespace

bool AssignDeclaredPropertiesFromJSON(TG_Quarlo& AObject, const QString& AJSON) {
  // With exceptions turned off, broken text yields a discarded value, which fails the object test
  // just as an array or a bare number does.
  const nlohmann::ordered_json j = nlohmann::ordered_json::parse(AJSON.toStdString(), nullptr, false);
  if (!j.is_object()) return false;
  // Walks from the object's own class up through its ancestors, so inherited properties can be set
  // too. The result is true even when no member matched a property.
  for (TG_QuarloClass cls = AObject.ClassType(); cls; cls = cls->Parent)
    for (const TQuarloAttribute& a : QuarloAttributes(cls)) {
      if (!a.IsProperty()) continue;
      TG_Property* property = AObject.FindProperty(a.StreamIdent());
      if (!property) continue;
      for (auto it = j.begin(); it != j.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        bool named = false;
        for (const QString& n : a.PropertyNames()) named = named || SameText(key, n);
        if (!named) continue;
        // The guard surrounds a single value, so one of the wrong kind does not stop the members
        // and properties after it.
        try {
          a.ReadPropertyValue(*it, *property);
        } catch (const std::exception&) {
          // a value of another kind leaves the property as it was
        }
      }
    }
  return true;
}

QString TGClass_CSV_OutputSettings::GetUserClassName() { return ResStr(4971); }

// --- web layouts ----------------------------------------------------------------------

bool ReadJSON_QuarloConfigWebLayout(const QString& AJSONText, TJSON_QuarloConfigWebLayout& AObject) {
  return ReadLayoutObject(ParseLayoutJSON(AJSONText), AObject);
}

QString WriteJSON_QuarloConfigWebLayout(const TJSON_QuarloConfigWebLayout& AObject) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["GUID"] = AObject.GUID.toStdString();
  j["Name"] = AObject.Name.toStdString();
  j["IsStartLayout"] = AObject.IsStartLayout;
  // The member is written in either case, with null standing for a layout that has no web
  // settings.
  if (AObject.JSON_QLGraphicWebConfig) WriteJSONObject(*AObject.JSON_QLGraphicWebConfig, j["JSON_QLGraphicWebConfig"]);
  else j["JSON_QLGraphicWebConfig"] = nullptr;
  return QString::fromStdString(j.dump());
}

// Pointers handed out earlier by LayoutInstance, LayoutWebConfig or GetJSON_QuarloConfigWebLayout
// are invalid after this. Edits not yet passed through CheckNeedSave are lost. The next
// LoadLayoutInstance reads the file again, since the working instance is its mark for "loaded".
void TGClass_QuarloConfigWebLayout::FreeRuntime() {
  FJSON_QuarloConfigWebLayout.reset();
  FLayoutInstance_Save.reset();
  FLayoutInstance_Work.reset();
  TG_Quarlo::FreeRuntime();
}

QString TGClass_QuarloConfigWebLayout::GetUserClassName() {
  return URLName().isEmpty() ? ResStr(1042) : URLName();
}

void TGClass_QuarloConfigWebLayout::GetJSONExportPropertyNames(QStringList& AList) {
  TG_Quarlo::GetJSONExportPropertyNames(AList);
  AList << QStringLiteral("URLName") << QStringLiteral("IsStartLayout");
}

void TGClass_QuarloConfigWebLayout::AssignPropertiesFromJSON(const QString& AJSONSource) {
  const nlohmann::ordered_json j = ParseLayoutJSON(AJSONSource);
  TJSON_QuarloConfigWebLayout json;
  // A wrong kind in a known member refuses the whole text before anything is changed.
  if (!ReadLayoutObject(j, json)) return;
  if (HasMember(j, "Name")) SetURLName(json.Name);
  if (HasMember(j, "IsStartLayout")) SetIsStartLayout(json.IsStartLayout);
  // This does not load the layout. Unless LoadLayoutInstance succeeded earlier, only the name and
  // the start flag are taken over.
  TGClass_QLGraphicWebConfig* web = LayoutWebConfig();
  if (!web || !json.JSON_QLGraphicWebConfig) return;
  const TJSON_QLGraphicWebConfig& settings = *json.JSON_QLGraphicWebConfig;
  // Values beyond what the layout stores are refused rather than cut.
  const auto fits16 = [](qint32 v) { return v >= -32768 && v <= 32767; };
  // Both numbers are tested before the first setter runs, so a Resolution of 40000 leaves the web
  // settings untouched. The name and start flag set above remain.
  if (!fits16(settings.Resolution) || !fits16(settings.RefreshIntervall)) return;
  web->SetResolution(qint16(settings.Resolution));
  web->SetRefreshIntervall(qint16(settings.RefreshIntervall));
  web->SetBKColor(settings.BKColor);
  web->SetUseWebCache(settings.UseWebCache);
  TGClass_WebCacheConfig* cache = web->WebCacheConfig();
  if (!cache || !settings.JSON_WebCacheConfig || settings.JSON_WebCacheConfig->ExpirationTime < 0) return;
  cache->SetExpirationTime(quint32(settings.JSON_WebCacheConfig->ExpirationTime));
  cache->SetRenewExpirationTime(settings.JSON_WebCacheConfig->RenewExpirationTime);
  try {
    CheckNeedSave();
  } catch (const std::exception&) {
    // the layout file stays as it was
  }
}

void TGClass_QuarloConfigWebLayout::BeforeConnectFrame() {
  TG_Quarlo::BeforeConnectFrame();
  // Loading here, before the frame is connected, lets TreeViewUI_CreateChildNodes find the web
  // settings node.
  LoadLayoutInstance();
}

void TGClass_QuarloConfigWebLayout::TreeViewUI_CreateChildNodes() {
  if (TGClass_QLGraphicWebConfig* web = LayoutWebConfig()) TreeViewUI_AddChildNode(web, nullptr);
  if (TG_Quarlo* restrictions = UserRestrictions()) TreeViewUI_AddChildClass(restrictions);
}

QString TGClass_QuarloConfigWebLayout::LayoutFilePath() const {
  const auto* pool = static_cast<const TGClass_HTTP_Datapool*>(GetParentClass(TGClass_HTTP_Datapool::StaticClass()));
  QString name = FileName();
  // An empty path means there is nothing to load or save; LoadLayoutInstance and CheckNeedSave
  // both stop on it.
  if (!pool || name.isEmpty()) return {};
  // The file is the administrator's choice (the folder import stores any folder's files by
  // their full names): an absolute name stands as it is, a relative one is taken in the data
  // pool's folder, its existing parts matched without regard to case.
  if (!QDir::isRelativePath(name)) return QDir::cleanPath(name);
  // This stands outside the try block, so the error for an unusable pool name reaches the caller
  // and is not taken for a layout path that could not be resolved.
  const QString root = pool->DatapoolRoot();
  try {
    return ResolvePathInside(root, name);
  } catch (const EQuarloError&) {
    return QDir::cleanPath(QDir(root).filePath(name));
  }
}

void TGClass_QuarloConfigWebLayout::LoadLayoutInstance() {
  // A loaded layout is kept, edits included. After a failure the pointer is still null, so a later
  // call tries again, for example once the file has appeared.
  if (FLayoutInstance_Work) return;
  try {
    const QString file = LayoutFilePath();
    if (file.isEmpty() || !QFileInfo(file).isFile()) return;
    TQuarloPtr<TG_Quarlo> layout = CreateQuarloClassByGUID(LayoutDocumentClassID);
    if (!layout) return;
    TQuarloStream stream;
    stream.LoadFromFile(file);
    layout->LoadQuarloClassFromStream(stream);
    // The comparison copy is made while both objects are still local. The members are filled only
    // after loading and copying have succeeded, so a working instance never comes without its
    // saved state.
    TQuarloPtr<TG_Quarlo> copy = layout->CreateRootClassCopy();
    FLayoutInstance_Work = std::move(layout);
    FLayoutInstance_Save = std::move(copy);
  } catch (const std::exception&) {
    FLayoutInstance_Work.reset();
    FLayoutInstance_Save.reset();
    return;
  }
  // Reached only after a successful load, as the nodes below this entry depend on the layout's
  // content.
  if (TreeViewUI_HasConnection()) TreeViewUI_RefreshChildNodes(false);
}

// Unlike loading, this lets errors through, and the caller has to handle them.
void TGClass_QuarloConfigWebLayout::CheckNeedSave() {
  if (!FLayoutInstance_Work) return;
  // A missing copy counts as changed and leads to a write.
  if (FLayoutInstance_Save && FLayoutInstance_Work->Compare_ClassIdenticalWith(FLayoutInstance_Save.get())) return;
  const QString file = LayoutFilePath();
  if (file.isEmpty()) return;
  FLayoutInstance_Work->SaveQuarloClassToFile(file);
  // The new copy is taken after the write, so a second call without edits does nothing. If the
  // write throws, the old copy stays and the next call tries again.
  FLayoutInstance_Save = FLayoutInstance_Work->CreateRootClassCopy();
}

// The result belongs to the working instance and must not be kept beyond FreeRuntime.
TGClass_QLGraphicWebConfig* TGClass_QuarloConfigWebLayout::LayoutWebConfig() const {
  return FirstWebConfig(FLayoutInstance_Work.get());
}

TJSON_QuarloConfigWebLayout* TGClass_QuarloConfigWebLayout::GetJSON_QuarloConfigWebLayout() {
  if (!FJSON_QuarloConfigWebLayout) {
    auto json = std::make_unique<TJSON_QuarloConfigWebLayout>();
    json->GUID = GetGUID();
    json->Name = URLName();
    json->IsStartLayout = IsStartLayout();
    // Loading comes before the lookup because LayoutWebConfig sees only a loaded layout. If
    // loading fails, the object is still built, with JSON_QLGraphicWebConfig left null, and that
    // result is kept for later calls.
    LoadLayoutInstance();
    if (TGClass_QLGraphicWebConfig* web = LayoutWebConfig()) {
      const TJSON_QLGraphicWebConfig* source = web->GetJSON_QLGraphicWebConfig();
      // The settings are copied into an object of this entry's own, the cache settings included,
      // so the result does not point into the layout's JSON object.
      json->JSON_QLGraphicWebConfig = std::make_unique<TJSON_QLGraphicWebConfig>();
      json->JSON_QLGraphicWebConfig->Resolution = source->Resolution;
      json->JSON_QLGraphicWebConfig->RefreshIntervall = source->RefreshIntervall;
      json->JSON_QLGraphicWebConfig->BKColor = source->BKColor;
      json->JSON_QLGraphicWebConfig->UseWebCache = source->UseWebCache;
      if (source->JSON_WebCacheConfig)
        json->JSON_QLGraphicWebConfig->JSON_WebCacheConfig =
            std::make_unique<TJSON_WebCacheConfig>(*source->JSON_WebCacheConfig);
    }
    // Stored only when complete: an exception on the way leaves the member empty and the next call
    // builds it anew.
    FJSON_QuarloConfigWebLayout = std::move(json);
  }
  return FJSON_QuarloConfigWebLayout.get();
}

void TGClass_QuarloConfigWebLayouts::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameButton = tcfbtn_Add | tcfbtn_Insert | tcfbtn_Duplicate | tcfbtn_Delete |
  tcfbtn_Up | tcfbtn_Down | tcfbtn_ImportCol;
  CollectionOptions.PropsMsg = 331;
}

QString TGClass_QuarloConfigWebLayouts::GetUserClassName() { return ResStr(2697); }

QList<TGClass_QuarloConfigWebLayout*> TGClass_QuarloConfigWebLayouts::Layouts() const { return ItemsOf<TGClass_QuarloConfigWebLayout>(this).ToList(); }

// The first marked entry in collection order counts; null means that none is marked.
TGClass_QuarloConfigWebLayout* TGClass_QuarloConfigWebLayouts::StartLayout() const {
  for (TGClass_QuarloConfigWebLayout* l : Layouts())
    if (l->IsStartLayout()) return l;
  return nullptr;
}

const QList<TJSON_QuarloConfigWebLayout*>& TGClass_QuarloConfigWebLayouts::GetJSON_QuarloConfigWebLayouts() {
  // The returned reference is to this one list, so a further call also changes what an earlier
  // caller sees. The pointers in it end with their entry or with its FreeRuntime.
  FJSON_QuarloConfigWebLayouts.clear();
  for (TGClass_QuarloConfigWebLayout* layout : Layouts())
    FJSON_QuarloConfigWebLayouts.append(layout->GetJSON_QuarloConfigWebLayout());
  return FJSON_QuarloConfigWebLayouts;
}

TG_Quarlo* TGClass_QuarloConfigWebLayouts::AddCollectionClassItemFromJSON(const QString& AJSONString,
                                                                         TQuarloStream* AStream) {
  auto* pool = ParentAs<TGClass_HTTP_Datapool>(this);
  if (!pool || !AStream) return nullptr;
  TJSON_QuarloConfigWebLayout json;
  if (!ReadJSON_QuarloConfigWebLayout(AJSONString, json) || json.Name.isEmpty()) return nullptr;
  // Only the bytes from the current position onwards count: a stream of 1000 bytes standing at 200
  // gives 800. Exactly MaxUploadSize is still accepted, and zero bytes pass as well and give an
  // empty file.
  const qint64 size = AStream->Size() - AStream->Position();
  if (size < 0 || size > MaxUploadSize) return nullptr;
  try {
    const QString folder = pool->DatapoolRoot();
    // The name comes from the request, so it is made a valid file name first and then resolved
    // inside the pool's folder.
    QString target = ResolvePathInside(folder, MakeValidFileName(json.Name) + QStringLiteral(".qlo"));
    // An existing file is not overwritten; the upload gets a new name in the same folder, while
    // the entry still shows the requested one.
    if (QFileInfo::exists(target)) target = NewTempFileName(folder, QStringLiteral(".qlo"));
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    if (size > 0) AStream->ReadBuffer(bytes.data(), size);
    WriteWholeFile(target, bytes);
    // The entry is added after the file has been written, so a failed write leaves the collection
    // as it was.
    auto* entry = AddItemOf<TGClass_QuarloConfigWebLayout>(this);
    entry->SetURLName(json.Name);
    entry->SetFileName(target);
    entry->SetIsStartLayout(json.IsStartLayout);
    return entry;
  } catch (const std::exception&) {
    return nullptr;
  }
}

bool TGClass_QuarloConfigWebLayouts::ImportCollectionClass() {
  QString folder;
  // False is returned only for a cancelled dialog; a folder without layout files still gives true.
  if (!SelectFolderDialog(ResStr(1658), folder, QString(), 0)) return false;
  TStringList files;
  FindFiles(folder, QStringLiteral("*.QLO"), files, false);
  for (int i = 0; i < files.Count(); ++i) {
    // The folder is the user's choice: every layout file of it, links as they are.
    const QString file = IncludeTrailingPathDelimiter(folder) + ExtractFileName(files[i]);
    auto* entry = static_cast<TGClass_QuarloConfigWebLayout*>(
        AddClassToCollection(TGClass_QuarloConfigWebLayout::StaticClass()));
    // The file name without folder and extension becomes the entry's name, so Plan.qlo is listed
    // as Plan, while the file name property keeps the full path.
    entry->SetURLName(ChangeFileExtension(ExtractFileName(file), QString()));
    entry->SetFileName(file);
  }
  // One refresh after the loop covers all the new entries.
  if (TreeViewUI_HasConnection()) TreeViewUI_RefreshChildNodes(false);
  return true;
}

// --- data pool ------------------------------------------------------------------------

void TGClass_HTTP_Datapool::GetJSONExportPropertyNames(QStringList& AList) {
  TG_Quarlo::GetJSONExportPropertyNames(AList);
  AList << QStringLiteral("GUID") << QStringLiteral("Name") << QStringLiteral("DisplayName")
        << QStringLiteral("DBAlias") << QStringLiteral("DescriptionLocalizeStrings");
}

void TGClass_HTTP_Datapool::AssignPropertiesFromJSON(const QString& AJSONSource) {
  AssignDeclaredPropertiesFromJSON(*this, AJSONSource);
}

bool TGClass_HTTP_Datapool::IsPlainFolderName(const QString& AName) {
  if (AName.isEmpty() || AName == QLatin1String(".") || AName == QLatin1String("..")) return false;
  // Both slashes are refused whatever the platform's own delimiter is. The category test adds the
  // control characters from U+0080 to U+009F, which the two numeric tests do not reach.
  for (const QChar c : AName)
    if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7F ||
        c.category() == QChar::Other_Control)
      return false;
  return true;
}

void TGClass_HTTP_Datapool::CheckPlainFolderName(const QString& AName, const QString& AParentFolder) {
  if (!IsPlainFolderName(AName))
    throw EQuarloError::CreateResFmt(QX_PathOutsideFolder, {AName, AParentFolder}, EC_IOError);
}

QString TGClass_HTTP_Datapool::DatapoolRoot() const {
  // A stored folder takes precedence and is used without the name checks below, which concern only
  // folders derived from Name.
  const QString stored = GetPVPathString(2);
  if (!stored.isEmpty()) return IncludeTrailingPathDelimiter(stored);
  const QString sites = QuarloConfig() ? QuarloConfig()->GetConfigSystem()->GetWebSitesFolder() : QString();
  // A new data pool without a name yet has no folder of its own: the old form stays for it.
  if (sites.isEmpty() || Name().isEmpty()) return IncludeTrailingPathDelimiter(sites) + Name() + kPathDelim;
  // This check is not covered by ResolvePathInside: a name such as "a/b" would stay inside the
  // web-sites folder and still not be a single folder directly below it. With the sites folder
  // /srv/sites, the name shop leads to /srv/sites/shop plus the trailing delimiter.
  CheckPlainFolderName(Name(), sites);
  return IncludeTrailingPathDelimiter(ResolvePathInside(sites, Name()));
}

TGClass_QuarloConfigWebLayout* TGClass_HTTP_Datapool::StartLayout() const {
  const TGClass_QuarloConfigWebLayouts* layouts = Layouts();
  return layouts ? layouts->StartLayout() : nullptr;
}
