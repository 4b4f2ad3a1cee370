// The transfer's options in a tree list: the items of the option nodes with their checks and
// states, a check by the user reaching the transfer (move fixes the data options), the
// radio group keeping one method, and a picture of the tree.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "exchange/import/ImportClasses.h"
#include "exchange/import/TG_QuarloObjectTransfer.h"
#include "gui/exchange/QuarloObjectTransferOptions.h"
#include "objectmodel/TG_StringResources.h"
#include "queries/TG_GQResult.h"
#include "support/TestPictures.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloImages.h"

namespace {

void RunPosted() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

class TransferOptionsView : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    CreateGlobalImages();
    RegisterImportClasses();
    Transfer = TGClass_QuarloObjectTransfer::CreateRoot();
    Transfer->SetSettingConversionType(tcvSah_Sep3);
    Transfer->BuildOptionsTree(true);
    Tree = std::make_unique<TQuarloCxTreeList>();
    Tree->resize(320, 240);
    View = new TQuarloObjectTransferOptionsView(*Tree, *Transfer);
  }
  void TearDown() override {
    Tree.reset();
    Transfer.reset();
    RunPosted();
  }
  // Caption, check ("x", "o" or "-" without a box) and "(off)" for a disabled item.
  QStringList Items() const {
    QStringList out;
    std::function<void(QTreeWidgetItem*, const QString&)> add = [&](QTreeWidgetItem* AItem, const QString& AIndent) {
      const QString check = !(AItem->flags() & Qt::ItemIsUserCheckable) ? QStringLiteral("-")
                            : AItem->checkState(0) == Qt::Checked      ? QStringLiteral("x")
                                                                       : QStringLiteral("o");
      out << AIndent + check + u' ' + AItem->text(0) +
                 ((AItem->flags() & Qt::ItemIsEnabled) ? QString() : QStringLiteral(" (off)"));
      for (int i = 0; i < AItem->childCount(); ++i) add(AItem->child(i), AIndent + u' ');
    };
    for (int i = 0; i < Tree->topLevelItemCount(); ++i) add(Tree->topLevelItem(i), QString());
    return out;
  }
  TQuarloPtr<TGClass_QuarloObjectTransfer> Transfer;
  std::unique_ptr<TQuarloCxTreeList> Tree;
  TQuarloObjectTransferOptionsView* View = nullptr;
};

TEST_F(TransferOptionsView, TheTreeShowsTheOptionsAndPassesChecksOn) {
  EXPECT_EQ(Items(), (QStringList{"- Method", " x Copy", " o Move", "- Include data", " x Measurement values",
                                  " x Documents", " o Layer data", "- Conversion", " x SEP1/SABIS -> SEP3 (off)"}));
  EXPECT_TRUE(Tree->isColumnHidden(1));
  View->ItemOf(Transfer->FOptionNodeMove)->setCheckState(0, Qt::Checked);
  RunPosted();
  EXPECT_EQ(Transfer->ObjectTransferMode(), ObjectTransferMode_Move);
  EXPECT_EQ(Items().mid(0, 6), (QStringList{"- Method", " o Copy", " x Move", "- Include data",
                                            " x Measurement values (off)", " x Documents (off)"}));
  // Unchecking the checked method is refused: the tree shows the model again.
  View->ItemOf(Transfer->FOptionNodeMove)->setCheckState(0, Qt::Unchecked);
  RunPosted();
  EXPECT_EQ(Transfer->ObjectTransferMode(), ObjectTransferMode_Move);
  EXPECT_EQ(View->ItemOf(Transfer->FOptionNodeMove)->checkState(0), Qt::Checked);
  View->ItemOf(Transfer->FOptionNodeCopy)->setCheckState(0, Qt::Checked);
  RunPosted();
  View->ItemOf(Transfer->FOptionNodeADC)->setCheckState(0, Qt::Unchecked);
  RunPosted();
  EXPECT_FALSE(Transfer->CopyDocuments());
}

// The layer versions of the listed objects are offered under their long texts, which the
// transfer takes from the layer-version dictionary in the dictionary folder when it is made;
// a code the dictionary does not know, or a transfer without the dictionary, shows the code.
TEST_F(TransferOptionsView, LayerVersionsShowTheLongTextsOfTheirDictionary) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.path() + u'/';
  SetDictionarySystemFolderHook([path] { return path; });
  const bool ownRegistration = !DictionaryRegistrationRoot();
  if (ownRegistration) CreateDictionaryRegistrationRoot();
  DictionaryRegistrationRoot()->UnLoadDictionary(QStringLiteral("S3INTGRP"));
  auto versions = TGClass_GQResult::CreateRoot();
  const auto offered = [&] {
    TQuarloPtr<TGClass_QuarloObjectTransfer> transfer = TGClass_QuarloObjectTransfer::CreateRoot();
    transfer->BuildOptionsTree(true);
    TGClass_GQResultObject* object = versions->Objects()->AddLocationObject(QStringLiteral("P1"), 1, QStringLiteral("B1"));
    object->ExtendedInfo = QStringLiteral("ObjectType=ABDBSEP3;VERSION=ORIG,REV2");
    transfer->ListItemsForSelection().append(TTransferListItem{object, 97, false});
    TQuarloCxTreeList tree;
    auto* view = new TQuarloObjectTransferOptionsView(tree, *transfer);
    transfer->SetOptionsState();
    RunPosted();
    QStringList captions;
    QTreeWidgetItem* node = view->ItemOf(transfer->FOptionNodeVersions);
    for (int i = 0; node && i < node->childCount(); ++i) captions << node->child(i)->text(0);
    return captions;
  };
  EXPECT_EQ(offered(), (QStringList{"ORIG", "REV2"})) << "no dictionary: the codes";
  {
    auto dictionary = TGClass_Dictionary::CreateRoot();
    dictionary->Description()->SetDescriptor(QStringLiteral("S3INTGRP"));
    dictionary->Codes()->CODE_Add(QStringLiteral("ORIG"), QStringLiteral("Original description"), QString());
    dictionary->SaveQuarloClassToFile(path + QStringLiteral("S3INTGRP.QSD"));
  }
  EXPECT_EQ(offered(), (QStringList{"Original description", "REV2"}));
  DictionaryRegistrationRoot()->UnLoadDictionary(QStringLiteral("S3INTGRP"));
  if (ownRegistration) FreeDictionaryRegistrationRoot();
  SetDictionarySystemFolderHook(nullptr);
}

TEST_F(TransferOptionsView, Picture) {
  Tree->show();
  RunPosted();
  EXPECT_FALSE(SaveTestPicture(*Tree, QStringLiteral("QuarloObjectTransferOptions")).isEmpty());
}

}  // namespace
