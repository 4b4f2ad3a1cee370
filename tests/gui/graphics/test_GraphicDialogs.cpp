// The graphic editor's exchange and option dialogs: their rules without widgets (file points
// to paper points, unit rows, the drawing-area limit, the resolution coupling, the undo
// limits, the settings written to the store) and the dialogs themselves, offscreen, each
// with its picture.
#include <gtest/gtest.h>

#include "graphics/primitives/TG_UserPalettes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <string_view>

#include "base/EXT_INIT.h"
#include "base/FakeDialogs.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/elements/TG_DrawSymbol.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/primitives/TG_Colors.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "graphics/sections/TG_Section.h"
#include "gui/graphics/TG_GraphicExchangeDialogs.h"
#include "gui/graphics/TG_GraphicOptionDialogs.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/Registry.h"
#include "support/TestPictures.h"
#include "support/DialogButtons.h"
#include "support/ProgressDouble.h"
#include "support/TestFiles.h"

namespace {

// Runs the export, import and option dialogs offscreen against a fresh graphic document, an
// in-memory registry and message boxes answered by a fake. The tests share one path: hand the
// dialog its document or work record, activate or show it, operate its public controls, then
// compare the document, the written files, the recorded messages and the stored settings. SetUp
// installs the store and the style tables before the document is created, and TearDown releases
// the document before those tables. Tests that check visibility show the dialog first, since a
// child of a hidden window does not count as visible in Qt.
class GraphicDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicDocumentClasses();
    if (!StringResources()) LoadAllStringResources();
    UserLanguage = gstr_english;
    InitStdColorPalette();
    InitStdPenStyles();
    InitStdBrushStyles();
    auto store = std::make_unique<TMemRegistryStore>();
    // The raw pointer is taken before the move, because ownership passes to the registry on the
    // next line while the tests still need to look into the store.
    Store = store.get();
    SetUserRegistry(std::move(store));
    graphic = TGClass_Graphic::CreateRoot();
  }
  void TearDown() override {
    // The document goes first, while the style, sign and symbol tables still exist.
    graphic.reset();
    // The preferences' OK builds these again.
    FreeUserPalettes();
    FreeSignRegistry();
    FreeSymbolRegistry();
    FreeStdBrushStyles();
    FreeStdPenStyles();
  }
  // Looks straight into the store, past the settings kept in memory, so a test can tell a value
  // that was written from one that was merely set. An empty result means the name was not written,
  // which differs from a stored 0.
  std::optional<qint32> StoredInt(const QString& section, const QString& name) const {
    const auto v = Store->Load().ReadValue(QStringLiteral("SOFTWARE\\Quarlo-System\\ChildWindows\\GRFMAIN\\") + section, name);
    if (!v) return std::nullopt;
    return v->Integer;
  }
  // Not owned: it points into the store that SetUserRegistry took over, and is good as long as
  // that store stays installed.
  TMemRegistryStore* Store = nullptr;
  TQuarloPtr<TGClass_Graphic> graphic;
  TFakeDialogs dialogs;
};

TEST_F(GraphicDialogs, RulesWithoutWidgets) {
  // The quotient is rounded to the nearest integer: 300 * 2970 / 254 is 3507.9 and gives 3508, and
  // 1000 * 254 / 2970 is 85.5 and gives 86. The picture export uses the same pairs to couple
  // pixels and DPI.
  EXPECT_EQ(MulDivRound(300, 2970, 254), 3508);
  EXPECT_EQ(MulDivRound(1000, 254, 2970), 86);
  EXPECT_EQ(MulDivRound(1000, 254, 0), 0) << "a page without size divides by nothing";
  struct {
    qint32 edit, steps;
  } undo[] = {{0, 1}, {5, 6}, {19, 20}, {20, 11}, {-2, 11}};
  for (auto c : undo) EXPECT_EQ(UndoStepCountOfEdit(c.edit), c.steps) << c.edit;
  // The edit is in kilobytes and the result in bytes: 100 * 1024 = 102400. Just outside the range,
  // at 99 and 500001, the result is 5000 kB.
  EXPECT_EQ(UndoMemoryOfEdit(100), 102400);
  EXPECT_EQ(UndoMemoryOfEdit(99), 5000 * 1024);
  EXPECT_EQ(UndoMemoryOfEdit(500001), 5000 * 1024);

  TGClass_GraphicPage* page = graphic->GetGraphicPage();
  qint32 x = 0, y = 0;
  page->GetProjectionParams()->SetUseProjection(false);
  ASSERT_TRUE(ImportPointToPaper(*page, 1.5, 2, 5, x, y));
  EXPECT_EQ(QPoint(x, y), QPoint(150, 200)) << "centimetres without the projection: DelUnit not applied";
  // 1e12 does not fit the 32-bit paper coordinate. The call reports failure and sets both outputs
  // to 0, so the 150 and 200 of the call before do not linger.
  EXPECT_FALSE(ImportPointToPaper(*page, 1e12, 0, 1, x, y));
  EXPECT_EQ(QPoint(x, y), QPoint(0, 0));
  TGClass_ProjectionParams* p = page->GetProjectionParams();
  p->SetUseProjection(true), p->SetPaperPosX(100), p->SetPaperPosY(200), p->SetWorldPosX(1000), p->SetWorldPosY(0);
  p->SetScaleX(0.5), p->SetScaleY(0.5), p->SetXDirectionRight(true), p->SetYDirectionDown(true);
  // With the projection on, the factor 5 counts. For x, 210 * 5 = 1050, less the world position
  // 1000 is 50, divided by the scale 0.5 is 100, plus the paper position 100 is 200. For y, 10 * 5
  // = 50, divided by 0.5 is 100, plus 200 is 300.
  ASSERT_TRUE(ImportPointToPaper(*page, 210, 10, 5, x, y));
  EXPECT_EQ(QPoint(x, y), QPoint(100 + 100, 200 + 100)) << "file x 5 through the projection";

  TQuarloPtr<TGClass_ProjectionUnits> units = TGClass_ProjectionUnits::CreateRoot();
  units->AddUnit(1, QStringLiteral("old"));
  // The rows replace the whole list, so "old" disappears. Rows whose factor is 0, empty or not a
  // number are dropped; the names of the remaining two are trimmed and cut to 20 characters.
  ApplyUnitRows(*units, {{QStringLiteral("0"), QStringLiteral("zero")},
                         {QString(), QStringLiteral("empty")},
                         {QStringLiteral("abc"), QStringLiteral("none")},
                         {QStringLiteral("1000"), QStringLiteral("  m  ")},
                         {QStringLiteral("0.01"), QStringLiteral("a name far longer than twenty")}});
  ASSERT_EQ(units->Units().size(), 2);
  EXPECT_EQ(units->Units()[0]->ProjectionUnitName(), QStringLiteral("m"));
  EXPECT_DOUBLE_EQ(units->Units()[0]->ProjectionUnitFactor(), 1000);
  EXPECT_EQ(units->Units()[1]->ProjectionUnitName(), QStringLiteral("a name far longer th"));
  // The limit itself is still allowed; the first hundredth above it is not.
  EXPECT_TRUE(DrawingAreaValueAllowed(1000));
  EXPECT_FALSE(DrawingAreaValueAllowed(1000.01));

  // The setters change the setting in memory and write it to the store in the same call; a false
  // flag is stored as 0, not left out.
  SetDXFExportScale(10);
  SetDXFExportBlockStructure(false);
  EXPECT_EQ(DXFExportSettings().Scale, 10);
  EXPECT_EQ(StoredInt(QStringLiteral("Graphic"), QStringLiteral("DXFExportScale")), 10);
  EXPECT_EQ(StoredInt(QStringLiteral("Graphic"), QStringLiteral("DXFExportBlockStructure")), 0);
}

