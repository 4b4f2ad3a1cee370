/*
 * Handles named comparison lists, whose fields hold a value with its unit, and brings a record's
 * value into the unit of such a field so that the two can be compared. A group holds lists and a
 * list holds fields; names are the keys for lookup, for validity and for matching lists and groups
 * in a comparison. Fields are edited through a record with fixed columns, written and read back by
 * a pair of methods that must agree. Unit conversion goes through the global unit system and
 * reports failure instead of giving an unconverted value.
 */
#include "tables/TG_CompList.h"

#include "base/Quarlo.Text.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "tables/TG_Interfaces.h"
#include "tables/TG_TableParts.h"

namespace {
enum : quint16 {
  QX_Lists = 6302,
  QX_List = 6954,
  QX_ListGroup = 6955,
  QX_ListNameEmpty = 6936,
  QX_ListNameExists = 5668,
  QX_GroupNameEmpty = 5667,
  QX_GroupNameExists = 5666,
};
// Returns false in every case, so that a check can record its message and end in one statement.
bool Fail(TTG_ValidInfo& ValidInfo, quint16 Ident) {
  ValidInfo.IsValid = false;
  ValidInfo.ErrorMessage = ResStr(Ident);
  return false;
}
}  // namespace

// --- TGClass_CompListField

QString TGClass_CompListField::FieldLong() const {
  // The long name is not stored in the field but asked from a parent that knows the parameters.
  // Without such a parent it is empty.
  IQuarloCompListParameters* owner = nullptr;
  if (!ParentSupports(owner) || !owner) return {};
  return owner->GetParameterLongName(FieldName());
}

void TGClass_CompListField::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // Moves name, unit and decimals over from the older embedded field definition. A field that
  // already has a name or a unit is left alone, so values set since then are not overwritten and a
  // second run changes nothing.
  if (!FieldName().isEmpty() || !FieldUnitSymbol().isEmpty()) return;
  const TGClass_FieldDef* old = Field_Unused();
  if (!old || (old->Field_Name().isEmpty() && old->Field_Unit().isEmpty())) return;
  SetFieldName(old->Field_Name());
  SetFieldUnitSymbol(old->Field_Unit());
  SetDecimals(old->GetDatabaseUnitDisplayDecimals());
}

// Writes columns 0, 1, 2, 3 and 5 and leaves column 4 untouched. CollectionItemFromRecord relies
// on the same numbers, so the two have to be changed together.
void TGClass_CompListField::CollectionItemToRecord(TG_Quarlo* DestinationRecord) {
  auto* record = dynamic_cast<IQuarloRecord*>(DestinationRecord);
  if (!record) return;
  record->SetValue(0, FieldLong());
  record->SetValue(1, FieldName());
  record->SetValueReal(2, Value());
  record->SetValue(3, FieldUnitSymbol());
  record->SetValueInt(5, Decimals());
}

void TGClass_CompListField::CollectionItemFromRecord(TG_Quarlo* SourceRecord) {
  auto* record = dynamic_cast<IQuarloRecord*>(SourceRecord);
  if (!record) return;
  // Column 0 is not read back, because the long name is derived from the field name in column 1.
  SetFieldName(record->GetValue(1));
  SetValue(record->GetValueReal(2));
  SetFieldUnitSymbol(record->GetValue(3));
  SetDecimals(record->GetValueInt(5));
}

// --- TGClass_CompListFields

TGClass_CompListField* TGClass_CompListFields::Field(int AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? ItemAs<TGClass_CompListField>(this, AIndex) : nullptr;
}

// Appends without looking for an equal name; FIELD_Get would then find the earlier field. Decimals
// are not set here.
TGClass_CompListField* TGClass_CompListFields::AddField(const QString& AFieldName, double AValue,
                                                        const QString& AUnitSymbol) {
  auto* field = AddItemOf<TGClass_CompListField>(this);
  field->SetFieldName(AFieldName);
  field->SetValue(AValue);
  field->SetFieldUnitSymbol(AUnitSymbol);
  return field;
}

TGClass_CompListField* TGClass_CompListFields::FIELD_Get(const QString& AFieldName) const {
  // The comparison is exact, including case, and the first match wins. The null result for an
  // unknown name has to be handled by the caller.
  for (TGClass_CompListField* f : ItemsOf<TGClass_CompListField>(this))
    if (f->FieldName() == AFieldName) return f;
  return nullptr;
}

void TGClass_CompListFields::FIELD_GetNameList(QStringList& AList) const {
  for (TGClass_CompListField* f : ItemsOf<TGClass_CompListField>(this)) AList << f->FieldName();
}

void TGClass_CompListFields::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_CompListField::StaticClass();
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions(tcfb_allbuttons);
  // A list of fields is meant to keep at least one entry, unlike the list of formulas, which may
  // be empty.
  CollectionOptions.MinItemCount = 1;
  CollectionOptions.PropsMsg = 0;
}

// --- TGClass_CompList

QString TGClass_CompList::GetUserClassName() { return ListName().isEmpty() ? ResStr(QX_List) : ListName(); }

bool TGClass_CompList::CollectionCompareItemID(QString& ID) {
  ID = ListName();
  return true;
}

