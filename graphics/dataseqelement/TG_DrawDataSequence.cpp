/*
 * Loads the series of a data-sequence element, turns their records into pictures (depth sections
 * from HG down to LG with a value) and draws them as curves, bars, tables or symbols against a
 * depth axis. CreateElementPictures loads and prepares the pictures, CalcDraw lays the element out
 * with the master serie cached, and DrawToDevice paints when CalcOK is set. While drawing,
 * TDrawState carries device, scale and depth range and TArea the rectangle and axis; FArea,
 * FHorScale and FValueMap hold the mapping of the serie in work. Depth arrays kept between
 * calculations are matched to their pictures by a mark, so in-place changes must be announced with
 * PicturesChanged.
 */
#include "graphics/dataseqelement/TG_DrawDataSequence.h"
#include "base/Codes.h"
#include "graphics/elements/TG_QVSelectorList.h"

#include <QScopeGuard>
#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.TextMacros.h"
#include "base/StringList.h"
#include "base/SysFormat.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/charts/TG_MesdataInvidList.h"
#include "graphics/charts/TG_QXChart.h"
#include "graphics/charts/TG_QXChartConfigs.h"
#include "graphics/dataseqelement/Quarlo.QVRangeSelector.h"
#include "graphics/elements/TG_CurveArea.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/pages/QL_OBJ.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/primitives/TG_SymbolDraw.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectdata/TG_QuarloObjectGraphics.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_Selectors.h"
#include "platform/DeviceContext.h"
#include "project/TG_Database.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

using SV_GraphicPics::TSVO_DataSeqPic;
using SV_GraphicPics::TSVO_DataSeqPics;
using SV_GraphicPics::TSVO_DataSeqRangeInfo;

namespace {
// The colours are written blue, green, red from the high byte down, so 0xFF0000 has only its blue
// part set and 0x0000FF only its red part.
constexpr TColorRef kNoObjectFrame = 0xFF0000;       // blue
constexpr TColorRef kNothingFoundFrame = 0xFF00FF;   // magenta
constexpr TColorRef kNotCalculatedFrame = 0x0000FF;  // red
constexpr TColorRef kHighlight = 0x0000FF;           // red
// The bound is 2^30 - 1. Two coordinates at the bound add up to 2147483646, which still fits a
// qint32, so sums such as the mirroring of a point do not overflow.
constexpr qint32 kClampX = 1073741823;

// Gives the longer of the two tick lengths, with a missing axis or tick counting as 0. Layout and
// drawing both use it to keep labels and leader lines clear of the ticks, so the two have to go on
// using the same measure.
qint32 MaxTick(const TGClass_Axis* A) {
  if (!A) return 0;
  const qint32 m = A->MainTick() ? A->MainTick()->TickLength() : 0;
  const qint32 h = A->HelpTick() ? A->HelpTick()->TickLength() : 0;
  return std::max(m, h);
}

// Accepts the loaded wrapper as well as the object itself, since both reach this class as
// TG_Quarlo. A null input gives null, and a wrapper may hold a null LoadedObject, so callers check
// the result before using it.
TGClass_QuarloObject* ObjectOf(TG_Quarlo* ALoaded) {
  auto* loaded = dynamic_cast<TGClass_LoadedQuarloObject*>(ALoaded);
  if (loaded) return loaded->LoadedObject;
  return dynamic_cast<TGClass_QuarloObject*>(ALoaded);
}

// Clamps while the value is still a double, because converting an out-of-range double to an
// integer is undefined in C++. Halves go away from zero (2.5 gives 3, -2.5 gives -3), and NaN or
// infinity gives 0.
qint32 RoundI(double V) {
  if (!std::isfinite(V)) return 0;
  return qint32(std::clamp(std::round(V), -double(kClampX), double(kClampX)));
}

// std::round(N / D) (the nearest whole number, halves away from zero) found from N * R, where
// R is 1 / D rounded: the product lies within 4 units of its last place of the quotient, so
// the two round alike unless the product lies that near a half. False there and for a product
// that is no number or not below 1e9 in size: the caller divides. Away from the halves the
// nearest whole number is the same whichever way halves go, so it is taken by adding and
// taking away 1.5 * 2^52 (no branch, no call).
inline bool RoundedQuotient(double N, double R, double& Out) {
  // With N = 7 and D = 4, R is 0.25 and q is 1.75: the nearest whole number is 2, the distance to
  // the half is 0.25, and 2 is handed out. With N = 7 and D = 2, q is 3.5 and lies on the half, so
  // the answer is false and the caller has to divide.
  const double q = N * R;
  // The comparison is negated because every ordered comparison with NaN is false; written as
  // abs(q) >= 1e9 it would let NaN through.
  if (!(std::abs(q) < 1e9)) return false;
  constexpr double kShift = 6755399441055744.0;
  // Doubles between 2^52 and 2^53 lie exactly 1 apart, so the addition itself rounds q to a whole
  // number and the subtraction takes the shift off again. This depends on the default rounding
  // mode and on the expression being evaluated as written; a compiler option that lets
  // floating-point terms be reordered would turn it into q.
  const double nearest = (q + kShift) - kShift;
  // q - nearest is exact: its distance to the half between the two whole numbers around q.
  if (0.5 - std::abs(q - nearest) <= 1e-15 * std::abs(q)) return false;
  Out = nearest;
  return true;
}
}  // namespace

// ---- model and names ---------------------------------------------------------------------

void TGClass_DrawDataSequence::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  // A starting height only: CalculateBasePY replaces it with the measured height of the captions,
  // and DrawSerieCaption uses it as the height of the text box.
  CaptionPlaceHigh = 20;
  FLegendItems = TGClass_LegendItems::CreateRoot();
  FFlexPages = std::make_unique<TFlexPages>();
  FStatisticMasterSV = nullptr;
  SelectedMFrameObjectID.clear();
}

// Releases the run-time objects of this class before the base class clears its own.
// CALC_GetPageCount and LEGEND_FinalCalculation test these pointers, so a late call finds null and
// not a dangling object.
void TGClass_DrawDataSequence::FreeRuntime() {
  FLegendItems.reset();
  FFlexPages.reset();
  TGClass_GraphicElementar::FreeRuntime();
}

void TGClass_DrawDataSequence::AfterInitClass() {
  TGClass_GraphicElementar::AfterInitClass();
  if (Basic()) Basic()->SetIdentKind(QLOT_DrawDataSequence);
}

void TGClass_DrawDataSequence::InitHelp() {
  TGClass_GraphicElementar::InitHelp();
  SetHelpClassID(1372);
  if (Basic()) Basic()->SetHelpClassID(1374);
}

// The name given to the element wins, and the general text 1066 stands in when it is empty. A
// master gets its suffix in both cases, so it can be told from the other elements of its group.
QString TGClass_DrawDataSequence::GetUserClassName() {
  QString name = Basic() ? Basic()->ElementName() : QString();
  if (name.isEmpty()) name = ResStr(1066);
  if (IsMaster) name += QLatin1Char(' ') + ResStr(1082);
  return name;
}

QString TGClass_DrawDataSequence::GetObjName() {
  return IsMaster ? ResStr(1066) + QLatin1Char(' ') + ResStr(1082) : ResStr(1066);
}

TG_Quarlo* TGClass_DrawDataSequence::TreeViewUI_DefaultClass() {
  return FindParentClassChild(TGClass_ScaleParams::StaticClass());
}

QString TGClass_DrawDataSequence::GetEmptyParameterTVName() {
  return QLatin1Char('(') + ResStr(1038) + QLatin1Char(')');
}

// The first serie with a chart legend decides the link name, so a second serie linked to another
// chart is not reported here. Link_IsLinkedTo in contrast passes its question on to the series
// collection.
QString TGClass_DrawDataSequence::GetLink_LinkToName() {
  if (Series())
    for (TGClass_DataSeqSerie* s : Series()->Series())
      if (s->UseChartLegend()) return s->Graphic()->Curve()->CurveLegend()->ChartName();
  return {};
}

bool TGClass_DrawDataSequence::Link_IsLinkedTo(const QString& ALinkToName) {
  return !ALinkToName.isEmpty() && Series() && Series()->IsLinkedTo(ALinkToName);
}

// A problem of the element's own is reported only when a first frame object exists and the
// calculation failed. The missing master serie is tested ahead of the error codes, so it wins over
// whatever CalcError holds. A code without a branch leaves the information as
// GetProblemInfoFrameObjects set it.
void TGClass_DrawDataSequence::GetProblemInfo(TQL_ProblemInfo& ProblemInfo) {
  GetProblemInfoFrameObjects(ProblemInfo);
  if (!DATA_GetObject(0) || CalcOK) return;
  if (!Series() || !Series()->GetMasterSerie() || CalcError == kErrNoSeries) {
    ProblemInfo.ProblemMsg = 1306;
    ProblemInfo.SolutionMsg = 0;
  } else if (CalcError == 2) {
    ProblemInfo.ProblemMsg = 1307;
    ProblemInfo.SolutionMsg = 1188;
  } else if (CalcError == 8) {
    ProblemInfo.ProblemMsg = 1308;
    ProblemInfo.SolutionMsg = 1309;
  } else if (CalcError == kErrWidth) {
    ProblemInfo.ProblemMsg = 1310;
    ProblemInfo.SolutionMsg = 1311;
  }
}

TIntRect TGClass_DrawDataSequence::CalculateScreenRefreshRectangle() {
  TIntRect r = TGClass_GraphicElementar::CalculateScreenRefreshRectangle();
  TGClass_DataSeqSeriesOptions* o = SeriesOptions();
  if (o && o->ParameterAxisEachSerie() && Series()) {
    // Separate value axes are drawn at their YDrawOffset from the curve area, and a negative
    // offset can put them above the element. The search starts at 0, so positive offsets change
    // nothing: offsets of -40, 25 and -70 give -70, and a top of 200 becomes 130. Without this,
    // parts of those axes would stay on the screen unrefreshed.
    qint32 lowest = 0;
    for (TGClass_DataSeqSerie* s : Series()->Series())
      if (s->DrawSeparateParamAxis()) lowest = std::min<qint32>(lowest, s->ParamAxisSerie()->YDrawOffset());
    r.Top += lowest;
  }
  ScreenRefreshRectangle = r;
  return r;
}

void TGClass_DrawDataSequence::LoadSgnSymTabs(const QString& ChangeQUARDEF) {
  if (SOParams()) SOParams()->LoadSgnSymTabs(ChangeQUARDEF);
}

// Refuses the deletion while a serie is still inside its colour legend calculation, which works on
// that serie and its pictures.
bool TGClass_DrawDataSequence::BeforeUserDelete() {
  if (Series())
    for (TGClass_DataSeqSerie* s : Series()->Series())
      if (s->InCalculateSeriesLegend()) return false;
  return true;
}

// ---- loading -------------------------------------------------------------------------------

void TGClass_DrawDataSequence::ClearElementPictures() {
  // The kept depth arrays are copies of the pictures' values, so they go together with the
  // pictures.
  if (Series()) Series()->ClearSeriesPictures();
  FCachedDepths.Drop();
}

// True as soon as one serie, by its first parameter or by a link that is in use, names a sequence
// registered at the object. LoadSerieSourceTable asks this before it has sequence data checked and
// loaded, so objects without such sequences skip that step.
bool TGClass_DrawDataSequence::UseLocSondData(TGClass_QuarloObject* AQuarloObject) const {
  if (!AQuarloObject || !Series()) return false;
  for (TGClass_DataSeqSerie* s : Series()->Series()) {
    if (AQuarloObject->DATASEQ_IsRegistered(s->GetFinalFirstParamName(AQuarloObject))) return true;
    const TGClass_DataSeqLink* l = s->Graphic() ? s->Graphic()->Link() : nullptr;
    if (l && l->HasUseFullLink() && AQuarloObject->DATASEQ_IsRegistered(s->GetFinalSecondParamName(AQuarloObject)))
      return true;
  }
  return false;
}

// Rebuilds the pictures in a fixed order: load every serie, find the depth range over all of them,
// make and adapt the pictures of each object, then apply what needs all series at once. Loading
// and picture making are two separate loops because the range, and the depth given to general
// data, are only known after the last serie has been loaded.
void TGClass_DrawDataSequence::CreateElementPictures() {
  if (!Series()) return;
  for (TGClass_DataSeqSerie* s : Series()->Series())
    if (s->InCalculateSeriesLegend()) return;  // a colour legend pass is still running
  Series()->ClearSeriesPictures();
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale) return;
  // Runs before the test for objects, so the series have the common value scale even when the
  // element ends up without data.
  ParamAxisChange();
  if (GetDATA_ObjectCount() == 0) return;
  // The progress window ("Object properties", "Recalculation") while the series load.
  TProgressScope progress(quint16(1098), Series()->SerieCount());
  TProgressScope::Step(quint16(1494));
  for (TGClass_DataSeqSerie* s : Series()->Series()) {
    s->ClearPictures();
    LoadSerieData(s);
  }
  double minDepth = 0, maxDepth = 0;
  Series()->CalculateMinMaxDepth(minDepth, maxDepth);
  // Limits in the wrong order count as nothing loaded, and the scale's range is then left as it
  // was.
  const bool loaded = minDepth <= maxDepth;
  // The scale takes over the depths found, and the automatic range is switched off because it
  // would otherwise replace them. Data that begins above depth 0 leaves the scale alone.
  if (scale->StartOnDataSequence() && loaded && minDepth >= 0) {
    scale->SetRangeFrom(minDepth);
    scale->SetRangeTo(maxDepth);
    scale->SetAutoRange(false);
  }
  // The object the statistics refer to is looked up lazily and kept. It is forgotten here because
  // the frame's first object may be another one by now; AddGroundUnitData and GetSVMinMaxDepth
  // look it up again.
  FStatisticMasterSV = nullptr;
  // Read after the block above, so a range just taken from the data is no longer automatic, unless
  // the scale uses user breaks.
  const bool autoRange = scale->UserBreak() || scale->AutoRange();
  TGClass_DataSeqSeriesExtOptions* ext = SOParams()->SeriesExtOptions();
  for (TGClass_DataSeqSerie* s : Series()->Series()) {
    TDataSequenceSeriesData* data = s->SeriesData();
    // A serie bound to one object uses only its first entry, and a serie over all frame objects
    // uses every entry. With no entry at all the loop does not run.
    const qsizetype n = s->ShowAllMFrameObjects() ? data->ObjectData.Count() : std::min<qsizetype>(1, data->ObjectData.Count());
    for (qsizetype i = 0; i < n; ++i) {
      TDataSequenceObjectData* d = data->ObjectData.At(i);
      // Must come before CalcSONPic, which makes the pictures from this object's data; the depth
      // passed is the greatest one over all series.
      if (s->IsBasedOnGeneralData()) d->SetGeneralDataMaxDepth(maxDepth);
      // Gaps are handled only when pictures were made. Without the extended options the curve is
      // not cut and the distance passed is 1.0.
      if (s->CalcSONPic(*d, scale->RangeFinalFrom(), scale->RangeFinalTo(), autoRange))
        s->SchneideLeerStellen(&d->SONPics, ext && ext->CutCurve(), ext ? ext->CutCurveDistance() : 1.0);
      // The colour legend works on the master pictures, so one call for the first object is
      // enough. It runs before the angle and scale corrections and therefore sees the depths as
      // CalcSONPic made them.
      if (i == 0) CheckLegendChart(s);
      if (scale->UseAngleInGraphic() && scale->AngleFactor > 0) d->SONPics.RecalcBoreholeAngle(scale->AngleFactor);
      // Both limits of a picture are multiplied, so position and thickness grow alike: with a
      // factor of 2, the section from 3 to 4.5 becomes 6 to 9. The angle correction above has been
      // applied by then.
      if (scale->UseFactor())
        for (qsizetype p = 0; p < d->SONPics.Count(); ++p) {
          d->SONPics.At(p)->HG *= scale->ScaleFactor();
          d->SONPics.At(p)->LG *= scale->ScaleFactor();
        }
      d->PicturesChanged();  // cut, turned and scaled in place
    }
  }
  double maxElevation = 0;
  // The shift by elevation needs the pictures of all series, so it waits until the loop is done.
  // It is applied to the pictures themselves, which is why DrawSerieByType later draws them from
  // the unshifted top.
  if (DATA_MFrameUseElevation(maxElevation)) Series()->CalcElevations(maxElevation);
  if (SeriesOptions() && SeriesOptions()->DrawStapel()) Series()->CalcStapel(SeriesOptions()->Stapel100());
  // Comes after CalcStapel so that the limits are taken from the series as that step left them;
  // the value axis is laid out from these limits.
  Series()->CalcMinMaxValues();
  LEGEND_FinalCalculation();
}

void TGClass_DrawDataSequence::LoadSerieData(TGClass_DataSeqSerie* ASerie) {
  if (ASerie->ShowAllMFrameObjects()) {
    // Over the frame objects, each named; a cancel keeps what was loaded.
    TProgressScope progress(quint16(1494), GetDATA_ObjectCount(), qxaOpt_AllowCancel);
    for (qint32 i = 0; i < GetDATA_ObjectCount(); ++i) {
      if (ActionCancelRequested) break;
      if (!DATA_GetObject(i)) continue;
      TProgressScope::Step(DATA_GetObjectName(i));
      LoadOneObject(ASerie, i);
    }
  } else {
    // MFrameObjIndex counts from 1 while the frame's objects count from 0, so a serie set to
    // object 3 loads index 2.
    LoadOneObject(ASerie, ASerie->MFrameObjIndex() - 1);
  }
}

void TGClass_DrawDataSequence::LoadOneObject(TGClass_DataSeqSerie* ASerie, qint32 AIndex) {
  TGClass_QuarloObject* object = ObjectOf(DATA_GetObject(AIndex));
  if (!object) return;
  // FLoadIndex and FLoadAngleName are side parameters for the load methods further down: the
  // sample, measurement and query branches read them. They have to be set before
  // LoadSerieSourceTable is called.
  FLoadIndex = AIndex;
  const QString name = ASerie->GetFinalFirstParamName(object);
  const TGClass_AngleParam* angle = ASerie->Graphic() ? ASerie->Graphic()->AngleParam() : nullptr;
  // The name is emptied when the serie has no angle title; otherwise the angle of the previously
  // loaded serie would be used for this one.
  FLoadAngleName = angle && !angle->Title().isEmpty() ? ASerie->GetFinalParamName(angle->Title(), object) : QString();
  double elevation = object->GENDATA_GetElevation();
  // A missing elevation counts as 0, so that no NaN gets into the elevation shift and from there
  // into the depths.
  if (!std::isfinite(elevation)) elevation = 0;
  // The entry is made before anything is loaded, so an object without data still has its place in
  // ObjectData, with empty tables.
  TDataSequenceObjectData* d = ASerie->SeriesData()->AddObjectData(object->INVID_GetLocationINVID(), elevation);
  const QString macro = ASerie->Graphic() && ASerie->Graphic()->Tabelle() ? ASerie->Graphic()->Tabelle()->OptionalMacro()
                                                                          : QString();
  LoadSerieSourceTable(ASerie, object, ASerie->ParamDef(), name, macro, *d->LoadedData, false);
  // The second table is filled only for a link that is in use. It has no macro, and the last
  // argument marks it as linked, which leaves out the angle and the legend macros.
  TGClass_DataSeqLink* link = ASerie->Graphic() ? ASerie->Graphic()->Link() : nullptr;
  if (link && link->HasUseFullLink())
    LoadSerieSourceTable(ASerie, object, link->ParamDef(), ASerie->GetFinalSecondParamName(object), QString(),
                         *d->LinkedData, true);
}

