/*
 * Lets the user pick one object from a collection in a modal list. FormShow turns the collection
 * into rows that each carry their object, and the selection signal keeps the OK button in step
 * through ListViewClick. OK or a double-click stores the selected row's object in FSelectedItem
 * before closing, where the entry function reads it. FCollection and the display-name fields must
 * be set before FormShow runs.
 */
#include "ui/DLG_SelectCollectionItem.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QHeaderView>
#include <QVBoxLayout>

#include "objectmodel/TG_OBJ.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/QuarloModalRun.h"

namespace {
}  // namespace

TDlg_SelectCollectionItem::TDlg_SelectCollectionItem(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("Dlg_SelectCollectionItem"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(11);
  setFont(f);
  resize(424, 269);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Panel_Main = new TQuarloPanel(this);
  Panel_Main->setObjectName(QStringLiteral("Panel_Main"));
  layout->addWidget(Panel_Main);
  auto* inner = new QVBoxLayout(Panel_Main);
  ListView = MakeChoiceListView(Panel_Main, 1, 370);
  inner->addWidget(ListView);
  inner->addLayout(MakeOkCancelRow(Panel_Main, ButtonOk, ButtonCancel));

  // A click anywhere in the list, on a row or on the empty space below, decides OK.
  QuarloConnect(ListView, &QTreeWidget::itemSelectionChanged, this, [this] { ListViewClick(); });
  QuarloConnect(ListView, &QTreeWidget::itemDoubleClicked, this, [this] { ListViewDblClick(); });
  QuarloConnect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Mouse presses in a scrolling view arrive at its viewport, so a filter on ListView itself would
  // not see them.
  ListView->viewport()->installEventFilter(this);
}

bool TDlg_SelectCollectionItem::eventFilter(QObject* Watched, QEvent* Event) {
  // Clearing the selection raises itemSelectionChanged, which disables OK. The event still goes on
  // to the base class, so normal mouse handling continues.
  if (Watched == ListView->viewport() && Event->type() == QEvent::MouseButtonPress &&
      !ListView->itemAt(static_cast<QMouseEvent*>(Event)->position().toPoint()))
    ListView->clearSelection();
  return TQuarloDlgForm::eventFilter(Watched, Event);
}

void TDlg_SelectCollectionItem::FormShow() {
  ListView->clear();
  if (!FCollection) return;
  for (TG_Object* object : FCollection->Items()) {
    // Null entries and objects that are no TG_Quarlo get no row, so a row's index can differ from
    // the collection index; the object stored with the row identifies it instead.
    TG_Quarlo* item = object ? object->AsQuarlo() : nullptr;
    if (!item) continue;
    auto* row = new QTreeWidgetItem(ListView);
    row->setText(0, FDisplayNameType == dnt_PropID ? item->GetPVString(FDisplayNamePropIdent) : item->GetUserClassName());
    ListView->SetItemImage(row, item->GetImageIndex());
    SetViewItemObject(row, item);
  }
  ListViewClick();
}

void TDlg_SelectCollectionItem::ListViewClick() { ButtonOk->setEnabled(ListView->GetFirstSelected() != nullptr); }

void TDlg_SelectCollectionItem::ListViewDblClick() {
  // Brings the button up to date first, since its enabled state decides whether the double-click
  // counts as OK.
  ListViewClick();
  if (ButtonOk->isEnabled()) ButtonOKClick();
}

void TDlg_SelectCollectionItem::ButtonOKClick() {
  QTreeWidgetItem* row = ListView->GetFirstSelected();
  FSelectedItem = row ? ViewItemQuarlo(row) : nullptr;
  accept();
}

bool ExecuteSelectCollectionItemDialog(quint16 CaptionID, TG_Quarlo* ACollection, TG_Quarlo*& AItem) {
  AItem = nullptr;
  TDlg_SelectCollectionItem dialog;
  dialog.MoveToParentCenter();
  dialog.setWindowTitle(CaptionID == 0 ? QString() : ResStr(CaptionID));
  // FDisplayNameType keeps its default here, so the rows show user class names.
  dialog.FCollection = ACollection;
  dialog.FormShow();
  const bool ok = RunQuarloModal(dialog) == QDialog::Accepted;
  AItem = ok ? dialog.FSelectedItem : nullptr;
  return ok;
}
