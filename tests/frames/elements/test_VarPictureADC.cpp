// The document dialog of picture sources on a project database in a SQLite file: the link
// levels a picture's element allows (no displayed object: no object or measurement point, and
// the project level only when the element's project is found), the document tree of the
// checked level under its root entry, the macro of a chosen document (its tree text) or
// folder (its full name), and OK that stores macro and level; an element without database
// shows an empty tree and leaves OK disabled.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include "ElementFrameTestSupport.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.Dialogs.h"
#include "config/TG_QuarloConfig.h"
#include "database/DatabaseTestSupport.h"
#include "frames/elements/FRM_DLG_VarPictureADC.h"
#include "graphics/columns/log/TG_DrawLog.h"
#include "graphics/columns/pictures/TG_Pictures.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "platform/Registry.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"
#include "project/TG_DocumentItem.h"
#include "project/TG_DocumentStructure.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/QuarloModalRun.h"

using namespace element_frames_test;

namespace {

// A log element on the database Db (none while nullptr) of the project PrjID.
class TGClass_ADCTestElement : public TGClass_DrawLog {
  QUARLO_CLASS(TGClass_ADCTestElement, TGClass_DrawLog)
 public:
  TG_Quarlo* GetDATA_Database() override { return Db; }
  void GetDATA_ProjectID(QString& AText) override { AText = PrjID; }
  TG_Quarlo* DATA_GetObject(qint32) override { return nullptr; }
  TG_Quarlo* Db = nullptr;
  QString PrjID;

 protected:
  TGClass_ADCTestElement() = default;
};

QTreeWidgetItem* FindItem(QTreeWidgetItem* Parent, const QString& Text) {
  for (int i = 0; i < Parent->childCount(); ++i) {
    QTreeWidgetItem* c = Parent->child(i);
    if (c->text(0) == Text) return c;
    if (QTreeWidgetItem* f = FindItem(c, Text)) return f;
  }
  return nullptr;
}

class VarPictADC : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    RegisterQuarloClassTable({{TGClass_ADCTestElement::StaticClass(), QuarloNoForms, 60795}});
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    InitQuarloConfig(QDir::tempPath());
    FServer = std::make_unique<TTestDatabase>(TTestServer::SQLite);
    if (!FServer->Available()) GTEST_SKIP() << FServer->SkipReason();
    const QString file = FFolder.filePath(QStringLiteral("live.db"));
    QFile(file).open(QIODevice::WriteOnly);  // an empty file is a new SQLite database
    RegWriteString(QStringLiteral("Database"), QStringLiteral("LIVE"), QStringLiteral("FireDACConnection"),
                   QStringLiteral("DriverID=SQLite;Database=") + file);
    CreateSystemObjectTypeDefinitions();
    CreateQuarloApplicationInstance();
    Database = QuarloApplicationInstance()->GetDatabases()->OpenDB(QStringLiteral("LIVE"), QString(), QString(), true);
    ASSERT_TRUE(Database && Database->IsOpen());
    Database->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    ASSERT_TRUE(Database->HasDocumentTables());
    element = TGClass_ADCTestElement::CreateRoot();
    element->Db = Database;
    TQuarloPtr<TG_Quarlo> s = TGClass_PictureDataSource::StaticClass()->CreateRuntime(element.get());
    source.reset(static_cast<TGClass_PictureDataSource*>(s.release()));
  }
  void TearDown() override {
    source.reset();
    element.reset();
    FreeQuarloApplicationInstance();
    FreeSystemObjectTypeDefinitions();
    FServer.reset();
    SetQuarloModalRunner(nullptr);
    DoneQuarloConfig();
    SetUserRegistry(nullptr);
  }
  // A document of the database level in the folder Folder (at the root when empty).
  void AddDatabaseDocument(const QString& Name, const QString& Folder) {
    auto d = TGClass_DocumentsOfObject::CreateRoot();
    d->PRJID = QStringLiteral("DBDEF");
    d->INVID = QStringLiteral("DATABASE");
    d->LinkType = AdcTet_Database;
    Database->DOCUMENTS_HandleStructure(tecmd_select, *d);
    auto item = TGClass_DocumentItem::CreateRoot();
    item->SetADC_TYPE(QStringLiteral("PDF"));
    item->SetADC_NAME(Name);
    item->SetADC_DATETIME(45000.5);
    item->SetADCLink_PRJID(d->PRJID);
    item->SetADCLink_INVID(d->INVID);
    item->ADC_DATA = std::make_unique<TQuarloStream>(QByteArray("%PDF-1.4 test"));
    item->SetADC_SIZE(13);
    Database->DOCUMENTS_AddDocument(*item, true);
    TGClass_DocumentStructure* s = d->GetDocumentStructure();
    TGClass_DocumentStructureNode* parent = s->GetRootNode();
    if (!Folder.isEmpty()) {
      parent = s->FindFolder(Folder);
      if (!parent) parent = s->AddFolder(s->GetRootNode(), Folder);
    }
    s->AddDocument(parent, item->ADC_ID());
    Database->DOCUMENTS_HandleStructure(tecmd_update, *d);
  }

  QTemporaryDir FFolder;
  std::unique_ptr<TTestDatabase> FServer;
  TGClass_Database* Database = nullptr;
  TQuarloPtr<TGClass_ADCTestElement> element;
  TQuarloPtr<TGClass_PictureDataSource> source;
};

}  // namespace

