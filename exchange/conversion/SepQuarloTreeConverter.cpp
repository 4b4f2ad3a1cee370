/*
 * Holds the tools with which a conversion rebuilds a layer description as a tree of codes and
 * writes it back as text. Operator nodes (root, enumeration, transition, attribute group) stand
 * between the codes, so an attribute reaches its owner through the group. The tests look codes up
 * through FTree and the loaded dictionaries, with FDictionary as the current field; restructuring
 * methods move nodes, and some of them note the change in ActList. WholeTreeText writes from a
 * copy, because TreeToText uses up the tree it is given. GetMessageText joins the original texts
 * with ErrList, KlarList and ActList into the report.
 */
#include "exchange/conversion/SepQuarloTreeConverter.h"

#include <atomic>

#include "base/NumberText.h"
#include "base/SysFormat.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Record.h"

namespace {

// Numbers of texts that ResStr supplies at run time; the wording and its placeholders are not
// fixed here.
constexpr quint16 QX_ReportHead = 9108;
constexpr quint16 QX_ReportOriginal = 9109;
constexpr quint16 QX_ReportErrors = 9110;
constexpr quint16 QX_ReportKlar = 9107;
constexpr quint16 QX_ReportActions = 9111;
constexpr quint16 QX_SwappedKeys = 9272;
constexpr quint16 QX_Enumeration = 9274;
constexpr quint16 QX_Transition = 9275;
constexpr quint16 QX_AttachedAttribute = 9276;
constexpr quint16 QX_AttributedBy = 9278;
constexpr quint16 QX_DescriptionConsists = 9279;
const QString CRLF = QStringLiteral("\r\n");
const QString RootMark(SEP3Chars::Root);
const QString EnumMark(SEP3Chars::Enum);
const QString TransMark(SEP3Chars::Trans);
const QString AttMark(SEP3Chars::Att);
const QString BlankMark(SEP3Chars::Blank);
// The separator of a transition while TreeToText works; written as "-".
const QString TransWrite = QStringLiteral("\t");

QString TextOf(const TGClass_QuarloTreeNode* N) { return N ? N->Text() : QString(); }
bool Is(const TGClass_QuarloTreeNode* N, const QString& Mark) { return N && N->Text() == Mark; }

// The message text with ":" appended unless it ends with one.
QString WithColon(quint16 AMsg) {
  QString s = ResStr(AMsg);
  return s.endsWith(u':') ? s : s + u':';
}

// Formats AText with as many of the arguments as it has placeholders; missing ones are
// empty, so a table text with more placeholders than a caller fills never fails.
QString FormatSafe(const QString& AText, QStringList AArgs) {
  // "%%" is a literal percent sign and is stepped over as a pair, so "%s of 100%%" counts one
  // placeholder. Arguments beyond that count are not passed to Format.
  int placeholders = 0;
  for (qsizetype i = 0; i + 1 < AText.size(); ++i)
    if (AText[i] == u'%') {
      if (AText[i + 1] == u'%') ++i;
      else ++placeholders;
    }
  while (AArgs.size() < placeholders) AArgs << QString();
  TVarRecs args;
  for (int i = 0; i < placeholders; ++i) args << AArgs[i];
  // When Format raises, the message still comes out: the unformatted text followed by the
  // arguments, including the empty ones added above.
  try {
    return Format(AText, args);
  } catch (const std::exception&) {
    return AText + QStringLiteral(": ") + AArgs.join(QStringLiteral(", "));
  }
}

}  // namespace

// --- records ------------------------------------------------------------------------------

void TSchicht::Clear() {
  FSchicht.clear();
  FErrata.clear();
}

// Finds the erratum that begins with AWBLink and appends a bare key when there is none, so the
// returned index is valid in FErrata. Calling it therefore changes the list even when only a
// look-up was meant.
int TSchicht::GetWBLinkIndex(const QString& AWBLink) {
  for (int i = 0; i < FErrata.size(); ++i)
    if (FErrata[i].startsWith(AWBLink)) return i;
  FErrata << AWBLink;
  return int(FErrata.size() - 1);
}

// Collects the texts of one key in one entry. With key "P:" and linker ",", adding "a" and then
// "b" gives "P:a" and then "P:a,b".
void TSchicht::AddErratum(const QString& AWBLink, const QString& ALinker, const QString& AText) {
  const int i = GetWBLinkIndex(AWBLink);
  // An entry that is still the bare key takes its first text without the linker; otherwise it
  // would read "P:,a".
  if (FErrata[i] == AWBLink)
    FErrata[i] = AWBLink + AText;
  else
    FErrata[i] += ALinker + AText;
}

TSubSchicht::~TSubSchicht() = default;

// Puts the sub layer back into the form it was found in. For key "lg" and text "fS" the results
// are "lg,fS" forward, "fS,lg" backward and "fS(lg)" child-up. Child-down adds nothing between the
// two, so there FSchicht has to bring its own brackets: "(fS)" gives "lg(fS)".
QString TSubSchicht::GetSubLayerString() const {
  switch (FFoundBy) {
    case Direction_Forward: return FSARTKey + u',' + FSchicht;
    case Direction_Backward: return FSchicht + u',' + FSARTKey;
    case Direction_ChildUp: return FSchicht + u'(' + FSARTKey + u')';
    case Direction_ChildDown: return FSARTKey + FSchicht;
  }
  return QString();
}

// Keeps a copy of the node, made by the node itself, in place of any earlier one; a null node just
// drops the earlier copy.
void TSubSchicht::SetTreeAndNode(TGClass_QuarloTreeNode* ANode) {
  FTreeNode.reset();
  if (ANode) FTreeNode = ANode->CreateRootClassCopy();
}

// Hands the kept node over once: ATreeView is emptied, gets a new root with the node below it, and
// the kept copy is released. A second call finds nothing to hand over.
void TSubSchicht::GetTreeAndNode(TQuarloTreeSEP3& ATreeView, TGClass_QuarloTreeNode*& ANode) {
  // Without a kept node neither the tree nor ANode is touched, so the caller has to give ANode a
  // value before the call.
  if (!FTreeNode) return;
  while (TGClass_QuarloTreeNode* n = ATreeView.Items()->GetFirstNode()) n->Delete();
  TGClass_QuarloTreeNode* root = ATreeView.Items()->AddChild(nullptr, RootMark);
  TGClass_QuarloTreeNode* node = ATreeView.Items()->AddChild(root, QString());
  node->AssignClass(FTreeNode.get());
  ANode = node;
  FTreeNode.reset();
}

// Writes the original text first, then a headed block for each text that is not empty. Nothing is
// cleared, so a repeated call gives the same report, unlike
// TSEP3TreeConverterBase::GetMessageText.
QString TSubSchicht::GetMessageText() const {
  QString s = ConversionReportHead(FOriginal);
  const std::pair<quint16, const QString*> blocks[] = {
      {QX_ReportErrors, &FFehlerText}, {QX_ReportKlar, &FKlarText}, {QX_ReportActions, &FActText}};
  for (const auto& [heading, text] : blocks)
    if (!text->isEmpty()) s += ConversionReportHeading(heading) + ReadableConversionText(*text);
  return s;
}

// The returned pointer is the very object added to the list, so the caller must not delete it; it
// can go on filling the entry through it.
TSubSchicht* TSchichtList::AddSchicht(const QString& ASartKey, const QString& ASubschicht, TDirections ADirection,
                                      const QString& ADictionary) {
  auto* s = new TSubSchicht;
  s->FFoundBy = ADirection;
  s->FSARTKey = ASartKey;
  s->FSchicht = ASubschicht;
  s->FSrcFieldDc = ADictionary;
  Add(s);
  return s;
}

// Empty fields are joined too: the eleven texts give ten separators of this method's own, so a
// field keeps its position in the line even when its neighbours are empty.
QString TOriginalLayer::OrgSchichtText() const {
  QStringList texts;
  for (const QString* text : Texts()) texts << *text;
  return texts.join(u'/');
}

// --- captions -----------------------------------------------------------------------------

