#pragma once
// The object frames: groups bound to data. A single-object frame shows one object (a
// location or measuring point of a project database, the object stored in the graphic file
// itself, or a whole project or database); a multi-object frame shows a list of objects,
// loads each when a member first asks for it and offers its members a common elevation.
// Both keep their loaded objects in an objects cache of their own and answer their members
// through IQuarloObjectFrame.
//
// A layout is stored without data: a single-object frame in a layout writes the connection
// type "empty" and no embedded object, a multi-object frame writes no objects and no
// project; both keep what they had after the store.

#include <QString>

#include "graphics/documents/TG_GraphicEditHooks.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "graphics/elements/TG_GQFrameQuery.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/sections/TG_Section.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "project/TG_DocumentStructure.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQQueries.h"
#include "queries/TG_GQResult.h"

class TGClass_Database;
class TGClass_QuarloObject;
class TQO_PortalData;

enum TQL_SFrameConType : quint8 {
  QLSCon_Empty = 0,     // no object
  QLSCon_Data = 1,      // the object's data is stored in the graphic file
  QLSCon_Link = 2,      // one location of a database project, loaded when calculated
  QLSCon_Project = 3,   // a whole project
  QLSCon_Database = 4,  // a whole database
};
enum TQL_MFrameConType : quint8 { QLMCon_ResultObjects = 0, QLMCon_Project = 1, QLMCon_Database = 2 };

// Bits of the connect options of DATA_ConnectDataClass.
inline constexpr quint8 fco_AddObjects = 1u << 1;         // add to the present objects (multi-object frame)
inline constexpr quint8 fco_KeepFrameQueryParams = 1u << 2;  // the frame queries keep their parameters

// Which navigation-tree nodes may be dropped onto a frame.
class TGClass_ObjectFrameLinkOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ObjectFrameLinkOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, LinkDatabase), (Bool, 2, LinkProject))
 public:
  static constexpr quint16 ClassID = 1149;
  void AllowAllLinkTypes() {
    SetLinkDatabase(true);
    SetLinkProject(true);
  }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 112; }
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_ObjectFrameLinkOptions() = default;
};

// The data source of a single-object frame.
class TGClass_SObjectFrameParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SObjectFrameParams, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, ConnectionType, TQL_SFrameConType, QLSCon_Empty),
                    (Child, 2, ProjectParams, TGClass_ProjectParams),
                    (Int16, 3, LocationID),
                    (String, 4, INVID),
                    (Child, 5, ScaleParams, TGClass_ScaleParams),
                    (Child, 6, ObjectFrameLinkOptions, TGClass_ObjectFrameLinkOptions, 1))
 public:
  static constexpr quint16 ClassID = 136;
  TGClass_ProjectParams* GetProjectParams() const { return ProjectParams(); }
  TGClass_ScaleParams* GetScaleParams() const { return ScaleParams(); }
  TGClass_ObjectFrameLinkOptions* GetLinkOptions() const { return ObjectFrameLinkOptions(); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 25; }

 protected:
  TGClass_SObjectFrameParams() = default;
};

// The frame queries: the first selects the frame's objects, the others feed the members.
class TGClass_GQFrameQueries : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQFrameQueries, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Queries, TGClass_GQSingleQueries))
 public:
  static constexpr quint16 ClassID = 520;
  TGClass_GQSingleQueries* GetQueries() const { return Queries(); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 260; }
  void InitHelp() override { SetHelpClassID(11500); }
  quint16 GetClassChangeMsg() override { return 305; }
  // The node lists the frame's own queries: those an embedded layout brought along stay out.
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_GQFrameQueries() = default;
};

