#pragma once
// One geotechnical analysis of the module: the class data of an analysis object (basic
// "Q1GRANLY" or post-processing "Q1GRPANL"). A generator (the owner's "OBJECTOPT" 1) names the
// analysis types, input values, foundations and ground models to combine, or the earlier
// results to post-process; a result (2) carries one calculated variation with links to its
// ground-model and foundation results. Database reads and removals go through the object
// data access (TG_KelvorObjectData.h).

#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "ground/description/TG_InputPropertiesValues.h"
#include "ground/description/TG_KelvorAnalyses.h"
#include "ground/description/TG_KelvorConfig.h"
#include "ground/description/TG_KelvorFoundations.h"
#include "ground/description/TG_KelvorGroundMass.h"
#include "ground/description/TG_KelvorAnalysisRun.h"
#include "ground/description/TG_KelvorObjectAnalyses.h"
#include "objectmodel/Quarlo.Declare.h"

class QXmlStreamWriter;
class TGClass_QuarloTree;
class TGClass_QuarloTreeNode;

// One chosen earlier result of a post-processing analysis.
class TGClass_KelvorO_Analyse_ExeResult : public TG_Quarlo {
  QUARLO_CLASS(TGClass_KelvorO_Analyse_ExeResult, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, ResultAnalysisGUID),
                    (String, 2, ResultAnalysisTypeGUID),
                    (String, 3, ResultAnalysisName))
 public:
  QString GetUserClassName() override { return ResultAnalysisName(); }
  qint32 GetImageIndex() override { return 97; }

 protected:
  TGClass_KelvorO_Analyse_ExeResult() = default;
};

class TGClass_KelvorO_Analyse_ExeResults : public TG_Quarlo {
  QUARLO_CLASS(TGClass_KelvorO_Analyse_ExeResults, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_KelvorO_Analyse_ExeResult, tcfb_SpecialButtonSet | tcfb_AddNewClassesUserDialog))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 264; }
  // The collection frame lists the entries with Add, Delete, Up and Down; Add opens the
  // choice of earlier results.
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  QList<TGClass_KelvorO_Analyse_ExeResult*> Results() const;
  // Entries whose StateIndex is 1.
  int CountSelected() const;
  // Entries of that result type, ignoring case.
  int CountResultType(const QString& TypeGUID) const;
  // Every result type of the definition is chosen within its limits (inclusive); the text
  // naming the types with their limits is built in any case.
  bool HasNeededResultObjects(const TGClass_Kelvor_Analyse* AnalyseConfig, QString& ErrorMessage) const;
  // Removes the first entry with that result GUID; nothing when there is none.
  void DeleteResult(const QString& AResultAnalysisGUID);
  // The owning execution object rewrites its table "Q1PCAREL".
  void AfterDeleteCollectionItem(qint32 ItemClassGUID) override;
  // The add command of the collection frame: the choice of earlier results when the owning
  // analysis's types name post-processing result types, else message 5283; true when the
  // choice ended with OK.
  bool DoUserDlgNewCollectionItems(const QPoint& LeftTopPos) override;

 protected:
  TGClass_KelvorO_Analyse_ExeResults() = default;
};



class TGClass_KelvorO_AnalyseExecute : public TG_Quarlo, public IKelvorAnalysisRun {
  QUARLO_CLASS(TGClass_KelvorO_AnalyseExecute, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((String, 1, GUID, NewGuidText()),
                        (Child, 2, InputPropertiesValues, TGClass_InputPropertiesValues),
                        (String, 3, Name),
                        (Child, 4, SingleModelNorms, TGClass_KelvorO_ModelNorms, 0),
                        (String, 5, ActionGUIDs),
                        (String, 6, GroundMassGUIDs),
                        (GetOnly(String), 7, SingleAnalyseConfGUID),
                        (String, 8, ExecuteMessage),
                        (String, 9, Comment),
                        (String, 10, TreeName),
                        (Bool, 11, UseActionInAnalysisName, true),
                        (Bool, 12, UseGroundMassInAnalysisName, true),
                        (String, 13, KernelName),
                        (String, 14, KernelVersion),
                        (String, 15, UnitSystemGUID, KelvorFixedDefaultUnitSystemGUID),
                        (Child, 16, KelvorO_Analyses, TGClass_KelvorO_Analyses),
                        (DateTime, 17, KernelRun),
                        (String, 18, VariationName),
                        (String, 19, FullName),
                        (Child, 20, PostProcExeResults, TGClass_KelvorO_Analyse_ExeResults),
                        (String, 21, ConfigVersion))
 public:
  void InitProperties() override;
  // The model norms of all analyses prepared; both name flags true (after every load too).
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 265; }
  void GObjectClassData_AfterLoad() override;
  void GObjectClassData_AfterCreate(bool CreateCopy) override;
  void GObjectClassData_SetName(const QString& NewName) override { SetName(NewName); }
  QString GObjectClassData_GetVersion() override { return ConfigVersion(); }
  void GObjectClassData_SetVersion() override;
  void GObjectClassData_ObjectDeleted() override { DeleteAnalysisResults(); }
  void AfterAddCollectionItem() override { SetGUID(NewGuidText()); }