TEST_F(GraphicDialogs, PictureExportOptions) {
  TDLG_GRF_ExportBild d;
  // WMF is not among the six formats offered, so activation falls back to row 0 and also writes
  // DXF into the work record. Without that write the record would disagree with the list.
  d.WorkEP.FileType = eft_WMF;
  d.WorkEP.CurMaxSize = 2970;
  // With -1 here the resolution comes from the DPI and the page size: 300 * 2970 / 254 gives the
  // 3508 checked below.
  d.WorkEP.PortalResolution = -1;
  d.WorkEP.DPI = 300;
  d.Activate();
  EXPECT_EQ(d.CbxFileTypes->currentIndex(), 0);
  EXPECT_EQ(d.CbxFileTypes->currentText(), QStringLiteral("DXF-File"));
  EXPECT_EQ(d.WorkEP.FileType, eft_DXF);
  EXPECT_EQ(d.CbxFileTypes->count(), 6);
  EXPECT_EQ(d.EDRes->value(), 3508);
  // The two edits follow each other. Entering 1000 pixels recalculates the DPI as 1000 * 254 /
  // 2970, rounded to 86.
  d.EDRes->setValue(1000);
  EXPECT_EQ(d.EDDPI->value(), 86);
  // From here on visibility is checked, which needs a shown window. Each selected row swaps the
  // option groups: EMF hides them together with the "no options" label, while row 4 shows that
  // label.
  d.show();
  EXPECT_TRUE(d.RGDXF->isVisible());
  EXPECT_FALSE(d.RGColor->isVisible());
  d.SelectFormatRow(5);
  EXPECT_EQ(d.WorkEP.FileType, eft_EMF);
  EXPECT_FALSE(d.RGDXF->isVisible());
  EXPECT_FALSE(d.RGColor->isVisible());
  EXPECT_FALSE(d.EDRes->isVisible());
  EXPECT_FALSE(d.LB_NoOptions->isVisible());
  d.SelectFormatRow(4);
  EXPECT_TRUE(d.LB_NoOptions->isVisible());
  d.SelectFormatRow(2);
  EXPECT_TRUE(d.TQu->isEnabled()) << "JPEG quality for JPG";
  EXPECT_TRUE(d.RGColor->isEnabled());
  d.SelectFormatRow(3);
  EXPECT_FALSE(d.TQu->isEnabled());
  EXPECT_FALSE(d.RGColor->isEnabled()) << "PNG keeps its colour depth";
  EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("dialog-export-picture")).isEmpty());

  // The DXF scale is stored as soon as it changes, and Cancel does not take it back.
  d.SelectFormatRow(0);
  EXPECT_FALSE(StoredInt(QStringLiteral("Graphic"), QStringLiteral("DXFExportScale")).has_value()) << "not while set up";
  // The radio button stands for a scale of 100, which the cancelled dialog leaves both in memory
  // and in the store.
  d.RBcm->setChecked(true);
  ClickCancel(d);
  EXPECT_EQ(DXFExportSettings().Scale, 100);
  EXPECT_EQ(StoredInt(QStringLiteral("Graphic"), QStringLiteral("DXFExportScale")), 100);

  TDLG_GRF_ExportBild portal;
  // Without a page size there is nothing to derive pixels from, so the portal resolution of 2000
  // is taken as it is.
  portal.WorkEP.CurMaxSize = 0;
  portal.WorkEP.PortalResolution = 2000;
  portal.WorkEP.FileType = eft_PNG;
  portal.Activate();
  EXPECT_EQ(portal.EDRes->value(), 2000);
  EXPECT_EQ(portal.EDDPI->value(), 10) << "no page size: the DPI edit stays at its least";
  portal.TQu->setValue(40);
  portal.ColorButtons->button(2)->setChecked(true);
  // OK copies the edits into the work record, which is where the caller finds the result.
  ClickOK(portal);
  EXPECT_EQ(portal.WorkEP.MaxRes, 2000);
  EXPECT_EQ(portal.WorkEP.JPGCom, 40);
  EXPECT_EQ(portal.WorkEP.ColRes, 2);
}

