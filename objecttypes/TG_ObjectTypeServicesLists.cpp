// Parameter trees, field and table lists, and the read-only object type queries of the
// object type definitions.
#include <QSet>
#include <algorithm>

#include "base/NumberText.h"
#include "base/StringList.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "dictionaries/TG_TreeNodeData.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "objecttypes/Quarlo.SystemLibraryRegistries.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

// Answers read-only questions about object types and fills the lists and trees from which users
// pick tables, fields and variables. Nearly everything rests on two walks: over the object types,
// and over the structures of one type or of all definitions, filtered by table type. AddTableNames
// writes lines that end in a bracketed descriptor, and other methods read the descriptor back from
// there, so the line format is shared between them. Trees are built by BuildObjectTypeParameters,
// which BuildInvTypeParameters calls with fixed options. Layer queries prefer the
// ground-description structure and fall back to the object types named in the two layer tests.
constexpr quint16 kMsgPanObjectGeneralData = 3318;
constexpr quint16 kMsgCalculatedParameters = 3308;
constexpr quint16 kMsgSummaryDepth = 5986;
constexpr quint16 kMsgGroundDescription = 5985;
constexpr quint16 kMsgGroundUnit = 5984;
constexpr quint16 kMsgFrom = 1149;
constexpr quint16 kMsgTo = 1150;

// Field list options are bit positions and have to go through LtoBit before they are tested or
// combined. The table list options are bit values already and are tested directly.
bool Has(TLTO_BuildFieldListOptions AOptions, TLTO_BuildFieldListOption O) { return (AOptions & LtoBit(O)) != 0; }

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

TGClass_TableDescription* Desc(const TGClass_TableStructure* s) { return s->Description(); }

// GetImageIndex is called through a const_cast so that the read-only methods here can ask for it.
qint32 ImageOf(const TGClass_TableStructure* s) { return const_cast<TGClass_TableStructure*>(s)->GetImageIndex(); }

// The text between the last square brackets of a line; empty without them.
QString DescriptorInBrackets(const QString& ALine) {
  // The last pair counts because a display name can contain brackets of its own. In "Log [old]
  // [TAB1]" the last brackets are at 10 and 15, so the four characters from 11 on are returned:
  // TAB1. A closing bracket before the opening one gives an empty text.
  const qsizetype open = ALine.lastIndexOf(u'[');
  const qsizetype close = ALine.lastIndexOf(u']');
  if (open < 0 || close < open) return {};
  return ALine.mid(open + 1, close - open - 1);
}

// These tables are described by the shared system structures and not by the definitions;
// GetTableDisplayName uses the test to choose where to look.
bool IsRegisterSystemTable(const QString& ADescriptor) {
  for (const char* d : {"LOCREG", "FILREG", "PRBREG", "QLQLAYER"})
    if (SameText(ADescriptor, QLatin1String(d))) return true;
  return false;
}

// AddTableNode asks this with the descriptor of a table structure, so it is the table name that
// has to match.
bool IsSampleObjectTypeCode(const QString& ADescriptor) {
  for (const char* d : {"Q1SAMPLE", "GTSAMPLE", "UGSAMPLE"})
    if (SameText(ADescriptor, QLatin1String(d))) return true;
  return false;
}

