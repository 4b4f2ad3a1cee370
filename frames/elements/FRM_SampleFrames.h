#pragma once
// The frames of the sample column element: where the samples come from (sample types, their
// field, the interval fields, the object of a multi-object frame), how they are drawn
// (graphically or as a table), and their text (data, overlapping, standard, alignment, and the
// text macro of the standard or the user).
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

class QComboBox;
class TGClass_GraphicElementar;
class TGClass_SampleDrawType;
class TGClass_SampleGraphic;
class TGClass_SampleGraphicOptions;
class TGClass_SampleSourceOptions;
class TGClass_SampleText;
class TGClass_SampleTextMacro;
class TQuarloCBDropDown;
class TQuarloEdit;
class TQuarloGroupBox;
class TQuarloImage;
class TQuarloMemo;
class TQuarloSpinEdit;

// The symbol standards of the program as list entries: the automatic entry first, then the
// installed standards by name, each carrying its identifier (0 for automatic).
void FillTranslationStandards(QComboBox* List);
// The "current" text of a list whose stored standard is automatic while an object is loaded:
// message 3134, ":", two blanks and the entry of the object's own standard; else empty.
QString CurrentStandardText(const QComboBox* List, quint8 Stored, TG_Quarlo* LoadedObject);
// The list filled with the standards and showing Stored; the label of the current standard.
void ShowStandard(QComboBox* List, quint8 Stored);
void ShowCurrentStandard(TQuarloLabel* Label, const QComboBox* List, quint8 Stored, TG_Quarlo* LoadedObject);

// The multi-object frame group of a data-source frame ("GBMultiFrame" with "LBIndex" and the
// object number "EDIndex", 1 to 65000): the number, its hint (the element's name hint for that
// object) and the enabling (only for an element inside a multi-object frame).
struct TMultiObjectControls {
  TQuarloGroupBox* Group = nullptr;
  TQuarloLabel* Label = nullptr;
  TQuarloSpinEdit* Index = nullptr;
  static TMultiObjectControls Make(QWidget* Parent, int Y, int Width, int EditX);
  void Show(TGClass_GraphicElementar* Element, quint16 Number) const;
  void ShowHint(TGClass_GraphicElementar* Element, quint16 Number) const;
};

// The identifier of the chosen standard. For one other than automatic its sign and symbol
// libraries are loaded first; a library that fails to load puts the list back on the automatic
// entry and the error is passed on (the caller then stores nothing).
int ChosenStandardWithLibraries(QComboBox* List);

// A stored text macro (lines ending in single CR) as a memo shows it, and the memo's text as it
// is stored: trailing blanks and control characters removed, each line ending in a single CR.
QString MacroToMemo(const QString& Stored);
QString MemoToMacro(QString MemoText);

class TGFRM_SampleSourceOptions : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SampleSourceOptions(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_SampleSourceOptions* Options() const;
  void SetObjektHint();

  TGClass_GraphicElementar* GraphicElementar = nullptr;
  TG_Quarlo* CurrentObject = nullptr;
  QString DefPrbSignField;
  TQuarloPanel* FramePanel;
  TQuarloLabel *LBSed, *LBArt, *LBField, *LBSam, *LBSamBeg, *LBSamEnd, *LBIndex;
  TQuarloEdit* EDArten;
  TQuarloCBDropDown *CBFields, *CBSampleBeg, *CBSampleEnd;
  TQuarloRadioButton *RBInc, *RBEx;
  TQuarloGroupBox* GBMultiFrame;
  TQuarloSpinEdit* EDIndex;
};

class TGFRM_SampleDrawType : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SampleDrawType(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_SampleDrawType* DrawType() const;
  void RBClick();

  TQuarloPanel* FramePanel;
  TQuarloRadioButton *RBGraphic, *RBTable;
  TQuarloImage *QuarloImage1, *QuarloImage2;
  TQuarloCheckBox* CBAutoX;
};

class TGFRM_SampleGraphicOptions : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SampleGraphicOptions(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_SampleGraphicOptions* Options() const;
  TGClass_SampleGraphic* Graphic() const;
  // The chosen standard: its sign and symbol libraries are loaded first; a library that fails
  // to load puts the list back on the automatic entry, stores nothing and passes the error on.
  void CBL_TRCChange();
  void ChooseSymPos();
  void EnableControls();

  TG_Quarlo* CurrentObject = nullptr;
  QString DefPrbSignField;
  TQuarloPanel* FramePanel;
  TQuarloLabel *LBField, *LBNorm, *LBSelNorm, *LBKast, *LBWidth, *Lbmm1, *LBHeight, *Lbmm2, *LBSymPos;
  TQuarloCBDropDown* CBFields;
  TQuarloCBDropDownList* CBL_TRC;
  TQuarloCheckBox *CBDrawColors, *CBDrawTicks, *CBDrawIntervall, *CBLegend, *CBIntv;
  TQuarloSpinEdit *EdWidth, *EDHeight;
  TQuarloRadioButton *RBTop, *RBCenter, *RBBottom;
};

class TGFRM_SampleText : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SampleText(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_SampleText* Text() const;
  void RBAlignClick();

  TG_Quarlo* CurrentObject = nullptr;
  TQuarloPanel* FramePanel;
  TQuarloLabel *LBLeftText, *LBNorm, *LBSelNorm, *LBAusr;
  TQuarloCheckBox *CBData, *CBOverlapp;
  TQuarloCBDropDownList* CBL_TRC;
  TQuarloRadioButton *RBTop, *RBCenter, *RBBottom;
};

class TGFRM_SampleTextMacro : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SampleTextMacro(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_SampleTextMacro* Macro() const;
  void RBTypeClick();
  void TextMemoChange();
  void BTCreateClick();

  TQuarloPanel* FramePanel;
  TQuarloGroupBox* GBArt;
  TQuarloRadioButton *RBDefault, *RBUser;
  TQuarloMemo* TextMemo;
  TQuarloButton* BTCreate;

 private:
  void ShowMacro();
  void Enable();
};
