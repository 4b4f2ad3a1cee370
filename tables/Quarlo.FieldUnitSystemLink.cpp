/*
 * Answers what field definitions ask about units by passing each question to the shared unit
 * system. The pointer is fetched anew on every call and never kept, so a unit system that is set
 * or removed later takes effect at once. While there is none, each method gives the same answer as
 * the built-in link it overrides. InstallFieldUnitSystemLink() puts the one instance into use.
 */
#include "tables/Quarlo.FieldUnitSystemLink.h"

#include <memory>

#include "base/StringList.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "tables/Quarlo.TableClasses.h"

bool TFieldUnitSystemLink::IsKnownUnitSymbol(const QString& ASymbol) const {
  const TGClass_GUnitSystem* system = GlobalUnitSystem();
  return system && !ASymbol.isEmpty() && system->UnitExist(ASymbol);
}
bool TFieldUnitSystemLink::SameUnit(const QString& AUnit1, const QString& AUnit2) const {
  const TGClass_GUnitSystem* system = GlobalUnitSystem();
  return system ? system->SameUnit(AUnit1, AUnit2) : AUnit1 == AUnit2;
}
bool TFieldUnitSystemLink::IsConvertable(const QString& ASource, const QString& ADestination) const {
  TGClass_GUnitSystem* system = GlobalUnitSystem();
  return system && !ASource.isEmpty() && !ADestination.isEmpty() && system->IsConvertable(ASource, ADestination);
}
// ATransform is written only when the result is true; on false the caller's values stay as they
// were. The constant is owned here and its two numbers are copied out before it is freed. With
// Offset 10 and Factor 2, a value of 5 becomes (5 + 10) * 2 = 30.
bool TFieldUnitSystemLink::NeedTransformation(const QString& ASource, const QString& ADestination,
                                              TFieldUnitTransform& ATransform) const {
  TGClass_GUnitSystem* system = GlobalUnitSystem();
  std::unique_ptr<TAffineConstant> constant;
  if (!system || !system->NeedTransformation(ASource, ADestination, constant) || !constant) return false;
  ATransform.Offset = constant->Offset();
  ATransform.Factor = constant->Factor();
  return true;
}
QString TFieldUnitSystemLink::UnitShortName(const QString& ASymbol, TBuildLocalizeStringType AType,
                                            TResourceLanguage ALanguage) const {
  const TGClass_GUnitSystem* system = GlobalUnitSystem();
  return system ? system->GetUnitSymbolShortname(ASymbol, AType, ALanguage) : ASymbol;
}
QString TFieldUnitSystemLink::UnitLongName(const QString& ASymbol, TBuildLocalizeStringType AType,
                                           TResourceLanguage ALanguage) const {
  const TGClass_GUnitSystem* system = GlobalUnitSystem();
  return system ? system->GetUnitSymbolLongname(ASymbol, AType, ALanguage) : QString();
}
QStringList TFieldUnitSystemLink::ConvertibleUnits(const QString& ASymbol) const {
  TGClass_GUnitSystem* system = GlobalUnitSystem();
  if (!system) return {};
  TStringList list;
  system->GetConvertibleUnits(list, ASymbol, BuildLocalizeUIString, gstr_automatic);
  QStringList units;
  for (int i = 0; i < list.Count(); ++i) units << list[i];
  return units;
}

void InstallFieldUnitSystemLink() {
  RegisterDictionaryClasses();
  RegisterTableClasses();
  // SetFieldUnitLink() does not take ownership, so the link must outlive every use; a static lives
  // until the process ends.
  static TFieldUnitSystemLink link;
  SetFieldUnitLink(&link);
}
