#pragma once
// The top nodes of a borehole log: where the log takes its layers from (data tables, a layer
// query or documents), whether it is drawn as a graphic column or as a table, the outline of
// the tabular log, and whether filter sections are drawn.
#include <QList>
#include <QString>
#include <functional>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_GraphicElementar;
class TGClass_LogDataSource;
class TGClass_LogFilters;
class TGClass_LogGraphic;
class TGClass_LogTable;
class TQuarloBevel;
class TQuarloButtonEdit;
class TQuarloGroupBox;
class TQuarloImage;
class TQuarloSpinEdit;

// The key of a table entry "caption [key]": the text inside the last bracket pair, nested
// pairs included; empty when the text has no "]" or no "[" that matches it.
QString LogTableEntryKey(const QString& EntryText);

// A group of radio buttons of which at most one is checked, and none for a stored value
// outside the group: a user's click checks its button alone, then runs OnUserClick.
void ConnectSoloButtons(QObject* Context, const QList<TQuarloRadioButton*>& Buttons, std::function<void()> OnUserClick);
// Checks button Index of the group alone (none for an index outside it).
void CheckSoloButton(const QList<TQuarloRadioButton*>& Buttons, int Index);

// The object-number group of an element inside a multi-object frame: enabled only there; the
// hints of Group and Edit name object ObjectIndex of the frame (empty without element).
void SetupMultiFrameGroup(TGClass_GraphicElementar* Element, quint16 ObjectIndex, QWidget* Group, QWidget* Label,
                          QWidget* Edit);
void SetMultiFrameHint(TGClass_GraphicElementar* Element, quint16 ObjectIndex, QWidget* Group, QWidget* Edit);

class TGFRM_LogDataSource : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_LogDataSource(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_LogDataSource* DataSource() const;

  void EnableControls();
  void SetObjektHint();
  void EDTableChange();
  void EDTableButtonClick();
  void EDIndexChange();
  void RBDataClick();
  void EDMacroChange();
  void EDMacroEnter();
  void BTADCClick();

  TGClass_GraphicElementar* GraphicElementar = nullptr;

  TQuarloPanel* FramePanel;
  TQuarloPanel* PNDS;
  TQuarloImage* Leg1;
  TQuarloButtonEdit* EDTable;
  TQuarloGroupBox* GBMultiFrame;
  TQuarloLabel* LBIndex;
  TQuarloSpinEdit* EDIndex;
  TQuarloBevel* BV1;
  TQuarloPanel* PNDefault;
  TQuarloLabel* LB1;
  TQuarloRadioButton* RBData;
  TQuarloLabel* LBData;
  TQuarloRadioButton* RBQuery;
  TQuarloLabel* LBQuery;
  TQuarloPanel* PNDoc;
  TQuarloButton* BTADC;
  TQuarloLabel* LBMacro;
  TQuarloButtonEdit* EDMacro;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  bool FInMacroEditor = false;
};

class TGFRM_LogDrawType : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_LogDrawType(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_LogGraphic* Graphic() const;
  void RBGraphicClick();

  TQuarloPanel* FramePanel;
  TQuarloRadioButton *RBGraphic, *RBTable;
  TQuarloImage *QuarloImage1, *QuarloImage2;
};

class TGFRM_LogTableType : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_LogTableType(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_LogTable* Table() const;
  void RBTableClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB1;
  TQuarloRadioButton *RBTable, *RBRectangle, *RBRoundRectangle, *RBCircle;
};

class TGFRM_LogFilters : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_LogFilters(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_LogFilters* Filters() const;
  void CBDrawFiltersClick();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox* CBDrawFilters;
};
