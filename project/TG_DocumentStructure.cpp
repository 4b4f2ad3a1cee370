#include "project/TG_DocumentStructure.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>

#include "base/Codes.h"
#include "base/Quarlo.Text.h"
#include "legacy/Quarlo.LegacyDocumentTrees.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "legacy/Quarlo.LegacyStreams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// Both separators count, so "C:\in/plan.pdf" gives "plan.pdf". Without a separator lastIndexOf
// yields -1, the cut starts at 0 and the whole text is returned.
QString FileNamePart(const QString& APath) {
  QString p = APath;
  p.replace(u'\\', u'/');
  return p.mid(p.lastIndexOf(u'/') + 1);
}

// Cuts at the last separator of either kind and drops it: "A\B\x.pdf" gives "A\B", a bare file
// name gives an empty text.
QString FolderPart(const QString& APath) {
  QString p = APath;
  const int a = qMax(p.lastIndexOf(u'\\'), p.lastIndexOf(u'/'));
  return a < 0 ? QString() : p.left(a);
}

bool IsFolder(const TGClass_DocumentStructureNode* n) { return n->GetNodeType() == AdcTet_Folder; }
bool IsDocument(const TGClass_DocumentStructureNode* n) { return n->GetNodeType() == AdcTet_Document; }

}  // namespace

// --- nodes

QList<TGClass_DocumentStructureNode*> TGClass_DocumentStructureNode::Children() const {
  // The result is a list of its own, so callers may free nodes from the collection while they loop
  // over it, as RemoveAutoLinkNodes and CheckDocumentStructure do.
  return ItemsOf<TGClass_DocumentStructureNode>(ChildNodes()).ToList();
}

TGClass_DocumentStructureNode* TGClass_DocumentStructureNode::AddChild(TADC_TreeEntryType AType, const QString& AName) {
  auto* n = AddItemOf<TGClass_DocumentStructureNode>(ChildNodes());
  n->SetNodeType(AType);
  n->SetNodeName(AName);
  return n;
}

// Carries over the fields that AssignClass leaves out. Children are paired by position, so the
// source must have been copied here with AssignClass first and neither side changed since; surplus
// children on either side are left alone.
void TGClass_DocumentStructureNode::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (auto* src = QuarloDynCast<TGClass_DocumentStructureNode>(Source)) {
    NodeSourceType = src->NodeSourceType;
    PhysicalFolder = src->PhysicalFolder;
    const QList<TGClass_DocumentStructureNode*> mine = Children(), theirs = src->Children();
    for (int i = 0; i < mine.size() && i < theirs.size(); ++i) mine[i]->AssignRuntime(theirs[i]);
  }
}

// Reads the ID back from the node's name, where AddDocument wrote it. A name that is no number
// gives 0. The node's type is not tested here, so a folder named "12" would also give 12.
qint32 TGClass_DocumentStructureNode::GetDocumentID() const {
  bool ok = false;
  const qint32 v = NodeName().toInt(&ok);
  return ok ? v : 0;
}

TGClass_DocumentStructureNode* TGClass_DocumentStructureNode::ParentNode() const {
  // node -> nodes collection -> node
  TG_Quarlo* nodes = ParentQuarlo;
  // Null for the root, whose holder is not a collection inside another node, and for a node held
  // by nothing. The upward loops in GetFolder and GetFullFolderName end on this.
  return nodes ? QuarloDynCast<TGClass_DocumentStructureNode>(nodes->ParentQuarlo) : nullptr;
}

// Null while the node hangs in a tree without an owner, such as the temporary root built when an
// old stream is read. Callers have to expect that.
TGClass_DocumentsOfObject* TGClass_DocumentStructureNode::GetDocumentsOfObject() const {
  for (TG_Quarlo* q = ParentQuarlo; q; q = q->ParentQuarlo)
    if (auto* d = QuarloDynCast<TGClass_DocumentsOfObject>(q)) return d;
  return nullptr;
}

TGClass_DocumentStructure* TGClass_DocumentStructureNode::GetStructure() const {
  for (TG_Quarlo* q = ParentQuarlo; q; q = q->ParentQuarlo)
    if (auto* d = QuarloDynCast<TGClass_DocumentStructure>(q)) return d;
  return nullptr;
}

TGClass_DocumentItem* TGClass_DocumentStructureNode::FindDocument(qint32 aadc_id) const {
  TGClass_DocumentsOfObject* d = GetDocumentsOfObject();
  return d ? d->FindADCObjectByID(aadc_id) : nullptr;
}

// The type test keeps a folder whose name happens to be a number from being taken for the document
// with that ID.
TGClass_DocumentItem* TGClass_DocumentStructureNode::GetDocumentItem() const {
  return IsDocument(this) ? FindDocument(GetDocumentID()) : nullptr;
}

QString TGClass_DocumentStructureNode::GetDocumentName() const {
  TGClass_DocumentItem* item = FindDocument(GetDocumentID());
  return item ? item->ADC_NAME() : QString();
}

// The search starts at the node itself: a folder returns itself, a document the nearest folder
// above it.
TGClass_DocumentStructureNode* TGClass_DocumentStructureNode::GetFolder() {
  for (TGClass_DocumentStructureNode* n = this; n; n = n->ParentNode())
    if (IsFolder(n)) return n;
  return nullptr;
}

// The owner's flag outranks the single item. A folder has no item, so for folders the owner's flag
// alone decides.
bool TGClass_DocumentStructureNode::GetIsReadOnly() const {
  if (TGClass_DocumentsOfObject* d = GetDocumentsOfObject())
    if (d->DocumentsReadOnly) return true;
  TGClass_DocumentItem* item = GetDocumentItem();
  return item && item->IsReadOnly();
}

