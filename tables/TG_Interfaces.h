#pragma once
// Interfaces that owners of table descriptions may offer (found with ParentSupports).

#include <QString>

// The record interface (one row of an in-memory table) is declared with the dictionaries,
// below this folder, because the parameter views of a field's display units read and write
// records through it; the table record implements it.
#include "dictionaries/Quarlo.RecordInterface.h"

class TGClass_ObjectTypeDefinitions;
class TG_Quarlo;

// The shared cache of object-type definitions of an owner (a loaded object, a database).
class IQuarloObjectTypeDefinitionsCache {
 public:
  static constexpr const char* IID = "{3C0E5B7A-41D2-4E6F-9A18-7B2D4C6E8F01}";
  virtual ~IQuarloObjectTypeDefinitionsCache() = default;
  virtual void ClearObjectTypeDefinitionsCache() = 0;
  // A cached copy of ASourceDefinition (stored when no equal copy is cached yet) and its
  // GUID in AResultGUID.
  virtual TGClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(
      TGClass_ObjectTypeDefinitions* ASourceDefinition, quint8 ACacheOptions, QString& AResultGUID) = 0;
  virtual TGClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(const QString& AGUID) = 0;
};

class IQuarloFieldDefs;
class TGClass_TableStructure;

// What an in-memory table offers to code that must not depend on the table class (the
// database layer's readers and writers). The records and field definitions it hands out stay
// owned by the table.
class IQuarloTable {
 public:
  static constexpr const char* IID = "{0886CB9C-5753-484B-B8D9-3081C0CB02D8}";
  virtual ~IQuarloTable() = default;
  // Appends a record with that record id.
  virtual IQuarloRecord* AppendRecord_Intf(qint32 ARecordID) = 0;
  // The record at an index; the collection's range error outside the table.
  virtual IQuarloRecord* GetRecord_Intf(int AIndex) = 0;
  virtual int GetRecordCount() const = 0;
  virtual void DeleteRecord(int AIndex) = 0;
  // The first record whose value in the field is exactly AValue; nullptr when none.
  virtual IQuarloRecord* FindRecordByFieldValue(int AFieldIndex, const QString& AValue) = 0;
  virtual void ClearRecords() = 0;
  // The field definitions of the table's structure; nullptr when they offer no interface.
  virtual IQuarloFieldDefs* GetFieldDefs_Intf() = 0;
};

// A loaded object (a location) that provides the structures of the tables it owns: a table
// without a structure of its own asks the nearest owner that implements this interface.
class IQuarloObject {
 public:
  static constexpr const char* IID = "{52B311AC-4ACF-4B01-9259-B18505BFD4AA}";
  virtual ~IQuarloObject() = default;
  // The data structure of that table descriptor in the object's type, or nullptr. The
  // structure stays owned by the object type definitions; the table does not copy it.
  virtual TGClass_TableStructure* GetTableStructure_Intf(const QString& ATableDescriptor) = 0;
  // Takes the values of the listed fields from a record of a grid's general-data table into
  // the object's general data. The three arguments are a record, a table and an identifier
  // list; anything else raises the interface error.
  virtual void GENDATA_UpdateRecordFromGrid(TG_Quarlo* AGridRecord, TG_Quarlo* AGridTable, TG_Quarlo* AFieldsIDList) = 0;
};

// ---- What the macro parser reads from the subsystems above the tables. The parser is handed
// these at start-up or by its caller; each one that is missing leaves its kind of parameter
// unresolved (a missing value), never an error.

class TGClass_Table;
class TGClass_Record;
class TGClass_FieldDefs;
enum TQuarloFieldType : quint8;

// The configuration parameters of a database, kept apart by namespace. A caller names the
// namespace it reads (the GIS point-value function reads "EGIS", the layer queries "QLQ");
// the connection settings (server, user, password) belong to no namespace that the parser
// reads, so a rule text can never reach them.
class IQuarloParserDatabase {
 public:
  virtual ~IQuarloParserDatabase() = default;
  // The value of AName in ANamespace; empty when there is none.
  virtual QString ParserConfigurationParameter(const QString& ANamespace, const QString& AName) = 0;
  // APath with the program root macro ($%QUARLOROOT$) replaced by the program-data folder.
  virtual QString ParserReplaceRootMacro(const QString& APath) = 0;
};

