/*
 * Serves the dictionaries' check, translation and sign requests for coded layer fields by passing
 * each one to the layer-code tree. The check builds a tree, turns a fault into message text and
 * drops the tree again; the other two go through free functions. No state is kept between calls,
 * so one shared object can serve all callers.
 */
#include "ground/description/Quarlo_SEP3CodeTree.h"

#include "ground/description/Quarlo_TreeSEP3.h"
#include "objectmodel/TG_ValidInfo.h"

bool TSEP3CodeTreeService::CheckSyntax(const QString& Descriptor, bool IsKA4, const QString& Content,
                                       TTG_ValidInfo& ValidInfo) {
  auto tree = TQuarloTreeSEP3::CreateRoot();
  TGClass_QuarloTreeNode* bad = tree->CheckSyntax(Descriptor, IsKA4, Content, ValidInfo);
  if (!bad) {
    ValidInfo.ErrorRelNode = nullptr;
    return true;
  }
  // The message comes first because it can quote the text of ErrorRelNode; only then may that
  // pointer be cleared.
  ValidInfo.ErrorMessage = IsKA4 ? tree->GetErrorMsgKAB(ValidInfo) : tree->GetErrorMsg(ValidInfo);
  ValidInfo.ErrorRelNode = nullptr;
  return false;
}

QString TSEP3CodeTreeService::Translate(const QString& Descriptor, bool IsKA4, const QString& Content, qint32 Language,
                                        int TranslateType, const QString& NodeChars, bool AppendBlanks) {
  // A number outside 0 to 3 falls back to SEP instead of becoming an undefined enum value.
  const TWB_WhatText what = TranslateType >= 0 && TranslateType <= 3 ? TWB_WhatText(TranslateType) : TWB_WhatText::SEP;
  return TranslateSEP3(Descriptor, IsKA4, Content, Language, what, !NodeChars.isEmpty(), AppendBlanks);
}

void TSEP3CodeTreeService::AddSignParts(const QString& Descriptor, const QString& Content, qint32 Language,
                                        TWBO_GAnteile& GAnteile, TConsistencyRefs& Konsistenz) {
  GAnteileSEP3(Descriptor, Content, Language, GAnteile, Konsistenz);
}

TSEP3CodeTreeService& SEP3CodeTreeService() {
  static TSEP3CodeTreeService service;
  return service;
}
