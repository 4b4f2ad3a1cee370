// The frame of the SEP1 export: the radio buttons store the export type and post nothing; a
// run asks for the catalogue file (its own filter, the recent-folder key "ExportSEP") or the
// folder of the single files, a cancelled dialog runs nothing and shows no box, Cancel in the
// progress window ends the run after the current object and the box says so; the picture.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/objects/ObjectFixture.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.Progress.h"
#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_SEPExport.h"
#include "gui/exchange/ExchangeFrames.h"
#include "gui/exchange/FRM_PublicationMethodExportSEP.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "platform/Registry.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "support/NullProgress.h"
#include "support/PropertyChangeReceiver.h"
#include "support/TestPictures.h"
#include "tests/base/FakeDialogs.h"
#include "tests/exchange/publication/PublicationTestNode.h"

namespace {

using quarlo_test::RunPosted;
using quarlo_test::TChangeReceiver;

// A progress window that logs its calls with the bar's position (a step beyond the maximum
// stays at it, as the window's bar does) and asks to cancel at a given position.
class TCancellingProgress : public TNullProgress {
 public:
  TCancellingProgress() { GAction = this; }
  ~TCancellingProgress() override {
    GAction = nullptr;
    ActionCancelRequested = false;
  }
  void Start(quint16 ACaption, qint32 AMax, TQXActionOptions AOptions) override {
    Max = AMax;
    Position = 0;
    Log << QStringLiteral("start %1 %2 %3").arg(ACaption).arg(AMax).arg(int(AOptions));
  }
  void Stop() override { Log << QStringLiteral("stop"); }
  void SetActionRes(quint16 AText) override { Log << QStringLiteral("res %1").arg(AText); }
  void IncProgressPosition() override {
    Step();
    Log << QStringLiteral("step %1").arg(Position);
  }
  void SetActionTxtInc(const QString& AText) override {
    Step();
    Log << QStringLiteral("step %1 ").arg(Position) + AText;
  }
  QStringList Log;
  qint32 Max = 0;
  qint32 Position = 0;
  qint32 CancelAtPosition = 0;

 private:
  void Step() {
    Position = std::min(Position + 1, Max);
    if (Position == CancelAtPosition) ActionCancelRequested = true;
  }
};

class SEPExportFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterPublicationClasses();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    ActionCancelRequested = false;
    Handler.MsgHandler = &Receiver;
    Handler.MsgIdent = QuarloPropertyChangeMessage();
    Methods = TGClass_PublicationMethods::CreateRoot();
    Method = AddItemOf<TGClass_PublicationMethodExportSEP>(Methods.get());
    Query = TGClass_GQQuery::CreateRoot();
    Node.Query = Query.get();
    Method->QOMClass = &Node;
    Method->ObjectLoader = [](TGClass_GQResultObject& R) {
      return objectfixture::MakeObject(QStringLiteral("BORE"), {}, R.PRJID(), quint32(R.LocationID()));
    };
    Method->HasFilter = [](const QString&) { return true; };
    Method->LinesWriter = [](TGClass_QuarloObject& O, TStringList& L) {
      L.Add(QStringLiteral("HEAD ") + QString::number(O.ObjectID()));
    };
    for (int i = 0; i < 3; ++i)
      Query->QueryResult()->Objects()->AddLocationObject(QStringLiteral("P00012"), i + 1,
                                                         QStringLiteral("BORE %1").arg(i + 1));
    Query->Executed = true;
  }
  void TearDown() override {
    Frame.reset();
    Methods.reset();
    RunPosted();
  }
  TGFRM_PublicationMethodExportSEP* Open() {
    TQuarloFrameClasses classes;
    RegisterExchangeFrames(classes);
    TQ3PropertyFrameClass cls = classes.FindClass(Method, nullptr);
    EXPECT_EQ(cls, FrameClassOf<TGFRM_PublicationMethodExportSEP>());
    Frame.reset(static_cast<TGFRM_PublicationMethodExportSEP*>(cls->Create(nullptr)));
    Frame->resize(420, 150);
    Frame->SetPropertyClassObject(Method, &Handler);
    Frame->SetupEdits();
    RunPosted();
    return Frame.get();
  }
  QStringList Files(const QString& ASub = QString()) {
    return QDir(ASub.isEmpty() ? Dir.path() : Dir.filePath(ASub)).entryList(QDir::Files, QDir::Name);
  }
  QTemporaryDir Dir;
  TChangeReceiver Receiver;
  TQuarloFrameHandler Handler;
  TQuarloPtr<TGClass_PublicationMethods> Methods;
  TGClass_PublicationMethodExportSEP* Method = nullptr;
  TQuarloPtr<TGClass_GQQuery> Query;
  TTestNode Node;
  std::unique_ptr<TGFRM_PublicationMethodExportSEP> Frame;
  TFakeDialogs Dialogs;
};

