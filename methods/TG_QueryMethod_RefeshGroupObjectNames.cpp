#include "methods/TG_QueryMethod_RefeshGroupObjectNames.h"

#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "base/StringList.h"
#include "measurements/TG_InvTypes.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "project/TG_Database.h"
#include "project/TG_ObjectRegistry.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"

namespace {
constexpr quint16 MsgCaption = 4626;  // "Refresh object names"
}

bool TGClass_QueryMethod_RefeshGroupObjectNames::Execute(TGClass_Database& ADatabase, TGClass_GQQuery& AGQQuery) {
  bool changed = false;
  if (AGQQuery.QueryExecuteType() != gqqet_group || AGQQuery.ObjectCount() == 0) return false;
  TGClass_GQResultObjects* objects = AGQQuery.QueryResult()->Objects();
  TProgressScope progress(MsgCaption, AGQQuery.ObjectCount(), qxaOpt_AllowCancel);
  TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
  TGClass_MeasurementDescription* description = ADatabase.MeasurementDescription();
  for (int i = 0; i < objects->Count() && !ActionCancelRequested; ++i) {
    TGClass_GQResultObject* entry = objects->Object(i);
    TProgressScope::Step(entry->VisName());
    TStringList invids, names;
    TGClass_DBData_Object::TMesPointRegType regType = TGClass_DBData_Object::mprt_Unknown;
    if (entry->ObjectType() == tmofot_mespoint) {
      const TMesPointRegType kind =
          description && description->GetInvTypes() ? description->GetInvTypes()->GetRegType(entry->INVTYPE()) : mprt_Unknown;
      regType = TGClass_DBData_Object::TMesPointRegType(quint8(kind));
      invids.Add(entry->ObjectIdent());
    } else if (entry->ObjectType() == tmofot_location) {
      regType = TGClass_DBData_Object::mprt_LocReg;
      // A missing object raises 2025 with its number.
      if (TObjectLOCRegistryItem* item = ADatabase.OBJECT_LOCRegistryItemNeeded(entry->PRJID(), entry->LocationID())) {
        entry->SetObjectIdent(item->INVID());
        objects->IndexChanged();
      }
    } else {
      throw EQuarloError::CreateStr(QStringLiteral("IERR: RefeshGroupObjectNames %1").arg(int(entry->ObjectType())));
    }
    access->OBJECT_ReadMesPointNames(ADatabase, entry->PRJID(), entry->LocationID(), regType, 0, invids, names,
                                     TGClass_DBData_Object::mponlt_simple);
    if (names.Count() > 0 && names[0] != entry->VisName()) {
      entry->SetVisName(names[0]);
      changed = true;
    }
  }
  return changed;
}
