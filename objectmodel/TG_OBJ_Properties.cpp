// The twelve property kinds: defaults, variant rules, empty tests, copies, and the class
// records with what a value of each kind looks like in the readable forms.
#include <QDateTime>
#include <array>
#include <cmath>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <nlohmann/json.hpp>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/StoredDates.h"
#include "base/SysFormat.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.XML.h"
#include "objectmodel/TG_OBJ.h"
#include "platform/DateTimeISO.h"

namespace {

using json = nlohmann::ordered_json;

// The system's tolerant comparison with 0: |v| <= 1e-12; a NaN is never empty.
bool FloatIsZero(double v) { return std::fabs(v) <= 1e-12; }

// Gives each class record a plain function pointer that builds its kind; CreateFrom reaches it
// through Construct without knowing the type.
template <class P>
TG_Property* ConstructKind() {
  return new P();
}

// Copies the value of a property of the same kind, or converts another kind's variant.
template <class P>
void AssignSameKindOrVariant(P& target, const TG_Property& source) {
  // There is one record for each class, so equal pointers mean the same kind. The cast below
  // depends on this test.
  if (source.PropertyClass() == P::StaticClass()) {
    target.SetValue(static_cast<const P&>(source).Value());
    return;
  }
  // Another kind hands over only what its variant holds. A stream's variant is a constant, so
  // assigning a stream to a number copies none of its bytes.
  target.SetVariantValue(source.GetVariantValue());
}

// An unchecked cast: the caller must already know the kind. The functions below get that from the
// class record they are entered in, or from the tag they have just tested.
template <class P>
const P& As(const TG_Property& p) {
  return static_cast<const P&>(p);
}
template <class P>
P& As(TG_Property& p) {
  return static_cast<P&>(p);
}

// --- class XML form

// The text of the value's variant; whole numbers and texts give it without the variant.
QString VariantXMLText(const TG_Property& p) {
  // Of the kinds whose records name this function, the stream is the one without a case. It takes
  // the default branch and writes the text of its constant variant, not its data.
  switch (p.PropertyClass()->Tag) {
    case STag_String: return As<TG_PropertyString>(p).Value();
    case STag_Memo: return As<TG_PropertyMemo>(p).Value();
    case STag_Byte: return QString::number(As<TG_PropertyByte>(p).Value());
    case STag_Int16: return QString::number(As<TG_PropertyInt16>(p).Value());
    case STag_Int32: return QString::number(As<TG_PropertyInt32>(p).Value());
    case STag_Word16: return QString::number(As<TG_PropertyWord16>(p).Value());
    case STag_Word32: return QString::number(As<TG_PropertyWord32>(p).Value());
    case STag_UInt64: return QString::number(As<TG_PropertyUInt64>(p).Value());
    default: return p.GetVariantValue().AsString();
  }
}
QString RealXMLText(const TG_Property& p) { return FloatToStrGeneralDot(As<TG_PropertyReal>(p).Value()); }
// "dd.mm.yyyy hh:nn:ss:zzz" written into one string; values whose parts do not fit those
// widths (or no date) take the general writer, which gives the same text.
QString DateTimeXMLText(const TG_Property& p) {
  const TDateTime value = As<TG_PropertyDateTime>(p).Value();
  int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, z = 0;
  // put() writes a fixed number of digits and drops higher ones, so year 10000 would come out as
  // "0000"; negative parts would give characters that are no digits. NaN and 0 are sorted out
  // before DecodeDateTime is called.
  if (std::isnan(value) || value == 0 || !DecodeDateTime(value, y, m, d, h, n, s, z) || y < 0 ||
      y > 9999 || m < 0 || m > 99 || d < 0 || d > 99 || h < 0 || h > 99 || n < 0 || n > 99 ||
      s < 0 || s > 99 || z < 0 || z > 999)
    return DateTimeToStoredTextMs(value);
  // 10 characters for the date, a space, 8 for the time, a colon and 3 for the milliseconds make
  // 23. The string starts uninitialized, so the calls below must fill each position.
  QString text(23, Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  // Fills the field from its right end, which gives the leading zeros: put(7, 2) writes '7', then
  // '0' before it, and moves out on by 2.
  auto put = [&out](int v, int width) {
    for (int i = width - 1; i >= 0; --i, v /= 10) out[i] = char16_t(u'0' + v % 10);
    out += width;
  };
  // The comma operator runs its parts from left to right, so each one starts where the one before
  // left out. 5 March 2021 gives "05.03.2021 ".
  put(d, 2), *out++ = u'.', put(m, 2), *out++ = u'.', put(y, 4), *out++ = u' ';
  // A colon, not a dot, stands before the milliseconds, and they take three digits: 14:07:09 and
  // 45 ms give "14:07:09:045".
  put(h, 2), *out++ = u':', put(n, 2), *out++ = u':', put(s, 2), *out++ = u':', put(z, 3);
  return text;
}
QString TimeXMLText(const TG_Property& p) { return TimeToStoredTextMs(As<TG_PropertyTime>(p).Value()); }

// A lone line feed becomes CR LF; a CR LF already there stays as it is.
QString LineFeedsToCRLF(const QString& s) {
  if (!s.contains(u'\n')) return s;
  QString r;
  r.reserve(s.size() + 8);
  for (qsizetype i = 0; i < s.size(); ++i) {
    // Looks back in the source, not in the result, so an inserted CR cannot mislead the test; i ==
    // 0 keeps it from reading before the start. "a\nb\r\nc" becomes "a\r\nb\r\nc", and two line
    // feeds in a row become two CR LF pairs.
    if (s[i] == u'\n' && (i == 0 || s[i - 1] != u'\r')) r += u'\r';
    r += s[i];
  }
  return r;
}

void SetVariantXMLText(TG_Property& p, const QString& t) { p.SetVariantValue(TVariant(t)); }
// XML parsers hand on CR LF as a lone line feed, so the pair has to be put back here. The memo
// setter below takes its text unchanged.
void SetStringXMLText(TG_Property& p, const QString& t) { As<TG_PropertyString>(p).SetValue(LineFeedsToCRLF(t)); }
void SetMemoXMLText(TG_Property& p, const QString& t) { As<TG_PropertyMemo>(p).SetValue(t); }
void SetRealXMLText(TG_Property& p, const QString& t) { As<TG_PropertyReal>(p).SetValue(TextToFloatOrNaN(t)); }
void SetDateTimeXMLText(TG_Property& p, const QString& t) {
  As<TG_PropertyDateTime>(p).SetValue(StoredTextToDateTime(t));
}
void SetTimeXMLText(TG_Property& p, const QString& t) { As<TG_PropertyTime>(p).SetValue(StoredTextToTime(t)); }
// Binary data does not travel in this form.
void IgnoreXMLText(TG_Property&, const QString&) {}

// --- class JSON form

template <class P>
bool NumberJSON(const TG_Property& p, json& v) {
  // The value goes in with its own integer type, so a byte becomes a JSON number and not a
  // character.
  v = As<P>(p).Value();
  return true;
}
bool RealJSON(const TG_Property& p, json& v) {
  const double d = As<TG_PropertyReal>(p).Value();
  // Infinity is written as null too, so it comes back from SetRealJSON as NaN; the sign and the
  // difference between the two are lost.
  v = std::isfinite(d) ? json(d) : json(nullptr);
  return true;
}
template <class P>
bool TextJSON(const TG_Property& p, json& v) {
  // toStdString gives UTF-8, the encoding the JSON library expects in its strings.
  v = As<P>(p).Value().toStdString();
  return true;
}
template <class P>
bool DateJSON(const TG_Property& p, json& v) {
  v = DateTimeToISO8601LocalText(As<P>(p).Value());
  return true;
}
bool StreamJSON(const TG_Property& p, json& v) {
  // Set before the data is looked at, so a property without data is written as [] and not as null.
  v = json::array();
  // char may be signed: without the step through uchar the byte 0xFF could be written as -1, which
  // SetStreamJSON refuses.
  if (const TQuarloStream* data = As<TG_PropertyStream>(p).Data())
    for (char c : data->Bytes()) v.push_back(int(uchar(c)));
  return true;
}

// Numbers, texts and truth values through the variant; null changes nothing.
bool SetScalarJSON(TG_Property& p, const json& v) {
  // A null counts as handled: the answer is true and the property keeps its value. Dates differ,
  // as SetDateJSON turns null into 0.
  if (!v.is_null()) p.SetVariantValue(JSONScalarToVariant(v));
  return true;
}
// A real that is no finite number is written as null (JSON has no NaN): it reads back as
// NaN, not as 0.
bool SetRealJSON(TG_Property& p, const json& v) {
  if (!v.is_null()) return SetScalarJSON(p, v);
  As<TG_PropertyReal>(p).SetValue(std::numeric_limits<double>::quiet_NaN());
  return true;
}
// ISO 8601 texts, turned into local time; any other value gives 0.
bool SetDateJSON(TG_Property& p, const json& v) {
  // The type is tested first because get_ref throws when the value is no string.
  const TDateTime value = v.is_string() ? ISO8601TextToLocalDateTime(v.get_ref<const std::string&>()) : 0;
  p.SetVariantValue(TVariant::FromDateTime(value));
  return true;
}
// An array of bytes.
bool SetStreamJSON(TG_Property& p, const json& v) {
  // A false answer, here or in the loop, leaves the property as it was, since SetData comes after
  // the last check.
  if (!v.is_array()) return false;
  QByteArray bytes;
  bytes.reserve(qsizetype(v.size()));
  for (const json& b : v) {
    // One bad element refuses the whole array: -1, 256, 1.0 and "1" all do. An unsigned number too
    // large for 64 signed bits turns negative in the conversion and fails the first comparison.
    if (!b.is_number_integer() || b.get<std::int64_t>() < 0 || b.get<std::int64_t>() > 255) return false;
    bytes.append(char(b.get<std::int64_t>()));
  }
  // An empty array sets no stream at all, the counterpart of the [] that StreamJSON writes for a
  // property without data.
  As<TG_PropertyStream>(p).SetData(bytes.isEmpty() ? nullptr : new TQuarloStream(bytes));
  return true;
}

}  // namespace

// Defines StaticClass for one kind. The record is a local static, built on first use and never
// moved, so its address serves as the identity of the kind. The values fill the record by position
// and must follow the order of its fields. The class name is turned into text for
// PropertyClassByName; tag and XML identifier must differ between kinds, because the lookups take
// the first match.
#define QUARLO_PROPERTY_RECORD(Cls, Tag, XML, XMLText, SetXMLText, JSONValue, SetJSONValue, ListWritten, \
                               ListRead)                                                                 \
  TG_PropertyClass Cls::StaticClass() {                                                                  \
    static const TG_PropertyClassRecord record{#Cls,       Tag,          XML,         &ConstructKind<Cls>,  \
                                               XMLText,    SetXMLText,   JSONValue,   SetJSONValue,         \
                                               ListWritten, ListRead, sizeof(Cls)};                                  \
    return &record;                                                                                      \
  }

