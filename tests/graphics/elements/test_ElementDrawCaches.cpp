// What the elements keep between draws (the prepared symbol with its shape writers, the
// measured text layout, the sign outline's parts and values): a kept element changed in any
// way it draws by (a property, its font, the zoom, the device's resolution, the symbol
// library) draws the same pixels as a fresh element made with that change, and an unchanged
// one prepares and measures nothing again.
#include <QImage>
#include <functional>
#include <string_view>

#include "ElementTestSupport.h"
#include "graphics/elements/TG_DrawCircle.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_DrawSymbol.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/primitives/TG_Colors.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "platform/FontMeasures.h"
#include "support/TestPictureFolder.h"

using namespace elementtest;

namespace {

// Real metrics, counted.
class CountingMeasurer : public TTextMeasurer {
 public:
  QSize TextExtent(const TDeviceContext& DC, const QString& Text) const override {
    ++Calls;
    return TTextMeasurer::TextExtent(DC, Text);
  }
  mutable int Calls = 0;
};

QStringList SymbolLines(const QString& CrossLine) {
  return {QStringLiteral("[Box#3]"), QStringLiteral("Rectangle=10,10,90,90"), QStringLiteral("FullCircle=50,50,30"),
          QStringLiteral("[Cross#7]"), CrossLine, QStringLiteral("FullPolyLine=50,10,90,90,10,90")};
}

void InstallSymbols(const QString& CrossLine) {
  TQuarloPtr<TGClass_SymbolLib> lib = TGClass_SymbolLib::CreateRoot();
  int line = 0;
  lib->CreateFromASCII(SymbolLines(CrossLine), QString(), line);
  SymbolRegistry()->RefreshSymbolLib(QStringLiteral("TSYM"), std::move(lib));
}

// 2,000 x 2,000 page units onto Pixels x Pixels.
TWO_System Zoom(qint32 Pixels) { return TWO_System(0, 2000, 2000, 0, 0, Pixels, Pixels, 0, false, UnFit); }

class ElementDrawCaches : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    InitStdColorPalette();
    InitStdPenStyles();
    InitStdBrushStyles();
    InitSymbolRegistry();
    InitSignRegistry();
    InstallSymbols(QStringLiteral("Line=10,10,90,90"));
    graphic->UsePage();
  }
  void TearDown() override {
    FreeSignRegistry();
    FreeSymbolRegistry();
    FreeStdBrushStyles();
    FreeStdPenStyles();
    FreeStdColorPalette();
  }

  // The element drawn onto a grey 240 x 240 image of DotsPerMeter (so that white shows).
  static QImage Drawn(TGClass_GraphicElementar* E, const TWO_System& World, int DotsPerMeter = 3780) {
    QImage image(240, 240, QImage::Format_RGB32);
    image.setDotsPerMeterX(DotsPerMeter);
    image.setDotsPerMeterY(DotsPerMeter);
    image.fill(QColor(200, 200, 200));
    TPainterDC dc(image);
    E->DrawToDevice(&dc, nullptr, World, TQL_DrawOptions());
    return image;
  }

  TGClass_DrawSymbol* NewSymbol() {
    auto* s = AddItemOf<TGClass_DrawSymbol>(Tree());
    s->GetBasic()->SetXPos(1000);
    s->GetBasic()->SetYPos(1000);
    s->GetBasic()->SetXWide(1200);
    s->GetBasic()->SetYWide(1200);
    s->Symbol()->SymbolDefs()->SetSymbTab(QStringLiteral("TSYM"));
    s->Symbol()->SymbolDefs()->SetIndex(7);
    s->Symbol()->SignOutLine()->OutLine()->SetColor(0xFF0000);
    s->Symbol()->SignOutLine()->Sign()->Colors()->SetBackColor(0x00FF00);
    s->SetExtention();
    return s;
  }

  TGClass_DrawText* NewText() {
    auto* t = AddItemOf<TGClass_DrawText>(Tree());
    t->Font()->TextMeasurer = &measurer;
    t->TextParams()->SetText(QStringLiteral("Sand 12"));
    t->GetBasic()->SetXPos(200);
    t->GetBasic()->SetYPos(600);
    t->CalcDraw(nullptr);
    return t;
  }

  CountingMeasurer measurer;
};

