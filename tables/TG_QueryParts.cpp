/*
 * Turns lists of stored field names into comma-separated field lists and ORDER BY texts, and tells
 * the user interface how to show these lists and the template parts. Names are stored unchecked by
 * the add methods and are checked only when a text or select list is built, so a bad name surfaces
 * there and not on entry. The select lists are meant to accumulate in one caller-owned list:
 * visuals append without looking, while sort and result fields skip names already present, so
 * visuals should go first. Several captions and frames also depend on whether the object hangs
 * below a parent with kGQFrameQueriesClassID.
 */
#include "tables/TG_QueryParts.h"

#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableParts.h"

namespace {
constexpr quint16 QX_NotDefined = 3469;
constexpr quint16 QX_DoubleClickHint = 3256;

// Must run after the inherited GetCollectionClassInfo, as the callers do, so that these values
// replace whatever the base class set. A minimum of 0 lets a list be emptied completely.
void PartCollectionInfo(TCollectionOptions& CollectionOptions, TG_QuarloClass AItemClass) {
  CollectionOptions.CollectionFrameOption = tcfb_allbuttons;
  CollectionOptions.CollectionClass = AItemClass;
  CollectionOptions.PropsMsg = GQPartChangeMsg;
  CollectionOptions.HintRes = QX_DoubleClickHint;
  CollectionOptions.MinItemCount = 0;
}
// Compares the whole text, so "NAME" and "INV.NAME" count as two different entries even if they
// mean the same column.
bool InList(const QStringList& AList, const QString& AName) {
  for (const QString& s : AList)
    if (SameText(s, AName)) return true;
  return false;
}
// The name is checked before anything is appended, so an unacceptable name never gets into the
// text. Adding "INV.NR" descending and then "NAME" ascending gives "INV.NR DESC, NAME"; ascending
// order is left unwritten because it is the SQL default.
void AppendOrderItem(QString& AResult, const QString& AName, bool ADescending) {
  CheckQueryFieldName(AName);
  if (!AResult.isEmpty()) AResult += QStringLiteral(", ");
  AResult += AName;
  if (ADescending) AResult += QStringLiteral(" DESC");
}
// Compares only the qualifier of each name. An item stored as "NAME" has an empty table name, so
// it is not found under any real table.
template <class TItem>
bool AnyItemOfTable(const TG_Quarlo* AList, const QString& ATableName) {
  for (TItem* item : ItemsOf<TItem>(AList))
    if (SameText(QueryFieldTableName(item->FieldName()), ATableName)) return true;
  return false;
}
}  // namespace

void CheckQueryFieldName(const QString& AName) {
  // Empty parts are kept by the split: "INV." becomes "INV" and "", and both go through the check
  // below. "A.B.C" gives three parts and is passed on whole, with its dots, which no single SQL
  // name may contain.
  const QStringList parts = AName.split(u'.');
  // More than one ".": the whole name is refused.
  if (parts.size() > 2) CheckFieldSQLName(AName);
  for (const QString& part : parts) CheckFieldSQLName(part);
}
QString QueryFieldTableName(const QString& AName) {
  const qsizetype dot = AName.indexOf(u'.');
  return dot < 0 ? QString() : AName.left(dot);
}

// ---------------------------------------------------------------------------------------
QString TGClass_GQVisual::GetUserClassName() {
  // ExtendText follows the field name without a separator, so any space or bracket has to be part
  // of it. In this code it only reaches the caption, not the SQL texts.
  return FieldName().isEmpty() ? ResStr(QX_NotDefined) : FieldName() + ExtendText();
}
qint32 TGClass_GQVisual::GetImageIndex() {
  switch (SortType()) {
    case gqvs_AscSort: return 254;
    case gqvs_DescSort: return 255;
    default: return 155;
  }
}
void TGClass_GQVisual::InitHelp() { SetHelpClassID(10756); }
bool TGClass_GQVisual::CollectionCompareItemID(QString& ID) {
  ID = FieldName();
  return true;
}

