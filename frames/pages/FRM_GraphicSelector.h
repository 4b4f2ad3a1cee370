#pragma once
// A selector of a graphic element, a report or a series: its name, table, condition, the
// default value of its parameter (text, number or date), an optional dictionary for a text
// parameter, and whether the layout quick settings offer it. EditSelectorParam is the dialog
// step that edits a selector's default parameter; the quick-setting frame of selections and
// the table selection frame of the queries use it too.
#include <QPoint>
#include <QString>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_Selector;
class TQuarloButtonEdit;
class TQuarloEdit;
class TQuarloImage;
class TQuarloMemo;

// Edits the default parameter of ASelector in the dialog its parameter kind needs, its
// top-left corner at APos (screen): a text (with the dictionary search when the selector's
// dictionary is registered), a number or a date; a selector without a parameter mark gets
// its whole condition edited as text. True only when a value was stored; a cancelled dialog
// stores nothing.
bool EditSelectorParam(TGClass_Selector* ASelector, const QString& ALabel, QPoint APos);

class TGFRM_GraphicSelector : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GraphicSelector(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_Selector* Selector() const;
  // False for a selector of a report data source that has no measurement report description:
  // such a selector applies to the report's own rows, so no table is chosen.
  bool ShowsSelectionObject() const;
  void UpdateParamControls();

  void EDNameChange();
  void EDObjectChange();
  void EDObjectButtonClick();
  void TextMemoChange();
  // Entering the condition opens the macro editor; entering the default value the
  // parameter dialog. Both hand the focus back to the object tree afterwards.
  void TextMemoEnter();
  void EDDefaultEnter();
  void CBUseDictClick();
  void CBAllowQVClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel *LBName, *LBSelObject, *LBExpression, *LBDefault, *LBDict;
  TQuarloEdit *EDName, *EDDefault;
  TQuarloImage* Leg1;
  TQuarloButtonEdit* EDObject;
  TQuarloMemo* TextMemo;
  TQuarloCheckBox *CBUseDict, *CBAllowQV;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void ArrangeRows();
  bool FLayoutWithoutTable = false;
};
