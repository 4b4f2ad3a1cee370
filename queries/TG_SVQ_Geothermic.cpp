/*
 * Finds the legend range for a value, validates geothermal settings, builds the depth intervals of
 * a log and takes over the parameters of a site evaluation. PrepareIntervalls has to run first: it
 * fills the interval list whose covered depths AddPart widens and IsHelpFullObject then reads.
 * InitParameters works in two stages, checking names, files and distances against the rules it is
 * given before it sets a property. The coordinate converter is the one piece of process-wide state
 * and should be installed before InitParameters is called, since a point is converted only there.
 */
#include "queries/TG_SVQ_Geothermic.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/EXT_EXC.h"
#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "base/Quarlo.IOUtils.h"
#include "base/SysErrors.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableStructure.h"

namespace {
// Both messages take the parameter key first; the second argument is the object type here and the
// refused value for a file.
constexpr quint16 QX_VIRAFieldRefused = 19721;
constexpr quint16 QX_VIRAFileRefused = 19722;

// The function-local static is built on first use, so a converter can be installed even during
// static initialization. Until then the empty std::function tests false and InitParameters skips
// the conversion.
TVIRACoordinateConverter& Converter() {
  static TVIRACoordinateConverter converter;
  return converter;
}

// A number with comma or point as decimal sign; NaN when the text is none.
double ReadNumber(const QString& AText) {
  double v = 0;
  // Both "12,5" and "12.5" give 12.5. Callers have to test for NaN, as there is no other sign of
  // failure.
  return TryTextToFloat(AText.trimmed().replace(u',', u'.'), v) ? v : std::numeric_limits<double>::quiet_NaN();
}

bool ReadInt(const QString& AText, qint32& AValue) { return TryStrToIntText(AText.trimmed(), AValue); }

// Less by the tolerant comparison.
bool Less(double a, double b) { return CompareFloatNaN(a, b) < 0; }

QString NumberText(double v) { return FloatToStrDot(v); }
}  // namespace

// ---------------------------------------------------------------------------------------
// Range legends

bool TGClass_RangeLegendItem::HoldsValue(double Value) const {
  // With the default states the lower bound belongs to the range and the upper one does not. For
  // neighbouring ranges 10 to 20 and 20 to 30 the value 20 therefore falls only into the second.
  const int lo = CompareFloatNaN(Value, MinValue());
  const int hi = CompareFloatNaN(Value, MaxValue());
  if (MinState() == trltc_notEqual && lo <= 0) return false;
  if (MinState() == trltc_Equal && lo < 0) return false;
  // A value that is not a number lies below every bound, so an upper bound alone admits it.
  if (MaxState() == trltc_notEqual && hi >= 0) return false;
  if (MaxState() == trltc_Equal && hi > 0) return false;
  return true;
}

// A range from 10 inclusive to 20 exclusive reads ">= 10", the joining word from the resources,
// then "< 20". A side whose state is trltc_no is left out together with the joining word.
QString TGClass_RangeLegendItem::GetUserClassName() {
  QString lower, upper;
  if (MinState() != trltc_no)
    lower = QString(MinState() == trltc_notEqual ? QStringLiteral(">") : QStringLiteral(">=")) + u' ' + NumberText(MinValue());
  if (MaxState() != trltc_no)
    upper = QString(MaxState() == trltc_notEqual ? QStringLiteral("<") : QStringLiteral("<=")) + u' ' + NumberText(MaxValue());
  if (!lower.isEmpty() && !upper.isEmpty()) return lower + QStringLiteral("  ") + ResStr(2402) + QStringLiteral("  ") + upper;
  return lower.isEmpty() ? upper : lower;
}

bool TGClass_RangeLegendItem::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (!TG_Quarlo::ClassIsValid(AClass, ValidInfo)) return false;
  if (MinState() == trltc_no && MaxState() == trltc_no) return SVQFail(ValidInfo, 2281);
  // Bounds that are equal within the tolerance are refused whatever their states, so a range for
  // one single value cannot be entered, even with both ends inclusive.
  if (MinState() != trltc_no && MaxState() != trltc_no && CompareFloatNaN(MinValue(), MaxValue()) == 0)
    return SVQFail(ValidInfo, 2281);
  return true;
}

TGClass_RangeLegendItem* TGClass_RangeLegendItems::FindLegendItem(double Value) const {
  // The first match in list order wins, so the order of the items decides where ranges overlap.
  for (TGClass_RangeLegendItem* item : ItemsOf<TGClass_RangeLegendItem>(this))
    if (item->HoldsValue(Value)) return item;
  return nullptr;
}

TGClass_GraphicSign* TGClass_RangeLegendItems::FindLegendSign(double Value) const {
  // Null means that no range holds the value or that the item found has no sign; callers cannot
  // tell the two apart.
  TGClass_RangeLegendItem* item = FindLegendItem(Value);
  return item ? item->Sign() : nullptr;
}

