#include "objectmodel/Quarlo.XML.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QHash>
#include <algorithm>
#include <bitset>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.StreamLoad.h"
#include "objectmodel/Quarlo.Streams.h"

// ---------------------------------------------------------------------------------------
// Helpers shared with the JSON form

TStoreBracket::TStoreBracket(TG_Quarlo& AQuarlo) : FQuarlo(AQuarlo) { FQuarlo.BeforeTGStore(); }

TStoreBracket::~TStoreBracket() {
  try {
    FQuarlo.AfterTGStore();
  } catch (...) {
  }
}

// The item list in stored order, as a compact list (the writer's own copy).
static TQuarloItemList StoreOrderItems(const TG_Quarlo& AQuarlo) {
  TQuarloItemList items = AQuarlo.Items();
  const auto byIdent = [](const TG_Object* a, const TG_Object* b) { return a->Ident() < b->Ident(); };
  // Declared items mostly stand in order already: then the copy is returned as it is.
  if (!items.isEmpty() && items.first()->Ident() != 0 &&
      !std::is_sorted(items.cbegin(), items.cend(), byIdent))
    std::stable_sort(items.begin(), items.end(), byIdent);
  return items;
}

QList<TG_Object*> ItemsInStoreOrder(const TG_Quarlo& AQuarlo) { return StoreOrderItems(AQuarlo); }

TG_PropertyClass PropertyCollectionKind(TG_Quarlo& AQuarlo) { return AQuarlo.CollectionPropertyClass(); }

bool IsObjectCollection(TG_Quarlo& AQuarlo) {
  return !AQuarlo.CollectionPropertyClass() && AQuarlo.CollectionClassType() != nullptr;
}

std::optional<quint16> RegisteredClassID(const QString& AClassName) {
  try {
    return QuarloClassRegistry().GetQuarloClassGUID(AClassName);
  } catch (const EQuarloError&) {
    return std::nullopt;
  }
}

TQuarloPtr<TG_QuarloLoaded> NewLoadedNode(quint16 AClassID, quint8 AIdent) {
  // A generic node has no declarations or hooks of its own: fields only.
  TQuarloPtr<TG_QuarloLoaded> node = TG_QuarloLoaded::CreateForAssign(nullptr);
  node->LoadedQuarloClassID = AClassID;
  node->SetIdent(AIdent);
  return node;
}

void AppendLoaded(TG_QuarloLoaded& AParent, TQuarloPtr<TG_Object> AItem) {
  if (TG_Quarlo* q = AItem->AsQuarlo()) q->ParentQuarlo = &AParent;
  AParent.ReInsertObject(AItem.release());
}

[[noreturn]] void RaiseFormReadError(const QString& ADetail) {
  EQuarloError e = EQuarloError::CreateRes(QX_StreamBadBlock, EC_IOError);
  if (!ADetail.isEmpty()) e.AddError(ADetail);
  throw e;
}

QString GetStoredClassName(const TG_Quarlo& AQuarlo) {
  // A copy of a loaded node stands for an object of a class registered but not built: it
  // is written under that class's name, so it reads back as it was read.
  if (AQuarlo.ClassType() == TG_QuarloLoaded::StaticClass()) {
    const auto& loaded = static_cast<const TG_QuarloLoaded&>(AQuarlo);
    if (const TG_ClassRegistryEntry* entry = QuarloClassRegistry().EntryByGUID(loaded.LoadedQuarloClassID))
      return entry->QuarloClassName;
  }
  const QString name = AQuarlo.ClassName();
  for (const auto& row : TQuarloClassNamesTranslate)
    if (SameText(name, QString::fromLatin1(row.NewName))) return QString::fromLatin1(row.OldName);
  return name;
}

// ---------------------------------------------------------------------------------------
// The element tree

void TGXMLNode::SetAttribute(const QString& AName, const QString& AValue) {
  for (auto& a : FAttributes)
    if (a.first == AName) {
      a.second = AValue;
      return;
    }
  FAttributes.append({AName, AValue});
}

QString TGXMLNode::Attribute(const QString& AName) const {
  for (const auto& a : FAttributes)
    if (a.first == AName) return a.second;
  return {};
}

