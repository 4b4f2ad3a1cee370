#pragma once
// The link idents of several loaded objects in one pass (the ident dictionary, the automatic
// pairing of a compare).

#include <QList>
#include <QString>
#include <vector>

class TGClass_LoadedQuarloObject;
class TGClass_ObjectTypeDefinitions;
class TGClass_TableStructure;

// Each ident as TGClass_LoadedQuarloObject::BuildLinkIdent gives it. The general-data
// structures are looked up once per type definitions and object type and kept for the later
// objects and fields: valid while the objects and their definitions stay as they are.
class TLinkIdents {
 public:
  bool Build(const TGClass_LoadedQuarloObject& AItem, const QString& AFieldName, QString& AIdent);

 private:
  struct TEntry {
    const TGClass_ObjectTypeDefinitions* Definitions;
    QString Type;
    QList<TGClass_TableStructure*> Structures;
  };
  std::vector<TEntry> FEntries;
};
