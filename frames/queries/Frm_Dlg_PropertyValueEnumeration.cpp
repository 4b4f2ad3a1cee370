#include "frames/queries/Frm_Dlg_PropertyValueEnumeration.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>

#include "ground/description/TG_InputPropertyValue.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloListDrag.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_PossibleEntries = 4228;
constexpr quint16 QX_SelectedEntries = 4229;
constexpr quint16 QX_Add = 1436;
constexpr quint16 QX_Remove = 1324;
constexpr quint16 QX_AddAll = 4657;
constexpr quint16 QX_Reset = 4656;

void SetupList(TQuarloListView* AList) {
  AList->setColumnCount(1);
  AList->setHeaderHidden(true);
  AList->setRootIsDecorated(false);
  AList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  AList->setSelectionMode(QAbstractItemView::SingleSelection);
  AList->header()->setStretchLastSection(true);
  AList->setDragEnabled(true);
  AList->setAcceptDrops(true);
  AList->viewport()->setAcceptDrops(true);
  AList->setDragDropMode(QAbstractItemView::DragDrop);
}
}  // namespace

TFRM_Dlg_PropertyValueEnumeration::TFRM_Dlg_PropertyValueEnumeration(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("FRM_Dlg_PropertyValueEnumeration"));
  setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
  resize(255, 363);
  BorderPanel = new TQuarloPanel(this);
  BorderPanel->setObjectName(QStringLiteral("BorderPanel"));
  BorderPanel->setFrameShape(QFrame::Box);
  BorderPanel->setStyleSheet(QStringLiteral("#BorderPanel { border: 1px solid palette(highlight); }"));
  LB1 = new TQuarloLabel(BorderPanel);
  LB1->setObjectName(QStringLiteral("LB1"));
  LB1->setText(ResStrColon(QX_PossibleEntries));
  LVPossible = new TQuarloListView(BorderPanel);
  LVPossible->setObjectName(QStringLiteral("LVPossible"));
  SetupList(LVPossible);
  LB2 = new TQuarloLabel(BorderPanel);
  LB2->setObjectName(QStringLiteral("LB2"));
  LB2->setText(ResStrColon(QX_SelectedEntries));
  LVCurrent = new TQuarloListView(BorderPanel);
  LVCurrent->setObjectName(QStringLiteral("LVCurrent"));
  SetupList(LVCurrent);
  auto button = [&](const char* AName, quint16 AHint, qint32 AImage, std::function<void()> AClick) {
    auto* b = new TQuarloSpeedButton(BorderPanel);
    b->setObjectName(QLatin1String(AName));
    b->QuarloSetup(0, 0, 0, 0, AHint, AImage, std::move(AClick));
    return b;
  };
  SB_Add = button("SB_Add", QX_Add, 154, [this] { AddItem(); });
  SB_Delete = button("SB_Delete", QX_Remove, 93, [this] { DeleteItem(); });
  SB_AddAll = button("SB_AddAll", QX_AddAll, 676, [this] { SelectAllOrDefaults(false); });
  SB_Default = button("SB_Default", QX_Reset, 573, [this] { SelectAllOrDefaults(true); });
  SB_Add->setEnabled(false);
  SB_Delete->setEnabled(false);
  BV1 = new QFrame(BorderPanel);
  BV1->setObjectName(QStringLiteral("BV1"));
  BV1->setFrameShape(QFrame::HLine);
  BV1->setFrameShadow(QFrame::Sunken);
  QuarloOkCancelPanel1 = new TQuarloOkCancelPanel(BorderPanel);
  QuarloOkCancelPanel1->setObjectName(QStringLiteral("QuarloOkCancelPanel1"));
  QuarloOkCancelPanel1->OnOkClicked = [this] { accept(); };
  QuarloOkCancelPanel1->OnCancelClicked = [this] { reject(); };

  QuarloConnect(LVPossible, &QTreeWidget::itemSelectionChanged, this, [this] { SetState(); });
  QuarloConnect(LVPossible, &QTreeWidget::itemClicked, this, [this] { SetState(); });
  QuarloConnect(LVCurrent, &QTreeWidget::itemSelectionChanged, this, [this] { SetState(); });
  QuarloConnect(LVPossible, &QTreeWidget::itemDoubleClicked, this, [this] { LVPossibleDblClick(); });
  QuarloConnect(LVCurrent, &QTreeWidget::itemDoubleClicked, this, [this] { LVCurrentDblClick(); });
  for (TQuarloListView* l : {LVPossible, LVCurrent}) l->viewport()->installEventFilter(this);
}

