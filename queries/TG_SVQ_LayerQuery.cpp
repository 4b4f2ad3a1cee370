/*
 * Keeps a layer query consistent: it finds the query's items by ID, checks the references between
 * them, refuses to delete an item that another one still uses, and loads the query from a stream.
 * Items refer to each other by numeric ID, in ID lists or as "$n:" tokens in expressions, so a
 * reference can lose its target. ClassIsValid looks at this from the referring item and
 * CanDeleteCollectionItem from the item referred to. Both rest on the Find methods, the ID lists
 * and the token parser, so a new kind of reference needs a rule in each of them.
 */
#include "queries/TG_SVQ_LayerQuery.h"
#include "queries/TG_SVQ_LegacyLayerQuery.h"

#include <QRegularExpression>
#include <QSet>

#include "base/EXT_EXC.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_TableStructure.h"

namespace {

// The item label used in error texts: ID 7 with the name "Sand" gives "ID: 7 - Sand".
QString IDText(qint32 AnID, const QString& AName) {
  return QStringLiteral("ID: ") + QString::number(AnID) + QStringLiteral(" - ") + AName;
}

// The IDs of an ID list as a comma-separated text.
QString IDsOf(const TGClass_IDList* AList) { return AList->GetSeparatedIDs(u','); }

// Returns false so that a rule can set its message and leave in one return statement.
bool FailText(TTG_ValidInfo& ValidInfo, const QString& AText) {
  ValidInfo.ErrorMessage = AText;
  return false;
}
}  // namespace

void TGClass_SVQ_LayerQuery::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FQuarloObjectInfo = {};
  ClassLayers.clear();
  GeneralPakete.clear();
  IsSyntax = false;
  SourceFile.clear();
}

void TGClass_SVQ_LayerQuery::InitHelp() {
  SetHelpClassID(6358);
  TGClass_SVQ_Definitions* d = Definitions();
  d->SetHelpClassID(6361);
  d->Clausels()->SetHelpClassID(6363);
  d->Layers()->SetHelpClassID(6387);
  d->Pakete()->SetHelpClassID(6580);
  d->Folgen()->SetHelpClassID(6615);
  TGClass_SVQ_Execute* e = Execute();
  e->SetHelpClassID(6565);
  e->Classifications()->SetHelpClassID(6569);
  e->Generalisations()->SetHelpClassID(6661);
  e->ProfileTypes()->SetHelpClassID(6669);
  e->Calculations()->SetHelpClassID(6691);
  e->Geothermics()->SetHelpClassID(6677);
}

QString TGClass_SVQ_LayerQuery::GetUserClassName() { return ResStr(2099); }

// Follows the current object type, so the result changes with SetObjectTypeDesc. Empty while no
// system object type definitions are loaded.
QString TGClass_SVQ_LayerQuery::LayerTabDesc() const {
  const TGClass_ObjectTypeDefinitions* defs = SystemObjectTypeDefinitions();
  return defs ? defs->GetLayerQueryTableDescriptor(ObjectTypeDesc()) : QString();
}

// Missing definitions count as "no"; the test before && keeps the null pointer from being used.
bool TGClass_SVQ_LayerQuery::QueryObjectGroundDescription() const {
  const TGClass_ObjectTypeDefinitions* defs = SystemObjectTypeDefinitions();
  return defs && defs->GroundDescription_HasObjectStructure();
}

// Ignores case, whereas QueryVIRA and QueryRAVO match the exact spelling. The three tests decide
// in TreeViewUI_CanAddChildClass which child classes an object type may have.
bool TGClass_SVQ_LayerQuery::QueryUIS() const {
  return ObjectTypeDesc().compare(QLatin1String("SNUISAG"), Qt::CaseInsensitive) == 0;
}
bool TGClass_SVQ_LayerQuery::QueryVIRA() const { return ObjectTypeDesc() == QLatin1String("LGRBSTV2"); }
bool TGClass_SVQ_LayerQuery::QueryRAVO() const {
  return ObjectTypeDesc() == QLatin1String("ABDBHLUG") || ObjectTypeDesc() == QLatin1String("ALGBRLP");
}