QString TGClass_RangeLegendItems::GetUserClassName() { return ResStr(1335); }
void TGClass_RangeLegendItems::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  SVQFillCollectionInfo(CollectionOptions, TGClass_RangeLegendItem::StaticClass());
}

// ---------------------------------------------------------------------------------------
// Geothermal settings

void TGClass_SVQ_Geothermic::InitHelp() {
  SetHelpClassID(6681);
  InputProperties()->SetHelpClassID(6713);
  Legend()->SetHelpClassID(6716);
}

QString TGClass_SVQ_Geothermic::GetUserClassName() {
  if (GeothermicName().isEmpty()) return ResStr(3469);
  return GeothermicName() + QStringLiteral(" [") + QString::number(GeothermicID()) + u']';
}

void TGClass_SVQ_Geothermic::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  SVQAssignFreeID(this, false);
}

bool TGClass_SVQ_Geothermic::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (!TG_Quarlo::ClassIsValid(AClass, ValidInfo)) return false;
  if (GeothermicName().isEmpty()) return SVQFail(ValidInfo, 1643);
  if (BasisID() == 0) return SVQFail(ValidInfo, 2257);
  // Each of the three formulas is required, because the position to the groundwater may differ, or
  // be unknown, from layer to layer.
  if (ExpressionWithoutWater().isEmpty() || ExpressionWithWater().isEmpty() || ExpressionUnknownWater().isEmpty())
    return SVQFail(ValidInfo, 2260);
  return true;
}

void TGClass_SVQ_Geothermics::GetOperationList(TStrings& List) const {
  // Entries are appended; the list is not cleared first.
  for (const TGClass_SVQ_Geothermic* g : ItemsOf<TGClass_SVQ_Geothermic>(this))
    List.Add(g->GeothermicName() + QStringLiteral(" [") + QString::number(g->GeothermicID()) + u']');
}
QString TGClass_SVQ_Geothermics::GetUserClassName() { return ResStr(2153); }
void TGClass_SVQ_Geothermics::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  SVQFillCollectionInfo(CollectionOptions, TGClass_SVQ_Geothermic::StaticClass());
}

// ---------------------------------------------------------------------------------------
// Intervals and presentation options

bool TGeothermicIntervall::Complete() const { return !(Less(HG, MinDepth) || Less(MaxDepth, LG)); }

// The constructor sets MinDepth to the lower end and MaxDepth to the upper end, so the first part
// replaces both. For the interval 0 to 40, a part 0 to 10 with value 50 and a part 10 to 40 with
// value 60 give SummeEntzug 500 + 1800 = 2300 and SummeMaecht 40, hence a weighted mean of 57.5.
// Only the outermost depths are tracked; SummeMaecht shows how much between them was really
// counted.
void TGeothermicIntervall::AddPart(double A, double B, double V) {
  SummeEntzug += V * (B - A);
  SummeMaecht += B - A;
  MinDepth = std::min(MinDepth, A);
  MaxDepth = std::max(MaxDepth, B);
}

void TGClass_LogLayerQueryGeothermic::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FCalcIntervalls.FreeAll();
}

void TGClass_LogLayerQueryGeothermic::FreeRuntime() {
  FCalcIntervalls.FreeAll();
  TG_Quarlo::FreeRuntime();
}

QString TGClass_LogLayerQueryGeothermic::GetUserClassName() { return ResStr(3167); }

bool TGClass_LogLayerQueryGeothermic::PrepareIntervalls() {
  // Starting from an empty list lets the method run again after the options change. Pointers to
  // earlier intervals become invalid here.
  FCalcIntervalls.FreeAll();
  switch (GeothermicDisplay()) {
    case lqgtd_Intervalls: {
      double previous = 0;
      // The comma separates entries, so a fraction needs a point: "12,5" is read as 12 and then 5,
      // and the 5 is dropped because it is not deeper than 12.
      for (const QString& part : Intervalls().split(u',')) {
        const QString item = part.trimmed();
        if (item.isEmpty()) continue;
        const double depth = ReadNumber(item);
        // Unreadable and non-increasing entries are skipped without moving the start of the next
        // interval. "40,30,50" gives 0 to 40 and 40 to 50.
        if (std::isnan(depth) || !Less(previous, depth)) continue;
        FCalcIntervalls.Add(new TGeothermicIntervall(previous, depth));
        previous = depth;
      }
      break;
    }
    case lqgtd_SingleLog:
      if (EndDepth() > 0) FCalcIntervalls.Add(new TGeothermicIntervall(0, EndDepth()));
      break;
    // The layer display needs no intervals, so a false result is normal there and does not signal
    // bad input.
    default: break;
  }
  return FCalcIntervalls.Count() > 0;
}

