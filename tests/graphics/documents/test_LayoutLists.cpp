// Layout lists and layout collections: ids, look-ups, loading, the export to a collection,
// the collection's entries and its report rendered into one PDF.
#include "DocumentTestSupport.h"
#include "base/FakeDialogs.h"
#include <QBuffer>

#include "base/Quarlo.IOUtils.h"
#include "support/TestPictureFolder.h"
#include "graphics/documents/TG_LayoutLists.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/columns/pictures/TG_Pictures.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "graphics/elements/TG_ElementPortalLinks.h"
#include "graphics/pages/TG_PortalData.h"
#include "graphics/pages/TG_QLLinkActions.h"
#include "objectmodel/TG_QuarloTree.h"
#include "queries/TG_GQSingleQuery.h"
#include "tests/objectmodel/FakeViewHandlers.h"

namespace doctest {
namespace {

// The page count poppler's pdfinfo reads from PDF bytes; -1 when pdfinfo is missing.
int PdfPageCount(const QByteArray& pdf, const QString& path) {
  // Each failure has its own negative number: -2 the file cannot be written, -3 pdfinfo does not
  // finish within 60 seconds, -4 its output has no page line. The callers pass over -1 alone, so
  // the other three fail their comparison with the expected count.
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
  if (exe.isEmpty()) return -1;
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return -2;
  f.write(pdf);
  f.close();
  QProcess p;
  p.start(exe, {path});
  if (!p.waitForFinished(60000)) return -3;
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
  return m.hasMatch() ? m.captured(1).toInt() : -4;
}

// Holds one empty layout list for each test and the helpers that fill it. The layouts that Put
// hands out as plain pointers belong to the list and end with it when a test puts another list in
// its place.
class LayoutListTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    list = TGClass_LayoutList::CreateRoot();
  }
  // A layout with that id and description, small enough to render quickly.
  static TQuarloPtr<TGClass_Graphic> NewLayout(quint16 AID, const QString& AName, bool AWithMFrame = false) {
    TQuarloPtr<TGClass_Graphic> g = TGClass_Graphic::CreateRoot();
    g->SetLListID(AID);
    g->SetDescription(AName);
    g->SetIsLayout(true);
    // Layouts measure 2100 by 2970 page units; the picture tests divide by these numbers to turn a
    // page position into a pixel.
    g->GetGraphicPage()->GetPageParams()->SetPageSizeX(2100);
    g->GetGraphicPage()->GetPageParams()->SetPageSizeY(2970);
    // The multi-object frame makes HasMFrames true, which the collection tests need for an
    // overview page.
    if (AWithMFrame) AddItemOf<TGClass_MObjectFrame>(g->GetGraphicObjects())->SetElementPosition(100, 100, 1000, 1000);
    return g;
  }
  // A red 8 x 8 PNG in the list's pictures under AName; returns the PNG's bytes.
  QByteArray AddRedListPicture(const QString& AName) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    // The buffer writes straight into png, which is returned for comparison with the bytes a
    // copied layout holds later.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    auto* entry = AddItemOf<TGClass_LayoutListPicture>(list->GetLayoutListPictures());
    entry->SetPictureName(AName);
    TQuarloPtr<TGClass_Picture> logo = TGClass_Picture::CreateRoot();
    logo->PictureDataSource()->SetPictureBytes(png);
    logo->PictureDataSource()->SetPictureType(gpt_mcm);
    logo->PictureDataSource()->SetPictureSubType(gifmt_png);
    // release() gives the picture up to the entry; without it the local pointer would destroy the
    // picture at the end of the helper.
    entry->SetObject(2, logo.release());
    return png;
  }
  // A picture element on layer 1 of the layout, at (500, 500)-(1000, 1000), showing a picture
  // of the layout list (named by the caller).
  static TGClass_DrawPicture* AddListPictureElement(TGClass_Graphic* ALayout) {
    auto* element = AddItemOf<TGClass_DrawPicture>(ALayout->GetGraphicObjects());
    element->GetBasic()->SetLayer(1);
    element->SetElementPosition(500, 500, 1000, 1000);
    // This type means that the element holds only a name and the pixels come from the layout list.
    // Until the caller sets the name there is nothing to look up.
    element->Source()->SetPictureType(gpt_Layoutlist);
    return element;
  }
  TGClass_Graphic* Put(quint16 AID, const QString& AName = QString()) {
    // Inserts at the end with the id as given, even 0 or one already in use; AddLayout, in
    // contrast, gives a layout with id 0 a free one. This lets a test build lists that need
    // repair.
    list->AtInsertLayout(list->LayoutCount(), NewLayout(AID, AName));
    return list->GetLayouts()->Layouts().last();
  }
  TGClass_LayoutReport* Report(const QString& AName, const QList<quint32>& AIDs, TGClass_LayoutReports* AReports) {
    auto* r = AddItemOf<TGClass_LayoutReport>(AReports);
    r->SetName(AName);
    // The ids are not checked against the layouts, so a report can name one that does not exist.
    for (quint32 id : AIDs) r->LayoutIDs()->AddID(id);
    return r;
  }
  static QList<quint32> IDs(TGClass_IDList* L) {
    QList<quint32> out;
    for (qsizetype i = 0; i < L->Count(); ++i) out.append(L->GetID(i));
    return out;
  }
  QList<quint32> LayoutIDs() const {
    QList<quint32> out;
    for (TGClass_Graphic* g : list->GetLayouts()->Layouts()) out.append(g->LListID());
    return out;
  }
  static quint16 ErrorOf(const std::function<void()>& f) {
    // 0 means that f came back normally. Only EQuarloError is caught; any other exception goes on
    // and fails the test.
    try {
      f();
    } catch (const EQuarloError& e) {
      return e.QXError();
    }
    return 0;
  }
  TQuarloPtr<TGClass_LayoutList> list;
};

TEST_F(LayoutListTest, FreeIDsFillTheGapsFirst) {
  const struct {
    QList<quint16> ids;
    quint16 free;
  } cases[] = {{{1, 2, 4}, 3}, {{2, 3}, 1}, {{}, 1}};
  for (const auto& c : cases) {
    // A new list for each case, so the ids of one do not fill the gaps of the next. The last one,
    // empty, stays for the AddLayout check below, where the free id is therefore 1.
    list = TGClass_LayoutList::CreateRoot();
    for (quint16 id : c.ids) Put(id);
    EXPECT_EQ(list->GetFreeLListID(), c.free);
  }
  // AddLayout takes the free id and marks the list changed.
  EXPECT_EQ(list->AddLayout(NewLayout(0, QStringLiteral("A"))), 1);
  EXPECT_TRUE(list->BadLayoutList);
}

