// The class stream of the object model: the records of the items, the loaded tree, the
// stream property's own stream, and the load and save operations of the objects on
// streams, files, texts and byte values.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <array>
#include <cstdint>
#include <bit>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/ProcessState.h"
#include "base/Quarlo.CodePages.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.StreamLoad.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.XML.h"
#include "objectmodel/TG_OBJ.h"

// ---------------------------------------------------------------------------------------
// Property records: tag, number, value

namespace {

// Tag, number and the little-endian value in one write.
template <class U>
void StoreFixed(TSWriter& w, quint8 tag, quint8 ident, U value) {
  static_assert(std::is_unsigned_v<U>);
  unsigned char record[2 + sizeof(U)];
  record[0] = tag;
  record[1] = ident;
  for (size_t i = 0; i < sizeof(U); ++i) record[2 + i] = static_cast<unsigned char>(value >> (8 * i));
  w.Write(record, sizeof record);
}

template <class T>
auto StoredBits(T v) {
  if constexpr (std::is_floating_point_v<T>)
    return std::bit_cast<quint64>(v);
  else
    return std::bit_cast<std::make_unsigned_t<T>>(v);
}

}  // namespace

// The tag of each kind is its class record's Tag (checked once below).
#define QUARLO_STORE_FIXED(Cls, KindTag, ReadFn)                               \
  void Cls::TGStore(TSWriter& Writer) {                                        \
    StoreFixed(Writer, KindTag, FIdent, StoredBits(FValue));                   \
  }                                                                            \
  void Cls::TGLoad(TSReader& Reader) {                                         \
    FIdent = Reader.ReadByte();                                                \
    FValue = Reader.ReadFn();                                                  \
  }

QUARLO_STORE_FIXED(TG_PropertyByte, STag_Byte, ReadByte)
QUARLO_STORE_FIXED(TG_PropertyInt16, STag_Int16, ReadInt16)
QUARLO_STORE_FIXED(TG_PropertyInt32, STag_Int32, ReadInt32)
QUARLO_STORE_FIXED(TG_PropertyWord16, STag_Word16, ReadWord16)
QUARLO_STORE_FIXED(TG_PropertyWord32, STag_Word32, ReadWord32)
QUARLO_STORE_FIXED(TG_PropertyReal, STag_Real, ReadDouble)
QUARLO_STORE_FIXED(TG_PropertyDateTime, STag_DateTime, ReadDouble)
QUARLO_STORE_FIXED(TG_PropertyTime, STag_Time, ReadDouble)
QUARLO_STORE_FIXED(TG_PropertyUInt64, STag_UInt64, ReadUInt64)

namespace {
// The tags written above are those of the kinds' class records.
[[maybe_unused]] const bool kStoredTagsChecked = [] {
  const std::pair<TG_PropertyClass, quint8> kinds[] = {
      {TG_PropertyByte::StaticClass(), STag_Byte},         {TG_PropertyInt16::StaticClass(), STag_Int16},
      {TG_PropertyInt32::StaticClass(), STag_Int32},       {TG_PropertyWord16::StaticClass(), STag_Word16},
      {TG_PropertyWord32::StaticClass(), STag_Word32},     {TG_PropertyReal::StaticClass(), STag_Real},
      {TG_PropertyDateTime::StaticClass(), STag_DateTime}, {TG_PropertyTime::StaticClass(), STag_Time},
      {TG_PropertyUInt64::StaticClass(), STag_UInt64}};
  for (const auto& [kind, tag] : kinds) Q_ASSERT(kind->Tag == tag);
  return true;
}();
}  // namespace

void TG_PropertyMemo::TGStore(TSWriter& Writer) {
  Writer.WritePropertyHead(StaticClass()->Tag, FIdent);
  Writer.WriteMemo(FValue);
}

void TG_PropertyMemo::TGLoad(TSReader& Reader) {
  FIdent = Reader.ReadByte();
  FValue = Reader.ReadMemo();
}

void TG_PropertyString::TGStore(TSWriter& Writer) {
  const qint64 bytes = qint64(FValue.size()) * 2;
  if (std::endian::native != std::endian::little || bytes > std::numeric_limits<qint32>::max()) {
    Writer.WritePropertyHead(STag_String, FIdent);
    Writer.WriteString(FValue);
    return;
  }
  // Tag, number and byte count in one write, then the UTF-16LE characters.
  StoreFixed(Writer, STag_String, FIdent, quint32(bytes));
  Writer.Write(FValue.utf16(), bytes);
}

