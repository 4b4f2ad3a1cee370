// Every method every node of the tree offers, started as a user starts it (the entry of the
// node's method menu, the default method by a double click on the node's row), does
// something the user sees: a method form opens, the node does the method's work, or a plain
// message says that the method is not part of this system. A method that does none of these
// fails the sweep. The tree of a project database and the system folder, each with the
// system edit mode on and off.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidgetItem>

#include <functional>
#include <map>
#include <set>

#include "SystemFolderTestSupport.h"
#include "MethodsTestSupport.h"
#include "base/Quarlo.IOUtils.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "measurements/TG_MeasurementDescription.h"
#include "navigation/QOMDB_MesNodes.h"
#include "navigation/QOMSY_Nodes.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQSystemQueries.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/Q3BForm.h"
#include "ui/QuarloActiveMethods.h"
#include "ui/QuarloFormContainer.h"

namespace {
constexpr int RefreshMarkerRole = Qt::UserRole + 77;

// One step of a node's path from the root: its class and caption.
struct TStep {
  QString Class;
  QString Caption;
};
using TPath = QList<TStep>;

QString PathText(const TPath& APath) {
  QStringList out;
  for (const TStep& s : APath) out << s.Class + QStringLiteral(" \"") + s.Caption + u'"';
  return out.join(QStringLiteral(" / "));
}

TPath PathOf(TQOM_Elementar* ANode, TQOM_Elementar* ARoot) {
  TPath out;
  for (TQOM_Elementar* n = ANode; n && n != ARoot; n = n->ParentKnoten())
    out.prepend({n->ClassName(), n->GetUserClassName()});
  return out;
}

// The node at the path, its folders expanded on the way (a closed database or project opens
// again); nullptr when a step is not there.
TQOM_Elementar* Locate(TQOM_Elementar* ARoot, const TPath& APath) {
  TQOM_Elementar* n = ARoot;
  for (const TStep& s : APath) {
    try {
      n->TreeViewUI_ExpandNode(false);
    } catch (const std::exception&) {
      return nullptr;
    }
    TQOM_Elementar* next = nullptr;
    for (TQOM_Elementar* c : n->ChildNodes())
      if (c->ClassName() == s.Class && c->GetUserClassName() == s.Caption) next = c;
    if (!next) return nullptr;
    n = next;
  }
  return n;
}

// Every node from the root, children before their parent (so that a method which closes or
// rebuilds a node's children comes after them), at most two children of a class per node.
void CollectPaths(TQOM_Elementar* ARoot, TQOM_Elementar* ANode, int ADepth, QList<TPath>& AOut) {
  if (ADepth < 7) {
    try {
      ANode->TreeViewUI_ExpandNode(false);
    } catch (const std::exception&) {
    }
    std::map<QString, int> perClass;
    for (TQOM_Elementar* c : ANode->ChildNodes())
      if (++perClass[c->ClassName()] <= 2) CollectPaths(ARoot, c, ADepth + 1, AOut);
  }
  AOut.append(PathOf(ANode, ARoot));  // the root's path is empty
}

// The methods that change the node's children or its state run last on a node.
bool ChangesTheNode(TMethodIdent AIdent) {
  return AIdent == CWT_Refresh || AIdent == CWT_CloseDatabase || AIdent == CWT_ProjectClose ||
         AIdent == CWT_Func_CloseQueryNode || AIdent == CWT_OpenDatabase || AIdent == CWT_ProjectOpen;
}

// Every message is answered with Cancel, so that no method deletes or changes data on a
// question.
class TCancellingDialogs : public TRecordingDialogs {
 public:
  int MessageDlg(const TMessageDlgRequest& request) override {
    Asked.append(request);
    return mrCancel;
  }
};

class TSweep {
 public:
  TSweep(TQuarloObjectManager& AWindow, TRecordingDialogs& ADialogs) : FWindow(AWindow), FDialogs(ADialogs) {}

  // Starts every method of every node; the failures as text, one a line.
  QStringList Run() {
    FWindow.show();
    QList<TPath> paths;
    CollectPaths(FWindow.Root(), FWindow.Root(), 0, paths);
    EXPECT_GT(paths.size(), 3);
    for (const TPath& path : paths) SweepNode(path);
    return FFailures;
  }
  // The idents offered on some node, and those seen reaching the plain message.
  std::set<int> Offered, Messages;
  QStringList Kinds;

 private:
  TQuarloObjectManager& FWindow;
  TRecordingDialogs& FDialogs;
  QStringList FFailures;

