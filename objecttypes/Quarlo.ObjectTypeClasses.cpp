#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_DataSeqImportFilter.h"
#include "objecttypes/TG_DataSeqImportFilterDefs.h"
#include "objecttypes/TG_DataSequenceTypes.h"
#include "objecttypes/TG_DictionaryTranslate.h"
#include "objecttypes/TG_Mask.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitionsCache.h"
#include "objecttypes/TG_ObjectTypeDefinitionsHolder.h"
#include "objecttypes/TG_ObjectTypeParts.h"
#include "objecttypes/TG_ObjectTypeVars.h"
#include "objecttypes/TG_OnlineOTVersions.h"
#include "objecttypes/TG_Selectors.h"
#include "objecttypes/TG_Tables.h"
#include "tables/Quarlo.TableClasses.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

const QList<TQuarloClassRow>& ObjectTypeClassTable() {
  // The dictionary registration's classes are the dictionaries' (DictionaryClassTable).
  static const QList<TQuarloClassRow> rows{
      {TGClass_ObjectTypeVar::StaticClass()},
      {TGClass_ObjectTypeVars::StaticClass()},
      {TGClass_ObjectTypeInputCategory::StaticClass(), QuarloJSONForm},
      {TGClass_ObjectTypeInputCategories::StaticClass(), QuarloJSONForm},
      {TGClass_ObjectTypeVersionOptionSet::StaticClass()},
      {TGClass_ObjectTypeVersionOptionSets::StaticClass()},
      {TGClass_QuarloObjectParams::StaticClass(), QuarloJSONForm},
      {TGClass_Strings::StaticClass(), QuarloJSONForm},
      {TGClass_DataSequenceNameObj::StaticClass(), QuarloJSONForm},
      {TGClass_DataSequenceNameObjs::StaticClass(), QuarloJSONForm},
      {TGClass_DataSequenceType::StaticClass()},
      {TGClass_DataSequenceTypes::StaticClass()},
      {TGClass_DataSequenceTypesHolder::StaticClass()},
      {TGClass_ObjectType::StaticClass()},
      {TGClass_ObjectTypes::StaticClass()},
      {TGClass_ObjectTypeDefinitions::StaticClass()},
      {TGClass_Tables::StaticClass()},
      // Input masks, their registration and the user rights that filter it.
      {TGClass_MaskItem_Position::StaticClass()},
      {TGClass_MaskItem_Basic::StaticClass()},
      {TGClass_MaskItem_Label::StaticClass()},
      {TGClass_MaskItem_Bevel::StaticClass()},
      {TGClass_MaskItem_Button::StaticClass()},
      {TGClass_MaskItem_Radio::StaticClass()},
      {TGClass_MaskItem_EditValidRange::StaticClass()},
      {TGClass_MaskItem_EditValidFloat::StaticClass()},
      {TGClass_MaskItem_EditValidFormat::StaticClass()},
      {TGClass_MaskItem_EditValidLookup::StaticClass()},
      {TGClass_MaskItem_EditValidDictionary::StaticClass()},
      {TGClass_MaskItem_Edit::StaticClass()},
      {TGClass_MaskItems::StaticClass()},
      {TGClass_MaskPage::StaticClass()},
      {TGClass_MaskPages::StaticClass()},
      {TGClass_Mask::StaticClass()},
      {TGClass_InputMaskRegistrationItem::StaticClass()},
      {TGClass_InputMaskRegistrationItems::StaticClass()},
      {TGClass_InputMaskList::StaticClass()},
      {TGClass_InputMaskLists::StaticClass()},
      {TGClass_InputMaskRegistration::StaticClass()},
      // The published object type versions, the definitions cache and the data-sequence
      // import filters.
      {TGClass_OnlineObjectTypeVersion::StaticClass()},
      {TGClass_OnlineObjectTypeVersions::StaticClass()},
      {TGClass_OnlineObjectTypeVersionsHolder::StaticClass()},
      {TGClass_ObjectTypeDefinitionsCacheItem::StaticClass()},
      {TGClass_ObjectTypeDefinitionsCache::StaticClass()},
      {TGClass_DataSeqImportSerie::StaticClass()},
      {TGClass_DataSeqImportSeries::StaticClass()},
      {TGClass_DataSeqImportFilter::StaticClass()},
      {TGClass_DataSeqImportFilters::StaticClass()},
      {TGClass_DataSeqImportFiltersDefs::StaticClass()},
      // The definitions holder and the comparison classes.
      {TGClass_ObjectTypeDefinitionsHolder::StaticClass()},
      {TGClass_Compare_TableStructure::StaticClass()},
      {TGClass_Compare_TableStructures::StaticClass()},
      {TGClass_Compare_ObjectType::StaticClass()},
      // Selectors and pre-selections.
      {TGClass_Selector::StaticClass()},
      {TGClass_Selectors::StaticClass()},
      {TGClass_PreSelection::StaticClass()},
  };
  return rows;
}

void RegisterObjectTypeClasses() {
  // The hooks are set by every call (tests reset them apart from the classes); the
  // classes once until the registry is emptied.
  // The field formatting of the tables translates dictionary codes through the code-string
  // translation of this folder.
  SetFieldDataTranslation([](const QString& AContent, const QString& ADictionaryDesc, qint32 ALanguage,
                             quint8 AWhatText, quint32 AOptions, bool AUseTheSEP, int ASEPDefWB) {
    return TRANSLATE_Content(AContent, ADictionaryDesc, ALanguage, TWB_WhatText(AWhatText), AOptions, AUseTheSEP,
                             ASEPDefWB);
  });
  // The tables recode input codes of recoding dictionaries through the registration.
  SetInputCodeRecoder(EDIT_RecodeCodes);
  // A dictionary is checked for EPSG codes when the system's object-type definitions name it
  // the dictionary of an "EPSG" field of a main table.
  SetDictionaryIsEPSGHook([](const QString& ADescriptor) {
    const TGClass_ObjectTypeDefinitions* defs = SystemObjectTypeDefinitions();
    return defs && defs->DICT_DictionaryIsEPSG(ADescriptor);
  });
  const TQuarloRegistrationOnce once(&RegisterObjectTypeClasses);
  if (!once.Due()) return;
  RegisterDictionaryClasses();
  RegisterTableClasses();
  RegisterQuarloClassTable(ObjectTypeClassTable());
}
