/*
 * Turns the sample table of a loaded object into a column of symbols and texts placed by depth,
 * and holds the settings for it. CreateElementPictures requests the sample pictures,
 * PrepareCalculation settles the column's widths, CalculatePlace measures one sample's text and
 * row height, and DrawProben calls CalculatePlace again for each sample it draws. These steps hand
 * results on through members: the pictures, the table info, the inner width and the text block's
 * height and top. Text layouts are kept between calculations and drawings under a key that
 * describes how they were measured. CalcOK decides between drawing the samples and drawing the
 * frame for an element without content.
 */
#include "graphics/columns/samples/TG_Samples.h"

#include <algorithm>
#include <cmath>

#include "base/StringList.h"
#include "config/TG_TranslationTypes.h"
#include "graphics/columns/ColumnElement.h"
#include "graphics/columns/ColumnSupport.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/pages/QL_OBJ.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/primitives/TG_KonsSample.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DeviceContext.h"
#include "platform/FontMeasures.h"

namespace gp = SV_GraphicPics;

namespace {

// World units between the symbol box, or the left edge of a table, and the text. WideForText's 40
// is this gap on both sides, so the two must change together.
constexpr qint32 kTextGap = 20;
// Added to a symbol of fixed height when it is taller than its text, so that the row ends a little
// beyond the symbol.
constexpr qint32 kSymbolAir = 5;
// The DrawType of a picture whose box follows SymbolPosition instead of the bottom of the row.
constexpr quint8 kSymbolDrawType = 8;

// A missing line or one of style 0 draws nothing, so callers pass their optional lines unchecked.
void DrawLine(TGClass_Line* L, TDeviceContext* DC, TG_Quarlo* Group, const TWO_System& World, quint8 Layer,
              qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) {
  if (L && L->Style() != 0) L->MakeLine(DC, Group, World, Layer, X1, Y1, X2, Y2);
}

// The clamp comes before the cast because converting a double outside the range of qint32 is
// undefined; a value that is not finite becomes 0.
qint32 RoundUnits(double x) { return std::isfinite(x) ? qint32(std::clamp(std::nearbyint(x), -1.0e9, 1.0e9)) : 0; }

}  // namespace

// ---- parameters --------------------------------------------------------------------------

QString TGClass_SampleSourceOptions::GetUserClassName() { return ResStr(3141); }
QString TGClass_SampleGraphicOptions::GetUserClassName() { return ResStr(3128); }
QString TGClass_SampleTable::GetUserClassName() { return ResStr(3129); }
QString TGClass_SampleDrawType::GetUserClassName() { return ResStr(1152); }
QString TGClass_SampleTextMacro::GetUserClassName() { return ResStr(1142); }
QString TGClass_SampleText::GetUserClassName() { return ResStr(1118); }
QString TGClass_Samples::GetUserClassName() { return ResStr(2494); }

// The scale parameters belong to the enclosing element, not to this class, so they are looked up
// there and get their help topic here, just before they are shown as the first child.
void TGClass_Samples::TreeViewUI_CreateChildNodes() {
  if (auto* element = QuarloDynCast<TGClass_GraphicElementar>(GetParentGraphicElementar()))
    if (TGClass_ScaleParams* scale = element->INFO_GetScaleParams()) {
      scale->SetHelpClassID(1160);
      TreeViewUI_AddChildClass(scale);
    }
  TreeViewUI_AddChildClass(SampleSourceOptions());
  TreeViewUI_AddChildClass(SampleDrawType());
  TreeViewUI_AddChildClass(SampleText());
}

// Shows the options of the current draw type alone: the table lines for a table, the graphic
// options for any other type.
void TGClass_SampleDrawType::TreeViewUI_CreateChildNodes() {
  if (DrawType() == dsmpdt_table) {
    TreeViewUI_AddChildClass(SampleTable());
  } else {
    TreeViewUI_AddChildClass(SampleGraphicOptions());
  }
}

void TGClass_SampleTextMacro::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  AdoptStoredMacro(GetPVString(2), *TextMacro_LocalizeStrings());
}

QString TGClass_SampleTextMacro::GetTextMacro() const {
  return LocalizedMacro(GetPVString(2), *TextMacro_LocalizeStrings());
}

// Writes both places GetTextMacro reads from, property 2 and the entry of the user's language.
// Writing one alone would let the stored text and the localized one drift apart.
void TGClass_SampleTextMacro::SetTextMacro(const QString& AValue) {
  SetPVString(2, AValue);
  TextMacro_LocalizeStrings()->SetString(UserLanguage, AValue);
}

// The 2 is the property of the text macro object that holds the macro itself, the same one
// GetTextMacro reads.
void TGClass_SampleText::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  Schriftart()->CheckCyrillicProperty(SampleTextMacro(), 2);
}

void TGClass_Samples::InitHelp() {
  SetHelpClassID(1158);
  SampleSourceOptions()->SetHelpClassID(1152);
  SampleDrawType()->SetHelpClassID(1162);
  TGClass_SampleGraphicOptions* g = SampleDrawType()->GetSampleGraphicOptions();
  g->SetHelpClassID(1174);
  g->GetSymbolLine()->SetHelpClassID(1268);
  g->GetBottomTick()->SetHelpClassID(1270);
  g->GetDepthTick()->SetHelpClassID(1269);
  SampleDrawType()->GetSampleTable()->SetHelpClassID(1175);
  SampleText()->SetHelpClassID(1163);
  SampleText()->GetSampleTextMacro()->SetHelpClassID(1172);
  SampleText()->GetSchriftart()->SetHelpClassID(1154);
}