struct TChange {
  const char* What;
  std::function<void(TGClass_GraphicElementar*)> Apply;  // on the element, before it is drawn again
  qint32 Pixels = 240;                                   // the zoom of the draw after the change
  int DotsPerMeter = 3780;                               // the device's resolution then
  bool Visible = true;                                   // the change shows in the pixels
};

TGClass_DrawSymbol* AsSymbol(TGClass_GraphicElementar* E) { return static_cast<TGClass_DrawSymbol*>(E); }
TGClass_DrawText* AsText(TGClass_GraphicElementar* E) { return static_cast<TGClass_DrawText*>(E); }

TEST_F(ElementDrawCaches, AKeptSymbolDrawsAsAFreshOneAfterEachChange) {
  const std::vector<TChange> changes = {
      {"symbol number", [](auto* e) { AsSymbol(e)->Symbol()->SymbolDefs()->SetIndex(3); }},
      {"symbol angle", [](auto* e) { AsSymbol(e)->Symbol()->SymbolDefs()->SetSymbolAngle(300); }},
      {"symbol table", [](auto* e) { AsSymbol(e)->Symbol()->SymbolDefs()->SetSymbTab(QStringLiteral("NONE")); }},
      {"outline colour", [](auto* e) { AsSymbol(e)->Symbol()->SignOutLine()->OutLine()->SetColor(0x0000FF); }},
      {"fill colour",
       [](auto* e) {
         TGClass_SignColors* colors = AsSymbol(e)->Symbol()->SignOutLine()->Sign()->Colors();
         colors->SetBackColor(0xFF00FF);
         colors->SetSignColor(0xFF00FF);
       }},
      {"opaque background",
       [](auto* e) { AsSymbol(e)->Symbol()->SignOutLine()->Sign()->Colors()->SetTransparent(false); }},
      {"size", [](auto* e) { AsSymbol(e)->GetBasic()->SetXWide(600); }},
      {"library symbol replaced", [](auto*) { InstallSymbols(QStringLiteral("Line=90,10,10,90")); }},
      {"zoom", [](auto*) {}, 120},
      {"device resolution", [](auto*) {}, 240, 11811, false},
  };
  for (const TChange& c : changes) {
    SCOPED_TRACE(c.What);
    InstallSymbols(QStringLiteral("Line=10,10,90,90"));
    TGClass_DrawSymbol* kept = NewSymbol();
    const QImage before = Drawn(kept, Zoom(240));
    EXPECT_EQ(Drawn(kept, Zoom(240)), before);
    EXPECT_EQ(kept->KeptSymbol().Preparations(), 1);  // the second draw used what the first prepared
    c.Apply(kept);
    const QImage after = Drawn(kept, Zoom(c.Pixels), c.DotsPerMeter);
    TGClass_DrawSymbol* fresh = NewSymbol();
    c.Apply(fresh);
    EXPECT_EQ(after, Drawn(fresh, Zoom(c.Pixels), c.DotsPerMeter));
    if (c.Visible) { EXPECT_NE(after, before); }
  }
}

TEST_F(ElementDrawCaches, AKeptSymbolIsKeptWhileItsValuesAreSetToWhatTheyWere) {
  InstallSymbols(QStringLiteral("Line=10,10,90,90"));
  TGClass_DrawSymbol* s = NewSymbol();
  const QImage first = Drawn(s, Zoom(240));
  s->Symbol()->SymbolDefs()->SetSymbTab(QStringLiteral("TSYM"));
  s->Symbol()->SymbolDefs()->SetIndex(7);
  s->Symbol()->SignOutLine()->OutLine()->SetColor(0xFF0000);
  s->Symbol()->SignOutLine()->Sign()->Colors()->SetTransparent(s->Symbol()->SignOutLine()->Sign()->Colors()->Transparent());
  EXPECT_EQ(Drawn(s, Zoom(240)), first);
  EXPECT_EQ(s->KeptSymbol().Preparations(), 1);
  // Changed and changed back between two draws: the values are those it was prepared from.
  s->Symbol()->SymbolDefs()->SetIndex(3);
  s->Symbol()->SymbolDefs()->SetIndex(7);
  EXPECT_EQ(Drawn(s, Zoom(240)), first);
  EXPECT_EQ(s->KeptSymbol().Preparations(), 1);
  // A text that names no library symbol (the fill sign's table) still counts.
  s->Symbol()->SignOutLine()->Sign()->SignDefs()->SetSignTab(QStringLiteral("OTHER"));
  Drawn(s, Zoom(240));
  EXPECT_EQ(s->KeptSymbol().Preparations(), 2);
  s->Symbol()->SignOutLine()->Sign()->Colors()->SetTransparent(!s->Symbol()->SignOutLine()->Sign()->Colors()->Transparent());
  Drawn(s, Zoom(240));
  EXPECT_EQ(s->KeptSymbol().Preparations(), 3);
}