bool TGXMLNode::HasAttribute(const QString& AName) const {
  return std::any_of(FAttributes.begin(), FAttributes.end(),
                     [&](const auto& a) { return a.first == AName; });
}

TGXMLNode* TGXMLNode::AddChild(const QString& AName) {
  FChildren.push_back(std::make_unique<TGXMLNode>(AName));
  return FChildren.back().get();
}

namespace {

constexpr quint16 QX_XMLTextNotStorable = 19101;
constexpr quint16 QX_XMLNotWritten = 19102;

const QString kRootName = QStringLiteral("QuarloClass");
const QString kItemName = QStringLiteral("Item");
const QString kValueName = QStringLiteral("Value");
const QString kIDName = QStringLiteral("ID");
const QString kPropertyClassName = QStringLiteral("PropertyClass");
const QString kClassPrefix = QStringLiteral("TGClass_");

// ---------------------------------------------------------------------------------------
// Value texts

QString PropertyXMLText(const TG_Property& p) { return p.PropertyClass()->XMLText(p); }

void SetPropertyFromXMLText(TG_Property& p, QStringView name, const QString& text) {
  try {
    p.PropertyClass()->SetXMLText(p, text);
  } catch (const EVariantError&) {
    RaiseFormReadError(name.toString() + u'=' + text);
  } catch (const EQuarloError&) {
    RaiseFormReadError(name.toString() + u'=' + text);
  }
}

// ---------------------------------------------------------------------------------------
// Writing

// True when every character of the text is one XML 1.0 can hold (tab, line breaks,
// U+0020..U+D7FF, U+E000..U+FFFD and paired surrogates). Any other would be dropped by
// the writer or refused by the reader.
bool IsXMLText(const QString& s) {
  const qsizetype n = s.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = s[i].unicode();
    if (c == 0x09 || c == 0x0A || c == 0x0D) continue;
    if (c < 0x20 || c == 0xFFFE || c == 0xFFFF) return false;
    if (QChar::isHighSurrogate(c)) {
      if (i + 1 >= n || !QChar::isLowSurrogate(s[i + 1].unicode())) return false;
      ++i;
    } else if (QChar::isLowSurrogate(c)) {
      return false;
    }
  }
  return true;
}

// Refuses a value XML cannot keep, naming the property, rather than losing characters.
void CheckXMLText(const QString& text, const QString& propertyName) {
  if (!IsXMLText(text))
    throw EQuarloError::CreateResFmt(QX_XMLTextNotStorable, EC_IOError, {propertyName});
}
// The same, with the property's name built only when it is needed.
template <class Name>
void CheckXMLTextNamed(const QString& text, Name name) {
  if (!IsXMLText(text))
    throw EQuarloError::CreateResFmt(QX_XMLTextNotStorable, EC_IOError, {name()});
}

// The attribute name of a property, "Pnnkk" ("Pnnnkk" from 100 on), made once per number
// and kind.
const QString& PropertyAttributeName(quint8 ident, TG_PropertyClass kind) {
  static const auto names = [] {
    std::vector<QString> table(256 * 16);
    for (int tag = 0; tag < 16; ++tag)
      if (TG_PropertyClass k = PropertyClassByTag(quint8(tag)))
        for (int n = 0; n < 256; ++n)
          table[n * 16 + tag] = u'P' + QString::number(n).rightJustified(2, u'0') +
                                QString::fromLatin1(k->XMLIdent);
    return table;
  }();
  if (kind->Tag < 16) return names[ident * 16 + kind->Tag];
  static thread_local QString other;  // a kind outside the tag range: made each time
  other = u'P' + QString::number(ident).rightJustified(2, u'0') + QString::fromLatin1(kind->XMLIdent);
  return other;
}

// The element name of an object's class, kept per class record (a copy of a loaded node
// is named by its registered class each time).
QString StoredElementName(const TG_Quarlo& q) {
  if (q.ClassType() == TG_QuarloLoaded::StaticClass()) return GetStoredClassName(q).mid(8);
  static thread_local QHash<TG_QuarloClass, QString> names;
  const auto it = names.constFind(q.ClassType());
  if (it != names.cend()) return *it;
  const QString name = GetStoredClassName(q).mid(8);
  names.insert(q.ClassType(), name);
  return name;
}