QString KeyToDictionary(const QString& AKey) {
  // An unknown key gives an empty string, which the type tests take as "the current dictionary".
  // The keys here and those in NodeHasKeyPrefix therefore have to match, or a prefixed code would
  // be looked up in the wrong field.
  static const QHash<QString, QString> map{
      {QStringLiteral("P:"), QStringLiteral("S3PETRO")}, {QStringLiteral("S:"), QStringLiteral("S3STRAT")},
      {QStringLiteral("G:"), QStringLiteral("S3GENES")}, {QStringLiteral("F:"), QStringLiteral("S3FARBE")},
      {QStringLiteral("K:"), QStringLiteral("S3KALK")},  {QStringLiteral("B:"), QStringLiteral("S3BSBG")},
      {QStringLiteral("V:"), QStringLiteral("S3BSBV")},  {QStringLiteral("R:"), QStringLiteral("S3BOGRP")},
      {QStringLiteral("Z:"), QStringLiteral("S3ZUSAT")}};
  return map.value(AKey);
}

// Knows two keys more than KeyToDictionary, "E:" and "I:", which have a caption but no dictionary.
QString KeyCaption(const QString& AKey) {
  static const QHash<QString, QString> map{
      {QStringLiteral("S:"), QStringLiteral("Stratigrafie")},  {QStringLiteral("P:"), QStringLiteral("Petrografie")},
      {QStringLiteral("G:"), QStringLiteral("Genese")},        {QStringLiteral("F:"), QStringLiteral("Farbe")},
      {QStringLiteral("Z:"), QStringLiteral("Zusatzangaben")}, {QStringLiteral("B:"), QStringLiteral("Bohrgut")},
      {QStringLiteral("R:"), QStringLiteral("Bodengruppe")},   {QStringLiteral("E:"), QStringLiteral("Erg\u00e4nzungen")},
      {QStringLiteral("I:"), QStringLiteral("Interpretation")}, {QStringLiteral("V:"), QStringLiteral("Bohrverfahren")},
      {QStringLiteral("K:"), QStringLiteral("Kalkgehalt")}};
  return map.value(AKey);
}

// The caption carries its own " => ", so callers can put it in front of a message unconditionally.
// A dictionary that is not listed gives an empty string and the message then stands without a
// prefix.
QString DictionaryCaption(const QString& ADictionary) {
  static const QHash<QString, QString> map{
      {QStringLiteral("S3STRAT"), QStringLiteral("Stratigrafie => ")},
      {QStringLiteral("S3PETRO"), QStringLiteral("Petrografie => ")},
      {QStringLiteral("S3GENES"), QStringLiteral("Genese => ")},
      {QStringLiteral("S3FARBE"), QStringLiteral("Farbe => ")},
      {QStringLiteral("S3ZUSAT"), QStringLiteral("Zusatzangaben => ")},
      {QStringLiteral("S3BSBG"), QStringLiteral("Bohrgut => ")},
      {QStringLiteral("S3BOGRP"), QStringLiteral("Bodengruppe => ")}};
  return map.value(ADictionary);
}

// The blank mark is not an operator; code that looks for real codes has to test for it separately,
// as IsFirstCodeNode does.
bool IsOperatorText(const QString& AText) {
  return AText == RootMark || AText == EnumMark || AText == TransMark || AText == AttMark;
}

// A text that is no operator comes back unchanged, so callers may pass any node text.
QString OperatorCaption(const QString& AText) {
  if (AText == EnumMark) return ResStr(QX_Enumeration);
  if (AText == TransMark) return ResStr(QX_Transition);
  if (AText == AttMark) return ResStr(QX_AttributedBy);
  if (AText == RootMark) return ResStr(QX_DescriptionConsists);
  return AText;
}

QString RestoreQuotedChars(const QString& AText) {
  QString s = AText;
  static const std::pair<char16_t, char16_t> pairs[] = {
      {u'\u00CA', u' '}, {u'\u00CB', u','}, {u'\u00CC', u'-'}, {u'\u00CD', u'('}, {u'\u00CE', u')'}};
  bool inside = false;
  for (QChar& c : s) {
    if (c == u'\'') inside = !inside;
    if (!inside) continue;
    for (const auto& [from, to] : pairs)
      if (c == from) c = to;
  }
  return s;
}

// Makes a text fit for the reports: quoted characters are restored, blank marks become blanks, and
// the root, enumeration and attribute marks become their captions in apostrophes. The transition
// mark is left as it is.
QString ReadableConversionText(const QString& AText) {
  // Has to come first: the captions put in below bring apostrophes of their own, which would upset
  // the toggling in RestoreQuotedChars.
  QString s = RestoreQuotedChars(AText);
  s.replace(BlankMark, QStringLiteral(" "));
  for (const QString& mark : {RootMark, EnumMark, AttMark})
    s.replace(mark, u'\'' + OperatorCaption(mark) + u'\'');
  return s;
}

QString ConversionReportHead(const QString& AOriginal) {
  const QString head = ResStr(QX_ReportHead);
  // The underline is as long as the stored heading; a colon added by WithColon is not counted.
  return WithColon(QX_ReportHead) + CRLF + QString(head.size(), u'=') + CRLF + WithColon(QX_ReportOriginal) + CRLF +
         ReadableConversionText(AOriginal);
}

// Begins with two line breaks and ends with one, so it can be appended straight to a block that
// has no line end of its own.
QString ConversionReportHeading(quint16 AHeading) { return CRLF + CRLF + WithColon(AHeading) + CRLF; }

// --- converter base -----------------------------------------------------------------------

TSEP3TreeConverterBase::TSEP3TreeConverterBase() : FTree(TQuarloTreeSEP3::CreateRoot()) {}

// This order is a contract: SetOriginal and GetOriginal map it to consecutive record columns and
// OrgSchichtText joins the fields in it. Both overloads must list the same members in the same
// order.
std::array<QString*, 11> TOriginalLayer::Texts() {
  return {&Strat, &Petro, &Genes, &Farb, &Zusatz, &Ergbem, &BeschBg, &BeschBv, &Gruppe, &Kalk, &Bemerk};
}

std::array<const QString*, 11> TOriginalLayer::Texts() const {
  return {&Strat, &Petro, &Genes, &Farb, &Zusatz, &Ergbem, &BeschBg, &BeschBv, &Gruppe, &Kalk, &Bemerk};
}

// Reads eleven consecutive values starting three columns behind ALayerOffset: offset 0 reads
// columns 3 to 13. The keep flags belong to the layer read before and are therefore reset.
void TSEP3TreeConverterBase::SetOriginal(const TGClass_Record& ADS, int ALayerOffset) {
  int i = ALayerOffset + 3;
  for (QString* text : FOriginal.Texts()) *text = ADS.GetValue(i++);
  FOriginal.KeepPetro = FOriginal.KeepGenes = FOriginal.KeepStrat = false;
}

// The mirror of SetOriginal, with the same start column and order. The keep flags are not
// consulted; all eleven texts are written.
void TSEP3TreeConverterBase::GetOriginal(TGClass_Record& ADS, int ALayerOffset) const {
  int i = ALayerOffset + 3;
  for (const QString* text : FOriginal.Texts()) ADS.SetValue(i++, *text);
}

bool TSEP3TreeConverterBase::IsOperatorNode(const TGClass_QuarloTreeNode* ANode) {
  return ANode && IsOperatorText(ANode->Text());
}

// Looks at the first child alone. An enumeration keeps its attribute group behind its members and
// so gives false here; for such nodes use FTree->HasAttribut.
bool TSEP3TreeConverterBase::HasAttributeGroup(const TGClass_QuarloTreeNode* ANode) {
  return ANode && Is(ANode->GetFirstChild(), AttMark);
}

// GetPrev steps in tree order, so for the first child of a group it is the group itself. When that
// child is an enumeration, the enumeration passes the test but its first member does not.
bool TSEP3TreeConverterBase::IsFirstInAttributeGroup(const TGClass_QuarloTreeNode* ANode) {
  return ANode && Is(ANode->GetPrev(), AttMark);
}

// Each of these keys needs an entry in KeyToDictionary, because CodeAcceptsNumberAttribute uses
// this test before it asks for the dictionary.
bool TSEP3TreeConverterBase::NodeHasKeyPrefix(const TGClass_QuarloTreeNode* ANode) {
  if (!ANode) return false;
  const QString t = ANode->Text();
  for (const char* key : {"P:", "S:", "G:", "F:", "K:", "B:", "V:", "R:", "Z:"})
    if (t.startsWith(QLatin1StringView(key))) return true;
  return false;
}

