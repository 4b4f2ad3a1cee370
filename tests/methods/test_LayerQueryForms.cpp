// The layer-query forms of the system folder, started from the object manager on a small
// system library with a layer-description object type: deleting a layer query file (one
// that cannot go raises 2030 and its node stays) and editing the search folders (the system
// folder cannot be removed, any other can) and creating a new, empty layer query file (the
// object type chooses its fill-pattern table, a failed write leaves no file and the folders
// as they were); pictures of the forms.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "MethodsTestSupport.h"
#include "base/Clock.h"
#include "base/Quarlo.IOUtils.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_TranslationTypes.h"
#include "graphics/primitives/TG_SignLib.h"
#include "methods/Meth_QLQ_Delete.h"
#include "methods/Meth_QLQ_New.h"
#include "methods/MethodsHostCommands.h"
#include "methods/Meth_QLQ_Path.h"
#include "methods/QuarloObjectManager.h"
#include "navigation/QOMSY_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "platform/Registry.h"
#include "queries/TG_GQSystemQueries.h"
#include "queries/TG_SVQ_LayerQueries.h"
#include "support/FileSizeLimit.h"
#include "support/TestPictures.h"
#include "support/TestTableStructures.h"

namespace {

void WriteFile(const QString& APath, const QByteArray& ABytes) {
  QFile f(APath);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << APath.toStdString();
  f.write(ABytes);
}

class LayerQueryForms : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FFolder.isValid());
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterNavigationClasses();
    QuarloUIBridge().Reset();
    QuarloUIBridge().SetUIOnShowException([this](const std::exception& E) { Errors << QString::fromUtf8(E.what()); });
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    InitQuarloConfig(IncludeTrailingPathDelimiter(FFolder.path()));
    QuarloConfig()->ConfigSystem()->SystemEdit = false;
    FSystem = TSVQ_LayerQueries::GetSystemFolder();
    FUser = IncludeTrailingPathDelimiter(FFolder.path()) + QStringLiteral("mine");
    ASSERT_TRUE(QDir().mkpath(FSystem));
    ASSERT_TRUE(QDir().mkpath(FUser));
    // SEP 3 with the fill patterns of its standard; KA 5 and a borehole log with no standard;
    // a type that is no layer description is not offered.
    TGClass_ObjectTypeDefinitions* lib = CreateSystemObjectTypeDefinitions();
    lib->ObjectTypes()->AddObjectType(QStringLiteral("ABDBSEP3"))->SetDisplayNamePlain(QStringLiteral("SEP 3"));
    AddTestCoreStructure(*lib, QStringLiteral("SEPGEN"), 1, 1, {"SHORTNAME"})->Description()->SetTab_Language(900);
    lib->FindObjectType(QStringLiteral("ABDBSEP3"), false)->SetCoreTableDescriptors({"SEPGEN"});
    lib->ObjectTypes()->AddObjectType(QStringLiteral("KA5LOKAT"))->SetDisplayNamePlain(QStringLiteral("KA 5"));
    lib->ObjectTypes()->AddObjectType(QStringLiteral("Q1BORLOG"))->SetDisplayNamePlain(QStringLiteral("Log"));
    lib->ObjectTypes()->AddObjectType(QStringLiteral("WELLS"))->SetDisplayNamePlain(QStringLiteral("Wells"));
    CreateTranslationTypesInstance();
    TranslationTypesInstance()->AddTranslationType(900, QStringLiteral("Test"), QStringLiteral("SEP3SGN"),
                                                   QStringLiteral("SEP3SYM"), tdbopt_Din, gstr_english);
    InitSignRegistry();
    SignRegistry()->SGN_List = QStringList{"OTHERSGN", "SEP3SGN"};
    HostCommandObserver() = [this](quint32 ACode, qint32 AParam, bool) { Commands << QPoint(int(ACode), AParam); };
    WriteFile(IncludeTrailingPathDelimiter(FSystem) + QStringLiteral("Soil.QLQ"), "system");
    FMine = IncludeTrailingPathDelimiter(FUser) + QStringLiteral("Mine.QLQ");
    WriteFile(FMine, "mine");
    LoadGlobalLayerQueries();
    GlobalLayerQueries()->AddSearchPath(FUser);
  }
  void TearDown() override {
    FWindow.reset();
    HostCommandObserver() = {};
    FreeSignRegistry();
    FreeTranslationTypesInstance();
    FreeGlobalLayerQueries();
    FreeGlobalSystemQueries();
    FreeSystemObjectTypeDefinitions();
    DoneQuarloConfig();
    QuarloUIBridge().Reset();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
  }
  // The layer-queries folder of the window, expanded and (with ASelect) selected.
  TQOMSY_LayerQueries* Folder(bool ASelect = true) {
    if (!FWindow) {
      FWindow = std::make_unique<TQuarloObjectManager>();
      FWindow->resize(760, 480);
    }
    auto* sys = QuarloDynCast<TQOMSY_System>(FWindow->Root()->ChildNodes().value(0));
    if (!sys) return nullptr;
    sys->TreeViewUI_ExpandNode(false);
    auto* folder = sys->FirstChildOf<TQOMSY_LayerQueries>();
    if (!folder) return nullptr;
    folder->TreeViewUI_ExpandNode(false);
    if (ASelect) folder->TreeViewUI_SelectNode();
    return folder;
  }
  static QStringList Files(TQOMSY_LayerQueries* AFolder) {
    QStringList out;
    for (TQOMSY_LayerQuery* q : AFolder->ChildrenOf<TQOMSY_LayerQuery>()) out << QFileInfo(q->PhysFileName).fileName();
    out.sort();
    return out;
  }
  static QStringList Items(const QListWidget& AList) {
    QStringList out;
    for (int i = 0; i < AList.count(); ++i) out << AList.item(i)->text();
    return out;
  }
  QTemporaryDir FFolder;
  QString FSystem, FUser, FMine;
  QStringList Errors;
  QList<QPoint> Commands;
  TRecordingDialogs FDialogs;
  std::unique_ptr<TQuarloObjectManager> FWindow;
};

}  // namespace

