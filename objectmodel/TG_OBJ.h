#pragma once
// The persistent object model: the item base `TG_Object`, the twelve typed property kinds,
// the root persistent class `TG_Quarlo`, the generic loaded node `TG_QuarloLoaded`, the
// static class records and the class registry.
//
// Life cycle: constructors only set fields. Objects are made by the factories of their class
// record (`TGClass_X::CreateRoot()`, `CreateChild(owner)`, `CreateLoaded(node, owner)` ...),
// which run the hook sequence (InitFields, InitProperties, InitRuntime, AfterInitClass,
// InitHelp). Every item is destroyed through `Free()`, which for an object runs FreeAll and
// FreeRuntime before the delete; `TQuarloPtr` holds an owned item and frees it that way.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <new>
#include <nlohmann/json_fwd.hpp>
#include <type_traits>
#include <typeinfo>

#include "objectmodel/Quarlo.ItemPool.h"
#include "platform/DateTime.h"
#include "platform/Variant.h"

class QPainter;
class QPoint;
class QRect;

// Built by the class stream (writer, reader, memory stream), by the XML class form and by
// later units; the model only passes them on.
class TSWriter;
class TSReader;
class TQuarloStream;
class TGXMLNode;
class TCollectionOptions;
class TGClass_QuarloTree;
class TGE_CustomTreeViewHandler;
class TGE_CustomListViewHandler;
enum TQuarloNodeAttachMode : quint8;  // objectmodel/Quarlo.UIBridge.h
struct TTG_ValidInfo;
struct TTG_ClipboardInfo;
struct TTG_ClassPreviewOptions;
enum TClipInsertOption : quint8;
// The comparison record and its states (objectmodel/Quarlo.Compare.h).
class TG_QuarloCompare;
enum TClassCompareState : quint8;
struct TG_QuarloCompareDeleter {
  void operator()(TG_QuarloCompare* record) const;
};
// A set of user-interface languages: bit n stands for the language with ordinal n.
using TResourceLanguages = quint16;
enum TResourceLanguage : quint8;  // objectmodel/TG_StringResources.h

class TG_Object;
class TG_Property;
class TG_Quarlo;
class TG_QuarloLoaded;
class TQuarloObjectCollection;
class TStringList;
using TStrings = TStringList;

// Frees an item through its one destruction operation.
struct TG_ObjectDeleter {
  void operator()(TG_Object* item) const;
};
template <class T>
using TQuarloPtr = std::unique_ptr<T, TG_ObjectDeleter>;

// Options object handed to the drawing hooks; the graphic units derive their own.
class TGDrawOptions {
 public:
  virtual ~TGDrawOptions() = default;
};

// ---------------------------------------------------------------------------------------
// Class records

// A property kind: exact class name, stream tag, XML identifier, a constructor, and what a
// value of the kind looks like in the readable forms. (Its class stream record is the
// kind's TGStore and TGLoad; its variant is GetVariantValue and SetVariantValue.) The form
// operations are given a property of the kind.
struct TG_PropertyClassRecord {
  const char* Name;
  quint8 Tag;
  const char* XMLIdent;
  TG_Property* (*Construct)();

  // Class XML form: the attribute text of the value, and the value from such a text
  // (EVariantError or EQuarloError for a text that is none; a kind the form does not
  // carry ignores the text).
  QString (*XMLText)(const TG_Property& P);
  void (*SetXMLText)(TG_Property& P, const QString& Text);
  // Class JSON form (both nullptr: the form does not carry the kind): the member value
  // (false: none is written), and the value from a member value (false, or EVariantError,
  // for a value that is none).
  bool (*JSONValue)(const TG_Property& P, nlohmann::ordered_json& Value);
  bool (*SetJSONValue)(TG_Property& P, const nlohmann::ordered_json& Value);
  // In the JSON array of a collection of values: written as an item; read as an item.
  bool JSONListWritten;
  bool JSONListRead;
  std::size_t InstanceSize;

  QString ClassName() const { return QString::fromLatin1(Name); }
};
using TG_PropertyClass = const TG_PropertyClassRecord*;

// The kind with that stream tag, XML identifier or exact class name; nullptr when none.
TG_PropertyClass PropertyClassByTag(quint8 tag);
TG_PropertyClass PropertyClassByXMLIdent(QStringView ident);
TG_PropertyClass PropertyClassByName(QStringView name);

// A persistent class: exact class name, parent record and a constructor that only sets
// fields (nullptr for a class that cannot be instantiated). The factories run the hooks.
struct TQuarloPropertyDecls;  // objectmodel/Quarlo.Declare.h

struct TG_QuarloClassRecord {
  const char* Name;
  const TG_QuarloClassRecord* Parent;
  TG_Quarlo* (*Construct)();
  // The stored items the class itself declares (QUARLO_PROPERTIES); nullptr when none.
  const TQuarloPropertyDecls& (*Declared)() = nullptr;
  // Constructs the object at memory of InstanceSize bytes (nullptr with Construct).
  TG_Quarlo* (*ConstructAt)(void* at) = nullptr;
  std::size_t InstanceSize = 0;

  QString ClassName() const { return QString::fromLatin1(Name); }
  // This class or one derived from it.
  bool InheritsFrom(const TG_QuarloClassRecord* other) const;

  // Create: InitFields, InitProperties, InitRuntime, AfterInitClass (no InitHelp).
  TQuarloPtr<TG_Quarlo> Create() const;
  // Create, then InitHelp: the usual stand-alone object.
  TQuarloPtr<TG_Quarlo> CreateRoot() const;
  TQuarloPtr<TG_Quarlo> CreateLocal() const { return CreateRoot(); }
  TQuarloPtr<TG_Quarlo> CreateGlobal() const { return CreateRoot(); }
  TQuarloPtr<TG_Quarlo> CreateRuntime() const { return CreateRoot(); }
  // CreateRoot, then ParentQuarlo := parent (not added to the parent's items).
  TQuarloPtr<TG_Quarlo> CreateRuntime(TG_Quarlo* parent) const;
  // ParentQuarlo := parent before anything else, then Create and InitHelp.
  TQuarloPtr<TG_Quarlo> CreateChild(TG_Quarlo* parent) const;
  // Declares the object from a loaded node (its values taken where number and kind match).
  TQuarloPtr<TG_Quarlo> CreateLoaded(TG_QuarloLoaded* loadedNode, TG_Quarlo* parent) const;
  // Fields only, no declarations: the structure comes from the copy (AssignClass).
  TQuarloPtr<TG_Quarlo> CreateForAssign(TG_Quarlo* parent) const;

 private:
  friend struct TQuarloLoadAccess;
  TG_Quarlo* ConstructChecked() const;
  // The object of a stored record: a class that is never made (an abstract base) named by a
  // stream is a damaged stream (1631).
  TG_Quarlo* ConstructStored() const;
};
using TG_QuarloClass = const TG_QuarloClassRecord*;

// Casts an owned object made by a class record to the class it is known to be.
template <class T>
TQuarloPtr<T> QuarloPtrCast(TQuarloPtr<TG_Quarlo>&& p) {
  return TQuarloPtr<T>(static_cast<T*>(p.release()));
}

// The declaration table of exactly Cls (QUARLO_PROPERTIES in its own body), else nullptr.
template <class Cls, class = void>
struct TQuarloOwnDecls {
  static constexpr const TQuarloPropertyDecls& (*Get)() = nullptr;
};
template <class Cls>
struct TQuarloOwnDecls<Cls, std::enable_if_t<std::is_same_v<typename Cls::QuarloDeclaringClass, Cls>>> {
  static constexpr const TQuarloPropertyDecls& (*Get)() = &Cls::QuarloDeclaredProperties;
};

// Declares the class record and the typed factories of a persistent class. Put it first in
// the class body: QUARLO_CLASS(TGClass_Foo, TG_Quarlo). The class needs a default constructor
// that only sets fields.
#define QUARLO_CLASS_RECORD_(Cls, ParentRecord, ConstructExpr, ConstructAtExpr, Size)           \
 public:                                                                                       \
  static TG_QuarloClass StaticClass() {                                                        \
    static const TG_QuarloClassRecord record{#Cls, ParentRecord, ConstructExpr,               \
                                             TQuarloOwnDecls<Cls>::Get, ConstructAtExpr, Size}; \
    return &record;                                                                            \
  }                                                                                            \
  TG_QuarloClass ClassType() const override { return StaticClass(); }                          \
  static TQuarloPtr<Cls> CreateRoot() { return QuarloPtrCast<Cls>(StaticClass()->CreateRoot()); } \
  static TQuarloPtr<Cls> CreateRuntime() {                                                     \
    return QuarloPtrCast<Cls>(StaticClass()->CreateRuntime());                                 \
  }                                                                                            \
  static TQuarloPtr<Cls> CreateRuntime(TG_Quarlo* parent) {                                    \
    return QuarloPtrCast<Cls>(StaticClass()->CreateRuntime(parent));                           \
  }                                                                                            \
  static TQuarloPtr<Cls> CreateChild(TG_Quarlo* parent) {                                      \
    return QuarloPtrCast<Cls>(StaticClass()->CreateChild(parent));                             \
  }                                                                                            \
  static TQuarloPtr<Cls> CreateLoaded(TG_QuarloLoaded* node, TG_Quarlo* parent) {              \
    return QuarloPtrCast<Cls>(StaticClass()->CreateLoaded(node, parent));                      \
  }                                                                                            \
  static TQuarloPtr<Cls> CreateForAssign(TG_Quarlo* parent) {                                  \
    return QuarloPtrCast<Cls>(StaticClass()->CreateForAssign(parent));                         \
  }                                                                                            \
                                                                                               \
 private:

