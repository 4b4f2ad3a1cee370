/*
 * Translates codes and phrases through ordered tables of input/output items, grouped into
 * dictionaries that a transformer finds by table name and types. Exact lookups go from a
 * dictionary to its item list and take the first item with an equal input, while ReplacePhrase
 * runs the text through the items one after another and logs its changes. AfterInitClass fills in
 * the alternatives that ConvertCode later hands out, and it empties the cache of compiled
 * expressions that ReplacePhrase fills on demand. Tables are filled from "§"-separated lines or
 * from a dictionary code transformer file, in both cases by appending.
 */
#include "exchange/conversion/TG_SvzCodeTransformer.h"

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "exchange/conversion/CodeItemLists.h"
#include "exchange/conversion/TG_DictCodeTransformer.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"

namespace {

constexpr quint16 QX_Code = 1778;
constexpr quint16 QX_DataFields = 1119;
constexpr quint16 QX_CodeList = 3998;
constexpr quint16 QX_Dictionary = 5832;
constexpr quint16 QX_TransformLayerData = 6094;
// As the whole output of a plain phrase item this means "delete the phrase". "RE:" items don't
// test for it, so there it is ordinary replacement text.
const QString DeleteMark = QStringLiteral("->");
// Matched with its case: an input beginning "re:" is treated as a plain phrase.
const QString ExpressionPrefix = QStringLiteral("RE:");

// The output of a "RE:" item for one match: "\n" and "$n" (n a digit) are the whole match
// (0) or group n, "\\" and "$$" the characters themselves.
QString ExpandReplacement(const QString& AReplacement, const QRegularExpressionMatch& AMatch) {
  // Scans left to right and never rescans what it inserted. With group 1 = "ab", "$1-$$" gives
  // "ab-$". Only one digit is read, so "$12" is group 1 followed by "2". A group that took no part
  // in the match adds nothing.
  QString out;
  out.reserve(AReplacement.size());
  for (qsizetype i = 0; i < AReplacement.size(); ++i) {
    const QChar c = AReplacement[i];
    if ((c == u'\\' || c == u'$') && i + 1 < AReplacement.size()) {
      const QChar next = AReplacement[i + 1];
      // isDigit also accepts digits of other scripts; the limit to ASCII keeps the subtraction
      // below within 0 to 9.
      if (next.isDigit() && next.unicode() < 128) {
        out += AMatch.captured(next.unicode() - u'0');
        ++i;
        continue;
      }
      if (next == c) {
        out += c;
        ++i;
        continue;
      }
    }
    // Also reached by a mark at the very end and by a mark before any other character, so "\x"
    // stays "\x".
    out += c;
  }
  return out;
}

// InputCode without one leading and one trailing apostrophe, then without one leading and
// one trailing double quote, where present.
QString StripEnclosing(QString s, QChar c) {
  // Each end is tested on its own, so an unpaired quote goes too. A string that is just one quote
  // is emptied here, and the next test then finds nothing to chop.
  if (s.startsWith(c)) s.remove(0, 1);
  if (s.endsWith(c)) s.chop(1);
  return s;
}

}  // namespace

// --- item ---------------------------------------------------------------------------------

QString TGClass_SvzCodeTransformItem::GetUserClassName() {
  return InputCode().isEmpty() ? ResStr(QX_Code) : InputCode() + QStringLiteral(" --> ") + OutputCode();
}

void TGClass_SvzCodeTransformItem::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

// --- items --------------------------------------------------------------------------------

QString TGClass_SvzCodeTransformItems::GetUserClassName() { return ResStr(QX_CodeList); }

void TGClass_SvzCodeTransformItems::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_SvzCodeTransformItems::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  SetConversionCollectionInfo(CollectionOptions, TGClass_SvzCodeTransformItem::StaticClass());
}

// Appends without looking for an item with the same input; such a duplicate is never reached by
// FindTransformItem but counts as an alternative. The new item is returned so that the caller can
// set further fields, as AddFromCsv does with the remarks.
TGClass_SvzCodeTransformItem* TGClass_SvzCodeTransformItems::AddItem(const QString& AInputCode,
                                                                    const QString& AOutputCode) {
  auto* item = static_cast<TGClass_SvzCodeTransformItem*>(
      AddClassToCollection(TGClass_SvzCodeTransformItem::StaticClass()));
  item->SetInputCode(AInputCode);
  item->SetOutputCode(AOutputCode);
  return item;
}