TEST_F(GraphicDialogs, SnapAndJoinLayerOptions) {
  TDLG_GRF_ObjectSnap snap;
  EXPECT_EQ(snap.REAbstand->value(), 1);
  // The spin box clamps to its maximum, so 99 becomes 50. Switching on the other mode afterwards
  // puts the distance at 2, whatever was entered before.
  snap.REAbstand->setValue(99);
  EXPECT_EQ(snap.REAbstand->value(), 50);
  snap.SetHelpCtrlClassMode(true);
  EXPECT_EQ(snap.REAbstand->value(), 2);
  EXPECT_FALSE(SaveTestPicture(snap, QStringLiteral("dialog-object-snap")).isEmpty());

  // The stored number selects the radio button and its picture: 2 is RBCenter, 3 is RBOuter and 4
  // is RBContur, with the picture at index number minus one, so 3 shows Im[2].
  RegWriteInteger(QStringLiteral("ChildWindows\\GRFMAIN"), QStringLiteral("SectionTool"), QStringLiteral("ConnectionBorder"), 3);
  TDLG_GRF_SectionToolConfig tool;
  tool.Activate();
  EXPECT_TRUE(tool.RBOuter->isChecked());
  tool.show();
  EXPECT_TRUE(tool.Im[2]->isVisible());
  EXPECT_FALSE(tool.Im[0]->isVisible());
  EXPECT_FALSE(SaveTestPicture(tool, QStringLiteral("dialog-join-layers")).isEmpty());
  // The two controls behave differently on Cancel. The radio choice reaches the settings in memory
  // at once, as 4, while the check box is taken over on OK and is therefore lost here. The store
  // keeps 3 in both respects.
  tool.RBContur->setChecked(true);
  tool.CBAutoFillSign->setChecked(true);
  ClickCancel(tool);
  EXPECT_EQ(SectionToolSettingsInMemory().ConnectionBorder, 4) << "the radio choice stays in memory";
  EXPECT_FALSE(SectionToolSettingsInMemory().AutoFillSign);
  EXPECT_EQ(StoredInt(QStringLiteral("SectionTool"), QStringLiteral("ConnectionBorder")), 3) << "not written";
  // A second dialog opens on the 4 left in memory, although the store still says 3. Its OK then
  // writes the new choice, 2, so that memory and store agree again.
  TDLG_GRF_SectionToolConfig again;
  again.Activate();
  EXPECT_TRUE(again.RBContur->isChecked());
  again.RBCenter->setChecked(true);
  again.CBAutoConnect2->setChecked(true);
  ClickOK(again);
  EXPECT_EQ(StoredInt(QStringLiteral("SectionTool"), QStringLiteral("ConnectionBorder")), 2);
  EXPECT_EQ(StoredInt(QStringLiteral("SectionTool"), QStringLiteral("AutoConnect2")), 1);
  EXPECT_EQ(ReadSectionToolSettings().ConnectionBorder, 2);
}

TEST_F(GraphicDialogs, PreferencesStoreTheUndoLimits) {
  TDLG_GRF_Umgebung d;
  // The count given to the dialog is one more than the steps it reports: 3 becomes "2 steps" in
  // the text, and 4096 bytes become 4 kB.
  d.DlgBSCount = 3;
  d.DlgBSMemory = 4096;
  d.Activate();
  EXPECT_EQ(d.P2_REMaxStep->value(), 5) << "6 steps shown as 5";
  EXPECT_EQ(d.P2_REMaxMem->value(), 5000);
  EXPECT_EQ(d.P2_ActMem->text(), QStringLiteral("(Currently 4 kB memory is occupied by 2 steps.)"));
  EXPECT_EQ(d.P2_REMaxStep->maximum(), kUndoStepEditMax);
  // The colours survive the boxes filling their lists when shown.
  d.show();
  EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("dialog-preferences")).isEmpty());
  d.SetHelpPictureMode(2);
  EXPECT_EQ(d.GetHelpID(), 3227);
  // The undo limit has two forms. The store receives the edit value 0, while the option in memory
  // holds the step count 1, so code that reads the store must convert it with UndoStepCountOfEdit.
  // The marker width is likewise one more in memory, 8 for an edit of 7.
  d.P2_REMaxStep->setValue(0);
  d.P1_EdSelWide->setValue(7);
  d.RBRight->setChecked(true);
  ClickOK(d);
  EXPECT_EQ(GraphicOptions().UndoStepCount, 1);
  EXPECT_EQ(StoredInt(QStringLiteral("Graphic"), QStringLiteral("UndoStepCount")), 0);
  EXPECT_EQ(GraphicOptions().MarkerWide1, 8);
  EXPECT_EQ(StoredInt(QStringLiteral("Graphic"), QStringLiteral("PropertyAlign")), 1);
  // OK reads the colours back from the combo boxes. Those fill their lists when their window
  // appears, so a colour set during activation has to outlast that for these values to come back
  // unchanged.
  EXPECT_EQ(GraphicOptions().FixedSelectionColor, TColorRef(0x50A7FF));
  EXPECT_EQ(GraphicOptions().DefaultSelectionColor, TColorRef(0xC0C0C0));
  EXPECT_EQ(StoredInt(QStringLiteral("Graphic"), QStringLiteral("AnchorPointColor")), 255);
}

