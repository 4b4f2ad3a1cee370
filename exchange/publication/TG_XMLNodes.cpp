// Template nodes and attributes: binding, preparation, the structure and self passes, node
// multiplication, the free list, the generated nodes and the XML writing.
#include <cmath>
#include <new>

#include <algorithm>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "ground/description/Quarlo_TreeSEP3.h"
#include "exchange/publication/TG_XMLTransform.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.XML.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "base/Quarlo.TextMacros.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_Database.h"
#include "objecttypes/TG_ObjectTypeVars.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

QString TGClass_XML_Attributes::GetUserClassName() { return ResStr(2751); }

namespace {
// Shared by the attribute and the sub-node collection, so a change in either is announced with the
// same message number.
constexpr quint16 kXMLCollectionChange = 320;
constexpr quint16 kDoubleClickHint = 3256;  // "Double-click on an entry to edit properties"
}  // namespace

void TGClass_XML_Attributes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.PropsMsg = kXMLCollectionChange;
  CollectionOptions.HintRes = kDoubleClickHint;
  CollectionOptions.MinItemCount = 0;
}

void TGClass_XML_Nodes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.PropsMsg = kXMLCollectionChange;
  CollectionOptions.HintRes = kDoubleClickHint;
  CollectionOptions.MinItemCount = 0;
}

// Sub-nodes hang directly below their node, after its transform item and attributes; their
// collection gets no level of its own in the tree.
void TGClass_XML_Node::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(XML_TransformItem());
  TreeViewUI_AddChildClass(XML_Attributes());
  if (TGClass_XML_Nodes* nodes = XML_Nodes())
    for (int i = 0; i < nodes->Count(); ++i) TreeViewUI_AddChildClass(nodes->Node(i));
}

// Gives null for an index out of range and for an entry of another class, so loops over the
// collection test each result.
TGClass_XML_Node* TGClass_XML_Nodes::Node(int AIndex) const {
  return AIndex >= 0 && AIndex < ItemCount() ? QuarloDynCast<TGClass_XML_Node>(Items()[AIndex]) : nullptr;
}

// ---------------------------------------------------------------------------------------
// Derived values

TTransformItemType TGClass_XML_Node::ItemType() const {
  // A node without a transform item behaves like one of type Transform_Nothing.
  return XML_TransformItem() ? XML_TransformItem()->TransformType() : Transform_Nothing;
}

// The walk ends at the document, so a node at the top of the template has no parent node.
// RemoveFromParent and MultiplyMyself do nothing for such a node.
TGClass_XML_Node* TGClass_XML_Node::ParentNode() const {
  for (TG_Quarlo* p = ParentQuarlo; p; p = p->ParentQuarlo) {
    if (QuarloDynCast<TGClass_XML_Document>(p)) return nullptr;
    if (auto* n = QuarloDynCast<TGClass_XML_Node>(p)) return n;
  }
  return nullptr;
}

TGClass_QuarloObject* TGClass_XML_Node::LocObj() const {
  TGClass_XML_Document* doc = Document();
  return doc ? doc->LocObj() : nullptr;
}

// A node repeats in two cases: it is a table node that multiplies itself, or its direct parent is
// a table node that multiplies its sub-nodes. Deeper descendants count as OneToOne, although they
// are copied along with their parent. A table item without details is taken as
// gt_multiplySubnodes.
TRelationType TGClass_XML_Node::RelationType() const {
  auto generator = [](const TGClass_XML_Node* n) {
    TGClass_XML_TransformItem_Table* t = n->XML_TransformItem() ? n->XML_TransformItem()->XML_TransformItem_Table() : nullptr;
    return t ? t->GeneratorType() : gt_multiplySubnodes;
  };
  if (ItemType() == Transform_Table && generator(this) == gt_multiplyMyself) return OneToMany;
  if (TGClass_XML_Node* p = ParentNode())
    if (p->ItemType() == Transform_Table && generator(p) == gt_multiplySubnodes) return OneToMany;
  return OneToOne;
}

QString TGClass_XML_Node::GetUserClassName() {
  // Only a node without a transformation shows its text, since there the text comes from the
  // template and not from a record.
  if (ItemType() == Transform_Nothing && !NodeText().isEmpty())
    return TagName() + QStringLiteral(" (") + NodeText() + u')';
  return TagName();
}

qint32 TGClass_XML_Node::GetImageIndex() {
  // The generator types take the image of repeated nodes even where RelationType says OneToOne,
  // because they replace themselves by copies in the self pass.
  switch (ItemType()) {
    case Transform_LithoSEP3:
    case Transform_LayerGenerator:
    case Transform_SubLayer:
    case Transform_PiezoGenerator:
    case Transform_Piezo: return 428;
    case Transform_Nothing: return RelationType() == OneToMany ? 428 : 274;
    default: return RelationType() == OneToMany ? 428 : 427;
  }
}

bool TGClass_XML_Node::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  // Only an empty tag name is caught here. Whether its characters are allowed in XML is tested
  // when TGStoreXML writes the node.
  if (AClass == this && TagName().isEmpty()) {
    ValidInfo.IsValid = false;
    ValidInfo.ErrorMessage = ResStr(5726);
    return false;
  }
  return TG_Quarlo::ClassIsValid(AClass, ValidInfo);
}

void TGClass_XML_Node::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // The three flags keep a node from being processed twice, so they must be down before a new run.
  FAttributesFinished = FWasTransformed = FWasDeleted = false;
  FMyTransformProc = nullptr;
  FMyTransFormFunc = nullptr;
}

// ---------------------------------------------------------------------------------------
// Binding

