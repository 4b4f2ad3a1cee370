/*
 * Draws the well design of a borehole as a column: borehole and backfill bands, casings, special
 * elements, an optional centre line, and depth and element texts beside them.
 * CreateElementPictures collects the elements from the object into FWellElements, CalcDraw settles
 * width, height, page count and CalcOK or CalcError, and DrawToDevice paints one page from these
 * results. The element may be the master of its frame and divide the depth range into pages
 * itself, or take the pages of another master. Horizontal positions are built from BasePX and
 * InnerRight, which are relative to XPos, and one TDrawState carries the scales and running values
 * through the drawing helpers.
 */
#include "graphics/columns/well/TG_DrawWell.h"

#include <QMap>
#include <algorithm>
#include <cmath>

#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "base/StringList.h"
#include "config/TG_TranslationTypes.h"
#include "graphics/columns/ColumnSupport.h"
#include "graphics/columns/log/Quarlo.LogPictures.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/pages/QL_OBJ.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/primitives/TG_GrfIO.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SignFill.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/TG_Symbol.h"
#include "graphics/primitives/TG_SymbolDraw.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_ObjectTypeVars.h"
#include "platform/DeviceContext.h"

namespace gp = SV_GraphicPics;

namespace {
constexpr TColorRef kNoObjectFrame = 0xFF0000;       // blue
constexpr TColorRef kNothingFoundFrame = 0xFF00FF;   // magenta
constexpr TColorRef kNotCalculatedFrame = 0x0000FF;  // red
constexpr qint32 kMaxPages = 1000;
constexpr quint16 kRightBottom = 10;
constexpr quint16 kNoWidthMessage = 20344;
constexpr quint16 kNoWidthSolution = 20345;

// The test for a divisor or scale: NaN, infinity, 0 and negative values all fail it.
bool Usable(double x) { return std::isfinite(x) && x > 0; }

// Rounds halves away from zero (2.5 gives 3, -2.5 gives -3). A value that is not finite becomes 0,
// and the limit of one thousand million keeps the cast inside the 32-bit range.
qint32 WRound(double x) {
  if (!std::isfinite(x)) return 0;
  return qint32(std::clamp(std::round(x), -1.0e9, 1.0e9));
}

// Integer division towards zero, as the layout asks for.
qint32 Half(qint32 x) { return x / 2; }

// GetCalculateParams walks the indexes 0 to 4; 4, like any other value not listed, ends at the
// filter text.
TGClass_WellTableText* TableText(TGClass_WellText* T, int AIndex) {
  switch (AIndex) {
    case 0: return T->TextBorehole();
    case 1: return T->TextBackfill();
    case 2: return T->TextWellDesign();
    case 3: return T->TextSpecial();
    default: return T->TextFilter();
  }
}

// A drawing element whose own size would be a divisor of 0: the drawing stops and the
// column shows its error frame.
struct TZeroSize {};
}  // namespace

// Working values of one DrawToDevice call, passed by reference through the helpers. S, U and K
// have been checked as finite and positive before any helper runs, so these can divide by S and U.
struct TGClass_DrawWell::TDrawState {
  TDeviceContext* DC = nullptr;
  TG_Quarlo* Group = nullptr;
  const TWO_System* World = nullptr;
  const TQL_DrawOptions* Options = nullptr;
  double PageBeg = 0, PageEnd = 0;
  double S = 0;  // depth per page unit
  double U = 0;  // diameter units per page unit
  double K = 1;  // borehole factor
  // Measured from the element's XPos, not from the page edge; whoever draws with it adds XPos.
  qint32 AxisX = 0;
  double ElevationOffset = 0;
  QString SignTable;
  bool Screen = false;
  // The output drawn for: a DXF file takes no automatically scaled fill signs.
  TQL_DestType Dest = QLDT_Printer;
  // Counts the elements of type 21 met so far, drawn or not. Its parity decides on which side of
  // the casing the next one hangs.
  qint32 Type21 = 0;
  quint8 Layer = 0;
  // The left and right edges of the band before, which a band without a diameter and without a
  // casing beside it takes over.
  TIntRect LastBand{0, 0, 0, 0};
};

// ---- persistent class -------------------------------------------------------------------

void TGClass_DrawWell::InitRuntime() {
  // The element list exists from here until FreeRuntime, and the other methods use it without a
  // null check. It may be empty, but it must not be released in between.
  TGClass_GraphicElementar::InitRuntime();
  FWellElements = std::make_unique<gp::TSVO_DrawWellElements>();
  NNHoehe = 0;
}

void TGClass_DrawWell::FreeRuntime() {
  FWellElements.reset();
  TGClass_GraphicElementar::FreeRuntime();
}

void TGClass_DrawWell::AfterInitClass() {
  TGClass_GraphicElementar::AfterInitClass();
  GetBasic()->SetIdentKind(QLOT_DrawWell);
}

void TGClass_DrawWell::InitHelp() {
  SetHelpClassID(1327);
  GetBasic()->SetHelpClassID(1328);
}

QString TGClass_DrawWell::GetUserClassName() {
  QString name = GetBasic()->ElementName();
  if (name.isEmpty()) name = ResStr(1065);
  return IsMaster ? name + u' ' + ResStr(1082) : name;
}

QString TGClass_DrawWell::GetObjName() { return IsMaster ? ResStr(1065) + u' ' + ResStr(1082) : ResStr(1065); }

void TGClass_DrawWell::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

TG_Quarlo* TGClass_DrawWell::TreeViewUI_DefaultClass() { return INFO_GetScaleParams(); }

// The hint is set and true returned in every case; the tree gets entries only when the edited
// object is one of the table texts and a well object is present.
bool TGClass_DrawWell::BuildParameterTree(TG_Quarlo* PropQuarlo, qint32, TGClass_QuarloTree* Tree, QString& InfoHint) {
  InfoHint = ResStr(2715);
  auto* text = QuarloDynCast<TGClass_WellTableText>(PropQuarlo);
  TGClass_LoadedQuarloObject* object = WellObject();
  if (text && object && Tree) LogPictures().AddTableTypeParameters(*object, text->TabType(), Tree, true);
  return true;
}

// The stored index counts from 1 and the base class from 0, so a stored 1 asks for object 0. The
// argument is ignored, which is why WellObject can pass 0 and still get the chosen object.
TG_Quarlo* TGClass_DrawWell::DATA_GetObject(qint32) {
  return TGClass_GraphicElementar::DATA_GetObject(qint32(WellParams()->GetWellSourceOptions()->MFrameObjIndex()) - 1);
}

void TGClass_DrawWell::MFrameGetUsedObjects(TStringList& IDList) {
  AddFrameObjectIndex(*this, WellParams()->GetWellSourceOptions()->MFrameObjIndex(), IDList);
}

TGClass_LoadedQuarloObject* TGClass_DrawWell::WellObject() {
  return QuarloDynCast<TGClass_LoadedQuarloObject>(DATA_GetObject(0));
}

// The test for design elements comes before those for CalcError, because CalcDraw leaves CalcError
// at 0 when there is nothing to calculate. An error code not listed keeps the messages that
// GetProblemInfoFrameObjects left.
void TGClass_DrawWell::GetProblemInfo(TQL_ProblemInfo& ProblemInfo) {
  GetProblemInfoFrameObjects(ProblemInfo);
  if (!WellObject() || CalcOK) return;
  if (!FWellElements->HasWellDesignElements) {
    ProblemInfo.ProblemMsg = 1197;
    ProblemInfo.SolutionMsg = 0;
  } else if (CalcError == QLCE_NoFitAtScale) {
    ProblemInfo.ProblemMsg = 1187;
    ProblemInfo.SolutionMsg = 1188;
  } else if (CalcError == 6) {
    ProblemInfo.ProblemMsg = 1198;
    ProblemInfo.SolutionMsg = 1199;
  } else if (CalcError == QLCE_NoWellWidth) {
    ProblemInfo.ProblemMsg = kNoWidthMessage;
    ProblemInfo.SolutionMsg = kNoWidthSolution;
  }
}

// ---- data ---------------------------------------------------------------------------------

QString TGClass_DrawWell::INFO_GetDepthUnitSymbol() {
  TGClass_LoadedQuarloObject* object = WellObject();
  if (!object) return QStringLiteral("m");
  const QString unit = LogPictures().WellInfo(*object, QString(), INFO_UnitSystem()).DepthUnit;
  return unit.isEmpty() ? QStringLiteral("m") : unit;
}

QString TGClass_DrawWell::INFO_GetWidthUnitSymbol() {
  TGClass_LoadedQuarloObject* object = WellObject();
  if (!object) return QStringLiteral("mm");
  const QString unit = LogPictures().WellInfo(*object, QString(), INFO_UnitSystem()).WidthUnit;
  return unit.isEmpty() ? QStringLiteral("mm") : unit;
}

bool TGClass_DrawWell::UseAbsoluteTiefenText() {
  return WellParams()->GetWellText()->WellTextOptions()->AbsoluteDepth();
}

bool TGClass_DrawWell::UseAngleTiefenText() {
  return WellParams()->GetWellText()->WellTextOptions()->UseObjectAngle();
}

