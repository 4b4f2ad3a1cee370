#include "controller/ServiceFrames.h"

#include "controller/FRM_HTTP_Admin.h"
#include "controller/FRM_HTTP_ServerConfig.h"
#include "controller/FRM_QuarloService.h"
#include "controller/FRM_User.h"
#include "controller/FRM_UserGroup.h"
#include "controller/TG_QuarloService.h"

namespace {
struct TNamedFrame {
  const char* Name;
  TQ3PropertyFrameClass (*FrameClass)();
};

const TNamedFrame kFrames[] = {
    {"TGFRM_QuarloService", &FrameClassOf<TGFRM_QuarloService>},
    {"TGFRM_HTTP_ServerConfig", &FrameClassOf<TGFRM_HTTP_ServerConfig>},
    {"TGFRM_HTTP_Admin", &FrameClassOf<TGFRM_HTTP_Admin>},
    {"TGFRM_User", &FrameClassOf<TGFRM_User>},
    {"TGFRM_UserGroup", &FrameClassOf<TGFRM_UserGroup>},
};
}  // namespace

TQ3PropertyFrameClass ServiceFrameClassByName(const QString& FrameClassName) {
  for (const TNamedFrame& f : kFrames)
    if (FrameClassName == QLatin1String(f.Name)) return f.FrameClass();
  return nullptr;
}

int RegisterServiceFrames(TQuarloFrameClasses& Registry) {
  qsizetype count = 0;
  const TServiceFrameBinding* rows = ServiceFrameBindings(count);
  int registered = 0;
  for (qsizetype i = 0; i < count; ++i) {
    TQ3PropertyFrameClass frame = ServiceFrameClassByName(QString::fromLatin1(rows[i].FrameClass));
    TG_QuarloClass cls = FindAttachedQuarloClass(QString::fromLatin1(rows[i].ObjectClass));
    if (!frame || !cls) continue;
    Registry.RegisterClass(cls, frame);
    ++registered;
  }
  return registered;
}
