/*
 * Keeps ordered code maps in nested collections and searches them: a transformer holds
 * dictionaries, a dictionary holds code pairs, and a code passes down this chain until a pair
 * fits. The searches for a code, a dictionary or a transformer scan the items in collection order
 * and stop at the first hit, so the order of the items decides between duplicates. Codes are
 * compared exactly, while several look-ups by table or field name go through SameText. The results
 * are computed from the items at each call, so edits take effect at once.
 */
#include "exchange/conversion/TG_DictCodeTransformer.h"

#include "base/Quarlo.Text.h"
#include "exchange/conversion/CodeItemLists.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"

namespace {

constexpr quint16 QX_Code = 1778;
constexpr quint16 QX_DataFields = 1119;
constexpr quint16 QX_DoubleClickToEdit = 3256;
constexpr quint16 QX_GeneralDataTransformation = 3997;
constexpr quint16 QX_CodeList = 3998;
constexpr quint16 QX_Dictionary = 5832;
constexpr quint16 QX_FurtherTableConversions = 6111;
// Class id by which a transformer recognises that it sits inside a transformer collection;
// GetFrameClass depends on it.
constexpr qint32 TransformersClassID = 841;

}  // namespace

// The collections call this after the inherited GetCollectionClassInfo, so that these values
// replace whatever the base class filled in. The item class is the one thing that differs between
// them.
void SetConversionCollectionInfo(TCollectionOptions& CollectionOptions, TG_QuarloClass AItemClass) {
  CollectionOptions.CollectionFrameOption = tcfb_allbuttons;
  CollectionOptions.CollectionClass = AItemClass;
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = QX_DoubleClickToEdit;
  CollectionOptions.MinItemCount = 0;
}

// --- code pair ----------------------------------------------------------------------------

QString TGClass_DictCodeTransformItem::GetUserClassName() {
  return InputCode().isEmpty() ? ResStr(QX_Code) : InputCode() + QStringLiteral(" --> ") + OutputCode();
}

void TGClass_DictCodeTransformItem::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

// --- code list ----------------------------------------------------------------------------

QString TGClass_DictCodeTransformItems::GetUserClassName() { return ResStr(QX_CodeList); }

void TGClass_DictCodeTransformItems::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_DictCodeTransformItems::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  SetConversionCollectionInfo(CollectionOptions, TGClass_DictCodeTransformItem::StaticClass());
}

// Duplicates are not checked: a second pair with the same input code is stored, but exact look-ups
// keep finding the earlier one. The returned item is already in the collection, and callers use it
// to set the remaining fields.
TGClass_DictCodeTransformItem* TGClass_DictCodeTransformItems::AddPair(const QString& AInputCode,
                                                                      const QString& AOutputCode) {
  // The cast relies on the collection creating an item of exactly the class passed in, so both
  // class names must be changed together.
  auto* item = static_cast<TGClass_DictCodeTransformItem*>(
      AddClassToCollection(TGClass_DictCodeTransformItem::StaticClass()));
  item->SetInputCode(AInputCode);
  item->SetOutputCode(AOutputCode);
  return item;
}

// The line " A ;B;ALT;1" becomes input "A", output "B", alternative "ALT" and a set tag. Only the
// input code is trimmed, so spaces around the output code or the alternative field are kept.
void TGClass_DictCodeTransformItems::AddFromCsv(const QStringList& ACsvList) {
  for (const QString& line : ACsvList) {
    // There is no quoting, so a semicolon inside a code would shift all later fields by one.
    const QStringList fields = line.split(u';');
    // Short lines are legal: "A;B" has two fields, and asking for field 2 or 3 gives an empty
    // string instead of reading past the end.
    const auto field = [&](int i) { return i < fields.size() ? fields[i] : QString(); };
    TGClass_DictCodeTransformItem* item = AddPair(Trim(field(0)), field(1));
    item->SetAlternativField(field(2));
    // Without an alternative field the fourth column is ignored and the new item keeps its initial
    // tag. Only an exact "1" sets the tag; " 1" or "true" clears it.
    if (!field(2).isEmpty()) item->SetUseDescriptionTag(field(3) == u"1");
  }
}

