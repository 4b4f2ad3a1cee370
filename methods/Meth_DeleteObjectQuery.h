#pragma once
// The method forms that delete a stored object query or object group of the navigation tree
// after one question: the row of the project definitions and the node go, the objects the
// query or group lists stay. The group form (Meth_DeleteObjectGroup.h) is the twin of the
// query form and differs in its texts, image and help topic only.

#include "ui/Q3BForm.h"

class QLabel;
class QPushButton;
class TGClass_Database;
class TGClass_PrjDefItem;
class TGClass_PrjDefItems;
class TQOM_Elementar;

class TMethDeleteObjectDefinition : public TQuarloMethodForm {
  Q_OBJECT
 public:
  struct TTexts {
    quint16 Caption, Question, Demonstration;
    qint32 Image;
    int HelpID;
  };
  TMethDeleteObjectDefinition(const TTexts& ATexts, QWidget* AOwner);

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  // An object query or measurement query node with a stored definition.
  bool LoadQOMClass(void* Node) override;
  void SetHelpCtrlClassMode(bool) override;
  int GetHelpID() override { return FTexts.HelpID; }
  // Sends code 5, deletes the row, removes the node below its parent and closes with OK. A
  // failed delete reaches the error box and leaves the form open, the node as it was.
  void ButtonOKClick();

  TGClass_Database* Database = nullptr;
  TGClass_PrjDefItem* PrjDefItem = nullptr;
  TGClass_PrjDefItems* PrjDefItems = nullptr;
  QString PrjDefsPool;
  qint32 MethodImage = -1;

  QLabel* MethodIcon;
  QLabel* LBHelp;
  QLabel* QueryName;
  QLabel* LB2;
  QLabel* LB3;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* ButtonHelp;

 private:
  TTexts FTexts;
  TQOM_Elementar* FNode = nullptr;
};

class TMethDeleteObjectQuery : public TMethDeleteObjectDefinition {
  Q_OBJECT
 public:
  explicit TMethDeleteObjectQuery(QWidget* AOwner = nullptr);
};