TGClass_GQVisual* TGClass_GQVisuals::AddVisual() { return AddItemOf<TGClass_GQVisual>(this); }
// The new item keeps the default SortType gqvs_AscSort, so a field added by name alone also takes
// part in GetOrderBy. Use the overload with a sort type and pass gqvs_NoSort for a field that is
// only shown.
TGClass_GQVisual* TGClass_GQVisuals::AddVisual(const QString& FieldName) {
  TGClass_GQVisual* v = AddVisual();
  v->SetFieldName(FieldName);
  return v;
}
TGClass_GQVisual* TGClass_GQVisuals::AddVisual(const QString& FieldName, const QString& ExtendText) {
  TGClass_GQVisual* v = AddVisual(FieldName);
  v->SetExtendText(ExtendText);
  return v;
}
TGClass_GQVisual* TGClass_GQVisuals::AddVisual(const QString& FieldName, const QString& ExtendText,
                                               TGQ_VisualSort SortType) {
  TGClass_GQVisual* v = AddVisual(FieldName, ExtendText);
  v->SetSortType(SortType);
  return v;
}
bool TGClass_GQVisuals::HasTable(const QString& ATableName) const {
  return AnyItemOfTable<TGClass_GQVisual>(this, ATableName);
}
QString TGClass_GQVisuals::GetFieldList() const {
  QStringList names;
  for (TGClass_GQVisual* v : ItemsOf<TGClass_GQVisual>(this)) {
    if (v->FieldName().isEmpty()) continue;
    CheckQueryFieldName(v->FieldName());
    names << v->FieldName();
  }
  return names.join(QStringLiteral(", "));
}
void TGClass_GQVisuals::AddToSelectList(QStringList& List) const {
  for (TGClass_GQVisual* v : ItemsOf<TGClass_GQVisual>(this)) {
    if (v->FieldName().isEmpty()) continue;
    CheckQueryFieldName(v->FieldName());
    List << v->FieldName();
  }
}
// Returns the bare item list without the words ORDER BY, and an empty string when nothing is
// sorted; the caller has to leave out the clause then. List order decides sort priority.
QString TGClass_GQVisuals::GetOrderBy() const {
  QString result;
  for (TGClass_GQVisual* v : ItemsOf<TGClass_GQVisual>(this))
    if (!v->FieldName().isEmpty() && v->SortType() != gqvs_NoSort)
      AppendOrderItem(result, v->FieldName(), v->SortType() == gqvs_DescSort);
  return result;
}
// Needs no separate test for empty names, since an item must match an entry of AFieldList. The
// order comes from the collection, not from AFieldList: items A, B with the list "B", "A" still
// give "A, B".
QString TGClass_GQVisuals::GetOrderBy(const QStringList& AFieldList) const {
  QString result;
  for (TGClass_GQVisual* v : ItemsOf<TGClass_GQVisual>(this))
    if (InList(AFieldList, v->FieldName()) && v->SortType() != gqvs_NoSort)
      AppendOrderItem(result, v->FieldName(), v->SortType() == gqvs_DescSort);
  return result;
}
QString TGClass_GQVisuals::GetUserClassName() { return ResStr(1950); }
void TGClass_GQVisuals::InitHelp() { SetHelpClassID(6934); }
void TGClass_GQVisuals::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  PartCollectionInfo(CollectionOptions, TGClass_GQVisual::StaticClass());
}

// ---------------------------------------------------------------------------------------
QString TGClass_GQOrder::GetUserClassName() {
  return FieldName().isEmpty() ? ResStr(QX_NotDefined) : FieldName();
}
void TGClass_GQOrder::InitHelp() { SetHelpClassID(6951); }
bool TGClass_GQOrder::CollectionCompareItemID(QString& ID) {
  ID = FieldName();
  return true;
}

TGClass_GQOrder* TGClass_GQOrders::AddOrder() { return AddItemOf<TGClass_GQOrder>(this); }
TGClass_GQOrder* TGClass_GQOrders::AddOrder(const QString& FieldName) {
  TGClass_GQOrder* o = AddOrder();
  o->SetFieldName(FieldName);
  return o;
}
// One collection serves two targets: ForQOM selects the flag that is tested, so the same items can
// give different texts. An item with UseQOM off and UseDB on appears only when ForQOM is false.
QString TGClass_GQOrders::GetOrderBy(bool ForQOM) const {
  QString result;
  for (TGClass_GQOrder* o : ItemsOf<TGClass_GQOrder>(this))
    if (!o->FieldName().isEmpty() && o->Applies(ForQOM))
      AppendOrderItem(result, o->FieldName(), o->SortType() == gqvo_DescSort);
  return result;
}
QString TGClass_GQOrders::GetOrderBy(bool ForQOM, const QStringList& AFieldList) const {
  QString result;
  for (TGClass_GQOrder* o : ItemsOf<TGClass_GQOrder>(this))
    if (InList(AFieldList, o->FieldName()) && o->Applies(ForQOM))
      AppendOrderItem(result, o->FieldName(), o->SortType() == gqvo_DescSort);
  return result;
}
bool TGClass_GQOrders::HasTable(const QString& ATableName) const {
  return AnyItemOfTable<TGClass_GQOrder>(this, ATableName);
}
// With List holding "inv.name" and the items "INV.NAME" and "NR", only "NR" is added, because case
// is ignored. If a name fails the check, the names appended before it stay in List.
void TGClass_GQOrders::AddToSelectList(bool ForQOM, QStringList& List) const {
  for (TGClass_GQOrder* o : ItemsOf<TGClass_GQOrder>(this)) {
    if (o->FieldName().isEmpty() || !o->Applies(ForQOM) || InList(List, o->FieldName())) continue;
    CheckQueryFieldName(o->FieldName());
    List << o->FieldName();
  }
}
QString TGClass_GQOrders::GetUserClassName() { return ResStr(3584); }
void TGClass_GQOrders::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  PartCollectionInfo(CollectionOptions, TGClass_GQOrder::StaticClass());
}

