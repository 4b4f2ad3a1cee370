// The hint of a single query: which objects, tables and variables it searches.
#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQQueryHelper.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableStructure.h"

namespace {
// Keeps the order of the query's tables, which the hints depend on: several of them treat the
// first table apart from the rest.
QStringList TableNames(TGClass_GQSingleQuery* AQuery) {
  QStringList names;
  for (TGClass_GQTable* t : ItemsOf<TGClass_GQTable>(AQuery->Tables())) names << t->TableName();
  return names;
}

void AddSystemFields(QStringList& ALines, const QString& ADesc) {
  // The name is upper-cased for the lookup, and a name without a system structure adds no lines.
  if (const TGClass_TableStructure* s = SharedSystemStructures().GetSystemStructure(UpperCase(ADesc))) {
    QStringList fields;
    s->FieldDefs()->GetFieldNamesExt(fields, 0);
    ALines << fields;
  }
}

// A null ADescs means all object types. Otherwise the list is a filter compared with regard to
// case, and the lines keep the order of the definitions, not that of the list.
void AddObjectTypes(QStringList& ALines, TGClass_ObjectTypeDefinitions* ADefs, const QStringList* ADescs) {
  for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(ADefs->GetObjectTypes()))
    if (!ADescs || ADescs->contains(t->Descriptor())) ALines << QStringLiteral(" - ") + t->GetDisplayNameCLDefault();
}

// AFrom is the index of the first table to list: 1 leaves out the leading table, 0 lists them all.
void AddTableLines(QStringList& ALines, TGClass_ObjectTypeDefinitions* ADefs, const QStringList& ANames, int AFrom) {
  for (int i = AFrom; i < ANames.size(); ++i) ALines << QStringLiteral(" - ") + ADefs->GetTableDisplayName(ANames[i]);
}
}  // namespace

QString TGClass_GQQOMQuery::GetHint(TGClass_GQSingleQuery* AGQSingleQuery,
                                    TGClass_ObjectTypeDefinitions* ObjectTypeDefinitions) {
  auto* owner = QuarloDynCast<TGClass_GQQuery>(QueryOwnerWithClassID(AGQSingleQuery, TGClass_GQQuery::ClassID));
  // The result type belongs to the owning query, so a single query outside of one has no hint.
  if (!owner) return QString();
  switch (AGQSingleQuery->QueryType()) {
    // These two kinds are answered before the definitions are needed, so they have a hint even
    // when ObjectTypeDefinitions is null.
    case gqsqt_UserSQL: return ResStr(3490);
    case gqsqt_UserTemplate: return AGQSingleQuery->QueryDescription();
    default: break;
  }
  if (!ObjectTypeDefinitions) return QString();
  return owner->QueryResultType() == gqqrt_mes ? GetMesPointQueryHint(AGQSingleQuery, ObjectTypeDefinitions)
                                               : GetLocationQueryHint(AGQSingleQuery, ObjectTypeDefinitions);
}