bool TSEP3TreeConverterBase::StartsWithQn(const TGClass_QuarloTreeNode* ANode) {
  return ANode && ANode->Text().startsWith(u"qn");
}

// Looks at the last character alone and accepts "1" to "5": "fS2" passes, "fS6" and "fS0" do not.
bool TSEP3TreeConverterBase::EndsWithQuantifier(const TGClass_QuarloTreeNode* ANode) {
  if (!ANode || ANode->Text().isEmpty()) return false;
  const QChar last = ANode->Text().back();
  return last >= u'1' && last <= u'5';
}

bool TSEP3TreeConverterBase::IsCOrB(const TGClass_QuarloTreeNode* ANode) {
  return ANode && (ANode->Text() == u"C" || ANode->Text() == u"B");
}

// Accepts three shapes: a child of the root, a member of the root's enumeration, and a member of a
// transition inside that enumeration. A member of a transition directly below the root is not
// accepted.
bool TSEP3TreeConverterBase::IsTopLevelEntry(const TGClass_QuarloTreeNode* ANode) {
  const TGClass_QuarloTreeNode* p = ANode ? ANode->ParentNode() : nullptr;
  if (!p) return false;
  if (Is(p, RootMark)) return true;
  const TGClass_QuarloTreeNode* gp = p->ParentNode();
  if (Is(p, EnumMark) && Is(gp, RootMark)) return true;
  // The test of gp as an enumeration also rules out null, so its parent can be read in the last
  // term.
  return Is(p, TransMark) && Is(gp, EnumMark) && Is(gp->ParentNode(), RootMark);
}

// An empty descriptor means the current field. A dictionary that is not loaded gives false, so
// false does not prove that the code lacks the type.
bool TSEP3TreeConverterBase::CodeHasTypeInDict(const QString& ADictDesc, const QString& ACode,
                                               const QString& ATypeName, int ATypeListNr) const {
  const TGClass_Dictionary* d = LoadedDictionaryByDescriptor(ADictDesc.isEmpty() ? FDictionary : ADictDesc);
  return d && d->TYPES_CodeHasTypeNameInList(ACode, ATypeName, ATypeListNr);
}

// Stricter than NodeCodeHasTypeInDict: the node itself must resolve to a dictionary code, with no
// fallback to its plain text and no stepping into an enumeration's first member.
bool TSEP3TreeConverterBase::NodeHasCodeType(TGClass_QuarloTreeNode* ANode, const QString& ATypeName,
                                             int ATypeListNr) {
  if (!ANode) return false;
  TSEP3_NodeCodeInfo info;
  if (!FTree->GetNodeCodeInfo(ANode, info) || !info.DictCode) return false;
  return CodeHasTypeInDict(QString(), info.TheCode, ATypeName, ATypeListNr);
}

// Asks the current dictionary, so the answer for the same text can differ from field to field.
bool TSEP3TreeConverterBase::IsPetH(TGClass_QuarloTreeNode* ANode) {
  return NodeHasCodeType(ANode, QStringLiteral("PetH_"), 0);
}

// Tests ACode as if it stood at ANode's place: the look-up works on a node, so the text is
// exchanged for the test and put back before returning.
bool TSEP3TreeConverterBase::IsPetHCode(TGClass_QuarloTreeNode* ANode, const QString& ACode) {
  if (!ANode) return false;
  const QString kept = ANode->Text();
  ANode->SetText(ACode);
  const bool result = IsPetH(ANode);
  ANode->SetText(kept);
  return result;
}

bool TSEP3TreeConverterBase::IsDepthNode(TGClass_QuarloTreeNode* ANode) {
  if (!ANode) return false;
  TSEP3_NodeCodeInfo info;
  FTree->GetNodeCodeInfo(ANode, info);
  // The result of the look-up is ignored on purpose of this test: when it yields no code, the
  // node's own text is checked. Numbers typed as degrees or percent, or flagged with "%", are not
  // depths.
  return IsNumberText(info.TheCode.isEmpty() ? ANode->Text() : info.TheCode) && info.TheType != sct_GradZahl &&
         info.TheType != sct_ProzentZahl && info.FZ != u'%';
}

// Checks the first two members of the transition: "3-5" is a range, "3-fS" is not. Whether the
// numbers lie within the layer is left to the caller.
bool TSEP3TreeConverterBase::IsDepthRangeNode(TGClass_QuarloTreeNode* ANode) {
  if (!Is(ANode, TransMark)) return false;
  const TGClass_QuarloTreeNode* a = ANode->GetFirstChild();
  const TGClass_QuarloTreeNode* b = a ? a->GetNextSibling() : nullptr;
  return a && b && IsNumberText(a->Text()) && IsNumberText(b->Text());
}

// Walks back through the whole tree, not just the siblings. Operators, blank marks and empty texts
// do not count as codes, and a null node gives true.
bool TSEP3TreeConverterBase::IsFirstCodeNode(const TGClass_QuarloTreeNode* ANode) const {
  for (const TGClass_QuarloTreeNode* n = ANode ? ANode->GetPrev() : nullptr; n; n = n->GetPrev())
    if (!IsOperatorNode(n) && n->Text() != BlankMark && !n->Text().isEmpty()) return false;
  return true;
}

bool TSEP3TreeConverterBase::TreeHasCode(const QString& ACode) const {
  for (TGClass_QuarloTreeNode* n = FTree->Items()->GetFirstNode(); n; n = n->GetNext())
    if (n->Text() == ACode) return true;
  return false;
}

// Compares ANode's text with the node before AOther in tree order and with that node's direct
// children. Texts are compared, not nodes, so a different node with the same code also counts.
bool TSEP3TreeConverterBase::IsRepeatOfPrevious(const TGClass_QuarloTreeNode* ANode,
                                                const TGClass_QuarloTreeNode* AOther) {
  const TGClass_QuarloTreeNode* prev = AOther ? AOther->GetPrev() : nullptr;
  if (!ANode || !prev) return false;
  if (prev->Text() == ANode->Text()) return true;
  for (const TGClass_QuarloTreeNode* c = prev->GetFirstChild(); c; c = c->GetNextSibling())
    if (c->Text() == ANode->Text()) return true;
  return false;
}

// For a single code the first attribute of its group decides; for an enumeration it is the first
// attribute of the last group among its children, since the group follows the members.
bool TSEP3TreeConverterBase::AttributeIsSubLayerNode(TGClass_QuarloTreeNode* ANode) {
  if (!ANode) return false;
  if (!Is(ANode, EnumMark)) {
    TGClass_QuarloTreeNode* group = HasAttributeGroup(ANode) ? ANode->GetFirstChild() : nullptr;
    return group && group->GetFirstChild() && FTree->IsSubLayerNode(group->GetFirstChild());
  }
  TGClass_QuarloTreeNode* last = nullptr;
  for (TGClass_QuarloTreeNode* c = ANode->GetFirstChild(); c; c = c->GetNextSibling())
    if (Is(c, AttMark)) last = c;
  return last && last->GetFirstChild() && FTree->IsSubLayerNode(last->GetFirstChild());
}

// Adds to an existing bracket or opens one: "fS" and "a" give "fS(a)"; "fS(a)" and ",b" give
// "fS(a,b)". The separator has to be part of AAttr, and a text with "(" has to end with ")",
// because its last character is cut off.
QString TSEP3TreeConverterBase::AppendAttributeText(const QString& s, const QString& AAttr) {
  if (s.contains(u'(')) return s.left(s.size() - 1) + AAttr + u')';
  return s + u'(' + AAttr + u')';
}

// The owner is the grandparent, with the attribute group in between. This holds for a node
// directly below its group, not for a member of an enumeration inside the group.
QString TSEP3TreeConverterBase::OwnerWithAttributeText(const TGClass_QuarloTreeNode* ANode) {
  const TGClass_QuarloTreeNode* gp = ANode && ANode->ParentNode() ? ANode->ParentNode()->ParentNode() : nullptr;
  return TextOf(gp) + u'(' + TextOf(ANode) + u')';
}

QString TSEP3TreeConverterBase::NodeCaption(const TGClass_QuarloTreeNode* ANode) {
  return ANode ? OperatorCaption(ANode->Text()) : QString();
}

