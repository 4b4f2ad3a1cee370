#pragma once
// The table structures that tests and benchmarks put into object-type definitions: the fields
// the system requires of the table type first (or LOCID and RECID when it requires none), then
// the caller's own.

#include <QString>
#include <QStringList>

#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

// A new core structure ADesc of table type AType: AFields after the required ones, "NAME" a
// text of ATextLength, "NAME:N" numeric (20, 4 decimals), "NAME:B" a blob; a field the type
// already requires is not added again.
inline TGClass_TableStructure* AddTestCoreStructure(TGClass_ObjectTypeDefinitions& ADefs, const QString& ADesc,
                                                    quint16 AType, quint32 AOptions, const QStringList& AFields,
                                                    int ATextLength = 40) {
  TGClass_TableStructure* s = ADefs.AddCoreTableStructure(ADesc);
  s->Description()->SetTab_Type(AType);
  s->Description()->SetTab_Opt(AOptions);
  s->Description()->DisplayName_LocalizeStrings()->SetString(gstr_automatic, ADesc);
  const TReferenceStructure reference = ReferenceStructureOf(*s->Description());
  const TGClass_TableStructure* required =
      reference.Descriptor.isEmpty() ? nullptr : SharedSystemStructures().GetSystemStructure(reference.Descriptor);
  if (required) {
    s->FieldDefs()->AssignClass(const_cast<TGClass_FieldDefs*>(required->FieldDefs()));
  } else {
    s->FieldDefs()->AddField(QStringLiteral("LOCID"), QStringLiteral("N"), 10, 0);
    s->FieldDefs()->AddField(QStringLiteral("RECID"), QStringLiteral("N"), 10, 0);
  }
  for (const QString& f : AFields) {
    const qsizetype colon = f.indexOf(u':');
    const QString name = colon < 0 ? f : f.left(colon);
    if (s->FieldDefs()->FindFieldIndex(name) >= 0) continue;
    s->FieldDefs()->AddField(name, colon < 0 ? QStringLiteral("C") : f.mid(colon + 1), colon < 0 ? ATextLength : 20,
                             colon < 0 ? 0 : 4);
  }
  return s;
}
