#pragma once
// The method form "Data checks and calculations" of an object-query node: the user picks one
// operation (syntax check of layer data, search and replace in layer data or in general data,
// layer summary tables, layer queries, NEN 5104 classification, data-sequence calculation),
// fills its panel, and Proceed runs the matching query method over the node's executed object
// query, reports the outcome and, for the syntax check and the layer queries, stores result
// queries and adds them under the locations node of the tree.
//
// Search and replace in general data edits its two values in an input mask editor built at run
// time over a copy of the chosen general-data structure with the extra field "$%Searchfor$";
// the form owns the mask, the structure copy, the record's table and the editor, and frees the
// editor first, as it reads the mask and points the record at its own table while it lives.

#include <QList>
#include <QString>
#include <functional>

#include "objectmodel/TG_OBJ.h"
#include "queries/TG_SVQ_Execute.h"
#include "ui/Q3BForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QWidget;
class TGClass_Database;
class TGClass_DatabaseProject;
class TGClass_Dictionary;
class TGClass_GQQuery;
class TGClass_Mask;
class TGClass_PrjDefItem;
class TGClass_PrjDefItems;
class TGClass_Record;
class TGClass_SVQ_LayerQuery;
class TGClass_Table;
class TGClass_TableStructure;
class TQOMDB_ObjectQuery;
class TQuarloMaskEditor;

// The operations of the list, by their code.
enum TClassAndCalcMethod : quint8 {
  cacm_Syntax = 0,
  cacm_ReplaceLayers = 1,
  cacm_ReplaceGeneral = 2,
  cacm_NEN5104 = 3,
  cacm_QLQSingle = 4,
  cacm_QLQClass = 5,
  cacm_QLQGeneral = 6,
  cacm_QLQSequence = 7,
  cacm_QLQCalculation = 8,
  cacm_LayerSummary = 9,
  cacm_DataSequences = 10,
};

// A search or replacement text that begins with a single quote and does not end with one gets
// a closing quote; a lone quote stays as it is.
QString CloseSingleQuote(const QString& AText);
// The name of a single layer condition: the field entry's text before its last "[" (trimmed),
// a blank, "contains" (message 4433), a blank and the trimmed code in single quotes.
QString SingleConditionName(const QString& AFieldEntry, const QString& ACode);