void TGClass_XML_Node::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // Both bindings are cleared first, so a type without a case below, such as Transform_Table,
  // keeps none from before. FMyTransFormFunc returns a text for the node; FMyTransformProc works
  // on the node itself and may replace it by copies.
  FMyTransformProc = nullptr;
  FMyTransFormFunc = nullptr;
  TGClass_XML_TransformItem* item = XML_TransformItem();
  if (!item) return;
  using F = QString (TGClass_XML_TransformItem::*)(const TCallParam&);
  // The binding holds the pointer to the item, not a copy, so it is valid only as long as that
  // item lives. TransformSelf looks at the current type before it calls a binding.
  auto bind = [this, item](F f) { FMyTransFormFunc = [item, f](const TCallParam& P) { return (item->*f)(P); }; };
  switch (item->TransformType()) {
    case Transform_Simple: bind(&TGClass_XML_TransformItem::DoTransform_Simple); break;
    case Transform_SingleLayerQuery: bind(&TGClass_XML_TransformItem::DoTransform_SingleLayerQuery); break;
    case Transform_Macro: bind(&TGClass_XML_TransformItem::DoTransform_Macro); break;
    case Transform_WKTCoords: bind(&TGClass_XML_TransformItem::DoTransform_WKTCoords); break;
    case Transform_Coord:
      if (TGClass_XML_TransformItem_Coord* c = item->XML_TransformItem_Coord())
        FMyTransFormFunc = [c](const TCallParam& P) { return c->DoTransform_Coord(P); };
      break;
    case Transform_TreeMatch:
      if (TGClass_XML_TransformItem_TreeMatch* t = item->XML_TransformItem_TreeMatch())
        FMyTransFormFunc = [t](const TCallParam& P) { return t->DoTreeMatch(P); };
      break;
    case Transform_LithoSEP3: FMyTransformProc = &TGClass_XML_Node::TransformLithoSEP3; break;
    case Transform_LayerGenerator: FMyTransformProc = &TGClass_XML_Node::TransformLayerGenerator; break;
    case Transform_LithoSachsen: FMyTransformProc = &TGClass_XML_Node::TransformLithoSachsen; break;
    case Transform_SubLayer: FMyTransformProc = &TGClass_XML_Node::TransformSubLayer; break;
    case Transform_ColorSEP3: FMyTransformProc = &TGClass_XML_Node::TransformColorSEP3; break;
    case Transform_GeneseSEP3: FMyTransformProc = &TGClass_XML_Node::TransformGeneseSEP3; break;
    case Transform_PiezoGenerator: FMyTransformProc = &TGClass_XML_Node::TransformPiezoGenerator; break;
    case Transform_Piezo: FMyTransformProc = &TGClass_XML_Node::TransformPiezo; break;
    default: break;
  }
}

// ---------------------------------------------------------------------------------------
// Preparation

namespace {
// Gives -1 if the database, the descriptor or its structure is missing. The callers pass that on
// unfiltered, so RegisterNeededTableType gets -1 as well.
qint32 TableTypeOf(TGClass_XML_Document& ADoc, const QString& ADescriptor) {
  TGClass_ObjectTypeDefinitions* defs = ADoc.Database() ? ADoc.Database()->ObjectTypeDefinitions() : nullptr;
  if (!defs || ADescriptor.isEmpty()) return -1;
  TGClass_TableStructure* s = defs->FindDefinitionsCoreStructure(ADescriptor);
  return s && s->Description() ? qint32(s->Description()->Tab_Type()) : -1;
}

// Only the table names found in the text matter here; the macros themselves are evaluated later,
// per record.
void RegisterMacroTables(TGClass_XML_Document& ADoc, const QString& AText) {
  QStringList macros, tables;
  ExtractDollarMacros(AText, macros, &tables, true, false, false);
  for (const QString& name : std::as_const(tables)) ADoc.RegisterNeededTableType(TableTypeOf(ADoc, name));
}

// Does two jobs before the run: it loads the key lists an item translates with, and it tells the
// document which tables the item will read.
void PrepareItem(TGClass_XML_Document& ADoc, TGClass_XML_TransformItem* AItem, bool DoRaiseExceptions) {
  if (!AItem) return;
  switch (AItem->TransformType()) {
    case Transform_Simple:
      if (TGClass_XML_TransformItem_Simple* s = AItem->XML_TransformItem_Simple()) {
        // Only a linked list comes from the database; any other list is left as it is.
        if (s->ItemListType() == ilt_LinkedDBTable) s->InitRuntimeTransformNodes(DoRaiseExceptions);
        ADoc.RegisterNeededTableType(TableTypeOf(ADoc, s->SourceTable()));
      }
      break;
    case Transform_Table:
      if (TGClass_XML_TransformItem_Table* t = AItem->XML_TransformItem_Table()) {
        // An external table is registered by its name, any other table by its type number.
        if (t->SourceTableType() == stt_ExternalTable) ADoc.RegisterNeededExternalTable(t->SourceTable());
        else ADoc.RegisterNeededTableType(TableTypeOf(ADoc, t->SourceTable()));
      }
      break;
    case Transform_Macro:
      if (TGClass_XML_TransformItem_Macro* m = AItem->XML_TransformItem_Macro()) {
        RegisterMacroTables(ADoc, m->MacroText());
        // The condition may name tables that the macro text does not.
        RegisterMacroTables(ADoc, m->MacroCondition());
      }
      break;
    case Transform_WKTCoords:
      if (AItem->XML_TransformItem_WKTCoords()) RegisterMacroTables(ADoc, AItem->XML_TransformItem_WKTCoords()->MacroText());
      break;
    case Transform_LayerGenerator:
      // TransformLayerGenerator handles exactly these two table types, and which one applies
      // depends on the object's table.
      ADoc.RegisterNeededTableType(19);
      ADoc.RegisterNeededTableType(2);
      break;
    case Transform_PiezoGenerator:
      for (qint32 t : {3, 4, 5, 6}) ADoc.RegisterNeededTableType(t);
      break;
    case Transform_Coord:
      if (AItem->XML_TransformItem_Coord()) AItem->XML_TransformItem_Coord()->InitRuntimeTransformNodes(DoRaiseExceptions);
      break;
    case Transform_ColorSEP3:
      if (AItem->XML_TransformItem_ColorSEP3())
        AItem->XML_TransformItem_ColorSEP3()->InitRuntimeTransformNodes(DoRaiseExceptions);
      break;
    case Transform_GeneseSEP3:
      if (AItem->XML_TransformItem_GeneseSEP3())
        AItem->XML_TransformItem_GeneseSEP3()->InitRuntimeTransformNodes(DoRaiseExceptions);
      break;
    case Transform_TreeMatch:
      if (AItem->XML_TransformItem_TreeMatch()) AItem->XML_TransformItem_TreeMatch()->PrepareTransformItem(DoRaiseExceptions);
      break;
    default: break;
  }
}

// The result is a separate list of pointers in stored order, so a caller may remove attributes
// from the collection while walking it, as TransformAttributes does.
QList<TGClass_XML_Attribute*> AttributesOf(const TGClass_XML_Node& ANode) {
  QList<TGClass_XML_Attribute*> list;
  if (TGClass_XML_Attributes* a = ANode.XML_Attributes())
    for (TG_Object* o : a->Items())
      if (auto* attr = QuarloDynCast<TGClass_XML_Attribute>(o)) list << attr;
  return list;
}
}  // namespace