TEST_F(ElementDrawCaches, ClearingTheScreenBufferForgetsThePreparedSymbol) {
  TGClass_DrawSymbol* s = NewSymbol();
  Drawn(s, Zoom(240));
  s->ClearScreenBuffer();
  Drawn(s, Zoom(240));
  EXPECT_EQ(s->KeptSymbol().Preparations(), 2);
  // A library unloaded and loaded again under the same name is prepared from the new one.
  SymbolRegistry()->UnLoadSymbolLib(QStringLiteral("TSYM"));
  EXPECT_EQ(Drawn(s, Zoom(240)), Drawn(NewSymbol(), Zoom(240)));
  InstallSymbols(QStringLiteral("Line=10,50,90,50"));
  EXPECT_EQ(Drawn(s, Zoom(240)), Drawn(NewSymbol(), Zoom(240)));
}

// A rectangle of a brush sign (style 1, the solid fill) and a circle with an outline of
// its own: red outlines of 3.6 pixels at the first zoom, a green fill (a blue sign colour).
TGClass_GraphicElementar* NewOutlined(TGClass_GraphicObjects* ATree, bool ACircle) {
  TGClass_SignOutLine* so = nullptr;
  TGClass_GraphicElementar* e = nullptr;
  if (ACircle) {
    auto* c = AddItemOf<TGClass_DrawCircle>(ATree);
    c->GetBasic()->SetXPos(1000);
    c->GetBasic()->SetYPos(1000);
    c->SetRadius(600);
    so = c->SignOutLine();
    e = c;
  } else {
    auto* r = AddItemOf<TGClass_DrawRectangle>(ATree);
    r->SetElementPosition(400, 400, 1200, 1200);
    so = r->SignOutLine();
    e = r;
  }
  so->Sign()->SignDefs()->MainSign1()->SetIndex(1);
  so->Sign()->Colors()->SetBackColor(0x00FF00);
  so->Sign()->Colors()->SetSignColor(0xFF0000);
  so->OutLine()->SetColor(0x0000FF);
  so->OutLine()->SetWidthHMM(300);
  e->SetExtention();
  return e;
}

TGClass_SignOutLine* OutlineOf(TGClass_GraphicElementar* E) {
  if (auto* c = QuarloDynCast<TGClass_DrawCircle>(E)) return c->SignOutLine();
  return static_cast<TGClass_DrawRectangle*>(E)->SignOutLine();
}

// The pixels of AImage of colour AColor.
int PixelsOf(const QImage& AImage, QRgb AColor) {
  int n = 0;
  for (int y = 0; y < AImage.height(); ++y)
    for (int x = 0; x < AImage.width(); ++x) n += (AImage.pixel(x, y) & 0xFFFFFF) == (AColor & 0xFFFFFF);
  return n;
}

