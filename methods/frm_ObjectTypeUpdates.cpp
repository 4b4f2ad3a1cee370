/*
 * Lists object-type updates in a tree with one checkable row per update and hands the checked ones
 * back as copies. SetupEdits rebuilds the rows from the property object and leaves in each row a
 * raw pointer to its update, which GetUpdates later reads, so the updates must live as long as the
 * rows that point to them. FInBuildTree links the rebuild to the item-changed handler: while it is
 * set, ticks made by the code are not reported as edits.
 */
#include "methods/frm_ObjectTypeUpdates.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/StringList.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeParts.h"
#include "objecttypes/TG_OnlineOTVersions.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/Quarlo.ViewImages.h"

namespace {
// The pointer is stored as void*, so it has to be read back as void* too; another type in
// value<>() would yield null.
constexpr int kUpdateRole = Qt::UserRole + 1;
}

TGfrm_ObjectTypeUpdates::TGfrm_ObjectTypeUpdates(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  setObjectName(QStringLiteral("TGfrm_ObjectTypeUpdates"));
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  pan_Info = new QWidget(this);
  pan_Info->setObjectName(QStringLiteral("pan_Info"));
  auto* info = new QVBoxLayout(pan_Info);
  lbl_Info = new QLabel(pan_Info);
  lbl_Info->setWordWrap(true);
  info->addWidget(lbl_Info);
  pan_Tree = new QWidget(this);
  pan_Tree->setObjectName(QStringLiteral("pan_Tree"));
  auto* tree = new QVBoxLayout(pan_Tree);
  tree->setContentsMargins(0, 0, 0, 0);
  CxTreeList = new QTreeWidget(pan_Tree);
  CxTreeList->setColumnCount(3);
  CxTreeList->setRootIsDecorated(false);
  CxTreeList->header()->setStretchLastSection(false);
  CxTreeList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  tree->addWidget(CxTreeList);
  top->addWidget(pan_Info);
  top->addWidget(pan_Tree, 1);
  pan_Info->hide();
  // itemChanged also fires for text, icon and tooltip changes. Column 0 carries the check box, so
  // changes in the other columns are dropped here.
  QuarloConnect(CxTreeList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int AColumn) {
    if (FInBuildTree || AColumn != 0) return;
    PropertyChange(350);
    emit CheckedChanged();
  });
  lbl_Info->setText(ResStr(8795));
  CxTreeList->setHeaderLabels({ResStr(2516), ResStr(2806), ResStr(8784)});
}

TGClass_ObjectTypeUpdates* TGfrm_ObjectTypeUpdates::Updates() const {
  return QuarloDynCast<TGClass_ObjectTypeUpdates>(GetPropertyClassObject());
}

void TGfrm_ObjectTypeUpdates::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_ObjectTypeUpdates* updates = Updates();
  pan_Info->setVisible(updates && updates->ForceUpdate);
}

void TGfrm_ObjectTypeUpdates::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  // Has to come before clear() and the row calls: setText and setCheckState on a row emit
  // itemChanged, which the constructor's handler would otherwise pass on as property change 350.
  TFrameSetup setup(FInBuildTree);
  CxTreeList->clear();
  TGClass_ObjectTypeUpdates* updates = Updates();
  if (!updates) return;
  for (TGClass_ObjectTypeUpdate* u : ItemsOf<TGClass_ObjectTypeUpdate>(updates)) {
    const TGClass_ObjectType* source = u->GetSourceObjectType();
    const TGClass_ObjectType* dest = u->GetDestObjectType();
    auto* row = new QTreeWidgetItem(CxTreeList);
    row->setIcon(0, QuarloPropertyImage(171));
    row->setText(0, source ? source->GetDisplayNameCLDefault() : QString());
    const QString oldVersion = source ? source->GetVersionStr() : QString();
    row->setText(1, oldVersion);
    row->setText(2, dest ? dest->GetVersionStr() : QString());
    row->setData(0, kUpdateRole, QVariant::fromValue<void*>(u));
    Qt::ItemFlags flags = Qt::ItemIsUserCheckable | Qt::ItemIsSelectable;
    // A forced row stays disabled, so the user cannot clear its tick. It is still checked below,
    // and GetUpdates and HasItemsChecked look at the check state alone, so forced updates count
    // like ticked ones.
    if (!updates->ForceUpdate) flags |= Qt::ItemIsEnabled;
    row->setFlags(flags);
    row->setCheckState(0, Qt::Checked);
    if (dest && dest->ObjectTypeVersionOptionSets()) {
      TStringList log;
      // The log is asked for relative to the installed version; without a source type that version
      // is an empty string.
      dest->ObjectTypeVersionOptionSets()->GetChangeLog(oldVersion, log);
      const QString hint = log.Text().trimmed();
      if (!hint.isEmpty())
        for (int c = 0; c < 3; ++c) row->setToolTip(c, hint);
    }
  }
}

void TGfrm_ObjectTypeUpdates::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
}

void TGfrm_ObjectTypeUpdates::GetUpdates(TGClass_ObjectTypeUpdates* ATarget) const {
  if (!ATarget) return;
  for (int i = 0; i < CxTreeList->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = CxTreeList->topLevelItem(i);
    if (row->checkState(0) != Qt::Checked) continue;
    auto* u = static_cast<TGClass_ObjectTypeUpdate*>(row->data(0, kUpdateRole).value<void*>());
    if (u) ATarget->AddClassCopyToCollection(u);
  }
}

bool TGfrm_ObjectTypeUpdates::HasItemsChecked() const {
  for (int i = 0; i < CxTreeList->topLevelItemCount(); ++i)
    if (CxTreeList->topLevelItem(i)->checkState(0) == Qt::Checked) return true;
  return false;
}