// The two aliases are [[maybe_unused]]: a class declared inside a function uses neither.
#define QUARLO_CLASS(Cls, ParentCls)                                                            \
 public:                                                                                       \
  using QuarloSelf [[maybe_unused]] = Cls;                                                     \
  using QuarloParent [[maybe_unused]] = ParentCls;                                             \
  QUARLO_CLASS_RECORD_(Cls, ParentCls::StaticClass(), []() -> TG_Quarlo* { return new Cls(); }, \
                       [](void* at) -> TG_Quarlo* { return ::new (at) Cls(); }, sizeof(Cls))
// A class that is never instantiated itself (it has pure virtual operations).
#define QUARLO_ABSTRACT_CLASS(Cls, ParentCls) \
 public:                                      \
  using QuarloSelf [[maybe_unused]] = Cls;    \
  using QuarloParent [[maybe_unused]] = ParentCls; \
  QUARLO_CLASS_RECORD_(Cls, ParentCls::StaticClass(), nullptr, nullptr, 0)

// ---------------------------------------------------------------------------------------
// Items

class TG_Object {
 public:
  TG_Object(const TG_Object&) = delete;
  TG_Object& operator=(const TG_Object&) = delete;

  quint8 Ident() const { return FIdent; }
  void SetIdent(quint8 value) { FIdent = value; }

  virtual TG_Property* AsProperty() { return nullptr; }
  virtual TG_Quarlo* AsQuarlo() { return nullptr; }
  const TG_Property* AsProperty() const { return const_cast<TG_Object*>(this)->AsProperty(); }
  const TG_Quarlo* AsQuarlo() const { return const_cast<TG_Object*>(this)->AsQuarlo(); }

  // The one destruction operation (an object frees its items and run-time members first).
  virtual void Free() noexcept {
    if (FFlags & kItemInBlock)
      FreeInBlock();
    else
      delete this;
  }
  // The block the item was carved from (a class stream load makes the items of a record
  // together), or nullptr for an item of its own.
  TQuarloItemBlock* ItemBlock() const {
    return (FFlags & kItemInBlock) ? TQuarloItemBlock::AtSlot(this, FBlockSlot) : nullptr;
  }

  // Items live in the item pool (objectmodel/Quarlo.ItemPool.h).
  static void* operator new(std::size_t size) { return QuarloItemAllocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept {
    QuarloItemDeallocate(block, size);
  }

  // Writes the item to a class stream; reads it after the owner consumed its tag byte.
  virtual void TGStore(TSWriter& Writer) = 0;
  virtual void TGLoad(TSReader& Reader) = 0;

 protected:
  TG_Object() = default;
  virtual ~TG_Object() = default;

  // Destroys an item carved from a block and gives its hold on the block back.
  void FreeInBlock() noexcept;

  quint8 FIdent = 0;
  // Bits of the item's own bookkeeping, in the room after the number: 0-3 for how the
  // item's memory is kept, 4-7 for how an object is being loaded.
  quint8 FFlags = 0;
  // Of an item carved from a block: its distance to the block in 8-byte steps. It stands in
  // the room before the first field of every derived class, so no item is larger for it.
  quint16 FBlockSlot = 0;
  // An object has a block of view links and comparison record (TG_Quarlo).
  static constexpr quint8 kItemHasViewLinks = 0x01;
  // A text property has an 8-bit copy of its text (TG_PropertyString).
  static constexpr quint8 kItemHasAnsiValue = 0x02;
  // The item was carved from a TQuarloItemBlock (FBlockSlot finds it).
  static constexpr quint8 kItemInBlock = 0x04;

 private:
  friend struct TQuarloItemBlockAccess;
};

// Places items in blocks (the class stream load) and says how large an item of a block is.
struct TQuarloItemBlockAccess {
  // Marks the item just constructed at memory carved from block as one of its items.
  static void Adopt(TG_Object& item, TQuarloItemBlock* block) noexcept {
    item.FFlags = quint8(item.FFlags | TG_Object::kItemInBlock);
    item.FBlockSlot = block->SlotOf(&item);
    block->Hold();
  }
  // The bytes of an item of a block (its class record's size).
  static std::size_t SizeOf(const TG_Object& item) noexcept;
};

inline void TG_ObjectDeleter::operator()(TG_Object* item) const {
  if (item) item->Free();
}

class TG_Property : public TG_Object {
 public:
  // TG_Object.Create(Source): a new item of Source's kind with its number and value.
  static TQuarloPtr<TG_Property> CreateFrom(const TG_Property& Source);

  virtual TG_PropertyClass PropertyClass() const = 0;
  QString ClassName() const { return PropertyClass()->ClassName(); }
  TG_Property* AsProperty() override { return this; }

  // Copies the value of Source (a property of the same kind; another kind is converted
  // through its variant value).
  virtual void AssignValue(const TG_Property& Source) = 0;
  virtual TVariant GetVariantValue() const = 0;
  // Converts and stores; EVariantError leaves the value unchanged.
  virtual void SetVariantValue(const TVariant& Value) = 0;
  virtual QString GetClassXMLIdent() const;
  virtual bool GetIsEmptyValue() const = 0;

  TVariant VariantValue() const { return GetVariantValue(); }
  QString ClassXMLIdent() const { return GetClassXMLIdent(); }
  bool IsEmptyValue() const { return GetIsEmptyValue(); }
};

#define QUARLO_PROPERTY_KIND(Cls)                                          \
 public:                                                                   \
  static TG_PropertyClass StaticClass();                                   \
  TG_PropertyClass PropertyClass() const override { return StaticClass(); } \
  void TGStore(TSWriter& Writer) override;                                 \
  void TGLoad(TSReader& Reader) override;                                  \
  void AssignValue(const TG_Property& Source) override;                    \
  TVariant GetVariantValue() const override;                               \
  void SetVariantValue(const TVariant& Value) override;                    \
  bool GetIsEmptyValue() const override;

template <typename T>
class TG_PropertyValue : public TG_Property {
 public:
  T Value() const { return FValue; }
  void SetValue(T value) { FValue = std::move(value); }

 protected:
  T FValue{};
};

class TG_PropertyString : public TG_PropertyValue<QString> {
  QUARLO_PROPERTY_KIND(TG_PropertyString)
 public:
  // The raw 8-bit text read from an old stream, kept for a later code-page decoding. Almost
  // every text has none: it is kept beside the item, not in it.
  const QByteArray& AnsiValue() const;
  void SetAnsiValue(const QByteArray& value);
  // "Name=Value": the text before and after the first "="; both empty without "=".
  QString ParamName() const;
  QString ParamValue() const;
  void GetJSONExportPropertyNames(QStringList& AList) const;
  TG_PropertyString() = default;
  ~TG_PropertyString() override;
};

class TG_PropertyByte : public TG_PropertyValue<quint8> {
  QUARLO_PROPERTY_KIND(TG_PropertyByte)
 public:
  bool AsBoolean() const { return FValue != 0; }
  void SetAsBoolean(bool value) { FValue = value ? 1 : 0; }
};

class TG_PropertyInt16 : public TG_PropertyValue<qint16> {
  QUARLO_PROPERTY_KIND(TG_PropertyInt16)
};
class TG_PropertyInt32 : public TG_PropertyValue<qint32> {
  QUARLO_PROPERTY_KIND(TG_PropertyInt32)
};
class TG_PropertyWord16 : public TG_PropertyValue<quint16> {
  QUARLO_PROPERTY_KIND(TG_PropertyWord16)
};
class TG_PropertyWord32 : public TG_PropertyValue<quint32> {
  QUARLO_PROPERTY_KIND(TG_PropertyWord32)
};
class TG_PropertyReal : public TG_PropertyValue<double> {
  QUARLO_PROPERTY_KIND(TG_PropertyReal)
};
class TG_PropertyDateTime : public TG_PropertyValue<TDateTime> {
  QUARLO_PROPERTY_KIND(TG_PropertyDateTime)
};

// Owns its memory stream (or none). Its variant value is always the byte 0, and writing a
// variant changes nothing. The operations that need the complete stream type live with
// the class stream.
class TG_PropertyStream : public TG_Property {
  QUARLO_PROPERTY_KIND(TG_PropertyStream)
 public:
  TQuarloStream* Data() const { return FData.get(); }
  // Takes ownership of value; a different stream held before is freed.
  void SetData(TQuarloStream* value);
  void SetData(std::unique_ptr<TQuarloStream> value) { SetData(value.release()); }
  // Frees the held stream and, when source has a size above 0, holds a copy of its content.
  void AssignStream(TQuarloStream* source);
  TG_PropertyStream();
  ~TG_PropertyStream() override;

 private:
  std::unique_ptr<TQuarloStream> FData;
};

class TG_PropertyMemo : public TG_PropertyValue<QString> {
  QUARLO_PROPERTY_KIND(TG_PropertyMemo)
};
class TG_PropertyTime : public TG_PropertyValue<double> {
  QUARLO_PROPERTY_KIND(TG_PropertyTime)
};
class TG_PropertyUInt64 : public TG_PropertyValue<quint64> {
  QUARLO_PROPERTY_KIND(TG_PropertyUInt64)
};

// Equal values of two properties, as the comparisons see them: the variant values, and for
// two stream properties their bytes (no data and no bytes are equal).
bool PropertyValuesEqual(const TG_Property& A, const TG_Property& B);

// ---------------------------------------------------------------------------------------
// Collection items: helper types

// How a text value is matched: exactly, or without regard to the case of A to Z.
enum TStringSearchType : quint8 { stst_IgnoreCase, stst_CaseSensitive };

// The item list of an object: a data pointer and 32-bit size and capacity, the array from
// the item pool. It offers the list operations the model uses, with the meaning they have
// on QList, and converts to a QList for callers that keep a copy.
class TQuarloItemList {
 public:
  using value_type = TG_Object*;
  using size_type = qsizetype;
  using iterator = TG_Object**;
  using const_iterator = TG_Object* const*;

