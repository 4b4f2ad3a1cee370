#pragma once
// The dialog that picks the existing investigation a new object is linked to: an object, a
// sample point or a filter of an installed monitoring point, optionally of one
// investigation type.

#include "ui/Q3BForm.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TGClass_Database;
class TGClass_TableStructure;

class TDlgSelLInv : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlgSelLInv(QWidget* AOwner = nullptr);

  // The texts from the link structure's fifth and sixth fields.
  void SetTexts(TGClass_TableStructure* ALinkStructure);
  // Fills the list for choice 0 (objects), 1 (sample points) or 2 (filters). Raises 20168
  // for an investigation type that is neither empty, "???" nor three of A-Z, 0-9.
  void RGInvTypeClick(int AChoice);
  // Takes over the selected row and closes with OK; nothing without one.
  void ButtonOKClick();
  bool TrySetDesc();

  QString AnInvT;
  QString SelInv;
  QString SelInvT;
  TGClass_Database* ADatabase = nullptr;
  qint32 ASVZLocID = -1;

  QLabel* LBText;
  QGroupBox* RGInvType;
  QButtonGroup* RGButtons;
  QRadioButton* RGChoices[3];
  QTreeWidget* DescView;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
};

// The investigation type as a filter: empty for none ("???" or empty); raises 20168 for
// anything else than three characters of A-Z and 0-9.
QString LinkInvTypeFilter(const QString& AInvType);

bool ExecuteSelectLinkedInvestigation(TGClass_Database* ADatabase, TGClass_TableStructure* ALinkStructure,
                                      qint32 AExcludedLocID, const QString& AInvType, QString& AINVID,
                                      QString& AName);
