#include "queries/TG_GQResult.h"

#include <algorithm>
#include <utility>

#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/SysErrors.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.ItemRelease.h"
#include "objectmodel/Quarlo.TypedAccess.h"

QString LocationObjectID(const QString& PRJID, qint32 LOCID) {
  // The usual number of up to four digits is written in place: one text, no pieces.
  if (LOCID < 0 || LOCID > 9999) return PRJID + IntToStrZeroPad(LOCID, 4) + QStringLiteral("???000");
  QString id(PRJID.size() + 10, Qt::Uninitialized);
  QChar* out = std::copy(PRJID.cbegin(), PRJID.cend(), id.begin());
  for (int divisor = 1000; divisor > 0; divisor /= 10) *out++ = QChar(u'0' + (LOCID / divisor) % 10);
  for (char16_t c : u"???000") {
    if (c == 0) break;
    *out++ = QChar(c);
  }
  return id;
}

// ---------------------------------------------------------------------------------------
// Result object

qint32 TGClass_GQResultObject::LocationID() const { return LocationIDOf(ObjectIdent()); }

qint32 TGClass_GQResultObject::LocationIDOf(const QString& AIdent) {
  // Four digits, as every location id is written: read in place.
  const qsizetype from = InvidProjectLength(AIdent);
  if (AIdent.size() >= from + 4) {
    qint32 value = 0;
    bool digits = true;
    for (qsizetype i = from; i < from + 4 && digits; ++i) {
      const char16_t c = AIdent[i].unicode();
      digits = c >= u'0' && c <= u'9';
      value = value * 10 + (c - u'0');
    }
    if (digits) return value;
  }
  const QString part = InvidNumberText(AIdent);
  qint32 value = 0;
  if (!IsIntegerText(part) || !TryStrToIntText(part, value))
    throw EConvertError(u'\'' + part + QStringLiteral("' is not a valid integer value"));
  return value;
}

void TGClass_GQResultObject::InitRuntime() {
  TG_Quarlo::InitRuntime();
  ExtendedInfo.clear();
  KeepSequence = false;
  SourceQueryName.clear();
}

void TGClass_GQResultObject::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (const auto* s = QuarloDynCast<TGClass_GQResultObject>(Source)) {
    ExtendedInfo = s->ExtendedInfo;
    SourceQueryName = s->SourceQueryName;
  }
}

// ---------------------------------------------------------------------------------------
// Result objects

TGClass_GQResultObject* TGClass_GQResultObjects::Object(int Index) const {
  const int items = int(ItemCount());
  if (Index < items || Index >= Count()) return ItemAs<TGClass_GQResultObject>(this, Index);
  TRow& row = FRows[std::size_t(Index - items)];
  return row.Made ? row.Made : MakeRowObject(row, Index);
}

QString TGClass_GQResultObjects::IdentAt(int Index) const {
  const int items = int(ItemCount());
  if (Index < items || Index >= Count()) return Object(Index)->ObjectIdent();
  const TRow& row = FRows[std::size_t(Index - items)];
  return row.Made ? row.Made->ObjectIdent() : row.Ident;
}

QString TGClass_GQResultObjects::LabelAt(int Index) const {
  const int items = int(ItemCount());
  if (Index < items || Index >= Count()) return Object(Index)->VisName();
  const TRow& row = FRows[std::size_t(Index - items)];
  return row.Made ? row.Made->VisName() : row.Label;
}

TGQResultObjectType TGClass_GQResultObjects::TypeAt(int Index) const {
  const int items = int(ItemCount());
  if (Index < items || Index >= Count()) return Object(Index)->ObjectType();
  const TRow& row = FRows[std::size_t(Index - items)];
  return row.Made ? row.Made->ObjectType() : row.Type;
}