// ---------------------------------------------------------------------------------------
// Finding items

namespace {
// Shared by the Find methods below. The item is looked up by the value of its property 1, the ID,
// and the cast gives nullptr for an item that is not a T, so callers have to test the result.
template <class T>
T* ByID(const TG_Quarlo* ACollection, qint32 AnID) {
  return QuarloDynCast<T>(ACollection->CollectionClassItemByValue(1, TVariant(AnID)));
}
}  // namespace

TGClass_SVQ_Clausel* TGClass_SVQ_LayerQuery::FindClausel(qint32 AnID) const {
  return ByID<TGClass_SVQ_Clausel>(Definitions()->Clausels(), AnID);
}
TGClass_SVQ_Layer* TGClass_SVQ_LayerQuery::FindLayer(qint32 AnID) const {
  return ByID<TGClass_SVQ_Layer>(Definitions()->Layers(), AnID);
}
TGClass_SVQ_Paket* TGClass_SVQ_LayerQuery::FindPaket(qint32 AnID) const {
  return ByID<TGClass_SVQ_Paket>(Definitions()->Pakete(), AnID);
}
TGClass_SVQ_Folge* TGClass_SVQ_LayerQuery::FindFolge(qint32 AnID) const {
  return ByID<TGClass_SVQ_Folge>(Definitions()->Folgen(), AnID);
}
// Looks among the stored classifications first and then among the operations held in
// FRunOperations. With the same ID in both places the stored one is returned and hides the other.
TGClass_SVQ_Operation* TGClass_SVQ_LayerQuery::FindClassification(qint32 AnID) const {
  if (TGClass_SVQ_Operation* stored = ByID<TGClass_SVQ_Operation>(Execute()->Classifications(), AnID)) return stored;
  for (const TQuarloPtr<TGClass_SVQ_Operation>& o : FRunOperations)
    if (qint32(o->OperationID()) == AnID) return o.get();
  return nullptr;
}

// Compares by pointer, not by ID, so a stored classification with the same ID is left alone and an
// operation outside the list changes nothing. Treat the pointer passed in as dead afterwards.
void TGClass_SVQ_LayerQuery::FreeRunOperation(const TGClass_SVQ_Operation* AOperation) {
  for (auto it = FRunOperations.begin(); it != FRunOperations.end(); ++it)
    if (it->get() == AOperation) {
      // erase invalidates the iterator, so the loop has to be left at once.
      FRunOperations.erase(it);
      return;
    }
}
// Same order as FindClassification, with FRunGeneralisations as the second place to look.
TGClass_SVQ_Operation* TGClass_SVQ_LayerQuery::FindGeneralisation(qint32 AnID) const {
  if (TGClass_SVQ_Operation* stored = ByID<TGClass_SVQ_Operation>(Execute()->Generalisations(), AnID)) return stored;
  for (const TQuarloPtr<TGClass_SVQ_Operation>& o : FRunGeneralisations)
    if (qint32(o->OperationID()) == AnID) return o.get();
  return nullptr;
}
// Profile types, calculations and geothermal operations are looked up in the stored collections
// alone; there is no second list for them here.
TGClass_SVQ_Operation* TGClass_SVQ_LayerQuery::FindProfileType(qint32 AnID) const {
  return ByID<TGClass_SVQ_Operation>(Execute()->ProfileTypes(), AnID);
}
TGClass_SVQ_Calculation* TGClass_SVQ_LayerQuery::FindCalculation(qint32 AnID) const {
  return ByID<TGClass_SVQ_Calculation>(Execute()->Calculations(), AnID);
}
TGClass_SVQ_Geothermic* TGClass_SVQ_LayerQuery::FindGeothermic(qint32 AnID) const {
  return ByID<TGClass_SVQ_Geothermic>(Execute()->Geothermics(), AnID);
}

