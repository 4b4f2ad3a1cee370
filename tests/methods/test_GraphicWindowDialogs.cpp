// The graphic window's exchange and option dialogs, each reached through a click on its menu
// entry and driven through its own buttons: polylines out to a line file and back into the
// page, a layer boundary onto the cross-section, the page's projection, the snap distance,
// the join-layers tool options and the preferences (the side of the tree and frames). The
// window's DXF export read back by ogrinfo in the options chosen; the metafile scale and the
// clipboard picture of the editor options. Pictures of each dialog in English and German.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSplitter>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

#include "MethodsTestSupport.h"
#include "base/EXT_INIT.h"
#include "frames/elements/ElementFrames.h"
#include "frames/pages/PageFrames.h"
#include "gis/GISClasses.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicOutput.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/pages/TG_SectionToolSettings.h"
#include "graphics/primitives/TG_Colors.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/World.h"
#include "graphics/sections/TG_Section.h"
#include "gui/graphics/TG_GraphicEditorView.h"
#include "gui/graphics/TG_GraphicExchangeDialogs.h"
#include "gui/graphics/TG_GraphicOptionDialogs.h"
#include "methods/Meth_GraphicWindow.h"
#include "methods/QuarloObjectManager.h"
#include "navigation/QOMDB_DocumentNodes.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_DocumentItem.h"
#include "support/DialogButtons.h"
#include "support/TestPictures.h"
#include "support/ToolRun.h"
#include "support/UserClick.h"
#include "ui/QuarloClassEditPanel.h"
#include "ui/QuarloModalRun.h"