TGClass_GQResultObject* TGClass_GQResultObjects::MakeRowObject(TRow& ARow, int Position) const {
  // As Append makes the object at that position: a spare of the previous run first, with
  // its run-time members as made, else a new item; taken out of the item list again until
  // the rows become items (MakeAllObjects), still owned by this list.
  auto* self = const_cast<TGClass_GQResultObjects*>(this);
  TGClass_GQResultObject* o = nullptr;
  if (!FSpares.empty()) {
    o = static_cast<TGClass_GQResultObject*>(FSpares.back());
    FSpares.pop_back();
    o->InitRuntime();
    o->AfterAddCollectionItem();
  } else {
    o = AddItemOf<TGClass_GQResultObject>(self);
    self->AtDelete(int(ItemCount()) - 1);
  }
  o->SortID = Position + 1;
  o->SetObjectType(ARow.Type);
  o->SetObjectIdent(ARow.Ident);
  o->SetVisName(ARow.Label);
  o->SourceQueryName = FRowSources[ARow.Source];
  ARow.Made = o;
  return o;
}

void TGClass_GQResultObjects::MakeAllObjects() const {
  if (FRows.empty()) return;
  auto* self = const_cast<TGClass_GQResultObjects*>(this);
  const int items = int(ItemCount());
  self->ReserveItems(items + qsizetype(FRows.size()));
  // Each row's object joins the item list at the position it had as a row: the index
  // stays true.
  for (std::size_t i = 0; i < FRows.size(); ++i) {
    TRow& row = FRows[i];
    self->Insert(row.Made ? row.Made : MakeRowObject(row, items + int(i)));
    row.Made = nullptr;
  }
  FRows.clear();
  self->FRowSources.clear();
}

void TGClass_GQResultObjects::TGStore(TSWriter& Writer) {
  MakeAllObjects();
  TG_Quarlo::TGStore(Writer);
}

void TGClass_GQResultObjects::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  auto* source = QuarloDynCast<TGClass_GQResultObjects>(Source);
  if (!source || source == this) return;
  // The copy replaced the items: rows of this list's own last run go with them.
  FreeRows();
  FRowSources.clear();
  IndexChanged();
  if (!source->HasRows()) return;
  // The object model's copy took the source's item list only; its rows, which stand after
  // the items, are copied as rows (the source's stay rows too), a row's object made by
  // then copied as that row's object, out of the item list as there.
  FRowSources = source->FRowSources;
  FRows.reserve(source->FRows.size());
  for (const TRow& row : source->FRows) {
    TRow copy{row.Ident, row.Label, nullptr, row.Source, row.Type};
    if (row.Made) {
      TGClass_GQResultObject* o = AddItemOf<TGClass_GQResultObject>(this);
      AtDelete(int(ItemCount()) - 1);
      o->AssignClass(row.Made);
      o->SetIdent(row.Made->Ident());
      o->SortID = row.Made->SortID;
      copy.Made = o;
    }
    FRows.push_back(std::move(copy));
  }
  IndexChanged();
}

void TGClass_GQResultObjects::Compare_BeforeCompare() {
  MakeAllObjects();
  TG_Quarlo::Compare_BeforeCompare();
}

TGXMLNode* TGClass_GQResultObjects::TGStoreXML(TGXMLNode* ParentNode) {
  MakeAllObjects();
  return TG_Quarlo::TGStoreXML(ParentNode);
}

namespace {
// The key of an object in the index: the location part (10 characters) for a location, the
// whole identifier for a measuring point.
QString IndexKey(TGQResultObjectType AType, QStringView AIdent) {
  // Made in one piece: a query's run makes it for every row.
  const bool location = AType == tmofot_location;
  const QStringView part = location ? AIdent.left(InvidProjectLength(AIdent) + 4) : AIdent;
  QString key(part.size() + 1, Qt::Uninitialized);
  key[0] = location ? u'L' : u'M';
  std::copy(part.begin(), part.end(), key.begin() + 1);
  return key;
}
}  // namespace

void TGClass_GQResultObjects::RebuildIndex() const {
  FIndex.clear();
  const int n = Count();
  FIndex.reserve(n);
  // Backwards, so that the first object of a key stands in the index; rows are read as
  // rows.
  for (int i = n - 1; i >= 0; --i) FIndex[IndexKey(TypeAt(i), IdentAt(i))] = i;
  FIndexedCount = n;
}