void TGClass_XML_Node::PrepareTransformItems(bool DoRaiseExceptions) {
  TGClass_XML_Document* doc = Document();
  // Without object type definitions no table descriptor can be resolved, so the whole branch below
  // this node stays unprepared.
  if (!doc || !doc->Database() || !doc->Database()->ObjectTypeDefinitions()) return;
  PrepareItem(*doc, XML_TransformItem(), DoRaiseExceptions);
  for (TGClass_XML_Attribute* a : AttributesOf(*this)) PrepareItem(*doc, a->TransformItem(), DoRaiseExceptions);
  if (TGClass_XML_Nodes* nodes = XML_Nodes())
    for (int i = 0; i < nodes->ItemCount(); ++i)
      if (TGClass_XML_Node* n = nodes->Node(i)) n->PrepareTransformItems(DoRaiseExceptions);
}

void TGClass_XML_Node::OptimizeMemory() {
  for (TGClass_XML_Attribute* a : AttributesOf(*this))
    if (a->TransformItem()) a->TransformItem()->OptimizeMemory();
  if (TGClass_XML_Nodes* nodes = XML_Nodes())
    for (int i = 0; i < nodes->ItemCount(); ++i)
      if (TGClass_XML_Node* n = nodes->Node(i)) n->OptimizeMemory();
}

// The first attribute of exactly this name is overwritten, otherwise one is added, for which the
// node must have its attribute collection. An attribute left with empty content is dropped by
// TransformAttributes.
void TGClass_XML_Node::SetAttributContent(const QString& AAttributeName, const QString& AContent) {
  for (TGClass_XML_Attribute* a : AttributesOf(*this))
    if (a->Name() == AAttributeName) {
      a->SetContent(AContent);
      return;
    }
  auto* a = QuarloDynCast<TGClass_XML_Attribute>(XML_Attributes()->AddClassToCollection(TGClass_XML_Attribute::StaticClass()));
  a->SetName(AAttributeName);
  a->SetContent(AContent);
}

// The node leaves its parent's list but goes to the document's free list instead of being
// destroyed, because callers are usually still running one of its methods. Parent and document are
// fetched first, as both are found through the parent chain. Afterwards Deleted() tells
// VisitSubNodes not to advance and TransformSelf to skip the rest.
void TGClass_XML_Node::RemoveFromParent() {
  TGClass_XML_Node* parent = ParentNode();
  TGClass_XML_Document* doc = Document();
  if (!parent || !doc) return;
  if (parent->XML_Nodes() && parent->XML_Nodes()->IndexOf(this) >= 0) {
    parent->XML_Nodes()->Delete(this);
    doc->AddNodeToFreeList(this);
  }
  FWasDeleted = true;
}

// ---------------------------------------------------------------------------------------
// The structure pass

void TGClass_XML_Node::TransformStructure(const TCallParam& P) {
  if (!LocObj()) return;
  try {
    // A true result means copies or sub-nodes have been made and transformed, so the branch is
    // finished. With false the node stays an ordinary one, and tables further down still get their
    // turn.
    if (ItemType() == Transform_Table && TransformTable(P)) return;
    TransformSubStructures(P);
  } catch (const std::exception& e) {
    // The error becomes the node's text and is not passed on, so the siblings are still processed.
    // A text that is already there is kept.
    if (NodeText().isEmpty())
      SetNodeText(QStringLiteral("Error while transforming (") + TagName() + QStringLiteral(") structure. (") +
                  ExceptionMessage(e) + u')');
  }
}

namespace {
// Each sub-node once, by index: the count is read again before every step and the index does
// not advance past a node that removed itself, so copies put in its place are visited too.
void VisitSubNodes(TGClass_XML_Nodes* ANodes, void (TGClass_XML_Node::*AStep)(const TCallParam&), const TCallParam& P) {
  if (!ANodes) return;
  int i = 0;
  while (i < ANodes->ItemCount()) {
    TGClass_XML_Node* n = ANodes->Node(i);
    if (n) (n->*AStep)(P);
    // Take A, B, C where B at index 1 replaces itself by B1 and B2: the index stays 1, so B1 is
    // next and C follows after B2. The removed node can still be asked here because the free list
    // holds it.
    if (!n || !n->Deleted()) ++i;
  }
}
}  // namespace

void TGClass_XML_Node::TransformSubStructures(const TCallParam& P) {
  VisitSubNodes(XML_Nodes(), &TGClass_XML_Node::TransformStructure, P);
}

// Multiplies the node or its sub-nodes over the records of the source table. Returns true if that
// was done and false if the table is missing or has no records.
bool TGClass_XML_Node::TransformTable(const TCallParam& P) {
  TGClass_XML_TransformItem_Table* t = XML_TransformItem()->XML_TransformItem_Table();
  TGClass_QuarloObject* object = LocObj();
  TGClass_Table* table = t && object ? object->TABLES_FindTable(t->SourceTable()) : nullptr;
  if (!table) {
    // With CheckRecordCount set, a missing table takes the element out of the output; otherwise
    // the node stays with its template content.
    if (t && t->CheckRecordCount()) RemoveFromParent();
    return false;
  }
  table->TableData()->RecordIDs_ToValues(1);
  TQuarloPtr<TG_Quarlo> reduced;
  TGClass_Table* work = table;
  if (!t->RecordCondition().isEmpty()) {
    // The selection drops records, so it works on a copy; the object's own table must stay
    // complete for other nodes. The copy has to live until the multiplication below ends, since
    // the call parameters point to its records.
    reduced = table->CreateCopy();
    work = QuarloDynCast<TGClass_Table>(reduced.get());
    work->MakeSelection(t->RecordCondition(), u'%', u'_');
  }
  if (work->RecordCount() == 0) return false;
  if (t->GeneratorType() == gt_multiplyMyself) MultiplyMyself(P, *work, true);
  else MultiplySubNodes(P, *work);
  return true;
}

