#include "controller/ServiceFrames.h"

#include "controller/FRM_CSV_OutputSettings.h"
#include "controller/FRM_DatabaseSettings.h"
#include "controller/FRM_DatabaseSettingsDocType.h"
#include "controller/FRM_DatabaseSettingsDocuments.h"
#include "controller/FRM_HTTP_Admin.h"
#include "controller/FRM_HTTP_Datapool.h"
#include "controller/FRM_HTTP_ProxyConfig.h"
#include "controller/FRM_HTTP_QVCs.h"
#include "controller/FRM_HTTP_ResourceConfiguration.h"
#include "controller/FRM_HTTP_ServerConfig.h"
#include "controller/FRM_HTTP_Snippet.h"
#include "controller/FRM_HTTP_WebApp.h"
#include "controller/FRM_HintEigenschaften.h"
#include "controller/FRM_GQTable.h"
#include "controller/FRM_HintElementInfo.h"
#include "controller/FRM_PublicationElementSQLExecute.h"
#include "controller/FRM_PublicationWebConfig.h"
#include "controller/FRM_SQLCommand.h"
#include "controller/FRM_SQLParamsDefValues.h"
#include "graphics/charts/TG_QXChart.h"
#include "gui/grid/FRM_LocalizeStrings.h"
#include "gui/exchange/FRM_ParameterViews.h"
#include "gui/grid/GridFrames.h"
#include "controller/FRM_QLGraphicWebConfig.h"
#include "controller/FRM_QuarloConfigWebLayout.h"
#include "controller/FRM_QuarloService.h"
#include "controller/FRM_ServiceCollection.h"
#include "controller/FRM_User.h"
#include "controller/FRM_UserGroup.h"
#include "controller/FRM_UserRestrictions.h"
#include "controller/FRM_WebCacheConfig.h"
#include "exchange/publication/TG_PublicationElements.h"
#include "help/QuarloHelpControls.h"
#include "service/TG_QuarloService.h"

namespace {
struct TNamedFrame {
  const char* Name;
  TQ3PropertyFrameClass (*FrameClass)();
};

const TNamedFrame kFrames[] = {
    {"TGFRM_QuarloService", &FrameClassOf<TGFRM_QuarloService>},
    {"TGFRM_HTTP_ServerConfig", &FrameClassOf<TGFRM_HTTP_ServerConfig>},
    {"TGFRM_HTTP_Admin", &FrameClassOf<TGFRM_HTTP_Admin>},
    {"TGFRM_HTTP_ResourceConfiguration", &FrameClassOf<TGFRM_HTTP_ResourceConfiguration>},
    {"TGFRM_HTTP_WebApp", &FrameClassOf<TGFRM_HTTP_WebApp>},
    {"TGFRM_HTTP_Snippet", &FrameClassOf<TGFRM_HTTP_Snippet>},
    {"TGFRM_HTTP_QVCs", &FrameClassOf<TGFRM_HTTP_QVCs>},
    {"TGFRM_QVC_Elementar", &FrameClassOf<TGFRM_QVC_Elementar>},
    {"TGFRM_HTTP_Datapool", &FrameClassOf<TGFRM_HTTP_Datapool>},
    {"TGFRM_QuarloConfigWebLayout", &FrameClassOf<TGFRM_QuarloConfigWebLayout>},
    {"TGFRM_WebCacheConfig", &FrameClassOf<TGFRM_WebCacheConfig>},
    {"TGFRM_CSV_OutputSettings", &FrameClassOf<TGFRM_CSV_OutputSettings>},
    {"TGFRM_User", &FrameClassOf<TGFRM_User>},
    {"TGFRM_UserGroup", &FrameClassOf<TGFRM_UserGroup>},
    {"TGFRM_UserRestrictions", &FrameClassOf<TGFRM_UserRestrictions>},
    {"TGFRM_HintEigenschaften", &FrameClassOf<TGFRM_HintEigenschaften>},
    {"TGFRM_HintElementInfo", &FrameClassOf<TGFRM_HintElementInfo>},
    {"TGFRM_HintProtokoll", &FrameClassOf<TGFRM_HintProtokoll>},
    {"TGFRM_HTTP_ProxyConfig", &FrameClassOf<TGFRM_HTTP_ProxyConfig>},
    {"TGFRM_LocalizeStrings", &FrameClassOf<TGFRM_LocalizeStrings>},
    {"TGFRM_QLGraphicWebConfig", &FrameClassOf<TGFRM_QLGraphicWebConfig>},
    {"TGFRM_PublicationElementSQLExecute", &FrameClassOf<TGFRM_PublicationElementSQLExecute>},
    {"TGFRM_SQLParamsDefValues", &FrameClassOf<TGFRM_SQLParamsDefValues>},
    {"TGFRM_PublicationWebConfig", &FrameClassOf<TGFRM_PublicationWebConfig>},
    {"TGFRM_SQLCommand", &FrameClassOf<TGFRM_SQLCommand>},
    {"TGFRM_GQTable", &FrameClassOf<TGFRM_GQTable>},
    // The list frame of the object model's collections, bound to every collection node; it
    // also names the entries kept as stored.
    {"TGFRM_Collection", &FrameClassOf<TGFRM_ServiceCollection>},
};

// Frames of the system databases' settings, which no object class names: the help pictures
// them by name.
const TNamedFrame kHelpOnlyFrames[] = {
    {"TGFRM_DatabaseSettings", &FrameClassOf<TGFRM_DatabaseSettings>},
    {"TGFRM_DatabaseSettingsDocuments", &FrameClassOf<TGFRM_DatabaseSettingsDocuments>},
    {"TGFRM_DatabaseSettingsDocType", &FrameClassOf<TGFRM_DatabaseSettingsDocType>},
};

// Classes of the user's configuration that the service configuration frames also serve.
// The endpoints, which only group the endpoints, have no frame: their node shows the panel's
// hint, an endpoint the frame of its user restrictions (a language entry's frame is bound by
// RegisterGridFrames, an entry kept as stored below).
const TServiceFrameBinding kUserConfigBindings[] = {
    {"TGClass_HTTP_ProxyConfig", "TGFRM_HTTP_ProxyConfig"},
};

int RegisterRows(TQuarloFrameClasses& Registry, const TServiceFrameBinding* Rows, qsizetype Count) {
  int registered = 0;
  for (qsizetype i = 0; i < Count; ++i) {
    TQ3PropertyFrameClass frame = ServiceFrameClassByName(QString::fromLatin1(Rows[i].FrameClass));
    TG_QuarloClass cls = FindAttachedQuarloClass(QString::fromLatin1(Rows[i].ObjectClass));
    if (!frame || !cls) continue;  // a frame or class that is not part of this program
    Registry.RegisterClass(cls, frame);
    ++registered;
  }
  return registered;
}
}  // namespace

