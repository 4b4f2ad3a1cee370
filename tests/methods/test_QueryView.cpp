// The query view ("Graphic printing and editing" on an object query): the form makes the
// layouts root from the user's layout folders while it is open, shows the chosen folder's
// thumbnails and the chosen layout for the selected objects, prints a layout folder into the
// print preview (its PDF read back by poppler) and saves an edit back to the layout's file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidgetItem>

#include "MethodsTestSupport.h"
#include "base/FakeDialogs.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/printing/GraphicPrintingClasses.h"
#include "graphics/printing/PrintPreviewTestSupport.h"
#include "graphics/printing/TG_QVLayouts.h"
#include "graphics/printing/TG_QVLoader.h"
#include "graphics/printing/TG_QVPrint.h"
#include "gui/graphics/DLG_PrintPreview.h"
#include "gui/graphics/QVLayoutThumbList.h"
#include "gui/graphics/QVPrintHooks.h"
#include "gui/graphics/TG_GraphicEditorView.h"
#include "methods/Meth_QueryView.h"
#include "methods/QuarloObjectManager.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "base/EXT_INIT.h"
#include "platform/Registry.h"
#include "support/TestPictures.h"
#include "support/UserClick.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/QuarloActiveMethods.h"

namespace {

using doctest::PdfInfoPages;
using doctest::PdfPageText;

class QueryView : public MethodsTest {
 protected:
  void SetUp() override {
    MethodsTest::SetUp();
    if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the query view reads its objects alike on every server";
    RegisterGraphicPrintingClasses();
    doctest::RegisterPrintPreviewTestClasses();
    InstallQVPrintHooks();
    FLayouts = FFolder.filePath(QStringLiteral("layouts"));
    WriteLayout(FLayouts + QStringLiteral("/A sheet.QLO"), QStringLiteral("A sheet"));
    WriteLayout(FLayouts + QStringLiteral("/B sheet.QLO"), QStringLiteral("B sheet"));
    // The user's query view offers that folder alone.
    RegWriteSectionValues(QVRegistryKey, QStringLiteral("QVLayoutFolders"), {QStringLiteral("E0=") + FLayouts});
    RegWriteSectionValues(QVRegistryKey, QStringLiteral("QVLayoutLists"), {QStringLiteral("Empty=")});
  }
  void TearDown() override {
    FManager.reset();
    QVWaitForLoaders();
    QVPrintPreviewFactory() = nullptr;
    QVExcelExport().OptionsDialog = nullptr;
    MethodsTest::TearDown();
  }
  // A two-page layout with a multi-object frame, which prints once for all objects.
  static void WriteLayout(const QString& APath, const QString& ADescription) {
    QDir().mkpath(QFileInfo(APath).absolutePath());
    auto g = TGClass_Graphic::CreateRoot();
    g->SetIsLayout(true);
    doctest::PreparePreviewDocument(*g, ADescription, 2);
    auto* frame = AddItemOf<TGClass_MObjectFrame>(g->GetGraphicObjects());
    frame->GetBasic()->SetLayer(1);
    frame->SetElementPosition(100, 600, 1900, 2200);
    g->CALC_Initialization();
    g->SaveToFile(APath);
  }
  bool ClickMethodButton(TMethodIdent AIdent) { return ::ClickMethodButton(*FManager, AIdent); }
  static void ClickBar(TMethQueryView& AForm, QAction* AAction) {
    auto* bar = AForm.findChild<QToolBar*>(QStringLiteral("QueryViewBar"));
    ASSERT_NE(bar, nullptr);
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(AAction));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    ClickAsUser(button);
  }
  // The item of the layout tree that shows the object.
  static QTreeWidgetItem* TreeItem(TMethQueryView& AForm, TG_Quarlo* AObject) {
    for (QTreeWidgetItem* item : AllViewItems(AForm.LayoutTree()))
      if (ViewItemQuarlo(item) == AObject) return item;
    return nullptr;
  }
  static void ClickItem(TMethQueryView& AForm, QTreeWidgetItem* AItem) {
    TQuarloTreeView* tree = AForm.LayoutTree();
    tree->scrollToItem(AItem);
    const QRect r = tree->visualItemRect(AItem);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(r.center()), tree->viewport()->mapToGlobal(QPointF(r.center())),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(r.center()),
                        tree->viewport()->mapToGlobal(QPointF(r.center())), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &release);
  }
  // The query view opened on the all-objects query of P00001 through its method button.
  TMethQueryView* OpenQueryView() {
    TQOMDB_Database* db = OpenObjectManager();
    if (!db) return nullptr;
    // The objects' type, so that the layouts' frames load them.
    db->TreeViewUI_ExpandNode(false);
    DefineBorehole(FLibrary);
    DefineBorehole(db->Database()->ObjectTypeDefinitions());
    db->Database()->OBJECTTYPE_CheckObjectTypeLOCTables(QStringLiteral("BOHRUNG"));
    TQOMDB_Project* alpha = db->SearchProjektKnoten(QStringLiteral("P00001"));
    if (!alpha) return nullptr;
    alpha->TreeViewUI_ExpandNode(false);
    TQOMDB_ObjectQuery* all = AllObjects(alpha);
    if (!all) return nullptr;
    all->TreeViewUI_SelectNode();
    FManager->show();
    if (!ClickMethodButton(CWT_GrfMain)) return nullptr;
    return qobject_cast<TMethQueryView*>(ActiveMethods().FindActiveMethodForm(CWT_GrfMain));
  }
  TGClass_QVLayoutFolder* LayoutFolder(TMethQueryView& AForm) const {
    return AForm.Layouts() ? AForm.Layouts()->FindARootFolder(qvlft_folder, FLayouts) : nullptr;
  }
  QString FLayouts;
};

