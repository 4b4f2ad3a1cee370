#pragma once
// Object type variables: named entries of an object type whose kind (VarType) says what they
// mean (run-time values inserted by "%"-macros, default text macros per language, field
// formulas, grid columns, SQL orders, mask rules), the run-time variables added after every
// load and taken out before every store, the calculated location-type values and the fixed
// tables of run-time calculated parameters.

#include <QList>
#include <QString>

#include "objectmodel/Quarlo.Collections.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"

// An owner (up the chain) that is or belongs to an object type answers its object-type code.
class IQuarloObjectType {
 public:
  static constexpr const char* IID = "{8B41E2D7-5C3A-4F19-B6E0-2A7D9C4F1E83}";
  virtual ~IQuarloObjectType() = default;
  virtual QString GetObjectTypeCode() const = 0;
};

enum TLocVarCalcMacroType : quint8 {
  cmt_macro = 0,
  cmt_autocharid = 1,
  cmt_dbusername = 2,
  cmt_now = 3,
  cmt_clear = 4,
  cmt_WUserName = 5,
};

inline constexpr quint16 QX_ObjectTypeParameter = 8782;
// The class identifier of the object-type comparison.
inline constexpr qint32 QuarloClassID_Compare_ObjectType = 1532;

// True for the kinds whose language is packed into the stored VarType.
bool IsLanguageBoundObjectTypeVarKind(qint32 AKind);

class TGClass_ObjectTypeVar : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ObjectTypeVar, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((String, 1, Descriptor),
                        (String, 2, DisplayNamePlain),
                        (Int32, 3, VarType),
                        (String, 4, ObjectTypeVarValue),
                        (Child, 5, DisplayName_LocalizeStrings, TGClass_LocalizeStrings),
                        (Int16, 6, VarLanguage))
 public:
  static constexpr quint16 ClassID = 816;

  QString GetDisplayNameCLDefault() const;
  QString GetDisplayNameUILocalized() const;
  QString GetDisplayNameIPLocalized() const;
  QString DisplayNameCLDefault() const { return GetDisplayNameCLDefault(); }
  QString ParameterListName() const;
  TLocVarCalcMacroType GetCalcMacroType() const;
  bool OverwriteValue() const;
  bool TranslateMacro() const;
  bool ObjectChangeCalculation() const;

  void InitProperties() override;
  void AfterInitClass() override;
  void BeforeTGStore() override;
  void AfterTGStore() override;
  QString GetUserClassName() override { return GetDisplayNameCLDefault(); }
  QString GetClassKey() override { return Descriptor(); }
  void GetJSONExportPropertyNames(QStringList& AList) override;
  void CollectionItemFromRecord(TG_Quarlo* SourceRecord) override;
  bool CollectionCompareItemID(QString& ID) override;
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_ObjectTypeVar() = default;

 private:
  void SplitLanguage();
};

// The frame key of a variables collection that belongs to an object-type comparison.
class TGFrame_ObjectTypeVarsCompare : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_ObjectTypeVarsCompare, TG_Quarlo)
 protected:
  TGFrame_ObjectTypeVarsCompare() = default;
};

class TGClass_ObjectTypeVars : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ObjectTypeVars, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_ObjectTypeVar))
 public:
  static constexpr quint16 ClassID = 817;

  TGClass_ObjectTypeVar* Var(int Index) const;
  int VarCount() const { return Count(); }
  // Appends a variable (no check for an existing descriptor).
  TGClass_ObjectTypeVar* AddVar(const QString& ADescriptor, qint32 AVarType, const QString& AValue,
                                const QString& ADisplayName = QString());
  TGClass_ObjectTypeVar* FindVar(const QString& ADescriptor) const;

  // Frees every item of kind VarType whose value, read as an integer (0 when it is none),
  // equals VarValue.
  void DeleteObjectTypeVar(qint32 VarType, qint32 VarValue);
  void AddRuntimeObjectTypeVars();
  void DeleteRuntimeObjectTypeVars();
  TGClass_ObjectTypeVar* FindFLDMACROVar(const QString& ADestinationField) const;
  bool FindDefaultMacro(const QString& ATableDescriptor, bool AIsMainTab, qint32 AVarType,
                        qint32 AVarLanguage, QString& AResultValue) const;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 64; }
  // The run-time variables leave the list for a comparison: from the first BeginCompare to
  // the matching EndCompare, however deeply the comparisons nest (each level asks again).
  void BeginCompare() {
    if (FCompareDepth++ == 0) DeleteRuntimeObjectTypeVars();
  }
  void EndCompare() {
    if (FCompareDepth > 0 && --FCompareDepth == 0) AddRuntimeObjectTypeVars();
  }
  void Compare_BeforeCompare() override { BeginCompare(); }
  void Compare_AfterCompare() override { EndCompare(); }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void TreeViewUI_CreateChildNodes() override;
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;

 protected:
  TGClass_ObjectTypeVars() = default;

 private:
  int FCompareDepth = 0;
  TGClass_ObjectTypeVar* AddRuntimeVar(qint32 VarType, qint32 VarValue, const QString& ADescriptor,
                                       const QString& AText);
  TGClass_ObjectTypeVar* AddRuntimeVarFromResource(qint32 VarType, qint32 VarValue,
                                                   const QString& ADescriptor, quint16 AResourceID);
  bool HasOwnerOfLayerDescriptionType() const;
};