void TGClass_Samples::LoadSgnSymTabs() {
  const TGClass_TranslationTypes* types = TranslationTypesInstance();
  if (!types) return;
  const qint32 trc = SampleDrawType()->GetSampleGraphicOptions()->GetSampleGraphic()->SampleTRC();
  try {
    if (TSGN_SgnReg* signs = SignRegistry()) signs->LoadSignLib(types->GetSignTable(trc), true);
  } catch (...) {
    // a library that cannot be read is left out; the samples draw without it
  }
  // A try block of its own, so that a sign library that fails to load does not keep the symbol
  // library from being loaded.
  try {
    if (TSGN_SymReg* symbols = SymbolRegistry()) symbols->LoadSymbolLib(types->GetSymbTable(trc), true);
  } catch (...) {
  }
}

// ---- element -----------------------------------------------------------------------------

void TGClass_DrawSamples::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  PRBPics.reset();
  CalcRes = 0;
}

void TGClass_DrawSamples::FreeRuntime() {
  // The scratch text and the pictures go before the base class frees its own runtime state.
  FMeasureText.reset();
  PRBPics.reset();
  TGClass_GraphicElementar::FreeRuntime();
}

void TGClass_DrawSamples::AfterInitClass() {
  TGClass_GraphicElementar::AfterInitClass();
  GetBasic()->SetIdentKind(QLOT_DrawSamples);
}

void TGClass_DrawSamples::InitHelp() {
  SetHelpClassID(1155);
  GetBasic()->SetHelpClassID(1157);
}

QString TGClass_DrawSamples::GetUserClassName() {
  QString name = ElementNameOr(*this, ResStr(1069));
  if (IsMaster) name += u' ' + ResStr(1082);
  return name;
}

QString TGClass_DrawSamples::GetObjName() {
  QString name = ResStr(1069);
  if (IsMaster) name += u' ' + ResStr(1082);
  return name;
}

void TGClass_DrawSamples::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

TG_Quarlo* TGClass_DrawSamples::TreeViewUI_DefaultClass() { return INFO_GetScaleParams(); }

TG_Quarlo* TGClass_DrawSamples::DATA_GetObject(qint32) {
  return FrameObjectByNumber(*this, Source()->MFrameObjIndex());
}

void TGClass_DrawSamples::MFrameGetUsedObjects(TStringList& IDList) {
  AddFrameObjectIndex(*this, Source()->MFrameObjIndex(), IDList);
}

TGClass_LoadedQuarloObject* TGClass_DrawSamples::SampleObject() { return LoadedFrameObject(*this); }

// Reports a reason only for a loaded object whose calculation failed. Without pictures CalcRes
// tells the cases apart, and an empty result counts as -1 because CreateElementPictures rewrites
// it so. With pictures, only the failure to fit at the scale is reported here.
void TGClass_DrawSamples::GetProblemInfo(TQL_ProblemInfo& ProblemInfo) {
  GetProblemInfoFrameObjects(ProblemInfo);
  if (!SampleObject() || CalcOK) return;
  if (!PRBPics && CalcRes == -2) {
    ProblemInfo.ProblemMsg = 6227;
    ProblemInfo.SolutionMsg = 6228;
  } else if (!PRBPics && CalcRes == -1) {
    ProblemInfo.ProblemMsg = 1238;
    ProblemInfo.SolutionMsg = 0;
  } else if (PRBPics && CalcError == QLCE_NoFitAtScale) {
    ProblemInfo.ProblemMsg = 1237;
    ProblemInfo.SolutionMsg = 1188;
  }
}

// Fills the tree for two kinds of property object, the text macro and the table selection, which
// differ in the last flag. The hint is set and true returned in any case, even when no object is
// loaded and the tree stays as it was.
bool TGClass_DrawSamples::BuildParameterTree(TG_Quarlo* PropQuarlo, qint32, TGClass_QuarloTree* Tree,
                                             QString& InfoHint) {
  InfoHint = ResStr(2715);
  TGClass_LoadedQuarloObject* object = SampleObject();
  if (!object || !Tree) return true;
  constexpr qint32 kSampleTableType = 9;
  if (QuarloDynCast<TGClass_SampleTextMacro>(PropQuarlo))
    LogPictures().AddTableTypeParameters(*object, kSampleTableType, Tree, true);
  else if (QuarloDynCast<TGClass_TableSelection>(PropQuarlo))
    LogPictures().AddTableTypeParameters(*object, kSampleTableType, Tree, false);
  return true;
}

// Finds the scale parameters once for the pass it spans; an inner pass keeps the outer one's.
class TGClass_DrawSamples::TPassScale {
 public:
  // FOuter is taken from FInPass before the body sets it, so a nested guard sees true and does
  // nothing. The lookup names the base class because the override would answer from the pass
  // itself.
  explicit TPassScale(TGClass_DrawSamples& E) : FE(E), FOuter(!E.FInPass) {
    if (!FOuter) return;
    FE.FPassScale = FE.TGClass_GraphicElementar::INFO_GetScaleParams();
    FE.FInPass = true;
  }
  // Only the outer guard clears the pointer. Were an inner one to do so, the rest of the outer
  // pass would lose its scale; were none to do so, later calls could use a pointer whose object
  // has gone.
  ~TPassScale() {
    if (!FOuter) return;
    FE.FInPass = false;
    FE.FPassScale = nullptr;
  }
  TPassScale(const TPassScale&) = delete;
  TPassScale& operator=(const TPassScale&) = delete;

