/*
 * Declares the stored properties of a table description and the small questions asked of them. The
 * description owns a number of option bits packed into one word, a table type, and child objects
 * for localized names and extended options; the extended options in turn hold the geometry flags
 * and the main table settings. Inline accessors read single bits, and the derived tests combine
 * them with the table type, so a change of type or option shows at the next call without any
 * refresh.
 */
#pragma once
// The description of a table: descriptor, display names, table type, option bits and the
// extended options (supported geometries, project options of a main table).

#include <QString>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "objectmodel/TG_ValueLists.h"

class TVariant;

// The values are bit positions for GeometryBit, so renumbering them changes the meaning of every
// mask built from them.
enum TGeometryMode : quint8 { gmPoint = 0, gmMultipoint = 1, gmLine = 2, gmPolygon = 3 };
using TSupportedGeometries = quint8;  // bits of TGeometryMode
// gmLine, for example, gives 1 << 2 = 4. The mask type has eight bits, so a mode above 7 would be
// lost in the conversion.
constexpr TSupportedGeometries GeometryBit(TGeometryMode M) { return TSupportedGeometries(1u << M); }

// The unknown value is what GetInvTypeRegType returns for table types without a registration of
// their own.
enum TMesPointRegType : quint8 { mprt_Unknown = 0, mprt_LocReg = 1, mprt_FilReg = 2, mprt_PrbReg = 3 };

// True for an empty or null variant and for an empty text.
bool VarIsBlank(const TVariant& V);

// The property numbers do not follow TGeometryMode: line is property 2 but bit 2 (value 4), and
// multipoint is property 3 but bit 1. GetSupportedGeometries therefore maps each flag by name.
class TGClass_TableExtOption_Geometry : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TableExtOption_Geometry, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, SupportsPoint),
                    (Bool, 2, SupportsLine),
                    (Bool, 3, SupportsMultiPoint),
                    (Bool, 4, SupportsPolygon, true))
 public:
  static constexpr quint16 ClassID = 1527;
  void GetJSONExportPropertyNames(QStringList& AList) override;

 protected:
  // The protected constructor keeps code outside the class hierarchy from creating an object
  // directly; this holds for the other classes below too.
  TGClass_TableExtOption_Geometry() = default;
};

class TGClass_TableExtOption_MainTab : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TableExtOption_MainTab, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, ShowProjectsInUniqueLocationIDDatabases),
                    (String, 2, ProjectNameField))
 public:
  static constexpr quint16 ClassID = 1680;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 99; }

 protected:
  TGClass_TableExtOption_MainTab() = default;
};

// Both children can be absent as far as readers are concerned, so GetSupportedGeometries tests the
// geometry child before using it.
class TGClass_TableExtOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TableExtOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, TableExtOption_Geometry, TGClass_TableExtOption_Geometry),
                    (Child, 2, TableExtOption_MainTab, TGClass_TableExtOption_MainTab))
 public:
  static constexpr quint16 ClassID = 1528;
  TSupportedGeometries GetSupportedGeometries() const;
  void GetJSONExportPropertyNames(QStringList& AList) override;

 protected:
  TGClass_TableExtOptions() = default;
};

// Tab_Opt is property 3, and that number is the first argument of every option accessor below.
// Renumbering the property means changing all of them.
class TGClass_TableDescription : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TableDescription, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Tab_Desc),
                    (String, 2, Tab_Name),
                    (Word32, 3, Tab_Opt),
                    (Word16, 4, Tab_Type),
                    (Word16, 5, Tab_Language),
                    (String, 6, Tab_InvestigationType),
                    (Child, 7, DisplayName_LocalizeStrings, TGClass_LocalizeStrings),
                    (Child, 8, Tab_ExtOptions, TGClass_TableExtOptions))
 public:
  static constexpr quint16 ClassID = 329;

  // Not among the properties above, so AssignRuntime has to copy it explicitly.
  bool AllwaysShowContentDecimals = false;  // run-time

  // Option bits of Tab_Opt.
  bool IsMainTab() const { return GetItemOption(3, 0); }
  bool IsSEP1Compatible() const { return GetItemOption(3, 1); }
  void SetIsSEP1Compatible(bool V) { SetItemOption(3, 1, V); }
  bool NullBasedLayers() const { return GetItemOption(3, 2); }
  bool CanPrintDIN4022() const { return GetItemOption(3, 3); }
  // The bit stands for the prohibition. With Tab_Opt at 0, editing, deleting and inserting are all
  // allowed.
  bool AllowEdit() const { return !GetItemOption(3, 4); }
  bool UnVisible() const { return GetItemOption(3, 5); }
  bool AllowDeleteRecord() const { return !GetItemOption(3, 6); }
  // The value is negated to match the getter: passing false sets bit 6 and so forbids deletion.
  void SetAllowDeleteRecord(bool V) { SetItemOption(3, 6, !V); }
  bool AllowInsertRecord() const { return !GetItemOption(3, 7); }
  // Negated like the deletion setter; passing true clears bit 7.
  void SetAllowInsertRecord(bool V) { SetItemOption(3, 7, !V); }
  bool LayerHasComponents() const { return GetItemOption(3, 8); }
  bool HasHistory() const { return GetItemOption(3, 9); }
  bool IsClassData() const { return GetItemOption(3, 10); }
  bool IsCalculated() const { return GetItemOption(3, 11); }
  bool AllowNegativeLayerDepth() const { return GetItemOption(3, 12); }
  bool CalcLayerFromDepth() const { return GetItemOption(3, 13); }

  // Derived from the table type and the options.
  bool IsLayerDataTable() const { return Tab_Type() == 2 || Tab_Type() == 19; }
  // The components bit alone says nothing; it counts only for the layer types 2 and 19.
  bool IsLayerDataTableWithComponents() const { return IsLayerDataTable() && LayerHasComponents(); }
  // Needs three things together: type 2 or 19, bit 8 and bit 13. A type 16 table with both bits
  // set still gives false.
  bool CalculateLayerFromDepth() const { return IsLayerDataTableWithComponents() && CalcLayerFromDepth(); }
  // Narrower than IsLayerDataTable, since type 19 does not qualify even with the class data bit
  // set.
  bool IsObjectGroundDescription() const { return Tab_Type() == 2 && IsClassData(); }
  // The same bit as IsClassData under a second name, whatever the table type.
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

  void AfterInitClass() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  void GetJSONExportPropertyNames(QStringList& AList) override;

 protected:
  TGClass_TableDescription() = default;
};
