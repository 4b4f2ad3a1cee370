/*
 * Loads the groundwater levels of one object, measures the room their texts need and draws them as
 * ticks, signs, texts and connecting arrows down a column. CreateElementPictures fills GWPics and
 * settles NNHoehe and DrawTRC; CalcDraw derives ATextHigh, the column width and CalcOK from them;
 * DrawToDevice relies on all of these, so the three have to run in that order. Drawing takes two
 * passes over the list: the first places the levels and pushes crowded ones down, the second lets
 * DrawConnections join levels at their true depths. If a precondition is missing, an empty-content
 * frame is drawn instead. The paste, help and legend methods work on the same settings tree.
 */
#include "graphics/columns/groundwater/TG_GWater.h"
#include "graphics/primitives/TG_FontClipboard.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "base/NumberText.h"
#include "base/StringList.h"
#include "graphics/columns/ColumnElement.h"
#include "graphics/columns/ColumnSupport.h"
#include "graphics/columns/log/Quarlo.LogPictures.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DeviceContext.h"
#include "tables/TG_FieldDefs.h"

namespace gp = SV_GraphicPics;

namespace {
constexpr quint16 kMoveVertical = 4 | 16;
constexpr qint32 kLegendGroundwater = 0x20;
constexpr quint16 kBottomLeft = 8;

// Kinds 8 and 9 stay at their true depth even when they crowd the level before, and they are not
// recorded as having a sign.
bool KeptApart(quint8 AKind) { return AKind != 8 && AKind != 9; }
// Standards 4 and 24 share one layout: their own sign and text offsets, a shorter arrow offset and
// fewer arrows on the connections.
bool StandardA(qint32 ATRC) { return ATRC == 4 || ATRC == 24; }

// The lines of a multi-line text as a string list splits them (an empty text has none).
QStringList TextLines(const QString& AText) {
  if (AText.isEmpty()) return {};
  // The two-character break comes first in the pattern; otherwise a Windows line end would count
  // as two breaks and put an empty line between the texts.
  QStringList lines = AText.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  // One closing line break does not open a further line, so "a\nb\n" gives two lines. Only a
  // single empty entry is removed.
  if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// A colour substitution that is undone when the scope ends.
class TColorSwap {
 public:
  TColorSwap(TGClass_Line* ALine, bool AUse, qint32 AColor) : FLine(ALine) {
    // A colour of -1 means the level has none of its own. The old colour is saved only when a swap
    // really happens, and FSwapped tells the destructor so.
    if (FLine && AUse && AColor != -1) {
      FOld = FLine->Color();
      FLine->SetColor(TColorRef(AColor));
      FSwapped = true;
    }
  }
  ~TColorSwap() {
    if (FSwapped) FLine->SetColor(FOld);
  }

 private:
  TGClass_Line* FLine;
  TColorRef FOld = 0;
  bool FSwapped = false;
};
// The solid fill of a sign in a level's own colour while the scope lasts, then the colour of
// the column's symbols again.
class TFillSwap {
 public:
  // Unlike TColorSwap this does not test for -1, so the caller has to put that test into AUse. The
  // colour to return to is handed in, not read from the sign.
  TFillSwap(TGClass_SignOutLine& ASign, bool AUse, qint32 AColor, TColorRef ARestore)
      : FSign(ASign), FRestore(ARestore), FSwapped(AUse) {
    if (FSwapped) FSign.SetSolidSingleColor(TColorRef(AColor));
  }
  ~TFillSwap() {
    if (FSwapped) FSign.SetSolidSingleColor(FRestore);
  }

 private:
  TGClass_SignOutLine& FSign;
  TColorRef FRestore;
  bool FSwapped;
};
}  // namespace

// ---- parameters --------------------------------------------------------------------------

QString TGClass_GWaterSource::GetUserClassName() { return ResStr(3141); }

QString TGClass_GWaterTextOptions::GetUserClassName() { return ResStr(1118); }

void TGClass_GWaterTextOptions::GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) {
  TG_Quarlo::GetClipboardInfo(ClipboardClass, ClipboardInfo);
  AddFontPasteClipboardInfo(ClipboardClass, ClipboardInfo);
}

