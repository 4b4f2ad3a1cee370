/*
 * Carries a layout document's web settings between stored properties and plain JSON objects, and
 * answers what the settings tree and page rendering ask of them. Reading goes through
 * ReadJSONObject, which matches names through SameJSONMemberName and stops at the first value of
 * the wrong kind; WriteJSONObject is the way back. The GetJSON methods build a snapshot of the
 * properties once and keep it until FreeRuntime drops it. Template lookup and the template picker
 * both start from OwningGraphicFolder, so both come up empty while the document has no file.
 */
#include "graphics/pages/TG_QLGraphicWebConfig.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "base/Quarlo.IOUtils.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// Integer members accept whole numbers only; anything else is a value of another kind.
bool ReadInt(const nlohmann::ordered_json& v, qint32& target) {
  // The JSON type decides, not the value: 800 is read, while 800.0, "800" and null are refused.
  if (v.is_number_integer()) {
    const auto n = v.get<long long>();
    // The range is tested before narrowing: 2147483648 answers false and target keeps its old
    // value.
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max()) return false;
    target = qint32(n);
    return true;
  }
  if (v.is_number_unsigned()) {
    const auto n = v.get<unsigned long long>();
    if (n > quint64(std::numeric_limits<qint32>::max())) return false;
    target = qint32(n);
    return true;
  }
  return false;
}

bool ReadBool(const nlohmann::ordered_json& v, bool& target) {
  // Numbers are not taken as truth values: 0, 1 and "true" all answer false and leave target
  // alone.
  if (!v.is_boolean()) return false;
  target = v.get<bool>();
  return true;
}

// Half to even, whatever the floating-point rounding mode.
double RoundHalfEven(double x) {
  // With floor, diff lies between 0 and 1 for negative x too. The tie goes to the even neighbour:
  // 2.5 gives 2, 3.5 gives 4, and -2.5 has lower -3, which is odd, so it gives -2.
  const double lower = std::floor(x);
  const double diff = x - lower;
  if (diff > 0.5) return lower + 1;
  if (diff < 0.5) return lower;
  return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1;
}

}  // namespace