TGClass_GQResultObject* TGClass_GQResultObjects::FindIndexed(TGQResultObjectType AType, QStringView AIdent) const {
  const QString key = IndexKey(AType, AIdent);
  // Only the object found is made (a row's on its first ask).
  auto matches = [&](int i) {
    const bool same = i >= 0 && i < Count() && TypeAt(i) == AType && IndexKey(AType, IdentAt(i)) == key;
    return same ? Object(i) : nullptr;
  };
  if (FIndexedCount == Count()) {
    const auto it = FIndex.constFind(key);
    if (it == FIndex.cend()) return nullptr;
    if (TGClass_GQResultObject* o = matches(it.value())) return o;
  }
  // The list changed outside Append (deleted, sorted, loaded): index it again.
  RebuildIndex();
  const auto it = FIndex.constFind(key);
  return it == FIndex.cend() ? nullptr : matches(it.value());
}

TGClass_GQResultObject* TGClass_GQResultObjects::FindObject(TGQResultObjectType ObjectType,
                                                            const QString& ObjectID) const {
  if (ObjectType == tmofot_mespoint) return FindIndexed(ObjectType, ObjectID);
  // A location is indexed by its first 10 characters; FindObject wants the whole identifier.
  TGClass_GQResultObject* o = FindIndexed(ObjectType, ObjectID);
  return !o || o->ObjectIdent() == ObjectID ? o : FindObjectLinear(ObjectType, ObjectID);
}

TGClass_GQResultObject* TGClass_GQResultObjects::FindObjectLinear(TGQResultObjectType ObjectType,
                                                                  const QString& ObjectID) const {
  for (int i = 0; i < Count(); ++i)
    if (TypeAt(i) == ObjectType && IdentAt(i) == ObjectID) return Object(i);
  return nullptr;
}

TGClass_GQResultObject* TGClass_GQResultObjects::FindLocationObject(const QString& PRJID, qint32 LOCID) const {
  if (LOCID < 0 || LOCID > 9999) return FindIndexed(tmofot_location, PRJID + IntToStrZeroPad(LOCID, 4));
  if (PRJID.size() > 60) return FindIndexed(tmofot_location, PRJID + IntToStrZeroPad(LOCID, 4));
  // The usual number of up to four digits is written in place beside the project id.
  QChar ident[64];
  QChar* out = std::copy(PRJID.cbegin(), PRJID.cend(), ident);
  for (int divisor = 1000; divisor > 0; divisor /= 10) *out++ = QChar(u'0' + (LOCID / divisor) % 10);
  return FindIndexed(tmofot_location, QStringView(ident, out - ident));
}

TGClass_GQResultObject* TGClass_GQResultObjects::Append(TGQResultObjectType AType, const QString& AINVID,
                                                        const QString& AVisName) {
  // An object goes after the rows before it.
  MakeAllObjects();
  TGClass_GQResultObject* o = nullptr;
  if (!FSpares.empty()) {
    // An object of the previous run, as a new one stands: run-time members as made, its
    // place in the order, the properties below (the only ones it has) set again.
    o = static_cast<TGClass_GQResultObject*>(FSpares.back());
    Insert(o);
    FSpares.pop_back();
    o->SortID = Count();
    o->InitRuntime();
    o->AfterAddCollectionItem();
  } else {
    o = AddItemOf<TGClass_GQResultObject>(this);
  }
  o->SetObjectType(AType);
  o->SetObjectIdent(AINVID);
  o->SetVisName(AVisName);
  NoteAdded(AType, AINVID);
  return o;
}

void TGClass_GQResultObjects::NoteAdded(TGQResultObjectType AType, const QString& AINVID) {
  if (FIndexedCount == Count() - 1) {
    const QString key = IndexKey(AType, AINVID);
    if (!FIndex.contains(key)) FIndex.insert(key, Count() - 1);  // an earlier object of the key stays first
    FIndexedCount = Count();
  } else {
    FIndexedCount = -1;  // built again at the next look-up
  }
}

