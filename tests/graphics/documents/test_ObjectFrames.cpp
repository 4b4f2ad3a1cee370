// The object frames and the document's side of them: storing a layout without data, the
// embedded object read back without a database, link changes, the common elevation of a
// multi-object frame, the tiling of a quick layout, and the map, report, data-series and
// legend services through doubles of the element kinds that answer them.
#include <QScopeGuard>

#include "../../objects/ObjectFixture.h"
#include "../columns/LogPicturesDouble.h"
#include "../../objectmodel/FakeViewHandlers.h"
#include "DocumentTestSupport.h"
#include "base/Quarlo.Progress.h"
#include "graphics/documents/TG_FrameDataNode.h"
#include "graphics/documents/TG_FrameIcons.h"
#include "graphics/elements/TG_GraphicServices.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/columns/log/TG_DrawLog.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/reports/TG_DrawReport.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/pages/TG_PortalData.h"
#include "graphics/sections/TG_SitePlan.h"
#include "project/TG_Database.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQQueryHelper.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/World.h"
#include "platform/DeviceContext.h"
#include "support/TestPictureFolder.h"
#include "objects/TG_QuarloObject.h"
#include "tables/TG_Table.h"

namespace {

using objectfixture::MakeObject;
using namespace doctest;

// A member of any kind: the objects it uses, its calculations, its map answers, the link
// changes it was handed, its legend link.
class TGClass_FrameTestElement : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_FrameTestElement, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic))
 public:
  // Appends to the list and clears nothing, so the frame can collect the numbers of several
  // members in one list. The common elevation is calculated from what arrives here.
  void MFrameGetUsedObjects(TStringList& IDList) override {
    for (const QString& s : UsedObjects) IDList.Add(s);
  }
  void CalcDraw() override {
    // Counted before the inherited calculation runs, so a call is recorded whatever that
    // calculation does. The tests compare the counter with an earlier value or with a lower bound,
    // not with an exact number.
    ++Calcs;
    TGClass_GraphicElementar::CalcDraw();
  }
  bool EGIS_AssignMap(TG_Quarlo*, qint32) override { return TakesMap; }
  bool EGIS_RefreshMap(TG_Quarlo*, const QString&, bool) override { return Refreshes; }
  void ChangeInternalDocumentLinks(TG_Quarlo*) override { ++LinkChanges; }
  // An element without a link answers false even for an empty name. Without the first test, every
  // double with an empty LinkedTo would pass for the legend of an element that has no name.
  bool Link_IsLinkedTo(const QString& AName) override { return !LinkedTo.isEmpty() && AName == LinkedTo; }
  void SetParams() override {
    ++ParamsSet;
    TGClass_GraphicElementar::SetParams();
  }
  QStringList UsedObjects;
  int Calcs = 0;
  int ParamsSet = 0;
  bool TakesMap = false;
  bool Refreshes = false;
  int LinkChanges = 0;
  QString LinkedTo;

 protected:
  TGClass_FrameTestElement() = default;
};

// A node of the navigation tree.
class TGClass_FrameTestNode : public TG_Quarlo, public IQuarloFrameDataNode {
  QUARLO_CLASS(TGClass_FrameTestNode, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Params, TGClass_ProjectParams))
 public:
  // The kind is a plain field, so one class can stand for a project node (the default) or, with
  // fdn_Object, for a single object dropped on the frame.
  TFrameDataNodeKind FrameNodeKind() override { return Kind; }
  TGClass_ProjectParams* FrameNodeProjectParams() override { return Params(); }
  qint32 FrameNodeLocationID() override { return 3; }
  QString FrameNodeINVID() override { return {}; }
  TG_Quarlo* FrameNodeParentSingleQuery() override { return nullptr; }
  // Mirrors the two ways of a drop: with AAppend the ids join those already in the result, without
  // it the result is emptied first. The return value says whether the node had anything to give,
  // so a node without ids answers false.
  bool FrameNodeAddObjectsToQueryResult(TGClass_GQResult* AResult, bool AAppend) override {
    if (!AAppend) AResult->Clear();
    for (const QString& id : ObjectIDs) AResult->Objects()->AddLocationObject(id, id);
    return !ObjectIDs.isEmpty();
  }
  TFrameDataNodeKind Kind = fdn_Project;
  QStringList ObjectIDs;

 protected:
  TGClass_FrameTestNode() = default;
};

// A depth element of one picture from 0 to 100.
class TGClass_FrameTestDepth : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_FrameTestDepth, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic))
 public:
  // One picture reaching from 0 to 100 gives the frame a known depth without any object or column
  // data. The page test divides exactly this range by its user breaks.
  bool HasPict() override { return true; }
  qint32 PictCount() override { return 1; }
  double PictHG(qint32) override { return 0; }
  double PictLG(qint32) override { return 100; }
  double GetMaxTiefe() override { return 100; }

 protected:
  TGClass_FrameTestDepth() = default;
};

// A report table whose generation lays out the rows given, two fields a row.
class TGClass_FrameTestReport : public TGClass_DrawReport {
  QUARLO_CLASS(TGClass_FrameTestReport, TGClass_DrawReport)
 public:
  // The document creates the report element itself from the registered class, so a test has no
  // instance to fill beforehand. The rows therefore live in a static list shared by all instances,
  // and they stay set until a test assigns new ones.
  static QList<QStringList>& Rows() {
    static QList<QStringList> rows;
    return rows;
  }

 protected:
  TGClass_FrameTestReport() = default;
  void GenerationPass() override {
    TQuarloPtr<TGClass_GReport> grid = TGClass_GReport::CreateRoot();
    // The grid is built column by column while the test data is given row by row, hence the
    // swapped loops. With QStringList::value a row shorter than two fields gives an empty cell
    // instead of reading out of range.
    for (int c = 0; c < 2; ++c) {
      auto* col = grid->Columns()->AddColumn();
      for (const QStringList& row : Rows()) col->Cells()->AddCell()->SetCellText(row.value(c));
    }
    LayoutGReport(grid.get());
  }
};

// A chart that calculates a series for every object and keeps the one it was given.
class TGClass_FrameTestChart : public TGClass_DrawQXChart {
  QUARLO_CLASS(TGClass_FrameTestChart, TGClass_DrawQXChart)
 public:
  // Keeps the bare pointer, which the test compares with the object it passed in. Answering true
  // makes this chart count as one that calculated a series, so the document's own answer becomes
  // true as well.
  bool CalculateDataSequence(TGClass_QuarloObject* AObject) override {
    Seen = AObject;
    return true;
  }
  TGClass_QuarloObject* Seen = nullptr;

 protected:
  TGClass_FrameTestChart() = default;
};

class TGClass_FrameTestLayoutList : public TG_Quarlo {
  QUARLO_CLASS(TGClass_FrameTestLayoutList, TG_Quarlo)
 public:
  // Gives the list a file name without loading a file; the layout asks its list for this name when
  // it works out where it comes from.
  QString GetClassFileName() override { return FileName; }
  QString FileName;

 protected:
  TGClass_FrameTestLayoutList() = default;
};

// Counts what reaches the shared progress window.
struct TProgressDouble : IQuarloProgress {
  // Calls counts the methods that drive the progress itself. The web bar, caption and cancel
  // methods stay out of it, so a count of 0 says that no start, stop, text or position reached the
  // window.
  void Start(const QString&, qint32, TQXActionOptions) override { ++Calls; }
  void Start(quint16, qint32, TQXActionOptions) override { ++Calls; }
  void Stop() override { ++Calls; }
  void SetActionTxtInc(const QString& V) override { ++Calls, Texts << V; }
  void IncProgressPosition() override { ++Calls; }
  void SetActionRes(quint16) override { ++Calls; }
  void CheckShowHandCancel(bool) override {}
  void SetWebBarMax(qint32) override {}
  void SetWebBarPosition(qint32) override {}
  void SetWebBarLabelCaption(const QString&) override {}
  void SetLBCCaption(const QString&) override {}
  void SetWebStandAlone() override {}
  void ResetWebStandAlone() override {}
  bool WindowVisible() const override { return false; }
  // The last value wins; -1 in Max and Position means that nothing was set, which no real maximum
  // or position would be mistaken for.
  void SetMax(qint32 V) override { ++Calls, Max = V; }
  void SetPosition(qint32 V) override { ++Calls, Position = V; }
  int Calls = 0;
  QStringList Texts;
  qint32 Max = -1;
  qint32 Position = -1;
};

// A location object of type "B" in project APrj, number ANumber, with an elevation.
TQuarloPtr<TGClass_QuarloObject> Location(const QString& APrj, quint32 ANumber, const QString& AElevation) {
  // The field order fixes the numbers used below: 0 is LOCID, 1 RECID, 2 SHORTNAME, 3 ZCOORDB and
  // 4 LONGNAME. The elevation goes in as text and is turned into a number when it is asked for, so
  // "101.25" is expected back as 101.25.
  TQuarloPtr<TGClass_QuarloObject> object = MakeObject(
      QStringLiteral("B"), {{"GEN1", 1, {"LOCID:N", "RECID:N", "SHORTNAME", "ZCOORDB", "LONGNAME"}, "LOC"}}, APrj, ANumber);
  TGClass_Record* general = objectfixture::AddRow(object->TABLES_CreateObjectTable(QStringLiteral("GEN1")),
                                                  {{0, QString::number(ANumber)}, {2, QStringLiteral("W1")}});
  general->SetValue(3, AElevation);
  // The long name carries the number, so the name a frame shows tells which object it holds:
  // number 7 gives "Well 7".
  general->SetValue(4, QStringLiteral("Well %1").arg(ANumber));
  return object;
}

class ObjectFramesTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // The doubles need class numbers of their own before a document that holds them is written and
    // read back, as the snippet tests do with their layout files. The registration is repeated for
    // each test because it stands in SetUp.
    RegisterQuarloClassTable({{TGClass_FrameTestElement::StaticClass(), QuarloNoForms, 60720},
                              {TGClass_FrameTestNode::StaticClass(), QuarloNoForms, 60721},
                              {TGClass_FrameTestReport::StaticClass(), QuarloNoForms, 61036},
                              {TGClass_FrameTestChart::StaticClass(), QuarloNoForms, 61037},
                              {TGClass_FrameTestDepth::StaticClass(), QuarloNoForms, 61038},
                              {TGClass_FrameTestLayoutList::StaticClass(), QuarloNoForms, 60725}});
  }
  // Frames made here all lie at the same place and size. A test that depends on the position moves
  // the frame afterwards or, as in the scale test, compares with the frame's own values.
  TGClass_SObjectFrame* AddSFrame() {
    auto* f = AddItemOf<TGClass_SObjectFrame>(Tree());
    f->SetElementPosition(100, 100, 1000, 1000);
    return f;
  }
  TGClass_MObjectFrame* AddMFrame() {
    auto* f = AddItemOf<TGClass_MObjectFrame>(Tree());
    f->SetElementPosition(100, 100, 1000, 1000);
    return f;
  }
  // The kind is given separately from the C++ class, because the document chooses members by their
  // kind. The same double can so appear as a text, a variable picture or a legend, and a real
  // class such as TGClass_DrawLog must be given its matching kind.
  template <class T = TGClass_FrameTestElement>
  T* AddMember(TGClass_GraphicGroup* AFrame, quint16 AKind = QLOT_DrawText) {
    return Add<T>(110, 110, 100, 100, AKind, AFrame->GroupObjects());
  }
  // The document written and read back into a new one.
  TQuarloPtr<TGClass_Graphic> RoundTrip() {
    // Works on the fixture's document and leaves it in use, so a test can compare both sides: what
    // the stored copy holds and what the saved document still has. The copy is read from the
    // written bytes through a second stream, so nothing is shared in memory.
    TQuarloStream out;
    graphic->SaveQuarloClassToStream(out);
    TQuarloPtr<TGClass_Graphic> back = TGClass_Graphic::CreateRoot();
    TQuarloStream in(out.Bytes());
    back->LoadQuarloClassFromStream(in);
    return back;
  }
  static TGClass_SObjectFrame* FirstS(TGClass_Graphic& G) {
    // Null when the document has no such frame, so callers assert on the result before they use
    // it.
    return QuarloDynCast<TGClass_SObjectFrame>(G.Q4_GetFirstGroupByType({QLOT_SObjectFrame}));
  }
  static TGClass_MObjectFrame* FirstM(TGClass_Graphic& G) {
    return QuarloDynCast<TGClass_MObjectFrame>(G.Q4_GetFirstGroupByType({QLOT_MObjectFrame}));
  }
  // A result of the objects, with the projects of AProjects in its list.
  static void FillResult(TGClass_GQResult* R, const QStringList& AIdents, const QStringList& AProjects) {
    // The projects are named apart from the objects on purpose: an object whose project is missing
    // from this list is a foreign one for the code under test. The full ident is the short one
    // with six zeros, so "P000010001" is entered as "P000010001000000".
    for (const QString& p : AProjects) AddItemOf<TGClass_ProjectParams>(R->Projects())->SetPrjID(p);
    for (const QString& id : AIdents) R->Objects()->AddLocationObject(id + QStringLiteral("000000"), id);
  }
};

// ---------------------------------------------------------------------------------------
// Single-object frame

TEST_F(ObjectFramesTest, ALayoutIsStoredEmptyAndTheFrameKeepsItsType) {
  // Being a layout is what makes the difference: the same frame in an ordinary document would
  // carry its object along, as the data frame test shows.
  graphic->SetIsLayout(true);
  TGClass_SObjectFrame* frame = AddSFrame();
  frame->SetConnectionType(QLSCon_Data);
  // release() hands the object over to the frame; the temporary pointer would otherwise destroy it
  // at the end of the statement.
  frame->SetEmbeddedObject(Location(QStringLiteral("P00012"), 7, QStringLiteral("100")).release());
  TQuarloPtr<TGClass_Graphic> back = RoundTrip();
  EXPECT_EQ(frame->ConnectionType(), QLSCon_Data) << "the frame's own type after the store";
  ASSERT_NE(FirstS(*back), nullptr);
  EXPECT_EQ(FirstS(*back)->ConnectionType(), QLSCon_Empty);
  // Either no stream or an empty one is accepted, since both mean that no object was stored.
  TQuarloStream* data = FirstS(*back)->GetFrameProperties()->GetBorholeData();
  EXPECT_TRUE(!data || data->Size() == 0) << "a layout carries no object";
  EXPECT_EQ(FirstS(*back)->FirstLoadedObject(), nullptr);
}

