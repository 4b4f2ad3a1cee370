// Loading of objects from their sources: the per-thread stack of the objects being loaded,
// and the class stream path that declares objects straight from a checked record.
#include "objectmodel/Quarlo.StreamLoad.h"

#include <QtEndian>
#include <array>
#include <bit>
#include <cstring>
#include <deque>
#include <limits>
#include <utility>
#include <vector>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"

namespace {

// Lets a list grow without clearing the room it adds (the record check fills every element it
// adds), so that listing a load's items writes each element once.
template <class T>
struct TUnclearedAllocator : std::allocator<T> {
  TUnclearedAllocator() = default;
  template <class U>
  TUnclearedAllocator(const TUnclearedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
};
using TEntryList = std::vector<TStreamLoadEntry, TUnclearedAllocator<TStreamLoadEntry>>;
using TSubtreeBytesList = std::vector<quint32, TUnclearedAllocator<quint32>>;

struct TLoadState {
  // The objects being loaded, innermost last: the first Depth frames. The frames stay
  // where they are while they are used (a frame is reached by its address) and are kept
  // after use for the next records, so a record being declared allocates no frame.
  std::deque<TQuarloLoadFrame> Frames;
  size_t Depth = 0;
  // The entries of the class stream loads running. Its room stays for the next load of
  // the thread (see LoadRecord).
  TEntryList Entries;
  // By the index of a record's first entry (records with items only): the bytes the load
  // reads straight into a block for that record's items and the records nested in it,
  // counted while the record is checked.
  TSubtreeBytesList SubtreeBytes;

  TQuarloLoadFrame& PushFrame() {
    if (Depth == Frames.size()) {
      TQuarloLoadFrame& f = Frames.emplace_back();
      ++Depth;
      return f;
    }
    // Field by field: the frame is set up once per record.
    TQuarloLoadFrame& f = Frames[Depth++];
    f.Target = nullptr;
    f.Node = f.OwnNode = nullptr;
    f.Source.Reader = nullptr;
    f.Source.Data = nullptr;
    f.Source.Utf16Texts = true;
    f.RecordOffset = 0;
    f.EntryBegin = f.EntryEnd = 0;
    f.SavedLoading = 0;
    return f;
  }
  TQuarloLoadFrame& Innermost() { return Frames[Depth - 1]; }
};

// The room for entries a thread keeps between loads in any case. A larger room, up to
// kMostKeptEntries (64 MB), stays while the loads use at least a quarter of it, so that a
// series of large loads lists its entries in the same memory instead of asking for it (and
// touching it) anew each time.
constexpr size_t kKeptEntries = size_t(1) << 16;
constexpr size_t kMostKeptEntries = size_t(1) << 22;

TLoadState& State() {
  thread_local TLoadState state;
  return state;
}

// The bytes of a value of fixed width after the property's number by tag; 0 for the
// counted values (texts, memos, streams), -1 for the object tag and unused tags (the tags
// of the property kinds are those with a width of 0 or more).
constexpr std::array<qint8, 16> kFixedValueSize = {
    -1, -1, 0, 1, 2, 4, 2, 4, 8, 8, 0, 0, 8, -1, 8, -1};
static_assert(kFixedValueSize[STag_Byte] == 1 && kFixedValueSize[STag_Int32] == 4 &&
              kFixedValueSize[STag_DateTime] == 8 && kFixedValueSize[STag_Time] == 8 &&
              kFixedValueSize[STag_UInt64] == 8 && kFixedValueSize[STag_String] == 0 &&
              kFixedValueSize[STag_Memo] == 0 && kFixedValueSize[STag_Stream] == 0);

constexpr std::size_t RoundUp8(std::size_t n) { return (n + 7) / 8 * 8; }

// The property kinds by stream tag, filled by the first stream load, and the bytes a value of
// fixed width takes in a block as its property item.
std::array<TG_PropertyClass, 16> g_kindOfTag{};
std::array<quint16, 16> g_blockBytesOfTag{};

void KnowKinds() {
  static const bool known = [] {
    for (int t = 0; t < int(g_kindOfTag.size()); ++t) {
      g_kindOfTag[size_t(t)] = PropertyClassByTag(quint8(t));
      if (kFixedValueSize[size_t(t)] > 0)
        g_blockBytesOfTag[size_t(t)] = quint16(RoundUp8(g_kindOfTag[size_t(t)]->InstanceSize));
      Q_ASSERT((g_kindOfTag[size_t(t)] != nullptr) == (kFixedValueSize[size_t(t)] >= 0));
    }
    return true;
  }();
  (void)known;
}

inline TG_PropertyClass KindOfTag(quint8 tag) { return tag < 16 ? g_kindOfTag[tag] : nullptr; }

inline quint16 Le16(const unsigned char* p) { return qFromLittleEndian<quint16>(p); }
inline qint32 Le32(const unsigned char* p) { return qFromLittleEndian<qint32>(p); }

// The number of items of the checked record at offset (just after its tag byte).
inline qsizetype ItemCountOf(const unsigned char* data, qint64 offset) {
  const qint32 count = Le32(data + offset + 3);
  return count > 0 ? qsizetype(count) : 0;
}

// A counted value: a 32-bit length and that many bytes (none for a length of 0 or below).
inline qint64 Counted32(const unsigned char* p, qint64 avail, bool even) {
  if (avail < 4) return -1;
  const qint32 n = Le32(p);
  if (n <= 0) return 4;
  if ((even && n % 2 != 0) || n > avail - 4) return -1;
  return 4 + qint64(n);
}

// The bytes of a counted value (text, memo, stream) after the property's number, as the
// item's reader takes them; -1 when they are not all there or cannot be right.
qint64 CountedValueSize(quint8 tag, const unsigned char* p, qint64 avail, bool utf16Texts) {
  switch (tag) {
    case STag_String:
      if (utf16Texts) return Counted32(p, avail, true);
      if (avail < 2) return -1;
      if (const qint64 n = 2 + qint64(Le16(p)); n <= avail) return n;
      return -1;
    case STag_Memo: return Counted32(p, avail, utf16Texts);
    case STag_Stream: return Counted32(p, avail, false);
    default: return -1;
  }
}

// The instance sizes of the classes of stored identifiers met last (a load meets few
// classes, in turns): 0 for a class that cannot be made in a block.
class TClassSizes {
 public:
  std::size_t Of(quint16 id) {
    for (const TSlot& s : FSlots)
      if (s.Known && s.Id == id) return s.Size;
    const TG_QuarloClass cls = QuarloClassRegistry().GetQuarloClass(id);
    const std::size_t size = cls && cls->ConstructAt ? RoundUp8(cls->InstanceSize) : 0;
    FSlots[FNext] = TSlot{id, true, size};
    FNext = (FNext + 1) % FSlots.size();
    return size;
  }

