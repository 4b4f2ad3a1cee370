// The graphic document: options and run-time state, session numbers, layer output, the file
// format (header, versions, refused files), saving through a new file and loading into a new
// document, copies, the first calculation, the factories, the layer operations and queries,
// and the quick-view dispatch.
#include <QCoreApplication>
#include <functional>
#include <limits>

#include "DocumentTestSupport.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "base/Quarlo.FileWriter.h"
#include "base/StringList.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "graphics/elements/Quarlo.LoadedPageUnits.h"
#include "graphics/elements/TG_DrawCircle.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_DrawSymbol.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/sections/TG_Section.h"
#include "objectmodel/Quarlo.Streams.h"
#include "project/TG_DocumentStructure.h"

using namespace doctest;

namespace {

// An element that raises while it is being loaded (declared), when told to.
bool gRaiseOnLoad = false;
class TGClass_DocLoadTrap : public TGClass_DocElement {
  QUARLO_CLASS(TGClass_DocLoadTrap, TGClass_DocElement)
 public:
  void AfterTGLoad() override {
    TGClass_DocElement::AfterTGLoad();
    if (gRaiseOnLoad) throw EQuarloError::CreateStr(QStringLiteral("trap"));
  }

 protected:
  TGClass_DocLoadTrap() = default;
};

// Every character 10 device units wide, 20 high.
class FixedMeasurer : public TTextMeasurer {
 public:
  QSize TextExtent(const TDeviceContext&, const QString& Text) const override { return QSize(10 * int(Text.size()), 20); }
  qint32 LineHeight(const TDeviceContext&) const override { return 25; }
};

class Graphic : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterQuarloClassTable({{TGClass_DocLoadTrap::StaticClass(), QuarloNoForms, 60313}});
  }
  void TearDown() override {
    gRaiseOnLoad = false;
    SetFileWriteFault(nullptr);
  }
  // A graphic file of one header and an object record holding the items that fill writes.
  static QByteArray Stream(const char* ident, quint8 versionLo, const std::function<qint32(TSWriter&)>& fill) {
    TQuarloStream s;
    TSWriter w(s);
    w.WriteStreamHeader(3000, TSTMIdf{QString::fromLatin1(ident), 0, versionLo, 0, versionLo});
    TQuarloStream body;
    TSWriter b(body);
    const qint32 count = fill ? fill(b) : 0;
    w.WriteObjectHead(0, 135, count);
    w.Write(body.Memory(), body.Size());
    return s.Bytes();
  }
  static QString ErrorLines(const EQuarloError& e) { return e.Errors().join(u'|') + u'|' + e.Message(); }
};

TEST_F(Graphic, OptionsStateAndNames) {
  EXPECT_TRUE(graphic->CanEdit());
  EXPECT_TRUE(graphic->IsNewGraph);
  EXPECT_EQ(graphic->GetShortFileName(), QStringLiteral("untitled"));
  EXPECT_EQ(graphic->GetDocumentType(), QStringLiteral("QGF"));
  EXPECT_EQ(graphic->GetUserClassName(), QStringLiteral("Graphic"));
  EXPECT_EQ(graphic->GetImageIndex(), 59);
  EXPECT_EQ(graphic->HelpClassID(), 33);
  EXPECT_NE(graphic->GetFrameClass(nullptr), TGFrame_GraphicReadOnly::StaticClass());
  graphic->SetIsLayout(true);
  EXPECT_EQ(graphic->GraphicOptions(), 1u);
  EXPECT_EQ(graphic->ReferenzGraphicOptions(), 1u);  // always written together
  EXPECT_EQ(graphic->GetDocumentType(), QStringLiteral("QLO"));
  EXPECT_EQ(graphic->GetUserClassName(), QStringLiteral("Layout"));
  EXPECT_EQ(graphic->GetImageIndex(), 145);
  graphic->SetDescription(QStringLiteral("Site: North/2"));
  EXPECT_EQ(graphic->GetUserClassName(), QStringLiteral("Site: North/2"));
  EXPECT_EQ(graphic->GetPrintFileName(), QStringLiteral("Site_ North_2"));
  // Quick layouts and print documents of the data-transfer program cannot be edited: the
  // read-only frame.
  for (int bit : {gob_IsQuickLayout, gob_IsLodeportPrint}) {
    SCOPED_TRACE(bit);
    auto g = TGClass_Graphic::CreateRoot();
    g->SetGraphicOption(bit, true);
    EXPECT_FALSE(g->CanEdit());
    EXPECT_TRUE(g->CanPrint());
    EXPECT_EQ(g->GetFrameClass(nullptr), TGFrame_GraphicReadOnly::StaticClass());
  }
}

TEST_F(Graphic, SessionNumbersRunTo65535ThenStartAtOne) {
  GraphicSessionCounter() = 65534;
  graphic->CreateSessionID();
  EXPECT_EQ(graphic->SessionID, 65535);
  graphic->CreateSessionID();
  EXPECT_EQ(graphic->SessionID, 1);
  auto other = TGClass_Graphic::CreateRoot();  // a new document draws the next one
  EXPECT_EQ(other->SessionID, 2);
}