TQ3PropertyFrameClass ServiceFrameClassByName(const QString& FrameClassName) {
  for (const TNamedFrame& f : kFrames)
    if (FrameClassName == QLatin1String(f.Name)) return f.FrameClass();
  return nullptr;
}

int RegisterServiceFrames(TQuarloFrameClasses& Registry) {
  // The class library's frames that the configuration's trees show: the texts in several
  // languages with each language entry, and a field's database unit, format and display
  // units (first: the first binding of a key wins).
  RegisterGridFrames(Registry);
  RegisterFieldUnitFrame(Registry);
  // The hint's key class is found by its name like the bound classes.
  AttachQuarloClass(TGHint_Eigenschaften::StaticClass());
  // So is the key of the parameter values a publication element asks for before a run.
  AttachQuarloClass(TGFrame_PublicationElementSQLExecute_Options::StaticClass());
  qsizetype count = 0;
  const TServiceFrameBinding* rows = ServiceFrameBindings(count);
  int registered = RegisterRows(Registry, rows, count) +
                   RegisterRows(Registry, kUserConfigBindings, qsizetype(std::size(kUserConfigBindings)));
  // The parameters of a chart that computes statistics show its calculation protocol.
  Registry.RegisterClass(TGHint_Protokoll::StaticClass(), FrameClassOf<TGFRM_HintProtokoll>());
  // The entries kept as stored are of the object model's own class for them.
  Registry.RegisterClass(TG_QuarloLoaded::StaticClass(), ServiceFrameClassByName(QStringLiteral("TGFRM_Collection")));
  // The help pictures each frame under the name its topics give (the collection frame's
  // class is the service's own list frame).
  for (const TNamedFrame& f : kFrames) RegisterHelpFrame(QString::fromLatin1(f.Name), f.FrameClass());
  for (const TNamedFrame& f : kHelpOnlyFrames) RegisterHelpFrame(QString::fromLatin1(f.Name), f.FrameClass());
  return registered + 2;
}