// Without the form nothing makes the root; the method button of an object query opens the
// query view, whose root takes the query's three objects and the configured folder with its
// two layouts, shown as thumbnails once loaded; "Print all" runs both two-page layouts for
// the three objects into the preview, whose PDF has four pages; closing the form frees the
// root.
TEST_P(QueryView, TheMethodButtonOpensTheViewAndAFolderPrintsToPdf) {
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    SCOPED_TRACE(suffix);
    UserLanguage = language;
    ASSERT_EQ(QVLayoutsRoot(), nullptr);
    TMethQueryView* form = OpenQueryView();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->Layouts(), nullptr);
    EXPECT_EQ(QVLayoutsRoot(), form->Layouts());
    EXPECT_EQ(form->Layouts()->QOMObjects()->Objects()->Count(), 3);
    TGClass_QVLayoutFolder* folder = LayoutFolder(*form);
    ASSERT_NE(folder, nullptr);
    EXPECT_FALSE(form->ActionPrintFolder->isEnabled()) << "no folder chosen yet";
    QTreeWidgetItem* item = TreeItem(*form, folder);
    ASSERT_NE(item, nullptr);
    ClickItem(*form, item);
    ASSERT_EQ(form->ThumbList()->count(), 2);
    QVWaitForLoaders();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QStringList names;
    for (int i = 0; i < form->ThumbList()->count(); ++i) names << form->ThumbList()->item(i)->text();
    EXPECT_EQ(names, QStringList({"A sheet", "B sheet"}));
    EXPECT_FALSE(form->ThumbList()->item(0)->icon().isNull()) << "the thumbnail of the loaded layout";
    EXPECT_TRUE(form->ActionPrintFolder->isEnabled());
    EXPECT_FALSE(form->ActionPrint->isEnabled()) << "no layout chosen";
    EXPECT_EQ(form->ActionPrintFolder->text(), language == gstr_german ? QStringLiteral("Alle drucken")
                                                                        : QStringLiteral("Print all"));
    FManager->resize(1100, 640);
    EXPECT_FALSE(SaveTestPicture(*FManager, QStringLiteral("methods_query_view_") + QLatin1String(suffix)).isEmpty());

    TFakeDialogs dialogs;
    const QString pdf = FFolder.filePath(QStringLiteral("folder-%1.pdf").arg(QLatin1String(suffix)));
    dialogs.FileAnswers.push_back(pdf);
    qint32 pages = -1;
    QObject context;
    std::function<void()> answer = [&] {
      auto* d = qobject_cast<TDlgPrintPreview*>(QApplication::activeModalWidget());
      if (!d || !d->Finished) {
        QTimer::singleShot(20, &context, answer);
        return;
      }
      pages = d->PageManager().Count();
      if (QAction* continuous = d->ExportAction(5)) continuous->trigger();
      d->close();
    };
    QTimer::singleShot(20, &context, answer);
    QuarloPrinter().CancelPrintPreview = false;
    QStringList errors;
    QuarloUIBridge().SetUIOnShowException([&](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    ClickBar(*form, form->ActionPrintFolder);
    QuarloUIBridge().SetUIOnShowException({});
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(pages, 4);
    EXPECT_EQ(PdfInfoPages(pdf), 4);
    const QString text = PdfPageText(pdf, 3);
    if (!text.isNull()) { EXPECT_TRUE(text.startsWith(QStringLiteral("PAGE"))) << text.toStdString(); }

    FManager->CloseMethod(CWT_GrfMain);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ActiveMethods().FindActiveMethodForm(CWT_GrfMain), nullptr);
    EXPECT_EQ(QVLayoutsRoot(), nullptr);
    FManager.reset();
  }
}

