#pragma once
// The unit systems in which an object's values are shown: the units of the database,
// metric, US customary (the three predefined systems, always first in the global holder)
// and the systems a user defines. Data types, object types and the geotechnical
// configuration map their fields to a unit per unit-system GUID; this list names the
// systems. The user's systems are kept in "QUARLOUNITSSYSTEMS.SYS" of the system library
// folder and travel with exported system data.

#include <QString>
#include <QStringList>

#include "base/Codes.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_ValueLists.h"

class TGClass_MeasurementDescription;
class TGClass_ObjectTypeDefinitions;

inline const QString MetricUnitSystemGUID = QStringLiteral("{75B31B90-E720-4986-83C8-099AAD85F1A7}");
inline const QString USCustomaryUnitSystemGUID = QStringLiteral("{F412F2A9-8189-475C-A65E-4F7525829927}");
inline constexpr int PredefinedUnitSystemCount = 3;
inline constexpr const char* UserUnitSystemsFileName = "QUARLOUNITSSYSTEMS.SYS";

// The unit mappings of the geotechnical configuration, as the unit-system list changes
// them. The geotechnical module installs its configuration here; nullptr: none.
class IQuarloGeotechnicalUnitMappings {
 public:
  virtual ~IQuarloGeotechnicalUnitMappings() = default;
  virtual void CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID) = 0;
  virtual void RemoveUnitSystem(const QString& AGUID) = 0;
};
void SetGeotechnicalUnitMappings(IQuarloGeotechnicalUnitMappings* AMappings);
IQuarloGeotechnicalUnitMappings* GeotechnicalUnitMappings();

class TGClass_UnitSystem : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UnitSystem, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, GUID, NewGuidText()),
                    (Child, 2, Name, TGClass_LocalizeStrings),
                    (String, 3, CreatedBy))
 public:
  static constexpr quint16 ClassID = 1265;

  // The name in the user-interface language, else English, German, Dutch, the first text.
  QString CurrentName() const;
  // Whether the owning list counts the GUID as predefined; false without an owner.
  bool IsPredefinedUnitSystem() const;
  // Mapped by the system measurement description or the system object-type definitions.
  bool IsMapped() const;
  bool IsMapped(TGClass_MeasurementDescription* AMeasurementDescription) const;
  bool IsMapped(const TGClass_ObjectTypeDefinitions* AObjectTypeDefinitions, const QStringList& AObjectTypeList) const;
  // The database units and every mapped system can be chosen.
  bool CanSelect() const { return GUID().isEmpty() || IsMapped(); }

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 509; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  // A new GUID, the name prefixed with "Copy of" in every language that has a text, and
  // the source's unit mappings copied to the new GUID.
  void AfterUserDuplicateCollectionItem(TG_Quarlo* ASourceClass) override;
  // CreatedBy must not be empty ("The entry may not be empty!").
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_UnitSystem() = default;
};

class TGClass_UnitSystems : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UnitSystems, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_UnitSystem))
 public:
  static constexpr quint16 ClassID = 1278;

  TGClass_UnitSystem* UnitSystemAt(int AIndex) const;
  int UnitSystemCount() const { return int(ItemCount()); }

  // Every unit system in collection order, named in exactly the user-interface language
  // (no fallback), with the system as object; positions equal collection indexes.
  void GetAsList(TStrings& AList, bool ACanSelectOnly) const;
  // Inserts database units, metric and US customary at the front, in this order.
  void AddPredefinedUnitSystems();
  // One of the first three items has exactly this GUID (empty: the database units).
  bool IsPredefinedUnitSystem(const QString& aguid) const;
  TGClass_UnitSystem* FindUnitSystem(const QString& aguid) const;
  int GetIndex(const QString& aguid) const;
  QString GetUnitGUID(int AIndex) const;

  void InitHelp() override {}
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 509; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  bool BeforeUserDuplicateCollectionItem(TG_Quarlo* AItem) override;
  bool EnableDeleteCollectionItem(TG_Quarlo* Item) override;
  bool CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) override;
  // Removes the item's unit mappings from the system measurement description, the system
  // object-type definitions and the geotechnical configuration.
  void BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) override;

 protected:
  TGClass_UnitSystems() = default;
};

class TGClass_UnitSystemsHolder : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_UnitSystemsHolder, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, UnitSystems, TGClass_UnitSystems))
 public:
  static constexpr quint16 ClassID = 1279;

  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

  void InitPreDefinedUnitSystems() { UnitSystems()->AddPredefinedUnitSystems(); }
  // Frees the first three items (the predefined systems), which the list must hold.
  void DonePreDefinedUnitSystems();
  // The user class name of the system with this GUID; empty when none.
  QString GetUnitSystemName(const QString& AUnitSystem) const;
  // Adds to AFileName (kept when it exists) the user systems of this holder that the
  // description (or the listed object types) map; true when the file was written.
  bool ExportUsedUnitSystems(TGClass_MeasurementDescription* AMeasurementDescription, const QString& AFileName);
  bool ExportUsedUnitSystems(const TGClass_ObjectTypeDefinitions* AObjectTypeDefinitions,
                             const QStringList& AObjectTypeList, const QString& AFileName);
  // Takes over the systems of ASourceFile whose GUIDs this holder does not know and writes
  // the user systems to ATargetFile when it took any; nothing without ASourceFile.
  void ImportUnitSystems(const QString& ASourceFile, const QString& ATargetFile);
  // Writes the user systems (positions from 3 on) to AFileName; the file is written whole
  // or not at all (a failed write keeps the old file).
  void SaveUserUnitSystems(const QString& AFileName);

  QString GetUserClassName() override;

 protected:
  TGClass_UnitSystemsHolder() = default;

 private:
  template <typename TUsed>
  bool ExportUsed(const QString& AFileName, TUsed AUsed);
};

// The global holder: made on first use with the predefined systems, then the user systems
// of "QUARLOUNITSSYSTEMS.SYS" in the system library folder (when there is one).
TGClass_UnitSystemsHolder* GlobalUnitSystemsHolder();
// Frees the global holder (the core stop; the tests reset it).
void FreeGlobalUnitSystemsHolder();
// Whether the global holder knows the unit system (the object loader's check).
bool UnitSystemKnown(const QString& AUnitSystem);
