#include "exchange/conversion/SepQuarloTreeConverter.h"

#include "base/NumberText.h"
#include "base/SysFormat.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Record.h"

namespace {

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
  int placeholders = 0;
  for (qsizetype i = 0; i + 1 < AText.size(); ++i)
    if (AText[i] == u'%') {
      if (AText[i + 1] == u'%') ++i;
      else ++placeholders;
    }
  while (AArgs.size() < placeholders) AArgs << QString();
  TVarRecs args;
  for (int i = 0; i < placeholders; ++i) args << AArgs[i];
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

int TSchicht::GetWBLinkIndex(const QString& AWBLink) {
  for (int i = 0; i < FErrata.size(); ++i)
    if (FErrata[i].startsWith(AWBLink)) return i;
  FErrata << AWBLink;
  return int(FErrata.size() - 1);
}

void TSchicht::AddErratum(const QString& AWBLink, const QString& ALinker, const QString& AText) {
  const int i = GetWBLinkIndex(AWBLink);
  if (FErrata[i] == AWBLink)
    FErrata[i] = AWBLink + AText;
  else
    FErrata[i] += ALinker + AText;
}

TSubSchicht::~TSubSchicht() = default;

QString TSubSchicht::GetSubLayerString() const {
  switch (FFoundBy) {
    case Direction_Forward: return FSARTKey + u',' + FSchicht;
    case Direction_Backward: return FSchicht + u',' + FSARTKey;
    case Direction_ChildUp: return FSchicht + u'(' + FSARTKey + u')';
    case Direction_ChildDown: return FSARTKey + FSchicht;
  }
  return QString();
}

void TSubSchicht::SetTreeAndNode(TGClass_QuarloTreeNode* ANode) {
  FTreeNode.reset();
  if (ANode) FTreeNode = ANode->CreateRootClassCopy();
}

void TSubSchicht::GetTreeAndNode(TQuarloTreeSEP3& ATreeView, TGClass_QuarloTreeNode*& ANode) {
  if (!FTreeNode) return;
  while (TGClass_QuarloTreeNode* n = ATreeView.Items()->GetFirstNode()) n->Delete();
  TGClass_QuarloTreeNode* root = ATreeView.Items()->AddChild(nullptr, RootMark);
  TGClass_QuarloTreeNode* node = ATreeView.Items()->AddChild(root, QString());
  node->AssignClass(FTreeNode.get());
  ANode = node;
  FTreeNode.reset();
}

QString TSubSchicht::GetMessageText() const {
  QString s = ConversionReportHead(FOriginal);
  const std::pair<quint16, const QString*> blocks[] = {
      {QX_ReportErrors, &FFehlerText}, {QX_ReportKlar, &FKlarText}, {QX_ReportActions, &FActText}};
  for (const auto& [heading, text] : blocks)
    if (!text->isEmpty()) s += ConversionReportHeading(heading) + ReadableConversionText(*text);
  return s;
}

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

QString TOriginalLayer::OrgSchichtText() const {
  QStringList texts;
  for (const QString* text : Texts()) texts << *text;
  return texts.join(u'/');
}

// --- captions -----------------------------------------------------------------------------

QString KeyToDictionary(const QString& AKey) {
  static const QHash<QString, QString> map{
      {QStringLiteral("P:"), QStringLiteral("S3PETRO")}, {QStringLiteral("S:"), QStringLiteral("S3STRAT")},
      {QStringLiteral("G:"), QStringLiteral("S3GENES")}, {QStringLiteral("F:"), QStringLiteral("S3FARBE")},
      {QStringLiteral("K:"), QStringLiteral("S3KALK")},  {QStringLiteral("B:"), QStringLiteral("S3BSBG")},
      {QStringLiteral("V:"), QStringLiteral("S3BSBV")},  {QStringLiteral("R:"), QStringLiteral("S3BOGRP")},
      {QStringLiteral("Z:"), QStringLiteral("S3ZUSAT")}};
  return map.value(AKey);
}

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

bool IsOperatorText(const QString& AText) {
  return AText == RootMark || AText == EnumMark || AText == TransMark || AText == AttMark;
}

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

QString ReadableConversionText(const QString& AText) {
  QString s = RestoreQuotedChars(AText);
  s.replace(BlankMark, QStringLiteral(" "));
  for (const QString& mark : {RootMark, EnumMark, AttMark})
    s.replace(mark, u'\'' + OperatorCaption(mark) + u'\'');
  return s;
}

QString ConversionReportHead(const QString& AOriginal) {
  const QString head = ResStr(QX_ReportHead);
  return WithColon(QX_ReportHead) + CRLF + QString(head.size(), u'=') + CRLF + WithColon(QX_ReportOriginal) + CRLF +
         ReadableConversionText(AOriginal);
}

QString ConversionReportHeading(quint16 AHeading) { return CRLF + CRLF + WithColon(AHeading) + CRLF; }

// --- converter base -----------------------------------------------------------------------

TSEP3TreeConverterBase::TSEP3TreeConverterBase() : FTree(TQuarloTreeSEP3::CreateRoot()) {}

std::array<QString*, 11> TOriginalLayer::Texts() {
  return {&Strat, &Petro, &Genes, &Farb, &Zusatz, &Ergbem, &BeschBg, &BeschBv, &Gruppe, &Kalk, &Bemerk};
}

std::array<const QString*, 11> TOriginalLayer::Texts() const {
  return {&Strat, &Petro, &Genes, &Farb, &Zusatz, &Ergbem, &BeschBg, &BeschBv, &Gruppe, &Kalk, &Bemerk};
}

void TSEP3TreeConverterBase::SetOriginal(const TGClass_Record& ADS, int ALayerOffset) {
  int i = ALayerOffset + 3;
  for (QString* text : FOriginal.Texts()) *text = ADS.GetValue(i++);
  FOriginal.KeepPetro = FOriginal.KeepGenes = FOriginal.KeepStrat = false;
}

void TSEP3TreeConverterBase::GetOriginal(TGClass_Record& ADS, int ALayerOffset) const {
  int i = ALayerOffset + 3;
  for (const QString* text : FOriginal.Texts()) ADS.SetValue(i++, *text);
}

bool TSEP3TreeConverterBase::IsOperatorNode(const TGClass_QuarloTreeNode* ANode) {
  return ANode && IsOperatorText(ANode->Text());
}

bool TSEP3TreeConverterBase::HasAttributeGroup(const TGClass_QuarloTreeNode* ANode) {
  return ANode && Is(ANode->GetFirstChild(), AttMark);
}

bool TSEP3TreeConverterBase::IsFirstInAttributeGroup(const TGClass_QuarloTreeNode* ANode) {
  return ANode && Is(ANode->GetPrev(), AttMark);
}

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

bool TSEP3TreeConverterBase::EndsWithQuantifier(const TGClass_QuarloTreeNode* ANode) {
  if (!ANode || ANode->Text().isEmpty()) return false;
  const QChar last = ANode->Text().back();
  return last >= u'1' && last <= u'5';
}

bool TSEP3TreeConverterBase::IsCOrB(const TGClass_QuarloTreeNode* ANode) {
  return ANode && (ANode->Text() == u"C" || ANode->Text() == u"B");
}

bool TSEP3TreeConverterBase::IsTopLevelEntry(const TGClass_QuarloTreeNode* ANode) {
  const TGClass_QuarloTreeNode* p = ANode ? ANode->ParentNode() : nullptr;
  if (!p) return false;
  if (Is(p, RootMark)) return true;
  const TGClass_QuarloTreeNode* gp = p->ParentNode();
  if (Is(p, EnumMark) && Is(gp, RootMark)) return true;
  return Is(p, TransMark) && Is(gp, EnumMark) && Is(gp->ParentNode(), RootMark);
}

bool TSEP3TreeConverterBase::CodeHasTypeInDict(const QString& ADictDesc, const QString& ACode,
                                               const QString& ATypeName, int ATypeListNr) const {
  const TGClass_Dictionary* d = LoadedDictionaryByDescriptor(ADictDesc.isEmpty() ? FDictionary : ADictDesc);
  return d && d->TYPES_CodeHasTypeNameInList(ACode, ATypeName, ATypeListNr);
}

bool TSEP3TreeConverterBase::NodeHasCodeType(TGClass_QuarloTreeNode* ANode, const QString& ATypeName,
                                             int ATypeListNr) {
  if (!ANode) return false;
  TSEP3_NodeCodeInfo info;
  if (!FTree->GetNodeCodeInfo(ANode, info) || !info.DictCode) return false;
  return CodeHasTypeInDict(QString(), info.TheCode, ATypeName, ATypeListNr);
}

bool TSEP3TreeConverterBase::IsPetH(TGClass_QuarloTreeNode* ANode) {
  return NodeHasCodeType(ANode, QStringLiteral("PetH_"), 0);
}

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
  return IsNumberText(info.TheCode.isEmpty() ? ANode->Text() : info.TheCode) && info.TheType != sct_GradZahl &&
         info.TheType != sct_ProzentZahl && info.FZ != u'%';
}

