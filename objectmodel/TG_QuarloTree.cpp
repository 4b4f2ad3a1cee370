#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include <QBuffer>
#include <QFile>
#include <QXmlStreamReader>
#include <stdexcept>
#include <vector>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"

namespace {

constexpr quint16 kMsgUnableToOpenFile = 1632;
constexpr quint16 kMsgBadBlock = 1631;  // the file has an internal error

TGClass_QuarloTreeNode* AsNode(TG_Object* item) {
  TGClass_QuarloTreeNode* node = QuarloDynCast<TGClass_QuarloTreeNode>(item);
  return node && node->Ident() == 0 ? node : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Enumerators

TLeafNodeEnumerator TLeafNodes::GetEnumerator() const { return TLeafNodeEnumerator(FTree->Items()); }

bool TLeafNodeEnumerator::MoveNext() {
  if (!FCurrentQuarloTreeNode)
    FCurrentQuarloTreeNode = FQuarloTreeNodes ? FQuarloTreeNodes->GetFirstNode() : nullptr;
  else
    FCurrentQuarloTreeNode = FCurrentQuarloTreeNode->GetNext();
  while (FCurrentQuarloTreeNode && FCurrentQuarloTreeNode->HasChildren())
    FCurrentQuarloTreeNode = FCurrentQuarloTreeNode->GetNext();
  return FCurrentQuarloTreeNode != nullptr;
}

bool TSubTreeNodeEnumerator::MoveNext() {
  if (!FQuarloParentTreeNode) return false;
  if (!FCurrentQuarloTreeNode)
    FCurrentQuarloTreeNode = FQuarloParentTreeNode->GetFirstChild();
  else
    FCurrentQuarloTreeNode = FCurrentQuarloTreeNode->GetNext();
  if (FCurrentQuarloTreeNode && !FCurrentQuarloTreeNode->HasAsParent(FQuarloParentTreeNode))
    FCurrentQuarloTreeNode = nullptr;
  return FCurrentQuarloTreeNode != nullptr;
}

// ---------------------------------------------------------------------------------------
// Node collection

void TGClass_QuarloTreeNodes::InitProperties() {
  TG_Quarlo::InitProperties();
  TG_QuarloLoaded* loaded = LoadedQuarlo();
  if (!loaded) return;
  const QList<TG_Object*> loadedItems = loaded->Items();
  for (TG_Object* item : loadedItems) {
    TG_Quarlo* q = item->AsQuarlo();
    if (!q || q->Ident() != 0 || !q->InheritsFrom(TG_QuarloLoaded::StaticClass())) continue;
    TQuarloPtr<TGClass_QuarloTreeNode> node =
        TGClass_QuarloTreeNode::CreateLoaded(static_cast<TG_QuarloLoaded*>(q), this);
    node->SetIdent(0);
    AppendItem(node.release());
  }
  RenumberSortIDs();
}

int TGClass_QuarloTreeNodes::Count() const {
  int n = 0;
  for (TG_Object* item : TG_Quarlo::Items())
    if (AsNode(item)) ++n;
  return n;
}

TGClass_QuarloTreeNode* TGClass_QuarloTreeNodes::Node(int index) const {
  if (index < 0) return nullptr;
  for (TG_Object* item : TG_Quarlo::Items())
    if (TGClass_QuarloTreeNode* node = AsNode(item))
      if (index-- == 0) return node;
  return nullptr;
}

int TGClass_QuarloTreeNodes::IndexOfNode(const TGClass_QuarloTreeNode* node) const {
  int i = 0;
  for (TG_Object* item : TG_Quarlo::Items())
    if (TGClass_QuarloTreeNode* n = AsNode(item)) {
      if (n == node) return i;
      ++i;
    }
  return -1;
}

TGClass_QuarloTree* TGClass_QuarloTreeNodes::OwnerTree() const {
  return ParentAs<TGClass_QuarloTree>(this);
}

TGClass_QuarloTreeNode* TGClass_QuarloTreeNodes::AppendNewNode() {
  TQuarloPtr<TGClass_QuarloTreeNode> node = TGClass_QuarloTreeNode::CreateChild(this);
  node->SetIdent(0);
  node->SortID = Count() + 1;
  TGClass_QuarloTreeNode* raw = node.get();
  AppendItem(node.release());
  return raw;
}

void TGClass_QuarloTreeNodes::InsertNodeAt(TGClass_QuarloTreeNode* node, int index) {
  // The item list only appends: take the tail off, append the node, put the tail back.
  const QList<TG_Object*> all = TG_Quarlo::Items();
  TG_Object* at = Node(index);
  const qsizetype from = at ? all.indexOf(at) : all.size();
  QList<TG_Object*> tail;
  for (qsizetype i = from; i < all.size(); ++i) tail.append(DeleteChildObject(all[i]));
  node->ParentQuarlo = this;
  node->SetIdent(0);
  AppendItem(node);
  for (TG_Object* item : tail) AppendItem(item);
}

void TGClass_QuarloTreeNodes::TakeNode(TGClass_QuarloTreeNode* node) { DeleteChildObject(node); }

void TGClass_QuarloTreeNodes::MoveNode(int curIndex, int newIndex) {
  TGClass_QuarloTreeNode* node = Node(curIndex);
  if (!node || newIndex < 0 || newIndex >= Count()) return;
  TakeNode(node);
  InsertNodeAt(node, newIndex);
}

void TGClass_QuarloTreeNodes::RenumberSortIDs() {
  int i = 0;
  for (TG_Object* item : TG_Quarlo::Items())
    if (TGClass_QuarloTreeNode* node = AsNode(item)) node->SortID = ++i;
}

TGClass_QuarloTreeNode* TGClass_QuarloTreeNodes::AddChild(TGClass_QuarloTreeNode* ParentNode,
                                                          const QString& AText) {
  TGClass_QuarloTreeNodes* target = nullptr;
  if (ParentNode) {
    target = ParentNode->Items();
  } else if (TGClass_QuarloTree* tree = OwnerTree()) {
    target = tree->Items();
  }
  if (!target) return nullptr;
  TGClass_QuarloTreeNode* node = target->AppendNewNode();
  node->SetText(AText);
  return node;
}

TGClass_QuarloTreeNode* TGClass_QuarloTreeNodes::AddNodeMode(TGClass_QuarloTreeNode* Destination,
                                                             const QString& AText,
                                                             TQuarloNodeAttachMode Mode) {
  TGClass_QuarloTreeNode* node = AddChild(nullptr, AText);
  if (node) node->MoveTo(Destination, Mode);
  return node;
}

TGClass_QuarloTreeNode* TGClass_QuarloTreeNodes::GetIndexNode(int AIndex) const {
  if (AIndex < 0) return nullptr;
  TGClass_QuarloTreeNode* node = GetFirstNode();
  for (int i = 0; i < AIndex && node; ++i) node = node->GetNext();
  return node;
}

// ---------------------------------------------------------------------------------------
// Node

void TGClass_QuarloTreeNode::InitProperties() {
  TG_Quarlo::InitProperties();
  InitQuarloClass(TGClass_QuarloTreeNodes::StaticClass(), 1);
  InitProperty<TG_PropertyString>(2);
}

void TGClass_QuarloTreeNode::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FSubTreeNodes = std::make_unique<TSubTreeNodes>(this);
  Attributes.reset();
  FExtData.reset();
}

void TGClass_QuarloTreeNode::FreeRuntime() {
  Attributes.reset();
  FExtData.reset();
  FSubTreeNodes.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_QuarloTreeNode::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  auto* src = QuarloDynCast<TGClass_QuarloTreeNode>(Source);
  if (!src || !src->Attributes || src == this) return;
  AttributesNeeded();
  Attributes->AddStrings(src->Attributes->ToStringList());
}

void TGClass_QuarloTreeNode::AttributesNeeded() {
  if (!Attributes) Attributes = std::make_unique<TStringList>();
}

void TGClass_QuarloTreeNode::SetExtDataCopy(TG_Quarlo* source) {
  TQuarloPtr<TG_Quarlo> copy;
  CheckAssignRuntimeClass(source, copy);
  FExtData = std::move(copy);
}

TGClass_QuarloTreeNodes* TGClass_QuarloTreeNode::Items() const {
  return ChildAs<TGClass_QuarloTreeNodes>(this, 1);
}

TGClass_QuarloTreeNodes* TGClass_QuarloTreeNode::OwnerNodes() const {
  return QuarloDynCast<TGClass_QuarloTreeNodes>(ParentQuarlo);
}

TGClass_QuarloTree* TGClass_QuarloTreeNode::OwnerTree() const {
  TGClass_QuarloTreeNodes* nodes = OwnerNodes();
  return nodes ? nodes->OwnerTree() : nullptr;
}

TGClass_QuarloTreeNode* TGClass_QuarloTreeNode::ParentNode() const {
  for (TG_Quarlo* p = ParentQuarlo; p; p = p->ParentQuarlo) {
    if (auto* node = QuarloDynCast<TGClass_QuarloTreeNode>(p)) return node;
    if (p->InheritsFrom(TGClass_QuarloTree::StaticClass())) return nullptr;
  }
  return nullptr;
}

TGClass_QuarloTreeNode* TGClass_QuarloTreeNode::GetFirstChild() const {
  TGClass_QuarloTreeNodes* items = Items();
  return items ? items->GetFirstNode() : nullptr;
}

TGClass_QuarloTreeNode* TGClass_QuarloTreeNode::GetLastChild() const {
  TGClass_QuarloTreeNodes* items = Items();
  return items ? items->Node(items->Count() - 1) : nullptr;
}

TGClass_QuarloTreeNode* TGClass_QuarloTreeNode::GetNextChild(TGClass_QuarloTreeNode* Node) const {
  return Node ? Node->GetNextSibling() : nullptr;
}

TGClass_QuarloTreeNode* TGClass_QuarloTreeNode::GetPrevChild(TGClass_QuarloTreeNode* Node) const {
  return Node ? Node->GetPrevSibling() : nullptr;
}

TGClass_QuarloTreeNode* TGClass_QuarloTreeNode::GetNextSibling() const {
  TGClass_QuarloTreeNodes* nodes = OwnerNodes();
  if (!nodes) return nullptr;
  const int i = nodes->IndexOfNode(this);
  return i < 0 ? nullptr : nodes->Node(i + 1);
}

TGClass_QuarloTreeNode* TGClass_QuarloTreeNode::GetPrevSibling() const {
  TGClass_QuarloTreeNodes* nodes = OwnerNodes();
  if (!nodes) return nullptr;
  const int i = nodes->IndexOfNode(this);
  return i <= 0 ? nullptr : nodes->Node(i - 1);
}

TGClass_QuarloTreeNode* TGClass_QuarloTreeNode::GetNext() const {
  if (TGClass_QuarloTreeNode* child = GetFirstChild()) return child;
  for (const TGClass_QuarloTreeNode* n = this; n; n = n->ParentNode())
    if (TGClass_QuarloTreeNode* sibling = n->GetNextSibling()) return sibling;
  return nullptr;
}

TGClass_QuarloTreeNode* TGClass_QuarloTreeNode::GetPrev() const {
  TGClass_QuarloTreeNode* n = GetPrevSibling();
  if (!n) return ParentNode();
  while (TGClass_QuarloTreeNode* last = n->GetLastChild()) n = last;
  return n;
}

bool TGClass_QuarloTreeNode::HasAsParent(const TGClass_QuarloTreeNode* Node) const {
  if (!Node) return false;
  for (TGClass_QuarloTreeNode* p = ParentNode(); p; p = p->ParentNode())
    if (p == Node) return true;
  return false;
}

int TGClass_QuarloTreeNode::TotalChildCount() const {
  int n = 0;
  for (TGClass_QuarloTreeNode* node : SubTreeNodes()) {
    (void)node;
    ++n;
  }
  return n;
}

int TGClass_QuarloTreeNode::ChildLevels() const {
  const int own = Level();
  int deepest = own;
  for (TGClass_QuarloTreeNode* node : SubTreeNodes()) deepest = std::max(deepest, node->Level());
  return deepest - own;
}

int TGClass_QuarloTreeNode::Level() const {
  int n = 0;
  for (TGClass_QuarloTreeNode* p = ParentNode(); p; p = p->ParentNode()) ++n;
  return n;
}

bool TGClass_QuarloTreeNode::HasChildren() const { return GetFirstChild() != nullptr; }

void TGClass_QuarloTreeNode::Delete() {
  TGClass_QuarloTreeNodes* nodes = OwnerNodes();
  if (!nodes) return;
  nodes->FreeI(this);
  nodes->RenumberSortIDs();
}

int TGClass_QuarloTreeNode::GetIndex() const {
  int n = 0;
  for (TGClass_QuarloTreeNode* p = GetPrev(); p; p = p->GetPrev()) ++n;
  return n;
}

void TGClass_QuarloTreeNode::MoveTo(TGClass_QuarloTreeNode* Destination, TQuarloNodeAttachMode Mode) {
  TGClass_QuarloTreeNodes* current = OwnerNodes();
  if (!current) return;  // a node outside any collection has no place to leave
  TGClass_QuarloTreeNodes* target = nullptr;
  if (Destination) {
    if (Destination == this || Destination->HasAsParent(this)) return;
    target = (Mode == qnaAddChild || Mode == qnaAddChildFirst) ? Destination->Items()
                                                              : Destination->OwnerNodes();
  } else {
    TGClass_QuarloTree* tree = OwnerTree();
    target = tree ? tree->Items() : nullptr;
    if (Mode == qnaInsert || Mode == qnaAddChildFirst) Mode = qnaAddFirst;
    if (Mode == qnaAddChild) Mode = qnaAdd;
  }
  if (!target) return;
  const bool positional = Mode == qnaAddFirst || Mode == qnaInsert || Mode == qnaAddChildFirst;
  const int position = Mode == qnaInsert ? target->IndexOfNode(Destination) : 0;
  if (target == current) {
    const int newIndex = positional ? position : target->Count() - 1;
    const int curIndex = current->IndexOfNode(this);
    if (newIndex < 0 || newIndex == curIndex) return;
    current->MoveNode(curIndex, newIndex);
  } else {
    current->TakeNode(this);
    current->RenumberSortIDs();
    target->InsertNodeAt(this, positional ? std::max(position, 0) : target->Count());
  }
  target->RenumberSortIDs();
}

// ---------------------------------------------------------------------------------------
// Tree

void TGClass_QuarloTree::InitProperties() {
  TG_Quarlo::InitProperties();
  InitQuarloClass(TGClass_QuarloTreeNodes::StaticClass(), 1);
}

void TGClass_QuarloTree::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FLeafNodes = std::make_unique<TLeafNodes>(this);
}