TEST_F(Graphic, NotificationsAreSentOrPostedToTheWindow) {
  struct Receiver : QObject {
    bool event(QEvent* e) override {
      if (e->type() != GraphicMessageType()) return QObject::event(e);
      auto* m = static_cast<TQuarloGraphicMessage*>(e);
      Got << QStringLiteral("%1/%2").arg(m->WParam).arg(m->LParam);
      return true;
    }
    QStringList Got;
  } receiver;
  graphic->PostSelectionRefresh();  // no window: nothing
  graphic->SetMsgWinHandle(&receiver);
  graphic->SendGraphicMessage(gmc_StatusText, 0);
  EXPECT_EQ(receiver.Got, QStringList{QStringLiteral("1/0")});  // sent: handled at once
  graphic->PostSelectionRefresh();
  EXPECT_EQ(receiver.Got.size(), 1);  // posted: handled from the event loop
  QCoreApplication::sendPostedEvents(&receiver);
  EXPECT_EQ(receiver.Got, (QStringList{QStringLiteral("1/0"), QStringLiteral("16/1")}));
}

TEST_F(Graphic, LayerOutputFollowsThePageVisibility) {
  TGClass_Layer* layer = graphic->GetGraphicLayers()->GetLayers()->ByNumber(1);
  ASSERT_NE(layer, nullptr);
  layer->SetPageVisibility(gglpvi_ExceptFirstLastPage);
  TPageInformation& info = graphic->GetGraphicPage()->PageInformation;
  struct Case {
    qint32 page, count;
    TLayerPageVisibility visibility;
    bool printed;
  } cases[] = {
      {1, 1, gglpvi_ExceptFirstLastPage, false},  // page 1 is also the last page
      {2, 3, gglpvi_ExceptFirstLastPage, true},  {3, 3, gglpvi_ExceptLastPage, false},
      {1, 3, gglpvi_ExceptFirstPage, false},     {1, 3, gglpvi_FirstPageOnly, true},
      {2, 3, gglpvi_LastPageOnly, false},        {2, 3, gglpvi_AllPages, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.visibility) * 100 + c.page);
    layer->SetPageVisibility(c.visibility);
    info.CurrentPage = c.page;
    info.PageCount = c.count;
    EXPECT_EQ(graphic->LAYER_IsVisibleOnOutputKind(1, 1), c.printed);
    EXPECT_TRUE(graphic->LAYER_IsVisibleOnOutputKind(1, 3));  // the screen shows every page
  }
}

TEST_F(Graphic, ASavedGraphicStartsWithItsHeader) {
  const QString path = Path(QStringLiteral("a.b.qgf"));
  graphic->SaveToFile(path);
  const QByteArray bytes = ReadFile(path);
  EXPECT_EQ(bytes.left(21), QByteArray("\xB8\x0B\x0F\x00Quarlo20-CADGRF\x00\x12", 21));
  // An empty description becomes the file name before its first full stop.
  EXPECT_EQ(graphic->Description(), QStringLiteral("a"));
  EXPECT_FALSE(graphic->IsNewGraph);
  EXPECT_EQ(graphic->GetShortFileName(), QStringLiteral("a.b.qgf"));
  EXPECT_EQ(graphic->TheSize, bytes.size());
  graphic->SetDescription(QString());
  graphic->SaveToFile(Path(QStringLiteral("plain")));
  EXPECT_EQ(graphic->Description(), QStringLiteral("plain"));
}

TEST_F(Graphic, LayoutsAndCopiesKeepTheirKind) {
  Add(100, 100, 300, 200);
  graphic->SetIsLayout(true);
  const QString path = Path(QStringLiteral("l.qlo"));
  graphic->SaveToFile(path);
  EXPECT_EQ(ReadFile(path).mid(4, 15), QByteArray("Quarlo20-CADSHB"));
  auto loaded = TGClass_Graphic::CreateRoot();
  loaded->LoadFromFileExt(path);  // the first check (graphic) fails with 1633, the second matches
  EXPECT_TRUE(loaded->IsLayout());
  EXPECT_EQ(loaded->GetGraphicObjects()->ElementCount(), 1);
  EXPECT_EQ(loaded->GetClassFileName(), path);
  // A copy is written as a graphic and becomes what it is asked to be.
  auto plain = loaded->GetCopyOfGraphic(false, false);
  EXPECT_FALSE(plain->IsLayout());
  EXPECT_TRUE(loaded->IsLayout());  // the source is a layout again
  auto layout = plain->GetCopyOfGraphic(true, false);
  EXPECT_TRUE(layout->IsLayout());
  EXPECT_NE(layout->SessionID, plain->SessionID);
  EXPECT_EQ(layout->GetGraphicObjects()->ElementCount(), 1);
  layout->SaveToFile(Path(QStringLiteral("copy.qlo")));
  EXPECT_EQ(ReadFile(Path(QStringLiteral("copy.qlo"))).mid(4, 15), QByteArray("Quarlo20-CADSHB"));
}

