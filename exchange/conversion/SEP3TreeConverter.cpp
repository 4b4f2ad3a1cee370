/*
 * Converts the text of one layer field from SEP1 to SEP3: the text is rewritten, parsed into the
 * tree, edited node by node and written out again. FDictionary names the current field, and the
 * tables, type tests and messages depend on it, so a pass sets it first and a method that switches
 * it puts it back. Text rules run before parsing because they settle quotes and separators. The
 * tree rules then move foreign entries to the errata, split off sub layers and repair the syntax.
 * Petrography has to be converted before genesis, which uses its codes through the shared
 * statistic.
 */
#include "exchange/conversion/SEP3TreeConverter.h"

#include <QHash>
#include <functional>

#include "base/StringList.h"
#include "exchange/conversion/LayerDescriptionSplitter.h"
#include "exchange/conversion/TG_ObjectConvertConfig.h"
#include "exchange/conversion/TG_SvzCodeTransformer.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"

#include <cfenv>
#include <cmath>

namespace {

constexpr quint16 QX_TextReplaced = 9124;
constexpr quint16 QX_TermDeleted = 9127;
constexpr quint16 QX_MainRockFromGenesis = 9273;
constexpr quint16 QX_CodeReplaced = 9277;
constexpr quint16 QX_Alternative = 9281;
constexpr quint16 QX_EntryMoved = 9280;
constexpr quint16 QX_RemovedAsFaulty = 9126;
constexpr quint16 QX_DepthRemoved = 9125;
constexpr quint16 QX_PetroCodeRemovedFromGenesis = 9306;
constexpr quint16 QX_QuantifierRemoved = 9291;
constexpr quint16 QX_NoMainComponentNoOwner = 9101;
constexpr quint16 QX_MustBeginWithMainComponent = 9102;
constexpr quint16 QX_NoAttributeOf = 9103;
constexpr quint16 QX_RepairStepCap = 20020;
constexpr quint16 QX_SublayerSplit = 9287;
constexpr quint16 QX_SublayersSuppressed = 9299;
// The check without the delimiter test.
constexpr int CheckWithoutDelimiters = 1;

const QString EnumMark(SEP3Chars::Enum);
const QString TransMark(SEP3Chars::Trans);
const QString AttMark(SEP3Chars::Att);

// A null node gives false, so callers can pass the result of a navigation call without testing it.
bool Is(const TGClass_QuarloTreeNode* N, const QString& Mark) { return N && N->Text() == Mark; }

// The two arrays are parallel: character k of the first is exchanged for character k of the second
// inside quotes. Adding one means extending both and the loop bound in ProtectQuotedChars.
constexpr char16_t PlainQuoted[] = u" ,-()";
constexpr char16_t ProtectedQuoted[] = u"\u00CA\u00CB\u00CC\u00CD\u00CE";

QString WithoutQuotes(QString s) { return s.remove(u'\''); }

// The nodes of the tree in tree order.
QList<TGClass_QuarloTreeNode*> TreeNodes(const TQuarloTreeSEP3& ATree) {
  // The list is a snapshot, so nodes inserted while a pass works through it are not visited by
  // that pass. A node must not be deleted before its turn.
  QList<TGClass_QuarloTreeNode*> nodes;
  for (TGClass_QuarloTreeNode* n = ATree.Items()->GetFirstNode(); n; n = n->GetNext()) nodes << n;
  return nodes;
}

// The joining mark of a further member: "," in an enumeration, "-" in a transition, none
// (the member is not joined) elsewhere.
QString MemberLinker(const TGClass_QuarloTreeNode* ANode) {
  const TGClass_QuarloTreeNode* p = ANode->ParentNode();
  if (Is(p, EnumMark)) return QStringLiteral(",");
  if (Is(p, TransMark)) return QStringLiteral("-");
  return QString();
}

// Field AIndex of a "|" line, empty when the line has fewer fields.
QString Field(const QStringList& AFields, int AIndex) { return AIndex < AFields.size() ? AFields[AIndex] : QString(); }
// Pads with empty fields first: setting field 4 of "a|b" to x gives "a|b|||x".
void SetField(QStringList& AFields, int AIndex, const QString& AValue) {
  while (AFields.size() <= AIndex) AFields << QString();
  AFields[AIndex] = AValue;
}

// The first node after ANode's subtree in tree order.
TGClass_QuarloTreeNode* NextAfterSubtree(const TGClass_QuarloTreeNode* ANode) {
  if (TGClass_QuarloTreeNode* next = ANode->GetNextSibling()) return next;
  // Without a sibling the walk steps past ANode's descendants to whatever follows. It has to be
  // asked before ANode is deleted, since it starts from the node itself.
  TGClass_QuarloTreeNode* n = ANode->GetNext();
  while (n && n->HasAsParent(ANode)) n = n->GetNext();
  return n;
}

// The text after the first ":" when it begins with AKey, else the text.
QString WithoutKey(const QString& AText, const QString& AKey) {
  return AText.startsWith(AKey) ? AText.mid(AText.indexOf(u':') + 1) : AText;
}

// A decimal comma counts like a point, so "1,5" is a number; an empty text is not.
bool IsNumberLike(const QString& AText) {
  bool ok = false;
  QString(AText).replace(u',', u'.').toDouble(&ok);
  return ok;
}

// A dictionary that isn't loaded and an empty code both give false, so the rules that shorten a
// code then leave it as it is.
bool CodeExists(const QString& ADictionary, const QString& ACode) {
  const TGClass_Dictionary* d = LoadedDictionaryByDescriptor(ADictionary);
  QChar fz = u' ';
  return d && !ACode.isEmpty() && d->SEARCH_CODEExt(ACode, fz, nullptr) != nullptr;
}

}  // namespace

TSEP3TreeConverter::TSEP3TreeConverter(TLayerStatistic* ALayerStatistic, TGClass_ObjectConvertOptions* AOptions,
                                       TGClass_SvzCodeTransformer* ATransformer, bool AWithInterpretation)
    : FLayerStatistic(ALayerStatistic),
      FObjectConvertOptions(AOptions),
      FSvzCodeTransformer(ATransformer),
      FWithInterpretation(AWithInterpretation) {
  // The case lists are loaded once, here. Without a transformer or without this table they stay
  // empty and the main rock correction changes nothing.
  if (TGClass_SvzCodeTransformDictionary* cases = Table("UPPER", "LOWER", QStringLiteral("S3PETRO")))
    cases->GetLists(FSplitter.UppersList(), FSplitter.LowersList());
}

// An empty table name means the current FDictionary, so the same call gives another table after
// the field changes. Null is a normal result that callers have to handle.
TGClass_SvzCodeTransformDictionary* TSEP3TreeConverter::Table(const char* ATypeIn, const char* ATypeOut,
                                                              const QString& ATabName) const {
  if (!FSvzCodeTransformer) return nullptr;
  return FSvzCodeTransformer->GetDictionary(QString::fromLatin1(ATypeIn), QString::fromLatin1(ATypeOut),
                                            ATabName.isEmpty() ? FDictionary : ATabName);
}

// --- the passes ---------------------------------------------------------------------------

template <class F>
void TSEP3TreeConverter::Guarded(F APass) {
  // Three values are saved so that a pass that throws leaves the layer's text, errata and original
  // as they were; the exception goes on to the caller. The tree, the message lists and the sub
  // layers are not rolled back. A return inside the pass just ends it and keeps its changes.
  const QString schicht = FHauptschicht.FSchicht;
  const QStringList errata = FHauptschicht.FErrata;
  const TOriginalLayer original = FOriginal;
  try {
    APass();
  } catch (...) {
    FHauptschicht.FSchicht = schicht;
    FHauptschicht.FErrata = errata;
    FOriginal = original;
    throw;
  }
}

void TSEP3TreeConverter::StartField(const QString& ADefDict, const QString& Inhalt) {
  FDictionary = ADefDict;
  FInpString = Inhalt;
  // The flag goes in before SetText, which reads it while cutting. In the stratigraphy field
  // brackets belong to the code and do not separate.
  FSplitter.SetUseBrackets(FDictionary != u"S3STRAT");
  FSplitter.SetText(FInpString);
}

// The order matters. Phrases are matched against the text as written; then blanks, commas, hyphens
// and brackets inside quotes are masked, as normalising would otherwise remove or merge them. "'a,
// b'" thus reaches the parser as one piece. The splitter is refilled last to match the final text.
void TSEP3TreeConverter::PrepareText() {
  FInpString = ReplacePhrases(FInpString);
  ProtectQuotedChars(FInpString);
  FInpString = ConvertExactText(FInpString);
  NormalizeLayerText(FInpString);
  FSplitter.SetText(FInpString);
}

// Runs after the text is ready and before the tree is built. It leaves the sub-layer list alone,
// so sub layers found in earlier fields are still there when the next field starts.
void TSEP3TreeConverter::ResetLayerState() {
  QuarloTree().Items()->FreeAll();
  FHauptschicht.Clear();
  if (FLayerStatistic) {
    FLayerStatistic->HSErrCode = 0;
    FLayerStatistic->SubSchichtError.clear();
  }
}

void TSEP3TreeConverter::BuildTree(double AOK, double AUK) {
  QuarloTree().CreateTreeSEP3(FDictionary, FInpString, AOK, AUK, false);
}

// The code list and the main rock outlive this field: the genesis repair drops codes found in
// PetCodes, and ApplyLayerType falls back on MainRock for a sub layer that has no rock of its own.
void TSEP3TreeConverter::StorePetrographyResults() {
  if (FDictionary != u"S3PETRO" || !FLayerStatistic) return;
  CollectCodes(FLayerStatistic->PetCodes);
  FLayerStatistic->MainRock = GetMainRock();
}

// The error is kept twice: in the converter for its own passes, and in the optional statistic,
// where HasHauptError reads it.
void TSEP3TreeConverter::SetError(qint32 AError) {
  FMainError = AError;
  if (FLayerStatistic) FLayerStatistic->HSErrCode = AError;
}

qint32 TSEP3TreeConverter::Error() const { return FMainError; }

void TSEP3TreeConverter::CreateTreeSEP1SEP3Prepare(const QString& ADefDict, const QString& Inhalt, double AOK,
                                                   double AUK) {
  Guarded([&] {
    StartField(ADefDict, Inhalt);
    if (FDictionary == u"S3PETRO") {
      // The case correction needs the ";" that PrepareText turns into a comma, so it comes first.
      // Both splitter rules change codes in place, which is why the text is fetched again after a
      // change.
      if (FObjectConvertOptions && FObjectConvertOptions->MainRockCorrection() && FSplitter.CheckMainRock(ActList))
        FInpString = FSplitter.GetText();
      if (FSplitter.CheckUebergang(ActList)) FInpString = FSplitter.GetText();
    }
    PrepareText();
    ResetLayerState();
    BuildTree(AOK, AUK);
    if (FInpString.contains(QStringLiteral("S:"))) MergeStratAttributes();
    RenameLegacyCodes();
    RestoreQuotedNodes();
    if (FDictionary == u"S3PETRO") {
      // Counted before ApplyBoRule, which adds nodes to the tree.
      if (FLayerStatistic) FLayerStatistic->PethHCount = CountMainComponents();
      ApplyBoRule();
    }
    ConvertCodes();
    // When the gate refuses, the pass ends with FSchicht as ResetLayerState left it; the Keep flag
    // set in FOriginal tells the caller to hold on to the original field.
    if (FDictionary != u"S3FARBE" && FDictionary != u"S3BSBG" && !SplitAndGate(true)) return;
    ConvertClearTexts();
    ExtractForeignEntries(FHauptschicht);
    FHauptschicht.FSchicht = WholeTreeText();
  });
}

// Takes text that is already in SEP3 form: no phrase, quote or code table is applied, and the
// repair runs without its opening rules. On an error FSchicht stays as it was cleared, so the
// error number has to be read first.
void TSEP3TreeConverter::CreateTreeSEP1SEP3Modify(const QString& ADefDict, const QString& Inhalt, double AOK,
                                                  double AUK) {
  Guarded([&] {
    StartField(ADefDict, Inhalt);
    ResetLayerState();
    BuildTree(AOK, AUK);
    SetError(RepairSyntax(FHauptschicht, false));
    StorePetrographyResults();
    if (Error() == 0) FHauptschicht.FSchicht = WholeTreeText();
  });
}

// The complete conversion in one pass. Unlike the preparing pass it leaves the case of the rocks
// alone, and the code tables, the topsoil rule and the errata extraction run inside RepairSyntax,
// after the sub layers have been split off.
void TSEP3TreeConverter::CreateTreeSEP1SEP3(const QString& ADefDict, const QString& Inhalt, double AOK, double AUK) {
  Guarded([&] {
    StartField(ADefDict, Inhalt);
    if (FDictionary == u"S3PETRO" && FSplitter.CheckUebergang(ActList)) FInpString = FSplitter.GetText();
    PrepareText();
    ResetLayerState();
    BuildTree(AOK, AUK);
    MergeStratAttributes();
    RenameLegacyCodes();
    RestoreQuotedNodes();
    if (FDictionary == u"S3PETRO" && FLayerStatistic) FLayerStatistic->PethHCount = CountMainComponents();
    // The result is ignored because without the gate SplitAndGate has no way to return false.
    if (FDictionary != u"S3FARBE" && FDictionary != u"S3ZUSAT" && FDictionary != u"S3BSBG") SplitAndGate(false);
    ConvertClearTexts();
    SetError(RepairSyntax(FHauptschicht, true));
    StorePetrographyResults();
    if (Error() == 0) FHauptschicht.FSchicht = WholeTreeText();
  });
}

// A light variant that applies the code table and returns the text. The main layer, the errata and
// the sub layers aren't touched, and depths are parsed against a layer from 0 to 0. FDictionary
// keeps the new field afterwards.
QString TSEP3TreeConverter::CreateTreeSEPModify(const QString& ADefDict, const QString& AInhalt) {
  FDictionary = ADefDict;
  QuarloTree().Items()->FreeAll();
  QuarloTree().CreateTreeSEP3(FDictionary, AInhalt, 0, 0, false);
  ConvertCodes();
  return TreeToText(QuarloTree(), nullptr);
}

// --- text rules before parsing ----------------------------------------------------------