// A layout chosen through its thumbnail shows in the editor view for the objects; "Excel"
// finds no reports in it; in edit mode its element moved by the arrow key is written back to
// the layout's file by Save, and another object node chosen in the object manager reaches
// the open view.
TEST_P(QueryView, AnEditOfTheShownLayoutIsSavedBackToItsFile) {
  TMethQueryView* form = OpenQueryView();
  ASSERT_NE(form, nullptr);
  TGClass_QVLayoutFolder* folder = LayoutFolder(*form);
  ASSERT_NE(folder, nullptr);
  const QString file = FLayouts + QStringLiteral("/A sheet.QLO");
  TGClass_QVLayout* layout = form->Layouts()->FindLayoutFile(file);
  ASSERT_NE(layout, nullptr);
  EXPECT_FALSE(form->ActionSave->isEnabled());
  // The folder chosen, its first thumbnail opened by Enter.
  QTreeWidgetItem* folderItem = TreeItem(*form, folder);
  ASSERT_NE(folderItem, nullptr);
  ClickItem(*form, folderItem);
  ASSERT_EQ(form->ThumbList()->count(), 2);
  form->ThumbList()->setFocus();
  form->ThumbList()->setCurrentRow(0);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(form->ThumbList(), &enter);
  ASSERT_EQ(form->ShownLayout(), layout);
  ASSERT_NE(form->View(), nullptr);
  ASSERT_TRUE(form->ActionSave->isEnabled());
  EXPECT_TRUE(form->ActionPrint->isEnabled());
  // "Excel" of a layout without report elements says so and asks for no file.
  {
    TFakeDialogs dialogs;
    ClickBar(*form, form->ActionExcel);
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_EQ(dialogs.Messages[0].Text.simplified(), ResStr(3613).simplified()) << dialogs.Messages[0].Text.toStdString();
    EXPECT_TRUE(dialogs.SaveRequests.empty());
  }
  // "Edit", the page-number field selected by a click on it and moved by the right arrow key.
  ClickBar(*form, form->ActionEdit);
  ASSERT_TRUE(form->ActionEdit->isChecked());
  TGClass_Graphic* g = form->WorkGraphic();
  ASSERT_NE(g, nullptr);
  doctest::TGClass_PageNumberField* field = nullptr;
  for (auto* f : ItemsOf<doctest::TGClass_PageNumberField>(g->GetGraphicObjects())) field = f;
  ASSERT_NE(field, nullptr);
  const qint32 x = field->GetBasic()->XPos();
  TGraphicEditorView* view = form->View();
  QCoreApplication::processEvents();
  const TWO_System world = view->ViewWorld();
  const QPoint at(world.ConWX(x + 600), world.ConWY(field->GetBasic()->YPos() + 100));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view, &release);
  ASSERT_EQ(g->Q4_SelectedElement, field);
  QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
  QCoreApplication::sendEvent(view, &right);
  const qint32 moved = field->GetBasic()->XPos();
  ASSERT_GT(moved, x);
  ClickBar(*form, form->ActionSave);
  auto reread = TGClass_Graphic::CreateRoot();
  reread->LoadFromFileExt(file);
  qint32 saved = -1;
  for (auto* f : ItemsOf<doctest::TGClass_PageNumberField>(reread->GetGraphicObjects())) saved = f->GetBasic()->XPos();
  EXPECT_EQ(saved, moved);
  // The other project's objects reach the shown layout.
  TQOMDB_Database* db = QuarloDynCast<TQOMDB_Databases>(FManager->Root())->ChildrenOf<TQOMDB_Database>().value(0);
  ASSERT_NE(db, nullptr);
  db->TreeViewUI_SelectNode();
  EXPECT_EQ(form->Layouts()->QOMObjects()->Objects()->Count(), 0);
  EXPECT_EQ(form->ShownLayout(), layout);
}

INSTANTIATE_TEST_SUITE_P(Servers, QueryView, QUARLO_NAVIGATION_SERVERS);

}  // namespace
