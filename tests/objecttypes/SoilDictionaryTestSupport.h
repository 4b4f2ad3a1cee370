#pragma once
// The English user interface, the object-type classes and a fresh
// registration holding one in-memory dictionary "%IMDSOIL" ("Soil") with the codes G (Kies)
// and S (Sand), delimited by Delimiters.
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "dictionaries/TG_DictionaryRegistration.h"

inline TGClass_DictionaryRegistration* RegistrationWithSoilDictionary(const QString& Delimiters) {
  RegisterObjectTypeClasses();
  LoadAllStringResources();
  UserLanguage = gstr_english;
  TGClass_DictionaryRegistration* reg = CreateDictionaryRegistrationRoot();
  const QStringList lines{QStringLiteral("G\tKies\tGr"), QStringLiteral("S\tSand\tSa")};
  reg->CreateInMemDic(QStringLiteral("%IMDSOIL"), QStringLiteral("Soil"), 1, &lines)
      ->Description()
      ->SetDelimiters(Delimiters);
  return reg;
}