class TGClass_SObjectFrameProperties : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SObjectFrameProperties, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, SObjectFrameParams, TGClass_SObjectFrameParams, 1),
                    (Stream, 2, BorholeData),
                    (Child, 3, FrameQueries, TGClass_GQFrameQueries, 2))
 public:
  static constexpr quint16 ClassID = 192;
  TGClass_SObjectFrameParams* GetFrameParams() const { return SObjectFrameParams(); }
  TGClass_GQFrameQueries* GetFrameQueries() const { return FrameQueries(); }
  TQuarloStream* GetBorholeData() const { return BorholeData(); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  // A frame in a layout, or a data frame without object, is written "empty"; a data frame
  // with its object writes the object into BorholeData; the type is put back afterwards.
  void BeforeTGStore() override;
  void AfterTGStore() override;
  TQL_SFrameConType OriginalConnectionType = QLSCon_Empty;

 protected:
  TGClass_SObjectFrameProperties() = default;
};

// Shared by both frames: the objects cache, the frame query helper and the queries.
class TGClass_ObjectFrame : public TGClass_GraphicGroup, public IQuarloObjectFrame {
  QUARLO_ABSTRACT_CLASS(TGClass_ObjectFrame, TGClass_GraphicGroup)
 public:
  void InitRuntime() override;
  void FreeRuntime() override;

  TGClass_QuarloObjectsCache* ObjectsCache() const { return FObjectsCache.get(); }
  TGClass_LoadedQuarloObject* FirstLoadedObject() const;
  virtual TGClass_GQSingleQueries* FrameQueries() const = 0;
  virtual TGClass_ObjectFrameLinkOptions* LinkOptions() const = 0;

  // --- the group's data slots shared by both frames
  TG_Quarlo* GetDATA_FrameQueries() override { return FrameQueries(); }
  TG_Quarlo* GetDATA_QueryHelper() override { return FFrameQueryHelper.get(); }
  bool GetDATA_AllowDatabaseConnection() override { return LinkOptions()->LinkDatabase(); }
  bool GetDATA_AllowProjectConnection() override { return LinkOptions()->LinkProject(); }
  void DATA_AllowAllLinkTypes() override { LinkOptions()->AllowAllLinkTypes(); }
  // A database or project node that the link options allow binds the frame to it, after the
  // frame let go of its earlier data (the frame queries' parameters too, unless kept): a
  // project node has its project opened, a database node connects the frame when the
  // database is open. False, nothing changed, for any other node.
  bool DATA_CheckConnectQOMDB(TG_Quarlo* ANode, bool ClearFrameQueryParams = true);
  // Connects and recalculates the members.
  bool DATA_ConnectDataClassCalc(TG_Quarlo* ADataClass, TG_Quarlo* AQOMSingleQuery, quint8 AConnectOptions);
  void DATA_ConnectAndCalcDrawElements();
  void DATA_ResetGroupCalculation();
  // With a database: the measurement data's description becomes the database's, in the
  // element's unit system (once per database and unit system until the data is unloaded).
  void DATA_CheckPrepareGroupMessData();
  // Empties the measurement data.
  void DATA_UnloadMesData();
  // The portal request's queries handed to the frame queries (their parameters and fields),
  // when the frame has frame queries and a database.
  void DATA_PortalParamsToFrameQueries(TQO_PortalData* APortalData);
  // A frame bound to a whole database or project, with frame queries and a database: its
  // master frame query runs (without portal data).
  void DATA_CheckExecuteMasterFrameQuery();
  // Fills the frame from the object ids of a portal request (a single-object frame takes the
  // first), else from the first frame query when its template names destination fields
  // (measuring points unless it names project and location), else binds the project
  // parameters to the database (database-connected when it is open). The frame queries get
  // their parameters first (those of the portal request, then their defaults).
  void DATA_ExecuteMasterFrameQuery(TGClass_Database* DataBase, TQO_PortalData* PortalData);
  // The query the frame's objects came from (a copy); nullptr when none.
  TGClass_GQSingleQuery* QOMQuery() const { return FQOMQuery.get(); }
  void CheckLegendCalcDraw() override;