// ---------------------------------------------------------------------------------------
QString TGClass_GQResultField::GetUserClassName() {
  return FieldName().isEmpty() ? ResStr(QX_NotDefined) : FieldName();
}
void TGClass_GQResultField::InitHelp() { SetHelpClassID(6958); }

TGClass_GQResultField* TGClass_GQResultFields::AddResultField(const QString& FieldName) {
  TGClass_GQResultField* r = AddItemOf<TGClass_GQResultField>(this);
  r->SetFieldName(FieldName);
  return r;
}
bool TGClass_GQResultFields::HasTable(const QString& ATableName) const {
  return AnyItemOfTable<TGClass_GQResultField>(this, ATableName);
}
// The test runs against the growing List, so a name repeated within this collection is also added
// just once.
void TGClass_GQResultFields::AddToSelectList(QStringList& List) const {
  for (TGClass_GQResultField* r : ItemsOf<TGClass_GQResultField>(this)) {
    if (r->FieldName().isEmpty() || InList(List, r->FieldName())) continue;
    CheckQueryFieldName(r->FieldName());
    List << r->FieldName();
  }
}
// Below a kGQFrameQueriesClassID parent the caption is the plain text 3036; elsewhere text 5830
// follows in brackets.
QString TGClass_GQResultFields::GetUserClassName() {
  if (HasAsParent(kGQFrameQueriesClassID)) return ResStr(3036);
  return ResStr(3036) + QStringLiteral(" (") + ResStr(5830) + u')';
}
void TGClass_GQResultFields::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  PartCollectionInfo(CollectionOptions, TGClass_GQResultField::StaticClass());
}

// ---------------------------------------------------------------------------------------
QString TGClass_GQTemplateJoin::GetUserClassName() { return ResStr(3473); }
QString TGClass_GQTemplateDestFields::GetUserClassName() { return ResStr(3036); }
TG_QuarloClass TGClass_GQTemplateDestFields::GetFrameClass(TG_Quarlo* ReferenzType) {
  // The answer depends on the current position in the object tree, so the frame can differ before
  // and after the object is attached to its parent.
  if (HasAsParent(kGQFrameQueriesClassID)) return TGFrame_GISQueryTemplateDestFields::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}
QString TGClass_GQTemplateWhereFields::GetUserClassName() { return ResStr(3474); }

// Decides both the frame and the child nodes of the template, which keeps the two consistent.
bool TGClass_GQTemplateDef::IsInGraphic() const { return HasAsParent(kGQFrameQueriesClassID); }
// Both columns are needed together: with DestPRJIDField set and DestLOCIDField empty this is
// false, and Dest_Fields_Defined then depends on DestINVIDField alone.
bool TGClass_GQTemplateDef::Dest_PRJIDLOCID_Defined() const {
  return !TemplateDestFields()->DestPRJIDField().isEmpty() && !TemplateDestFields()->DestLOCIDField().isEmpty();
}
bool TGClass_GQTemplateDef::Dest_INVID_Defined() const { return !TemplateDestFields()->DestINVIDField().isEmpty(); }
QString TGClass_GQTemplateDef::GetUserClassName() { return ResStr(3219); }
TG_QuarloClass TGClass_GQTemplateDef::GetFrameClass(TG_Quarlo* ReferenzType) {
  if (IsInGraphic()) return TGFrame_GQTemplateDefGraphic::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}

// The join and the destination fields; the where fields only outside a graphic.
void TGClass_GQTemplateDef::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(TemplateJoin());
  TreeViewUI_AddChildClass(TemplateDestFields());
  if (!IsInGraphic()) TreeViewUI_AddChildClass(TemplateWhereFields());
}

QString TGClass_UserSQLFieldMapping::GetUserClassName() { return ResStr(6513); }
QString TGClass_GQUserSQL::GetUserClassName() { return ResStr(1949); }
void TGClass_GQUserSQL::InitHelp() { SetHelpClassID(11505); }
