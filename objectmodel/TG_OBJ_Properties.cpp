// The twelve property kinds: defaults, variant rules, empty tests, copies and class records.
#include <cmath>

#include "objectmodel/TG_OBJ.h"

namespace {

// The system's tolerant comparison with 0: |v| <= 1e-12; a NaN is never empty.
bool FloatIsZero(double v) { return std::fabs(v) <= 1e-12; }

template <class P>
TG_Property* ConstructKind() {
  return new P();
}

#define QUARLO_PROPERTY_RECORD(Cls, Tag, XML)                    \
  TG_PropertyClass Cls::StaticClass() {                          \
    static const TG_PropertyClassRecord record{#Cls, Tag, XML, &ConstructKind<Cls>}; \
    return &record;                                              \
  }

// Copies the value of a property of the same kind, or converts another kind's variant.
template <class P>
void AssignSameKindOrVariant(P& target, const TG_Property& source) {
  if (source.PropertyClass() == P::StaticClass()) {
    target.SetValue(static_cast<const P&>(source).Value());
    return;
  }
  target.SetVariantValue(source.GetVariantValue());
}

}  // namespace

QUARLO_PROPERTY_RECORD(TG_PropertyString, 2, "ST")
QUARLO_PROPERTY_RECORD(TG_PropertyByte, 3, "BY")
QUARLO_PROPERTY_RECORD(TG_PropertyInt16, 4, "IS")
QUARLO_PROPERTY_RECORD(TG_PropertyInt32, 5, "IL")
QUARLO_PROPERTY_RECORD(TG_PropertyWord16, 6, "WS")
QUARLO_PROPERTY_RECORD(TG_PropertyWord32, 7, "WL")
QUARLO_PROPERTY_RECORD(TG_PropertyReal, 8, "FL")
QUARLO_PROPERTY_RECORD(TG_PropertyDateTime, 9, "DT")
QUARLO_PROPERTY_RECORD(TG_PropertyStream, 10, "BS")
QUARLO_PROPERTY_RECORD(TG_PropertyMemo, 11, "ME")
QUARLO_PROPERTY_RECORD(TG_PropertyTime, 12, "TI")
QUARLO_PROPERTY_RECORD(TG_PropertyUInt64, 14, "W6")

namespace {
TG_PropertyClass AllKinds(int i) {
  switch (i) {
    case 0: return TG_PropertyString::StaticClass();
    case 1: return TG_PropertyByte::StaticClass();
    case 2: return TG_PropertyInt16::StaticClass();
    case 3: return TG_PropertyInt32::StaticClass();
    case 4: return TG_PropertyWord16::StaticClass();
    case 5: return TG_PropertyWord32::StaticClass();
    case 6: return TG_PropertyReal::StaticClass();
    case 7: return TG_PropertyDateTime::StaticClass();
    case 8: return TG_PropertyStream::StaticClass();
    case 9: return TG_PropertyMemo::StaticClass();
    case 10: return TG_PropertyTime::StaticClass();
    case 11: return TG_PropertyUInt64::StaticClass();
    default: return nullptr;
  }
}
}  // namespace

TG_PropertyClass PropertyClassByTag(quint8 tag) {
  for (int i = 0; TG_PropertyClass k = AllKinds(i); ++i)
    if (k->Tag == tag) return k;
  return nullptr;
}

TG_PropertyClass PropertyClassByXMLIdent(const QString& ident) {
  for (int i = 0; TG_PropertyClass k = AllKinds(i); ++i)
    if (ident == QLatin1String(k->XMLIdent)) return k;
  return nullptr;
}

TQuarloPtr<TG_Property> TG_Property::CreateFrom(const TG_Property& Source) {
  TQuarloPtr<TG_Property> item(Source.PropertyClass()->Construct());
  item->SetIdent(Source.Ident());
  item->AssignValue(Source);
  return item;
}

QString TG_Property::GetClassXMLIdent() const { return QString::fromLatin1(PropertyClass()->XMLIdent); }

// --- text
void TG_PropertyString::AssignValue(const TG_Property& Source) {
  if (Source.PropertyClass() == StaticClass()) {
    const auto& s = static_cast<const TG_PropertyString&>(Source);
    FValue = s.FValue;
    FAnsiValue = s.FAnsiValue;
    return;
  }
  SetVariantValue(Source.GetVariantValue());
}
TVariant TG_PropertyString::GetVariantValue() const { return TVariant(FValue); }
void TG_PropertyString::SetVariantValue(const TVariant& Value) { FValue = Value.AsString(); }
bool TG_PropertyString::GetIsEmptyValue() const { return FValue.isEmpty(); }

QString TG_PropertyString::ParamName() const {
  const qsizetype p = FValue.indexOf(u'=');
  return p < 0 ? QString() : FValue.left(p);
}

QString TG_PropertyString::ParamValue() const {
  const qsizetype p = FValue.indexOf(u'=');
  return p < 0 ? QString() : FValue.mid(p + 1);
}

void TG_PropertyString::GetJSONExportPropertyNames(QStringList& AList) const {
  AList.append(QStringLiteral("Value"));
}

// --- memo
void TG_PropertyMemo::AssignValue(const TG_Property& Source) { AssignSameKindOrVariant(*this, Source); }
TVariant TG_PropertyMemo::GetVariantValue() const { return TVariant(FValue); }
void TG_PropertyMemo::SetVariantValue(const TVariant& Value) { FValue = Value.AsString(); }
bool TG_PropertyMemo::GetIsEmptyValue() const { return FValue.isEmpty(); }

// --- integers: the variant carries the kind's exact width; writing keeps the low bits
void TG_PropertyByte::AssignValue(const TG_Property& Source) { AssignSameKindOrVariant(*this, Source); }
TVariant TG_PropertyByte::GetVariantValue() const { return TVariant(FValue); }
void TG_PropertyByte::SetVariantValue(const TVariant& Value) { FValue = Value.AsByte(); }
bool TG_PropertyByte::GetIsEmptyValue() const { return FValue == 0; }

void TG_PropertyInt16::AssignValue(const TG_Property& Source) { AssignSameKindOrVariant(*this, Source); }
TVariant TG_PropertyInt16::GetVariantValue() const { return TVariant(FValue); }
void TG_PropertyInt16::SetVariantValue(const TVariant& Value) { FValue = Value.AsInt16(); }
bool TG_PropertyInt16::GetIsEmptyValue() const { return FValue == 0; }

void TG_PropertyInt32::AssignValue(const TG_Property& Source) { AssignSameKindOrVariant(*this, Source); }
TVariant TG_PropertyInt32::GetVariantValue() const { return TVariant(FValue); }
void TG_PropertyInt32::SetVariantValue(const TVariant& Value) { FValue = Value.AsInt32(); }
bool TG_PropertyInt32::GetIsEmptyValue() const { return FValue == 0; }

void TG_PropertyWord16::AssignValue(const TG_Property& Source) { AssignSameKindOrVariant(*this, Source); }
TVariant TG_PropertyWord16::GetVariantValue() const { return TVariant(FValue); }
void TG_PropertyWord16::SetVariantValue(const TVariant& Value) { FValue = Value.AsUInt16(); }
bool TG_PropertyWord16::GetIsEmptyValue() const { return FValue == 0; }

void TG_PropertyWord32::AssignValue(const TG_Property& Source) { AssignSameKindOrVariant(*this, Source); }
TVariant TG_PropertyWord32::GetVariantValue() const { return TVariant(FValue); }
void TG_PropertyWord32::SetVariantValue(const TVariant& Value) { FValue = quint32(Value.AsInt64()); }
bool TG_PropertyWord32::GetIsEmptyValue() const { return FValue == 0; }

void TG_PropertyUInt64::AssignValue(const TG_Property& Source) { AssignSameKindOrVariant(*this, Source); }
TVariant TG_PropertyUInt64::GetVariantValue() const { return TVariant(FValue); }
void TG_PropertyUInt64::SetVariantValue(const TVariant& Value) { FValue = Value.AsUInt64(); }
bool TG_PropertyUInt64::GetIsEmptyValue() const { return FValue == 0; }

// --- floats
void TG_PropertyReal::AssignValue(const TG_Property& Source) { AssignSameKindOrVariant(*this, Source); }
TVariant TG_PropertyReal::GetVariantValue() const { return TVariant(FValue); }
void TG_PropertyReal::SetVariantValue(const TVariant& Value) { FValue = Value.AsDouble(); }
bool TG_PropertyReal::GetIsEmptyValue() const { return FloatIsZero(FValue); }

void TG_PropertyDateTime::AssignValue(const TG_Property& Source) { AssignSameKindOrVariant(*this, Source); }
TVariant TG_PropertyDateTime::GetVariantValue() const { return TVariant::FromDateTime(FValue); }
void TG_PropertyDateTime::SetVariantValue(const TVariant& Value) { FValue = Value.AsDateTime(); }
bool TG_PropertyDateTime::GetIsEmptyValue() const { return FloatIsZero(FValue); }

void TG_PropertyTime::AssignValue(const TG_Property& Source) { AssignSameKindOrVariant(*this, Source); }
TVariant TG_PropertyTime::GetVariantValue() const { return TVariant(FValue); }
void TG_PropertyTime::SetVariantValue(const TVariant& Value) { FValue = Value.AsDateTime(); }
bool TG_PropertyTime::GetIsEmptyValue() const { return FloatIsZero(FValue); }

// --- stream: the variant is always the byte 0 and writing one changes nothing
TVariant TG_PropertyStream::GetVariantValue() const { return TVariant(quint8(0)); }
void TG_PropertyStream::SetVariantValue(const TVariant&) {}