class TMethClassAndCalc : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMethClassAndCalc(QWidget* AOwner = nullptr);
  ~TMethClassAndCalc() override;

  void InitLanguageCaptions() override;
  // The mask of the chosen type takes the new language too (page captions, coded texts).
  void LanguageChanged() override;
  void InitMethodForm() override;
  void DoneMethodForm() override;
  bool LoadQOMClass(void* Node) override;
  // Mode 0 (false): the search-and-replace panel; mode 1 (true): the single-condition panel.
  void SetHelpCtrlClassMode(bool AMode) override;
  int GetHelpID() override;

  void LBMethClick();
  void CBTabsClick();
  void CBFieldsChange();
  void COB_QLQ1Change();
  void COB_QLQ2Change() { UpdateProceed(); }
  void EdQLQSCodeChange() { UpdateProceed(); }
  void TemplateLVClick() { UpdateProceed(); }
  void CalcQLQDictClick();
  void CalcQLQDictWildClick();
  void BtnEdit_SelFileButtonClick();
  // Proceed: the checks, the operation and its report.
  void ButtonExecuteClick();

  // The selected operation's code; -1 without a selection.
  int SelectedMethod() const;
  // Selects the entry of that code and applies it; false when the list has none.
  bool SelectMethod(int ACode);
  // The codes of the list, in list order.
  QList<int> ListedMethods() const { return AVMethods; }
  bool ProceedEnabled() const;

  // What Proceed of the single condition does with the chosen field (public for the tests):
  // the field's dictionary, FSQLQLocType, FSQLQField and FSQLQFieldL set; nullptr when the
  // field has none.
  TGClass_Dictionary* ResolveSingleConditionField();

  // The dictionary search of the code button; the system's dialog when empty (tests install
  // a double): true with a chosen code.
  std::function<bool(TGClass_Dictionary*, QString&)> DictionarySearch;

  // Run-time fields.
  TGClass_Database* FDatabase = nullptr;
  TGClass_DatabaseProject* FProject = nullptr;
  TGClass_PrjDefItem* FPrjDefItem = nullptr;
  TGClass_PrjDefItems* FPrjDefItems = nullptr;
  QString FPrjDefsPool;
  quint16 FGaugeCaption = 1635;
  QList<int> AVMethods;
  QString FTabDesc, FTabDescFull;
  QString FSQLQLocType, FSQLQField, FSQLQFieldL;
  QString FGroundDescriptionDesc;
  // The form owns these four; DoneMethodForm frees the editor before the others.
  TQuarloPtr<TGClass_Mask> FMask;
  TQuarloPtr<TGClass_TableStructure> FWorkStruc;
  TQuarloPtr<TGClass_Table> FDummyTable;
  TGClass_Record* FDummyRecord = nullptr;
  TQuarloMaskEditor* FEditNote = nullptr;

  // The controls (the form's names).
  QLabel* MethodIcon = nullptr;
  QLabel* LBHelp = nullptr;
  QLabel* LMeth = nullptr;
  QListWidget* LBMeth = nullptr;
  QPushButton* ButtonExecute = nullptr;
  QPushButton* ButtonCancel = nullptr;
  QPushButton* ButtonHelp = nullptr;
  QWidget* PNSyntax = nullptr;
  QLabel* SYLBDesc = nullptr;
  QWidget* PNRepl = nullptr;
  QLabel* RPLBDesc = nullptr;
  QLabel* LBSVZ = nullptr;
  QComboBox* CBTabs = nullptr;
  QLabel* LBFieldNames = nullptr;
  QComboBox* CBFields = nullptr;
  QWidget* PNReplEdits = nullptr;
  QLabel* LBSearch = nullptr;
  QLineEdit* EDSearch = nullptr;
  QLabel* LBReplace = nullptr;
  QLineEdit* EdReplace = nullptr;
  QWidget* Panel_EditMask = nullptr;
  QWidget* PNNen = nullptr;
  QLabel* LBCalcNen = nullptr;
  QLabel* LBCalcNenOK = nullptr;
  QWidget* PNQLQ = nullptr;
  QLabel* LBCalcQLQ = nullptr;
  QLabel* LB_QLQ1 = nullptr;
  QComboBox* COB_QLQ1 = nullptr;
  QLabel* LB_QLQ2 = nullptr;
  QComboBox* COB_QLQ2 = nullptr;
  QWidget* PNQLQ_BottomQLQ = nullptr;
  QLabel* LB_QLQ3 = nullptr;
  QLineEdit* ED_QLQ1 = nullptr;
  QCheckBox* CB_QLQLocQ1 = nullptr;
  QWidget* PNQLQ_BottomMulticlass = nullptr;
  QLabel* LB_QLQ4 = nullptr;
  QLineEdit* BtnEdit_SelFile = nullptr;
  QPushButton* BtnSelFile = nullptr;
  QWidget* PNQLQSingle = nullptr;
  QLabel* LBCalcQLQSingle = nullptr;
  QLabel* LBCalcQLQSFields = nullptr;
  QComboBox* CBQLQSingleFields = nullptr;
  QLabel* LBCalcQLQSCode = nullptr;
  QLineEdit* EdQLQSCode = nullptr;
  QPushButton* CalcQLQDict = nullptr;
  QPushButton* CalcQLQDictWild = nullptr;
  QLabel* LBCalcQLQSCom = nullptr;
  QLineEdit* QLQEdSCom = nullptr;
  QCheckBox* CB_QLQLocQ2 = nullptr;
  QWidget* PNHint = nullptr;
  QLabel* TheHint = nullptr;
  QWidget* PNDataSeq = nullptr;
  QLabel* LBDSCalc = nullptr;
  QTreeWidget* TemplateLV = nullptr;

 private:
  void AddMethod(int ACode, const QString& AText);
  void UpdateProceed();
  void PrepareReplacePanel(std::initializer_list<int> ATableTypes);
  void FillFieldList();
  void BuildInputMask();
  // The editor first: it reads the mask and has the record pointed at its own table.
  void FreeInputMask();
  void RefillOperations();
  TSVQ_Operation OperationKind(int ACode) const;
  TGClass_GQQuery* NodeQuery() const;
  bool RunSearchAndReplace(int ACode, QString ASearch, QString AReplace, const QString& AField,
                           TGClass_GQQuery& AQuery);
  void RunLayerQuery(TGClass_GQQuery& AQuery, TGClass_SVQ_LayerQuery& ALayerQuery, qint32 AOperationID,
                     const QString& AResultName, bool AWithFailureGroup, bool AWithObjectQuery, TSVQ_Operation AKind,
                     qint32 AOption);
  // Stores the query as a project definition and shows it under the locations node.
  void AddQueryToTree(TGClass_GQQuery& AQuery);

  TQOMDB_ObjectQuery* FNode = nullptr;
  TGClass_Dictionary* FSingleDictionary = nullptr;
};

// Registers the form for method 32 (object-query nodes); its help pictures (modes 0 and 1)
// are registered by RegisterQueryMethodHelpForms.
void RegisterClassAndCalcForm();
