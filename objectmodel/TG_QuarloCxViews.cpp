#include "objectmodel/TG_QuarloCxViews.h"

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

}  // namespace

// ---------------------------------------------------------------------------------------
// Columns

void TGClass_QuarloCxColumns::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  SortByColIndex();
}

TGClass_QuarloCxColumn* TGClass_QuarloCxColumns::Column(int index) const {
  return ItemAs<TGClass_QuarloCxColumn>(this, index);
}

TGClass_QuarloCxColumn* TGClass_QuarloCxColumns::AddColumn() {
  return AddItemOf<TGClass_QuarloCxColumn>(this);
}

void TGClass_QuarloCxColumns::SortByColIndex() {
  // By the sort value (ColIndex); columns of equal index keep their order.
  SortUp(false);
}

// ---------------------------------------------------------------------------------------
// Filters

TGClass_QuarloCxFilter* TGClass_QuarloCxFilters::Filter(int index) const {
  return ItemAs<TGClass_QuarloCxFilter>(this, index);
}

TGClass_QuarloCxFilter* TGClass_QuarloCxFilters::AddFilter() {
  return AddItemOf<TGClass_QuarloCxFilter>(this);
}

// ---------------------------------------------------------------------------------------
// View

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

TGClass_QuarloCxView* TGClass_QuarloCxViews::View(int index) const {
  return ItemAs<TGClass_QuarloCxView>(this, index);
}

TGClass_QuarloCxView* TGClass_QuarloCxViews::AddView(const QString& AViewName) {
  auto* view = AddItemOf<TGClass_QuarloCxView>(this);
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

TSTMIdf TGClass_QuarloCxUserView::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  TSTMIdf idf;
  idf.STM_ID = QStringLiteral("Quarlo-QuarloCxUserView");
  idf.STM_SVHi = idf.STM_LVHi = 1;
  idf.STM_SVLo = idf.STM_LVLo = 0;
  return idf;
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

