#include "controller/QuarloServiceClasses.h"

#include "controller/TG_HTTP_RequestHistory.h"
#include "controller/TG_HTTP_ServerErrorStack.h"
#include "controller/TG_MessageStack.h"
#include "objectmodel/Quarlo.ClassIDs.h"

namespace {

const TQuarloClassIDRow ServiceClassIDs[] = {
#include "controller/QuarloServiceClassIDs.inc"
};

// The object model's rows these classes rely on: the message stack is in its general table,
// the string list in its data table. Registering them again under the same name is harmless.
const TQuarloClassIDRow ObjectModelRowsUsed[] = {
    {236, "TGClass_StringList"},
    {1232, "TGClass_MessageStack"},
};

// Stands in for the object model's string list until that class is built: the same name and
// stored form, so streams written with it read back into the real class and vice versa.
class TServiceStringList : public TG_Quarlo {
 public:
  static TG_QuarloClass StaticClass() {
    static const TG_QuarloClassRecord record{
        "TGClass_StringList", TG_Quarlo::StaticClass(),
        []() -> TG_Quarlo* { return new TServiceStringList(); }};
    return &record;
  }
  TG_QuarloClass ClassType() const override { return StaticClass(); }
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitPropertyCollection(TG_PropertyString::StaticClass());
  }

 protected:
  TServiceStringList() = default;
};

}  // namespace

void RegisterQuarloServiceClassIDs() {
  for (const TQuarloClassIDRow& row : ObjectModelRowsUsed)
    RegisterQuarloClassName(QString::fromLatin1(row.ClassName), row.ClassID);
  for (const TQuarloClassIDRow& row : ServiceClassIDs)
    RegisterQuarloClassName(QString::fromLatin1(row.ClassName), row.ClassID);

  AttachQuarloClass(TGClass_MessageStack::StaticClass());
  AttachQuarloClass(TGClass_HTTP_RequestHistoryItem::StaticClass());
  AttachQuarloClass(TGClass_HTTP_RequestHistoryItems::StaticClass());
  AttachQuarloClass(TGClass_HTTP_RequestHistory::StaticClass());
  AttachQuarloClass(TGClass_HTTPServerError::StaticClass());
  AttachQuarloClass(TGClass_HTTPServerErrors::StaticClass());
  AttachQuarloClass(TGClass_HTTP_ServerErrorStack::StaticClass());
}

TG_QuarloClass ServiceStringListClass() {
  if (TG_QuarloClass cls = FindAttachedQuarloClass(QStringLiteral("TGClass_StringList")))
    return cls;
  return TServiceStringList::StaticClass();
}

QStringList StringListLines(const TG_Quarlo& list) {
  QStringList lines;
  for (const TG_Object* item : list.Items()) {
    const TG_Property* p = item->AsProperty();
    if (p && p->PropertyClass() == TG_PropertyString::StaticClass())
      lines.append(static_cast<const TG_PropertyString*>(p)->Value());
  }
  return lines;
}

void StringListAdd(TG_Quarlo& list, const QString& line) {
  auto* p = static_cast<TG_PropertyString*>(
      list.AddPropertyCollectionItem(TG_PropertyString::StaticClass()));
  p->SetValue(line);
}

void LoadServiceCollection(TG_Quarlo& owner, TG_QuarloClass itemClass) {
  TG_QuarloLoaded* loaded = owner.LoadedQuarlo();
  if (!loaded) return;
  // A copy of the list: creating the items must not see it change.
  const QList<TG_Object*> loadedItems = loaded->Items();
  for (TG_Object* item : loadedItems) {
    TG_Quarlo* q = item->AsQuarlo();
    if (!q || q->Ident() != 0 || !q->InheritsFrom(TG_QuarloLoaded::StaticClass())) continue;
    auto* node = static_cast<TG_QuarloLoaded*>(q);
    TG_QuarloClass cls = QuarloClassRegistry().GetQuarloClass(node->LoadedQuarloClassID);
    if (!cls || !cls->InheritsFrom(itemClass)) continue;
    TQuarloPtr<TG_Quarlo> obj = cls->CreateLoaded(node, &owner);
    obj->SetIdent(0);
    obj->SortID = qint32(ServiceCollectionItems(owner).size() + 1);
    owner.ReInsertObject(obj.release());
  }
}

TG_Quarlo* AddServiceCollectionItem(TG_Quarlo& owner, TG_QuarloClass itemClass) {
  TQuarloPtr<TG_Quarlo> obj = itemClass->CreateChild(&owner);
  obj->SetIdent(0);
  obj->SortID = qint32(ServiceCollectionItems(owner).size() + 1);
  TG_Quarlo* item = obj.get();
  owner.ReInsertObject(obj.release());
  return item;
}

QList<TG_Quarlo*> ServiceCollectionItems(const TG_Quarlo& owner) {
  QList<TG_Quarlo*> items;
  for (TG_Object* item : owner.Items())
    if (TG_Quarlo* q = item->AsQuarlo(); q && q->Ident() == 0) items.append(q);
  return items;
}
