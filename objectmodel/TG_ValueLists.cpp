/*
 * Implements lists of strings, ids and reals, and a set of texts per language, all stored as items
 * of an object collection. The first three reach their items through `TypedItem`, which checks
 * index and kind before the cast, and their searches are linear and answer the first hit. The
 * string list can also be read as "name=value" lines, as conditions, or as a numbered registry
 * list. The localised texts are written mainly through `SetString`, where an empty text removes
 * the entry, and are read through `FirstNonEmpty`, which supplies the fallback languages.
 */
#include "objectmodel/TG_ValueLists.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "base/EXT_INIT.h"
#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "base/SysErrors.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.Collections.h"

namespace {

// Passed as a `quint8` when reading, so it cannot be raised above 255 without being cut.
constexpr int kMaxRegistryStrings = 100;

// The object is of the class of that exact name or of one derived from it.
bool IsOfClassNamed(const TG_Quarlo* obj, const char* className) {
  if (!obj) return false;
  // Climbs from the object's own class through its ancestors. Comparing names spares this code the
  // headers of the classes asked for, but renaming such a class makes the test fail without a
  // compile error.
  for (TG_QuarloClass r = obj->ClassType(); r; r = r->Parent)
    if (std::strcmp(r->Name, className) == 0) return true;
  return false;
}

bool SameValue(const QString& a, const QString& b, bool ignoreCase) {
  return ignoreCase ? SameText(a, b) : a == b;
}

template <class P>
P* TypedItem(const TG_Quarlo* owner, qsizetype index) {
  if (index < 0 || index >= owner->ItemCount())
    throw std::out_of_range("value list index out of range");
  TG_Property* p = owner->Items()[index]->AsProperty();
  // The class must be exactly that of P; an item of a derived property class is refused too. The
  // cast below relies on this test.
  if (!p || p->PropertyClass() != P::StaticClass())
    throw std::out_of_range("value list item of another kind");
  return static_cast<P*>(p);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// TGClass_StringList

TG_PropertyString* TGClass_StringList::StringItem(qsizetype Index) const {
  return TypedItem<TG_PropertyString>(this, Index);
}

// Each line gets its line end, the last one included: "a" and "b" give "a\r\nb\r\n", and an empty
// list gives the empty text.
QString TGClass_StringList::Text() const {
  QString s;
  for (qsizetype i = 0; i < Count(); ++i) s += StringItem(i)->Value() + QStringLiteral("\r\n");
  return s;
}

void TGClass_StringList::SetText(const QString& Value) {
  TStringList lines;
  lines.SetText(Value);
  SetItems(lines);
}

// The index -1 asks for the end of the list.
void TGClass_StringList::AddString(const QString& Value) { AtInsertString(-1, Value); }

void TGClass_StringList::AtInsertString(qsizetype Idx, const QString& Value) {
  static_cast<TG_PropertyString*>(AddPropertyCollectionItem(TG_PropertyString::StaticClass(), int(Idx)))
      ->SetValue(Value);
}

QString TGClass_StringList::GetString(qsizetype Index) const { return StringItem(Index)->Value(); }

void TGClass_StringList::SetString(qsizetype Index, const QString& Value) {
  StringItem(Index)->SetValue(Value);
}

qsizetype TGClass_StringList::IndexOfString(const QString& Value, bool IgnoreCase) const {
  for (qsizetype i = 0; i < Count(); ++i)
    if (SameValue(StringItem(i)->Value(), Value, IgnoreCase)) return i;
  return -1;
}

bool TGClass_StringList::HasString(const QString& Value, bool IgnoreCase) const {
  return IndexOfString(Value, IgnoreCase) >= 0;
}

// Removes the first match at most; further equal strings stay, and a value that is not found
// changes nothing.
void TGClass_StringList::DeleteString(const QString& Value, bool IgnoreCase) {
  const qsizetype i = IndexOfString(Value, IgnoreCase);
  if (i >= 0) FreeI(Items()[i]);
}

// The new value takes the position of the first match. Nothing is added when the old value is
// missing.
void TGClass_StringList::ReplaceString(const QString& AOldValue, const QString& ANewValue,
                                       bool IgnoreCase) {
  const qsizetype i = IndexOfString(AOldValue, IgnoreCase);
  if (i >= 0) SetString(i, ANewValue);
}

// Compares the part before the first "=" without regard to case, so "Size=10" is found as "size".
// A line without "=" has no name and is passed over; blanks around the name count.
qsizetype TGClass_StringList::IndexOfName(const QString& Name) const {
  for (qsizetype i = 0; i < Count(); ++i) {
    const QString s = StringItem(i)->Value();
    const qsizetype eq = s.indexOf(u'=');
    if (eq >= 0 && SameText(QStringView(s).left(eq), Name)) return i;
  }
  return -1;
}

// Cuts at the first "=" as `IndexOfName` does, so "A=b=c" answers "b=c" for "A". A missing name
// and an empty value give the same answer.
QString TGClass_StringList::GetValue(const QString& Name) const {
  const qsizetype i = IndexOfName(Name);
  if (i < 0) return QString();
  const QString s = StringItem(i)->Value();
  return s.mid(s.indexOf(u'=') + 1);
}

// An empty value deletes the line instead of storing "Name=". Otherwise the whole line is
// rewritten, so the name takes on the spelling passed here.
void TGClass_StringList::SetValue(const QString& Name, const QString& Value) {
  const qsizetype i = IndexOfName(Name);
  if (Value.isEmpty()) {
    if (i >= 0) FreeI(Items()[i]);
    return;
  }
  const QString line = Name + u'=' + Value;
  if (i >= 0)
    SetString(i, line);
  else
    AddString(line);
}

void TGClass_StringList::GetParamList(TStringList& List) const {
  List.BeginUpdate();
  // Ends the update in a destructor, so that `BeginUpdate` is also matched when reading an item or
  // adding a name throws.
  struct End {
    TStringList& l;
    ~End() { l.EndUpdate(); }
  } end{List};
  for (qsizetype i = 0; i < Count(); ++i) {
    const QString name = StringItem(i)->ParamName();
    if (!name.isEmpty()) List.Add(name);
  }
}

// Collects the texts after "=" of the lines that begin with the type, ignoring case. The test is
// on the prefix: the type "Art" takes "Art=1" and "Article=2" alike. The answer is the size of the
// whole list, so entries the caller had put there before are counted; the two condition tests
// below pass a fresh list.
int TGClass_StringList::GetConditionList(const QString& ConditionType, TStringList& List) const {
  for (qsizetype i = 0; i < Count(); ++i) {
    const QString s = StringItem(i)->Value();
    if (s.size() < ConditionType.size() ||
        !SameText(QStringView(s).left(ConditionType.size()), ConditionType))
      continue;
    const qsizetype eq = s.indexOf(u'=');
    // A matching line without "=" still counts as a condition, with an empty text.
    List.Add(eq < 0 ? QString() : s.mid(eq + 1));
  }
  return List.Count();
}

// Without a condition of this type there is no restriction and any value passes. Otherwise one
// condition equal to the value, apart from case, is enough.
bool TGClass_StringList::ConditionOR(const QString& ConditionType, const QString& AValue) const {
  TStringList conditions;
  if (GetConditionList(ConditionType, conditions) == 0) return true;
  for (int i = 0; i < conditions.Count(); ++i)
    if (SameText(conditions[i], AValue)) return true;
  return false;
}

// Here every condition has to hold, and a condition holds when one of its comma-separated parts
// does. With "red,blue" and "blue,green" the value "blue" passes, while "red" fails at the second
// condition.
bool TGClass_StringList::ConditionContains(const QString& ConditionType,
                                           const QString& AValue) const {
  TStringList conditions;
  if (GetConditionList(ConditionType, conditions) == 0) return true;
  for (int i = 0; i < conditions.Count(); ++i) {
    const QStringList parts = conditions[i].split(u',');
    const bool holds = std::any_of(parts.begin(), parts.end(), [&](const QString& part) {
      return ContainsTextIgnoreCase(part, AValue);
    });
    if (!holds) return false;
  }
  return true;
}

// Appends to the target without clearing it. With `IgnoreDuplicates` a string is therefore also
// skipped when the caller already had it in the list.
void TGClass_StringList::GetItems(TStringList& Items, bool IgnoreDuplicates) const {
  for (qsizetype i = 0; i < Count(); ++i) {
    const QString s = StringItem(i)->Value();
    if (IgnoreDuplicates && Items.IndexOf(s) >= 0) continue;
    Items.Add(s);
  }
}

void TGClass_StringList::SetItems(const TStringList& Items) {
  FreeAll();
  AddItems(Items);
}

void TGClass_StringList::AddItems(const TStringList& Items) {
  for (int i = 0; i < Items.Count(); ++i) AddString(Items[i]);
}

// `HasString` looks at the list as it grows, so a string repeated within `AItems` is added just
// once. Case matters in this comparison.
void TGClass_StringList::AddItems(const TStringList& AItems, bool ANoDuplicate) {
  for (int i = 0; i < AItems.Count(); ++i)
    if (!ANoDuplicate || !HasString(AItems[i], false)) AddString(AItems[i]);
}

// The "E" prefix has to be the same in `REGReadStrings`, or the stored strings are not found
// again.
void TGClass_StringList::REGWriteStrings(const QString& Path, const QString& Section) const {
  QStringList lines;
  for (qsizetype i = 0; i < Count(); ++i) lines.append(StringItem(i)->Value());
  RegWriteNumberedList(Path, Section, QStringLiteral("E"), lines);
}

void TGClass_StringList::REGReadStrings(const QString& Path, const QString& Section) {
  QStringList lines;
  // Read into a local list first; the old items are released afterwards, even when nothing was
  // read.
  RegReadNumberedList(Path, Section, QStringLiteral("E"), lines, quint8(kMaxRegistryStrings));
  FreeAll();
  for (qsizetype i = 0; i < lines.size() && i < kMaxRegistryStrings; ++i) AddString(lines[i]);
}

void TGClass_StringList::ListViewUI_AddClasses(TG_Quarlo* ListViewClasses) {
  if (!ListViewClasses) return;
  for (TG_Object* item : Items()) ListViewClasses->ReInsertObject(item);
}

// Just a list held directly by an object type has a name and an image of its own; elsewhere the
// name is empty and the image 0.
QString TGClass_StringList::GetUserClassName() {
  return IsOfClassNamed(ParentQuarlo, "TGClass_ObjectType") ? ResStr(1946) : QString();
}

qint32 TGClass_StringList::GetImageIndex() {
  return IsOfClassNamed(ParentQuarlo, "TGClass_ObjectType") ? 476 : 0;
}

// ---------------------------------------------------------------------------------------
// TGClass_IDList

TG_PropertyWord32* TGClass_IDList::IDItem(qsizetype Index) const {
  return TypedItem<TG_PropertyWord32>(this, Index);
}

void TGClass_IDList::AddID(quint32 ID) { AtInsertID(-1, ID); }

// Ids are kept unsigned. A negative number is stored as its 32-bit pattern, -1 as 4294967295, and
// `CopyIds` casts it back to -1.
void TGClass_IDList::AddIDs(std::span<const qint32> IDs) {
  for (qint32 id : IDs) AddID(quint32(id));
}

void TGClass_IDList::AtInsertID(qsizetype Idx, quint32 ID) {
  static_cast<TG_PropertyWord32*>(AddPropertyCollectionItem(TG_PropertyWord32::StaticClass(), int(Idx)))
      ->SetValue(ID);
}

bool TGClass_IDList::AddNotExistingID(quint32 ID) {
  if (HasID(ID)) return false;
  AddID(ID);
  return true;
}

// Without duplicates each id is checked against the growing list, so repeats inside `AList` are
// dropped too.
void TGClass_IDList::AddFromList(const TQuarloIntegerCollection& AList, bool ADuplicatesAllowed) {
  for (qint32 id : AList)
    if (ADuplicatesAllowed || !HasID(quint32(id))) AddID(quint32(id));
}

bool TGClass_IDList::DeleteID(quint32 ID) {
  const qsizetype i = IndexOfID(ID);
  if (i < 0) return false;
  FreeI(Items()[i]);
  return true;
}

qsizetype TGClass_IDList::IndexOfID(quint32 ID) const {
  for (qsizetype i = 0; i < Count(); ++i)
    if (IDItem(i)->Value() == ID) return i;
  return -1;
}

quint32 TGClass_IDList::GetID(qsizetype Index) const { return IDItem(Index)->Value(); }

// Answers false for a bad index, whereas `GetID` throws.
bool TGClass_IDList::SetIDValueAt(qsizetype AIndex, quint32 AValue) {
  if (AIndex < 0 || AIndex >= Count()) return false;
  IDItem(AIndex)->SetValue(AValue);
  return true;
}

QString TGClass_IDList::GetSeparatedIDs(QChar Separator) const {
  QString s;
  for (qsizetype i = 0; i < Count(); ++i) {
    if (i > 0) s += Separator;
    s += QString::number(IDItem(i)->Value());
  }
  return s;
}

// Replaces the content with the numbers in the text; blank parts are skipped. The list is emptied
// before parsing, so when a part raises the error, the ids before it are already in the list: "5;
// 3;;x" split at ";" leaves 5 and 3.
void TGClass_IDList::SetSeparatedIDs(const QString& IDs, QChar Separator, bool IgnoreExceptions,
                                     bool SortIDs) {
  FreeAll();
  for (const QString& part : IDs.split(Separator)) {
    const QString item = Trim(part);
    if (item.isEmpty()) continue;
    qint32 value = 0;
    if (!TryStrToIntText(item, value)) {
      if (IgnoreExceptions) continue;
      throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(item));
    }
    AddID(quint32(value));
  }
  if (!SortIDs) return;
  // Sorts the values, not the items: the numbers are collected, ordered as unsigned and written
  // back by position. For 5, 3 the first item becomes 3 and the second 5, while both item objects
  // stay where they are.
  QList<quint32> ids;
  for (qsizetype i = 0; i < Count(); ++i) ids.append(IDItem(i)->Value());
  std::sort(ids.begin(), ids.end());
  for (qsizetype i = 0; i < ids.size(); ++i) IDItem(i)->SetValue(ids[i]);
}

// Entries that are not whole numbers are left out without an error.
void TGClass_IDList::SetIDsFromList(const TStringList& List) {
  FreeAll();
  for (int i = 0; i < List.Count(); ++i) {
    qint32 value = 0;
    if (TryStrToIntText(Trim(List[i]), value)) AddID(quint32(value));
  }
}

void TGClass_IDList::GetIDsToList(TStringList& List) const {
  List.Clear();
  for (qsizetype i = 0; i < Count(); ++i) List.Add(QString::number(IDItem(i)->Value()));
}

// Appends to the destination, unlike `GetIDsToList`, which clears its list first.
void TGClass_IDList::CopyIds(TQuarloIntegerCollection& ADestinationList) const {
  for (qsizetype i = 0; i < Count(); ++i) ADestinationList.Add(qint32(IDItem(i)->Value()));
}

void TGClass_IDList::ListViewUI_AddClasses(TG_Quarlo* ListViewClasses) {
  // The layout group or report that holds the list knows what its ids stand for: the request
  // is its own.
  for (const char* owner : {"TGClass_LayoutGroup", "TGClass_LayoutReport"})
    for (TG_Quarlo* q = ParentQuarlo; q; q = q->ParentQuarlo)
      if (IsOfClassNamed(q, owner)) {
        // The whole parent chain is searched for a layout group before a report is looked for, so
        // a group further up wins over a nearer report. With neither, nothing is added.
        q->ListViewUI_AddClasses(ListViewClasses);
        return;
      }
}

void TGClass_IDList::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

// ---------------------------------------------------------------------------------------
// TGClass_FloatList

TG_PropertyReal* TGClass_FloatList::RealItem(qsizetype Index) const {
  return TypedItem<TG_PropertyReal>(this, Index);
}

double TGClass_FloatList::GetFloatValue(qsizetype AIndex) const { return RealItem(AIndex)->Value(); }

void TGClass_FloatList::SetFloatValue(qsizetype AIndex, double AValue) {
  RealItem(AIndex)->SetValue(AValue);
}

// ---------------------------------------------------------------------------------------
// TGClass_LocalizeString

bool TGClass_LocalizeString::CollectionCompareItemID(QString& ID) {
  // The stored ordinal of the language serves as the item's id, "2" for English, so the id does
  // not depend on the text or the position.
  ID = QString::number(int(Language()));
  return true;
}

QString TGClass_LocalizeString::GetUserClassName() {
  return ResStr(TGClass_StringResources::GetLanguageNameResourceID(Language()));
}

qint32 TGClass_LocalizeString::GetImageIndex() {
  return TGClass_StringResources::GetLanguageImageIndex(Language());
}

void TGClass_LocalizeString::GetJSONExportPropertyNames(QStringList& AList) {
  AList.append(QStringLiteral("Language"));
  AList.append(QStringLiteral("Content"));
}

// ---------------------------------------------------------------------------------------
// TGClass_LocalizeStrings

void TGClass_LocalizeStrings::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  // Set after the inherited call, so that the inherited defaults cannot overwrite it.
  CollectionOptions.OrderImportant = false;
}