// Writes all four columns even when they are empty, in the order AddFromCsv reads them: the pair
// "un" to "UN" without alternative or tag gives "un;UN;;0".
void TGClass_DictCodeTransformItems::SetToCsv(QStringList& ACsvList) const {
  ACsvList.clear();
  for (TGClass_DictCodeTransformItem* item : ItemsOf<TGClass_DictCodeTransformItem>(this))
    ACsvList << item->InputCode() + u';' + item->OutputCode() + u';' + item->AlternativField() + u';' +
                    (item->UseDescriptionTag() ? u'1' : u'0');
}

// --- dictionary ---------------------------------------------------------------------------

QString TGClass_DictCodeTransformDictionary::GetUserClassName() {
  return InputFieldName().isEmpty() ? ResStr(QX_Dictionary) : InputFieldName();
}

void TGClass_DictCodeTransformDictionary::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

// An empty result can mean either that no pair matched or that the matching pair has an empty
// output; TranformCode differs in returning the input when nothing matches.
QString TGClass_DictCodeTransformDictionary::ConvertCode(const QString& ACode) const {
  for (TGClass_DictCodeTransformItem* item : ItemsOf<TGClass_DictCodeTransformItem>(Items()))
    if (item->InputCode() == ACode) return item->OutputCode();
  return QString();
}

QString TGClass_DictCodeTransformDictionary::ConvertCodeParts(const QString& ACode) const {
  // Starting from the input is what leaves the code unchanged when no listed input occurs in it.
  // With the pairs "A" to "M" and "L" to "D", the code "A-A-L" becomes "M-M-L", because only the
  // first pair that occurs is applied.
  QString result = ACode;
  ReplaceFirstOccurringInput<TGClass_DictCodeTransformItem>(Items(), ACode, result);
  return result;
}

void TGClass_DictCodeTransformDictionary::GetLists(QStringList& ASrcList, QStringList& ADstList) const {
  ListInputsAndOutputs<TGClass_DictCodeTransformItem>(Items(), ASrcList, ADstList);
}

void TGClass_DictCodeTransformDictionary::AddSimpleTransformItem(const QString& AInputCode,
                                                                 const QString& AOutputCode) {
  Items()->AddPair(AInputCode, AOutputCode);
}

// --- dictionaries -------------------------------------------------------------------------

QString TGClass_DictCodeTransformDictionaries::GetUserClassName() { return ResStr(QX_DataFields); }

void TGClass_DictCodeTransformDictionaries::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_DictCodeTransformDictionaries::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  SetConversionCollectionInfo(CollectionOptions, TGClass_DictCodeTransformDictionary::StaticClass());
}

// The comparison is exact, unlike that of DestinationSrcFieldList, so a table name in another case
// is not found here although its fields can be listed there.
bool TGClass_DictCodeTransformDictionaries::HasDestination(const QString& ADestination) const {
  for (TGClass_DictCodeTransformDictionary* d : ItemsOf<TGClass_DictCodeTransformDictionary>(this))
    if (d->InputTableName() == ADestination) return true;
  return false;
}

// A field name appears once for each dictionary that reads it, so a field mapped to two output
// fields is listed twice.
void TGClass_DictCodeTransformDictionaries::DestinationSrcFieldList(const QString& ADestination,
                                                                   QStringList& AFieldList) const {
  AFieldList.clear();
  for (TGClass_DictCodeTransformDictionary* d : ItemsOf<TGClass_DictCodeTransformDictionary>(this))
    if (SameText(d->InputTableName(), ADestination)) AFieldList << d->InputFieldName();
}

// A dictionary with input field "TAB.FLD" and input table "S3STAMM" yields "TAB|S3STAMM"; further
// fields of the same table add nothing. The lines keep the order of their first appearance.
void TGClass_DictCodeTransformDictionaries::GetSourceTabList(QStringList& ASrcTabList) const {
  ASrcTabList.clear();
  for (TGClass_DictCodeTransformDictionary* d : ItemsOf<TGClass_DictCodeTransformDictionary>(this)) {
    const QString field = d->InputFieldName();
    // The first dot separates the table, so "A.B.C" counts as table "A". Fields without a dot name
    // no table and are skipped.
    const qsizetype dot = field.indexOf(u'.');
    if (dot < 0) continue;
    const QString line = field.left(dot) + u'|' + d->InputTableName();
    if (!ASrcTabList.contains(line)) ASrcTabList << line;
  }
}