// Copies the node with its whole branch, but switches its own transformation off. Otherwise each
// copy would generate copies again without end. Sub-nodes and attributes keep their types and are
// filled from the record the copy is given.
TQuarloPtr<TGClass_XML_Node> TGClass_XML_Node::NothingCopy() {
  TQuarloPtr<TG_Quarlo> copy = CreateCopy();
  TQuarloPtr<TGClass_XML_Node> node(QuarloDynCast<TGClass_XML_Node>(copy.release()));
  if (node->XML_TransformItem()) node->XML_TransformItem()->SetTransformType(Transform_Nothing);
  return node;
}

TGClass_XML_Node* TGClass_XML_Node::PlaceCopy(TGClass_XML_Node& ASource, TGClass_XML_Node& AParent, int AIndex,
                                              const TCallParam& P) {
  TGClass_XML_Nodes* nodes = AParent.XML_Nodes();
  auto* copy = QuarloDynCast<TGClass_XML_Node>(nodes->AddClassCopyToCollection(&ASource));
  // The copy was added at the end and is moved only if another place is wanted; -1 leaves it
  // there.
  if (AIndex >= 0 && AIndex < nodes->ItemCount() - 1) nodes->MoveItem(nodes->ItemCount() - 1, AIndex);
  // Comes after placing, because a transformation finds the document, the object and the parent
  // node through the parent chain.
  copy->TransformSelf(P);
  return copy;
}

// Puts one transformed copy of this node per record in its place. ARemoveFirst says whether the
// original goes before the copies come; a caller passing false removes it itself. An empty table
// leaves the node where it is.
void TGClass_XML_Node::MultiplyMyself(const TCallParam& P, TGClass_Table& ATable, bool ARemoveFirst) {
  TGClass_XML_Node* parent = ParentNode();
  TGClass_XML_Document* doc = Document();
  if (ATable.RecordCount() == 0 || !parent || !doc) return;
  // The copy and the index must be taken while the node is still in its parent's list.
  TQuarloPtr<TGClass_XML_Node> source = NothingCopy();
  const int index = parent->XML_Nodes()->IndexOf(this);
  if (ARemoveFirst) RemoveFromParent();
  const int n = ATable.RecordCount();
  // Declared outside the try block, so the error message can still give the record at which memory
  // ran out.
  int r = n - 1;
  try {
    // Records run from last to first, and each copy goes to the same index, pushing the earlier
    // ones back. For three records at index 2, copy 2 is placed first, then 1, then 0, and the
    // list reads 0, 1, 2 as in the table.
    for (; r >= 0; --r) {
      TCallParam p = P;
      p.Rec = ATable.GetRecord(r);
      // A negative index would mean "at the end" to PlaceCopy and turn the order round.
      PlaceCopy(*source, *parent, qMax(index, 0), p);
    }
  } catch (const std::bad_alloc&) {
    TGClass_XML_Nodes* nodes = parent->XML_Nodes();
    // After a memory failure the parent loses all its sub-nodes, not only the new copies, so no
    // partial list is written. They go to the free list, as code further up the call chain may
    // still use them.
    while (nodes->ItemCount() > 0) {
      auto* dropped = QuarloDynCast<TGClass_XML_Node>(nodes->AtDelete(nodes->ItemCount() - 1));
      if (dropped) doc->AddNodeToFreeList(dropped);
    }
    doc->AddExportError(eet_MemoryFail, parent->TagName(), ResStrFmt(8436, {r, n}));
  }
}

void TGClass_XML_Node::MultiplySubNodes(const TCallParam& P, TGClass_Table& ATable) {
  TGClass_XML_Nodes* nodes = XML_Nodes();
  if (!nodes) return;
  // The nodes present at the start are noted first, because the copies are added to the same
  // collection and would otherwise be multiplied themselves.
  QList<TGClass_XML_Node*> present;
  for (int i = 0; i < nodes->ItemCount(); ++i)
    if (TGClass_XML_Node* x = nodes->Node(i)) present << x;
  for (TGClass_XML_Node* x : std::as_const(present)) {
    if (x->RelationType() != OneToMany) continue;
    // Taken before the first record is applied. A later copy would already carry the first
    // record's text.
    TQuarloPtr<TG_Quarlo> source = x->CreateCopy();
    for (int r = 0; r < ATable.RecordCount(); ++r) {
      TCallParam p = P;
      p.Rec = ATable.GetRecord(r);
      // The node itself serves the first record and copies at the end of the list serve the rest.
      // Sub-nodes a and b with three records end up as a1, b1, a2, a3, b2, b3.
      if (r == 0) {
        x->TransformSelf(p);
      } else {
        auto* copy = QuarloDynCast<TGClass_XML_Node>(nodes->AddClassCopyToCollection(source.get()));
        copy->TransformSelf(p);
      }
    }
  }
}

// ---------------------------------------------------------------------------------------
// The self pass

void TGClass_XML_Node::TransformSelf(const TCallParam& P) {
  // A copy is transformed with its own record as soon as it is placed. The general pass meets it
  // again later with other parameters and must not overwrite the result.
  if (FWasTransformed) return;
  try {
    // Sub-nodes come before attributes. If the type's own step has removed the node, its copies
    // have replaced it and nothing more is done here.
    auto children = [&](bool ASubNodes) {
      if (FWasDeleted) return;
      if (ASubNodes) TransformSubNodes(P);
      TransformAttributes(P);
    };
    switch (ItemType()) {
      case Transform_Nothing: children(true); break;
      case Transform_Simple:
      case Transform_SingleLayerQuery:
      case Transform_Macro:
      case Transform_Coord:
      case Transform_WKTCoords:
      case Transform_TreeMatch:
        // The result replaces the template text even if it is empty.
        if (FMyTransFormFunc) SetNodeText(FMyTransFormFunc(P));
        children(true);
        break;
      case Transform_LithoSEP3:
      case Transform_LayerGenerator:
      case Transform_LithoSachsen:
      case Transform_SubLayer:
        if (FMyTransformProc) (this->*FMyTransformProc)(P);
        // These types normally replace themselves by copies, whose sub-nodes were transformed in
        // PlaceCopy. If the procedure found nothing to do, the node stays and only its attributes
        // are handled.
        children(false);
        break;
      case Transform_ColorSEP3:
      case Transform_GeneseSEP3:
      case Transform_PiezoGenerator:
      case Transform_Piezo:
        if (FMyTransformProc) (this->*FMyTransformProc)(P);
        children(true);
        break;
      // Table nodes belong to the structure pass; here they are only marked as done.
      case Transform_Table: break;
    }
    // Not reached after an exception, so a failed node does not count as transformed.
    FWasTransformed = true;
  } catch (const std::exception& e) {
    if (NodeText().isEmpty()) SetNodeText(QStringLiteral("invalid inputdata: (") + ExceptionMessage(e) + QStringLiteral(") "));
  }
}

