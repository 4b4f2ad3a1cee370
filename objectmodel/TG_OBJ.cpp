// The root persistent class: construction, destruction, declarations, items by number,
// typed accessors, assignment and the basic comparisons.
#include "objectmodel/TG_OBJ.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <stdexcept>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/Quarlo.CodePages.h"
#include "base/Quarlo.IOUtils.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.ItemRelease.h"
#include "objectmodel/Quarlo.StreamLoad.h"
#include "objectmodel/Quarlo.Streams.h"

// ---------------------------------------------------------------------------------------
// Class records and factories

bool TG_QuarloClassRecord::InheritsFrom(const TG_QuarloClassRecord* other) const {
  for (const TG_QuarloClassRecord* r = this; r; r = r->Parent)
    if (r == other) return true;
  return false;
}

TG_Quarlo* TG_QuarloClassRecord::ConstructChecked() const {
  if (!Construct) RaiseInternalError("AbstractQuarloClass");
  return Construct();
}

TG_Quarlo* TG_QuarloClassRecord::ConstructStored() const {
  if (!Construct) RaiseStreamReadError();
  return Construct();
}

// In every factory the object is held by its owning pointer from the first moment, so a
// failing hook frees the half-built object (FreeAll, FreeRuntime, delete) and the failure
// passes on.
namespace {

// The room a new object of a class gets for its items: what its class chain declares, or what
// a new object of the class had once its hooks had run, when that was a few more (a class
// that adds a child or two of its own in InitProperties). Each thread keeps the rooms it met
// last in a small table by record address (making an object makes its children of other
// classes in turn); the rooms learned are kept for the process (never destroyed: objects
// made during the process's own shutdown still find them).
struct TRoomSlot {
  TG_QuarloClass Class;
  qsizetype Declared;
  qsizetype Room;
};
constexpr int kRoomSlotBits = 7;
constinit thread_local TRoomSlot tRoomSlots[std::size_t(1) << kRoomSlotBits] = {};
// Only this many items beyond the declared ones are learned: an object that took many more
// at its making (items by its data) says little about the next one.
constexpr qsizetype kMostLearnedExtra = 4;

struct TLearnedRooms {
  std::mutex Lock;
  QHash<TG_QuarloClass, qsizetype> Rooms;
};
TLearnedRooms& LearnedRooms() {
  static TLearnedRooms* const rooms = new TLearnedRooms();
  return *rooms;
}

TRoomSlot& RoomSlotOf(TG_QuarloClass cls) {
  // The address mixed: records of different files lie at like offsets.
  return tRoomSlots[(quint64(reinterpret_cast<std::uintptr_t>(cls)) * 0x9E3779B97F4A7C15ull) >>
                    (64 - kRoomSlotBits)];
}

template <class TDeclared>
qsizetype FreshRoom(TG_QuarloClass cls, TDeclared declared) {
  TRoomSlot& slot = RoomSlotOf(cls);
  if (slot.Class == cls) return slot.Room;
  const qsizetype count = declared();
  qsizetype room = count;
  {
    TLearnedRooms& learned = LearnedRooms();
    std::lock_guard<std::mutex> guard(learned.Lock);
    if (const auto it = learned.Rooms.constFind(cls); it != learned.Rooms.cend()) room = qMax(room, *it);
  }
  slot = TRoomSlot{cls, count, room};
  return room;
}

void NoteFreshItems(TG_QuarloClass cls, qsizetype items) {
  TRoomSlot& slot = RoomSlotOf(cls);
  if (slot.Class != cls || items <= slot.Room || items > slot.Declared + kMostLearnedExtra) return;
  slot.Room = items;
  TLearnedRooms& learned = LearnedRooms();
  std::lock_guard<std::mutex> guard(learned.Lock);
  qsizetype& room = learned.Rooms[cls];
  room = qMax(room, items);
}

}  // namespace

TQuarloPtr<TG_Quarlo> TG_QuarloClassRecord::Create() const {
  TQuarloPtr<TG_Quarlo> obj(ConstructChecked());
  obj->InitFields();
  obj->FItems.reserve(FreshRoom(this, [this] { return TG_Quarlo::DeclaredItemCount(this); }));
  obj->InitProperties();
  obj->InitRuntime();
  obj->AfterInitClass();
  NoteFreshItems(this, obj->FItems.size());
  return obj;
}

TQuarloPtr<TG_Quarlo> TG_QuarloClassRecord::CreateRoot() const {
  TQuarloPtr<TG_Quarlo> obj = Create();
  obj->InitHelp();
  return obj;
}

TQuarloPtr<TG_Quarlo> TG_QuarloClassRecord::CreateRuntime(TG_Quarlo* parent) const {
  TQuarloPtr<TG_Quarlo> obj = CreateRoot();
  obj->ParentQuarlo = parent;
  return obj;
}