// Both conditions are needed: the Q1GEOZON dictionary must be registered and the database
// configuration must have the dialog switched on. If the registration or any part of the
// configuration is absent, the answer is false and the ordinary project table is used.
bool UsesGeotechnicalProjectManager() {
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  TGClass_QuarloConfig* config = QuarloConfig();
  return registration && registration->HasRegistrationItem(QStringLiteral("Q1GEOZON")) && config &&
         config->ConfigDatabase() && config->ConfigDatabase()->GeotechnicalProjectDialog;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Shared helpers of the services

TLTO_TabSet TabSetOf(std::initializer_list<int> ATypes) {
  TLTO_TabSet set;
  for (const int t : ATypes)
    if (t >= 0 && t < 256) set.set(t);
  return set;
}

// Needed where no type is to be filtered out, because an empty set selects nothing in
// AddTableNames.
TLTO_TabSet AllTableTypes() { return TLTO_TabSet().set(); }

// Names the types only. Q1BORLOG is accepted here but not by IsLayerQueryObjectTypeStructure, so
// its layer table can be found only through a ground-description structure.
bool IsLayerQueryObjectTypeCode(const QString& ADescriptor) {
  for (const char* d : {"ABDBSEP3", "KA5LOKAT", "SNUISAG", "ABDBHLUG", "ALGBRLP", "Q1BORLOG", "GSANHA", "LGRBSTV2"})
    if (SameText(ADescriptor, QLatin1String(d))) return true;
  return false;
}

// Six of the types are accepted with whatever structure is passed; GSANHA counts only together
// with GSASCHS3. The caller therefore has to narrow the tables by type first, as
// GetLayerQueryTableDescriptor does.
bool IsLayerQueryObjectTypeStructure(const QString& AObjectTypeDescriptor, const QString& AStructureDescriptor) {
  for (const char* d : {"ABDBSEP3", "KA5LOKAT", "SNUISAG", "ABDBHLUG", "ALGBRLP", "LGRBSTV2"})
    if (SameText(AObjectTypeDescriptor, QLatin1String(d))) return true;
  return SameText(AObjectTypeDescriptor, QStringLiteral("GSANHA")) &&
         SameText(AStructureDescriptor, QStringLiteral("GSASCHS3"));
}

// The entry stays owned by the list, so the pointer must not be kept beyond a Clear.
TObjectTypeEntry* TObjectTypeEntries::FindEntry(const QString& ADescriptor) const {
  for (const auto& e : FItems)
    if (SameText(e->LTPDesc, ADescriptor)) return e.get();
  return nullptr;
}

// ---------------------------------------------------------------------------------------
// Table lists

void TGClass_ObjectTypeDefinitions::AddTableNames(const QString& AObjectTypeDescriptor, TStringList& AList,
                                                  const TLTO_TabSet& ATabs,
                                                  TLTO_BuildTableListOptions AOptions) const {
  // An empty object type descriptor means all definitions. lbtlo_CoreTablesOnly chooses between
  // core and data structures in both cases.
  const bool core = (AOptions & lbtlo_CoreTablesOnly) != 0;
  QList<TGClass_TableStructure*> structures;
  if (!AObjectTypeDescriptor.isEmpty())
    structures = core ? ObjectTypeCoreStructures(AObjectTypeDescriptor, -1)
                      : ObjectTypeDataStructures(AObjectTypeDescriptor, -1);
  else
    structures = core ? DefinitionsCoreStructures() : DefinitionsDataStructures();
  const IQuarloGroundDescriptionConfigs* configs = SystemGroundDescriptionConfigs();
  AList.BeginUpdate();
  for (TGClass_TableStructure* s : structures) {
    TGClass_TableDescription* d = Desc(s);
    // The filters are cumulative: a table has to be in the type set and pass each option that is
    // switched on. An empty set therefore gives an empty list.
    if (!TabSetHas(ATabs, d->Tab_Type())) continue;
    if ((AOptions & lbtlo_ExcludeUnvisible) && d->UnVisible()) continue;
    if ((AOptions & lbtlo_OnlyCalculatedTables) && !d->IsCalculated()) continue;
    // The image index is put in front, separated by a tab. Index 12 and table TAB1 give "12", a
    // tab, and then the name with [TAB1].
    const QString imagePrefix =
        (AOptions & lbtlo_AddImageIndex) ? QString::number(ImageOf(s)) + QLatin1Char('\t') : QString();
    QString line;
    if (AOptions & lbtlo_Descriptor) {
      // Here the line is the bare descriptor without brackets. Code that reads descriptors back
      // with DescriptorInBrackets must leave this option off.
      line = s->StructureDescriptor();
    } else {
      const QString name = (AOptions & lbtlo_LocalizeIPName) ? d->DisplayNameIPLocalized() : d->DisplayNameCLDefault();
      line = name + QStringLiteral(" [") + s->StructureDescriptor() + QLatin1Char(']');
    }
    // The structure travels with the line, so callers can reach it without parsing the text.
    AList.AddObject(imagePrefix + line, s);
    // Adds one more line per description type, carrying the same structure but no bracketed
    // descriptor. With this option one table can stand for several lines, and CountTables counts
    // them all.
    if ((AOptions & lbtlo_UGL_AddDescriptionTypes) && d->IsObjectGroundDescription() && configs) {
      QStringList names;
      if (configs->GetDescriptionTypeNames(s->StructureDescriptor(), names))
        for (const QString& n : names) AList.AddObject(imagePrefix + n, s);
    }
  }
  AList.EndUpdate();
}

// Counts by building the list, so the number agrees with what AddTableNames shows for the same
// arguments.
int TGClass_ObjectTypeDefinitions::CountTables(const QString& AObjectTypeDescriptor, const TLTO_TabSet& ATabs,
                                               TLTO_BuildTableListOptions AOptions) const {
  TStringList list;
  AddTableNames(AObjectTypeDescriptor, list, ATabs, AOptions);
  return list.Count();
}

int TGClass_ObjectTypeDefinitions::CountGeneralDataCoreTables(const QString& AObjectTypeDescriptor) const {
  return CountTables(AObjectTypeDescriptor, TabSetOf({1}), lbtlo_CoreTablesOnly);
}

// An unknown table gives an empty name, not the descriptor.
QString TGClass_ObjectTypeDefinitions::GetTableDisplayName(const QString& AStructureDescriptor) const {
  const TGClass_TableStructure* s = IsRegisterSystemTable(AStructureDescriptor)
                                        ? SharedSystemStructures().GetSystemStructure(AStructureDescriptor)
                                        : FindDefinitionsDataStructure(AStructureDescriptor);
  return s ? Desc(s)->DisplayNameCLDefault() : QString();
}

// ---------------------------------------------------------------------------------------
// Field lists

void TGClass_ObjectTypeDefinitions::GetFieldNamesExt(const QString& ATableDescriptor, QStringList& AList,
                                                     TLTO_BuildFieldListOptions AOptions,
                                                     const QString& ATabDescPrefix, int AStartField,
                                                     int AEndField) const {
  // An unknown table leaves the list as it was.
  if (const TGClass_TableStructure* s = FindDefinitionsDataStructure(ATableDescriptor))
    s->FieldDefs()->GetFieldNamesExt(AList, AOptions, ATabDescPrefix, AStartField, AEndField);
}

// Joins the field names of all matching tables. Repeats between the tables are dropped and the new
// names come sorted, but they are appended: entries already in AList stay in front and are not
// compared with them.
void TGClass_ObjectTypeDefinitions::GetFieldNamesExt(const QString& AObjectTypeDescriptor, const TLTO_TabSet& ATabs,
                                                     QStringList& AList, TLTO_BuildFieldListOptions AOptions,
                                                     int AStartField) const {
  TStringList tables;
  // Options 0 give the "name [descriptor]" lines that DescriptorInBrackets needs below.
  AddTableNames(AObjectTypeDescriptor, tables, ATabs, 0);
  TStringList names;
  names.SetSorted(true);
  names.SetDuplicates(dupIgnore);
  for (int i = 0; i < tables.Count(); ++i) {
    QStringList fields;
    GetFieldNamesExt(DescriptorInBrackets(tables[i]), fields, AOptions, AStartField);
    for (const QString& f : fields) names.Add(f);
  }
  AList << names.ToStringList();
}

void TGClass_ObjectTypeDefinitions::ListViewUI_GetFieldNamesExt(TGE_CustomListViewHandler* AListViewHandler,
                                                                const QString& AObjectTypeDescriptor,
                                                                const TLTO_TabSet& ATabs,
                                                                TLTO_BuildFieldListOptions AOptions,
                                                                int AStartField) const {
  // The names are collected before the view is touched. The old rows are then replaced inside one
  // update, so the view does not have to redraw for each row.
  if (!AListViewHandler) return;
  QStringList names;
  GetFieldNamesExt(AObjectTypeDescriptor, ATabs, names, AOptions, AStartField);
  AListViewHandler->BeginUpdate();
  AListViewHandler->Clear();
  for (const QString& n : names) AListViewHandler->Add(nullptr, -1, n, QString(), 110);
  AListViewHandler->EndUpdate();
}

// ---------------------------------------------------------------------------------------
// Parameter trees

namespace {

// A table node with its field entries (see BuildObjectTypeParameters).
void AddTableNode(const TGClass_ObjectTypeDefinitions& ADefs, TGClass_QuarloTree* ATree,
                  TGClass_QuarloTreeNode* AParentNode, const QString& AObjectTypeDescriptor,
                  const TGClass_TableStructure* AStructure, qint32 AVType1, qint32 AVType2,
                  TLTO_BuildFieldListOptions AOptions, const QString& ASpecialPrefix, bool AForcePrefix) {
  // The structure is attached to the node so that code handling a selection can get at the table
  // itself.
  TGClass_QuarloTreeNode* node = ATree->AddNameDescriptorNode(
      AParentNode, Desc(AStructure)->DisplayNameCLDefault(), AStructure->StructureDescriptor(), ImageOf(AStructure),
      const_cast<TGClass_TableStructure*>(AStructure));
  // The prefix tells the fields of different tables apart. With the special prefix "A_" and table
  // TAB1 it becomes "A_TAB1" when the descriptor is asked for or forced, and stays "A_" otherwise.
  const QString prefix = ASpecialPrefix + ((Has(AOptions, lbtvo_AppendTabDesc) || AForcePrefix)
                                               ? AStructure->StructureDescriptor()
                                               : QString());
  auto items = TGClass_TreeNodeDatas::CreateRoot();
  AStructure->FieldDefs()->GetFieldNamesExt(*items, AOptions, prefix, 2, -1, 110);
  // With an object type given, only its variables are offered. With an empty descriptor the
  // variables of all types are gathered, which suits the trees built over the whole definitions.
  if (Has(AOptions, lbtvo_AddTableLocvars)) {
    QStringList vars;
    if (!AObjectTypeDescriptor.isEmpty()) {
      ADefs.GetSpecialObjectTypeVarList(AObjectTypeDescriptor, AVType1, AVType2, vars);
    } else {
      for (int i = 0; i < ADefs.ObjectTypes()->Count(); ++i)
        ADefs.GetSpecialObjectTypeVarList(ADefs.ObjectTypes()->ObjectType(i)->Descriptor(), AVType1, AVType2, vars);
    }
    TStringList l(vars);
    items->AddNameDescList(l, 110);
  }
  // These entries are no fields of the table. Their descriptors carry a percent sign, as the
  // variables under the CALCPARS node do, which sets them apart from field names.
  if (Has(AOptions, lbtvo_AddBegOffsetField)) {
    const QString lead = QStringLiteral("-}   ");
    items->AddFieldItem(lead + ResStr(kMsgSummaryDepth), QStringLiteral("___:%BEG+OFF"), QString(), 110, nullptr);
    // Ground-description entries are offered for the sample tables only: the description itself,
    // its two limits and the ground unit.
    if (IsSampleObjectTypeCode(AStructure->StructureDescriptor())) {
      const QString g = lead + ResStr(kMsgGroundDescription);
      items->AddFieldItem(g, QStringLiteral("%GEOLDESC"), QString(), 110, nullptr);
      items->AddFieldItem(g + u' ' + ResStr(kMsgFrom), QStringLiteral("%GEOLDESC_FROM"), QString(), 110, nullptr);
      items->AddFieldItem(g + u' ' + ResStr(kMsgTo), QStringLiteral("%GEOLDESC_TO"), QString(), 110, nullptr);
      items->AddFieldItem(g + u' ' + ResStr(kMsgGroundUnit), QStringLiteral("%GEOLDESC_GROUNDUNIT"), QString(), 110,
                          nullptr);
      // The special translation styles of the ground-description configuration.
      const QString ground = ADefs.GroundDescription_GetObjectStructureDescriptor();
      // The styles need both a configuration and a ground-description structure in these
      // definitions; without either, the fixed entries above are all there is.
      if (const IQuarloGroundDescriptionConfigs* configs = SystemGroundDescriptionConfigs();
          configs && !ground.isEmpty()) {
        QStringList styles;
        configs->AddSpecialTranslationStyleFieldNames(ground, styles);
        if (!styles.isEmpty()) items->AddNameDescList(TStringList(styles), 110);
      }
    }
  }
  // By sort value with regard to letter case.
  items->SortUp(false);
  // Sorting has to come first, because the tree takes the entries over in the order they have at
  // this point. Fields, variables and offset entries end up mixed in one sorted run.
  items->AddToTree(ATree, node);
}

// Finds the tables of type 1. For a single object type these are its core tables; for an empty
// descriptor they come from the data structures of all definitions.
QList<TGClass_TableStructure*> HeadTables(const TGClass_ObjectTypeDefinitions& ADefs,
                                          const QString& AObjectTypeDescriptor) {
  if (!AObjectTypeDescriptor.isEmpty()) return ADefs.ObjectTypeCoreStructures(AObjectTypeDescriptor, 1);
  QList<TGClass_TableStructure*> out;
  for (TGClass_TableStructure* s : ADefs.DefinitionsDataStructures())
    if (Desc(s)->Tab_Type() == 1) out << s;
  return out;
}

}  // namespace

// Each of the option bits tested here adds its own part, independently of the others, in the order
// in which the blocks stand. Several bits in one call give several groups below AParentNode; with
// none of them the tree stays unchanged.
void TGClass_ObjectTypeDefinitions::BuildObjectTypeParameters(TGClass_QuarloTree* ATree,
                                                              TGClass_QuarloTreeNode* AParentNode,
                                                              const QString& AObjectTypeDescriptor,
                                                              const QString& ATabDesc, qint32 AVType1, qint32 AVType2,
                                                              TLTO_BuildFieldListOptions AOptions,
                                                              const QString& ASpecialPrefix) const {
  if (!ATree) return;
  // The table has to belong to the object type; a descriptor from another type adds nothing.
  if (Has(AOptions, lbtvo_addsingletable) && !ATabDesc.isEmpty())
    if (const TGClass_TableStructure* s = FindObjectTypeDataStructure(AObjectTypeDescriptor, ATabDesc))
      AddTableNode(*this, ATree, AParentNode, AObjectTypeDescriptor, s, AVType1, AVType2, AOptions, ASpecialPrefix,
                   false);
  if (Has(AOptions, lbtvo_addallheadtables)) {
    for (const TGClass_TableStructure* s : HeadTables(*this, AObjectTypeDescriptor))
      AddTableNode(*this, ATree, AParentNode, AObjectTypeDescriptor, s, AVType1, AVType2, AOptions, ASpecialPrefix,
                   false);
    // The project table follows the head tables. Which of the two is shown depends on the
    // registered dictionary and the configuration, so it can change between installations with the
    // same definitions.
    const QString manager =
        UsesGeotechnicalProjectManager() ? QStringLiteral("PRJMGR_BraskE") : QStringLiteral("PRJMGR");
    // The prefix is forced for this table: its fields do not come from the object type, and
    // without the descriptor they could not be told from head table fields of the same name.
    if (const TGClass_TableStructure* s = SharedSystemStructures().GetSystemStructure(manager))
      AddTableNode(*this, ATree, AParentNode, AObjectTypeDescriptor, s, AVType1, AVType2, AOptions, ASpecialPrefix,
                   true);
  }
  // Merges the fields of all head tables under one node. The prefix is LOCREGHD for each of them,
  // so an entry no longer shows from which table it came. The node is there even when no head
  // table exists.
  if (Has(AOptions, lbtvo_addsummaryheadtable)) {
    TGClass_QuarloTreeNode* node = ATree->AddNameDescriptorNode(AParentNode, ResStr(kMsgPanObjectGeneralData),
                                                                QStringLiteral("LOCREGHD"), 34, nullptr);
    const QString prefix =
        ASpecialPrefix + (Has(AOptions, lbtvo_AppendTabDesc) ? QStringLiteral("LOCREGHD") : QString());
    auto items = TGClass_TreeNodeDatas::CreateRoot();
    for (const TGClass_TableStructure* s : HeadTables(*this, AObjectTypeDescriptor))
      s->FieldDefs()->GetFieldNamesExt(*items, AOptions, prefix, 2, -1, 110);
    items->SortUp(true);
    items->AddToTree(ATree, node);
  }
  if (Has(AOptions, lbtvo_locvars)) {
    TGClass_QuarloTreeNode* node = ATree->AddNameDescriptorNode(AParentNode, ResStr(kMsgCalculatedParameters),
                                                                QStringLiteral("CALCPARS"), 46, nullptr);
    if (const TGClass_ObjectTypeVars* vars = FindObjectTypeVars(AObjectTypeDescriptor)) {
      // In this mode a variable is chosen by its value and not by its type. A value that is no
      // number is read as 0, which is not in the list, so such a variable is left out.
      static const QList<qint32> glqValues{2, 15, 16, 17, 18, 36, 37, 38};
      QList<TGClass_ObjectTypeVar*> taken;
      QSet<QString> names;
      for (int i = 0; i < vars->VarCount(); ++i) {
        TGClass_ObjectTypeVar* v = vars->Var(i);
        // Outside that mode the variable type has to equal one of the two arguments, and -1
        // switches an argument off. With AVType1 4 and AVType2 -1 only type 4 is taken; with -1
        // twice nothing is.
        const bool take = Has(AOptions, lbtvo_glqlocvars)
                              ? glqValues.contains(StrToIntOrZero(v->ObjectTypeVarValue()))
                              : ((AVType1 != -1 && v->VarType() == AVType1) ||
                                 (AVType2 != -1 && v->VarType() == AVType2));
        if (!take) continue;
        // Five page, date and time variables are never offered as parameters.
        bool excluded = false;
        for (const char* d : {"AKTBLATT", "MAXBLATT", "PRNBLATT", "DATUM", "UHRZEIT"})
          if (SameText(v->Descriptor(), QLatin1String(d))) excluded = true;
        // Of several variables with the same list name the first one wins. This comparison heeds
        // letter case, unlike the sort below.
        if (excluded || names.contains(v->ParameterListName())) continue;
        names.insert(v->ParameterListName());
        taken << v;
      }
      std::stable_sort(taken.begin(), taken.end(), [](TGClass_ObjectTypeVar* a, TGClass_ObjectTypeVar* b) {
        return a->ParameterListName().compare(b->ParameterListName(), Qt::CaseInsensitive) < 0;
      });
      // The percent sign marks the entry as a variable: DEPTH becomes %DEPTH.
      for (TGClass_ObjectTypeVar* v : taken)
        ATree->AddNameDescriptorNode(node, v->GetDisplayNameUILocalized(), QLatin1Char('%') + v->Descriptor(), 110,
                                     v);
    }
  }
}

// Does two things: it returns the investigation type of the table and, if asked, fills the tree.
// Without a tree or without lbtvo_AddInvTables only the text is returned; without a table of that
// type it is empty.
QString TGClass_ObjectTypeDefinitions::BuildInvTypeParameters(TGClass_QuarloTree* ATree,
                                                              const QString& AObjectTypeDesc, qint32 AActINVType,
                                                              TLTO_BuildFieldListOptions AOptions) const {
  const TGClass_TableStructure* s = FindObjectTypeDataStructure(AObjectTypeDesc, AActINVType, false, -1);
  if (!s) return {};
  const QString result = Desc(s)->Tab_InvestigationType();
  if (!Has(AOptions, lbtvo_AddInvTables) || !ATree) return result;
  // This is the only option of the caller that is passed on to the tree. The others merely steer
  // which calls are made below.
  const TLTO_BuildFieldListOptions tableLocvars = AOptions & LtoBit(lbtvo_AddTableLocvars);
  const TLTO_BuildFieldListOptions heads =
      LtoBit(lbtvo_addallheadtables) | LtoBit(lbtvo_addsummaryheadtable) | LtoBit(lbtvo_AppendTabDesc);
  const QString tab = s->StructureDescriptor();
  switch (AActINVType) {
    case 1:
      // Two calls are needed because the options differ. The single head tables are listed without
      // a table prefix, while the summary node gets its LOCREGHD prefix.
      BuildObjectTypeParameters(ATree, nullptr, AObjectTypeDesc, tab, -1, -1, LtoBit(lbtvo_addallheadtables));
      BuildObjectTypeParameters(ATree, nullptr, AObjectTypeDesc, tab, -1, -1,
                                LtoBit(lbtvo_addsummaryheadtable) | LtoBit(lbtvo_AppendTabDesc));
      break;
    case 8:
    case 31:
    case 9: {
      // Types 8 and 31 are handled alike, with variables of type 12. Type 9 takes variables of
      // type 4 and gets the offset entries in addition.
      const bool sample = AActINVType == 9;
      BuildObjectTypeParameters(ATree, nullptr, AObjectTypeDesc, tab, sample ? 4 : 12, -1,
                                LtoBit(lbtvo_addsingletable) | tableLocvars |
                                    (sample ? LtoBit(lbtvo_AddBegOffsetField) : 0));
      if (Has(AOptions, lbtvo_AddHeadTablesForPRBAndFil))
        BuildObjectTypeParameters(ATree, nullptr, AObjectTypeDesc, tab, -1, -1, heads);
      break;
    }
    // Other types add nothing to the tree, yet their investigation type is still returned.
    default:
      break;
  }
  return result;
}

// Replaces the content of AList. An unknown object type therefore leaves an empty list and not the
// previous one.
void TGClass_ObjectTypeDefinitions::AddQueryObjectTypeTables(const QString& AObjectTypeDescriptor, TStringList& AList,
                                                             const TLTO_TabSet& ATabs,
                                                             const QString& AOneTableSetPrefix) const {
  AList.BeginUpdate();
  AList.Clear();
  if (FindObjectType(AObjectTypeDescriptor, false)) {
    // A table must be in this set as well as in the caller's, so passing all types does not bring
    // in tables that such a query does not offer.
    static const TLTO_TabSet queryTypes = TabSetOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16, 18, 19});
    QList<TGClass_TableStructure*> chosen;
    for (TGClass_TableStructure* s : ObjectTypeCoreStructures(AObjectTypeDescriptor, -1))
      if (TabSetHas(ATabs, Desc(s)->Tab_Type()) && TabSetHas(queryTypes, Desc(s)->Tab_Type())) chosen << s;
    // The order is main tables, then LOCREG, then the rest. With the prefix S1 and a main table
    // TAB1 the list begins S1_LOC_TAB1, S1_LOC_LOCREG. The LOCREG line is added without a
    // structure, so code that reads the attached object has to expect none there.
    const QString lead = AOneTableSetPrefix + QStringLiteral("_LOC_");
    for (TGClass_TableStructure* s : chosen)
      if (Desc(s)->IsMainTab()) AList.AddObject(lead + s->StructureDescriptor(), s);
    AList.Add(lead + QStringLiteral("LOCREG"));
    for (TGClass_TableStructure* s : chosen)
      if (!Desc(s)->IsMainTab()) AList.AddObject(lead + s->StructureDescriptor(), s);
  }
  AList.EndUpdate();
}

