/*
 * Fills, searches and sorts the small collections of an object type and turns their contents into
 * display texts. Version option sets are kept newest first by sorting them on loading and before
 * storing, and the error check for a given version depends on that order. Sets added in between
 * are not sorted in by themselves. For opening a database, the sets that apply are copied into a
 * second collection and marked with the object type's name and versions; that collection can then
 * be asked for errors and their texts. Input categories and plain texts have no such order rule.
 */
#include "objecttypes/TG_ObjectTypeParts.h"

#include <algorithm>

#include "base/Codes.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 QX_DataCollectionCategories = 2758;
constexpr quint16 QX_DoubleClickToEdit = 3256;
constexpr quint16 QX_NotSelected = 2454;
constexpr quint16 QX_VersionOption = 8763;
constexpr quint16 QX_VersionOptions = 8760;
constexpr quint16 QX_CannotOpenWithoutUpdates = 8797;
constexpr quint16 QX_DatabasePrepared = 6085;
constexpr quint16 QX_OlderVersionsWillNotWork = 1067;
constexpr quint16 QX_Tables = 1137;
constexpr quint16 QX_LinkedObjectTypes = 10430;
// These two ids tell a string collection which kind of parent holds it, and with that which title
// and image it shows.
constexpr qint32 kObjectTypeClassID = 818;
constexpr qint32 kCompareObjectTypeClassID = 1532;

// CompareVersionTexts in full mode: 0 lower, 1 equal, 2 higher, 3 invalid.
constexpr int kLower = 0;
constexpr int kHigher = 2;
}  // namespace

// ---------------------------------------------------------------------------------------
// Input categories

TGClass_ObjectTypeInputCategory* TGClass_ObjectTypeInputCategories::Category(int Index) const {
  return ItemAs<TGClass_ObjectTypeInputCategory>(this, Index);
}

// The code is not checked against existing ones, so the same code twice gives two categories. Ask
// HasCategoryCode first where codes must stay unique.
TGClass_ObjectTypeInputCategory* TGClass_ObjectTypeInputCategories::AddCategory(const QString& ACode,
                                                                               const QString& AName) {
  auto* c = AddItemOf<TGClass_ObjectTypeInputCategory>(this);
  c->SetCategoryCode(ACode);
  c->SetCategoryName(AName);
  return c;
}

// Codes "A" and "B" give "A,B"; an empty collection gives an empty text.
QString TGClass_ObjectTypeInputCategories::GetInputCategoriesCodes() const {
  QStringList codes;
  for (TGClass_ObjectTypeInputCategory* c : ItemsOf<TGClass_ObjectTypeInputCategory>(this))
    codes << c->CategoryCode();
  return codes.join(u',');
}

// The attached object is the category itself, not a copy, so the list entries must not be used
// after the category is gone.
void TGClass_ObjectTypeInputCategories::GetCategoriesNames(TStringList& List) const {
  List.BeginUpdate();
  for (TGClass_ObjectTypeInputCategory* c : ItemsOf<TGClass_ObjectTypeInputCategory>(this))
    List.AddObject(c->CategoryName() + QStringLiteral(" [") + c->CategoryCode() + QStringLiteral("]"), c);
  List.EndUpdate();
}

// The leading entry has no category attached, which tells it apart from the real ones. In a list
// that was empty before, category i stands at position i + 1.
void TGClass_ObjectTypeInputCategories::GetCategoriesNamesDefault(TStringList& List) const {
  List.Add(QStringLiteral("(") + ResStr(QX_NotSelected) + QStringLiteral(")"));
  GetCategoriesNames(List);
}

bool TGClass_ObjectTypeInputCategories::HasCategoryCode(const QString& ACode) const {
  for (TGClass_ObjectTypeInputCategory* c : ItemsOf<TGClass_ObjectTypeInputCategory>(this))
    if (c->CategoryCode() == ACode) return true;
  return false;
}

QString TGClass_ObjectTypeInputCategories::GetUserClassName() { return ResStr(QX_DataCollectionCategories); }

