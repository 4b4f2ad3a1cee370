/*
 * Tests the code text of a layer field against a clause: the text is parsed into a tree, its code
 * nodes are collected, and one node must match a pattern and also pass the tree-position,
 * transition and attribute conditions. The pattern texts are split into lists by Prepare, and the
 * tests read mostly those lists, so Prepare has to run after a text changes and before
 * ClauselTrue. Tree, node list and looked-up dictionary can be shared by several clauses on the
 * same field, with only the first one asking for a rebuild. The rest serves editing: validity
 * checks that stop at the first message, free identifiers for new items, and deletion requests
 * handed to the owning layer query.
 */
#include "queries/TG_SVQ_Clausel.h"

#include <atomic>

#include "base/Quarlo.Text.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "ground/description/Quarlo_TreeSEP3.h"
#include "objectmodel/Quarlo.SiblingNumbers.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "queries/TG_SVQ_LayerQuery.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_TableStructure.h"

namespace {
constexpr quint16 QX_NotDefined = 3469;
constexpr quint16 QX_Hint = 3256;

// Comma-separated items, trimmed, empties dropped.
void SplitInto(const QString& AText, TStringList& AList) {
  // Appends and does not clear AList: TGClass_SVQ_SearchDef::Prepare relies on this when it adds
  // the plain patterns behind the INTREE items already in the list.
  for (const QString& part : AText.split(u','))
    if (const QString s = part.trimmed(); !s.isEmpty()) AList.Add(s);
}

void FillCollectionInfo(TCollectionOptions& Options, TG_QuarloClass ItemClass) {
  Options.CollectionFrameOption = TCollectionFrameOptions::fromInt(9);
  Options.CollectionClass = ItemClass;
  Options.HintRes = QX_Hint;
  Options.MinItemCount = 0;
}
}  // namespace

bool SVQFail(TTG_ValidInfo& ValidInfo, quint16 Msg) {
  ValidInfo.ErrorMessage = ResStr(Msg);
  return false;
}

QString SVQNameOrUndefined(const QString& AName) { return AName.isEmpty() ? ResStr(QX_NotDefined) : AName; }

// With siblings holding 1, 2 and 4, a new item gets 3. An item without a parent has no siblings to
// compare with and keeps what it has.
void SVQAssignFreeID(TG_Quarlo* AItem, bool OnlyIfTaken) {
  TG_Quarlo* owner = AItem ? AItem->ParentQuarlo : nullptr;
  if (!owner) return;
  // Numbered among the items of its own class: another class's property 1 may be a text.
  const qint32 id = AItem->GetPVInt32(1);
  // Zero counts as no identifier yet, so such an item is numbered even when OnlyIfTaken is set.
  if (OnlyIfTaken && id > 0 && !SiblingHoldsID(*AItem, 1, id)) return;
  // The item itself must not count: its identifier is the one being chosen.
  AItem->SetPVInt32(1, 0);
  AItem->SetPVInt32(1, FirstFreeSiblingID(*AItem, 1));
}

void SVQFillCollectionInfo(TCollectionOptions& Options, TG_QuarloClass ItemClass) { FillCollectionInfo(Options, ItemClass); }

// ---------------------------------------------------------------------------------------
// Search definition

void TGClass_SVQ_SearchDef::InitRuntime() {
  TG_Quarlo::InitRuntime();
  ListDef.Clear();
  ListQuant.Clear();
  ListFZ.Clear();
  PrepareStamp = 0;
}

// The lists are emptied before the base class releases its part, the reverse of InitRuntime, which
// lets the base class go first.
void TGClass_SVQ_SearchDef::FreeRuntime() {
  ListDef.Clear();
  ListQuant.Clear();
  ListFZ.Clear();
  PrepareStamp = 0;
  TG_Quarlo::FreeRuntime();
}

