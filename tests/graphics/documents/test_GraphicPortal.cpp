// Portal answers of a document: the page body and its image map, the request text into the
// document's state, the page count and image, element texts and report data.
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "DocumentTestSupport.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/columns/pictures/TG_DrawVarText.h"
#include "graphics/columns/pictures/TG_Pictures.h"
#include "base/FakeDialogs.h"
#include "graphics/documents/TG_GraphicServices.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/documents/TG_PortalLinkOpen.h"
#include "base/FormatSettings.h"
#include "base/Quarlo.IOUtils.h"
#include "graphics/pages/TG_PortalData.h"
#include "objectmodel/Quarlo.Streams.h"
#include "support/TestPictureFolder.h"

namespace doctest {

// An element whose block names where the page's top-left corner lands on the image.
class TGClass_PortalTestElement : public TGClass_DocElement {
  QUARLO_CLASS(TGClass_PortalTestElement, TGClass_DocElement)
 public:
  QString PORTAL_RenderDiv(const TWO_System& World) override {
    return QStringLiteral("[%1,%2]").arg(World.ConWX(0)).arg(World.ConWY(PageY));
  }
  QString PORTAL_RenderText() override { return QStringLiteral("text of ") + GetBasic()->ElementName(); }
  // One link over the element that names the page the link map is made for, as a go-to-page
  // link does.
  void PORTAL_GetLinkMap(const TWO_System& World, TG_Quarlo* Items) override {
    auto* map = dynamic_cast<TGClass_LinkMapItems*>(Items);
    TPageInformation info;
    if (!map || !QLLink_GetPageInformation(info)) return;
    TGClass_LinkMapItem* item = map->AddItem();
    item->SetURLParams(QStringLiteral("PAGE=%1").arg(info.LinkMapItemsPageNumber));
    const TGClass_GraphicBasic* b = GetBasic();
    item->SetRectangle(World.ConWX(b->XPos()), World.ConWY(b->YPos()), World.ConWX(b->XPos() + b->XWide()),
                       World.ConWY(b->YPos() + b->YWide()));
  }
  qint32 PageY = 0;

 protected:
  TGClass_PortalTestElement() = default;
};

// A report element standing in for the report class: its captions and rows as a test sets them.
class TGClass_PortalTestReport : public TGClass_DocElement, public IQuarloReportResults {
  QUARLO_CLASS(TGClass_PortalTestReport, TGClass_DocElement)
 public:
  void Report_SetDataSource(const QString&) override {}
  void Report_DefineCols(const QStringList&) override {}
  QList<QStringList> Report_GetContentRows() override { return Rows(); }
  QStringList Report_GetColumnCaptions() override { return Captions(); }
  void Report_GetContentTable(TGClass_Table*) override {}
  static QList<QStringList>& Rows() {
    static QList<QStringList> rows;
    return rows;
  }
  static QStringList& Captions() {
    static QStringList captions;
    return captions;
  }

 protected:
  TGClass_PortalTestReport() = default;
};

namespace {

class GraphicPortalTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterQuarloClassTable({{TGClass_PortalTestElement::StaticClass(), QuarloNoForms, 60760},
                              {TGClass_PortalTestReport::StaticClass(), QuarloNoForms, 61054}});
    SetPage(2100, 2970);
    PortalLayoutFolders() = {dir.path()};
  }
  void TearDown() override { PortalLayoutFolders().clear(); }
  void SetPage(qint32 x, qint32 y) {
    graphic->GetGraphicPage()->GetPageParams()->SetPageSizeX(x);
    graphic->GetGraphicPage()->GetPageParams()->SetPageSizeY(y);
  }
  TGClass_QLGraphicWebConfig* Web() const { return graphic->GetGraphicExtConfig()->WebConfig(); }
  static quint16 ErrorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const EQuarloError& e) {
      return e.QXError();
    }
    return 0;
  }
  // A layout file in the portal's layout folder.
  void WriteLayout(const QString& AName, bool AWithMFrame) {
    TQuarloPtr<TGClass_Graphic> g = TGClass_Graphic::CreateRoot();
    g->SetIsLayout(true);
    if (AWithMFrame) AddItemOf<TGClass_MObjectFrame>(g->GetGraphicObjects())->SetElementPosition(100, 100, 1000, 1000);
    g->SaveToFile(Path(AName));
  }
};

TEST_F(GraphicPortalTest, ThePageBodyByteForByte) {
  graphic->LinkMapItems->ImageURL = QStringLiteral("/portal/getportalfile?FILE=img1.png");
  const QString body = graphic->PORTAL_GetPortalPageBody(707, 1000, nullptr);
  EXPECT_EQ(body,
            QStringLiteral("<BODY BGCOLOR=#FFFFFF>\r\n"
                           "<MAP NAME=\"LinkMap\">\r\n  <AREA SHAPE=RECT COORDS=\"0,0,1,1\" HREF=\"NULL\"></MAP>\r\n"
                           "<DIV ALIGN=CENTER>\r\n"
                           "  <DIV STYLE=\"POSITION:RELATIVE;WIDTH:707px;HEIGHT:1000px;\">\r\n"
                           "  <IMG SRC=\"/portal/getportalfile?FILE=img1.png\" ALT=\"\" WIDTH=\"707\" HEIGHT=\"1000\" "
                           "BORDER=\"0\" USEMAP=\"#LinkMap\">\r\n"
                           "  </DIV>\r\n</DIV>\r\n</BODY>\r\n"))
      << body.toStdString();
  EXPECT_EQ(graphic->LinkMapItems->Count(), 0);  // portal functions are off
  EXPECT_EQ(graphic->PORTAL_GetPortalPage(nullptr), QString());
  // The image address is written escaped.
  graphic->LinkMapItems->ImageURL = QStringLiteral("/p?FILE=a\"><script>");
  EXPECT_TRUE(graphic->PORTAL_GetPortalPageBody(10, 10, nullptr).contains(u"SRC=\"/p?FILE=a&quot;&gt;&lt;script&gt;\""));
}

