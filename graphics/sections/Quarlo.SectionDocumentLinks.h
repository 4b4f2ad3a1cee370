#pragma once
// The document-link change of a section and of a site plan: when a copy of a layout goes to
// another database or project, their project entries and objects follow it.

#include "objectmodel/Quarlo.TypedAccess.h"
#include "project/TG_Databases.h"
#include "project/TG_DocumentStructure.h"
#include "project/TG_ProjectParams.h"

// Without both project ids every project entry takes the new database name. Otherwise each
// entry of the old project takes the new database and project (through the databases list,
// which hands it the listed project's parameters), and each object of the old project (an
// item of AObjects of class TObject) the new project id.
template <class TObject>
void ChangeSectionDocumentLinks(TG_Quarlo* AChangeInfo, TGClass_ProjectList* AProjects, const TG_Quarlo* AObjects) {
  auto* info = QuarloDynCast<TGClass_DocumentLinksChangeInfo>(AChangeInfo);
  if (!info || !AProjects) return;
  if (info->SrcProjectID().isEmpty() || info->DstProjectID().isEmpty()) {
    for (TGClass_ProjectParams* p : ItemsOf<TGClass_ProjectParams>(AProjects)) p->SetPrjDatabaseName(info->DstDatabasename());
    return;
  }
  TGClass_QuarloApplication* app = QuarloApplicationInstance();
  TGClass_Databases* databases = app ? app->GetDatabases() : nullptr;
  for (TGClass_ProjectParams* p : ItemsOf<TGClass_ProjectParams>(AProjects)) {
    if (p->PrjID() != info->SrcProjectID()) continue;
    if (databases) {
      databases->ChangeProjectParams(info->DstDatabasename(), info->DstProjectID(), p);
    } else {
      p->SetPrjDatabaseName(info->DstDatabasename());
      p->SetPrjID(info->DstProjectID());
    }
  }
  if (!AObjects) return;
  for (TObject* o : ItemsOf<TObject>(AObjects))
    if (o->ProjectID() == info->SrcProjectID()) o->SetProjectID(info->DstProjectID());
}