 private:
  TGClass_DrawSamples& FE;
  bool FOuter;
};

TGClass_ScaleParams* TGClass_DrawSamples::INFO_GetScaleParams() {
  // Inside a pass a null result is kept too: an element without scale parameters is not searched
  // again until the pass ends.
  return FInPass ? FPassScale : TGClass_GraphicElementar::INFO_GetScaleParams();
}

// Depth per world unit: a depth of 1.5 at a scale of 0.01 is 150 units. A missing, infinite, NaN
// or non-positive scale gives 0, so callers must test for it before they divide.
double TGClass_DrawSamples::OutScale() {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale) return 0;
  const double s = scale->GetGraphicOutScaleUCS(INFO_GetDepthUnitSymbol());
  return std::isfinite(s) && s > 0 ? s : 0;
}

// Refreshes what the calculation derives from the table. A sign or text standard of 0 in the
// options means the table's own standard. Unless the text type is the user's own, the table's
// default macro replaces the stored one, so an edit of the macro lasts only with dstmt_user.
void TGClass_DrawSamples::GetCalculateParams(TGClass_LoadedQuarloObject& AObject) {
  FTableInfo = LogPictures().SampleTableInfo(AObject, INFO_UnitSystem());
  const quint8 standard = quint8(FTableInfo.SampleStandard);
  SignTRC = Graphic()->SampleTRC() ? Graphic()->SampleTRC() : standard;
  TextTRC = TextOptions()->TextTRC() ? TextOptions()->TextTRC() : standard;
  TGClass_SampleTextMacro* macro = SampleParams()->GetSampleText()->GetSampleTextMacro();
  if (macro->TextType() != dstmt_user) macro->SetTextMacro(FTableInfo.DefaultMacro);
}

// Asks for the table info afresh and leaves FTableInfo and the stored macro untouched.
QString TGClass_DrawSamples::GetDefaultTextMacro() {
  TGClass_LoadedQuarloObject* object = SampleObject();
  return object ? LogPictures().SampleTableInfo(*object, INFO_UnitSystem()).DefaultMacro : QString();
}

void TGClass_DrawSamples::CreateElementPictures() {
  // Dropped first, so that any of the early returns below leaves the element without pictures
  // rather than with those of an earlier request.
  PRBPics.reset();
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  TGClass_LoadedQuarloObject* object = SampleObject();
  if (!scale || !object) return;
  if (!LogPictures().SampleTableInfo(*object, INFO_UnitSystem()).Found) return;
  // Has to precede the request: it sets SignTRC, TextTRC and, through SetTextMacro, the macro that
  // are copied into it below.
  GetCalculateParams(*object);
  PRBPics = std::make_unique<gp::TSVO_SamplePics>();
  TSamplePictureRequest r;
  r.SignTRC = SignTRC;
  r.TextTRC = TextTRC;
  r.UnitSystem = INFO_UnitSystem();
  r.From = scale->RangeFinalFrom();
  r.To = scale->RangeFinalTo();
  r.AngleFactor = scale->AngleFactor;
  r.AutoRange = scale->AutoRange();
  r.SymbolField = Graphic()->SymbolField();
  r.Macro = SampleParams()->GetSampleText()->GetSampleTextMacro()->GetTextMacro();
  r.Kinds = Source()->Probenarten();
  r.KindField = Source()->ProbenartenField();
  r.KindsExcluded = Source()->ProbenartenExl();
  r.Selection = Source()->GetSelection()->Expression();
  r.BeginField = Source()->SampleBeginField();
  r.EndField = Source()->SampleEndField();
  CalcRes = LogPictures().SamplePictures(*object, r, *PRBPics);
  // A failed request and one that yields no pictures end alike, with PRBPics null. The success
  // code 0 is turned into -1 for the empty case, so that GetProblemInfo has a reason to show.
  if (CalcRes != 0 || PRBPics->Count() == 0) {
    if (CalcRes == 0) CalcRes = -1;
    PRBPics.reset();
    return;
  }
  // These corrections change the depths of the pictures in place and build on one another: the
  // angle, then the scale factor, then the elevation. The elevation passes the difference to this
  // element's own, so 105 against 100 gives 5.
  if (scale->UseAngleInGraphic()) PRBPics->RecalcBoreholeAngle(scale->AngleFactor);
  if (scale->UseFactor()) PRBPics->RecalcBoreholeAngle(scale->ScaleFactor());
  if (double highest = 0; DATA_MFrameUseElevation(highest)) PRBPics->RecalcElevation(highest - DATA_GetElevation());
}

// Falls back to metres while no table info has been read or the table names no unit, so OutScale
// has a unit to ask with.
QString TGClass_DrawSamples::INFO_GetDepthUnitSymbol() {
  return FTableInfo.DepthUnit.isEmpty() ? QStringLiteral("m") : FTableInfo.DepthUnit;
}

