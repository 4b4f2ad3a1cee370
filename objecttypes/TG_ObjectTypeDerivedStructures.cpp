// The structures the object type definitions derive on request: the plain well
// construction tables of an object type that keeps only their versions, and the small
// tables of graphics.

#include "objectmodel/Quarlo.TypedAccess.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableDescription.h"

namespace {

// The version table of each well construction table, the plain table's type and the
// descriptor of the derived structure.
struct TWellVersionRow {
  // VersionType is the table type searched for as the source, PlainType the type the derived copy
  // is given.
  quint16 VersionType;
  quint16 PlainType;
  const char* Descriptor;
};
// The first six rows differ by 23 (26 gives 3, 31 gives 8), but 32 gives 15, so the plain type has
// to be looked up here and cannot be calculated.
constexpr TWellVersionRow kWellVersions[] = {{26, 3, "$%ABST"},  {27, 4, "$%ABBL"}, {28, 5, "$%ABVF"},
                                             {29, 6, "$%ABRT"},  {30, 7, "$%ABSE"}, {31, 8, "$%ABFI"},
                                             {32, 15, "$%ABSP"}};

}  // namespace

// Only table type 26 is tested. An object type with, say, a type 27 table but no type 26 counts as
// having no versions, and Well_PrepareVersions then derives nothing for it.
bool TGClass_ObjectTypeDefinitions::Well_HasVersions(const QString& AObjectTypeDescriptor) const {
  return FindObjectTypeDataStructure(AObjectTypeDescriptor, 26, false, -1) != nullptr;
}

void TGClass_ObjectTypeDefinitions::Well_PrepareVersions(const QString& AObjectTypeDescriptor,
                                                         bool AUseDerivativeTablesStructures) {
  TGClass_ObjectType* type = FindObjectType(AObjectTypeDescriptor, false);
  if (!type || !Well_HasVersions(AObjectTypeDescriptor)) return;
  for (const TWellVersionRow& row : kWellVersions) {
    // A plain table the object type already has is kept; only the gaps are filled.
    if (FindObjectTypeDataStructure(AObjectTypeDescriptor, row.PlainType, false, -1)) continue;
    TGClass_TableStructure* source = FindObjectTypeDataStructure(AObjectTypeDescriptor, row.VersionType, false, -1);
    if (!source) continue;
    const QString descriptor = QString::fromLatin1(row.Descriptor);
    TGClass_TableStructure* derived = nullptr;
    if (AUseDerivativeTablesStructures) {
      TGClass_TableStructures* own = type->DerivativeTablesStructures();
      if (!own) continue;
      derived = own->AddTableStructure(descriptor);
    } else {
      derived = AddCoreTableStructure(descriptor);
      // The structure is held by the definitions, and the object type refers to it by descriptor,
      // so both entries are needed.
      type->AddCoreTableDescriptor(descriptor);
    }
    derived->AssignClass(source);
    // Set after the copy, because the copy brings the source's own description: for the first row
    // the type would otherwise stay 26 instead of 3.
    derived->Description()->SetTab_Desc(descriptor);
    derived->Description()->SetTab_Type(row.PlainType);
  }
}

TGClass_TableStructure* TGClass_ObjectTypeDefinitions::AddStructure_PrepareForGraphic(
    const QString& AObjectTypeDescriptor, const QString& ATableDescriptor, const QString& ATableDisplayName,
    quint16 ATableType, quint16 ATableLanguage, quint32 ATableOptions) {
  TGClass_TableStructure* s = AddCoreTableStructure(ATableDescriptor);
  TGClass_TableDescription* d = s->Description();
  d->SetTab_Desc(ATableDescriptor);
  d->DisplayName_LocalizeStrings()->SetupNew(ATableDisplayName);
  d->SetTab_Opt(ATableOptions);
  d->SetTab_Type(ATableType);
  d->SetTab_Language(ATableLanguage);
  s->FieldDefs()->AddIntFieldDef(QStringLiteral("LOCID"));  // negative values allowed
  s->FieldDefs()->AddIntFieldDef(QStringLiteral("RECID"));
  // With an unknown object type the structure is still created and returned, just not linked to
  // any type.
  if (TGClass_ObjectType* t = FindObjectType(AObjectTypeDescriptor, false)) t->AddCoreTableDescriptor(ATableDescriptor);
  return s;
}
