/*
 * Asks for confirmation and then deletes the project behind a project node. LoadQOMClass accepts
 * only a project node with a database node and fills in the texts; InitMethodForm clears both
 * nodes and so has to run first. The first showing adds a line when the database reports ADC data
 * for the project. Only a Yes in BtnDeleteClick hands the node to DeleteProject of the database
 * node.
 */
#include "methods/Meth_ProjectDelete.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Progress.h"
#include "methods/MethodFormParts.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "project/TG_ProjectParams.h"

TMethProjectDelete::TMethProjectDelete(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TMethProjectDelete"));
  auto* top = new QVBoxLayout(this);
  // Each call appends its label to the layout at once, so the order of the calls is the order on
  // the form.
  auto label = [&](bool ABold = false) {
    QLabel* l = NewMethodText(this, ABold);
    top->addWidget(l);
    return l;
  };
  top->addLayout(NewMethodHead(this, MethodIcon, LBHelp, &TracingCaption));
  QFont bold = LBHelp->font();
  bold.setBold(true);
  LBHelp->setFont(bold);
  Label1 = label();
  PrjName = label(true);
  Label2 = label();
  LB9 = label();
  LB10 = label(true);
  LB11 = label();
  LB11->setVisible(false);
  top->addLayout(NewMethodButtonRow(this, {&BtnDelete, &BtnCancel, &ButtonHelp}));
  // Cancel is the default button, in line with the No preset in the question of BtnDeleteClick.
  BtnCancel->setDefault(true);
  QuarloConnect(BtnDelete, &QPushButton::clicked, this, [this] { BtnDeleteClick(); });
  QuarloConnect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  resize(420, 300);
}

void TMethProjectDelete::InitLanguageCaptions() {
  setWindowTitle(ResStr(2321));
  TracingCaption->setText(ResStr(2322));
  LBHelp->setText(ResStr(2323));
  Label1->setText(ResStr(2056));
  Label2->setText(ResStr(2057));
  BtnDelete->setText(ResStr(2064));
  BtnCancel->setText(ResStr(1652));
  ButtonHelp->setText(ResStr(2684));
}

void TMethProjectDelete::InitMethodForm() {
  MethodImage = 4;
  MethodIcon->setPixmap(MethodPicturePixmap(MethodImage));
  QOMProject = nullptr;
  QOMDatabase = nullptr;
  FirstActivate = true;
}

// The members are set only after both nodes are found, so a refused node leaves them unchanged.
bool TMethProjectDelete::LoadQOMClass(void* Node) {
  auto* prj = QuarloDynCast<TQOMDB_Project>(static_cast<TG_Quarlo*>(Node));
  TQOMDB_Database* db = prj ? prj->GetDataBaseKnoten() : nullptr;
  if (!db) return false;
  QOMProject = prj;
  QOMDatabase = db;
  PrjName->setText(prj->ProjectParams() ? prj->ProjectParams()->PrjName() : QString());
  LB9->setText(ResStr(2122));
  LB10->setText(ResStr(2102));
  return true;
}

void TMethProjectDelete::SetHelpCtrlClassMode(bool) {
  PrjName->setText(ResStr(2313));
  LB9->setText(ResStr(2122));
  LB10->setText(ResStr(2102));
}

void TMethProjectDelete::showEvent(QShowEvent* Event) {
  TQuarloMethodForm::showEvent(Event);
  FormActivate();
}

// showEvent calls this at each showing; the flag limits the database query to the first one after
// InitMethodForm.
void TMethProjectDelete::FormActivate() {
  if (!FirstActivate) return;
  FirstActivate = false;
  TGClass_Database* db = QOMDatabase ? QOMDatabase->Database() : nullptr;
  if (!db || !db->HasDocumentTables() || !QOMProject || !QOMProject->ProjectParams()) return;
  ++DocumentStateReads;
  if (GAction) {
    GAction->Start(ResStr(2321), 2);
    GAction->SetActionTxtInc(ResStr(2124));
  }
  try {
    if (db->INFO_ProjektHasADC(QOMProject->ProjectParams()->PrjID())) {
      LB11->setText(ResStr(2950).replace(QStringLiteral("%s"), ResStr(2843)));
      LB11->setVisible(true);
    }
  } catch (...) {
    if (GAction) GAction->Stop();
    throw;
  }
  if (GAction) GAction->Stop();
}

void TMethProjectDelete::BtnDeleteClick() {
  if (!QOMDatabase || !QOMProject) return;
  const QString crlf = QStringLiteral("\r\n");
  const QString question = LBHelp->text() + crlf + crlf + PrjName->text() + crlf + crlf + LB9->text() + crlf + LB10->text();
  if (AskMessage(question, ResStr(2321), MsgDlgButtons({mbYes, mbNo}), mbNo, mtWarning) != mrYes) return;
  // The form lets go of the node before the deletion, so that nothing here still points to it
  // afterwards; the local pointer serves the one call. Should DeleteProject throw, a further click
  // ends at the first test.
  TQOMDB_Project* prj = QOMProject;
  QOMProject = nullptr;
  SetQOMClassSetting(nullptr);
  QOMDatabase->DeleteProject(prj);
  accept();
}
