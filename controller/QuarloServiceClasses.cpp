#include "controller/QuarloServiceClasses.h"

#include "controller/TG_HTTP_RequestHistory.h"
#include "controller/TG_HTTP_ServerErrorStack.h"
#include "controller/TG_MessageStack.h"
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

void RegisterControllerClasses() {
  RegisterObjectModelClasses();
  RegisterQuarloServiceClassIDs();
}
