#pragma once
// Input parameter definitions of the geotechnical module: what kind of value a parameter
// takes (number, text, date, file name), its numeric definitions per unit with ranges and
// defaults, its text and file-name definitions, the input variants it allows, its hiding
// conditions, and the references through which analysis definitions name it.

#include <QString>
#include <QStringList>

#include "base/Codes.h"
#include "dictionaries/TG_Dictionary.h"
#include "ground/description/TG_KelvorUnits.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValidInfo.h"
#include "tables/TG_FieldDefs.h"

enum TInputPropertyType : quint8 { iptp_numeric, iptp_text, iptp_date, iptp_filename };
// The input variant of a value. ipnt_listAllButton is only an argument that asks for all
// pickup items.
enum TInputPropertyVariationType : quint8 {
  ipnt_constant,
  ipnt_list,
  ipnt_increment,
  ipnt_statistic,
  ipnt_novalue,
  ipnt_auto,
  ipnt_listAllButton
};
// The kind of a text parameter: free text, a list of texts, the long texts of a dictionary.
enum TInpPropTp : quint8 { tipt_Simple, tipt_Enum, tipt_Dict };
enum TInputPropertyFileType : quint8 { ipfnt_In, ipfnt_Out };
enum TInputPropertyDependenceType : quint8 { iptdt_hide };
enum TPropRefSeriesValueCheck : quint8 {
  prrsvch_none,
  prrsvch_increase,
  prrsvch_decrease,
  prrsvch_increase_equal,
  prrsvch_decrease_equal
};
enum TPropAutomaticType : quint8 { prautot_without, prautot_all, prautot_mixed };

class TGClass_InputProperty;

// Exact number comparisons of the module: no tolerance; a NaN equals only a NaN and lies
// below every number.
bool KelvorSameNumber(double a, double b);
bool KelvorLess(double a, double b);
inline bool KelvorLessEqual(double a, double b) { return KelvorLess(a, b) || KelvorSameNumber(a, b); }

// The lines of an enumeration text: split at CR and LF, trimmed, empty lines dropped.
QStringList KelvorEnumerationLines(const QString& AEnumeration);

// --- the numeric definition for one unit -------------------------------------------------

class TGClass_InputPropertyNumeric : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InputPropertyNumeric, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, PropertyUnit),
                    (Byte, 2, Decimals),
                    (Real, 3, MinValue),
                    (Real, 4, MaxValue),
                    (Real, 5, MinValueWarning),
                    (Real, 6, MaxValueWarning),
                    (Real, 7, DefaultValue),
                    (Real, 8, SpinIncrement, 1.0),
                    (String, 9, Enumeration),
                    (Enum, 10, DefaultInputType, TInputPropertyVariationType, ipnt_constant),
                    (Bool, 11, AllowInputTypeConstant, true),
                    (Bool, 12, AllowInputTypeList),
                    (Bool, 13, AllowInputTypeIncrement),
                    (Bool, 14, AllowInputTypeStatistic),
                    (String, 15, StatisticTypes),
                    (Bool, 16, EditProfile),
                    (String, 17, ProfileParam),
                    (Bool, 18, WithoutDefaultValue),
                    (String, 19, PropertyUnitGUID),
                    (String, 20, PropertyUnitSystemGUIDs),
                    (Bool, 21, AllowInputTypeNoValue),
                    (Bool, 22, DoNotCountVariations),
                    (String, 23, DefaultValueList),
                    (Bool, 24, AllowInputTypeAuto),
                    (Bool, 25, MinValueExclude),
                    (Bool, 26, MaxValueExclude),
                    (Bool, 27, MinValueWarningExclude),
                    (Bool, 28, MaxValueWarningExclude))
 public:
  // "[" + short name + "]" of the unit PropertyUnitGUID names in the enclosing module
  // configuration; message 3444 otherwise.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  // Applies only when the nearest input parameter is numeric: 7326 (range), 4218 (no
  // variant), 4219 (default variant not allowed), 4220 (statistics without kinds).
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

  TInputPropertyVariationType GetDefaultInputType() const { return DefaultInputType(); }

  // True when Enumeration has a line left after trimming; List (when given) gets the lines.
  bool HasEnumerations(QStringList* List) const;
  // MinValue or MaxValue is not 0.
  bool HasErrorRange() const;
  // A warning range lies inside the valid range and differs from it.
  bool HasWarningRange() const;
  // The names and objects of the parameters of the enclosing module configuration.
  void GetKelvorParameters(TStrings& List) const;
  // The parameter of the enclosing module configuration that ProfileParam names.
  TGClass_InputProperty* GetProfileInputProperty() const;
  void GetKelvorUnitSystemGUIDsList(QStringList& GUIDList) const;
  // Membership in PropertyUnitSystemGUIDs, ignoring case.
  bool HasKelvorUnitSystemGUID(const QString& UnitSystemGUID) const;

 protected:
  TGClass_InputPropertyNumeric() = default;
};