QString TSEP3TreeConverter::ReplacePhrases(const QString& s) {
  TGClass_SvzCodeTransformDictionary* table = Table("PHRASE", "CODE");
  if (!table) return s;
  QStringList actions;
  const QString result = table->ReplacePhrase(s, actions);
  for (const QString& line : std::as_const(actions)) {
    // An action line reads "found|replacement". The replacement "->" means that the phrase was
    // struck out, so it is reported as a deletion with the found text alone.
    const qsizetype bar = line.indexOf(u'|');
    const QString a = line.left(bar), b = bar < 0 ? QString() : line.mid(bar + 1);
    if (b == u"->") AddConvertMessage(QX_TermDeleted, a, ActList);
    else AddConvertMessage(QX_TextReplaced, a + u'|' + b, ActList);
  }
  return result;
}

// Characters are exchanged one for one, so the length and the quotes stay. A second run changes
// nothing, as the masked characters no longer match. An opening quote without a partner masks up
// to the end of the text.
void TSEP3TreeConverter::ProtectQuotedChars(QString& s) {
  bool inside = false;
  for (QChar& c : s) {
    if (c == u'\'') {
      inside = !inside;
      continue;
    }
    if (!inside) continue;
    for (int k = 0; k < 5; ++k)
      if (c == QChar(PlainQuoted[k])) {
        c = QChar(ProtectedQuoted[k]);
        break;
      }
  }
}

// The complete text is looked up as one key; parts of it aren't tried. An empty result means no
// entry, and the text goes on unchanged and without a message.
QString TSEP3TreeConverter::ConvertExactText(const QString& s) {
  TGClass_SvzCodeTransformDictionary* table = Table("EXACT", "CODE");
  if (!table) return s;
  QString alternative;
  const QString result = table->ConvertCode(s, alternative);
  if (result.isEmpty()) return s;
  AddConvertMessage(QX_TextReplaced, s + u'|' + result, ActList);
  return result;
}

// "(S, U;)" runs through as follows: ";" becomes ",", the single enclosing pair of brackets goes
// and leaves "S, U,", the trailing comma is cut, and with the blanks removed "S,U" remains.
void TSEP3TreeConverter::NormalizeLayerText(QString& s) {
  // After this step main and side rocks can no longer be told apart, so rules that need the ";"
  // must have run already.
  s.replace(u';', u',');
  if (s.startsWith(u'(') && s.endsWith(u')') && s.count(u'(') == 1 && s.count(u')') == 1) s = s.mid(1, s.size() - 2);
  while (!s.isEmpty() && (s.back() == u'-' || s.back() == u'(' || s.back() == u',')) s.chop(1);
  while (!s.isEmpty() && (s.front() == u'-' || s.front() == u',')) s.remove(0, 1);
  while (s.startsWith(u'(') && s.count(u')') > s.count(u'(')) s.remove(0, 1);
  s.remove(u' ');
  s.replace(QStringLiteral(",,"), QStringLiteral(","));
  s.replace(QStringLiteral("--"), QStringLiteral("-"));
}

// Cuts quoted texts out of s and adds them, with the field's caption in front, to KlarList.
// "'Mutterboden'" leaves s empty and is listed with its quotes. The return value says whether
// something was found.
bool TSEP3TreeConverter::ExtractClearTexts(QString& s) {
  if (!s.contains(u'\'')) return false;
  // An odd quote is closed at the end, so that the search for the closing quote below can't come
  // back empty.
  if (s.count(u'\'') % 2 != 0) s += u'\'';
  const auto isBound = [](QChar c) { return c == u'(' || c == u',' || c == u';'; };
  QStringList found;
  qsizetype pos = 0;
  while ((pos = s.indexOf(u'\'', pos)) >= 0) {
    // The words bound to the clear text before it, back to the nearest delimiter.
    qsizetype from = pos;
    while (from > 0 && !isBound(s[from - 1])) --from;
    QString clear = s.mid(from, pos - from) + u'\'';
    s.remove(from, pos - from + 1);
    if (from > 0 && s[from - 1] == u',') s.remove(--from, 1);
    const qsizetype close = s.indexOf(u'\'', from);
    clear += s.mid(from, close - from) + u'\'';
    // What follows the closing quote up to a delimiter outside brackets.
    qsizetype end = close + 1;
    for (int depth = 0; end < s.size(); ++end) {
      const QChar c = s[end];
      if (depth == 0 && (c == u')' || c == u',' || c == u';')) break;
      if (c == u'(') ++depth;
      else if (c == u')') --depth;
    }
    clear += s.mid(close + 1, end - close - 1);
    s.remove(from, end - from);
    if (from > 0 && from < s.size() && s[from - 1] == u'(' && s[from] == u')') s.remove(--from, 2);
    if (from < s.size() && (s[from] == u',' || s[from] == u';')) s.remove(from, 1);
    found << DictionaryCaption(FDictionary) + clear;
    pos = from;
  }
  KlarList << found;
  return !found.isEmpty();
}

// --- rules on the parsed tree -------------------------------------------------------------

void TSEP3TreeConverter::RestoreQuotedNodes() {
  // The masked characters are only needed until the parser has cut the text; from here on tables
  // and output see the quoted text as it was written.
  for (TGClass_QuarloTreeNode* n : TreeNodes(QuarloTree()))
    if (n->Text().contains(u'\'')) n->SetText(RestoreQuotedChars(n->Text()));
}

void TSEP3TreeConverter::MergeStratAttributes() {
  // The attribute codes that are written as part of a stratigraphy code: one of the digits 1 to 9
  // or of the listed letters, a digit followed by 0, a, b or c, and four fixed words.
  const auto mergeable = [](const QString& m) {
    if (m.size() == 1) return (m[0] >= u'1' && m[0] <= u'9') || QStringLiteral("Fjmouy").contains(m[0]);
    if (m.size() == 2) return m[0] >= u'1' && m[0] <= u'9' && QStringLiteral("0abc").contains(m[1]);
    return m == u"abg" || m == u"prg" || m == u"FF" || m == u"VH2";
  };
  for (TGClass_QuarloTreeNode* n = QuarloTree().Items()->GetFirstNode(); n; n = n->GetNext()) {
    if (!n->Text().contains(QStringLiteral("S:"))) continue;
    TGClass_QuarloTreeNode* group = n->GetFirstChild();
    // The node must have one attribute group with one member and nothing below that, since the
    // text can take up a single bracket. "S:q" with the attribute "2a" becomes the one node
    // "S:q(2a)".
    if (!Is(group, AttMark) || group->GetNextSibling()) continue;
    TGClass_QuarloTreeNode* m = group->GetFirstChild();
    if (!m || m->GetNextSibling() || m->HasChildren() || !mergeable(m->Text())) continue;
    n->SetText(n->Text() + u'(' + m->Text() + u')');
    group->Delete();
  }
}

// A sub-layer code "en" below the first level is turned back into "enl" by MapSublayerCode during
// the split; at the first level it stays "en" and may open a sub layer.
void TSEP3TreeConverter::RenameLegacyCodes() {
  for (TGClass_QuarloTreeNode* n = QuarloTree().Items()->GetFirstNode(); n; n = n->GetNext()) {
    if (n->Text() == u"enl") n->SetText(QStringLiteral("en"));
    else if (n->Text() == u"bst") n->SetText(QStringLiteral("bsv"));
  }
}

void TSEP3TreeConverter::ApplyBoRule() {
  TGClass_QuarloTreeNode* n = QuarloTree().Items()->GetFirstNode();
  while (n && IsOperatorNode(n)) n = n->GetNext();
  if (!n || n->Text() != u"G:bo") return;
  TGClass_QuarloTreeNodes* items = QuarloTree().Items();
  // Without attributes the rock "Lc" is put in front of the term. With a main component among the
  // attributes, the attributes move up beside the term, which then needs no "Lc". Otherwise "Lc"
  // comes in between, as described below.
  if (!n->HasChildren()) {
    items->AddNodeMode(n, QStringLiteral("Lc"), qnaInsert);
  } else if (AttributeGroupHasMainComponent(n)) {
    TGClass_QuarloTreeNode* holder = n->GetFirstChild();
    // The members may hang directly in the group or in an enumeration inside it; moving the
    // enumeration itself would nest one list in another.
    if (Is(holder->GetFirstChild(), EnumMark)) holder = holder->GetFirstChild();
    while (TGClass_QuarloTreeNode* m = holder->GetFirstChild()) m->MoveTo(n, qnaAdd);
  } else {
    // "Lc" takes the former attributes and becomes the node's attribute itself: directly
    // below the node it would be written fused to it ("G:>boLc(gs)").
    TGClass_QuarloTreeNode* first = n->GetFirstChild();
    TGClass_QuarloTreeNode* group = items->AddChild(n, AttMark);
    TGClass_QuarloTreeNode* lc = items->AddChild(group, QStringLiteral("Lc"));
    first->MoveTo(lc, qnaAddChild);
  }
  // The changed text keeps the rule from matching again when RepairSyntax calls it a second time.
  // ExtractKeyedEntries takes the ">" out before the entry goes to the errata.
  n->SetText(QStringLiteral("G:>bo"));
}

// True when at least one code changed. Without a table for the current field nothing is tried, not
// even codes whose key names another field.
bool TSEP3TreeConverter::ConvertCodes() {
  if (!Table("CODE", "CODE")) return false;
  bool changed = false;
  for (TGClass_QuarloTreeNode* n : TreeNodes(QuarloTree())) {
    if (IsOperatorNode(n)) continue;
    const QString old = n->Text();
    // ">!" exempts a code from conversion. The mark is used up here, so a later call treats the
    // code like the others.
    if (old.contains(QStringLiteral(">!"))) {
      n->SetText(QString(old).remove(QStringLiteral(">!")));
      continue;
    }
    // The text is taken apart before the lookup: "G:bo?" is searched as "bo" in the table of the
    // field that "G:" stands for, and key and question mark are put back around the result.
    QString key, code = old, dictionary = FDictionary;
    if (NodeHasKeyPrefix(n)) {
      key = old.left(2);
      code = old.mid(2);
      dictionary = KeyToDictionary(key);
    }
    QString mark;
    if (code.endsWith(u'?')) {
      code.chop(1);
      mark = QStringLiteral("?");
    }
    // Without the key's table the code stays as it is, key and mark included: read without
    // its key it would stand for a code of another field.
    TGClass_SvzCodeTransformDictionary* table = Table("CODE", "CODE", dictionary);
    if (!table) continue;
    QString alternative;
    const QString replacement = table->ConvertCode(code, alternative);
    if (!replacement.isEmpty()) {
      code = replacement;
    } else if (dictionary == u"S3FARBE") {
      // A colour without an entry of its own is tried piece by piece. Other fields keep an unknown
      // code as it is.
      const QString parts = table->ConvertCodeParts(code);
      if (!parts.isEmpty() && parts != code) code = parts;
    }
    n->SetText(key + code + mark);
    if (n->Text() == old) continue;
    changed = true;
    AddConvertMessage(QX_CodeReplaced, old + u'|' + n->Text(), ActList);
    // The alternative is appended to the line just added, so no other message may be written in
    // between.
    if (!replacement.isEmpty() && !alternative.isEmpty()) ActList.last() += ResStrFmt(QX_Alternative, {alternative});
  }
  return changed;
}

QString TSEP3TreeConverter::ConvertCodeByTable(const QString& ACode) {
  TGClass_SvzCodeTransformDictionary* table = Table("CODE", "CODE");
  QString alternative;
  return table ? table->ConvertCode(ACode, alternative) : QString();
}

// Gives quoted nodes a code from the table or, failing that, makes them supplements with the key
// "E:". What couldn't be coded is also listed in KlarList, so no clear text disappears without a
// trace.
void TSEP3TreeConverter::ConvertClearTexts() {
  if (!FSvzCodeTransformer) return;
  TGClass_SvzCodeTransformDictionary* table = Table("KLAR", "CODE");
  for (TGClass_QuarloTreeNode* n : TreeNodes(QuarloTree())) {
    const QString text = n->Text();
    if (!text.contains(u'\'')) continue;
    QString alternative;
    QString r = table ? table->ConvertCode(text, alternative) : QString();
    if (r.isEmpty()) {
      QString plain = text;
      // A text that has the key already must not get it twice: "E:'abc'" and "'abc'" both end as
      // "E:abc".
      if (plain.startsWith(QStringLiteral("E:"))) plain.remove(0, 2);
      n->SetText(QStringLiteral("E:") + WithoutQuotes(plain));
      KlarList << DictionaryCaption(FDictionary) + plain;
      continue;
    }
    // Conditions: the first option without one, or with one that holds.
    if (r.contains(u'|') || r.contains(u'[')) {
      // The table may offer several results. For "[TYP=T]b|c" a text that is the first in an
      // attribute group becomes "b", and elsewhere the loop goes on to "c", which has no
      // condition.
      for (const QString& option : r.split(u'|')) {
        const qsizetype open = option.lastIndexOf(u'[');
        if (open < 0) {
          r = option;
          break;
        }
        const qsizetype close = option.indexOf(u']', open);
        const QString condition = option.mid(open + 1, close < 0 ? -1 : close - open - 1).trimmed();
        if (condition == u"TYP=T" && IsFirstInAttributeGroup(n)) {
          r = close < 0 ? QString() : option.mid(close + 1).trimmed();
          break;
        }
      }
    }
    // Alternatives: a supplement or interpretation item goes into a node of its own.
    if (r.contains(u'&')) {
      QStringList items;
      for (const QString& item : r.split(u'&'))
        if (!item.trimmed().isEmpty()) items << item.trimmed();
      // With the result "S&E:" for 'abc' a node "E:abc" is put before this one and "S" remains for
      // the node itself. Further items are joined by commas and taken apart again by ReparseNode.
      for (qsizetype i = 0; i < items.size(); ++i) {
        if (!items[i].startsWith(QStringLiteral("E:")) && !items[i].startsWith(QStringLiteral("I:"))) continue;
        const QString inserted = items[i] == u"E:" ? items[i] + WithoutQuotes(text) : items[i];
        QuarloTree().Items()->AddNodeMode(n, inserted, qnaInsert);
        items.removeAt(i);
        TStringList rest;
        rest.AddStrings(items);
        r = rest.CommaText();
        break;
      }
    }
    if (r == u"E:") {
      n->SetText(QStringLiteral("E:") + text);
    } else if (!r.startsWith(QStringLiteral("I:")) || FWithInterpretation) {
      n->SetText(r);
    } else {
      KlarList << DictionaryCaption(FDictionary) + text;
      n->SetText(QStringLiteral("E:") + WithoutQuotes(text));
    }
    // The result can contain separators and brackets that must become nodes. Supplements and
    // interpretations are free text and must not be cut.
    if (!n->Text().startsWith(QStringLiteral("E:")) && !n->Text().startsWith(QStringLiteral("I:"))) ReparseNode(n);
  }
}