namespace {

void RunPosted() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

class GraphicWindowDialogs : public MethodsTest {
 protected:
  void SetUp() override {
    MethodsTest::SetUp();
    RegisterGraphicDocumentClasses();
    InitStdColorPalette();
    InitStdPenStyles();
    InitStdBrushStyles();
    FrameRegistry = QuarloFrameClasses().Items();
    if (!QuarloFrameClasses().FindClassType(TGClass_GraphicElementar::StaticClass()))
      RegisterElementFrames(QuarloFrameClasses());
    if (!QuarloFrameClasses().FindClassType(TGClass_GraphicLayers::StaticClass())) RegisterPageFrames(QuarloFrameClasses());
  }
  void TearDown() override {
    SetQuarloModalRunner(nullptr);
    FWindow.reset();
    UserLanguage = gstr_english;
    GraphicOptions() = FKeptOptions;
    ElementEditorOptions().SnapDistance = FKeptSnap;
    ExportParams() = FKeptParams;
    QuarloFrameClasses().Clear();
    for (const auto& f : FrameRegistry) QuarloFrameClasses().RegisterClass(f.TheType, f.TheFrame);
    FreeStdBrushStyles();
    FreeStdPenStyles();
    MethodsTest::TearDown();
  }
  // A layout of a 300 x 300 rectangle at (300, 400) and a polyline through (300, 1200),
  // (900, 1300), (700, 1900), none fixed; with a cross-section of two section points whose
  // projection puts the world point (x, y) at paper (500 + x, 300 + 10000 - y / 10 ...).
  static QByteArray LayoutBytes() {
    TQuarloPtr<TGClass_Graphic> graphic = TGClass_Graphic::CreateRoot();
    graphic->SetIsLayout(true);
    TGClass_GraphicObjects* tree = graphic->GetGraphicObjects();
    graphic->OBJECTS_AddRectangle(tree, 300, 400, 300, 300, 1, nullptr);
    auto* poly = AddItemOf<TGClass_DrawPolyLine>(tree);
    poly->GetBasic()->SetLayer(1);
    for (const QPoint p : {QPoint(300, 1200), QPoint(900, 1300), QPoint(700, 1900)})
      poly->PolyPoints()->AddPoint(p.x(), p.y(), 0, 0, false);
    poly->SetExtention();
    for (qint32 i = 0; i < tree->ElementCount(); ++i) tree->Element(i)->RemoveStyle(gs_Fixed);
    TGClass_Section* section = graphic->MasterCrossNeed();
    section->SectionPoints()->AddPoint(0, 0, 0, 0, QString(), -1);
    section->SectionPoints()->AddPoint(100, 0, 0, 0, QString(), -1);
    TGClass_ProjectionParams* p = graphic->GetGraphicPage()->GetProjectionParams();
    p->SetPaperPosX(500), p->SetPaperPosY(300), p->SetWorldPosY(10000), p->SetScaleY(10);
    graphic->SetObjectSortIDs();
    TQuarloStream s;
    graphic->SaveQuarloClassToStream(s);
    return s.Bytes();
  }
  // The window of the layout started from its document node, shown; nullptr when it does not
  // open.
  TMethGraphicWindow* OpenWindow() {
    FWindow = std::make_unique<TQuarloObjectManager>(nullptr, TQOMDB_Databases::CreateRoot());
    FWindow->resize(1280, 800);
    FWindow->winId();
    QuarloUIBridge().SetApplicationMainForm(FWindow->windowHandle());
    if (!StoreLayoutDocumentNode(*FWindow, LayoutBytes(), QStringLiteral("Exchange"))) return nullptr;
    auto* form = qobject_cast<TMethGraphicWindow*>(FWindow->StartMethod(CWT_ADCStartMethod));
    if (!form) return nullptr;
    FWindow->show();
    RunPosted();
    return form;
  }
  // A click on the menu bar's menu, then on its entry named AEntry; false (and a failure)
  // when the entry is not there or not enabled.
  static bool ChooseMenuEntry(TMethGraphicWindow* AForm, const char* AMenu, const char* AEntry) {
    QMenuBar* bar = AForm->MenuBar();
    auto* menu = bar->findChild<QMenu*>(QLatin1String(AMenu));
    auto* entry = AForm->findChild<QAction*>(QLatin1String(AEntry));
    if (!menu || !entry) {
      ADD_FAILURE() << "no menu " << AMenu << " or no entry " << AEntry;
      return false;
    }
    const QPoint title = bar->actionGeometry(menu->menuAction()).center();
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(t, QPointF(title), QPointF(bar->mapToGlobal(title)), Qt::LeftButton,
                    t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(bar, &e);
    }
    RunPosted();
    EXPECT_TRUE(menu->isVisible()) << AMenu << " did not open";
    EXPECT_TRUE(menu->actions().contains(entry)) << AEntry << " is not in " << AMenu;
    if (!entry->isEnabled()) {
      ADD_FAILURE() << AEntry << " is disabled";
      menu->hide();
      return false;
    }
    const QPoint item = menu->actionGeometry(entry).center();
    QMouseEvent move(QEvent::MouseMove, QPointF(item), QPointF(menu->mapToGlobal(item)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(menu, &move);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(t, QPointF(item), QPointF(menu->mapToGlobal(item)), Qt::LeftButton,
                    t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(menu, &e);
    }
    RunPosted();
    return true;
  }
  // The entry chosen with ADrive running the dialog it opens (shown, its activation done);
  // ADrive answers the dialog's result through its buttons. Whether a dialog of type T came.
  template <class T>
  bool RunEntry(TMethGraphicWindow* AForm, const char* AMenu, const char* AEntry, const std::function<int(T&)>& ADrive) {
    bool came = false;
    SetQuarloModalRunner([&](QDialog& ADialog) {
      auto* dialog = qobject_cast<T*>(&ADialog);
      EXPECT_NE(dialog, nullptr) << AEntry << " opened " << ADialog.metaObject()->className();
      if (!dialog) return int(QDialog::Rejected);
      came = true;
      dialog->show();
      RunPosted();
      const int result = ADrive(*dialog);
      dialog->hide();
      return result;
    });
    ChooseMenuEntry(AForm, AMenu, AEntry);
    SetQuarloModalRunner(nullptr);
    return came;
  }
  static int Click(QAbstractButton* AButton) {
    EXPECT_TRUE(AButton->isVisible() && AButton->isEnabled()) << AButton->text().toStdString();
    ClickAsUser(AButton);
    RunPosted();
    return 0;
  }
  // A check box or radio button switched as a user does with the keyboard: focus and Space.
  static void Toggle(QAbstractButton* AButton) {
    EXPECT_TRUE(AButton->isVisible() && AButton->isEnabled()) << AButton->text().toStdString();
    AButton->setFocus();
    for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent e(t, Qt::Key_Space, Qt::NoModifier);
      QApplication::sendEvent(AButton, &e);
    }
    RunPosted();
  }
  static QString ReadText(const QString& AFile) {
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  std::vector<TQuarloFrameClasses::TQuarloFrameClass> FrameRegistry;
  std::unique_ptr<TQuarloObjectManager> FWindow;
  const TGraphicOptions FKeptOptions = GraphicOptions();
  const qint32 FKeptSnap = ElementEditorOptions().SnapDistance;
  const TQL_ExportParams FKeptParams = ExportParams();
};

// Every dialog has its entry with a text, opens on the window's graphic and closes through its
// own button; its picture as the window shows it, in English and German.
TEST_P(GraphicWindowDialogs, EveryDialogOpensFromItsMenuEntryOnTheWindowsGraphic) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the dialogs do not touch the database";
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    SCOPED_TRACE(suffix);
    UserLanguage = language;
    TMethGraphicWindow* form = OpenWindow();
    ASSERT_NE(form, nullptr);
    TGClass_Graphic* graphic = form->Graphic();
    const QString lang = QLatin1String(suffix);
    const auto picture = [&](QWidget& ADialog, const char* AName) {
      EXPECT_FALSE(SaveTestPicture(ADialog, QStringLiteral("methods_graphic_window_dialog_%1_%2")
                                                .arg(QLatin1String(AName), lang))
                       .isEmpty());
    };
    EXPECT_TRUE(RunEntry<TDLG_GRF_ExportPoly>(form, "GraphicExportMenu", "ActExportPolylines", [&](TDLG_GRF_ExportPoly& d) {
      EXPECT_EQ(d.QuarloGrafik, graphic);
      // The cross-section's line: the global coordinates are offered.
      EXPECT_TRUE(d.RBGlobal->isVisible());
      picture(d, "export_polylines");
      return Click(d.BTEnd), d.result();
    }));
    EXPECT_TRUE(RunEntry<TDLG_GRF_ImportPoly>(form, "GraphicExportMenu", "ActImportPolylines", [&](TDLG_GRF_ImportPoly& d) {
      EXPECT_EQ(d.QuarloGrafik, graphic);
      picture(d, "import_polylines");
      return Click(d.BTEnd), d.result();
    }));
    EXPECT_TRUE(RunEntry<TDLG_GRF_ImportGOK>(form, "GraphicExportMenu", "ActImportBoundary", [&](TDLG_GRF_ImportGOK& d) {
      EXPECT_EQ(d.QuarloGrafik, graphic);
      picture(d, "import_boundary");
      return Click(d.BTEnd), d.result();
    }));
    EXPECT_TRUE(RunEntry<TDLG_GRF_ExportBild>(form, "GraphicExportMenu", "ActExportGraphic", [&](TDLG_GRF_ExportBild& d) {
      // The DXF row with its options.
      d.CbxFileTypes->setCurrentIndex(0);
      EXPECT_TRUE(d.RBDXFBlocks->isVisible());
      picture(d, "export_graphic_dxf");
      return ClickCancel(d);
    }));
    EXPECT_TRUE(RunEntry<TDLG_GRF_ProjectionSystem>(form, "GraphicOptionsMenu", "ActProjection",
                                                    [&](TDLG_GRF_ProjectionSystem& d) {
                                                      // The page's own parameters are shown.
                                                      EXPECT_DOUBLE_EQ(d.EdPapX->value(), 5.0);
                                                      picture(d, "projection");
                                                      return ClickCancel(d);
                                                    }));
    EXPECT_TRUE(RunEntry<TDLG_GRF_ObjectSnap>(form, "GraphicOptionsMenu", "ActSnap", [&](TDLG_GRF_ObjectSnap& d) {
      picture(d, "snap");
      return ClickCancel(d);
    }));
    EXPECT_TRUE(RunEntry<TDLG_GRF_SectionToolConfig>(form, "GraphicOptionsMenu", "ActSectionToolOptions",
                                                     [&](TDLG_GRF_SectionToolConfig& d) {
                                                       picture(d, "section_tool");
                                                       return ClickCancel(d);
                                                     }));
    EXPECT_TRUE(RunEntry<TDLG_GRF_Umgebung>(form, "GraphicOptionsMenu", "ActPreferences", [&](TDLG_GRF_Umgebung& d) {
      picture(d, "preferences");
      return ClickCancel(d);
    }));
    // The menus' texts in the language.
    auto* options = form->MenuBar()->findChild<QMenu*>(QStringLiteral("GraphicOptionsMenu"));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->title(), ResStr(32000));
    for (QAction* a : options->actions())
      if (!a->isSeparator()) {
        EXPECT_TRUE(a->text().endsWith(QStringLiteral("..."))) << a->text().toStdString();
      }
    options->popup(form->mapToGlobal(QPoint(0, 0)));
    RunPosted();
    EXPECT_FALSE(SaveTestPicture(*options, QStringLiteral("methods_graphic_window_options_menu_%1").arg(QLatin1String(suffix)))
                     .isEmpty());
    options->hide();
    auto* exports = form->MenuBar()->findChild<QMenu*>(QStringLiteral("GraphicExportMenu"));
    ASSERT_NE(exports, nullptr);
    exports->popup(form->mapToGlobal(QPoint(0, 0)));
    RunPosted();
    EXPECT_FALSE(SaveTestPicture(*exports, QStringLiteral("methods_graphic_window_export_menu_%1").arg(QLatin1String(suffix)))
                     .isEmpty());
    exports->hide();
    // Nothing was changed by opening and closing.
    EXPECT_EQ(graphic->GetGraphicObjects()->ElementCount(), 2);
    FWindow.reset();
  }
}

