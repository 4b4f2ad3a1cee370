// The dictionary's own load of its class stream: the codes placed in bulk
// (dictionaries/TG_DictionaryBulkLoad.h).
#include "dictionaries/TG_DictionaryBulkLoad.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "base/EXT_EXC.h"
#include "dictionaries/TG_Dictionary.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.StreamLoad.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_ValueLists.h"

namespace {

inline quint16 Le16(const unsigned char* p) { return qFromLittleEndian<quint16>(p); }
inline qint32 Le32(const unsigned char* p) { return qFromLittleEndian<qint32>(p); }
constexpr std::size_t RoundUp8(std::size_t n) { return (n + 7) / 8 * 8; }

// A record's head after its tag byte: number, class identifier, item count.
constexpr qint64 kHeadBytes = 7;
// The fewest bytes of an item: its tag, its number and one byte of value or head.
constexpr qint64 kMinItemBytes = 3;
// The most bytes the items of one code take in one block (as the generic load's blocks).
constexpr std::size_t kBlockMostBytes = std::size_t(32) * 1024;

// A class whose records the bulk load places: its stored identifier and its rows. Only
// classes that derive straight from the root class (which declares nothing) and whose
// declarations are their rows alone are listed, so the rows are all their load takes.
struct TBulkClass;
// A row of such a class with what its declaration names resolved once: the kind of a
// property or of the values, the bulk class of a child or of the items.
struct TBulkRow {
  TQuarloPropertyDecl::TRole Role = TQuarloPropertyDecl::Property;
  quint8 Ident = 0;
  qint32 SortID = -1;
  TG_PropertyClass Kind = nullptr;
  const TBulkClass* Class = nullptr;  // nullptr: a class the bulk load does not place
};
struct TBulkClass {
  TG_QuarloClass Class = nullptr;
  quint16 ID = 0;
  std::vector<TBulkRow> Rows;
  std::size_t BlockSize = 0;  // the object's bytes in a block; 0: not made in a block
};

class TBulkClasses {
 public:
  TBulkClasses(const TBulkClasses&) = delete;
  TBulkClasses& operator=(const TBulkClasses&) = delete;
  TBulkClasses() {
    FClasses.reserve(10);
    Add<TGClass_DictionaryCode>();
    Add<TGClass_DictionaryCodeDefs>();
    Add<TGClass_DictionaryCodeDef>();
    Add<TGClass_DictionaryCodeSign>();
    Add<TGClass_DictionaryCodeGraphic>();
    Add<TGClass_DictionaryCodeGrammar>();
    Add<TGClass_DictionaryCodeTypes>();
    Add<TGClass_IDList>();
    Add<TGClass_LocalizeStrings>();
    Add<TGClass_LocalizeString>();
    for (TBulkClass& c : FClasses)
      for (const TQuarloPropertyDecl& r : QuarloDeclaredRows(c.Class))
        c.Rows.push_back(TBulkRow{r.Role, r.Ident, r.SortID, r.PropertyKind(), ByClass(r.QuarloClass())});
    for (std::size_t tag = 0; tag < FKinds.size(); ++tag) FKinds[tag] = StreamKindOfTag(quint8(tag));
  }
  const TBulkClass* ByID(quint16 id) const {
    for (const TBulkClass& c : FClasses)
      if (c.ID == id) return &c;
    return nullptr;
  }
  const TBulkClass* ByClass(TG_QuarloClass cls) const {
    for (const TBulkClass& c : FClasses)
      if (c.Class == cls) return &c;
    return nullptr;
  }
  // The kind of a stored tag below 16 (nullptr for none).
  TG_PropertyClass KindOfTag(quint8 tag) const { return FKinds[tag]; }

