// A cross-section of four boreholes on a line of three points, drawn by a graphic document
// and read back from its own PNG and PDF: the columns (test elements that draw a box per
// borehole, made by the document's element factory as the data-sequence and report scenes
// will be) stand in line order at their paper x, pdftotext finds every short name and the
// scale label. The picture is kept under build/test/pictures/ and written to
// QUARLO_CROSS_SECTION_PICTURE when that is set (scripts/pictures makes docs/cross-section.png).
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "tests/graphics/documents/DocumentTestSupport.h"
#include "tests/objects/ObjectFixture.h"
#include "base/FormatSettings.h"
#include "objects/ObjectClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/sections/TG_DrawSectionElements.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/pages/TG_WorldPoints3D.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_Sections.h"
#include "base/FakeDialogs.h"
#include "support/TestSupport.h"
#include "support/ToolRun.h"
#include "project/TG_ObjectRegistry.h"
#include "support/TestPictureFolder.h"

namespace doctest {
namespace {

constexpr TColorRef kColumnColors[] = {0x2060C0, 0x20A040, 0xC04020, 0x8020A0};

// An object frame with the short name and depth of its borehole once it is loaded, and the
// borehole itself (its data, against which the distance ruler expands its macro).
class TGClass_SectionPictureFrame : public TGClass_DocFrame {
  QUARLO_CLASS(TGClass_SectionPictureFrame, TGClass_DocFrame)
 public:
  TG_Quarlo* GetDATA_FirstObject() override { return Loaded ? Object.get() : nullptr; }
  TQuarloPtr<TGClass_LoadedQuarloObject> Object = TGClass_LoadedQuarloObject::CreateRoot();
  bool Loaded = false;
  QString ShortName;
  double Depth = 0;
  TColorRef Color = 0;

 protected:
  TGClass_SectionPictureFrame() = default;
};

// The column of a borehole (a filled box as deep as the borehole) or its name.
class TGClass_SectionPictureColumn : public TGClass_DocElement {
  QUARLO_CLASS(TGClass_SectionPictureColumn, TGClass_DocElement)
 public:
  bool DRAW_UseDrawElements() override {
    CalcOK = true;
    return true;
  }
  bool GetMinElWide(qint32, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) override {
    ObjXWide = 100;
    ObjYBeg = 0;
    ObjYEnd = Frame() && GetBasic()->GetIdent() == QLOT_DrawLog ? qint32(Frame()->Depth) : 0;
    return true;
  }
  // A name measures itself as a text does: 200 wide, 50 high, centred over its point.
  void CalcDraw() override {
    TGClass_GraphicBasic* b = GetBasic();
    if (b->GetIdent() == QLOT_DrawVarText && b->XWide() == 0) {
      b->SetXPos(b->XPos() - 100);
      b->SetYPos(b->YPos() - 50);
      b->SetXWide(200);
      b->SetYWide(50);
      SetExtention();
    }
    TGClass_DocElement::CalcDraw();
  }
  void DRAW_GetElementList(TG_Quarlo* AList, const TWO_System&, quint8 ALayer) override {
    IQuarloGraphic* g = nullptr;
    TGClass_SectionPictureFrame* f = Frame();
    if (!GetGraphicInterface(g) || !f) return;
    TGClass_GraphicBasic* b = GetBasic();
    if (b->GetIdent() == QLOT_DrawLog) {
      auto fill = TGClass_SignOutLine::CreateRoot();
      fill->SetSolidSingleColor(f->Color);
      g->OBJECTS_AddRectangle(AList, b->XPos() - 50, b->YPos(), 100, qint32(f->Depth * 100), ALayer, fill.get());
    } else {
      g->OBJECTS_AddText(AList, b->XPos() + b->XWide() / 2, b->YPos() + b->YWide(), ALayer, f->ShortName, 14, nullptr);
    }
  }
  TGClass_SectionPictureFrame* Frame() const { return ParentAs<TGClass_SectionPictureFrame>(this); }