void TG_PropertyString::TGLoad(TSReader& Reader) {
  FIdent = Reader.ReadByte();
  QByteArray ansi = AnsiValue();
  Reader.ReadStringPropertyValue(FValue, ansi);
  SetAnsiValue(ansi);
}

void TG_PropertyStream::TGStore(TSWriter& Writer) {
  Writer.WritePropertyHead(STag_Stream, FIdent);
  Writer.WriteStreamValue(FData.get());
}

void TG_PropertyStream::TGLoad(TSReader& Reader) {
  FIdent = Reader.ReadByte();
  SetData(Reader.ReadStreamValue());
}

// ---------------------------------------------------------------------------------------
// The stream property's own stream

TG_PropertyStream::TG_PropertyStream() = default;
TG_PropertyStream::~TG_PropertyStream() = default;

void TG_PropertyStream::SetData(TQuarloStream* value) {
  if (value != FData.get()) FData.reset(value);
}

void TG_PropertyStream::AssignStream(TQuarloStream* source) {
  if (source == FData.get()) {
    // The held stream itself: keep its content (freeing it first would lose it).
    if (FData && FData->Size() <= 0) SetData(nullptr);
    return;
  }
  SetData(nullptr);
  if (source && source->Size() > 0) SetData(new TQuarloStream(source->Bytes()));
}

void TG_PropertyStream::AssignValue(const TG_Property& Source) {
  if (Source.PropertyClass() != StaticClass()) return;  // the variant of a stream is 0
  AssignStream(static_cast<const TG_PropertyStream&>(Source).FData.get());
}

bool TG_PropertyStream::GetIsEmptyValue() const { return !FData || FData->Size() == 0; }

void TG_Quarlo::SetStreamProperty(int PropertyIdent, TQuarloStream* Value) {
  std::unique_ptr<TQuarloStream> owned(Value);
  TG_Property* p = FindProperty(PropertyIdent);
  if (!p || p->PropertyClass() != TG_PropertyStream::StaticClass()) return;
  auto* sp = static_cast<TG_PropertyStream*>(p);
  if (sp->Data() == Value) {
    owned.release();
    return;
  }
  sp->SetData(owned.release());
}

void TG_Quarlo::PrepareStreamProperty(int PropertyIdent) {
  TG_Property* p = FindProperty(PropertyIdent);
  if (!p || p->PropertyClass() != TG_PropertyStream::StaticClass()) return;
  auto* sp = static_cast<TG_PropertyStream*>(p);
  if (sp->Data())
    sp->Data()->Clear();
  else
    sp->SetData(new TQuarloStream);
}

// ---------------------------------------------------------------------------------------
// Object records

