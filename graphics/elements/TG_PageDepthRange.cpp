/*
 * Finds the depth span and the vertical offset of one page in a single pass over the members,
 * starting from extreme values that remain when no member qualifies.
 */
#include "graphics/elements/TG_PageDepthRange.h"

#include <limits>

#include "graphics/elements/TG_GraphicBasic.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/pages/TG_ScaleParams.h"

bool IsMasterKind(quint16 AKind) {
  return AKind == QLOT_DrawLog || AKind == QLOT_DrawWell || AKind == QLOT_DrawSamples ||
         AKind == QLOT_DrawDataSequence;
}

void PageDepthRangeOf(const QList<TGClass_GraphicElementar*>& AMembers, const TGClass_ScaleParams& AScale,
                      qint32 AGroupTop, qint32 AMaxYBaseOffset, qint32 APage, double& AMinDepth, double& AMaxDepth,
                      qint32& AYOffset) {
  AMinDepth = 1e10;
  AMaxDepth = -1e10;
  AYOffset = std::numeric_limits<qint32>::max();
  for (TGClass_GraphicElementar* e : AMembers) {
    // None of the accepted kinds may be 0: that value stands for a null member, which must be
    // rejected before e is used.
    const quint16 kind = e && e->GetBasic() ? e->GetBasic()->GetIdent() : 0;
    if (!IsMasterKind(kind) || !e->CalcOKAndHasPict() || e->CALC_GetPageCount() < APage) continue;
    double begin = 0;
    qint32 top = 0;
    if (APage == 1) {
      begin = AScale.AutoRange() ? e->GetMinTiefe() : e->GetPageBeg(1);
      top = kind != QLOT_DrawDataSequence && begin < 0 ? e->GetBasic()->YPos() : e->GetBasic()->BeginPY();
    } else {
      begin = e->GetPageBeg(APage);
      top = e->GetBasic()->BeginPY();
    }
    // The comparison is strict, so a later member with the same begin depth does not touch the
    // offset.
    if (begin < AMinDepth) {
      AMinDepth = begin;
      qint32 offset = top - AGroupTop;
      if (APage == 1 && AScale.MoveNullBase()) offset += AMaxYBaseOffset;
      AYOffset = qMin(AYOffset, offset);
    }
    // Each member that passed the filter counts here, whether or not it lowered the minimum.
    AMaxDepth = qMax(AMaxDepth, e->GetPageEnd(APage));
  }
}
