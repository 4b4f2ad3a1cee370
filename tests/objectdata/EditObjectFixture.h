#pragma once
// Edit objects on object types made by hand: the structures of objectfixture, a database
// stand-in on the owner chain where the edit procedure matters, and in-memory dictionaries.
#include <QString>
#include <algorithm>

#include "../objects/ObjectFixture.h"
#include "config/TG_QuarloConfig.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "config/TG_QuarloConfigSections.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_QuarloEditObject.h"
#include "objectmodel/TG_ValueLists.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Plausibility.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace editfixture {

// The owning database as far as the location object asks it: its edit procedure and its
// owner name (empty: the connection names none).
class TEditTestDatabase : public TG_Quarlo, public IQuarloObjectDatabase {
  QUARLO_CLASS(TEditTestDatabase, TG_Quarlo)
 public:
  QString Procedure;
  QString Owner;
  QString ConnectionObjectOwnerName() override { return Owner; }
  bool LocRegHasField(const QString&) override { return false; }
  bool ProjectIsReadOnly(const QString&) override { return false; }
  QString ProjectCondition(const QString& AProjectID, QVariantList& ABindings) override {
    ABindings << AProjectID;
    return QStringLiteral("PRJ_ID = ?");
  }
  qint64 CountTableRows(const QString&, const QString&, const QVariantList&) override { return 0; }
  QVariant SelectSingleValue(const QString&, const QString&, const QString&, const QVariantList&) override {
    return QVariant();
  }
  QString LocationEditProcedure() override { return Procedure; }

 protected:
  TEditTestDatabase() = default;
};

// An edit object of type AType in project P00012, number 7, owned by AOwner when given.
inline TQuarloPtr<TGClass_QuarloEditObject> MakeEditObject(const QString& AType,
                                                           std::initializer_list<objectfixture::TStructureDef> ADefs,
                                                           TG_Quarlo* AOwner = nullptr) {
  TQuarloPtr<TGClass_ObjectTypeDefinitions> defs = objectfixture::MakeDefinitions(AType, ADefs);
  TQuarloPtr<TGClass_QuarloEditObject> object =
      AOwner ? QuarloPtrCast<TGClass_QuarloEditObject>(TGClass_QuarloEditObject::StaticClass()->CreateRuntime(AOwner))
             : TGClass_QuarloEditObject::CreateRoot();
  object->RUNTIME_Initialisation(QStringLiteral("P00012"), 7, defs.get(), AType);
  return object;
}

inline TGClass_FieldDef* FieldOf(TGClass_QuarloObject* AObject, const char* ATable, const char* AField) {
  return AObject->TABLES_FindDataStructure(QLatin1String(ATable))->FieldDefs()->FindFieldDef(QLatin1String(AField));
}

// A dictionary of the dictionary registration (made when there is none), kept in memory:
// lines of code, a tab and the long text.
inline TGClass_Dictionary* RegisteredDictionary(const char* ADescriptor, std::initializer_list<const char*> ALines) {
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (!registration) registration = CreateDictionaryRegistrationRoot();
  QStringList lines;
  for (const char* line : ALines) lines << QString::fromUtf8(line);
  return registration->CreateInMemDic(QLatin1String(ADescriptor), QLatin1String(ADescriptor), 1, &lines);
}

inline TGClass_DictionaryCode* CodeIn(TGClass_Dictionary* ADictionary, const char* ACode) {
  return ADictionary->Codes()->SEARCH_SearchCode(QLatin1String(ACode), false);
}

// A rule "rule" of the list that finds a record unplausible where AFormula holds, with the
// message AMessage, of the kind AType.
inline TGClass_Plausibility* AddUnplausibleRule(TGClass_Plausibilities* ARules, const char* AFormula,
                                                const char* AMessage, TPlausiType AType) {
  TGClass_Plausibility* p = ARules->AddPlausibility();
  p->SetName(QStringLiteral("rule"));
  p->SetFormula(QLatin1String(AFormula));
  p->SetMessageMacro(QLatin1String(AMessage));
  p->SetPlausiMode(pm_UnPlausible);
  p->SetPlausiType(AType);
  return p;
}

inline int IndexOf(TGClass_Table* ATable, const char* AField) { return ATable->FindFieldIndex(QLatin1String(AField)); }

// A field-dependency chain of the structure: the names in order.
inline void AddDependency(TGClass_QuarloObject* AObject, const char* ATable, std::initializer_list<const char*> ANames) {
  TGClass_FieldDependencyDef* def = AObject->TABLES_FindDataStructure(QLatin1String(ATable))
                                        ->FieldDependencyDefs()
                                        ->AddFieldDependencyDef(QStringLiteral("chain"));
  for (const char* name : ANames) def->FieldDependencies()->AddFieldDependency(QLatin1String(name));
}

inline QList<quint32> IDs(const TGClass_IDList* AList) {
  QList<quint32> out;
  for (int i = 0; i < AList->Count(); ++i) out << AList->GetID(i);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace editfixture
