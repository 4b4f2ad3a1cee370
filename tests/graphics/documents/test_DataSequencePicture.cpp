// A layout with a data-sequence element over two test objects, its curve, bar and table series
// side by side, written with the document's own PNG and PDF: pdftotext finds the captions and
// the interpreted table text "n.i.", ImageMagick finds the curve's colour at the X computed for
// a known depth and the bar's fill between its depths. The picture is kept under
// build/test/pictures/ (and written to QUARLO_DATA_SEQUENCE_PICTURE when that is set:
// scripts/pictures makes docs/data-sequence.png so).
#include <QImage>
#include <QStandardPaths>

#include "../../objects/ObjectFixture.h"
#include "DocumentTestSupport.h"
#include "graphics/dataseqelement/TG_DrawDataSequence.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "support/TestPictureFolder.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace doctest {
namespace {

constexpr TColorRef kCurveColour = 0x2020E0;  // red in the low byte
constexpr TColorRef kBarColour = 0xE08020;    // blue

// A single-object frame kind with two loaded objects.
class TGClass_DataSeqPictureFrame : public TGClass_DocFrame, public IQuarloObjectFrame {
  QUARLO_CLASS(TGClass_DataSeqPictureFrame, TGClass_DocFrame)
 public:
  qint32 GetDATA_ObjectCount() override { return qint32(Objects.size()); }
  TG_Quarlo* DATA_GetObject(qint32 AIndex) override {
    return AIndex >= 0 && AIndex < GetDATA_ObjectCount() ? Objects[size_t(AIndex)].get() : nullptr;
  }
  TGClass_QuarloObject* AddObject(TQuarloPtr<TGClass_QuarloObject> AObject) {
    auto loaded = TGClass_LoadedQuarloObject::CreateRoot();
    loaded->LoadedObject = AObject.release();
    loaded->HoldQuarloObjectInstance = true;
    Objects.push_back(std::move(loaded));
    return Objects.back()->LoadedObject;
  }
  std::vector<TQuarloPtr<TGClass_LoadedQuarloObject>> Objects;

