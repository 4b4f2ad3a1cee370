#include "service/TG_StructureDefinition.h"

#include "base/ProcessState.h"
#include "objectmodel/TG_StringResources.h"

namespace {

struct TStructureField {
  const char* Name;
  const char* Type;
  int Len;
  quint32 Opt;
  quint16 LongMsg;
};

const TStructureField kStructureFields[] = {
    {"TAB_DESC", "C", 8, 1, 3669},   {"FIELD_NAME", "C", 10, 0, 3470}, {"FIELD_TYPE", "C", 1, 0, 7785},
    {"FIELD_LEN", "N", 4, 0, 7087},  {"FIELD_DEC", "N", 1, 0, 7086},   {"FIELD_CNT", "N", 4, 0, 3674},
    {"FIELD_OPT", "N", 10, 0, 3675}, {"FIELD_LONG", "C", 140, 0, 2051}, {"FIELD_DIC", "C", 8, 0, 7787},
    {"FIELD_GRP", "C", 3, 0, 1816},  {"FIELD_UNIT", "C", 40, 0, 6317}, {"FIELD_FMT", "C", 40, 0, 3676},
    {"FIELD_DEF", "C", 120, 0, 7786},
};

TQuarloPtr<TGClass_StructureDefinition> g_instance;

const bool g_reset = RegisterProcessStateReset("controller/TG_StructureDefinition", [] { g_instance.reset(); });

}  // namespace

void TGClass_StructureDefinition::AddStructureFields() {
  TGClass_FieldDefs* defs = FieldDefs();
  if (!defs) return;
  for (const TStructureField& f : kStructureFields)
    defs->AddField(QString::fromLatin1(f.Name), QString::fromLatin1(f.Type), f.Len, 0, 0, f.Opt, ResStr(f.LongMsg));
}

TGClass_StructureDefinition* StructureDefinitionInstance() { return g_instance.get(); }

TGClass_StructureDefinition* CreateStructureDefinitionInstance() {
  TQuarloPtr<TGClass_StructureDefinition> instance = TGClass_StructureDefinition::CreateRoot();
  instance->AddStructureFields();
  g_instance = std::move(instance);
  return g_instance.get();
}

void FreeStructureDefinitionInstance() { g_instance.reset(); }
