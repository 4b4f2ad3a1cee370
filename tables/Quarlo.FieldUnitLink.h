#pragma once
// The narrow link from field lists to the unit system and the dictionaries, which live above
// this folder: what a field list asks of a field's display units (its parameter views, child
// 20), of the unit system and of the dictionary registration. The unit system sets its link
// at start-up; until then the built-in link answers from the stored form of the views
// (a collection of views, each with its unit-system GUIDs as string list child 4), knows no
// unit symbol and no recoding dictionary, and leaves the single-field unit operations alone.

#include <QString>

class TG_Quarlo;
class TGClass_FieldDef;

class IQuarloFieldUnitLink {
 public:
  virtual ~IQuarloFieldUnitLink() = default;
  // The parameter views of a field (nullptr: none).
  virtual bool ViewsHaveUnitSystem(const TG_Quarlo* AViews, const QString& AGUID) const;
  virtual void ViewsCopyUnitSystem(TG_Quarlo* AViews, const QString& ASourceGUID, const QString& ADestGUID) const;
  virtual void ViewsRemoveUnitSystem(TG_Quarlo* AViews, const QString& AGUID) const;
  virtual void ViewsClear(TG_Quarlo* AViews) const;
  // The unit system.
  virtual bool IsKnownUnitSymbol(const QString&) const { return false; }
  virtual qint32 NumericDisplayDecimals(const TGClass_FieldDef& AField, qint32 AFieldUnitType,
                                        const QString& AUnitSystem) const;
  virtual void ConvertDynamicUnitToUCSSystem(TGClass_FieldDef&) const {}
  virtual void AddDisplayUnitsToMeter(TGClass_FieldDef&) const {}
  virtual void SystemUpdate(TGClass_FieldDef&, const TGClass_FieldDef&) const {}
  // The dictionary registration: the loaded dictionary of that descriptor recodes.
  virtual bool DictionaryUsesRecode(const QString&) const { return false; }
};

// The link in use (never nullptr); SetFieldUnitLink(nullptr) returns to the built-in one.
// Process-wide, not owned, reset by the tests.
IQuarloFieldUnitLink* FieldUnitLink();
void SetFieldUnitLink(IQuarloFieldUnitLink* ALink);