// The base class fills the options first; the assignments after it replace its values and would be
// lost in the opposite order.
void TGClass_ObjectTypeInputCategories::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = tcfb_allbuttons | tcfb_hideworkbutton;
  CollectionOptions.CollectionClass = TGClass_ObjectTypeInputCategory::StaticClass();
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = QX_DoubleClickToEdit;
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.OrderImportant = false;
}

// ---------------------------------------------------------------------------------------
// Version option sets

QString TGClass_ObjectTypeVersionOptionSet::GetUserClassName() {
  // A new set already carries "1.0.0", so the general title appears only if the version text was
  // emptied.
  const QString v = VersionStr();
  return v.isEmpty() ? ResStr(QX_VersionOption) : v;
}

void TGClass_ObjectTypeVersionOptionSet::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(10949);
}

// The three texts are not declared as properties, so they are copied by hand here. A new run-time
// member has to be added to this list as well. A source of another class leaves them unchanged.
void TGClass_ObjectTypeVersionOptionSet::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (auto* s = QuarloDynCast<TGClass_ObjectTypeVersionOptionSet>(Source)) {
    FOTLongName = s->FOTLongName;
    FDBVersionStr = s->FDBVersionStr;
    FSysVersionStr = s->FSysVersionStr;
  }
}

TGClass_ObjectTypeVersionOptionSet* TGClass_ObjectTypeVersionOptionSets::Set(int Index) const {
  return ItemAs<TGClass_ObjectTypeVersionOptionSet>(this, Index);
}

TGClass_ObjectTypeVersionOptionSet* TGClass_ObjectTypeVersionOptionSets::AddSet(const QString& AVersionStr) {
  auto* s = AddItemOf<TGClass_ObjectTypeVersionOptionSet>(this);
  s->SetVersionStr(AVersionStr);
  return s;
}

// Takes all items out, sorts them and puts the same objects back, so pointers to the sets stay
// valid. Sets with equal versions keep their order because the sort is stable.
void TGClass_ObjectTypeVersionOptionSets::SortByVersion() {
  if (Count() <= 1) return;
  QList<TG_Object*> items = DeleteAll();
  std::stable_sort(items.begin(), items.end(), [](TG_Object* a, TG_Object* b) {
    auto* sa = QuarloDynCast<TGClass_ObjectTypeVersionOptionSet>(a);
    auto* sb = QuarloDynCast<TGClass_ObjectTypeVersionOptionSet>(b);
    if (!sa || !sb) return false;
    // True puts a in front of b: "2.0.0" against "1.5.0" compares as higher, so 2.0.0 comes first.
    return CompareVersionTexts(sa->VersionStr(), sb->VersionStr(), true) == kHigher;
  });
  for (TG_Object* item : items) Insert(item);
}

// Establishes the newest-first order as soon as the collection is loaded. Code that adds sets
// later has to call SortByVersion before it uses HasError with a version.
void TGClass_ObjectTypeVersionOptionSets::InitRuntime() {
  TG_Quarlo::InitRuntime();
  SortByVersion();
}

// Sets added since loading are brought into order here, so the collection is stored sorted.
void TGClass_ObjectTypeVersionOptionSets::BeforeTGStore() {
  TG_Quarlo::BeforeTGStore();
  SortByVersion();
}

// Copies into AVersionSets each set for the given action whose valid version the database does not
// exceed. The target is not cleared, so the results for several object types can be gathered in
// one collection.
void TGClass_ObjectTypeVersionOptionSets::GetObjectTypeValidVersionMessage(
    const QString& AObjectTypeVersionStrDB, const QString& AObjectTypeVersionStrSys, const QString& AOTLongName,
    TActionType AActionType, TGClass_ObjectTypeVersionOptionSets* AVersionSets) {
  if (!AVersionSets || Count() == 0) return;
  for (TGClass_ObjectTypeVersionOptionSet* s : ItemsOf<TGClass_ObjectTypeVersionOptionSet>(this)) {
    if (s->ActionType() != AActionType) continue;
    // A set without a valid version is a plain history entry and sets no condition.
    if (s->ValidVersion().isEmpty()) continue;
    // Only a higher database version escapes the message. With a valid version of 2.0.0, a
    // database at 2.1.0 is skipped, while 2.0.0 and 1.9.0 are both collected. An empty database
    // version is collected as well.
    if (!AObjectTypeVersionStrDB.isEmpty() &&
        CompareVersionTexts(AObjectTypeVersionStrDB, s->ValidVersion(), true) == kHigher)
      continue;
    auto* copy = QuarloDynCast<TGClass_ObjectTypeVersionOptionSet>(AVersionSets->AddClassCopyToCollection(s));
    if (!copy) continue;
    // The marks go on the copy; the set in this collection stays as it was.
    copy->SetOTLongName(AOTLongName);
    copy->SetDBVersionStr(AObjectTypeVersionStrDB);
    copy->SetSysVersionStr(AObjectTypeVersionStrSys);
  }
}

