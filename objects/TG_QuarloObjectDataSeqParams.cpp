// The data sequences as the user interface offers them: the structures of edit and display
// grids with the units of the sequences' types, the parameter trees of sequences, samples and
// layers, table and field names, and the read-only rule of a record's plausibilities.
#include "base/Quarlo.Text.h"
#include "dictionaries/TG_TreeNodeData.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeServices.h"
#include "tables/TG_MacroParser.h"
#include "tables/TG_Plausibility.h"

namespace {

// These ids go to ResStr for the two extra entries of the sequence list. kItemImage marks the
// entries inside that list, while the node above them takes its image from the table structure.
constexpr quint16 QX_Automatic = 1038;
constexpr quint16 QX_None = 1810;
constexpr qint32 kItemImage = 110;

// AOptions is a set of bits and AOption an enumerator, so LtoBit has to turn the enumerator into a
// mask first. Callers that build an option set must do the same and not pass a bare enumerator.
bool HasOption(TLTO_BuildFieldListOptions AOptions, TLTO_BuildFieldListOption AOption) {
  return (AOptions & LtoBit(AOption)) != 0;
}

qint32 StructureImage(TGClass_TableStructure* AStructure) { return AStructure->GetImageIndex(); }

}  // namespace

// Works by field position: field 3 takes its units from the depth field of structure type 11, and
// from field 4 on all fields share the single definition found for the sequence type. In a table
// of seven fields, 4, 5 and 6 thus become doubles with the same units.
void TGClass_QuarloObject::DATASEQ_PrepareUnitSystemStructure(TGClass_Table* ATable, const QString& ATypeGUID) const {
  if (!ATable) return;
  TGClass_FieldDefs* fields = ATable->TableStructureInstance()->FieldDefs();
  if (TGClass_TableStructure* data = TABLES_FindDataStructure(11, false))
    if (TGClass_FieldDef* depth = data->FieldDefs()->Field(3))
      if (TGClass_FieldDef* own = fields->Field(3)) own->AssignSystemUnitDefs(*depth);
  TGClass_FieldDef* value = DATASEQ_FindSystemValueFieldDef(ATypeGUID);
  // For a type without a value definition the depth units are already set, but the value fields
  // keep the type and units they had before the call. DATASEQ_PrepareEditStructure builds on this
  // with its text default.
  if (!value) return;
  for (int i = 4; i < fields->Count(); ++i) {
    TGClass_FieldDef* f = fields->Field(i);
    f->SetFieldTypeType(quardft_Double);
    f->AssignSystemUnitDefs(*value);
  }
}

// Works in two passes. The value fields first become text with the general units of field 4, then
// DATASEQ_PrepareUnitSystemStructure turns them into doubles if the descriptor leads to a type
// with a value definition. The order matters, because the text pass run last would undo the typed
// one.
void TGClass_QuarloObject::DATASEQ_PrepareEditStructure(TGClass_Table* ATable, const QString& DSDescriptor) const {
  if (!ATable) return;
  TGClass_TableStructure* data = TABLES_FindDataStructure(11, false);
  if (!data) return;
  TGClass_FieldDefs* fields = ATable->TableStructureInstance()->FieldDefs();
  if (TGClass_FieldDef* value = data->FieldDefs()->Field(4))
    for (int i = 4; i < fields->Count(); ++i) {
      TGClass_FieldDef* f = fields->Field(i);
      f->SetFieldTypeType(quardft_Text);
      f->AssignSystemUnitDefs(*value);
    }
  const QString guid = DATASEQ_GetTypeGUIDByDesc(DSDescriptor);
  if (!guid.isEmpty()) DATASEQ_PrepareUnitSystemStructure(ATable, guid);
}

