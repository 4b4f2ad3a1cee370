#include "exchange/conversion/ConversionClasses.h"

#include "exchange/conversion/TG_DictCodeTransformer.h"
#include "exchange/conversion/TG_ObjectConvertConfig.h"
#include "exchange/conversion/TG_QuarloObjectConverter.h"
#include "exchange/conversion/TG_SvzCodeTransformer.h"
#include "ground/description/GroundDescriptionClasses.h"
#include "objects/ObjectClasses.h"

const QList<TQuarloClassRow>& ConversionClassTable() {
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
  };
  return rows;
}

void RegisterConversionClasses() {
  RegisterGroundDescriptionClasses();
  RegisterObjectClasses();
  RegisterQuarloClassTable(ConversionClassTable());
}
