/*
 * Builds the structures of the system tables from two constant row arrays and hands them out by
 * descriptor. AfterInitClass turns each table row into a structure and joins the field rows to it
 * by table name. GetSystemStructure then searches the finished collection, and
 * GetSystemStructureWithExt puts a main structure and its extension fields together in a structure
 * of the caller. The lookups find nothing until AfterInitClass has run.
 */
#include "tables/TG_SystemStructures.h"

#include "base/Quarlo.Text.h"
#include "objectmodel/TG_ValueLists.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableDescription.h"

namespace {

struct TSystemTableRow {
  const char* Descriptor;
  const char* DisplayText;
  quint16 Message;  // 0: the display text names the table
};

struct TSystemFieldRow {
  const char* Table;
  const char* Name;
  char Type;
  quint8 Len;
  quint8 Dec;
  quint16 Cnt;
  quint32 Opt;
  quint16 Message;  // the long name
  const char* Dic;
  const char* Grp;
  const char* Unit;
  const char* Fmt;
  const char* Def;
};

#include "tables/SystemStructuresTable.inc"

// The counts in the header and the rows of the include must be changed together: a row added on
// one side alone stops the build.
static_assert(std::size(kSystemTables) == TGClass_SystemStructures::SystemTableCount);
static_assert(std::size(kSystemFields) == TGClass_SystemStructures::SystemFieldCount);

QString Utf8(const char* Text) { return QString::fromUtf8(Text); }

}  // namespace

void TGClass_SystemStructures::InitProperties() {
  TG_Quarlo::InitProperties();
  InitDeclaredProperties();
}

void TGClass_SystemStructures::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  TGClass_TableStructures* structures = TableStructures();
  // Structures that are already there are kept as they are; filling again would give a descriptor
  // a second entry.
  if (!structures || structures->Count() > 0) return;
  for (const TSystemTableRow& t : kSystemTables) {
    const QString descriptor = Utf8(t.Descriptor);
    TGClass_TableStructure* structure = structures->AddTableStructure(descriptor);
    TGClass_TableDescription* description = structure->Description();
    description->SetTab_Desc(descriptor);
    if (TGClass_LocalizeStrings* names = description->DisplayName_LocalizeStrings()) {
      if (t.Message != 0)
        names->SetupFromResource(t.Message);
      else if (*t.DisplayText)
        names->SetupNew(Utf8(t.DisplayText));
    }
    TGClass_FieldDefs* fields = structure->FieldDefs();
    // The field rows name their table, so the whole array is scanned for each table. Their order
    // in the array becomes the field order of the structure; a row naming an unlisted table is not
    // taken.
    for (const TSystemFieldRow& r : kSystemFields) {
      if (!SameText(Utf8(r.Table), descriptor)) continue;
      // The option NoInputValidation is cleared on every creation and load of a field
      // definition: the built-in option words start without it as well.
      const quint32 options = r.Opt & ~FieldOpt::NoInputValidation;
      TGClass_FieldDef* f = fields->AddField(Utf8(r.Name), QString(QChar(r.Type)), r.Len, r.Dec, r.Cnt, options,
                                             QString(), Utf8(r.Dic), Utf8(r.Grp), Utf8(r.Unit), Utf8(r.Fmt),
                                             Utf8(r.Def), 0);
      if (r.Message != 0)
        if (TGClass_LocalizeStrings* longs = f->Field_LongLocalizeStrings()) longs->SetupFromResource(r.Message);
    }
  }
}

TGClass_TableStructure* TGClass_SystemStructures::GetSystemStructure(const QString& ATAB_Desc) const {
  TGClass_TableStructures* structures = TableStructures();
  if (!structures) return nullptr;
  for (int i = 0; i < structures->Count(); ++i) {
    TGClass_TableStructure* s = structures->Structure(i);
    if (s && SameText(s->StructureDescriptor(), ATAB_Desc)) return s;
  }
  return nullptr;
}

void TGClass_SystemStructures::GetSystemStructureWithExt(const QString& ATAB_Desc,
                                                         TGClass_TableStructure& AStructure) const {
  // The copy has to come before the extension fields are appended to it; the registered structures
  // stay unchanged.
  if (TGClass_TableStructure* main = GetSystemStructure(ATAB_Desc)) AStructure.AssignClass(main);
  if (TGClass_TableStructure* ext = GetSystemStructure(ATAB_Desc + QStringLiteral("SYSEXTSTR")))
    AStructure.FieldDefs()->AppendFields(*ext->FieldDefs());
}