// A query named in the definition wins over anything the parameter name says. Without a definition
// the serie is taken as a plain data sequence, and only then does the object's own table of that
// name apply.
TSV_DataSequenceSource TGClass_DrawDataSequence::SourceOf(const TGClass_DataSeqParam* AParamDef,
                                                        const QString& AFinalName) const {
  if (!AParamDef) return dsqsource_DataSequence;
  if (!AParamDef->QueryName().isEmpty()) return dsqsource_Query;
  return AParamDef->DataSequenceSource(AFinalName);
}

// Fills one table in three steps: have the object's sequence data loaded where it is used, copy
// the object's own sequence or fall back to another source, then apply the formulas. The formulas
// come last because they work on the finished rows.
void TGClass_DrawDataSequence::LoadSerieSourceTable(TGClass_DataSeqSerie* ASerie, TGClass_QuarloObject* AObject,
                                                    TGClass_DataSeqParam* AParamDef, const QString& AFinalName,
                                                    const QString& AMacro, TGClass_Table& ADestTable, bool AIsLink) {
  auto* graphics = dynamic_cast<TGClass_QuarloObjectGraphics*>(CALC_GetQuarloObjectGraphics());
  auto* database = DATA_Database();
  if (graphics && database && UseLocSondData(AObject)) {
    const TGClass_DataSeqCurveLegend* l = ASerie->Graphic()->Curve()->CurveLegend();
    const bool single = GetDATA_ObjectCount() <= 1;
    if (!l->DataSequenceParam().isEmpty())
      graphics->DATASEQ_CheckLoadData(*AObject, *database, single, INFO_UnitSystem(), QString());
    else
      graphics->DATASEQ_CheckLoadData(*AObject, *database, single, INFO_UnitSystem(), AFinalName);
  }
  // The name is looked up as a sequence only for that source. When the object has none of that
  // name, own is null and the call goes to LoadSerieFromOtherSource, whose branch for this source
  // adds nothing, so the table stays empty.
  const TGClass_Table* own = SourceOf(AParamDef, AFinalName) == dsqsource_DataSequence
                                 ? AObject->DATASEQ_FindTableByName(AFinalName)
                                 : nullptr;
  if (own)
    ASerie->AddValuesFromSndTable(ADestTable, AObject, *own, AParamDef ? AParamDef->PreSelection() : nullptr);
  else
    LoadSerieFromOtherSource(ASerie, AObject, AParamDef, AFinalName, AMacro, ADestTable, AIsLink);
  // The parameter's formula is applied to column 1 and the angle's formula to column 3. A linked
  // table takes its own parameter definition here but is left out of the angle step below.
  if (AParamDef) ADestTable.CalculateSimpleParamFormel(AParamDef->Formel(), 1);
  const TGClass_AngleParam* angle = ASerie->Graphic() ? ASerie->Graphic()->AngleParam() : nullptr;
  if (!AIsLink && angle) ADestTable.CalculateSimpleParamFormel(angle->Formula(), 3);
}

void TGClass_DrawDataSequence::LoadSerieFromOtherSource(TGClass_DataSeqSerie* ASerie, TGClass_QuarloObject* AObject,
                                                        TGClass_DataSeqParam* AParamDef, const QString& AFinalName,
                                                        const QString& AMacro, TGClass_Table& ADestTable,
                                                        bool AIsLink) {
  auto* graphics = dynamic_cast<TGClass_QuarloObjectGraphics*>(CALC_GetQuarloObjectGraphics());
  // Without the graphics object, the object or a definition the destination simply stays empty;
  // the serie then has no pictures and the rest of the element is still made.
  if (!graphics || !AObject || !AParamDef) return;
  const TSV_DataSequenceSource source = SourceOf(AParamDef, AFinalName);
  switch (source) {
    case dsqsource_Samples: {
      QStringList invids;
      DATA_GetINVIDList(FLoadIndex, 9, invids, AParamDef->Probenarten(), AParamDef->ProbenartenField(),
                        AParamDef->ProbenartenExl());
      graphics->DATASEQ_CreateFromSamples(*AObject, AFinalName, invids, AParamDef->PunktDarstellung(), ADestTable);
      break;
    }
    case dsqsource_Layers: graphics->DATASEQ_CreateFromLayers(*AObject, AFinalName, ADestTable); break;
    case dsqsource_GeneralData: graphics->DATASEQ_CreateFromGenData(*AObject, AFinalName, ADestTable); break;
    case dsqsource_MESSamples:
    case dsqsource_MESObject:
    case dsqsource_MESFilters:
      // The three measurement sources share one method and differ only in the identifiers it
      // collects, so the source is passed on.
      LoadMesSondi(ASerie, AObject, AParamDef, AFinalName, AMacro, ADestTable, source, AIsLink);
      break;
    case dsqsource_Query:
      // Only the serie's main table fills the legend macros. The linked table passes null, so its
      // rows cannot overwrite texts taken from the main values.
      LoadQuerySondi(AObject, AParamDef, AMacro, AIsLink ? nullptr : ASerie->LegendMacros(), ADestTable);
      break;
    case dsqsource_DataSequence: break;  // the object has no sequence of that name
  }
}

namespace {

// The rows of the frame query for one frame object, read through the element.
class TDataSeqQueryRows : public IMesdataQueryResult {
 public:
  using TRead = std::function<bool(TGClass_Table&)>;
  // The reader is a callback because the rows can only be fetched through the element, while the
  // engine sees nothing but the IMesdataQueryResult interface.
  explicit TDataSeqQueryRows(TRead ARead) : FRead(std::move(ARead)) {}
  // The selection and the name are ignored here: the callback already knows query and frame
  // object, and LoadQuerySondi gives the pre-selection to the engine directly.
  bool FrameResult(const TGClass_PreSelection*, const QString&, TSVO_InterpretationTypes AOptions,
                   TGClass_Table& ADest) override {
    if (!FRead(ADest)) return false;
    // The interpretation changes the table it runs on. ADest is filled by FrameQueryRows with rows
    // of its own, so the query's result keeps its raw values for other readers.
    if (AOptions & InterpretationBit(tsvo_DoInterpret)) ADest.MakeInterpretation(AOptions);
    return true;
  }

 private:
  TRead FRead;
};

}  // namespace

// Resolves the parameter name to a data type and field, collects the identifiers that fit the
// source, has their data loaded and lets the engine build the rows. Any step that finds nothing
// ends the method with the destination table unchanged.
void TGClass_DrawDataSequence::LoadMesSondi(TGClass_DataSeqSerie* ASerie, TGClass_QuarloObject* AObject,
                                            TGClass_DataSeqParam* AParamDef, const QString& AFinalName,
                                            const QString& AMacro, TGClass_Table& ADestTable,
                                            TSV_DataSequenceSource ASource, bool AIsLink) {
  TGClass_MeasurementDescription* description = DATA_GetMeasurementDescription();
  if (!description) return;
  QString field;
  TGClass_MeasurementDataType* type = description->COMPLEX_HasSndMesParam(AFinalName, field);
  if (!type) return;
  QString angleField;
  // The result of this search is not tested, because an angle parameter that is not found must not
  // stop the values themselves from being loaded. Linked tables carry no angle.
  if (!AIsLink && !FLoadAngleName.isEmpty()) description->COMPLEX_HasSndMesParam(FLoadAngleName, angleField);
  QStringList types{type->Descriptor()};
  // Adds the tables named in the macro to the serie's own type, so that the one load call below
  // covers the values and the texts made from the macro.
  ListDollarMacroTableCodes(AMacro, types);
  QStringList invids;
  // Samples and filters each give a list of identifiers for the frame object in work, and the
  // remaining source uses the location's own identifier. FLoadIndex must therefore still point to
  // AObject.
  if (ASource == dsqsource_MESSamples)
    DATA_GetINVIDList(FLoadIndex, 9, invids, AParamDef->Probenarten(), AParamDef->ProbenartenField(),
                      AParamDef->ProbenartenExl());
  else if (ASource == dsqsource_MESFilters)
    DATA_GetINVIDList(FLoadIndex, AObject->WELL_GetFILTabType(), invids);
  else
    invids << AObject->INVID_GetLocationINVID();
  auto* engine = QuarloDynCast<TGClass_MesdataInvidList>(GetDATA_MesData());
  if (!engine || invids.isEmpty()) return;
  // Loading has to come first, since MakeMesSondi is given only identifiers and types and not the
  // measurement rows.
  DATA_LoadMessData(invids, types);
  // The wrapper lives on the stack and is handed over by address, so it is valid for this one call
  // only.
  TMesdataQuarloObject mesObject(*AObject);
  engine->MakeMesSondi(&mesObject, field, AParamDef->DepthFieldName(), AParamDef->INVZBEGFieldName(), angleField, AMacro,
                       TGClass_MesdataInvidList::TSV_DataSequenceSource(ASource), invids, types,
                       AParamDef->PreSelection(), AParamDef->PunktDarstellung(), ADestTable,
                       TGClass_MesdataInvidList::TDataSeqDrawType(ASerie->DrawType()));
}

// Hands the engine two helpers made for this call, the wrapped object and the row reader. Both are
// local, so the engine may use them only until MakeQuerySondi returns.
void TGClass_DrawDataSequence::LoadQuerySondi(TGClass_QuarloObject* AObject, TGClass_DataSeqParam* AParamDef,
                                              const QString& AMacro, TGClass_LegendMacros* ALegendMacros,
                                              TGClass_Table& ADestTable) {
  auto* engine = QuarloDynCast<TGClass_MesdataInvidList>(GetDATA_MesData());
  TG_Quarlo* query = engine ? DATA_GetSourceQuery(AParamDef->QueryName()) : nullptr;
  // Covers two cases at once: no engine, in which case the query is not even asked for, and a
  // query name that leads to nothing.
  if (!query) return;
  // The frame object being loaded: a serie over all frame objects shows each one's result.
  const qint32 index = FLoadIndex;
  TDataSeqQueryRows rows([this, query, index](TGClass_Table& ADest) { return FrameQueryRows(query, index, ADest); });
  TMesdataQuarloObject mesObject(*AObject);
  engine->MakeQuerySondi(&mesObject, &rows, AParamDef->ParamName(), AParamDef->DepthFieldName(),
                         AParamDef->INVZBEGFieldName(), AMacro, AParamDef->PreSelection(), ALegendMacros, ADestTable);
}

// Copies the query's rows for one frame object into ADest, structure included. The answer false
// comes before ADest is touched, so a failed query leaves the destination as it was.
bool TGClass_DrawDataSequence::FrameQueryRows(TG_Quarlo* AQuery, qint32 AIndex, TGClass_Table& ADest) {
  qint32 type = 0;
  QString invid;
  DATA_GetObjectTypeAndINVID(AIndex, type, invid);
  auto* result = QuarloDynCast<TGClass_Table>(DATA_FrameQueryResultNeeded(AQuery, type, invid, nullptr, false));
  if (!result) return false;
  // Old records go before the structure is replaced, since their values belong to the fields of
  // the old structure.
  ADest.ClearRecords();
  ADest.GetTableStructure()->AssignClass(result->GetTableStructure());
  ADest.GetTableData()->AppendRecords(*result->GetTableData());
  return true;
}

void TGClass_DrawDataSequence::CheckLegendChart(TGClass_DataSeqSerie* ASerie) {
  if (!ASerie || !ASerie->SeriesData() || !ASerie->SeriesData()->GetMasterSONPics()) return;
  TGClass_DrawDataSequence* self = this;
  TGClass_DataSeqSerie* serie = ASerie;
  // Lets the legend calculation ask whether the serie still belongs to the element. The list is
  // searched for the pointer value without following it, so the question can be asked even when
  // the serie itself is gone.
  const auto alive = [self, serie]() { return self->Series() && self->Series()->Series().contains(serie); };
  if (ASerie->UseChartLegend()) {
    // The linked chart colours the pictures from its serie ChartSerie - 1 through its design.
    auto* chart = dynamic_cast<TGClass_DrawQXChart*>(Link_GetLinkToElementar());
    if (!chart || !chart->GetBasic() || (chart->GetBasic()->GetIdent() & 0xFF) != QLOT_DrawQXChart) return;
    TGClass_QXChartParams* params = chart->QXChartParams();
    TGClass_QXChartDesign* design = params ? params->ChartDesign() : nullptr;
    const QList<TGClass_QXChartSerie*> chartSeries = params && params->Series() ? params->Series()->Series()
                                                                               : QList<TGClass_QXChartSerie*>();
    // ChartSerie counts from 1: a 2 means the chart's second serie at index 1, and a 0 becomes -1
    // and is turned away by the range test below.
    const qint32 index = ASerie->Graphic()->Curve()->CurveLegend()->ChartSerie() - 1;
    if (design && index >= 0 && index < chartSeries.size())
      design->CalculateLegend(chartSeries[index], ASerie->SeriesData()->GetMasterSONPics(), alive);
    // Leaves even when no matching chart serie was found, so a serie set to the chart legend does
    // not fall back to a colour legend of its own.
    return;
  }
  if (ASerie->UseSeriesLegend()) {
    // For a serie over all frame objects, or an index below 1, the first object is taken; the
    // index is never negative.
    const qint32 index = std::max(0, ASerie->MFrameObjIndex() - 1);
    TGClass_QuarloObject* object = ObjectOf(DATA_GetObject(index));
    ASerie->CalculateSeriesLegend(object, alive);
  }
}

void TGClass_DrawDataSequence::AddGroundUnitData(TGClass_Table* ADataTable, TGClass_Table* ADepthTable,
                                                 const QString& GroundUnitField) {
  // The object is looked up on the first request and kept until CreateElementPictures resets it,
  // so several statistic lines of one calculation share the same layers.
  if (!FStatisticMasterSV) FStatisticMasterSV = ObjectOf(DATA_GetObject(0));
  if (FStatisticMasterSV) FStatisticMasterSV->LAYERS_AddGroundUnitData(ADataTable, ADepthTable, GroundUnitField);
}

// Without a first object the two depths keep the values the caller gave them, so the caller has to
// set them beforehand.
void TGClass_DrawDataSequence::GetSVMinMaxDepth(double& AMinDepth, double& AMaxDepth) {
  if (!FStatisticMasterSV) FStatisticMasterSV = ObjectOf(DATA_GetObject(0));
  if (FStatisticMasterSV) FStatisticMasterSV->LAYERS_UGL_GetMinMaxDepth(AMinDepth, AMaxDepth);
}

bool TGClass_DrawDataSequence::INFO_ElementDrawAllMFrameSeries() {
  return Series() && Series()->HasAllMFrameSeries();
}

// Lists the frame objects this element depends on by their 1-based numbers, each one once: series
// on the objects 2, 1 and 2 give "2" and "1". The entry "0" stands for all objects; it ends the
// search, since no single number adds anything to it.
void TGClass_DrawDataSequence::MFrameGetUsedObjects(TStringList& IDList) {
  if (!Series() || !HasAsParent(TGClass_DataSeqSerie::kMObjectFrameClassID)) return;
  for (TGClass_DataSeqSerie* s : Series()->Series()) {
    if (s->ShowAllMFrameObjects()) {
      if (IDList.IndexOf(QStringLiteral("0")) < 0) IDList.Add(QStringLiteral("0"));
      return;
    }
    const QString id = QString::number(s->MFrameObjIndex());
    if (IDList.IndexOf(id) < 0) IDList.Add(id);
  }
}

// Finds the table a serie's depths belong to, for reading its unit and its greatest depth. General
// data and queries have no such table at the object, so callers must expect null. The samples
// table serves all three sources in the shared case, although the object's own measurements do not
// take their values from samples.
const TGClass_Table* TGClass_DrawDataSequence::SourceTableOf(TGClass_QuarloObject* AObject,
                                                             TSV_DataSequenceSource ASource,
                                                             const QString& AFinalName) const {
  if (!AObject) return nullptr;
  switch (ASource) {
    case dsqsource_DataSequence: return AObject->DATASEQ_FindTableByName(AFinalName);
    case dsqsource_Layers: return AObject->TABLES_FindTable(TGClass_DataSeqSerie::GetLayerTabName(AFinalName));
    case dsqsource_MESFilters: return AObject->TABLES_FindTableByType(AObject->WELL_GetFILTabType());
    case dsqsource_Samples:
    case dsqsource_MESSamples:
    case dsqsource_MESObject: return AObject->TABLES_FindTableByType(9);
    case dsqsource_GeneralData:
    case dsqsource_Query: return nullptr;
  }
  // Reached only by a source value outside the enumeration, since every named value returns inside
  // the switch.
  return nullptr;
}

// The unit found here goes into GetGraphicOutScaleUCS and so into every depth drawn. The first
// serie that can answer decides; a serie passes the question on only when its data sequence is
// missing at the object, and any other gap ends in the fallback.
QString TGClass_DrawDataSequence::INFO_GetDepthUnitSymbol() {
  const QString fallback = QStringLiteral("m");
  if (!Series() || Series()->SerieCount() == 0) return fallback;
  // Series 0 gives the unit; a missing sequence of its own passes on to the next serie.
  for (qint32 i = 0; i < Series()->SerieCount(); ++i) {
    TGClass_DataSeqSerie* s = Series()->Serie(i);
    TGClass_QuarloObject* object = ObjectOf(DATA_GetObject(std::max(0, s->MFrameObjIndex() - 1)));
    if (!object || !s->ParamDef()) return fallback;
    const TGClass_DataSeqParam* p = s->ParamDef();
    // A depth field named in the definition has precedence over the depth column of the serie's
    // own table, and it is looked up in the samples table whatever the source is.
    if (!p->DepthFieldName().isEmpty()) {
      const TGClass_Table* samples = object->TABLES_FindTableByType(9);
      const TGClass_TableStructure* st = samples ? object->TableStructureOf(samples) : nullptr;
      const TGClass_FieldDef* f = st ? st->FieldDefs()->FindFieldDef(p->DepthFieldName()) : nullptr;
      const QString unit = f ? f->GetUnitSymbol(FieldUnitSystemUnit, INFO_UnitSystem()) : QString();
      return unit.isEmpty() ? fallback : unit;
    }
    const QString name = s->GetFinalFirstParamName(object);
    const TSV_DataSequenceSource source = SourceOf(p, name);
    const TGClass_Table* t = SourceTableOf(object, source, name);
    if (!t && source == dsqsource_DataSequence) continue;
    const TGClass_TableStructure* st = t ? object->TableStructureOf(t) : nullptr;
    // The object's structure for the table comes first, and the table's own structure serves when
    // the object has none.
    if (!st) st = t ? t->GetTableStructure() : nullptr;
    const TGClass_FieldDef* f = st ? st->GetDepthToFld() : nullptr;
    const QString unit = f ? f->GetUnitSymbol(FieldUnitSystemUnit, INFO_UnitSystem()) : QString();
    return unit.isEmpty() ? fallback : unit;
  }
  return fallback;
}

