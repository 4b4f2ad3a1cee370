// The configuration tree of the demonstration configuration that a new user sees: every
// node opens a frame, every collection shows its items, and the tree is wide enough for its
// labels when the window opens.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "adminpeer/AdminPeer.h"
#include "DemoWindowSupport.h"
#include "base/FakeDialogs.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_UsersAndGroups.h"
#include "LocalizeGridTestSupport.h"
#include "gui/grid/FRM_LocalizeStrings.h"
#include "controller/FRM_PublicationElementSQLExecute.h"
#include "controller/FRM_ServiceCollection.h"
#include "controller/QuarloServiceController_U.h"
#include "controller/ServiceFrames.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "service/QuarloCoreStart.h"
#include "service/QuarloServiceClasses.h"
#include "service/QuarloTCPClient.h"
#include "service/TG_HTTP_Server.h"
#include "service/TG_QuarloService.h"
#include "support/TestPictures.h"
#include "support/TestSupport.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/QuarloClassEditPanel.h"
#include "ui/QuarloImages.h"

#include <QSplitter>
#include <QStyle>
#include <QTableWidget>

namespace {

constexpr int GenerousMs = 30000;

// The mark an edit shows beside a file or folder name that does not exist.
constexpr int MissingPathImage = 420;

class ServiceTree : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterControllerClasses();
    RegisterLegacyStreamClasses();  // as the program registers them at start
    LoadAllStringResources();
    RegisterServiceFrames(QuarloFrameClasses());  // as the program does at start
    ASSERT_TRUE(dir.isValid());
    folder = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("Prog/BIN")));
    // The demonstration configuration, as the run script copies it.
    demo = CopyDemoConfiguration(folder);
    ASSERT_FALSE(HasFailure());
    SetQuarloCommandLine({folder + QStringLiteral("Prog/BIN/prog"), QStringLiteral("-af") + demo});
    peer.SetHttpRunning(true);
  }
  void TearDown() override {
    window.reset();  // stops the core
    FreeStringResources();
  }
  TQuarloServiceController_Main& Open() {
    window = std::make_unique<TQuarloServiceController_Main>(demo);
    window->SetAdminPort(peer.Port());
    window->AdminClient()->SetReadTimeout(GenerousMs);
    window->AdminClient()->SetConnectTimeout(GenerousMs);
    window->resize(900, 700);
    window->show();
    window->FormShow();
    window->StatusTimer->stop();
    QCoreApplication::processEvents();
    return *window;
  }
  QTreeWidget* Tree() const { return window->FClassEditPanel->PropertyTV; }
  // The frames the panel shows for the selected node.
  std::vector<TQ3PropertyFrame*> ShownFrames() const {
    std::vector<TQ3PropertyFrame*> frames;
    for (TQ3PropertyFrame* f : window->FClassEditPanel->FrameBox->findChildren<TQ3PropertyFrame*>())
      if (f->isVisible() && f->GetPropertyClassObject()) frames.push_back(f);
    return frames;
  }

  TUserLanguageScope language{gstr_english};
  TFakeDialogs dialogs;
  QTemporaryDir dir;
  QString folder, demo;
  AdminPeer peer;
  std::unique_ptr<TQuarloServiceController_Main> window;
};

QString PathOf(QTreeWidgetItem* item) {
  QString path = item->text(0);
  for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) path = p->text(0) + QStringLiteral(" / ") + path;
  return path;
}

