// The frames of report definitions in the frame registry, and what they share.
#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include "frames/pages/FRM_GReportCellDesign.h"
#include "frames/pages/FRM_ReportCol.h"
#include "frames/pages/FRM_ReportColsDef.h"
#include "frames/pages/FRM_ReportFooter.h"
#include "frames/pages/FRM_ReportGrainConfigA.h"
#include "frames/pages/FRM_ReportGrainConfigF.h"
#include "frames/pages/FRM_ReportGrainConfigMain.h"
#include "frames/pages/FRM_ReportStatBlankDataOption.h"
#include "frames/pages/FRM_ReportStatParam.h"
#include "frames/pages/FRM_ReportType.h"
#include "frames/pages/FRM_ReportYearStat.h"
#include "frames/pages/FRM_ReportYearStatConfig.h"
#include "frames/pages/PageFrames.h"
#include "frames/pages/ReportFrameSupport.h"
#include "graphics/reportmodel/TG_Report.h"

namespace {
template <class T>
TG_QuarloClass KeyOf() {
  return T::StaticClass();
}

// Name, frame, and the key class the registry binds it to (exact class match).
const TElementFrameEntry kReportFrames[] = {
    {"TGFRM_ReportType", &FrameClassOf<TGFRM_ReportType>, &KeyOf<TGClass_Report>},
    {"TGFRM_ReportLayout", &FrameClassOf<TGFRM_ReportLayout>, &KeyOf<TGClass_ReportLayout>},
    {"TGFRM_ReportDataSource", &FrameClassOf<TGFRM_ReportDataSource>, &KeyOf<TGClass_ReportDataSource>},
    {"TGFRM_ReportCol", &FrameClassOf<TGFRM_ReportCol>, &KeyOf<TGClass_ReportCol>},
    {"TGFRM_ReportColParams", &FrameClassOf<TGFRM_ReportColParams>, &KeyOf<TGClass_ReportColParams>},
    {"TGFRM_ReportColContentOptions", &FrameClassOf<TGFRM_ReportColContentOptions>,
     &KeyOf<TGClass_ReportColContentOptions>},
    {"TGFRM_ReportColLegendText", &FrameClassOf<TGFRM_ReportColLegendText>, &KeyOf<TGClass_ReportColLegendText>},
    {"TGFRM_ReportColsDef", &FrameClassOf<TGFRM_ReportColsDef>, &KeyOf<TGClass_ReportColsDef>},
    {"TGFRM_ReportColsAutoDef", &FrameClassOf<TGFRM_ReportColsAutoDef>, &KeyOf<TGClass_ReportColsAutoDef>},
    {"TGFRM_ReportFooter", &FrameClassOf<TGFRM_ReportFooter>, &KeyOf<TGClass_ReportFooter>},
    {"TGFRM_ReportFooterLine", &FrameClassOf<TGFRM_ReportFooterLine>, &KeyOf<TGClass_ReportFooterLine>},
    {"TGFRM_GReportCellDesign", &FrameClassOf<TGFRM_GReportCellDesign>, &KeyOf<TGClass_GReportCellDesign>},
    {"TGFRM_GReportHeader", &FrameClassOf<TGFRM_GReportHeader>, &KeyOf<TGClass_GReportHeader>},
    {"TGFRM_ReportYearStat", &FrameClassOf<TGFRM_ReportYearStat>, &KeyOf<TGClass_ReportYearStat>},
    {"TGFRM_ReportYearStatConfig", &FrameClassOf<TGFRM_ReportYearStatConfig>, &KeyOf<TGClass_ReportYearStatConfig>},
    {"TGFRM_ReportStatBlankDataOption", &FrameClassOf<TGFRM_ReportStatBlankDataOption>,
     &KeyOf<TGClass_ReportStatBlankDataOption>},
    {"TGFRM_ReportStatParam", &FrameClassOf<TGFRM_ReportStatParam>, &KeyOf<TGClass_ReportStatParam>},
    {"TGFRM_ReportGrainConfigMain", &FrameClassOf<TGFRM_ReportGrainConfigMain>, &KeyOf<TGClass_ReportGrainConfigMain>},
    {"TGFRM_ReportGrainConfigA", &FrameClassOf<TGFRM_ReportGrainConfigA>, &KeyOf<TGClass_ReportGrainConfigA>},
    {"TGFRM_ReportGrainConfigF", &FrameClassOf<TGFRM_ReportGrainConfigF>, &KeyOf<TGClass_ReportGrainConfigF>},
};

class TLabelToggle : public QObject {
 public:
  TLabelToggle(QLabel* Label, QAbstractButton* Box) : QObject(Label), FBox(Box) { Label->installEventFilter(this); }
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::MouseButtonRelease && FBox && FBox->isEnabled() &&
        static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
      FBox->click();
      return true;
    }
    return QObject::eventFilter(Watched, Event);
  }

 private:
  QAbstractButton* FBox;
};
}  // namespace

void SetupMillimetreSpin(TQuarloSpinEdit* Edit, double MinMM, double MaxMM) {
  Edit->SetSpinValueType(vtFloat);
  Edit->SetFloatDecimals(1);
  Edit->SetIncrement(1);
  Edit->SetMinValue(MinMM);
  Edit->SetMaxValue(MaxMM);
}

void ToggleOnLabelClick(QLabel* Label, QAbstractButton* Box) { new TLabelToggle(Label, Box); }

const TElementFrameEntry* ReportFrames(qsizetype& Count) {
  Count = qsizetype(std::size(kReportFrames));
  return kReportFrames;
}

void RegisterReportFrames(TQuarloFrameClasses& Registry) {
  qsizetype count = 0;
  const TElementFrameEntry* rows = ReportFrames(count);
  RegisterElementFrameRows(Registry, rows, count);
}