// ---------------------------------------------------------------------------------------
// Clause tokens

bool TGClass_SVQ_LayerQuery::IsClauselID(const QString& S) { return S.startsWith(u'$') && S.endsWith(u':'); }

// Cuts off the first and last character without checking them, so test with IsClauselID or pass a
// matched token. "$12:" gives 12; "$:", "$1a:" and a number beyond the qint32 range give -1.
qint32 TGClass_SVQ_LayerQuery::GetClauselID(const QString& S) {
  if (S.size() < 2) return -1;
  bool ok = false;
  const QString digits = S.mid(1, S.size() - 2);
  // toInt alone would also accept a sign or surrounding spaces, and isDigit alone accepts digits
  // of other scripts. Together the two tests let just 0 to 9 through.
  for (QChar c : digits)
    if (!c.isDigit() || c.unicode() > 127) return -1;
  const qint32 id = digits.toInt(&ok);
  return ok ? id : -1;
}

// Keeps the order of the text and any repeats: "$1: $12: $1:" gives 1, 12, 1.
QList<qint32> TGClass_SVQ_LayerQuery::ClauselIDsOf(const QString& AText) {
  // A layer variable stands between two "$" signs; a clause token is "$", digits and ":".
  static const QRegularExpression token(QStringLiteral("\\$([0-9]+):"));
  QList<qint32> ids;
  // Passes the whole match, not the captured digits, because GetClauselID strips the "$" and the
  // ":" itself.
  for (auto it = token.globalMatch(AText); it.hasNext();) ids << GetClauselID(it.next().captured(0));
  return ids;
}

void TGClass_SVQ_LayerQuery::ExpandNodesForEdit() {
  TreeViewUI_ExpandNode(false);
  Definitions()->TreeViewUI_ExpandNode(false);
  Execute()->TreeViewUI_ExpandNode(false);
}

// ADefs takes precedence over the system definitions; without a tree or any definitions nothing is
// filled in.
void TGClass_SVQ_LayerQuery::FillFieldTreeView(TGClass_QuarloTree* ATree,
                                               const TGClass_ObjectTypeDefinitions* ADefs) const {
  const TGClass_ObjectTypeDefinitions* defs = ADefs ? ADefs : SystemObjectTypeDefinitions();
  if (!ATree || !defs) return;
  const QString type = ObjectTypeDesc();
  const QString layers = defs->GetLayerQueryTableDescriptor(type);
  defs->BuildObjectTypeParameters(ATree, nullptr, type, layers, -1, -1, 1);
  // Not every object type has this additional structure; without it the group is left out.
  if (const TGClass_TableStructure* extra = defs->FindObjectTypeDataStructure(type, 18, false, -1))
    defs->BuildObjectTypeParameters(ATree, nullptr, type, extra->StructureDescriptor(), -1, -1, 1);
  defs->BuildObjectTypeParameters(ATree, nullptr, type, layers, -1, -1, 2);
  defs->BuildObjectTypeParameters(ATree, nullptr, type, layers, 1, -1, 8);
}