// Reads the last picture, not the maximum, so it gives the deepest end only while the pictures are
// ordered by depth; 0 without pictures.
double TGClass_DrawSamples::GetMaxTiefe() { return PictCount() ? PRBPics->At(PictCount() - 1)->LG : 0; }
// Comes from the table info, so it does not depend on whether pictures were made.
double TGClass_DrawSamples::GetMaxTiefeParams() { return SampleObject() ? FTableInfo.MaxDepth : 0; }
double TGClass_DrawSamples::PictLG(qint32 Nr) { return Nr >= 0 && Nr < PictCount() ? PRBPics->At(Nr)->LG : 0; }

// An index outside the pictures, or a missing scale, gives 0.
double TGClass_DrawSamples::PictHG(qint32 Nr) {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale || Nr < 0 || Nr >= PictCount()) return 0;
  // The first page starts at the range start or at depth 0, never at the first sample.
  if (Nr == 0) return scale->AutoRange() ? 0 : scale->RangeFinalFrom();
  return PRBPics->At(Nr)->HG;
}

// SumM is the span from the highest top to the lowest bottom. Maecht is the largest extent a
// single sample may need: its own height or the distance from the previous sample's top to its
// bottom. Samples at 1 to 2 and 4 to 4.5 give a SumM of 3.5 and a Maecht of 3.5, the latter from
// 4.5 - 1.
void TGClass_DrawSamples::GetSumAndMae(double& SumM, double& Maecht) {
  SumM = Maecht = 0;
  if (!PictCount()) return;
  double top = PRBPics->At(0)->HG, bottom = PRBPics->At(0)->LG;
  for (qint32 i = 0; i < PictCount(); ++i) {
    const gp::TSVO_SamplePic* p = PRBPics->At(i);
    top = std::min(top, p->HG);
    bottom = std::max(bottom, p->LG);
    Maecht = std::max(Maecht, p->LG - p->HG);
    // The first sample has no predecessor and is measured from depth 0.
    const double before = i == 0 ? 0 : PRBPics->At(i - 1)->HG;
    if (p->LG - before > 0) Maecht = std::max(Maecht, p->LG - before);
  }
  SumM = bottom - top;
}

// The order of the tests is the order of precedence: breaks set by the user, then the master's
// page ends for an element that is not the master, then the master's own flexible pages. A master
// without such pages falls back to the base class.
double TGClass_DrawSamples::GetPageEnd(qint32 OnPage) {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale || !CalcOK || !PRBPics) return 0;
  if (scale->UserBreak()) return GetDrawBisUserBreak(OnPage);
  if (!IsMaster) return CALC_GetMasterPageEndDepth(OnPage);
  TFlexPages* pages = CALC_GetFlexPages();
  if (!pages || OnPage < 1 || pages->PagePictures.empty()) return TGClass_GraphicElementar::GetPageEnd(OnPage);
  // A page before the last ends where the next one begins, which leaves no gap in depth between
  // them; the last page ends with its own last depth.
  if (OnPage < CALC_GetPageCount())
    return scale->AutoBreak() ? pages->BeginDepth(OnPage + 1) : PictHG(pages->BeginPic(OnPage + 1));
  return scale->AutoBreak() ? pages->EndDepth(OnPage) : PictLG(pages->EndPic(OnPage));
}

// The room left for wrapped text. A width of 300 gives 260 in a table; beside a symbol box of 100
// it gives 160. InnerRight must be current, which PrepareCalculation sees to.
qint32 TGClass_DrawSamples::WideForText() {
  const qint32 xWide = GetBasic()->XWide();
  if (IsTable()) return xWide - 40;
  return TextOptions()->DrawData() ? xWide - InnerRight - 40 : xWide - InnerRight;
}

QString TGClass_DrawSamples::GetPRBTxt(qint32 I) const {
  return PRBPics && I >= 0 && I < PRBPics->Count() ? PRBPics->At(I)->TheText : QString();
}

// Made on first use and then shared by the measurements of a pass. CalcDraw and DrawProben drop
// it, so a changed font or layer is taken up when it is next made.
TGClass_DrawText* TGClass_DrawSamples::MeasureText() {
  if (!FMeasureText)
    FMeasureText = MakeScratchText(this, GetBasic()->Layer(), SampleParams()->GetSampleText()->GetSchriftart(), false);
  return FMeasureText.get();
}

quint8 TGClass_DrawSamples::PrepareCalculation(const TWO_System& World) {
  if (TGClass_LoadedQuarloObject* object = SampleObject()) GetCalculateParams(*object);
  CorrectBasePX(World);
  TGClass_GraphicBasic* b = GetBasic();
  // Set before the early return, since WideForText and the drawing need it whether or not the
  // width adapts itself.
  InnerRight = IsTable() ? b->XWide() - 20 : Graphic()->RectangleWidth();
  if (!SampleParams()->GetSampleDrawType()->AutoXWide()) return 0;
  qint32 widest = 0;
  if (TextOptions()->DrawData()) {
    TScratchText text = MakeScratchText(this, b->Layer(), SampleParams()->GetSampleText()->GetSchriftart(), false);
    // Measuring needs a device context but no output, so a recording one serves.
    TRecordingDC dc;
    for (qint32 i = 0; i < PictCount(); ++i) {
      const QString t = GetPRBTxt(i);
      if (t.isEmpty()) continue;
      qint32 w = 0, h = 0;
      text->CalcTextExtentionNoWordBreak(dc, World, t, w, h);
      widest = std::max(widest, w);
    }
  }
  // The inverse of WideForText: an unwrapped text 130 wide beside a symbol box of 100 needs 270,
  // which leaves exactly 130 for the text. Change both formulas together, or the widest text would
  // wrap.
  const qint32 needed = IsTable() ? widest + 40 : widest + InnerRight + 40;
  // The column is widened when too narrow but not narrowed again, so a larger width that was set
  // stays.
  if (b->XWide() < needed) b->SetXWide(needed);
  return 0;
}

