#include "controller/TG_HTTP_Datapool.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <nlohmann/json.hpp>

#include "base/Codes.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "controller/TG_QuarloConfig.h"
#include "controller/TG_UsersAndGroups.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"

namespace {

const TQuarloAttributeTable kDatapoolAttributes(
    TGClass_HTTP_Datapool::StaticClass(),
    {{1, "Name", "TG_PropertyString"},           {2, "DatapoolRoot", "TG_PropertyString"},
     {3, "DBAlias", "TG_PropertyString"},        {6, "TmpFileFolder", "TG_PropertyString"},
     {7, "ImageToolsTemplate", "TG_PropertyString"}, {8, "Layouts", "TGClass_QuarloConfigWebLayouts"},
     {11, "GUID", "TG_PropertyString"},          {13, "CSV_OutputSettings", "TGClass_CSV_OutputSettings"},
     {14, "UserRestrictions", "TGClass_UserRestrictions"},
     {15, "DescriptionLocalizeStrings", "TGClass_LocalizeStrings"}});
const TQuarloAttributeTable kWebLayoutAttributes(TGClass_QuarloConfigWebLayout::StaticClass(),
                                                 {{1, "URLName", "TG_PropertyString"},
                                                  {2, "FileName", "TG_PropertyString"},
                                                  {3, "IsStartLayout", "TG_PropertyByte"},
                                                  {5, "GUID", "TG_PropertyString"},
                                                  {6, "UserRestrictions", "TGClass_UserRestrictions"}});

// The members Name and IsStartLayout of a layout JSON object, names matched ignoring case.
bool ReadLayoutJSON(const QString& text, QString& name, bool& isStart) {
  const nlohmann::ordered_json j = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
  if (!j.is_object()) return false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const QString key = QString::fromStdString(it.key());
    if (SameText(key, u"Name") && it->is_string()) name = QString::fromStdString(it->get<std::string>());
    else if (SameText(key, u"IsStartLayout") && it->is_boolean()) isStart = it->get<bool>();
  }
  return true;
}

}  // namespace

bool AssignDeclaredPropertiesFromJSON(TG_Quarlo& AObject, const QString& AJSON) {
  const nlohmann::ordered_json j = nlohmann::ordered_json::parse(AJSON.toStdString(), nullptr, false);
  if (!j.is_object()) return false;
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
        try {
          a.ReadPropertyValue(*it, *property);
        } catch (const std::exception&) {
          // a value of another kind leaves the property as it was
        }
      }
    }
  return true;
}

void TGClass_CSV_OutputSettings::InitProperties() {
  TG_Quarlo::InitProperties();
  if (InitProperty<TG_PropertyString>(1)) SetPVString(1, QStringLiteral("\""));
  if (InitProperty<TG_PropertyString>(2)) SetPVString(2, QStringLiteral(","));
}
QString TGClass_CSV_OutputSettings::GetUserClassName() { return ResStr(4971); }

// --- web layouts ----------------------------------------------------------------------

void TGClass_QuarloConfigWebLayout::InitProperties() {
  TG_Quarlo::InitProperties();
  InitProperty<TG_PropertyString>(1);
  InitProperty<TG_PropertyString>(2);
  InitProperty<TG_PropertyByte>(3);
  if (InitProperty<TG_PropertyString>(5)) SetPVString(5, NewGuidText());
  InitQuarloClass(TGClass_UserRestrictions::StaticClass(), 6, 1);
}

QString TGClass_QuarloConfigWebLayout::GetUserClassName() {
  return URLName().isEmpty() ? ResStr(1042) : URLName();
}

void TGClass_QuarloConfigWebLayout::GetJSONExportPropertyNames(QStringList& AList) {
  TG_Quarlo::GetJSONExportPropertyNames(AList);
  AList << QStringLiteral("URLName") << QStringLiteral("IsStartLayout");
}

void TGClass_QuarloConfigWebLayout::AssignPropertiesFromJSON(const QString& AJSONSource) {
  QString name = URLName();
  bool isStart = IsStartLayout();
  if (!ReadLayoutJSON(AJSONSource, name, isStart)) return;
  SetURLName(name);
  SetIsStartLayout(isStart);
}

TGClass_UserRestrictions* TGClass_QuarloConfigWebLayout::UserRestrictions() const {
  return ChildAs<TGClass_UserRestrictions>(this, 6);
}

void TGClass_QuarloConfigWebLayouts::InitProperties() {
  TG_Quarlo::InitProperties();
  LoadClassCollection(TGClass_QuarloConfigWebLayout::StaticClass());
}

void TGClass_QuarloConfigWebLayouts::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = tcfb_SpecialButtonSet | tcfb_SearchPanel;
  CollectionOptions.CollectionFrameButton = tcfbtn_Add | tcfbtn_Insert | tcfbtn_Duplicate | tcfbtn_Delete |
                                            tcfbtn_Up | tcfbtn_Down | tcfbtn_ImportCol;
  CollectionOptions.CollectionClass = TGClass_QuarloConfigWebLayout::StaticClass();
  CollectionOptions.PropsMsg = 331;
}