// Without displayed object or project: only the database level; its tree holds the folder and
// the document; a document gives its tree text, a folder its full name, and OK stores both.
TEST_F(VarPictADC, WithoutObjectOrProjectTheDatabaseLevelIsShown) {
  AddDatabaseDocument(QStringLiteral("plan.pdf"), QStringLiteral("Plans"));
  AddDatabaseDocument(QStringLiteral("report.pdf"), QString());
  source->SetPictureADCLink(gpadcl_location);
  TDlgVarPictADC dlg;
  dlg.WorkDP = source.get();
  dlg.FormActivate();
  EXPECT_FALSE(dlg.RBADCLoc->isEnabled());
  EXPECT_FALSE(dlg.RBADCInv->isEnabled());
  EXPECT_FALSE(dlg.RBADCPrj->isEnabled());
  EXPECT_TRUE(dlg.RBADCDB->isChecked());
  EXPECT_EQ(source->PictureADCLink(), gpadcl_database);
  EXPECT_EQ(dlg.ADCObjects->PRJID, QStringLiteral("DBDEF"));
  EXPECT_EQ(dlg.ADCObjects->INVID, QStringLiteral("DATABASE"));
  ASSERT_EQ(dlg.ADCTreeView->topLevelItemCount(), 1);
  QTreeWidgetItem* root = dlg.ADCTreeView->topLevelItem(0);
  EXPECT_EQ(root->text(0), Database->DatabaseName());
  // The root itself is no macro.
  EXPECT_EQ(dlg.ADCTreeView->currentItem(), root);
  EXPECT_FALSE(dlg.ButtonOK->isEnabled());
  dlg.ButtonOKClick();
  EXPECT_TRUE(dlg.NewMacro.isEmpty());

  QTreeWidgetItem* doc = FindItem(root, QStringLiteral("plan.pdf"));
  QTreeWidgetItem* folder = FindItem(root, QStringLiteral("Plans"));
  ASSERT_TRUE(doc && folder);
  EXPECT_TRUE(FindItem(root, QStringLiteral("report.pdf")));
  dlg.ADCTreeView->setCurrentItem(folder);
  // The full folder name, as the picture's document list reads it back ("\\" then the path).
  EXPECT_EQ(dlg.GetMakro(), QStringLiteral("\\\\Documents\\Plans\\"));
  EXPECT_TRUE(dlg.ButtonOK->isEnabled());
  dlg.ADCTreeView->setCurrentItem(doc);
  EXPECT_EQ(dlg.GetMakro(), QStringLiteral("plan.pdf"));
  dlg.resize(420, 440);
  EXPECT_FALSE(SaveTestPicture(dlg, QStringLiteral("TDlgVarPictADC")).isEmpty());

  // Through the dialog's run: OK stores the macro and the level.
  TModalAnswer answer([](QDialog& d) {
    auto& a = static_cast<TDlgVarPictADC&>(d);
    EXPECT_TRUE(a.PNSel->isHidden());
    QTreeWidgetItem* f = FindItem(a.ADCTreeView->topLevelItem(0), QStringLiteral("report.pdf"));
    if (!f) return int(mrCancel);
    a.ADCTreeView->setCurrentItem(f);
    a.ButtonOK->click();
    return a.result();
  });
  EXPECT_TRUE(ExecuteVarPictADCDialog(source.get(), false));
  EXPECT_EQ(source->PictureSourceMacro(), QStringLiteral("report.pdf"));
  EXPECT_EQ(source->PictureADCLink(), gpadcl_database);
}

// An element without database: an empty tree, OK disabled, cancel stores nothing.
TEST_F(VarPictADC, WithoutDatabaseTheTreeIsEmpty) {
  element->Db = nullptr;
  source->SetPictureSourceMacro(QStringLiteral("kept"));
  TModalAnswer answer([](QDialog& d) {
    auto& a = static_cast<TDlgVarPictADC&>(d);
    EXPECT_FALSE(a.PNSel->isHidden());
    EXPECT_EQ(a.ADCTreeView->topLevelItemCount(), 0);
    EXPECT_FALSE(a.ButtonOK->isEnabled());
    a.ButtonOK->click();
    return a.result() == mrOk ? int(mrOk) : int(mrCancel);
  });
  EXPECT_FALSE(ExecuteVarPictADCDialog(source.get(), true));
  EXPECT_EQ(source->PictureSourceMacro(), QStringLiteral("kept"));
}