// --- foreign entries into the errata ----------------------------------------------------

bool TSEP3TreeConverter::ErrataExtractionOn() const {
  // Missing options count as switched on.
  return !FObjectConvertOptions || FObjectConvertOptions->ExtractErrata();
}

void TSEP3TreeConverter::ReportMove(const QString& AText, const QString& AKey) {
  AddConvertMessage(QX_EntryMoved, AText + u'|' + KeyCaption(AKey), ActList);
}

// Each field has its own order of steps. Entries are found by their key or, without a key, by the
// type of their code in a target dictionary. The flag limits the search to the top level;
// supplements and interpretations are collected at all depths. The errata option governs just the
// first keyed group of petrography, genesis and stratigraphy. A field that isn't named here loses
// nothing.
void TSEP3TreeConverter::ExtractForeignEntries(TSchicht& ASchicht) {
  const auto keyed = [&](std::initializer_list<const char*> AKeys, bool AOnlyTop) {
    for (const char* key : AKeys) ExtractKeyedEntries(QString::fromLatin1(key), ASchicht, AOnlyTop);
  };
  const auto typed = [&](std::initializer_list<const char*> ATargets) {
    for (const char* target : ATargets) ExtractTypedEntries(QString::fromLatin1(target), ASchicht);
  };
  const bool option = ErrataExtractionOn();
  if (FDictionary == u"S3PETRO") {
    typed({"S3KALK"});
    if (option) keyed({"F:", "G:", "S:"}, true);
    keyed({"E:", "I:"}, false);
    keyed({"Z:"}, true);
    keyed({"B:"}, false);
    typed({"S3BSBG", "S3BSBV", "S3ZUSAT"});
  } else if (FDictionary == u"S3GENES") {
    if (option) keyed({"P:", "F:", "S:"}, true);
    keyed({"E:", "I:"}, false);
    keyed({"Z:"}, true);
    keyed({"B:"}, false);
    typed({"S3BSBG", "S3BSBV", "S3ZUSAT"});
  } else if (FDictionary == u"S3STRAT") {
    if (option) keyed({"P:", "F:", "G:"}, true);
    keyed({"E:", "I:"}, false);
    keyed({"Z:"}, true);
    keyed({"B:"}, false);
    typed({"S3KALK", "S3BSBG", "S3BSBV", "S3ZUSAT"});
  } else if (FDictionary == u"S3FARBE") {
    keyed({"E:"}, false);
    typed({"S3GENES", "S3PETRO"});
  } else if (FDictionary == u"S3ZUSAT") {
    DeleteEtNodes();
    keyed({"P:", "S:"}, true);
    keyed({"E:", "B:", "V:"}, false);
    typed({"S3BSBG", "S3BSBV", "S3BOGRP", "S3GENES", "S3PETRO"});
  } else if (FDictionary == u"S3BSBG") {
    keyed({"Z:"}, true);
    keyed({"E:"}, false);
    typed({"S3ZUSAT"});
  }
}

void TSEP3TreeConverter::DeleteEtNodes() {
  TGClass_QuarloTreeNode* n = QuarloTree().Items()->GetFirstNode();
  while (n) {
    if (n->Text() != u"et") {
      n = n->GetNext();
      continue;
    }
    TGClass_QuarloTreeNode* next = n->GetNextSibling();
    n->Delete();
    n = next;
  }
}

// Moves entries with AKey from the tree to the errata of ASchicht, without the key and with a
// message. A lone entry is handled by itself, neighbours in an enumeration or transition as a run.
// Nodes vanish during the walk, so the node to go on with is fixed before a deletion.
void TSEP3TreeConverter::ExtractKeyedEntries(const QString& AKey, TSchicht& ASchicht, bool AOnlyTopLevel) {
  TQuarloTreeSEP3& tree = QuarloTree();
  const bool petro = FDictionary == u"S3PETRO";
  TGClass_QuarloTreeNode* n = tree.Items()->GetFirstNode();
  while (n) {
    if (IsOperatorNode(n) || !n->Text().startsWith(AKey) || (AOnlyTopLevel && !IsTopLevelEntry(n))) {
      n = n->GetNext();
      continue;
    }
    if (petro && AKey == u"G:" && CodeExists(FDictionary, n->Text().mid(n->Text().indexOf(u':') + 1))) {
      n->SetText(n->Text().mid(n->Text().indexOf(u':') + 1));  // the key was wrong
      n = n->GetNext();
      continue;
    }
    // Removes the ">" that ApplyBoRule set, so that "G:>bo" reaches the errata as "bo".
    if (const qsizetype gt = n->Text().indexOf(u'>'); gt >= 0) n->SetText(QString(n->Text()).remove(gt, 1));
    if (petro && AKey == u"G:") {
      TGClass_QuarloTreeNode* prev = n->GetPrevSibling();
      // A code that stands just before the genesis entry and is allowed as its attribute leaves
      // with it: "x" followed by "G:y" becomes "G:y(x)". Left behind, it would describe the wrong
      // code.
      if (prev && !IsOperatorNode(prev) && IsAllowedAttributeOf(n, prev, QStringLiteral("S3GENES"))) {
        n->SetText(n->Text() + u'(' + prev->Text() + u')');
        prev->Delete();
      }
    }
    TGClass_QuarloTreeNode* parent = n->ParentNode();
    if (petro && AKey == u"F:" && !Is(parent, TransMark)) {
      const QString keyed = n->Text();
      // The type test reads the node's text, so the key comes off first. A real colour stays in
      // the petrography without its key, and for other codes the key is put back for the move.
      n->SetText(keyed.mid(AKey.size()));
      if (NodeHasCodeTypeIn(n, QStringLiteral("S3FARBE"), QStringLiteral("Farbe_"))) {
        n = n->GetNext();
        continue;
      }
      n->SetText(keyed);
    }
    const bool inTransition = Is(parent, TransMark);
    // This branch also takes a key at a later end of a transition. The other end can't stand
    // alone, so the whole transition goes: "a-G:b" is stored under "G:" as "a-b".
    if (!Is(parent, EnumMark) && !(inTransition && n == parent->GetFirstChild())) {
      QString text = n->Text().mid(n->Text().indexOf(u':') + 1);
      TGClass_QuarloTreeNode* target = n;
      if (inTransition) {
        target = parent;
        text = TreeToText(tree, parent).remove(AKey);
      }
      ASchicht.AddErratum(AKey, QStringLiteral(","), text);
      ReportMove(text, AKey);
      // The first attribute takes the place of the removed code and isn't lost with it. The walk
      // goes on with that attribute, as it may have to be moved itself.
      if (HasAttributeGroup(target) && target->GetFirstChild()->GetFirstChild()) {
        TGClass_QuarloTreeNode* attribute = target->GetFirstChild()->GetFirstChild();
        MoveAndDelete(attribute, target);
        n = attribute;
      } else if (IsFirstInAttributeGroup(target)) {
        // The group goes together with its first attribute, as an owner with an empty group would
        // be written with empty brackets.
        TGClass_QuarloTreeNode* group = target->ParentNode();
        TGClass_QuarloTreeNode* owner = group->GetPrev();
        group->Delete();
        n = owner;
      } else {
        TGClass_QuarloTreeNode* next = NextAfterSubtree(target);
        target->Delete();
        n = next;
      }
      continue;
    }
    // Members of an enumeration, or a transition from its first end: moved one by one.
    const QString linker = inTransition ? QStringLiteral("-") : QStringLiteral(",");
    TGClass_QuarloTreeNode* m = n;
    while (m && m->Text().startsWith(AKey)) {
      TGClass_QuarloTreeNode* next = m->GetNextSibling();
      // Keys inside the attributes are removed too. The key is then put in front once, so that the
      // cut after the first ":" fits members with and without attributes.
      QString text = m->HasChildren() ? AKey + TreeToText(tree, m).remove(AKey) : m->Text();
      text = text.mid(text.indexOf(u':') + 1);
      ASchicht.AddErratum(AKey, linker, text);
      ReportMove(text, AKey);
      m->Delete();
      m = next;
    }
    // The walk goes on with the first member not moved, else from the code before the
    // enumeration or transition; one below the first level left empty goes, an enumeration
    // there left with one member becomes that member (whether or not the walk stopped at it).
    TGClass_QuarloTreeNode* before = parent->GetPrev();
    while (before && IsOperatorNode(before)) before = before->GetPrev();
    // The list at the first level may stay empty; one further down may not, since it hangs on an
    // owner.
    const bool belowFirstLevel = parent->ParentNode() && !Is(parent->ParentNode(), QString(SEP3Chars::Root));
    if (belowFirstLevel && !parent->HasChildren()) {
      parent->Delete();
    } else if (belowFirstLevel && !inTransition && parent->GetFirstChild() &&
               !parent->GetFirstChild()->GetNextSibling()) {
      // The enumeration becomes its one member; the member's attributes stay with it.
      TGClass_QuarloTreeNode* member = parent->GetFirstChild();
      // "S(a,G:b)" is left with the single member a. The list node takes over its text and
      // attributes, and the walk looks at it again as an ordinary code.
      parent->SetText(member->Text());
      while (TGClass_QuarloTreeNode* c = member->GetFirstChild()) c->MoveTo(parent, qnaAddChild);
      member->Delete();
      n = parent;
      continue;
    }
    n = m ? m : before ? before->GetNext() : tree.Items()->GetFirstNode();
  }
}

// Finds entries that lack a key but have a type that belongs to the target dictionary. They are
// stored with the key that goes with the target; a target without a row in the table is ignored.
void TSEP3TreeConverter::ExtractTypedEntries(const QString& ATargetDict, TSchicht& ASchicht) {
  static const QHash<QString, std::pair<QStringList, QString>> targets = {
      {QStringLiteral("S3PETRO"),
       {{"Spetro_Ca", "Spetro_Cv", "Spetro_Oh", "Spetro_Oz", "Ergaenz_"}, QStringLiteral("P:")}},
      {QStringLiteral("S3KALK"), {{"Grad_Kalk"}, QStringLiteral("K:")}},
      {QStringLiteral("S3BSBG"), {{"Kons_", "Korn_"}, QStringLiteral("B:")}},
      {QStringLiteral("S3BSBV"), {{"Bohr_"}, QStringLiteral("V:")}},
      {QStringLiteral("S3BOGRP"), {{"Gruppe_"}, QStringLiteral("R:")}},
      {QStringLiteral("S3ZUSAT"), {{"Spezu_", "Form_"}, QStringLiteral("Z:")}},
      {QStringLiteral("S3GENES"), {{"Genese_"}, QStringLiteral("G:")}}};
  const auto found = targets.constFind(ATargetDict);
  if (found == targets.constEnd()) return;
  const QStringList& types = found->first;
  const QString& key = found->second;
  const auto ofTarget = [&](TGClass_QuarloTreeNode* ANode) {
    return !IsOperatorNode(ANode) && NodeCodeHasAnyTypeInDict(ATargetDict, ANode, types, 0);
  };
  // A code's text without the key, with its first attribute in brackets.
  const auto withAttribute = [&](TGClass_QuarloTreeNode* ANode) {
    // The key is dropped here because AddErratum gets it separately.
    QString text = WithoutKey(ANode->Text(), key);
    if (HasAttributeGroup(ANode)) text += GroupText(ANode->GetFirstChild()->GetFirstChild(), true);
    return text;
  };
  TGClass_QuarloTreeNode* n = QuarloTree().Items()->GetFirstNode();
  while (n) {
    // A code that the current field knows isn't foreign, even if the target has it as well. Lime
    // grades are the exception and are moved regardless.
    if (IsOperatorNode(n) || (key != u"K:" && NodeCodeExistsInDict(n, QString())) || !ofTarget(n)) {
      n = n->GetNext();
      continue;
    }
    TGClass_QuarloTreeNode* p = n->GetPrev();
    if (!Is(p, EnumMark) && !Is(p, TransMark)) {
      TGClass_QuarloTreeNode* owner = n->ParentNode() ? n->ParentNode()->ParentNode() : nullptr;
      TGClass_QuarloTreeNode* target = n;
      QString text;
      // When the owner belongs to the target too, both leave as one entry, the owner with its
      // attribute, and the owner's node is the one deleted.
      if (IsFirstInAttributeGroup(n) && owner && !IsOperatorNode(owner) && NodeCodeExistsInDict(owner, ATargetDict)) {
        text = WithoutKey(OwnerWithAttributeText(n), key);
        target = owner;
      } else {
        text = withAttribute(n);
      }
      ASchicht.AddErratum(key, QStringLiteral(","), text);
      ReportMove(text, key);
      TGClass_QuarloTreeNode* next = NextAfterSubtree(target);
      target->Delete();
      n = next;
      continue;
    }
    const QString linker = Is(p, EnumMark) ? QStringLiteral(",") : QStringLiteral("-");
    QStringList parts;
    TGClass_QuarloTreeNode* m = n;
    // Neighbours of the same target are gathered and stored as one entry with the list's own
    // joining mark, so a transition stays readable as one.
    while (m && ofTarget(m)) {
      TGClass_QuarloTreeNode* next = m->GetNextSibling();
      parts << withAttribute(m);
      m->Delete();
      m = next;
    }
    QString text = parts.join(linker);
    TGClass_QuarloTreeNode* after = m;
    if (IsFirstInAttributeGroup(p)) {
      TGClass_QuarloTreeNode* owner = p->ParentNode()->ParentNode();
      // A list inside an owner's attributes is stored with the owner's text in front: "o(a,b)".
      // The owner stays in the tree as long as other members are left in the list.
      text = !owner || Is(owner, AttMark) ? text : owner->Text() + u'(' + text + u')';
      ASchicht.AddErratum(key, QStringLiteral(","), text);
      ReportMove(text, key);
      if (!p->HasChildren() && owner) {
        // Fixed before the owner is deleted, because the search starts at the owner.
        if (!after) after = NextAfterSubtree(owner);
        owner->Delete();
      } else if (!after) {
        after = NextAfterSubtree(p);
      }
    } else {
      text.remove(key);
      ASchicht.AddErratum(key, QStringLiteral(","), text);
      ReportMove(text, key);
      if (!after) after = NextAfterSubtree(p);
      if (!p->HasChildren()) p->Delete();
    }
    n = after;
  }
}