void TGClass_SvzCodeTransformItems::AddFromCsv(const QStringList& ACsvList, bool AFirstItemQuota) {
  for (const QString& line : ACsvList) {
    if (!line.contains(u'\u00A7')) continue;
    const QStringList fields = line.split(u'\u00A7');
    // Missing trailing fields read as empty, so "A§B" is accepted and gets empty remarks.
    const auto field = [&](int i) { return i < fields.size() ? fields[i] : QString(); };
    if (field(1).isEmpty()) continue;
    QString input = Trim(field(0));
    // Compared before the apostrophes are added; otherwise "A§A" would become 'A' to A and no
    // longer count as a code translated to itself. Only the input is trimmed, the output is taken
    // as it stands.
    if (input == field(1)) continue;
    if (AFirstItemQuota && !input.startsWith(u'\'')) input = u'\'' + input + u'\'';
    AddItem(input, field(1))->SetRemarks(field(2));
  }
}

void TGClass_SvzCodeTransformItems::SetToCsv(QStringList& ACsvList) const {
  // Writes every item, including ones that AddFromCsv would skip on reading, such as an item with
  // an empty output.
  ACsvList.clear();
  for (TGClass_SvzCodeTransformItem* item : ItemsOf<TGClass_SvzCodeTransformItem>(this))
    ACsvList << item->InputCode() + u'\u00A7' + item->OutputCode() + u'\u00A7' + item->Remarks();
}

void TGClass_SvzCodeTransformItems::GetListForDestinationClass(const QString& ADestClass, QStringList& AList) const {
  AList.clear();
  for (TGClass_SvzCodeTransformItem* item : ItemsOf<TGClass_SvzCodeTransformItem>(this))
    if (item->OutputCode().startsWith(ADestClass)) AList << item->InputCode();
}

TGClass_SvzCodeTransformItem* TGClass_SvzCodeTransformItems::FindTransformItem(const QString& ACode) const {
  // The comparison is exact and respects case; with duplicate inputs the earliest item wins.
  for (TGClass_SvzCodeTransformItem* item : ItemsOf<TGClass_SvzCodeTransformItem>(this))
    if (item->InputCode() == ACode) return item;
  return nullptr;
}

QString TGClass_SvzCodeTransformItems::ConvertCode(const QString& ACode, QString& AAlternative) const {
  const TGClass_SvzCodeTransformItem* item = FindTransformItem(ACode);
  // An item with an empty output also yields an empty result, so a caller that must tell a miss
  // from a hit needs HasTransformation.
  if (!item) return QString();
  AAlternative = item->AlternativTranslation();
  return item->OutputCode();
}

void TGClass_SvzCodeTransformItems::ComputeAlternatives() {
  // The items grouped by input, in item order: an item's alternatives are the outputs of
  // its group that differ from its own, and they depend only on that output, so each
  // distinct output of a group is joined once.
  QHash<QString, QList<TGClass_SvzCodeTransformItem*>> groups;
  QList<TGClass_SvzCodeTransformItem*> items;
  for (TGClass_SvzCodeTransformItem* item : ItemsOf<TGClass_SvzCodeTransformItem>(this)) {
    items << item;
    groups[item->InputCode()] << item;
  }
  // For the items A to X, A to Y and A to X, both X items get "Y" and the Y item gets "X,X":
  // repeated outputs are not merged.
  for (const QList<TGClass_SvzCodeTransformItem*>& group : std::as_const(groups)) {
    if (group.size() == 1) {
      // Written even though there is nothing to list, so that a value from an earlier load or an
      // earlier state of the table doesn't survive.
      group.front()->SetAlternativTranslation(QString());
      continue;
    }
    QHash<QString, QString> byOutput;
    for (TGClass_SvzCodeTransformItem* item : group) {
      const QString own = item->OutputCode();
      auto found = byOutput.constFind(own);
      if (found == byOutput.constEnd()) {
        QStringList others;
        for (const TGClass_SvzCodeTransformItem* other : group)
          if (other->OutputCode() != own) others << other->OutputCode();
        found = byOutput.insert(own, others.join(u','));
      }
      item->SetAlternativTranslation(*found);
    }
  }
}

