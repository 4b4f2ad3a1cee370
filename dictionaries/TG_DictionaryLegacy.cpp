/*
 * Converts a legacy dictionary object into the current one, in one fixed order.
 * AssignLegacyDictionary checks the tree, resets the target, fills description, codes, parameters,
 * type parameters and tree, and ends by rebuilding the values derived from them. The order
 * matters: parameters without a standard fall back on the default standard kept in the
 * description, and norms join the parameters that the contents created. Packed option words are
 * taken apart by Bits, while null records and indexes out of range are passed over.
 */
#include "dictionaries/TG_DictionaryLegacy.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <vector>

#include "base/EXT_EXC.h"
#include "legacy/Quarlo.LegacyDictionaries.h"
#include "dictionaries/Quarlo.TranslationTypeLink.h"
#include "dictionaries/TG_Dictionary.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace {

// The cast to unsigned comes before the shift, so a word with its top bit set is filled with zeros
// and not with copies of the sign. Count has to stay below 32, since 1u << 32 is undefined.
// Bits(0x00050000, 16, 3) shifts down to 5, masks with 7 and gives 5.
quint32 Bits(qint32 Word, int From, int Count) { return (quint32(Word) >> From) & ((1u << Count) - 1u); }

void FillIDs(TGClass_IDList* Target, const TStringList* Source) {
  if (!Target || !Source) return;
  for (int i = 0; i < Source->Count(); ++i) {
    bool ok = false;
    const quint32 id = Source->Strings(i).trimmed().toUInt(&ok);
    // Text that is not an unsigned decimal number, such as an empty line or "-3", is dropped and
    // the rest of the list is still read; " 12 " is trimmed and gives 12.
    if (ok) Target->AddID(id);
  }
}

void FillTypes(TGClass_DictionaryCodeTypes* Types, const TWBO_CodeDIN& Din) {
  if (!Types) return;
  FillIDs(Types->Types(), Din.S3Types.get());
  FillIDs(Types->Transitions(), Din.S3Transitions.get());
  FillIDs(Types->Attributes(), Din.S3Attributes.get());
}

// Walks the tree from entry 1 by parent numbers; an entry met twice (a cycle) raises 1631.
void CheckLegacyTree(const TWBO_DIC& Legacy) {
  if (!Legacy.Dic_Tree || !Legacy.Dic_Tree->TreeEntries) return;
  const TWBO_TreeEntry* root = Legacy.Dic_Tree->GetByEntryID(1);
  if (!root) return;
  // Grouping the entry numbers by parent once spares the walk a search through the whole table for
  // each entry.
  QHash<quint32, QList<quint32>> children;
  const TColl& entries = *Legacy.Dic_Tree->TreeEntries;
  for (int i = 0; i < entries.Count(); ++i)
    if (const auto* e = entries.AtAs<TWBO_TreeEntry>(i)) children[e->ParentID].append(e->EntryID);
  QSet<quint32> seen;
  // The walk covers what hangs below entry 1, the same entry from which AssignLegacyDictionary
  // converts the tree.
  std::vector<quint32> pending{root->EntryID};
  while (!pending.empty()) {
    const quint32 id = pending.back();
    pending.pop_back();
    // Two reachable records that share one entry number end here as well, because the second
    // counts as met again.
    if (seen.contains(id)) RaiseStreamReadError();
    seen.insert(id);
    for (const quint32 child : children.value(id)) pending.push_back(child);
  }
}

}  // namespace