TGClass_LocalizeString* TGClass_LocalizeStrings::Item(qsizetype Index) const {
  // Answers nullptr instead of throwing; `FirstNonEmpty` counts on this when it asks an empty list
  // for item 0.
  if (Index < 0 || Index >= Count()) return nullptr;
  return ItemAs<TGClass_LocalizeString>(this, int(Index));
}

TGClass_LocalizeString* TGClass_LocalizeStrings::FindLanguage(TResourceLanguage Language) const {
  for (qsizetype i = 0; i < Count(); ++i)
    if (TGClass_LocalizeString* s = Item(i); s && s->Language() == Language) return s;
  return nullptr;
}

// Does not look for an existing entry. A second one of the same language would stay hidden behind
// the first in `FindLanguage`, so `SetString` calls this only when there is none.
void TGClass_LocalizeStrings::AddString(TResourceLanguage Language, const QString& S) {
  auto* item = AddItemOf<TGClass_LocalizeString>(this);
  item->SetLanguage(Language);
  item->SetContent(S);
}

// Keeps one entry per language: an empty text removes it, another text changes it or adds it.
void TGClass_LocalizeStrings::SetString(TResourceLanguage Language, const QString& S) {
  TGClass_LocalizeString* item = FindLanguage(Language);
  if (S.isEmpty()) {
    if (item) FreeCollectionItem(item);
  } else if (item) {
    item->SetContent(S);
  } else {
    AddString(Language, S);
  }
  // Raised on each call, also when an empty text found nothing to remove. The routines below that
  // loop over the languages therefore raise it once per language they set.
  if (OnSetString_Event) OnSetString_Event(this);
}

