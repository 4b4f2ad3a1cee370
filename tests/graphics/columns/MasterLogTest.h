#pragma once
// The fixture of the columns that stand beside a master log: the column classes and the test
// frame registered, the messages and translation types, a frame at a fixed scale of 1:100
// (1 m is 100 page units) with its master log, the prepared pictures, and a recording device.
#include <gtest/gtest.h>

#include "LogPicturesDouble.h"
#include "config/TG_TranslationTypes.h"
#include "graphics/columns/GraphicColumnClasses.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DeviceContext.h"

namespace logtest {

// A graphic document whose section-object layer is the layer of every element while
// SectionLayer is set; registered by UnderSectionGraphic.
class TGClass_SectionTestGraphic : public TG_Quarlo, public IQuarloGraphic {
  QUARLO_CLASS(TGClass_SectionTestGraphic, TG_Quarlo)
 public:
  QString GraphicFileName() const override { return {}; }
  TG_Quarlo* GraphicCurrentObject() const override { return nullptr; }
  void RemoveEmbeddedLayout(TGClass_EmbeddedLayout*) override {}
  void RemoveAllEmbeddedLayouts() override {}
  TGClass_GraphicPage* GetPreparedGraphicPage() override { return Page.get(); }
  bool LAYER_IsSectionObjectLayer(qint32) override { return SectionLayer; }
  bool SectionLayer = false;
  TQuarloPtr<TGClass_GraphicPage> Page = TGClass_GraphicPage::CreateRoot();

 protected:
  TGClass_SectionTestGraphic() = default;
};

class MasterLogTest : public ::testing::Test {
 protected:
  // The master log at ALeft, 100, AWidth wide and 2500 high.
  void SetUpMasterLog(qint32 ALeft, qint32 AWidth) {
    RegisterGraphicColumnClasses();
    RegisterQuarloClassTable({{TGClass_LogTestFrame::StaticClass(), QuarloNoForms, 60470}});
    if (!StringResources()) LoadAllStringResources();
    CreateTranslationTypesInstance();
    frame = TGClass_LogTestFrame::CreateRoot();
    log = TGClass_DrawLog::CreateRoot();
    frame->Scale->SetAutoScale(false);
    frame->Scale->SetAutoRange(true);
    frame->Scale->SetScale(100);
    log->ParentQuarlo = frame.get();
    log->IsMaster = true;
    frame->Master = log.get();
    log->SetElementPosition(ALeft, 100, AWidth, 2500);
  }
  // A column beside the log: the frame is its parent.
  void PlaceColumn(TGClass_GraphicElementar& AColumn, qint32 ALeft, qint32 AWidth) {
    AColumn.ParentQuarlo = frame.get();
    AColumn.SetElementPosition(ALeft, 100, AWidth, 2500);
  }
  // The frame inside a graphic document whose elements all lie in its section-object layer.
  void UnderSectionGraphic() {
    RegisterQuarloClassTable({{TGClass_SectionTestGraphic::StaticClass(), QuarloNoForms, 60949}});
    sectionGraphic = TGClass_SectionTestGraphic::CreateRoot();
    sectionGraphic->SectionLayer = true;
    frame->ParentQuarlo = sectionGraphic.get();
  }
  void TearDown() override {
    if (frame) frame->ParentQuarlo = nullptr;
    log.reset();
    frame.reset();
    FreeTranslationTypesInstance();
  }

  TLogPicturesDouble pictures;
  TLogPicturesScope scope{pictures};
  TQuarloPtr<TGClass_LogTestFrame> frame;
  TQuarloPtr<TGClass_DrawLog> log;
  TQuarloPtr<TGClass_SectionTestGraphic> sectionGraphic;
  TRecordingDC dc;
};

}  // namespace logtest
