/*
 * Loads the comparison lists of each data type and turns the older object form into the present
 * one. The stream's version decides the path: from major version 2 on the base class reads it,
 * below that GetSObject reads a legacy tree, which is then copied level by level from data type to
 * group, list and field. The legacy tree lives only until the load returns.
 */
#include "measurements/TG_CompListCollection.h"

#include "base/EXT_EXC.h"
#include "legacy/Quarlo.LegacyMeasurements.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "tables/TG_CompList.h"
#include "tables/TG_FieldDefs.h"

void AssignLegacyFieldEntry(TGClass_FieldDef& ADef, const TLTO_TblFldEntry& AEntry) {
  ADef.SetField_Name(AEntry.FldName);
  // A zero type character becomes an empty text, not a text holding a zero character.
  ADef.SetField_Type(AEntry.FldType ? QString(QLatin1Char(AEntry.FldType)) : QString());
  ADef.SetField_Len(AEntry.FldUnits1);
  ADef.SetField_Dec(AEntry.FldUnits2);
  ADef.SetField_Cnt(AEntry.FldCnt);
  ADef.SetField_Opt(quint32(AEntry.FldOpt));
  ADef.Field_LongLocalizeStrings()->SetupNew(AEntry.FldLong);
  ADef.SetField_Dic(AEntry.FldDict);
  ADef.SetField_Grp(AEntry.FldGroup);
  ADef.SetField_Unit(AEntry.FldUnit);
  ADef.SetField_Fmt(AEntry.FldFormat);
  ADef.SetField_Def(AEntry.FldDefault);
  // Must come after type, length, decimals and format are set, as it reads them back. Length 10
  // with 2 decimals gives "10.2"; a format from the entry is kept.
  if (ADef.FieldType() == quardft_Double && ADef.Field_Fmt().isEmpty())
    ADef.SetField_Fmt(QString::number(ADef.Field_Len()) + QLatin1Char('.') + QString::number(ADef.Field_Dec()));
}

TGClass_CompListDatTyp* TGClass_CompListCollection::Entry(int AIndex) const {
  return ItemAs<TGClass_CompListDatTyp>(this, AIndex);
}

TSTMIdf TGClass_CompListCollection::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 2109;
  return SharedStmIdf(u"Quarlo20-CompListObj");
}

void TGClass_CompListCollection::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_CompListDatTyp::StaticClass();
}

void TGClass_CompListCollection::LoadQuarloClassFromStream(TQuarloStream& S) {
  qint16 oldID = 0;
  const TSTMVersion version = S.CheckStream(GetStmIdf(oldID));
  S.SetPosition(0);
  if (version.VHi >= 2) {
    TG_Quarlo::LoadQuarloClassFromStream(S);
    return;
  }
  std::unique_ptr<TSObject> legacy;
  {
    // The string mode applies to the read alone; the scope ends before the conversion starts.
    TStreamStringModeScope ansi(0);
    legacy = GetSObject(S);
  }
  const auto* lists = dynamic_cast<const TBWO_CompListObj*>(legacy.get());
  // An empty root fails the cast as well, so it raises just like a root of another class.
  if (!lists) RaiseStreamReadError();
  AssignLegacyCompListObj(*lists);
}

void TGClass_CompListCollection::AssignLegacyCompListObj(const TBWO_CompListObj& ALegacy) {
  // Without a list the collection stays as it is; otherwise entries are added to those already
  // present.
  if (!ALegacy.CompObj) return;
  for (int i = 0; i < ALegacy.CompObj->Count(); ++i) {
    const auto* l = ALegacy.CompObj->AtAs<TBWO_DatTypListen>(i);
    if (!l) continue;
    auto* entry = AddItemOf<TGClass_CompListDatTyp>(this);
    entry->SetDatTyp(l->DatTyp);
    entry->SetOptions(quint32(l->Options));
    if (!l->Listen) continue;
    for (int g = 0; g < l->Listen->Count(); ++g) {
      const auto* lg = l->Listen->AtAs<TBWO_CompListGroup>(g);
      if (!lg) continue;
      auto* group = AddItemOf<TGClass_CompListGroup>(entry->Groups());
      group->SetGroupName(lg->GroupName);
      group->SetShort(lg->Short);
      group->SetOptions(quint32(lg->Options));
      if (!lg->Group) continue;
      for (int k = 0; k < lg->Group->Count(); ++k) {
        const auto* ll = lg->Group->AtAs<TBWO_CompList>(k);
        if (!ll) continue;
        auto* list = AddItemOf<TGClass_CompList>(group->CompLists());
        list->SetListName(ll->ListName);
        list->SetShort(ll->Short);
        list->SetStand(ll->Stand);
        if (!ll->CompListEntry) continue;
        for (int e = 0; e < ll->CompListEntry->Count(); ++e) {
          const auto* le = ll->CompListEntry->AtAs<TBWO_CompListEntry>(e);
          if (!le) continue;
          auto* field = AddItemOf<TGClass_CompListField>(list->CompListFields());
          // A field without a definition still gets its value and the final step below.
          if (le->Field) AssignLegacyFieldEntry(*field->Field_Unused(), *le->Field);
          field->SetValue(le->Value);
          // Name, unit and decimals from the definition, as a stored form of this kind gets them.
          field->AfterInitClass();
        }
      }
    }
  }
}
