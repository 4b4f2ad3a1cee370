/*
 * Gives layers, packets and sequences of a layer query their editing rules and part of their
 * run-time state. They refer to one another by identifier: a layer's search names other layers, a
 * packet lists layers and a sequence lists packets, which is why new items get a free number and
 * links can be looked up before an item goes. Validity checks run from the base class to the
 * object's own fields, and for layer searches, packets and sequences on to the owning query,
 * stopping at the first failure. A layer also evaluates result formulas, filling in its own
 * parameters before those of the caller.
 */
#include "queries/TG_SVQ_Definitions.h"

#include <QRegularExpression>

#include "ground/description/TG_InputPropertiesValues.h"
#include "objectmodel/TG_StringResources.h"
#include "queries/TG_SVQ_LayerQuery.h"
#include "tables/Quarlo_FormelTree.h"

namespace {
// The check of the owning layer query; valid without one.
bool PassToQuery(TG_Quarlo* AItem, TTG_ValidInfo& ValidInfo) {
  // The query receives the item itself, so it can judge it against its other parts, which the
  // item's own check does not look at.
  TGClass_SVQ_LayerQuery* query = ParentAs<TGClass_SVQ_LayerQuery>(AItem);
  return !query || query->ClassIsValid(AItem, ValidInfo);
}

bool AskQuery(TG_Quarlo* ACollection, TG_Quarlo* Item, QString& MessageText) {
  // Cleared first, so that no earlier text is left standing when there is no query to write one.
  MessageText.clear();
  TGClass_SVQ_LayerQuery* query = ParentAs<TGClass_SVQ_LayerQuery>(ACollection);
  return !query || query->CanDeleteCollectionItem(Item, MessageText);
}

// Layers, packets and sequences call this from AfterInitClass, after the base class has run, to
// give both children of their sign sort number 0.
void SignChildrenFirst(TGClass_GraphicSign* Sign) {
  Sign->SignDefs()->SortID = 0;
  Sign->Colors()->SortID = 0;
}
}  // namespace

QString TGClass_SVQ_LayerSearch::GetUserClassName() { return ResStr(2101); }
// The query is asked about this object, not about AClass, and only once the base check has passed.
bool TGClass_SVQ_LayerSearch::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  return TG_Quarlo::ClassIsValid(AClass, ValidInfo) && PassToQuery(this, ValidInfo);
}
QString TGClass_SVQ_GroundWater::GetUserClassName() { return ResStr(1068); }
QString TGClass_SVQ_ResultParams::GetUserClassName() { return ResStr(4523); }

// ---------------------------------------------------------------------------------------
// Layer classification

bool TGClass_SVQ_Layer::HasLinkToThisLayerID(quint32 AnID) const {
  // Both the must list and the second list count as a link, whatever mode the second is used in.
  return LayerSearch()->LayerSubMust()->HasID(AnID) || LayerSearch()->LayerSubOEDef()->HasID(AnID);
}

// Each ResultParams line NAME=value replaces $NAME$ in the formula, in any letter case: with
// "kf=0,5" the formula "2*$KF$" becomes "2*0.5". Lines apply in order to the text so far, so a
// value may hold a name set by a later line: "a=$b$" followed by "b=2" turns $a$ into 2, while the
// reverse order leaves $b$ standing.
double TGClass_SVQ_Layer::CalculateFormel(const QString& Formel, const TGClass_InputPropertiesValues* OperationParams,
                                          bool& CalcError) const {
  QString formula = Formel;
  for (const QString& line : LayerResult()->ResultParams().split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
    // Only the first equals sign divides the line, so a value may contain more of them. Blanks
    // around the name are kept and belong to it.
    const qsizetype eq = line.indexOf(u'=');
    const QString name = eq < 0 ? QString() : line.left(eq);
    QString value = eq < 0 ? QString() : line.mid(eq + 1);
    // Decimal commas become points, in the parameter values only; the formula text itself is not
    // changed this way.
    value.replace(u',', u'.');
    // Lines without an equals sign and lines starting with one have no name and are skipped;
    // otherwise "$$" would be replaced.
    if (name.isEmpty()) continue;
    formula.replace(u'$' + name + u'$', value, Qt::CaseInsensitive);
  }
  // Runs after the layer's own parameters, so the caller's values only meet what those left
  // unreplaced.
  if (OperationParams) formula = OperationParams->ReplaceFormelParams(formula);
  double value = 0;
  CalcError = !CalculateFormelValue(formula, value);
  // Zero is returned on failure but can also be a true result, so callers have to look at
  // CalcError.
  return CalcError ? 0 : value;
}

