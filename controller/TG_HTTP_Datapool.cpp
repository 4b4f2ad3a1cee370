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

QString TGClass_CSV_OutputSettings::GetUserClassName() { return ResStr(4971); }

// --- web layouts ----------------------------------------------------------------------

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

void TGClass_QuarloConfigWebLayouts::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameButton = tcfbtn_Add | tcfbtn_Insert | tcfbtn_Duplicate | tcfbtn_Delete |
  tcfbtn_Up | tcfbtn_Down | tcfbtn_ImportCol;
  CollectionOptions.PropsMsg = 331;
}

QString TGClass_QuarloConfigWebLayouts::GetUserClassName() { return ResStr(2697); }

QList<TGClass_QuarloConfigWebLayout*> TGClass_QuarloConfigWebLayouts::Layouts() const { return ItemsOf<TGClass_QuarloConfigWebLayout>(this).ToList(); }

TGClass_QuarloConfigWebLayout* TGClass_QuarloConfigWebLayouts::StartLayout() const {
  for (TGClass_QuarloConfigWebLayout* l : Layouts())
    if (l->IsStartLayout()) return l;
  return nullptr;
}

TG_Quarlo* TGClass_QuarloConfigWebLayouts::AddCollectionClassItemFromJSON(const QString& AJSONString,
                                                                         TQuarloStream* AStream) {
  auto* pool = ParentAs<TGClass_HTTP_Datapool>(this);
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
    auto* entry = AddItemOf<TGClass_QuarloConfigWebLayout>(this);
    entry->SetURLName(name);
    entry->SetFileName(target);
    entry->SetIsStartLayout(isStart);
    return entry;
  } catch (const std::exception&) {
    return nullptr;
  }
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

QString TGClass_HTTP_Datapool::DatapoolRoot() const {
  const QString stored = GetPVPathString(2);
  if (!stored.isEmpty()) return IncludeTrailingPathDelimiter(stored);
  const QString sites = QuarloConfig() ? QuarloConfig()->GetConfigSystem()->GetWebSitesFolder() : QString();
  return IncludeTrailingPathDelimiter(sites) + Name() + kPathDelim;
}

TGClass_QuarloConfigWebLayout* TGClass_HTTP_Datapool::StartLayout() const {
  const TGClass_QuarloConfigWebLayouts* layouts = Layouts();
  return layouts ? layouts->StartLayout() : nullptr;
}