QString TGClass_DrawWell::GetWellVersionName() {
  TGClass_LoadedQuarloObject* object = WellObject();
  if (!object) return {};
  return LogPictures()
      .WellInfo(*object, WellParams()->GetWellSourceOptions()->WellSource_VersionName(), INFO_UnitSystem())
      .VersionName;
}

// Settles the two standards before any element is built: a setting of 0 means the standard of the
// object. TextTRC has to be set before the loop, since SetDefaultTextMacro passes it on when it
// fetches the macro for each text of default type.
void TGClass_DrawWell::GetCalculateParams(TGClass_LoadedQuarloObject* AObject) {
  if (!AObject) return;
  const TWellSourceInfo info = LogPictures().WellInfo(*AObject, QString(), INFO_UnitSystem());
  const quint8 well = WellParams()->GetWellGraphicOptions()->WellTRC();
  const quint8 text = WellParams()->GetWellText()->WellTextOptions()->TextTRC();
  SignTRC = well != 0 ? well : quint8(info.WellStandard);
  TextTRC = text != 0 ? text : quint8(info.WellStandard);
  for (int i = 0; i < 5; ++i) {
    TGClass_WellTableText* t = TableText(WellParams()->GetWellText(), i);
    if (t && t->TextType() == wtmt_default) SetDefaultTextMacro(*t);
  }
}

void TGClass_DrawWell::SetDefaultTextMacro(TGClass_WellTableText& ATableText) {
  if (TGClass_LoadedQuarloObject* object = WellObject())
    LogPictures().WellDefaultMacro(*object, TextTRC, ATableText);
  else
    ATableText.SetTextMacro(QString());
}

// Clears first, so a missing scale or object leaves an empty list. GetCalculateParams must run
// before the elements are fetched, because SignTRC and TextTRC are handed over with them.
void TGClass_DrawWell::CreateElementPictures() {
  FWellElements->Clear();
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  TGClass_LoadedQuarloObject* object = WellObject();
  if (!scale || !object) return;
  GetCalculateParams(object);
  const TWellSourceInfo info = LogPictures().WellInfo(*object, QString(), INFO_UnitSystem());
  // An elevation that is not finite counts as 0, which keeps it out of the later depth shift.
  NNHoehe = std::isfinite(info.Elevation) ? info.Elevation : 0;
  // The stored version number is used only when the object has versions; otherwise version 0 is
  // requested.
  const qint32 version = info.HasVersions ? WellParams()->GetWellSourceOptions()->WellSource_Intv() : 0;
  gp::TSVO_DrawWellElements& e = *FWellElements;
  // The element list gets its own copies of the graphic and text options, filled from the current
  // settings at this moment.
  e.WellGraphicOptions = TGClass_WellGraphicOptions::CreateRoot();
  e.WellGraphicOptions->AssignClass(WellParams()->GetWellGraphicOptions());
  e.WellTextOptions = TGClass_WellTextOptions::CreateRoot();
  e.WellTextOptions->AssignClass(WellParams()->GetWellText()->WellTextOptions());
  e.SignLanguageID = SignTRC;
  e.TextLanguageID = TextTRC;
  e.BoreHolePercent = HorScale()->BoreHolePercent();
  LogPictures().WellPictures(*object, version, e, WellParams()->GetPiezometers(), WellParams()->GetWellText(),
                             scale->AngleFactor, INFO_UnitSystem());
  // Angle and scale factor are applied before the shift by elevation, so the shift is added to
  // depths already rescaled. With a highest elevation of 120 and an own one of 115, the shift
  // passed on is 5.
  if (UseAngleInGraphic()) e.RecalcBoreholeAngle(scale->AngleFactor);
  if (scale->UseFactor()) e.RecalcBoreholeAngle(scale->ScaleFactor());
  if (double highest = 0; DATA_MFrameUseElevation(highest)) e.RecalcElevation(highest - NNHoehe);
  CorrectBasePY(TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY()));
}

void TGClass_DrawWell::INFO_AddMacroParameters(TLTO_CalculatedLocTypeVars& CalcVars) {
  // A value already present under the same number wins; this element only fills the gaps.
  auto add = [&](qint32 AID, const QString& AValue) {
    if (!CalcVars.HasValue(AID)) CalcVars.Insert(new TLTO_CalculatedLocTypeVar(AID, AValue));
  };
  add(4, QStringLiteral("1:%1").arg(HorScale()->Scale()));
  add(5, QString::number(HorScale()->BoreHolePercent()));
  add(6, FloatToStrFixed(HorScale()->GetBlFactor(), 2));
  // The numbers 24 to 32 stand for the casing sequences 1 to 9: 24 - 23 = 1 and 32 - 23 = 9.
  for (qint32 id = 24; id <= 32; ++id) add(id, FloatToStrFixed(FWellElements->CasingElements.GetRohrFolgenLen(id - 23), 2));
}

// ---- horizontal scale and position point -----------------------------------------------

bool TGClass_DrawWell::SetNewHorScale(TIntRect& UpRect) {
  TGClass_WellHorScale* h = HorScale();
  if (!CalcOK || !h->ParamsChanged()) return false;
  // Starts with the old extent; the union further down adds the new one, so the caller gets an
  // area covering both the old and the new drawing.
  UpRect = ExtR;
  const qint32 diameter = WRound(FWellElements->MaxWellDiameter);
  const qint32 oldWidth = h->CalculatePreviousWidth(diameter), newWidth = h->CalculateCurrentWidth(diameter);
  // Half the growth goes to the left. From width 200 to 300, d is 50: XPos 500 becomes 450 and
  // XWide 400 becomes 450, so the right edge stays at 900 and the axis, 100 and then 150 inside
  // the well area, does not move.
  const qint32 d = Half(newWidth - oldWidth);
  TGClass_GraphicBasic* b = GetBasic();
  b->SetXPos(b->XPos() - d);
  b->SetXWide(b->XWide() + d);
  SetExtention();
  UnionRectRect(ExtR.Left, ExtR.Top, ExtR.Right, ExtR.Bottom, UpRect);
  // Remembering the new width here keeps CalcDraw from shifting the element a second time, as it
  // moves it when this value differs from the current width. The clamp fits the width into the
  // 16-bit field.
  h->SetLastGraphicWidth(qint16(std::clamp(newWidth, -32768, 32767)));
  h->SaveParams();
  return true;
}

bool TGClass_DrawWell::SetNewHorScale() {
  TIntRect r;
  return SetNewHorScale(r);
}

// Goes back from the position point to the element's corner, the reverse of the offset that
// SetPosPoint adds. With BasePX 150 and InnerRight 350, half the well width is 100, so a point at
// 1250 gives 1000.
void TGClass_DrawWell::PosPoint2XY(qint32 PosPX, qint32 PosPY, qint32& AX, qint32& AY) const {
  const TGClass_GraphicBasic* b = GetBasic();
  AX = PosPX - b->BasePX() - Half(InnerRight - b->BasePX());
  AY = PosPY - b->BasePY();
}

// ---- layout -------------------------------------------------------------------------------

bool TGClass_DrawWell::IsMasterOfFrame() { return IsMaster; }

// Gives 0 without scale parameters; the calculation and the drawing test the result with Usable
// before they divide by it.
double TGClass_DrawWell::DepthPerUnit() {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  return scale ? scale->GetGraphicOutScaleUCS(INFO_GetDepthUnitSymbol()) : 0;
}

// With a constant width the unit follows from the widest diameter: 300 with a factor of 1.2 on 180
// page units gives 2 diameter units per page unit. Drawing multiplies by the factor again, so 300
// * 1.2 / 2 fills just the 180. A constant width of 0 yields 0, which PrepareCalculation turns
// into an error.
double TGClass_DrawWell::WidthPerUnit() {
  TGClass_WellHorScale* h = HorScale();
  if (h->UseConstantWide())
    return h->ConstantWide() == 0 ? 0 : FWellElements->MaxWellDiameter * h->GetBlFactor() / h->ConstantWide();
  return h->GetOutHorScaleUCS(INFO_GetWidthUnitSymbol());
}

// Space left of the well: 150 when there are no texts, otherwise the width of a sample depth text
// plus 50. On the way it stores the line height in ALineHigh, which DrawTexts needs to keep the
// depth texts apart.
qint32 TGClass_DrawWell::CalculateBasePX(const TWO_System& World) {
  TGClass_WellText* t = WellParams()->GetWellText();
  if (!t->WellTextOptions()->DrawDepth() && !t->DataTextOn()) return 150;
  qint32 w = 0, h = 0;
  t->Schriftart()->GetTextExtend(World, QStringLiteral("888.00"), w, h);
  ALineHigh = h;
  return w + 50;
}

qint32 TGClass_DrawWell::CalculateBasePY(const TWO_System&) {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  const double s = DepthPerUnit();
  if (!scale || !Usable(s)) return 0;
  qint32 v = 0;
  if (scale->AutoRange())
    v = WRound(FWellElements->MinDepth / s);
  else if (scale->RangeFinalFrom() < 0)
    v = WRound(scale->RangeFinalFrom() / s);
  return v < 0 ? -v : 0;
}

