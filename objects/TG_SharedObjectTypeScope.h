// Loading many objects of a few types without a copy of the type's definitions per object.
#pragma once

#include <QHash>
#include <QString>

class TG_Quarlo;

// While a scope lives on its thread and has a holder, an object initialised from a database's
// object type definitions (TGClass_QuarloObject::RUNTIME_Initialisation) does not keep a copy
// of its own: it takes the definitions from the definitions cache found from the holder (as an
// object of the objects cache does, TGClass_QuarloObject::GetDefinitionsCache). The first
// object of a type copies them and puts the copy in that cache (an identical cached copy is
// taken instead); each later object of the same definitions, type, holder and general-data
// defaults (those of its project) shares that copy. For passes that only read the objects,
// with the same table sets throughout, and change no definitions. The innermost scope holds.
// Outside any scope such objects read one copy of their type in common
// (TGClass_QuarloObject::ReadObjectDefinitions); a scope without a holder has each copy them.
class TSharedObjectTypeScope {
 public:
  TSharedObjectTypeScope();
  ~TSharedObjectTypeScope();
  TSharedObjectTypeScope(const TSharedObjectTypeScope&) = delete;
  TSharedObjectTypeScope& operator=(const TSharedObjectTypeScope&) = delete;

  // The scope in force on this thread, or nullptr.
  static TSharedObjectTypeScope* Current();
  // Where the objects initialised next find the cache; nullptr: they copy the definitions.
  void SetHolder(TG_Quarlo* AHolder) { FHolder = AHolder; }
  TG_Quarlo* Holder() const { return FHolder; }
  // The GUIDs of the shared copies by their key.
  QHash<QString, QString>& SharedGUIDs() { return FSharedGUIDs; }

 private:
  TG_Quarlo* FHolder = nullptr;
  QHash<QString, QString> FSharedGUIDs;
  TSharedObjectTypeScope* FOuter = nullptr;
};
