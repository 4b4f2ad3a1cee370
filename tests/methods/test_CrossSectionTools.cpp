// The cross-section line and objects tools on a fixture section of six boreholes: nodes on
// objects and free nodes, the southern hemisphere, grid editing onto an object, removal of
// nodes, projection of all boreholes, the ".lin" file written and read back; the objects
// tool's query drop, coordinate handling modes, EPSG dialog, removal and rubber band; the
// tool change posted to the document's window. Pictures of both with the fixture section.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include "../graphics/sections/SectionTestSupport.h"
#include "MethodsTestSupport.h"
#include "base/EXT_INIT.h"
#include "base/NumberText.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "methods/DLG_SelectEPSGCode.h"
#include "methods/Tool_CrossSection_Line.h"
#include "methods/Tool_CrossSection_Objects.h"
#include "platform/Registry.h"
#include "queries/QueryClasses.h"
#include "queries/TG_GQResult.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloModalRun.h"
#include "support/DialogButtons.h"

using namespace sectiontest;

namespace {

// X and Y are offsets from kX0 and kY0, not world coordinates: B3 with 200 and 150 lies at
// 3500200, 5600150. Expected values in the tests add the same origin.
struct TBorehole {
  const char* Name;
  double X, Y;
};
// Metres from (3500000, 5600000); B6 lies beyond both ends of a line from B1 to B2.
constexpr TBorehole kBoreholes[] = {{"B1", 0, 0},    {"B2", 400, 0},   {"B3", 200, 150},
                                    {"B4", 100, -120}, {"B5", 300, 260}, {"B6", 700, 40}};
constexpr double kX0 = 3500000, kY0 = 5600000;

// Takes the place of the document's window and notes each graphic message as "WParam/LParam", for
// example "36/2". Other events go on to QObject, which needs them for its own work.
struct TMessageRecorder : QObject {
  bool event(QEvent* e) override {
    if (e->type() != GraphicMessageType()) return QObject::event(e);
    // The cast is unchecked; it is valid only because the type comparison above has let graphic
    // messages alone through.
    auto* m = static_cast<TQuarloGraphicMessage*>(e);
    Got << QStringLiteral("%1/%2").arg(m->WParam).arg(m->LParam);
    return true;
  }
  QStringList Take() {
    // Delivers the events queued for this object only. The list is emptied afterwards, so each
    // call returns just the messages since the previous one and in the order they were posted.
    QCoreApplication::sendPostedEvents(this);
    QStringList r = Got;
    Got.clear();
    return r;
  }
  QStringList Got;
};

// Gives each test a graphic with one section and six boreholes. Section is a raw pointer into
// Graphic, and the tools keep that pointer too while they show the section. No tool exists until
// OpenLine or OpenObjects makes it, so a test can prepare nodes and parameters first and let the
// tool read them on opening.
class CrossSectionTools : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSectionTestClasses();
    RegisterQueryClasses();
    if (!StringResources()) LoadAllStringResources();
    UserLanguage = gstr_english;
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    Graphic = TGClass_SectionTestGraphic::CreateRoot();
    Section = Graphic->Section();
    Project = TGClass_ProjectParams::CreateRoot();
    Project->SetPrjID(QStringLiteral("P00001"));
    for (int i = 0; i < 6; ++i) AddBorehole(i);
  }
  // The tools go first because they may still point to the section, which is reached through
  // Graphic. The modal runner is global and its lambdas capture locals of a test by reference, so
  // it must not stay set after that test.
  void TearDown() override {
    Line.reset();
    Objects.reset();
    Graphic.reset();
    SetQuarloModalRunner({});
  }
  TGClass_SectionObject* AddBorehole(int AIndex) {
    TObjectLOCRegistry row;
    row.XCOORD = kX0 + kBoreholes[AIndex].X;
    row.YCOORD = kY0 + kBoreholes[AIndex].Y;
    // The height tells the boreholes apart: index 3, which is B4, gets 103. The removal test reads
    // this value back from the tool's labels.
    row.ZCOORDB = 100 + AIndex;
    row.ZCOORDE = 12.5;
    row.SHORTNAME = row.LONGNAME = QString::fromLatin1(kBoreholes[AIndex].Name);
    // Location numbers start at 1 while the table starts at 0, so Borehole(1) is B1 and
    // Borehole(6) is B6.
    return Section->AddSectionObject(Project.get(), AIndex + 1, row, QString());
  }
  TGClass_SectionObject* Borehole(int ANumber) const {
    return Section->SectionObjects()->ReturnBrg(QStringLiteral("P00001"), qint16(ANumber));
  }
  TTool_CrossSection_Line& OpenLine() {
    Line = std::make_unique<TTool_CrossSection_Line>();
    Line->resize(900, 650);
    Line->SetCurrentSection(Section);
    // The map gets a fixed size before it is painted, since the map positions used for the
    // simulated clicks come from that painting. With another order the tests would click at
    // positions of a different layout.
    Line->ST1Map->resize(560, 520);
    // Painted once, so that the objects have their map positions and the map its scale.
    Line->ST1Map->grab();
    return *Line;
  }
  TTool_CrossSection_Objects& OpenObjects() {
    Objects = std::make_unique<TTool_CrossSection_Objects>();
    Objects->resize(900, 650);
    Objects->SetCurrentSection(Section);
    Objects->ST1Map->resize(560, 520);
    // Painted for the same reason as in OpenLine: MapOf and the rubber band need the objects' map
    // positions.
    Objects->ST1Map->grab();
    return *Objects;
  }
  // Valid only after the map has been painted; before that the two fields do not hold a position
  // in the current view.
  static QPoint MapOf(const TGClass_SectionObject* AObject) { return {AObject->MapPapX, AObject->MapPapY}; }
  // Turns a map position into one in the visible window. The client's upper left corner, converted
  // to the map, is the scroll offset: with the corner at map 40, 10 an object at 100, 50 is at
  // client 60, 40.
  static QPoint ClientOf(TTool_PlanViewForm& ATool, const QPoint& AMap) {
    return AMap - ATool.ClientMousePosToMap(QPoint(0, 0));
  }
  // Sends press and release directly, so both are handled when the call returns. The last button
  // argument is the state after the event, hence LeftButton for the press and NoButton for the
  // release, as Qt reports them.
  static void Click(TTool_PlanViewForm& ATool, const QPoint& AClient) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(AClient), QPointF(AClient), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(ATool.ST1Map, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(AClient), QPointF(AClient), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(ATool.ST1Map, &release);
  }
  // The line through the given boreholes' coordinates, free nodes unless on an object.
  void LineThrough(std::initializer_list<std::pair<double, double>> APoints) {
    // Location -1 and an empty project mark a free node, even where the coordinates equal those of
    // a borehole. A test that wants the node on an object sets location, project and the object's
    // position type itself.
    for (auto [x, y] : APoints) Section->SectionPoints()->AddPoint(kX0 + x, kY0 + y, 0, 0, QString(), -1);
  }
  QStringList Selected() const {
    QStringList out;
    for (TGClass_SectionObject* o : Objects->SelectedObjects()) out << o->LongName();
    return out;
  }
  TQuarloPtr<TGClass_SectionTestGraphic> Graphic;
  TGClass_SectionUnderTest* Section = nullptr;
  TQuarloPtr<TGClass_ProjectParams> Project;
  std::unique_ptr<TTool_CrossSection_Line> Line;
  std::unique_ptr<TTool_CrossSection_Objects> Objects;
  TRecordingDialogs Dialogs;
};

