/*
 * Lets the user pick a document or folder for a picture source and turns the pick into a macro and
 * a link level. ExecuteVarPictADCDialog sets WorkDP, runs FormActivate and then the dialog.
 * FormActivate finds the database, object, project and measurement point behind the picture and
 * checks the button of the stored level; RBClick then has ShowADCObjects read that level's
 * documents into the tree. The current entry decides through GetMakro whether OK is enabled.
 * ButtonOKClick puts the macro in NewMacro and the level in WorkDP, and ExecuteVarPictADCDialog
 * copies the macro into the picture source.
 */
#include "frames/elements/FRM_DLG_VarPictureADC.h"

#include <QHash>
#include <QShowEvent>
#include <QTreeWidgetItem>
#include <memory>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Progress.h"
#include "graphics/columns/pictures/TG_Pictures.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_Database.h"
#include "project/TG_DatabaseProject.h"
#include "project/TG_Databases.h"
#include "project/TG_DocumentStructure.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloHelp.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_SearchDocument = 3166, QX_Link = 2911, QX_Database = 2324, QX_Project = 2084,
                  QX_Object = 2385, QX_MesPoint = 6681, QX_OK = 1651, QX_Cancel = 1652, QX_Help = 2684,
                  QX_LoadDocuments = 2860;
constexpr int W = 420, H = 440, Margin = 8, HelpTopic = 1293;
// Role under which a tree item keeps a plain pointer to its structure node. The nodes belong to
// ADCObjects, so the items must be gone before ADCObjects is replaced.
constexpr int NodeRole = Qt::UserRole + 1;

// Null for no item and for the root entry, which carries no node; GetMakro therefore yields an
// empty macro for the root.
TGClass_DocumentStructureNode* NodeOf(const QTreeWidgetItem* Item) {
  return Item ? static_cast<TGClass_DocumentStructureNode*>(Item->data(0, NodeRole).value<void*>()) : nullptr;
}

void SetImage(QTreeWidgetItem* Item, qint32 Image) {
  if (PropertyImages) Item->setIcon(0, PropertyImages->Icon(Image));
}
}  // namespace

TDlgVarPictADC::TDlgVarPictADC(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setWindowTitle(ResStr(QX_SearchDocument));
  resize(W, H);
  ADCObjects = TGClass_DocumentsOfObject::CreateRoot();
  GBADC = FrameControl<TQuarloGroupBox>(this, QStringLiteral("GBADC"), Margin, Margin, W - 2 * Margin, H - 56);
  GBADC->setTitle(ResStr(QX_Link));
  PNSel = FrameControl<TQuarloPanel>(GBADC, QStringLiteral("PNSel"), 4, 20, W - 2 * Margin - 8, 50);
  // Each row holds the address of the member to fill, so the loop stores the created button in its
  // field before it sets the text and connects it.
  const struct {
    TQuarloRadioButton** Button;
    const char* Name;
    quint16 Text;
    int X, Y;
  } buttons[] = {{&RBADCDB, "RBADCDB", QX_Database, 8, 2},
                 {&RBADCPrj, "RBADCPrj", QX_Project, 200, 2},
                 {&RBADCLoc, "RBADCLoc", QX_Object, 8, 26},
                 {&RBADCInv, "RBADCInv", QX_MesPoint, 200, 26}};
  for (const auto& b : buttons) {
    *b.Button = FrameControl<TQuarloRadioButton>(PNSel, QString::fromLatin1(b.Name), b.X, b.Y, 180, 20);
    (*b.Button)->setText(ResStr(b.Text));
    QuarloConnect(*b.Button, &QRadioButton::clicked, this, [this] { RBClick(); });
  }
  ADCTreeView = FrameControl<TQuarloTreeView>(GBADC, QStringLiteral("ADCTreeView"), 8, 76, W - 2 * Margin - 16,
                                              H - 56 - 84);
  ADCTreeView->setHeaderHidden(true);
  ADCTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  if (PropertyImages) ADCTreeView->setIconSize(QSize(PropertyImages->Width(), PropertyImages->Height()));
  const int by = H - 38;
  ButtonOK = FrameControl<TQuarloButton>(this, QStringLiteral("ButtonOK"), W - 3 * 92 - Margin + 8, by, 84, 26);
  ButtonOK->setText(ResStr(QX_OK));
  ButtonOK->setDefault(true);
  ButtonOK->setEnabled(false);
  ButtonCancel = FrameControl<TQuarloButton>(this, QStringLiteral("ButtonCancel"), W - 2 * 92 - Margin + 8, by, 84, 26);
  ButtonCancel->setText(ResStr(QX_Cancel));
  ButtonHelp = FrameControl<TQuarloButton>(this, QStringLiteral("ButtonHelp"), W - 92 - Margin + 8, by, 84, 26);
  ButtonHelp->setText(ResStr(QX_Help));
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [] { RequestHelpTopic(HelpTopic); });
  // Selecting an entry re-evaluates OK. A double click goes straight to ButtonOKClick, which
  // itself refuses an entry without a macro, such as the root.
  QuarloConnect(ADCTreeView, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateOK(); });
  QuarloConnect(ADCTreeView, &QTreeWidget::itemDoubleClicked, this, [this] { ButtonOKClick(); });
}

