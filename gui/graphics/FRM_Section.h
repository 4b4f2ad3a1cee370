#pragma once
// The property frame of a cross-section: its name, the four steps of the work, the button that
// starts and closes the section, refresh, options, break up, automatic page layout and the
// visibility of the section's layers; and the dialog that asks whether the section graphic
// keeps the object data itself or only links to the objects.
//
// The frame posts its change codes to the hosting window: 230 after the start, 231 after the
// close, 232 refresh, 229 break up, 228 or 293 for the page layout and 293 for the name.
#include <initializer_list>

#include "ui/Q3BFrame.h"
#include "ui/Q3BForm.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class QFrame;
class QGroupBox;
class TGClass_Section;
class TQuarloButton;
class TQuarloCaptionPanel;
class TQuarloCheckBox;
class TQuarloLabel;
class TQuarloPanel;
class TQuarloRadioButton;
class TGFRM_ZReihenfolge;
class QLineEdit;

// The object-link dialog: embed the object data (only when AllowEmbed) or store links.
class TDlg_CrossSection_ObjectLinkType : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlg_CrossSection_ObjectLinkType(QWidget* AOwner = nullptr);
  void FormCreate();

  QGroupBox* GB;
  TQuarloRadioButton* RBEmb;
  TQuarloLabel* LBEmb;
  TQuarloRadioButton* RBLink;
  TQuarloLabel* LBLink;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;
};

// Shows the dialog modally (through the modal runner); OK: LinkToObjects := the link button
// checked, true; otherwise false and LinkToObjects unchanged.
bool ExecuteObjectLinkTypeDialog(bool AllowEmbed, bool& LinkToObjects);

class TGFRM_Section : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_Section(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;

  TGClass_Section* Section() const;
  // The finish dialog the frame hands the section: ExecuteObjectLinkTypeDialog.
  static bool SectionFinishDialog(TG_Quarlo* Sender, bool CanChange, bool& LinkToObjects);

  // The handlers (public for the hosts and the tests).
  void EDNameChange();
  void BTSClick();
  void BTRClick();
  void BTOClick();
  void BTAClick();
  void BTVisClick(bool AVisible);
  void CBKPageClick();

  TQuarloPanel* FramePanel;
  TQuarloPanel* PNName;
  TQuarloLabel* LBName;
  QLineEdit* EDName;
  TQuarloCaptionPanel* P1;
  TQuarloCaptionPanel* P2;
  TQuarloCaptionPanel* P3;
  TQuarloCaptionPanel* P4;
  TQuarloLabel* LB1;
  TQuarloLabel* LB2;
  TQuarloLabel* LB3;
  TQuarloLabel* LB4;
  TQuarloPanel* PNBT;
  TQuarloButton* BTS;
  TQuarloButton* BTR;
  TQuarloButton* BTO;
  TQuarloButton* BTA;
  TQuarloCheckBox* CBKPage;
  QFrame* BV1;
  TGFRM_ZReihenfolge* SubFrameZReihe;
  QFrame* BVBottom;
  TQuarloPanel* PNVisi;
  TQuarloButton* BTVis;
  TQuarloButton* BTUnVis;

 protected:
  void resizeEvent(QResizeEvent* AEvent) override;

 private:
  void ArrangeControls();
};

// The cross-section frames (the section, its scales, the horizontal scale, the labelling, a
// scene and the objects of a scene) in the frame registry, and a frame class by its name
// (nullptr for a name that is none of them).
void RegisterGraphicFrames(TQuarloFrameClasses& Registry);
// The step panels of the section and site-plan frames: a word-wrapped caption led by the
// step number AStepText in bold italic blue (AStep receives its label).
TQuarloCaptionPanel* GraphicStepPanel(QWidget* AParent, const QString& AName, quint16 AText, TQuarloLabel*& AStep,
                                      const QString& AStepText);
// Places the step panels one below the other from ATop, each AWidth wide and as high as its
// wrapped text; answers the y below the last.
int ArrangeGraphicStepPanels(std::initializer_list<TQuarloCaptionPanel*> APanels, int ATop, int AWidth);
// A horizontal sunken line.
QFrame* GraphicBevel(QWidget* AParent, const QString& AName);
// Arranges the rows the section and site-plan frames share, AWidth wide: the name row with its
// edit to the right margin, the step panels, the button panel with AButtons widened to 20
// pixels inside the right margin, the line, the drawing order and the line below it. Answers the
// y below that line.
int ArrangeGraphicWorkRows(QWidget* AFramePanel, QWidget* ANameRow, QWidget* ANameEdit,
                           std::initializer_list<TQuarloCaptionPanel*> ASteps, QWidget* AButtonRow,
                           std::initializer_list<TQuarloButton*> AButtons, QWidget* ALine, QWidget* AOrder,
                           QWidget* ABottomLine, int AWidth);
// The frame panel ends 4 pixels below ABottom, and AFrame is at least as high as it.
void EndGraphicWorkRows(QWidget* AFrame, QWidget* AFramePanel, int AWidth, int ABottom);
// The question before breaking a section or site plan up (AText1, AText2, then whether to
// proceed, under the caption ACaption): true on Yes.
bool AskGraphicBreakUp(quint16 AText1, quint16 AText2, quint16 ACaption);
TQ3PropertyFrameClass GraphicFrameClassByName(const QString& FrameClassName);