  TQuarloItemList() = default;
  TQuarloItemList(const TQuarloItemList& other) { CopyFrom(other.FData, other.FSize); }
  TQuarloItemList(TQuarloItemList&& other) noexcept
      : FData(other.FData), FSize(other.FSize), FCapacity(other.FCapacity), FInBlock(other.FInBlock) {
    other.FData = nullptr;
    other.FSize = 0;
    other.FCapacity = 0;
    other.FInBlock = 0;
  }
  TQuarloItemList& operator=(const TQuarloItemList& other) {
    if (this != &other) {
      TQuarloItemList copy(other);
      swap(copy);
    }
    return *this;
  }
  TQuarloItemList& operator=(TQuarloItemList&& other) noexcept {
    TQuarloItemList moved(std::move(other));
    swap(moved);
    return *this;
  }
  ~TQuarloItemList() { Release(); }
  operator QList<TG_Object*>() const { return QList<TG_Object*>(cbegin(), cend()); }

  qsizetype size() const { return FSize; }
  qsizetype count() const { return FSize; }
  qsizetype length() const { return FSize; }
  qsizetype capacity() const { return FCapacity; }
  bool isEmpty() const { return FSize == 0; }
  bool empty() const { return FSize == 0; }
  TG_Object* at(qsizetype i) const { return FData[i]; }
  TG_Object* operator[](qsizetype i) const { return FData[i]; }
  TG_Object*& operator[](qsizetype i) { return FData[i]; }
  TG_Object* first() const { return FData[0]; }
  TG_Object* last() const { return FData[FSize - 1]; }
  TG_Object* front() const { return FData[0]; }
  TG_Object* back() const { return FData[FSize - 1]; }
  TG_Object* constFirst() const { return FData[0]; }
  TG_Object* constLast() const { return FData[FSize - 1]; }
  TG_Object* value(qsizetype i) const { return i >= 0 && i < FSize ? FData[i] : nullptr; }

  iterator begin() { return FData; }
  iterator end() { return FData + FSize; }
  const_iterator begin() const { return FData; }
  const_iterator end() const { return FData + FSize; }
  const_iterator cbegin() const { return FData; }
  const_iterator cend() const { return FData + FSize; }
  const_iterator constBegin() const { return FData; }
  const_iterator constEnd() const { return FData + FSize; }

  void append(TG_Object* item) {
    if (FSize == FCapacity) Grow(FSize + 1);
    FData[FSize++] = item;
  }
  void push_back(TG_Object* item) { append(item); }
  // other may be this list: its items are appended once.
  void append(const TQuarloItemList& other) {
    const quint32 n = other.FSize;
    reserve(qsizetype(FSize) + n);
    for (quint32 i = 0; i < n; ++i) FData[FSize + i] = other.FData[i];
    FSize += n;
  }
  void append(const QList<TG_Object*>& other) {
    reserve(FSize + other.size());
    for (TG_Object* item : other) FData[FSize++] = item;
  }
  void prepend(TG_Object* item) { insert(0, item); }
  void insert(qsizetype i, TG_Object* item);
  void removeAt(qsizetype i);
  TG_Object* takeAt(qsizetype i) {
    TG_Object* item = FData[i];
    removeAt(i);
    return item;
  }
  TG_Object* takeFirst() { return takeAt(0); }
  TG_Object* takeLast() { return FData[--FSize]; }
  void removeFirst() { removeAt(0); }
  void removeLast() { --FSize; }
  bool removeOne(const TG_Object* item) {
    const qsizetype i = indexOf(item);
    if (i < 0) return false;
    removeAt(i);
    return true;
  }
  qsizetype removeAll(const TG_Object* item);
  qsizetype indexOf(const TG_Object* item, qsizetype from = 0) const {
    for (qsizetype i = from < 0 ? 0 : from; i < FSize; ++i)
      if (FData[i] == item) return i;
    return -1;
  }
  qsizetype lastIndexOf(const TG_Object* item) const {
    for (qsizetype i = FSize - 1; i >= 0; --i)
      if (FData[i] == item) return i;
    return -1;
  }
  bool contains(const TG_Object* item) const { return indexOf(item) >= 0; }
  void move(qsizetype from, qsizetype to);
  void swapItemsAt(qsizetype i, qsizetype j) { std::swap(FData[i], FData[j]); }
  void swap(TQuarloItemList& other) noexcept {
    std::swap(FData, other.FData);
    std::swap(FSize, other.FSize);
    const quint32 capacity = FCapacity, inBlock = FInBlock;
    FCapacity = other.FCapacity;
    FInBlock = other.FInBlock;
    other.FCapacity = capacity;
    other.FInBlock = inBlock;
  }
  // Empties the list and gives its array back.
  void clear() { Release(); }
  // Room for n items in all (never less than there are).
  void reserve(qsizetype n) {
    if (n > FCapacity) Grow(n, true);
  }
  void squeeze();
  bool operator==(const QList<TG_Object*>& other) const;
  // An empty list without an array takes room for n items from block (false, nothing
  // changed, when the block has too little left). The array holds the block until the list
  // gives it up (grows, is cleared or destroyed).
  bool ReserveInBlock(TQuarloItemBlock* block, qsizetype n) noexcept;
  // The bytes ReserveInBlock takes from a block for n items.
  static constexpr std::size_t BlockBytesFor(qsizetype n) {
    return sizeof(quint64) + std::size_t(n) * sizeof(TG_Object*);
  }
  // Whether the array stands in a block.
  bool ArrayInBlock() const { return FInBlock != 0; }

 private:
  void Grow(qsizetype n, bool exact = false);
  void CopyFrom(TG_Object* const* data, quint32 n);
  static void FreeArray(TG_Object** data, quint32 capacity, bool inBlock) noexcept {
    if (inBlock)
      FreeBlockArray(data, capacity);
    else
      QuarloItemDeallocate(data, std::size_t(capacity) * sizeof(TG_Object*));
  }
  static void FreeBlockArray(TG_Object** data, quint32 capacity) noexcept;
  void Release() noexcept {
    if (FData) FreeArray(FData, FCapacity, FInBlock);
    FData = nullptr;
    FSize = 0;
    FCapacity = 0;
    FInBlock = 0;
  }

  TG_Object** FData = nullptr;
  quint32 FSize = 0;
  // At most 2^31 - 1 items (Grow allows far fewer); the top bit says that the array was
  // taken from a block (the word before it gives the block's distance).
  quint32 FCapacity : 31 = 0;
  quint32 FInBlock : 1 = 0;
};

// Walks an item list from the first item: MoveNext, then Current.
class TG_QuarloEnumerator {
 public:
  explicit TG_QuarloEnumerator(const TQuarloItemList* AList) : FList(AList) {}
  bool MoveNext() {
    if (FIndex >= FList->size() - 1) return false;
    ++FIndex;
    return true;
  }
  TG_Object* GetCurrent() const { return FList->at(FIndex); }
  TG_Object* Current() const { return GetCurrent(); }

 private:
  const TQuarloItemList* FList;
  qsizetype FIndex = -1;
};

// The order of two sort keys, chosen by the kind of A (B is converted to it): Byte, Word,
// LongWord, Integer and Double compare as doubles with the tolerant float comparison (a
// NaN below every number), texts by character code (IgnoreCase: a-z equal to A-Z). Any
// other kind raises "TG_OBJ: Variant Sort VarType undefined" (std::runtime_error); a B
// that does not convert raises EVariantError.
int CompareSortVariants(const TVariant& A, const TVariant& B, bool IgnoreCase);

// ---------------------------------------------------------------------------------------
// The root persistent class

enum TMatchTrigger : quint8;  // objectmodel/Quarlo.ClassNavigation.h

// How TabList_BuildList finds the line of a data source: by the text after the TAB.
enum TSelectTableOption : quint8 { tselt_ByName = 0x1 };
using TSelectTableOptions = quint8;  // a set of TSelectTableOption bits

// Orders two objects by SortID, ascending (-1, 0, 1).
struct TG_QuarloSortIDComparer {
  int operator()(const TG_Quarlo* Left, const TG_Quarlo* Right) const;
};

// The view links and comparison record of an object that has them, kept in a table beside
// the objects (objectmodel/TG_OBJ_Views.cpp): most objects are never shown or compared.
struct TQuarloViewLinks {
  TGE_CustomTreeViewHandler* TreeViewHandler = nullptr;
  void* TreeNodeUI = nullptr;
  TGE_CustomListViewHandler* ListViewHandler = nullptr;
  void* ListItemUI = nullptr;
  std::unique_ptr<TG_QuarloCompare, TG_QuarloCompareDeleter> QuarloCompare;
};

class TG_Quarlo : public TG_Object {
  friend struct TG_QuarloClassRecord;
  friend class TQuarloBorrowedItems;
  friend struct TQuarloLoadAccess;

 public:
  static TG_QuarloClass StaticClass();
  virtual TG_QuarloClass ClassType() const { return StaticClass(); }
  QString ClassName() const { return ClassType()->ClassName(); }
  bool InheritsFrom(TG_QuarloClass cls) const { return ClassType()->InheritsFrom(cls); }
  TG_Quarlo* AsQuarlo() override { return this; }
  void Free() noexcept override;

