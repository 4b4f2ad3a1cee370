// The macro parser's "%LAYOUT" area classification: the layout file is loaded into a new
// graphic document, which is prepared by its first calculation; the chart element of the
// document's first single-object frame classifies the record by the areas drawn in its
// diagram.
#include "graphics/documents/GraphicDocumentClasses.h"

#include "base/EXT_EXC.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicEditTools.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "tables/TG_Interfaces.h"
#include "tables/TG_Record.h"

QString FrameChartAreaClassification(TGClass_Graphic& AGraphic, const TGClass_Record& ARecord) {
  for (TGClass_ObjectFrame* frame : TopLevelObjectFrames(AGraphic.GetGraphicObjects())) {
    if (graphicedit::KindOf(frame) != QLOT_SObjectFrame) continue;
    for (TGClass_GraphicElementar* e : ItemsOf<TGClass_GraphicElementar>(frame->GroupObjects()))
      if (graphicedit::KindOf(e) == QLOT_DrawQXChart)
        if (auto* chart = QuarloDynCast<TGClass_DrawQXChart>(e)) return chart->CALC_AreaClassification(ARecord);
    return {};  // the first single-object frame answers, with its chart or without
  }
  return {};
}

namespace {
class TGraphicParserLayouts : public IQuarloParserLayouts {
 public:
  bool ParserLayoutAreaClassification(const QString& ALayoutFile, TGClass_Record* ARecord, QString& AResult) override {
    AResult.clear();
    if (!ARecord) return false;
    auto graphic = TGClass_Graphic::CreateRoot();
    try {
      graphic->LoadFromFileExt(ALayoutFile);
      graphic->CALC_Initialization();
      AResult = FrameChartAreaClassification(*graphic, *ARecord);
    } catch (const EQuarloError&) {
      AResult.clear();
      return false;
    }
    return true;
  }
};
}  // namespace

void InstallGraphicParserLayouts() {
  static TGraphicParserLayouts layouts;
  SetDefaultParserLayouts(&layouts);
}