qint32 TGClass_DrawWell::CALC_GetYBaseOffset() { return GetBasic()->BasePY(); }

// Returns 0 or the error code for CalcError. BasePX is corrected first, because InnerRight is
// counted from it. On an error InnerRight is not updated here; CalcDraw gives it a fallback value.
quint8 TGClass_DrawWell::PrepareCalculation(const TWO_System& World) {
  CorrectBasePX(World);
  TGClass_WellHorScale* h = HorScale();
  const double k = h->GetBlFactor(), u = WidthPerUnit();
  // A constant width of 0, a widening of -100 % or a scale giving no unit width: there is no
  // width to draw the well at (and nothing to divide by).
  if (!Usable(u) || !Usable(k) || (h->UseConstantWide() && h->ConstantWide() == 0)) return QLCE_NoWellWidth;
  const TGClass_GraphicBasic* b = GetBasic();
  InnerRight = b->BasePX() + (h->UseConstantWide() ? qint32(h->ConstantWide())
                                                   : WRound(FWellElements->MaxWellDiameter * k / u));
  return 0;
}

// With a fixed range the result is the part shared by range and well: a well from 0 to 30 with a
// range from 5 to 50 gives 5 here and 30 from GetMaxTiefe.
double TGClass_DrawWell::GetMinTiefe() {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale || !FWellElements->HasWellDesignElements) return 0;
  return scale->AutoRange() ? FWellElements->MinDepth : std::max(FWellElements->MinDepth, scale->RangeFinalFrom());
}

double TGClass_DrawWell::GetMaxTiefe() {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale || !FWellElements->HasWellDesignElements) return 0;
  return scale->AutoRange() ? FWellElements->MaxDepth : std::min(FWellElements->MaxDepth, scale->RangeFinalTo());
}

void TGClass_DrawWell::GetSumAndMae(double& SumM, double& Maecht) {
  SumM = GetMaxTiefe() - GetMinTiefe();
  Maecht = 0;
}

qint32 TGClass_DrawWell::CALC_GetPageCount() { return TGClass_GraphicElementar::CALC_GetPageCount(); }

// Recalculates the layout. CalcOK becomes true only at the end of a successful path; each failure
// leaves it false and, if there were elements to lay out, a reason in CalcError. Without scale
// parameters it returns early and the base class is not called.
void TGClass_DrawWell::CalcDraw() {
  AddRectToUpdNew(CalculateScreenRefreshRectangle());
  CalcOK = false;
  CalcError = 0;
  NNHoehe = 0;
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale) return;
  TGClass_GraphicBasic* b = GetBasic();
  TGClass_LoadedQuarloObject* object = WellObject();
  if (object && FWellElements->HasWellDesignElements) {
    // A well without any diameter would make the width unit 0 and fail in PrepareCalculation. With
    // 100 instead, a constant width of 200 and a factor of 1 give a unit of 0.5.
    if (HorScale()->UseConstantWide() && FWellElements->MaxWellDiameter == 0) FWellElements->MaxWellDiameter = 100;
    NNHoehe = LogPictures().WellInfo(*object, QString(), INFO_UnitSystem()).Elevation;
    if (!std::isfinite(NNHoehe)) NNHoehe = 0;
    const TWO_System world = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
    CalcError = PrepareCalculation(world);
    CorrectBasePY(world);
    const double s = DepthPerUnit();
    if (CalcError != 0) {
      // no width: not calculated
    } else if (!Usable(s)) {
      CalcError = QLCE_NoFitAtScale;
    } else if (IsMasterOfFrame()) {
      // A master sets the page count for the frame. Without a page list neither CalcOK nor
      // CalcError is set.
      if (TFlexPages* pages = CALC_GetFlexPages()) {
        pages->Clear();
        const double breakBy = scale->GetUCSUserBreakBy(INFO_GetDepthUnitSymbol());
        double count = 0;
        if (scale->UserBreak() && Usable(breakBy)) {
          double length = GetMaxTiefe();
          if (!scale->AutoRange())
            length = scale->RangeFinalTo() > GetMaxTiefe() ? GetMaxTiefe() - scale->RangeFinalFrom()
                                                           : scale->RangeFinalTo() - scale->RangeFinalFrom();
          // A page that is only partly filled counts as a whole one: a length of 25 with a break
          // at every 10 gives 3 pages.
          count = std::ceil(length / breakBy);
          YWideForUse = b->YWide() - b->BasePY() - 100;
        } else {
          // The automatic scaling may settle a new depth scale, so the base line is corrected
          // again and the scale is read afresh into sNow; the earlier s must not be used from here
          // on.
          CheckAutoScaling();
          CorrectBasePY(world);
          YWideForUse = b->YWide() - b->BasePY() - 100;
          const double sNow = DepthPerUnit();
          double height = 0;
          if (scale->AutoRange())
            height = WRound(FWellElements->MaxDepth / sNow);
          else if (scale->RangeFinalTo() > GetMaxTiefe())
            height = WRound((GetMaxTiefe() - scale->RangeFinalFrom()) / sNow);
          else
            height = WRound((scale->RangeFinalTo() - scale->RangeFinalFrom()) / sNow);
          // A page of one unit or less holds no depth: as many pages as can never be drawn.
          count = YWideForUse - 1 > 0 ? std::floor(height / (YWideForUse - 1)) + 1 : kMaxPages + 1.0;
        }
        // The count is still a double here, so a huge or non-finite value is caught before the
        // cast to an integer. Lengths of 0 or less still give one page.
        if (std::isfinite(count) && count <= kMaxPages) {
          pages->PageCount = std::max(1, qint32(count));
          CalcOK = true;
        } else {
          CalcError = QLCE_TooManyPages;
        }
      }
    } else if (TGClass_GraphicElementar* master = CALC_GetMaster(); !master) {
      CalcError = QLCE_NoMasterInFrame;
    } else if (!master->CalcOK) {
      CalcError = QLCE_MasterNotDrawn;
    } else {
      const TGClass_GraphicBasic* m = master->GetBasic();
      // Makes the column at least as tall below its base line as the master: 500 - 50 against 800
      // - 100 sets YWide to 800 + 50 - 100 = 750, and 750 - 50 is the master's 700. A taller
      // column is not shortened.
      if (b->YWide() - b->BasePY() < m->YWide() - m->BasePY()) b->SetYWide(m->YWide() + b->BasePY() - m->BasePY());
      CalcOK = true;
    }
  }
  if (CalcOK) {
    TGClass_WellHorScale* h = HorScale();
    const qint32 w = h->CalculateCurrentWidth(WRound(FWellElements->MaxWellDiameter));
    // Keeps the axis in place when the well width has changed since the last calculation, with the
    // same half shift as SetNewHorScale. A stored -1 means that no earlier width is known, so
    // nothing is moved.
    if (h->UseCenterAxis() && h->LastGraphicWidth() != -1 && h->LastGraphicWidth() != w) {
      const qint32 d = Half(w - h->LastGraphicWidth());
      b->SetXPos(b->XPos() - d);
      b->SetXWide(b->XWide() + d);
    }
    h->SetLastGraphicWidth(qint16(std::clamp(w, -32768, 32767)));
  } else {
    // A failed calculation drops the zone above the base line. The height is reduced before BasePY
    // is cleared, since the reduction uses its old value.
    b->SetYPos(b->BeginPY());
    b->SetYWide(b->YWide() - b->BasePY());
    b->SetBasePY(0);
    InnerRight = 150;
  }
  InnerBottom = b->YWide();
  CalcWorldCoord();
  TGClass_GraphicElementar::CalcDraw();
  // The frame is told after failures too, and whether the update came from its master or from a
  // follower.
  FrameCALC_ChildUpdated(this, IsMasterOfFrame() ? QLPU_Master : QLPU_NoMaster);
}

// Depth at the top of a page. A follower takes it from the master, except on page 1 with automatic
// range and a zone above its base line: there it starts at its own smallest depth, so that its
// negative depths are shown.
double TGClass_DrawWell::GetPageBeg(qint32 OnPage) {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale || !CalcOK) return 0;
  if (!IsMasterOfFrame()) {
    if (OnPage == 1 && scale->AutoRange() && GetBasic()->BasePY() > 0) return FWellElements->MinDepth;
    return CALC_GetMasterPageStartDepth(OnPage);
  }
  if (OnPage <= 1) return scale->AutoRange() ? FWellElements->MinDepth : scale->RangeFinalFrom();
  double value = 0;
  if (scale->UserBreak()) {
    value = GetDrawVonUserBreak(OnPage);
  } else {
    const qint32 offset = scale->MoveNullBase() ? CALC_GetMaxYBaseOffset() : 0;
    // Each page covers the usable height less the common base offset: 1000 units at 0.01 depth per
    // unit put the start of page 3 at 1000 * 2 * 0.01 = 20.
    value = double(YWideForUse - offset) * (OnPage - 1) * DepthPerUnit();
  }
  if (!scale->AutoRange() && value < scale->RangeFinalFrom()) value = scale->RangeFinalFrom();
  return value;
}