  static TQuarloPtr<TG_Quarlo> CreateRoot() { return StaticClass()->CreateRoot(); }
  static TQuarloPtr<TG_Quarlo> CreateChild(TG_Quarlo* parent) {
    return StaticClass()->CreateChild(parent);
  }
  static TQuarloPtr<TG_Quarlo> CreateLoaded(TG_QuarloLoaded* node, TG_Quarlo* parent) {
    return StaticClass()->CreateLoaded(node, parent);
  }
  static TQuarloPtr<TG_Quarlo> CreateForAssign(TG_Quarlo* parent) {
    return StaticClass()->CreateForAssign(parent);
  }

  // --- public fields
  qint32 SortID = 0;                    // position key within the owner's collection
  qint32 StateIndex = -1;               // state image of the tree node

 private:
  qint32 FHelpClassID = -1;  // beside the public numbers: the three fill 12 bytes

 public:
  TG_Quarlo* ParentQuarlo = nullptr;    // owner in the object tree (not owning)

  // --- items
  const TQuarloItemList& Items() const { return FItems; }
  qsizetype ItemCount() const { return FItems.size(); }
  // While the object is being declared from a loaded record: that record as a node of the
  // items its declarations have not taken yet (made on the first call for a record read
  // straight from a class stream); nullptr otherwise.
  TG_QuarloLoaded* LoadedQuarlo() const;
  qint32 HelpClassID() const { return FHelpClassID; }
  void SetHelpClassID(qint32 value) { FHelpClassID = value; }
  // The class identifier under which the class name is registered (message 3208 if none).
  quint16 QuarloClassRegGUID() const;

  // --- tree and list views (objectmodel/TG_OBJ_Views.cpp)
  // The object talks to the view handlers only. It is tree-connected when the handler and
  // its own node are both set, list-connected likewise; the handlers are not owned.
  // Operations on the own node or item do nothing (queries: False, 0, nullptr) when the
  // object is not connected. Bulk changes run between the handler's BeginUpdate and
  // EndUpdate, which is called also when an exception passes.
  // The links live in a small block beside the object, made when one is first set (most
  // objects are never shown); without it every link is nullptr.
  TGE_CustomTreeViewHandler* TreeViewUI_Handler() const {
    return (FFlags & kItemHasViewLinks) ? ViewLinks()->TreeViewHandler : nullptr;
  }
  void SetTreeViewUI_Handler(TGE_CustomTreeViewHandler* value) {
    if (value || (FFlags & kItemHasViewLinks)) ViewLinksNeeded()->TreeViewHandler = value;
  }
  void* TreeViewUI_TreeNode() const {
    return (FFlags & kItemHasViewLinks) ? ViewLinks()->TreeNodeUI : nullptr;
  }
  void SetTreeViewUI_TreeNode(void* value) {
    if (value || (FFlags & kItemHasViewLinks)) ViewLinksNeeded()->TreeNodeUI = value;
  }
  TGE_CustomListViewHandler* ListViewUI_Handler() const {
    return (FFlags & kItemHasViewLinks) ? ViewLinks()->ListViewHandler : nullptr;
  }
  void SetListViewUI_Handler(TGE_CustomListViewHandler* value) {
    if (value || (FFlags & kItemHasViewLinks)) ViewLinksNeeded()->ListViewHandler = value;
  }
  void* ListViewUI_ListItem() const {
    return (FFlags & kItemHasViewLinks) ? ViewLinks()->ListItemUI : nullptr;
  }
  void SetListViewUI_ListItem(void* value) {
    if (value || (FFlags & kItemHasViewLinks)) ViewLinksNeeded()->ListItemUI = value;
  }
  bool TreeViewUI_HasConnection() const { return TreeViewUI_Handler() && TreeViewUI_TreeNode(); }
  bool ListViewUI_HasConnection() const { return ListViewUI_Handler() && ListViewUI_ListItem(); }
  bool TreeViewUI_NodeHasChildren() { return GetTreeViewUI_NodeHasChildren(); }
  qint32 TreeViewUI_ChildCount() const;
  QString FrameMainCaption() { return GetFrameMainCaption(); }
  QString FrameMainHint() { return GetFrameMainHint(); }
  QString CollectionItemListBoxText() { return GetCollectionItemListBoxText(); }

  // Tree: adding nodes. AddClass always adds a node for this object (connected or not).
  void TreeViewUI_AddClass(TGE_CustomTreeViewHandler* TreeViewHandler, void* ParentNode,
                           void* SiblingNode);
  // The object's node and its displayed subtree; returns the object to select.
  TG_Quarlo* TreeViewUI_AddRootClassTree(TGE_CustomTreeViewHandler* TreeViewHandler);
  void TreeViewUI_AddRootClassNode(TGE_CustomTreeViewHandler* TreeViewHandler);
  // The child's node under the own node, then the child's own child nodes.
  void TreeViewUI_AddChildClass(TG_Quarlo* ChildClass);
  // The child's node only, under ViewParent's node (given) or the own node.
  void TreeViewUI_AddChildNode(TG_Quarlo* ChildClass, TG_Quarlo* ViewParent);
  void TreeViewUI_InsertChildNode(TG_Quarlo* SiblingClass, TG_Quarlo* ChildClass);
  // A node for every child object (SortID 0 included), no grandchildren; ViewParent unused.
  void TreeViewUI_AddChildNodes(TG_Quarlo* ViewParent);
  // Tree: removing nodes.
  // Deletes the child's node (when it has one), then frees the child.
  void TreeViewUI_RemoveChildNode(TG_Quarlo* ChildClass);
  // Back to the unloaded state: child nodes deleted, expand button shown, items freed.
  void TreeViewUI_RemoveChildNodes();
  // The child nodes go; the child objects stay (and forget their nodes).
  void TreeViewUI_DeleteChildNodes();
  void TreeViewUI_RemoveClass();
  // Forgets the node and handler of this object and of its whole subtree.
  void TreeViewUI_ClearConnection();
  void TreeViewUI_ClearChildsConnection();
  // Tree: the own node.
  void TreeViewUI_SelectNode();
  void TreeViewUI_ReSelectNode();
  bool TreeViewUI_NodeIsSelected();
  bool TreeViewUI_NodeIsExpanded();
  void TreeViewUI_ExpandNode(bool Recurse);
  void TreeViewUI_CollapseNode(bool Recurse);
  void TreeViewUI_AsTopItem();
  void TreeViewUI_SetStateIndex(qint32 Idx);  // the field StateIndex stays
  void TreeViewUI_SetHasChildren(bool Value);
  void TreeViewUI_RefreshNodeNames();  // the whole view
  void TreeViewUI_RefreshDetailTexts();  // the whole view
  void TreeViewUI_RefreshImage();
  void TreeViewUI_RefreshDetailText();
  void TreeViewUI_BeginUpdate();
  void TreeViewUI_EndUpdate();
  // The nearest owner of that class id rebuilds its child nodes and expands.
  void TreeViewUI_RebuildParentClass(qint32 QuarloClassGUID);
  // Reads back the state image of every connected object of the subtree whose StateIndex
  // is not -1.
  void TreeViewUI_GetStateIndexes();
  // The object itself or its nearest tree-connected owner; nullptr when none.
  TG_Quarlo* TreeViewUI_FindVisibleClass();
  TG_Quarlo* TreeViewUI_SelectedObjectClass(TG_QuarloClass ObjectClass);
  void TreeViewUI_MoveTo(TG_Quarlo* Destination, TQuarloNodeAttachMode Mode);
  QPoint TreeViewUI_ScreenPosition();

  // List: "the collection" is this object, its child objects are the list entries.
  void ListViewUI_ClearConnection();
  void ListViewUI_AddListItem(TGE_CustomListViewHandler* ListViewHandler, qint32 InsertIndex);
  // Refills the list with what ListViewUI_AddClasses offers.
  void ListViewUI_Build(TGE_CustomListViewHandler* ListViewHandler);
  // Every child object whose property PropID contains SearchString (any case), with that
  // value as second column.
  void ListViewUI_BuildDesc(TGE_CustomListViewHandler* ListViewHandler, qint32 PropID,
                            const QString& SearchString);
  void ListViewUI_SetImageIndex(qint32 Idx);
  qint32 ListViewUI_GetImageIndex();
  bool ListViewUI_ItemIsSelected();
  bool ListViewUI_ItemIsVisible();
  void ListViewUI_SelectItem();
  void ListViewUI_AsTopItem();
  // Moves the selected entries before DestinationIdx, renumbers and rebuilds the list.
  bool ListViewUI_MoveItems(qint32 DestinationIdx);
  bool ListViewUI_UpItems(qint32 FirstSelectedIndex);
  bool ListViewUI_DownItems(qint32 FirstUnselectedIndex);
  bool ListViewUI_DragItems(qint32 DragDropDestinationIndex);
  // A new entry of that class (a copy of SourceInstance when given) at InsertIndex (-1:
  // appended, or first when ListViewUI_AddFirst), shown and selected. nullptr without list
  // handler; an InsertIndex outside -1..count raises std::out_of_range before anything changes.
  TG_Quarlo* ListViewUI_AddItem(TG_QuarloClass QuarloClass, qint32 InsertIndex,
                                TG_Quarlo* SourceInstance);
  TG_Quarlo* ListViewUI_DuplicateItem(TG_Quarlo* SourceClass, bool SelectDuplicatedItem);
  bool ListViewUI_EnableDeleteItems();
  // Deletes the selected entries the collection allows; True when at least one went.
  bool ListViewUI_DeleteItems();
  void ListViewUI_ExportItems();
  // AfterUserAddCollectionItem on the object, then depth first on every descendant.
  void AfterNewUserCollectionItem();