QString TGClass_QuarloConfigWebLayouts::GetUserClassName() { return ResStr(2697); }

QList<TGClass_QuarloConfigWebLayout*> TGClass_QuarloConfigWebLayouts::Layouts() const {
  QList<TGClass_QuarloConfigWebLayout*> list;
  for (TG_Object* item : Items())
    if (TG_Quarlo* q = item->AsQuarlo(); q && q->InheritsFrom(TGClass_QuarloConfigWebLayout::StaticClass()))
      list.append(static_cast<TGClass_QuarloConfigWebLayout*>(q));
  return list;
}

TGClass_QuarloConfigWebLayout* TGClass_QuarloConfigWebLayouts::StartLayout() const {
  for (TGClass_QuarloConfigWebLayout* l : Layouts())
    if (l->IsStartLayout()) return l;
  return nullptr;
}

TG_Quarlo* TGClass_QuarloConfigWebLayouts::AddCollectionClassItemFromJSON(const QString& AJSONString,
                                                                         TQuarloStream* AStream) {
  auto* pool = static_cast<TGClass_HTTP_Datapool*>(GetParentClass(TGClass_HTTP_Datapool::StaticClass()));
  if (!pool || !AStream) return nullptr;
  QString name;
  bool isStart = false;
  if (!ReadLayoutJSON(AJSONString, name, isStart) || name.isEmpty()) return nullptr;
  const qint64 size = AStream->Size() - AStream->Position();
  if (size < 0 || size > MaxUploadSize) return nullptr;
  try {
    const QString folder = pool->DatapoolRoot();
    QString target = folder + MakeValidFileName(name) + QStringLiteral(".qlo");
    if (QFileInfo::exists(target)) target = NewTempFileName(folder, QStringLiteral(".qlo"));
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    if (size > 0) AStream->ReadBuffer(bytes.data(), size);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) return nullptr;
    auto* entry = static_cast<TGClass_QuarloConfigWebLayout*>(
        AddClassToCollection(TGClass_QuarloConfigWebLayout::StaticClass()));
    entry->SetURLName(name);
    entry->SetFileName(target);
    entry->SetIsStartLayout(isStart);
    return entry;
  } catch (const std::exception&) {
    return nullptr;
  }
}

// --- data pool ------------------------------------------------------------------------

void TGClass_HTTP_Datapool::InitProperties() {
  TG_Quarlo::InitProperties();
  for (int n : {1, 2, 3, 4, 5, 6, 7}) InitProperty<TG_PropertyString>(n);
  InitQuarloClass(TGClass_QuarloConfigWebLayouts::StaticClass(), 8, 1);
  if (InitProperty<TG_PropertyString>(11)) SetPVString(11, NewGuidText());
  InitQuarloClass(TGClass_CSV_OutputSettings::StaticClass(), 13, 2);
  InitQuarloClass(TGClass_UserRestrictions::StaticClass(), 14, 4);
  InitQuarloClass(TGClass_LocalizeStrings::StaticClass(), 15, 3);
}

void TGClass_HTTP_Datapool::GetJSONExportPropertyNames(QStringList& AList) {
  TG_Quarlo::GetJSONExportPropertyNames(AList);
  AList << QStringLiteral("GUID") << QStringLiteral("Name") << QStringLiteral("DisplayName")
        << QStringLiteral("DBAlias") << QStringLiteral("DescriptionLocalizeStrings");
}

void TGClass_HTTP_Datapool::AssignPropertiesFromJSON(const QString& AJSONSource) {
  AssignDeclaredPropertiesFromJSON(*this, AJSONSource);
}

QString TGClass_HTTP_Datapool::DatapoolRoot() const {
  const QString stored = GetPVPathString(2);
  if (!stored.isEmpty()) return IncludeTrailingPathDelimiter(stored);
  const QString sites = QuarloConfig() ? QuarloConfig()->GetConfigSystem()->GetWebSitesFolder() : QString();
  return IncludeTrailingPathDelimiter(sites) + Name() + kPathDelim;
}

TGClass_QuarloConfigWebLayouts* TGClass_HTTP_Datapool::Layouts() const {
  return ChildAs<TGClass_QuarloConfigWebLayouts>(this, 8);
}
TGClass_UserRestrictions* TGClass_HTTP_Datapool::UserRestrictions() const {
  return ChildAs<TGClass_UserRestrictions>(this, 14);
}
TGClass_LocalizeStrings* TGClass_HTTP_Datapool::DescriptionLocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(this, 15);
}
TGClass_QuarloConfigWebLayout* TGClass_HTTP_Datapool::StartLayout() const {
  const TGClass_QuarloConfigWebLayouts* layouts = Layouts();
  return layouts ? layouts->StartLayout() : nullptr;
}
