// The macro parser's "%LAYOUT" area classification: the layout file is loaded into a new
// graphic document, which is prepared by its first calculation; the chart element of the
// document's first single-object frame classifies the record by the areas drawn in its
// diagram.
#include "graphics/documents/GraphicDocumentClasses.h"

#include "base/EXT_EXC.h"
#include "graphics/documents/TG_Graphic.h"
#include "tables/TG_Interfaces.h"
#include "tables/TG_Record.h"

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
      AResult = graphic->CALC_FrameChartAreaClassification(*ARecord);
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