 protected:
  TGClass_SectionPictureColumn() = default;
};

struct TBorehole {
  double X, Y, Depth;
  const char* Name;
};
// Map points relative to (1000, 2000) (a location at 0, 0 has no coordinates).
constexpr double kX0 = 1000, kY0 = 2000;
const TBorehole kBoreholes[] = {{0, 0, 6, "KB1"}, {50, 10, 9, "KB2"}, {120, 20, 7, "KB3"}, {200, 50, 11, "KB4"}};

// The document with the frames and column elements a cross-section asks for.
class TGClass_SectionPictureDocument : public TGClass_Graphic {
  QUARLO_CLASS(TGClass_SectionPictureDocument, TGClass_Graphic)
 public:
  TGClass_GraphicElementar* SECTION_AddObjectFrame(qint32 ALayer) override {
    auto* f = AddItemOf<TGClass_SectionPictureFrame>(GetGraphicObjects());
    f->GetBasic()->SetLayer(quint8(ALayer));
    return f;
  }
  QList<TGClass_GraphicElementar*> SECTION_ObjectFramesOnLayer(qint32 ALayer) override {
    QList<TGClass_GraphicElementar*> r;
    for (qint32 i = 0; i < GetGraphicObjects()->ElementCount(); ++i)
      if (auto* f = QuarloDynCast<TGClass_SectionPictureFrame>(GetGraphicObjects()->Element(i));
          f && f->GetBasic()->Layer() == ALayer)
        r << f;
    return r;
  }
  QHash<qint32, QList<TGClass_GraphicElementar*>> SECTION_ObjectFramesByLayer() override {
    QHash<qint32, QList<TGClass_GraphicElementar*>> r;
    for (qint32 i = 0; i < GetGraphicObjects()->ElementCount(); ++i)
      if (auto* f = QuarloDynCast<TGClass_SectionPictureFrame>(GetGraphicObjects()->Element(i)))
        r[f->GetBasic()->Layer()] << f;
    return r;
  }
  TQuarloPtr<TGClass_GraphicElementar> SECTION_CreateElement(TQL_OType AKind) override {
    if (AKind != QLOT_DrawLog && AKind != QLOT_DrawVarText) return nullptr;
    auto e = TGClass_SectionPictureColumn::CreateRoot();
    e->GetBasic()->SetIdentKind(AKind);
    return e;
  }
  void SECTION_LoadObject(TGClass_GraphicElementar* AFrame, TGClass_ProjectParams*, qint16 ALocationID, bool, bool) override {
    auto* f = QuarloDynCast<TGClass_SectionPictureFrame>(AFrame);
    const TBorehole& b = kBoreholes[ALocationID - 1];
    f->Loaded = true;
    f->ShortName = QString::fromLatin1(b.Name);
    f->Depth = b.Depth;
    f->Color = kColumnColors[ALocationID - 1];
    if (!f->Object->LoadedObject)
      f->Object->LoadedObject = objectfixture::MakeObject(QStringLiteral("BOREHOLE"), {{"GEN1", 1, {"LOCID", "RECID", "SHORTNAME"}}},
                                                          QStringLiteral("PRJ001"), quint32(ALocationID))
                                    .release();
  }