void TFRM_Dlg_PropertyValueEnumeration::resizeEvent(QResizeEvent* Event) {
  TQuarloDlgForm::resizeEvent(Event);
  const int w = width(), h = height();
  BorderPanel->setGeometry(0, 0, w, h);
  const int listW = qMax(60, w - 48);
  const int okH = 34;
  const int listsH = h - 8 - 18 - 18 - okH - 20;
  const int upperH = qMax(40, listsH / 2);
  LB1->move(8, 6);
  LVPossible->setGeometry(8, 24, listW, upperH);
  LB2->move(8, LVPossible->geometry().bottom() + 6);
  const int lowerTop = LB2->y() + 18;
  LVCurrent->setGeometry(8, lowerTop, listW, qMax(40, h - okH - 12 - lowerTop));
  int top = lowerTop;
  for (TQuarloSpeedButton* b : {SB_Add, SB_Delete, SB_AddAll, SB_Default}) {
    b->move(w - 34, top);
    if (b->isVisibleTo(this)) top += 28;
  }
  BV1->setGeometry(4, h - okH - 6, w - 8, 2);
  QuarloOkCancelPanel1->setGeometry(4, h - okH - 2, w - 8, okH - 2);
}

void TFRM_Dlg_PropertyValueEnumeration::AddRow(TQuarloListView* AList, TG_Quarlo* AItem) {
  QTreeWidgetItem* row = AList->AddObject(AItem->GetUserClassName(), AItem);
  const QString details = AItem->GetDetails();
  if (!details.isEmpty()) row->setToolTip(0, details);
  if (PropertyImages) row->setIcon(0, PropertyImages->Icon(AItem->GetImageIndex()));
}

void TFRM_Dlg_PropertyValueEnumeration::FillList(TQuarloListView* AList, TG_Quarlo* ACollection) {
  AList->clear();
  if (!ACollection) return;
  for (TG_Quarlo* item : ItemsOf<TG_Quarlo>(ACollection)) AddRow(AList, item);
}

void TFRM_Dlg_PropertyValueEnumeration::BuildLists() {
  FillList(LVPossible, PossibleItems);
  FillList(LVCurrent, CurrentItems);
  SetState();
}

void TFRM_Dlg_PropertyValueEnumeration::showEvent(QShowEvent* Event) {
  BuildLists();
  TQuarloDlgForm::showEvent(Event);
}

TG_Quarlo* TFRM_Dlg_PropertyValueEnumeration::SelectedPossible() const {
  return LVPossible->SelectedObjectClass(TG_Quarlo::StaticClass());
}

TG_Quarlo* TFRM_Dlg_PropertyValueEnumeration::SelectedCurrent() const {
  return LVCurrent->SelectedObjectClass(TG_Quarlo::StaticClass());
}

bool TFRM_Dlg_PropertyValueEnumeration::CanAddItem() const {
  TG_Quarlo* item = SelectedPossible();
  if (!item || !CurrentItems) return false;
  const QString name = item->GetUserClassName();
  for (TG_Quarlo* selected : ItemsOf<TG_Quarlo>(CurrentItems))
    if (selected->GetUserClassName() == name) return false;
  return true;
}

void TFRM_Dlg_PropertyValueEnumeration::SetState() {
  SB_Add->setEnabled(CanAddItem());
  SB_Delete->setEnabled(SelectedCurrent() != nullptr);
}

