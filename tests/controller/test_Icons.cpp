// Every picture a class answers and every picture the controller's window shows is drawn
// artwork: none falls back to the generated placeholder with its number. Pictures of the
// window, its configuration tree fully expanded and its class edit panel, in English and
// German.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <set>
#include <string>
#include <vector>

#include "adminpeer/AdminPeer.h"
#include "DemoWindowSupport.h"
#include "base/FakeDialogs.h"
#include "base/StringList.h"
#include "config/TG_QuarloConfig.h"
#include "controller/QuarloServiceController_U.h"
#include "controller/ServiceFrames.h"
#include "forms/EveryFolder.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "objectmodel/TG_StringResources.h"
#include "service/QuarloTCPClient.h"
#include "support/TestPictures.h"
#include "support/TestSupport.h"
#include "ui/Q3BFrame.h"
#include "ui/QuarloClassEditPanel.h"
#include "ui/QuarloImages.h"

namespace {

std::string Names(const std::vector<int>& indexes) {
  std::string out;
  for (int i : indexes) out += std::to_string(i) + " " + PropertyImageName(i) + "; ";
  return out;
}

// Every registered class that can be made answers a picture the program draws.
TEST(Icons, EveryRegisteredClassAnswersADrawnPicture) {
  RegisterEveryFolder();
  CreateGlobalImages();
  int classes = 0;
  std::vector<std::string> missing;
  for (int id = 0; id <= 0xFFFF; ++id) {
    TG_QuarloClass cls = QuarloClassRegistry().GetQuarloClass(quint16(id));
    if (!cls) continue;
    TQuarloPtr<TG_Quarlo> object;
    try {
      object = cls->CreateRoot();
    } catch (...) {
      continue;  // a class that cannot stand alone is never shown alone
    }
    if (!object) continue;
    ++classes;
    const int index = object->GetImageIndex();
    // A negative index shows no picture.
    if (index >= 0 && PropertyImageIsGenerated(index))
      missing.push_back(cls->ClassName().toStdString() + " " + std::to_string(index));
  }
  EXPECT_GT(classes, 100);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

// The drawn part of a picture: the box around its pixels that are not transparent.
QRect DrawnBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) box |= QRect(x, y, 1, 1);
  return box;
}

// The quick-setting panels of the two scales show a scale in their own direction.
TEST(Icons, TheScalesOfTheQuickSettingsShowTheirDirection) {
  RegisterEveryFolder();
  CreateGlobalImages();
  const struct {
    const char* what;
    TQuarloPtr<TG_Quarlo> object;
    bool vertical;
  } scales[] = {
      {"vertical scale", TGClass_QVC_ScaleParamsVerScale::CreateRoot(), true},
      {"horizontal scale", TGClass_QVC_ScaleParamsHorScale::CreateRoot(), false},
  };
  for (const auto& s : scales) {
    SCOPED_TRACE(s.what);
    for (int size : {16, 24}) {
      const QImage image = PropertyImages->Icon(s.object->GetImageIndex()).pixmap(size, size).toImage();
      const QRect box = DrawnBox(image);
      ASSERT_FALSE(box.isEmpty());
      if (s.vertical)
        EXPECT_GT(box.height(), box.width()) << size;
      else
        EXPECT_GT(box.width(), box.height()) << size;
    }
  }
}

constexpr int GenerousMs = 30000;

class ControllerIcons : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterControllerClasses();
    LoadAllStringResources();
    ASSERT_TRUE(dir.isValid());
    folder = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("Prog/BIN")));
    SetQuarloCommandLine({folder + QStringLiteral("Prog/BIN/prog")});
  }
  void TearDown() override {
    window.reset();
    FreeStringResources();
  }
  TQuarloServiceController_Main& Open() {
    window = std::make_unique<TQuarloServiceController_Main>(folder);
    window->SetAdminPort(peer.Port());
    window->AdminClient()->SetReadTimeout(GenerousMs);
    window->AdminClient()->SetConnectTimeout(GenerousMs);
    window->FormShow();
    window->StatusTimer->stop();
    return *window;
  }

  TUserLanguageScope language{gstr_english};
  TFakeDialogs dialogs;
  QTemporaryDir dir;
  QString folder;
  AdminPeer peer;
  std::unique_ptr<TQuarloServiceController_Main> window;
};

// The tree's picture at the size that shows every row.
QString SaveWholeTree(QTreeWidget* tree, const QString& name) {
  const QSize oldSize = tree->size();
  int height = tree->frameWidth() * 2 + (tree->isHeaderHidden() ? 0 : tree->header()->height());
  int width = 0;
  for (QTreeWidgetItem* item : AllItems(tree)) {
    const QRect r = tree->visualItemRect(item);
    height += r.height();
    width = std::max(width, r.left() + tree->fontMetrics().horizontalAdvance(item->text(0)) + 40);
  }
  tree->resize(std::max(width, 320), height + 4);
  QCoreApplication::processEvents();
  const QString path = SaveTestPicture(*tree, name);
  tree->resize(oldSize);
  return path;
}

