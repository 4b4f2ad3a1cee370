/*
 * Queues text lines until they are marked transmitted; any later add clears that mark again.
 */
#include "service/TG_MessageStack.h"

void TGClass_MessageStack::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FTransmitted = false;
}

QStringList TGClass_MessageStack::MessageLines() const {
  QStringList lines;
  if (const TGClass_StringList* list = Messages())
    for (qsizetype i = 0; i < list->Count(); ++i) lines.append(list->GetString(i));
  return lines;
}

void TGClass_MessageStack::AddString(const QString& AValue) {
  if (TGClass_StringList* list = Messages()) list->AddString(AValue);
  FTransmitted = false;
}

void TGClass_MessageStack::AddItems(const QStringList& AList) {
  if (TGClass_StringList* list = Messages())
    for (const QString& line : AList) list->AddString(line);
  FTransmitted = false;
}

// True drops every line held, including those added since MessageLines was last read, so read the
// lines first and add none in between.
void TGClass_MessageStack::SetTransmitted(bool AValue) {
  if (AValue)
    if (TGClass_StringList* list = Messages()) list->FreeAll();
  FTransmitted = AValue;
}
