#pragma once
// The object query: single queries selecting locations or measuring points, the result of
// its last run, configuration, pre-selections, favoured layouts and user restrictions.
// An SQL query's result is never stored; an object group stores its objects and counts as
// executed. Streams carry the identifier "Quarlo30-LOCMESQUERY" (version 5.0): version 3
// reads 8-bit texts, 4 and 5 the ordinary form; versions 2 and lower (the legacy object
// query) are refused with EQuarloError 19700. The version a stream was read in is kept by
// the query that read it (LoadedStreamVersion), never in the shared identifier record.
//
// The map-layer configuration (property 11) stays the node it was read as and is written
// back unchanged while its class is not built.

#include <QString>
#include <memory>
#include <vector>

#include "project/Quarlo.ObjectGroupQuery.h"
#include "base/StringList.h"
#include "config/TG_UsersAndGroups.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "project/Quarlo.ObjectGroupQuery.h"
#include "project/TG_PrjDefItems.h"
#include "queries/TG_GQConfig.h"
#include "queries/TG_GQQueries.h"
#include "queries/TG_GQResult.h"
#include "tables/TG_TableDescription.h"

class TGClass_MeasurementDescription;
class TGClass_QuarloObject;

enum TGQ_QueryType : quint8 {
  gqgqt_AllObjects = 0,
  gqgqt_LocTypes = 1,
  gqgqt_User = 2,
  gqgqt_InvTypes = 3,
  gqgqt_UserSys = 4,
  gqgqt_ExtObj = 5,
  gqgqt_SysExecute = 6,
  gqgqt_SysTemplate = 7,
  gqgqt_VirtualProjekt = 8,
  gqgqt_AllObjectsReplace = 9,
};
enum TGQ_QueryExecuteType : quint8 { gqqet_sqlselect = 0, gqqet_group = 1 };

// Message of the refusal of a legacy object query stream.
inline constexpr quint16 QX_LegacyQueryStreamRefused = 19700;

class TGFrame_QuerySimple : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_QuerySimple, TG_Quarlo)
 protected:
  TGFrame_QuerySimple() = default;
};

