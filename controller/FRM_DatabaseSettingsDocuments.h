#pragma once
// The property frame of a connection's document management: whether documents are allowed,
// which kinds may be inserted and at which nodes. Nine check boxes, each bound to one
// Boolean property; it posts no change codes.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class QGroupBox;
class TQuarloCheckBox;

class TGFRM_DatabaseSettingsDocuments : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_DatabaseSettingsDocuments(QWidget* AOwner);

  TQuarloCheckBox* Check_AllowDocuments;
  TQuarloCheckBox* Check_RegisteredDocTypesOnly;
  QGroupBox* Group_AllowInsert;
  TQuarloCheckBox* Check_AllowURL;
  TQuarloCheckBox* Check_AllowLinks;
  TQuarloCheckBox* Check_NullDocs;
  QGroupBox* Group_DocOnNodes;
  TQuarloCheckBox* Check_DB;
  TQuarloCheckBox* Check_Project;
  TQuarloCheckBox* Check_Object;
  TQuarloCheckBox* Check_Measurement;
};