// 64-bit unsigned values do not travel in the JSON form; of the collections of values, the
// JSON form writes texts and unsigned 32-bit values and reads reals too.
QUARLO_PROPERTY_RECORD(TG_PropertyString, 2, "ST", VariantXMLText, SetStringXMLText,
                       TextJSON<TG_PropertyString>, SetScalarJSON, true, true)
QUARLO_PROPERTY_RECORD(TG_PropertyByte, 3, "BY", VariantXMLText, SetVariantXMLText,
                       NumberJSON<TG_PropertyByte>, SetScalarJSON, false, false)
QUARLO_PROPERTY_RECORD(TG_PropertyInt16, 4, "IS", VariantXMLText, SetVariantXMLText,
                       NumberJSON<TG_PropertyInt16>, SetScalarJSON, false, false)
QUARLO_PROPERTY_RECORD(TG_PropertyInt32, 5, "IL", VariantXMLText, SetVariantXMLText,
                       NumberJSON<TG_PropertyInt32>, SetScalarJSON, false, false)
QUARLO_PROPERTY_RECORD(TG_PropertyWord16, 6, "WS", VariantXMLText, SetVariantXMLText,
                       NumberJSON<TG_PropertyWord16>, SetScalarJSON, false, false)
QUARLO_PROPERTY_RECORD(TG_PropertyWord32, 7, "WL", VariantXMLText, SetVariantXMLText,
                       NumberJSON<TG_PropertyWord32>, SetScalarJSON, true, true)