// A type can have several tables of type 1. The first that knows the field decides, so their order
// matters when a name occurs in two of them.
TGClass_FieldDef* TGClass_ObjectTypeDefinitions::FindGeneralDataField(const QString& AObjectTypeDescriptor,
                                                                      const QString& AFieldName) const {
  for (TGClass_TableStructure* s : ObjectTypeDataStructures(AObjectTypeDescriptor, 1))
    if (TGClass_FieldDef* f = s->FieldDefs()->FindFieldDef(AFieldName)) return f;
  return nullptr;
}

// Gives the fields of a query result the properties of the fields they come from. Each line reads
// name=structure.field, where one further part may stand between structure and field. Lines that
// do not fit or name something unknown are passed over without notice.
void TGClass_ObjectTypeDefinitions::UserSQLFieldMapping(const QString& AFieldMapping,
                                                        TGClass_TableStructure& ATableStructure) const {
  TStringList lines;
  lines.SetText(AFieldMapping);
  for (int i = 0; i < lines.Count(); ++i) {
    const QString line = lines[i];
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) continue;
    const QString name = line.left(eq);
    const QString value = line.mid(eq + 1);
    // The value is cut from the right. TAB1.X.NAME gives the field NAME and the rest TAB1.X; the
    // inner dot then removes X and leaves TAB1. With TAB1.NAME there is no inner dot, and TAB1
    // stays as it is.
    const qsizetype lastDot = value.lastIndexOf(u'.');
    if (lastDot < 0) continue;
    QString structure = value.left(lastDot);
    const qsizetype innerDot = structure.lastIndexOf(u'.');
    if (innerDot >= 0) structure = structure.left(innerDot);
    const QString field = value.mid(lastDot + 1);
    if (structure.isEmpty() || field.isEmpty()) continue;
    const TGClass_TableStructure* source = FindDefinitionsDataStructure(structure);
    if (!source) continue;
    TGClass_FieldDef* mapped = source->FieldDefs()->FindFieldDef(field);
    if (!mapped) continue;
    TGClass_FieldDef* target = ATableStructure.FieldDefs()->FindFieldDef(name);
    if (!target) {
      // The result field may carry a table alias in the mapping but not in the structure. If
      // T.NAME is not found as a whole, NAME is tried.
      const qsizetype firstDot = name.indexOf(u'.');
      if (firstDot >= 0) target = ATableStructure.FieldDefs()->FindFieldDef(name.mid(firstDot + 1));
    }
    if (!target) continue;
    // AssignClass takes over the definition of the source field with its name. The name is put
    // back, because the query delivers the column under its own one.
    const QString keep = target->Field_Name();
    target->AssignClass(mapped);
    target->SetField_Name(keep);
  }
}

