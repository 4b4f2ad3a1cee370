#pragma once
// Object types made by hand for the location-object tests: each structure is a list of
// field names with one table type; the object is initialised on them.
#include <QString>
#include <QStringList>
#include <initializer_list>

#include "objects/TG_QuarloObject.h"

namespace objectfixture {

struct TStructureDef {
  const char* Descriptor;
  quint16 TableType;
  QStringList Fields;  // "NAME" text, "NAME:N" numeric, "NAME:M" memo ...
  const char* InvestigationType = "";
  quint32 Options = 0;
};

inline TQuarloPtr<TGClass_ObjectTypeDefinitions> MakeDefinitions(const QString& AType,
                                                                 std::initializer_list<TStructureDef> ADefs) {
  TQuarloPtr<TGClass_ObjectTypeDefinitions> defs = TGClass_ObjectTypeDefinitions::CreateRoot();
  TGClass_ObjectType* type = defs->ObjectTypes()->AddObjectType(AType);
  QStringList names;
  for (const TStructureDef& def : ADefs) {
    TGClass_TableStructure* s = defs->AddCoreTableStructure(QLatin1String(def.Descriptor));
    s->Description()->SetTab_Type(def.TableType);
    s->Description()->SetTab_InvestigationType(QLatin1String(def.InvestigationType));
    s->Description()->SetTab_Opt(def.Options);
    for (const QString& f : def.Fields) {
      const qsizetype colon = f.indexOf(u':');
      s->FieldDefs()->AddField(colon < 0 ? f : f.left(colon), colon < 0 ? QStringLiteral("C") : f.mid(colon + 1), 40,
                               0);
    }
    names << QLatin1String(def.Descriptor);
  }
  type->SetCoreTableDescriptors(names);
  return defs;
}

// An object of type AType in project P00012, number 7.
inline TQuarloPtr<TGClass_QuarloObject> MakeObject(const QString& AType, std::initializer_list<TStructureDef> ADefs,
                                                   const QString& AProject = QStringLiteral("P00012"),
                                                   quint32 ANumber = 7) {
  TQuarloPtr<TGClass_ObjectTypeDefinitions> defs = MakeDefinitions(AType, ADefs);
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Empty_Create();
  object->RUNTIME_Initialisation(AProject, ANumber, defs.get(), AType);
  return object;
}

// Appends a record with these values (field index, text) and record id.
inline TGClass_Record* AddRow(TGClass_Table* ATable, std::initializer_list<std::pair<int, QString>> AValues,
                              qint32 ARecordID = 0) {
  TGClass_Record* r = ATable->AppendRecord();
  r->RecordID = ARecordID ? ARecordID : ATable->RecordCount();
  for (const auto& [field, value] : AValues) r->SetValue(field, value);
  return r;
}

}  // namespace objectfixture
