// The publication frames: the elements of a publication, the publication and its
// configuration, the pre-selection's explanation, the measurement export, and the
// database-target dialog (help only); the methods' run frames; the SQL parameters, table selections and field
// mappings; the plug-in configurations.
#include "config/TG_PluginConfiguration.h"
#include "exchange/publication/TG_MesExport.h"
#include "exchange/publication/TG_PublicationElements.h"
#include "exchange/publication/TG_Publications.h"
#include "exchange/publication/TG_SQLExecute.h"
#include "frames/queries/DLG_SelectAccessDB.h"
#include "frames/queries/DataTypeFrames.h"
#include "frames/queries/DataTypeFramesTable.h"
#include "frames/queries/FRM_Publication.h"
#include "frames/queries/FRM_PluginConfiguration.h"
#include "frames/queries/FRM_PluginNode.h"
#include "frames/queries/FRM_PublicationMethodExportMES.h"
#include "frames/queries/FRM_PublicationRunFrames.h"
#include "frames/queries/FRM_SQLParam.h"
#include "frames/queries/FRM_TableSelection.h"
#include "frames/queries/FRM_UserSQLFieldMapping.h"
#include "graphics/reportmodel/TG_TableSelection.h"
#include "help/QuarloHelpControls.h"
#include "objecttypes/TG_Selectors.h"
#include "tables/TG_QueryParts.h"

namespace {
const TDataTypeFrameRow kRows[] = {
    {"TGFRM_PublicationElementSaveData", &FrameClassOf<TGFRM_PublicationElementSaveData>,
     &KeyClassOf<TGClass_PublicationElementSaveData>},
    {"TGFRM_PublicationElementExportGroundDesc", &FrameClassOf<TGFRM_PublicationElementExportGroundDesc>,
     &KeyClassOf<TGClass_PublicationElementExportGroundDesc>},
    {"TGFRM_PublicationElementCloseDatabase", &FrameClassOf<TGFRM_PublicationElementCloseDatabase>,
     &KeyClassOf<TGClass_PublicationElementCloseDatabase>},
    {"TGFRM_PublicationElementUnzipDataSequences", &FrameClassOf<TGFRM_PublicationElementUnzipDataSequences>,
     &KeyClassOf<TGClass_PublicationElementUnzipDataSequences>},
    {"TGFRM_Publication", &FrameClassOf<TGFRM_Publication>, &KeyClassOf<TGClass_Publication>},
    {"TGFRM_PublicationConfig", &FrameClassOf<TGFRM_PublicationConfig>, &KeyClassOf<TGClass_PublicationConfig>},
    {"TGFRM_PreSelection", &FrameClassOf<TGFRM_PreSelection>, &KeyClassOf<TGClass_PreSelection>},
    {"TGFRM_PublicationMethodExportMES", &FrameClassOf<TGFRM_PublicationMethodExportMES>,
     &KeyClassOf<TGClass_PublicationMethodExportMES>},
    {"TGFRM_SQLParam", &FrameClassOf<TGFRM_SQLParam>, &KeyClassOf<TGClass_SQLParam>},
    {"TGFRM_TableSelection", &FrameClassOf<TGFRM_TableSelection>, &KeyClassOf<TGClass_TableSelection>},
    {"TGFRM_UserSQLFieldMapping", &FrameClassOf<TGFRM_UserSQLFieldMapping>,
     &KeyClassOf<TGClass_UserSQLFieldMapping>},
    {"TGFRM_PluginConfiguration", &FrameClassOf<TGFRM_PluginConfiguration>,
     &KeyClassOf<TGClass_PluginConfiguration>},
    {"TGFRM_PluginNode", &FrameClassOf<TGFRM_PluginNode>, &KeyClassOf<TGClass_PluginNode>},
};
}  // namespace

const TDataTypeFrameRow* PublicationFrameRows(qsizetype& Count) {
  Count = qsizetype(std::size(kRows));
  return kRows;
}

void RegisterPublicationFrames(TQuarloFrameClasses& Registry) {
  RegisterDataTypeFrameRows(Registry, kRows, qsizetype(std::size(kRows)));
  // The run frames of the methods of "Publish and export".
  RegisterPublicationRunFrames(Registry);
  RegisterHelpForm(QStringLiteral("TFrmSelectAccessDB"), [](quint8) -> TQuarloSubForm* { return new TFrmSelectAccessDB(); });
}