 private:
  template <class C>
  void Add() {
    TG_QuarloClass cls = C::StaticClass();
    // A class registered under another identifier, or derived further, is not placed here.
    if (QuarloClassRegistry().GetQuarloClass(C::ClassID) != cls || cls->Parent != TG_Quarlo::StaticClass() ||
        QuarloDeclaredRows(TG_Quarlo::StaticClass()).Count != 0 || !cls->Construct)
      return;
    FClasses.push_back(TBulkClass{cls, C::ClassID, {}, cls->ConstructAt ? RoundUp8(cls->InstanceSize) : 0});
  }
  // The rows point at the classes: the list is filled once, in the constructor.
  std::vector<TBulkClass> FClasses;
  std::array<TG_PropertyClass, 16> FKinds{};
};


// The bytes of a fixed-width value after the property's number by tag; 0 for a text (a
// 32-bit byte count and UTF-16 units); -1 for the kinds the bulk load leaves to the generic
// one (memos, streams, the object tag and unused tags).
constexpr std::array<qint8, 16> kValueSize = {-1, -1, 0, 1, 2, 4, 2, 4, 8, 8, -1, -1, 8, -1, 8, -1};

// Reads the stream's bytes; every step is checked against the bytes left.
class TBulkCheck {
 public:
  TBulkCheck(const TBulkClasses& classes, const unsigned char* data, qint64 size)
      : FClasses(classes), FData(data), FSize(size) {}

  // The record at pos (just after its object tag byte), stored as the declarations of c
  // write it: the rows in order, each item of the row's kind and number, nothing more. Adds
  // the bytes its objects and properties take in a block. False for anything else.
  bool Record(const TBulkClass& c, qint64& pos, std::size_t& bytes) const {
    if (FSize - pos < kHeadBytes || Le16(FData + pos + 1) != c.ID) return false;
    const qint32 stored = Le32(FData + pos + 3);
    const qint64 count = stored > 0 ? stored : 0;
    pos += kHeadBytes;
    if (count * kMinItemBytes > FSize - pos) return false;
    bytes += c.BlockSize + (count > 0 ? TQuarloItemList::BlockBytesFor(qsizetype(count)) : 0);
    qint64 i = 0;
    for (const TBulkRow& r : c.Rows) {
      switch (r.Role) {
        case TQuarloPropertyDecl::Property:
          if (i == count || !Property(r.Kind, r.Ident, true, pos, bytes)) return false;
          ++i;
          break;
        case TQuarloPropertyDecl::Child: {
          const TBulkClass* child = r.Class;
          if (i == count || !child || !Object(*child, r.Ident, true, pos, bytes)) return false;
          ++i;
          break;
        }
        case TQuarloPropertyDecl::Items: {
          const TBulkClass* item = r.Class;
          if (!item) return false;
          for (; i < count; ++i)
            if (!Object(*item, 0, false, pos, bytes)) return false;
          break;
        }
        case TQuarloPropertyDecl::Values:
          for (; i < count; ++i)
            if (!Property(r.Kind, 0, false, pos, bytes)) return false;
          break;
      }
    }
    return i == count;
  }

  // A nested record of class c (with that number when byIdent).
  bool Object(const TBulkClass& c, quint8 ident, bool byIdent, qint64& pos, std::size_t& bytes) const {
    if (FSize - pos < 2 || FData[pos] != STag_Object || (byIdent && FData[pos + 1] != ident)) return false;
    ++pos;
    return Record(c, pos, bytes);
  }

  // A property of that kind (with that number when byIdent).
  bool Property(TG_PropertyClass kind, quint8 ident, bool byIdent, qint64& pos, std::size_t& bytes) const {
    if (FSize - pos < 2) return false;
    const quint8 tag = FData[pos];
    if (tag >= kValueSize.size() || kValueSize[tag] < 0 || FClasses.KindOfTag(tag) != kind ||
        (byIdent && FData[pos + 1] != ident))
      return false;
    pos += 2;
    qint64 n = kValueSize[tag];
    if (n == 0) {
      // A text: its byte count, even; none for a count of 0 or below, as the generic load reads it.
      if (FSize - pos < 4) return false;
      const qint32 b = Le32(FData + pos);
      n = 4 + (b > 0 ? qint64(b) : 0);
      if (b > 0 && b % 2 != 0) return false;
    }
    if (n > FSize - pos) return false;
    pos += n;
    bytes += RoundUp8(kind->InstanceSize);
    return true;
  }