// Finds the greatest depth straight from the source tables, so it works before any picture exists.
// The search starts at 0, so the result is not negative, and objects or tables that are missing
// are passed over.
double TGClass_DrawDataSequence::GetMaxTiefeParams() {
  double maxDepth = 0;
  if (!Series()) return 0;
  for (TGClass_DataSeqSerie* s : Series()->Series()) {
    TGClass_QuarloObject* object = ObjectOf(DATA_GetObject(std::max(0, s->MFrameObjIndex() - 1)));
    if (!object) continue;
    const QString name = s->GetFinalFirstParamName(object);
    const TSV_DataSequenceSource source = SourceOf(s->ParamDef(), name);
    // SourceTableOf would give the samples table for this source, and the depths of samples would
    // then count for a serie that does not use them.
    if (source == dsqsource_MESObject) continue;
    const TGClass_Table* t = SourceTableOf(object, source, name);
    if (!t) continue;
    if (source == dsqsource_DataSequence) {
      // The sequence's depth column (field 3) whatever its structure calls it.
      for (int i = 0; i < t->RecordCount(); ++i) {
        double d = 0;
        // A field that cannot be read as a number is skipped, so one empty depth does not spoil
        // the maximum.
        if (DataSeqValueOf(t->GetRecord(i)->GetValue(3), d)) maxDepth = std::max(maxDepth, d);
      }
    } else {
      maxDepth = std::max(maxDepth, object->TABLES_GetMaxTableDepth(t));
    }
  }
  return maxDepth;
}

// ---- pictures --------------------------------------------------------------------------------

TGClass_DataSeqSerie* TGClass_DrawDataSequence::MasterSerie(TSVO_DataSeqPics*& APics) const {
  // The flag is separate from the pointer, so the finding that there is no master serie is
  // remembered as well and not searched for again. The cached pair is only valid while CalcDraw
  // holds the flag.
  if (FMasterCached) {
    APics = FCachedMasterPics;
    return FCachedMaster;
  }
  APics = nullptr;
  return Series() ? Series()->GetMasterSerie(APics) : nullptr;
}

// Finds the object entry that owns the cached picture list and returns its change mark. A result
// of 0 means unknown: KeptPicturesOf does not accept it, and CalcDraw drops arrays that carry it.
quint64 TGClass_DrawDataSequence::CachedMasterMark() const {
  if (!FCachedMaster || !FCachedMasterPics || !FCachedMaster->SeriesData()) return 0;
  for (const TDataSequenceObjectData* d : FCachedMaster->SeriesData()->ObjectData.List())
    if (&d->SONPics == FCachedMasterPics) return d->PicturesMark();
  return 0;
}

// For use while drawing, when the master cache is already off: the arrays are given out only if
// list, mark and count all match the object being drawn. The mark tells of changes made in place,
// which the other two cannot show.
const TGClass_DrawDataSequence::TMasterDepths* TGClass_DrawDataSequence::KeptPicturesOf(
    const TDataSequenceObjectData& D) const {
  const TMasterDepths& c = FCachedDepths;
  return c.Made && c.Mark != 0 && c.Pics == &D.SONPics && c.Mark == D.PicturesMark() && c.Count == D.SONPics.Count()
             ? &c
             : nullptr;
}

// Gives the pictures' depths, values and colours as plain arrays, built on the first request and
// reused by later calculations. Outside CalcDraw it returns null, and the callers then read the
// pictures one by one.
const TGClass_DrawDataSequence::TMasterDepths* TGClass_DrawDataSequence::CachedDepths() {
  if (!FMasterCached || !FCachedMaster || !FCachedMasterPics) return nullptr;
  TMasterDepths& c = FCachedDepths;
  const quint64 mark = CachedMasterMark();
  // An address alone is not enough, because a new list can lie where an old one was and a list can
  // be changed in place; mark and count have to agree too.
  if (c.Made && (c.Pics != FCachedMasterPics || c.Mark != mark || c.Count != FCachedMasterPics->Count())) c.Drop();
  if (!c.Made) {
    const qsizetype n = FCachedMasterPics->Count();
    c.Tops.resize(size_t(n));
    c.Bases.resize(size_t(n));
    c.Values.resize(size_t(n));
    c.Colors.resize(size_t(n));
    c.Flags.resize(size_t(n));
    c.TextLength = 0;
    // The sum and the thickest picture of the scale check, in the same pass, for the start
    // depth it has now (the check takes them when it asks with the same start).
    c.HasSums = SumStart(c.SumStart);
    double sum = 0, thickest = 0;
    for (qsizetype i = 0; i < n; ++i) {
      const TSVO_DataSeqPic* p = FCachedMasterPics->At(i);
      c.Tops[size_t(i)] = p->HG;
      c.Bases[size_t(i)] = p->LG;
      c.Values[size_t(i)] = p->Wert;
      c.Colors[size_t(i)] = p->PicColor;
      // Bit 1 says that the value is valid and bit 2 that the linked value is. BuildSeriePoints
      // tests the same two bits, so both places have to change together.
      c.Flags[size_t(i)] = quint8((p->WertOK ? 1 : 0) | (p->SecWertOK ? 2 : 0));
      c.TextLength = std::max(c.TextLength, p->TheText.size());
      // The first section is measured from the start depth and not from its own top. With start 0
      // and a first picture from 1 to 2 it counts 2, so the empty part above the data is included.
      // GetSumAndMae uses the same rule.
      const double m = i == 0 ? p->LG - c.SumStart : p->LG - p->HG;
      sum += m;
      thickest = std::max(thickest, m);
    }
    c.SumM = sum;
    c.Maecht = thickest;
    c.Pics = FCachedMasterPics;
    c.Mark = mark;
    c.Count = n;
    c.Made = true;
  }
  return &c;
}

// Takes the lower limit of the last picture as the greatest depth, which relies on the pictures
// being in order of depth.
double TGClass_DrawDataSequence::GetMaxTiefe() {
  TSVO_DataSeqPics* pics = nullptr;
  return MasterSerie(pics) && pics->Count() > 0 ? pics->At(pics->Count() - 1)->LG : 0;
}

bool TGClass_DrawDataSequence::HasPict() {
  TSVO_DataSeqPics* pics = nullptr;
  return MasterSerie(pics) != nullptr;
}

qint32 TGClass_DrawDataSequence::PictCount() {
  TSVO_DataSeqPics* pics = nullptr;
  return MasterSerie(pics) ? qint32(pics->Count()) : 0;
}

// Any number outside the list gives 0 and not an error, and PictHG and PictDepths follow the same
// rule.
double TGClass_DrawDataSequence::PictLG(qint32 Nr) {
  TSVO_DataSeqPics* pics = nullptr;
  return MasterSerie(pics) && Nr >= 0 && Nr < pics->Count() ? pics->At(Nr)->LG : 0;
}

double TGClass_DrawDataSequence::PictHG(qint32 Nr) {
  TSVO_DataSeqPics* pics = nullptr;
  return MasterSerie(pics) && Nr >= 0 && Nr < pics->Count() ? pics->At(Nr)->HG : 0;
}

// Does the work of PictHG and PictLG for Count numbers beginning at From, with a single look-up of
// the master serie. Both output arrays must have room for Count values; numbers outside the
// pictures get 0 in both, so no element is left unset.
void TGClass_DrawDataSequence::PictDepths(qint32 From, qint32 Count, double* Tops, double* Bases) {
  if (const TMasterDepths* c = CachedDepths()) {
    const qint64 n = qint64(c->Bases.size());
    for (qint32 j = 0; j < Count; ++j) {
      const qint64 nr = qint64(From) + j;
      const bool in = nr >= 0 && nr < n;
      Tops[j] = in ? c->Tops[size_t(nr)] : 0;
      Bases[j] = in ? c->Bases[size_t(nr)] : 0;
    }
    return;
  }
  TSVO_DataSeqPics* pics = nullptr;
  const bool has = MasterSerie(pics) != nullptr;
  for (qint32 j = 0; j < Count; ++j) {
    const qint32 nr = From + j;
    const TSVO_DataSeqPic* p = has && nr >= 0 && nr < pics->Count() ? pics->At(nr) : nullptr;
    Tops[j] = p ? p->HG : 0;
    Bases[j] = p ? p->LG : 0;
  }
}

// Gives the depth from which the first section is measured: the range start when the scale follows
// the data, otherwise the start of page 1. The answer false means that there is no scale, and
// GetSumAndMae then reports zeros.
bool TGClass_DrawDataSequence::SumStart(double& Start) {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale) return false;
  Start = scale->StartOnDataSequence() ? scale->RangeFinalFrom() : GetPageBeg(1);
  return true;
}

void TGClass_DrawDataSequence::GetSumAndMae(double& SumM, double& Maecht) {
  SumM = 0;
  Maecht = 0;
  TSVO_DataSeqPics* pics = nullptr;
  double start = 0;
  if (!SumStart(start) || !MasterSerie(pics)) return;
  if (const TMasterDepths* c = CachedDepths()) {
    // The kept sums depend on the start depth, so they count only for exactly the same one.
    // Comparing the bits also lets a NaN equal itself; 0.0 and -0.0 differ, which merely means
    // adding up once more.
    if (c->HasSums && std::bit_cast<quint64>(c->SumStart) == std::bit_cast<quint64>(start)) {
      SumM = c->SumM;
      Maecht = c->Maecht;
      return;
    }
    for (size_t i = 0; i < c->Bases.size(); ++i) {
      // For the sections 0 to 2, 2 to 5 and 5 to 6 with start 1 the thicknesses are 1, 3 and 1, so
      // the sum is 5 and the thickest is 3. Only the first one depends on the start.
      const double m = i == 0 ? c->Bases[i] - start : c->Bases[i] - c->Tops[i];
      SumM += m;
      Maecht = std::max(Maecht, m);
    }
    return;
  }
  for (qsizetype i = 0; i < pics->Count(); ++i) {
    const TSVO_DataSeqPic* p = pics->At(i);
    const double m = i == 0 ? p->LG - start : p->LG - p->HG;
    SumM += m;
    Maecht = std::max(Maecht, m);
  }
}

// Before InitRuntime and after FreeRuntime there is no page data, and the element then counts as
// one page.
qint32 TGClass_DrawDataSequence::CALC_GetPageCount() { return FFlexPages ? FFlexPages->PageCount : 1; }

// ---- layout ----------------------------------------------------------------------------------

TGClass_ValueAxisParams* TGClass_DrawDataSequence::GetMainValueAxisParams() const {
  TGClass_ValueAxis* v = SOParams()->ParameterAchse();
  if (v->UseMasterSkala() || !Series() || Series()->SerieCount() == 0) return v->Skala();
  return Series()->Serie(0)->ParamAxisSerie();
}

// Passes the common scale on to the series. It has to be called after each change of that scale,
// as QView_DoPropChange does, or the series keep the old range.
void TGClass_DrawDataSequence::ParamAxisChange() {
  TGClass_ValueAxis* v = SOParams()->ParameterAchse();
  if (v->UseMasterSkala() && Series()) Series()->ParamAxisChange(v->Skala());
}

// True for an element whose object exists but has no pictures, where the grid is wanted all the
// same. The group master is excluded because the others take their depths from it: IntDrawToDevice
// asks the master for range and greatest depth in this case.
bool TGClass_DrawDataSequence::CheckDrawWithOutData() {
  const TGClass_DataSeqGrid* g = SOParams()->Layout()->Gitter();
  return g && g->DrawWithOutData() && DATA_GetObject(0) && !Series()->GetMasterSerie() && !IsMaster;
}

void TGClass_DrawDataSequence::GetDataSeqValueRange(double& Von, double& Bis) {
  Von = Bis = 0;
  if (Series() && Series()->GetMasterSerie()) {
    Von = Series()->MinSonValue;
    Bis = Series()->MaxSonValue;
  }
}

double TGClass_DrawDataSequence::GetMFrameElevationOffset() {
  double maxElevation = 0;
  if (!DATA_MFrameUseElevation(maxElevation)) return 0;
  // The distance by which the first serie's object lies below the highest object of the frame, in
  // units of depth: 120 against 112.5 gives 7.5.
  return maxElevation - Series()->FirstSeriesElevation();
}

// The elevation offset in drawing units, used on page 1 only; on later pages DrawDepthAxis takes
// the offset off the depth range instead. An offset of 7.5 at 0.05 depth units per drawing unit
// gives 150. A missing scale, or a result that is not finite or is 1e9 and more, gives 0.
qint32 TGClass_DrawDataSequence::GetMFramePixelOffset() {
  double maxElevation = 0;
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (GetGraphActPage() != 1 || !scale || !DATA_MFrameUseElevation(maxElevation)) return 0;
  const double outScale = scale->GetGraphicOutScaleUCS(INFO_GetDepthUnitSymbol());
  if (!(outScale > 0)) return 0;
  const double offset = GetMFrameElevationOffset() / outScale;
  return std::isfinite(offset) && std::abs(offset) < 1e9 ? RoundI(offset) : 0;
}

// Reserves the strip to the left of the curves: the width of a sample label, the longest left tick
// and 10 units of gap. A label 60 wide with ticks of 20 needs 90. An element made up of tables
// only has no such strip.
qint32 TGClass_DrawDataSequence::CalculateBasePX(const TWO_System& World) {
  if (Series()->AllSeriesAsTabelle()) return 0;
  TGClass_DepthAxis* d = SOParams()->TiefenAchse();
  qint32 w = 0, h = 0;
  if (d->Beschriftung() && d->Beschriftung()->Schriftart())
    d->Beschriftung()->Schriftart()->GetTextExtend(World, QStringLiteral("888.00"), w, h);
  return w + MaxTick(d->Darstellung()->TopLeft()) + 10;
}

qint32 TGClass_DrawDataSequence::CalculateBasePY(const TWO_System& World) {
  TGClass_DataSeqCaption* caption = SOParams()->Layout()->SeqCaption();
  qint32 w = 0, h = 0;
  // The sample holds a capital and a letter with a descender, so the height covers both; it serves
  // for captions that are not turned.
  if (caption && caption->Schriftart()) caption->Schriftart()->GetTextExtend(World, QStringLiteral("Wq"), w, h);
  // Turned captions need their own height: each serie's caption is measured with its angle.
  if (caption && caption->Schriftart() && caption->DrawCaption() && caption->Schriftart()->FontAngle() != 0 &&
      Series()->GetMasterSerie()) {
    TQuarloPtr<TGClass_DrawText> t = TGClass_DrawText::CreateRoot();
    t->PrepareSimpleText(this, Basic()->Layer(), caption->Schriftart());
    t->Font()->TextMeasurer = caption->Schriftart()->TextMeasurer;
    // Measuring goes to a recording device, so nothing appears on the real one.
    TRecordingDC measuring;
    for (TGClass_DataSeqSerie* s : Series()->Series()) {
      TGClass_QuarloObject* object = ObjectOf(DATA_GetObject(std::max(0, s->MFrameObjIndex() - 1)));
      if (!object) continue;
      qint32 tw = 0, th = 0;
      t->Font()->SelectFont(&World, measuring, true, true);
      // The font has to be released in every pass, also when measuring is left early, because the
      // next pass selects it again.
      const auto release = qScopeGuard([&] { t->Font()->ReleaseFont(measuring); });
      t->CalcTextExtentionNoWordBreak(measuring, World, s->GetCaptionParamName(object), tw, th);
      h = std::max(h, th);
    }
  }
  // Kept for DrawSerieCaption, which gives the caption exactly this height; the value returned
  // below already contains it.
  CaptionPlaceHigh = h;
  qint32 eightW = 0, eightH = 0;
  TGClass_ValueAxis* v = SOParams()->ParameterAchse();
  if (v->Beschriftung() && v->Beschriftung()->Schriftart())
    v->Beschriftung()->Schriftart()->GetTextExtend(World, QStringLiteral("8"), eightW, eightH);
  // Adds up what stands above the curves: caption, gap of 20, axis label, longest tick and gap of
  // 10. With a caption of 30, a label of 25 and ticks of 20 the result is 105. DrawValueAxisTicks
  // places its labels with the same gap of 10.
  return h + 20 + eightH + MaxTick(v->Darstellung()->TopLeft()) + 10;
}

// Fixes the horizontal layout and returns 0 or an error code, which GetProblemInfo and
// DrawToDevice turn into a message and a frame colour. WertWide, MinRightPlace, InnerRight and
// UsedArangedSeriesCount are set here and read again while drawing, so drawing relies on a
// calculation that went through.
quint8 TGClass_DrawDataSequence::PrepareCalculation(const TWO_System& World) {
  TGClass_GraphicBasic* b = Basic();
  InnerRight = b->XWide();
  CorrectBasePX(World);
  InnerRight = b->XWide();
  qint32 valueWidth = 0, peakWidth = 0;
  const TMasterDepths* depths = CachedDepths();
  // When the depth arrays exist, the longest text length was already found while they were built
  // and is handed over with the list it belongs to. In the case without data the arrays are null,
  // and null and 0 are passed.
  Series()->GetMaxTxtLen(World, valueWidth, peakWidth, depths ? FCachedMasterPics : nullptr,
                         depths ? depths->TextLength : 0);
  const bool allTables = Series()->AllSeriesAsTabelle();
  WertWide = 0;
  // The value column beside the curve exists only when a graph is drawn together with its values;
  // 20 units separate the two. When all series are tables they fill the area themselves and the
  // column is 0.
  if (!allTables && Series()->HasGraphWithTab()) WertWide = valueWidth + 20;
  // Room kept at the right for the texts of outlying values and, if there is a depth axis, for its
  // right ticks.
  MinRightPlace = allTables ? peakWidth + 50
                            : peakWidth + MaxTick(SOParams()->TiefenAchse()->Darstellung()->BottomRight()) + 50;
  if (!allTables) InnerRight = b->XWide() - MinRightPlace;
  TGClass_ValueAxis* v = SOParams()->ParameterAchse();
  // If the column does not fit before the right margin, nothing usable would be left for the
  // curve, so the calculation stops with an error of its own.
  if (v->Skala()->UserAbstCMM() == 0 && Series()->HasGraphWithTab() && InnerRight < b->BasePX() + valueWidth)
    return kErrValueColumn;
  qint64 w = b->XWide();
  quint8 result = 0;
  TGClass_DataSeqSeriesOptions* o = SeriesOptions();
  if (o->ArangeHorizontal()) {
    // Counts the series that really take up a place side by side. The count divides or multiplies
    // the width here and in IntDrawToDevice, so both have to skip empty series by the same rule.
    UsedArangedSeriesCount = 0;
    for (TGClass_DataSeqSerie* s : Series()->Series()) {
      if (!o->DrawEmptySeries() && s->IsEmptySerie()) continue;
      s->ParamAxisSerie()->CalcGraphicParams(s->SeriesData()->MinValue, s->SeriesData()->MaxValue);
      ++UsedArangedSeriesCount;
    }
    // Four series of 300 each give 1200. The product is taken in 64 bits so that a large user
    // width is caught by the limit check below and does not overflow first.
    if (!o->AutoHorizontalWide()) w = qint64(o->UserHorizontalWide()) * UsedArangedSeriesCount;
    result = UsedArangedSeriesCount == 0 ? kErrNoSeries : 0;
  } else {
    TGClass_ValueAxisParams* axis = o->ParameterAxisEachSerie() ? GetMainValueAxisParams() : v->Skala();
    axis->CalcGraphicParams(Series()->MinSonValue, Series()->MaxSonValue);
    // A width of -1 means that the axis has no fixed length, and it then takes what is left inside
    // the element. With a fixed length the element follows the axis: 90 base, 50 value column, 400
    // axis and 80 right margin give a width of 620.
    if (axis->ActGraphicWide == -1)
      axis->ActGraphicWide = InnerRight - b->BasePX() - WertWide;
    else
      w = qint64(b->BasePX()) + WertWide + axis->ActGraphicWide + MinRightPlace;
  }
  // Widths outside 0 to 10000 are refused before SetXWide, so the element keeps its last width
  // when the setting cannot be drawn.
  if (w < 0 || w > 10000) return kErrWidth;
  if (w != b->XWide()) {
    b->SetXWide(qint32(w));
    // InnerRight was taken from the old width and has to follow the new one, or the curve area
    // would end at the wrong place.
    InnerRight = b->XWide() - MinRightPlace;
  }
  return result;
}