  // Tab lists: lines "<image index><TAB><caption>" of selectable data sources.
  static void TabList_AddListItem(TStrings& List, const QString& ACaption, qint32 AImageIndex);
  // Fills List (a temporary list when nullptr) with TabList_AddListItems and returns the
  // index of the line of DataSource (0 when it is empty); FullDataSourceName is that line.
  // Without tselt_ByName a data source that no line holds is appended in brackets.
  qint32 TabList_BuildList(TG_Quarlo* PropQuarlo, qint32 PropID, qint32 DefaultImageIndex,
                           TSelectTableOptions SelectTableOptions, TStrings* List,
                           const QString& DataSource, QString& FullDataSourceName);

  // --- run-time members and destruction
  // An instance of cls made with CreateChild (owner: this), not added to the items.
  TQuarloPtr<TG_Quarlo> CreateRuntimeClass(TG_QuarloClass cls);
  // Source nullptr: frees Destination; Destination set: Destination.AssignClass(Source);
  // otherwise Destination := a copy of Source owned by the caller, ParentQuarlo := this.
  void CheckAssignRuntimeClass(TG_Quarlo* Source, TQuarloPtr<TG_Quarlo>& Destination);
  void FreeAll();
  void Clear() { FreeAll(); }
  void FreeI(TG_Object* Item);
  // With an owner: the owner frees this object (do not use it afterwards). Without: nothing.
  void FreeMySelf();
  void ResetProperties();
  // Re-declares the object from a loaded tree that the caller keeps owning: FreeAll,
  // InitProperties, AfterTGLoad, AfterInitClass, InitHelp. The loaded link is cleared
  // afterwards, also when a step fails. A tree marked TakeOverItems gives its property
  // items away to the declarations and is not for further use.
  void ReInitFromLoaded(TG_QuarloLoaded* Loaded);

  // --- declarations (from InitProperties overrides)
  bool InitProperty(TG_PropertyClass PropertyClass, int PropertyIdent);
  template <class P>
  bool InitProperty(int PropertyIdent) { return InitProperty(P::StaticClass(), PropertyIdent); }
  bool InitQuarloClass(TG_QuarloClass QuarloClass, quint8 ClassIdent, qint32 SortID);
  bool InitQuarloClass(TG_QuarloClass QuarloClass, quint8 ClassIdent) {
    return InitQuarloClass(QuarloClass, ClassIdent, -1);
  }
  TG_Quarlo* InitVariantQuarloClass(quint8 ClassIdent);
  void InitPropertyCollection(TG_PropertyClass PropertyClass);
  TG_Property* AddPropertyCollectionItem(TG_PropertyClass PropertyClass, int Index = -1);
  bool LoaderHasClass(quint8 ClassIdent) const;

  // --- children by number
  TG_Object* GetObject(int ObjectIdent) const;
  TG_Quarlo* GetChildObject(int ObjectIdent) const;
  void FreeObject(int ObjectIdent);
  void FreeObject(TG_Object* AObject) { FreeI(AObject); }
  // Remove without freeing; the caller owns what was removed (returned, nullptr if none).
  TG_Object* DeleteChildObject(int ObjectIdent);
  TG_Object* DeleteChildObject(TG_Object* AObject);
  // Appends AObject (owned from now on) unchanged.
  void ReInsertObject(TG_Object* AObject);
  // Frees child n, then appends NewObject (owned from now on) as child n of this object.
  void SetObject(int ObjectIdent, TG_Quarlo* NewObject);
  void ResetQuarloClass(TG_QuarloClass QuarloClass, int ObjectIdent);

  // --- navigation (objectmodel/Quarlo.ClassNavigation): "of a class" includes derived
  // classes; a class id that is not registered (or whose class is not built) finds nothing.
  // Walks down visit the items in order and pass property values over; walks up start at
  // the owner, never at the object itself.
  bool IsClassType(int QuarloClassGUID) const;
  // The object itself when it is of the class (its items are then not searched), else the
  // search runs on each child object; with several matches the last one reached wins.
  TG_Quarlo* FindClass(TG_QuarloClass QuarloClass);
  TG_Quarlo* FindClass(int QuarloClassGUID);
  TG_Quarlo* FindChildClass(TG_QuarloClass QuarloClass) const;
  TG_Quarlo* FindChildClass(int QuarloClassGUID) const;
  // A child of the class whose user class name (match_byName) or GUID (match_byGUID)
  // equals AMatch, A to Z without regard to case; with several matches the last one wins.
  TG_Quarlo* FindChildClassByStringMatch(TG_QuarloClass QuarloClass, const QString& AMatch,
                                         TMatchTrigger AMatchTrigger, bool Recurse);
  TG_Quarlo* FindChildClassByUserClassName(TG_QuarloClass QuarloClass, const QString& AName,
                                           bool Recurse);
  TG_Quarlo* FindChildClassByGUIDProperty(TG_QuarloClass QuarloClass, const QString& AGUID,
                                          bool Recurse);
  // ClassProc(object) for this object and every descendant of the class, depth first.
  template <class Proc>
  void ProcessClass(TG_QuarloClass QuarloClass, Proc&& ClassProc) {
    if (InheritsFrom(QuarloClass)) ClassProc(this);
    for (TG_Object* item : FItems)
      if (TG_Quarlo* q = item->AsQuarlo()) q->ProcessClass(QuarloClass, ClassProc);
  }
  TG_Quarlo* GetParentClass(TG_QuarloClass QuarloClass) const;
  TG_Quarlo* GetParentClass(int QuarloClassGUID) const;
  bool GetParentClass(int QuarloClassGUID, TG_Quarlo*& AParentClass) const;
  bool HasParent() const { return ParentQuarlo != nullptr; }
  bool HasAsParent(TG_QuarloClass QuarloClass) const { return GetParentClass(QuarloClass) != nullptr; }
  bool HasAsParent(int QuarloClassGUID) const { return GetParentClass(QuarloClassGUID) != nullptr; }
  bool HasAsDirectParent(int QuarloClassGUID) const;
  bool HasClassAsParent(const TG_Quarlo* AParent) const;
  TG_Quarlo* GetParentClassSelf(TG_QuarloClass QuarloClass);
  // For each owner going up, FindClass on it; the first answer.
  TG_Quarlo* FindParentClassChild(TG_QuarloClass QuarloClass) const;
  TG_Quarlo* FindParentClassChild(int QuarloClassGUID) const;
  // Interfaces are abstract classes with a static IID text ("{...}"), implemented by
  // deriving from them. True at the first owner that implements I.
  template <class I>
  bool ParentSupports(I*& Intf) const {
    for (TG_Quarlo* owner = ParentQuarlo; owner; owner = owner->ParentQuarlo)
      if (TypeImplements<I>(*owner) && (Intf = dynamic_cast<I*>(owner))) return true;
    Intf = nullptr;
    return false;
  }
  // Whether objects of Object's dynamic type implement I. A cast to an interface walks the
  // whole class hierarchy, and a parent chain asks it of every owner (every drawing asks for
  // its graphic this way), so the answer is kept per type and thread.
  template <class I>
  static bool TypeImplements(const TG_Quarlo& Object) {
    thread_local QHash<const std::type_info*, bool> known;
    const std::type_info* type = &typeid(Object);
    const auto found = known.constFind(type);
    if (found != known.constEnd()) return *found;
    const bool implements = dynamic_cast<const I*>(&Object) != nullptr;
    known.insert(type, implements);
    return implements;
  }
  // The object's own implementation of I; "iError: " and the IID when it has none.
  template <class I>
  void NeedSupports(I*& Intf) {
    Intf = dynamic_cast<I*>(this);
    if (!Intf) RaiseInterfaceNotSupported(I::IID);
  }
  [[noreturn]] static void RaiseInterfaceNotSupported(const char* IID);
  // The nearest owner of class id 110; else the frame-info handler of the nearest owner of
  // class id 221; nullptr when neither exists.
  TG_Quarlo* GetParentGraphicElementar() const;
  // Appends every item to Destination (child objects get it as owner) and empties this
  // object's list without freeing.
  void MoveStructureTo(TG_Quarlo* Destination);
  // A copy without owner; CreateCopy sets the owner link (not added to the owner's items).
  TQuarloPtr<TG_Quarlo> CreateRootClassCopy();
  TQuarloPtr<TG_Quarlo> CreateCopy();
  // Clears ValidInfo, then asks ClassIsValid of the object (Recursive: then of each child
  // object, depth first) up to the first refusal; ValidInfo.InvalidClass names the object
  // tested last. Defined in objectmodel/Quarlo.ClassNavigation.h.
  template <class ValidInfoT = TTG_ValidInfo>
  bool CheckClassValid(ValidInfoT& ValidInfo, bool Recursive);
  // Bit AOption (0 = lowest) of the integer value of property APropId.
  bool GetItemOption(int APropId, int AOption) const;
  void SetItemOption(int APropId, int AOption, bool Value);
  // GetUserClassName + " [" + the value of property ADescIdent + "]".
  QString UserClassNameWithDesc(int ADescIdent);
  // Dest := Source, or message ResourceID when Source is empty.
  static void GetTextOrResource(QString& Dest, const QString& Source, int ResourceID);
  // The class name as written into XML and JSON files (old names of renamed classes).
  QString GetStoredClassName() const;

  // --- clipboard (objectmodel/Quarlo.Clipboard)
  void CheckBasicClipboardInfo(TG_QuarloClass ClipboardClass, quint16 PastePropertiesMsg,
                               TTG_ClipboardInfo& ClipboardInfo);
  void CheckCollectionClipboardInfo(TG_QuarloClass ClipboardClass, TG_QuarloClass CollectionClass,
                                    const QString& ItemClassName, quint16 ChangeItemsMsg,
                                    TTG_ClipboardInfo& ClipboardInfo);

