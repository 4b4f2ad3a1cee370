#pragma once
// A chart element on the page of a stand-in graphic (texts are drawn on a graphic page only),
// its template fonts measured with a fixed measurer: every character 10 units wide, every
// text 30 high.
#include <gtest/gtest.h>

#include "graphics/charts/GraphicChartClasses.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/elements/ElementTestSupport.h"
#include "graphics/primitives/TG_Colors.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DeviceContext.h"

namespace charttest {

class TFixedMeasurer : public TTextMeasurer {
 public:
  QSize TextExtent(const TDeviceContext&, const QString& Text) const override { return QSize(10 * int(Text.size()), 30); }
  qint32 LineHeight(const TDeviceContext&) const override { return 30; }
};

class ChartOnPage : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    InitStdColorPalette();
    RegisterGraphicChartClasses();
    RegisterQuarloClassTable({{elementtest::TGClass_GeoGraphic::StaticClass(), QuarloNoForms, 60420}});
    graphic = elementtest::TGClass_GeoGraphic::CreateRoot();
    graphic->UsePage();
    chart = AddItemOf<TGClass_DrawQXChart>(graphic->Elements());
    chart->SetElementPosition(100, 200, 2000, 1000);
    TGClass_QXChartTemplate* t = Template();
    t->Labels()->Font()->TextMeasurer = &measurer;
    t->Parameters()->Font()->TextMeasurer = &measurer;
  }
  TGClass_QXChartTemplate* Template() const { return chart->QXChartParams()->ChartTemplate(); }
  TFixedMeasurer measurer;
  TQuarloPtr<elementtest::TGClass_GeoGraphic> graphic;
  TGClass_DrawQXChart* chart = nullptr;
};

}  // namespace charttest