// Among A, B, C, moving A behind C inserts at C's index and gives B, C, A. Moving C behind A
// inserts before B, A's next sibling, and gives A, C, B.
void TSEP3TreeConverterBase::MoveBehind(TGClass_QuarloTreeNode* ANode, TGClass_QuarloTreeNode* ADest) {
  if (ANode == ADest) return;
  // A move among the same siblings takes the destination's index: from before ADest that
  // index is directly behind it.
  if (ANode->OwnerNodes() == ADest->OwnerNodes() && ANode->GetIndex() < ADest->GetIndex())
    ANode->MoveTo(ADest, qnaInsert);
  else if (TGClass_QuarloTreeNode* next = ADest->GetNextSibling())
    ANode->MoveTo(next, qnaInsert);
  else
    ANode->MoveTo(ADest, qnaAdd);
}

// ANode goes to the end of ADest's siblings, not into ADest's exact place. The move has to come
// first: when ANode lies below ADest, deleting first would remove it too.
void TSEP3TreeConverterBase::MoveAndDelete(TGClass_QuarloTreeNode* ANode, TGClass_QuarloTreeNode* ADest) {
  ANode->MoveTo(ADest, qnaAdd);
  ADest->Delete();
}

// ANode takes ADest's text and, unless ADest lies below it, a place at the end of ADest's
// siblings; then ADest goes. ANode's own children stay with it, and the pointer ANode remains
// usable while ADest does not.
void TSEP3TreeConverterBase::TakeOverNode(TGClass_QuarloTreeNode* ANode, TGClass_QuarloTreeNode* ADest) {
  if (ANode == ADest) return;
  ANode->SetText(ADest->Text());
  // Below the node ADest goes alone, the node stays where it is.
  if (!ADest->HasAsParent(ANode)) ANode->MoveTo(ADest, qnaAdd);
  ADest->Delete();
}

// Exchanges two texts and moves no node: for an attribute directly below its group "a(b)" becomes
// "b(a)". Children stay where they were, so further attributes of either code change their owner.
void TSEP3TreeConverterBase::SwapTextWithGrandparent(TGClass_QuarloTreeNode* ANode) {
  TGClass_QuarloTreeNode* gp = ANode && ANode->ParentNode() ? ANode->ParentNode()->ParentNode() : nullptr;
  if (!gp) return;
  const QString t = ANode->Text();
  ANode->SetText(gp->Text());
  gp->SetText(t);
}

// Changes the mark of the parent, so it affects every member of that transition: "a-b" becomes
// "a,b".
void TSEP3TreeConverterBase::TransitionToEnumeration(TGClass_QuarloTreeNode* ANode) {
  TGClass_QuarloTreeNode* p = ANode ? ANode->ParentNode() : nullptr;
  if (Is(p, TransMark)) p->SetText(EnumMark);
}

// ANode itself is not searched. A hit inside a transition returns the transition, so that the
// caller moves or compares the whole of it and does not tear it apart.
TGClass_QuarloTreeNode* TSEP3TreeConverterBase::FindInSubtree(TGClass_QuarloTreeNode* ANode, const QString& AText) {
  TGClass_QuarloTreeNode* first = ANode ? ANode->GetFirstChild() : nullptr;
  if (!first) return nullptr;
  const int level = first->Level();
  // In tree order the first node above the level of the children marks the end of the subtree.
  for (TGClass_QuarloTreeNode* n = first; n && n->Level() >= level; n = n->GetNext())
    if (n->Text() == AText) return Is(n->ParentNode(), TransMark) ? n->ParentNode() : n;
  return nullptr;
}

// Puts the node into its place in the sequence the splitter prescribes. A transition is ranked by
// its first member, and FindPreviousInAufz names the code it should follow.
void TSEP3TreeConverterBase::InsertIntoEnumeration(TGClass_QuarloTreeNode* ANode, TGClass_QuarloTreeNode* AList) {
  const QString key =
      Is(ANode, TransMark) && ANode->GetFirstChild() ? ANode->GetFirstChild()->Text() : ANode->Text();
  const QString prev = FSplitter.FindPreviousInAufz(key);
  TGClass_QuarloTreeNode* ggp = AList->ParentNode() && AList->ParentNode()->ParentNode()
                                    ? AList->ParentNode()->ParentNode()->ParentNode()
                                    : nullptr;
  // The provisional place: in front when the preceding code would be a main rock at ggp, else at
  // the end. It stays there when the preceding code is not in the list.
  ANode->MoveTo(AList, IsPetHCode(ggp, prev) ? qnaAddChildFirst : qnaAddChild);
  if (prev.isEmpty()) return;
  TGClass_QuarloTreeNode* found = FindInSubtree(AList, prev);
  // The levels can be compared because the node already stands in the list; a hit deeper in the
  // subtree, such as an attribute of a member, is no valid neighbour.
  if (found && found != ANode && found->Level() == ANode->Level()) MoveBehind(ANode, found);
}

// Makes ANode an attribute of AOwner without giving the owner a second group. An existing group is
// extended, turning a single attribute into an enumeration: "fS(a)" plus b gives "fS" with a and b
// in one list. Otherwise a new group is created.
void TSEP3TreeConverterBase::AttachAttribute(TGClass_QuarloTreeNode* AOwner, TGClass_QuarloTreeNode* ANode) {
  if (!AOwner || !ANode) return;
  // Remembered before the move, because afterwards ANode's parent is the new list or group and the
  // emptied enumeration could no longer be found.
  TGClass_QuarloTreeNode* parent = ANode->ParentNode();
  TGClass_QuarloTreeNode* group = nullptr;
  // When the group is the owner's first child, the node before it in tree order is the owner
  // itself, so IsRepeatOfPrevious is true. For an enumeration, the group has the last member's
  // subtree before it, and the branch further down normally applies.
  if (FTree->HasAttribut(AOwner, group) && group && (Is(AOwner, TransMark) || IsRepeatOfPrevious(AOwner, group))) {
    TGClass_QuarloTreeNode* first = group->GetFirstChild();
    if (!first) return;  // an empty group: nothing changes, nothing is reported
    // When the first attribute itself carries a sub-layer code, the new attribute is appended
    // behind it and not sorted in by InsertIntoEnumeration.
    if (AttributeIsSubLayerNode(first)) {
      TGClass_QuarloTreeNode* list = FTree->Items()->AddChild(group, EnumMark);
      first->MoveTo(list, qnaAddChild);
      ANode->MoveTo(list, qnaAddChild);
    } else if (!Is(first, EnumMark)) {
      TGClass_QuarloTreeNode* list = FTree->Items()->AddChild(group, EnumMark);
      first->MoveTo(list, qnaAddChild);
      InsertIntoEnumeration(ANode, list);
    } else {
      InsertIntoEnumeration(ANode, first);
    }
  } else if (TGClass_QuarloTreeNode* own = Is(AOwner, EnumMark) ? AOwner->GetLastChild() : nullptr;
             Is(own, AttMark) && own->HasChildren()) {
    // An enumeration has one attribute group, after its members: the node joins it (a second
    // group would not read back as the same description).
    TGClass_QuarloTreeNode* list = own->GetFirstChild();
    // An enumeration is reusable if it is the sole content of the group; otherwise a new one is
    // placed in front and collects everything behind it.
    if (!Is(list, EnumMark) || list->GetNextSibling()) {
      list = FTree->Items()->AddNodeMode(own->GetFirstChild(), EnumMark, qnaInsert);
      while (TGClass_QuarloTreeNode* member = list->GetNextSibling()) member->MoveTo(list, qnaAddChild);
    }
    ANode->MoveTo(list, qnaAddChild);
  } else {
    group = FTree->Items()->AddChild(AOwner, AttMark);
    ANode->MoveTo(group, qnaAddChild);
  }
  ActList << DictionaryCaption(FDictionary) + ResStrFmt(QX_AttachedAttribute, {ANode->Text(), NodeCaption(AOwner)});
  // An enumeration that lost its last member is removed; one with a single member left stays.
  if (Is(parent, EnumMark) && !parent->HasChildren()) parent->Delete();
}

