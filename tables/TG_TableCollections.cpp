// Collections of persistent objects as table records: one record per item, one column per
// chosen numbered property, and the way back into a new set of items.

#include <cmath>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "tables/TG_Table.h"

namespace {

const QString PropertyTypeUndefined = QStringLiteral("TG_Table: PropertyType undefined");

template <class P>
P* KindOf(TG_Property* AProperty) {
  return AProperty && AProperty->PropertyClass() == P::StaticClass() ? static_cast<P*>(AProperty) : nullptr;
}

QString PropertyToText(TG_Property* p) {
  if (auto* s = KindOf<TG_PropertyString>(p)) return s->Value();
  if (auto* m = KindOf<TG_PropertyMemo>(p)) return m->Value();
  if (auto* d = KindOf<TG_PropertyDateTime>(p)) return FloatToStrGeneralDot(d->Value());
  if (auto* r = KindOf<TG_PropertyReal>(p)) return FloatToStrGeneralDot(r->Value());
  if (auto* i = KindOf<TG_PropertyInt16>(p)) return QString::number(i->Value());
  if (auto* i = KindOf<TG_PropertyInt32>(p)) return QString::number(i->Value());
  if (auto* b = KindOf<TG_PropertyByte>(p)) return QString::number(b->Value());
  if (auto* w = KindOf<TG_PropertyWord16>(p)) return QString::number(w->Value());
  if (auto* w = KindOf<TG_PropertyWord32>(p)) return QString::number(w->Value());
  throw EQuarloError::CreateStr(PropertyTypeUndefined);
}

double NumberOfText(const QString& AText) {
  const double v = TextToFloatOrNaN(AText);
  return std::isnan(v) ? 0 : v;
}

void TextToProperty(TG_Property* p, const TGClass_Record& ARecord, int AField) {
  const QString text = ARecord.GetValue(AField);
  if (auto* s = KindOf<TG_PropertyString>(p)) return s->SetValue(text);
  if (auto* m = KindOf<TG_PropertyMemo>(p)) return m->SetValue(text);
  if (auto* d = KindOf<TG_PropertyDateTime>(p)) return d->SetValue(NumberOfText(text));
  if (auto* r = KindOf<TG_PropertyReal>(p)) return r->SetValue(NumberOfText(text));
  if (auto* w = KindOf<TG_PropertyWord32>(p)) {
    const double v = NumberOfText(text);
    return w->SetValue(v <= 0 ? 0u : v >= 4294967295.0 ? 4294967295u : quint32(std::llround(v)));
  }
  const qint32 i = ARecord.GetValueInt(AField);
  if (auto* x = KindOf<TG_PropertyInt16>(p)) return x->SetValue(qint16(i));
  if (auto* x = KindOf<TG_PropertyInt32>(p)) return x->SetValue(i);
  if (auto* x = KindOf<TG_PropertyByte>(p)) return x->SetValue(quint8(i));
  if (auto* x = KindOf<TG_PropertyWord16>(p)) return x->SetValue(quint16(i));
  throw EQuarloError::CreateStr(PropertyTypeUndefined);
}

}  // namespace

void TGClass_Table::CollectionClassToTable(TG_Quarlo* ACollection, const std::vector<int>& AProperties) {
  if (!ACollection) return;
  for (int i = 0;; ++i) {
    TG_Quarlo* item = ACollection->CollectionItemClass(i);
    if (!item) break;
    TGClass_Record* record = AppendRecord();
    for (size_t k = 0; k < AProperties.size(); ++k)
      if (TG_Property* p = item->FindProperty(AProperties[k])) record->SetValue(int(k), PropertyToText(p));
    item->CollectionItemToRecord(record);
    record->QuarloTag = item;
  }
}

void TGClass_Table::CollectionTableToClass(TG_Quarlo* ACollection, const std::vector<int>& AProperties) {
  if (!ACollection) return;
  const TG_QuarloClass itemClass = ACollection->CollectionClassType();
  if (!itemClass) return;
  TQuarloPtr<TG_Quarlo> temporary = ACollection->ClassType()->CreateRoot();
  for (int r = 0; r < RecordCount(); ++r) {
    TGClass_Record* record = GetRecord(r);
    TG_Quarlo* item = temporary->AddClassToCollection(itemClass);
    // A tag is only read when it is one of the collection's items: a tag that points
    // elsewhere (or to an item freed meanwhile) is never followed.
    TG_Quarlo* source = nullptr;
    for (int i = 0; TG_Quarlo* candidate = ACollection->CollectionItemClass(i); ++i)
      if (candidate == record->QuarloTag) source = candidate;
    if (source && source->InheritsFrom(itemClass)) item->AssignClass(source);
    for (size_t k = 0; k < AProperties.size(); ++k)
      if (TG_Property* p = item->FindProperty(AProperties[k])) TextToProperty(p, *record, int(k));
    item->CollectionItemFromRecord(record);
  }
  ACollection->MoveCollectionItems(temporary.get());
  for (int r = 0; r < RecordCount(); ++r) GetRecord(r)->QuarloTag = ACollection->CollectionItemClass(r);
}
