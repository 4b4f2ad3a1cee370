#pragma once
// The depth range of one printed page over the depth members of a group or frame: what the
// groups answer their depth scales (IQuarloGraphicGroup::CALC_GetPageDepthRange).
#include <QList>

class TGClass_GraphicElementar;
class TGClass_ScaleParams;

// The depth kinds a frame aligns on one master: log, well, samples, data sequence.
bool IsMasterKind(quint16 AKind);

// Over the members of a depth kind that are calculated with pictures and have at least
// APage pages: AMinDepth the smallest begin depth on that page (page 1: the minimum depth
// under an automatic range, else the page begin), AMaxDepth the largest page end, AYOffset
// the top of the member that set AMinDepth less AGroupTop (on page 1 its YPos for a
// negative begin of a kind other than the data sequence, else its begin position; the
// frame's largest base offset AMaxYBaseOffset added when the scale moves the null base).
// Without such a member the outputs are 1e10, -1e10 and the largest 32-bit integer.
void PageDepthRangeOf(const QList<TGClass_GraphicElementar*>& AMembers, const TGClass_ScaleParams& AScale,
                      qint32 AGroupTop, qint32 AMaxYBaseOffset, qint32 APage, double& AMinDepth, double& AMaxDepth,
                      qint32& AYOffset);