void TGClass_XML_Node::TransformSubNodes(const TCallParam& P) {
  VisitSubNodes(XML_Nodes(), &TGClass_XML_Node::TransformSelf, P);
}

void TGClass_XML_Node::TransformAttributes(const TCallParam& P) {
  // The flag is set even if the node has no attributes, so the work is done once per node.
  if (FAttributesFinished) return;
  TGClass_XML_Attributes* list = XML_Attributes();
  if (list) {
    for (TGClass_XML_Attribute* a : AttributesOf(*this)) {
      TGClass_XML_TransformItem* item = a->TransformItem();
      QString value;
      if (item) switch (item->TransformType()) {
          case Transform_Simple: value = item->DoTransform_Simple(P); break;
          case Transform_Macro: value = item->DoTransform_Macro(P); break;
          case Transform_Coord:
            if (item->XML_TransformItem_Coord()) value = item->XML_TransformItem_Coord()->DoTransform_Coord(P);
            break;
          default: break;
        }
      // An empty result keeps the content given in the template, which thus serves as a default:
      // content "m" with a macro that yields nothing stays "m".
      if (!value.isEmpty()) a->SetContent(value);
    }
    // Attributes still empty after that are removed and so not written. The loop runs over a fresh
    // list of pointers, so freeing entries of the collection does not disturb it.
    for (TGClass_XML_Attribute* a : AttributesOf(*this))
      if (a->Content().isEmpty()) {
        list->FreeI(a);
        list->SortUp(false);
      }
  }
  FAttributesFinished = true;
}

// ---------------------------------------------------------------------------------------
// Generated nodes

namespace {
// Sets the layer's top, bottom and the object's elevation for formulas. It must run before
// PlaceCopy, which already transforms the copy. Without calculation variables or a record nothing
// changes.
void SetLayerVariables(const TCallParam& P, TGClass_Table& ATable, TGClass_Record* ARecord, TGClass_QuarloObject& AObject) {
  if (!P.CalcVars || !ARecord) return;
  double top = 0, bottom = 0;
  ATable.GetLayerTopBottom(ARecord, top, bottom);
  P.CalcVars->SetLAYERInfo(top, bottom, AObject.GENDATA_GetElevation(), 1.0, 2);
}

// Builds a table in memory with equal text fields, so generated values can be passed as a record
// and read like those of a stored table.
TQuarloPtr<TGClass_Table> TextTable(std::initializer_list<const char*> AFields, const QString& AType = QStringLiteral("C"),
                                   int ALength = 254) {
  TQuarloPtr<TGClass_Table> t = TGClass_Table::CreateRoot();
  for (const char* f : AFields) t->TableStructure()->FieldDefs()->AddField(QLatin1String(f), AType, ALength, 0);
  return t;
}

// The column order is a contract: AddSaxonyRock and TransformLithoSEP3 write by index, with 0 the
// rock, 1 the share, 2 the colour, 4 and 5 the range.
TQuarloPtr<TGClass_Table> RockTable() {
  return TextTable({"ROCKNAME", "PERCENTAGE", "ROCKCOLOR", "ROCKCOLORMIXTURE", "PERCENTAGEFROM", "PERCENTAGETO"});
}

// Maps a field of the source table to a share: either one percentage or a from-to range. A 0 means
// the value is not given and its column stays empty.
struct TLithoMapping {
  const char* FldName;
  double Percentage, PercentageFrom, PercentageTo;
};
// The order of the entries is the order of the rock nodes in the output. PET5, for example, gets a
// range of 30 to 50 and PET7 a single 20.
constexpr TLithoMapping SaxonyMapping[] = {
    {"PET5", 0, 30, 50},  {"PET6", 0, 30, 50},  {"PET7", 20, 0, 0}, {"PET16", 20, 0, 0},
    {"PET17", 20, 0, 0},  {"PET8", 10, 0, 0},   {"PET18", 10, 0, 0}, {"PET19", 10, 0, 0},
    {"PET9", 0, 1, 4},    {"PET20", 0, 1, 4},   {"PET21", 0, 1, 4},
};

void AddSaxonyRock(TGClass_Table& ARocks, const TGClass_Record& ARec, TGClass_Table& ASource, const TLithoMapping& AMap) {
  // At most nine rocks are taken, fewer than the mapping has entries, so the last entries count
  // only if earlier ones were skipped.
  if (ARocks.RecordCount() >= 9) return;
  const int field = ASource.FindFieldIndex(QLatin1String(AMap.FldName));
  const QString value = field >= 0 ? ARec.GetValue(field) : QString();
  // Two dots mark a field without a rock, which gives no row. An empty text does give one.
  if (value == QLatin1String("..")) return;
  TGClass_Record* r = ARocks.AppendRecord();
  r->SetValue(0, value);
  if (AMap.Percentage > 0) r->SetValueReal(1, AMap.Percentage);
  if (AMap.PercentageFrom > 0) r->SetValueReal(4, AMap.PercentageFrom);
  if (AMap.PercentageTo > 0) r->SetValueReal(5, AMap.PercentageTo);
}

TGClass_Table* TableOfRecord(TGClass_Record* ARec) {
  return ARec ? QuarloDynCast<TGClass_Table>(ARec->GetParentClass(TGClass_Table::StaticClass())) : nullptr;
}

double RoundHalfEven2(double AValue) {
  const double scaled = AValue * 100.0;
  const double r = std::nearbyint(scaled);  // the default rounding mode takes halves to even
  return r / 100.0;
}
}  // namespace