TEST_F(SEPExportFrame, TheButtonsShowAndStoreTheExportTypeAndPostNothing) {
  Method->SetExportTypeValue(texpst_Catalog);
  TGFRM_PublicationMethodExportSEP* f = Open();
  EXPECT_TRUE(f->RBCatalog->isChecked());
  EXPECT_FALSE(f->RBSingleFile->isChecked());
  EXPECT_EQ(Method->GetExportType(), texpst_Catalog);  // filling writes nothing
  f->RBSingleFile->click();
  EXPECT_EQ(Method->GetExportType(), texpst_SingleFiles);
  f->RBCatalog->click();
  EXPECT_EQ(Method->GetExportType(), texpst_Catalog);
  RunPosted();
  EXPECT_TRUE(Receiver.Codes.isEmpty());
  EXPECT_EQ(f->LBHint->text(), ResStr(2376) + u' ' + ResStr(10447));
}

TEST_F(SEPExportFrame, ACatalogueRunAsksForItsFileAndReportsTheEnd) {
  Method->SetExportTypeValue(texpst_Catalog);
  Open();
  TCancellingProgress progress;
  Dialogs.FileAnswers.push_back(Dir.filePath(QStringLiteral("all.KHY")));
  Method->Run();
  ASSERT_EQ(Dialogs.SaveRequests.size(), 1);
  EXPECT_EQ(Dialogs.SaveRequests[0].Filters, QStringList{QStringLiteral("SEP-catalogue file|*.KHY")});
  EXPECT_EQ(Method->OutputDestination, Dir.filePath(QStringLiteral("all.KHY")));
  EXPECT_EQ(Files(), (QStringList{"all.KHY", "all.NHY"}));
  // The folder is remembered under the key of this export.
  EXPECT_EQ(RegReadString(QStringLiteral("Folders"), QStringLiteral("Recent"), QStringLiteral("ExportSEP"), QString()),
            Dir.path() + u'/');
  // A step for the query, then one for each object: the bar is full at the last one.
  EXPECT_EQ(progress.Log, (QStringList{"start 2374 4 1", "step 1", "res 2370", "step 2 BORE 1", "step 3 BORE 2",
                                       "step 4 BORE 3", "stop"}));
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Dialogs.Messages[0].Text, ResStr(7321));
  EXPECT_EQ(Dialogs.Messages[0].Caption, ResStr(2374));
}

TEST_F(SEPExportFrame, SingleFilesGoIntoTheChosenFolder) {
  Open();
  QDir().mkpath(Dir.filePath(QStringLiteral("sep")));
  Dialogs.FileAnswers.push_back(Dir.filePath(QStringLiteral("sep")));
  Method->Run();
  ASSERT_EQ(Dialogs.FolderRequests.size(), 1);
  EXPECT_EQ(Dialogs.FolderRequests[0].Caption, ResStrColon(1658));
  EXPECT_TRUE(Dialogs.FolderRequests[0].NewFolderButton);
  EXPECT_EQ(Files(QStringLiteral("sep")), (QStringList{"00001.HY", "00002.HY", "00003.HY"}));
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Dialogs.Messages[0].Text, ResStr(7321));
}

TEST_F(SEPExportFrame, ACancelledDialogRunsNothingAndShowsNoBox) {
  for (TExportSEPType type : {texpst_SingleFiles, texpst_Catalog}) {
    Method->SetExportTypeValue(type);
    Open();
    TCancellingProgress progress;
    Dialogs.FileAnswers.push_back(QString());  // cancelled
    Method->Run();
    EXPECT_TRUE(progress.Log.isEmpty()) << int(type);
    EXPECT_TRUE(Dialogs.Messages.isEmpty()) << int(type);
    EXPECT_TRUE(Files().isEmpty()) << int(type);
    EXPECT_TRUE(Method->OutputDestination.isEmpty()) << int(type);
  }
}

TEST_F(SEPExportFrame, CancelInTheProgressWindowEndsTheRun) {
  Open();
  TCancellingProgress progress;
  progress.CancelAtPosition = 3;  // the second object
  Dialogs.FileAnswers.push_back(Dir.path());
  Method->Run();
  // The object being written when Cancel came is the last.
  EXPECT_EQ(Files(), (QStringList{"00001.HY", "00002.HY"}));
  EXPECT_EQ(progress.Log.last(), QStringLiteral("stop"));
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Dialogs.Messages[0].Text, ResStr(2411));
  EXPECT_EQ(Dialogs.Messages[0].Caption, ResStr(2374));
}

TEST_F(SEPExportFrame, TheMethodOutlivesItsFrame) {
  Open();
  Frame.reset();
  Dialogs.FileAnswers.push_back(Dir.path());
  // Without the frame the method runs unasked (its veto is gone) and calls into nothing.
  EXPECT_FALSE(Method->OnBeforeExecute);
  EXPECT_FALSE(Method->OnExportProgress);
  Method->OutputDestination = Dir.path() + u'/';
  Method->Run();
  EXPECT_EQ(Files().size(), 3);
}

TEST_F(SEPExportFrame, Picture) {
  TGFRM_PublicationMethodExportSEP* f = Open();
  f->show();
  SaveTestPicture(*f, QStringLiteral("TGFRM_PublicationMethodExportSEP"));
}

}  // namespace
