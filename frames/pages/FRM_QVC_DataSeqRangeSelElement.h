#pragma once
// The quick setting of a data sequence's value interval: which data sequence (or serie with an
// axis of its own) of the layout, and the interval from/to, asked in the range dialog.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_Graphic;
class TGClass_QVC_DataSeqRangeSelElement;
class TGClass_QVC_ElementReferences;
class TQuarloCBDropDownList;
class TQuarloNumericEdit;

class TGFRM_QVC_DataSeqRangeSelElement : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QVC_DataSeqRangeSelElement(QWidget* AOwner);
  ~TGFRM_QVC_DataSeqRangeSelElement() override;
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QVC_DataSeqRangeSelElement* Config() const;
  void UpdateEditEnabled();
  // Choosing an element links it and shows its interval; nothing is posted.
  void CBLinkToChange();
  // The range dialog with the focus on Field (0 from, 1 to); posts 213 whether or not it
  // was confirmed.
  void EditDataSeqRange(quint8 Field);

  TQuarloPanel* FramePanel;
  TQuarloLabel *LB1, *LBv, *LBb;
  TQuarloCBDropDownList* CBLinkTo;
  TQuarloNumericEdit *REUserXV, *REUserXB;
  TGClass_Graphic* QuarloGraphic = nullptr;
  TQuarloPtr<TGClass_QVC_ElementReferences> QVC_ElementReferences;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void ShowRange();
};
