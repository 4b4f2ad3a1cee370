#pragma once
// The layer-description conversion the object transfer asks for: the definitions of
// "ABDBSEP3.CNV" and, per source object, an object converter that fills the new object.
// A conversion that fails (an error of any step) or is cancelled leaves the new object
// without any converted table and refuses it, so the transfer stores nothing of it.

#include "exchange/conversion/IQuarloObjectConversion.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_ObjectConvertConfig;
class TGClass_QuarloObjectConverter;

class TQuarloObjectConversion : public IQuarloObjectConversion {
 public:
  TQuarloObjectConversion();
  ~TQuarloObjectConversion() override;

  // The comparison of the data types of the two databases (TG_DataTypeDiffsCheck.h).
  bool CheckTargetDataTypeDiffs(TGClass_Database& ASource, TGClass_Database& ADestination,
                                const QStringList& AObjectTypes, quint32& AOptions) override;
  void LoadStandard() override;
  bool HasConversionDefinition(const QString& AObjectType) override;
  bool ConvertToSEP3(TGClass_QuarloObject& ASource, TGClass_QuarloObject& ADestination, bool APlainObjectConversion,
                     QStringList& AErrors, TLayerStatistic& AStatistic) override;
  bool ConvertToDABO(TGClass_QuarloObject& ASource, TGClass_QuarloObject& ADestination, const QStringList& APetroList,
                     const QStringList& AGeneseList, const QStringList& AStratList, QStringList& AErrors,
                     TLayerStatistic& AStatistic) override;

  // The definitions (replaces the loaded ones; tests give their own).
  void SetConfig(TQuarloPtr<TGClass_ObjectConvertConfig> AConfig);
  TGClass_ObjectConvertConfig* Config() const { return FConfig.get(); }

 private:
  template <class F>
  bool Convert(TGClass_QuarloObject& ASource, TGClass_QuarloObject& ADestination, QStringList& AErrors, F AStep);

  TQuarloPtr<TGClass_ObjectConvertConfig> FConfig;
};

// The converter's filled tables copied by field names into ADestination; called only after
// the whole conversion succeeded, so a failed one leaves ADestination untouched.
void MoveConvertedTables(TGClass_QuarloObjectConverter& AConverter, TGClass_QuarloObject& ADestination);
