/*
 * Lays out and draws a text element: plain text of one or more lines, wrapped or turned, and RTF.
 * GetOutPutText turns the stored text into OutPutText, CalcExtention measures it and sets the
 * element's size and position, SetExtention follows, and the drawing then starts from the aligned
 * point. Repeated measuring is avoided through FLaidOut for the element's own drawing, FMeasured
 * for the last plain layout, and wrapped lines lent by a caller in FDrawnLines. The text-out
 * methods use the element as a drawing tool and leave their text, position, size and word break in
 * it.
 */
#include "graphics/elements/TG_DrawText.h"

#include <QPicture>
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/NumberText.h"
#include "base/ProcessState.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/primitives/TG_GrfIO.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_RtfText.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_Styles.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/FontMeasures.h"

// Process-wide switch: when false, HasBackground reports no background and TSelectedFont selects
// the font without opaque output.
bool DrawTextBackgroundRect = true;
// When true, HasBackground treats a white back colour as no background.
bool WhiteIsTransparent = false;

namespace {
// The constructor of the static object below registers the reset, so both switches return to the
// defaults given above whenever the process state is reset. A changed default has to be changed
// here too.
struct ProcessStateRows {
  ProcessStateRows() {
    RegisterProcessStateReset("TextBackgroundSwitches", [] {
      DrawTextBackgroundRect = true;
      WhiteIsTransparent = false;
    });
  }
} const processStateRows;

// The largest qint32 marks a box side without a limit. DrawKeptLines compares the right side with
// this same value, so the two must stay equal.
constexpr qint32 Unlimited = 2147483647;
constexpr TColorRef White = 16777215;

void SetChildHelp(TG_Quarlo* Child, qint32 Id) {
  if (Child) Child->SetHelpClassID(Id);
}

// Angles are in tenths of a degree, so 900 is a quarter turn. Both tests compare exact values: 450
// is oblique, while 1800 and 3600 are not.
bool IsVertical(qint32 a) { return a == 900 || a == 2700; }
bool IsOblique(qint32 a) { return a != 0 && a != 900 && a != 1800 && a != 2700 && a != 3600; }

// Restores a value on every path.
template <class T>
class TRestore {
 public:
  TRestore(T& Ref) : FRef(Ref), FOld(Ref) {}
  ~TRestore() { FRef = FOld; }

 private:
  T& FRef;
  T FOld;
};

// The text element RectangleTextOutFontAlign is drawing right after laying it out, in this
// thread: its drawing compares only the text with the key just kept (nothing else changes in
// between).
thread_local const TGClass_DrawText* gLaidOutJustNow = nullptr;

// The font in a colour of the drawing, its own given back on every path.
class TFontColour {
 public:
  // FOld takes the font's own colour in the initialiser list, before the body overwrites it. The
  // object must be created before the font is selected, as IntDrawToDevice does, and it then
  // outlives that selection.
  TFontColour(TGClass_Font& Font, TColorRef Colour) : FFont(Font), FOld(Font.FontColor()) { FFont.SetFontColor(Colour); }
  ~TFontColour() { FFont.SetFontColor(FOld); }
  TFontColour(const TFontColour&) = delete;
  TFontColour& operator=(const TFontColour&) = delete;

 private:
  TGClass_Font& FFont;
  TColorRef FOld;
};

// The font selected without or with its angle, released on every path.
class TSelectedFont {
 public:
  // Measuring passes UseAngle false and gets the size of the unturned text; drawing passes true.
  // The object keeps references, so the font and the device context must outlive it.
  TSelectedFont(TGClass_Font& Font, const TWO_System* World, TDeviceContext& DC, bool UseAngle, bool Opaque)
      : FFont(Font), FDC(DC) {
    FFont.SelectFont(World, FDC, Opaque && DrawTextBackgroundRect, UseAngle);
  }
  ~TSelectedFont() { FFont.ReleaseFont(FDC); }

 private:
  TGClass_Font& FFont;
  TDeviceContext& FDC;
};
}  // namespace

// Works character by character, so the ampersands it inserts are not escaped a second time. With
// OnlyMarkup, "a<ä" becomes "a&lt;ä"; without it, the umlaut becomes an entity as well.
QString HTMLEscapedText(const QString& AText, bool OnlyMarkup) {
  QString r;
  r.reserve(AText.size() + 16);
  for (QChar c : AText) {
    switch (c.unicode()) {
      case u'&': r += QStringLiteral("&amp;"); break;
      case u'<': r += QStringLiteral("&lt;"); break;
      case u'>': r += QStringLiteral("&gt;"); break;
      case u'"': r += QStringLiteral("&quot;"); break;
      case u'\'': r += QStringLiteral("&#39;"); break;
      default:
        if (!OnlyMarkup) {
          // Each continue goes on with the next character of the outer loop and so skips the
          // append below. The break leaves just this inner switch, and the character is then added
          // unchanged.
          switch (c.unicode()) {
            case u'Ä': r += QStringLiteral("&Auml;"); continue;
            case u'ä': r += QStringLiteral("&auml;"); continue;
            case u'Ö': r += QStringLiteral("&Ouml;"); continue;
            case u'ö': r += QStringLiteral("&ouml;"); continue;
            case u'Ü': r += QStringLiteral("&Uuml;"); continue;
            case u'ü': r += QStringLiteral("&uuml;"); continue;
            case u'ß': r += QStringLiteral("&#223;"); continue;
            default: break;
          }
        }
        r += c;
    }
  }
  return r;
}

// ---------------------------------------------------------------------------------------

QString TGClass_QLTextRenderOptions::GetUserClassName() { return ResStr(4126); }

// ---------------------------------------------------------------------------------------

void TGClass_DrawText::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  OutPutText.clear();
  OutScreenOnly = false;
  BuildExpGroup = true;
  FLaidOut.reset();
}

void TGClass_DrawText::AfterInitClass() {
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->SetIdentKind(QLOT_DrawText);
  TGClass_GraphicElementar::AfterInitClass();
  CheckStyle();
}

void TGClass_DrawText::InitHelp() {
  SetHelpClassID(1110);
  SetChildHelp(Basic(), 1111);
  SetChildHelp(TextO(), 1113);
  SetChildHelp(TextParams(), 1118);
  SetChildHelp(Font(), 1129);
}

QString TGClass_DrawText::GetObjName() { return ResStr(1008); }

QString TGClass_DrawText::GetUserClassName() {
  const TGClass_GraphicBasic* basic = GetBasic();
  if (basic && !basic->ElementName().isEmpty()) return basic->ElementName();
  // Passing true keeps a text that is already prepared, so the name can show what a text-out
  // method last put into OutPutText, not the stored text.
  GetOutPutText(true);
  QString s = TextParams() && TextParams()->AsRTF() ? RTFToPlainText(OutPutText, true) : OutPutText;
  for (QChar& c : s)
    if (c == u'\\' || c == u'\r' || c == u'\t') c = u' ';
  // A text of 34 characters gives its first 30 followed by three dots; one of exactly 30 is shown
  // whole.
  return s.size() > 30 ? s.left(30) + QStringLiteral("...") : s;
}

void TGClass_DrawText::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

// Pasting another text element as a class takes over just TextO and TextRenderOptions, so the
// position, the size and the other children of this element stay. Any other source or insert
// option goes to the base class.
void TGClass_DrawText::ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) {
  auto* source = QuarloDynCast<TGClass_DrawText>(ClipClass);
  if (InsertOption != tclpo_PasteClass || !source) {
    TGClass_GraphicElementar::ExecutePasteFromClipboard(ClipClass, InsertOption);
    return;
  }
  if (TextO() && source->TextO()) TextO()->AssignClass(source->TextO());
  if (TextRenderOptions() && source->TextRenderOptions())
    TextRenderOptions()->AssignClass(source->TextRenderOptions());
}

TG_Quarlo* TGClass_DrawText::TreeViewUI_DefaultClass() { return TextParams(); }

void TGClass_DrawText::TreeViewUI_CreateChildNodes() {
  TGClass_GraphicElementar::TreeViewUI_CreateChildNodes();
  if (PortalEnabled() && TextRenderOptions() && GraphicProperties())
    TreeViewUI_AddChildNode(TextRenderOptions(), GraphicProperties());
}

qint32 TGClass_DrawText::Angle() const { return Font() ? Font()->FontAngle() : 0; }

// Decides between the single-line and the block path in measuring, aligning and drawing. Word
// break makes a block even of one short word. The answer depends on the current OutPutText, so it
// must hold the text in question before any of those methods run.
bool TGClass_DrawText::IstEinzeilig() const {
  const TGClass_TextParams* tp = TextParams();
  return !(tp && tp->WordBreak()) && !OutPutText.contains(QChar(13));
}

