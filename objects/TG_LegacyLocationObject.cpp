/*
 * Fills a location object from a legacy one in a fixed order: parameters, object type, tables and,
 * on request, preparation. The object type must come before the tables, because each legacy table
 * is matched by its descriptor against the core structures of the object's definitions.
 */
#include "objects/TG_LegacyLocationObject.h"

#include "objectmodel/Quarlo.TypedAccess.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_Table.h"

void AssignLegacyLocationObject(const TSVO_LOCOBJ& ALegacy, TGClass_QuarloObject& AObject, bool APrepare) {
  TGClass_QuarloObjectParams* params = AObject.Params();
  params->SetProjectID(ALegacy.PrjIDCreate);
  // A negative number (a damaged file) gives 0.
  params->SetLocationID(quint32(qMax<qint32>(0, ALegacy.LOCID)));
  params->SetINVID(ALegacy.LoadedINVID);
  params->SetObjectTypeUnits(ALegacy.ImperialUnits ? tqotu_imperial : tqotu_metric);
  if (ALegacy.SVLTP) {
    TGClass_ObjectTypeDefinitions* own = AObject.QuarloObjectDefinitionsInstance();
    if (!own) {
      // Child place 2 is where QuarloObjectDefinitionsInstance looks; release() hands the new
      // definitions over to the object.
      AObject.SetObject(2, TGClass_ObjectTypeDefinitions::CreateRoot().release());
      own = AObject.QuarloObjectDefinitionsInstance();
    }
    own->AssignLegacyObjectTypeDefinitions(*ALegacy.SVLTP);
    own->AddRuntimeObjectTypeVars();
    own->CheckObjectTypeStructures();
  }
  TGClass_Tables* tables = AObject.DataTables();
  tables->FreeAll();
  const TGClass_ObjectTypeDefinitions* definitions = AObject.QuarloObjectDefinitions();
  if (ALegacy.AllTables && definitions)
    for (int i = 0; i < ALegacy.AllTables->Count(); ++i) {
      const auto* l = ALegacy.AllTables->AtAs<TSVO_ListData>(i);
      if (!l) continue;
      TGClass_TableStructure* core = definitions->FindDefinitionsCoreStructure(l->Descriptor);
      if (!core) continue;
      auto* table = AddItemOf<TGClass_Table>(tables);
      if (l->TabData)
        for (int r = 0; r < l->TabData->Count(); ++r) {
          const auto* lr = l->TabData->AtAs<TSVO_Liste>(r);
          // Appended before the row is tested, so an empty legacy row still gives a record and
          // later rows keep their position.
          TGClass_Record* record = table->AppendRecord();
          if (!lr || !lr->Data) continue;
          // Values go in under their stored index, not their list position: entries with Idx 0 and
          // 3 fill 0 and 3.
          for (int v = 0; v < lr->Data->Count(); ++v)
            if (const auto* e = lr->Data->AtAs<TSVO_ListEntry>(v); e && e->Idx >= 0) record->AddValue(e->Idx, e->HDat);
        }
      table->TableStructureInstance()->AssignClass(core);
    }
  // Must follow the tables: RUNTIME_PrepareTempTables leaves out the master table search while the
  // object holds none.
  if (APrepare) AObject.RUNTIME_Prepare();
}
