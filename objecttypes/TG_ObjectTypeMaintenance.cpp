// The maintenance operations of the object type definitions over all their core
// structures: the project field, the consistency reports, the repairs and the unit views.

#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableDescription.h"

namespace {

// The unique index moves for these structures only. AddFieldPrjID and RemoveFieldPrjID must use
// this same test, so that one can undo the option change of the other.
bool TypeWithUniqueFirstField(const TGClass_TableStructure* s) {
  const quint16 type = s->TableType();
  return type == 1 || type == 3;
}

const QString& ProjectFieldName() {
  static const QString name = QStringLiteral("PRJ_ID");
  return name;
}

// A null field and a field without a view collection both count as 0, so callers can compare two
// counts without testing pointers first.
int ParameterViewCount(const TGClass_FieldDef* f) {
  const TG_Quarlo* views = f ? f->Field_ParameterViews() : nullptr;
  return views ? views->Count() : 0;
}

}  // namespace

// The unique index leaves the former first field here; RemoveFieldPrjID gives it back.
void TGClass_ObjectTypeDefinitions::AddFieldPrjID() {
  for (TGClass_TableStructure* s : DefinitionsCoreStructures()) {
    TGClass_FieldDefs* fields = s->FieldDefs();
    fields->AddFieldPrjID();
    // The project field is expected at index 0 by now, which puts the former first field at index
    // 1. A unique index on that field alone would refuse the same value in two projects.
    if (TypeWithUniqueFirstField(s))
      if (TGClass_FieldDef* former = fields->Field(1)) former->SetOption(FieldOpt::HasUniqueIndex, false);
  }
}

void TGClass_ObjectTypeDefinitions::RemoveFieldPrjID() {
  for (TGClass_TableStructure* s : DefinitionsCoreStructures()) {
    TGClass_FieldDefs* fields = s->FieldDefs();
    // Only the project field leaves: a structure whose first field is another one keeps it.
    if (const TGClass_FieldDef* first = fields->Field(0); first && SameText(first->Field_Name(), ProjectFieldName()))
      fields->RemoveFieldPrjID();
    // Field(0) is read again because a removal shifts the fields. The option is also set where no
    // project field was removed, on whichever field stands first.
    if (TypeWithUniqueFirstField(s))
      if (TGClass_FieldDef* first = fields->Field(0)) first->SetOption(FieldOpt::HasUniqueIndex, true);
  }
}

// An empty result means that every structure passed. Otherwise it names just the first one that
// failed, so later ones show up only in a further call.
QString TGClass_ObjectTypeDefinitions::CheckAllFldCnt() const {
  for (const TGClass_TableStructure* s : DefinitionsCoreStructures())
    if (!s->FieldDefs()->FldCntOK()) return s->Description()->DisplayNameCLDefault();
  return {};
}

// Uses the same result convention as CheckAllFldCnt: empty for no finding, else the display name
// of the first structure found.
QString TGClass_ObjectTypeDefinitions::CheckInvTypes() const {
  for (const TGClass_TableStructure* s : DefinitionsCoreStructures()) {
    const TGClass_TableDescription* d = s->Description();
    if (!TableTypeCarriesInvestigationType(d->Tab_Type())) continue;
    // Among the tables of type 1, only the main table has to carry an investigation type.
    if (d->Tab_Type() == 1 && !d->IsMainTab()) continue;
    // A type needs at least three characters: "AB" is reported, "ABC" passes, and an empty one is
    // reported too.
    if (d->Tab_InvestigationType().size() <= 2) return d->DisplayNameCLDefault();
  }
  return {};
}

// Findings are appended to AFoundList, which is not cleared, while the result speaks for this call
// alone. A list that was already filled can therefore come back with false.
bool TGClass_ObjectTypeDefinitions::SearchReservedWords(QStringList& AFoundList) const {
  const QStringList& words = ReservedFieldNames();
  bool found = false;
  for (const TGClass_TableStructure* s : DefinitionsCoreStructures()) {
    const TGClass_FieldDefs* fields = s->FieldDefs();
    for (int i = 0; i < fields->Count(); ++i) {
      const QString name = fields->GetFieldName(i);
      for (const QString& word : words) {
        if (!SameText(name, word)) continue;
        // The entry shows the word in the spelling of the reserved list, not of the field: a field
        // "select" matching a reserved "SELECT" is listed as "SELECT". The break below limits each
        // field to one entry.
        AFoundList << s->StructureDescriptor() + QStringLiteral(":  ") + word;
        found = true;
        break;
      }
    }
  }
  return found;
}