// --- line tool

TEST_F(CrossSectionTools, AClickOnANodeAddsNoneAndTwoEmptyClicksMakeFreeNodes) {
  TTool_CrossSection_Line& tool = OpenLine();
  EXPECT_EQ(tool.ActPntType(), tmt_DrawLine);
  // Without nodes there is no line to project onto and no node to delete, so both controls start
  // disabled.
  EXPECT_FALSE(tool.spd_SpeedPrj->isEnabled());
  EXPECT_FALSE(tool.btn_BTDelPunkt->isEnabled());
  TGClass_SectionPoints* pts = Section->SectionPoints();
  // Changed is compared with an earlier reading instead of a fixed number, because opening the
  // tool or filling the section may already have raised it.
  const int told = Graphic->Changed;
  Click(tool, ClientOf(tool, MapOf(Borehole(1))));
  ASSERT_EQ(pts->Count(), 1);
  EXPECT_EQ(pts->Point(0)->LocationID(), 1);
  // The node takes the borehole's own coordinate, not the one computed from the clicked pixel;
  // that is why exact equality holds here while the free nodes below need a tolerance.
  EXPECT_EQ(pts->Point(0)->XCoord(), kX0);
  EXPECT_EQ(Borehole(1)->PositionType(), spt_direct);
  EXPECT_GT(Graphic->Changed, told) << "the section is told of the new object on release";
  // Again on the same object, and on a projected one: no node.
  Click(tool, ClientOf(tool, MapOf(Borehole(1))));
  // Set by hand, to show that an object which is merely projected also blocks a new node in the
  // line tool.
  Borehole(3)->SetPositionType(spt_projection);
  Click(tool, ClientOf(tool, MapOf(Borehole(3))));
  EXPECT_EQ(pts->Count(), 1);
  // Two empty places: free nodes with world coordinates from the map.
  const double scale = Section->MapScreenScale;
  // The scale is world units per map pixel and comes from painting. With 0 the expected
  // coordinates below would no longer depend on the clicked point, so the test stops here.
  ASSERT_GT(scale, 0);
  const QPoint m1(30, 400), m2(420, 380);
  Click(tool, ClientOf(tool, m1));
  // The hemisphere is switched between the two clicks, so one test covers both directions. In the
  // north Y is the maximum minus 400 pixels times the scale for m1; in the south it is the minimum
  // plus 380 pixels times the scale for m2.
  Section->SectionParams()->SetSouthernHemisphere(true);
  Click(tool, ClientOf(tool, m2));
  ASSERT_EQ(pts->Count(), 3);
  EXPECT_EQ(pts->Point(1)->LocationID(), -1);
  EXPECT_NEAR(pts->Point(1)->XCoord(), m1.x() * scale + Section->MinSectionXCoord, 1e-6);
  EXPECT_NEAR(pts->Point(1)->YCoord(), Section->MaxSectionYCoord - m1.y() * scale, 1e-6);
  EXPECT_NEAR(pts->Point(2)->XCoord(), m2.x() * scale + Section->MinSectionXCoord, 1e-6);
  EXPECT_NEAR(pts->Point(2)->YCoord(), Section->MinSectionYCoord + m2.y() * scale, 1e-6) << "south: Y grows down";
  // The grid: one row per node, the object's name, X and Y with five decimals.
  ASSERT_EQ(tool.ST2PLGrid->rowCount(), 3);
  EXPECT_EQ(tool.ST2PLGrid->item(0, 0)->text(), QStringLiteral("B1"));
  EXPECT_EQ(tool.ST2PLGrid->item(0, 1)->text(), FloatToStrFixed(kX0, 5));
  EXPECT_TRUE(tool.ST2PLGrid->item(1, 0)->text().isEmpty());
  // The row of the newest node becomes the current one, so a following delete would act on that
  // node.
  EXPECT_EQ(tool.ST2PLGrid->currentRow(), 2);
  EXPECT_TRUE(tool.spd_SpeedPrj->isEnabled());
  EXPECT_TRUE(tool.spd_BtSaveLine->isEnabled());
}