namespace {
// Whether objects of this dynamic type track changes to commit before they are written,
// kept per thread by type: the cross-cast walks the whole class tree, comparing type names,
// and nearly no class tracks changes. Ambiguity and every other answer of the cast depend on
// the dynamic type alone.
bool TypeTracksChanges(TG_Quarlo& obj) {
  struct TSlot {
    const std::type_info* Type = nullptr;
    bool Tracks = false;
  };
  constexpr int kSlotBits = 9;
  constexpr std::size_t kSlots = std::size_t(1) << kSlotBits;
  thread_local std::array<TSlot, kSlots> cache;
  const std::type_info* type = &typeid(obj);
  TSlot& slot = cache[std::size_t((quint64(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull) >>
                                  (64 - kSlotBits))];
  if (slot.Type == type) return slot.Tracks;
  const bool tracks = dynamic_cast<IQuarloChangeTracker*>(&obj) != nullptr;
  slot = {type, tracks};
  return tracks;
}
}  // namespace

void TG_Quarlo::TGStore(TSWriter& Writer) {
  BeforeTGStore();
  try {
    if (TypeTracksChanges(*this))
      if (auto* tracker = dynamic_cast<IQuarloChangeTracker*>(this))
        if (tracker->Modified()) tracker->DoCommit();
    Writer.WriteObjectHead(FIdent, QuarloClassRegGUID(), qint32(FItems.size()));
    for (TG_Object* item : FItems) item->TGStore(Writer);
  } catch (...) {
    AfterTGStore();
    throw;
  }
  AfterTGStore();
}

// Objects take their values through their declarations (LoadFromReader).
void TG_Quarlo::TGLoad(TSReader&) {}

namespace {
// Room reserved ahead for the items of one record: the count is checked against the bytes
// that remain, but nested records may each claim that much, so only this many are taken on
// trust and the rest grows as the items really arrive.
constexpr qint32 kItemsReservedAhead = 4096;
}  // namespace

void TG_QuarloLoaded::TGLoad(TSReader& Reader) {
  quint8 ident = 0;
  quint16 classID = 0;
  const TObjectRecordLevel level(Reader, ident, classID);
  ReserveItems(std::min(level.Count(), kItemsReservedAhead));
  for (qint32 i = 0; i < level.Count(); ++i) {
    const quint8 tag = Reader.ReadItemTag();
    if (tag == STag_Object) {
      // A generic node has no declarations or hooks of its own: fields only.
      TQuarloPtr<TG_QuarloLoaded> child =
          QuarloPtrCast<TG_QuarloLoaded>(TG_QuarloLoaded::StaticClass()->CreateForAssign(this));
      child->TakeOverItems = TakeOverItems;
      child->TGLoad(Reader);
      AppendItem(child.release());
      continue;
    }
    TG_PropertyClass kind = StreamKindOfTag(tag);
    if (!kind) RaiseStreamReadError();
    TQuarloPtr<TG_Property> item(kind->Construct());
    item->TGLoad(Reader);
    AppendItem(item.release());
  }
  FIdent = ident;
  LoadedQuarloClassID = classID;
}

void TG_QuarloLoaded::TGStore(TSWriter& Writer) {
  Writer.WriteObjectHead(FIdent, LoadedQuarloClassID, qint32(Items().size()));
  for (TG_Object* item : Items()) item->TGStore(Writer);
}

void TG_QuarloLoaded::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (Source && Source->InheritsFrom(StaticClass()))
    LoadedQuarloClassID = static_cast<TG_QuarloLoaded*>(Source)->LoadedQuarloClassID;
}

TQuarloPtr<TG_Quarlo> CreateQuarloFromLoadedNode(TG_QuarloLoaded* node, TG_Quarlo* parent) {
  if (!node) return nullptr;
  const TG_ClassRegistry& registry = QuarloClassRegistry();
  if (TG_QuarloClass cls = registry.GetQuarloClass(node->LoadedQuarloClassID)) {
    TQuarloPtr<TG_Quarlo> obj = cls->CreateLoaded(node, parent);
    obj->SetIdent(node->Ident());
    return obj;
  }
  if (!registry.EntryByGUID(node->LoadedQuarloClassID)) return nullptr;
  // Known but not built: keep the stored record as it is.
  TQuarloPtr<TG_Quarlo> copy = TG_QuarloLoaded::StaticClass()->CreateForAssign(parent);
  copy->AssignClass(node);
  copy->SetIdent(node->Ident());
  return copy;
}

// ---------------------------------------------------------------------------------------
// Headers, loading and saving

namespace {

TSTMIdf StmIdfOf(TG_Quarlo* obj, qint16& oldStreamClassID) {
  oldStreamClassID = 0;
  if (auto* s = dynamic_cast<IQuarloStream*>(obj)) return s->GetStmIdf(oldStreamClassID);
  return {};
}

// Files whose last load failed, with their size and time then: saving over such a file
// while it is unchanged is refused, so the damaged content stays for the user to deal with.
struct TFailedFile {
  qint64 Size = -1;
  QDateTime Modified;
};
QHash<QString, TFailedFile>& FailedFiles() {
  static QHash<QString, TFailedFile> files;
  return files;
}
const bool kFailedFilesReset =
    RegisterProcessStateReset("failed class files", [] { FailedFiles().clear(); });

QString FileKey(const QString& fileName) { return QFileInfo(fileName).absoluteFilePath(); }

void MarkFailedLoad(const QString& fileName) {
  const QFileInfo info(fileName);
  if (!info.exists()) return;
  FailedFiles().insert(FileKey(fileName), {info.size(), info.lastModified()});
}

bool IsUnchangedFailedFile(const QString& fileName) {
  const auto it = FailedFiles().constFind(FileKey(fileName));
  if (it == FailedFiles().cend()) return false;
  const QFileInfo info(fileName);
  if (info.exists() && info.size() == it->Size && info.lastModified() == it->Modified) return true;
  FailedFiles().remove(FileKey(fileName));
  return false;
}

// Runs a file load; marks the file on failure and clears its mark on success.
template <class Load>
void GuardedFileLoad(const QString& fileName, Load load) {
  try {
    load();
  } catch (...) {
    MarkFailedLoad(fileName);
    throw;
  }
  FailedFiles().remove(FileKey(fileName));
}

}  // namespace