TEST_F(ElementDrawCaches, AKeptSignOutlineDrawsAsAFreshOneAfterEachChange) {
  struct TOutlineChange {
    const char* What;
    std::function<void(TGClass_SignOutLine*)> Apply;
    qint32 Pixels = 240;  // the zoom of the draw after the change
    QRgb Shows = 0;       // a colour the second picture must have (0: none asked)
    bool Visible = true;  // the change shows in the pixels of the rectangle
    bool OnCircle = true;  // and of the circle, which draws its outline alone
  };
  const std::vector<TOutlineChange> changes = {
      {"line colour", [](auto* so) { so->OutLine()->SetColor(0xFF0000); }, 240, qRgb(0, 0, 255)},
      {"line width", [](auto* so) { so->OutLine()->SetWidthHMM(600); }},
      {"line style none", [](auto* so) { so->OutLine()->SetStyle(0); }},
      {"line style dashed", [](auto* so) { so->OutLine()->SetStyle(2); }},
      {"plain pen", [](auto* so) { so->OutLine()->SetExtendedPen(false); }},
      {"fill colour",
       [](auto* so) {
         so->Sign()->Colors()->SetBackColor(0x00FFFF);
         so->Sign()->Colors()->SetSignColor(0x00FFFF);
       },
       240, qRgb(255, 255, 0), true, false},
      {"brush style", [](auto* so) { so->Sign()->SignDefs()->MainSign1()->SetIndex(2); }, 240, qRgb(0, 0, 255), true,
       false},
      {"vector sign", [](auto* so) { so->Sign()->SignDefs()->SetSignType(FTQL_Vector); }, 240, 0, false, false},
      {"transparent", [](auto* so) { so->Sign()->Colors()->SetTransparent(true); }, 240, 0, false, false},
      {"zoom", [](auto*) {}, 120},
  };
  for (const bool circle : {false, true})
    for (const TOutlineChange& c : changes) {
      SCOPED_TRACE(std::string(circle ? "circle: " : "rectangle: ") + c.What);
      TGClass_GraphicElementar* kept = NewOutlined(Tree(), circle);
      const QImage before = Drawn(kept, Zoom(240));
      EXPECT_EQ(Drawn(kept, Zoom(240)), before);
      EXPECT_GT(PixelsOf(before, qRgb(255, 0, 0)), 0);  // the red outline
      c.Apply(OutlineOf(kept));
      const QImage after = Drawn(kept, Zoom(c.Pixels));
      TGClass_GraphicElementar* fresh = NewOutlined(Tree(), circle);
      c.Apply(OutlineOf(fresh));
      EXPECT_EQ(after, Drawn(fresh, Zoom(c.Pixels)));
      if (!c.Visible || (circle && !c.OnCircle)) continue;
      EXPECT_NE(after, before);
      if (c.Shows) {
        EXPECT_GT(PixelsOf(after, c.Shows), 0);
      }
      if (std::string_view(c.What) == "line colour") {
        EXPECT_EQ(PixelsOf(after, qRgb(255, 0, 0)), 0);  // no pixel of the former outline
      }
    }
}

TEST_F(ElementDrawCaches, AKeptTextDrawsAsAFreshOneAfterEachChange) {
  const std::vector<TChange> changes = {
      {"text",
       [](auto* e) {
         AsText(e)->TextParams()->SetText(QStringLiteral("Clay 7"));
         AsText(e)->CalcDraw(nullptr);  // the output text is taken at the calculation
       }},
      {"font name", [](auto* e) { AsText(e)->Font()->SetFontName(QStringLiteral("Courier New")); }},
      {"font size", [](auto* e) { AsText(e)->Font()->SetFontSize(14); }},
      {"bold", [](auto* e) { AsText(e)->Font()->SetFontBold(true); }},
      {"font colour", [](auto* e) { AsText(e)->Font()->SetFontColor(0x0000FF); }},
      {"position", [](auto* e) { AsText(e)->GetBasic()->SetXPos(400); }},
      {"zoom", [](auto*) {}, 160},
      {"device resolution", [](auto*) {}, 240, 11811, false},
  };
  for (const TChange& c : changes) {
    SCOPED_TRACE(c.What);
    TGClass_DrawText* kept = NewText();
    const QImage before = Drawn(kept, Zoom(240));
    const int measured = measurer.Calls;
    EXPECT_EQ(Drawn(kept, Zoom(240)), before);
    EXPECT_EQ(measurer.Calls, measured);  // the second draw measured nothing
    c.Apply(kept);
    const QImage after = Drawn(kept, Zoom(c.Pixels), c.DotsPerMeter);
    if (c.What != std::string("font colour")) { EXPECT_GT(measurer.Calls, measured); }  // laid out anew
    TGClass_DrawText* fresh = NewText();
    c.Apply(fresh);
    EXPECT_EQ(after, Drawn(fresh, Zoom(c.Pixels), c.DotsPerMeter));
    if (c.Visible) { EXPECT_NE(after, before); }
  }
}