// The heading is returned even if no set is an error, so ask HasError first. The names come from
// OTLongName, which is filled in sets collected by GetObjectTypeValidVersionMessage.
QString TGClass_ObjectTypeVersionOptionSets::GetErrorTexts(const QString& ADatabaseName) const {
  QString result = ResStrFmt(QX_CannotOpenWithoutUpdates, {ADatabaseName});
  for (TGClass_ObjectTypeVersionOptionSet* s : ItemsOf<TGClass_ObjectTypeVersionOptionSet>(this)) {
    if (s->ErrorType() != et_Error) continue;
    result += QStringLiteral("\r\n") + s->OTLongName() + QStringLiteral(": ") +
              s->ValidVersionMessage()->GetUIString(gstr_automatic) + QStringLiteral("; ");
  }
  return result;
}

bool TGClass_ObjectTypeVersionOptionSets::HasError() const {
  for (TGClass_ObjectTypeVersionOptionSet* s : ItemsOf<TGClass_ObjectTypeVersionOptionSet>(this))
    if (s->ErrorType() == et_Error) return true;
  return false;
}

// Looks for an error among the sets newer than AVersionStr and relies on the newest-first order.
// Take 3.0.0 as a warning and 2.0.0 as an error: from 1.5.0 the walk passes 3.0.0 and returns true
// at 2.0.0; from 2.0.0 it stops at the equal version with false.
bool TGClass_ObjectTypeVersionOptionSets::HasError(const QString& AVersionStr) const {
  for (TGClass_ObjectTypeVersionOptionSet* s : ItemsOf<TGClass_ObjectTypeVersionOptionSet>(this)) {
    // The first set that is not newer ends the search, since all after it are older still. A
    // version text that cannot be compared also ends it with false.
    if (CompareVersionTexts(AVersionStr, s->VersionStr(), true) != kLower) return false;
    if (s->ErrorType() == et_Error) return true;
  }
  return false;
}

// Scans every set and so does not depend on the order. The result never falls below "1.0.0", which
// is also the answer for an empty collection.
QString TGClass_ObjectTypeVersionOptionSets::GetLastVersionStr() const {
  QString result = QStringLiteral("1.0.0");
  for (TGClass_ObjectTypeVersionOptionSet* s : ItemsOf<TGClass_ObjectTypeVersionOptionSet>(this))
    if (CompareVersionTexts(result, s->VersionStr(), true) == kLower) result = s->VersionStr();
  return result;
}

// Puts a new set at the front whatever its version; the next sort moves it to its place. An empty
// text counts as "1.0.0".
void TGClass_ObjectTypeVersionOptionSets::PrepareVersionStrFromDB(const QString& AVersionStr) {
  auto* s = QuarloCast<TGClass_ObjectTypeVersionOptionSet>(
      InsertClassToCollection(0, TGClass_ObjectTypeVersionOptionSet::StaticClass()));
  s->SetVersionStr(AVersionStr.isEmpty() ? QStringLiteral("1.0.0") : AVersionStr);
}

