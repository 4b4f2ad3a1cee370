/*
 * Runs one conversion per source object: a temporary converter gets the identity of the new
 * object, a conversion step fills it, and its tables are copied into the new object at the end.
 * ConvertToSEP3 and ConvertToDABO differ in the step they hand to the shared template Convert,
 * which turns exceptions into error lines and checks for cancellation. ConvertToSEP3 depends on
 * the definitions held in FConfig, so LoadStandard or SetConfig has to run before it.
 */
#include "exchange/import/QuarloObjectConversion.h"

#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "exchange/conversion/TG_DataTypeDiffsCheck.h"
#include "exchange/conversion/TG_ObjectConvertConfig.h"
#include "exchange/conversion/TG_QuarloObjectConverter.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_Tables.h"
#include "tables/TG_Table.h"

TQuarloObjectConversion::TQuarloObjectConversion() = default;
// The header only forward-declares the definitions class held by FConfig, so the destructor is
// defined here, where the full type is included.
TQuarloObjectConversion::~TQuarloObjectConversion() = default;

bool TQuarloObjectConversion::CheckTargetDataTypeDiffs(TGClass_Database& ASource, TGClass_Database& ADestination,
                                                       const QStringList& AObjectTypes, quint32& AOptions) {
  // The leading :: selects the free function; without it the method would call itself without end.
  return ::CheckTargetDataTypeDiffs(ASource, ADestination, AObjectTypes, AOptions);
}

void TQuarloObjectConversion::LoadStandard() {
  // Loaded into a local object first: if LoadStandard throws, FConfig still holds the earlier
  // definitions.
  TQuarloPtr<TGClass_ObjectConvertConfig> config = TGClass_ObjectConvertConfig::CreateRoot();
  config->LoadStandard();
  FConfig = std::move(config);
}

void TQuarloObjectConversion::SetConfig(TQuarloPtr<TGClass_ObjectConvertConfig> AConfig) {
  FConfig = std::move(AConfig);
}

bool TQuarloObjectConversion::HasConversionDefinition(const QString& AObjectType) {
  return FConfig && FConfig->GetObjectConversion(AObjectType);
}

void MoveConvertedTables(TGClass_QuarloObjectConverter& AConverter, TGClass_QuarloObject& ADestination) {
  TGClass_Tables* tables = AConverter.DataTables();
  for (TGClass_Table* table : ItemsOf<TGClass_Table>(tables)) {
    if (table->RecordCount() == 0) continue;
    const QString descriptor = SafeTableDescriptor(*table);
    ADestination.TABLES_AssignDataByFieldName(&AConverter, descriptor, descriptor, nullptr);
  }
}

template <class F>
bool TQuarloObjectConversion::Convert(TGClass_QuarloObject& ASource, TGClass_QuarloObject& ADestination,
                                      QStringList& AErrors, F AStep) {
  const QString name = ASource.GENDATA_GetLongName();
  TQuarloPtr<TGClass_QuarloObjectConverter> converter = TGClass_QuarloObjectConverter::CreateRoot();
  // The converter is set up with the project, object ID and descriptor of the destination, not of
  // the source.
  converter->RUNTIME_Initialisation(ADestination.ProjectID(), ADestination.ObjectID(),
                                    ADestination.QuarloObjectDefinitions(), ADestination.ObjectDescriptor());
  QStringList lines;
  try {
    if (!AStep(*converter, lines)) {
      AErrors << lines;
      return false;
    }
  } catch (const EQuarloError& e) {
    // Lines the step collected before it threw are kept and stand ahead of the closing message.
    AErrors << lines << ResStrFmt(QX_ConversionNotStored, {name, e.Message()});
    return false;
  } catch (const std::exception& e) {
    AErrors << lines << ResStrFmt(QX_ConversionNotStored, {name, QString::fromUtf8(e.what())});
    return false;
  }
  AErrors << lines;
  // Checked before the tables are moved, because a cancelled step may return normally with tables
  // that are only partly filled.
  if (ActionCancelRequested) {
    AErrors << ResStrFmt(QX_ConversionCancelled, {name});
    return false;
  }
  MoveConvertedTables(*converter, ADestination);
  return true;
}

bool TQuarloObjectConversion::ConvertToSEP3(TGClass_QuarloObject& ASource, TGClass_QuarloObject& ADestination,
                                            bool APlainObjectConversion, QStringList& AErrors,
                                            TLayerStatistic& AStatistic) {
  TGClass_ObjectConversion* conversion = FConfig ? FConfig->GetObjectConversion(ASource.ObjectDescriptor()) : nullptr;
  // A missing definition adds no line to AErrors; HasConversionDefinition lets a caller ask
  // beforehand.
  if (!conversion) return false;
  return Convert(ASource, ADestination, AErrors, [&](TGClass_QuarloObjectConverter& C, QStringList& ALines) {
    if (APlainObjectConversion)
      C.CONVERT_ObjectConvert(ASource, *conversion);
    else {
      C.CONVERT_InitTransformer(conversion->GetGenCodeTransformer());
      C.CONVERT_SEPToSEP3(ASource, ALines, &AStatistic, *conversion->GetObjectConvertOptions(),
                          conversion->GetSvzCodeTransformer());
    }
    return true;
  });
}

bool TQuarloObjectConversion::ConvertToDABO(TGClass_QuarloObject& ASource, TGClass_QuarloObject& ADestination,
                                            const QStringList& APetroList, const QStringList& AGeneseList,
                                            const QStringList& AStratList, QStringList& AErrors,
                                            TLayerStatistic& AStatistic) {
  // This conversion takes nothing from FConfig, so it also runs when no definitions are loaded.
  return Convert(ASource, ADestination, AErrors, [&](TGClass_QuarloObjectConverter& C, QStringList& ALines) {
    C.CONVERT_SEPToDABO(ASource, APetroList, AGeneseList, AStratList, ALines, &AStatistic);
    return true;
  });
}
