#include "exchange/conversion/TG_DatabaseObject.h"

#include <QSet>

#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

constexpr quint16 QX_Untitled = 1042;

QList<TGClass_Table*> TablesOf(const TGClass_Tables* ATables) {
  QList<TGClass_Table*> list;
  if (!ATables) return list;
  for (TGClass_Table* t : ItemsOf<TGClass_Table>(ATables)) list << t;
  return list;
}

// The tables a record carries as its class data (a table or a collection of tables).
QList<TGClass_Table*> SubTables(const TGClass_Record* ARecord) {
  TG_Quarlo* data = ARecord ? ARecord->RecordClassData() : nullptr;
  if (auto* t = QuarloDynCast<TGClass_Table>(data)) return {t};
  if (auto* ts = QuarloDynCast<TGClass_Tables>(data)) return TablesOf(ts);
  return {};
}

bool SameBytes(TG_Quarlo* A, TG_Quarlo* B) { return A->SaveQuarloClassToBytes() == B->SaveQuarloClassToBytes(); }

}  // namespace

QString TGClass_DatabaseObject::GetUserClassName() {
  return FDisplayName.isEmpty() ? ResStr(QX_Untitled) : FDisplayName;
}

void TGClass_DatabaseObject::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (auto* s = QuarloDynCast<TGClass_DatabaseObject>(Source)) FDisplayName = s->FDisplayName;
}

void TGClass_DatabaseObject::TreeViewUI_CreateChildNodes() {
  for (TGClass_Table* t : TablesOf(DataTables())) TreeViewUI_AddChildClass(t);
}

QString TGClass_DatabaseObject::ObjectDescriptor() const {
  TGClass_ObjectTypes* types = ObjectTypeDefinitions() ? ObjectTypeDefinitions()->GetObjectTypes() : nullptr;
  TGClass_ObjectType* first = types ? types->ObjectType(0) : nullptr;
  return first ? first->Descriptor() : QString();
}

bool TGClass_DatabaseObject::IsSynchronisedTableType(int ATableType) {
  return (ATableType >= 1 && ATableType <= 16) || ATableType == 18 || ATableType == 19 || ATableType == 22 ||
         (ATableType >= 25 && ATableType <= 34) || ATableType == 37;
}

void TGClass_DatabaseObject::Compare_Reduce() {
  for (TGClass_Table* t : TablesOf(DataTables())) {
    QList<int> identity;
    for (const char* name : {"INVID", "QUARLOGUID", "PRJ_ID", "LOCID", "RECID"}) {
      const int i = t->FindFieldIndex(QLatin1String(name));
      if (i >= 0) identity << i;
    }
    if (!identity.isEmpty()) t->RemoveFields(identity);
    const int type = t->TableStructure() ? t->TableStructure()->TableType() : 0;
    for (int r = 0; r < t->RecordCount(); ++r) {
      TGClass_Record* rec = t->GetRecord(r);
      rec->SetRecordState(trst_read);
      if (type != 10 && type != 18) continue;
      for (TGClass_Table* sub : SubTables(rec))
        for (int k = 0; k < sub->RecordCount(); ++k) sub->GetRecord(k)->SetRecordState(trst_read);
    }
  }
}

