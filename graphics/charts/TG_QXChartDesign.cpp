// The chart design: help, names and the two area calculations over the user polylines.

#include <QHash>
#include <cmath>

#include "base/Quarlo.Progress.h"
#include "base/SignRecords.h"
#include "graphics/charts/TG_QXChartConfigs.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "objecttypes/SV_GraphicPics.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/Quarlo_FormelTree.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {

constexpr quint16 kMsgDuplicateDepth = 20330;

// An area without an outline or sign counts as white, and so does a null AArea.
quint32 AreaColor(TGClass_UserPolyLine* AArea) {
  TGClass_SignOutLine* s = AArea ? AArea->SignOutLine() : nullptr;
  return s && s->Sign() ? s->Sign()->GetMasterColor() : 0xFFFFFF;
}

TGClass_UserPolyLine* AreaOf(TGClass_UserPolyLines* APolys, double AX, double AY) {
  if (!std::isfinite(AX) || !std::isfinite(AY)) return nullptr;
  return APolys->FindArea(AX, AY);
}

// Holds the flag at true for one block and clears it on every way out. The exception for a
// duplicate depth also leaves CalculateLegend(), and a flag left set would make each later call
// return false.
class TFlagScope {
 public:
  explicit TFlagScope(bool& AFlag) : FFlag(AFlag) { FFlag = true; }
  ~TFlagScope() { FFlag = false; }

 private:
  bool& FFlag;
};

}  // namespace

void TGClass_QXChartDesign::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(1673);
  if (UserPolyLines()) UserPolyLines()->SetHelpClassID(1678);
  if (UserTexts()) UserTexts()->SetHelpClassID(1679);
  if (UserSymbols()) UserSymbols()->SetHelpClassID(5780);
}

QString TGClass_QXChartDesign::GetUserClassName() { return ResStr(3456); }

// Recolours the pictures in ASONPics by the area their point lies in: the series records are
// indexed by depth (column 3), and a picture finds its record through LG. False means only that a
// call is already running; a cancelled run returns true as well and keeps the colours set so far.
bool TGClass_QXChartDesign::CalculateLegend(TGClass_QXChartSerie* ASerie, SV_GraphicPics::TSVO_DataSeqPics* ASONPics,
                                            const std::function<bool()>& AOwnersAlive) {
  if (FInLegend) return false;
  if (!HasPolyLines() || !ASerie || !ASONPics) return true;
  TFlagScope guard(FInLegend);
  TGClass_UserPolyLines* polys = UserPolyLines();
  TUserRegionsScope regions(polys);
  QHash<double, const TGClass_Record*> byDepth;
  if (const TGClass_Table* pics = ASerie->Pictures()) {
    for (int i = 0; i < pics->RecordCount(); ++i) {
      const TGClass_Record* r = pics->GetRecord(i);
      const double depth = r->GetValueReal(3);
      // NaN equals nothing, itself included, so such a key could not be looked up again.
      if (std::isnan(depth)) continue;
      if (byDepth.contains(depth)) throw EQuarloError::CreateResFmt(kMsgDuplicateDepth, {r->GetValue(3)});
      byDepth.insert(depth, r);
    }
  }
  for (qsizetype i = 0; i < ASONPics->Count(); ++i) {
    ProcessMessages();
    if (ActionCancelRequested) break;
    // Asked after ProcessMessages(), whose handlers can change the owners' state, and before the
    // next picture is touched.
    if (AOwnersAlive && !AOwnersAlive()) break;
    SV_GraphicPics::TSVO_DataSeqPic* pic = ASONPics->At(i);
    const TGClass_Record* r = byDepth.value(pic->LG, nullptr);
    if (!r) continue;
    if (TGClass_UserPolyLine* area = AreaOf(polys, r->GetValueReal(0), r->GetValueReal(1))) pic->PicColor = AreaColor(area);
  }
  return true;
}

// Appends one row per series record to DataS without clearing it first. The depth is written
// before the checks, so a record with no area, no usable formula or no finite result still gives a
// row, only without a value in column 4.
void TGClass_QXChartDesign::CalculateDataSequence(TGClass_QXChartSerie* Serie, TGClass_Table* DataS) {
  if (!Serie || !DataS || !UserPolyLines()) return;
  TGClass_UserPolyLines* polys = UserPolyLines();
  TUserRegionsScope regions(polys);
  if (const TGClass_Table* pics = Serie->Pictures()) {
    for (int i = 0; i < pics->RecordCount(); ++i) {
      const TGClass_Record* r = pics->GetRecord(i);
      TGClass_Record* out = DataS->AppendObjectRecord();
      out->SetValue(3, r->GetValue(3));
      TGClass_UserPolyLine* area = AreaOf(polys, r->GetValueReal(0), r->GetValueReal(1));
      if (!area) continue;
      const QString formula = area->Formula();
      // Only the part after the first '=' is evaluated. With "K = 2 * $XVALUE$" and "1.5" in
      // column 4 of the record, the expression becomes "2 * 1.5", and 3 is stored with the
      // decimals of the area.
      const qsizetype eq = formula.indexOf(u'=');
      if (eq < 0) continue;
      QString expr = formula.mid(eq + 1).trimmed();
      if (expr.isEmpty()) continue;
      expr.replace(QStringLiteral("$XVALUE$"), r->GetValue(4), Qt::CaseInsensitive);
      expr.replace(QStringLiteral("$YVALUE$"), r->GetValue(5), Qt::CaseInsensitive);
      expr.replace(QStringLiteral("$RGBCOLOR$"), QString::number(AreaColor(area)), Qt::CaseInsensitive);
      double v = 0;
      if (CalculateFormelValue(expr, v) && std::isfinite(v)) out->SetValueReal(4, v, area->Decimals());
    }
  }
  DataS->SortBySingleField(3, u'N');
}