void TGClass_QuarloTree::FreeRuntime() {
  FLeafNodes.reset();
  TG_Quarlo::FreeRuntime();
}

TGClass_QuarloTreeNodes* TGClass_QuarloTree::Items() const {
  return ChildAs<TGClass_QuarloTreeNodes>(this, 1);
}

TGClass_QuarloTreeNode* TGClass_QuarloTree::RootNode() const {
  TGClass_QuarloTreeNodes* items = Items();
  return items ? items->GetFirstNode() : nullptr;
}

TGClass_QuarloTreeNode* TGClass_QuarloTree::AddNameNode(TGClass_QuarloTreeNode* ParentNode,
                                                        const QString& Name, qint32 AImageIndex,
                                                        void* NodeData) {
  return AddNameDescriptorNode(ParentNode, Name, QString(), AImageIndex, NodeData);
}

TGClass_QuarloTreeNode* TGClass_QuarloTree::AddNameDescriptorNode(
    TGClass_QuarloTreeNode* ParentNode, const QString& Name, const QString& Desc,
    qint32 AImageIndex, void* NodeData) {
  TGClass_QuarloTreeNodes* items = Items();
  if (!items) return nullptr;
  const QString text = Desc.isEmpty() ? Name : Name + QStringLiteral("   [") + Desc + u']';
  TGClass_QuarloTreeNode* node = items->AddChild(ParentNode, text);
  if (!node) return nullptr;
  node->SetNodeImage(AImageIndex);
  node->SetData(NodeData);
  return node;
}

