/*
 * The row list and property numbers that turn the shared grain table page into the hydrometer
 * page; building, filling and storing are done by TGReportGrainRowsFrame.
 */
#include "frames/pages/FRM_ReportGrainConfigA.h"

#include "graphics/reportmodel/TG_ReportKinds.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"

namespace {
constexpr quint16 QX_ElapsedTime = 5475, QX_GrainDiameter = 4833, QX_mm = 5303, QX_Temperature = 4825,
                  QX_PassingPct = 5312;
}  // namespace

// Each pair is a row label and the property its text is stored in. The closing 3, 4 and 2 number
// the width, header and decimals properties; the nonzero last one makes the base class build
// EDDecimals.
TGFRM_ReportGrainConfigA::TGFRM_ReportGrainConfigA(QWidget* AOwner)
    : TGReportGrainRowsFrame(AOwner,
                             {{ResStrColon(QX_ElapsedTime), 5},
                              {QStringLiteral("R':"), 6},
                              {QStringLiteral("R=R'+Cm:"), 7},
                              {ResStrColon(QX_GrainDiameter) + u' ' + ResStr(QX_mm), 8},
                              {ResStrColon(QX_Temperature), 9},
                              {QStringLiteral("Ct:"), 10},
                              {QStringLiteral("R+Ct:"), 11},
                              {ResStrColon(QX_PassingPct), 12}},
                             3, 4, 2) {}

TG_Quarlo* TGFRM_ReportGrainConfigA::Config() const { return QuarloDynCast<TGClass_ReportGrainConfigA>(FPropQuarlo); }

void TGFRM_ReportGrainConfigA::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  // Used without a null check, because this page's constructor always requests the decimals edit.
  EDDecimals->SetValue(1);
  EDBasicWide->SetValue(15);
}