 protected:
  TGClass_SectionPictureDocument() = default;
};

QString PdfText(const QString& pdf) {
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (exe.isEmpty()) return QString();
  QProcess p;
  p.start(exe, {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

class CrossSectionPicture : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterObjectClasses();
    RegisterQuarloClassTable({{TGClass_SectionPictureFrame::StaticClass(), QuarloNoForms, 60713},
                              {TGClass_SectionPictureColumn::StaticClass(), QuarloNoForms, 60714},
                              {TGClass_SectionPictureDocument::StaticClass(), QuarloNoForms, 60715}});
    graphic.reset(TGClass_SectionPictureDocument::CreateRoot().release());
    InitStdBrushStyles();
    ExportParams().MaxRes = 2000;
  }
  void TearDown() override {
    ExportParams().MaxRes = 1000;
    FreeStdBrushStyles();
    DocumentTest::TearDown();
  }
  // The section of the four boreholes, started.
  TGClass_Section* BuildSection() {
    TGClass_Section* section = graphic->MasterCrossNeed();
    if (!section) return nullptr;
    section->SectionParams()->SetHorizontalScale(2000);
    auto prj = TGClass_ProjectParams::CreateRoot();
    prj->SetPrjID(QStringLiteral("PRJ001"));
    section->SectionScenes()->FreeAll();
    section->AddSectionScene(QStringLiteral("Log"), QLOT_DrawLog, ssot_user);
    section->AddSectionScene(QStringLiteral("Name"), QLOT_DrawVarText, ssot_user);
    section->AddSectionScene(QStringLiteral("Ruler"), QLOT_DrawSectionObjectInfo, ssot_user)->SetOffsetY(50);
    section->AddSectionScene(QStringLiteral("Scale"), QLOT_DrawSectionHorScale, ssot_user)->SetOffsetY(200);
    // Added in another order than along the line.
    for (int i : {2, 0, 3, 1}) {
      TObjectLOCRegistry row;
      row.XCOORD = kX0 + kBoreholes[i].X, row.YCOORD = kY0 + kBoreholes[i].Y;
      row.SHORTNAME = row.LONGNAME = QString::fromLatin1(kBoreholes[i].Name);
      EXPECT_NE(section->AddSectionObject(prj.get(), i + 1, row, QString()), nullptr);
    }
    auto polys = TGClass_GraphicObjects::CreateRoot();
    auto* line = AddItemOf<TGClass_PolyPoints>(polys.get());
    for (auto [x, y] : {std::pair{0.0, 0.0}, std::pair{100.0, 0.0}, std::pair{200.0, 50.0}}) line->AddPoint(0, 0, kX0 + x, kY0 + y, false);
    section->LoadSectionLine(polys.get());
    for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(section->SectionObjects()))
      if (o->PositionType() == spt_none) { EXPECT_TRUE(section->CheckVerticalIntersection(o)) << o->LongName().toStdString(); }
    section->SectionStart();
    return section;
  }
};

TEST_F(CrossSectionPicture, ColumnsInLineOrderNamesAndTheScaleLabel) {
  TGClass_Section* section = BuildSection();
  ASSERT_NE(section, nullptr);

  // In line order, 1:2000 from x 500: 0, 50 m, 126.8 m and 211.8 m along the line.
  // (KB3 at (120, 20) has its foot 12 * sqrt(5) m along the second segment.)
  QList<qint32> papX;
  QStringList names;
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(section->SectionObjects()))
    papX << o->PapX, names << o->ShortName();
  EXPECT_EQ(names, (QStringList{"KB1", "KB2", "KB3", "KB4"}));
  ASSERT_EQ(papX.size(), 4);
  EXPECT_EQ(papX[0], 500);
  EXPECT_EQ(papX[1], 750);
  EXPECT_EQ(papX[2], 500 + qint32(std::nearbyint((100 + 12 * std::sqrt(5.0)) / 0.2))) << "foot on the second segment";
  EXPECT_EQ(papX[3], 500 + qint32(std::nearbyint((100 + 50 * std::sqrt(5.0)) / 0.2)));

  const QString png = Path(QStringLiteral("cross-section.png"));
  const QString pdf = Path(QStringLiteral("cross-section.pdf"));
  graphic->WriteToPNG(png);
  graphic->WriteToPDF(pdf);
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  QDir().mkpath(TestPictureFolder());
  QFile::remove(TestPictureFolder() + QStringLiteral("/cross-section.png"));
  QFile::copy(png, TestPictureFolder() + QStringLiteral("/cross-section.png"));
  if (const QString wanted = qEnvironmentVariable("QUARLO_CROSS_SECTION_PICTURE"); !wanted.isEmpty()) {
    QFile::remove(wanted);
    EXPECT_TRUE(QFile::copy(png, wanted));
  }

