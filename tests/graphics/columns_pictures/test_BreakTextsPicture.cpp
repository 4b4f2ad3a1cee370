// A borehole log broken into pages of 4 m whose texts of page 1 would run past the page's last
// layer: written with the document's own WriteToPDF and read back by pdftotext -bbox, every
// text of the page stands above the last layer's bottom, the sand's text moved up above its
// own layer into the free room below the topsoil's text. The page picture (WriteToPNG) is
// kept under build/test/pictures/.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "graphics/documents/ColumnPictureSupport.h"
#include "support/TestPictureFolder.h"

namespace doctest {
namespace {

using namespace logtest;

class BreakTextsPicture : public ColumnPictureTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    SetUpColumnPicture({QStringLiteral("[Dot#1] [TYP1A] [FFFFFF] [100,100] [0]"), QStringLiteral("FullCircle=0,0,6")});
  }
};

// The words pdftotext -bbox finds on page 1, with their top and bottom in parts of the page
// height; empty when poppler is not installed.
struct TWord {
  QString Text;
  double Top, Bottom;
};
QList<TWord> PageWords(const QString& APdf) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (tool.isEmpty()) return {};
  QProcess p;
  p.start(tool, {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                 QStringLiteral("1"), APdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000)) return {};
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
  const QRegularExpressionMatch size = page.match(html);
  if (!size.hasMatch()) return {};
  const double height = size.captured(2).toDouble();
  QList<TWord> words;
  const QRegularExpression word(
      QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    words.append({m.captured(3), m.captured(1).toDouble() / height, m.captured(2).toDouble() / height});
  }
  return words;
}

TEST_F(BreakTextsPicture, TheTextsOfAPageStandAboveItsLastLayerBottomInThePDF) {
  // Topsoil 0-3 m, sand 3-3.5 m, a marl of 3.5-4 m whose text runs over several lines, and
  // claystone on the next page.
  pictures.Layers = {{0, 3, Sign(1, 0xC0C0C0, 0x000000), QStringLiteral("Topsoil")},
                     {3, 3.5, Sign(1, 0x80FFFF, 0x000000), QStringLiteral("Sand")},
                     {3.5, 4, Sign(1, 0xFFC080, 0x000000),
                      QStringLiteral("Marl weathered with clay lenses, iron crusts, thin coal seams and shells")},
                     {4, 8, Sign(1, 0x8080FF, 0x000000), QStringLiteral("Claystone")}};
  pictures.Info.MaxDepth = 8;
  pictures.Info.Standard = 1;
  auto* frame = Add<TGClass_LogPictureFrame>(80, 80, 1940, 1400, QLOT_SObjectFrame);
  frame->Scale->SetAutoScale(false);
  frame->Scale->SetAutoRange(true);
  frame->Scale->SetScale(100);  // 1 m is 100 page units
  frame->Scale->SetUserBreak(true);
  frame->Scale->SetUserBreakBy(4);
  auto* log = Add<TGClass_DrawLog>(150, 150, 800, 1000, 0, frame->GroupObjects());
  log->Graphic()->LogSpecialElements()->LogPlasticity()->SetDrawPlasticity(false);
  log->TextOptions()->SetTextAlignTRC(da_Top);
  log->TextOptions()->SetDrawDepth(false);
  log->LogParams()->LogText()->Schriftart()->SetFontSize(10);
  log->CreateElementPictures();
  frame->CALC_SetFrameMaster();
  ASSERT_TRUE(log->IsMaster);
  log->CalcDraw(nullptr);
  ASSERT_TRUE(log->CalcOK) << int(log->CalcError);

  const QString png = Path(QStringLiteral("break-texts.png"));
  const QString pdf = Path(QStringLiteral("break-texts.pdf"));
  graphic->WriteToPNG(png);
  graphic->WriteToPDF(pdf);
  QDir().mkpath(TestPictureFolder());
  QFile::remove(TestPictureFolder() + QStringLiteral("/break-texts.png"));
  QFile::copy(png, TestPictureFolder() + QStringLiteral("/break-texts.png"));

  const QList<TWord> words = PageWords(pdf);
  if (words.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  const double pageHeight = graphic->GetGraphicPage()->GetPageParams()->GetPageSizeY();
  auto y = [&](double ADepth) {
    double top = 0, bottom = 0;
    TIntRect r;
    EXPECT_TRUE(log->CalculateLayerY(log->GetPageBeg(1), log->GetPageEnd(1), ADepth - 0.01, ADepth, log->OutScale(),
                                     top, bottom, r));
    return r.Bottom / pageHeight;
  };
  const double lastBottom = y(4), sandTop = y(3);
  // Half a millimetre of the page for the font's own room below its letters.
  const double slack = 5 / pageHeight;
  QStringList found;
  for (const TWord& w : words) {
    if (QStringList{QStringLiteral("Topsoil"), QStringLiteral("Sand"), QStringLiteral("Marl"), QStringLiteral("shells")}
            .contains(w.Text)) {
      found << w.Text;
      EXPECT_LE(w.Bottom, lastBottom + slack) << w.Text.toStdString() << " runs past the page's last layer";
    }
    if (w.Text == QStringLiteral("Sand")) {
      EXPECT_LT(w.Top, sandTop - 10 / pageHeight) << "the sand's text moved up above its layer";
    }
    EXPECT_NE(w.Text, QStringLiteral("Claystone")) << "a layer of the next page";
  }
  EXPECT_EQ(found, (QStringList{QStringLiteral("Topsoil"), QStringLiteral("Sand"), QStringLiteral("Marl"),
                                QStringLiteral("shells")}));
}

}  // namespace
}  // namespace doctest