TEST_F(LayoutListTest, LoadingRepairsTheIdsAndDropsDanglingOnes) {
  // On loading, 0 becomes 1, the first 5 stays, the second 5 becomes 2 as the next free id, and 3
  // stays: 1, 5, 2, 3.
  for (quint16 id : {0, 5, 5, 3}) Put(id);
  Report(QStringLiteral("R"), {3, 9}, list->GetReports());
  auto* group = AddItemOf<TGClass_LayoutGroup>(list->GetLayoutGroups());
  group->SetName(QStringLiteral("G"));
  // Both 9s go because no layout has that id, and the 5 stays.
  for (quint32 id : {9, 9, 5}) group->LayoutIDs()->AddID(id);
  TQuarloStream out;
  list->SaveQuarloClassToStream(out);
  auto back = TGClass_LayoutList::CreateRoot();
  TQuarloStream in(out.Bytes());
  back->LoadQuarloClassFromStream(in);
  // The old list ends here, and group with it; from now on the helpers read the loaded list.
  list = std::move(back);
  EXPECT_EQ(LayoutIDs(), (QList<quint32>{1, 5, 2, 3}));
  // "r" finds the report "R": report names are compared without regard to case.
  EXPECT_EQ(IDs(list->GetReports()->GetReportByName(QStringLiteral("r"))->LayoutIDs()), QList<quint32>{3});
  auto* loadedGroup = QuarloDynCast<TGClass_LayoutGroup>(list->GetLayoutGroups()->CollectionItemClass(0));
  ASSERT_NE(loadedGroup, nullptr);
  EXPECT_EQ(IDs(loadedGroup->LayoutIDs()), QList<quint32>{5});
  for (TGClass_Graphic* g : list->GetLayouts()->Layouts()) EXPECT_TRUE(g->IsLayout());
  EXPECT_FALSE(list->BadLayoutList);
}

TEST_F(LayoutListTest, StreamsOfOtherKindsAndOfTheOldFormatAreRefused) {
  // An error of 0 stands for any error number but 0; the other cases name the exact one.
  const struct {
    const char* name;
    QByteArray bytes;
    quint16 error;
  } cases[] = {
      {"a graphic", graphic->SaveQuarloClassToBytes(), 1633},
      {"version 0.15", [] {
         TQuarloStream s;
         TSWriter w(s);
         w.WriteStreamHeader(3006, TSTMIdf{QStringLiteral("Quarlo20-LAYLST"), 0, 15, 0, 15});
         return s.Bytes();
       }(), 0},  // the old list object, converted: a header without it is damaged
      {"version 0.19", [] {
         TQuarloStream s;
         TSWriter w(s);
         w.WriteStreamHeader(3006, TSTMIdf{QStringLiteral("Quarlo20-LAYLST"), 0, 19, 0, 19});
         return s.Bytes();
       }(), 1627},
  };
  for (const auto& c : cases) {
    // The list is not renewed, so each pass adds one more layout of this name. The look-up
    // afterwards would give -1 if a refused stream had already emptied the list.
    Put(7, QStringLiteral("kept"));
    const quint16 error = ErrorOf([&] { list->LoadQuarloClassFromBytes(c.bytes); });
    if (c.error) {
      EXPECT_EQ(error, c.error) << c.name;
    } else {
      EXPECT_NE(error, 0) << c.name;
    }
    EXPECT_EQ(list->GetLListIDByName(QStringLiteral("kept")), 7) << c.name;  // nothing was loaded
  }
}

TEST_F(LayoutListTest, DeleteLayoutRemovesTheFirstOccurrenceFromGroupsAndReports) {
  Put(1, QStringLiteral("A"));
  Put(2, QStringLiteral("B"));
  // The 2 stands twice: after the delete the report reads 1, 2, because only the first of them is
  // taken out and the later one stays without a layout.
  TGClass_LayoutReport* report = Report(QStringLiteral("R"), {2, 1, 2}, list->GetReports());
  auto* group = AddItemOf<TGClass_LayoutGroup>(list->GetLayoutGroups());
  group->LayoutIDs()->AddID(2);
  list->DeleteLayout(9);
  EXPECT_EQ(LayoutIDs(), (QList<quint32>{1, 2}));
  EXPECT_EQ(IDs(report->LayoutIDs()), (QList<quint32>{2, 1, 2}));
  list->DeleteLayout(2);
  EXPECT_EQ(LayoutIDs(), QList<quint32>{1});
  EXPECT_EQ(IDs(report->LayoutIDs()), (QList<quint32>{1, 2}));
  EXPECT_EQ(IDs(group->LayoutIDs()), QList<quint32>{});
  // Unlike AddLayout, neither Put nor DeleteLayout sets the flag.
  EXPECT_FALSE(list->BadLayoutList);
}

// The list view of a group's or report's id list shows the layouts whose ids it holds, in
// the list's order, as the list view of the group itself does.
TEST_F(LayoutListTest, TheListViewOfAnIdListShowsItsLayouts) {
  Put(1, QStringLiteral("A"));
  Put(2, QStringLiteral("B"));
  Put(3, QStringLiteral("C"));
  auto* group = AddItemOf<TGClass_LayoutGroup>(list->GetLayoutGroups());
  // 3 before 1, so the expected C, A proves that the ids give the order; by the layouts' own order
  // it would be A, C.
  group->LayoutIDs()->AddID(3);
  group->LayoutIDs()->AddID(1);
  TGClass_LayoutReport* report = Report(QStringLiteral("R"), {2, 9}, list->GetReports());
  struct Case {
    TG_Quarlo* Node;
    QStringList Expected;
  } cases[] = {
      {group->LayoutIDs(), {QStringLiteral("C"), QStringLiteral("A")}},
      {group, {QStringLiteral("C"), QStringLiteral("A")}},
      {report->LayoutIDs(), {QStringLiteral("B")}},  // an id without layout shows nothing
  };
  for (const Case& c : cases) {
    FakeListHandler view;
    c.Node->ListViewUI_Build(&view);
    QList<TG_Object*> shown;
    for (FakeListHandler::Item* item : view.Items) shown.append(item->Data);
    QStringList names;
    for (TG_Object* o : shown)
      if (auto* g = QuarloDynCast<TGClass_Graphic>(o->AsQuarlo())) names.append(g->Description());
    EXPECT_EQ(names, c.Expected) << c.Node->ClassName().toStdString();
    // names leaves out whatever is no graphic, so the count of all shown objects is compared as
    // well.
    EXPECT_EQ(shown.size(), c.Expected.size());
    // The view lives for one pass only. The node and the shown objects are unlinked from it before
    // it goes, or they would keep a connection to a handler that is gone.
    c.Node->ListViewUI_ClearConnection();
    for (TG_Object* o : shown) o->AsQuarlo()->ListViewUI_ClearConnection();
  }
}

