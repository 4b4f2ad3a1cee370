/*
 * Shows the foundation classes, their types and their predefined foundations as a tree, and
 * assigns the chosen foundation to the configuration's template. The tree works on a copy of the
 * configuration's classes made in the constructor; the first show adds the project's foundations
 * to it. Its items hold plain pointers into this copy, so FoundationClasses has to outlive them.
 * The caller learns only whether the dialog was accepted; the choice itself is in the
 * configuration.
 */
#include "methods/Dlg_SelectKelvorTemplate.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/Quarlo.Progress.h"
#include "ground/description/TG_KelvorAnalyses.h"
#include "ground/description/TG_KelvorConfig.h"
#include "ground/description/TG_KelvorFoundations.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ViewImages.h"
#include "ui/QuarloModalRun.h"

TDlgSelectKelvorTemplate::TDlgSelectKelvorTemplate(TGClass_Kelvor_Config* AConfig, QWidget* AOwner)
    : TQuarloDlgForm(AOwner), FConfig(AConfig) {
  setObjectName(QStringLiteral("TDlgSelectKelvorTemplate"));
  auto* top = new QVBoxLayout(this);
  TVTemplates = new QTreeWidget(this);
  TVTemplates->setHeaderHidden(true);
  TVTemplates->setEditTriggers(QAbstractItemView::NoEditTriggers);
  top->addWidget(TVTemplates, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  BtOK = new QPushButton(ResStr(1651), this);
  BTCancel = new QPushButton(ResStr(1652), this);
  BtOK->setDefault(true);
  BtOK->setEnabled(false);
  buttons->addWidget(BtOK);
  buttons->addWidget(BTCancel);
  top->addLayout(buttons);
  setWindowTitle(ResStr(4078) + QLatin1Char(':'));
  // Without a configuration or its classes no copy is made, and FillTemplates then leaves the tree
  // empty.
  if (FConfig && FConfig->GetKelvor_FoundationClasses())
    FoundationClasses = QuarloPtrCast<TGClass_Kelvor_FoundationClasses>(FConfig->GetKelvor_FoundationClasses()->CreateCopy());
  QuarloConnect(TVTemplates, &QTreeWidget::currentItemChanged, this, [this] { TVTemplatesChange(); });
  QuarloConnect(TVTemplates, &QTreeWidget::itemDoubleClicked, this, [this] { BtOKClick(); });
  QuarloConnect(BtOK, &QPushButton::clicked, this, [this] { BtOKClick(); });
  QuarloConnect(BTCancel, &QPushButton::clicked, this, [this] { reject(); });
  resize(360, 420);
}

// Runs at every show; FormActivate itself sees to it that the loading happens once.
void TDlgSelectKelvorTemplate::showEvent(QShowEvent* Event) {
  TQuarloDlgForm::showEvent(Event);
  FormActivate();
}

void TDlgSelectKelvorTemplate::FormActivate() {
  // A second run would add the project's foundations to the copy again and show them twice.
  if (!FirstActivate) return;
  FirstActivate = false;
  if (Descriptor != KelvorFoundationObjectType) return;
  TProgressScope progress(quint16(2318), 0);
  // Owns the foundations read from the database and ends with this method, so the tree must not
  // point to them; FillTemplates adds copies to FoundationClasses instead. Without a database it
  // stays empty and only the configured foundations appear.
  TQuarloPtr<TG_Quarlo> stored = TG_Quarlo::CreateRoot();
  if (Database) {
    auto access = TGClass_DBData_Object::CreateRoot();
    access->KELVOR_ReadObjects(*Database, ProjectID, Descriptor, *stored, 0, QString());
  }
  FillTemplates(stored.get());
}

void TDlgSelectKelvorTemplate::FillTemplates(TG_Quarlo* AProjectFoundations) {
  TVTemplates->clear();
  if (!FoundationClasses) return;
  // The project's foundations join the copy under their types; one of a type the
  // configuration does not know is left out. The configuration itself stays as it was.
  if (AProjectFoundations) {
    for (int i = 0; i < AProjectFoundations->Count(); ++i) {
      auto* f = dynamic_cast<TGClass_KelvorO_Foundation*>(AProjectFoundations->At(i));
      if (!f) continue;
      TGClass_Kelvor_FoundationType* type = FoundationClasses->FoundFoundationType(f->FoundationTypeGUID());
      if (!type) continue;
      // Done before the tree is built, so the loop below finds project and configured foundations
      // in the same list. IsProjectTemplate tells them apart.
      auto* copy = QuarloDynCast<TGClass_KelvorO_Foundation>(type->PreDefinedFoundationsNeeded()->AddClassCopyToCollection(f));
      if (copy) copy->IsProjectTemplate = true;
    }
  }
  auto item = [](QTreeWidgetItem* AParent, TG_Quarlo* ANode) {
    auto* it = new QTreeWidgetItem(AParent, {ANode->GetUserClassName()});
    it->setIcon(0, QuarloPropertyImage(ANode->GetImageIndex()));
    // Stored as a TG_Quarlo pointer behind void*, and SelectedFoundation has to cast back to
    // exactly this type. Storing a derived pointer directly could give a wrong address.
    it->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(ANode)));
    return it;
  };
  // The root carries no pointer in its data, so it does not count as a foundation when selected.
  auto* root = new QTreeWidgetItem(TVTemplates, {FoundationClasses->GetUserClassName()});
  root->setIcon(0, QuarloPropertyImage(FoundationClasses->GetImageIndex()));
  for (TGClass_Kelvor_FoundationClass* c : FoundationClasses->Classes()) {
    // An inactive class is left out with its whole branch, including project foundations of its
    // types.
    if (!c->IsActive()) continue;
    QTreeWidgetItem* ci = item(root, c);
    if (!c->FoundationTypes()) continue;
    for (TGClass_Kelvor_FoundationType* t : c->FoundationTypes()->Types()) {
      QTreeWidgetItem* ti = item(ci, t);
      if (TGClass_KelvorO_Foundations* list = t->PreDefinedFoundations())
        for (TGClass_KelvorO_Foundation* f : list->Foundations()) item(ti, f);
    }
  }
  root->setExpanded(true);
  TVTemplatesChange();
}

