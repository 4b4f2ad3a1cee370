// The measured-value family's frames and dialogs: measurement programs, the measured-value
// catalogue, the measured-value extension and the parameter selection dialog.
#include "frames/queries/DLG_SelectParameters.h"
#include "frames/queries/DataTypeFrames.h"
#include "frames/queries/DataTypeFramesTable.h"
#include "frames/queries/FRM_MesPrograms.h"
#include "frames/queries/FRM_MesValueExtension.h"
#include "frames/queries/FRM_MesvalCatalogue.h"
#include "graphics/reportmodel/TG_MesValueExtensions.h"
#include "help/QuarloHelpControls.h"
#include "measurements/TG_MesPrograms.h"

namespace {
const TDataTypeFrameRow kRows[] = {
    {"TGFRM_MesPrograms", &FrameClassOf<TGFRM_MesPrograms>, &KeyClassOf<TGClass_MesPrograms>},
    {"TGFRM_MesProgram", &FrameClassOf<TGFRM_MesProgram>, &KeyClassOf<TGClass_MesProgram>},
    {"TGFRM_MesvalLabor", &FrameClassOf<TGFRM_MesvalLabor>, &KeyClassOf<TGClass_MesValueLaboratory>},
    {"TGFRM_MesvalMatrix", &FrameClassOf<TGFRM_MesvalMatrix>, &KeyClassOf<TGClass_MesValueMatrix>},
    {"TGFRM_MesvalMethod", &FrameClassOf<TGFRM_MesvalMethod>, &KeyClassOf<TGClass_MesValueMethod>},
    // Embedded by the hosts that edit measurement values; bound to no class.
    {"TGFRM_MesValueExtension", &FrameClassOf<TGFRM_MesValueExtension>, nullptr},
};
}  // namespace

const TDataTypeFrameRow* MesValueFrameRows(qsizetype& Count) {
  Count = qsizetype(std::size(kRows));
  return kRows;
}

void RegisterMesValueFrames(TQuarloFrameClasses& Registry) {
  RegisterDataTypeFrameRows(Registry, kRows, qsizetype(std::size(kRows)));
  // The parameter selection dialog is pictured by the help with the parameters of an
  // empty data type.
  RegisterHelpForm(QStringLiteral("TDlgSelectParameters"), [](quint8) -> TQuarloSubForm* {
    return new TDlgSelectParameters();
  });
}
