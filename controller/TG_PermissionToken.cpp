/*
 * Moves a permission token between three forms: signed text, class JSON text and an object tree
 * that answers access questions. SignPermissionToken packs the class JSON with an expiry and
 * appends an HMAC; VerifyPermissionToken reverses this and hands the JSON back if signature and
 * expiry hold. LoadPermissionTokenFromJSON then builds the tree that the availability methods
 * search. Loading checks no signature, so text received from a client has to pass
 * VerifyPermissionToken first. The attribute tables, InitProperties and the getters address the
 * same data by property number, so a number changed in one place must change in the others.
 */
#include "controller/TG_PermissionToken.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <nlohmann/json.hpp>

#include "base/Clock.h"
#include "controller/TG_UsersAndGroups.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/TG_ValueLists.h"

namespace {

// Maps property numbers to their JSON names and types. The numbers are those created in
// InitProperties below; a mismatch would put a value under the wrong name.
const TQuarloAttributeTable kDatapoolAttributes(TGClass_Permission_Datapool::StaticClass(),
                                                {{1, "Name", "TG_PropertyString"},
                                                 {2, "Layouts", "TGClass_StringList"},
                                                 {3, "DescriptionLocalizeStrings", "TGClass_LocalizeStrings"}});
const TQuarloAttributeTable kWebAppAttributes(TGClass_Permission_WebApp::StaticClass(),
                                              {{1, "URLPathInfo", "TG_PropertyString"},
                                               {2, "DescriptionLocalizeStrings", "TGClass_LocalizeStrings"}});
// Entry 0 describes the items of the collection, not a property of the list itself: InitProperties
// creates no numbered property for this class.
const TQuarloAttributeTable kDatapoolsAttributes(TGClass_Permission_Datapools::StaticClass(),
                                                 {{0, "Permission_Datapool", "TGClass_Permission_Datapool"}});
const TQuarloAttributeTable kWebAppsAttributes(TGClass_Permission_WebApps::StaticClass(),
                                               {{0, "Permission_WebApp", "TGClass_Permission_WebApp"}});
const TQuarloAttributeTable kTokenAttributes(TGClass_Permission_Token::StaticClass(),
                                             {{1, "Permission_Datapools", "TGClass_Permission_Datapools"},
                                              {2, "Permission_WebApps", "TGClass_Permission_WebApps"},
                                              {3, "Permission_RawDataSets", "TGClass_StringList"},
                                              {4, "UserDisplayName", "TG_PropertyString"},
                                              {5, "UserLoginName", "TG_PropertyString"},
                                              {6, "Permission_Endpoints", "TGClass_StringList"}});

// The HMAC covers the base64url text itself, not the JSON inside it, so verifying never depends on
// serialising the JSON again in the same way. The 32 hash bytes become 43 characters without
// padding, and the base64url alphabet has no '.', which keeps the separator unambiguous.
QByteArray Signature(const QByteArray& payload, const QString& key) {
  return QMessageAuthenticationCode::hash(payload, key.toUtf8(), QCryptographicHash::Sha256)
      .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

}  // namespace

void TGClass_Permission_Datapool::InitProperties() {
  TG_Quarlo::InitProperties();
  InitProperty<TG_PropertyString>(1);
  InitQuarloClass(TGClass_StringList::StaticClass(), 2);
  InitQuarloClass(TGClass_LocalizeStrings::StaticClass(), 3);
}
TGClass_StringList* TGClass_Permission_Datapool::Layouts() const { return ChildAs<TGClass_StringList>(this, 2); }

void TGClass_Permission_Datapools::InitProperties() {
  TG_Quarlo::InitProperties();
  LoadClassCollection(TGClass_Permission_Datapool::StaticClass());
}
void TGClass_Permission_Datapools::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = tcfb_allbuttons;
  CollectionOptions.CollectionClass = TGClass_Permission_Datapool::StaticClass();
}

