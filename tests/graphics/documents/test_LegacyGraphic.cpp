// Graphics of old program versions: legacy objects built in memory and converted, the old
// documents of the fixtures read through the document load, embedded graphics and their
// nesting limit, and the old user palettes.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QScopeGuard>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "graphics/documents/TG_LayoutLists.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_SectionObjects.h"
#include "graphics/sections/TG_SectionParams.h"
#include "graphics/sections/TG_SectionScenes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/columns/pictures/TG_Pictures.h"
#include "graphics/documents/TG_EMFWriter.h"
#include "graphics/documents/TG_LegacyGraphic.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_DrawSymbol.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/elements/TG_GraphicElementAttributes.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Sign.h"
#include "legacy/Quarlo.LegacyGraphicRecords.h"
#include "legacy/Quarlo.LegacyGraphics.h"
#include "legacy/Quarlo.LegacyLocationObjects.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "legacy/Quarlo.LegacyStreams.h"
#include "platform/DeviceContext.h"
#include "support/MagickColours.h"
#include "support/TestPaths.h"
#include "support/TestPictureFolder.h"

namespace {

// The legacy object model and the sign-drawing headers share names: this test includes
// neither the document test support nor the sign libraries.
class LegacyGraphic : public ::testing::Test {
 protected:
  // Runs before each test body, so each test starts with an empty graphic of its own. The string
  // resources are loaded only if none are there yet, because they outlive a single test. The
  // language scope is opened before the graphic is made, so the graphic is already created under
  // English.
  void SetUp() override {
    RegisterGraphicDocumentClasses();
    if (!StringResources()) LoadAllStringResources();
    english.emplace(gstr_english);
    graphic = TGClass_Graphic::CreateRoot();
  }
  // Reads through the member on each call, so it follows the graphic when a test replaces it.
  TGClass_GraphicObjects* Tree() const { return graphic->GetGraphicObjects(); }
  // Optional because the scope has to be opened in SetUp, after the string resources are loaded,
  // and not when the fixture is constructed. Members are destroyed in reverse order, so the
  // graphic goes first and the language scope ends after it.
  std::optional<TUserLanguageScope> english;
  TQuarloPtr<TGClass_Graphic> graphic;
  // Builds the smallest document the tests need: a name, which the conversion hands on as the
  // description, and an empty layer collection, so that a test can insert layers at once. There
  // are no elements and no SchnittParams until a test adds them.
  static std::unique_ptr<TQL_Coll> NewDocument() {
    auto d = std::make_unique<TQL_Coll>();
    d->LongName = QStringLiteral("Old");
    d->GraphLayer = std::make_unique<TQLO_Layers>();
    return d;
  }
  // Returns a raw pointer that nothing in the fixture deletes: the caller has to pass it on at
  // once, as the tests do through Wrapper or Insert. T and AKind are independent, so the caller
  // must choose a kind that suits the class; a TQLO_ERectangle, for example, goes with
  // QLOT_Quarlo3DrawRectangle.
  template <class T>
  static T* Element(quint8 AKind, qint32 x, qint32 y) {
    auto* e = new T;
    e->Ident = AKind;
    e->XPos = x;
    e->YPos = y;
    return e;
  }
  // A wrapper (or group) of kind AKind holding AItems.
  static TQLO_EGroup* Wrapper(quint8 AKind, std::initializer_list<TSObject*> AItems) {
    // The wrapper itself sits at 0,0, so it adds no offset of its own to the positions the tests
    // expect of the converted elements.
    auto* g = Element<TQLO_EGroup>(AKind, 0, 0);
    g->TheObjects = std::make_unique<TQLO_GroupElements>();
    for (TSObject* item : AItems) g->TheObjects->Insert(item);
    return g;
  }
  // Casts to the common element base. Tests that need a concrete class cast the result again and
  // check that second cast for null, which also proves which class the conversion created.
  TGClass_GraphicElementar* Top(int i) const { return QuarloDynCast<TGClass_GraphicElementar>(Tree()->CollectionItemClass(i)); }
};

// Converts one document holding three top-level wrappers and checks the document fields, the
// layers and the tree. Two elements remain: the rectangle, and the group with just its own
// rectangle.
TEST_F(LegacyGraphic, TheDocumentItsLayersAndTheElementTree) {
  auto old = NewDocument();
  old->LListID = 4;
  old->LayoutType = 1;
  old->ActLayer = 2;
  for (quint8 n : {quint8(1), quint8(2)}) {
    auto* l = new TQLO_Layer;
    l->Number = n;
    l->Name = QStringLiteral("L%1").arg(n);
    // Layer 1 gets option value 1 and layer 2 gets 0. The visibility checks below expect exactly
    // this difference, so the flag has to be read per layer.
    l->Options = n == 1 ? 1 : 0;
    old->GraphLayer->Insert(l);
  }
  auto* rect = Element<TQLO_ERectangle>(QLOT_Quarlo3DrawRectangle, 5, 7);
  // The group rectangle's corner is added to the element's own position: 100 + 5 gives the
  // expected X of 105, and 200 + 7 gives the Y of 207.
  rect->GroupRect = TSRect{100, 200, 0, 0};
  rect->XWide = 30;
  // The count says two signs although three are filled in below. The third, {13, 4}, must
  // therefore be ignored, and the converted third sign has to keep its default.
  rect->DrawParam.FillSign.MainSignC = 2;
  rect->DrawParam.FillSign.MainSign[0] = {11, 2};
  rect->DrawParam.FillSign.MainSign[1] = {12, 3};
  rect->DrawParam.FillSign.MainSign[2] = {13, 4};
  // The value has a bit above the low byte on purpose: 0x103 must arrive as pen style 3, with the
  // 0x100 part dropped and no extended pen switched on.
  rect->DrawParam.PenInd = 0x103;
  rect->DrawParam.PenColor = 0xFF;
  old->Insert(Wrapper(QLOT_DrawRectangle, {rect}));
  // A column wrapper of the old kind 29 outside a frame: dropped.
  old->Insert(Wrapper(QLOT_Quarlo3DrawLog, {Element<TQLO_ERectangle>(QLOT_Quarlo3DrawRectangle, 0, 0)}));
  // A group holding a rectangle and a group: the inner group goes with its contents.
  old->Insert(Wrapper(QLOT_GraphicGroup, {Element<TQLO_ERectangle>(QLOT_Quarlo3DrawRectangle, 1, 1),
                                          Wrapper(QLOT_GraphicGroup, {Element<TQLO_ERectangle>(QLOT_Quarlo3DrawRectangle, 2, 2)})}));
  AssignLegacyGraphic(*old, *graphic);
  EXPECT_EQ(graphic->LListID(), 4);
  EXPECT_EQ(graphic->Description(), QStringLiteral("Old"));
  EXPECT_TRUE(graphic->IsLodeportPrint());
  EXPECT_EQ(graphic->GetGraphicLayers()->Layers()->Count(), 2);
  EXPECT_EQ(graphic->ActLayer(), 2);
  EXPECT_TRUE(graphic->LAYER_IsVisible(1));
  EXPECT_FALSE(graphic->LAYER_IsVisible(2));
  // Three wrappers went in and two elements come out, since the one of kind 29 is dropped. ASSERT
  // is used because the code below indexes entries 0 and 1.
  ASSERT_EQ(Tree()->Count(), 2);
  auto* r = QuarloDynCast<TGClass_DrawRectangle>(Top(0));
  ASSERT_NE(r, nullptr);
  // The converted element carries the wrapper's kind, QLOT_DrawRectangle, and not
  // QLOT_Quarlo3DrawRectangle of the old element inside it.
  EXPECT_EQ(r->GetBasic()->GetIdent(), QLOT_DrawRectangle);
  EXPECT_EQ(r->GetBasic()->XPos(), 105);
  EXPECT_EQ(r->GetBasic()->YPos(), 207);
  EXPECT_EQ(r->GetBasic()->XWide(), 30);
  TGClass_MergedSign* defs = r->SignOutLine()->Sign()->SignDefs();
  // An untouched sign object supplies the default values for the comparison of the third sign, so
  // the test doesn't hard-code them.
  const TQuarloPtr<TGClass_MergedSign> fresh = TGClass_MergedSign::CreateRoot();
  EXPECT_EQ(defs->MainSign1()->Index(), 11);
  EXPECT_EQ(defs->MainSign1()->Intensity(), 2);
  EXPECT_EQ(defs->MainSign2()->Index(), 12);
  EXPECT_EQ(defs->MainSign3()->Index(), fresh->MainSign3()->Index());
  EXPECT_EQ(defs->MainSign3()->Intensity(), fresh->MainSign3()->Intensity());
  EXPECT_TRUE(r->SignOutLine()->Sign()->Colors()->UserDefined());
  EXPECT_EQ(r->SignOutLine()->OutLine()->Style(), 3);
  EXPECT_EQ(r->SignOutLine()->OutLine()->Color(), 0xFF);
  EXPECT_FALSE(r->SignOutLine()->OutLine()->ExtendedPen());
  auto* g = QuarloDynCast<TGClass_GraphicGroup>(Top(1));
  ASSERT_NE(g, nullptr);
  // The old group held a rectangle and an inner group. A count of 1 shows that the inner group was
  // neither kept nor flattened into the outer one.
  ASSERT_EQ(g->GetGroupObjects()->Count(), 1);
  // Sort numbers start at 1 and run without a gap over the elements that were kept: the dropped
  // wrapper stood between these two, yet the group gets 2 and not 3.
  EXPECT_EQ(Top(0)->SortID, 1);
  EXPECT_EQ(Top(1)->SortID, 2);
}

// The attribute values of an old line or polyline (a record of field index and text pairs)
// become the element's attribute record, of the element's attribute kind; an element without
// old values, or with values of another kind of object, keeps an empty record.
TEST_F(LegacyGraphic, LinesAndPolylinesKeepTheirAttributeValues) {
  // Builds an old attribute record from index and text pairs. The result is a raw pointer, which
  // the callers give straight to AttrDS.reset, so the old element owns it.
  const auto values = [](std::initializer_list<std::pair<qint16, const char*>> APairs) {
    auto* record = new TSVO_Liste;
    record->Data = std::make_unique<TColl>();
    for (const auto& [index, text] : APairs) {
      auto* e = new TSVO_ListEntry;
      e->Idx = index;
      e->HDat = QString::fromLatin1(text);
      record->Data->Insert(e);
    }
    return record;
  };
  auto old = NewDocument();
  auto* line = Element<TQLO_ELine>(QLOT_Quarlo3DrawLine, 0, 0);
  // Index 1 is left out and must read back as an empty text, which shows that values go by index
  // and not by their place in the list: "12.5" is the second entry but belongs to field 2. The
  // entry with index -1 names no field and must be dropped without harm.
  line->AttrDS.reset(values({{0, "Fence"}, {2, "12.5"}, {-1, "dropped"}}));
  old->Insert(Wrapper(QLOT_DrawLine, {line}));
  auto* poly = Element<TQLO_EPolyline>(QLOT_Quarlo3DrawPolyLine, 0, 0);
  poly->PP = std::make_unique<TColl>();
  for (qint32 x : {0, 10, 20}) {
    auto* p = new TQLO_EPolyPoint;
    p->X = x;
    poly->PP->Insert(p);
  }
  poly->AttrDS.reset(values({{1, "Ditch"}}));
  old->Insert(Wrapper(QLOT_DrawPolyLine, {poly}));
  auto* plain = Element<TQLO_ELine>(QLOT_Quarlo3DrawLine, 0, 0);
  old->Insert(Wrapper(QLOT_DrawLine, {plain}));
  auto* foreign = Element<TQLO_ELine>(QLOT_Quarlo3DrawLine, 0, 0);
  // A layer object stands where an attribute record is expected. The conversion has to check the
  // class of the object before it reads it as a list, and must leave this element with an empty
  // record.
  foreign->AttrDS = std::make_unique<TQLO_Layer>();
  old->Insert(Wrapper(QLOT_DrawLine, {foreign}));
  AssignLegacyGraphic(*old, *graphic);
  ASSERT_EQ(Tree()->Count(), 4);
  const auto attributes = [&](int i) { return QuarloDynCast<TGClass_GraphicElementAttributes>(Top(i)->GetAttributes()); };
  // All four elements need an attribute object, including the two without usable values. The
  // checks below dereference these pointers, so a missing one has to end the test here.
  for (int i = 0; i < 4; ++i) ASSERT_NE(attributes(i), nullptr) << i;
  TGClass_Record* r = attributes(0)->GetAttributeRecord();
  EXPECT_EQ(r->GetValue(0), QStringLiteral("Fence"));
  EXPECT_EQ(r->GetValue(1), QString());
  EXPECT_EQ(r->GetValue(2), QStringLiteral("12.5"));
  EXPECT_EQ(attributes(0)->AttributeType, Top(0)->ATTRIBUTES_GetType());
  EXPECT_EQ(attributes(1)->GetAttributeRecord()->GetValue(1), QStringLiteral("Ditch"));
  EXPECT_EQ(attributes(1)->AttributeType, Top(1)->ATTRIBUTES_GetType());
  // The comparison above would also hold if both sides were 0, so this makes sure that a real
  // attribute kind was set.
  EXPECT_NE(attributes(1)->AttributeType, 0);
  EXPECT_TRUE(attributes(2)->IsEmpty());
  EXPECT_TRUE(attributes(3)->IsEmpty());
}

// An old line whose position and size, or a polyline whose points, lie beyond the page range
// is a damaged document: the conversion refuses it with the stream's read error before its
// extent is computed (which would overflow), as a stored element of today's form is refused.
TEST_F(LegacyGraphic, ElementsBeyondThePageRangeRefuseTheDocument) {
  // In the first case position plus width is -889192438 - 2063597568 = -2952790006, below the
  // qint32 minimum of -2147483648. In the second the sum is 2000000100, which still fits the type,
  // so a mere overflow check would miss it. In the third the points at 20 and -2147483638 lie
  // 2147483658 apart, 11 more than the qint32 maximum.
  const struct {
    const char* What;
    qint32 X, Wide;
    bool Poly;
  } cases[] = {{"far position", -889192438, -2063597568, false},
               {"wide line", 100, 2000000000, false},
               {"polyline points far apart", -2147483638, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    auto old = NewDocument();
    if (c.Poly) {
      auto* poly = Element<TQLO_EPolyline>(QLOT_Quarlo3DrawPolyLine, 0, 0);
      poly->PP = std::make_unique<TColl>();
      // The harmless point comes first, so the refusal can't depend on the first point alone; the
      // distance between the two is what overflows.
      for (qint32 x : {20, c.X}) {
        auto* p = new TQLO_EPolyPoint;
        p->X = x;
        poly->PP->Insert(p);
      }
      old->Insert(Wrapper(QLOT_DrawPolyLine, {poly}));
    } else {
      auto* line = Element<TQLO_ELine>(QLOT_Quarlo3DrawLine, c.X, 0);
      line->XWide = c.Wide;
      line->YWide = 5;
      old->Insert(Wrapper(QLOT_DrawLine, {line}));
    }
    // A new target for each case, so that nothing a refused conversion may have written carries
    // over into the next one.
    graphic = TGClass_Graphic::CreateRoot();
    try {
      AssignLegacyGraphic(*old, *graphic);
      // Reached only if the conversion returned normally. ADD_FAILURE records the failure without
      // leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "converted";
    } catch (const EQuarloError& e) {
      // The error number is checked too, because another EQuarloError raised for some other reason
      // would also land in this handler.
      EXPECT_EQ(e.QXError(), 1631);
    }
  }
}

// Covers the font conversion by direct calls first, then one text and two symbols through a whole
// document.
TEST_F(LegacyGraphic, FontsTextsAndSymbols) {
  const struct {
    qint32 Height, Escapement, Weight;
    quint16 Size, Angle;
    // The values sit on the edges of the rules. Heights -16 and -32 give 12 and 24 points, that is
    // 16 * 72 / 96 and 32 * 72 / 96. An angle of 3600 tenths of a degree is a full turn and
    // becomes 0, while 3599 stays. Weight 400 is not bold, 401 already is.
    bool Bold;
  } fonts[] = {{-16, 3600, 400, 12, 0, false}, {-16, 450, 700, 12, 450, true}, {-32, 3599, 401, 24, 3599, true}};
  for (const auto& c : fonts) {
    TSLogFont old;
    old.lfHeight = c.Height;
    old.lfEscapement = c.Escapement;
    old.lfWeight = c.Weight;
    old.lfFaceName = QStringLiteral("Arial");
    // The old face name may carry leftovers behind a zero character. The converted name must end
    // at that zero, so "Arial", zero, "rest" has to give "Arial".
    old.lfFaceName.append(QChar(0));
    old.lfFaceName.append(QStringLiteral("rest"));
    const TQuarloPtr<TGClass_Font> font = TGClass_Font::CreateRoot();
    AssignLegacyFont(old, 0x123456, *font);
    EXPECT_EQ(font->FontSize(), c.Size) << c.Height;
    EXPECT_EQ(font->FontAngle(), c.Angle) << c.Escapement;
    EXPECT_EQ(font->FontBold(), c.Bold) << c.Weight;
    EXPECT_EQ(font->FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(font->FontColor(), 0x123456);
  }
  auto old = NewDocument();
  auto* text = Element<TQLO_EText>(QLOT_Quarlo3DrawText, 0, 0);
  text->TextParam.TheText = QStringLiteral("Hallo");
  text->TextParam.TheAlign = 5;
  // Background mode 0 means a transparent background, which the check on the font's Transparent
  // expects below.
  text->TextParam.BackMode = 0;
  text->TextParam.TrcNumb = 2;
  text->TextParam.TheFont.lfHeight = -16;
  old->Insert(Wrapper(QLOT_DrawText, {text}));
  // Two symbols that differ in their background mode alone, so the difference in transparency
  // checked below can come from nothing else.
  for (quint8 mode : {quint8(0), quint8(1)}) {
    auto* s = Element<TQLO_ESymbol>(QLOT_Quarlo3Symbol, 0, 0);
    s->DrawParam.SymbTab = QStringLiteral("TSYM");
    s->DrawParam.SymbNr = 4;
    s->DrawParam.BackMode = mode;
    old->Insert(Wrapper(QLOT_DrawSymbol, {s}));
  }
  AssignLegacyGraphic(*old, *graphic);
  ASSERT_EQ(Tree()->Count(), 3);
  auto* t = QuarloDynCast<TGClass_DrawText>(Top(0));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->TextO()->TextParams()->Text(), QStringLiteral("Hallo"));
  EXPECT_EQ(t->TextO()->TextParams()->Translation(), 2);
  EXPECT_EQ(t->TextO()->Font()->TextAlign(), 5);
  EXPECT_TRUE(t->TextO()->Font()->Transparent());
  for (int i : {1, 2}) {
    auto* s = QuarloDynCast<TGClass_DrawSymbol>(Top(i));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Symbol()->SymbolDefs()->SymbTab(), QStringLiteral("TSYM"));
    EXPECT_EQ(s->Symbol()->SymbolDefs()->Index(), 4);
    EXPECT_EQ(s->Symbol()->SignOutLine()->Sign()->SignDefs()->SignType(), FTQL_Brush);
    // Symbol 1 in the tree was built with mode 0 and must be transparent; symbol 2 was built with
    // mode 1 and must not be. The message turns the tree index back into the mode.
    EXPECT_EQ(s->Symbol()->SignOutLine()->Sign()->Colors()->Transparent(), i == 1) << "BackMode " << i - 1;
  }
}

TEST_F(LegacyGraphic, EmbeddedGraphicsAndTheirNestingLimit) {
  // A chain of documents each embedding the next one in a picture, deeper than the limit.
  std::unique_ptr<TQL_Coll> innermost = NewDocument();
  innermost->LongName = QStringLiteral("Level %1").arg(MaxLegacyGraphicNesting + 2);
  // Built from the inside out. The document made before the loop is level limit + 2, the loop adds
  // levels limit + 1 down to 0, so the chain has limit + 3 documents and is sure to pass the
  // limit.
  for (int level = MaxLegacyGraphicNesting + 1; level >= 0; --level) {
    auto outer = NewDocument();
    outer->LongName = QStringLiteral("Level %1").arg(level);
    auto* p = Element<TQLO_EPicture>(QLOT_Quarlo3DrawPicture, 0, 0);
    p->PictParam.BildType = 3;
    // The document built so far moves into the picture of the next outer one, which then owns it.
    // After the loop the variable named innermost therefore holds the outermost document, "Level
    // 0".
    p->PictParam.AnQuarlo = std::move(innermost);
    // This old flag is what the KeepAspect check below expects to find again.
    p->PictParam.OriXYLen = 1;
    outer->Insert(Wrapper(QLOT_DrawPicture, {p}));
    innermost = std::move(outer);
  }
  AssignLegacyGraphic(*innermost, *graphic);
  // The outermost document has a single element, the picture with the rest of the chain inside it.
  auto* picture = QuarloDynCast<TGClass_DrawPicture>(Top(0));
  ASSERT_NE(picture, nullptr);
  TGClass_PictureDataSource* source = picture->Picture()->PictureDataSource();
  EXPECT_EQ(source->PictureType(), gpt_quarlo);
  EXPECT_TRUE(picture->Picture()->PictureDrawOptions()->KeepAspect());
  ASSERT_NE(source->PictureData(), nullptr);
  // The picture holds the converted document as a class stream.
  auto inner = TGClass_Graphic::CreateRoot();
  TQuarloStream s(source->PictureData()->Bytes());
  inner->LoadQuarloClassFromStream(s);
  // The picture of level 0 must hold level 1. This fails if the conversion stored the wrong
  // document of the chain or an empty one.
  EXPECT_EQ(inner->Description(), QStringLiteral("Level 1"));
  // The level beyond the limit is left out and named in the exception list.
  ASSERT_FALSE(graphic->ExceptionStack.isEmpty());
  // Looks for the number and not for a whole sentence, so the wording of the message can change
  // without breaking the test.
  EXPECT_TRUE(graphic->ExceptionStack.first().contains(QString::number(MaxLegacyGraphicNesting)));
}

TEST_F(LegacyGraphic, APictureOfImageDataKeepsTheImagesOwnFormat) {
  // The type byte of the old picture data names the format (in the order of the stored formats);
  // a byte beyond them leaves the format unknown.
  struct TCase {
    quint8 OldType;
    TGraphImageFormat Expected;
  };
  // The first four cases cast the current format constant straight to the old type byte, which
  // pins both numberings together: reordering the enum would break the reading of old pictures.
  // The value 200 stands for a byte outside the known formats.
  for (const TCase& c : {TCase{gifmt_png, gifmt_png}, TCase{gifmt_jpg, gifmt_jpg}, TCase{gifmt_bmp, gifmt_bmp},
                         TCase{gifmt_tif, gifmt_tif}, TCase{200, gifmt_unknown}}) {
    SCOPED_TRACE(int(c.OldType));
    auto old = NewDocument();
    auto* p = Element<TQLO_EPicture>(QLOT_Quarlo3DrawPicture, 0, 0);
    p->PictParam.BildType = 4;
    p->PictParam.AnJPG.PictureType = c.OldType;
    // These bytes are no real image, so the expected format can come from the type byte alone, and
    // the data has to pass through unchanged without being decoded.
    p->PictParam.AnJPG.Data = QByteArray("picture bytes");
    old->Insert(Wrapper(QLOT_DrawPicture, {p}));
    auto g = TGClass_Graphic::CreateRoot();
    AssignLegacyGraphic(*old, *g);
    ASSERT_EQ(g->GetGraphicObjects()->Count(), 1);
    auto* picture = QuarloDynCast<TGClass_DrawPicture>(g->GetGraphicObjects()->CollectionItemClass(0));
    ASSERT_NE(picture, nullptr);
    TGClass_PictureDataSource* source = picture->Picture()->PictureDataSource();
    EXPECT_EQ(source->PictureType(), gpt_mcm);
    EXPECT_EQ(source->PictureSubType(), c.Expected);
    ASSERT_NE(source->PictureData(), nullptr);
    EXPECT_EQ(source->PictureData()->Bytes(), QByteArray("picture bytes"));
  }
}

// An old picture of a missing image-list file shows the program's picture for missing files
// (an enhanced metafile); a program without one leaves the metafile picture empty.
TEST_F(LegacyGraphic, APictureOfAMissingFileShowsTheProgramsPlaceholder) {
  // A plain red square, recorded as drawing commands: a single colour is easy to find again in the
  // rendered result.
  QPicture placeholder;
  {
    QPainter p(&placeholder);
    p.fillRect(QRect(0, 0, 100, 100), QColor(255, 0, 0));
  }
  const QByteArray emf = PictureToEMF(placeholder, QSize(2646, 2646));
  const auto convert = [&] {
    auto old = NewDocument();
    auto* p = Element<TQLO_EPicture>(QLOT_Quarlo3DrawPicture, 0, 0);
    // This type refers to an image-list file. No file is named here, so the conversion has to fall
    // back on the placeholder.
    p->PictParam.BildType = 2;
    p->XWide = 200;
    p->YWide = 200;
    old->Insert(Wrapper(QLOT_DrawPicture, {p}));
    auto g = TGClass_Graphic::CreateRoot();
    AssignLegacyGraphic(*old, *g);
    return g;
  };
  // Returns null if the element is not a picture, so callers check the result before use. The
  // pointer belongs to the graphic passed in, which has to stay alive as long as the source is
  // used.
  const auto source = [](TGClass_Graphic& G) {
    auto* picture = QuarloDynCast<TGClass_DrawPicture>(G.GetGraphicObjects()->CollectionItemClass(0));
    return picture ? picture->Picture()->PictureDataSource() : nullptr;
  };
  // A copy and not a reference: the setting is shared by the whole process and is changed twice
  // below.
  const QByteArray before = LegacyMissingFilePicture();
  // Restores the setting on every way out of the test, including a failed ASSERT and the
  // GTEST_SKIP calls, which return early. Without it, later tests in the same process would see
  // the red square.
  const auto restore = qScopeGuard([&] { LegacyMissingFilePicture() = before; });

  LegacyMissingFilePicture().clear();
  TQuarloPtr<TGClass_Graphic> without = convert();
  ASSERT_NE(source(*without), nullptr);
  EXPECT_EQ(source(*without)->PictureType(), gpt_metafile);
  // Both forms of an empty picture are accepted: no data object at all, or one without bytes.
  EXPECT_TRUE(!source(*without)->PictureData() || source(*without)->PictureData()->Bytes().isEmpty());

  // Has to be set before convert runs, because the placeholder's bytes are copied into the picture
  // during the conversion.
  LegacyMissingFilePicture() = emf;
  TQuarloPtr<TGClass_Graphic> with = convert();
  TGClass_PictureDataSource* s = source(*with);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->PictureType(), gpt_metafile);
  ASSERT_NE(s->PictureData(), nullptr);
  EXPECT_EQ(s->PictureData()->Bytes(), emf);
  // Drawn (the metafile player converts through emf2svg), the placeholder fills the picture's
  // rectangle.
  if (QStandardPaths::findExecutable(QStringLiteral("emf2svg-conv")).isEmpty()) GTEST_SKIP() << "emf2svg is not installed";
  auto* picture = QuarloDynCast<TGClass_DrawPicture>(with->GetGraphicObjects()->CollectionItemClass(0))->Picture();
  // Without a fixed aspect ratio the picture may be stretched to the whole target rectangle, which
  // the colour check relies on.
  picture->PictureDrawOptions()->SetKeepAspect(false);
  s->PreparePictureClass();
  QImage target(100, 100, QImage::Format_RGB32);
  target.fill(0xFFFFFFFF);
  {
    // The device context lives in its own block, so painting on the image has ended before the
    // image is saved.
    TPainterDC dc(target);
    EXPECT_TRUE(picture->WorldDrawDC(TWO_System::CreatePage(100, 100), &dc, TQL_DrawOptions(), TIntRect{20, 20, 80, 80}));
  }
  QDir().mkpath(TestPictureFolder());
  const QString png = TestPictureFolder() + QStringLiteral("/LegacyMissingFilePicture.png");
  ASSERT_TRUE(target.save(png));
  // The picture covers 20 to 80 in both directions. The sample runs from 30 to 69, ten pixels
  // inside the border, so soft edges from scaling can't add further colours.
  const QList<std::array<int, 3>> inside = MagickColoursIn(png, QRect(30, 30, 40, 40));
  if (inside.isEmpty()) GTEST_SKIP() << "ImageMagick is not installed";
  ASSERT_EQ(inside.size(), 1);
  EXPECT_EQ(inside.first(), (std::array<int, 3>{255, 0, 0}));
  // The top ten rows lie above the rectangle and must still be the white of the fill, so the
  // placeholder was not drawn beyond its place.
  EXPECT_EQ(MagickColoursIn(png, QRect(0, 0, 100, 10)), (QList<std::array<int, 3>>{{255, 255, 255}}));
}

