/*
 * Offers a list of masks and returns the descriptor of the chosen one. FillList splits each line
 * into a visible name and a descriptor, which is kept as the text of column 1. SelectedDescriptor
 * reads it back from there, and that one result decides whether OK is enabled, whether the dialog
 * may close with OK and what the caller gets.
 */
#include "ui/DLG_SelectInputMask.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/QuarloModalRun.h"

namespace {

// "display name [descriptor]" into its two parts; a line without brackets is both.
void SplitLine(const QString& ALine, QString& AName, QString& ADescriptor) {
  // "Date [D1]" gives the name "Date" and the descriptor "D1". Only the last bracket pair counts,
  // so "Date [long] [D2]" gives "Date [long]" and "D2". "[D1]" has no name in front and shows "D1"
  // in both columns, as a plain "D1" does.
  ADescriptor = ExtractLastBracketed(ALine, u'[', u']');
  const qsizetype open = ALine.lastIndexOf(u'[');
  if (ADescriptor.isEmpty() || open < 0) {
    AName = ALine.trimmed();
    ADescriptor = AName;
    return;
  }
  AName = ALine.left(open).trimmed();
  if (AName.isEmpty()) AName = ADescriptor;
}
}  // namespace

TDlg_SelectInputMask::TDlg_SelectInputMask(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("Dlg_SelectInputMask"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(11);
  setFont(f);
  resize(424, 289);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  LB_InputCategory = new TQuarloLabel(this);
  LB_InputCategory->setObjectName(QStringLiteral("LB_InputCategory"));
  LB_InputCategory->hide();
  layout->addWidget(LB_InputCategory);
  ListView = MakeChoiceListView(this, 2, 260);
  layout->addWidget(ListView);
  layout->addLayout(MakeOkCancelRow(this, ButtonOk, ButtonCancel));

  QuarloConnect(ListView, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
  QuarloConnect(ListView, &QTreeWidget::itemDoubleClicked, this, [this] {
    UpdateButtons();
    if (ButtonOk->isEnabled()) accept();
  });
  QuarloConnect(ButtonOk, &QPushButton::clicked, this, [this] {
    if (!SelectedDescriptor().isEmpty()) accept();
  });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TDlg_SelectInputMask::FillList(const TStringList& AMaskList, const QString& ACurrentDescriptor) {
  ListView->clear();
  QTreeWidgetItem* current = nullptr;
  for (int i = 0; i < AMaskList.Count(); ++i) {
    QString name, descriptor;
    SplitLine(AMaskList[i], name, descriptor);
    // A blank line ends up with both parts empty and gets no row.
    if (descriptor.isEmpty()) continue;
    auto* row = new QTreeWidgetItem(ListView);
    row->setText(0, name);
    row->setText(1, descriptor);
    // The first match wins when several lines carry the same descriptor.
    if (!current && !ACurrentDescriptor.isEmpty() && SameText(descriptor, ACurrentDescriptor)) current = row;
  }
  if (current) {
    // The current item is where keyboard movement starts; the selection is what SelectedDescriptor
    // reads, so the row is explicitly given both.
    ListView->setCurrentItem(current);
    current->setSelected(true);
  }
  // Needed even without a match, when no selection change may have been signalled and OK would
  // keep its earlier state.
  UpdateButtons();
}

void TDlg_SelectInputMask::SetInputCategoryName(const QString& AName) {
  LB_InputCategory->setText(AName);
  LB_InputCategory->setVisible(!AName.isEmpty());
}

QString TDlg_SelectInputMask::SelectedDescriptor() const {
  QTreeWidgetItem* row = ListView->GetFirstSelected();
  return row ? row->text(1) : QString();
}

void TDlg_SelectInputMask::UpdateButtons() { ButtonOk->setEnabled(!SelectedDescriptor().isEmpty()); }

bool ExecuteSelectInputMaskDialog(const TStringList& AMaskList, const QString& AMaskTypeName,
                                  const QString& AInputCategoryName, const QString& ACurrentDescriptor,
                                  QString& ADescriptor) {
  // Cleared first so that Cancel leaves it empty. ACurrentDescriptor is a reference still read
  // below, so the caller must not pass the same string for both.
  ADescriptor.clear();
  TDlg_SelectInputMask dialog;
  dialog.setWindowTitle(AMaskTypeName);
  dialog.SetInputCategoryName(AInputCategoryName);
  dialog.FillList(AMaskList, ACurrentDescriptor);
  dialog.MoveToParentCenter();
  if (RunQuarloModal(dialog) != QDialog::Accepted) return false;
  ADescriptor = dialog.SelectedDescriptor();
  return !ADescriptor.isEmpty();
}