// The polyline goes out to a line file: in paper coordinates (hundredths of a centimetre) even
// with the page's projection on (switched on in its dialog), or in projection coordinates, from which it comes back as a
// new polyline on the same points, with its node in the tree, one undo step.
TEST_P(GraphicWindowDialogs, APolylineGoesOutToALineFileAndComesBackOnItsPoints) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the dialogs do not touch the database";
  TMethGraphicWindow* form = OpenWindow();
  ASSERT_NE(form, nullptr);
  TGClass_Graphic* graphic = form->Graphic();
  // The page's projection switched on in its dialog: the elements take their world points.
  ASSERT_TRUE(RunEntry<TDLG_GRF_ProjectionSystem>(form, "GraphicOptionsMenu", "ActProjection", [&](TDLG_GRF_ProjectionSystem& d) {
    if (!d.CBIsOn->isChecked()) Toggle(d.CBIsOn);
    return ClickOK(d);
  }));
  ASSERT_TRUE(graphic->GetGraphicPage()->GetProjectionParams()->UseProjection());
  TGClass_GraphicObjects* elements = graphic->GetGraphicObjects();
  ASSERT_EQ(elements->ElementCount(), 2);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The points of a line file (the rectangle is no polyline: one polyline, two ENDs).
  const auto pointsOf = [](const QString& AText) {
    QList<QPointF> points;
    static const QRegularExpression pair(QStringLiteral("^\\s*(-?[0-9]+\\.[0-9]{5})\\s+(-?[0-9]+\\.[0-9]{5})\\s*$"));
    for (const QString& line : AText.split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts))
      if (const QRegularExpressionMatch m = pair.match(line); m.hasMatch())
        points << QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
    EXPECT_EQ(AText.count(QStringLiteral("END")), 2) << AText.toStdString();
    return points;
  };
  const auto exportAs = [&](int ACoordinates, const QString& AFile) {
    FDialogs->SaveAnswer = AFile;
    EXPECT_TRUE(RunEntry<TDLG_GRF_ExportPoly>(form, "GraphicExportMenu", "ActExportPolylines", [&](TDLG_GRF_ExportPoly& d) {
      Toggle(d.RGCoord->button(ACoordinates));
      if (d.CBStoreS->isChecked()) Toggle(d.CBStoreS);
      Click(d.BTSaveFile);
      return Click(d.BTEnd), d.result();
    }));
    return ReadText(AFile);
  };
  const QList<QPointF> paper = pointsOf(exportAs(0, dir.filePath(QStringLiteral("paper.lin"))));
  ASSERT_EQ(paper.size(), 3);
  EXPECT_EQ(paper[1], QPointF(900, 1300));
  const QString file = dir.filePath(QStringLiteral("world.lin"));
  const QList<QPointF> world = pointsOf(exportAs(1, file));
  ASSERT_EQ(world.size(), 3);
  EXPECT_NE(world[1], QPointF(900, 1300)) << "projection coordinates";
  // Back into the page.
  FDialogs->OpenAnswer = file;
  bool added = false;
  ASSERT_TRUE(RunEntry<TDLG_GRF_ImportPoly>(form, "GraphicExportMenu", "ActImportPolylines", [&](TDLG_GRF_ImportPoly& d) {
    Click(d.BTLoadFile);
    EXPECT_TRUE(d.NewPolys && d.NewPolys->ElementCount() == 1);
    EXPECT_TRUE(d.BTNimmPl->isEnabled());
    SaveTestPicture(d, QStringLiteral("methods_graphic_window_dialog_import_polylines_read"));
    Click(d.BTNimmPl);
    added = d.WasImported;
    return Click(d.BTEnd), d.result();
  }));
  EXPECT_TRUE(added);
  ASSERT_EQ(elements->ElementCount(), 3);
  auto* original = dynamic_cast<TGClass_DrawPolyLine*>(elements->Element(1));
  auto* imported = dynamic_cast<TGClass_DrawPolyLine*>(elements->Element(2));
  ASSERT_NE(original, nullptr);
  ASSERT_NE(imported, nullptr);
  ASSERT_EQ(imported->PolyPoints()->PointCount(), 3);
  for (qint32 k = 0; k < 3; ++k) {
    EXPECT_NEAR(imported->PolyPoints()->PointAt(k)->X(), original->PolyPoints()->PointAt(k)->X(), 1) << k;
    EXPECT_NEAR(imported->PolyPoints()->PointAt(k)->Y(), original->PolyPoints()->PointAt(k)->Y(), 1) << k;
  }
  EXPECT_EQ(imported->SignOutLine()->OutLine()->Color(), 0u) << "black once added";
  // The page shows it: its node in the tree, the document changed, one undo step.
  EXPECT_TRUE(imported->TreeViewUI_HasConnection());
  EXPECT_TRUE(graphic->IsBadGraph);
  EXPECT_TRUE(graphic->GetBackStepMenuName().contains(ResStr(1443))) << graphic->GetBackStepMenuName().toStdString();
  EXPECT_FALSE(SaveTestPicture(*FWindow, QStringLiteral("methods_graphic_window_imported_polyline")).isEmpty());
}