TEST_F(Graphic, VersionSixteenReadsEightBitTextsInTheSystemCodePage) {
  const QByteArray name("M\xFCller \xC4rger", 12);  // code page 1252
  const QByteArray bytes = Stream("Quarlo20-CADGRF", 16, [&](TSWriter& w) {
    w.WritePropertyHead(STag_String, 3);
    w.WriteWord16(quint16(name.size()));
    w.Write(name.constData(), name.size());
    return 1;
  });
  TQuarloStream s(bytes);
  graphic->LoadQuarloClassFromStream(s);
  EXPECT_EQ(graphic->Description(), QStringLiteral("Müller Ärger"));
  EXPECT_EQ(StreamStringMode(), 3);  // restored
  // Restored also when the reading fails.
  QByteArray broken = bytes;
  broken.chop(3);
  TQuarloStream b(broken);
  EXPECT_THROW(graphic->LoadQuarloClassFromStream(b), EQuarloError);
  EXPECT_EQ(StreamStringMode(), 3);
  EXPECT_EQ(graphic->Description(), QStringLiteral("Müller Ärger"));
}

TEST_F(Graphic, RefusedFilesGiveClearErrors) {
  struct Case {
    const char* what;
    QByteArray bytes;
    quint16 error;
    const char* text;  // a part of the error's lines
  } cases[] = {
      {"newer version", Stream("Quarlo20-CADGRF", 19, nullptr), 1627, "higher than 0.18"},
      // Version 15 and lower hold the old object model: a class stream marked so is damaged.
      {"old object model", Stream("Quarlo20-CADGRF", 15, nullptr), 0, "internal error (bad block)"},
      {"broken body", Stream("Quarlo20-CADGRF", 18, nullptr).left(26), 1631, "internal error (bad block)"},
      {"other kind", Stream("Quarlo20-LAYLST", 18, nullptr), 1633, "Quarlo20-CADSHB"},
      {"too short", QByteArray("\xB8\x0B\x0F", 3), 1633, "Quarlo20-CADSHB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto g = TGClass_Graphic::CreateRoot();
    g->SetDescription(QStringLiteral("kept"));
    TQuarloStream s(c.bytes);
    try {
      g->LoadQuarloClassFromStream(s);
      ADD_FAILURE() << "loaded";
    } catch (const EQuarloError& e) {
      if (c.error) {
        EXPECT_EQ(e.QXError(), c.error);
      }
      EXPECT_TRUE(ErrorLines(e).contains(QString::fromLatin1(c.text))) << ErrorLines(e).toStdString();
    }
    EXPECT_EQ(g->Description(), QStringLiteral("kept"));
    EXPECT_TRUE(g->IsNewGraph);
    EXPECT_EQ(FindStmIdfEntry(u"Quarlo20-CADGRF")->Idf.STM_LVLo, 18);  // load versions put back
  }
  // A missing file: 3692, with 1632.
  const QString missing = Path(QStringLiteral("missing.qgf"));
  try {
    graphic->LoadFromFileExt(missing);
    ADD_FAILURE() << "loaded";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 3692);
    EXPECT_TRUE(ErrorLines(e).contains(QStringLiteral("The file %1 does not exist.").arg(missing)));
    EXPECT_TRUE(ErrorLines(e).contains(QStringLiteral("Unable to open file %1.").arg(missing)));
  }
  EXPECT_TRUE(graphic->GetClassFileName().isEmpty());
}

TEST_F(Graphic, AFailedLoadLeavesTheDocumentAsItWas) {
  // A file whose element raises while it is declared.
  auto source = TGClass_Graphic::CreateRoot();
  Add(0, 0, 10, 10, 0, source->GetGraphicObjects());
  AddItemOf<TGClass_DocLoadTrap>(source->GetGraphicObjects());
  source->SetDescription(QStringLiteral("source"));
  const QString path = Path(QStringLiteral("trap.qgf"));
  source->SaveToFile(path);
  Add(100, 100, 50, 50);
  graphic->SetDescription(QStringLiteral("kept"));
  graphic->SaveToFile(Path(QStringLiteral("kept.qgf")));
  gRaiseOnLoad = true;
  try {
    graphic->LoadFromFileExt(path);
    ADD_FAILURE() << "loaded";
  } catch (const EQuarloError& e) {
    EXPECT_TRUE(ErrorLines(e).contains(QStringLiteral("internal error (bad block)")));
    EXPECT_TRUE(ErrorLines(e).contains(QStringLiteral("Unable to open file")));
  }
  EXPECT_EQ(graphic->Description(), QStringLiteral("kept"));
  ASSERT_EQ(graphic->GetGraphicObjects()->ElementCount(), 1);
  EXPECT_EQ(graphic->GetGraphicObjects()->Element(0)->GetBasic()->XPos(), 100);
  EXPECT_EQ(graphic->GetClassFileName(), Path(QStringLiteral("kept.qgf")));
  gRaiseOnLoad = false;
  graphic->LoadFromFileExt(path);
  EXPECT_EQ(graphic->Description(), QStringLiteral("source"));
  EXPECT_EQ(graphic->GetGraphicObjects()->ElementCount(), 2);
  EXPECT_EQ(graphic->GetGraphicObjects()->ParentQuarlo, graphic.get());
}