bool TGClass_DocumentStructureNode::GetFolderStructureReadOnly() const {
  TGClass_DocumentsOfObject* d = GetDocumentsOfObject();
  return d && d->FolderStructureReadOnly;
}

// Folders fed by an automatic link are closed to changes even when a user created them first,
// because their content follows a physical folder.
bool TGClass_DocumentStructureNode::GetCanModifyFolder() const {
  return !GetIsReadOnly() && !GetFolderStructureReadOnly() && NodeSourceType != AdcNode_AutoLink &&
         NodeSourceType != AdcNode_UserWithAutoLink;
}

// Collects the IDs of documents in this folder and its sub-folders. List may be null when only the
// answer is wanted; otherwise IDs are appended without clearing it. The result is true as soon as
// one document counted, but the walk still runs to the end so that the list is complete.
bool TGClass_DocumentStructureNode::GetFolderDocumentsList(QStringList* List, bool GraphicsOnly) const {
  if (!IsFolder(this) || !GetDocumentsOfObject()) return false;
  bool found = false;
  for (TGClass_DocumentStructureNode* c : Children()) {
    if (IsFolder(c)) {
      if (c->GetFolderDocumentsList(List, GraphicsOnly)) found = true;
    } else if (IsDocument(c)) {
      TGClass_DocumentItem* item = c->GetDocumentItem();
      // Nodes whose item is gone count neither as found nor as listed. With GraphicsOnly the
      // item's type must be QGF as well.
      if (!item || (GraphicsOnly && !SameText(item->ADC_TYPE(), u"QGF"))) continue;
      if (List) List->append(QString::number(item->ADC_ID()));
      found = true;
    }
  }
  return found;
}

// Looks at direct children only. AddPath relies on this to descend one level per path element and
// to reuse an existing folder instead of making a second one of the same name.
TGClass_DocumentStructureNode* TGClass_DocumentStructureNode::FindChildFolder(const QString& FolderName) const {
  for (TGClass_DocumentStructureNode* c : Children())
    if (IsFolder(c) && SameText(c->NodeName(), FolderName)) return c;
  return nullptr;
}

QString TGClass_DocumentStructureNode::FullFolderName() const {
  TGClass_DocumentStructure* s = GetStructure();
  return s ? s->GetFullFolderName(this) : QString();
}

// Takes out of the list those files that are already linked directly in this folder, and reports
// them in ARemovedNames with a line break after each. Only the file name counts, not its folder:
// "C:\in\plan.pdf" is removed when a document here points to "D:\old\plan.pdf". Sub-folders are
// not looked at.
bool TGClass_DocumentStructureNode::RemoveExistingFileLinks(QStringList& AFileNamesList, QString& ARemovedNames) const {
  ARemovedNames.clear();
  bool removed = false;
  for (TGClass_DocumentStructureNode* c : Children()) {
    TGClass_DocumentItem* item = c->GetDocumentItem();
    if (!item) continue;
    const QString name = FileNamePart(item->ADC_FILE());
    // Runs backwards because removeAt shifts the later entries; going forwards would skip the
    // entry after a removed one. The loop does not stop at a hit, so repeated names are removed
    // too.
    for (int i = AFileNamesList.size() - 1; i >= 0; --i) {
      if (!SameText(FileNamePart(AFileNamesList[i]), name)) continue;
      ARemovedNames += AFileNamesList[i] + QStringLiteral("\r\n");
      AFileNamesList.removeAt(i);
      removed = true;
    }
  }
  return removed;
}

// Frees pure auto-link nodes together with what lies below them. Folders marked
// AdcNode_UserWithAutoLink stay, since a user made them, and are searched further down.
void TGClass_DocumentStructureNode::RemoveAutoLinkNodes() {
  for (TGClass_DocumentStructureNode* c : Children()) {
    if (c->NodeSourceType == AdcNode_AutoLink)
      ChildNodes()->FreeCollectionItem(c);
    else
      c->RemoveAutoLinkNodes();
  }
}

// A folder's picture tells whether an automatic link feeds it. A document takes its picture from
// its item and falls back to 0 when the item is missing.
qint32 TGClass_DocumentStructureNode::GetClassImageIndex() const {
  if (IsFolder(this))
    return NodeSourceType == AdcNode_AutoLink || NodeSourceType == AdcNode_UserWithAutoLink ? 520 : 129;
  if (IsDocument(this)) {
    TGClass_DocumentItem* item = GetDocumentItem();
    return item ? item->GetTreeViewImageIndex() : 0;
  }
  return 0;
}

// Compares file names without their folders and returns the first hit among the nodes of this one
// collection; nodes further down are not searched.
TGClass_DocumentItem* TGClass_DocumentStructureNodes::FindDocumentByFileName(const QString& AFileName) const {
  const QString wanted = FileNamePart(AFileName);
  for (TGClass_DocumentStructureNode* n : ItemsOf<TGClass_DocumentStructureNode>(this))
    if (TGClass_DocumentItem* item = n->GetDocumentItem())
      if (SameText(FileNamePart(item->ADC_FILE()), wanted)) return item;
  return nullptr;
}

// --- the structure

void TGClass_DocumentStructure::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // The root is a folder with a name from the start, because the path functions put its name first
  // and AddPath begins its descent there.
  RootNode()->SetNodeType(AdcTet_Folder);
  RootNode()->SetNodeName(ResStr(2857));
}

// Returns the identifier of the current format and, through the parameter, the class number under
// which the tree stood in the older streams.
TSTMIdf TGClass_DocumentStructure::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 2094;
  return SharedStmIdf(u"Quarlo-ADCSTRUC");
}

