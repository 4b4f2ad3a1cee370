// The layer fill pictures of a loaded borehole drawn as a log column with the system's own
// layer-column fill, saved as PNG and read back with ImageMagick: each band shows the back
// colour of its layer code, and a layer of two codes shows both; the layers of a ground
// description show the colours of their ground types' soils.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include "../objects/ObjectFixture.h"
#include "GroundDescriptionObject.h"
#include "dictionaries/CodeStringTestSupport.h"
#include "graphics/primitives/ReferencePictureSupport.h"
#include "graphics/primitives/SignFillTestSupport.h"
#include "graphics/primitives/TG_LayerColumnFill.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_QuarloObjectGraphics.h"
#include "support/TestPictureFolder.h"
#include "support/ToolRun.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

using namespace objectfixture;
namespace gp = SV_GraphicPics;

namespace {

// Saves the picture under the pictures folder by replacing the file whole: the same test
// under the other locales writes the same name at the same time, and the read-back must never
// see a half-written file.
bool SavePictureWhole(const QImage& AImage, const QString& AFile) {
  // Data goes to a temporary file until commit() puts it in place of AFile. If open or save fails,
  // && skips the commit and the temporary file is dropped, so an older picture of that name stays
  // as it was.
  QSaveFile f(AFile);
  return f.open(QIODevice::WriteOnly) && AImage.save(&f, "PNG") && f.commit();
}

constexpr quint32 Sand = 0x78E6FF;  // as stored: blue in the high byte
constexpr quint32 Clay = 0xB4DCB4;
constexpr int PixelsPerMetre = 40;
constexpr int Top = 10;

// The colours of a region of a PNG as ImageMagick counts them, most frequent first.
QStringList RegionColours(const QString& AFile, int X, int Y, int W, int H) {
  // The crop geometry is width x height + left + top, so W 140, H 64, X 30, Y 18 becomes
  // 140x64+30+18. The histogram then goes to standard output as text, one line per distinct
  // colour.
  const TToolRun run = RunTestTool(QStringLiteral("convert"),
                                   {ToolFileArgument(AFile), QStringLiteral("-crop"),
                                    QStringLiteral("%1x%2+%3+%4").arg(W).arg(H).arg(X).arg(Y), QStringLiteral("+repage"),
                                    QStringLiteral("-type"), QStringLiteral("TrueColor"), QStringLiteral("-format"),
                                    QStringLiteral("%c"), QStringLiteral("histogram:info:-")},
                                   30000);
  // A missing tool gives an empty list, which the callers' checks turn into a failure or an unmet
  // expectation.
  if (!run.Found) return {};
  // ADD_FAILURE rather than ASSERT, because a function that returns a value can't use the fatal
  // macros. Parsing goes on with whatever output there is.
  if (!run.Ok) ADD_FAILURE() << run.Err.toStdString();
  QList<std::pair<qint64, QString>> counts;
  // Group 1 is the pixel count before the colon, group 2 the first six hex digits after a '#'.
  // Lines without both are passed over.
  static const QRegularExpression line(QStringLiteral("^\\s*(\\d+):.*#([0-9A-Fa-f]{6})"));
  for (const QString& l : QString::fromLatin1(run.Out).split(u'\n')) {
    const QRegularExpressionMatch m = line.match(l);
    if (m.hasMatch()) counts.append({m.captured(1).toLongLong(), m.captured(2).toUpper()});
  }
  // Sorting by falling count makes first() the dominant colour. Colours with equal counts come in
  // no particular order.
  std::sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  QStringList r;
  for (const auto& c : counts) r << c.second;
  return r;
}

// The stored colour (red in the low byte) as ImageMagick writes it.
QString Hex(quint32 AColour) {
  // Red is taken from the low byte and written first, so Sand 0x78E6FF becomes FFE678. Clay
  // 0xB4DCB4 reads the same in both byte orders, so only Sand would reveal swapped channels.
  return QStringLiteral("%1%2%3")
      .arg(AColour & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((AColour >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((AColour >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
      .toUpper();
}

class ObjectLayerColumn : public SignFillTest {};

TEST_F(ObjectLayerColumn, TheBandsOfTheLogShowTheColoursOfTheirCodes) {
  if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()) GTEST_SKIP() << "ImageMagick is not installed";
  RegisterObjectDataClasses();
  TInMemoryDictionaries dics;
  TGClass_Dictionary* petro = dics.Add(QStringLiteral("PETRODIC"), QStringLiteral(",;"), {{"S", "Sand", "S"}, {"T", "Clay", "T"}});
  const struct {
    const char* code;
    qint32 sign;
    quint32 back;
  } codes[] = {{"S", tsDot, Sand}, {"T", tsDash, Clay}};
  // The sign is set on the default code definition of each code, the same definition whose
  // standard is handed to the layer pictures further down.
  for (const auto& c : codes) {
    TGClass_DictionaryCodeSign* s = CodeOf(petro, c.code)->CodeDefs()->DefaultCodeDef()->Sign();
    s->SetIntensity(11);
    s->SetSign1(quint16(c.sign));
    s->SetBackColor(c.back);
    CodeOf(petro, c.code)->SetCodeGroupOptions(1u << 2);
  }
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("BOHRUNG"), {{"SCHICHT", 2, {"LOCID", "RECID", "DEPTH:N", "PETRO"}}});
  TGClass_FieldDef* field =
      object->TABLES_FindDataStructure(QStringLiteral("SCHICHT"))->FieldDefs()->FindFieldDef(QStringLiteral("PETRO"));
  field->SetField_Dic(QStringLiteral("PETRODIC"));
  field->SetField_Opt(1u << 2);
  TGClass_Table* layers = object->TABLES_TableNeeded(QStringLiteral("SCHICHT"));
  // The numbers are zero-based field positions: 2 is DEPTH, 3 is PETRO. DEPTH is the lower edge of
  // a layer, so the three rows cover 0 to 2, 2 to 5 and 5 to 8.
  AddRow(layers, {{2, QStringLiteral("2")}, {3, QStringLiteral("S")}});
  AddRow(layers, {{2, QStringLiteral("5")}, {3, QStringLiteral("T")}});
  AddRow(layers, {{2, QStringLiteral("8")}, {3, QStringLiteral("S,T")}});

  TQuarloPtr<TGClass_QuarloObjectGraphics> graphics = TGClass_QuarloObjectGraphics::CreateRoot();
  gp::TSVO_LayerPics pics;
  // The standard is read from the code definition instead of being written as a constant, so it
  // stays the one under which the colours were set.
  pics.ATRCDrv = quint8(CodeOf(petro, "S")->CodeDefs()->DefaultCodeDef()->CodeStandard());
  pics.MergeLevel = 1;
  pics.BSDrawTrc = dlogst_maincols;
  ASSERT_TRUE(graphics->LAYERS_CalculateMergedTablePictures(*object, QStringLiteral("SCHICHT"), pics));
  ASSERT_EQ(pics.Count(), 3);

  // Depth to pixel row: 0 gives 10, 2 gives 90, 5 gives 210 and 8 gives 330. With Top added again
  // below, the picture is 340 high.
  const auto y = [](double ADepth) { return Top + qint32(ADepth * PixelsPerMetre); };
  const QSize size(200, y(8) + Top);
  const QImage image = RenderScene(
      [&](TDeviceContext& dc) {
        const TWO_System page = TWO_System::CreatePage(size.width(), size.height());
        for (qsizetype i = 0; i < pics.Count(); ++i) {
          const gp::TSVO_LayerPic* p = pics.At(i);
          // HG is the upper and LG the lower depth of a picture. The column runs from x 20 to 180,
          // and the regions read back must stay within that.
          Reg.DINFillRect(&dc, nullptr, page, 0, QString(), false, {20, y(p->HG), 180, y(p->LG)}, QStringLiteral("TEST"),
                          p->FillSign, 1, nullptr, nullptr, true, false, false, pics.BSDrawTrc, pics.BreakProz);
        }
      },
      size);
  QDir().mkpath(TestPictureFolder());
  const QString file = TestPictureFolder() + QStringLiteral("/ObjectLayerColumn.png");
  ASSERT_TRUE(SavePictureWhole(image, file));

  // Inside each band, away from its edges.
  const QStringList sand = RegionColours(file, 30, y(0) + 8, 140, y(2) - y(0) - 16);
  // The region starts 8 pixels below the upper edge and is 16 shorter than the band: rows 98 to
  // 201 of a band from 90 to 210. Across, x 30 with width 140 leaves 10 pixels on both sides,
  // which keeps border lines and neighbouring bands out of the counts.
  const QStringList clay = RegionColours(file, 30, y(2) + 8, 140, y(5) - y(2) - 16);
  const QStringList both = RegionColours(file, 30, y(5) + 8, 140, y(8) - y(5) - 16);
  ASSERT_FALSE(sand.isEmpty()) << "ImageMagick read nothing";
  // The sign is drawn over the back colour, so the list may hold other colours too; only the most
  // frequent one has to match.
  EXPECT_EQ(sand.first(), Hex(Sand));
  ASSERT_FALSE(clay.isEmpty());
  EXPECT_EQ(clay.first(), Hex(Clay));
  // Which of the two colours covers more of the mixed band is left open. An empty list fails here
  // as well, so it needs no check of its own.
  EXPECT_TRUE(both.contains(Hex(Sand)) && both.contains(Hex(Clay))) << both.join(u' ').toStdString();
  EXPECT_FALSE(sand.contains(Hex(Clay)));
}

TEST_F(ObjectLayerColumn, TheBandsOfAGroundDescriptionShowTheColoursOfTheirSoils) {
  if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()) GTEST_SKIP() << "ImageMagick is not installed";
  // The expectations below rely on this helper giving code S the Sand colour and code T the Clay
  // colour.
  TGroundDescriptionObject g("Q1BORLOG", tsDot, tsDash);
  g.Layer(2, "T");
  g.Layer(5, "S");
  g.Layer(8, "T");
  TQuarloPtr<TGClass_QuarloObjectGraphics> graphics = TGClass_QuarloObjectGraphics::CreateRoot();
  gp::TSVO_LayerPics pics;
  // The standard comes from the helper that set up the signs, so both sides agree on it.
  pics.ATRCDrv = g.SignStandard;
  pics.MergeLevel = 1;
  pics.BSDrawTrc = dlogst_maincols;
  ASSERT_TRUE(graphics->LAYERS_CalculateMergedTablePictures(*g.Object, QStringLiteral("GD"), pics));
  ASSERT_EQ(pics.Count(), 3);

  const auto y = [](double ADepth) { return Top + qint32(ADepth * PixelsPerMetre); };
  const QSize size(200, y(8) + Top);
  const QImage image = RenderScene(
      [&](TDeviceContext& dc) {
        const TWO_System page = TWO_System::CreatePage(size.width(), size.height());
        for (qsizetype i = 0; i < pics.Count(); ++i) {
          const gp::TSVO_LayerPic* p = pics.At(i);
          Reg.DINFillRect(&dc, nullptr, page, 0, QString(), false, {20, y(p->HG), 180, y(p->LG)}, QStringLiteral("TEST"),
                          p->FillSign, 1, nullptr, nullptr, true, false, false, pics.BSDrawTrc, pics.BreakProz);
        }
      },
      size);
  QDir().mkpath(TestPictureFolder());
  const QString file = TestPictureFolder() + QStringLiteral("/ObjectGroundLayerColumn.png");
  ASSERT_TRUE(SavePictureWhole(image, file));

  // The sequence is clay, sand, clay, the reverse start of the test above. For every band the
  // colour of the other soil is listed too, because it must be absent from the region.
  const struct {
    double top, bottom;
    quint32 colour, other;
  } bands[] = {{0, 2, Clay, Sand}, {2, 5, Sand, Clay}, {5, 8, Clay, Sand}};
  for (const auto& b : bands) {
    const QStringList colours = RegionColours(file, 30, y(b.top) + 8, 140, y(b.bottom) - y(b.top) - 16);
    // A failed ASSERT ends the test at the first unreadable band, while the EXPECTs go on and name
    // the band by its top depth.
    ASSERT_FALSE(colours.isEmpty()) << "ImageMagick read nothing";
    EXPECT_EQ(colours.first(), Hex(b.colour)) << b.top;
    EXPECT_FALSE(colours.contains(Hex(b.other))) << b.top;
  }
}

}  // namespace