void TGClass_GWaterTextOptions::ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) {
  PasteFontOrClass(*this, Schriftart(), ClipClass, InsertOption, true);
}

QString TGClass_GWaterGraphicOptions::GetUserClassName() { return ResStr(3240); }

void TGClass_GWater::InitHelp() {
  SetHelpClassID(62);
  GWaterDataSource()->SetHelpClassID(34);
  TextOptions()->SetHelpClassID(35);
  GraphicOptions()->SetHelpClassID(36);
  GraphicOptions()->GetSymbols()->SetHelpClassID(37);
  GraphicOptions()->GetTicks()->SetHelpClassID(45);
}

QString TGClass_GWater::GetUserClassName() { return ResStr(2494); }

// ---- element -----------------------------------------------------------------------------

void TGClass_DrawGWater::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  GWPics.reset();
  NNHoehe = 0;
}

void TGClass_DrawGWater::FreeRuntime() {
  GWPics.reset();
  TGClass_GraphicElementar::FreeRuntime();
}

void TGClass_DrawGWater::AfterInitClass() {
  TGClass_GraphicElementar::AfterInitClass();
  GetBasic()->SetIdentKind(QLOT_DrawGWater);
}

void TGClass_DrawGWater::InitHelp() {
  SetHelpClassID(28);
  GetBasic()->SetHelpClassID(60);
}

QString TGClass_DrawGWater::GetUserClassName() { return ElementNameOr(*this, ResStr(1231)); }

QString TGClass_DrawGWater::GetObjName() { return ResStr(1231); }

void TGClass_DrawGWater::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

// The index passed in is ignored: the column takes its object by the frame number in its own data
// source settings. MFrameGetUsedObjects reports the same number, and the two have to stay in step.
TG_Quarlo* TGClass_DrawGWater::DATA_GetObject(qint32) {
  return FrameObjectByNumber(*this, GWaterParams()->GetGWaterDataSource()->MFrameObjIndex());
}

void TGClass_DrawGWater::MFrameGetUsedObjects(TStringList& IDList) {
  AddFrameObjectIndex(*this, GWaterParams()->GetGWaterDataSource()->MFrameObjIndex(), IDList);
}

TGClass_LoadedQuarloObject* TGClass_DrawGWater::GWaterObject() { return LoadedFrameObject(*this); }

void TGClass_DrawGWater::GetProblemInfo(TQL_ProblemInfo& ProblemInfo) {
  ReportNothingFound(*this, ProblemInfo, GWPics != nullptr, 1239);
}

bool TGClass_DrawGWater::GetMinElWide(qint32 AUserWide, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) {
  ObjXWide = ColumnWidth(AUserWide, 200, 50);
  ObjYBeg = 0;
  ObjYEnd = 0;
  // The width is filled in either way; the result is false as long as no level list is loaded.
  return HasPict();
}

void TGClass_DrawGWater::CheckStyle() { RemoveStyle(kMoveVertical); }

QString TGClass_DrawGWater::INFO_GetDepthUnitSymbol() {
  // The first level decides the unit for the whole column, and DrawToDevice picks the output scale
  // by it. Without levels, a field definition or a symbol the answer is metres.
  if (GWPics && GWPics->Count() > 0)
    if (TGClass_FieldDef* field = GWPics->At(0)->DBFieldDef) {
      const QString unit = field->GetUnitSymbol(FieldUnitSystemUnit, INFO_UnitSystem());
      if (!unit.isEmpty()) return unit;
    }
  return QStringLiteral("m");
}