double TGClass_DrawWell::GetPageEnd(qint32 OnPage) {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  // A page past the last one ends at depth 0, the same answer as for an element that is not
  // calculated.
  if (!scale || !CalcOK || OnPage > CALC_GetPageCount()) return 0;
  if (!IsMasterOfFrame()) return CALC_GetMasterPageEndDepth(OnPage);
  if (scale->UserBreak()) return GetDrawBisUserBreak(OnPage);
  const qint32 offset = scale->MoveNullBase() ? CALC_GetMaxYBaseOffset() : 0;
  double value = std::min(double(YWideForUse - offset) * OnPage * DepthPerUnit(), FWellElements->MaxDepth);
  if (scale->AutoRange()) return value;
  return std::min(value + GetPageBeg(OnPage), scale->RangeFinalTo());
}

// Asks for the well width plus 150, and 500 more for element texts, but at least 400: a well of
// 120 gives 400 without texts and 770 with them. The wish of the user passed in is not used.
bool TGClass_DrawWell::GetMinElWide(qint32, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale || !FWellElements->HasWellDesignElements) return false;
  ObjXWide = HorScale()->CalculateCurrentWidth(WRound(FWellElements->MaxWellDiameter)) + 150;
  if (WellParams()->GetWellText()->DataTextOn()) ObjXWide += 500;
  ObjXWide = std::max(ObjXWide, 400);
  if (scale->AutoRange()) {
    ObjYBeg = 0;
    ObjYEnd = WRound(FWellElements->MaxDepth);
  } else {
    ObjYBeg = WRound(scale->RangeFrom());
    ObjYEnd = WRound(scale->RangeTo());
  }
  // The part above depth 0 is added to the end, so with automatic range a well from -3 to 40
  // reports 0 to 43.
  if (FWellElements->MinDepth < 0) ObjYEnd -= WRound(FWellElements->MinDepth);
  return true;
}

// ---- drawing ------------------------------------------------------------------------------

void TGClass_DrawWell::DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                    const TQL_DrawOptions& DrawOpt) {
  // The records of the last drawing are cleared before any return, so they describe this call
  // alone.
  LastErrorFrameColor = -1;
  LastBands.clear();
  LastElements.clear();
  LastDepthTexts.clear();
  LastRefusedElements = 0;
  LastHangingBoxes.clear();
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (CalcOK && scale) {
    TDrawState S;
    S.DC = DrawDC;
    S.World = &World;
    S.Options = &DrawOpt;
    const qint32 page = GetGraphActPage();
    S.PageBeg = GetPageBeg(page);
    S.PageEnd = GetPageEnd(page);
    S.S = DepthPerUnit();
    S.K = HorScale()->GetBlFactor();
    S.U = WidthPerUnit();
    // Tested once here for all helpers, which divide by the depth and diameter units without
    // looking again.
    if (!Usable(S.S) || !Usable(S.U) || !Usable(S.K)) {
      LastErrorFrameColor = qint32(kNothingFoundFrame);
      DrawErrorFaks(DrawDC, World, kNothingFoundFrame);
      return;
    }
    // The axis lies half the widest scaled diameter right of the base: diameter 300, factor 1.2
    // and unit 2 give 90, so a BasePX of 150 puts it at 240.
    S.AxisX = GetBasic()->BasePX() + WRound(FWellElements->MaxWellDiameter * S.K / S.U / 2);
    if (double highest = 0; DATA_MFrameUseElevation(highest)) S.ElevationOffset = highest - NNHoehe;
    if (const TGClass_TranslationTypes* types = TranslationTypesInstance()) S.SignTable = types->GetSignTable(SignTRC);
    S.Screen = DrawOpt.OutDest == QLDT_Screen;
    S.Dest = DrawOpt.OutDest;
    S.Layer = GetBasic()->Layer();
    S.Group = CheckExportBlock(ParentClass, QString());
    try {
      // The order of the calls is the stacking order: later parts cover earlier ones. Borehole
      // bands lie at the bottom, then backfill, then the elements, and the texts and centre lines
      // come last.
      if (FWellElements->BoreholeElements.Count() > 0) DrawBands(S, FWellElements->BoreholeElements, true);
      // Backfill must not take over the edges of the last borehole band, so the memory is emptied
      // between the two lists.
      S.LastBand = TIntRect{0, 0, 0, 0};
      if (FWellElements->BackFillElements.Count() > 0) DrawBands(S, FWellElements->BackFillElements, false);
      // Within each order number the special elements go below the casings. An element with a
      // DrawOrder outside 1 to 7 is not drawn.
      for (quint8 order = 1; order <= 7; ++order) {
        DrawElements(S, FWellElements->SpecialElements, order, false);
        DrawElements(S, FWellElements->CasingElements, order, true);
      }
      DrawTexts(S);
      if (WellParams()->GetWellGraphicOptions()->Lines()->DrawCenterLine()) DrawCenterLines(S);
    } catch (const TZeroSize&) {
      ++LastRefusedElements;
      LastErrorFrameColor = qint32(kNothingFoundFrame);
      DrawErrorFaks(DrawDC, World, kNothingFoundFrame);
    }
    return;
  }
  if (!ShowNoDataFrame(DrawOpt)) return;
  // The frame colour tells the cause: blue without an object, magenta for an object without design
  // elements, red when there are elements but no valid calculation.
  TColorRef colour = kNoObjectFrame;
  if (WellObject()) {
    if (FWellElements->HasWellDesignElements) {
      colour = kNotCalculatedFrame;
    } else {
      if (ElementInSectionObjectLayer()) return;
      colour = kNothingFoundFrame;
    }
  }
  LastErrorFrameColor = qint32(colour);
  DrawErrorFaks(DrawDC, World, colour);
}

// Horizontal place of a piezometer, relative to XPos; AExtra is in diameter units. With automatic
// offsets, a left start of 50, a distance of 80 and unit 2, the third one lies (50 + 160) / 2 =
// 105 right of BasePX.
qint32 TGClass_DrawWell::PiezometerX(const TDrawState& S, qint32 APiezometer, double AExtra) const {
  const TGClass_Piezometers* p = WellParams()->GetPiezometers();
  if (p->AutoOffsets())
    return GetBasic()->BasePX() +
           WRound((FWellElements->CasingLeftStart + FWellElements->CasingDistance * (APiezometer - 1) + AExtra) / S.U);
  // Fixed offsets are already page units and are added to the axis undivided. Piezometer 1 is
  // child object 2, hence the + 1; a number outside 1 to 9 stays on the axis.
  qint32 offset = 0;
  if (APiezometer >= 1 && APiezometer <= 9)
    if (auto* one = QuarloDynCast<TGClass_Piezometer>(const_cast<TGClass_Piezometers*>(p)->GetChildObject(APiezometer + 1)))
      offset = one->PiezometerOffset();
  return S.AxisX + offset + WRound(AExtra / S.U);
}

void TGClass_DrawWell::DrawBands(TDrawState& S, const gp::TSVO_BackFillPics& ABands, bool ABorehole) {
  TGClass_WellGraphicOptions* g = WellParams()->GetWellGraphicOptions();
  TGClass_Line* pen = g->Lines()->BoreholeLineOptions();
  for (qint32 i = 0; i < ABands.Count(); ++i) {
    const gp::TSVO_BackFillPic* band = ABands.At(i);
    // The first entry marked as not drawn ends the whole list here, unlike in DrawElements, which
    // skips just that entry.
    if (band->DrawElType == gp::svowpdt_nodraw) break;
    // Taken before the page test on purpose: a band on another page still has to update LastBand,
    // or a following band without a diameter would get the wrong edges.
    TIntRect r = BandSpan(S, *band, S.LastBand);
    qint32 top = 0, bottom = 0;
    if (!CalculateLayerY(S.PageBeg, S.PageEnd, band->DepthFrom, band->DepthTo, S.S, top, bottom, false)) continue;
    r.Top = top;
    r.Bottom = bottom;
    LastBands.append(r);
    TLayerSign sign;
    sign.CreateFromDrawSign(band->FillSign);
    // The line type of a single borehole band goes into a copy of the pen, so the stored options
    // stay as they are. A LineType of -1 keeps the style of the pen.
    TQuarloPtr<TGClass_Line> side = TGClass_Line::CreateRoot();
    side->AssignClass(pen);
    if (ABorehole && band->LineType != -1) side->SetStyle(quint8(band->LineType));
    TGClass_Line* used = ABorehole ? side.get() : pen;
    if (TSGN_SgnReg* signs = SignRegistry())
      signs->DINFillRect(S.DC, S.Group, *S.World, S.Layer, QString(), S.Screen, r, S.SignTable, sign, g->SignPenWidth(),
                         used, used, g->DrawColors(), false,
                         CanUseAutoScaleSign(S.Dest), dlogst_merge, 0);
  }
}