void TG_Quarlo::WriteStreamHeader(TSWriter& Writer) {
  qint16 oldID = 0;
  const TSTMIdf idf = StmIdfOf(this, oldID);
  Writer.WriteStreamHeader(oldID, idf);
}

void TG_Quarlo::SkipStreamHeader(TSReader& Reader) {
  qint16 oldID = 0;
  Reader.SkipStreamHeader(StmIdfOf(this, oldID));
}

void TG_Quarlo::ReInitFromLoaded(TG_QuarloLoaded* Loaded) {
  // The items held before stay aside until the declarations are done, and come back when
  // the tree is refused (a class never made, an item of another class).
  TQuarloItemList kept;
  kept.swap(FItems);
  try {
    const TQuarloLoadAccess::TNodeScope loading(this, Loaded);
    if (Loaded) ReserveItems(Loaded->ItemCount());
    InitProperties();
    AfterTGLoad();
    AfterInitClass();
    InitHelp();
  } catch (...) {
    FreeAll();
    FItems.swap(kept);
    throw;
  }
  for (TG_Object* item : kept) item->Free();
}

void TG_Quarlo::LoadFromReader(TSReader& Reader) {
  Reader.ReadObjectTag();
  if (ClassType() != TG_QuarloLoaded::StaticClass()) {
    // Checked whole first, then declared straight from the stream.
    TQuarloLoadAccess::LoadRecord(*this, Reader);
    return;
  }
  // A generic node keeps what it read, as it was read. The whole record is read before the
  // node changes, so a damaged stream leaves it as it was.
  TQuarloPtr<TG_QuarloLoaded> loaded =
      QuarloPtrCast<TG_QuarloLoaded>(TG_QuarloLoaded::StaticClass()->Create());
  loaded->TGLoad(Reader);
  auto* node = static_cast<TG_QuarloLoaded*>(this);
  FreeAll();
  loaded->MoveStructureTo(node);
  node->SetIdent(loaded->Ident());
  node->LoadedQuarloClassID = loaded->LoadedQuarloClassID;
}

void TG_Quarlo::SaveQuarloClassToStream(TQuarloStream& S) {
  TSWriter writer(S);
  WriteStreamHeader(writer);
  TGStore(writer);
}

QByteArray TG_Quarlo::SaveQuarloClassToBytes() {
  TQuarloStream s;
  SaveQuarloClassToStream(s);
  return s.Bytes();
}

namespace {
// True when the object or any object below it declares a secret text: a text row kept out
// of the exchange forms (passwords, database logins) or a text row named as a password (a
// scrambled one that the forms carry); such a tree is stored owner-only.
bool TreeHoldsSecret(const TG_Quarlo& Q) {
  for (TG_QuarloClass c = Q.ClassType(); c; c = c->Parent)
    for (const TQuarloPropertyDecl& r : QuarloDeclaredRows(c)) {
      if (r.Role != TQuarloPropertyDecl::Property || r.PropertyKind() != TG_PropertyString::StaticClass()) continue;
      const QLatin1StringView name(r.Name ? r.Name : "");
      if (!r.InForms || name.contains(QLatin1StringView("password"), Qt::CaseInsensitive) ||
          name.contains(QLatin1StringView("passwd"), Qt::CaseInsensitive))
        return true;
    }
  for (TG_Object* item : Q.Items())
    if (const auto* child = dynamic_cast<const TG_Quarlo*>(item))
      if (TreeHoldsSecret(*child)) return true;
  return false;
}
}  // namespace