namespace {

// The entries below AParent of the legacy tree as children of ANode, in their sorted order,
// recursively. An entry is taken once (a damaged tree may name an entry as its own
// ancestor) and the nesting is bounded like that of a stream.
void ConvertLegacyChildren(const TADCDocumentTree& ATree, quint32 AParent, TGClass_DocumentStructureNode& ANode,
                           QSet<quint32>& ATaken, int ADepth) {
  if (ADepth > StreamMaxObjectNesting) RaiseStreamReadError();
  TADCSortIDTreeEntries children(false);
  ATree.GetSortedChildEntries(AParent, children);
  for (int i = 0; i < children.Count(); ++i) {
    const TADCTreeEntry* entry = children.AtAs<TADCTreeEntry>(i);
    if (!entry || ATaken.contains(entry->EntryID)) continue;
    ATaken.insert(entry->EntryID);
    TGClass_DocumentStructureNode* child = ANode.AddChild(TADC_TreeEntryType(entry->EntryType), entry->EntryName);
    ConvertLegacyChildren(ATree, entry->EntryID, *child, ATaken, ADepth + 1);
  }
}

}  // namespace

void TGClass_DocumentStructure::LoadQuarloClassFromStream(TQuarloStream& S) {
  qint16 oldID = 0;
  const TSTMVersion version = S.CheckStream(GetStmIdf(oldID));
  // The check has read from the stream, and both branches below expect to read it from its
  // beginning.
  S.SetPosition(0);
  if (version.VHi >= 2) {
    TG_Quarlo::LoadQuarloClassFromStream(S);
    return;
  }
  // The first stream format: one legacy tree object, read with 8-bit texts and converted
  // into a new root; the tree changes only when the whole conversion succeeded.
  // The tree classes (group 12 of the legacy streams, the tree itself 2094) are registered on
  // first need when the core start has not registered them.
  if (!FindSObjectClass(2094)) RegisterDocumentTreeStreamClasses();
  std::unique_ptr<TSObject> legacy;
  {
    // The inner block limits the 8-bit text mode to this one read; the conversion after it runs
    // outside the mode.
    TStreamStringModeScope ansi(0);
    legacy = GetSObject(S);
  }
  const auto* tree = dynamic_cast<const TADCDocumentTree*>(legacy.get());
  if (!tree) RaiseStreamReadError();
  TQuarloPtr<TGClass_DocumentStructureNode> root = TGClass_DocumentStructureNode::CreateRoot();
  root->SetNodeType(AdcTet_Folder);
  root->SetNodeName(ResStr(2857));
  if (const TADCTreeEntry* entry = tree->GetRootEntry()) {
    root->SetNodeType(TADC_TreeEntryType(entry->EntryType));
    root->SetNodeName(entry->EntryName);
    // The root's own ID counts as taken from the outset, so an entry further down that repeats it
    // is not converted into a second copy of the tree.
    QSet<quint32> taken{entry->EntryID};
    ConvertLegacyChildren(*tree, entry->EntryID, *root, taken, 0);
  }
  // The contents are copied into the existing root, so pointers to the root object itself stay
  // valid; the temporary tree is released on return.
  RootNode()->AssignClass(root.get());
}

// Must be paired with AfterTGStore. Between the two calls RootNode() returns the reduced copy, and
// nodes fetched earlier belong to the tree set aside.
void TGClass_DocumentStructure::BeforeTGStore() {
  TG_Quarlo::BeforeTGStore();
  // The kept root goes aside; a copy without auto-link folders is written in its place.
  TGClass_DocumentStructureNode* root = RootNode();
  TQuarloPtr<TG_Quarlo> copy = TGClass_DocumentStructureNode::CreateRoot();
  copy->AssignClass(root);
  // RemoveAutoLinkNodes decides by NodeSourceType, which AssignClass does not bring along. Without
  // this step, or with it placed after the removal, the auto-link folders would be written to the
  // stream.
  copy->AssignRuntime(root);
  QuarloCast<TGClass_DocumentStructureNode>(copy.get())->RemoveAutoLinkNodes();
  copy->SortID = root->SortID;
  // The real root is detached and kept by FSaveRootNode before the slot is filled, so that putting
  // in the copy does not touch it.
  FSaveRootNode.reset(QuarloDynCast<TG_Quarlo>(DeleteChildObject(1)));
  SetObject(1, copy.release());
}

// Hands the kept root back to its slot, before the base class finishes, in the reverse order of
// BeforeTGStore. When no root was set aside the current one remains.
void TGClass_DocumentStructure::AfterTGStore() {
  if (FSaveRootNode) SetObject(1, FSaveRootNode.release());
  TG_Quarlo::AfterTGStore();
}

// Gives document nodes new IDs after their items were renumbered. Each node is looked up once with
// its old name, so with the pairs 5=7 and 7=9 a node 5 becomes 7 and is not carried on to 9. Other
// kinds of ChangeInfo are ignored.
void TGClass_DocumentStructure::ChangeInternalDocumentLinks(TG_Quarlo* ChangeInfo) {
  auto* info = QuarloDynCast<TGClass_DocumentLinksChangeInfo>(ChangeInfo);
  if (!info) return;
  TGClass_StringList* map = info->GetADCIDMap();
  std::function<void(TGClass_DocumentStructureNode*)> walk = [&](TGClass_DocumentStructureNode* n) {
    if (IsDocument(n)) {
      const QString mapped = map->GetValue(n->NodeName());
      // IndexOfName tells a missing entry from one with an empty value; a node without an entry
      // keeps its name.
      if (map->IndexOfName(n->NodeName()) >= 0) n->SetNodeName(mapped);
    }
    for (TGClass_DocumentStructureNode* c : n->Children()) walk(c);
  };
  walk(RootNode());
}

TGClass_DocumentStructureNode* TGClass_DocumentStructure::AddDocument(TGClass_DocumentStructureNode* ParentNode,
                                                                     qint32 adcid) {
  return ParentNode->AddChild(AdcTet_Document, QString::number(adcid));
}

