#pragma once
// What a user entered for one input parameter: a single value, a list, a range with an
// increment, a statistic, no value or an automatic value, in one of the module's units. It
// keeps its own copy of the parameter's definition and derives from both the result
// value, the editor's input type, the pickup lists, the validity with its messages, the
// number of variations it spans and its `parameter` element in the exchange file of the
// external calculation program (and the reverse of that element).

#include <QString>
#include <QStringList>
#include <functional>

#include "ground/description/TG_InputProperties.h"
#include "objectmodel/Quarlo.Collections.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_ValidInfo.h"

class QXmlStreamWriter;

// The kind of editor a value needs.
enum TPropertyValueInputType : quint8 {
  ipft_numericValue,
  ipft_numericList,
  ipft_numericIncrement,
  ipft_numericStatistic,
  ipft_numericPickup,
  ipft_numericPickupList,
  ipft_stringValue,
  ipft_stringPickup,
  ipft_stringPickupList,
  ipft_stringFileName
};

class TGClass_InputPropertyValue;

// Items is a collection of TGClass_String items.
using THandlePossiblePickupItemsEvent = std::function<void(TG_Quarlo* Items, TInputPropertyVariationType VariationType)>;
using THandlePickupItemsEvent = std::function<void(TG_Quarlo* Items)>;
using THandlePropertyValueChange = std::function<void(TGClass_InputPropertyValue* Sender, TG_Quarlo* SelectedObject)>;

