#pragma once
// How one serie of a data-sequence element writes its values (as a table column, or as labels
// beside a curve or its symbols), its peak values, the size of its symbols and its link to other
// parameters (or the band it draws); and the grid and the title of the whole element.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_DataSeqCaption;
class TGClass_DataSeqGraphic;
class TGClass_DataSeqGrid;
class TGClass_DataSeqLink;
class TGClass_DataSeqPeakValues;
class TGClass_DataSeqSymbol;
class TGClass_DataSeqTable;
class TGFRM_BasicLineHorz;
class TGFRM_Font;
class TGFRM_FontBasic;
class TGFRM_FontBasicOpaque;
class TQuarloBevel;
class TQuarloButtonEdit;
class TQuarloSpinEdit;

// The values of a serie written as a table column.
class TGFRM_DataSeqTable : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_DataSeqTable(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  TGClass_DataSeqTable* Table() const;

  void CBDrawValuesClick();
  void CBUseNullValuesClick();
  void CBInterpretValuesClick();
  void CBUseDecimalsClick();
  void EdKommaChange();
  void VertAlignClick();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox *CBDrawValues, *CBUseNullValues, *CBInterpretValues, *CBUseDecimals;
  TQuarloSpinEdit* EdKomma;
  TQuarloRadioButton *RBTop, *RBCenter, *RBBottom;
  TQuarloLabel *LBFont, *LBLine1;
  TQuarloBevel *BV1, *BV2;
  TGFRM_FontBasicOpaque* FontFrame;
  TGFRM_BasicLineHorz* ZWLineFrame;
};

// The same table node while the serie draws symbols: the values as labels beside them.
class TGFRM_DataSeqSingleValues : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_DataSeqSingleValues(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  TGClass_DataSeqTable* Table() const;
  // A text macro may stand instead of the value (the serie's data come from measurements or a query).
  bool MacroAllowed() const;

  void CBDrawValuesClick();
  void EDXChange();
  void EDYChange();
  void CBUseDecimalsClick();
  void EdKommaChange();
  // The macro editor for the optional text macro; on OK stored, shown and posted.
  void EDOptMButtonClick();
  void EDOptMEnter();
  bool eventFilter(QObject* Watched, QEvent* Event) override;

  TQuarloPanel* FramePanel;
  TQuarloCheckBox *CBDrawValues, *CBUseDecimals;
  TQuarloLabel *LBO, *LBX, *LBY, *LBOptM, *LBFont;
  TQuarloSpinEdit *EDX, *EDY, *EdKomma;
  TQuarloButtonEdit* EDOptM;
  TGFRM_FontBasicOpaque* FontFrame;
};

class TGFRM_DataSeqPeakValues : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_DataSeqPeakValues(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  TGClass_DataSeqPeakValues* PeakValues() const;
  void CBDrawValuesClick();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox* CBDrawValues;
  TQuarloLabel *LBFont, *LBLine;
  TQuarloBevel* BV2;
  TGFRM_FontBasic* FontFrame;
  TGFRM_BasicLineHorz* LineFrame;
};

// The size of the symbols of a serie, in millimetres over stored tenths.
class TGFRM_DataSeqSymbol : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_DataSeqSymbol(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_DataSeqSymbol* Symbol() const;
  void EDXChange();
  void EDYChange();

  TQuarloPanel* FramePanel;
  TQuarloLabel *LBS, *LBX, *LBY;
  TQuarloSpinEdit *EDX, *EDY;
};

// The link of a serie to other parameters; for a curve or bars the band between them.
class TGFRM_DataSeqLink : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_DataSeqLink(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_DataSeqLink* Link() const;
  // The owning serie graphic draws the link as a band (curve or bars); false without one.
  bool DrawsBand() const;
  void UpdateControlStates();
  void CBLinkClick();
  void CBValuesClick();
  void EdKommaChange();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox *CBLink, *CBValues;
  TQuarloLabel* LBKomma;
  TQuarloSpinEdit* EdKomma;

 private:
  // The band form (or the normal one) of the controls.
  void ApplyForm(bool Band);
};

class TGFRM_DataSeqGrid : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_DataSeqGrid(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_DataSeqGrid* Grid() const;
  void CBEndtiefeClick();
  void CBVordergrundClick();
  void CBDrawWithOutDataClick();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox *CBEndtiefe, *CBVordergrund, *CBDrawWithOutData;
};

// The title of a data-sequence element: drawn or not, its offset and its font.
class TGFRM_DataSeqCaption : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_DataSeqCaption(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_DataSeqCaption* Caption() const;
  void CBDrawCaptionClick();
  void EDXChange();
  void EDYChange();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox* CBDrawCaption;
  TQuarloLabel *LBS, *LBX, *LBY, *LBMM, *LBFont;
  TQuarloSpinEdit *EDX, *EDY;
  TGFRM_Font* FontFrame;
};