void CheckWriter(const QXmlStreamWriter& w) {
  if (w.hasError()) throw EQuarloError::CreateRes(QX_XMLNotWritten, EC_IOError);
}

void StoreClassXMLNode(TG_Quarlo& q, QXmlStreamWriter& w, TTG_ClassXMLOptions options) {
  if (q.ClassType() == TG_Quarlo::StaticClass()) return;
  const TStoreBracket bracket(q);
  w.writeStartElement(StoredElementName(q));
  if (q.Ident() != 0) w.writeAttribute(kIDName, QString::number(q.Ident()));
  if (TG_PropertyClass kind = PropertyCollectionKind(q)) {
    w.writeAttribute(kPropertyClassName, QString::fromLatin1(kind->XMLIdent));
    for (const TG_Object* item : q.Items()) {
      const TG_Property* p = item->AsProperty();
      if (!p || p->PropertyClass() != kind) continue;  // only the values of the declared kind
      const QString text = PropertyXMLText(*p);
      CheckXMLTextNamed(text, [&] { return GetStoredClassName(q) + u'.' + kItemName; });
      w.writeStartElement(kItemName);
      w.writeAttribute(kValueName, text);
      w.writeEndElement();
    }
    w.writeEndElement();
    return;
  }
  const TQuarloItemList items = StoreOrderItems(q);
  // Attributes come before any child element. A second item of the same number and kind
  // would make the document unreadable; the reader takes the first one anyway.
  std::bitset<256 * 16> written;  // by number and tag
  QStringList otherWritten;       // a kind outside the tag range, by name
  for (const TG_Object* item : items) {
    const TG_Property* p = item->AsProperty();
    if (!p) continue;
    const TG_PropertyClass kind = p->PropertyClass();
    const QString& name = PropertyAttributeName(p->Ident(), kind);
    if (kind->Tag < 16) {
      const size_t bit = size_t(p->Ident()) * 16 + kind->Tag;
      if (written.test(bit)) continue;
      written.set(bit);
    } else {
      if (otherWritten.contains(name)) continue;
      otherWritten.append(name);
    }
    const QString text = PropertyXMLText(*p);
    CheckXMLTextNamed(text, [&] { return GetStoredClassName(q) + u'.' + name; });
    w.writeAttribute(name, text);
  }
  for (TG_Object* item : items)
    if (TG_Quarlo* child = item->AsQuarlo()) StoreClassXMLNode(*child, w, options);
  w.writeEndElement();
}

void WriteNode(QXmlStreamWriter& w, const TGXMLNode& node) {
  w.writeStartElement(node.NodeName());
  for (const auto& a : node.Attributes()) {
    CheckXMLText(a.second, node.NodeName() + u'.' + a.first);
    w.writeAttribute(a.first, a.second);
  }
  CheckXMLText(node.Text(), node.NodeName());
  if (!node.Text().isEmpty()) w.writeCharacters(node.Text());
  for (const auto& c : node.ChildNodes()) WriteNode(w, *c);
  w.writeEndElement();
}

// ---------------------------------------------------------------------------------------
// Reading