bool TSEP3TreeConverterBase::IsDepthRangeNode(TGClass_QuarloTreeNode* ANode) {
  if (!Is(ANode, TransMark)) return false;
  const TGClass_QuarloTreeNode* a = ANode->GetFirstChild();
  const TGClass_QuarloTreeNode* b = a ? a->GetNextSibling() : nullptr;
  return a && b && IsNumberText(a->Text()) && IsNumberText(b->Text());
}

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

bool TSEP3TreeConverterBase::IsRepeatOfPrevious(const TGClass_QuarloTreeNode* ANode,
                                                const TGClass_QuarloTreeNode* AOther) {
  const TGClass_QuarloTreeNode* prev = AOther ? AOther->GetPrev() : nullptr;
  if (!ANode || !prev) return false;
  if (prev->Text() == ANode->Text()) return true;
  for (const TGClass_QuarloTreeNode* c = prev->GetFirstChild(); c; c = c->GetNextSibling())
    if (c->Text() == ANode->Text()) return true;
  return false;
}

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

QString TSEP3TreeConverterBase::AppendAttributeText(const QString& s, const QString& AAttr) {
  if (s.contains(u'(')) return s.left(s.size() - 1) + AAttr + u')';
  return s + u'(' + AAttr + u')';
}

QString TSEP3TreeConverterBase::OwnerWithAttributeText(const TGClass_QuarloTreeNode* ANode) {
  const TGClass_QuarloTreeNode* gp = ANode && ANode->ParentNode() ? ANode->ParentNode()->ParentNode() : nullptr;
  return TextOf(gp) + u'(' + TextOf(ANode) + u')';
}