TEST_F(GraphicDialogs, PreferencesRebuildTheRegistriesFromTheNewSettings) {
  // The palettes of the old folder are replaced by those of the folder chosen; the sign and
  // symbol registries exist again afterwards with the chosen default library.
  InitSymbolRegistry();
  InitSignRegistry();
  InitUserPalettes();
  // The palette is asked for again after OK and the pointer is not kept, because OK frees the old
  // palettes and builds new ones.
  ASSERT_NE(ActiveUserPalette(), nullptr);
  EXPECT_EQ(ActiveUserPalette()->PaletteFileName, QStringLiteral("USER.PAL"));
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The slash is needed: the folder text is put directly in front of the file name, as the
  // expected palette name below shows.
  const QString folder = dir.path() + QStringLiteral("/");
  TDLG_GRF_Umgebung d;
  d.Activate();
  d.P1_LBPal->setText(folder);
  ASSERT_GE(d.CBDefS->count(), 1);
  // The name is noted before OK, since the check afterwards is that the rebuilt registry uses
  // exactly the library shown in the box.
  const QString library = d.CBDefS->currentText();
  ClickOK(d);
  ASSERT_NE(ActiveUserPalette(), nullptr);
  EXPECT_EQ(ActiveUserPalette()->PaletteFileName, folder + QStringLiteral("USER.PAL"));
  EXPECT_NE(SymbolRegistry(), nullptr);
  ASSERT_NE(SignRegistry(), nullptr);
  EXPECT_EQ(DefaultSignTableName(), library);
}

// A default library whose file cannot be read is refused with the loading error: the dialog
// stays open, the stored choice stays as it was and the registries are not rebuilt.
TEST_F(GraphicDialogs, PreferencesRefuseADefaultLibraryThatCannotBeLoaded) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  {
    // The inner block closes the file, and so flushes its bytes, before the dialog looks at the
    // folder.
    QFile broken(dir.filePath(QStringLiteral("BROKEN.SGN")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a sign library");
  }
  // The hook refers to dir, so it must be gone before dir is. unhook is declared after dir and is
  // therefore destroyed before it, and this also holds when an ASSERT leaves the test early.
  SetSystemLibraryFolderHook([&dir] { return dir.path() + QStringLiteral("/"); });
  struct TUnhook {
    ~TUnhook() { SetSystemLibraryFolderHook({}); }
  } unhook;
  InitSymbolRegistry();
  InitSignRegistry();
  InitUserPalettes();
  // A mark that a rebuilt registry, which reads its list again, would not have.
  SignRegistry()->SGN_List << QStringLiteral("KEPT");
  TDLG_GRF_Umgebung d;
  d.Activate();
  // The box lists a library by its file name without the extension. The broken file is offered
  // like the others, and its content matters when OK tries to load it.
  const int broken = d.CBDefS->findText(QStringLiteral("BROKEN"));
  ASSERT_GE(broken, 0);
  d.CBDefS->setCurrentIndex(broken);
  ClickOK(d);
  // The refusal shows in three places: the dialog is not accepted, one error message names the
  // library, and neither registry nor stored choice has changed.
  EXPECT_NE(d.result(), int(QDialog::Accepted));
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_TRUE(dialogs.Messages[0].Text.contains(ResStrFmt(QX_SignLibNotLoaded, {QStringLiteral("BROKEN")})))
      << dialogs.Messages[0].Text.toStdString();
  EXPECT_EQ(dialogs.Messages[0].DlgType, mtError);
  ASSERT_NE(SignRegistry(), nullptr);
  EXPECT_TRUE(SignRegistry()->SGN_List.contains(QStringLiteral("KEPT"))) << "the registries are not rebuilt";
  // The stored choice still names the built-in table and not BROKEN.
  EXPECT_EQ(RegReadString(QStringLiteral("ChildWindows\\GRFMAIN"), QStringLiteral("UserPalOpt"),
                          QStringLiteral("DefaultSignLIB"), QString()),
            BuiltinTableDescriptor());
}

TEST_F(GraphicDialogs, PolylineExportOffersTheSectionChoicesAndWritesPaperCoordinates) {
  TGClass_Section* section = graphic->MasterCrossNeed();
  // One point gives a section a position but no line, so the global choice stays hidden and there
  // is no line of section to store beside the export.
  section->SectionPoints()->AddPoint(1000, 2000, 0, 0, QString(), -1);
  auto* poly = AddItemOf<TGClass_DrawPolyLine>(graphic->GetGraphicObjects());
  poly->GetBasic()->SetLayer(1);
  // The first pair is the paper position and the second the world position. Quite different values
  // in the two make it visible in the file which pair was exported.
  poly->PolyPoints()->AddPoint(250, 1200, 9999, 9999, false);
  poly->PolyPoints()->AddPoint(400, 1300, 9999, 9999, false);
  poly->SetExtention();
  graphic->GetGraphicPage()->GetProjectionParams()->SetUseProjection(true);
  TDLG_GRF_ExportPoly d;
  // The document has to be set before Activate, which looks at its section to decide which choices
  // to offer.
  d.QuarloGrafik = graphic.get();
  d.Activate();
  d.show();
  EXPECT_FALSE(d.RBGlobal->isVisible()) << "one section point: two coordinate choices";
  EXPECT_FALSE(d.CBStoreS->isChecked());
  EXPECT_FALSE(d.CBStoreS->isEnabled());
  EXPECT_TRUE(d.RGCoord->button(1)->isChecked());
  EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("dialog-export-polylines")).isEmpty());
  QTemporaryDir dir;
  // Button 0 exports paper coordinates in place of the preselected projection coordinates.
  d.RGCoord->button(0)->setChecked(true);
  const QString file = dir.filePath(QStringLiteral("lines.lin"));
  d.SaveFile(file);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // A number opens the line, one point follows per row with five decimals, the first END closes
  // the line and the second closes the file. Rows end in CR LF.
  EXPECT_EQ(f.readAll(), QByteArray("1\r\n250.00000 1200.00000\r\n400.00000 1300.00000\r\nEND\r\nEND\r\n"));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("lines.PNT"))));

  section->SectionPoints()->AddPoint(1030, 2000, 0, 0, QString(), -1);
  TDLG_GRF_ExportPoly withLine;
  withLine.QuarloGrafik = graphic.get();
  withLine.Activate();
  withLine.show();
  EXPECT_TRUE(withLine.RBGlobal->isVisible());
  EXPECT_TRUE(withLine.CBStoreS->isChecked());
  // The line of section goes into a second file of the same base name: prj.lin brings prj.PNT,
  // holding the two section points.
  withLine.SaveFile(dir.filePath(QStringLiteral("prj.lin")));
  QFile pnt(dir.filePath(QStringLiteral("prj.PNT")));
  ASSERT_TRUE(pnt.open(QIODevice::ReadOnly)) << "the line of section beside the line file";
  EXPECT_EQ(pnt.readAll(), QByteArray("1\r\n1000.00000 2000.00000\r\n1030.00000 2000.00000\r\nEND\r\nEND\r\n"));
  withLine.RBGlobal->click();
  EXPECT_FALSE(withLine.CBStoreS->isEnabled());
  // No object frame: the projection check fails with 1 and nothing is written.
  withLine.SaveFile(dir.filePath(QStringLiteral("global.log")));
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_TRUE(dialogs.Messages[0].Text.endsWith(QStringLiteral("Error: 1"))) << dialogs.Messages[0].Text.toStdString();
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("global.LIC"))));
  // The global choice is one of the coordinate choices: another one clicked clears it, and
  // the lines go into a line file again.
  withLine.RGCoord->button(0)->click();
  EXPECT_FALSE(withLine.RBGlobal->isChecked());
  EXPECT_TRUE(withLine.CBStoreS->isEnabled());
  withLine.SaveFile(dir.filePath(QStringLiteral("again.lin")));
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("again.lin"))));
}