// The pictures of a sequence need no place for texts of their own, so each one is accepted with an
// empty text and an empty range of screen text, whatever its height is.
bool TGClass_DrawDataSequence::CalculatePlace(TDeviceContext* CalcDC, const TWO_System& World, qint32 PictNr,
                                              double Height, QString& TheText) {
  (void)CalcDC, (void)World, (void)PictNr, (void)Height;
  TheText.clear();
  ScreenActTextBegin = ScreenActTextEnd;
  return true;
}

void TGClass_DrawDataSequence::CalcDraw(TDeviceContext* CalcDC) {
  AddRectToUpdNew(CalculateScreenRefreshRectangle());
  {
    // The master serie is looked up once for the calculation, which reads the pictures and
    // changes none; the look-up is dropped on every way out (the depths read from the pictures
    // stay for the next calculation, which reads them again when the pictures changed).
    FCachedMaster = MasterSerie(FCachedMasterPics);
    // Set only after the look-up, because MasterSerie returns the cached pair as soon as the flag
    // is up; the other way round it would return the stale one.
    FMasterCached = true;
    // The members are held by reference so that the destructor clears the flag on the element
    // itself, also when the calculation is left by an exception.
    struct TDrop {
      bool& Cached;
      TMasterDepths& Depths;
      ~TDrop() {
        Cached = false;
        if (Depths.Mark == 0) Depths.Drop();  // pictures without a mark are read again
      }
    } drop{FMasterCached, FCachedDepths};
    DoCalculation(CalcDC, false);
  }
  // An element without data has no pictures to calculate, so only its layout is prepared here.
  // This follows DoCalculation because it replaces CalcOK with its own result; DrawToDevice paints
  // the empty grid only when it is set.
  if (CheckDrawWithOutData()) {
    const TWO_System world = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
    const quint8 r = PrepareCalculation(world);
    if (r == 0) CorrectBasePY(world);
    CalcOK = r == 0;
  }
  InnerBottom = Basic()->YWide();
  CalcWorldCoord();
  TGClass_GraphicElementar::CalcDraw();
  FrameCALC_ChildUpdated(this, IsMaster ? QLPU_Master : QLPU_NoMaster);
}

// Gives the width and depth range the element asks for. The width is set as soon as a scale
// exists, even if the answer is then false for lack of pictures.
bool TGClass_DrawDataSequence::GetMinElWide(qint32 AUserWide, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale) return false;
  // A width of -1 stands for no user setting and gives 500, and any other width is raised to at
  // least 50, so 30 becomes 50.
  ObjXWide = std::max(50, AUserWide == -1 ? 500 : AUserWide);
  if (!HasPict()) return false;
  if (scale->AutoRange()) {
    ObjYBeg = 0;
    // The conversion cuts the fraction off: a greatest depth of 12.7 gives 12.
    ObjYEnd = qint32(GetMaxTiefe());
  } else {
    ObjYBeg = qint32(scale->RangeFrom());
    ObjYEnd = qint32(scale->RangeTo());
  }
  return true;
}

// ---- drawing ---------------------------------------------------------------------------------

void TGClass_DrawDataSequence::DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                            const TQL_DrawOptions& DrawOpt) {
  // The value -1 says that no error frame was drawn in this call; otherwise it holds the colour of
  // the frame.
  LastErrorFrameColor = -1;
  if (CalcOK) {
    IntDrawToDevice(DrawDC, ParentClass, World, DrawOpt);
    return;
  }
  if (!ShowNoDataFrame(DrawOpt)) return;
  TColorRef colour = kNoObjectFrame;
  // The colour tells the cases apart: no object at all, an object without anything to show, and
  // data that could not be laid out. In a section's object layer the second case draws nothing,
  // since many objects of a section may lack this sequence.
  if (DATA_GetObject(0)) {
    if (!Series()->GetMasterSerie() || CalcError == kErrNoSeries) {
      if (ElementInSectionObjectLayer()) return;
      colour = kNothingFoundFrame;
    } else {
      colour = kNotCalculatedFrame;
    }
  }
  LastErrorFrameColor = qint32(colour);
  DrawErrorFaks(DrawDC, World, colour);
}

void TGClass_DrawDataSequence::IntDrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass,
                                               const TWO_System& World, const TQL_DrawOptions& DrawOpt) {
  // These lists describe what this one call has drawn. They are cleared ahead of the early
  // returns, so a call that draws nothing leaves them empty and not with the last picture's
  // content.
  LastDrawnEntries.clear();
  LastPeakTextY.clear();
  LastTableTexts.clear();
  LastPoints.clear();
  LastLinkX.clear();
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale) return;
  TDrawState S;
  S.DC = DrawDC;
  S.World = &World;
  S.Opt = &DrawOpt;
  // The scale is in depth units per drawing unit, so depths are divided by it to get a position.
  S.OutScale = scale->GetGraphicOutScaleUCS(INFO_GetDepthUnitSymbol());
  // The negated form also refuses NaN, which would otherwise run through every position.
  if (!(S.OutScale > 0)) return;
  S.Group = CheckExportBlock(ParentClass, QString());
  const qint32 page = GetGraphActPage();
  // An object without data whose grid is drawn takes the depths of its group's master.
  TGClass_GraphicElementar* master = CheckDrawWithOutData() ? CALC_GetMaster() : nullptr;
  double maxDepth = 0;
  if (master) {
    S.From = scale->UserBreak() ? master->GetDrawVonUserBreak(page) : master->GetPageBeg(page);
    S.To = scale->UserBreak() ? master->GetDrawBisUserBreak(page) : master->GetPageEnd(page);
    maxDepth = master->GetMaxTiefe();
  } else {
    S.From = GetPageBeg(page);
    S.To = GetPageEnd(page);
    maxDepth = GetMaxTiefe();
  }
  if (S.From < 0) S.From = 0;
  TGClass_GraphicBasic* b = Basic();
  const TGClass_DataSeqGrid* grid = SOParams()->Layout()->Gitter();
  if (grid && grid->BisEndtiefe()) {
    // Inner is the depth that fits under the header of the element. With a height of 1000, a base
    // of 100 and a scale of 0.02 it is 18. If the data ends at 12 and the page reaches to 30, the
    // grid goes on to 18 with this setting, while without it the drawing stops at 12.
    const double inner = (b->YWide() - b->BasePY()) * S.OutScale;
    if (maxDepth < S.To && S.To - S.From >= inner) S.To = S.From + inner;
  } else if (maxDepth < S.To) {
    S.To = maxDepth;
  }
  GetDATA_CurrentObjectINVID(SelectedMFrameObjectID);
  // An empty or reversed range ends here, so the methods below may rely on From being smaller than
  // To.
  if (!DRAW_IsOnPage(page) || !(S.From < S.To)) return;
  S.PixelOffset = GetMFramePixelOffset();
  TArea A;
  A.Top = b->BeginPY();
  // A range from depth 0 with the null base moved: the curves start below the group's
  // largest base offset, the value axis's ticks and labels stay where they were.
  if (S.From == 0 && scale->MoveNullBase()) {
    const qint32 largest = CALC_GetMaxYBaseOffset();
    // Kept as a negative number: adding it to the area's top leads back to the place before the
    // shift. With a start of 200 and a largest offset of 60 the curves begin at 260 and the value
    // axis stays at 200.
    S.YBaseOffset = -largest;
    A.Top += largest;
  }
  // The bottom is found before the elevation shift, so that shift shortens the area from above and
  // leaves its lower edge in place: 18 depth units at 0.02 reach 900 below the top.
  A.Bottom = A.Top + RoundI((S.To - S.From) / S.OutScale);
  // The pictures have the elevation in their depths already. DrawSerieByType goes back to this
  // top, since they would be shifted twice when drawn from the moved one.
  A.UnshiftedTop = A.Top;
  A.Top += S.PixelOffset;
  TGClass_DataSeqSeriesOptions* o = SeriesOptions();
  if (!o->ArangeHorizontal()) {
    A.Left = b->BeginPX() + WertWide;
    A.Right = b->XPos() + InnerRight;
    DrawCurveArea(S, A);
    return;
  }
  // Without any used serie the full width is taken, which also avoids a division by zero.
  const qint32 width = o->AutoHorizontalWide() ? (UsedArangedSeriesCount < 1 ? b->XWide() : b->XWide() / UsedArangedSeriesCount)
                                               : o->UserHorizontalWide();
  qint32 x = b->XPos();
  for (TGClass_DataSeqSerie* s : Series()->Series()) {
    // The same test as in PrepareCalculation. If the two differed, the widths would no longer
    // match the number of areas drawn.
    if (!o->DrawEmptySeries() && s->IsEmptySerie()) continue;
    TArea one = A;
    one.Serie = s;
    // Has to come before the edges are set, because the right edge is read from the axis chosen
    // here.
    AreaAxis(one);
    one.Left = x + b->BasePX() + (s->Graphic()->DrawMiniTable() ? WertWide : 0);
    // For an axis of free length (-1) the area ends where the right margin begins; otherwise it is
    // exactly as long as the axis. Unlike in the common area, the -1 is still there, since
    // AreaAxis lets a serie's own area keep the newly calculated width.
    one.Right = one.Axis->ActGraphicWide == -1 ? x + width - MinRightPlace : one.Left + one.Axis->ActGraphicWide;
    DrawCurveArea(S, one);
    // With a fixed distance the next curve area starts that far behind this one. BasePX is taken
    // off because the next pass adds it again: right edge 500, distance 40 and base 90 give x =
    // 450 and a next left edge of 540, plus a value column if there is one.
    x = o->AutoHorizontalDistance() ? x + width : one.Right + o->UserHorizontalDistance() - b->BasePX();
  }
}

// Chooses the value axis and limits of an area. The master scale goes with the limits over all
// series, and a serie's own axis with the limits of that serie alone; mixing the two would put the
// curve beside its axis.
void TGClass_DrawDataSequence::AreaAxis(TArea& A) const {
  TGClass_ValueAxis* v = SOParams()->ParameterAchse();
  TGClass_DataSeqSeriesOptions* o = SeriesOptions();
  const bool common = A.Serie == nullptr;
  const bool useMaster = common ? (v->UseMasterSkala() || !o->ParameterAxisEachSerie() || Series()->SerieCount() == 0)
                                : v->UseMasterSkala();
  TGClass_DataSeqSerie* s = common ? Series()->Serie(0) : A.Serie;
  if (useMaster || !s) {
    A.Axis = v->Skala();
    A.Min = Series()->MinSonValue;
    A.Max = Series()->MaxSonValue;
  } else {
    A.Axis = s->ParamAxisSerie();
    A.Min = s->SeriesData()->MinValue;
    A.Max = s->SeriesData()->MaxValue;
  }
  // Without valid values the limits can be infinite or NaN; they become 0 and 0, so that the axis
  // calculation gets usable numbers.
  if (!std::isfinite(A.Min) || !std::isfinite(A.Max)) A.Min = A.Max = 0;
  // CalcGraphicParams sets the width anew. In the common area PrepareCalculation may have replaced
  // a free width by the space left, and that has to survive; an area of one serie wants the fresh
  // value.
  const qint32 keep = A.Axis->ActGraphicWide;
  A.Axis->CalcGraphicParams(A.Min, A.Max);
  if (common) A.Axis->ActGraphicWide = keep;
}

// Draws one area from back to front: background, grid and ticks, axis lines and series in the
// chosen order, then captions and separate axes. A.Serie is null for the area shared by all
// series, and that selects the limits, the column width and whether separate axes follow.
void TGClass_DrawDataSequence::DrawCurveArea(TDrawState& S, TArea& A) {
  if (A.Serie) {
    A.DrawValueAxis = A.Serie->DrawType() != dsqdt_table;
    A.MiniTableWide = A.Serie->Graphic()->DrawMiniTable() ? WertWide : 0;
  } else {
    A.DrawValueAxis = !Series()->AllSeriesAsTabelle();
    A.MiniTableWide = WertWide;
  }
  TGClass_DataSeqLayout* layout = SOParams()->Layout();
  {
    TQuarloPtr<TGClass_DrawRectangle> r = TGClass_DrawRectangle::CreateRoot();
    r->SimpleRectangleOut(this, Basic()->Layer(), S.DC, S.Group, *S.World, layout->BackFill(), *S.Opt,
                          TIntRect{A.Left, A.Top, A.Right, A.Bottom});
  }
  AreaAxis(A);
  // Each bit of the flags stands for one draw type, the bit's position being the type's number.
  // The value 15 lets all four types through, while 3 and 12 split them into two passes with the
  // axis lines in between.
  const auto series = [&](quint8 Flags) {
    if (A.Serie)
      DrawSerieByType(S, A, A.Serie, Flags);
    else
      DrawSeriesOfArea(S, A, Flags);
  };
  // With the grid in front the series are drawn first and the whole frame over them; with the
  // original order alone it is the other way round. Only without both settings are the series
  // split into two passes.
  const bool front = layout->Gitter() && layout->Gitter()->Vordergrund();
  const bool original = SOParams()->SeriesExtOptions() && SOParams()->SeriesExtOptions()->OriginalDrawOrder();
  const auto frame = [&]() {
    if (A.DrawValueAxis) DrawTickAndLabelPass(S, A);
    DrawAxisLines(S, A, false);
    if (A.DrawValueAxis) {
      DrawDepthAxis(S, A, false, true);
      DrawValueAxisTicks(S, A, false, true);
    }
    DrawAxisLines(S, A, true);
  };
  TGClass_DataSeqSerie* captionSerie = A.Serie ? A.Serie : Series()->Serie(0);
  if (front || original) {
    if (front) {
      series(15);
      frame();
    } else {
      frame();
      series(15);
    }
    DrawSerieCaption(S, A, captionSerie);
    if (!A.Serie) DrawSeparateValueAxes(S, A);
    return;
  }
  if (A.DrawValueAxis) {
    DrawDepthAxis(S, A, false, true);
    DrawValueAxisTicks(S, A, false, true);
    DrawTickAndLabelPass(S, A);
  }
  DrawAxisLines(S, A, false);
  // The first pass lies under the left and top axis lines, which then cover the ends of curves and
  // bars. The second pass comes after them, so symbols on the axis are not crossed by its line.
  series(3);
  DrawAxisLines(S, A, true);
  series(12);
  DrawSerieCaption(S, A, captionSerie);
  if (!A.Serie) DrawSeparateValueAxes(S, A);
}

// A line that is not defined is skipped, so callers need not test optional lines.
void TGClass_DrawDataSequence::Line(TDrawState& S, TGClass_Line* ALine, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) {
  if (!ALine) return;
  ALine->DrawWorld(S.DC, S.Group, *S.World, Basic()->Layer(), X1, Y1, X2, Y2);
}

// The text element is created with the first text and reused for the rest of this drawing, which
// spares one object per label. This works only because every use sets all of its properties again.
void TGClass_DrawDataSequence::TextOut(TDrawState& S, TGClass_Font* AFont, quint16 Align, qint32 X, qint32 Y,
                                       const QString& AText) {
  if (AText.isEmpty() || !AFont) return;
  // Each text sets all the element's text, font, place and size anew.
  if (!S.Text) S.Text = TGClass_DrawText::CreateRoot();
  TGClass_DrawText* t = S.Text.get();
  t->PrepareSimpleText(this, Basic()->Layer(), AFont);
  // Set again for each text so that it is measured in the same way as the font it was made from;
  // otherwise its size could differ from the one used in the layout.
  t->Font()->TextMeasurer = AFont->TextMeasurer;
  // A level line drawn straight onto the device needs no measuring (its size is not used).
  if (S.DC && !S.Group && t->AlignedLevelLineOut(*S.DC, *S.World, *S.Opt, Align, X, Y, AText)) return;
  t->AlignedTextOut(S.DC, S.Group, *S.World, *S.Opt, Align, false, X, Y, AText, false);
}

qint32 TGClass_DrawDataSequence::TextHeight(TDrawState& S, TGClass_Font* AFont, const QString& AText) {
  qint32 w = 0, h = 0;
  if (AFont) AFont->GetTextExtend(*S.World, AText, w, h);
  return h;
}

// Draws the frame in two halves, so that DrawCurveArea can put series between them. The value
// column belongs to the frame: the outer left edge lies MiniTableWide further left, and an inner
// line separates the column from the curves.
void TGClass_DrawDataSequence::DrawAxisLines(TDrawState& S, TArea& A, bool TopLeft) {
  TGClass_AxisGraphic* dv = SOParams()->ParameterAchse()->Darstellung();
  TGClass_AxisGraphic* dd = SOParams()->TiefenAchse()->Darstellung();
  const qint32 left = A.Left - A.MiniTableWide;
  if (!TopLeft) {
    Line(S, dd->BottomRight()->AxisLine(), A.Right, A.Top, A.Right, A.Bottom);
    Line(S, dv->BottomRight()->AxisLine(), left, A.Bottom, A.Right, A.Bottom);
    return;
  }
  Line(S, dv->TopLeft()->AxisLine(), left, A.Top, A.Right, A.Top);
  Line(S, dd->TopLeft()->AxisLine(), left, A.Top, left, A.Bottom);
  if (A.MiniTableWide >= 1) Line(S, SOParams()->Layout()->Gitter()->Begrenzungslinie(), A.Left, A.Top, A.Left, A.Bottom);
}

void TGClass_DrawDataSequence::DrawTickAndLabelPass(TDrawState& S, TArea& A) {
  if (S.YBaseOffset == 0) {
    DrawDepthAxis(S, A, true, false);
    DrawValueAxisTicks(S, A, true, false);
    return;
  }
  DrawDepthAxis(S, A, true, false);
  const qint32 top = A.Top;
  // With a moved null base the curves start lower, but the value axis stays up. Its ticks and one
  // more axis line are drawn at the old top; DrawAxisLines has the shifted one. The top is put
  // back afterwards, because the caller goes on with the same area.
  A.Top += S.YBaseOffset;
  DrawValueAxisTicks(S, A, true, false);
  Line(S, SOParams()->ParameterAchse()->Darstellung()->TopLeft()->AxisLine(), A.Left - A.MiniTableWide, A.Top, A.Right,
       A.Top);
  A.Top = top;
}