void AssignLegacySignDef(const TWBO_SignDef& Legacy, TGClass_DictionaryCodeDef& Def) {
  const TWBO_SignDefR& d = Legacy.TheSignDef;
  Def.SetNorm(d.DinKurz);
  if (TGClass_DictionaryCodeSign* sign = Def.Sign()) {
    const quint32 low = Bits(d.Opt1, 0, 8);
    // The low byte of Opt1 has two uses: 0 to 15 is an intensity, 16 to 30 a symbol group that
    // AssignLegacyCodeOptions reads. A value of 20 therefore gives intensity 0 here and group 5
    // there.
    sign->SetIntensity(quint8(low <= 15 ? low : 0));
    sign->SetSign1(d.SignNr1);
    sign->SetSign2(d.SignNr2);
    sign->SetSignColor(d.SignC);
    sign->SetBackColor(d.BackC);
    sign->SetBarWide(d.RelWide);
    sign->SetPercentFormula(d.RelFormel);
  }
  if (TGClass_DictionaryCodeGraphic* graphic = Def.Graphic()) {
    // Opt2 packs five fields. 0x2A0B0102 gives graphic type 2, line style 1, draw order 3 and text
    // align 1 (both out of the byte 0x0B), and symbol number 42.
    graphic->SetGraphicType(quint16(Bits(d.Opt2, 0, 8)));
    graphic->SetPVByte(3, quint8(Bits(d.Opt2, 8, 8)));   // line style
    graphic->SetPVByte(4, quint8(Bits(d.Opt2, 16, 3)));  // draw order
    graphic->SetPVByte(5, quint8(Bits(d.Opt2, 19, 3)));  // text align
    graphic->SetSymbolNumber(quint16(Bits(d.Opt2, 24, 8)));
  }
  if (TGClass_DictionaryCodeGrammar* grammar = Def.Grammar()) {
    const quint32 type = Bits(d.Opt1, 16, 4);
    // The range is tested before the cast, so a number outside 1 to 4 becomes gcgrat_unknown and
    // not an enum value without a name.
    grammar->SetGrammarType(type >= 1 && type <= 4 ? TCWB_GrammatikType(type) : gcgrat_unknown);
    grammar->SetUseGrammar(Bits(d.Opt1, 20, 1) != 0);
  }
}

void AssignLegacyCodeOptions(const TWBO_SignDef& Legacy, TGClass_DictionaryCode& Code) {
  const qint32 opt1 = Legacy.TheSignDef.Opt1;
  Code.SetCodeGroupOptions(quint32(Legacy.TheSignDef.Opt3));
  Code.SetBaseOption(4, Bits(opt1, 8, 1) != 0);   // measurement point
  Code.SetBaseOption(5, Bits(opt1, 9, 1) != 0);   // well design point
  Code.SetBaseOption(6, Bits(opt1, 10, 1) != 0);  // comma separator
  Code.SetBaseOption(7, Bits(opt1, 11, 1) != 0);  // top depth only
  if (TGClass_DictionaryCodeDefs* defs = Code.CodeDefs())
    if (TGClass_DictionaryCodeDef* def = defs->DefaultCodeDef()) AssignLegacySignDef(Legacy, *def);
  const quint32 low = Bits(opt1, 0, 8);
  // Maps 16 to 30 onto groups 1 to 15. Outside that range the byte is no group, and the code keeps
  // the group it had.
  if (low >= 16 && low <= 30) Code.SetSymbolLogGroup(quint8(low - 15));
}

void AssignLegacyParam(const TWBO_DicPar& Legacy, bool AsNorm, TGClass_Dictionary& Dictionary) {
  TGClass_DictionaryParams* params = Dictionary.Params();
  if (!params) return;
  // Looking the name up first lets several legacy entries share one parameter: each adds its own
  // standard, and a norm joins the content read earlier.
  TGClass_DictionaryParam* param = params->FindParam(Legacy.ParamName);
  if (!param) {
    param = AddItemOf<TGClass_DictionaryParam>(params);
    param->SetParamName(Legacy.ParamName);
  }
  TGClass_DictionaryParamDefs* defs = param->ParamDefs();
  if (!defs) return;
  // A ParamTrc of 0 means no standard of its own, so the description's default is used. The
  // description must therefore be filled before the parameters.
  const qint32 standard = Legacy.ParamTrc != 0 ? qint32(Legacy.ParamTrc)
                                               : (Dictionary.Description() ? Dictionary.Description()->DefaultStandard() : 0);
  TGClass_DictionaryParamDef* def = defs->LanguageParamDefNeeded(standard);
  if (!def) return;
  if (AsNorm) {
    def->SetNorm(Legacy.ParamTxt);
  } else if (TGClass_LocalizeStrings* texts = def->Content_LocalizeStrings()) {
    // The text is stored under the resource language that belongs to the definition's standard,
    // the same key under which SetContentStream later looks for it.
    SetLanguageText(*texts, GetTranslationTypeResourceLanguage(def->ParamDefStandard()), Legacy.ParamTxt);
  }
}