// The attribute check counts what the export writes: the lines of the groups as well.
TEST_F(GraphicDialogs, TheAttributeCheckCountsTheLinesInsideGroups) {
  TGClass_Section* section = graphic->MasterCrossNeed();
  section->SectionPoints()->AddPoint(1000, 2000, 0, 0, QString(), -1);
  section->SectionPoints()->AddPoint(1030, 2000, 0, 0, QString(), -1);
  auto* group = AddItemOf<TGClass_GraphicGroup>(graphic->GetGraphicObjects());
  group->GetBasic()->SetLayer(1);
  // Two lines of two points each, placed inside the group and not directly in the document. A
  // count of the top level alone would find none of them.
  for (qint32 y : {1200, 1400}) {
    auto* poly = AddItemOf<TGClass_DrawPolyLine>(group->GetGroupObjects());
    poly->GetBasic()->SetLayer(1);
    poly->PolyPoints()->AddPoint(250, y, 0, -100, false);
    poly->PolyPoints()->AddPoint(400, y, 1000, -100, false);
    poly->SetExtention();
  }
  TDLG_GRF_ExportPoly d;
  d.QuarloGrafik = graphic.get();
  d.Activate();
  d.show();
  ASSERT_TRUE(d.BTCheckAttr->isVisible());
  d.BTCheckAttr->click();
  ASSERT_EQ(dialogs.Messages.size(), 1);
  // A polyline of two points counts as a line, so both members appear in the first pair of numbers
  // and the second pair stays at 0 of 0.
  EXPECT_EQ(dialogs.Messages[0].Text, QStringLiteral("0 of 2 lines and 0 of 0 polylines have attributes."));
}

TEST_F(GraphicDialogs, PolylineImportConvertsAndAsksBeforeClosing) {
  // The line-file reader stands in: two points in file units.
  SetUngenerateLinLoader([](TGClass_Graphic&, const QString&, quint8 ALayer, TGClass_GraphicObjects* ANewPolys,
                            TQL_ELM_UngResult& AResult) {
    auto* p = AddItemOf<TGClass_DrawPolyLine>(ANewPolys);
    p->GetBasic()->SetLayer(ALayer);
    p->SignOutLine()->OutLine()->SetColor(255);
    p->PolyPoints()->AddPoint(0, 0, 1.5, 2, false);
    p->PolyPoints()->AddPoint(0, 0, 3, 4, false);
    AResult.PolyC = 1, AResult.PntC = 2, AResult.MinX = 1.5, AResult.MaxX = 3, AResult.MinY = 2, AResult.MaxY = 4;
  });
  graphic->GetGraphicPage()->GetProjectionParams()->SetUseProjection(false);
  TDLG_GRF_ImportPoly d;
  d.QuarloGrafik = graphic.get();
  d.Activate();
  // Without the projection this factor has no effect: 1.5 and 2 become 150 and 200, not five times
  // as much.
  d.REDel->setValue(5);
  d.LoadFile(QStringLiteral("lines.lin"));
  ASSERT_TRUE(d.NewPolys);
  // The lines read are held by the dialog and are not yet part of the document. While they are
  // held, ending the dialog asks first.
  auto* held = QuarloDynCast<TGClass_DrawPolyLine>(d.NewPolys->Element(0));
  EXPECT_EQ(QPoint(held->PolyPoints()->PointAt(0)->X(), held->PolyPoints()->PointAt(0)->Y()), QPoint(150, 200));
  EXPECT_TRUE(d.BTNimmPl->isEnabled());
  EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("dialog-import-polylines")).isEmpty());
  dialogs.MessageAnswers = {mrNo};
  d.show();
  d.BTEnd->click();
  EXPECT_TRUE(d.isVisible()) << "No keeps the dialog";
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(dialogs.Messages[0].Text.left(20), QStringLiteral("The polylines were n"));
  const qint32 before = graphic->GetGraphicObjects()->ElementCount();
  // Hands the held lines to the document, where their outline gets colour 0. Nothing is held
  // afterwards, so CanClose agrees without a second message.
  d.AddPolylines();
  EXPECT_EQ(graphic->GetGraphicObjects()->ElementCount(), before + 1);
  EXPECT_TRUE(d.WasImported);
  EXPECT_EQ(QuarloDynCast<TGClass_DrawPolyLine>(graphic->GetGraphicObjects()->Element(before))->SignOutLine()->OutLine()->Color(), 0u);
  EXPECT_TRUE(d.CanClose());
  EXPECT_EQ(dialogs.Messages.size(), 1) << "nothing held: closes at once";
}