TEST_F(CrossSectionTools, EditingXOntoAnObjectLinksTheNode) {
  LineThrough({{10, 10}, {390, 10}});
  TTool_CrossSection_Line& tool = OpenLine();
  TGClass_SectionPoint* p = Section->SectionPoints()->Point(1);
  // The cases run in order on the same node and each starts from the values the one before left.
  // After the second the node is 0.008 from B2 in Y but 10 away in X, so it stays free. The third
  // brings X to 0.008 as well and links it, though the typed 399.992 is kept and not rounded to
  // 400. The fourth is 0.02 away and frees it.
  struct TCase {
    int Col;
    QString Text;
    double X, Y;
    qint16 Location;
  };
  // A text that is no number leaves the value; a comma is a decimal point; within 0.009 on
  // both axes the node is put on B2; moving it away frees it and B2 again.
  for (const TCase& c : {TCase{1, QStringLiteral("abc"), kX0 + 390, kY0 + 10, -1},
                         TCase{2, QStringLiteral("5600000,008"), kX0 + 390, kY0 + 0.008, -1},
                         TCase{1, QStringLiteral("3500399.992"), kX0 + 399.992, kY0 + 0.008, 2},
                         TCase{1, QStringLiteral("3500399.98"), kX0 + 399.98, kY0 + 0.008, -1}}) {
    // Changing the item's text makes the table report a changed cell, so the tool's own handler
    // parses the text and updates node, borehole and name column.
    tool.ST2PLGrid->item(1, c.Col)->setText(c.Text);  // the grid's own edit path
    EXPECT_DOUBLE_EQ(p->XCoord(), c.X) << c.Text.toStdString();
    EXPECT_DOUBLE_EQ(p->YCoord(), c.Y) << c.Text.toStdString();
    EXPECT_EQ(p->LocationID(), c.Location) << c.Text.toStdString();
    EXPECT_EQ(Borehole(2)->PositionType(), c.Location == 2 ? spt_direct : spt_none) << c.Text.toStdString();
    EXPECT_EQ(tool.ST2PLGrid->item(1, 0)->text(), c.Location == 2 ? QStringLiteral("B2") : QString());
  }
  EXPECT_EQ(tool.ST2PLGrid->item(1, 1)->text(), FloatToStrFixed(kX0 + 399.98, 5)) << "shown with five decimals";
}

TEST_F(CrossSectionTools, DeletingDownToOneNodeWhileProjectingSelectsThePointer) {
  LineThrough({{0, 0}, {200, 0}, {400, 0}});
  // A node on an object consists of three settings that have to agree: location and project in the
  // node, and the direct position in the borehole. LineThrough sets none of them.
  Section->SectionPoints()->Point(0)->SetLocationID(1);
  Section->SectionPoints()->Point(0)->SetProjectID(QStringLiteral("P00001"));
  Borehole(1)->SetPositionType(spt_direct);
  TTool_CrossSection_Line& tool = OpenLine();
  tool.spd_SpeedPrj->click();
  EXPECT_EQ(tool.ActPntType(), tmt_DrawPrj);
  EXPECT_TRUE(tool.spd_SpeedPrj->isChecked());
  // The delete button acts on the current row, so the row is chosen first; row 0 is the node on
  // B1.
  tool.ST2PLGrid->setCurrentCell(0, 1);
  tool.btn_BTDelPunkt->click();
  EXPECT_EQ(Section->SectionPoints()->Count(), 2);
  EXPECT_EQ(Borehole(1)->PositionType(), spt_none) << "its object left the section";
  EXPECT_EQ(tool.ActPntType(), tmt_DrawPrj) << "two nodes still make a line";
  tool.ST2PLGrid->setCurrentCell(1, 1);
  tool.btn_BTDelPunkt->click();
  EXPECT_EQ(Section->SectionPoints()->Count(), 1);
  // One node is no line any more. The projection tool cannot stay active then, so the pointer
  // takes over and the projection button is disabled.
  EXPECT_EQ(tool.ActPntType(), tmt_Zeiger);
  EXPECT_TRUE(tool.spd_SpeedZeiger->isChecked());
  EXPECT_FALSE(tool.spd_SpeedPrj->isEnabled());
  EXPECT_EQ(tool.ST2PLGrid->rowCount(), 1);
  tool.btn_BTDelSchnitt->click();
  EXPECT_EQ(Section->SectionPoints()->Count(), 0);
  EXPECT_FALSE(tool.btn_BTDelSchnitt->isEnabled());
  EXPECT_FALSE(tool.btn_BTDelPunkt->isEnabled());
}

