// The base family of element frames: position, lines and axes, fonts, layers and drawing order.
#include "frames/elements/ElementFrames.h"
#include "frames/elements/FRM_AngleAndLayoutFrames.h"
#include "frames/elements/FRM_BasicRectPos.h"
#include "frames/elements/FRM_FontFrames.h"
#include "frames/elements/FRM_LayerFrames.h"
#include "frames/elements/FRM_LineFrames.h"
#include "graphics/dataseq/TG_DataSeqAxes.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/documents/TG_MultiSelected.h"
#include "graphics/elements/TG_GraphicBasic.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/pages/TG_GraphicExtConfig.h"
#include "gui/graphics/FRM_ZReihenfolge.h"
#include "queries/TG_GQConfig.h"

namespace {
// Wraps StaticClass in a plain function so that its address can stand in the constant table below.
// The table thus holds no class value itself; the key class is fetched when
// RegisterElementFrameRows calls the pointer, not while the table is being set up.
template <class T>
TG_QuarloClass KeyOf() {
  // T must offer a static StaticClass whose result converts to TG_QuarloClass, otherwise the table
  // row that names T does not compile.
  return T::StaticClass();
}

// Name, frame, and the key class the registry binds it to (none: a block that only the help
// pictures by its name, or a sub-frame).
const TElementFrameEntry kBaseFrames[] = {
    {"TGFRM_BasicRectPos", &FrameClassOf<TGFRM_BasicRectPos>, &KeyOf<TGFrame_BasicRectPos>},
    {"TGFRM_ComplexGroupPos", &FrameClassOf<TGFRM_ComplexGroupPos>, &KeyOf<TGFrame_ComplexGroupPos>},
    {"TGFRM_ComplexGroupOptions", &FrameClassOf<TGFRM_ComplexGroupOptions>, nullptr},
    {"TGFRM_BasicLineHorz", &FrameClassOf<TGFRM_BasicLineHorz>, &KeyOf<TGClass_Line>},
    {"TGFRM_BasicTickLineHorz", &FrameClassOf<TGFRM_BasicTickLineHorz>, &KeyOf<TGClass_TickLine>},
    {"TGFRM_Axis", &FrameClassOf<TGFRM_Axis>, &KeyOf<TGClass_Axis>},
    {"TGFRM_Font", &FrameClassOf<TGFRM_Font>, &KeyOf<TGFrame_Font>},
    {"TGFRM_FontBasicOpaque", &FrameClassOf<TGFRM_FontBasicOpaque>, &KeyOf<TGFrame_FontBasicOpaque>},
    {"TGFRM_FontBasicAngleHorAlign", &FrameClassOf<TGFRM_FontBasicAngleHorAlign>,
     &KeyOf<TGFrame_FontBasicAngleHorAlign>},
    {"TGFRM_FontBasicSpecialAlign", &FrameClassOf<TGFRM_FontBasicSpecialAlign>, &KeyOf<TGFrame_FontBasicSpecialAlign>},
    {"TGFRM_FontBasic", &FrameClassOf<TGFRM_FontBasic>, nullptr},
    {"TGFRM_FontExtended", &FrameClassOf<TGFRM_FontExtended>, nullptr},
    {"TGFRM_FontOpaque", &FrameClassOf<TGFRM_FontOpaque>, nullptr},
    {"TGFRM_FontAngleHorAlign", &FrameClassOf<TGFRM_FontAngleHorAlign>, nullptr},
    {"TGFRM_FontSpecialAlign", &FrameClassOf<TGFRM_FontSpecialAlign>, nullptr},
    {"TGFRM_AngleParam", &FrameClassOf<TGFRM_AngleParam>, &KeyOf<TGClass_AngleParam>},
    {"TGFRM_Graphic", &FrameClassOf<TGFRM_Graphic>, &KeyOf<TGClass_Graphic>},
    {"TGFRM_EmbeddedLayout", &FrameClassOf<TGFRM_EmbeddedLayout>, &KeyOf<TGClass_EmbeddedLayout>},
    {"TGFRM_EmbeddedLayoutLayer", &FrameClassOf<TGFRM_EmbeddedLayoutLayer>, &KeyOf<TGClass_EmbeddedLayoutLayer>},
    {"TGFRM_FavouredLayout", &FrameClassOf<TGFRM_FavouredLayout>, &KeyOf<TGClass_FavouredLayout>},
    {"TGFRM_ElementarBasic", &FrameClassOf<TGFRM_ElementarBasic>, &KeyOf<TGClass_GraphicElementar>},
    // A multiple selection opens the multi-selection frame of the data-type frames, which
    // holds this frame; by name only here.
    {"TGFRM_OtherLayer", &FrameClassOf<TGFRM_OtherLayer>, nullptr},
    {"TGFRM_ZReihenfolge", &FrameClassOf<TGFRM_ZReihenfolge>, nullptr},
};
}  // namespace

// Serves both the registration below and the search by frame name in ElementFrames.cpp. The rows
// have static storage, so the pointer stays valid while the program runs and the caller must not
// free it.
const TElementFrameEntry* ElementBaseFrames(qsizetype& Count) {
  // Taken from the array itself, so a new row needs no second edit. The cast turns the unsigned
  // size into the signed type that the row loops count with.
  Count = qsizetype(std::size(kBaseFrames));
  // The array decays to a pointer here and loses its length, which is why Count has to travel
  // beside it.
  return kBaseFrames;
}

// Rows without a key class, such as TGFRM_OtherLayer, pass through here as well, but reach the
// help only.
void RegisterElementBaseFrames(TQuarloFrameClasses& Registry) {
  qsizetype count = 0;
  // This call fills count, so it stands as a statement of its own: inside the argument list below,
  // count could be read before it is set.
  const TElementFrameEntry* rows = ElementBaseFrames(count);
  RegisterElementFrameRows(Registry, rows, count);
}