// The layouts' node shows every layout ordered by its text without regard to case, as the
// list view does, a layout just added among them.
TEST_F(LayoutListTest, TheLayoutsNodeShowsItsLayoutsOrderedByText) {
  Put(1, QStringLiteral("beta"));
  Put(2, QStringLiteral("Alpha"));
  list->AddLayout(NewLayout(0, QStringLiteral("Gamma")));
  list->AddLayout(NewLayout(0, QStringLiteral("alpha")));
  // "Alpha" and "alpha" are equal without regard to case and stand in the order in which they were
  // added.
  const QStringList expected{QStringLiteral("Alpha"), QStringLiteral("alpha"), QStringLiteral("beta"),
                             QStringLiteral("Gamma")};
  auto description = [](TG_Object* o) {
    auto* g = QuarloDynCast<TGClass_Graphic>(o->AsQuarlo());
    // An object that is no graphic gives an empty text, which then shows up as a difference from
    // the expected list.
    return g ? g->Description() : QString();
  };
  TGClass_LayoutCollection* layouts = list->GetLayouts();
  FakeTreeHandler tree;
  layouts->TreeViewUI_AddRootClassTree(&tree);
  ASSERT_EQ(tree.Roots.size(), 1);
  QStringList inTree;
  for (const FakeTreeHandler::Node* n : tree.Roots[0]->Children) inTree.append(description(n->Data));
  EXPECT_EQ(inTree, expected);
  layouts->TreeViewUI_ClearChildsConnection();
  layouts->TreeViewUI_ClearConnection();
  FakeListHandler view;
  layouts->ListViewUI_Build(&view);
  QStringList inList;
  for (FakeListHandler::Item* item : view.Items) inList.append(description(item->Data));
  EXPECT_EQ(inList, expected);
  layouts->ListViewUI_ClearConnection();
  for (FakeListHandler::Item* item : view.Items) item->Data->AsQuarlo()->ListViewUI_ClearConnection();
}

TEST_F(LayoutListTest, NameLookUps) {
  Put(1, QString());
  Put(2, QStringLiteral("Log"));
  EXPECT_EQ(list->GetLListIDByName(QStringLiteral("Log")), 2);
  // Layout descriptions are compared with regard to case; picture names and report names, further
  // down, are not.
  EXPECT_EQ(list->GetLListIDByName(QStringLiteral("log")), -1);
  EXPECT_EQ(list->GetLListIDByName(QString()), -1);  // an empty description never matches
  auto* picture = AddItemOf<TGClass_LayoutListPicture>(list->GetLayoutListPictures());
  picture->SetPictureName(QStringLiteral("Logo"));
  AddItemOf<TGClass_LayoutListPicture>(list->GetLayoutListPictures());  // no name
  EXPECT_EQ(list->GetLayoutListPictureByName(QStringLiteral("LOGO")), picture);
  EXPECT_EQ(list->GetLayoutListPictureByName(QString()), nullptr);
  TGClass_LayoutReport* report = Report(QStringLiteral("Daily"), {2}, list->GetReports());
  EXPECT_EQ(list->GetReports()->GetReportByName(QStringLiteral("DAILY")), report);
  EXPECT_EQ(list->GetReports()->GetReportIdxByName(QStringLiteral("weekly")), -1);
  EXPECT_EQ(list->GetFirstLayoutOfReport(report)->Description(), QStringLiteral("Log"));
  // There is a single report, so 5 names none and gives -1 instead of an error.
  EXPECT_EQ(list->GetFirstLayoutIdxOfReport(5), -1);
  // The picture names are appended.
  TStringList names;
  names.Add(QStringLiteral("before"));
  list->GetImageNames(names);
  // Three entries: the one from before, "Logo", and one for the picture without a name.
  ASSERT_EQ(names.Count(), 3);
  EXPECT_EQ(names[0], QStringLiteral("before"));
  EXPECT_EQ(names[1], QStringLiteral("Logo"));
  // A layout of the list finds the others by description.
  TGClass_Graphic* first = list->GetLayoutByLListID(1, false);
  EXPECT_TRUE(first->HasLayoutInLayoutList(QStringLiteral("Log")));
  EXPECT_FALSE(first->HasLayoutInLayoutList(QStringLiteral("log")));
  // A plain layout list answers with a message text and throws nothing; producing reports is the
  // collection's part.
  EXPECT_EQ(list->PORTAL_ProduceReport(QString()),
            QStringLiteral("Unsupported function. Please use a layout collection (*.qlc)"));
}

