// Transform items of the XML transformation: the item with one sub-configuration per type,
// and the text-producing evaluations (code transformation, macro, layer queries,
// coordinates, WKT coordinates, tree match).
#include "base/EXT_EXC.h"
#include "base/StringList.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "dictionaries/TG_DictionaryTree.h"
#include "exchange/publication/TG_XMLTransform.h"
#include "gis/tools/EGISFormatConverter.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objectmodel/TG_StringResources.h"
#include "queries/TG_SVQ_Clausel.h"
#include "tables/Quarlo_FormelTree.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

// Turns a transform item's settings into output text for a given record and set of calculation
// variables. Evaluate picks the evaluation by TransformType; the macros of an evaluation are
// expanded by the item itself through the object of the enclosing XML document, so a
// sub-configuration first has to find its parent item. The simple, coordinate and tree-match
// evaluations also look texts up in key lists, and the run-time lists must be filled through
// InitRuntimeTransformNodes before evaluating. Missing settings or unusable input mostly give an
// empty text, while a tree dictionary that cannot be used raises an error.
const QList<TTransformItemTypeRow>& TransformItemTypeRows() {
  // Built at the first call and kept for the whole run, so TypeRow can hand out pointers into it.
  // Besides the type, a row carries the caption resource and the image index read by
  // GetUserClassName and GetImageIndex.
  static const QList<TTransformItemTypeRow> rows{
      {Transform_Nothing, 1326, 1},          {Transform_Simple, 5710, 46},
      {Transform_Macro, 5729, 50},           {Transform_Table, 5712, 71},
      {Transform_LayerGenerator, 8260, 28},  {Transform_SubLayer, 8488, 44},
      {Transform_LithoSEP3, 5737, 71},       {Transform_LithoSachsen, 8437, 71},
      {Transform_SingleLayerQuery, 5711, 22}, {Transform_Coord, 8226, 350},
      {Transform_ColorSEP3, 8487, 68},       {Transform_GeneseSEP3, 8493, 50},
      {Transform_PiezoGenerator, 8494, 82},  {Transform_Piezo, 8495, 81},
      {Transform_WKTCoords, 8501, 50},       {Transform_TreeMatch, 8505, 127},
  };
  return rows;
}

