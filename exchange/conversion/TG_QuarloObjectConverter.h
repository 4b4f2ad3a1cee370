#pragma once
// The object converter: a location object that is itself the destination of a conversion.
// The object transfer creates one per source object as a new object of the target type,
// lets it fill its own general data and tables from the source (the object-type
// conversion by table names and types, SEP to SEP3, SEP to DABO) and stores it.
//
// Layer, groundwater, casing and DABO records are written by field position, as the system
// library's structures order their fields; a position beyond a table's fields raises
// QX_ConverterNoFieldAtPosition instead of writing nowhere.

#include <QString>
#include <QStringList>

#include "exchange/conversion/TG_DictCodeTransformer.h"
#include "objects/TG_QuarloObject.h"

class TGClass_ObjectConversion;
class TGClass_ObjectConvertOptions;
class TGClass_SvzCodeTransformer;
namespace layer_conversion {
class TLayerStatistic;
}
using layer_conversion::TLayerStatistic;

inline constexpr quint16 QX_ConverterNoFieldAtPosition = 20400;  // %s table, %d position, %d fields
inline constexpr quint16 QX_ConversionCancelled = 20401;         // %s object
inline constexpr quint16 QX_DrillingDateAfterYear = 20402;       // %s date, %d year
inline constexpr quint16 QX_DaboLineDropped = 20403;             // %d layer, %s line
inline constexpr quint16 QX_MessagesCut = 20404;                 // %s field, %d width
inline constexpr quint16 QX_ConversionNotStored = 20405;         // %s object, %s reason
inline constexpr quint16 QX_DryRunObject = 20406;                // %s object
inline constexpr quint16 QX_DryRunTable = 20407;                 // %s table, %d records, %s fields
inline constexpr quint16 QX_ConversionStored = 20408;            // %s object

// A groundwater picture as the groundwater step reads it: depth, kind, the text after the
// depth (a date) and the index of the layer record that holds its entry.
struct TConverterGWPicture {
  double Depth = 0;
  qint32 Kind = 0;
  QString Text;
  qint32 Layer = 0;
};

class TGClass_QuarloObjectConverter : public TGClass_QuarloObject {
  QUARLO_CLASS(TGClass_QuarloObjectConverter, TGClass_QuarloObject)
 public:
  static constexpr quint16 ClassID = 1237;

  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override { return QStringLiteral("Object converter"); }

  // A copy of ATransformer is held (the caller keeps its own); nullptr: none, and every
  // later table transformation does nothing.
  void CONVERT_InitTransformer(const TGClass_DictCodeTransformer* ATransformer);
  TGClass_DictCodeTransformer* HeldTransformer() const { return FDictTransformer.get(); }
  // The held transformer's dictionaries for ADestination applied record by record (paired
  // by position, up to the shorter table) from ASource. With AQualifiedOnly only
  // dictionaries whose input field carries a table qualifier equal to ASource's descriptor.
  void CONVERT_TransformTable(TGClass_Table* ASource, TGClass_Table* ADestination, bool AQualifiedOnly);

  // The object-type conversion: general data, tables by name, then by table type.
  void CONVERT_ObjectConvert(TGClass_QuarloObject& ASource, const TGClass_ObjectConversion& AConversion);
  // SEP to SEP3 by the source's kind: general data, groundwater, layers, samples, casing,
  // soundings and the table-qualified pass. A transformer must be held.
  void CONVERT_SEPToSEP3(TGClass_QuarloObject& ASource, QStringList& AErrList, TLayerStatistic* AStatistic,
                         const TGClass_ObjectConvertOptions& AOptions, TGClass_SvzCodeTransformer* ASvzTransformer);
  // SEP to DABO: general data, layers (when the "S3PETRO" dictionary is loaded) and well
  // construction.
  void CONVERT_SEPToDABO(TGClass_QuarloObject& ASource, const QStringList& APetroConvList,
                         const QStringList& AGeneseConvList, const QStringList& AStratConvList, QStringList& AErrList,
                         TLayerStatistic* AStatistic);

