#pragma once
// Small persistent classes that hang off a measurement data type or are made from it: the
// groups of sub data types (they make a data type complex), the differences found when two
// data types are compared, the editor's load options, and the dynamic measurement data
// (result tables computed at run time for graphics).

#include <QString>

#include "base/Codes.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_OBJ.h"
#include "objecttypes/TG_Tables.h"

class TGClass_MeasurementDataTypes;
class TGClass_Table;

class TGClass_MeasurementDataTypeGroup : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MeasurementDataTypeGroup, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, GUID, NewGuidText()),
                    (String, 2, Name),
                    (String, 3, NotUsedDescriptor),
                    (Child, 4, MeasurementDataTypes, TGClass_MeasurementDataTypes))
 public:
  static constexpr quint16 ClassID = 1047;

  void InitHelp() override { SetHelpClassID(8892); }
  QString GetUserClassName() override;
  void SetUserClassName(const QString& AName) override { SetName(AName); }
  qint32 GetImageIndex() override { return 404; }
  void GetJSONExportPropertyNames(QStringList& AList) override;
  TG_Quarlo* NamedCollectionItems() override;
  void TreeViewUI_CreateChildNodes() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_MeasurementDataTypeGroup() = default;
};

class TGClass_MeasurementDataTypeGroups : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MeasurementDataTypeGroups, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_MeasurementDataTypeGroup))
 public:
  static constexpr quint16 ClassID = 1048;

  TGClass_MeasurementDataTypeGroup* Group(int Index) const;
  TGClass_MeasurementDataTypeGroup* AddGroup(const QString& AName);

  void InitHelp() override { SetHelpClassID(8892); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 403; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_MeasurementDataTypeGroups() = default;
};

enum TMeasurementDataTypeDiffType : quint8 {
  measdtdt_DataTypeMissing = 0,
  measdtdt_ParameterMissing = 1,
  measdtdt_ParameterUnitDiff = 2,
  measdtdt_ParameterLongNameDiff = 3,
};

class TGClass_MeasurementDataTypeDiff : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MeasurementDataTypeDiff, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, DataTypeDiffType, TMeasurementDataTypeDiffType),
                    (String, 2, DataTypeName),
                    (String, 3, SourceParameterName),
                    (String, 4, DiffDescription))
 public:
  static constexpr quint16 ClassID = 1007;
  TVariant GetSortValue() override;

 protected:
  TGClass_MeasurementDataTypeDiff() = default;
};

class TGClass_MeasurementDataTypeDiffs : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MeasurementDataTypeDiffs, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_MeasurementDataTypeDiff))
 public:
  static constexpr quint16 ClassID = 1008;

 protected:
  TGClass_MeasurementDataTypeDiffs() = default;
};

class TGClass_MeasurementDataTypeLoadOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MeasurementDataTypeLoadOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, UseTimeLineRuler, true),
                    (Int16, 2, InitiallyRecordCount, 5000),
                    (Bool, 3, BuildMesFrequency, true))
 public:
  static constexpr quint16 ClassID = 1319;

  void InitHelp() override { SetHelpClassID(10826); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 107; }

 protected:
  TGClass_MeasurementDataTypeLoadOptions() = default;
};

// The result tables of run-time computations for graphics (child 1, one table per dynamic
// data table). Stored forms written before the tables were kept load with none.
class TGClass_DynamicMeasurementData : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_DynamicMeasurementData, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, DynTables, TGClass_Tables))
 public:
  static constexpr quint16 ClassID = 897;

  // The result table of the last dollar macro of AGraphicMacro: each macro's text after
  // ">DYM:" (letter case ignored; the whole macro without the marker), cut before its first
  // ".", names a table of DynTables. nullptr when the text holds no macro or any macro names
  // no table.
  TGClass_Table* FindGraphicMacroTable(const QString& AGraphicMacro) const;
  void TreeViewUI_CreateChildNodes() override;

  // Every field of the table's structure becomes ">DYM:" + structure descriptor + "." + name.
  static void PrepareDynFieldNames(TGClass_Table& ATable);
  // Every field name becomes the text after its first "."; a name without "." becomes empty.
  static void ResetDynFieldNames(TGClass_Table& ATable);

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 71; }
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

 protected:
  TGClass_DynamicMeasurementData() = default;
};

#include "measurements/TG_MeasurementDataType.h"
