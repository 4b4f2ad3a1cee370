#pragma once
// The geotechnical ground model of a ground-mass object: model-wide input values, the
// analyses to run and the depth-ordered ground units, each with its bottom depth (as an
// input value with variations), ground type, ground behaviour and its own input values. A
// ground mass is a generator (entered by the user) or a result (read back from the
// calculation program); its location object's "OBJECTOPT" tells which.

#include <QString>
#include <QStringList>

#include "ground/description/TG_InputPropertiesValues.h"
#include "ground/description/TG_KelvorObjectAnalyses.h"
#include "objectmodel/Quarlo.Declare.h"

class QXmlStreamWriter;
class TGClass_KelvorO_GroundMass;
class TGClass_Table;
class IKelvorLocationObject;

// Input properties of the module configuration the ground units use.
inline const QString KelvorBottomDepthPropertyGUID = QStringLiteral("{C5B57EBD-231F-436F-B986-F24601D41B18}");
// The location object of a module object: its nearest owner that offers the interface.
IKelvorLocationObject* KelvorLocationOf(const TG_Quarlo* AObject);
// The location object's "OBJECTOPT" read as an integer is 1.
bool KelvorLocationIsGenerator(const TG_Quarlo* AObject);
// A new module object marks its location object as a generator ("OBJECTOPT" 1) with its GUID.
void KelvorMarkLocationAsNewGenerator(const TG_Quarlo* AObject, const QString& AGUID);
// Opens the exchange element of a module object: AElement for a result (with its variation
// and names), AElement + "Generator" for a generator (with whether it names the analysis
// objects); then its name and GUID.
void WriteKelvorObjectElementStart(QXmlStreamWriter& Writer, const QString& AElement, bool WriteAnalysisResult,
                                   bool UseInObjectIds, const QString& AVariationName, const QString& ATreeName,
                                   const QString& AFullName, const QString& AName, const QString& AGUID);
// AName checked as an XML element name of the exchange file; a clear error (message 10812)
// when it is none.
void CheckKelvorXMLElementName(const QString& AName);

class TGClass_KelvorO_GroundUnit : public TG_Quarlo {
  QUARLO_CLASS(TGClass_KelvorO_GroundUnit, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Real, 1, Bottom),
                        (String, 2, GroundType),
                        (String, 3, GroundBehaviour),
                        (Child, 4, InputPropertiesValues, TGClass_InputPropertiesValues),
                        (Child, 5, BottomVariant, TGClass_InputPropertyValue))
 public:
  // The rows; a bottom input made new takes the bottom with one decimal.
  void InitProperties() override;
  void InitRuntime() override;
  // Old behaviour names become codes, ground-type codes long texts; the copies of one
  // input value for two later inputs.
  void AfterInitClass() override;
  // "top unit to bottom unit(variation) type - behaviour"; the numbers alone are formatted.
  QString GetUserClassName() override;
  QString GetClipboardName() override;
  qint32 GetImageIndex() override { return 63; }
  quint16 GetClassChangeMsg() override { return 296; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  // The unit takes the place below its predecessor with a thickness of 1; the units below
  // move down by 1.
  void AfterAddCollectionItem() override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

  TGClass_KelvorO_GroundMass* GroundMass() const;
  bool IsGenerator() const;
  // The previous unit's bottom; 0 for the first unit or a unit without owner.
  double Top() const;
  TGClass_KelvorO_GroundUnit* PreviousUnit() const;
  TGClass_KelvorO_GroundUnit* NextUnit() const;
  QString GroundTypeName() const { return GroundType(); }
  // The long text of the behaviour code in the module's behaviour dictionary; "?" without.
  QString GroundBehaviourName() const;
  TGClass_InputPropertiesValues* GetInputPropertiesValues() const { return InputPropertiesValues(); }
  TGClass_InputPropertyValue* GetBottomVariant() const { return BottomVariant(); }

  // Raises "Property GMM_ZBOT not found!" when the module configuration lacks the bottom
  // depth; nothing without a module configuration.
  void PrepareGroundUnitProperties();
  void PrepareInputBottomDepth();
  void BottomValueChange(TGClass_InputPropertyValue* Sender, TG_Quarlo* SelectedObject);
  // Sets the bottom; with FDoRecalc the deeper units move by the same difference.
  void SetBottom(int PropertyIdent, double Value);
  void ShiftNextBottom(double Difference);
  // The behaviour names every analysis of the ground mass offers, by display order.
  void GetPossibleBehaviours(QStringList& List) const;
  bool HasPossibleBehaviour() const;
  void UNITS_GRAPHIC_UnitSystemConvert(const QString& AUnitSystem);
  // GroundUnitGenerator (generator form) or GroundUnit (result form).
  void KelvorXML(QXmlStreamWriter& Writer, bool WriteAnalysisResult) const;

  // --- run-time members
  bool FDoRecalc = true;
  bool HasConfigAnalysis = false;

 protected:
  TGClass_KelvorO_GroundUnit() = default;
};