// A stored point, position or size beyond the page range (a damaged byte: 60 becoming
// -2147483588) would overflow the extents computed while the elements are declared. The file
// is refused as damaged and the document keeps what it held; a value at the range's edge loads.
TEST_F(Graphic, StoredCoordinatesBeyondThePageRangeAreRefused) {
  const qint32 far = MostStoredPageUnits + 1;
  struct Case {
    const char* what;
    std::function<void(TGClass_GraphicObjects*, qint32)> damage;  // stores the value
    qint32 value;
    bool loads;
  } cases[] = {
      {"polyline point y", [](TGClass_GraphicObjects* t, qint32 v) {
         auto* p = AddItemOf<TGClass_DrawPolyLine>(t);
         for (const QPoint& k : {QPoint(95, 60), QPoint(300, 200)}) p->PolyPoints()->AddSimplePoint(k);
         p->PolyPoints()->PointAt(0)->SetY(v);
       }, -2147483588, false},
      {"polyline point x", [](TGClass_GraphicObjects* t, qint32 v) {
         auto* p = AddItemOf<TGClass_DrawPolyLine>(t);
         for (const QPoint& k : {QPoint(95, 60), QPoint(300, 200)}) p->PolyPoints()->AddSimplePoint(k);
         p->PolyPoints()->PointAt(1)->SetX(v);
       }, far, false},
      {"polyline point at the edge", [](TGClass_GraphicObjects* t, qint32 v) {
         auto* p = AddItemOf<TGClass_DrawPolyLine>(t);
         for (const QPoint& k : {QPoint(95, 60), QPoint(300, 200)}) p->PolyPoints()->AddSimplePoint(k);
         p->PolyPoints()->PointAt(0)->SetY(v);
       }, -MostStoredPageUnits, true},
      {"line width", [](TGClass_GraphicObjects* t, qint32 v) { AddItemOf<TGClass_DrawLine>(t)->GetBasic()->SetXWide(v); },
       MostStoredPageSize + 1, false},
      // A width within twice the range, whose right end lies beyond it.
      {"line reaching beyond", [](TGClass_GraphicObjects* t, qint32 v) {
         auto* l = AddItemOf<TGClass_DrawLine>(t);
         l->GetBasic()->SetXPos(MostStoredPageUnits / 2);
         l->GetBasic()->SetXWide(v);
       }, MostStoredPageSize, false},
      {"line position", [](TGClass_GraphicObjects* t, qint32 v) { AddItemOf<TGClass_DrawLine>(t)->GetBasic()->SetYPos(v); },
       -far, false},
      {"circle radius", [](TGClass_GraphicObjects* t, qint32 v) { AddItemOf<TGClass_DrawCircle>(t)->GetBasic()->SetXWide(v); },
       std::numeric_limits<qint32>::max(), false},
      {"symbol height", [](TGClass_GraphicObjects* t, qint32 v) { AddItemOf<TGClass_DrawSymbol>(t)->GetBasic()->SetYWide(v); },
       std::numeric_limits<qint32>::min(), false},
      {"rectangle base point", [](TGClass_GraphicObjects* t, qint32 v) { AddItemOf<TGClass_DrawRectangle>(t)->GetBasic()->SetBasePX(v); },
       far, false},
      {"rectangle minimum height", [](TGClass_GraphicObjects* t, qint32 v) { AddItemOf<TGClass_DrawRectangle>(t)->GetBasic()->SetMinYWide(v); },
       MostStoredPageSize + 1, false},
      {"rectangle at the edge", [](TGClass_GraphicObjects* t, qint32 v) {
         auto* r = AddItemOf<TGClass_DrawRectangle>(t);
         r->GetBasic()->SetXPos(-v);
         r->GetBasic()->SetXWide(2 * v);
       }, MostStoredPageUnits, true},
      // Points far apart within the range: a width beyond the range of a position loads.
      {"polyline wider than a position", [](TGClass_GraphicObjects* t, qint32 v) {
         auto* p = AddItemOf<TGClass_DrawPolyLine>(t);
         for (const QPoint& k : {QPoint(-v, 60), QPoint(v, 200)}) p->PolyPoints()->AddSimplePoint(k);
       }, MostStoredPageUnits, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto source = TGClass_Graphic::CreateRoot();
    c.damage(source->GetGraphicObjects(), c.value);
    const QString path = Path(QStringLiteral("damaged.qgf"));
    source->SaveToFile(path);
    auto g = TGClass_Graphic::CreateRoot();
    Add(100, 100, 50, 50, 0, g->GetGraphicObjects());
    g->SetDescription(QStringLiteral("kept"));
    TQuarloStream s(ReadFile(path));
    try {
      g->LoadQuarloClassFromStream(s);
      EXPECT_TRUE(c.loads) << "loaded";
      EXPECT_EQ(g->GetGraphicObjects()->ElementCount(), 1);
    } catch (const EQuarloError& e) {
      EXPECT_FALSE(c.loads) << ErrorLines(e).toStdString();
      EXPECT_EQ(e.QXError(), QX_StreamBadBlock);
      EXPECT_TRUE(ErrorLines(e).contains(QStringLiteral("internal error (bad block)")));
      EXPECT_EQ(g->Description(), QStringLiteral("kept"));
      EXPECT_TRUE(g->IsNewGraph);
      ASSERT_EQ(g->GetGraphicObjects()->ElementCount(), 1);
      EXPECT_EQ(g->GetGraphicObjects()->Element(0)->GetBasic()->XPos(), 100);
    }
  }
}

// A polyline record of a saved document whose item count is given to the element list: its
// own records stand in the list, which takes elements only. The load leaves them out (once the first
// calculation met a null element there).
TEST_F(Graphic, AnElementsRecordsInTheElementListAreLeftOut) {
  auto source = TGClass_Graphic::CreateRoot();
  auto* poly = AddItemOf<TGClass_DrawPolyLine>(source->GetGraphicObjects());
  for (const QPoint& k : {QPoint(0, 0), QPoint(100, 200), QPoint(200, 0)}) poly->PolyPoints()->AddSimplePoint(k);
  poly->SetExtention();
  const QString good = Path(QStringLiteral("poly.qgf"));
  source->SaveToFile(good);
  QByteArray bytes = ReadFile(good);
  // The element list (class 116) holding the polyline (class 115): the polyline's item count
  // goes to the list, so that the polyline's records stand in the list.
  const qsizetype list = bytes.indexOf(QByteArray("\x74\x00\x01\x00\x00\x00\x01\x00\x73\x00", 10));
  ASSERT_GE(list, 2);
  const qsizetype at = list + 6;
  const quint8 items = quint8(bytes[at + 4]);
  ASSERT_GT(items, 1);  // its properties and children
  for (int i = 4; i < 8; ++i) bytes[at + i] = 0;
  bytes[list + 2] = char(1 + items);
  const QString damaged = Path(QStringLiteral("damaged.qgf"));
  WriteFile(damaged, bytes);
  Add(100, 100, 50, 50);
  // The records of a class foreign to the list are left out: the file loads, no element of the
  // list is a record, and the first calculation meets no null element.
  graphic->LoadFromFileExt(damaged);
  for (int i = 0; i < Tree()->ElementCount(); ++i) EXPECT_NE(Tree()->Element(i), nullptr);
  graphic->LoadFromFileExt(good);  // the file as saved loads and calculates
  ASSERT_EQ(Tree()->ElementCount(), 1);
  EXPECT_NE(QuarloDynCast<TGClass_DrawPolyLine>(Tree()->Element(0)), nullptr);
}

// Every class registered so that owners find it but never made (the abstract bases, the
// element base 110 among them), named by a collection item or a variant child of the
// document, is a damaged stream: 1631, and the target keeps what it held.
TEST_F(Graphic, AStreamNamingAClassNeverMadeIsRefused) {
  std::vector<quint16> abstract;
  for (quint32 id = 1; id <= 0xFFFF; ++id)
    if (TG_QuarloClass cls = QuarloClassRegistry().GetQuarloClass(quint16(id)); cls && !cls->Construct)
      abstract.push_back(quint16(id));
  ASSERT_NE(std::find(abstract.begin(), abstract.end(), quint16(110)), abstract.end());
  for (quint16 id : abstract) {
    SCOPED_TRACE(id);
    // A collection of any class with one item: 01 00 7303 01000000 01 00 <id> 00000000.
    QByteArray item = QByteArray::fromHex("0100730301000000010000000000000000");
    item[8] = char(id & 0xFF);
    item[9] = char(id >> 8);
    auto collection = TGClass_QuarloCollection::CreateRoot();
    collection->AddClassToCollection(TGClass_QuarloCollection::StaticClass());
    EXPECT_EQ(ErrorOf([&] { collection->LoadQuarloClassFromBytes(item); }), QX_StreamBadBlock);
    EXPECT_EQ(collection->Count(), 1);
    // A declared child of the document stored under that class is read as its declared
    // class (the master cross-section).
    const QByteArray child = Stream("Quarlo20-CADGRF", 18, [id](TSWriter& w) {
      w.WriteObjectHead(8, id, 0);
      return 1;
    });
    auto g = TGClass_Graphic::CreateRoot();
    TQuarloStream s(child);
    EXPECT_EQ(ErrorOf([&] { g->LoadQuarloClassFromStream(s); }), 0);
    EXPECT_NE(g->GetMasterCross(), nullptr);
  }
}

TEST_F(Graphic, AFailedSaveLeavesTheOldFile) {
  const QString path = Path(QStringLiteral("old.qgf"));
  WriteFile(path, "previous content");
  static TFileWriteStep failing;
  for (TFileWriteStep step : {TFileWriteStep::Open, TFileWriteStep::Write, TFileWriteStep::Flush,
                              TFileWriteStep::Close, TFileWriteStep::Rename}) {
    SCOPED_TRACE(int(step));
    failing = step;
    SetFileWriteFault([](TFileWriteStep s) { return s == failing ? ENOSPC : 0; });
    EXPECT_THROW(graphic->SaveToFile(path), EQuarloError);
    SetFileWriteFault(nullptr);
    EXPECT_EQ(ReadFile(path), QByteArray("previous content"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.qgf")});
    EXPECT_TRUE(graphic->IsNewGraph);  // not reported as saved
    EXPECT_TRUE(graphic->Description().isEmpty());
    EXPECT_TRUE(graphic->GetClassFileName().isEmpty());
  }
  graphic->SaveToFile(path);
  EXPECT_EQ(ReadFile(path).left(4), QByteArray("\xB8\x0B\x0F\x00", 4));
}

// Child 16 keeps the object-type definitions the frames' objects share: stored and read
// back with the document; clearing it without any frame object leaves it empty.
TEST_F(Graphic, TheObjectTypeDefinitionsAreKeptInChild16) {
  TGClass_ObjectTypeDefinitionsCache* cache = graphic->GetObjectTypeDefinitionsCache();
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(graphic->GetChildObject(16), cache);
  TQuarloPtr<TGClass_ObjectTypeDefinitions> defs = TGClass_ObjectTypeDefinitions::CreateRoot();
  defs->GetObjectTypes()->AddObjectType(QStringLiteral("BOHRUNG"));
  QString guid;
  IQuarloObjectTypeDefinitionsCache* shared = graphic.get();
  ASSERT_NE(shared->AddDifferentObjectTypeDefinitions(defs.get(), 0, guid), nullptr);
  ASSERT_FALSE(guid.isEmpty());
  TQuarloStream out;
  graphic->SaveQuarloClassToStream(out);
  auto back = TGClass_Graphic::CreateRoot();
  TQuarloStream in(out.Bytes());
  back->LoadQuarloClassFromStream(in);
  TGClass_ObjectTypeDefinitions* read = back->FindObjectTypeDefinitions(guid);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->HasObjectType(QStringLiteral("BOHRUNG"), false));
  back->ClearObjectTypeDefinitionsCache();
  EXPECT_EQ(back->GetObjectTypeDefinitionsCache()->Count(), 0) << "no frame object uses them";
}

TEST_F(Graphic, TheMasterCrossSectionIsThereAndStored) {
  ASSERT_NE(graphic->GetMasterCross(), nullptr);
  TGClass_Section* section = graphic->MasterCrossNeed();
  EXPECT_EQ(section, graphic->GetMasterCross());
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(graphic->MasterCrossNeed(), section);
  section->SetSectionName(QStringLiteral("A-A"));
  TQuarloStream out;
  graphic->SaveQuarloClassToStream(out);
  auto back = TGClass_Graphic::CreateRoot();
  TQuarloStream in(out.Bytes());
  back->LoadQuarloClassFromStream(in);
  ASSERT_NE(back->GetMasterCross(), nullptr);
  EXPECT_EQ(back->GetMasterCross()->SectionName(), QStringLiteral("A-A"));
  EXPECT_EQ(back->GetMasterCross()->SectionScenes()->Count(), 4) << "the default scenes";
}

TEST_F(Graphic, TheFirstCalculationResetsTheSelectionOnEveryPath) {
  TGClass_DocElement* good = Add(0, 0, 100, 100);
  TGClass_DocElement* bad = Add(200, 0, 100, 100);
  bad->Raise = true;  // a system error: listed, the others are calculated
  good->GetBasic()->SetSelected(true);
  graphic->Q4_CountSelected = 1;
  graphic->Q4_SelectedElement = good;
  graphic->CALC_Initialization();
  EXPECT_EQ(good->Calcs, 1);
  EXPECT_FALSE(good->GetBasic()->Selected());
  EXPECT_EQ(graphic->Q4_SelectedElement, nullptr);
  EXPECT_EQ(graphic->Q4_CountSelected, 0);
  EXPECT_TRUE(graphic->ExceptionStack.join(u'|').contains(QStringLiteral("calculation failed")));
  EXPECT_FALSE(graphic->IsInFirstCalculation());
  // Any other failure passes on; the selection is reset all the same.
  bad->Raise = false;
  bad->RaiseOther = true;
  good->GetBasic()->SetSelected(true);
  graphic->Q4_SelectedElement = good;
  EXPECT_THROW(graphic->CALC_Initialization(), std::runtime_error);
  EXPECT_FALSE(good->GetBasic()->Selected());
  EXPECT_EQ(graphic->Q4_SelectedElement, nullptr);
  EXPECT_FALSE(graphic->IsInFirstCalculation());
  // Outside the first calculation a system error passes on too.
  bad->RaiseOther = false;
  bad->Raise = true;
  EXPECT_THROW(graphic->CalcAllDraw(nullptr, false), EQuarloError);
}

TEST_F(Graphic, ClippedTexts) {
  FixedMeasurer measurer;
  auto font = TGClass_Font::CreateRoot();
  font->TextMeasurer = &measurer;
  TGClass_GraphicObjects* tree = Tree();
  EXPECT_EQ(graphic->OBJECTS_AddTextClipped(tree, 1, QString(), font.get(), 0, 0, 500), nullptr);
  EXPECT_EQ(tree->ElementCount(), 0);
  // A text that fits: one element, no "...".
  auto* fits = QuarloDynCast<TGClass_DrawText>(graphic->OBJECTS_AddTextClipped(tree, 1, QStringLiteral("short"), font.get(), 0, 0, 100000));
  ASSERT_NE(fits, nullptr);
  EXPECT_EQ(tree->ElementCount(), 1);
  EXPECT_EQ(fits->TextParams()->Text(), QStringLiteral("short"));
  // A long text: the longest prefix that, with "...", is narrower than the width.
  const qint32 width = fits->GetBasic()->XWide() * 2;  // about ten characters
  auto* clipped = QuarloDynCast<TGClass_DrawText>(
      graphic->OBJECTS_AddTextClipped(tree, 1, QStringLiteral("a rather long text"), font.get(), 0, 0, width));
  ASSERT_NE(clipped, nullptr);
  EXPECT_EQ(tree->ElementCount(), 2);
  const QString text = clipped->TextParams()->Text();
  EXPECT_TRUE(text.endsWith(QStringLiteral("..."))) << text.toStdString();
  EXPECT_LT(clipped->GetBasic()->XWide(), width);
  // One character more would not fit.
  const QString prefix = text.chopped(3);
  auto* longer = QuarloDynCast<TGClass_DrawText>(graphic->OBJECTS_AddText(
      tree, 0, 0, 1, QStringLiteral("a rather long text").left(prefix.size() + 1) + QStringLiteral("..."), 0, font.get()));
  EXPECT_GE(longer->GetBasic()->XWide(), width);
}

TEST_F(Graphic, FactoriesAppendTheirElements) {
  TGClass_GraphicObjects* tree = Tree();
  auto* r = QuarloDynCast<TGClass_DrawRectangle>(graphic->OBJECTS_AddRectangle(tree, 10, 20, 300, 400, 2, nullptr));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->GetBasic()->ElementRectangle().Left, 10);
  EXPECT_EQ(r->GetBasic()->YWide(), 400);
  EXPECT_EQ(r->GetBasic()->Layer(), 2);
  // A line takes position and size like every element: from (10, 20) 100 to the right.
  auto* line = QuarloDynCast<TGClass_DrawLine>(graphic->OBJECTS_AddLine(tree, 10, 20, 100, 0, 1, nullptr));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->StartPoint(), QPoint(10, 20));
  EXPECT_EQ(line->GetBasic()->XWide(), 100);
  EXPECT_EQ(line->GetBasic()->YWide(), 0);
  EXPECT_NE(graphic->OBJECTS_AddSymbol(tree, 0, 0, 100, 100, 1, nullptr), nullptr);
  EXPECT_EQ(tree->ElementCount(), 3);
  EXPECT_EQ(tree->Element(0), r);
}