// ---------------------------------------------------------------------------------------
// Calculated location-type values: filled by the caller for one layer, sample or filter.

class TLTO_CalculatedLocTypeVar {
 public:
  TLTO_CalculatedLocTypeVar(qint32 AID, const QString& AValue) : ID(AID), Value(AValue) {}
  qint32 ID = 0;
  QString Value;
};

class TLTO_CalculatedLocTypeVars : public TQuarloObjectCollectionBase<TLTO_CalculatedLocTypeVar> {
 public:
  TLTO_CalculatedLocTypeVars();

  void SetLAYERInfo(double HG, double LG, double NN, double Angle, quint8 Decimals);
  void SetPRBInfo(double HG, double LG, double NN, double Angle, quint8 Decimals);
  void SetFILInfo(double HG, double LG, double NN, double Angle, quint8 Decimals);
  QString GetValue(qint32 ID) const;
  bool HasValue(qint32 ID) const { return !GetValue(ID).isEmpty(); }

  TLTO_CalculatedLocTypeVar* LTLayerMaecht = nullptr;
  TLTO_CalculatedLocTypeVar* LTLayerVon = nullptr;
  TLTO_CalculatedLocTypeVar* LTLayerBis = nullptr;
  TLTO_CalculatedLocTypeVar* LTLayerVonNN = nullptr;
  TLTO_CalculatedLocTypeVar* LTLayerBisNN = nullptr;
  TLTO_CalculatedLocTypeVar* LTLayerVAngle = nullptr;
  TLTO_CalculatedLocTypeVar* LTLayerBAngle = nullptr;
  TLTO_CalculatedLocTypeVar* LTLayerVAngleNN = nullptr;
  TLTO_CalculatedLocTypeVar* LTLayerBAngleNN = nullptr;
  TLTO_CalculatedLocTypeVar* LTSysInvVNN = nullptr;
  TLTO_CalculatedLocTypeVar* LTSysInvBNN = nullptr;
  TLTO_CalculatedLocTypeVar* LTSysInvVAngle = nullptr;
  TLTO_CalculatedLocTypeVar* LTSysInvBAngle = nullptr;
  TLTO_CalculatedLocTypeVar* LTSysInvVAngleNN = nullptr;
  TLTO_CalculatedLocTypeVar* LTSysInvBAngleNN = nullptr;
  TLTO_CalculatedLocTypeVar* LTSysAsbVNN = nullptr;
  TLTO_CalculatedLocTypeVar* LTSysAsbBNN = nullptr;
  TLTO_CalculatedLocTypeVar* LTSysAsbLen = nullptr;
  TLTO_CalculatedLocTypeVar* LTSysAsbVAngle = nullptr;
  TLTO_CalculatedLocTypeVar* LTSysAsbBAngle = nullptr;
  TLTO_CalculatedLocTypeVar* LTSysAsbVAngleNN = nullptr;
  TLTO_CalculatedLocTypeVar* LTSysAsbBAngleNN = nullptr;

 private:
  TLTO_CalculatedLocTypeVar* NewItem(qint32 AID);
};

// ---------------------------------------------------------------------------------------
// Run-time calculated parameters that report and chart parameter trees offer.

struct TLTO_RuntimeCalculatedParam {
  const char* MacroVarName;
  char VarType;      // field type letter: 'C', 'N' or 'D'
  quint8 VarUnit1;   // field length
  quint8 VarUnit2;   // decimals
  quint16 LongnameRes;
};

struct TLTO_RuntimeCalculatedParamTable {
  const TLTO_RuntimeCalculatedParam* Rows;
  int Count;
};

// Statistics of a measurement parameter (group message 3722).
TLTO_RuntimeCalculatedParamTable LTO_MesParamCalculatedParams();
// Sieve parameters (group message 5413) and presieve (5695): the same rows.
TLTO_RuntimeCalculatedParamTable LTO_GrainSieveParams();
TLTO_RuntimeCalculatedParamTable LTO_GrainPresieveParams();
// Hydrometer (5427), calculated (3308 in report tables, 3598 in grain-size charts), additional (5674).
TLTO_RuntimeCalculatedParamTable LTO_GrainHydrometerParams();
TLTO_RuntimeCalculatedParamTable LTO_GrainCalculatedParams();
TLTO_RuntimeCalculatedParamTable LTO_GrainAdditionalParams();