// Null without a current item and for the root, class and type items, as only foundations pass the
// cast. The result still belongs to FoundationClasses.
TGClass_KelvorO_Foundation* TDlgSelectKelvorTemplate::SelectedFoundation() const {
  QTreeWidgetItem* it = TVTemplates->currentItem();
  if (!it) return nullptr;
  return QuarloDynCast<TGClass_KelvorO_Foundation>(static_cast<TG_Quarlo*>(it->data(0, Qt::UserRole).value<void*>()));
}

void TDlgSelectKelvorTemplate::TVTemplatesChange() {
  BtOK->setEnabled(Descriptor == KelvorFoundationObjectType && SelectedFoundation() != nullptr);
}

void TDlgSelectKelvorTemplate::BtOKClick() {
  if (Descriptor != KelvorFoundationObjectType) {
    accept();
    return;
  }
  TGClass_KelvorO_Foundation* f = SelectedFoundation();
  // A double click also arrives here from a class or type item; the dialog then stays open.
  if (!f) return;
  // Has to happen while the dialog exists, since f lives in its copy of the classes. Without a
  // template to fill, the dialog is still accepted.
  if (FConfig && FConfig->FoundationTemplate()) FConfig->FoundationTemplate()->AssignClass(f);
  accept();
}

bool ExecuteSelectKelvorTemplate(TGClass_Database* ADatabase, const QString& AProjectID, const QString& ADescriptor) {
  TDlgSelectKelvorTemplate dlg(KelvorConfiguration(), QApplication::activeWindow());
  // These three are set before the modal run because the first show reads them to load the
  // foundations.
  dlg.Database = ADatabase;
  dlg.ProjectID = AProjectID;
  dlg.Descriptor = ADescriptor;
  return RunQuarloModal(dlg) == QDialog::Accepted;
}