void TGClass_ObjectTypeVersionOptionSets::GetChangeLog(const QString& AStartVersionStr, TStringList& AList) const {
  // The sets newer than the start version, in the collection's order (newest first): the
  // changes between a database's object type version and the system's.
  AList.Clear();
  for (TGClass_ObjectTypeVersionOptionSet* s : ItemsOf<TGClass_ObjectTypeVersionOptionSet>(this)) {
    // Skips instead of stopping, so unlike HasError it also finds all newer sets in an unsorted
    // collection. The start version itself is left out: from 2.0.0, with sets 3.0.0, 2.0.0 and
    // 1.0.0, only 3.0.0 is listed.
    if (CompareVersionTexts(AStartVersionStr, s->VersionStr(), true) != kLower) continue;
    AList.Add(s->VersionStr() + QStringLiteral(": ") + s->VersionMessage()->GetString(gstr_automatic));
    // An empty line follows each entry, so the list holds two lines per set.
    AList.Add(QString());
  }
}

// AVersion becomes the major number: 12 gives a set "12.0.0". It is marked as an error, so
// HasError reports it for any valid version below that once the sets are sorted.
void TGClass_ObjectTypeVersionOptionSets::AddDBVersion(qint32 AVersion) {
  TGClass_ObjectTypeVersionOptionSet* s = AddSet(QString::number(AVersion) + QStringLiteral(".0.0"));
  s->SetErrorType(et_Error);
  s->VersionMessage()->SetString(gstr_german, ResStrFmt(QX_DatabasePrepared, {QStringLiteral("10.0")}) +
                                                  QStringLiteral("\r\n") + ResStr(QX_OlderVersionsWillNotWork));
}

QString TGClass_ObjectTypeVersionOptionSets::GetUserClassName() { return ResStr(QX_VersionOptions); }

void TGClass_ObjectTypeVersionOptionSets::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = tcfb_allbuttons;
  CollectionOptions.CollectionClass = TGClass_ObjectTypeVersionOptionSet::StaticClass();
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.OrderImportant = false;
}

// ---------------------------------------------------------------------------------------
// String collection

QString TGClass_Strings::GetString(int AIndex) const {
  // At checks the index and throws outside the range; an item of another class gives an empty text
  // instead.
  TG_Object* item = At(AIndex);
  auto* s = QuarloDynCast<TGClass_String>(item);
  return s ? s->StringValue() : QString();
}

bool TGClass_Strings::HasString(const QString& ASearchstring, bool AIgnoreCase) const {
  for (TGClass_String* s : ItemsOf<TGClass_String>(this))
    if (AIgnoreCase ? SameText(s->StringValue(), ASearchstring) : s->StringValue() == ASearchstring) return true;
  return false;
}

void TGClass_Strings::AddString(const QString& AString) { AddItemOf<TGClass_String>(this)->SetStringValue(AString); }

void TGClass_Strings::AddStrings(const TStringList& AList, bool ADoClear) {
  // Clearing destroys the existing items, so pointers to them end here. Without it the texts are
  // appended, duplicates included.
  if (ADoClear) FreeAll();
  for (int i = 0; i < AList.Count(); ++i) AddString(AList[i]);
}

void TGClass_Strings::AddStrings(const TGClass_StringList& AList, bool ADoClear) {
  if (ADoClear) FreeAll();
  for (qsizetype i = 0; i < AList.Count(); ++i) AddString(AList.GetString(i));
}

void TGClass_Strings::AsItems(TStringList& AList) const {
  for (TGClass_String* s : ItemsOf<TGClass_String>(this)) AList.Add(s->StringValue());
}

// The same class serves two owners, and only the direct parent decides the title. Under any other
// parent it is empty.
QString TGClass_Strings::GetUserClassName() {
  if (HasAsDirectParent(kObjectTypeClassID)) return ResStr(QX_Tables);
  if (HasAsDirectParent(kCompareObjectTypeClassID)) return ResStr(QX_LinkedObjectTypes);
  return {};
}

qint32 TGClass_Strings::GetImageIndex() { return HasAsDirectParent(kCompareObjectTypeClassID) ? 126 : 0; }

void TGClass_Strings::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = tcfb_allbuttons;
  CollectionOptions.CollectionClass = TGClass_String::StaticClass();
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.OrderImportant = false;
}
