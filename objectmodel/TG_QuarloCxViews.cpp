#include "objectmodel/TG_QuarloCxViews.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include <algorithm>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.CollectionOptions.h"

namespace {

constexpr quint16 kMsgUserDefinedView = 8808;
constexpr quint16 kMsgLongFieldName = 6301;
constexpr quint16 kMsgShortFieldName = 6312;
constexpr quint16 kMsgWithoutUnits = 5291;
constexpr quint16 kMsgWithUnits = 5290;

// A collection of ItemClass with the frame's usual buttons.
void DescribeCollection(TCollectionOptions& options, TG_QuarloClass ItemClass) {
  options.CollectionFrameOption = tcfb_allbuttons;
  options.CollectionClass = ItemClass;
}

void InitBooleanDefault(TG_Quarlo* q, int ident, bool value) {
  if (q->InitProperty<TG_PropertyByte>(ident)) q->SetPVBoolean(ident, value);
}

void InitInt32Default(TG_Quarlo* q, int ident, qint32 value) {
  if (q->InitProperty<TG_PropertyInt32>(ident)) q->SetPVInt32(ident, value);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Columns

void TGClass_QuarloCxColumn::InitProperties() {
  TG_Quarlo::InitProperties();
  InitProperty<TG_PropertyString>(1);
  InitInt32Default(this, 2, 0);
  InitBooleanDefault(this, 3, true);
  InitInt32Default(this, 4, -1);
  InitInt32Default(this, 5, -1);
  InitProperty<TG_PropertyByte>(6);
  InitInt32Default(this, 7, -1);
  InitProperty<TG_PropertyByte>(8);
  InitProperty<TG_PropertyString>(9);
  InitProperty<TG_PropertyByte>(10);
}

void TGClass_QuarloCxColumns::InitProperties() {
  TG_Quarlo::InitProperties();
  LoadClassCollection(TGClass_QuarloCxColumn::StaticClass());
}

void TGClass_QuarloCxColumns::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  DescribeCollection(CollectionOptions, TGClass_QuarloCxColumn::StaticClass());
}

void TGClass_QuarloCxColumns::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  SortByColIndex();
}

TGClass_QuarloCxColumn* TGClass_QuarloCxColumns::Column(int index) const {
  return ItemAs<TGClass_QuarloCxColumn>(this, index);
}

TGClass_QuarloCxColumn* TGClass_QuarloCxColumns::AddColumn() {
  return static_cast<TGClass_QuarloCxColumn*>(AddClassToCollection(TGClass_QuarloCxColumn::StaticClass()));
}

void TGClass_QuarloCxColumns::SortByColIndex() {
  // By the sort value (ColIndex); columns of equal index keep their order.
  SortUp(false);
}

// ---------------------------------------------------------------------------------------
// Filters

void TGClass_QuarloCxFilter::InitProperties() {
  TG_Quarlo::InitProperties();
  InitProperty<TG_PropertyString>(1);
  InitProperty<TG_PropertyString>(2);
}

void TGClass_QuarloCxFilters::InitProperties() {
  TG_Quarlo::InitProperties();
  LoadClassCollection(TGClass_QuarloCxFilter::StaticClass());
}

void TGClass_QuarloCxFilters::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  DescribeCollection(CollectionOptions, TGClass_QuarloCxFilter::StaticClass());
}

TGClass_QuarloCxFilter* TGClass_QuarloCxFilters::Filter(int index) const {
  return ItemAs<TGClass_QuarloCxFilter>(this, index);
}

TGClass_QuarloCxFilter* TGClass_QuarloCxFilters::AddFilter() {
  return static_cast<TGClass_QuarloCxFilter*>(AddClassToCollection(TGClass_QuarloCxFilter::StaticClass()));
}

// ---------------------------------------------------------------------------------------
// View

void TGClass_QuarloCxView::InitProperties() {
  TG_Quarlo::InitProperties();
  InitProperty<TG_PropertyString>(1);
  InitQuarloClass(TGClass_QuarloCxColumns::StaticClass(), 2);
  InitQuarloClass(TGClass_QuarloCxFilter::StaticClass(), 3);
  InitBooleanDefault(this, 4, false);
  InitQuarloClass(TGClass_QuarloCxFilters::StaticClass(), 5);
  InitBooleanDefault(this, 6, false);
  InitBooleanDefault(this, 7, false);
  InitBooleanDefault(this, 8, false);
  InitBooleanDefault(this, 9, true);
}

TGClass_QuarloCxColumns* TGClass_QuarloCxView::Columns() const {
  return ChildAs<TGClass_QuarloCxColumns>(this, 2);
}
TGClass_QuarloCxFilter* TGClass_QuarloCxView::Filter() const {
  return ChildAs<TGClass_QuarloCxFilter>(this, 3);
}
TGClass_QuarloCxFilters* TGClass_QuarloCxView::MRUFilters() const {
  return ChildAs<TGClass_QuarloCxFilters>(this, 5);
}

QString TGClass_QuarloCxView::GUIViewName() const {
  if (IsAutoSaveUserView()) return u'<' + BaseResStr(kMsgUserDefinedView) + u'>';
  return ViewName();
}