void CalculateRockShares(int AMainCount, const QList<int>& ASecondaryWeights, QList<double>& AMainShares,
                         QList<double>& ASecondaryShares) {
  AMainShares.clear();
  ASecondaryShares.clear();
  const int s = int(ASecondaryWeights.size());
  const double denominator = AMainCount * 1.2 + s;
  if (s > 0 && denominator <= 0)
    throw EQuarloError::CreateStr(QStringLiteral("IERR: rock shares AN=%1AH=%2").arg(s).arg(AMainCount));
  double secondary = 0;
  for (int w : ASecondaryWeights) {
    const double share = RoundHalfEven2(100.0 / denominator * w / 5.0);
    ASecondaryShares << share;
    secondary += share;
  }
  for (int i = 0; i < AMainCount; ++i)
    AMainShares << RoundHalfEven2(s > 0 ? (100.0 - secondary) / AMainCount : 100.0 / AMainCount);
}

// Adds one copy per layer at the end of the parent's list, in layer order, and then takes the
// generator node out, even if there was no layer.
void TGClass_XML_Node::GenerateLayerNodes(const TCallParam& P, TGClass_Table& ATable) {
  TGClass_XML_Node* parent = ParentNode();
  TGClass_QuarloObject* object = LocObj();
  if (!parent || !object) return;
  TGClass_TableStructure* s = ATable.TableStructure();
  const int idFld = s ? s->GetDepthLayerIDFld() : -1;
  const int cntFld = s ? s->GetDepthLayerCntFld() : -1;
  const int n = ATable.GetTypeDependedRecordCount(-1);
  TQuarloPtr<TGClass_XML_Node> source = NothingCopy();
  for (int i = 0; i < n; ++i) {
    TGClass_Record* rec = ATable.FindRecord(i, -1, idFld, cntFld);
    // A number without a record is passed over and gives no node.
    if (!rec) continue;
    SetLayerVariables(P, ATable, rec, *object);
    // The layer table goes along as MasterTab, which a TransformSubLayer node inside the copy
    // needs to find the layer's components.
    PlaceCopy(*source, *parent, -1, {rec, P.CalcVars, &ATable});
  }
  RemoveFromParent();
}

// The version comes from a macro evaluated for the current record; a text that is no whole number
// counts as -1.
qint32 TGClass_XML_Node::GetLayerDescriptionVersion(const TCallParam& P) {
  qint32 version = -1;
  const QString v = XML_TransformItem()->InternalTransform_Macro(QStringLiteral("$INTV$"), QString(), P);
  return XMLParseInteger(v, version) ? version : -1;
}

void TGClass_XML_Node::TransformLayerGenerator(const TCallParam& P) {
  TGClass_XML_TransformItem_Table* t = XML_TransformItem()->XML_TransformItem_Table();
  TGClass_QuarloObject* object = LocObj();
  TGClass_Table* table = t && object ? object->TABLES_FindTable(t->SourceTable()) : nullptr;
  if (!table || !table->TableStructure()) return;
  const quint16 type = table->TableStructure()->Description()->Tab_Type();
  // A table of type 2 supplies the layers itself. For type 19 the version only serves to find the
  // layer description table, with -1 taken as version 0. If no table is found, the node stays as
  // it is.
  if (type == 2) {
    GenerateLayerNodes(P, *table);
  } else if (type == 19) {
    const qint32 version = GetLayerDescriptionVersion(P);
    const QString desc = TGClass_QuarloObject::CATTABS_GetTableDescriptor(CatT_LayerDescription, version == -1 ? 0 : version);
    if (TGClass_Table* layers = object->TABLES_FindTable(desc)) GenerateLayerNodes(P, *layers);
  }
}

void TGClass_XML_Node::TransformSubLayer(const TCallParam& P) {
  // Only a node below a layer generator gets both master table and record. Anywhere else it has no
  // components to show and is removed.
  if (!P.MasterTab || !P.MasterTab->TableStructureInstance() || !P.Rec) {
    RemoveFromParent();
    return;
  }
  TGClass_XML_Node* parent = ParentNode();
  TGClass_QuarloObject* object = LocObj();
  if (!parent || !object) return;
  // Copy first, then remove. If the layer has no components, no node is left at all.
  TQuarloPtr<TGClass_XML_Node> source = NothingCopy();
  RemoveFromParent();
  TGClass_TableStructure* s = P.MasterTab->TableStructure();
  const int idFld = s->GetDepthLayerIDFld();
  const int cntFld = s->GetDepthLayerCntFld();
  // Without an ID field the components are looked up under layer 0.
  const qint32 layerID = idFld >= 0 ? P.Rec->GetValueInt(idFld) : 0;
  QList<TGClass_Record*> comps;
  TGClass_QuarloObject::LAYERS_GetLayerComponents(P.MasterTab, idFld, layerID, cntFld, comps);
  for (TGClass_Record* c : std::as_const(comps)) {
    // The variables are set anew for each component, so formulas in its copy use the component's
    // own depths.
    SetLayerVariables(P, *P.MasterTab, c, *object);
    PlaceCopy(*source, *parent, -1, {c, P.CalcVars, P.MasterTab});
  }
}

// Places one copy per piezometer table that has records. The table is passed on as MasterTab, over
// whose records a TransformPiezo node inside the copy multiplies itself.
void TGClass_XML_Node::TransformPiezoGenerator(const TCallParam& P) {
  TGClass_XML_Node* parent = ParentNode();
  TGClass_QuarloObject* object = LocObj();
  if (!parent || !object) return;
  int index = parent->XML_Nodes()->IndexOf(this);
  TQuarloPtr<TGClass_XML_Node> source = NothingCopy();
  RemoveFromParent();
  // Holds one small record per copy and must outlive the loop body, since the copies are
  // transformed with pointers to its records.
  TQuarloPtr<TGClass_Table> records = TextTable({"TOURID"}, QStringLiteral("N"), 2);
  for (TGClass_Table* piezo : object->CATTABS_CategorieTables(CatT_Piezometer)) {
    if (!piezo || piezo->RecordCount() == 0) continue;
    TGClass_Record* r = records->AppendRecord();
    const qint32 version = TGClass_QuarloObject::CATTABS_GetTableVersion(piezo->TableDescriptor());
    // The tour number is the table version plus one, so version 0 is tour 1.
    r->SetValueInt(0, version + 1);
    PlaceCopy(*source, *parent, qMax(index, 0), {r, P.CalcVars, piezo});
    // This loop runs forwards, so the index has to move on to keep the order of the tables;
    // MultiplyMyself gets the same effect by running backwards.
    ++index;
  }
}