// ---------------------------------------------------------------------------------------
// Object type queries

QString TGClass_ObjectTypeDefinitions::ObjectTypeDisplayNameIPLocalized(const QString& AObjectTypeDescriptor) const {
  // An unknown type gives an empty name instead of an error. The simple queries that follow treat
  // it the same way, with false or an empty text.
  const TGClass_ObjectType* t = FindObjectType(AObjectTypeDescriptor, false);
  return t ? t->GetDisplayNameIPLocalized() : QString();
}

QString TGClass_ObjectTypeDefinitions::ObjectTypeDisplayNameUILocalized(const QString& AObjectTypeDescriptor) const {
  const TGClass_ObjectType* t = FindObjectType(AObjectTypeDescriptor, false);
  return t ? t->GetDisplayNameCLDefault() : QString();
}

bool TGClass_ObjectTypeDefinitions::ObjectTypeIsDocumentDescription(const QString& AObjectTypeDescriptor) const {
  const TGClass_ObjectType* t = FindObjectType(AObjectTypeDescriptor, false);
  return t && t->GetIsDocumentDescription();
}

bool TGClass_ObjectTypeDefinitions::ObjectTypeIsGraphicAttribute(const QString& AObjectTypeDescriptor) const {
  const TGClass_ObjectType* t = FindObjectType(AObjectTypeDescriptor, false);
  return t && t->GetIsGraphicAttribute();
}