// Turns the three texts into lists. "S, INTREE(fS, mS), U" gives ListDef the entries INTREEfS,
// INTREEmS, S, U: the group is cut out first, because its inner comma would otherwise split it,
// and the blank item left between the two commas is dropped by SplitInto.
void TGClass_SVQ_SearchDef::Prepare() {
  PrepareStamp = 0;
  ListDef.Clear();
  ListQuant.Clear();
  ListFZ.Clear();
  QString text = SingleDef();
  static const QString intree = QStringLiteral("INTREE");
  for (;;) {
    const qsizetype at = text.indexOf(intree, 0, Qt::CaseInsensitive);
    // Each pass removes the group it has read, so the search can start at 0 again and the loop
    // ends. A group without its opening or closing bracket also ends it, and the remaining text is
    // then split as plain patterns.
    if (at < 0) break;
    const qsizetype open = text.indexOf(u'(', at + intree.size());
    if (open < 0) break;
    const qsizetype close = text.indexOf(u')', open + 1);
    if (close < 0) break;
    TStringList items;
    SplitInto(text.mid(open + 1, close - open - 1), items);
    for (int i = 0; i < items.Count(); ++i) ListDef.Add(intree + items[i]);
    text.remove(at, close - at + 1);
  }
  SplitInto(text, ListDef);
  SplitInto(SingleQuant(), ListQuant);
  SplitInto(SingleFZ(), ListFZ);
  static std::atomic<quint64> stamps{0};
  // The counter is atomic and incremented before use, so preparations on different threads get
  // different stamps and the first one is 1, distinct from the 0 that marks empty lists. It is set
  // last, once the lists are complete.
  PrepareStamp = ++stamps;
}

bool TGClass_SVQ_SearchDef::MustTest(const TQuarloObjectCollection& Codes, TGClass_Dictionary* Dic) const {
  // This check has to come before the one for empty codes: without patterns nothing is demanded,
  // so even a node without partners passes.
  if (ListDef.Count() == 0) return true;
  if (Codes.Count() == 0) return false;
  for (int i = 0; i < ListDef.Count(); ++i)
    if (!TQuarloTreeSEP3::CodeMatchingInList(Codes, Dic, ListDef[i], &ListQuant, &ListFZ)) return false;
  return true;
}

bool TGClass_SVQ_SearchDef::OnlyExclTest(TSVQ_CodePosOnlyExcl Mode, const TQuarloObjectCollection& Codes,
                                         TGClass_Dictionary* Dic) const {
  if (ListDef.Count() == 0 || Codes.Count() == 0) return true;
  for (qsizetype c = 0; c < Codes.Count(); ++c) {
    const auto* code = dynamic_cast<const TSEP3_NodeCodeInfo*>(Codes.At(c));
    // Entries that are not code records are skipped and decide nothing in either mode.
    if (!code) continue;
    const bool matches = TQuarloTreeSEP3::NodeCodeMatchingInList(*code, Dic, ListDef, &ListQuant, &ListFZ);
    if (Mode == qcp_excl && matches) return false;
    if (Mode == qcp_only && !matches) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------
// Condition objects

QString TGClass_SVQ_ClauselTreePos::GetUserClassName() { return ResStr(2040); }
QString TGClass_SVQ_ClauselTransition::GetUserClassName() { return ResStr(2813); }
QString TGClass_SVQ_ClauselAttributes::GetUserClassName() { return ResStr(2814); }

bool TGClass_SVQ_ClauselTransition::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (!TG_Quarlo::ClassIsValid(AClass, ValidInfo)) return false;
  const TSVQ_CodePosMain mode = ClauselTransition();
  // Covers both partner definitions, not only the must list.
  const bool mustEmpty = ClauselMainMust()->SingleDef().isEmpty() && ClauselMainOEDef()->SingleDef().isEmpty();
  if ((mode == qcpm_can || mode == qcpm_must) && !AllowTransition() && !AllowSequence()) return SVQFail(ValidInfo, 4118);
  // In this combination TransitionTest would let through every node, alone or not, so the
  // condition would filter nothing.
  if (mode == qcpm_can && AllowTransition() && AllowSequence() && mustEmpty) return SVQFail(ValidInfo, 4447);
  if (ClauselMainMust()->SingleDef().contains(u':') || ClauselMainOEDef()->SingleDef().contains(u':'))
    return SVQFail(ValidInfo, 4449);
  return true;
}

bool TGClass_SVQ_ClauselAttributes::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (!TG_Quarlo::ClassIsValid(AClass, ValidInfo)) return false;
  // Without patterns qcpa_can accepts nodes with and without attributes, which is the same as
  // qcpa_egal.
  if (ClauselAttributes() == qcpa_can && ClauselAttrMust()->SingleDef().isEmpty() &&
      ClauselAttrOEDef()->SingleDef().isEmpty())
    return SVQFail(ValidInfo, 4448);
  if (ClauselAttrMust()->SingleDef().contains(u':') || ClauselAttrOEDef()->SingleDef().contains(u':'))
    return SVQFail(ValidInfo, 4449);
  return true;
}

