// The distance ruler and the horizontal scale bar as the document receives them: the bar's
// length and unit for metres, kilometres, feet and miles, its divisions, label side and
// place inside the element, and the ruler's caption, texts and separators.
#include <gtest/gtest.h>

#include "SectionTestSupport.h"
#include "graphics/sections/TG_DrawSectionElements.h"
#include "support/TestSupport.h"

namespace {

using namespace sectiontest;

class SectionElements : public ::testing::Test {
 protected:
  // Classes, texts and language are set before the graphic is made; the ruler test expects the
  // English caption "Distance:".
  void SetUp() override {
    RegisterSectionTestClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    graphic = TGClass_SectionTestGraphic::CreateRoot();
    bar = AddItemOf<TGClass_DrawSectionHorScale>(graphic->Objects());
    ruler = AddItemOf<TGClass_DrawSectionObjectInfo>(graphic->Objects());
  }
  // Clears the record first, so the result holds this call's output alone. The element list is a
  // throwaway target; what was drawn is read from the graphic.
  QStringList Draw(TGClass_GraphicElementar* e) {
    graphic->Drawn.clear();
    auto list = TGClass_GraphicObjects::CreateRoot();
    e->DRAW_GetElementList(list.get(), TWO_System::CreatePage(4000, 3000), 0);
    return graphic->Drawn;
  }
  QStringList Texts(const QStringList& drawn) {
    QStringList r;
    for (const QString& d : drawn)
      if (d.startsWith(u'T')) r << d;
    return r;
  }
  TQuarloPtr<TGClass_SectionTestGraphic> graphic;
  // Both raw pointers refer to elements in graphic's collection and are valid as long as graphic
  // lives.
  TGClass_DrawSectionHorScale* bar = nullptr;
  TGClass_DrawSectionObjectInfo* ruler = nullptr;
};

TEST_F(SectionElements, TheBarLengthAndUnitFollowTheScale) {
  struct {
    double scale;  // SectionHorScale, DrawScale = scale / 10000
    const char* unit;
    double units;
    const char* finalUnit;
    // The length is the distance in metres or feet divided by DrawScale: 200 m / 0.25 = 800, 2 km
    // = 2000 m / 2.5 = 800, 2 mi = 10560 ft / 12 = 880.
    qint32 length;
  } cases[] = {  // the last: no scale set, no bar (and no division by 0)
{2500, "m", 200, "m", 800}, {25000, "m", 2, "km", 800}, {120000, "ft", 2, "mi", 880},
               {1000, "m", 50, "m", 500}, {0, "m", -1, "m", 0}};
  for (auto c : cases) {
    bar->SectionHorScale()->SectionHorScalePosition()->SetSectionHorScale(c.scale);
    bar->SectionHorScale()->SectionHorScaleGraphic()->SetUnitSymbol(QString::fromLatin1(c.unit));
    bar->CalcBar();
    // A negative entry means the world units are not compared, as for the case without a scale.
    if (c.units >= 0) { EXPECT_DOUBLE_EQ(bar->FDisplayWorldUnits, c.units) << c.scale; }
    EXPECT_EQ(bar->FFinalUnitSymbol, QString::fromLatin1(c.finalUnit)) << c.scale;
    EXPECT_EQ(bar->FDisplayLength, c.length) << c.scale;
  }
}

TEST_F(SectionElements, DivisionsLabelsAndPlaceOfTheBar) {
  bar->SectionHorScale()->SectionHorScalePosition()->SetSectionHorScale(2500);
  bar->CalcBar();  // 800 units for 200 m
  bar->SetElementPosition(1000, 500, 1800, 75);
  TGClass_SectionHorScaleGraphic* g = bar->SectionHorScale()->SectionHorScaleGraphic();

  // Two divisions, labels on top (tick height 20 + 10), bar at the right edge; the bar lies
  // inside the rectangle by half its line width (one unit): y0 = 575 - 1.
  QStringList drawn = Draw(bar);
  // The element ends at 1000 + 1800 = 2800, so a bar of 800 at its right edge begins at 2000.
  EXPECT_TRUE(drawn.contains(QStringLiteral("L 2000 574 800 0"))) << drawn.join(u'|').toStdString();
  EXPECT_EQ(Texts(drawn), (QStringList{"T 2000 539 14 0", "T 2400 539 14 100", "T 2800 539 14 200 m"}));
  EXPECT_TRUE(drawn.contains(QStringLiteral("R 2400 564 400 10"))) << "the filled half";

  // Three divisions of 200 m would fall on 66.67 m and 133.33 m; no label is expected there and no
  // filled part.
  g->SetDivisions(3);
  drawn = Draw(bar);
  EXPECT_EQ(Texts(drawn), (QStringList{"T 2000 539 14 0", "T 2800 539 14 200 m"})) << "only the ends";
  EXPECT_EQ(drawn.filter(QStringLiteral("R ")).size(), 0);

  // Four divisions are 50 m or 200 units each, hence labels from 2000 to 2800 in steps of 200.
  // With the labels below, the bar moves to the upper edge, 500 + 1 = 501.
  g->SetDivisions(4);
  g->SetLabelPos(shscalel_bottom);
  g->SetScaleStyle(shscales_simple);
  drawn = Draw(bar);
  EXPECT_EQ(Texts(drawn), (QStringList{"T 2000 526 6 0", "T 2200 526 6 50", "T 2400 526 6 100", "T 2600 526 6 150",
                                       "T 2800 526 6 200 m"}));
  EXPECT_TRUE(drawn.contains(QStringLiteral("L 2200 501 0 20"))) << "ticks down from the bar";

  // The position is a percentage of the free width, 1800 - 800 = 1000: 50 gives 1000 + 500 = 1500.
  for (auto [relative, x0] : {std::pair{0, 1000}, std::pair{50, 1500}, std::pair{100, 2000}}) {
    bar->SectionHorScale()->SectionHorScalePosition()->SetRelativeHorPosition(qint16(relative));
    EXPECT_TRUE(Draw(bar).contains(QStringLiteral("L %1 501 800 0").arg(x0))) << relative;
  }
}

TEST_F(SectionElements, TheRulerDrawsCaptionTextsAndSeparators) {
  ruler->SetElementPosition(300, 1000, 1400, 50);
  TGClass_SectionObjectTexts* texts = ruler->Texts();
  texts->AddText(500, QStringLiteral("12.5"));
  texts->AddText(900, QStringLiteral("7"));
  // An empty text draws nothing, yet its place at 1500 sets the middle for the text before it:
  // (900 + 1500) / 2 = 1200.
  texts->AddText(1500, QString());
  QStringList drawn = Draw(ruler);
  // Read after drawing, as the expected y depends on the text height: a height of 30 would give
  // 1000 + (50 - 30) / 2 = 1010.
  const qint32 t = ruler->FLastTextHeight;
  const qint32 ty = 1000 + (50 - t) / 2;
  EXPECT_EQ(drawn.first(), QStringLiteral("R 300 1000 1400 50"));
  EXPECT_EQ(Texts(drawn), (QStringList{QStringLiteral("T 310 %1 0 Distance:").arg(ty), QStringLiteral("T 700 %1 6 12.5").arg(ty),
                                       QStringLiteral("T 1200 %1 6 7").arg(ty)}))
      << "half-way to the next object";
  EXPECT_EQ(drawn.filter(QStringLiteral("L ")).size(), 3) << "a separator at every object";

  // In this mode the text stands at the object's own x, 500, instead of at the middle 700, and the
  // separators are gone.
  ruler->Options()->SetTextPositionType(spoitp_BelowObject);
  drawn = Draw(ruler);
  EXPECT_EQ(drawn.filter(QStringLiteral("L ")).size(), 0);
  EXPECT_TRUE(Texts(drawn).contains(QStringLiteral("T 500 %1 6 12.5").arg(ty)));
}

}  // namespace