bool TGClass_ObjectTypeDefinitions::ObjectTypeHasDynamicUnits(const QString& AObjectTypeDescriptor) const {
  const TGClass_ObjectType* t = FindObjectType(AObjectTypeDescriptor, false);
  return t && t->GetHasDynamicUnits();
}

// Both outputs are always written, so an unknown type clears what the caller had in them.
void TGClass_ObjectTypeDefinitions::ObjectTypeInputCategoryInfo(const QString& AObjectTypeDescriptor,
                                                                QString& AInputCategory,
                                                                QString& AInputCategoryName) const {
  const TGClass_ObjectType* t = FindObjectType(AObjectTypeDescriptor, false);
  AInputCategory = t ? t->CurrentInputCategory : QString();
  AInputCategoryName = t ? t->GetCurrentInputCategoryName() : QString();
}

// True only if option 3 is set and a core table of type 12 exists. The two outputs are written in
// that case alone; after false they hold their old values. With several such tables the first one
// is reported.
bool TGClass_ObjectTypeDefinitions::ObjectTypeNeedLink(const QString& AObjectTypeDescriptor, QString& ALnkStr,
                                                       QString& AInvT) const {
  const TGClass_ObjectType* t = FindObjectType(AObjectTypeDescriptor, false);
  if (!t || !t->GetOption(3)) return false;
  const QList<TGClass_TableStructure*> links = ObjectTypeCoreStructures(AObjectTypeDescriptor, 12);
  if (links.isEmpty()) return false;
  ALnkStr = links.first()->StructureDescriptor();
  AInvT = Desc(links.first())->GetInvTypeDesc();
  return true;
}