TEST_F(LayerQueryForms, DeletingRemovesTheFileAndItsNodeAndAFileThatCannotGoRaises2030) {
  TQOMSY_LayerQueries* folder = Folder();
  ASSERT_NE(folder, nullptr);
  ASSERT_EQ(Files(folder), (QStringList{"Mine.QLQ", "Soil.QLQ"}));
  // No keeps the file.
  TQOMSY_LayerQuery* mine = folder->GetSVQueryByFileName(FMine);
  ASSERT_NE(mine, nullptr);
  mine->TreeViewUI_SelectNode();
  auto* form = qobject_cast<TQLQDeleteDlg*>(FWindow->StartMethod(CWT_QLQDelete));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), ResStr(4426));
  EXPECT_EQ(form->QLQName->text(), FMine);
  EXPECT_TRUE(form->ButtonCancel->isDefault()) << "No is the default";
  EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("methods_layer_query_delete")).isEmpty());
  form->ButtonCancel->click();
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(QFile::exists(FMine));
  // A file gone behind the form's back cannot be deleted: 2030 with its name, the node stays.
  folder = Folder();
  mine = folder->GetSVQueryByFileName(FMine);
  ASSERT_NE(mine, nullptr);
  mine->TreeViewUI_SelectNode();
  form = qobject_cast<TQLQDeleteDlg*>(FWindow->StartMethod(CWT_QLQDelete));
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(QFile::remove(FMine));
  form->ButtonOK->click();
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_TRUE(Errors[0].contains(ResStr(2030).replace(QStringLiteral("%s"), FMine))) << Errors[0].toStdString();
  EXPECT_EQ(folder->GetSVQueryByFileName(FMine), mine);
  // Yes on a file that is there: it goes, and the refreshed folder no longer lists it.
  WriteFile(FMine, "mine");
  mine->TreeViewUI_SelectNode();
  form = qobject_cast<TQLQDeleteDlg*>(FWindow->StartMethod(CWT_QLQDelete));
  ASSERT_NE(form, nullptr);
  form->ButtonOK->click();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(Errors.size(), 1);
  EXPECT_FALSE(QFile::exists(FMine));
  EXPECT_EQ(Files(Folder()), QStringList{"Soil.QLQ"});
}