// Always appends, even if the same three names exist already; GetDictionary would then still
// return the older one. The caller fills in the pairs and the default value through the returned
// dictionary.
TGClass_DictCodeTransformDictionary* TGClass_DictCodeTransformDictionaries::AddDictionary(
    const QString& AInputField, const QString& AOutputField, const QString& AInputTable) {
  auto* d = static_cast<TGClass_DictCodeTransformDictionary*>(
      AddClassToCollection(TGClass_DictCodeTransformDictionary::StaticClass()));
  d->SetInputFieldName(AInputField);
  d->SetOutputFieldName(AOutputField);
  d->SetInputTableName(AInputTable);
  return d;
}

// --- transformer --------------------------------------------------------------------------

QString TGClass_DictCodeTransformer::GetUserClassName() {
  return Name().isEmpty() ? ResStr(QX_GeneralDataTransformation) : Name();
}

void TGClass_DictCodeTransformer::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

// The frame depends on where the transformer sits in the object tree, not on its content; outside
// a transformer collection the base class decides.
TG_QuarloClass TGClass_DictCodeTransformer::GetFrameClass(TG_Quarlo* ReferenzType) {
  if (GetParentClass(TransformersClassID)) return TGFrame_DictCodeTransformerTabs::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}

// A code without a matching pair passes through unchanged; the dictionary's DefaultValue is not
// consulted here. If several dictionaries read the same input field, a later one is tried when the
// earlier ones have no pair for the code.
void TGClass_DictCodeTransformer::TranformCode(const QString& AInputDictionary, const QString& AInputCode,
                                               QString& AOutputCode, QString& AAlternativField,
                                               bool& AUseTags) const {
  // Set before the empty test, so that the output is defined on every path.
  AOutputCode = AInputCode;
  if (AInputCode.isEmpty()) return;
  // Callers may reuse their variables for several codes; without this reset, an unmatched code
  // would keep the alternative field and tag of the previous one.
  AAlternativField.clear();
  AUseTags = false;
  for (TGClass_DictCodeTransformDictionary* d : ItemsOf<TGClass_DictCodeTransformDictionary>(Dictionaries())) {
    if (d->InputFieldName() != AInputDictionary) continue;
    for (TGClass_DictCodeTransformItem* item : ItemsOf<TGClass_DictCodeTransformItem>(d->Items())) {
      if (item->InputCode() != AInputCode) continue;
      AOutputCode = item->OutputCode();
      // The tag is passed on only together with an alternative field; otherwise it stays false
      // even if the pair has it set.
      if (!item->AlternativField().isEmpty()) {
        AAlternativField = item->AlternativField();
        AUseTags = item->UseDescriptionTag();
      }
      // Leaves both loops, so a later pair or dictionary cannot overwrite the first match.
      return;
    }
  }
}

QString TGClass_DictCodeTransformer::TranformCode(const QString& AInputDictionary, const QString& AInputCode) const {
  QString output, alternative;
  // Needs its own initial value, because the longer overload returns on an empty code without
  // touching the tag.
  bool tags = false;
  TranformCode(AInputDictionary, AInputCode, output, alternative, tags);
  return output;
}

// All three names must agree, since one input field may feed several output fields through
// separate dictionaries. Callers must handle nullptr when no dictionary fits.
TGClass_DictCodeTransformDictionary* TGClass_DictCodeTransformer::GetDictionary(const QString& ATypeIn,
                                                                                const QString& ATypeOut,
                                                                                const QString& ATabName) const {
  for (TGClass_DictCodeTransformDictionary* d : ItemsOf<TGClass_DictCodeTransformDictionary>(Dictionaries()))
    if (SameText(d->InputTableName(), ATabName) && SameText(d->InputFieldName(), ATypeIn) &&
        SameText(d->OutputFieldName(), ATypeOut))
      return d;
  return nullptr;
}

// --- transformers -------------------------------------------------------------------------

QString TGClass_DictCodeTransformers::GetUserClassName() { return ResStr(QX_FurtherTableConversions); }

void TGClass_DictCodeTransformers::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_DictCodeTransformers::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  SetConversionCollectionInfo(CollectionOptions, TGClass_DictCodeTransformer::StaticClass());
}

// If two transformers share a destination table, only the first is reachable through this look-up.
TGClass_DictCodeTransformer* TGClass_DictCodeTransformers::GetDictTransformer(const QString& ADstTabName) const {
  for (TGClass_DictCodeTransformer* t : ItemsOf<TGClass_DictCodeTransformer>(this))
    if (SameText(t->DstTabName(), ADstTabName)) return t;
  return nullptr;
}
