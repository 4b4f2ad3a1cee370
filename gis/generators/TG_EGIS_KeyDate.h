#pragma once
// The key-date generator: for one measurement parameter, the value every measuring point had
// nearest to a key date within a tolerance of days, as labelled points ("PreviewLayer").
//
// The query is built from a template per database dialect; every name that reaches its text
// is checked first (the tables by the database's prefixing, the parameter as a numeric field
// of the data type and as an SQL name), the key date is a date written by the generator and
// the tolerance is bounded. The rows are read in the UI thread on the map's connection (a
// database connection serves only the thread that opened it); the points are made on the pool
// into the worker's own layer, which the completion puts into the preview.
#include <QDate>
#include <QString>
#include <functional>
#include <memory>

#include "base/Clock.h"
#include "database/QXO_TypesAndConsts.h"
#include "gis/generators/TG_EGIS_Generator.h"

class TGClass_Table;
class TGClass_MeasurementDescription;
class TGClass_MeasurementDataType;

// "The tolerance must lie between 0 and %s days."
inline constexpr quint16 QX_KeyDateToleranceRange = 20412;

// The names a key-date query is made of; each checked before it reaches the text.
struct TEGISKeyDateNames {
  QString LocReg;     // the location register
  QString FilReg;     // the filter register
  QString MesTable;   // the measurement table of the data type
  QString Parameter;  // the parameter's column
};

// The query of the dialect (Access, Oracle, PostgreSQL); empty for another provider. Throws
// EQuarloError 30041 for a name that is no SQL name and 20412 for a tolerance out of range.
// In every dialect a measurement counts when its sample date lies within the tolerance of the
// key date (both ends included); per measuring point the nearest by whole days is taken. Its
// location is the row of its own object, a project stored with a shorter id included (Access
// through the filter register, Oracle and PostgreSQL by the identifiers' object part).
QString EGISKeyDateSQL(TQXO_ProviderType AProvider, const TEGISKeyDateNames& ANames, const QDate& AKeyDate,
                       qint32 ATolerance);

// Where the generator reads: the dialect, the measurement description, the prefixing of system
// tables and the read of a query into a table (its columns taken from the result).
struct TEGISKeyDateSource {
  TQXO_ProviderType Provider = ProviderType_Unknown;
  TGClass_MeasurementDescription* Description = nullptr;
  std::function<QString(const QString& ATabName)> PrefixTabName;
  std::function<void(const QString& ASQL, TGClass_Table& ADest)> Read;
};

class TGClass_EGIS_KeyDateMeasurement : public TGClass_EGIS_GeneratorAbstract {
  QUARLO_CLASS(TGClass_EGIS_KeyDateMeasurement, TGClass_EGIS_GeneratorAbstract)
  QUARLO_PROPERTIES((DateTime, 1, ReferenceDate, Date()), (Int32, 2, Tolerance, 1), (String, 3, ParameterName))
 public:
  static inline const QString PreviewLayerName = QStringLiteral("PreviewLayer");
  static constexpr qint32 MaxTolerance = 36600;

  ~TGClass_EGIS_KeyDateMeasurement() override;
  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 511; }

  QString CanExecuteHint() override;
  void Execute() override;
  bool CanSaveData() override;
  void SaveData(const QString& AFileName) override;
  QString GetSaveDataDescription() override;
  void GetSuggestionSaveFileNames(TFileSuggestions& AList) override;
  QString GetDisplaySettings() override;
  QString GetFinishedMessage() override;

  // The data type name (before the first ":") and the parameter name (after it); both empty
  // without a ":".
  void SplitParameterName(QString& ADataType, QString& AParameter) const;
  // The source: the one given, else the map's database.
  void SetSource(const TEGISKeyDateSource& ASource) { FSource = ASource; FHasSource = true; }
  TGClass_Table* ResultTable() const { return FResultTable.get(); }

 protected:
  TGClass_EGIS_KeyDateMeasurement() = default;

 private:
  TEGISKeyDateSource Source() const;
  QString FExceptionMessage;
  std::shared_ptr<TGClass_Table> FResultTable;
  TEGISKeyDateSource FSource;
  bool FHasSource = false;
};