// --- sub layers -------------------------------------------------------------------------

QString TSEP3TreeConverter::MapSublayerCode(const QString& ACode) {
  static const QHash<QString, QString> pairs = {
      {"zwi", "izw"}, {"smi", "smz"}, {"slt", "slo"}, {"slrv", "slrn"}, {"shp", "shu"}, {"shl", "sho"}, {"sfv", "str"},
      {"nst", "nes"}, {"ls", "lse"},  {"lg", "lw"},   {"lag", "lw"},   {"ktv", "ktn"},   {"knv", "kni"}, {"flas", "fls"},
      {"en", "enl"},  {"con", "coc"}, {"ban", "bnk"}, {"ag", "agg"},   {"ad", "adi"}};
  // A code without a pair comes back unchanged, which SplitSublayers uses to tell whether there
  // was one.
  return pairs.value(ACode, ACode);
}

// Tells where the neighbours that belong to one sub layer end: at another sub-layer code, a depth
// range, a quantity that introduces the next code, "enl", or the first lime grade. ForwardText,
// DeleteUntilBoundary and DepthRangeToLg share this test and so agree on the extent of a sub
// layer.
bool TSEP3TreeConverter::IsSublayerBoundary(TGClass_QuarloTreeNode* ANode) {
  if (!ANode) return false;
  TQuarloTreeSEP3& tree = QuarloTree();
  if ((!IsOperatorNode(ANode) && tree.IsSubLayerNode(ANode)) || IsDepthRangeNode(ANode)) return true;
  if (IsQuantityOrIntensity(ANode->GetNext(), ANode) || ANode->Text() == u"enl") return true;
  // A transition is judged by its first end. A lime grade that already has one before it continues
  // the statement and is no boundary.
  TGClass_QuarloTreeNode* lime = Is(ANode, TransMark) ? ANode->GetFirstChild() : ANode;
  return lime && !IsOperatorNode(lime) && NodeCodeHasTypeInDict(QStringLiteral("S3KALK"), lime, QStringLiteral("Grad_Kalk"), 0) &&
         !HasPreviousOfType(lime, QStringLiteral("S3KALK"), QStringLiteral("Grad_Kalk"));
}

void TSEP3TreeConverter::DeleteUntilBoundary(TGClass_QuarloTreeNode* ANode) {
  while (TGClass_QuarloTreeNode* next = ANode->GetNextSibling()) {
    if (IsSublayerBoundary(next)) break;
    next->Delete();
  }
}

// Writes what hangs below the node, without the node's own text. An attribute group that holds the
// list S, U yields the pieces "(", "S", ",", "U", ")" and, with the outer brackets off, "S,U".
// Empty means that the node has nothing below it.
QString TSEP3TreeConverter::ChildDownText(TGClass_QuarloTreeNode* ANode) const {
  QStringList tokens;
  const std::function<void(TGClass_QuarloTreeNode*)> collect = [&](TGClass_QuarloTreeNode* AParent) {
    for (TGClass_QuarloTreeNode* c = AParent->GetFirstChild(); c; c = c->GetNextSibling()) {
      if (Is(c, AttMark)) {
        tokens << QStringLiteral("(");
        collect(c);
        tokens << QStringLiteral(")");
      } else if (IsOperatorNode(c)) {
        collect(c);
      } else {
        if (!tokens.isEmpty() && tokens.last() != u"(" && tokens.last() != u")")
          tokens << (Is(c->ParentNode(), TransMark) ? QStringLiteral("-") : QStringLiteral(","));
        if (!tokens.isEmpty() && tokens.last() == u")") tokens << QStringLiteral(",");
        tokens << c->Text();
        collect(c);
      }
    }
  };
  collect(ANode);
  QString text = tokens.join(QString());
  if (text.startsWith(u'(') && text.endsWith(u')')) text = text.mid(1, text.size() - 2);
  return text;
}

// This isn't a mere query: the neighbours are moved below ANode. An empty result means there was
// no neighbour and the tree is as before.
QString TSEP3TreeConverter::ForwardText(TGClass_QuarloTreeNode* ANode) {
  TGClass_QuarloTreeNode* s = ANode->GetNextSibling();
  if (!s) return QString();
  // The neighbours up to the next boundary become the sub-layer code's attributes; the text
  // is theirs as written there (an enumeration in brackets).
  const bool enumeration = Is(s, EnumMark);
  TGClass_QuarloTreeNode* group = QuarloTree().Items()->AddChild(ANode, AttMark);
  s->MoveTo(group, qnaAddChild);
  while (TGClass_QuarloTreeNode* next = ANode->GetNextSibling()) {
    if (IsSublayerBoundary(next)) break;
    next->MoveTo(group, qnaAddChild);
  }
  const QString token = ChildDownText(ANode);
  return enumeration ? u'(' + token + u')' : token;
}

// Builds the sub layer "lg" around a depth range and sets N to the new node. Every refusal comes
// before the first change to the tree, so after false both N and the tree are as they were;
// DepthToLg relies on this.
bool TSEP3TreeConverter::DepthRangeToLg(TGClass_QuarloTreeNode*& N) {
  if (!IsDepthRangeNode(N)) return false;
  TGClass_QuarloTreeNode* first = N->GetFirstChild();
  TGClass_QuarloTreeNode* second = first->GetNextSibling();
  if (!IsDepthInLayer(first) || !IsDepthInLayer(second)) return false;
  TGClass_QuarloTreeNode* d = N->ParentNode();
  TGClass_QuarloTreeNode* o = d ? d->ParentNode() : nullptr;
  if (!o) return false;
  TGClass_QuarloTreeNodes* items = QuarloTree().Items();
  const auto isTopEnumeration = [](TGClass_QuarloTreeNode* ANode) {
    return Is(ANode, EnumMark) && ANode->ParentNode() && ANode->ParentNode()->Text() == QString(SEP3Chars::Root);
  };
  if (Is(d, AttMark)) {
    // The range describes its owner when the owner takes numbers; else the owner is part of
    // the sub layer "lg" that begins with the range.
    if (IsOperatorNode(o) || NodeHasKeyPrefix(o) || CodeAcceptsNumberAttribute(o)) return false;
    // "S(2-3)" with an S that takes no numbers becomes "lg(2-3,S)": the group moves below the new
    // code, and the range, the former owner and the remaining attributes form its list in this
    // order.
    TGClass_QuarloTreeNode* lg = items->AddNodeMode(o, QStringLiteral("lg"), qnaInsert);
    d->MoveTo(lg, qnaAddChild);
    TGClass_QuarloTreeNode* list = items->AddChild(d, EnumMark);
    N->MoveTo(list, qnaAddChild);
    o->MoveTo(list, qnaAddChild);
    while (TGClass_QuarloTreeNode* rest = list->GetNextSibling()) rest->MoveTo(list, qnaAddChild);
    N = lg;
    return true;
  }
  if (!Is(d, EnumMark)) return false;
  // A list below the first level is taken over as a whole and becomes the content of "lg", with
  // the range at its head.
  if (!isTopEnumeration(d)) {
    TGClass_QuarloTreeNode* lg = nullptr;
    if (isTopEnumeration(o)) {
      lg = items->AddChild(o, QStringLiteral("lg"));
      d->MoveTo(lg, qnaAddChild);
    } else {
      // The list's owner joins the list below the new "lg".
      TGClass_QuarloTreeNode* c = o;
      while (c && IsOperatorNode(c)) c = c->ParentNode();
      if (!c) return false;
      // Remembered before the list is moved away, as an attribute group left empty has to be
      // deleted afterwards.
      TGClass_QuarloTreeNode* emptied = Is(o, AttMark) ? o : nullptr;
      lg = items->AddNodeMode(c, QStringLiteral("lg"), qnaInsert);
      d->MoveTo(lg, qnaAddChild);
      if (emptied && !emptied->HasChildren()) emptied->Delete();
      // The owner goes to the front first and the range in front of it after that, which gives the
      // order range, owner, rest.
      c->MoveTo(d, qnaAddChildFirst);
    }
    N->MoveTo(d, qnaAddChildFirst);
    N = lg;
    return true;
  }
  TGClass_QuarloTreeNode* lg = items->AddNodeMode(N, QStringLiteral("lg"), qnaInsert);
  if (HasAttributeGroup(second)) {
    // "2-3(S)": the range's attributes are the sub layer, the range its first member.
    TGClass_QuarloTreeNode* group = second->GetFirstChild();
    group->MoveTo(lg, qnaAddChild);
    // The attributes may lack a list of their own. One is then created as first child, and the
    // members after it are moved in, so that the range can join them.
    TGClass_QuarloTreeNode* list = group->GetFirstChild();
    if (!Is(list, EnumMark)) {
      list = items->AddNodeMode(group, EnumMark, qnaAddChildFirst);
      while (TGClass_QuarloTreeNode* member = list->GetNextSibling()) member->MoveTo(list, qnaAddChild);
    }
    N->MoveTo(list, qnaAddChildFirst);
    N = lg;
    return true;
  }
  // At the first level "2-3,S,U" becomes "lg" with the list 2-3, S, U. Later entries are taken in
  // as long as no boundary comes, so a second sub layer stays separate.
  TGClass_QuarloTreeNode* list = items->AddChild(lg, EnumMark);
  N->MoveTo(list, qnaAddChild);
  while (TGClass_QuarloTreeNode* next = lg->GetNextSibling()) {
    if (IsSublayerBoundary(next)) break;
    next->MoveTo(list, qnaAddChild);
  }
  N = lg;
  return true;
}

// Does for a single depth what DepthRangeToLg does for a range. N may be a new node afterwards
// even when the result is false, so the caller must go on with N and not with a copy of the old
// pointer.
bool TSEP3TreeConverter::DepthToLg(TGClass_QuarloTreeNode*& N) {
  TGClass_QuarloTreeNodes* items = QuarloTree().Items();
  TGClass_QuarloTreeNode* first = N->GetFirstChild();
  if (first && !Is(first, AttMark)) {
    TGClass_QuarloTreeNode* lg = items->AddNodeMode(N, QStringLiteral("lg"), qnaInsert);
    if (!Is(first, EnumMark)) N->MoveTo(lg, qnaAddChild);
    N = lg;
    return true;
  }
  if (TGClass_QuarloTreeNode* next = N->GetNext(); Is(next, EnumMark) && !next->HasAsParent(N)) {
    // "3,(S,U)": the depth begins the list that follows it; not a split of its own.
    TGClass_QuarloTreeNode* lg = items->AddNodeMode(N, QStringLiteral("lg"), qnaInsert);
    TGClass_QuarloTreeNode* group = items->AddChild(lg, AttMark);
    next->MoveTo(group, qnaAddChild);
    N->MoveTo(next, qnaAddChildFirst);
    N = lg;
    // False although N is now "lg": SplitSublayers then tests the new node itself like any other
    // code.
    return false;
  }
  // A depth is the range from itself to itself.
  TGClass_QuarloTreeNode* range = items->AddNodeMode(N, TransMark, qnaInsert);
  items->AddChild(range, N->Text());
  N->MoveTo(range, qnaAddChild);
  TGClass_QuarloTreeNode* r = range;
  if (DepthRangeToLg(r)) {
    N = r;
    return true;
  }
  // Not a sub layer after all: the depth stands alone again.
  N->MoveTo(range, qnaInsert);
  range->Delete();
  return false;
}

