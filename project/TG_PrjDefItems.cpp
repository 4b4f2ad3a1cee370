// Definition items of saved queries and groups.
#include "project/TG_PrjDefItems.h"

#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.Streams.h"

// Resets the run-time state, so an item starts without a query object; QueryNeeded creates one on
// demand.
void TGClass_PrjDefItem::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FObj_Data.reset();
  Obj_Modifyed = false;
  Obj_EnhDesc.clear();
  Obj_System = Obj_Config = Obj_Free = false;
}

void TGClass_PrjDefItem::FreeRuntime() {
  FObj_Data.reset();
  TG_Quarlo::FreeRuntime();
}

QString PrjDefKind(quint8 AExecuteKind, quint8 AResultKind) {
  // Only the value 1 selects a group or measuring kind; every other value falls back. So (1, 1)
  // gives "MESGROUP", (1, 0) "LOCGROUP" and (0, 0) "LOCQUERY".
  const bool group = AExecuteKind == 1;
  if (AResultKind == 1) return group ? QStringLiteral("MESGROUP") : QStringLiteral("MESQUERY");
  return group ? QStringLiteral("LOCGROUP") : QStringLiteral("LOCQUERY");
}

bool IsPrjDefQueryKind(const QString& AKind) {
  // These are the four texts PrjDefKind can return; "LOCEXGRP" and "MESEXGRP" are not among them.
  for (const char* kind : {"LOCQUERY", "LOCGROUP", "MESQUERY", "MESGROUP"})
    if (SameText(AKind, QString::fromLatin1(kind))) return true;
  return false;
}

bool TGClass_PrjDefItem::DescIs(const char* AKind) const { return SameText(Obj_Desc(), QString::fromLatin1(AKind)); }

bool TGClass_PrjDefItem::IsLocQuery() const { return DescIs("LOCQUERY"); }
bool TGClass_PrjDefItem::IsDBLocGroup() const { return DescIs("LOCGROUP"); }
// Accepts "LOCEXGRP" as well, which the DB variants leave out; a caller that needs a database
// group must use IsDBLocGroup.
bool TGClass_PrjDefItem::IsLocGroup() const { return DescIs("LOCGROUP") || DescIs("LOCEXGRP"); }
bool TGClass_PrjDefItem::IsDBLocQueryOrGroup() const { return DescIs("LOCQUERY") || DescIs("LOCGROUP"); }
bool TGClass_PrjDefItem::IsMesQuery() const { return DescIs("MESQUERY"); }
bool TGClass_PrjDefItem::IsDBMesGroup() const { return DescIs("MESGROUP"); }
bool TGClass_PrjDefItem::IsMesGroup() const { return DescIs("MESGROUP") || DescIs("MESEXGRP"); }
bool TGClass_PrjDefItem::IsDBMesQueryOrGroup() const { return DescIs("MESQUERY") || DescIs("MESGROUP"); }

QString TGClass_PrjDefItem::QueryObjectDescriptor() const {
  // The cast gives null both without a query object and for one that lacks the interface; both end
  // in an empty descriptor.
  const auto* q = dynamic_cast<const IQuarloObjectQuery*>(FObj_Data.get());
  return q ? q->QueryObjectDescriptor() : QString();
}

void TGClass_PrjDefItem::QueryNeeded() {
  // An existing object is kept, so repeated calls do not lose a loaded query.
  if (!FObj_Data) FObj_Data = CreateQuarloClassByGUID(ObjectQueryClassID);
}

void TGClass_PrjDefItem::InitializeQuery(TG_Quarlo* AQuery) {
  QueryNeeded();
  // With a null AQuery the item just ends up with a query object, a new one or the one it had.
  if (AQuery) FObj_Data->AssignClass(AQuery);
}

void TGClass_PrjDefItem::LoadQueryStream(TQuarloStream& AObjStream) {
  QueryNeeded();
  try {
    FObj_Data->LoadQuarloClassFromStream(AObjStream);
  } catch (...) {
    // A failed load may leave the object half filled, so it is dropped. The item then has no
    // query, not even the earlier one.
    FObj_Data.reset();
    throw;
  }
}

TGClass_PrjDefItem* TGClass_PrjDefItems::GetDefObjByIdent(qint32 Ident, const QString& EnhDesc) const {
  for (TGClass_PrjDefItem* item : ItemsOf<TGClass_PrjDefItem>(this)) {
    // An Ident of -1 switches the search to EnhDesc; with any other number EnhDesc is ignored. The
    // first match wins.
    if (Ident != -1 ? item->Obj_Ident() == Ident : SameText(item->Obj_EnhDesc, EnhDesc)) return item;
  }
  return nullptr;
}

bool TGClass_PrjDefItems::HasObjects(const QString& ObjDesc) const {
  for (TGClass_PrjDefItem* item : ItemsOf<TGClass_PrjDefItem>(this))
    if (SameText(item->Obj_Desc(), ObjDesc)) return true;
  return false;
}

TGClass_PrjDefItem* TGClass_PrjDefItems::QUERREL_HasObjectTypeQuery(const QString& ObjectTypeDesc) const {
  // Only items with ident -1 qualify, and they must already hold their query object, since the
  // descriptor is read from it. Nothing is loaded here.
  for (TGClass_PrjDefItem* item : ItemsOf<TGClass_PrjDefItem>(this))
    if (item->Obj_Ident() == -1 && item->IsLocQuery() && item->Obj_Data() &&
        SameText(item->QueryObjectDescriptor(), ObjectTypeDesc))
      return item;
  return nullptr;
}

TGClass_PrjDefItem* TGClass_PrjDefItems::QUERREL_HasInvTypeQuery(const QString& InvTypeDesc) const {
  for (TGClass_PrjDefItem* item : ItemsOf<TGClass_PrjDefItem>(this))
    if (item->Obj_Ident() == -1 && item->IsMesQuery() && item->Obj_Data() &&
        item->QueryObjectDescriptor() == InvTypeDesc)
      return item;
  return nullptr;
}