TQuarloPtr<TG_Quarlo> TG_QuarloClassRecord::CreateChild(TG_Quarlo* parent) const {
  TQuarloPtr<TG_Quarlo> obj(ConstructChecked());
  obj->ParentQuarlo = parent;
  obj->InitFields();
  obj->FItems.reserve(FreshRoom(this, [this] { return TG_Quarlo::DeclaredItemCount(this); }));
  obj->InitProperties();
  obj->InitRuntime();
  obj->AfterInitClass();
  obj->InitHelp();
  NoteFreshItems(this, obj->FItems.size());
  return obj;
}

TQuarloPtr<TG_Quarlo> TG_QuarloClassRecord::CreateLoaded(TG_QuarloLoaded* loadedNode,
                                                         TG_Quarlo* parent) const {
  TQuarloPtr<TG_Quarlo> obj(ConstructStored());
  const TQuarloLoadAccess::TNodeScope loading(obj.get(), loadedNode);
  obj->InitFields();
  TQuarloLoadAccess::DeclareLoaded(*obj, loadedNode ? loadedNode->ItemCount() : 0, parent);
  // A node that gave all its items away gives back its list's memory at once, while it is
  // still warm for the next object's items.
  if (loadedNode && loadedNode->TakeOverItems && loadedNode->ItemCount() == 0)
    static_cast<TG_Quarlo*>(loadedNode)->FItems.clear();
  return obj;
}

TQuarloPtr<TG_Quarlo> TG_QuarloClassRecord::CreateForAssign(TG_Quarlo* parent) const {
  TQuarloPtr<TG_Quarlo> obj(ConstructChecked());
  obj->ParentQuarlo = parent;
  obj->InitFields();
  return obj;
}

TG_QuarloClass TG_Quarlo::StaticClass() {
  static const TG_QuarloClassRecord record{
      "TG_Quarlo", nullptr, []() -> TG_Quarlo* { return new TG_Quarlo(); }, nullptr,
      [](void* at) -> TG_Quarlo* { return ::new (at) TG_Quarlo(); }, sizeof(TG_Quarlo)};
  return &record;
}

// ---------------------------------------------------------------------------------------
// Item lists

void TQuarloItemList::Grow(qsizetype n, bool exact) {
  if (n > qsizetype(std::numeric_limits<quint32>::max() / sizeof(TG_Object*)))
    throw std::length_error("TQuarloItemList: too many items");
  qsizetype capacity = n;
  if (!exact) {
    // Small lists grow in steps the pool serves exactly, larger ones by half their size.
    capacity = FCapacity < 4 ? 4 : qsizetype(FCapacity) + qsizetype(FCapacity) / 2;
    if (capacity < n) capacity = n;
    if (capacity > qsizetype(std::numeric_limits<quint32>::max() / sizeof(TG_Object*)))
      capacity = n;
  }
  auto** data =
      static_cast<TG_Object**>(QuarloItemAllocate(std::size_t(capacity) * sizeof(TG_Object*)));
  if (FSize) std::memcpy(data, FData, std::size_t(FSize) * sizeof(TG_Object*));
  if (FData) FreeArray(FData, FCapacity, FInBlock);
  FData = data;
  FCapacity = quint32(capacity);
  FInBlock = 0;
}

bool TQuarloItemList::ReserveInBlock(TQuarloItemBlock* block, qsizetype n) noexcept {
  if (FData || n <= 0 || n > 0xFFFF) return false;
  void* at = block->Carve(BlockBytesFor(n));
  if (!at) return false;
  auto* head = static_cast<quint64*>(at);
  *head = block->SlotOf(head);
  block->Hold();
  FData = reinterpret_cast<TG_Object**>(head + 1);
  FCapacity = quint32(n);
  FInBlock = 1;
  return true;
}

void TQuarloItemList::FreeBlockArray(TG_Object** data, quint32 capacity) noexcept {
  quint64* head = reinterpret_cast<quint64*>(data) - 1;
  TQuarloItemBlock* block = TQuarloItemBlock::AtSlot(head, quint16(*head));
  QuarloReleaseBlockItem(block, head, BlockBytesFor(capacity));
}

void TQuarloItemList::CopyFrom(TG_Object* const* data, quint32 n) {
  if (n == 0) return;
  Grow(n, true);
  std::memcpy(FData, data, std::size_t(n) * sizeof(TG_Object*));
  FSize = n;
}

void TQuarloItemList::insert(qsizetype i, TG_Object* item) {
  if (FSize == FCapacity) Grow(FSize + 1);
  std::memmove(FData + i + 1, FData + i, std::size_t(FSize - i) * sizeof(TG_Object*));
  FData[i] = item;
  ++FSize;
}

void TQuarloItemList::removeAt(qsizetype i) {
  std::memmove(FData + i, FData + i + 1, std::size_t(FSize - i - 1) * sizeof(TG_Object*));
  --FSize;
}

qsizetype TQuarloItemList::removeAll(const TG_Object* item) {
  quint32 kept = 0;
  for (quint32 i = 0; i < FSize; ++i)
    if (FData[i] != item) FData[kept++] = FData[i];
  const qsizetype removed = FSize - kept;
  FSize = kept;
  return removed;
}