// Gathers the quantity, kind and layer-type codes around N into N's text before the split, because
// AddSchicht stores that text as the code of the sub layer. The nodes that were used are deleted,
// so that they don't stay behind in the main layer.
void TSEP3TreeConverter::PrepareSublayerNode(TGClass_QuarloTreeNode* N) {
  TQuarloTreeSEP3& tree = QuarloTree();
  const QString petro = QStringLiteral("S3PETRO");
  TGClass_QuarloTreeNode* parent = N->ParentNode();
  const auto isDigit = [](QChar c) { return c >= u'1' && c <= u'5'; };
  if (Is(parent, EnumMark) && IsTopLevelEntry(N)) {
    // "vo3,fein,lag": the kind joins the code in brackets, the quantity its digit.
    TGClass_QuarloTreeNode* prev = N->GetPrevSibling();
    QString suffix;
    if (prev && !IsOperatorNode(prev) && NodeCodeHasTypeInDict(petro, prev, QStringLiteral("Attri_M"), 0)) {
      // For "vo3,fein,lag" this keeps "(fein)" back, the next step appends the digit, and the code
      // ends as "lag3(fein)". Appending at once would put the digit behind the bracket.
      suffix = u'(' + prev->Text() + u')';
      prev->Delete();
      prev = N->GetPrevSibling();
    }
    if (prev && !IsOperatorNode(prev) && NodeCodeHasTypeInDict(petro, prev, QStringLiteral("Attri_int"), 0)) {
      const QString t = prev->Text();
      if (t.size() == 3 && t.startsWith(u"vo") && isDigit(t[2])) N->SetText(N->Text() + t[2]);
      prev->Delete();
    }
    if (!suffix.isEmpty()) N->SetText(N->Text() + suffix);
  } else if (Is(parent, EnumMark) && !N->HasChildren()) {
    // In a nested list a quantity gives its digit, and the code heads the rest of the list.
    if (TGClass_QuarloTreeNode* prev = N->GetPrevSibling(); prev && StartsWithQn(prev)) {
      if (prev->Text().size() > 2) N->SetText(N->Text() + prev->Text()[2]);
      prev->Delete();
    }
    TGClass_QuarloTreeNode* group = parent->ParentNode();
    // In "qn3(lag,S)" the quantity belongs to the sub layer: the code becomes "lag3", the list
    // takes the place of "qn3", and below "lag3" only S remains in it.
    TGClass_QuarloTreeNode* qn = Is(group, AttMark) ? group->ParentNode() : nullptr;
    if (qn && StartsWithQn(qn)) {
      if (qn->Text().size() > 2) N->SetText(N->Text() + qn->Text()[2]);
      parent->MoveTo(qn, qnaInsert);
      qn->Delete();
    }
    if (parent->ParentNode()) {
      N->MoveTo(parent, qnaInsert);
      parent->MoveTo(N, qnaAddChild);
      if (!parent->HasChildren()) parent->Delete();
    }
  }
  // A following layer-type code, alone or after a quantity, joins the code: the next two
  // nodes in tree order (the first member for an enumeration), so a code with attributes of
  // its own is followed by them and takes no layer type from behind them.
  TGClass_QuarloTreeNode* a = N->GetNext();
  if (Is(a, EnumMark)) a = a->GetFirstChild();
  TGClass_QuarloTreeNode* b = a ? a->GetNext() : nullptr;
  const auto mergeInto = [&](TGClass_QuarloTreeNode* AOther) {
    // The attributes have to change their owner before the node is deleted, as its subtree goes
    // with it.
    if (TGClass_QuarloTreeNode* first = AOther->GetFirstChild()) first->MoveTo(N, qnaAddChild);
    AOther->Delete();
  };
  if (a && !IsOperatorNode(a) && tree.IsSubLayerNode(a) && MergeLayerTypeCodes(N, a)) {
    mergeInto(a);
  } else if (a && b && !IsOperatorNode(a) && !IsOperatorNode(b) && tree.IsSubLayerNode(b) &&
             IsQuantityOrIntensity(b, a) && MergeLayerTypeCodes(N, b)) {
    mergeInto(b);
    a->Delete();
  }
  // A kind or intensity just before the code joins it.
  const QStringList kinds = {QStringLiteral("Art_B"), QStringLiteral("Attri_int")};
  TGClass_QuarloTreeNode* p = N->GetPrevSibling();
  if (!p || p->HasChildren() || IsOperatorNode(p)) return;
  if (NodeCodeHasAnyTypeInDict(petro, p, kinds, 0)) {
    if (MergeLayerTypeCodes(N, p)) p->Delete();
    return;
  }
  // Also accepts a kind or intensity separated from the code by one general supplement. The outer
  // one is merged first, so the order of the text is kept.
  TGClass_QuarloTreeNode* pp = p->GetPrevSibling();
  if (pp && !pp->HasChildren() && !IsOperatorNode(pp) && NodeCodeHasAnyTypeInDict(petro, pp, kinds, 0) &&
      NodeCodeHasTypeInDict(petro, p, QStringLiteral("Ergaenz_Allg"), 0)) {
    if (MergeLayerTypeCodes(N, pp)) pp->Delete();
    if (MergeLayerTypeCodes(N, p)) p->Delete();
  }
}

// Like ForwardText this changes the tree: the previous neighbour moves below ANode. Empty means
// that no neighbour was taken. A transition gives its ends joined by "-".
QString TSEP3TreeConverter::BackwardText(TGClass_QuarloTreeNode* ANode) {
  TGClass_QuarloTreeNode* s = ANode->GetPrevSibling();
  if (!s) return QString();
  // A transition that opens the description is no neighbour of a code after it.
  const TGClass_QuarloTreeNode* list = s->ParentNode();
  if (Is(s, TransMark) && !s->GetPrevSibling() && Is(list, EnumMark) && list->ParentNode() &&
      list->ParentNode()->Text() == QString(SEP3Chars::Root))
    return QString();
  QString token;
  if (Is(s, TransMark)) {
    QStringList members;
    for (TGClass_QuarloTreeNode* m = s->GetFirstChild(); m; m = m->GetNextSibling()) members << m->Text();
    token = members.join(u'-');
  } else {
    token = s->Text();
  }
  TGClass_QuarloTreeNode* group = QuarloTree().Items()->AddChild(ANode, AttMark);
  s->MoveTo(group, qnaAddChild);
  return token;
}

// Looks for the content of the sub layer in a fixed order: below the code, in its owner, after it,
// before it. The first source that yields text wins, and its nodes leave the tree with the code.
// ANext is set to a node that lies before the removed part, so that the caller can go on from
// there; null makes it start again at the top.
bool TSEP3TreeConverter::TrySplitSublayer(TGClass_QuarloTreeNode* N, QStringList&, TGClass_QuarloTreeNode*& ANext) {
  PrepareSublayerNode(N);
  const auto twoBefore = [](TGClass_QuarloTreeNode* ANode) {
    TGClass_QuarloTreeNode* prev = ANode->GetPrev();
    return prev ? prev->GetPrev() : nullptr;
  };
  TSubSchicht* sub = nullptr;
  TGClass_QuarloTreeNode* owner = Is(N->ParentNode(), AttMark) ? N->ParentNode()->ParentNode() : nullptr;
  if (const QString text = ChildDownText(N); !text.isEmpty()) {
    ANext = N->GetPrev();
    sub = FSubschichtList.AddSchicht(N->Text(), text, Direction_ChildDown, FDictionary);
    // The node is handed over while it still exists. The child-up and backward cases pass on text
    // alone, and MakeSublayers parses that again.
    sub->SetTreeAndNode(N);
  } else if (owner && !IsOperatorNode(owner)) {
    // "S(lin)": the code describes its owner, which leaves with it.
    SwapTextWithGrandparent(N);
    const QString text = N->Text();
    N = owner;
    ANext = twoBefore(N);
    sub = FSubschichtList.AddSchicht(N->Text(), text, Direction_ChildUp, FDictionary);
  } else if (const QString forward = ForwardText(N); !forward.isEmpty()) {
    ANext = N->GetPrev();
    sub = FSubschichtList.AddSchicht(N->Text(), forward, Direction_Forward, FDictionary);
    sub->SetTreeAndNode(N);
    DeleteUntilBoundary(N);
  } else if (!IsPetH(N)) {
    if (const QString backward = BackwardText(N); !backward.isEmpty()) {
      ANext = twoBefore(N);
      sub = FSubschichtList.AddSchicht(N->Text(), backward, Direction_Backward, FDictionary);
    }
  }
  if (!sub) return false;
  // Runs with interpretation are not counted, here and in MakeSublayers, so the counters refer to
  // the same set of layers.
  if (!FWithInterpretation && FLayerStatistic) ++FLayerStatistic->SubLayerCnt;
  TGClass_QuarloTreeNode* parent = N->ParentNode();
  // One end can't be left alone in a transition, so the transition goes as a whole and the walk
  // continues before it.
  if (Is(parent, TransMark)) {
    ANext = parent->GetPrev();
    parent->Delete();
  } else {
    N->Delete();
  }
  return true;
}

// Walks the tree once and takes out whatever opens a sub layer. A successful split changes the
// tree around the node, so the walk resumes from the node that TrySplitSublayer names and not from
// the one just handled.
void TSEP3TreeConverter::SplitSublayers(QStringList& AList) {
  TQuarloTreeSEP3& tree = QuarloTree();
  TGClass_QuarloTreeNode* root = tree.Items()->GetFirstNode();
  TGClass_QuarloTreeNode* n = root ? root->GetFirstChild() : nullptr;
  TGClass_QuarloTreeNode* last = nullptr;
  while (n) {
    // Depth statements first: a range or a depth within the layer becomes a sub layer "lg".
    bool madeLg = false;
    if (Is(n, TransMark))
      madeLg = DepthRangeToLg(n);
    else if (!IsOperatorNode(n) && IsDepthNode(n) && !Is(n->ParentNode(), TransMark) && !IsDepthAttribute(n) &&
             !IsAllowedAttributeOfOwner(n) && IsDepthInLayer(n))
      madeLg = DepthToLg(n);
    // A node freshly made into "lg" needs no test; it is a sub layer by construction.
    if (!madeLg && (IsOperatorNode(n) || !tree.IsSubLayerNode(n))) {
      n = n->GetNext();
      continue;
    }
    const QString text = n->Text();
    if (!madeLg && !IsTopLevelEntry(n)) {
      // Below the first level some codes have a second spelling for use as an attribute, such as
      // "lg" and "lw". The node is renamed and stays with its owner.
      const QString mapped = MapSublayerCode(text);
      if (mapped != text) {  // now an attribute code, it stays
        n->SetText(mapped);
        n = n->GetNext();
        continue;
      }
    }
    // In petrography "c", "c1" to "c5" and a c or b code at the very start describe the rock
    // itself and stay in the main layer.
    const bool kept = FDictionary == u"S3PETRO" &&
                      (text == u"c" || (text.size() == 2 && text[0] == u'c' && text[1] >= u'1' && text[1] <= u'5') ||
                       (IsCOrB(n) && IsFirstCodeNode(n)));
    TGClass_QuarloTreeNode* next = nullptr;
    if (!kept && TrySplitSublayer(n, AList, next)) {
      AddConvertMessage(QX_SublayerSplit, text, ActList);
      last = next;
      // Going on from the survivor's successor also reaches nodes that moved up into the gap.
      n = next ? next->GetNext() : root->GetFirstChild();
      continue;
    }
    n = n->GetNext();
  }
  // What a split left of a transition or an attribute group: an empty one goes, a transition
  // with one end left becomes that end.
  if (Is(last, TransMark) || Is(last, AttMark)) {
    if (!last->HasChildren())
      last->Delete();
    else if (Is(last, TransMark) && !last->GetFirstChild()->GetNextSibling())
      MoveAndDelete(last->GetFirstChild(), last);
  }
}

namespace {
// Every line followed by CR LF.
QString LinesText(const QStringList& AList) {
  TStringList lines;
  lines.AddStrings(AList);
  return lines.Text();
}

QString StripDepthMark(QString s) {
  // One mark at the end is cut, so "2.5?" gives "2.5".
  if (!s.isEmpty() && (s.back() == u'!' || s.back() == u'%' || s.back() == u'?')) s.chop(1);
  return s;
}
}  // namespace

void TSEP3TreeConverter::DissolveInto(TGClass_QuarloTreeNode* AInner) {
  while (TGClass_QuarloTreeNode* member = AInner->GetFirstChild()) member->MoveTo(AInner, qnaInsert);
  // AInner is gone after this call. Its members stand in their old order at its former place.
  AInner->Delete();
}

// For "2-3" the errata receive "DF:" with 2 and "DT:" with 3, and the range leaves the text. A
// node that is no range is returned untouched.
TGClass_QuarloTreeNode* TSEP3TreeConverter::TakeDepthRange(TSubSchicht& ASub, TGClass_QuarloTreeNode* ANode) {
  if (!IsDepthRangeNode(ANode)) return ANode;
  TGClass_QuarloTreeNode* first = ANode->GetFirstChild();
  ASub.AddErratum(QStringLiteral("DF:"), QString(), StripDepthMark(first->Text()));
  ASub.AddErratum(QStringLiteral("DT:"), QString(), StripDepthMark(first->GetNextSibling()->Text()));
  TGClass_QuarloTreeNode* next = ANode->GetNextSibling();
  ANode->Delete();
  if (Is(next, EnumMark) && Is(next->ParentNode(), EnumMark)) DissolveInto(next);
  return next;
}

// A single depth is entered as start and end alike, in the same form that TakeDepthRange uses for
// two values.
TGClass_QuarloTreeNode* TSEP3TreeConverter::TakeDepth(TSubSchicht& ASub, TGClass_QuarloTreeNode* ANode) {
  ASub.AddErratum(QStringLiteral("DF:"), QString(), ANode->Text());
  ASub.AddErratum(QStringLiteral("DT:"), QString(), ANode->Text());
  TGClass_QuarloTreeNode* next = ANode->GetNextSibling();
  ANode->Delete();
  return next;
}

// Gives a sub layer that has no main component one that fits its kind, since the syntax requires
// it. The layer type comes from the sub layer's key and decides between a real rock and a general
// term.
void TSEP3TreeConverter::ApplyLayerType(TSubSchicht& ASub, TGClass_QuarloTreeNode* ANode) {
  if (!ANode) return;
  TGClass_QuarloTreeNodes* items = QuarloTree().Items();
  // The key carries what PrepareSublayerNode added: "lag3(fein)" is cut at the bracket to "lag3"
  // and then loses its digits, which leaves "lag" for the dictionary.
  QString key = ASub.FSARTKey;
  for (QChar cut : {QChar(u'('), QChar(u'?')})
    if (const qsizetype at = key.indexOf(cut); at >= 0) key.truncate(at);
  while (!key.isEmpty() && key.back().isDigit()) key.chop(1);
  const QString sart = QStringLiteral("S3SART");
  if (CodeHasTypeInDict(sart, key, QStringLiteral("Sart_A"), 0) || CodeHasTypeInDict(sart, key, QStringLiteral("Sart_B"), 0) ||
      NodeHasCodeTypeIn(ANode, QStringLiteral("S3FARBE"), QStringLiteral("Farbe_"))) {
    // The key itself serves if it is a main component, else the main rock of the whole layer. That
    // one is known only if the petrography was converted before with the same statistic.
    const QString main = IsPetHCode(ANode, key) ? key : (FLayerStatistic ? FLayerStatistic->MainRock : QString());
    if (main.isEmpty()) return;
    const QStringList parts = main.split(u'-');
    const auto build = [&](TGClass_QuarloTreeNode* AAt, TQuarloNodeAttachMode AMode) {
      // A main rock such as "S-U" is rebuilt as a transition with two ends; written as one text it
      // would be an unknown code.
      TGClass_QuarloTreeNode* head = items->AddNodeMode(AAt, parts.size() > 1 ? TransMark : main, AMode);
      if (parts.size() > 1)
        for (const QString& part : parts) items->AddChild(head, part);
      return head;
    };
    // A single code becomes the attribute of the rock: x with the rock S gives "S(x)". Before a
    // list the rock is its first member, because the entries belong side by side.
    if (!Is(ANode, EnumMark)) {
      TGClass_QuarloTreeNode* head = build(ANode, qnaInsert);
      TGClass_QuarloTreeNode* group = items->AddChild(head, AttMark);
      ANode->MoveTo(group, qnaAddChild);
    } else if (TGClass_QuarloTreeNode* first = ANode->GetFirstChild()) {
      build(first, qnaInsert);
    } else {
      TGClass_QuarloTreeNode* head = build(ANode, qnaInsert);
      head->MoveTo(ANode, qnaAddChild);
    }
    return;
  }
  // "UE" applies when none of the listed types fits. The former code moves below the general one,
  // so x becomes "UE(x)".
  QString general = QStringLiteral("UE");
  const std::pair<const char*, const char*> kinds[] = {{"PetN_S", "Kla"}, {"PetN_O", "Bio"}, {"Min_", "Min"}, {"Fossil_", "Fo"}};
  for (const auto& [type, code] : kinds)
    if (NodeHasCodeTypeIn(ANode, QString(), QString::fromLatin1(type))) {
      general = QString::fromLatin1(code);
      break;
    }
  // The former code keeps its own attributes below it.
  TGClass_QuarloTreeNode* group = items->AddChild(ANode, AttMark);
  TGClass_QuarloTreeNode* former = items->AddChild(group, ANode->Text());
  while (ANode->GetFirstChild() != group) ANode->GetFirstChild()->MoveTo(former, qnaAddChild);
  ANode->SetText(general);
}

