#pragma once
// The reader of tests/fixtures/exchange/conversion/system_library_structures.txt: tables
// with their type, width and fields, object types with their tables; a table whose field
// count is not its width, an unknown line or a type naming an unknown table raises.
#include <QHash>
#include <QString>
#include <QStringList>

#include "base/EXT_EXC.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_FieldDefs.h"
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


// The object type AType with the library's structures in ADefinitions as a project database
// keeps them: the record keys LOCID and RECID in place of the first two fields, dates as
// text, memo fields without a length. A structure already there is shared.
inline QStringList AddStoredLibraryType(TGClass_ObjectTypeDefinitions& ADefinitions, const TSystemLibrary& ALibrary,
                                        const QString& AType) {
  TGClass_ObjectType* type = ADefinitions.ObjectTypes()->AddObjectType(AType);
  const QStringList tables = ALibrary.Types.value(AType);
  for (const QString& name : tables) {
    if (ADefinitions.FindDefinitionsCoreStructure(name)) continue;
    const TSystemLibraryTable& t = ALibrary.Tables[name];
    TGClass_TableStructure* s = ADefinitions.AddCoreTableStructure(name);
    s->Description()->SetTab_Type(t.Type);
    if (t.Components) s->Description()->SetTab_Opt(1u << 8);
    s->FieldDefs()->AddField(QStringLiteral("LOCID"), QStringLiteral("N"), 10, 0);
    s->FieldDefs()->AddField(QStringLiteral("RECID"), QStringLiteral("N"), 10, 0);
    for (const QString& f : t.Fields.mid(2)) {
      const qsizetype colon = f.indexOf(u':');
      const QString kind = colon < 0 ? QStringLiteral("C") : f.mid(colon + 1);
      s->FieldDefs()->AddField(colon < 0 ? f : f.left(colon), kind == u"D" ? QStringLiteral("C") : kind,
                               kind == u"N" ? 10 : (kind == u"M" ? 0 : 40), kind == u"N" ? 4 : 0);
    }
  }
  type->SetCoreTableDescriptors(tables);
  return tables;
}