// Builds the smallest complete chain: clause 1, layer 1 defined by that clause, and classification
// 1 listing that layer. Items are added and existing ones stay, so call it on a query without
// items, or the ID 1 would occur twice.
void TGClass_SVQ_LayerQuery::MakeSingleClausel(const QString& ADescriptor, const QString& ASignDesc, const QString& AFld,
                                               const QString& AName, const QString& ADef, qint32 ALayerSignIdx,
                                               quint32 ALayerSignCol, quint32 ALayerSignBCol) {
  SetObjectTypeDesc(ADescriptor);
  SetSignDesc(ASignDesc);
  auto* clause = AddItemOf<TGClass_SVQ_Clausel>(Definitions()->Clausels());
  clause->SetClauselID(1);
  clause->SetClauselName(AName);
  clause->SetClauselField(AFld);
  clause->ClauselDef()->SetSingleDef(ADef);
  auto* layer = AddItemOf<TGClass_SVQ_Layer>(Definitions()->Layers());
  layer->SetLayerID(1);
  layer->SetLayerName(AName);
  // Refers to the clause added above by its ID; the two have to change together.
  layer->SetLayerDef(QStringLiteral("$1:"));
  // Reads back the sign descriptor set at the start of the method, so SetSignDesc has to come
  // first.
  layer->LayerSign()->SetVectorSign(SignDesc(), ALayerSignIdx, ALayerSignCol, ALayerSignBCol, -1);
  auto* classification = AddItemOf<TGClass_SVQ_Operation>(Execute()->Classifications());
  classification->SetOperationID(1);
  classification->SetOperationName(AName);
  classification->IDs()->AddID(1);
}

// ---------------------------------------------------------------------------------------
// Consistency rules

bool TGClass_SVQ_LayerQuery::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  // The general checks come first, then the rules for the class of AClass. The first broken rule
  // ends the check, so ValidInfo describes one problem at a time.
  if (!TG_Quarlo::ClassIsValid(AClass, ValidInfo)) return false;
  TGClass_SVQ_Layers* layers = Definitions()->Layers();
  TGClass_SVQ_Pakete* pakete = Definitions()->Pakete();
  if (auto* search = QuarloDynCast<TGClass_SVQ_LayerSearch>(AClass)) {
    const TSVQ_LayerSearch where = search->LayerSearch();
    const TSVQ_LayerSub sub = search->LayerSub();
    // The sub-layer lists are checked just for the settings named here; with other settings, IDs
    // left in the lists do not make the search invalid.
    if ((where == qls_egal || where == qls_mainonly) && (sub == qsu_can || sub == qsu_must)) {
      if (!layers->CheckCollectionItemIDs(1, IDsOf(search->LayerSubMust())) ||
          !layers->CheckCollectionItemIDs(1, IDsOf(search->LayerSubOEDef())))
        return SVQFail(ValidInfo, 4395);
      // A layer searched as main layer only cannot serve as a sub-layer. If layer 5 lists layer 3
      // and layer 3 is qls_mainonly, the check of layer 5 fails with message 4410 naming layer 3.
      for (const TGClass_IDList* list : {search->LayerSubMust(), search->LayerSubOEDef()})
        for (qsizetype i = 0; i < list->Count(); ++i)
          if (TGClass_SVQ_Layer* l = FindLayer(qint32(list->GetID(i)));
              l && l->LayerSearch()->LayerSearch() == qls_mainonly)
            return FailText(ValidInfo, ResStrFmt(4410, {IDText(l->LayerID(), l->LayerName())}));
    }
    // The same rule from the other side: a layer cannot become qls_mainonly while another layer
    // links to it. Both directions are needed because a call checks one item, whichever of the two
    // was edited.
    if (where == qls_mainonly)
      if (const TGClass_SVQ_Layer* owner = ParentAs<TGClass_SVQ_Layer>(search))
        for (TGClass_SVQ_Layer* l : ItemsOf<TGClass_SVQ_Layer>(layers))
          if (l->HasLinkToThisLayerID(owner->LayerID()))
            return FailText(ValidInfo, ResStrFmt(4409, {IDText(l->LayerID(), l->LayerName())}));
    return true;
  }
  if (auto* paket = QuarloDynCast<TGClass_SVQ_Paket>(AClass))
    return layers->CheckCollectionItemIDs(1, IDsOf(paket->LayerList())) || SVQFail(ValidInfo, 4395);
  if (auto* folge = QuarloDynCast<TGClass_SVQ_Folge>(AClass)) {
    const TGClass_IDList* list = folge->PaketList();
    // An ID of 0 is accepted as an entry without a Paket. The loop looks up each ID itself so that
    // the message can name the missing one.
    for (qsizetype i = 0; i < list->Count(); ++i)
      if (const qint32 id = qint32(list->GetID(i)); id != 0 && !FindPaket(id))
        return FailText(ValidInfo, ResStrFmt(4515, {id}));
    return true;
  }
  if (auto* op = QuarloDynCast<TGClass_SVQ_Operation>(AClass)) {
    // Such an operation passes before its ID list is looked at.
    if (op->OperationID0()) return true;
    const QString ids = IDsOf(op->IDs());
    // The operation type decides which collection the IDs point into: layers, Folgen or Pakete.
    switch (op->OperationType()) {
      case qlqo_class: return layers->CheckCollectionItemIDs(1, ids) || SVQFail(ValidInfo, 4395);
      case qlqo_abfolge:
        return Definitions()->Folgen()->CheckCollectionItemIDs(1, ids) || SVQFail(ValidInfo, 4518);
      case qlqo_general: {
        if (!pakete->CheckCollectionItemIDs(1, ids)) return SVQFail(ValidInfo, 4475);
        // A layer may occur once in all Pakete of a generalisation. With layers 2, 3 in the first
        // Paket and 3, 4 in the second, the second 3 is found in the set and the message names the
        // second Paket. A layer repeated within one Paket fails too.
        QSet<quint32> seen;
        for (qsizetype i = 0; i < op->IDs()->Count(); ++i) {
          TGClass_SVQ_Paket* p = FindPaket(qint32(op->IDs()->GetID(i)));
          if (!p) continue;
          for (qsizetype k = 0; k < p->LayerList()->Count(); ++k) {
            const quint32 layer = p->LayerList()->GetID(k);
            if (seen.contains(layer)) return FailText(ValidInfo, ResStrFmt(4495, {p->PaketName()}));
            seen.insert(layer);
          }
        }
        return true;
      }
      default: return true;
    }
  }
  return true;
}