// One table that forbids deletion is enough for the whole type.
bool TGClass_ObjectTypeDefinitions::ObjectTypeHasNoDeleteRecordFlags(const QString& AObjectTypeDescriptor) const {
  for (const TGClass_TableStructure* s : ObjectTypeDataStructures(AObjectTypeDescriptor, -1))
    if (!Desc(s)->AllowDeleteRecord()) return true;
  return false;
}

// Every core table has to carry the mark. A type without core tables counts as checked, because
// nothing contradicts it.
bool TGClass_ObjectTypeDefinitions::ObjectTypeStructuresPhysicalChecked(const QString& AObjectTypeDescriptor) const {
  for (const TGClass_TableStructure* s : ObjectTypeCoreStructures(AObjectTypeDescriptor, -1))
    if (!s->StructurePhysicalChecked) return false;
  return true;
}

bool TGClass_ObjectTypeDefinitions::HasCheckedHistoryTable(const QString& ATableDesc) const {
  const TGClass_TableStructure* s = FindDefinitionsCoreStructure(ATableDesc);
  return s && s->HistoryTableFieldDefs;
}

namespace {

bool TypeMatches(const TGClass_ObjectType* t, qint32 ASpezType1, qint32 ASpezType2, const QString& AOnlyThisTypes) {
  // The value -1 means that no option is asked for. If two are given, the type must have both.
  if (ASpezType1 != -1 && !t->GetOption(ASpezType1)) return false;
  if (ASpezType2 != -1 && !t->GetOption(ASpezType2)) return false;
  if (AOnlyThisTypes.isEmpty()) return true;
  if (SameText(AOnlyThisTypes, QStringLiteral("$QLQTYPES"))) return IsLayerQueryObjectTypeCode(t->Descriptor());
  // The list is split at commas, trimmed and put in upper case: " ab, ,CD" becomes AB and CD. A
  // text that holds only commas is not an empty text, so it yields no names and no type matches.
  QStringList items;
  for (const QString& p : AOnlyThisTypes.toUpper().split(u',')) {
    const QString item = p.trimmed();
    if (!item.isEmpty()) items << item;
  }
  return items.contains(t->Descriptor().toUpper());
}

}  // namespace

// Lines are appended in the order of the definitions, each with its object type attached. With
// AAddDescriptor the descriptor ends the line in brackets, the form that DescriptorInBrackets
// reads.
void TGClass_ObjectTypeDefinitions::GetObjectTypeNames(TStringList& AList, qint32 ASpezType1, qint32 ASpezType2,
                                                       bool AAddDescriptor, const QString& AOnlyThisTypes) const {
  AList.BeginUpdate();
  for (int i = 0; i < ObjectTypes()->Count(); ++i) {
    TGClass_ObjectType* t = ObjectTypes()->ObjectType(i);
    if (!TypeMatches(t, ASpezType1, ASpezType2, AOnlyThisTypes)) continue;
    QString line = t->GetDisplayNameCLDefault();
    if (AAddDescriptor) line += QStringLiteral(" [") + t->Descriptor() + QLatin1Char(']');
    AList.AddObject(line, t);
  }
  AList.EndUpdate();
}

void TGClass_ObjectTypeDefinitions::ListViewUI_GetObjectTypeNames(TGE_CustomListViewHandler* AListViewHandler,
                                                                  qint32 ASpezType1, qint32 ASpezType2,
                                                                  const QString& AOnlyThisTypes) const {
  if (!AListViewHandler) return;
  TStringList lines;
  // Sorted here because the name list itself keeps the order of the definitions. The attached
  // object moves with its line, so the cast below is right: GetObjectTypeNames attaches nothing
  // but object types.
  GetObjectTypeNames(lines, ASpezType1, ASpezType2, true, AOnlyThisTypes);
  lines.Sort();
  AListViewHandler->BeginUpdate();
  AListViewHandler->Clear();
  for (int i = 0; i < lines.Count(); ++i)
    AListViewHandler->Add(static_cast<TGClass_ObjectType*>(lines.Objects(i)), -1, lines[i], QString(), 171);
  AListViewHandler->EndUpdate();
}

int TGClass_ObjectTypeDefinitions::CountObjectTypes(qint32 ASpezType1, qint32 ASpezType2) const {
  TStringList lines;
  GetObjectTypeNames(lines, ASpezType1, ASpezType2, false);
  return lines.Count();
}

bool TGClass_ObjectTypeDefinitions::HasObjectTypes() const { return ObjectTypes()->Count() > 0; }

bool TGClass_ObjectTypeDefinitions::HasQLQTypes() const {
  for (int i = 0; i < ObjectTypes()->Count(); ++i)
    if (IsLayerQueryObjectTypeCode(ObjectTypes()->ObjectType(i)->Descriptor())) return true;
  return false;
}

bool TGClass_ObjectTypeDefinitions::HasLayerQueryObjectTypes() const {
  TStringList lines;
  GetObjectTypeNames(lines, QStringLiteral("$QLQTYPES"));
  return lines.Count() > 0;
}

// Returns the display names joined by commas and, if wanted, the matching descriptors in the same
// order.
QString TGClass_ObjectTypeDefinitions::GetObjectTypesByTabList(const QStringList& ATabList,
                                                               QStringList* ALocTypesList, int AFromTab,
                                                               bool ALocTypeMustHaveAllTabs) const {
  QStringList names;
  if (ALocTypesList) ALocTypesList->clear();
  // The first AFromTab entries are skipped; a negative start counts as 0, and a start beyond the
  // end leaves no tables.
  const QStringList tables = AFromTab < ATabList.size() ? ATabList.mid(std::max(0, AFromTab)) : QStringList();
  for (int i = 0; i < ObjectTypes()->Count(); ++i) {
    TGClass_ObjectType* t = ObjectTypes()->ObjectType(i);
    // The starting value settles the case without tables: every type qualifies when all tables are
    // required, and none does when one is enough. With tables A and B and a type that has only A,
    // the first mode stops at B with false, the second at A with true.
    bool qualifies = ALocTypeMustHaveAllTabs;
    for (const QString& tab : tables) {
      const bool has = FindObjectTypeCoreStructure(t->Descriptor(), tab) != nullptr;
      if (ALocTypeMustHaveAllTabs && !has) {
        qualifies = false;
        break;
      }
      if (!ALocTypeMustHaveAllTabs && has) {
        qualifies = true;
        break;
      }
    }
    if (!qualifies) continue;
    if (ALocTypesList) *ALocTypesList << t->Descriptor();
    names << t->GetDisplayNameCLDefault();
  }
  return names.join(QStringLiteral(", "));
}

