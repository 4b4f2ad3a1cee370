#pragma once
// The parameter selection dialog: the parameters of one measurement data type in a tree of
// data type, groups and parameters, each with a check box. It answers either a copy of the
// data type reduced to the checked parameters, or the field names of the checked
// parameters in tree order. A selection can be saved to and loaded from a parameter
// selection file (".QPS").
#include <QString>
#include <QStringList>

#include "measurements/TG_MeasurementDataType.h"
#include "ui/Q3BForm.h"
#include "ui/Quarlo.Controls.h"

class QTreeWidgetItem;
class TQuarloCxTreeList;
class TQuarloEdit;

class TDlgSelectParameters : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlgSelectParameters(QWidget* AOwner = nullptr);
  ~TDlgSelectParameters() override;

  // The tree from MeasurementDataTypes, with the search text applied.
  void BuildSelectionTree();
  // Checks exactly the parameters that a data type of the same descriptor in AList holds.
  void ApplySelection(const TGClass_MeasurementDataTypes& AList);
  // List mode: PreselectList := the field names of the checked parameters in tree order.
  void CollectCheckedFieldNames();
  // Each data type of AList keeps its groups and only the checked parameters.
  void ReduceOnCheckedParameters(TGClass_MeasurementDataTypes& AList);
  // Applies the preselection (list or data type) when there is one.
  void ApplyPreselection();

  // The handlers of the buttons and the search edit.
  void EDSearchChange();
  void ButtonOKClick();
  void ButtonCancelClick();
  void btn_LoadClick();
  void btn_SaveClick();
  // Loads a selection file and applies it; a failure raises before any check changes.
  void LoadSelectionFile(const QString& AFileName);
  void SaveSelectionFile(const QString& AFileName);

  // The parameter nodes, in tree order.
  QList<QTreeWidgetItem*> ParameterNodes() const;

  TQuarloPanel* pan_Top;
  TQuarloLabel* Lbl;
  TQuarloLabel* LBSearch;
  TQuarloEdit* EDSearch;
  TQuarloPanel* pan_Center;
  TQuarloPanel* pan_Bottom;
  TQuarloButton* btn_Load;
  TQuarloButton* btn_Save;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;
  TQuarloCxTreeList* FQuarloCxTree;

  QString FSearchCondition;
  TQuarloPtr<TGClass_MeasurementDataTypes> MeasurementDataTypes;
  TGClass_MeasurementDataType* PreSelectMeasurementDataType = nullptr;  // not owned
  QStringList* PreselectList = nullptr;                                 // not owned
  bool WithLoad = false;

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  bool FShown = false;
};

// Lets the user choose parameters of ADataType; on OK ADataType becomes the copy reduced to
// the checked parameters (all its groups kept) and True is answered. APreSelect (when
// given) names the parameters checked at the start.
bool ExecuteSelectParametersDialog(const QString& ACaption, const QString& AText,
                                   TGClass_MeasurementDataType& ADataType, TGClass_MeasurementDataType* APreSelect,
                                   bool AWithLoad);
// The same in list mode: AFieldList names the parameters checked at the start and, on OK,
// holds the field names of the checked parameters in tree order; Cancel leaves it.
bool ExecuteSelectParameterListDialog(const QString& ACaption, const QString& AText,
                                      const TGClass_MeasurementDataType& ADataType, QStringList& AFieldList,
                                      bool AWithLoad);