  // Each column's colour at its paper x, a little below its top.
  const double toPixels = double(image.width()) / graphic->GetPageSizeX();
  for (int i = 0; i < 4; ++i) {
    TGClass_SectionObject* o = section->SectionObjects()->Object(i);
    const QColor c = image.pixelColor(int(std::lround(o->PapX * toPixels)), int(std::lround((o->PapY + 100) * toPixels)));
    const TColorRef want = kColumnColors[i];
    EXPECT_NEAR(c.red(), int(GetRValue(want)), 12) << i;
    EXPECT_NEAR(c.green(), int(GetGValue(want)), 12) << i;
    EXPECT_NEAR(c.blue(), int(GetBValue(want)), 12) << i;
  }

  const QString text = PdfText(pdf);
  if (text.isNull()) GTEST_SKIP() << "pdftotext is not installed";
  for (const char* name : {"KB1", "KB2", "KB3", "KB4", "100 m", "Distance:"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(name))) << name << " in " << text.toStdString();
  // The ruler's cells: the distances along the line between neighbours, in metres.
  for (const char* distance : {"50.00", "76.83", "84.97"}) {
    const QString shown = QString::fromLatin1(distance).replace(u'.', FormatSettings().DecimalSeparator);
    EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " in " << text.toStdString();
  }
}

// The scale bar, labels on top, in the document's PNG read back by ImageMagick: the bar itself
// is drawn inside the element's rectangle, so the page fitted to the section keeps it. Between
// the ticks of its open first half only the bar lies in the rectangle's lowest rows.
TEST_F(CrossSectionPicture, TheScaleBarLiesInsideItsRectangle) {
  const QString magick = QStandardPaths::findExecutable(QStringLiteral("convert"));
  if (magick.isEmpty()) GTEST_SKIP() << "ImageMagick is not installed";
  TGClass_Section* section = BuildSection();
  ASSERT_NE(section, nullptr);
  TGClass_DrawSectionHorScale* bar = nullptr;
  graphic->ProcessClass(TGClass_DrawSectionHorScale::StaticClass(), [&](TG_Quarlo* q) {
    if (!bar) bar = QuarloDynCast<TGClass_DrawSectionHorScale>(q);
  });
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->SectionHorScale()->SectionHorScaleGraphic()->LabelPos(), shscalel_top);
  ASSERT_GT(bar->FDisplayLength, 0);
  const QString png = Path(QStringLiteral("scale-bar.png"));
  graphic->WriteToPNG(png);
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  const double px = double(image.width()) / graphic->GetPageSizeX();
  TGClass_GraphicBasic* b = bar->GetBasic();
  const double x0 = b->XPos() + (b->XWide() - bar->FDisplayLength) *
                                    bar->SectionHorScale()->SectionHorScalePosition()->RelativeHorPosition() / 100.0;
  const int left = int(std::lround((x0 + bar->FDisplayLength / 8.0) * px));
  const int width = int(std::lround(bar->FDisplayLength / 4.0 * px));
  const int bottom = int(std::lround((b->YPos() + b->YWide()) * px));  // the first row below the rectangle
  ASSERT_LE(bottom, image.height() + 1);
  // The mean brightness of each of the rectangle's four lowest rows over that stretch.
  QStringList means;
  bool barRow = false;
  for (int y = bottom - 4; y < bottom && y < image.height(); ++y) {
    const TToolRun run = RunTestTool(magick, {ToolFileArgument(png), QStringLiteral("-crop"),
                                              QStringLiteral("%1x1+%2+%3").arg(width).arg(left).arg(y),
                                              QStringLiteral("+repage"), QStringLiteral("-format"),
                                              QStringLiteral("%[fx:mean.r]"), QStringLiteral("info:-")});
    ASSERT_TRUE(run.Ok) << run.Err.toStdString();
    const QString mean = QString::fromLatin1(run.Out).trimmed();
    means << mean;
    if (mean.toDouble() < 0.5) barRow = true;
  }
  EXPECT_TRUE(barRow) << "no dark bar row inside the rectangle: " << means.join(u' ').toStdString();
}

