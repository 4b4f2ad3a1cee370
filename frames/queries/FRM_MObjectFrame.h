#pragma once
// The settings of a multi-object frame: the common elevation of its objects, the list of its
// objects (filled by drops from the navigation tree, ordered and thinned here), and the object
// link of an element inside such a frame (which of the frame's objects it shows and which
// object frame query feeds it).
#include <QPoint>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QFrame;
class TGClass_GraphicElementar;
class TGClass_GraphicObjectLink;
class TGClass_MObjectFrame;
class TGClass_MObjectFrameElevation;
class TGClass_MObjectFrameParams;
class TQuarloButtonEdit;
class TQuarloGroupBox;
class TQuarloImage;
class TQuarloSpinEdit;

// Change codes of the multi-object frame: a setting or the list changed (276), the objects'
// data are to be read again (277), another listed object is selected (278).
inline constexpr quint16 PCC_MObjectFrameSettings = 276;
inline constexpr quint16 PCC_MObjectFrameRefresh = 277;
inline constexpr quint16 PCC_MObjectFrameSelection = 278;
inline constexpr quint16 PCC_MObjectFrameLink = 203;

class TGFRM_MObjectFrameElevation : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_MObjectFrameElevation(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_MObjectFrameElevation* Elevation() const;
  void CBAlignElevationClick();
  void LBAlignClick();
  void OnRBClick();
  // Asks for the start elevation in the real-value dialog; the focus then goes to the tree.
  void EDStartEnter();
  void UpdateElevationControls();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox* CBAlignElevation;
  TQuarloLabel* LBAlign;
  TQuarloRadioButton* RBAuto;
  TQuarloRadioButton* RBUser;
  TQuarloSpinEdit* EDStart;
  TQuarloLabel* LNM;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  bool FInDialog = false;
};

class TGFRM_MObjectFrameLink : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_MObjectFrameLink(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_GraphicObjectLink* Link() const;
  void EDIndexChange();
  void EDQueryButtonClick();
  void EDQueryChange();
  void SetObjektHint();

  TQuarloPanel* FramePanel;
  TQuarloGroupBox* GBQuery;
  TQuarloLabel* QHint;
  TQuarloButtonEdit* EDQuery;
  TQuarloImage* Leg1;
  TQuarloGroupBox* GBMultiFrame;
  TQuarloLabel* LBIndex;
  TQuarloSpinEdit* EDIndex;
  TGClass_GraphicElementar* GraphicElementar = nullptr;  // the link's element (not owned)
};

class TGFRM_MObjectFrameParams : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_MObjectFrameParams(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_MObjectFrameParams* Params() const;
  // The multi-object frame that owns the parameters; nullptr outside one.
  TGClass_MObjectFrame* OwningFrame() const;
  void SetStatus();
  void SB_DeleteClick();
  void SB_UpClick();
  void SB_DownClick();
  void SB_WorkClick();
  void SB_RefreshClick();
  void ObjectsViewChange();
  // A drag from Source over the list (Ctrl held in Modifiers: the objects are added) and
  // its drop at Pos (viewport coordinates of the list).
  bool ObjectsViewDragOver(const QObject* Source, Qt::KeyboardModifiers Modifiers) const;
  void ObjectsViewDragDrop(const QObject* Source, QPoint Pos, Qt::KeyboardModifiers Modifiers);

  TQuarloPanel* FramePanel;
  TQuarloListView* ObjectsView;
  TQuarloPanel* PNButtons;
  TQuarloSpeedButton *SB_Delete, *SB_Up, *SB_Down, *SB_Work, *SB_Refresh;
  TQuarloPanel* PNHint;
  TQuarloLabel* LBHint;
  bool InLayoutList = false;
  bool DisabledListWork = false;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  bool AddMode(Qt::KeyboardModifiers Modifiers) const;
  void RebuildList();
};