// A new page count makes the link map of the whole page anew.
TEST_F(GraphicPortalTest, ANewPageCountRebuildsTheFullPageLinkMap) {
  graphic->GetGraphicExtConfig()->SetEnablePortalFunctions(true);
  Add<TGClass_PortalTestElement>(100, 200, 300, 400);
  graphic->LinkMapItems->Clear();
  graphic->SetGRLPagesC();
  const QList<TGClass_LinkMapItem*> items = graphic->LinkMapItems->Items();
  ASSERT_EQ(items.size(), 1);
  TIntRect r;
  ASSERT_TRUE(items[0]->GetRectangle(r));
  EXPECT_EQ(r, (TIntRect{100, 200, 400, 600}));
}

// A change of page makes the link map of the page now shown, in page units.
TEST_F(GraphicPortalTest, ChangingThePageRebuildsTheFullPageLinkMap) {
  graphic->GetGraphicExtConfig()->SetEnablePortalFunctions(true);
  Add<TGClass_PortalTestElement>(100, 200, 300, 400);
  graphic->GetGraphicPage()->PageInformation.PageCount = 3;
  auto only = [&] {
    const QList<TGClass_LinkMapItem*> items = graphic->LinkMapItems->Items();
    return items.size() == 1 ? items[0] : nullptr;
  };
  for (const auto& [asked, shown] : {std::pair{2, 2}, std::pair{3, 3}, std::pair{5, 1}, std::pair{0, 1}}) {
    graphic->SetActiveGraphPage(asked);
    EXPECT_EQ(graphic->LinkMapItems->PageNumber, shown) << asked;
    TGClass_LinkMapItem* item = only();
    ASSERT_NE(item, nullptr) << asked;
    EXPECT_EQ(item->URLParams(), QStringLiteral("PAGE=%1").arg(shown));
    TIntRect r;
    ASSERT_TRUE(item->GetRectangle(r));
    EXPECT_EQ(r, (TIntRect{100, 200, 400, 600}));
  }
  // A click on the element in the window finds its link.
  const TWO_System screen = TWO_System::CreatePage(graphic->GetPageSizeX(), graphic->GetPageSizeY());
  EXPECT_EQ(graphic->PORTAL_FindLinkItem(screen, QPoint(screen.ConWX(250), screen.ConWY(400))), only());
  // Without the portal functions the page has no links.
  graphic->GetGraphicExtConfig()->SetEnablePortalFunctions(false);
  graphic->SetActiveGraphPage(2);
  EXPECT_EQ(graphic->LinkMapItems->Count(), 0);
}

TEST_F(GraphicPortalTest, RefreshColourAndAlignment) {
  const struct {
    qint16 refresh;
    qint32 colour;
    quint8 align;
    const char* start;
    const char* alignWord;
  } cases[] = {
      {0, 0x0080FF, 0, "<BODY BGCOLOR=#FF8000>", "CENTER"},
      {-5, 0, 2, "<BODY BGCOLOR=#000000>", "CENTER"},
      {30, 0xFFFFFF, 4, "<META HTTP-EQUIV=\"REFRESH\" CONTENT=\"30\">\r\n<BODY", "CENTER"},
      {0, 0xFFFFFF, 1, "<BODY", "LEFT"},
      {0, 0xFFFFFF, 3, "<BODY", "RIGHT"},
  };
  for (const auto& c : cases) {
    Web()->SetRefreshIntervall(c.refresh);
    Web()->SetBKColor(c.colour);
    Web()->SetImageAlign(c.align);
    const QString body = graphic->PORTAL_GetPortalPageBody(100, 100, nullptr);
    EXPECT_TRUE(body.startsWith(QLatin1StringView(c.start))) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("<DIV ALIGN=%1>\r\n").arg(QLatin1StringView(c.alignWord)))) << c.alignWord;
  }
}

TEST_F(GraphicPortalTest, ImageSizePagesAndCentring) {
  Web()->SetResolution(1000);
  const struct {
    qint32 x, y, w, h;
  } sizes[] = {{2970, 2100, 1000, 707}, {2100, 2100, 1000, 1000}, {2100, 2970, 707, 1000}};
  for (const auto& s : sizes) {
    SetPage(s.x, s.y);
    qint32 w = 0, h = 0;
    graphic->PORTAL_GetPageSizeForPortalResolution(w, h);
    EXPECT_EQ(w, s.w);
    EXPECT_EQ(h, s.h);
  }
  // A page 2000 x 1000 in a square image sits in the middle: its top-left corner 250 pixels
  // down, its bottom-left corner 750.
  SetPage(2000, 1000);
  auto* e = Add<TGClass_PortalTestElement>(0, 0, 100, 100);
  EXPECT_EQ(graphic->PORTAL_RenderDivs(1000, 1000), QStringLiteral("[0,250]"));
  EXPECT_TRUE(graphic->PORTAL_GetPortalPageBody(1000, 1000, nullptr).contains(u"\r\n[0,250]  </DIV>"));
  e->PageY = 1000;
  EXPECT_EQ(graphic->PORTAL_RenderDivs(1000, 1000), QStringLiteral("[0,750]"));
  // Page 5 of 3 shows page 1.
  graphic->GetGraphicPage()->PageInformation.PageCount = 3;
  graphic->LinkMapItems->PageNumber = 5;
  graphic->PORTAL_GetPortalPageBody(100, 100, nullptr);
  EXPECT_EQ(graphic->LinkMapItems->PageNumber, 1);
  EXPECT_EQ(graphic->GetActiveGraphPage(), 1);
  graphic->LinkMapItems->PageNumber = 2;
  graphic->PORTAL_GetPortalPageBody(100, 100, nullptr);
  EXPECT_EQ(graphic->GetActiveGraphPage(), 2);
}