QUARLO_PROPERTY_RECORD(TG_PropertyReal, 8, "FL", RealXMLText, SetRealXMLText, RealJSON, SetRealJSON, false,
                       true)
QUARLO_PROPERTY_RECORD(TG_PropertyDateTime, 9, "DT", DateTimeXMLText, SetDateTimeXMLText,
                       DateJSON<TG_PropertyDateTime>, SetDateJSON, false, false)
QUARLO_PROPERTY_RECORD(TG_PropertyStream, 10, "BS", VariantXMLText, IgnoreXMLText, StreamJSON, SetStreamJSON,
                       false, false)
QUARLO_PROPERTY_RECORD(TG_PropertyMemo, 11, "ME", VariantXMLText, SetMemoXMLText, TextJSON<TG_PropertyMemo>,
                       SetScalarJSON, false, false)
QUARLO_PROPERTY_RECORD(TG_PropertyTime, 12, "TI", TimeXMLText, SetTimeXMLText, DateJSON<TG_PropertyTime>,
                       SetDateJSON, false, false)
QUARLO_PROPERTY_RECORD(TG_PropertyUInt64, 14, "W6", VariantXMLText, SetVariantXMLText, nullptr, nullptr,
                       false, false)

namespace {
// The lookups by tag, identifier and name see only the kinds listed here, so a new kind needs an
// entry as well as a record. Raise the size along with the list: a size larger than the list
// leaves null pointers, which the lookups would dereference.
const std::array<TG_PropertyClass, 12>& AllKinds() {
  static const std::array<TG_PropertyClass, 12> kinds{
      TG_PropertyString::StaticClass(),   TG_PropertyByte::StaticClass(),   TG_PropertyInt16::StaticClass(),
      TG_PropertyInt32::StaticClass(),    TG_PropertyWord16::StaticClass(), TG_PropertyWord32::StaticClass(),
      TG_PropertyReal::StaticClass(),     TG_PropertyDateTime::StaticClass(), TG_PropertyStream::StaticClass(),
      TG_PropertyMemo::StaticClass(),     TG_PropertyTime::StaticClass(),   TG_PropertyUInt64::StaticClass()};
  return kinds;
}
}  // namespace