// The documents of the objects shown in the frames are kept once for the whole document:
// every element reaches the same cache, and clearing it through an element empties it.
TEST_F(Graphic, ElementsShareTheDocumentsCacheOfTheirGraphic) {
  TGClass_GraphicObjects* tree = Tree();
  auto* a = QuarloDynCast<TGClass_GraphicElementar>(graphic->OBJECTS_AddRectangle(tree, 0, 0, 10, 10, 0, nullptr));
  auto* b = QuarloDynCast<TGClass_GraphicElementar>(graphic->OBJECTS_AddLine(tree, 0, 0, 10, 0, 0, nullptr));
  ASSERT_TRUE(a && b);
  TGClass_DocumentsOfObjects* cache = a->DOCUMENTS_GetADCObjectsCache();
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(static_cast<TG_Quarlo*>(cache), graphic->GetADCObjectsCache());
  EXPECT_EQ(b->DOCUMENTS_GetADCObjectsCache(), cache);
  cache->AddDocumentsOfObject(QStringLiteral("P00001"), QStringLiteral("P000010001000000"));
  EXPECT_EQ(cache->Entries().size(), 1);
  b->DOCUMENTS_ClearDocumentsCache();
  EXPECT_TRUE(cache->Entries().isEmpty());
  auto other = TGClass_Graphic::CreateRoot();
  EXPECT_NE(other->GetADCObjectsCache(), nullptr);
  EXPECT_NE(other->GetADCObjectsCache(), static_cast<TG_Quarlo*>(cache));
}