// True when the area is parallel to the axes: a single line at any right angle, a block just at
// angle 0. Otherwise the background is drawn from AnglePoly, which CalcAngleAlignPoint must have
// filled.
bool TGClass_DrawText::UseRectangleExtension() const {
  return IstEinzeilig() ? !IsOblique(Angle()) : Angle() == 0;
}

bool TGClass_DrawText::HasBackground() const {
  const TGClass_Font* f = Font();
  return f && !f->Transparent() && DrawTextBackgroundRect && OpaqueBackground && !(WhiteIsTransparent && f->BackColor() == White);
}

// Grows ExtR by the margins of the text frame; without a frame it is ExtR itself. The refresh
// rectangle uses it too, so that a border outside the text is repainted with it.
TIntRect TGClass_DrawText::GetTextFrameRectangle() const {
  TIntRect r = ExtR;
  if (const TGClass_TextFrame* tf = TextFrame()) {
    r.Left -= tf->LeftMargin();
    r.Top -= tf->TopMargin();
    r.Right += tf->RightMargin();
    r.Bottom += tf->BottomMargin();
  }
  return r;
}

TIntRect TGClass_DrawText::CalculateScreenRefreshRectangle() {
  ScreenRefreshRectangle = GetTextFrameRectangle();
  return ScreenRefreshRectangle;
}

// The height follows from the text, so vertical scaling is taken away in every case. The width is
// an input just for wrapped text at angle 0, and horizontal scaling is offered only there. It has
// to run again after a change of angle or word break.
void TGClass_DrawText::CheckStyle() {
  RemoveStyle(gs_ScaleV);
  const TGClass_TextParams* tp = TextParams();
  if (tp && tp->WordBreak() && Angle() == 0)
    AddStyle(gs_ScaleH);
  else
    RemoveStyle(gs_ScaleH);
}

TColorRef TGClass_DrawText::GetConditionFontColor() { return Font() ? Font()->FontColor() : 0; }

void TGClass_DrawText::GetOutPutText(bool ForDrawToDevice) {
  // A text already present is kept when drawing; this is how the text-out methods get their own
  // string drawn instead of the stored one. To pick up a changed stored text, pass false, as
  // CalcDraw does.
  if (ForDrawToDevice && !OutPutText.isEmpty()) return;
  TGClass_TextParams* tp = TextParams();
  if (!tp || tp->PlainText().isEmpty()) {
    // An empty text is shown as a question mark so that the element stays visible on the screen.
    // OutScreenOnly keeps this placeholder out of other outputs.
    OutPutText = QStringLiteral("?");
    OutScreenOnly = true;
    return;
  }
  OutScreenOnly = false;
  OutPutText = tp->Text();
  if (!tp->AsRTF()) {
    // The order matters: backslashes become line breaks first, and characters 16 and 17 become
    // real backslashes afterwards. The other way round, those backslashes would turn into breaks
    // too. For example A\B, character 16, C gives the lines "A" and "B\C".
    OutPutText.replace(u'\\', QChar(13));
    OutPutText.replace(QChar(16), u'\\');
    OutPutText.replace(QChar(17), u'\\');
    return;
  }
  TQuarloRTF rtf;
  rtf.SetRTFString(OutPutText);
  // The same order as for plain text, but a break is CR LF here.
  rtf.ReplaceAll(QStringLiteral("\\"), QStringLiteral("\r\n"));
  rtf.ReplaceAll(QString(QChar(16)), QStringLiteral("\\"));
  rtf.ReplaceAll(QString(QChar(17)), QStringLiteral("\\"));
  OutPutText = rtf.RTFString();
}

void TGClass_DrawText::CalcDraw(TDeviceContext* CalcDC) {
  CheckStyle();
  // Cleared and rebuilt from the stored text, so a string left by a text-out method is not
  // measured.
  OutPutText.clear();
  GetOutPutText(false);
  TRecordingDC measuring;
  TDeviceContext& dc = CalcDC ? *CalcDC : measuring;
  const TWO_System world = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
  qint32 w = 0, h = 0, m = 0;
  // Just plain text is measured with the selected font; the RTF renderer gets neither this font
  // nor this device context.
  if (TextParams() && !TextParams()->AsRTF() && Font()) {
    TSelectedFont selected(*Font(), &world, dc, false, OpaqueBackground);
    CalcExtention(dc, world, w, h, m);
  } else {
    CalcExtention(dc, world, w, h, m);
  }
  TGClass_GraphicElementar::CalcDraw(CalcDC);
  FrameCALC_ChildUpdated(this, QLPU_Text);
}

void TGClass_DrawText::CalcExtention(TDeviceContext& CalcDC, const TWO_System& World, qint32& ARTextXWide,
                                     qint32& ARTextYWide, qint32& MLineTextXWide) {
  // The kept layout ends here because the size and position it was made for are about to change. A
  // caller that wants the next drawing to skip measuring must store a new LayoutKey afterwards, as
  // DrawPlainText does.
  FLaidOut.reset();
  if (TextParams() && TextParams()->AsRTF())
    CalcRTFExtention(ARTextXWide, ARTextYWide, MLineTextXWide);
  else
    CalcPlainExtention(CalcDC, World, ARTextXWide, ARTextYWide, MLineTextXWide);
  // The unturned size is kept apart from XWide and YWide, which hold the box around a turned text.
  // Drawing needs the unturned size to find the corners and the wrap width again.
  RTextXWide = ARTextXWide;
  RTextYWide = ARTextYWide;
  RealMLineTextXWide = MLineTextXWide;
}

namespace {
// The font's shape and measurer, as both layout keys hold them.
template <typename TKey>
void TakeFontShape(TKey& k, const TGClass_Font& f) {
  // The colour is left out because it changes no size. A new font property that affects the
  // measured size must be added here, or kept layouts would survive a change of it.
  k.FontName = f.FontName();
  k.FontSize = f.FontSize();
  k.FontAngle = f.FontAngle();
  k.Bold = f.FontBold();
  k.Italic = f.FontItalic();
  k.Underline = f.FontUnderline();
  k.StrikeOut = f.FontStrikeOut();
  k.CharSet = f.FontCharSet();
  k.Measurer = f.TextMeasurer;
}
}  // namespace

// Holds what the layout depends on together with its result, the position and size of the element.
// It must therefore be taken after the layout and after the position is set; moving or resizing
// the element later makes the keys differ and leads to a new measurement.
TGClass_DrawText::TTextLayoutKey TGClass_DrawText::LayoutKey(const TDeviceContext& DC, const TWO_System& World) const {
  TTextLayoutKey k;
  k.Text = OutPutText;
  if (const TGClass_Font* f = Font()) {
    TakeFontShape(k, *f);
    k.TextAlign = f->TextAlign();
  }
  if (const TGClass_TextParams* tp = TextParams()) {
    k.AsRTF = tp->AsRTF();
    k.WordBreak = tp->WordBreak();
    k.WordBreakBy = tp->WordBreakBy();
  }
  if (const TGClass_GraphicBasic* b = GetBasic()) {
    k.XPos = b->XPos();
    k.YPos = b->YPos();
    k.XWide = b->XWide();
    k.YWide = b->YWide();
    k.MinXWide = b->MinXWide();
    k.MinYWide = b->MinYWide();
  }
  // Two sample points on each axis stand for the transform: a changed offset moves both results,
  // and a changed scale alters the distance between them.
  k.WX0 = World.ConXW(0);
  k.WX1 = World.ConXW(4096);
  k.WY0 = World.ConYW(0);
  k.WY1 = World.ConYW(4096);
  k.Device = &typeid(DC);
  k.DevicePixels = DC.LogPixels();
  return k;
}

// Moves a vertical text from the place of its unturned box, so W and H are the sizes before they
// are swapped. With W 100 and H 20, a is 40 and bb is -40: at angle 900 a top-aligned text moves
// by +40 in X, and a left-aligned one by +40 in Y. Centred text keeps its Y.
void TGClass_DrawText::MoveOldVerticalText(qint32 W, qint32 H) {
  TGClass_GraphicBasic* b = GetBasic();
  const TGClass_Font* f = Font();
  const qint32 a = W / 2 - H / 2, bb = H / 2 - W / 2;
  const bool top = f->TextAlignTop();
  if (Angle() == 900) {
    b->SetXPos(b->XPos() + (top ? a : bb));
    if (f->TextAlignLeft()) b->SetYPos(b->YPos() + a);
    if (f->TextAlignRight()) b->SetYPos(b->YPos() + bb);
  } else {
    b->SetXPos(b->XPos() + (top ? bb : a));
    if (f->TextAlignLeft()) b->SetYPos(b->YPos() + bb);
    if (f->TextAlignRight()) b->SetYPos(b->YPos() + a);
  }
}