TEST_F(GraphicPortalTest, RequestTextIntoTheDocument) {
  const qint32 web = Web()->Resolution();
  const struct {
    const char* page;
    const char* resolution;
    qint32 pageNumber, res;
  } cases[] = {
      {"0", "49", 1, web},      {"-3", "5001", 1, web},  {"x", "x", 1, web},
      {"2", "50", 2, 50},       {"", "5000", 1, 5000},   {"7", "", 7, web},
  };
  for (const auto& c : cases) {
    graphic->PORTAL_PrepareLayout(QStringLiteral("[Params]\r\nPageNumber=%1\r\nResolution=%2\r\n")
                                      .arg(QLatin1StringView(c.page), QLatin1StringView(c.resolution)),
                                  false, false);
    EXPECT_EQ(graphic->LinkMapItems->PageNumber, c.pageNumber) << c.page;
    EXPECT_EQ(graphic->LinkMapItems->Resolution, c.res) << c.resolution;
  }
  // The elements' page links read the request's page and service query from the page they are
  // drawn on: "next page" keeps the layout and the objects of the request.
  graphic->PORTAL_PrepareLayout(
      QStringLiteral("[Params]\r\nPageNumber=2\r\nServiceQuery=LAYOUT=Logs&PageNumber=2&ObjectID1=17\r\n"), false,
      false);
  const TPageInformation& info = graphic->GetPreparedGraphicPage()->PageInformation;
  EXPECT_EQ(info.LinkMapItemsPageNumber, 2);
  EXPECT_EQ(info.PortalServiceQuery, QStringLiteral("LAYOUT=Logs&PageNumber=2&ObjectID1=17"));
  // The image address names the service's own file; the request's TempFileName is ignored.
  graphic->LinkMapItems->TmpImageFileName = QStringLiteral("C:\\Temp\\img123.png");
  graphic->PORTAL_PrepareLayout(QStringLiteral("[Params]\r\nService=/portal\r\nTempFileName=/etc/x y.png\r\n"), false, false);
  EXPECT_EQ(graphic->LinkMapItems->ImageURL, QStringLiteral("/portal/getportalfile?FILE=img123.png"));
  EXPECT_EQ(graphic->LinkMapItems->TmpImageFileName, QStringLiteral("C:\\Temp\\img123.png"));
  graphic->LinkMapItems->TmpImageFileName = QStringLiteral("/tmp/a b&c.png");
  graphic->PORTAL_PrepareLayout(QStringLiteral("[Params]\r\nService=/portal\r\n"), false, false);
  EXPECT_EQ(graphic->LinkMapItems->ImageURL, QStringLiteral("/portal/getportalfile?FILE=a%20b%26c.png"));
}

TEST_F(GraphicPortalTest, DataIntoFrames) {
  // A layout whose only frame is a multi-object frame without frame queries, without objects.
  graphic->SetIsLayout(true);
  AddItemOf<TGClass_MObjectFrame>(Tree())->SetElementPosition(100, 100, 1000, 1000);
  TQO_PortalData data;
  EXPECT_FALSE(graphic->PORTAL_DataToLayout(data));
  // With object ids the frame takes part: without a database that fails with code 6.
  data.ObjectIDs = QStringList{QStringLiteral("17")};
  graphic->LastAutomationError = 0;
  EXPECT_NE(ErrorOf([&] { graphic->PORTAL_DataToLayout(data); }), 0);
  EXPECT_EQ(graphic->LastAutomationError, 6);
  // A graphic without portal queries gets only the selector parameters.
  graphic->SetIsLayout(false);
  EXPECT_FALSE(graphic->PORTAL_DataToLayout(data));
  // Element errors come back as one error.
  graphic->ExceptionStack.append(QStringLiteral("stale"));
  EXPECT_FALSE(graphic->PORTAL_DataToLayout(data));  // the stack is cleared first
  EXPECT_FALSE(graphic->PORTAL_ObjectIsSelectedQOMObject(QStringLiteral("[Objects]\r\nObjectID1=17\r\n")));
  EXPECT_TRUE(
      graphic->PORTAL_ObjectIsSelectedQOMObject(QStringLiteral("[Objects]\r\nObjectID1=selectedqomobject\r\n")));
}

