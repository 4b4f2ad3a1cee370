// The column family of element frames: the data source, drawing type and text of the sample
// column element; the data source, graphic, line types and horizontal scale of the well element; its piezometers and texts.
#include "frames/elements/ElementFrames.h"
#include "frames/elements/FRM_SampleFrames.h"
#include "frames/elements/FRM_WellFrames.h"
#include "frames/elements/FRM_WellTextFrames.h"
#include "graphics/primitives/TG_WellTexts.h"
#include "graphics/columns/well/TG_WellParams.h"
#include "graphics/primitives/TG_WellOptions.h"
#include "graphics/columns/samples/TG_Samples.h"

namespace {
// Lists the frames of the sample column and well elements and passes them to the frame registry.
// ColumnFrames exposes the static table together with its length, and RegisterColumnFrames hands
// exactly these rows on.
template <class T>
TG_QuarloClass KeyOf() {
  // The unnamed namespace keeps this template local, so other source files can have a KeyOf of
  // their own.
  return T::StaticClass();
}

// The element class cannot be derived from the frame name: TGFRM_WellDataSource edits
// TGClass_WellSourceOptions, and TGFRM_WellPiezo edits TGClass_Piezometer. TGFRM_BasicLineWide has
// no element class, so its key function is null and must not be called.
const TElementFrameEntry kColumnFrames[] = {
    {"TGFRM_SampleSourceOptions", &FrameClassOf<TGFRM_SampleSourceOptions>, &KeyOf<TGClass_SampleSourceOptions>},
    {"TGFRM_SampleDrawType", &FrameClassOf<TGFRM_SampleDrawType>, &KeyOf<TGClass_SampleDrawType>},
    {"TGFRM_SampleGraphicOptions", &FrameClassOf<TGFRM_SampleGraphicOptions>, &KeyOf<TGClass_SampleGraphicOptions>},
    {"TGFRM_SampleText", &FrameClassOf<TGFRM_SampleText>, &KeyOf<TGClass_SampleText>},
    {"TGFRM_SampleTextMacro", &FrameClassOf<TGFRM_SampleTextMacro>, &KeyOf<TGClass_SampleTextMacro>},
    {"TGFRM_WellDataSource", &FrameClassOf<TGFRM_WellDataSource>, &KeyOf<TGClass_WellSourceOptions>},
    {"TGFRM_WellGraphic", &FrameClassOf<TGFRM_WellGraphic>, &KeyOf<TGClass_WellGraphicOptions>},
    {"TGFRM_WellGraphicLines", &FrameClassOf<TGFRM_WellGraphicLines>, &KeyOf<TGClass_WellGraphicLines>},
    {"TGFRM_BasicLineWide", &FrameClassOf<TGFRM_BasicLineWide>, nullptr},
    {"TGFRM_WellHorScale", &FrameClassOf<TGFRM_WellHorScale>, &KeyOf<TGClass_WellHorScale>},
    {"TGFRM_WellPiezometers", &FrameClassOf<TGFRM_WellPiezometers>, &KeyOf<TGClass_Piezometers>},
    {"TGFRM_WellPiezo", &FrameClassOf<TGFRM_WellPiezo>, &KeyOf<TGClass_Piezometer>},
    {"TGFRM_WellText", &FrameClassOf<TGFRM_WellText>, &KeyOf<TGClass_WellText>},
    {"TGFRM_WellTableText", &FrameClassOf<TGFRM_WellTableText>, &KeyOf<TGClass_WellTableText>},
};
}  // namespace

const TElementFrameEntry* ColumnFrames(qsizetype& Count) {
  // Computed from the array, now 14, so adding a row needs no change here.
  Count = qsizetype(std::size(kColumnFrames));
  return kColumnFrames;
}

void RegisterColumnFrames(TQuarloFrameClasses& Registry) {
  qsizetype count = 0;
  // Sets the count as well, which is still 0 before this call.
  const TElementFrameEntry* rows = ColumnFrames(count);
  RegisterElementFrameRows(Registry, rows, count);
}
