#pragma once
// What the objects tools of the cross-section and the site plan share: the list of the
// model's objects (built from the model's object collection, sorted, multi-selection), the
// selection of objects by a click or a rubber band on the plan view, the delete button that
// follows the selection, and the objects added by dropping a node of the navigation tree
// (the objects of the node's executed query, or its one result object).

#include <QList>
#include <functional>

#include "methods/Tool_CrossSection_PlanView.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TGClass_GQResult;
class TGClass_GQResultObject;
class TQOM_Elementar;
class TQuarloListView;

class TTool_PlanObjectsForm : public TTool_PlanViewForm {
  Q_OBJECT
 public:
  TTool_PlanObjectsForm(QWidget* AOwner, int AMinWidth, int AMinHeight);

  // Builds the list anew from the model's objects, sorted, and shows the selection's values.
  void RefreshObjectList();
  void UpdateDeleteButton();
  virtual void ShowSelectedObjectValues() = 0;
  // Whether a drag from the tree carries a node the tool takes.
  static bool CheckDragOver(TQOM_Elementar* ANode);
  // Adds the objects of the node's executed query (the one result object alone when the node
  // stands for one) under the progress window; false when nothing could be asked. An error
  // stops the adding: what was added stays and is shown, and the error passes on.
  bool AddNode(TQOM_Elementar* ANode);
  // Adds the result objects the model does not hold yet; the number added.
  virtual int AddQueryResultObjects(TGClass_GQResult* AResult, const QList<TGClass_GQResultObject*>& AObjects) = 0;
  // Selects the objects in the rectangle of the two client points (put in order, so that a
  // band dragged up or left selects as one dragged down and right); nothing for a drag of at
  // most 10 pixels both ways.
  void SelectObjectsInRectangle(const QPoint& ADown, const QPoint& AUp, bool AAdd);

  TQuarloListView* ST1LBLocs = nullptr;
  QPushButton* btn_BTDelete = nullptr;

 protected:
  // The model's collection of objects (nullptr without a model).
  virtual TG_Quarlo* ObjectCollection() const = 0;
  // The objects of the collection, in its order, and an object's point on the plan view
  // (map pixels).
  virtual QList<TG_Quarlo*> CollectionObjects() const = 0;
  virtual QPoint ObjectMapPoint(TG_Quarlo* AObject) const = 0;
  // After objects were added by a drop (the count before the adding).
  virtual void ObjectsAdded(qsizetype ACountBefore) = 0;
  // The message of the progress window while the objects of a query are added.
  virtual quint16 AddProgressMessage() const = 0;
  // The list's objects that are selected, in list order.
  QList<TG_Quarlo*> SelectedListObjects() const;
  // Selects the list item of the object in addition to the others.
  void SelectListObject(TG_Quarlo* AObject, bool AScroll);
  // The pointer tool selected the object at a click.
  void ObjectClicked(TG_Quarlo* AObject, bool AScroll);
  void ConnectObjectList(bool AConnect);
  // The list (its viewport) and the plan view take drops of tree nodes.
  void AcceptNodeDrops();
  // The face both tools build: at the left the tool bar, the plan view and the box of the
  // southern hemisphere; at the right, at most AMaxRightWidth wide, the caption and the hint
  // (both word-wrapped), the list's caption, the object list and the delete button. The
  // column is handed back for the tool's own controls below them. The list and the plan view
  // take drops of tree nodes; a change of the list's selection (outside a setup) updates the
  // delete button, the values shown and the plan view; the delete button runs ADelete.
  QVBoxLayout* BuildObjectsFace(int AMaxRightWidth, QCheckBox*& ASouthern, QLabel*& ACaption, QLabel*& AHint,
                                QLabel*& AListCaption, const std::function<void()>& ADelete);
  void ToolMouseMove(QMouseEvent* AEvent, const QPoint& AMapPoint) override;
  void ToolMouseUp(QMouseEvent* AEvent, const QPoint& AMapPoint) override;
  Qt::CursorShape PointerCursor() const override { return Qt::CrossCursor; }
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

  bool FInSetup = false;
};