// Collects what the layout of a text depends on besides the text itself. Anything new that
// influences wrapping or size has to join the key, or outdated layouts would be reused.
std::optional<TGClass_DrawSamples::TTextSizesKey> TGClass_DrawSamples::TextSizesKey(const TWO_System& World,
                                                                                    qint32 Width) {
  TGClass_Font* font = SampleParams()->GetSampleText()->GetSchriftart();
  // A font with a measurer of its own has no key, since its results cannot be described by these
  // fields; layouts are then not carried over to a later calculation or to a drawing.
  if (!font || font->TextMeasurer) return std::nullopt;
  TTextSizesKey key;
  key.Font = font->MakeGdiFont(&World, false);
  key.Angle = font->FontAngle();
  if (const TGClass_TextParams* params = MeasureText()->TextParams()) key.WordBreakBy = params->WordBreakBy();
  key.Width = Width;
  key.XS = World.WorldXS;
  key.YS = World.WorldYS;
  // The generation of the font measures makes earlier layouts miss once those measures have
  // changed.
  key.Fonts = FontMeasuresGeneration();
  return key;
}

// Measures one sample's text, derives the height of its row and leaves both in members for the
// caller. The result is false when the widest line after wrapping still exceeds the available
// width; a sample without text always fits.
bool TGClass_DrawSamples::CalculatePlace(TDeviceContext* CalcDC, const TWO_System& World, qint32 PictNr,
                                         double PictHigh, QString& TheText) {
  TheText.clear();
  if (!INFO_GetScaleParams()) return true;
  ScreenTextBlockHigh = 0;
  RealMLineTextXWide = 0;
  if (TextOptions()->DrawData()) {
    TheText = GetPRBTxt(PictNr);
    if (!TheText.isEmpty()) {
      const qint32 width = WideForText();
      if (FCheckTextSizes) {
        // A calculation keeps what an earlier one measured only under the same key; the
        // table never holds more than a few times the texts of the pictures.
        FCheckTextSizes = false;
        const std::optional<TTextSizesKey> key = TextSizesKey(World, width);
        // With 100 pictures the table is emptied above 1224 entries. A missing key empties it too,
        // so nothing measured by a special measurer outlives its calculation.
        if (!key || key != FTextSizesKey || FTextSizes.size() > 2 * PictCount() + 1024) FTextSizes.clear();
        FTextSizesKey = key;
        FTextSizesWidth = width;
      }
      // The width can change without a new check being due. The key goes with the layouts, so that
      // DrawProben does not take a table begun under another width for a match.
      if (width != FTextSizesWidth) {
        FTextSizes.clear();
        FTextSizesKey.reset();
        FTextSizesWidth = width;
      }
      // Looked up by the text, so samples with equal texts are measured once.
      auto known = FTextSizes.constFind(TheText);
      if (known == FTextSizes.constEnd()) {
        TRecordingDC measuring;
        qint32 w = 0, h = 0;
        MeasureText()->CalcTextExtentionWordBreak(CalcDC ? *CalcDC : measuring, World, TheText, width, w, h);
        // LastLayout belongs to the measurement just made and must be fetched before the next one.
        known = FTextSizes.insert(TheText, MeasureText()->LastLayout());
      }
      ScreenTextBlockHigh = known->TextYWide;
      RealMLineTextXWide = known->WidestLine;
    }
  }
  const bool fits = TheText.isEmpty() || RealMLineTextXWide <= WideForText();
  // The row is at least as high as its text. With interval heights it grows to the sample's depth
  // extent: 1.5 at a scale of 0.01 gives 150 against a text of 80. With a fixed symbol of 60 a
  // text of 40 gives 65, while a text of 62 stays at 62.
  qint32 net = ScreenTextBlockHigh;
  const TGClass_SampleGraphic* g = Graphic();
  if (g->UseIntervallHeight()) {
    const double s = OutScale();
    if (s > 0) net = std::max(net, RoundUnits(PictHigh / s));
  } else if (qint32(g->RectangleHeight()) > ScreenTextBlockHigh) {
    net = g->RectangleHeight() + kSymbolAir;
  }
  CheckTextAlign(TextOptions()->TextAlignTRC(), true, net, ScreenTextBlockHigh, AlignedTextBlockTop);
  return fits;
}

// Without pictures the result is false, yet ObjXWide is already set; without scale parameters none
// of the outputs is written. The vertical extent is given in depths, from 0 to the last picture or
// as the range set by the user.
bool TGClass_DrawSamples::GetMinElWide(qint32 AUserWide, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale) return false;
  ObjXWide = ColumnWidth(AUserWide, 200, 100);
  if (!PRBPics) return false;
  if (scale->AutoRange()) {
    ObjYBeg = 0;
    ObjYEnd = qint32(GetMaxTiefe());
  } else {
    ObjYBeg = qint32(scale->RangeFrom());
    ObjYEnd = qint32(scale->RangeTo());
  }
  return true;
}

