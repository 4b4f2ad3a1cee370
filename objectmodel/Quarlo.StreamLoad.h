#pragma once
// The source an object being loaded takes its items from (inside the object model only).
//
// An object is being loaded while its factory or ReInitFromLoaded runs its hooks. Its
// declarations consume the items of its source: a loaded node (the XML and JSON forms, copies,
// the abstract-stream loader) or an object record of a class stream that was checked whole
// beforehand. A record's items are listed as entries (number, tag, position); a property is
// read when a declaration takes it, a child object when a declaration makes it. The sources
// of the objects being loaded on a thread stand on a per-thread stack, and a flag bit of the
// object says that it has one.
#include <QtGlobal>
#include <vector>

#include "objectmodel/Quarlo.ItemPool.h"
#include "objectmodel/TG_OBJ.h"

class TSReader;
struct TQuarloPropertyDecl;
struct TQuarloPropertyDecls;

// Declares one row on AQuarlo (InitProperty and its default when new, InitQuarloClass,
// LoadClassCollection or InitPropertyCollection).
void QuarloInitDeclaredRow(TG_Quarlo& AQuarlo, const TQuarloPropertyDecl& r);

// The property kind of a stream item tag; nullptr for the object tag and unused tags.
TG_PropertyClass StreamKindOfTag(quint8 tag);

// One item of a stored object record (the record check sets every field: the list grows
// without clearing its room first).
struct TStreamLoadEntry {
  qint64 Offset;    // just after the item's tag byte
  quint32 First;    // an object record: the index of its first entry in the load's list
  quint8 Ident;
  quint8 Tag;
  bool Taken;       // a property a declaration took
};

// A checked class stream record being loaded: the reader. The entries of every record of
// the load are listed when it is checked (each record's entries side by side) and stay
// until the load ends, so a record declared twice, as a child and again as a collection
// item, gives the second object only what the first left, as a loaded node does.
struct TStreamSource {
  TSReader* Reader = nullptr;
  const unsigned char* Data = nullptr;  // the stream's bytes
  bool Utf16Texts = true;  // texts as the record was checked: UTF-16 (mode 3) or 8-bit
};

// The source of one object being loaded.
struct TQuarloLoadFrame {
  TG_Quarlo* Target = nullptr;
  // The node the declarations consume; for a stream record, set once LoadedQuarlo() made it.
  TG_QuarloLoaded* Node = nullptr;
  TG_QuarloLoaded* OwnNode = nullptr;  // a node made from a stream record, freed with the frame
  // A stream record: its source and its entries in the load's list.
  TStreamSource Source;
  qint64 RecordOffset = 0;  // just after the record's tag byte
  qsizetype EntryBegin = 0;
  qsizetype EntryEnd = 0;
  quint8 SavedLoading = 0;
};

// The innermost frame of the thread's objects being loaded, or nullptr (constant-initialised,
// so reading it from any translation unit costs no initialisation check).
extern constinit thread_local TQuarloLoadFrame* tInnermostLoadFrame;

// What a collection of items of class cls does with a stored item of class id: Make it with
// the built class (made), keep a Copy of its record (a class registered but not built, in a
// list of any class or of an abstract base, whose data is written back), or Skip it (an
// identifier not registered; a class not built in a list of a made class). A built class that
// is not a cls is a damaged stream: 1631, so a typed list never holds an item of another class.
enum class TStoredItemUse : quint8 { Make, Copy, Skip };
TStoredItemUse StoredCollectionItemUse(TG_QuarloClass cls, quint16 id, TG_QuarloClass& made);

// A new property of kind P with number AIdent and value AValue, placed in ABlock while it has
// room (else on the heap): how a load makes the properties it reads.
template <class P, class V>
TG_Property* NewLoadedProperty(TQuarloItemBlock* ABlock, quint8 AIdent, V AValue) {
  P* item = nullptr;
  if (ABlock)
    if (void* at = ABlock->Carve(sizeof(P))) {
      item = ::new (at) P();
      TQuarloItemBlockAccess::Adopt(*item, ABlock);
    }
  if (!item) item = new P();
  item->SetIdent(AIdent);
  item->SetValue(std::move(AValue));
  return item;
}