void TGClass_DatabaseObject::Compare_HandleSimpleTable(TGClass_Table& ABase, TGClass_Table& AModified) {
  const TGClass_FieldDefs* baseFields = ABase.TableStructure()->FieldDefs();
  QList<int> map;  // base field index -> modified field index or -1
  for (int i = 0; i < baseFields->Count(); ++i) map << AModified.FindFieldIndex(baseFields->Field(i)->Field_Name());
  bool updated = false;
  QSet<qint32> seen;
  for (int m = 0; m < AModified.RecordCount(); ++m) {
    TGClass_Record* mod = AModified.GetRecord(m);
    seen.insert(mod->RecordID);
    TGClass_Record* base = mod->RecordID ? ABase.FindRecordByRecordID(mod->RecordID) : nullptr;
    if (!base) {
      TGClass_Record* added = ABase.AppendObjectRecord();
      for (int i = 0; i < map.size(); ++i)
        if (map[i] >= 0) added->SetValue(i, mod->GetValue(map[i]));
      added->SetRecordState(trst_update);
      updated = true;
      continue;
    }
    const QList<TGClass_Table*> modSubs = SubTables(mod), baseSubs = SubTables(base);
    if (!modSubs.isEmpty()) {
      if (baseSubs.isEmpty() || !SameBytes(mod->RecordClassData(), base->RecordClassData())) {
        if (base->RecordClassData())
          base->RecordClassData()->AssignClass(mod->RecordClassData());
        else
          base->SetRecordClassData(mod->RecordClassData()->CreateRootClassCopy().release());
        for (TGClass_Table* sub : SubTables(base)) sub->TableData()->WasUpdateC = true;
        base->SetRecordState(trst_update);
        updated = true;
      }
      continue;
    }
    bool differs = false;
    for (int i = 0; i < map.size() && !differs; ++i)
      if (map[i] >= 0) differs = base->GetValue(i) != mod->GetValue(map[i]);
    if (!differs) continue;
    for (int i = 0; i < map.size(); ++i)
      if (map[i] >= 0) base->SetValue(i, mod->GetValue(map[i]));
    base->SetRecordState(trst_update);
    updated = true;
  }
  for (int b = 0; b < ABase.RecordCount(); ++b) {
    TGClass_Record* base = ABase.GetRecord(b);
    if (base->RecordID && !seen.contains(base->RecordID) && base->RecordState() != trst_update) {
      base->SetRecordState(trst_delete);
      updated = true;
    }
  }
  for (int b = ABase.RecordCount() - 1; b >= 0; --b)
    if (ABase.GetRecord(b)->RecordState() == trst_delete) ABase.DeleteRecord(b);
  if (updated) ABase.TableData()->WasUpdateC = true;
}

void TGClass_DatabaseObject::Compare_HandleAllChanges(TGClass_DatabaseObject& MyChangedVersion) {
  for (TGClass_Table* changed : TablesOf(MyChangedVersion.DataTables())) {
    TGClass_Table* own = DataTables()->FindTableByDescriptor(SafeTableDescriptor(*changed));
    if (!own) continue;
    const int type = changed->TableStructure() ? changed->TableStructure()->TableType() : 0;
    if (IsSynchronisedTableType(type)) Compare_HandleSimpleTable(*own, *changed);
    if (type != 10 && type != 18) continue;
    for (int r = 0; r < changed->RecordCount(); ++r) {
      TGClass_Record* rec = changed->GetRecord(r);
      TGClass_Record* base = own->FindRecordByRecordID(rec->RecordID);
      const QList<TGClass_Table*> changedSubs = SubTables(rec), baseSubs = SubTables(base);
      for (int k = 0; k < changedSubs.size() && k < baseSubs.size(); ++k)
        Compare_HandleSimpleTable(*baseSubs[k], *changedSubs[k]);
    }
  }
}

void TGClass_DatabaseObject::SyncBack(TGClass_QuarloObject& QuarloObject) {
  for (TGClass_Table* t : TablesOf(DataTables())) {
    const int type = t->TableStructure() ? t->TableStructure()->TableType() : 0;
    if (!IsSynchronisedTableType(type)) continue;
    const QString descriptor = SafeTableDescriptor(*t);
    TGClass_Table* target = QuarloObject.DataTables()->FindTableByDescriptor(descriptor);
    if (!target) {
      QuarloObject.DataTables()->AddClassCopyToCollection(t);
      continue;
    }
    target->ClearRecords();
    for (int r = 0; r < t->RecordCount(); ++r) {
      const TGClass_Record* source = t->GetRecord(r);
      TGClass_Record* copy = target->AddRecord(source);
      copy->RecordID = source->RecordID;
    }
    target->TableData()->WasUpdateC = t->TableData()->WasUpdateC;
  }
}
