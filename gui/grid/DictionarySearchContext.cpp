/*
 * Answers the code search's questions about a dictionary by going through the dictionary
 * registration. Each query starts from the dictionary's descriptor, looks up the loaded dictionary
 * or the registration item under it, and has a fallback for a missing item or description. The
 * context object holds no state of its own, so one shared instance serves all searches once it is
 * installed.
 */
#include "gui/grid/DictionarySearchContext.h"

#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objecttypes/TG_DictionaryTranslate.h"

namespace {
QString DescriptorOf(const TGClass_Dictionary& D) { return D.Description() ? D.Description()->Descriptor() : QString(); }

TGClass_DictionaryRegistrationItem* ItemOf(const TGClass_Dictionary& D) {
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  return registration ? registration->GetRegistrationItemByDescriptor(DescriptorOf(D)) : nullptr;
}
}  // namespace

QString TRegistrationSearchContext::TranslateCodes(TGClass_Dictionary& ADictionary, const QString& ACodes,
                                                   const TDictionaryQueryHelper& AHelper) {
  const QString descriptor = DescriptorOf(ADictionary);
  // The translation below gets only the descriptor, so this compares addresses to make sure that
  // the descriptor leads to this very object; a second dictionary with the same descriptor
  // translates itself.
  if (LoadedDictionaryByDescriptor(descriptor) != &ADictionary) return ADictionary.TRANSLATE_MultiCodeInputContent(ACodes);
  const qint32 standard = ADictionary.Description() ? ADictionary.Description()->DefaultStandard() : 0;
  return TRANSLATE_Content(ACodes, descriptor, standard, TWB_WhatText::Klartext, TransOptAppendBlanks,
                           AHelper.IsSEPCompatible, AHelper.SEPDefWB);
}

QString TRegistrationSearchContext::DictionaryName(TGClass_Dictionary& ADictionary) {
  if (TGClass_DictionaryRegistrationItem* item = ItemOf(ADictionary)) return item->DisplayNameIPLocalized();
  return ADictionary.Description() ? ADictionary.Description()->DisplayName() : QString();
}

bool TRegistrationSearchContext::LinkInfoBaseURL(TGClass_Dictionary& ADictionary, QString& ABaseURL) {
  // Cleared first, so a false result leaves an empty address and no earlier one.
  ABaseURL.clear();
  TGClass_DictionaryRegistrationItem* item = ItemOf(ADictionary);
  TGClass_DictionaryRegistrationItemLocal* local = item ? item->DictionaryRegistrationItemLocal() : nullptr;
  TGClass_DRIL_LinkInfo* link = local ? local->DRIL_LinkInfo() : nullptr;
  if (!link || !link->UseLinkInfo()) return false;
  ABaseURL = link->LinkInfoBaseURL();
  return true;
}

void InstallDictionarySearchContext() {
  // Built on the first call and kept until the program ends, so the pointer handed over stays
  // valid; further calls set the same object again.
  static TRegistrationSearchContext context;
  SetDictionarySearchContext(&context);
}
