#pragma once
// The measurement side of the tree: a query whose results are measuring points, one node per
// measuring point and one per pre-selection (a stored filter on measurement values) of the
// query. They are the measurement counterparts of the object query and object nodes.

#include <QString>
#include <QStringList>

#include "navigation/DB_TREE.h"

class TGClass_PreSelection;
class TGClass_Selectors;
class TQOMDB_MesPoint;
class TQOMDB_MesPoints;
class TQOMDB_MesSelection;

class TQOMDB_MesQuery : public TQOM_Elementar {
  QUARLO_CLASS(TQOMDB_MesQuery, TQOM_Elementar)
 public:
  static constexpr quint16 ClassID = 1114;

  qint32 QueryImageIndex = -1;
  // The query definition; owned when its Obj_Free is set, else by its definition list.
  TGClass_PrjDefItem* QPrjDefItem = nullptr;

  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return QueryImageIndex; }
  bool GetTreeViewUI_NodeHasChildren() override { return true; }
  QString GetHint() override;
  QString GetDetails() override;
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
  TGClass_PrjDefItem* GetObjectPrjDef() override { return QPrjDefItem; }
  QString PRJ_ID() override;
  void BeforeRefresh() override;
  void AfterRefresh() override;
  TGClass_FavouredLayouts* GetFavouredLayouts() override { return QueryNodeParts::QueryFavourites(*this); }
  bool IsHiddenQueryMethod(qint32 MethodVUID) override;
  bool Publication_CanSHPExport() override;

  TQOMDB_MesPoints* GetMesPointsNode();
  // The first direct measuring-point child of that INVID (case-sensitive); selections are
  // not searched.
  TQOMDB_MesPoint* GetMesPointNode(const QString& AInvID) const;
  TQOMDB_MesSelection* AddValQueryNode(TGClass_PreSelection* ASelection);
  QList<TQOMDB_MesPoint*> MesPointNodes() const;
  bool CanDragDrop(TQOMDragDropDest DragDropDest) override { return DragDropDest != tqomdd_SingleFrame; }
  using TQOM_Elementar::MESEdit_GetInvIDList;
  // The ids and "id<tab>name" texts of all result objects once the query ran.
  void MESEdit_GetInvIDList(TGClass_MESEditInvType* MESEditInvType, QStringList& INVIDs, QStringList& INVIDNames,
                            TGClass_Selectors*& Selectors) override;
  // The "id<tab>name" texts of all result objects once the query ran.
  void MESImport_GetInvIDList(QStringList& INVIDNames) override;
  // Once the query ran: the data types of the investigation types of its result objects.
  void MESExport_GetDataTypesList(QStringList& DataTypesList) override;
  void DataEdit_Prepare() override { ExecutedObjectQueryNeeded(); }
  void DataEdit_GetNodeInfo(TGClass_DataEditNodeInfo* DataEditNodeInfo,
                            TNodeInvTypeCollection NodeInvTypeCollection) override;

 protected:
  TQOMDB_MesQuery() = default;
};

class TQOMDB_MesPoint : public TQOM_Elementar {
  QUARLO_CLASS(TQOMDB_MesPoint, TQOM_Elementar)
 public:
  static constexpr quint16 ClassID = 1115;

  bool AllowChilds = false;
  bool HasNodeQueries = false;
  TGClass_GQQuery* PGQ_TGQuery = nullptr;          // not owned
  TGClass_GQResultObject* PGQ_TGObject = nullptr;  // not owned: part of the query's result

  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  bool GetTreeViewUI_NodeHasChildren() override;
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
  QString PRJ_ID() override;
  qint32 LOC_ID() override;
  QString INV_ID() override;
  TGClass_GQResultObject* GetQueryResultObject() override { return PGQ_TGObject; }
  QString GetQueryTemplateObjectID() override;
  TGClass_ProjectParams* GetProjectParams() override;
  TGClass_PrjDefItem* GetObjectPrjDef() override;
  TGClass_FavouredLayouts* GetFavouredLayouts() override { return QueryNodeParts::ResultFavourites(PGQ_TGQuery); }
  bool IsHiddenQueryMethod(qint32 MethodVUID) override;
  bool GetADCLinkInfo(QString& PRJID, QString& INVID, bool& READONLY, TADC_TreeEntryType& LinkObjType) override;
  TADCObjectNode GetADCLinkObjType() override { return adcn_Measurementpoint; }
  void RefreshDocuments() override;

  bool ObjectDetailsMeasurements();
  bool ObjectDetailsDocuments();
  void CheckDetailsMeasurements();
  bool CanDragDrop(TQOMDragDropDest /*DragDropDest*/) override { return true; }
  using TQOM_Elementar::MESEdit_GetInvIDList;
  void MESEdit_GetInvIDList(TGClass_MESEditInvType* MESEditInvType, QStringList& INVIDs, QStringList& INVIDNames,
                            TGClass_Selectors*& Selectors) override;
  // The point itself: its INVID, a tab and its caption.
  void MESImport_GetInvIDList(QStringList& INVIDNames) override { INVIDNames << INV_ID() + u'\t' + GetUserClassName(); }
  // The data types of the point's investigation type.
  void MESExport_GetDataTypesList(QStringList& DataTypesList) override;
  void DataEdit_GetNodeInfo(TGClass_DataEditNodeInfo* DataEditNodeInfo, TNodeInvTypeCollection) override {
    DataEdit_GetResultObjectNodeInfo(PGQ_TGQuery, PGQ_TGObject, DataEditNodeInfo);
  }

 protected:
  TQOMDB_MesPoint() = default;
};

class TQOMDB_MesSelection : public TQOM_Elementar {
  QUARLO_CLASS(TQOMDB_MesSelection, TQOM_Elementar)
 public:
  static constexpr quint16 ClassID = 1116;
  TGClass_PreSelection* PSelection = nullptr;  // not owned: the query holds it

  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 119; }
  void GetMethodList() override;
  TGClass_PrjDefItem* GetObjectPrjDef() override;
  TQOMDB_MesQuery* MesQueryNode() const;
  // The ids of the whole query with this selection's own selectors.
  using TQOM_Elementar::MESEdit_GetInvIDList;
  void MESEdit_GetInvIDList(TGClass_MESEditInvType* MESEditInvType, QStringList& INVIDs, QStringList& INVIDNames,
                            TGClass_Selectors*& Selectors) override;
  // Those of its measurement query node.
  void MESExport_GetDataTypesList(QStringList& DataTypesList) override;
  void DataEdit_GetNodeInfo(TGClass_DataEditNodeInfo* DataEditNodeInfo,
                            TNodeInvTypeCollection NodeInvTypeCollection) override;

 protected:
  TQOMDB_MesSelection() = default;
};
