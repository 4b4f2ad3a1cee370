#pragma once
// The property frames of the parts of a sub-query: a sort field (where it is used and its
// direction), a result field, a display field with its additional text and sort, the list of
// display fields with the two text macros of the sub-query that owns it, and the sub-queries
// of a graphic frame with a button that asks for all of them to be run again (code 292, it
// writes nothing). Edits post 306; filling a frame writes and posts nothing.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_GQOrder;
class TGClass_GQResultField;
class TGClass_GQSingleQuery;
class TGClass_GQVisual;
class TGClass_GQVisuals;
class TGClass_GQFrameQueries;
class TGFRM_Collection;
class TQuarloBevel;
class TQuarloEdit;
class TQuarloGroupBox;
class TQuarloMemo;

// The code BTRefresh of the frame queries posts.
inline constexpr quint16 GQRefreshFrameQueriesMsg = 292;

class TGFRM_GQOrder : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GQOrder(QWidget* AOwner);
  void SetupEdits() override;

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBFieldName;
  TQuarloEdit* EDFieldName;
  TQuarloGroupBox* GBSort;
  TQuarloRadioButton* RBAsc;
  TQuarloRadioButton* RBDesc;
  TQuarloGroupBox* GBUse;
  TQuarloCheckBox* CBQOM;
  TQuarloCheckBox* CBDB;

 private:
  TGClass_GQOrder* Order() const;
  void RBSortClick();
};

class TGFRM_GQResultField : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GQResultField(QWidget* AOwner);
  void SetupEdits() override;

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBFieldName;
  TQuarloEdit* EDFieldName;

 private:
  TGClass_GQResultField* ResultField() const;
};

class TGFRM_GQVisual : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GQVisual(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBFieldName;
  TQuarloEdit* EDFieldName;
  TQuarloLabel* LBExtendText;
  TQuarloEdit* EDExtendText;
  TQuarloGroupBox* GBSort;
  TQuarloRadioButton* RBAsc;
  TQuarloRadioButton* RBDesc;
  TQuarloRadioButton* RBUn;

 private:
  TGClass_GQVisual* Visual() const;
  TQuarloRadioButton* SortButton(int ASortType) const;
  void RBSortClick();
  void MarkDifferences();
};

class TGFRM_GQVisuals : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GQVisuals(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloPanel* FramePanel;
  TQuarloPanel* pan_Top;
  TQuarloBevel* BV1;
  TQuarloLabel* LBMacro;
  TQuarloMemo* MemoMacro;
  TQuarloLabel* LBMacroUpdate;
  TQuarloMemo* MemoMacroUpdate;
  TQuarloPanel* pan_Bottom;
  TGFRM_Collection* CollectionFrame;
  // The nearest owner of the list that is a sub-query (nullptr for none).
  TGClass_GQSingleQuery* ParentGQSingleQuery = nullptr;
};

class TGFRM_GQFrameQueries : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GQFrameQueries(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloPanel* FramePanel;
  TQuarloButton* BTRefresh;
  TQuarloBevel* BV;
  TGFRM_Collection* CollectionFrame;

 private:
  void FitToCollection();
};