TGClass_DocumentStructureNode* TGClass_DocumentStructure::AddFolder(TGClass_DocumentStructureNode* ParentNode,
                                                                   const QString& FolderName) {
  return ParentNode->AddChild(AdcTet_Folder, FolderName);
}

// Walks down from the root along PathName, reusing folders that exist and adding the others, and
// returns the deepest one. Blank elements are dropped. The result is null when no element is left
// or when the alias skips them all, so callers need a fallback such as the root.
TGClass_DocumentStructureNode* TGClass_DocumentStructure::AddPath(const QString& PathName, TADC_TreeEntryType LinkType,
                                                                 const TADCAliasNames* AliasNames,
                                                                 TADC_StructureNodeSourceType NodeSourceType,
                                                                 const QString* AConfigPhysicalPath) {
  QStringList elements;
  for (const QString& e : PathName.split(u'\\'))
    if (!Trim(e).isEmpty()) elements.append(Trim(e));
  if (elements.isEmpty()) return nullptr;
  QList<int> skip;
  if (AliasNames) {
    // Only the first element can name an alias. The alias may list element positions, counted from
    // 0, that get no folder: with "0,2" the path $P$\A\B\C becomes A\C.
    if (const TADCAliasName* alias = AliasNames->GetAlias(elements.first())) {
      QString list;
      switch (LinkType) {
        case AdcTet_Database: list = alias->RemoveFoldersD; break;
        case AdcTet_Project: list = alias->RemoveFoldersP; break;
        case AdcTet_Location: list = alias->RemoveFoldersO; break;
        case AdcTet_InvId: list = alias->RemoveFoldersM; break;
        default: break;
      }
      // The list for this kind of link comes first, the general one serves when that is empty.
      if (list.isEmpty()) list = alias->RemoveFolders;
      bool readable = true;
      QList<int> positions;
      for (const QString& p : list.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int v = Trim(p).toInt(&ok);
        // One unreadable number voids the whole list, so the path is then built with nothing
        // skipped instead of with some positions missing.
        if (!ok) readable = false;
        positions.append(v);
      }
      if (readable) skip = positions;
    }
  }
  TGClass_DocumentStructureNode* current = RootNode();
  TGClass_DocumentStructureNode* last = nullptr;
  QString accumulated;
  for (int i = 0; i < elements.size(); ++i) {
    // Grows before the skip test, and with the elements as written, dollar signs included, because
    // the physical name is resolved from the full path and not from the shortened one shown in the
    // tree.
    accumulated = accumulated.isEmpty() ? elements[i] : accumulated + u'\\' + elements[i];
    if (skip.contains(i)) continue;
    QString name = elements[i];
    // Only the folder's visible name loses an enclosing dollar sign on either side: "$P$" shows as
    // "P".
    if (name.startsWith(u'$')) name.remove(0, 1);
    if (name.endsWith(u'$')) name.chop(1);
    TGClass_DocumentStructureNode* folder = current->FindChildFolder(name);
    if (!folder) {
      folder = AddFolder(current, name);
      folder->NodeSourceType = NodeSourceType;
    } else if (NodeSourceType == AdcNode_AutoLink && folder->NodeSourceType == AdcNode_User) {
      // The folder now has two origins. The combined mark keeps it in the stored tree, where a
      // pure auto-link folder would be dropped, and still closes it to changes.
      folder->NodeSourceType = AdcNode_UserWithAutoLink;
    }
    // The first automatic link to reach a folder sets its physical place; later ones leave it as
    // it is.
    if (NodeSourceType == AdcNode_AutoLink && folder->PhysicalFolder.isEmpty()) {
      if (AConfigPhysicalPath && !AConfigPhysicalPath->isEmpty()) accumulated = *AConfigPhysicalPath;
      folder->PhysicalFolder = AliasNames ? AliasNames->GetPhysicalFileName(accumulated) : accumulated;
    }
    current = folder;
    last = folder;
  }
  return last;
}

// Appends this folder and those below it, parents first, with the node as the object of the line.
// Texts have one leading backslash and none at the end, such as \Root\A, unlike GetFullFolderName,
// which gives \\Root\A\. A node that is no folder adds nothing.
void TGClass_DocumentStructure::CreateFolderList(TGClass_DocumentStructureNode* Node, TStringList& List) const {
  std::function<void(TGClass_DocumentStructureNode*, const QString&)> walk = [&](TGClass_DocumentStructureNode* n,
                                                                              const QString& prefix) {
    if (!IsFolder(n)) return;
    const QString text = prefix + u'\\' + n->NodeName();
    List.AddObject(text, n);
    for (TGClass_DocumentStructureNode* c : n->Children()) walk(c, text);
  };
  walk(Node, QString());
}

QString TGClass_DocumentStructure::GetFullFolderName(const TGClass_DocumentStructureNode* Node) const {
  if (!Node || !IsFolder(Node)) return QString();
  QStringList names;
  const TGClass_DocumentStructureNode* n = Node;
  for (; n && n != RootNode(); n = n->ParentNode()) names.prepend(n->NodeName());
  // The climb ended without meeting this structure's root, so the node belongs to another or a
  // detached tree and has no path here.
  if (n != RootNode()) return QString();
  names.prepend(RootNode()->NodeName());
  return QStringLiteral("\\\\") + names.join(u'\\') + u'\\';
}

// Folders are identified by their path, documents by number: the node for item 15 gives "@doc15".
// Moving a document thus leaves its ID text unchanged, moving a folder changes it.
QString TGClass_DocumentStructure::GetADCFinderID(const TGClass_DocumentStructureNode* Node) const {
  if (!Node) return QString();
  if (IsFolder(Node)) return GetFullFolderName(Node);
  if (IsDocument(Node)) return QStringLiteral("@doc") + Node->NodeName();
  return QString();
}