QString TGClass_GQQOMQuery::GetLocationQueryHint(TGClass_GQSingleQuery* AGQSingleQuery,
                                                 TGClass_ObjectTypeDefinitions* ObjectTypeDefinitions) {
  const QStringList T = TableNames(AGQSingleQuery);
  QStringList lines;
  // A single table means no type table narrows the search, so all object types are listed along
  // with the fields of LOCREG.
  if (T.size() == 1) {
    lines << ResStr(1961) << ResStr(1962) << QString();
    AddObjectTypes(lines, ObjectTypeDefinitions, nullptr);
    lines << QString() << ResStr(1967) << QString() << QStringLiteral("LOCREG") << QString() << ResStr(1968) << QString();
    AddSystemFields(lines, QStringLiteral("LOCREG"));
  } else if (AGQSingleQuery->QueryType() == gqsqt_UserJoin) {
    lines << ResStr(2413) << QString();
    AddTableLines(lines, ObjectTypeDefinitions, T, 0);
  } else {
    // With two tables, the leading one and one more, message 1963 is used; from three tables on it
    // is 1965. The list then starts at index 1, so the leading table is not named in it.
    lines << ResStr(T.size() < 3 ? 1963 : 1965) << QString();
    AddTableLines(lines, ObjectTypeDefinitions, T, 1);
    lines << QString() << ResStr(1964) << ResStr(1966) << QString();
    QStringList types;
    // Starts at index 1 for the same reason as the table list; the types found then filter the
    // lines added below.
    ObjectTypeDefinitions->GetObjectTypesByTabList(T, &types, 1, true);
    AddObjectTypes(lines, ObjectTypeDefinitions, &types);
    lines << QString() << ResStr(1969) << QString() << T << QString() << ResStr(1968) << QString();
    AddSystemFields(lines, QStringLiteral("LOCREG"));
    // The leading table is skipped because the LOCREG fields have just been added; the others take
    // their fields from the object type definitions.
    for (int i = 1; i < T.size(); ++i) {
      QStringList fields;
      ObjectTypeDefinitions->GetFieldNamesExt(T[i], fields, 0);
      lines << fields;
    }
  }
  return lines.join(QStringLiteral("\r\n"));
}

QString TGClass_GQQOMQuery::GetMesPointQueryHint(TGClass_GQSingleQuery* AGQSingleQuery,
                                                 TGClass_ObjectTypeDefinitions* ObjectTypeDefinitions) {
  const QStringList T = TableNames(AGQSingleQuery);
  QStringList lines;
  // These three tables are described by the system structures, other tables by the object type
  // definitions, so the field loop below has to tell them apart.
  auto isRegistry = [](const QString& N) {
    return SameText(N, QStringLiteral("LOCREG")) || SameText(N, QStringLiteral("FILREG")) ||
           SameText(N, QStringLiteral("PRBREG"));
  };
  if (T.size() == 1) {
    const QString t = UpperCase(T[0]);
    const int message = t == QLatin1String("FILREG") ? 1971 : t == QLatin1String("PRBREG") ? 1972
                        : t == QLatin1String("LOCREG")                                      ? 1973
                                                                                             : 0;
    // A single table that is none of the three registers gives an empty hint instead of a partly
    // filled one.
    if (message == 0) return QString();
    lines << ResStr(quint16(message)) << QString() << ResStr(1967) << QString() << T[0] << QString() << ResStr(1968)
          << QString();
    AddSystemFields(lines, T[0]);
  } else if (AGQSingleQuery->QueryType() == gqsqt_UserJoin) {
    lines << ResStr(2413) << QString();
    AddTableLines(lines, ObjectTypeDefinitions, T, 1);
  } else {
    lines << ResStr(1965) << QString();
    AddTableLines(lines, ObjectTypeDefinitions, T, 0);
    lines << QString() << ResStr(1974) << ResStr(1975) << QString();
    QStringList types;
    // A leading LOCREG is skipped when looking for object types: LOCREG, FILREG, ABC is searched
    // from FILREG on, FILREG, ABC from its start. The emptiness test must stay in front of T[0].
    ObjectTypeDefinitions->GetObjectTypesByTabList(T, &types, !T.isEmpty() && SameText(T[0], QStringLiteral("LOCREG")) ? 1 : 0,
                                                   true);
    AddObjectTypes(lines, ObjectTypeDefinitions, &types);
    lines << QString() << ResStr(1967) << QString() << T << QString() << ResStr(1968) << QString();
    // Fields follow in table order without a heading per table, registers from the system
    // structures and the rest from the definitions.
    for (const QString& t : T) {
      if (isRegistry(t)) {
        AddSystemFields(lines, t);
      } else {
        QStringList fields;
        ObjectTypeDefinitions->GetFieldNamesExt(t, fields, 0);
        lines << fields;
      }
    }
  }
  return lines.join(QStringLiteral("\r\n"));
}