void TG_Quarlo::SaveQuarloClassToFile(const QString& AFileName) {
  if (IsUnchangedFailedFile(AFileName))
    throw EQuarloError::CreateResFmt(QX_StreamCheckFailed, {AFileName}, EC_IOError);
  TQuarloStream s;
  SaveQuarloClassToStream(s);
  s.SaveToFile(AFileName, TreeHoldsSecret(*this));
}

void TG_Quarlo::LoadQuarloClassFromStream(TQuarloStream& S) {
  TSReader reader(S);
  SkipStreamHeader(reader);
  LoadFromReader(reader);
}

bool TG_Quarlo::LoadQuarloClassFromBytes(const QByteArray& ABytes) {
  if (ABytes.isEmpty()) return false;
  TQuarloStream s(ABytes);
  LoadQuarloClassFromStream(s);
  return true;
}

void TG_Quarlo::SaveQuarloClassToStreamRegistry(const QString& Path, const QString& Section,
                                                const QString& Ident) {
  RegWriteBinaryStream(Path, Section, Ident, SaveQuarloClassToBytes());
}

bool TG_Quarlo::LoadQuarloClassFromStreamRegistry(const QString& Path, const QString& Section,
                                                  const QString& Ident) {
  QByteArray bytes;
  if (RegReadBinaryStream(Path, Section, Ident, bytes) <= 0) return false;
  return LoadQuarloClassFromBytes(bytes);
}

void TG_Quarlo::LoadFromClassXMLVariant(const TVariant& V) {
  TQuarloStream s(V.AsByteArray());
  LoadFromClassXMLStream(s);
}

QString TG_Quarlo::DebugXML(const QString& ASuffix) {
  QString name = ClassName() + ASuffix;
  for (QChar& c : name)
    if (c == u'/' || c == u'\\' || c == QChar(0)) c = u'_';
  const QString file = QDir(QDir::tempPath()).filePath(name + QStringLiteral(".XML"));
  // The folder is shared: a link planted under the name would redirect the write.
  if (QFileInfo(file).isSymLink())
    throw EQuarloError::CreateResFmt(QX_StreamUnableToOpenFile, {file}, EC_IOError);
  SaveToClassXMLFile(*this, file);
  return file;
}

bool TG_Quarlo::LoadQuarloClassFromString(const QString& AString) {
  if (AString.isEmpty()) return false;
  return LoadQuarloClassFromBytes(UnicodeToAnsiCodePage(AString, SystemCodePage()));
}

void TG_Quarlo::LoadQuarloClassFromFile(const QString& AFileName, bool CheckHeader) {
  SetClassFileName(AFileName);
  qint16 oldID = 0;
  const TSTMIdf idf = StmIdfOf(this, oldID);
  GuardedFileLoad(AFileName, [&] {
    LoadClassStreamFile(AFileName, CheckHeader ? &idf : nullptr,
                        [this](TQuarloStream& s) { LoadQuarloClassFromStream(s); });
  });
}

void TG_Quarlo::LoadAbstractQuarloClassFromStream(TQuarloStream& S, int StreamClassID, int MinVHi,
                                                  int MinVLo) {
  TSReader reader(S);
  reader.ReadAbstractStreamHeader(StreamClassID, MinVHi, MinVLo);
  reader.ReadObjectTag();
  TQuarloPtr<TG_QuarloLoaded> loaded =
      QuarloPtrCast<TG_QuarloLoaded>(TG_QuarloLoaded::StaticClass()->Create());
  loaded->TGLoad(reader);
  const TQuarloLoadAccess::TNodeScope loading(this, loaded.get());
  const QString fileName = GetClassFileName();
  AssignClass(loaded.get());
  SetClassFileName(fileName);  // the copy brings the loaded tree's empty name
}

void TG_Quarlo::LoadAbstractQuarloClassFromFile(const QString& FileName, int StreamClassID,
                                                int MinVHi, int MinVLo) {
  SetClassFileName(FileName);
  GuardedFileLoad(FileName, [&] {
    LoadClassStreamFile(FileName, nullptr, [&](TQuarloStream& s) {
      LoadAbstractQuarloClassFromStream(s, StreamClassID, MinVHi, MinVLo);
    });
  });
}

// The XML class form lives with the XML unit.
void TG_Quarlo::LoadFromClassXMLStream(TQuarloStream& S) { LoadFromClassXMLStreamData(*this, S); }
