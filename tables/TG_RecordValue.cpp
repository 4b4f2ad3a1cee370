/*
 * Keeps the values of a record in two forms: a compact run-time list in one memory block, and
 * persistent objects for storage. Run-time values are found by a linear search for their field
 * index, and one that is needed but absent is appended. The measurement extension is optional in
 * both forms and is created on first request. Adding or removing values can move the others within
 * the block, so pointers into it are short-lived.
 */
#include "tables/TG_RecordValue.h"

#include <stdexcept>

#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "tables/TG_RecordValues.h"

namespace {
// Child number of the extension, after properties 1 and 2. Loading looks for stored extensions
// under it, so changing it would leave those unread.
constexpr quint8 kExtension = 3;
}

// Later calls return the same object. The value owns it, so the pointer ends with
// MesValueExtensionClear, AssignClass or the removal of the value, but survives a move of the
// block.
TMEMClass_MesValueExtension* TMEMClass_RecordValue::MesValueExtensionNeed() {
  if (!FMesValExt) FMesValExt = std::make_unique<TMEMClass_MesValueExtension>();
  return FMesValExt.get();
}
void TMEMClass_RecordValue::AssignClass(const TMEMClass_RecordValue& Source) {
  // Without this test a self-assignment would destroy the extension before copying it.
  if (&Source == this) return;
  FieldIndex = Source.FieldIndex;
  Value = Source.Value;
  FMesValExt.reset();
  // The extension is copied, not shared, so each value can change its own.
  if (Source.FMesValExt) FMesValExt = std::make_unique<TMEMClass_MesValueExtension>(*Source.FMesValExt);
}

namespace {
[[noreturn]] void RaiseValueIndex() { throw std::out_of_range("collection index out of range"); }

// The room the block takes when it is full: one more value up to four (records of few
// fields waste nothing), then half as much again.
std::size_t GrownCapacity(std::size_t n) { return n < 4 ? n + 1 : n + n / 2; }
}  // namespace

TMEMClass_RecordValue* TMEMClass_RecordValues::At(qsizetype AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) RaiseValueIndex();
  return &FItems[size_t(AIndex)];
}
void TMEMClass_RecordValues::Reserve(qsizetype ACount) {
  // A negative count would turn into a huge size in the cast.
  if (ACount > 0) FItems.reserve(size_t(ACount));
}
TMEMClass_RecordValue* TMEMClass_RecordValues::AppendRecordValue() {
  // Growth is set here before the vector chooses its own: the capacity runs 1, 2, 3, 4, 6, 9, 13.
  if (FItems.size() == FItems.capacity()) FItems.reserve(GrownCapacity(FItems.size()));
  return &FItems.emplace_back();
}
TMEMClass_RecordValue* TMEMClass_RecordValues::GetRecordValue(quint16 AIndex) const {
  for (TMEMClass_RecordValue& v : FItems)
    if (v.FieldIndex == AIndex) return &v;
  return nullptr;
}
TMEMClass_RecordValue* TMEMClass_RecordValues::RecordValueNeeded(quint16 AIndex) {
  if (TMEMClass_RecordValue* v = GetRecordValue(AIndex)) return v;
  TMEMClass_RecordValue* v = AppendRecordValue();
  // A new value starts with field index 0, so without this it would be found as field 0.
  v->FieldIndex = AIndex;
  return v;
}
// Removes the first match only; AppendRecordValue does not prevent duplicates, and a second value
// with this index would stay.
void TMEMClass_RecordValues::RemoveRecordValue(quint16 AIndex) {
  if (TMEMClass_RecordValue* v = GetRecordValue(AIndex)) FreeItem(v);
}
void TMEMClass_RecordValues::FreeItem(const TMEMClass_RecordValue* AValue) {
  const TMEMClass_RecordValue* first = FItems.data();
  if (AValue < first || AValue >= first + FItems.size()) return;
  FItems.erase(FItems.begin() + (AValue - first));
}
void TMEMClass_RecordValues::AtFree(qsizetype AIndex) {
  if (AIndex < 0 || AIndex >= Count()) RaiseValueIndex();
  FItems.erase(FItems.begin() + AIndex);
}
// The swap with an empty temporary gives the block back, which clear() would not do.
void TMEMClass_RecordValues::FreeAll() { TItems().swap(FItems); }
// The copy is built aside and swapped in at the end, so an exception on the way leaves the old
// values intact.
void TMEMClass_RecordValues::AssignClass(const TMEMClass_RecordValues& Source) {
  if (&Source == this) return;
  TItems items;
  items.reserve(Source.FItems.size());
  for (const TMEMClass_RecordValue& v : Source.FItems) items.emplace_back().AssignClass(v);
  items.swap(FItems);
}

void TGClass_RecordValue::InitProperties() {
  TG_Quarlo::InitProperties();
  InitDeclaredProperties();
  // A stored extension is taken over on load, so that it is not lost.
  if (LoadedQuarlo() && LoadedQuarlo()->GetChildObject(kExtension))
    InitQuarloClass(TGClass_MesValueExtension::StaticClass(), kExtension);
}
TGClass_MesValueExtension* TGClass_RecordValue::MesValExt() const {
  return ChildAs<TGClass_MesValueExtension>(this, kExtension);
}
// The new child is read back through MesValExt, so both paths return the attached object.
TGClass_MesValueExtension* TGClass_RecordValue::MesValueExtensionNeed() {
  if (!MesValExt()) InitQuarloClass(TGClass_MesValueExtension::StaticClass(), kExtension);
  return MesValExt();
}
void TGClass_RecordValue::MesValueExtensionClear() {
  if (TGClass_MesValueExtension* ext = MesValExt()) FreeI(ext);
}

void TGClass_RecordValues::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  // The base class fills the options first; the settings below must follow it to take effect.
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_RecordValue::StaticClass();
  CollectionOptions.OrderImportant = false;
}
TGClass_RecordValue* TGClass_RecordValues::Value(int Index) const { return ItemAs<TGClass_RecordValue>(this, Index); }
TGClass_RecordValue* TGClass_RecordValues::AddValue(quint16 AFieldIndex, const QString& AValue) {
  AddClassToCollection(TGClass_RecordValue::StaticClass());
  // The added object is fetched as the last item, which relies on the collection appending at its
  // end.
  TGClass_RecordValue* v = Value(Count() - 1);
  v->SetFieldIndex(AFieldIndex);
  v->SetValue(AValue);
  return v;
}