TGClass_QuarloTreeNode* TGClass_QuarloTree::AddNameDescriptorNode(
    TGClass_QuarloTreeNode* ParentNode, int NameResID, const QString& Desc, qint32 AImageIndex,
    void* NodeData) {
  return AddNameDescriptorNode(ParentNode, BaseResStr(NameResID), Desc, AImageIndex, NodeData);
}

TGClass_QuarloTreeNode* TGClass_QuarloTree::AddNameDescriptorNodeExt(
    TGClass_QuarloTreeNode* ParentNode, const QString& AName, const QString& ADesc,
    qint32 AImageIndex, void* NodeData, TG_Quarlo* AExtData) {
  TGClass_QuarloTreeNode* node =
      AddNameDescriptorNode(ParentNode, AName, ADesc, AImageIndex, NodeData);
  if (node) node->SetExtDataCopy(AExtData);
  return node;
}

TGClass_QuarloTreeNode* TGClass_QuarloTree::FindNode(TGClass_QuarloTreeNode* StartNode,
                                                     TQuarloNodeSearchOptions SearchOptions,
                                                     const QString& CompareValue) const {
  if (!StartNode) return nullptr;
  const auto matches = [&](const TGClass_QuarloTreeNode* node) {
    return SearchOptions.Contains(qnc_NodeName) && SameText(node->Text(), CompareValue);
  };
  if (SearchOptions.Contains(qns_SearchInChilds)) {
    for (TGClass_QuarloTreeNode* n = StartNode->GetFirstChild(); n; n = n->GetNextSibling())
      if (matches(n)) return n;
    return nullptr;
  }
  if (matches(StartNode)) return StartNode;
  for (TGClass_QuarloTreeNode* n : StartNode->SubTreeNodes())
    if (matches(n)) return n;
  return nullptr;
}