void TFRM_Dlg_PropertyValueEnumeration::AddItem() {
  // The button stays usable for a moment after the list changed: the rule is asked again.
  if (!CanAddItem()) return;
  TG_Quarlo* copy = CurrentItems->AddClassCopyToCollection(SelectedPossible());
  if (copy) AddRow(LVCurrent, copy);
  SetState();
}

void TFRM_Dlg_PropertyValueEnumeration::DeleteItem() {
  TG_Quarlo* item = SelectedCurrent();
  if (!item || !CurrentItems) return;
  for (QTreeWidgetItem* row : LVCurrent->selectedItems()) {
    TG_Quarlo* selected = LVCurrent->ItemObjectClass(row, TG_Quarlo::StaticClass());
    delete row;
    if (selected && CurrentItems->IndexOf(selected) >= 0) CurrentItems->FreeCollectionItem(selected);
  }
  SetState();
}

void TFRM_Dlg_PropertyValueEnumeration::SelectAllOrDefaults(bool DefaultItems) {
  if (!InputPropertyValue || !CurrentItems) return;
  InputPropertyValue->SelectAllOrDefaultPickupItems(DefaultItems);
  LVCurrent->clear();
  for (TG_Object* item : CurrentItems->DeleteAll()) item->Free();
  InputPropertyValue->GetCurrentPickupItems(CurrentItems);
  FillList(LVCurrent, CurrentItems);
  SetState();
}

void TFRM_Dlg_PropertyValueEnumeration::LVPossibleDblClick() {
  if (CanAddItem()) AddItem();
}

void TFRM_Dlg_PropertyValueEnumeration::LVCurrentDblClick() { DeleteItem(); }

bool TFRM_Dlg_PropertyValueEnumeration::AcceptsDrag(QObject* Target, QObject* Source) const {
  if (Target == LVCurrent && Source == LVPossible) return CanAddItem();
  if (Target == LVPossible && Source == LVCurrent) return SelectedCurrent() != nullptr;
  return false;
}

void TFRM_Dlg_PropertyValueEnumeration::DropOn(QObject* Target, QObject* Source) {
  if (!AcceptsDrag(Target, Source)) return;
  if (Target == LVCurrent)
    AddItem();
  else
    DeleteItem();
}

bool TFRM_Dlg_PropertyValueEnumeration::eventFilter(QObject* Watched, QEvent* Event) {
  QObject* target = Watched == LVPossible->viewport() ? static_cast<QObject*>(LVPossible)
                    : Watched == LVCurrent->viewport() ? static_cast<QObject*>(LVCurrent)
                                                       : nullptr;
  // The model moves the entry; the list views move nothing themselves.
  if (target && HandleListDragEvent(
                    Event, [this, target](QDropEvent* e) { return AcceptsDrag(target, e->source()); },
                    [this, target](QDropEvent* e) { DropOn(target, e->source()); }))
    return true;
  return TQuarloDlgForm::eventFilter(Watched, Event);
}

void TFRM_Dlg_PropertyValueEnumeration::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
    accept();
    return;
  }
  if (Event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  TQuarloDlgForm::keyPressEvent(Event);
}

bool ExecutePropertyValueEnumerationDialog(TGClass_InputPropertyValue* AInputPropertyValue, TG_Quarlo* ACurrent,
                                           TG_Quarlo* APossible, QPoint APoint, int AWidth) {
  TFRM_Dlg_PropertyValueEnumeration dialog;
  dialog.resize(qMax(120, AWidth), dialog.height());
  dialog.move(APoint);
  dialog.InputPropertyValue = AInputPropertyValue;
  dialog.CurrentItems = ACurrent;
  dialog.PossibleItems = APossible;
  dialog.SB_AddAll->setVisible(AInputPropertyValue != nullptr);
  dialog.SB_Default->setVisible(AInputPropertyValue != nullptr);
  return RunQuarloModal(dialog) == QDialog::Accepted;
}
