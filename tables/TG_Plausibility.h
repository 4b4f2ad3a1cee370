#pragma once
// Plausibility rules of a table: a named condition over the values of a record with a
// message, the ordered list of rules, and the rule file in which lists are exchanged.

#include <QString>
#include <QStringList>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "objectmodel/TG_StringResources.h"

enum TPlausiType : quint8 { pt_Error = 0, pt_Message = 1, pt_RecordReadOnly = 2 };
using TPlausiTypes = quint8;  // bit n stands for the type with ordinal n
constexpr TPlausiTypes PlausiTypeBit(TPlausiType T) { return TPlausiTypes(1u << T); }
enum TPlausiMode : quint8 { pm_Plausible = 0, pm_UnPlausible = 1 };
enum TPlausiState : quint8 { pstate_notCalculated = 0, pstate_Calculated = 1, pstate_CalcException = 2 };

// The first line of a rule file.
inline constexpr const char* PlausibilitiesFileHeader = "[PLAUSIBILITIES]";

// Selects the property frame of rules inside reports; no members, not stored.
class TGFrame_PlausibilityReport : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_PlausibilityReport, TG_Quarlo)
 protected:
  TGFrame_PlausibilityReport() = default;
};

class TGClass_Plausibility : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Plausibility, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name, ResStr(1042)),
                        (String, 2, Formula),
                        (String, 3, MessageMacro),
                        (Enum, 5, PlausiType, TPlausiType, pt_Error),
                        (Enum, 6, PlausiMode, TPlausiMode, pm_UnPlausible),
                        (Bool, 9, PlausiEnabled, true))
 public:
  static constexpr quint16 ClassID = 662;

  // Run-time state, filled by the evaluation of the tables' macro parser.
  qint32 DestFieldIndex = -1;
  bool IsPlausible = true;
  TPlausiState PlausiState = pstate_notCalculated;

  TPlausiType GetPlausiType() const { return PlausiType(); }
  TPlausiMode GetPlausiMode() const { return PlausiMode(); }
  // With pm_Plausible the condition itself, with pm_UnPlausible its negation.
  bool IsPlausibleCondition(bool ConditionTrue) const;
  // The $...$ macros of Formula and MessageMacro (dollars kept), sorted, each once.
  const QStringList& MacroVariables();
  // Adds the distinct three-letter table codes of XXX:field macros of Formula and MessageMacro.
  void GetUsedDatTypes(QStringList& AList) const;
  bool IsReportPlausibility() const;
  // Whether the rule may be edited in its frame: only while the core configuration allows
  // the editing of system data, and then as the nearest owner that decides it answers (a
  // measurement data type); true where no owner decides.
  bool FRAME_CanEdit() const;
  bool IsDataType() const;
  bool RecordConditionTrue() const;

  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 284; }
  void GetJSONExportPropertyNames(QStringList& AList) override;
  bool CollectionCompareItemID(QString& ID) override;
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  bool BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree,
                          QString& InfoHint) override;

 protected:
  TGClass_Plausibility() = default;

 private:
  QStringList FMacroVariables;
};

class TGClass_Plausibilities : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Plausibilities, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Plausibility))
 public:
  static constexpr quint16 ClassID = 663;

  int RuleCount() const { return Count(); }
  TGClass_Plausibility* Rule(int Index) const;  // nullptr outside the list
  TGClass_Plausibility* AddPlausibility();

  void CalcAllMacroVariables(QStringList& AMacroVarList);
  // The table codes of every rule's formula added; the list is not emptied first.
  void GetUsedDataTypes(QStringList& AList) const;
  // Empties the list, then the table codes of every rule's formula and message.
  void GetUsedDatTypes(QStringList& AList) const;
  // The rules whose name begins with AName (case-sensitive).
  int CountPlausibility(const QString& AName) const;
  // Empties APlausibilities and appends a copy of every rule of the types (empty set: all).
  void GetPlausibilities(TGClass_Plausibilities& APlausibilities, TPlausiTypes ATypes) const;
  bool HasPlausibilitiesTypes(TPlausiType AType) const;
  bool HasActivePlausi() const;
  bool HasReadOnlyConditions() const;
  bool HasValidationConditions() const;

  // Appends the rules of a rule file. A first line other than "[PLAUSIBILITIES]" (exactly)
  // changes nothing; a formula line before the first section raises 7537; every failure is
  // raised with the detail line of 1044 naming the file, the rules read so far staying.
  void ImportPlausis(const QString& AFileName);
  // Writes the rule file in the system code page with CR LF, through a temporary file.
  void ExportPlausis(const QString& AFileName) const;
  // The lines of the rule file.
  QStringList ExportLines() const;
  void ImportLines(const QStringList& Lines);

  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 285; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_Plausibilities() = default;
};

// The name a section line of a rule file gives: the text inside the last pair of square
// brackets (nested brackets belong to the name).
QString PlausibilitySectionName(const QString& ALine);