void TGClass_DrawText::CalcPlainExtention(TDeviceContext& CalcDC, const TWO_System& World, qint32& ARTextXWide,
                                          qint32& ARTextYWide, qint32& MLineTextXWide) {
  TGClass_GraphicBasic* b = GetBasic();
  if (!b || !Font() || !TextParams()) return;
  // The old size is read before the layout writes the new one; KorrAlign needs the difference to
  // keep the aligned edge in place.
  const qint32 oldX = b->XWide(), oldY = b->YWide();
  TTextLayout layout;
  MeasurePlainText(CalcDC, World, layout);
  ARTextXWide = layout.TextXWide;
  ARTextYWide = layout.TextYWide;
  MLineTextXWide = layout.WidestLine;
  ApplyPlainLayout(layout, oldX, oldY);
}

// Gives the size of the unturned text in page units, with width and height exchanged for a single
// vertical line. It leaves the element's size to ApplyPlainLayout; the one change it can make is
// moving an old vertical text. The caller has to select the font, without its angle, beforehand.
void TGClass_DrawText::MeasurePlainText(TDeviceContext& CalcDC, const TWO_System& World, TTextLayout& Layout) {
  TGClass_GraphicBasic* b = GetBasic();
  TGClass_Font* f = Font();
  TGClass_TextParams* tp = TextParams();
  const qint32 angle = Angle();
  if (IstEinzeilig()) {
    qint32 w = 0, h = 0;
    f->GetDCTextExtend(World, CalcDC, OutPutText, w, h);
    if (IsVertical(angle)) {
      // The move may happen once only, which is why it is tied to the primary calculation and to
      // data with a stream level below 13. DrawPlainText always measures in that phase, and the
      // other layout shortcuts are closed during it.
      if (InPrimaryCalc()) {
        const TStmIdfEntry* graphic = FindStmIdfEntry(u"Quarlo20-CADGRF");
        if (graphic && graphic->Idf.STM_LVLo < 13) MoveOldVerticalText(w, h);
      }
      std::swap(w, h);
    }
    Layout = {w, h, w};
  } else {
    // For a turned block XWide is the width of the surrounding box and not of a line, so the wrap
    // width comes from WordBreakBy. At angle 0 XWide itself is the wrap width.
    const qint32 pageWidth = tp->WordBreak() ? (angle != 0 ? tp->WordBreakBy() : b->XWide()) : 0;
    const qint32 available = tp->WordBreak() ? World.ConWS(pageWidth) : Unlimited;
    TIntRect target{0, 0, available, Unlimited};
    f->DrawMultiLineText(CalcDC, World, nullptr, b->Layer(), OutPutText, ExtR, target, true, 0, 0, 0, 0, nullptr);
    // The measuring run hands back the used area in target, in device units; it is converted to
    // page units here.
    const qint32 usedW = RoundToInt32(World.ConToW(target.Right - target.Left));
    const qint32 usedH = RoundToInt32(World.ConToW(target.Bottom - target.Top));
    // A wrapped text keeps the width it was given, and the widest line is reported separately.
    // With a wrap width of 500 and a longest line of 430 the layout is 500 wide with a WidestLine
    // of 430.
    Layout = {tp->WordBreak() ? pageWidth : usedW, usedH, usedW};
  }
}

void TGClass_DrawText::ApplyPlainLayout(const TTextLayout& Layout, qint32 OldXWide, qint32 OldYWide) {
  TGClass_GraphicBasic* b = GetBasic();
  TGClass_TextParams* tp = TextParams();
  const qint32 angle = Angle();
  qint32 w = Layout.TextXWide, h = Layout.TextYWide;
  // A single line turns by any angle but the right ones, a block by any angle.
  if (IstEinzeilig() ? IsOblique(angle) : angle != 0) {
    // The centre is given as 0, 0 because just the size of the surrounding box is used here. The
    // align point set by this call is calculated again with the real centre when drawing.
    TIntRect r;
    CalcAngleAlignPoint(w, h, 0, 0, r);
    w = r.Right - r.Left;
    h = r.Bottom - r.Top;
  }
  b->SetXWide(w);
  b->SetYWide(h);
  // Runs after the new size is set, since it compares the old size with the current one, and
  // before the limit to 1, so the shift follows from the measured size.
  KorrAlign(OldXWide, OldYWide);
  if (b->XWide() < 1) b->SetXWide(1);
  if (b->YWide() < 1) b->SetYWide(1);
  // Wrapped text at angle 0 can be made narrower, down to 10. In all other cases the measured
  // width is also the smallest one.
  b->SetMinXWide(tp->WordBreak() && angle == 0 ? 10 : b->XWide());
  b->SetMinYWide(b->YWide());
}

// Does what CalcExtention does for plain text, but with a layout that is already known. It also
// fills RTextXWide, RTextYWide and RealMLineTextXWide, from which the drawing and LastLayout take
// their values.
void TGClass_DrawText::UsePlainLayout(const TTextLayout& Layout) {
  FLaidOut.reset();
  TGClass_GraphicBasic* b = GetBasic();
  ApplyPlainLayout(Layout, b->XWide(), b->YWide());
  RTextXWide = Layout.TextXWide;
  RTextYWide = Layout.TextYWide;
  RealMLineTextXWide = Layout.WidestLine;
}

// Unlike LayoutKey it holds just what goes into measuring, so it has to be taken before the
// layout, once the width is set. Position and alignment are missing because they move a text
// without resizing it. The font measures generation makes older entries invalid when it changes.
TGClass_DrawText::TMeasureKey TGClass_DrawText::MeasureKey(const TWO_System& World) const {
  TMeasureKey k;
  k.Text = OutPutText;
  if (const TGClass_Font* f = Font()) TakeFontShape(k, *f);
  if (const TGClass_TextParams* tp = TextParams()) {
    k.WordBreak = tp->WordBreak();
    k.WordBreakBy = tp->WordBreakBy();
  }
  if (const TGClass_GraphicBasic* b = GetBasic()) k.XWide = b->XWide();
  k.XS = World.WorldXS;
  k.YS = World.WorldYS;
  k.Fonts = FontMeasuresGeneration();
  return k;
}

void TGClass_DrawText::CalcRTFExtention(qint32& ARTextXWide, qint32& ARTextYWide, qint32& MLineTextXWide) {
  TGClass_GraphicBasic* b = GetBasic();
  if (!b) return;
  const qint32 oldY = b->YWide();
  TQuarloRTF rtf;
  // 10000 is the height offered to the renderer, which returns the used height in Bottom. A text
  // that fills the whole offer is given height 0.
  TIntRect r{0, 0, b->XWide(), 10000};
  rtf.PerformRender(nullptr, OutPutText, true, nullptr, false, r);
  const qint32 h = r.Bottom > 9999 ? 0 : r.Bottom;
  b->SetYWide(h);
  b->SetMinYWide(h);
  // Keeps the bottom edge in place: YPos 100 with an old height of 40 and a new one of 60 becomes
  // 80, and the edge stays at 140.
  if (Font() && Font()->TextAlignBottom()) b->SetYPos(b->YPos() + oldY - h);
  ARTextXWide = b->XWide();
  ARTextYWide = h;
  MLineTextXWide = b->XWide();
  CalcWorldCoord();
}

// Turns the box about the given centre, leaves its corners in AnglePoly and sets AlignX and AlignY
// to the point the text starts from. Left and right alignment use a corner of the polygon. Without
// a font nothing is set, NewExtR included.
void TGClass_DrawText::CalcAngleAlignPoint(qint32 CalcRWideX, qint32 CalcRWideY, qint32 MidX, qint32 MidY,
                                           TIntRect& NewExtR) {
  const TGClass_Font* f = Font();
  if (!f) return;
  f->CalcAnglePoly(CalcRWideX, CalcRWideY, MidX, MidY, AnglePoly, NewExtR);
  // Centred text starts half a height, with 3 units added, away from the centre, at right angles
  // to the line. A height of 21 gives 12: at angle 0 and top alignment the point lies 12 above the
  // centre, at 900 it lies 12 to its left.
  const double h = (CalcRWideY + 3) / 2.0;
  const double a = Angle() / 10.0 * M_PI / 180.0;
  const qint32 dx = qint32(std::trunc(h * std::sin(a))), dy = qint32(std::trunc(h * std::cos(a)));
  const bool top = f->TextAlignTop();
  QPoint p;
  if (f->TextAlignLeft())
    p = top ? AnglePoly[0] : AnglePoly[3];
  else if (f->TextAlignRight())
    p = top ? AnglePoly[1] : AnglePoly[2];
  else
    p = top ? QPoint(MidX - dx, MidY - dy) : QPoint(MidX + dx, MidY + dy);
  AlignX = p.x();
  AlignY = p.y();
}