  TQOM_Elementar* Select(const TPath& APath) {
    TQOM_Elementar* n = Locate(FWindow.Root(), APath);
    if (n) n->TreeViewUI_SelectNode();
    return n && FWindow.SelectedNode() == n ? n : nullptr;
  }
  QList<TMethodIdent> MethodsOf(TQOM_Elementar* ANode) {
    ANode->GetMethodList();
    QList<TMethodIdent> out, last;
    if (const TQ3_MethodList* list = ANode->MethodList())
      for (const TQ3_Method* m : list->Methods()) {
        if (out.contains(m->MethodIdent) || last.contains(m->MethodIdent)) continue;
        (ChangesTheNode(m->MethodIdent) ? last : out).append(m->MethodIdent);
      }
    return out + last;
  }
  QList<TQuarloMethodForm*> OpenForms() { return FWindow.FormContainer()->findChildren<TQuarloMethodForm*>(); }
  void CloseForms() {
    for (TQuarloMethodForm* f : OpenForms()) FWindow.CloseMethod(TMethodIdent(f->MIdent));
    for (TQuarloMethodForm* f : OpenForms()) {
      f->Finalize();
      delete f;
    }
    QCoreApplication::sendPostedEvents();
  }
  // Press, release, double click and release at the point, as the platform delivers them.
  static void DoubleClick(QWidget* AViewport, QPoint AAt) {
    const QPoint global = AViewport->mapToGlobal(AAt);
    QMouseEvent press(QEvent::MouseButtonPress, AAt, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, AAt, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, AAt, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(AViewport, &press);
    QCoreApplication::sendEvent(AViewport, &release);
    QCoreApplication::sendEvent(AViewport, &dbl);
    QCoreApplication::sendEvent(AViewport, &release);
  }
  bool NotAvailableSince(qsizetype AAsked) const {
    const QString prefix = ResStr(2469).section(u'%', 0, 0);
    for (qsizetype i = AAsked; i < FDialogs.Asked.size(); ++i)
      if (FDialogs.Asked.at(i).Text.startsWith(prefix)) return true;
    return false;
  }
  void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
  }

  void SweepNode(const TPath& APath) {
    TQOM_Elementar* node = Select(APath);
    if (!node) {
      FFailures << QStringLiteral("node not found again: ") + PathText(APath);
      return;
    }
    if (!Kinds.contains(node->ClassName())) Kinds << node->ClassName();
    // A second round takes the methods the node offers after the first (a closed database
    // offers to open it).
    QList<TMethodIdent> done;
    for (int round = 0; round < 2; ++round) {
      QList<TMethodIdent> idents = MethodsOf(node);
      for (TMethodIdent ident : idents) {
        if (done.contains(ident)) continue;
        node = Select(APath);
        if (!node) {
          FFailures << QStringLiteral("node lost before %1: ").arg(int(ident)) + PathText(APath);
          return;
        }
        node->GetMethodList();
        if (!node->HasMethodInList(ident)) continue;  // an earlier method changed what it offers
        done << ident;
        Offered.insert(ident);
        StartFromMenu(node, ident, APath);
        CloseForms();
      }
      node = Select(APath);
      if (!node) return;
    }
    // The default method by a double click on the node's row (a leaf only).
    node = Select(APath);
    if (!node) return;
    node->GetMethodList();
    if (node->DefaultMethod == CWT_Unknown || node->ItemCount() > 0 || !node->HasMethodInList(node->DefaultMethod) ||
        ActiveMethods().IsMethodActive(node->DefaultMethod))
      return;
    auto* item = static_cast<QTreeWidgetItem*>(node->TreeViewUI_TreeNode());
    QTreeWidget* tree = item ? item->treeWidget() : nullptr;
    if (!tree) return;
    const qsizetype asked = FDialogs.Asked.size();
    const qsizetype forms = OpenForms().size();
    tree->scrollToItem(item);
    DoubleClick(tree->viewport(), tree->visualItemRect(item).center());
    Settle();
    if (NotAvailableSince(asked) || (FDialogs.Asked.size() == asked && OpenForms().size() == forms))
      FFailures << QStringLiteral("double click starts nothing (default %1): ").arg(int(node->DefaultMethod)) +
                       PathText(APath);
    CloseForms();
  }

  // The method's entry of the node's menu, triggered as the user picks it; what follows is
  // a form, the method's work on the node, or a message.
  void StartFromMenu(TQOM_Elementar* ANode, TMethodIdent AIdent, const TPath& APath) {
    QMenu menu;
    FWindow.FillMethodMenu(&menu);
    QAction* entry = nullptr;
    for (QAction* a : menu.actions())
      if (a->data().toInt() == int(AIdent)) entry = a;
    if (!entry) {
      FFailures << QStringLiteral("method %1 has no menu entry: ").arg(int(AIdent)) + PathText(APath);
      return;
    }
    const std::function<bool()> effect = EffectOf(ANode, AIdent, APath);
    const qsizetype asked = FDialogs.Asked.size();
    const qsizetype forms = OpenForms().size();
    entry->trigger();
    Settle();
    const bool message = FDialogs.Asked.size() > asked;
    if (message) Messages.insert(AIdent);
    // "Not available" is the answer to an ident the window does not know: a new method.
    if (NotAvailableSince(asked)) {
      FFailures << QStringLiteral("method %1 \"%2\" is unknown to the window: ").arg(int(AIdent)).arg(entry->text()) +
                       PathText(APath);
      return;
    }
    if (message || OpenForms().size() > forms || (effect && effect())) return;
    FFailures << QStringLiteral("method %1 \"%2\" does nothing: ").arg(int(AIdent)).arg(entry->text()) +
                     PathText(APath);
  }