void TQuarloItemList::move(qsizetype from, qsizetype to) {
  if (from == to) return;
  TG_Object* item = FData[from];
  if (from < to)
    std::memmove(FData + from, FData + from + 1, std::size_t(to - from) * sizeof(TG_Object*));
  else
    std::memmove(FData + to + 1, FData + to, std::size_t(from - to) * sizeof(TG_Object*));
  FData[to] = item;
}

void TQuarloItemList::squeeze() {
  if (FSize == FCapacity) return;
  if (FSize == 0) {
    Release();
    return;
  }
  TQuarloItemList copy(*this);
  swap(copy);
}

bool TQuarloItemList::operator==(const QList<TG_Object*>& other) const {
  return other.size() == size() && std::equal(cbegin(), cend(), other.cbegin());
}

qsizetype TG_Quarlo::DeclaredItemCount(TG_QuarloClass cls) {
  // Counted once per class record; the records live for the process, and so does the table
  // (never destroyed: objects made during the process's own shutdown still find it).
  struct TCounts {
    std::mutex Lock;
    QHash<TG_QuarloClass, qsizetype> Counts;
  };
  static TCounts* const table = new TCounts();
  thread_local TG_QuarloClass lastClass = nullptr;
  thread_local qsizetype lastCount = 0;
  if (cls == lastClass) return lastCount;
  qsizetype n = 0;
  {
    std::lock_guard<std::mutex> guard(table->Lock);
    if (const auto it = table->Counts.constFind(cls); it != table->Counts.cend()) {
      n = *it;
    } else {
      for (TG_QuarloClass r = cls; r; r = r->Parent)
        if (r->Declared) n += qsizetype(r->Declared().Count);
      table->Counts.insert(cls, n);
    }
  }
  lastClass = cls;
  lastCount = n;
  return n;
}

// ---------------------------------------------------------------------------------------
// Life cycle

void TG_Quarlo::InitFields() {
  FItems.clear();
  SortID = 0;
  StateIndex = -1;
  if (FFlags & kItemHasViewLinks) {
    TViewLinks* links = ViewLinks();
    links->TreeViewHandler = nullptr;
    links->TreeNodeUI = nullptr;
    links->ListViewHandler = nullptr;
    links->ListItemUI = nullptr;
  }
  FHelpClassID = -1;
  SetClassFileName(QString());
}

void TG_Quarlo::Free() noexcept {
  // Items first, then the run-time members; a failing override must not escape a release.
  FreeAll();
  try {
    FreeRuntime();
  } catch (...) {
  }
  if (FFlags & kItemInBlock)
    FreeInBlock();
  else
    delete this;
}

// The block slot stands in room every item had unused before it: no item is larger for it.
static_assert(sizeof(TG_PropertyByte) == 16 && sizeof(TG_PropertyInt16) == 16 &&
              sizeof(TG_PropertyInt32) == 16 && sizeof(TG_PropertyReal) == 24);

void TG_Object::FreeInBlock() noexcept {
  TQuarloItemBlock* block = TQuarloItemBlock::AtSlot(this, FBlockSlot);
#if QUARLO_ITEM_POOL_BYPASS
  const std::size_t size = TQuarloItemBlockAccess::SizeOf(*this);
#else
  const std::size_t size = 0;  // only the sanitizer's poisoning needs it
#endif
  this->~TG_Object();
  QuarloReleaseBlockItem(block, this, size);
}

std::size_t TQuarloItemBlockAccess::SizeOf(const TG_Object& item) noexcept {
  if (const TG_Quarlo* q = item.AsQuarlo()) return q->ClassType()->InstanceSize;
  if (const TG_Property* p = item.AsProperty()) return p->PropertyClass()->InstanceSize;
  return sizeof(TG_Object);
}

TG_Quarlo::~TG_Quarlo() {
  // Only reached without Free() for objects deleted by a derived class's own code.
  FreeAll();
  if (FFlags & kItemHasViewLinks) FreeViewLinks();
}

void TG_Quarlo::FreeAll() {
  // An object without items (each object's destructor asks again) has nothing to release.
  if (FItems.isEmpty() && FItems.capacity() == 0) return;
  // Detach the list first, so that an item's release never sees half-freed siblings.
  const TQuarloItemReleaseScope releases;
  TQuarloItemList items;
  items.swap(FItems);
  // The next item is fetched while this one is freed (a large tree is mostly not in the
  // cache any more when it is released). Items ahead by a few are fetched too: freeing an
  // object with items of its own takes longer than fetching the next.
  const qsizetype n = items.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (i + 1 < n) __builtin_prefetch(items[i + 1]);
    if (i + 4 < n) {
      // An object loaded in a block has its item list and items right after it.
      const char* ahead = reinterpret_cast<const char*>(items[i + 4]);
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + 64);
      __builtin_prefetch(ahead + 128);
      __builtin_prefetch(ahead + 192);
    }
    items[i]->Free();
  }
}

void TG_Quarlo::AppendItem(TG_Object* item) {
  TQuarloPtr<TG_Object> guard(item);
  FItems.append(item);
  guard.release();
}