// The first type in the order of the definitions wins if a table belongs to several.
TGClass_ObjectType* TGClass_ObjectTypeDefinitions::FindObjectTypeByTable(const QString& ATableDescriptor) const {
  for (int i = 0; i < ObjectTypes()->Count(); ++i) {
    TGClass_ObjectType* t = ObjectTypes()->ObjectType(i);
    if (FindObjectTypeCoreStructure(t->Descriptor(), ATableDescriptor)) return t;
  }
  return nullptr;
}

QString TGClass_ObjectTypeDefinitions::FindObjectTypeDescByTable(const QString& ATableDescriptor) const {
  const TGClass_ObjectType* t = FindObjectTypeByTable(ATableDescriptor);
  return t ? t->Descriptor() : QString();
}

// Follows the links to any depth and appends to ADescList. The starting type is not added at
// first, but it appears if a linked type points back to it.
void TGClass_ObjectTypeDefinitions::GetLinkedObjectTypes(const QString& AObjectTypeDesc,
                                                         QStringList& ADescList) const {
  const TGClass_ObjectType* t = FindObjectType(AObjectTypeDesc, false);
  if (!t) return;
  const TGClass_StringList* links = t->LinkedObjectTypes();
  for (qsizetype i = 0; i < links->Count(); ++i) {
    const QString d = links->GetString(i);
    // The list also serves as the record of visited types. Because a name is added before its
    // links are followed, a circle such as A to B to A ends. Types already in the list on entry
    // are not followed again, and links to types missing from the definitions are ignored.
    if (ADescList.contains(d, Qt::CaseInsensitive) || !FindObjectType(d, false)) continue;
    ADescList << d;
    GetLinkedObjectTypes(d, ADescList);
  }
}

void TGClass_ObjectTypeDefinitions::GetObjectTypesWithGeometryTable(QStringList& AObjectTypeDescList) const {
  AObjectTypeDescList.clear();
  for (int i = 0; i < ObjectTypes()->Count(); ++i) {
    const TGClass_ObjectType* t = ObjectTypes()->ObjectType(i);
    // A type is listed if it has at least one data table of type 34.
    if (!ObjectTypeDataStructures(t->Descriptor(), 34).isEmpty())
      AObjectTypeDescList << t->GetDisplayNameCLDefault() + QStringLiteral(" [") + t->Descriptor() + u']';
  }
}

// Only texts of exactly three characters count as an investigation type. The list is added to and
// not cleared, which lets GetAllInvTypes and GetObjectInvTypes call this for one type after
// another and still get each value once.
void TGClass_ObjectTypeDefinitions::GetObjectTypeInvTypes(const QString& AObjectTypeDescriptor,
                                                          TStringList& AList) const {
  AList.BeginUpdate();
  for (const TGClass_TableStructure* s : ObjectTypeDataStructures(AObjectTypeDescriptor, -1)) {
    const QString inv = Desc(s)->Tab_InvestigationType();
    if (inv.size() == 3 && AList.IndexOf(inv) < 0) AList.Add(inv);
  }
  AList.EndUpdate();
}

void TGClass_ObjectTypeDefinitions::GetAllInvTypes(TStringList& AList) const {
  for (int i = 0; i < ObjectTypes()->Count(); ++i) GetObjectTypeInvTypes(ObjectTypes()->ObjectType(i)->Descriptor(), AList);
}

void TGClass_ObjectTypeDefinitions::GetObjectInvTypes(const QStringList& AObjectTypes, TStringList& AList) const {
  for (const QString& d : AObjectTypes) GetObjectTypeInvTypes(d, AList);
}

bool TGClass_ObjectTypeDefinitions::ObjectTypeHasInvType(const QString& AObjectTypeDescriptor,
                                                         const QString& AInvestigationType) const {
  for (const TGClass_TableStructure* s : ObjectTypeDataStructures(AObjectTypeDescriptor, -1))
    if (SameText(Desc(s)->Tab_InvestigationType(), AInvestigationType)) return true;
  return false;
}

// Goes by way of the table: first the structure for the investigation type is found, then the
// first object type that contains it.
QString TGClass_ObjectTypeDefinitions::FindObjectTypeDescriptorForInvType(const QString& AInvTypeDescriptor) const {
  const TGClass_TableStructure* inv = FindInvTypeStructure(AInvTypeDescriptor);
  if (!inv) return {};
  for (int i = 0; i < ObjectTypes()->Count(); ++i) {
    const TGClass_ObjectType* t = ObjectTypes()->ObjectType(i);
    for (const TGClass_TableStructure* s : ObjectTypeDataStructures(t->Descriptor(), -1))
      if (SameText(s->StructureDescriptor(), inv->StructureDescriptor())) return t->Descriptor();
  }
  return {};
}

// Yields 2 for tables of type 9, 1 for types 6, 8, 29 and 31, and 0 otherwise. A table with the
// right investigation type but another table type does not end the search, since a later one may
// still decide it.
qint32 TGClass_ObjectTypeDefinitions::GetRegisterType(const QString& AInvType) const {
  for (const TGClass_TableStructure* s : DefinitionsDataStructures()) {
    if (!SameText(Desc(s)->GetInvTypeDesc(), AInvType)) continue;
    const quint16 type = Desc(s)->Tab_Type();
    if (type == 9) return 2;
    if (type == 6 || type == 8 || type == 29 || type == 31) return 1;
  }
  return 0;
}

// A ground-description structure takes precedence, whatever object type was asked for. Only
// without one are the tables of the type searched, for type 2 or 19 and a match in the layer test.
// GSANHA thus gives GSASCHS3 if that table has one of the two types.
QString TGClass_ObjectTypeDefinitions::GetLayerQueryTableDescriptor(const QString& AObjectTypeDescriptor) const {
  QStringList ground;
  GroundDescription_GetObjectStructures(ground);
  if (!ground.isEmpty()) return ground.first();
  for (const TGClass_TableStructure* s : ObjectTypeDataStructures(AObjectTypeDescriptor, -1)) {
    const quint16 type = Desc(s)->Tab_Type();
    if ((type == 2 || type == 19) && IsLayerQueryObjectTypeStructure(AObjectTypeDescriptor, s->StructureDescriptor()))
      return s->StructureDescriptor();
  }
  return {};
}