TEST_F(CrossSectionTools, ProjectAllLeavesAnObjectWhoseFootIsOutsideEverySegment) {
  LineThrough({{0, 0}, {400, 0}});
  TTool_CrossSection_Line& tool = OpenLine();
  const int told = Graphic->Changed;
  tool.spd_SpeedPrjAll->click();
  // The foot of the perpendicular may lie on an end of the segment: B1 at 0 and B2 at 400 count as
  // inside. They become projections and not direct objects because the two nodes are free.
  for (int b : {1, 2, 3, 4, 5}) EXPECT_EQ(Borehole(b)->PositionType(), spt_projection) << b;
  // The line runs from 0 to 400 along X, and the foot of B6 would be at 700.
  EXPECT_EQ(Borehole(6)->PositionType(), spt_none) << "beyond the end of the line";
  // The line is horizontal, so the foot of B3 at 200, 150 keeps its X and takes the Y of the line:
  // 200, 0.
  EXPECT_DOUBLE_EQ(Borehole(3)->XIntersectCoord(), kX0 + 200);
  EXPECT_DOUBLE_EQ(Borehole(3)->YIntersectCoord(), kY0);
  EXPECT_GT(Graphic->Changed, told);
  // Nothing more to project: the section is not told again.
  const int after = Graphic->Changed;
  // B6 still has no position in the section, but it cannot get one either, so this second run
  // changes nothing and must not report a change.
  tool.spd_SpeedPrjAll->click();
  EXPECT_EQ(Graphic->Changed, after);
  // In the projection tool a click on a projected object takes it back.
  tool.ST1Map->grab();
  // The map was painted again just before, so the click below uses positions that fit the present
  // state of the section.
  tool.SetActPntType(tmt_DrawPrj);
  Click(tool, ClientOf(tool, MapOf(Borehole(3))));
  EXPECT_EQ(Borehole(3)->PositionType(), spt_none);
  // A single click follows the same rule as the button for all: B6 has no foot on the line and
  // stays out.
  Click(tool, ClientOf(tool, MapOf(Borehole(6))));
  EXPECT_EQ(Borehole(6)->PositionType(), spt_none);
}

TEST_F(CrossSectionTools, TheLineIsWrittenAsALinFileAndReadBackOntoItsObjects) {
  QTemporaryDir dir;
  LineThrough({{0, 0}, {250.5, 80.25}, {400, 0}});
  TTool_CrossSection_Line& tool = OpenLine();
  const QString file = dir.filePath(QStringLiteral("line.lin"));
  tool.SaveLineFile(file);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
  QStringList lines;
  for (const QByteArray& l : f.readAll().split('\n'))
    if (!l.trimmed().isEmpty()) lines << QString::fromLatin1(l.simplified());
  // One identifier, three coordinate pairs and two closing lines make six. Blank lines were
  // dropped above, so a final line break does not count.
  ASSERT_EQ(lines.size(), 6) << lines.join(u'|').toStdString();
  EXPECT_EQ(lines.first().split(u' ').size(), 1) << "the feature's identifier";
  QList<QPointF> read;
  for (int i = 1; i <= 3; ++i) {
    // Space and comma both separate the numbers here, so the test does not depend on which of the
    // two the writer uses.
    const QStringList xy = lines[i].split(QRegularExpression(QStringLiteral("[ ,]+")));
    ASSERT_EQ(xy.size(), 2) << lines[i].toStdString();
    read << QPointF(xy[0].toDouble(), xy[1].toDouble());
  }
  EXPECT_EQ(read, (QList<QPointF>{{kX0, kY0}, {kX0 + 250.5, kY0 + 80.25}, {kX0 + 400, kY0}}));
  EXPECT_TRUE(lines[4].startsWith(QStringLiteral("END"), Qt::CaseInsensitive));
  // Read back: the ends lie on B1 and B2 and are put on them.
  tool.btn_BTDelSchnitt->click();
  // The line was deleted just before, so the three nodes below can come only from the file. The
  // file holds bare coordinates; the link to B1 and B2 is found again by position while loading.
  tool.LoadLineFile(file);
  TGClass_SectionPoints* pts = Section->SectionPoints();
  ASSERT_EQ(pts->Count(), 3);
  EXPECT_EQ(pts->Point(0)->LocationID(), 1);
  EXPECT_EQ(pts->Point(1)->LocationID(), -1);
  EXPECT_EQ(pts->Point(2)->LocationID(), 2);
  EXPECT_EQ(Borehole(2)->PositionType(), spt_direct);
  EXPECT_EQ(tool.ST2PLGrid->item(2, 0)->text(), QStringLiteral("B2"));
  // Damaged files are refused with an error and leave the line as it was.
  struct TCase {
    const char* Name;
    QByteArray Text;
  };
  // In the first file a line has one number instead of two, in the second a line holds letters, in
  // the third a single line is over 5000 characters long. The first two begin with a valid pair,
  // so the count of 3 afterwards also shows that no node is added before the error is found.
  for (const TCase& c : {TCase{"pair", "1\n3500000 5600000\n3500100\nEND\nEND\n"},
                         TCase{"number", "1\n3500000 5600000\nx y\nEND\n"},
                         TCase{"long", "1\n" + QByteArray(5000, '1') + " 2\nEND\n"}}) {
    const QString bad = dir.filePath(QString::fromLatin1(c.Name) + QStringLiteral(".lin"));
    QFile out(bad);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(c.Text);
    out.close();
    EXPECT_THROW(tool.LoadLineFile(bad), EQuarloError) << c.Name;
    EXPECT_EQ(pts->Count(), 3) << c.Name;
  }
  // A file that cannot be opened is reported with the same exception type as a damaged one, so a
  // caller needs one handler for both.
  EXPECT_THROW(tool.LoadLineFile(dir.filePath(QStringLiteral("missing.lin"))), EQuarloError);
}

TEST_F(CrossSectionTools, TheToolChangeIsPostedToTheDocumentsWindow) {
  RegisterGraphicDocumentClasses();
  TQuarloPtr<TGClass_Graphic> document = TGClass_Graphic::CreateRoot();
  TMessageRecorder window;
  document->SetMsgWinHandle(&window);
  // The tool finds the window through the section's graphic and its parent document. The parent
  // has to be set before the tool is asked for its receiver.
  Graphic->ParentQuarlo = document.get();
  TTool_CrossSection_Line& line = OpenLine();
  EXPECT_EQ(line.GraphicMessageReceiver(), &window);
  line.spd_Objects->click();
  line.spd_Scales->click();
  line.spd_Scenes->click();
  // The first number is the message and the second the wanted tool: 1 objects, 3 scales, 4 scenes,
  // and 2 the line further down. Taking all three at once also checks that they arrive in the
  // order of the clicks.
  EXPECT_EQ(window.Take(), (QStringList{"36/1", "36/3", "36/4"}));
  TTool_CrossSection_Objects& objects = OpenObjects();
  objects.spd_Line->click();
  EXPECT_EQ(window.Take(), (QStringList{"36/2"}));
  // The document is a local and is released at the end of this test, while Graphic lives on until
  // TearDown; the pointer to it must be cleared before.
  Graphic->ParentQuarlo = nullptr;
}