// A frame's object shares its definitions through the document, which stores them with
// itself (child 16); when the frame lets its objects go, the definitions no object of a
// top-level frame uses any more go too.
TEST_F(ObjectFramesTest, TheFramesObjectsShareTheDocumentsDefinitionsWhileTheyAreLoaded) {
  TGClass_SObjectFrame* frame = AddSFrame();
  frame->SetConnectionType(QLSCon_Data);
  frame->SetEmbeddedObject(Location(QStringLiteral("P00012"), 7, QStringLiteral("100")).release());
  TGClass_SObjectFrame* other = AddSFrame();
  other->SetConnectionType(QLSCon_Data);
  // Another object type with another table, so its definitions differ from the first frame's and
  // must get an entry of their own in the cache.
  other->SetEmbeddedObject(MakeObject(QStringLiteral("W"), {{"GEN2", 1, {"LOCID:N", "RECID:N"}, "LOC"}},
                                      QStringLiteral("P00012"), 8).release());
  TQuarloPtr<TGClass_Graphic> back = RoundTrip();
  // The definitions are looked up in the cache after this call, since the first calculation of a
  // document read back is what prepares its loaded objects.
  back->CALC_Initialization();
  TGClass_ObjectTypeDefinitionsCache* cache = back->GetObjectTypeDefinitionsCache();
  ASSERT_NE(cache, nullptr);
  ASSERT_EQ(cache->Count(), 2) << "one shared copy for each kind of definitions";
  const QList<TGClass_ObjectFrame*> frames = TopLevelObjectFrames(back->GetGraphicObjects());
  ASSERT_EQ(frames.size(), 2);
  TGClass_QuarloObject* first = frames[0]->FirstLoadedObject()->LoadedObject;
  const QString guid = first->Params()->ObjectTypeDefinitionsCacheGUID();
  ASSERT_NE(cache->FindObjectTypeDefinitions(guid), nullptr);
  // Compares addresses, not contents: an equal copy held by the object itself would fail here. The
  // key stored in the object's parameters must lead to the very definitions the object works with.
  EXPECT_EQ(first->QuarloObjectDefinitions(), cache->FindObjectTypeDefinitions(guid)) << "the document's copy";
  EXPECT_NE(first->TABLES_FindDataStructure(QStringLiteral("GEN1")), nullptr);

  // Stored with the document, the definitions reach the object read back with it.
  TQuarloStream out;
  back->SaveQuarloClassToStream(out);
  TQuarloPtr<TGClass_Graphic> again = TGClass_Graphic::CreateRoot();
  TQuarloStream in(out.Bytes());
  again->LoadQuarloClassFromStream(in);
  // The copy read from the second stream goes through the same first calculation before its cache
  // and its object are examined.
  again->CALC_Initialization();
  ASSERT_EQ(again->GetObjectTypeDefinitionsCache()->Count(), 2);
  TGClass_LoadedQuarloObject* reread = TopLevelObjectFrames(again->GetGraphicObjects())[0]->FirstLoadedObject();
  ASSERT_NE(reread, nullptr);
  EXPECT_NE(reread->LoadedObject->TABLES_FindDataStructure(QStringLiteral("GEN1")), nullptr);

  // The second frame lets its object go: only the first frame's definitions stay.
  QuarloDynCast<TGClass_SObjectFrame>(frames[1])->SetEmbeddedObject(nullptr);
  ASSERT_EQ(cache->Count(), 1);
  EXPECT_EQ(cache->Item(0)->GUID(), guid);
}

// Two frames whose objects are of the same type share one copy of its definitions: the
// second object gets the first one's key. Objects of another type keep a copy of their own.
TEST_F(ObjectFramesTest, FramesWithEqualDefinitionsShareOneCopyOfThem) {
  // Objects 7 and 8 differ in number and elevation but have the same type and tables, so sharing
  // must depend on the definitions and not on the records.
  for (int i = 0; i < 2; ++i) {
    TGClass_SObjectFrame* frame = AddSFrame();
    frame->SetConnectionType(QLSCon_Data);
    frame->SetEmbeddedObject(Location(QStringLiteral("P00012"), 7 + i, QString::number(100 + i)).release());
  }
  TGClass_SObjectFrame* other = AddSFrame();
  other->SetConnectionType(QLSCon_Data);
  other->SetEmbeddedObject(MakeObject(QStringLiteral("W"), {{"GEN2", 1, {"LOCID:N", "RECID:N"}, "LOC"}},
                                      QStringLiteral("P00012"), 9).release());
  TQuarloPtr<TGClass_Graphic> back = RoundTrip();
  back->CALC_Initialization();
  TGClass_ObjectTypeDefinitionsCache* cache = back->GetObjectTypeDefinitionsCache();
  ASSERT_NE(cache, nullptr);
  const QList<TGClass_ObjectFrame*> frames = TopLevelObjectFrames(back->GetGraphicObjects());
  ASSERT_EQ(frames.size(), 3);
  QStringList guids;
  for (TGClass_ObjectFrame* f : frames) {
    ASSERT_NE(f->FirstLoadedObject(), nullptr);
    guids << f->FirstLoadedObject()->LoadedObject->Params()->ObjectTypeDefinitionsCacheGUID();
  }
  EXPECT_FALSE(guids[0].isEmpty());
  EXPECT_EQ(guids[1], guids[0]) << "the same type's definitions are cached once";
  EXPECT_NE(guids[2], guids[0]) << "another type keeps its own copy";
  // Three frames with two different kinds of definitions: one entry serves frames 0 and 1, the
  // other frame 2.
  EXPECT_EQ(cache->Count(), 2);
  EXPECT_EQ(frames[1]->FirstLoadedObject()->LoadedObject->QuarloObjectDefinitions(),
            frames[0]->FirstLoadedObject()->LoadedObject->QuarloObjectDefinitions());
}

// The kind icon of a frame: the picture of its image index from the icon source, 2 pixels
// right of and below the top-left corner, combined with the page; the rubber band of a move
// carries it inverted with the band's corner. Not drawn with the setting off, on a
// section-object layer, or without a source.
TEST_F(ObjectFramesTest, TheFrameIconComesFromTheIconSourceAtTheTopLeftCorner) {
  TGClass_SObjectFrame* frame = AddSFrame();
  frame->SetConnectionType(QLSCon_Database);
  frame->CalcWorldCoord();
  QList<qint32> asked;
  // The source notes each index it is asked for and answers with a 16 by 15 image; these two sizes
  // appear again in the expected BitBlt texts.
  SetFrameIconSource([&](qint32 AIndex) {
    asked << AIndex;
    QImage icon(16, 15, QImage::Format_RGB32);
    icon.fill(Qt::blue);
    return icon;
  });
  // The icon source and the option are global. The guard restores them on every way out of the
  // test, which also keeps the lambda above from being called after its captured list is gone.
  const auto end = qScopeGuard([] {
    SetFrameIconSource({});
    GraphicOptions().ShowFrameIcons = true;
  });
  const TWO_System page = TWO_System::CreatePage(2100, 2970);
  // The 2 is added after the conversion to device units, so the distance is in pixels and does not
  // change with the scale of the page.
  const qint32 x = page.ConWX(frame->ExtR.Left) + 2, y = page.ConWY(frame->ExtR.Top) + 2;
  // Runs one drawing action on a fresh recording device and returns its BitBlt calls alone, so
  // lines and fills drawn in the same action do not disturb the comparison.
  const auto blits = [&](auto ADraw) {
    TRecordingDC dc;
    ADraw(dc);
    return dc.CallsNamed({QStringLiteral("BitBlt")});
  };
  const auto draw = [&](TRecordingDC& dc) { frame->DrawToDevice(&dc, nullptr, page, TQL_DrawOptions{}); };
  EXPECT_EQ(blits(draw), QStringList{QStringLiteral("BitBlt %1 %2 16 15 8800C6").arg(x).arg(y)});
  EXPECT_EQ(asked, QList<qint32>{147}) << "the icon of a database frame";
  const QPoint anchors[4];
  // The outline of a selected frame shows the icon at the same place and with the same raster
  // operation as normal drawing.
  EXPECT_EQ(blits([&](TRecordingDC& dc) { frame->SelectionOutline(dc, page, 3, QPoint(), anchors); }),
            QStringList{QStringLiteral("BitBlt %1 %2 16 15 8800C6").arg(x).arg(y)});
  // The band dragged by its top-right corner: the icon moves down with it, not sideways.
  EXPECT_EQ(blits([&](TRecordingDC& dc) { frame->DrawFaks(&dc, 1, page, 2, 50, 40); }),
            QStringList{QStringLiteral("BitBlt %1 %2 16 15 990066").arg(x).arg(page.ConWY(frame->ExtR.Top + 40) + 2)});
  // With handle 0 the whole frame moves, so both offsets count: the icon goes by 50 in x and 40 in
  // y. With handle 2 above, x stayed at the left edge and only the 40 in y took effect.
  EXPECT_EQ(blits([&](TRecordingDC& dc) { frame->DrawFaks(&dc, 1, page, 0, 50, 40); }),
            QStringList{QStringLiteral("BitBlt %1 %2 16 15 990066")
                            .arg(page.ConWX(frame->ExtR.Left + 50) + 2)
                            .arg(page.ConWY(frame->ExtR.Top + 40) + 2)});

  GraphicOptions().ShowFrameIcons = false;
  EXPECT_TRUE(blits(draw).isEmpty());
  GraphicOptions().ShowFrameIcons = true;
  frame->GetBasic()->SetLayer(quint8(graphic->LAYER_Define(0, QStringLiteral("Sections"), lob_SectionObjectLayer)));
  EXPECT_TRUE(blits(draw).isEmpty()) << "no icon in a section-object layer";
  // Back on an ordinary layer with the option on, so that the missing source is the one remaining
  // reason for no icon.
  frame->GetBasic()->SetLayer(1);
  SetFrameIconSource({});
  EXPECT_TRUE(blits(draw).isEmpty()) << "no source, no icon";
}

TEST_F(ObjectFramesTest, ADataFrameCarriesItsObjectAndReadsItBackWithoutADatabase) {
  TGClass_SObjectFrame* frame = AddSFrame();
  frame->SetConnectionType(QLSCon_Data);
  frame->SetEmbeddedObject(Location(QStringLiteral("P00012"), 7, QStringLiteral("101.25")).release());
  // A second data frame that never gets an object, to be compared with the first one after the
  // same store.
  TGClass_SObjectFrame* empty = AddSFrame();
  empty->SetConnectionType(QLSCon_Data);
  TQuarloPtr<TGClass_Graphic> back = RoundTrip();
  QList<TGClass_ObjectFrame*> frames = TopLevelObjectFrames(back->GetGraphicObjects());
  ASSERT_EQ(frames.size(), 2);
  auto* loaded = QuarloDynCast<TGClass_SObjectFrame>(frames[0]);
  EXPECT_EQ(loaded->ConnectionType(), QLSCon_Data);
  ASSERT_NE(loaded->FirstLoadedObject(), nullptr) << "read back into the cache";
  EXPECT_DOUBLE_EQ(loaded->FirstLoadedObject()->Elevation(), 101.25);
  // The name comes from the object's LONGNAME field, so reading it shows that the records came
  // back and not just the type of the frame.
  EXPECT_EQ(loaded->DATA_GetObjectName(0), QStringLiteral("Well 7"));
  // The first calculation loads the object type's dictionaries (no library holds any here),
  // which nothing else does for an object without a database.
  back->CALC_Initialization();
  TGClass_QuarloObject* object = loaded->FirstLoadedObject()->LoadedObject;
  const TGClass_ObjectType* type = object->QuarloObjectDefinitions()->FindObjectType(object->ObjectDescriptor(), false);
  ASSERT_NE(type, nullptr);
  EXPECT_TRUE(type->DICSIGNLoaded);
  EXPECT_EQ(QuarloDynCast<TGClass_SObjectFrame>(frames[1])->ConnectionType(), QLSCon_Empty)
      << "a data frame without object is stored empty";
  // The empty type is written to the stream only; the frame in the saved document keeps its data
  // type.
  EXPECT_EQ(empty->ConnectionType(), QLSCon_Data);
}

// A frame that is not bound to a project names the project of its first loaded object, and
// none without one.
TEST_F(ObjectFramesTest, AFrameNotBoundToAProjectNamesTheProjectOfItsFirstObject) {
  TGClass_SObjectFrame* frame = AddSFrame();
  frame->SetConnectionType(QLSCon_Data);
  // A leftover value shows that the method also clears the string when the frame has no project to
  // name.
  QString id = QStringLiteral("stale");
  frame->GetDATA_ProjectID(id);
  EXPECT_EQ(id, QString());
  frame->SetEmbeddedObject(Location(QStringLiteral("P00012"), 7, QStringLiteral("101.25")).release());
  ASSERT_NE(frame->FirstLoadedObject(), nullptr);
  frame->GetDATA_ProjectID(id);
  EXPECT_EQ(id, QStringLiteral("P00012"));
  // The embedded object of P00012 is still set, so the answer P00099 shows that the frame's own
  // project goes first once it is bound to one.
  frame->SetConnectionType(QLSCon_Project);
  frame->FrameParams()->GetProjectParams()->SetPrjID(QStringLiteral("P00099"));
  frame->GetDATA_ProjectID(id);
  EXPECT_EQ(id, QStringLiteral("P00099")) << "bound to a project";
}