bool SameJSONMemberName(const std::string& A, const char* B) {
  const size_t n = std::char_traits<char>::length(B);
  // Equal lengths are needed for the loop, which reads both texts up to n. Folding by hand keeps
  // the result independent of the locale; bytes outside a to z must match exactly.
  if (A.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    char a = A[i], b = B[i];
    if (a >= 'a' && a <= 'z') a = char(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z') b = char(b - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}

nlohmann::ordered_json WithoutEmptyMembers(const nlohmann::ordered_json& AJSON) {
  if (AJSON.is_array()) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    // Elements of an array are never dropped, so positions hold: ["", "x"] stays as it is, while
    // objects inside the array lose their empty members.
    for (const auto& item : AJSON) out.push_back(WithoutEmptyMembers(item));
    return out;
  }
  if (!AJSON.is_object()) return AJSON;
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (auto it = AJSON.begin(); it != AJSON.end(); ++it) {
    // Emptiness is judged before the recursion. {"a":{"b":""}} becomes {"a":{}}, since an object
    // that turns empty is kept, as are null members.
    if ((it->is_string() && it->get_ref<const std::string&>().empty()) || (it->is_array() && it->empty()))
      continue;
    out[it.key()] = WithoutEmptyMembers(*it);
  }
  return out;
}

bool ReadJSONObject(const nlohmann::ordered_json& AJSON, TJSON_WebCacheConfig& AObject) {
  if (!AJSON.is_object()) return false;
  // Members are taken in document order, so when two names differ just in case, the later one
  // wins.
  for (auto it = AJSON.begin(); it != AJSON.end(); ++it) {
    bool ok = true;
    if (SameJSONMemberName(it.key(), "ExpirationTime")) ok = ReadInt(*it, AObject.ExpirationTime);
    else if (SameJSONMemberName(it.key(), "RenewExpirationTime")) ok = ReadBool(*it, AObject.RenewExpirationTime);
    if (!ok) return false;
  }
  return true;
}

bool ReadJSONObject(const nlohmann::ordered_json& AJSON, TJSON_QLGraphicWebConfig& AObject) {
  if (!AJSON.is_object()) return false;
  for (auto it = AJSON.begin(); it != AJSON.end(); ++it) {
    bool ok = true;
    if (SameJSONMemberName(it.key(), "Resolution")) ok = ReadInt(*it, AObject.Resolution);
    else if (SameJSONMemberName(it.key(), "RefreshIntervall")) ok = ReadInt(*it, AObject.RefreshIntervall);
    else if (SameJSONMemberName(it.key(), "BKColor")) ok = ReadInt(*it, AObject.BKColor);
    else if (SameJSONMemberName(it.key(), "UseWebCache")) ok = ReadBool(*it, AObject.UseWebCache);
    else if (SameJSONMemberName(it.key(), "JSON_WebCacheConfig")) {
      // Null stands for no cache settings and leaves the pointer as it was; for the other known
      // members null is a wrong kind and fails the read.
      if (it->is_null()) continue;
      // A new object replaces an earlier one, so members missing from the JSON get the initial
      // values, not those of a previous read.
      AObject.JSON_WebCacheConfig = std::make_unique<TJSON_WebCacheConfig>();
      ok = ReadJSONObject(*it, *AObject.JSON_WebCacheConfig);
    }
    if (!ok) return false;
  }
  return true;
}

void WriteJSONObject(const TJSON_WebCacheConfig& AObject, nlohmann::ordered_json& AJSON) {
  // Assigning a new object discards whatever AJSON held, so the result has just the members
  // written here, in this order.
  AJSON = nlohmann::ordered_json::object();
  AJSON["ExpirationTime"] = AObject.ExpirationTime;
  AJSON["RenewExpirationTime"] = AObject.RenewExpirationTime;
}

void WriteJSONObject(const TJSON_QLGraphicWebConfig& AObject, nlohmann::ordered_json& AJSON) {
  AJSON = nlohmann::ordered_json::object();
  AJSON["Resolution"] = AObject.Resolution;
  AJSON["RefreshIntervall"] = AObject.RefreshIntervall;
  AJSON["BKColor"] = AObject.BKColor;
  AJSON["UseWebCache"] = AObject.UseWebCache;
  // Indexing creates the member and the nested call fills it. Without cache settings the member is
  // still written, as null, which ReadJSONObject skips.
  if (AObject.JSON_WebCacheConfig) WriteJSONObject(*AObject.JSON_WebCacheConfig, AJSON["JSON_WebCacheConfig"]);
  else AJSON["JSON_WebCacheConfig"] = nullptr;
}

QString OwningGraphicFolder(const TG_Quarlo& AObject) {
  IQuarloGraphic* graphic = nullptr;
  if (!AObject.ParentSupports(graphic)) return {};
  const QString file = graphic->GraphicFileName();
  return file.isEmpty() ? QString() : ExtractFilePath(file);
}

// --- cache settings -------------------------------------------------------------------

void TGClass_WebCacheConfig::FreeRuntime() {
  // Pointers handed out by GetJSON_WebCacheConfig are invalid from here on; the next call builds a
  // new object from the properties as they are then.
  FJSON_WebCacheConfig.reset();
  TG_Quarlo::FreeRuntime();
}

QString TGClass_WebCacheConfig::GetUserClassName() { return ResStr(10180); }

TJSON_WebCacheConfig* TGClass_WebCacheConfig::GetJSON_WebCacheConfig() {
  if (!FJSON_WebCacheConfig) {
    FJSON_WebCacheConfig = std::make_unique<TJSON_WebCacheConfig>();
    FJSON_WebCacheConfig->ExpirationTime = qint32(ExpirationTime());
    FJSON_WebCacheConfig->RenewExpirationTime = RenewExpirationTime();
  }
  return FJSON_WebCacheConfig.get();
}

// --- web settings ---------------------------------------------------------------------

void TGClass_QLGraphicWebConfig::FreeRuntime() {
  // Drops the snapshot together with its own copy of the cache settings; the child's snapshot is a
  // separate object.
  FJSON_QLGraphicWebConfig.reset();
  TG_Quarlo::FreeRuntime();
}

QString TGClass_QLGraphicWebConfig::GetUserClassName() { return ResStr(5915); }

void TGClass_QLGraphicWebConfig::TreeViewUI_CreateChildNodes() {
  if (UseWebCache())
    if (TG_Quarlo* cache = WebCacheConfig()) TreeViewUI_AddChildClass(cache);
}

QString TGClass_QLGraphicWebConfig::ImageAlignText() const {
  switch (ImageAlign()) {
    case 1: return QStringLiteral("LEFT");
    case 3: return QStringLiteral("RIGHT");
    default: return QStringLiteral("CENTER");
  }
}

void TGClass_QLGraphicWebConfig::PageSizeChanged(qint32 OldPageX, qint32 OldPageY, qint32 NewPageX,
                                                 qint32 NewPageY) {
  // Keeps the division below away from zero.
  if (OldPageX == 0 || OldPageY == 0 || NewPageX == 0 || NewPageY == 0) return;
  // Comparing longer sides makes a mere turn of the page neutral: 2100 x 2970 to 2970 x 2100 keeps
  // 800. Going to 4200 x 2970 gives 4200 * 800 / 2970 = 1131.3, so 1131.
  const double oldLong = OldPageX < OldPageY ? OldPageY : OldPageX;
  const double newLong = NewPageX < NewPageY ? NewPageY : NewPageX;
  const double scaled = RoundHalfEven(newLong * (double(Resolution()) / oldLong));
  // Bounded while still a double, because converting an out-of-range double to qint16 is
  // undefined. Resolution 800 on a side growing from 100 to 10000 gives 80000 and is stored as
  // 32767.
  const double bounded = std::clamp(scaled, double(std::numeric_limits<qint16>::min()),
                                    double(std::numeric_limits<qint16>::max()));
  SetResolution(qint16(bounded));
}

QString TGClass_QLGraphicWebConfig::HTMLTemplatePath() const {
  const QString folder = OwningGraphicFolder(*this);
  // Tested before the path is resolved, so a document without a file answers empty whatever the
  // template name is.
  if (folder.isEmpty() || HTMLTemplateFile().isEmpty()) return {};
  return ResolvePathInside(folder, HTMLTemplateFile());
}

bool TGClass_QLGraphicWebConfig::BuildParameterTree(TG_Quarlo*, qint32, TGClass_QuarloTree* Tree,
                                                    QString& InfoHint) {
  InfoHint.clear();
  const QString folder = OwningGraphicFolder(*this);
  // Having nothing to offer still answers true, with no node added.
  if (folder.isEmpty() || !Tree) return true;
  TStringList files;
  FindFiles(folder, QStringLiteral("*.HTM;*.HTML;*.ASP;*.ASPX;*.PHP;*.CSHTML;*.VBHTML"), files, false);
  TGClass_QuarloTreeNode* root = Tree->AddNameDescriptorNode(nullptr, ResStr(3538), folder, 129, nullptr);
  // The folder is a group, also while it holds no file: never chosen as a template.
  root->AttributesNeeded();
  root->Attributes->SetValues(QStringLiteral("Group"), QStringLiteral("1"));
  for (int i = 0; i < files.Count(); ++i) {
    // The name goes in without its folder, because HTMLTemplatePath resolves it against the
    // document's folder again.
    const QString name = ExtractFileName(files[i]);
    Tree->AddNameDescriptorNode(root, name, name, 263, nullptr);
  }
  return true;
}

TJSON_QLGraphicWebConfig* TGClass_QLGraphicWebConfig::GetJSON_QLGraphicWebConfig() {
  if (!FJSON_QLGraphicWebConfig) {
    // Filled in a local and moved into the field at the end, so an exception on the way leaves the
    // field null and the next call starts afresh.
    auto json = std::make_unique<TJSON_QLGraphicWebConfig>();
    json->Resolution = Resolution();
    json->RefreshIntervall = RefreshIntervall();
    json->BKColor = BKColor();
    json->UseWebCache = UseWebCache();
    // The cache settings are copied even while UseWebCache is false, unlike in the tree, which
    // hides them then. The copy keeps this object valid when the child drops its own snapshot.
    if (TGClass_WebCacheConfig* cache = WebCacheConfig())
      json->JSON_WebCacheConfig = std::make_unique<TJSON_WebCacheConfig>(*cache->GetJSON_WebCacheConfig());
    FJSON_QLGraphicWebConfig = std::move(json);
  }
  return FJSON_QLGraphicWebConfig.get();
}

// --- portal settings ------------------------------------------------------------------

QString TGClass_QLGraphicPortalConfig::GetUserClassName() { return ResStr(5913); }
