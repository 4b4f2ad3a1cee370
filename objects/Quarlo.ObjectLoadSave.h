#pragma once
// The order in which a location object is loaded from and saved to its project database.
// The database's object data access implements IQuarloObjectStore (the reads and writes
// themselves); these two routines keep the order the object relies on and wrap every
// failure as "The object could not be opened." (2014) or "... saved." (2017).

#include <QString>
#include <QStringList>

#include "objects/TG_QuarloObject.h"
#include "objects/TG_UnitSystems.h"

using TObjectLoadOptions = quint8;  // bits of TObjectLoadOption
using TPJO_SaveLOCOptions = quint8;  // bits of TPJO_SaveLOCOption
constexpr TObjectLoadOptions ObjectLoadBit(TObjectLoadOption o) { return TObjectLoadOptions(1u << o); }
constexpr TPJO_SaveLOCOptions SaveLOCBit(TPJO_SaveLOCOption o) { return TPJO_SaveLOCOptions(1u << o); }

// Message 8713: "Unknown unit system %s. Please check your template configuration."
inline constexpr quint16 QX_UnknownUnitSystem = 8713;

// The registry row of one object.
struct TObjectRegistryItem {
  QString ObjectType;
  QString CreateDate;
  qint32 Options = 0;
};

class IQuarloObjectStore {
 public:
  virtual ~IQuarloObjectStore() = default;
  // Loading, in the order OBJECT_LoadData calls them.
  virtual TObjectRegistryItem FetchRegistryItem(const QString& AProjectID, quint32 AObjectID) = 0;
  virtual void PrepareLinkedObjectTypes(const QString& AObjectType, const QStringList& ASkipTabs,
                                        TObjectLoadOptions AOptions) = 0;
  virtual void ReadGeneralDataDefaults(const QString& AObjectType) = 0;
  virtual QString ProjectGUID(const QString& AProjectID) = 0;
  virtual const TGClass_ObjectTypeDefinitions* ObjectTypeDefinitions() = 0;
  // Reads the object's tables ("LOC_" prefix) into its DataTables.
  virtual void LoadTables(TGClass_QuarloObject& AObject, const QStringList& ALoadTabs, const QStringList& ASkipTabs) = 0;
  // The unit system is known to the global unit-system holder.
  virtual bool UnitSystemExists(const QString& AUnitSystem) { return UnitSystemKnown(AUnitSystem); }
  virtual void ConvertUnits(TGClass_QuarloObject& AObject, const QString& AUnitSystem, bool ARemoveParameterViews) = 0;
  virtual void LockMeasurementPoints(TGClass_QuarloObject& AObject) = 0;
  // Saving.
  virtual void SetSaveFailedFlag(bool AFailed) = 0;
  virtual void WriteRegistryRow(TGClass_QuarloObject& AObject) = 0;
  virtual void UpdateTableDefinitions(TGClass_QuarloObject& AObject) = 0;
  virtual void WriteTables(TGClass_QuarloObject& AObject, TPJO_SaveLOCOptions AOptions) = 0;
};

// Loads the object (project AProjectID, number AObjectID); EQuarloError 2014 with the
// cause attached on any failure.
void OBJECT_LoadData(IQuarloObjectStore& AStore, TGClass_QuarloObject& AObject, const QString& AProjectID,
                     quint32 AObjectID, const QStringList& ALoadTabs, const QStringList& ASkipTabs,
                     TObjectLoadOptions AOptions, const QString& AUnitSystem);
// Saves the object; false when slo_CalcUpdateFlags found nothing to save. EQuarloError 2017
// with the cause attached on any failure (the save-failed flag stays set then).
bool OBJECT_SaveData(IQuarloObjectStore& AStore, TGClass_QuarloObject& AObject, TPJO_SaveLOCOptions AOptions);
