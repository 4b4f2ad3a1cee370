#pragma once
// A stand-in for the layer-description conversion: converts nothing, reports fixed layer
// counts (three layers, two of them converted, one sub-layer that failed) and one error
// line per object, logs its calls, and can be told to refuse, to fail loading, to lack
// the definition of a type or to fill the converted object.
#include <QStringList>
#include <functional>

#include "base/EXT_EXC.h"
#include "exchange/conversion/IQuarloObjectConversion.h"
#include "objects/TG_QuarloObject.h"

class TObjectConversionDouble : public IQuarloObjectConversion {
 public:
  QStringList Log;
  bool AcceptDataTypes = true;
  bool FailLoading = false;
  bool Refuse = false;
  QStringList Definitions{QStringLiteral("BOHRUNG"), QStringLiteral("SSGKRZV1")};
  // Fills the converted object of a SEP3 conversion (its general data) when set.
  std::function<void(TGClass_QuarloObject&)> FillConverted;

  bool CheckTargetDataTypeDiffs(TGClass_Database&, TGClass_Database&, const QStringList& AObjectTypes,
                                quint32& AOptions) override {
    Log << QStringLiteral("datatypes %1 options %2").arg(AObjectTypes.join(u','), QString::number(AOptions));
    return AcceptDataTypes;
  }
  void LoadStandard() override {
    Log << QStringLiteral("load");
    if (FailLoading) throw EQuarloError::CreateStr(QStringLiteral("The file ABDBSEP3.CNV could not be opened."));
  }
  bool HasConversionDefinition(const QString& AObjectType) override {
    return Definitions.contains(AObjectType, Qt::CaseInsensitive);
  }
  bool ConvertToSEP3(TGClass_QuarloObject& ASource, TGClass_QuarloObject& ADestination, bool APlain,
                     QStringList& AErrors, TLayerStatistic& AStatistic) override {
    if (FillConverted) FillConverted(ADestination);
    Log << QStringLiteral("sep3 %1%2").arg(ASource.GENDATA_GetLongName(), APlain ? QStringLiteral(" plain") : QString());
    Count(AStatistic);
    AErrors << QStringLiteral("layer 3 of %1 not converted").arg(ASource.GENDATA_GetLongName());
    return !Refuse;
  }
  bool ConvertToDABO(TGClass_QuarloObject& ASource, TGClass_QuarloObject&, const QStringList&, const QStringList&,
                     const QStringList&, QStringList& AErrors, TLayerStatistic& AStatistic) override {
    Log << QStringLiteral("dabo %1").arg(ASource.GENDATA_GetLongName());
    Count(AStatistic);
    AErrors << QStringLiteral("dabo layer 3 of %1").arg(ASource.GENDATA_GetLongName());
    return true;
  }

 private:
  static void Count(TLayerStatistic& S) {
    S.LayerCnt += 3;
    S.succLayerCnt += 2;
    S.ErrLayerCnt += 1;
    S.SubLayerCnt += 1;
    S.ErrSubLayerCnt += 1;
  }
};