void TG_Quarlo::FreeI(TG_Object* Item) {
  // An item is held once; it is looked for from the end, where the items made last lie,
  // which are the ones most often freed again (a long element list that drops the labels
  // it has just made stays linear).
  const qsizetype i = FItems.lastIndexOf(Item);
  if (i < 0) return;
  FItems.removeAt(i);
  Item->Free();
}

void TG_Quarlo::FreeMySelf() {
  if (ParentQuarlo) ParentQuarlo->FreeI(this);
}

void TG_Quarlo::ResetProperties() {
  FreeAll();
  InitProperties();
  AfterInitClass();
  InitHelp();
}

TQuarloPtr<TG_Quarlo> TG_Quarlo::CreateRuntimeClass(TG_QuarloClass cls) {
  return cls->CreateChild(this);
}

void TG_Quarlo::CheckAssignRuntimeClass(TG_Quarlo* Source, TQuarloPtr<TG_Quarlo>& Destination) {
  if (!Source) {
    Destination.reset();
    return;
  }
  if (Destination) {
    Destination->AssignClass(Source);
    return;
  }
  TQuarloPtr<TG_Quarlo> copy = Source->ClassType()->CreateRoot();
  copy->AssignClass(Source);
  copy->ParentQuarlo = this;
  Destination = std::move(copy);
}

// ---------------------------------------------------------------------------------------
// Declarations

qsizetype TG_Quarlo::IndexOfIdent(int ident) const {
  for (qsizetype i = 0; i < FItems.size(); ++i)
    if (FItems[i]->Ident() == ident) return i;
  return -1;
}

TG_QuarloLoaded* TG_Quarlo::LoadedQuarlo() const {
  TQuarloLoadFrame* f = TQuarloLoadAccess::FrameOf(*this);
  return f ? TQuarloLoadAccess::NodeOf(*f) : nullptr;
}

bool TG_Quarlo::InitProperty(TG_PropertyClass PropertyClass, int PropertyIdent) {
  TQuarloLoadFrame* f = TQuarloLoadAccess::FrameOf(*this);
  if (f && !f->Node) return TQuarloLoadAccess::InitProperty(*this, *f, PropertyClass, PropertyIdent);
  if (TG_QuarloLoaded* node = f ? f->Node : nullptr) {
    TG_Quarlo* loaded = node;
    const qsizetype i = loaded->IndexOfIdent(PropertyIdent);
    const TG_Property* p = i < 0 ? nullptr : loaded->FItems[i]->AsProperty();
    if (p && p->PropertyClass() == PropertyClass) {
      // A tree its loader throws away hands the item over; any other tree is copied from.
      if (node->TakeOverItems)
        AppendItem(loaded->FItems.takeAt(i));
      else
        AppendItem(TG_Property::CreateFrom(*p).release());
      return false;
    }
  }
  TQuarloPtr<TG_Property> item(PropertyClass->Construct());
  item->SetIdent(quint8(PropertyIdent));
  AppendItem(item.release());
  return true;
}

bool TG_Quarlo::InitQuarloClass(TG_QuarloClass QuarloClass, quint8 ClassIdent, qint32 ASortID) {
  bool created = true;
  TG_Quarlo* child = nullptr;
  TQuarloLoadFrame* f = TQuarloLoadAccess::FrameOf(*this);
  TG_QuarloLoaded* node = f ? f->Node : nullptr;
  TG_Object* loaded = node ? node->GetObject(ClassIdent) : nullptr;
  TG_Quarlo* loadedObj = loaded ? loaded->AsQuarlo() : nullptr;
  if (f && !node) child = TQuarloLoadAccess::InitQuarloClass(*this, *f, QuarloClass, ClassIdent);
  if (child) {
    created = false;
  } else if (loadedObj && loadedObj->InheritsFrom(TG_QuarloLoaded::StaticClass())) {
    TQuarloPtr<TG_Quarlo> obj =
        QuarloClass->CreateLoaded(static_cast<TG_QuarloLoaded*>(loadedObj), this);
    obj->SetIdent(ClassIdent);
    child = obj.get();
    AppendItem(obj.release());
    created = false;
  } else {
    TQuarloPtr<TG_Quarlo> obj = QuarloClass->CreateChild(this);
    obj->SetIdent(ClassIdent);
    child = obj.get();
    AppendItem(obj.release());
    child->InitHelp();
  }
  if (ASortID != -1) child->SortID = ASortID;
  return created;
}