// Shifts the element so that the aligned edge or centre stays where it was after a change of size.
// With right alignment at angle 0, a width going from 100 to 60 moves XPos by 40, and the right
// edge does not move.
void TGClass_DrawText::KorrAlign(qint32 OldXWide, qint32 OldYWide) {
  TGClass_GraphicBasic* b = GetBasic();
  const TGClass_Font* f = Font();
  if (!b || !f) return;
  const qint32 dX = OldXWide - b->XWide(), dY = OldYWide - b->YWide();
  // Each size is halved on its own so that XPos + XWide / 2 stays exact. From 100 to 61 this gives
  // 50 - 30 = 20, and the centre stays at 50; halving the difference of 39 would give 19.
  const qint32 halfX = OldXWide / 2 - b->XWide() / 2, halfY = OldYWide / 2 - b->YWide() / 2;
  qint32 addX = 0, addY = 0;
  const qint32 a = Angle();
  const bool single = IstEinzeilig();
  // On a line turned to 900 the text runs upwards, so left and right alignment act on Y, and top
  // and bottom alignment on X. A turned block uses the last branch, as its surrounding box is
  // aligned like an unturned text.
  if (single && a == 900) {
    addY = f->TextAlignLeft() ? dY : f->TextAlignCenter() ? halfY : 0;
    addX = f->TextAlignBottom() ? dX : 0;
  } else if (single && a == 1800) {
    addY = f->TextAlignTop() ? dY : 0;
    addX = f->TextAlignLeft() ? dX : f->TextAlignCenter() ? halfX : 0;
  } else if (single && a == 2700) {
    addY = f->TextAlignRight() ? dY : f->TextAlignCenter() ? halfY : 0;
    addX = f->TextAlignTop() ? dX : 0;
  } else {
    addY = f->TextAlignBottom() ? dY : 0;
    addX = f->TextAlignRight() ? dX : f->TextAlignCenter() ? halfX : 0;
  }
  b->SetXPos(b->XPos() + addX);
  b->SetYPos(b->YPos() + addY);
  CalcWorldCoord();
}

// Distance from the upper left corner of the box to the aligned point; SetPosPoint adds it and
// PosPoint2XY takes it away again. A box of 100 by 20 aligned right and bottom at angle 0 gives
// 100 and 20. The cases must match those in KorrAlign, or a text would jump when it is measured
// again.
void TGClass_DrawText::AlignOffsets(qint32 XW, qint32 YW, qint32 PointHeight, qint32& AddX, qint32& AddY) const {
  const TGClass_Font* f = Font();
  AddX = AddY = 0;
  if (!f) return;
  const qint32 a = Angle();
  const bool single = IstEinzeilig();
  if (single && a == 900) {
    AddY = f->TextAlignLeft() ? YW : f->TextAlignCenter() ? PointHeight / 2 : 0;
    AddX = f->TextAlignBottom() ? XW : 0;
  } else if (single && a == 1800) {
    AddY = f->TextAlignTop() ? YW : 0;
    AddX = f->TextAlignLeft() ? XW : f->TextAlignCenter() ? XW / 2 : 0;
  } else if (single && a == 2700) {
    AddY = f->TextAlignRight() ? YW : f->TextAlignCenter() ? PointHeight / 2 : 0;
    AddX = f->TextAlignTop() ? XW : 0;
  } else {
    AddY = f->TextAlignBottom() ? YW : 0;
    AddX = f->TextAlignRight() ? XW : f->TextAlignCenter() ? XW / 2 : 0;
  }
}

void TGClass_DrawText::SetPosPoint(qint32 AMode, qint32 ActCorner, qint32 ByX, qint32 ByY) {
  // The base helper writes the point of the plain rectangle into the page first; the alignment
  // offsets are added to that result and so must come afterwards.
  SetPosPointRectangle(AMode, ActCorner, ByX, ByY);
  TGClass_GraphicPage* page = GetGraphicPage();
  const TGClass_GraphicBasic* b = GetBasic();
  if (!page || !b) return;
  TQL_ObjPKoord& p = page->ObjPosPoint;
  qint32 addX = 0, addY = 0;
  AlignOffsets(b->XWide(), b->YWide(), p.ObjPointY2, addX, addY);
  p.ObjPointX1 += addX;
  p.ObjPointY1 += addY;
  double fx = 0, fy = 0;
  GetProjectionFactors(fx, fy);
  qint32 raddX = 0, raddY = 0;
  // The same shift for the world coordinates, computed from the element's RXWide and RYWide
  // instead of its page size.
  AlignOffsets(RoundToInt32(b->RXWide()), RoundToInt32(b->RYWide()), RoundToInt32(p.ObjPointWY2), raddX, raddY);
  p.ObjPointWX1 += raddX;
  p.ObjPointWY1 += raddY;
}

void TGClass_DrawText::PosPoint2XY(qint32 PosPX, qint32 PosPY, qint32& AX, qint32& AY) const {
  const TGClass_GraphicBasic* b = GetBasic();
  qint32 addX = 0, addY = 0;
  if (b) AlignOffsets(b->XWide(), b->YWide(), b->YWide(), addX, addY);
  AX = PosPX - addX;
  AY = PosPY - addY;
}

void TGClass_DrawText::DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) {
  TGClass_GraphicPage* page = GetGraphicPage();
  if (!page || !FaksDC) return;
  const TQL_ObjPKoord& p = page->ObjPosPoint;
  qint32 x = 0, y = 0;
  // Status 1 outlines both the old and the new place, 2 just the old one and 0 just the new one.
  // The stored points are aligned points, so each is turned back into an upper left corner first.
  if (p.ChangeStatus == 1 || p.ChangeStatus == 2) {
    PosPoint2XY(p.OldNewPointX1, p.OldNewPointY1, x, y);
    World.Rectangle(*FaksDC, x, y, x + p.OldNewPointX2, y + p.OldNewPointY2);
  }
  if (p.ChangeStatus == 0 || p.ChangeStatus == 1) {
    PosPoint2XY(p.NewPointX1, p.NewPointY1, x, y);
    World.Rectangle(*FaksDC, x, y, x + p.NewPointX2, y + p.NewPointY2);
  }
}

// --- drawing ------------------------------------------------------------------------------

void TGClass_DrawText::DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                    const TQL_DrawOptions& DrawOpt) {
  // A text rendered as HTML is left out here because PORTAL_RenderDiv delivers it as a div;
  // drawing it as well would show it twice.
  if (DrawOpt.OutDest == QLDT_HTML && TextRenderType() == ptro_html) return;
  IntDrawToDevice(DrawDC, ParentClass, World, DrawOpt);
}

void TGClass_DrawText::IntDrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                       const TQL_DrawOptions& DrawOpt) {
  TGClass_Font* f = Font();
  if (!GetGraphicPage() || !f || !TextParams()) return;
  GetOutPutText(true);
  // Set before the font is selected further down, so that the selection already uses the condition
  // colour.
  const TFontColour colour(*f, GetConditionFontColor());
  if (OutScreenOnly && DrawOpt.OutDest != QLDT_Screen) return;
  TG_Quarlo* target = ParentClass;
  // A background or several lines can produce more than one export item, and these are put
  // together in a group that carries the element's name. When the parent has no list of export
  // elements, they go directly into the parent.
  if (ParentClass && BuildExpGroup && (HasBackground() || !IstEinzeilig())) {
    if (auto* elements = ParentClass->FindChildClass(TGClass_GrfExpElements::StaticClass())) {
      auto* group = AddItemOf<TGClass_GrfExpGroup>(elements);
      group->SetBaseInfo(ExtR.Left, ExtR.Top, ExtR.Right, ExtR.Bottom, GetBasic()->Layer(), GetUserClassName());
      target = group;
    }
  }
  if (OutScreenOnly) {
    DrawPlainText(DrawDC, target, World, DrawOpt, OutPutText);
    CalcOK = false;
    return;
  }
  if (!TextParams()->AsRTF()) {
    QString text = OutPutText;
    // The drawing counts CR as the line break, so CR LF is reduced to it; the LF would otherwise
    // stay in the text.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    DrawPlainText(DrawDC, target, World, DrawOpt, text);
  } else if (target || !DrawDC) {
    // An export, or a call without a device, gets the RTF as plain text. OutPutText must hold that
    // plain form meanwhile because the layout reads it, and the RTF is put back even when the
    // drawing throws.
    const QString saved = OutPutText;
    OutPutText = RTFToPlainText(OutPutText, true);
    try {
      DrawPlainText(DrawDC, target, World, DrawOpt, OutPutText);
    } catch (...) {
      OutPutText = saved;
      throw;
    }
    OutPutText = saved;
  } else {
    DrawRTFText(*DrawDC, World, DrawOpt);
  }
  CalcOK = true;
}

