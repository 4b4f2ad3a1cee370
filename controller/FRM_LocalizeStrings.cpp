#include "controller/FRM_LocalizeStrings.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_OK = 1651;
constexpr quint16 QX_Cancel = 1652;
constexpr quint16 QSM_Language = 4319;
constexpr quint16 QSM_Text = 1008;

// Cells of texts with several lines get an editor that keeps their line breaks.
class TMemoCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    return new QPlainTextEdit(Parent);
  }
  void setEditorData(QWidget* Editor, const QModelIndex& Index) const override {
    static_cast<QPlainTextEdit*>(Editor)->setPlainText(Index.data(Qt::EditRole).toString());
  }
  void setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const override {
    Model->setData(Index, static_cast<QPlainTextEdit*>(Editor)->toPlainText(), Qt::EditRole);
  }
};
}  // namespace

TGFRM_LocalizeStrings::TGFRM_LocalizeStrings(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  MakeFramePanel(420, 260);
}

void TGFRM_LocalizeStrings::resizeEvent(QResizeEvent* Event) {
  TQ3PropertyFrame::resizeEvent(Event);
  if (TQuarloPanel* panel = FindFramePanel()) panel->setGeometry(rect());
}

void TGFRM_LocalizeStrings::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  FStrings = dynamic_cast<TGClass_LocalizeStrings*>(AProperty);
  FEntryLanguage = -1;
  if (auto* entry = dynamic_cast<TGClass_LocalizeString*>(AProperty)) {
    FStrings = dynamic_cast<TGClass_LocalizeStrings*>(entry->ParentQuarlo);
    FEntryLanguage = int(entry->Language());
  }
}

void TGFRM_LocalizeStrings::SetupEdits() {
  FInSetup = true;
  delete EditGrid;
  TQuarloPanel* panel = FindFramePanel();
  EditGrid = new QTableWidget(panel);
  EditGrid->setObjectName(QStringLiteral("EditGrid"));
  EditGrid->setGeometry(panel->rect().adjusted(6, 6, -6, -6));
  if (!panel->layout()) {
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 6, 6, 6);
  }
  panel->layout()->addWidget(EditGrid);
  EditGrid->setColumnCount(2);
  EditGrid->setHorizontalHeaderLabels({ResStr(QSM_Language), ResStr(QSM_Text)});
  EditGrid->verticalHeader()->hide();
  EditGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  EditGrid->horizontalHeader()->setSectionResizeMode(ColLanguage, QHeaderView::ResizeToContents);
  EditGrid->horizontalHeader()->setSectionResizeMode(ColText, QHeaderView::Stretch);
  EditGrid->show();

  TGClass_LocalizeStrings* strings = Strings();
  if (strings) {
    if (strings->MemoContent()) EditGrid->setItemDelegateForColumn(ColText, new TMemoCellDelegate(EditGrid));
    TResourceLanguages languages = 0;
    strings->GetEditResourceLanguages(strings, languages);
    for (int i = gstr_german; i <= gstr_last; ++i) {
      const auto language = TResourceLanguage(i);
      if (languages != 0 && !(languages & ResourceLanguageBit(language))) continue;
      const int row = EditGrid->rowCount();
      EditGrid->insertRow(row);
      auto* name = new QTableWidgetItem(ResStr(TGClass_StringResources::GetLanguageNameResourceID(language)));
      name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);  // read-only
      name->setData(Qt::UserRole, i);
      EditGrid->setItem(row, ColLanguage, name);
      EditGrid->setItem(row, ColText, new QTableWidgetItem(strings->GetString(language)));
      if (i == FEntryLanguage) EditGrid->setCurrentCell(row, ColText);
    }
  }
  connect(EditGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) { FieldContentChanged(Item); });
  FInSetup = false;
}

void TGFRM_LocalizeStrings::FieldContentChanged(QTableWidgetItem* Item) {
  TGClass_LocalizeStrings* strings = Strings();
  if (InSetup() || !strings || !Item || Item->column() != ColText) return;
  QTableWidgetItem* name = EditGrid->item(Item->row(), ColLanguage);
  if (!name) return;
  // An empty text removes the language.
  const qsizetype entries = strings->Count();
  strings->SetString(TResourceLanguage(name->data(Qt::UserRole).toInt()), Item->text());
  // A language that came or went changes the entries shown below the list in the tree; an
  // entry that went leaves no node behind. The frame then edits the list itself.
  PropertyChange(PCC_LocalizeStringsChange);
  if (strings->Count() != entries) {
    FPropQuarlo = strings;
    FEntryLanguage = -1;
    strings->TreeViewUI_RefreshChildNodes(false);
  }
}

TDlgEditLocalizeStrings::TDlgEditLocalizeStrings(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("DlgEditLocalizeStrings"));
  resize(440, 320);
  auto* layout = new QVBoxLayout(this);
  pan_Localize = new TQuarloPanel(this);
  pan_Localize->setObjectName(QStringLiteral("pan_Localize"));
  ButtonPanel = new TQuarloPanel(this);
  ButtonPanel->setObjectName(QStringLiteral("ButtonPanel"));
  layout->addWidget(pan_Localize, 1);
  layout->addWidget(ButtonPanel);
  auto* buttons = new QHBoxLayout(ButtonPanel);
  buttons->addStretch();
  ButtonOK = new TQuarloButton(ButtonPanel);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setText(ResStr(QX_OK));
  ButtonOK->setDefault(true);
  ButtonCancel = new TQuarloButton(ButtonPanel);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonCancel->setText(ResStr(QX_Cancel));
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Escape rejects (QDialog's own key handling).
  FLocalizeFrame = TQ3PropertyFrame::CreateSubFrame<TGFRM_LocalizeStrings>(pan_Localize,
                                                                            QStringLiteral("SubFrameLoc"), 0, 0);
  FLocalizeFrame->setMinimumSize(420, 200);
  auto* inner = new QVBoxLayout(pan_Localize);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->addWidget(FLocalizeFrame);
}

bool ExecuteEditLocalizeStringsDialog(const QString& ACaption, TGClass_LocalizeStrings* ALocalizeStrings,
                                      QPoint APosition) {
  if (!ALocalizeStrings) return false;
  TDlgEditLocalizeStrings dialog;
  TQuarloPtr<TGClass_LocalizeStrings> copy = TGClass_LocalizeStrings::CreateRoot();
  copy->AssignClass(ALocalizeStrings);
  if (APosition.x() == -1)
    dialog.MoveToParentCenter();
  else
    dialog.MoveToPosition(APosition, ewpt_TopLeft);
  dialog.setWindowTitle(ACaption);
  // Attached without a frame handler: the dialog posts nothing while the user types.
  dialog.FLocalizeFrame->SetPropertyClassObject(ALocalizeStrings, nullptr);
  dialog.FLocalizeFrame->SetupEdits();
  const bool ok = RunQuarloModal(dialog) == QDialog::Accepted;
  if (!ok) ALocalizeStrings->AssignClass(copy.get());
  return ok;
}
