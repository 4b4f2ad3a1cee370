#pragma once
// The page of a graphic: the paper format picked from the list of the system's and the
// graphic's formats, its orientation, a custom size and whether formats are offered in the
// layout's quick settings; a custom format can be saved into the system's format file.
#include <QPoint>
#include <functional>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_PageParams;
class TGClass_PaperSizes;
class TGClass_SystemPaperSizes;
class TQuarloCBDropDownList;
class TQuarloGroupBox;
class TQuarloNumericEdit;

// Changes a copy of the global system format list with Change, writes the copy to the list's
// file (a temporary file renamed into place) and only then takes it over as the global list.
// A failed write raises EQuarloError and leaves the file and the global list as they were.
void ChangeSystemPaperSizes(const std::function<void(TGClass_SystemPaperSizes&)>& Change);
// The global system format list, read from the system library folder when there is none yet,
// with the file it is written to.
TGClass_SystemPaperSizes& SystemPaperSizesNeeded();

class TGFRM_PageParams : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_PageParams(QWidget* AOwner);
  ~TGFRM_PageParams() override;
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_PageParams* PageParams() const;

  // The working list: the system's formats, the built-in ones, the graphic's and the page's.
  void LoadPaperSizeList();
  void ApplyPaperSize();
  void PaperSizeChanged(bool Reload);
  void ddl_PaperSizesChange();
  void AlignClick(bool Landscape);
  void cbx_UserDefinedClick();
  // Field 1: the width edit was entered, 2: the height edit.
  void EditCustomSize(int Field);
  // Saves the custom format under a name into the system's format file (only while the
  // system configuration may be edited).
  void btn_AddToSystemClick();
  void cbx_AsQuicksettingClick();
  TGClass_PaperSizes* WorkingList() const { return FPaperSizes.get(); }

  TQuarloPanel* FramePanel;
  TQuarloLabel* lbl_PaperSizes;
  TQuarloCBDropDownList* ddl_PaperSizes;
  TQuarloGroupBox* GBAlign;
  TQuarloRadioButton *rbt_AlignPortrait, *rbt_AlignLandscape;
  TQuarloCheckBox* cbx_UserDefined;
  TQuarloGroupBox* GBUser;
  TQuarloLabel *LBB, *LBH, *LBBUnit, *LBHUnit;
  TQuarloNumericEdit *EDX, *EDY;
  TQuarloButton* btn_AddToSystem;
  TQuarloCheckBox* cbx_AsQuicksetting;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void UpdateUserEnabling(bool UserDefined);
  QPoint GroupPoint(int DX, int DY) const;
  TQuarloPtr<TGClass_PaperSizes> FPaperSizes;
  bool FIsInitialized = false;
  bool FHelpMode = false;
};