// Collects the entries in a temporary item list, sorts it and then hangs it below one node for the
// data sequence structure. Without a tree or that structure nothing is added; without a register
// the node still appears, with just the optional entries.
void TGClass_QuarloObject::DATASEQ_BuildParameters(TGClass_QuarloTree* ATree, TGClass_QuarloTreeNode* AParentNode,
                                                   TLTO_BuildFieldListOptions ABuildFieldListOptions,
                                                   const QString& AUnitSystem) const {
  TGClass_TableStructure* data = TABLES_FindDataStructure(11, false);
  if (!ATree || !data) return;
  TGClass_QuarloTreeNode* node = ATree->AddNameDescriptorNode(AParentNode, data->Description()->DisplayNameCLDefault(),
                                                              data->StructureDescriptor(), StructureImage(data), data);
  auto items = TGClass_TreeNodeDatas::CreateRoot();
  // The automatic entry shows the first sequence's name after the bracketed word. Like the entry
  // for none below, it passes empty strings as second and third argument, so the two differ in
  // their text alone.
  if (HasOption(ABuildFieldListOptions, lbtvo_AddAuto))
    items->AddFieldItem(u'(' + ResStr(QX_Automatic) + QStringLiteral(") ") + DATASEQ_GetFirstName(), QString(), QString(),
                        kItemImage, nullptr);
  if (HasOption(ABuildFieldListOptions, lbtvo_AddKein))
    items->AddFieldItem(ResStr(QX_None), QString(), QString(), kItemImage, nullptr);
  if (HasOption(ABuildFieldListOptions, lbtvo_SndAddDepth))
    if (TGClass_FieldDef* depth = data->FieldDefs()->Field(3))
      items->AddFieldItem(depth->Field_Long(), QStringLiteral(">DS:") + depth->Field_Name(), depth->Field_Unit(),
                          kItemImage, depth);
  if (TGClass_Table* reg = DATASEQ_RegisterTable()) {
    // Sorting happens on a list of pointers, which leaves the register's own row order untouched.
    // Names are compared without regard to case, and equal names stay in register order.
    QList<const TGClass_Record*> records;
    for (int i = 0; i < reg->RecordCount(); ++i) records << reg->GetRecord(i);
    std::stable_sort(records.begin(), records.end(), [](const TGClass_Record* A, const TGClass_Record* B) {
      return A->GetValue(3).compare(B->GetValue(3), Qt::CaseInsensitive) < 0;
    });
    for (const TGClass_Record* r : records) {
      const QString name = r->GetValue(3);
      const QString desc = DATASEQ_DescriptorOf(r->GetValueInt(2));
      // For XY use an entry is identified by its name, otherwise by the descriptor derived from
      // register field 2. A sequence named qc is then entered as ">DS:qc". The unit is looked up
      // by descriptor in both cases.
      items->AddFieldItem(name, HasOption(ABuildFieldListOptions, lbtvo_SndForXY) ? QStringLiteral(">DS:") + name : desc,
                          DATASEQ_GetSystemValueFieldUnit(desc, AUnitSystem), kItemImage, nullptr);
    }
  }
  items->SortUp(true);
  items->AddToTree(ATree, node);
}

// APrbInvTypeDesc is an output, written once the sample structure is found. On the early return it
// keeps the caller's value, so callers should initialise it.
void TGClass_QuarloObject::DATASEQ_BuildSampleParameters(TGClass_QuarloTree* ATree, TGClass_QuarloTreeNode* AParentNode,
                                                         QString& APrbInvTypeDesc) const {
  TGClass_TableStructure* samples = TABLES_FindDataStructure(9, false);
  if (!ATree || !samples) return;
  const QString inv = samples->Description()->Tab_InvestigationType();
  APrbInvTypeDesc = inv.size() < 3 ? QStringLiteral("???") : inv.left(3);
  TGClass_QuarloTreeNode* node =
      ATree->AddNameDescriptorNode(AParentNode, samples->Description()->DisplayNameCLDefault(),
                                   samples->StructureDescriptor(), StructureImage(samples), samples);
  samples->FieldDefs()->AddFieldNamesToTree<TGClass_TreeNodeDatas>(ATree, node, LtoBit(lbtvo_PrefixDelCharNone),
                                                                   QStringLiteral("-> "));
}

// Takes the layer tables from a list of display lines and recovers the descriptor from the square
// brackets at the end of the line, then adds one node with its fields per table.
void TGClass_QuarloObject::DATASEQ_BuildLayerParameters(TGClass_QuarloTree* ATree,
                                                        TGClass_QuarloTreeNode* AParentNode) const {
  if (!ATree) return;
  TStringList names;
  LAYERS_AddTableNames(names, false);
  for (int i = 0; i < names.Count(); ++i) {
    const QString line = names.Strings(i);
    // Searching from the end lets a table name contain brackets itself. "Layers [old] [GEO_1]" has
    // its last opening bracket at 13, which gives the descriptor "GEO_1" and the name "Layers
    // [old]".
    const qsizetype open = line.lastIndexOf(u'[');
    const qsizetype close = line.lastIndexOf(u']');
    // The second test also catches a missing closing bracket, since close is then -1. Such lines
    // are skipped and the remaining tables are still listed.
    if (open < 0 || close < open) continue;
    const QString desc = line.mid(open + 1, close - open - 1);
    TGClass_TableStructure* s = TABLES_FindDataStructure(desc);
    if (!s) continue;
    TGClass_QuarloTreeNode* node =
        ATree->AddNameDescriptorNode(AParentNode, line.left(open).trimmed(), desc, StructureImage(s), s);
    // The descriptor is part of the prefix, so equally named fields of different layer tables stay
    // distinguishable.
    s->FieldDefs()->AddFieldNamesToTree<TGClass_TreeNodeDatas>(ATree, node, LtoBit(lbtvo_PrefixDelCharDD),
                                                               QStringLiteral("-|  ") + desc);
  }
}