TG_Quarlo* TG_Quarlo::InitVariantQuarloClass(quint8 ClassIdent) {
  TQuarloLoadFrame* f = TQuarloLoadAccess::FrameOf(*this);
  if (f && !f->Node) {
    if (TG_Quarlo* child = TQuarloLoadAccess::InitVariantQuarloClass(*this, *f, ClassIdent))
      return child;
  } else if (TG_QuarloLoaded* node = f ? f->Node : nullptr) {
    TG_Quarlo* loaded = node->GetChildObject(ClassIdent);
    if (loaded && loaded->InheritsFrom(TG_QuarloLoaded::StaticClass())) {
      // The stored class; one that is registered but not built yet stays a copy of its
      // node, so its data is written back instead of lost.
      if (TQuarloPtr<TG_Quarlo> obj = CreateQuarloFromLoadedNode(static_cast<TG_QuarloLoaded*>(loaded), this)) {
        obj->SetIdent(ClassIdent);
        TG_Quarlo* child = obj.get();
        AppendItem(obj.release());
        return child;
      }
    }
  }
  TQuarloPtr<TG_Quarlo> obj = TG_Quarlo::StaticClass()->CreateChild(this);
  obj->SetIdent(ClassIdent);
  TG_Quarlo* child = obj.get();
  AppendItem(obj.release());
  child->InitHelp();
  return child;
}

void TG_Quarlo::InitPropertyCollection(TG_PropertyClass PropertyClass) {
  TQuarloLoadFrame* f = TQuarloLoadAccess::FrameOf(*this);
  if (!f) return;
  if (!f->Node) {
    TQuarloLoadAccess::InitPropertyCollection(*this, *f, PropertyClass);
    return;
  }
  TG_QuarloLoaded* node = f->Node;
  if (node->TakeOverItems) {
    // Move the matching items over in their order; the others stay with the loaded node.
    TQuarloItemList& loadedItems = static_cast<TG_Quarlo*>(node)->FItems;
    TQuarloItemList taken, rest;
    for (TG_Object* item : loadedItems) {
      const TG_Property* p = item->AsProperty();
      (p && p->PropertyClass() == PropertyClass ? taken : rest).append(item);
    }
    loadedItems.swap(rest);
    try {
      FItems.reserve(FItems.size() + taken.size());
    } catch (...) {
      for (TG_Object* item : taken) item->Free();
      throw;
    }
    for (TG_Object* item : taken) FItems.append(item);
    return;
  }
  // A copy of the list: the loaded node is not changed, but stay safe against re-entry.
  const QList<TG_Object*> loadedItems = node->Items();
  for (const TG_Object* item : loadedItems) {
    const TG_Property* p = item->AsProperty();
    if (p && p->PropertyClass() == PropertyClass) AppendItem(TG_Property::CreateFrom(*p).release());
  }
}

TG_Property* TG_Quarlo::AddPropertyCollectionItem(TG_PropertyClass PropertyClass, int Index) {
  if (Index != -1 && (Index < 0 || Index > FItems.size()))
    throw std::out_of_range("AddPropertyCollectionItem: index out of range");
  TQuarloPtr<TG_Property> item(PropertyClass->Construct());
  item->SetIdent(0);
  TG_Property* p = item.get();
  if (Index == -1)
    FItems.append(p);
  else
    FItems.insert(Index, p);
  item.release();
  return p;
}

bool TG_Quarlo::LoaderHasClass(quint8 ClassIdent) const {
  TQuarloLoadFrame* f = TQuarloLoadAccess::FrameOf(*this);
  if (!f) return false;
  if (!f->Node) return TQuarloLoadAccess::LoaderHasClass(*f, ClassIdent);
  return f->Node->GetObject(ClassIdent) != nullptr;
}

// ---------------------------------------------------------------------------------------
// Children by number

TG_Object* TG_Quarlo::GetObject(int ObjectIdent) const {
  const qsizetype i = IndexOfIdent(ObjectIdent);
  return i < 0 ? nullptr : FItems[i];
}

TG_Quarlo* TG_Quarlo::GetChildObject(int ObjectIdent) const {
  for (TG_Object* item : FItems)
    if (item->Ident() == ObjectIdent)
      if (TG_Quarlo* q = item->AsQuarlo()) return q;
  return nullptr;
}

void TG_Quarlo::FreeObject(int ObjectIdent) {
  const qsizetype i = IndexOfIdent(ObjectIdent);
  if (i < 0) return;
  TG_Object* item = FItems.takeAt(i);
  item->Free();
}

TG_Object* TG_Quarlo::DeleteChildObject(int ObjectIdent) {
  const qsizetype i = IndexOfIdent(ObjectIdent);
  return i < 0 ? nullptr : FItems.takeAt(i);
}

TG_Object* TG_Quarlo::DeleteChildObject(TG_Object* AObject) {
  const qsizetype i = FItems.indexOf(AObject);
  return i < 0 ? nullptr : FItems.takeAt(i);
}

void TG_Quarlo::ReInsertObject(TG_Object* AObject) {
  if (AObject) AppendItem(AObject);
}

void TG_Quarlo::SetObject(int ObjectIdent, TG_Quarlo* NewObject) {
  TQuarloPtr<TG_Quarlo> guard(NewObject);
  if (!NewObject) return;
  // Setting a child that is already an item must not free it on the way.
  DeleteChildObject(NewObject);
  FreeObject(ObjectIdent);
  NewObject->ParentQuarlo = this;
  NewObject->SetIdent(quint8(ObjectIdent));
  AppendItem(guard.release());
  NewObject->InitHelp();
}