// Tells whether a depth range could fill a gap at the top or bottom of some interval. With 40 to
// 50 covered from 42 down, the gap is 40 to 42 and a range 0 to 41 helps. An interval without
// parts counts as one whole gap because its MinDepth still equals LG.
bool TGClass_LogLayerQueryGeothermic::IsHelpFullObject(double AbdBereichVon, double AbdBereichBis) const {
  double lo = 0, hi = 0;
  for (const TGeothermicIntervall* i : FCalcIntervalls.List()) {
    if (Less(i->HG, i->MinDepth) && IntervalOverlap(i->HG, i->MinDepth, AbdBereichVon, AbdBereichBis, lo, hi))
      return true;
    if (Less(i->MaxDepth, i->LG) && IntervalOverlap(i->MaxDepth, i->LG, AbdBereichVon, AbdBereichBis, lo, hi))
      return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------
// Site evaluation parameters

void SetVIRACoordinateConverter(TVIRACoordinateConverter AConverter) { Converter() = std::move(AConverter); }

std::function<bool(const QString&, const QString&, const QString&)> VIRATableFieldLookUp(
    const TGClass_ObjectTypeDefinitions* ADefinitions) {
  return [ADefinitions](const QString& AObjectType, const QString& ATable, const QString& AField) {
    if (!ADefinitions) return false;
    TGClass_TableStructure* s = nullptr;
    if (ATable.isEmpty())
      s = ADefinitions->GetLayerQueryTableStructure(AObjectType);
    else {
      // The core tables are searched before the data tables, so a core table wins if both carry
      // the name.
      s = ADefinitions->FindObjectTypeCoreStructure(AObjectType, ATable);
      if (!s) s = ADefinitions->FindObjectTypeDataStructure(AObjectType, ATable);
    }
    if (!s) return false;
    return AField.isEmpty() || (s->FieldDefs() && s->FieldDefs()->FindFieldIndex(AField) >= 0);
  };
}

namespace {
// A name that goes into SQL: letters, digits and "_", not starting with a digit.
bool IsPlainName(const QString& AName) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return re.match(AName).hasMatch();
}

void RefuseField(const QString& AKey, const QString& AObjectType) {
  throw EQuarloError::CreateResFmt(QX_VIRAFieldRefused, {AKey, AObjectType});
}

// The full file name of a file parameter; empty stays empty. The stored layout's own value
// (not FromRequest) names its file as written: an absolute name as it is, a relative one in
// the first data folder that holds it (else the last). A value of a request is only a
// relative name without ".." inside the data folders.
QString CheckedFile(const QString& AKey, const QString& AValue, const TVIRAParameterRules& Rules) {
  if (AValue.isEmpty()) return AValue;
  // The root macro names the program's data folder: a name written with it is absolute.
  const QString value = ReplaceRootMacro(AValue).replace(u'\\', u'/');
  // Whole path segments are compared with ".." below, so a file name such as "a..b" is not
  // mistaken for a step upwards.
  const QStringList parts = value.split(u'/');
  // The extra tests recognize a leading slash and a drive letter on every platform, also where
  // QDir would take "C:/x" for a relative name.
  const bool absolute = QDir::isAbsolutePath(value) || value.startsWith(u'/') ||
                        (value.size() > 1 && value.at(1) == u':');
  if (!Rules.FromRequest) {
    if (absolute || Rules.DataFolders.isEmpty()) return QDir::cleanPath(value);
    for (const QString& folder : Rules.DataFolders) {
      const QString full = QDir::cleanPath(QString(folder).replace(u'\\', u'/') + u'/' + value);
      // The address comparison finds the last folder only because the loop variable is a reference
      // into the list; a copy would never match. The last folder always returns, so stored values
      // do not get past this loop.
      if (QFileInfo::exists(full) || &folder == &Rules.DataFolders.last()) return full;
    }
  }
  if (parts.contains(QStringLiteral("..")) || (absolute && Rules.FromRequest) || Rules.DataFolders.isEmpty())
    throw EQuarloError::CreateResFmt(QX_VIRAFileRefused, {AKey, AValue});
  for (const QString& folder : Rules.DataFolders) {
    const QString root = QDir::cleanPath(QString(folder).replace(u'\\', u'/'));
    if (root.isEmpty()) continue;
    const QString full = QDir::cleanPath(absolute ? value : root + u'/' + value);
    // The slash after the root keeps "/data2/x" from matching the folder "/data". A value of "."
    // cleans to the root itself and is refused as well.
    if (full.startsWith(root + u'/', Qt::CaseInsensitive)) {
      if (!absolute && !QFileInfo::exists(full) && &folder != &Rules.DataFolders.last()) continue;
      return full;
    }
  }
  throw EQuarloError::CreateResFmt(QX_VIRAFileRefused, {AKey, AValue});
}
}  // namespace

void TGClass_VIRAGeothermic::InitParameters(const TStringList& Parameters, const TVIRAParameterRules& Rules) {
  const auto value = [&](const char* AKey) { return Parameters.Values(QString::fromLatin1(AKey)); };
  // Everything is read and checked first; the properties change only for an admitted list.
  const QString objectType = value("ObjectTypeDescriptor");
  const QString depthField = value("DepthField");
  const QString table = value("SearchTable");
  const QString xField = value("SearchXField");
  const QString yField = value("SearchYField");
  // An empty field asks for the table alone, an empty table for the layer table of the object
  // type. The name pattern is tested before the lookup, and without a lookup function nothing is
  // admitted.
  const auto admitted = [&](const QString& ATable, const QString& AField) {
    return IsPlainName(AField.isEmpty() ? ATable : AField) && (ATable.isEmpty() || IsPlainName(ATable)) &&
           Rules.HasTableField && Rules.HasTableField(objectType, ATable, AField);
  };
  if (!table.isEmpty() && !admitted(table, QString())) RefuseField(QStringLiteral("SearchTable"), objectType);
  // A search field without a table is refused first, because admitted would otherwise look for it
  // in the layer table.
  if (!xField.isEmpty() && (table.isEmpty() || !admitted(table, xField)))
    RefuseField(QStringLiteral("SearchXField"), objectType);
  if (!yField.isEmpty() && (table.isEmpty() || !admitted(table, yField)))
    RefuseField(QStringLiteral("SearchYField"), objectType);
  if (!depthField.isEmpty() && !admitted(QString(), depthField)) RefuseField(QStringLiteral("DepthField"), objectType);
  const QString legendFile = CheckedFile(QStringLiteral("LegendFile"), value("LegendFile"), Rules);
  const QString dgmFile = CheckedFile(QStringLiteral("DGMFile"), value("DGMFile"), Rules);
  const QString geolPosShape = CheckedFile(QStringLiteral("GeolPosShape"), value("GeolPosShape"), Rules);
  QList<qint32> distances;
  for (const QString& part : value("CalculationDistances").split(u',')) {
    const QString item = part.trimmed();
    if (item.isEmpty()) continue;
    qint32 d = 0;
    if (!ReadInt(item, d)) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(item));
    distances << d;
  }
  // MaxDistance reads the last entry, so the order matters: "500,100,2000" is stored as 100, 500,
  // 2000. An empty list becomes the single distance 2000.
  std::sort(distances.begin(), distances.end());
  if (distances.isEmpty()) distances << 2000;

  SetObjectTypeDescriptor(objectType);
  SetDepthField(depthField);
  SetSearchTable(table);
  SetSearchXField(xField);
  SetSearchYField(yField);
  double x = ReadNumber(value("SearchX"));
  double y = ReadNumber(value("SearchY"));
  qint32 source = 0, dest = 0;
  if (ReadInt(value("SourceEPSG"), source) && ReadInt(value("DestEPSG"), dest) && Converter()) {
    // The converter works on copies, so one that changes its arguments and then reports failure
    // leaves the point as given.
    double cx = x, cy = y;
    if (Converter()(source, dest, cx, cy)) {
      x = cx;
      y = cy;
    }
  }
  SetSearchX(x);
  SetSearchY(y);
  // The condition is free SQL text that the name checks cannot cover, so a request gets the stored
  // one and its own value is ignored.
  SetSearchCondition(Rules.FromRequest ? Rules.StoredSearchCondition : value("SearchCondition"));
  CalculationDistances()->FreeAll();
  for (qint32 d : distances) CalculationDistances()->AddID(quint32(d));
  SetDepthIntervals(value("DepthIntervals"));
  SetLegendFile(legendFile);
  qint32 n = 0;
  // A missing or unreadable number keeps the property's present value. The site plan flag below is
  // set by 1 and cleared by any other integer.
  if (ReadInt(value("WLFLegendID"), n)) SetWLFLegendID(n);
  if (ReadInt(value("DISLegendID"), n)) SetDISLegendID(n);
  SetGeolPosShape(geolPosShape);
  SetGeolPosField(value("GeolPosField"));
  SetDGMFile(dgmFile);
  if (ReadInt(value("CreateSitePlan"), n)) SetCreateSitePlan(n == 1);
}

qint32 TGClass_VIRAGeothermic::MaxDistance() const {
  const TGClass_IDList* list = CalculationDistances();
  // Relies on the ascending order made by InitParameters; an empty list gives 0.
  return list->Count() == 0 ? 0 : qint32(list->GetID(list->Count() - 1));
}