  // --- IQuarloObjectFrame (and the element's operations of the same names)
  TG_Quarlo* GetDATA_Database() override = 0;
  void GetDATA_FirstObjectINVID(QString& AText) override = 0;
  void GetDATA_CurrentObjectINVID(QString& AText) override = 0;
  qint32 GetDATA_ObjectCount() override = 0;
  void GetDATA_ObjectInfo(qint32 AIndex, qint32& AObjectType, QString& AINVID, QString& AMesINVID) override = 0;
  QString DATA_GetObjectName(qint32 AIndex) override = 0;
  QString DATA_GetMessPointNameHint(qint32 ADataSourceType, qint32 AObjectIndex, qint32 AMesPointIndex) override = 0;
  TG_Quarlo* GetDATA_FirstObject() override { return FirstLoadedObject(); }
  TG_Quarlo* DATA_GetObject(qint32 AIndex) override = 0;
  bool DATA_MFrameUseElevation(double& AMaxElevation) override = 0;
  void GetDATA_ProjectID(QString& AText) override;
  void GetDATA_ObjectIDs(TStringList& AList) override;
  // The measurement data of the frame's objects (a TGClass_MesdataInvidList), which the
  // data sequences, reports, charts and texts of the members load into.
  TG_Quarlo* GetDATA_MesData() override { return FMesData.get(); }
  // The object that stands for the database: an object that translates the system variables
  // only (the page numbers, the date, ...), made on the first call and kept until the run-time
  // state is freed. The members' texts, reports and links take it where no object of theirs is
  // loaded.
  TG_Quarlo* DATA_GetDBQuarloObject() override;
  void DATA_AddQueryDataSources(TStringList& AList) override;
  TG_Quarlo* DATA_GetSourceQuery(const QString& ASourceName) override;
  TG_Quarlo* DATA_TryLoadLocation(const QString& APrjID, qint32 ALocID) override;

 protected:
  TGClass_ObjectFrame() = default;
  // The database of the project parameters from the application's list (opened when
  // needed); nullptr without the list or the database.
  TGClass_Database* DatabaseOf(TGClass_ProjectParams* AParams, bool AOpen) const;
  void SetQOMQuery(TG_Quarlo* AQuery);
  // The graphic document that owns the frame; nullptr outside one.
  TG_Quarlo* GraphicOwner() const;
  void ClearFrameQueryResults(bool ClearFrameQueryParams);
  TQuarloPtr<TGClass_QuarloObjectsCache> FObjectsCache;
  TQuarloPtr<TGClass_GQFrameQuery> FFrameQueryHelper;
  TQuarloPtr<TGClass_GQSingleQuery> FQOMQuery;
  TQuarloPtr<TG_Quarlo> FMesData;  // a TGClass_MesdataInvidList
  TQuarloPtr<TGClass_LoadedQuarloObject> FTranslateQuarloObject;
  QString FMesDataPrepared;         // database and unit system the description was made for
};