TEST_F(LayerQueryForms, TheSystemSearchFolderStaysAndAnyOtherCanBeRemoved) {
  ASSERT_NE(Folder(), nullptr);
  auto* form = qobject_cast<TMeth_QLQ_Path*>(FWindow->StartMethod(CWT_QLQPath));
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(Items(*form->LBPath), (QStringList{FSystem, FUser}));
  EXPECT_FALSE(form->BtDelete->isEnabled()) << "nothing selected";
  form->LBPath->setCurrentRow(0);
  EXPECT_FALSE(form->BtDelete->isEnabled()) << "the system folder";
  form->LBPath->setCurrentRow(1);
  EXPECT_TRUE(form->BtDelete->isEnabled());
  // A folder already listed (in other letter case) is selected, not added again.
  FDialogs.Folder = FUser.toUpper();
  form->BTAdd->click();
  EXPECT_EQ(Items(*form->LBPath), (QStringList{FSystem, FUser}));
  EXPECT_EQ(form->LBPath->currentRow(), 1);
  EXPECT_TRUE(form->BtDelete->isEnabled());
  // The dialog answers a folder with its delimiter at the end; so it is listed.
  const QString other = IncludeTrailingPathDelimiter(FFolder.path() + QStringLiteral("/other"));
  ASSERT_TRUE(QDir().mkpath(other));
  WriteFile(IncludeTrailingPathDelimiter(other) + QStringLiteral("Other.QLQ"), "other");
  FDialogs.Folder = other;
  form->BTAdd->click();
  EXPECT_EQ(Items(*form->LBPath), (QStringList{FSystem, FUser, other}));
  EXPECT_EQ(form->LBPath->currentRow(), 2);
  EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("methods_layer_query_search_folders")).isEmpty());
  // The user folder goes; OK hands the list over and the folder lists the files found now.
  form->LBPath->setCurrentRow(1);
  form->BtDelete->click();
  EXPECT_EQ(Items(*form->LBPath), (QStringList{FSystem, other}));
  form->ButtonOK->click();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(GlobalLayerQueries()->SearchFolders, FSystem + u';' + other);
  EXPECT_EQ(Files(Folder()), (QStringList{"Other.QLQ", "Soil.QLQ"}));
  // Cancel hands nothing over.
  form = qobject_cast<TMeth_QLQ_Path*>(FWindow->StartMethod(CWT_QLQPath));
  ASSERT_NE(form, nullptr);
  form->LBPath->setCurrentRow(1);
  form->BtDelete->click();
  form->ButtonCancel->click();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(GlobalLayerQueries()->SearchFolders, FSystem + u';' + other);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
}

namespace {
// Whether the layer query holds no clause, layer, packet or sequence.
bool HoldsNoDefinitions(TGClass_SVQ_LayerQuery& AQuery) {
  TGClass_SVQ_Definitions* d = AQuery.Definitions();
  return !d || ((!d->Clausels() || d->Clausels()->Count() == 0) && (!d->Layers() || d->Layers()->Count() == 0) &&
                (!d->Pakete() || d->Pakete()->Count() == 0) && (!d->Folgen() || d->Folgen()->Count() == 0));
}
QStringList Entries(const QString& AFolder) { return QDir(AFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }
}  // namespace

TEST_F(LayerQueryForms, ANewLayerQueryNeedsATypeAndAFillPatternTableAndIsWrittenWhole) {
  ASSERT_NE(Folder(), nullptr);
  auto* form = qobject_cast<TQLQNewDlg*>(FWindow->StartMethod(CWT_QLQNew));
  ASSERT_NE(form, nullptr);
  QStringList offered;
  for (int i = 0; i < form->DescView->topLevelItemCount(); ++i)
    offered << form->DescView->topLevelItem(i)->text(0) + u'|' + form->DescView->topLevelItem(i)->text(1);
  EXPECT_EQ(offered, (QStringList{"KA 5|KA5LOKAT", "Log|Q1BORLOG", "SEP 3|ABDBSEP3"})) << "layer descriptions, by name";
  EXPECT_EQ(form->LBSign->count(), 2);
  EXPECT_FALSE(form->ButtonOK->isEnabled());
  // SEP 3 selects the fill patterns of its standard: OK.
  form->DescView->setCurrentItem(form->DescView->topLevelItem(2));
  ASSERT_NE(form->LBSign->currentItem(), nullptr);
  EXPECT_EQ(form->LBSign->currentItem()->text(), QStringLiteral("SEP3SGN"));
  EXPECT_TRUE(form->ButtonOK->isEnabled());
  EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("methods_layer_query_new")).isEmpty());
  // KA 5 names no table: the choice is cleared and OK waits for one.
  form->DescView->setCurrentItem(form->DescView->topLevelItem(0));
  EXPECT_TRUE(form->LBSign->selectedItems().isEmpty());
  EXPECT_FALSE(form->ButtonOK->isEnabled());
  form->LBSign->setCurrentRow(0);
  EXPECT_TRUE(form->ButtonOK->isEnabled());
  form->DescView->clearSelection();
  EXPECT_FALSE(form->ButtonOK->isEnabled()) << "no object type";
  form->DescView->setCurrentItem(form->DescView->topLevelItem(2));

  // The file goes into a folder searched already: the folders stay, the new node is selected.
  const QString folders = GlobalLayerQueries()->SearchFolders;
  FDialogs.SaveAnswer = IncludeTrailingPathDelimiter(FUser) + QStringLiteral("Fresh.QLQ");
  const TDateTime before = Now();
  form->ButtonOK->click();
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
  const QString fresh = IncludeTrailingPathDelimiter(FUser) + QStringLiteral("Fresh.QLQ");
  ASSERT_TRUE(QFile::exists(fresh));
  EXPECT_EQ(Entries(FUser), (QStringList{"Fresh.QLQ", "Mine.QLQ"})) << "nothing left beside it";
  TQuarloPtr<TGClass_SVQ_LayerQuery> read = TGClass_SVQ_LayerQuery::CreateRoot();
  read->LoadQuarloClassFromFile(fresh, true);
  EXPECT_EQ(read->ObjectTypeDesc(), QStringLiteral("ABDBSEP3"));
  EXPECT_EQ(read->SignDesc(), QStringLiteral("SEP3SGN"));
  EXPECT_GE(read->ModifyTimeStamp(), before - 1.0 / 86400);
  EXPECT_TRUE(HoldsNoDefinitions(*read));
  EXPECT_EQ(GlobalLayerQueries()->SearchFolders, folders);
  TQOMSY_LayerQueries* folder = Folder(false);
  ASSERT_NE(folder->GetSVQueryByFileName(fresh), nullptr);
  EXPECT_EQ(FWindow->SelectedNode(), folder->GetSVQueryByFileName(fresh));
  EXPECT_EQ(Commands, QList<QPoint>{QPoint(2, 93)});
}

