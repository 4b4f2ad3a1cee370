// The picture and text family of element frames: where a fixed picture comes from, how it is
// drawn, the bar-code options, and the plain or formatted text of a text element.
#include "frames/elements/ElementFrames.h"
#include "frames/elements/FRM_PictureFrames.h"
#include "frames/elements/FRM_TextFrames.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/columns/pictures/TG_Pictures.h"
#include "graphics/reportmodel/TG_ReportCols.h"
#include "graphics/reportmodel/TG_ReportLabor.h"

namespace {
template <class T>
TG_QuarloClass KeyOf() {
  return T::StaticClass();
}

const TElementFrameEntry kPictureTextFrames[] = {
    {"TGFRM_PictureDataSource", &FrameClassOf<TGFRM_PictureDataSource>, &KeyOf<TGClass_PictureDataSource>},
    {"TGFRM_PictureDrawOptions", &FrameClassOf<TGFRM_PictureDrawOptions>, &KeyOf<TGClass_PictureDrawOptions>},
    {"TGFRM_PictureBarCodeOptions", &FrameClassOf<TGFRM_PictureBarCodeOptions>,
     &KeyOf<TGClass_PictureBarCodeOptions>},
    // The text parameters of a text element answer this key.
    {"TGFRM_RTFSimpleText", &FrameClassOf<TGFRM_RTFSimpleText>, &KeyOf<TGFrame_RTFSimpleText>},
    // The text parameters of a variable text or of a cross-section scene answer this key.
    {"TGFRM_RTFVarTextMacro", &FrameClassOf<TGFRM_RTFVarTextMacro>, &KeyOf<TGFrame_RTFVarTextMacro>},
    // The text parameters in a site plan, and a laboratory-report line text.
    {"TGFRM_VarTextMacro", &FrameClassOf<TGFRM_VarTextMacro>, &KeyOf<TGFrame_VarTextMacro>},
    {"TGFRM_VarTextMacro", &FrameClassOf<TGFRM_VarTextMacro>, &KeyOf<TGClass_ReportLaborLineText>},
};
}  // namespace

const TElementFrameEntry* PictureTextFrames(qsizetype& Count) {
  Count = qsizetype(std::size(kPictureTextFrames));
  return kPictureTextFrames;
}

void RegisterPictureTextFrames(TQuarloFrameClasses& Registry) {
  qsizetype count = 0;
  const TElementFrameEntry* rows = PictureTextFrames(count);
  RegisterElementFrameRows(Registry, rows, count);
}
