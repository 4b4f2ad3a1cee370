#pragma once
// The object data access of a project database: loads one location object with all or some
// of its tables, the data-sequence values stored as blobs, the class data stored as blobs
// and the geometry rows, and keeps a shared cache of object-type definitions for the objects
// it hands out. Holds no per-object state; one instance can serve several databases.
// User-interface thread only.

#include <QString>

#include "objectmodel/Quarlo.Declare.h"
#include "objecttypes/TG_ObjectTypeDefinitionsCache.h"
#include "objecttypes/TG_ObjectTypeServices.h"
#include "tables/TG_Interfaces.h"

class TGClass_Database;
class TGClass_ProjectParams;
class TQXODatabase;
class TGClass_QuarloObject;
class TGClass_QuarloObjectsCache;
class TGClass_TableStructure;

// Load options (bits).
enum TObjectLoadOptionBit : quint8 {
  oblopt_bit_LockMeasurementPoints = 0,
  oblopt_bit_LoadTabsDictionaries = 1,
  oblopt_bit_RemoveParameterViews = 2,
  oblopt_bit_NoRegisterDictionaries = 3,
  oblopt_bit_WithoutGeneralDataDefaults = 4,
};
using TObjectLoadOptionSet = quint8;

inline constexpr quint16 QX_LoadObject = 2364;         // Load object
inline constexpr quint16 QX_DataSequences = 2171;      // Data sequences
inline constexpr quint16 QX_ObjectCouldNotOpen = 2014;  // The object could not be opened.
inline constexpr quint16 QX_UnitSystemUnknown = 8713;  // Unknown unit system %s. ...
inline constexpr quint16 QX_ObjectTypeNotDefined = 1928;  // The object type %s is not defined in the system.

class TGClass_DBData_Object : public TG_Quarlo, public IQuarloObjectTypeDefinitionsCache {
  QUARLO_CLASS(TGClass_DBData_Object, TG_Quarlo)
 public:
  static constexpr quint16 ClassID = 1340;
  void InitRuntime() override;
  void FreeRuntime() override;

  // IQuarloObjectTypeDefinitionsCache: forwards to the own cache (nothing without one).
  void ClearObjectTypeDefinitionsCache() override;
  TGClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(TGClass_ObjectTypeDefinitions* ASourceDefinition,
                                                                   quint8 ACacheOptions, QString& AResultGUID) override;
  TGClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(const QString& AGUID) override;

  // Creates the definitions cache and the objects cache (run-time children).
  void InitQuarloObjectsCache();
  TGClass_QuarloObjectsCache* QuarloObjectsCache() const { return FQuarloObjectsCache.get(); }
  TGClass_ObjectTypeDefinitionsCache* ObjectTypeDefinitionsCache() const { return FObjectTypeDefinitionsCache.get(); }

  // Fills AQuarloObject (new and empty, created for ADatabase) with the stored object: only
  // the table types of ALoadTabs (empty: all), none of ASkipTabs. Any failure is raised
  // with the detail line "The object could not be opened."; the caller frees the object.
  void OBJECT_LoadData(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject, const QString& AProjectID,
                       qint32 AObjectID, const TLTO_TabSet& ALoadTabs, const TLTO_TabSet& ASkipTabs,
                       TObjectLoadOptionSet AObjectLoadOptions, const QString& AUnitSystem);
  void OBJECT_LoadData(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject, const QString& AProjectID,
                       qint32 AObjectID, const TLTO_TabSet& ALoadTabs, const TLTO_TabSet& ASkipTabs);
  void OBJECT_LoadData(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject, const QString& AProjectID,
                       qint32 AObjectID);
  // Loads the data-sequence values of an object loaded without them, once.
  void OBJECT_CheckLoadDataSeqData(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject);

  // Reads the general data of a loaded object again: for each general-data table the object
  // holds with a first record, the values of the first stored row go into that record.
  void OBJECT_RefreshGeneralDataFromDatabase(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject);

  // Reads the object's tables of pool APool ("LOC_" or "DEF_"); true when a table had rows.
  bool OBJECT_ReadTables(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject, const TLTO_TabSet& ALoadTabs,
                         const TLTO_TabSet& ASkipTabs, const QString& APool);

  // --- new objects and the table writer (TG_DBData_ObjectWrite.cpp)
  // --- end of new objects and the table writer

