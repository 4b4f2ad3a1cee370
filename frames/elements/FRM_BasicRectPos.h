#pragma once
// Where a drawable element sits on its page and how it follows the page: the position frame
// of an element's position record (rectangle, fix state, anchors, coordinate origin, dynamic
// positioning and, for charts, the axis lengths), the popup dialog in which the rectangle is
// typed with a live preview, and the variant for object frames with the lock buttons. The
// frame never writes the rectangle itself: a new one travels through the page record
// ObjPosPoint and code 250.
#include <QPoint>
#include <functional>

#include "frames/elements/FRM_ValueDialogs.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QButtonGroup;
class TGClass_Graphic;
class TGClass_GraphicBasic;
class TGClass_GraphicElementar;
class TGClass_GraphicPage;
class TQuarloGroupBox;
class TQuarloNumericEdit;
class TQuarloSpeedButton;

// The change codes of the position.
inline constexpr quint16 PCC_PositionRect = 250;
inline constexpr quint16 PCC_PositionFixAll = 251;
inline constexpr quint16 PCC_PositionUnFix = 252;
inline constexpr quint16 PCC_PositionFixPart = 253;
inline constexpr quint16 PCC_PositionAnchors = 254;
inline constexpr quint16 PCC_PositionPreview = 255;
inline constexpr quint16 PCC_LockElements = 264;
inline constexpr quint16 PCC_UnlockElement = 265;

// The nine anchor buttons of a position (at_LeftTop .. at_RightBottom, three columns of three
// from X, Y), checkable and exclusive in Group; a click hands Click the button's anchor type.
// The position frame and the anchor frame of a multiple selection share them.
void MakeAnchorButtons(QWidget* Parent, int X, int Y, QButtonGroup* Group, TQuarloSpeedButton* (&Buttons)[9],
                       const std::function<void(int)>& Click);

class TGFRM_BasicRectPos : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_BasicRectPos(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void RefreshPropertyFrameData(int Param) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  // The help-picture modes 1 to 4 of the label texts (line, text, centred, circle).
  void SetHelpMode(int Mode);
  void SetStatus();
  void RemovePNAxis();
  // Opens the rectangle dialog on field 1 to 4 (X1, Y1, X2, Y2).
  void EditPositionInDialog(int Field);
  void EditAxisLength(bool XAxis);
  void REAxisChange();
  void RBFixChange();
  void SetAnchorTypeFromButton(int AnchorType);
  void UpdateAlignButtons();
  void SyncAlignButtons();
  void SyncAnchorButtons();
  void AlignButtonClick(TQuarloSpeedButton* Button);
  void cbx_dynamicClick();

  TGClass_GraphicBasic* Basic() const;
  TGClass_GraphicElementar* Elementar = nullptr;
  TGClass_GraphicPage* PrjSys = nullptr;
  bool FAlignButtonIsDown = false;

  TQuarloPanel* FramePanel;
  TQuarloPanel* PNPos;
  TQuarloLabel *LBX1, *LBY1, *LBX2, *LBY2;
  TQuarloNumericEdit *REX1, *REY1, *REX2, *REY2;
  TQuarloPanel* PNAxis;
  TQuarloLabel *LBXAxis, *LBYAxis;
  TQuarloSpinEdit *REXAxis, *REYAxis;
  TQuarloPanel* PNFix;
  TQuarloGroupBox* GBFix;
  TQuarloRadioButton *RBNo, *RBAll, *RBVert, *RBHorz;
  TQuarloPanel* PNAnchors;
  TQuarloGroupBox* GBAnchors;
  TQuarloLabel* lbl_Anchor;
  TQuarloSpeedButton* SB_Anchor[9];  // at_LeftTop .. at_RightBottom
  TQuarloLabel* lbl_AlignVer;
  TQuarloSpeedButton *btn_AlignTop, *btn_AlignCenterVertical, *btn_AlignBottom, *btn_VerticalDummy;
  TQuarloLabel* lbl_AlignHor;
  TQuarloSpeedButton *btn_AlignLeft, *btn_AlignCenterHorizontal, *btn_AlignRight, *btn_HorizontalDummy;
  TQuarloCheckBox* cbx_dynamic;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void ShowRectangle(qint32 X1, qint32 Y1, qint32 X2, qint32 Y2);
  void ApplyLabels(TGClass_GraphicElementar* Element, int HelpMode);
  void StackPanels();
  QButtonGroup *FAnchorGroup, *FVertGroup, *FHorzGroup;
};

// The rectangle dialog: four edits in centimetres, limited to 1.5 times the page; every
// change sends a preview rectangle (code 255 through the parent frame).
class TGRF_BasicRectPos : public TQuarloPopupValueDlg {
  Q_OBJECT
 public:
  explicit TGRF_BasicRectPos(QWidget* AOwner = nullptr);
  void FormActivate();
  void REChange(TQuarloSpinEdit* Edit);
  void HoleWerte();
  void ShowInGraphic();
  void ResetFaksInGraphic();
  void BtOKClick() override;
  // Escape closes as the Cancel button does: the preview is removed.
  void BtCancelClick() override { QuarloOkCancelPanel1CancelClicked(); }
  void QuarloOkCancelPanel1CancelClicked();

  TQuarloLabel *LBX1, *LBY1, *LBX2, *LBY2;
  TQuarloSpinEdit *REX1, *REY1, *REX2, *REY2;
  qint32 X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  qint32 DefField = 0;
  TGClass_Graphic* TheGraphic = nullptr;
  TGClass_GraphicPage* ThePrjSys = nullptr;
  TGClass_GraphicElementar* Elementar = nullptr;
  TQ3PropertyFrame* ParentFrame = nullptr;
  bool FInSetup = true;
};

// False when cancelled; after OK the four values, and True only when one of them changed.
bool ExecuteRectPosDialog(TGFRM_BasicRectPos* ParentFrame, TGClass_Graphic* TheGraphic,
                          TGClass_GraphicElementar* Elementar, qint32& X1, qint32& Y1, qint32& X2, qint32& Y2,
                          qint32 DefField, QPoint Pos);

// The two buttons of an object frame: lock its elements (264), unlock the element (265).
class TGFRM_ComplexGroupOptions : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ComplexGroupOptions(QWidget* AOwner);
  void Btn_LockClick() { PropertyChange(PCC_LockElements); }
  void Btn_UnLockClick() { PropertyChange(PCC_UnlockElement); }
  TQuarloPanel* FramePanel;
  TQuarloSpeedButton *Btn_Lock, *Btn_UnLock;
  TQuarloLabel *LB3, *LB4;
};

// The position frame of object frames: the position without axis lengths, then the lock
// buttons.
class TGFRM_ComplexGroupPos : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ComplexGroupPos(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  TQuarloPanel* FramePanel;
  QFrame* BV1;
  TGFRM_BasicRectPos* PosFrame;
  TGFRM_ComplexGroupOptions* GrpFrame;
};
