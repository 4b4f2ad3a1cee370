#include "controller/TG_MessageStack.h"

#include "controller/QuarloServiceClasses.h"

void TGClass_MessageStack::InitProperties() {
  TG_Quarlo::InitProperties();
  InitQuarloClass(ServiceStringListClass(), 1);
}

void TGClass_MessageStack::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FTransmitted = false;
}

QStringList TGClass_MessageStack::MessageLines() const {
  const TG_Quarlo* list = Messages();
  return list ? StringListLines(*list) : QStringList();
}

void TGClass_MessageStack::AddString(const QString& AValue) {
  if (TG_Quarlo* list = Messages()) StringListAdd(*list, AValue);
  FTransmitted = false;
}

void TGClass_MessageStack::AddItems(const QStringList& AList) {
  if (TG_Quarlo* list = Messages())
    for (const QString& line : AList) StringListAdd(*list, line);
  FTransmitted = false;
}

void TGClass_MessageStack::SetTransmitted(bool AValue) {
  if (AValue)
    if (TG_Quarlo* list = Messages()) list->FreeAll();
  FTransmitted = AValue;
}