QString TSEP3TreeConverterBase::NodeCaption(const TGClass_QuarloTreeNode* ANode) {
  return ANode ? OperatorCaption(ANode->Text()) : QString();
}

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

void TSEP3TreeConverterBase::MoveAndDelete(TGClass_QuarloTreeNode* ANode, TGClass_QuarloTreeNode* ADest) {
  ANode->MoveTo(ADest, qnaAdd);
  ADest->Delete();
}

void TSEP3TreeConverterBase::TakeOverNode(TGClass_QuarloTreeNode* ANode, TGClass_QuarloTreeNode* ADest) {
  ANode->SetText(ADest->Text());
  if (!ANode->HasAsParent(ADest)) {
    ANode->MoveTo(ADest, qnaAdd);
    ADest->Delete();
    return;
  }
  // The node stays where it is: ADest makes way for it in its place.
  ANode->MoveTo(ADest, qnaInsert);
  ADest->Delete();
}

void TSEP3TreeConverterBase::SwapTextWithGrandparent(TGClass_QuarloTreeNode* ANode) {
  TGClass_QuarloTreeNode* gp = ANode && ANode->ParentNode() ? ANode->ParentNode()->ParentNode() : nullptr;
  if (!gp) return;
  const QString t = ANode->Text();
  ANode->SetText(gp->Text());
  gp->SetText(t);
}

