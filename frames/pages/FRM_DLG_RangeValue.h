#pragma once
// The base of the small range dialogs: "from" and "to" spins, and one box that switches
// between the range the program works out and the range the user types. Typing into a spin
// switches the box to the typed range; while the automatic range is on, the spins show it.
#include <QPoint>
#include <functional>

#include "frames/elements/FRM_ValueDialogs.h"

class TQuarloRangeValueDlg : public TQuarloPopupValueDlg {
  Q_OBJECT
 public:
  using TSpinMaker = std::function<TQuarloSpinEdit*(QWidget* AParent, const QString& AName, int Y)>;
  // AWidth: the dialog's width; ABoxName, ABoxText: the switch box; ACheckedIsAutomatic: a
  // checked box means the automatic range (else the typed one); AToAboveFrom: the message
  // that refuses a typed range whose "from" is not below its "to".
  TQuarloRangeValueDlg(QWidget* AOwner, int AWidth, const TSpinMaker& AMakeSpin, const QString& ABoxName,
                       const QString& ABoxText, bool ACheckedIsAutomatic, quint16 AToAboveFrom);
  void FormActivate();
  // The automatic range into the spins, when it is on.
  void ApplyAutoRange();
  void BtOKClick() override;

  TQuarloLabel *LBVon, *LBBis;
  TQuarloSpinEdit *REVon, *REBis;
  bool FInSetup = true;
  double AutoVon = 0, AutoBis = 0, Von = 0, Bis = 0;
  bool DefField = false;  // false: the focus on "from", true: on "to"

 protected:
  TQuarloCheckBox* RangeBox() const { return FBox; }
  // Whether the automatic range is on (the box's state read the dialog's way).
  bool Automatic() const;
  void SetAutomatic(bool AValue);
  virtual bool StoredAutomatic() const = 0;
  virtual void StoreAutomatic(bool AValue) = 0;

 private:
  TQuarloCheckBox* FBox;
  bool FCheckedIsAutomatic;
  quint16 FToAboveFrom;
};