void TGClass_DrawGWater::CreateElementPictures() {
  // The old list goes first, so each early return below leaves the column without pictures and
  // HasPict answers false.
  GWPics.reset();
  TGClass_LoadedQuarloObject* object = GWaterObject();
  if (!object) return;
  const QString source = GetFinalLogDataSourceDesc(GWaterParams()->GetGWaterDataSource()->DataSource());
  auto pics = std::make_unique<gp::TSVO_GWaterPics>();
  TGroundwaterSourceInfo info;
  const bool found = LogPictures().GroundwaterPictures(*object, source, *pics, info);
  // An elevation that is not finite becomes 0, since it would otherwise spread through every
  // subtraction for absolute depths and offsets.
  NNHoehe = std::isfinite(info.Elevation) ? info.Elevation : 0;
  const quint8 language = GWaterParams()->GetGraphicOptions()->Language();
  // The first value other than 0 wins: the user's setting, then the detected standard, then the
  // object's own. With 0, 22 and 4 the column uses 22. This is set even when no levels were found.
  DrawTRC = language != 0 ? language : info.DetectedStandard != 0 ? info.DetectedStandard : info.OwnStandard;
  if (!found) return;
  // A list that was found but is empty is kept too, so HasPict is true with a count of 0 and the
  // column is drawn without levels.
  GWPics = std::move(pics);
  if (GWPics->Count() == 0) return;
  if (UseAngleInGraphic()) GWPics->RecalcBoreholeAngle(GetAngleFactorFromFrame());
  if (UseDepthFactorInGraphic()) GWPics->RecalcBoreholeAngle(GetDepthFactorFromFrame());
  // With a common elevation of 120 and an own one of 112.5 the levels are recalculated with 7.5.
  // DrawToDevice works out the same difference again for the depth texts.
  if (double highest = 0; DATA_MFrameUseElevation(highest)) GWPics->RecalcElevation(highest - NNHoehe);
}

void TGClass_DrawGWater::CalcDraw() {
  // The rectangle is taken before the width can change further down.
  AddRectToUpdNew(CalculateScreenRefreshRectangle());
  // CalcOK stays false without levels or as long as the master is not calculated; DrawToDevice
  // then draws only the empty-content frame.
  CalcOK = false;
  CalcError = 0;
  if (GWPics && MasterCalculated(*this)) {
    TGClass_GWaterTextOptions* t = GWaterParams()->GetTextOptions();
    qsizetype depthLength = 0, dataLength = 0;
    for (qint32 i = 0; i < GWPics->Count(); ++i) {
      const gp::TSVO_GWaterPic* pic = GWPics->At(i);
      if (t->DrawDepth()) {
        const double value = t->AbsoluteDepth() ? NNHoehe - pic->LG : pic->LG;
        const qsizetype n = FloatToStrFixedDot(value, t->Decimals()).size();
        // Both depths in one text need twice the digits plus 3 characters: "12.50" has 5, so 13
        // are reserved.
        depthLength = std::max(depthLength, t->DepthAndAbsolute() ? 2 * n + 3 : n);
      }
      if (t->DrawData() && !pic->Txt.isEmpty())
        dataLength = std::max(dataLength, TextLines(pic->Txt).value(0).size());
    }
    // The longest depth and the longest first data line may come from different levels, so the sum
    // allows for both meeting in one. It is capped at 255 and measured as a row of that many
    // digits 8.
    const qsizetype count = std::min<qsizetype>(depthLength + dataLength, 255);
    qint32 textWidth = 0, textHeight = 0;
    const TWO_System world = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
    TScratchText text = MakeScratchText(this, GetBasic()->Layer(), t->GetSchriftart());
    TRecordingDC measuring;
    text->CalcTextExtentionNoWordBreak(measuring, world, QString(count, u'8'), textWidth, textHeight);
    ATextHigh = textHeight;
    const qint32 w = DrawTRC == 2 ? 30 : 15, h = DrawTRC == 2 ? 20 : 30;
    TGClass_GraphicBasic* b = GetBasic();
    // The width only grows: with w = 15 and a text of 120 the column needs 30 + 120 + 65 = 215,
    // and a wider one keeps its width.
    if (GWaterParams()->GetGraphicOptions()->AutoXWide() && b->XWide() < 2 * w + textWidth + 65)
      b->SetXWide(2 * w + textWidth + 65);
    CalcOK = true;
    // ATextHigh is the least distance between two levels in DrawToDevice. It is raised to leave
    // room for the sign as well: at least 30 under standard 2, at least 40 under the others.
    if (ATextHigh < h + 10) ATextHigh = h + 10;
  }
  CalcWorldCoord();
  TGClass_GraphicElementar::CalcDraw();
}