// A clause can be used in a layer's definition or in its result expression, so both are parsed.
// Comparing parsed IDs instead of text keeps "$12:" from counting as a use of clause 1.
bool TGClass_SVQ_LayerQuery::IsClauselUsed(qint32 AnID) const {
  for (const TGClass_SVQ_Layer* l : ItemsOf<TGClass_SVQ_Layer>(Definitions()->Layers()))
    if (ClauselIDsOf(l->LayerDef()).contains(AnID) || ClauselIDsOf(l->LayerResult()->ResultExpression()).contains(AnID))
      return true;
  return false;
}

// MessageText is empty when deletion is allowed. Otherwise it names the first kind of use found,
// so the order of the tests decides which message appears.
bool TGClass_SVQ_LayerQuery::CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) {
  MessageText.clear();
  const auto refuse = [&MessageText](quint16 Msg) {
    MessageText = ResStr(Msg);
    return false;
  };
  const auto listedIn = [](const TG_Quarlo* AOperations, quint32 AnID) {
    for (const TGClass_SVQ_Operation* op : ItemsOf<TGClass_SVQ_Operation>(AOperations))
      if (op->IDs()->HasID(AnID)) return true;
    return false;
  };
  // AProperty is the number of the calculation property that holds the ID. The basis has to match
  // as well, because property 4 holds a Paket ID under qlc_paket and a layer ID under qlc_layer;
  // without that test, Paket 2 would be blocked by a calculation on layer 2.
  const auto calculationUses = [this](TSVQ_CalcBasis ABasis, int AProperty, qint32 AnID) {
    for (const TGClass_SVQ_Calculation* c : ItemsOf<TGClass_SVQ_Calculation>(Execute()->Calculations()))
      if (c->CalculationBasis() == ABasis && c->GetPVInt32(AProperty) == AnID) return true;
    return false;
  };
  TGClass_SVQ_Execute* exec = Execute();
  if (auto* folge = QuarloDynCast<TGClass_SVQ_Folge>(Item)) {
    if (listedIn(exec->ProfileTypes(), folge->FolgeID())) return refuse(4516);
  } else if (auto* clause = QuarloDynCast<TGClass_SVQ_Clausel>(Item)) {
    if (IsClauselUsed(clause->ClauselID())) return refuse(4120);
  } else if (auto* paket = QuarloDynCast<TGClass_SVQ_Paket>(Item)) {
    const quint32 id = paket->PaketID();
    if (listedIn(exec->Generalisations(), id)) return refuse(4494);
    for (const TGClass_SVQ_Folge* f : ItemsOf<TGClass_SVQ_Folge>(Definitions()->Folgen()))
      if (f->PaketList()->HasID(id)) return refuse(4512);
    if (calculationUses(qlc_paket, 4, qint32(id))) return refuse(4543);
  } else if (auto* op = QuarloDynCast<TGClass_SVQ_Operation>(Item)) {
    // Calculations refer to generalisations, so operations of other types can be deleted without
    // this test.
    if (op->OperationType() == qlqo_general && calculationUses(qlc_paket, 5, op->OperationID())) return refuse(4566);
  } else if (auto* layer = QuarloDynCast<TGClass_SVQ_Layer>(Item)) {
    const quint32 id = layer->LayerID();
    if (Definitions()->Layers()->HasLinkToThisLayerID(id)) return refuse(4399);
    if (listedIn(exec->Classifications(), id)) return refuse(4464);
    if (Definitions()->Pakete()->HasLinkToThisLayerID(id)) return refuse(4465);
    if (calculationUses(qlc_layer, 4, qint32(id))) return refuse(4548);
  }
  return true;
}