// XML parsers turn a line break written literally inside an attribute value into a blank;
// the documents of this form keep it. Such breaks are written as character references
// before parsing, so the value holds a line feed as in the text it was written from.
QByteArray ProtectAttributeLineBreaks(const QByteArray& in) {
  if (in.size() >= 2 && ((uchar(in[0]) == 0xFF && uchar(in[1]) == 0xFE) ||
                         (uchar(in[0]) == 0xFE && uchar(in[1]) == 0xFF)))
    return in;  // UTF-16: left to the parser
  // A break after the last '>' stands outside every tag (a value still open there would
  // leave its tag unclosed, which the parser refuses either way): the documents this form
  // writes end with one, and have no other.
  const qsizetype lastClose = in.lastIndexOf('>');
  const qsizetype firstLF = in.indexOf('\n'), firstCR = in.indexOf('\r');
  const qsizetype firstBreak = firstLF < 0 ? firstCR : firstCR < 0 ? firstLF : std::min(firstLF, firstCR);
  if (firstBreak < 0 || firstBreak > lastClose) return in;
  QByteArray out;
  out.reserve(in.size() + 64);
  enum { Text, Tag, Value, Skip } state = Text;
  char quote = 0;
  QByteArray skipEnd;
  const qsizetype n = in.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char c = in[i];
    switch (state) {
      case Text:
        if (c == '<') {
          if (in.mid(i, 4) == "<!--") {
            state = Skip;
            skipEnd = "-->";
          } else if (in.mid(i, 9) == "<![CDATA[") {
            state = Skip;
            skipEnd = "]]>";
          } else if (i + 1 < n && (in[i + 1] == '?' || in[i + 1] == '!')) {
            state = Skip;
            skipEnd = ">";
          } else {
            state = Tag;
          }
        }
        out += c;
        break;
      case Tag:
        if (c == '"' || c == '\'') {
          quote = c;
          state = Value;
        } else if (c == '>') {
          state = Text;
        }
        out += c;
        break;
      case Value:
        if (c == quote) {
          state = Tag;
          out += c;
        } else if (c == '\r') {
          out += "&#10;";
          if (i + 1 < n && in[i + 1] == '\n') ++i;
        } else if (c == '\n') {
          out += "&#10;";
        } else {
          out += c;
        }
        break;
      case Skip:
        out += c;
        if (c == skipEnd.back() && out.endsWith(skipEnd)) state = Text;
        break;
    }
  }
  return out;
}

// The number and kind of an attribute name "Pnnkk" (or "Pnnnkk" for numbers from 100 on);
// false for a name that does not fit.
bool SplitPropertyName(QStringView name, int& number, QStringView& ident) {
  auto digits = [&](qsizetype from, qsizetype count) {
    if (name.size() < from + count) return false;
    for (qsizetype i = from; i < from + count; ++i)
      if (name[i] < u'0' || name[i] > u'9') return false;
    return true;
  };
  if (!name.startsWith(u'P')) return false;
  if (name.size() == 6 && digits(1, 3)) {
    number = name.mid(1, 3).toInt();
    ident = name.mid(4, 2);
    return number <= 255;
  }
  if (!digits(1, 2)) return false;
  number = name.mid(1, 2).toInt();
  ident = name.mid(3, 2);
  return true;
}

TQuarloPtr<TG_Property> PropertyFromXMLText(TG_PropertyClass kind, quint8 number, QStringView name,
                                            const QString& text) {
  TQuarloPtr<TG_Property> p(kind->Construct());
  SetPropertyFromXMLText(*p, name, text);
  p->SetIdent(number);
  return p;
}

// Reads a class XML document straight into a loaded tree: the first element (in document
// order) named like the object is the object; the whole document must parse.
class TClassXMLReader {
 public:
  TQuarloPtr<TG_QuarloLoaded> Read(const QByteArray& xml, const QString& elementName) {
    QXmlStreamReader r(ProtectAttributeLineBreaks(xml));
    int depth = 0;
    while (!r.atEnd()) {
      switch (r.readNext()) {
        case QXmlStreamReader::StartElement:
          if (++depth > ClassXMLMaxNesting) RaiseFormReadError(QString());
          StartElement(r, elementName);
          break;
        case QXmlStreamReader::EndElement:
          --depth;
          if (!FOpen.empty()) FOpen.pop_back();
          break;
        default:
          break;
      }
    }
    if (r.hasError())
      RaiseFormReadError(QStringLiteral("%1:%2 %3")
                             .arg(r.lineNumber())
                             .arg(r.columnNumber())
                             .arg(r.errorString()));
    return std::move(FRoot);
  }

 private:
  // What the items of an open element become.
  enum class TContent : quint8 { Object, Values, Nothing };
  struct TOpen {
    TG_QuarloLoaded* Node;
    TContent Content;
    TG_PropertyClass Kind;
  };

