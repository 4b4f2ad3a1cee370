#pragma once
// The method forms that delete objects: one object of an object node after one question
// (TMethLocationDelete), or every object of an object query or group after a question and,
// when objects hold measurement values or documents, a second one (TMethLocationDeleteAll).
// Write-protected objects are never deleted.

#include "ui/Q3BForm.h"

class QLabel;
class QPushButton;
class TGClass_Database;
class TQOMDB_Object;
class TQOMDB_ObjectQuery;

class TMethLocationDelete : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMethLocationDelete(QWidget* AOwner = nullptr);

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  bool LoadQOMClass(void* Node) override;
  void ExecuteModalOK(bool& TreeFocus) override;
  void SetHelpCtrlClassMode(bool) override;
  int GetHelpID() override { return 184; }

  QString DProjectID;
  qint32 DObjectID = 0;
  TQOMDB_Object* LocObj = nullptr;
  TGClass_Database* Database = nullptr;
  qint32 MethodImage = -1;
  // The images of the two rows (measurement values, documents).
  qint32 Image1 = -1;
  qint32 Image2 = -1;

  QLabel* LBHelp;
  QLabel* LocName;
  QLabel* LB2;
  QLabel* LBSubs;
  QLabel* LIm1;
  QLabel* LL1;
  QLabel* LIm2;
  QLabel* LL2;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* ButtonHelp;

 private:
  void SetRow(QLabel* AImage, QLabel* AText, qint32 AImageIndex, const QString& ACaption, bool ABold, bool AEnabled);
};

class TMethLocationDeleteAll : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMethLocationDeleteAll(QWidget* AOwner = nullptr);

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  bool LoadQOMClass(void* Node) override;
  void SetHelpCtrlClassMode(bool) override;
  int GetHelpID() override { return 188; }
  // The whole deletion; the form closes with OK after it (also when the query was not
  // executed: nothing is deleted then).
  void ButtonOKClick();

  TQOMDB_ObjectQuery* LocQuery = nullptr;
  qint32 MethodImage = -1;
  // The write-protected objects the last deletion skipped.
  int Skipped = 0;

  QLabel* LBHelp;
  QLabel* QueryName;
  QLabel* LB2;
  QLabel* LB3;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* ButtonHelp;
};
