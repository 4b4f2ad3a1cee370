#include "controller/QuarloServiceClasses.h"

#include "controller/TG_DatabaseSettingsDocuments.h"
#include "controller/TG_HTTP_RequestHistory.h"
#include "controller/TG_HTTP_ServerErrorStack.h"
#include "controller/TG_MessageStack.h"
#include "controller/TG_QuarloConfig.h"
#include "controller/TG_QuarloConfigSections.h"
#include "controller/TG_SystemConfig.h"
#include "controller/TG_TranslationTypes.h"
#include "objectmodel/Quarlo.ClassIDs.h"
#include "objectmodel/Quarlo.ClassRegistration.h"

namespace {

const TQuarloClassIDRow ServiceClassIDs[] = {
#include "controller/QuarloServiceClassIDs.inc"
};

}  // namespace

void RegisterQuarloServiceClassIDs() {
  for (const TQuarloClassIDRow& row : ServiceClassIDs)
    RegisterQuarloClassName(QString::fromLatin1(row.ClassName), row.ClassID);

  AttachQuarloClass(TGClass_MessageStack::StaticClass());
  AttachQuarloClass(TGClass_HTTP_RequestHistoryItem::StaticClass());
  AttachQuarloClass(TGClass_HTTP_RequestHistoryItems::StaticClass());
  AttachQuarloClass(TGClass_HTTP_RequestHistory::StaticClass());
  AttachQuarloClass(TGClass_HTTPServerError::StaticClass());
  AttachQuarloClass(TGClass_HTTPServerErrors::StaticClass());
  AttachQuarloClass(TGClass_HTTP_ServerErrorStack::StaticClass());
}

void RegisterCoreConfigurationClasses() {
  for (TG_QuarloClass cls :
       {TGClass_QuarloConfig::StaticClass(), TGClass_QuarloConfigSystem::StaticClass(),
        TGClass_QuarloConfigDatabase::StaticClass(), TGClass_QuarloConfigSpecialFunctions::StaticClass(),
        TGClass_QuarloConfigDictionaryEdit::StaticClass(), TGClass_QuarloConfigInputCategories::StaticClass(),
        TGClass_DataseqCalculation::StaticClass(), TGClass_DataseqCalculations::StaticClass(),
        TGClass_TranslationType::StaticClass(), TGClass_TranslationTypes::StaticClass(),
        TGClass_DatabaseSettingsDocType::StaticClass(), TGClass_DatabaseSettingsDocTypes::StaticClass(),
        TGClass_DatabaseSettingsDocuments::StaticClass(), TGClass_HTTP_ProxyConfig::StaticClass(),
        TGClass_User_Config::StaticClass(), TGClass_SystemConfig::StaticClass(),
        TGClass_UpdateAction::StaticClass(), TGClass_UpdateActions::StaticClass(),
        TGClass_BuildUpdate::StaticClass(), TGClass_BuildUpdates::StaticClass(), TGClass_Update::StaticClass(),
        TGClass_Updates::StaticClass()})
    AttachQuarloClass(cls);
}

void RegisterControllerClasses() {
  RegisterObjectModelClasses();
  RegisterQuarloServiceClassIDs();
  RegisterCoreConfigurationClasses();
}