// --- dictionary ---------------------------------------------------------------------------

QString TGClass_SvzCodeTransformDictionary::GetUserClassName() {
  return InputFieldName().isEmpty() ? ResStr(QX_Dictionary)
                                    : DictionaryName() + QStringLiteral(" : ") + InputFieldName();
}

void TGClass_SvzCodeTransformDictionary::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_SvzCodeTransformDictionary::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // Loading can bring in different items, so expressions compiled for the previous ones are
  // dropped before the alternatives are computed.
  FExpressions.clear();
  if (Items()) Items()->ComputeAlternatives();
}

void TGClass_SvzCodeTransformDictionary::FreeRuntime() {
  FExpressions.clear();
  TG_Quarlo::FreeRuntime();
}

QString TGClass_SvzCodeTransformDictionary::ConvertCodeParts(const QString& ACode) const {
  QString result;
  ReplaceFirstOccurringInput<TGClass_SvzCodeTransformItem>(Items(), ACode, result);
  return result;
}

void TGClass_SvzCodeTransformDictionary::GetLists(QStringList& ASrcList, QStringList& ADstList) const {
  ListInputsAndOutputs<TGClass_SvzCodeTransformItem>(Items(), ASrcList, ADstList);
}

// Compiles a pattern on first use and keeps it, invalid ones included, so a bad pattern is not
// compiled here again. Returns null for an invalid pattern. The pointer leads into the hash: use
// it before the next call, since an insertion may move the entries, and not after FExpressions is
// cleared.
const QRegularExpression* TGClass_SvzCodeTransformDictionary::Expression(const QString& APattern) {
  auto found = FExpressions.constFind(APattern);
  if (found == FExpressions.constEnd()) {
    QRegularExpression re(APattern);
    re.optimize();
    found = FExpressions.insert(APattern, re);
  }
  return found->isValid() ? &*found : nullptr;
}

QString TGClass_SvzCodeTransformDictionary::ReplacePhrase(const QString& AInpString, QStringList& AnActionList) {
  // Each item works on the text left by the items before it: with a to b followed by b to c, "a"
  // ends as "c". Reordering items can therefore change the result.
  QString result = AInpString;
  for (TGClass_SvzCodeTransformItem* item : ItemsOf<TGClass_SvzCodeTransformItem>(Items())) {
    const QString input = item->InputCode();
    const QString output = item->OutputCode();
    if (input.isEmpty()) continue;  // an empty phrase occurs everywhere and means nothing
    if (input.startsWith(ExpressionPrefix)) {
      const QString pattern = input.mid(ExpressionPrefix.size());
      const QRegularExpression* re = Expression(pattern);
      // Expression only tells that the pattern is invalid, so it is compiled once more here to
      // obtain the error text.
      if (!re)
        throw EQuarloError::CreateResFmt(QX_ConversionInvalidExpression,
                                         {input, QRegularExpression(pattern).errorString()});
      QString subject;
      qsizetype last = 0;
      bool matched = false;
      // Matches are found in the unchanged result while the new text grows in subject, so
      // positions stay valid and inserted text isn't matched again by this item. With input
      // "RE:(\d+)m" and output "$1 Meter", "5m Sand" becomes "5 Meter Sand" and logs "5m|5 Meter
      // (RE:(\d+)m)".
      for (QRegularExpressionMatchIterator it = re->globalMatch(result); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString expanded = ExpandReplacement(output, m);
        AnActionList << m.captured(0) + u'|' + expanded + u' ' + u'(' + input + u')';
        // Carries over the stretch between the previous match and this one.
        subject += QStringView(result).mid(last, m.capturedStart(0) - last);
        subject += expanded;
        last = m.capturedEnd(0);
        matched = true;
      }
      if (matched) {
        // The text behind the last match; without it the result would end at that match.
        subject += QStringView(result).mid(last);
        result = subject;
      }
      continue;
    }
    // A case-sensitive substring test, so "Sand" is also found inside "Sandstein". However many
    // occurrences are replaced, one action line is written.
    if (result.contains(input)) {
      if (output != DeleteMark) {
        result.replace(input, output);
      } else {
        result.remove(input);
        // Tidies up what the deletion leaves behind, across the whole text. Empty brackets go
        // first because removing them can bring two commas together: deleting "b" from "a,(b),c"
        // gives "a,(),c", then "a,,c", then "a,c".
        result.replace(QStringLiteral("()"), QString());
        result.replace(QStringLiteral(",,"), QStringLiteral(","));
        result.replace(QStringLiteral(";,"), QStringLiteral(","));
        result.replace(QStringLiteral("(,"), QStringLiteral(","));
      }
      AnActionList << input + u'|' + output;
    }
    // Also looks for the phrase written as '(phrase)', in the text as the plain replacement left
    // it. An input 'kal' with its apostrophes doesn't occur in "'(kal)'", but stripped to kal it
    // matches here, and the whole of "'(kal)'" is replaced by the output.
    const QString quoted = QStringLiteral("'(") + StripEnclosing(StripEnclosing(input, u'\''), u'"') +
                           QStringLiteral(")'");
    if (result.contains(quoted)) {
      result.replace(quoted, output);
      AnActionList << quoted + u'|' + output;
    }
  }
  return result;
}

