// The DXF drawing of a graphic read back by ogrinfo: a circle, an ellipse, a text and a group
// of two rectangles at their page places (y upwards from the page's bottom edge), the group
// one block reference or its entities one after the other.
#include <QRegularExpression>

#include "DocumentTestSupport.h"
#include "graphics/columns/pictures/TG_DrawEllipse.h"
#include "graphics/documents/TG_GraphicDXF.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "graphics/elements/TG_DrawCircle.h"
#include "support/ToolRun.h"

namespace doctest {
namespace {

class GraphicDXF : public DocumentTest {
 protected:
  // The page of A4 (2100 x 2970): a circle of radius 100 round (500, 500), an ellipse of 400
  // x 200 round (1000, 400), the text "Title" at (200, 1500), a group of two rectangles.
  void SetUp() override {
    DocumentTest::SetUp();
    TGClass_GraphicObjects* tree = Tree();
    auto* circle = AddItemOf<TGClass_DrawCircle>(tree);
    circle->SetBasicProperties(500, 500, 100, 100, 1);
    auto* ellipse = AddItemOf<TGClass_DrawEllipse>(tree);
    ellipse->SetBasicProperties(1000, 400, 400, 200, 1);
    graphic->OBJECTS_AddText(tree, 200, 1500, 1, QStringLiteral("Title"), 0, nullptr);
    auto* group = AddItemOf<TGClass_GraphicGroup>(tree);
    group->SetBasicProperties(100, 2000, 800, 300, 1);
    graphic->OBJECTS_AddRectangle(group->GroupObjects(), 100, 2000, 300, 300, 1, nullptr);
    graphic->OBJECTS_AddRectangle(group->GroupObjects(), 600, 2000, 300, 300, 1, nullptr);
  }
  // ogrinfo's report of the drawing; empty (and the test skipped) without ogrinfo.
  QString Read(const TGraphicDXFOptions& AOptions) {
    const QString file = Path(QStringLiteral("drawing.dxf"));
    WriteToDXF(*graphic, file, AOptions);
    const TToolRun run = RunTestTool(QStringLiteral("ogrinfo"), {QStringLiteral("-ro"), QStringLiteral("-al"), file});
    if (!run.Found) return QString();
    EXPECT_TRUE(run.Ok) << run.Err.toStdString();
    return QString::fromUtf8(run.Out);
  }
  // The points of the shapes of a report.
  static QList<QPointF> Points(const QString& AReport) {
    QList<QPointF> points;
    static const QRegularExpression pairs(QStringLiteral("(-?[0-9.]+) (-?[0-9.]+)"));
    for (const QString& line : AReport.split(u'\n'))
      if (line.contains(u'('))
        for (const QRegularExpressionMatch& m : pairs.globalMatch(line))
          points << QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
    return points;
  }
  static int Count(const QString& AReport) {
    static const QRegularExpression count(QStringLiteral("Feature Count: (\\d+)"));
    const QRegularExpressionMatch m = count.match(AReport);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
  }
};

TEST_F(GraphicDXF, EveryShapeLiesAtItsPagePlaceInTheUnitChosen) {
  for (const qint32 scale : {1, 10}) {
    SCOPED_TRACE(scale);
    const QString out = Read({true, false, scale});
    if (out.isEmpty()) GTEST_SKIP() << "ogrinfo is missing";
    // Circle, ellipse, text, the group's reference.
    EXPECT_EQ(Count(out), 4) << out.toStdString();
    const QList<QPointF> points = Points(out);
    const auto near = [&](double AX, double AY, double ATolerance) {
      for (const QPointF& p : points)
        if (std::abs(p.x() - AX / scale) <= ATolerance / scale && std::abs(p.y() - AY / scale) <= ATolerance / scale)
          return true;
      return false;
    };
    // The circle's right (600, 500 on the page) and, as near as ogrinfo's steps along the
    // arc come, its top (500, 400).
    EXPECT_TRUE(near(600, 2970 - 500, 0.01) && near(500, 2970 - 400, 8)) << out.toStdString();
    // The ellipse's right (1200, 400) and, as near, its bottom (1000, 500) end of its axes.
    EXPECT_TRUE(near(1200, 2970 - 400, 0.01) && near(1000, 2970 - 500, 8)) << out.toStdString();
    // Both rectangles of the group.
    EXPECT_TRUE(near(100, 2970 - 2000, 0.01) && near(900, 2970 - 2300, 0.01)) << out.toStdString();
    // The text with its words, its base line below its top.
    EXPECT_TRUE(out.contains(QStringLiteral("Text (String) = Title"))) << out.toStdString();
    static const QRegularExpression point(QStringLiteral("POINT (?:Z )?\\((-?[0-9.]+) (-?[0-9.]+)"));
    const QRegularExpressionMatch m = point.match(out);
    ASSERT_TRUE(m.hasMatch()) << out.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), 200.0 / scale, 0.01);
    EXPECT_LT(m.captured(2).toDouble(), (2970.0 - 1500) / scale);
  }
}

TEST_F(GraphicDXF, TheLinearStructureWritesTheGroupsEntitiesOneAfterTheOther) {
  const QString blocks = Read({true, false, 1});
  if (blocks.isEmpty()) GTEST_SKIP() << "ogrinfo is missing";
  const QString linear = Read({false, false, 1});
  EXPECT_EQ(Count(linear), Count(blocks) + 1) << linear.toStdString();
  EXPECT_FALSE(ReadFile(Path(QStringLiteral("drawing.dxf"))).contains("\nINSERT\n"));
  // The same points either way.
  QList<QPointF> a = Points(blocks), b = Points(linear);
  const auto less = [](const QPointF& l, const QPointF& r) { return l.x() < r.x() || (l.x() == r.x() && l.y() < r.y()); };
  std::sort(a.begin(), a.end(), less);
  std::sort(b.begin(), b.end(), less);
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace doctest
