// The document dialog of picture sources on a project database in a SQLite file: the link
// levels a picture's element allows (no displayed object: no object or measurement point, and
// the project level only when the element's project is found), the document tree of the
// checked level under its root entry, the macro of a chosen document (its tree text) or
// folder (its full name), and OK that stores macro and level; an element without database
// shows an empty tree and leaves OK disabled. The borehole log's "Search document" and the
// variable picture's source frame open it; the frame stores the source, macro, standard, data
// source and document options of a variable picture, each with its code.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include "ElementFrameTestSupport.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.Dialogs.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_TranslationTypes.h"
#include "database/QXO_BASE.h"
#include "database/DatabaseTestSupport.h"
#include "frames/elements/ElementFrames.h"
#include "frames/elements/FRM_DLG_VarPictureADC.h"
#include "frames/elements/FRM_LogFrames.h"
#include "frames/elements/FRM_VarPicture.h"
#include "graphics/columns/log/TG_LogParams.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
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
#include "ui/Quarlo.EditControls.h"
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
    CreateTranslationTypesInstance();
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
    FreeTranslationTypesInstance();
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
  TFrameHost Host;
  // The source frame on the log element's picture source (which has the database); the
  // registry's way to it is tested on a variable picture.
  std::unique_ptr<TGFRM_VarPicture> VarFrame() {
    auto frame = std::make_unique<TGFRM_VarPicture>(nullptr);
    frame->SetPropertyClassObject(source.get(), &Host.Handler);
    frame->SetupEdits();
    return frame;
  }
};

// Chooses the entry Text of the dialog's tree and presses OK.
TModalAnswer ChooseDocument(const QString& Text, bool* SelectionShown = nullptr) {
  return TModalAnswer([Text, SelectionShown](QDialog& d) {
    auto& a = static_cast<TDlgVarPictADC&>(d);
    if (SelectionShown) *SelectionShown = !a.PNSel->isHidden();
    QTreeWidgetItem* root = a.ADCTreeView->topLevelItem(0);
    QTreeWidgetItem* f = root ? FindItem(root, Text) : nullptr;
    if (!f) return int(mrCancel);
    a.ADCTreeView->setCurrentItem(f);
    a.ButtonOK->click();
    return a.result();
  });
}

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
  // Neither a click on the disabled OK nor its handler (Return) takes it.
  dlg.ButtonOK->click();
  EXPECT_TRUE(dlg.NewMacro.isEmpty());
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(&dlg, &enter);
  EXPECT_TRUE(dlg.NewMacro.isEmpty());
  EXPECT_NE(dlg.result(), QDialog::Accepted);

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

// The log's "Search document" opens the dialog without the level buttons on a picture source
// of the element; the chosen document becomes the log's document source.
TEST_F(VarPictADC, LogSearchDocumentTakesTheChosenDocument) {
  AddDatabaseDocument(QStringLiteral("core.pdf"), QString());
  TGClass_LogDataSource* d = element->LogParams()->LogDataSource();
  d->SetDataSource(QStringLiteral(">DOC"));
  d->SetDocumentSource(QStringLiteral("old"));
  auto frame = MakeRegisteredFrame<TGFRM_LogDataSource>(d, nullptr, "TGFRM_LogDataSource", Host);
  ASSERT_TRUE(frame);
  ASSERT_TRUE(frame->BTADC->isEnabled());
  bool shown = true;
  {
    TModalAnswer answer = ChooseDocument(QStringLiteral("core.pdf"), &shown);
    frame->BTADC->click();
  }
  EXPECT_FALSE(shown);
  EXPECT_EQ(frame->EDMacro->text(), QStringLiteral("core.pdf"));
  EXPECT_EQ(d->DocumentSource(), QStringLiteral("core.pdf"));
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  // Cancelled: nothing changes.
  Host.Clear();
  {
    TModalAnswer answer([](QDialog&) { return int(mrCancel); });
    frame->BTADC->click();
  }
  EXPECT_EQ(d->DocumentSource(), QStringLiteral("core.pdf"));
  EXPECT_TRUE(Host.Codes().isEmpty());
}

// --- the variable picture's source ---------------------------------------------------------------

