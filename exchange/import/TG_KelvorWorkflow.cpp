/*
 * Supplies the captions, collection buttons and new items with which the workflow records appear
 * in the class edit panel. An input object holds the GUID of an analysis, not its name, so its
 * caption is looked up in the enclosing analyses collection on each call.
 */
#include "exchange/import/TG_KelvorWorkflow.h"

#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 QX_Dependencies = 4129;
constexpr quint16 QX_DependentAssessments = 8591;
constexpr quint16 QX_CompatibleAssessments = 8593;
constexpr quint16 QX_AnalysisTypes = 4973;
constexpr quint16 QX_Invalid = 8953;
constexpr quint16 QX_DrivingSystems = 10030;
constexpr quint16 QX_InputObjects = 10025;

// Overwrites fields of the options, so callers run the base GetCollectionClassInfo first; in the
// other order the base could replace these settings. A minimum of 0 lets the collection be
// emptied.
void AddDeleteCollection(TCollectionOptions& AOptions) {
  AOptions.CollectionFrameOption = TCollectionFrameOptions(tcfb_addnewclassinstance) | tcfb_SpecialButtonSet;
  AOptions.CollectionFrameButton = TCollectionFrameButtons(tcfbtn_Add) | tcfbtn_Delete;
  AOptions.PropsMsg = 0;
  AOptions.HintRes = 0;
  AOptions.MinItemCount = 0;
}
}  // namespace

// TGClass_Kelvor_Workflow uses this one class for both of its lists, and the sort identifier tells
// them apart. Another value gives an empty caption.
QString TGClass_Kelvor_AnalyseRefs::GetUserClassName() {
  if (SortID == 1) return ResStr(QX_DependentAssessments);
  if (SortID == 2) return ResStr(QX_CompatibleAssessments);
  return {};
}

void TGClass_Kelvor_AnalyseRefs::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  AddDeleteCollection(CollectionOptions);
}

// Analyses that are already referenced are not left out of the candidates. Without an enclosing
// collection or a target nothing is added, but the caption is still returned.
QString TGClass_Kelvor_AnalyseRefs::ListViewUI_SelectNewClass(TG_Quarlo* NewClasses) {
  const TGClass_Kelvor_Analyses* analyses = ParentAs<TGClass_Kelvor_Analyses>(this);
  if (analyses && NewClasses)
    for (const TGClass_Kelvor_Analyse* a : analyses->Analyses()) {
      auto ref = TGClass_Kelvor_AnalyseRef::CreateRoot();
      ref->SetGUID(a->GUID());
      ref->TempDisplayName = a->Name();
      // release() ends the smart pointer's ownership, so the new reference is left to NewClasses.
      NewClasses->ReInsertObject(ref.release());
    }
  return ResStr(QX_AnalysisTypes);
}

QString TGClass_Kelvor_Workflow::GetUserClassName() { return ResStr(QX_Dependencies); }

QString TGClass_Kelvor_InputObject::GetUserClassName() {
  if (const TGClass_Kelvor_Analyses* analyses = ParentAs<TGClass_Kelvor_Analyses>(this))
    if (const TGClass_Kelvor_Analyse* a = analyses->FindAnalyse(AnalyseGUID())) return a->Name();
  return ResStr(QX_Invalid);
}

QString TGClass_Kelvor_InputObjects::GetUserClassName() { return ResStr(QX_InputObjects); }

void TGClass_Kelvor_InputObjects::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  AddDeleteCollection(CollectionOptions);
}

QString TGClass_Kelvor_DrivingSystems::GetUserClassName() { return ResStr(QX_DrivingSystems); }