// The single-object frame answers the document's alignment (IQuarloFrameElevation) and the
// section's projection check (IQuarloSectionFrameInfo) with its first object's elevation.
class TGClass_SObjectFrame : public TGClass_ObjectFrame,
                             public IQuarloFrameElevation,
                             public IQuarloSectionFrameInfo,
                             public IQuarloLayerPreviewFrame {
  QUARLO_CLASS(TGClass_SObjectFrame, TGClass_ObjectFrame)
  QUARLO_PROPERTIES((Child, 3, FrameProperties, TGClass_SObjectFrameProperties, 2))
 public:
  static constexpr quint16 ClassID = 137;
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 36; }
  QString GetObjName() override;
  TG_Quarlo* TreeViewUI_DefaultClass() override { return FrameParams(); }
  TG_Quarlo* GraphicProperties() const override { return FrameProperties(); }
  // The frame's nodes: the frame, its position, properties, parameters and members.
  void InitHelp() override;
  qint32 GetIconImageIndex() override;

  TGClass_SObjectFrameProperties* GetFrameProperties() const { return FrameProperties(); }
  TGClass_SObjectFrameParams* FrameParams() const { return FrameProperties()->GetFrameParams(); }
  TQL_SFrameConType ConnectionType() const { return FrameParams()->ConnectionType(); }
  void SetConnectionType(TQL_SFrameConType AValue) { FrameParams()->SetConnectionType(AValue); }
  TGClass_GQSingleQueries* FrameQueries() const override { return FrameProperties()->GetFrameQueries()->GetQueries(); }
  TGClass_ObjectFrameLinkOptions* LinkOptions() const override { return FrameParams()->GetLinkOptions(); }

  // --- the group's data slots
  TG_Quarlo* GetDATA_ProjectParams() override { return FrameParams()->GetProjectParams(); }
  bool GetDATA_DatabaseConnected() override { return ConnectionType() == QLSCon_Database; }
  void SetDATA_DatabaseConnected(bool V) override { SetConnectionType(V ? QLSCon_Database : QLSCon_Empty); }
  bool GetDATA_ProjectConnected() override { return ConnectionType() == QLSCon_Project; }
  void SetDATA_ProjectConnected(bool V) override { SetConnectionType(V ? QLSCon_Project : QLSCon_Empty); }
  TGClass_ScaleParams* INFO_GetScaleParams() override { return FrameParams()->GetScaleParams(); }
  bool DATA_HasData() override { return GetDATA_Database() != nullptr; }
  bool DATA_ConnectDataClass(TG_Quarlo* ADataClass, TG_Quarlo* AQOMSingleQuery, quint8 AConnectOptions) override;
  void DATA_Clear(bool ClearFrameQueryParams) override;
  void DATA_ConnectToDrawElements() override;
  void DATA_ObjectsChanged() override;
  void DATA_Refresh(bool ClearFrameQueryParams) override;
  void CalcDraw() override;
  void CalcDraw(TDeviceContext* CalcDC) override { TGClass_ObjectFrame::CalcDraw(CalcDC); }
  void ChangeInternalDocumentLinks(TG_Quarlo* ChangeInfo) override;

  // --- IQuarloObjectFrame
  TG_Quarlo* GetDATA_Database() override;
  TG_Quarlo* GetDATA_QueryHelper() override { return FFrameQueryHelper.get(); }
  void GetDATA_FirstObjectINVID(QString& AText) override;
  void GetDATA_CurrentObjectINVID(QString& AText) override { AText.clear(); }
  void GetDATA_ObjectIDs(TStringList& AList) override;
  qint32 GetDATA_ObjectCount() override { return ConnectionType() != QLSCon_Empty ? 1 : 0; }
  void GetDATA_ObjectInfo(qint32 AIndex, qint32& AObjectType, QString& AINVID, QString& AMesINVID) override;
  QString DATA_GetObjectName(qint32 AIndex) override;
  QString DATA_GetMessPointNameHint(qint32 ADataSourceType, qint32 AObjectIndex, qint32 AMesPointIndex) override;
  TG_Quarlo* DATA_GetObject(qint32 AIndex) override { return (void)AIndex, FirstLoadedObject(); }
  bool DATA_MFrameUseElevation(double& AMaxElevation) override { return (void)AMaxElevation, false; }

  // --- own operations
  // Binds an object the caller loaded (the document's data-series calculation).
  void DATA_ConnectDSCalcObject(const QString& ADatabaseName, TGClass_QuarloObject* AQuarloObject);
  bool DATA_HasConnectedObject(const QString& AProjectID, qint32 AObjectID);
  bool DATA_GetElevationInfo(double& Elevation, qint32& PaperYStart) override;
  // The frame's project id and location id (false without a project id).
  bool DATA_GetSectionLocation(QString& AProjectID, qint32& ALocationID) override;
  // The frame's INVID when it is set and an object is loaded.
  QString MesPointINVID() const;
  // The embedded object (connection type "data"): the object is taken over by the cache.
  void SetEmbeddedObject(TGClass_QuarloObject* AQuarloObject);
  // The layer preview: the frame shows a run-time copy of the location (its project, object
  // id, object-type definitions and descriptor), connected to the members as data. False,
  // with the cache left empty, when the copy cannot be made (no location, or its
  // initialisation failed).
  bool LayerPreview_Bind(TG_Quarlo* AQuarloObject) override;

 protected:
  TGClass_SObjectFrame() = default;

 private:
  bool BindLocation(TGClass_ProjectParams* AParams, qint32 ALocationID);
  void LoadEmbeddedObject();
};