void TGClass_DrawSamples::CalcDraw(TDeviceContext* CalcDC) {
  FMeasureText.reset();
  // Makes the first text measured in this calculation check the kept layouts against the current
  // key, once for the whole calculation.
  FCheckTextSizes = true;
  // Taken before the calculation, which may change the element's size, so that the area it
  // occupied until now is refreshed as well.
  AddRectToUpdNew(CalculateScreenRefreshRectangle());
  {
    // The block ends the pass right after the calculation, so the steps below look the scale
    // parameters up again.
    const TPassScale pass(*this);
    DoCalculation(CalcDC, false);
  }
  // A calculation without texts leaves nothing it could have checked.
  if (FCheckTextSizes) {
    FCheckTextSizes = false;
    FTextSizes.clear();
    FTextSizesKey.reset();
  }
  // A calculation that ends without pictures must not count as valid, because DrawToDevice would
  // then draw an empty column instead of the frame for missing content.
  if (!HasPict()) CalcOK = false;
  CalcWorldCoord();
  TGClass_GraphicElementar::CalcDraw();
  FrameCALC_ChildUpdated(this, IsMaster ? QLPU_Master : QLPU_NoMaster);
}

// ---- drawing -----------------------------------------------------------------------------

void TGClass_DrawSamples::DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                       const TQL_DrawOptions& DrawOpt) {
  LastErrorFrameColor = -1;
  if (CalcOK) {
    // Page limits and the many scale lookups of the drawing share one search for the scale
    // parameters.
    const TPassScale pass(*this);
    const qint32 page = GetGraphActPage();
    const double beg = GetPageBeg(page), end = GetPageEnd(page);
    if (DRAW_IsOnPage(page)) DrawProben(DrawDC, CheckExportBlock(ParentClass, QString()), World, DrawOpt, page, beg, end);
    return;
  }
  DrawNoContentFrame(*this, DrawDC, World, DrawOpt, PRBPics != nullptr, LastErrorFrameColor);
}