// Gives null for a tag no kind has, such as 13, so callers must test the result before they use
// it.
TG_PropertyClass PropertyClassByTag(quint8 tag) {
  for (TG_PropertyClass k : AllKinds())
    if (k->Tag == tag) return k;
  return nullptr;
}

// Compares exactly, case included: "ST" finds the text kind, "st" gives null.
TG_PropertyClass PropertyClassByXMLIdent(QStringView ident) {
  for (TG_PropertyClass k : AllKinds())
    if (ident == QLatin1StringView(k->XMLIdent)) return k;
  return nullptr;
}

// The name is the C++ class name as the macro recorded it, for example "TG_PropertyMemo".
TG_PropertyClass PropertyClassByName(QStringView name) {
  for (TG_PropertyClass k : AllKinds())
    if (name == QLatin1StringView(k->Name)) return k;
  return nullptr;
}

// Builds the copy from the source's own record, so both are of one kind and AssignValue can copy
// the value directly instead of converting it through a variant.
TQuarloPtr<TG_Property> TG_Property::CreateFrom(const TG_Property& Source) {
  TQuarloPtr<TG_Property> item(Source.PropertyClass()->Construct());
  item->SetIdent(Source.Ident());
  item->AssignValue(Source);
  return item;
}

QString TG_Property::GetClassXMLIdent() const { return QString::fromLatin1(PropertyClass()->XMLIdent); }

// --- text

// The 8-bit copies of the texts that have one (kItemHasAnsiValue), beside the items.
namespace {
// Keyed by the address of the item, so an entry must not outlive its item. The lock guards the
// map, not the flags in the items.
struct TAnsiValueTable {
  std::mutex Lock;
  std::unordered_map<const TG_PropertyString*, QByteArray> Values;
};
// Never destroyed: items freed during the process's own shutdown still find it.
TAnsiValueTable& AnsiValueTable() {
  static TAnsiValueTable* table = new TAnsiValueTable();
  return *table;
}
}  // namespace

// Gives a reference into the table, or to a shared empty array. Entries added for other items do
// not disturb it, as a rehash of an unordered_map does not move its elements; a change to this
// item's copy does.
const QByteArray& TG_PropertyString::AnsiValue() const {
  static const QByteArray none;
  // The flag is tested before the lock, so texts without an 8-bit copy cost no locking.
  if (!(FFlags & kItemHasAnsiValue)) return none;
  TAnsiValueTable& table = AnsiValueTable();
  std::lock_guard<std::mutex> lock(table.Lock);
  // The entry stays where it is until this item changes or goes.
  const auto it = table.Values.find(this);
  return it == table.Values.end() ? none : it->second;
}

