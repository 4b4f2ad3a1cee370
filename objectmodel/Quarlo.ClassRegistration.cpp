#include "objectmodel/Quarlo.ClassRegistration.h"

#include "objectmodel/Quarlo.ClassIDs.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/TG_DocumentRecords.h"
#include "objectmodel/TG_QuarloCxViews.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"

const QList<TG_QuarloClass>& ObjectModelClasses() {
  static const QList<TG_QuarloClass> classes{
      TGClass_QuarloCollection::StaticClass(),
      TGClass_String::StaticClass(),
      TGClass_StringResourceEntry::StaticClass(),
      TGClass_StringResources::StaticClass(),
      TGClass_StringList::StaticClass(),
      TGClass_IDList::StaticClass(),
      TGClass_FloatList::StaticClass(),
      TGClass_LocalizeString::StaticClass(),
      TGClass_LocalizeStrings::StaticClass(),
      TGClass_QuarloCompareResult::StaticClass(),
      TGClass_QuarloCxColumn::StaticClass(),
      TGClass_QuarloCxColumns::StaticClass(),
      TGClass_QuarloCxView::StaticClass(),
      TGClass_QuarloCxFilter::StaticClass(),
      TGClass_QuarloCxFilters::StaticClass(),
      TGClass_QuarloCxViews::StaticClass(),
      TGClass_QuarloCxUserView::StaticClass(),
      TGClass_ADC_NewDocument::StaticClass(),
      TGClass_ADC_NewRTFTemplate::StaticClass(),
      TGClass_CommandScript::StaticClass(),
      TGClass_CommandScripts::StaticClass(),
  };
  return classes;
}

void RegisterObjectModelClasses() {
  RegisterQuarloDataClassIDs();
  RegisterQuarloClassIDs();
  RegisterQuarloCxViewClasses();
  RegisterDocumentRecordClasses();
  for (TG_QuarloClass cls : ObjectModelClasses()) AttachQuarloClass(cls);
}