void TG_Quarlo::ResetQuarloClass(TG_QuarloClass QuarloClass, int ObjectIdent) {
  SetObject(ObjectIdent, QuarloClass->Create().release());
}

// ---------------------------------------------------------------------------------------
// Properties by number

TG_Property* TG_Quarlo::FindProperty(int PropertyIdent) const {
  TG_Object* item = GetObject(PropertyIdent);
  return item ? item->AsProperty() : nullptr;
}

TVariant TG_Quarlo::GetPVVariant(int PropertyIdent) const {
  if (const TG_Property* p = FindProperty(PropertyIdent)) return p->GetVariantValue();
  return TVariant(quint8(0));
}

TVariant TG_Quarlo::GetPropertyValueVariant(int PropertyIdent) const {
  if (const TG_Property* p = FindProperty(PropertyIdent)) return p->GetVariantValue();
  return TVariant::Null();
}

void TG_Quarlo::SetPropertyValue(int PropertyIdent, const TVariant& Value) {
  TG_Property* p = FindProperty(PropertyIdent);
  if (!p) return;
  if (Value.VarType() == TVarType::varBoolean) {
    p->SetVariantValue(TVariant(quint8(Value.AsBoolean() ? 1 : 0)));
    return;
  }
  p->SetVariantValue(Value);
}

// A value read from a property of its own kind skips the variant (same value).
namespace {
template <class TKind>
const TKind* OwnKind(const TG_Property* AProperty) {
  return AProperty && AProperty->PropertyClass() == TKind::StaticClass() ? static_cast<const TKind*>(AProperty)
                                                                          : nullptr;
}
// A typed write finds the property once: one of its own kind stores AOwn, any other kind takes
// AVariant's variant (the variant of an integer kind carries that kind's exact width), as the
// variant write would.
template <class TKind, class TOwn, class TVariantValue>
void StoreOwnKind(TG_Property* AProperty, const TOwn& AOwn, const TVariantValue& AVariant) {
  if (!AProperty) return;
  if (AProperty->PropertyClass() == TKind::StaticClass())
    static_cast<TKind*>(AProperty)->SetValue(AOwn);
  else
    AProperty->SetVariantValue(TVariant(AVariant));
}
}  // namespace

QString TG_Quarlo::GetPVString(int n) const {
  if (const auto* p = OwnKind<TG_PropertyString>(FindProperty(n))) return p->Value();
  return GetPVVariant(n).AsString();
}
void TG_Quarlo::SetPVString(int n, const QString& v) {
  StoreOwnKind<TG_PropertyString>(FindProperty(n), v, v);
}
quint8 TG_Quarlo::GetPVByte(int n) const {
  if (const auto* p = OwnKind<TG_PropertyByte>(FindProperty(n))) return p->Value();
  return quint8(GetPVVariant(n).AsInt32());
}
void TG_Quarlo::SetPVByte(int n, quint8 v) { StoreOwnKind<TG_PropertyByte>(FindProperty(n), v, v); }
bool TG_Quarlo::GetPVBoolean(int n) const {
  if (const auto* p = OwnKind<TG_PropertyByte>(FindProperty(n))) return p->AsBoolean();
  return GetPVVariant(n).AsBoolean();
}
void TG_Quarlo::SetPVBoolean(int n, bool v) {
  // Any kind takes a Boolean as the byte 1 or 0 (as SetPropertyValue gives it).
  const quint8 b = v ? 1 : 0;
  StoreOwnKind<TG_PropertyByte>(FindProperty(n), b, b);
}
quint16 TG_Quarlo::GetPVWord16(int n) const {
  if (const auto* p = OwnKind<TG_PropertyWord16>(FindProperty(n))) return p->Value();
  return quint16(GetPVVariant(n).AsInt32());
}
void TG_Quarlo::SetPVWord16(int n, quint16 v) { StoreOwnKind<TG_PropertyWord16>(FindProperty(n), v, v); }
quint32 TG_Quarlo::GetPVWord32(int n) const {
  if (const auto* p = OwnKind<TG_PropertyWord32>(FindProperty(n))) return p->Value();
  return quint32(GetPVVariant(n).AsInt64());
}
void TG_Quarlo::SetPVWord32(int n, quint32 v) { StoreOwnKind<TG_PropertyWord32>(FindProperty(n), v, v); }
quint64 TG_Quarlo::GetPVUInt64(int n) const { return GetPVVariant(n).AsUInt64(); }
void TG_Quarlo::SetPVUInt64(int n, quint64 v) { SetPropertyValue(n, TVariant(v)); }
qint16 TG_Quarlo::GetPVInt16(int n) const { return qint16(quint16(GetPVVariant(n).AsInt32())); }
void TG_Quarlo::SetPVInt16(int n, qint16 v) { SetPropertyValue(n, TVariant(v)); }
qint32 TG_Quarlo::GetPVInt32(int n) const {
  if (const auto* p = OwnKind<TG_PropertyInt32>(FindProperty(n))) return p->Value();
  return GetPVVariant(n).AsInt32();
}
void TG_Quarlo::SetPVInt32(int n, qint32 v) {
  StoreOwnKind<TG_PropertyInt32>(FindProperty(n), v, v);
}
qint64 TG_Quarlo::GetPVInt64(int n) const { return GetPVVariant(n).AsInt64(); }
void TG_Quarlo::SetPVInt64(int n, qint64 v) { SetPropertyValue(n, TVariant(v)); }
double TG_Quarlo::GetPVReal(int n) const {
  if (const auto* p = OwnKind<TG_PropertyReal>(FindProperty(n))) return p->Value();
  return GetPVVariant(n).AsDouble();
}
void TG_Quarlo::SetPVReal(int n, double v) { SetPropertyValue(n, TVariant(v)); }
TDateTime TG_Quarlo::GetPVTDateTime(int n) const { return GetPVVariant(n).AsDateTime(); }
void TG_Quarlo::SetPVTDateTime(int n, TDateTime v) { SetPropertyValue(n, TVariant::FromDateTime(v)); }
double TG_Quarlo::GetPVTTime(int n) const { return GetPVVariant(n).AsDateTime(); }
void TG_Quarlo::SetPVTTime(int n, double v) { SetPropertyValue(n, TVariant(v)); }

