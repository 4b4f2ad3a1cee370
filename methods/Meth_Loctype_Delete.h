#pragma once
// The method form that uninstalls one object type of the system library, with or without
// the dictionary, UGL and mask files only it used. A type that other types link in is
// refused with their names.

#include "ui/Q3BForm.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TGClass_ObjectType;

class TLTDelete : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TLTDelete(QWidget* AOwner = nullptr);

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  bool LoadQOMClass(void* Node) override;
  void SetHelpCtrlClassMode(bool) override;
  int GetHelpID() override { return 2203; }
  // Uninstalls the type when the system configuration may be changed; closes with OK.
  void ButtonOKClick();

  TGClass_ObjectType* FObjectType = nullptr;  // of the system library, not owned
  QString TracingCaption;
  qint32 MethodImage = -1;

  QLabel* TracingLabel;
  QLabel* LTName;
  QLabel* LB2;
  QCheckBox* CB1;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* ButtonHelp;
};