// The alternative numeric definitions for other units.
class TGClass_InputPropertyNumerics : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InputPropertyNumerics, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_InputPropertyNumeric, tcfb_SpecialButtonSet | tcfb_DisableMultiSelect))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  // Only the collection's own items.
  bool EnableDeleteCollectionItem(TG_Quarlo* Item) override;
  // The owning parameter's primary definition first (sort id 1), then the alternatives
  // (sort ids 2, 3 ...), in the tree and in the list alike.
  void TreeViewUI_CreateChildNodes() override;
  void ListViewUI_AddClasses(TG_Quarlo* ListViewClasses) override;
  QList<TGClass_InputPropertyNumeric*> Definitions() const;
  // The primary definition and the alternatives in that order, sort ids set.
  QList<TGClass_InputPropertyNumeric*> ShownDefinitions();

 protected:
  TGClass_InputPropertyNumerics() = default;
};

// --- the text definition ------------------------------------------------------------------

class TGClass_InputPropertyString : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InputPropertyString, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Enumeration),
                    (Enum, 2, PropertyType, TInpPropTp, tipt_Enum),
                    (Int32, 3, PropertyLength, 80),
                    (Child, 4, Dictionary, TGClass_Dictionary),
                    (String, 5, DefaultValue),
                    (Enum, 6, DefaultInputType, TInputPropertyVariationType, ipnt_constant),
                    (Bool, 7, AllowInputTypeConstant, true),
                    (Bool, 8, AllowInputTypeList),
                    (Bool, 9, AllowInputTypeNoValue),
                    (Bool, 10, AllowInputTypeAuto))
 public:
  // The dictionary's description takes the owning parameter's GUID and description; a
  // default standard 0 becomes 9 inside a module configuration, else 1.
  void AfterInitClass() override;
  void InitHelp() override {}
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  // The dictionary's node, for the tipt_Dict kind only.
  void TreeViewUI_CreateChildNodes() override;
  // Applies only when the nearest input parameter is a text: 4218, 4219.
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

  bool HasEnumerations(QStringList* List) const;
  TInpPropTp GetPropertyType() const { return PropertyType(); }
  TGClass_Dictionary* GetDictionary() const { return Dictionary(); }
  TInputPropertyVariationType GetDefaultInputType() const { return DefaultInputType(); }

 protected:
  TGClass_InputPropertyString() = default;
};

class TGClass_InputPropertyFileName : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InputPropertyFileName, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, FileType, TInputPropertyFileType, ipfnt_In),
                    (String, 2, FileExtensions),
                    (Bool, 3, AllowInputTypeNoValue))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  TInputPropertyFileType GetFileType() const { return FileType(); }

 protected:
  TGClass_InputPropertyFileName() = default;
};

// --- hiding conditions --------------------------------------------------------------------

class TGClass_InputPropertyDependence : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InputPropertyDependence, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name),
                    (Enum, 2, PropertyDependenceType, TInputPropertyDependenceType, iptdt_hide),
                    (String, 3, Expression))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 325; }
  TInputPropertyDependenceType GetPropertyDependenceType() const { return PropertyDependenceType(); }

 protected:
  TGClass_InputPropertyDependence() = default;
};

class TGClass_InputPropertyDependencies : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InputPropertyDependencies, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_InputPropertyDependence, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 326; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_InputPropertyDependencies() = default;
};

// --- one input parameter -----------------------------------------------------------------