// Defaults flow from this object into ADestination. Structures are matched by descriptor and
// fields by name, so a different field order does no harm; whatever has no counterpart is skipped,
// and nothing is added.
void TGClass_ObjectTypeDefinitions::ResetGeneralDataDefaults(TGClass_ObjectTypeDefinitions& ADestination) const {
  for (const TGClass_TableStructure* s : DefinitionsCoreStructures()) {
    if (s->TableType() != 1) continue;
    TGClass_TableStructure* destination = ADestination.FindDefinitionsCoreStructure(s->StructureDescriptor());
    if (!destination) continue;
    const TGClass_FieldDefs* fields = s->FieldDefs();
    // The first two fields of the source structure are left out, so with two fields or fewer
    // nothing is copied.
    for (int i = 2; i < fields->Count(); ++i)
      if (TGClass_FieldDef* f = destination->FieldDefs()->FindFieldDef(fields->GetFieldName(i)))
        f->SetField_Def(fields->Field(i)->Field_Def());
  }
}

// False means that the table or the old field name was not found and nothing changed.
bool TGClass_ObjectTypeDefinitions::RenameField(const QString& ATableDesc, const QString& AOldFldName,
                                                const QString& ANewFldName) {
  TGClass_TableStructure* s = FindDefinitionsCoreStructure(ATableDesc);
  TGClass_FieldDef* f = s ? s->FieldDefs()->FindFieldDef(AOldFldName) : nullptr;
  if (!f) return false;
  f->SetField_Name(ANewFldName);
  return true;
}

// Structures known to ASource alone are not added, and those known only here stay as they are.
void TGClass_ObjectTypeDefinitions::UpdateParameterViews(const TGClass_ObjectTypeDefinitions& ASource) {
  for (const TGClass_TableStructure* source : ASource.DefinitionsCoreStructures())
    if (TGClass_TableStructure* here = FindDefinitionsCoreStructure(source->StructureDescriptor()))
      here->FieldDefs()->SYSTEM_Update(*source->FieldDefs());
}

// This and the two unit operations below work on the collection from JSONExportCoreStructures,
// while the loops above walk DefinitionsCoreStructures.
void TGClass_ObjectTypeDefinitions::InsertStructures(const TGClass_TableStructures& ATableStructures) {
  JSONExportCoreStructures()->InsertStructures(ATableStructures);
}

void TGClass_ObjectTypeDefinitions::Internal_AddDisplayUnitsToMeter() {
  JSONExportCoreStructures()->Internal_AddDisplayUnitsToMeter();
}

void TGClass_ObjectTypeDefinitions::DetectUnknownUnitSymbols(QStringList& AProtokoll) const {
  JSONExportCoreStructures()->DetectUnknownUnitSymbols(AProtokoll);
}

// Gives AFieldDef the views, unit and format of a depth field that has more parameter views than
// it has itself. If no depth field has more, it stays unchanged.
void TGClass_ObjectTypeDefinitions::ApplyDepthRegisterFieldUnits(TGClass_FieldDef* AFieldDef) const {
  if (!AFieldDef) return;
  static const char* const kDepthFields[] = {"ZCOORDB", "ZCOORDE", "INVZBEG", "INVZEND"};
  for (const TGClass_TableStructure* s : DefinitionsDataStructures()) {
    const quint16 type = s->TableType();
    if (type != 1 && type != 8 && type != 9 && type != 31) continue;
    for (const char* name : kDepthFields) {
      const TGClass_FieldDef* depth = s->FieldDefs()->FindFieldDef(QString::fromLatin1(name));
      // The count of AFieldDef is read anew for each candidate, so views taken over raise the bar
      // for the next one. Starting with 1 view and meeting depth fields with 3, 2 and 4, it takes
      // the first and then the third. On a tie the earlier one stays.
      if (!depth || depth == AFieldDef || ParameterViewCount(depth) <= ParameterViewCount(AFieldDef)) continue;
      // The views of depth cannot be null here, since its count has just proved greater than 0 or
      // more. Unit and format are taken over even if AFieldDef has no view collection.
      if (TG_Quarlo* views = AFieldDef->Field_ParameterViews())
        views->AssignClass(const_cast<TG_Quarlo*>(depth->Field_ParameterViews()));
      AFieldDef->SetField_Unit(depth->Field_Unit());
      AFieldDef->SetField_Fmt(depth->Field_Fmt());
    }
  }
}