// The property a stored item of tag ATag and number AIdent holds, made from its value's bytes
// AValue (just after the number) in ABlock: the fixed-width kinds and, with AUtf16Texts on a
// little-endian machine, a text of UTF-16 units; nullptr for any other kind (read by the
// property's own load). The bytes are checked already.
TG_Property* NewStoredProperty(TQuarloItemBlock* ABlock, quint8 ATag, quint8 AIdent, const unsigned char* AValue,
                               bool AUtf16Texts);

struct TQuarloLoadAccess {
  static constexpr quint8 LoadingFlag = 0x10;  // bit 4 of TG_Object::FFlags
  // Room for n items in the empty list of q: in block when it has room, else in the heap
  // (the dictionary's bulk load places its codes' lists beside their items).
  static void ReserveIn(TG_Quarlo& q, TQuarloItemBlock* block, qsizetype n) {
    if (!block || !q.FItems.ReserveInBlock(block, n)) q.ReserveItems(n);
  }

  // The frame of an object being loaded, or nullptr.
  static TQuarloLoadFrame* FrameOf(const TG_Quarlo& q) {
    if (!(q.FFlags & LoadingFlag)) return nullptr;
    // Mostly the innermost object asks.
    TQuarloLoadFrame* top = tInnermostLoadFrame;
    return top && top->Target == &q ? top : FindFrame(&q);
  }
  static TQuarloLoadFrame* FindFrame(const TG_Quarlo* q);
  static quint8& Flags(TG_Quarlo& q) { return q.FFlags; }
  static void Reserve(TG_Quarlo& q, qsizetype n) { q.ReserveItems(n); }
  // Appends an owned item (into the room reserved for it without a call, as it mostly is).
  static void Append(TG_Quarlo& q, TG_Object* item) {
    if (q.FItems.size() < q.FItems.capacity())
      q.FItems.append(item);
    else
      q.AppendItem(item);
  }

  // Runs a node-sourced load of obj: its declarations consume from node while it lasts.
  // Without a node the object is not being loaded.
  class TNodeScope {
   public:
    TNodeScope(TG_Quarlo* obj, TG_QuarloLoaded* node);
    ~TNodeScope();
    TNodeScope(const TNodeScope&) = delete;
    TNodeScope& operator=(const TNodeScope&) = delete;

   private:
    bool FActive;
  };

  // The class stream path: checks the record that follows the reader's object tag byte,
  // then declares target from it; the reader stands after the record at the end. A damaged
  // record raises the read error before target changes.
  static void LoadRecord(TG_Quarlo& target, TSReader& reader);

  // The hooks of a load on an object whose fields are set and whose source is in place:
  // room for the items expected, the owner, then InitProperties, InitRuntime, AfterTGLoad,
  // AfterInitClass and InitHelp.
  static void DeclareLoaded(TG_Quarlo& obj, qsizetype expectedItems, TG_Quarlo* parent);

  // Makes an object of cls from the checked record at offset (just after its tag byte)
  // whose entries begin at first, through the hooks of a load.
  static TQuarloPtr<TG_Quarlo> CreateFromRecord(TG_QuarloClass cls, const TStreamSource& source,
                                                quint32 first, qint64 offset,
                                                TG_Quarlo* parent);

  // The declarations on a stream record (frame without node).
  // The declared rows of a class in order (QuarloInitDeclared on an object being loaded from
  // a stream record): the properties taken from the record's entries in one walk, the other
  // rows through the object's own declarations.
  static void InitDeclared(TG_Quarlo& q, TQuarloLoadFrame& f, const TQuarloPropertyDecls& rows);
  static bool InitProperty(TG_Quarlo& q, TQuarloLoadFrame& f, TG_PropertyClass kind, int ident);
  static TG_Quarlo* InitQuarloClass(TG_Quarlo& q, TQuarloLoadFrame& f, TG_QuarloClass cls,
                                    quint8 ident);
  static TG_Quarlo* InitVariantQuarloClass(TG_Quarlo& q, TQuarloLoadFrame& f, quint8 ident);
  static void InitPropertyCollection(TG_Quarlo& q, TQuarloLoadFrame& f, TG_PropertyClass kind);
  static void LoadClassCollection(TG_Quarlo& q, TQuarloLoadFrame& f, TG_QuarloClass cls);
  static bool LoaderHasClass(const TQuarloLoadFrame& f, quint8 ident);
  // The node of the entries not taken yet, made once per frame.
  static TG_QuarloLoaded* NodeOf(TQuarloLoadFrame& f);
};
