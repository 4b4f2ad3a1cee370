#pragma once
// One run of the digitising assistant: the state its steps share (the drawn geometry as WKT,
// the map, the object type and its table structures, how the project is chosen, the mapping
// of map-layer attributes to general-data fields) and the serializer that creates the new
// object in the project database, fills its general data and stores the geometry.
//
// The object the serializer creates is removed again when the serializer goes before the
// geometry was saved (a run closed or failed before Finish): the database never keeps an
// object of an abandoned run.
#include <QString>
#include <QStringList>

#include "gis/editor/EGIS_GeometryEditorModel.h"
#include "objectmodel/TG_OBJ.h"

class TGClass_EGIS_Map;
class TGClass_TableStructure;
class TGClass_Database;
class TGClass_QuarloObject;
class TGClass_DBData_Object;
class TGClass_Record;

enum TProjectAssignment : quint8 { pa_Manuel = 0, pa_FromMap = 1 };

// "The stored field mapping is damaged (line %d) and was not used."
inline constexpr quint16 QX_FieldMappingDamaged = 20730;

// Where the per-user choices of the digitising assistant are kept.
inline const QString DigiRegistryKey = QStringLiteral("ChildWindows\\EGIS");
inline const QString DigiFieldMappingSection = QStringLiteral("LastUsedFieldMapping");
inline constexpr quint8 DigiMaxFieldMappings = 255;

class TQuarloObjectSerialize {
 public:
  TQuarloObjectSerialize();
  // Removes an object created here whose geometry was not saved (errors are swallowed).
  ~TQuarloObjectSerialize();
  TQuarloObjectSerialize(const TQuarloObjectSerialize&) = delete;
  TQuarloObjectSerialize& operator=(const TQuarloObjectSerialize&) = delete;

  // Creates the object once: OBJECT_New, the new object initialised in its project, the
  // values of ValueReplaceList written, saved and loaded back. A failure after OBJECT_New
  // removes the object again and is raised again.
  void PrepareGeneralData();
  // The text into "GEOWKT" of the geometry table's one record, then the object saved and
  // DataSaved true; nothing without a geometry table.
  void SaveFinal(const QString& AWKTString);
  // Deletes the object created here from the database (OBJECT_Delete); nothing when none is
  // stored. Afterwards nothing is removed on destruction.
  void RemoveObject();

  QString AssignedPRJID;
  qint32 FAssignedLOCID = -1;
  TGClass_QuarloObject* QuarloObject() const { return FQuarloObject.get(); }
  TGClass_DBData_Object* DBDataObject() const { return FDBDataObject.get(); }
  bool DataSaved() const { return FDataSaved; }
  TGClass_TableStructure* GeometryTableStructure = nullptr;     // not owned
  TGClass_TableStructure* GeneralDataTableStructure = nullptr;  // not owned
  TGClass_Database* Database = nullptr;                         // not owned
  QString OTDescriptor;
  // "FIELD=value" lines, not owned; read only inside PrepareGeneralData.
  const QStringList* ValueReplaceList = nullptr;
  // The first record of the object's general-data table; nullptr without object or table.
  TGClass_Record* GENDATA_Record() const;

 private:
  TQuarloPtr<TGClass_QuarloObject> FQuarloObject;
  TQuarloPtr<TGClass_DBData_Object> FDBDataObject;
  bool FDataSaved = false;
  // The object FAssignedLOCID stands for exists in the database.
  bool FObjectStored = false;
};

class TGeometryEditorSessionVariables {
 public:
  TGeometryEditorSessionVariables() = default;
  TGeometryEditorSessionVariables(const TGeometryEditorSessionVariables&) = delete;
  TGeometryEditorSessionVariables& operator=(const TGeometryEditorSessionVariables&) = delete;

  QString WKTString;
  TGClass_EGIS_Map* QuarloMap() const { return FQuarloMap; }
  // Also sets the serializer's database to the map's.
  void SetQuarloMap(TGClass_EGIS_Map* AMap);
  // Lines "<caption> [<FIELD>] =<layer>.<attribute>"; FieldValues the same with the values
  // read from the map.
  QStringList FieldMappings;
  QStringList FieldValues;
  TQuarloObjectSerialize* QuarloObjectSerialize() { return &FSerialize; }
  TProjectAssignment ProjectAssignment = pa_Manuel;
  QString PRJIDFieldInMap;

  QString OTDescriptor() const { return FSerialize.OTDescriptor; }
  void SetOTDescriptor(const QString& Value) { FSerialize.OTDescriptor = Value; }
  TGClass_TableStructure* GeometryTableStructure() const { return FSerialize.GeometryTableStructure; }
  void SetGeometryTableStructure(TGClass_TableStructure* Value) { FSerialize.GeometryTableStructure = Value; }
  TGClass_TableStructure* GeneralDataTableStructure() const { return FSerialize.GeneralDataTableStructure; }
  void SetGeneralDataTableStructure(TGClass_TableStructure* Value) { FSerialize.GeneralDataTableStructure = Value; }
  // The geometry structure's supported geometries; none without it.
  TSupportedGeometries SupportedGeometries() const;

  // FieldMappings becomes AList, and the lines replace the stored mapping.
  void SaveFieldMappings(const QStringList& AList);
  // FieldMappings from the stored mapping ("FLD0", "FLD1", ... up to the first empty value,
  // at most 255 lines). A stored line without "=" or without a bracketed field name before
  // it raises QX_FieldMappingDamaged and leaves FieldMappings as it was.
  void InitFieldMappingsFromRegistry();
  // The general-data values for the new object: each line of FieldValues with a value
  // without ";" sets its bracketed field name to the value; then "EPSG" the code of the
  // map's viewer.
  void GetReplaceList(QStringList& AList) const;

 private:
  TGClass_EGIS_Map* FQuarloMap = nullptr;
  TQuarloObjectSerialize FSerialize;
};

// The name and value of a "name=value" line, split at its first "=".
void DigiSplitLine(const QString& ALine, QString& AName, QString& AValue);
// The layer and attribute of a mapping value "layer.attribute", split at its first "."; both
// empty without a ".".
void DigiSplitLayerField(const QString& AValue, QString& ALayer, QString& AField);
