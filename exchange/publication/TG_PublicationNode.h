#pragma once
// What the publications need of a node of the database navigation tree, declared here so
// that this library does not depend on the tree: the node's class identifier, the object
// identifiers of an object node, its children, which built-in methods it offers, its
// expansion, the object query it fills, and its database. The navigation tree implements it.
//
// Requests that must wait until a run has ended (closing the database, method 81) are queued
// in the program's list of pending method requests; the host drains it afterwards.

#include <QList>
#include <QString>
#include <QStringList>

#include "objectmodel/TG_OBJ.h"

class TGClass_Database;
class TGClass_GQQuery;
class TGClass_Selectors;

// Navigation-tree node classes the publications tell apart.
inline constexpr quint16 QOM_DatabaseNodeID = 1108;     // TQOMDB_Database
inline constexpr quint16 QOM_ProjectNodeID = 1109;      // TQOMDB_Project
inline constexpr quint16 QOM_ObjectQueryNodeID = 1112;  // TQOMDB_ObjectQuery
inline constexpr quint16 QOM_ObjectNodeID = 1113;       // TQOMDB_Object
inline constexpr quint16 QOM_MesQueryNodeID = 1114;     // TQOMDB_MesQuery

// The built-in methods a node may offer, in the order the method list asks for them.
enum TPublicationCapability : quint8 {
  pubcap_SendData,
  pubcap_MesExport,
  pubcap_SEPExport,
  pubcap_SHPExport,
  pubcap_CreateDatabaseReport,
  pubcap_XMLExport,
  pubcap_AGSExport,
  pubcap_UnzipDataSequences,
  pubcap_GroundDescriptionsExport,
};

// The kind of a node, for the shape export's production mode and the measurement export.
enum TPublicationNodeKind : quint8 {
  pnk_Other,
  pnk_ObjectQuery,
  pnk_MesQuery,
  pnk_DocumentElement,
  pnk_Documents,
  pnk_MesSelection,  // a measurement selection: the objects of its query, its own selectors
};

class IQuarloPublicationNode {
 public:
  virtual ~IQuarloPublicationNode() = default;
  virtual quint16 NodeClassID() const = 0;
  virtual TPublicationNodeKind NodeKind() const = 0;
  // An object-manager node (TQOM_Elementar): it has the identifiers below.
  virtual bool IsObjectManagerNode() const = 0;
  virtual QString PRJ_ID() const = 0;
  virtual qint32 LOC_ID() const = 0;
  virtual QString INV_ID() const = 0;
  virtual int ChildCount() const = 0;
  virtual IQuarloPublicationNode* Child(int AIndex) const = 0;
  virtual bool Publication_Can(TPublicationCapability ACapability) const = 0;
  virtual void Expand(bool ARecursive) = 0;
  // Fills AQuery with the node's objects; false when the node has none to give.
  virtual bool PrepareObjectQuery(TGClass_GQQuery& AQuery) = 0;
  // The node's object query once it ran; nullptr otherwise.
  virtual TGClass_GQQuery* ExecutedObjectQuery() = 0;
  virtual TGClass_Database* Database() const = 0;
  // The node's name as the tree shows it (its user class name); empty when it has none.
  virtual QString UserClassName() const { return QString(); }
  // The document identifiers the shape export takes for its lines: the documents of the
  // folder of a document node, the node's own documents for the documents node (graphics
  // only); empty for other nodes.
  virtual QStringList DocumentIDs() const { return QStringList(); }
  // The selectors of a measurement selection node's pre-selection, which restrict the
  // measurement records loaded for it; nullptr for other nodes. Not owned.
  virtual const TGClass_Selectors* GetSelectors() const { return nullptr; }
  // Appends the measurement data types a measurement export offers on the node, each line
  // the data type's display name ending in its descriptor in square brackets; nodes without
  // measuring points append nothing.
  virtual void MESExport_GetDataTypesList(QStringList& ADataTypesList) { (void)ADataTypesList; }
};

// A method request that waits until the host is idle.
struct TPendingMethodRequest {
  qint32 MethodID = 0;
  qint32 Parameter = 0;
};
inline constexpr qint32 MethodID_CloseDatabase = 81;

void QueuePendingMethodRequest(qint32 AMethodID, qint32 AParameter);
// The queued requests in order; the list is empty afterwards.
QList<TPendingMethodRequest> TakePendingMethodRequests();
