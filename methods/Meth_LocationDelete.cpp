/*
 * Asks for and carries out the deletion of one object or of all objects of a query. Both forms
 * take their tree node in LoadQOMClass, which has to accept it before the OK step does anything.
 * The single form closes on OK and deletes in ExecuteModalOK, while the query form does its work
 * inside the OK click and closes afterwards. Each form tests the rights again immediately before
 * deleting, because they may have changed while it was open.
 */
#include "methods/Meth_LocationDelete.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Progress.h"
#include "methods/MethodFormParts.h"
#include "methods/MethodsHostCommands.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "project/TG_ObjectRegistry.h"
#include "queries/TG_GQQuery.h"
#include "ui/Quarlo.ViewImages.h"

namespace {
// Builds the button row shared by both forms and hands the new buttons back through the reference
// parameters, so the caller's fields are set when it returns. Cancel is the default button, so
// Enter does not start a deletion unless another button has the focus.
void AddButtons(QWidget* AForm, QVBoxLayout* ATop, QPushButton*& AOK, QPushButton*& ACancel, QPushButton*& AHelp) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  AOK = new QPushButton(AForm);
  ACancel = new QPushButton(AForm);
  AHelp = new QPushButton(AForm);
  ACancel->setDefault(true);
  buttons->addWidget(AOK);
  buttons->addWidget(ACancel);
  buttons->addWidget(AHelp);
  ATop->addLayout(buttons);
}

// Whether the object may not be deleted: its registry entry forbids it, or its type forbids
// deleting records.
bool ObjectWriteProtected(TGClass_Database& ADatabase, const QString& APrjID, qint32 ALocID) {
  // A missing registry entry counts as protected, and this test has to come first because the
  // later ones use the entry. Without type definitions the entry's own flag decides alone.
  TObjectLOCRegistryItem* entry = ADatabase.OBJECT_LOCRegistryItemNeeded(APrjID, ALocID);
  return !entry || !entry->CanDeleteObject() ||
         (ADatabase.ObjectTypeDefinitions() &&
          ADatabase.ObjectTypeDefinitions()->ObjectTypeHasNoDeleteRecordFlags(entry->ObjectType()));
}
}  // namespace

// --- TMethLocationDelete

