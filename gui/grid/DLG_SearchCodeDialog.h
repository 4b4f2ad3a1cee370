#pragma once
// The dictionary code search dialog: the user looks a code up by its long text, its code or
// its standard text, in a sorted list or in the dictionary's class tree, with prefix or
// full-text matching, optionally collecting several codes in a choice list, and takes the
// result back into the input field (SearchDictionaryCode) or a plain edit
// (AddDictionaryCodeToEdit of gui/grid/DLG_SearchCode.h).
#include <QString>

#include "dictionaries/Quarlo.DictionaryQuery.h"
#include "gui/grid/DLG_SearchCode.h"
#include "ui/Q3BForm.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QTreeWidgetItem;
class TGClass_Dictionary;
class TGClass_DictionaryCode;
class TQuarloButton;
class TQuarloCheckBox;
class TQuarloCxTreeList;
class TQuarloEdit;
class TQuarloLabel;
class TQuarloPanel;
class TQuarloRadioButton;

// What the code search needs of subsystems that are not here: the translation of codes into
// a long text, the dictionary's registration (name in the data-input language, the address
// of the additional information). Until one is set a plain built-in answers.
class IDictionarySearchContext {
 public:
  virtual ~IDictionarySearchContext() = default;
  // The codes (a field's content) translated into the long text of the dictionary's default
  // standard, for the input field AHelper describes.
  virtual QString TranslateCodes(TGClass_Dictionary& ADictionary, const QString& ACodes,
                                 const TDictionaryQueryHelper& AHelper) = 0;
  // The dictionary's name in the user's data-input language.
  virtual QString DictionaryName(TGClass_Dictionary& ADictionary) = 0;
  // The base address of the dictionary's additional information; false when the
  // dictionary has no registration or its link information is off.
  virtual bool LinkInfoBaseURL(TGClass_Dictionary& ADictionary, QString& ABaseURL) = 0;
};
// nullptr restores the built-in: each code of a comma-separated list becomes its input long
// text (unknown codes stay), joined by ", "; the description's display name; no link.
void SetDictionarySearchContext(IDictionarySearchContext* AContext);
IDictionarySearchContext& DictionarySearchContext();

// The remembered size of the dialog (process lifetime), at least 550 x 550.
inline constexpr int DictionarySearchMinSize = 550;
extern int DictionarySearchWidth;
extern int DictionarySearchHeight;
// The help topic of the dialog.
inline constexpr int DictionarySearchHelpTopic = 332;

class TDlgSearchCode : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlgSearchCode(QWidget* AOwner = nullptr);
  ~TDlgSearchCode() override;

  // --- state
  bool FInActivate = true;
  bool FInSetup = false;
  bool CanShowNorm = true;
  TDictionaryQueryHelper* QueryHelper = nullptr;  // not owned
  QString TheCodes;
  QString TheTranslation;
  QString ResString;
  TGClass_DictionaryCode* FResCode = nullptr;
  TGClass_Dictionary* TheDic = nullptr;  // not owned
  int LastHintIndex = -1;
  QString FLink;

  // --- controls
  TQuarloPanel* PNSearch;
  TQuarloLabel* Label1;
  TQuarloEdit* LBEdit;
  TQuarloCheckBox* CBFull;
  TQuarloPanel* PNOptions;
  QGroupBox* GB1;
  TQuarloRadioButton* RBKlar;
  TQuarloRadioButton* RBCode;
  TQuarloRadioButton* RBNorm;
  QGroupBox* GB2;
  TQuarloRadioButton* RBTree;
  TQuarloRadioButton* RBListe;
  TQuarloCheckBox* CBAll;
  TQuarloPanel* PN1;
  TQuarloLabel* LabelCode;
  TQuarloLabel* LabelKlar;
  TQuarloPanel* PN2;
  TQuarloLabel* LBSel;
  TQuarloButton* BtPlus;
  TQuarloButton* BtMin;
  QListWidget* LBMultiLong;
  QListWidget* LBKlar;
  TQuarloPanel* TVBorder;
  TQuarloCxTreeList* DictionaryView;
  TQuarloPanel* PNResult;
  TQuarloLabel* DinLab;
  TQuarloLabel* DinLabel;
  TQuarloLabel* ResLab;
  TQuarloLabel* ResLabel;
  TQuarloLabel* lbl_Link;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;
  TQuarloButton* ButtonHelp;
  QLabel* StatBar;

  // --- operations
  // The first activation: fills lists and views from the dictionary and the field (once).
  void FormActivate();
  bool GenerateList();
  void BauListAuf();
  void ShowRes();
  void ShowTreeSearchResult();
  void SwitchAnsichten(bool ShowTree);
  bool CanShowTree() const;
  bool MultiLongSearch() const;
  void FillMultiLong();
  bool TreeShown() const;
  TGClass_DictionaryCode* GetCodeOfListItem(const QListWidgetItem* Item) const;
  TGClass_DictionaryCode* GetTreeViewCode() const;
  void SetListIndexByCode(const QString& ACode);
  void SelectTreeNodeByCode(const QString& ACode);
  // The tree path of a code, one line a level, top first (empty without a tree or code).
  QString TreePathHint(const QString& ACode) const;

  void ButtonOKClick();
  void LBKlarDblClick();
  void LBKlarMouseMove(int ARow);
  void LBEditChange();
  void CBFullClick();
  void CBAllClick();
  void RBKlarClick();
  void RBAnsichtCklick();
  void BtPlusClick();
  void BtMinClick();
  void LBMultiLongClick();
  void lbl_LinkClick();
  // F1 and the help button ask for this topic (CallHelp of the form base).
  int GetHelpID() override { return DictionarySearchHelpTopic; }
  void SetHelpCtrlClassMode(bool AOn) override;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void GenerateTree();
  void TreeSelectionChanged();
  void TreeDblClick();
  void StyleTree();
  bool SetupGuard() const { return FInActivate || FInSetup; }
  int SearchModeFromRadios() const;
};

// Runs the dialog. Result and ResultCode are written also on cancel; true for OK.
bool ExecuteSearchCodeDialog(TGClass_Dictionary* ADictionary, const QString& ACodes, const QString& ATranslation,
                             TDictionaryQueryHelper* AQueryHelper, QString& AResult,
                             TGClass_DictionaryCode*& AResultCode);
// Runs the dialog for the input field the helper describes and writes the applied result
// back into it; true when the user applied a result.
bool SearchDictionaryCode(TGClass_Dictionary* ADictionary, TDictionaryQueryHelper& AQueryHelper);
// The same with a fresh helper whose options are AOptions, no translation; the code is
// dropped.
bool SearchDictionaryCodeSimple(TGClass_Dictionary* ADictionary, const QString& ACodes, TSIDOptions AOptions,
                                QString& AResult);
