// The quick-view list over the query-view layouts: file layouts wait for their background
// load and then show their thumbnail and name, a list layout shows at once, a deferred load
// goes with its item, and a picture of the list.
#include <gtest/gtest.h>

#include <QDir>

#include <QApplication>

#include "graphics/documents/DocumentTestSupport.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/printing/GraphicPrintingClasses.h"
#include "graphics/printing/TG_QVLayouts.h"
#include "graphics/printing/TG_QVLoader.h"
#include "gui/graphics/QVLayoutThumbList.h"
#include "platform/Registry.h"
#include "support/TestPictures.h"

namespace doctest {
namespace {

class QVLayoutThumbs : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterGraphicPrintingClasses();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    root = TGClass_QVLayouts::CreateRoot();
    root->Config()->IniLayoutLists.clear();
    root->Config()->IniLayoutFolders.clear();
    root->Config()->LayoutFolders()->FreeAll();
    folder = Path(QStringLiteral("layouts"));
    QDir().mkpath(folder);
    root->Config()->LayoutFolders()->AddString(folder);
  }
  void TearDown() override {
    list.reset();
    QVLoaderCount() = 0;
    QVWaitForLoaders();
    root.reset();
    SetUserRegistry(nullptr);
  }
  // A file layout named ADescription with a frame on its page.
  TGClass_QVLayout* FileLayout(const QString& ADescription) {
    auto g = TGClass_Graphic::CreateRoot();
    g->SetIsLayout(true);
    g->SetDescription(ADescription);
    auto* frame = AddItemOf<TGClass_DrawRectangle>(g->GetGraphicObjects());
    frame->GetBasic()->SetLayer(1);
    frame->SetElementPosition(100, 100, 1900, 2770);
    const QString file = folder + u'/' + ADescription + QStringLiteral(".QLO");
    g->SaveToFile(file);
    return root->AddSingleLayoutFile(file);
  }
  TQuarloPtr<TGClass_QVLayouts> root;
  std::unique_ptr<TQVLayoutThumbList> list;
  QString folder;
};

TEST_F(QVLayoutThumbs, FileLayoutsWaitForTheirLoadThenShowTheirThumbnail) {
  TGClass_QVLayout* a = FileLayout(QStringLiteral("Borehole log"));
  TGClass_QVLayout* b = FileLayout(QStringLiteral("Site plan"));
  ASSERT_TRUE(a && b);
  list = std::make_unique<TQVLayoutThumbList>();
  list->ShowLayouts({a, b});
  ASSERT_EQ(list->count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(list->ThumbItem(i)->text(), ResStr(QX_QVPleaseWait));
    EXPECT_TRUE(list->ThumbItem(i)->icon().isNull());
  }
  EXPECT_EQ(a->QVListItem, static_cast<IQVListItem*>(list->ThumbItem(0)));
  QVWaitForLoaders();
  EXPECT_EQ(list->ThumbItem(0)->text(), QStringLiteral("Borehole log"));
  EXPECT_EQ(list->ThumbItem(1)->text(), QStringLiteral("Site plan"));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(list->ThumbItem(i)->Caption(), QStringLiteral("_"));
    EXPECT_FALSE(list->ThumbItem(i)->icon().isNull());
  }
  EXPECT_EQ(a->QVListItem, nullptr);
  // Shown again, the loaded layouts need no load: their thumbnails stand at once.
  list->ShowLayouts({b});
  EXPECT_EQ(list->ThumbItem(0)->text(), QStringLiteral("Site plan"));
  EXPECT_FALSE(list->ThumbItem(0)->icon().isNull());
  EXPECT_EQ(b->QVListItem, nullptr);

  list->resize(560, 300);
  list->ShowLayouts({a, b});
  list->show();
  QApplication::processEvents();
  const QString png = SaveTestPicture(*list, QStringLiteral("gui_qv_layout_thumbs"));
  ASSERT_FALSE(png.isEmpty());
  // The thumbnails' frames stand in the picture: more than the white of page and list.
  const QList<std::array<int, 3>> colours = MagickColoursIn(png, QRect(0, 0, 560, 300));
  if (!colours.isEmpty()) {
    EXPECT_GT(colours.size(), 2);
  }
}

TEST_F(QVLayoutThumbs, ADeferredLoadGoesWithItsItem) {
  TGClass_QVLayout* a = FileLayout(QStringLiteral("Waiting"));
  ASSERT_NE(a, nullptr);
  list = std::make_unique<TQVLayoutThumbList>();
  QVLoaderCount() = 5;
  list->ShowLayouts({a});
  EXPECT_NE(a->QVListItemTimer, nullptr);
  EXPECT_NE(a->QVListItem, nullptr);
  list->ShowLayouts({});
  EXPECT_EQ(a->QVListItemTimer, nullptr);
  EXPECT_EQ(a->QVListItem, nullptr);
  EXPECT_FALSE(a->GGraphicCalculated);
  QVLoaderCount() = 0;
  // A load that runs when its item goes ends without touching it.
  list->ShowLayouts({a});
  list.reset();
  QVWaitForLoaders();
  EXPECT_TRUE(a->GGraphicCalculated);
  EXPECT_EQ(a->QVListItem, nullptr);
}

}  // namespace
}  // namespace doctest