class TGClass_KelvorO_GroundUnits : public TG_Quarlo {
  QUARLO_CLASS(TGClass_KelvorO_GroundUnits, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_KelvorO_GroundUnit, tcfb_SpecialButtonSet | tcfb_DisableMultiSelect))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 211; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  // A result's list shows no buttons.
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  // The deeper units move up by the thickness of the deleted one.
  void BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) override;

  QList<TGClass_KelvorO_GroundUnit*> Units() const;
  // The product over the units; 1 for an empty list.
  int GetVariationCount() const;
  void UNITS_GRAPHIC_UnitSystemConvert(const QString& AUnitSystem);

 protected:
  TGClass_KelvorO_GroundUnits() = default;
};

// The coordinates node of a generator whose object has coordinates; no data of its own.
class TGClass_KelvorO_Coordinates : public TG_Quarlo {
  QUARLO_CLASS(TGClass_KelvorO_Coordinates, TG_Quarlo)
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 94; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_KelvorO_Coordinates() = default;
};

class TGClass_KelvorO_GroundMass : public TG_Quarlo {
  QUARLO_CLASS(TGClass_KelvorO_GroundMass, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name, QStringLiteral("GM#")),
                    (String, 2, GUID, NewGuidText()),
                    (String, 3, Comment),
                    (Child, 4, KelvorO_Analyses, TGClass_KelvorO_Analyses, 1),
                    (Child, 5, KelvorO_GroundUnits, TGClass_KelvorO_GroundUnits, 2),
                    (String, 6, TreeName),
                    (Child, 7, GroundModelPropertiesValues, TGClass_InputPropertiesValues),
                    (String, 8, UnitSystemGUID, QStringLiteral("{023F5472-502D-4222-B303-084E59527B23}")),
                    (String, 9, VariationName),
                    (String, 10, FullName),
                    (String, 11, ConfigVersion))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  // A generator shows Name, a result TreeName; Name when that is empty.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 210; }
  void GObjectClassData_AfterLoad() override;
  void GObjectClassData_AfterCreate(bool CreateCopy) override;
  void GObjectClassData_SetName(const QString& NewName) override { SetName(NewName); }
  QString GObjectClassData_GetVersion() override { return ConfigVersion(); }
  void GObjectClassData_SetVersion() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void AfterAddCollectionItem() override;
  void TreeViewUI_CreateChildNodes() override;
  void AfterInitEditor() override;
  // A generator without analyses: 4232.
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

  // The children the object tree shows, in order.
  QList<TG_Quarlo*> TreeChildren() const;
  bool IsGenerator() const;
  void PrepareProperties();
  void PrepareGroundModelProperties();
  void PrepareGroundUnitProperties();
  void RefreshFieldContentOnSVObject();
  void SetupUnitSystem();
  void UNITS_GRAPHIC_UnitSystemConvert(const QString& AUnitSystem);
  int GetVariationCount() const;
  // GroundmassModelGenerator or, with WriteAnalysisResult, GroundmassModel.
  void KelvorXML(QXmlStreamWriter& Writer, bool UseGroundMassInAnalysisName, bool WriteAnalysisResult) const;

  TGClass_KelvorO_Analyses* GetKelvorO_Analyses() const { return KelvorO_Analyses(); }
  TGClass_KelvorO_GroundUnits* GetKelvorO_GroundUnits() const { return KelvorO_GroundUnits(); }
  TGClass_InputPropertiesValues* GetGroundModelPropertiesValues() const { return GroundModelPropertiesValues(); }
  TGClass_KelvorO_Coordinates* Coordinates() const;
  TGClass_Table* Q1GROOPTTable() const;

  // --- run-time members
  bool HasCoordinates = false;

 protected:
  TGClass_KelvorO_GroundMass() = default;

 private:
  TQuarloPtr<TG_Quarlo> FCoordinates;
  TQuarloPtr<TG_Quarlo> FQ1GROOPTTable;
};