QString TGClass_LocalizeStrings::GetString(TResourceLanguage Language) const {
  const TGClass_LocalizeString* item = FindLanguage(Language);
  return item ? item->Content() : QString();
}

// Tries the requested language, English, German and, if asked, Dutch, and ends with the first
// entry of whatever language. A list holding just a Russian text thus answers it to a Polish
// request.
QString TGClass_LocalizeStrings::FirstNonEmpty(TResourceLanguage Language, bool WithDutch) const {
  for (TResourceLanguage l : {Language, gstr_english, gstr_german}) {
    const QString s = GetString(l);
    if (!s.isEmpty()) return s;
  }
  if (WithDutch) {
    const QString s = GetString(gstr_dutch);
    if (!s.isEmpty()) return s;
  }
  const TGClass_LocalizeString* first = Item(0);
  return first ? first->Content() : QString();
}

QString TGClass_LocalizeStrings::GetUIString(TResourceLanguage Language) const {
  return FirstNonEmpty(Language == gstr_automatic ? UserLanguage : Language, true);
}

QString TGClass_LocalizeStrings::GetLocalizeString(TBuildLocalizeStringType ABuildLocalizeStringType,
                                                   TResourceLanguage ALanguage) const {
  // The user language is the starting point, and each kind of text replaces it under its own
  // condition. `ALanguage` counts for `BuildLocalizeLanguageString` alone, and Dutch is not tried
  // as a separate fallback here.
  TResourceLanguage l = UserLanguage;
  switch (ABuildLocalizeStringType) {
    case BuildLocalizeUIString:
      if (l == gstr_automatic) l = gstr_german;
      break;
    case BuildLocalizeDataInputString:
      if (UserDataInputLanguage != gstr_automatic) l = UserDataInputLanguage;
      break;
    case BuildLocalizeLanguageString:
      if (ALanguage != gstr_automatic) l = ALanguage;
      break;
  }
  return FirstNonEmpty(l, false);
}