TEST_F(LayerQueryForms, ACancelledSaveClosesWithOKAndAFailedOneLeavesNoFileAndTheFoldersAsTheyWere) {
  ASSERT_NE(Folder(), nullptr);
  const QString folders = GlobalLayerQueries()->SearchFolders;
  // Cancelled: closed with OK, no file, no selection, no command.
  auto* form = qobject_cast<TQLQNewDlg*>(FWindow->StartMethod(CWT_QLQNew));
  ASSERT_NE(form, nullptr);
  form->DescView->setCurrentItem(form->DescView->topLevelItem(2));
  int result = -1;
  QObject::connect(form, &QDialog::finished, form, [&result](int AResult) { result = AResult; });
  form->ButtonOK->click();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(result, int(QDialog::Accepted));
  EXPECT_TRUE(Commands.isEmpty());
  EXPECT_EQ(GlobalLayerQueries()->SearchFolders, folders);
  // The disk fills while the file is written, in a folder not searched yet: the error box, no
  // half file, the folders unchanged, the form open.
  const QString other = IncludeTrailingPathDelimiter(FFolder.path() + QStringLiteral("/other"));
  ASSERT_TRUE(QDir().mkpath(other));
  Folder();
  form = qobject_cast<TQLQNewDlg*>(FWindow->StartMethod(CWT_QLQNew));
  ASSERT_NE(form, nullptr);
  form->DescView->setCurrentItem(form->DescView->topLevelItem(2));
  FDialogs.SaveAnswer = other + QStringLiteral("Full.QLQ");
  {
    TFileSizeLimit full(16);
    ASSERT_TRUE(full.Active());
    form->ButtonOK->click();
  }
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_TRUE(Entries(other).isEmpty()) << Entries(other).join(u' ').toStdString();
  EXPECT_EQ(GlobalLayerQueries()->SearchFolders, folders);
  EXPECT_TRUE(form->FileName.isEmpty());
  EXPECT_EQ(form->result(), 0) << "not closed";
  // Written into that folder at last: the folder is searched from now on.
  FDialogs.SaveAnswer = other + QStringLiteral("Free.QLQ");
  form->ButtonOK->click();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(Errors.size(), 1);
  EXPECT_EQ(GlobalLayerQueries()->SearchFolders, folders + u';' + other);
  EXPECT_NE(Folder()->GetSVQueryByFileName(other + QStringLiteral("Free.QLQ")), nullptr);
}