// ---------------------------------------------------------------------------------------
// Clause

void TGClass_SVQ_Clausel::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FieldNr = -1;
  FieldDict.clear();
  ParamIdx = -1;
}

void TGClass_SVQ_Clausel::InitHelp() {
  SetHelpClassID(6364);
  ClauselTreePos()->SetHelpClassID(6371);
  ClauselTransition()->SetHelpClassID(6375);
  ClauselAttributes()->SetHelpClassID(6379);
}

QString TGClass_SVQ_Clausel::GetUserClassName() { return SVQNameOrUndefined(ClauselName()); }

// Numbers the clause whatever identifier it arrives with. The two user hooks below keep an
// identifier that no sibling holds; a duplicate still carrying its source's number counts as taken
// and gets a new one.
void TGClass_SVQ_Clausel::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  SVQAssignFreeID(this, false);
}

void TGClass_SVQ_Clausel::AfterUserAddCollectionItem() {
  TG_Quarlo::AfterUserAddCollectionItem();
  SVQAssignFreeID(this, true);
}

void TGClass_SVQ_Clausel::AfterUserDuplicateCollectionItem(TG_Quarlo* ASourceClass) {
  TG_Quarlo::AfterUserDuplicateCollectionItem(ASourceClass);
  SVQAssignFreeID(this, true);
}

// A clause outside a layer query gets no child nodes, since the query decides which of the three
// conditions are shown.
void TGClass_SVQ_Clausel::TreeViewUI_CreateChildNodes() {
  TGClass_SVQ_LayerQuery* query = ParentAs<TGClass_SVQ_LayerQuery>(this);
  if (!query) return;
  for (TG_Quarlo* child : {static_cast<TG_Quarlo*>(ClauselTreePos()), static_cast<TG_Quarlo*>(ClauselTransition()),
                           static_cast<TG_Quarlo*>(ClauselAttributes())})
    if (query->TreeViewUI_CanAddChildClass(child)) TreeViewUI_AddChildClass(child);
}

// An empty definition is not refused here, because ClauselTrue reads it as a test for an empty
// field.
bool TGClass_SVQ_Clausel::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (!TG_Quarlo::ClassIsValid(AClass, ValidInfo)) return false;
  if (ClauselName().isEmpty()) return SVQFail(ValidInfo, 1643);
  if (ClauselField().isEmpty()) return SVQFail(ValidInfo, 4090);
  if (ClauselDef()->SingleDef().contains(u':')) return SVQFail(ValidInfo, 4449);
  return true;
}

void TGClass_SVQ_Clausel::Prepare() {
  ClauselDef()->Prepare();
  ClauselTransition()->ClauselMainMust()->Prepare();
  ClauselTransition()->ClauselMainOEDef()->Prepare();
  ClauselAttributes()->ClauselAttrMust()->Prepare();
  ClauselAttributes()->ClauselAttrOEDef()->Prepare();
}

// The count must match exactly: a node for which CountParentAtt gives 2 passes neither qcpt_main
// nor qcpt_attr, only qcpt_egal.
bool TGClass_SVQ_Clausel::TreePosTest(const TQuarloTreeSEP3& Tree, const TGClass_QuarloTreeNode* Node) const {
  switch (ClauselTreePos()->ClauselTreePosition()) {
    case qcpt_main: return Tree.CountParentAtt(Node) == 0;
    case qcpt_attr: return Tree.CountParentAtt(Node) == 1;
    default: return true;
  }
}