// The language parameter is not used; the text follows `UserLanguage`. The default is taken only
// when the whole fallback chain gives an empty text.
QString TGClass_LocalizeStrings::BuildUIString(TResourceLanguage, const QString& DefaultString) const {
  const QString s = GetUIString(UserLanguage);
  return s.isEmpty() ? DefaultString : s;
}

QString TGClass_LocalizeStrings::BuildIPString(TResourceLanguage, const QString& DefaultString) const {
  const QString s = GetUIString(UserDataInputLanguage != gstr_automatic ? UserDataInputLanguage
                                                                       : UserLanguage);
  return s.isEmpty() ? DefaultString : s;
}

void TGClass_LocalizeStrings::SetupFromResource(quint16 ResourceID) {
  for (int l = gstr_german; l <= gstr_last; ++l) {
    const QString s = ResStrLang(ResourceID, TResourceLanguage(l));
    // Languages without a text are skipped, because passing the empty text to `SetString` would
    // delete an entry that is already there.
    if (!s.isEmpty()) SetString(TResourceLanguage(l), s);
  }
}

void TGClass_LocalizeStrings::SetupNew(const QString& AText) {
  FreeAll();
  // Stored under no particular language. As the sole entry it is reached for any requested
  // language through the last step of `FirstNonEmpty`. An empty text leaves the list empty.
  SetString(gstr_automatic, AText);
}

