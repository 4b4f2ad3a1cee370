#pragma once
// The system-library structures of tests/fixtures/exchange/conversion/
// system_library_structures.txt: tables with their type, width and fields, object types with
// their tables. Each table's width is checked when the file is read; objects are made on the
// structures of one object type.
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

#include "SystemLibraryStructures.h"
#include "base/EXT_EXC.h"
#include "exchange/conversion/ConversionClasses.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "support/TestSupport.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

inline const TSystemLibrary& SystemLibrary() {
  static const TSystemLibrary library = [] {
    QFile f(FixturePath(QStringLiteral("exchange/conversion/system_library_structures.txt")));
    if (!f.open(QIODevice::ReadOnly)) throw EQuarloError::CreateStr(QStringLiteral("no system library fixture"));
    return ParseSystemLibrary(QString::fromUtf8(f.readAll()));
  }();
  return library;
}

inline TQuarloPtr<TGClass_ObjectTypeDefinitions> SystemLibraryDefinitions(const QString& AType) {
  const TSystemLibrary& library = SystemLibrary();
  TQuarloPtr<TGClass_ObjectTypeDefinitions> defs = TGClass_ObjectTypeDefinitions::CreateRoot();
  TGClass_ObjectType* type = defs->ObjectTypes()->AddObjectType(AType);
  const QStringList tables = library.Types.value(AType);
  for (const QString& name : tables) {
    const TSystemLibraryTable& t = library.Tables[name];
    TGClass_TableStructure* s = defs->AddCoreTableStructure(t.Descriptor);
    s->Description()->SetTab_Type(t.Type);
    if (t.Components) s->Description()->SetTab_Opt(1u << 8);
    for (const QString& f : t.Fields) {
      const qsizetype colon = f.indexOf(u':');
      s->FieldDefs()->AddField(colon < 0 ? f : f.left(colon), colon < 0 ? QStringLiteral("C") : f.mid(colon + 1),
                               f.endsWith(QLatin1String(":M")) ? 250 : 40, f.endsWith(QLatin1String(":N")) ? 4 : 0);
    }
  }
  type->SetCoreTableDescriptors(tables);
  return defs;
}

// An object of that type on its own definitions (kept alive by the returned holder).
template <class TObject = TGClass_QuarloObject>
struct TLibraryObject {
  TQuarloPtr<TGClass_ObjectTypeDefinitions> Definitions;
  TQuarloPtr<TObject> Object;
  TObject* operator->() const { return Object.get(); }
  TObject& operator*() const { return *Object; }
};

// The classes and messages the converter tests need, English texts; each test starts
// without them. The messages are loaded again each time anyway: the test dictionaries
// install tables of their own.
inline void PrepareConverterTests() {
  RegisterConversionClasses();
  LoadAllStringResources();
  UserLanguage = gstr_english;
}

template <class TObject = TGClass_QuarloObject>
TLibraryObject<TObject> MakeLibraryObject(const QString& AType, quint32 ANumber = 7) {
  PrepareConverterTests();
  TLibraryObject<TObject> o{SystemLibraryDefinitions(AType), TObject::CreateRoot()};
  o.Object->RUNTIME_Initialisation(QStringLiteral("P00012"), ANumber, o.Definitions.get(), AType);
  return o;
}

// Appends a record with these values by field name.
inline TGClass_Record* AddNamedRow(TGClass_Table* ATable, std::initializer_list<std::pair<const char*, QString>> AValues) {
  TGClass_Record* r = ATable->AppendRecord();
  r->RecordID = ATable->RecordCount();
  for (const auto& [name, value] : AValues) r->SetValue(ATable->FindFieldIndex(QLatin1String(name)), value);
  return r;
}