bool TGClass_SVQ_Clausel::TransitionTest(TQuarloTreeSEP3& Tree, TGClass_QuarloTreeNode* Node,
                                         TGClass_Dictionary* Dic) const {
  const TGClass_SVQ_ClauselTransition* t = ClauselTransition();
  const TSVQ_CodePosMain mode = t->ClauselTransition();
  if (mode == qcpm_egal) return true;
  TGClass_QuarloTreeNode* parent = Node->ParentNode();
  // The parent's text is what tells a transition from an enumeration, so a node without a parent
  // passes here whatever the mode.
  if (!parent) return true;
  const bool inTransition = parent->Text() == QString(SEP3Chars::Trans);
  const bool inSequence = parent->Text() == QString(SEP3Chars::Enum);
  const bool alone = !inTransition && !inSequence;
  const bool allowT = t->AllowTransition();
  const bool allowS = t->AllowSequence();
  // The cases settle what depends on standing alone; those that break leave a node inside a
  // transition or enumeration for the checks below. With qcpm_can and only AllowTransition set, a
  // lone node passes at once, a node in an enumeration fails below, and one in a transition goes
  // on to the partner patterns.
  switch (mode) {
    case qcpm_allein: return alone;
    case qcpm_must:
      if (alone) return false;
      if (!allowT && !allowS) return false;
      if (allowT && !allowS && !inTransition) return false;
      if (allowS && !allowT && !inSequence) return false;
      break;
    case qcpm_can:
      if (!allowT && !allowS) return alone;
      if (alone) return true;
      break;
    default: return true;
  }
  if ((inTransition && !allowT) || (inSequence && !allowS)) return false;
  const TGClass_SVQ_SearchDef* must = t->ClauselMainMust();
  const TGClass_SVQ_SearchDef* oe = t->ClauselMainOEDef();
  // With no partner patterns the permitted place alone is enough, and the partner list need not be
  // built.
  if (must->ListDef.Count() == 0 && oe->ListDef.Count() == 0) return true;
  TQuarloObjectCollection partners;
  Tree.GetSubCodeList(parent, Node, partners);
  return must->MustTest(partners, Dic) && oe->OnlyExclTest(t->ClauselMainOE(), partners, Dic);
}

bool TGClass_SVQ_Clausel::AttributeTest(TQuarloTreeSEP3& Tree, TGClass_QuarloTreeNode* Node,
                                        TGClass_Dictionary* Dic) const {
  const TGClass_SVQ_ClauselAttributes* a = ClauselAttributes();
  const TSVQ_CodePosAttr mode = a->ClauselAttributes();
  if (mode == qcpa_egal) return true;
  TGClass_QuarloTreeNode* att = nullptr;
  // The call fills att, so it must stand left of the && that tests the pointer.
  const bool has = Tree.HasAttribut(Node, att) && att;
  if (mode == qcpa_ohne) return !has;
  // From here on qcpa_can and qcpa_must behave alike; they differ only for a node without
  // attributes, which qcpa_can accepts and qcpa_must rejects.
  if (!has) return mode == qcpa_can;
  const TGClass_SVQ_SearchDef* must = a->ClauselAttrMust();
  const TGClass_SVQ_SearchDef* oe = a->ClauselAttrOEDef();
  if (must->ListDef.Count() == 0 && oe->ListDef.Count() == 0) return true;
  TQuarloObjectCollection codes;
  Tree.GetSubCodeList(att, nullptr, codes);
  return must->MustTest(codes, Dic) && oe->OnlyExclTest(a->ClauselAttrOE(), codes, Dic);
}

void TSVQ_CodeNodes::Read(TQuarloTreeSEP3& ATree) {
  // Items holds plain pointers into the tree, so entries from an earlier build must not stay. The
  // dictionary members are left alone, as they depend on the field and not on its text.
  Items.clear();
  for (TGClass_QuarloTreeNode* node = ATree.DescriptionNode(); node; node = node->GetNext()) {
    auto info = std::make_unique<TSEP3_NodeCodeInfo>();
    if (!ATree.GetNodeCodeInfo(node, *info)) continue;
    if (info->TheType != sct_Code && info->TheType != sct_Munsell) continue;
    Items.emplace_back(node, std::move(info));
  }
}

bool TGClass_SVQ_Clausel::ClauselTrue(TQuarloTreeSEP3& TheSEP3Tree, const QString& AFieldDict, const QString& FieldInh,
                                      bool RebuildTree) {
  TSVQ_CodeNodes nodes;
  if (FieldInh.isEmpty()) return DefIsEmpty();
  // The other overload reads nodes only on a rebuild, so for an existing tree the local list has
  // to be filled here.
  if (!RebuildTree) nodes.Read(TheSEP3Tree);
  return ClauselTrue(TheSEP3Tree, AFieldDict, FieldInh, RebuildTree, nodes);
}