class TGClass_InputProperty : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InputProperty, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, PropertyGUID, NewGuidText()),
                    (String, 2, MacroName),
                    (String, 3, Description),
                    (Enum, 4, PropertyType, TInputPropertyType, iptp_numeric),
                    (Child, 5, NumericDefinitions, TGClass_InputPropertyNumeric),
                    (Child, 6, StringDefinitions, TGClass_InputPropertyString),
                    (String, 7, XMLName),
                    (Child, 8, FileNameDefinitions, TGClass_InputPropertyFileName),
                    (Child, 9, NumericsDefinitions, TGClass_InputPropertyNumerics),
                    (Bool, 10, EditParameterGroup),
                    (String, 11, ParameterGroupParams),
                    (String, 12, ParameterGroupName),
                    (Child, 13, Dependencies, TGClass_InputPropertyDependencies),
                    (String, 14, Hint),
                    (Child, 15, FieldDef, TGClass_FieldDef))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void AfterAddCollectionItem() override;
  // The node of the type's definition (numeric: the alternatives and the field
  // definition; text: the text definition; file name: its definition; date: none), then
  // the hiding conditions.
  void TreeViewUI_CreateChildNodes() override;

  TInputPropertyType GetPropertyType() const { return PropertyType(); }
  TGClass_InputPropertyNumeric* GetNumericDefinitions() const { return NumericDefinitions(); }
  TGClass_InputPropertyString* GetStringDefinitions() const { return StringDefinitions(); }
  TGClass_InputPropertyFileName* GetFileNameDefinitions() const { return FileNameDefinitions(); }
  TGClass_InputPropertyNumerics* GetNumericsDefinitions() const { return NumericsDefinitions(); }
  TGClass_InputPropertyDependencies* GetDependencies() const { return Dependencies(); }
  TGClass_FieldDef* GetFieldDef() const { return FieldDef(); }

  // Numeric with a primary definition that edits a depth profile.
  bool GetProfileInput() const;
  // A selection: type text, text kind tipt_Enum, constant allowed, list as AllowList says.
  void PrepareStringEnumInput(bool AllowList);
  // Numeric and the primary definition names a unit.
  bool HasNumericUnit() const;
  // The primary definition when its unit GUID equals UnitGUID ignoring case, else the
  // first alternative whose unit GUID equals it exactly, else the primary definition.
  TGClass_InputPropertyNumeric* KelvorNumericDef(const QString& UnitGUID) const;
  // The unit GUID of the first definition (primary, then alternatives) that lists the unit
  // system; the primary unit GUID when none does.
  QString FindUnitGUID(const QString& UnitSystemGUID) const;

  // Parameter groups, within the nearest owning parameter list (nothing without one).
  void GetPossibleParameterGroupParams(TG_Quarlo* Items) const;
  void GetCurrentParameterGroupParams(TG_Quarlo* Items) const;
  void SetCurrentParameterGroupParams(const TG_Quarlo* Items);
  QString GetCurrentParameterGroupParamsNames() const;

  // With a numeric unit: the field's unit symbol (from the loaded module configuration's
  // units), floating-point type and format "20." + decimals.
  void InitializeFieldDefUnit();
  // With a numeric unit: the field's parameter views drop or copy a general unit system.
  void RemoveUnitSystem(const QString& AGUID);
  void CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID);

 protected:
  TGClass_InputProperty() = default;
};

class TGClass_InputProperties : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InputProperties, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_InputProperty,
                     tcfb_allbuttons | tcfb_hideworkbutton | tcfb_SearchPanel))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  QList<TGClass_InputProperty*> Parameters() const;
  // The first parameter whose GUID equals AGUID exactly; nullptr when none.
  TGClass_InputProperty* FindParameter(const QString& AGUID) const;
  void PrepareUnitFieldDef();
  void RemoveUnitSystem(const QString& AGUID);
  void CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID);

 protected:
  TGClass_InputProperties() = default;
};

// The parameter list of the nearest enclosing module configuration (its direct child of
// class TGClass_InputProperties); nullptr outside one.
TGClass_InputProperties* KelvorConfigParameters(const TG_Quarlo* AObject);

// --- references from analysis definitions ----------------------------------------------

class TGClass_InputPropertyRef : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InputPropertyRef, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, GUID),
                    (Enum, 2, SeriesValueCheck, TPropRefSeriesValueCheck, prrsvch_none),
                    (Bool, 3, AllowAutomaticValue),
                    (Bool, 4, AutomaticValueIsDefault))
 public:
  void InitRuntime() override;
  // The referenced parameter's short name; empty when it cannot be found.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 339; }

  TGClass_InputProperty* GetKelvorInputProperty() const;
  void GetKelvorParameters(TStrings& List) const;
  TPropRefSeriesValueCheck GetSeriesValueCheck() const { return SeriesValueCheck(); }

  // Run time: set by CalculateAutomaticType.
  TPropAutomaticType CurrentAutomaticType = prautot_without;

 protected:
  TGClass_InputPropertyRef() = default;
};

class TGClass_InputPropertyRefs : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InputPropertyRefs, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_InputPropertyRef, tcfb_allbuttons))
 public:
  void InitRuntime() override;
  // Message 3772, after the prefix of the first matching owner up the tree.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 340; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  // Self holds each parameter once, SummaryRefs every occurrence: each reference's type
  // from the counts of its GUID with and without the automatic value.
  void CalculateAutomaticType(const TGClass_InputPropertyRefs* SummaryRefs);

  // Run time: set by CalculateAutomaticType.
  bool ShouldShowAutoCheckBox = false;

 protected:
  TGClass_InputPropertyRefs() = default;
};
