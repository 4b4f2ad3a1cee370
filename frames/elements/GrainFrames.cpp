// The grain-size analysis family of element frames: the analysis itself, its chart setup and
// additional values, the curve type, and the sieve and hydrometer analyses.
#include "frames/elements/ElementFrames.h"
#include "frames/elements/FRM_GrainAnalysisFrames.h"
#include "frames/elements/FRM_GrainFrames.h"
#include "graphics/primitives/TG_PolyCurve.h"
#include "measurements/grainsize/TG_GrainMain.h"

namespace {
template <class T>
TG_QuarloClass KeyOf() {
  return T::StaticClass();
}

const TElementFrameEntry kGrainFrames[] = {
    {"TGFRM_GrainMain", &FrameClassOf<TGFRM_GrainMain>, &KeyOf<TGClass_GrainMain>},
    {"TGFRM_GrainChartSetup", &FrameClassOf<TGFRM_GrainChartSetup>, &KeyOf<TGClass_GrainChartSetup>},
    {"TGFRM_GrainAddon", &FrameClassOf<TGFRM_GrainAddon>, &KeyOf<TGClass_GrainAddon>},
    {"TGFRM_PolyCurve", &FrameClassOf<TGFRM_PolyCurve>, &KeyOf<TGClass_PolyCurve>},
    {"TGFRM_GrainFilterAnalysis", &FrameClassOf<TGFRM_GrainFilterAnalysis>, &KeyOf<TGClass_GrainFilterAnalysis>},
    {"TGFRM_GrainAlluviumAnalysis", &FrameClassOf<TGFRM_GrainAlluviumAnalysis>, &KeyOf<TGClass_GrainAlluviumAnalysis>},
};
}  // namespace

const TElementFrameEntry* GrainFrames(qsizetype& Count) {
  Count = qsizetype(std::size(kGrainFrames));
  return kGrainFrames;
}

void RegisterGrainFrames(TQuarloFrameClasses& Registry) {
  qsizetype count = 0;
  const TElementFrameEntry* rows = GrainFrames(count);
  RegisterElementFrameRows(Registry, rows, count);
}
