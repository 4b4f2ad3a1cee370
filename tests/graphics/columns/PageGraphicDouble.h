#pragma once
// A graphic document for the column tests: its prepared page, and its section-object layer is
// the layer of every element while SectionLayer is set.
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/TG_OBJ.h"

namespace logtest {

class TGClass_ColumnTestGraphic : public TG_Quarlo, public IQuarloGraphic {
  QUARLO_CLASS(TGClass_ColumnTestGraphic, TG_Quarlo)
 public:
  // A registered document; with AProjection its page has the projection factors 0.5 and 0.25.
  static TQuarloPtr<TGClass_ColumnTestGraphic> Make(bool AProjection) {
    RegisterQuarloClassTable({{StaticClass(), QuarloNoForms, 60948}});
    TQuarloPtr<TGClass_ColumnTestGraphic> graphic = CreateRoot();
    if (AProjection) {
      graphic->Page->GetProjectionParams()->SetScaleX(0.5);
      graphic->Page->GetProjectionParams()->SetScaleY(0.25);
    }
    return graphic;
  }
  QString GraphicFileName() const override { return {}; }
  TG_Quarlo* GraphicCurrentObject() const override { return nullptr; }
  void RemoveEmbeddedLayout(TGClass_EmbeddedLayout*) override {}
  void RemoveAllEmbeddedLayouts() override {}
  TGClass_GraphicPage* GetPreparedGraphicPage() override { return Page.get(); }
  bool LAYER_IsSectionObjectLayer(qint32) override { return SectionLayer; }
  bool SectionLayer = false;
  TQuarloPtr<TGClass_GraphicPage> Page = TGClass_GraphicPage::CreateRoot();

 protected:
  TGClass_ColumnTestGraphic() = default;
};

}  // namespace logtest