// Turns owner and attribute round: "a(b)" becomes "b(a)". In a transition the whole of it becomes
// the attribute, so "a(b)-c" becomes "b(a-c)". Without an attribute nothing happens and nothing is
// reported.
void TSEP3TreeConverterBase::SwapKeyWithAttribute(TGClass_QuarloTreeNode* ANode) {
  if (!HasAttributeGroup(ANode)) return;
  TGClass_QuarloTreeNode* group = ANode->GetFirstChild();
  TGClass_QuarloTreeNode* first = group->GetFirstChild();
  if (!first) return;
  TGClass_QuarloTreeNode* parent = ANode->ParentNode();
  TGClass_QuarloTreeNode* moved = Is(parent, TransMark) ? parent : ANode;
  // The attribute has to leave the group first; the group or the moved node is placed below it
  // later, and a node cannot go below its own descendant.
  first->MoveTo(moved, qnaInsert);
  if (HasAttributeGroup(first) && !Is(first, EnumMark)) {
    // A code with attributes of its own takes the node as its first attribute (a second
    // group would not read back as the same description).
    TGClass_QuarloTreeNode* own = first->GetFirstChild();
    TGClass_QuarloTreeNode* list = own->GetFirstChild();
    if (!Is(list, EnumMark)) {
      list = FTree->Items()->AddNodeMode(own, EnumMark, qnaAddChildFirst);
      while (TGClass_QuarloTreeNode* member = list->GetNextSibling()) member->MoveTo(list, qnaAddChild);
    }
    // For "a(b(c))" the group of b already holds c; a is put in front of it, which gives "b(a,c)",
    // and the group that linked a to b is no longer needed.
    moved->MoveTo(list, qnaAddChildFirst);
    group->Delete();
  } else {
    // The attributes of an enumeration follow its members.
    group->MoveTo(first, Is(first, EnumMark) ? qnaAddChild : qnaAddChildFirst);
    moved->MoveTo(group, qnaAddChild);
  }
  ActList << DictionaryCaption(FDictionary) + ResStrFmt(QX_SwappedKeys, {ANode->Text(), NodeCaption(first)});
}

// Writes one level: the texts of the direct members, without their attributes. A blank mark
// becomes an empty text but keeps its separator, so a, blank, c gives "a,,c".
QString TSEP3TreeConverterBase::GroupText(const TGClass_QuarloTreeNode* ANode, bool AInBrackets) {
  if (!ANode) return QString();
  QString s;
  if (Is(ANode, TransMark) || Is(ANode, EnumMark)) {
    QStringList members;
    for (const TGClass_QuarloTreeNode* c = ANode->GetFirstChild(); c; c = c->GetNextSibling())
      members << RestoreQuotedChars(c->Text() == BlankMark ? QString() : c->Text());
    s = members.join(Is(ANode, TransMark) ? u'-' : u',');
  } else {
    s = ANode->Text() == BlankMark ? QString() : RestoreQuotedChars(ANode->Text());
  }
  return AInBrackets ? u'(' + s + u')' : s;
}

// Writes the description by rebuilding the tree: brackets and separators become nodes, operators
// lose their marks, and the remaining texts are joined in tree order. The tree is used up
// afterwards, so pass a copy if it is still needed. With ANode the text of that subtree is
// written.
QString TSEP3TreeConverterBase::TreeToText(TQuarloTreeSEP3& ATree, TGClass_QuarloTreeNode* ANode) const {
  TGClass_QuarloTreeNodes* nodes = ATree.Items();
  TGClass_QuarloTreeNode* start = ANode ? ANode : nodes->GetFirstNode();
  if (!start) return QString();
  const int startLevel = start->Level();
  const auto inSubtree = [&](const TGClass_QuarloTreeNode* n) {
    return n && (n == start || n->Level() > startLevel);
  };
  // Searches from the start again in each round, since the round before has inserted or deleted
  // nodes. The outer operator is met before the inner ones, so its separators are already there
  // when the inner ones are handled.
  const auto nextOperator = [&]() -> TGClass_QuarloTreeNode* {
    for (TGClass_QuarloTreeNode* n = start; inSubtree(n); n = n->GetNext()) {
      // The root keeps its mark while the loop runs: the bracket test below uses it to recognise
      // the top-level list.
      if (n == start && n->Text() == RootMark) continue;
      if (IsOperatorNode(n)) return n;
    }
    return nullptr;
  };
  while (TGClass_QuarloTreeNode* op = nextOperator()) {
    const QString mark = op->Text();
    if (mark == AttMark) {
      TGClass_QuarloTreeNode* first = op->GetFirstChild();
      if (!first) {
        op->Delete();
        continue;
      }
      // An enumeration or transition inside the group writes its own brackets; adding a pair here
      // would give "fS((a,b))".
      if (!IsOperatorNode(first)) {
        nodes->AddNodeMode(first, QStringLiteral("("), qnaInsert);
        nodes->AddChild(op, QStringLiteral(")"));
      }
    } else if (mark == TransMark || mark == EnumMark) {
      // The children are listed beforehand because the separators inserted below become siblings
      // of them and would otherwise be visited as members.
      QList<TGClass_QuarloTreeNode*> children;
      for (TGClass_QuarloTreeNode* c = op->GetFirstChild(); c; c = c->GetNextSibling()) children << c;
      TGClass_QuarloTreeNode* lastGroup = nullptr;
      for (qsizetype i = 1; i < children.size(); ++i) {
        // An attribute group follows its members without a separator.
        if (Is(children[i], AttMark)) {
          lastGroup = children[i];
          continue;
        }
        nodes->AddNodeMode(children[i], mark == TransMark ? TransWrite : QStringLiteral(","), qnaInsert);
      }
      TGClass_QuarloTreeNode* parent = op->ParentNode();
      // With attributes on the whole list its members are bracketed, so that the attribute applies
      // to all of them: "(a,b)(c)", where "a,b(c)" would give c to b alone.
      if (lastGroup && !children.isEmpty()) {
        nodes->AddNodeMode(children.front(), QStringLiteral("("), qnaInsert);
        nodes->AddNodeMode(lastGroup, QStringLiteral(")"), qnaInsert);
      } else if (!children.isEmpty() && parent && !Is(parent, RootMark)) {
        // A transition next to a comma reads correctly without brackets, as in "a,b-c". An
        // enumeration below another operator needs them, as in "a-(b,c)", while the list directly
        // below the root gets none.
        const bool commaNeighbour = Is(op->GetPrevSibling(), QStringLiteral(",")) ||
                                    Is(op->GetNextSibling(), QStringLiteral(","));
        if (mark == EnumMark || !commaNeighbour) {
          nodes->AddNodeMode(children.front(), QStringLiteral("("), qnaInsert);
          nodes->AddChild(op, QStringLiteral(")"));
        }
      }
    }
    // Clearing the mark is what ends the loop: each round removes one operator, by deleting or by
    // blanking it.
    op->SetText(QString());
  }
  QString text;
  for (TGClass_QuarloTreeNode* n = start; inSubtree(n); n = n->GetNext()) {
    const QString t = n->Text();
    if (IsOperatorText(t) && t != TransWrite) continue;
    if (t == TransWrite) text += u'-';
    else if (t == BlankMark) continue;  // a blank left over from the text writes nothing
    else text += t;
  }
  // One pair around the whole text is dropped, provided the first "(" is closed by the last ")".
  // "(a,b)" becomes "a,b"; in "(a),(b)" the depth is back to 0 at the third character, so the text
  // stays.
  if (text.startsWith(u'(') && text.endsWith(u')')) {
    int depth = 0;
    bool closedEarly = false;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
      if (text[i] == u'(') ++depth;
      else if (text[i] == u')') --depth;
      if (depth == 0) {
        closedEarly = true;
        break;
      }
    }
    if (!closedEarly) text = text.mid(1, text.size() - 2);
  }
  // Restoring comes last, so that brackets inside a quoted clear text did not take part in the
  // depth count above.
  return RestoreQuotedChars(text);
}

namespace {
std::atomic<quint64> g_TreeTextCopies{0};
}  // namespace

// Counts the copies made by WholeTreeText over all converters; it orders no other memory access,
// so relaxed access is enough.
quint64 TSEP3TreeConverterBase::TreeTextCopies() { return g_TreeTextCopies.load(std::memory_order_relaxed); }

// TreeToText destroys the structure it reads, so the work is done on a full copy and FTree stays
// usable. This costs a copy of the whole tree per call.
QString TSEP3TreeConverterBase::WholeTreeText() const {
  g_TreeTextCopies.fetch_add(1, std::memory_order_relaxed);
  TQuarloPtr<TG_Quarlo> copy = FTree->CreateRootClassCopy();
  return TreeToText(*static_cast<TQuarloTreeSEP3*>(copy.get()), nullptr);
}