bool TGClass_SVQ_Clausel::ClauselTrue(TQuarloTreeSEP3& TheSEP3Tree, const QString& AFieldDict, const QString& FieldInh,
                                      bool RebuildTree, TSVQ_CodeNodes& Nodes) {
  // Returns before any rebuild, so after an empty field the tree and Nodes still hold what they
  // held before.
  if (FieldInh.isEmpty()) return DefIsEmpty();
  if (RebuildTree) {
    QString text = FieldInh;
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    TheSEP3Tree.CreateTreeSEP3(AFieldDict, text, 0, 0, false);
    Nodes.Read(TheSEP3Tree);
  }
  TGClass_SVQ_SearchDef* def = ClauselDef();
  // Stands after the rebuild on purpose: a clause without a definition fails, but later clauses
  // sharing the tree with RebuildTree false still find it built for this field.
  if (def->DefIsEmpty()) return false;
  // DicKnown is kept apart from the pointer so that a lookup that yielded null is remembered too
  // and not repeated for each clause.
  if (!Nodes.DicKnown || Nodes.DicDescriptor != AFieldDict) {
    Nodes.Dic = LoadedDictionaryByDescriptor(AFieldDict);
    Nodes.DicDescriptor = AFieldDict;
    Nodes.DicKnown = true;
  }
  TGClass_Dictionary* dic = Nodes.Dic;
  const TStringList& defs = def->ListDef;
  for (const auto& [node, infoPtr] : Nodes.Items) {
    const TSEP3_NodeCodeInfo& info = *infoPtr;
    for (int i = 0; i < defs.Count(); ++i) {
      if (!TQuarloTreeSEP3::CodeMatching(info, dic, defs[i], &def->ListQuant, &def->ListFZ)) continue;
      // All three conditions must hold for the same node that matched; a match on one node and a
      // fitting position on another do not add up.
      if (TreePosTest(TheSEP3Tree, node) && TransitionTest(TheSEP3Tree, node, dic) &&
          AttributeTest(TheSEP3Tree, node, dic))
        return true;
    }
  }
  return false;
}

// Uses this clause as a work object: its field and definition text are overwritten and stay at the
// last text tried, while its position, transition and attribute conditions apply to each text. If
// only the second of two texts matches, the result is 1.
qint32 TGClass_SVQ_Clausel::ExecuteSingleClausel(const TGClass_Record& ARecord, const TGClass_TableStructure& ATabStruct,
                                                 const QString& AClauselField, const TStringList& ClauselDefs) {
  const TGClass_FieldDefs* defs = ATabStruct.FieldDefs();
  const int index = defs ? defs->FindFieldIndex(AClauselField) : -1;
  const QString dict = AClauselField.compare(QLatin1String("ROCKNAME"), Qt::CaseInsensitive) == 0
                           ? QStringLiteral("S3PETRO")
                           : (index >= 0 ? defs->GetFieldDictionaryDesc(index) : QString());
  // An unknown field yields an empty value, which only an empty definition text satisfies.
  const QString value = index >= 0 ? ARecord.GetValue(index) : QString();
  SetClauselField(AClauselField);
  auto tree = TQuarloTreeSEP3::CreateRoot();
  for (int i = 0; i < ClauselDefs.Count(); ++i) {
    ClauselDef()->SetSingleDef(ClauselDefs[i]);
    Prepare();
    // The value is the same for all texts, so the tree is built for the first one and reused
    // afterwards.
    if (ClauselTrue(*tree, dict, value, i == 0)) return i;
  }
  return -1;
}

// ---------------------------------------------------------------------------------------
// Clause collection

void TGClass_SVQ_Clausels::Prepare() {
  for (TGClass_SVQ_Clausel* c : ItemsOf<TGClass_SVQ_Clausel>(this)) c->Prepare();
}

QString TGClass_SVQ_Clausels::GetUserClassName() { return ResStr(4085); }

void TGClass_SVQ_Clausels::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  FillCollectionInfo(CollectionOptions, TGClass_SVQ_Clausel::StaticClass());
}

bool TGClass_SVQ_Clausels::CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) {
  MessageText.clear();
  if (TGClass_SVQ_LayerQuery* query = ParentAs<TGClass_SVQ_LayerQuery>(this))
    return query->CanDeleteCollectionItem(Item, MessageText);
  return true;
}