void TGClass_DrawSamples::DrawProben(TDeviceContext* DrawDC, TG_Quarlo* Group, const TWO_System& World,
                                     const TQL_DrawOptions& DrawOpt, qint32 ThePage, double BegPage, double EndPage) {
  QString signTable, symbolTable;
  SignSymbolTables(SignTRC, signTable, symbolTable);
  // Cleared ahead of the early return below, so the lists describe this drawing even if it draws
  // nothing.
  LastSymbolRects.clear();
  LastIntervalBars.clear();
  LastTextRects.clear();
  LastDrawnSamples.clear();
  TGClass_GraphicBasic* b = GetBasic();
  ScreenActTextBegin = b->YPos();
  const qint32 elementBottom = b->YPos() + b->YWide();
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  const double s = OutScale();
  if (!scale || s <= 0 || !PRBPics) return;
  FMeasureText.reset();
  TScratchText text = MakeScratchText(this, b->Layer(), SampleParams()->GetSampleText()->GetSchriftart(), false);
  text->Font()->SetTextAlign(0);
  const bool screen = DrawOpt.OutDest == QLDT_Screen;
  const bool table = IsTable();
  const quint8 layer = b->Layer();
  TGClass_SampleGraphicOptions* options = GraphicOptions();
  const TGClass_SampleGraphic* g = Graphic();
  TGClass_SampleTable* lines = SampleParams()->GetSampleDrawType()->GetSampleTable();
  const bool data = TextOptions()->DrawData();
  const qint32 x = b->XPos(), right = b->XPos() + b->XWide();
  // Together with WideForText this leaves the text 20 units of air on either side, in a table as
  // well as beside the symbols.
  const qint32 textLeft = table ? x + kTextGap : x + InnerRight + kTextGap;
  TQuarloPtr<TGClass_SignOutLine> bar = TGClass_SignOutLine::CreateRoot();
  bar->SetSolidSingleColor(options->GetBottomTick()->Color());
  TRecordingDC measuring;
  // Without a device the texts are still measured, on a recording context, so the positions come
  // out the same way.
  TDeviceContext* calcDC = DrawDC ? DrawDC : &measuring;
  // The texts are handed the layouts kept under this drawing's own key: the calculation's
  // when it measured as this drawing measures, else those an earlier drawing under this key
  // made (kept anew when the key changes).
  const qint32 textWidth = WideForText();
  QHash<QString, TGClass_DrawText::TTextLayout>* keptLayouts = nullptr;
  if (data && !InPrimaryCalc()) {
    if (const std::optional<TTextSizesKey> drawKey = TextSizesKey(World, textWidth)) {
      if (drawKey == FTextSizesKey && textWidth == FTextSizesWidth) {
        keptLayouts = &FTextSizes;
      } else {
        // The drawing's own layouts are thrown away as a whole when the key differs or the table
        // has outgrown its limit. The calculation's table is left alone, as its key still
        // describes it.
        if (!FDrawLayouts || FDrawLayouts->Key != *drawKey || FDrawLayouts->Layouts.size() > 2 * PictCount() + 1024)
          FDrawLayouts = TDrawLayouts{*drawKey, {}};
        keptLayouts = &FDrawLayouts->Layouts;
      }
    }
  }

  qint32 first = 0, last = PictCount() - 1;
  TFlexPages* pages = CALC_GetFlexPages();
  // With fixed pages of a master, whole samples are assigned to a page by index. With user or
  // automatic breaks, or for an element that is not the master, the depths of the page select the
  // samples instead.
  const bool pageRange = IsMaster && pages && !scale->UserBreak() && !scale->AutoBreak() && ThePage >= 1 &&
                         ThePage <= qint32(pages->PagePictures.size());
  if (pageRange) {
    first = pages->BeginPic(ThePage);
    last = pages->EndPic(ThePage);
  }
  // The bounds guard against page indexes outside the pictures, which may have changed in number.
  for (qint32 i = std::max(0, first); i <= last && i < PictCount(); ++i) {
    const gp::TSVO_SamplePic* pic = PRBPics->At(i);
    double top = 0, bottom = 0;
    TIntRect r;
    if (!CalculateLayerY(BegPage, EndPage, pic->HG, pic->LG, s, top, bottom, r)) continue;
    // Outside the page range of a master, a sample cut by a break is drawn on its bottom's page.
    if (!pageRange && !g->UseIntervallHeight() && !SameDepth(pic->LG, bottom)) continue;
    const qint32 y1 = r.Top, y2 = r.Bottom;
    ScreenRealPictureBegin = y1;
    ScreenActTextEnd = y2;
    QString t;
    // A sample assigned whole to a page counts with its full height, one cut by a page break with
    // the part on this page.
    CalculatePlace(calcDC, World, i, pageRange ? pic->LG - pic->HG : bottom - top, t);
    // When rows may overlap, the row is tied to the sample's real bottom and the text is pushed up
    // to end there: with y2 at 500, a text 80 high placed at 450 moves to 420.
    if (TextOptions()->AllowOverlapping()) {
      ScreenActTextBegin = y2;
      if (AlignedTextBlockTop + ScreenTextBlockHigh > y2) AlignedTextBlockTop = y2 - ScreenTextBlockHigh;
    }
    // Read after CalculatePlace and the overlap correction. It is the lower edge of the row, on
    // which the symbol box stands.
    const qint32 cursor = ScreenActTextBegin;
    // On the screen a row ending below the element is left out; other outputs draw it. The loop
    // goes on, as a later sample may still end inside.
    if (screen && cursor > elementBottom) continue;
    LastDrawnSamples.append(i);
    if (!table) {
      const qint32 w = g->RectangleWidth(), h = g->RectangleHeight();
      qint32 rectTop = g->UseIntervallHeight() ? cursor - (y2 - y1) : cursor - h;
      qint32 rectBottom = cursor;
      // Such a symbol is placed against its own depth interval, not the row. Centred, an interval
      // from 100 to 200 and a height of 40 give a box from 130 to 170.
      if (!g->UseIntervallHeight() && pic->DrawType == kSymbolDrawType) {
        if (g->SymbolPosition() == dsmpsp_top) rectTop = y1;
        else if (g->SymbolPosition() == dsmpsp_bottom) rectTop = y2 - h;
        else rectTop = y1 + (y2 - y1) / 2 - h / 2;
        rectBottom = rectTop + h;
      }
      if (w != 0) {
        LastSymbolRects.append(TIntRect{x, rectTop, x + w, rectBottom});
        DrawSample(DrawDC, Group, World, layer, screen, *pic, options->GetSymbolLine(),
                   TIntRect{x, rectTop, x + w, rectBottom}, signTable, symbolTable, g->DrawColors());
      }
      if (g->DrawIntervall()) {
        // The bar marks the true depth interval, 4 units wide, and ends 20 units before the right
        // edge to leave room for the ticks.
        LastIntervalBars.append(TIntRect{right - 24, y1, right - 20, y2});
        bar->DrawRectangle(DrawDC, Group, World, layer, right - 24, y1, right - 20, y2, true);
        if (g->DrawTicks()) {
          DrawLine(options->GetDepthTick(), DrawDC, Group, World, layer, right - 24, y1, right, y1);
          DrawLine(options->GetDepthTick(), DrawDC, Group, World, layer, right - 24, y2, right, y2);
        }
      }
    }
    if (data && !t.isEmpty()) {
      const TIntRect textRect{textLeft, AlignedTextBlockTop, textLeft + textWidth,
                              AlignedTextBlockTop + ScreenTextBlockHigh};
      LastTextRects.append(textRect);
      std::optional<TGClass_DrawText::TTextLayout> layout;
      if (keptLayouts)
        if (auto kept = keptLayouts->constFind(t); kept != keptLayouts->constEnd()) layout = *kept;
      // Hides the table lines of the same name within this block.
      TGClass_DrawText::TDrawnLines* lines = nullptr;
      if (keptLayouts) {
        // The table is emptied before the address of an entry is taken; emptying it afterwards
        // would leave the pointer dangling while the text is drawn.
        if (FDrawnLines.size() > 2 * PictCount() + 1024) FDrawnLines.clear();
        lines = &FDrawnLines[t];
      }
      // A text whose layout and lines are kept is drawn from them without placing the text
      // element again.
      if (!(layout && lines && DrawDC && !Group &&
            text->DrawKeptText(*DrawDC, World, DrawOpt, textRect, t, *layout, *lines)))
        text->RectangleTextOutFontAlign(DrawDC, Group, World, DrawOpt, true, textRect, t, layout ? &*layout : nullptr,
                                        lines);
      // A text laid out for the first time is kept for its next use; one drawn from a kept layout
      // needs no second entry.
      if (keptLayouts && !layout) keptLayouts->insert(t, text->LastLayout());
    }
    // The lower of the true depth and the end of the row: with y2 at 300 and the row ending at 340
    // the closing line lies at 340.
    const qint32 e = y2 < cursor ? cursor : y2;
    if (table) {
      DrawLine(lines->GetBoundaries(), DrawDC, Group, World, layer, x, AlignedTextBlockTop, right, AlignedTextBlockTop);
      DrawLine(lines->GetBoundaries(), DrawDC, Group, World, layer, x + 20, e, right - 20, e);
      // Draws both edges with one body, the step mirroring the direction. From the true depth at
      // the edge a tick runs 10 units inwards, then slants over another 10 to the row's closing
      // line, tying a shifted row to its depth.
      for (const auto& [outer, step] : {std::pair{x, 1}, std::pair{right, -1}}) {
        DrawLine(lines->GetTicks(), DrawDC, Group, World, layer, outer, y2, outer + step * 10, y2);
        DrawLine(lines->GetTicks(), DrawDC, Group, World, layer, outer + step * 10, y2, outer + step * 20, e);
        DrawLine(lines->GetSides(), DrawDC, Group, World, layer, outer, AlignedTextBlockTop, outer, y2);
      }
    } else if (g->DrawTicks()) {
      // The same link for the graphic form, on the right side only: a line under the row, a slant,
      // and a short tick at the true depth.
      DrawLine(options->GetBottomTick(), DrawDC, Group, World, layer, x + InnerRight, e, right - 20, e);
      DrawLine(options->GetDepthTick(), DrawDC, Group, World, layer, right - 20, e, right - 10, y2);
      DrawLine(options->GetDepthTick(), DrawDC, Group, World, layer, right - 10, y2, right, y2);
    }
  }
}