 protected:
  TGClass_DataSeqPictureFrame() = default;
};

TQuarloPtr<TGClass_QuarloObject> SequenceObject(const QString& AName,
                                                std::initializer_list<std::pair<const char*, const char*>> ARows) {
  TQuarloPtr<TGClass_QuarloObject> o = objectfixture::MakeObject(
      QStringLiteral("BOHRUNG"),
      {{"SNDREG", 10, {"LOCID", "RECID", "SNDID:N", "SNDNAME", "TYPEGUID", "PARDESC"}},
       {"SNDDAT", 11, {"LOCID", "RECID", "SNDID:N", "DEPTH:N", "SNDVALUE:N"}}});
  TGClass_Table* t = o->DATASEQ_CreateNew(AName);
  for (const auto& [depth, value] : ARows) objectfixture::AddRow(t, {{3, depth}, {4, value}});
  return o;
}

using DataSequencePicture = ChartPictureTest;

TEST_F(DataSequencePicture, CurveBarAndTableWithTheirCaptions) {
  RegisterQuarloClassTable({{TGClass_DataSeqPictureFrame::StaticClass(), QuarloNoForms, 60693}});
  auto* frame = Add<TGClass_DataSeqPictureFrame>(80, 80, 1940, 2810, QLOT_SObjectFrame);
  frame->Scale->SetAutoScale(false);
  frame->Scale->SetAutoRange(true);
  frame->Scale->SetScale(100);  // 1 m is 100 page units
  frame->AddObject(SequenceObject(QStringLiteral("CPT"), {{"2", "2"}, {"4", "4"}, {"6", "6"}, {"8", "3"}, {"10", "7"}}));
  frame->AddObject(SequenceObject(QStringLiteral("WATER"), {{"3", "2"}, {"7", "8"}, {"10", "0"}}));
  auto* e = Add<TGClass_DrawDataSequence>(150, 150, 1500, 1400, QLOT_DrawDataSequence, frame->GroupObjects());
  TGClass_DataSeqSeriesOptions* o = e->SeriesOptions();
  o->SetArangeHorizontal(true);
  TGClass_ValueAxisParams* axis = e->SOParams()->ParameterAchse()->Skala();
  axis->SetUserRange(true);
  axis->SetUserVon(0);
  axis->SetUserBis(10);
  axis->SetStep(2);
  const auto serie = [&](int i, const char* name, const char* caption, TDataSeqDrawType type, int object) {
    while (e->Series()->SerieCount() <= i) e->Series()->AddSerie();
    TGClass_DataSeqSerie* s = e->Series()->Serie(i);
    s->ParamDef()->SetParamName(QString::fromLatin1(name));
    s->ParamDef()->SetMFrameObjIndex(object);
    s->SetUserCaption(QString::fromLatin1(caption));
    s->Graphic()->SetDrawType(type);
    return s;
  };
  TGClass_DataSeqSerie* curve = serie(0, "CPT", "Cone resistance", dsqdt_Curve, 1);
  curve->Graphic()->Curve()->SignOutLine()->SetSolidSingleColor(kCurveColour);
  curve->Graphic()->Curve()->SignOutLine()->OutLine()->SetWidth(8);
  curve->Graphic()->Curve()->SignOutLine()->OutLine()->SetWidthHMM(60);
  curve->Graphic()->Curve()->SetCloseToAxis(false);
  TGClass_DataSeqSerie* bar = serie(1, "WATER", "Water content", dsqdt_bar, 2);
  bar->Graphic()->Curve()->SignOutLine()->SetSolidSingleColor(kBarColour);
  TGClass_DataSeqSerie* table = serie(2, "WATER", "Remarks", dsqdt_table, 2);
  table->Graphic()->Tabelle()->SetDrawValues(true);
  table->Graphic()->Tabelle()->SetInterpretValues(true);
  e->ParamAxisChange();
  e->CreateElementPictures();
  frame->CALC_SetFrameMaster();
  ASSERT_TRUE(e->IsMaster);
  e->CalcDraw(nullptr);
  ASSERT_TRUE(e->CalcOK) << int(e->CalcError);

  const QString png = Path(QStringLiteral("data-sequence.png"));
  const QString pdf = Path(QStringLiteral("data-sequence.pdf"));
  graphic->WriteToPNG(png);
  graphic->WriteToPDF(pdf);
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  KeepPicture(png, QStringLiteral("data-sequence.png"), "QUARLO_DATA_SEQUENCE_PICTURE", TestPictureFolder());

  // The first area (the curve's): x of value 5 on 0..10, y of depth 5 m (halfway from 4 at
  // 4 m to 6 at 6 m).
  const qint32 width = e->GetBasic()->XWide() / e->UsedArangedSeriesCount;
  const qint32 left = e->GetBasic()->XPos() + e->GetBasic()->BasePX();
  const qint32 right = e->GetBasic()->XPos() + width - e->MinRightPlace;
  const double x5 = e->ValueToXOn(curve, axis, 0, 10, left, right, 5, true);
  const qint32 top = e->GetBasic()->BeginPY();
  const double scale = frame->Scale->GetGraphicOutScaleUCS(QStringLiteral("m"));
  const auto yOf = [&](double depth) { return top + qint32(std::lround((depth - e->GetPageBeg(1)) / scale)); };
  const double px = double(image.width()) / graphic->GetGraphicPage()->GetPageParams()->GetPageSizeX();
  const auto at = [&](double X, double Y) { return QPoint(int(std::lround(X * px)), int(std::lround(Y * px))); };
  if (!QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()) {
    const auto has = [&](const QPoint& P, int R, TColorRef C) {
      const QList<std::array<int, 3>> colours = MagickColours(png, P.x(), P.y(), R);
      EXPECT_FALSE(colours.isEmpty()) << "ImageMagick did not answer";
      return std::any_of(colours.begin(), colours.end(), [&](const auto& c) { return NearColour(c, C); });
    };
    EXPECT_TRUE(has(at(x5, yOf(5)), 3, kCurveColour)) << "the curve at value 5, depth 5 m";
    EXPECT_FALSE(has(at((x5 + right) / 2, yOf(5)), 3, kCurveColour)) << "right of the curve";
    // The bar of 8 between 3 and 7 m stands in the second area, filled from its left edge.
    const qint32 left2 = left + width;
    const double bx = e->ValueToXOn(bar, axis, 0, 10, left2, left2 + (right - left), 5, true);
    EXPECT_TRUE(has(at(bx, yOf(5)), 3, kBarColour)) << "inside the bar of 8 from 3 to 7 m";
    EXPECT_FALSE(has(at(bx, yOf(1.5)), 3, kBarColour)) << "right of the bar of 2 from 0 to 3 m";
    const double bx1 = e->ValueToXOn(bar, axis, 0, 10, left2, left2 + (right - left), 1, true);
    EXPECT_TRUE(has(at(bx1, yOf(1.5)), 3, kBarColour)) << "inside the bar of 2 from 0 to 3 m";
    EXPECT_FALSE(has(at(bx, yOf(8.5)), 3, kBarColour)) << "the bar of 0 from 7 to 10 m";
  }
  const QString text = PdfTextWithoutSpaces(pdf);
  if (text.isNull()) GTEST_SKIP() << "pdftotext is not installed";
  for (const char* t : {"Coneresistance", "Watercontent", "Remarks", "n.i."})
    EXPECT_TRUE(text.contains(QString::fromLatin1(t))) << t << " in " << text.toStdString();
}

}  // namespace
}  // namespace doctest