TMethLocationDelete::TMethLocationDelete(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TMethLocationDelete"));
  auto* top = new QVBoxLayout(this);
  LBHelp = NewMethodText(this, false);
  LocName = NewMethodText(this, true);
  LB2 = NewMethodText(this, false);
  LBSubs = NewMethodText(this, false);
  top->addWidget(LBHelp);
  top->addWidget(LocName);
  top->addWidget(LB2);
  top->addWidget(LBSubs);
  auto* rows = new QGridLayout;
  LIm1 = new QLabel(this);
  LL1 = NewMethodText(this, false);
  LIm2 = new QLabel(this);
  LL2 = NewMethodText(this, false);
  rows->addWidget(LIm1, 0, 0);
  rows->addWidget(LL1, 0, 1);
  rows->addWidget(LIm2, 1, 0);
  rows->addWidget(LL2, 1, 1);
  rows->setColumnStretch(1, 1);
  top->addLayout(rows);
  top->addStretch();
  AddButtons(this, top, ButtonOK, ButtonCancel, ButtonHelp);
  // OK just closes the form here; the deletion itself is in ExecuteModalOK.
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { accept(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  resize(420, 260);
}

void TMethLocationDelete::InitLanguageCaptions() {
  setWindowTitle(ResStr(2331));
  LBHelp->setText(ResStr(2333));
  LB2->setText(ResStr(2334));
  ButtonOK->setText(ResStr(1729));
  ButtonCancel->setText(ResStr(1730));
  LBSubs->setText(ResStr(2982) + QLatin1Char(':'));
  ButtonHelp->setText(ResStr(2684));
}

// Clears the node, so that ExecuteModalOK returns at once until LoadQOMClass has accepted one.
void TMethLocationDelete::InitMethodForm() {
  MethodImage = 9;
  LocObj = nullptr;
  Database = nullptr;
}

// Fills one of the two information rows. A row for existing data is bold and enabled, a row for
// missing data is plain and greyed. The font is copied, changed and set back, so family and size
// stay as they were.
void TMethLocationDelete::SetRow(QLabel* AImage, QLabel* AText, qint32 AImageIndex, const QString& ACaption, bool ABold,
                                 bool AEnabled) {
  AImage->setPixmap(QuarloPropertyImage(AImageIndex).pixmap(16, 16));
  AText->setText(ACaption);
  QFont f = AText->font();
  f.setBold(ABold);
  AText->setFont(f);
  AText->setEnabled(AEnabled);
}

// Accepts an object node that has a database and is not write-protected. The fields are set after
// these tests, so a refused node changes none of them; the user gets a message in the
// write-protected case alone.
bool TMethLocationDelete::LoadQOMClass(void* Node) {
  auto* loc = QuarloDynCast<TQOMDB_Object>(static_cast<TG_Quarlo*>(Node));
  if (!loc) return false;
  TGClass_Database* db = loc->GetDatabase();
  if (!db) return false;
  if (ObjectWriteProtected(*db, loc->PrivPRJID, loc->PrivLOCID)) {
    ShowMessageRes(2618, 2331, mtInformation);
    return false;
  }
  LocObj = loc;
  Database = db;
  // The ids are copied out of the node, so the later rights test works on them and not on the
  // node.
  DProjectID = loc->PrivPRJID;
  DObjectID = loc->PrivLOCID;
  LocName->setText(loc->GetUserClassName());
  const QString open = QStringLiteral(" ("), close = QStringLiteral(")");
  // Each row tells the user whether data of its kind would be lost: with measurements the first
  // row gets image 229 and a bold caption with an addition in brackets, without them image 233 and
  // a grey caption.
  if (loc->ObjectDetailsMeasurements()) {
    Image1 = 229;
    SetRow(LIm1, LL1, Image1, ResStr(2441) + open + ResStr(2977) + close, true, true);
  } else {
    Image1 = 233;
    SetRow(LIm1, LL1, Image1, ResStr(2978), false, false);
  }
  if (loc->ObjectDetailsDocuments()) {
    Image2 = 231;
    SetRow(LIm2, LL2, Image2, ResStr(2857) + open + ResStr(2979) + close, true, true);
  } else {
    Image2 = 234;
    SetRow(LIm2, LL2, Image2, ResStr(2980), false, false);
  }
  return true;
}

// Fills the form with sample content without any node: one row shown as missing, the other as
// present, so both looks of SetRow appear.
void TMethLocationDelete::SetHelpCtrlClassMode(bool) {
  LocName->setText(QStringLiteral("B 01"));
  Image1 = 233;
  SetRow(LIm1, LL1, Image1, ResStr(2978), false, false);
  Image2 = 231;
  SetRow(LIm2, LL2, Image2, ResStr(2857) + QStringLiteral(" (") + ResStr(2979) + QStringLiteral(")"), true, true);
}

void TMethLocationDelete::ExecuteModalOK(bool& TreeFocus) {
  TreeFocus = true;
  if (!LocObj || !Database) return;
  // The rights of this moment: the project may have become closed to deletions since the
  // form was opened.
  if (!Database->PROJECT_CanDeleteObjects(DProjectID) || ObjectWriteProtected(*Database, DProjectID, DObjectID)) {
    ShowMessageRes(2618, 2331, mtInformation);
    return;
  }
  // The host lets go of the object before anything is deleted.
  SendHostCommand(HCM_BeforeObjectDelete, 0);
  // The node is kept in a local variable, because the field is cleared before the deletion, and
  // its query node is fetched while the object node still exists.
  TQOMDB_Object* loc = LocObj;
  TQOMDB_ObjectQuery* query = loc->GetLocQueryKnoten();
  if (!query) return;
  // The selection goes to the query node, and the events this causes are handled while the object
  // node is still valid.
  loc->TrySelectQueryNode();
  QApplication::processEvents();
  // From here on neither the field nor the form's class setting refers to the node that
  // DeleteLocation is about to remove.
  LocObj = nullptr;
  SetQOMClassSetting(nullptr);
  TProgressScope progress(quint16(2331), 2);
  TProgressScope::Step(ResStr(2028));
  query->DeleteLocation(loc);
}

// --- TMethLocationDeleteAll

TMethLocationDeleteAll::TMethLocationDeleteAll(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TMethLocationDeleteAll"));
  auto* top = new QVBoxLayout(this);
  LBHelp = NewMethodText(this, false);
  QueryName = NewMethodText(this, true);
  LB2 = NewMethodText(this, true);
  LB3 = NewMethodText(this, false);
  top->addWidget(LBHelp);
  top->addWidget(QueryName);
  top->addWidget(LB2);
  top->addWidget(LB3);
  top->addStretch();
  AddButtons(this, top, ButtonOK, ButtonCancel, ButtonHelp);
  // OK does not close this form directly. ButtonOKClick calls accept() at its end, so answering a
  // question with No leaves the form open.
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  resize(420, 240);
}

void TMethLocationDeleteAll::InitLanguageCaptions() {
  setWindowTitle(ResStr(2448));
  LBHelp->setText(ResStr(2449));
  LB2->setText(ResStr(2334));
  LB3->setText(ResStr(2674));
  ButtonOK->setText(ResStr(1729));
  ButtonCancel->setText(ResStr(1730));
  ButtonHelp->setText(ResStr(2684));
}

void TMethLocationDeleteAll::InitMethodForm() {
  MethodImage = 9;
  LocQuery = nullptr;
}

// A query node without a database is refused. The name shown here is also used in the first
// question, so this has to run before the OK click.
bool TMethLocationDeleteAll::LoadQOMClass(void* Node) {
  auto* q = QuarloDynCast<TQOMDB_ObjectQuery>(static_cast<TG_Quarlo*>(Node));
  if (!q || !q->GetDatabase()) return false;
  LocQuery = q;
  QueryName->setText(q->GetUserClassName());
  return true;
}

void TMethLocationDeleteAll::SetHelpCtrlClassMode(bool) { QueryName->setText(ResStr(2316)); }

void TMethLocationDeleteAll::ButtonOKClick() {
  if (!LocQuery) return;
  const QString crlf = QStringLiteral("\r\n");
  // The question is put together from the label texts, so it repeats what the form shows, in the
  // language set by InitLanguageCaptions.
  const QString question =
      LBHelp->text() + crlf + crlf + QueryName->text() + crlf + crlf + LB2->text() + crlf + LB3->text();
  if (AskMessage(question, ResStr(2448), MsgDlgButtons({mbYes, mbNo}), mbNo, mtWarning) != mrYes) return;
  Skipped = 0;
  {
    // The inner block ends the progress display before the message about skipped objects appears;
    // the early returns end it too.
    TProgressScope progress(quint16(2448), 100, qxaOpt_AllowCancel);
    // Expanding comes first, and the events are handled after it, so that the execution state, a
    // cancel request and the object nodes are all read as they stand afterwards. A query that is
    // not executed, or a cancel at this point, leads straight to accept() with nothing deleted.
    LocQuery->TreeViewUI_ExpandNode(false);
    QApplication::processEvents();
    TGClass_Database* db = LocQuery->GetDatabase();
    TGClass_GQQuery* q = LocQuery->GetObjectQuery();
    if (db && q && q->IsExecuted() && !ActionCancelRequested) {
      // The rights of this moment, not of the menu that offered the method.
      if (!db->PROJECT_CanDeleteObjects(LocQuery->PRJ_ID())) {
        ShowMessageRes(2618, 2448, mtInformation);
        return;
      }
      // An object with both kinds of data counts in both numbers. With five objects, three holding
      // measurements and one of these also documents, i is 3 and j is 1, and the second question
      // has two lines. If both are 0 it is not asked.
      int i = 0, j = 0;
      for (TQOMDB_Object* o : LocQuery->ObjectNodes()) {
        if (o->ObjectDetailsMeasurements()) ++i;
        if (o->ObjectDetailsDocuments()) ++j;
      }
      if (i > 0 || j > 0) {
        QString text;
        if (i > 0) text = ResStr(2906).replace(QStringLiteral("%d"), QString::number(i)).replace(QStringLiteral("%s"), ResStr(2441));
        if (j > 0) {
          if (!text.isEmpty()) text += crlf;
          text += ResStr(2906).replace(QStringLiteral("%d"), QString::number(j)).replace(QStringLiteral("%s"), ResStr(2983));
        }
        text += crlf + crlf + ResStr(2907);
        if (AskMessage(text, ResStr(2448), MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) != mrYes) return;
      }
      QApplication::setOverrideCursor(Qt::WaitCursor);
      // Override cursors are stacked in Qt, so the wait cursor has to be taken off exactly once on
      // either path; on an exception it is restored before the exception goes on to the caller.
      try {
        Skipped = LocQuery->DeleteAllObjects();
      } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
      }
      QApplication::restoreOverrideCursor();
    }
  }
  // Skipped was set to 0 before the block, so the message appears just when this run left objects
  // behind.
  if (Skipped > 0) ShowMessageResFmt(2619, TVarRecs{Skipped}, 2448, mtInformation);
  accept();
}