TEST_F(CrossSectionTools, TheViewIsKeptInTheSection) {
  TTool_CrossSection_Line& tool = OpenLine();
  // Zooming in ends at a factor of 128. The enlarged map also gives the scroll bar its range,
  // without which Qt would clamp the 320 set below to a smaller value.
  for (int i = 0; i < 9; ++i) tool.ZoomAt(true, QPoint(100, 100));
  EXPECT_EQ(Section->MapScaleFactor, 128);
  tool.ST1HorSB->setValue(320);
  // Hiding writes scroll position and window rectangle to the section and then lets go of it, so
  // CurrentSection is null afterwards.
  tool.FormHide();
  EXPECT_EQ(Section->MapScrollX, 320);
  EXPECT_GT(Section->ToolScreenRect.Right - Section->ToolScreenRect.Left, 0);
  EXPECT_EQ(tool.CurrentSection(), nullptr);
  // The bar is moved away first; the 320 seen at the end can therefore come only from the section
  // and not from the control's old state.
  tool.ST1HorSB->setValue(0);
  tool.SetCurrentSection(Section);
  EXPECT_EQ(tool.ST1HorSB->value(), 320);
}

TEST_F(CrossSectionTools, PicturesOfTheLineToolWithAFixtureSection) {
  LineThrough({{0, 0}, {250, 60}, {400, 0}});
  Section->SectionPoints()->Point(0)->SetLocationID(1);
  Section->SectionPoints()->Point(0)->SetProjectID(QStringLiteral("P00001"));
  Borehole(1)->SetPositionType(spt_direct);
  TTool_CrossSection_Line& tool = OpenLine();
  tool.FillPointGrid();
  tool.spd_SpeedPrjAll->click();
  // Grabbed after the projection, so that the colours show the new state of the boreholes.
  const QImage map = tool.ST1Map->grab().toImage();
  // Looks for the exact colour in a square of 7 by 7 pixels around the point. A marker need not
  // colour its centre pixel, and rounding may move it slightly.
  auto near = [&](const QPoint& AAt, const QColor& AColor) {
    for (int dx = -3; dx <= 3; ++dx)
      for (int dy = -3; dy <= 3; ++dy)
        if (map.pixelColor(AAt + QPoint(dx, dy)) == AColor) return true;
    return false;
  };
  EXPECT_TRUE(near(ClientOf(tool, MapOf(Borehole(1))), QColor(255, 0, 0))) << "a node on an object is red";
  EXPECT_TRUE(near(ClientOf(tool, MapOf(Borehole(3))), QColor(0x80, 0, 0x80))) << "a projected object";
  // A free node has no borehole to ask for a position; it carries its own map position, filled in
  // by the same painting.
  const TGClass_SectionPoint* free = Section->SectionPoints()->Point(1);
  EXPECT_TRUE(near(ClientOf(tool, QPoint(free->PapX, free->PapY)), QColor(0, 0x80, 0))) << "a free node";
  EXPECT_FALSE(SaveTestPicture(tool, QStringLiteral("methods_crosssection_line_tool")).isEmpty());
  // A second tool that never gets a section, so help mode has to work without one.
  TTool_CrossSection_Line help;
  help.SetHelpCtrlClassMode(true);
  EXPECT_FALSE(SaveTestPicture(help, QStringLiteral("methods_crosssection_line_tool_help")).isEmpty());
}

// --- objects tool

TEST_F(CrossSectionTools, AQueryDraggedTwiceAddsItsObjectsOnce) {
  TTool_CrossSection_Objects& tool = OpenObjects();
  int made = 0;
  // Replaces the step that makes a section object from a query object, so the test needs no
  // database. Null means nothing was added, and the tool must leave such an object out of its
  // count.
  tool.AddQueryResultObject = [&](TGClass_GQResult* AResult, TGClass_GQResultObject* AObject) -> TGClass_SectionObject* {
    // As the section's own: nothing for an object already there, else its registry row.
    if (Section->SectionObjects()->ReturnBrg(AObject->PRJID(), qint16(AObject->LocationID()))) return nullptr;
    if (!AResult->Projects()->FindProjectParams(AObject->PRJID())) return nullptr;
    TObjectLOCRegistry row;
    // Places the new objects on a row away from the fixture's boreholes: number 7 goes to X
    // 3500350, 500 north of the origin.
    row.XCOORD = kX0 + 50 * AObject->LocationID(), row.YCOORD = kY0 + 500;
    ++made;
    return Section->AddSectionObject(Project.get(), AObject->LocationID(), row, AObject->VisName());
  };
  TQuarloPtr<TGClass_GQResult> result = TGClass_GQResult::CreateRoot();
  // The project has to be in the result first, since the callback refuses objects whose project it
  // cannot find there.
  result->CheckAddProject(Project.get());
  QList<TGClass_GQResultObject*> objects;
  for (int i = 5; i <= 9; ++i) objects << result->Objects()->AddLocationObject(QStringLiteral("P00001"), i, QStringLiteral("Q%1").arg(i));
  // Of the numbers 5 to 9 the section already has 5 and 6, so 7, 8 and 9 are added. The second
  // drop finds all five present and adds none; six boreholes and three new ones give the 9 below.
  EXPECT_EQ(tool.AddQueryResultObjects(result.get(), objects), 3);
  EXPECT_EQ(tool.AddQueryResultObjects(result.get(), objects), 0);
  EXPECT_EQ(made, 3);
  EXPECT_EQ(Section->SectionObjects()->Count(), 9);
  tool.RefreshObjectList();
  EXPECT_EQ(tool.ST1LBLocs->topLevelItemCount(), 9);
  EXPECT_EQ(tool.ST1LBLocs->topLevelItem(0)->text(0), QStringLiteral("B1")) << "sorted by text";
  // A drag without data is refused instead of being dereferenced.
  EXPECT_FALSE(TTool_CrossSection_Objects::CheckDragOver(nullptr));
}