TEST_F(Graphic, LayersAndQueries) {
  TGClass_Layers* layers = graphic->GetGraphicLayers()->GetLayers();
  // Define with 0 always adds; with an existing number it renames and ignores the option.
  const qint32 a = graphic->LAYER_Define(0, QStringLiteral("Sections"), lob_SectionObjectLayer);
  const qint32 b = graphic->LAYER_Define(0, QStringLiteral("Sections"), -1);
  EXPECT_NE(a, b);
  EXPECT_EQ(graphic->LAYER_Define(b, QStringLiteral("Notes"), lob_SitePlanLayer), b);
  EXPECT_EQ(graphic->LAYER_GetName(b), QStringLiteral("Notes"));
  EXPECT_FALSE(graphic->LAYER_IsSitePlanLayer(b));
  EXPECT_TRUE(graphic->LAYER_IsSectionObjectLayer(a));
  EXPECT_EQ(graphic->LAYER_NumberByName(QStringLiteral("notes")), b);
  EXPECT_EQ(graphic->LAYER_NumberByName(QStringLiteral("none")), -1);
  // Layer numbers are bytes: with 1 to 255 taken a new layer is refused, none numbered 0 made.
  while (layers->GetFirstFree() != 0) graphic->LAYER_Define(0, QStringLiteral("More"), lob_SectionObjectLayer);
  const qsizetype full = layers->Count();
  EXPECT_EQ(graphic->LAYER_Define(0, QStringLiteral("One too many"), lob_SectionObjectLayer), -1);
  EXPECT_EQ(layers->Count(), full);
  EXPECT_FALSE(graphic->LAYER_IsSectionObjectLayer(0));
  // A section-object layer is never editable, not even when active.
  graphic->GetGraphicLayers()->SetActLayer(quint8(a));
  EXPECT_FALSE(graphic->LAYER_IsEditable(a));
  graphic->GetGraphicLayers()->SetActLayer(quint8(b));
  EXPECT_TRUE(graphic->LAYER_IsEditable(b));
  EXPECT_FALSE(graphic->LAYER_IsEditable(1));
  graphic->GetGraphicLayers()->SetUseAllLayers(true);
  EXPECT_TRUE(graphic->LAYER_IsEditable(1));
  graphic->LAYER_Delete(a);
  EXPECT_EQ(layers->ByNumber(a), nullptr);
  // The extent of the selection.
  graphic->GetGraphicLayers()->SetUseAllLayers(false);
  graphic->GetGraphicLayers()->SetActLayer(1);
  TGClass_DocElement* e1 = Add(100, 200, 300, 400);
  TGClass_DocElement* e2 = Add(50, 500, 100, 600);
  TGClass_DocElement* other = Add(0, 0, 5000, 5000, 0, nullptr, quint8(b));
  const TIntRect none = graphic->INFO_GetExtent();
  EXPECT_EQ((QList<qint32>{none.Left, none.Top, none.Right, none.Bottom}), (QList<qint32>{-1, -1, -1, -1}));
  for (auto* e : {e1, e2, other}) e->GetBasic()->SetSelected(true);
  const TIntRect r = graphic->INFO_GetExtent();  // not the element on another layer
  EXPECT_EQ((QList<qint32>{r.Left, r.Top, r.Right, r.Bottom}), (QList<qint32>{50, 200, 400, 1100}));
  // Arranging a layer to the front and deleting it.
  EXPECT_TRUE(graphic->OBJECTS_ArangeElementsForward(qint32(b)));
  EXPECT_EQ(Tree()->Element(2), other);
  graphic->OBJECTS_DeleteByLayer(1);
  EXPECT_EQ(Tree()->ElementCount(), 1);
}

