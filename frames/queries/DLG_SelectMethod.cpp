/*
 * Fills a two-column list from the measured-value catalogue and hands the picked entry back by
 * pointer. The constructor builds the controls, connects the signals and fills the list once; a
 * change of the search text runs BuildList again, which attaches the catalogue object to its row.
 * OK and a double click both go through TrySelect, which puts the selected row's object into
 * TheMethod before the dialog is accepted. ExecuteSelectMethodDialog reads TheMethod while the
 * dialog still exists.
 */
#include "frames/queries/DLG_SelectMethod.h"

#include <QHeaderView>

#include "graphics/reportmodel/TG_MesValueExtensions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_SearchFor = 1693;
constexpr quint16 QX_OK = 1651;
constexpr quint16 QX_Cancel = 1652;
}  // namespace

TDlgSelectMethod::TDlgSelectMethod(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("DlgSelectMethod"));
  setFixedSize(420, 380);
  lbl_Search = FrameLabel(this, QStringLiteral("lbl_Search"), ResStrColon(QX_SearchFor), 8, 12);
  tbx_Search = FrameControl<TQuarloEdit>(this, QStringLiteral("tbx_Search"), lbl_Search->x() + lbl_Search->width() + 8,
                                         8, 0, 22);
  // The edit starts with width 0 because its left edge depends on the label's width; its right
  // edge then lands at 412, level with the list's 8 + 404. At x = 100 the width is 312.
  tbx_Search->resize(412 - tbx_Search->x(), 22);
  lbNames = FrameControl<TQuarloListView>(this, QStringLiteral("lbNames"), 8, 38, 404, 296);
  lbNames->setColumnCount(2);
  lbNames->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("DIN")});
  lbNames->header()->setStretchLastSection(false);
  lbNames->setColumnWidth(0, 300);
  lbNames->setColumnWidth(1, 85);
  lbNames->headerItem()->setTextAlignment(1, Qt::AlignCenter);
  lbNames->setRootIsDecorated(false);
  lbNames->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lbNames->setSelectionMode(QAbstractItemView::SingleSelection);
  ButtonOK = FrameControl<TQuarloButton>(this, QStringLiteral("ButtonOK"), 244, 344, 80, 26);
  ButtonOK->setText(ResStr(QX_OK));
  ButtonOK->setDefault(true);
  ButtonCancel = FrameControl<TQuarloButton>(this, QStringLiteral("ButtonCancel"), 332, 344, 80, 26);
  ButtonCancel->setText(ResStr(QX_Cancel));
  QuarloConnect(tbx_Search, &QLineEdit::textChanged, this, [this] { tbx_SearchChange(); });
  QuarloConnect(lbNames, &QTreeWidget::itemDoubleClicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
  BuildList(QString());
}

void TDlgSelectMethod::BuildList(const QString& ASearch) {
  lbNames->clear();
  TGClass_MesValueExtensions* catalogue = MesValueExtensionsInstance();
  // The list is cleared before this test, so a missing catalogue leaves it empty and not with old
  // rows.
  if (!catalogue || !catalogue->Methods()) return;
  for (TGClass_MesValueMethod* m : ItemsOf<TGClass_MesValueMethod>(catalogue->Methods())) {
    // The DIN text alone is searched, not the name in column 0, so a method with an empty DIN text
    // disappears as soon as something is typed.
    if (!ASearch.isEmpty() && !m->DIN().contains(ASearch, Qt::CaseInsensitive)) continue;
    QTreeWidgetItem* item = lbNames->AddObject(m->GetUserClassName(), m);
    item->setText(1, m->DIN());
    item->setTextAlignment(1, Qt::AlignCenter);
    if (PropertyImages) item->setIcon(0, PropertyImages->Icon(m->GetImageIndex()));
  }
}

bool TDlgSelectMethod::TrySelect() {
  auto* m = QuarloDynCast<TGClass_MesValueMethod>(lbNames->SelectedObjectClass(TGClass_MesValueMethod::StaticClass()));
  if (!m) return false;
  TheMethod = m;
  return true;
}

void TDlgSelectMethod::tbx_SearchChange() { BuildList(tbx_Search->text()); }

void TDlgSelectMethod::ButtonOKClick() {
  if (TrySelect()) accept();
}

void TDlgSelectMethod::ButtonCancelClick() { reject(); }

bool ExecuteSelectMethodDialog(const QString& ACaption, TGClass_MesValueMethod*& AMethod) {
  TDlgSelectMethod dialog;
  dialog.setWindowTitle(ACaption);
  dialog.MoveToParentCenter();
  // AMethod is written after both tests; the pointer stays valid after the local dialog is gone
  // because the catalogue holds the entry.
  if (RunQuarloModal(dialog) != QDialog::Accepted || !dialog.TheMethod) return false;
  AMethod = dialog.TheMethod;
  return true;
}
