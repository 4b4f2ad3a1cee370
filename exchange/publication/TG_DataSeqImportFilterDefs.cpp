#include "exchange/publication/TG_DataSeqImportFilterDefs.h"

#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 QX_ParameterList = 3700;  // "Parameter list"
}  // namespace

// ---------------------------------------------------------------------------------------
// The parameter list of a data-sequence graphic

QString TGClass_DataSeqParams::GetUserClassName() { return ResStr(QX_ParameterList); }

void TGClass_DataSeqParams::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_DataSeqParam::StaticClass();
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions(tcfb_allbuttons);
  // Message 203 is held by no message table: the list's properties caption stays empty.
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 1;
}

void TGClass_DataSeqParams::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  if (Count() == 0) AddItemOf<TGClass_DataSeqParam>(this);
  SetSortIDsByOrder();
}
