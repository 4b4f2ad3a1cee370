#pragma once
// Import filters of data-sequence text files: the column layout (depth column, first value
// column, decimal separator, reduction factor, one series per value column) and the
// run-time state of one import run.

#include <QString>

#include "objectmodel/Quarlo.Declare.h"

class TG_Quarlo;

enum TImportDataSeqMode : quint8 {
  idsqm_UpdateCurrent = 0,
  idsqm_ErrorWhenExisting = 1,
  idsqm_KeepExisting = 2,
  idsqm_OverwriteExisting = 3,
};

class TGClass_DataSeqImportSerie : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSeqImportSerie, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, SeriesName),
                    (Byte, 2, Decimals, 2))
 public:
  static constexpr quint16 ClassID = 941;

  // Run-time members of one import run (not stored).
  double DepthOffset = 0;
  TG_Quarlo* DataTable = nullptr;  // the target table, not owned
  qint32 RecordCount = 0;
  qint32 CurrentReduction = 0;
  QString ZodezedParamDescription;
  double MaxS = 0, MinS = 0, MinST = 0, MaxST = 0;
  bool FirstWert = true;
  bool LastIstDa = false;
  double LastWert = 0, LastTiefe = 0, PrevWert = 0, PrevTiefe = 0;
  bool SkipImport = false;

  void ResetRuntimeParams();
  // A series added to its collection is named message 1746, a blank and its position + 1.
  void AfterAddCollectionItem() override;
  QString GetUserClassName() override { return SeriesName(); }
  // The text of message 1746, a blank and APosition + 1.
  static QString DefaultSeriesName(int APosition);

 protected:
  TGClass_DataSeqImportSerie() = default;
};

class TGClass_DataSeqImportSeries : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSeqImportSeries, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DataSeqImportSerie))
 public:
  static constexpr quint16 ClassID = 942;
  TGClass_DataSeqImportSerie* Serie(int AIndex) const;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_DataSeqImportSeries() = default;
};

class TGClass_DataSeqImportFilter : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSeqImportFilter, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Descriptor),
                    (String, 2, DisplayName),
                    (Word32, 3, Options),
                    (Bool, 4, IsZodEzed, false),
                    (Int16, 5, DepthColumn, 1),
                    (Int16, 6, DataStart, 2),
                    (String, 7, DecimalDelimiter, QStringLiteral(".")),
                    (Int16, 8, Reduction, 1),
                    (Child, 9, ImportSeries, TGClass_DataSeqImportSeries))
 public:
  static constexpr quint16 ClassID = 939;

  TGClass_DataSeqImportSeries* GetImportSeries() const { return ImportSeries(); }
  // The first character of DecimalDelimiter; code 0 when it is empty.
  QChar DecimalDelimiterC() const;

  int SeriesCount() const;
  // Appends series up to ACount; frees the last ones down to ACount when ACount >= 0.
  void SetSeriesCount(int ACount);
  // Out of range: empty or 0 when read, nothing when written.
  QString GetSeriesName(int AIndex) const;
  void SetSeriesName(int AIndex, const QString& AValue);
  int GetSeriesDecimals(int AIndex) const;
  void SetSeriesDecimals(int AIndex, int AValue);
  void SetAllSeriesDecimals(int AValue);

  void ResetRuntimeParams();
  void ResetReduction();
  void PrepareBasicZodezed();
  // Splits "name, description" series names and numbers equal names (ignoring case).
  void CheckZodezedParamDescription();
  // SeriesNamePrefix + the series' name (an empty name is first set to its default).
  QString BuildSeriesName(TGClass_DataSeqImportSerie* ADataSeqImportSerie);
  // Descriptor "SONDUSER" (ignoring case): the user-defined filter.
  bool IsFreeFilter() const;

  // Run-time members (not stored; ResetRuntimeParams sets them).
  QString ImportFileName;
  QString SeriesNamePrefix;
  qint16 UsedReduction = 1;
  TImportDataSeqMode ImportDataSeqMode = idsqm_ErrorWhenExisting;
  QString ImportCurrentDesc;
  QChar AlternatDecChar = QChar(u' ');
  double RostBaseLine = 0;  // not reset

  void AfterInitClass() override;
  QString GetUserClassName() override { return DisplayName().isEmpty() ? Descriptor() : DisplayName(); }
  bool CollectionCompareItemID(QString& ID) override {
    ID = Descriptor();
    return true;
  }

 protected:
  TGClass_DataSeqImportFilter() = default;
};

class TGClass_DataSeqImportFilters : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSeqImportFilters, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DataSeqImportFilter))
 public:
  static constexpr quint16 ClassID = 940;
  TGClass_DataSeqImportFilter* Filter(int AIndex) const;
  // Without regard to case; nullptr when none.
  TGClass_DataSeqImportFilter* FilterByDescriptor(const QString& ADescriptor) const;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_DataSeqImportFilters() = default;
};