  bool IsGenerator() const;
  TKelvorAnalysisProcessType AnalysisProcessType() const;
  QString FirstActionGUID() const { return FirstOf(ActionGUIDs()); }
  QString FirstGroundMassGUID() const { return FirstOf(GroundMassGUIDs()); }

  void PrepareProperties();
  // --- IKelvorAnalysisRun: the run as its analyses and model norms see it
  bool KelvorRunIsGenerator() const override { return IsGenerator(); }
  bool KelvorRunIsPostProcessing() const override { return AnalysisProcessType() == kanltp_postprocessing; }
  void KelvorRunPrepareProperties() override { PrepareProperties(); }
  void SetupUnitSystem();
  void InitRuntime() override;
  void FreeRuntime() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  // The object tree shows the analyses only: the input values and earlier results stay
  // hidden.
  void TreeViewUI_CreateChildNodes() override;
  // Expands the node; a generator without analyses has its analyses node selected, so that
  // the user adds one first.
  void AfterInitEditor() override;

  // The pick-list values through which the editor shows and changes ActionGUIDs and
  // GroundMassGUIDs; their events (possible, current and set items, value change) are bound
  // to this object. Run-time, owned.
  TGClass_InputPropertyValue* InputActionGUIDS() const { return FInputActionGUIDS.get(); }
  TGClass_InputPropertyValue* InputGroundMassGUIDS() const { return FInputGroundMassGUIDS.get(); }
  // Fills the pick-list value from the current choice (the possible items computed first,
  // which prunes the GUIDs of a generator).
  void PrepareInputAction();
  void PrepareInputGroundMass();
  // The pick value changed: a list takes the saved GUID list, a constant the selected object's.
  void ActionGUIDsValueChange(TGClass_InputPropertyValue* Sender, TG_Quarlo* SelectedObject);
  void GroundMassGUIDsValueChange(TGClass_InputPropertyValue* Sender, TG_Quarlo* SelectedObject);
  // The choice of earlier results (through the installed selection, SetKelvorResultSelection);
  // false without a result list or selection, or when it was cancelled.
  bool SelectAnalysisResults();

  // The choice lists: the possible foundations (ground models) from the database, pruned
  // for a generator to those whose analyses this one covers; the current ones in the order
  // of ActionGUIDs (GroundMassGUIDs). Items receive copies owned by the caller.
  std::vector<TQuarloPtr<TGClass_KelvorO_Foundation>> GetPossibleFoundationGUIDs();
  std::vector<TQuarloPtr<TGClass_KelvorO_Foundation>> GetCurrentFoundationGUIDs();
  void SetCurrentFoundationGUIDs(const QList<TGClass_KelvorO_Foundation*>& Items);
  void RemoveUselessActionGUIDs(const QList<TGClass_KelvorO_Foundation*>& Items);
  std::vector<TQuarloPtr<TGClass_KelvorO_GroundMass>> GetPossibleGroundMassGUIDs();
  std::vector<TQuarloPtr<TGClass_KelvorO_GroundMass>> GetCurrentGroundMassGUIDs();
  void SetCurrentGroundMassGUIDs(const QList<TGClass_KelvorO_GroundMass*>& Items);
  void RemoveUselessGMGUIDs(const QList<TGClass_KelvorO_GroundMass*>& Items);

  // "4 + 6 = 10" for two analyses, "4" for one; 0 per analysis without database.
  QString GetVariationCount();
  QString GetVariationCountRefreshed();
  int GetModelNormsVariationCount(const TGClass_KelvorO_ModelNorms* ModelNorms);
  int GetSerieVariationCount(TGClass_KelvorO_Analyse* MasterAnalyse);

  // Readiness before a run; a message through the dialog service when not ready.
  bool CanExecute();
  // A result row names this generator as parent.
  bool HasAnalysisResults();
  // Deletes every result with its ground-model and foundation results.
  void DeleteAnalysisResults();
  void RefreshFieldContentOnSVObject();
  // Drops the chosen earlier results that no longer exist.
  void CheckExistingPostProcExeResults();
  // The owning object's table "Q1PCAREL" rewritten with the chosen earlier results
  // (TG_KelvorAnalyseGraphic.cpp).
  void RefreshPostProcsOnSVObject();
  // General-data fields and tables of the analysis, its first ground model and foundation for
  // layouts and reports, added to the structures of the owning object's type.
  void GObjectClassData_PrepareForGraphic(TG_Quarlo* ADatabase, const QString& AUnitSystem) override;