// The frame's scale and inclination come from fields of its object when the first
// calculation hands the object to the members; a value out of range or no number leaves
// the scale as it was and the depth factor at 1.
TEST_F(ObjectFramesTest, TheObjectsFieldsGiveTheFrameItsScaleAndInclination) {
  // WantFactor follows the sine of the angle when zero means horizontal and the cosine otherwise:
  // 30 degrees gives sin 30 = 0.5, and 60 gives cos 60 = 0.5. A factor that would be 0, as for 0
  // degrees from the horizontal or 90 from the vertical, is replaced by 1.
  struct Case {
    const char *Scale, *Angle;
    bool NullHorizontal;
    quint32 WantScale;
    bool WantAuto;
    double WantFactor;
  };
  // The scales cover both ends of the range: 1 and 30000 are accepted, 0 and 40000 are not and
  // leave 100 with the automatic scale on. " 1234,6 " checks blanks, a decimal comma and rounding,
  // giving 1235. An angle of 95, an empty one and a word all fall back to the factor 1.
  for (const Case& c : {Case{"1500", "30", true, 1500, false, 0.5}, Case{" 1234,6 ", "60", false, 1235, false, 0.5},
                        Case{"1", "0", true, 1, false, 1.0}, Case{"30000", "90", false, 30000, false, 1.0},
                        Case{"0", "95", false, 100, true, 1.0}, Case{"40000", "", false, 100, true, 1.0},
                        Case{"scale", "steep", true, 100, true, 1.0}}) {
    SCOPED_TRACE(std::string(c.Scale) + " / " + c.Angle);
    // A new document for each case, because a scale or factor left by the previous case would hide
    // a value that was not taken.
    graphic = TGClass_Graphic::CreateRoot();
    TGClass_SObjectFrame* frame = AddSFrame();
    frame->SetConnectionType(QLSCon_Data);
    TQuarloPtr<TGClass_QuarloObject> object = MakeObject(
        QStringLiteral("B"), {{"GEN1", 1, {"LOCID:N", "RECID:N", "SHORTNAME", "ZCOORDB"}, "LOC"}}, QStringLiteral("P00012"), 7);
    // The two fields are only carriers here: SHORTNAME holds the angle and ZCOORDB the scale, as
    // the field names set below say.
    TGClass_Record* general = objectfixture::AddRow(object->TABLES_CreateObjectTable(QStringLiteral("GEN1")),
                                                    {{0, QStringLiteral("7")}, {2, QLatin1String(c.Angle)}});
    general->SetValue(3, QLatin1String(c.Scale));
    frame->SetEmbeddedObject(object.release());
    TGClass_ScaleParams* scale = frame->INFO_GetScaleParams();
    scale->SetScaleField(QStringLiteral("$ZCOORDB$"));
    scale->SetAngleField(QStringLiteral("$SHORTNAME$"));
    scale->SetAngleNullHorizontal(c.NullHorizontal);
    scale->SetUseAngleInGraphic(true);
    // Switched on beforehand so that it can be seen going off together with the automatic scale
    // when a valid scale is taken.
    scale->SetFitToPage(true);
    // The fields are evaluated in the copy read back, whose first calculation hands the object to
    // the members; the parameters set above must therefore survive the store as well.
    TQuarloPtr<TGClass_Graphic> back = RoundTrip();
    back->CALC_Initialization();
    TGClass_ScaleParams* got = FirstS(*back)->INFO_GetScaleParams();
    EXPECT_EQ(got->Scale(), c.WantScale);
    EXPECT_EQ(got->AutoScale(), c.WantAuto);
    EXPECT_EQ(got->FitToPage(), c.WantAuto) << "fitting goes off with the automatic scale";
    EXPECT_NEAR(got->AngleFactor, c.WantFactor, 1e-9);
  }
}

// F1 on each node of a frame opens the frame's own topic for it.
TEST_F(ObjectFramesTest, EachNodeOfAFrameHasItsHelpTopic) {
  TGClass_SObjectFrame* s = AddSFrame();
  TGClass_MObjectFrame* m = AddMFrame();
  // Nodes such as the basic data, the properties and the group exist in both kinds of frame but
  // have different topics, for example 2474 and 2481 for the basic data. The node must therefore
  // answer by the frame it belongs to, not by its class alone.
  const struct {
    TG_Quarlo* Node;
    qint32 Help;
  } nodes[] = {{s, 2472},
               {s->GetBasic(), 2474},
               {s->GetFrameProperties(), 2476},
               {s->FrameParams(), 2490},
               {s->GetGroupObjects(), 2491},
               {m, 2479},
               {m->GetBasic(), 2481},
               {m->GetFrameProperties(), 2483},
               {m->GetFrameProperties()->GetFrameElevation(), 7212},
               {m->FrameParams(), 2514},
               {m->GetGroupObjects(), 2516}};
  for (const auto& n : nodes) EXPECT_EQ(n.Node->HelpClassID(), n.Help) << n.Node->GetUserClassName().toStdString();
}

// A member's scale or range change takes the frame's scale and inclination from its object's
// fields again, as the frame's own change does.
TEST_F(ObjectFramesTest, AMembersScaleChangeTakesTheFramesFieldsAgain) {
  TGClass_SObjectFrame* frame = AddSFrame();
  frame->SetConnectionType(QLSCon_Data);
  TQuarloPtr<TGClass_QuarloObject> object = MakeObject(
      QStringLiteral("B"), {{"GEN1", 1, {"LOCID:N", "RECID:N", "SHORTNAME", "ZCOORDB"}, "LOC"}}, QStringLiteral("P00012"), 7);
  TGClass_Record* general = objectfixture::AddRow(object->TABLES_CreateObjectTable(QStringLiteral("GEN1")),
                                                  {{0, QStringLiteral("7")}, {2, QStringLiteral("30")}});
  general->SetValue(3, QStringLiteral("1500"));
  frame->SetEmbeddedObject(object.release());
  TGClass_ScaleParams* scale = frame->INFO_GetScaleParams();
  scale->SetScaleField(QStringLiteral("$ZCOORDB$"));
  scale->SetAngleField(QStringLiteral("$SHORTNAME$"));
  scale->SetAngleNullHorizontal(true);
  auto* member = AddMember(frame);
  for (const bool range : {false, true}) {
    SCOPED_TRACE(range ? "range" : "scale");
    // Both values are put to something the fields would not give, 200 and 0, before each of the
    // two changes. Reaching 1500 and 0.5 (the sine of 30 degrees) then shows that this very change
    // read the fields again.
    scale->SetScale(200);
    scale->AngleFactor = 0;
    if (range)
      member->PropertyChangeRange(nullptr);
    else
      member->PropertyChangeScale(nullptr);
    EXPECT_EQ(scale->Scale(), 1500u);
    EXPECT_NEAR(scale->AngleFactor, 0.5, 1e-9);
  }
}

// The embedded object is outside bytes: a damaged or foreign stream leaves the frame without
// object and raises nothing.
TEST_F(ObjectFramesTest, ADamagedEmbeddedObjectLeavesTheFrameWithoutObject) {
  TQuarloStream good;
  Location(QStringLiteral("P00012"), 7, QStringLiteral("1"))->SaveQuarloClassToStream(good);
  const QByteArray bytes = good.Bytes();
  // Four kinds of damage: a stream cut in the middle, one cut after 19 bytes, text that was no
  // object, and a full-length stream whose first four bytes are overwritten. They fail at
  // different points of the reading, and each must end the same way.
  for (const QByteArray& bad : {bytes.left(bytes.size() / 2), bytes.left(19), QByteArray("not an object at all"),
                                QByteArray(4, '\xff') + bytes.mid(4)}) {
    TQuarloPtr<TGClass_SObjectFrame> frame = TGClass_SObjectFrame::CreateRoot();
    frame->GetFrameProperties()->SetBorholeData(new TQuarloStream(bad));
    // This call reads the embedded bytes into an object. A raised error here would keep a whole
    // document from loading because of one frame.
    EXPECT_NO_THROW(frame->AfterInitClass());
    EXPECT_EQ(frame->FirstLoadedObject(), nullptr) << bad.size();
  }
}

TEST_F(ObjectFramesTest, LinkChangesFollowTheProjectAndTheObject) {
  struct Case {
    TQL_SFrameConType Type;
    qint32 Src, Dst;
    qint16 WantLocation;
    QString WantINVID, WantPrj;
  };
  // The ident is made of the project (P00012), the location number in four digits (0012) and the
  // measuring point (BRH001). A link change has to replace the first two parts and leave the last
  // one alone.
  const QString old = QStringLiteral("P00012") + QStringLiteral("0012") + QStringLiteral("BRH001");
  // A source object of -1 means the whole project: the project changes to P00099 and location 12
  // stays. With source 12 the location becomes 7 as well. Frames of the types empty and data have
  // no link to follow, so everything stays as it was.
  const QList<Case> cases = {
      {QLSCon_Link, 12, 7, 7, QStringLiteral("P000990007BRH001"), QStringLiteral("P00099")},
      {QLSCon_Link, -1, 7, 12, QStringLiteral("P000990012BRH001"), QStringLiteral("P00099")},
      {QLSCon_Empty, 12, 7, 12, old, QStringLiteral("P00012")},
      {QLSCon_Data, 12, 7, 12, old, QStringLiteral("P00012")},
  };
  for (const Case& c : cases) {
    // One number that identifies the case in a failure message, made from the connection type and
    // the source object.
    SCOPED_TRACE(int(c.Type) * 100 + c.Src);
    TQuarloPtr<TGClass_SObjectFrame> frame = TGClass_SObjectFrame::CreateRoot();
    frame->SetConnectionType(c.Type);
    frame->FrameParams()->GetProjectParams()->SetPrjID(QStringLiteral("P00012"));
    frame->FrameParams()->SetLocationID(12);
    frame->FrameParams()->SetINVID(old);
    TQuarloPtr<TGClass_DocumentLinksChangeInfo> info = TGClass_DocumentLinksChangeInfo::CreateRoot();
    info->SetDstDatabasename(QStringLiteral("DB2"));
    info->SetSrcProjectID(QStringLiteral("P00012"));
    info->SetDstProjectID(QStringLiteral("P00099"));
    info->SetSrcObjectID(c.Src);
    info->SetDstObjectID(c.Dst);
    frame->ChangeInternalDocumentLinks(info.get());
    EXPECT_EQ(frame->FrameParams()->LocationID(), c.WantLocation);
    EXPECT_EQ(frame->FrameParams()->INVID(), c.WantINVID);
    EXPECT_EQ(frame->FrameParams()->GetProjectParams()->GetPrjID(), c.WantPrj);
  }
}

TEST_F(ObjectFramesTest, CountsConnectionsAndRefusedDrops) {
  TGClass_SObjectFrame* frame = AddSFrame();
  frame->SetConnectionType(QLSCon_Link);
  frame->FrameParams()->GetProjectParams()->SetPrjID(QStringLiteral("P00012"));
  frame->FrameParams()->SetLocationID(4);
  EXPECT_EQ(frame->GetDATA_ObjectCount(), 1) << "linked, object not loaded";
  EXPECT_EQ(frame->FirstLoadedObject(), nullptr);
  // A linked frame is compared by its stored project and location, so no object has to be loaded
  // for this. The project is compared with regard to case, as the next check with "p00012" shows.
  EXPECT_TRUE(frame->DATA_HasConnectedObject(QStringLiteral("P00012"), 4));
  EXPECT_FALSE(frame->DATA_HasConnectedObject(QStringLiteral("p00012"), 4));
  // The project and location are still set, yet they no longer count: a data frame answers by its
  // connection type and not by leftover link parameters.
  frame->SetConnectionType(QLSCon_Data);
  EXPECT_FALSE(frame->DATA_HasConnectedObject(QStringLiteral("P00012"), 4));
  // A project node the link options refuse leaves the frame as it was.
  frame->SetConnectionType(QLSCon_Link);
  TQuarloPtr<TGClass_FrameTestNode> node = TGClass_FrameTestNode::CreateRoot();
  node->Params()->SetPrjID(QStringLiteral("P00077"));
  EXPECT_FALSE(frame->DATA_ConnectDataClass(node.get(), nullptr, 0));
  EXPECT_EQ(frame->ConnectionType(), QLSCon_Link);
  EXPECT_EQ(frame->FrameParams()->GetProjectParams()->GetPrjID(), QStringLiteral("P00012"));
  // Lifts the link options that refused the node; the same call with the same node now succeeds,
  // so the options were the reason for the refusal.
  frame->DATA_AllowAllLinkTypes();
  EXPECT_TRUE(frame->DATA_ConnectDataClass(node.get(), nullptr, 0));
  EXPECT_EQ(frame->ConnectionType(), QLSCon_Project);
  EXPECT_EQ(frame->FrameParams()->GetProjectParams()->GetPrjID(), QStringLiteral("P00077"));
}

// Clearing the objects (the document's command, and every new binding) calculates a frame as
// a group: the deepest column becomes the master and gives the frame its depth, and the depth
// scale takes the frame's height. Before, the members were only calculated one by one, so a
// frame kept the depth of its former objects.
TEST_F(ObjectFramesTest, ClearingTheObjectsElectsTheMasterAndStretchesTheScales) {
  for (const bool multi : {false, true}) {
    SCOPED_TRACE(multi ? "multi-object frame" : "single-object frame");
    // Removes the frame of the previous pass, so the document's clearing works on one frame of the
    // kind under test.
    Tree()->FreeAll();
    TGClass_GraphicGroup* frame = multi ? static_cast<TGClass_GraphicGroup*>(AddMFrame()) : AddSFrame();
    TGClass_DocElement* log = Add(110, 300, 100, 200, QLOT_DrawLog, frame->GroupObjects());
    TGClass_DocElement* well = Add(300, 300, 100, 200, QLOT_DrawWell, frame->GroupObjects());
    TGClass_DocElement* scale = Add(500, 400, 50, 100, QLOT_DrawDepthScale, frame->GroupObjects());
    // The log comes first in the group but is less deep. That the well becomes master shows that
    // the depth decides and not the order: 50 against 30.
    log->MaxDepth = 30;
    well->MaxDepth = 50;
    // The frame is not calculated directly; the document's command has to reach it and treat it as
    // a group.
    graphic->DATA_ClearObjects();
    EXPECT_EQ(frame->CALC_GetFrameMaster(), well);
    EXPECT_TRUE(well->IsMaster);
    EXPECT_FALSE(log->IsMaster);
    ASSERT_NE(frame->INFO_GetScaleParams(), nullptr);
    EXPECT_EQ(frame->INFO_GetScaleParams()->MaxFrameDepth, 50);
    // The depth scale was placed at y 400 with a height of 100. Afterwards it must start where the
    // frame starts and be as high as the frame.
    EXPECT_EQ(scale->GetBasic()->YPos(), frame->GetBasic()->YPos());
    EXPECT_EQ(scale->GetBasic()->YWide(), frame->GetBasic()->YWide());
    EXPECT_GE(log->Calcs, 1);
    EXPECT_GE(well->Calcs, 1);
  }
}