// Draws ticks with labels, grid lines, or both, so that the two can lie in different layers of the
// picture. Positions are found from whole step numbers and not by adding up, so rounding does not
// build up along a long axis.
void TGClass_DrawDataSequence::DrawDepthAxis(TDrawState& S, TArea& A, bool Ticks, bool Grid) {
  TGClass_DepthAxis* d = SOParams()->TiefenAchse();
  if (!(d->Skala()->Step() > 0) || !std::isfinite(d->Skala()->Step())) return;
  // The depths along the object's angle, where the labels follow it.
  double f = 1;
  // When the pictures are not turned themselves, the labels can still count along the object's
  // angle. The factor then goes into range and scale alike, so the places of the depths agree with
  // the curves and only the numbers change.
  if (!UseAngleInGraphic() && d->Beschriftung()->UseObjectAngle()) f = GetAngleFactorFromFrame();
  if (!(f > 0) || !std::isfinite(f)) f = 1;
  double step = d->Skala()->Step();
  int stepDecimals = -1;
  // NiceAxisStep gives step and number of decimals through its last two arguments. The decimals
  // stay at -1 when the user's own step is used, and stepValue then leaves the numbers unrounded.
  if (d->Skala()->UseAnzahlHaupt()) {
    // A step of round numbers for AnzahlHaupt intervals over the page's length.
    NiceAxisStep(0, GetPageMeter() * f, std::max<int>(1, d->Skala()->AnzahlHaupt()), step, stepDecimals);
    if (!(step > 0) || !std::isfinite(step)) return;
  }
  // Later pages of an elevation-aligned frame: the page's range holds the offset.
  double from = S.From, to = S.To;
  // On page 1 the offset is a shift of the area's top. From page 2 on it is part of the page's
  // range and has to come off before depths are labelled: a page from 30 with an offset of 7.5
  // starts at depth 22.5.
  if (GetGraphActPage() > 1) {
    const double offset = GetMFrameElevationOffset();
    from -= offset;
    to -= offset;
  }
  // Labels as elevations: h the elevation at depth 0, l the step below or at it.
  const bool absolute = d->Beschriftung()->AbsTiefe();
  // For an elevation of 112.3 and a step of 5, l is 110: the labels are 110, 105 and so on, at the
  // depths 2.3 and 7.3. The labels thus stay round numbers while their places take the odd part.
  double h = 0, l = 0;
  if (absolute) {
    double maxElevation = 0;
    if (DATA_MFrameUseElevation(maxElevation))
      h = maxElevation - GetMFrameElevationOffset();
    else if (INFO_IsPartOfMFrame())
      h = Series()->FirstSeriesElevation();
    else
      h = DATA_GetElevation();
    if (!std::isfinite(h)) h = 0;
    l = std::trunc(h / step) * step;
  }
  TGClass_AxisGraphic* g = d->Darstellung();
  TGClass_DataSeqGrid* grid = SOParams()->Layout()->Gitter();
  TGClass_Font* font = d->Beschriftung()->Schriftart();
  const bool text = Ticks && d->Beschriftung()->DrawText();
  const qint32 labelHeight = text ? TextHeight(S, font, QStringLiteral("8")) : 0;
  const qint32 space = MaxTick(g->TopLeft());
  const qint32 axisX = A.Left - A.MiniTableWide;
  const double firstStep = std::trunc(from * f / step), lastStep = std::trunc(to * f / step);
  // Bounds the loop: a step that is very small against the range would otherwise produce an
  // endless number of ticks, so beyond 100000 steps the axis is left out.
  if (!std::isfinite(firstStep) || !std::isfinite(lastStep) || lastStep - firstStep > 100000) return;
  // Two steps more at each end make up for the fraction by which elevation labels are moved and
  // for help ticks whose main tick lies outside. What falls outside the area is skipped below.
  const qint64 first = qint64(firstStep) - 2, last = qint64(lastStep) + 2;
  const qint32 parts = d->Skala()->AnzahlTeil();
  // The number of help ticks splits a step into one part more: 4 help ticks on a step of 100
  // drawing units stand 20 apart.
  const double help = step / S.OutScale * f / (parts + 1);
  const auto stepValue = [&](qint64 i) {
    const double v = double(i) * step;
    // Rounding takes off the remainder of the binary form: 3 times 0.1 is 0.30000000000000004, and
    // with one decimal it becomes 0.3 again.
    if (stepDecimals < 0) return v;
    const double p = std::pow(10.0, stepDecimals);
    return std::round(v * p) / p;
  };
  const auto labelValue = [&](qint64 i) { return absolute ? l - stepValue(i) : stepValue(i); };
  const auto yOf = [&](qint64 i) {
    const double depth = absolute ? h - labelValue(i) : labelValue(i);
    return RoundI((depth - from * f) / (S.OutScale * f));
  };
  for (qint64 i = first; i <= last; ++i) {
    // Help ticks are set out from the previous main tick. The one before the area's top is
    // therefore calculated too, although it is not drawn, so the first part of the axis has its
    // help ticks as well.
    const qint32 rel = yOf(i), prevRel = yOf(i - 1);
    const qint32 y = A.Top + rel;
    if (y >= A.Top && y <= A.Bottom) {
      if (Ticks) {
        const qint32 len = g->TopLeft()->MainTick()->TickLength();
        if (len > 0) Line(S, g->TopLeft()->MainTick()->Line(), axisX, y, axisX - len, y);
        const qint32 rlen = g->BottomRight()->MainTick()->TickLength();
        if (rlen > 0) Line(S, g->BottomRight()->MainTick()->Line(), A.Right, y, A.Right + rlen, y);
      }
      // No grid line is drawn on the two edges, since the axis lines run there and would be
      // covered.
      if (Grid && y != A.Top && y != A.Bottom) Line(S, grid->GridHor()->MainLine(), A.Left, y, A.Right, y);
      // A label nearer to the top than its own height is left out, because it would run into the
      // upper corner where the value axis begins.
      if (text && labelHeight < rel)
        TextOut(S, font, 10, axisX - space - 10, y,
                FloatToStrF(labelValue(i), TFloatFormat::ffFixed, 15, d->Beschriftung()->AnzKomma()));
    }
    for (qint32 e = 1; e <= parts; ++e) {
      const qint32 hy = A.Top + prevRel + RoundI(e * help);
      if (hy < A.Top || hy > A.Bottom) continue;
      if (Ticks) {
        const qint32 len = g->TopLeft()->HelpTick()->TickLength();
        if (len > 0) Line(S, g->TopLeft()->HelpTick()->Line(), axisX, hy, axisX - len, hy);
        const qint32 rlen = g->BottomRight()->HelpTick()->TickLength();
        if (rlen > 0) Line(S, g->BottomRight()->HelpTick()->Line(), A.Right, hy, A.Right + rlen, hy);
      }
      if (Grid) Line(S, grid->GridHor()->HelpLine(), A.Left, hy, A.Right, hy);
    }
  }
}

// Works like the depth axis but horizontally, with a linear and a logarithmic form. The three
// helpers take positions relative to the axis start; mirroring and the test for the area are done
// in one place, so the loops may run past both ends.
void TGClass_DrawDataSequence::DrawValueAxisTicks(TDrawState& S, TArea& A, bool Ticks, bool Grid) {
  TGClass_ValueAxis* v = SOParams()->ParameterAchse();
  TGClass_ValueAxisParams* p = A.Axis;
  TGClass_AxisGraphic* g = v->Darstellung();
  TGClass_DataSeqGrid* grid = SOParams()->Layout()->Gitter();
  TGClass_ValueAxisText* valueText = v->Beschriftung();
  TGClass_Font* font = valueText->Schriftart();
  const bool text = Ticks && valueText->DrawText();
  // A range set by the user replaces the limits of the data, and ValueMapOf makes the same choice.
  // If only one of them changed, the ticks would no longer stand where the curve has its values.
  const double from = p->UserRange() ? p->UserVon() : A.Min;
  const double to = p->UserRange() ? p->UserBis() : A.Max;
  const double scale = p->GetOutHorScale(A.Min, A.Max, A.Right - A.Left);
  const qint32 space = MaxTick(g->TopLeft());
  // The labels' form: a separate axis of each serie has its own decimals, cutting and
  // exponent form, the common axis those of the value text.
  const bool own = valueText->SeparateAxisOnSeries();
  const qint32 decimals = own ? p->Decimals() : valueText->AnzKomma();
  const bool cut = own ? p->CutDec() : valueText->CutDec();
  const bool exponent = own ? p->UseExponent() : valueText->UseExponent();
  const auto label = [&](double value) {
    if (exponent) return FloatToStrExponent(value);
    const QString fixed = FloatToStrF(value, TFloatFormat::ffFixed, 15, decimals);
    return cut ? TrimDecimalZeros(fixed) : fixed;
  };
  const qint32 subTicks = p->DrawnSubTicks();
  // On a mirrored axis the distance counts from the right edge: in an area from 100 to 500, a
  // distance of 30 gives 470 in place of 130. Curves are mirrored by their renderers and symbols
  // in DrawSerie.
  const auto absolute = [&](qint32 rx) { return p->Spiegel() ? A.Right - rx : A.Left + rx; };
  const auto inside = [&](qint32 x) { return x >= A.Left && x <= A.Right; };
  // The help ticks after a main tick at relative position prevRx; AOffset gives the e-th one's
  // distance from it.
  const auto helpTicks = [&](qint32 prevRx, const std::function<qint32(qint32)>& AOffset) {
    for (qint32 e = 1; e <= subTicks; ++e) {
      const qint32 x = absolute(prevRx + AOffset(e));
      if (!inside(x)) continue;
      if (Ticks) {
        const qint32 len = g->TopLeft()->HelpTick()->TickLength();
        if (len > 0) Line(S, g->TopLeft()->HelpTick()->Line(), x, A.Top, x, A.Top - len);
        const qint32 rlen = g->BottomRight()->HelpTick()->TickLength();
        if (rlen > 0) Line(S, g->BottomRight()->HelpTick()->Line(), x, A.Bottom, x, A.Bottom + rlen);
      }
      if (Grid && x != A.Left && x != A.Right) Line(S, grid->GridVer()->HelpLine(), x, A.Top, x, A.Bottom);
    }
  };
  const auto tick = [&](qint32 rx, double value) {
    const qint32 x = absolute(rx);
    if (!inside(x)) return;
    if (Ticks) {
      const qint32 len = g->TopLeft()->MainTick()->TickLength();
      if (len > 0) Line(S, g->TopLeft()->MainTick()->Line(), x, A.Top, x, A.Top - len);
      const qint32 rlen = g->BottomRight()->MainTick()->TickLength();
      if (rlen > 0) Line(S, g->BottomRight()->MainTick()->Line(), x, A.Bottom, x, A.Bottom + rlen);
    }
    if (Grid && x != A.Left && x != A.Right) Line(S, grid->GridVer()->MainLine(), x, A.Top, x, A.Bottom);
    if (text) TextOut(S, font, 14, x, A.Top - space - 10, label(value));
  };
  if (p->LogScale()) {
    // Decades: the range start, then each power of ten from it on.
    const double multi = p->LogMulti;
    const double lastLog = std::trunc(Log10OrZero(to * multi));
    // Powers of ten above about 10^308 are infinite as doubles, so the decades stop well before
    // that.
    if (!std::isfinite(lastLog) || lastLog > 300) return;
    const double helpStep = 10.0 / (subTicks + 1);
    // Help ticks divide a decade by value and not by length. With 4 of them helpStep is 2, so they
    // stand at the logarithms of 2, 4, 6 and 8 and get closer together towards the next decade.
    const auto logHelp = [&](qint32 AE) { return RoundI(Log10OrZero(AE * helpStep) / scale); };
    for (qint64 i = 0; i <= qint64(lastLog) + 1; ++i) {
      if (i == 0) {
        tick(0, from);
        continue;
      }
      const double value = std::pow(10.0, double(i)) / multi;
      if (from > 0) {
        const double previous = std::pow(10.0, double(i - 1)) / multi;
        if (value < from || previous < from) continue;
        const auto at = [&](double AValue) {
          return RoundI((std::log10(AValue * multi) - std::log10(from * multi)) / scale);
        };
        tick(at(value), value);
        helpTicks(at(previous), logHelp);
      } else {
        // For a start that is not positive there is no logarithm, so the axis begins at decade 0
        // and the decades follow at equal distances.
        tick(RoundI(double(i) / scale), value);
        helpTicks(RoundI(double(i - 1) / scale), logHelp);
      }
    }
    return;
  }
  double step = p->Step();
  qint64 first = 0, last = 0;
  if (p->UseAnzahlHaupt()) {
    // Here the ticks count from the start of the range, so the start itself gets a label. With a
    // step set by the user they stand on whole multiples of the step instead, wherever the range
    // begins.
    p->CalcAnzahlHauptStep(from, to, step);
    if (!(step > 0)) return;
    last = qint64(std::trunc((to - from) / step)) + 1;
  } else {
    if (!(step > 0)) return;
    first = qint64(std::ceil(from / step - 1e-9));
    // The small allowance catches quotients that miss a whole number by rounding: 0.3 / 0.1 is
    // 2.9999999999999996, and without it the last tick would be lost.
    last = qint64(std::floor(to / step + 1e-9));
  }
  // A step far too small for the range gives no ticks at all, so the loop cannot run for a very
  // long time.
  if (last - first > 10000) return;
  const double helpStep = step / scale / (subTicks + 1);
  const auto linearHelp = [&](qint32 AE) { return RoundI(AE * helpStep); };
  for (qint64 i = first; i <= last + 1; ++i) {
    // With a number of main intervals the values are rounded to the step's decimals.
    const auto valueOf = [&](qint64 AI) {
      return p->UseAnzahlHaupt() ? RoundTo(from + double(AI) * step, -p->RoundToRange) : double(AI) * step;
    };
    // The loop runs one step past the last main tick, because the help ticks of a step are drawn
    // together with the tick at its end. The surplus main tick is dropped by the test for the
    // area.
    const double value = valueOf(i);
    tick(RoundI((value - from) / scale), value);
    helpTicks(RoundI((valueOf(i - 1) - from) / scale), linearHelp);
  }
}

// Draws the extra value axes of a shared area, one for each further serie with an axis of its own.
// It starts at index 1 because the area's own axis already stands for the first serie.
void TGClass_DrawDataSequence::DrawSeparateValueAxes(TDrawState& S, TArea& A) {
  if (!SeriesOptions()->ParameterAxisEachSerie()) return;
  const QList<TGClass_DataSeqSerie*> series = Series()->Series();
  TGClass_AxisGraphic* dv = SOParams()->ParameterAchse()->Darstellung();
  for (qsizetype i = 1; i < series.size(); ++i) {
    TGClass_DataSeqSerie* s = series[i];
    if (!s->DrawSeparateParamAxis()) continue;
    // The copy takes the serie's axis, limits and top, so the caller's area stays as it is for
    // whatever is drawn next.
    TArea one = A;
    one.Serie = s;
    one.Axis = s->ParamAxisSerie();
    one.Min = s->SeriesData()->MinValue;
    one.Max = s->SeriesData()->MaxValue;
    if (!std::isfinite(one.Min) || !std::isfinite(one.Max)) one.Min = one.Max = 0;
    // The separate axis has to use the full width of the shared area, so the width found for it
    // alone is not allowed to stay.
    const qint32 keep = one.Axis->ActGraphicWide;
    one.Axis->CalcGraphicParams(one.Min, one.Max);
    one.Axis->ActGraphicWide = keep;
    const qint32 offset = one.Axis->YDrawOffset();
    // YDrawOffset moves the axis away from the first one, and YBaseOffset, which is 0 or negative,
    // takes back the shift of the curves. The caption gets the same offset, so it stays with its
    // axis.
    one.Top = A.Top + offset + S.YBaseOffset;
    DrawValueAxisTicks(S, one, true, false);
    Line(S, dv->TopLeft()->AxisLine(), A.Left - A.MiniTableWide, one.Top, A.Right, one.Top);
    DrawSerieCaption(S, one, s, offset);
  }
}

// Writes the serie's name above its area. Nothing is drawn for a missing object or an empty name.
// AOffset is 0 for the main axis and the distance of the axis for a separate one.
void TGClass_DrawDataSequence::DrawSerieCaption(TDrawState& S, TArea& A, TGClass_DataSeqSerie* ASerie,
                                                qint32 AOffset) {
  TGClass_DataSeqCaption* c = SOParams()->Layout()->SeqCaption();
  if (!c || !c->DrawCaption() || !ASerie) return;
  TGClass_QuarloObject* object = ObjectOf(DATA_GetObject(std::max(0, ASerie->MFrameObjIndex() - 1)));
  if (!object) return;
  const QString caption = ASerie->GetCaptionParamName(object);
  if (caption.isEmpty()) return;
  const qint32 left = A.Left - (ASerie->Graphic()->DrawMiniTable() ? WertWide : 0);
  // Counted from the top of the element and not of the curve area, because CalculateBasePY
  // reserves the place for the caption there.
  const qint32 top = Basic()->YPos() + S.PixelOffset + AOffset + c->YOffset();
  TQuarloPtr<TGClass_DrawText> t = TGClass_DrawText::CreateRoot();
  t->PrepareSimpleText(this, Basic()->Layer(), c->Schriftart());
  t->Font()->TextMeasurer = c->Schriftart()->TextMeasurer;
  t->RectangleTextOutFontAlign(S.DC, S.Group, *S.World, *S.Opt, false,
                               TIntRect{left + c->XOffset(), top, A.Right + c->XOffset(), top + CaptionPlaceHigh},
                               caption);
}

// The series share one rectangle and are drawn in list order, so later ones cover earlier ones.
// Each works on a copy of the area, with the axis and limits that AreaAxis finds for it.
void TGClass_DrawDataSequence::DrawSeriesOfArea(TDrawState& S, TArea& A, quint8 Flags) {
  for (TGClass_DataSeqSerie* s : Series()->Series()) {
    TArea one = A;
    one.Serie = s;
    AreaAxis(one);
    one.Left = A.Left;
    one.Right = A.Right;
    DrawSerieByType(S, one, s, Flags);
  }
}

void TGClass_DrawDataSequence::DrawSerieByType(TDrawState& S, TArea& A, TGClass_DataSeqSerie* ASerie, quint8 Flags) {
  // The pictures hold the elevation shift of their object already: they are drawn from the
  // area's top before the pixel offset.
  const qint32 top = A.Top;
  A.Top = A.UnshiftedTop;
  // The guard puts the shifted top back on each way out, since axes and captions are still to be
  // drawn from it.
  const auto restore = qScopeGuard([&] { A.Top = top; });
  const TDataSeqDrawType t = ASerie->DrawType();
  // A curve with symbols belongs to two passes: the curve goes with bit 1 and the symbols with bit
  // 8, so the symbols lie above the axis lines like those of a pure symbol serie.
  if (t == dsqdt_CurveSymbols) {
    if (Flags & 1) DrawSerie(S, A, ASerie, dsqdt_Curve);
    if (Flags & 8) {
      // Tells AddSeriePoint that the curve was already drawn, so outlying values do not get their
      // leader line and text a second time.
      FSymbolPass = true;
      DrawSerie(S, A, ASerie, dsqdt_symbols);
      FSymbolPass = false;
    }
    return;
  }
  if (Flags & (1u << quint8(t))) DrawSerie(S, A, ASerie, t);
}

// Collects once per serie what ValueToX needs for every point, including the logarithm of the axis
// start. It must be made again whenever area, axis or limits change; DrawSerie and ValueToXOn do
// so.
TGClass_DrawDataSequence::TValueMap TGClass_DrawDataSequence::ValueMapOf(const TArea& A) const {
  TValueMap m;
  const TGClass_ValueAxisParams* p = A.Axis;
  if (!p) return m;
  const TGClass_DataSeqTable* table = A.Serie ? A.Serie->Graphic()->Tabelle() : nullptr;
  // Zeros are moved off the axis only when the table shows values, zeros are not to be shown and
  // the axis does not start below 0. ValueToX then uses -0.1 for them: with a start of 0 and 0.01
  // per drawing unit the point lies 10 left of the axis.
  m.ZeroShift = table && table->DrawValues() && !table->UseNullValues() &&
                (p->UserRange() ? p->UserVon() >= 0 : A.Min >= 0);
  m.Start = p->UserRange() ? p->UserVon() : A.Min;
  m.Log = p->LogScale();
  m.LogMulti = p->LogMulti;
  m.LogStart = Log10OrZero(m.Start * p->LogMulti);
  m.Left = A.Left;
  return m;
}