// --- the multi-object frame ---------------------------------------------------------------

class TGClass_MObjectFrameParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MObjectFrameParams, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, FrameElements, TGClass_GQResult),
                    (Enum, 2, ConnectionType, TQL_MFrameConType, QLMCon_ResultObjects),
                    (Child, 3, ProjectParams, TGClass_ProjectParams),
                    (Child, 4, ObjectFrameLinkOptions, TGClass_ObjectFrameLinkOptions, 1))
 public:
  static constexpr quint16 ClassID = 325;
  TGClass_GQResult* GetFrameElements() const { return FrameElements(); }
  TGClass_ProjectParams* GetProjectParams() const { return ProjectParams(); }
  TGClass_ObjectFrameLinkOptions* GetLinkOptions() const { return ObjectFrameLinkOptions(); }
  void InitRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 25; }
  QString CurrentSelectedObjectINVID;

 protected:
  TGClass_MObjectFrameParams() = default;
};

class TGClass_MObjectFrameElevation : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MObjectFrameElevation, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, AlignElevation), (Bool, 2, UserStartElevation), (Real, 3, StartElevation))
 public:
  static constexpr quint16 ClassID = 931;
  bool CanSetStartElevation() const { return AlignElevation() && UserStartElevation(); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 199; }

 protected:
  TGClass_MObjectFrameElevation() = default;
};

class TGClass_MObjectFrameProperties : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MObjectFrameProperties, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, FrameParams, TGClass_MObjectFrameParams, 1),
                    (Child, 2, ScaleParams, TGClass_ScaleParams),
                    (Child, 3, FrameQueries, TGClass_GQFrameQueries, 2),
                    (Child, 4, FrameElevation, TGClass_MObjectFrameElevation, 3))
 public:
  static constexpr quint16 ClassID = 326;
  TGClass_MObjectFrameParams* GetFrameParams() const { return FrameParams(); }
  TGClass_ScaleParams* GetScaleParams() const { return ScaleParams(); }
  TGClass_GQFrameQueries* GetFrameQueries() const { return FrameQueries(); }
  TGClass_MObjectFrameElevation* GetFrameElevation() const { return FrameElevation(); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }

 protected:
  TGClass_MObjectFrameProperties() = default;
};

// The quick-view selector of the start elevation of a multi-object frame.
class TGClass_QVC_MFrameStartElevation : public TGClass_QVC_Elementar {
  QUARLO_CLASS(TGClass_QVC_MFrameStartElevation, TGClass_QVC_Elementar)
  QUARLO_PROPERTIES((Real, 1, StartElevation, 0))
 public:
  static constexpr quint16 ClassID = 913;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 199; }
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_QVC_MFrameStartElevation() = default;
};