TGClass_QuarloTreeNode* TGClass_QuarloTree::CheckFindNode(TGClass_QuarloTreeNode* StartNode,
                                                          TQuarloNodeSearchOptions SearchOptions,
                                                          const QString& CompareValue) const {
  TGClass_QuarloTreeNode* node = FindNode(StartNode, SearchOptions, CompareValue);
  if (!node)
    throw std::runtime_error(QStringLiteral("Node \"%1\" not found.").arg(CompareValue).toStdString());
  return node;
}

void TGClass_QuarloTree::LoadXMLStream(QIODevice& S) {
  TGClass_QuarloTreeNodes* items = Items();
  if (!items) return;
  items->FreeAll();
  QXmlStreamReader xml(&S);
  struct TOpen {
    TGClass_QuarloTreeNode* node;
    QString text;
    bool hasChildElement;
  };
  std::vector<TOpen> open;
  while (!xml.atEnd()) {
    switch (xml.readNext()) {
      case QXmlStreamReader::StartElement: {
        if (int(open.size()) >= MaxXMLDepth) throw EQuarloError::CreateRes(kMsgBadBlock, EC_DataStructureError);
        if (!open.empty()) open.back().hasChildElement = true;
        TGClass_QuarloTreeNode* node =
            items->AddChild(open.empty() ? nullptr : open.back().node, xml.name().toString());
        const QXmlStreamAttributes attributes = xml.attributes();
        if (!attributes.isEmpty()) node->AttributesNeeded();
        for (const QXmlStreamAttribute& a : attributes)
          node->Attributes->Add(a.qualifiedName().toString() + u'=' + a.value().toString());
        open.push_back({node, QString(), false});
        break;
      }
      case QXmlStreamReader::Characters:
        if (!open.empty() && !xml.isWhitespace()) open.back().text += xml.text();
        break;
      case QXmlStreamReader::EndElement:
        if (!open.empty()) {
          TOpen& e = open.back();
          if (!e.text.isEmpty() && !e.hasChildElement) {
            e.node->AttributesNeeded();
            e.node->Attributes->Insert(0, QStringLiteral("Text=") + e.text);
          }
          open.pop_back();
        }
        break;
      default:
        break;
    }
  }
  if (xml.hasError())
    throw EQuarloError::CreateStr(QStringLiteral("%1 (%2:%3)")
                                      .arg(xml.errorString())
                                      .arg(xml.lineNumber())
                                      .arg(xml.columnNumber()),
                                  EC_DataStructureError);
}

void TGClass_QuarloTree::LoadXMLText(const QByteArray& XMLText) {
  QByteArray copy = XMLText;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  LoadXMLStream(buffer);
}

void TGClass_QuarloTree::LoadXMLFile(const QString& FileName) {
  try {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
      throw EQuarloError::CreateStr(file.errorString(), EC_IOError);
    LoadXMLStream(file);
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 2, kMsgUnableToOpenFile, {FileName}, EC_IOError);
  }
}