// A cleared frame hands its members their parameters again (with no object now), so that no
// member keeps the parameters of the objects it had.
TEST_F(ObjectFramesTest, ClearingAFrameSetsItsMembersParametersAgain) {
  for (const bool multi : {false, true}) {
    SCOPED_TRACE(multi ? "multi-object frame" : "single-object frame");
    Tree()->FreeAll();
    TGClass_ObjectFrame* frame = multi ? static_cast<TGClass_ObjectFrame*>(AddMFrame()) : AddSFrame();
    TGClass_FrameTestElement* member = AddMember(frame);
    // Set to 0 after the member was added, so parameters handed over during the set-up do not
    // count. The clearing must then set them exactly once, not once for each step it takes.
    member->ParamsSet = 0;
    frame->DATA_Clear(true);
    EXPECT_EQ(member->ParamsSet, 1);
  }
}

// ---------------------------------------------------------------------------------------
// Multi-object frame

// The single-object frame itself answers the section's projection check and the document's
// alignment to ground level with its first object's elevation (before, only doubles did, so
// neither was reached in the program).
TEST_F(ObjectFramesTest, TheFrameGivesTheSectionAndTheAlignmentItsElevationAndLocation) {
  auto addFrame = [&](qint32 x, quint32 number, const QString& elevation) {
    TGClass_SObjectFrame* f = AddSFrame();
    f->SetElementPosition(x, 100, 1000, 1000);
    f->SetConnectionType(QLSCon_Data);
    f->SetEmbeddedObject(Location(QStringLiteral("P00012"), number, elevation).release());
    // The frame's own project and location, as a frame linked to its object keeps them.
    f->FrameParams()->GetProjectParams()->SetPrjID(QStringLiteral("P00012"));
    f->FrameParams()->SetLocationID(qint16(number));
    return f;
  };
  TGClass_SObjectFrame* frame = addFrame(100, 7, QStringLiteral("101.25"));
  // The cast starts from the element class because that is how a section meets the frame; the
  // interface must be found at run time from such a pointer.
  auto* info = dynamic_cast<IQuarloSectionFrameInfo*>(static_cast<TGClass_GraphicElementar*>(frame));
  ASSERT_NE(info, nullptr);
  double elevation = 0;
  qint32 beginPY = 0;
  // The elevation alone is not enough: the answer also needs the place where the master's drawing
  // begins on the page, so it is refused as long as no member is the master.
  EXPECT_FALSE(info->DATA_GetElevationInfo(elevation, beginPY)) << "no master member yet";
  auto* log = AddMember<TGClass_DrawLog>(frame, QLOT_DrawLog);
  log->GetBasic()->SetXPos(200), log->GetBasic()->SetYPos(400), log->GetBasic()->SetBasePX(150);
  log->GetBasic()->SetBasePY(60);
  log->IsMaster = true;
  // Both results come from different sources, the elevation from the embedded object and beginPY
  // from the basic data of the master log.
  ASSERT_TRUE(info->DATA_GetElevationInfo(elevation, beginPY));
  EXPECT_DOUBLE_EQ(elevation, 101.25);
  EXPECT_EQ(beginPY, log->GetBasic()->BeginPY());
  QString prj;
  qint32 loc = 0;
  ASSERT_TRUE(info->DATA_GetSectionLocation(prj, loc));
  EXPECT_EQ(prj, QStringLiteral("P00012"));
  EXPECT_EQ(loc, 7);
  TQuarloPtr<TGClass_SObjectFrame> empty = TGClass_SObjectFrame::CreateRoot();
  EXPECT_FALSE(static_cast<IQuarloSectionFrameInfo*>(empty.get())->DATA_GetSectionLocation(prj, loc))
      << "an empty frame names no location";

  // The document's master section finds the frame's object and takes its elevation.
  TGClass_Section* section = graphic->MasterCrossNeed();
  ASSERT_NE(section, nullptr);
  // Two points on a straight line of length 200. The object is set at (40, 10), beside the line
  // and between its ends, so it can be projected onto it.
  section->SectionPoints()->AddPoint(0, 0, 0, 0, QString(), -1);
  section->SectionPoints()->AddPoint(200, 0, 0, 0, QString(), -1);
  section->CalcSectionPointsDistance();
  TGClass_SectionObject* o = section->SectionObjects()->AddObject();
  o->SetProjectID(QStringLiteral("P00012"));
  o->SetLocationID(7);
  o->SetXCalcCoord(40), o->SetYCalcCoord(10);
  o->SetPositionType(spt_projection);
  ASSERT_TRUE(section->CheckVerticalIntersection(o));
  section->SectionParams()->SetHorizontalScale(1000);
  TQuarloPtr<TGClass_ProjectionParams> params = TGClass_ProjectionParams::CreateRoot();
  ASSERT_EQ(section->SectionProjectionOK(params.get()), 0);
  // The elevation 101.25 of the frame's object arrives as 10125, a hundred times its value. A
  // frame that did not answer the section could not give this number.
  EXPECT_DOUBLE_EQ(params->WorldPosY(), 10125);
  // Only the location number changes. Number 8 belongs to no frame in the document, so the
  // projection finds no partner and returns 4 instead of 0.
  o->SetLocationID(8);
  EXPECT_EQ(section->SectionProjectionOK(params.get()), 4) << "no section object of the frame's location";

  // The alignment to ground level reaches the same answer through its own interface.
  TGClass_SObjectFrame* right = addFrame(2000, 9, QStringLiteral("100.25"));
  // This frame also needs a master before it answers; without it the elevation would be refused as
  // in the first check.
  AddMember<TGClass_DrawLog>(right, QLOT_DrawLog)->IsMaster = true;
  auto* alignment = dynamic_cast<IQuarloFrameElevation*>(static_cast<TGClass_GraphicElementar*>(right));
  ASSERT_NE(alignment, nullptr);
  ASSERT_TRUE(alignment->DATA_GetElevationInfo(elevation, beginPY));
  EXPECT_DOUBLE_EQ(elevation, 100.25);
}

TEST_F(ObjectFramesTest, TheCommonElevationOfTheObjectsInUse) {
  TGClass_MObjectFrame* frame = AddMFrame();
  // Objects 1 and 2 belong to the listed project and get loaded copies in the cache below. Object
  // 3 belongs to P00002, which is not in the list, so it has no elevation to offer.
  FillResult(frame->FrameElements(), {QStringLiteral("P000010001"), QStringLiteral("P000010002"),
                                      QStringLiteral("P000020003")},
             {QStringLiteral("P00001")});
  frame->ObjectsCache()->AddRuntimeFrameQuarloObject(Location(QStringLiteral("P00001"), 1, QStringLiteral("102.5")).release());
  frame->ObjectsCache()->AddRuntimeFrameQuarloObject(Location(QStringLiteral("P00001"), 2, QStringLiteral("98.0")).release());
  frame->FrameElevation()->SetAlignElevation(true);
  auto* a = AddMember(frame);
  auto* b = AddMember(frame);
  // The members name objects by their position in the frame's list, counted from 1. "2" stands for
  // P000010002 with 98.0, and "3" for the object that cannot be loaded and is passed over.
  a->UsedObjects = {QStringLiteral("2")};
  b->UsedObjects = {QStringLiteral("3")};
  double e = -1;
  EXPECT_TRUE(frame->CalcFrameElevation(e));
  EXPECT_DOUBLE_EQ(e, 98.0) << "objects 2 and 3 (not loadable)";
  a->UsedObjects = {QStringLiteral("1")};
  EXPECT_TRUE(frame->CalcFrameElevation(e));
  EXPECT_DOUBLE_EQ(e, 102.5);
  EXPECT_TRUE(frame->ElevationFound);
  a->UsedObjects = {QStringLiteral("0")};
  b->UsedObjects.clear();
  // With the cache cleared and just object 2 put back, the expected 98.0 can come from that object
  // alone, although object number 0 asks for every object in the list.
  frame->ObjectsCache()->ClearCache();
  frame->ObjectsCache()->AddRuntimeFrameQuarloObject(Location(QStringLiteral("P00001"), 2, QStringLiteral("98.0")).release());
  EXPECT_TRUE(frame->CalcFrameElevation(e));
  EXPECT_DOUBLE_EQ(e, 98.0) << "object 0 ranges over all";
  frame->ObjectsCache()->ClearCache();
  // The result true says that the alignment is switched on, not that an elevation was found. That
  // is told by ElevationFound, which callers must check before they rely on the 0 delivered here.
  EXPECT_TRUE(frame->CalcFrameElevation(e));
  EXPECT_DOUBLE_EQ(e, 0);
  EXPECT_FALSE(frame->ElevationFound);
  frame->MaxElevation = e;
  // Without a found elevation the members are told not to use one, even though the alignment is
  // on.
  EXPECT_FALSE(frame->DATA_MFrameUseElevation(e));
  frame->FrameElevation()->SetAlignElevation(false);
  EXPECT_FALSE(frame->CalcFrameElevation(e));
}

TEST_F(ObjectFramesTest, TheUserStartElevationAndItsSelector) {
  TGClass_MObjectFrame* frame = AddMFrame();
  auto* member = AddMember(frame);
  TQuarloPtr<TGClass_QVC_MFrameStartElevation> selector = TGClass_QVC_MFrameStartElevation::CreateRoot();
  frame->FrameElevation()->SetAlignElevation(true);
  // The selector changes the user's start elevation, so the frame offers itself as its handler
  // only when that elevation is in use.
  EXPECT_EQ(frame->QView_IAmQVClassHandler(selector.get()), nullptr) << "no user start elevation";
  frame->FrameElevation()->SetUserStartElevation(true);
  frame->FrameElevation()->SetStartElevation(250);
  // A calculated elevation is made available on purpose: the user's 250 must win over the found
  // value 17.
  frame->MaxElevation = 17;
  frame->ElevationFound = true;
  double e = 0;
  EXPECT_TRUE(frame->DATA_MFrameUseElevation(e));
  EXPECT_DOUBLE_EQ(e, 250);
  EXPECT_EQ(frame->QView_IAmQVClassHandler(selector.get()), frame);
  EXPECT_TRUE(frame->QView_PrepareConfigClass(selector.get()));
  EXPECT_DOUBLE_EQ(selector->StartElevation(), 250);
  // The round trip of the selector: the frame filled it with 250 above, the user changes it to
  // 240, and the property change writes the value back into the frame and calculates its members
  // again.
  selector->SetStartElevation(240);
  const int before = member->Calcs;
  frame->QView_DoPropChange(selector.get(), 0);
  EXPECT_DOUBLE_EQ(frame->FrameElevation()->StartElevation(), 240);
  EXPECT_GT(member->Calcs, before) << "the frame is recalculated";
}

TEST_F(ObjectFramesTest, ObjectNamesStoringALayoutAndAddingNodes) {
  graphic->SetIsLayout(true);
  TGClass_MObjectFrame* frame = AddMFrame();
  FillResult(frame->FrameElements(), {QStringLiteral("P000010001"), QStringLiteral("P000010002"),
                                      QStringLiteral("P000010003")},
             {QStringLiteral("P00001")});
  frame->FrameParams()->GetProjectParams()->SetPrjID(QStringLiteral("P00001"));
  // Index 0 stands for all objects and real objects count from 1, so index 2 is the second ident.
  // Index 4 lies beyond the three objects and gets a text instead of an error.
  EXPECT_EQ(frame->DATA_GetObjectName(0), QStringLiteral("All objects"));
  EXPECT_EQ(frame->DATA_GetObjectName(2), QStringLiteral("P000010002"));
  EXPECT_EQ(frame->DATA_GetObjectName(4), QStringLiteral("no object"));
  TQuarloPtr<TGClass_Graphic> back = RoundTrip();
  ASSERT_NE(FirstM(*back), nullptr);
  EXPECT_EQ(FirstM(*back)->GetDATA_ObjectCount(), 0);
  EXPECT_EQ(FirstM(*back)->FrameElements()->Projects()->ItemCount(), 0);
  EXPECT_TRUE(FirstM(*back)->FrameParams()->GetProjectParams()->GetPrjID().isEmpty());
  // Objects and project are left out of the stored layout only; the open document must still show
  // them after a save.
  EXPECT_EQ(frame->GetDATA_ObjectCount(), 3) << "the frame keeps its objects";
  EXPECT_EQ(frame->FrameParams()->GetProjectParams()->GetPrjID(), QStringLiteral("P00001"));
  TQuarloPtr<TGClass_FrameTestNode> node = TGClass_FrameTestNode::CreateRoot();
  node->Kind = fdn_Object;
  node->ObjectIDs = {QStringLiteral("P000010009000000")};
  // The option fco_AddObjects lets the node append to the three objects, which makes 4. The same
  // node without the option replaces them, which leaves 1.
  EXPECT_TRUE(frame->DATA_ConnectDataClass(node.get(), nullptr, fco_AddObjects));
  EXPECT_EQ(frame->GetDATA_ObjectCount(), 4) << "added without clearing";
  EXPECT_TRUE(frame->DATA_ConnectDataClass(node.get(), nullptr, 0));
  EXPECT_EQ(frame->GetDATA_ObjectCount(), 1);
}

// ---------------------------------------------------------------------------------------
// The master frame query

