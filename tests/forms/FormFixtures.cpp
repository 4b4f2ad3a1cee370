/*
 * Builds objects with known, non-default contents and turns them into stored bytes that tests
 * compare with files on disk. The registry scan supplies the classes; for one class, the folder
 * writer creates an object, fills it recursively, reloads it until its binary form stops changing,
 * and only then saves the three forms and the damaged inputs. The class table, clock and GUID
 * source are process-wide state that the caller sets up first, since nothing here registers
 * classes or fixes the clock by itself.
 */
#include "FormFixtures.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "base/Clock.h"
#include "base/Codes.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.XML.h"
#include "support/TestPaths.h"

namespace formfixtures {

QString FormsRoot() { return QuarloFixturesFolder() + QStringLiteral("/forms"); }

QList<TG_QuarloClass> BuiltClasses() {
  QList<TG_QuarloClass> classes;
  const TG_ClassRegistry& registry = QuarloClassRegistry();
  // The counter is an int because a quint16 would wrap from 0xFFFF to 0 and the loop would never
  // end.
  for (int id = 2; id <= 0xFFFF; ++id) {
    TG_QuarloClass cls = registry.GetQuarloClass(quint16(id));
    if (!cls || !cls->Construct || cls == TG_QuarloLoaded::StaticClass()) continue;
    // An identifier found through an old name stands for the renamed class: list it once.
    if (!classes.contains(cls)) classes.append(cls);
  }
  return classes;
}

const QList<TOwnedClass>& OwnedClasses() {
  static const QList<TOwnedClass> owned{};
  return owned;
}

namespace {

// The root is depth 0. An object at depth 4 still gets its own properties filled, but no class
// item is added and its children are not entered, which ends the recursion for classes that
// contain themselves.
constexpr int kMaxFillDepth = 4;

template <class P>
P& As(TG_Property& p) {
  // Unchecked cast: compare PropertyClass() with the target class first, as FillProperty does.
  return static_cast<P&>(p);
}

// Values derive from the property number, so neighbours mostly differ: number 3 gives Int16 -303,
// Word16 902, Real -3.25 and Time 0.5. The kind must match exactly; a property of an unlisted kind
// keeps its value. The stream literal needs its explicit length 4 because it starts with a zero
// byte.
void FillProperty(TG_Property& p) {
  const int n = p.Ident();
  const TG_PropertyClass kind = p.PropertyClass();
  if (kind == TG_PropertyString::StaticClass())
    As<TG_PropertyString>(p).SetValue(QStringLiteral("Wert %1 \u00E4\u00F6\u00DF \u20AC").arg(n));
  else if (kind == TG_PropertyMemo::StaticClass())
    As<TG_PropertyMemo>(p).SetValue(QStringLiteral("Zeile %1\r\nZeile \u00FC").arg(n));
  else if (kind == TG_PropertyByte::StaticClass())
    As<TG_PropertyByte>(p).SetValue(quint8(n % 2 == 0 ? 1 : 2 + n % 5));
  else if (kind == TG_PropertyInt16::StaticClass())
    As<TG_PropertyInt16>(p).SetValue(qint16(-(n * 100 + 3)));
  else if (kind == TG_PropertyInt32::StaticClass())
    As<TG_PropertyInt32>(p).SetValue(qint32(-(n * 100000 + 7)));
  else if (kind == TG_PropertyWord16::StaticClass())
    As<TG_PropertyWord16>(p).SetValue(quint16(n * 300 + 2));
  else if (kind == TG_PropertyWord32::StaticClass())
    As<TG_PropertyWord32>(p).SetValue(quint32(3000000000u + quint32(n)));
  else if (kind == TG_PropertyReal::StaticClass())
    As<TG_PropertyReal>(p).SetValue(-(n + 0.25));
  else if (kind == TG_PropertyDateTime::StaticClass())
    As<TG_PropertyDateTime>(p).SetValue(45000.0 + n + 0.5);
  else if (kind == TG_PropertyTime::StaticClass())
    As<TG_PropertyTime>(p).SetValue((n % 4 + 1) / 8.0);
  else if (kind == TG_PropertyUInt64::StaticClass())
    As<TG_PropertyUInt64>(p).SetValue(0x100000000ull * quint64(n + 1) + 5);
  else if (kind == TG_PropertyStream::StaticClass())
    As<TG_PropertyStream>(p).SetData(new TQuarloStream(QByteArray("\x00\x7F\xFFQ", 4) + char(n)));
}

// The class of the item a collection gets: the declared item class, or a text for a
// collection that takes any class.
TG_QuarloClass ItemClassOf(TG_Quarlo& obj) {
  TG_QuarloClass cls = obj.CollectionClassType();
  if (!cls) return nullptr;
  if (cls == TG_Quarlo::StaticClass()) return TGClass_String::StaticClass();
  // A class without a constructor cannot be made, so such a collection stays as it is.
  return cls->Construct ? cls : nullptr;
}

void Fill(TG_Quarlo& obj, int depth) {
  if (TG_PropertyClass kind = obj.CollectionPropertyClass()) {
    // Items already present are kept and filled below; only an empty collection is extended.
    if (obj.ItemCount() == 0) {
      obj.AddPropertyCollectionItem(kind);
      obj.AddPropertyCollectionItem(kind);
    }
  } else if (depth < kMaxFillDepth && obj.ItemCount() == 0) {
    if (TG_QuarloClass item = ItemClassOf(obj)) obj.AddClassToCollection(item);
  }
  // Counts the properties numbered 0 in this object: two Int32 items become -100007 and -200007
  // instead of being equal.
  int index = 0;
  for (TG_Object* item : obj.Items()) {
    if (TG_Property* p = item->AsProperty()) {
      // Values of a collection carry number 0: vary them by position instead.
      if (p->Ident() == 0) p->SetIdent(quint8(++index));
      FillProperty(*p);
      if (index > 0) p->SetIdent(0);
    } else if (TG_Quarlo* q = item->AsQuarlo()) {
      if (depth < kMaxFillDepth) Fill(*q, depth + 1);
    }
  }
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QSaveFile f(path);
  // QSaveFile replaces the target only on commit, so a failed open or short write leaves an
  // existing file untouched.
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

}  // namespace

void FillObject(TG_Quarlo& obj) { Fill(obj, 0); }

QByteArray BinaryForm(TG_Quarlo& obj) { return obj.SaveQuarloClassToBytes(); }
QByteArray XMLForm(TG_Quarlo& obj) { return SaveToClassXMLBytes(obj); }
QByteArray JSONForm(TG_Quarlo& obj) { return SaveToClassJSONString(obj).toUtf8(); }

void FixTheClock() {
  SetNowClock([] { return TDateTime(45678.25); });
  SetGuidSource([] { return QStringLiteral("{0F0F0F0F-1234-4321-ABCD-00000000000F}"); });
}

// A missing, unreadable or empty file gives the same empty array.
QByteArray ReadFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// All forms are built in memory before the folder is made, so an exception or an unsettled object
// leaves the disk unchanged.
bool WriteFormFolder(TG_QuarloClass cls, QString& error) {
  QByteArray bin, xml, json;
  try {
    TQuarloPtr<TG_Quarlo> first = cls->CreateRoot();
    FillObject(*first);
    // Settle the object through its own binary form, so what the files hold is what a
    // load gives.
    TQuarloPtr<TG_Quarlo> settled = std::move(first);
    // A stable object leaves after one load. The comparison comes before the round limit, so a
    // fourth load may still settle it.
    for (int round = 0;; ++round) {
      const QByteArray before = BinaryForm(*settled);
      TQuarloPtr<TG_Quarlo> next = cls->CreateRoot();
      next->LoadQuarloClassFromBytes(before);
      settled = std::move(next);
      if (BinaryForm(*settled) == before) break;
      if (round == 3) {
        error = QStringLiteral("the binary form changes with every load");
        return false;
      }
    }
    bin = BinaryForm(*settled);
    xml = XMLForm(*settled);
    json = JSONForm(*settled);
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
    return false;
  }
  const QDir dir(FormsRoot() + u'/' + cls->ClassName());
  if (!QDir().mkpath(dir.path())) {
    error = QStringLiteral("cannot make ") + dir.path();
    return false;
  }
  // Refused inputs: the stream cut in the middle of its records, the document cut before
  // its end, and a JSON document whose version is no number.
  const QByteArray jsonRefused =
      "{\"" + cls->ClassName().section(u'_', 1).toUtf8() + "\": {}, \"StmIdf\": \"1.0\"}";
  // The chain stops at the first failure, and files written before it remain. In the refused JSON
  // the key is the class name after its first underscore, so TGClass_QVC_TimeLines gives
  // QVC_TimeLines.
  const bool ok = WriteFile(dir.filePath(QStringLiteral("object.bin")), bin) &&
                  WriteFile(dir.filePath(QStringLiteral("object.xml")), xml) &&
                  WriteFile(dir.filePath(QStringLiteral("object.json")), json) &&
                  WriteFile(dir.filePath(QStringLiteral("refused-truncated.bin")), bin.left(bin.size() - 1)) &&
                  WriteFile(dir.filePath(QStringLiteral("refused-unclosed.xml")), xml.left(xml.size() - 3)) &&
                  WriteFile(dir.filePath(QStringLiteral("refused-version.json")), jsonRefused);
  if (!ok) error = QStringLiteral("cannot write into ") + dir.path();
  return ok;
}

}  // namespace formfixtures
