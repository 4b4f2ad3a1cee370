#pragma once
// The property frame of one registered document type: its file extension (upper case, unique
// in its collection, marked when it holds a dot or an asterisk), the compression rule, what
// may be stored and edited, the largest document kept in the database and the descriptions
// that may be used. It posts no change codes.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class QGroupBox;
class TQuarloCheckBox;
class TQuarloEdit;
class TQuarloLabel;
class TQuarloRadioButton;
class TQuarloSpinEdit;

class TGFRM_DatabaseSettingsDocType : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_DatabaseSettingsDocType(QWidget* AOwner);
  void SetupEdits() override;

  TQuarloLabel* LB_DocExtension;
  TQuarloEdit* Edit_DocExtension;
  QGroupBox* LB_Compression;
  TQuarloRadioButton* RB_Userdefined;
  TQuarloRadioButton* RB_CompressedOnly;
  TQuarloRadioButton* RB_UnCompressedOnly;
  TQuarloCheckBox* Check_AllowStoreDB;
  TQuarloCheckBox* Check_AllowLinks;
  TQuarloCheckBox* Check_AllowEdit;
  TQuarloLabel* LB_MaxDBSize;
  TQuarloSpinEdit* SpinEdit_MaxDBSize;
  TQuarloLabel* LB_PossibleDescriptors;
  TQuarloEdit* Edit_DocDescriptors;

 private:
  void ZipTypeClick();
  void DocExtensionChange();
  void RefreshEnabling();
};

// The mark of a document extension: image 364, or 420 with hint 11059 when the text holds
// a "." or a "*".
void DocExtensionValidation(const QString& AText, int& AImageIndex, QString& AHint);