TGClass_TableStructure* TGClass_ObjectTypeDefinitions::GetLayerQueryTableStructure(
    const QString& AObjectTypeDescriptor) const {
  return FindDefinitionsDataStructure(GetLayerQueryTableDescriptor(AObjectTypeDescriptor));
}

// Collects over all layer query types. A ground-description table gets its names from the
// configuration; other tables give their dictionary fields with the object type descriptor as
// prefix, so that equal field names of two types stay apart.
void TGClass_ObjectTypeDefinitions::GetLayerQueryFields(QStringList& AList) const {
  TStringList types;
  GetObjectTypeNames(types, QStringLiteral("$QLQTYPES"));
  for (int i = 0; i < types.Count(); ++i) {
    const QString type = DescriptorInBrackets(types[i]);
    const TGClass_TableStructure* s = GetLayerQueryTableStructure(type);
    if (!s) continue;
    if (Desc(s)->IsObjectGroundDescription()) {
      // The layer-query variables of its ground-description configuration, when it has one.
      if (const IQuarloGroundDescriptionConfigs* configs = SystemGroundDescriptionConfigs())
        configs->GetQLQVarNames(s->StructureDescriptor(), AList);
      continue;
    }
    s->FieldDefs()->GetFieldNamesExt(AList, LtoBit(lbtvo_DictionaryFieldsOnly), type, 2, -1);
  }
}

// Offers the fields by which layers can be restricted. If the definitions have a
// ground-description structure, only the configuration is asked; the table fields are no
// substitute, and without configurations the list stays unchanged.
void TGClass_ObjectTypeDefinitions::SetupSVQClauselFieldNames(const QString& ALayerTableDesc,
                                                              QStringList& AList) const {
  if (GroundDescription_HasObjectStructure()) {
    if (const IQuarloGroundDescriptionConfigs* configs = SystemGroundDescriptionConfigs())
      configs->GetQLQVarNames(ALayerTableDesc, AList);
    return;
  }
  if (const TGClass_TableStructure* s = FindDefinitionsDataStructure(ALayerTableDesc))
    s->FieldDefs()->GetFieldNamesExt(AList, LtoBit(lbtvo_DictionaryFieldsOnly), QString(), 2, -1);
}

// The counterpart of SetupSVQClauselFieldNames: it takes the same two ways to turn a field name
// into a dictionary. They have to stay in step, or a name offered there would find no dictionary
// here. Null means that the field has no dictionary or that no registration exists.
TGClass_Dictionary* TGClass_ObjectTypeDefinitions::GetSVQClauselFieldDictionary(const QString& ALayerTableDesc,
                                                                              const QString& AFieldName) const {
  QString descriptor;
  if (GroundDescription_HasObjectStructure()) {
    if (const IQuarloGroundDescriptionConfigs* configs = SystemGroundDescriptionConfigs())
      descriptor = configs->GetLayerFieldDictionary(ALayerTableDesc, AFieldName);
  } else if (const TGClass_TableStructure* s = FindDefinitionsDataStructure(ALayerTableDesc)) {
    if (const TGClass_FieldDef* f = s->FieldDefs()->FindFieldDef(AFieldName)) descriptor = f->Field_Dic();
  }
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  return descriptor.isEmpty() || !registration ? nullptr : registration->LoadStreamDictionary(descriptor);
}

bool TGClass_ObjectTypeDefinitions::ObjectType_AllowEditor(const QString& AObjectTypeDescriptor,
                                                           TObjectEditorType AEditorType) const {
  // Tests whether the object type has a data table of the given table type; most editors below
  // depend on nothing else.
  auto has = [&](qint32 type) { return FindObjectTypeDataStructure(AObjectTypeDescriptor, type, true, -1) != nullptr; };
  auto any = [&](std::initializer_list<qint32> types) {
    for (const qint32 t : types)
      if (has(t)) return true;
    return false;
  };
  // Can be null for an unknown type. The cases that use it test it themselves.
  TGClass_ObjectType* t = FindObjectType(AObjectTypeDescriptor, false);
  switch (AEditorType) {
    case Layer_Editor:
      // One of these tables is enough, whereas the data sequence and pumping test editors need
      // both of their tables.
      return any({18, 2, 19});
    case Sample_Editor:
      return has(9);
    case Well_Editor:
      return any({3, 26, 4, 27, 15, 32, 5, 28, 6, 29, 7, 30});
    case DataSeq_Editor:
      return has(10) && has(11);
    case Pumpingtest_Editor:
      return has(22) && has(23);
    case One2N_Editor: {
      // Several tables of type 16 always allow this editor. A single one allows it only if the
      // type has no groundwater calculations. With one table and one calculation the answer is
      // false here and true for GWSingle_Editor.
      const int n = CountTables(AObjectTypeDescriptor, TabSetOf({16}), 0);
      return n > 1 || (n == 1 && t && t->ObjectTypeGWaterCalculations().Count() == 0);
    }
    case ObjectLink_Editor:
      return any({12, 14});
    case DynMesData_Editor:
      return has(37);
    case GWSingle_Editor:
      return t && t->ObjectTypeGWaterCalculations().Count() == 1;
    // The general editors and NoEditor end here as well, so false for them does not depend on the
    // tables of the type.
    default:
      return false;
  }
}

bool TGClass_ObjectTypeDefinitions::ObjectType_HasLayerComponents(const QString& AObjectTypeDescriptor,
                                                                  const QString& ATableDescriptor) const {
  const TGClass_TableStructure* s = FindObjectTypeDataStructure(AObjectTypeDescriptor, ATableDescriptor);
  return s && s->LayerHasComponents();
}

// Layer versions are recognised by a data table of type 19.
bool TGClass_ObjectTypeDefinitions::ObjectType_HasLayerVersions(const QString& AObjectTypeDescriptor) const {
  return !ObjectTypeDataStructures(AObjectTypeDescriptor, 19).isEmpty();
}

// Each LOCTYPE entry is a comma list of which one object type must exist, and all entries must be
// met. "A,B" and "C" hold if C exists together with A or B. Without entries there is no condition
// and the result is true.
bool TGClass_ObjectTypeDefinitions::CheckObjectTypeConditions(const TGClass_StringList& AConditions) const {
  TStringList entries;
  AConditions.GetConditionList(QStringLiteral("LOCTYPE"), entries);
  for (int i = 0; i < entries.Count(); ++i) {
    bool named = false;
    // The parts are not trimmed, unlike those in TypeMatches, so a blank after a comma is part of
    // the name that is looked up.
    for (const QString& part : entries[i].split(u','))
      if (HasObjectType(part, false)) {
        named = true;
        break;
      }
    if (!named) return false;
  }
  return true;
}
