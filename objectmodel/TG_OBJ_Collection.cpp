// The collection side of the root class: positional list operations, creating, copying,
// moving and removing items, lookups, lists for views, uniqueness tests, sorting and
// halving search; and the two small collection classes.
#include <QSet>
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "base/EXT_EXC.h"
#include "base/Ext_math.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.SiblingNumbers.h"
#include "objectmodel/Quarlo.Collections.h"
#include "objectmodel/Quarlo.StreamLoad.h"
#include "objectmodel/TG_OBJ.h"

namespace {

constexpr quint16 kHintDoubleClickToEdit = 3256;  // "Double-click on an entry to edit properties"
constexpr qint32 kQuarloCollectionImageIndex = 58;

int Levenshtein(const QString& a, const QString& b) {
  std::vector<int> prev(size_t(b.size()) + 1), cur(size_t(b.size()) + 1);
  for (qsizetype j = 0; j <= b.size(); ++j) prev[size_t(j)] = int(j);
  for (qsizetype i = 1; i <= a.size(); ++i) {
    cur[0] = int(i);
    for (qsizetype j = 1; j <= b.size(); ++j) {
      const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
      cur[size_t(j)] = std::min({prev[size_t(j)] + 1, cur[size_t(j - 1)] + 1, prev[size_t(j - 1)] + cost});
    }
    std::swap(prev, cur);
  }
  return prev[size_t(b.size())];
}

bool SameName(const QString& a, const QString& b, bool ignoreCase) {
  return ignoreCase ? SameText(a, b) : a == b;
}

// Holds a string list between BeginUpdate and EndUpdate, also when a step fails.
class TListUpdate {
 public:
  explicit TListUpdate(TStrings& list) : FList(list) { FList.BeginUpdate(); }
  ~TListUpdate() { FList.EndUpdate(); }
  TListUpdate(const TListUpdate&) = delete;
  TListUpdate& operator=(const TListUpdate&) = delete;