// Stands in for the query library: records what it was asked to run and finds AFound.
struct TMasterQueryRunner {
  explicit TMasterQueryRunner(QStringList AFound) : Found(std::move(AFound)) {
    // The runner is a global hook and the lambda captures this object's address. That is why the
    // object cannot be copied and why the destructor takes the hook out again; it has to live as
    // long as queries may run.
    SetQueryExecuteRunner([this](TGClass_Database&, TG_Quarlo* AQuery, TGClass_ProjectParams* AProject,
                                 quint8 AOptions, const QString&, quint8) {
      auto* query = QuarloDynCast<TGClass_GQQuery>(AQuery);
      ++Runs;
      ResultType = query->QueryResultType();
      Names.clear();
      for (TGClass_GQSingleQuery* q : ItemsOf<TGClass_GQSingleQuery>(query->SingleQueries())) Names << q->QueryName();
      WithProject = AProject != nullptr;
      Options = AOptions;
      // The found objects go into the result of the query that was passed in, which is where the
      // frame looks for them after the run.
      for (const QString& id : Found) query->QueryResult()->Objects()->AddLocationObject(id, id);
    });
  }
  TMasterQueryRunner(const TMasterQueryRunner&) = delete;
  ~TMasterQueryRunner() { SetQueryExecuteRunner({}); }  // this library runs no queries of its own
  QStringList Found;
  int Runs = 0;
  // The first values are chosen to differ from what a run should leave, WithProject in particular:
  // it starts as true and the tests expect false.
  TGQ_QueryResultType ResultType = gqqrt_loc;
  QStringList Names;
  bool WithProject = true;
  quint8 Options = 0;
};

// What the first frame query names as its destination decides the kind of result; the
// objects of a portal request come before any query; a frame without either binds its
// project to the database.
TEST_F(ObjectFramesTest, TheMasterFrameQueryFillsTheFrame) {
  // The database only has a name and is never opened. The runner needs no connection, and the
  // frame takes the name into its parameters.
  TQuarloPtr<TGClass_Database> db = TGClass_Database::CreateRoot();
  db->SetDatabaseName(QStringLiteral("SITE"));
  struct Case {
    const char* Name;
    bool PrjLoc, Invid;
    int Runs;
    TGQ_QueryResultType Type;
  };
  // A project and a location field ask for locations, a measuring-point field alone for measuring
  // points. When both are given the location wins. Without any destination field there is nothing
  // to take from the result, so no query runs.
  for (const Case& c : {Case{"project and location", true, false, 1, gqqrt_loc},
                        Case{"measuring point only", false, true, 1, gqqrt_mes},
                        Case{"both", true, true, 1, gqqrt_loc}, Case{"no destination", false, false, 0, gqqrt_loc}}) {
    SCOPED_TRACE(c.Name);
    TGClass_MObjectFrame* frame = AddMFrame();
    frame->SetDATA_DatabaseConnected(true);
    TGClass_GQSingleQuery* master = frame->FrameQueries()->AddQuery();
    master->SetQueryName(QStringLiteral("Master"));
    // A second query that must not be run; the names noted by the runner show that the first one
    // alone is passed on.
    frame->FrameQueries()->AddQuery()->SetQueryName(QStringLiteral("Other"));
    TGClass_GQTemplateDestFields* dest = master->TemplateDef()->TemplateDestFields();
    if (c.PrjLoc) dest->SetDestPRJIDField(QStringLiteral("LOC.PRJ_ID")), dest->SetDestLOCIDField(QStringLiteral("LOC.LOCID"));
    if (c.Invid) dest->SetDestINVIDField(QStringLiteral("MES.INVID"));
    // Lives for one pass of the loop, so its counters start at 0 for each case and the hook is
    // removed at the end of the pass, also when the pass ends with continue.
    TMasterQueryRunner runner({QStringLiteral("P000010001000000"), QStringLiteral("P000010002000000"),
                               QStringLiteral("P000010003000000")});
    frame->DATA_ExecuteMasterFrameQuery(db.get(), nullptr);
    EXPECT_EQ(runner.Runs, c.Runs);
    if (c.Runs == 0) {
      EXPECT_EQ(frame->GetDATA_ObjectCount(), 0);
      EXPECT_EQ(frame->FrameParams()->GetProjectParams()->PrjDatabaseName(), QStringLiteral("SITE"));
      EXPECT_EQ(frame->ConnectionType(), QLMCon_Database) << "the database is not open: nothing else changes";
      continue;
    }
    EXPECT_EQ(runner.ResultType, c.Type);
    EXPECT_EQ(runner.Names, QStringList{QStringLiteral("Master")}) << "a copy of the first frame query alone";
    EXPECT_FALSE(runner.WithProject);
    EXPECT_EQ(runner.Options, quint8(tsqps_DisableDialog));
    EXPECT_EQ(frame->GetDATA_ObjectCount(), 3);
    EXPECT_EQ(frame->ConnectionType(), QLMCon_ResultObjects) << "the frame holds the objects the query found";
    // The run works on a copy, so the frame still has both of its queries afterwards.
    EXPECT_EQ(frame->FrameQueries()->Count(), 2);
  }
  // The objects of a portal request: no query runs; a malformed id is the system's error.
  TGClass_MObjectFrame* frame = AddMFrame();
  TGClass_GQSingleQuery* master = frame->FrameQueries()->AddQuery();
  master->TemplateDef()->TemplateDestFields()->SetDestINVIDField(QStringLiteral("MES.INVID"));
  TMasterQueryRunner runner({});
  TQO_PortalData portal;
  // The second ident ends in 001000 and not in zeros alone, so one location object and one with a
  // further part are both accepted from a request.
  portal.ObjectIDs = QStringList{QStringLiteral("P000010004000000"), QStringLiteral("P000010005001000")};
  frame->DATA_ExecuteMasterFrameQuery(db.get(), &portal);
  EXPECT_EQ(runner.Runs, 0);
  ASSERT_EQ(frame->GetDATA_ObjectCount(), 2);
  // The request names objects and no project, so the frame has to enter their project itself and
  // give it the name of the database.
  EXPECT_EQ(frame->FrameElements()->Projects()->FindProjectParams(QStringLiteral("P00001"))->PrjDatabaseName(),
            QStringLiteral("SITE"));
  portal.ObjectIDs = QStringList{QStringLiteral("17")};
  EXPECT_THROW(frame->DATA_ExecuteMasterFrameQuery(db.get(), &portal), EQuarloError);
  EXPECT_THROW(AddSFrame()->DATA_ExecuteMasterFrameQuery(db.get(), &portal), EQuarloError);
}

// The master frame query fills the frame without taking from the frame queries the
// parameters they were just given, those of a portal request among them.
TEST_F(ObjectFramesTest, TheMasterFrameQueryKeepsTheFrameQueriesParameters) {
  TQuarloPtr<TGClass_Database> db = TGClass_Database::CreateRoot();
  db->SetDatabaseName(QStringLiteral("SITE"));
  for (bool single : {true, false}) {
    SCOPED_TRACE(single ? "single-object frame" : "multi-object frame");
    TGClass_ObjectFrame* frame = single ? static_cast<TGClass_ObjectFrame*>(AddSFrame()) : AddMFrame();
    frame->FrameQueries()->AddQuery()->SetQueryName(QStringLiteral("Master"));
    TGClass_GQSingleQuery* wells = frame->FrameQueries()->AddQuery();
    wells->SetQueryName(QStringLiteral("Wells"));
    // The condition has a placeholder for its parameter. The request below supplies Param1=12 for
    // the query of the same name, and the 12 must still be found in the final condition after the
    // frame has been filled.
    TGClass_GQAnd* depth = wells->Where()->AddOr()->AddAnd(QStringLiteral("LOC.DEPTH"), QStringLiteral("=:?"), false);
    TQO_PortalData portal;
    portal.ObjectIDs = QStringList{QStringLiteral("P000010004000000"), QStringLiteral("P000010005000000")};
    auto request = std::make_unique<TQO_PortalQuery>();
    request->QueryName = QStringLiteral("Wells");
    request->QueryParams = QStringList{QStringLiteral("Param1=12")};
    portal.PortalQueries.push_back(std::move(request));
    // Keeps a real query from being started; the objects come from the request, so this runner has
    // nothing to find.
    TMasterQueryRunner runner({});
    frame->DATA_ExecuteMasterFrameQuery(db.get(), &portal);
    EXPECT_TRUE(depth->FinalCondition.contains(QStringLiteral("12"))) << depth->FinalCondition.toStdString();
    // The number of objects is checked for the multi-object frame alone, since the two requested
    // objects are held as a list there.
    if (!single) {
      EXPECT_EQ(frame->GetDATA_ObjectCount(), 2);
    }
  }
}

// The members name the frame's queries as their data sources: "-> " and the frame query's
// name, or "->UTQREP" for the query the frame's objects came from.
TEST_F(ObjectFramesTest, TheMembersFindTheFrameQueriesByTheirDataSourceNames) {
  TGClass_MObjectFrame* frame = AddMFrame();
  TGClass_GQSingleQuery* wells = frame->FrameQueries()->AddQuery();
  wells->SetQueryName(QStringLiteral("Wells"));
  TQuarloPtr<TGClass_GQSingleQuery> origin = TGClass_GQSingleQuery::CreateRoot();
  origin->SetQueryName(QStringLiteral("Origin"));
  TQuarloPtr<TGClass_GQResult> result = TGClass_GQResult::CreateRoot();
  FillResult(result.get(), {QStringLiteral("P000010001")}, {QStringLiteral("P00001")});
  // Connecting a result together with the query it came from makes the frame remember that query;
  // it is then reached through QOMQuery and not through the list of frame queries.
  ASSERT_TRUE(frame->DATA_ConnectDataClass(result.get(), origin.get(), 0));
  ASSERT_NE(frame->QOMQuery(), nullptr);
  TGClass_FrameTestElement* member = AddMember(frame);
  struct Case {
    const char* Source;
    TG_Quarlo* Want;
  };
  // Names are compared without regard to case. "-> Origin" finds nothing although a query of that
  // name is known, because the origin query is reached by its fixed name "->UTQREP" and not by its
  // own.
  for (const Case& c : {Case{"-> Wells", wells}, Case{"-> wells", wells}, Case{"->UTQREP", frame->QOMQuery()},
                        Case{"->utqrep", frame->QOMQuery()}, Case{"-> Origin", nullptr}, Case{"-> Other", nullptr}}) {
    SCOPED_TRACE(c.Source);
    EXPECT_EQ(member->DATA_GetSourceQuery(QLatin1String(c.Source)), c.Want);
  }
  const auto* copy = QuarloDynCast<TGClass_GQSingleQuery>(member->DATA_GetSourceQuery(QStringLiteral("->UTQREP")));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->QueryName(), QStringLiteral("Origin"));
}

// The query runs only for a frame bound to a whole database or project that has frame
// queries and finds its database; a drop of such a node asks for it.
TEST_F(ObjectFramesTest, TheMasterFrameQueryRunsOnlyForABoundFrameWithADatabase) {
  // The runner would deliver an object if it were started, so the count of 0 objects at the end is
  // a second sign that no query ran.
  TMasterQueryRunner runner({QStringLiteral("P000010001000000")});
  TGClass_MObjectFrame* frame = AddMFrame();
  frame->FrameQueries()->AddQuery()->TemplateDef()->TemplateDestFields()->SetDestINVIDField(QStringLiteral("MES.INVID"));
  frame->DATA_CheckExecuteMasterFrameQuery();
  EXPECT_EQ(runner.Runs, 0) << "bound to result objects";
  frame->DATA_AllowAllLinkTypes();
  TQuarloPtr<TGClass_FrameTestNode> node = TGClass_FrameTestNode::CreateRoot();
  node->Params()->SetPrjID(QStringLiteral("P00001"));
  node->Params()->SetPrjDatabaseName(QStringLiteral("NOWHERE"));
  // The drop itself succeeds and binds the frame to the project. A missing database stops the
  // query, not the connection.
  EXPECT_TRUE(frame->DATA_ConnectDataClass(node.get(), nullptr, 0));
  EXPECT_EQ(frame->ConnectionType(), QLMCon_Project);
  EXPECT_EQ(runner.Runs, 0) << "no database of that name";
  EXPECT_EQ(frame->GetDATA_ObjectCount(), 0);
}

// ---------------------------------------------------------------------------------------
// Assigning objects

TEST_F(ObjectFramesTest, TilingAQuickLayoutCountsPagesAndSkipsForeignProjects) {
  // Each frame's flexible pages, which its members reach, stand at several pages before.
  QList<TGClass_SObjectFrame*> frames;
  for (int i = 0; i < 3; ++i) {
    frames << AddSFrame();
    ASSERT_NE(frames.last()->CALC_GetFlexPages(), nullptr);
    // A page count left over from earlier content; it must be back at 1 for each frame after the
    // assignment, also for the frame that receives no object.
    frames.last()->CALC_GetFlexPages()->PageCount = 4;
    EXPECT_EQ(AddMember(frames.last())->CALC_GetFlexPages(), frames.last()->CALC_GetFlexPages());
  }
  TQuarloPtr<TGClass_GQResult> result = TGClass_GQResult::CreateRoot();
  QStringList ids;
  // Odd numbers get project P00001 and even ones P00002, written with four digits: P000010001,
  // P000020002, P000010003 and so on up to 7. Only P00001 is in the result's project list, so each
  // second object is foreign.
  for (int i = 1; i <= 7; ++i) ids << QStringLiteral("%1%2").arg(i % 2 ? "P00001" : "P00002").arg(i, 4, 10, QChar(u'0'));
  FillResult(result.get(), ids, {QStringLiteral("P00001")});
  graphic->AssignQOMObjects(nullptr, result.get(), 3, false);
  const TPageInformation& info = graphic->GetGraphicPage()->PageInformation;
  // Seven objects on three frames need three pages. The start index 3 is the first object of the
  // second page, hence current page 2.
  EXPECT_EQ(info.Tiled_MaxPageCount, 3);
  EXPECT_EQ(info.Tiled_CurrentPage, 2);
  EXPECT_EQ(info.Tiled_QOMObjectCount, 7);
  // From index 3: objects 4 (P00002, skipped), 5, 6 (skipped), 7: two valid of four checked.
  EXPECT_EQ(info.QVPrint_CheckedQOMObjects, 4);
  EXPECT_EQ(info.QVPrint_ValidQOMObjects, 2);
  // The index counts from 0: object 4 at index 3 is skipped, so object 5 at index 4 is the first
  // valid one.
  EXPECT_EQ(info.QVPrint_FirstValidQOMObject, 4);
  for (TGClass_SObjectFrame* f : frames) EXPECT_EQ(f->CALC_GetFlexPages()->PageCount, 1);
}