class TGClass_MObjectFrame : public TGClass_ObjectFrame {
  QUARLO_CLASS(TGClass_MObjectFrame, TGClass_ObjectFrame)
  QUARLO_PROPERTIES((Child, 3, FrameProperties, TGClass_MObjectFrameProperties, 2))
 public:
  static constexpr quint16 ClassID = 321;
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 113; }
  QString GetObjName() override;
  TG_Quarlo* TreeViewUI_DefaultClass() override { return FrameParams(); }
  TG_Quarlo* GraphicProperties() const override { return FrameProperties(); }
  // The frame's nodes: the frame, its position, properties, elevation, parameters and members.
  void InitHelp() override;
  qint32 GetIconImageIndex() override;
  void BeforeTGStore() override;
  void AfterTGStore() override;

  TGClass_MObjectFrameProperties* GetFrameProperties() const { return FrameProperties(); }
  TGClass_MObjectFrameParams* FrameParams() const { return FrameProperties()->GetFrameParams(); }
  TGClass_MObjectFrameElevation* FrameElevation() const { return FrameProperties()->GetFrameElevation(); }
  TGClass_GQResult* FrameElements() const { return FrameParams()->GetFrameElements(); }
  TGClass_GQSingleQueries* FrameQueries() const override { return FrameProperties()->GetFrameQueries()->GetQueries(); }
  TGClass_ObjectFrameLinkOptions* LinkOptions() const override { return FrameParams()->GetLinkOptions(); }
  TQL_MFrameConType ConnectionType() const { return FrameParams()->ConnectionType(); }

  // --- the group's data slots
  TG_Quarlo* GetDATA_ProjectParams() override { return FrameParams()->GetProjectParams(); }
  bool GetDATA_DatabaseConnected() override { return ConnectionType() == QLMCon_Database; }
  void SetDATA_DatabaseConnected(bool V) override {
    FrameParams()->SetConnectionType(V ? QLMCon_Database : QLMCon_ResultObjects);
  }
  bool GetDATA_ProjectConnected() override { return ConnectionType() == QLMCon_Project; }
  void SetDATA_ProjectConnected(bool V) override {
    FrameParams()->SetConnectionType(V ? QLMCon_Project : QLMCon_ResultObjects);
  }
  TGClass_ScaleParams* INFO_GetScaleParams() override { return FrameProperties()->GetScaleParams(); }
  bool DATA_HasData() override { return GetDATA_ObjectCount() > 0; }
  bool DATA_ConnectDataClass(TG_Quarlo* ADataClass, TG_Quarlo* AQOMSingleQuery, quint8 AConnectOptions) override;
  void DATA_Clear(bool ClearFrameQueryParams) override;
  void DATA_ConnectToDrawElements() override;
  void DATA_ObjectsChanged() override;
  void DATA_Refresh(bool ClearFrameQueryParams) override;
  bool CheckFrameElevationChange() override;
  void CalcDraw() override;
  void CalcDraw(TDeviceContext* CalcDC) override { TGClass_ObjectFrame::CalcDraw(CalcDC); }
  void ChangeInternalDocumentLinks(TG_Quarlo* ChangeInfo) override;
  TG_Quarlo* QView_IAmQVClassHandler(TG_Quarlo* Config) override;
  bool QView_PrepareConfigClass(TG_Quarlo* Config) override;
  void QView_DoPropChange(TG_Quarlo* Config, qint32 TheAction) override;

  // --- IQuarloObjectFrame
  TG_Quarlo* GetDATA_Database() override;
  TG_Quarlo* GetDATA_QueryHelper() override { return FFrameQueryHelper.get(); }
  void GetDATA_FirstObjectINVID(QString& AText) override;
  void GetDATA_CurrentObjectINVID(QString& AText) override { AText = FrameParams()->CurrentSelectedObjectINVID; }
  void GetDATA_ObjectIDs(TStringList& AList) override;
  qint32 GetDATA_ObjectCount() override { return FrameElements()->Objects()->Count(); }
  void GetDATA_ObjectInfo(qint32 AIndex, qint32& AObjectType, QString& AINVID, QString& AMesINVID) override;
  QString DATA_GetObjectName(qint32 AIndex) override;
  QString DATA_GetMessPointNameHint(qint32 ADataSourceType, qint32 AObjectIndex, qint32 AMesPointIndex) override;
  TG_Quarlo* DATA_GetObject(qint32 AIndex) override { return DATA_NeedFrameObject(AIndex); }
  bool DATA_MFrameUseElevation(double& AMaxElevation) override;

  // --- own operations
  TGClass_LoadedQuarloObject* DATA_NeedFrameObject(qint32 AIndex);
  bool CalcFrameElevation(double& Elevation);
  bool ElevationFound = false;
  double MaxElevation = 0;

 protected:
  TGClass_MObjectFrame() = default;

 private:
  TQuarloPtr<TGClass_MObjectFrameParams> OriginalFrameParams;
};

// The single- and multi-object frames of the top level of an element list, in order.
QList<TGClass_ObjectFrame*> TopLevelObjectFrames(TGClass_GraphicObjects* AObjects);