// Every node of the whole tree opens at least one frame with a caption, and the collections
// of the configuration show each of their items.
TEST_F(ServiceTree, EveryNodeOfTheDemonstrationConfigurationOpensAFrame) {
  Open();
  ASSERT_FALSE(QuarloServiceInstance()->CoreStartFailed()) << QuarloServiceInstance()->CoreStartError().toStdString();
  TGClass_UsersAndGroups* users = UsersAndGroupsInstance();
  ASSERT_NE(users, nullptr);
  ASSERT_GT(users->Users()->ItemCount(), 0);
  ASSERT_GT(users->UserGroups()->ItemCount(), 0);
  TGClass_HTTP_ServerConfig* config = QuarloServiceInstance()->GetHTTP_Server()->ServerConfig();
  const struct {
    const char* what;
    TG_Quarlo* collection;
  } collections[] = {
      {"users", users->Users()},
      {"groups", users->UserGroups()},
      {"data pools", config->Datapools()},
      {"publications", config->GetDataPublisher()->HTTP_DataPublications()},
      {"snippets", config->GetTemplates()->HTTP_UserSnippets()},
  };
  Tree()->expandAll();
  QCoreApplication::processEvents();
  for (const auto& c : collections) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.collection, nullptr);
    auto* node = static_cast<QTreeWidgetItem*>(c.collection->TreeViewUI_TreeNode());
    ASSERT_NE(node, nullptr) << "not in the tree";
    EXPECT_EQ(node->childCount(), c.collection->ItemCount());
  }

  const std::vector<QTreeWidgetItem*> items = AllItems(Tree());
  EXPECT_GT(items.size(), 20u);
  for (QTreeWidgetItem* item : items) {
    SCOPED_TRACE(PathOf(item).toStdString());
    Tree()->setCurrentItem(item);
    QCoreApplication::processEvents();
    const std::vector<TQ3PropertyFrame*> frames = ShownFrames();
    // The endpoints only group the endpoints: their node shows the panel's hint to choose one.
    if (item->text(0) == ResStr(11183)) {
      EXPECT_TRUE(frames.empty());
      EXPECT_NE(window->FClassEditPanel->FrameBox->findChild<QLabel*>(QStringLiteral("LBNoFrameHint")), nullptr);
      continue;
    }
    EXPECT_FALSE(frames.empty()) << "an empty right side";
    EXPECT_FALSE(item->text(0).trimmed().isEmpty()) << "a node without a name";
    // Every file and folder the demonstration names is shipped: no edit warns that it is missing.
    for (QLabel* mark : window->FClassEditPanel->FrameBox->findChildren<QLabel*>(QStringLiteral("ValidationImage")))
      if (mark->isVisible() && !mark->pixmap().isNull() && PropertyImages &&
          mark->pixmap().toImage() == PropertyImages->Pixmap(MissingPathImage).toImage())
        ADD_FAILURE() << "missing: " << mark->toolTip().toStdString();
    EXPECT_FALSE(item->icon(0).isNull()) << "a node without a picture";
  }
  // A data publication (an SQL-execute element) shows under its name and opens its own frame;
  // its parts below it open theirs: the web configuration, each SQL command and table name.
  {
    TG_Quarlo* publications = config->GetDataPublisher()->HTTP_DataPublications();
    ASSERT_EQ(publications->ItemCount(), 1);
    TG_Quarlo* publication = publications->Items()[0]->AsQuarlo();
    EXPECT_EQ(publication->ClassName(), QStringLiteral("TGClass_PublicationElementSQLExecute"));
    auto* node = static_cast<QTreeWidgetItem*>(publication->TreeViewUI_TreeNode());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(0), QStringLiteral("Wells by depth"));
    Tree()->setCurrentItem(node);
    QCoreApplication::processEvents();
    std::vector<TQ3PropertyFrame*> frames = ShownFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->GetPropertyClassObject(), publication);
    EXPECT_TRUE(dynamic_cast<TGFRM_PublicationElementSQLExecute*>(frames[0]));
    EXPECT_FALSE(SaveTestPicture(*window, QStringLiteral("controller-tree-publication")).isEmpty());
    QStringList partFrames;
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* parent) {
      for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* child = parent->child(i);
        Tree()->setCurrentItem(child);
        QCoreApplication::processEvents();
        for (TQ3PropertyFrame* f : ShownFrames())
          if (f->GetPropertyClassObject() == ViewItemQuarlo(child)) partFrames << f->metaObject()->className();
        walk(child);
      }
    };
    walk(node);
    for (const char* name : {"TGFRM_PublicationWebConfig", "TGFRM_SQLCommand", "TGFRM_GQTable"})
      EXPECT_TRUE(partFrames.contains(QLatin1String(name))) << name << " in " << partFrames.join(u' ').toStdString();
  }
  // A user and a group show their own frames.
  for (TG_Quarlo* object : {static_cast<TG_Quarlo*>(users->Users()->UserItems().front()),
                            static_cast<TG_Quarlo*>(users->UserGroups()->Groups().front())}) {
    Tree()->setCurrentItem(static_cast<QTreeWidgetItem*>(object->TreeViewUI_TreeNode()));
    QCoreApplication::processEvents();
    const std::vector<TQ3PropertyFrame*> frames = ShownFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->GetPropertyClassObject(), object);
    EXPECT_FALSE(SaveTestPicture(*window, QStringLiteral("controller-tree-") + object->ClassName()).isEmpty());
  }
}

