#pragma once
// The angle parameter of a chart (the parameter or formula of the angle, its labelling, the
// main divisions, the zero position and the direction) and the favoured layout entry (the
// layout file, stored with the program-data folder as a macro, its layout or report name and
// the start switch).
#include <QString>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_AngleParam;
class TGClass_FavouredLayout;
class TQuarloButtonEdit;
class TQuarloEdit;
class TQuarloGroupBox;
class TQuarloSpinEdit;

class TGFRM_AngleParam : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_AngleParam(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_AngleParam* AngleParam() const;
  void Edt_ShowNameChange();
  // The divisions are one byte: a typed count above 255 is stored as 255.
  void ED_DividerCountChange();
  void ED_ZeroPosChange();
  void DirectionClick();
  // The edit's button and entering the edit by mouse or Tab.
  void EditFormula();
  bool eventFilter(QObject* Watched, QEvent* Event) override;

  TQuarloPanel* FramePanel;
  TQuarloPanel* pan_ShowName;
  TQuarloLabel* Lab_ShowName;
  TQuarloEdit* Edt_ShowName;
  TQuarloPanel* PNBasic;
  TQuarloLabel* LBHint;
  TQuarloLabel* Lab_Formula;
  TQuarloButtonEdit* Edt_Formula;
  TQuarloPanel* Panel_AngleSetttings;
  TQuarloLabel* LB_DividerCount;
  TQuarloSpinEdit* ED_DividerCount;
  TQuarloLabel* LB_DefineZero;
  TQuarloSpinEdit* ED_ZeroPos;
  TQuarloGroupBox* Group_Direction;
  TQuarloRadioButton *RB_Positiv, *RB_Negativ;
};

// A file name with the program-data folder replaced by "$%QUARLOROOT$": only where the folder
// (compared without regard to case, trailing separators ignored) is the start of the name
// and ends at a whole path component, so "/srv/QuarloData2/x.qll" is not below
// "/srv/QuarloData".
QString FavouredLayoutFileWithRoot(const QString& FileName, const QString& ProgramDataFolder);

class TGFRM_FavouredLayout : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_FavouredLayout(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_FavouredLayout* Favoured() const;
  void UpdateNameEnabling();
  void EDFileButtonClick();
  void EDFileChange();
  // The choice of a layout or report of the named layout list (the macro editor's choice).
  void EDNameButtonClick();
  void EDNameChange();
  void CBStartClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB1;
  TQuarloButtonEdit* EDFile;
  TQuarloLabel* LB2;
  TQuarloButtonEdit* EDName;
  TQuarloCheckBox* CBStart;
};

class TGClass_EmbeddedLayout;
class TGClass_Graphic;
class TGClass_Layer;
class TQuarloImage;
class TQuarloMemo;

// The description of a graphic document: file description, comment and stored preview.
class TGFRM_Graphic : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_Graphic(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_Graphic* Graphic() const;
  void EDNameChange();
  void EDCommentsChange();
  void BTThumbClick();
  TQuarloPanel* FramePanel;
  TQuarloLabel *LBName, *LBComments, *LBThumb, *LBHint;
  TQuarloEdit* EDName;
  TQuarloMemo* EDComments;
  TQuarloImage* ThumbImage;
  TQuarloButton* BTThumb;

 private:
  void ShowThumb(bool HasThumb);
};

// The document layer of a snippet: the owning document's layer numbered CurrentLayerID.
TGClass_Layer* SnippetDocumentLayer(TGClass_EmbeddedLayout* Snippet);

class TGFRM_EmbeddedLayout : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_EmbeddedLayout(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void RefreshPropertyFrameData(int Param) override;
  void SetupEdits() override;
  TGClass_EmbeddedLayout* Snippet() const;
  void EDNameChange();
  // The edit's button and entering the edit by mouse or Tab.
  void EDFileButtonClick();
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void OptionClick(int Property, TQuarloCheckBox* Box);
  TGClass_Graphic* ParentGraphic = nullptr;
  TQuarloPanel* FramePanel;
  TQuarloLabel *LBName, *LBFile, *LBOptions, *LBInfo;
  TQuarloEdit* EDName;
  TQuarloButtonEdit* EDFile;
  TQuarloCheckBox *CBActive, *CBQueries, *CBForeground, *CBFit;
  TQuarloMemo* MeInfo;
};

class TGFRM_EmbeddedLayoutLayer : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_EmbeddedLayoutLayer(QWidget* AOwner);
  void SetupEdits() override;
  void FlagClick(int Flag);
  TQuarloPanel* FramePanel;
  TQuarloCheckBox *CBVisible, *CBScreen, *CBPrinter, *CBQV;
};