// The user and password of a request reach neither the error it ends with nor the document's
// error list: the error names the database only.
TEST_F(GraphicPortalTest, RequestCredentialsStayOutOfTheErrors) {
  graphic->SetIsLayout(true);
  AddItemOf<TGClass_SObjectFrame>(Tree())->SetElementPosition(100, 100, 1000, 1000);
  const QString request = QStringLiteral(
      "[Params]\r\nPageNumber=1\r\n[Database]\r\nName=Boreholes\r\nUsername=alice.k\r\nPassword=S3cret!pw\r\n");
  QString text;
  try {
    graphic->PORTAL_PrepareLayout(request, false, false);
    ADD_FAILURE() << "a request without database must fail";
  } catch (const EQuarloError& e) {
    text = e.Message();
  }
  EXPECT_TRUE(text.contains(QStringLiteral("Boreholes"))) << text.toStdString();
  EXPECT_EQ(graphic->LastAutomationError, 6);
  for (const QString& t : QStringList{text, graphic->ExceptionStack.join(u'\n')}) {
    EXPECT_FALSE(t.contains(QStringLiteral("S3cret!pw"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("alice.k"))) << t.toStdString();
  }
}

TEST_F(GraphicPortalTest, PageCountTextAndData) {
  graphic->GetGraphicPage()->PageInformation.PageCount = 3;
  EXPECT_EQ(graphic->PORTAL_ProduceImage(QStringLiteral("[Params]\r\nRESULTTYPE=pagecount\r\n")), QVariant(3));
  const QVariant image = graphic->PORTAL_ProduceImage(QStringLiteral("[Image]\r\nResolution=60\r\n"));
  EXPECT_TRUE(image.toByteArray().startsWith("\x89PNG"));
  // Element texts by name, any case.
  auto* e = Add<TGClass_PortalTestElement>(0, 0, 100, 100);
  e->GetBasic()->SetElementName(QStringLiteral("Title"));
  QString text;
  EXPECT_TRUE(graphic->PORTAL_ProduceText(QStringLiteral("[Params]\r\nElementName=TITLE\r\n"), text));
  EXPECT_EQ(text, QStringLiteral("text of Title"));
  EXPECT_FALSE(graphic->PORTAL_ProduceText(QStringLiteral("[Params]\r\nElementName=\r\n"), text));
  EXPECT_FALSE(graphic->PORTAL_ProduceText(QStringLiteral("[Params]\r\nElementName=Other\r\n"), text));
  // A data request on a layout without report element.
  WriteLayout(QStringLiteral("Logs.QLO"), false);
  graphic->LastAutomationError = 0;
  EXPECT_EQ(ErrorOf([&] { graphic->PORTAL_ProduceData(QStringLiteral("[Params]\r\nLAYOUT=") + Path(QStringLiteral("Logs.QLO"))); }), 4614);
  EXPECT_EQ(graphic->LastAutomationError, 5);
  // A layout that does not load gives its code to the asking document.
  graphic->LastAutomationError = 0;
  EXPECT_NE(ErrorOf([&] { graphic->PORTAL_ProduceData(QStringLiteral("[Params]\r\nLAYOUT=") + Path(QStringLiteral("Missing.QLO"))); }), 0);
  EXPECT_EQ(graphic->LastAutomationError, 4);
}

// The data answer: the rows of the first frame's report, fields joined by the list separator
// of the number format, a field holding it, a quote or a line break quoted.
TEST_F(GraphicPortalTest, ADataRequestAnswersTheRowsOfTheFramesReport) {
  TQuarloPtr<TGClass_Graphic> g = TGClass_Graphic::CreateRoot();
  g->SetIsLayout(true);
  // A multi-object frame without objects or frame queries needs no database.
  auto* frame = AddItemOf<TGClass_MObjectFrame>(g->GetGraphicObjects());
  frame->SetElementPosition(100, 100, 1000, 1000);
  Add<TGClass_PortalTestReport>(200, 200, 500, 500, QLOT_DrawReport, frame->GetGroupObjects());
  g->SaveToFile(Path(QStringLiteral("Report.QLO")));
  const QString sep = FormatSettings().ListSeparator;
  auto answer = [&](const QStringList& ACaptions, const QList<QStringList>& ARows) {
    TGClass_PortalTestReport::Captions() = ACaptions;
    TGClass_PortalTestReport::Rows() = ARows;
    graphic->LastAutomationError = 0;
    QStringList lines;
    try {
      const QByteArray data = graphic->PORTAL_ProduceData(QStringLiteral("[Params]\r\nLAYOUT=") + Path(QStringLiteral("Report.QLO")));
      lines = QString::fromUtf8(data).split(u'\n');
    } catch (const EQuarloError& e) {
      lines = {QStringLiteral("error %1").arg(e.QXError())};
    }
    TGClass_PortalTestReport::Captions().clear();
    TGClass_PortalTestReport::Rows().clear();
    for (QString& line : lines)
      if (line.endsWith(u'\r')) line.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  };
  const QList<QStringList> rows = {{QStringLiteral("B1"), QStringLiteral("12.5")},
                                   {QStringLiteral("Smith") + sep + QStringLiteral(" J."), QStringLiteral("say \"hi\"")},
                                   {QStringLiteral("two\nlines")}};
  const QStringList rowLines = {QStringLiteral("B1") + sep + QStringLiteral("12.5"),
                                QStringLiteral("\"Smith") + sep + QStringLiteral(" J.\"") + sep +
                                    QStringLiteral("\"say \"\"hi\"\"\""),
                                QStringLiteral("\"two"), QStringLiteral("lines\"")};
  // The caption line first, its texts written as the fields are.
  EXPECT_EQ(answer({QStringLiteral("Name"), QStringLiteral("Depth") + sep + QStringLiteral(" m")}, rows),
            QStringList{QStringLiteral("Name") + sep + QStringLiteral("\"Depth") + sep + QStringLiteral(" m\"")} + rowLines);
  EXPECT_EQ(graphic->LastAutomationError, 0);
  // A report without captions answers its rows only.
  EXPECT_EQ(answer({}, rows), rowLines);
  // Captions without rows are the list's text: the caption line is the answer.
  EXPECT_EQ(answer({QStringLiteral("Name")}, {}), QStringList{QStringLiteral("Name")});
  // Neither: no data collected.
  EXPECT_EQ(answer({}, {}), QStringList{QStringLiteral("error 4614")});
  EXPECT_EQ(graphic->LastAutomationError, 5);
}

// Saved as a file: the rows go into the CSV file the user chooses, the answer is empty; a
// cancelled dialog writes nothing.
TEST_F(GraphicPortalTest, ADataRequestSavedAsFileWritesTheRowsIntoTheChosenCSVFile) {
  TQuarloPtr<TGClass_Graphic> g = TGClass_Graphic::CreateRoot();
  g->SetIsLayout(true);
  auto* frame = AddItemOf<TGClass_MObjectFrame>(g->GetGraphicObjects());
  frame->SetElementPosition(100, 100, 1000, 1000);
  Add<TGClass_PortalTestReport>(200, 200, 500, 500, QLOT_DrawReport, frame->GetGroupObjects());
  g->SaveToFile(Path(QStringLiteral("Report.QLO")));
  TGClass_PortalTestReport::Captions() = {QStringLiteral("Name"), QStringLiteral("Depth")};
  TGClass_PortalTestReport::Rows() = {{QStringLiteral("B1"), QStringLiteral("12.5")}};
  const QString sep = FormatSettings().ListSeparator;
  const QString request = QStringLiteral("[Params]\r\nLAYOUT=") + Path(QStringLiteral("Report.QLO"));
  const QByteArray asAnswer = graphic->PORTAL_ProduceData(request);
  TFakeDialogs dialogs;
  const QString target = Path(QStringLiteral("rows.csv"));
  dialogs.FileAnswers = {QString(), target};
  EXPECT_TRUE(graphic->PORTAL_ProduceData(request, true).isEmpty());
  EXPECT_FALSE(QFile::exists(target)) << "cancelled: nothing written";
  EXPECT_TRUE(graphic->PORTAL_ProduceData(request, true).isEmpty());
  ASSERT_EQ(dialogs.SaveRequests.size(), 2);
  EXPECT_EQ(dialogs.SaveRequests[0].Filters.join(u'|'), ResStr(4690));
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromLocal8Bit(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  EXPECT_EQ(lines, (QStringList{QStringLiteral("Name") + sep + QStringLiteral("Depth"),
                                QStringLiteral("B1") + sep + QStringLiteral("12.5")}));
  EXPECT_EQ(QString::fromUtf8(asAnswer).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), lines)
      << "the file holds what the answer holds";
  TGClass_PortalTestReport::Captions().clear();
  TGClass_PortalTestReport::Rows().clear();
}

TEST_F(GraphicPortalTest, HostileLayoutNames) {
  WriteLayout(QStringLiteral("Logs.QLO"), false);
  QDir().mkpath(Path(QStringLiteral("sub")));
  WriteLayout(QStringLiteral("sub/Inner.QLO"), false);
  EXPECT_EQ(PortalLayoutFile(QStringLiteral("Logs.QLO")), QFileInfo(Path(QStringLiteral("Logs.QLO"))).absoluteFilePath());
  EXPECT_EQ(PortalLayoutFile(QStringLiteral("Logs%2EQLO")), QFileInfo(Path(QStringLiteral("Logs.QLO"))).absoluteFilePath());
  const QString hostile[] = {
      Path(QStringLiteral("Logs.QLO")),  // absolute
      QStringLiteral("sub/Inner.QLO"),   QStringLiteral("sub\\Inner.QLO"), QStringLiteral("../Logs.QLO"),
      QStringLiteral("%2e%2e%2fLogs.QLO"), QStringLiteral("C:Logs.QLO"),   QStringLiteral(".."),
      QStringLiteral(""),                QStringLiteral("Missing.QLO"),
  };
  for (const QString& name : hostile) {
    EXPECT_EQ(PortalLayoutFile(name), QString()) << name.toStdString();
    auto g = TGClass_Graphic::CreateRoot();
    g->LastAutomationError = 0;
    EXPECT_NE(ErrorOf([&] { g->PORTAL_PrepareLayout(QStringLiteral("[Params]\r\nLAYOUT=%1\r\n").arg(name), true, false,
                                                   TPortalLayoutSource::ServiceRequest); }),
              0)
        << name.toStdString();
    EXPECT_EQ(g->LastAutomationError, 4) << name.toStdString();
  }
  // A good name loads.
  auto g = TGClass_Graphic::CreateRoot();
  g->PORTAL_PrepareLayout(QStringLiteral("[Params]\r\nLAYOUT=Logs.QLO\r\n"), true, false, TPortalLayoutSource::ServiceRequest);
  EXPECT_TRUE(g->IsLayout());
  EXPECT_TRUE(g->PortalServiceDocument);
}

// A local caller (the office-document report, the graphic interface) names its own layout by
// its full file name, wherever it lies; the same name in a web request is refused and says why.
TEST_F(GraphicPortalTest, ALocalCallerLoadsItsLayoutByItsFullFileNameAnywhere) {
  QTemporaryDir elsewhere;
  ASSERT_TRUE(elsewhere.isValid());
  const QString file = elsewhere.filePath(QStringLiteral("Report Layout.QLO"));
  {
    TQuarloPtr<TGClass_Graphic> layout = TGClass_Graphic::CreateRoot();
    layout->SetIsLayout(true);
    layout->SaveToFile(file);
  }
  const QString request = QStringLiteral("[Params]\r\nLAYOUT=%1\r\n").arg(file);
  auto local = TGClass_Graphic::CreateRoot();
  local->PORTAL_PrepareLayout(request, true, true);
  EXPECT_TRUE(local->IsLayout());
  EXPECT_FALSE(local->PortalServiceDocument);
  auto missing = TGClass_Graphic::CreateRoot();
  EXPECT_EQ(ErrorOf([&] {
              missing->PORTAL_PrepareLayout(QStringLiteral("[Params]\r\nLAYOUT=%1\r\n").arg(file + QStringLiteral(".none")),
                                            true, true);
            }),
            QX_StreamFileDoesNotExist);
  EXPECT_EQ(missing->LastAutomationError, 4);
  auto service = TGClass_Graphic::CreateRoot();
  EXPECT_EQ(ErrorOf([&] { service->PORTAL_PrepareLayout(request, true, false, TPortalLayoutSource::ServiceRequest); }),
            QX_PortalLayoutNameRefused);
  EXPECT_EQ(service->LastAutomationError, 4);
  EXPECT_FALSE(service->IsLayout());
}


TEST_F(GraphicPortalTest, LinksBecomeRequests) {
  graphic->SetClassFileName(Path(QStringLiteral("Here.QLO")));
  const QString folder = ExtractFilePath(Path(QStringLiteral("Here.QLO")));
  auto prepare = [&](const QString& AURL) {
    auto* item = AddItemOf<TGClass_LinkMapItem>(graphic->LinkMapItems.get());
    item->SetQuarloServiceAction(AURL);
    item->SetClientJumpPageNumber(4);
    auto jump = std::make_unique<TQO_LinkJumpItem>();
    graphic->PORTAL_ClientPrepareRequest(item, *jump);
    return jump;
  };
  auto page = prepare(QStringLiteral("/GetPortalPage?LAYOUT=Logs&PageNumber=2&ObjectID1=17"));
  EXPECT_EQ(page->LinkType, glinkt_GetPortalPage);
  EXPECT_EQ(page->ClientJumpPageNumber, 4);
  EXPECT_EQ(page->URL, folder + QStringLiteral("Logs.QLO"));
  EXPECT_EQ(page->RequestParams,
            (QStringList{QStringLiteral("[Params]"), QStringLiteral("ServiceQuery=LAYOUT=Logs&PageNumber=2&ObjectID1=17"),
                         QStringLiteral("EXECUTE=ProducePortalPage"), QStringLiteral("LAYOUT=") + folder + QStringLiteral("Logs.QLO"),
                         QStringLiteral("PageNumber=2"), QStringLiteral("Resolution=1000"), QStringLiteral("Compression=70"),
                         QStringLiteral("[Objects]"), QStringLiteral("ObjectID1=17")}));
  for (const QString& url : {QStringLiteral("https://example.org/a?b=1"), QStringLiteral("/showdocument")}) {
    auto j = prepare(url);
    EXPECT_EQ(j->LinkType, glinkt_GoToURL) << url.toStdString();
    EXPECT_TRUE(j->RequestParams.isEmpty()) << url.toStdString();
  }
  // Only an outside http or https address opens, through the dialog service.
  {
    TFakeDialogs dialogs;
    const std::pair<QString, bool> opened[] = {
        {QStringLiteral("https://example.org/a?b=1"), true}, {QStringLiteral("HTTP://example.org/"), true},
        {QStringLiteral("/showdocument"), false},           {QStringLiteral("file:///etc/passwd"), false},
        {QStringLiteral("javascript:alert(1)"), false},     {QStringLiteral("mailto:a@example.org"), false},
        {QStringLiteral("http:///nohost"), false},          {QStringLiteral("C:\\Temp\\a.htm"), false},
    };
    for (const auto& [url, opens] : opened)
      EXPECT_EQ(PORTAL_ClientOpenURL(*prepare(url)), opens) << url.toStdString();
    ASSERT_EQ(dialogs.Opened.size(), 2);
    EXPECT_EQ(dialogs.Opened[0], QUrl(QStringLiteral("https://example.org/a?b=1")));
    EXPECT_FALSE(PORTAL_ClientOpenURL(*page));  // a portal request is no outside address
    EXPECT_EQ(dialogs.Opened.size(), 2);
  }
  auto lower = prepare(QStringLiteral("/getportaldata?LAYOUT=Logs&objectid1=5&Query1=Q~a&Dataformat=csv"));
  EXPECT_EQ(lower->LinkType, glinkt_GetPortalData);
  EXPECT_FALSE(lower->RequestParams.contains(QStringLiteral("[Objects]")));
  EXPECT_TRUE(lower->RequestParams.contains(QStringLiteral("[QueryParams]")));
  EXPECT_TRUE(lower->RequestParams.contains(QStringLiteral("Dataformat=csv")));
  // Names that would leave the folder give no target.
  for (const QString& url : {QStringLiteral("/getportalpage?LAYOUT=../Logs"), QStringLiteral("/getportalpage?LAYOUT=%2Fetc%2Fx"),
                             QStringLiteral("/getportalreport?LAYOUTLIST=C:\\x&REPORTNAME=R")}) {
    auto j = prepare(url);
    EXPECT_EQ(j->URL, QString()) << url.toStdString();
  }
  auto report = prepare(QStringLiteral("/getportalreport?LAYOUTLIST=Lists&REPORTNAME=Daily"));
  EXPECT_EQ(report->URL, folder + QStringLiteral("Lists.QLL"));
  EXPECT_TRUE(report->RequestParams.contains(QStringLiteral("REPORTNAME=Daily")));
  // The check of a layout without a database gives exactly one line.
  TStringList protocol;
  graphic->PORTAL_CheckGraphic(protocol);
  ASSERT_EQ(protocol.Count(), 1);
  EXPECT_TRUE(protocol[0].startsWith(QStringLiteral("- The layout is not connected to a database.")));
}


// The link check of a frame: with frame queries A (the master) and B whose members use only
// the names C and A, B is not used and C does not exist; A is never reported as unused. A group
// inside the frame leaves its members' names to the frame; a group outside every frame reports
// the names it cannot find.
TEST_F(GraphicPortalTest, TheLinkCheckOfFramesReportsUnusedAndMissingFrameQueries) {
  auto* frame = AddItemOf<TGClass_MObjectFrame>(Tree());
  for (const char* name : {"A", "B"}) frame->FrameQueries()->AddQuery()->SetQueryName(QString::fromLatin1(name));
  auto useIn = [](TGClass_GraphicObjects* AOwner, const char* AName) {
    AddItemOf<TGClass_DrawVarText>(AOwner)->GraphicObjectLink()->SetQueryName(QStringLiteral("-> ") +
                                                                              QString::fromLatin1(AName));
  };
  useIn(frame->GroupObjects(), "C");
  auto* inner = AddItemOf<TGClass_GraphicGroup>(frame->GroupObjects());
  useIn(inner->GroupObjects(), "A");
  useIn(inner->GroupObjects(), "C");
  TStringList sources;
  frame->DATA_GetFrameQueryDataSources(sources);
  ASSERT_EQ(sources.Count(), 2);
  EXPECT_TRUE(sources[1].endsWith(QStringLiteral("[-> B]"))) << sources[1].toStdString();
  TStringList protocol;
  frame->PORTAL_CheckGraphic(protocol);
  EXPECT_EQ(protocol.ToStringList(),
            QStringList({QStringLiteral("- The frame query '-> B' is not used as data source."),
                         QStringLiteral("- The data source of the frame query '-> C' used in the graphic element does "
                                        "not exist.")}));
  // A group outside every frame has no frame queries: each name is missing.
  auto* loose = AddItemOf<TGClass_GraphicGroup>(Tree());
  useIn(loose->GroupObjects(), "D");
  TStringList looseProtocol;
  loose->PORTAL_CheckGraphic(looseProtocol);
  EXPECT_EQ(looseProtocol.ToStringList(),
            QStringList({QStringLiteral("- The data source of the frame query '-> D' used in the graphic element does "
                                        "not exist.")}));
  // One frame query only: the master is never unused.
  frame->FrameQueries()->FreeCollectionItem(frame->FrameQueries()->Query(1));
  TStringList single;
  frame->PORTAL_CheckGraphic(single);
  EXPECT_EQ(single.Count(), 1);
}

// The object that stands for the database in a frame: an object that translates the system
// variables only, the same on every call; a member without a database asks none.
TEST_F(GraphicPortalTest, AFrameAnswersTheDatabaseObjectWithATranslationObject) {
  for (TGClass_ObjectFrame* frame : {static_cast<TGClass_ObjectFrame*>(AddItemOf<TGClass_SObjectFrame>(Tree())),
                                     static_cast<TGClass_ObjectFrame*>(AddItemOf<TGClass_MObjectFrame>(Tree()))}) {
    auto* loaded = QuarloDynCast<TGClass_LoadedQuarloObject>(frame->DATA_GetDBQuarloObject());
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->LoadedObject, nullptr);
    EXPECT_EQ(loaded->ObjectDescriptor(), QStringLiteral("%SYSLTPG"));
    EXPECT_EQ(frame->DATA_GetDBQuarloObject(), loaded);
    auto* text = AddItemOf<TGClass_DrawVarText>(frame->GroupObjects());
    EXPECT_EQ(text->DATA_GetDBQuarloObject(), nullptr);  // the frame has no database
  }
}

