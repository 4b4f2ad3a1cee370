// The stored definitions as the object data access uses them, unless a test installs its
// own: the groups an object delete leaves and the definitions a project copy takes along,
// both the database's rows of SYS_PRJDEFS. A definition is named by its OBJ_ID.
#include "objectdata/TG_DBData_StoredDefinitions.h"

#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "project/TG_Database.h"
#include "project/Quarlo.ObjectGroupQuery.h"

namespace {
// Each ident becomes plain decimal text, for instance 12 becomes "12". QUERY_LoadData parses that
// form back and QUERY_CopyDEFs compares against it, so the three must keep the same format.
QStringList IdentsOf(const TGClass_PrjDefItems& AItems) {
  QStringList out;
  for (TGClass_PrjDefItem* i : AItems.DefItems()) out << QString::number(i->Obj_Ident());
  return out;
}

// One group definition with its loaded query, owned with its list.
class TStoredGroup : public TGClass_DBData_Object::IObjectGroup {
 public:
  TQuarloPtr<TGClass_PrjDefItems> Items = TGClass_PrjDefItems::CreateRoot();
  // Null when the load found no row, as value(0) on an empty list gives a default pointer; callers
  // test for this before using the item.
  TGClass_PrjDefItem* Item() const { return Items->DefItems().value(0); }
  bool DeleteResultObj(const QString& AProjectID, qint32 AObjectID) override {
    // A missing item, or one whose data is not a group query, ends in a null pointer here and the
    // answer is false.
    auto* query = Item() ? dynamic_cast<IQuarloObjectGroupQuery*>(Item()->Obj_Data()) : nullptr;
    return query && query->DeleteResultObject(AProjectID, AObjectID);
  }
};
}  // namespace

QStringList TStoredDefinitions::QUERY_LoadInfo(TGClass_Database& ADatabase, const QString& AScope,
                                               const QString& ACondition) {
  TQuarloPtr<TGClass_PrjDefItems> items = TGClass_PrjDefItems::CreateRoot();
  ADatabase.QUERY_LoadInfo(AScope, ACondition, items.get());
  return IdentsOf(*items);
}

std::unique_ptr<TGClass_DBData_Object::IObjectGroup> TStoredDefinitions::QUERY_LoadData(TGClass_Database& ADatabase,
                                                                                       const QString& AScope,
                                                                                       const QString& AItem) {
  bool ok = false;
  const qint32 ident = AItem.toInt(&ok);
  // The condition below is built from the parsed number, not from the text passed in: "12" gives
  // "OBJ_ID = 12", while "12a" or an empty name returns null before the database is asked.
  if (!ok) return nullptr;
  auto group = std::make_unique<TStoredGroup>();
  ADatabase.QUERY_LoadInfo(AScope, QStringLiteral("OBJ_ID = ") + QString::number(ident), group->Items.get());
  if (!group->Item()) return nullptr;
  return group;
}

void TStoredDefinitions::QUERY_HandleData(TGClass_Database& ADatabase, const QString& AScope, const QString&,
                                          TGClass_DBData_Object::IObjectGroup& AGroup) {
  // The row to update comes from the group itself, so the item name is ignored. A group of another
  // class, or one without an item, is skipped silently.
  if (auto* group = dynamic_cast<TStoredGroup*>(&AGroup); group && group->Item())
    ADatabase.QUERY_HandleData(tecmd_update, AScope, group->Item(), nullptr);
}

void TStoredDefinitions::QUERY_CopyDEFs(TGClass_Database& ASource, const QStringList& AItems,
                                        TGClass_Database& ADestination, const QString& ASourceProjectID,
                                        const QString& ADestinationProjectID) {
  TQuarloPtr<TGClass_PrjDefItems> items = TGClass_PrjDefItems::CreateRoot();
  // AItems holds only idents, so the project's definitions are loaded again and those not listed
  // are dropped. A listed ident that no longer exists is simply not copied.
  ASource.QUERY_LoadInfo(ASourceProjectID, QString(), items.get());
  for (TGClass_PrjDefItem* i : items->DefItems())
    if (!AItems.contains(QString::number(i->Obj_Ident()))) items->FreeI(i);
  ASource.QUERY_CopyDEFs(items.get(), &ADestination, ASourceProjectID, ADestinationProjectID);
}

TStoredDefinitions& StoredDefinitions() {
  // Built on the first call and kept until the program ends; callers get a reference and must not
  // delete it.
  static TStoredDefinitions definitions;
  return definitions;
}