  void StartElement(const QXmlStreamReader& r, const QString& elementName) {
    if (FOpen.empty()) {
      if (FRoot || !SameText(r.name(), elementName)) return;  // outside the object
      FRoot = TG_QuarloLoaded::CreateRoot();
      FRoot->TakeOverItems = true;  // the tree is this load's own and goes with it
      FOpen.push_back(Begin(*FRoot, r.attributes()));
      return;
    }
    const TOpen& owner = FOpen.back();
    switch (owner.Content) {
      case TContent::Nothing:
        break;
      case TContent::Values:
        // One value per child element; anything below it is not read.
        if (const QStringView value = r.attributes().value(kValueName); r.attributes().hasAttribute(kValueName))
          AppendLoaded(*owner.Node, PropertyFromXMLText(owner.Kind, 0, kValueName, value.toString()));
        break;
      case TContent::Object:
        if (const std::optional<quint16> cls = ElementClassID(r.name())) {
          TQuarloPtr<TG_QuarloLoaded> child = NewLoadedNode(*cls, 0);
          child->TakeOverItems = true;
          TG_QuarloLoaded* node = child.get();
          AppendLoaded(*owner.Node, std::move(child));
          FOpen.push_back(Begin(*node, r.attributes()));
          return;
        }
        break;
    }
    FOpen.push_back({owner.Node, TContent::Nothing, nullptr});
  }

  // The registered class of an element name; siblings mostly share one, so the last answer
  // is kept.
  std::optional<quint16> ElementClassID(QStringView name) {
    if (!FLastName.isNull() && name == FLastName) return FLastClassID;
    FLastName = name.toString();
    FLastClassID = RegisteredClassID(kClassPrefix + FLastName);
    return FLastClassID;
  }

  // The number and properties of an object element.
  static TOpen Begin(TG_QuarloLoaded& node, const QXmlStreamAttributes& attributes) {
    bool ok = false;
    const int id = attributes.value(kIDName).toInt(&ok);
    node.SetIdent(ok ? quint8(id) : 0);
    if (attributes.hasAttribute(kPropertyClassName)) {
      TG_PropertyClass kind = PropertyClassByXMLIdent(attributes.value(kPropertyClassName).toString());
      return {&node, kind ? TContent::Values : TContent::Nothing, kind};
    }
    // Mostly one property per attribute; child elements come on top.
    TQuarloLoadAccess::Reserve(node, attributes.size());
    for (const QXmlStreamAttribute& a : attributes) {
      const QStringView name = a.qualifiedName();
      int number = 0;
      QStringView ident;
      if (!SplitPropertyName(name, number, ident)) continue;
      TG_PropertyClass kind = PropertyClassByXMLIdent(ident);
      if (!kind) continue;
      AppendLoaded(node, PropertyFromXMLText(kind, quint8(number), name, a.value().toString()));
    }
    return {&node, TContent::Object, nullptr};
  }

  QString FLastName;
  std::optional<quint16> FLastClassID;
  TQuarloPtr<TG_QuarloLoaded> FRoot;
  std::vector<TOpen> FOpen;  // the open elements from the object's own element down
};

