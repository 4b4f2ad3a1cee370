// The configuration test of an XML export template: the preview of the query's first object
// at once, another object on choosing it, one preview 500 ms after a run of output changes
// (not one per change), the single-object mode without the list, the Help button only for a
// template with a help identifier, the preview file deleted once shown, and a picture.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

#include "base/EXT_EXC.h"
#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_XMLTransform.h"
#include "gui/exchange/Dlg_XML_ConfigTester.h"
#include "gui/exchange/ExchangeFrames.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_Database.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloImages.h"

namespace {

class XMLConfigTester : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    CreateGlobalImages();
    RegisterPublicationClasses();
    Template = TGClass_XML_Document::CreateRoot();
    Template->SetDisplayName(QStringLiteral("Log"));
    Template->RootNode()->SetTagName(QStringLiteral("borehole"));
    Name = AddItemOf<TGClass_XML_Node>(Template->RootNode()->XML_Nodes());
    Name->SetTagName(QStringLiteral("name"));
    Name->XML_TransformItem()->SetTransformType(Transform_Macro);
    Name->XML_TransformItem()->XML_TransformItem_Macro()->SetMacroText(QStringLiteral("$OBJ$"));
    Name->AfterInitClass();
    Database = TGClass_Database::CreateRoot();
    Query = TGClass_GQQuery::CreateRoot();
    for (int i = 1; i <= 2; ++i)
      Query->QueryResult()->Objects()->AddLocationObject(QStringLiteral("P00012"), i, QStringLiteral("B %1").arg(i));
    // The object of a result: the location number as its text.
    TDlg_XML_ConfigTester::SetObjectLoader([this](TGClass_XML_Document& ACopy, TGClass_GQResultObject& AResult,
                                                  TGClass_Database&) {
      ++Loads;
      if (AResult.LocationID() == 9) throw EQuarloError::CreateStr(QStringLiteral("cannot be loaded"));
      ACopy.SetLocObj(TGClass_QuarloObject::Empty_Create());
      ACopy.RootNode()->XML_Nodes()->Node(0)->XML_TransformItem()->XML_TransformItem_Macro()->SetMacroText(
          QStringLiteral("object %1").arg(AResult.LocationID()));
    });
  }
  void TearDown() override {
    TDlg_XML_ConfigTester::SetObjectLoader(nullptr);
    QCoreApplication::sendPostedEvents();
  }
  void PostChange(TDlg_XML_ConfigTester& ADialog, qint32 ACode) {
    QCoreApplication::postEvent(&ADialog, new TQuarloWindowMessage(QuarloPropertyChangeMessage(), 100, ACode));
    QCoreApplication::sendPostedEvents(&ADialog);
  }
  // Lets the event loop run until the refresh timer has fired (or 10 s passed).
  void WaitForRefresh(TDlg_XML_ConfigTester& ADialog) {
    QElapsedTimer t;
    t.start();
    while (ADialog.RefreshTimer->isActive() && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  TQuarloPtr<TGClass_XML_Document> Template;
  TGClass_XML_Node* Name = nullptr;
  TQuarloPtr<TGClass_Database> Database;
  TQuarloPtr<TGClass_GQQuery> Query;
  int Loads = 0;
};

TEST_F(XMLConfigTester, QueryModePreviewsAndTheDelayedRefresh) {
  TDlg_XML_ConfigTester dialog;
  dialog.SetupEdits(Template.get(), Query.get(), Database.get());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Log"));
  EXPECT_EQ(dialog.TracingLabel->text(), ResStr(8295));
  EXPECT_EQ(dialog.LB_Preview->text(), ResStrColon(7976));
  EXPECT_FALSE(dialog.Cbx_ObjectNames->isHidden());
  EXPECT_EQ(dialog.Cbx_ObjectNames->count(), 2);
  EXPECT_EQ(dialog.PreviewCount, 1) << "the first object at once";
  EXPECT_TRUE(dialog.WebBrowser->toPlainText().contains(QStringLiteral("<name>object 1</name>")))
      << dialog.WebBrowser->toPlainText().toStdString();
  EXPECT_FALSE(QFileInfo::exists(dialog.FTempFileName)) << "the shown preview file is deleted";
  EXPECT_TRUE(dialog.FTempFileName.endsWith(QStringLiteral(".xml")));
  dialog.Cbx_ObjectNames->setCurrentIndex(1);
  EXPECT_EQ(dialog.PreviewCount, 2);
  EXPECT_TRUE(dialog.WebBrowser->toPlainText().contains(QStringLiteral("<name>object 2</name>")));

  // Five output changes in a row give one preview once the timer has run; other codes none.
  for (int i = 0; i < 5; ++i) PostChange(dialog, 320);
  PostChange(dialog, 208);
  EXPECT_EQ(dialog.PreviewCount, 2);
  EXPECT_TRUE(dialog.RefreshTimer->isActive());
  EXPECT_EQ(dialog.RefreshTimer->interval(), 500);
  WaitForRefresh(dialog);
  EXPECT_EQ(dialog.PreviewCount, 3);
  EXPECT_TRUE(dialog.WebBrowser->isEnabled());
  PostChange(dialog, 208);
  EXPECT_FALSE(dialog.RefreshTimer->isActive());
}

TEST_F(XMLConfigTester, SingleObjectModeAndAnObjectThatCannotBeLoaded) {
  TQuarloPtr<TGClass_GQQuery> single = TGClass_GQQuery::CreateRoot();
  TGClass_GQResultObject* object = single->QueryResult()->Objects()->AddLocationObject(QStringLiteral("P00012"), 7, "B 7");
  TDlg_XML_ConfigTester dialog;
  Template->SetHelpClassID(-1);
  dialog.SetupEdits(Template.get(), object, Database.get());
  EXPECT_TRUE(dialog.Cbx_ObjectNames->isHidden());
  EXPECT_TRUE(dialog.TracingCaption->isHidden());
  EXPECT_TRUE(dialog.ButtonHelp->isHidden()) << "no help identifier";
  EXPECT_TRUE(dialog.WebBrowser->toPlainText().contains(QStringLiteral("<name>object 7</name>")));
  const QString shown = dialog.FTempFileName;
  // An object that cannot be loaded keeps the old preview's file name (already deleted).
  TGClass_GQResultObject* broken = single->QueryResult()->Objects()->AddLocationObject(QStringLiteral("P00012"), 9, "B 9");
  EXPECT_THROW(dialog.ShowObjectPreview(broken), EQuarloError);
  EXPECT_EQ(dialog.FTempFileName, shown);
  EXPECT_FALSE(QFileInfo::exists(shown));
  EXPECT_TRUE(dialog.WebBrowser->toPlainText().contains(QStringLiteral("object 7")));
  // An object outside any query is not previewed.
  const int loads = Loads;
  TQuarloPtr<TGClass_GQResultObjects> loose = TGClass_GQResultObjects::CreateRoot();
  dialog.ShowObjectPreview(loose->AddLocationObject(QStringLiteral("P00012"), 8, "B 8"));
  EXPECT_EQ(Loads, loads);
  Template->SetHelpClassID(5547);
  TDlg_XML_ConfigTester withHelp;
  withHelp.SetupEdits(Template.get(), object, Database.get());
  EXPECT_FALSE(withHelp.ButtonHelp->isHidden());
}

TEST_F(XMLConfigTester, Picture) {
  RegisterExchangeFrames(QuarloFrameClasses());  // as the program does at start: the template's frame shows
  TDlg_XML_ConfigTester dialog;
  dialog.SetupEdits(Template.get(), Query.get(), Database.get());
  EXPECT_FALSE(SaveTestPicture(dialog, QStringLiteral("Dlg_XML_ConfigTester")).isEmpty());
}

}  // namespace