TEST_F(GraphicDialogs, PolylineImportReadsTheFileThroughTheDocument) {
  // No stand-in: the dialog reads the line file with the document's own reader.
  SetUngenerateLinLoader(nullptr);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("lines.lin"));
  // The reader takes a comma or a blank between the coordinates, and rows that end in a plain line
  // feed.
  ASSERT_NO_FATAL_FAILURE(WriteFileBytes(file, "10\n1.0,2.0\n3.5 4.5\nEND\nEND\n"));
  graphic->GetGraphicPage()->GetProjectionParams()->SetUseProjection(false);
  TDLG_GRF_ImportPoly d;
  d.QuarloGrafik = graphic.get();
  d.Activate();
  d.LoadFile(file);
  ASSERT_TRUE(d.NewPolys);
  ASSERT_EQ(d.NewPolys->ElementCount(), 1);
  auto* poly = QuarloDynCast<TGClass_DrawPolyLine>(d.NewPolys->Element(0));
  ASSERT_NE(poly, nullptr);
  EXPECT_EQ(poly->PolyPoints()->PointCount(), 2);
  EXPECT_EQ(d.UngResult.PolyC, 1);
  EXPECT_EQ(d.UngResult.PntC, 2);
  EXPECT_DOUBLE_EQ(d.UngResult.MaxX, 3.5);
}

TEST_F(GraphicDialogs, BoundaryImportAddsAnchorPointsOrTheBoundary) {
  TGClass_Section* section = graphic->MasterCrossNeed();
  // The section line runs from 0 to 100 along x. The file points at x 10 and 60 fall beside it and
  // are kept, while the one at x 500 is left out.
  section->SectionPoints()->AddPoint(0, 0, 0, 0, QString(), -1);
  section->SectionPoints()->AddPoint(100, 0, 0, 0, QString(), -1);
  TGClass_ProjectionParams* p = graphic->GetGraphicPage()->GetProjectionParams();
  // These values place the heights on paper. Height 99 counts as 9900, which lies 100 below the
  // world position 10000; divided by the scale 10 that is 10, so the first point lands at 300 + 10
  // = 310.
  p->SetPaperPosX(500), p->SetPaperPosY(300), p->SetWorldPosY(10000), p->SetScaleY(10);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("gok.pnt"));
  ASSERT_NO_FATAL_FAILURE(WriteFileBytes(
      file, "1 10.00000 5.00000 99.00000\r\n2 60.00000 -5.00000 98.00000\r\n3 500.00000 0.00000 90.00000\r\nEND\r\n"));
  TDLG_GRF_ImportGOK d;
  d.QuarloGrafik = graphic.get();
  d.Activate();
  d.LoadFile(file);
  ASSERT_TRUE(d.NewPoly);
  EXPECT_EQ(d.NewPoly->PolyPoints()->PointCount(), 2) << "the third point lies beyond the line";
  EXPECT_TRUE(d.BtNummPt->isEnabled());
  EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("dialog-import-boundary")).isEmpty());
  const qint32 before = graphic->GetGraphicObjects()->ElementCount();
  // Adds one symbol per boundary point and gives up the held boundary, which is why the file is
  // loaded again before AddBoundary.
  d.AddAnchorPoints();
  ASSERT_EQ(graphic->GetGraphicObjects()->ElementCount(), before + 2);
  for (qint32 i = before; i < before + 2; ++i)
    EXPECT_NE(QuarloDynCast<TGClass_DrawSymbol>(graphic->GetGraphicObjects()->Element(i)), nullptr) << "no polyline";
  EXPECT_EQ(graphic->GetGraphicObjects()->Element(before)->GetBasic()->XWide(), 50);
  EXPECT_FALSE(d.NewPoly);
  EXPECT_TRUE(d.WasImported);

  d.LoadFile(file);
  ASSERT_TRUE(d.NewPoly);
  d.AddBoundary();
  // The whole boundary arrives as one polyline, so the count grows by one and not by its two
  // points.
  ASSERT_EQ(graphic->GetGraphicObjects()->ElementCount(), before + 3);
  auto* boundary = QuarloDynCast<TGClass_DrawPolyLine>(graphic->GetGraphicObjects()->Element(before + 2));
  ASSERT_NE(boundary, nullptr);
  EXPECT_EQ(boundary->SignOutLine()->OutLine()->Color(), 0u);
  EXPECT_EQ(boundary->PolyPoints()->PointAt(0)->Y(), 310);
}

