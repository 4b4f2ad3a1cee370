#pragma once
// The property dialog: any persistent object edited in a modal dialog with its tree of child
// objects beside the property frames of the selected node. The dialog edits the object
// itself; a copy taken before it opens restores the object when the user does not confirm.

#include <QEvent>
#include <QPoint>
#include <QString>

#include "ui/Q3BForm.h"
#include "ui/QuarloClassEditPanel.h"

class QFrame;
class TG_Quarlo;
class TQuarloButton;
class TQuarloLabel;
class TQuarloPanel;

class TDlg_TGProp : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlg_TGProp(QWidget* AOwner = nullptr);
  ~TDlg_TGProp() override;

  // Connects the panel to WorkParams and selects DoSelectItem (or the first node); once.
  void Prepare();
  void ButtonOKClick();
  void ButtonHelpClick();
  int GetHelpID() override;

  TQuarloPanel* TopPanel;
  TQuarloLabel* LBProps;
  TQuarloPanel* BottomPanel;
  TQuarloButton* ButtonHelp;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;

  TG_Quarlo* DoSelectItem = nullptr;
  TQuarloClassEditPanel* ClassEditPanel;
  TG_Quarlo* WorkParams = nullptr;
  TG_Quarlo* SavedParams = nullptr;
  bool ConfirmAbort = false;

 public slots:
  // With ConfirmAbort and changes, asks before discarding them.
  void reject() override;

 protected:
  void showEvent(QShowEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void LayoutButtons();
  bool FPrepared = false;
};

// Edits AObject in the property dialog; True when it ended with OK. An empty caption shows
// the object's user class name; Width -1 keeps the designed size (553 x 436); MsgHandler
// receives the property-change messages as MsgIdent events (nullptr: nobody listens).
bool EditInPropertyDialog(TG_Quarlo* AObject, const QString& ACaption, TG_Quarlo* ASelectItem, QPoint APos,
                          int APosType, TPropertyEditOptions AOptions, int AWidth, int AHeight, int APropertyWidth,
                          QObject* AMsgHandler = nullptr, QEvent::Type AMsgIdent = QEvent::None);
