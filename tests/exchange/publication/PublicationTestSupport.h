#pragma once
// A navigation node for the publication tests (the tree implements the interface later),
// and a run copy of a publication on the small project database of the query tests.
#include <QDate>
#include <QProcess>

#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_PublicationMethods.h"
#include "exchange/publication/TG_PublicationNode.h"
#include "queries/LiveQueryTest.h"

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
  int Expanded = 0;
  TGClass_Database* DB = nullptr;

  quint16 NodeClassID() const override { return ClassID; }
  TPublicationNodeKind NodeKind() const override { return Kind; }
  bool IsObjectManagerNode() const override { return ObjectNode; }
  QString PRJ_ID() const override { return Project; }
  qint32 LOC_ID() const override { return Location; }
  QString INV_ID() const override { return Inventory; }
  int ChildCount() const override { return int(Children.size()); }
  IQuarloPublicationNode* Child(int AIndex) const override { return Children[AIndex]; }
  bool Publication_Can(TPublicationCapability ACapability) const override { return Capabilities.contains(ACapability); }
  void Expand(bool) override { ++Expanded; }
  bool PrepareObjectQuery(TGClass_GQQuery&) override { return false; }
  TGClass_GQQuery* ExecutedObjectQuery() override { return nullptr; }
  TGClass_Database* Database() const override { return DB; }
};

// A python script's standard output (the interpreter that has openpyxl).
inline QString RunPython(const QString& AScript, const QStringList& AArgs) {
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), AScript} + AArgs);
  if (!python.waitForFinished(60000) || python.exitCode() != 0) {
    ADD_FAILURE() << python.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(python.readAllStandardOutput());
}