// The master of a frame spreads over the frame's pages: 100 m at user breaks of 30 m give
// four pages, which the frame then asks the document for.
TEST_F(ObjectFramesTest, TheMasterOfAFrameFillsTheFramesPages) {
  TGClass_SObjectFrame* frame = AddSFrame();
  TGClass_ScaleParams* scale = frame->INFO_GetScaleParams();
  ASSERT_NE(scale, nullptr);
  // The automatic scale and range are off so that the range 0 to 100 and the break of 30 are used
  // as given: 0-30, 30-60, 60-90 and the rest 90-100, which makes four pages.
  scale->SetAutoScale(false);
  scale->SetAutoRange(false);
  scale->SetUserBreak(true);
  scale->SetUserBreakBy(30);
  scale->SetRangeFrom(0);
  scale->SetRangeTo(100);
  auto* master = AddMember<TGClass_FrameTestDepth>(frame, QLOT_DrawLog);
  // Named master by hand, because the member is calculated directly and no election by the frame
  // takes place here.
  master->IsMaster = true;
  master->DoCalculation(nullptr, false);
  EXPECT_TRUE(master->CalcOK);
  EXPECT_EQ(frame->CALC_GetFlexPages()->PageCount, 4);
  EXPECT_EQ(master->CALC_GetPageCount(), 4);
  EXPECT_EQ(frame->CALC_GetPageCount(), 4);
}

TEST_F(ObjectFramesTest, AnInvalidStartObjectClearsEverySingleFrame) {
  QList<TGClass_SObjectFrame*> frames;
  for (int i = 0; i < 3; ++i) {
    frames << AddSFrame();
    // A type other than empty, so that the clearing can be seen on each frame.
    frames.back()->SetConnectionType(QLSCon_Project);
  }
  TQuarloPtr<TGClass_GQResult> result = TGClass_GQResult::CreateRoot();
  // The start object belongs to a project that is not listed, while the second object would be
  // valid. With the last argument true the search stops at the invalid start object, so one object
  // is checked and none is assigned.
  FillResult(result.get(), {QStringLiteral("P000020001"), QStringLiteral("P000010002")}, {QStringLiteral("P00001")});
  EXPECT_TRUE(graphic->AssignQOMObjects(nullptr, result.get(), 0, true).isEmpty());
  for (TGClass_SObjectFrame* f : frames) EXPECT_EQ(f->ConnectionType(), QLSCon_Empty);
  EXPECT_EQ(graphic->GetGraphicPage()->PageInformation.QVPrint_CheckedQOMObjects, 1);
}

TEST_F(ObjectFramesTest, ClearingTheObjectsKeepsTheChangedFlag) {
  TGClass_SObjectFrame* frame = AddSFrame();
  // Both values are tried, since the flag must be neither set nor reset by the clearing. The
  // connection type is set again in each pass because the previous one emptied the frame.
  for (bool bad : {false, true}) {
    frame->SetConnectionType(QLSCon_Project);
    graphic->IsBadGraph = bad;
    graphic->DATA_ClearObjects();
    EXPECT_EQ(graphic->IsBadGraph, bad);
    EXPECT_EQ(frame->ConnectionType(), QLSCon_Empty);
  }
}

// Clearing the objects empties the site plans of the layout overview; a quick layout with a
// multi-object frame hands them the result. A plan outside the overview keeps its objects.
TEST_F(ObjectFramesTest, TheSitePlansFollowTheLayoutOverview) {
  TGClass_SitePlan* master = graphic->MasterSitePlanNeed();
  TGClass_SitePlan* further = AddItemOf<TGClass_SitePlan>(graphic->SubSiteplansNeed());
  TGClass_SitePlan* outside = AddItemOf<TGClass_SitePlan>(graphic->GetSubSiteplans());
  master->SetUseInLayoutOverview(true);
  further->SetUseInLayoutOverview(true);
  auto refill = [&] {
    for (TGClass_SitePlan* p : {master, further, outside}) {
      // Adds an object only to an empty plan. The plan outside the overview keeps its object
      // through both rounds, so its count stays 1 and does not grow with each refill.
      if (p->Objects()->Count() == 0) AddItemOf<TGClass_SitePlanObject>(p->Objects());
      // Set on every plan so that a plan which was told of the change can be recognised by the
      // flag having gone off, even when it keeps its objects.
      p->Params()->QVScaleSetting = true;
    }
  };
  refill();
  graphic->DATA_ClearObjects();
  EXPECT_EQ(master->Objects()->Count(), 0);
  EXPECT_EQ(further->Objects()->Count(), 0);
  EXPECT_EQ(outside->Objects()->Count(), 1);
  EXPECT_FALSE(outside->Params()->QVScaleSetting) << "every plan was told";
  refill();
  // The multi-object frame is what makes the quick layout hand its result to the overview plans.
  // The result is empty here, so the refilled plans end up with no objects.
  AddMFrame();
  TQuarloPtr<TGClass_GQResult> result = TGClass_GQResult::CreateRoot();
  graphic->IsBadGraph = true;
  graphic->AssignQOMObjects(nullptr, result.get(), 0, false);
  EXPECT_TRUE(graphic->IsBadGraph);
  EXPECT_EQ(master->Objects()->Count(), 0) << "the empty result";
  EXPECT_EQ(further->Objects()->Count(), 0);
  EXPECT_EQ(outside->Objects()->Count(), 1);
  EXPECT_FALSE(master->Params()->QVScaleSetting);
}

// The borehole log of the first single-object frame gives the layout its version name.
TEST_F(ObjectFramesTest, TheBoreholeVersionNameComesFromTheLog) {
  logtest::TLogPicturesDouble pictures;
  pictures.VersionName = QStringLiteral("Version 2");
  // The scope puts the double in place for this test. It is declared after the double, so it ends
  // first and no one is left pointing to a destroyed object.
  logtest::TLogPicturesScope scope(pictures);
  TGClass_SObjectFrame* frame = AddSFrame();
  frame->SetConnectionType(QLSCon_Data);
  // The name needs a log and an object in the frame together. Each is missing once before both are
  // present, and either gap gives an empty name instead of an error.
  EXPECT_TRUE(graphic->BoreholeVersionName().isEmpty()) << "no log";
  AddMember<TGClass_DrawLog>(frame, QLOT_DrawLog);
  EXPECT_TRUE(graphic->BoreholeVersionName().isEmpty()) << "no object";
  frame->SetEmbeddedObject(Location(QStringLiteral("P00012"), 7, QStringLiteral("101.25")).release());
  EXPECT_EQ(graphic->BoreholeVersionName(), QStringLiteral("Version 2"));
}

// A condition that cannot be evaluated lets the object pass (and the error is recorded); a
// good condition decides.
TEST_F(ObjectFramesTest, TheOverviewFilter) {
  TQuarloPtr<TGClass_QuarloObject> object = Location(QStringLiteral("P00001"), 1, QStringLiteral("5"));
  TGClass_GraphicExtConfig* config = graphic->GetGraphicExtConfig();
  EXPECT_TRUE(graphic->OverviewObjectValid(object.get())) << "no filter";
  config->SetLayoutOverviewConfiguration(true);
  struct Case {
    const char* Condition;
    bool Valid;
    bool Error;
  };
  // The third condition cannot be parsed. Letting the object pass keeps a typing mistake from
  // hiding objects in the overview, and the entry on the exception stack is what tells the user
  // about it.
  for (const Case& c : {Case{"1 = 1", true, false}, Case{"1 = 2", false, false}, Case{"((1 +* =", true, true}}) {
    SCOPED_TRACE(c.Condition);
    // Emptied for each case, otherwise the error of one condition would be counted for the next.
    graphic->EXCEPTION_ClearStack();
    config->LayoutOverviewConfig()->SetObjectCondition(QString::fromLatin1(c.Condition));
    EXPECT_EQ(graphic->OverviewObjectValid(object.get()), c.Valid);
    EXPECT_EQ(!graphic->ExceptionStack.isEmpty(), c.Error);
  }
  graphic->EXCEPTION_ClearStack();
  // The broken condition is still set, but without an object it is not a reason to refuse.
  EXPECT_TRUE(graphic->OverviewObjectValid(nullptr)) << "no object to evaluate the condition on";
}

// ---------------------------------------------------------------------------------------
// Links and services

TEST_F(ObjectFramesTest, WhereALayoutComesFromAndWhatLinksReach) {
  graphic->FClassFileName = QStringLiteral("/data/own.qlo");
  EXPECT_EQ(graphic->GetGraphSourceFileName(), QStringLiteral("/data/own.qlo"));
  EXPECT_FALSE(graphic->IsInLayoutList());
  TQuarloPtr<TGClass_FrameTestLayoutList> list = TGClass_FrameTestLayoutList::CreateRoot();
  list->FileName = QStringLiteral("/data/lists/all.qll");
  // As soon as the layout belongs to a list, the file of the list counts as its source, although
  // the layout still has a file name of its own.
  graphic->QVLayoutList = list.get();
  EXPECT_TRUE(graphic->IsInLayoutList());
  EXPECT_EQ(graphic->GetGraphSourceFileName(), QStringLiteral("/data/lists/all.qll"));
  EXPECT_EQ(graphic->GetGraphSourceFolder(), QStringLiteral("/data/lists/"));
  EXPECT_FALSE(graphic->HasLayoutInLayoutList(QString()));
  // The list belongs to this test and is destroyed before the fixture's document, so the
  // document's plain pointer to it is taken back.
  graphic->QVLayoutList = nullptr;
  EXPECT_TRUE(graphic->BoreholeVersionName().isEmpty());
  EXPECT_TRUE(graphic->WellVersionName().isEmpty());
  auto* outside = Add<TGClass_FrameTestElement>(0, 0, 10, 10, QLOT_DrawText);
  TGClass_SObjectFrame* frame = AddSFrame();
  frame->SetConnectionType(QLSCon_Link);
  frame->FrameParams()->GetProjectParams()->SetPrjID(QStringLiteral("P00012"));
  auto* member = AddMember(frame);
  TQuarloPtr<TGClass_DocumentLinksChangeInfo> info = TGClass_DocumentLinksChangeInfo::CreateRoot();
  info->SetSrcProjectID(QStringLiteral("P00012"));
  info->SetDstProjectID(QStringLiteral("P00044"));
  // Stands for the whole project, so the frame's project changes without a certain location being
  // asked for.
  info->SetSrcObjectID(-1);
  graphic->ChangeInternalDocumentLinks(info.get());
  EXPECT_EQ(frame->FrameParams()->GetProjectParams()->GetPrjID(), QStringLiteral("P00044"));
  // The change goes to the frame's own link. Neither an element outside the frames nor a member
  // inside the frame is called.
  EXPECT_EQ(outside->LinkChanges, 0);
  EXPECT_EQ(member->LinkChanges, 0);
}

TEST_F(ObjectFramesTest, MapsGoOnlyToFramesWithMapPictures) {
  TQuarloPtr<TGClass_FrameTestNode> owner = TGClass_FrameTestNode::CreateRoot();
  owner->Params()->SetPrjID(QStringLiteral("P00005"));
  TGClass_SObjectFrame* plain = AddSFrame();
  AddMember(plain);
  // A frame without a map picture offers nothing to refresh and takes no map, so both calls answer
  // false and the frame stays unconnected.
  EXPECT_FALSE(graphic->EGIS_RefreshMap(nullptr, QString(), false));
  EXPECT_FALSE(graphic->EGIS_AssignMap(owner.get(), nullptr, 0));
  EXPECT_EQ(plain->ConnectionType(), QLSCon_Empty);
  TGClass_SObjectFrame* first = AddSFrame();
  TGClass_SObjectFrame* second = AddSFrame();
  TGClass_SObjectFrame* withoutPicture = AddSFrame();
  AddMember(first, QLOT_DrawVarPicture)->TakesMap = true;
  // This member does not take the map, it only refreshes. Its frame is connected nevertheless,
  // because a frame before it already took the map.
  AddMember(second, QLOT_DrawVarPicture)->Refreshes = true;
  AddMember(withoutPicture);
  EXPECT_TRUE(graphic->EGIS_RefreshMap(nullptr, QString(), false));
  EXPECT_TRUE(graphic->EGIS_AssignMap(owner.get(), nullptr, 0));
  EXPECT_EQ(first->ConnectionType(), QLSCon_Project);
  EXPECT_EQ(second->ConnectionType(), QLSCon_Project) << "the flag carries over to later map frames";
  EXPECT_EQ(withoutPicture->ConnectionType(), QLSCon_Empty) << "no map picture, not connected";
  EXPECT_EQ(plain->ConnectionType(), QLSCon_Empty);
}