// Deleting a layer's elements takes them at the top level and inside groups, keeps the other
// elements and leaves none of the deleted ones in the selection.
TEST_F(Graphic, DeletingByLayerTakesGroupMembersAndClearsTheirSelection) {
  TGClass_DocElement* keep = Add(0, 0, 10, 10, 0, nullptr, 2);
  TGClass_DocElement* gone = Add(20, 0, 10, 10, 0, nullptr, 5);
  auto* group = AddItemOf<TGClass_GraphicGroup>(Tree());
  group->GetBasic()->SetLayer(2);
  TGClass_DocElement* memberKept = Add(0, 50, 10, 10, 0, group->GetGroupObjects(), 2);
  TGClass_DocElement* memberGone = Add(20, 50, 10, 10, 0, group->GetGroupObjects(), 5);
  TGClass_DocElement* memberFixed = Add(40, 50, 10, 10, 0, group->GetGroupObjects(), 5);
  memberKept->AddStyle(gs_DeleteInGroup);
  memberGone->AddStyle(gs_DeleteInGroup);
  memberFixed->RemoveStyle(gs_DeleteInGroup);  // may not be deleted inside its group
  graphic->Q4_MultiSelected->SelectedObjects = {gone, memberGone, keep};
  graphic->Q4_SingleSelectedGroup = nullptr;
  graphic->Q4_SelectedElement = memberGone;
  graphic->OBJECTS_DeleteByLayer(5);
  ASSERT_EQ(Tree()->ElementCount(), 2);
  EXPECT_EQ(Tree()->Element(0), keep);
  EXPECT_EQ(Tree()->Element(1), group);
  ASSERT_EQ(group->GetGroupObjects()->ElementCount(), 2);
  EXPECT_EQ(group->GetGroupObjects()->Element(0), memberKept);
  EXPECT_EQ(group->GetGroupObjects()->Element(1), memberFixed);
  EXPECT_EQ(graphic->Q4_SelectedElement, nullptr);
  EXPECT_EQ(graphic->Q4_MultiSelected->SelectedObjects, (QList<TGClass_GraphicElementar*>{keep}));
}

TEST_F(Graphic, SelectorsWithoutHandlerAreDropped) {
  TGClass_GraphicQVClasses* classes = graphic->GetQVConfig()->GetGraphicQVClasses();
  auto offer = [&](TG_QuarloClass cls) {
    AddItemOf<TGClass_GraphicQVClass>(classes)->SetQVClassID(
        quint16(QuarloClassRegistry().EntryByName(cls->Name)->QuarloClassGUID));
  };
  offer(TGClass_QVC_ScaleParamsVerScale::StaticClass());
  offer(TGClass_QVC_Layers::StaticClass());
  graphic->QView_RefreshClasses();
  EXPECT_EQ(classes->QVConfigs()->Count(), 0);  // nothing handles either
  // A quick-setting layer makes the layer collection handle the layer selector.
  graphic->GetGraphicLayers()->GetLayers()->ByNumber(1)->SetQuickSetting(true);
  graphic->QView_RefreshClasses();
  ASSERT_EQ(classes->QVConfigs()->Count(), 1);
  EXPECT_NE(QuarloDynCast<TGClass_QVC_Layers>(classes->QVConfigs()->CollectionItemClass(0)), nullptr);
}

}  // namespace
