/*
 * Shared helpers for column elements: they look up the object an element's frame supplies, settle
 * names and widths, check the master before calculation, and draw the error frame or moving
 * outline. The problem report and the error frame start from the same two facts, a loaded frame
 * object and the caller's AFound flag. The functions keep no state of their own; results go into
 * the element, the reference parameters or the return value.
 */
#include "graphics/columns/ColumnElement.h"

#include <algorithm>

#include "config/TG_TranslationTypes.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace {
constexpr TColorRef kNoObjectFrame = 0xFF0000;       // blue
constexpr TColorRef kNothingFoundFrame = 0xFF00FF;   // magenta
constexpr TColorRef kNotCalculatedFrame = 0x0000FF;  // red
}  // namespace

TG_Quarlo* FrameObjectByNumber(TGClass_GraphicElementar& AElement, quint16 ANumber) {
  // Numbers count from 1, so 1 reads index 0. The qualified call bypasses an override of
  // DATA_GetObject.
  return AElement.TGClass_GraphicElementar::DATA_GetObject(qint32(ANumber) - 1);
}

TGClass_LoadedQuarloObject* LoadedFrameObject(TGClass_GraphicElementar& AElement) {
  return QuarloDynCast<TGClass_LoadedQuarloObject>(AElement.DATA_GetObject(0));
}

QString ElementNameOr(const TGClass_GraphicElementar& AElement, const QString& ADefault) {
  const QString name = AElement.GetBasic()->ElementName();
  return name.isEmpty() ? ADefault : name;
}

qint32 ColumnWidth(qint32 AUserWide, qint32 ADefault, qint32 AMinimum) {
  // -1 means no user width. The minimum also limits the default: user 50 with minimum 80 gives 80.
  return std::max(AUserWide == -1 ? ADefault : AUserWide, AMinimum);
}

void ReportNothingFound(TGClass_GraphicElementar& AElement, TQL_ProblemInfo& ProblemInfo, bool AFound,
                        quint16 AProblemMsg) {
  // Must run first, as the messages set below replace what it filled in.
  AElement.GetProblemInfoFrameObjects(ProblemInfo);
  if (LoadedFrameObject(AElement) && !AElement.CalcOK && !AFound) {
    ProblemInfo.ProblemMsg = AProblemMsg;
    ProblemInfo.SolutionMsg = 0;
  }
}

bool MasterCalculated(TGClass_GraphicElementar& AElement) {
  TGClass_GraphicElementar* master = AElement.CALC_GetMaster();
  if (master && master->CalcOK) return true;
  // CalcError is written only on failure; success leaves the earlier value.
  AElement.CalcError = master ? QLCE_MasterNotDrawn : QLCE_NoUsableMaster;
  return false;
}

void DrawNoContentFrame(TGClass_GraphicElementar& AElement, TDeviceContext* DrawDC, const TWO_System& World,
                        const TQL_DrawOptions& DrawOpt, bool AFound, qint32& LastErrorFrameColor) {
  if (!ShowNoDataFrame(DrawOpt)) return;
  TColorRef colour = kNoObjectFrame;
  if (LoadedFrameObject(AElement)) {
    if (AFound) {
      colour = kNotCalculatedFrame;
    } else {
      // Leaves LastErrorFrameColor unchanged, like the exit above.
      if (AElement.ElementInSectionObjectLayer()) return;
      colour = kNothingFoundFrame;
    }
  }
  LastErrorFrameColor = qint32(colour);
  AElement.DrawErrorFaks(DrawDC, World, colour);
}

bool DrawsOwnFaks(TGClass_GraphicElementar& AElement, TDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World,
                  qint32 ActCorner, qint32 ByX, qint32 ByY) {
  if (ActCorner != 0) {
    // Qualified so that an override calling this helper is not entered again; false tells the
    // caller not to draw.
    AElement.TGClass_GraphicElementar::DrawFaks(FaksDC, FaxMode, World, ActCorner, ByX, ByY);
    return false;
  }
  return FaksDC != nullptr;
}

TIntRect DrawFaksEdges(const TGClass_GraphicElementar& AElement, TDeviceContext& FaksDC, const TWO_System& World,
                       qint32 ByX, qint32 ByY) {
  const TIntRect& e = AElement.ExtR;
  const qint32 h = e.Bottom - e.Top;
  World.Line(FaksDC, e.Left + ByX, e.Top + ByY, e.Right + ByX, e.Top + ByY);
  World.Line(FaksDC, e.Left + ByX, e.Bottom + ByY, e.Right + ByX, e.Bottom + ByY);
  // Middle third, in whole units: Top 0 and Bottom 100 give 33 to 66 before ByY.
  return TIntRect{e.Left + ByX, e.Top + h / 3 + ByY, e.Right + ByX, e.Top + 2 * (h / 3) + ByY};
}

void SignSymbolTables(qint32 AStandard, QString& SignTable, QString& SymbolTable) {
  // Without an instance both strings keep the caller's values.
  if (const TGClass_TranslationTypes* types = TranslationTypesInstance())
    types->GetSignSymbTables(AStandard, SignTable, SymbolTable);
}