// A text drawn into a rectangle, as the columns draw theirs: a layout the element made for the
// same text, font, break width and scale, or one a caller measured before and hands over, is
// used again and draws the pixels of a fresh layout; any change lays the text out anew.
TEST_F(ElementDrawCaches, ARectangleTextUsesAKeptOrHandedLayoutOnlyForTheSameTextFontWidthAndScale) {
  const QString sand = QStringLiteral("Sand, gravelly, with clay lenses");
  struct TCase {
    const char* What;
    std::function<void(TGClass_DrawText*)> Apply;  // on the element before the second draw
    QString Text;
    TIntRect Box{200, 600, 1500, 1200};
    qint32 Pixels = 240;
    bool WordBreak = true;
    bool Reused = false;  // the kept layout holds for the second draw
  };
  const auto same = [](TGClass_DrawText*) {};
  const TCase cases[] = {
      {.What = "nothing", .Apply = same, .Text = sand, .Reused = true},
      {.What = "box moved", .Apply = same, .Text = sand, .Box = {400, 300, 1700, 900}, .Reused = true},
      {.What = "text", .Apply = same, .Text = QStringLiteral("Clay, silty, with sand lenses")},
      {.What = "font name", .Apply = [](auto* t) { t->Font()->SetFontName(QStringLiteral("Courier New")); },
       .Text = sand},
      {.What = "font size", .Apply = [](auto* t) { t->Font()->SetFontSize(36); }, .Text = sand},
      {.What = "bold", .Apply = [](auto* t) { t->Font()->SetFontBold(true); }, .Text = sand},
      {.What = "italic", .Apply = [](auto* t) { t->Font()->SetFontItalic(true); }, .Text = sand},
      {.What = "break width", .Apply = same, .Text = sand, .Box = {200, 600, 900, 1200}},
      {.What = "zoom", .Apply = same, .Text = sand, .Pixels = 160},
      {.What = "no word break", .Apply = same, .Text = sand, .WordBreak = false},
  };
  const auto draw = [](TGClass_DrawText* T, const TCase& C, const TGClass_DrawText::TTextLayout* Known = nullptr) {
    QImage image(240, 240, QImage::Format_RGB32);
    image.fill(QColor(200, 200, 200));
    TPainterDC dc(image);
    T->RectangleTextOutFontAlign(&dc, nullptr, Zoom(C.Pixels), TQL_DrawOptions(), C.WordBreak, C.Box, C.Text, Known);
    return image;
  };
  const auto sizes = [](TGClass_DrawText* T) {
    const TGClass_GraphicBasic* b = T->GetBasic();
    return QList<qint32>{b->XPos(), b->YPos(), b->XWide(), b->YWide(), b->MinXWide(), b->MinYWide(),
                         T->RTextXWide, T->RTextYWide, T->RealMLineTextXWide};
  };
  const auto newText = [this] {
    auto* t = AddItemOf<TGClass_DrawText>(Tree());
    t->Font()->TextMeasurer = &measurer;
    t->Font()->SetFontSize(30);
    return t;
  };
  const TCase first{.What = "first", .Apply = same, .Text = sand};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TGClass_DrawText* fresh = newText();
    c.Apply(fresh);
    int calls = measurer.Calls;
    const QImage expected = draw(fresh, c);
    const int freshCalls = measurer.Calls - calls;

    // Kept: drawn once as the first case, then changed and drawn again.
    TGClass_DrawText* kept = newText();
    const QImage before = draw(kept, first);
    if (c.Reused) before.save(TestPictureFolder() + QStringLiteral("/RectangleTextKeptLayout.png"));
    c.Apply(kept);
    calls = measurer.Calls;
    EXPECT_EQ(draw(kept, c), expected);
    EXPECT_EQ(sizes(kept), sizes(fresh));
    if (c.Reused) {
      EXPECT_LT(measurer.Calls - calls, freshCalls) << "laid out again";
    } else {
      EXPECT_EQ(measurer.Calls - calls, freshCalls) << "a kept layout of another state was used";
      EXPECT_NE(expected, before);
    }

    // Handed: measured by another element in the same state, as the sample column measures.
    TGClass_DrawText* measuring = newText();
    c.Apply(measuring);
    TRecordingDC dc;
    qint32 w = 0, h = 0;
    if (c.WordBreak) {
      measuring->CalcTextExtentionWordBreak(dc, Zoom(c.Pixels), c.Text, c.Box.Right - c.Box.Left, w, h);
    } else {
      measuring->TextParams()->SetWordBreak(false);
      const TWO_System world = Zoom(c.Pixels);
      TFontSelection font(*measuring->Font(), &world, dc, false, false);
      measuring->CalcTextExtentionNoWordBreak(dc, world, c.Text, w, h);
    }
    const TGClass_DrawText::TTextLayout handed = measuring->LastLayout();
    TGClass_DrawText* given = newText();
    c.Apply(given);
    calls = measurer.Calls;
    EXPECT_EQ(draw(given, c, &handed), expected);
    EXPECT_EQ(sizes(given), sizes(fresh));
    EXPECT_LT(measurer.Calls - calls, freshCalls) << "the handed layout was not used";
  }
}