void TGClass_DrawGWater::DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                      const TQL_DrawOptions& DrawOpt) {
  // These records are cleared before any check, so a page that ends in the error frame does not
  // keep the levels of the page before.
  LastErrorFrameColor = -1;
  LastDrawnLevels.clear();
  LastConnectionCount = 0;
  TGClass_GraphicElementar* master = CALC_GetMaster();
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  // The scale is in depth units per page unit. A missing scale gives 0, which the next test turns
  // away together with negative and non-finite values.
  const double s = scale ? scale->GetGraphicOutScaleUCS(INFO_GetDepthUnitSymbol()) : 0;
  if (CalcOK && GWPics && master && scale && std::isfinite(s) && s > 0) {
    double elevationOffset = 0;
    if (double highest = 0; DATA_MFrameUseElevation(highest)) elevationOffset = highest - NNHoehe;
    TG_Quarlo* group = CheckExportBlock(ParentClass, QString());
    TGClass_GraphicBasic* b = GetBasic();
    const qint32 page = GetGraphActPage();
    double pageBeg = 0;
    // Later pages begin where the master's page begins. On page 1 with an automatic range the
    // start follows from how far the column's top lies below the master's: 200 page units at a
    // scale of 0.01 give 2.0.
    if (page != 1)
      pageBeg = master->GetPageBeg(page);
    else if (scale->AutoRange())
      pageBeg = (b->YPos() - master->GetBasic()->BeginPY()) * s;
    else
      pageBeg = scale->RangeFinalFrom();
    const double pageEnd = master->GetPageEnd(page);

    TGClass_GWaterTextOptions* textOptions = GWaterParams()->GetTextOptions();
    TGClass_GWaterGraphicOptions* g = GWaterParams()->GetGraphicOptions();
    TScratchText text = MakeScratchText(this, b->Layer(), textOptions->GetSchriftart());
    TQuarloPtr<TGClass_SignOutLine> sign = TGClass_SignOutLine::CreateRoot();
    sign->ParentQuarlo = this;
    // The sign has its own outline, filled from the symbol settings, so the colour swaps per level
    // below act on that outline and not on the settings.
    sign->OutLine()->AssignClass(g->GetSymbols());
    sign->SetSolidSingleColor(g->GetSymbols()->Color());

    qint32 signX = 15, arrowX = 60, textX = 80;
    if (DrawTRC == 2) {
      signX = 30;
      textX = 110;
    } else if (StandardA(DrawTRC)) {
      signX = 60;
      textX = 90;
    }
    // This comes last because the offsets for drawing to the right replace those of every
    // standard.
    if (!g->DrawToLeft()) {
      signX = 45;
      arrowX = 90;
      textX = 110;
    }
    const qint32 x = b->XPos(), right = b->XPos() + b->XWide(), bottom = b->YPos() + b->YWide();
    const quint8 layer = b->Layer();
    TRecordingDC measuring;
    // Without a device the second text line still has to be measured, so a recording device stands
    // in for it.
    TDeviceContext* calcDC = DrawDC ? DrawDC : &measuring;
    // Starting at the column's top keeps the first level clear of it as well: with a top of 100
    // and ATextHigh 40, a level at 110 is drawn at 140.
    qint32 lastBottom = b->YPos();

    for (qint32 i = 0; i < GWPics->Count(); ++i) {
      const gp::TSVO_GWaterPic* pic = GWPics->At(i);
      const bool own = pic->GWColor != -1;
      TColorSwap signColour(sign->OutLine(), g->SymbolColorFromDictionary(), pic->GWColor);
      TFillSwap signFill(*sign, g->SymbolColorFromDictionary() && own, pic->GWColor, g->GetSymbols()->Color());
      const qint32 shift = pic->GWType == 14 ? 30 : 0;
      qint32 y = 0;
      if (!DepthPageY(*this, pageBeg, pageEnd, pic->LG, s, y)) continue;
      // The true position is kept because the tick has to end there, even when the sign and text
      // move down.
      const qint32 trueY = y;
      // Only the level drawn before, in list order, is looked at. With lastBottom 200 and
      // ATextHigh 40, a level at 215 moves to 240 and one at 250 stays.
      if (KeptApart(pic->GWType) && y - lastBottom < ATextHigh) y = lastBottom + ATextHigh;
      // A level pushed past the column's bottom is left out altogether and does not move
      // lastBottom.
      if (y > bottom) continue;
      TGWaterDrawnLevel drawn;
      drawn.Index = i;
      drawn.Y = y;
      drawn.TrueY = trueY;
      if (g->DrawTicks() && pic->GWType != 8) {
        const qint32 x1 = pic->GWType == 10 ? x + 80 : x;
        // This swap changes the line object of the settings themselves, so the restoring at the
        // end of the scope is what keeps the user's tick colour.
        TColorSwap tickColour(g->GetTicks(), g->TickColorFromDictionary(), pic->GWColor);
        // Drawing to the left, the tick runs flat at the drawn height and bends to the true depth
        // in the last 20 units before the right edge. Otherwise it starts at the true depth on the
        // left and bends within its first 20 units.
        if (g->DrawToLeft())
          g->GetTicks()->DrawWorldAnstrich(DrawDC, group, World, layer, 4, x1, y, right - 20, y, right - 10, trueY,
                                           right, trueY);
        else
          g->GetTicks()->DrawWorldAnstrich(DrawDC, group, World, layer, 4, x1, trueY, x1 + 10, trueY, x1 + 20, y,
                                           right, y);
        drawn.Tick = true;
      }
      if (g->DrawSymbol()) {
        sign->DrawGW(DrawDC, group, World, layer, quint8(DrawTRC), pic->GWType, x + signX + shift, y, false);
        drawn.Sign = KeptApart(pic->GWType);
      }
      // Only the second line adds height, since it hangs below the level; the first line has its
      // room in the ATextHigh kept above each level.
      qint32 usedHeight = 0;
      if (textOptions->DrawAText() && pic->GWType != 9) {
        QString first, second;
        const QStringList lines = TextLines(pic->Txt);
        if (textOptions->DrawDepth())
          first = GetAngleTiefenText(pic->LG, NNHoehe, elevationOffset, textOptions->Decimals());
        if (textOptions->DrawData()) {
          // Only the first two lines of the level's text are used; further ones are not drawn.
          if (!lines.isEmpty()) {
            if (!first.isEmpty()) first += u' ';
            first += lines.at(0).trimmed();
          }
          if (lines.size() >= 2) second = lines.at(1);
        }
        // The additional text belongs to the second line.
        if (textOptions->DrawDataExt() && !pic->Txt2.isEmpty()) {
          // With data texts on, "calm" plus the addition "after rain" gives "after rain" as the
          // second line; if the text already has a second line "rising", the result is "rising
          // after rain".
          if (lines.size() < 2) {
            second = second.isEmpty() ? pic->Txt2.trimmed() : second + u' ' + pic->Txt2;
          } else {
            if (!second.isEmpty()) second += u' ';
            second += pic->Txt2;
          }
        }
        // Without signs the text moves to the column's left edge.
        const qint32 tx = g->DrawSymbol() ? x + textX + shift : x;
        TGClass_Font* font = text->Font();
        // One font serves all levels, so its colour is saved here and put back after the texts;
        // otherwise the next level would inherit it.
        const TColorRef fontColour = font->FontColor();
        if (g->TextColorFromDictionary() && own) font->SetFontColor(TColorRef(pic->GWColor));
        font->SetTextAlign(0);
        if (!first.isEmpty())
          text->AlignedTextOut(DrawDC, group, World, DrawOpt, kBottomLeft, false, tx, y, first, false);
        if (!second.isEmpty()) {
          qint32 w = 0, h = 0;
          // The second line is written without a word break: it takes the height of its own
          // lines, however far it runs.
          text->CalcTextExtentionNoWordBreak(*calcDC, World, second, w, h);
          text->RectangleTextOutFontAlign(DrawDC, group, World, DrawOpt, false,
                                          TIntRect{tx, y + 10, std::max(right, tx + w), y + 10 + h}, second);
          usedHeight = h;
        }
        font->SetFontColor(fontColour);
        drawn.FirstLine = first;
        drawn.SecondLine = second;
      }
      lastBottom = y + usedHeight;
      LastDrawnLevels.append(drawn);
    }

    // The connections form a pass of their own and are placed by true depth, so a level that was
    // pushed down, or left out for lack of room, still has its arrow at the real position.
    if (g->DrawSymbol())
      for (qint32 i = 0; i < GWPics->Count(); ++i) {
        const gp::TSVO_GWaterPic* pic = GWPics->At(i);
        const quint8 k = pic->GWType;
        if (!(k == 2 || k == 3 || k == 7 || k == 11 || k == 12 || k == 13 || k == 14)) continue;
        if ((k == 2 || k == 3) && DrawTRC == 2) continue;
        TColorSwap signColour(sign->OutLine(), g->SymbolColorFromDictionary(), pic->GWColor);
        TFillSwap signFill(*sign, g->SymbolColorFromDictionary() && pic->GWColor != -1, pic->GWColor,
                           g->GetSymbols()->Color());
        DrawConnections(DrawDC, group, World, *sign, pic, x + arrowX, pageBeg, pageEnd, s);
      }
    return;
  }
  DrawNoContentFrame(*this, DrawDC, World, DrawOpt, GWPics != nullptr, LastErrorFrameColor);
}