void TGClass_XML_Node::TransformPiezo(const TCallParam& P) {
  // The original stays in place while the copies are put before it, and is removed afterwards in
  // any case, also without a master table or without records.
  if (P.MasterTab) MultiplyMyself(P, *P.MasterTab, false);
  RemoveFromParent();
}

// Applies only to objects of type SNUISAG; for others the node is left as it is.
void TGClass_XML_Node::TransformLithoSachsen(const TCallParam& P) {
  TGClass_QuarloObject* object = LocObj();
  if (!object || !P.Rec || object->ObjectDescriptor().compare(QLatin1String("SNUISAG"), Qt::CaseInsensitive) != 0) return;
  TGClass_Table* source = TableOfRecord(P.Rec);
  if (!source) return;
  const int field = source->FindFieldIndex(QStringLiteral("PET1B4"));
  const QString v = field >= 0 ? P.Rec->GetValue(field) : QString();
  if (v.isEmpty()) return;
  TQuarloPtr<TGClass_Table> rocks = RockTable();
  // A code starting with S, or with V as its second character, is a mixture read from the mapped
  // fields. Any other code means a single rock, taken from PET5 with 100 percent.
  if (v.at(0) == u'S' || (v.size() > 1 && v.at(1) == u'V')) {
    for (const TLithoMapping& m : SaxonyMapping) AddSaxonyRock(*rocks, *P.Rec, *source, m);
  } else {
    AddSaxonyRock(*rocks, *P.Rec, *source, {"PET5", 100, 0, 0});
  }
  // If every field held two dots, the table is empty and the node remains unchanged.
  MultiplyMyself(P, *rocks, true);
}

// ---------------------------------------------------------------------------------------
// SEP3 layer descriptions

namespace {
// The codes of a SEP3 code text: the text (trailing blanks removed) is built into a code tree
// of the dictionary, whose nodes are analysed depth-first from the first; AVisit gets each
// node whose analysis succeeds and returns false to end the walk.
void WalkSEP3Codes(const QString& ADicDesc, const QString& AText,
                   const std::function<bool(const TSEP3_NodeCodeInfo&)>& AVisit) {
  TQuarloPtr<TQuarloTreeSEP3> tree = TQuarloTreeSEP3::CreateRoot();
  tree->CreateTree(ADicDesc, TrimRight(AText), 0, 0, false);
  TGClass_QuarloTreeNode* top = tree->DescriptionNode();
  // Goes to the first child, else to the next sibling of the node or of its nearest ancestor that
  // has one. The climb stops at the top node, so the top's own siblings are not visited.
  auto next = [top](TGClass_QuarloTreeNode* n) -> TGClass_QuarloTreeNode* {
    if (TGClass_QuarloTreeNode* c = n->GetFirstChild()) return c;
    for (TGClass_QuarloTreeNode* p = n; p && p != top; p = p->ParentNode())
      if (TGClass_QuarloTreeNode* s = p->GetNextSibling()) return s;
    return nullptr;
  };
  for (TGClass_QuarloTreeNode* n = top; n; n = next(n)) {
    TSEP3_NodeCodeInfo info;
    // A node that cannot be analysed is skipped, but the walk still goes into its children.
    if (!tree->GetNodeCodeInfo(n, 0, TWB_WhatText::Klartext, info)) continue;
    if (!AVisit(info)) return;
  }
}

// "Wrong layer description: %s" with the code on the next line.
QString WrongLayerDescription(const QString& AText, const QString& ACode) {
  return ResStrFmt(8291, {AText}) + QStringLiteral("\r\n  ") + ResStrFmt(QX_XMLErrorAtCode, {ACode});
}

// Type number 0 means the dictionary does not know the type, and no code may match it.
bool HasType(const TSEP3_NodeCodeInfo& AInfo, quint32 AType) { return AType != 0 && AInfo.HasTypeNumber(AType); }
}  // namespace