// A picture element of a layout that names a picture of its layout list draws that picture:
// the page, read back by ImageMagick, is red where the element stands and white elsewhere; a
// name the list lacks leaves the element's place without the picture.
TEST_F(LayoutListTest, APictureElementDrawsThePictureOfItsLayoutList) {
  ASSERT_FALSE(AddRedListPicture(QStringLiteral("Logo")).isEmpty());
  TGClass_Graphic* layout = Put(1, QStringLiteral("Log"));
  TGClass_DrawPicture* element = AddListPictureElement(layout);
  // Written in lower case although the picture is called "Logo": the look-up from the element goes
  // by the list's rule and ignores case.
  element->Source()->SetDataSourceName(QStringLiteral("logo"));
  EXPECT_NE(element->GetLayoutListPictureByName(QStringLiteral("LOGO")), nullptr);
  EXPECT_EQ(element->GetLayoutListPictureByName(QStringLiteral("Other")), nullptr);

  struct {
    const char* Name;
    const char* Picture;
    bool Red;
  } cases[] = {{"the list's picture", "logo", true}, {"a name the list lacks", "Other", false}};
  for (const auto& c : cases) {
    element->Source()->SetDataSourceName(QLatin1String(c.Picture));
    layout->CalcAllDraw();
    qint32 w = 0, h = 0;
    // w and h return the size in pixels and are needed to convert page positions; an empty picture
    // is caught before anything is measured.
    const QByteArray page = layout->GetPNGStream(1, 300, QLDT_Printer, w, h);
    const QString file = Path(QStringLiteral("layout-list-picture-%1.png").arg(c.Red));
    WriteFile(file, page);
    if (c.Red) KeepPicture(file, QStringLiteral("layout-list-picture.png"), "QUARLO_LAYOUT_LIST_PICTURE", TestPictureFolder());
    ASSERT_GT(w, 0) << c.Name;
    // Page units to pixels: in a picture 2480 pixels wide, x = 1000 of 2100 falls on
    // qRound(1180.95) = 1181.
    const int cx = qRound(1000 * w / 2100.0), cy = qRound(1000 * h / 2970.0);
    const QList<std::array<int, 3>> inside = MagickColours(file, cx, cy, 3);
    // An empty answer means that the tool is missing, so the test is skipped here before it could
    // be taken for a wrong colour.
    if (inside.isEmpty()) GTEST_SKIP() << "ImageMagick not installed";
    // The whole list is compared, so any second colour in the sample counts as not red. For the
    // unknown name anything but pure red passes.
    EXPECT_EQ(inside == (QList<std::array<int, 3>>{{255, 0, 0}}), c.Red) << c.Name;
    EXPECT_EQ(MagickColours(file, qRound(1800 * w / 2100.0), qRound(2500 * h / 2970.0), 3),
              (QList<std::array<int, 3>>{{255, 255, 255}}))
        << c.Name << ": the page away from the element";
  }
}

// A copy of a layout that loses its layout list takes the list's picture into its own
// picture element: the copy, outside any list, still draws it (read back by ImageMagick),
// also for an element inside a group; the copy's source holds the picture's bytes and kind.
TEST_F(LayoutListTest, ACopyThatLosesItsLayoutListKeepsTheListsPictures) {
  const QByteArray png = AddRedListPicture(QStringLiteral("Logo"));
  ASSERT_FALSE(png.isEmpty());
  TGClass_Graphic* layout = Put(1, QStringLiteral("Log"));
  TGClass_DrawPicture* element = AddListPictureElement(layout);
  element->Source()->SetDataSourceName(QStringLiteral("Logo"));
  auto* group = AddItemOf<TGClass_GraphicGroup>(layout->GetGraphicObjects());
  auto* inGroup = AddItemOf<TGClass_DrawPicture>(group->GroupObjects());
  inGroup->Source()->SetPictureType(gpt_Layoutlist);
  inGroup->Source()->SetDataSourceName(QStringLiteral("Logo"));

  struct {
    const char* Name;
    bool LayoutListLost;
    bool Red;
  } cases[] = {{"a copy that loses the list", true, true}, {"a copy that keeps no list picture", false, false}};
  for (const auto& c : cases) {
    // The second argument decides: true copies the list's picture into each element, false leaves
    // the elements naming a picture they can no longer reach. The copy stands outside any list
    // both times.
    TQuarloPtr<TGClass_Graphic> copy = layout->GetCopyOfGraphic(true, c.LayoutListLost);
    ASSERT_EQ(copy->GetLayoutList(), nullptr) << c.Name;
    QList<TGClass_DrawPicture*> pictures;
    // Walks into groups as well; the count of 2 includes the element inside the group.
    for (TGClass_GraphicElementar* e : TAllElements(copy->GetGraphicObjects()).ToList())
      if (auto* p = QuarloDynCast<TGClass_DrawPicture>(e)) pictures << p;
    ASSERT_EQ(pictures.size(), 2) << c.Name;
    for (TGClass_DrawPicture* p : pictures) {
      // With the list lost, the source changes from gpt_Layoutlist to gpt_mcm and holds the same
      // bytes as the PNG put into the list. PictureData() may be null in the other case and is
      // then read as empty.
      EXPECT_EQ(p->Source()->PictureType(), c.Red ? gpt_mcm : gpt_Layoutlist) << c.Name;
      EXPECT_EQ(p->Source()->PictureData() ? p->Source()->PictureData()->Bytes() : QByteArray(),
                c.Red ? png : QByteArray())
          << c.Name;
    }
    EXPECT_EQ(element->Source()->PictureType(), gpt_Layoutlist) << c.Name << ": the source stays as it was";
    copy->CalcAllDraw();
    qint32 w = 0, h = 0;
    const QByteArray page = copy->GetPNGStream(1, 300, QLDT_Printer, w, h);
    const QString file = Path(QStringLiteral("layout-list-lost-%1.png").arg(c.Red));
    WriteFile(file, page);
    ASSERT_GT(w, 0) << c.Name;
    const QList<std::array<int, 3>> inside =
        MagickColours(file, qRound(1000 * w / 2100.0), qRound(1000 * h / 2970.0), 3);
    if (inside.isEmpty()) GTEST_SKIP() << "ImageMagick not installed";
    // Without the list's picture nothing red can be drawn, so the same spot must differ from pure
    // red.
    EXPECT_EQ(inside == (QList<std::array<int, 3>>{{255, 0, 0}}), c.Red) << c.Name;
  }
}

// Each node of a tree as "caption   [descriptor] #image", children indented by two blanks.
QStringList TreeLines(const TGClass_QuarloTree& ATree) {
  QStringList out;
  // A std::function and not a plain lambda, because the body calls itself by name. It goes down
  // through the first child and along its siblings, two blanks deeper at each level.
  const std::function<void(TGClass_QuarloTreeNode*, const QString&)> add = [&](TGClass_QuarloTreeNode* n,
                                                                              const QString& indent) {
    out << indent + n->Text() + QStringLiteral(" #") + QString::number(n->NodeImage());
    for (TGClass_QuarloTreeNode* c = n->GetFirstChild(); c; c = c->GetNextSibling())
      add(c, indent + QStringLiteral("  "));
  };
  for (int i = 0; i < ATree.Items()->Count(); ++i) add(ATree.Items()->Node(i), QString());
  return out;
}

