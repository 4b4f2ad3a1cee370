#pragma once
// The layer query registry: finds the layer query files (".QLQ") in the search folders,
// loads them once each (cached by file name) and holds the syntax query (".QLS") of every
// object type of the system library. One instance per process, GlobalLayerQueries, made at
// core start (step "LayerQueries") and freed at core stop; tests reset it.
//
// The search folders are the system folder (the query definition folder of the core
// configuration) followed by the user's folders, kept as the numbered values P0 to P99 of
// the section "SearchPath" under "ChildWindows\QLQEDIT" of the user's settings.

#include <QString>

#include "base/SignRecords.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.Collections.h"
#include "queries/TG_SVQ_LayerQuery.h"

class TGClass_ObjectTypeDefinitions;
class TGClass_Record;
class TGClass_Table;

class TSVQ_LayerQueries {
 public:
  TSVQ_LayerQueries();
  TSVQ_LayerQueries(const TSVQ_LayerQueries&) = delete;
  TSVQ_LayerQueries& operator=(const TSVQ_LayerQueries&) = delete;

  bool DoNewSearch = true;
  QString SearchFolders;  // separated by ";"
  TStringList FileNames;
  TQuarloObjectCollectionBase<TGClass_SVQ_LayerQuery> Queries;

  // The query definition folder of the core configuration; empty without one.
  static QString GetSystemFolder();
  // The "*.QLQ" files of the search folders (no subfolders); an unreadable folder raises
  // 4401 with the folders.
  void GetFileNames();
  void GetLayerQueries() { GetFileNames(); }
  // Each file as its name without folder and extension + " [" + index + "]".
  void GetLayerQueriesList(TStrings& List);
  // The file at the index in the last "[...]" of Auswahl; empty when there is none.
  QString GetIndexFileName(const QString& Auswahl) const;
  TGClass_SVQ_LayerQuery* GetLayerQuery(const QString& FileName) const;
  // The loaded query of the file (case ignored) or the file loaded now. A missing file
  // raises 3692 with AWithRaise, else gives nullptr. A file that fails to load raises its
  // error and leaves nothing in the registry.
  TGClass_SVQ_LayerQuery* LoadLayerQuery(const QString& AFileName, bool AWithRaise);
  void UnLoadLayerQuery(TGClass_SVQ_LayerQuery* LayerQuery);
  // The non-empty entries become the search folders; all but the system folder are stored.
  void SetSearchPath(const QStringList& NewPaths);
  void AddSearchPath(const QString& NewPath);

  // The syntax query "<system library>/<descriptor>.QLS" of every object type that allows
  // creating objects, when the file exists.
  void LoadSyntaxClasses(const TGClass_ObjectTypeDefinitions& ObjectTypeDefinitions, const QString& ASyslibFolder);
  TGClass_SVQ_LayerQuery* GetSyntaxClass(const QString& ObjectTypeDesc) const;
  // The ID of the syntax query's classification named like the layer table; -1 when none.
  qint32 GetSyntaxOperationID(const QString& ObjectTypeDesc, const QString& LayerTabDesc) const;
  // The name of the first layer classification (ascending ID) of the syntax classification
  // of TheTab that TheRecord, a main layer with its components, falls into; empty when none
  // does or the object type has no syntax rules for the table.
  // The preview of layer record ALayerRecord of ALayerTable under classification
  // AClassificationID of the query file (loaded, a missing file raises 3692): the query's
  // sign table, the result sign of the main layer and one text block for it and for each of
  // its sub-layers (true layer classifications, the calculation value, true clauses). False
  // without the classification.
  bool SVQMain_LayerQueryPreview(const QString& AQLQFileName, qint32 AClassificationID,
                                 const TQuarloObjectLayerQueryInfo& Info, TGClass_Table& ALayerTable,
                                 TGClass_Record& ALayerRecord, QString& AResultSignDesc, TLayerSign& AResultLayerSign,
                                 TStringList& AResultText);
  // Makes the legend of geothermal operation OperationID of the query file FileName an
  // in-memory dictionary InMemDicDescriptor (created or replaced, empty when the query or
  // the operation is missing), so that graphics show it like a code dictionary: one code
  // per legend item in order, its text the item's sort position, its sign the item's hatch
  // and colours. The operation, or nullptr; a missing file raises nothing.
  TGClass_SVQ_Geothermic* GeothermicLegendToDictionary(const QString& FileName, const QString& InMemDicDescriptor,
                                                       qint32 OperationID);
  // The value of the "%QLQ" text macro for one layer record: geothermal operation
  // OperationID of the query file QLQName (loaded; a missing file raises 3692) run on
  // LayerRecord alone, the mean of the geothermal values of its resulting layers that have
  // one, with "." as decimal separator. QLQOp counts the kinds from 1, so only 5 (geothermal
  // operation) is served. Empty for any other kind, a run that did not succeed (any result
  // code but 0) or no positive sum.
  QString SVQMain_LOCVAR_Macro(const QString& QLQName, qint32 QLQOp, qint32 OperationID,
                               const TQuarloObjectLayerQueryInfo& Info, TGClass_Table& LayerTable,
                               TGClass_Record& LayerRecord);
  QString SVQMain_CheckSchichtSyntaxQLS(const TQuarloObjectLayerQueryInfo& Info, TGClass_Table& TheTab,
                                        TGClass_Record& TheRecord) const;
};

// The process-wide registry; nullptr outside core start and stop.
TSVQ_LayerQueries* GlobalLayerQueries();
// Creates the registry and loads the syntax queries of the system object types from the
// system library folder of the core configuration.
void LoadGlobalLayerQueries();
void FreeGlobalLayerQueries();
// Installs the registry's answer to the layer syntax check of the location object.
void InstallLayerQuerySyntaxCheck();
// Installs the registry's answer to the "%QLQ" macro of the location object's parser
// adapter: SVQMain_LOCVAR_Macro with the object's layer-query information for the record's
// table; no answer outside core start and stop or for a record outside a table.
void InstallLayerQueryMacro();
// Installs the registry's AGS legend classification of a ground description: inside a
// location object, the layer table of the description classified by the first layer
// classification of the legend's query file (the problem kind of the run; 0 outside an
// object, where there is nothing to classify).
void InstallAGSLegendClassifier();