TEST_F(ControllerIcons, WindowTreeAndPanelShowOnlyDrawnPictures) {
  RegisterServiceFrames(QuarloFrameClasses());  // as the program does at start
  peer.SetHttpRunning(true);
  peer.AddServiceMessages({QStringLiteral("QuarloService started."), QStringLiteral("HTTP server started.")});
  auto& w = Open();
  w.StatusTimerTimer();
  w.resize(1000, 760);
  w.show();
  QCoreApplication::processEvents();
  QTreeWidget* tree = w.FClassEditPanel->PropertyTV;
  ASSERT_GT(tree->topLevelItemCount(), 0);
  tree->expandAll();
  QCoreApplication::processEvents();
  const std::vector<QTreeWidgetItem*> items = AllItems(tree);
  EXPECT_GT(items.size(), 10u);
  // Every node once: its frames and their buttons are made and drawn.
  for (QTreeWidgetItem* item : items) {
    tree->setCurrentItem(item);
    QCoreApplication::processEvents();
  }
  for (QTreeWidgetItem* item : items)
    EXPECT_FALSE(item->icon(0).isNull()) << item->text(0).toStdString();
  // The tool bar carries the 24-pixel forms of its pictures.
  for (QAction* action : w.findChildren<QToolBar*>().value(0)->actions()) {
    if (!action->isSeparator() && !action->icon().isNull()) {
      EXPECT_TRUE(action->icon().availableSizes().contains(QSize(24, 24))) << action->toolTip().toStdString();
    }
  }

  for (TResourceLanguage lang : {gstr_english, gstr_german}) {
    const QString suffix = lang == gstr_german ? QStringLiteral("-de") : QStringLiteral("-en");
    w.SetLanguage(lang);
    w.StatusTimerTimer();
    tree->expandAll();  // the new language builds the tree anew
    QCoreApplication::processEvents();
    const std::vector<QTreeWidgetItem*> shown = AllItems(tree);
    ASSERT_EQ(shown.size(), items.size());
    tree->setCurrentItem(shown.front());
    QCoreApplication::processEvents();
    EXPECT_FALSE(SaveTestPicture(w, QStringLiteral("controller-icons") + suffix).isEmpty());
    EXPECT_FALSE(SaveWholeTree(tree, QStringLiteral("controller-tree") + suffix).isEmpty());
    // The panel on a node with a frame of buttons (the last server node shown).
    tree->setCurrentItem(shown[shown.size() / 2]);
    QCoreApplication::processEvents();
    EXPECT_FALSE(SaveTestPicture(*w.FClassEditPanel, QStringLiteral("controller-panel") + suffix).isEmpty());
  }
  EXPECT_TRUE(GeneratedPropertyImagesDrawn().empty()) << Names(GeneratedPropertyImagesDrawn());
  w.hide();
}

TEST_F(ControllerIcons, TheEndpointsNodeShowsThePanelsHintAndAnEndpointItsRestrictions) {
  RegisterServiceFrames(QuarloFrameClasses());
  auto& w = Open();
  w.StatusTimerTimer();
  w.resize(1000, 760);
  w.show();
  QCoreApplication::processEvents();
  QTreeWidget* tree = w.FClassEditPanel->PropertyTV;
  tree->expandAll();
  QCoreApplication::processEvents();
  QTreeWidgetItem* endpoints = nullptr;
  for (QTreeWidgetItem* item : AllItems(tree))
    if (item->text(0) == ResStr(11183)) endpoints = item;
  ASSERT_NE(endpoints, nullptr);
  auto hint = [&] { return w.FClassEditPanel->FrameBox->findChild<QLabel*>(QStringLiteral("LBNoFrameHint")); };
  tree->setCurrentItem(endpoints);
  QCoreApplication::processEvents();
  ASSERT_NE(hint(), nullptr);
  EXPECT_EQ(hint()->text(), ResStr(3044));
  ASSERT_GT(endpoints->childCount(), 0);
  tree->setCurrentItem(endpoints->child(0));
  QCoreApplication::processEvents();
  EXPECT_EQ(hint(), nullptr) << "an endpoint shows the frame of its user restrictions";
  EXPECT_FALSE(w.FClassEditPanel->FrameBox->findChildren<TQ3PropertyFrame*>().isEmpty());
  w.hide();
}

}  // namespace