// The links of a layout: the layouts of its list, the reports of a layout list beside it, and
// the queries and quick-view configurations of a layout file beside it.
TEST_F(LayoutListTest, PortalLinksOfferTheNamesOfTheListsAndLayoutsBesideTheDocument) {
  Put(1, QStringLiteral("Log"));
  Put(2, QStringLiteral("Alpha"));
  Report(QStringLiteral("Daily"), {1}, list->GetReports());
  Report(QStringLiteral("Annual"), {2, 1}, list->GetReports());
  const QString listFile = Path(QStringLiteral("Lists.QLL"));
  list->SaveToFileExt(listFile);
  // Saving writes the file; the list also needs the name set, as names beside the document are
  // looked up in that file's folder.
  list->SetClassFileName(listFile);
  // A layout file beside the list, with two frame queries and two quick-view selectors.
  {
    TQuarloPtr<TGClass_Graphic> target = TGClass_Graphic::CreateRoot();
    target->SetIsLayout(true);
    auto* frame = AddItemOf<TGClass_MObjectFrame>(target->GetGraphicObjects());
    frame->SetElementPosition(100, 100, 1000, 1000);
    // Wells comes before Samples, so the sorted answer differs from the stored order.
    for (const char* name : {"Wells", "Samples"})
      AddItemOf<TGClass_GQSingleQuery>(frame->FrameQueries())->SetQueryName(QLatin1String(name));
    TGClass_GraphicQVClasses* classes = target->GetQVConfig()->GetGraphicQVClasses();
    // The class ids come from the registry by class name, so they follow the registration and need
    // no fixed numbers here.
    for (TG_QuarloClass cls : {TGClass_QVC_Layers::StaticClass(), TGClass_QVC_ScaleParamsVerScale::StaticClass()})
      AddItemOf<TGClass_GraphicQVClass>(classes)->SetQVClassID(
          quint16(QuarloClassRegistry().EntryByName(cls->Name)->QuarloClassGUID));
    target->SaveToFile(Path(QStringLiteral("Target.qlo")));
  }
  // A selector of the same class that belongs to no document; it supplies the image index, name
  // and id for the expected text.
  TQuarloPtr<TGClass_GraphicQVClass> layers = TGClass_GraphicQVClass::CreateRoot();
  layers->SetQVClassID(quint16(QuarloClassRegistry().EntryByName(TGClass_QVC_Layers::StaticClass()->Name)->QuarloClassGUID));

  // An element of a layout of the list has the list's file as its source: the list's layouts.
  TGClass_Graphic* log = list->GetLayoutByLListID(1, false);
  auto* inList = AddItemOf<TGClass_DocElement>(log->GetGraphicObjects());
  TQuarloPtr<TGClass_QuarloTree> tree = TGClass_QuarloTree::CreateRoot();
  PORTAL_AddPortalInformation(*inList, tree.get(), 1);
  EXPECT_EQ(TreeLines(*tree), (QStringList{QStringLiteral("Available layouts   [%1] #145").arg(listFile),
                                           QStringLiteral("  Alpha   [Alpha] #145"),
                                           QStringLiteral("  Log   [Log] #145")}));
  // The names of the layout file beside the list, found without regard to case, as a link's
  // pickers ask the document for them: the frame queries under a node "Queries", sorted, and
  // the quick-view selectors with their class id, from which the quick-setting frame takes
  // the setting's identifier.
  {
    TQuarloPtr<TGClass_QuarloTree> queries = TGClass_QuarloTree::CreateRoot();
    // The file is called Target.qlo; the upper-case name must find it on a file system that minds
    // case as well.
    PORTAL_AddLayoutQueryNames(*inList, QStringLiteral("TARGET"), queries.get());
    EXPECT_EQ(TreeLines(*queries), (QStringList{QStringLiteral("Queries   [%1] #260").arg(ExtractFilePath(listFile)),
                                                QStringLiteral("  Samples   [Samples] #90"),
                                                QStringLiteral("  Wells   [Wells] #90")}));
    TStringList qvc;
    PORTAL_AddLayoutQVCNames(*inList, QStringLiteral("Target"), qvc);
    ASSERT_EQ(qvc.Count(), 2);
    // An entry consists of image index, tab, class name and, in brackets, the class id.
    EXPECT_EQ(qvc[0], QStringLiteral("%1\t%2 [%3]")
                          .arg(layers->GetImageIndex())
                          .arg(layers->GetUserClassName())
                          .arg(layers->QVClassID()));
    // Guards the comparison above, which would also hold if both names were empty.
    EXPECT_FALSE(layers->GetUserClassName().isEmpty());
    TQuarloPtr<TGClass_QuarloTree> none = TGClass_QuarloTree::CreateRoot();
    PORTAL_AddLayoutQueryNames(*inList, QStringLiteral("Missing"), none.get());
    EXPECT_TRUE(TreeLines(*none).isEmpty());
    TStringList noList;
    PORTAL_AddLayoutQVCNames(*inList, QString(), noList);
    EXPECT_EQ(noList.Count(), 0);
    // A name that leaves the folder raises an error, while a missing file only gives an empty
    // tree.
    EXPECT_EQ(ErrorOf([&] { PORTAL_AddLayoutQueryNames(*inList, QStringLiteral("../Target"), none.get()); }),
              QX_PathOutsideFolder);
  }

  // A report link of a document beside the list: the reports of the named list, sorted.
  graphic->SetClassFileName(Path(QStringLiteral("Main.QLO")));
  auto* element = Add(0, 0, 100, 100);
  TQuarloPtr<TGClass_QLGetPortalReport> link = TGClass_QLGetPortalReport::CreateRoot();
  // The link reaches the document through this element. The pointer is cleared at the end, before
  // the link and the document go.
  link->ParentQuarlo = element;
  struct Case {
    const char* Name;
    QString ListName;
    QStringList Expected;
  };
  // %1 takes the list name as it was asked for, so "lists" stays in lower case in the caption.
  const QStringList reports{QStringLiteral("Available reports   [%1] #144"), QStringLiteral("  Annual   [Annual] #266"),
                            QStringLiteral("  Daily   [Daily] #266")};
  const Case cases[] = {
      {"the list's reports", QStringLiteral("Lists"), {reports[0].arg(QStringLiteral("Lists")), reports[1], reports[2]}},
      {"found without regard to case", QStringLiteral("lists"),
       {reports[0].arg(QStringLiteral("lists")), reports[1], reports[2]}},
      {"a list whose files do not exist: nothing", QStringLiteral("NoSuchList"), {}},
      {"no list name: nothing", QString(), {}},
  };
  for (const Case& c : cases) {
    link->SetLayoutListName(c.ListName);
    tree = TGClass_QuarloTree::CreateRoot();
    EXPECT_NO_THROW(link->AddReportNames(tree.get())) << c.Name;
    EXPECT_EQ(TreeLines(*tree), c.Expected) << c.Name;
  }
  // A document without a file looks in no folder, not in the working folder.
  graphic->SetClassFileName(QString());
  link->SetLayoutListName(QStringLiteral("Lists"));
  const QString working = QDir::currentPath();
  // The working folder becomes the one with Lists.QLL, so a search there would find reports and
  // fail the count of 0. It is shared by the whole process and therefore set back before the
  // check.
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  tree = TGClass_QuarloTree::CreateRoot();
  link->AddReportNames(tree.get());
  QDir::setCurrent(working);
  EXPECT_EQ(tree->Items()->Count(), 0);
  link->ParentQuarlo = nullptr;
}

