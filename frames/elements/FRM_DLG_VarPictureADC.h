#pragma once
// The dialog that picks a document or document folder of the database's document management
// and turns the choice into the document macro and the link level (database, project, object,
// measurement point) of a picture source.
#include <QHash>
#include <QString>

#include "objectmodel/Quarlo.Declare.h"
#include "ui/Q3BForm.h"
#include "ui/Quarlo.Controls.h"

class QShowEvent;
class QTreeWidgetItem;
class TGClass_Database;
class TGClass_DatabaseProject;
class TGClass_DocumentsOfObject;
class TGClass_DocumentStructureNode;
class TGClass_LoadedQuarloObject;
class TGClass_PictureDataSource;
class TQuarloGroupBox;
class TQuarloTreeView;

class TDlgVarPictADC : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlgVarPictADC(QWidget* AOwner = nullptr);
  ~TDlgVarPictADC() override;
  // The first activation: the database, object, project and measurement point of the
  // picture's element, the link levels they allow, and the documents of the checked level.
  void FormActivate();
  // The documents of a link level (0 database, 1 project, 2 object, 3 measurement point)
  // under one root entry; an empty tree when the level has no owner or the database no
  // document tables.
  void ShowADCObjects(qint32 ALinkType);
  // The macro of the selected entry: a document's tree text, a folder's full name, else "".
  QString GetMakro() const;
  void RBClick();
  void ButtonOKClick();
  // The level of the checked button.
  qint32 CheckedLinkType() const;

  TGClass_PictureDataSource* WorkDP = nullptr;
  TQuarloPtr<TGClass_DocumentsOfObject> ADCObjects;
  TGClass_Database* Database = nullptr;
  TGClass_LoadedQuarloObject* CurrentObject = nullptr;
  TGClass_DatabaseProject* WorkPrj = nullptr;
  QString WorkINVID;
  QString NewMacro;
  bool FirstActivate = true;
  bool InActivate = false;

  TQuarloGroupBox* GBADC;
  TQuarloPanel* PNSel;
  TQuarloRadioButton *RBADCDB, *RBADCPrj, *RBADCLoc, *RBADCInv;
  TQuarloTreeView* ADCTreeView;
  TQuarloButton *ButtonOK, *ButtonCancel, *ButtonHelp;

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  void AddDocumentNodes(QTreeWidgetItem* Parent, TGClass_DocumentStructureNode* Node,
                        const QHash<qint32, QString>& Names);
  void UpdateOK();
};

// Opens the dialog on APictureSource (the link-level buttons only with AShowSelection); on OK
// the chosen macro is stored in its PictureSourceMacro and true returned.
bool ExecuteVarPictADCDialog(TGClass_PictureDataSource* APictureSource, bool AShowSelection);