QByteArray DocumentBytes(TG_Quarlo& q, bool withEncoding) {
  TGXMLNode doc;
  q.TGStoreXML(&doc);
  QByteArray out;
  {
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(false);
    if (withEncoding) w.writeStartDocument();
    for (const auto& c : doc.ChildNodes()) WriteNode(w, *c);
    w.writeEndDocument();
    CheckWriter(w);
  }
  return withEncoding ? out : "<?xml version=\"1.0\"?>" + out;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Class XML form

QByteArray SaveToClassXMLBytes(TG_Quarlo& AQuarlo, TTG_ClassXMLOptions ClassXMLOptions) {
  QByteArray out;
  QXmlStreamWriter w(&out);
  w.setAutoFormatting(false);
  w.writeStartDocument();
  w.writeStartElement(kRootName);
  w.writeAttribute(QStringLiteral("Version"), QStringLiteral("1.0"));
  StoreClassXMLNode(AQuarlo, w, ClassXMLOptions);
  w.writeEndElement();
  w.writeEndDocument();
  CheckWriter(w);
  return out;
}

void SaveToClassXMLStream(TG_Quarlo& AQuarlo, TQuarloStream& S, TTG_ClassXMLOptions ClassXMLOptions) {
  const QByteArray bytes = SaveToClassXMLBytes(AQuarlo, ClassXMLOptions);
  S.Write(bytes.constData(), bytes.size());
}

void SaveToClassXMLFile(TG_Quarlo& AQuarlo, const QString& FileName,
                        TTG_ClassXMLOptions ClassXMLOptions) {
  TQuarloStream s;
  SaveToClassXMLStream(AQuarlo, s, ClassXMLOptions);
  s.SaveToFile(FileName);
}

QString SaveToClassXMLString(TG_Quarlo& AQuarlo, TTG_ClassXMLOptions ClassXMLOptions) {
  return QString::fromUtf8(SaveToClassXMLBytes(AQuarlo, ClassXMLOptions));
}

void LoadFromClassXMLBytes(TG_Quarlo& AQuarlo, const QByteArray& AXML) {
  // The whole tree is read before the object changes, so a failure leaves it as it was.
  TQuarloPtr<TG_QuarloLoaded> loaded = TClassXMLReader().Read(AXML, GetStoredClassName(AQuarlo).mid(8));
  if (!loaded) throw EQuarloError::CreateRes(QX_StreamBadBlock, EC_IOError);
  AQuarlo.ReInitFromLoaded(loaded.get());
}

void LoadFromClassXMLStreamData(TG_Quarlo& AQuarlo, TQuarloStream& S) {
  LoadFromClassXMLBytes(AQuarlo, S.Bytes());
}

void LoadFromClassXMLString(TG_Quarlo& AQuarlo, const QString& AXML) {
  // The text is already decoded: drop an encoding named in its declaration.
  QString text = AXML;
  if (text.startsWith(QStringLiteral("<?xml"))) {
    const qsizetype end = text.indexOf(QStringLiteral("?>"));
    if (end > 0) text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"") + text.mid(end);
  }
  LoadFromClassXMLBytes(AQuarlo, text.toUtf8());
}

void LoadFromClassXMLFile(TG_Quarlo& AQuarlo, const QString& FileName) {
  TQuarloStream s;
  s.LoadFromFile(FileName);
  LoadFromClassXMLBytes(AQuarlo, s.Bytes());
}

void SaveToUserRegistry(TG_Quarlo& AQuarlo, const QString& ASectionName, const QString& AIdent) {
  RegWriteString(QString(), ASectionName, AIdent, SaveToClassXMLString(AQuarlo));
}

bool LoadFromUserRegistry(TG_Quarlo& AQuarlo, const QString& ASectionName, const QString& AIdent) {
  try {
    const QString xml = RegReadString(QString(), ASectionName, AIdent, QString());
    if (xml.isEmpty()) return false;
    LoadFromClassXMLString(AQuarlo, xml);  // a failed load leaves the object as it was
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// ---------------------------------------------------------------------------------------
// Documents of a class's own design

void TGStoreXMLCollection(TG_Quarlo& AQuarlo, TGXMLNode* ParentNode) {
  for (TG_Object* item : AQuarlo.Items())
    if (TG_Quarlo* child = item->AsQuarlo()) child->TGStoreXML(ParentNode);
}

QByteArray SaveToXMLBytes(TG_Quarlo& AQuarlo) { return DocumentBytes(AQuarlo, true); }

void SaveToXMLStream(TG_Quarlo& AQuarlo, TQuarloStream& AStream) {
  const QByteArray bytes = SaveToXMLBytes(AQuarlo);
  AStream.Write(bytes.constData(), bytes.size());
}

void SaveToXMLFile(TG_Quarlo& AQuarlo, const QString& FileName) {
  TQuarloStream s;
  SaveToXMLStream(AQuarlo, s);
  s.SaveToFile(FileName);
}

QString SaveToXMLString(TG_Quarlo& AQuarlo) {
  return QString::fromUtf8(DocumentBytes(AQuarlo, false));
}

QString SaveToXMLString(TG_Quarlo& AQuarlo, const QString& AEncodingName) {
  QString text = SaveToXMLString(AQuarlo);
  const QString plain = QStringLiteral("<?xml version=\"1.0\"?>");
  const qsizetype at = text.indexOf(plain, 0, Qt::CaseInsensitive);
  if (at >= 0)
    text.replace(at, plain.size(),
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(AEncodingName));
  return text;
}
