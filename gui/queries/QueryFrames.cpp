/*
 * Ties the property frames of the query model to the classes they edit, in one table that both
 * public functions read. RegisterQueryFrames walks the table and hands each pair to the registry,
 * then adds two graphic classes that reuse frames already listed; QueryFrameClassByName searches
 * the same rows by frame name. The rows hold functions instead of class references, so building
 * the table calls no StaticClass.
 */
#include "gui/queries/QueryFrames.h"

#include "database/TG_GQWhere.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "gui/queries/FRM_GQAnd.h"
#include "gui/queries/FRM_GQConfig.h"
#include "gui/queries/FRM_GQElements.h"
#include "gui/queries/FRM_GQQuery.h"
#include "gui/queries/FRM_GQTemplate.h"
#include "queries/TG_GQConfig.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQSingleQuery.h"
#include "tables/TG_QueryParts.h"

namespace {
// Name points to a string literal; Edits and Frame yield their class only when they are called.
struct TQueryFrame {
  const char* Name;
  TG_QuarloClass (*Edits)();
  TQ3PropertyFrameClass (*Frame)();
};

// The lambdas capture nothing, so they convert to the plain function pointers of TQueryFrame and
// the entry can be constexpr.
template <class TFrame, class TEdited>
constexpr TQueryFrame Entry(const char* AName) {
  return {AName, [] { return TEdited::StaticClass(); }, [] { return FrameClassOf<TFrame>(); }};
}

// One row makes a frame both registered and found by name; the string must be spelled exactly like
// the class.
const TQueryFrame kFrames[] = {
    Entry<TGFRM_GQAnd, TGClass_GQAnd>("TGFRM_GQAnd"),
    Entry<TGFRM_GQQuery, TGClass_GQQuery>("TGFRM_GQQuery"),
    Entry<TGFRM_GQSingleQuery, TGClass_GQSingleQuery>("TGFRM_GQSingleQuery"),
    Entry<TGFRM_GQOrder, TGClass_GQOrder>("TGFRM_GQOrder"),
    Entry<TGFRM_GQResultField, TGClass_GQResultField>("TGFRM_GQResultField"),
    Entry<TGFRM_GQVisual, TGClass_GQVisual>("TGFRM_GQVisual"),
    Entry<TGFRM_GQVisuals, TGClass_GQVisuals>("TGFRM_GQVisuals"),
    Entry<TGFRM_GQFrameQueries, TGClass_GQFrameQueries>("TGFRM_GQFrameQueries"),
    Entry<TGFRM_GQConfig, TGClass_GQConfig>("TGFRM_GQConfig"),
    Entry<TGFRM_GQConfigQOM, TGClass_GQConfigQOM>("TGFRM_GQConfigQOM"),
    Entry<TGFRM_GQConfigSysExecute, TGClass_GQConfigSysExecute>("TGFRM_GQConfigSysExecute"),
    Entry<TGFRM_GQTemplateDef, TGClass_GQTemplateDef>("TGFRM_GQTemplateDef"),
    Entry<TGFRM_GQTemplateJoin, TGClass_GQTemplateJoin>("TGFRM_GQTemplateJoin"),
    Entry<TGFRM_GQTemplateWhereFields, TGClass_GQTemplateWhereFields>("TGFRM_GQTemplateWhereFields"),
    Entry<TGFRM_GQTemplateDestFields, TGClass_GQTemplateDestFields>("TGFRM_GQTemplateDestFields"),
    Entry<TGFRM_GQUserSQL, TGClass_GQUserSQL>("TGFRM_GQUserSQL"),
};
}  // namespace

void RegisterQueryFrames(TQuarloFrameClasses& Registry) {
  for (const TQueryFrame& f : kFrames) Registry.RegisterClass(f.Edits(), f.Frame());
  // A template under a graphic's frame query list asks for the keys of its graphic frames:
  // the template's options and the destination fields, edited as everywhere else (its where
  // fields are not offered there).
  Registry.RegisterClass(TGFrame_GQTemplateDefGraphic::StaticClass(), FrameClassOf<TGFRM_GQTemplateDef>());
  Registry.RegisterClass(TGFrame_GISQueryTemplateDestFields::StaticClass(), FrameClassOf<TGFRM_GQTemplateDestFields>());
}

// The comparison is exact, case included: "tgfrm_gqand" yields nullptr.
TQ3PropertyFrameClass QueryFrameClassByName(const QString& FrameClassName) {
  for (const TQueryFrame& f : kFrames)
    if (FrameClassName == QLatin1String(f.Name)) return f.Frame();
  return nullptr;
}