TEST_F(LayoutListTest, ReportPageSizes) {
  Put(1, QStringLiteral("A"));
  TGClass_Graphic* b = Put(2, QStringLiteral("B"));
  // 9 has no layout and is passed over; 1 and 2 share a page size until B becomes 2970 wide
  // instead of 2100.
  TGClass_LayoutReport* report = Report(QStringLiteral("R"), {1, 9, 2}, list->GetReports());
  EXPECT_TRUE(list->EqualReportPageSizes(report));
  b->GetGraphicPage()->GetPageParams()->SetPageSizeX(2970);
  EXPECT_FALSE(list->EqualReportPageSizes(report));
  EXPECT_TRUE(list->EqualReportPageSizes(Report(QStringLiteral("S"), {9, 2}, list->GetReports())));
}

TEST_F(LayoutListTest, ExportRefusals) {
  const QString target = Path(QStringLiteral("Logs.qlc"));
  // The export makes the folder Logs beside Logs.qlc with one file for each layout. Names clash if
  // they differ only in case, and also if they give the same file name: "a/b" becomes "a_b".
  const struct {
    const char* name;
    QStringList layouts;
    bool folderExists;
    quint16 error;
  } cases[] = {
      {"folder exists", {QStringLiteral("A")}, true, QX_LayoutListExportFolderExists},
      {"names by case", {QStringLiteral("Log"), QStringLiteral("log")}, false, QX_LayoutListDuplicateNames},
      {"same file name", {QStringLiteral("a/b"), QStringLiteral("a_b")}, false, QX_LayoutListDuplicateNames},
  };
  for (const auto& c : cases) {
    list = TGClass_LayoutList::CreateRoot();
    quint16 id = 1;
    for (const QString& name : c.layouts) Put(id++, name);
    // Takes away what an earlier case left behind, since an existing folder is itself a reason for
    // refusal.
    QDir(Path(QStringLiteral("Logs"))).removeRecursively();
    if (c.folderExists) {
      ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("Logs"))));
    }
    EXPECT_EQ(ErrorOf([&] { list->SaveTOQLR(target); }), c.error) << c.name;
    EXPECT_FALSE(QFileInfo::exists(target)) << c.name;
    // A refused export leaves the disk as it was: the folder is there only if the test made it.
    EXPECT_EQ(QFileInfo::exists(Path(QStringLiteral("Logs"))), c.folderExists) << c.name;
  }
}

TEST_F(LayoutListTest, ExportWritesTheLayoutsAndACollectionThatLoadsThem) {
  Put(4, QStringLiteral("Head"));
  Put(2, QStringLiteral("Log: page"));
  Report(QStringLiteral("R"), {2, 4}, list->GetReports());
  // The folder and the display name take the text before the first dot: "Logs.v1.qlc" gives
  // "Logs".
  const QString target = Path(QStringLiteral("Logs.v1.qlc"));
  list->SaveTOQLR(target);
  EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("Logs/Head.QLO"))));
  // The colon becomes an underscore in the file name only; the description stays "Log: page".
  EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("Logs/Log_ page.QLO"))));
  auto collection = TGClass_LayoutReferenceList::CreateRoot();
  // Set before loading, because the entries hold names such as "Logs/Head.QLO" that are relative
  // to the collection's file.
  collection->SetClassFileName(target);
  TQuarloStream in;
  in.LoadFromFile(target);
  collection->LoadQuarloClassFromStream(in);
  QStringList names;
  QList<quint32> ids;
  for (TGClass_LayoutReference* r : ItemsOf<TGClass_LayoutReference>(collection->GetLayoutReferences())) {
    ASSERT_NE(r->ReferencedLayout(), nullptr);
    names.append(r->GetUserClassName());
    ids.append(r->ID());
    EXPECT_EQ(r->RelativeFileName().left(5), QStringLiteral("Logs/"));
  }
  EXPECT_EQ(names, (QStringList{QStringLiteral("Head"), QStringLiteral("Log: page")}));
  // The ids are carried over as they were, so the report's 2, 4 still points at the right layouts.
  EXPECT_EQ(ids, (QList<quint32>{4, 2}));
  EXPECT_EQ(IDs(collection->GetLayoutReports()->GetReportByName(QStringLiteral("R"))->LayoutIDs()),
            (QList<quint32>{2, 4}));
  EXPECT_EQ(collection->Displayname(), QStringLiteral("Logs"));
  // The list itself is written and read back through its file.
  list->SaveToFileExt(Path(QStringLiteral("list.QLL")));
  EXPECT_FALSE(list->BadLayoutList);
  auto back = TGClass_LayoutList::CreateRoot();
  TQuarloStream file;
  file.LoadFromFile(Path(QStringLiteral("list.QLL")));
  back->LoadQuarloClassFromStream(file);
  EXPECT_EQ(back->LayoutCount(), 2);
}

// --- collections ---------------------------------------------------------------------------

