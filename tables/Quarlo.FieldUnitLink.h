#pragma once
// The narrow links from field definitions to the unit system and the dictionaries, which live
// above this folder.
//
// IQuarloFieldUnitLink: what a field asks of its display units (its parameter views, child
// 20) and of the unit system. The layer that owns the unit system sets its link at start-up
// (objecttypes/Quarlo.FieldUnitSystemLink.h); until then the built-in link answers from the
// stored form of the views (a collection of views, each with unit symbol 1, format 2 and its
// unit-system GUIDs as string list child 4), knows no unit, treats two symbols as the same
// unit only when they are equal and converts nothing.
//
// IQuarloFieldDictionaryLink: what a field asks of the dictionary registration. Until one is
// set, no dictionary can be used and none recodes.

#include <QString>
#include <QStringList>

class TG_Quarlo;
class TGClass_FieldDef;
class TStringList;
enum TBuildLocalizeStringType : quint8;
enum TResourceLanguage : quint8;

// A field's display unit in one unit system.
struct TFieldUnitView {
  QString UnitSymbol;
  QString Format;
  qint32 Decimals = 4;  // the integer after the format's first "."; 4 without one
};

// An affine conversion: (value + Offset) * Factor.
struct TFieldUnitTransform {
  double Offset = 0;
  double Factor = 1;
  double Transform(double AValue) const { return (AValue + Offset) * Factor; }
};

class IQuarloFieldUnitLink {
 public:
  virtual ~IQuarloFieldUnitLink() = default;
  // The parameter views of a field (nullptr: none).
  virtual bool ViewsHaveUnitSystem(const TG_Quarlo* AViews, const QString& AGUID) const;
  virtual void ViewsCopyUnitSystem(TG_Quarlo* AViews, const QString& ASourceGUID, const QString& ADestGUID) const;
  virtual void ViewsRemoveUnitSystem(TG_Quarlo* AViews, const QString& AGUID) const;
  virtual void ViewsClear(TG_Quarlo* AViews) const;
  // The first view whose unit systems hold AGUID; false when none.
  virtual bool ViewForUnitSystem(const TG_Quarlo* AViews, const QString& AGUID, TFieldUnitView& AView) const;
  // The unit symbol of every view, in order.
  virtual QStringList ViewUnitSymbols(const TG_Quarlo* AViews) const;
  // Appends a view (symbol, format, one unit system) to the field's views; false when the
  // field has no views child (the views' class is not attached).
  virtual bool AddView(TGClass_FieldDef& AField, const QString& AUnitSymbol, const QString& AFormat,
                       const QString& AGUID) const;
  // The unit system.
  virtual bool IsKnownUnitSymbol(const QString&) const { return false; }
  virtual bool SameUnit(const QString& AUnit1, const QString& AUnit2) const { return AUnit1 == AUnit2; }
  virtual bool IsConvertable(const QString&, const QString&) const { return false; }
  // The transformation from ASource to ADestination; false when none is needed or known.
  virtual bool NeedTransformation(const QString&, const QString&, TFieldUnitTransform&) const { return false; }
  // The unit's short or long name of a kind and language; the short name of an unknown unit
  // is the symbol, its long name empty.
  virtual QString UnitShortName(const QString& ASymbol, TBuildLocalizeStringType, TResourceLanguage) const {
    return ASymbol;
  }
  virtual QString UnitLongName(const QString&, TBuildLocalizeStringType, TResourceLanguage) const { return {}; }
  // The units that ASymbol converts into (user-interface names, automatic language).
  virtual QStringList ConvertibleUnits(const QString&) const { return {}; }
  // The unit system of data input (a GUID; empty: the database units).
  virtual QString DataInputUnitSystem() const { return {}; }
  virtual qint32 NumericDisplayDecimals(const TGClass_FieldDef& AField, qint32 AFieldUnitType,
                                        const QString& AUnitSystem) const;
  virtual void SystemUpdate(TGClass_FieldDef&, const TGClass_FieldDef&) const {}
  // The dictionary registration: the loaded dictionary of that descriptor recodes.
  virtual bool DictionaryUsesRecode(const QString&) const { return false; }
};

// The link in use (never nullptr); SetFieldUnitLink(nullptr) returns to the built-in one.
// Process-wide, not owned, reset by the tests.
IQuarloFieldUnitLink* FieldUnitLink();
void SetFieldUnitLink(IQuarloFieldUnitLink* ALink);

class IQuarloFieldDictionaryLink {
 public:
  virtual ~IQuarloFieldDictionaryLink() = default;
  // The dictionary of that descriptor is registered and can be used.
  virtual bool CanUseDictionary(const QString& ADescriptor) const = 0;
  // When the dictionary is loaded: true with its default long texts in the data-input
  // language, an empty first entry, each line's object the dictionary code (not owned).
  virtual bool GetDefaultLongs(const QString& ADescriptor, TStringList& ALongs) const = 0;
};

// The dictionary link in use; nullptr until one is set. Process-wide, not owned, reset by the
// tests.
IQuarloFieldDictionaryLink* FieldDictionaryLink();
void SetFieldDictionaryLink(IQuarloFieldDictionaryLink* ALink);
