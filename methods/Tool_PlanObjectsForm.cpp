/*
 * Keeps an object list, a map view and a delete button in step over one set of model objects.
 * Derived tools supply the collection, the map points and the adding through virtual methods.
 * Selections come from the list, a map click or a rubber band, new objects from a dropped tree
 * node. The list items hold the selection. While FInSetup is set, the list's selection signal is
 * ignored, so code that changes the list under it must refresh the button, the values and the map
 * itself.
 */
#include "methods/Tool_PlanObjectsForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "base/Ext_math.h"
#include "base/Quarlo.Progress.h"
#include "methods/Tool_CrossSection_Drag.h"
#include "navigation/DB_TREE.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.TreeViews.h"

TTool_PlanObjectsForm::TTool_PlanObjectsForm(QWidget* AOwner, int AMinWidth, int AMinHeight)
    : TTool_PlanViewForm(AOwner, AMinWidth, AMinHeight) {}

// Qt sends a scroll area's drag and drop events to its viewport, so the list is watched there and
// the map directly. Both widgets must exist already.
void TTool_PlanObjectsForm::AcceptNodeDrops() {
  ST1LBLocs->setAcceptDrops(true);
  ST1LBLocs->viewport()->setAcceptDrops(true);
  ST1LBLocs->viewport()->installEventFilter(this);
  ST1Map->setAcceptDrops(true);
  ST1Map->installEventFilter(this);
}

QVBoxLayout* TTool_PlanObjectsForm::BuildObjectsFace(int AMaxRightWidth, QCheckBox*& ASouthern, QLabel*& ACaption,
                                                     QLabel*& AHint, QLabel*& AListCaption,
                                                     const std::function<void()>& ADelete) {
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(ToolBar);
  left->addWidget(MapPanel, 1);
  ASouthern = new QCheckBox(this);
  left->addWidget(ASouthern);
  top->addLayout(left, 1);

  auto* rightPanel = new QWidget(this);
  rightPanel->setMaximumWidth(AMaxRightWidth);
  auto* right = new QVBoxLayout(rightPanel);
  right->setContentsMargins(0, 0, 0, 0);
  ACaption = new QLabel(rightPanel);
  ACaption->setWordWrap(true);
  AHint = new QLabel(rightPanel);
  AHint->setWordWrap(true);
  AListCaption = new QLabel(rightPanel);
  ST1LBLocs = new TQuarloListView(rightPanel);
  ST1LBLocs->setObjectName(QStringLiteral("ST1LBLocs"));
  ST1LBLocs->setSelectionMode(QAbstractItemView::MultiSelection);
  ST1LBLocs->setHeaderHidden(true);
  btn_BTDelete = new QPushButton(rightPanel);
  for (QWidget* w : std::initializer_list<QWidget*>{ACaption, AHint, AListCaption, ST1LBLocs, btn_BTDelete})
    right->addWidget(w, w == ST1LBLocs ? 1 : 0);
  top->addWidget(rightPanel);
  AcceptNodeDrops();

  // The function is captured by copy, as the reference parameter ends with this call while the
  // button is clicked later.
  QuarloConnect(btn_BTDelete, &QPushButton::clicked, this, [ADelete] { ADelete(); });
  QuarloConnect(ST1LBLocs, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (FInSetup) return;
    UpdateDeleteButton();
    ShowSelectedObjectValues();
    ST1Map->update();
  });
  return right;
}

// Disconnecting cuts the connections of the collection and its objects before clear() deletes the
// list items. Both directions act on what ObjectCollection() returns now, so a tool must
// disconnect before it switches its model. Without a collection nothing happens.
void TTool_PlanObjectsForm::ConnectObjectList(bool AConnect) {
  TG_Quarlo* objects = ObjectCollection();
  if (!objects) return;
  if (AConnect) {
    objects->ListViewUI_Build(ST1LBLocs->ListViewHandler());
    return;
  }
  objects->ListViewUI_ClearConnection();
  for (TG_Quarlo* o : CollectionObjects()) o->ListViewUI_ClearConnection();
  ST1LBLocs->clear();
}

void TTool_PlanObjectsForm::RefreshObjectList() {
  // The old value is put back rather than false, so that a caller already in setup stays in it.
  const bool setup = FInSetup;
  FInSetup = true;
  ConnectObjectList(false);
  ConnectObjectList(true);
  ST1LBLocs->sortItems(0, Qt::AscendingOrder);
  FInSetup = setup;
  ST1Map->update();
  ShowSelectedObjectValues();
  UpdateDeleteButton();
}

QList<TG_Quarlo*> TTool_PlanObjectsForm::SelectedListObjects() const {
  QList<TG_Quarlo*> out;
  for (int i = 0; i < ST1LBLocs->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = ST1LBLocs->topLevelItem(i);
    if (!item->isSelected()) continue;
    if (TG_Quarlo* o = ViewItemQuarlo(item)) out << o;
  }
  return out;
}

// Stops at the first match among the top-level items; an object that is not in the list changes
// nothing. Selecting raises the list's selection signal, so callers that select several objects
// set FInSetup first.
void TTool_PlanObjectsForm::SelectListObject(TG_Quarlo* AObject, bool AScroll) {
  for (int i = 0; i < ST1LBLocs->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = ST1LBLocs->topLevelItem(i);
    if (ViewItemQuarlo(item) != AObject) continue;
    item->setSelected(true);
    if (AScroll) ST1LBLocs->scrollToItem(item);
    return;
  }
}