void TGClass_SVQ_Layer::InitRuntime() {
  TG_Quarlo::InitRuntime();
  ExprHasDepthF = false;
  ExprHasDepthT = false;
}

void TGClass_SVQ_Layer::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  SignChildrenFirst(LayerSign());
}

void TGClass_SVQ_Layer::InitHelp() {
  SetHelpClassID(6391);
  LayerSearch()->SetHelpClassID(6395);
  LayerGroundWater()->SetHelpClassID(6399);
  LayerSign()->SetHelpClassID(6403);
  LayerResult()->SetHelpClassID(6407);
}

QString TGClass_SVQ_Layer::GetUserClassName() { return SVQNameOrUndefined(LayerName()); }
// A layer added this way is renumbered in every case; the user hooks below change the number only
// when it is zero or already held by a sibling.
void TGClass_SVQ_Layer::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  SVQAssignFreeID(this, false);
}
void TGClass_SVQ_Layer::AfterUserAddCollectionItem() {
  TG_Quarlo::AfterUserAddCollectionItem();
  SVQAssignFreeID(this, true);
}
void TGClass_SVQ_Layer::AfterUserDuplicateCollectionItem(TG_Quarlo* ASourceClass) {
  TG_Quarlo::AfterUserDuplicateCollectionItem(ASourceClass);
  SVQAssignFreeID(this, true);
}

void TGClass_SVQ_Layer::TreeViewUI_CreateChildNodes() {
  TGClass_SVQ_LayerQuery* query = ParentAs<TGClass_SVQ_LayerQuery>(this);
  // Only the search node depends on the query's consent, and it is also shown when there is no
  // query; the other three are added in any case.
  if (!query || query->TreeViewUI_CanAddChildClass(LayerSearch())) TreeViewUI_AddChildClass(LayerSearch());
  TreeViewUI_AddChildClass(LayerGroundWater());
  TreeViewUI_AddChildClass(LayerSign());
  TreeViewUI_AddChildClass(LayerResult());
}

// The query is not consulted here; that happens in the check of the LayerSearch child.
bool TGClass_SVQ_Layer::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (!TG_Quarlo::ClassIsValid(AClass, ValidInfo)) return false;
  if (LayerName().isEmpty()) return SVQFail(ValidInfo, 1643);
  if (LayerDef().isEmpty()) return SVQFail(ValidInfo, 4109);
  return true;
}

bool TGClass_SVQ_Layers::HasLinkToThisLayerID(quint32 AnID) const {
  for (const TGClass_SVQ_Layer* l : ItemsOf<TGClass_SVQ_Layer>(this))
    if (l->HasLinkToThisLayerID(AnID)) return true;
  return false;
}
QString TGClass_SVQ_Layers::GetUserClassName() { return ResStr(4089); }
void TGClass_SVQ_Layers::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  SVQFillCollectionInfo(CollectionOptions, TGClass_SVQ_Layer::StaticClass());
}
bool TGClass_SVQ_Layers::CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) {
  return AskQuery(this, Item, MessageText);
}

// ---------------------------------------------------------------------------------------
// Packets

QString TGClass_SVQ_PaketThickness::GetUserClassName() { return ResStr(2792); }
bool TGClass_SVQ_PaketThickness::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (!TG_Quarlo::ClassIsValid(AClass, ValidInfo)) return false;
  // The limits are compared only when they are in use. Equal values pass and demand one exact
  // thickness, since both limits are inclusive in the packet's tests.
  if (LegeMaechtFest() && MinMaecht() > MaxMaecht()) return SVQFail(ValidInfo, 4492);
  return true;
}