// Gives the left and right edges of a band and stores them in ALast for the next one, so bands
// must be passed in list order. Top and bottom of the result are left for the caller to set.
TIntRect TGClass_DrawWell::BandSpan(const TDrawState& S, const gp::TSVO_BackFillPic& ABand, TIntRect& ALast) const {
  const qint32 x = GetBasic()->XPos();
  TIntRect r = ALast;
  if (ABand.Diameter != 0) {
    const qint32 half = WRound(ABand.Diameter * S.K / 2 / S.U);
    r.Left = x + S.AxisX - half;
    r.Right = x + S.AxisX + half;
  } else {
    // A band without a diameter reaches 10 units past the outermost casings at its depth. Casings
    // centred at 200 and 260 with half widths of 20 and 15 give 170 to 285. If no casing overlaps,
    // the edges of the band before remain.
    bool any = false;
    for (qint32 j = 0; j < FWellElements->CasingElements.Count(); ++j) {
      const gp::TSVO_WellPic* c = FWellElements->CasingElements.At(j);
      // A casing that merely touches the band at its top or bottom depth does not count as beside
      // it.
      if (c->LG <= ABand.DepthFrom || c->HG >= ABand.DepthTo) continue;
      const qint32 cx = x + PiezometerX(S, c->Folge, 0), half = WRound(c->Dum / 2 / S.U);
      r.Left = any ? std::min(r.Left, cx - half - 10) : cx - half - 10;
      r.Right = any ? std::max(r.Right, cx + half + 10) : cx + half + 10;
      any = true;
    }
  }
  ALast.Left = r.Left;
  ALast.Right = r.Right;
  return r;
}

void TGClass_DrawWell::DrawCenterLines(TDrawState& S) {
  TGClass_Line* pen = WellParams()->GetWellGraphicOptions()->Lines()->CenterLineOptions();
  const gp::TSVO_BackFillPics& bands = FWellElements->BoreholeElements;
  // A band of no diameter spans the casings beside it, as it is drawn.
  TIntRect last{0, 0, 0, 0};
  for (qint32 i = 0; i < bands.Count(); ++i) {
    const gp::TSVO_BackFillPic* band = bands.At(i);
    // Runs through BandSpan again with its own memory, also for bands off the page, so the edges
    // carried on are the same as when the bands were drawn.
    const TIntRect span = BandSpan(S, *band, last);
    const qint32 left = span.Left, width = span.Right - span.Left;
    qint32 top = 0, bottom = 0;
    if (!CalculateLayerY(S.PageBeg, S.PageEnd, band->DepthFrom, band->DepthTo, S.S, top, bottom, false)) continue;
    pen->DrawWorld(S.DC, S.Group, *S.World, S.Layer, left + width / 2, top, left + width / 2, bottom);
  }
}

// Draws the entries of one order number from a list. DrawToDevice calls it for each number in
// turn, so an entry is handled, and counted if it is of type 21, in one pass only.
void TGClass_DrawWell::DrawElements(TDrawState& S, const gp::TSVO_WellPics& AList, quint8 AOrder, bool ACasing) {
  const qint32 x = GetBasic()->XPos();
  for (qint32 i = 0; i < AList.Count(); ++i) {
    const gp::TSVO_WellPic* e = AList.At(i);
    if (e->DrawOrder != AOrder) continue;
    if (e->DrawElType == gp::svowpdt_nodraw) {
      // Elements of type 21 that are hidden or off the page still count. Otherwise the sides of
      // the hanging boxes would swap from one page to the next.
      if (e->DrawType == 21) ++S.Type21;
      continue;
    }
    // An entry whose two depths are equal gets a single page position, and bottom is set to the
    // same value as top.
    qint32 top = 0, bottom = 0;
    // A water level has no height: it is drawn where its depth lies.
    const bool onPage = SameDepth(e->HG, e->LG)
                            ? DepthPageY(*this, S.PageBeg, S.PageEnd, e->HG, S.S, top) && ((bottom = top), true)
                            : CalculateLayerY(S.PageBeg, S.PageEnd, e->HG, e->LG, S.S, top, bottom, false);
    if (!onPage) {
      if (e->DrawType == 21) ++S.Type21;
      continue;
    }
    const qint32 centre = x + (ACasing ? PiezometerX(S, e->Folge, 0) : S.AxisX);
    const qint32 half = WRound(e->Dum * S.K / 2 / S.U);
    TIntRect r{centre - half, top, centre + half, bottom};
    // An entry of no height is made one unit high, and a casing of no width one unit wide, so that
    // it leaves a mark.
    if (r.Bottom == r.Top) r.Bottom += 1;
    if (ACasing && r.Right == r.Left) r.Right += 1;
    LastElements.append({e->DrawType, r});
    DrawElement(S, *e, r);
  }
}

// Fills a rectangle with the element's sign. The corners may come in any order, as they are sorted
// before use; type 17 passes its lower edge first. AOpen gives the side lines a pen copy of style
// 0, and without APen the stored casing pen is used.
void TGClass_DrawWell::Fill(TDrawState& S, const gp::TSVO_WellPic& E, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2,
                            bool ATransparent, bool AOpen, TGClass_Line* APen) {
  TGClass_WellGraphicOptions* g = WellParams()->GetWellGraphicOptions();
  TGClass_Line* casing = APen ? APen : g->Lines()->CasingLineOptions();
  TLayerSign sign;
  sign.CreateFromDrawSign(E.FillSign);
  TQuarloPtr<TGClass_Line> open = TGClass_Line::CreateRoot();
  open->AssignClass(casing);
  open->SetStyle(0);
  TGClass_Line* side = AOpen ? open.get() : casing;
  if (TSGN_SgnReg* signs = SignRegistry())
    signs->DINFillRect(S.DC, S.Group, *S.World, S.Layer, QString(), S.Screen,
                       TIntRect{std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)}, S.SignTable,
                       sign, g->SignPenWidth(), side, casing, g->DrawColors(), ATransparent,
                       CanUseAutoScaleSign(S.Dest), dlogst_merge, 0);
}

// Fills a closed figure but draws no outline, which is left to the caller. Fewer than three points
// enclose nothing and are ignored. An export group has priority over the device context; with
// neither of them nothing happens.
void TGClass_DrawWell::FillPolygon(TDrawState& S, const gp::TSVO_WellPic& E, const QList<QPoint>& APoints) {
  if (APoints.size() < 3) return;
  TGClass_WellGraphicOptions* g = WellParams()->GetWellGraphicOptions();
  const TDrawSign& sign = E.FillSign;
  // The background is left out only for a sign that is both transparent and white. With colours
  // switched off the background is painted in white, not omitted.
  const bool background = !(sign.Transparent && sign.BackColor == 0xFFFFFF);
  const quint32 backColor = g->DrawColors() ? quint32(sign.BackColor) : 0xFFFFFFu;
  QPolygon device, world;
  for (const QPoint& p : APoints) {
    if (S.DC) device.append(QPoint(S.World->ConWX(p.x()), S.World->ConWY(p.y())));
    world.append(p);
  }
  if (S.Group) {
    // A vector export: a group of the figure's box holding the background as a polygon hatch
    // in the fill colour and the signs of the fill sign clipped to the figure.
    TGClass_GrfExpElements* elements = GrfExpElementsOf(S.Group);
    if (!elements) return;
    const QRect box = world.boundingRect();
    auto* group = AddItemOf<TGClass_GrfExpGroup>(elements);
    group->SetBaseInfo(box.left(), box.top(), box.right(), box.bottom(), S.Layer, QString());
    if (background) {
      TQuarloPtr<TGClass_GraphicSign> hatch = TGClass_GraphicSign::CreateRoot();
      hatch->SignDefs()->SetSignType(FTQL_Brush);
      hatch->SignDefs()->MainSign(1)->SetIndex(1);
      hatch->Colors()->SetUserDefined(true);
      hatch->Colors()->SetSignColor(backColor);
      TQuarloPtr<TGClass_PolyPoints> outline = TGClass_PolyPoints::CreateRoot();
      for (const QPoint& p : APoints) outline->AddSimplePoint(p);
      hatch->GRFIO_AddPolylineHatch(group, S.Layer, outline.get());
    }
    if (TSGN_SgnReg* signs = SignRegistry())
      signs->FillWithHatch(nullptr, *S.World, TFillRegion::FromPolygon(world), S.SignTable, sign, sign.Transparent,
                           CanUseAutoScaleSign(S.Screen ? QLDT_Screen : QLDT_Printer), g->SignPenWidth(), 1, 100,
                           group);
    return;
  }
  if (!S.DC) return;
  if (background) {
    // The null pen keeps the polygon free of a border. The former pen and brush are put back in
    // the reverse order of their selection.
    const TGdiPen oldPen = S.DC->SelectPen(CreateNullPen());
    const TGdiBrush oldBrush = S.DC->SelectBrush(CreateColorBrush(TColorRef(backColor), false));
    S.DC->Polygon(device);
    S.DC->SelectBrush(oldBrush);
    S.DC->SelectPen(oldPen);
  }
  if (TSGN_SgnReg* signs = SignRegistry())
    signs->FillWithHatch(S.DC, *S.World, TFillRegion::FromPolygon(world), S.SignTable, sign, sign.Transparent,
                         CanUseAutoScaleSign(S.Dest), g->SignPenWidth(), 1, 100,
                         nullptr);
}

