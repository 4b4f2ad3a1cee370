#pragma once
// The portal link of a graphic element: its link type and the optional HREF macro text; and
// one conditional link of an element that shows data: its name, its condition, the value type
// of the cell content and the font colour of the cell text.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_QLConditionLink;
class TGClass_QLLink;
class TQuarloBevel;
class TQuarloButton;
class TQuarloGDIComboBox;
class TQuarloGroupBox;
class TQuarloLabel;
class TQuarloMemo;
class TQuarloRadioButton;
class QLineEdit;

class TGFRM_QLLink : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QLLink(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_QLLink* Link() const;
  // The type of the checked button (portal page, report, data, change page, website,
  // document, else none) into property 1 (203); the tree shows that type's target.
  void RBLinkTypeClick();
  // The memo text, untrimmed, into property 7 (203).
  void HREFChange();
  // The HREF macro through the macro dialog; on OK its text replaces the memo text.
  void BTCreateClick();

  TQuarloPanel* FramePanel;
  TQuarloRadioButton *RBNone, *RBGoToPage, *RBGetPortalPage, *RBGetPortalReport, *RBGetPortalData, *RBGoToURL,
      *RBShowDocument;
  TQuarloBevel* BV1;
  TQuarloLabel* LBHRef;
  TQuarloMemo* HREF;
  TQuarloButton* BTCreate;
};

class TGFRM_QLConditionLink : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  // Which controls the frame shows: all; the name with the data-set condition; the name only.
  enum TForm { clf_Full, clf_Simple, clf_NameOnly };
  explicit TGFRM_QLConditionLink(QWidget* AOwner) : TGFRM_QLConditionLink(AOwner, clf_Full) {}
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QLConditionLink* ConditionLink() const;
  void EDNameChange();
  void RBCondClick();
  // The condition through the formula dialog whenever the memo gets the focus; the focus
  // goes back to the tree, so the memo is never edited in place.
  void TextMemoEnter();
  void RBFormatClick();
  void CBFontColorChange();
  // The cell content type only for a cell-content condition, the memo for any condition.
  void UpdateEnabled();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBName;
  QLineEdit* EDName;
  TQuarloBevel* QuarloBevel1;
  TQuarloLabel* LBCondition;
  TQuarloRadioButton *RBNo, *RBConditionRecord, *RBCondResult;
  TQuarloMemo* TextMemo;
  TQuarloGroupBox* GBCellFormat;
  TQuarloRadioButton *RBNum, *RBAlpha, *RBDate, *RBTimeStamp;
  TQuarloLabel* LBFontColor;
  TQuarloGDIComboBox* CBFontColor;

 protected:
  TGFRM_QLConditionLink(QWidget* AOwner, TForm Form);
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};

// A conditional link below a map layout: its name and whether a data-set condition applies,
// with that condition. Map objects have no cell: no cell-content condition, value type or
// cell font colour.
class TGFRM_QLConditionLink_Simple : public TGFRM_QLConditionLink {
  Q_OBJECT
 public:
  explicit TGFRM_QLConditionLink_Simple(QWidget* AOwner) : TGFRM_QLConditionLink(AOwner, clf_Simple) {}
};

// A conditional link below a time-line axis or a picture element: its name only.
class TGFRM_QLConditionLink_NameOnly : public TGFRM_QLConditionLink {
  Q_OBJECT
 public:
  explicit TGFRM_QLConditionLink_NameOnly(QWidget* AOwner) : TGFRM_QLConditionLink(AOwner, clf_NameOnly) {}
};