// The layer boundary read from a point file lies on the cross-section: as anchor symbols, or
// as the boundary polyline, each added with its node and an undo step.
TEST_P(GraphicWindowDialogs, ALayerBoundaryComesOntoTheCrossSection) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the dialogs do not touch the database";
  TMethGraphicWindow* form = OpenWindow();
  ASSERT_NE(form, nullptr);
  TGClass_Graphic* graphic = form->Graphic();
  TGClass_GraphicObjects* elements = graphic->GetGraphicObjects();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("gok.pnt"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1 10.00000 5.00000 99.00000\r\n2 60.00000 -5.00000 98.00000\r\n3 500.00000 0.00000 90.00000\r\nEND\r\n");
  }
  FDialogs->OpenAnswer = file;
  ASSERT_TRUE(RunEntry<TDLG_GRF_ImportGOK>(form, "GraphicExportMenu", "ActImportBoundary", [&](TDLG_GRF_ImportGOK& d) {
    Click(d.BTLoadFile);
    EXPECT_TRUE(d.NewPoly && d.NewPoly->PolyPoints()->PointCount() == 2) << "the third point lies beyond the line";
    SaveTestPicture(d, QStringLiteral("methods_graphic_window_dialog_import_boundary_read"));
    Click(d.BTNimmPl);
    return Click(d.BTEnd), d.result();
  }));
  ASSERT_EQ(elements->ElementCount(), 3);
  auto* boundary = dynamic_cast<TGClass_DrawPolyLine*>(elements->Element(2));
  ASSERT_NE(boundary, nullptr);
  EXPECT_EQ(boundary->PolyPoints()->PointAt(0)->Y(), 310);
  EXPECT_TRUE(boundary->TreeViewUI_HasConnection());
  EXPECT_TRUE(graphic->GetBackStepMenuName().contains(ResStr(1496))) << graphic->GetBackStepMenuName().toStdString();
}