TEST_F(CrossSectionTools, UseEPSGHidesTheSouthernBoxAndSwitchingBackShowsItUnchecked) {
  Section->SectionParams()->SetSouthernHemisphere(true);
  TTool_CrossSection_Objects& tool = OpenObjects();
  // isVisible is false for every child of a hidden window, so the tool must really be shown before
  // the visibility checks mean anything.
  tool.show();
  ASSERT_EQ(tool.Cbx_CoordHandlingMethod->count(), 6);
  EXPECT_EQ(tool.Cbx_CoordHandlingMethod->itemText(5), ResStr(10141));
  EXPECT_TRUE(tool.ST1_CBSued->isVisible());
  EXPECT_TRUE(tool.ST1_CBSued->isChecked());
  EXPECT_FALSE(tool.BtnEdit_EPSG->isVisible());
  // Choosing the last entry runs the tool's change handler, which clears the southern flag in the
  // section as well as hiding the box.
  tool.Cbx_CoordHandlingMethod->setCurrentIndex(5);
  EXPECT_EQ(Section->SectionParams()->GetCoordinateHandlingMode(), chm_UseEPSG);
  EXPECT_FALSE(Section->SectionParams()->SouthernHemisphere());
  EXPECT_FALSE(tool.ST1_CBSued->isVisible());
  EXPECT_FALSE(tool.ST1_CBSued->isChecked());
  EXPECT_TRUE(tool.BtnEdit_EPSG->isVisible());
  EXPECT_TRUE(tool.LB_SectionCoordinateSystem->isVisible());
  tool.Cbx_CoordHandlingMethod->setCurrentIndex(2);
  EXPECT_EQ(Section->SectionParams()->GetCoordinateHandlingMode(), chm_Meridian9);
  EXPECT_EQ(Section->SectionParams()->Meridian(), 9);
  EXPECT_TRUE(tool.ST1_CBSued->isVisible());
  // The flag was cleared on the way to EPSG and is not restored, so the box comes back unchecked
  // although the section began as southern.
  EXPECT_FALSE(tool.ST1_CBSued->isChecked());
  EXPECT_FALSE(tool.BtnEdit_EPSG->isVisible());
  // A stored mode is shown when the section is given again.
  tool.FormHide();
  // Changed while the tool has no section, so the display below can come only from reading the
  // parameters again in SetCurrentSection.
  Section->SectionParams()->SetCoordinateHandlingMode(chm_UseEPSG);
  tool.SetCurrentSection(Section);
  EXPECT_EQ(tool.Cbx_CoordHandlingMethod->currentIndex(), 5);
  EXPECT_FALSE(tool.ST1_CBSued->isVisible());
  tool.hide();
}

TEST_F(CrossSectionTools, CancellingTheEPSGDialogChangesNothingAndOKTransforms) {
  Section->SectionParams()->SetCoordinateHandlingMode(chm_UseEPSG);
  Section->SectionParams()->SetEPSG(31467);
  // Section and boreholes begin in the same coordinate system, so a conversion starts from one
  // known code for all of them.
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(Section->SectionObjects())) o->SetEPSG(31467);
  TTool_CrossSection_Objects& tool = OpenObjects();
  EXPECT_EQ(tool.BtnEdit_EPSG->text(), QStringLiteral("31467"));
  const double x = Borehole(3)->XCalcCoord(), y = Borehole(3)->YCalcCoord();
  QTemporaryDir prjFolder;
  // The provider is global and its lambda refers to the local folder, which is why it is taken
  // back at the end of this test.
  SetCoordinatePRJFolderProvider([&] { return prjFolder.path(); });
  int shown = 0;
  // Stands in for the dialog's own event loop, which would wait for a user. Returning Rejected
  // acts as Cancel, and the counter proves that the dialog was asked for at all.
  SetQuarloModalRunner([&](QDialog& ADialog) {
    ++shown;
    auto* dlg = qobject_cast<TDlgSelectEPSGCode*>(&ADialog);
    EXPECT_NE(dlg, nullptr);
    return int(QDialog::Rejected);
  });
  tool.BtnEdit_EPSG->DoButtonClick();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Section->SectionParams()->EPSG(), 31467);
  EXPECT_EQ(tool.BtnEdit_EPSG->text(), QStringLiteral("31467"));
  EXPECT_EQ(Borehole(3)->XCalcCoord(), x);
  EXPECT_EQ(Borehole(3)->YCalcCoord(), y);
  // OK with ETRS89 / UTM 32N: the objects' coordinates are converted.
  RegWriteInteger(EPSGDialogSettingsKey, QString(), QStringLiteral("EPSGCode"), 25832);
  // The code for the dialog was put into the registry store just before; the runner only presses
  // OK, so 25832 reaches the section by way of the dialog's saved settings.
  SetQuarloModalRunner([&](QDialog& ADialog) {
    auto* dlg = qobject_cast<TDlgSelectEPSGCode*>(&ADialog);
    PressOK(*dlg, dlg->ButtonOK);
    return dlg->result();
  });
  tool.BtnEdit_EPSG->DoButtonClick();
  EXPECT_EQ(Section->SectionParams()->EPSG(), 25832);
  EXPECT_EQ(tool.BtnEdit_EPSG->text(), QStringLiteral("25832"));
  EXPECT_NE(Borehole(3)->XCalcCoord(), x);
  // Gauss-Krueger zone 3 and UTM zone 32 share the meridian 9 degrees east.
  EXPECT_NEAR(Borehole(3)->XCalcCoord(), 500200, 500);
  // UTM scales the central meridian by 0.9996, which turns the 5600150 of B3 into about 5597910.
  // The wide tolerance leaves room for the shift between the two datums.
  EXPECT_NEAR(Borehole(3)->YCalcCoord(), 5598000, 2500);
  SetCoordinatePRJFolderProvider(nullptr);
  // The cache is global too; cleared here, it carries nothing from this test into the next.
  ClearCoordinateCache();
}

