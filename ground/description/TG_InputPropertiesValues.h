#pragma once
// The value lists of the geotechnical module: the input values one object needs (a ground
// unit, a foundation section, an analysis run, a query operation), prepared from the
// parameter catalogue in its order, optionally narrowed to the parameters the chosen
// analyses reference, with the hiding conditions applied; their use in formulas, table
// fields and records, the exchange file and the variation count. The section list holds
// such lists as the ordered sections of a foundation. The operations of depth profiles and
// parameter groups work on a value within its list.

#include <QString>
#include <QStringList>

#include "ground/description/TG_InputProperties.h"
#include "ground/description/TG_InputPropertyValue.h"
#include "objectmodel/Quarlo.Declare.h"

class QXmlStreamWriter;
class TGClass_Record;
class TGClass_Table;
class TGClass_TableStructure;

// What PrepareFromConfig does with values the configuration (or the references) do not
// name, and whether it may add values.
enum TIpvPrepareOption : quint8 {
  tipvpo_RemoveNotUsed = 1,    // such values are freed
  tipvpo_UnvisibleNotUsed = 2, // such values stay, hidden, at the end
  tipvpo_PrepareExisting = 4,  // only values already present are prepared
};
using TIpvPrepareOptions = quint8;

// The sort id a value that is no longer used takes, so that it moves to the end.
inline constexpr qint32 KelvorUnusedSortID = 9999;

class TGClass_InputPropertiesValues : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InputPropertiesValues, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_InputPropertyValue))
 public:
  void InitHelp() override;
  // Message 2235 outside a section list; inside one the values in order, ", " between.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  // A section added inside a foundation: the foundation prepares its properties again, so
  // that the new section holds the values its analyses ask for.
  void AfterAddCollectionItem() override;
  // The values do not appear in the object tree.
  void TreeViewUI_CreateChildNodes() override {}

  QList<TGClass_InputPropertyValue*> Values() const;
  // The first value whose PropertyGUID equals AGUID exactly; nullptr when none.
  TGClass_InputPropertyValue* GetPropertyValueByGUID(const QString& AGUID) const;
  TGClass_InputPropertyValue* AddProperty(TGClass_InputProperty* AInputProperty, const QString& UnitSystemGUID,
                                          bool AutoValueIsDefault);
  // Config nullptr: no definitions (with tipvpo_RemoveNotUsed the list is emptied).
  // PropertyRefs nullptr: every definition of Config.
  void PrepareFromConfig(const TGClass_InputProperties* Config, const TGClass_InputPropertyRefs* PropertyRefs,
                         const QString& UnitSystemGUID, TIpvPrepareOptions PrepareOptions);
  // The values read back from the calculation program: prepared without adding any, then
  // read-only.
  void PrepareKelvorResultValues(const TGClass_InputProperties* AInputProperties);

  // Every "$" + MacroName + "$" (ignoring case) replaced by the value's result value.
  QString ReplaceFormelParams(const QString& CalcFormel) const;
  // The `parameter` element of every value with a visible reference not hidden by a
  // condition, in order.
  void KelvorXML(QXmlStreamWriter& Writer) const;
  void AddToStructure(TGClass_TableStructure* Structure, const QString& FldNamePrefix,
                      const QString& LongNamePrefix) const;
  void AddToRecord(TGClass_Record* ADestinationRecord, const TGClass_TableStructure* ARecordStructure,
                   const QString& AFldNamePrefix) const;

  bool HasUseFullDependencies() const;
  // Recomputes which values their conditions hide.
  void CheckDependencies();
  void ResetDependenceUnvisible();
  void DisableShowUseInAnalysisName();
  void DisableShowVariations();
  void DisableAllowEdit();
  // True unless the list lies inside a graphic document.
  bool HorizontalInputProperties() const;
  // The product over the values with a visible reference; 1 for an empty list.
  int GetVariationCount() const;
  void SetupUnitSystem(const QString& UnitSystemGUID);
  // Nothing for an empty unit system.
  void UNITS_GRAPHIC_UnitSystemConvert(const QString& AUnitSystem);

 protected:
  TGClass_InputPropertiesValues() = default;

 private:
  void PrepareValue(TGClass_InputProperty* D, const QString& UnitSystemGUID, TPropRefSeriesValueCheck SeriesCheck,
                    TPropAutomaticType AutoType, bool ShowAutoType, bool AutoValueIsDefault);
};

// The sections of a foundation: value lists, at least one.
class TGClass_InputPropertiesValuesCollection : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InputPropertiesValuesCollection, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_InputPropertiesValues))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  QList<TGClass_InputPropertiesValues*> Sections() const;
  // One record per section, appended to Table and filled with the table's structure.
  void AddToTable(TGClass_Table* Table, const QString& FldNamePrefix) const;
  // The product over the sections.
  int GetVariationCount() const;

 protected:
  TGClass_InputPropertiesValuesCollection() = default;
};

// --- operations of a value within its list --------------------------------------------

// For a value whose definition is a profile input: the value of the same list that the
// primary definition's ProfileParam names; nullptr otherwise.
TGClass_InputPropertyValue* GetProfileValue(const TGClass_InputPropertyValue* AValue);
// Another value of the same list has this one as its profile value.
bool IsProfileValue(const TGClass_InputPropertyValue* AValue);
// The depths: a list's items; an increment's start and then at most 51 steps (52 in all)
// while not above the end, in general format with "."; nothing otherwise.
void GetProfileDepthValues(const TGClass_InputPropertyValue* AValue, QStringList& AList);
// Depth in field 0, the profile value's number at that position (0 without one) in field
// 1; depth items that are no number give no record but count in the pairing.
void BuildProfileInputTable(const TGClass_InputPropertyValue* AValue, TGClass_Table* InputTable);

// For a group leader: the values of the same list its ParameterGroupParams name, in that
// order; names without a value are skipped.
QList<TGClass_InputPropertyValue*> GetParameterGroupValues(const TGClass_InputPropertyValue* AValue);
bool IsParameterGroupValue(const TGClass_InputPropertyValue* AValue);
// The leader's and each member's InputValueList rebuilt with NewCount items (the old i-th
// item, "0" where there is none).
void AdjustParameterGroupValueCount(TGClass_InputPropertyValue* AValue, int NewCount);
// Field 0 the row label, field j + 1 group member j (0 the leader).
void BuildParameterGroupInputTable(TGClass_InputPropertyValue* AValue, TGClass_Table* InputTable);
void AdjustParameterIncrement(TGClass_InputPropertyValue* AValue, int ValueCount);
void AdjustParameterIncrementEnd(TGClass_InputPropertyValue* AValue, int ValueCount);
void AdjustParameterGroupIncrement(TGClass_InputPropertyValue* AValue, int ValueCount);
// Marks the profile value and every group member as hidden by a condition.
void SetSubValuesDependenceUnvisible(TGClass_InputPropertyValue* AValue);