// Finishes the collected sub layers one after another with the same tree and rules as the main
// layer. It reuses the message lists and the tree, so the messages of the main layer must have
// been fetched before. FDictionary follows the source field of each sub layer and is restored at
// the end.
void TSEP3TreeConverter::MakeSublayers(double AOK, double AUK) {
  TQuarloTreeSEP3& tree = QuarloTree();
  const QString keptDictionary = FDictionary;
  for (int i = 0; i < SubLayerCount(); ++i) {
    TSubSchicht& sub = *GetSubLayer(i);
    ErrList.clear();
    ActList.clear();
    KlarList.clear();
    sub.FOriginal = sub.FSchicht;
    FDictionary = sub.FSrcFieldDc;
    tree.Items()->FreeAll();
    // A sub layer with a stored subtree takes it over as it is; one with text alone is parsed,
    // with its quotes masked first as in PrepareText.
    if (sub.HasTree()) {
      TGClass_QuarloTreeNode* node = nullptr;
      sub.GetTreeAndNode(tree, node);
      tree.SetDictionary(FDictionary);
      TakeOverNode(node, tree.Items()->GetFirstNode());
      TGClass_QuarloTreeNode* first = node->GetFirstChild();
      // What were attributes of the sub-layer code are now the entries of a layer of their own, so
      // the group becomes a list, and a list directly inside it is dissolved.
      if (Is(first, AttMark)) first->SetText(EnumMark);
      if (first && Is(first->GetFirstChild(), EnumMark)) DissolveInto(first->GetFirstChild());
      sub.FOriginal = WholeTreeText();
      tree.ChangeToSublayer();
    } else {
      QString text = sub.FSchicht;
      ProtectQuotedChars(text);
      tree.CreateTreeSEP3(FDictionary, text, AOK, AUK, true);
    }
    if (sub.FOriginal == QString(SEP3Chars::Att) || sub.FOriginal == QString(SEP3Chars::Blank)) sub.FOriginal.clear();
    RestoreQuotedNodes();
    ConvertClearTexts();
    // Depths at the start go into the errata.
    TGClass_QuarloTreeNode* code = tree.Items()->GetFirstNode();
    while (code && IsOperatorNode(code)) code = code->GetNext();
    // Depths have to be out before the main component is sought, as they stand at the start, where
    // the rock belongs.
    if (code && Is(code->ParentNode(), TransMark)) code = TakeDepthRange(sub, code->ParentNode());
    if (code && !IsOperatorNode(code) && IsDepthNode(code)) code = TakeDepth(sub, code);
    if (FDictionary == u"S3PETRO" && !HasMainComponent()) {
      while (code && IsOperatorNode(code) && !Is(code, EnumMark)) code = code->GetNext();
      ApplyLayerType(sub, code);
    }
    tree.ChangeInhalt(sub.FSchicht);
    sub.FFehler = RepairSyntax(sub, true);
    // Messages are stored independently of the final error number, since a repair can report
    // something and still end without an error.
    if (!ErrList.isEmpty()) {
      sub.FFehlerText = LinesText(ErrList);
      if (FDictionary == u"S3PETRO") sub.FFehlerTyp = QStringLiteral("P-Fehler (SART)");
      else if (FDictionary == u"S3GENES") sub.FFehlerTyp = QStringLiteral("G-Fehler (SART)");
      else if (FDictionary == u"S3STRAT") sub.FFehlerTyp = QStringLiteral("S-Fehler (SART)");
      else if (FDictionary == u"S3ZUSAT") sub.FFehlerTyp = QStringLiteral("Z-Fehler (SART)");
      if (FLayerStatistic) {
        FLayerStatistic->SubSchichtError << ErrList;
        if (!FWithInterpretation) ++FLayerStatistic->ErrSubLayerCnt;
      }
    }
    // With an error left the sub layer keeps the text it was split off with.
    if (sub.FFehler == 0) {
      sub.FSchicht = TreeToText(tree, nullptr);
      if (FLayerStatistic && !FWithInterpretation) ++FLayerStatistic->succSubLayerCnt;
    }
    if (!ActList.isEmpty()) sub.FActText = LinesText(ActList);
    if (!KlarList.isEmpty()) sub.FKlarText = LinesText(KlarList);
  }
  tree.Items()->FreeAll();
  FDictionary = keptDictionary;
}

// False means that the caller must stop and keep the original field. This needs the gate, options
// that forbid sub layers, and at least one sub layer found in this call, which the comparison with
// the count from before shows.
bool TSEP3TreeConverter::SplitAndGate(bool AGate) {
  const int before = SubLayerCount();
  QStringList lines;
  SplitSublayers(lines);
  ErrList << lines;
  if (FLayerStatistic) FLayerStatistic->SubSchichtError << lines;
  if (!AGate || !FObjectConvertOptions || FObjectConvertOptions->ExtractSublayers() || SubLayerCount() == before)
    return true;
  if (FDictionary == u"S3PETRO") FOriginal.KeepPetro = true;
  else if (FDictionary == u"S3GENES") FOriginal.KeepGenes = true;
  else if (FDictionary == u"S3STRAT") FOriginal.KeepStrat = true;
  ClearSubLayers();
  ActList << DictionaryCaption(FDictionary) + ResStr(QX_SublayersSuppressed);
  return false;
}

// --- syntax repair ----------------------------------------------------------------------

namespace {
// The texts and levels of the tree in tree order, hashed: equal before and after a repair
// rule when the rule changed nothing.
quint64 TreeShape(const TQuarloTreeSEP3& ATree) {
  quint64 h = 1469598103934665603ull;
  // The level goes into the hash as well, so a node that moves up or down with its text unchanged
  // still counts as a change.
  for (TGClass_QuarloTreeNode* n = ATree.Items()->GetFirstNode(); n; n = n->GetNext())
    h = (h ^ (quint64(qHash(n->Text())) + quint64(n->Level()) * 0x9E3779B97F4A7C15ull)) * 1099511628211ull;
  return h;
}
}  // namespace

bool TSEP3TreeConverter::DissolveNestedGroups(TQuarloTreeSEP3& ATree) {
  bool changed = false;
  for (TGClass_QuarloTreeNode* n = ATree.Items()->GetFirstNode(); n;) {
    if (Is(n, AttMark) && Is(n->ParentNode(), AttMark)) {
      TGClass_QuarloTreeNode* parent = n->ParentNode();
      DissolveInto(n);
      changed = true;
      // The inner node no longer exists, so the walk resumes at its parent and finds deeper
      // nesting on the way.
      n = parent;
      continue;
    }
    n = n->GetNext();
  }
  return changed;
}

// Alternates between the syntax check and one rule for the reported error until the check passes
// or nothing moves any more. The returned number is the last error, 0 for success. With ADoRules
// the topsoil rule, the code tables and the errata extraction run first, so that the check sees
// converted codes.
qint32 TSEP3TreeConverter::RepairSyntax(TSchicht& ASchicht, bool ADoRules) {
  if (ADoRules) {
    if (FDictionary == u"S3PETRO") ApplyBoRule();
    ConvertCodes();
    ExtractForeignEntries(ASchicht);
  }
  TQuarloTreeSEP3& tree = QuarloTree();
  // The limit grows with the tree, 10 nodes allowing 56 steps, and ends rules that undo each
  // other, which the comparison of tree shapes can't notice.
  const int cap = 4 * tree.Items()->Count() + 16;
  FRepairSteps = 0;
  const auto check = [&](TGClass_QuarloTreeNode*& ANode) {
    TTG_ValidInfo info;
    ANode = tree.CheckSyntaxSEP3(info, CheckWithoutDelimiters);
    return info.ErrorNumber;
  };
  const qsizetype linesBefore = ErrList.size();
  bool reread = false;
  TGClass_QuarloTreeNode* node = nullptr;
  qint32 error = check(node);
  for (;;) {
    while (error != 0) {
      if (FRepairSteps >= cap) {
        AddConvertMessage(QX_RepairStepCap, QString::number(FRepairSteps), ErrList);
        break;
      }
      ++FRepairSteps;
      const quint64 shape = TreeShape(tree);
      ApplyRepairRule(error, node, ASchicht);
      TGClass_QuarloTreeNode* before = node;
      const qint32 previous = error;
      error = check(node);
      // A rule that moved the node found again has changed the tree all the same.
      if (error == 0 || node != before || error != previous || TreeShape(tree) != shape) continue;
      // No progress: with incomplete texts allowed the offending part goes, else the loop ends.
      const bool handle = FObjectConvertOptions && FObjectConvertOptions->HandleIncompleteTexts();
      const bool removable = error == 4025 || error == 4055 || error == 1857 || error == 4018;
      if (!handle || !removable || !node || node->Text() == QString(SEP3Chars::Root)) break;
      if (error == 4018) {
        // For this error the node is one end of a transition. Removing just that end would leave a
        // transition with one side, so the whole of it goes.
        TGClass_QuarloTreeNode* transition = node->ParentNode();
        if (!transition || transition->Text() == QString(SEP3Chars::Root)) break;
        AddConvertMessage(QX_RemovedAsFaulty, TreeToText(tree, transition), ActList);
        DeleteWithEmptyAncestors(transition);
      } else {
        AddConvertMessage(QX_RemovedAsFaulty, node->Text(), ActList);
        DeleteWithEmptyAncestors(node);
      }
      error = check(node);
    }
    if (error != 0) break;
    // An attribute group directly inside another reads back as one group: the inner one is
    // dissolved, and the tree checked again.
    if (DissolveNestedGroups(tree)) {
      error = check(node);
      continue;
    }
    if (reread) break;
    // The text written must read back as valid SEP3: a tree the check accepts may still hold
    // what its text cannot show (an attribute group without owner, a transition with one
    // end). The tree is built again from its text once and, if need be, repaired on.
    reread = true;
    QString text = WholeTreeText();
    // Saved because building the tree anew replaces the stored original text, which has to stay
    // that of the field.
    const QString inhalt = tree.OriExpression;
    // The quoted texts were unmasked earlier and would be cut at their blanks and commas without
    // this step.
    ProtectQuotedChars(text);
    tree.CreateTreeSEP3(FDictionary, text, tree.OK, tree.UK, tree.IsSubLayer);
    tree.ChangeInhalt(inhalt);
    RestoreQuotedNodes();
    error = check(node);
  }
  // A field left unconverted always says why (the genesis codes kept on purpose aside).
  const QString text = node ? node->Text() : QString();
  const bool keptGenesis =
      error == 1857 && FDictionary == u"S3GENES" && (text == u"Eo" || text == u"Eoe" || text == u"H");
  // The size of ErrList shows whether a rule has already explained the error, which avoids a
  // second message for it.
  if (error != 0 && ErrList.size() == linesBefore && !keptGenesis) Report(quint16(error), text);
  return error;
}

void TSEP3TreeConverter::DeleteWithEmptyAncestors(TGClass_QuarloTreeNode* ANode) {
  TGClass_QuarloTreeNode* parent = ANode->ParentNode();
  ANode->Delete();
  // Lists, transitions and groups that become empty are removed upwards until an ancestor still
  // has children, is a code, or is the root.
  while (parent && IsOperatorNode(parent) && parent->Text() != QString(SEP3Chars::Root) && !parent->HasChildren()) {
    TGClass_QuarloTreeNode* up = parent->ParentNode();
    parent->Delete();
    parent = up;
  }
}

// Cuts the last character without asking the dictionary; it serves the error that names a
// quantifier as wrong. TryRemoveQuantifier is the careful form and acts if the shortened code
// exists.
bool TSEP3TreeConverter::RemoveQuantifier(TGClass_QuarloTreeNode* ANode) {
  if (!ANode || ANode->Text().isEmpty()) return false;
  const QString old = ANode->Text();
  ANode->SetText(old.chopped(1));
  AddConvertMessage(QX_QuantifierRemoved, old + u'|' + ANode->Text(), ActList);
  return true;
}

bool TSEP3TreeConverter::TryRemoveQuantifier(TGClass_QuarloTreeNode* ANode) {
  if (!EndsWithQuantifier(ANode) || !CodeExists(FDictionary, ANode->Text().chopped(1))) return false;
  return RemoveQuantifier(ANode);
}

// Writes a whole percentage: "12,6%" becomes "13%", while "2,5%" gives "2%" and "3,5%" gives "4%",
// since halves go to the even number. Text that isn't a number is left alone and reported by the
// caller.
bool TSEP3TreeConverter::RoundPercent(TGClass_QuarloTreeNode* ANode) {
  if (!ANode) return false;
  QString text = ANode->Text();
  text.remove(u'%');
  text.replace(u',', u'.');
  bool ok = false;
  const double value = text.toDouble(&ok);  // QString reads the C locale whatever the process's
  if (!ok || !std::isfinite(value)) return false;
  // The rounding mode is shared floating-point state, so it is set for this one call and put back.
  const int previous = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(value);  // halves to the even number
  std::fesetround(previous);
  ANode->SetText(QString::number(qint64(rounded)) + u'%');
  return true;
}