TEST_F(CrossSectionTools, RemovingAFreeObjectAsksNothingAndTellsTheSectionNothing) {
  LineThrough({{0, 0}, {400, 0}});
  // Puts the second node on B2 by hand, so the section has one borehole on its line, B2, and one
  // without a position, B4, to compare.
  Section->SectionPoints()->Point(1)->SetLocationID(2);
  Section->SectionPoints()->Point(1)->SetProjectID(QStringLiteral("P00001"));
  Borehole(2)->SetPositionType(spt_direct);
  TTool_CrossSection_Objects& tool = OpenObjects();
  const int told = Graphic->Changed;
  tool.SelectObject(Borehole(4), false);
  tool.ShowSelectedObjectValues();
  // B4 has index 3 in the table, so its upper height is 100 plus 3; the lower one is 12.5 for all
  // boreholes.
  EXPECT_EQ(tool.ST1LBH->text(), FloatToStrFixed(103, 3));
  EXPECT_EQ(tool.ST1LBET->text(), FloatToStrFixed(12.5, 3));
  tool.btn_BTDelete->click();
  EXPECT_TRUE(Dialogs.Asked.isEmpty());
  EXPECT_EQ(Borehole(4), nullptr);
  // A borehole without a position is not part of the drawn section, so its removal must not cause
  // an update.
  EXPECT_EQ(Graphic->Changed, told);
  EXPECT_TRUE(tool.ST1LBX->text().isEmpty());
  // An object on the line asks; No keeps it, Yes frees its node and tells the section.
  tool.SelectObject(Borehole(2), false);
  // The recorded dialogs answer from this list, so the test sets the answer before the click that
  // raises the question.
  Dialogs.Answers = {mrNo};
  tool.btn_BTDelete->click();
  ASSERT_EQ(Dialogs.Asked.size(), 1);
  EXPECT_TRUE(Dialogs.AskedText(ResStrFmt(4290, {QStringLiteral("B2")})));
  EXPECT_NE(Borehole(2), nullptr);
  // Selected again, so that the second deletion does not depend on what the refused one left
  // selected.
  tool.SelectObject(Borehole(2), false);
  Dialogs.Answers = {mrYes};
  tool.btn_BTDelete->click();
  EXPECT_EQ(Borehole(2), nullptr);
  // The node itself stays and keeps the shape of the line; only its link to the removed borehole
  // is cleared.
  EXPECT_EQ(Section->SectionPoints()->Point(1)->LocationID(), -1);
  EXPECT_GT(Graphic->Changed, told);
}

TEST_F(CrossSectionTools, TheRubberBandSelectsInEitherDirectionAndAShortDragNothing) {
  TTool_CrossSection_Objects& tool = OpenObjects();
  // A band around B1 and B4 (B4 lies right of and below B1).
  const QPoint p1 = ClientOf(tool, MapOf(Borehole(1))), p4 = ClientOf(tool, MapOf(Borehole(4)));
  // Four pixels of margin on each side keep both objects inside the band and not on its edge.
  // Taking minimum and maximum makes lo the upper left corner however the two objects lie.
  const QPoint lo(std::min(p1.x(), p4.x()) - 4, std::min(p1.y(), p4.y()) - 4);
  const QPoint hi(std::max(p1.x(), p4.x()) + 4, std::max(p1.y(), p4.y()) + 4);
  tool.SelectObjectsInRectangle(lo, hi, false);
  EXPECT_EQ(Selected(), (QStringList{"B1", "B4"}));
  tool.ST1LBLocs->clearSelection();
  tool.SelectObjectsInRectangle(hi, lo, false);
  EXPECT_EQ(Selected(), (QStringList{"B1", "B4"})) << "dragged up and left, the same";
  // The selection is not cleared before this call, so unchanged names show that a short drag
  // neither adds nor removes anything.
  tool.SelectObjectsInRectangle(lo, lo + QPoint(10, 10), false);
  EXPECT_EQ(Selected(), (QStringList{"B1", "B4"})) << "at most 10 pixels: nothing changes";
  // Through the mouse, up and left, the band an overlay while the button is held.
  tool.ST1LBLocs->clearSelection();
  // Starts at the lower right corner. The move event that follows names no button of its own but
  // lists the left one as held, which is how Qt reports dragging.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(hi), QPointF(hi), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tool.ST1Map, &press);
  QMouseEvent move(QEvent::MouseMove, QPointF(lo), QPointF(lo), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tool.ST1Map, &move);
  EXPECT_TRUE(tool.ST1Map->RubberBandActive);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(lo), QPointF(lo), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(tool.ST1Map, &release);
  EXPECT_FALSE(tool.ST1Map->RubberBandActive);
  EXPECT_EQ(Selected(), (QStringList{"B1", "B4"}));
  // A click on an object adds it to the selection.
  Click(tool, ClientOf(tool, MapOf(Borehole(5))));
  EXPECT_EQ(Selected(), (QStringList{"B1", "B4", "B5"}));
}