void TGClass_Permission_WebApp::InitProperties() {
  TG_Quarlo::InitProperties();
  InitProperty<TG_PropertyString>(1);
  InitQuarloClass(TGClass_LocalizeStrings::StaticClass(), 2);
}

void TGClass_Permission_WebApps::InitProperties() {
  TG_Quarlo::InitProperties();
  LoadClassCollection(TGClass_Permission_WebApp::StaticClass());
}
void TGClass_Permission_WebApps::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = tcfb_allbuttons;
  CollectionOptions.CollectionClass = TGClass_Permission_WebApp::StaticClass();
}

void TGClass_Permission_Token::InitProperties() {
  TG_Quarlo::InitProperties();
  InitQuarloClass(TGClass_Permission_Datapools::StaticClass(), 1);
  InitQuarloClass(TGClass_Permission_WebApps::StaticClass(), 2);
  InitQuarloClass(TGClass_StringList::StaticClass(), 3);
  InitProperty<TG_PropertyString>(4);
  InitProperty<TG_PropertyString>(5);
  InitQuarloClass(TGClass_StringList::StaticClass(), 6);
}

TGClass_StringList* TGClass_Permission_Token::Permission_RawDataSets() const {
  return ChildAs<TGClass_StringList>(this, 3);
}
TGClass_StringList* TGClass_Permission_Token::Permission_Endpoints() const {
  return ChildAs<TGClass_StringList>(this, 6);
}

// Scans the data pools for one whose property 1 (Name) equals AName. A missing list or an empty
// one gives false, so access is denied by default.
bool TGClass_Permission_Token::WebSiteAvailable(const QString& AName) const {
  if (const TG_Quarlo* pools = Permission_Datapools())
    for (TG_Object* item : pools->Items())
      if (TG_Quarlo* q = item->AsQuarlo(); q && q->GetPVString(1) == AName) return true;
  return false;
}

bool TGClass_Permission_Token::WebAppAvailable(const QString& AURLPathInfo) const {
  if (const TG_Quarlo* apps = Permission_WebApps())
    for (TG_Object* item : apps->Items())
      if (TG_Quarlo* q = item->AsQuarlo(); q && q->GetPVString(1) == AURLPathInfo) return true;
  return false;
}

// Needs both a data pool of that name and the layout within it; a pool without a layout list
// allows no layout.
bool TGClass_Permission_Token::LayoutAvailable(const QString& AWebsiteName, const QString& ALayoutName) const {
  if (const TG_Quarlo* pools = Permission_Datapools())
    for (int i = 0; i < int(pools->ItemCount()); ++i) {
      const auto* pool = ItemAs<TGClass_Permission_Datapool>(pools, i);
      if (!pool || pool->GetPVString(1) != AWebsiteName) continue;
      const TGClass_StringList* layouts = pool->Layouts();
      // The first pool with a matching name decides. With two pools "A", one holding layout "x"
      // and the next "y", asking for "y" in "A" gives false, although WebSiteAvailable("A") is
      // true.
      return layouts && layouts->HasString(ALayoutName, false);
    }
  return false;
}

namespace {
void FillStrings(TGClass_StringList* list, const nlohmann::ordered_json& obj, const char* member) {
  // The contains test must come before obj[member]: on a const JSON object, operator[] with an
  // absent key is undefined behaviour.
  if (!list || !obj.is_object() || !obj.contains(member) || !obj[member].is_array()) return;
  // Without this test, entries that LoadFromClassJSONString has already read would be added a
  // second time.
  if (list->Count() > 0) return;  // read by the object model already
  // Elements that are not strings are skipped: ["a", 5, "b"] adds "a" and "b".
  for (const auto& e : obj[member])
    if (e.is_string()) list->AddString(QString::fromStdString(e.get<std::string>()));
}
}  // namespace

