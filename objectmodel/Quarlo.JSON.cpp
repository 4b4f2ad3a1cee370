#include "objectmodel/Quarlo.JSON.h"

#include "objectmodel/Quarlo.Declare.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QStringDecoder>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.XML.h"
#include "platform/DateTimeISO.h"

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

// Builds the document in one pass over the text, counting the nesting on the way. Past the
// deepest nesting the form allows nothing more is built, but the rest of the text is still
// walked, so that a text that is no JSON stays "nothing to load" and one nested too deep
// is a read error.
class TDepthLimitedBuilder {
 public:
  using number_integer_t = json::number_integer_t;
  using number_unsigned_t = json::number_unsigned_t;
  using number_float_t = json::number_float_t;
  using string_t = json::string_t;
  using binary_t = json::binary_t;

  explicit TDepthLimitedBuilder(json& result) : FBuilder(result, false) {}

  bool TooDeep() const { return FTooDeep; }

  bool null() { return FTooDeep || FBuilder.null(); }
  bool boolean(bool v) { return FTooDeep || FBuilder.boolean(v); }
  bool number_integer(number_integer_t v) { return FTooDeep || FBuilder.number_integer(v); }
  bool number_unsigned(number_unsigned_t v) { return FTooDeep || FBuilder.number_unsigned(v); }
  bool number_float(number_float_t v, const string_t& s) { return FTooDeep || FBuilder.number_float(v, s); }
  bool string(string_t& v) { return FTooDeep || FBuilder.string(v); }
  bool binary(binary_t& v) { return FTooDeep || FBuilder.binary(v); }
  bool start_object(std::size_t n) { return Open() || FBuilder.start_object(n); }
  bool key(string_t& v) { return FTooDeep || FBuilder.key(v); }
  bool end_object() { return FTooDeep || (--FDepth, FBuilder.end_object()); }
  bool start_array(std::size_t n) { return Open() || FBuilder.start_array(n); }
  bool end_array() { return FTooDeep || (--FDepth, FBuilder.end_array()); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  // True when nothing more is built.
  bool Open() {
    if (++FDepth > ClassJSONMaxNesting) FTooDeep = true;
    return FTooDeep;
  }

  nlohmann::detail::json_sax_dom_parser<json> FBuilder;
  int FDepth = 0;
  bool FTooDeep = false;
};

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
// kinds: the property kind of each attribute of the class, when the caller has them (one
// look-up for all items of an array).
void LoadObjectOf(TG_QuarloLoaded& node, const json& obj, TG_QuarloClass cls, int depth,
                  const std::vector<TG_PropertyClass>* kinds = nullptr);

// The kind of a property attribute as GetPropertyInstance makes it; nullptr for none.
TG_PropertyClass AttributeKind(const TQuarloAttribute& attr) {
  TG_PropertyClass kind = PropertyClassByName(attr.GClassName());
  return kind && kind->SetJSONValue ? kind : nullptr;
}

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
  // Every item is of the one class: looked up once.
  TG_QuarloClass itemClass = nullptr;
  std::vector<TG_PropertyClass> kinds;
  for (const json& e : arr) {
    if (!e.is_object()) continue;
    TQuarloPtr<TG_QuarloLoaded> child = NewLoadedNode(*itemID, 0);
    child->TakeOverItems = node.TakeOverItems;
    if (!itemClass && (itemClass = ClassToLoad(kindName, depth + 1)))
      for (const TQuarloAttribute& attr : QuarloAttributes(itemClass)) kinds.push_back(AttributeKind(attr));
    if (itemClass) LoadObjectOf(*child, e, itemClass, depth + 1, &kinds);
    AppendLoaded(node, TQuarloPtr<TG_Object>(child.release()));
  }
}


void LoadObject(TG_QuarloLoaded& node, const json& obj, const QString& className, int depth) {
  if (TG_QuarloClass cls = ClassToLoad(className, depth)) LoadObjectOf(node, obj, cls, depth);
}