// --- dictionaries -------------------------------------------------------------------------

QString TGClass_SvzCodeTransformDictionaries::GetUserClassName() { return ResStr(QX_DataFields); }

void TGClass_SvzCodeTransformDictionaries::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_SvzCodeTransformDictionaries::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  SetConversionCollectionInfo(CollectionOptions, TGClass_SvzCodeTransformDictionary::StaticClass());
}

TGClass_SvzCodeTransformDictionary* TGClass_SvzCodeTransformDictionaries::AddDictionary(
    const QString& AInputField, const QString& AOutputField, const QString& ADictionaryName) {
  // No check for a dictionary with the same name and types: a second one is appended, and
  // GetDictionary keeps returning the first.
  auto* d = static_cast<TGClass_SvzCodeTransformDictionary*>(
      AddClassToCollection(TGClass_SvzCodeTransformDictionary::StaticClass()));
  d->SetInputFieldName(AInputField);
  d->SetOutputFieldName(AOutputField);
  d->SetDictionaryName(ADictionaryName);
  return d;
}

// --- transformer --------------------------------------------------------------------------

QString TGClass_SvzCodeTransformer::GetUserClassName() { return ResStr(QX_TransformLayerData); }

void TGClass_SvzCodeTransformer::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

TGClass_SvzCodeTransformDictionary* TGClass_SvzCodeTransformer::GetDictionary(const QString& ATypeIn,
                                                                              const QString& ATypeOut,
                                                                              const QString& ATabName) const {
  for (TGClass_SvzCodeTransformDictionary* d : ItemsOf<TGClass_SvzCodeTransformDictionary>(Dictionaries()))
    if (SameText(d->DictionaryName(), ATabName) && SameText(d->InputFieldName(), ATypeIn) &&
        SameText(d->OutputFieldName(), ATypeOut))
      return d;
  return nullptr;
}

void TGClass_SvzCodeTransformer::ImportDictCodeTransformer(const QString& AFileName) {
  TQuarloPtr<TGClass_DictCodeTransformer> source = TGClass_DictCodeTransformer::CreateRoot();
  // Loaded completely before the first dictionary is added, so an error raised here leaves this
  // transformer as it was.
  source->LoadQuarloClassFromFile(AFileName, true);
  for (TGClass_DictCodeTransformDictionary* sd :
       ItemsOf<TGClass_DictCodeTransformDictionary>(source->Dictionaries())) {
    // Importing adds to what is already there; where name and types coincide, the existing
    // dictionary stays the one GetDictionary finds.
    TGClass_SvzCodeTransformDictionary* d =
        Dictionaries()->AddDictionary(sd->InputFieldName(), sd->OutputFieldName(), sd->InputTableName());
    d->SetRemarks(sd->Remarks());
    for (TGClass_DictCodeTransformItem* si : ItemsOf<TGClass_DictCodeTransformItem>(sd->Items()))
      d->Items()->AddItem(si->InputCode(), si->OutputCode());
  }
}