 private:
  struct TSlot {
    quint16 Id = 0;
    bool Known = false;
    std::size_t Size = 0;
  };
  std::array<TSlot, 4> FSlots{};
  size_t FNext = 0;
};

// Walks the object record at pos (just after its tag byte) as the node reader would read
// it, allocating nothing a count claims before the count is checked against the bytes that
// remain: the nesting, the head, every item's tag, and every value's length. Appends the
// record's entries (its items, in stream order) to the list, then those of the records nested
// in it; the entry of a nested record gives the index of that record's first entry.
// Answers the bytes the load reads straight into a block for the record's items and those of
// its nested records (the properties read from their bytes and the objects of classes that
// can be made in a block, with their item lists), and notes them for each record with items
// by its first entry.
std::size_t CheckRecord(const unsigned char* data, qint64 size, qint64& pos, int nesting,
                        bool utf16Texts, TEntryList& entries, TSubtreeBytesList& subtreeBytes,
                        TClassSizes& sizes) {
  constexpr qint64 minItemSize = 3;
  // The position in a local and the entries through a pointer: the walk keeps both in
  // registers (the list moves only when a nested record appends to it).
  qint64 at = pos;
  if (nesting >= StreamMaxObjectNesting || size - at < 7) RaiseStreamReadError();
  const qint32 count = Le32(data + at + 3);
  at += 7;
  if (count <= 0) {
    pos = at;
    return 0;
  }
  if (qint64(count) * minItemSize > size - at) RaiseStreamReadError();
  const size_t first = entries.size();
  // Entry indexes are 32-bit.
  if (first + size_t(count) > size_t(std::numeric_limits<quint32>::max())) RaiseStreamReadError();
  entries.resize(first + size_t(count));
  if (subtreeBytes.size() < entries.size()) subtreeBytes.resize(entries.size());
  TStreamLoadEntry* e = entries.data() + first;
  std::size_t bytes = 0;
  for (qint32 i = 0; i < count; ++i, ++e) {
    if (at >= size) RaiseStreamReadError();
    // The walk is a chain of loads (each item's length gives the next item's place): the
    // bytes ahead are fetched while it goes on.
    __builtin_prefetch(data + at + 512);
    const quint8 tag = data[at++];
    if (tag == STag_Object) {
      // Nested records append to the list: this record's entries are filled by index.
      if (size - at < 1) RaiseStreamReadError();
      e->Offset = at;
      e->First = quint32(entries.size());
      e->Ident = data[at];
      e->Tag = tag;
      e->Taken = false;
      const qint64 head = at;
      bytes += CheckRecord(data, size, at, nesting + 1, utf16Texts, entries, subtreeBytes, sizes);
      e = entries.data() + first + size_t(i);
      // The nested record's head was checked: its class and item count are there.
      const qsizetype items = ItemCountOf(data, head);
      bytes += sizes.Of(Le16(data + head + 1)) + (items > 0 ? TQuarloItemList::BlockBytesFor(items) : 0);
      continue;
    }
    // A property tag is one whose kind is known (every item tag but the object's).
    const qint64 fixed = tag < kFixedValueSize.size() ? kFixedValueSize[tag] : -1;
    if (fixed < 0 || at >= size) RaiseStreamReadError();
    e->Offset = at;
    e->First = 0;
    e->Ident = data[at];
    e->Tag = tag;
    e->Taken = false;
    ++at;  // the number
    if (fixed > 0) {
      if (size - at < fixed) RaiseStreamReadError();
      at += fixed;
      bytes += g_blockBytesOfTag[tag];
      continue;
    }
    const qint64 n = CountedValueSize(tag, data + at, size - at, utf16Texts);
    if (n < 0) RaiseStreamReadError();
    at += n;
    // Memos and streams are read by the item's own reader, not into the block.
    if (tag == STag_String && utf16Texts) bytes += RoundUp8(sizeof(TG_PropertyString));
  }
  pos = at;
  subtreeBytes[first] = bytes < std::numeric_limits<quint32>::max() ? quint32(bytes)
                                                                    : std::numeric_limits<quint32>::max();
  return bytes;
}

quint16 ClassIDOf(const TStreamSource& source, const TStreamLoadEntry& e) {
  return Le16(source.Data + e.Offset + 1);
}

void SetLoading(TG_Quarlo* obj, TQuarloLoadFrame& f, quint8& flags) {
  f.Target = obj;
  f.SavedLoading = flags & TQuarloLoadAccess::LoadingFlag;
  flags |= TQuarloLoadAccess::LoadingFlag;
  tInnermostLoadFrame = &f;
}

void EndFrame(TLoadState& st, quint8& flags) {
  TQuarloLoadFrame& f = st.Innermost();
  flags = quint8((flags & ~TQuarloLoadAccess::LoadingFlag) | f.SavedLoading);
  TG_QuarloLoaded* node = f.OwnNode;
  f.OwnNode = f.Node = nullptr;  // the rest is set anew when the frame is used again
  --st.Depth;
  tInnermostLoadFrame = st.Depth == 0 ? nullptr : &st.Innermost();
  if (node) node->Free();
}

// The block the items being declared are carved from, or nullptr: set while a record whose
// items fit in one block is loaded (TBlockMaker), for the items of that record and of the
// records nested in it.
constinit thread_local TQuarloItemBlock* tLoadBlock = nullptr;

// The most bytes of items one block takes: a record whose items and nested records need more
// leaves the blocks to its nested records.
constexpr std::size_t kBlockMostBytes = std::size_t(32) * 1024;

// The bytes of the item list of the object of the checked record at offset, as its load
// reserves it (0 for a record without items).
std::size_t ListBytes(const TStreamSource& source, qint64 offset) {
  const qsizetype n = ItemCountOf(source.Data, offset);
  return n > 0 ? TQuarloItemList::BlockBytesFor(n) : 0;
}

// Room for the items a record is expected to have, in the block being filled when there is one.
void ReserveForRecord(TQuarloItemList& items, qsizetype n) {
  if (TQuarloItemBlock* block = tLoadBlock; block && items.ReserveInBlock(block, n)) return;
  items.reserve(n);
}

// The bytes of the items the load reads straight into a block for the checked record at
// offset whose entries begin at first, and for the records nested in it (counted by
// CheckRecord).
std::size_t SubtreeBytes(const TLoadState& st, const TStreamSource& source, quint32 first, qint64 offset) {
  return ItemCountOf(source.Data, offset) > 0 ? st.SubtreeBytes[first] : 0;
}

// Makes the block of a record's items when none is being filled and they fit, and lets go
// of it at the end of the record (the items keep the block; their holds, counted while the
// record was read, are added then in one step).
class TBlockMaker {
 public:
  TBlockMaker() = default;
  ~TBlockMaker() {
    if (!FBlock) return;
    tLoadBlock = nullptr;
    FBlock->LetGo();
  }
  TBlockMaker(const TBlockMaker&) = delete;
  TBlockMaker& operator=(const TBlockMaker&) = delete;
  // bytes: what the record's items need; the block is made for two items or more only.
  void Make(std::size_t bytes, std::size_t firstItemBytes) {
    if (tLoadBlock || bytes <= firstItemBytes || bytes > kBlockMostBytes) return;
    FBlock = TQuarloItemBlock::Make(bytes);
    tLoadBlock = FBlock;
  }

