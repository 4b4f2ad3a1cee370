/*
 * Builds the display names and lists of the execution settings, gives new items an ID and checks
 * them for completeness. One operation class serves three collections, so its help, image and
 * messages depend on OperationType, which looks at the parents. A check stops at the first
 * failure; for an operation the local checks come first and the owning layer query decides last.
 */
#include "queries/TG_SVQ_Execute.h"

#include "objectmodel/TG_StringResources.h"
#include "queries/TG_SVQ_LayerQuery.h"

namespace {
// These must equal the class IDs of the generalisation and profile type collections; without a
// match an operation counts as a classification.
constexpr int GeneralisationsClassID = 858;
constexpr int ProfileTypesClassID = 859;
}  // namespace

// Reads the properties by number, 1 for the ID and 2 for the name, so the item class must keep
// that numbering. Operation 3 named Sand gives "Sand [3]". Entries are appended to what the list
// already holds.
void SVQOperationList(const TG_Quarlo* AOperations, TStrings& List) {
  for (int i = 0; i < AOperations->Count(); ++i)
    if (const TG_Quarlo* q = AOperations->At(i)->AsQuarlo())
      List.Add(q->GetPVString(2) + QStringLiteral(" [") + QString::number(q->GetPVInt32(1)) + u']');
}

// ---------------------------------------------------------------------------------------
// Operation

TSVQ_Operation TGClass_SVQ_Operation::OperationType() const {
  if (HasAsParent(GeneralisationsClassID)) return qlqo_general;
  if (HasAsParent(ProfileTypesClassID)) return qlqo_abfolge;
  return qlqo_class;
}

// The count is tested first so that GetID is not called on an empty list. A list {0, 5} does not
// mean all items.
bool TGClass_SVQ_Operation::OperationID0() const { return IDs()->Count() == 1 && IDs()->GetID(0) == 0; }

void TGClass_SVQ_Operation::InitHelp() {
  switch (OperationType()) {
    case qlqo_general: SetHelpClassID(6665); break;
    case qlqo_abfolge: SetHelpClassID(6673); break;
    default: SetHelpClassID(6573); break;
  }
}

QString TGClass_SVQ_Operation::GetUserClassName() {
  return OperationName().isEmpty() ? ResStr(3321) : OperationName();
}

qint32 TGClass_SVQ_Operation::GetImageIndex() {
  switch (OperationType()) {
    case qlqo_general: return 327;
    case qlqo_abfolge: return 252;
    default: return 329;
  }
}

void TGClass_SVQ_Operation::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  SVQAssignFreeID(this, false);
}

bool TGClass_SVQ_Operation::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (!TG_Quarlo::ClassIsValid(AClass, ValidInfo)) return false;
  if (OperationName().isEmpty()) return SVQFail(ValidInfo, 1643);
  // A list with the single ID 0 passes here, since its count is 1.
  if (IDs()->Count() == 0) {
    switch (OperationType()) {
      case qlqo_general: return SVQFail(ValidInfo, 4474);
      case qlqo_abfolge: return SVQFail(ValidInfo, 4510);
      default: return SVQFail(ValidInfo, 4397);
    }
  }
  // An operation without a layer query above it is judged by the local checks alone.
  TGClass_SVQ_LayerQuery* query = ParentAs<TGClass_SVQ_LayerQuery>(this);
  return !query || query->ClassIsValid(this, ValidInfo);
}

// ---------------------------------------------------------------------------------------
// Calculation

QString TGClass_SVQ_Calculation::GetUserClassName() { return SVQNameOrUndefined(CalculationName()); }

void TGClass_SVQ_Calculation::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  SVQAssignFreeID(this, false);
}

// For qlc_MultiClassification the list alone counts, and BasisID and Expression are not looked at.
// The other bases need both, and qlc_paket needs a GeneralID as well. SVQFail has to return false,
// because its value becomes the result of the check.
bool TGClass_SVQ_Calculation::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (!TG_Quarlo::ClassIsValid(AClass, ValidInfo)) return false;
  if (CalculationName().isEmpty()) return SVQFail(ValidInfo, 1643);
  const TSVQ_CalcBasis basis = CalculationBasis();
  if (basis == qlc_paket && GeneralID() == 0) return SVQFail(ValidInfo, 4565);
  if (basis == qlc_MultiClassification)
    return MultiClassification()->Count() > 0 || SVQFail(ValidInfo, 8383);
  if (BasisID() != 0) return !Expression().isEmpty() || SVQFail(ValidInfo, 4541);
  return SVQFail(ValidInfo, basis == qlc_layer ? 4564 : 4540);
}

void TGClass_SVQ_Calculations::GetOperationList(TStrings& List, TSVQ_CalculationBasis CalculationBasis) const {
  for (const TGClass_SVQ_Calculation* c : ItemsOf<TGClass_SVQ_Calculation>(this)) {
    const bool multi = c->CalculationBasis() == qlc_MultiClassification;
    // qlcb_all meets neither test, so it lists every calculation.
    if ((CalculationBasis == qlcb_normal && multi) || (CalculationBasis == qlcb_MultiClassifications && !multi))
      continue;
    List.Add(c->CalculationName() + QStringLiteral(" [") + QString::number(c->CalculationID()) + u']');
  }
}

QString TGClass_SVQ_Calculations::GetUserClassName() { return ResStr(4523); }
void TGClass_SVQ_Calculations::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  SVQFillCollectionInfo(CollectionOptions, TGClass_SVQ_Calculation::StaticClass());
}

// ---------------------------------------------------------------------------------------
// Operation collections

#define SVQ_OPERATIONS_IMPL(Name, Msg)                                                        \
  QString Name::GetUserClassName() { return ResStr(Msg); }                                    \
  void Name::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {                  \
    TG_Quarlo::GetCollectionClassInfo(CollectionOptions);                                     \
    SVQFillCollectionInfo(CollectionOptions, TGClass_SVQ_Operation::StaticClass());           \
  }
// Supplies the bodies for a collection declared with SVQ_OPERATIONS_CLASS; a new collection needs
// both lines, or linking fails.
SVQ_OPERATIONS_IMPL(TGClass_SVQ_Classifications, 4392)
SVQ_OPERATIONS_IMPL(TGClass_SVQ_Generalisations, 4522)
SVQ_OPERATIONS_IMPL(TGClass_SVQ_ProfileTypes, 4550)
#undef SVQ_OPERATIONS_IMPL

bool TGClass_SVQ_Generalisations::CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) {
  // Cleared first so that no text of an earlier refusal remains when there is no query to ask.
  MessageText.clear();
  TGClass_SVQ_LayerQuery* query = ParentAs<TGClass_SVQ_LayerQuery>(this);
  return !query || query->CanDeleteCollectionItem(Item, MessageText);
}

QString TGClass_SVQ_Execute::GetUserClassName() { return ResStr(4468); }