void TG_PropertyString::SetAnsiValue(const QByteArray& value) {
  // With no entry and nothing to store there is no work, and the lock is not taken.
  if (value.isEmpty() && !(FFlags & kItemHasAnsiValue)) return;
  TAnsiValueTable& table = AnsiValueTable();
  // Must be declared before the lock guard: locals are destroyed in reverse order, so the mutex is
  // released first and the bytes after it.
  QByteArray old;  // released outside the lock
  std::lock_guard<std::mutex> lock(table.Lock);
  if (value.isEmpty()) {
    if (const auto it = table.Values.find(this); it != table.Values.end()) {
      // Moved out before the erase, which would otherwise free the bytes while the lock is held.
      old = std::move(it->second);
      table.Values.erase(it);
    }
    FFlags &= quint8(~kItemHasAnsiValue);
    return;
  }
  // Stored before the flag is set: if the insertion throws, the flag does not announce an entry
  // that is missing.
  table.Values[this] = value;
  FFlags |= kItemHasAnsiValue;
}

TG_PropertyString::~TG_PropertyString() {
  // The entry has to go with the item, since a later item may be created at the same address.
  if (FFlags & kItemHasAnsiValue) SetAnsiValue(QByteArray());
}

void TG_PropertyString::AssignValue(const TG_Property& Source) {
  if (Source.PropertyClass() == StaticClass()) {
    const auto& s = static_cast<const TG_PropertyString&>(Source);
    FValue = s.FValue;
    // Either flag is reason enough. If only the target has an 8-bit copy, the source gives an
    // empty array and SetAnsiValue removes the old entry. AnsiValue has released the lock before
    // SetAnsiValue takes it; the mutex cannot be locked twice by one thread.
    if ((FFlags | s.FFlags) & kItemHasAnsiValue) SetAnsiValue(s.AnsiValue());
    return;
  }
  SetVariantValue(Source.GetVariantValue());
}
TVariant TG_PropertyString::GetVariantValue() const { return TVariant(FValue); }
void TG_PropertyString::SetVariantValue(const TVariant& Value) { FValue = Value.AsString(); }
bool TG_PropertyString::GetIsEmptyValue() const { return FValue.isEmpty(); }

QString TG_PropertyString::ParamName() const {
  // The first '=' separates name and value: "a=b=c" has the name "a" and the value "b=c". Without
  // a '=' both are empty; the text is not taken as a name.
  const qsizetype p = FValue.indexOf(u'=');
  return p < 0 ? QString() : FValue.left(p);
}

QString TG_PropertyString::ParamValue() const {
  const qsizetype p = FValue.indexOf(u'=');
  return p < 0 ? QString() : FValue.mid(p + 1);
}

void TG_PropertyString::GetJSONExportPropertyNames(QStringList& AList) const {
  // Adds to the list, unlike the version in TG_Quarlo, which empties it.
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
// Read as 64 bits because the upper half of the range does not fit a signed 32-bit number. The
// cast keeps the low 32 bits: -1 becomes 4294967295 and 4294967296 becomes 0.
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
// Compares with a tolerance: 5e-13 counts as empty, 1e-11 does not.
bool TG_PropertyReal::GetIsEmptyValue() const { return FloatIsZero(FValue); }

void TG_PropertyDateTime::AssignValue(const TG_Property& Source) { AssignSameKindOrVariant(*this, Source); }
TVariant TG_PropertyDateTime::GetVariantValue() const { return TVariant::FromDateTime(FValue); }
void TG_PropertyDateTime::SetVariantValue(const TVariant& Value) { FValue = Value.AsDateTime(); }
// The value counts days, so one millisecond is about 1.2e-8, far above the tolerance: just the
// zero moment itself counts as empty, not times shortly after it.
bool TG_PropertyDateTime::GetIsEmptyValue() const { return FloatIsZero(FValue); }

void TG_PropertyTime::AssignValue(const TG_Property& Source) { AssignSameKindOrVariant(*this, Source); }
// Hands over a bare number, where the date kind marks its variant as a date. The XML form
// therefore has its own writer for times and does not use the variant's text.
TVariant TG_PropertyTime::GetVariantValue() const { return TVariant(FValue); }
void TG_PropertyTime::SetVariantValue(const TVariant& Value) { FValue = Value.AsDateTime(); }
bool TG_PropertyTime::GetIsEmptyValue() const { return FloatIsZero(FValue); }

// --- stream: the variant is always the byte 0 and writing one changes nothing
TVariant TG_PropertyStream::GetVariantValue() const { return TVariant(quint8(0)); }
// Data enters a stream through SetData, so an assignment that goes through a variant leaves the
// bytes already held in place.
void TG_PropertyStream::SetVariantValue(const TVariant&) {}