void TGClass_DrawText::DrawPlainText(TDeviceContext* DrawDC, TG_Quarlo* Target, const TWO_System& World,
                                     const TQL_DrawOptions& DrawOpt, const QString& AText) {
  TGClass_Font* f = Font();
  TGClass_GraphicBasic* b = GetBasic();
  TRecordingDC measuring;
  TDeviceContext& dc = DrawDC ? *DrawDC : measuring;
  qint32 w = 0, h = 0, m = 0;
  const QString saved = OutPutText;
  // IstEinzeilig and LayoutKey read OutPutText and not the parameter, so the text being drawn
  // takes its place until the end of the method.
  OutPutText = AText;
  // The layout is measured again only when something it depends on has changed since the
  // last draw (never in the primary calculation, which may move old vertical texts).
  const bool justNow = gLaidOutJustNow == this && FLaidOut && FLaidOut->Text == OutPutText;
  // The mark is good for one drawing. Cleared at once, it cannot make a later drawing skip the
  // full comparison of keys.
  gLaidOutJustNow = nullptr;
  if (InPrimaryCalc() || !FLaidOut || !(justNow || *FLaidOut == LayoutKey(dc, World))) {
    // This selection, without the angle, ends with the block, so the font is released before it is
    // selected again with its angle for the drawing.
    TSelectedFont selected(*f, &World, dc, false, OpaqueBackground);
    CalcExtention(dc, World, w, h, m);
    SetExtention();
    // Taken last because the key contains the size and position the layout has just produced.
    FLaidOut = LayoutKey(dc, World);
  } else if (!justNow) {
    // The measurements still hold, but ExtR is set again. Right after RectangleTextOutFontAlign
    // even this is left out, as that method has just done it.
    SetExtention();
  }
  TSelectedFont selected(*f, &World, dc, true, OpaqueBackground);
  const quint8 layer = b->Layer();
  // Read after the layout, which may have changed both position and size.
  const qint32 midX = b->XPos() + b->XWide() / 2, midY = b->YPos() + b->YWide() / 2;
  const qint32 angle = Angle();
  if (IstEinzeilig()) {
    // A single line starts at the position point (the page's point is given back after).
    TGClass_GraphicPage* page = GetGraphicPage();
    const TQL_ObjPKoord savedPoint = page->ObjPosPoint;
    struct TPointBack {
      TGClass_GraphicPage* P;
      TQL_ObjPKoord K;
      ~TPointBack() { P->ObjPosPoint = K; }
    } pointBack{page, savedPoint};
    // Called with no movement, just to have the aligned point worked out in the page's
    // ObjPosPoint.
    SetPosPoint(1, 0, 0, 0);
    qint32 x = page->ObjPosPoint.ObjPointX1, y = page->ObjPosPoint.ObjPointY1;
    if (IsOblique(angle)) {
      TIntRect r;
      // Besides the starting point this fills AnglePoly, which the background of an oblique line
      // is drawn from, so it has to come before DrawTextBackground.
      CalcAngleAlignPoint(RTextXWide, RTextYWide, midX, midY, r);
      x = AlignX, y = AlignY;
    }
    DrawTextBackground(DrawDC, Target, World);
    if (Target)
      f->GRFIO_AddText(Target, layer, x, y, AText);
    else if (DrawDC)
      DrawDC->TextOut(World.ConWX(x), World.ConWY(y), AText);
    // The frame is a rectangle parallel to the axes, so it is left out for oblique lines and,
    // below, for turned blocks.
    if (!IsOblique(angle)) DrawTextFrame(DrawDC, Target, World, DrawOpt);
  } else {
    TIntRect r;
    CalcAngleAlignPoint(RTextXWide, RTextYWide, midX, midY, r);
    DrawTextBackground(DrawDC, Target, World);
    const qint32 left = World.ConWX(AlignX);
    // The right side limits just wrapped text, and the limit is RTextXWide, the unturned width.
    // Without word break the lines end at their own breaks.
    TIntRect targetRect{left, World.ConWY(b->YPos()),
                        TextParams()->WordBreak() ? World.ConWX(AlignX + RTextXWide) : Unlimited, Unlimited};
    TGClass_Line* zline = TextFrame() ? TextFrame()->TextLine() : nullptr;
    // Kept lines serve just direct drawing on a device at angle 0, with a buffer lent by the
    // caller and no line drawn along the text. Everything else takes the font's full drawing
    // method.
    if (FDrawnLines && DrawDC && !Target && angle == 0 && !(zline && zline->Style() != 0))
      DrawKeptLines(*DrawDC, AText, targetRect);
    else
      f->DrawMultiLineText(dc, World, Target, layer, AText, GetTextFrameRectangle(), targetRect, false,
                           World.ConWX(midX), World.ConWY(midY), World.ConWS(RTextXWide), World.ConWS(RTextYWide),
                           zline);
    if (angle == 0) DrawTextFrame(DrawDC, Target, World, DrawOpt);
  }
  OutPutText = saved;
}

