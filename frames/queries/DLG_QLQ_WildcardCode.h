#pragma once
// The wildcard code dialog: which codes of a dictionary a code search text finds. A search
// text is a comma-separated list of code patterns ("%" any run of characters, "_" one
// character, letter case significant) and groups InTree(key1,key2,...) that stand for a node
// of the dictionary's code tree and everything below it. The dialog only shows the codes;
// it changes nothing. QueryCodeSearch answers the same list without a window, for callers
// that need the codes themselves.
#include <QString>
#include <QList>

#include "ui/Q3BForm.h"

class QWidget;
class TGClass_Dictionary;
class TGClass_DictionaryCode;
class TQuarloButton;
class TQuarloLabel;
class TQuarloListView;
class QTreeWidgetItem;

// The codes the search text finds, in this order: for every code of the dictionary (in its
// collection order) each pattern that matches it, then for every InTree key whose code node
// the tree has, the codes of that node and of all nodes below it. A code is listed once per
// pattern or key that yields it. Tree keys count only when the dictionary has a code tree.
// The codes stay the dictionary's.
QList<TGClass_DictionaryCode*> QueryCodeSearch(const TGClass_Dictionary& ADictionary, const QString& ACodes);

class TDlgQueryCode : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlgQueryCode(QWidget* AOwner = nullptr);

  QString TheCodes;
  TGClass_Dictionary* TheDic = nullptr;  // not owned
  int ColumnToSort = 0;                  // 0 the code column, 1 the text column

  // Shows TheCodes and fills the list from TheDic (the caption names the dictionary); once
  // per dialog, later calls keep the list.
  void FillCodes();
  // Orders the rows by the column (0 code, 1 long text), locale-aware and case-sensitive.
  void CodeLVColumnClick(int AColumn);
  // <0, 0, >0 as the row A stands before, with or after the row B.
  int CodeLVCompare(const QTreeWidgetItem* A, const QTreeWidgetItem* B) const;

  TQuarloLabel* LabelCode;
  TQuarloLabel* LBHint;
  TQuarloListView* CodeLV;
  TQuarloButton* ButtonOK;

 private:
  bool FFilled = false;
};

// Shows the dialog for the dictionary and the search text, centred over the active window.
void ExecuteQueryCodeDialog(TGClass_Dictionary& ADictionary, const QString& ACodes);
// The dialog for the text of the edit (a line edit or a memo); without a dictionary the
// information 2737 ("no dictionary for this data field") with caption 4084, and no dialog.
void ExecuteQueryCodeDialogForEdit(TGClass_Dictionary* ADictionary, QWidget& AEdit);
