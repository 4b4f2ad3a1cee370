#pragma once
// The fill signs of graphic elements: a brush or a composition of up to four vector signs of
// a sign library in proportions, with an extra fill and up to four overlay signs; and the
// reduced form of one vector sign with its colours. Each edit goes into the object at once
// and posts its change code; filling posts nothing. A sign library that cannot be loaded
// leaves the stored library as it was and says why.
#include <array>
#include <functional>

#include "graphics/primitives/TG_UserPalettes.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QComboBox;
class QFrame;
class TGClass_GraphicSign;
class TGClass_MergedSign;
class TQuarloGDIComboBox;
class TSignBox;

// A row of preview cells of signs; never selects, takes no input. CellIndex answers the list
// index cell c shows (-1 draws the cell empty).
class TSignSlotGrid : public QWidget {
  Q_OBJECT
 public:
  TSignSlotGrid(QWidget* Parent, int Cells, int CellWidth, int CellHeight);
  int CellCount() const { return FCells; }
  QRect CellRect(int Cell) const;

  TSignStyle Style = sbsVector;
  QString SignTab;
  std::function<int(int Cell)> CellIndex;
  // While true nothing is drawn (the frame is being filled).
  std::function<bool()> Suspended;

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  int FCells, FCellWidth, FCellHeight;
};

// Slots of the working arrays: 1 to 4 the main signs, 5 the extra fill, 6 to 9 the overlays.
using TMergedWorkSgn = std::array<int, 10>;

class TGFRM_MergedSign : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_MergedSign(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_MergedSign* MergedSign() const;

  void RBRasterClick();
  void RBVectorClick();
  void CBSignTabsChange();
  void SignBoxChange();
  void CHZusClick();
  void BTResetClick();

  const TMergedWorkSgn& WorkSgnR() const { return FWorkSgnR; }
  const TMergedWorkSgn& WorkSgnV() const { return FWorkSgnV; }

  TQuarloPanel* FramePanel;
  TQuarloPanel* PNHauptart;
  TQuarloRadioButton *RBRaster, *RBVector;
  QComboBox* CBSignTabs;
  TSignBox* TheSignBox;
  TQuarloRadioButton *RB1, *RB2, *RB3, *RB4;
  TSignSlotGrid* PrevGridMain;
  TQuarloRadioButton* RBZ;
  TSignSlotGrid* PrevGridNeben;
  TQuarloCheckBox* CHZus;
  TQuarloLabel* LBOv;
  TQuarloRadioButton *RBO1, *RBO2, *RBO3, *RBO4;
  TSignSlotGrid* PrevGridOverlay;
  TQuarloButton* BTReset;

 private:
  void SwitchToRaster();
  void SwitchToVektor();
  void StoreSignComposition();
  void ApplySignChange();
  void ApplySignColors();
  void UpdateIntensityCaptions();
  void ShowSlotIndex();
  void RepaintPreviews();
  int CheckedSlot() const;
  int VectorListIndex(int Slot) const;
  TQuarloRadioButton* MainRadio(int Slot) const;

  TMergedWorkSgn FWorkSgnR{};
  TMergedWorkSgn FWorkSgnV{};
};

class TGFRM_SimpleVectorSign : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SimpleVectorSign(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_GraphicSign* GraphicSign() const;

  void CBSignTabsChange();
  void SignBoxChange();
  void RBDefaultClick();
  void RBUserClick();
  void BackColBoxChange();
  void SignColBoxChange();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBTab;
  QComboBox* CBSignTabs;
  TSignBox* TheSignBox;
  QFrame* Line;
  TQuarloLabel* LBColors;
  TQuarloRadioButton *RBDefault, *RBUser;
  TQuarloLabel *LBBack, *LBC, *LBV;
  TQuarloGDIComboBox *BackColBox, *SignColBox;
  QWidget* MonBox;

 private:
  void UpdateSignControls();
  void NotifySignChange();
  void ApplyDefaultSignColors();
};

// Loads the sign library Descriptor into the registry; false (with the reason in Error) when
// it cannot be loaded. Nothing else changes.
bool LoadSignLibraryFor(const QString& Descriptor, QString& Error);