// Appends the IDs in the order of the tree, the given node included when it is itself a document.
// The list is not cleared.
void TGClass_DocumentStructure::GetChildDocuments(TGClass_DocumentStructureNode* ParentNode,
                                                  QList<qint32>& DocumentItemsIDs) const {
  if (IsDocument(ParentNode)) DocumentItemsIDs.append(ParentNode->GetDocumentID());
  for (TGClass_DocumentStructureNode* c : ParentNode->Children()) GetChildDocuments(c, DocumentItemsIDs);
}

// The walk does not stop at a hit, so when several nodes carry the same ID the last one in tree
// order is returned. It visits the whole tree on each call, which is costly inside a loop over
// many documents.
TGClass_DocumentStructureNode* TGClass_DocumentStructure::FindDocument(qint32 adcid) const {
  TGClass_DocumentStructureNode* found = nullptr;
  std::function<void(TGClass_DocumentStructureNode*)> walk = [&](TGClass_DocumentStructureNode* n) {
    for (TGClass_DocumentStructureNode* c : n->Children()) {
      if (IsDocument(c) && c->GetDocumentID() == adcid) found = c;
      walk(c);
    }
  };
  walk(RootNode());
  return found;
}

// Searches at any depth below the root, which is not compared itself. When several folders bear
// the name, the last one met is returned.
TGClass_DocumentStructureNode* TGClass_DocumentStructure::FindFolder(const QString& FolderName) const {
  TGClass_DocumentStructureNode* found = nullptr;
  std::function<void(TGClass_DocumentStructureNode*)> walk = [&](TGClass_DocumentStructureNode* n) {
    for (TGClass_DocumentStructureNode* c : n->Children()) {
      if (IsFolder(c) && SameText(c->NodeName(), FolderName))
        found = c;  // its own sub-folders are not searched
      else
        walk(c);
    }
  };
  walk(RootNode());
  return found;
}

bool TGClass_DocumentStructure::GetFolderDocuments(const QString& SearchFolder, TGClass_DocumentItems* ADocumentItems,
                                                   bool WildCardSupport) const {
  if (!(SearchFolder.size() > 2 && SearchFolder.startsWith(QStringLiteral("\\\\")))) return false;
  // One of the two leading backslashes goes, because CreateFolderList writes its texts with a
  // single one and the folder is compared with those.
  QString path = SearchFolder.mid(1);
  enum { All, Wildcard, Exact } mode;
  bool result;
  QString folder, name;
  if (path.endsWith(u'\\')) {
    mode = All;
    while (path.endsWith(u'\\')) path.chop(1);
    folder = path;
    result = true;
  } else {
    const int p = path.lastIndexOf(u'\\');
    if (p < 0) return false;
    folder = path.left(p);
    name = path.mid(p + 1);
    if (WildCardSupport && (name.contains(u'*') || name.contains(u'?'))) {
      mode = Wildcard;
      result = true;
    } else {
      mode = Exact;
      result = false;
    }
  }
  TStringList folders;
  CreateFolderList(RootNode(), folders);
  TGClass_DocumentStructureNode* node = nullptr;
  for (int i = 0; i < folders.Count(); ++i)
    if (SameText(folders[i], folder)) {
      node = static_cast<TGClass_DocumentStructureNode*>(folders.Objects(i));
      break;
    }
  if (!node) return result;
  for (TGClass_DocumentStructureNode* c : node->Children()) {
    if (!IsDocument(c)) continue;
    TGClass_DocumentItem* item = c->GetDocumentItem();
    if (!item) continue;
    if (ADocumentItems) {
      if (mode == All || (mode == Wildcard && MatchesMask(item->ADC_NAME(), name, false))) {
        // The list receives copies; the owner's items stay where they are. A single name stops at
        // its first hit, a mask or a whole folder goes through to the end.
        ADocumentItems->AddClassCopyToCollection(item);
      } else if (mode == Exact && SameText(item->ADC_NAME(), name)) {
        ADocumentItems->AddClassCopyToCollection(item);
        break;
      }
    } else {
      // Without a list this is a plain test for existence, as HasDocumentFullPath uses it; the
      // first document of that name ends the loop with true.
      result = SameText(item->ADC_NAME(), name);
      if (result) break;
    }
  }
  return result;
}

// Orders the direct children of one node by an upper-case key, numbers them from 1 and refills the
// collection in that order.
void TGClass_DocumentStructure::SortChilds(TGClass_DocumentStructureNode* ParentNode) {
  const QList<TGClass_DocumentStructureNode*> children = ParentNode->Children();
  // The keys in capitals once a node, not once a comparison.
  QList<QPair<QString, TGClass_DocumentStructureNode*>> keyed;
  keyed.reserve(children.size());
  // Folders get a leading slash, which sorts before digits and letters, so they come ahead of
  // documents with ordinary names. The keys have to be made while the nodes are still in the
  // collection, as both the folder path and the document name are found by climbing through the
  // parents.
  for (TGClass_DocumentStructureNode* c : children)
    keyed.append({UpperCase(IsFolder(c) ? u'/' + GetFullFolderName(c) : c->GetDocumentName()), c});
  // Equal keys keep their present order, so sorting again does not shuffle documents of the same
  // name.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (int i = 0; i < keyed.size(); ++i) keyed[i].second->SortID = i + 1;
  TGClass_DocumentStructureNodes* nodes = ParentNode->ChildNodes();
  QList<TG_Object*> all = nodes->DeleteAll();
  // Uses the numbers just given. An object that is not a structure node counts as 0 and goes to
  // the front instead of being lost.
  std::stable_sort(all.begin(), all.end(), [](TG_Object* a, TG_Object* b) {
    auto* qa = QuarloDynCast<TGClass_DocumentStructureNode>(a);
    auto* qb = QuarloDynCast<TGClass_DocumentStructureNode>(b);
    return (qa ? qa->SortID : 0) < (qb ? qb->SortID : 0);
  });
  for (TG_Object* o : all) nodes->Insert(o);
}

