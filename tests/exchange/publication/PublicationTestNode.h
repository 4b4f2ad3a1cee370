#pragma once
// A navigation node for the publication tests and benchmarks: its fields answer what the
// publications ask of a node (the tree implements the interface in the program).
#include <QList>
#include <QString>
#include <QStringList>

#include "exchange/publication/TG_PublicationNode.h"

class TTestNode : public IQuarloPublicationNode {
 public:
  quint16 ClassID = QOM_ObjectQueryNodeID;
  TPublicationNodeKind Kind = pnk_ObjectQuery;
  bool ObjectNode = true;
  QString Project = QStringLiteral("P00001");
  qint32 Location = 1;
  QString Inventory = QStringLiteral("P000010001000000");
  QList<TTestNode*> Children;
  QList<TPublicationCapability> Capabilities;
  bool AllCapabilities = false;
  int Expanded = 0;
  TGClass_Database* DB = nullptr;
  TGClass_GQQuery* Query = nullptr;  // the executed object query, not owned
  QStringList Documents;
  QString Name;  // the node's name in the tree

  // A node outside the object manager: no project, object or inventory.
  static TTestNode Plain(quint16 AClassID, TPublicationNodeKind AKind) {
    TTestNode n;
    n.ClassID = AClassID;
    n.Kind = AKind;
    n.ObjectNode = false;
    n.Project.clear();
    n.Location = 0;
    n.Inventory.clear();
    return n;
  }

  quint16 NodeClassID() const override { return ClassID; }
  TPublicationNodeKind NodeKind() const override { return Kind; }
  bool IsObjectManagerNode() const override { return ObjectNode; }
  QString PRJ_ID() const override { return Project; }
  qint32 LOC_ID() const override { return Location; }
  QString INV_ID() const override { return Inventory; }
  int ChildCount() const override { return int(Children.size()); }
  IQuarloPublicationNode* Child(int AIndex) const override { return Children[AIndex]; }
  bool Publication_Can(TPublicationCapability ACapability) const override {
    return AllCapabilities || Capabilities.contains(ACapability);
  }
  void Expand(bool) override { ++Expanded; }
  bool PrepareObjectQuery(TGClass_GQQuery&) override { return false; }
  TGClass_GQQuery* ExecutedObjectQuery() override { return Query; }
  TGClass_Database* Database() const override { return DB; }
  QStringList DocumentIDs() const override { return Documents; }
  QString UserClassName() const override { return Name; }
};