class LayoutCollectionTest : public LayoutListTest {
 protected:
  void SetUp() override {
    LayoutListTest::SetUp();
    NewCollection();
  }
  // Also called in the middle of a test to start afresh, so the record of rendered pages is
  // emptied with the collection.
  void NewCollection() {
    rendered.clear();
    collection = TGClass_LayoutReferenceList::CreateRoot();
    collection->SetClassFileName(Path(QStringLiteral("Logs.qlc")));
    // Called for a layout to be rendered. A page for exactly one object is noted with its id, as
    // in "X(A)", any other by its description alone. The result tells whether the layout has a
    // multi-object frame.
    collection->DataToLayout = [this](TGClass_Graphic& G, TQO_PortalData& D) {
      rendered.append(D.ObjectIDs.size() == 1 ? G.Description() + u'(' + D.ObjectIDs[0] + u')' : G.Description());
      return G.HasMFrames();
    };
    // Every overview shows the objects A and B, so the layouts that follow it are rendered once
    // for each.
    collection->MFrameObjectIDs = [](TGClass_Graphic&) { return QStringList{QStringLiteral("A"), QStringLiteral("B")}; };
  }
  // An entry whose layout file is written first (unless AWrite is false).
  TGClass_LayoutReference* Entry(quint16 AID, const QString& AName, bool AWithMFrame = false, bool AWrite = true) {
    const QString file = Path(AName + QStringLiteral(".QLO"));
    if (AWrite) {
      TQuarloStream s;
      // The file holds the id 0; the number that counts is AID, which the entry gets.
      NewLayout(0, AName, AWithMFrame)->SaveQuarloClassToStream(s);
      s.SaveToFile(file);
    }
    TGClass_LayoutReference* r = collection->GetLayoutReferences()->AddLayoutReferenceFromQLL(file, AID);
    // Loads the file into the entry. If it is missing, ReferencedLayout() stays null and the entry
    // remains.
    r->AddLayoutRuntimeInstance();
    return r;
  }
  QByteArray Produce(const QString& AReport) {
    return collection->PORTAL_ProduceReport(QStringLiteral("[Params]\r\nREPORTNAME=%1\r\n").arg(AReport));
  }
  TQuarloPtr<TGClass_LayoutReferenceList> collection;
  QStringList rendered;
};

TEST_F(LayoutCollectionTest, ReportsFindTheirEntriesByNumber) {
  Entry(2, QStringLiteral("Second"));
  Entry(1, QStringLiteral("First"));
  Entry(3, QStringLiteral("Third"));
  // Entry 1 is stored second: taken as positions, 3 and 1 would give Third and Second. 7 has no
  // entry and adds no page, so two pages remain.
  Report(QStringLiteral("R"), {3, 1, 7}, collection->GetLayoutReports());
  const QByteArray pdf = Produce(QStringLiteral("r"));
  EXPECT_EQ(rendered, (QStringList{QStringLiteral("Third"), QStringLiteral("First")}));
  const int pages = PdfPageCount(pdf, Path(QStringLiteral("r.pdf")));
  if (pages != -1) {
    EXPECT_EQ(pages, 2);
  }
  // Numbers that are no positions: entries 5 and 9 only.
  NewCollection();
  Entry(9, QStringLiteral("Nine"));
  Entry(5, QStringLiteral("Five"));
  Report(QStringLiteral("R"), {5}, collection->GetLayoutReports());
  Produce(QStringLiteral("R"));
  EXPECT_EQ(rendered, QStringList{QStringLiteral("Five")});
}

// The collection's entries show in its node ordered by their texts, an entry just added too.
TEST_F(LayoutCollectionTest, TheEntriesNodeShowsItsEntriesOrderedByText) {
  Entry(2, QStringLiteral("Second"));
  Entry(1, QStringLiteral("first"));
  Entry(3, QStringLiteral("Third"));
  TGClass_LayoutReferences* entries = collection->GetLayoutReferences();
  QList<TG_Quarlo*> expected;
  for (TGClass_LayoutReference* r : ItemsOf<TGClass_LayoutReference>(entries)) expected.append(r);
  std::stable_sort(expected.begin(), expected.end(), [](TG_Quarlo* a, TG_Quarlo* b) {
    return a->GetUserClassName().compare(b->GetUserClassName(), Qt::CaseInsensitive) < 0;
  });
  ASSERT_EQ(expected.size(), 3);
  // If the stored order were already sorted, the comparison below would prove nothing.
  ASSERT_NE(expected.first(), ItemAs<TGClass_LayoutReference>(entries, 0)) << "the stored order differs";
  FakeTreeHandler tree;
  entries->TreeViewUI_AddRootClassTree(&tree);
  ASSERT_EQ(tree.Roots.size(), 1);
  QList<TG_Quarlo*> shown;
  for (const FakeTreeHandler::Node* n : tree.Roots[0]->Children) shown.append(n->Data);
  EXPECT_EQ(shown, expected);
  entries->TreeViewUI_ClearChildsConnection();
  entries->TreeViewUI_ClearConnection();
}