TEST_F(VarPictADC, VarPictureFrameFoundForTheSourceOfAVariablePicture) {
  TQuarloPtr<TGClass_DrawVarPicture> var = TGClass_DrawVarPicture::CreateRoot();
  TQuarloFrameClasses classes;
  RegisterElementFrames(classes);
  const TQ3PropertyFrameClass found = classes.FindClass(var->Source(), nullptr);
  EXPECT_NE(found, nullptr);
  EXPECT_EQ(found, ElementFrameClassByName(QStringLiteral("TGFRM_VarPicture")));
  // Filled from the stored form it writes and posts nothing.
  LoadFormFixture(*var->Source(), QStringLiteral("TGClass_PictureDataSource"));
  const QByteArray before = var->SaveQuarloClassToBytes();
  std::unique_ptr<TQ3PropertyFrame> frame(found->Create(nullptr));
  frame->SetPropertyClassObject(var->Source(), &Host.Handler);
  frame->SetupEdits();
  EXPECT_EQ(var->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
}

// (button, stored source, the document controls enabled, the macro controls enabled)
TEST_F(VarPictADC, VarPictureSourceChoiceEnablesItsControls) {
  source->SetPictureSourceMacro(QStringLiteral("$LONGNAME$"));
  source->SetShowSingleDocOnEveryPage(false);
  auto frame = VarFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->RBFile->isChecked());
  // The automatic standard first and chosen for 0.
  EXPECT_EQ(frame->CBL_TRC->itemText(0), QStringLiteral("(Automatic)"));
  EXPECT_EQ(frame->CBL_TRC->currentIndex(), 0);
  const struct {
    TQuarloRadioButton* Button;
    TGraphVarPictureSource Stored;
    bool Documents, Macro;
  } rows[] = {{frame->RBADC, gvps_adc, true, true},          {frame->RBClass, gvps_classdata, false, false},
              {frame->RBLayoutList, gvps_layoutlist, false, true}, {frame->RBBarCode, gvps_BarCode, false, true},
              {frame->RBFile, gvps_file, false, true}};
  for (const auto& r : rows) {
    const std::string name = r.Button->objectName().toStdString();
    Host.Clear();
    r.Button->click();
    EXPECT_EQ(source->VarPictureSource(), r.Stored) << name;
    EXPECT_EQ(Host.Codes(), QList<qint64>{203}) << name;
    EXPECT_EQ(frame->BTADC->isEnabled(), r.Documents) << name;
    EXPECT_EQ(frame->CBPrintIcon->isEnabled(), r.Documents) << name;
    for (QWidget* w : std::initializer_list<QWidget*>{frame->LBMacro, frame->EDMacro, frame->LBNorm, frame->CBL_TRC,
                                                      frame->CBRepeat})
      EXPECT_EQ(w->isEnabled(), r.Macro) << name << " " << w->objectName().toStdString();
    // The stored values stay whatever is enabled.
    EXPECT_EQ(source->PictureSourceMacro(), QStringLiteral("$LONGNAME$")) << name;
    EXPECT_FALSE(source->ShowSingleDocOnEveryPage()) << name;
    if (r.Stored == gvps_adc) {
      EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_VarPicture")).isEmpty());
    }
  }
  // A stored source outside 0..4 shows "File".
  source->SetPVByte(5, 9);
  frame->SetupEdits();
  EXPECT_TRUE(frame->RBFile->isChecked());

  TGFRM_VarPicture help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_TRUE(help.RBADC->isChecked());
  EXPECT_EQ(help.EDMacro->text(), QStringLiteral("$LONGNAME$"));
  EXPECT_EQ(help.CBL_TRC->currentText(), QStringLiteral("Automatic"));
}

// The picture macro opens its editor once for the user's click, Tab or Backtab, after the focus
// event; the focus coming back from the closed editor, from a window activated again or moved
// by the program opens none.
TEST_F(VarPictADC, VarPictureMacroOpensOnTheUsersFocusOnly) {
  source->SetVarPictureSource(gvps_adc);
  source->SetPictureSourceMacro(QStringLiteral("$NAME$"));
  auto frame = VarFrame();
  ASSERT_TRUE(frame);
  Host.Clear();
  ExpectDialogOnUsersFocusOnly(frame->EDMacro);
  EXPECT_EQ(source->PictureSourceMacro(), QStringLiteral("$NAME$"));
  EXPECT_TRUE(Host.Codes().isEmpty());
}

TEST_F(VarPictADC, VarPictureStoresItsOptionsAndDataSource) {
  source->SetVarPictureSource(gvps_adc);
  auto frame = VarFrame();
  ASSERT_TRUE(frame);
  Host.Clear();
  frame->CBPrintIcon->click();
  EXPECT_TRUE(source->PrintIcon());
  EXPECT_EQ(Host.Codes(), QList<qint64>{293});
  Host.Clear();
  frame->CBRepeat->click();
  EXPECT_EQ(source->ShowSingleDocOnEveryPage(), frame->CBRepeat->isChecked());
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
  // The data source is the last bracketed part of the text; a text without brackets stores "".
  const struct {
    const char* Text;
    const char* Stored;
  } texts[] = {{"Boreholes [QRY_BH]", "QRY_BH"}, {"Plain text", ""}, {"Deep [A [B]]", "A [B]"}};
  for (const auto& t : texts) {
    Host.Clear();
    frame->EDQuery->setText(QString::fromUtf8(t.Text));
    EXPECT_EQ(source->MacroDataSource(), QString::fromUtf8(t.Stored)) << t.Text;
    EXPECT_EQ(Host.Codes(), QList<qint64>{203}) << t.Text;
  }
  // Entering the macro opens the editor; cancelled, the macro stays and nothing is posted.
  source->SetPictureSourceMacro(QStringLiteral("$NAME$"));
  frame->SetupEdits();
  Host.Clear();
  EXPECT_EQ(FocusWithDialogsCancelled(frame->EDMacro), 1);
  EXPECT_EQ(source->PictureSourceMacro(), QStringLiteral("$NAME$"));
  EXPECT_TRUE(Host.Codes().isEmpty());
}