// Maps a value to a horizontal place for the area in FArea, which must be set together with
// FHorScale and FValueMap. Mirroring is not done here.
double TGClass_DrawDataSequence::ValueToX(double Value, bool ValueOK) const {
  if (!FArea || !FArea->Axis) return 0;
  const TValueMap& m = FValueMap;
  if (ValueOK && Value == 0 && m.ZeroShift) Value = -0.1;
  double x = 0;
  if (m.Log) {
    // A value below the start of a logarithmic axis gets the fixed place -1, since its distance
    // could grow without limit.
    if (Value < m.Start) return -1;
    x = std::round((Log10OrZero(Value * m.LogMulti) - m.LogStart) / FHorScale) + m.Left;
  } else {
    x = std::round((Value - m.Start) / FHorScale) + m.Left;
  }
  // NaN and infinity are passed through on purpose of the callers' tests: SeriePointPlace
  // recognises by them that a point has no place.
  if (!std::isfinite(x)) return x;
  return std::clamp(x, -double(kClampX), double(kClampX));
}

// Answers the same question outside a drawing. It sets the three shared members for one call of
// ValueToX and puts them back, so it can be used without disturbing a drawing in progress; the
// axis itself keeps the graphic parameters calculated here.
double TGClass_DrawDataSequence::ValueToXOn(TGClass_DataSeqSerie* ASerie, TGClass_ValueAxisParams* AAxis, double AMin,
                                            double AMax, qint32 ALeft, qint32 ARight, double Value, bool ValueOK) {
  TArea a;
  a.Serie = ASerie;
  a.Axis = AAxis;
  a.Min = AMin;
  a.Max = AMax;
  a.Left = ALeft;
  a.Right = ARight;
  const TArea* keep = FArea;
  const double keepScale = FHorScale;
  const TValueMap keepMap = FValueMap;
  FArea = &a;
  AAxis->CalcGraphicParams(AMin, AMax);
  FHorScale = AAxis->GetOutHorScale(AMin, AMax, ARight - ALeft);
  FValueMap = ValueMapOf(a);
  const double x = ValueToX(Value, ValueOK);
  FArea = keep;
  FHorScale = keepScale;
  FValueMap = keepMap;
  return x;
}

// Makes the text of a table value. An invalid value shows the record's text, a hidden zero gives
// an empty one, and only with interpretation do the special values and limits apply.
QString TGClass_DrawDataSequence::TableText(TGClass_DataSeqSerie* ASerie, double Value, bool ValueOK,
                                            const QString& AText) const {
  const TGClass_DataSeqTable* t = ASerie->Graphic()->Tabelle();
  if (!ValueOK) return AText;
  if (!t->UseNullValues() && Value == 0 && !t->InterpretValues()) return {};
  const auto formatted = [t](const QString& Text, double V) {
    if (!t->UseDecimals()) return Text;
    return FloatToStrF(V, TFloatFormat::ffFixed, 15, t->Decimals());
  };
  if (!t->InterpretValues()) return formatted(AText, Value);
  // With interpretation switched on, these three numbers are codes and not results, so a fixed
  // text replaces them before any decimals are applied.
  if (Value == 0) return ResStr(1301);
  if (Value == -88) return ResStr(1302);
  if (Value == -99) return ResStr(1303);
  // A text that begins with "-" is a value below a limit: "<" and the limit.
  const bool limit = AText.startsWith(QLatin1Char('-'));
  // The record text "-0.05" becomes "<0.05", and "<0.050" when three decimals are set. The sign is
  // dropped from the number because "<" takes its place.
  if (t->UseDecimals()) {
    const QString number = FloatToStrF(limit ? std::abs(Value) : Value, TFloatFormat::ffFixed, 15, t->Decimals());
    return limit ? QLatin1Char('<') + number : number;
  }
  QString text = AText;
  if (limit) text[0] = QLatin1Char('<');
  return text;
}

// Per point X, Y, the linked X, the break kind and the picture's colour; for symbols also
// whether the link line is drawn and the angle value.
struct TGClass_DrawDataSequence::TSeriePoints {
  struct TSymbolPoint {
    bool Linked = false;
    double Angle = 0;
    QString Text;             // the record's text
    double Value = 0;         // the value, for the text's decimals
    bool ValueOK = false;
    double Difference = 0;    // linked value minus value
  };
  TCurveAreaPoints Curve;
  std::vector<TSymbolPoint> Symbols;  // symbols only: one per point of Curve
  // A curve drawn only as its area and outline: its points go in blocks of Curve (reused) to
  // Feed and to Last, the element's drawn points, instead of into a table of the whole curve.
  TCurveAreaFeed* Feed = nullptr;
  QList<QPoint>* Last = nullptr;
  static constexpr size_t kBlock = 4096;
  // Every point goes through here. With a Feed a full block is passed on at once, so memory stays
  // at one block however long the curve is.
  void Push(const TCurveAreaPoint& P) {
    Curve.push_back(P);
    if (Feed && Curve.size() == kBlock) Hand();
  }
  // Hands the block on to Feed and Last.
  void Hand() {
    // Without a Feed the points are meant to stay in Curve. With one, the last block is seldom
    // full, so whoever builds the points has to call this once more at the end, or the tail of the
    // curve is lost.
    if (!Feed) return;
    Feed->Add(Curve.data(), Curve.size());
    const qsizetype at = Last->size();
    // Grows the list once for the whole block and then writes into it, which is cheaper than
    // appending point by point. Clearing Curve afterwards keeps its memory for the next block.
    Last->resize(at + qsizetype(Curve.size()));
    QPoint* out = Last->data() + at;
    for (const TCurveAreaPoint& p : Curve) *out++ = QPoint(p.X, p.Y);
    Curve.clear();
  }
  void Clear() {
    Curve.clear();
    Symbols.clear();
  }
};

// Turns one value into points and, in the same step, draws the texts that belong to it: the leader
// of an outlying value and the entry in the value column. It depends on FPrevPoint from the call
// before, so points have to arrive in order of depth.
void TGClass_DrawDataSequence::AddSeriePoint(TDrawState& S, TArea& A, TGClass_DataSeqSerie* ASerie,
                                             TDataSeqDrawType AType, TSeriePoints& APoints, double Depth,
                                             double Value, bool ValueOK, double LinkValue, bool LinkOK,
                                             const QString& AText, bool NewSegment, bool Continuation,
                                             double AngleValue, quint32 Color) {
  qint32 x = 0, y = 0, linkX = 0;
  // A point without a place is dropped entirely, and the previous point stays the reference for
  // the next one.
  if (!SeriePointPlace(S, A, Depth, Value, ValueOK, LinkValue, LinkOK, x, y, linkX)) return;
  const auto add = [&](qint32 X, qint32 Y, qint32 Kind) {
    APoints.Push({X, Y, linkX, Kind, TColorRef(Color)});
    // Symbols gets one entry for each entry of Curve, because DrawSerie reads both lists with the
    // same index.
    if (AType == dsqdt_symbols) {
      TSeriePoints::TSymbolPoint point;
      point.Angle = AngleValue;
      APoints.Symbols.push_back(point);
    }
  };
  switch (AType) {
    // Kind 1 marks a break and 0 a normal point; an invalid value thus interrupts the curve and
    // does not pull it to a wrong place.
    case dsqdt_Curve: add(x, y, ValueOK ? 0 : 1); break;
    case dsqdt_bar:
    case dsqdt_table: {
      const bool brk = AType == dsqdt_bar ? !ValueOK : AText.isEmpty();
      // Bars and tables are steps: the new value starts at the depth of the previous point. After
      // a point at depth 50, a value with x = 180 at depth 80 adds (180, 50) and (180, 80). A
      // table has its breaks at empty texts, a bar at invalid values.
      if (FHasPrevPoint) add(x, FPrevPoint.y(), brk ? 1 : 0);
      add(x, y, brk ? 1 : 0);
      break;
    }
    case dsqdt_symbols:
      // An invalid value gets no symbol at all, since a single symbol has no line that could be
      // broken.
      if (ValueOK) {
        add(x, y, 0);
        TSeriePoints::TSymbolPoint& point = APoints.Symbols.back();
        point.Linked = LinkOK;
        point.Text = AText;
        point.Value = Value;
        point.ValueOK = ValueOK;
        point.Difference = LinkOK ? LinkValue - Value : 0;
      }
      break;
    default: break;
  }
  // Points that only carry a section on from the page above have no text here; it belongs to the
  // depth at which the section ends.
  if (!Continuation) {
    TGClass_DataSeqPeakValues* peak = FPeak;
    if (x > A.Right && FPeakValues && AType != dsqdt_table && !FSymbolPass) {
      const qint32 peakHeight = TextHeight(S, peak->Schriftart(), QStringLiteral("8"));
      qint32 textY = y;
      // Keeps the texts of neighbouring outliers apart: with the last text at 200 and a height of
      // 25, a value at 210 is written at 225. A last position of 0 stands for none so far.
      if (FLastPeakY != 0 && textY < FLastPeakY + peakHeight) textY = FLastPeakY + peakHeight;
      if (textY <= Basic()->YPos() + Basic()->YWide()) {
        const qint32 space = MaxTick(SOParams()->TiefenAchse()->Darstellung()->BottomRight()) + 10;
        // The leader runs level past the ticks, slants to the height of the text and ends in a
        // short level piece. It still points to the true depth when the text had to move down.
        Line(S, peak->Anstrich(), A.Right, y, A.Right + space, y);
        Line(S, peak->Anstrich(), A.Right + space, y, A.Right + space + 20, textY);
        Line(S, peak->Anstrich(), A.Right + space + 20, textY, A.Right + space + 30, textY);
        TextOut(S, peak->Schriftart(), 8, A.Right + space + 40, textY, AText);
        LastPeakTextY.append(textY);
        // Remembered only when the text was really written, so a text left out at the lower edge
        // takes no room.
        FLastPeakY = textY;
      }
    }
    TGClass_DataSeqTable* table = FTable;
    // Texts belong to the end of a section. Symbol series, and the curve of a series drawn with
    // both, are left out here because DrawSerie writes their texts beside the symbols.
    if (FTableValues && NewSegment && AType != dsqdt_symbols && !FSerieCurveSymbols) {
      if (AType != dsqdt_table) Line(S, table->Zwischenlinie(), A.Left - A.MiniTableWide, y, A.Left, y);
      const QString text = TableText(ASerie, Value, ValueOK, AText);
      if (!text.isEmpty()) {
        const qint32 h = TextHeight(S, table->Schriftart(), QStringLiteral("8"));
        const qint32 prevY = FHasPrevPoint ? FPrevPoint.y() : A.Top;
        // Below the upper in-between line, kept clear of it when that line is drawn.
        const qint32 belowLine = table->Zwischenlinie() && table->Zwischenlinie()->Style() != 0 ? 5 : 0;
        // The position is that of the text's lower edge. For a section from 100 to 180 and a
        // height of 20 the centred text gets 150, so it covers 130 to 150 and its middle is at
        // 140. At the bottom it would be 180, and at the top 120 plus the distance from the line.
        qint32 ty = table->VerticalTextAlign() == 2   ? y
                    : table->VerticalTextAlign() == 1 ? prevY + h + belowLine
                                                      : y + h / 2 - (y - prevY) / 2;
        // Keeps the text inside the area: its upper edge may not pass the top, and its lower edge
        // may not pass the bottom, which has the last word in an area lower than the text.
        ty = std::min(std::max(ty, A.Top + h), A.Bottom);
        if (AType == dsqdt_table)
          TextOut(S, table->Schriftart(), 14, (A.Left + A.Right) / 2, ty, text);
        else
          TextOut(S, table->Schriftart(), 10, A.Left - 10, ty, text);
        LastTableTexts.append(text);
      }
    }
  }
  // The next step, its text position and the table line all start from here, so it is set for
  // continuation points too.
  FPrevPoint = QPoint(x, y);
  FHasPrevPoint = true;
}

// Works out all coordinates of a point and decides whether it can be drawn at all. LinkOK goes in
// and out: a linked value without a finite place is switched off, and the point itself stays.
bool TGClass_DrawDataSequence::SeriePointPlace(const TDrawState& S, const TArea& A, double Depth, double Value,
                                               bool ValueOK, double LinkValue, bool& LinkOK, qint32& X, qint32& Y,
                                               qint32& LinkX) const {
  const double fx = ValueToX(Value, ValueOK);
  const double fy = A.Top + std::round((Depth - S.From) / S.OutScale);
  // A point without a finite place (an empty value, a depth that is no number) is never
  // handed to the renderers.
  if (!std::isfinite(fy) || (ValueOK && !std::isfinite(fx))) return false;
  // An invalid value may well have no finite place, but its point is still needed as a break, so
  // it is put on the left edge.
  X = std::isfinite(fx) ? qint32(fx) : A.Left;
  Y = RoundI(fy);
  LinkX = 0;
  if (LinkOK) {
    const double lx = ValueToX(LinkValue, true);
    if (std::isfinite(lx)) LinkX = qint32(lx);
    else LinkOK = false;
  }
  return true;
}

// The quick way for points without link, peak or text. The answer false means that nothing was
// added, and the caller must place the point by division.
inline bool TGClass_DrawDataSequence::AddPlainCurvePointByProduct(const TDrawState& S, const TArea& A,
                                                                  TSeriePoints& APoints, double Depth, double Value,
                                                                  bool ValueOK, quint32 Color) {
  const TPlainPlacing& k = FPlainPlacing;
  double rx = 0, ry = 0;
  if (!k.Ready || !RoundedQuotient(Depth - S.From, k.DepthInverse, ry) ||
      !RoundedQuotient((ValueOK && Value == 0 && FValueMap.ZeroShift ? -0.1 : Value) - FValueMap.Start,
                       k.ValueInverse, rx))
    return false;
  // The same limits as in ValueToX and RoundI, so both ways give the same coordinates for far-off
  // values.
  const qint32 x = qint32(std::clamp(rx + FValueMap.Left, -double(kClampX), double(kClampX)));
  const qint32 y = qint32(std::clamp(A.Top + ry, -double(kClampX), double(kClampX)));
  APoints.Push({x, y, 0, ValueOK ? 0 : 1, TColorRef(Color)});
  FPrevPoint = QPoint(x, y);
  FHasPrevPoint = true;
  return true;
}

void TGClass_DrawDataSequence::AddPlainCurvePoint(const TDrawState& S, const TArea& A, TSeriePoints& APoints,
                                                  const TSVO_DataSeqPic& P) {
  // SeriePointPlace's place by one multiplication a coordinate where that rounds as its
  // division does (a linear value axis, no link value), else by SeriePointPlace itself.
  if (!P.SecWertOK && AddPlainCurvePointByProduct(S, A, APoints, P.LG, P.Wert, P.WertOK, P.PicColor)) return;
  qint32 x = 0, y = 0, linkX = 0;
  bool linkOK = P.SecWertOK;
  if (!SeriePointPlace(S, A, P.LG, P.Wert, P.WertOK, P.SecWert, linkOK, x, y, linkX)) return;
  // For points taken by the longer way the result has the same form, including a linked place if
  // there is one. Texts and leaders are not needed, because only plain curves come here.
  APoints.Push({x, y, linkX, P.WertOK ? 0 : 1, TColorRef(P.PicColor)});
  FPrevPoint = QPoint(x, y);
  FHasPrevPoint = true;
}

