#pragma once
// The cache of object type definitions: one copy of each distinct set of definitions under
// a GUID, so that many loaded objects that bring equal definitions share one copy. The
// holders (a graphic document, an objects cache, a database's data object) own the cache and
// offer it to their loaded objects through IQuarloObjectTypeDefinitionsCache.

#include <QString>
#include <QStringList>

#include "base/Codes.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_Interfaces.h"

class TStringList;

enum TObjectTypeDefinitionsCacheOption : quint8 { Option_UseDefinitionsCache = 0 };
// A set of the options: bit n stands for option n.
using TObjectTypeDefinitionsCacheOptions = quint8;
constexpr TObjectTypeDefinitionsCacheOptions CacheOptionBit(TObjectTypeDefinitionsCacheOption AOption) {
  return TObjectTypeDefinitionsCacheOptions(1u << AOption);
}

class TGClass_ObjectTypeDefinitionsCacheItem : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ObjectTypeDefinitionsCacheItem, TG_Quarlo)
  // Property 1 gets a new GUID when it is created, never over a loaded one.
  QUARLO_PROPERTIES((String, 1, GUID, NewGuidText()),
                    (Child, 2, Definitions, TGClass_ObjectTypeDefinitions))
 public:
  static constexpr quint16 ClassID = 1451;
  TGClass_ObjectTypeDefinitions* GetDefinitions() const { return Definitions(); }
  QString GetUserClassName() override { return GUID(); }

 protected:
  TGClass_ObjectTypeDefinitionsCacheItem() = default;
};

class TGClass_ObjectTypeDefinitionsCache : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ObjectTypeDefinitionsCache, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_ObjectTypeDefinitionsCacheItem))
 public:
  static constexpr quint16 ClassID = 1174;

  TGClass_ObjectTypeDefinitionsCacheItem* Item(int AIndex) const;
  // The cached definitions deeply identical (both ways, run-time variables left out) to
  // ASourceDefinition, or a new copy of it under a new GUID; AResultGUID names the item.
  // ACacheOptions is accepted and not read. nullptr (and an empty GUID) for no source.
  TGClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(TGClass_ObjectTypeDefinitions* ASourceDefinition,
                                                                   TObjectTypeDefinitionsCacheOptions ACacheOptions,
                                                                   QString& AResultGUID);
  // The definitions of the first item with that GUID; nullptr for an empty or unknown one.
  TGClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(const QString& AGUID) const;
  // Frees every item whose GUID the list does not hold (the list's own comparison).
  void RemoveUselessObjectTypeDefinitions(const TStringList& AUsedGUIDsList);
  void RemoveUselessObjectTypeDefinitions(const QStringList& AUsedGUIDsList);

  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_ObjectTypeDefinitionsCache() = default;
};