// The map pictures themselves: a variable picture showing the document "Map" takes the map,
// one showing a picture file does not, and the frame after the first taker is connected too.
TEST_F(ObjectFramesTest, TheVariablePicturesTakeTheMapByTheirSource) {
  TQuarloPtr<TGClass_FrameTestNode> owner = TGClass_FrameTestNode::CreateRoot();
  owner->Params()->SetPrjID(QStringLiteral("P00005"));
  TQuarloPtr<TGClass_DocumentItem> map = TGClass_DocumentItem::CreateRoot();
  map->SetADC_ID(41);
  TGClass_SObjectFrame* first = AddSFrame();
  TGClass_SObjectFrame* second = AddSFrame();
  auto* taker = AddItemOf<TGClass_DrawVarPicture>(first->GroupObjects());
  auto* file = AddItemOf<TGClass_DrawVarPicture>(second->GroupObjects());
  // The map source is set through the interface, as the map code does. The name is given in small
  // letters and still counts as the document "Map", as the replaced macro below shows.
  IQuarloMapPicture* source = taker;
  source->MapPicture_SetMapSource(QStringLiteral("map"), false);
  file->Source()->SetPictureSourceMacro(QStringLiteral("logo.png"));
  EXPECT_TRUE(graphic->EGIS_AssignMap(owner.get(), map.get(), 4));
  // The general name has become a reference to the document that was assigned, by its number 41.
  // The picture with a file as its source keeps its macro unchanged.
  EXPECT_EQ(taker->Source()->PictureSourceMacro(), QStringLiteral("%ADC_ID=41"));
  EXPECT_EQ(taker->Source()->PictureADCLink(), gpadcl_project);
  EXPECT_EQ(file->Source()->PictureSourceMacro(), QStringLiteral("logo.png"));
  EXPECT_EQ(first->ConnectionType(), QLSCon_Project);
  EXPECT_EQ(second->ConnectionType(), QLSCon_Project);
  EXPECT_FALSE(graphic->EGIS_RefreshMap(nullptr, QStringLiteral("41"), false)) << "no current document shows it";
}

// The layout of one map holds a real variable picture that shows the document "Map"; the
// map layout and its frame need the map library (tested there).
TEST_F(ObjectFramesTest, ALayoutForOneMap) {
  // A page of 2970 by 2100 gets its picture with a margin of 200 on each side, so the expected
  // rectangle is 2970 - 400 = 2570 wide and 2100 - 400 = 1700 high.
  graphic->EGIS_PrepareFormatLayout(2970, 2100, true, QStringLiteral("Site map"), true);
  EXPECT_EQ(graphic->Description(), QStringLiteral("Site map"));
  EXPECT_EQ(graphic->GetPageSizeX(), 2970);
  TGClass_SObjectFrame* frame = FirstS(*graphic);
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->Members().size(), 1);
  auto* picture = QuarloDynCast<TGClass_DrawVarPicture>(frame->Members().first());
  ASSERT_NE(picture, nullptr);
  TGClass_GraphicBasic* b = picture->GetBasic();
  // The kind stands in the low byte of the ident, so the rest is masked out before the comparison.
  EXPECT_EQ(b->GetIdent() & 0xFF, QLOT_DrawVarPicture);
  EXPECT_EQ(QRect(b->XPos(), b->YPos(), b->XWide(), b->YWide()), QRect(200, 200, 2570, 1700));
  EXPECT_EQ(picture->Source()->PictureType(), gpt_adc);
  EXPECT_EQ(picture->Source()->VarPictureSource(), gvps_adc);
  EXPECT_EQ(picture->Source()->PictureSourceMacro(), QStringLiteral("Map"));
  EXPECT_EQ(picture->MapLayout(), nullptr) << "no map-layout class registered here";
}

// The list form: decimal commas become points, fields join with ","; a text field holding
// "," or ";" is quoted and stays one field; a carriage return in a field ends its row.
TEST_F(ObjectFramesTest, TheReportListForm) {
  // Makes the document create the double whenever it needs a report element. The entry is global
  // and is taken out right after the call, before any assertion that could leave the test early.
  RegisterCreatableElement(QLOT_DrawReport, TGClass_FrameTestReport::StaticClass());
  // "1,5" and "2,25" are numbers and get a decimal point. "Smith, J." also has a comma but is
  // text, so it keeps it and is quoted. Quotation marks inside a quoted field are doubled.
  TGClass_FrameTestReport::Rows() = {{QStringLiteral("1,5"), QStringLiteral("a")},
                                     {QStringLiteral("a"), QStringLiteral("b")},
                                     {QStringLiteral("Smith, J."), QStringLiteral("x;y")},
                                     {QStringLiteral("2,25"), QStringLiteral("say \"hi\"; ok")},
                                     {QStringLiteral("first\rsecond"), QStringLiteral("c")}};
  TStringList out;
  TGClass_GraphicElementar* report =
      graphic->REPORT_CalculateResults(nullptr, QStringLiteral("SRC"), {QStringLiteral("%A"), QStringLiteral("%B")},
                                       out);
  RegisterCreatableElement(QLOT_DrawReport, nullptr);
  auto* table = QuarloDynCast<TGClass_DrawReport>(report);
  ASSERT_NE(table, nullptr);
  // The report needs a frame to hold its objects, and the document made a multi-object frame for
  // it by itself.
  EXPECT_NE(FirstM(*graphic), nullptr);
  EXPECT_EQ(table->Report()->ReportDataSource()->DataSource(), QStringLiteral("SRC"));
  ASSERT_EQ(table->Report()->ReportCols()->ColumnCount(), 2);
  EXPECT_EQ(table->Report()->ReportCols()->Column(1)->Text(), QStringLiteral("%B"));
  // Five rows give six lines: the carriage return in the last row closes a line after "first", and
  // "second" starts the next one together with the field c.
  EXPECT_EQ(out.ToStringList(),
            (QStringList{QStringLiteral("1.5,a"), QStringLiteral("a,b"), QStringLiteral("\"Smith, J.\",\"x;y\""),
                         QStringLiteral("2.25,\"say \"\"hi\"\"; ok\""), QStringLiteral("first"),
                         QStringLiteral("second,c")}));
  // The table form takes the same lines field by field.
  TQuarloPtr<TGClass_Table> result = TGClass_Table::CreateRoot();
  result->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("A"), 40);
  result->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("B"), 40);
  RegisterCreatableElement(QLOT_DrawReport, TGClass_FrameTestReport::StaticClass());
  graphic->REPORT_CalculateResults(nullptr, QStringLiteral("SRC"), {QStringLiteral("%A")}, result.get());
  RegisterCreatableElement(QLOT_DrawReport, nullptr);
  // Here the five rows give five records. The values arrive without the quotation marks of the
  // list form, since each field has its own place in the table.
  ASSERT_EQ(result->RecordCount(), 5);
  EXPECT_EQ(result->GetRecord(2)->GetValue(0), QStringLiteral("Smith, J."));
  EXPECT_EQ(result->GetRecord(0)->GetValue(1), QStringLiteral("a"));
  // Without a registered class the report table itself is made; it has no objects here and
  // so no lines.
  TStringList none;
  EXPECT_NE(QuarloDynCast<TGClass_DrawReport>(graphic->REPORT_CalculateResults(nullptr, QString(), {}, none)), nullptr);
  EXPECT_EQ(none.Count(), 0);
}