void TSEP3TreeConverterBase::TransitionToEnumeration(TGClass_QuarloTreeNode* ANode) {
  TGClass_QuarloTreeNode* p = ANode ? ANode->ParentNode() : nullptr;
  if (Is(p, TransMark)) p->SetText(EnumMark);
}

TGClass_QuarloTreeNode* TSEP3TreeConverterBase::FindInSubtree(TGClass_QuarloTreeNode* ANode, const QString& AText) {
  TGClass_QuarloTreeNode* first = ANode ? ANode->GetFirstChild() : nullptr;
  if (!first) return nullptr;
  const int level = first->Level();
  for (TGClass_QuarloTreeNode* n = first; n && n->Level() >= level; n = n->GetNext())
    if (n->Text() == AText) return Is(n->ParentNode(), TransMark) ? n->ParentNode() : n;
  return nullptr;
}

void TSEP3TreeConverterBase::InsertIntoEnumeration(TGClass_QuarloTreeNode* ANode, TGClass_QuarloTreeNode* AList) {
  const QString key =
      Is(ANode, TransMark) && ANode->GetFirstChild() ? ANode->GetFirstChild()->Text() : ANode->Text();
  const QString prev = FSplitter.FindPreviousInAufz(key);
  TGClass_QuarloTreeNode* ggp = AList->ParentNode() && AList->ParentNode()->ParentNode()
                                    ? AList->ParentNode()->ParentNode()->ParentNode()
                                    : nullptr;
  ANode->MoveTo(AList, IsPetHCode(ggp, prev) ? qnaAddChildFirst : qnaAddChild);
  if (prev.isEmpty()) return;
  TGClass_QuarloTreeNode* found = FindInSubtree(AList, prev);
  if (found && found != ANode && found->Level() == ANode->Level()) MoveBehind(ANode, found);
}

void TSEP3TreeConverterBase::AttachAttribute(TGClass_QuarloTreeNode* AOwner, TGClass_QuarloTreeNode* ANode) {
  if (!AOwner || !ANode) return;
  TGClass_QuarloTreeNode* parent = ANode->ParentNode();
  TGClass_QuarloTreeNode* group = nullptr;
  if (FTree->HasAttribut(AOwner, group) && group && (Is(AOwner, TransMark) || IsRepeatOfPrevious(AOwner, group))) {
    TGClass_QuarloTreeNode* first = group->GetFirstChild();
    if (!first) return;  // an empty group: nothing changes, nothing is reported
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
  } else {
    group = FTree->Items()->AddChild(AOwner, AttMark);
    ANode->MoveTo(group, qnaAddChild);
  }
  ActList << DictionaryCaption(FDictionary) + ResStrFmt(QX_AttachedAttribute, {ANode->Text(), NodeCaption(AOwner)});
  if (Is(parent, EnumMark) && !parent->HasChildren()) parent->Delete();
}

void TSEP3TreeConverterBase::SwapKeyWithAttribute(TGClass_QuarloTreeNode* ANode) {
  if (!HasAttributeGroup(ANode)) return;
  TGClass_QuarloTreeNode* group = ANode->GetFirstChild();
  TGClass_QuarloTreeNode* first = group->GetFirstChild();
  if (!first) return;
  TGClass_QuarloTreeNode* parent = ANode->ParentNode();
  TGClass_QuarloTreeNode* moved = Is(parent, TransMark) ? parent : ANode;
  first->MoveTo(moved, qnaInsert);
  group->MoveTo(first, qnaAddChildFirst);
  moved->MoveTo(group, qnaAddChild);
  ActList << DictionaryCaption(FDictionary) + ResStrFmt(QX_SwappedKeys, {ANode->Text(), NodeCaption(first)});
}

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

