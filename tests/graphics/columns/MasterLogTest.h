#pragma once
// The fixture of the columns that stand beside a master log: the column classes and the test
// frame registered, the messages and translation types, a frame at a fixed scale of 1:100
// (1 m is 100 page units) with its master log, the prepared pictures, and a recording device.
#include <gtest/gtest.h>

#include "LogPicturesDouble.h"
#include "PageGraphicDouble.h"
#include "config/TG_TranslationTypes.h"
#include "graphics/columns/GraphicColumnClasses.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DeviceContext.h"

namespace logtest {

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
    frame->GetBasic()->SetYPos(100);  // a frame's top is its columns' top
    log->SetElementPosition(ALeft, 100, AWidth, 2500);
  }
  // A column beside the log: the frame is its parent.
  void PlaceColumn(TGClass_GraphicElementar& AColumn, qint32 ALeft, qint32 AWidth) {
    AColumn.ParentQuarlo = frame.get();
    AColumn.SetElementPosition(ALeft, 100, AWidth, 2500);
  }
  // The frame inside a graphic document whose elements all lie in its section-object layer.
  void UnderSectionGraphic() {
    sectionGraphic = TGClass_ColumnTestGraphic::Make(false);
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
  TQuarloPtr<TGClass_ColumnTestGraphic> sectionGraphic;
  TRecordingDC dc;
};

}  // namespace logtest
