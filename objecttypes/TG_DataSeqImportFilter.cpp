/*
 * Keeps the column layout of a text import format and the state of one import run in the same
 * objects. A filter holds a collection of series and reaches them through Serie(), whose nullptr
 * for a bad index spares the indexed getters and setters a range check of their own.
 * ResetRuntimeParams clears the run state of the filter and then of its series, while
 * ResetReduction restarts the value range and the reduction tracking. CheckZodezedParamDescription
 * and BuildSeriesName write to the stored series names, so they change the definition too.
 */
#include "objecttypes/TG_DataSeqImportFilter.h"

#include "base/SysFormat.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 QX_Series = 1746;
constexpr double kBlockStartMin = 1.7e38;
}  // namespace

// ---------------------------------------------------------------------------------------
// Series

QString TGClass_DataSeqImportSerie::DefaultSeriesName(int APosition) {
  return ResStr(QX_Series) + QLatin1Char(' ') + QString::number(APosition + 1);
}

// Leaves MinS, MaxS, FirstWert and LastIstDa alone, as ResetReduction sets those. DataTable is
// only forgotten here; freeing it is up to its owner.
void TGClass_DataSeqImportSerie::ResetRuntimeParams() {
  DepthOffset = 0;
  DataTable = nullptr;
  RecordCount = 0;
  CurrentReduction = 0;
  ZodezedParamDescription.clear();
  SkipImport = false;
}

void TGClass_DataSeqImportSerie::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  // Without a parent the position counts as 0. The third series of a collection has position 2 and
  // gets a name ending in 3; a name set before the series was added is overwritten.
  const int position = ParentQuarlo ? ParentQuarlo->IndexOf(this) : 0;
  SetSeriesName(DefaultSeriesName(position));
}

TGClass_DataSeqImportSerie* TGClass_DataSeqImportSeries::Serie(int AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? ItemAs<TGClass_DataSeqImportSerie>(this, AIndex) : nullptr;
}

void TGClass_DataSeqImportSeries::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_DataSeqImportSerie::StaticClass();
}

// ---------------------------------------------------------------------------------------
// Filter

void TGClass_DataSeqImportFilter::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  ResetRuntimeParams();
}

QChar TGClass_DataSeqImportFilter::DecimalDelimiterC() const {
  const QString d = DecimalDelimiter();
  return d.isEmpty() ? QChar(0) : d.at(0);
}

int TGClass_DataSeqImportFilter::SeriesCount() const { return ImportSeries() ? ImportSeries()->Count() : 0; }

void TGClass_DataSeqImportFilter::SetSeriesCount(int ACount) {
  TGClass_DataSeqImportSeries* series = ImportSeries();
  if (!series) return;
  while (series->Count() < ACount) series->AddClassToCollection(TGClass_DataSeqImportSerie::StaticClass());
  // A negative count has to stop here: Count() > -1 holds even for an empty collection, so the
  // loop below would run on past the last series.
  if (ACount < 0) return;
  while (series->Count() > ACount) series->AtFree(series->Count() - 1);
}

QString TGClass_DataSeqImportFilter::GetSeriesName(int AIndex) const {
  TGClass_DataSeqImportSerie* s = ImportSeries() ? ImportSeries()->Serie(AIndex) : nullptr;
  return s ? s->SeriesName() : QString();
}

void TGClass_DataSeqImportFilter::SetSeriesName(int AIndex, const QString& AValue) {
  if (TGClass_DataSeqImportSerie* s = ImportSeries() ? ImportSeries()->Serie(AIndex) : nullptr) s->SetSeriesName(AValue);
}

int TGClass_DataSeqImportFilter::GetSeriesDecimals(int AIndex) const {
  TGClass_DataSeqImportSerie* s = ImportSeries() ? ImportSeries()->Serie(AIndex) : nullptr;
  return s ? s->Decimals() : 0;
}

// Decimals is stored in one byte, so the value is clamped before the cast: 300 becomes 255, where
// the cast alone would give 44, and -1 becomes 0.
void TGClass_DataSeqImportFilter::SetSeriesDecimals(int AIndex, int AValue) {
  if (TGClass_DataSeqImportSerie* s = ImportSeries() ? ImportSeries()->Serie(AIndex) : nullptr)
    s->SetDecimals(quint8(std::clamp(AValue, 0, 255)));
}

void TGClass_DataSeqImportFilter::SetAllSeriesDecimals(int AValue) {
  for (int i = 0; i < SeriesCount(); ++i) SetSeriesDecimals(i, AValue);
}