void TGClass_DrawGWater::DrawConnections(TDeviceContext* DC, TG_Quarlo* Group, const TWO_System& World,
                                         TGClass_SignOutLine& Sign, const gp::TSVO_GWaterPic* Pic, qint32 X,
                                         double PageBeg, double PageEnd, double Scale) {
  const quint8 layer = GetBasic()->Layer();
  const quint8 trc = quint8(DrawTRC);
  // The arrows that are given by their base pass a Y moved by this amount: a base at 400 going
  // down is drawn with 430, or with 415 under standards 4 and 24.
  const qint32 a = StandardA(DrawTRC) ? 15 : 30;
  // Tip at Y going down: (ToDown, !Unten); up: (!ToDown, Unten); base at Y going down: both;
  // base at Y going up: neither.
  auto tipDown = [&](qint32 y) { Sign.DrawPfeil(DC, Group, World, layer, trc, y, X, true, false); ++LastConnectionCount; };
  auto tipUp = [&](qint32 y) { Sign.DrawPfeil(DC, Group, World, layer, trc, y, X, false, true); ++LastConnectionCount; };
  auto baseDown = [&](qint32 y) { Sign.DrawPfeil(DC, Group, World, layer, trc, y + a, X, true, true); ++LastConnectionCount; };
  auto baseUp = [&](qint32 y) { Sign.DrawPfeil(DC, Group, World, layer, trc, y - a, X, false, false); ++LastConnectionCount; };
  auto line = [&](qint32 y1, qint32 y2) {
    Sign.OutLine()->DrawWorld(DC, Group, World, layer, X, y1, X, y2);
    ++LastConnectionCount;
  };
  const gp::TSVO_GWaterPic* partner = GWPics->FindSecondGW(Pic);
  qint32 y = 0, yp = 0;
  const bool onPage = DepthPageY(*this, PageBeg, PageEnd, Pic->LG, Scale, y);
  // yp stays 0 unless the partner exists and lies on this page, so it may be used only after
  // testing partnerOnPage.
  const bool partnerOnPage = partner && DepthPageY(*this, PageBeg, PageEnd, partner->LG, Scale, yp);
  const quint8 k = Pic->GWType;
  const bool a4 = StandardA(DrawTRC);
  if (onPage) {
    if (k == 2) {
      // Under standards 4 and 24 the tip stops 30 above the level, the same point from which the
      // connecting line starts below.
      tipDown(a4 ? y - 30 : y);
    } else if (k == 3) {
      tipUp(y);
    } else if (k == 7 && !a4) {
      if (DrawTRC == 22) {
        // The direction is known only from a partner on the page.
        if (partnerOnPage) {
          if (yp < y)
            tipDown(y);
          else
            tipUp(y);
        }
      } else {
        tipDown(y + 100);
        // y now stands for the tip, 100 below the level, and the connecting line further down
        // starts from it. The level's own position is therefore worked out again there.
        y += 100;
      }
    } else if (k == 11 || k == 12) {
      tipDown(y);
    }
  }
  if (!onPage) return;
  const bool between = k == 13 || k == 14 || (k == 7 && a4);
  // This kind needs no partner. A level at 300 gets its tip at 400, an arrow base at 300 and a
  // line from 400 to 330.
  if (k == 7 && !a4 && DrawTRC != 22) {
    qint32 yq = 0;
    if (DepthPageY(*this, PageBeg, PageEnd, Pic->LG, Scale, yq)) {
      baseDown(yq);
      line(y, yq + 30);
    }
    return;
  }
  // The rest joins two levels. If the partner is on another page, the tip drawn above stands
  // alone.
  if (!partnerOnPage) return;
  // With this level at 500 and its partner at 300, the tip is at 500, the base at 300 and the line
  // runs from 500 to 330, leaving out the base arrow. Kind 3 is the mirrored case, upwards.
  if (k == 2) {
    if (a4) {
      line(y - 30, yp);
    } else {
      baseDown(yp);
      line(y, yp + 30);
    }
  } else if (k == 3) {
    if (!a4) baseUp(yp);
    line(y, yp - 30);
  } else if (k == 7 && DrawTRC == 22) {
    // Equal depths count as rising here and in the choice of the tip above; both tests have to
    // agree or the arrows would point against each other.
    if (y <= yp) {
      baseUp(yp);
      line(y, yp - 30);
    } else {
      baseDown(yp);
      line(y, yp + 30);
    }
  } else if (k == 11 || k == 12) {
    tipUp(yp);
    if (k == 12) {
      // The line style is changed for this one line only and put back, because the same outline
      // draws the connections of the levels that follow.
      const quint8 style = Sign.OutLine()->Style();
      Sign.OutLine()->SetStyle(3);
      line(y, yp);
      Sign.OutLine()->SetStyle(style);
    } else {
      line(y, yp);
    }
  } else if (between) {
    // The line ends 30 above whichever level lies deeper: for 500 and 300 it runs from 470 to 300,
    // whichever of the two is the partner.
    if (yp < y)
      line(y - 30, yp);
    else
      line(y, yp - 30);
  }
}