namespace {
// Gives nullptr for a type without a row; both callers have a fallback for that.
const TTransformItemTypeRow* TypeRow(TTransformItemType AType) {
  for (const TTransformItemTypeRow& r : TransformItemTypeRows())
    if (r.Type == AType) return &r;
  return nullptr;
}
QString SettingsName() { return ResStr(8492); }

// A sub-configuration knows its item only through ParentQuarlo. The result is null when it hangs
// under something else or has no parent, and the evaluations then return an empty text.
TGClass_XML_TransformItem* OwningItem(const TG_Quarlo* ASub) {
  return ASub ? QuarloDynCast<TGClass_XML_TransformItem>(ASub->ParentQuarlo) : nullptr;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Run-time key lists

TGClass_XML_TransformNodes* TXMLRuntimeNodesOwner::RuntimeNodes() const {
  // The list is held as a general object and cast on each access. Callers check for null, because
  // there is no list until InitRuntime or AssignRuntime has created one.
  return QuarloDynCast<TGClass_XML_TransformNodes>(FRuntimeNodes.get());
}

void TXMLRuntimeNodesOwner::CreateRuntimeNodes(TG_Quarlo* AOwner) {
  FRuntimeNodes = AOwner->CreateRuntimeClass(TGClass_XML_TransformNodes::StaticClass());
}

// The source is cast sideways to this helper base, so a source of another kind, or one without a
// list, leaves the target unchanged.
void TXMLRuntimeNodesOwner::AssignRuntimeNodes(TG_Quarlo* AOwner, TG_Quarlo* ASource) {
  auto* source = dynamic_cast<TXMLRuntimeNodesOwner*>(ASource);
  if (!source || !source->FRuntimeNodes) return;
  if (!FRuntimeNodes) CreateRuntimeNodes(AOwner);
  FRuntimeNodes->AssignClass(source->FRuntimeNodes.get());
  // Set after AssignClass so that the list refers to its new owner, whatever the assignment did
  // with the parent.
  FRuntimeNodes->ParentQuarlo = AOwner;
}

// Without a list this does nothing, even when exceptions are requested.
void TXMLRuntimeNodesOwner::InitRuntimeNodes(const QString& ADescriptor, bool DoRaiseExceptions) {
  if (RuntimeNodes()) RuntimeNodes()->InitNodesFromDB(ADescriptor, DoRaiseExceptions);
}

// Defines the two run-time hooks for a class that derives from both TG_Quarlo and
// TXMLRuntimeNodesOwner. The base versions run first, then the key list is created or copied. A
// class that has a run-time key list but no line below would keep a null list, and its lookups
// would be skipped.
#define XML_RUNTIME_NODES(C)                                                \
  void C::InitRuntime() {                                                   \
    TG_Quarlo::InitRuntime();                                               \
    CreateRuntimeNodes(this);                                               \
  }                                                                         \
  void C::AssignRuntime(TG_Quarlo* Source) {                                \
    TG_Quarlo::AssignRuntime(Source);                                       \
    AssignRuntimeNodes(this, Source);                                       \
  }

XML_RUNTIME_NODES(TGClass_XML_TransformItem_Simple)
XML_RUNTIME_NODES(TGClass_XML_TransformItem_Coord)
XML_RUNTIME_NODES(TGClass_XML_TransformItem_ColorSEP3)
XML_RUNTIME_NODES(TGClass_XML_TransformItem_GeneseSEP3)
XML_RUNTIME_NODES(TGClass_XML_TransformItem_TreeMatch)

// ---------------------------------------------------------------------------------------
// Sub-configurations

QString TGClass_XML_TransformItem_Table::GetUserClassName() { return SettingsName(); }
// Query conditions are shown by their destination key, so that siblings can be told apart; one
// without a key falls back to a general caption.
QString TGClass_XML_TransformItem_SingleLayerQuery::GetUserClassName() {
  return DestKey().isEmpty() ? ResStr(5761) : DestKey();
}
QString TGClass_XML_TransformItem_SingleLayerQuerys::GetUserClassName() { return ResStr(5762); }
QString TGClass_XML_TransformItem_SLQ::GetUserClassName() { return SettingsName(); }
void TGClass_XML_TransformItem_SLQ::ClearMemory() {
  if (XML_TransformItem_SingleLayerQuerys()) XML_TransformItem_SingleLayerQuerys()->FreeAll();
}
QString TGClass_XML_TransformItem_Simple::GetUserClassName() { return SettingsName(); }
QString TGClass_XML_TransformItem_Macro::GetUserClassName() { return SettingsName(); }
QString TGClass_XML_TransformItem_Coord::GetUserClassName() { return SettingsName(); }
QString TGClass_XML_TransformItem_ColorSEP3::GetUserClassName() { return SettingsName(); }
QString TGClass_XML_TransformItem_GeneseSEP3::GetUserClassName() { return SettingsName(); }
QString TGClass_XML_TransformItem_WKTCoords::GetUserClassName() { return SettingsName(); }
QString TGClass_XML_TransformItem_TreeMatch::GetUserClassName() { return SettingsName(); }

// A linked database table is read from the run-time list, every other list type from the list
// stored with the settings. Evaluation and ClearMemory both go through this choice and so work on
// the same list.
TGClass_XML_TransformNodes* TGClass_XML_TransformItem_Simple::UsedNodes() const {
  return ItemListType() == ilt_LinkedDBTable ? RuntimeNodes() : InternalTransformNodes();
}

// Passes the descriptor on even when it is empty and whatever the list type is, but UsedNodes
// reads the loaded list only for ilt_LinkedDBTable.
void TGClass_XML_TransformItem_Simple::InitRuntimeTransformNodes(bool DoRaiseExceptions) {
  InitRuntimeNodes(KeyListDescriptor(), DoRaiseExceptions);
}

void TGClass_XML_TransformItem_Simple::ClearMemory() {
  if (TGClass_XML_TransformNodes* nodes = UsedNodes()) nodes->FreeAll();
}

// The key list is optional here: an empty descriptor skips the load and leaves the list as it is.
// DoTransform_Coord makes the same test before it looks anything up.
void TGClass_XML_TransformItem_Coord::InitRuntimeTransformNodes(bool DoRaiseExceptions) {
  if (!KeyListDescriptor().isEmpty()) InitRuntimeNodes(KeyListDescriptor(), DoRaiseExceptions);
}
void TGClass_XML_TransformItem_ColorSEP3::InitRuntimeTransformNodes(bool DoRaiseExceptions) {
  if (!KeyListDescriptor().isEmpty()) InitRuntimeNodes(KeyListDescriptor(), DoRaiseExceptions);
}
void TGClass_XML_TransformItem_GeneseSEP3::InitRuntimeTransformNodes(bool DoRaiseExceptions) {
  if (!KeyListDescriptor().isEmpty()) InitRuntimeNodes(KeyListDescriptor(), DoRaiseExceptions);
}
void TGClass_XML_TransformItem_TreeMatch::InitRuntimeTransformNodes(bool DoRaiseExceptions) {
  if (!KeyListDescriptor().isEmpty()) InitRuntimeNodes(KeyListDescriptor(), DoRaiseExceptions);
}

// ---------------------------------------------------------------------------------------
// Coordinates

QString TGClass_XML_TransformItem_Coord::DoTransform_Coord(const TCallParam& P) {
  TGClass_XML_TransformItem* item = OwningItem(this);
  if (!item) return QString();
  // The empty condition makes each expansion unconditional.
  auto expand = [&](const QString& AMacro) { return item->InternalTransform_Macro(AMacro, QString(), P); };
  QString src = expand(Macro_SourceEPSG());
  // The key list can translate the source system's text into an EPSG number. If it maps "A" to
  // "25832", a macro yielding "A" converts from 25832, while an unlisted "4326" is kept and parsed
  // directly. The destination is not translated.
  if (!src.isEmpty() && !KeyListDescriptor().isEmpty() && RuntimeNodes()) {
    QString dest;
    if (RuntimeNodes()->FindByBisection(src, dest)) src = dest;
  }
  qint32 srcEPSG = 0, dstEPSG = 0;
  double x = 0, y = 0, z = 0;
  // From here on, a single value that cannot be parsed empties the whole result, so no partial
  // coordinate is ever written.
  if (!XMLParseInteger(src, srcEPSG) || !XMLParseInteger(expand(Macro_DestEPSG()), dstEPSG)) return QString();
  if (!XMLParseNumber(expand(Macro_SourceCoordX()), x) || !XMLParseNumber(expand(Macro_SourceCoordY()), y))
    return QString();
  // Decided by the macro text, not by its expansion. Once a Z macro is set it must yield a number,
  // otherwise the 2D result is dropped as well; without one, z stays 0.
  const bool hasZ = !Macro_SourceCoordZ().isEmpty();
  if (hasZ && !XMLParseNumber(expand(Macro_SourceCoordZ()), z)) return QString();
  TEGISFormatConverter converter;
  double ox = 0, oy = 0, oz = 0;
  // The 3D conversion always writes three numbers; with no Z macro it converts with a height of 0.
  if (ZCoordOption() == zco_Use3D) {
    if (!converter.CoordConvert3D(srcEPSG, dstEPSG, x, y, z, ox, oy, oz)) return QString();
    return XMLNumberText(ox) + u' ' + XMLNumberText(oy) + u' ' + XMLNumberText(oz);
  }
  if (!converter.CoordConvert2D(srcEPSG, dstEPSG, x, y, ox, oy)) return QString();
  QString result = XMLNumberText(ox) + u' ' + XMLNumberText(oy);
  // The 2D conversion does not touch the height: an input z of 12.5 is appended as 12.5 behind the
  // converted x and y.
  if (hasZ) result += u' ' + XMLNumberText(z);
  return result;
}

// ---------------------------------------------------------------------------------------
// Tree match

namespace {
// The loaded dictionary of the registry whose descriptor is ADesc (case-sensitive).
TGClass_Dictionary* LoadedTreeDictionary(TGClass_DictionaryRegistration& ARegistry, const QString& ADesc) {
  if (TGClass_LoadedDictionaries* loaded = ARegistry.LoadedDictionaries())
    for (int i = 0; i < loaded->ItemCount(); ++i)
      if (TGClass_Dictionary* d = loaded->Dictionary(i))
        if (d->Description() && d->Description()->Descriptor() == ADesc) return d;
  return nullptr;
}

// The registry's load of a dictionary; nullptr when it cannot be loaded.
TGClass_Dictionary* TryLoadDictionary(TGClass_DictionaryRegistration& ARegistry, const QString& ADesc) {
  // Turns a failed load into nullptr so that callers can react differently: GetTreeDictionary
  // raises its own message, LoadPossibleDictionaries leaves the entry out. Only exceptions derived
  // from std::exception are caught.
  try {
    return ARegistry.LoadStreamDictionary(ADesc);
  } catch (const std::exception&) {
    return nullptr;
  }
}
}  // namespace

// Never returns null: an empty descriptor, a missing registry or a failed load raises message
// 8506, and a dictionary without a tree raises 8507.
TGClass_Dictionary* TGClass_XML_TransformItem_TreeMatch::GetTreeDictionary() {
  TGClass_DictionaryRegistration* registry = DictionaryRegistrationRoot();
  TGClass_Dictionary* dic = nullptr;
  if (registry && !DicDescriptor().isEmpty()) {
    // A dictionary that is already loaded is reused; the registry is asked to load it only when
    // the search finds none.
    dic = LoadedTreeDictionary(*registry, DicDescriptor());
    if (!dic) dic = TryLoadDictionary(*registry, DicDescriptor());
  }
  if (!dic) throw EQuarloError::CreateResFmt(8506, {DicDescriptor()});
  if (!dic->TREE_HasTree()) {
    const QString name = dic->Description() ? dic->Description()->DisplayName() : QString();
    throw EQuarloError::CreateResFmt(8507, {name + QStringLiteral(" [") + DicDescriptor() + u']'});
  }
  return dic;
}

void TGClass_XML_TransformItem_TreeMatch::PrepareTransformItem(bool DoRaiseExceptions) {
  InitRuntimeTransformNodes(DoRaiseExceptions);
  // With exceptions on, an unusable dictionary is reported during preparation. Otherwise it shows
  // up only in DoTreeMatch, and only for a text with at least two translated codes.
  if (DoRaiseExceptions) GetTreeDictionary();
}

QString TGClass_XML_TransformItem_TreeMatch::DoTreeMatch(const TCallParam& P) {
  TGClass_XML_TransformItem* item = OwningItem(this);
  if (MacroText().isEmpty() || !item) return QString();
  const QString text = item->InternalTransform_Macro(MacroText(), QString(), P);
  if (text.isEmpty()) return QString();
  // Only the first character of the setting counts, with a comma as default. A setting of "; "
  // therefore splits at ";", and the blank is removed by trimming each part.
  const QChar separator = Separator().isEmpty() ? QChar(u',') : Separator().at(0);
  QStringList translations;
  for (const QString& part : text.split(separator)) {
    const QString code = part.trimmed();
    if (code.isEmpty()) continue;
    // Codes without a translation are dropped and do not count below. If only A and C are listed,
    // "A, B,, C" leaves two translations.
    const QString t = RuntimeNodes() ? RuntimeNodes()->TryTransform(code) : QString();
    if (!t.isEmpty()) translations << t;
  }
  if (translations.isEmpty()) return QString();
  // A single translation is the result itself and needs no dictionary, so this return comes before
  // GetTreeDictionary, which may throw.
  if (translations.size() == 1) return translations.first();
  TGClass_Dictionary* dic = GetTreeDictionary();
  // The names of the enclosing tree nodes of a code, nearest first; false when it has no node.
  auto ancestors = [dic](const QString& ACode, TStringList& AList) {
    const TGClass_DictionaryTreeNode* node = dic->TREE_GetTreeNodeByCode(ACode);
    if (!node) return false;
    node->GetParentNodeNameList(AList);
    return true;
  };
  TStringList first, second;
  // A code without a tree node has no ancestors to compare, so the match gives an empty text.
  if (!ancestors(translations[0], first) || !ancestors(translations[1], second)) return QString();
  // The outer loop climbs from the first code's nearest ancestor, so the closest shared name wins
  // over more general ones. With Sand, Sediment, Rock against Clay, Sediment, Rock the result is
  // Sediment, in the spelling of the second list. Without a shared name the text is empty.
  for (int i = 0; i < first.Count(); ++i)
    for (int j = 0; j < second.Count(); ++j)
      if (first[i].compare(second[j], Qt::CaseInsensitive) == 0) return second[j];
  return QString();
}

// ---------------------------------------------------------------------------------------
// The item

QString TGClass_XML_TransformItem::GetUserClassName() {
  const TTransformItemTypeRow* row = TypeRow(TransformType());
  return ResStrColon(5705) + u' ' + (row ? ResStr(row->Msg) : QString());
}

// Links each type to the sub-configuration that holds its settings. Types such as
// Transform_LayerGenerator have none here and give nullptr, so the tree view accepts no child for
// them. A new type with settings needs a case here, and one in Evaluate if it produces text.
TG_Quarlo* TGClass_XML_TransformItem::SettingsOfType() const {
  switch (TransformType()) {
    case Transform_Simple: return XML_TransformItem_Simple();
    case Transform_Macro: return XML_TransformItem_Macro();
    case Transform_Table: return XML_TransformItem_Table();
    case Transform_SingleLayerQuery: return XML_TransformItem_SLQ();
    case Transform_Coord: return XML_TransformItem_Coord();
    case Transform_ColorSEP3: return XML_TransformItem_ColorSEP3();
    case Transform_GeneseSEP3: return XML_TransformItem_GeneseSEP3();
    case Transform_WKTCoords: return XML_TransformItem_WKTCoords();
    case Transform_TreeMatch: return XML_TransformItem_TreeMatch();
    default: return nullptr;
  }
}

bool TGClass_XML_TransformItem::TreeViewUI_CanAddChildClass(TG_Quarlo* ChildClass) {
  // The null test comes first because SettingsOfType may itself be null, and two null pointers
  // would otherwise compare as a match.
  return ChildClass && ChildClass == SettingsOfType();
}

void TGClass_XML_TransformItem::TreeViewUI_CreateChildNodes() { TreeViewUI_AddChildClass(SettingsOfType()); }

qint32 TGClass_XML_TransformItem::GetImageIndex() {
  const TTransformItemTypeRow* row = TypeRow(TransformType());
  // Image 1 is also the image of Transform_Nothing in the type table.
  return row ? row->Image : 1;
}

TGClass_QuarloObject* TGClass_XML_TransformItem::LocObj() const {
  TGClass_XML_Document* doc = OwningXMLDocument(this);
  return doc ? doc->LocObj() : nullptr;
}

// Without a document object nothing can be expanded and the text comes back unchanged,
// placeholders included.
QString TGClass_XML_TransformItem::ExpandMacro(const QString& AText, const TCallParam& P) {
  TGClass_QuarloObject* object = LocObj();
  if (!object) return AText;
  QString result = AText;
  // Record placeholders are replaced first, and the general pass then runs on that result. Without
  // a record only the general pass takes place. The structure is passed as null when the record
  // does not sit below a table.
  if (P.Rec) {
    TGClass_Table* table = QuarloDynCast<TGClass_Table>(P.Rec->GetParentClass(TGClass_Table::StaticClass()));
    TGClass_TableStructure* structure = table ? table->TableStructure() : nullptr;
    result = object->TRANSLATE_RecordData(result, 0, QString(), P.Rec, structure, P.CalcVars, 0);
  }
  return object->TRANSLATE_GeneralData(result, 0, QString(), P.CalcVars, 0);
}

QString TGClass_XML_TransformItem::InternalTransform_Macro(const QString& AMacroText, const QString& ACondition,
                                                           const TCallParam& P) {
  // An empty condition means unconditional. Otherwise the condition is itself expanded before it
  // is calculated, so it can depend on record values, and the macro text is expanded only if it
  // holds.
  if (ACondition.isEmpty()) return ExpandMacro(AMacroText, P);
  if (CalculateFormelCondition(ExpandMacro(ACondition, P))) return ExpandMacro(AMacroText, P);
  return QString();
}

QString TGClass_XML_TransformItem::DoTransform_Simple(const TCallParam& P) {
  TGClass_XML_TransformItem_Simple* simple = XML_TransformItem_Simple();
  if (!simple) return QString();
  // The macro does not supply the output but the key; the output is the text the key list holds
  // for it. An empty key is not looked up.
  const QString key = InternalTransform_Macro(simple->MacroText(), simple->MacroCondition(), P);
  QString result;
  TGClass_XML_TransformNodes* nodes = simple->UsedNodes();
  if (!key.isEmpty() && nodes) nodes->FindByBisection(key, result);
  simple->ClearMemory();
  return result;
}

QString TGClass_XML_TransformItem::DoTransform_Macro(const TCallParam& P) {
  TGClass_XML_TransformItem_Macro* macro = XML_TransformItem_Macro();
  return macro ? InternalTransform_Macro(macro->MacroText(), macro->MacroCondition(), P) : QString();
}

QString TGClass_XML_TransformItem::DoTransform_SingleLayerQuery(const TCallParam& P) {
  TGClass_XML_TransformItem_SLQ* slq = XML_TransformItem_SLQ();
  if (!P.Rec || !slq || !slq->XML_TransformItem_SingleLayerQuerys()) return QString();
  TGClass_Table* table = QuarloDynCast<TGClass_Table>(P.Rec->GetParentClass(TGClass_Table::StaticClass()));
  if (!table || !table->TableStructure()) return QString();
  QList<TGClass_XML_TransformItem_SingleLayerQuery*> conditions;
  TStringList texts;
  for (TG_Object* o : slq->XML_TransformItem_SingleLayerQuerys()->Items())
    if (auto* c = QuarloDynCast<TGClass_XML_TransformItem_SingleLayerQuery>(o)) {
      // Both lists grow together, and objects of another class enter neither, so an index into the
      // texts is valid for the conditions too. If the second of three objects is skipped, index 1
      // means the third object.
      conditions << c;
      texts.Add(c->SingleCondition());
    }
  TQuarloPtr<TGClass_SVQ_Clausel> clause = TGClass_SVQ_Clausel::CreateRoot();
  const qint32 index = clause->ExecuteSingleClausel(*P.Rec, *table->TableStructure(), slq->SourceField(), texts);
  // An index outside the list, such as -1, counts as no matching condition.
  return index >= 0 && index < conditions.size() ? conditions[index]->DestKey() : QString();
}

QString TGClass_XML_TransformItem::DoTransform_WKTCoords(const TCallParam& P) {
  TGClass_XML_TransformItem_WKTCoords* wkt = XML_TransformItem_WKTCoords();
  if (!wkt) return QString();
  // This type has no condition, so the macro is expanded directly.
  QString text = ExpandMacro(wkt->MacroText(), P);
  if (text.isEmpty()) return text;
  const qsizetype open = text.indexOf(u'(');
  if (open >= 0) {
    // Takes the part between the first opening and the next closing bracket: "POINT(7.5 51.2)"
    // gives "7.5 51.2". An opening bracket that is never closed gives an empty text, while a text
    // without brackets is used as a whole.
    const qsizetype close = text.indexOf(u')', open + 1);
    text = close < 0 ? QString() : text.mid(open + 1, close - open - 1).trimmed();
  } else {
    text = text.trimmed();
  }
  // Commas become blanks, so "7.5,51.2" ends as "7.5 51.2".
  return text.replace(u',', u' ');
}

// Types without a case, such as Transform_Table and Transform_ColorSEP3, have no text evaluation
// here and give an empty text.
QString TGClass_XML_TransformItem::Evaluate(const TCallParam& P) {
  switch (TransformType()) {
    case Transform_Simple: return DoTransform_Simple(P);
    case Transform_Macro: return DoTransform_Macro(P);
    case Transform_SingleLayerQuery: return DoTransform_SingleLayerQuery(P);
    case Transform_WKTCoords: return DoTransform_WKTCoords(P);
    case Transform_Coord: return XML_TransformItem_Coord() ? XML_TransformItem_Coord()->DoTransform_Coord(P) : QString();
    case Transform_TreeMatch:
      return XML_TransformItem_TreeMatch() ? XML_TransformItem_TreeMatch()->DoTreeMatch(P) : QString();
    default: return QString();
  }
}

// Clears the query, simple and macro settings that do not belong to the selected type. An item of
// type Transform_Macro, for instance, loses its query conditions and simple key list, so call this
// only once the type is final.
void TGClass_XML_TransformItem::OptimizeMemory() {
  if (TransformType() != Transform_SingleLayerQuery && XML_TransformItem_SLQ()) XML_TransformItem_SLQ()->ClearMemory();
  if (TransformType() != Transform_Simple && XML_TransformItem_Simple()) XML_TransformItem_Simple()->ClearMemory();
  if (TransformType() != Transform_Macro && XML_TransformItem_Macro()) XML_TransformItem_Macro()->ClearMemory();
}

void TGClass_XML_TransformItem::GetPossibleFieldNames(QStringList& AList) {
  // Climbs to the nearest enclosing node whose type supplies fields. Nodes of other types are
  // passed over, and if none is found the caller's list stays as it was.
  for (TG_Quarlo* p = ParentQuarlo; p; p = p->ParentQuarlo) {
    auto* node = QuarloDynCast<TGClass_XML_Node>(p);
    if (!node) continue;
    const TTransformItemType type = node->ItemType();
    if (type == Transform_LithoSEP3 || type == Transform_LithoSachsen) {
      AList = {QStringLiteral("[ROCKNAME]"), QStringLiteral("[PERCENTAGE]"), QStringLiteral("[ROCKCOLOR]")};
      return;
    }
    if (type != Transform_Table) continue;
    // The fields of the source table as the object-type definitions describe it (those of
    // the document's object, else the system's): the template editor's object has no tables.
    TGClass_XML_Document* doc = node->Document();
    TGClass_QuarloObject* object = doc ? doc->LocObj() : nullptr;
    const TGClass_ObjectTypeDefinitions* definitions = object ? object->QuarloObjectDefinitions() : nullptr;
    if (!definitions) definitions = SystemObjectTypeDefinitions();
    TGClass_XML_TransformItem_Table* table = node->XML_TransformItem()->XML_TransformItem_Table();
    if (definitions && table)
      if (const TGClass_TableStructure* s = definitions->FindDefinitionsDataStructure(table->SourceTable())) {
        // Cleared only once a structure has been found; with an unknown source table the list
        // keeps its previous content.
        AList.clear();
        s->FieldDefs()->GetFieldNamesExt(AList, 0);
      }
    // The nearest table node ends the search even if it gave no fields, so names of an outer table
    // are never offered.
    return;
  }
}

void TGClass_XML_TransformItem::LoadPossibleDictionaries(QStringList& AList) {
  AList.clear();
  TGClass_DictionaryRegistration* registry = DictionaryRegistrationRoot();
  if (!registry) return;
  TStringList names;
  registry->GetDictionaryNameDescList(names);
  for (int i = 0; i < names.Count(); ++i) {
    const QString entry = names[i];
    // Entries end in the descriptor in square brackets. Searching from the right keeps brackets
    // within the name out of it: "Rocks [old] [ROCK]" gives ROCK. Entries without a complete pair
    // are skipped.
    const qsizetype open = entry.lastIndexOf(u'[');
    const qsizetype close = open < 0 ? -1 : entry.indexOf(u']', open + 1);
    if (close < 0) continue;
    const QString descriptor = entry.mid(open + 1, close - open - 1);
    bool hasTree = false;
    // A dictionary already in memory is only asked for its tree and stays loaded, since other code
    // may be using it.
    if (TGClass_Dictionary* loaded = registry->GetDictionaryByDescriptor(descriptor)) {
      hasTree = loaded->TREE_HasTree();
    } else if (TGClass_Dictionary* dic = TryLoadDictionary(*registry, descriptor)) {
      hasTree = dic->TREE_HasTree();
      // Loaded just for this check, so it is released again; the tree flag has to be read before
      // that.
      registry->UnLoadDictionary(descriptor);
    }
    if (hasTree) AList << TextWithoutComment(entry) + QStringLiteral(" [") + descriptor + u']';
  }
}