void TTool_PlanObjectsForm::UpdateDeleteButton() { btn_BTDelete->setEnabled(!SelectedListObjects().isEmpty()); }

// A click on empty map keeps the selection. Selecting does not toggle, so a click on a selected
// object leaves it selected.
void TTool_PlanObjectsForm::ObjectClicked(TG_Quarlo* AObject, bool AScroll) {
  if (!AObject) return;
  FInSetup = true;
  SelectListObject(AObject, AScroll);
  FInSetup = false;
  UpdateDeleteButton();
  ShowSelectedObjectValues();
  ST1Map->update();
}

bool TTool_PlanObjectsForm::CheckDragOver(TQOM_Elementar* ANode) { return SectionToolAcceptsNode(ANode); }

// True means only that the query had a result to read, even if no object was added.
bool TTool_PlanObjectsForm::AddNode(TQOM_Elementar* ANode) {
  TG_Quarlo* collection = ObjectCollection();
  if (!collection || !ANode) return false;
  TGClass_GQQuery* query = ANode->ExecutedObjectQueryNeeded();
  if (!query || !query->QueryResult()) return false;
  TGClass_GQResult* result = query->QueryResult();
  QList<TGClass_GQResultObject*> objects;
  const qsizetype before = collection->Count();
  std::exception_ptr error;
  try {
    if (TGClass_GQResultObject* single = ANode->GetQueryResultObject()) {
      objects << single;
      AddQueryResultObjects(result, objects);
    } else {
      for (int i = 0; i < result->Objects()->Count(); ++i) objects << result->Objects()->Object(i);
      TProgressScope progress(AddProgressMessage(), qint32(objects.size()), qxaOpt_AllowCancel | qxaOpt_StayOnTop);
      AddQueryResultObjects(result, objects);
    }
  } catch (...) {
    error = std::current_exception();
  }
  // The progress window took the top: the tool is put on top again.
  setWindowFlag(Qt::WindowStaysOnTopHint, false);
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  if (collection->Count() != before) ObjectsAdded(before);
  if (error) std::rethrow_exception(error);
  return true;
}

void TTool_PlanObjectsForm::SelectObjectsInRectangle(const QPoint& ADown, const QPoint& AUp, bool AAdd) {
  TG_Quarlo* collection = ObjectCollection();
  if (!collection) return;
  // Both distances must be at most 10 for the drag to count as a click: 10 by 10 stops here and
  // keeps the selection, 11 by 0 goes on as a band.
  if (std::abs(ADown.x() - AUp.x()) <= 10 && std::abs(ADown.y() - AUp.y()) <= 10) return;
  FInSetup = true;
  if (!AAdd) ST1LBLocs->clearSelection();
  const QPoint a = ClientMousePosToMap(ADown), b = ClientMousePosToMap(AUp);
  const TIntRect r{std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
  bool first = true;
  for (TG_Quarlo* o : CollectionObjects()) {
    const QPoint p = ObjectMapPoint(o);
    // Left and top belong to the rectangle, right and bottom do not: with map corners (200,150)
    // and (100,50), a point at (100,50) is taken and one at (200,150) is not.
    if (p.x() < r.Left || p.x() >= r.Right || p.y() < r.Top || p.y() >= r.Bottom) continue;
    SelectListObject(o, first);
    first = false;
  }
  FInSetup = false;
  UpdateDeleteButton();
  ShowSelectedObjectValues();
  ST1Map->update();
}

void TTool_PlanObjectsForm::ToolMouseMove(QMouseEvent* AEvent, const QPoint&) {
  if (ActPntType() != tmt_Zeiger) return;
  ST1Map->RubberBandActive = true;
  ST1Map->RubberBand = QRect(MouseDownPos, AEvent->position().toPoint());
  ST1Map->update();
}

void TTool_PlanObjectsForm::ToolMouseUp(QMouseEvent* AEvent, const QPoint&) {
  if (ActPntType() != tmt_Zeiger) return;
  ST1Map->RubberBandActive = false;
  ST1Map->update();
  // With Shift the band adds to the selection; without it the band replaces the selection,
  // including an object picked by the press that began the drag.
  SelectObjectsInRectangle(MouseDownPos, AEvent->position().toPoint(), AEvent->modifiers().testFlag(Qt::ShiftModifier));
}

// ST1LBLocs stays null until BuildObjectsFace has run, hence the test before viewport(). A drag
// event that carries a node is consumed here, so the watched widget's own handling does not see
// it.
bool TTool_PlanObjectsForm::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (ST1LBLocs && (AWatched == ST1Map || AWatched == ST1LBLocs->viewport())) {
    if (TQOM_Elementar* node = SectionToolDragNode(AEvent)) {
      if (AEvent->type() == QEvent::Drop) {
        // An error of the drop is shown; it never leaves the event loop.
        try {
          AddNode(node);
        } catch (const std::exception& e) {
          if (QuarloUIBridge().UIOnShowException()) QuarloUIBridge().UIOnShowException()(e);
        }
      }
      return true;
    }
  }
  return TTool_PlanViewForm::eventFilter(AWatched, AEvent);
}