  // --- properties by number
  TG_Property* FindProperty(int PropertyIdent) const;
  TVariant GetPVVariant(int PropertyIdent) const;              // byte 0 when missing
  TVariant GetPropertyValueVariant(int PropertyIdent) const;   // Null when missing
  void SetPropertyValue(int PropertyIdent, const TVariant& Value);
  QString GetPVString(int PropertyIdent) const;
  void SetPVString(int PropertyIdent, const QString& Value);
  // A path property: read with the root macro expanded, written with the program-data
  // folder folded back into the macro.
  QString GetPVPathString(int PropertyIdent) const;
  void SetPVPathString(int PropertyIdent, const QString& Value);
  quint8 GetPVByte(int PropertyIdent) const;
  void SetPVByte(int PropertyIdent, quint8 Value);
  bool GetPVBoolean(int PropertyIdent) const;
  void SetPVBoolean(int PropertyIdent, bool Value);
  quint16 GetPVWord16(int PropertyIdent) const;
  void SetPVWord16(int PropertyIdent, quint16 Value);
  quint32 GetPVWord32(int PropertyIdent) const;
  void SetPVWord32(int PropertyIdent, quint32 Value);
  quint64 GetPVUInt64(int PropertyIdent) const;
  void SetPVUInt64(int PropertyIdent, quint64 Value);
  qint16 GetPVInt16(int PropertyIdent) const;
  void SetPVInt16(int PropertyIdent, qint16 Value);
  qint32 GetPVInt32(int PropertyIdent) const;
  void SetPVInt32(int PropertyIdent, qint32 Value);
  qint64 GetPVInt64(int PropertyIdent) const;
  void SetPVInt64(int PropertyIdent, qint64 Value);
  double GetPVReal(int PropertyIdent) const;
  void SetPVReal(int PropertyIdent, double Value);
  TDateTime GetPVTDateTime(int PropertyIdent) const;
  void SetPVTDateTime(int PropertyIdent, TDateTime Value);
  double GetPVTTime(int PropertyIdent) const;
  void SetPVTTime(int PropertyIdent, double Value);
  TVariant GetPropertyValueEnum(int PropertyIdent) const { return GetPVVariant(PropertyIdent); }
  void SetPropertyValueEnum(int PropertyIdent, const TVariant& Value) {
    SetPropertyValue(PropertyIdent, Value);
  }
  TQuarloStream* GetStreamProperty(int PropertyIdent) const;
  // The property holds Value (owned) from then on; without such a property Value is freed.
  void SetStreamProperty(int PropertyIdent, TQuarloStream* Value);
  void PrepareStreamProperty(int PropertyIdent);
  void PropertyValue2Cyrillic(int PropertyIdent);
  void SetPVBoolean_ExclusiveInCollection(int PropertyIdent, bool AValue);

  // --- class stream (the virtual readers and writers are among the operations below)
  // Replaces the file through a temporary file; refuses (1629) a file whose last load
  // failed and that nobody changed since, so a damaged file is never overwritten by defaults.
  void SaveQuarloClassToFile(const QString& AFileName);
  // The bytes of SaveQuarloClassToStream, as stored in a binary settings value.
  QByteArray SaveQuarloClassToBytes();
  // False when ABytes is empty; otherwise loads them with LoadQuarloClassFromStream.
  bool LoadQuarloClassFromBytes(const QByteArray& ABytes);
  // The class stream as the binary value Ident of section Section under the user's settings
  // key with sub-key Path; reading answers false for a missing or empty value and lets a
  // failure to load pass to the caller.
  void SaveQuarloClassToStreamRegistry(const QString& Path, const QString& Section, const QString& Ident);
  bool LoadQuarloClassFromStreamRegistry(const QString& Path, const QString& Section, const QString& Ident);
  // The class XML form from the bytes of a byte-array variant (EVariantError for any
  // other kind of value).
  void LoadFromClassXMLVariant(const TVariant& V);
  // Writes the class XML document to class name + ASuffix + ".XML" in the temporary folder
  // (path separators in ASuffix become "_", so the file stays there); the file's path.
  QString DebugXML(const QString& ASuffix);
  // False for an empty text; otherwise its system code page bytes form the stream.
  bool LoadQuarloClassFromString(const QString& AString);
  void LoadAbstractQuarloClassFromStream(TQuarloStream& S, int StreamClassID, int MinVHi, int MinVLo);
  void LoadAbstractQuarloClassFromFile(const QString& FileName, int StreamClassID, int MinVHi,
                                       int MinVLo);
  void WriteStreamHeader(TSWriter& Writer);
  void SkipStreamHeader(TSReader& Reader);
  // One object record into a loaded tree, then the object re-declared from it.
  void LoadFromReader(TSReader& Reader);
  // Re-declares the object from a filled loaded tree (taken over and freed here).

  // --- assignment and comparison basics
  void AssignClass(TG_Quarlo* Source);
  void AssignProperties(TG_Quarlo* Source);
  bool Compare_ClassIdenticalWith(TG_Quarlo* ACheckClass);
  static bool Compare_ClassPropertiesIdentical(const TG_Quarlo* A, const TG_Quarlo* B);
  bool Compare_ClassPropertiesDifferent(const TG_Quarlo* ACheckClass, QStringList& AProperties) const;

  // --- collection items
  // Index errors raise std::out_of_range and change nothing. The remove operations
  // (AtDelete, Delete, DeleteAll, MoveCollectionClassItems) never free: they hand back what
  // they removed, and whoever owned it (the caller, when this object owned it) frees it.
  // Insert, AtInsert and InsertCollectionClassItems add an item as it is (number and owner
  // unchanged): this object frees it with its items unless it is a borrowing container
  // (TQuarloBorrowedItems) or the item is taken out again.

  // Collection description: each fills a fresh TCollectionOptions and returns one field.
  TG_QuarloClass CollectionClassType();
  bool CollectionOrderImportant();
  TG_PropertyClass CollectionPropertyClass();
  // The clipboard name of a temporary item; empty without item class.
  QString CollectionClassUserClassName();

  // Positional operations on all items (properties included).
  int Count() const { return int(FItems.size()); }
  TG_Object* At(int Index) const;
  int IndexOf(const TG_Object* Item) const { return int(FItems.indexOf(const_cast<TG_Object*>(Item))); }
  void Insert(TG_Object* Item);
  void AddToCollector(TG_Object* Item) { Insert(Item); }
  void AtInsert(int Index, TG_Object* Item);  // 0..Count
  TG_Object* AtDelete(int Index);
  TG_Object* Delete(TG_Object* Item);  // first occurrence; nullptr when absent
  QList<TG_Object*> DeleteAll();
  void AtFree(int Index);
  void Exchange(int Index1, int Index2);
  void MoveItem(int CurIndex, int NewIndex);
  // Moves the items at the positions of MoveList (in that order) before the item at
  // DestIndex, or after the last item when DestIndex is beyond it; MovedIdx is the new
  // position of the first moved item. False, nothing changed: MoveList empty, no items,
  // DestIndex < 0, or the destination among the moved. SortID is not changed.
  bool ExchangeList(int DestIndex, const QList<qint32>& MoveList, int& MovedIdx);
  TG_QuarloEnumerator GetEnumerator() const { return TG_QuarloEnumerator(&FItems); }

  // Creating and copying items. The new item has number 0 and SortID = its position + 1.
  void LoadClassCollection(TG_QuarloClass QuarloClass);
  TG_Quarlo* AddClassToCollection(TG_QuarloClass QuarloClass);
  // nullptr (nothing added) when the identifier is not registered or its class not built.
  TG_Quarlo* AddClassToCollection(qint32 AQuarloClassGUID);
  // InsertIndex 0..Count, checked before anything is added; renumbers all items.
  TG_Quarlo* InsertClassToCollection(int InsertIndex, TG_QuarloClass QuarloClass);
  TG_Quarlo* AddClassCopyToCollection(TG_Quarlo* SourceClass);
  TG_Quarlo* InsertClassCopyToCollection(int InsertIndex, TG_Quarlo* SourceClass);
  void AddCollectionClassItems(TG_Quarlo* FromCollection);
  void AddCollectionClassItemsNoDuplicateByProperty(TG_Quarlo* FromCollection, quint8 PropertyIndex);
  TG_Quarlo* AddImportClassToCollection() { return ImportQuarloClass(); }

  // Moving and removing items.
  // Appends the items of FromCollection themselves (a second list of the same items).
  void InsertCollectionClassItems(TG_Quarlo* FromCollection);
  // Removes all own items, then takes over the entries of FromCollection (owners
  // unchanged). Returns the removed own items that did not come back from FromCollection.
  QList<TG_Object*> MoveCollectionClassItems(TG_Quarlo* FromCollection);
  // Frees all own items, then takes over every item of SourceClass as its owner.
  void MoveCollectionItems(TG_Quarlo* SourceClass);
  void MoveCollectionItemFrom(TG_Quarlo* SourceClass, TG_Quarlo* SourceItem);
  void MoveCollectionItemFrom(TG_Quarlo* SourceClass, int SourceIndex);
  // With an owner: the owner frees this object (do not use it afterwards) and renumbers.
  void RemoveFromCollection();
  void FreeCollectionItem(TG_Object* Item);
  void RemoveCollectionClassItemByValue(int PropertyIdent, const TVariant& AValue);
  void SetSortIDsByOrder();

  // Navigation.
  TG_Quarlo* CollectionItemClass(int Index) const;  // nullptr outside the list
  TG_Quarlo* GetLastCollectionItem() const;
  int CollectionIndex() const;
  bool IsLastCollectionItem() const;
  TG_Quarlo* NextElement() const;
  int CountChildClasses(TG_QuarloClass QuarloClass) const;