// ADCObjects is released after this body, while the tree widget lives on until the base class
// deletes its children. Without the clear, its items would hold pointers to freed nodes for that
// time.
TDlgVarPictADC::~TDlgVarPictADC() {
  // The tree's entries point into the documents: they go first.
  ADCTreeView->clear();
}

void TDlgVarPictADC::showEvent(QShowEvent* Event) {
  TQuarloDlgForm::showEvent(Event);
  FormActivate();
}

// Runs its body once. It needs WorkDP set beforehand; without it no owner is found, the object
// button is checked and the tree stays empty.
void TDlgVarPictADC::FormActivate() {
  if (!FirstActivate) return;
  FirstActivate = false;
  InActivate = true;
  Database = nullptr;
  CurrentObject = nullptr;
  WorkPrj = nullptr;
  WorkINVID.clear();
  auto* element = WorkDP ? static_cast<TGClass_GraphicElementar*>(WorkDP->GetParentGraphicElementar()) : nullptr;
  if (element) {
    Database = QuarloDynCast<TGClass_Database>(element->GetDATA_Database());
    CurrentObject = QuarloDynCast<TGClass_LoadedQuarloObject>(element->DATA_GetObject());
    WorkINVID = element->DATA_GetMesPointINVID();
    if (Database && QuarloApplicationInstance()) {
      QString prjid;
      element->GetDATA_ProjectID(prjid);
      WorkPrj = QuarloApplicationInstance()->GetDatabases()->FindProject(Database->DatabaseName(), prjid);
    }
  }
  // Without an object, the object and measurement point levels have no owner. A link to one of
  // them is changed to project when the project was found; with no project the link is set to
  // database. The level read below is already the adjusted one.
  if (!CurrentObject && WorkDP) {
    RBADCInv->setEnabled(false);
    RBADCLoc->setEnabled(false);
    if (WorkPrj) {
      if (WorkDP->PictureADCLink() != gpadcl_database && WorkDP->PictureADCLink() != gpadcl_project)
        WorkDP->SetPictureADCLink(gpadcl_project);
    } else {
      RBADCPrj->setEnabled(false);
      WorkDP->SetPictureADCLink(gpadcl_database);
    }
  }
  const int level = WorkDP ? int(WorkDP->PictureADCLink()) : 2;
  (level == 0 ? RBADCDB : level == 1 ? RBADCPrj : level == 3 ? RBADCInv : RBADCLoc)->setChecked(true);
  InActivate = false;
  // setChecked does not emit clicked, so the first fill needs this explicit call, and InActivate
  // must be false by then or RBClick would return.
  RBClick();
}

qint32 TDlgVarPictADC::CheckedLinkType() const {
  return RBADCLoc->isChecked() ? 2 : RBADCPrj->isChecked() ? 1 : RBADCDB->isChecked() ? 0 : 3;
}

void TDlgVarPictADC::RBClick() {
  if (InActivate) return;
  ShowADCObjects(CheckedLinkType());
  // Runs here too, so that OK is disabled when the new level leaves the tree empty.
  UpdateOK();
}

void TDlgVarPictADC::UpdateOK() { ButtonOK->setEnabled(!GetMakro().isEmpty()); }

