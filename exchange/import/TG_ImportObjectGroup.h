#pragma once
// The object-group import: the rows of an outside table are matched against the locations of
// a database through linked fields, and every location found becomes a member of a new
// object group. The configuration (data source, field links, options) is a class stream
// with the identifier "QUARLO-IMPORTOBJECTGROUPCFG" 1.0, kept by the import dialog as an
// ".IOG" file. The linked table's descriptor and every field name reach SQL only as checked
// SQL names; the project is a bound value.

#include <QString>
#include <QStringList>
#include <memory>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

class TGClass_Database;
class TGClass_GQResult;

class TGClass_ImportObjectGroupDataSource : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ImportObjectGroupDataSource, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, TableName), (Bool, 2, FirstLineHeader, true),
                    (String, 3, DateFormat, DefaultImportGroupDateFormat()))
 public:
  static constexpr quint16 ClassID = 1336;
  // The locale's date pattern ("DD", "MM", "YYYY" in its order, its separator).
  static QString DefaultImportGroupDateFormat();

 protected:
  TGClass_ImportObjectGroupDataSource() = default;
};

class TGClass_ImportObjectGroupObjectLink : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ImportObjectGroupObjectLink, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, TableDesc), (Child, 2, LinkItems, TGClass_Table, 2))
 public:
  static constexpr quint16 ClassID = 1337;
  void InitRuntime() override;
  void FreeRuntime() override;

  // The link fields' structure "GROUPIMPORTOBJECTLINK": long name, field name, source field.
  void EnsureLinkStructure();
  // The linkable fields of the chosen table: a copy without RECID, LOCTYPE, PHYSFILE,
  // OPT_PARAM, LOCKINFO and EPSG; nullptr clears them.
  void SetupTableFields(const TGClass_FieldDefs* ATableFields);
  bool HasParameter(const QString& AParameter) const;
  bool HasParameterDataSource(const QString& AParameterDataSource) const;
  QString GetTableFieldName(const QString& AParameterDataSource) const;
  QString GetDataSourceFieldName(const QString& AFieldName) const;
  void AddLink(const TGClass_FieldDef& AFieldDef, const QString& AParameterDataSource);
  void AddLink(const QString& AParameterDestination, const QString& AParameterDataSource);
  bool IsValidLink(const TGClass_Record& ALink) const;
  // For each linkable field without a link the first unlinked source field of the same name
  // or long name (any case); true when a link was added.
  bool AutoLink();
  bool DeleteInvalid();

  QStringList DataSourceItems;  // the source file's field names
  TGClass_FieldDefs* TableFields() const { return FTableFields.get(); }

 protected:
  TGClass_ImportObjectGroupObjectLink() = default;

 private:
  TQuarloPtr<TGClass_FieldDefs> FTableFields;
};

class TGClass_ImportObjectGroupOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ImportObjectGroupOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, MatchCaseSensitive, true))
 public:
  static constexpr quint16 ClassID = 1338;

 protected:
  TGClass_ImportObjectGroupOptions() = default;
};

// The result states of a row.
inline constexpr int ImportObjectGroupState_One = 1;
inline constexpr int ImportObjectGroupState_Several = 2;
inline constexpr int ImportObjectGroupState_None = 3;

// The view filters of the result (no field: all rows).
struct TImportObjectGroupFilter {
  const char* FieldName;
  int Code;
  quint16 LongText;
};
inline constexpr TImportObjectGroupFilter ImportObjectGroupFilters[] = {
    {"", 0, 5195}, {"IMPOBJECTGROUPSTATE", 1, 4488}, {"IMPOBJECTGROUPSTATE", 2, 4499}, {"IMPOBJECTGROUPSTATE", 3, 4503}};

class TGClass_ImportObjectGroup : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_ImportObjectGroup, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, DataSource, TGClass_ImportObjectGroupDataSource, 1),
                    (Child, 2, ObjectLink, TGClass_ImportObjectGroupObjectLink, 2),
                    (Child, 3, Options, TGClass_ImportObjectGroupOptions, 3))
 public:
  static constexpr quint16 ClassID = 1335;
  void InitRuntime() override;
  void FreeRuntime() override;
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

  // Matches the rows of AImportTable against the locations of ADatabase (of the project
  // AProjectID when given) into ImportData.
  void BuildImportData(TGClass_Database& ADatabase, const TGClass_Table* AImportTable, const QString& AProjectID);
  // Adds the found locations to AResultGroup (the new group's result) and writes the
  // protocol. AGroupName names the group in it.
  void ExecuteImportData(const QString& AImportFileName, TGClass_GQResult& AResultGroup, const QString& AGroupName);

  TGClass_Table* ImportData() const { return FImportData.get(); }
  QStringList ImportProtocol;
  int StateFieldIndex = -1;
  bool ObjectsFounded = false;
  int QueryFieldCount() const { return FQueryFieldCount; }
  const TRecordMatchItems& RecordMatchItems() const { return FRecordMatchItems; }

 protected:
  TGClass_ImportObjectGroup() = default;

 private:
  TGClass_Database* FDatabase = nullptr;
  TRecordMatchItems FRecordMatchItems;
  TQuarloPtr<TGClass_Table> FImportData;
  int FQueryFieldCount = 0;
};
