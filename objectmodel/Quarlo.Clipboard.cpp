// Copy and paste of persistent objects through the system clipboard.
#include "objectmodel/Quarlo.Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "base/EXT_EXC.h"
#include "objectmodel/Quarlo.Streams.h"

namespace {

// The clipboard of the running GUI application; nullptr without one.
QClipboard* SystemClipboard() {
  // The cast also fails for a plain QCoreApplication and for no application at all. Console
  // programs and tests thus get no clipboard instead of calling into a GUI that is not running.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
  return QGuiApplication::clipboard();
}

// The clipboard content of the class stream format; empty when there is none.
QByteArray ClipboardStreamBytes(bool& available) {
  TQuarloStream s;
  // Availability is reported apart from the bytes, so callers can tell a missing format from one
  // with empty content.
  available = IsClipboardFormatAvailable(QuarloClipboardFormat);
  if (available) PasteFromClipboardFormat(s, QuarloClipboardFormat);
  return s.Bytes();
}

// For an object that is no collection the CollectionClass of the result is null; the callers use
// this to tell the two kinds apart.
TCollectionOptions CollectionDescription(TG_Quarlo* q) {
  TCollectionOptions options;
  q->GetCollectionClassInfo(options);
  return options;
}

// The clipboard name of a temporary item of the class; empty without a class.
QString ItemClassClipboardName(TG_QuarloClass itemClass) {
  if (!itemClass) return {};
  // The root object exists only for this statement, to be asked for its name.
  return itemClass->CreateRoot()->GetClipboardName();
}

// Appends a new item of itemClass to collection (number 0, SortID its 1-based position),
// copies source into it and runs the hooks of a new user item.
void AppendCopiedItem(TG_Quarlo* collection, TG_QuarloClass itemClass, TG_Quarlo* source) {
  // The count is read before the item is added: in a collection of 3 the new item gets SortID 4.
  // As the item is appended, it is the last one on the next line.
  collection->InitQuarloClass(itemClass, 0, qint32(collection->ItemCount() + 1));
  TG_Quarlo* item = collection->Items().last()->AsQuarlo();
  // The values are copied before the hooks run, so the hooks see the finished item and not an
  // empty one.
  item->AssignClass(source);
  item->AfterAddCollectionItem();
  item->AfterNewUserCollectionItem();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Clipboard formats

QString ClipboardFormatMimeType(quint16 AFormat) {
  if (AFormat == QuarloClipboardFormat) return QStringLiteral("application/x-quarlo-class-stream");
  // Format 5 becomes "application/x-quarlo-format-5".
  return QStringLiteral("application/x-quarlo-format-%1").arg(AFormat);
}

bool IsClipboardFormatAvailable(quint16 AFormat) {
  QClipboard* clipboard = SystemClipboard();
  if (!clipboard) return false;
  const QMimeData* data = clipboard->mimeData();
  return data && data->hasFormat(ClipboardFormatMimeType(AFormat));
}

void CopyToClipboardFormat(const TQuarloStream& S, quint16 AFormat, bool SingleClipboardCopy) {
  QClipboard* clipboard = SystemClipboard();
  if (!clipboard) return;
  auto data = std::make_unique<QMimeData>();
  // Setting new data replaces the whole clipboard content. To add a format beside the present
  // ones, their data is first copied into the new object.
  if (!SingleClipboardCopy) {
    if (const QMimeData* current = clipboard->mimeData())
      for (const QString& format : current->formats()) data->setData(format, current->data(format));
  }
  // Set after the copied formats, so that new bytes replace older ones of the same format.
  data->setData(ClipboardFormatMimeType(AFormat), S.Bytes());
  clipboard->setMimeData(data.release());  // the clipboard owns it from here on
}

void PasteFromClipboardFormat(TQuarloStream& S, quint16 AFormat) {
  // When the format is missing the stream keeps its content and position; it is cleared only once
  // there is something to paste.
  if (!IsClipboardFormatAvailable(AFormat)) return;
  S.Clear();
  const QByteArray bytes = SystemClipboard()->mimeData()->data(ClipboardFormatMimeType(AFormat));
  S.Write(bytes.constData(), bytes.size());
  // Writing leaves the position at the end, so it is put back for the caller to read from the
  // first byte.
  S.SetPosition(0);
}

// ---------------------------------------------------------------------------------------
// Objects on the clipboard

TG_QuarloClass GetClipboardQuarloClass() {
  bool available = false;
  // Fewer than 4 bytes cannot hold the header. Only the header is looked at and no object is
  // built, which makes this the cheap way to learn what could be pasted.
  const QByteArray bytes = ClipboardStreamBytes(available);
  // Tag 1, number, class identifier (16 bits, little-endian).
  if (!available || bytes.size() < 4 || quint8(bytes[0]) != STag_Object) return nullptr;
  // The bytes 1, 0, 170, 5 give 170 + 5 * 256 = 1450. The casts to unsigned keep a byte above 127
  // from spreading its sign into the result.
  const quint16 classID = quint16(quint8(bytes[2]) | (quint8(bytes[3]) << 8));
  return QuarloClassRegistry().GetQuarloClass(classID);
}

TQuarloPtr<TG_Quarlo> PasteQuarloClassFromClipboard() {
  bool available = false;
  const QByteArray bytes = ClipboardStreamBytes(available);
  if (!available) return nullptr;
  TQuarloStream s(bytes);
  TSReader reader(s);
  // The header is read once just to learn the class, since the object must exist before it can
  // load itself.
  reader.ReadObjectTag();
  reader.ReadByte();
  const quint16 classID = reader.ReadWord16();
  TG_QuarloClass cls = QuarloClassRegistry().GetQuarloClass(classID);
  // The identifier may belong to a class that is not built in this program; nothing is pasted
  // then.
  if (!cls) return nullptr;
  TQuarloPtr<TG_Quarlo> obj = cls->CreateRoot();
  // The object reads its stream from the tag on, so the header has to be read again.
  s.SetPosition(0);
  obj->LoadFromReader(reader);  // a failure frees the object on the way out
  // The number belonged to the place the object was copied from and means nothing at its new one.
  obj->SetIdent(0);
  return obj;
}

// ---------------------------------------------------------------------------------------
// Operations of the root class

void TG_Quarlo::CopyToClipboard() {
  TQuarloStream s;
  TSWriter writer(s);
  TGStore(writer);
  // The copy replaces the whole clipboard, including formats put there by others.
  CopyToClipboardFormat(s, QuarloClipboardFormat, true);
}

void TG_Quarlo::GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo.ClipboardInfo = {tclpo_CopyClass};
  ClipboardInfo.ClassChangeMsg = 0;
  ClipboardInfo.ItemsChangeMsg = 0;
  const TCollectionOptions own = CollectionDescription(this);
  // A collection is asked about its items; any other object about itself and its place in the
  // owning collection. A collection never reaches the second part.
  if (own.CollectionClass) {
    // A maximum of 0 means no limit. Taking over a whole collection is offered only then, since
    // its items could otherwise exceed the limit.
    if (own.MaxItemCount == 0 && ClipboardClass == ClassType()) {
      ClipboardInfo.ClipboardInfo.Include(tclpo_ReplaceItems);
      ClipboardInfo.ClipboardInfo.Include(tclpo_AddItems);
    }
    // A full collection, such as 5 items with a maximum of 5, offers copying and nothing else.
    if (own.MaxItemCount != 0 && ItemCount() >= own.MaxItemCount) return;
    if (ClipboardClass == own.CollectionClass) ClipboardInfo.ClipboardInfo.Include(tclpo_AddItems);
    ClipboardInfo.ClipboardInfo.Include(tclpo_AddNewElement);
    ClipboardInfo.ItemsChangeMsg = own.PropsMsg;
    ClipboardInfo.ItemClassName = ItemClassClipboardName(own.CollectionClass);
    return;
  }
  // Classes must be identical; an object of a derived class does not qualify for pasting over this
  // one.
  if (ClipboardClass == ClassType()) ClipboardInfo.ClipboardInfo.Include(tclpo_PasteClass);
  ClipboardInfo.ClassChangeMsg = GetClassChangeMsg();
  // Inserting and deleting change the owner, so they are offered only when the owner is connected
  // to the tree view.
  if (ParentQuarlo && ParentQuarlo->TreeViewUI_HasConnection()) {
    const TCollectionOptions owner = CollectionDescription(ParentQuarlo);
    if (owner.CollectionClass == ClassType()) {
      const qsizetype count = ParentQuarlo->ItemCount();
      // With a minimum of 1 and a maximum of 3, an owner of 3 items allows deleting but no new
      // element, one of 2 allows both, and one of 1 allows only new elements.
      if (owner.MaxItemCount == 0 || count < owner.MaxItemCount) {
        ClipboardInfo.ClipboardInfo.Include(tclpo_InsertNewElement);
        ClipboardInfo.ClipboardInfo.Include(tclpo_AddNewElement);
      }
      if (count > owner.MinItemCount) ClipboardInfo.ClipboardInfo.Include(tclpo_DeleteElement);
      ClipboardInfo.ItemsChangeMsg = owner.PropsMsg;
    }
  }
  ClipboardInfo.ItemClassName = GetUserClassName();
}

void TG_Quarlo::CheckBasicClipboardInfo(TG_QuarloClass ClipboardClass, quint16 PastePropertiesMsg,
                                        TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo.ClipboardInfo = {tclpo_CopyClass};
  if (ClipboardClass == ClassType()) ClipboardInfo.ClipboardInfo.Include(tclpo_PasteClass);
  // The message comes from the caller here, where GetClipboardInfo asks GetClassChangeMsg.
  ClipboardInfo.ClassChangeMsg = PastePropertiesMsg;
  ClipboardInfo.ItemsChangeMsg = 0;
  ClipboardInfo.ItemClassName = GetUserClassName();
  // Collections stop with copying and pasting as a whole; the options below concern an item within
  // its owner.
  if (CollectionDescription(this).CollectionClass) return;
  if (!ParentQuarlo || !ParentQuarlo->TreeViewUI_HasConnection()) return;
  const TCollectionOptions owner = CollectionDescription(ParentQuarlo);
  if (owner.CollectionClass != ClassType()) return;
  ClipboardInfo.ClipboardInfo.Include(tclpo_InsertNewElement);
  ClipboardInfo.ClipboardInfo.Include(tclpo_AddNewElement);
  // Deleting must leave the owner its minimum: with a minimum of 1, the last item cannot be
  // deleted.
  if (ParentQuarlo->ItemCount() > owner.MinItemCount)
    ClipboardInfo.ClipboardInfo.Include(tclpo_DeleteElement);
}

void TG_Quarlo::CheckCollectionClipboardInfo(TG_QuarloClass ClipboardClass, TG_QuarloClass CollectionClass,
                                             const QString& ItemClassName, quint16 ChangeItemsMsg,
                                             TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo.ClipboardInfo = {tclpo_CopyClass};
  // The clipboard can hold a collection like this one, whose items replace or join the present
  // ones, or a single item, which can only be added.
  if (ClipboardClass == ClassType()) {
    ClipboardInfo.ClipboardInfo.Include(tclpo_ReplaceItems);
    ClipboardInfo.ClipboardInfo.Include(tclpo_AddItems);
  }
  if (ClipboardClass == CollectionClass) ClipboardInfo.ClipboardInfo.Include(tclpo_AddItems);
  if (CollectionDescription(this).CollectionClass)
    ClipboardInfo.ClipboardInfo.Include(tclpo_AddNewElement);
  ClipboardInfo.ClassChangeMsg = 0;
  ClipboardInfo.ItemsChangeMsg = ChangeItemsMsg;
  ClipboardInfo.ItemClassName = ItemClassName;
}

// ClipClass serves only as the source of copies and is not freed here; it stays with the caller.
void TG_Quarlo::ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) {
  if (!ClipClass) return;
  switch (InsertOption) {
    case tclpo_PasteClass:
      AssignClass(ClipClass);
      // Pasting over an object counts as creating it by the user, so the hooks run for it and its
      // items. Replacing the items of a collection runs none from here.
      AfterNewUserCollectionItem();
      return;
    case tclpo_ReplaceItems:
      AssignClass(ClipClass);
      return;
    case tclpo_AddItems: {
      // Asked once for the whole paste, before anything is added, so a refusal leaves the
      // collection as it was.
      if (!BeforeUserAddCollectionItem()) return;
      TG_QuarloClass itemClass = CollectionDescription(this).CollectionClass;
      if (!itemClass) return;
      // Adding a collection of 2 items to one of 3 appends copies with the SortIDs 4 and 5.
      if (ClipClass->ClassType() == ClassType()) {
        // The source's items as they are now: appending never walks into the new items,
        // not even when the source is this object.
        const QList<TG_Object*> sources = ClipClass->Items();
        for (TG_Object* item : sources)
          if (TG_Quarlo* source = item->AsQuarlo()) AppendCopiedItem(this, itemClass, source);
        return;
      }
      // Content of another class is taken as one single item, and the collection may refuse this
      // duplicate.
      if (BeforeUserDuplicateCollectionItem(ClipClass)) AppendCopiedItem(this, itemClass, ClipClass);
      return;
    }
    default:
      return;
  }
}

void TG_Quarlo::AfterNewUserCollectionItem() {
  AfterUserAddCollectionItem();
  // Each item calls the same method on its own items, so the hook reaches the whole tree, an owner
  // before its items.
  for (TG_Object* item : FItems)
    if (TG_Quarlo* q = item->AsQuarlo()) q->AfterNewUserCollectionItem();
}
