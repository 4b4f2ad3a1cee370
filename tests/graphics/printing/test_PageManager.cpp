// The page manager of the print preview: registration, sorting with its ties, the biggest
// page, the layout and object tests, and the export rendering with the preview's numbering.
#include <QBuffer>
#include <QImage>
#include <QPicture>

#include "graphics/printing/PrintPreviewTestSupport.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "graphics/printing/TG_PageManager.h"

namespace doctest {
namespace {

// Registers one page with an empty picture and object index 0, so that a case names only what it
// varies. The default size is A4 in hundredths of a millimetre. The graphic is moved on to the
// manager; left out, the page has no copy of a document.
void Register(TPageManager& M, const QString& ALayout, const QString& AObject, QPoint ASize = QPoint(21000, 29700),
              TQuarloPtr<TG_Quarlo> AGraphic = nullptr, qint32 APage = 1, qint32 AMax = 1) {
  M.RegisterPage(std::make_unique<QPicture>(), std::move(AGraphic), ASize.x(), ASize.y(), ALayout, APage, AMax, AObject,
                 0);
}

// Writes each page as its layout name joined to its object name, then its ID in brackets: the page
// registered first with layout "B" reads "B(0)". The sorting cases leave one of the two names
// empty, so the joined text stays unambiguous.
QStringList Order(const TPageManager& M) {
  QStringList r;
  for (const auto& p : M.PageInfos()) r << QStringLiteral("%1(%2)").arg(p->GeneratorName + p->ConnectedTo).arg(p->ID);
  return r;
}

TEST(PageManager, StartsEmptySortedByLayoutInQueryViewMode) {
  TPageManager m;
  EXPECT_EQ(m.Count(), 0);
  EXPECT_EQ(m.PageSortType, pst_ByLayoutName);
  EXPECT_TRUE(m.InQVLayoutMode);
  EXPECT_EQ(m.GetBiggestPageIndex(), -1);
  EXPECT_EQ(m.BiggestPage(), QPoint(0, 0));
  EXPECT_FALSE(m.HasMultipleLayouts());
  EXPECT_FALSE(m.HasMultipleObjects());
  // The value would go to the page registered last, and there is none yet.
  EXPECT_THROW(m.AddAdditionalPageInfo(QStringLiteral("k"), QStringLiteral("v")), std::out_of_range);
  EXPECT_THROW(m.GetPaperTypeName(0), std::out_of_range);
}

TEST(PageManager, RegisteredPagesKeepTheirFieldsAndNumbers) {
  TPageManager m;
  m.RegisterPage(std::make_unique<QPicture>(), nullptr, 21000, 29700, QStringLiteral("L"), 2, 3, QStringLiteral("B-1"), 4);
  Register(m, QStringLiteral("M"), QString());
  const TPageInfo& p = m.Page(0);
  EXPECT_EQ(p.ID, 0);
  EXPECT_EQ(m.Page(1).ID, 1);
  EXPECT_EQ(p.PageSize, QPoint(21000, 29700));
  EXPECT_EQ(p.GeneratorName, QStringLiteral("L"));
  EXPECT_EQ(p.PageOfLayout, 2);
  EXPECT_EQ(p.MaxPageOfLayout, 3);
  EXPECT_EQ(p.ConnectedTo, QStringLiteral("B-1"));
  EXPECT_EQ(p.ObjectIndex, 4);
  EXPECT_TRUE(p.Bitmap.isNull());
  EXPECT_EQ(m.GetPaperTypeName(1), QStringLiteral("Papersize"));
  // The call takes no index: the pair lands on page 1, the last one registered, and page 0 stays
  // without values.
  m.AddAdditionalPageInfo(QStringLiteral("Key"), QStringLiteral("Value"));
  EXPECT_EQ(m.Page(1).AdditionsValues->Values(QStringLiteral("Key")), QStringLiteral("Value"));
  EXPECT_EQ(m.Page(0).AdditionsValues->Count(), 0);
  // The two indexes just outside the valid range 0 to 1.
  for (qint32 bad : {-1, 2}) EXPECT_THROW(m.Page(bad), std::out_of_range) << bad;
  EXPECT_THROW(m.Graphic_HasPicture(2), std::out_of_range);
  EXPECT_THROW(m.CreateExportMetafile(nullptr, -1, 1, 1), std::out_of_range);
}

TEST(PageManager, SortingBreaksTiesByRegistration) {
  TPageManager m;
  // The IDs follow registration: B is 0, A is 1 and the second B is 2. The two equal names must
  // therefore come out as 0 before 2.
  for (const char* l : {"B", "A", "B"}) Register(m, QLatin1String(l), QString());
  m.DoSort();
  EXPECT_EQ(Order(m), QStringList({"A(1)", "B(0)", "B(2)"}));
  // By object name: ordinal, so "A" before "a"; an empty name before every named one.
  TPageManager o;
  // The order has to be chosen before DoSort, as a new manager sorts by layout name and every
  // layout name here is empty.
  o.PageSortType = pst_ByObjectName;
  for (const char* n : {"a", "A", "", "b"}) Register(o, QString(), QLatin1String(n));
  o.DoSort();
  EXPECT_EQ(Order(o), QStringList({"(2)", "A(1)", "a(0)", "b(3)"}));
  // The comparers themselves.
  EXPECT_LT(TPageComparer_ByObjectName::Compare(*o.PageInfos()[1], *o.PageInfos()[2]), 0);
  // After the sort, indexes 1 and 2 hold B(0) and B(2). Their names are equal, so a result above
  // zero can come only from the tie rule.
  EXPECT_GT(TPageComparer_ByLayoutName::Compare(*m.PageInfos()[2], *m.PageInfos()[1]), 0);
}

TEST(PageManager, SeveralLayoutsOrObjectsDifferOtherThanInCase) {
  struct Case {
    QStringList names;
    bool multiple;
  };
  // "a" and "A" count as one name, while an empty name counts as a name of its own, so "" with "x"
  // makes two.
  for (const Case& c : {Case{{}, false}, Case{{"a"}, false}, Case{{"a", "A"}, false}, Case{{"a", "A", "b"}, true},
                        Case{{"x", "x"}, false}, Case{{"", "x"}, true}}) {
    TPageManager layouts, objects;
    for (const QString& n : c.names) {
      // The same names go in as layouts in one manager and as objects in the other, with the
      // remaining field held constant. A check that read the wrong field would fail the two last
      // expectations.
      Register(layouts, n, QStringLiteral("same"));
      Register(objects, QStringLiteral("same"), n);
    }
    EXPECT_EQ(layouts.HasMultipleLayouts(), c.multiple) << c.names.join(u',').toStdString();
    EXPECT_EQ(objects.HasMultipleObjects(), c.multiple) << c.names.join(u',').toStdString();
    EXPECT_FALSE(layouts.HasMultipleObjects());
    EXPECT_FALSE(objects.HasMultipleLayouts());
  }
}

TEST(PageManager, TheBiggestPageIsTheFirstWithTheLongestSide) {
  struct Case {
    QList<QPoint> sizes;
    qint32 index;
  };
  // Portrait and landscape A4 share the longest side of 29700, so the first one wins. A page of 0
  // x 0 is never the biggest: alone it gives -1, and next to 10 x 5 it loses although it comes
  // first.
  for (const Case& c : {Case{{QPoint(21000, 29700), QPoint(29700, 21000)}, 0},
                        Case{{QPoint(21000, 29700), QPoint(42000, 29700)}, 1}, Case{{QPoint(0, 0)}, -1},
                        Case{{QPoint(0, 0), QPoint(10, 5)}, 1}}) {
    TPageManager m;
    for (QPoint s : c.sizes) Register(m, QString(), QString(), s);
    EXPECT_EQ(m.GetBiggestPageIndex(), c.index);
    EXPECT_EQ(m.BiggestPage(), c.index < 0 ? QPoint(0, 0) : c.sizes[c.index]);
  }
}

class PageManagerGraphic : public DocumentTest {
 protected:
  // The classes are registered first because the document prepared afterwards contains a
  // page-number field. Its three pages leave a neighbour on both sides of page 2.
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterPrintPreviewTestClasses();
    PreparePreviewDocument(*graphic, QStringLiteral("Layout"), 3);
  }
  // The copy takes over the active page, so that page is set on the fixture's document before
  // copying. The document itself stays on it afterwards.
  TQuarloPtr<TG_Quarlo> CopyAt(qint32 APage) {
    graphic->SetActiveGraphPage(APage);
    return graphic->CreateCopy();
  }
};

TEST_F(PageManagerGraphic, ExportRenderingCarriesThePreviewNumberingAndRestoresTheFlag) {
  TPageManager m;
  // The page is page 2 of 3 in its layout but is exported as page 3 of 7, so the expectations can
  // tell the two numberings apart.
  Register(m, QStringLiteral("Layout"), QStringLiteral("B-1"), QPoint(21000, 29700), CopyAt(2), 2, 3);
  Register(m, QStringLiteral("Layout"), QStringLiteral("B-1"));  // no copy
  std::unique_ptr<QPicture> meta = m.CreateExportMetafile(nullptr, 0, 3, 7);
  ASSERT_TRUE(meta);
  EXPECT_GT(meta->size(), 0u);
  auto* copy = dynamic_cast<TGClass_Graphic*>(m.Page(0).QuarloGraphic.get());
  const TPageInformation& info = copy->GetGraphicPage()->PageInformation;
  EXPECT_EQ(info.FPrintPreviewPageCount, 7);
  EXPECT_EQ(info.FPrintPreviewCurrentPage, 3);
  // The preview's numbers remain in the copy, but the flag is off again; left on, later drawings
  // of this copy would show 3 of 7 instead of the layout's own numbering.
  EXPECT_FALSE(info.FUsePrintPreviewPageCounts);
  EXPECT_EQ(copy->RenderContext(), RC_Display);
  EXPECT_EQ(copy->GetActiveGraphPage(), 2);  // the page of the layout
  // Without a copy nothing is made.
  EXPECT_EQ(m.CreateExportMetafile(nullptr, 1, 1, 1), nullptr);
  // Page 0 has a document with only a frame and a text field, page 1 has no document; both answer
  // false, and neither throws.
  EXPECT_FALSE(m.Graphic_HasPicture(0));
  EXPECT_FALSE(m.Graphic_HasPicture(1));
}

// A page has a picture when its document has one at the top level or in a top-level group,
// as the document answers it; a picture deeper down does not count.
TEST_F(PageManagerGraphic, APageHasAPictureAtTheTopOrInATopLevelGroupOnly) {
  QByteArray png;
  {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
  }
  struct TCase {
    int Depth;  // 0: top level, 1: in a top-level group, 2: in a group of such a group
    bool Picture;
  };
  for (const TCase& c : {TCase{0, true}, TCase{1, true}, TCase{2, false}}) {
    SCOPED_TRACE(c.Depth);
    TQuarloPtr<TGClass_Graphic> g = TGClass_Graphic::CreateRoot();
    TG_Quarlo* list = g->GetGraphicObjects();
    // Each pass adds a group and steps into its list: at depth 0 the picture lands in the
    // document's own list, at depth 2 in a group inside a group.
    for (int d = 0; d < c.Depth; ++d) list = AddItemOf<TGClass_GraphicGroup>(list)->GroupObjects();
    ASSERT_NE(TGClass_DrawPicture::AddPngPicture(list, 100, 100, 500, 500, 1, png), nullptr);
    TPageManager m;
    Register(m, QStringLiteral("Layout"), QStringLiteral("B-1"), QPoint(21000, 29700), std::move(g));
    EXPECT_EQ(m.Graphic_HasPicture(0), c.Picture);
  }
}

TEST_F(PageManagerGraphic, ALayoutOutsideTheQueryViewCalculatesAsAGraphicAndStaysALayout) {
  TPageManager m;
  m.InQVLayoutMode = false;
  // The flag is set before the call, so the expectation below shows that it is still set when the
  // call returns. The page count of 3 is the one the field from SetUp asks for.
  graphic->SetIsLayout(true);
  m.InitializeDatabindingOnGraphic(*graphic, 0);
  EXPECT_TRUE(graphic->IsLayout());
  EXPECT_EQ(graphic->GetGraphicPage()->PageInformation.PageCount, 3);
}

}  // namespace
}  // namespace doctest