 private:
  TQuarloItemBlock* FBlock = nullptr;
};

// An object of cls for a stored record in the block being filled, or nullptr when there is
// none, it has no room left or the class is not made in blocks.
TG_Quarlo* ConstructInLoadBlock(TG_QuarloClass cls) {
  if (TQuarloItemBlock* block = tLoadBlock; block && cls->ConstructAt) {
    if (void* at = block->Carve(cls->InstanceSize)) {
      // Constructors only set fields.
      TG_Quarlo* obj = cls->ConstructAt(at);
      TQuarloItemBlockAccess::Adopt(*obj, block);
      return obj;
    }
  }
  return nullptr;
}

}  // namespace

constinit thread_local TQuarloLoadFrame* tInnermostLoadFrame = nullptr;

TStoredItemUse StoredCollectionItemUse(TG_QuarloClass cls, quint16 id, TG_QuarloClass& made) {
  const TG_ClassRegistry& registry = QuarloClassRegistry();
  made = registry.GetQuarloClass(id);
  if (made) {
    // An item of a class foreign to the list is left out; the rest of the file still loads.
    return made->InheritsFrom(cls) ? TStoredItemUse::Make : TStoredItemUse::Skip;
  }
  if (!registry.EntryByGUID(id)) return TStoredItemUse::Skip;
  // A class not built cannot be checked: a list of any class or of an abstract base keeps
  // its record; a list of a made class keeps only that class.
  return cls == TG_Quarlo::StaticClass() || !cls->Construct ? TStoredItemUse::Copy
                                                            : TStoredItemUse::Skip;
}

TG_PropertyClass StreamKindOfTag(quint8 tag) {
  KnowKinds();
  return KindOfTag(tag);
}

// A stream record as the source of obj while the scope lasts.
class TStreamScope {
 public:
  TStreamScope(TG_Quarlo* obj, quint8& flags, const TStreamSource& source, quint32 first,
               qint64 offset)
      : FFlags(flags) {
    TLoadState& st = State();
    TQuarloLoadFrame& f = st.PushFrame();
    f.Source = source;
    f.RecordOffset = offset;
    f.EntryBegin = qsizetype(first);
    f.EntryEnd = f.EntryBegin + ItemCountOf(source.Data, offset);
    SetLoading(obj, f, flags);
    FCount = f.EntryEnd - f.EntryBegin;
  }
  ~TStreamScope() { EndFrame(State(), FFlags); }
  TStreamScope(const TStreamScope&) = delete;
  TStreamScope& operator=(const TStreamScope&) = delete;
  qsizetype Count() const { return FCount; }

