// The layer-query forms of the system folder, started from the object manager on a small
// system library with a layer-description object type: deleting a layer query file (one
// that cannot go raises 2030 and its node stays) and editing the search folders (the system
// folder cannot be removed, any other can); pictures of both forms.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "MethodsTestSupport.h"
#include "base/Quarlo.IOUtils.h"
#include "config/TG_QuarloConfig.h"
#include "methods/Meth_QLQ_Delete.h"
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
#include "support/TestPictures.h"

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
    CreateSystemObjectTypeDefinitions()->ObjectTypes()->AddObjectType(QStringLiteral("ABDBSEP3"));
    WriteFile(IncludeTrailingPathDelimiter(FSystem) + QStringLiteral("Soil.QLQ"), "system");
    FMine = IncludeTrailingPathDelimiter(FUser) + QStringLiteral("Mine.QLQ");
    WriteFile(FMine, "mine");
    LoadGlobalLayerQueries();
    GlobalLayerQueries()->AddSearchPath(FUser);
  }
  void TearDown() override {
    FWindow.reset();
    FreeGlobalLayerQueries();
    FreeGlobalSystemQueries();
    FreeSystemObjectTypeDefinitions();
    DoneQuarloConfig();
    QuarloUIBridge().Reset();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
  }
  // The layer-queries folder of the window, expanded and selected.
  TQOMSY_LayerQueries* Folder() {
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
    folder->TreeViewUI_SelectNode();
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
