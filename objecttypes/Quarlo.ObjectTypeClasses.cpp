#include "objecttypes/Quarlo.ObjectTypeClasses.h"

#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "objecttypes/TG_DictionaryTranslate.h"
#include "tables/Quarlo.TableClasses.h"
#include "tables/TG_TableStructure.h"

const QList<TQuarloClassRow>& ObjectTypeClassTable() {
  // The dictionary registration's classes are the dictionaries' (DictionaryClassTable); no
  // class of this folder is persistent yet.
  static const QList<TQuarloClassRow> rows;
  return rows;
}

void RegisterObjectTypeClasses() {
  RegisterDictionaryClasses();
  RegisterTableClasses();
  RegisterQuarloClassTable(ObjectTypeClassTable());
  // The field formatting of the tables translates dictionary codes through the code-string
  // translation of this folder.
  SetFieldDataTranslation([](const QString& AContent, const QString& ADictionaryDesc, qint32 ALanguage,
                             quint8 AWhatText, quint32 AOptions, bool AUseTheSEP, int ASEPDefWB) {
    return TRANSLATE_Content(AContent, ADictionaryDesc, ALanguage, TWB_WhatText(AWhatText), AOptions, AUseTheSEP,
                             ASEPDefWB);
  });
}