// The projection edited in the dialog reaches the page on OK only.
TEST_P(GraphicWindowDialogs, TheProjectionDialogEditsThePageOnOK) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the dialogs do not touch the database";
  TMethGraphicWindow* form = OpenWindow();
  ASSERT_NE(form, nullptr);
  TGClass_ProjectionParams* params = form->Graphic()->GetGraphicPage()->GetProjectionParams();
  const bool wasOn = params->UseProjection();
  const auto edit = [](TDLG_GRF_ProjectionSystem& d) {
    d.EDPrjX->setValue(4500.25);
    Toggle(d.CBIsOn);
  };
  ASSERT_TRUE(RunEntry<TDLG_GRF_ProjectionSystem>(form, "GraphicOptionsMenu", "ActProjection", [&](TDLG_GRF_ProjectionSystem& d) {
    edit(d);
    return ClickCancel(d);
  }));
  EXPECT_EQ(params->UseProjection(), wasOn) << "Cancel keeps the page";
  EXPECT_NE(params->WorldPosX(), 4500.25);
  ASSERT_TRUE(RunEntry<TDLG_GRF_ProjectionSystem>(form, "GraphicOptionsMenu", "ActProjection", [&](TDLG_GRF_ProjectionSystem& d) {
    edit(d);
    return ClickOK(d);
  }));
  params = form->Graphic()->GetGraphicPage()->GetProjectionParams();
  EXPECT_EQ(params->UseProjection(), !wasOn);
  EXPECT_DOUBLE_EQ(params->WorldPosX(), 4500.25);
  EXPECT_TRUE(form->Graphic()->IsBadGraph);
}