TQuarloStream* TG_Quarlo::GetStreamProperty(int PropertyIdent) const {
  TG_Property* p = FindProperty(PropertyIdent);
  if (!p || p->PropertyClass() != TG_PropertyStream::StaticClass()) return nullptr;
  return static_cast<TG_PropertyStream*>(p)->Data();
}

void TG_Quarlo::PropertyValue2Cyrillic(int PropertyIdent) {
  TG_Property* p = FindProperty(PropertyIdent);
  if (!p || p->PropertyClass() != TG_PropertyString::StaticClass()) return;
  auto* s = static_cast<TG_PropertyString*>(p);
  // Through the system's code pages: a missing one is an error, never a text left as it was.
  s->SetValue(AnsiCodePageToUnicode(s->AnsiValue(), CP_Cyrillic));
}

void TG_Quarlo::SetPVBoolean_ExclusiveInCollection(int PropertyIdent, bool AValue) {
  if (!ParentQuarlo) return;
  if (!AValue) {
    SetPVBoolean(PropertyIdent, false);
    TreeViewUI_RefreshImage();
    return;
  }
  const QList<TG_Object*> siblings = ParentQuarlo->Items();
  for (TG_Object* item : siblings) {
    TG_Quarlo* q = item->AsQuarlo();
    if (!q) continue;
    q->SetPVBoolean(PropertyIdent, q == this);
    q->TreeViewUI_RefreshImage();
  }
}

// ---------------------------------------------------------------------------------------
// Assignment

bool TG_Quarlo::IsInSubtreeOf(const TG_Quarlo* root) const {
  for (const TG_Quarlo* q = this; q; q = q->ParentQuarlo)
    if (q == root) return true;
  return false;
}

void TG_Quarlo::CopyFrom(TG_Quarlo* source) {
  FreeAll();
  for (TG_Object* item : source->FItems) {
    if (const TG_Property* p = item->AsProperty()) {
      TQuarloPtr<TG_Property> copy(p->PropertyClass()->Construct());
      copy->SetIdent(p->Ident());
      TG_Property* raw = copy.get();
      AppendItem(copy.release());
      raw->AssignValue(*p);
      continue;
    }
    TG_Quarlo* src = item->AsQuarlo();
    TQuarloPtr<TG_Quarlo> obj = src->ClassType()->CreateForAssign(this);
    TG_Quarlo* raw = obj.get();
    AppendItem(obj.release());
    raw->InitRuntime();
    raw->SetIdent(src->Ident());
    raw->SortID = src->SortID;
    raw->SetClassFileName(src->GetClassFileName());
    raw->CopyFrom(src);
  }
  AssignRuntime(source);
  AfterInitClass();
  InitHelp();
}

void TG_Quarlo::AssignClass(TG_Quarlo* Source) {
  if (!Source || Source == this) return;
  if (Source->IsInSubtreeOf(this)) {
    // The source lives below this object and would be freed by the copy's first step:
    // copy from a detached duplicate instead.
    TQuarloPtr<TG_Quarlo> snapshot = Source->ClassType()->CreateForAssign(nullptr);
    snapshot->CopyFrom(Source);
    snapshot->SetClassFileName(Source->GetClassFileName());
    AssignClass(snapshot.get());
    return;
  }
  CopyFrom(Source);
  SetClassFileName(Source->GetClassFileName());
}

void TG_Quarlo::AssignProperties(TG_Quarlo* Source) {
  if (!Source || Source == this) return;
  const qsizetype n = std::min(Source->FItems.size(), FItems.size());
  for (qsizetype i = 0; i < n; ++i) {
    TG_Object* s = Source->FItems[i];
    TG_Object* t = FItems[i];
    if (const TG_Property* sp = s->AsProperty()) {
      // Only an item of the same kind takes the value; another kind at this position is
      // skipped, never converted (a text that is no number must not raise here).
      TG_Property* tp = t->AsProperty();
      if (tp && tp->PropertyClass() == sp->PropertyClass()) tp->AssignValue(*sp);
      continue;
    }
    if (TG_Quarlo* tq = t->AsQuarlo()) tq->AssignProperties(s->AsQuarlo());
  }
}