void TGClass_QuarloObject::TABLES_AddTableNamesImages(TStringList& AList, const TLTO_TabSet& ATabs) const {
  QuarloObjectDefinitions()->AddTableNames(ObjectDescriptor(), AList, ATabs,
                                           lbtlo_ExcludeUnvisible | lbtlo_AddImageIndex | lbtlo_LocalizeUIName);
}

// This overload does the work for both variants. An unknown descriptor or a missing tree leaves
// the tree unchanged.
void TGClass_QuarloObject::TABLES_AddFieldNames(const QString& TableDescriptor, TGClass_QuarloTree* Tree,
                                                TGClass_QuarloTreeNode* ParentNode,
                                                TLTO_BuildFieldListOptions BuildFieldListOptions,
                                                const QString& Prefix) const {
  TGClass_TableStructure* s = TABLES_FindDataStructure(TableDescriptor);
  if (!Tree || !s) return;
  TGClass_QuarloTreeNode* node = Tree->AddNameDescriptorNode(ParentNode, s->Description()->DisplayNameCLDefault(),
                                                             s->StructureDescriptor(), StructureImage(s), s);
  s->FieldDefs()->AddFieldNamesToTree<TGClass_TreeNodeDatas>(Tree, node, BuildFieldListOptions, Prefix);
}

void TGClass_QuarloObject::TABLES_AddFieldNames(qint32 TableType, TGClass_QuarloTree* Tree,
                                                TGClass_QuarloTreeNode* ParentNode,
                                                TLTO_BuildFieldListOptions BuildFieldListOptions,
                                                const QString& Prefix) const {
  // The type number is resolved to a descriptor, which the other overload looks up again. If no
  // structure of this type exists, no node is added.
  if (TGClass_TableStructure* s = TABLES_FindDataStructure(TableType, false))
    TABLES_AddFieldNames(s->StructureDescriptor(), Tree, ParentNode, BuildFieldListOptions, Prefix);
}

// Evaluates the rules once and keeps the answer in the record. Later changes to the record's
// values do not alter it until RecordReadOnlyType is set back to rroyt_NotCalculated.
TRecordReadOnlyType TGClass_QuarloObject::RECORD_CalculateReadOnlyCondition(TGClass_Record* ARecord) const {
  if (!ARecord) return rroyt_ReadOnlyConditionFalse;
  if (ARecord->RecordReadOnlyType != rroyt_NotCalculated) return ARecord->RecordReadOnlyType;
  TRecordReadOnlyType result = rroyt_ReadOnlyConditionFalse;
  TGClass_TableStructure* structure = ARecord->OwnerTable() ? TableStructureOf(ARecord->OwnerTable()) : nullptr;
  if (structure) {
    TQuarloPtr<TGClass_Plausibilities> rules = TGClass_Plausibilities::CreateRoot();
    // The order of the two tests counts: the first call fills the rules that the second one
    // examines. Without a rule of this kind no parser is created and the record stays writable.
    if (QuarloObjectDefinitions()->GetObjectPlausibilities(structure->StructureDescriptor(), *rules) &&
        rules->HasPlausibilitiesTypes(pt_RecordReadOnly)) {
      auto parser = TGClass_MacroParser::CreateRoot();
      // The parser gets a plain pointer to the rules, which live in the enclosing scope and so
      // outlast it. The type bit restricts the run to read-only rules.
      parser->InitializePlausibilities(rules.get(), PlausiTypeBit(pt_RecordReadOnly));
      parser->CalculateRecordPlausibilities(ARecord, 0);
      if (parser->HasPlausibleReadOnlyCondition()) result = rroyt_ReadOnlyConditionTrue;
    }
  }
  // The negative answer is stored too, also for a record without owner table or structure, so
  // repeated queries return at the top.
  ARecord->RecordReadOnlyType = result;
  return result;
}
