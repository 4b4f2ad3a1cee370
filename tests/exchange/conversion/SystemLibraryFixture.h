#pragma once
// The system-library structures of tests/fixtures/exchange/conversion/
// system_library_structures.txt: tables with their type, width and fields, object types with
// their tables. Each table's width is checked when the file is read; objects are made on the
// structures of one object type.
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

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

struct TSystemLibraryTable {
  QString Descriptor;
  quint16 Type = 0;
  bool Components = false;
  QStringList Fields;
};

struct TSystemLibrary {
  QHash<QString, TSystemLibraryTable> Tables;
  QHash<QString, QStringList> Types;
};

// Reads the text of the structures; a table whose field count is not its width, an unknown
// line or a type naming an unknown table raises.
inline TSystemLibrary ParseSystemLibrary(const QString& AText) {
  TSystemLibrary library;
  for (const QString& raw : AText.split(u'\n')) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const qsizetype colon = line.indexOf(u':');
    if (colon < 0) throw EQuarloError::CreateStr(QStringLiteral("structure line without ':': ") + line);
    const QStringList head = line.left(colon).split(u' ', Qt::SkipEmptyParts);
    const QStringList rest = line.mid(colon + 1).split(u' ', Qt::SkipEmptyParts);
    if (head.value(0) == QLatin1String("TABLE") && head.size() >= 4) {
      TSystemLibraryTable t{head[1], quint16(head[2].toUInt()), head.value(4) == QLatin1String("components"), rest};
      if (rest.size() != head[3].toInt())
        throw EQuarloError::CreateStr(QStringLiteral("%1 has %2 fields, not %3").arg(t.Descriptor).arg(rest.size()).arg(head[3]));
      library.Tables.insert(t.Descriptor, t);
    } else if (head.value(0) == QLatin1String("TYPE") && head.size() == 2) {
      for (const QString& table : rest)
        if (!library.Tables.contains(table))
          throw EQuarloError::CreateStr(QStringLiteral("type %1 names the unknown table %2").arg(head[1], table));
      library.Types.insert(head[1], rest);
    } else
      throw EQuarloError::CreateStr(QStringLiteral("unknown structure line: ") + line);
  }
  return library;
}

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

// The classes and messages the converter tests need, English texts.
// The messages are loaded again each time: the test dictionaries install tables of their own.
inline void PrepareConverterTests() {
  static const bool registered = [] {
    RegisterConversionClasses();
    return true;
  }();
  Q_UNUSED(registered);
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