void TGClass_GQResultObjects::AddRow(TGQResultObjectType AType, QString&& AINVID, QString&& AVisName,
                                     const QString& ASource) {
  if (!FObjectsOnAsk) {
    Append(AType, AINVID, AVisName)->SourceQueryName = ASource;
    return;
  }
  // A run's rows come single query by single query: its name is kept once.
  if (FRowSources.empty() || FRowSources.back() != ASource) FRowSources.push_back(ASource);
  FRows.push_back(TRow{std::move(AINVID), std::move(AVisName), nullptr, quint32(FRowSources.size() - 1), AType});
  NoteAdded(AType, FRows.back().Ident);
}

void TGClass_GQResultObjects::AddLocationRow(const QString& PRJID, qint32 LOCID, QString VisName,
                                             const QString& SourceQueryName) {
  AddRow(tmofot_location, LocationObjectID(PRJID, LOCID), std::move(VisName), SourceQueryName);
}

void TGClass_GQResultObjects::AddMesPointRow(QString AINVID, QString VisName, const QString& SourceQueryName) {
  AddRow(tmofot_mespoint, std::move(AINVID), std::move(VisName), SourceQueryName);
}

TGClass_GQResultObject* TGClass_GQResultObjects::AddLocationObject(const QString& PRJID, qint32 LOCID,
                                                                   const QString& VisName) {
  return Append(tmofot_location, LocationObjectID(PRJID, LOCID), VisName);
}
TGClass_GQResultObject* TGClass_GQResultObjects::AddLocationObject(const QString& AINVID, const QString& VisName) {
  return Append(tmofot_location, AINVID, VisName);
}
TGClass_GQResultObject* TGClass_GQResultObjects::AddMesPointObject(const QString& AINVID, const QString& VisName) {
  return Append(tmofot_mespoint, AINVID, VisName);
}

// What the rows answer is read from them: no object is made.
bool TGClass_GQResultObjects::UseThisProject(const QString& PRJID) const {
  for (int i = 0; i < Count(); ++i) {
    const QString ident = IdentAt(i);
    if (QStringView(ident).left(InvidProjectLength(ident)) == PRJID) return true;
  }
  return false;
}
bool TGClass_GQResultObjects::OnlyLocations() const {
  for (int i = 0; i < Count(); ++i)
    if (TypeAt(i) == tmofot_mespoint) return false;
  return true;
}
bool TGClass_GQResultObjects::OnlyMesPoints() const {
  for (int i = 0; i < Count(); ++i)
    if (TypeAt(i) == tmofot_location) return false;
  return true;
}
void TGClass_GQResultObjects::GetObjectIDs(TStrings& Items) const {
  for (int i = 0; i < Count(); ++i) Items.Add(IdentAt(i));
}
void TGClass_GQResultObjects::GetObjectIDs(TStrings& Items, TStrings* DictionaryNames, const QString& InvType) const {
  for (int i = 0; i < Count(); ++i) {
    const QString ident = IdentAt(i);
    if (!InvType.isEmpty() && !SameText(RecordIdCodePart(ident), InvType)) continue;
    Items.Add(ident);
    if (DictionaryNames) DictionaryNames->Add(ident + u'\t' + LabelAt(i));
  }
}
void TGClass_GQResultObjects::GetObjectIDsDictionary(TStrings& DictionaryNames) const {
  for (int i = 0; i < Count(); ++i) DictionaryNames.Add(IdentAt(i) + u'\t' + LabelAt(i));
}
void TGClass_GQResultObjects::GetObjectINVTypes(TStrings& InvTypesList) const {
  for (int i = 0; i < Count(); ++i)
    if (const QString type = RecordIdCodePart(IdentAt(i)); InvTypesList.IndexOf(type) < 0) InvTypesList.Add(type);
}
void TGClass_GQResultObjects::ResetKeepSequence() {
  // A row not made yet has none: its object is made with the flag cleared.
  for (TGClass_GQResultObject* o : ItemsOf<TGClass_GQResultObject>(this)) o->KeepSequence = false;
  for (TRow& row : FRows)
    if (row.Made) row.Made->KeepSequence = false;
}
void TGClass_GQResultObjects::RemoveUnkeepedSequenceObjects() {
  MakeAllObjects();
  int i = 0;
  while (i < Count()) {
    TGClass_GQResultObject* o = Object(i);
    if (o && !o->KeepSequence) {
      FreeObject(o);
      IndexChanged();
      continue;
    }
    if (o) o->KeepSequence = false;
    ++i;
  }
}