// Builds one report line from a message text and an argument that may hold two parts, "a|b", split
// at the first "|". The form of the message decides how the parts are used, and the field's
// caption goes in front.
void TSEP3TreeConverterBase::AddConvertMessage(quint16 AMsgNo, const QString& AArg, QStringList& AList) const {
  QString s = ResStr(AMsgNo);
  if (s.contains(u'%')) {
    const qsizetype bar = AArg.indexOf(u'|');
    if (bar < 0) {
      s = FormatSafe(s, {ReadableConversionText(AArg)});
    } else {
      const QString a = AArg.left(bar);
      QString b = AArg.mid(bar + 1);
      // With one placeholder the first part becomes a prefix: "a|b" and the text "x %s" give "a: x
      // b". The count includes every "%" character, so a literal "%%" also counts.
      if (s.count(u'%') == 1) {
        s = ReadableConversionText(a) + QStringLiteral(": ") + FormatSafe(s, {ReadableConversionText(b)});
      } else {
        b = IsOperatorText(b) ? OperatorCaption(b) : ReadableConversionText(b);
        s = FormatSafe(s, {ReadableConversionText(a), b});
      }
    }
  } else if (AArg != RootMark) {
    // A message without placeholders gets the argument in front; the bare root mark says nothing
    // to a reader and is left out.
    s = ReadableConversionText(AArg) + QStringLiteral(": ") + s;
  }
  AList << DictionaryCaption(FDictionary) + s;
}

// Builds the report of the layer and has a side effect: KlarList and ActList are emptied once
// written, while ErrList is kept. A second call therefore repeats the errors but no longer shows
// the other two blocks.
QString TSEP3TreeConverterBase::GetMessageText(const QString& AErrorMessage) {
  QString s = ConversionReportHead(OrgSchichtText());
  if (!AErrorMessage.isEmpty() || !ErrList.isEmpty()) {
    s += CRLF + CRLF + WithColon(QX_ReportErrors);
    if (!AErrorMessage.isEmpty()) s += CRLF + ReadableConversionText(AErrorMessage);
    if (!ErrList.isEmpty()) {
      s += CRLF;
      for (const QString& line : std::as_const(ErrList)) s += ReadableConversionText(line) + CRLF;
    }
  }
  const auto block = [&](quint16 heading, QStringList& lines) {
    if (lines.isEmpty()) return;
    s += ConversionReportHeading(heading);
    for (const QString& line : std::as_const(lines)) s += ReadableConversionText(line) + CRLF;
    lines.clear();
  };
  block(QX_ReportKlar, KlarList);
  block(QX_ReportActions, ActList);
  return s;
}

// --- code look-ups ------------------------------------------------------------------------

namespace {
// An enumeration or transition stands for its first member.
TGClass_QuarloTreeNode* Representative(TGClass_QuarloTreeNode* ANode) {
  return (Is(ANode, EnumMark) || Is(ANode, TransMark)) && ANode->GetFirstChild() ? ANode->GetFirstChild() : ANode;
}

// Before ADest among its siblings (a move among the same siblings from before ADest would
// end behind it).
void MoveBefore(TGClass_QuarloTreeNode* ANode, TGClass_QuarloTreeNode* ADest) {
  if (ANode == ADest) return;
  ANode->MoveTo(ADest, qnaInsert);
  // If the first move ended behind ADest, the two are now neighbours and ADest is moved behind
  // ANode: among A, B, C, placing A before C gives B, C, A and then B, A, C.
  if (ANode->GetPrevSibling() == ADest) ADest->MoveTo(ANode, qnaInsert);
}
}  // namespace

// Null means no node, or a text not found as a code. An enumeration or transition is judged by its
// first member, so the other members have no influence on the result.
const TGClass_DictionaryCode* TSEP3TreeConverterBase::DictCodeOf(TGClass_QuarloTreeNode* ANode,
                                                                 const QString& AAlterDict) {
  TGClass_QuarloTreeNode* n = Representative(ANode);
  if (!n) return nullptr;
  TSEP3_NodeCodeInfo info;
  info.AlterDict = AAlterDict;
  if (!FTree->GetNodeCodeInfo(n, info) || !info.CodeFound) return nullptr;
  return info.DictCode;
}

QString TSEP3TreeConverterBase::CodeTextOf(TGClass_QuarloTreeNode* ANode) {
  TGClass_QuarloTreeNode* n = Representative(ANode);
  if (!n) return QString();
  TSEP3_NodeCodeInfo info;
  // The return value is not needed: when the look-up leaves no code, the plain text of the node
  // serves instead.
  FTree->GetNodeCodeInfo(n, info);
  return info.TheCode.isEmpty() ? n->Text() : info.TheCode;
}

bool TSEP3TreeConverterBase::NodeCodeHasTypeInDict(const QString& ADictDesc, TGClass_QuarloTreeNode* ANode,
                                                   const QString& ATypeName, int ATypeListNr) {
  return ANode && CodeHasTypeInDict(ADictDesc, CodeTextOf(ANode), ATypeName, ATypeListNr);
}

bool TSEP3TreeConverterBase::NodeHasCodeTypeIn(TGClass_QuarloTreeNode* ANode, const QString& ADictDesc,
                                               const QString& ATypeName) {
  if (!ADictDesc.isEmpty() && !LoadedDictionaryByDescriptor(ADictDesc)) return false;
  return NodeCodeHasTypeInDict(ADictDesc, ANode, ATypeName, 0);
}

bool TSEP3TreeConverterBase::NodeCodeHasAnyTypeInDict(const QString& ADictDesc, TGClass_QuarloTreeNode* ANode,
                                                      const QStringList& ATypeNames, int ATypeListNr) {
  for (const QString& type : ATypeNames)
    if (NodeCodeHasTypeInDict(ADictDesc, ANode, type, ATypeListNr)) return true;
  return false;
}

bool TSEP3TreeConverterBase::NodeCodeExistsInDict(TGClass_QuarloTreeNode* ANode, const QString& ADictDesc) {
  const TGClass_Dictionary* d = LoadedDictionaryByDescriptor(ADictDesc.isEmpty() ? FDictionary : ADictDesc);
  if (!d || !ANode) return false;
  QChar fz = u' ';
  const QString code = CodeTextOf(ANode);
  return !code.isEmpty() && d->SEARCH_CODEExt(code, fz, nullptr) != nullptr;
}

// A text with a key is tested in that key's dictionary, not the current one: "P:fS" asks S3PETRO
// about "fS". One of the three number types in type list 2 is enough.
bool TSEP3TreeConverterBase::CodeAcceptsNumberAttribute(TGClass_QuarloTreeNode* ANode) {
  if (!ANode) return false;
  QString dictionary = FDictionary, code = CodeTextOf(ANode);
  if (NodeHasKeyPrefix(ANode)) {
    dictionary = KeyToDictionary(ANode->Text().left(2));
    code = ANode->Text().mid(2);
  }
  for (const char* type : {"grad", "tiefe", "zahl"})
    if (CodeHasTypeInDict(dictionary, code, QString::fromLatin1(type), 2)) return true;
  return false;
}

bool TSEP3TreeConverterBase::IsDepthInLayer(TGClass_QuarloTreeNode* ANode) {
  if (!IsDepthNode(ANode)) return false;
  bool ok = false;
  const double depth = ANode->Text().trimmed().toDouble(&ok);
  return ok && FTree->IsDepthInLayerBounds(depth);
}

// Applies to the first node of the group; its owner must accept depths. That the node itself is a
// number is not checked.
bool TSEP3TreeConverterBase::IsDepthAttribute(TGClass_QuarloTreeNode* ANode) {
  if (!IsFirstInAttributeGroup(ANode)) return false;
  TGClass_QuarloTreeNode* owner = ANode->ParentNode() ? ANode->ParentNode()->ParentNode() : nullptr;
  return owner && NodeCodeHasTypeInDict(QString(), owner, QStringLiteral("tiefe"), 2);
}

// The intensity type is looked up in S3PETRO whatever the current field is.
bool TSEP3TreeConverterBase::IsQuantityOrIntensity(TGClass_QuarloTreeNode* ANode, TGClass_QuarloTreeNode* AOther) {
  if (!ANode || !AOther || !FTree->IsSubLayerNode(ANode)) return false;
  return StartsWithQn(AOther) ||
         CodeHasTypeInDict(QStringLiteral("S3PETRO"), CodeTextOf(AOther), QStringLiteral("Attri_int"), 0);
}

