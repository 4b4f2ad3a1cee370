#pragma once
// The link from field definitions (tables/) to the shared unit system and the parameter views
// (dictionaries/). InstallFieldUnitSystemLink() sets it at start-up, after the dictionary
// classes are registered; the tables folder itself never includes the unit system.

#include "tables/Quarlo.FieldUnitLink.h"

class TFieldUnitSystemLink : public IQuarloFieldUnitLink {
 public:
  // The unit system: GlobalUnitSystem(); without one the built-in answers apply.
  bool IsKnownUnitSymbol(const QString& ASymbol) const override;
  bool SameUnit(const QString& AUnit1, const QString& AUnit2) const override;
  bool IsConvertable(const QString& ASource, const QString& ADestination) const override;
  bool NeedTransformation(const QString& ASource, const QString& ADestination,
                          TFieldUnitTransform& ATransform) const override;
  QString UnitShortName(const QString& ASymbol, TBuildLocalizeStringType AType,
                        TResourceLanguage ALanguage) const override;
  QString UnitLongName(const QString& ASymbol, TBuildLocalizeStringType AType,
                       TResourceLanguage ALanguage) const override;
  QStringList ConvertibleUnits(const QString& ASymbol) const override;
};

// Registers the dictionary and table classes and sets the field unit link (process-wide,
// reset by the tests with the other process state).
void InstallFieldUnitSystemLink();