  // What the method does to the node when it has no form; empty for methods with a form.
  std::function<bool()> EffectOf(TQOM_Elementar* ANode, TMethodIdent AIdent, const TPath& APath) {
    TQOM_Elementar* root = FWindow.Root();
    switch (AIdent) {
      case CWT_OpenDatabase:
      case CWT_CloseDatabase: {
        const bool open = AIdent == CWT_OpenDatabase;
        return [root, APath, open] {
          TQOM_Elementar* n = root;
          for (const TStep& s : APath) {  // no expansion: the lookup must not open it itself
            TQOM_Elementar* next = nullptr;
            for (TQOM_Elementar* c : n->ChildNodes())
              if (c->ClassName() == s.Class && c->GetUserClassName() == s.Caption) next = c;
            if (!(n = next)) return false;
          }
          auto* db = QuarloDynCast<TQOMDB_Database>(n);
          return db && db->Database() && db->Database()->IsOpen() == open;
        };
      }
      case CWT_ProjectOpen:
      case CWT_ProjectClose: {
        auto* project = QuarloDynCast<TQOMDB_Project>(ANode);
        const bool open = AIdent == CWT_ProjectOpen;
        return [project, open] { return project && project->IsOpen() == open; };
      }
      case CWT_Func_CloseQueryNode: {
        // The query node the entry names (the one above the object or measuring point) is
        // open, with its children shown, and folds; the node itself is not what folds.
        TQOM_Elementar* query = ANode->ParentKnoten();
        while (query && !QuarloDynCast<TQOMDB_ObjectQuery>(query) && !QuarloDynCast<TQOMDB_MesQuery>(query))
          query = query->ParentKnoten();
        if (!query) return {};
        query->TreeViewUI_ExpandNode(false);
        auto* item = static_cast<QTreeWidgetItem*>(query->TreeViewUI_TreeNode());
        if (!item || item->childCount() == 0) return {};
        item->setExpanded(true);
        if (!item->isExpanded()) return {};
        return [item] { return !item->isExpanded(); };
      }
      case CWT_Refresh: {
        // The children are made anew: a mark on the first child's row is gone.
        ANode->TreeViewUI_ExpandNode(false);
        const QList<TQOM_Elementar*> children = ANode->ChildNodes();
        if (children.isEmpty()) return [ANode] { return ANode->ChildNodes().isEmpty(); };
        auto* item = static_cast<QTreeWidgetItem*>(ANode->TreeViewUI_TreeNode());
        if (item && item->childCount() > 0) item->child(0)->setData(0, RefreshMarkerRole, true);
        return [item] {
          if (!item) return false;
          for (int i = 0; i < item->childCount(); ++i)
            if (item->child(i)->data(0, RefreshMarkerRole).isValid()) return false;
          return true;
        };
      }
      case CWT_CreateLocFunc:
        // The new object is made and its node selected.
        return [this] { return QuarloDynCast<TQOMDB_Object>(FWindow.SelectedNode()) != nullptr; };
      case CWT_ExportCGMSymbols: {
        // The symbol table's pictures in the folder the user chose.
        const QString folder = FDialogs.Folder;
        if (folder.isEmpty()) return {};
        QDir(folder).removeRecursively();
        return [folder] { return !QDir(folder).entryList({QStringLiteral("*.cgm")}, QDir::Files).isEmpty(); };
      }
      default:
        return {};
    }
  }
};

// ---------------------------------------------------------------------------------------
// The tree of a project database: the databases, an open and a closed database, projects,
// their object and measuring-point folders, queries, objects, a measurement query with its
// measuring points and selections.

class MethodSweepDatabase : public MethodsTest {
 protected:
  void SetUp() override {
    MethodsTest::SetUp();
    if (IsSkipped()) return;
    InitQuarloConfig(IncludeTrailingPathDelimiter(FConfigFolder.path()));
    FDialogs.reset();
    FDialogs = std::make_unique<TCancellingDialogs>();
    AddOtherDatabase("P00009", "Other project", "Omega");
  }
  void TearDown() override {
    FManager.reset();
    StartupMethods().TakeAll();
    MethodsTest::TearDown();
    DoneQuarloConfig();
  }
  QTemporaryDir FConfigFolder;
};

TEST_P(MethodSweepDatabase, EveryMethodOfEveryNodeOpensAFormDoesItsWorkOrSaysItIsNotThere) {
  for (const bool edit : {false, true}) {
    SCOPED_TRACE(edit ? "system edit mode" : "no system edit mode");
    QuarloConfig()->ConfigSystem()->SystemEdit = edit;
    TQOMDB_Database* db = OpenObjectManager();
    ASSERT_NE(db, nullptr);
    DefineBorehole(FLibrary);
    DefineBorehole(db->Database()->ObjectTypeDefinitions());
    db->Database()->OBJECTTYPE_CheckObjectTypeLOCTables(QStringLiteral("BOHRUNG"));
    TQOMDB_Project* alpha = db->SearchProjektKnoten(QStringLiteral("P00001"));
    ASSERT_NE(alpha, nullptr);
    alpha->TreeViewUI_ExpandNode(false);
    ASSERT_NE(AddRanMesQuery(alpha, QStringLiteral("Wells"), 2, 1, 4), nullptr);
    TSweep sweep(*FManager, *FDialogs);
    const QStringList failures = sweep.Run();
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    // The sweep reached the kinds of a project database and their methods.
    for (const char* kind : {"TQOMDB_Database", "TQOMDB_Project", "TQOMDB_Objects", "TQOMDB_ObjectQuery",
                             "TQOMDB_Object", "TQOMDB_MesPoints", "TQOMDB_MesQuery", "TQOMDB_MesPoint",
                             "TQOMDB_MesSelection"})
      EXPECT_TRUE(sweep.Kinds.contains(QLatin1String(kind))) << kind << " in " << sweep.Kinds.join(u' ').toStdString();
    for (int ident : {int(CWT_OpenDatabase), int(CWT_CloseDatabase), int(CWT_ProjectClose), int(CWT_MESEditor)})
      EXPECT_TRUE(sweep.Offered.count(ident)) << ident;
    EXPECT_TRUE(sweep.Messages.count(CWT_MESEditor));
    FManager.reset();
    Databases()->RemoveAllProjects();
  }
}

INSTANTIATE_TEST_SUITE_P(Servers, MethodSweepDatabase, QUARLO_NAVIGATION_SERVERS);

// ---------------------------------------------------------------------------------------
// The system folder: its data, dictionaries, fill patterns, symbols, queries and
// configurations.

class MethodSweepSystem : public SystemFolderTest {
 protected:
  void SetUp() override {
    SystemFolderTest::SetUp();
    QuarloConfig()->ConfigSystem()->SystemPasswordOK = false;
    FRegistration->AddRegistrationItem(QStringLiteral("DICA"), QStringLiteral("Soil"), QString(), 0, 0);
    const QString source = QuarloConfig()->ConfigSystem()->GetSourceFolder();
    WriteFile(source + "LOESS.SGA", "x");
    WriteFile(source + "WELLS.SYA", "[Cross#1]\nFullRectangle=10,10,90,90\n");
    FDialogs = std::make_unique<TCancellingDialogs>();
    FDialogs->Folder = FFolder.filePath(QStringLiteral("cgm"));
  }
  void TearDown() override {
    FWindow.reset();
    FDialogs.reset();
    SystemFolderTest::TearDown();
  }
  static void WriteFile(const QString& AName, const QByteArray& AText) {
    ForceFileDirectory(AName);
    QFile f(AName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AText);
  }
  std::unique_ptr<TRecordingDialogs> FDialogs;
};

TEST_F(MethodSweepSystem, EveryMethodOfEverySystemNodeOpensAFormDoesItsWorkOrSaysItIsNotThere) {
  for (const bool edit : {false, true}) {
    SCOPED_TRACE(edit ? "system edit mode" : "no system edit mode");
    QuarloConfig()->ConfigSystem()->SystemEdit = edit;
    FWindow = std::make_unique<TQuarloObjectManager>();
    FWindow->resize(760, 480);
    FWindow->winId();
    QuarloUIBridge().SetApplicationMainForm(FWindow->windowHandle());
    TSweep sweep(*FWindow, *FDialogs);
    const QStringList failures = sweep.Run();
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    for (const char* kind : {"TQOMSY_System", "TQOMSY_Dictionaries", "TQOMSY_Signs", "TQOMSY_Sign", "TQOMSY_Symbols",
                             "TQOMSY_Symbol"})
      EXPECT_TRUE(sweep.Kinds.contains(QLatin1String(kind))) << kind << " in " << sweep.Kinds.join(u' ').toStdString();
    EXPECT_EQ(sweep.Offered.count(CWT_ExportCGMSymbols), edit ? 1u : 0u);
    FWindow.reset();
  }
}
}  // namespace