// The stored thumbnail as the configuration's picture keeps it.
struct TStoredThumbDouble : IQuarloStoredThumb {
  bool ThumbIsImageFile() override { return IsImage; }
  QImage ThumbImage() override { return QImage::fromData(Data, "PNG"); }
  void SetThumbPNG(const QByteArray& APNG) override {
    Data = APNG;
    IsImage = true;
  }
  void ClearThumbPicture() override {
    Data.clear();
    IsImage = false;
  }
  QByteArray Data;
  bool IsImage = false;
};

TEST_F(GraphicPortalTest, Thumbnails) {
  const struct {
    qint32 x, y;
  } pages[] = {{2100, 2970}, {2970, 2100}, {4000, 1000}};
  for (const auto& p : pages) {
    SetPage(p.x, p.y);
    graphic->QView_CreateThumb();
    const TIntRect f = graphic->GetFittedGraphicRect(5, 5, 230, 195);
    const QImage& t = graphic->QView_ThumbNeeded();
    EXPECT_EQ(t.width(), f.Right - f.Left + 10);
    EXPECT_EQ(t.height(), f.Bottom - f.Top + 10);
    EXPECT_LE(t.width(), 235);
    EXPECT_LE(t.height(), 200);
  }
  SetPage(2100, 2970);
  Add(200, 200, 1000, 1000);
  TStoredThumbDouble stored;
  graphic->StoredThumb = &stored;
  EXPECT_FALSE(graphic->QView_HasStoredThumbNeeded());
  const qint32 draws = graphic->ThumbDraws;
  graphic->QView_MakeStoredThumb();  // draws again although a thumbnail exists
  EXPECT_EQ(graphic->ThumbDraws, draws + 1);
  ASSERT_TRUE(stored.Data.startsWith("\x89PNG"));
  EXPECT_TRUE(graphic->QView_HasStoredThumbNeeded());
  // The stored PNG is read back by ImageMagick with the thumbnail's size.
  QDir().mkpath(TestPictureFolder());
  const QString file = TestPictureFolder() + QStringLiteral("/documents-thumbnail.png");
  WriteFile(file, stored.Data);
  const QString identify = QStandardPaths::findExecutable(QStringLiteral("identify"));
  if (!identify.isEmpty()) {
    QProcess p;
    p.start(identify, {QStringLiteral("-format"), QStringLiteral("%w %h"), file});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), QStringLiteral("%1 %2").arg(graphic->QView_ThumbNeeded().width()).arg(graphic->QView_ThumbNeeded().height()));
  }
  // A stored thumbnail is decoded, not drawn.
  const qint32 width = graphic->QView_ThumbNeeded().width();
  graphic->QView_ClearThumb();
  const QImage& decoded = graphic->QView_ThumbNeeded();
  EXPECT_EQ(graphic->ThumbDraws, draws + 1);
  EXPECT_EQ(decoded.width(), width);
  // Cleared fully, the next call draws.
  graphic->QView_ClearThumbFull();
  EXPECT_FALSE(graphic->QView_HasStoredThumbNeeded());
  graphic->QView_ThumbNeeded();
  EXPECT_EQ(graphic->ThumbDraws, draws + 2);
  graphic->StoredThumb = nullptr;
}