// Walks through the pictures that touch the page and makes their points, closing the line at both
// page edges so that the parts on neighbouring pages meet. It relies on the pictures being in
// order of depth and stops at the first one past the page.
void TGClass_DrawDataSequence::BuildSeriePoints(TDrawState& S, TArea& A, TGClass_DataSeqSerie* ASerie,
                                                TDataSequenceObjectData& AData, TDataSeqDrawType AType,
                                                TSeriePoints& APoints) {
  TSVO_DataSeqRangeInfo before;
  before.BeforeRangeDepth = 0;
  AData.GetBeforePageRangeInfo(S.From, before);
  // BeforeBegPicture is the last picture above the page; with none it is below 0, and the walk
  // then starts at the first picture. If all pictures lie above the page there is nothing to draw.
  const qsizetype firstIndex = before.BeforeBegPicture + 1;
  if (firstIndex >= AData.SONPics.Count()) return;
  const TSVO_DataSeqPic* first = AData.SONPics.At(firstIndex);
  const bool hasBefore = before.BeforeRangeFnd || before.BeforeBegPicture >= 0;
  // Room for every picture from the first on (two points a picture for bars and tables, one
  // before and one after), so that a long serie's table is not moved while it grows.
  const qsizetype perPicture = AType == dsqdt_bar || AType == dsqdt_table ? 2 : 1;
  const size_t room = APoints.Feed ? TSeriePoints::kBlock
                                    : APoints.Curve.size() + size_t((AData.SONPics.Count() - firstIndex) * perPicture + 2);
  APoints.Curve.reserve(room);
  if (APoints.Feed) {
    const qsizetype rest = AData.SONPics.Count() - firstIndex + 2;
    APoints.Feed->Reserve(size_t(rest));
    APoints.Last->reserve(APoints.Last->size() + rest);
  }
  if (AType == dsqdt_symbols) APoints.Symbols.reserve(room);
  // A point of P's colour and angle with the value and linked value given.
  const auto addLinked = [&](double Depth, const TSVO_DataSeqPic* P, double Value, bool OK, double Link, bool LinkOK,
                             bool NewSeg, bool Cont, const QString& Text) {
    AddSeriePoint(S, A, ASerie, AType, APoints, Depth, Value, OK, Link, LinkOK, Text, NewSeg, Cont, P ? P->Angle : 0,
                  P ? P->PicColor : 0xFFFFFF);
  };
  const auto add = [&](double Depth, const TSVO_DataSeqPic* P, double Value, bool OK, bool NewSeg, bool Cont,
                       const QString& Text) {
    addLinked(Depth, P, Value, OK, P ? P->SecWert : 0, P && P->SecWertOK, NewSeg, Cont, Text);
  };
  // The value at ADepth on the line from (AFromDepth, AFrom) to (AToDepth, ATo); their mean
  // when both lie at one depth.
  const auto between = [](double AFromDepth, double AFrom, double AToDepth, double ATo, double ADepth) {
    // A line from value 4 at depth 10 to value 8 at depth 14 has the value 5 at depth 11. The test
    // for a span of 0 avoids a division by zero for two values at one depth.
    const double span = AToDepth - AFromDepth;
    return span == 0 ? (AFrom + ATo) / 2 : AFrom + (ATo - AFrom) * (ADepth - AFromDepth) / span;
  };
  if (AType == dsqdt_Curve) {
    // The curve and its linked curve go on from the value above the page: the linked value of
    // the page's first point comes from above it too, so that a band between the two runs on.
    if (hasBefore && before.BeforeRangeDepth < S.From && before.BeforeRangeFnd && first->WertOK) {
      // The curve is cut exactly at the page's start, with the same interpolation that ended it on
      // the page before, so the two pieces meet at one value.
      const double v = between(before.BeforeRangeDepth, before.BeforeRangeValue, first->LG, first->Wert, S.From);
      const bool bothLinked = before.BeforeRangeSecFnd && first->SecWertOK;
      const double link = bothLinked ? between(before.BeforeRangeDepth, before.BeforeRangeSecValue, first->LG,
                                               first->SecWert, S.From)
                                     : first->SecWert;
      addLinked(S.From, first, v, true, link, first->SecWertOK, false, true, QString());
    } else if (hasBefore && before.BeforeRangeDepth >= S.From && before.BeforeRangeDepth < first->LG) {
      // Here the known starting point lies on the page itself, above the first picture's end, so
      // it is taken as it is and nothing is interpolated.
      addLinked(before.BeforeRangeDepth, first, before.BeforeRangeValue, before.BeforeRangeFnd,
                before.BeforeRangeSecValue, before.BeforeRangeSecFnd, false, true, QString());
    }
  } else if (AType == dsqdt_bar || AType == dsqdt_table) {
    // The first picture ends at or above the page's start, so the step that reaches into the page
    // begins with the value from before. Otherwise the first picture itself covers the start and
    // gives its own value.
    if (first->LG <= S.From) {
      if (hasBefore && before.BeforeRangeDepth < S.From)
        add(S.From, first, before.BeforeRangeValue, before.BeforeRangeFnd, false, true, QString());
    } else {
      // On the first page the data of an elevation-aligned object start below its offset.
      const double start = GetGraphActPage() == 1 ? S.From + GetMFrameElevationOffset() : S.From;
      add(start, first, first->Wert, first->WertOK, false, true, QString());
    }
  }
  const bool plainCurve = AType == dsqdt_Curve && !FPeakValues && !FTableValues;
  // The inverses of the two scales of the plain curve's placing.
  FPlainPlacing = TPlainPlacing();
  // FValueMap and FHorScale belong to the area in FArea, so the quick way is opened only when that
  // is the area drawn here. A logarithmic axis needs a logarithm per point and cannot use one
  // factor.
  if (plainCurve && FArea == &A && A.Axis && !FValueMap.Log) {
    FPlainPlacing.DepthInverse = 1 / S.OutScale;
    FPlainPlacing.ValueInverse = 1 / FHorScale;
    // Zero, infinite, NaN and denormal scales are excluded, as are such inverses; for these the
    // product would no longer come close enough to the quotient.
    FPlainPlacing.Ready = std::isnormal(S.OutScale) && std::isnormal(FHorScale) &&
                          std::isnormal(FPlainPlacing.DepthInverse) && std::isnormal(FPlainPlacing.ValueInverse);
  }
  const TSVO_DataSeqPic* prev = nullptr;
  qsizetype from = firstIndex;
  // A fed plain curve of the pictures whose depths the calculation kept: its points inside the
  // range come from the kept depths, values and colours (one walk over a few plain arrays
  // instead of the separately allocated pictures); the picture past the range's end, and a
  // point that the product could place otherwise, from the pictures.
  if (plainCurve && APoints.Feed)
    if (const TMasterDepths* kept = KeptPicturesOf(AData)) {
      const double* depths = kept->Bases.data();
      const double* values = kept->Values.data();
      const quint32* colors = kept->Colors.data();
      const quint8* flags = kept->Flags.data();
      const qsizetype n = kept->Count;
      qsizetype i = firstIndex;
      for (; i < n; ++i) {
        const double d = depths[i];
        if (d > S.To) break;
        // Bit 2 marks a linked value, which the product cannot place, and the short circuit then
        // goes straight to the picture. The same happens when the product lies too near a half.
        if (d >= S.From &&
            ((flags[i] & 2) ||
             !AddPlainCurvePointByProduct(S, A, APoints, d, values[i], (flags[i] & 1) != 0, colors[i])))
          AddPlainCurvePoint(S, A, APoints, *AData.SONPics.At(i));
        // The page ends exactly on this point, so no point has to be interpolated at the edge.
        if (d == S.To) return;
      }
      if (i >= n) return;
      // The general loop takes over at the first picture below the page. It needs the one before
      // as well, because the point at the page's end is interpolated between the two.
      from = i;
      prev = i > firstIndex ? AData.SONPics.At(i - 1) : nullptr;
    }
  // Keeps the text of a picture that ends exactly at the page's start. It goes to the next
  // section's opening point, where a table uses the text to decide between line and break.
  QString held;
  bool holding = false;
  for (qsizetype i = from; i < AData.SONPics.Count(); ++i) {
    const TSVO_DataSeqPic* p = AData.SONPics.At(i);
    const double d = p->LG;
    if (AType == dsqdt_Curve || AType == dsqdt_symbols) {
      if (d > S.To) {
        if (AType == dsqdt_Curve) {
          double v = p->Wert;
          bool ok = p->WertOK;
          // Between two valid values the end is interpolated. If only one is valid, the end point
          // becomes a break, so no line leads across the gap to the page's edge.
          if (prev && prev->WertOK && p->WertOK)
            v = between(prev->LG, prev->Wert, d, p->Wert, S.To);
          else if (prev)
            ok = ok && prev->WertOK;
          // The linked curve ends at the page's end where the next page takes it up.
          const double link =
              prev && prev->SecWertOK && p->SecWertOK ? between(prev->LG, prev->SecWert, d, p->SecWert, S.To) : p->SecWert;
          addLinked(S.To, p, v, ok, link, p->SecWertOK, true, false, p->TheText);
        }
        break;
      }
      if (d >= S.From && plainCurve)
        AddPlainCurvePoint(S, A, APoints, *p);
      else if (d >= S.From && !(AType == dsqdt_symbols && p->LGCalculated))
        add(d, p, p->Wert, p->WertOK, d > S.From, false, p->TheText);
    } else {
      if (d > S.To) {
        // A bar is drawn down to the page's end with the value of the section it cuts. A table is
        // not: its text belongs to the section's lower end and appears on the page where that
        // lies.
        if (AType == dsqdt_bar) add(S.To, p, p->Wert, p->WertOK, true, false, p->TheText);
        break;
      }
      if (d == S.From) {
        held = p->TheText;
        holding = true;
      } else if (d > S.From) {
        // The section below a picture that ended at the page's start gets its opening point here,
        // so the step begins at the edge with the right value.
        if (holding) {
          add(S.From, p, p->Wert, p->WertOK, false, true, held);
          holding = false;
        }
        add(d, p, p->Wert, p->WertOK, true, false, p->TheText);
      }
    }
    prev = p;
    // A point exactly on the page's end closes the page; going on would add a second one at the
    // same depth.
    if (d == S.To) break;
  }
}

// Draws one serie with one draw type, object by object. It first sets the members that ValueToX
// and AddSeriePoint read, so these methods may be used only between here and the end of this
// method.
void TGClass_DrawDataSequence::DrawSerie(TDrawState& S, TArea& A, TGClass_DataSeqSerie* ASerie,
                                         TDataSeqDrawType AType) {
  TDataSequenceSeriesData* data = ASerie->SeriesData();
  if (!data || data->ObjectData.Count() == 0) return;
  const TArea* keepArea = FArea;
  const TValueMap keepMap = FValueMap;
  FArea = &A;
  FHorScale = A.Axis->GetOutHorScale(A.Min, A.Max, A.Right - A.Left);
  FValueMap = ValueMapOf(A);
  FPeak = ASerie->Graphic()->Ausreisser();
  FTable = ASerie->Graphic()->Tabelle();
  FPeakValues = FPeak->DrawValues();
  FTableValues = FTable->DrawValues();
  // Holds the serie's own type and not the one drawn now, since a curve with symbols arrives here
  // as two separate types.
  FSerieCurveSymbols = ASerie->DrawType() == dsqdt_CurveSymbols;
  FHasPrevPoint = false;
  FLastPeakY = 0;
  const TIntRect range{A.Left, A.Top, A.Right, A.Bottom};
  TSeriePoints points;
  QList<TDataSequenceObjectData*> entries;
  TDataSequenceObjectData* highlighted = nullptr;
  if (!ASerie->ShowAllMFrameObjects()) {
    entries.append(data->ObjectData.At(0));
  } else {
    for (TDataSequenceObjectData* d : data->ObjectData.List()) {
      // Only the object part of the two identifiers is compared, without regard to case. The
      // selected object is held back and added last, so its curve lies above all the others.
      if (!highlighted && !SelectedMFrameObjectID.isEmpty() &&
          InvidObjectPart(d->INVID).compare(InvidObjectPart(SelectedMFrameObjectID), Qt::CaseInsensitive) == 0) {
        highlighted = d;
        continue;
      }
      entries.append(d);
    }
    if (highlighted) entries.append(highlighted);
  }
  TG_Quarlo* group = CheckExportBlock(S.Group, ASerie->GetUserClassName());
  TG_Quarlo* keepGroup = S.Group;
  S.Group = group ? group : S.Group;
  TGClass_ValueAxisParams* axis = A.Axis;
  const bool legend = ASerie->HasColorLegend();
  const bool link = ASerie->Graphic()->Link()->HasUseFullLink();
  // A plain curve (no colour bands, link band, peak or table values) is only its area and
  // outline: its points are handed on in blocks while they are made.
  const bool fed = AType == dsqdt_Curve && !legend && !link && !FPeakValues && !FTableValues;
  const quint8 curveOptions = MakeCurveAreaOptions(axis->Spiegel(), false, ASerie->Graphic()->Curve()->CloseToAxis(),
                                                   false, false, legend, link);
  for (TDataSequenceObjectData* d : entries) {
    points.Clear();
    const bool red = d == highlighted;
    // A copy of the sign outline: the highlight colour never reaches the stored definition.
    TQuarloPtr<TGClass_SignOutLine> sign;
    if (AType == dsqdt_Curve || AType == dsqdt_bar) {
      sign = QuarloPtrCast<TGClass_SignOutLine>(ASerie->Graphic()->Curve()->SignOutLine()->CreateRootClassCopy());
      if (red && sign->OutLine()) sign->OutLine()->SetColor(kHighlight);
    }
    if (fed) {
      TCurveAreaFeed feed(range, sign.get(), curveOptions, &FCurveBuffers);
      // On a device the outline's device points are made as the points come, one polyline a run.
      feed.OutlineOnDevice(*S.World, S.DC, S.Group);
      points.Feed = &feed;
      points.Last = &LastPoints;
      BuildSeriePoints(S, A, ASerie, *d, AType, points);
      // Passes on the last, partly filled block. It has to happen before Draw, which needs the
      // whole curve.
      points.Hand();
      // The feed ends with this pass of the loop, so the pointer to it must not stay in points.
      points.Feed = nullptr;
      LastDrawnEntries.append({ASerie->GetUserClassName(), d->INVID, sign->OutLine() ? sign->OutLine()->Color() : 0});
      feed.Draw(*S.World, S.DC, S.Group, *S.Opt, Basic()->Layer());
      continue;
    }
    BuildSeriePoints(S, A, ASerie, *d, AType, points);
    const TCurveAreaPoints& curve = points.Curve;
    LastPoints.reserve(LastPoints.size() + qsizetype(curve.size()));
    for (const TCurveAreaPoint& p : curve) {
      LastPoints.append(QPoint(p.X, p.Y));
      LastLinkX.append(p.X2);
    }
    if (AType == dsqdt_Curve || AType == dsqdt_bar) {
      LastDrawnEntries.append({ASerie->GetUserClassName(), d->INVID, sign->OutLine() ? sign->OutLine()->Color() : 0});
      // From back to front: colour bands, the band between value and linked value, then area and
      // outline, so the outline is not covered by the bands.
      if (legend) DrawTableColorBands(*S.World, S.DC, S.Group, *S.Opt, axis->Spiegel(), false, AType == dsqdt_bar,
                                      Basic()->Layer(), range, curve);
      if (link) DrawTableBandArea(*S.World, S.DC, S.Group, *S.Opt, axis->Spiegel(), false, false, Basic()->Layer(),
                                  range, curve, sign.get());
      DrawTableCurveArea(*S.World, S.DC, S.Group, *S.Opt, Basic()->Layer(), range, curve, sign.get(), curveOptions);
    } else if (AType == dsqdt_table) {
      TGClass_Line* line = ASerie->Graphic()->Tabelle()->Zwischenlinie();
      LastDrawnEntries.append({ASerie->GetUserClassName(), d->INVID, 0});
      if (line && line->Style() != 0)
        for (const TCurveAreaPoint& p : curve) {
          // Points of these kinds stand for breaks; no dividing line is drawn at an empty part of
          // the table.
          if (p.Kind == 1 || p.Kind == 2) continue;
          Line(S, line, A.Left, p.Y, A.Right, p.Y);
        }
    } else if (AType == dsqdt_symbols) {
      TGClass_DataSeqSymbol* symbol = ASerie->Graphic()->Symbol();
      // The symbol is drawn with a copy: angle and highlight never change the stored definition.
      TQuarloPtr<TGClass_GraphicSymbol> copy =
          QuarloPtrCast<TGClass_GraphicSymbol>(symbol->Symbol()->CreateRootClassCopy());
      if (red && copy->SignOutLine() && copy->SignOutLine()->OutLine())
        copy->SignOutLine()->OutLine()->SetColor(kHighlight);
      LastDrawnEntries.append({ASerie->GetUserClassName(), d->INVID,
                               copy->SignOutLine() && copy->SignOutLine()->OutLine()
                                   ? copy->SignOutLine()->OutLine()->Color()
                                   : 0});
      TGClass_AngleParam* angle = ASerie->Graphic()->AngleParam();
      for (size_t i = 0; i < curve.size(); ++i) {
        qint32 x = curve[i].X;
        const qint32 y = curve[i].Y;
        // Tested before mirroring, in the coordinates of the unmirrored axis; mirroring keeps
        // points inside the area inside.
        if (x < A.Left || x > A.Right) continue;
        // The symbol itself is in the area, but its linked value may lie outside; the link line
        // then ends at the edge.
        qint32 lx = std::clamp(curve[i].X2, A.Left, A.Right);
        if (axis->Spiegel()) {
          // Mirrors around the middle of the area: between 100 and 500, the place 180 becomes 420.
          // The linked end is mirrored too, so the line between them keeps its length.
          x = A.Left + A.Right - x;
          lx = A.Left + A.Right - lx;
        }
        const bool linked = points.Symbols[i].Linked;
        if (linked) Line(S, ASerie->Graphic()->Link()->Line(), x, y, lx, y);
        if (copy->SymbolDefs()) {
          copy->SymbolDefs()->SetScaleRotatedSymbol(false);
          const qint32 tenths = angle ? angle->SymbolAngleTenths(points.Symbols[i].Angle) : 0;
          if (tenths != 0) copy->SymbolDefs()->SetSymbolAngle(quint16(tenths));
        }
        // The place is the middle of the symbol, so half of its width and height is taken off to
        // get the upper left corner.
        DrawSymbolToWorld(S.DC, S.Group == keepGroup ? nullptr : S.Group, copy.get(), *S.World, Basic()->Layer(),
                          x - symbol->XWide() / 2, y - symbol->YWide() / 2, symbol->XWide(), symbol->YWide());
        // The record's text beside the symbol, and the difference to the linked value
        // between the two.
        const TSeriePoints::TSymbolPoint& point = points.Symbols[i];
        TGClass_DataSeqTable* table = ASerie->Graphic()->Tabelle();
        if (table->DrawValues()) {
          // The record's text is shown as it is, unless decimals are set and there is a number to
          // format.
          const QString text = table->UseDecimals() && point.ValueOK
                                   ? FloatToStrF(point.Value, TFloatFormat::ffFixed, 15, table->Decimals())
                                   : point.Text;
          if (!text.isEmpty()) {
            const qint32 h = TextHeight(S, table->Schriftart(), QStringLiteral("8"));
            // Half the height of a text is added because the position is its lower edge; without
            // an offset the text is thus centred on the symbol.
            TextOut(S, table->Schriftart(), 14, x + table->TextOffsetX(), y + table->TextOffsetY() + h / 2, text);
            LastTableTexts.append(text);
          }
        }
        TGClass_DataSeqLink* link = ASerie->Graphic()->Link();
        // Shown only with a drawn link line, halfway between its ends. Mirroring has already been
        // applied to both, so the middle is right on either axis direction.
        if (linked && link->ShowDifferenzValues())
          TextOut(S, link->Schriftart(), 14, (x + lx) / 2, y,
                  FloatToStrF(point.Difference, TFloatFormat::ffFixed, 15, link->AnzahlKomma()));
      }
    }
  }
  S.Group = keepGroup;
  FArea = keepArea;
  FValueMap = keepMap;
}

// ---- choice lists and parameter trees -----------------------------------------------------

namespace {

constexpr qint32 PR_TreeLine = 1, PR_DatTypes = 122;
// The quick-view selection configuration (class of the document library above).
constexpr quint16 kQVCSelectionSelElement = 500;

// The property may belong to the serie itself or to any part below it, so the parents are searched
// as a second step. Null means that the property lies outside the series, and the callers then use
// the first object.
TGClass_DataSeqSerie* OwningSerie(TG_Quarlo* AProp) {
  if (auto* s = QuarloDynCast<TGClass_DataSeqSerie>(AProp)) return s;
  return AProp ? QuarloDynCast<TGClass_DataSeqSerie>(AProp->GetParentClass(TGClass_DataSeqSerie::StaticClass()))
               : nullptr;
}

// The investigation type of the object's table of that type; empty without one.
QString InvTypeOf(const TGClass_QuarloObject* AObject, qint32 ATableType) {
  const TGClass_TableStructure* st = AObject ? AObject->TABLES_FindDataStructure(ATableType, false) : nullptr;
  return st ? st->Description()->Tab_InvestigationType() : QString();
}

}  // namespace

QString TGClass_DrawDataSequence::TabList_GetInfoHint(qint32 PropID) {
  (void)PropID;
  return ResStr(2715);
}

void TGClass_DrawDataSequence::TabList_AddListItems(TG_Quarlo* PropQuarlo, qint32 PropID, TStrings& List) {
  (void)PropID;
  if (!PropQuarlo) return;
  TGClass_DataSeqSerie* serie = OwningSerie(PropQuarlo);
  TGClass_QuarloObject* object =
      ObjectOf(DATA_GetObject(serie ? std::max(0, serie->MFrameObjIndex() - 1) : 0));
  const bool measurement = serie && serie->ParamDef() && serie->ParamDef()->ParamFromMeasurement();
  if (QuarloDynCast<TGClass_Selector>(PropQuarlo)) {
    if (measurement) {
      TabList_AddListItem(List, u'(' + ResStr(3325) + u')', PR_DatTypes);
      if (TGClass_MeasurementDescription* description = DATA_GetMeasurementDescription()) {
        QStringList types;
        description->GUI_BuildDataTypesList(QString(), types, DataTypeListOpt(datatlopt_ComplexDataTypes));
        for (const QString& t : types) TabList_AddListItem(List, t, PR_DatTypes);
      }
    }
    if (object) {
      // Adds the general entry only while the list is empty; with measurement parameters another
      // general entry already stands at the top.
      if (List.Count() == 0) TabList_AddListItem(List, u'(' + ResStr(3343) + u')', PR_TreeLine);
      object->LAYERS_AddTableNamesLV(List, true);
    }
  } else if (QuarloDynCast<TGClass_DataSeqParam>(PropQuarlo)) {
    TabList_AddListItem(List, ResStr(1326), PR_TreeLine);
    // The queries are collected in a list of their own and appended, so the entry for no query
    // stays first.
    TStringList queries;
    DATA_AddQueryDataSources(queries);
    List.AddStrings(queries);
  }
}

