/*
 * Gets and replaces the query that a definition owns as its child, and gives the object model the
 * item class and display options of the definition list.
 */
#include "queries/TG_GQQueryDef.h"

#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "queries/TG_GQQuery.h"

TGClass_GQQuery* TGClass_GQQueryDef::GQQuery() const { return ChildAs<TGClass_GQQuery>(this, QueryIdent); }

void TGClass_GQQueryDef::SetGQQuery(TGClass_GQQuery* AQuery) {
  SetObject(QueryIdent, AQuery);
  // Comes after SetObject, so the help is set up on a query that already has its place; null skips
  // it.
  if (AQuery) AQuery->InitHelp();
}

void TGClass_GQQueryDefs::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  CollectionOptions.CollectionClass = TGClass_GQQueryDef::StaticClass();
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
}