bool TGClass_SVQ_LayerQuery::TreeViewUI_CanAddChildClass(TG_Quarlo* ChildClass) {
  if (QuarloDynCast<TGClass_SVQ_ClauselTreePos>(ChildClass) || QuarloDynCast<TGClass_SVQ_ClauselTransition>(ChildClass) ||
      QuarloDynCast<TGClass_SVQ_ClauselAttributes>(ChildClass))
    return !(QueryUIS() || QueryRAVO() || QueryVIRA());
  // Unlike the clause parts above, a layer search stays available for the object types of
  // QueryRAVO.
  if (QuarloDynCast<TGClass_SVQ_LayerSearch>(ChildClass)) return !(QueryUIS() || QueryVIRA());
  return true;
}

// ---------------------------------------------------------------------------------------
// Streams

TSTMIdf TGClass_SVQ_LayerQuery::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 3627;
  return SharedStmIdf(u"Quarlo-QLQOBJECT");
}

// The stream version selects one of three ways to load: up to 7 by conversion, 8 with a special
// string mode, and later ones directly.
void TGClass_SVQ_LayerQuery::LoadQuarloClassFromStream(TQuarloStream& S) {
  qint16 oldID = 0;
  const TSTMVersion version = S.CheckStream(GetStmIdf(oldID));
  // CheckStream has read from the stream to get the version; each of the readers below starts
  // again at the beginning.
  S.SetPosition(0);
  if (version.VHi <= 7) {
    // The old classification object, converted into a new query that this one takes over
    // only when all of it was read (TG_SVQ_LegacyLayerQuery.h).
    TLegacySVQLayerQuery record;
    ReadLegacyLayerQuery(S, record);
    TQuarloPtr<TGClass_SVQ_LayerQuery> fresh = TGClass_SVQ_LayerQuery::CreateRoot();
    AssignLegacyLayerQuery(record, *fresh);
    AssignClass(fresh.get());
    return;
  }
  if (version.VHi == 8) {
    // The string mode is bound to this block, so it covers the load of version 8 and not that of
    // later versions.
    TStreamStringModeScope mode(0);
    TG_Quarlo::LoadQuarloClassFromStream(S);
    return;
  }
  TG_Quarlo::LoadQuarloClassFromStream(S);
}