void TGClass_DrawGWater::DrawFaks(TDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World, qint32 ActCorner,
                                  qint32 ByX, qint32 ByY) {
  // A false answer means there is nothing left to draw here. Otherwise the sketch is three
  // horizontal lines and a triangle in the middle third: with a height of 300 its base lies at 100
  // and its tip at 200, halfway across the column.
  if (!DrawsOwnFaks(*this, FaksDC, FaxMode, World, ActCorner, ByX, ByY)) return;
  TGClass_GraphicBasic* b = GetBasic();
  const qint32 left = b->XPos() + ByX, top = b->YPos() + ByY, w = b->XWide(), t = b->YWide() / 3;
  World.Line(*FaksDC, left, top, left + w, top);
  World.Line(*FaksDC, left, top + b->YWide(), left + w, top + b->YWide());
  World.Line(*FaksDC, left, top + t, left + w, top + t);
  World.Line(*FaksDC, left, top + t, left + w / 2, top + 2 * t);
  World.Line(*FaksDC, left + w, top + t, left + w / 2, top + 2 * t);
}

void TGClass_DrawGWater::LEGEND_AddItems(qint32 ItemTypes, TG_Quarlo* DestinationItems) {
  auto* items = QuarloDynCast<TGClass_LegendItems>(DestinationItems);
  TGClass_GWaterGraphicOptions* g = GWaterParams()->GetGraphicOptions();
  // The cast gives null for a target that is no legend list, so this test has to come before items
  // is used. Each level is then handed over in list order, repeated kinds included.
  if (!items || !(ItemTypes & kLegendGroundwater) || !GWPics || !g->ShowInLegend()) return;
  for (qint32 i = 0; i < GWPics->Count(); ++i)
    items->AddGroundwaterLegendSymbol(*GWPics->At(i), DrawTRC, g->GetSymbols(), g->SymbolColorFromDictionary());
}