  // Any record at pos (just after its object tag byte) as the generic load checks it:
  // heads, tags and lengths, nothing placed. The generic load reads it again.
  bool AnyRecord(qint64& pos, int nesting) const {
    if (nesting >= StreamMaxObjectNesting || FSize - pos < kHeadBytes) return false;
    const qint32 stored = Le32(FData + pos + 3);
    const qint64 count = stored > 0 ? stored : 0;
    pos += kHeadBytes;
    if (count * kMinItemBytes > FSize - pos) return false;
    for (qint64 i = 0; i < count; ++i) {
      if (pos >= FSize) return false;
      const quint8 tag = FData[pos++];
      if (tag == STag_Object) {
        if (!AnyRecord(pos, nesting + 1)) return false;
        continue;
      }
      if (tag >= kValueSize.size() || !FClasses.KindOfTag(tag) || pos >= FSize) return false;
      ++pos;  // the number
      qint64 n = kValueSize[tag];
      if (n < 0) {
        // Memos and streams: a 32-bit count of bytes; a memo of UTF-16 texts an even one.
        if (FSize - pos < 4) return false;
        const qint32 b = Le32(FData + pos);
        if (b > 0 && tag == STag_Memo && b % 2 != 0) return false;
        n = 4 + (b > 0 ? qint64(b) : 0);
      } else if (n == 0) {
        if (FSize - pos < 4) return false;
        const qint32 b = Le32(FData + pos);
        if (b > 0 && b % 2 != 0) return false;
        n = 4 + (b > 0 ? qint64(b) : 0);
      }
      if (n > FSize - pos) return false;
      pos += n;
    }
    return true;
  }

 private:
  const TBulkClasses& FClasses;
  const unsigned char* FData;
  qint64 FSize;
};

// Places the objects of checked records, their items in a block of the code.
class TBulkPlace {
 public:
  TBulkPlace(const unsigned char* data, TQuarloItemBlock* block) : FData(data), FBlock(block) {}

  // The object of the checked record at pos (just after its tag byte) with its items in the
  // declared order and its load hooks run, as the generic load makes it; its owner is
  // parent.
  TQuarloPtr<TG_Quarlo> Record(const TBulkClass& c, qint64& pos, TG_Quarlo* parent) {
    TG_Quarlo* made = nullptr;
    if (FBlock && c.BlockSize)
      if (void* at = FBlock->Carve(c.Class->InstanceSize)) {
        // Constructors only set fields: those the generic load's first step sets.
        made = c.Class->ConstructAt(at);
        TQuarloItemBlockAccess::Adopt(*made, FBlock);
      }
    TQuarloPtr<TG_Quarlo> obj(made ? made : c.Class->Construct());
    const qint32 stored = Le32(FData + pos + 3);
    const qsizetype count = stored > 0 ? stored : 0;
    pos += kHeadBytes;
    if (count > 0) TQuarloLoadAccess::ReserveIn(*obj, FBlock, count);
    obj->ParentQuarlo = parent;
    qsizetype i = 0;
    qint32 taken = 0;
    for (const TBulkRow& r : c.Rows) {
      switch (r.Role) {
        case TQuarloPropertyDecl::Property:
          TQuarloLoadAccess::Append(*obj, Property(pos));
          ++i;
          break;
        case TQuarloPropertyDecl::Child: {
          ++pos;  // the object tag
          TQuarloPtr<TG_Quarlo> child = Record(*r.Class, pos, obj.get());
          child->SetIdent(r.Ident);
          if (r.SortID != -1) child->SortID = r.SortID;
          TQuarloLoadAccess::Append(*obj, child.release());
          ++i;
          break;
        }
        case TQuarloPropertyDecl::Items: {
          const TBulkClass& item = *r.Class;
          for (; i < count; ++i) {
            ++pos;
            TQuarloPtr<TG_Quarlo> child = Record(item, pos, obj.get());
            child->SetIdent(0);
            child->SortID = ++taken;
            TQuarloLoadAccess::Append(*obj, child.release());
          }
          break;
        }
        case TQuarloPropertyDecl::Values:
          for (; i < count; ++i) TQuarloLoadAccess::Append(*obj, Property(pos));
          break;
      }
    }
    // The hooks of a load, in the generic load's order.
    obj->InitRuntime();
    obj->AfterTGLoad();
    obj->AfterInitClass();
    obj->InitHelp();
    return obj;
  }

 private:
  // The checked property at pos (its tag byte), read as the generic load reads it: a fixed
  // width value or a text of UTF-16 units (the only counted kind a checked record holds here).
  TG_Property* Property(qint64& pos) {
    const quint8 tag = FData[pos];
    const unsigned char* p = FData + pos + 2;
    if (tag == STag_String) {
      const quint8 ident = FData[pos + 1];
      const qint32 bytes = std::max<qint32>(Le32(p), 0);
      pos += 2 + 4 + bytes;
      return NewLoadedProperty<TG_PropertyString>(FBlock, ident, Text(p + 4, bytes));
    }
    TG_Property* made = NewStoredProperty(FBlock, tag, FData[pos + 1], p, true);
    pos += 2 + kValueSize[tag];
    return made;
  }