// The snap distance in millimetres: the elements' corners catch the mouse within it.
TEST_P(GraphicWindowDialogs, TheSnapDistanceChosenIsTheOneTheElementsSnapWithin) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the dialogs do not touch the database";
  TMethGraphicWindow* form = OpenWindow();
  ASSERT_NE(form, nullptr);
  TGClass_Graphic* graphic = form->Graphic();
  // 4 mm beside the rectangle's top left corner (300, 400).
  const auto snapsFrom = [&](QPoint AAt) {
    QPoint p = AAt;
    graphic->Q4_FindASnap(nullptr, p);
    return p == QPoint(300, 400);
  };
  EXPECT_FALSE(snapsFrom(QPoint(340, 440))) << "2 mm at the start";
  ASSERT_TRUE(RunEntry<TDLG_GRF_ObjectSnap>(form, "GraphicOptionsMenu", "ActSnap", [&](TDLG_GRF_ObjectSnap& d) {
    EXPECT_EQ(d.REAbstand->value(), 2);
    d.REAbstand->setValue(5);
    return ClickOK(d);
  }));
  EXPECT_EQ(ElementEditorOptions().SnapDistance, 50);
  EXPECT_TRUE(snapsFrom(QPoint(340, 440)));
  EXPECT_FALSE(snapsFrom(QPoint(351, 400)));
  // Cancel keeps it.
  ASSERT_TRUE(RunEntry<TDLG_GRF_ObjectSnap>(form, "GraphicOptionsMenu", "ActSnap", [&](TDLG_GRF_ObjectSnap& d) {
    EXPECT_EQ(d.REAbstand->value(), 5);
    d.REAbstand->setValue(1);
    return ClickCancel(d);
  }));
  EXPECT_EQ(ElementEditorOptions().SnapDistance, 50);
}

// The join-layers options chosen are the ones the section tool reads as it joins.
TEST_P(GraphicWindowDialogs, TheJoinLayersOptionsReachTheSectionTool) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the dialogs do not touch the database";
  TMethGraphicWindow* form = OpenWindow();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(RunEntry<TDLG_GRF_SectionToolConfig>(form, "GraphicOptionsMenu", "ActSectionToolOptions",
                                                   [&](TDLG_GRF_SectionToolConfig& d) {
                                                     Toggle(d.RBCenter);
                                                     if (!d.CBAutoConnect2->isChecked()) Toggle(d.CBAutoConnect2);
                                                     return ClickOK(d);
                                                   }));
  const TSectionToolSettings read = ReadSectionToolSettings();
  EXPECT_EQ(read.ConnectionBorder, stb_CenterLines);
  EXPECT_TRUE(read.AutoConnect);
}

// The preferences put the tree and its frames right of the page and back.
TEST_P(GraphicWindowDialogs, ThePreferencesPutTheObjectPropertiesOnTheSideChosen) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the dialogs do not touch the database";
  TMethGraphicWindow* form = OpenWindow();
  ASSERT_NE(form, nullptr);
  QWidget* panel = form->EditPanel();
  QWidget* view = form->View();
  ASSERT_LT(panel->x(), view->x()) << "left at the start";
  for (const bool right : {true, false}) {
    SCOPED_TRACE(right);
    ASSERT_TRUE(RunEntry<TDLG_GRF_Umgebung>(form, "GraphicOptionsMenu", "ActPreferences", [&](TDLG_GRF_Umgebung& d) {
      Toggle(right ? d.RBRight : d.RBLeft);
      return ClickOK(d);
    }));
    RunPosted();
    EXPECT_EQ(GraphicOptions().PropertyAlign, right ? 1 : 0);
    EXPECT_EQ(panel->x() > view->x(), right);
    EXPECT_GT(panel->width(), 100);
    EXPECT_GT(view->width(), 200);
    if (right) {
      EXPECT_FALSE(SaveTestPicture(*FWindow, QStringLiteral("methods_graphic_window_properties_right")).isEmpty());
    }
  }
}

