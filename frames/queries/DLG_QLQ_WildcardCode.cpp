/*
 * Finds the dictionary codes that a search text selects and shows them in a sortable two-column
 * list. QueryCodeSearch does the finding and needs no window; TDlgQueryCode calls it once from
 * FillCodes and puts the rows in order through CodeLVColumnClick, the same method that serves
 * header clicks. TheDic and TheCodes must be set before FillCodes runs, as ExecuteQueryCodeDialog
 * does.
 */
#include "frames/queries/DLG_QLQ_WildcardCode.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.SQLText.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "dictionaries/TG_Dictionary.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_OK = 1651;
constexpr quint16 QX_FindsCodes = 4383;
constexpr quint16 QX_Code = 1778;
constexpr quint16 QX_Text = 1160;
constexpr quint16 QX_DictionarySearch = 1747;
constexpr quint16 QX_NoDictionary = 2737;
constexpr quint16 QX_LayerQueries = 4084;
const QString kTreePrefix = QStringLiteral("INTREE");

// Such an entry is taken as a tree key in any letter case and is never matched as a code pattern.
bool IsTreeEntry(const QString& AEntry) { return AEntry.startsWith(kTreePrefix, Qt::CaseInsensitive); }
}  // namespace

QList<TGClass_DictionaryCode*> QueryCodeSearch(const TGClass_Dictionary& ADictionary, const QString& ACodes) {
  QList<TGClass_DictionaryCode*> result;
  // An empty search text finds nothing, rather than every code.
  if (ACodes.isEmpty()) return result;
  TStringList entries;
  ExpandInTreeMacro(ACodes, entries);
  if (const TGClass_DictionaryCodes* codes = ADictionary.Codes()) {
    for (int k = 0; k < codes->CodeCount(); ++k) {
      TGClass_DictionaryCode* code = codes->CodeAt(k);
      if (!code) continue;
      // There is no break after a match: with the entries "A%" and "%1" the code "A1" is added
      // twice. A caller that needs distinct codes must remove the repeats.
      for (int e = 0; e < entries.Count(); ++e)
        if (!IsTreeEntry(entries[e]) && WildcardMatch(code->Code(), entries[e], u'%', u'_', true)) result << code;
    }
  }
  if (!ADictionary.TREE_HasTree()) return result;
  for (int e = 0; e < entries.Count(); ++e) {
    if (!IsTreeEntry(entries[e])) continue;
    // Cutting off the prefix leaves the key: "INTREEK1" looks up "K1". A key without a node adds
    // nothing and the search goes on.
    if (const TGClass_DictionaryTreeNode* node = ADictionary.TREE_GetTreeNodeByCode(entries[e].mid(kTreePrefix.size()))) {
      TDictionaryCodeList below;
      ADictionary.TREE_GetTreeNodeCodes(node, below);
      result << below;
    }
  }
  return result;
}

TDlgQueryCode::TDlgQueryCode(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("DlgQueryCode"));
  setWindowTitle(ResStr(QX_DictionarySearch));
  auto* layout = new QVBoxLayout(this);
  LabelCode = new TQuarloLabel(this);
  LabelCode->setObjectName(QStringLiteral("LabelCode"));
  LabelCode->setWordWrap(true);
  // The label shows text typed by the user; as plain text, characters such as "<" or "&" appear as
  // they are instead of being read as markup.
  LabelCode->setTextFormat(Qt::PlainText);
  QFont bold = LabelCode->font();
  bold.setBold(true);
  LabelCode->setFont(bold);
  LBHint = new TQuarloLabel(this);
  LBHint->setObjectName(QStringLiteral("LBHint"));
  LBHint->setText(ResStr(QX_FindsCodes));
  CodeLV = new TQuarloListView(this);
  CodeLV->setObjectName(QStringLiteral("CodeLV"));
  CodeLV->setColumnCount(2);
  CodeLV->setHeaderLabels({ResStr(QX_Code), ResStr(QX_Text)});
  CodeLV->setColumnWidth(0, 70);
  CodeLV->header()->setStretchLastSection(true);  // the text column takes the rest (375 at the start)
  CodeLV->setRootIsDecorated(false);
  // CodeLVColumnClick does the ordering; the view's own sorting would rearrange the rows by its
  // own rules.
  CodeLV->setSortingEnabled(false);
  CodeLV->setEditTriggers(QAbstractItemView::NoEditTriggers);
  CodeLV->setSelectionMode(QAbstractItemView::SingleSelection);
  CodeLV->setAlternatingRowColors(true);
  // The header sends sectionClicked only for clickable sections, and the column sorting hangs on
  // that signal.
  CodeLV->header()->setSectionsClickable(true);
  ButtonOK = new TQuarloButton(this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setText(ResStr(QX_OK));
  ButtonOK->setDefault(true);
  layout->addWidget(LabelCode);
  layout->addWidget(LBHint);
  layout->addWidget(CodeLV, 1);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ButtonOK);
  layout->addLayout(row);
  setMinimumSize(480, 360);
  resize(480, 400);
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
  QuarloConnect(CodeLV->header(), &QHeaderView::sectionClicked, this, [this](int AColumn) { CodeLVColumnClick(AColumn); });
}