// Goes back over the whole tree in tree order, so owners and codes in other branches count as well
// as siblings.
bool TSEP3TreeConverterBase::HasPreviousOfType(TGClass_QuarloTreeNode* ANode, const QString& ADictDesc,
                                               const QString& ATypeName) {
  for (TGClass_QuarloTreeNode* n = ANode ? ANode->GetPrev() : nullptr; n; n = n->GetPrev())
    if (!IsOperatorNode(n) && NodeCodeHasTypeInDict(ADictDesc, n, ATypeName, 0)) return true;
  return false;
}

namespace {
// The tree's main-component test on a node, a text with ":" tested by its part after the
// first ":" (the text is put back afterwards).
bool IsMainComponent(TQuarloTreeSEP3& ATree, TGClass_QuarloTreeNode* ANode) {
  const QString kept = ANode->Text();
  const qsizetype colon = kept.indexOf(u':');
  if (colon >= 0) ANode->SetText(kept.mid(colon + 1));
  const bool main = ATree.CheckTyp(ANode, QStringLiteral("29"));
  ANode->SetText(kept);
  return main;
}
}  // namespace

// Codes at any depth count, attributes included, so the result can exceed the number of top-level
// entries.
int TSEP3TreeConverterBase::CountMainComponents() {
  int count = 0;
  for (TGClass_QuarloTreeNode* n = FTree->Items()->GetFirstNode(); n; n = n->GetNext())
    if (!IsOperatorNode(n) && IsMainComponent(*FTree, n)) ++count;
  return count;
}

bool TSEP3TreeConverterBase::HasMainComponent() {
  for (TGClass_QuarloTreeNode* n = FTree->Items()->GetFirstNode(); n; n = n->GetNext())
    if (!IsOperatorNode(n) && IsMainComponent(*FTree, n)) return true;
  return false;
}

bool TSEP3TreeConverterBase::AttributeGroupHasMainComponent(TGClass_QuarloTreeNode* ANode) {
  if (!HasAttributeGroup(ANode)) return false;
  TGClass_QuarloTreeNode* start = ANode->GetFirstChild()->GetFirstChild();
  // Begins at the first member of a list, so that the level test below covers all members and what
  // hangs on them, and ends on leaving the list.
  if (Is(start, EnumMark) && start->GetFirstChild()) start = start->GetFirstChild();
  if (!start) return false;
  const int level = start->Level();
  for (TGClass_QuarloTreeNode* n = start; n && n->Level() >= level; n = n->GetNext())
    if (!IsOperatorNode(n) && IsMainComponent(*FTree, n)) return true;
  return false;
}

// The direction matters: AOwner is the code described and ANode the one describing it. Both have
// to be known codes in the dictionary used; an unknown one gives false.
bool TSEP3TreeConverterBase::IsAllowedAttributeOf(TGClass_QuarloTreeNode* AOwner, TGClass_QuarloTreeNode* ANode,
                                                  const QString& AAlterDict) {
  if (!AOwner || !ANode) return false;
  const TGClass_DictionaryCode* owner = DictCodeOf(AOwner, AAlterDict);
  const TGClass_DictionaryCode* code = DictCodeOf(ANode, AAlterDict);
  return owner && code && code->AllowedAttributeOf(owner);
}

// Climbs over groups, enumerations and transitions to the nearest real code. For a top-level entry
// the climb passes the root and ends at null, which gives false.
bool TSEP3TreeConverterBase::IsAllowedAttributeOfOwner(TGClass_QuarloTreeNode* ANode) {
  TGClass_QuarloTreeNode* owner = ANode ? ANode->ParentNode() : nullptr;
  while (owner && IsOperatorNode(owner)) owner = owner->ParentNode();
  return owner && IsAllowedAttributeOf(owner, ANode);
}

bool TSEP3TreeConverterBase::FirstAttributeAllowed(TGClass_QuarloTreeNode* ANode) {
  if (!HasAttributeGroup(ANode)) return false;
  TGClass_QuarloTreeNode* first = Representative(ANode->GetFirstChild()->GetFirstChild());
  return first && IsAllowedAttributeOf(ANode, first);
}

// Asks the reverse of FirstAttributeAllowed: is there a member of the group that ANode could
// describe? For "a(b)" it finds b when "b(a)" would be allowed. AFound is left as it was when
// nothing fits.
bool TSEP3TreeConverterBase::FindAllowedAttributeInGroup(TGClass_QuarloTreeNode* ANode,
                                                         TGClass_QuarloTreeNode*& AFound) {
  if (!HasAttributeGroup(ANode)) return false;
  for (TGClass_QuarloTreeNode* m = Representative(ANode->GetFirstChild()->GetFirstChild()); m;
       m = m->GetNextSibling())
    if (IsAllowedAttributeOf(m, ANode)) {
      AFound = m;
      return true;
    }
  return false;
}

// Looks for the code that ANode may describe. Codes of type "Attri_" or "Art_B" search among the
// following siblings, others among the preceding ones. Returns null when ANode is no known code or
// no candidate allows it.
TGClass_QuarloTreeNode* TSEP3TreeConverterBase::FindOwnerForAttribute(TGClass_QuarloTreeNode* ANode) {
  if (!ANode) return nullptr;
  TGClass_QuarloTreeNode* self = Representative(ANode);
  const bool forward = NodeHasCodeTypeIn(self, QString(), QStringLiteral("Attri_")) ||
                       NodeHasCodeTypeIn(self, QString(), QStringLiteral("Art_B"));
  TGClass_QuarloTreeNode* candidate = forward ? ANode->GetNextSibling() : ANode->GetPrevSibling();
  // With no sibling on that side the search goes up one level, to the enclosing list and then its
  // siblings. In "a,b" with a forward search for b, the list is tried and a is returned if it
  // allows b.
  if (!candidate) {
    TGClass_QuarloTreeNode* parent = ANode->ParentNode();
    candidate = Is(parent, TransMark) || Is(parent, EnumMark) ? parent : nullptr;
  }
  const TGClass_DictionaryCode* code = DictCodeOf(self, QString());
  if (!code) return nullptr;
  for (; candidate; candidate = forward ? candidate->GetNextSibling() : candidate->GetPrevSibling()) {
    const TGClass_DictionaryCode* owner = DictCodeOf(candidate, QString());
    if (!owner || !code->AllowedAttributeOf(owner)) continue;
    // The enumeration that holds the node is not its owner (the node would describe a list
    // it belongs to): its first member is, unless that is the node itself.
    if (Is(candidate, EnumMark) && ANode->HasAsParent(candidate)) {
      TGClass_QuarloTreeNode* first = candidate->GetFirstChild();
      if (first == ANode || ANode->HasAsParent(first)) continue;
      return first;
    }
    return candidate;
  }
  return nullptr;
}

// Searches below the preceding siblings, not the siblings themselves. Later hits replace earlier
// ones while the walk goes from near to far, so the result is the last match inside the farthest
// sibling that has one.
TGClass_QuarloTreeNode* TSEP3TreeConverterBase::FindTypedInPreviousSiblings(TGClass_QuarloTreeNode* ANode,
                                                                            const QString& ATypeName) {
  TGClass_QuarloTreeNode* found = nullptr;
  for (TGClass_QuarloTreeNode* s = ANode ? ANode->GetPrevSibling() : nullptr; s; s = s->GetPrevSibling()) {
    TGClass_QuarloTreeNode* first = s->GetFirstChild();
    if (!first) continue;
    const int level = first->Level();
    for (TGClass_QuarloTreeNode* n = first; n && n->Level() >= level; n = n->GetNext())
      if (!IsOperatorNode(n) && NodeCodeHasTypeInDict(QString(), n, ATypeName, 2)) found = n;
  }
  return found;
}

// A swap is refused in one case: in a sub layer, when the owner is the main rock and also the
// first code of the tree.
bool TSEP3TreeConverterBase::NeedsKeySwap(TLayerType ALayerType, TGClass_QuarloTreeNode*,
                                          TGClass_QuarloTreeNode* AOwner, const QString& AMainRock) const {
  if (ALayerType != ltSubLayer) return true;
  return !(AOwner && AOwner->Text() == AMainRock && IsFirstCodeNode(AOwner));
}