// The window's DXF export in the DXF options of the picture export: ogrinfo reads the
// rectangle's and the polyline's lines on their layer at the coordinates of the chosen unit,
// the page's top at the page's height; blocks or not, the same entities.
TEST_P(GraphicWindowDialogs, TheDXFExportIsReadByOgrinfoInTheUnitAndStructureChosen) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the export does not touch the database";
  TMethGraphicWindow* form = OpenWindow();
  ASSERT_NE(form, nullptr);
  if (!RunTestTool(QStringLiteral("ogrinfo"), {QStringLiteral("--version")}).Found) GTEST_SKIP() << "ogrinfo is missing";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The rectangle filled: its area is a hatch of its own beside its outline.
  auto* rectangle = dynamic_cast<TGClass_DrawRectangle*>(form->Graphic()->GetGraphicObjects()->Element(0));
  ASSERT_NE(rectangle, nullptr);
  TGClass_GraphicSign* fill = rectangle->SignOutLine()->Sign();
  fill->SignDefs()->MainSign(1)->SetIndex(1);
  fill->Colors()->SetTransparent(false);
  ASSERT_TRUE(fill->HasSolidHatch());
  // The options a former session stored (the program reads them at their first use; the
  // options in memory start afresh with every test): the dialog shows them.
  RegWriteBool(QStringLiteral("ChildWindows\\GRFMAIN"), QStringLiteral("Graphic"), QStringLiteral("DXFExportBlockStructure"), false);
  RegWriteInteger(QStringLiteral("ChildWindows\\GRFMAIN"), QStringLiteral("Graphic"), QStringLiteral("DXFExportScale"), 10);
  FDialogs->SaveAnswer = dir.filePath(QStringLiteral("stored.dxf"));
  ASSERT_TRUE(RunEntry<TDLG_GRF_ExportBild>(form, "GraphicExportMenu", "ActExportGraphic", [&](TDLG_GRF_ExportBild& d) {
    d.CbxFileTypes->setCurrentIndex(0);
    EXPECT_TRUE(d.RBDXFLiniear->isChecked());
    EXPECT_TRUE(d.RBmm->isChecked());
    return ClickOK(d);
  }));
  const QString stored = ReadText(dir.filePath(QStringLiteral("stored.dxf")));
  EXPECT_FALSE(stored.contains(QStringLiteral("\nINSERT\n")));
  EXPECT_TRUE(stored.contains(QStringLiteral("\n60.0000\n"))) << "the rectangle's right edge in millimetres";
  struct TCase {
    const char* Name;
    QRadioButton* TDLG_GRF_ExportBild::* Unit;
    bool Blocks;
    bool RemoveSolids;
    double Divisor;
  };
  const TCase cases[] = {{"tenth_mm_blocks", &TDLG_GRF_ExportBild::RBcmm, true, false, 1},
                         {"mm_linear", &TDLG_GRF_ExportBild::RBmm, false, false, 10},
                         {"cm_blocks_without_solids", &TDLG_GRF_ExportBild::RBcm, true, true, 100},
                         {"mm_linear_without_solids", &TDLG_GRF_ExportBild::RBmm, false, true, 10}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString file = dir.filePath(QLatin1String(c.Name) + QStringLiteral(".dxf"));
    FDialogs->SaveAnswer = file;
    ASSERT_TRUE(RunEntry<TDLG_GRF_ExportBild>(form, "GraphicExportMenu", "ActExportGraphic", [&](TDLG_GRF_ExportBild& d) {
      d.CbxFileTypes->setCurrentIndex(0);
      EXPECT_TRUE(d.RGDXF->isVisible());
      Toggle(c.Blocks ? d.RBDXFBlocks : d.RBDXFLiniear);
      Toggle(d.*c.Unit);
      if (d.CBDXFRemSolid->isChecked() != c.RemoveSolids) Toggle(d.CBDXFRemSolid);
      return ClickOK(d);
    }));
    ASSERT_TRUE(QFileInfo::exists(file)) << "nothing written";
    const TToolRun run = RunTestTool(QStringLiteral("ogrinfo"), {QStringLiteral("-ro"), QStringLiteral("-al"), ToolFileArgument(file)});
    ASSERT_TRUE(run.Ok) << run.Err.toStdString();
    const QString out = QString::fromUtf8(run.Out);
    static const QRegularExpression count(QStringLiteral("Feature Count: (\\d+)"));
    const QRegularExpressionMatch m = count.match(out);
    ASSERT_TRUE(m.hasMatch()) << out.toStdString();
    // The rectangle's outline and area (unless without solids), the polyline; each block's
    // reference is one feature of its entities.
    const int features = c.Blocks || c.RemoveSolids ? 2 : 3;
    EXPECT_EQ(m.captured(1).toInt(), features) << out.toStdString();
    EXPECT_EQ(out.contains(QStringLiteral("POLYGON ((")), !c.RemoveSolids) << out.toStdString();
    // The rectangle's corners: x 300 to 600, y 2970 - 400 = 2570 to 2270 (in 0.1 mm); the
    // polyline's middle point (900, 2970 - 1300).
    QList<QPointF> read;
    static const QRegularExpression pairs(QStringLiteral("(-?[0-9.]+) (-?[0-9.]+)"));
    for (const QString& line : out.split(u'\n'))
      if (static const QRegularExpression shape(QStringLiteral("^\\s*(LINESTRING|POLYGON|GEOMETRYCOLLECTION) \\("));
          shape.match(line).hasMatch())
        for (const QRegularExpressionMatch& p : pairs.globalMatch(line))
          read << QPointF(p.captured(1).toDouble(), p.captured(2).toDouble());
    const auto has = [&](double AX, double AY) {
      const QPointF want(AX / c.Divisor, AY / c.Divisor);
      for (const QPointF& q : read)
        if (std::abs(q.x() - want.x()) < 1e-6 && std::abs(q.y() - want.y()) < 1e-6) return true;
      return false;
    };
    EXPECT_TRUE(has(300, 2570) && has(600, 2570) && has(600, 2270) && has(300, 2270)) << out.toStdString();
    EXPECT_TRUE(has(900, 1670) && has(700, 1070)) << out.toStdString();
    EXPECT_EQ(out.count(QStringLiteral("Layer (String) = Layer_1")), features) << out.toStdString();
    EXPECT_EQ(ReadText(file).contains(QStringLiteral("\nINSERT\n")), c.Blocks);
    EXPECT_EQ(DXFExportSettings().BlockStructure, c.Blocks);
  }
}