// The boundary file is read under the progress window of the dialog's caption, which can
// cancel the read.
TEST_F(GraphicDialogs, BoundaryImportReadsUnderTheProgressWindow) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("gok.pnt"));
  ASSERT_NO_FATAL_FAILURE(WriteFileBytes(file, "1 10.00000 5.00000 99.00000\r\nEND\r\n"));
  // The double is not passed to the dialog; it just has to exist before the read begins. One start
  // matched by one stop shows that the window is also closed again.
  TProgressDouble progress;
  TDLG_GRF_ImportGOK d;
  d.QuarloGrafik = graphic.get();
  d.show();
  d.LoadFile(file);
  EXPECT_EQ(progress.Starts, 1);
  EXPECT_EQ(progress.Stops, 1);
  EXPECT_EQ(progress.CaptionID, 1496);
  EXPECT_EQ(progress.MaxValue, 1000);
  EXPECT_TRUE(progress.Opts & qxaOpt_AllowCancel);
}

// Shown as their callers show them, the dialogs take their settings (their activation).
TEST_F(GraphicDialogs, DialogsTakeTheirSettingsWhenShown) {
  TDLG_GRF_ExportBild picture;
  picture.WorkEP.FileType = eft_WMF;
  picture.WorkEP.CurMaxSize = 2970;
  picture.WorkEP.PortalResolution = -1;
  picture.WorkEP.DPI = 300;
  // There is no Activate call in this test: showing the dialog has to bring the same fallback to
  // DXF and the same 3508 pixels as the explicit call does.
  picture.show();
  EXPECT_EQ(picture.WorkEP.FileType, eft_DXF);
  EXPECT_EQ(picture.EDRes->value(), 3508);

  RegWriteInteger(QStringLiteral("ChildWindows\\GRFMAIN"), QStringLiteral("SectionTool"), QStringLiteral("ConnectionBorder"), 2);
  TDLG_GRF_SectionToolConfig tool;
  tool.show();
  EXPECT_TRUE(tool.RBCenter->isChecked());
  EXPECT_TRUE(tool.Im[1]->isVisible());

  TDLG_GRF_Umgebung preferences;
  preferences.DlgBSCount = 3;
  preferences.DlgBSMemory = 4096;
  preferences.show();
  EXPECT_EQ(preferences.P2_ActMem->text(), QStringLiteral("(Currently 4 kB memory is occupied by 2 steps.)"));
  EXPECT_EQ(preferences.P2_REMaxStep->value(), 5);

  TDLG_GRF_ExportPoly lines;
  lines.QuarloGrafik = graphic.get();
  lines.show();
  EXPECT_TRUE(lines.RGSel->button(0)->isChecked()) << "all";
  EXPECT_TRUE(lines.RGCoord->button(1)->isChecked()) << "projection coordinates";

  TDLG_GRF_ImportPoly polylines;
  polylines.QuarloGrafik = graphic.get();
  polylines.show();
  // The preview draws from its own pointer to the document, which activation fills in from
  // QuarloGrafik.
  EXPECT_EQ(polylines.ST1Mon->Graphic, graphic.get());
  TDLG_GRF_ImportGOK boundary;
  boundary.QuarloGrafik = graphic.get();
  boundary.show();
  EXPECT_EQ(boundary.ST1Mon->Graphic, graphic.get());
}

TEST_F(GraphicDialogs, BoundarySketchOfALineWithoutLength) {
  // Two points on one spot: the sketch's scale would divide by 0.
  TGClass_Section* section = graphic->MasterCrossNeed();
  section->SectionPoints()->AddPoint(5, 5, 0, 0, QString(), -1);
  section->SectionPoints()->AddPoint(5, 5, 0, 0, QString(), -1);
  TDLG_GRF_ImportGOK d;
  d.QuarloGrafik = graphic.get();
  d.Activate();
  d.resize(520, 320);
  // grab() paints the widget into a pixmap, so the drawing code runs although the dialog is not
  // shown.
  const QImage sketch = d.MonLine->grab().toImage();
  ASSERT_FALSE(sketch.isNull());
  EXPECT_EQ(sketch.pixelColor(8, 8), QColor(Qt::white));
  // With a length of 0 the point keeps paper position 0 and gets no quotient.
  EXPECT_EQ(section->SectionPoints()->Point(0)->PapX, 0);
}

// The preview shows the page's rectangle fitted into its box and centred, in the shadow
// colour of the buttons.
TEST_F(GraphicDialogs, ProjectionParametersShowThePageInTheirPreview) {
  TQuarloPtr<TGClass_GraphicPage> page = TGClass_GraphicPage::CreateRoot();
  page->GetPageParams()->SetPageSizeX(2100);
  page->GetPageParams()->SetPageSizeY(2970);
  TDLG_GRF_ProjectionSystem d;
  d.WorkPrjSys = page.get();
  // InitEdits fills the controls from WorkPrjSys, so the page must be assigned first.
  d.InitEdits();
  // The fixed size is what makes the pixel positions below predictable.
  d.MonBox->setFixedSize(200, 100);
  const QImage box = d.MonBox->grab().toImage();
  ASSERT_EQ(box.size(), QSize(200, 100));
  const QRgb shadow = d.MonBox->palette().color(QPalette::Dark).rgb();
  const QRgb white = qRgb(255, 255, 255);
  // 100 high, so 71 wide (2100 / 2970), from x 65 to 135.
  EXPECT_EQ(box.pixel(100, 50), shadow);
  // A point close to the upper left corner of the rectangle shows that it uses the full height;
  // the two white points lie just outside its left and right edges.
  EXPECT_EQ(box.pixel(67, 2), shadow);
  EXPECT_EQ(box.pixel(60, 50), white);
  EXPECT_EQ(box.pixel(140, 50), white);
}