  // --- steps open to their callers and tests
  // The groundwater records from the pictures of the layer table ALayers into ADestination
  // (appended; with AClearFirst the table's records are removed first).
  static void PlaceGroundWater(TGClass_Table& ALayers, const QList<TConverterGWPicture>& APictures,
                               TGClass_Table& ADestination, bool AClearFirst);
  // The "BZEITA" text of a compact drilling date (yyyymmdd); empty when none is taken. A
  // year after AUpperYear gives an empty text and sets ABeyond.
  static QString DrillingDateText(const QString& ADate, int AUpperYear, bool& ABeyond);
  // One DABO key line into ARecord: written only when every item found a place.
  static bool FillFromDaboLine(const QString& ALine, TGClass_Record& ARecord);
  static void SetColourFields(const QString& AText, TGClass_Record& ARecord);
  static void SetStratigraphyFields(const QString& AText, TGClass_Record& ARecord);
  // The SEP3 code of a pipe material name (exact names); other texts unchanged.
  static QString MaterialCode(const QString& AName);

  // The field index at APosition of ATable's structure; QX_ConverterNoFieldAtPosition when
  // the structure has no field there.
  static int FieldAt(const TGClass_Table& ATable, int APosition);

  // The layer step: the source's layer tables as descriptions of "S3SCHDAT" with their
  // title records (in the source itself for SEP3 sources and GSA sources without a title
  // table). Stops after the layer in hand when a cancel is requested.
  void ConvertLayers(TGClass_QuarloObject& ASource, const QString& AKind, bool ATitles, QStringList& AErrList,
                     TLayerStatistic* AStatistic, const TGClass_ObjectConvertOptions& AOptions,
                     TGClass_SvzCodeTransformer* ASvzTransformer);
  // The message block of the object: heading with the names, underline and the lines.
  void ReportMessages(QStringList& AErrList, const QStringList& AMessages) const;

  QString Sep3ShortName() const { return FSep3ShortName; }
  QString Sep3LocName() const { return FSep3LocName; }

 private:
  void TransformInto(TGClass_QuarloObject& ASource, const QString& ASourceTable, const QString& ADestination);
  void CopyAndTransform(TGClass_QuarloObject& ASource, const QString& ASourceTable, const QString& ADestination,
                        const QStringList* ARenames = nullptr);
  void ConvertTableType(TGClass_QuarloObject& ASource, const TGClass_ObjectConversion& AConversion, quint16 ASourceType,
                        const QStringList& AFilled, quint16 ADestinationType);
  void GeneralData(TGClass_QuarloObject& ASource, QStringList& AMessages);
  void GeneralDataSH(TGClass_QuarloObject& ASource);
  void RestWaterLevel(TGClass_QuarloObject& ASource);
  void GeneralDataMVP(TGClass_QuarloObject& ASource);
  void ConvertGroundWater(TGClass_QuarloObject& ASource, const QString& AKind);
  void ConvertSamples(TGClass_QuarloObject& ASource, const QString& AKind);
  void ConvertCasing(TGClass_QuarloObject& ASource, const QString& AKind);
  void ConvertSoundings(TGClass_QuarloObject& ASource, const QString& AKind);
  void TransformQualifiedTables(TGClass_QuarloObject& ASource);
  void DaboGeneralData(TGClass_QuarloObject& ASource);
  void DaboLayers(TGClass_QuarloObject& ASource, const QStringList& APetro, const QStringList& AGenese,
                  const QStringList& AStrat, QStringList& AMessages, TLayerStatistic* AStatistic);
  void DaboWellTables(TGClass_QuarloObject& ASource);

  friend class TLayerPass;
  QString FSep3ShortName;
  QString FSep3LocName;
  TQuarloPtr<TGClass_DictCodeTransformer> FDictTransformer;
};

// The source kind of an object type for the SEP-to-SEP3 conversion: "SEP1", "SENBL", "SH",
// "MVP", "GSA", "LGRB", "SEP3"; empty for any other type.
QString SEP3SourceKind(const QString& AObjectType);