  // The first ground mass (foundation) of the database with that GUID, as a copy; nullptr
  // when there is none or the GUID is not in stored form.
  TQuarloPtr<TGClass_KelvorO_GroundMass> ReadGroundMass(const QString& AGUID);
  TQuarloPtr<TGClass_KelvorO_Foundation> ReadFoundation(const QString& AGUID);

  TGClass_InputPropertiesValues* GetInputPropertiesValues() const { return InputPropertiesValues(); }
  TGClass_KelvorO_ModelNorms* GetSingleModelNorms() const { return SingleModelNorms(); }
  TGClass_KelvorO_Analyses* GetKelvorO_Analyses() const { return KelvorO_Analyses(); }
  TGClass_KelvorO_Analyse_ExeResults* GetPostProcExeResults() const { return PostProcExeResults(); }

  // --- the run of the calculation program (TG_KelvorRun.cpp) and the result import
  // (TG_KelvorResultImport.cpp)
  // Runs every master analysis; 0: nothing to show, 1: messages declined, 2: to be viewed.
  // A debug file name writes the exchange files beside it and starts nothing.
  quint16 ExecuteAnalyse(const QString& DebugXMLFileName, QPoint MsgPos);
  // The input file of the master analysis's series, naming OutputFileName.
  void WriteInputXML(TGClass_KelvorO_Analyse* MasterAnalyse, const QString& InputFileName,
                     const QString& OutputFileName);
  QByteArray InputXML(TGClass_KelvorO_Analyse* MasterAnalyse, const QString& OutputFileName);
  // Reads the summary file and imports the numbered result files beside it.
  void ReadExecuteResults(const QString& FileName, bool CalculationCancel);
  // Imports one result file as new objects; removes them again when it fails.
  void ReadResult(const QString& FileName);
  // The same from a loaded tree (FileName names it in messages).
  void ReadResultTree(const TGClass_QuarloTree* Tree, const QString& FileName);
  void ClearRunMessages();
  // An object of the older layout (stored without the analyses) names its one analysis type
  // in SingleAnalyseConfGUID with its model norms in SingleModelNorms: that analysis becomes
  // the first of the analyses when the type is configured.
  void ConvertSingleAnalysis();
  void ReadRunMessages(const TGClass_QuarloTree* Tree);
  void ReadExecuteMessage(const TGClass_QuarloTree* Tree);

  // --- run-time members
  int CurrentMaxResults = 0;
  int FCurrentErrors = 0;
  int FCurrentWarnings = 0;
  // The result files of the last run: imported, and failed with the reason.
  QStringList ImportedResultFiles;
  QStringList FailedResultFiles;
  bool AnalysesAdded = true;
  QString SaveActionGUIDSList;
  QString SaveGroundMassGUIDSList;
  int CurrentGroundMassVarCount = -1;
  int CurrentFoundationVarCount = -1;
  // The foundations and ground models of the choice lists, read from the database on first
  // need and kept for the object's life; empty until then (and without a database).
  std::optional<std::vector<TQuarloPtr<TGClass_KelvorO_Foundation>>> DBActions;
  std::optional<std::vector<TQuarloPtr<TGClass_KelvorO_GroundMass>>> DBGroundMasses;

 protected:
  TGClass_KelvorO_AnalyseExecute() = default;

 private:
  TQuarloPtr<TGClass_InputPropertyValue> FInputActionGUIDS;
  TQuarloPtr<TGClass_InputPropertyValue> FInputGroundMassGUIDS;
  static QString FirstOf(const QString& AGUIDs);
  std::vector<TQuarloPtr<TG_Quarlo>> ReadDBList(const QString& Descriptor, const QString& ResultGUIDs);
  // DBActions / DBGroundMasses, filled on first need.
  const std::vector<TQuarloPtr<TGClass_KelvorO_Foundation>>& GetDBActions();
  const std::vector<TQuarloPtr<TGClass_KelvorO_GroundMass>>& GetDBGroundMasses();
  void WriteAnalysisInputData(QXmlStreamWriter& Writer, TGClass_KelvorO_Analyse* MasterAnalyse,
                              const QString& OutputFileName, bool AsResult, const QString& ResultTypeGUID);
  void WriteAnalysisResults(QXmlStreamWriter& Writer);
  // The program's exit code (0 also when it was cancelled).
  int RunCalculationProgram(const QString& Program, const QString& InputFileName, int ExpectedResults);
};

class IKelvorResultList;
// What shows the choice of earlier results of a post-processing analysis: the user-interface
// layer installs its dialog (true when it ended with OK); empty removes it.
using TKelvorResultSelection =
    std::function<bool(IKelvorResultList& AResults, const QString& ProjectID, TGClass_KelvorO_AnalyseExecute* AnalyseExecute)>;
void SetKelvorResultSelection(TKelvorResultSelection ASelection);