void TGClass_DocumentStructure::SortStructure() {
  // Sorting asks for the name of each document, and every name needs an item search. The scope
  // turns these into map look-ups; without an owner it does nothing.
  const TGClass_DocumentsOfObject::TLookUpScope byID(QuarloDynCast<TGClass_DocumentsOfObject>(ParentQuarlo));
  std::function<void(TGClass_DocumentStructureNode*)> walk = [&](TGClass_DocumentStructureNode* n) {
    SortChilds(n);
    for (TGClass_DocumentStructureNode* c : n->Children()) walk(c);
  };
  walk(RootNode());
}

// --- documents of one owner

QList<TGClass_DocumentItem*> TGClass_DocumentsOfObject::Items() const {
  return ItemsOf<TGClass_DocumentItem>(DocumentItems()).ToList();
}

// While a look-up scope is open only its map is asked, so an item added after the scope began is
// not found. Otherwise the first item with the ID is returned, or null.
TGClass_DocumentItem* TGClass_DocumentsOfObject::FindADCObjectByID(qint32 AnID) const {
  if (FLookUpScopes > 0) return FByID.value(AnID, nullptr);
  for (TGClass_DocumentItem* i : ItemsOf<TGClass_DocumentItem>(DocumentItems()))
    if (i->ADC_ID() == AnID) return i;
  return nullptr;
}

// Scopes may be nested: the counter rises each time, but only the outermost one fills the map. The
// map holds plain pointers, so items must not be added, freed or renumbered while a scope is open.
// A null owner is allowed.
TGClass_DocumentsOfObject::TLookUpScope::TLookUpScope(const TGClass_DocumentsOfObject* AOwner) : FOwner(AOwner) {
  if (!FOwner || FOwner->FLookUpScopes++ > 0) return;
  FOwner->FByID.clear();
  // The first of equal identifiers, as the search finds it.
  for (TGClass_DocumentItem* i : ItemsOf<TGClass_DocumentItem>(FOwner->DocumentItems()))
    if (!FOwner->FByID.contains(i->ADC_ID())) FOwner->FByID.insert(i->ADC_ID(), i);
}

// The last scope to close empties the map, so no pointers to items outlive it.
TGClass_DocumentsOfObject::TLookUpScope::~TLookUpScope() {
  if (FOwner && --FOwner->FLookUpScopes == 0) FOwner->FByID.clear();
}

// For a PDF the wanted name is cut at the first bar and trimmed, so "Plan|3" finds the PDF named
// "Plan". The cut starts from AnName anew for each item, because other kinds of documents are
// compared with the full text.
TGClass_DocumentItem* TGClass_DocumentsOfObject::FindFirstDokumentByName(const QString& AnName) const {
  for (TGClass_DocumentItem* i : Items()) {
    QString wanted = AnName;
    if (i->IsPDF()) {
      const int bar = wanted.indexOf(u'|');
      if (bar >= 0) wanted = wanted.left(bar);
      wanted = Trim(wanted);
    }
    if (SameText(i->ADC_NAME(), wanted)) return i;
  }
  return nullptr;
}

TGClass_DocumentStructureNode* TGClass_DocumentsOfObject::FindDocumentNode(qint32 adcid) const {
  return DocumentStructure()->FindDocument(adcid);
}

// Returns the path of the folder that holds the document, such as \\Root\A\, without the
// document's name. It is empty when the document has no node.
QString TGClass_DocumentsOfObject::GetFullDocumentPath(qint32 adcid) const {
  TGClass_DocumentStructureNode* n = FindDocumentNode(adcid);
  if (!n) return QString();
  TGClass_DocumentStructureNode* parent = n->ParentNode();
  return parent ? DocumentStructure()->GetFullFolderName(parent) : QString();
}

TGClass_DocumentStructureNode* TGClass_DocumentsOfObject::AddFullDocumentPath(const QString& DocumentPath) {
  QString p = DocumentPath;
  while (p.startsWith(u'\\')) p.remove(0, 1);
  const int first = p.indexOf(u'\\');
  p = first < 0 ? QString() : p.mid(first + 1);
  TGClass_DocumentStructureNode* last = nullptr;
  if (!p.isEmpty()) last = DocumentStructure()->AddPath(p, AdcTet_Unknown, nullptr, AdcNode_User, nullptr);
  return last ? last : DocumentStructure()->GetRootNode();
}

// Unlike AddFullDocumentPath this takes a path without the root's name and adds it: A\Plan is
// looked up as \\Root\A\Plan.
bool TGClass_DocumentsOfObject::HasDocumentFullPath(const QString& AFullPathDocument) const {
  if (AFullPathDocument.isEmpty()) return false;
  QString p = AFullPathDocument;
  while (p.startsWith(u'\\')) p.remove(0, 1);
  return DocumentStructure()->GetFolderDocuments(
      QStringLiteral("\\\\") + DocumentStructure()->GetRootNode()->NodeName() + u'\\' + p, nullptr, false);
}

