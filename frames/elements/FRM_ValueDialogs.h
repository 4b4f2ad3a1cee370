#pragma once
// The small modal dialogs that ask for one value (or a pair) and hand it back: a text, a real
// number in a range, a number typed as free text, a depth range, one entry of an object's
// table list and the name of a graphic element to link to. Each routine makes the dialog,
// fills it, runs it through RunQuarloModal, copies the result back and frees the dialog.
// The popup dialogs have no border: a highlighted panel, a bevel and the OK/Cancel bar;
// Escape cancels and Return is the OK button, validation included.
#include <QPoint>
#include <QString>

#include "graphics/columns/depthscale/TG_DepthScale.h"
#include "objectmodel/TG_OBJ.h"
#include "ui/Q3BForm.h"
#include "ui/Quarlo.Controls.h"

class QTreeWidgetItem;
class TQL_OTypeSet;
class TQuarloBevel;
class TQuarloCBDropDown;
class TQuarloEdit;
class TQuarloLabel;
class TQuarloListView;
class TQuarloOkCancelPanel;
class TQuarloPanel;
class TQuarloSpinEdit;

// The borderless popup dialog of one value: BorderPanel with its bevel BV1 and the bar
// QuarloOkCancelPanel1; Escape runs BtCancelClick, Return BtOKClick.
class TQuarloPopupValueDlg : public TQuarloDlgForm {
  Q_OBJECT
 public:
  TQuarloPopupValueDlg(QWidget* AOwner, int ClientWidth, int ClientHeight);
  // Closes with OK once the validation passes (else the dialog stays open).
  virtual void BtOKClick();
  // Closes with Cancel (also on Escape).
  virtual void BtCancelClick();
  // Puts the top-left corner on Pos (screen), (0, 0) when that lies on no monitor.
  void PlaceAt(QPoint Pos);
  // The controls are placed by hand: the dialog keeps the size it was given.
  QSize sizeHint() const override { return size(); }

  TQuarloPanel* BorderPanel;
  TQuarloBevel* BV1;
  TQuarloOkCancelPanel* QuarloOkCancelPanel1;

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
  // Lays the bevel and the bar out at the bottom of the client area.
  void resizeEvent(QResizeEvent* Event) override;
};

class TFRM_Dlg_String : public TQuarloPopupValueDlg {
  Q_OBJECT
 public:
  explicit TFRM_Dlg_String(QWidget* AOwner = nullptr);
  void BtOKClick() override;
  TQuarloLabel* LB1;
  TQuarloEdit* EDString;
  bool IsRequired = false;
};

class TGRF_EditReal : public TQuarloPopupValueDlg {
  Q_OBJECT
 public:
  explicit TGRF_EditReal(QWidget* AOwner = nullptr);
  TQuarloLabel* LB1;
  TQuarloLabel* LB2;
  TQuarloSpinEdit* EDReal;
};

class TFRM_Dlg_Number : public TQuarloPopupValueDlg {
  Q_OBJECT
 public:
  explicit TFRM_Dlg_Number(QWidget* AOwner = nullptr);
  void BtOKClick() override;
  TQuarloLabel* LB1;
  TQuarloEdit* EDNumber;
  double Number = 0;  // the parsed number after OK
};

class TGRF_MeterRange : public TQuarloPopupValueDlg {
  Q_OBJECT
 public:
  explicit TGRF_MeterRange(QWidget* AOwner = nullptr);
  void FormActivate();
  void BtOKClick() override;
  TQuarloCheckBox* CBUserRange;
  TQuarloLabel* LBVon;
  TQuarloSpinEdit* REVon;
  TQuarloLabel* LBBis;
  TQuarloSpinEdit* REBis;
  bool FInSetup = true;
  double Von = 0, Bis = 0;
  bool UserRange = false;
  quint8 DefField = 0;
  TDepthScaleDirection MDirection = dsc_down;

 protected:
  void showEvent(QShowEvent* Event) override;
};

class TGFRM_DLG_SelectTable : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TGFRM_DLG_SelectTable(QWidget* AOwner = nullptr);
  QSize sizeHint() const override { return size(); }
  void BuildTV();
  void ButtonOKClick();
  TQuarloLabel* LBTables;
  TQuarloLabel* LBInfo;
  TQuarloListView* TableView;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;
  bool FInSetup = true;
  TG_Quarlo* FPropQuarlo = nullptr;
  qint32 FPropID = 0;
  qint32 FDefaultImg = 0;
  QString FTableDesc;
  TSelectTableOptions FOptions = 0;

 protected:
  void showEvent(QShowEvent* Event) override;
};

class TFRM_DLG_GraphicObjectLink : public TQuarloPopupValueDlg {
  Q_OBJECT
 public:
  explicit TFRM_DLG_GraphicObjectLink(QWidget* AOwner = nullptr);
  TQuarloLabel* LBHint;
  TQuarloCBDropDown* CBLinkTo;
};

// A negative MaxLength leaves the edit without limit (as 0 does).
bool ExecuteStringDialog(QString& Value, const QString& LabelText, bool IsRequired, QPoint Pos, int MaxLength);
bool ExecuteRealDialog(double& Value, const QString& LabelText, const QString& UnitText, double MinValue,
                       double MaxValue, quint8 Decimals, double Increment, QPoint Pos);
bool ExecuteNumberDialog(double& Value, const QString& LabelText, QPoint Pos);
bool ExecuteNumberDialogAtControl(double& Value, const QString& LabelText, QWidget* AControl);
bool ExecuteMeterRangeDialog(TDepthScaleDirection Direction, bool& UserRange, double& FromValue, double& ToValue,
                             quint8 DefField, QPoint Pos);
bool ExecuteSelectTableDialog(TG_Quarlo* AObject, qint32 PropID, qint32 DefaultImg, TSelectTableOptions Options,
                              const QString& CaptionText, const QString& LabelText, QString& TableDesc, QPoint Pos);
bool ExecuteGraphicObjectLinkDialog(QString& LinkName, const QString& HintText, const TQL_OTypeSet& ElementTypes,
                                    TG_Quarlo* AObject, QPoint Pos, int DialogWidth);