void TSEP3TreeConverter::RemoveDepth(TGClass_QuarloTreeNode* ANode) {
  if (!ANode) return;
  TGClass_QuarloTreeNode* parent = ANode->ParentNode();
  // A depth that is one end of a range takes the whole range with it.
  if (Is(parent, TransMark)) {
    AddConvertMessage(QX_DepthRemoved, GroupText(parent, false), ActList);
    parent->Delete();
  } else {
    AddConvertMessage(QX_DepthRemoved, ANode->Text(), ActList);
    ANode->Delete();
  }
}

// The result can be a list or transition node and not just a code, so callers test for operators
// before they read its text.
TGClass_QuarloTreeNode* TSEP3TreeConverter::FirstAttribute(TGClass_QuarloTreeNode* ANode) {
  return HasAttributeGroup(ANode) ? ANode->GetFirstChild()->GetFirstChild() : nullptr;
}

// 0 covers a code that takes no numbers as well as an unknown one; the quantity rules then leave
// the node alone.
int TSEP3TreeConverter::NumberTranslationType(TGClass_QuarloTreeNode* ANode) {
  if (!ANode || IsOperatorNode(ANode)) return 0;
  TSEP3_NodeCodeInfo info;
  if (!QuarloTree().GetNodeCodeInfo(ANode, info) || !info.CodeFound || !info.DictCode) return 0;
  return int(info.DictCode->TranslateNumberType());
}

bool TSEP3TreeConverter::ApplyColonAttribute(TGClass_QuarloTreeNode* ANode) {
  const QString text = ANode->Text();
  const qsizetype colon = text.indexOf(u':');
  if (colon <= 0 || colon + 1 >= text.size()) return false;
  const QString part = text.mid(colon + 1);
  // The node is shortened on trial, because the type test looks at its text. "ko:a" becomes ko
  // with the attribute a when ko has one of the two types, and otherwise the old text returns.
  ANode->SetText(text.left(colon));
  if (!NodeHasCodeTypeIn(ANode, QString(), QStringLiteral("Attri_W")) &&
      !NodeHasCodeTypeIn(ANode, QString(), QStringLiteral("Attri_M"))) {
    ANode->SetText(text);
    return false;
  }
  TGClass_QuarloTreeNodes* items = QuarloTree().Items();
  TGClass_QuarloTreeNode* parent = ANode->ParentNode();
  TGClass_QuarloTreeNode* group = items->AddNodeMode(ANode, AttMark, qnaAddChildFirst);
  if (Is(parent, TransMark)) {
    // "ko:a-b": the node takes the transition of its part and its neighbour as attribute and
    // stands where the transition stood.
    TGClass_QuarloTreeNode* transition = items->AddChild(group, TransMark);
    items->AddChild(transition, part);
    if (TGClass_QuarloTreeNode* next = ANode->GetNextSibling()) next->MoveTo(transition, qnaAddChild);
    MoveAndDelete(ANode, parent);
  } else {
    items->AddChild(group, part);
  }
  return true;
}

// Replaces the quantity codes "qn" by the digit on the code they refer to. False means that
// nothing was changed, so the caller can try its next rule.
bool TSEP3TreeConverter::ApplyQnRule(TGClass_QuarloTreeNode* ANode) {
  if (!StartsWithQn(ANode)) return false;
  const QString text = ANode->Text();
  const bool withDigit = text.size() == 3;
  const QString digit = withDigit ? text.mid(2, 1) : QString();
  TGClass_QuarloTreeNode* parent = ANode->ParentNode();
  if (!Is(parent, TransMark)) {
    if (TGClass_QuarloTreeNode* next = ANode->GetNextSibling()) {
      // A quantity before a code that takes numbers: the digit joins that code.
      if (!withDigit || NumberTranslationType(next) == 0) return false;
      // "qn3,S" becomes "S3" if S takes numbers.
      next->SetText(next->Text() + digit);
      ANode->Delete();
      return true;
    }
    TGClass_QuarloTreeNode* c = FirstAttribute(ANode);
    if (Is(c, EnumMark)) {
      // A quantity before a bracketed list has no single code for its digit, so the list simply
      // takes its place.
      MoveAndDelete(c, ANode);
      return true;
    }
    if (!withDigit || !c || IsOperatorNode(c) || NumberTranslationType(c) == 0) return false;
    // "qn3(S)" becomes "S3": the quantity's node takes the text of its attribute, and the emptied
    // group goes.
    ANode->SetText(c->Text() + digit);
    TGClass_QuarloTreeNode* group = c->ParentNode();
    c->Delete();
    if (group && !group->HasChildren()) group->Delete();
    return true;
  }
  // In a transition both ends take the quantity of the code that follows the transition.
  TGClass_QuarloTreeNode* s = parent->GetNextSibling();
  if (!s || IsOperatorNode(s) || NumberTranslationType(s) == 0) return false;
  TGClass_QuarloTreeNode* other = ANode->GetNext();
  // "qn2-qn4,S" becomes "S2-S4". The attributes of S move to the transition before S is deleted.
  if (withDigit) ANode->SetText(s->Text() + digit);
  if (other && other->ParentNode() == parent && other->Text().size() == 3 && other->Text().startsWith(u"qn"))
    other->SetText(s->Text() + other->Text().mid(2, 1));
  if (TGClass_QuarloTreeNode* first = s->GetFirstChild()) first->MoveTo(parent, qnaAddChild);
  s->Delete();
  return true;
}

bool TSEP3TreeConverter::ThicknessToDepth(TGClass_QuarloTreeNode* ANode) {
  TGClass_QuarloTreeNode* owner = ANode ? ANode->ParentNode() : nullptr;
  while (owner && IsOperatorNode(owner)) owner = owner->ParentNode();
  if (!owner) return false;
  const QString o = owner->Text();
  // The codes "ob" and "hgd" measure from the top of the layer, "un" and "lgd" from its bottom.
  // Under another owner the number isn't treated as a thickness.
  const bool fromTop = o == u"ob" || o == u"hgd";
  if (!fromTop && o != u"un" && o != u"lgd") return false;
  bool ok = false;
  const double thickness = QString(ANode->Text()).replace(u',', u'.').toDouble(&ok);
  if (!ok || !std::isfinite(thickness)) return false;
  TQuarloTreeSEP3& tree = QuarloTree();
  const double depth = fromTop ? tree.GetDepthFromObThickness(thickness) : tree.GetDepthFromUnThickness(thickness);
  // A depth equal to the thickness would bring no change, so the caller reports the error.
  if (depth == thickness) return false;
  // Written with two decimals, a depth of 3.5 below "ob" gives "tb(3.50)", and parsing it again
  // turns the bracket into a proper attribute.
  ANode->SetText(QString::fromLatin1(fromTop ? "tb(" : "tv(") + QString::number(depth, 'f', 2) + u')');
  ReparseNode(ANode);
  return true;
}

bool TSEP3TreeConverter::ApplySmPrefix(TGClass_QuarloTreeNode* ANode) {
  const QString text = ANode->Text();
  // "smab" becomes "ab" with the attribute "sm"; "sm" alone has nothing left to describe and isn't
  // touched.
  if (text.size() < 3 || !text.startsWith(u"sm")) return false;
  ANode->SetText(text.mid(2));
  TGClass_QuarloTreeNode* group = QuarloTree().Items()->AddNodeMode(ANode, AttMark, qnaAddChildFirst);
  QuarloTree().Items()->AddChild(group, QStringLiteral("sm"));
  return true;
}

void TSEP3TreeConverter::ApplyAttributeOnlyRule(TGClass_QuarloTreeNode* ANode, TSchicht& ASchicht) {
  const QString text = ANode->Text();
  const QString sart = QStringLiteral("S3SART");
  TQuarloTreeSEP3& tree = QuarloTree();
  // Null for the main layer, which switches off the steps that work on a sub layer's key.
  auto* sub = ASchicht.FLayerType == ltSubLayer ? dynamic_cast<TSubSchicht*>(&ASchicht) : nullptr;
  const bool artM = NodeHasCodeTypeIn(ANode, QString(), QStringLiteral("Art_M"));
  // 1. A code whose own attribute does not suit it stands where that attribute belongs.
  if (HasAttributeGroup(ANode) && !FirstAttributeAllowed(ANode) &&
      (NodeHasCodeTypeIn(ANode, QString(), QStringLiteral("Attri_")) ||
       NodeCodeHasTypeInDict(sart, ANode, QStringLiteral("Sart_M"), 0))) {
    TGClass_QuarloTreeNode* m = FirstAttribute(ANode);
    TGClass_QuarloTreeNode* found = nullptr;
    if (!m) return;
    if (Is(m, EnumMark)) {
      if (FindAllowedAttributeInGroup(ANode, found)) {
        if (tree.CheckTyp(found, QStringLiteral("29")) || tree.CheckTyp(found, QStringLiteral("1014")))
          SwapWithPrevious(ANode, found);
        else
          SwapKeyWithAttribute(ANode);
      }
    } else if (Is(m, TransMark)) {
      if (FindAllowedAttributeInGroup(ANode, found)) SwapKeyWithAttribute(ANode);
    } else if (IsAllowedAttributeOf(m, ANode)) {
      SwapKeyWithAttribute(ANode);
    } else {
      Report(QX_NoAttributeOf, text + u'|' + m->Text());
    }
    return;
  }
  TGClass_QuarloTreeNode* parent = ANode->ParentNode();
  const bool rootParent = parent && parent->Text() == QString(SEP3Chars::Root);
  // 2. A sub layer's code among its entries or in a transition.
  if (sub && (Is(parent, TransMark) || rootParent || (Is(parent, EnumMark) && !artM))) {
    if (!Is(parent, TransMark)) {
      // An owner that accepts the code is preferred. A rock is added only in petrography and when
      // the sub layer has none at all.
      if (TGClass_QuarloTreeNode* owner = FindOwnerForAttribute(ANode))
        AttachAttribute(owner, ANode);
      else if (FDictionary == u"S3PETRO" && !HasMainComponent())
        ApplyLayerType(*sub, ANode);
      return;
    }
    if (tree.IsSubLayerNode(ANode)) {
      if (IsPetH(ANode->GetNext())) {
        // The layer type takes the code into its key; a rock-like code leads.
        if (NodeCodeHasTypeInDict(sart, ANode, QStringLiteral("Sart_A"), 0) &&
            !CodeHasTypeInDict(sart, sub->FSARTKey, QStringLiteral("Sart_A"), 0))
          sub->FSARTKey = AppendAttributeText(text, sub->FSARTKey);
        else
          sub->FSARTKey = AppendAttributeText(sub->FSARTKey, text);
        ANode->Delete();
      } else {
        AttachToNextAsAttribute(ANode);
      }
      return;
    }
    if (NodeHasCodeTypeIn(ANode, QString(), QStringLiteral("Art_A")) ||
        NodeHasCodeTypeIn(ANode, QString(), QStringLiteral("Art_B")))
      AttachToNextAsAttribute(ANode);
    return;
  }
  // 3. A kind of the sub layer joins its key.
  if (sub && artM) {
    sub->FSARTKey = AppendAttributeText(sub->FSARTKey, text);
    ANode->Delete();
    return;
  }
  // 4. Every field but colours and additions: the owner that accepts the code.
  if (FDictionary != u"S3FARBE" && FDictionary != u"S3ZUSAT") {
    TGClass_QuarloTreeNode* owner = FindOwnerForAttribute(ANode);
    for (const char* type : {"Spetro_Oz", "Spetro_Oh", "Art_M"})
      if (!owner && NodeHasCodeTypeIn(ANode, QString(), QString::fromLatin1(type)))
        owner = FindTypedInPreviousSiblings(ANode, QString::fromLatin1(type));
    // A code of this type that would land on a plain rock goes one owner higher, if that one
    // accepts it. For a transition the first end is examined.
    if (owner && NodeHasCodeTypeIn(ANode, QString(), QStringLiteral("PetN_dif"))) {
      TGClass_QuarloTreeNode* rock = Is(owner, TransMark) ? owner->GetFirstChild() : owner;
      if (NodeHasCodeTypeIn(rock, QString(), QStringLiteral("PetN_")))
        if (TGClass_QuarloTreeNode* upper = FindOwnerForAttribute(owner); upper && IsAllowedAttributeOf(upper, ANode))
          owner = upper;
    }
    if (!owner) {
      Report(4055, text);
    } else if (NodeHasCodeTypeIn(ANode, QString(), QStringLiteral("Attri_int"))) {
      AttachAndCollect(owner, ANode);
    } else {
      // In a transition the two ends belong together, so it moves as a whole below the owner.
      AttachAttribute(owner, Is(parent, TransMark) ? parent : ANode);
    }
    return;
  }
  // 5. Colours and additions.
  if (ANode->HasChildren()) {
    TGClass_QuarloTreeNode* m = FirstAttribute(ANode);
    if (m && IsAllowedAttributeOf(m, ANode)) SwapKeyWithAttribute(ANode);
    else Report(QX_NoAttributeOf, text + u'|' + (m ? m->Text() : QString()));
    return;
  }
  TGClass_QuarloTreeNode* next = ANode->GetNext();
  if (next && NodeHasCodeTypeIn(ANode, QString(), QStringLiteral("Art_"))) {
    if (!IsOperatorNode(next) && NodeHasCodeTypeIn(next, QStringLiteral("S3FARBE"), QStringLiteral("Farbe_"))) {
      // A kind before a colour ("hell,gr") describes that colour.
      TGClass_QuarloTreeNode* group = tree.Items()->AddChild(next, AttMark);
      ANode->MoveTo(group, qnaAddChild);
    } else {
      Report(QX_NoAttributeOf, text + u'|' + NodeCaption(next));
    }
    return;
  }
  // The prefix rule comes last, since it alters the code itself, and the error is reported when
  // that fails too.
  if (TGClass_QuarloTreeNode* owner = FindOwnerForAttribute(ANode)) AttachAttribute(owner, ANode);
  else if (!ApplySmPrefix(ANode)) Report(4055, text);
}