// Draws one element into its rectangle according to its DrawType. The helper lambdas share the
// pens and scales; a size that would become a divisor of 0 raises TZeroSize, which DrawToDevice
// catches.
void TGClass_DrawWell::DrawElement(TDrawState& S, const gp::TSVO_WellPic& E, const TIntRect& R) {
  TGClass_WellGraphicOptions* g = WellParams()->GetWellGraphicOptions();
  TGClass_Line* casing = g->Lines()->CasingLineOptions();
  const qint32 L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom, w = Rt - L, h = B - T;
  const bool flag = E.FillSign.Transparent;
  // Wall thickness in page units. A positive Ws is scaled with the well: 10 at factor 1.2 and unit
  // 2 gives 6. A negative one is taken as page units directly, so -6 also gives 6. Types that test
  // Ws > 0 first use a share of their width instead.
  auto dws = [&]() { return E.Ws > 0 ? WRound(E.Ws * S.K / S.U) : -WRound(E.Ws); };
  // The casing pen with the element's line type for this element.
  TQuarloPtr<TGClass_Line> typed = TGClass_Line::CreateRoot();
  typed->AssignClass(casing);
  typed->SetStyle(E.LineType);
  auto line = [&](TGClass_Line* ALine, qint32 x1, qint32 y1, qint32 x2, qint32 y2) {
    ALine->DrawWorld(S.DC, S.Group, *S.World, S.Layer, x1, y1, x2, y2);
  };
  auto solidSign = [&](TColorRef AFill) {
    TQuarloPtr<TGClass_SignOutLine> s = TGClass_SignOutLine::CreateRoot();
    s->SetSolidSingleColor(AFill);
    s->OutLine()->AssignClass(casing);
    s->OutLine()->SetStyle(1);
    return s;
  };
  // The graphic types that name the line type outline their fills with the typed pen, the others
  // with the casing pen as stored.
  static constexpr quint8 kTypedFills[] = {1, 3, 10, 11, 12, 13, 21};
  TGClass_Line* fillPen =
      std::find(std::begin(kTypedFills), std::end(kTypedFills), E.DrawType) != std::end(kTypedFills) ? typed.get()
                                                                                                       : casing;
  auto fill = [&](qint32 x1, qint32 y1, qint32 x2, qint32 y2, bool t) {
    Fill(S, E, x1, y1, x2, y2, t, false, fillPen);
  };
  switch (E.DrawType) {
    case 1: {
      qint32 l = L, r = Rt;
      const qint32 d = dws();
      // The wall is made by painting the full rectangle in the wall colour and filling a smaller
      // one over it: 100 to 160 with a wall of 6 leaves 106 to 154 for the fill.
      if (g->DrawWallThickness() && d > 0) {
        solidSign(g->WallColor())->DrawRectangle(S.DC, S.Group, *S.World, S.Layer, L, T, Rt, B, true);
        l += d;
        r -= d;
      }
      fill(l, T, r, B, flag);
      break;
    }
    case 2:
      line(typed.get(), L, T, L, B);
      line(typed.get(), Rt, T, Rt, B);
      break;
    case 3: {
      const qint32 d = dws();
      fill(L, T, L + d, B, false);
      fill(Rt - d, T, Rt, B, flag);
      break;
    }
    case 4: {
      TQuarloPtr<TGClass_SignOutLine> s =
          solidSign(g->DrawColors() ? TColorRef(E.FillSign.BackColor) : TColorRef(0));
      s->DrawGW(S.DC, S.Group, *S.World, S.Layer, SignTRC, SignTRC == 2 ? 4 : 0, L, T, false);
      break;
    }
    case 5:
    case 6:
    case 8: {
      // First the width of the lower edge, then the inset on each side: a width of 100 without Ws
      // gives a lower edge of 80 and an inset of 10. Type 6 ignores the inset and runs to a point
      // in the middle.
      qint32 m = E.Ws > 0 ? WRound(E.Ws / S.U) : WRound(w / 1.25);
      m = (w - m) / 2;
      QList<QPoint> pts{{L, T}, {Rt, T}};
      if (E.DrawType == 6)
        pts.append({L + (Rt - L) / 2, B});
      else
        pts.append({{Rt - m, B}, {L + m, B}});
      FillPolygon(S, E, pts);
      // Repeating the first corner closes the outline for the line loop. Type 8 does not use it
      // and gets its two slanting sides only.
      pts.append({L, T});
      if (E.DrawType != 8)
        for (qsizetype i = 1; i < pts.size(); ++i)
          line(typed.get(), pts[i - 1].x(), pts[i - 1].y(), pts[i].x(), pts[i].y());
      if (E.DrawType == 8) {
        line(typed.get(), L, T, L + m, B);
        line(typed.get(), Rt, T, Rt - m, B);
      }
      break;
    }
    case 7: {
      QString table;
      if (const TGClass_TranslationTypes* types = TranslationTypesInstance()) table = types->GetSymbTable(g->WellTRC());
      // Without translation types, or when they name no table for this standard, a fixed symbol
      // table is used.
      if (table.isEmpty()) table = QStringLiteral("QUARDEF");
      TQuarloPtr<TGClass_GraphicSymbol> sym = TGClass_GraphicSymbol::CreateRoot();
      sym->SymbolDefs()->SetSymbTab(table);
      sym->SymbolDefs()->SetIndex(quint16(E.SymbolNr));
      sym->SignOutLine()->Sign()->BuildFromDrawSign(E.FillSign);
      sym->SignOutLine()->Sign()->Colors()->SetTransparent(true);
      sym->SignOutLine()->OutLine()->AssignClass(typed.get());
      DrawSymbolToWorld(S.DC, S.Group, sym.get(), *S.World, S.Layer, L, T, w, h);
      break;
    }
    case 9: {
      const qint32 s = E.Ws > 0 ? dws() : E.Dum > 0 ? WRound(E.Dum * S.K / S.U) : w;
      const qint32 t = s / 4;
      // The number of pairs below is found by dividing by 3 * t, so a size under 4 units cannot be
      // drawn.
      if (t <= 0) throw TZeroSize{};
      const qint32 n = (h - 2 * t) / (3 * t);
      TQuarloPtr<TGClass_SignOutLine> sign = solidSign(casing->Color());
      auto pair = [&](qint32 y) {
        sign->DrawDreieck(S.DC, S.Group, *S.World, S.Layer, L - s, y, t, s, 0, true);
        sign->DrawDreieck(S.DC, S.Group, *S.World, S.Layer, Rt + s, y, t, s, 2, true);
      };
      if (n > 0) {
        pair(T + t);
        pair(B - t);
        // Spreads the rest of the height evenly over the gaps. With t = 10 and h = 210, n is 6 and
        // 10 units remain, so the step is 30 + 10 / 6, about 31.7, and seven pairs run from T + 10
        // to B - 10.
        const double p = 3.0 * t + double(h - 2 * t - 3 * t * n) / n;
        for (qint32 j = 1; j < n; ++j) pair(T + t + WRound(j * p));
      } else {
        // Too low for two pairs: a single one is set at half height.
        pair(T + h / 2);
      }
      break;
    }
    case 10: {
      // The lower part narrows to a fifth of the width: w = 100 gives xx = 40 and starts 52 units
      // above the bottom. Its dotted middle line is made of strokes one unit long, every 4 units.
      const qint32 xx = WRound(4.0 * w / 10), y0 = B - WRound(1.3 * xx), mid = L + WRound(w / 2.0);
      FillPolygon(S, E, {{L, y0}, {L + xx, B}, {Rt - xx, B}, {Rt, y0}});
      line(casing, L, y0, Rt, y0);
      for (qint32 y = y0; y < B - 1; y += 4) line(casing, mid, y, mid, y + 1);
      line(typed.get(), L, y0, L + xx, B);
      line(typed.get(), Rt, y0, Rt - xx, B);
      line(typed.get(), L + xx, B, Rt - xx, B);
      fill(L, T, Rt, y0, false);
      // Drawn after the fill of the upper part, which would otherwise cover it.
      line(typed.get(), mid, T, mid, y0);
      break;
    }
    case 11: {
      const qint32 d = E.Ws > 0 ? dws() : WRound(w / 8.0);
      // The white rectangle covers what lies beneath before the lines and the two wall strips are
      // set on it.
      solidSign(0xFFFFFF)->DrawRectangle(S.DC, S.Group, *S.World, S.Layer, L, T, Rt, B, true);
      line(typed.get(), L, T, Rt, T);
      line(typed.get(), L, B, Rt, B);
      fill(L, T, L + d, B, false);
      fill(Rt - d, T, Rt, B, false);
      break;
    }
    case 12: {
      // The bend takes its size from the width, so a part that is not higher than wide has no room
      // for it and is left out.
      if (w >= h) break;
      // A pipe that bends to the left: both arcs share the centre (X0, Yc), with radii D and q,
      // whose difference is the pipe width. For w = 40, q is 10, D is 50, X0 lies 10 left of L and
      // Yc 50 below T; the straight part runs from Yc down to B.
      const qint32 q = WRound(w / 4.0), D = w + q, X0 = L - q, Yc = T + D;
      typed->DrawArcChordPie(S.DC, S.Group, *S.World, S.Layer, 5, X0 - D, Yc - D, X0 + D, Yc + D, Rt, Yc, X0, T);
      line(typed.get(), Rt, Yc, Rt, B);
      line(typed.get(), L, Yc, L, B);
      line(typed.get(), L, B, Rt, B);
      typed->DrawArcChordPie(S.DC, S.Group, *S.World, S.Layer, 5, X0 - q, Yc - q, X0 + q, Yc + q, L, Yc, X0, Yc - q);
      const qint32 r = WRound(1.2 * q), f = E.Ws > 0 ? dws() : WRound(q / 1.8);
      line(typed.get(), X0, T, X0 - r, T);
      line(typed.get(), X0, Yc - q, X0 - r, Yc - q);
      line(typed.get(), X0 - r, T, X0 - r, Yc - q);
      fill(X0 - r - f, T - f, X0 - r, Yc - q + f, false);
      fill(X0 - r, T - f, X0 - r + f, T, false);
      fill(X0 - r, Yc - q, X0 - r + f, Yc - q + f, false);
      break;
    }
    case 13: {
      const qint32 d = E.Ws > 0 ? dws() : WRound(w / 25.0);
      fill(L, T, L + d, B, false);
      fill(Rt - d, T, Rt, B, false);
      // The upper strip sticks out by one wall thickness on both sides, while the lower one stays
      // within the walls.
      fill(L - d, T, Rt + d, T + d, false);
      fill(L, B - d, Rt, B, false);
      const qint32 hh = WRound(h / 2.0), a = w / 2.0 > 30 ? 15 : WRound(w / 4.0), cx = Rt - WRound(w / 2.0);
      // The bar and the triangle on it reach above the top edge: h = 60 gives hh = 30 and y1 = T +
      // 20, so the bar starts at T - 10 and the triangle is placed another 10 higher.
      const qint32 y1 = T + WRound(hh / 1.5);
      TQuarloPtr<TGClass_SignOutLine> s = solidSign(g->WallColor());
      s->DrawRectangle(S.DC, S.Group, *S.World, S.Layer, cx, y1 - hh, cx + a, y1, true);
      s->DrawDreieck(S.DC, S.Group, *S.World, S.Layer, cx + WRound(a / 2.0), y1 - hh - WRound(hh / 3.0), a,
                     WRound(hh / 3.0), 3, true);
      break;
    }
    case 14: {
      const qint32 d = E.Ws > 0 ? dws() : WRound(w / 3.0);
      // Colour values hold blue in the high byte, so the left strip is blue and the right one red.
      // Without Ws each takes a third of the width, and the middle is left open.
      solidSign(0xFF0000)->DrawRectangle(S.DC, S.Group, *S.World, S.Layer, L, T, L + d, B, true);
      solidSign(0x0000FF)->DrawRectangle(S.DC, S.Group, *S.World, S.Layer, Rt - d, T, Rt, B, true);
      break;
    }
    case 15: {
      const qint32 a = WRound(w / 2.0), b = WRound(h / 2.0);
      TQuarloPtr<TGClass_SignOutLine> s = solidSign(0);
      s->DrawDreieck(S.DC, S.Group, *S.World, S.Layer, L + a, T + b, a, b, 1, true);
      s->DrawDreieck(S.DC, S.Group, *S.World, S.Layer, L + a, T + b, a, b, 3, true);
      break;
    }
    case 16: {
      fill(L, T, Rt, B, false);
      const qint32 hh = WRound(h / 2.0);
      // The circle count divides by 3 * hh, so a height that rounds to 0 has to stop here.
      if (hh <= 0) throw TZeroSize{};
      TQuarloPtr<TGClass_SignOutLine> s = solidSign(0xFFFFFF);
      const qint32 y = T + WRound(h / 2.0);
      for (qint32 i = 1; i <= w / (3 * hh); ++i) {
        // Each circle has a field three radii wide and sits in its middle: w = 100 and h = 20 give
        // hh = 10 and three circles at L + 15, L + 45 and L + 75.
        const qint32 cx = i == 1 ? L + WRound(1.5 * hh) : L + 3 * i * hh - WRound(1.5 * hh);
        s->DrawCircle(S.DC, S.Group, *S.World, S.Layer, cx, y, hh, false);
      }
      break;
    }
    case 17: {
      const qint32 e = WRound(h / 8.0);
      fill(L, T, Rt, B, false);
      // A band one eighth of the height high, three eighths above the bottom. The upright strokes
      // drawn across it start 2 units in and repeat every 4.
      fill(L, B - 3 * e, Rt, B - 4 * e, false);
      for (qint32 off = 2; off < w; off += 4) line(casing, L + off, B - 3 * e, L + off, B - 4 * e);
      break;
    }
    case 18:
    case 19: {
      qint32 c = L + WRound(w / 2.0);
      // Type 18 moves the element to the right by Ws and type 19 to the left; without a positive
      // Ws both stay centred.
      if (E.Ws > 0) c += (E.DrawType == 18 ? 1 : -1) * WRound(E.Ws * S.K / S.U);
      fill(c - WRound(w / 2.0), T, c + WRound(w / 2.0), B, flag);
      break;
    }
    case 20: {
      // The slot height comes from the first size given: ten times Ws, half of HGBLDum, or half
      // the width. An eighth of that is one strip.
      const qint32 s = E.Ws > 0 ? WRound(10 * E.Ws * S.K / S.U)
                                : E.HGBLDum > 0 ? WRound(E.HGBLDum * S.K / S.U / 2) : WRound(w / 2.0);
      const qint32 e = WRound(s / 8.0);
      if (e <= 0) throw TZeroSize{};
      const qint32 n = h / (3 * e), half = WRound(w / 2.0);
      // One strip filled, two left free: h = 100 and e = 5 give six strips starting at T, T + 15
      // and so on to T + 75. The strip after the loop closes the lower end.
      for (qint32 i = 0; i < n; ++i) Fill(S, E, L - half, T + 3 * i * e, L + half, T + (3 * i + 1) * e, flag, true);
      Fill(S, E, L - half, B - e, L + half, B, flag, true);
      break;
    }
    case 21: {
      const bool odd = (S.Type21 % 2) == 1;
      // Counted before the test of the diameter, so an element without one still uses up its turn
      // and the next hangs on the other side.
      ++S.Type21;
      if (E.Dum <= 0) break;
      // With c = 200, d = 6, gap = 20 and bw = 30, an odd count gives a box from 226 to 256 on the
      // right, an even one a box from 144 to 174 on the left. The first element therefore hangs on
      // the left.
      const qint32 d = dws(), gap = WRound(40 * S.K / S.U), c = L + WRound(w / 2.0), bw = WRound(w / 2.0);
      qint32 bl = 0, br = 0;
      if (odd) {
        bl = c + d + gap;
        br = bl + bw;
      } else {
        br = c - d - gap;
        bl = br - bw;
      }
      const qint32 bc = bl + (br - bl) / 2;
      LastHangingBoxes.append(TIntRect{bl, T, br, B});
      // The hanger runs from above the middle of the box to the casing wall: on the right, bl -
      // gap is c + d again.
      line(typed.get(), bc, T - gap, odd ? bl - gap : br + gap, T - gap);
      fill(bl, T, br, B, flag);
      line(typed.get(), bc, T, bc, T - gap);
      break;
    }
    default:
      // Types 0 and 22 on: nothing is drawn.
      break;
  }
}

