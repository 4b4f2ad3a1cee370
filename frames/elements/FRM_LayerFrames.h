#pragma once
// The basics of a drawable element: its name, its drawing layer (also for a multiple
// selection) and its place in the drawing order, and the dialog that chooses a layer of a
// document. The layer move and the drawing order are done by the host that receives the
// codes 274, 256 and 257; the frames only announce them.
#include <QPoint>

#include "frames/elements/FRM_ValueDialogs.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QFrame;
class TGClass_Graphic;
class TGClass_GraphicElementar;
class TGFRM_ZReihenfolge;
class TQuarloEdit;
class TQuarloImage;
class TQuarloListView;

inline constexpr quint16 PCC_ElementName = 208;
inline constexpr quint16 PCC_MoveToLayer = 274;

// Sorts the document's layers by name (the collection keeps that order) and lists them
// without section-object, site-plan and embedded-layout layers; OK needs a selection.
class TGRF_SelectLayer : public TQuarloPopupValueDlg {
  Q_OBJECT
 public:
  explicit TGRF_SelectLayer(QWidget* AOwner = nullptr);
  void FormActivate();
  void BtOKClick() override;
  TQuarloListView* LayerView;
  TGClass_Graphic* TheGraphic = nullptr;
  qint32 ActLayer = -1;
};

// True only after OK, with LayerNr the chosen layer's number.
bool ExecuteSelectLayerDialog(TGClass_Graphic* Graphic, qint32& LayerNr, QPoint Pos, int Width);

class TGFRM_OtherLayer : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_OtherLayer(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void ShowLayerName();
  void BTOtherLayerClick();
  TQuarloPanel* FramePanel;
  TQuarloLabel* LBLayer;
  TQuarloImage* Leg1;
  TQuarloLabel* LBAuf;
  TQuarloButton* BTOtherLayer;
  TGClass_Graphic* TheGraphic = nullptr;
  qint32 ActLayerNr = -1;
};

class TGFRM_ElementarBasic : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ElementarBasic(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void EDNameChange();
  void EDNameEnter();
  TGClass_GraphicElementar* Element() const;
  TQuarloPanel* FramePanel;
  TQuarloLabel* LBName;
  TQuarloEdit* EDName;
  QFrame *BV1, *BV2;
  TGFRM_OtherLayer* LayerFrame;
  TGFRM_ZReihenfolge* ZReiheFrame;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};