// The master section's page follows the calculated section (width SchnittLCMM, height
// SchnittHCMM), as pdfinfo reads the exported page; without "configure page" it stays.
TEST_F(CrossSectionPicture, ThePageFollowsTheSectionWhenItIsToBeConfigured) {
  TGClass_PageParams* page = graphic->GetGraphicPage()->GetPageParams();
  page->SetPageSizeX(2100);
  page->SetPageSizeY(2970);
  TGClass_Section* section = BuildSection();
  ASSERT_NE(section, nullptr);
  ASSERT_TRUE(section->SectionParams()->KonfigurePage());
  ASSERT_GT(section->SchnittLCMM, 0);
  ASSERT_GT(section->SchnittHCMM, 0);
  EXPECT_EQ(graphic->GetPageSizeX(), section->SchnittLCMM);
  EXPECT_EQ(graphic->GetPageSizeY(), section->SchnittHCMM);
  const QString pdf = Path(QStringLiteral("fitted.pdf"));
  graphic->WriteToPDF(pdf);
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
  if (!exe.isEmpty()) {
    QProcess info;
    info.start(exe, {pdf});
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(out);
    ASSERT_TRUE(m.hasMatch()) << out.toStdString();
    // Within a millimetre: the writer's page is whole points.
    EXPECT_NEAR(m.captured(1).toDouble(), section->SchnittLCMM / 254.0 * 72, 3) << out.toStdString();
    EXPECT_NEAR(m.captured(2).toDouble(), section->SchnittHCMM / 254.0 * 72, 3) << out.toStdString();
  }
  section->SectionParams()->SetKonfigurePage(false);
  page->SetPageSizeX(2100);
  page->SetPageSizeY(2970);
  section->CalculateSection();
  EXPECT_EQ(graphic->GetPageSizeX(), 2100);
  EXPECT_EQ(graphic->GetPageSizeY(), 2970);
}