void TDlgVarPictADC::ShowADCObjects(qint32 ALinkType) {
  // Clear first: the items point into the document set that the next line replaces. From here both
  // early returns leave an empty tree.
  ADCTreeView->clear();
  ADCObjects = TGClass_DocumentsOfObject::CreateRoot();
  auto* element = WorkDP ? static_cast<TGClass_GraphicElementar*>(WorkDP->GetParentGraphicElementar()) : nullptr;
  if (!Database || !Database->HasDocumentTables() || !element) return;
  QString base;
  // The object's identifier takes precedence over the project's; with neither, the base stays
  // empty.
  if (CurrentObject)
    base = CurrentObject->ObjectINVID();
  else if (WorkPrj)
    base = WorkPrj->DatabaseProject_ProjectID();
  TGClass_GraphicElementar::DOCUMENTS_GetADCLinkInfo(ALinkType, base, WorkINVID, ADCObjects->PRJID,
                                                     ADCObjects->INVID);
  QString rootText;
  qint32 image = 0;
  // Stays unknown when the chosen level has no owner, for example level 1 without WorkPrj, and the
  // method then returns before it reads documents.
  TADC_TreeEntryType type = AdcTet_Unknown;
  switch (ALinkType) {
    case 0:
      rootText = Database->DatabaseName(), type = AdcTet_Database, image = 25;
      break;
    case 1:
      if (WorkPrj) rootText = WorkPrj->ProjectName(), type = AdcTet_Project, image = 99;
      break;
    case 2:
      if (CurrentObject && CurrentObject->LoadedObject)
        rootText = CurrentObject->LoadedObject->GENDATA_GetLongName(), type = AdcTet_Location, image = 97;
      break;
    default:
      if (CurrentObject && CurrentObject->LoadedObject)
        rootText = CurrentObject->LoadedObject->INVID_GetLongName(WorkINVID), type = AdcTet_InvId, image = 98;
      break;
  }
  if (type == AdcTet_Unknown) return;
  ADCObjects->LinkType = type;
  {
    // The progress window closes again on an error, which then reaches the caller.
    TProgressScope progress(QX_LoadDocuments, 2, 0);
    if (GAction) GAction->SetActionRes(QX_LoadDocuments);
    Database->DOCUMENTS_ReadDocumentsOfObject(*ADCObjects);
  }
  ADCTreeView->clear();
  // The tree is built apart from the view and handed over whole: the view then lays out
  // once, not once a node.
  auto* root = new QTreeWidgetItem;
  root->setText(0, rootText);
  SetImage(root, image);
  {
    // The names by identifier once: a search per document node grows with the square of them.
    const TGClass_DocumentsOfObject::TLookUpScope byID(ADCObjects.get());
    QHash<qint32, QString> names;
    for (TGClass_DocumentItem* item : ADCObjects->Items()) names.insert(item->ADC_ID(), item->ADC_NAME());
    if (TGClass_DocumentStructure* s = ADCObjects->GetDocumentStructure())
      if (TGClass_DocumentStructureNode* r = s->GetRootNode()) AddDocumentNodes(root, r, names);
  }
  ADCTreeView->addTopLevelItem(root);
  ADCTreeView->expandAll();
  ADCTreeView->setCurrentItem(root);
}

// Walks the structure depth first and adds folders and documents; a child of another type is left
// out together with whatever lies below it. Creating an item with a parent attaches it, so
// deleting the root deletes the branch.
void TDlgVarPictADC::AddDocumentNodes(QTreeWidgetItem* Parent, TGClass_DocumentStructureNode* Node,
                                      const QHash<qint32, QString>& Names) {
  for (TGClass_DocumentStructureNode* child : Node->Children()) {
    const TADC_TreeEntryType t = child->GetNodeType();
    if (t != AdcTet_Folder && t != AdcTet_Document) continue;
    auto* item = new QTreeWidgetItem(Parent);
    // An identifier missing from Names gives an empty text, and with it an empty macro, so such an
    // entry cannot be confirmed.
    item->setText(0, t == AdcTet_Document ? Names.value(child->GetDocumentID()) : child->NodeName());
    item->setData(0, NodeRole, QVariant::fromValue<void*>(child));
    SetImage(item, child->GetClassImageIndex());
    if (t == AdcTet_Folder) AddDocumentNodes(item, child, Names);
  }
}

QString TDlgVarPictADC::GetMakro() const {
  const QTreeWidgetItem* item = ADCTreeView->currentItem();
  const TGClass_DocumentStructureNode* node = NodeOf(item);
  if (!node) return {};
  if (node->GetNodeType() == AdcTet_Document) return item->text(0);
  if (node->GetNodeType() == AdcTet_Folder) return node->FullFolderName();
  return {};
}

// The macro is tested before the level is stored, so an entry without one leaves the link level as
// it was and the dialog open.
void TDlgVarPictADC::ButtonOKClick() {
  NewMacro = GetMakro();
  if (NewMacro.isEmpty()) return;
  if (WorkDP)
    WorkDP->SetPictureADCLink(RBADCDB->isChecked()    ? gpadcl_database
                              : RBADCPrj->isChecked() ? gpadcl_project
                              : RBADCInv->isChecked() ? gpadcl_invid
                                                      : gpadcl_location);
  done(mrOk);
}

// Hiding the panel does not change the checked button: OK then writes back the level the dialog
// opened with. A null source, or a result other than OK, returns false without setting the macro.
bool ExecuteVarPictADCDialog(TGClass_PictureDataSource* APictureSource, bool AShowSelection) {
  if (!APictureSource) return false;
  auto dlg = std::make_unique<TDlgVarPictADC>(nullptr);
  dlg->WorkDP = APictureSource;
  dlg->PNSel->setVisible(AShowSelection);
  dlg->FormActivate();  // also when the runner shows nothing
  if (RunQuarloModal(*dlg) != mrOk) return false;
  APictureSource->SetPictureSourceMacro(dlg->NewMacro);
  return true;
}