// Applies one repair for one error number. A rule either changes the tree or leaves a message;
// RepairSyntax compares the tree before and after and so notices when it makes no headway. Without
// a node there is nothing to repair, and the number alone is reported.
void TSEP3TreeConverter::ApplyRepairRule(qint32 AErrorNumber, TGClass_QuarloTreeNode* ANode, TSchicht& ASchicht) {
  const QString text = ANode ? ANode->Text() : QString();
  const bool subLayer = ASchicht.FLayerType == ltSubLayer;
  if (!ANode) {
    Report(quint16(AErrorNumber), QString());
    return;
  }
  switch (AErrorNumber) {
    case 1857: {
      if (FDictionary == u"S3GENES") {
        // A code that already stands in the petrography of this layer isn't repeated in the
        // genesis. The list comes from StorePetrographyResults.
        if (FLayerStatistic && FLayerStatistic->PetCodes.contains(text)) {
          AddConvertMessage(QX_PetroCodeRemovedFromGenesis, text, ActList);
          ANode->Delete();
          return;
        }
        // Left without a message on purpose; RepairSyntax makes the same exception when it decides
        // whether an error still needs one.
        if (text == u"Eo" || text == u"Eoe" || text == u"H") return;
      }
      if (const QString replacement = ConvertCodeByTable(text); !replacement.isEmpty()) {
        ANode->SetText(replacement);
        return;
      }
      // The first rule that succeeds ends the chain, so at most one of them alters the node in a
      // step.
      if (ApplyColonAttribute(ANode) || ApplyQnRule(ANode) || TryRemoveQuantifier(ANode)) return;
      if (text == QString(SEP3Chars::Blank)) ANode->Delete();
      else Report(1857, text);
      return;
    }
    case 4014:
      if (!RoundPercent(ANode)) Report(4014, text);
      return;
    case 4018:
      if (FDictionary == u"S3STRAT") TransitionToEnumeration(ANode);
      else if (const TGClass_QuarloTreeNode* prev = ANode->GetPrevSibling()) Report(4018, text + u'|' + prev->Text());
      else Report(4018, text + QStringLiteral("|???"));
      return;
    case 4022:
      RemoveQuantifier(ANode);
      return;
    case 4025: {
      TGClass_QuarloTreeNode* owner = ANode->ParentNode();
      while (owner && IsOperatorNode(owner)) owner = owner->ParentNode();
      if (owner) {
        TGClass_QuarloTreeNode* afterOwner = owner->GetNext();
        if (Is(afterOwner, AttMark) && IsAllowedAttributeOf(ANode, owner) &&
            NeedsKeySwap(ASchicht.FLayerType, ANode, owner, FLayerStatistic ? FLayerStatistic->MainRock : QString())) {
          // The attribute fits the other way round, so owner and attribute change places and
          // nothing has to be deleted.
          SwapKeyWithAttribute(owner);
          return;
        }
        if (NodeHasCodeTypeIn(ANode, QString(), QStringLiteral("Art_M"))) {
          TGClass_QuarloTreeNode* newOwner = FindOwnerForAttribute(ANode);
          if (!newOwner) newOwner = FindTypedInPreviousSiblings(ANode, QStringLiteral("Art_M"));
          if (newOwner) AttachAttribute(newOwner, Is(ANode->ParentNode(), TransMark) ? ANode->ParentNode() : ANode);
          return;
        }
        Report(QX_NoAttributeOf, text + u'|' + owner->Text());
      } else {
        Report(QX_NoAttributeOf, text + u'|' + NodeCaption(ANode->ParentNode()));
      }
      return;
    }
    case 4027: {
      if (TGClass_QuarloTreeNode* owner = FindOwnerForAttribute(ANode)) {
        TGClass_QuarloTreeNode* prev = ANode->GetPrev();
        // When the code opens a list or transition, that node is attached, and the other members
        // go with it.
        AttachAttribute(owner, Is(prev, TransMark) || Is(prev, EnumMark) ? prev : ANode);
      } else {
        Report(QX_NoMainComponentNoOwner, text);
      }
      return;
    }
    case 4031:
      if (!subLayer) Report(QX_MustBeginWithMainComponent, text);
      else if (auto* sub = dynamic_cast<TSubSchicht*>(&ASchicht)) ApplyLayerType(*sub, ANode);
      return;
    case 4038:
      if (!ThicknessToDepth(ANode)) Report(4038, text);
      return;
    case 4055:
      ApplyAttributeOnlyRule(ANode, ASchicht);
      return;
    case 4080: {
      TGClass_QuarloTreeNode* parent = ANode->ParentNode();
      if (text.endsWith(u'%')) {
        Report(4080, text);
      } else if (subLayer && Is(parent, EnumMark)) {
        // In a sub layer a bare number is a depth: in a list it counts as start and end. In a
        // transition "2-3" gives the start 2 and the end 3, or 2 twice if no number follows.
        ASchicht.AddErratum(QStringLiteral("DT:"), QString(), text);
        ASchicht.AddErratum(QStringLiteral("DF:"), QString(), text);
        ANode->Delete();
      } else if (subLayer && Is(parent, TransMark)) {
        TGClass_QuarloTreeNode* next = ANode->GetNext();
        ASchicht.AddErratum(QStringLiteral("DF:"), QString(), text);
        ASchicht.AddErratum(QStringLiteral("DT:"), QString(), next && IsNumberLike(next->Text()) ? next->Text() : text);
        parent->Delete();
      } else if (!subLayer) {
        if (FDictionary == u"S3BSBG") RemoveDepth(ANode);
        else Report(4080, text);
      }
      return;
    }
    default:
      Report(quint16(AErrorNumber), text);
  }
}

// --- main rock ----------------------------------------------------------------------------

namespace {
void EmptyTree(TQuarloTreeSEP3& ATree) { ATree.Items()->FreeAll(); }
}  // namespace

bool TSEP3TreeConverter::IsTopsoilTerm(const QString& s) {
  return s == u"bo" || s == u"Abo" || s == u"Wbo" || s == u"'Mutterboden'";
}

// Finds a main rock in the genesis when the petrography has none, and moves it over. Both texts
// are changed on success. The ";" in the new petrography, or one already there, makes a further
// call return false at once. The tree is emptied in the end and FDictionary restored, so no open
// pass may depend on the tree.
bool TSEP3TreeConverter::ExtractPetroFromGenese(QString& APetro, QString& AGenese) {
  if (APetro.contains(u';')) return false;
  const QString keptDictionary = FDictionary;
  TQuarloTreeSEP3& tree = QuarloTree();
  FDictionary = QStringLiteral("S3PETRO");
  EmptyTree(tree);
  tree.CreateTreeSEP3(FDictionary, APetro, 0, 0, false);
  bool result = false;
  if (APetro == u"KA" || !HasMainComponent()) {
    if (!APetro.isEmpty() && APetro.startsWith(u'\'') && APetro.endsWith(u'\'')) ExtractClearTexts(APetro);
    QString genese = AGenese;
    ProtectQuotedChars(genese);
    NormalizeLayerText(genese);
    // Asked now, while the tree still holds the petrography; the next steps replace it by the
    // genesis.
    const bool hasH = TreeHasCode(QStringLiteral("h"));
    FDictionary = QStringLiteral("S3GENES");
    EmptyTree(tree);
    tree.CreateTreeSEP3(FDictionary, genese, 0, 0, false);
    RestoreQuotedNodes();
    QString pg = ExtractGenesisRocks();
    // The genesis text as prepared above (blanks and enclosing brackets gone) is the term.
    if (pg.isEmpty() && IsTopsoilTerm(genese)) pg = genese;
    if (!pg.isEmpty()) {
      if (APetro == u"KA" || APetro.isEmpty()) {
        // An empty petrography and the genesis term "bo" give "G:bo", the form that ApplyBoRule
        // looks for later.
        APetro = QStringLiteral("G:") + pg;
      } else if (IsTopsoilTerm(pg)) {
        // Topsoil beside an existing petrography is written as a rock: "x" becomes "Lc,h;x", or
        // "Lc;x" if h already occurs in it. The ";" marks the part before it as main rock.
        pg = hasH ? QStringLiteral("Lc") : QStringLiteral("Lc,h");
        APetro = pg + u';' + APetro;
      } else {
        APetro = QStringLiteral("G:") + pg + u';' + APetro;
      }
      FDictionary = QStringLiteral("S3PETRO");
      AddConvertMessage(QX_MainRockFromGenesis, pg, ActList);
      // ExtractGenesisRocks has removed the found codes from the tree, so the genesis is written
      // back without them.
      AGenese = TreeToText(tree, nullptr);
      result = true;
    }
  }
  EmptyTree(tree);
  FDictionary = keptDictionary;
  return result;
}

QString TSEP3TreeConverter::ExtractGenesisRocks() {
  QString result;
  bool first = true;
  TGClass_QuarloTreeNode* n = QuarloTree().Items()->GetFirstNode();
  while (n) {
    if (IsOperatorNode(n) || !NodeCodeHasTypeInDict(QString(), n, QStringLiteral("Genese_PG"), 0)) {
      n = n->GetNext();
      continue;
    }
    if (first) result = n->Text();
    else if (const QString linker = MemberLinker(n); !linker.isEmpty()) result += linker + n->Text();
    first = false;
    // The neighbour before is remembered because n disappears. Its successor is then the node that
    // has moved into the gap; without a neighbour the walk starts anew.
    TGClass_QuarloTreeNode* prev = n->GetPrev();
    n->Delete();
    n = prev ? prev->GetNext() : QuarloTree().Items()->GetFirstNode();
  }
  return result;
}

// Returns the first unbroken run of main components in tree order; the first other node after it
// ends the run. A transition comes out as "S-U", which ApplyLayerType splits at the "-" again.
QString TSEP3TreeConverter::GetMainRock() {
  QString result;
  bool found = false;
  for (TGClass_QuarloTreeNode* n = QuarloTree().Items()->GetFirstNode(); n; n = n->GetNext()) {
    if (IsOperatorNode(n) || !IsPetH(n)) {
      if (found) break;
      continue;
    }
    if (!found) result = n->Text();
    else if (const QString linker = MemberLinker(n); !linker.isEmpty()) result += linker + n->Text();
    found = true;
  }
  return result;
}

// Collects the codes without repetition, in the order of their first occurrence. The former
// content of AList is lost.
void TSEP3TreeConverter::CollectCodes(QStringList& AList) const {
  AList.clear();
  for (TGClass_QuarloTreeNode* n = QuarloTree().Items()->GetFirstNode(); n; n = n->GetNext())
    if (!IsOperatorNode(n) && !AList.contains(n->Text())) AList << n->Text();
}

// --- DABO key lines -----------------------------------------------------------------------

void TSEP3TreeConverter::GetDABOText(QStringList& ASVList, QList<TDABOSubList>& ASubSVList,
                                     const QStringList& AConvertList, quint8 AModus) {
  // Both outputs are emptied once here, since AddDABOLines only appends and calls itself.
  ASVList.clear();
  ASubSVList.clear();
  const QList<TGClass_QuarloTreeNode*> nodes = TreeNodes(QuarloTree());
  AddDABOLines(nodes, 0, int(nodes.size()), ASVList, ASubSVList, AConvertList, AModus);
}

// Handles the nodes from AFrom up to, not including, ATo. Codes without a line in AConvertList are
// skipped. A line that names a group in field 1 opens a sub list, and the nodes below the code go
// into it, which is done by a call for that range.
void TSEP3TreeConverter::AddDABOLines(const QList<TGClass_QuarloTreeNode*>& ANodes, int AFrom, int ATo,
                                      QStringList& AList, QList<TDABOSubList>& ASubSVList,
                                      const QStringList& AConvertList, quint8 AModus) {
  // The fields of the first line whose field 0 is ACode; empty when none.
  const auto lineOf = [&](const QString& ACode) {
    for (const QString& line : AConvertList) {
      // The first matching line counts, so the order of AConvertList decides between duplicates.
      const QStringList fields = line.split(u'|');
      if (fields[0] == ACode) return fields;
    }
    return QStringList();
  };
  for (int i = AFrom; i < ATo;) {
    TGClass_QuarloTreeNode* n = ANodes[i];
    if (IsOperatorNode(n)) {
      ++i;
      continue;
    }
    const QString code = n->Text();
    // This mode writes the matching lines unchanged: digits at the end of a code aren't split off,
    // and groups aren't opened.
    if (AModus == 1) {
      if (const QStringList fields = lineOf(code); !fields.isEmpty()) AList << fields.join(u'|');
      ++i;
      continue;
    }
    const QChar last = code.isEmpty() ? QChar() : code.back();
    if (last >= u'1' && last <= u'5') {
      // For "abc3" the line of "abc" is used and the 3 goes to field 4 if field 3 is filled,
      // otherwise to field 8 if field 7 is. The digits 1 to 5 are treated this way.
      QStringList fields = lineOf(code.chopped(1));
      if (!fields.isEmpty()) {
        if (!Field(fields, 3).isEmpty()) SetField(fields, 4, QString(last));
        else if (!Field(fields, 7).isEmpty()) SetField(fields, 8, QString(last));
        AList << fields.join(u'|');
      }
      ++i;
      continue;
    }
    QStringList fields = lineOf(code);
    if (!fields.isEmpty() && !Field(fields, 1).isEmpty()) {
      TGClass_QuarloTreeNode* next = n->GetNextSibling();
      const int end = next ? int(ANodes.indexOf(next)) : ATo;
      ASubSVList.append({Field(fields, 1), {}});
      // An index and not a reference is kept, because the call below appends to the same list and
      // can move its elements in memory.
      const qsizetype group = ASubSVList.size() - 1;
      QStringList lines;
      AddDABOLines(ANodes, i + 1, end, lines, ASubSVList, AConvertList, AModus);
      ASubSVList[group].Lines = lines;
      i = end;
      continue;
    }
    if (!fields.isEmpty()) {
      // A code without a digit gets the middle value 3 where a digit would have gone, unless field
      // 2 is filled.
      if (Field(fields, 2).isEmpty() && !Field(fields, 3).isEmpty()) SetField(fields, 4, QStringLiteral("3"));
      if (Field(fields, 2).isEmpty() && !Field(fields, 7).isEmpty()) SetField(fields, 8, QStringLiteral("3"));
      AList << fields.join(u'|');
    }
    ++i;
  }
}