bool TGClass_CompList::ClassIsValid(TG_Quarlo*, TTG_ValidInfo& ValidInfo) {
  if (ListName().isEmpty()) return Fail(ValidInfo, QX_ListNameEmpty);
  if (auto* lists = QuarloDynCast<TGClass_CompLists>(ParentQuarlo)) {
    // The first of two lists named alike stays valid; the later one is the duplicate.
    for (TGClass_CompList* other : ItemsOf<TGClass_CompList>(lists)) {
      // Stopping here also keeps the list from being compared with itself. With lists named "A",
      // "B", "A" the first finds nothing before it and is valid, while the third meets the first
      // and fails.
      if (other == this) break;
      if (other->ListName() == ListName()) return Fail(ValidInfo, QX_ListNameExists);
    }
  }
  return true;
}

bool TGClass_CompList::GetDisplayCompareFrame() {
  // The frame is wanted only when a comparison has been made and found the same class with
  // differing children. Without comparison data the answer is false.
  const TG_QuarloCompare* info = CompListFields()->Compare_CompareInfo();
  return info && info->CompareState() == ccmpst_SameClassChildsDifferent;
}

// --- TGClass_CompLists

TGClass_CompList* TGClass_CompLists::List(int AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? ItemAs<TGClass_CompList>(this, AIndex) : nullptr;
}

TGClass_CompList* TGClass_CompLists::AddList(const QString& AListName, const QString& AShort) {
  auto* list = AddItemOf<TGClass_CompList>(this);
  list->SetListName(AListName);
  list->SetShort(AShort);
  return list;
}

TGClass_CompList* TGClass_CompLists::COMPLIST_Get(const QString& AListName) const {
  for (TGClass_CompList* l : ItemsOf<TGClass_CompList>(this))
    if (l->ListName() == AListName) return l;
  return nullptr;
}

QString TGClass_CompLists::GetUserClassName() { return ResStr(QX_Lists); }

void TGClass_CompLists::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_CompList::StaticClass();
  CollectionOptions.MinItemCount = 1;
  CollectionOptions.OrderImportant = false;
  // Whether system data may be edited decides which buttons the frame shows; the other options are
  // the same in both cases.
  CollectionOptions.CollectionFrameOption =
      SystemDataEditAllowed() ? TCollectionFrameOptions(tcfb_hideworkbutton) : TCollectionFrameOptions(tcfb_hidebuttons);
}

// --- TGClass_CompListGroup

void TGClass_CompListGroup::COMPLIST_GetListNames(QStringList& AList) const {
  for (TGClass_CompList* l : ItemsOf<TGClass_CompList>(CompLists())) AList << l->ListName();
}

// Gives the record's value in the unit of the list field. If the unit system converts mg/l to
// µg/l, a record value of 0.5 becomes 500 for a list field in µg/l. On false, RecordCompareValue
// keeps what it held before, so callers must test the result first.
bool TGClass_CompListGroup::LISTCOMPARE_TryGetRecordCompareValue(double RecordValue,
                                                                 const TGClass_FieldDef* RecordFieldDef,
                                                                 const TGClass_CompListField* CompListField,
                                                                 double& RecordCompareValue) const {
  if (!RecordFieldDef || !CompListField) return false;
  const QString recordUnit = RecordFieldDef->Field_Unit();
  const QString listUnit = CompListField->FieldUnitSymbol();
  TGClass_GUnitSystem* units = GlobalUnitSystem();
  // Without a unit system a unit is only the same as itself.
  if (recordUnit == listUnit || (units && units->SameUnit(recordUnit, listUnit))) {
    RecordCompareValue = RecordValue;
    return true;
  }
  if (!units || !units->IsConvertable(recordUnit, listUnit)) return false;
  // The conversion writes to a local variable, so a failed one cannot leave a half-finished value
  // in the caller's.
  double converted = 0;
  if (!units->Convert(recordUnit, listUnit, RecordValue, converted)) return false;
  RecordCompareValue = converted;
  return true;
}

QString TGClass_CompListGroup::GetUserClassName() {
  return GroupName().isEmpty() ? ResStr(QX_ListGroup) : GroupName();
}

bool TGClass_CompListGroup::CollectionCompareItemID(QString& ID) {
  ID = GroupName();
  return true;
}

bool TGClass_CompListGroup::ClassIsValid(TG_Quarlo*, TTG_ValidInfo& ValidInfo) {
  if (GroupName().isEmpty()) return Fail(ValidInfo, QX_GroupNameEmpty);
  if (TG_Quarlo* owner = ParentQuarlo) {
    // The same rule as for lists: only groups before this one are looked at, so the later of two
    // equal names is the invalid one. The owner is known only as a TG_Quarlo, hence the null test
    // on the child before its name is read.
    for (int i = 0; i < owner->Count(); ++i) {
      auto* other = ItemAs<TGClass_CompListGroup>(owner, i);
      if (other == this) break;
      if (other && other->GroupName() == GroupName()) return Fail(ValidInfo, QX_GroupNameExists);
    }
  }
  return true;
}

void TGClass_CompListGroup::TreeViewUI_CreateChildNodes() {
  // The lists are hung directly below the group, without a node for the collection that holds
  // them.
  for (TGClass_CompList* l : ItemsOf<TGClass_CompList>(CompLists())) TreeViewUI_AddChildNode(l, nullptr);
}
