#pragma once
// The paper formats a graphic offers in its quick settings: every known format with a check
// box; formats only the graphic knows carry a warning and can be added to the system's list.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_PageParams;
class TGClass_PaperSizes;
class QTreeWidgetItem;
class TQuarloCxTreeList;

class TGFRM_Graphic_PaperSizes : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_Graphic_PaperSizes(QWidget* AOwner);
  ~TGFRM_Graphic_PaperSizes() override;
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  TGClass_PaperSizes* EditedList() const;
  TGClass_PageParams* OwnerPageParams() const;
  void LoadPaperSizeList();
  void FillPaperSizeList();
  void NodeCheckChanged(QTreeWidgetItem* Node);
  void cbx_AllowOrientationChangeClick();
  // Adds the graphic-only formats to the system's list (only while the system configuration
  // may be edited); a failed write shows the error and changes nothing.
  void btn_WarningClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel* lbl_Help;
  TQuarloCheckBox* cbx_AllowOrientationChange;
  TQuarloPanel* pan_Grid;
  TQuarloCxTreeList* PaperSizesList;
  TQuarloPanel* pan_Bottom;
  TQuarloLabel* img_Warning;
  TQuarloLabel* lbl_Warning;
  TQuarloButton* btn_Warning;

 private:
  TQuarloPtr<TGClass_PaperSizes> FPaperSizes;
};