// --- further restructuring ----------------------------------------------------------------

void TSEP3TreeConverterBase::AddToEnumeration(TGClass_QuarloTreeNode* ANode, TGClass_QuarloTreeNode* AOther) {
  // A node cannot be put into itself or its own subtree, so such pairs are ignored.
  if (!ANode || !AOther || ANode == AOther || AOther->HasAsParent(ANode) || ANode->HasAsParent(AOther)) return;
  TGClass_QuarloTreeNode* group = nullptr;
  TGClass_QuarloTreeNode* parent = ANode->ParentNode();
  // The list directly below the root (level 1) is the description itself and is not joined here; a
  // member of it gets a list of its own further down.
  if (!Is(ANode, EnumMark) && Is(parent, EnumMark) && parent->Level() > 1) {
    if (FTree->HasAttribut(ANode, group) && group)
      MoveBefore(AOther, group);
    else
      AOther->MoveTo(parent, qnaAddChild);
    return;
  }
  if (!Is(ANode, EnumMark)) {
    TGClass_QuarloTreeNode* list = FTree->Items()->AddNodeMode(ANode, EnumMark, qnaInsert);
    ANode->MoveTo(list, qnaAddChild);
    AOther->MoveTo(list, qnaAddChild);
    // The attributes go to the end of the new list and now describe both members: "a(x)" and b
    // become "(a,b)(x)". Moving them before AOther would put a member behind the group.
    if (FTree->HasAttribut(ANode, group) && group) group->MoveTo(list, qnaAddChild);
    return;
  }
  if (FTree->HasAttribut(ANode, group) && group && group->ParentNode() == ANode)
    MoveBefore(AOther, group);
  else
    AOther->MoveTo(ANode, qnaAddChild);
}

void TSEP3TreeConverterBase::AttachAndCollect(TGClass_QuarloTreeNode* AOwner, TGClass_QuarloTreeNode* ANode) {
  if (!AOwner || !ANode) return;
  // A member of a transition takes the whole transition along, so the other members are not left
  // behind.
  TGClass_QuarloTreeNode* attached = Is(ANode->ParentNode(), TransMark) ? ANode->ParentNode() : ANode;
  AttachAttribute(AOwner, attached);
  if (!IsPetH(AOwner)) return;
  // A tree holds finitely many nodes: each round moves one main rock into the enumeration.
  int guard = 0;
  for (TGClass_QuarloTreeNode* n = AOwner->GetNextSibling(); n && IsPetH(n) && guard < 10000; ++guard) {
    AddToEnumeration(AOwner, n);
    // The owner now stands inside the list, so its next sibling is no longer the next candidate.
    // The attribute closes that list, and the node after it in tree order is the one to test.
    n = attached->GetNext();
  }
}

// Makes ANode an attribute of the node that follows it in tree order and removes the operator
// around that node: "a-b" becomes "b(a)". Nothing happens when the next node is ANode's own child
// or stands directly below the root.
void TSEP3TreeConverterBase::AttachToNextAsAttribute(TGClass_QuarloTreeNode* ANode) {
  TGClass_QuarloTreeNode* next = ANode ? ANode->GetNext() : nullptr;
  if (!next || next->HasAsParent(ANode)) return;
  TGClass_QuarloTreeNode* parent = next->ParentNode();
  if (!parent || Is(parent, RootMark)) return;
  // Read before the new group is added, since afterwards it could no longer be told whether the
  // node had children of its own.
  TGClass_QuarloTreeNode* earlierFirst = next->GetFirstChild();
  TGClass_QuarloTreeNode* group = FTree->Items()->AddChild(next, AttMark);
  ANode->MoveTo(group, qnaAddChild);
  next->MoveTo(parent, qnaInsert);
  parent->Delete();
  TGClass_QuarloTreeNode* result = next;
  if (next->GetNextSibling()) {
    TGClass_QuarloTreeNode* list = FTree->Items()->AddNodeMode(next, EnumMark, qnaInsert);
    // The siblings are collected first, because each move changes the chain GetNextSibling
    // follows.
    QList<TGClass_QuarloTreeNode*> following;
    for (TGClass_QuarloTreeNode* s = next->GetNextSibling(); s; s = s->GetNextSibling()) following << s;
    next->MoveTo(list, qnaAddChild);
    for (TGClass_QuarloTreeNode* s : following) s->MoveTo(list, qnaAddChild);
    TGClass_QuarloTreeNode* first = earlierFirst ? earlierFirst : group;
    if (first->ParentNode() == next) first->MoveTo(list, qnaAddChild);
    result = list;
  }
  if (TGClass_QuarloTreeNode* owner = FindOwnerForAttribute(result)) AttachAttribute(owner, result);
}

void TSEP3TreeConverterBase::SwapWithPrevious(TGClass_QuarloTreeNode* ANode, TGClass_QuarloTreeNode* AFound) {
  if (!ANode || !AFound || AFound == ANode || ANode->HasAsParent(AFound)) return;
  TGClass_QuarloTreeNode* prev = AFound->GetPrev();
  if (!prev) return;
  // Levels and predecessor describe the old position of AFound and are needed after it has moved,
  // so they are read first.
  const int foundLevel = AFound->Level(), prevLevel = prev->Level();
  MoveBefore(AFound, ANode);
  // The attributes stay at the place in front: they pass from ANode to the code that now stands
  // there.
  if (HasAttributeGroup(ANode)) ANode->GetFirstChild()->MoveTo(AFound, qnaAddChild);
  // ANode goes to AFound's former surroundings: among the siblings of the predecessor, or as first
  // child when the predecessor was the parent. In other cases it stays behind AFound.
  if (!ANode->HasAsParent(prev) && prev != ANode) {
    if (foundLevel == prevLevel)
      ANode->MoveTo(prev, qnaAdd);
    else if (foundLevel == prevLevel + 1 && !prev->HasAsParent(ANode))
      ANode->MoveTo(prev, qnaAddChildFirst);
  }
  ActList << DictionaryCaption(FDictionary) + ResStrFmt(QX_SwappedKeys, {AFound->Text(), ANode->Text()});
}

// Joins two layer-type codes into ANode's text, in whichever direction S3SART allows, trying
// "ANode(AOther)" first. AOther stays in the tree; when the result is true, the caller has to deal
// with it.
bool TSEP3TreeConverterBase::MergeLayerTypeCodes(TGClass_QuarloTreeNode* ANode, TGClass_QuarloTreeNode* AOther) {
  const QString sart = QStringLiteral("S3SART");
  if (IsAllowedAttributeOf(ANode, AOther, sart)) {
    ANode->SetText(ANode->Text() + u'(' + AOther->Text() + u')');
    return true;
  }
  if (IsAllowedAttributeOf(AOther, ANode, sart)) {
    ANode->SetText(AOther->Text() + u'(' + ANode->Text() + u')');
    return true;
  }
  return false;
}

// Replaces a node whose text holds a whole expression by the subtree that text parses to. A text
// without "(", "-" or "," is a single code and is left alone, as is one whose parse yields no
// description.
void TSEP3TreeConverterBase::ReparseNode(TGClass_QuarloTreeNode* ANode) {
  if (!ANode) return;
  const QString text = ANode->Text();
  if (!text.contains(u'(') && !text.contains(u'-') && !text.contains(u',')) return;
  auto temp = TQuarloTreeSEP3::CreateRoot();
  temp->CreateTreeSEP3(FDictionary, text, 0, 0, false);
  TGClass_QuarloTreeNode* description = temp->DescriptionNode();
  TGClass_QuarloTreeNode* top = description ? description->GetFirstChild() : nullptr;
  if (!top) return;
  // A list inside a list is dissolved: its members become members of the outer enumeration. ANode
  // itself takes over the first one, so the caller's pointer stays valid.
  if (Is(top, EnumMark) && Is(ANode->ParentNode(), EnumMark) && top->GetFirstChild()) {
    TGClass_QuarloTreeNode* first = top->GetFirstChild();
    for (TGClass_QuarloTreeNode* m = first->GetNextSibling(); m; m = m->GetNextSibling())
      FTree->Items()->AddNodeMode(ANode, QString(), qnaInsert)->AssignClass(m);
    ANode->AssignClass(first);
    return;
  }
  ANode->AssignClass(top);
}