TEST_F(LegacyGraphic, TheOldDocumentsOfTheFixturesLoad) {
  // Class 3000 serves as the sign that the old stream classes are registered. The registry lasts
  // for the whole process, so another test may already have filled it.
  if (!FindSObjectClass(3000)) RegisterLegacyStreamGroups();
  for (const char* name : {"cadgrf_lo1.qgf", "cadgrf_lo3.qgf", "cadgrf_lo9.qgf", "cadgrf_lo10.qgf", "cadgrf_lo14.qgf",
                           "cadgrf_lo15.qgf"}) {
    SCOPED_TRACE(name);
    QFile f(QuarloFixturesFolder() + QStringLiteral("/legacy/") + QString::fromLatin1(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes are kept in a variable because the same content is loaded once in full and then
    // many times cut short.
    const QByteArray bytes = f.readAll();
    auto g = TGClass_Graphic::CreateRoot();
    TQuarloStream s(bytes);
    g->LoadQuarloClassFromStream(s);
    // The string mode is not tied to one stream object. Reading an old document may need another
    // mode, so it has to be back at 3 afterwards, or strings of later streams would be read
    // wrongly.
    EXPECT_EQ(StreamStringMode(), 3);
    // (The fixtures' elements stand at the top level without their wrappers: not converted.)
    EXPECT_TRUE(g->Description().startsWith(QStringLiteral("Low version "))) << g->Description().toStdString();
    EXPECT_GE(g->GetGraphicLayers()->Layers()->Count(), 1);
    EXPECT_FALSE(g->IsNewGraph);
    // The converted document is stored in the current form and reads back.
    const QByteArray stored = g->SaveQuarloClassToBytes();
    auto again = TGClass_Graphic::CreateRoot();
    TQuarloStream s2(stored);
    again->LoadQuarloClassFromStream(s2);
    // Compares the count after the round trip with the count of the first load, not with a fixed
    // number, so it holds for each fixture.
    EXPECT_EQ(again->GetGraphicObjects()->Count(), g->GetGraphicObjects()->Count());
    // Damaged copies raise and leave the document as it was.
    for (qsizetype n = 20; n < bytes.size(); n += 13) {
      auto kept = TGClass_Graphic::CreateRoot();
      // A description set beforehand makes a partial load visible: if the load wrote into the
      // target before it failed, this text would be gone.
      kept->SetDescription(QStringLiteral("kept"));
      TQuarloStream cut(bytes.left(n));
      EXPECT_THROW(kept->LoadQuarloClassFromStream(cut), EQuarloError) << n;
      EXPECT_EQ(kept->Description(), QStringLiteral("kept"));
      // The mode has to be restored on the error path as well, not just after a load that
      // succeeds.
      EXPECT_EQ(StreamStringMode(), 3);
    }
  }
}

TEST_F(LegacyGraphic, AnOldDocumentWithWrappedElementsLoads) {
  if (!FindSObjectClass(3000)) RegisterLegacyStreamGroups();
  // A seed of the fuzz target: a wrapped rectangle, a group with a rectangle and a group, and
  // an old column wrapper (kind 29).
  QFile f(QuarloFixturesFolder() + QStringLiteral("/../../fuzz/corpus/legacy_graphic/wrapped_lo15"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  TQuarloStream s(f.readAll());
  graphic->LoadQuarloClassFromStream(s);
  EXPECT_EQ(graphic->Description(), QStringLiteral("Wrapped 15"));
  // The stream's three wrappers give two elements, as with the document built in memory: the old
  // column wrapper is dropped.
  ASSERT_EQ(Tree()->Count(), 2);
  EXPECT_EQ(Top(0)->GetBasic()->GetIdent(), QLOT_DrawRectangle);
  EXPECT_EQ(Top(0)->GetBasic()->XPos(), 4);
  EXPECT_EQ(Top(0)->GetBasic()->YPos(), 6);
  auto* g = QuarloDynCast<TGClass_GraphicGroup>(Top(1));
  ASSERT_NE(g, nullptr);
  // The rectangle stays and the inner group goes, so the load from a stream follows the same rule
  // as the direct conversion.
  EXPECT_EQ(g->GetGroupObjects()->Count(), 1);
  EXPECT_TRUE(graphic->ExceptionStack.isEmpty()) << "no chart, no note";
}

TEST_F(LegacyGraphic, OldLayoutLists) {
  // Group ids that name no layout survive the conversion; the first calculation drops them.
  TQL_LayoutList old;
  auto layouts = std::make_unique<TColl>();
  auto layout = NewDocument();
  layout->LListID = 5;
  layout->LongName = QStringLiteral("Page");
  // release hands the layout over to the collection; from here on the unique_ptr is empty and must
  // not be used.
  layouts->Insert(layout.release());
  old.LayoutList = std::move(layouts);
  old.LayoutGroups = std::make_unique<TColl>();
  auto* group = new TQL_LayoutGroup;
  group->GroupName = QStringLiteral("G");
  auto ids = std::make_unique<TColl>();
  // Id 5 is the layout inserted above, id 9 names none. The two show the difference between the
  // converted state and the state after the first calculation.
  for (qint16 id : {qint16(5), qint16(9)}) {
    auto* v = new TInt16Obj;
    v->Wert = id;
    ids->Insert(v);
  }
  group->LayoutIDs = std::move(ids);
  old.LayoutGroups->Insert(group);
  old.LayoutReports = std::make_unique<TColl>();
  old.LayoutImages = std::make_unique<TColl>();
  auto* image = new TQL_LayoutImage;
  image->ImageName = QStringLiteral("Logo");
  image->Image.Data = QByteArray("PNG-bytes");
  old.LayoutImages->Insert(image);
  auto list = TGClass_LayoutList::CreateRoot();
  AssignLegacyLayoutList(old, *list);
  ASSERT_EQ(list->GetLayouts()->Layouts().size(), 1);
  TGClass_Graphic* page = list->GetLayouts()->Layouts().first();
  EXPECT_EQ(page->LListID(), 5);
  EXPECT_EQ(page->Description(), QStringLiteral("Page"));
  // The converted page has to know that it belongs to a layout list, although nothing in the old
  // document built here says so apart from its place in the list.
  EXPECT_TRUE(page->IsLayout());
  auto* g = QuarloDynCast<TGClass_LayoutGroup>(list->GetLayoutGroups()->CollectionItemClass(0));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Name(), QStringLiteral("G"));
  // Both ids are still there: the conversion alone doesn't compare them with the layouts.
  EXPECT_EQ(g->LayoutIDs()->Count(), 2);
  auto* logo = QuarloDynCast<TGClass_LayoutListPicture>(list->LayoutListPictures()->CollectionItemClass(0));
  EXPECT_EQ(logo->PictureName(), QStringLiteral("Logo"));
  auto* logoPicture = QuarloDynCast<TGClass_Picture>(logo->GetPicture());
  ASSERT_NE(logoPicture, nullptr);
  EXPECT_EQ(logoPicture->PictureDataSource()->PictureType(), gpt_mcm);
  ASSERT_NE(logoPicture->PictureDataSource()->PictureData(), nullptr);
  EXPECT_EQ(logoPicture->PictureDataSource()->PictureData()->Bytes(), QByteArray("PNG-bytes"));
  // Now the ids are compared with the layouts: 9 is removed and 5 remains. The group pointer g
  // stays in use, so the group has to be changed in place and not replaced.
  list->FirstCalculation();
  ASSERT_EQ(g->LayoutIDs()->Count(), 1);
  EXPECT_EQ(g->LayoutIDs()->GetID(0), 5u);
  // The old lists of the fixtures load through the list's load.
  if (!FindSObjectClass(3006)) RegisterLegacyStreamGroups();
  for (const char* name : {"laylst_lo12.qll", "laylst_lo13.qll"}) {
    SCOPED_TRACE(name);
    QFile f(QuarloFixturesFolder() + QStringLiteral("/legacy/") + QString::fromLatin1(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    auto loaded = TGClass_LayoutList::CreateRoot();
    TQuarloStream s(f.readAll());
    loaded->LoadQuarloClassFromStream(s);
    EXPECT_EQ(StreamStringMode(), 3);
    // Wrapping the name in a QByteArray compares the text; a bare == on two char pointers would
    // compare addresses.
    if (QByteArray(name) == "laylst_lo13.qll") {
      ASSERT_EQ(loaded->GetLayoutGroups()->Count(), 1);
      auto* fg = QuarloDynCast<TGClass_LayoutGroup>(loaded->GetLayoutGroups()->CollectionItemClass(0));
      EXPECT_EQ(fg->Name(), QStringLiteral("Group A"));
      // The test doesn't call FirstCalculation here, yet the id is gone: after a load through the
      // list the cleaning has already happened, unlike after the bare conversion above.
      EXPECT_EQ(fg->LayoutIDs()->Count(), 0) << "the id names no layout";
      EXPECT_EQ(loaded->Reports()->Count(), 1);
      EXPECT_EQ(loaded->LayoutListPictures()->Count(), 1);
      // The picture through the list's stored form.
      auto* fp = QuarloDynCast<TGClass_LayoutListPicture>(loaded->LayoutListPictures()->CollectionItemClass(0));
      auto* fpPicture = QuarloDynCast<TGClass_Picture>(fp->GetPicture());
      ASSERT_NE(fpPicture, nullptr);
      ASSERT_NE(fpPicture->PictureDataSource()->PictureData(), nullptr);
      EXPECT_EQ(fpPicture->PictureDataSource()->PictureData()->Bytes(), QByteArray("PNG"));
    }
  }
}

TEST_F(LegacyGraphic, TheOldCrossSection) {
  auto old = NewDocument();
  old->SchnittParams = std::make_unique<TQLO_Schnitt>();
  // A reference into the old document, which goes on owning the section; it's valid as long as old
  // is.
  TQLO_Schnitt& section = *old->SchnittParams;
  section.BrgList = std::make_unique<TQLO_SchnittBrg>();
  auto* b = new TQLO_PSBrg;
  b->PrjID = QStringLiteral("P01");
  b->LocID = 7;
  b->ShortName = QStringLiteral("B7");
  b->ZBeg = 12.5;
  // The old position value 2 has to arrive as spt_projection.
  b->PosArt = 2;
  section.BrgList->Insert(b);
  section.SchnittL = std::make_unique<TColl>();
  auto* point = new TQLO_SLinePoint;
  point->RX = 100;
  point->RY = 200;
  section.SchnittL->Insert(point);
  // The two scales are stored in different places, and the different values 2500 and 200 would
  // show it if the conversion mixed them up.
  section.HorScale = 2500;
  section.ScaleP.BSVerScale = 200;
  section.Scenen = std::make_unique<TQLO_SScenen>();
  section.Scenen->SceneList = std::make_unique<TColl>();
  for (quint8 type : {quint8(14), quint8(29), quint8(34)}) {
    auto* scene = new TQLO_SScene;
    scene->ScName = QStringLiteral("S%1").arg(type);
    scene->ScType = type;
    scene->UsrWide = 80;
    // All three scenes get the text, but it's checked just on the scene of type 34, where it
    // becomes the text of the scene object.
    scene->VTextP.TheText = QStringLiteral("label");
    section.Scenen->SceneList->Insert(scene);
  }
  AssignLegacyGraphic(*old, *graphic);
  TGClass_Section* s = graphic->GetMasterCross();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->SectionObjects()->Count(), 1);
  auto* o = QuarloDynCast<TGClass_SectionObject>(s->SectionObjects()->CollectionItemClass(0));
  EXPECT_EQ(o->ProjectID(), QStringLiteral("P01"));
  EXPECT_EQ(o->LocationID(), 7);
  EXPECT_DOUBLE_EQ(o->ZCoordB(), 12.5);
  EXPECT_EQ(o->PositionType(), spt_projection);
  EXPECT_DOUBLE_EQ(s->SectionParams()->HorizontalScale(), 2500);
  EXPECT_EQ(s->SectionParams()->ScaleParams()->Scale(), 200u);
  EXPECT_EQ(s->SectionPoints()->Count(), 1);
  // Type 14 (a current kind already) is skipped, 29 becomes a log scene, 34 a text scene.
  ASSERT_EQ(s->SectionScenes()->Count(), 2);
  auto* log = QuarloDynCast<TGClass_SectionScene>(s->SectionScenes()->CollectionItemClass(0));
  auto* text = QuarloDynCast<TGClass_SectionScene>(s->SectionScenes()->CollectionItemClass(1));
  EXPECT_EQ(log->SceneName(), QStringLiteral("S29"));
  // Old type 29 maps to 14 and old type 34 to 19. As 14 is also the type of the skipped scene, the
  // name S29 checked above is what proves that this scene came from the right source.
  EXPECT_EQ(log->SceneObjectType(), TQL_OType(14));
  EXPECT_EQ(log->UserWide(), 80);
  EXPECT_EQ(text->SceneObjectType(), TQL_OType(19));
  auto* textOut = QuarloDynCast<TGClass_TextOut>(text->SceneObject());
  ASSERT_NE(textOut, nullptr);
  EXPECT_EQ(textOut->TextParams()->Text(), QStringLiteral("label"));
  // A document whose old section holds nothing keeps an empty cross-section.
  auto other = TGClass_Graphic::CreateRoot();
  // NewDocument sets no SchnittParams, so this converts a document without any old section. The
  // temporary lives until the end of the statement, which is long enough for the call.
  AssignLegacyGraphic(*NewDocument(), *other);
  ASSERT_NE(other->GetMasterCross(), nullptr);
  EXPECT_EQ(other->GetMasterCross()->SectionObjects()->Count(), 0);
}

TEST_F(LegacyGraphic, AChartIsFoundAnywhereInTheTree) {
  auto old = NewDocument();
  // The chart lies inside a group and not at the top level, so the search has to go down into
  // groups to find it.
  old->Insert(Wrapper(QLOT_GraphicGroup, {Element<TQLO_EBaseRectangle>(QLOT_DrawQXChart, 0, 0)}));
  AssignLegacyGraphic(*old, *graphic);
  EXPECT_TRUE(GraphicHasChartElement(Tree()));
  auto plain = NewDocument();
  plain->Insert(Wrapper(QLOT_GraphicGroup, {Element<TQLO_ERectangle>(QLOT_Quarlo3DrawRectangle, 0, 0)}));
  auto other = TGClass_Graphic::CreateRoot();
  AssignLegacyGraphic(*plain, *other);
  // The counterpart has the same shape, a group with one element, but no chart. It shows that a
  // group alone doesn't count as a hit.
  EXPECT_FALSE(GraphicHasChartElement(other->GetGraphicObjects()));
}

}  // namespace