// The lines a rectangle text keeps for its caller draw what the font's multi-line drawing
// draws (every device call, every pixel), for wrapped texts, line breaks, empty lines and each
// alignment; taken again they draw the same, and lines kept under another box width, font,
// zoom, text or font measurements are made anew rather than drawn.
TEST_F(ElementDrawCaches, KeptLinesDrawWhatTheMultiLineDrawingDraws) {
  const QString sand = QStringLiteral("Sand, gravelly, with clay lenses and stones");
  struct TState {
    QString Text;
    quint16 Align = 0;
    TIntRect Box{200, 600, 1500, 1200};
    qint32 Pixels = 240;
    quint16 FontSize = 30;
  };
  const auto text = [this](const TState& AState) {
    auto* t = AddItemOf<TGClass_DrawText>(Tree());
    t->Font()->TextMeasurer = nullptr;
    t->Font()->SetFontSize(AState.FontSize);
    t->Font()->SetTextAlign(AState.Align);
    return t;
  };
  // The device calls and the pixels of one drawing, with kept lines (one set for each of the
  // two devices) or without.
  struct TKept {
    TGClass_DrawText::TDrawnLines Recording, Painter;
  };
  const auto drawn = [&](const TState& AState, TKept* AKept) {
    TRecordingDC recording;
    text(AState)->RectangleTextOutFontAlign(&recording, nullptr, Zoom(AState.Pixels), TQL_DrawOptions(), true,
                                            AState.Box, AState.Text, nullptr, AKept ? &AKept->Recording : nullptr);
    QImage image(240, 240, QImage::Format_RGB32);
    image.fill(QColor(200, 200, 200));
    {
      TPainterDC dc(image);
      text(AState)->RectangleTextOutFontAlign(&dc, nullptr, Zoom(AState.Pixels), TQL_DrawOptions(), true, AState.Box,
                                              AState.Text, nullptr, AKept ? &AKept->Painter : nullptr);
    }
    return std::pair{recording.Calls, image};
  };
  // The same with a layout handed, as the sample column draws a text it measured.
  const auto handed = [&](const TState& AState, const TGClass_DrawText::TTextLayout& ALayout, TKept* AKept) {
    TRecordingDC recording;
    text(AState)->RectangleTextOutFontAlign(&recording, nullptr, Zoom(AState.Pixels), TQL_DrawOptions(), true,
                                            AState.Box, AState.Text, &ALayout, AKept ? &AKept->Recording : nullptr);
    QImage image(240, 240, QImage::Format_RGB32);
    image.fill(QColor(200, 200, 200));
    {
      TPainterDC dc(image);
      text(AState)->RectangleTextOutFontAlign(&dc, nullptr, Zoom(AState.Pixels), TQL_DrawOptions(), true, AState.Box,
                                              AState.Text, &ALayout, AKept ? &AKept->Painter : nullptr);
    }
    return std::pair{recording.Calls, image};
  };
  // Drawn from the kept lines alone; nothing when the text element refuses them.
  const auto fromKept = [&](const TState& AState, const TGClass_DrawText::TTextLayout& ALayout, TKept& AKept) {
    TRecordingDC recording;
    const bool taken = text(AState)->DrawKeptText(recording, Zoom(AState.Pixels), TQL_DrawOptions(), AState.Box,
                                                  AState.Text, ALayout, AKept.Recording);
    QImage image(240, 240, QImage::Format_RGB32);
    image.fill(QColor(200, 200, 200));
    bool takenToo = false;
    {
      TPainterDC dc(image);
      takenToo = text(AState)->DrawKeptText(dc, Zoom(AState.Pixels), TQL_DrawOptions(), AState.Box, AState.Text,
                                            ALayout, AKept.Painter);
    }
    EXPECT_EQ(taken, takenToo);
    if (!taken) {
      EXPECT_TRUE(recording.Calls.isEmpty());
    }
    return std::pair{taken, std::pair{recording.Calls, image}};
  };
  const auto layoutOf = [&](const TState& AState) {
    TGClass_DrawText* t = text(AState);
    TRecordingDC dc;
    t->RectangleTextOutFontAlign(&dc, nullptr, Zoom(AState.Pixels), TQL_DrawOptions(), true, AState.Box, AState.Text);
    return t->LastLayout();
  };
  const TState states[] = {
      {.Text = sand},
      {.Text = QStringLiteral("Sand\rgravelly\r\rwith clay  ")},
      {.Text = QStringLiteral("Clay\r\nsilty, with many sand lenses")},
      {.Text = QStringLiteral("Boulderclaywithoutanyblank and sand")},
      {.Text = sand, .Align = 8},
      {.Text = sand, .Align = 6},
      {.Text = sand, .Align = 2},
      {.Text = sand, .Align = 10, .Pixels = 160},
  };
  for (const TState& s : states) {
    SCOPED_TRACE(s.Text.toStdString() + " align " + std::to_string(s.Align));
    const auto plain = drawn(s, nullptr);
    ASSERT_FALSE(plain.first.filter(QStringLiteral("TextOut")).isEmpty());
    TKept kept;
    EXPECT_EQ(drawn(s, &kept), plain);
    ASSERT_FALSE(kept.Recording.Lines.isEmpty());
    EXPECT_EQ(drawn(s, &kept), plain) << "taken again";
    // Taken, not made again: a line marked in the kept ones is drawn as marked.
    TKept marked = kept;
    marked.Recording.Lines.front() = QStringLiteral("marked");
    EXPECT_TRUE(drawn(s, &marked).first.filter(QStringLiteral("TextOut")).front().endsWith(QStringLiteral(" marked")));
    // Drawn from the kept lines without placing the element: the drawing with the layout handed.
    const TGClass_DrawText::TTextLayout layout = layoutOf(s);
    const auto expected = handed(s, layout, nullptr);
    TKept placed;
    EXPECT_FALSE(fromKept(s, layout, placed).first) << "lines never placed";
    EXPECT_EQ(handed(s, layout, &placed), expected);
    if (s.Text.contains(QStringLiteral("\r\n"))) {
      EXPECT_FALSE(fromKept(s, layout, placed).first) << "a text the element lays out again";
    } else {
      EXPECT_EQ(fromKept(s, layout, placed), std::pair(true, expected));
    }
  }
  struct TChange {
    const char* What;
    std::function<void(TState&)> Apply;
  };
  const TChange changes[] = {
      {"narrower box", [](TState& s) { s.Box.Right = 900; }},
      {"larger font", [](TState& s) { s.FontSize = 40; }},
      {"zoom", [](TState& s) { s.Pixels = 180; }},
      {"other text", [](TState& s) { s.Text = QStringLiteral("Clay, silty, with sand lenses"); }},
      {"box moved", [](TState& s) { s.Box = {300, 100, 1600, 700}; }},
      {"fonts forgotten", [](TState&) { ForgetFontMeasurements(); }},
  };
  for (const TChange& c : changes) {
    SCOPED_TRACE(c.What);
    TState s{.Text = sand};
    TKept kept;
    drawn(s, &kept);
    TKept placed;
    handed(s, layoutOf(s), &placed);
    c.Apply(s);
    EXPECT_EQ(drawn(s, &kept), drawn(s, nullptr));
    // From the placed lines: refused, or what the drawing with the new state's layout draws.
    const TGClass_DrawText::TTextLayout layout = layoutOf(s);
    const auto [taken, picture] = fromKept(s, layout, placed);
    if (taken) {
      EXPECT_EQ(picture, handed(s, layout, nullptr));
    }
    if (std::string_view(c.What) == "box moved") {
      EXPECT_TRUE(taken) << "lines for a box of the same size refused";
    }
  }
  // Another alignment refuses lines placed for the first one.
  TState s{.Text = sand};
  TKept placed;
  handed(s, layoutOf(s), &placed);
  s.Align = 8;
  EXPECT_FALSE(fromKept(s, layoutOf(s), placed).first);
}

}  // namespace