// Turns the petrography text of a layer into one node per rock. The codes are sorted into main and
// secondary rocks, CalculateRockShares gives each a percentage, and MultiplyMyself replaces the
// node by one copy per row. Without any rock code the node stays.
void TGClass_XML_Node::TransformLithoSEP3(const TCallParam& P) {
  TGClass_QuarloObject* object = LocObj();
  TGClass_XML_Document* doc = Document();
  if (!object || !object->IsSEP3() || !P.Rec || !doc) return;
  TGClass_Dictionary* dic = LoadedDictionaryByDescriptor(QStringLiteral("S3PETRO"));
  if (!dic || !dic->Description()) return;
  const quint32 mainType = dic->TYPES_GetTypeIDByTypeOption(2);
  const quint32 secondaryType = dic->TYPES_GetTypeIDByTypeOption(7);
  // A secondary code that also has one of these types does not count as a rock. Names the
  // dictionary lacks give 0 and are left out of the list.
  QList<quint32> excluded;
  for (const char* name : {"PetN_dif", "PetN_Z", "Ergaenz_", "Spetro_", "Fossil_", "Min_"})
    if (const quint32 id = dic->TYPES_GetTypeID(QLatin1String(name))) excluded << id;
  const QString petrography = P.Rec->GetValue(9);
  if (petrography.isEmpty()) return;
  const QString colour = P.Rec->GetValue(11);

  QStringList mains, secondaries;
  QList<int> weights;
  WalkSEP3Codes(dic->Description()->Descriptor(), petrography, [&](const TSEP3_NodeCodeInfo& AInfo) {
    if (!AInfo.CodeFound) {
      doc->AddExportError(eet_Sep3Litho, TagName(), WrongLayerDescription(petrography, AInfo.TheCode));
      // An unknown code is reported and the walk goes on, so one run reports all wrong codes of
      // the text.
      return true;
    }
    if (HasType(AInfo, secondaryType) &&
        std::none_of(excluded.begin(), excluded.end(), [&](quint32 t) { return AInfo.HasTypeNumber(t); })) {
      secondaries << AInfo.TheCode;
      // A code without a number gets weight 3, which is three fifths of a full secondary share.
      // The weights must stay parallel to the codes, since the shares come back by position.
      weights << (AInfo.Zahl == 0 ? 3 : AInfo.Zahl);
    }
    // Not an else branch: a code carrying both types is entered in both lists.
    if (HasType(AInfo, mainType)) mains << AInfo.TheCode;
    return true;
  });

  QList<double> mainShares, secondaryShares;
  CalculateRockShares(int(mains.size()), weights, mainShares, secondaryShares);
  TQuarloPtr<TGClass_Table> rocks = RockTable();
  auto add = [&](const QString& ACode, double AShare) {
    TGClass_Record* r = rocks->AppendRecord();
    r->SetValue(0, ACode);
    r->SetValueReal(1, AShare);
    r->SetValue(2, colour);
  };
  // Main rocks come first in the output, then the secondary ones, each group in the order of the
  // text. All of them get the layer's whole colour text.
  for (int i = 0; i < mains.size(); ++i) add(mains[i], mainShares[i]);
  for (int i = 0; i < secondaries.size(); ++i) add(secondaries[i], secondaryShares[i]);
  MultiplyMyself(P, *rocks, true);
}

// One routine for colour and genesis, which differ in dictionary, record field, key list and error
// kind. The node's text becomes the translation of the first code the key list knows.
void TGClass_XML_Node::TransformSEP3Terms(const TCallParam& P, bool AColour) {
  TGClass_QuarloObject* object = LocObj();
  TGClass_XML_Document* doc = Document();
  TGClass_XML_TransformItem* item = XML_TransformItem();
  if (!object || !object->IsSEP3() || !P.Rec || !doc || !item) return;
  TGClass_Dictionary* dic = LoadedDictionaryByDescriptor(AColour ? QStringLiteral("S3FARBE") : QStringLiteral("S3GENES"));
  if (!dic || !dic->Description()) return;
  const QString text = P.Rec->GetValue(AColour ? 2 : 10);
  if (text.isEmpty()) return;
  TGClass_XML_TransformNodes* keys = nullptr;
  quint32 wanted = 0;
  if (AColour) {
    TGClass_XML_TransformItem_ColorSEP3* c = item->XML_TransformItem_ColorSEP3();
    keys = c ? c->RuntimeNodes() : nullptr;
    // The target decides which type of colour code counts; the wanted type is looked up by name in
    // the dictionary.
    const bool mixture = c && c->Target() == s3ct_Mixture;
    wanted = dic->TYPES_GetTypeID(mixture ? QStringLiteral("Farbe_rein") : QStringLiteral("Farbe_G"));
  } else if (TGClass_XML_TransformItem_GeneseSEP3* g = item->XML_TransformItem_GeneseSEP3()) {
    keys = g->RuntimeNodes();
  }
  QString translation;
  WalkSEP3Codes(dic->Description()->Descriptor(), text, [&](const TSEP3_NodeCodeInfo& AInfo) {
    if (!AInfo.CodeFound) {
      doc->AddExportError(AColour ? eet_Sep3Farbe : eet_Sep3Genese, TagName(), WrongLayerDescription(text, AInfo.TheCode));
      return true;
    }
    // Colour codes of another type are passed over, while for the genesis each known code is
    // tried.
    if (AColour && !HasType(AInfo, wanted)) return true;
    translation = keys ? keys->TryTransform(AInfo.TheCode) : QString();
    // An empty translation continues the walk, a found one ends it, so wrong codes behind it are
    // not reported.
    return translation.isEmpty();
  });
  // Without a translation the text from the template stays.
  if (!translation.isEmpty()) SetNodeText(translation);
}

void TGClass_XML_Node::TransformColorSEP3(const TCallParam& P) { TransformSEP3Terms(P, true); }
void TGClass_XML_Node::TransformGeneseSEP3(const TCallParam& P) { TransformSEP3Terms(P, false); }

// ---------------------------------------------------------------------------------------
// Writing

TGXMLNode* TGClass_XML_Node::TGStoreXML(TGXMLNode* ParentNode) {
  const QList<TGClass_XML_Attribute*> attributes = AttributesOf(*this);
  TGClass_XML_Nodes* nodes = XML_Nodes();
  const bool hasNodes = nodes && nodes->ItemCount() > 0;
  // A node with no text, attributes or sub-nodes writes nothing and gives null. A node whose
  // sub-nodes all turn out empty still writes its own element.
  if (NodeText().isEmpty() && attributes.isEmpty() && !hasNodes) return nullptr;
  // Name and text are checked before the element is created, so a bad one raises an error and adds
  // nothing for this node.
  if (!IsValidXMLName(TagName())) throw EQuarloError::CreateResFmt(QX_XMLNameInvalid, {TagName()});
  if (HasInvalidXMLChar(NodeText())) throw EQuarloError::CreateResFmt(QX_XMLTextInvalid, {TagName()});
  TGXMLNode* element = ParentNode->AddChild(TagName());
  element->SetText(NodeText());
  for (TGClass_XML_Attribute* a : attributes) {
    if (!IsValidXMLName(a->Name())) throw EQuarloError::CreateResFmt(QX_XMLNameInvalid, {a->Name()});
    if (HasInvalidXMLChar(a->Content())) throw EQuarloError::CreateResFmt(QX_XMLTextInvalid, {TagName()});
    element->SetAttribute(a->Name(), a->Content());
  }
  // The results of the sub-nodes are ignored, since null only says that a sub-node had nothing to
  // write. An error in one of them ends the writing of the whole branch.
  if (hasNodes)
    for (int i = 0; i < nodes->ItemCount(); ++i)
      if (TGClass_XML_Node* n = nodes->Node(i)) n->TGStoreXML(element);
  return element;
}