void TDlgQueryCode::FillCodes() {
  if (FFilled) return;
  // Set before the work, so a second call does nothing even if TheDic or TheCodes has changed
  // since.
  FFilled = true;
  LabelCode->setText(TheCodes);
  QString name;
  if (TheDic && TheDic->Description()) name = TheDic->Description()->DisplayName();
  setWindowTitle(ResStr(QX_DictionarySearch) + QStringLiteral(": ") + name);
  // The label and the caption are already set here, so without a dictionary or search text the
  // dialog still opens, with an empty list.
  if (!TheDic || TheCodes.isEmpty()) return;
  const QList<TGClass_DictionaryCode*> found = QueryCodeSearch(*TheDic, TheCodes);
  // Painting is held back until the rows are both added and sorted, so the unsorted state is not
  // drawn.
  CodeLV->setUpdatesEnabled(false);
  for (TGClass_DictionaryCode* code : found) {
    auto* item = new QTreeWidgetItem(CodeLV);
    item->setText(0, code->Code());
    item->setText(1, code->DefaultLong());
  }
  CodeLVColumnClick(ColumnToSort);
  CodeLV->setUpdatesEnabled(true);
}

int TDlgQueryCode::CodeLVCompare(const QTreeWidgetItem* A, const QTreeWidgetItem* B) const {
  if (!A || !B) return 0;
  const int column = ColumnToSort;
  // A row without the column counts as equal, and the stable sort then leaves it in its place
  // relative to the other.
  if (column >= A->columnCount() || column >= B->columnCount()) return 0;
  return QString::localeAwareCompare(A->text(column), B->text(column));
}

void TDlgQueryCode::CodeLVColumnClick(int AColumn) {
  ColumnToSort = AColumn;
  // Taking an item out of the view also takes over its ownership, until addTopLevelItems hands it
  // back. An early return in between would leak the rows.
  QList<QTreeWidgetItem*> items;
  while (CodeLV->topLevelItemCount() > 0) items << CodeLV->takeTopLevelItem(0);
  // Stable, so rows with equal text keep their previous order: sorted by code and then by text,
  // the codes "A1" and "B1" with the same text stay A1, B1. A second click on the same column does
  // not reverse the order.
  std::stable_sort(items.begin(), items.end(),
                   [this](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return CodeLVCompare(a, b) < 0; });
  CodeLV->addTopLevelItems(items);
}

void ExecuteQueryCodeDialog(TGClass_Dictionary& ADictionary, const QString& ACodes) {
  TDlgQueryCode dialog;
  // The dialog keeps only a pointer, so the dictionary has to live until the modal run ends.
  dialog.TheDic = &ADictionary;
  dialog.TheCodes = ACodes;
  dialog.MoveToParentCenter();
  dialog.FillCodes();
  RunQuarloModal(dialog);
}

void ExecuteQueryCodeDialogForEdit(TGClass_Dictionary* ADictionary, QWidget& AEdit) {
  if (!ADictionary) {
    ShowMessageRes(QX_NoDictionary, QX_LayerQueries, mtInformation);
    return;
  }
  // For a widget that is neither kind of edit the text stays empty, and the dialog opens without
  // rows.
  QString text;
  if (auto* line = qobject_cast<QLineEdit*>(&AEdit))
    text = line->text();
  else if (auto* memo = qobject_cast<QPlainTextEdit*>(&AEdit))
    text = memo->toPlainText();
  ExecuteQueryCodeDialog(*ADictionary, text);
}