void AssignLegacyTreeEntry(const TWBO_DIC& Legacy, const TWBO_TreeEntry& Entry, TGClass_DictionaryTreeNode& Node) {
  // Walked with a list of its own instead of recursion, so a deep tree does not exhaust the
  // stack; an entry met a second time means the entries form a cycle.
  QSet<quint32> seen;
  std::vector<std::pair<const TWBO_TreeEntry*, TGClass_DictionaryTreeNode*>> pending{{&Entry, &Node}};
  while (!pending.empty()) {
    const auto [entry, node] = pending.back();
    pending.pop_back();
    // Needed besides the test at the children, because one number can be queued twice before
    // either record is converted.
    if (seen.contains(entry->EntryID)) RaiseStreamReadError();
    seen.insert(entry->EntryID);
    if (entry->EntryType == DicTet_Class) {
      node->SetNodeType(dicttn_class);
      const TColl* classes = Legacy.Dic_TCE ? Legacy.Dic_TCE->TreeClassEntries.get() : nullptr;
      // An index out of range leaves the node with its type but without name and data; its
      // children are still converted.
      if (classes && entry->EntryIdx >= 0 && entry->EntryIdx < classes->Count())
        if (auto* c = classes->AtAs<TWBO_TreeClassEntry>(entry->EntryIdx)) {
          node->SetNodeName(c->TreeClassName);
          node->SetNodeData(c->TreeClassData);
        }
    } else if (entry->EntryType == DicTet_Code) {
      node->SetNodeType(dicttn_code);
      const TColl* codes = Legacy.CodeTab.get();
      if (codes && entry->EntryIdx >= 0 && entry->EntryIdx < codes->Count())
        if (auto* c = codes->AtAs<TWBO_CItem>(entry->EntryIdx)) node->SetNodeName(c->Code_Inp);
    }
    if (!Legacy.Dic_Tree) continue;
    TWBO_SortIDTreeEntries children(false);
    Legacy.Dic_Tree->GetSortedChildEntries(entry->EntryID, children);
    std::vector<std::pair<const TWBO_TreeEntry*, TGClass_DictionaryTreeNode*>> created;
    for (int i = 0; i < children.Count(); ++i) {
      const auto* child = children.AtAs<TWBO_TreeEntry>(i);
      if (!child) continue;
      // Testing before AddNode means that an entry already converted gets no second node before
      // the error is raised.
      if (seen.contains(child->EntryID)) RaiseStreamReadError();
      // The type dicttn_code and the empty name are placeholders, replaced when the pair is taken
      // from pending. An entry that is neither class nor code keeps them.
      created.emplace_back(child, node->AddNode(dicttn_code, QString()));
    }
    // Last pushed is converted first: push in reverse so the children keep their order.
    for (auto it = created.rbegin(); it != created.rend(); ++it) pending.push_back(*it);
  }
}

