/*
 * Builds a tree from the coded text of a layer field, checks it against the loaded dictionaries
 * and words the faults found. The text is first rewritten so that the inherited formula parser
 * sees the dictionary's delimiters as operators; the parsed tree is then normalised to a root,
 * enumerations, transitions, codes, and attribute nodes below what they describe. The checks rely
 * on that shape, run in a fixed order and stop at the first fault, returned as a node plus numbers
 * in a TTG_ValidInfo. The message functions need the same tree, because they look up the related
 * node in it.
 */
#include "ground/description/Quarlo_TreeSEP3.h"

#include <QStringList>
#include <algorithm>

#include "base/NumberText.h"
#include "base/StringList.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "objectmodel/Quarlo.Collections.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objectmodel/TG_ValueLists.h"

using namespace SEP3Chars;

namespace {

const QString kS3PETRO = QStringLiteral("S3PETRO");
const QString kS3SART = QStringLiteral("S3SART");

bool SameDesc(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString Str(QChar c) { return QString(c); }

// The next node in depth-first pre-order, nullptr at the end.
TGClass_QuarloTreeNode* NextPre(const TGClass_QuarloTreeNode* n) {
  // The climb below goes on to the top of the tree and does not stop at the node where a walk
  // began, so a walk over part of the tree needs Within as its bound.
  if (TGClass_QuarloTreeNode* c = n->GetFirstChild()) return c;
  for (const TGClass_QuarloTreeNode* p = n; p; p = p->ParentNode())
    if (TGClass_QuarloTreeNode* s = p->GetNextSibling()) return s;
  return nullptr;
}

// The next node after the subtree of n.
TGClass_QuarloTreeNode* NextAfterSubtree(const TGClass_QuarloTreeNode* n) {
  for (const TGClass_QuarloTreeNode* p = n; p; p = p->ParentNode())
    if (TGClass_QuarloTreeNode* s = p->GetNextSibling()) return s;
  return nullptr;
}

bool Within(const TGClass_QuarloTreeNode* n, const TGClass_QuarloTreeNode* top) {
  return n && (n == top || n->HasAsParent(top));
}

void ListToIds(const TGClass_IDList* l, std::vector<quint32>& v) {
  v.clear();
  for (qsizetype i = 0; l && i < l->Count(); ++i) v.push_back(l->GetID(i));
}

bool Has(const std::vector<quint32>& v, quint32 n) { return std::find(v.begin(), v.end(), n) != v.end(); }

// Counts the characters after the first dot, digits or not: "1.255" gives 3, "12" gives 0.
int DecimalsAfterFirstDot(const QString& t) {
  const qsizetype p = t.indexOf(u'.');
  return p < 0 ? 0 : int(t.size() - p - 1);
}

using TRecords = std::vector<std::unique_ptr<TSEP3_NodeCodeInfo>>;

}  // namespace

// ---------------------------------------------------------------------------------------
// The record

TSEP3_NodeCodeInfo::TSEP3_NodeCodeInfo() : Restriction(std::make_unique<TDictionaryQueryRestriction>()) {}
TSEP3_NodeCodeInfo::~TSEP3_NodeCodeInfo() = default;

// Keeps a pointer to Code, so the dictionary's code must outlive the record, but copies its three
// number lists. A code without type information gets empty lists and TypOK false.
void TSEP3_NodeCodeInfo::SetDictCode(const TGClass_DictionaryCode& Code) {
  DictCode = &Code;
  CodeFound = true;
  const TGClass_DictionaryCodeTypes* t = Code.CodeTypes();
  ListToIds(t ? t->Types() : nullptr, Types);
  ListToIds(t ? t->Transitions() : nullptr, Transitions);
  ListToIds(t ? t->Attributes() : nullptr, Attributes);
  TypOK = !Types.empty();
}

// Compares by type option, not by type number: the dictionary named in DicDesc turns each number
// of Types into its option. HasTypeNumber compares the numbers themselves. When that dictionary is
// not loaded the answer is false.
bool TSEP3_NodeCodeInfo::NormTypeInCodeTypeList(quint32 NormType) const {
  if (!TypOK) return false;
  TGClass_Dictionary* d = LoadedDictionaryByDescriptor(DicDesc);
  if (!d) return false;
  for (quint32 n : Types)
    if (d->TYPES_GetTypeOptionOfType(n) == NormType) return true;
  return false;
}

bool TSEP3_NodeCodeInfo::HasTypeNumber(quint32 Number) const { return Has(Types, Number); }
bool TSEP3_NodeCodeInfo::HasTransitionNumber(quint32 Number) const { return Has(Transitions, Number); }
bool TSEP3_NodeCodeInfo::HasAttributeNumber(quint32 Number) const { return Has(Attributes, Number); }

// ---------------------------------------------------------------------------------------
// Construction and building

void TQuarloTreeSEP3::InitRuntime() {
  TQuarlo_FormelTree::InitRuntime();
  FunctionList->Clear();
  SetExpression(QString());
  QuarloType = QuarloFormulaType::Empty;
  CurrentNumberUnit = NumberUnitMeter;
  NumberFormat = FormatSettings();
}

void TQuarloTreeSEP3::SetOpNames() {
  // Slot 0 is empty and the slots not set below get Unused, a character CreateTreeSEP3 replaces in
  // its input, so no text can match them. The three markers are the node texts Normalise and the
  // checks look for.
  for (int k = 0; k <= OpCount; ++k) OpName[size_t(k)] = k == 0 ? QString() : Str(Unused);
  OpName[2] = Str(Trans);
  OpName[3] = Str(Bracket);
  OpName[12] = Str(Enum);
}

// Gives the Root node after a successful build: CreateTreeSEP3 adds it behind the parsed
// expression and then moves that expression below it, which leaves it as the first top-level node.
TGClass_QuarloTreeNode* TQuarloTreeSEP3::DescriptionNode() const {
  TGClass_QuarloTreeNodes* items = Items();
  return items ? items->Node(0) : nullptr;
}

void TQuarloTreeSEP3::CreateTreeSEP3(const QString& ADefDict, const QString& Inhalt, double AOK, double AUK,
                                     bool AIsSubLayer) {
  QString text = Inhalt;
  while (!text.isEmpty() && text.back() == u' ') text.chop(1);
  // Leaving here, or below for a missing dictionary, keeps the members as they were. If
  // OriExpression is still empty, CheckSyntaxSEP3 reports no fault.
  if (text.isEmpty()) return;
  TGClass_Dictionary* dict = LoadedDictionaryByDescriptor(ADefDict);
  if (!dict || !dict->Description()) return;
  DefDict = ADefDict;
  QuarloType = QuarloFormulaType::SEP3Syntax;
  // The text is kept as entered, without trailing blanks. CheckDelimiters and
  // GenerateDelimiterInfo read it because the rewriting below loses the difference between "+",
  // "/" and "-".
  OriExpression = text;
  OK = AOK;
  UK = AUK;
  IsSubLayer = AIsSubLayer;
  FTooLongOrDeep = false;
  FNodeCharsReplaced = false;
  const QString delims = dict->Description()->Delimiters();
  QString work = text;
  if (delims.contains(u'+')) work.replace(u'+', u'-');
  if (delims.contains(u'/')) work.replace(u'/', u'-');
  // A character the dictionary does not list as a delimiter must not act as an operator. It is
  // swapped for a letter the parser takes as plain text, and the end of Normalise swaps it back:
  // without "-" among the delimiters, "a-b" stays one node.
  const bool open = delims.contains(u'('), close = delims.contains(u')');
  const bool comma = delims.contains(u','), minus = delims.contains(u'-');
  QString enc;
  // Twice the size is enough: a bracket becomes two characters, and "()" grows from two to four.
  enc.reserve(work.size() * 2);
  for (qsizetype i = 0; i < work.size(); ++i) {
    const QChar c = work[i];
    if (c == u' ') enc += Blank;
    else if (c == u'(') {
      if (open) {
        enc += Bracket;
        enc += u'(';
        // An empty pair gets a Blank as its content, so that the bracket has an operand and
        // CheckBrackets does not meet an empty node.
        if (i + 1 < work.size() && work[i + 1] == u')') enc += Blank;
      } else enc += QChar(u'\u00C5');
    } else if (c == u')') enc += close ? QChar(u')') : QChar(u'\u00C6');
    else if (c == u',') enc += comma ? Enum : QChar(u'\u00C8');
    else if (c == u'-') enc += minus ? QChar(u'-') : QChar(u'\u00C7');
    // The operator name of the unused slots and the C1 control characters (the tree's own
    // markers among them) never come from the text.
    else if (c == Unused || (c.unicode() >= 0x80 && c.unicode() <= 0x9F)) enc += QChar(u'\uFFFD');
    else enc += c;
  }
  SetExpression(enc);
  TGClass_QuarloTreeNodes* items = Items();
  if (!items) return;
  // The partly built tree is thrown away and replaced by a bare root, which gives CheckSyntaxSEP3
  // a node to return together with the flag.
  if (BuildError() == 6) {
    items->FreeAll();
    FTooLongOrDeep = true;
    items->AddChild(nullptr, Str(Root));
    return;
  }
  // The parsed top must be fetched before the root is added and moved afterwards, so that it ends
  // up as the root's child.
  TGClass_QuarloTreeNode* top = items->Node(0);
  TGClass_QuarloTreeNode* root = items->AddChild(nullptr, Str(Root));
  if (top) top->MoveTo(root, qnaAddChild);
  Normalise();
}

void TQuarloTreeSEP3::Normalise() {
  TGClass_QuarloTreeNode* root = DescriptionNode();
  if (!root) return;
  // Passes 1 and 2: nested enumerations / transitions are merged into their parent.
  for (const QChar kind : {Enum, Trans}) {
    const QString k = Str(kind);
    // A transition holding (transition of a, b) and c becomes one holding a, b, c: the inner
    // operands move to the place of the nested node, which is then deleted. The search restarts
    // after each merge, because the operands moved up may be of the same kind again.
    for (TGClass_QuarloTreeNode* n = root; n; n = NextPre(n)) {
      if (n->Text() != k) continue;
      for (;;) {
        TGClass_QuarloTreeNode* nested = nullptr;
        for (TGClass_QuarloTreeNode* c = n->GetFirstChild(); c; c = c->GetNextSibling())
          if (c->Text() == k) {
            nested = c;
            break;
          }
        if (!nested) break;
        while (TGClass_QuarloTreeNode* g = nested->GetFirstChild()) g->MoveTo(nested, qnaInsert);
        nested->Delete();
      }
    }
  }
  const QString bracket = Str(Bracket);
  // Pass 3: an empty first operand of a bracket goes.
  for (TGClass_QuarloTreeNode* n = root; n; n = NextPre(n)) {
    if (n->Text() != bracket) continue;
    TGClass_QuarloTreeNodes* kids = n->Items();
    while (kids && kids->Count() >= 2 && kids->Node(0)->Text().isEmpty()) kids->Node(0)->Delete();
  }
  // Pass 4: a bracket with one operand is that operand.
  for (TGClass_QuarloTreeNode* n = root; n;) {
    if (n->Text() == bracket && n->Items() && n->Items()->Count() == 1) {
      // With the operands "" and a, pass 3 leaves only a, which now takes the bracket's place. It
      // is moved out before the bracket is deleted, and the walk goes on from it because n is gone
      // and the operand may be a bracket too.
      TGClass_QuarloTreeNode* child = n->GetFirstChild();
      child->MoveTo(n, qnaInsert);
      n->Delete();
      n = child;
      continue;
    }
    n = NextPre(n);
  }
  // Pass 5: a bracket with two or more operands: the first is the code, the others its
  // attribute.
  for (TGClass_QuarloTreeNode* n = root; n;) {
    if (n->Text() == bracket && n->Items() && n->Items()->Count() >= 2) {
      // A bracket of a, b, c becomes a with an Att child holding b and c. All later operands have
      // to move before the code itself does, since they are found as its siblings. The walk then
      // looks at the code again, in case it is a bracket.
      TGClass_QuarloTreeNode* code = n->GetFirstChild();
      TGClass_QuarloTreeNode* att = Items()->AddChild(code, Str(Att));
      while (TGClass_QuarloTreeNode* rest = code->GetNextSibling()) rest->MoveTo(att, qnaAddChild);
      code->MoveTo(n, qnaInsert);
      n->Delete();
      n = code;
      continue;
    }
    n = NextPre(n);
  }
  // Puts back the delimiters that CreateTreeSEP3 had hidden from the parser. This comes last, when
  // the structure no longer depends on these characters.
  for (TGClass_QuarloTreeNode* n = root; n; n = NextPre(n)) {
    QString t = n->Text();
    bool changed = false;
    for (auto [from, to] : {std::pair{u'\u00C5', u'('}, {u'\u00C6', u')'}, {u'\u00C7', u'-'}, {u'\u00C8', u','}}) {
      if (t.contains(QChar(from))) {
        t.replace(QChar(from), QChar(to));
        changed = true;
      }
    }
    if (changed) n->SetText(t);
  }
}

// ---------------------------------------------------------------------------------------
// Structure queries

bool TQuarloTreeSEP3::NodeIsAttributChar(const TGClass_QuarloTreeNode* ANode) const {
  // Accepts the marker in its three states: as built, renamed while CheckAttributes runs, and as
  // display text after ReplaceNodeChars.
  if (!ANode) return false;
  const QString t = ANode->Text();
  return t == Str(Att) || t == Str(AttCheck) || (FNodeCharsReplaced && t == ResStr(4044));
}

bool TQuarloTreeSEP3::IsAttribut(const TGClass_QuarloTreeNode* ANode) const { return CountParentAtt(ANode) > 0; }

// Counts only the nodes above, not ANode itself. In a(b(c)) the code a gives 0, b gives 1 and c
// gives 2.
int TQuarloTreeSEP3::CountParentAtt(const TGClass_QuarloTreeNode* ANode) const {
  int n = 0;
  for (const TGClass_QuarloTreeNode* p = ANode ? ANode->ParentNode() : nullptr; p; p = p->ParentNode())
    if (NodeIsAttributChar(p)) ++n;
  return n;
}

// Looks for Att alone, so an attribute node that CheckAttributes has renamed is not found here.
// AttNode is nullptr when the answer is false.
bool TQuarloTreeSEP3::HasDirectAttribut(const TGClass_QuarloTreeNode* ANode, TGClass_QuarloTreeNode*& AttNode) const {
  AttNode = nullptr;
  for (TGClass_QuarloTreeNode* c = ANode ? ANode->GetFirstChild() : nullptr; c; c = c->GetNextSibling())
    if (c->Text() == Str(Att)) {
      AttNode = c;
      return true;
    }
  return false;
}

bool TQuarloTreeSEP3::HasAttribut(const TGClass_QuarloTreeNode* ANode, TGClass_QuarloTreeNode*& AttNode) const {
  if (HasDirectAttribut(ANode, AttNode)) return true;
  const TGClass_QuarloTreeNode* p = ANode ? ANode->ParentNode() : nullptr;
  // An attribute of a whole enumeration or transition counts for its members too: in (a,b)(c) both
  // a and b have the attribute c.
  if (p && (p->Text() == Str(Enum) || p->Text() == Str(Trans))) return HasDirectAttribut(p, AttNode);
  return false;
}

// The attribute node itself is still visited; what lies below it is passed over.
TGClass_QuarloTreeNode* TQuarloTreeSEP3::DoNextSkipAtt(const TGClass_QuarloTreeNode* ANode) const {
  if (!ANode) return nullptr;
  const QString t = ANode->Text();
  if (t == Str(Att) || t == Str(AttCheck)) return NextAfterSubtree(ANode);
  return NextPre(ANode);
}

// Collects the codes below Start, without Start, in text order. Attributes of those codes are left
// out, but when Start is an attribute node its own codes are taken, since the walk begins at its
// first child.
void TQuarloTreeSEP3::CollectCodes(TGClass_QuarloTreeNode* Start, TRecords& Records, bool MarkTransitions) {
  for (TGClass_QuarloTreeNode* n = Start ? Start->GetFirstChild() : nullptr; n && Within(n, Start);
       n = DoNextSkipAtt(n)) {
    // Nested transitions are judged together with the outer one, so they are renamed here and
    // CheckTransitions does not take them up a second time.
    if (MarkTransitions && n->Text() == Str(Trans)) n->SetText(Str(TransCheck));
    auto r = std::make_unique<TSEP3_NodeCodeInfo>();
    if (GetNodeCodeInfo(n, 0, TWB_WhatText::Klartext, *r)) Records.push_back(std::move(r));
  }
}

// The records kept are released into CodeList, and the one for ExcludeThisNode is freed on return.
void TQuarloTreeSEP3::GetSubCodeList(TGClass_QuarloTreeNode* ParentNode, const TGClass_QuarloTreeNode* ExcludeThisNode,
                                     TQuarloObjectCollection& CodeList) {
  TRecords records;
  CollectCodes(ParentNode, records, false);
  for (auto& r : records)
    if (r->Node != ExcludeThisNode) CodeList.Add(r.release());
}

// Nodetyp is either one of four markers, compared with the node's text, or a type number such as
// "86", looked up among the types of the node's code. Any other text gives false.
bool TQuarloTreeSEP3::CheckTyp(TGClass_QuarloTreeNode* ANode, const QString& Nodetyp) {
  if (!ANode) return false;
  if (Nodetyp == Str(Enum) || Nodetyp == Str(Trans) || Nodetyp == Str(Att) || Nodetyp == Str(Root))
    return ANode->Text() == Nodetyp;
  bool ok = false;
  const uint number = Nodetyp.toUInt(&ok);
  if (!ok) return false;
  TSEP3_NodeCodeInfo r;
  return GetNodeCodeInfo(ANode, r) && r.TypOK && r.HasTypeNumber(number);
}

// Tests the node's code against S3SART, where it must have type 86. If the node was also found as
// a code of its own dictionary, it must have the type Attri_A or Attri_B there as well.
bool TQuarloTreeSEP3::IsSubLayerNode(TGClass_QuarloTreeNode* ANode) {
  TGClass_Dictionary* sart = LoadedDictionaryByDescriptor(kS3SART);
  if (!sart || !ANode) return false;
  TSEP3_NodeCodeInfo r;
  if (!GetNodeCodeInfo(ANode, r)) return false;
  if (r.HasSZ && !SameDesc(r.DicDesc, kS3PETRO)) return false;
  QString code = ANode->Text();
  // The two leading characters go when HasSZ is set, and then one closing digit from 1 to 5:
  // "abc3" is looked up as "abc". A code of one character is kept whole.
  if (r.HasSZ) code = code.mid(2);
  if (code.size() > 1 && code.back() >= u'1' && code.back() <= u'5') code.chop(1);
  QChar fz = u' ';
  TGClass_DictionaryCode* c = sart->SEARCH_CODEExt(code, fz, nullptr);
  if (!c || !c->HasTypeID(86)) return false;
  if (!r.CodeFound || r.TheType != sct_Code) return true;
  TGClass_Dictionary* own = LoadedDictionaryByDescriptor(r.DicDesc);
  if (!own) return true;
  const quint32 a = own->TYPES_GetTypeID(QStringLiteral("Attri_A")), b = own->TYPES_GetTypeID(QStringLiteral("Attri_B"));
  return (a && r.HasTypeNumber(a)) || (b && r.HasTypeNumber(b));
}

void TQuarloTreeSEP3::ReplaceNodeChars(bool) {
  // From here on the markers are display texts, so the checks, which compare with the markers,
  // have to run before this call. The flag lets NodeIsAttributChar still recognise attribute
  // nodes.
  FNodeCharsReplaced = true;
  const QString texts[][2] = {{Str(Root), ResStr(4041)}, {Str(Enum), ResStr(4042)}, {Str(Trans), ResStr(4043)},
                              {Str(Att), ResStr(4044)},  {Str(Blank), ResStr(2651)}};
  for (TGClass_QuarloTreeNode* n = DescriptionNode(); n; n = NextPre(n)) {
    const QString t = n->Text();
    for (const auto& p : texts)
      if (t == p[0]) {
        n->SetText(p[1]);
        break;
      }
    // A blank inside a code is shown as a blank, never as the control character.
    if (n->Text().contains(Blank)) n->SetText(QString(n->Text()).replace(Blank, u' '));
  }
}

// Walks the nodes in text order and finds each code in the original text behind the previous one;
// what lies between decides StateIndex. In "a+b(c)", with all three as codes, a gets 4, b gets 3
// for the "+" and c gets 4 for the bracket. A code that is not found keeps its StateIndex, and the
// position stays.
void TQuarloTreeSEP3::GenerateDelimiterInfo() {
  qsizetype pos = 0;
  for (TGClass_QuarloTreeNode* n = DescriptionNode(); n; n = NextPre(n)) {
    TSEP3_NodeCodeInfo r;
    if (!GetNodeCodeInfo(n, 0, TWB_WhatText::SEP, r)) continue;
    QString text = n->Text();
    text.replace(Blank, u' ');
    const qsizetype at = OriExpression.indexOf(text, pos);
    if (at < 0) continue;
    const QString between = OriExpression.mid(pos, at - pos);
    if (between == QLatin1String(",")) n->StateIndex = 1;
    else if (between == QLatin1String("-")) n->StateIndex = 2;
    else if (between == QLatin1String("+")) n->StateIndex = 3;
    else if (between == QLatin1String("/")) n->StateIndex = 5;
    else n->StateIndex = 4;
    pos = at + text.size();
  }
}

// ---------------------------------------------------------------------------------------
// Checks

TGClass_QuarloTreeNode* TQuarloTreeSEP3::CheckSyntax(const QString& DictionaryDesc, bool, const QString& Inhalt,
                                                     TTG_ValidInfo& ValidInfo) {
  CreateTree(DictionaryDesc, Inhalt, ValidInfo.InLayerTop, ValidInfo.InLayerBottom, ValidInfo.InLayerSubLayer);
  return CheckSyntaxSEP3(ValidInfo, 0);
}

// Returns the node at fault or nullptr. Delimiters and brackets come first, then the single codes,
// then the rules between codes, which use the type lists of the codes. Each step runs only if
// those before it found nothing, so the numbers in ValidInfo belong to one fault.
TGClass_QuarloTreeNode* TQuarloTreeSEP3::CheckSyntaxSEP3(TTG_ValidInfo& ValidInfo, int ACheckOptions) {
  ValidInfo.ErrorNumber = 0;
  ValidInfo.ErrorNumber2 = 0;
  ValidInfo.ErrorExtInfo.clear();
  TGClass_QuarloTreeNode* root = DescriptionNode();
  if (OriExpression.isEmpty() || !root) return nullptr;
  if (FTooLongOrDeep) {
    ValidInfo.ErrorNumber = 1853;
    ValidInfo.ErrorNumber2 = QX_FormulaTooLongOrDeep;
    return root;
  }
  TGClass_QuarloTreeNode* bad = nullptr;
  // Bit 1 of ACheckOptions leaves out the check of the raw text; the tree is checked in any case.
  if (!(ACheckOptions & 1)) bad = CheckDelimiters(ValidInfo);
  if (!bad) bad = CheckBrackets(ValidInfo);
  if (!bad) bad = CheckCodes(ValidInfo);
  if (!bad) bad = CheckTransitions(ValidInfo);
  if (!bad) bad = CheckAttributes(ValidInfo);
  if (!bad) bad = CheckEnumeration(ValidInfo, false);
  if (!bad) bad = CheckEnumeration(ValidInfo, true);
  return bad;
}

TGClass_QuarloTreeNode* TQuarloTreeSEP3::CheckDelimiters(TTG_ValidInfo& V) {
  const QString& t = OriExpression;
  // Set in advance as the main number for the cases that only fill ErrorNumber2. Two cases below
  // replace it, and it goes back to 0 when the text passes.
  V.ErrorNumber = 1853;
  TGClass_QuarloTreeNode* root = DescriptionNode();
  if (t.count(u'(') != t.count(u')')) {
    V.ErrorNumber = 2650;
    return root;
  }
  const QChar last = t.back(), first = t.front();
  if (last == u'-' || last == u'(' || last == u',') {
    V.ErrorNumber2 = 4008;
    return root;
  }
  if (first == u'-' || first == u')' || first == u',') {
    V.ErrorNumber2 = 4009;
    return root;
  }
  // Trailing blanks were cut when the tree was built, so a blank found here is inside or in front
  // of the text.
  if (t.contains(QLatin1String(",,")) || t.contains(QLatin1String("--")) || t.contains(u' ')) {
    V.ErrorNumber2 = 4010;
    return root;
  }
  // Looks at neighbouring pairs: "a(b)c" stops at ")c" with 4011, "a,-b" at ",-" with 4012 and
  // "a(b-)" at "-)" with 4013.
  for (qsizetype i = 0; i + 1 < t.size(); ++i) {
    const QChar c = t[i], d = t[i + 1];
    if (c == u')' && d != u')' && d != u'(' && d != u',' && d != u'-') {
      V.ErrorNumber = 4011;
      return root;
    }
    if (c == u',' && (d == u')' || d == u'-')) {
      V.ErrorNumber2 = 4012;
      return root;
    }
    if (c == u'-' && (d == u')' || d == u',')) {
      V.ErrorNumber2 = 4013;
      return root;
    }
  }
  V.ErrorNumber = 0;
  return nullptr;
}

TGClass_QuarloTreeNode* TQuarloTreeSEP3::CheckBrackets(TTG_ValidInfo& V) {
  // CheckDelimiters already stops at unequal counts, so that case matters here only when the
  // caller has left it out.
  const bool equal = OriExpression.count(u'(') == OriExpression.count(u')');
  if (!equal) V.ErrorNumber = 2650;
  for (TGClass_QuarloTreeNode* n = DescriptionNode(); n; n = NextPre(n)) {
    const QString t = n->Text();
    if (equal && t.isEmpty()) {
      V.ErrorNumber = 4002;
      return n;
    }
    if (!equal && (t.contains(u'(') || t.contains(u')'))) return n;
  }
  return nullptr;
}

TGClass_QuarloTreeNode* TQuarloTreeSEP3::CheckCodes(TTG_ValidInfo& V) {
  for (TGClass_QuarloTreeNode* n = DescriptionNode(); n; n = NextPre(n)) {
    TSEP3_NodeCodeInfo r;
    // The field's restriction goes into a fresh record for each node, before the lookup that is to
    // respect it.
    if (V.InFieldDictionaryRestriction) r.Restriction->Assign(*V.InFieldDictionaryRestriction);
    if (GetNodeCodeInfo(n, 0, TWB_WhatText::Klartext, r) && r.Err != 0) {
      V.ErrorNumber = r.Err;
      return n;
    }
  }
  return nullptr;
}

// All codes of a transition must share a transition number with every code before them. Equal
// codes, or fewer than two, pass without that test, but once codes differ each one needs at least
// one transition number.
TGClass_QuarloTreeNode* TQuarloTreeSEP3::CheckTransitions(TTG_ValidInfo& V) {
  TGClass_QuarloTreeNode* bad = nullptr;
  for (TGClass_QuarloTreeNode* n = DescriptionNode(); n && !bad; n = NextPre(n)) {
    if (n->Text() != Str(Trans)) continue;
    n->SetText(Str(TransCheck));
    TRecords c;
    CollectCodes(n, c, true);
    if (c.size() < 2) continue;
    bool same = true;
    for (auto& r : c) same = same && r->TheCode == c[0]->TheCode;
    if (same) continue;
    for (auto& r : c)
      if (r->Transitions.empty()) {
        V.ErrorNumber = 4036;
        bad = r->Node;
        break;
      }
    if (bad) break;
    // With the numbers a {1,2}, b {2,3}, c {3}, b passes through 2. For c the number 3 is missing
    // in a, so c is the node at fault and b the related one.
    for (size_t k = 1; k < c.size() && !bad; ++k) {
      bool ok = false;
      for (quint32 t : c[k]->Transitions) {
        bool inAll = true;
        for (size_t j = 0; j < k && inAll; ++j) inAll = c[j]->HasTransitionNumber(t);
        if (inAll) {
          ok = true;
          break;
        }
      }
      if (ok) continue;
      V.ErrorNumber = 4018;
      V.ErrorNumber2 = 4019;
      V.ErrorRelNode = c[k - 1]->Node;
      // Lists the numbers shared by the codes before the fault, "2" in that example.
      // FillErrorShowList reads them to offer codes that would fit.
      QStringList common;
      for (quint32 t : c[0]->Transitions) {
        bool inAll = true;
        for (size_t j = 1; j < k && inAll; ++j) inAll = c[j]->HasTransitionNumber(t);
        if (inAll) common << QString::number(t);
      }
      V.ErrorExtInfo = common.join(u',');
      bad = c[k]->Node;
    }
  }
  // The renamed nodes get their marker back after a fault too, which is why the loop above leaves
  // with break and not with return.
  for (TGClass_QuarloTreeNode* n = DescriptionNode(); n; n = NextPre(n))
    if (n->Text() == Str(TransCheck)) n->SetText(Str(Trans));
  return bad;
}

TGClass_QuarloTreeNode* TQuarloTreeSEP3::CheckAttributes(TTG_ValidInfo& V) {
  // Only S3PETRO needs the second dictionary and rule C. If one of the two dictionaries is not
  // loaded, the attributes of an S3PETRO text are not checked.
  const bool petro = SameDesc(DefDict, kS3PETRO);
  quint32 mainType = 0, option7Type = 0;
  TGClass_Dictionary* sart = nullptr;
  if (petro) {
    TGClass_Dictionary* p = LoadedDictionaryByDescriptor(kS3PETRO);
    sart = LoadedDictionaryByDescriptor(kS3SART);
    if (!p || !sart) return nullptr;
    mainType = p->TYPES_GetTypeIDByTypeOption(2);
    option7Type = p->TYPES_GetTypeIDByTypeOption(7);
  }
  TGClass_QuarloTreeNode* bad = nullptr;
  // The interval rule: the transition holding a has at most two members, the first smaller.
  auto interval = [&](const TSEP3_NodeCodeInfo& a) -> bool {
    // A value outside a transition is no interval and passes. "0.5-1.2" passes, "1.2-0.5" gives
    // 4052 and "1-2-3" gives 4050; a comma is read as a decimal point.
    TGClass_QuarloTreeNode* p = a.Node->ParentNode();
    if (!p || (p->Text() != Str(Trans) && p->Text() != Str(TransCheck))) return true;
    QStringList members;
    for (TGClass_QuarloTreeNode* m = p->GetFirstChild(); m; m = m->GetNextSibling())
      if (!NodeIsAttributChar(m)) members << m->Text();
    if (members.size() > 2) {
      V.ErrorNumber = 4050;
      return false;
    }
    if (members.size() == 2) {
      bool v1 = false, v2 = false;
      const double x1 = TextToFloatValid(QString(members[0]).replace(u',', u'.'), v1);
      const double x2 = TextToFloatValid(QString(members[1]).replace(u',', u'.'), v2);
      // A member that is no number cannot open or close an interval.
      if (!v1 || !v2 || !(x1 < x2)) {
        V.ErrorNumber = 4052;
        return false;
      }
    }
    return true;
  };
  for (TGClass_QuarloTreeNode* n = DescriptionNode(); n && !bad; n = NextPre(n)) {
    if (n->Text() != Str(Att)) continue;
    n->SetText(Str(AttCheck));
    TRecords att, described;
    // Takes only the codes of this attribute level; deeper attribute nodes are checked when the
    // walk reaches them.
    CollectCodes(n, att, false);
    TGClass_QuarloTreeNode* parent = n->ParentNode();
    {
      // The parent is described alone if it is a code, as a in a(b). If it is an enumeration or
      // transition, its codes are described, as a and b in (a,b)(c).
      auto r = std::make_unique<TSEP3_NodeCodeInfo>();
      if (parent && GetNodeCodeInfo(parent, 0, TWB_WhatText::Klartext, *r)) described.push_back(std::move(r));
      else if (parent) CollectCodes(parent, described, false);
    }
    // Rule A.
    for (auto& d : described) {
      for (auto& a : att) {
        if (a->TheCode == QLatin1String("nf") && described.size() > 1) {
          V.ErrorNumber = 4047;
          bad = a->Node;
          break;
        }
        bool allowed = false;
        // One match is enough: an attribute with type 5 fits a code whose attribute numbers are 3
        // and 5. Each attribute has to fit each described code.
        for (quint32 t : a->Types) allowed = allowed || d->HasAttributeNumber(t);
        if (!allowed) {
          V.ErrorNumber = 4025;
          V.ErrorNumber2 = 4026;
          V.ErrorRelNode = d->Node;
          bad = a->Node;
          break;
        }
      }
      if (bad) break;
    }
    if (bad) break;
    // Rule B.
    int i = 0;
    bool inEnum = false;
    for (auto& a : att)
      if (a->HasTypeNumber(72)) {
        ++i;
        if (a->Node->ParentNode() && a->Node->ParentNode()->Text() == Str(Enum)) inEnum = true;
      }
    for (auto& a : att) {
      if (!a->HasTypeNumber(72)) continue;
      for (auto& d : described) {
        // Where the described code admits type 72, the value is checked as a number: "1.255" fails
        // with 4039 for its three decimals. Otherwise only the interval and the number of values
        // count.
        if (d->HasAttributeNumber(72)) {
          if (DecimalsAfterFirstDot(a->TheCode) > 2) {
            V.ErrorNumber = 4039;
            bad = a->Node;
            break;
          }
          // The range applies once OK or UK is set; both at 0 mean that no range is known. With 1
          // and 2.5 a value of 0.8 fails, while the limits themselves pass.
          if (OK != 0 || UK != 0) {
            bool valid = false;
            const double x = TextToFloatValid(QString(a->TheCode).replace(u',', u'.'), valid);
            if (!valid || x < OK || x > UK) {
              V.ErrorNumber = 4038;
              bad = a->Node;
              break;
            }
          }
          if (!interval(*a)) {
            bad = a->Node;
            break;
          }
        } else {
          if (!interval(*a)) {
            bad = a->Node;
            break;
          }
          // Two values are allowed as an interval, but not when one of them stands directly in an
          // enumeration; three are too many in either case.
          if ((inEnum && i > 1) || i > 2) {
            V.ErrorNumber = 4053;
            bad = d->Node;
            break;
          }
        }
      }
      if (bad) break;
    }
    if (bad) break;
    // Rule C.
    const int depth = CountParentAtt(n);
    if (petro && (IsSubLayer ? depth == 0 : depth <= 1)) {
      for (auto& a : att) {
        QChar fz = u' ';
        TGClass_DictionaryCode* s = sart->SEARCH_CODEExt(a->TheCode, fz, nullptr);
        if (!s || !s->HasTypeID(86)) continue;
        for (auto& d : described) {
          // A type ID of 0 means that the dictionary has no type with that option, so it must not
          // be compared.
          if (!((mainType && d->HasTypeNumber(mainType)) || (option7Type && d->HasTypeNumber(option7Type)))) continue;
          V.ErrorRelNode = d->Node;
          if (IsSubLayer) V.ErrorNumber = 4051;
          else {
            V.ErrorNumber = 4029;
            V.ErrorNumber2 = 4030;
          }
          bad = a->Node;
          break;
        }
        if (bad) break;
      }
    }
  }
  // Restores the marker after a fault as well; until then DoNextSkipAtt and NodeIsAttributChar
  // accept both forms.
  for (TGClass_QuarloTreeNode* n = DescriptionNode(); n; n = NextPre(n))
    if (n->Text() == Str(AttCheck)) n->SetText(Str(Att));
  return bad;
}

// Runs once per mode, and at most one mode fits DefDict: S3SART asks each code outside attributes
// for type number 86, S3PETRO for a type with option 2. The first code gets another error number
// than the later ones.
TGClass_QuarloTreeNode* TQuarloTreeSEP3::CheckEnumeration(TTG_ValidInfo& V, bool LayerType) {
  if (!SameDesc(DefDict, LayerType ? kS3SART : kS3PETRO)) return nullptr;
  if (!LayerType && !LoadedDictionaryByDescriptor(kS3PETRO)) return nullptr;
  TRecords c;
  CollectCodes(DescriptionNode(), c, false);
  for (size_t k = 0; k < c.size(); ++k) {
    const bool ok = LayerType ? c[k]->HasTypeNumber(86) : c[k]->NormTypeInCodeTypeList(2);
    if (ok) continue;
    if (LayerType) {
      V.ErrorNumber = k == 0 ? 4033 : 4453;
      V.ErrorNumber2 = 4452;
    } else {
      V.ErrorNumber = k == 0 ? 4031 : 4027;
      V.ErrorNumber2 = 4032;
    }
    V.ErrorRelNode = c[k]->Node;
    return c[k]->Node;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------
// Error texts

namespace {
// Compares addresses only and never reads through P, so a pointer to a node of another tree does
// no harm. NodeShownText does read it and may be called only after this test.
bool InTree(const TQuarloTreeSEP3& T, const void* P) {
  if (!P) return false;
  for (TGClass_QuarloTreeNode* n = T.DescriptionNode(); n; n = NextPre(n))
    if (n == P) return true;
  return false;
}
QString NodeShownText(const void* P) {
  return QString(static_cast<const TGClass_QuarloTreeNode*>(P)->Text()).replace(Blank, u' ');
}
}  // namespace

QString TQuarloTreeSEP3::GetErrorMsg(const TTG_ValidInfo& V) {
  const int e = V.ErrorNumber;
  if (e == 0) return V.ErrorMessage;
  // The texts 4018, 4025 and 4029 take the related node's text as an argument, filled in only when
  // that node belongs to this tree. The text of ErrorNumber2 follows as a second paragraph.
  QString first = ResStr(quint16(e));
  if ((e == 4018 || e == 4025 || e == 4029) && InTree(*this, V.ErrorRelNode))
    first = ResStrFmt(quint16(e), {TVarRec(NodeShownText(V.ErrorRelNode))});
  return first + QStringLiteral("\r\r") + ResStr(quint16(V.ErrorNumber2));
}

// Differs from GetErrorMsg in that the three texts with a node argument stand alone, without a
// second paragraph.
QString TQuarloTreeSEP3::GetErrorMsgKAB(const TTG_ValidInfo& V) {
  const int e = V.ErrorNumber;
  if ((e == 4018 || e == 4025 || e == 4029) && InTree(*this, V.ErrorRelNode))
    return ResStrFmt(quint16(e), {TVarRec(NodeShownText(V.ErrorRelNode))});
  return ResStr(quint16(e)) + QStringLiteral("\r\r") + ResStr(quint16(V.ErrorNumber2));
}

// Adds the codes that would have been allowed at the fault. False means that this error has no
// such list; true can also come with nothing added, for example when the related node is not in
// this tree.
bool TQuarloTreeSEP3::FillErrorShowList(const TTG_ValidInfo& V, QStringList& List) {
  const int e = V.ErrorNumber;
  if (e != 4018 && e != 4025 && e != 4027 && e != 4031 && e != 4033 && e != 4453) return false;
  if (!InTree(*this, V.ErrorRelNode)) return true;
  TSEP3_NodeCodeInfo r;
  if (!GetNodeCodeInfo(static_cast<TGClass_QuarloTreeNode*>(V.ErrorRelNode), 0, TWB_WhatText::Klartext, r) ||
      !r.TypOK)
    return true;
  TGClass_Dictionary* d = LoadedDictionaryByDescriptor(r.AlterDict.isEmpty() ? r.DicDesc : r.AlterDict);
  if (!d) return true;
  TStringList numbers, out;
  // The numbers to search by depend on the error: shared transition numbers for 4018, the
  // attribute numbers of the described code for 4025, otherwise the one type the enumeration asked
  // for. The first argument of the search below is 1 for transition numbers and 0 for type
  // numbers.
  if (e == 4018) {
    for (const QString& s : V.ErrorExtInfo.split(u',', Qt::SkipEmptyParts)) numbers.Add(s.trimmed());
  } else if (e == 4025) {
    for (quint32 n : r.Attributes) numbers.Add(QString::number(n));
  } else if (e == 4033 || e == 4453) {
    numbers.Add(QStringLiteral("86"));
  } else {
    numbers.Add(QString::number(d->TYPES_GetTypeIDByTypeOption(2)));
  }
  try {
    d->TYPES_GetCodesByTypeList(e == 4018 ? 1 : 0, numbers, out, false);
  } catch (...) {
    // ErrorExtInfo holds only numbers this tree wrote; anything else shows no codes.
    out.Clear();
  }
  // Entries already in List stay, and a code is added once even if several numbers lead to it.
  for (int i = 0; i < out.Count(); ++i)
    if (!List.contains(out[i])) List << out[i];
  return true;
}