// Draws the wrapped lines from the buffer in FDrawnLines and wraps again just when the text,
// width, device, font or font measures differ. FDrawnLines must be set, and the font must already
// be selected, since its device form is part of the comparison.
void TGClass_DrawText::DrawKeptLines(TDeviceContext& DC, const QString& AText, const TIntRect& ARect) {
  if (AText.isEmpty()) return;
  const TGClass_Font* f = Font();
  constexpr qint32 kNoLimit = std::numeric_limits<qint32>::max();
  // An unlimited right side stays unlimited, as subtracting the left side would turn it into an
  // ordinary width. Other widths are computed in 64 bits so that they cannot overflow.
  const qint64 width = ARect.Right == kNoLimit ? kNoLimit : qint64(ARect.Right) - ARect.Left;
  TDrawnLines& kept = *FDrawnLines;
  const TTextMeasurer* measurer = &f->Measurer();
  const quint64 fonts = FontMeasuresGeneration();
  // With a TextMeasurer of its own the font wraps the lines anew on each drawing, whatever is
  // kept.
  if (f->TextMeasurer || !(kept.Width == width && kept.Text == AText && kept.DeviceFont == DC.Font() &&
                           kept.Measurer == measurer && kept.Fonts == fonts && kept.Device == &typeid(DC) &&
                           kept.DevicePixels == DC.LogPixels())) {
    kept.Text = AText;
    kept.Lines = f->WrapLines(DC, AText, width);
    kept.LineHeight = f->GetDCLineHigh(DC);
    kept.DeviceFont = DC.Font();
    kept.Measurer = measurer;
    kept.Fonts = fonts;
    kept.Device = &typeid(DC);
    kept.DevicePixels = DC.LogPixels();
    kept.Width = width;
  }
  const auto clamped = [](qint64 v) {
    return qint32(std::clamp<qint64>(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
  };
  // Bottom-aligned output names the lower edge of a line, so each line is moved down by one line
  // height. With Top 10 and a line height of 12 the lines are put out at 22 and 34, and with top
  // alignment at 10 and 22.
  const qint64 below = f->TextAlignBottom() ? kept.LineHeight : 0;
  const qint32 x = clamped(ARect.Left);
  qint64 y = ARect.Top;
  for (const QString& line : kept.Lines) {
    // An empty line draws nothing but still takes its height, so blank lines stay visible as gaps.
    if (!line.isEmpty()) DC.TextOut(x, clamped(y + below), line);
    y += kept.LineHeight;
  }
  // Tells RectangleTextOutFontAlign that the buffer now belongs to this text and can serve
  // DrawKeptText.
  FDrewKeptLines = true;
}

// Draws from lines that an earlier RectangleTextOutFontAlign left in the buffer, without any
// layout of the element. On false nothing has been drawn and the caller has to take the normal
// path. The element's own text, position and size are not changed.
bool TGClass_DrawText::DrawKeptText(TDeviceContext& DrawDC, const TWO_System& World, const TQL_DrawOptions& DrawOpt,
                                    const TIntRect& DestRect, const QString& TheText, const TTextLayout& Known,
                                    TDrawnLines& Lines) {
  TGClass_Font* f = Font();
  const TGClass_TextParams* tp = TextParams();
  // A text with CR LF breaks is laid out again by the element's own drawing (it draws them as
  // single breaks): it is never drawn from kept lines.
  if (!Lines.Placed || !f || !tp || TheText.isEmpty() || TheText.contains(QStringLiteral("\r\n")) || OutScreenOnly ||
      tp->AsRTF() || InPrimaryCalc())
    return false;
  // The size of the box must match but its position may differ, because the starting point is
  // stored relative to the box.
  if (!(Lines.Layout == Known && Lines.Align == f->TextAlign() && Lines.BoxWidth == DestRect.Right - DestRect.Left &&
        Lines.BoxHeight == DestRect.Bottom - DestRect.Top))
    return false;
  if (DrawOpt.OutDest == QLDT_HTML && TextRenderType() == ptro_html) return false;
  if (f->FontAngle() != 0 || HasBackground() || !GetGraphicPage()) return false;
  if (const TGClass_TextFrame* tf = TextFrame())
    if ((tf->TextBorder() && tf->TextBorder()->Style() != 0) || (tf->TextLine() && tf->TextLine()->Style() != 0))
      return false;
  // The drawing state of the element's own drawing: the condition colour, the font with its
  // angle, the same background switch.
  const TFontColour colour(*f, GetConditionFontColor());
  TSelectedFont selected(*f, &World, DrawDC, true, OpaqueBackground);
  // An OffsetX of 10 kept from an earlier box puts the text at 310 in a box whose left side is at
  // 300.
  const qint32 left = World.ConWX(DestRect.Left + Lines.OffsetX);
  const TIntRect target{left, World.ConWY(DestRect.Top + Lines.OffsetY),
                        World.ConWX(DestRect.Left + Lines.OffsetX + Known.TextXWide), Unlimited};
  TDrawnLines* const saved = FDrawnLines;
  FDrawnLines = &Lines;
  struct TLinesBack {
    TGClass_DrawText* T;
    TDrawnLines* L;
    // The borrowed buffer is taken out again on every path, so the element keeps no pointer to the
    // caller's memory.
    ~TLinesBack() { T->FDrawnLines = L; }
  } linesBack{this, saved};
  DrawKeptLines(DrawDC, TheText, target);
  return true;
}

void TGClass_DrawText::DrawRTFText(TDeviceContext& DrawDC, const TWO_System& World, const TQL_DrawOptions& DrawOpt) {
  TGClass_Font* f = Font();
  const TGClass_GraphicBasic* b = GetBasic();
  QPicture picture;
  TQuarloRTF rtf;
  TIntRect r{0, 0, b->XWide(), 10000};
  // The text is first recorded into a picture and then fitted into the element's device rectangle.
  // Just a TPainterDC can play the picture back; on other devices the background and the frame are
  // all that appears.
  rtf.PerformRender(&DrawDC, OutPutText, f->Transparent(), &picture, DrawOpt.OutDest == QLDT_Screen, r);
  TIntRect dest = World.ConWRect(ExtR);
  if (!f->Transparent()) DrawTextBackground(&DrawDC, nullptr, World);
  if (auto* painterDC = dynamic_cast<TPainterDC*>(&DrawDC)) {
    const QRect pr = picture.boundingRect();
    QPainter& p = painterDC->Painter();
    p.save();
    p.translate(dest.Left, dest.Top);
    // An empty picture is not scaled. QRect's right() is one less than the edge, hence the + 1: a
    // picture from 0 to 199 counts as 200 and is scaled by 2 into a target 400 wide.
    if (pr.width() > 0 && pr.height() > 0)
      p.scale(double(dest.Right - dest.Left) / std::max(1, pr.right() + 1),
              double(dest.Bottom - dest.Top) / std::max(1, pr.bottom() + 1));
    p.drawPicture(0, 0, picture);
    p.restore();
  }
  DrawTextFrame(&DrawDC, nullptr, World, DrawOpt);
}

// Fills the area behind the text, so it must be called before the text goes out. With an export
// target it adds a hatch there and leaves the device alone; otherwise it draws on DrawDC, if there
// is one.
void TGClass_DrawText::DrawTextBackground(TDeviceContext* DrawDC, TG_Quarlo* Target, const TWO_System& World) {
  if (!HasBackground()) return;
  const TColorRef back = Font()->BackColor();
  const quint8 layer = GetBasic()->Layer();
  if (Target) {
    auto sign = TGClass_GraphicSign::CreateRoot();
    sign->SignDefs()->SetSignType(FTQL_Brush);
    sign->SignDefs()->MainSign1()->SetIndex(1);
    sign->Colors()->SetBackColor(back);
    if (UseRectangleExtension()) {
      sign->GRFIO_AddRectangleHatch(Target, layer, GetTextFrameRectangle());
    } else {
      auto points = TGClass_PolyPoints::CreateRoot();
      for (const QPoint& p : AnglePoly) points->AddSimplePoint(p.x(), p.y());
      sign->GRFIO_AddPolylineHatch(Target, layer, points.get());
    }
    return;
  }
  if (!DrawDC) return;
  const TGdiBrush oldBrush = DrawDC->SelectBrush(CreateSolidBrushValue(back));
  // The outline is drawn in the back colour too, so that no edge of another colour appears around
  // the area.
  const TGdiPen oldPen = DrawDC->SelectPen(CreatePenIndirect(PS_SOLID, 0, back));
  struct TBack {
    TDeviceContext* DC;
    TGdiBrush B;
    TGdiPen P;
    ~TBack() {
      DC->SelectBrush(B);
      DC->SelectPen(P);
    }
  } back_{DrawDC, oldBrush, oldPen};
  if (UseRectangleExtension()) {
    World.Rectangle(*DrawDC, GetTextFrameRectangle());
  } else {
    QPolygon poly;
    // The points are converted in place, so AnglePoly holds device coordinates afterwards.
    // CalcAngleAlignPoint has to fill it again before the next use.
    for (QPoint& p : AnglePoly) {
      p = QPoint(World.ConWX(p.x()), World.ConWY(p.y()));
      poly << p;
    }
    DrawDC->Polygon(poly);
  }
}

void TGClass_DrawText::DrawTextFrame(TDeviceContext* DrawDC, TG_Quarlo* Target, const TWO_System& World,
                                     const TQL_DrawOptions& DrawOpt) {
  TGClass_TextFrame* tf = TextFrame();
  if (!tf || !tf->TextBorder() || tf->TextBorder()->Style() == 0) return;
  // The border is drawn by a temporary rectangle element whose outline takes its line from the
  // text frame. It comes after the text and therefore lies on top of it.
  auto rect = TGClass_DrawRectangle::CreateRoot();
  auto outline = TGClass_SignOutLine::CreateRoot();
  outline->OutLine()->AssignClass(tf->TextBorder());
  outline->Sign()->SignDefs()->MainSign1()->SetIndex(0);
  rect->SimpleRectangleOut(this, GetBasic()->Layer(), DrawDC, Target, World, outline.get(), DrawOpt,
                           GetTextFrameRectangle());
}

// --- text operations ----------------------------------------------------------------------

void TGClass_DrawText::PrepareSimpleText(TG_Quarlo* AParentQuarlo, quint8 Layer, TGClass_Font* Schriftart) {
  // Sets up a text element that serves other code as a drawing tool. RTF is switched off, so
  // strings handed over later are measured and drawn as plain text. Without Schriftart the
  // element's own font stays.
  ParentQuarlo = AParentQuarlo;
  GetBasic()->SetLayer(Layer);
  TextParams()->SetAsRTF(false);
  if (Schriftart) Font()->AssignClass(Schriftart);
}

void TGClass_DrawText::SetProperties(qint32 AXPos, qint32 AYPos, quint8 Layer, const QString& AText, quint16 AAlign,
                                     TGClass_Font* AFont, TDeviceContext* CalcDC) {
  TGClass_GraphicBasic* b = GetBasic();
  b->SetXPos(AXPos);
  b->SetYPos(AYPos);
  b->SetLayer(Layer);
  AddStyle(gs_Fixed);
  TextParams()->SetText(AText);
  if (AFont) Font()->AssignClass(AFont);
  // Set after the font has been assigned, so that AAlign counts and not an alignment coming from
  // AFont.
  Font()->SetTextAlign(AAlign);
  // Measures the stored text, not an earlier OutPutText, and can still shift the position set
  // above according to the alignment.
  CalcDraw(CalcDC);
  CalcWorldCoord();
}

// AXWide goes in as the starting width and comes back as the measured one. The word break setting
// is used as it stands; when it is on at angle 0, the incoming width is the wrap width. The caller
// has to select the font first, as PointTextOut does.
void TGClass_DrawText::CalcTextExtentionNoWordBreak(TDeviceContext& CalcDC, const TWO_System& World,
                                                    const QString& AText, qint32& AXWide, qint32& AYWide) {
  TGClass_GraphicBasic* b = GetBasic();
  b->SetXPos(0);
  b->SetYPos(0);
  b->SetXWide(AXWide);
  OutPutText = AText;
  qint32 w = 0, h = 0, m = 0;
  CalcExtention(CalcDC, World, w, h, m);
  AXWide = b->XWide();
  AYWide = b->YWide();
}

void TGClass_DrawText::CalcTextExtentionWordBreak(TDeviceContext& CalcDC, const TWO_System& World,
                                                  const QString& AText, qint32 GivenXWide, qint32& AXWide,
                                                  qint32& AYWide) {
  TGClass_GraphicBasic* b = GetBasic();
  TextParams()->SetWordBreak(true);
  b->SetXPos(0);
  b->SetYPos(0);
  b->SetXWide(GivenXWide);
  OutPutText = AText;
  qint32 w = 0, h = 0, m = 0;
  TSelectedFont selected(*Font(), &World, CalcDC, false, OpaqueBackground);
  CalcExtention(CalcDC, World, w, h, m);
  // Returns the widest line really used and not the given width: 500 given and 430 used gives 430.
  // Word break stays on in the element afterwards.
  AXWide = m;
  AYWide = h;
}

// The sample has a descender and an umlaut, so it covers the height of a line from top to bottom,
// and the width of 10000 leaves it room on one line. The element's text, size and word break are
// changed by the call.
qint32 TGClass_DrawText::CalcTextHeight(TDeviceContext& CalcDC, const TWO_System& World) {
  qint32 w = 0, h = 0;
  CalcTextExtentionWordBreak(CalcDC, World, QStringLiteral("WgÄ"), 10000, w, h);
  return h;
}

// The alignment parameter is not used; the alignment of the font decides, so the caller has to set
// it first, as AlignedTextOut does. With WordBreak the element's present XWide is the wrap width.
TIntRect TGClass_DrawText::CalcTextExtentionAligned(TDeviceContext& DC, const TWO_System& World, quint16,
                                                    bool WordBreak, qint32 AlignedX, qint32 AlignedY,
                                                    const QString& TheText) {
  TGClass_GraphicBasic* b = GetBasic();
  TGClass_Font* f = Font();
  OutPutText = TheText;
  TextParams()->SetWordBreak(WordBreak);
  qint32 w = 0, h = 0, m = 0;
  {
    TSelectedFont selected(*f, &World, DC, false, OpaqueBackground);
    CalcExtention(DC, World, w, h, m);
  }
  const qint32 width = b->XWide(), height = b->YWide();
  // Replaces any shift made while measuring. A right-aligned text 60 wide at AlignedX 200 starts
  // at 140, a centred one at 170.
  b->SetXPos(f->TextAlignCenter() ? AlignedX - width / 2 : f->TextAlignRight() ? AlignedX - width : AlignedX);
  b->SetYPos(f->TextAlignBottom() ? AlignedY - height : AlignedY);
  SetExtention();
  // A drawing that follows lays out what was just measured, in the same state: it need not
  // measure again (any change of text, font, size or device measures afresh).
  FLaidOut = LayoutKey(DC, World);
  return ExtR;
}

TIntRect TGClass_DrawText::AlignedTextOut(TDeviceContext* ADrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                          const TQL_DrawOptions& DrawOpt, quint16 Align, bool WordBreak,
                                          qint32 AlignedX, qint32 AlignedY, const QString& TheText,
                                          bool CalcExtentionOnly) {
  TGClass_Font* f = Font();
  const quint16 saved = f->TextAlign();
  // Gives the font its alignment back on every path, even when the drawing throws.
  struct TAlignBack {
    TGClass_Font* F;
    quint16 A;
    ~TAlignBack() { F->SetTextAlign(A); }
  } back{f, saved};
  f->SetTextAlign(Align);
  return AlignedTextOutFontAlign(ADrawDC, ParentClass, World, DrawOpt, WordBreak, AlignedX, AlignedY, TheText,
                                 CalcExtentionOnly);
}

TIntRect TGClass_DrawText::AlignedTextOutFontAlign(TDeviceContext* ADrawDC, TG_Quarlo* ParentClass,
                                                   const TWO_System& World, const TQL_DrawOptions& DrawOpt,
                                                   bool WordBreak, qint32 AlignedX, qint32 AlignedY,
                                                   const QString& TheText, bool CalcExtentionOnly) {
  // Without a device context the texts are measured on a recording context at 96 pixels
  // per inch (the model libraries have no render context of their own).
  TRecordingDC measuring;
  TDeviceContext& dc = ADrawDC ? *ADrawDC : measuring;
  const TIntRect r =
      CalcTextExtentionAligned(dc, World, Font()->TextAlign(), WordBreak, AlignedX, AlignedY, TheText);
  // Receives ADrawDC and not dc, so that a missing device stays missing and an export does not
  // also draw on the recording context.
  if (!CalcExtentionOnly) DrawToDevice(ADrawDC, ParentClass, World, DrawOpt);
  return r;
}

// Puts out one unturned line without measuring and without changing the element's text or
// position. On false nothing was drawn and the caller needs one of the measuring methods instead.
bool TGClass_DrawText::AlignedLevelLineOut(TDeviceContext& DrawDC, const TWO_System& World,
                                           const TQL_DrawOptions& DrawOpt, quint16 Align, qint32 AlignedX,
                                           qint32 AlignedY, const QString& TheText) {
  TGClass_Font* f = Font();
  TGClass_TextParams* tp = TextParams();
  // These cases need another path: RTF, several lines, HTML output, the placeholder text and the
  // primary calculation. A visible border, checked next, needs the measured extent.
  if (TheText.isEmpty() || !f || !tp || tp->AsRTF() || OutScreenOnly || InPrimaryCalc() || !GetGraphicPage() ||
      DrawOpt.OutDest == QLDT_HTML || TheText.contains(QChar(13)))
    return false;
  const TGClass_TextFrame* tf = TextFrame();
  if (tf && tf->TextBorder() && tf->TextBorder()->Style() != 0) return false;
  struct TFontBack {
    TGClass_Font* F;
    quint16 A;
    TColorRef C;
    ~TFontBack() {
      F->SetTextAlign(A);
      F->SetFontColor(C);
    }
  } back{f, f->TextAlign(), f->FontColor()};
  f->SetTextAlign(Align);
  // Measured, the text would be placed so that its alignment offsets lead back to the
  // aligned point; a turned text or one with a background needs its measured extent.
  if (Angle() != 0 || HasBackground()) return false;
  f->SetFontColor(GetConditionFontColor());
  TSelectedFont selected(*f, &World, DrawDC, true, OpaqueBackground);
  DrawDC.TextOut(World.ConWX(AlignedX), World.ConWY(AlignedY), TheText);
  return true;
}

void TGClass_DrawText::RectangleTextOut(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                        const TQL_DrawOptions& DrawOpt, quint16 Align, bool WordBreak,
                                        const TIntRect& DestRect, const QString& TheText) {
  TGClass_Font* f = Font();
  struct TAlignBack {
    TGClass_Font* F;
    quint16 A;
    ~TAlignBack() { F->SetTextAlign(A); }
  } back{f, f->TextAlign()};
  f->SetTextAlign(Align);
  RectangleTextOutFontAlign(DrawDC, ParentClass, World, DrawOpt, WordBreak, DestRect, TheText);
}

void TGClass_DrawText::RectangleTextOutFontAlign(TDeviceContext* DrawDC, TG_Quarlo* ParentClass,
                                                 const TWO_System& World, const TQL_DrawOptions& DrawOpt,
                                                 bool WordBreak, const TIntRect& DestRect, const QString& TheText,
                                                 const TTextLayout* Known, TDrawnLines* Lines) {
  TGClass_GraphicBasic* b = GetBasic();
  TGClass_Font* f = Font();
  OutPutText = TheText;
  TextParams()->SetWordBreak(WordBreak);
  // The wrap width has to be in place before the key is made and the text is measured, since both
  // read XWide.
  if (WordBreak) b->SetXWide(DestRect.Right - DestRect.Left);
  TRecordingDC measuring;
  TDeviceContext& dc = DrawDC ? *DrawDC : measuring;
  // A plain text outside the primary calculation takes a layout it was handed or made
  // before for the same text, font, word break, width and scale.
  const bool plain = !TextParams()->AsRTF() && !InPrimaryCalc();
  std::optional<TMeasureKey> key;
  if (plain && !Known) {
    key = MeasureKey(World);
    // Known may now point into FMeasured. That is harmless to the layout below because FMeasured
    // is replaced just in the other branch.
    if (FMeasured && FMeasured->first == *key) Known = &FMeasured->second;
  }
  if (plain && Known) {
    UsePlainLayout(*Known);
  } else {
    qint32 w = 0, h = 0, m = 0;
    {
      TSelectedFont selected(*f, &World, dc, false, OpaqueBackground);
      CalcExtention(dc, World, w, h, m);
    }
    // The key exists just for plain text that came without a layout. FMeasured holds a single
    // entry, so this replaces the one before.
    if (key) FMeasured.emplace(*key, LastLayout());
  }
  // Centred in a box from 100 to 300, a text 60 wide starts at 100 + 100 - 30 = 170.
  b->SetXPos(f->TextAlignCenter() ? DestRect.Left + (DestRect.Right - DestRect.Left) / 2 - b->XWide() / 2
             : f->TextAlignRight() ? DestRect.Right - b->XWide()
                                   : DestRect.Left);
  b->SetYPos(f->TextAlignBottom() ? DestRect.Bottom - b->YWide() : DestRect.Top);
  SetExtention();
  // The drawing lays out what was just measured, in the same state: it need not measure again.
  FLaidOut = LayoutKey(dc, World);
  struct TJustNow {
    TGClass_DrawText* Text;
    // Runs even if the drawing throws: neither the mark for this thread nor the pointer to the
    // caller's buffer may outlive the call.
    ~TJustNow() {
      gLaidOutJustNow = nullptr;
      Text->FDrawnLines = nullptr;
    }
  } justNow{this};
  gLaidOutJustNow = this;
  FDrawnLines = Lines;
  // Reset before the drawing, or a success from an earlier call would mark the buffer as usable.
  FDrewKeptLines = false;
  DrawToDevice(DrawDC, ParentClass, World, DrawOpt);
  // Placed stays false when the drawing took another path, and DrawKeptText then refuses the
  // buffer. The other values are the ones it compares before it uses the lines again.
  if (Lines) {
    // Where the block started, for a drawing of the same layout into a box of the same size.
    Lines->Placed = FDrewKeptLines;
    Lines->Layout = LastLayout();
    Lines->Align = f->TextAlign();
    Lines->BoxWidth = DestRect.Right - DestRect.Left;
    Lines->BoxHeight = DestRect.Bottom - DestRect.Top;
    // AlignX comes from the drawing just done. An AlignX of 110 in a box that starts at 100 is
    // kept as 10, so the lines can be drawn in a box elsewhere.
    Lines->OffsetX = AlignX - DestRect.Left;
    Lines->OffsetY = b->YPos() - DestRect.Top;
  }
}

// Draws a text, turned or not, with its aligned point at X, Y. For a turned text the box is
// measured first, then placed around the point and handed to RectangleTextOutFontAlign. An empty
// text draws nothing.
void TGClass_DrawText::PointTextOut(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                    const TQL_DrawOptions& DrawOpt, qint32 X, qint32 Y, const QString& TheText) {
  if (TheText.isEmpty()) return;
  TGClass_Font* f = Font();
  const qint32 a = Angle();
  if (a == 0) {
    AlignedTextOutFontAlign(DrawDC, ParentClass, World, DrawOpt, false, X, Y, TheText, false);
    return;
  }
  TRecordingDC measuring;
  TDeviceContext& dc = DrawDC ? *DrawDC : measuring;
  qint32 w = 0, h = 0;
  {
    TSelectedFont selected(*f, &World, dc, false, OpaqueBackground);
    CalcTextExtentionNoWordBreak(dc, World, TheText, w, h);
  }
  qint32 t = 0, l = 0;
  // At 900 the text runs upwards from the point. With w 20, h 100 and the point 50, 200, a text
  // aligned left and top gets the box from 50 to 70 and from 100 to 200.
  switch (a) {
    case 900:
      t = f->TextAlignLeft() ? Y - h : f->TextAlignCenter() ? Y - h / 2 : Y;
      l = f->TextAlignTop() ? X : X - w;
      break;
    case 1800:
      t = f->TextAlignTop() ? Y - h : Y;
      l = f->TextAlignLeft() ? X - w : f->TextAlignCenter() ? X - w / 2 : X;
      break;
    case 2700:
      t = f->TextAlignLeft() ? Y : f->TextAlignCenter() ? Y - h / 2 : Y - h;
      l = f->TextAlignTop() ? X - w : X;
      break;
    default:
      // At any other angle the box is centred on the point, whatever the alignment.
      t = Y - h / 2;
      l = X - w / 2;
  }
  RectangleTextOutFontAlign(DrawDC, ParentClass, World, DrawOpt, false, TIntRect{l, t, l + w, t + h}, TheText);
}

// --- quick view ---------------------------------------------------------------------------

TG_Quarlo* TGClass_DrawText::QView_IAmQVClassHandler(TG_Quarlo* Config) {
  // The element offers itself to the quick view just for a text selector and when its
  // AllowQuickConfig is set. QView_AddElementReferences relies on this answer.
  auto* selector = dynamic_cast<IQuarloQVTextSelector*>(Config);
  return selector && TextParams() && TextParams()->AllowQuickConfig() ? this : nullptr;
}

void TGClass_DrawText::QView_AddElementReferences(TG_Quarlo* Config, TG_Quarlo* ElementTypes,
                                                  TG_Quarlo* References) {
  auto* selector = dynamic_cast<IQuarloQVTextSelector*>(Config);
  if (!selector || !GetBasic()) return;
  // A reference is added when the element type is wanted, the layer is visible and this element
  // handles the configuration itself.
  if (!selector->QVC_ElementTypeIncluded(ElementTypes, GetBasic()->GetIdent())) return;
  if (!ElementInVisibleLayer() || QView_IAmQVClassHandler(Config) != this) return;
  selector->QVC_AddReference(References, GetUserClassName(), this);
}

bool TGClass_DrawText::QView_PrepareConfigClass(TG_Quarlo* Config) {
  auto* selector = dynamic_cast<IQuarloQVTextSelector*>(Config);
  // Just the element the selector refers to fills in its values; for any other it returns false
  // and leaves the selector as it is.
  if (!selector || selector->QVC_ReferencedElement() != this || !TextParams()) return false;
  selector->QVC_SetText(TextParams()->Text());
  selector->QVC_SetAsRTF(TextParams()->AsRTF());
  return true;
}

void TGClass_DrawText::QView_DoPropChange(TG_Quarlo* Config, qint32) {
  auto* selector = dynamic_cast<IQuarloQVTextSelector*>(Config);
  if (!selector || selector->QVC_ReferencedElement() != this || !TextParams()) return;
  // The text is written back to the referenced element alone, and the recalculation follows
  // because the size depends on it. The RTF setting is not taken back from the selector.
  TextParams()->SetText(selector->QVC_Text());
  CalcDrawCanvas();
}

// --- portal -------------------------------------------------------------------------------

QString TGClass_DrawText::PORTAL_RenderText() {
  GetOutPutText(true);
  return OutPutText;
}

// Counterpart of the early return in DrawToDevice: gives the div for texts rendered as HTML and an
// empty string for all others. It reads ExtR, so the extent has to be set beforehand.
QString TGClass_DrawText::PORTAL_RenderDiv(const TWO_System& World) {
  if (TextRenderType() != ptro_html || !Font()) return {};
  TGClass_Font* f = Font();
  GetOutPutText(true);
  // The point size is converted to 96 pixels per inch and then to page units before the page scale
  // applies: 10 points give 13, times 2.7 is 35.1. The result is at least 2 pixels.
  const qint32 size = std::max(2, World.ConWS(MulDiv(f->FontSize(), 96, 72) * 2.7));
  const QString align = f->TextAlignCenter() ? QStringLiteral("center")
                        : f->TextAlignRight() ? QStringLiteral("right")
                                              : QStringLiteral("left");
  // Width and height are the distances between the converted edges, so that the offset of a
  // page placed inside a larger image is not added to them.
  const QString style =
      QStringLiteral("font-family:%1; font-size:%2px; color:%3; position:absolute; top:%4px; left:%5px; "
                     "width:%6px; height:%7px;")
          .arg(HTMLEscapedText(f->FontName(), true))
          .arg(size)
          .arg(ColorToHtmlColor(GetConditionFontColor()))
          .arg(World.ConWY(ExtR.Top))
          .arg(World.ConWX(ExtR.Left))
          .arg(std::abs(World.ConWX(ExtR.Right) - World.ConWX(ExtR.Left)))
          .arg(std::abs(World.ConWY(ExtR.Bottom) - World.ConWY(ExtR.Top)));
  QString startTags, endTags;
  f->GetHTMLFontStyle(startTags, endTags);
  // With character set 204 just the markup characters are escaped and umlauts stay as they are.
  QString text = HTMLEscapedText(OutPutText, f->FontCharSet() == 204);
  // Done after the escaping, which would otherwise turn the inserted tags into visible text.
  text.replace(QChar(13), QStringLiteral("<br>"));
  return QStringLiteral("<div align=\"%1\" style=\"%2\">\r\n").arg(align, style) + startTags + text + endTags +
         QStringLiteral("\r\n</div>\r\n");
}