void AssignLegacyDictionary(const TWBO_DIC& Legacy, TGClass_Dictionary& Dictionary) {
  // The one fault the conversion can meet is found before the dictionary is touched.
  CheckLegacyTree(Legacy);
  Dictionary.ResetProperties();
  TGClass_DictionaryDescription* description = Dictionary.Description();
  const qint32 defTrc = Legacy.Dic_DefTrc;
  const quint8 defTrcLow = quint8(defTrc & 0xFF);
  if (description) {
    description->SetDescriptor(Legacy.Descriptor);
    description->SetDisplayName(Legacy.DisplayName);
    description->SetOptions(quint32(Legacy.DicOptions));
    description->SetDefaultStandard(quint16(defTrc));
    description->SetDelimiters(Legacy.Dic_Char);
  }

  // Codes.
  TGClass_DictionaryCodes* codes = Dictionary.Codes();
  // The position k matters beyond the loop: the language tables below find their long text by this
  // code index.
  const TColl* codeTab = Legacy.CodeTab.get();
  for (int k = 0; codes && codeTab && k < codeTab->Count(); ++k) {
    const auto* item = codeTab->AtAs<TWBO_CItem>(k);
    if (!item) continue;
    auto* code = AddItemOf<TGClass_DictionaryCode>(codes);
    code->SetCode(item->Code_Inp);
    code->SetCodeDB(item->Code_Db);
    code->SetObjectCodeOpt(quint32(item->Code_Opt));
    if (const TColl* longTab = Legacy.LongTab.get())
      if (item->LongIdx >= 0 && item->LongIdx < longTab->Count())
        if (const auto* l = longTab->AtAs<TWBO_LItem>(item->LongIdx)) code->SetDefaultLong(l->Code_Txt);
    TGClass_DictionaryCodeDefs* defs = code->CodeDefs();
    for (int standard = 1; defs && standard <= 32; ++standard) {
      // The default standard is left out because its long text was already taken from LongTab
      // above.
      if (standard == defTrc) continue;
      const TWBO_LongIdx* tab = Legacy.LngTab(standard);
      const TWBO_LItem* l = tab ? tab->FindByCodeIndex(qint16(k)) : nullptr;
      // The definition is created only once there is text for it, so a standard without a long
      // text gets no empty definition from this loop.
      if (l && !l->Code_Txt.isEmpty()) defs->LanguageCodeDefNeeded(standard)->SetLong(l->Code_Txt);
    }
    if (const TWBO_CodeDIN* din = Legacy.CODE_GetSignDefs(item->Code_Inp)) {
      // The sign definition of the default standard also carries the options of the code itself,
      // so it goes through AssignLegacyCodeOptions, which fills the default definition too.
      if (const TWBO_SignDef* def = din->ReturnSignDef(defTrcLow)) AssignLegacyCodeOptions(*def, *code);
      FillTypes(code->CodeTypes(), *din);
      for (int i = 0; defs && din->SignDefs && i < din->SignDefs->Count(); ++i) {
        const auto* signDef = din->SignDefs->AtAs<TWBO_SignDef>(i);
        // The default standard was handled above; the other standards get a definition of their
        // own, or join the one made for their long text.
        if (!signDef || signDef->TheSignDef.TrcDrv == defTrc) continue;
        AssignLegacySignDef(*signDef, *defs->LanguageCodeDefNeeded(signDef->TheSignDef.TrcDrv));
      }
    }
  }

  // Parameters: contents, then norms; type entries become type parameters.
  auto eachParam = [](const TColl* table, const auto& visit) {
    // A null table ends the loop at once, so the callers below need no test of their own.
    for (int i = 0; table && i < table->Count(); ++i)
      if (const auto* p = table->AtAs<TWBO_DicPar>(i)) visit(*p);
  };
  eachParam(Legacy.Dic_Params.get(), [&](const TWBO_DicPar& p) {
    if (!p.IsTYP()) AssignLegacyParam(p, false, Dictionary);
  });
  eachParam(Legacy.Din_Params.get(), [&](const TWBO_DicPar& p) {
    if (!p.IsTYP()) AssignLegacyParam(p, true, Dictionary);
  });
  if (TGClass_DictionaryTypeParams* types = Dictionary.TypeParams())
    eachParam(Legacy.Dic_Params.get(), [&](const TWBO_DicPar& p) {
      if (!p.IsTYP()) return;
      const qint32 n = p.GetTypeNumber();
      // The first entry with a type number wins; later ones with the same number are ignored.
      if (types->FindParamByID(quint32(n))) return;
      TGClass_DictionaryTypeParam* type =
          types->AddTypeParam(quint32(n), p.ParamTxt, quint32(Legacy.GetNormTypeOfType(QString::number(n))));
      // The type lists of a type come from the system variable of the same name; without one they
      // are left as created.
      if (const TWBO_DicPar* sys = Legacy.FindSysVar(DinVarTab, p.ParamName, defTrcLow); sys && sys->ParamDIN)
        FillTypes(type->TypeTypes(), *sys->ParamDIN);
    });

  // Tree.
  if (Legacy.Dic_Tree)
    if (const TWBO_TreeEntry* root = Legacy.Dic_Tree->GetByEntryID(1))
      if (TGClass_DictionaryTree* tree = Dictionary.DictionaryTree())
        if (TGClass_DictionaryTreeNode* node = tree->RootNode()) AssignLegacyTreeEntry(Legacy, *root, *node);

  // Has to follow the parameters, since it searches them for the $TRNUMB names and stores the
  // lowest and highest number found.
  Dictionary.PARAMS_PrepareAllowedNumbers();
  if (codes) {
    if (description && description->UseExtIntCodes()) codes->PrepareExtIntCodes();
    codes->PrepareRuntimes();
  }
}
