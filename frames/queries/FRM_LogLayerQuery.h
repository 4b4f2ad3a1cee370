#pragma once
// The frames of a borehole log's layer query: an operation of a layer-query file (the file,
// the kind and the operation), a single query of codes in one field of the layer table, and
// the display options of a geothermal operation. Every edit posts change code 203.
#include "frames/queries/LayerQueryFrameKit.h"

class QButtonGroup;
class TGClass_Dictionary;
class TGClass_LogLayerQueryOperation;
class TGClass_LogLayerSingleQuery;
class TGClass_LogLayerQueryGeothermic;
class TGClass_LoadedQuarloObject;
class TQuarloButtonEdit;
class TQuarloCBDropDown;
class TQuarloSpinEdit;

// The path with the program-data folder as its leading folder written as "$%QUARLOROOT$":
// only a whole leading folder (letter case ignored) is replaced; any other path stays.
QString LayerQueryRootMacroPath(const QString& APath, const QString& AProgramDataFolder);

// The change code of every edit of the three frames.
inline constexpr quint16 LogLayerQueryChangeMsg = 203;

class TGFRM_LogLayerQueryOperation : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_LogLayerQueryOperation(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  // The operations of the chosen kind in the file of CBFiles' text. A file that cannot be
  // loaded shows its error once and leaves the list empty.
  void FillOperations();
  void FileChange();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBFiles;
  TQuarloCBDropDown* CBFiles;
  TQuarloLabel* LBChoose;
  TQuarloRadioButton* RBClass;
  TQuarloRadioButton* RBGen;
  TQuarloRadioButton* RBProf;
  TQuarloRadioButton* RBGeothermic;
  TQuarloCBDropDown* CBOps;
  // The controls with their property numbers; the values that differ from the compared
  // object's are shown in red.
  TLayerQueryCompareMarks CompareMarks;

 private:
  TGClass_LogLayerQueryOperation* Operation() const;
  void ResetOperation();
};

class TGFRM_LogLayerSingleQuery : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_LogLayerSingleQuery(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  // The dictionary of the chosen field in the shown object's layer table; nullptr without
  // object, "." in the field, structure or dictionary.
  TGClass_Dictionary* FieldDictionary() const;
  void DictionaryClick();
  void DictWildClick();

  // The loaded object the owning graphic element shows; none without an element.
  TGClass_LoadedQuarloObject* CurrentObject = nullptr;
  TQuarloPanel* FramePanel;
  TQuarloLabel* LBFields;
  TQuarloCBDropDown* CBFields;
  TQuarloLabel* LBCodes;
  TQuarloButtonEdit* EDCodes;
  TQuarloSpeedButton* Bt_DictWild;
  TQuarloLabel* LBSign;
  // The controls with their property numbers; the values that differ from the compared
  // object's are shown in red.
  TLayerQueryCompareMarks CompareMarks;

 private:
  TGClass_LogLayerSingleQuery* Query() const;
};

class TGFRM_LogLayerQueryGeothermic : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_LogLayerQueryGeothermic(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void UpdateEnabling();
  // The interval dialog at the edit's corner; a confirmed text goes into the edit.
  void IntervalDialog();

  TQuarloPanel* FramePanel;
  TQuarloRadioButton* RB_Layers;
  TQuarloRadioButton* RB_Intervalls;
  TQuarloLabel* LBI;
  TQuarloButtonEdit* EDI;
  TQuarloRadioButton* RB_Single;
  TQuarloLabel* LBT;
  TQuarloSpinEdit* EDMaxDepth;
  TQuarloPanel* PNText;
  TQuarloLabel* LBB;
  TQuarloRadioButton* RBSpec;
  TQuarloRadioButton* RBSum;
  // The controls with their property numbers; the values that differ from the compared
  // object's are shown in red.
  TLayerQueryCompareMarks CompareMarks;

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  TGClass_LogLayerQueryGeothermic* Options() const;
  bool FInDialog = false;
};