  // --- location defaults and BISBAY layers (TG_DBData_ObjectDefaults.cpp)
  // The defaults of a project are the general data of the pseudo object 9999 in the "DEF_"
  // tables; they become the fields' default values (Field_Def) in the database's definitions.
  static constexpr qint32 DefaultsObjectID = 9999;
  // Initialises QuarloObject (new, for ADatabase) as the defaults object of AProjectID and
  // reads its general data from the "DEF_" tables; true when a row was found. Any error
  // answers false.
  bool LOCDEF_LoadDefaults(TGClass_Database& ADatabase, const QString& AProjectID, const QString& ObjectDescriptor,
                           TGClass_QuarloObject& QuarloObject);
  // The general-data values of QuarloObject become the default values of the fields from
  // the third on of the type's general-data structures; WithStore writes them as the
  // project's defaults too (errors of the write are passed on).
  void LOCDEF_SetDefaults(TGClass_Database& ADatabase, const QString& AProjectID, TGClass_QuarloObject& QuarloObject,
                          bool WithStore);
  // The project's defaults into the database's definitions of the type, read at most once
  // per project in a row; a project without defaults gets the system library's.
  void LOCDEF_GetDefaults(TGClass_Database& ADatabase, const QString& AObjectDescriptor, const QString& AProjectID);
  // The type registered with its linked types, then LOCDEF_GetDefaults.
  void LOCDEF_NeedDefaults(TGClass_Database& ADatabase, const QString& AObjectDescriptor, const QString& AProjectID);
  // The project's name, author, report number, title, client and geographic zone stored as
  // the "Q1BORLOG" defaults of the project; every error is swallowed.
  void LOCDEF_PrepareFirstQ1BORLOGDefaults(TGClass_Database& ADatabase, const TGClass_ProjectParams& AProjectParams);

  // How OBJECT_MarkLockedINV looks at the measuring points.
  enum TPJO_LockInvMode : quint8 { lim_OnLoad = 0, lim_OnRuntime = 1 };
  // Sets the lock type of the records of the measuring-point tables (6, 29) and the sample
  // table (9): measurements before documents; with lim_OnRuntime also of the piezometer
  // category tables.
  void OBJECT_MarkLockedINV(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                            TPJO_LockInvMode ALockInvMode);

  // The statements of the BISBAY layers (the key values bound to "?"): the type rows of a
  // master key and the layer rows of a type row, for "BOBISBAY" or any other object type.
  static QString BISBAY_TypeRowsSelect(const TQXODatabase& ALink);
  static QString BISBAY_LayerRowsSelect(const TQXODatabase& ALink, bool ABOBISBAY);
  // --- end of location defaults

  // --- deletion, result objects, measuring-point names and layer versions
  // (TG_DBData_ObjectDelete.cpp, TG_DBData_ObjectKelvor.cpp, TG_DBData_ObjectMesPoints.cpp)
  // --- end of deletion and result objects

 protected:
  TGClass_DBData_Object() = default;

  // --- private parts of the table writer
  // --- end of private parts of the table writer
  // --- private parts of the location defaults
  // The customer-system defaults of a first object of that type; every error is swallowed.
  void LOCDEF_PrepareFirstHOLT_WXPDefaults(TGClass_Database& ADatabase, const TGClass_ProjectParams& AProjectParams,
                                           const QString& AObjectType);
  // Replaces the project's stored defaults (LOCID 9999) by the general data of the object,
  // in the "DEF_" tables of the structures that have defaults fields, in one transaction.
  void LOCDEF_StoreDefaults(TGClass_Database& ADatabase, const QString& AProjectID, TGClass_QuarloObject& QuarloObject);
  QString LOCDEF_DefaultsProjectID(TGClass_Database& ADatabase, const QString& AProjectID) const;
  // The layer description, SEP3 titles and layers of a BISBAY database (TG_DBData_Object.cpp).
  void OBJECT_ReadBISBAYLayers(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject);
  // --- end of private parts of the location defaults
  // --- private parts of deletion and result objects
  // --- end of private parts of deletion and result objects

 private:
  void OBJECT_ReadTable(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject, TGClass_TableStructure& AStructure,
                        const QString& ACondition, const QString& APool, bool& AResult);
  void OBJECT_ReadDataSequenceBlobs(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject);
  void OBJECT_ReadClassData(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject, const QString& APool);
  void OBJECT_ReadClassDataTable(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                 TGClass_TableStructure& AStructure, const QString& APool);
  void OBJECT_ReadGeometryTable(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                TGClass_TableStructure& AStructure, const QString& ACondition, const QString& APool);

  TQuarloPtr<TGClass_ObjectTypeDefinitionsCache> FObjectTypeDefinitionsCache;
  TQuarloPtr<TGClass_QuarloObjectsCache> FQuarloObjectsCache;
};