namespace {
// An object that is nothing but what Append sets: a result object with its three property
// items, shown in no view, with no state image. Anything else is freed as before.
bool ReusableResultObject(TG_Object* AItem) {
  const auto* o = QuarloDynCast<TGClass_GQResultObject>(AItem->AsQuarlo());
  return o && o->ClassType() == TGClass_GQResultObject::StaticClass() && o->ItemCount() == 3 &&
         o->StateIndex == -1 && !o->TreeViewUI_Handler() && !o->TreeViewUI_TreeNode() && !o->ListViewUI_Handler() &&
         !o->ListViewUI_ListItem();
}
}  // namespace

void TGClass_GQResultObjects::ClearForReuse() {
  // What the last run did not take goes now; this run's objects wait for the next one.
  FreeSpares();
  QList<TG_Object*> items = DeleteAll();
  // The objects made of rows follow in their order; the rows' texts go now. The row store
  // keeps its room for the next run.
  for (TRow& row : FRows)
    if (row.Made) items.append(std::exchange(row.Made, nullptr));
  FRows.clear();
  FRowSources.clear();
  FSpares.reserve(std::size_t(items.size()));
  // Backwards, so that the next run takes them in their order.
  for (qsizetype i = items.size() - 1; i >= 0; --i) {
    if (ReusableResultObject(items[i])) {
      // Its texts go now, with the rest of the run: kept, they would pin the heap the next
      // run's reading allocates from.
      auto* o = static_cast<TGClass_GQResultObject*>(items[i]);
      o->SetObjectIdent(QString());
      o->SetVisName(QString());
      o->InitRuntime();
      FSpares.push_back(o);
    } else
      items[i]->Free();
  }
  IndexChanged();
}

void TGClass_GQResultObjects::FreeSpares() noexcept {
  const TQuarloItemReleaseScope releases;
  std::vector<TG_Object*> spares;
  spares.swap(FSpares);
  for (TG_Object* o : spares) o->Free();
}

void TGClass_GQResultObjects::FreeRows() noexcept {
  const TQuarloItemReleaseScope releases;
  std::vector<TRow> rows;
  rows.swap(FRows);
  for (TRow& row : rows)
    if (row.Made) row.Made->Free();
}

TGClass_GQResultObjects::~TGClass_GQResultObjects() {
  FreeRows();
  FreeSpares();
}

void TGClass_GQResultObjects::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(2);
  CollectionOptions.CollectionClass = TGClass_GQResultObject::StaticClass();
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
}

// ---------------------------------------------------------------------------------------
// Result

int TGClass_GQResult::CheckAddProject(TGClass_ProjectParams* PrjParams) {
  if (!PrjParams) return -1;
  TGClass_ProjectList* projects = Projects();
  int index = 0;
  for (TGClass_ProjectParams* p : ItemsOf<TGClass_ProjectParams>(projects)) {
    if (p->HasPrjID(PrjParams->PrjID())) return index;
    ++index;
  }
  auto* copy = AddItemOf<TGClass_ProjectParams>(projects);
  copy->AssignClass(PrjParams);
  return index;
}

TGClass_GQResultObjects* TGClass_GQResult::Objects() const {
  TGClass_GQResultObjects* objects = ObjectRows();
  if (objects) objects->MakeAllObjects();
  return objects;
}

void TGClass_GQResult::Clear() {
  ObjectRows()->ClearForReuse();
  Projects()->FreeAll();
}

void TGClass_GQResult::DeleteUnUsedProjects() {
  TGClass_ProjectList* projects = Projects();
  int i = 0;
  while (i < int(projects->ItemCount())) {
    auto* p = ItemAs<TGClass_ProjectParams>(projects, i);
    if (p && !ObjectRows()->UseThisProject(p->PrjID())) {
      projects->FreeObject(p);
      continue;
    }
    ++i;
  }
}