bool TGClass_DocumentsOfObject::HasDocument(const QString& SourceADCPath, const TGClass_DocumentItem& SourceADCObject,
                                            qint32& DestinationADC_ID, bool& DocumentIsUpdated,
                                            bool AddRootPath) const {
  QString wanted = SourceADCPath;
  if (AddRootPath) {
    QString p = SourceADCPath;
    while (p.startsWith(u'\\')) p.remove(0, 1);
    wanted = QStringLiteral("\\\\") + DocumentStructure()->GetRootNode()->NodeName() + u'\\' + p;
  }
  for (TGClass_DocumentItem* i : Items()) {
    if (!SameText(i->ADC_NAME(), SourceADCObject.ADC_NAME()) || !SameText(i->ADC_TYPE(), SourceADCObject.ADC_TYPE()))
      continue;
    // Comes after the comparison of name and type because it walks the tree for each item it is
    // asked about.
    if (!SameText(GetFullDocumentPath(i->ADC_ID()), wanted)) continue;
    DestinationADC_ID = i->ADC_ID();
    DocumentIsUpdated = SourceADCObject.ADC_DATETIME() > i->ADC_DATETIME();
    return true;
  }
  return false;
}

// Gives -1 when the link text holds no readable number, while TGClass_DocumentLink::GetObjectID
// gives 0 in that case.
qint32 TGClass_DocumentsOfObject::GetLOCID() const {
  bool ok = false;
  const qint32 v = InvidNumberText(INVID).toInt(&ok);
  return ok ? v : -1;
}

// Both parts change together, as FindADCObjects compares the two; with only one changed the entry
// would no longer be found under its new link.
void TGClass_DocumentsOfObject::ChangeADCLink(const QString& NewPrjID, qint32 NewLocID) {
  PRJID = NewPrjID;
  INVID = ChangeINVIDLinkText(INVID, NewPrjID, NewLocID);
}

// The node goes first, because it is found through the item's ID and the item is gone after the
// last line. The remaining siblings are renumbered to close the gap. ADCObj must not be used
// afterwards.
void TGClass_DocumentsOfObject::DeleteADCObject(TGClass_DocumentItem* ADCObj) {
  if (!ADCObj) return;
  if (TGClass_DocumentStructureNode* n = FindDocumentNode(ADCObj->ADC_ID())) {
    TGClass_DocumentStructureNodes* owner = QuarloDynCast<TGClass_DocumentStructureNodes>(n->ParentQuarlo);
    if (owner) {
      owner->FreeCollectionItem(n);
      owner->SetSortIDsByOrder();
    }
  }
  DocumentItems()->FreeCollectionItem(ADCObj);
}

// Adds the folders of the default tree, removes document nodes without an item and gives items
// without a node a place. The order matters: folders exist before documents are put into them, and
// nodes are pruned before the missing ones are counted.
void TGClass_DocumentsOfObject::CheckDocumentStructure(const TADCAliasNames* AliasNames,
                                                       const TStringList* DefaultTree) {
  TGClass_DocumentStructure* s = DocumentStructure();
  // 1. The default tree.
  if (DefaultTree && DefaultTree->Count() > 0) {
    // Has to be read before the loop, since the first path added would already make the tree look
    // used.
    const bool newTree = s->GetRootNode()->Children().isEmpty();
    struct TLine {
      QString Parent, Name, Physical;
    };
    QList<TLine> lines;
    for (int i = 0; i < DefaultTree->Count(); ++i) {
      // A line reads key=parent=name=physical. The physical part may contain equals signs itself
      // and is joined again: "3=1=Plans=D:\a=b" gives parent 1, name Plans and physical D:\a=b.
      // Missing parts stay empty.
      QStringList parts = (*DefaultTree)[i].split(u'=');
      parts.removeFirst();  // the key
      TLine l;
      l.Parent = parts.value(0);
      l.Name = parts.value(1);
      l.Physical = parts.mid(2).join(u'=');
      lines.append(l);
    }
    for (int i = 1; i < lines.size(); ++i) {
      bool ok = false;
      int parent = lines[i].Parent.toInt(&ok);
      if (!ok || lines[i].Name.isEmpty()) continue;
      QString path = lines[i].Name;
      // A line met a second time ends the walk as an unreadable parent does: a line naming
      // itself or a ring of lines as parents would otherwise loop for ever.
      QList<bool> met(lines.size(), false);
      met[i] = true;
      while (parent > 1) {
        if (parent > lines.size() || met[parent - 1]) break;
        met[parent - 1] = true;
        const TLine& p = lines[parent - 1];
        bool pok = false;
        const int next = p.Parent.toInt(&pok);
        if (p.Name.isEmpty()) break;
        path = p.Name + u'\\' + path;
        if (!pok) break;
        parent = next;
      }
      // Linked folders are brought in on every call, as they are not stored. Plain ones are made
      // only in an empty tree, so a default folder that was removed from a tree in use does not
      // come back.
      const QString physical = lines[i].Physical;
      if (!physical.isEmpty() && !AllowEditAutoDocuments)
        s->AddPath(path, LinkType, AliasNames, AdcNode_AutoLink, &physical);
      else if (newTree)
        s->AddPath(path, LinkType, AliasNames, AdcNode_User, nullptr);
    }
  }
  // 2. Document nodes without item go. The items' and the nodes' identifiers are looked up in
  // sets made once: a search per node and per item made trees of thousands of documents open
  // in minutes.
  const QList<TGClass_DocumentItem*> items = Items();
  QSet<qint32> itemIDs;
  itemIDs.reserve(items.size());
  for (const TGClass_DocumentItem* item : items) itemIDs.insert(item->ADC_ID());
  QSet<qint32> nodeIDs;
  std::function<void(TGClass_DocumentStructureNode*)> prune = [&](TGClass_DocumentStructureNode* n) {
    for (TGClass_DocumentStructureNode* c : n->Children()) {
      // What lies below a removed node goes with it unvisited. Its IDs are therefore not noted,
      // and step 3 gives documents from there a new node if their items still exist.
      if (IsDocument(c) && !itemIDs.contains(c->GetDocumentID())) {
        n->GetChildNodes()->FreeCollectionItem(c);
      } else {
        if (IsDocument(c)) nodeIDs.insert(c->GetDocumentID());
        prune(c);
      }
    }
  };
  prune(s->GetRootNode());
  // 3. Items without node get one.
  bool added = false;
  for (TGClass_DocumentItem* item : items) {
    if (nodeIDs.contains(item->ADC_ID())) continue;
    TGClass_DocumentStructureNode* folder = nullptr;
    // A linked file is filed under the folder part of its path. AddPath returns null when there is
    // no such part or the alias skips it entirely, and the root takes the document then, as it
    // does for documents that are no links.
    if (item->IsLinkToFile())
      folder = s->AddPath(FolderPart(item->ADC_FILE()), LinkType, AliasNames, AdcNode_User, nullptr);
    if (!folder) folder = s->GetRootNode();
    TGClass_DocumentStructureNode* n = s->AddDocument(folder, item->ADC_ID());
    n->NodeSourceType = AdcNode_User;
    // Noted at once, so a second item with the same ID does not get another node.
    nodeIDs.insert(item->ADC_ID());
    added = true;
  }
  // Without new nodes the present order is left untouched.
  if (added) s->SortStructure();
}