// Starts at German, so an entry stored under `gstr_automatic` by `SetupNew` stays.
void TGClass_LocalizeStrings::ClearContent() {
  for (int l = gstr_german; l <= gstr_last; ++l) SetString(TResourceLanguage(l), QString());
}

// Cuts the first "$%du...$" macro out of the text of each language. "Length [$%du1$]" has the
// macro at 8 to 13; with the brackets 7 to 14 is removed and "Length" remains, while
// `AKeepBrackets` gives "Length []".
void TGClass_LocalizeStrings::RemoveDynamicUnits(bool AKeepBrackets) {
  for (int l = gstr_german; l <= gstr_last; ++l) {
    QString s = GetString(TResourceLanguage(l));
    if (s.isEmpty()) continue;
    const qsizetype start = s.indexOf(QStringLiteral("$%du"));
    if (start < 0) continue;
    // The search begins after the opening "$", which would otherwise be found as its own end. A
    // macro that is not closed leaves the text as it is.
    const qsizetype end = s.indexOf(u'$', start + 1);
    if (end < 0) continue;
    qsizetype from = start;
    qsizetype to = end;  // inclusive
    if (!AKeepBrackets) {
      // The enclosing brackets go too; a macro at either end of the text has none there.
      from = std::max<qsizetype>(0, start - 1);
      to = std::min<qsizetype>(s.size() - 1, end + 1);
    }
    s.remove(from, to - from + 1);
    // A text made up of the macro alone becomes empty here, and `SetString` then removes its
    // entry.
    SetString(TResourceLanguage(l), Trim(s));
  }
}

