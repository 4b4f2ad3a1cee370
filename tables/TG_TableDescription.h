#pragma once
// The description of a table: descriptor, display names, table type, option bits and the
// extended options (supported geometries, project options of a main table).

#include <QString>

#include "objectmodel/TG_OBJ.h"

class TGClass_LocalizeStrings;
class TVariant;

enum TGeometryMode : quint8 { gmPoint = 0, gmMultipoint = 1, gmLine = 2, gmPolygon = 3 };
using TSupportedGeometries = quint8;  // bits of TGeometryMode
constexpr TSupportedGeometries GeometryBit(TGeometryMode M) { return TSupportedGeometries(1u << M); }

enum TMesPointRegType : quint8 { mprt_Unknown = 0, mprt_LocReg = 1, mprt_FilReg = 2, mprt_PrbReg = 3 };

// True for an empty or null variant and for an empty text.
bool VarIsBlank(const TVariant& V);

class TGClass_TableExtOption_Geometry : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TableExtOption_Geometry, TG_Quarlo)
 public:
  static constexpr quint16 ClassID = 1527;
  bool SupportsPoint() const { return GetPVBoolean(1); }
  void SetSupportsPoint(bool V) { SetPVBoolean(1, V); }
  bool SupportsLine() const { return GetPVBoolean(2); }
  void SetSupportsLine(bool V) { SetPVBoolean(2, V); }
  bool SupportsMultiPoint() const { return GetPVBoolean(3); }
  void SetSupportsMultiPoint(bool V) { SetPVBoolean(3, V); }
  bool SupportsPolygon() const { return GetPVBoolean(4); }
  void SetSupportsPolygon(bool V) { SetPVBoolean(4, V); }
  void InitProperties() override;
  void GetJSONExportPropertyNames(QStringList& AList) override;

 protected:
  TGClass_TableExtOption_Geometry() = default;
};

class TGClass_TableExtOption_MainTab : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TableExtOption_MainTab, TG_Quarlo)
 public:
  static constexpr quint16 ClassID = 1680;
  bool ShowProjectsInUniqueLocationIDDatabases() const { return GetPVBoolean(1); }
  void SetShowProjectsInUniqueLocationIDDatabases(bool V) { SetPVBoolean(1, V); }
  QString ProjectNameField() const { return GetPVString(2); }
  void SetProjectNameField(const QString& V) { SetPVString(2, V); }
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 99; }

 protected:
  TGClass_TableExtOption_MainTab() = default;
};

class TGClass_TableExtOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TableExtOptions, TG_Quarlo)
 public:
  static constexpr quint16 ClassID = 1528;
  TGClass_TableExtOption_Geometry* TableExtOption_Geometry() const;
  TGClass_TableExtOption_MainTab* TableExtOption_MainTab() const;
  TSupportedGeometries GetSupportedGeometries() const;
  void InitProperties() override;
  void GetJSONExportPropertyNames(QStringList& AList) override;

 protected:
  TGClass_TableExtOptions() = default;
};

class TGClass_TableDescription : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TableDescription, TG_Quarlo)
 public:
  static constexpr quint16 ClassID = 329;

  QString Tab_Desc() const { return GetPVString(1); }
  void SetTab_Desc(const QString& V) { SetPVString(1, V); }
  QString Tab_Name() const { return GetPVString(2); }
  void SetTab_Name(const QString& V) { SetPVString(2, V); }
  quint32 Tab_Opt() const { return GetPVWord32(3); }
  void SetTab_Opt(quint32 V) { SetPVWord32(3, V); }
  quint16 Tab_Type() const { return GetPVWord16(4); }
  void SetTab_Type(quint16 V) { SetPVWord16(4, V); }
  quint16 Tab_Language() const { return GetPVWord16(5); }
  void SetTab_Language(quint16 V) { SetPVWord16(5, V); }
  QString Tab_InvestigationType() const { return GetPVString(6); }
  void SetTab_InvestigationType(const QString& V) { SetPVString(6, V); }
  TGClass_LocalizeStrings* DisplayName_LocalizeStrings() const;
  TGClass_TableExtOptions* Tab_ExtOptions() const;

  bool AllwaysShowContentDecimals = false;  // run-time

  // Option bits of Tab_Opt.
  bool IsMainTab() const { return GetItemOption(3, 0); }
  bool IsSEP1Compatible() const { return GetItemOption(3, 1); }
  void SetIsSEP1Compatible(bool V) { SetItemOption(3, 1, V); }
  bool NullBasedLayers() const { return GetItemOption(3, 2); }
  bool CanPrintDIN4022() const { return GetItemOption(3, 3); }
  bool AllowEdit() const { return !GetItemOption(3, 4); }
  bool UnVisible() const { return GetItemOption(3, 5); }
  bool AllowDeleteRecord() const { return !GetItemOption(3, 6); }
  void SetAllowDeleteRecord(bool V) { SetItemOption(3, 6, !V); }
  bool AllowInsertRecord() const { return !GetItemOption(3, 7); }
  void SetAllowInsertRecord(bool V) { SetItemOption(3, 7, !V); }
  bool LayerHasComponents() const { return GetItemOption(3, 8); }
  bool HasHistory() const { return GetItemOption(3, 9); }
  bool IsClassData() const { return GetItemOption(3, 10); }
  bool IsCalculated() const { return GetItemOption(3, 11); }
  bool AllowNegativeLayerDepth() const { return GetItemOption(3, 12); }
  bool CalcLayerFromDepth() const { return GetItemOption(3, 13); }

  // Derived from the table type and the options.
  bool IsLayerDataTable() const { return Tab_Type() == 2 || Tab_Type() == 19; }
  bool IsLayerDataTableWithComponents() const { return IsLayerDataTable() && LayerHasComponents(); }
  bool CalculateLayerFromDepth() const { return IsLayerDataTableWithComponents() && CalcLayerFromDepth(); }
  bool IsObjectGroundDescription() const { return Tab_Type() == 2 && IsClassData(); }
  bool HasClassData() const { return IsClassData(); }
  bool IsEGISGeometryData() const { return Tab_Type() == 34; }
  bool CanHaveUnits() const;

  QString DisplayNameCLDefault() const;
  QString DisplayNameIPLocalized();
  QString DisplayNameDesc() const;
  QString GetInvTypeDesc() const;
  TMesPointRegType GetInvTypeRegType() const;
  static QString GetTabTypeAsString(quint16 AType);
  // The investigation type padded with "?" to three characters (nothing is stored).
  QString CorrectInvType() const;
  // Clears the object-type definitions cache of the nearest owner that has one; false.
  bool DescriptorDuplicate();

  void InitProperties() override;
  void AfterInitClass() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  void GetJSONExportPropertyNames(QStringList& AList) override;

 protected:
  TGClass_TableDescription() = default;
};