 private:
  quint8& FFlags;
  qsizetype FCount = 0;
};

TQuarloLoadFrame* TQuarloLoadAccess::FindFrame(const TG_Quarlo* q) {
  TLoadState& st = State();
  for (size_t i = st.Depth; i-- > 0;)
    if (st.Frames[i].Target == q) return &st.Frames[i];
  return nullptr;
}

TQuarloLoadAccess::TNodeScope::TNodeScope(TG_Quarlo* obj, TG_QuarloLoaded* node)
    : FActive(node != nullptr) {
  if (!FActive) return;
  TQuarloLoadFrame& f = State().PushFrame();
  f.Node = node;
  SetLoading(obj, f, TQuarloLoadAccess::Flags(*obj));
}

TQuarloLoadAccess::TNodeScope::~TNodeScope() {
  if (!FActive) return;
  TLoadState& st = State();
  EndFrame(st, TQuarloLoadAccess::Flags(*st.Innermost().Target));
}

void TQuarloLoadAccess::LoadRecord(TG_Quarlo& target, TSReader& reader) {
  KnowKinds();
  TLoadState& st = State();
  const qint64 offset = reader.Stream().Position();
  const auto* data = reinterpret_cast<const unsigned char*>(reader.Stream().Memory());
  const size_t entryBase = st.Entries.size();
  struct Trim {
    TLoadState& st;
    size_t entryBase;
    ~Trim() {
      // After the outermost load the room stays for the next one, unless it is large and
      // this load used less than a quarter of it, or it is larger than is ever kept.
      const size_t used = st.Entries.size();
      const size_t room = st.Entries.capacity();
      st.Entries.resize(entryBase);
      if (entryBase == 0 && room > kKeptEntries && (used < room / 4 || room > kMostKeptEntries)) {
        TEntryList().swap(st.Entries);
        TSubtreeBytesList().swap(st.SubtreeBytes);
      }
    }
  } trim{st, entryBase};
  // The whole record is checked before the object changes, so a damaged stream leaves it
  // as it was.
  qint64 pos = offset;
  const TStreamSource source{&reader, data, StreamStringMode() == 3};
  TClassSizes sizes;
  CheckRecord(data, reader.Stream().Size(), pos, reader.Nesting(), source.Utf16Texts, st.Entries, st.SubtreeBytes,
              sizes);
  const qint64 end = pos;
  TBlockMaker block;
  if (!tLoadBlock) {
    const std::size_t list = ListBytes(source, offset);
    block.Make(list + SubtreeBytes(st, source, quint32(entryBase), offset), list);
  }
  // The items held before stay aside until the declarations are done: a record that is
  // refused while it is declared (a class never made, an item of another class) gives them
  // back, so the target is as it was.
  TQuarloItemList kept;
  kept.swap(target.FItems);
  try {
    TStreamScope scope(&target, Flags(target), source, quint32(entryBase), offset);
    ReserveForRecord(target.FItems, scope.Count());
    target.InitProperties();
    target.AfterTGLoad();
    target.AfterInitClass();
    target.InitHelp();
  } catch (...) {
    target.FreeAll();
    target.FItems.swap(kept);
    throw;
  }
  for (TG_Object* item : kept) item->Free();
  reader.Stream().SetPosition(end);
}

TQuarloPtr<TG_Quarlo> TQuarloLoadAccess::CreateFromRecord(TG_QuarloClass cls,
                                                        const TStreamSource& source,
                                                        quint32 first, qint64 offset,
                                                        TG_Quarlo* parent) {
  TBlockMaker block;
  if (!tLoadBlock && cls->ConstructAt) {
    // The object and the items of its record and nested records together, when they fit.
    const std::size_t own = RoundUp8(cls->InstanceSize) + ListBytes(source, offset);
    if (own < kBlockMostBytes) block.Make(own + SubtreeBytes(State(), source, first, offset), own);
  }
  TG_Quarlo* made = ConstructInLoadBlock(cls);
  TQuarloPtr<TG_Quarlo> obj(made ? made : cls->ConstructStored());
  TStreamScope scope(obj.get(), Flags(*obj), source, first, offset);
  obj->InitFields();
  DeclareLoaded(*obj, scope.Count(), parent);
  return obj;
}

void TQuarloLoadAccess::DeclareLoaded(TG_Quarlo& obj, qsizetype expectedItems, TG_Quarlo* parent) {
  // The declarations mostly take one item each of what was stored.
  ReserveForRecord(obj.FItems, expectedItems);
  obj.ParentQuarlo = parent;
  obj.InitProperties();
  obj.InitRuntime();
  obj.AfterTGLoad();
  obj.AfterInitClass();
  obj.InitHelp();
}

namespace {

TQuarloPtr<TG_Quarlo> MakeFromEntry(TG_QuarloClass cls, const TStreamSource& source,
                                    const TStreamLoadEntry& e, TG_Quarlo* parent) {
  return TQuarloLoadAccess::CreateFromRecord(cls, source, e.First, e.Offset, parent);
}

inline double LeDouble(const unsigned char* p) {
  return std::bit_cast<double>(qFromLittleEndian<quint64>(p));
}

}  // namespace

TG_Property* NewStoredProperty(TQuarloItemBlock* ABlock, quint8 ATag, quint8 AIdent, const unsigned char* AValue,
                               bool AUtf16Texts) {
  const unsigned char* p = AValue;
  switch (ATag) {
    case STag_Byte: return NewLoadedProperty<TG_PropertyByte>(ABlock, AIdent, quint8(p[0]));
    case STag_Int16: return NewLoadedProperty<TG_PropertyInt16>(ABlock, AIdent, qint16(qFromLittleEndian<quint16>(p)));
    case STag_Int32: return NewLoadedProperty<TG_PropertyInt32>(ABlock, AIdent, qint32(qFromLittleEndian<quint32>(p)));
    case STag_Word16: return NewLoadedProperty<TG_PropertyWord16>(ABlock, AIdent, qFromLittleEndian<quint16>(p));
    case STag_Word32: return NewLoadedProperty<TG_PropertyWord32>(ABlock, AIdent, qFromLittleEndian<quint32>(p));
    case STag_UInt64: return NewLoadedProperty<TG_PropertyUInt64>(ABlock, AIdent, qFromLittleEndian<quint64>(p));
    case STag_Real: return NewLoadedProperty<TG_PropertyReal>(ABlock, AIdent, LeDouble(p));
    case STag_DateTime: return NewLoadedProperty<TG_PropertyDateTime>(ABlock, AIdent, TDateTime(LeDouble(p)));
    case STag_Time: return NewLoadedProperty<TG_PropertyTime>(ABlock, AIdent, LeDouble(p));
    case STag_String:
      if (AUtf16Texts && std::endian::native == std::endian::little) {
        const qint32 bytes = qint32(qFromLittleEndian<quint32>(p));
        QString text;
        if (bytes > 0) {
          text = QString(bytes / 2, Qt::Uninitialized);
          std::memcpy(static_cast<void*>(text.data()), p + 4, size_t(bytes));
        }
        return NewLoadedProperty<TG_PropertyString>(ABlock, AIdent, std::move(text));
      }
      return nullptr;
    default: return nullptr;
  }
}

namespace {

// A property item of the entry's kind, read from its entry. The record was checked, so the
// value is all there: values of fixed width and UTF-16 texts are taken from the bytes as the
// item's own reader would take them; the rest go through that reader.
TG_Property* ReadProperty(TG_PropertyClass kind, const TStreamSource& source,
                          const TStreamLoadEntry& e) {
  // The kinds by tag are the built-in property classes, which the cases below construct.
  Q_ASSERT(kind == KindOfTag(e.Tag));
  const unsigned char* p = source.Data + e.Offset + 1;  // the value, after the number
  if (TG_Property* made = NewStoredProperty(tLoadBlock, e.Tag, e.Ident, p, source.Utf16Texts)) return made;
  TSReader& reader = *source.Reader;
  TQuarloPtr<TG_Property> item(kind->Construct());
  reader.Stream().SetPosition(e.Offset);
  item->TGLoad(reader);
  return item.release();
}

// A generic node of the checked record at offset (just after its tag byte), as the node
// reader reads it, without the property items taken already at any depth.
TQuarloPtr<TG_QuarloLoaded> BuildNode(const TStreamSource& source, quint32 first, qint64 offset,
                                      TG_Quarlo* parent) {
  TLoadState& st = State();
  TQuarloPtr<TG_QuarloLoaded> node =
      QuarloPtrCast<TG_QuarloLoaded>(TG_QuarloLoaded::StaticClass()->CreateForAssign(parent));
  node->TakeOverItems = true;
  const unsigned char* head = source.Data + offset;
  node->SetIdent(head[0]);
  node->LoadedQuarloClassID = Le16(head + 1);
  const qsizetype begin = qsizetype(first);
  const qsizetype end = begin + ItemCountOf(source.Data, offset);
  TQuarloLoadAccess::Reserve(*node, end - begin);
  for (qsizetype i = begin; i < end; ++i) {
    const TStreamLoadEntry e = st.Entries[size_t(i)];
    if (e.Tag == STag_Object)
      TQuarloLoadAccess::Append(*node, BuildNode(source, e.First, e.Offset, node.get()).release());
    else if (!e.Taken)
      TQuarloLoadAccess::Append(*node, ReadProperty(KindOfTag(e.Tag), source, e));
  }
  return node;
}

// The object of a stored record under its stored class: a registered class is declared from
// the record; one that is registered but not built yet stays a copy of the record, so its
// data is written back instead of lost; nullptr for an unknown identifier.
TQuarloPtr<TG_Quarlo> CreateStoredClass(const TStreamSource& source, const TStreamLoadEntry& e,
                                        TG_Quarlo* parent) {
  const quint16 id = ClassIDOf(source, e);
  const TG_ClassRegistry& registry = QuarloClassRegistry();
  if (TG_QuarloClass cls = registry.GetQuarloClass(id)) return MakeFromEntry(cls, source, e, parent);
  if (!registry.EntryByGUID(id)) return nullptr;
  const qint64 position = source.Reader->Stream().Position();
  TQuarloPtr<TG_QuarloLoaded> node = BuildNode(source, e.First, e.Offset, parent);
  source.Reader->Stream().SetPosition(position);
  return CreateQuarloFromLoadedNode(node.get(), parent);
}

// The first entry not taken with that number, or -1.
qsizetype FindEntry(const TLoadState& st, const TQuarloLoadFrame& f, quint8 ident) {
  for (qsizetype i = f.EntryBegin; i < f.EntryEnd; ++i) {
    const TStreamLoadEntry& e = st.Entries[size_t(i)];
    if (e.Ident == ident && !e.Taken) return i;
  }
  return -1;
}

}  // namespace

void TQuarloLoadAccess::InitDeclared(TG_Quarlo& q, TQuarloLoadFrame& f,
                                     const TQuarloPropertyDecls& rows) {
  TLoadState& st = State();
  // The entries of the records declared next follow this record's (the check lists them in
  // the order they are declared): they are fetched while this one is declared.
  if (size_t(f.EntryEnd) + 8 < st.Entries.size()) {
    __builtin_prefetch(st.Entries.data() + f.EntryEnd + 4);
    __builtin_prefetch(st.Entries.data() + f.EntryEnd + 8);
  }
  // Every entry of the record before open is taken, so the first entry not taken with a
  // number is looked for from there; the rows mostly follow the stored order, and it is the
  // one at open.
  qsizetype open = f.EntryBegin;
  for (const TQuarloPropertyDecl& r : rows) {
    // A hook of a child may have made the node of this record (LoadedQuarlo): the rest is
    // declared from it, as the object's own declarations do.
    if (r.Role != TQuarloPropertyDecl::Property || f.Node) {
      QuarloInitDeclaredRow(q, r);
      continue;
    }
    const TG_PropertyClass kind = r.Kind();
    while (open < f.EntryEnd && st.Entries[size_t(open)].Taken) ++open;
    qsizetype i = -1;
    if (open < f.EntryEnd && st.Entries[size_t(open)].Ident == r.Ident) {
      i = open;
    } else {
      for (qsizetype j = open; j < f.EntryEnd; ++j) {
        const TStreamLoadEntry& e = st.Entries[size_t(j)];
        if (e.Ident == r.Ident && !e.Taken) {
          i = j;
          break;
        }
      }
    }
    if (i >= 0) {
      TStreamLoadEntry& e = st.Entries[size_t(i)];
      if (e.Tag != STag_Object && KindOfTag(e.Tag) == kind) {
        e.Taken = true;
        Append(q, ReadProperty(kind, f.Source, e));
        continue;
      }
    }
    TQuarloPtr<TG_Property> item(kind->Construct());
    item->SetIdent(r.Ident);
    Append(q, item.release());
    if (r.SetDefault) r.SetDefault(&q);
  }
}

bool TQuarloLoadAccess::InitProperty(TG_Quarlo& q, TQuarloLoadFrame& f, TG_PropertyClass kind,
                                     int ident) {
  TLoadState& st = State();
  const qsizetype i = ident < 0 || ident > 255 ? -1 : FindEntry(st, f, quint8(ident));
  if (i >= 0) {
    TStreamLoadEntry& e = st.Entries[size_t(i)];
    if (e.Tag != STag_Object && KindOfTag(e.Tag) == kind) {
      e.Taken = true;
      q.AppendItem(ReadProperty(kind, f.Source, e));
      return false;
    }
  }
  TQuarloPtr<TG_Property> item(kind->Construct());
  item->SetIdent(quint8(ident));
  q.AppendItem(item.release());
  return true;
}

TG_Quarlo* TQuarloLoadAccess::InitQuarloClass(TG_Quarlo& q, TQuarloLoadFrame& f,
                                              TG_QuarloClass cls, quint8 ident) {
  TLoadState& st = State();
  const qsizetype i = FindEntry(st, f, ident);
  if (i < 0 || st.Entries[size_t(i)].Tag != STag_Object) return nullptr;
  const TStreamLoadEntry e = st.Entries[size_t(i)];
  TQuarloPtr<TG_Quarlo> obj = MakeFromEntry(cls, f.Source, e, &q);
  obj->SetIdent(ident);
  TG_Quarlo* child = obj.get();
  q.AppendItem(obj.release());
  return child;
}

TG_Quarlo* TQuarloLoadAccess::InitVariantQuarloClass(TG_Quarlo& q, TQuarloLoadFrame& f,
                                                     quint8 ident) {
  TLoadState& st = State();
  for (qsizetype i = f.EntryBegin; i < f.EntryEnd; ++i) {
    const TStreamLoadEntry e = st.Entries[size_t(i)];
    if (e.Ident != ident || e.Tag != STag_Object) continue;
    TQuarloPtr<TG_Quarlo> obj = CreateStoredClass(f.Source, e, &q);
    if (!obj) return nullptr;
    obj->SetIdent(ident);
    TG_Quarlo* child = obj.get();
    q.AppendItem(obj.release());
    return child;
  }
  return nullptr;
}

void TQuarloLoadAccess::InitPropertyCollection(TG_Quarlo& q, TQuarloLoadFrame& f,
                                               TG_PropertyClass kind) {
  TLoadState& st = State();
  for (qsizetype i = f.EntryBegin; i < f.EntryEnd; ++i) {
    TStreamLoadEntry& e = st.Entries[size_t(i)];
    if (e.Taken || e.Tag == STag_Object || KindOfTag(e.Tag) != kind) continue;
    e.Taken = true;
    q.AppendItem(ReadProperty(kind, f.Source, e));
  }
}

void TQuarloLoadAccess::LoadClassCollection(TG_Quarlo& q, TQuarloLoadFrame& f,
                                            TG_QuarloClass cls) {
  TLoadState& st = State();
  qint32 taken = 0;
  // The items of a list are mostly of one class: the class made for the identifier met last
  // is taken again without asking the registry.
  quint16 lastId = 0;
  TG_QuarloClass lastMade = nullptr;
  for (qsizetype i = f.EntryBegin; i < f.EntryEnd; ++i) {
    // A copy: making the child lists its entries on the same list.
    const TStreamLoadEntry e = st.Entries[size_t(i)];
    if (e.Tag != STag_Object) continue;
    // The record two items ahead and its entries are fetched while this one is made.
    if (i + 2 < f.EntryEnd) {
      const TStreamLoadEntry& ahead = st.Entries[size_t(i + 2)];
      if (ahead.Tag == STag_Object) {
        __builtin_prefetch(f.Source.Data + ahead.Offset);
        __builtin_prefetch(f.Source.Data + ahead.Offset + 64);
        __builtin_prefetch(st.Entries.data() + ahead.First);
        __builtin_prefetch(st.Entries.data() + ahead.First + 4);
      }
    }
    const quint16 id = ClassIDOf(f.Source, e);
    TG_QuarloClass made = nullptr;
    TQuarloPtr<TG_Quarlo> obj;
    const TStoredItemUse use =
        lastMade && id == lastId ? (made = lastMade, TStoredItemUse::Make) : StoredCollectionItemUse(cls, id, made);
    switch (use) {
      case TStoredItemUse::Make:
        lastId = id;
        lastMade = made;
        obj = MakeFromEntry(made, f.Source, e, &q);
        break;
      case TStoredItemUse::Copy: obj = CreateStoredClass(f.Source, e, &q); break;
      case TStoredItemUse::Skip: break;
    }
    if (!obj) continue;
    obj->SetIdent(0);
    obj->SortID = ++taken;
    Append(q, obj.release());
  }
}

bool TQuarloLoadAccess::LoaderHasClass(const TQuarloLoadFrame& f, quint8 ident) {
  return FindEntry(State(), f, ident) >= 0;
}

TG_QuarloLoaded* TQuarloLoadAccess::NodeOf(TQuarloLoadFrame& f) {
  if (f.Node) return f.Node;
  TSReader& reader = *f.Source.Reader;
  const qint64 position = reader.Stream().Position();
  TQuarloPtr<TG_QuarloLoaded> node = BuildNode(f.Source, quint32(f.EntryBegin), f.RecordOffset, nullptr);
  reader.Stream().SetPosition(position);
  f.OwnNode = f.Node = node.release();
  return f.Node;
}