void TGClass_DrawSamples::DrawFaks(TDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World, qint32 ActCorner,
                                   qint32 ByX, qint32 ByY) {
  // Does the drawing below only when the helper says that this element draws its own outline for
  // the given mode.
  if (!DrawsOwnFaks(*this, FaksDC, FaxMode, World, ActCorner, ByX, ByY)) return;
  const TIntRect m = DrawFaksEdges(*this, *FaksDC, World, ByX, ByY);
  World.Rectangle(*FaksDC, m.Left, m.Top, m.Right, m.Bottom);
}

void TGClass_DrawSamples::LEGEND_AddItems(qint32 ItemTypes, TG_Quarlo* DestinationItems) {
  auto* items = QuarloDynCast<TGClass_LegendItems>(DestinationItems);
  // The item types are a bit mask, with samples at bit legit_Samples. The pictures are passed on
  // one by one; equal ones are not filtered here.
  if (!items || !(ItemTypes & (1 << legit_Samples)) || !PRBPics || !Graphic()->ShowInLegend()) return;
  QString signTable, symbolTable;
  SignSymbolTables(SignTRC, signTable, symbolTable);
  for (qint32 i = 0; i < PictCount(); ++i)
    items->AddSampleLegendSymbol(*PRBPics->At(i), signTable, symbolTable, GraphicOptions()->GetSymbolLine());
}

// Finds the sample under the mouse and reports its number, counted from 1, with its rectangle over
// the full column width. The base class's answer stays when no sample is hit.
void TGClass_DrawSamples::GetRightInfo(TGClass_GraphicPage* ThePage, const QPoint& MousePnt, TQL_RightInfo& RightInfo) {
  TGClass_GraphicElementar::GetRightInfo(ThePage, MousePnt, RightInfo);
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  const double s = OutScale();
  const qint32 page = GetGraphActPage();
  if (!CalcOK || !scale || s <= 0 || !DRAW_IsOnPage(page)) return;
  TGClass_GraphicBasic* b = GetBasic();
  TFlexPages* pages = CALC_GetFlexPages();
  const bool pageRange = IsMaster && pages && !scale->UserBreak() && page >= 1 &&
                         page <= qint32(pages->PagePictures.size());
  qint32 first = 0, last = PictCount() - 1;
  if (pageRange) {
    first = pages->BeginPic(page);
    last = pages->EndPic(page);
  }
  // The top of the page's first sample, which lies at the element's upper edge. With h at 10 and a
  // scale of 0.01, a sample starting at 12 begins 200 units below that edge.
  const double h = pageRange && first >= 0 && first < PictCount() ? PRBPics->At(first)->HG : 0;
  const double beg = GetPageBeg(page), end = GetPageEnd(page);
  for (qint32 i = std::max(0, first); i <= last && i < PictCount(); ++i) {
    const gp::TSVO_SamplePic* pic = PRBPics->At(i);
    TIntRect r{b->XPos(), 0, b->XPos() + b->XWide(), 0};
    if (pageRange) {
      r.Top = b->YPos() + RoundUnits((pic->HG - h) / s);
      r.Bottom = b->YPos() + RoundUnits((pic->LG - h) / s);
    } else {
      double top = 0, bottom = 0;
      TIntRect y;
      if (!CalculateLayerY(beg, end, pic->HG, pic->LG, s, top, bottom, y)) continue;
      r.Top = y.Top;
      r.Bottom = y.Bottom;
    }
    // The edges count as inside, so a point on the border of two touching samples belongs to the
    // one that comes first.
    if (MousePnt.x() >= r.Left && MousePnt.x() <= r.Right && MousePnt.y() >= r.Top && MousePnt.y() <= r.Bottom) {
      RightInfo.RightIParam = i + 1;
      RightInfo.RightRect = r;
      return;
    }
  }
}
