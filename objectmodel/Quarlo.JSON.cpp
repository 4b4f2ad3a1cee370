#include "objectmodel/Quarlo.JSON.h"

#include "objectmodel/Quarlo.Declare.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.XML.h"

using json = nlohmann::ordered_json;

namespace {

// Declarations of the classes, made once as static data: facts of the program like the
// class records, so they are not part of the process-wide state that tests reset.
QHash<TG_QuarloClass, QList<TQuarloAttribute>>& AttributeTables() {
  static QHash<TG_QuarloClass, QList<TQuarloAttribute>> tables;
  return tables;
}

QHash<TG_QuarloClass, QList<TQuarloPublishedProperty>>& PublishedTables() {
  static QHash<TG_QuarloClass, QList<TQuarloPublishedProperty>> tables;
  return tables;
}

std::string Utf8(const QString& s) { return s.toStdString(); }
QString FromUtf8(const std::string& s) { return QString::fromStdString(s); }

int JSONDepth(const QByteArray& utf8, bool& valid) {
  int deepest = 0;
  // A first pass without building anything: only the nesting is measured.
  struct DepthSax : nlohmann::json_sax<json> {
    int depth = 0;
    int* deepest;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Open(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { --depth; return true; }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { --depth; return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
      return false;
    }
    // The whole text is walked (the walk keeps no stack of its own), so validity is known
    // before the depth is judged: a text that is no JSON stays "nothing to load".
    bool Open() {
      ++depth;
      *deepest = std::max(*deepest, depth);
      return true;
    }
  } sax;
  sax.deepest = &deepest;
  valid = json::sax_parse(utf8.constData(), utf8.constData() + utf8.size(), &sax,
                          nlohmann::detail::input_format_t::json, true);
  return deepest;
}

// ---------------------------------------------------------------------------------------
// Writing the class form

json PropertyJSONValue(const TG_Property& p, bool& written) {
  const TG_PropertyClass kind = p.PropertyClass();
  json v;
  written = kind->JSONValue && kind->JSONValue(p, v);
  return v;
}

// The values of a collection of property values, of the kinds such an array carries; any
// other kind gives an empty array.
json PropertyCollectionArray(const TG_Quarlo& q, TG_PropertyClass kind) {
  json arr = json::array();
  if (!kind->JSONListWritten) return arr;
  for (const TG_Object* i : q.Items()) {
    const TG_Property* p = i->AsProperty();
    if (!p || p->PropertyClass() != kind) continue;
    json v;
    if (kind->JSONValue(*p, v)) arr.push_back(std::move(v));
  }
  return arr;
}

json ChildJSONValue(TG_Quarlo& child) {
  if (TG_PropertyClass kind = PropertyCollectionKind(child)) return PropertyCollectionArray(child, kind);
  if (IsObjectCollection(child)) {
    json arr = json::array();
    for (TG_Object* i : child.Items()) {
      TG_Quarlo* q = i->AsQuarlo();
      if (!q) continue;
      json item = json::object();
      StoreClassJSONObject(*q, item);
      arr.push_back(std::move(item));
    }
    return arr;
  }
  json obj = json::object();
  StoreClassJSONObject(child, obj);
  return obj;
}

// ---------------------------------------------------------------------------------------
// Reading the class form

void LoadObject(TG_QuarloLoaded& node, const json& obj, const QString& className, int depth);

// The built class registered under the name; nullptr when there is none. A nesting deeper
// than the form allows is a read error.
TG_QuarloClass ClassToLoad(const QString& className, int depth) {
  if (depth > ClassJSONMaxNesting) RaiseFormReadError(QString());
  const std::optional<quint16> id = RegisteredClassID(className);
  return id ? QuarloClassRegistry().GetQuarloClass(*id) : nullptr;
}

// The item kind of a collection class as its attribute table's last row names it; for a
// class whose table names none, the kind its collection description gives (what the
// writer went by), so an array written reads back.
std::optional<TQuarloAttribute> CollectionItemKind(TG_QuarloClass cls) {
  const QList<TQuarloAttribute>& attrs = QuarloAttributes(cls);
  if (!attrs.isEmpty()) return attrs.last();
  static QHash<TG_QuarloClass, std::optional<TQuarloAttribute>> described;
  if (const auto it = described.constFind(cls); it != described.cend()) return *it;
  std::optional<TQuarloAttribute> kind;
  if (cls->Construct) {
    TQuarloPtr<TG_Quarlo> sample = cls->Create();
    if (TG_PropertyClass p = sample->CollectionPropertyClass())
      kind.emplace(0, QString(), p->ClassName());
    else if (TG_QuarloClass c = sample->CollectionClassType(); c && c != TG_Quarlo::StaticClass())
      kind.emplace(0, QString(), c->ClassName());
  }
  described.insert(cls, kind);
  return kind;
}

void LoadArray(TG_QuarloLoaded& node, const json& arr, const QString& className, int depth) {
  TG_QuarloClass cls = ClassToLoad(className, depth);
  if (!cls) return;
  const std::optional<TQuarloAttribute> described = CollectionItemKind(cls);
  if (!described) return;
  const TQuarloAttribute& itemKind = *described;
  const QString& kindName = itemKind.GClassName();
  if (TG_PropertyClass valueKind = PropertyClassByName(kindName); valueKind && valueKind->JSONListRead) {
    for (const json& e : arr) {
      TQuarloPtr<TG_Property> p = itemKind.GetPropertyInstance();
      try {
        p->SetVariantValue(JSONScalarToVariant(e));
      } catch (const EVariantError&) {
        RaiseFormReadError(FromUtf8(e.dump()));
      }
      p->SetIdent(0);
      AppendLoaded(node, TQuarloPtr<TG_Object>(p.release()));
    }
    return;
  }
  if (!itemKind.IsClass()) return;
  const std::optional<quint16> itemID = RegisteredClassID(kindName);
  if (!itemID) return;
  for (const json& e : arr) {
    if (!e.is_object()) continue;
    TQuarloPtr<TG_QuarloLoaded> child = NewLoadedNode(*itemID, 0);
    LoadObject(*child, e, kindName, depth + 1);
    AppendLoaded(node, TQuarloPtr<TG_Object>(child.release()));
  }
}

void LoadObject(TG_QuarloLoaded& node, const json& obj, const QString& className, int depth) {
  TG_QuarloClass cls = ClassToLoad(className, depth);
  if (!cls) return;
  for (const TQuarloAttribute& attr : QuarloAttributes(cls)) {
    const json* value = nullptr;
    for (const QString& name : attr.PropertyNames()) {
      auto it = obj.find(Utf8(name));
      if (it != obj.end()) {
        value = &*it;
        break;
      }
    }
    if (!value) continue;
    if (attr.IsClass()) {
      const std::optional<quint16> childID = RegisteredClassID(attr.GClassName());
      if (!childID) continue;
      TQuarloPtr<TG_QuarloLoaded> child = NewLoadedNode(*childID, attr.StreamIdent());
      if (value->is_object())
        LoadObject(*child, *value, attr.GClassName(), depth + 1);
      else if (value->is_array())
        LoadArray(*child, *value, attr.GClassName(), depth + 1);
      AppendLoaded(node, TQuarloPtr<TG_Object>(child.release()));
      continue;
    }
    TQuarloPtr<TG_Property> p = attr.GetPropertyInstance();
    if (!p) continue;
    attr.ReadPropertyValue(*value, *p);
    p->SetIdent(attr.StreamIdent());
    AppendLoaded(node, TQuarloPtr<TG_Object>(p.release()));
  }
}

// ---------------------------------------------------------------------------------------
// The export

std::optional<json> ExportValue(TG_Quarlo& q, int depth);

std::optional<json> ExportProperty(TG_Quarlo& owner, const TQuarloPublishedProperty& prop, int depth) {
  if (prop.Kind == TPublishedKind::Object) {
    if (!prop.GetObject) return std::nullopt;
    TG_Quarlo* sub = prop.GetObject(owner);
    if (!sub) return std::nullopt;
    const TStoreBracket bracket(owner);
    return ExportValue(*sub, depth + 1);
  }
  if (!prop.Get) return std::nullopt;
  const TVariant v = prop.Get(owner);
  switch (prop.Kind) {
    case TPublishedKind::Integer:
    case TPublishedKind::Enumeration: return json(v.AsInt64());
    case TPublishedKind::Text: return json(Utf8(v.AsString()));
    case TPublishedKind::Boolean: return json(v.AsBoolean());
    case TPublishedKind::DateTime: return json(Utf8(DateTimeToISO8601Local(v.AsDateTime())));
    case TPublishedKind::Float: {
      const double d = v.AsDouble();
      return std::isfinite(d) ? json(d) : json(nullptr);
    }
    default: return std::nullopt;
  }
}

std::optional<json> ExportValue(TG_Quarlo& q, int depth) {
  if (depth > ClassJSONMaxNesting) RaiseFormReadError(QString());
  if (TG_PropertyClass kind = PropertyCollectionKind(q)) return PropertyCollectionArray(q, kind);
  if (IsObjectCollection(q)) {
    json arr = json::array();
    for (TG_Object* i : q.Items())
      if (TG_Quarlo* item = i->AsQuarlo())
        if (std::optional<json> v = ExportValue(*item, depth + 1)) arr.push_back(std::move(*v));
    return arr;
  }
  QStringList names;
  q.GetJSONExportPropertyNames(names);
  if (names.isEmpty()) return std::nullopt;
  json obj = json::object();
  for (const TQuarloPublishedProperty& prop : QuarloPublishedProperties(q.ClassType())) {
    const QString name = QString::fromLatin1(prop.Name);
    if (std::none_of(names.begin(), names.end(), [&](const QString& n) { return SameText(n, name); }))
      continue;
    if (std::optional<json> v = ExportProperty(q, prop, depth)) obj[Utf8(name)] = std::move(*v);
  }
  q.AddSpecialJSONExport(obj);
  return obj;
}

QString Format(const json& doc) {
  return FromUtf8(doc.dump(4, ' ', false, json::error_handler_t::replace));
}

}  // namespace

TVariant JSONScalarToVariant(const json& v) {
  switch (v.type()) {
    case json::value_t::string: return TVariant(FromUtf8(v.get_ref<const std::string&>()));
    case json::value_t::number_integer: return TVariant(qint64(v.get<std::int64_t>()));
    case json::value_t::number_unsigned: return TVariant(quint64(v.get<std::uint64_t>()));
    case json::value_t::number_float: return TVariant(v.get<double>());
    case json::value_t::boolean: return TVariant(v.get<bool>());
    default: RaiseFormReadError(FromUtf8(v.dump()));
  }
}

// ---------------------------------------------------------------------------------------
// Attributes and published properties

TQuarloAttribute::TQuarloAttribute(int AStreamIdent, const QString& APropertyName,
                                   const QString& AGClassName)
    : FStreamIdent(quint8(AStreamIdent)),
      FPropertyNames(APropertyName.split(u',', Qt::SkipEmptyParts)),
      FGClassName(AGClassName) {
  for (QString& n : FPropertyNames) n = n.trimmed();
}

TQuarloPtr<TG_Property> TQuarloAttribute::GetPropertyInstance() const {
  TG_PropertyClass kind = PropertyClassByName(FGClassName);
  if (!kind || !kind->SetJSONValue) return nullptr;  // a kind the form does not carry
  return TQuarloPtr<TG_Property>(kind->Construct());
}

void TQuarloAttribute::ReadPropertyValue(const json& AJSONValue, TG_Property& AProperty) const {
  const TG_PropertyClass kind = AProperty.PropertyClass();
  if (!kind->SetJSONValue) return;
  try {
    if (kind->SetJSONValue(AProperty, AJSONValue)) return;
  } catch (const EVariantError&) {
  }
  RaiseFormReadError(PropertyName() + u'=' + FromUtf8(AJSONValue.dump()));
}

TQuarloAttributeTable::TQuarloAttributeTable(TG_QuarloClass AClass,
                                             std::initializer_list<TQuarloAttributeDecl> ARows) {
  QList<TQuarloAttribute>& list = AttributeTables()[AClass];
  for (const TQuarloAttributeDecl& r : ARows)
    list.append(TQuarloAttribute(r.StreamIdent, QString::fromLatin1(r.PropertyNames),
                                 QString::fromLatin1(r.GClassName)));
}

QList<TQuarloAttribute> QuarloAttributesFromDeclarations(TG_QuarloClass AClass) {
  QList<TQuarloAttribute> list;
  for (const TQuarloPropertyDecl& r : QuarloDeclaredRows(AClass)) {
    if (!r.InForms) continue;
    switch (r.Role) {
      case TQuarloPropertyDecl::Property:
        list.append(TQuarloAttribute(r.Ident, QString::fromLatin1(r.Name), r.PropertyKind()->ClassName()));
        break;
      case TQuarloPropertyDecl::Child:
        list.append(TQuarloAttribute(r.Ident, QString::fromLatin1(r.Name), r.QuarloClass()->ClassName()));
        break;
      case TQuarloPropertyDecl::Items: {
        const QString item = r.QuarloClass()->ClassName();
        list.append(TQuarloAttribute(0, item.mid(item.indexOf(u'_') + 1), item));
        break;
      }
      case TQuarloPropertyDecl::Values:
        list.append(TQuarloAttribute(0, QStringLiteral("Value"), r.PropertyKind()->ClassName()));
        break;
    }
  }
  return list;
}

void RegisterQuarloAttributes(TG_QuarloClass AClass, const QList<TQuarloAttribute>& AAttributes) {
  AttributeTables().insert(AClass, AAttributes);
}

const QList<TQuarloAttribute>& QuarloAttributes(TG_QuarloClass AClass) {
  static const QList<TQuarloAttribute> none;
  auto it = AttributeTables().constFind(AClass);
  return it == AttributeTables().constEnd() ? none : *it;
}

TQuarloPublishedTable::TQuarloPublishedTable(TG_QuarloClass AClass,
                                             std::initializer_list<TQuarloPublishedProperty> ARows) {
  PublishedTables()[AClass].append(QList<TQuarloPublishedProperty>(ARows));
}

QList<TQuarloPublishedProperty> QuarloPublishedProperties(TG_QuarloClass AClass) {
  QList<TQuarloPublishedProperty> all;
  for (TG_QuarloClass c = AClass; c; c = c->Parent) all += PublishedTables().value(c);
  return all;
}

QString DateTimeToISO8601Local(TDateTime AValue) {
  const QDateTime dt = DateTimeToQDateTime(AValue);
  if (!dt.isValid()) return {};
  return dt.toOffsetFromUtc(dt.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

// ---------------------------------------------------------------------------------------
// Class JSON form

void StoreClassJSONObject(TG_Quarlo& AQuarlo, json& AJSONObject) {
  if (!AJSONObject.is_object()) AJSONObject = json::object();
  if (AQuarlo.ClassType() == TG_Quarlo::StaticClass()) return;
  const TStoreBracket bracket(AQuarlo);
  const QList<TQuarloAttribute>& attrs = QuarloAttributes(AQuarlo.ClassType());
  for (TG_Object* item : ItemsInStoreOrder(AQuarlo)) {
    const TQuarloAttribute* attr = nullptr;
    for (const TQuarloAttribute& a : attrs)
      if (a.StreamIdent() == item->Ident()) {
        attr = &a;
        break;
      }
    if (!attr) continue;
    if (const TG_Property* p = item->AsProperty()) {
      bool written = false;
      json v = PropertyJSONValue(*p, written);
      if (written) AJSONObject[Utf8(attr->PropertyName())] = std::move(v);
      continue;
    }
    AJSONObject[Utf8(attr->PropertyName())] = ChildJSONValue(*item->AsQuarlo());
  }
}

QString SaveToClassJSONString(TG_Quarlo& AQuarlo) {
  json body = json::object();
  StoreClassJSONObject(AQuarlo, body);
  const QString stored = GetStoredClassName(AQuarlo);
  const qsizetype underscore = stored.indexOf(u'_');
  json doc = json::object();
  doc[Utf8(underscore < 0 ? QString() : stored.mid(underscore + 1))] = std::move(body);
  if (auto* s = dynamic_cast<IQuarloStream*>(&AQuarlo)) {
    qint16 oldID = 0;
    const double v = StmIdfVersionValue(s->GetStmIdf(oldID));
    if (v == std::floor(v))
      doc["StmIdf"] = qint64(v);
    else
      doc["StmIdf"] = v;
  }
  return Format(doc);
}

void SaveToClassJSONFile(TG_Quarlo& AQuarlo, const QString& FileName) {
  TQuarloStream s(QByteArray("\xEF\xBB\xBF") + SaveToClassJSONString(AQuarlo).toUtf8());
  s.SaveToFile(FileName);
}

void LoadFromClassJSONString(TG_Quarlo& AQuarlo, const QString& AClassJSON) {
  const QByteArray utf8 = AClassJSON.toUtf8();
  bool valid = false;
  const int depth = JSONDepth(utf8, valid);
  if (!valid) return;
  if (depth > ClassJSONMaxNesting) RaiseFormReadError(QString());
  const json doc = json::parse(utf8.constData(), utf8.constData() + utf8.size(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return;

  TSTMIdf idf;
  if (auto* s = dynamic_cast<IQuarloStream*>(&AQuarlo)) {
    qint16 oldID = 0;
    idf = s->GetStmIdf(oldID);
  }
  auto stm = doc.find("StmIdf");
  if (stm != doc.end()) {
    if (!stm->is_number()) RaiseFormReadError(QStringLiteral("StmIdf=") + FromUtf8(stm->dump()));
    // Versions such as 3.7 are sums of doubles on this side: compare with a margin.
    if (stm->get<double>() > StmIdfVersionValue(idf) + 1e-9)
      throw EQuarloError::CreateResFmt(QX_StreamVersionTooNew, {int(idf.STM_SVHi), int(idf.STM_SVLo)});
  }
  if (doc.empty() || !doc.begin().value().is_object()) return;

  TQuarloPtr<TG_QuarloLoaded> loaded = TG_QuarloLoaded::CreateRoot();
  LoadObject(*loaded, doc.begin().value(), AQuarlo.ClassName(), 0);
  AQuarlo.ReInitFromLoaded(loaded.get());
}

void LoadFromClassJSONFile(TG_Quarlo& AQuarlo, const QString& FileName) {
  TQuarloStream s;
  s.LoadFromFile(FileName);
  const QByteArray& bytes = s.Bytes();
  std::optional<QStringConverter::Encoding> enc = QStringConverter::encodingForData(bytes);
  QStringDecoder decoder(enc.value_or(QStringConverter::Utf8));
  QString text = decoder.decode(bytes);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  LoadFromClassJSONString(AQuarlo, text);
}

void LoadFromJSONObject(TG_QuarloLoaded& ANode, const json& AJSONObject, const QString& AClassName) {
  if (AJSONObject.is_object()) LoadObject(ANode, AJSONObject, AClassName, 0);
}

void LoadFromJSONArray(TG_QuarloLoaded& ANode, const json& AJSONArray, const QString& AClassName) {
  if (AJSONArray.is_array()) LoadArray(ANode, AJSONArray, AClassName, 0);
}

// ---------------------------------------------------------------------------------------
// Export

QString SaveToJSONExportString(TG_Quarlo& AQuarlo) {
  const TStoreBracket bracket(AQuarlo);
  json doc = json::object();
  if (std::optional<json> v = ExportValue(AQuarlo, 0)) doc[Utf8(AQuarlo.ClassName())] = std::move(*v);
  return Format(doc);
}