// Writes depth texts to the left of the well and element texts to the right. In both columns end
// holds the lower limit of the last text and only grows, so texts that would overlap are pushed
// down and joined to their true depth by a bent tick line.
void TGClass_DrawWell::DrawTexts(TDrawState& S) {
  TGClass_WellText* wt = WellParams()->GetWellText();
  const bool depths = wt->WellTextOptions()->DrawDepth();
  if (!wt->DataTextOn() && !depths) return;
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  TGClass_GraphicBasic* b = GetBasic();
  TScratchText text = MakeScratchText(this, S.Layer, wt->Schriftart());
  TGClass_Line* ticks = wt->TextTicks();
  const qint32 bottom = b->YPos() + b->YWide();
  const qint32 startEnd = b->YPos() + (scale && scale->MoveNullBase() ? CALC_GetMaxYBaseOffset() : 0);
  // An export may come without a device context, but the word wrap still has to be measured on
  // one.
  TRecordingDC measuring;
  TDeviceContext* calcDC = S.DC ? S.DC : &measuring;
  if (depths && qint32(FWellElements->DepthTexts.size()) > 0) {
    qint32 end = startEnd;
    text->Font()->SetTextAlign(kRightBottom);
    const qint32 bx = b->BeginPX();
    for (qint32 i = 0; i < qint32(FWellElements->DepthTexts.size()); ++i) {
      const double depth = FWellElements->DepthTexts.at(i);
      if (depth < -9998) continue;
      qint32 y = 0;
      if (!DepthPageY(*this, S.PageBeg, S.PageEnd, depth, S.S, y)) continue;
      // With a line height of 30, depths at 100 and 110 are written at 100 and 130. ALineHigh
      // comes from CalculateBasePX, so the layout must have run before.
      end = std::max(y, end + ALineHigh);
      // On screen, texts pushed past the lower edge of the element are dropped; other outputs keep
      // them.
      if (S.Screen && end > bottom) continue;
      const QString t = GetAngleTiefenText(depth, NNHoehe, S.ElevationOffset, 2);
      LastDepthTexts.append(t);
      text->AlignedTextOutFontAlign(S.DC, S.Group, *S.World, *S.Options, false, bx - 70, end, t, false);
      ticks->DrawWorldAnstrich(S.DC, S.Group, *S.World, S.Layer, 4, bx - 10, y, bx - 30, y, bx - 40, end, bx - 70, end);
    }
  }
  if (wt->DataTextOn() && FWellElements->ElementTexts.Count() > 0) {
    qint32 end = startEnd;
    text->Font()->SetTextAlign(0);
    const qint32 left = b->XPos() + InnerRight + 70, right = b->XPos() + b->XWide() - 50;
    for (qint32 i = 0; i < FWellElements->ElementTexts.Count(); ++i) {
      const gp::TSVO_WellTextPic* e = FWellElements->ElementTexts.At(i);
      if (e->DrawElType == gp::svowpdt_nodraw || e->Beschrift.isEmpty()) continue;
      qint32 y = 0;
      if (!DepthPageY(*this, S.PageBeg, S.PageEnd, e->Teufe, S.S, y)) continue;
      qint32 w = 0, h = 0;
      text->CalcTextExtentionWordBreak(*calcDC, *S.World, e->Beschrift, std::max(1, right - left), w, h);
      // The text stands on its depth line if there is room, otherwise right below the one before.
      // With a height of 30, depths at 100 and 110 give tops of 70 and 100.
      const qint32 top = std::max(y - h, end);
      if (S.Screen && end > bottom) break;
      text->RectangleTextOutFontAlign(S.DC, S.Group, *S.World, *S.Options, true, TIntRect{left, top, right, top + h},
                                      e->Beschrift);
      end = top + h;
      // The tick starts at the right edge of the well unless Align names a better place. FolgDum
      // changes its meaning with it: a diameter for 0, a piezometer number for 1 and 2, and -1 for
      // none. Diameter 100 at factor 1.2 and unit 2 starts 30 right of the axis, plus DeltaX.
      qint32 anchor = InnerRight + 10;
      if (e->Align == 0 && e->FolgDum != -1)
        anchor = S.AxisX + WRound(e->FolgDum * S.K / 2 / S.U) + WRound(e->DeltaX / S.U);
      else if (e->Align == 1)
        anchor = (e->FolgDum != -1 ? PiezometerX(S, WRound(e->FolgDum), 0) : S.AxisX) + WRound(e->DeltaX / S.U);
      else if (e->Align == 2)
        anchor = PiezometerX(S, WRound(e->FolgDum), e->HalfDum) + WRound(e->DeltaX / S.U);
      const qint32 ax = b->XPos() + anchor;
      ticks->DrawWorldAnstrich(S.DC, S.Group, *S.World, S.Layer, 4, ax, y, b->XPos() + InnerRight + 30, y,
                               b->XPos() + InnerRight + 40, end, left, end);
      if (e->DrawMurmel) {
        TQuarloPtr<TGClass_SignOutLine> circle = TGClass_SignOutLine::CreateRoot();
        circle->OutLine()->AssignClass(ticks);
        circle->DrawCircle(S.DC, S.Group, *S.World, S.Layer, ax, y, 5, false);
      }
    }
  }
}