class TGClass_GQQuery : public TG_Quarlo, public IQuarloStream, public IQuarloObjectQuery, public IQuarloObjectGroupQuery {
  QUARLO_CLASS(TGClass_GQQuery, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((String, 1, QueryName, NewQueryName()),
                        (Enum, 2, QueryType, TGQ_QueryType, gqgqt_User),
                        (Enum, 3, QueryExecuteType, TGQ_QueryExecuteType, gqqet_sqlselect),
                        (Enum, 4, QueryResultType, TGQ_QueryResultType, gqqrt_loc),
                        (Child, 5, QueryConfig, TGClass_GQConfig, 1),
                        (Child, 6, Queries, TGClass_GQQueries),
                        (Child, 7, QueryResult, TGClass_GQResult),
                        (Child, 8, QuerySelections, TGClass_PreSelections),
                        (Child, 9, FavouredQueryLayouts, TGClass_FavouredQueryLayouts),
                        (Bool, 10, AllowForeignObjects),
                        (Bool, 13, ReplaceDefaultQuarloQuery),
                        (String, 14, DefaultQuarloQueryName),
                        (Child, 15, UserRestrictions, TGClass_UserRestrictions))
 public:
  static constexpr quint16 ClassID = 416;
  static constexpr qint16 OldStreamClassID = 3606;
  static constexpr int EGISLayerConfigIdent = 11;
  static QString NewQueryName();
  static const QString& StreamIdentifier();

  // Run-time members.
  bool QueryWizzardActive = false;
  bool Executed = false;
  qint32 RecCnt = 0;
  bool GetNewParams = false;
  QString TemplateObjID;
  QString ObjectDescriptor;
  std::vector<TQuarloPtr<TGClass_GQSingleQuery>> FAllTemplates;
  // The version of the stream this query was read from (the save version for a new query).
  TSTMVersion LoadedStreamVersion;

  TGClass_GQSingleQueries* SingleQueries() const { return Queries()->SingleQueries(); }

  // Result access.
  int ObjectCount() const;
  TGClass_GQResultObject* ObjectAt(int Idx) const;
  void ClearResult();
  bool IsExecuted() const;
  bool HasParams() const;
  void ReSortResultObjects();
  void GetObjectList(TGQ_QueryResultType ResultType, TStrings& AList) const;
  bool DeleteResultObj(const QString& APrjID, qint32 ALocID);
  TGClass_GQResultObject* AddResultObject(TGClass_GQResultObject* GQResultObject, TGClass_GQResult* DestinationGQResult);
  void MakeResultFromObjectID(const QString& ADatabaseName, const QString& AObjectID, bool AClearResult);
  void MakeResultFromObjectIDs(const QString& ADatabaseName, const TStrings& ObjectIDs);

  // Builders.
  void InitSimpleLocQuery(const QString& ATableName, const QString& AConditionField, const QString& ACondition,
                          bool AddVisual);
  void AddCondition(const QString& AConditionField, const QString& ACondition);
  void InitLocTypeQuery(const QString& ALocType, const QString& ATableSetPrefix);
  void InitInvTypeQuery(const QString& AInvType, TMesPointRegType RegTyp, const QString& ATableSetPrefix);
  // The objects with result rows of the stored layer-query execution ALayerQueryID (its full
  // 32-bit QLQ_ID); WithResID keeps only rows with a result.
  void InitQLQQuery(quint32 ALayerQueryID, bool WithResID);
  void InitRUREProjectQuery(qint32 PNR, const QString& OneTableSetPrefix, const QString& VisNameField);
  void InitCreateLocNowQuery(const QString& LocRegTabName);

  // Object groups.
  void HandleGroupDBName(const QString& DataBaseCompareName);
  void RemoveObjectsFromHiddenProjects(const TStringList& AHiddenProjectsList);
  void ChangeQueryPrjID(const QString& OldPrjID, const QString& NewPrjID);
  // The first project of the result is rewritten for the new database and project (the
  // databases list's ChangeProjectParams) and every object takes the new project id.
  void ChangeGroupProjectParams(const QString& ANewDatabaseName, const QString& ANewProjectID);
  // The new label of a result object after its object changed (the visual-update macro, or
  // the display fields of the single query that found it); Founded tells whether one was
  // made.
  QString GetChangedObjectName(TGClass_GQResultObject* ResultObject, TGClass_QuarloObject* AnObject, bool& Founded);

  // Capability tests.
  bool CanCreateLoc() const;
  bool CanDuplicateLoc() const;
  bool CanSEPExport() const;
  bool HasGroundDescription() const;
  bool CanLocTypeExport(const QString& LocTypeDesc) const;
  bool HasEPSGField() const;
  bool ObjectsHasFILPRBRegType(const TGClass_MeasurementDescription* AMeasurementDescription) const;
  bool CheckUserRestrictions() const;

  // Other operations.
  TGClass_GQSingleQuery* FindObjectDataQueryTemplate(const QString& AObjectDescriptor,
                                                     const QString& ObjectTableDescriptor, qint32 ObjectDataType) const;
  QString GetQueryLabelMacro(bool AUseFieldnamesWithTableNames) const;
  bool LastSQuerySysTemplate() const;
  QString LastSQueryExecuteSQL() const;
  QString LastSQueryPluginParams(const QString& ADBUserName) const;

  // IQuarloStream, IQuarloObjectQuery.
  TSTMIdf GetStmIdf(qint16& AOldStreamClassID) override;
  QString QueryObjectDescriptor() const override { return ObjectDescriptor; }
  TGClass_UserRestrictions* QueryUserRestrictions() const override { return UserRestrictions(); }
  QString QueryObjectName() const override { return QueryName(); }
  quint8 QueryExecuteKind() const override { return QueryExecuteType(); }
  quint8 QueryResultKind() const override { return QueryResultType(); }
  void SetQueryKind(quint8 AExecuteKind, quint8 AResultKind, const QString& AName) override;
  void ChangeQueryProjectID(const QString& AOldProjectID, const QString& ANewProjectID) override {
    ChangeQueryPrjID(AOldProjectID, ANewProjectID);
  }
  void ChangeGroupProject(const QString& ANewDatabaseName, const QString& ANewProjectID) override {
    ChangeGroupProjectParams(ANewDatabaseName, ANewProjectID);
  }
  bool DeleteResultObject(const QString& AProjectID, qint32 AObjectID) override {
    return DeleteResultObj(AProjectID, AObjectID);
  }

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  void InitHelp() override;
  void BeforeTGStore() override;
  void AfterTGStore() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 90; }
  quint16 GetClassChangeMsg() override { return GQQueryChangeMsg; }
  void LoadQuarloClassFromStream(TQuarloStream& S) override;
  void TreeViewUI_CreateChildNodes() override;
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;

 protected:
  TGClass_GQQuery() = default;

 private:
  TGClass_GQSingleQuery* AppendTemplateQuery();
  TG_Object* FSavedResults = nullptr;
  int FSavedResultsIndex = 0;
};