// The loaded geological object of the record being evaluated.
class IQuarloParserObject {
 public:
  virtual ~IQuarloParserObject() = default;
  // The database the object belongs to; nullptr for an object of no database.
  virtual IQuarloParserDatabase* ParserDatabase() = 0;
  // The object's loaded table of that table descriptor, or nullptr.
  virtual TGClass_Table* ParserFindTable(const QString& ATableDescriptor) = 0;
  // The general-data content of a field (empty when the object has none).
  virtual QString ParserGeneralDataContent(const QString& AFieldName) = 0;
  // AText with its macros expanded in the current translation language and unit system,
  // by the general data (ARecord nullptr) or by the record; AFieldType receives the field
  // type the expansion reports.
  virtual QString ParserTranslate(const QString& AText, TGClass_Record* ARecord, TQuarloFieldType& AFieldType) = 0;
  // Loads the object's data sequences (when it belongs to a database).
  virtual void ParserLoadDataSequences() = 0;
  // The object's design-profile table of that profile name, prepared; nullptr when none.
  virtual TGClass_Table* ParserDesignProfileTable(const QString& AProfileName) = 0;
  virtual qint32 ParserObjectID() = 0;
  virtual QString ParserProjectID() = 0;
  // The table type of a table descriptor in the object's type; -1 when unknown.
  virtual int ParserTableTypeOf(const QString& ATableDescriptor) = 0;
  // Whether the object holds a table of that table type (types 0 to 255).
  virtual bool ParserHoldsTableType(int ATableType) = 0;
  // The greatest depth / the number of records in the object's table of that type.
  virtual double ParserMaxTableDepth(int ATableType) = 0;
  virtual int ParserTableRecordCount(int ATableType) = 0;
  // The layer-query result for the record (file, operation, operation id); false when the
  // query cannot be run.
  virtual bool ParserLayerQueryValue(const QString& AFileName, int AOperation, int AOperationID,
                                     TGClass_Record* ARecord, QString& AResult) = 0;
  // A message of the parser for the user (the object's parser-message event).
  virtual void FireParserMessage(const QString& AMessage) = 0;
};

// The object type definitions as the parser reads them, with the GIS file layers they keep
// open between calls.
class IQuarloParserObjectTypes {
 public:
  virtual ~IQuarloParserObjectTypes() = default;
  // The object type's first data structure of that table type / of that table name; nullptr
  // when none. The structure stays owned by the definitions.
  virtual TGClass_TableStructure* ParserStructureByTableType(const QString& AObjectType, int ATableType) = 0;
  virtual TGClass_TableStructure* ParserStructureByName(const QString& AObjectType, const QString& ATableName) = 0;
  // The value of AFieldName at the point (X, Y in code AEPSG) of the GIS file, read from the
  // layer kept open for the file (opened and kept on the first call), numbers written with
  // "."; false when there is no value or the file cannot be read.
  virtual bool ParserGISPointValue(const QString& AFileName, const QString& AFieldName, double AX, double AY,
                                   int AEPSG, QString& AValue) = 0;
};

// The GIS services of the map model.
class IQuarloParserGIS {
 public:
  virtual ~IQuarloParserGIS() = default;
  // The point converted from ASourceEPSG to ADestEPSG; false when it cannot be converted.
  virtual bool ParserConvertCoordinates(int ASourceEPSG, int ADestEPSG, double& AX, double& AY) = 0;
  // Whether the point lies in the bounding box (APolygon false) or the area polygon of its
  // code's area of use; false when that cannot be decided.
  virtual bool ParserValidateEPSGPoint(int AEPSG, double AX, double AY, bool APolygon, bool& AInside) = 0;
};

// The graphic layouts of the graphic document.
class IQuarloParserLayouts {
 public:
  virtual ~IQuarloParserLayouts() = default;
  // The area classification of the record by a graphic layout file (loaded and prepared for
  // the call); false when the layout cannot classify.
  virtual bool ParserLayoutAreaClassification(const QString& ALayoutFile, TGClass_Record* ARecord,
                                              QString& AResult) = 0;
};

// The GIS services and graphic layouts a macro parser starts with (not owned): the map model
// and the graphic documents set them where they register their classes; nullptr until then.
// A caller may set others on the parser.
void SetDefaultParserGIS(IQuarloParserGIS* AGIS);
IQuarloParserGIS* DefaultParserGIS();
void SetDefaultParserLayouts(IQuarloParserLayouts* ALayouts);
IQuarloParserLayouts* DefaultParserLayouts();

// The measurement data types as the parser reads them.
class IQuarloParserMeasurements {
 public:
  virtual ~IQuarloParserMeasurements() = default;
  // The field definitions of a data type (three letters); nullptr when the type is unknown.
  virtual TGClass_FieldDefs* ParserDataTypeFieldDefs(const QString& ADataType) = 0;
  // The descriptor of the data type's parent; empty for a data type that is no child.
  virtual QString ParserParentDataType(const QString& ADataType) = 0;
};
