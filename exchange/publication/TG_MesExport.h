#pragma once
// The measurement-data export (1249): the records of one measurement data type of every
// measuring point of a node, with the object columns in front (project, location,
// coordinates, the filter or sample level where there is one), columns dropped by the user's
// options, into one workbook, one table of a database file or one CSV file. The last choices
// are kept in the user's settings.

#include <QString>
#include <QStringList>
#include <functional>

#include "exchange/publication/TG_ExportOptions.h"
#include "exchange/publication/TG_PublicationElements.h"  // TExportFileFormat
#include "exchange/publication/TG_PublicationMethods.h"
#include "measurements/TG_MeasurementDataType.h"
#include "tables/TG_TableDescription.h"  // TMesPointRegType

class TGClass_FieldDef;
class TGClass_Selectors;
class TGClass_Table;

// One measuring point of a run.
struct TMesExportObject {
  QString INVID;
  QString VisName;
  bool InFilterRegistry = false;
  bool InSampleRegistry = false;
  // The selectors that restrict its loaded records (a measurement selection's); not owned.
  const TGClass_Selectors* Selectors = nullptr;
};

// What the export reads of the database; the defaults read the node's database, tests give
// doubles.
struct TMesExportSource {
  // The root data type of the descriptor in the database's measurement description.
  std::function<const TGClass_MeasurementDataType*(const QString& ADescriptor)> DataType;
  // The registry of a measuring point by its investigation type.
  std::function<TMesPointRegType(const QString& AINVID)> RegType;
  // The loaded records of the data type for one measuring point (sorted by depth), those the
  // selectors keep when there are any; nullptr or an empty table when it has none.
  std::function<TQuarloPtr<TGClass_Table>(const TGClass_MeasurementDataType& AType, const QString& AINVID,
                                          const TGClass_Selectors* ASelectors)>
      Records;
  // A table of a system structure ("LOCREG", "FILREG"); its fields give the object columns.
  std::function<TQuarloPtr<TGClass_Table>(const QString& AStructure)> Structure;
  // A depth column of those structures (ZCOORDB, ZCOORDE, INVZBEG, INVZEND) takes the units
  // of the depth registry.
  std::function<void(TGClass_FieldDef& AField)> DepthUnits;
  // The first row of the fields (comma-separated) of a registry table ("LOC_LOCREG",
  // "LOC_FILREG", "LOC_PRBREG") for the measuring point; empty when there is none.
  std::function<QStringList(const QString& ATable, const QString& AFields, const QString& AINVID)> Row;
};

class TGClass_PublicationMethodExportMES : public TGClass_PublicationMethod {
  QUARLO_CLASS(TGClass_PublicationMethodExportMES, TGClass_PublicationMethod)
  QUARLO_PROPERTIES((String, 6, DataTypeDescriptor), (Enum, 7, OutputFormat, TExportFileFormat, meff_Excel),
                    (Byte, 8, ExportIdFields, 0), (Child, 9, ExportOptions_Excel, TGClass_ExportOptions_Excel),
                    (Child, 10, ExportOptions_Access, TGClass_ExportOptions_Access),
                    (Child, 11, ExportOptions_CSV, TGClass_ExportOptions_CSV), (String, 14, UnitSystem),
                    (Byte, 15, ExportObjectFields, 1), (Byte, 16, ExportVisName, 0))
 public:
  qint32 ExportCount = 0;
  // Whether the last run wrote its file: false for an unknown data type, a table the user
  // would not replace, a cancelled run or an error.
  bool Exported = false;
  TQuarloPtr<TGClass_MeasurementDataType> ParameterSelection;
  TMesExportSource Source;

  void AfterInitClass() override;
  bool GetExecuteEnabled() override;
  void Execute() override;
  qint32 MethodVUID() override { return 26; }
  QString GetUserClassName() override;
  void InitHelp() override { SetHelpClassID(10605); }
  void InitRuntime() override;
  void FreeRuntime() override;

  // The export table of one measuring point (steps: load, column list, object columns,
  // removal, units, display name); nullptr when it has no records.
  TQuarloPtr<TGClass_Table> ObjectTable(const TGClass_MeasurementDataType& AType, const TMesExportObject& AObject,
                                        bool ALevelFlag);
  // The measuring points of the node with the level flag; false when the node gives none.
  bool NodeObjects(QList<TMesExportObject>& AObjects, bool& ALevelFlag, bool& AIsQuery);

 protected:
  TGClass_PublicationMethodExportMES() = default;

 private:
  void WriteExcel(const TGClass_MeasurementDataType& AType);
  bool WriteAccess(const TGClass_MeasurementDataType& AType);  // false when the user keeps an existing table or cancels
  void WriteCSV(const TGClass_MeasurementDataType& AType);
  void SaveSettings();
  TMesExportSource DefaultSource();
};