void TGClass_DrawWell::DrawFaks(TDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World, qint32 ActCorner,
                                qint32 ByX, qint32 ByY) {
  // Corner 0 shows the extent with its corner marks and the well area inside; for other corners
  // the base class draws the outline.
  if (ActCorner != 0) {
    TGClass_GraphicElementar::DrawFaks(FaksDC, FaxMode, World, ActCorner, ByX, ByY);
    return;
  }
  if (!FaksDC) return;
  const TGClass_GraphicBasic* b = GetBasic();
  const TIntRect& e = ExtR;
  World.RectangleEdges(*FaksDC, e.Left + ByX, e.Top + ByY, e.Right + ByX, e.Bottom + ByY, 5);
  World.Rectangle(*FaksDC, b->BeginPX() + ByX, b->YPos() + ByY, b->XPos() + InnerRight + ByX,
                  b->YPos() + b->YWide() + ByY);
}

// ---- position point ------------------------------------------------------------------------

void TGClass_DrawWell::CalcWorldCoord() {
  TGClass_GraphicElementar::CalcWorldCoord();
  TGClass_GraphicBasic* b = GetBasic();
  if (!b) return;
  if (const TGClass_GraphicPage* page = GetGraphicPage()) {
    b->SetRXPos(page->GetWX(b->BeginPX() + Half(InnerRight - b->BasePX())));
    b->SetRYPos(page->GetWY(b->BasePY()));
  } else {
    b->SetRXPos(0);
    b->SetRYPos(0);
  }
}

void TGClass_DrawWell::SetPosPoint(qint32 AMode, qint32 ActCorner, qint32 ByX, qint32 ByY) {
  // The base class has to fill the point first, because the offset to the well's middle is added
  // to its result. The world values are then converted again from the moved point.
  TGClass_GraphicElementar::SetPosPoint(AMode, ActCorner, ByX, ByY);
  TGClass_GraphicPage* page = GetGraphicPage();
  const TGClass_GraphicBasic* b = GetBasic();
  if (!page || !b) return;
  TQL_ObjPKoord& p = page->ObjPosPoint;
  p.ObjPointX1 = b->BasePX() + p.ObjPointX1 + Half(InnerRight - b->BasePX());
  p.ObjPointY1 += b->BasePY();
  p.ObjPointWX1 = page->GetWX(p.ObjPointX1);
  p.ObjPointWY1 = page->GetWY(p.ObjPointY1);
}

void TGClass_DrawWell::GetRightInfo(TGClass_GraphicPage* ThePage, const QPoint& MousePnt, TQL_RightInfo& RightInfo) {
  TGClass_GraphicElementar::GetRightInfo(ThePage, MousePnt, RightInfo);
  if (CalcOK) RightInfo.RightIParam = 1;
}

namespace {
constexpr int kQuickViewHorizontalScaleClass = 467;  // the quick view's horizontal scale
}  // namespace

TG_Quarlo* TGClass_DrawWell::QView_IAmQVClassHandler(TG_Quarlo* Config) {
  return Config && Config->IsClassType(kQuickViewHorizontalScaleClass) ? this : nullptr;
}

// Hands the current scale to the quick view as property 1, from which QView_DoPropChange reads the
// edited value back.
bool TGClass_DrawWell::QView_PrepareConfigClass(TG_Quarlo* Config) {
  if (!Config || !Config->IsClassType(kQuickViewHorizontalScaleClass)) return false;
  Config->SetPVWord32(1, HorScale()->Scale());
  return true;
}

void TGClass_DrawWell::QView_DoPropChange(TG_Quarlo* Config, qint32) {
  if (!Config || !Config->IsClassType(kQuickViewHorizontalScaleClass)) return;
  TGClass_WellHorScale* scale = HorScale();
  // With a constant width the scale has no influence on the drawing, so a change is ignored.
  if (scale->UseConstantWide()) return;
  // The old scale is kept before the new one is set, so that SetNewHorScale can compare both
  // widths and hold the axis. Values above the 16-bit range are cut, so 70000 becomes 65535.
  scale->SetOldScale(scale->Scale());
  scale->SetScale(quint16(std::min<quint32>(Config->GetPVWord32(1), 0xFFFF)));
  SetNewHorScale();
  // Runs after the move, as SetNewHorScale works with the CalcOK and diameter of the former
  // calculation.
  CreateElementPicturesCalcDrawDC();
}

void TGClass_DrawWell::DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) {
  const TGClass_GraphicPage* page = GetGraphicPage();
  const TGClass_GraphicBasic* b = GetBasic();
  if (!FaksDC || !page || !b) return;
  const TQL_ObjPKoord& p = page->ObjPosPoint;
  auto point = [&](qint32 APX, qint32 APY, qint32 AWide, qint32 AHigh) {
    qint32 x = 0, y = 0;
    PosPoint2XY(APX, APY, x, y);
    World.RectangleEdges(*FaksDC, x, y, double(x) + AWide, double(y) + AHigh, 5);
    World.Rectangle(*FaksDC, double(x) + b->BasePX(), y, double(x) + InnerRight, double(y) + AHigh);
  };
  // Status 1 draws both the old and the new place, 2 only the old one and 0 only the new one.
  if (p.ChangeStatus == 1 || p.ChangeStatus == 2)
    point(p.OldNewPointX1, p.OldNewPointY1, p.OldNewPointX2, p.OldNewPointY2);
  if (p.ChangeStatus == 0 || p.ChangeStatus == 1) point(p.NewPointX1, p.NewPointY1, p.NewPointX2, p.NewPointY2);
}