// The display names of a data pool in several languages are one node: it shows the editor of
// all its languages, each row with its language's text. Its language texts get no nodes of
// their own: only a comparison shows them. Clearing a text cell removes that language's entry,
// and the settings count as changed.
TEST_F(ServiceTree, TheTextsInSeveralLanguagesAreOneNodeWithTheirEditor) {
  Open();
  TGClass_HTTP_ServerConfig* config = QuarloServiceInstance()->GetHTTP_Server()->ServerConfig();
  ASSERT_GT(config->Datapools()->ItemCount(), 0);
  TGClass_LocalizeStrings* names = nullptr;
  for (TG_Object* item : config->Datapools()->Items()[0]->AsQuarlo()->Items())
    if (auto* strings = dynamic_cast<TGClass_LocalizeStrings*>(item)) names = strings;
  ASSERT_NE(names, nullptr);
  ASSERT_GE(names->Count(), 2);
  Tree()->expandAll();
  auto* namesNode = static_cast<QTreeWidgetItem*>(names->TreeViewUI_TreeNode());
  ASSERT_NE(namesNode, nullptr);
  EXPECT_EQ(namesNode->childCount(), 0) << "a node per language outside a comparison";
  for (qsizetype i = 0; i < names->Count(); ++i) EXPECT_EQ(names->Item(i)->TreeViewUI_TreeNode(), nullptr);
  Tree()->setCurrentItem(namesNode);
  QCoreApplication::processEvents();
  const std::vector<TQ3PropertyFrame*> frames = ShownFrames();
  ASSERT_EQ(frames.size(), 1u);
  auto* editor = dynamic_cast<TGFRM_LocalizeStrings*>(frames[0]);
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor->EditGrid, nullptr);
  EXPECT_EQ(editor->GetPropertyClassObject(), names);
  const auto rowOf = [&](TResourceLanguage ALanguage) {
    for (int r = 0; r < editor->EditTable->RecordCount(); ++r)
      if (editor->EditTable->GetRecord(r)->GetValueInt(TGFRM_LocalizeStrings::FieldLangID) == int(ALanguage)) return r;
    return -1;
  };
  for (qsizetype i = 0; i < names->Count(); ++i) {
    TGClass_LocalizeString* entry = names->Item(i);
    SCOPED_TRACE(entry->GetUserClassName().toStdString());
    const int row = rowOf(entry->Language());
    ASSERT_GE(row, 0);
    EXPECT_EQ(editor->EditTable->GetRecord(row)->GetValue(TGFRM_LocalizeStrings::FieldText), entry->Content());
  }
  EXPECT_FALSE(SaveTestPicture(*window, QStringLiteral("controller-tree-translations")).isEmpty());
  // Clearing the text of a language removes its entry; the node still has no children.
  const qsizetype before = names->Count();
  const TResourceLanguage language = names->Item(before - 1)->Language();
  localizegrid::TypeIntoTextCell(*editor, rowOf(language), QString());
  QCoreApplication::processEvents();
  EXPECT_EQ(names->Count(), before - 1);
  EXPECT_EQ(names->FindLanguage(language), nullptr);
  namesNode = static_cast<QTreeWidgetItem*>(names->TreeViewUI_TreeNode());
  ASSERT_NE(namesNode, nullptr);
  EXPECT_EQ(namesNode->childCount(), 0);
  EXPECT_TRUE(window->SettingsChanged());
}

// When the window opens, the tree is as wide as its widest label needs; each node the user
// opens widens it for the labels it shows, up to half the window: at the window's default size
// every label of the demonstration configuration is whole, in English and in German.
TEST_F(ServiceTree, TheTreeWidthFitsItsLabels) {
  struct TCase {
    int WindowWidth;
    TResourceLanguage Language;
  };
  for (const TCase c : {TCase{0, gstr_english}, TCase{0, gstr_german}, TCase{1500, gstr_english}}) {
    const QString name = QStringLiteral("%1-%2").arg(c.WindowWidth).arg(c.Language == gstr_german ? "de" : "en");
    SCOPED_TRACE(name.toStdString());
    window.reset();
    window = std::make_unique<TQuarloServiceController_Main>(demo);
    TQuarloServiceController_Main& w = *window;
    w.SetAdminPort(peer.Port());
    w.AdminClient()->SetReadTimeout(GenerousMs);
    w.SetStartLanguage(c.Language);
    if (c.WindowWidth > 0) w.resize(c.WindowWidth, 700);
    const int windowWidth = w.width();
    w.show();
    w.FormShow();
    w.StatusTimer->stop();
    QTreeWidget* tree = Tree();
    ASSERT_GT(tree->topLevelItemCount(), 0);
    // Every node opened as a user opens it (nodes make their children on demand).
    for (bool opened = true; opened;) {
      opened = false;
      for (QTreeWidgetItem* item : AllItems(tree))
        if (!item->isExpanded() && (item->childCount() > 0 || item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator)) {
          item->setExpanded(true);
          opened = true;
        }
    }
    QCoreApplication::processEvents();
    const int icon = tree->iconSize().isValid() ? tree->iconSize().width()
                                                : tree->style()->pixelMetric(QStyle::PM_SmallIconSize);
    const int treeWidth = w.FClassEditPanel->Splitter->sizes().value(0);
    EXPECT_LE(treeWidth, std::max(290, windowWidth / 2));
    for (QTreeWidgetItem* item : AllItems(tree)) {
      const QRect r = tree->visualItemRect(item);
      const int right = r.left() + icon + tree->fontMetrics().horizontalAdvance(item->text(0));
      EXPECT_LE(right, tree->viewport()->width()) << "cut off: " << PathOf(item).toStdString();
    }
    EXPECT_FALSE(SaveTestPicture(w, QStringLiteral("controller-tree-width-") + name).isEmpty());
    w.hide();
  }
}

}  // namespace
