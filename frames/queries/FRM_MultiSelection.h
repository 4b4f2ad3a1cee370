#pragma once
// A selection of several graphic elements: its layer and drawing order (the element frames
// of those, handed the selection), the group operations it allows and the anchors of all its
// elements. The operation buttons only announce the operation; the graphic editor that
// receives the code performs it. The anchor frame sets the anchors itself and announces the
// change, which the editor draws and keeps as one undo step.
#include "graphics/elements/TG_GraphicBasic.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QButtonGroup;
class QFrame;
class TGClass_MultiSelectedObjects;
class TGFRM_OtherLayer;
class TGFRM_ZReihenfolge;
class TQuarloBevel;
class TQuarloGroupBox;

inline constexpr quint16 PCC_GroupElements = 260, PCC_UngroupElements = 261, PCC_MergeGroups = 262,
                         PCC_LockGroupElements = 264, PCC_UnlockGroupElements = 265,
                         PCC_SelectionAnchors = 268;

class TGFRM_MultiSelection : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_MultiSelection(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  TQuarloPanel* FramePanel;
  TGFRM_OtherLayer* OtherLayerFrame;
  TQuarloBevel* BV1;
  TGFRM_ZReihenfolge* ZReiheFrame;
};

class TGFRM_MultiSelectionGroup : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_MultiSelectionGroup(QWidget* AOwner);
  void SetupEdits() override;
  // The selection the operations work on: the nearest above the frame's object (or itself).
  TGClass_MultiSelectedObjects* Selection() const;
  void btn_GroupClick();
  void btn_DGroupClick();
  void btn_SperreClick();
  void btn_EntSperreClick();
  void btn_JoinClick();

  TQuarloPanel* FramePanel;
  TQuarloSpeedButton *btn_Group, *btn_DGroup, *btn_Sperre, *btn_EntSperre, *btn_Join;
  TQuarloLabel *LB1, *LB2, *LB3, *LB4, *LB5;
  TQuarloLabel *LBGroup, *LBDGroup, *LBSperre, *LBEntSperre, *LBJoin;

 private:
  void Announce(quint16 Code);
};

// The anchors of every selected element (those inside groups too): the nine anchor buttons
// and the dynamic box of the position frame. It shows the first element's anchors; a click
// gives all of them the shown type and dynamic state.
class TGFRM_MultiSelectionAnchors : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_MultiSelectionAnchors(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_MultiSelectedObjects* Selection() const;
  void SetAnchorTypeFromButton(int AnchorType);
  void cbx_dynamicClick();

  TQuarloPanel* FramePanel;
  TQuarloGroupBox* GBAnchors;
  TQuarloLabel* lbl_Anchor;
  TQuarloSpeedButton* SB_Anchor[9];  // at_LeftTop .. at_RightBottom
  TQuarloCheckBox* cbx_dynamic;

 private:
  // Every selected element gets the type and the box's state; the editor is told.
  void Apply(TGraphicAnchorType AType);
  TGraphicAnchorType ShownType() const;
  QButtonGroup* FAnchorGroup;
};
