/*
 * Answers what a permission token allows, and converts tokens between objects, class JSON text and
 * a signed string. SignPermissionToken wraps the JSON text with an expiry, and
 * VerifyPermissionToken gives that text back only after the signature and expiry checks pass.
 * LoadPermissionTokenFromJSON then turns the text into an object for the availability checks.
 * Loading does no checking of its own, so text from a client has to go through verification first.
 */
#include "service/TG_PermissionToken.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <nlohmann/json.hpp>

#include "base/Clock.h"
#include "config/TG_UsersAndGroups.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/TG_ValueLists.h"

namespace {

// The MAC covers the encoded payload text, not the decoded JSON, so verification can recompute it
// before decoding anything.
QByteArray Signature(const QByteArray& payload, const QString& key) {
  return QMessageAuthenticationCode::hash(payload, key.toUtf8(), QCryptographicHash::Sha256)
      .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

}  // namespace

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

// The first pool with the given name decides: if it lacks the layout or has no layout list, the
// answer is false and later pools are not searched.
bool TGClass_Permission_Token::LayoutAvailable(const QString& AWebsiteName, const QString& ALayoutName) const {
  if (const TG_Quarlo* pools = Permission_Datapools())
    for (TGClass_Permission_Datapool* q : ItemsOf<TGClass_Permission_Datapool>(pools)) {
      if (q->GetPVString(1) != AWebsiteName) continue;
      const TGClass_StringList* layouts = q->Layouts();
      return layouts && layouts->HasString(ALayoutName, false);
    }
  return false;
}

namespace {
void FillStrings(TGClass_StringList* list, const nlohmann::ordered_json& obj, const char* member) {
  // The member must be known to exist before the const lookup, which has no defined result for a
  // missing key.
  if (!list || !obj.is_object() || !obj.contains(member) || !obj[member].is_array()) return;
  if (list->Count() > 0) return;  // read by the object model already
  for (const auto& e : obj[member])
    if (e.is_string()) list->AddString(QString::fromStdString(e.get<std::string>()));
}
}  // namespace

void LoadPermissionTokenFromJSON(TGClass_Permission_Token& AToken, const QString& AClassJSON) {
  LoadFromClassJSONString(AToken, AClassJSON);
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(AClassJSON.toStdString(), nullptr, false);
  // The class body is the value of the root object's first member. Parsing without exceptions
  // yields a discarded value for bad text, which fails the object test and ends here.
  if (!doc.is_object() || doc.empty() || !doc.begin()->is_object()) return;
  const nlohmann::ordered_json& body = *doc.begin();
  FillStrings(AToken.Permission_RawDataSets(), body, "Permission_RawDataSets");
  FillStrings(AToken.Permission_Endpoints(), body, "Permission_Endpoints");
  if (!body.contains("Permission_Datapools") || !body["Permission_Datapools"].is_array()) return;
  const auto& pools = body["Permission_Datapools"];
  const TG_Quarlo* owner = AToken.Permission_Datapools();
  if (!owner) return;
  // Pools are matched to the JSON array by position, so the index advances for every pool. With
  // three pools and two array entries, the third pool is left alone.
  qsizetype i = 0;
  for (TGClass_Permission_Datapool* q : ItemsOf<TGClass_Permission_Datapool>(owner)) {
    if (i < qsizetype(pools.size())) FillStrings(q->Layouts(), pools[i], "Layouts");
    ++i;
  }
}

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
  // Requires exactly one dot with a payload before it: ".abc" and "a.b.c" are both refused.
  if (dot <= 0 || text.indexOf('.', dot + 1) >= 0) return false;
  const QByteArray part = text.left(dot);
  // The signature is checked before the payload is decoded or parsed, and in constant time, so
  // timing does not tell how many characters matched.
  if (!ConstantTimeEquals(QString::fromLatin1(Signature(part, AKey)), QString::fromLatin1(text.mid(dot + 1))))
    return false;
  // Without the abort flag, Qt would skip invalid characters instead of reporting an error.
  const auto decoded = QByteArray::fromBase64Encoding(part, QByteArray::Base64UrlEncoding |
                                                                QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return false;
  const nlohmann::ordered_json payload = nlohmann::ordered_json::parse(decoded.decoded.toStdString(), nullptr, false);
  if (!payload.is_object() || !payload.contains("token") || !payload["token"].is_string() ||
      !payload.contains("exp") || !payload["exp"].is_number())
    return false;
  // A token whose expiry equals the current time already counts as expired. AClassJSON is written
  // only after this last check, so a refused token leaves it unchanged.
  if (payload["exp"].get<double>() <= Now()) return false;
  AClassJSON = QString::fromStdString(payload["token"].get<std::string>());
  return true;
}