// A layer boundary read from a TIN point file lands on the section: the points within the
// line's reach become a black polyline whose pixels in the document's own PNG and PDF lie in
// the rows the elevations give (10 page units a metre below 100 m at page y 300).
TEST_F(CrossSectionPicture, TinBoundaryInTheRowsOfItsElevations) {
  TGClass_Section* section = BuildSection();
  ASSERT_NE(section, nullptr);
  auto tin = TGClass_WorldPoints3D::CreateRoot();
  TQLU_UngResult result;
  tin->LoadFromUngenerateTin(FixturePath(QStringLiteral("graphics/sections/boundary.pnt")), result);
  ASSERT_EQ(tin->PointCount(), 6);
  auto prj = TGClass_ProjectionParams::CreateRoot();
  prj->SetPaperPosX(500), prj->SetPaperPosY(300), prj->SetWorldPosY(10000), prj->SetScaleY(10);
  auto* boundary = AddItemOf<TGClass_DrawPolyLine>(graphic->GetGraphicObjects());
  boundary->GetBasic()->SetLayer(1);
  ASSERT_TRUE(section->LoadTin(prj.get(), tin.get(), boundary->PolyPoints()));
  ASSERT_EQ(boundary->PolyPoints()->PointCount(), 5) << "the sixth point lies beyond the line";
  boundary->SignOutLine()->OutLine()->SetColor(0);
  boundary->SignOutLine()->OutLine()->SetWidthHMM(40);
  boundary->SetExtention();
  const QString png = Path(QStringLiteral("section-boundary.png"));
  graphic->WriteToPNG(png);
  graphic->WriteToPDF(Path(QStringLiteral("section-boundary.pdf")));
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  QDir().mkpath(TestPictureFolder());
  QFile::remove(TestPictureFolder() + QStringLiteral("/section-boundary.png"));
  QFile::copy(png, TestPictureFolder() + QStringLiteral("/section-boundary.png"));
  if (const QString wanted = qEnvironmentVariable("QUARLO_SECTION_BOUNDARY_PICTURE"); !wanted.isEmpty()) {
    QFile::remove(wanted);
    EXPECT_TRUE(QFile::copy(png, wanted));
  }
  const double toPixels = double(image.width()) / graphic->GetPageSizeX();
  const double z[] = {96, 95, 97.5, 96.5, 98};
  for (int i = 0; i < 5; ++i) {
    const TGClass_PolyPoint* p = boundary->PolyPoints()->PointAt(i);
    EXPECT_EQ(p->Y(), qint32(std::nearbyint(300 + (100 - z[i]) * 10))) << i;
    const int px = int(std::lround(p->X() * toPixels)), py = int(std::lround(p->Y() * toPixels));
    int darkest = 255;
    for (int dy = -2; dy <= 2; ++dy) darkest = std::min(darkest, qGray(image.pixel(px, py + dy)));
    EXPECT_LT(darkest, 80) << "boundary point " << i << " at " << px << "," << py;
    EXPECT_GT(qGray(image.pixel(px, py + 40)), 200) << "nothing drawn 40 pixels below the boundary";
  }
  QFile pdf(Path(QStringLiteral("section-boundary.pdf")));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

// The sub-sections of a document: the master section first in tree and list, the
// collection's own sections after it, deletion guarded by the positioned objects.
TEST_F(CrossSectionPicture, SubSectionsShowTheMasterFirstAndGuardTheirDeletion) {
  TGClass_Sections* subs = graphic->SubSectionsNeed();
  ASSERT_NE(subs, nullptr);
  EXPECT_EQ(graphic->SubSectionsNeed(), subs);
  EXPECT_EQ(subs->GetUserClassName(), QStringLiteral("Cross sections"));
  auto* a = AddItemOf<TGClass_Section>(subs);
  auto* b = AddItemOf<TGClass_Section>(subs);
  EXPECT_FALSE(a->IsMasterCross());
  auto list = TGClass_GraphicObjects::CreateRoot();
  {
    TQuarloBorrowedItems borrowed(list.get());
    subs->ListViewUI_AddClasses(list.get());
    ASSERT_EQ(list->ItemCount(), 3) << "a document declares its (empty) master section";
  }
  TGClass_Section* master = graphic->MasterCrossNeed();
  {
    auto shown = TGClass_GraphicObjects::CreateRoot();
    TQuarloBorrowedItems borrowed(shown.get());
    subs->ListViewUI_AddClasses(shown.get());
    ASSERT_EQ(shown->ItemCount(), 3);
    EXPECT_EQ(ItemAs<TG_Quarlo>(shown.get(), 0), master);
    EXPECT_EQ(master->SortID, 1);
    EXPECT_EQ(a->SortID, 2);
    EXPECT_EQ(b->SortID, 3);
  }
  EXPECT_FALSE(subs->EnableDeleteCollectionItem(master));
  EXPECT_TRUE(subs->EnableDeleteCollectionItem(a));

  TFakeDialogs dialogs;
  QString text;
  EXPECT_TRUE(subs->CanDeleteCollectionItem(a, text));
  EXPECT_TRUE(dialogs.Messages.isEmpty()) << "no positioned objects: nothing asked";
  b->SectionObjects()->AddObject()->SetPositionType(spt_direct);
  dialogs.MessageAnswers = {mrNo, mrYes};
  EXPECT_FALSE(subs->CanDeleteCollectionItem(b, text));
  EXPECT_TRUE(subs->CanDeleteCollectionItem(b, text));
  ASSERT_EQ(dialogs.Messages.size(), 2);
  EXPECT_TRUE(dialogs.Messages[0].Text.startsWith(QStringLiteral("Warning ! When you delete")));

  // Outside a graphic the collection shows nothing, not even its own sections.
  TQuarloPtr<TGClass_Sections> lone = TGClass_Sections::CreateRoot();
  AddItemOf<TGClass_Section>(lone.get());
  auto none = TGClass_GraphicObjects::CreateRoot();
  TQuarloBorrowedItems borrowed(none.get());
  lone->ListViewUI_AddClasses(none.get());
  EXPECT_EQ(none->ItemCount(), 0);
}

}  // namespace
}  // namespace doctest