 private:
  TStrings& FList;
};

// A sorted set of texts that compares upper-cased in the user's locale (or exactly).
std::unique_ptr<TStringList> NewTextSet(bool caseSensitive) {
  auto set = std::make_unique<TStringList>();
  set->SetCaseSensitive(caseSensitive);
  set->SetSorted(true);
  set->SetDuplicates(dupIgnore);
  return set;
}

bool SetContains(const TStringList& set, const QString& s) {
  int index = 0;
  return set.Find(s, index);
}

// A decimal (or "$"/"0x" hexadecimal) 32-bit integer; -1 when the text is no such number.
qint32 IntOrMinusOne(const QString& s) {
  bool ok = false;
  qint32 v = 0;
  if (s.startsWith(u'$'))
    v = s.mid(1).toInt(&ok, 16);
  else if (s.startsWith(u"0x", Qt::CaseInsensitive))
    v = s.mid(2).toInt(&ok, 16);
  else
    v = s.toInt(&ok, 10);
  return ok ? v : -1;
}

// One entry of a temporary sort list: the key is read once per item.
struct TSortEntry {
  TG_Quarlo* Item;
  TVariant Key;
  qint32 SortID;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Sort keys

int CompareSortVariants(const TVariant& A, const TVariant& B, bool IgnoreCase) {
  switch (A.VarType()) {
    case TVarType::varInteger:
    case TVarType::varDouble:
    case TVarType::varByte:
    case TVarType::varWord:
    case TVarType::varLongWord:
      return CompareFloatNaN(A.AsDouble(), B.AsDouble());
    case TVarType::varString: {
      const QString a = A.AsString();
      const QString b = B.AsString();
      const int c = IgnoreCase ? CompareText(a, b) : QStringView(a).compare(QStringView(b));
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    default:
      throw std::runtime_error("TG_OBJ: Variant Sort VarType undefined");
  }
}

// ---------------------------------------------------------------------------------------
// Collection description

TVariant TG_Quarlo::GetSortValue() { return TVariant(qint32(SortID)); }

void TG_Quarlo::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  // A collection declared by its rows ((Items, ...) or (Values, ...)) describes itself.
  const TQuarloPropertyDecl* items = QuarloDeclaredCollection(ClassType());
  CollectionOptions.CollectionFrameOption =
      items ? TCollectionFrameOptions::fromInt(items->FrameOptions) : TCollectionFrameOptions{};
  CollectionOptions.CollectionClass = items ? items->QuarloClass() : nullptr;
  if (items && items->Role == TQuarloPropertyDecl::Values) CollectionOptions.PropertyClass = items->PropertyKind();
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.MaxItemCount = 0;
}

TG_Quarlo* TG_Quarlo::NamedCollectionItems() {
  TG_Object* item = GetObject(2);
  return item ? item->AsQuarlo() : nullptr;
}

void TG_Quarlo::BuildClassStringPropertyList(qint32, QStringList&) {}
void TG_Quarlo::AfterAddCollectionItem() {}

TG_QuarloClass TG_Quarlo::CollectionClassType() {
  TCollectionOptions options;
  GetCollectionClassInfo(options);
  return options.CollectionClass;
}

bool TG_Quarlo::CollectionOrderImportant() {
  TCollectionOptions options;
  GetCollectionClassInfo(options);
  return options.OrderImportant;
}

TG_PropertyClass TG_Quarlo::CollectionPropertyClass() {
  TCollectionOptions options;
  GetCollectionClassInfo(options);
  return options.PropertyClass;
}

QString TG_Quarlo::CollectionClassUserClassName() {
  TG_QuarloClass cls = CollectionClassType();
  if (!cls) return {};
  return cls->CreateRoot()->GetClipboardName();
}

// ---------------------------------------------------------------------------------------
// Positional operations

void TG_Quarlo::CheckItemIndex(qsizetype Index, qsizetype Last) const {
  if (Index < 0 || Index > Last) throw std::out_of_range("item index out of range");
}

TG_Object* TG_Quarlo::At(int Index) const {
  CheckItemIndex(Index, FItems.size() - 1);
  return FItems[Index];
}

void TG_Quarlo::Insert(TG_Object* Item) {
  if (Item) FItems.append(Item);
}

void TG_Quarlo::AtInsert(int Index, TG_Object* Item) {
  CheckItemIndex(Index, FItems.size());
  if (Item) FItems.insert(Index, Item);
}

TG_Object* TG_Quarlo::AtDelete(int Index) {
  CheckItemIndex(Index, FItems.size() - 1);
  return FItems.takeAt(Index);
}

TG_Object* TG_Quarlo::Delete(TG_Object* Item) {
  const qsizetype i = FItems.indexOf(Item);
  return i < 0 ? nullptr : FItems.takeAt(i);
}

QList<TG_Object*> TG_Quarlo::DeleteAll() {
  QList<TG_Object*> removed = FItems;  // made before anything changes
  FItems.clear();
  return removed;
}

void TG_Quarlo::AtFree(int Index) {
  CheckItemIndex(Index, FItems.size() - 1);
  FItems.takeAt(Index)->Free();
}

void TG_Quarlo::Exchange(int Index1, int Index2) {
  CheckItemIndex(Index1, FItems.size() - 1);
  CheckItemIndex(Index2, FItems.size() - 1);
  FItems.swapItemsAt(Index1, Index2);
}

void TG_Quarlo::MoveItem(int CurIndex, int NewIndex) {
  CheckItemIndex(CurIndex, FItems.size() - 1);
  CheckItemIndex(NewIndex, FItems.size() - 1);
  FItems.move(CurIndex, NewIndex);
}

bool TG_Quarlo::ExchangeList(int DestIndex, const QList<qint32>& MoveList, int& MovedIdx) {
  if (MoveList.isEmpty() || FItems.isEmpty() || DestIndex < 0) return false;
  const qsizetype count = FItems.size();
  for (qint32 pos : MoveList) CheckItemIndex(pos, count - 1);
  const bool toEnd = DestIndex > count - 1;
  const qsizetype d = toEnd ? count - 1 : DestIndex;
  if (MoveList.contains(qint32(d))) return false;

  std::vector<bool> moved(size_t(count), false);
  for (qint32 pos : MoveList) moved[size_t(pos)] = true;
  std::vector<bool> taken(size_t(count), false);
  TQuarloItemList order;
  order.reserve(count);
  auto take = [&](qsizetype pos) {
    if (taken[size_t(pos)]) return;
    taken[size_t(pos)] = true;
    order.append(FItems[pos]);
  };
  for (qsizetype pos = 0; pos < d; ++pos)
    if (!moved[size_t(pos)]) take(pos);
  if (toEnd) take(d);
  MovedIdx = int(order.size());
  for (qint32 pos : MoveList) take(pos);
  for (qsizetype pos = 0; pos < count; ++pos) take(pos);
  FItems.swap(order);
  return true;
}

// ---------------------------------------------------------------------------------------
// Creating and copying items

void TG_Quarlo::LoadClassCollection(TG_QuarloClass QuarloClass) {
  TQuarloLoadFrame* f = TQuarloLoadAccess::FrameOf(*this);
  if (!f) return;
  if (!f->Node) {
    TQuarloLoadAccess::LoadClassCollection(*this, *f, QuarloClass);
    return;
  }
  const QList<TG_Object*> loadedItems = f->Node->Items();
  qint32 taken = 0;
  for (TG_Object* item : loadedItems) {
    TG_Quarlo* q = item->AsQuarlo();
    if (!q || !q->InheritsFrom(TG_QuarloLoaded::StaticClass())) continue;
    auto* node = static_cast<TG_QuarloLoaded*>(q);
    TG_QuarloClass made = nullptr;
    TQuarloPtr<TG_Quarlo> obj;
    switch (StoredCollectionItemUse(QuarloClass, node->LoadedQuarloClassID, made)) {
      case TStoredItemUse::Make: obj = made->CreateLoaded(node, this); break;
      // Kept as a copy of its node, so the next save writes it back instead of losing it.
      case TStoredItemUse::Copy: obj = CreateQuarloFromLoadedNode(node, this); break;
      case TStoredItemUse::Skip: break;
    }
    if (!obj) continue;
    obj->SetIdent(0);
    obj->SortID = ++taken;
    AppendItem(obj.release());
  }
}

TG_Quarlo* TG_Quarlo::AddClassToCollection(TG_QuarloClass QuarloClass) {
  if (!QuarloClass) return nullptr;
  InitQuarloClass(QuarloClass, 0, Count() + 1);
  TG_Quarlo* item = FItems.last()->AsQuarlo();
  item->AfterAddCollectionItem();
  return item;
}

TG_Quarlo* TG_Quarlo::AddClassToCollection(qint32 AQuarloClassGUID) {
  if (AQuarloClassGUID < 0 || AQuarloClassGUID > 0xFFFF) return nullptr;
  TG_QuarloClass cls = QuarloClassRegistry().GetQuarloClass(quint16(AQuarloClassGUID));
  return cls ? AddClassToCollection(cls) : nullptr;
}

TG_Quarlo* TG_Quarlo::InsertClassToCollection(int InsertIndex, TG_QuarloClass QuarloClass) {
  // Checked first: a refused position must not leave a new item behind.
  CheckItemIndex(InsertIndex, FItems.size());
  TG_Quarlo* item = AddClassToCollection(QuarloClass);
  if (!item) return nullptr;
  MoveItem(Count() - 1, InsertIndex);
  SetSortIDsByOrder();
  return item;
}

TG_Quarlo* TG_Quarlo::AddClassCopyToCollection(TG_Quarlo* SourceClass) {
  if (!SourceClass) return nullptr;
  // A source that holds this collection would see the new item inside itself while it is
  // copied: copy from a detached duplicate then.
  TQuarloPtr<TG_Quarlo> snapshot;
  if (IsInSubtreeOf(SourceClass)) {
    snapshot = SourceClass->ClassType()->CreateForAssign(nullptr);
    snapshot->AssignClass(SourceClass);
    SourceClass = snapshot.get();
  }
  TG_Quarlo* item = AddClassToCollection(SourceClass->ClassType());
  item->AssignClass(SourceClass);
  return item;
}

TG_Quarlo* TG_Quarlo::InsertClassCopyToCollection(int InsertIndex, TG_Quarlo* SourceClass) {
  CheckItemIndex(InsertIndex, FItems.size());
  TG_Quarlo* item = AddClassCopyToCollection(SourceClass);
  if (!item) return nullptr;
  MoveItem(Count() - 1, InsertIndex);
  SetSortIDsByOrder();
  return item;
}

void TG_Quarlo::AddCollectionClassItems(TG_Quarlo* FromCollection) {
  if (!FromCollection) return;
  const QList<TG_Object*> items = FromCollection->FItems;  // fixed even when it is this object
  for (TG_Object* item : items)
    if (TG_Quarlo* q = item->AsQuarlo()) AddClassCopyToCollection(q);
}

void TG_Quarlo::AddCollectionClassItemsNoDuplicateByProperty(TG_Quarlo* FromCollection,
                                                             quint8 PropertyIndex) {
  if (!FromCollection) return;
  const QList<TG_Object*> items = FromCollection->FItems;
  for (TG_Object* item : items) {
    TG_Quarlo* q = item->AsQuarlo();
    if (!q) continue;
    if (CollectionClassItemByValue(PropertyIndex, q->GetPVVariant(PropertyIndex))) continue;
    AddClassCopyToCollection(q);
  }
}

// ---------------------------------------------------------------------------------------
// Moving and removing items

void TG_Quarlo::InsertCollectionClassItems(TG_Quarlo* FromCollection) {
  // Its own items twice in one list would be freed twice.
  if (!FromCollection || FromCollection == this) return;
  FItems.append(FromCollection->FItems);
}

QList<TG_Object*> TG_Quarlo::MoveCollectionClassItems(TG_Quarlo* FromCollection) {
  QList<TG_Object*> removed = DeleteAll();
  if (!FromCollection) return removed;
  TQuarloItemList incoming;
  incoming.swap(FromCollection->FItems);  // FromCollection may be this object
  FItems.append(incoming);
  const QSet<TG_Object*> back(incoming.cbegin(), incoming.cend());
  removed.removeIf([&](TG_Object* item) { return back.contains(item); });
  return removed;
}

void TG_Quarlo::MoveCollectionItems(TG_Quarlo* SourceClass) {
  if (!SourceClass || SourceClass == this) return;
  // Taken out of SourceClass before the own items are freed: SourceClass may be one of them.
  TQuarloItemList incoming;
  incoming.swap(SourceClass->FItems);
  FreeAll();
  for (TG_Object* item : incoming) {
    if (TG_Quarlo* q = item->AsQuarlo()) q->ParentQuarlo = this;
    FItems.append(item);
  }
}

void TG_Quarlo::MoveCollectionItemFrom(TG_Quarlo* SourceClass, TG_Quarlo* SourceItem) {
  if (!SourceClass || !SourceItem) return;
  // This object under its own item would own itself.
  if (IsInSubtreeOf(SourceItem)) return;
  const qsizetype i = SourceClass->FItems.indexOf(SourceItem);
  if (i < 0) return;
  SourceClass->FItems.removeAt(i);
  SourceItem->ParentQuarlo = this;
  FItems.append(SourceItem);
}

void TG_Quarlo::MoveCollectionItemFrom(TG_Quarlo* SourceClass, int SourceIndex) {
  if (!SourceClass) return;
  SourceClass->CheckItemIndex(SourceIndex, SourceClass->FItems.size() - 1);
  if (TG_Quarlo* item = SourceClass->FItems[SourceIndex]->AsQuarlo())
    MoveCollectionItemFrom(SourceClass, item);
}

void TG_Quarlo::RemoveFromCollection() {
  TG_Quarlo* owner = ParentQuarlo;
  if (!owner) return;
  owner->FreeI(this);  // this object is gone from here on
  owner->SetSortIDsByOrder();
}

void TG_Quarlo::FreeCollectionItem(TG_Object* Item) {
  FreeI(Item);
  SetSortIDsByOrder();
}

void TG_Quarlo::RemoveCollectionClassItemByValue(int PropertyIdent, const TVariant& AValue) {
  TQuarloItemList keep;
  QList<TG_Object*> drop;
  for (TG_Object* item : FItems) {
    const TG_Quarlo* q = item->AsQuarlo();
    if (q && q->GetPVVariant(PropertyIdent).SameValue(AValue))
      drop.append(item);
    else
      keep.append(item);
  }
  FItems.swap(keep);
  for (TG_Object* item : drop) item->Free();
}

void TG_Quarlo::SetSortIDsByOrder() {
  for (qsizetype i = 0; i < FItems.size(); ++i)
    if (TG_Quarlo* q = FItems[i]->AsQuarlo()) q->SortID = qint32(i + 1);
}

// ---------------------------------------------------------------------------------------
// Navigation

TG_Quarlo* TG_Quarlo::CollectionItemClass(int Index) const {
  if (Index < 0 || Index >= FItems.size()) return nullptr;
  return FItems[Index]->AsQuarlo();
}

TG_Quarlo* TG_Quarlo::GetLastCollectionItem() const {
  return FItems.isEmpty() ? nullptr : FItems.last()->AsQuarlo();
}

int TG_Quarlo::CollectionIndex() const { return ParentQuarlo ? ParentQuarlo->IndexOf(this) : -1; }

bool TG_Quarlo::IsLastCollectionItem() const {
  return ParentQuarlo && !ParentQuarlo->FItems.isEmpty() && ParentQuarlo->FItems.last() == this;
}

TG_Quarlo* TG_Quarlo::NextElement() const {
  const int i = CollectionIndex();
  if (i < 0) return nullptr;
  return ParentQuarlo->CollectionItemClass(i + 1);
}

int TG_Quarlo::CountChildClasses(TG_QuarloClass QuarloClass) const {
  int n = 0;
  for (TG_Object* item : FItems) {
    const TG_Quarlo* q = item->AsQuarlo();
    if (q && q->InheritsFrom(QuarloClass)) ++n;
  }
  return n;
}

// ---------------------------------------------------------------------------------------
// Lookups

int TG_Quarlo::CollectionItemCountByName(const QString& AName, bool IgnoreCase) {
  int n = 0;
  for (TG_Object* item : FItems) {
    TG_Quarlo* q = item->AsQuarlo();
    if (q && SameName(q->GetUserClassName(), AName, IgnoreCase)) ++n;
  }
  return n;
}

int TG_Quarlo::CollectionItemIndexByName(const QString& AName, bool IgnoreCase) {
  for (qsizetype i = 0; i < FItems.size(); ++i) {
    TG_Quarlo* q = FItems[i]->AsQuarlo();
    if (q && SameName(q->GetUserClassName(), AName, IgnoreCase)) return int(i);
  }
  return -1;
}

TG_Quarlo* TG_Quarlo::CollectionClassItemByName(const QString& AName, bool IgnoreCase) {
  return CollectionItemClass(CollectionItemIndexByName(AName, IgnoreCase));
}

QString TG_Quarlo::CollectionItemName(int Index) {
  TG_Quarlo* q = CollectionItemClass(Index);
  return q ? q->GetUserClassName() : QString();
}

TG_Quarlo* TG_Quarlo::CollectionClassItemBestMatch(const QString& ASearchString, bool IgnoreCase) {
  TG_Quarlo* best = nullptr;
  double bestScore = 2147483647.0;
  const QString search = IgnoreCase ? UpperCase(ASearchString) : ASearchString;
  for (TG_Object* item : FItems) {
    TG_Quarlo* q = item->AsQuarlo();
    if (!q) continue;
    const QString name = q->GetUserClassName();
    const QString n = IgnoreCase ? UpperCase(name) : name;
    if (n.contains(search)) return q;
    if (name.isEmpty()) continue;
    const double score = double(Levenshtein(search, n)) / double(name.size());
    if (score < bestScore) {
      bestScore = score;
      best = q;
    }
  }
  return best;
}

int TG_Quarlo::CollectionClassItemIndexByValue(int PropertyIdent, const TVariant& AValue) const {
  for (qsizetype i = 0; i < FItems.size(); ++i) {
    const TG_Quarlo* q = FItems[i]->AsQuarlo();
    if (q && q->GetPVVariant(PropertyIdent).SameValue(AValue)) return int(i);
  }
  return -1;
}

TG_Quarlo* TG_Quarlo::CollectionClassItemByValue(int PropertyIdent, const TVariant& AValue) const {
  return CollectionItemClass(CollectionClassItemIndexByValue(PropertyIdent, AValue));
}

QString TG_Quarlo::CollectionClassItemUserClassnameByValue(int PropertyIdent, const TVariant& AValue) {
  TG_Quarlo* q = CollectionClassItemByValue(PropertyIdent, AValue);
  return q ? q->GetUserClassName() : QString();
}

void TG_Quarlo::CollectionGetCollectionByValue(int PropertyIdent, const TVariant& AValue,
                                               TQuarloObjectCollection& ACollection) const {
  ACollection.DeleteAll();
  for (TG_Object* item : FItems) {
    const TG_Quarlo* q = item->AsQuarlo();
    if (q && q->GetPVVariant(PropertyIdent).SameValue(AValue)) ACollection.Insert(item);
  }
}

void TG_Quarlo::CollectionGetCollectionByValue(int PropertyIdent, const TVariant& AValue,
                                               TG_Quarlo* ACollectionClass) {
  // Emptying this object itself would lose every item before it is copied.
  if (!ACollectionClass || ACollectionClass == this) return;
  ACollectionClass->FreeAll();
  const QList<TG_Object*> items = FItems;
  for (TG_Object* item : items) {
    TG_Quarlo* q = item->AsQuarlo();
    if (q && q->GetPVVariant(PropertyIdent).SameValue(AValue)) ACollectionClass->AddClassCopyToCollection(q);
  }
}

int TG_Quarlo::CollectionClassItemIndexByStringValue(int PropertyIdent, const QString& AValue,
                                                     TStringSearchType StringSearchType) const {
  for (qsizetype i = 0; i < FItems.size(); ++i) {
    const TG_Quarlo* q = FItems[i]->AsQuarlo();
    if (!q) continue;
    const QString v = q->GetPVString(PropertyIdent);
    if (StringSearchType == stst_CaseSensitive ? v == AValue : SameText(v, AValue)) return int(i);
  }
  return -1;
}

TG_Quarlo* TG_Quarlo::CollectionClassItemByStringValue(int PropertyIdent, const QString& AValue,
                                                       TStringSearchType StringSearchType) const {
  return CollectionItemClass(CollectionClassItemIndexByStringValue(PropertyIdent, AValue, StringSearchType));
}

TG_Quarlo* TG_Quarlo::CollectionClassItemByClassType(TG_QuarloClass ClassType) const {
  if (!ClassType) return nullptr;
  for (TG_Object* item : FItems) {
    TG_Quarlo* q = item->AsQuarlo();
    if (q && q->InheritsFrom(ClassType)) return q;
  }
  return nullptr;
}

TG_Quarlo* TG_Quarlo::CollectionClassItemByClassGUID(qint32 QuarloClassGUID) const {
  if (QuarloClassGUID < 0 || QuarloClassGUID > 0xFFFF) return nullptr;
  return CollectionClassItemByClassType(QuarloClassRegistry().GetQuarloClass(quint16(QuarloClassGUID)));
}

// ---------------------------------------------------------------------------------------
// Lists for views and dialogs

void TG_Quarlo::GetCollectionItemNames(TStrings& List) {
  TListUpdate update(List);
  for (TG_Object* item : FItems)
    if (TG_Quarlo* q = item->AsQuarlo()) List.AddObject(q->GetUserClassName(), q);
}

void TG_Quarlo::GetCollectionItemNamesAndObjects(TStrings& List, int ADescIdent, int ACheckIdent,
                                                 int ACheckBit) {
  TListUpdate update(List);
  for (TG_Object* item : FItems) {
    TG_Quarlo* q = item->AsQuarlo();
    if (!q) continue;
    if (ACheckIdent >= 0 && !q->GetItemOption(ACheckIdent, ACheckBit)) continue;
    List.AddObject(ADescIdent < 0 ? q->GetUserClassName() : q->UserClassNameWithDesc(ADescIdent), q);
  }
}

void TG_Quarlo::GetCollectionPropertyNames(int PropertyIdent, TStrings& List, bool WithObjects) const {
  TListUpdate update(List);
  for (TG_Object* item : FItems)
    if (TG_Quarlo* q = item->AsQuarlo())
      List.AddObject(q->GetPVString(PropertyIdent), WithObjects ? q : nullptr);
}

void TG_Quarlo::GetCollectionItemIDList(int PropertyIdent, TStrings& List) {
  TListUpdate update(List);
  for (TG_Object* item : FItems)
    if (TG_Quarlo* q = item->AsQuarlo())
      List.Add(q->GetUserClassName() + QStringLiteral(" [") +
               QString::number(q->GetPVVariant(PropertyIdent).AsInt64()) + QStringLiteral("]"));
}

// ---------------------------------------------------------------------------------------
// Uniqueness tests

bool TG_Quarlo::CollectionItemNameDuplicate(int PropertyIdent, QString& DuplicateName,
                                            bool IgnoreCase) const {
  DuplicateName.clear();
  if (!ParentQuarlo) return false;
  const QString own = GetPVString(PropertyIdent);
  for (TG_Object* item : ParentQuarlo->FItems) {
    const TG_Quarlo* q = item->AsQuarlo();
    if (!q || q == this) continue;
    const QString other = q->GetPVString(PropertyIdent);
    if (SameName(own, other, IgnoreCase)) {
      DuplicateName = other;
      return true;
    }
  }
  return false;
}

bool TG_Quarlo::CollectionItemNameDuplicate(int PropertyIdent, bool IgnoreCase) const {
  QString unused;
  return CollectionItemNameDuplicate(PropertyIdent, unused, IgnoreCase);
}

bool TG_Quarlo::CollectionItemsHasDuplicateName(int PropertyIdent, QString& DuplicateName,
                                                bool IgnoreCase) const {
  DuplicateName.clear();
  const auto seen = NewTextSet(!IgnoreCase);
  for (TG_Object* item : FItems) {
    const TG_Quarlo* q = item->AsQuarlo();
    if (!q) continue;
    const QString v = q->GetPVString(PropertyIdent);
    if (SetContains(*seen, v)) {
      DuplicateName = v;
      return true;
    }
    seen->Add(v);
  }
  return false;
}

void TG_Quarlo::NeedUniqueCollectionItemNames() {
  const auto names = NewTextSet(false);
  // A class may store names shortened or not at all; with k up to the item count + 1 an
  // honest setter always finds a free name, and a name that cannot be made unique is put
  // back as it was instead of looping for ever.
  const int limit = Count() + 1;
  const QList<TG_Object*> items = FItems;
  for (TG_Object* item : items) {
    TG_Quarlo* q = item->AsQuarlo();
    if (!q) continue;
    const QString name = q->GetUniqueCollectionItemName();
    if (!SetContains(*names, name)) {
      names->Add(name);
      continue;
    }
    bool unique = false;
    for (int k = 1; k <= limit && !unique; ++k) {
      q->SetUniqueCollectionItemName(name + QStringLiteral(" (") + QString::number(k) + QStringLiteral(")"));
      const QString readBack = q->GetUniqueCollectionItemName();
      if (!SetContains(*names, readBack)) {
        names->Add(readBack);
        unique = true;
      }
    }
    if (!unique) q->SetUniqueCollectionItemName(name);
  }
}

QString TG_Quarlo::CheckUniqueStringProperty(int PropertyIdent) {
  QString report;
  const auto values = NewTextSet(false);
  const QList<TG_Object*> items = FItems;
  for (TG_Object* item : items) {
    TG_Quarlo* q = item->AsQuarlo();
    if (!q) continue;
    const QString v = q->GetPVString(PropertyIdent);
    if (!SetContains(*values, v)) {
      values->Add(v);
      continue;
    }
    report += q->GetUserClassName() + QStringLiteral(": ") + v + QStringLiteral("\r\n");
    // The first item whose value is exactly this text (also for a numeric property).
    if (TG_Quarlo* first = CollectionClassItemByStringValue(PropertyIdent, v, stst_CaseSensitive)) {
      const QString line = first->GetUserClassName() + QStringLiteral(": ") + v;
      if (!report.contains(line)) report += line + QStringLiteral("\r\n");
    }
  }
  return report;
}

bool TG_Quarlo::CheckUniqueClassStringProperty(int PropertyIdent, const QString& ACheckString) {
  QStringList values;
  BuildClassStringPropertyList(PropertyIdent, values);
  int n = 0;
  for (const QString& v : values)
    if (AnsiSameText(v, ACheckString) && ++n >= 2) return false;
  return true;
}

qint32 TG_Quarlo::NeedUniqueCollectionItemID(int PropertyIdent) const {
  TQuarloIntegerCollection ids;
  for (TG_Object* item : FItems)
    if (const TG_Quarlo* q = item->AsQuarlo()) ids.Add(q->GetPVInt32(PropertyIdent));
  return ids.GetFirstFreeValue();
}

qint32 TG_Quarlo::NeedNextFreeCollectionItemID(int PropertyIdent) const {
  TQuarloIntegerCollection ids;
  for (TG_Object* item : FItems)
    if (const TG_Quarlo* q = item->AsQuarlo()) ids.Add(q->GetPVInt32(PropertyIdent));
  return ids.GetNextFreeValue();
}

namespace {
// The integer of property PropertyIdent of each sibling of AItem (AItem itself included
// unless AWithoutItem).
TQuarloIntegerCollection SiblingIDs(const TG_Quarlo& AItem, int PropertyIdent, bool AWithoutItem) {
  TQuarloIntegerCollection ids;
  const TG_Quarlo* owner = AItem.ParentQuarlo;
  if (!owner) return ids;
  const TG_QuarloClass cls = AItem.ClassType();
  for (int i = 0; i < owner->Count(); ++i) {
    const TG_Quarlo* q = owner->At(i)->AsQuarlo();
    if (!q || !q->ClassType()->InheritsFrom(cls) || (AWithoutItem && q == &AItem)) continue;
    try {
      ids.Add(q->GetPVInt32(PropertyIdent));
    } catch (const EVariantError&) {
      // A value that is no integer holds no number.
    }
  }
  return ids;
}
}  // namespace

qint32 FirstFreeSiblingID(const TG_Quarlo& AItem, int PropertyIdent) {
  return SiblingIDs(AItem, PropertyIdent, false).GetFirstFreeValue();
}

qint32 NextFreeSiblingID(const TG_Quarlo& AItem, int PropertyIdent) {
  return SiblingIDs(AItem, PropertyIdent, false).GetNextFreeValue();
}

bool SiblingHoldsID(const TG_Quarlo& AItem, int PropertyIdent, qint32 AID) {
  return SiblingIDs(AItem, PropertyIdent, true).contains(AID);
}

bool TG_Quarlo::IsUniqueCollectionItemID(int APropertyIdent, qint32 AID) const {
  int n = 0;
  for (TG_Object* item : FItems) {
    const TG_Quarlo* q = item->AsQuarlo();
    if (q && q->GetPVInt32(APropertyIdent) == AID && ++n >= 2) return false;
  }
  return true;
}

bool TG_Quarlo::CheckCollectionItemIDs(int PropertyIdent, const QString& IDs) const {
  const QStringList parts = IDs.split(u',');
  for (const QString& part : parts) {
    const QString s = Trim(part);
    if (s.isEmpty()) continue;
    if (!CollectionClassItemByValue(PropertyIdent, TVariant(IntOrMinusOne(s)))) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------
// Sorting and search

// Sorts the object items by their key (GetSortValue, or property PropertyID when it is 0 or
// more), ties by SortID. Keys are read and compared before the list changes, so a key that
// cannot be compared leaves the list as it was. The objects are put back into the places
// the objects held; a property item keeps its place.
void TG_Quarlo::SortItems(int PropertyID, bool IgnoreCase, bool Descending) {
  std::vector<TSortEntry> entries;
  entries.reserve(size_t(FItems.size()));
  for (TG_Object* item : FItems)
    if (TG_Quarlo* q = item->AsQuarlo())
      entries.push_back({q, PropertyID < 0 ? q->GetSortValue() : q->GetPVVariant(PropertyID), q->SortID});
  if (entries.empty()) return;
  // Ascending by key, then SortID; the descending order is its exact mirror, so a second
  // SortDown keeps the order of the first. Equal in both: the list order stays.
  std::stable_sort(entries.begin(), entries.end(), [&](const TSortEntry& a, const TSortEntry& b) {
    const TSortEntry& x = Descending ? b : a;
    const TSortEntry& y = Descending ? a : b;
    const int c = CompareSortVariants(x.Key, y.Key, IgnoreCase);
    if (c != 0) return c < 0;
    return x.SortID < y.SortID;
  });
  const qint32 n = qint32(entries.size());
  size_t next = 0;
  for (TG_Object*& slot : FItems) {
    if (!slot->AsQuarlo()) continue;
    TG_Quarlo* q = entries[next].Item;
    q->SortID = Descending ? n - qint32(next) : qint32(next) + 1;
    slot = q;
    ++next;
  }
}

void TG_Quarlo::SortUp(bool IgnoreCase) { SortItems(-1, IgnoreCase, false); }
void TG_Quarlo::SortDown(bool IgnoreCase) { SortItems(-1, IgnoreCase, true); }
void TG_Quarlo::SortUpByValue(quint8 PropertyID, bool IgnoreCase) { SortItems(PropertyID, IgnoreCase, false); }
void TG_Quarlo::SortDownByValue(quint8 PropertyID, bool IgnoreCase) { SortItems(PropertyID, IgnoreCase, true); }

bool TG_Quarlo::Search(const TVariant& Key, int& Index, bool IgnoreCase) {
  int lo = 0;
  int hi = Count() - 1;
  bool found = false;
  while (hi >= lo) {
    const int mid = lo + (hi - lo) / 2;
    TG_Quarlo* q = FItems[mid]->AsQuarlo();
    if (!q) RaiseInternalError("SearchNotObject");
    const int c = CompareSortVariants(q->GetSortValue(), Key, IgnoreCase);
    if (c < 0) {
      lo = mid + 1;
    } else if (c > 0) {
      hi = mid - 1;
    } else {
      found = true;
      lo = mid;
      break;
    }
  }
  Index = lo;
  return found;
}

// ---------------------------------------------------------------------------------------
// TGClass_QuarloCollection and TGClass_String

void TGClass_QuarloCollection::InitProperties() {
  TG_Quarlo::InitProperties();
  LoadClassCollection(TG_Quarlo::StaticClass());
}

qint32 TGClass_QuarloCollection::GetImageIndex() { return kQuarloCollectionImageIndex; }

void TGClass_QuarloCollection::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = tcfb_allbuttons | tcfb_hideworkbutton;
  CollectionOptions.CollectionClass = TG_Quarlo::StaticClass();
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = kHintDoubleClickToEdit;
  CollectionOptions.MinItemCount = 0;
}

void TGClass_QuarloCollection::BuildStringCollection(const TStrings& Items) {
  for (int i = 0; i < Items.Count(); ++i) {
    TG_Quarlo* item = AddClassToCollection(TGClass_String::StaticClass());
    item->SetPVString(1, Items.Strings(i));
  }
}

void TGClass_String::InitProperties() {
  TG_Quarlo::InitProperties();
  InitProperty<TG_PropertyString>(1);
}