  // The text of a checked value of bytes UTF-16 units' bytes at p. A code stores some texts
  // twice (a definition's stored text and its localized entry): a text equal to one of the
  // last few of the code shares its memory (as a copy of the text would).
  QString Text(const unsigned char* p, qint32 bytes) {
    if (bytes <= 0) return QString();
    for (const TRecentText& r : FRecent)
      if (r.Bytes == bytes && std::memcmp(r.At, p, size_t(bytes)) == 0) return r.Text;
    QString text(bytes / 2, Qt::Uninitialized);
    std::memcpy(static_cast<void*>(text.data()), p, size_t(bytes));
    TRecentText& r = FRecent[FNextRecent++ % FRecent.size()];
    r = TRecentText{p, bytes, text};
    return text;
  }

  struct TRecentText {
    const unsigned char* At = nullptr;
    qint32 Bytes = -1;
    QString Text;
  };
  std::array<TRecentText, 4> FRecent;
  std::size_t FNextRecent = 0;

  const unsigned char* FData;
  TQuarloItemBlock* FBlock;
};

// Lets go of the block of one code when it is placed (or its placing fails).
struct TBlockHold {
  TQuarloItemBlock* Block = nullptr;
  ~TBlockHold() {
    if (Block) Block->LetGo();
  }
};

// The codes' record in a dictionary's stream: where its item count stands and where it ends.
struct TCodesRecord {
  qint64 CountAt = 0;
  qint64 ItemsAt = 0;
  qint64 End = 0;
  qint64 RootEnd = 0;
  qint32 Count = 0;
};

// Finds the codes' record in the dictionary's record at pos (just after its object tag byte):
// the record holds exactly the dictionary's declared children in order, each checked as the
// generic load checks it; the codes' record holds codes only, each as its declarations write
// it. The bytes each code takes in a block go to codeBytes. False for anything else.
bool FindCodes(const TBulkClasses& classes, const TBulkCheck& check, const unsigned char* data, qint64 size,
               qint64 pos, TCodesRecord& codes, std::vector<std::size_t>& codeBytes) {
  if (size - pos < kHeadBytes || Le16(data + pos + 1) != TGClass_Dictionary::ClassID) return false;
  const TQuarloPropertyDecls& rows = QuarloDeclaredRows(TGClass_Dictionary::StaticClass());
  if (Le32(data + pos + 3) != qint32(rows.Count) || TGClass_Dictionary::StaticClass()->Parent != TG_Quarlo::StaticClass())
    return false;
  pos += kHeadBytes;
  // The codes' list declares its codes alone.
  const TBulkClass* code = classes.ByClass(TGClass_DictionaryCode::StaticClass());
  const TQuarloPropertyDecls& listRows = QuarloDeclaredRows(TGClass_DictionaryCodes::StaticClass());
  if (!code || TGClass_DictionaryCodes::StaticClass()->Parent != TG_Quarlo::StaticClass() || listRows.Count != 1 ||
      listRows.Rows[0].Role != TQuarloPropertyDecl::Items || listRows.Rows[0].Class() != code->Class)
    return false;
  bool found = false;
  for (const TQuarloPropertyDecl& r : rows) {
    if (r.Role != TQuarloPropertyDecl::Child || size - pos < 2 + kHeadBytes || data[pos] != STag_Object ||
        data[pos + 1] != r.Ident)
      return false;
    ++pos;
    if (r.Class() != TGClass_DictionaryCodes::StaticClass()) {
      if (!check.AnyRecord(pos, 1)) return false;
      continue;
    }
    if (found || Le16(data + pos + 1) != TGClass_DictionaryCodes::ClassID) return false;
    found = true;
    codes.CountAt = pos + 3;
    const qint32 stored = Le32(data + pos + 3);
    codes.Count = stored > 0 ? stored : 0;
    pos += kHeadBytes;
    if (qint64(codes.Count) * kMinItemBytes > size - pos) return false;
    codes.ItemsAt = pos;
    codeBytes.reserve(size_t(codes.Count));
    for (qint32 i = 0; i < codes.Count; ++i) {
      std::size_t bytes = 0;
      if (!check.Object(*code, 0, false, pos, bytes)) return false;
      codeBytes.push_back(bytes);
    }
    codes.End = pos;
  }
  codes.RootEnd = pos;
  return found;
}

}  // namespace