// Without a stand-in, the stored thumbnail is the picture of the quick-view configuration,
// which the document file carries.
TEST_F(GraphicPortalTest, TheStoredThumbnailIsTheConfigurationsPicture) {
  SetPage(2100, 2970);
  for (qint32 i = 0; i < 8; ++i) {  // enough drawing that the zlib levels differ
    graphic->OBJECTS_AddRectangle(Tree(), 100 + i * 200, 150 + i * 320, 900 - i * 60, 500, 1, nullptr);
    graphic->OBJECTS_AddLine(Tree(), 50, 100 + i * 350, 2000 - i * 150, 300, 1, nullptr);
    graphic->OBJECTS_AddText(Tree(), 200 + i * 40, 300 + i * 330, 1, QStringLiteral("Borehole B-%1").arg(i), 0, nullptr);
  }
  TGClass_GraphicQVConfig* config = graphic->GetQVConfig();
  // A new configuration's thumbnail holds no picture.
  ASSERT_NE(config->GetThumb(), nullptr);
  EXPECT_EQ(config->GetThumb()->PictureDataSource()->PictureType(), gpt_empty);
  EXPECT_FALSE(graphic->QView_HasStoredThumbNeeded());
  graphic->QView_ClearThumbFull();  // nothing to clear makes no picture
  EXPECT_EQ(config->GetThumb()->PictureDataSource()->PictureType(), gpt_empty);
  graphic->QView_MakeStoredThumb();
  TGClass_Picture* thumb = config->GetThumb();
  ASSERT_NE(thumb, nullptr);
  TGClass_PictureDataSource* source = thumb->PictureDataSource();
  EXPECT_EQ(source->PictureType(), gpt_mcm);
  EXPECT_EQ(source->PictureSubType(), gifmt_png);
  EXPECT_FALSE(source->HasPRDATA());
  EXPECT_TRUE(graphic->QView_HasStoredThumbNeeded());
  const QImage made = graphic->QView_ThumbNeeded();
  ASSERT_NE(source->PictureData(), nullptr);
  EXPECT_EQ(QImage::fromData(source->PictureData()->Bytes(), "PNG").convertToFormat(QImage::Format_RGB888), made);
  // Written at zlib level 3: Python's zlib gives the same image data at that level only.
  const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  if (!python.isEmpty()) {
    const QString file = Path(QStringLiteral("stored-thumb.png"));
    WriteFile(file, source->PictureData()->Bytes());
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QStringLiteral(
        "import sys, struct, zlib\n"
        "d = open(sys.argv[1], 'rb').read(); pos = 8; idat = b''\n"
        "while pos < len(d):\n"
        "  n, = struct.unpack('>I', d[pos:pos + 4])\n"
        "  if d[pos + 4:pos + 8] == b'IDAT': idat += d[pos + 8:pos + 8 + n]\n"
        "  pos += 12 + n\n"
        "raw = zlib.decompress(idat); w = (idat[0] >> 4) + 8; found = set()\n"
        "for level in range(10):\n"
        "  for strategy in (0, 1):\n"
        "    c = zlib.compressobj(level, zlib.DEFLATED, w, 8, strategy)\n"
        "    if c.compress(raw) + c.flush() == idat: found.add(level)\n"
        "print(sorted(found))\n"), file});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QStringLiteral("[3]"));
  }
  // In its stored place: child 1, the thumbnail, then the properties.
  ASSERT_GE(config->ItemCount(), 4);
  EXPECT_EQ(config->Items()[0]->Ident(), 1);
  EXPECT_EQ(config->Items()[1]->Ident(), 2);
  EXPECT_EQ(config->Items()[2]->Ident(), 3);

  // The saved document brings it back: decoded, not drawn.
  auto loaded = TGClass_Graphic::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(graphic->SaveQuarloClassToBytes()));
  EXPECT_TRUE(loaded->QView_HasStoredThumbNeeded());
  EXPECT_EQ(loaded->QView_ThumbNeeded(), made);
  EXPECT_EQ(loaded->ThumbDraws, 0);
  // Whatever picture the configuration holds is what is shown.
  QImage red(50, 40, QImage::Format_RGB888);
  red.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(red.save(&buffer, "PNG"));
  TGClass_PictureDataSource* loadedSource = loaded->GetQVConfig()->GetThumb()->PictureDataSource();
  loadedSource->SetPictureBytes(png);
  loaded->QView_ClearThumb();
  EXPECT_EQ(loaded->QView_ThumbNeeded(), red);
  EXPECT_EQ(loaded->ThumbDraws, 0);
  // Damaged bytes raise the picture's error; the picture is then empty and the next call draws.
  loadedSource->SetPictureBytes(QByteArrayLiteral("\x89PNG but no more"));
  loaded->QView_ClearThumb();
  EXPECT_EQ(ErrorOf([&] { loaded->QView_ThumbNeeded(); }), 2816);
  EXPECT_FALSE(loaded->QView_HasStoredThumbNeeded());
  EXPECT_EQ(loaded->QView_ThumbNeeded().size(), made.size());
  EXPECT_EQ(loaded->ThumbDraws, 1);

  // Cleared fully: no stored thumbnail, no bytes, and the next call draws.
  const qint32 draws = graphic->ThumbDraws;
  graphic->QView_ClearThumbFull();
  EXPECT_FALSE(graphic->QView_HasStoredThumbNeeded());
  EXPECT_EQ(source->PictureType(), gpt_empty);
  EXPECT_TRUE(source->PictureData()->Bytes().isEmpty());
  graphic->QView_ThumbNeeded();
  EXPECT_EQ(graphic->ThumbDraws, draws + 1);
}