// A copy of the selection takes its picture with it only while the editor copies metafiles,
// at the metafile scale when that is to be used.
TEST_P(GraphicWindowDialogs, ACopyTakesThePictureAlongOnlyWithTheMetafileOption) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the copy does not touch the database";
  TMethGraphicWindow* form = OpenWindow();
  ASSERT_NE(form, nullptr);
  TGraphicEditorView* view = form->View();
  form->Graphic()->SetSelectionToThis(form->Graphic()->GetGraphicObjects()->Element(0));
  struct TCase {
    bool Metafile;
    bool UseScale;
    double Scale;
    int Width;  // of the picture of the 300 page units wide rectangle; 0: none
  };
  for (const TCase& c : {TCase{true, false, 0.5, 300}, TCase{false, false, 1, 0}, TCase{true, true, 0.5, 150},
                         TCase{true, true, 2, 600}, TCase{true, true, -1, 300}}) {
    SCOPED_TRACE(c.Width);
    GraphicOptions().WMFToClipBoard = c.Metafile;
    GraphicOptions().UseScale = c.UseScale;
    GraphicOptions().Scale = c.Scale;
    QApplication::clipboard()->clear();
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(view, &copy);
    RunPosted();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->formats().isEmpty()) << "the elements are copied";
    EXPECT_EQ(data->hasImage(), c.Metafile);
    if (c.Metafile) {
      EXPECT_NEAR(QApplication::clipboard()->image().width(), c.Width, 3);
    }
  }
}

// The metafile export at the editor's metafile scale when it is to be used: emf2svg reads a
// picture twice the size at scale 2.
TEST_P(GraphicWindowDialogs, TheMetafileExportTakesTheScaleWhenItIsToBeUsed) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the export does not touch the database";
  TMethGraphicWindow* form = OpenWindow();
  ASSERT_NE(form, nullptr);
  if (!RunTestTool(QStringLiteral("emf2svg-conv"), {QStringLiteral("--version")}).Found) GTEST_SKIP() << "emf2svg is missing";
  QTemporaryDir dir;
  const auto exported = [&](bool AUse, double AScale) {
    GraphicOptions().UseScale = AUse;
    GraphicOptions().Scale = AScale;
    const QString emf = dir.filePath(QStringLiteral("page_%1_%2.emf").arg(int(AUse)).arg(AScale));
    FDialogs->SaveAnswer = emf;
    EXPECT_TRUE(RunEntry<TDLG_GRF_ExportBild>(form, "GraphicExportMenu", "ActExportGraphic", [&](TDLG_GRF_ExportBild& d) {
      d.CbxFileTypes->setCurrentIndex(5);
      return ClickOK(d);
    }));
    const QString svg = emf + QStringLiteral(".svg");
    const TToolRun conv = RunTestTool(QStringLiteral("emf2svg-conv"),
                                      {QStringLiteral("-i"), ToolFileArgument(emf), QStringLiteral("-o"), ToolFileArgument(svg)});
    EXPECT_TRUE(conv.Ok) << conv.Err.toStdString();
    static const QRegularExpression width(QStringLiteral("<svg[^>]*\\bwidth=\"([0-9.]+)"));
    const QRegularExpressionMatch m = width.match(ReadText(svg));
    return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
  };
  const double plain = exported(false, 2);
  ASSERT_GT(plain, 0);
  EXPECT_NEAR(exported(true, 2), 2 * plain, plain * 0.02);
  EXPECT_NEAR(exported(true, 1), plain, plain * 0.02);
}

INSTANTIATE_TEST_SUITE_P(Servers, GraphicWindowDialogs, QUARLO_NAVIGATION_SERVERS);
}  // namespace