// ---------------------------------------------------------------------------------------
// Comparison basics

bool PropertyValuesEqual(const TG_Property& A, const TG_Property& B) {
  // The variant value of a stream property is always the byte 0: compare what it holds, or
  // items that differ only in their binary data would count as duplicates.
  const TG_PropertyClass streamKind = TG_PropertyStream::StaticClass();
  if (A.PropertyClass() == streamKind && B.PropertyClass() == streamKind) {
    const TQuarloStream* a = static_cast<const TG_PropertyStream&>(A).Data();
    const TQuarloStream* b = static_cast<const TG_PropertyStream&>(B).Data();
    const QByteArray none;
    return (a ? a->Bytes() : none) == (b ? b->Bytes() : none);
  }
  return A.GetVariantValue().SameValue(B.GetVariantValue());
}

namespace {

bool SameProperty(const TG_Property* a, const TG_Property* b) {
  return b && a->PropertyClass() == b->PropertyClass() && PropertyValuesEqual(*a, *b);
}

bool IdenticalOneWay(TG_Quarlo* x, TG_Quarlo* y) {
  if (!y) return false;
  x->Compare_BeforeCompare();
  y->Compare_BeforeCompare();
  struct After {
    TG_Quarlo* x;
    TG_Quarlo* y;
    ~After() {
      x->Compare_AfterCompare();
      y->Compare_AfterCompare();
    }
  } after{x, y};
  const TQuarloItemList& xi = x->Items();
  const TQuarloItemList& yi = y->Items();
  if (xi.size() != yi.size()) return false;
  for (qsizetype i = 0; i < xi.size(); ++i) {
    if (const TG_Property* p = xi[i]->AsProperty()) {
      const TG_Property* q = yi[i]->AsProperty();
      if (!q || !PropertyValuesEqual(*p, *q)) return false;
      continue;
    }
    TG_Quarlo* a = xi[i]->AsQuarlo();
    TG_Quarlo* b = yi[i]->AsQuarlo();
    if (!b || a->ClassType() != b->ClassType()) return false;
    if (!IdenticalOneWay(a, b)) return false;
  }
  return true;
}

bool PropertiesOneWay(const TG_Quarlo* x, const TG_Quarlo* y) {
  for (const TG_Object* item : x->Items()) {
    const TG_Property* p = item->AsProperty();
    if (!p) continue;
    const TG_Object* other = y->GetObject(p->Ident());
    if (!other || !SameProperty(p, other->AsProperty())) return false;
  }
  return true;
}

void PropertiesDifferentOneWay(const TG_Quarlo* x, const TG_Quarlo* y, QStringList& out) {
  for (const TG_Object* item : x->Items()) {
    const TG_Property* p = item->AsProperty();
    if (!p) continue;
    const TG_Object* other = y ? y->GetObject(p->Ident()) : nullptr;
    if (!other || !SameProperty(p, other->AsProperty())) out.append(QString::number(p->Ident()));
  }
}

}  // namespace

bool TG_Quarlo::Compare_ClassIdenticalWith(TG_Quarlo* ACheckClass) {
  if (!ACheckClass) return false;
  // The preparation of both sides spans both directions (each direction asks again; a class
  // whose preparation is costly counts the requests).
  Compare_BeforeCompare();
  ACheckClass->Compare_BeforeCompare();
  struct After {
    TG_Quarlo* x;
    TG_Quarlo* y;
    ~After() {
      x->Compare_AfterCompare();
      y->Compare_AfterCompare();
    }
  } after{this, ACheckClass};
  return IdenticalOneWay(this, ACheckClass) && IdenticalOneWay(ACheckClass, this);
}

bool TG_Quarlo::Compare_ClassIdenticalOneWay(TG_Quarlo* ACheckClass) {
  return IdenticalOneWay(this, ACheckClass);
}

bool TG_Quarlo::Compare_ClassPropertiesIdentical(const TG_Quarlo* A, const TG_Quarlo* B) {
  if (!A || !B) return A == B;
  return PropertiesOneWay(A, B) && PropertiesOneWay(B, A);
}

bool TG_Quarlo::Compare_ClassPropertiesDifferent(const TG_Quarlo* ACheckClass,
                                                 QStringList& AProperties) const {
  PropertiesDifferentOneWay(this, ACheckClass, AProperties);
  if (ACheckClass) PropertiesDifferentOneWay(ACheckClass, this, AProperties);
  return !AProperties.isEmpty();
}

QString TG_Quarlo::GetPVPathString(int PropertyIdent) const {
  return ReplaceRootMacro(GetPVString(PropertyIdent));
}

void TG_Quarlo::SetPVPathString(int PropertyIdent, const QString& Value) {
  SetPVString(PropertyIdent, InsertRootMacro(Value));
}