// For locations and inventory links the picture also tells whether there are documents, so it has
// to be set again when the first one is added or the last one removed.
void TGClass_DocumentsOfObject::SetRootImageIndex() {
  const bool has = !Items().isEmpty();
  switch (LinkType) {
    case AdcTet_Database: RootImageIndex = 25; break;
    case AdcTet_Project: RootImageIndex = 99; break;
    case AdcTet_Location: RootImageIndex = has ? 231 : 232; break;
    case AdcTet_InvId: RootImageIndex = has ? 244 : 245; break;
    default: RootImageIndex = 0; break;
  }
}

// --- several owners

QList<TGClass_DocumentsOfObject*> TGClass_DocumentsOfObjects::Entries() const {
  return ItemsOf<TGClass_DocumentsOfObject>(this).ToList();
}

// Both parts must match exactly, with case, unlike the comparisons of names in the tree.
TGClass_DocumentsOfObject* TGClass_DocumentsOfObjects::FindADCObjects(const QString& prjid, const QString& invid) const {
  for (TGClass_DocumentsOfObject* d : Entries())
    if (d->PRJID == prjid && d->INVID == invid) return d;
  return nullptr;
}

// Asks the owners in turn and returns the first hit, so an ID held by two owners gives the earlier
// owner's item.
TGClass_DocumentItem* TGClass_DocumentsOfObjects::FindADCObject(qint32 adc_id) const {
  for (TGClass_DocumentsOfObject* d : Entries())
    if (TGClass_DocumentItem* i = d->FindADCObjectByID(adc_id)) return i;
  return nullptr;
}

TGClass_DocumentsOfObject* TGClass_DocumentsOfObjects::AddDocumentsOfObject(const QString& prjid, const QString& invid) {
  auto* d = AddItemOf<TGClass_DocumentsOfObject>(this);
  d->PRJID = prjid;
  d->INVID = invid;
  return d;
}

// Null here means that an entry for this pair already exists, not that something failed;
// AddDocumentsOfObject itself makes no such test.
TGClass_DocumentsOfObject* TGClass_DocumentsOfObjects::AddDistinctADCObjects(const QString& prjid,
                                                                            const QString& invid) {
  return FindADCObjects(prjid, invid) ? nullptr : AddDocumentsOfObject(prjid, invid);
}

// Copies data into the item of the same ID held here, but only when that one has none; data
// already present are not replaced. Unknown IDs are ignored.
void TGClass_DocumentsOfObjects::CacheADCData(const TGClass_DocumentItem& ADCObject) {
  if (!ADCObject.ADC_DATA) return;
  TGClass_DocumentItem* cached = FindADCObject(ADCObject.ADC_ID());
  if (cached && !cached->ADC_DATA) cached->CopyADC_DATA(ADCObject);
}

// The opposite direction to CacheADCData: fills the given item from the one held here and leaves
// it unchanged if it already has data or nothing is cached.
void TGClass_DocumentsOfObjects::FindCachedADCDATA(TGClass_DocumentItem& ADCObject) const {
  if (ADCObject.ADC_DATA) return;
  TGClass_DocumentItem* cached = FindADCObject(ADCObject.ADC_ID());
  if (cached && cached->ADC_DATA) ADCObject.CopyADC_DATA(*cached);
}

// Builds the target's link text from the source's in the same way as ChangeADCLink and looks for
// that entry. The source project is not needed for this.
TGClass_DocumentsOfObject* TGClass_DocumentsOfObjects::FindDestinationADCObjects(const QString& sprjid,
                                                                                const QString& sinvid,
                                                                                const QString& dprjid,
                                                                                qint32 DLocID) const {
  Q_UNUSED(sprjid);
  return FindADCObjects(dprjid, ChangeINVIDLinkText(sinvid, dprjid, DLocID));
}

// --- links

qint32 TGClass_DocumentLink::GetObjectID() const {
  // The number is taken out of the link text; 0 stands for a text without a readable one.
  bool ok = false;
  const qint32 v = InvidNumberText(ADC_INVID()).toInt(&ok);
  return ok ? v : 0;
}

QList<TGClass_DocumentLink*> TGClass_DocumentLinks::Links() const { return ItemsOf<TGClass_DocumentLink>(this).ToList(); }

// Returns the first link to the document, or null; further links with the same ID are not
// reported.
TGClass_DocumentLink* TGClass_DocumentLinks::FindLink(qint32 aadc_id) const {
  for (TGClass_DocumentLink* l : Links())
    if (l->ADC_ID() == aadc_id) return l;
  return nullptr;
}