// Fills the tree with the parameters that fit the property being edited; which branch applies
// depends on the class of PropQuarlo. All ways return true, and without an object the tree simply
// stays as it is. The hint is set before any early return.
bool TGClass_DrawDataSequence::BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree,
                                                  QString& InfoHint) {
  InfoHint = ResStr(2715);
  if (!PropQuarlo || !Tree) return true;
  TGClass_DataSeqSerie* serie = OwningSerie(PropQuarlo);
  TGClass_DataSeqParam* param = serie ? serie->ParamDef() : nullptr;
  const qint32 index = !serie || serie->ShowAllMFrameObjects() ? 0 : serie->MFrameObjIndex() - 1;
  TGClass_QuarloObject* object = ObjectOf(DATA_GetObject(index));
  if (!object) return true;
  const bool query = param && param->ParamFromQuery();
  TGClass_ObjectTypeDefinitions* defs = object->QuarloObjectDefinitions();
  const QString ltp = object->ObjectDescriptor();
  TGClass_MeasurementDescription* description = DATA_GetMeasurementDescription();
  // May be called only where query is true: that includes the test that param exists, and the
  // lambda does not repeat it.
  const auto queryFields = [&] { AddQueryTemplateStructures(param->QueryName(), Tree, 0x4800); };
  const auto objectTypeParameters = [&](const QString& ATable, quint32 AOptions, const QString& APrefix) {
    if (defs) defs->BuildObjectTypeParameters(Tree, nullptr, ltp, ATable, -1, -1, AOptions, APrefix);
  };
  // The measurement parameters of the samples, the well filters and the object itself.
  const auto measurementParameters = [&](const QString& ASampleType) {
    if (!description) return;
    description->GUI_COMPLEX_BuildParameters(Tree, nullptr, ASampleType, QStringLiteral("-}  "), 16640);
    description->GUI_COMPLEX_BuildParameters(Tree, nullptr, InvTypeOf(object, object->WELL_GetFILTabType()),
                                             QStringLiteral("-;  "), 16640);
    description->GUI_COMPLEX_BuildParameters(Tree, nullptr, InvTypeOf(object, 1), QStringLiteral("-:  "), 16640);
  };
  if (auto* selector = QuarloDynCast<TGClass_Selector>(PropQuarlo)) {
    // A serie fed by a query knows only the fields of that query, so the object's own tables are
    // not offered at all.
    if (query) {
      queryFields();
      return true;
    }
    const QString selection = selector->SelectionObject();
    if (description) description->GUI_BuildSelectorParameters(Tree, nullptr, selection);
    if (!selector->IsDataTypeSelection() && defs)
      objectTypeParameters(
          defs->GroundDescription_HasObjectStructure() ? defs->GroundDescription_GetSelection(selection) : selection,
          0x2000001, QString());
  } else if (QuarloDynCast<TGClass_DataSeqCurveLegend>(PropQuarlo)) {
    object->DATASEQ_BuildParameters(Tree, nullptr, 0, INFO_UnitSystem());
  } else if (QuarloDynCast<TGClass_AngleParam>(PropQuarlo)) {
    const QString name = param ? param->ParamName() : QString();
    // The name is made up of a prefix of four characters and a type code of three: from "-}  ABC"
    // the code ABC is looked up and "-}  " is passed on as prefix. These are the prefixes that
    // measurementParameters gives to its entries.
    TGClass_MeasurementDataType* type =
        description && !name.isEmpty() ? description->DATATYPE_COMPLEX_FindDataType(name.mid(4, 3)) : nullptr;
    if (type) type->BuildParameters(Tree, nullptr, name.left(4), 16640);
  } else if (auto* p = QuarloDynCast<TGClass_DataSeqParam>(PropQuarlo)) {
    const bool fromQuery = p->ParamFromQuery();
    const auto pQueryFields = [&] { AddQueryTemplateStructures(p->QueryName(), Tree, 0x4800); };
    QString sampleType;
    // These two properties accept only fields of samples and measurements; the other properties of
    // the parameter also get sequences, layers and the object type's own parameters.
    if (PropID == 10 || PropID == 13) {
      if (fromQuery) {
        pQueryFields();
      } else {
        object->DATASEQ_BuildSampleParameters(Tree, nullptr, sampleType);
        measurementParameters(sampleType);
      }
    } else if (fromQuery) {
      pQueryFields();
    } else {
      // The same class describes the main and the linked parameter, and only its place in the tree
      // tells which one it is; the option passed differs accordingly.
      const bool inLink = p->GetParentClass(TGClass_DataSeqLink::StaticClass()) != nullptr;
      object->DATASEQ_BuildParameters(Tree, nullptr, inLink ? 0x20000 : 0x40000, INFO_UnitSystem());
      object->DATASEQ_BuildSampleParameters(Tree, nullptr, sampleType);
      measurementParameters(sampleType);
      object->DATASEQ_BuildLayerParameters(Tree, nullptr);
      objectTypeParameters(QString(), 8390658, QStringLiteral("-+  "));
    }
  } else if (QuarloDynCast<TGClass_LegendMacro>(PropQuarlo)) {
    objectTypeParameters(QString(), 2054, QString());
    if (query)
      queryFields();
    else
      AddMesParam(Tree);
  } else if (auto* table = QuarloDynCast<TGClass_DataSeqTable>(PropQuarlo)) {
    // Without permission for a macro the tree stays empty, which still counts as handled.
    if (!table->OptionalMacroAllowed()) return true;
    objectTypeParameters(QString(), 2054, QString());
    if (query) {
      queryFields();
    } else {
      BuildInvTypeParameters(Tree, 9, 416);
      BuildInvTypeParameters(Tree, object->WELL_GetFILTabType(), 416);
      BuildInvTypeParameters(Tree, 1, 384);
    }
  }
  return true;
}

// ---- quick view ------------------------------------------------------------------------------

bool TGClass_DrawDataSequence::QView_HasQVSelectors(TG_Quarlo* List) {
  if (!Series()) return false;
  auto* names = QuarloDynCast<TGClass_StringList>(List);
  // The names are collected only if the caller gave a list that can take them; otherwise the
  // series are asked just for yes or no.
  TStringList found;
  const bool has = Series()->HasQVSelectors(names ? &found : nullptr);
  TGClass_QVSelectorList::AddFound(List, found);
  return has;
}

bool TGClass_DrawDataSequence::QView_SelectorParamChange(const QString& SelectorName, const QString& SelectorParam) {
  return Series() && Series()->HasChangedQVSelectors(SelectorName, SelectorParam);
}

// Answers with this element when it can serve the configuration and with null when it cannot. A
// range selector needs an axis that allows quick configuration, and a selection needs at least one
// selector in the series.
TG_Quarlo* TGClass_DrawDataSequence::QView_IAmQVClassHandler(TG_Quarlo* Config) {
  if (!Config || !SOParams()) return nullptr;
  if (dynamic_cast<IQuarloQVRangeSelector*>(Config))
    return SOParams()->ParameterAchse() && SOParams()->ParameterAchse()->AllowQuickConfig() ? this : nullptr;
  if (Config->QuarloClassRegGUID() == kQVCSelectionSelElement) return QView_HasQVSelectors(nullptr) ? this : nullptr;
  return nullptr;
}

void TGClass_DrawDataSequence::QView_AddElementReferences(TG_Quarlo* Config, TG_Quarlo* ElementTypes,
                                                          TG_Quarlo* References) {
  auto* range = dynamic_cast<IQuarloQVRangeSelector*>(Config);
  if (!range || !GetBasic() || !range->QVC_ElementTypeIncluded(ElementTypes, GetBasic()->GetIdent() & 0xFF)) return;
  if (!ElementInVisibleLayer() || QView_IAmQVClassHandler(Config) != this) return;
  const TGClass_ValueAxis* axis = SOParams()->ParameterAchse();
  // With a common scale there is one range to offer, without a detail. Otherwise each serie with a
  // separate axis is offered under its own name and given as the detail, by which QView_RangeAxis
  // finds it again.
  if (axis->UseMasterSkala() || !Series()) {
    range->QVC_AddRangeReference(References, GetUserClassName(), this, nullptr);
    return;
  }
  for (TGClass_DataSeqSerie* s : Series()->Series())
    if (s->DrawSeparateParamAxis())
      range->QVC_AddRangeReference(References, GetUserClassName() + QStringLiteral(" - ") + s->GetUserClassName(),
                                   this, s);
}

// Finds the axis a range configuration means, or null if it belongs to another element. The detail
// is compared with the existing series only by address and is not used itself, so a reference to a
// removed serie ends at the common axis.
TGClass_ValueAxisParams* TGClass_DrawDataSequence::QView_RangeAxis(TG_Quarlo* Config) const {
  auto* range = dynamic_cast<IQuarloQVRangeSelector*>(Config);
  if (!range || range->QVC_ReferencedElement() != this || !SOParams() || !SOParams()->ParameterAchse()) return nullptr;
  TGClass_ValueAxisParams* common = SOParams()->ParameterAchse()->Skala();
  TG_Quarlo* detail = range->QVC_ReferencedDetail();
  if (!detail) return common;
  if (Series())
    for (TGClass_DataSeqSerie* s : Series()->Series())
      if (s == detail) return s->ParamAxisSerie() ? s->ParamAxisSerie() : common;
  return common;  // the serie is no longer in the element
}

bool TGClass_DrawDataSequence::QView_PrepareConfigClass(TG_Quarlo* Config) {
  TGClass_ValueAxisParams* axis = QView_RangeAxis(Config);
  if (!axis) return false;
  // The cast needs no test: QView_RangeAxis returns an axis only after the same cast has
  // succeeded.
  dynamic_cast<IQuarloQVRangeSelector*>(Config)->QVC_SetUserRange(axis->UserVon(), axis->UserBis());
  return true;
}

void TGClass_DrawDataSequence::QView_DoPropChange(TG_Quarlo* Config, qint32 TheAction) {
  (void)TheAction;
  TGClass_ValueAxisParams* axis = QView_RangeAxis(Config);
  if (!axis) return;
  auto* range = dynamic_cast<IQuarloQVRangeSelector*>(Config);
  // The fixed range has to be switched on, or the two limits set next would have no effect on the
  // axis.
  axis->SetUserRange(true);
  axis->SetUserVon(range->QVC_UserFrom());
  axis->SetUserBis(range->QVC_UserTo());
  // Passes a changed common scale on to the series before the element is calculated and drawn
  // again; in the other order the picture would still show the old range.
  ParamAxisChange();
  CalcDrawCanvas();
}

// ---- legend ----------------------------------------------------------------------------------

void TGClass_DrawDataSequence::ExpandLegendMacros(TGClass_DataSeqSerie* ASerie) {
  TGClass_LegendMacros* macros = ASerie->LegendMacros();
  TGClass_DataSeqParam* p = ASerie->ParamDef();
  // Series fed by a query are left out, because LoadQuerySondi has already handed their macros to
  // the engine and this method would replace the texts.
  if (!macros || !p || p->ParamFromQuery()) return;
  TGClass_QuarloObject* object = ObjectOf(DATA_GetObject(std::max(0, ASerie->MFrameObjIndex() - 1)));
  QString longName, shortName, unit;
  if (object) {
    const QString name = ASerie->GetFinalFirstParamName(object);
    // Has to come before name and unit are read from the definition, since it prepares the unit
    // for the current unit system.
    ASerie->PrepareParamDefUnit(INFO_UnitSystem(), object);
    shortName = p->ParamNameDisplayName();
    unit = p->ParamUnit();
    // The field of a table by its long name (or its name).
    const auto fieldOf = [object](const TGClass_Table* ATable, const QString& ALong) -> const TGClass_FieldDef* {
      const TGClass_TableStructure* st = ATable ? object->TableStructureOf(ATable) : nullptr;
      if (!st || ALong.isEmpty()) return nullptr;
      const TGClass_FieldDefs* defs = st->FieldDefs();
      for (int i = 0; i < defs->Count(); ++i)
        if (defs->Field(i)->Field_Long().compare(ALong, Qt::CaseInsensitive) == 0) return defs->Field(i);
      // The long name is compared first, without regard to case; only when no field matches is the
      // text taken as the field's name.
      return defs->FindFieldDef(ALong);
    };
    const TGClass_FieldDef* f = nullptr;
    // Holds the definitions f may point to, so it is declared outside the branch that fills it;
    // declared inside, f would point to released memory.
    TQuarloPtr<TGClass_FieldDefs> mesFields;
    if (object->DATASEQ_FindTableByName(name)) {
      longName = name;
    } else if (name.startsWith(QLatin1String("-> "))) {
      // The prefix of the name tells the kind of source. From "-> Value" the three characters in
      // front are cut off and the rest is looked up in the samples table; layer names have their
      // field behind the colon.
      f = fieldOf(object->TABLES_FindTableByType(9), name.mid(3).trimmed());
    } else if (name.startsWith(QLatin1String("-|  "))) {
      f = fieldOf(object->TABLES_FindTable(TGClass_DataSeqSerie::GetLayerTabName(name)),
                  name.mid(name.indexOf(u':') + 1).trimmed());
    } else if (name.startsWith(QLatin1String("-}  ")) || name.startsWith(QLatin1String("-;  ")) ||
               name.startsWith(QLatin1String("-:  "))) {
      QString field;
      TGClass_MeasurementDescription* description = DATA_GetMeasurementDescription();
      TGClass_MeasurementDataType* type = description ? description->COMPLEX_HasSndMesParam(name, field) : nullptr;
      if (type) {
        mesFields = TGClass_FieldDefs::CreateRoot();
        type->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*mesFields, dtfltp_UserParameters);
        // If the field has no colon, indexOf gives -1 and the text is taken from position 0, so
        // the whole name is used.
        f = mesFields->FindFieldDef(field.mid(field.indexOf(u':') + 1));
      }
    }
    if (f) {
      longName = f->Field_Long();
      shortName = f->Field_Name();
      unit = f->Field_Unit();
    }
  }
  for (TGClass_LegendMacro* m : macros->Labels()) {
    // Starts from the stored macro each time, because after the first expansion the placeholders
    // are no longer in LegendText.
    m->LegendText = m->Macro();
    if (!object) continue;
    m->LegendText.replace(QStringLiteral("$%MESPARAMLONG$"), longName, Qt::CaseInsensitive);
    m->LegendText.replace(QStringLiteral("$%MESPARAMSHORT$"), shortName, Qt::CaseInsensitive);
    m->LegendText.replace(QStringLiteral("$%MESPARAMUNIT$"), unit, Qt::CaseInsensitive);
    // 0: the program's current translation language (see TRANSLATE_RecordData).
    const qint32 language = m->Translation();
    // Only a text that still has a "$" after the three replacements can hold further macros, so
    // the others are spared the translation.
    if (m->LegendText.contains(u'$'))
      m->LegendText = object->TRANSLATE_GeneralData(m->LegendText, language, INFO_UnitSystem(), TSVO_TransOpts(0));
  }
}

// Builds the legend from nothing on each call, one item per serie with pictures. It is the last
// step of CreateElementPictures because it reads texts and pictures as the earlier steps left
// them.
void TGClass_DrawDataSequence::LEGEND_FinalCalculation() {
  if (!FLegendItems) return;
  FLegendItems->FreeAll();
  if (!Series()) return;
  for (TGClass_DataSeqSerie* s : Series()->Series()) {
    if (!s->SeriesData() || !s->SeriesData()->GetMasterSONPics()) continue;
    // Must come before the text is read below, which takes the expanded form of the macros.
    ExpandLegendMacros(s);
    TGClass_LegendMacros* macros = s->LegendMacros();
    const QString text = macros && macros->Count() > 0 ? macros->GetMasterLegendText() : s->GetUserClassName();
    TGClass_LegendItem* item = FLegendItems->AddItem(text, legit_NotSpecified);
    TGClass_DataSeqGraphic* g = s->Graphic();
    // The legend shows a serie the way it is drawn: a curve, bar, dividing line or symbol, and
    // both curve and symbol for the combined type.
    switch (s->DrawType()) {
      case dsqdt_Curve: item->AddCurveLegendSymbol(g->Curve()->SignOutLine()); break;
      case dsqdt_bar: item->AddSignOutLineFromSignOutLine(g->Curve()->SignOutLine()); break;
      case dsqdt_table: item->AddLineLegendSymbol(g->Tabelle()->Zwischenlinie()); break;
      case dsqdt_symbols: item->AddSymbolLegendSymbol(g->Symbol()); break;
      case dsqdt_CurveSymbols:
        item->AddCurveLegendSymbol(g->Curve()->SignOutLine());
        item->AddSymbolLegendSymbol(g->Symbol());
        break;
    }
  }
}

// --- rubber bands ----------------------------------------------------------------------------

void TGClass_DrawDataSequence::DrawFaks(TDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World,
                                        qint32 ActCorner, qint32 ByX, qint32 ByY) {
  const TGClass_GraphicBasic* b = GetBasic();
  // Only a move of the whole element (corner 0) is drawn here. Pulling at a corner, or an element
  // without its basic data, is left to the base class.
  if (ActCorner != 0 || !b) {
    TGClass_GraphicElementar::DrawFaks(FaksDC, FaxMode, World, ActCorner, ByX, ByY);
    return;
  }
  if (!FaksDC) return;
  const TIntRect& e = ExtR;
  // Shows the outer limits by their edges only and the curve area as a full rectangle, so the axis
  // can be lined up with other elements while moving.
  World.RectangleEdges(*FaksDC, e.Left + ByX, e.Top + ByY, e.Right + ByX, e.Bottom + ByY, 5);
  World.Rectangle(*FaksDC, b->BeginPX() + ByX, e.Top + ByY, double(b->XPos()) + b->XWide() + ByX, e.Bottom + ByY);
}

void TGClass_DrawDataSequence::DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) {
  const TGClass_GraphicPage* page = GetGraphicPage();
  const TGClass_GraphicBasic* b = GetBasic();
  if (!FaksDC || !page || !b) return;
  const TQL_ObjPKoord& p = page->ObjPosPoint;
  // The point passed is the origin of the curve area. It is turned back into the element's corner
  // first, and the inner rectangle then starts exactly on the given point.
  const auto marker = [&](qint32 APX, qint32 APY, qint32 AWide, qint32 AHigh) {
    qint32 ax = 0, ay = 0;
    PosPoint2XY(APX, APY, ax, ay);
    const double x = ax, y = ay, right = x + AWide, bottom = y + AHigh;
    World.RectangleEdges(*FaksDC, x, y, right, bottom, 5);
    World.Rectangle(*FaksDC, x + b->BasePX(), y + b->BasePY(), right, bottom);
  };
  // Status 1 draws the old marker and the new one, status 2 only the old and status 0 only the
  // new.
  if (p.ChangeStatus == 1 || p.ChangeStatus == 2)
    marker(p.OldNewPointX1, p.OldNewPointY1, p.OldNewPointX2, p.OldNewPointY2);
  if (p.ChangeStatus == 0 || p.ChangeStatus == 1) marker(p.NewPointX1, p.NewPointY1, p.NewPointX2, p.NewPointY2);
}

// Goes from the origin of the curve area to the corner of the element: the point (290, 405) with a
// base of 90 and 105 gives (200, 300). SetPosPoint goes the other way, so the two have to use the
// same base.
void TGClass_DrawDataSequence::PosPoint2XY(qint32 PosPX, qint32 PosPY, qint32& AX, qint32& AY) const {
  const TGClass_GraphicBasic* b = GetBasic();
  AX = PosPX - (b ? b->BasePX() : 0);
  AY = PosPY - (b ? b->BasePY() : 0);
}

void TGClass_DrawDataSequence::SetPosPoint(qint32 AMode, qint32 ActCorner, qint32 ByX, qint32 ByY) {
  // The base class sets the point to the element's corner first; the lines below then move it to
  // the origin of the curve area.
  TGClass_GraphicElementar::SetPosPoint(AMode, ActCorner, ByX, ByY);
  TGClass_GraphicPage* page = GetGraphicPage();
  const TGClass_GraphicBasic* b = GetBasic();
  if (!page || !b) return;
  TQL_ObjPKoord& p = page->ObjPosPoint;
  p.ObjPointX1 += b->BasePX();
  p.ObjPointY1 += b->BasePY();
  // The world coordinates are derived from the moved point, so they have to be calculated after
  // both additions.
  p.ObjPointWX1 = page->GetWX(p.ObjPointX1);
  p.ObjPointWY1 = page->GetWY(p.ObjPointY1);
}
