// The frames of the system data of measurement data types and of the analysis module's input
// properties: input properties with the enumeration dialog, data types with their load
// options, field definitions, parameter groups, list comparisons.
#include "frames/queries/DLG_AddParameterGroup.h"
#include "frames/queries/DLG_CreateDictionary.h"
#include "frames/queries/DLG_SelectMethod.h"
#include "frames/queries/DataTypeFrames.h"
#include "frames/queries/DataTypeFramesTable.h"
#include "frames/queries/FRM_InputProperty.h"
#include "frames/queries/FRM_InputPropertyNumeric.h"
#include "frames/queries/FRM_ListComparison.h"
#include "frames/queries/FRM_MeasurementDataType.h"
#include "frames/queries/FRM_MeasurementFieldDef.h"
#include "frames/queries/FRM_MeasurementParameterGroupsSYS.h"
#include "frames/queries/Frm_Dlg_PropertyValueEnumeration.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "ground/description/TG_InputProperties.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "measurements/TG_MesParamGroups.h"
#include "tables/TG_FieldDefs.h"
#include "help/QuarloHelpControls.h"

namespace {
const TDataTypeFrameRow kRows[] = {
    {"TGFRM_InputProperty", &FrameClassOf<TGFRM_InputProperty>, &KeyClassOf<TGClass_InputProperty>},
    {"TGFRM_InputPropertyNumeric", &FrameClassOf<TGFRM_InputPropertyNumeric>,
     &KeyClassOf<TGClass_InputPropertyNumeric>},
    // A data type inside a project database names another key and keeps its own frame.
    {"TGFRM_MeasurementDataType", &FrameClassOf<TGFRM_MeasurementDataType>, &KeyClassOf<TGClass_MeasurementDataType>},
    {"TGFRM_MeasurementDataTypeLoadOptions", &FrameClassOf<TGFRM_MeasurementDataTypeLoadOptions>,
     &KeyClassOf<TGClass_MeasurementDataTypeLoadOptions>},
    {"TGFRM_MeasurementFieldDef", &FrameClassOf<TGFRM_MeasurementFieldDef>, &KeyClassOf<TGClass_FieldDef>},
    {"TGFRM_ListComparison", &FrameClassOf<TGFRM_ListComparison>, &KeyClassOf<TGClass_ListComparison>},
    {"TGFRM_ListComparisonAutoParams", &FrameClassOf<TGFRM_ListComparisonAutoParams>,
     &KeyClassOf<TGClass_ListComparisonAutoParams>},
    {"TGFRM_ListComparisonParam", &FrameClassOf<TGFRM_ListComparisonParam>, &KeyClassOf<TGClass_ListComparisonParam>},
    // Groups inside a project database name another key and keep their own frame.
    {"TGFRM_MeasurementParameterGroupsSYS", &FrameClassOf<TGFRM_MeasurementParameterGroupsSYS>,
     &KeyClassOf<TGClass_MeasurementParameterGroups>},
};
}  // namespace

const TDataTypeFrameRow* DataTypeSystemFrameRows(qsizetype& Count) {
  Count = qsizetype(std::size(kRows));
  return kRows;
}

void RegisterDataTypeSystemFrames(TQuarloFrameClasses& Registry) {
  RegisterDataTypeFrameRows(Registry, kRows, qsizetype(std::size(kRows)));
  RegisterHelpForm(QStringLiteral("TFRM_Dlg_PropertyValueEnumeration"), [](quint8) -> TQuarloSubForm* {
    return new TFRM_Dlg_PropertyValueEnumeration();
  });
  RegisterHelpForm(QStringLiteral("TDlgSelectMethod"), [](quint8) -> TQuarloSubForm* { return new TDlgSelectMethod(); });
  RegisterHelpForm(QStringLiteral("TAddParameterGroup"), [](quint8) -> TQuarloSubForm* { return new TAddParameterGroup(); });
  RegisterHelpForm(QStringLiteral("TDlgCreateDictionary"),
                   [](quint8) -> TQuarloSubForm* { return new TDlgCreateDictionary(); });
}