void TGClass_DataSeqImportFilter::ResetRuntimeParams() {
  ImportFileName.clear();
  SeriesNamePrefix.clear();
  UsedReduction = 1;
  ImportDataSeqMode = idsqm_ErrorWhenExisting;
  ImportCurrentDesc.clear();
  AlternatDecChar = QChar(u' ');
  if (TGClass_DataSeqImportSeries* series = ImportSeries())
    for (TGClass_DataSeqImportSerie* s : ItemsOf<TGClass_DataSeqImportSerie>(series)) s->ResetRuntimeParams();
}

void TGClass_DataSeqImportFilter::ResetReduction() {
  if (TGClass_DataSeqImportSeries* series = ImportSeries())
    for (TGClass_DataSeqImportSerie* s : ItemsOf<TGClass_DataSeqImportSerie>(series)) {
      // The range starts inverted, with the minimum far above the maximum, so that the first
      // ordinary value compared with both can replace both.
      s->MinS = kBlockStartMin;
      s->MaxS = -kBlockStartMin;
      s->CurrentReduction = 0;
      s->FirstWert = true;
      s->LastIstDa = false;
    }
}

void TGClass_DataSeqImportFilter::PrepareBasicZodezed() {
  SetIsZodEzed(true);
  SetDataStart(4);
  SetDepthColumn(2);
  SetDecimalDelimiter(QStringLiteral("."));
  SetReduction(1);
}

void TGClass_DataSeqImportFilter::CheckZodezedParamDescription() {
  TGClass_DataSeqImportSeries* series = ImportSeries();
  if (!series) return;
  const int n = series->Count();
  // Descriptions are cut off before the numbering below, because names may become equal only then:
  // "qc, a" and "qc, b" both turn into "qc". Only the first comma splits, so "a, b, c" gives the
  // name "a" and the description "b, c".
  for (int i = 0; i < n; ++i) {
    TGClass_DataSeqImportSerie* s = series->Serie(i);
    const QString name = s->SeriesName();
    const qsizetype comma = name.indexOf(QLatin1Char(','));
    if (comma < 0) continue;
    s->ZodezedParamDescription = name.mid(comma + 1).trimmed();
    s->SetSeriesName(name.left(comma).trimmed());
  }
  // The name is copied before any renaming and the series gets its own number last, so later names
  // are compared with the plain text. "qc", "QC", "qc" become "qc (1)", "QC (2)", "qc (3)"; in the
  // following rounds these no longer match each other. A name that occurs once stays bare.
  for (int i = 0; i < n; ++i) {
    TGClass_DataSeqImportSerie* s = series->Serie(i);
    const QString name = s->SeriesName();
    int k = 1;
    for (int j = i + 1; j < n; ++j) {
      TGClass_DataSeqImportSerie* later = series->Serie(j);
      if (later->SeriesName().compare(name, Qt::CaseInsensitive) != 0) continue;
      ++k;
      later->SetSeriesName(later->SeriesName() + QStringLiteral(" (%1)").arg(k));
    }
    if (k > 1) s->SetSeriesName(name + QStringLiteral(" (1)"));
  }
}

QString TGClass_DataSeqImportFilter::BuildSeriesName(TGClass_DataSeqImportSerie* ADataSeqImportSerie) {
  if (!ADataSeqImportSerie) return SeriesNamePrefix;
  // The default is written back to the series, which therefore keeps this name even if its
  // position changes later.
  if (ADataSeqImportSerie->SeriesName().isEmpty()) {
    const int position = ImportSeries() ? ImportSeries()->IndexOf(ADataSeqImportSerie) : -1;
    ADataSeqImportSerie->SetSeriesName(TGClass_DataSeqImportSerie::DefaultSeriesName(position));
  }
  return SeriesNamePrefix + ADataSeqImportSerie->SeriesName();
}

bool TGClass_DataSeqImportFilter::IsFreeFilter() const {
  return Descriptor().compare(QLatin1String("SONDUSER"), Qt::CaseInsensitive) == 0;
}

TGClass_DataSeqImportFilter* TGClass_DataSeqImportFilters::Filter(int AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? ItemAs<TGClass_DataSeqImportFilter>(this, AIndex) : nullptr;
}

TGClass_DataSeqImportFilter* TGClass_DataSeqImportFilters::FilterByDescriptor(const QString& ADescriptor) const {
  for (TGClass_DataSeqImportFilter* f : ItemsOf<TGClass_DataSeqImportFilter>(this))
    if (f->Descriptor().compare(ADescriptor, Qt::CaseInsensitive) == 0) return f;
  return nullptr;
}

void TGClass_DataSeqImportFilters::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_DataSeqImportFilter::StaticClass();
}
