#pragma once
// A small modal dialog that lists the items of one collection object and hands back the one
// the user picks. The dialog owns none of the items: the returned item is the collection's
// own object.
#include <QtGlobal>

#include "ui/Q3BForm.h"

class QTreeWidgetItem;
class TG_Quarlo;
class TQuarloButton;
class TQuarloListView;
class TQuarloPanel;

// How a row's text is found: the item's user class name, or one of its string properties.
enum TDisplayNameType : quint8 { dnt_UserClassName, dnt_PropID };

class TDlg_SelectCollectionItem : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlg_SelectCollectionItem(QWidget* AOwner = nullptr);

  TQuarloPanel* Panel_Main;
  TQuarloListView* ListView;
  TQuarloButton* ButtonOk;
  TQuarloButton* ButtonCancel;

  TG_Quarlo* FSelectedItem = nullptr;
  TG_Quarlo* FCollection = nullptr;
  TDisplayNameType FDisplayNameType = dnt_UserClassName;
  qint32 FDisplayNamePropIdent = 1;

  // Fills the list with one row per item of FCollection, in collection order.
  void FormShow();
  // OK enabled exactly while a row is selected.
  void ListViewClick();
  void ListViewDblClick();
  void ButtonOKClick();

 protected:
  // A click on the empty space below the rows clears the selection.
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};

// Shows the items of ACollection under the caption message CaptionID (none for 0). True when
// the dialog closed with OK; AItem is always written: the chosen item, or nullptr.
bool ExecuteSelectCollectionItemDialog(quint16 CaptionID, TG_Quarlo* ACollection, TG_Quarlo*& AItem);