void LoadObjectOf(TG_QuarloLoaded& node, const json& obj, TG_QuarloClass cls, int depth,
                  const std::vector<TG_PropertyClass>* kinds) {
  const QList<TQuarloAttribute>& attrs = QuarloAttributes(cls);
  for (qsizetype n = 0; n < attrs.size(); ++n) {
    const TQuarloAttribute& attr = attrs[n];
    const json* value = nullptr;
    for (const std::string& name : attr.PropertyNamesUtf8()) {
      auto it = obj.find(name);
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
      child->TakeOverItems = node.TakeOverItems;
      if (value->is_object())
        LoadObject(*child, *value, attr.GClassName(), depth + 1);
      else if (value->is_array())
        LoadArray(*child, *value, attr.GClassName(), depth + 1);
      AppendLoaded(node, TQuarloPtr<TG_Object>(child.release()));
      continue;
    }
    TQuarloPtr<TG_Property> p;
    if (!kinds)
      p = attr.GetPropertyInstance();
    else if (TG_PropertyClass kind = (*kinds)[size_t(n)])
      p.reset(kind->Construct());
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

// A collection whose attribute table names its items is written as the array of its
// items, as it is as a child; the items under one member name would each replace the last.
// A collection of values of a kind the arrays do not carry keeps the object form: its array
// would be empty.
bool WrittenAsArray(TG_Quarlo& q) {
  if (q.ClassType() == TG_Quarlo::StaticClass()) return false;
  if (TG_PropertyClass kind = PropertyCollectionKind(q)) {
    if (!kind->JSONListWritten) return false;
  } else if (!IsObjectCollection(q)) {
    return false;
  }
  const QList<TQuarloAttribute>& attrs = QuarloAttributes(q.ClassType());
  return std::any_of(attrs.begin(), attrs.end(), [](const TQuarloAttribute& a) { return a.StreamIdent() == 0; });
}

using TSerializer = nlohmann::detail::serializer<json>;

// The text buffer of this thread, kept between calls so that a large text does not take
// fresh memory each time; a buffer grown past this is given back after the call.
constexpr size_t kKeptTextBuffer = size_t(16) << 20;

std::string& TextBuffer() {
  thread_local std::string buffer;
  buffer.clear();
  return buffer;
}

QString TakeText(std::string& buffer) {
  QString text = QString::fromUtf8(buffer.data(), qsizetype(buffer.size()));
  if (buffer.capacity() > kKeptTextBuffer) std::string().swap(buffer);
  return text;
}

// Four spaces per level, invalid UTF-8 replaced, as json::dump(4) writes.
QString Format(const json& doc) {
  std::string& buffer = TextBuffer();
  TSerializer(nlohmann::detail::output_adapter<char>(buffer), ' ', json::error_handler_t::replace)
      .dump(doc, true, false, 4);
  return TakeText(buffer);
}

// Writes the class form straight into text, byte for byte what dumping the document
// StoreClassJSONObject builds gives (members in item order, four spaces per level), without
// building that document. An object two of whose items share a member name (the document
// keeps the first place and the last value) is written through the document.
class TClassJSONWriter {
 public:
  explicit TClassJSONWriter(std::string& out)
      : FOut(out), FSerializer(nlohmann::detail::output_adapter<char>(out), ' ', json::error_handler_t::replace) {}

  void Value(const json& v, unsigned indent) { FSerializer.dump(v, true, false, 4, indent); }

  void Member(const TQuarloAttribute& attr, unsigned indent) {
    FOut.append(indent, ' ');
    FOut.append(attr.MemberText());
  }

  void Name(const std::string& name, unsigned indent) {
    FOut.append(indent, ' ');
    FName.get_ref<std::string&>() = name;
    Value(FName, indent);
    FOut.append(": ", 2);
  }

  // The value of an item that is an object: an array for a collection, else an object.
  void Child(TG_Quarlo& child, unsigned indent) {
    if (TG_PropertyClass kind = PropertyCollectionKind(child)) {
      Value(PropertyCollectionArray(child, kind), indent);
      return;
    }
    if (!IsObjectCollection(child)) {
      Object(child, indent);
      return;
    }
    bool first = true;
    for (TG_Object* i : child.Items()) {
      TG_Quarlo* q = i->AsQuarlo();
      if (!q) continue;
      FOut.append(first ? "[\n" : ",\n");
      first = false;
      FOut.append(indent + 4, ' ');
      Object(*q, indent + 4);
    }
    if (first) {
      FOut.append("[]");
      return;
    }
    FOut.push_back('\n');
    FOut.append(indent, ' ');
    FOut.push_back(']');
  }

  void Object(TG_Quarlo& q, unsigned indent) {
    if (q.ClassType() == TG_Quarlo::StaticClass()) {
      FOut.append("{}");
      return;
    }
    const TStoreBracket bracket(q);
    const QList<TQuarloAttribute>& attrs = QuarloAttributes(q.ClassType());
    // The items in stored order (ItemsInStoreOrder), sorted only when they are not in it.
    TQuarloItemList items = q.Items();
    const auto byIdent = [](const TG_Object* a, const TG_Object* b) { return a->Ident() < b->Ident(); };
    if (!items.isEmpty() && items.first()->Ident() != 0 && !std::is_sorted(items.cbegin(), items.cend(), byIdent))
      std::stable_sort(items.begin(), items.end(), byIdent);
    // The attribute of each item, and whether two items that may be written share a name.
    std::vector<const TQuarloAttribute*> itemAttrs;
    std::vector<const std::string*> names;
    itemAttrs.reserve(size_t(items.size()));
    bool shared = false;
    for (TG_Object* item : items) {
      const TQuarloAttribute* attr = nullptr;
      for (const TQuarloAttribute& a : attrs)
        if (a.StreamIdent() == item->Ident()) {
          attr = &a;
          break;
        }
      itemAttrs.push_back(attr);
      if (!attr) continue;
      const std::string* name = &MemberName(*attr);
      for (const std::string* other : names)
        if (*other == *name) shared = true;
      names.push_back(name);
    }
    if (shared) {
      json obj = json::object();
      StoreClassJSONObject(q, obj);
      Value(obj, indent);
      return;
    }
    bool first = true;
    for (qsizetype n = 0; n < items.size(); ++n) {
      const TQuarloAttribute* attr = itemAttrs[size_t(n)];
      if (!attr) continue;
      if (const TG_Property* p = items[n]->AsProperty()) {
        const TG_PropertyClass kind = p->PropertyClass();
        json v;
        if (!kind->JSONValue || !kind->JSONValue(*p, v)) continue;
        Separator(first);
        Member(*attr, indent + 4);
        Value(v, indent + 4);
        continue;
      }
      Separator(first);
      Member(*attr, indent + 4);
      Child(*items[n]->AsQuarlo(), indent + 4);
    }
    if (first) {
      FOut.append("{}");
      return;
    }
    FOut.push_back('\n');
    FOut.append(indent, ' ');
    FOut.push_back('}');
  }

 private:
  void Separator(bool& first) {
    FOut.append(first ? "{\n" : ",\n");
    first = false;
  }

  // The name an attribute is written under: its last one.
  static const std::string& MemberName(const TQuarloAttribute& attr) {
    static const std::string none;
    return attr.PropertyNamesUtf8().empty() ? none : attr.PropertyNamesUtf8().back();
  }

  std::string& FOut;
  TSerializer FSerializer;
  json FName = json::string_t();
};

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
  for (QString& n : FPropertyNames) {
    n = n.trimmed();
    FPropertyNamesUtf8.push_back(n.toStdString());
  }
  FMemberText = json(FPropertyNamesUtf8.empty() ? std::string() : FPropertyNamesUtf8.back()).dump() + ": ";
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
  // A class's declarations are static rows: their attributes are made once per process
  // (every start of the class registry asks again for each class).
  static QHash<const TQuarloPropertyDecls*, QList<TQuarloAttribute>> made;
  static QMutex guard;
  const TQuarloPropertyDecls& rows = QuarloDeclaredRows(AClass);
  const QMutexLocker lock(&guard);
  if (auto it = made.constFind(&rows); it != made.constEnd()) return *it;
  QList<TQuarloAttribute> list;
  for (const TQuarloPropertyDecl& r : rows) {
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
  made.insert(&rows, list);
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
  return QString::fromStdString(DateTimeToISO8601LocalText(AValue));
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
  const QString stored = GetStoredClassName(AQuarlo);
  const qsizetype underscore = stored.indexOf(u'_');
  const std::string member = Utf8(underscore < 0 ? QString() : stored.mid(underscore + 1));
  std::optional<json> version;
  if (auto* s = dynamic_cast<IQuarloStream*>(&AQuarlo)) {
    qint16 oldID = 0;
    const double v = StmIdfVersionValue(s->GetStmIdf(oldID));
    version = v == std::floor(v) ? json(qint64(v)) : json(v);
  }
  // {"<member>": <the object; a collection as an array of its items>, "StmIdf": <version>}
  std::string& buffer = TextBuffer();
  TClassJSONWriter writer(buffer);
  buffer.append("{\n");
  writer.Name(member, 4);
  if (member == "StmIdf" && version)
    writer.Value(*version, 4);  // the version takes the class's place
  else if (WrittenAsArray(AQuarlo))
    writer.Child(AQuarlo, 4);
  else
    writer.Object(AQuarlo, 4);
  if (version && member != "StmIdf") {
    buffer.append(",\n");
    writer.Name("StmIdf", 4);
    writer.Value(*version, 4);
  }
  buffer.append("\n}");
  return TakeText(buffer);
}

void SaveToClassJSONFile(TG_Quarlo& AQuarlo, const QString& FileName) {
  TQuarloStream s(QByteArray("\xEF\xBB\xBF") + SaveToClassJSONString(AQuarlo).toUtf8());
  s.SaveToFile(FileName);
}

void LoadFromClassJSONString(TG_Quarlo& AQuarlo, const QString& AClassJSON) {
  const QByteArray utf8 = AClassJSON.toUtf8();
  json doc;
  TDepthLimitedBuilder builder(doc);
  if (!json::sax_parse(utf8.constData(), utf8.constData() + utf8.size(), &builder,
                       nlohmann::detail::input_format_t::json, true))
    return;
  if (builder.TooDeep()) RaiseFormReadError(QString());
  if (!doc.is_object()) return;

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
  if (doc.empty()) return;
  const json& body = doc.begin().value();
  // A collection comes as the array of its items (or, as written before, as an object).
  const bool items = body.is_array() && (PropertyCollectionKind(AQuarlo) || IsObjectCollection(AQuarlo));
  if (!body.is_object() && !items) return;

  TQuarloPtr<TG_QuarloLoaded> loaded = TG_QuarloLoaded::CreateForAssign(nullptr);
  loaded->TakeOverItems = true;  // the tree is this load's own and goes with it
  if (items)
    LoadArray(*loaded, body, AQuarlo.ClassName(), 0);
  else
    LoadObject(*loaded, body, AQuarlo.ClassName(), 0);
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