void WritePng(const QString& AFile) {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(qRgb(0, 0, 255));
  image.save(AFile, "PNG");
}

// A layout a web request loads names its pictures as data, its snippets' pictures too: only a
// plain name inside the picture folders is a picture; the same layout loaded by a local caller
// names them by any path.
TEST_F(GraphicPortalTest, PictureNamesOfAWebRequestsLayoutAndItsSnippetsStayInsideThePictureFolders) {
  QTemporaryDir outside;
  ASSERT_TRUE(outside.isValid());
  WritePng(outside.filePath(QStringLiteral("secret.png")));
  WritePng(Path(QStringLiteral("ok.png")));
  ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("secret.png")), Path(QStringLiteral("link.png"))));
  auto withPicture = [](TGClass_Graphic& G) {
    auto* e = AddItemOf<TGClass_DrawVarPicture>(G.GetGraphicObjects());
    e->GetBasic()->SetIdentKind(QLOT_DrawVarPicture);
    e->GetBasic()->SetLayer(1);
    e->SetElementPosition(100, 100, 500, 500);
  };
  {
    TQuarloPtr<TGClass_Graphic> snippet = TGClass_Graphic::CreateRoot();
    snippet->SetIsLayout(true);
    withPicture(*snippet);
    snippet->SaveToFile(Path(QStringLiteral("Snip.QLO")));
    TQuarloPtr<TGClass_Graphic> g = TGClass_Graphic::CreateRoot();
    g->SetIsLayout(true);
    withPicture(*g);
    g->GetGraphicExtConfig()->SetEnableEmbeddedLayouts(true);
    g->SnippetList()->AddLayout()->SetLayoutFileName(QStringLiteral("Snip.QLO"));
    g->SaveToFile(Path(QStringLiteral("Pictures.QLO")));
  }
  PictureImageFolders() = {dir.path()};
  const QString hostile[] = {outside.filePath(QStringLiteral("secret.png")),
                             QStringLiteral("../") + QFileInfo(outside.path()).fileName() + QStringLiteral("/secret.png"),
                             QStringLiteral("link.png")};
  struct TCase {
    const char* Caller;
    TPortalLayoutSource Source;
    QString Layout;
    bool HostileShown;
  };
  for (const TCase& c : {TCase{"web", TPortalLayoutSource::ServiceRequest, QStringLiteral("Pictures.QLO"), false},
                         TCase{"local", TPortalLayoutSource::LocalFile, Path(QStringLiteral("Pictures.QLO")), true}}) {
    TQuarloPtr<TGClass_Graphic> g = TGClass_Graphic::CreateRoot();
    g->PORTAL_PrepareLayout(QStringLiteral("[Params]\r\nLAYOUT=%1\r\n").arg(c.Layout), true, false, c.Source);
    QList<TGClass_DrawVarPicture*> pictures;
    for (TGClass_DrawVarPicture* e : ItemsOf<TGClass_DrawVarPicture>(g->GetGraphicObjects())) pictures << e;
    ASSERT_EQ(pictures.size(), 2) << c.Caller << ": its own and the snippet's";
    for (TGClass_DrawVarPicture* e : pictures) {
      for (const QString& name : hostile) {
        e->Source()->ClearPicture();
        e->CheckLoadGraphDisplayFile(name);
        EXPECT_EQ(e->Source()->PictureType() == gpt_mcm, c.HostileShown)
            << c.Caller << " " << name.toStdString();
      }
      e->Source()->ClearPicture();
      e->CheckLoadGraphDisplayFile(QStringLiteral("ok.png"));
      EXPECT_EQ(e->Source()->PictureType(), gpt_mcm) << c.Caller;
    }
  }
  PictureImageFolders().clear();
}

}  // namespace
}  // namespace doctest