QString TSEP3TreeConverterBase::TreeToText(TQuarloTreeSEP3& ATree, TGClass_QuarloTreeNode* ANode) const {
  TGClass_QuarloTreeNodes* nodes = ATree.Items();
  TGClass_QuarloTreeNode* start = ANode ? ANode : nodes->GetFirstNode();
  if (!start) return QString();
  const int startLevel = start->Level();
  const auto inSubtree = [&](const TGClass_QuarloTreeNode* n) {
    return n && (n == start || n->Level() > startLevel);
  };
  const auto nextOperator = [&]() -> TGClass_QuarloTreeNode* {
    for (TGClass_QuarloTreeNode* n = start; inSubtree(n); n = n->GetNext()) {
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
      if (!IsOperatorNode(first)) {
        nodes->AddNodeMode(first, QStringLiteral("("), qnaInsert);
        nodes->AddChild(op, QStringLiteral(")"));
      }
    } else if (mark == TransMark || mark == EnumMark) {
      QList<TGClass_QuarloTreeNode*> children;
      for (TGClass_QuarloTreeNode* c = op->GetFirstChild(); c; c = c->GetNextSibling()) children << c;
      TGClass_QuarloTreeNode* lastGroup = nullptr;
      for (qsizetype i = 1; i < children.size(); ++i) {
        if (Is(children[i], AttMark)) {
          lastGroup = children[i];
          continue;
        }
        nodes->AddNodeMode(children[i], mark == TransMark ? TransWrite : QStringLiteral(","), qnaInsert);
      }
      TGClass_QuarloTreeNode* parent = op->ParentNode();
      if (lastGroup && !children.isEmpty()) {
        nodes->AddNodeMode(children.front(), QStringLiteral("("), qnaInsert);
        nodes->AddNodeMode(lastGroup, QStringLiteral(")"), qnaInsert);
      } else if (!children.isEmpty() && parent && !Is(parent, RootMark)) {
        const bool commaNeighbour = Is(op->GetPrevSibling(), QStringLiteral(",")) ||
                                    Is(op->GetNextSibling(), QStringLiteral(","));
        if (mark == EnumMark || !commaNeighbour) {
          nodes->AddNodeMode(children.front(), QStringLiteral("("), qnaInsert);
          nodes->AddChild(op, QStringLiteral(")"));
        }
      }
    }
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
  return RestoreQuotedChars(text);
}

QString TSEP3TreeConverterBase::WholeTreeText() const {
  TQuarloPtr<TG_Quarlo> copy = FTree->CreateRootClassCopy();
  return TreeToText(*static_cast<TQuarloTreeSEP3*>(copy.get()), nullptr);
}

void TSEP3TreeConverterBase::AddConvertMessage(quint16 AMsgNo, const QString& AArg, QStringList& AList) const {
  QString s = ResStr(AMsgNo);
  if (s.contains(u'%')) {
    const qsizetype bar = AArg.indexOf(u'|');
    if (bar < 0) {
      s = FormatSafe(s, {ReadableConversionText(AArg)});
    } else {
      const QString a = AArg.left(bar);
      QString b = AArg.mid(bar + 1);
      if (s.count(u'%') == 1) {
        s = ReadableConversionText(a) + QStringLiteral(": ") + FormatSafe(s, {ReadableConversionText(b)});
      } else {
        b = IsOperatorText(b) ? OperatorCaption(b) : ReadableConversionText(b);
        s = FormatSafe(s, {ReadableConversionText(a), b});
      }
    }
  } else if (AArg != RootMark) {
    s = ReadableConversionText(AArg) + QStringLiteral(": ") + s;
  }
  AList << DictionaryCaption(FDictionary) + s;
}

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