class TGClass_InputPropertyValue : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InputPropertyValue, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, PropertyGUID),
                    (String, 2, InputValue),
                    (Enum, 3, VariationType, TInputPropertyVariationType, ipnt_constant),
                    (String, 4, InputValueList),
                    (Real, 5, IncrementStart),
                    (Real, 6, IncrementEnd),
                    (Real, 7, Increment),
                    (Bool, 8, UseInAnalysisName),
                    (String, 9, KelvorUnitGUID),
                    (Bool, 10, AutomaticValue))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  TVariant GetSortValue() override;
  void TreeViewUI_RefreshNodeName() override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

  // --- run-time members (never stored)
  bool FVisible = true;
  THandlePossiblePickupItemsEvent FOnGetPossiblePickupItems;
  THandlePickupItemsEvent FOnGetDefaultPickupItems;
  THandlePickupItemsEvent FOnGetCurrentPickupItems;
  THandlePickupItemsEvent FOnSetCurrentPickupItems;
  THandlePropertyValueChange FOnPropertyValueChange;  // kept, never raised here
  qint32 FInputPropertySortID = 0;
  bool CheckWarning = false;
  bool ShowVariations = true;
  bool ShowUseInAnalysisName = true;
  bool AllowEdit = true;
  bool UseMinMaxAutoCorrect = false;
  bool DependenceUnvisible = false;
  TPropRefSeriesValueCheck SeriesValueCheck = prrsvch_none;
  TPropAutomaticType CurrentAutomaticType = prautot_without;
  bool ShowAutomaticType = false;

  // The value's own copy of its definition (owned; nullptr until one is assigned). A
  // definition put here directly is owned from then on.
  TGClass_InputProperty* PropertyDefinitions() const { return FPropertyDefinitions.get(); }
  void SetPropertyDefinitions(TQuarloPtr<TGClass_InputProperty> ADefinition);

  // --- setting up
  void AssignInputPropertyDefinitions(TGClass_InputProperty* InputProperty, const QString& UnitSystemGUID);
  void AssignInputPropertyDefaultVariation(TGClass_InputProperty* InputProperty);
  void InitializeKelvorUnit();
  void InitializeDefaultValue();
  // Takes the unit the definition gives the unit system; an untouched default (value or
  // value list) becomes the new unit's default, anything entered stays as it is.
  void SetupUnitSystem(const QString& UnitSystemGUID);
  // Converts InputValue into a general unit system for graphic output and sets the field's
  // unit and format for it.
  void UNITS_GRAPHIC_UnitSystemConvert(const QString& AUnitSystem);
  // A variant the definition does not allow becomes ipnt_constant.
  void CheckAllowVariation();

  // --- reading
  QString GetResultValue() const;
  QString GetDisplayValue() const;
  double GetRealValue() const;
  void SetRealValue(double x);
  TPropertyValueInputType GetPropertyValueInputType() const;
  int GetInputValueListCount() const;
  QString GetFirstValueFromList() const;
  TGClass_Kelvor_Unit* GetCurrentKelvorUnit() const;
  QString GetCurrentUnitAbbreviation() const;
  QString GetCurrentUnitAbbreviationInBrackets() const;
  QString GetDisplayName() const;
  QString GetDisplayNameWithoutUnit() const;
  bool GetHasVisibleReference() const;
  bool HasUseFullDependencies() const;
  bool HasNoValueAutoAllVariation() const;
  int GetVariationCount() const;
  bool CanAddToStructure(const QString& FldNamePrefix, QString& FldName) const;

  // --- the unit-dependent definition (0, false or empty without a definition)
  TGClass_InputPropertyNumeric* UnitDependedDefinition() const;
  double UnitDependedDefaultValue() const;
  int UnitDependedDecimals() const;
  double UnitDependedSpinIncrement() const;
  double UnitDependedMinValue() const;
  double UnitDependedMaxValue() const;
  bool UnitDependedMinValueExclude() const;
  bool UnitDependedMaxValueExclude() const;
  double UnitDependedMinValueWarning() const;
  double UnitDependedMaxValueWarning() const;
  bool UnitDependedMinValueWarningExclude() const;
  bool UnitDependedMaxValueWarningExclude() const;
  bool UnitDependedHasWarningRange() const;
  bool UnitDependedHasErrorRange() const;
  QString UnitDependedDefaultValueList() const;

  // --- lists and pickup items
  int GetNumericValueList(QStringList& AList) const;
  int GetNumericValueListCount() const;
  TQuarloRealCollection GetSortedNumericValueList() const;
  static bool SameNumericValueList(const QString& List1, const QString& List2);
  QString RoundNumericValueList(const QString& List) const;
  QString GetCodesForStringValueList() const;
  // 0 good; 1 empty or an item no number; 2 an item outside the valid range; 3 an item
  // outside the warning range (a later 1 or 2 wins).
  quint8 NumericValueListOK();
  // 0 good; 1 empty; 2 an item not among the possible pickup items.
  quint8 StringValueListOK();
  bool GetMinRealValue(double& RMinValue);
  bool GetMaxRealValue(double& RMaxValue);
  void GetPossiblePickupItems(TG_Quarlo* Items, TInputPropertyVariationType AVariationType) const;
  void GetDefaultPickupItems(TG_Quarlo* Items) const;
  void GetCurrentPickupItems(TG_Quarlo* Items) const;
  void SetCurrentPickupItems(TG_Quarlo* Items);
  void SelectAllOrDefaultPickupItems(bool DefaultItems);

  // --- range tests: set the operator texts (">" exclusive lower, "<" exclusive upper)
  bool OutOfValidRange(double x);
  bool OutOfWarningRange(double x);
  // The series rule against the same parameter's value in the previous section (passes
  // without one, with prrsvch_none, inside a module configuration or for a NaN).
  bool CheckSeriesValueAgainst(const TGClass_InputPropertyValue* Previous, TTG_ValidInfo& ValidInfo) const;

  // --- exchange file
  // Appends the `parameter` element with its attributes in their fixed order.
  void KelvorXML(QXmlStreamWriter& Writer) const;
  // Reads a `parameter` element of a result file back; never raises on any input.
  void ContentFromXMLValue(const TGClass_QuarloTreeNode* Node);

 protected:
  TGClass_InputPropertyValue() = default;

 private:
  bool IsNumeric() const;
  bool IsText() const;
  TInpPropTp TextKind() const;
  bool InsideKelvorConfig() const;
  bool CheckSeriesValue(TTG_ValidInfo& ValidInfo) const;
  bool FailPlain(TTG_ValidInfo& ValidInfo, quint16 Msg) const;
  bool FailRange(TTG_ValidInfo& ValidInfo) const;
  bool FailWarning(TTG_ValidInfo& ValidInfo);
  bool RangeTest(double x, double lo, double hi, bool loExcl, bool hiExcl);
  QString DictionaryCodeOf(const QString& ALongText) const;

  TQuarloPtr<TGClass_InputProperty> FPropertyDefinitions;
  QString FLowOperator;
  QString FHighOperator;
};