// Cuts everything from the first "[" on, not just the bracketed part: "Depth [m] below" becomes
// "Depth". A text without a bracket is merely trimmed, and one starting with a bracket loses its
// entry.
void TGClass_LocalizeStrings::RemoveBrackets() {
  for (int l = gstr_german; l <= gstr_last; ++l) {
    const QString s = GetString(TResourceLanguage(l));
    if (s.isEmpty()) continue;
    const qsizetype bracket = s.indexOf(u'[');
    SetString(TResourceLanguage(l), Trim(bracket < 0 ? s : s.left(bracket)));
  }
}

bool TGClass_LocalizeStrings::MemoContent() const {
  return (Ident() == 15 && IsOfClassNamed(ParentQuarlo, "TGClass_MaskItem_Edit")) ||
         (Ident() == 3 && IsOfClassNamed(ParentQuarlo, "TGClass_Publication"));
}

// The parent decides which languages can be edited; without a parent no language bit is set.
void TGClass_LocalizeStrings::GetEditResourceLanguages(TG_Quarlo* AFrameClass,
                                                       TResourceLanguages& EditLanguages) {
  if (ParentQuarlo) {
    ParentQuarlo->GetEditResourceLanguages(AFrameClass, EditLanguages);
    return;
  }
  EditLanguages = 0;
}

// The name depends on the parent's class and on `Ident`. A plugin configuration with an ident
// other than 7 or 11 falls through to the later tests and normally ends at the general name.
QString TGClass_LocalizeStrings::GetUserClassName() {
  if (IsOfClassNamed(ParentQuarlo, "TGClass_PluginConfiguration")) {
    if (Ident() == 7) return ResStr(5519);
    if (Ident() == 11) return ResStr(8590);
  }
  if (IsOfClassNamed(ParentQuarlo, "TGClass_MaskItem_Edit"))
    return ResStr(Ident() == 14 ? 2237 : 3005);
  if (IsOfClassNamed(ParentQuarlo, "TGClass_ObjectType")) return ResStr(5519);
  return ResStr(1880);
}

qint32 TGClass_LocalizeStrings::GetImageIndex() { return 369; }
quint16 TGClass_LocalizeStrings::GetClassChangeMsg() { return 201; }

void TGClass_LocalizeStrings::TreeViewUI_CreateChildNodes() {
  // Child nodes are made only while `Compare_CompareInfo` answers something; otherwise the node
  // stays without children.
  if (Compare_CompareInfo()) TG_Quarlo::TreeViewUI_CreateChildNodes();
}