TEST_F(LayoutCollectionTest, AMissingFileIsSkipped) {
  Entry(1, QStringLiteral("A"));
  // No file is written, so the entry has a path but no layout, and its text becomes "Invalid: "
  // with that path.
  TGClass_LayoutReference* missing = Entry(2, QStringLiteral("Gone"), false, false);
  Entry(3, QStringLiteral("C"));
  EXPECT_EQ(missing->ReferencedLayout(), nullptr);
  EXPECT_EQ(missing->GetImageIndex(), 490);
  EXPECT_EQ(missing->GetUserClassName(), QStringLiteral("Invalid: ") + Path(QStringLiteral("Gone.QLO")));
  Report(QStringLiteral("R"), {1, 2, 3}, collection->GetLayoutReports());
  Produce(QStringLiteral("R"));
  EXPECT_EQ(rendered, (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
  // These are positions from 0, not entry numbers: 1 is the missing file, 2 is C, and 3 lies past
  // the end.
  EXPECT_FALSE(collection->GetIsValidLayout(1));
  EXPECT_TRUE(collection->GetIsValidLayout(2));
  EXPECT_FALSE(collection->GetIsValidLayout(3));
}

TEST_F(LayoutCollectionTest, ObjectPagesFollowAnOverview) {
  // An overview is a layout with a multi-object frame. The layouts after it are repeated as a
  // block for each object: O, then X and Y for A, then X and Y for B, 1 + 2 * 2 = 5 pages. An
  // overview followed directly by another, or by nothing, is rendered once.
  const struct {
    const char* name;
    QList<quint32> report;
    QStringList rendered;
    int pages;
  } cases[] = {
      {"no multi-object frame", {3, 4}, {"X", "Y"}, 2},
      {"overview, X, Y", {1, 3, 4}, {"O", "X(A)", "Y(A)", "X(B)", "Y(B)"}, 5},
      {"overview before an overview", {1, 2, 3}, {"O", "P", "X(A)", "X(B)"}, 4},
      {"overview last", {3, 1}, {"X", "O"}, 2},
  };
  Entry(1, QStringLiteral("O"), true);
  Entry(2, QStringLiteral("P"), true);
  Entry(3, QStringLiteral("X"));
  Entry(4, QStringLiteral("Y"));
  for (const auto& c : cases) {
    while (collection->GetLayoutReports()->Count() > 0) collection->GetLayoutReports()->AtFree(0);
    Report(QStringLiteral("R"), c.report, collection->GetLayoutReports());
    rendered.clear();
    const QByteArray pdf = Produce(QStringLiteral("R"));
    EXPECT_EQ(rendered, c.rendered) << c.name;
    const int pages = PdfPageCount(pdf, Path(QStringLiteral("o.pdf")));
    if (pages != -1) {
      EXPECT_EQ(pages, c.pages) << c.name;
    }
  }
}

TEST_F(LayoutCollectionTest, RefusedRequests) {
  // The collection has no entries yet, and this is reported before the unknown report name.
  EXPECT_EQ(ErrorOf([&] { Produce(QStringLiteral("nothing")); }), QX_LayoutListNoLayouts);
  Entry(1, QStringLiteral("A"));
  Report(QStringLiteral("R"), {1}, collection->GetLayoutReports());
  EXPECT_EQ(ErrorOf([&] { Produce(QStringLiteral("S")); }), QX_LayoutNotInList);
  EXPECT_TRUE(rendered.isEmpty());
}

TEST_F(LayoutCollectionTest, DeletingAnEntryRemovesItsNumberFromEveryReport) {
  TGClass_LayoutReference* a = Entry(1, QStringLiteral("A"));
  Entry(2, QStringLiteral("B"));
  TGClass_LayoutReport* r = Report(QStringLiteral("R"), {1, 2, 1}, collection->GetLayoutReports());
  TGClass_LayoutReport* s = Report(QStringLiteral("S"), {2, 1}, collection->GetLayoutReports());
  bool removed = false;
  // The step before the deletion is called on its own. It takes the number out at its first place
  // in each report: 1, 2, 1 becomes 2, 1.
  collection->GetLayoutReferences()->BeforeDeleteCollectionItem(a, removed);
  EXPECT_EQ(IDs(r->LayoutIDs()), (QList<quint32>{2, 1}));
  EXPECT_EQ(IDs(s->LayoutIDs()), QList<quint32>{2});
}

// The collection's own add and import store a layout of another folder relative to the
// collection's ("../"): such an entry loads its layout.
TEST_F(LayoutCollectionTest, EntriesOutsideTheCollectionsFolderLoad) {
  // A layout file beside the collection's folder, reached by a stored "../" name.
  QDir().mkpath(Path(QStringLiteral("inner")));
  collection->SetClassFileName(Path(QStringLiteral("inner/Logs.qlc")));
  TQuarloStream s;
  NewLayout(0, QStringLiteral("Outside"))->SaveQuarloClassToStream(s);
  s.SaveToFile(Path(QStringLiteral("Outside.QLO")));
  const QString file = QDir::cleanPath(Path(QStringLiteral("Outside.QLO")));
  // Parent path, absolute path, a detour and backslashes all lead to the same file. The folder sub
  // does not exist, so the path is worked out as text and not by walking the disk.
  for (const QString& name : {QStringLiteral("../Outside.QLO"), Path(QStringLiteral("Outside.QLO")),
                              QStringLiteral("sub/../../Outside.QLO"), QStringLiteral("..\\Outside.QLO")}) {
    auto* r = AddItemOf<TGClass_LayoutReference>(collection->GetLayoutReferences());
    r->SetRelativeFileName(name);
    EXPECT_EQ(r->GetRealFileName(), file) << name.toStdString();
    r->AddLayoutRuntimeInstance();
    EXPECT_NE(r->ReferencedLayout(), nullptr) << name.toStdString();
  }
  // The add stores such a file relative to the collection.
  auto* added = AddItemOf<TGClass_LayoutReference>(collection->GetLayoutReferences());
  added->SetRealFileName(file);
  EXPECT_EQ(added->RelativeFileName(), QStringLiteral("../Outside.QLO"));
  EXPECT_EQ(added->GetRealFileName(), file);
  // Numbers are handed out free.
  EXPECT_EQ(collection->GetLayoutReferences()->GetFreeID(), 6);
}

// The import button asks the dialog service for a folder, opened at the collection file's.
TEST_F(LayoutCollectionTest, ImportingAFolderWithoutLayoutsAddsNothing) {
  QDir().mkpath(Path(QStringLiteral("empty")));
  TFakeDialogs dialogs;
  // One answer for each import below: a folder without layouts, the test's own folder, and an
  // empty string for a cancelled dialog.
  dialogs.FileAnswers = {Path(QStringLiteral("empty")), Path(QString()), QString()};
  // True means that a folder was chosen, even if it held nothing to add; only the cancelled dialog
  // gives false.
  EXPECT_TRUE(collection->GetLayoutReferences()->ImportCollectionClass());
  EXPECT_EQ(collection->GetLayoutReferences()->Count(), 0);
  ASSERT_EQ(dialogs.FolderRequests.size(), 1);
  EXPECT_EQ(dialogs.FolderRequests[0].Caption, ResStr(1658));
  EXPECT_EQ(dialogs.FolderRequests[0].Folder, ExtractFilePath(collection->GetClassFileName()));
  // A folder with layouts adds them, sorted, with free numbers.
  Entry(1, QStringLiteral("b"));
  Entry(2, QStringLiteral("a"));
  while (collection->GetLayoutReferences()->Count() > 0) collection->GetLayoutReferences()->AtFree(0);
  EXPECT_TRUE(collection->GetLayoutReferences()->ImportCollectionClass());
  QStringList names;
  for (TGClass_LayoutReference* r : ItemsOf<TGClass_LayoutReference>(collection->GetLayoutReferences()))
    names.append(QStringLiteral("%1:%2").arg(r->ID()).arg(r->GetUserClassName()));
  EXPECT_EQ(names, (QStringList{QStringLiteral("1:a"), QStringLiteral("2:b")}));
  // Cancelled: nothing is added.
  EXPECT_FALSE(collection->GetLayoutReferences()->ImportCollectionClass());
  EXPECT_EQ(collection->GetLayoutReferences()->Count(), 2);
}

}  // namespace
}  // namespace doctest