  // Lookups: the first match from the first item wins; none gives -1, nullptr or "".
  // Names are the items' GetUserClassName; IgnoreCase folds A to Z only.
  int CollectionItemCountByName(const QString& AName, bool IgnoreCase);
  int CollectionItemIndexByName(const QString& AName, bool IgnoreCase);
  TG_Quarlo* CollectionClassItemByName(const QString& AName, bool IgnoreCase);
  QString CollectionItemName(int Index);
  int CollectionClassItemIndexByValue(int PropertyIdent, const TVariant& AValue) const;
  TG_Quarlo* CollectionClassItemByValue(int PropertyIdent, const TVariant& AValue) const;
  QString CollectionClassItemUserClassnameByValue(int PropertyIdent, const TVariant& AValue);
  // Borrowed: empty ACollection with DeleteAll before it is destroyed.
  void CollectionGetCollectionByValue(int PropertyIdent, const TVariant& AValue,
                                      TQuarloObjectCollection& ACollection) const;
  // Frees the items of ACollectionClass, then appends copies of the matching items.
  void CollectionGetCollectionByValue(int PropertyIdent, const TVariant& AValue,
                                      TG_Quarlo* ACollectionClass);
  int CollectionClassItemIndexByStringValue(int PropertyIdent, const QString& AValue,
                                            TStringSearchType StringSearchType) const;
  TG_Quarlo* CollectionClassItemByStringValue(int PropertyIdent, const QString& AValue,
                                              TStringSearchType StringSearchType) const;
  TG_Quarlo* CollectionClassItemByClassType(TG_QuarloClass ClassType) const;
  TG_Quarlo* CollectionClassItemByClassGUID(qint32 QuarloClassGUID) const;

  // Lists for views and dialogs: appended between BeginUpdate and EndUpdate, not cleared.
  void GetCollectionItemNames(TStrings& List);
  // Each collection item with its object: with ACheckIdent >= 0 only items whose option bit
  // ACheckBit of property ACheckIdent is set; the text is GetUserClassName, or
  // UserClassNameWithDesc(ADescIdent) when ADescIdent >= 0.
  void GetCollectionItemNamesAndObjects(TStrings& List, int ADescIdent, int ACheckIdent, int ACheckBit);
  void GetCollectionPropertyNames(int PropertyIdent, TStrings& List, bool WithObjects) const;
  void GetCollectionItemIDList(int PropertyIdent, TStrings& List);

  // Uniqueness tests.
  bool CollectionItemNameDuplicate(int PropertyIdent, QString& DuplicateName, bool IgnoreCase) const;
  bool CollectionItemNameDuplicate(int PropertyIdent, bool IgnoreCase) const;
  bool CollectionItemsHasDuplicateName(int PropertyIdent, QString& DuplicateName, bool IgnoreCase) const;
  void NeedUniqueCollectionItemNames();
  QString CheckUniqueStringProperty(int PropertyIdent);
  bool CheckUniqueClassStringProperty(int PropertyIdent, const QString& ACheckString);
  qint32 NeedUniqueCollectionItemID(int PropertyIdent) const;
  qint32 NeedNextFreeCollectionItemID(int PropertyIdent) const;
  bool IsUniqueCollectionItemID(int APropertyIdent, qint32 AID) const;
  bool CheckCollectionItemIDs(int PropertyIdent, const QString& IDs) const;

  // Sorting (stable; ties in the key go by SortID) and halving search by GetSortValue.
  void SortUp(bool IgnoreCase);
  void SortDown(bool IgnoreCase);
  void SortUpByValue(quint8 PropertyID, bool IgnoreCase);
  void SortDownByValue(quint8 PropertyID, bool IgnoreCase);
  bool Search(const TVariant& Key, int& Index, bool IgnoreCase);
  // --- comparison record (the comparison itself lives in objectmodel/Quarlo.Compare)
  // The same item count, then item by item: equal property values, child objects of
  // exactly the same class that are identical in turn (one direction only).
  bool Compare_ClassIdenticalOneWay(TG_Quarlo* ACheckClass);
  // The record, nullptr when the object has none.
  TG_QuarloCompare* Compare_CompareInfo() const {
    return (FFlags & kItemHasViewLinks) ? ViewLinks()->QuarloCompare.get() : nullptr;
  }
  // Creates the record when there is none; returns it.
  TG_QuarloCompare* Compare_QuarloCompareNeeded();
  // Frees the record of this object and of every descendant object.
  void Compare_QuarloCompareClear();
  // First: State, counterpart Second; Second: counterpart First (its state unchanged); then
  // the same for every pair of child objects at equal positions.
  static void Compare_MarkSubtree(TG_Quarlo* First, TG_Quarlo* Second, TClassCompareState State);

  // --- the virtual operations, in their fixed order
  void TGStore(TSWriter& Writer) override;
  void TGLoad(TSReader& Reader) override;
  virtual void InitProperties();
  virtual void InitRuntime();
  virtual void FreeRuntime();
  virtual void AfterInitClass();
  virtual void AssignRuntime(TG_Quarlo* Source);
  virtual void InitHelp();
  virtual void BeforeTGStore();
  virtual void AfterTGStore();
  virtual void AfterTGLoad();
  virtual QString GetClassFileName();
  virtual void SetClassFileName(const QString& Value);
  virtual QString GetUserClassName();
  virtual void SetUserClassName(const QString& AName);
  virtual QString GetGUID();
  virtual QString GetDetails();
  virtual QString GetClipboardName();
  virtual qint32 GetImageIndex();
  virtual qint32 GetLanguageID();
  virtual QString GetUniqueCollectionItemName();
  virtual void SetUniqueCollectionItemName(const QString& AName);
  virtual QString GetFrameMainCaption();
  virtual QString GetFrameMainHint();
  virtual QString GetCollectionItemListBoxText();
  virtual bool GetTreeViewUI_NodeHasChildren();
  virtual QString GetClassKey();
  virtual qint32 GetReservedValue();
  virtual quint16 GetClassChangeMsg();
  virtual QString GetRTFText();
  virtual void SetRTFText(const QString& Value);
  virtual bool GetDisplayCompareFrame();
  virtual void Compare_BeforeCompare();
  virtual void Compare_AfterCompare();
  virtual void AssignPropertiesFromJSON(const QString& AJSONSource);
  virtual void SaveQuarloClassToStream(TQuarloStream& S);
  virtual void LoadQuarloClassFromStream(TQuarloStream& S);
  virtual void LoadQuarloClassFromFile(const QString& AFileName, bool CheckHeader);
  virtual TG_Quarlo* ImportQuarloClass();
  virtual bool ExportQuarloClass();
  virtual void BeforeExportQuarloClass();
  virtual void AfterExportQuarloClass();
  virtual QString GetDocumentType();
  virtual void GObjectClassData_AfterLoad();
  virtual void GObjectClassData_AfterCreate(bool CreateCopy);
  virtual void GObjectClassData_SetName(const QString& NewName);
  virtual QString GObjectClassData_GetVersion();
  virtual void GObjectClassData_SetVersion();
  virtual void GObjectClassData_PrepareForGraphic(TG_Quarlo* ADatabase, const QString& AUnitSystem);
  virtual void GObjectClassData_ObjectDeleted();
  virtual void LoadFromClassXMLStream(TQuarloStream& S);
  virtual TGXMLNode* TGStoreXML(TGXMLNode* ParentNode);
  virtual void GetJSONExportPropertyNames(QStringList& AList);
  virtual void AddSpecialJSONExport(nlohmann::ordered_json& AJSONObject);
  virtual void CopyToClipboard();
  virtual void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo);
  virtual void ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption);
  virtual TVariant GetSortValue();
  virtual TG_Quarlo* AddCollectionClassItemFromJSON(const QString& AJSONString, TQuarloStream* AStream);
  virtual bool ImportCollectionClass();
  virtual void GetCollectionClassInfo(TCollectionOptions& CollectionOptions);
  virtual TG_Quarlo* NamedCollectionItems();
  virtual TG_Quarlo* CollectionClassItemBestMatch(const QString& ASearchString, bool IgnoreCase);
  virtual void BuildClassStringPropertyList(qint32 PropertyIdent, QStringList& AStringPropertyList);
  virtual void CollectionItemToRecord(TG_Quarlo* DestinationRecord);
  virtual void CollectionItemFromRecord(TG_Quarlo* SourceRecord);
  virtual bool CollectionCompareItemID(QString& ID);
  virtual bool BeforeUserAddCollectionItem();
  virtual bool BeforeUserDuplicateCollectionItem(TG_Quarlo* AItem);
  virtual void AfterAddCollectionItem();
  virtual void AfterUserAddCollectionItem();
  virtual void AfterUserDuplicateCollectionItem(TG_Quarlo* ASourceClass);
  virtual bool EnableDeleteCollectionItem(TG_Quarlo* Item);
  virtual bool CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText);
  virtual void BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved);
  virtual void AfterDeleteCollectionItem(qint32 ItemClassGUID);
  virtual bool DoUserDlgNewCollectionItems(const QPoint& LeftTopPos);
  virtual bool TreeViewUI_CanAddChildClass(TG_Quarlo* ChildClass);
  virtual void TreeViewUI_AddChildsOnExpand();
  virtual bool TreeViewUI_CanAddChildsOnExpand();
  virtual void TreeViewUI_RefreshChildNodes(bool WithExpand);
  virtual void TreeViewUI_RefreshNodeName();
  virtual void TreeViewUI_CreateChildNodes();
  virtual void TreeViewUI_ToggleNodeState(TG_Quarlo* NodeClass, qint32 Idx);
  virtual TG_Quarlo* TreeViewUI_DefaultClass();
  virtual void TreeViewUI_HandleOnDblClick();
  virtual void TreeViewUI_HandleExpandingEvent(bool& AllowExpansion);
  // Borrows: hold ListViewClasses in a TQuarloBorrowedItems while it carries the items.
  virtual void ListViewUI_AddClasses(TG_Quarlo* ListViewClasses);
  virtual void ListViewUI_AddClassesByIDs(TG_Quarlo* ListViewClasses, TG_Quarlo* IDList);
  virtual bool ListViewUI_AddFirst();
  virtual QString ListViewUI_SelectNewClass(TG_Quarlo* NewClasses);
  virtual void GetEditResourceLanguages(TG_Quarlo* AFrameClass, TResourceLanguages& EditLanguages);
  virtual qint32 GetChildClassLanguageID(TG_Quarlo* AClass);
  virtual TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType);
  virtual void BeforeConnectFrame();
  virtual void AfterInitEditor();
  virtual void BeforeLeaveNode();
  virtual qint32 GetHelpClassID(TG_Quarlo* ReferenzType);
  virtual QString ClassBaseEditTitle();
  virtual bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo);
  virtual bool CheckClassWarning(QString& WarningCaption, QString& WarningMessage);
  virtual TG_Quarlo* GetFrameInfoHandler();
  virtual QString TabList_GetInfoHint(qint32 PropID);
  virtual void TabList_AddListItems(TG_Quarlo* PropQuarlo, qint32 PropID, TStrings& List);
  virtual bool BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree,
                                  QString& InfoHint);
  virtual bool ParameterTreeWithCAS();
  virtual bool HasClassEditPreview();
  virtual void PrepareDrawQuarloClass(TGDrawOptions* ExtendedPrepareOptions);
  virtual void DrawClassEditPreview(QPainter* DrawDC, const QRect& DestinationRectangle,
                                    const TTG_ClassPreviewOptions& ClassPreviewOptions);
  virtual bool DrawQuarloClass(QPainter* DrawDC, qint32 PixelsPerInch, QRect& DestinationRectangle,
                               const QRect& ClipRectangle, TGDrawOptions* ExtendedDrawOptions);
  virtual void ChangeInternalDocumentLinks(TG_Quarlo* ChangeInfo);
  virtual void GUID_GenerateNew();

  // The language of the object's texts: the language of the symbol standard GetLanguageID
  // names, answered by the program-wide standards table; German while there is none
  // (objectmodel/Quarlo.ResourceLanguage.cpp).
  TResourceLanguage ResourceLanguage();

  // Read-only names for some of the operations above.
  QString ClassFileName() { return GetClassFileName(); }
  QString UserClassName() { return GetUserClassName(); }
  QString Details() { return GetDetails(); }
  qint32 ClassImageIndex() { return GetImageIndex(); }
  qint32 LanguageID() { return GetLanguageID(); }
  QString UniqueCollectionItemName() { return GetUniqueCollectionItemName(); }
  quint16 ClassChangeMsg() { return GetClassChangeMsg(); }

 protected:
  TG_Quarlo() = default;
  ~TG_Quarlo() override;

  // Appends an owned item.
  void AppendItem(TG_Object* item);
  // Makes room for n items in all.
  void ReserveItems(qsizetype n) { FItems.reserve(n); }

 private:
  void InitFields();
  void CopyFrom(TG_Quarlo* source);
  bool IsInSubtreeOf(const TG_Quarlo* root) const;
  void CheckItemIndex(qsizetype Index, qsizetype Last) const;
  void SortItems(int PropertyID, bool IgnoreCase, bool Descending);
  qsizetype IndexOfIdent(int ident) const;

  using TViewLinks = TQuarloViewLinks;
  TViewLinks* ViewLinks() const;
  TViewLinks* ViewLinksNeeded();
  void FreeViewLinks() noexcept;
  // The number of items the class chain declares (room reserved in a new object).
  static qsizetype DeclaredItemCount(TG_QuarloClass cls);

  TQuarloItemList FItems;  // owned; freed by FreeAll
};