void LoadPermissionTokenFromJSON(TGClass_Permission_Token& AToken, const QString& AClassJSON) {
  LoadFromClassJSONString(AToken, AClassJSON);
  // With exceptions switched off, malformed text yields a discarded value, which fails the
  // is_object test below instead of throwing.
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(AClassJSON.toStdString(), nullptr, false);
  // The members sit one level down, inside the value of the first key, and that key's name is not
  // checked. The empty test has to precede begin(), which must not be dereferenced on an empty
  // object.
  if (!doc.is_object() || doc.empty() || !doc.begin()->is_object()) return;
  const nlohmann::ordered_json& body = *doc.begin();
  FillStrings(AToken.Permission_RawDataSets(), body, "Permission_RawDataSets");
  FillStrings(AToken.Permission_Endpoints(), body, "Permission_Endpoints");
  if (!body.contains("Permission_Datapools") || !body["Permission_Datapools"].is_array()) return;
  const auto& pools = body["Permission_Datapools"];
  const TG_Quarlo* owner = AToken.Permission_Datapools();
  if (!owner) return;
  // Pools and JSON entries are paired by position. The counter i advances for data pool items
  // alone, so with items pool, other, pool the two pools take entries 0 and 1. Pools beyond the
  // end of the array keep the layouts they have.
  qsizetype i = 0;
  for (int n = 0; n < int(owner->ItemCount()); ++n) {
    auto* pool = ItemAs<TGClass_Permission_Datapool>(owner, n);
    if (!pool) continue;
    if (i < qsizetype(pools.size())) FillStrings(pool->Layouts(), pools[i], "Layouts");
    ++i;
  }
}

// AKey must not be empty, since VerifyPermissionToken refuses every token under an empty key. The
// class JSON is stored as a string value rather than a nested object, so it comes back as the same
// text.
QString SignPermissionToken(const QString& AClassJSON, const QString& AKey, TDateTime AExpires) {
  nlohmann::ordered_json payload;
  payload["token"] = AClassJSON.toStdString();
  payload["exp"] = AExpires;
  const QByteArray part = QByteArray::fromStdString(payload.dump())
                              .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
  return QString::fromLatin1(part + '.' + Signature(part, AKey));
}

bool VerifyPermissionToken(const QString& ASignedToken, const QString& AKey, QString& AClassJSON) {
  if (AKey.isEmpty()) return false;
  const QByteArray text = ASignedToken.toLatin1();
  const qsizetype dot = text.indexOf('.');
  // Accepts exactly one dot with something before it: "abc", ".abc" and "a.b.c" all fail here.
  // "abc." gets through but then fails the comparison, because a computed signature is never
  // empty.
  if (dot <= 0 || text.indexOf('.', dot + 1) >= 0) return false;
  const QByteArray part = text.left(dot);
  // The signature is compared before anything is decoded, so the JSON parser below sees just
  // payloads that were signed with AKey.
  if (!ConstantTimeEquals(QString::fromLatin1(Signature(part, AKey)), QString::fromLatin1(text.mid(dot + 1))))
    return false;
  // Without the abort option Qt would skip invalid characters and return whatever is left; with
  // it, such input makes the result false.
  const auto decoded = QByteArray::fromBase64Encoding(part, QByteArray::Base64UrlEncoding |
                                                                QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return false;
  const nlohmann::ordered_json payload = nlohmann::ordered_json::parse(decoded.decoded.toStdString(), nullptr, false);
  // These type checks keep the get calls below from throwing on a payload of another shape.
  if (!payload.is_object() || !payload.contains("token") || !payload["token"].is_string() ||
      !payload.contains("exp") || !payload["exp"].is_number())
    return false;
  // The expiry moment itself no longer counts as valid: with exp 45000.5 a token passes at 45000.4
  // and is refused at 45000.5.
  if (payload["exp"].get<double>() <= Now()) return false;
  // The output is written on success alone; after a false return the caller's string is unchanged.
  AClassJSON = QString::fromStdString(payload["token"].get<std::string>());
  return true;
}