bool LoadDictionaryInBulk(TGClass_Dictionary& ADictionary, TQuarloStream& S) {
  if (std::endian::native != std::endian::little || StreamStringMode() != 3) return false;
  const qint64 start = S.Position();
  // The header as the generic load reads it; another version than the one written now is
  // left to the generic load.
  qint64 pos = 0;
  try {
    TSReader reader(S);
    qint16 oldID = 0;
    const TSTMIdf idf = ADictionary.GetStmIdf(oldID);
    const TStreamHeader header = reader.ReadStreamHeader();
    pos = S.Position();
    S.SetPosition(start);
    if (header.Version.VHi != idf.STM_SVHi || header.Version.VLo != idf.STM_SVLo) return false;
  } catch (const EQuarloError&) {
    S.SetPosition(start);
    return false;
  }
  const auto* data = reinterpret_cast<const unsigned char*>(S.Memory());
  const qint64 size = S.Size();
  if (pos >= size || data[pos] != STag_Object) return false;
  // The classes as the registry knows them now (a load reads the registry as it stands).
  const TBulkClasses classes;
  const TBulkCheck check(classes, data, size);
  TCodesRecord codes;
  std::vector<std::size_t> codeBytes;
  if (!FindCodes(classes, check, data, size, pos + 1, codes, codeBytes)) return false;

  // The rest of the dictionary through the generic load: its stream without the codes. It
  // checks its part whole before the dictionary changes; the codes are checked already, so
  // what follows places them without a refusal.
  {
    QByteArray rest;
    rest.reserve(qsizetype(size - start - (codes.End - codes.ItemsAt)));
    rest.append(reinterpret_cast<const char*>(data + start), qsizetype(codes.CountAt - start));
    rest.append(4, '\0');
    rest.append(reinterpret_cast<const char*>(data + codes.End), qsizetype(size - codes.End));
    TQuarloStream restStream(rest);
    ADictionary.TG_Quarlo::LoadQuarloClassFromStream(restStream);
  }
  S.SetPosition(codes.RootEnd);

  // Each code placed, then put into the list in stored order, numbered as the generic load
  // numbers it, and taken into the list's indexes while its objects are still in the cache.
  // Its owner is linked once it is made (the hooks of a code's objects read nothing above
  // it).
  TGClass_DictionaryCodes* list = ADictionary.Codes();
  // The codes' record was declared without items: the list is there, and empty.
  Q_ASSERT(list && list->Count() == 0);
  const TBulkClass& codeClass = *classes.ByClass(TGClass_DictionaryCode::StaticClass());
  try {
    TQuarloLoadAccess::Reserve(*list, qsizetype(codes.Count));
    list->BeginAppendedCodes(codes.Count);
    qint64 at = codes.ItemsAt;
    for (qint32 i = 0; i < codes.Count; ++i) {
      TBlockHold hold;
      const std::size_t bytes = codeBytes[size_t(i)];
      if (bytes > codeClass.BlockSize && bytes <= kBlockMostBytes) hold.Block = TQuarloItemBlock::Make(bytes);
      ++at;  // the object tag
      TQuarloPtr<TG_Quarlo> c = TBulkPlace(data, hold.Block).Record(codeClass, at, nullptr);
      c->SetIdent(0);
      c->SortID = i + 1;
      c->ParentQuarlo = list;
      TQuarloLoadAccess::Append(*list, c.release());
      list->CodeAppended();
    }
  } catch (...) {
    // No memory (the bytes were checked): the list is left without codes, its lists true.
    list->FreeAll();
    list->EndAppendedCodes();
    throw;
  }
  list->EndAppendedCodes();
  ADictionary.AfterInitClass();
  return true;
}

void LoadDictionaryGeneric(TGClass_Dictionary& ADictionary, TQuarloStream& S) {
  qint16 oldID = 0;
  const TSTMVersion version = S.CheckStream(ADictionary.GetStmIdf(oldID));
  if (version.VHi > 1)
    ADictionary.TG_Quarlo::LoadQuarloClassFromStream(S);
  else
    ADictionary.LoadQuarloClassFromStream(S);  // the earlier form, which has no bulk load
}