QString TGClass_SVQ_PaketGeneral::GetUserClassName() { return ResStr(4524); }
bool TGClass_SVQ_PaketGeneral::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (!TG_Quarlo::ClassIsValid(AClass, ValidInfo)) return false;
  // A limit that is switched on must not be zero; a zero behind a switched-off limit is ignored.
  if ((UseMaechtEinzel() && MaechtEinzel() == 0) || (UseMaechtSumme() && MaechtSumme() == 0) ||
      (UseAnzahlEinzel() && AnzahlEinzel() == 0))
    return SVQFail(ValidInfo, 4498);
  return true;
}

QString TGClass_SVQ_Stockwerk::GetUserClassName() { return ResStr(2103); }

// Returns the packet to the state InitRuntime gives it, so that nothing from an earlier run is
// carried into the next.
void TGClass_SVQ_Paket::Prepare() {
  ExprParams.Clear();
  ActStockNr = 0;
}
// Without fixed limits any thickness passes. With a maximum of 2.0, a packet of 2.0 is accepted
// and one of 2.1 is not.
bool TGClass_SVQ_Paket::IsPaketMaxMaechtOK(double Maecht) const {
  return !PaketThickness()->LegeMaechtFest() || Maecht <= PaketThickness()->MaxMaecht();
}
bool TGClass_SVQ_Paket::IsPaketMinMaechtOK(double Maecht) const {
  return !PaketThickness()->LegeMaechtFest() || Maecht >= PaketThickness()->MinMaecht();
}
// True as soon as one of the three limits is switched on; their values play no part here.
bool TGClass_SVQ_Paket::AllowEinSchalt() const {
  const TGClass_SVQ_PaketGeneral* g = PaketGeneral();
  return g->UseMaechtEinzel() || g->UseMaechtSumme() || g->UseAnzahlEinzel();
}
void TGClass_SVQ_Paket::InitRuntime() {
  TG_Quarlo::InitRuntime();
  ExprParams.Clear();
  ActStockNr = 0;
}
void TGClass_SVQ_Paket::FreeRuntime() {
  ExprParams.Clear();
  TG_Quarlo::FreeRuntime();
}
void TGClass_SVQ_Paket::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  SignChildrenFirst(PaketSign());
}
void TGClass_SVQ_Paket::InitHelp() {
  SetHelpClassID(6584);
  PaketThickness()->SetHelpClassID(6588);
  PaketGeneral()->SetHelpClassID(6592);
  PaketStockwerk()->SetHelpClassID(6596);
  PaketSign()->SetHelpClassID(6600);
  PaketResult()->SetHelpClassID(6604);
}
QString TGClass_SVQ_Paket::GetUserClassName() { return SVQNameOrUndefined(PaketName()); }
void TGClass_SVQ_Paket::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  SVQAssignFreeID(this, false);
}
void TGClass_SVQ_Paket::AfterUserAddCollectionItem() {
  TG_Quarlo::AfterUserAddCollectionItem();
  SVQAssignFreeID(this, true);
}
void TGClass_SVQ_Paket::AfterUserDuplicateCollectionItem(TG_Quarlo* ASourceClass) {
  TG_Quarlo::AfterUserDuplicateCollectionItem(ASourceClass);
  SVQAssignFreeID(this, true);
}
bool TGClass_SVQ_Paket::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (!TG_Quarlo::ClassIsValid(AClass, ValidInfo)) return false;
  if (PaketName().isEmpty()) return SVQFail(ValidInfo, 1643);
  // A packet has to name at least one layer. The query comes last, so it only sees packets that
  // already have a name and a layer list.
  if (LayerList()->Count() == 0) return SVQFail(ValidInfo, 4463);
  return PassToQuery(this, ValidInfo);
}