// The band while the button is held is drawn in invert mode: over a dark map it shows light,
// and what it encloses stays as the map painted it.
TEST_F(CrossSectionTools, TheRubberBandInvertsTheMapUnderIt) {
  TTool_CrossSection_Objects& tool = OpenObjects();
  // Replaces the map's painting with plain black, so any light pixel in the picture must come from
  // the band.
  tool.ST1Map->OnPaint = [](QPainter& APainter) { APainter.fillRect(QRect(0, 0, 560, 520), Qt::black); };
  const QPoint down(100, 80), held(300, 240);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(down), QPointF(down), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(tool.ST1Map, &press);
  QMouseEvent move(QEvent::MouseMove, QPointF(held), QPointF(held), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tool.ST1Map, &move);
  ASSERT_TRUE(tool.ST1Map->RubberBandActive);
  // The light pixels on the band's edges (a pixel either side of them) and elsewhere.
  const auto count = [&](const QImage& AMap, int& AOnEdges, int& AElsewhere) {
    // A grey value above 200 counts as light; black is 0, so the painted map cannot reach it.
    const auto light = [&](int x, int y) { return qGray(AMap.pixel(x, y)) > 200 ? 1 : 0; };
    AOnEdges = AElsewhere = 0;
    for (int y = 0; y < 520; ++y)
      for (int x = 0; x < 560; ++x) {
        // The band spans 100 to 300 in X and 80 to 240 in Y. With one pixel of tolerance the point
        // 200, 81 belongs to the upper edge, while 200, 85 lies inside and counts as elsewhere.
        // Limiting the other axis keeps the edges from running on across the whole map.
        const bool nearX = x >= down.x() - 1 && x <= held.x() + 1, nearY = y >= down.y() - 1 && y <= held.y() + 1;
        const bool onEdge = (nearX && (std::abs(y - down.y()) <= 1 || std::abs(y - held.y()) <= 1)) ||
                            (nearY && (std::abs(x - down.x()) <= 1 || std::abs(x - held.x()) <= 1));
        (onEdge ? AOnEdges : AElsewhere) += light(x, y);
      }
  };
  const QImage map = tool.ST1Map->grab().toImage();
  SaveTestPicture(*tool.ST1Map, QStringLiteral("CrossSectionObjectsTool_RubberBand"));
  int onEdges = 0, elsewhere = 0;
  count(map, onEdges, elsewhere);
  // The outline is about 2 times 200 plus 160, or 720 pixels long. A dotted line lights only part
  // of it, so the limit is well below that length.
  EXPECT_GT(onEdges, 200) << "the dotted band shows light over the dark map";
  EXPECT_EQ(elsewhere, 0) << "inside and outside the band the map is as painted";
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(held), QPointF(held), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(tool.ST1Map, &release);
  EXPECT_FALSE(tool.ST1Map->RubberBandActive);
  // Painted anew after the release: a band drawn into the map itself, and not over it, would still
  // show here.
  count(tool.ST1Map->grab().toImage(), onEdges, elsewhere);
  EXPECT_EQ(onEdges + elsewhere, 0) << "released, the band is gone";
}

TEST_F(CrossSectionTools, TheFactorAndTheSouthernHemisphereAreWrittenToTheSection) {
  TTool_CrossSection_Objects& tool = OpenObjects();
  const int told = Graphic->Changed;
  tool.ST4REFaktor->SetValue(0.5);
  // The handler is called directly, so the check does not depend on whether SetValue reports a
  // change by itself.
  tool.ST4REFaktorChange();
  EXPECT_EQ(Section->SectionParams()->CoordFactor(), 0.5);
  EXPECT_GT(Graphic->Changed, told);
  // click() toggles the box and runs its handler; setting the checked state alone would not emit
  // the clicked signal.
  tool.ST1_CBSued->click();
  EXPECT_TRUE(Section->SectionParams()->SouthernHemisphere());
  TTool_CrossSection_Objects help;
  help.SetHelpCtrlClassMode(true);
  // Without a section the factor shows 1, the value that leaves coordinates unchanged when
  // multiplied.
  EXPECT_EQ(help.ST4REFaktor->Value(), 1);
}

TEST_F(CrossSectionTools, PicturesOfTheObjectsToolWithAFixtureSection) {
  Section->SectionParams()->SetCoordinateHandlingMode(chm_UseEPSG);
  Section->SectionParams()->SetEPSG(31467);
  TTool_CrossSection_Objects& tool = OpenObjects();
  tool.SelectObject(Borehole(3), true);
  tool.ShowSelectedObjectValues();
  // Grabbed after the selection, because the red of a selected object appears only when the map is
  // painted again.
  const QImage map = tool.ST1Map->grab().toImage();
  const QPoint p = ClientOf(tool, MapOf(Borehole(3)));
  bool red = false;
  // Searches the same square of 7 by 7 pixels as the line tool's picture test; one pixel of pure
  // red is enough.
  for (int dx = -3; dx <= 3; ++dx)
    for (int dy = -3; dy <= 3; ++dy) red |= map.pixelColor(p + QPoint(dx, dy)) == QColor(255, 0, 0);
  EXPECT_TRUE(red) << "the selected object is red";
  EXPECT_FALSE(SaveTestPicture(tool, QStringLiteral("methods_crosssection_objects_tool")).isEmpty());
  TTool_CrossSection_Objects help;
  help.SetHelpCtrlClassMode(true);
  EXPECT_FALSE(SaveTestPicture(help, QStringLiteral("methods_crosssection_objects_tool_help")).isEmpty());
}

}  // namespace