TEST_F(GraphicDialogs, ProjectionParametersRefuseAFarDrawingArea) {
  TQuarloPtr<TGClass_GraphicPage> page = TGClass_GraphicPage::CreateRoot();
  page->GetProjectionParams()->SetPaperPosX(250);
  TDLG_GRF_ProjectionSystem d;
  d.WorkPrjSys = page.get();
  d.InitEdits();
  // The field shows a hundredth of the stored number, 250 as 2.5, and an entry is multiplied by
  // 100 on the way back, 12.34 to 1234.
  EXPECT_DOUBLE_EQ(d.EdPapX->value(), 2.5);
  d.EdPapX->setValue(1500);
  // Setting the value from code does not end an edit in Qt, so the signal that starts the check is
  // emitted by hand.
  emit d.EdPapX->editingFinished();
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_TRUE(dialogs.Messages[0].Text.startsWith(QStringLiteral("The coordinates of the drawing area")));
  // A refused value is replaced by 0, in the field and in the page, and not by the 2.5 that stood
  // there before.
  EXPECT_DOUBLE_EQ(d.EdPapX->value(), 0);
  EXPECT_EQ(page->GetProjectionParams()->PaperPosX(), 0);
  d.EdPapX->setValue(12.34);
  emit d.EdPapX->editingFinished();
  EXPECT_EQ(page->GetProjectionParams()->PaperPosX(), 1234);
  // The table takes ownership of the items. The second row has the factor 0 and is dropped when
  // the units are taken over, which leaves "m" alone.
  d.SGPosUnits->setItem(0, 0, new QTableWidgetItem(QStringLiteral("1000")));
  d.SGPosUnits->setItem(0, 1, new QTableWidgetItem(QStringLiteral("m")));
  d.SGPosUnits->setItem(1, 0, new QTableWidgetItem(QStringLiteral("0")));
  d.SGPosUnits->setItem(1, 1, new QTableWidgetItem(QStringLiteral("x")));
  d.UpdateUnits();
  ASSERT_EQ(page->GetPositionUnits()->Units().size(), 1);
  EXPECT_EQ(page->GetPositionUnits()->Units()[0]->ProjectionUnitName(), QStringLiteral("m"));
  EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("dialog-projection-parameters")).isEmpty());
}

// A drawing-area value typed into the real field and ended with Enter: the warning shows
// once, though the warning's window takes the focus from the field (which ends its edit
// again), and the field and the page stand at 0.
TEST_F(GraphicDialogs, AFarDrawingAreaTypedIntoTheFieldIsWarnedOnceAndReset) {
  // The warning takes the focus from the field as a message box does.
  class TFocusTakingDialogs : public TFakeDialogs {
   public:
    int MessageDlg(const TMessageDlgRequest& ARequest) override {
      // Losing the focus makes the spin box signal the end of its edit again while the first
      // signal is still being handled. The field must not answer that with a second warning.
      if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
      return TFakeDialogs::MessageDlg(ARequest);
    }
  } warnings;
  TQuarloPtr<TGClass_GraphicPage> page = TGClass_GraphicPage::CreateRoot();
  page->GetProjectionParams()->SetPaperPosX(250);
  TDLG_GRF_ProjectionSystem d;
  d.WorkPrjSys = page.get();
  d.InitEdits();
  d.show();
  d.activateWindow();
  // Keyboard focus needs an active window, which an offscreen run does not get from a user's
  // click; the events are processed so that the activation has arrived before the loop.
  QApplication::setActiveWindow(&d);
  QApplication::processEvents();
  struct TCase {
    QDoubleSpinBox* Field;
    const char* Typed;
    int Warnings;
    double Shown;
  };
  // Both position fields are tried with 1500, beyond the limit of 1000, and then the x field with
  // 12, to show that it still accepts a good value after its reset.
  for (const TCase& c : {TCase{d.EdPapX, "1500", 1, 0}, TCase{d.EDPapY, "1500", 1, 0}, TCase{d.EdPapX, "12", 0, 12}}) {
    SCOPED_TRACE(c.Typed);
    warnings.Messages.clear();
    QApplication::setActiveWindow(&d);
    c.Field->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(c.Field->hasFocus());
    // The digits replace the old content; without the selection they would be inserted into it.
    c.Field->selectAll();
    for (const char ch : std::string_view(c.Typed)) {
      // The key code is computed from the digit, '5' giving Qt::Key_5, so the typed texts may
      // contain digits and nothing else.
      QKeyEvent key(QEvent::KeyPress, Qt::Key_0 + (ch - '0'), Qt::NoModifier, QString(QLatin1Char(ch)));
      QApplication::sendEvent(c.Field, &key);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(c.Field, &enter);
    QApplication::processEvents();
    EXPECT_EQ(warnings.Messages.size(), c.Warnings);
    for (const TMessageDlgRequest& m : warnings.Messages)
      EXPECT_TRUE(m.Text.startsWith(QStringLiteral("The coordinates of the drawing area"))) << m.Text.toStdString();
    EXPECT_DOUBLE_EQ(c.Field->value(), c.Shown);
    const qint32 stored = c.Field == d.EdPapX ? page->GetProjectionParams()->PaperPosX() : page->GetProjectionParams()->PaperPosY();
    // The page holds a hundred times the value shown: 12 is stored as 1200, and a refused entry as
    // 0.
    EXPECT_EQ(stored, qint32(c.Shown * 100));
  }
}

}  // namespace
