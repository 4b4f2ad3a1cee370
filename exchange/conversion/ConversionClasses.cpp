/*
 * Lists the conversion classes for the class registry and registers them at start-up.
 * RegisterConversionClasses is the entry point: a once-guard stops repeated runs, the two groups
 * of classes registered elsewhere come first, and the table of this folder follows. A new
 * conversion class takes effect by gaining a row in the table.
 */
#include "exchange/conversion/ConversionClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include "exchange/conversion/TG_DataChangeProtocol.h"
#include "exchange/conversion/TG_DatabaseObject.h"
#include "exchange/conversion/TG_DictCodeTransformer.h"
#include "exchange/conversion/TG_ObjectConvertConfig.h"
#include "exchange/conversion/TG_QuarloCompareElements.h"
#include "exchange/conversion/TG_QuarloCompareProcessing.h"
#include "exchange/conversion/TG_QuarloDeveloperDocumentation.h"
#include "exchange/conversion/TG_QuarloObjectConverter.h"
#include "exchange/conversion/TG_SvzCodeTransformer.h"
#include "ground/description/GroundDescriptionClasses.h"
#include "objects/ObjectClasses.h"

// Rows with QuarloJSONForm are the code transformers and the conversion configuration with their
// items and lists; the converter, comparison, protocol and documentation classes leave the second
// value of the row at its default.
const QList<TQuarloClassRow>& ConversionClassTable() {
  // Built on the first call and kept for the life of the process, so the returned reference stays
  // valid and later calls cost nothing.
  static const QList<TQuarloClassRow> rows{
      {TGClass_DictCodeTransformItem::StaticClass(), QuarloJSONForm},
      {TGClass_DictCodeTransformItems::StaticClass(), QuarloJSONForm},
      {TGClass_DictCodeTransformDictionary::StaticClass(), QuarloJSONForm},
      {TGClass_DictCodeTransformDictionaries::StaticClass(), QuarloJSONForm},
      {TGClass_DictCodeTransformer::StaticClass(), QuarloJSONForm},
      {TGClass_DictCodeTransformers::StaticClass(), QuarloJSONForm},
      {TGClass_SvzCodeTransformItem::StaticClass(), QuarloJSONForm},
      {TGClass_SvzCodeTransformItems::StaticClass(), QuarloJSONForm},
      {TGClass_SvzCodeTransformDictionary::StaticClass(), QuarloJSONForm},
      {TGClass_SvzCodeTransformDictionaries::StaticClass(), QuarloJSONForm},
      {TGClass_SvzCodeTransformer::StaticClass(), QuarloJSONForm},
      {TGClass_ObjectConvertOptions::StaticClass(), QuarloJSONForm},
      {TGClass_ObjectConversion::StaticClass(), QuarloJSONForm},
      {TGClass_ObjectConversions::StaticClass(), QuarloJSONForm},
      {TGClass_ObjectConvertConfig::StaticClass(), QuarloJSONForm},
      {TGClass_QuarloObjectConverter::StaticClass()},
      {TGClass_QuarloCompareProcessing::StaticClass()},
      {TGClass_QuarloCompareObjects::StaticClass()},
      {TGClass_QuarloCompareObject::StaticClass()},
      {TGClass_QuarloCompareElement::StaticClass()},
      {TGClass_QuarloCompareElementTable::StaticClass()},
      {TGClass_QuarloCompareElementRecord::StaticClass()},
      {TGClass_QuarloCompareElementRecordValue::StaticClass()},
      {TGClass_QuarloCompareElementClass::StaticClass()},
      {TGClass_DataChangeProtocol::StaticClass()},
      {TGClass_DatabaseObject::StaticClass()},
      {TGClass_QuarloPropertyDescription::StaticClass()},
      {TGClass_QuarloPropertyDescriptions::StaticClass()},
      {TGClass_QuarloClassDescription::StaticClass()},
      {TGClass_QuarloClassDescriptions::StaticClass()},
      {TGClass_QuarloClassDescriptionRef::StaticClass()},
      {TGClass_QuarloSubClassDescriptions::StaticClass()},
      {TGClass_QuarloDeveloperDocumentation::StaticClass()},
  };
  return rows;
}

void RegisterConversionClasses() {
  // The guard is keyed by this function's own address, so a copy of this pattern elsewhere must
  // pass its own function, or the two would share one key.
  const TQuarloRegistrationOnce once(&RegisterConversionClasses);
  if (!once.Due()) return;
  // These two run before the own table so that their classes are already known when the conversion
  // classes are registered.
  RegisterGroundDescriptionClasses();
  RegisterObjectClasses();
  RegisterQuarloClassTable(ConversionClassTable());
}