// Searches the layer lists of the packets, where TGClass_SVQ_Layers searches the layers' own
// search definitions; a layer can be linked from either side.
bool TGClass_SVQ_Pakete::HasLinkToThisLayerID(quint32 AnID) const {
  for (const TGClass_SVQ_Paket* p : ItemsOf<TGClass_SVQ_Paket>(this))
    if (p->LayerList()->HasID(AnID)) return true;
  return false;
}
QString TGClass_SVQ_Pakete::GetUserClassName() { return ResStr(4458); }
void TGClass_SVQ_Pakete::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  SVQFillCollectionInfo(CollectionOptions, TGClass_SVQ_Paket::StaticClass());
}
bool TGClass_SVQ_Pakete::CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) {
  return AskQuery(this, Item, MessageText);
}

// ---------------------------------------------------------------------------------------
// Sequences

QString TGClass_SVQ_FolgeDepth::GetUserClassName() { return ResStr(2104); }
bool TGClass_SVQ_FolgeDepth::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (!TG_Quarlo::ClassIsValid(AClass, ValidInfo)) return false;
  // A minimum of 5 with a maximum of 3 is refused, 3 with 3 passes, and neither is looked at while
  // TiefenCheck is off.
  if (TiefenCheck() && TiefeMin() > TiefeMax()) return SVQFail(ValidInfo, 4511);
  return true;
}

void TGClass_SVQ_Folge::InitRuntime() {
  TG_Quarlo::InitRuntime();
  ActStockNr = 0;
}
void TGClass_SVQ_Folge::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  SignChildrenFirst(FolgeSign());
}
void TGClass_SVQ_Folge::InitHelp() {
  SetHelpClassID(6619);
  FolgeDepth()->SetHelpClassID(6623);
  FolgeGroundWater()->SetHelpClassID(6642);
  FolgeStockwerk()->SetHelpClassID(6627);
  FolgeSign()->SetHelpClassID(6631);
  FolgeResult()->SetHelpClassID(6635);
}
QString TGClass_SVQ_Folge::GetUserClassName() { return SVQNameOrUndefined(FolgeName()); }
void TGClass_SVQ_Folge::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  SVQAssignFreeID(this, false);
}
void TGClass_SVQ_Folge::AfterUserAddCollectionItem() {
  TG_Quarlo::AfterUserAddCollectionItem();
  SVQAssignFreeID(this, true);
}
void TGClass_SVQ_Folge::AfterUserDuplicateCollectionItem(TG_Quarlo* ASourceClass) {
  TG_Quarlo::AfterUserDuplicateCollectionItem(ASourceClass);
  SVQAssignFreeID(this, true);
}
bool TGClass_SVQ_Folge::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (!TG_Quarlo::ClassIsValid(AClass, ValidInfo)) return false;
  if (FolgeName().isEmpty()) return SVQFail(ValidInfo, 1643);
  const TGClass_IDList* list = PaketList();
  // Has to come before the next check, which reads the first and last entries and needs the list
  // to be filled.
  if (list->Count() < 2) return SVQFail(ValidInfo, 4513);
  // Identifiers are given out from 1, so 0 names no packet. It may stand between packets but not
  // at either end: 3, 0, 7 passes, while 0, 3, 7 and 3, 0 are refused.
  if (list->GetID(0) == 0 || list->GetID(list->Count() - 1) == 0) return SVQFail(ValidInfo, 4514);
  return PassToQuery(this, ValidInfo);
}

QString TGClass_SVQ_Folgen::GetUserClassName() { return ResStr(4466); }
void TGClass_SVQ_Folgen::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  SVQFillCollectionInfo(CollectionOptions, TGClass_SVQ_Folge::StaticClass());
}
// The collection has no rule of its own: the query decides and supplies the message, and without a
// query deletion is allowed.
bool TGClass_SVQ_Folgen::CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) {
  return AskQuery(this, Item, MessageText);
}

QString TGClass_SVQ_Definitions::GetUserClassName() { return ResStr(2100); }