QString TGClass_QuarloCxView::HeaderNamesMenuCaption() const {
  return UpperFirstChar(BaseResStr(ShortNamesInHeader() ? kMsgLongFieldName : kMsgShortFieldName));
}

QString TGClass_QuarloCxView::HeaderUnitsMenuCaption() const {
  return UpperFirstChar(BaseResStr(FieldUnitsInHeader() ? kMsgWithoutUnits : kMsgWithUnits));
}

void TGClass_QuarloCxView::Reset() {
  const QString name = ViewName();
  const bool shortNames = ShortNamesInHeader();
  const bool units = FieldUnitsInHeader();
  ResetProperties();
  SetViewName(name);
  SetShortNamesInHeader(shortNames);
  SetFieldUnitsInHeader(units);
}

// ---------------------------------------------------------------------------------------
// Views

void TGClass_QuarloCxViews::InitProperties() {
  TG_Quarlo::InitProperties();
  LoadClassCollection(TGClass_QuarloCxView::StaticClass());
}

void TGClass_QuarloCxViews::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  DescribeCollection(CollectionOptions, TGClass_QuarloCxView::StaticClass());
}

TGClass_QuarloCxView* TGClass_QuarloCxViews::View(int index) const {
  return ItemAs<TGClass_QuarloCxView>(this, index);
}

TGClass_QuarloCxView* TGClass_QuarloCxViews::AddView(const QString& AViewName) {
  auto* view = static_cast<TGClass_QuarloCxView*>(AddClassToCollection(TGClass_QuarloCxView::StaticClass()));
  view->SetViewName(AViewName);
  return view;
}

void TGClass_QuarloCxViews::GetViewNames(TStringList& List, bool AddAutoSaveUserView) const {
  List.Clear();
  for (int i = 0; i < Count(); ++i) {
    TGClass_QuarloCxView* view = View(i);
    if (!view || (view->IsAutoSaveUserView() && !AddAutoSaveUserView)) continue;
    List.AddObject(view->GUIViewName(), view);
  }
}

// ---------------------------------------------------------------------------------------
// User view

void TGClass_QuarloCxUserView::InitProperties() {
  TG_Quarlo::InitProperties();
  InitProperty<TG_PropertyString>(1);
  InitQuarloClass(TGClass_QuarloCxViews::StaticClass(), 2);
  InitProperty<TG_PropertyString>(3);
}

TSTMIdf TGClass_QuarloCxUserView::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  TSTMIdf idf;
  idf.STM_ID = QStringLiteral("Quarlo-QuarloCxUserView");
  idf.STM_SVHi = idf.STM_LVHi = 1;
  idf.STM_SVLo = idf.STM_LVLo = 0;
  return idf;
}

TGClass_QuarloCxViews* TGClass_QuarloCxUserView::Views() const {
  return ChildAs<TGClass_QuarloCxViews>(this, 2);
}

TGClass_QuarloCxView* TGClass_QuarloCxUserView::FindView(const QString& ViewName) const {
  TGClass_QuarloCxViews* views = Views();
  if (!views) return nullptr;
  for (int i = 0; i < views->Count(); ++i)
    if (TGClass_QuarloCxView* view = views->View(i); view && SameText(view->ViewName(), ViewName))
      return view;
  return nullptr;
}

TGClass_QuarloCxView* TGClass_QuarloCxUserView::DefaultViewNeeded() {
  if (TGClass_QuarloCxView* view = FindView(QString())) return view;
  TGClass_QuarloCxViews* views = Views();
  return views ? views->AddView(QString()) : nullptr;
}

TGClass_QuarloCxView* TGClass_QuarloCxUserView::ViewNeeded() {
  TGClass_QuarloCxView* fallback = DefaultViewNeeded();
  TGClass_QuarloCxView* last = FindView(LastView());
  return last ? last : fallback;
}

TGClass_QuarloCxView* TGClass_QuarloCxUserView::ViewNeeded(const QString& ViewName) {
  if (ViewName.isEmpty()) return DefaultViewNeeded();
  if (TGClass_QuarloCxView* view = FindView(ViewName)) return view;
  TGClass_QuarloCxViews* views = Views();
  return views ? views->AddView(ViewName) : nullptr;
}

void TGClass_QuarloCxUserView::DeleteView(const QString& ViewName) {
  if (TGClass_QuarloCxView* view = FindView(ViewName)) Views()->FreeCollectionItem(view);
}

void RegisterQuarloCxViewClasses() {
  RegisterQuarloClass(TGClass_QuarloCxColumn::StaticClass(), 1081);
  RegisterQuarloClass(TGClass_QuarloCxColumns::StaticClass(), 1082);
  RegisterQuarloClass(TGClass_QuarloCxView::StaticClass(), 1083);
  RegisterQuarloClass(TGClass_QuarloCxFilter::StaticClass(), 1084);
  RegisterQuarloClass(TGClass_QuarloCxFilters::StaticClass(), 1085);
  RegisterQuarloClass(TGClass_QuarloCxViews::StaticClass(), 1086);
  RegisterQuarloClass(TGClass_QuarloCxUserView::StaticClass(), 1087);
}