TEST_F(ObjectFramesTest, DataSeriesAndLegends) {
  TProgressDouble progress;
  // The progress window is a global pointer, so it is kept and put back further down. No ASSERT
  // may stand between the two places: it would leave the test with the pointer still on this local
  // double.
  IQuarloProgress* was = GAction;
  GAction = &progress;
  TQuarloPtr<TGClass_QuarloObject> object = Location(QStringLiteral("P00003"), 2, QStringLiteral("1"));
  EXPECT_FALSE(graphic->DataSeq_CalculateSeries(QStringLiteral("DB"), object.get()));
  EXPECT_EQ(progress.Calls, 0) << "no single-object frame: the progress window is left alone";
  TGClass_SObjectFrame* frame = AddSFrame();
  // A chart that is no data-sequence chart with user areas calculates nothing, but is asked.
  auto* plain = AddItemOf<TGClass_DrawQXChart>(frame->GroupObjects());
  plain->GetBasic()->SetElementName(QStringLiteral("Plain chart"));
  EXPECT_FALSE(graphic->DataSeq_CalculateSeries(QStringLiteral("DB"), object.get()));
  // The name was shown, so the chart was reached, and the false result comes from the chart itself
  // and not from a search that passed it by.
  EXPECT_TRUE(progress.Texts.contains(QStringLiteral("Plain chart")));
  auto* chart = AddItemOf<TGClass_FrameTestChart>(frame->GroupObjects());
  // A member that is no chart must not be counted, or the maximum checked below would be 4 instead
  // of 3.
  Add<TGClass_FrameTestElement>(0, 0, 10, 10, QLOT_DrawText, frame->GroupObjects());  // no chart
  // Resets what the previous call left, so the two values checked below come from the following
  // call.
  progress.Max = progress.Position = -1;
  EXPECT_TRUE(graphic->DataSeq_CalculateSeries(QStringLiteral("DB"), object.get()));
  GAction = was;
  // The progress runs over the two charts and the assignment before them.
  EXPECT_EQ(progress.Max, 3);
  EXPECT_EQ(progress.Position, 0);
  EXPECT_EQ(chart->Seen, object.get());
  // The series were calculated for an object handed in from outside; the frame takes over the
  // object's project but does not keep the object itself.
  EXPECT_EQ(frame->FrameParams()->GetProjectParams()->GetPrjID(), QStringLiteral("P00003"));
  EXPECT_EQ(frame->FirstLoadedObject(), nullptr) << "the cache is cleared afterwards";
  EXPECT_TRUE(progress.Texts.contains(QStringLiteral("Assign object")));
  // Legends at the top level and inside a group.
  auto* source = Add<TGClass_FrameTestElement>(0, 0, 10, 10, QLOT_DrawText);
  // Links to a legend go by the element's name, so the element needs one before a legend can refer
  // to it.
  source->GetBasic()->SetElementName(QStringLiteral("Log 1"));
  EXPECT_EQ(graphic->LEGEND_FindLegendOfElement(source), nullptr);
  // The legend sits inside the frame while its element stands at the top level, so the search has
  // to go into the groups.
  auto* legend = AddMember(frame, QLOT_DrawGraphicLegend);
  legend->LinkedTo = QStringLiteral("Log 1");
  EXPECT_EQ(graphic->LEGEND_FindLegendOfElement(source), legend);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Layout snippets

namespace {

class SnippetTest : public ObjectFramesTest {
 protected:
  // A layout file with frames at the rectangles, each with one member.
  QString WriteSnippet(const QString& AName, const QList<QRect>& AFrames) {
    // Builds the layout in a document of its own and passes it on through a file, as a user's
    // layout would come in. Each frame gets one member and one query, so the counts after a merge
    // tell how many frames went into it.
    TQuarloPtr<TGClass_Graphic> s = TGClass_Graphic::CreateRoot();
    s->SetIsLayout(true);
    for (const QRect& r : AFrames) {
      auto* f = AddItemOf<TGClass_SObjectFrame>(s->GetGraphicObjects());
      f->SetElementPosition(r.x(), r.y(), r.width(), r.height());
      auto* m = AddItemOf<TGClass_FrameTestElement>(f->GroupObjects());
      m->GetBasic()->SetIdentKind(QLOT_DrawText);
      m->SetElementPosition(r.x() + 10, r.y() + 10, 50, 50);
      AddItemOf<TGClass_GQSingleQuery>(f->FrameQueries());
    }
    const QString path = Path(AName);
    s->SaveToFile(path);
    return path;
  }
  TGClass_EmbeddedLayout* AddSnippet(TGClass_Graphic& G, const QString& AFile, bool AActive = true) {
    // Embedded layouts have to be switched on in the document that takes them in; this is repeated
    // harmlessly for each snippet added.
    G.GetGraphicExtConfig()->SetEnableEmbeddedLayouts(true);
    TGClass_EmbeddedLayout* l = G.SnippetList()->AddLayout();
    l->SetLayoutFileName(AFile);
    l->SetIsActive(AActive);
    return l;
  }
  static int SnippetLayers(TGClass_Graphic& G) {
    int n = 0;
    // Adds up the yes or no answers of the layers, which gives the number of layers that belong to
    // a snippet.
    for (TGClass_Layer* l : G.GetGraphicLayers()->GetLayers()->Layers()) n += l->GetEmbeddedLayoutLayer();
    return n;
  }
};

TEST_F(SnippetTest, TwoFramesOfASnippetMergeIntoOne) {
  graphic->SetIsLayout(true);
  // The first frame covers 100 to 600 in both directions, the second 800 to 1200 in x and 300 to
  // 800 in y. The merged frame must enclose both: from (100, 100), 1100 wide and 700 high.
  const QString file = WriteSnippet(QStringLiteral("snip.qlo"), {QRect(100, 100, 500, 500), QRect(800, 300, 400, 500)});
  TGClass_EmbeddedLayout* l = AddSnippet(*graphic, file);
  graphic->LAYOUTSNIPPETS_AddLayouts();
  EXPECT_TRUE(l->CurrentMessage.isEmpty()) << l->CurrentMessage.toStdString();
  QList<TGClass_ObjectFrame*> frames = TopLevelObjectFrames(Tree());
  ASSERT_EQ(frames.size(), 1);
  TGClass_GraphicBasic* b = frames[0]->GetBasic();
  EXPECT_EQ(QRect(b->XPos(), b->YPos(), b->XWide(), b->YWide()), QRect(100, 100, 1100, 700));
  EXPECT_EQ(frames[0]->Members().size(), 2);
  ASSERT_EQ(frames[0]->FrameQueries()->Count(), 2) << "its own query and a copy of the second frame's";
  EXPECT_NE(l->CurrentLayerID, -1);
  // The copied query carries the number of the snippet's layer. This mark is how the queries
  // brought along are told from the frame's own when they are listed or saved.
  EXPECT_EQ(ItemAs<TGClass_GQSingleQuery>(frames[0]->FrameQueries(), 1)->EmbeddedLayoutLayer, l->CurrentLayerID);
  EXPECT_EQ(SnippetLayers(*graphic), 1);
  EXPECT_EQ(b->Layer(), l->CurrentLayerID);
}

// The frame-queries node of the object tree lists the frame's own queries, not those the
// embedded layout brought along.
TEST_F(SnippetTest, TheFrameQueriesNodeListsTheFramesOwnQueries) {
  graphic->SetIsLayout(true);
  const QString file = WriteSnippet(QStringLiteral("snip.qlo"), {QRect(100, 100, 500, 500), QRect(800, 300, 400, 500)});
  AddSnippet(*graphic, file);
  graphic->LAYOUTSNIPPETS_AddLayouts();
  QList<TGClass_ObjectFrame*> frames = TopLevelObjectFrames(Tree());
  ASSERT_EQ(frames.size(), 1);
  TGClass_GQSingleQueries* list = frames[0]->FrameQueries();
  ASSERT_EQ(list->Count(), 2);
  // The list itself is no tree node; its parent is the node that shows the queries in the object
  // tree.
  auto* queries = QuarloDynCast<TGClass_GQFrameQueries>(list->ParentQuarlo);
  ASSERT_NE(queries, nullptr);
  FakeTreeHandler tree;
  queries->TreeViewUI_AddRootClassTree(&tree);
  ASSERT_EQ(tree.Roots.size(), 1);
  QList<TG_Quarlo*> shown;
  for (const FakeTreeHandler::Node* n : tree.Roots[0]->Children) shown << n->Data;
  EXPECT_EQ(shown, QList<TG_Quarlo*>{ItemAs<TGClass_GQSingleQuery>(list, 0)});
  // The nodes are released from the tree, children first, while the handler still exists; it is a
  // local of this test and goes away before the document does.
  queries->TreeViewUI_ClearChildsConnection();
  queries->TreeViewUI_ClearConnection();
}

TEST_F(SnippetTest, SavingStoresNoSnippetAndShowsItAfterwards) {
  graphic->SetIsLayout(true);
  Add(0, 0, 100, 100, QLOT_DrawText);
  const QString file = WriteSnippet(QStringLiteral("snip.qlo"), {QRect(100, 100, 500, 500)});
  AddSnippet(*graphic, file);
  graphic->LAYOUTSNIPPETS_AddLayouts();
  // The layout's own text and the frame of the snippet, which stands beside it since the layout
  // has no frame to merge it into.
  ASSERT_EQ(Tree()->Count(), 2);
  TQuarloPtr<TGClass_Graphic> back = RoundTrip();
  EXPECT_EQ(back->GetGraphicObjects()->Count(), 1) << "only the layout's own element";
  EXPECT_EQ(SnippetLayers(*back), 0);
  // The snippet's content is left out of the file but its reference is kept, so the layout can
  // load the current state of the snippet file again.
  EXPECT_EQ(back->SnippetList()->Layouts().size(), 1) << "the reference stays";
  EXPECT_EQ(Tree()->Count(), 2) << "the snippet shows after the save";
  EXPECT_EQ(SnippetLayers(*graphic), 1);
}

// The layout's own frame takes in the snippet's members and, copied, its queries: the stored
// frame holds only its own, and after the save the frame has all of them again in their
// order, the buffers gone.
TEST_F(SnippetTest, TheStoredFrameHoldsOnlyItsOwnMembersAndQueries) {
  graphic->SetIsLayout(true);
  TGClass_SObjectFrame* frame = AddSFrame();
  // The frame and its member are the layout's own; the snippet's parts come in on a layer of their
  // own and can so be separated again for the store.
  frame->GetBasic()->SetLayer(1);
  TGClass_FrameTestElement* member = AddMember(frame);
  AddItemOf<TGClass_GQSingleQuery>(frame->FrameQueries());
  const QString file = WriteSnippet(QStringLiteral("snip.qlo"), {QRect(100, 100, 500, 500)});
  TGClass_EmbeddedLayout* l = AddSnippet(*graphic, file);
  ASSERT_TRUE(l->AddFrameQueries());
  graphic->LAYOUTSNIPPETS_AddLayouts();
  ASSERT_NE(l->CurrentLayerID, -1) << l->CurrentMessage.toStdString();
  ASSERT_EQ(TopLevelObjectFrames(Tree()).size(), 1) << "the snippet's frame merged into the layout's";
  // The lists are copied before the save and compared item by item afterwards. They hold pointers,
  // so equality means the same objects in the same order and not newly loaded ones.
  const QList<TG_Object*> members = frame->GroupObjects()->Items();
  const QList<TG_Object*> queries = frame->FrameQueries()->Items();
  ASSERT_EQ(members.size(), 2);
  ASSERT_EQ(queries.size(), 2);

  TQuarloPtr<TGClass_Graphic> back = RoundTrip();
  TGClass_SObjectFrame* stored = FirstS(*back);
  ASSERT_NE(stored, nullptr);
  ASSERT_EQ(stored->GroupObjects()->Count(), 1);
  EXPECT_EQ(stored->GroupObjects()->Element(0)->GetBasic()->Layer(), member->GetBasic()->Layer());
  ASSERT_EQ(stored->FrameQueries()->Count(), 1);
  // A layer number of -1 marks a query that was not brought along by a snippet.
  EXPECT_EQ(ItemAs<TGClass_GQSingleQuery>(stored->FrameQueries(), 0)->EmbeddedLayoutLayer, -1);
  EXPECT_EQ(SnippetLayers(*back), 0);

  EXPECT_EQ(QList<TG_Object*>(frame->GroupObjects()->Items()), members);
  EXPECT_EQ(QList<TG_Object*>(frame->FrameQueries()->Items()), queries);
  // The buffers serve to set the snippet's parts aside while the frame is written. They must be
  // empty again after the save, or the parts would still be missing from the frame.
  EXPECT_EQ(frame->FObjectsBuffer, nullptr);
  EXPECT_EQ(frame->FQueriesBuffer, nullptr);
  EXPECT_EQ(SnippetLayers(*graphic), 1);
}

TEST_F(SnippetTest, AChangedFileReloadsTheActiveSnippetsOnly) {
  graphic->SetIsLayout(true);
  const QString file = WriteSnippet(QStringLiteral("snip.qlo"), {QRect(100, 100, 500, 500)});
  TGClass_EmbeddedLayout* inactive = AddSnippet(*graphic, file, false);
  TGClass_EmbeddedLayout* active = AddSnippet(*graphic, file);
  // The changed file is recognised by its absolute name, so the names have to be worked out before
  // they can be compared.
  for (TGClass_EmbeddedLayout* l : graphic->SnippetList()->Layouts()) l->RefreshAbsoluteLayoutFileName();
  EXPECT_TRUE(graphic->LAYOUTSNIPPETS_CheckChanges(active->AbsoluteFileName(), false));
  // Both entries refer to the same file. The inactive one gets no layer, and the single frame in
  // the tree shows that the snippet came in once.
  EXPECT_EQ(inactive->CurrentLayerID, -1);
  EXPECT_NE(active->CurrentLayerID, -1);
  EXPECT_EQ(TopLevelObjectFrames(Tree()).size(), 1);
  // With the recalculation the document counts its pages again.
  graphic->GetGraphicPage()->PageInformation.PageCount = 5;
  EXPECT_TRUE(graphic->LAYOUTSNIPPETS_CheckChanges(active->AbsoluteFileName(), true));
  EXPECT_EQ(graphic->GetGraphicPage()->PageInformation.PageCount, 1);
  EXPECT_NE(active->CurrentLayerID, -1);
  // Removing the snippets takes away their frame and their layer and resets the number in the
  // entry to -1, so nothing of the snippet remains in this layout without elements of its own.
  graphic->LAYOUTSNIPPETS_RemoveLayouts();
  EXPECT_EQ(active->CurrentLayerID, -1);
  EXPECT_EQ(Tree()->Count(), 0);
  EXPECT_EQ(SnippetLayers(*graphic), 0);
}

// A snippet that refers back to its layout is refused with message 2003; one nested too deep
// with message 20118 (the limit holds whatever the files hold).
TEST_F(SnippetTest, CyclesAndDeepNestingAreRefused) {
  graphic->SetIsLayout(true);
  const QString self = Path(QStringLiteral("main.qlo"));
  graphic->SaveToFile(self);
  // The layout is saved first and then refers to its own file, which is the shortest possible
  // cycle.
  TGClass_EmbeddedLayout* l = AddSnippet(*graphic, self);
  graphic->LAYOUTSNIPPETS_AddLayouts();
  EXPECT_EQ(l->CurrentLayerID, -1);
  EXPECT_TRUE(l->CurrentMessage.contains(QStringLiteral("already directly or indirectly integrated")))
      << l->CurrentMessage.toStdString();
  const QString file = WriteSnippet(QStringLiteral("snip.qlo"), {QRect(100, 100, 500, 500)});
  std::vector<TQuarloPtr<TGClass_Graphic>> chain;
  // Builds one document more than the limit, each with the one before it as its parent, so the
  // last one stands exactly MaxSnippetNesting levels below the first. No files have to refer to
  // each other for this.
  for (int i = 0; i <= TGClass_Graphic::MaxSnippetNesting; ++i) {
    chain.push_back(TGClass_Graphic::CreateRoot());
    if (i > 0) chain[i]->ParentQuarlo = chain[i - 1].get();
  }
  TGClass_Graphic* deepest = chain.back().get();
  TGClass_EmbeddedLayout* deep = AddSnippet(*deepest, file);
  deepest->LAYOUTSNIPPETS_LoadLayout(deep);
  EXPECT_EQ(deep->CurrentLayerID, -1);
  EXPECT_TRUE(deep->CurrentMessage.contains(QStringLiteral("nested at most"))) << deep->CurrentMessage.toStdString();
  // Cut off from its parents the same document loads the same snippet, so the depth was the reason
  // for the refusal and not the file.
  chain.back()->ParentQuarlo = nullptr;
  deepest->LAYOUTSNIPPETS_LoadLayout(deep);
  EXPECT_NE(deep->CurrentLayerID, -1) << "loaded when not nested";
  // The links are plain pointers between documents of the vector; they are taken back before the
  // vector destroys the documents one after the other.
  for (auto& g : chain) g->ParentQuarlo = nullptr;
}

}  // namespace

namespace {

// A layout drawn with its snippet: the layout's own rectangle and the snippet's, which came
// in inside the snippet's frame on the snippet's layer; read back with ImageMagick.
TEST_F(SnippetTest, PictureOfALayoutWithItsSnippet) {
  // The standard pens and brushes are shared objects that drawing relies on; they are set up
  // before the first rectangle is made and freed at the end of the test.
  InitStdPenStyles();
  InitStdBrushStyles();
  const QString file = Path(QStringLiteral("titleblock.qlo"));
  {
    TQuarloPtr<TGClass_Graphic> s = TGClass_Graphic::CreateRoot();
    s->SetIsLayout(true);
    auto* f = AddItemOf<TGClass_SObjectFrame>(s->GetGraphicObjects());
    f->GetBasic()->SetLayer(1);
    f->SetElementPosition(200, 200, 1000, 800);
    auto* r = QuarloDynCast<TGClass_GraphicElementar>(s->OBJECTS_AddRectangle(f->GroupObjects(), 300, 300, 800, 600, 1, nullptr));
    ASSERT_NE(r, nullptr);
    // The colour is written with blue in the highest byte and red in the lowest: 0xFF8020 has blue
    // FF, green 80 and red 20. The other rectangle's 0x2020E0 has its E0 in the red byte.
    QuarloCast<TGClass_SignOutLine>(r->GetSignOutLine())->SetBrushSign(1, 0xFF8020);  // blue
    s->SaveToFile(file);
  }
  graphic->SetIsLayout(true);
  auto* own = QuarloDynCast<TGClass_GraphicElementar>(graphic->OBJECTS_AddRectangle(Tree(), 1300, 1400, 600, 600, 1, nullptr));
  ASSERT_NE(own, nullptr);
  QuarloCast<TGClass_SignOutLine>(own->GetSignOutLine())->SetBrushSign(1, 0x2020E0);  // red
  TGClass_EmbeddedLayout* l = AddSnippet(*graphic, file);
  graphic->LAYOUTSNIPPETS_AddLayouts();
  ASSERT_NE(l->CurrentLayerID, -1) << l->CurrentMessage.toStdString();
  // Calculates both the own elements and those of the snippet before drawing, since the snippet
  // came in after the document was set up.
  graphic->CalcAllDraw(nullptr, false);
  // The square of 2100 tenths of a millimetre has about 794 pixels at 96 per inch; half of it,
  // 397, keeps the picture small while both rectangles stay large enough to be sampled.
  const QSize size(MulDiv(2100, 96, 254) / 2, MulDiv(2100, 96, 254) / 2);
  const TWO_System world{0, 2100, 2100, 0, 0, size.height(), size.width(), 0, false, UnFit};
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The device lives in a block of its own, so painting on the image has ended before the image
    // is saved.
    TPainterDC dc(image);
    TQL_DrawOptions options;
    options.ActLayer = 1;
    options.ClipRect = TIntRect{0, 0, 2100, 2100};
    Tree()->DrawAll(&dc, nullptr, world, options);
  }
  const QString png = Path(QStringLiteral("snippet.png"));
  ASSERT_TRUE(image.save(png));
  KeepPicture(png, QStringLiteral("documents-snippet.png"), "QUARLO_PICTURE_SNIPPET", TestPictureFolder());
  // The points are the centres of the two rectangles: 300 + 800 / 2 = 700 and 300 + 600 / 2 = 600
  // for the snippet's, 1300 + 300 = 1600 and 1400 + 300 = 1700 for the layout's own. There the
  // outline cannot affect the colour.
  const QList<std::array<int, 3>> snippet = MagickColours(png, world.ConWX(700), world.ConWY(600), 3);
  const QList<std::array<int, 3>> layout = MagickColours(png, world.ConWX(1600), world.ConWY(1700), 3);
  // Skipped only when both readings are empty, which is taken as the tool being absent. If one
  // colour is read and the other is not, the assertions below fail.
  if (snippet.isEmpty() && layout.isEmpty()) GTEST_SKIP() << "ImageMagick is not installed";
  ASSERT_EQ(snippet.size(), 1);
  EXPECT_TRUE(NearColour(snippet[0], 0xFF8020)) << snippet[0][0] << "," << snippet[0][1] << "," << snippet[0][2];
  ASSERT_EQ(layout.size(), 1);
  EXPECT_TRUE(NearColour(layout[0], 0x2020E0)) << layout[0][0] << "," << layout[0][1] << "," << layout[0][2];
  FreeStdBrushStyles();
  FreeStdPenStyles();
}

}  // namespace