// "Search document" with the level buttons shown: the document and its level are stored.
TEST_F(VarPictADC, VarPictureSearchDocumentStoresMacroAndLevel) {
  AddDatabaseDocument(QStringLiteral("photo.pdf"), QStringLiteral("Photos"));
  source->SetVarPictureSource(gvps_adc);
  source->SetPictureADCLink(gpadcl_location);
  auto frame = VarFrame();
  ASSERT_TRUE(frame);
  bool shown = false;
  {
    TModalAnswer answer = ChooseDocument(QStringLiteral("Photos"), &shown);
    frame->BTADC->click();
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(source->PictureSourceMacro(), QStringLiteral("\\\\Documents\\Photos\\"));
  EXPECT_EQ(frame->EDMacro->text(), source->PictureSourceMacro());
  EXPECT_EQ(source->PictureADCLink(), gpadcl_database);
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
}

// A database level of 10,000 documents fills the tree with every one; the fill and the bare
// query in sqlite3 are both recorded (the bound only catches a fill gone far astray, such as
// a look-up by identifier per node: the sanitized build is many times slower than a user's).
TEST_F(VarPictADC, TenThousandDocumentsFillTheTree) {
  AddDatabaseDocument(QStringLiteral("doc1.pdf"), QString());
  TQXOBASDatabase& link = *Database->QXODatabase();
  link.ExecuteSQL(QStringLiteral(
      "INSERT INTO QUARLO_ADC_ADCDATA (ADC_ID, ADC_TYPE, ADC_NAME, ADC_SIZE) WITH RECURSIVE n(i) AS "
      "(SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) SELECT i, 'PDF', 'doc' || i || '.pdf', 13 FROM n"));
  link.ExecuteSQL(QStringLiteral("INSERT INTO QUARLO_ADC_ADCLINK (ADC_ID, PRJ_ID, INVID) SELECT ADC_ID, 'DBDEF', "
                                 "'DATABASE' FROM QUARLO_ADC_ADCDATA WHERE ADC_ID > 1"));
  TDlgVarPictADC dlg;
  dlg.WorkDP = source.get();
  QElapsedTimer fill;
  fill.start();
  dlg.FormActivate();
  const qint64 fillMs = fill.elapsed();
  ASSERT_EQ(dlg.ADCTreeView->topLevelItemCount(), 1);
  int documents = 0;
  std::function<void(QTreeWidgetItem*)> count = [&](QTreeWidgetItem* i) {
    for (int c = 0; c < i->childCount(); ++c) {
      if (i->child(c)->text(0).startsWith(QLatin1String("doc"))) ++documents;
      count(i->child(c));
    }
  };
  count(dlg.ADCTreeView->topLevelItem(0));
  EXPECT_EQ(documents, 10000);
  EXPECT_TRUE(FindItem(dlg.ADCTreeView->topLevelItem(0), QStringLiteral("doc10000.pdf")));

  QProcess bare;
  QElapsedTimer query;
  query.start();
  bare.start(QStringLiteral("sqlite3"),
             {FFolder.filePath(QStringLiteral("live.db")),
              QStringLiteral("SELECT a.ADC_ID, a.ADC_TYPE, a.ADC_NAME FROM QUARLO_ADC_ADCDATA a INNER JOIN "
                             "QUARLO_ADC_ADCLINK l ON a.ADC_ID = l.ADC_ID WHERE l.PRJ_ID = 'DBDEF' AND "
                             "l.INVID = 'DATABASE' ORDER BY a.ADC_ID")});
  const bool ran = bare.waitForFinished(60000);
  const qint64 queryMs = query.elapsed();
  if (ran) {
    EXPECT_EQ(bare.readAllStandardOutput().count('\n'), 10000);
  }
  RecordProperty("fill_ms", int(fillMs));
  RecordProperty("sqlite3_ms", int(queryMs));
  std::printf("10,000 documents: tree filled in %lld ms, sqlite3 query %lld ms\n", fillMs, queryMs);
  EXPECT_LT(fillMs, 30000);
}