// An object whose item list is used as a borrowing container (ListViewUI_AddClasses and
// the like): on destruction every item is removed from it without being freed, so the
// items stay with their real owners.
class TQuarloBorrowedItems {
 public:
  explicit TQuarloBorrowedItems(TG_Quarlo* container) : FContainer(container) {}
  ~TQuarloBorrowedItems() {
    if (FContainer) FContainer->FItems.clear();
  }
  TQuarloBorrowedItems(const TQuarloBorrowedItems&) = delete;
  TQuarloBorrowedItems& operator=(const TQuarloBorrowedItems&) = delete;
  TG_Quarlo* operator->() const { return FContainer; }
  TG_Quarlo* get() const { return FContainer; }

 private:
  TG_Quarlo* FContainer;
};

// The generic node into which a stored object is first read: its items are property
// values and further loaded nodes, each keeping the class identifier stored with it.
class TG_QuarloLoaded : public TG_Quarlo {
  QUARLO_CLASS(TG_QuarloLoaded, TG_Quarlo)
 public:
  quint16 LoadedQuarloClassID = 0;
  // Set on a tree that its loader throws away once the object is declared from it: the
  // declarations then take its property items over (removing them from the node) in place
  // of copies. Nodes read into such a tree inherit it; copies of a node never have it.
  // A declaration changes the node's item list: loaders walk a copy of it.
  bool TakeOverItems = false;
  void TGLoad(TSReader& Reader) override;
  // Writes back what was read, under the stored class identifier.
  void TGStore(TSWriter& Writer) override;
  void AssignRuntime(TG_Quarlo* Source) override;

 protected:
  TG_QuarloLoaded() = default;
};

// ---------------------------------------------------------------------------------------
// Class registry: class identifiers (16 bits) to class names and back. The identifier
// tables register (identifier, exact class name) rows; a class attaches its record when it
// is built. An identifier whose class is not built yet is known, but creating it raises
// message 3208 with the class name.

class TG_ClassRegistryEntry {
 public:
  TG_QuarloClass QuarloClass = nullptr;  // nullptr while the class is not built
  QString QuarloClassName;
  quint16 QuarloClassGUID = 0;
};

class TG_ClassRegistry {
 public:
  // Adds under the name, then under the identifier. A name already present raises the
  // duplicate-key error (a plain std::invalid_argument) before anything is added.
  void AddQuarloClassEntry(std::unique_ptr<TG_ClassRegistryEntry> AEntry);
  // The built class registered under the identifier; nullptr when none or not built yet.
  TG_QuarloClass GetQuarloClass(quint16 QuarloClassGUID) const;
  const TG_ClassRegistryEntry* EntryByGUID(quint16 QuarloClassGUID) const;
  const TG_ClassRegistryEntry* EntryByName(const QString& ClassName) const;
  // The identifier of a class name (exact), then of an old name of a renamed class (letters
  // without regard to case); message 3208 with the name otherwise.
  quint16 GetQuarloClassGUID(const QString& ClassName) const;
  void Clear();

 private:
  QHash<QString, TG_ClassRegistryEntry*> FRegistryByName;                 // not owning
  QHash<quint16, std::shared_ptr<TG_ClassRegistryEntry>> FRegistryByGUID;  // owning
};

// The process-wide registry (TG_Quarlo under 1 from the start).
TG_ClassRegistry& QuarloClassRegistry();

// Registers a built class under ClassID. An identifier already taken by another class
// raises "Duplicate Class Registration: " and the class name (a plain std::runtime_error);
// the row of the identifier tables with the same name is completed instead.
void RegisterQuarloClass(TG_QuarloClass QuarloClass, quint16 ClassID);
// A row of the identifier tables: the class may not be built yet.
void RegisterQuarloClassName(const QString& ClassName, quint16 ClassID);
// A class that is built: its record is found by name for identifiers the tables registered.
void AttachQuarloClass(TG_QuarloClass QuarloClass);
// The built class of that exact name; nullptr when none is attached.
TG_QuarloClass FindAttachedQuarloClass(const QString& ClassName);

// The object for a loaded node met where any registered class may stand (collections,
// variant children): the built class's CreateLoaded; for a class registered but not built
// yet a copy of the node, which writes back exactly what was read; nullptr (skip the node)
// for an identifier that is not registered.
TQuarloPtr<TG_Quarlo> CreateQuarloFromLoadedNode(TG_QuarloLoaded* node, TG_Quarlo* parent);

// A new root object (CreateRoot) of the class under ClassID; message 3208 with the number
// when the identifier is unknown, with the class name when its class is not built yet.
TQuarloPtr<TG_Quarlo> CreateQuarloClassByGUID(quint16 ClassID);
// A new root object of the registered class of that name; message 3208 with the name.
TQuarloPtr<TG_Quarlo> CreateQuarloClassByName(const QString& ClassName);

// Classes whose name changed: (identifier, old name, new name).
struct TQuarloClassNamesTranslateRow {
  quint16 ClassID;
  const char* OldName;
  const char* NewName;
};
extern const TQuarloClassNamesTranslateRow TQuarloClassNamesTranslate[2];

// ---------------------------------------------------------------------------------------
// Two small collection classes

// A collection of persistent objects of any registered class.
class TGClass_QuarloCollection : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloCollection, TG_Quarlo)
 public:
  void InitProperties() override;
  qint32 GetImageIndex() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  // Appends one TGClass_String per line of Items, in order.
  void BuildStringCollection(const TStrings& Items);

 protected:
  TGClass_QuarloCollection() = default;
};

// A persistent text (property 1); its display name is that text.
class TGClass_String : public TG_Quarlo {
  QUARLO_CLASS(TGClass_String, TG_Quarlo)
 public:
  void InitProperties() override;
  QString GetUserClassName() override { return StringValue(); }
  QString StringValue() const { return GetPVString(1); }
  void SetStringValue(const QString& Value) { SetPVString(1, Value); }

 protected:
  TGClass_String() = default;
};
