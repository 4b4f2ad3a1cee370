#pragma once
// The targets of a portal link: the portal page with its output kind, the page change, the web
// site, the portal report, the document, one object identifier of a target's list, a query
// with its parameter extension, a layout-interface setting, and one parameter of a query or
// of a layout-interface setting. Every edit is written straight back (203); the three-dots
// buttons open the macro or field chooser.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_QLGetPortalPage;
class TGClass_QLGetPortalReport;
class TGClass_QLGoToPage;
class TGClass_QLQLSetting;
class TGClass_QLQuery;
class TQuarloButtonEdit;
class TQuarloGroupBox;
class TQuarloImage;
class TQuarloLabel;
class TQuarloMemo;

class TGFRM_QLGetPortalPage : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QLGetPortalPage(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_QLGetPortalPage* Target() const;
  void EDNameChange();             // property 1, trimmed
  void RB_CreateOptionsClick();    // property 5: HTML page 0, image only 1, PDF 2
  void EDNameButtonClick();        // the data fields and layouts

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBName;
  TQuarloButtonEdit* EDName;
  TQuarloGroupBox* Goup_CreateOption;
  TQuarloRadioButton *RB_CreateHTMLPage, *RB_CreateImageOnly, *RB_CreatePDF;
};

class TGFRM_QLGoToPage : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QLGoToPage(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_QLGoToPage* Target() const;
  void RBClick();       // property 1: first 0, previous 1, next 2, else 3
  void CBImageClick();  // property 2

  TQuarloPanel* FramePanel;
  TQuarloRadioButton *RBFirst, *RBPrev, *RBNext, *RBLast;
  TQuarloCheckBox* CBImage;
};

// The layout list and the report of a portal report, both trimmed; the choosers offer the
// data fields with the layout lists or the reports of the chosen list.
class TGFRM_QLGetPortalReport : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QLGetPortalReport(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_QLGetPortalReport* Target() const;
  void EDLLNameChange();          // property 1, trimmed
  void EDRepNameChange();         // property 2, trimmed
  void EDLLNameButtonClick();
  void EDRepNameButtonClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel *LBLLName, *LBRepName;
  TQuarloButtonEdit *EDLLName, *EDRepName;

 private:
  void Choose(TQuarloButtonEdit* Edit, int PropID, quint16 ListMsg);
};

// A query of a target: its name (trimmed, the node text follows) chosen among the queries of
// the destination layout, and its parameter extension (trimmed).
class TGFRM_QLQuery : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QLQuery(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_QLQuery* Query() const;
  void EDNameChange();        // property 1
  void ExtParamsChange();     // property 3
  void EDNameButtonClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel *LBName, *LBExtP;
  TQuarloButtonEdit* EDName;
  TQuarloMemo* ExtParams;
};

// A layout-interface setting: the interface chosen in the select-table dialog (also on
// entering the edit), shown with its picture; the identifier in the last square brackets of
// the text is stored (0 without one) and the setting's parameter nodes are built anew.
class TGFRM_QLQLSetting : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QLQLSetting(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_QLQLSetting* Setting() const;
  void EDQVCChange();
  void EDQVCButtonClick();

  TQuarloPanel* FramePanel;
  TQuarloImage* Leg1;
  TQuarloButtonEdit* EDQVC;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};

// The identifier a layout-interface text names: the number inside its last pair of square
// brackets; 0 when there is none or it is no number of the identifier's range.
quint16 LayoutInterfaceIDOfText(const QString& Text);

// One string property of a target in a button edit: GoToURL, ShowDocument and ObjectID.
// Trimmed or not, with or without a node text refresh, through which dialog: per frame.
class TQLLinkTextFrame : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  struct TSetup {
    int LabelMsg;           // 0: no label
    bool Trimmed;
    bool RefreshName;
    bool DialogOnEnter;     // the chooser opens whenever the user enters the edit
    bool Macro;             // tedmt_makro with caption "Macro", else tedmt_formelparam
  };
  TQLLinkTextFrame(QWidget* AOwner, const QString& EditName, const TSetup& Setup);
  void SetupEdits() override;
  void EditChange();
  void EditButtonClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel* Label = nullptr;
  TQuarloButtonEdit* Edit;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  TSetup FSetup;
};

class TGFRM_QLGoToURL : public TQLLinkTextFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QLGoToURL(QWidget* AOwner);
};

class TGFRM_QLShowDocument : public TQLLinkTextFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QLShowDocument(QWidget* AOwner);
};

class TGFRM_QLObjectID : public TQLLinkTextFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QLObjectID(QWidget* AOwner);
};

class TGFRM_QLQueryParam : public TQLLinkTextFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QLQueryParam(QWidget* AOwner);
};

class TGFRM_QLQLSettingParam : public TQLLinkTextFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QLQLSettingParam(QWidget* AOwner);
};
