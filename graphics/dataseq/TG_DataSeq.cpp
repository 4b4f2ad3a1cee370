/*
 * Turns the table rows of a data sequence, values over depth, into the pictures a chart draws, and
 * prepares them series by series. Each series holds run-time data with one entry per object: a
 * loaded table, an optional linked table and the picture list computed from them. CalcSONPic fills
 * that list and the value range; cutting gaps, shifting elevations, stacking and legend colours
 * then change the finished pictures, so they have to run after it. The collection of series adds
 * what needs several series at once, such as the common range, the deepest series and the stack.
 * Pictures move between lists as raw pointers, and detaching one from a list is a different call
 * from freeing it. The remaining code supplies names, tree nodes, help ids and sign libraries for
 * the configuration side.
 */
#include "graphics/dataseq/TG_DataSeq.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "base/Ext_math.h"
#include "base/PlainNumbers.h"
#include "base/Quarlo.Progress.h"
#include "base/SignRecords.h"
#include "base/StringList.h"
#include "base/SysFormat.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "graphics/reportmodel/Quarlo.LocalizedTexts.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_LayerDepthSelection.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_DataSequenceTypes.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

using SV_GraphicPics::TSVO_DataSeqPic;
using SV_GraphicPics::TSVO_DataSeqPics;
using SV_GraphicPics::TSVO_DataSeqRangeInfo;

namespace {
// Start value for minimum and maximum searches: the minimum starts at kBig and the maximum at
// -kBig, so the first real value replaces both.
constexpr double kBig = 1.7E38;
constexpr int kGraphicClassID = 135;

// Holds a flag true for the length of a scope, so an early return or break also clears it. The
// destructor writes false and not the earlier value, so two scopes on one flag must not nest.
class TFlagScope {
 public:
  explicit TFlagScope(bool& AFlag) : FFlag(AFlag) { FFlag = true; }
  ~TFlagScope() { FFlag = false; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

 private:
  bool& FFlag;
};

// Column 0 of a record is its depth. A missing record or unreadable text gives NaN and not 0,
// because 0 is a valid depth; callers compare through LessNaN or test for NaN.
double DepthOf(const TGClass_Record* R) {
  bool ok = false;
  double v = 0;
  if (R && DataSeqValueOf(R->GetValue(0), v)) ok = true;
  return ok ? v : std::numeric_limits<double>::quiet_NaN();
}

// NaN is smaller than any number; two NaNs are equal.
bool LessNaN(double a, double b) {
  if (std::isnan(a)) return !std::isnan(b);
  if (std::isnan(b)) return false;
  return a < b;
}

// Fifteen significant digits keep a typed depth such as 12.35 as 12.35, where seventeen would show
// binary rounding digits.
QString DepthText(double D) { return QString::number(D, 'g', 15); }

// The draw types that have a curve. Gap cutting and both colour legends apply to these only.
bool CurveLikeType(TDataSeqDrawType t) { return t == dsqdt_Curve || t == dsqdt_bar || t == dsqdt_CurveSymbols; }

}  // namespace

// Reads a table text as a number. When the plain decimal reading fails, one leading < or > is
// dropped and a comma counts as the decimal point, so "<0,05" gives 0.05. Empty, unreadable or
// infinite text sets AValue to 0 and returns false, so a caller that must tell 0 from no value has
// to use the result.
bool DataSeqValueOf(const QString& AText, double& AValue) {
  if (PlainDecimalOf(AText, AValue)) return true;
  QString t = AText.trimmed();
  if (t.startsWith(QLatin1Char('<')) || t.startsWith(QLatin1Char('>'))) t = t.mid(1).trimmed();
  // Each comma becomes a point, so a text with a thousands separator such as "1.234,5" turns into
  // "1.234.5" and is refused, not misread.
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = t.isEmpty() ? 0 : t.toDouble(&ok);
  AValue = ok && std::isfinite(v) ? v : 0;
  return ok && std::isfinite(v);
}

// ---- options ------------------------------------------------------------------------------

QString TGClass_DataSeqSeriesExtOptions::GetUserClassName() { return ResStr(3167); }
void TGClass_DataSeqSeriesExtOptions::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(1607);
}

// ---- run-time records ---------------------------------------------------------------------

namespace {
// The last change mark handed out (marks are never handed out twice in a run).
std::atomic<quint64> gLastPicturesMark{0};
}  // namespace

TDataSequenceObjectData::TDataSequenceObjectData()
    : LoadedData(TGClass_Table::CreateRoot()), LinkedData(TGClass_Table::CreateRoot()) {
  // Even an empty new object gets its own mark, so it can't be taken for an earlier object whose
  // pictures were remembered by mark.
  PicturesChanged();
}

TDataSequenceObjectData::~TDataSequenceObjectData() = default;

// Has to follow each change to the pictures that a reader must notice. The counter is shared by
// all objects and atomic, so two objects never carry the same mark, even when changed from
// different threads.
void TDataSequenceObjectData::PicturesChanged() { FPicturesMark = ++gLastPicturesMark; }

TSVO_DataSeqPic* TDataSequenceObjectData::GetLastPic() const {
  return SONPics.Count() > 0 ? SONPics.At(SONPics.Count() - 1) : nullptr;
}

// Extends a single general value down to MaxDepth by appending a copy of the first record with a
// new depth. A first record of depth 0 and value 5 with MaxDepth 30 gives a second record of depth
// 30 and value 5. An empty table stays empty.
void TDataSequenceObjectData::SetGeneralDataMaxDepth(double MaxDepth) {
  if (LoadedData->RecordCount() == 0) return;
  TGClass_Record* copy = LoadedData->AddRecord(LoadedData->GetRecord(0));
  if (copy) copy->SetValue(0, DepthText(MaxDepth));
}

// Finds the last picture that ends at or above the page start, so a curve can be continued from
// the page before. With ends at 2, 5 and 9 and a page start of 6, it is the one at 5, index 1.
// Info is input too: a depth it already holds is replaced only by an equal or deeper one.
void TDataSequenceObjectData::GetBeforePageRangeInfo(double PageStart, TSVO_DataSeqRangeInfo& Info) const {
  bool any = false;
  for (qsizetype i = 0; i < SONPics.Count(); ++i) {
    const TSVO_DataSeqPic* p = SONPics.At(i);
    // Stopping here relies on the pictures being ordered by ascending LG.
    if (p->LG > PageStart) break;
    any = true;
    // With several pictures at one depth, >= lets the last of them win.
    if (p->LG >= Info.BeforeRangeDepth) {
      Info.BeforeRangeDepth = p->LG;
      Info.BeforeRangeValue = p->Wert;
      Info.BeforeRangeFnd = p->WertOK;
      Info.BeforeRangeSecValue = p->SecWert;
      Info.BeforeRangeSecFnd = p->SecWertOK;
      Info.BeforeBegPicture = qint32(i);
    }
  }
  // With no picture above the page, the values CalcSONPic noted from the records before the range
  // are used. It notes them only for a fixed range, hence the AutoRange test. Index -1 says that
  // the value has no picture in the list.
  if (!any && !SONPics.RangeInfo.AutoRange) {
    Info.BeforeRangeDepth = SONPics.RangeInfo.BeforeRangeDepth;
    Info.BeforeRangeValue = SONPics.RangeInfo.BeforeRangeValue;
    Info.BeforeRangeFnd = SONPics.RangeInfo.BeforeRangeFnd;
    Info.BeforeRangeSecValue = SONPics.RangeInfo.BeforeRangeSecValue;
    Info.BeforeRangeSecFnd = SONPics.RangeInfo.BeforeRangeSecFnd;
    Info.BeforeBegPicture = -1;
  }
}

// An index outside the list returns false and leaves all output arguments as they were.
bool TDataSequenceObjectData::GetSonYWert(qint32 Index, double& Y, double& Wert, double& SecWert, bool& WertOK,
                                          bool& SecWertOK, bool& YCalculated, QString& AnTxt,
                                          quint32& PicColor) const {
  if (Index < 0 || Index >= SONPics.Count()) return false;
  const TSVO_DataSeqPic* p = SONPics.At(Index);
  Y = p->LG;
  Wert = p->Wert;
  SecWert = p->SecWert;
  WertOK = p->WertOK;
  SecWertOK = p->SecWertOK;
  YCalculated = p->LGCalculated;
  AnTxt = p->TheText;
  PicColor = p->PicColor;
  return true;
}

bool TDataSequenceObjectData::GetSonAngle(qint32 Index, double& AAngle) const {
  if (Index < 0 || Index >= SONPics.Count()) return false;
  AAngle = SONPics.At(Index)->Angle;
  return true;
}

// The list owns the new entry, so the returned pointer is valid only until ClearPictures frees the
// list.
TDataSequenceObjectData* TDataSequenceSeriesData::AddObjectData(const QString& AINVID, double ObjectElevation) {
  auto* d = new TDataSequenceObjectData();
  d->INVID = AINVID;
  d->Elevation = ObjectElevation;
  ObjectData.Insert(d);
  return d;
}

void TDataSequenceSeriesData::ClearPictures() {
  ObjectData.FreeAll();
  StapelPics.FreeAll();
}

// Computes the range of this series into its own fields and widens the caller's range with it. The
// arguments are never reset, so the caller must set start values first. Entries without pictures
// are skipped; if all are, the result is false and the fields stay at plus and minus infinity.
bool TDataSequenceSeriesData::GetMinMaxData(double& MinData, double& MaxData) {
  MinValue = std::numeric_limits<double>::infinity();
  MaxValue = -std::numeric_limits<double>::infinity();
  bool any = false;
  for (TDataSequenceObjectData* d : ObjectData.List()) {
    if (d->SONPics.Count() == 0) continue;
    any = true;
    MinValue = std::min(MinValue, d->MinValue);
    MaxValue = std::max(MaxValue, d->MaxValue);
    MinData = std::min(MinData, d->MinValue);
    MaxData = std::max(MaxData, d->MaxValue);
  }
  return any;
}

TDataSequenceObjectData* TDataSequenceSeriesData::GetMasterObjectData() const {
  return ObjectData.Count() > 0 ? ObjectData.At(0) : nullptr;
}

// Gives null for an empty list as well as for no object, so callers need only one test before they
// read pictures.
TSVO_DataSeqPics* TDataSequenceSeriesData::GetMasterSONPics() const {
  TDataSequenceObjectData* d = GetMasterObjectData();
  return d && d->SONPics.Count() > 0 ? &d->SONPics : nullptr;
}

// Replaces the first object's pictures with the stacked ones. Pictures that were not stacked are
// still in SONPics and are freed here. The stacked pointers are copied out before StapelPics lets
// go of them, so each picture has one owner at the end.
void TDataSequenceSeriesData::StapelToSONPics() {
  TDataSequenceObjectData* d = GetMasterObjectData();
  if (!d) return;
  d->SONPics.FreeAll();
  QList<TSVO_DataSeqPic*> moved = StapelPics.List();
  StapelPics.DeleteAll();
  for (TSVO_DataSeqPic* p : moved) d->SONPics.Insert(p);
  d->PicturesChanged();
}

// The table stays owned by the object data; the pointer ends with it.
TGClass_Table* TDataSequenceSeriesData::GetParamValueTab(qint32 Index) const {
  return Index >= 0 && Index < ObjectData.Count() ? ObjectData.At(Index)->LoadedData.get() : nullptr;
}

// ---- serie --------------------------------------------------------------------------------

void TGClass_DataSeqSerie::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // The run-time data exists only between InitRuntime and FreeRuntime, which is why other methods
  // test it for null.
  FSeriesData = std::make_unique<TDataSequenceSeriesData>();
}

void TGClass_DataSeqSerie::FreeRuntime() {
  FSeriesData.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_DataSeqSerie::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // The id 4 must be the same here and in both UserCaption accessors, as all three work on one
  // property and its translations.
  UpgradeLocalizedProperty(*this, 4, UserCaption_LocalizeStrings());
}

void TGClass_DataSeqSerie::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(1424);
  if (ParamDef()) {
    ParamDef()->SetHelpClassID(1426);
    if (TGClass_PreSelection* p = ParamDef()->PreSelection())
      if (TG_Quarlo* s = p->Selectors()) s->SetHelpClassID(4282);
  }
  if (LegendMacros()) LegendMacros()->SetHelpClassID(4271);
}

QString TGClass_DataSeqSerie::UserCaption() const {
  return GetLocalizedProperty(*this, 4, UserCaption_LocalizeStrings());
}

void TGClass_DataSeqSerie::SetUserCaption(const QString& Value) {
  SetLocalizedProperty(*this, 4, UserCaption_LocalizeStrings(), Value);
}

// Builds the name shown for the series, such as "Density (Lab)" for parameter Density and caption
// Lab. CollectionCompareItemID uses it as the item's identity, so a change of format also changes
// how series are matched.
QString TGClass_DataSeqSerie::GetUserClassName() {
  QString name = ParamDef() ? ParamDef()->ParamName() : QString();
  if (name.isEmpty()) name = QLatin1Char('(') + ResStr(1038) + QLatin1Char(')');
  const QString caption = UserCaption();
  if (!caption.isEmpty()) name += QStringLiteral(" (") + caption + QLatin1Char(')');
  return name;
}

qint32 TGClass_DataSeqSerie::GetImageIndex() {
  switch (DrawType()) {
    case dsqdt_Curve: return 65;
    case dsqdt_bar: return 315;
    case dsqdt_table: return 64;
    case dsqdt_symbols: return 314;
    case dsqdt_CurveSymbols: return 312;
  }
  return 9;
}

bool TGClass_DataSeqSerie::CollectionCompareItemID(QString& ID) {
  ID = GetUserClassName();
  return true;
}

void TGClass_DataSeqSerie::TreeViewUI_CreateChildNodes() {
  if (UserCaption_LocalizeStrings()) TreeViewUI_AddChildClass(UserCaption_LocalizeStrings());
  auto* seq = dynamic_cast<TGClass_DataSeq*>(GetParentClass(TGClass_DataSeq::StaticClass()));
  if (!seq) return;
  if (ParamDef()) TreeViewUI_AddChildClass(ParamDef());
  // A series has no axis node of its own while the master scale is in use, because ParamAxisChange
  // overwrites the series scales with it.
  if (ParamAxisSerie() && !(seq->ParameterAchse() && seq->ParameterAchse()->UseMasterSkala()))
    TreeViewUI_AddChildClass(ParamAxisSerie());
  if (Graphic()) TreeViewUI_AddChildClass(Graphic());
  if (LegendMacros()) TreeViewUI_AddChildClass(LegendMacros());
}

// A series added later takes over the master scale at once; ParamAxisChange reaches only the
// series present when it runs.
void TGClass_DataSeqSerie::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  auto* seq = dynamic_cast<TGClass_DataSeq*>(GetParentClass(TGClass_DataSeq::StaticClass()));
  if (seq && seq->ParameterAchse() && seq->ParameterAchse()->UseMasterSkala() && seq->ParameterAchse()->Skala() &&
      ParamAxisSerie())
    ParamAxisSerie()->AssignClass(seq->ParameterAchse()->Skala());
}

qint32 TGClass_DataSeqSerie::MFrameObjIndex() const { return ParamDef() ? ParamDef()->MFrameObjIndex() : 0; }

// A series without a graphic counts as a bar, so it also passes CurveLikeType.
TDataSeqDrawType TGClass_DataSeqSerie::DrawType() const { return Graphic() ? Graphic()->DrawType() : dsqdt_bar; }

// Resolves a configured name for one object. An empty name means the object's first data sequence,
// a name starting with $ is translated through the object, and any other is returned as it was,
// including outer blanks. Without an object, an empty name gives an empty result and a $ name
// stays untranslated.
QString TGClass_DataSeqSerie::GetFinalParamName(const QString& AParamDefParamName,
                                                TGClass_QuarloObject* AQuarloObject) const {
  const QString name = AParamDefParamName.trimmed();
  if (name.isEmpty()) return AQuarloObject ? AQuarloObject->DATASEQ_GetFirstName() : QString();
  if (name.startsWith(QLatin1Char('$')) && AQuarloObject)
    return AQuarloObject->TRANSLATE_GeneralData(name, 0, QString(), TSVO_TransOpts(0));
  return AParamDefParamName;
}

QString TGClass_DataSeqSerie::GetFinalFirstParamName(TGClass_QuarloObject* AQuarloObject) const {
  return GetFinalParamName(ParamDef() ? ParamDef()->ParamName() : QString(), AQuarloObject);
}

// A missing link is treated like an empty name and gives the object's first sequence, so a result
// that isn't empty does not prove that a link exists.
QString TGClass_DataSeqSerie::GetFinalSecondParamName(TGClass_QuarloObject* AQuarloObject) const {
  const TGClass_DataSeqLink* link = Graphic() ? Graphic()->Link() : nullptr;
  return GetFinalParamName(link && link->ParamDef() ? link->ParamDef()->ParamName() : QString(), AQuarloObject);
}

// The user's caption wins. Otherwise a name with one of the listed prefixes is cut to the part
// after its first colon: "-;  Lab: Water" gives "Water". A prefixed name without a colon is
// returned whole.
QString TGClass_DataSeqSerie::GetCaptionParamName(TGClass_QuarloObject* AQuarloObject) const {
  const QString caption = UserCaption();
  if (!caption.isEmpty()) return caption;
  const QString name = GetFinalFirstParamName(AQuarloObject);
  static const char* const prefixes[] = {"-> ", "-}  ", "-;  ", "-:  ", "-|  ", "-+  "};
  for (const char* p : prefixes)
    if (name.startsWith(QLatin1String(p)) && name.contains(QLatin1Char(':')))
      return name.mid(name.indexOf(QLatin1Char(':')) + 1).trimmed();
  return name;
}

// Expects a name that starts with a four-character prefix and returns what lies between it and the
// next colon: "-}  Lab: Water" gives "Lab". Without a colon the result is empty.
QString TGClass_DataSeqSerie::GetLayerTabName(const QString& FinalParamName) {
  const QString rest = FinalParamName.mid(4);
  const qsizetype colon = rest.indexOf(QLatin1Char(':'));
  return colon < 0 ? QString() : rest.left(colon).trimmed();
}

// Looks up the display name and unit for the unit system and stores them in the parameter
// definition. The configured name itself is not changed; only the local copy loses its prefix.
void TGClass_DataSeqSerie::PrepareParamDefUnit(const QString& AUnitSystem, TGClass_QuarloObject* AQuarloObject) {
  TGClass_DataSeqParam* def = ParamDef();
  if (!def || !AQuarloObject) return;
  QString name = def->ParamName();
  // A $ name stands for a different sequence per object, so it has no type to look up here.
  if (name.startsWith(QLatin1Char('$'))) return;
  for (const char* prefix : {"_QXS", "_DPLE:", "_DPHE:", "_DPBE:"})
    if (name.startsWith(QLatin1String(prefix))) {
      // The name is cut at its first colon, not at the prefix length, as _QXS may be followed by
      // more text before the colon: "_QXS3:Depth" gives "Depth". The break keeps a second prefix
      // inside the rest from being cut as well.
      const qsizetype colon = name.indexOf(QLatin1Char(':'));
      if (colon >= 0) name = name.mid(colon + 1);
      break;
    }
  // The object's data-sequence types (those of the system's definitions first).
  TGClass_DataSequenceTypesHolder* holder = AQuarloObject->DATASEQ_TypesHolder();
  if (!holder) return;
  QString displayName, unit;
  holder->PrepareDataSeqInfo(AUnitSystem, AQuarloObject->DATASEQ_GetTypeGUID(name), name, displayName, unit);
  def->SetParamNameDisplayName(displayName);
  def->SetParamUnit(unit);
}

// A true result also proves that graphic, curve and curve legend exist; IsLinkedTo follows that
// chain without testing it again. The legend type makes this and UseSeriesLegend exclude each
// other.
bool TGClass_DataSeqSerie::UseChartLegend() const {
  const TGClass_DataSeqCurve* c = Graphic() ? Graphic()->Curve() : nullptr;
  const TGClass_DataSeqCurveLegend* l = c ? c->CurveLegend() : nullptr;
  return l && l->UseLegend() && l->ColorLegendType() == tclt_chart && !l->ChartName().isEmpty() &&
         CurveLikeType(DrawType());
}

bool TGClass_DataSeqSerie::UseSeriesLegend() const {
  const TGClass_DataSeqCurve* c = Graphic() ? Graphic()->Curve() : nullptr;
  const TGClass_DataSeqCurveLegend* l = c ? c->CurveLegend() : nullptr;
  return l && l->UseLegend() && l->ColorLegendType() == tclt_serie && !l->DataSequenceParam().isEmpty() &&
         CurveLikeType(DrawType());
}

// Colours each picture from a second data sequence. Call it only when UseSeriesLegend is true,
// since the graphic, curve and legend are used untested. False means that a run is already going
// on; true is also returned when there was nothing to colour or the run was cancelled.
bool TGClass_DataSeqSerie::CalculateSeriesLegend(TGClass_QuarloObject* AQuarloObject,
                                                 const std::function<bool()>& AOwnersAlive) {
  if (FInLegend) return false;
  if (!AQuarloObject || !FSeriesData) return true;
  const TGClass_DataSeqCurveLegend* l = Graphic()->Curve()->CurveLegend();
  const TGClass_Table* colours = AQuarloObject->DATASEQ_FindTableByName(l->DataSequenceParam());
  TSVO_DataSeqPics* pics = FSeriesData->GetMasterSONPics();
  if (!colours || !pics) return true;
  TFlagScope guard(FInLegend);
  // All pictures are set to white before the loop, so those without a matching record, or not
  // reached before a cancel, don't keep a colour from an earlier run.
  for (qsizetype i = 0; i < pics->Count(); ++i) pics->At(i)->PicColor = 0xFFFFFF;
  for (qsizetype i = 0; i < pics->Count(); ++i) {
    // Handling events lets a cancel arrive, but can also lead back into this series. While
    // FInLegend is set, a nested call returns false and ClearPictures refuses, so the list being
    // walked is not freed by it.
    ProcessMessages();
    if (ActionCancelRequested) break;
    if (AOwnersAlive && !AOwnersAlive()) break;
    // The list may not change meanwhile (ClearPictures is refused), but check the bound anyway.
    if (i >= pics->Count()) break;
    TSVO_DataSeqPic* p = pics->At(i);
    const TGClass_Record* r = TGClass_QuarloObject::DATASEQ_GetRecordByLG(colours, p->LG);
    if (!r) continue;
    double v = 0;
    // Column 4 holds the colour as a number. Values outside the 32-bit range are skipped before
    // the conversion, and the picture stays white.
    if (!DataSeqValueOf(r->GetValue(4), v) || v < 0 || v > double(0xFFFFFFFFu)) continue;
    p->PicColor = quint32(std::llround(v));
  }
  return true;
}

bool TGClass_DataSeqSerie::IsBasedOnGeneralData() const {
  return ParamDef() && ParamDef()->ParamName().startsWith(QStringLiteral("-+  "));
}

// Index 0 selects all objects of the frame; it has this meaning only inside a multi-object frame.
bool TGClass_DataSeqSerie::ShowAllMFrameObjects() const {
  return HasAsParent(kMObjectFrameClassID) && MFrameObjIndex() == 0;
}

bool TGClass_DataSeqSerie::DrawSeparateParamAxis() const {
  return DrawType() != dsqdt_table && ParamAxisSerie() && ParamAxisSerie()->DrawAxis();
}

bool TGClass_DataSeqSerie::ShouldUseOptionalMacro() const {
  return Graphic() && Graphic()->Tabelle() && !Graphic()->Tabelle()->OptionalMacro().isEmpty();
}

// The result tells whether the pictures were really freed. It is false while the legend is being
// computed and when there is no run-time data.
bool TGClass_DataSeqSerie::ClearPictures() {
  if (FInLegend || !FSeriesData) return false;
  FSeriesData->ClearPictures();
  return true;
}

// Appends depth and value of each selected sample to DestTable. One row with an empty value marks
// a run of excluded samples, so the curve is not drawn across it. With samples at 1, 2 and 3 and
// the one at 2 excluded, the rows are 1, 2.9990 (empty) and 3. Excluded samples at the end add no
// row.
void TGClass_DataSeqSerie::AddValuesFromSndTable(TGClass_Table& DestTable, TGClass_QuarloObject* AQuarloObject,
                                                 const TGClass_Table& SourceTable,
                                                 const TGClass_PreSelection* PreSelection) const {
  const qint32 valueField = SourceTable.FindFieldIndex(QStringLiteral("SNDVALUE"));
  QList<TLayerDepthSelector> selection;
  if (PreSelection && PreSelection->Selectors()) {
    const TGClass_Selectors& s = *PreSelection->Selectors();
    for (int i = 0; i < s.Count(); ++i)
      if (const TGClass_Selector* sel = s.Selector(i))
        selection.append({sel->SelectionObject(), sel->Expression(), sel->IsDataTypeSelection(), sel->ContainsHasAny()});
  }
  bool gap = false;
  for (int i = 0; i < SourceTable.RecordCount(); ++i) {
    const TGClass_Record* r = SourceTable.GetRecord(i);
    double depth = 0;
    DataSeqValueOf(r->GetValue(3), depth);
    // Without an object or selectors each sample is taken.
    if (AQuarloObject && !selection.isEmpty() && !AQuarloObject->LAYERS_CheckDepthSelection(&selection, depth)) {
      gap = true;
      continue;
    }
    if (gap) {
      TGClass_Record* g = nullptr;
      // If the last row is already empty, it is moved down to just above this sample, so two empty
      // rows never follow each other because of a gap.
      if (DestTable.RecordCount() > 0 && DestTable.GetRecord(DestTable.RecordCount() - 1)->GetValue(1).isEmpty())
        g = DestTable.GetRecord(DestTable.RecordCount() - 1);
      else
        g = DestTable.AppendRecord();
      g->SetValue(0, QString::number(depth - 0.001, 'f', 4));
    }
    TGClass_Record* out = DestTable.AppendRecord();
    // Depth 0, which is also what an unreadable depth yields, is written as 0.0001. The first
    // picture, which starts at 0, then still has an extent.
    out->SetValue(0, depth == 0 ? QStringLiteral("0.0001") : DepthText(depth));
    out->SetValue(1, valueField >= 0 ? r->GetValue(valueField) : QString());
    gap = false;
  }
}

// Makes one picture per record, reaching from the previous record's depth (0 for the first) to its
// own. Auto takes all records; otherwise the stretch is clipped to Von..Bis. Depths 2, 5 and 9
// with range 3 to 6 give pictures 3 to 5 and 5 to 6, the second with the value of the record at 9.
// SONPics is added to and not emptied, so it should be empty on entry. The result tells whether a
// picture was made.
bool TGClass_DataSeqSerie::CalcSONPic(TDataSequenceObjectData& ObjectData, double Von, double Bis, bool Auto) const {
  const bool macro = ShouldUseOptionalMacro();
  ObjectData.MinValue = kBig;
  ObjectData.MaxValue = -kBig;
  TSVO_DataSeqPics& pics = ObjectData.SONPics;
  // The mark changes even if no picture results, so a reader also notices that.
  ObjectData.PicturesChanged();
  pics.RangeInfo.Reset();
  pics.RangeInfo.AutoRange = Auto;
  const TGClass_Table& data = *ObjectData.LoadedData;
  bool made = false, anyValid = false;
  if (data.RecordCount() > 0) {
    const TGClass_Table* linked = ObjectData.LinkedData->RecordCount() > 0 ? ObjectData.LinkedData.get() : nullptr;
    // Finds the n-th linked record, counted from 1, with exactly this depth. NaN never equals
    // itself, so two unreadable depths are matched by a separate test. Without a linked table the
    // loop does not run and the result is null.
    const auto linkedAt = [linked](double d, int n) -> const TGClass_Record* {
      int seen = 0;
      for (int j = 0; linked && j < linked->RecordCount(); ++j) {
        const TGClass_Record* l = linked->GetRecord(j);
        const double ld = DepthOf(l);
        if (ld == d || (std::isnan(ld) && std::isnan(d)))
          if (++seen == n) return l;
      }
      return nullptr;
    };
    TSVO_DataSeqRangeInfo& ri = pics.RangeInfo;
    // lastDistinct starts at a depth no record is expected to have, so the first one counts as
    // new.
    double prev = 0, lastDistinct = kBig;
    int repeat = 1;
    const TDataSeqDrawType type = DrawType();
    for (int i = 0; i < data.RecordCount(); ++i) {
      const TGClass_Record* r = data.GetRecord(i);
      const double d = DepthOf(r);
      double hg = prev, lg = d;
      bool used = false;
      if (Auto) {
        used = true;
      } else {
        // A record right on the start of the range gets a picture without height, as the stretch
        // above it lies outside.
        if (SameValue(d, Von)) {
          hg = lg = d;
          used = true;
        } else {
          double lo = 0, hi = 0;
          if (IntervalOverlap(prev, d, Von, Bis, lo, hi)) {
            hg = lo;
            lg = hi;
            used = true;
          }
        }
        // Keeps the deepest record above the range; at equal depths the later one wins. It lets
        // the curve enter the page from the right value.
        if (LessNaN(d, Von) && !LessNaN(d, ri.BeforeRangeDepth)) {
          ri.BeforeRangeDepth = d;
          ri.BeforeRangeFnd = DataSeqValueOf(r->GetValue(1), ri.BeforeRangeValue);
          if (const TGClass_Record* l = linkedAt(d, 1))
            ri.BeforeRangeSecFnd = DataSeqValueOf(l->GetValue(1), ri.BeforeRangeSecValue);
        }
        // The counterpart below the range keeps the nearest record; here the strict comparison
        // lets the first of equal depths win. A record can be both clipped into the range and
        // noted here, like the one at 9 in the example above.
        if (LessNaN(Bis, d) && LessNaN(d, ri.AfterRangeDepth)) {
          ri.AfterRangeDepth = d;
          ri.AfterRangeFnd = DataSeqValueOf(r->GetValue(1), ri.AfterRangeValue);
          if (const TGClass_Record* l = linkedAt(d, 1))
            ri.AfterRangeSecFnd = DataSeqValueOf(l->GetValue(1), ri.AfterRangeSecValue);
        }
      }
      if (used) {
        const QString text = r->GetValue(1);
        double v = 0;
        const bool ok = DataSeqValueOf(text, v);
        // An unreadable value still gets a picture, with WertOK false, but must not enter the
        // range as 0.
        if (ok) {
          anyValid = true;
          ObjectData.MinValue = std::min(ObjectData.MinValue, v);
          ObjectData.MaxValue = std::max(ObjectData.MaxValue, v);
        }
        // The printed text is the macro's text from column 2 or the raw table text, so "<0,05"
        // keeps its sign while the drawn value is 0.05.
        auto* p = new TSVO_DataSeqPic(hg, lg, v, ok, macro ? r->GetValue(2) : text, 0);
        // These two flags mark ends that came from clipping and not from a record's depth.
        p->HGCalculated = hg != prev;
        p->LGCalculated = lg != d;
        pics.Insert(p);
        made = true;
        if (type == dsqdt_symbols) {
          double a = 0;
          DataSeqValueOf(r->GetValue(3), a);
          p->Angle = a;
        }
        // Several records at one depth are paired in order with the linked records there: the
        // second one at 4 takes the second linked one at 4.
        if (d == lastDistinct) {
          ++repeat;
        } else {
          repeat = 1;
          lastDistinct = d;
        }
        if (linked)
          if (const TGClass_Record* l = linkedAt(d, repeat)) p->SecWertOK = DataSeqValueOf(l->GetValue(1), p->SecWert);
      }
      // This also advances for records outside the range, so the next stretch starts at its real
      // predecessor.
      prev = d;
    }
  }
  // Without a readable value the range becomes 0 to 0, so the start values don't reach the axis.
  if (!anyValid) ObjectData.MinValue = ObjectData.MaxValue = 0;
  return made;
}

// Breaks a curve where a picture is at least the cut distance high. With distance 5, a picture
// from 2 to 10 becomes an empty one from 2 to 9.999 and the valued one from 9.999 to 10. ACutAll
// takes the caller's distance and ignores the curve's own setting.
void TGClass_DataSeqSerie::SchneideLeerStellen(TSVO_DataSeqPics* APictures, bool ACutAll,
                                               double ACutAllDistance) const {
  if (!APictures || !CurveLikeType(DrawType())) return;
  double distance = ACutAllDistance;
  if (!ACutAll) {
    const TGClass_DataSeqCurve* c = Graphic()->Curve();
    if (!c || !c->CutCurve()) return;
    distance = c->CutCurveDistance();
  }
  bool inserted = false;
  QList<TSVO_DataSeqPic*> list = APictures->List();
  QList<TSVO_DataSeqPic*> out;
  out.reserve(list.size());
  for (TSVO_DataSeqPic* p : list) {
    if (p->LG - p->HG >= distance) {
      out.append(new TSVO_DataSeqPic(p->HG, p->LG - 0.001, 0, false, QString(), 0));
      p->HG = p->LG - 0.001;
      inserted = true;
    }
    out.append(p);
  }
  if (!inserted) return;
  // The list lets go of its pictures without freeing them, since the same pointers go back in
  // together with the new ones.
  APictures->DeleteAll();
  for (TSVO_DataSeqPic* p : out) APictures->Add(p);
  APictures->Sort();
}

// Estimates the widest text by measuring as many digits 8 as the longest text has characters:
// "12.75" is measured as "88888". A caller that already knows the longest length for a list passes
// both, which saves the scan.
void TGClass_DataSeqSerie::GetMaxTxtLen(const TWO_System& World, qint32& Einzelwerte, qint32& Ausreisser,
                                        const TSVO_DataSeqPics* KnownPics, qsizetype KnownLength) const {
  Einzelwerte = 0;
  Ausreisser = 0;
  const TSVO_DataSeqPics* pics = FSeriesData ? FSeriesData->GetMasterSONPics() : nullptr;
  if (!pics) return;
  qsizetype n = 0;
  if (KnownPics && pics == KnownPics)
    n = KnownLength;
  else
    for (qsizetype i = 0; i < pics->Count(); ++i) n = std::max(n, pics->At(i)->TheText.size());
  if (n <= 0) return;
  const QString eights(n, QLatin1Char('8'));
  qint32 y = 0;
  if (TGClass_Font* f = Graphic()->Tabelle()->Schriftart()) f->GetTextExtend(World, eights, Einzelwerte, y);
  if (DrawType() != dsqdt_table)
    if (TGClass_Font* f = Graphic()->Ausreisser()->Schriftart()) f->GetTextExtend(World, eights, Ausreisser, y);
}

bool TGClass_DataSeqSerie::IsEmptySerie() const {
  if (!FSeriesData) return true;
  for (TDataSequenceObjectData* d : FSeriesData->ObjectData.List())
    if (d->SONPics.Count() > 0) return false;
  return true;
}

// ---- series -------------------------------------------------------------------------------

void TGClass_DataSeqSeries::InitRuntime() {
  TG_Quarlo::InitRuntime();
  MinSonValue = MaxSonValue = 0;
}

void TGClass_DataSeqSeries::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // Together with MinItemCount 1 in the collection options, this keeps the collection from being
  // empty.
  if (Count() == 0) AddSerie();
  SetSortIDsByOrder();
}

QString TGClass_DataSeqSeries::GetUserClassName() { return ResStr(3175); }

void TGClass_DataSeqSeries::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(1422);
}

void TGClass_DataSeqSeries::GetCollectionClassInfo(TCollectionOptions& o) {
  TG_Quarlo::GetCollectionClassInfo(o);
  o.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  o.PropsMsg = 203;
  o.HintRes = 3101;
  o.MinItemCount = 1;
}

bool TGClass_DataSeqSeries::ListViewUI_AddFirst() {
  auto* draw = dynamic_cast<TGClass_DataSeqDrawSeries*>(ParentQuarlo);
  return draw && draw->SeriesOptions() && draw->SeriesOptions()->DrawStapel();
}

QList<TGClass_DataSeqSerie*> TGClass_DataSeqSeries::Series() const {
  return ItemsOf<TGClass_DataSeqSerie>(this).ToList();
}

TGClass_DataSeqSerie* TGClass_DataSeqSeries::Serie(qint32 Index) const {
  const QList<TGClass_DataSeqSerie*> s = Series();
  return Index >= 0 && Index < s.size() ? s[Index] : nullptr;
}

TGClass_DataSeqSerie* TGClass_DataSeqSeries::AddSerie() { return AddItemOf<TGClass_DataSeqSerie>(this); }

void TGClass_DataSeqSeries::ParamAxisChange(TGClass_ValueAxisParams* MasterParams) {
  if (!MasterParams) return;
  // The master itself is skipped, because it may belong to one of these series and must not be
  // assigned to itself.
  for (TGClass_DataSeqSerie* s : Series())
    if (s->ParamAxisSerie() && s->ParamAxisSerie() != MasterParams) s->ParamAxisSerie()->AssignClass(MasterParams);
}

// Picks the series whose last picture lies deepest, along with that object's pictures. At equal
// depth the first series wins. Depths of 0 or less don't count, so both results can be null even
// when pictures exist.
TGClass_DataSeqSerie* TGClass_DataSeqSeries::GetMasterSerie(TSVO_DataSeqPics*& MasterPics) const {
  MasterPics = nullptr;
  TGClass_DataSeqSerie* master = nullptr;
  double deepest = 0;
  for (TGClass_DataSeqSerie* s : Series()) {
    if (!s->SeriesData()) continue;
    for (TDataSequenceObjectData* d : s->SeriesData()->ObjectData.List()) {
      const TSVO_DataSeqPic* last = d->GetLastPic();
      if (last && last->LG > deepest) {
        deepest = last->LG;
        MasterPics = &d->SONPics;
        master = s;
      }
    }
  }
  return master;
}

TGClass_DataSeqSerie* TGClass_DataSeqSeries::GetMasterSerie() const {
  TSVO_DataSeqPics* pics = nullptr;
  return GetMasterSerie(pics);
}

// The start values are required, as GetMinMaxData only widens the range it is given. Without
// pictures both results are 0.
void TGClass_DataSeqSeries::CalcMinMaxValues() {
  MinSonValue = kBig;
  MaxSonValue = -kBig;
  bool any = false;
  for (TGClass_DataSeqSerie* s : Series())
    if (s->SeriesData() && s->SeriesData()->GetMinMaxData(MinSonValue, MaxSonValue)) any = true;
  if (!any) MinSonValue = MaxSonValue = 0;
}

double TGClass_DataSeqSeries::FirstSeriesElevation() const {
  for (TGClass_DataSeqSerie* s : Series())
    if (s->SeriesData() && s->SeriesData()->ObjectData.Count() > 0) return s->SeriesData()->ObjectData.At(0)->Elevation;
  return 0;
}

// Moves objects of different elevation onto one reference: with MaxElevation 100, an object at 95
// gets the offset 5. Elevation is not changed, so a second call passes the same offset again; run
// it once per computed set of pictures.
void TGClass_DataSeqSeries::CalcElevations(double MaxElevation) {
  for (TGClass_DataSeqSerie* s : Series()) {
    if (!s->SeriesData()) continue;
    for (TDataSequenceObjectData* d : s->SeriesData()->ObjectData.List()) {
      const double offset = MaxElevation - d->Elevation;
      if (offset == 0 || d->SONPics.Count() == 0) continue;
      d->SONPics.RecalcElevation(offset);
      d->PicturesChanged();
    }
  }
}

// Turns the values at each common depth into stacked ones. The first series gets the whole sum and
// each later one what is left below it: 20, 30 and 50 become 100, 80 and 50. With Stapel100 the
// sum is scaled to 100, so 1, 1 and 2 become 100, 75 and 50. Depths missing in one of the
// participating series are dropped.
void TGClass_DataSeqSeries::CalcStapel(bool Stapel100) {
  const QList<TGClass_DataSeqSerie*> series = Series();
  if (series.size() < 2) return;
  // Each series must start with an empty stack, or pictures from an earlier run would be moved
  // into the result.
  for (TGClass_DataSeqSerie* s : series)
    if (s->SeriesData()) s->SeriesData()->StapelPics.FreeAll();
  TGClass_DataSeqSerie* master = nullptr;
  for (TGClass_DataSeqSerie* s : series)
    if (s->SeriesData() && s->SeriesData()->GetMasterSONPics()) {
      master = s;
      break;
    }
  if (!master) return;
  TSVO_DataSeqPics* masterPics = master->SeriesData()->GetMasterSONPics();
  // The series that take part are those with master pictures before the walk (their lists
  // empty while pictures move into the stacks).
  QList<TSVO_DataSeqPics*> lists;
  QList<TGClass_DataSeqSerie*> stacked;
  for (TGClass_DataSeqSerie* s : series)
    if (s != master && s->SeriesData() && s->SeriesData()->GetMasterSONPics()) {
      stacked.append(s);
      lists.append(s->SeriesData()->GetMasterSONPics());
    }
  qsizetype i = 0;
  while (i < masterPics->Count()) {
    TSVO_DataSeqPic* p = masterPics->At(i);
    const double v = p->WertOK ? p->Wert : 0;
    double sum = v;
    bool complete = true;
    QList<QPair<TGClass_DataSeqSerie*, TSVO_DataSeqPic*>> others;
    for (qsizetype k = 0; k < stacked.size(); ++k) {
      TGClass_DataSeqSerie* s = stacked[k];
      TSVO_DataSeqPic* q = lists[k]->GetByLG(p->LG);
      // Nothing has been changed or moved at this point, so an incomplete depth can be left as it
      // is.
      if (!q) {
        complete = false;
        break;
      }
      // Only positive values of the other series add to the sum, matching the test below that
      // leaves the rest unscaled.
      if (q->Wert > 0) sum += q->Wert;
      others.append({s, q});
    }
    if (!complete) {
      // The index advances only here. A complete depth removes its picture from the list, which
      // brings the next one to the same index.
      ++i;
      continue;
    }
    const double total = Stapel100 ? 100 : sum;
    double share = 0;
    if (p->WertOK) {
      // Guards the division when all values at this depth are zero.
      if (sum == 0) {
        p->Wert = 0;
      } else {
        share = total * v / sum;
        p->Wert = total;
      }
    }
    // The list gives up the picture without freeing it, and the stack becomes its owner in the
    // next line.
    masterPics->AtDelete(i);
    master->SeriesData()->StapelPics.Add(p);
    for (auto& [s, q] : others) {
      if (q->WertOK) {
        if (sum == 0) {
          q->Wert = 0;
        } else if (q->Wert > 0) {
          const double qv = q->Wert;
          // The running share is subtracted before this series' own part is added to it, so the
          // value is the upper edge of its layer.
          q->Wert = total - share;
          share += total * qv / sum;
        }
      }
      s->SeriesData()->GetMasterObjectData()->SONPics.DeleteItem(q);
      s->SeriesData()->StapelPics.Add(q);
    }
  }
  // Runs for each series with object data and frees the pictures that found no partner in the
  // other series.
  for (TGClass_DataSeqSerie* s : series)
    if (s->SeriesData() && s->SeriesData()->GetMasterObjectData()) s->SeriesData()->StapelToSONPics();
}

// Reads the loaded table of each series' first object, not the pictures, so it also works before
// CalcSONPic. If no depth is readable, MinDepth stays greater than MaxDepth, which tells the
// caller that nothing was found.
void TGClass_DataSeqSeries::CalculateMinMaxDepth(double& MinDepth, double& MaxDepth) const {
  MinDepth = kBig;
  MaxDepth = -kBig;
  for (TGClass_DataSeqSerie* s : Series()) {
    const TGClass_Table* t = s->SeriesData() ? s->SeriesData()->GetParamValueTab(0) : nullptr;
    if (!t || t->RecordCount() == 0) continue;
    for (int i = 0; i < t->RecordCount(); ++i) {
      const double d = DepthOf(t->GetRecord(i));
      if (std::isnan(d)) continue;
      MinDepth = std::min(MinDepth, d);
      MaxDepth = std::max(MaxDepth, d);
    }
  }
}

bool TGClass_DataSeqSeries::IsLinkedTo(const QString& ALinkToName) const {
  for (TGClass_DataSeqSerie* s : Series())
    if (s->UseChartLegend() &&
        s->Graphic()->Curve()->CurveLegend()->ChartName().compare(ALinkToName, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

void TGClass_DataSeqSeries::ClearSeriesPictures() {
  // A series whose legend is being computed refuses and keeps its pictures; the result is not
  // passed on.
  for (TGClass_DataSeqSerie* s : Series()) s->ClearPictures();
}

bool TGClass_DataSeqSeries::AllSeriesAsTabelle() const {
  for (TGClass_DataSeqSerie* s : Series())
    if (s->DrawType() != dsqdt_table) return false;
  return true;
}

bool TGClass_DataSeqSeries::HasGraphWithTab() const {
  for (TGClass_DataSeqSerie* s : Series())
    if (s->Graphic() && s->Graphic()->DrawMiniTable()) return true;
  return false;
}

void TGClass_DataSeqSeries::GetMaxTxtLen(const TWO_System& World, qint32& Einzelwerte, qint32& Ausreisser,
                                         const TSVO_DataSeqPics* KnownPics, qsizetype KnownLength) const {
  Einzelwerte = 0;
  Ausreisser = 0;
  for (TGClass_DataSeqSerie* s : Series()) {
    qint32 e = 0, a = 0;
    s->GetMaxTxtLen(World, e, a, KnownPics, KnownLength);
    Einzelwerte = std::max(Einzelwerte, e);
    Ausreisser = std::max(Ausreisser, a);
  }
}

// With a list, all series are asked so that it is complete; with null it is a plain yes or no
// question and stops at the first hit.
bool TGClass_DataSeqSeries::HasQVSelectors(TStringList* List) const {
  bool any = false;
  for (TGClass_DataSeqSerie* s : Series()) {
    TGClass_PreSelection* p = s->ParamDef() ? s->ParamDef()->PreSelection() : nullptr;
    if (p && p->HasQVSelectors(List)) {
      any = true;
      if (!List) return true;
    }
  }
  return any;
}

bool TGClass_DataSeqSeries::HasChangedQVSelectors(const QString& SelectorName, const QString& SelectorParam) {
  bool changed = false;
  for (TGClass_DataSeqSerie* s : Series()) {
    TGClass_PreSelection* p = s->ParamDef() ? s->ParamDef()->PreSelection() : nullptr;
    // There is no early return, so each pre-selection gets the call even after one has reported a
    // change.
    if (p && p->HasChangedQVSelectors(SelectorName, SelectorParam)) changed = true;
  }
  return changed;
}

bool TGClass_DataSeqSeries::HasMeasurementSerie() const {
  for (TGClass_DataSeqSerie* s : Series())
    if (s->ParamDef() && s->ParamDef()->ParamFromMeasurement()) return true;
  return false;
}

bool TGClass_DataSeqSeries::HasAllMFrameSeries() const {
  // A series without a parameter definition has index 0 and therefore counts too.
  for (TGClass_DataSeqSerie* s : Series())
    if (s->MFrameObjIndex() == 0) return true;
  return false;
}

// ---- draw series and the configuration ----------------------------------------------------

QString TGClass_DataSeqDrawSeries::GetUserClassName() { return ResStr(3051); }
void TGClass_DataSeqDrawSeries::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(1654);
}

void TGClass_DataSeq::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  if (TGClass_ValueAxis* v = ParameterAchse()) {
    if (v->Beschriftung() && v->Beschriftung()->Schriftart()) v->Beschriftung()->Schriftart()->SetTextAlign(14);
    // Series scales are brought in line with the master scale once the object is set up; later
    // additions are handled in AfterAddCollectionItem.
    if (v->UseMasterSkala() && Serien()) Serien()->ParamAxisChange(v->Skala());
  }
  if (TGClass_DepthAxis* d = TiefenAchse())
    if (d->Beschriftung() && d->Beschriftung()->Schriftart()) d->Beschriftung()->Schriftart()->SetTextAlign(10);
}

void TGClass_DataSeq::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(1375);
  const auto axisHelp = [](TG_Quarlo* Scale, TG_Quarlo* Text, TGClass_AxisGraphic* Lines, int s, int t, int tl,
                           int br) {
    if (Scale) Scale->SetHelpClassID(s);
    if (Text) Text->SetHelpClassID(t);
    if (Lines && Lines->TopLeft()) Lines->TopLeft()->SetHelpClassID(tl);
    if (Lines && Lines->BottomRight()) Lines->BottomRight()->SetHelpClassID(br);
  };
  if (TGClass_ValueAxis* v = ParameterAchse()) {
    v->SetHelpClassID(1381);
    axisHelp(v->Skala(), v->Beschriftung(), v->Darstellung(), 1383, 1385, 1387, 1388);
  }
  if (TGClass_DepthAxis* d = TiefenAchse()) {
    d->SetHelpClassID(1398);
    axisHelp(d->Skala(), d->Beschriftung(), d->Darstellung(), 1400, 1402, 1404, 1405);
  }
}

QString TGClass_DataSeq::GetUserClassName() { return ResStr(2494); }

void TGClass_DataSeq::TreeViewUI_CreateChildNodes() {
  // The scale belongs to the surrounding graphic, so its node appears only when there is one.
  if (HasAsParent(kGraphicClassID))
    if (TG_Quarlo* scale = FindParentClassChild(TGClass_ScaleParams::StaticClass())) {
      scale->SetHelpClassID(1371);
      TreeViewUI_AddChildClass(scale);
    }
  if (DrawSeries()) TreeViewUI_AddChildClass(DrawSeries());
  if (ParameterAchse()) TreeViewUI_AddChildClass(ParameterAchse());
  if (TiefenAchse()) TreeViewUI_AddChildClass(TiefenAchse());
  if (Layout()) TreeViewUI_AddChildClass(Layout());
}

// Loads the sign and symbol libraries that the series and the layout background use. A name in
// ChangeQUARDEF is first written into each sign definition, so the new library is the one loaded.
// Symbols keep their own library.
void TGClass_DataSeq::LoadSgnSymTabs(const QString& ChangeQUARDEF) {
  const auto loadSign = [&ChangeQUARDEF](TGClass_SignOutLine* Outline) {
    TGClass_GraphicSign* sign = Outline ? Outline->Sign() : nullptr;
    TGClass_MergedSign* defs = sign ? sign->SignDefs() : nullptr;
    if (!defs) return;
    if (!ChangeQUARDEF.isEmpty()) defs->SetSignTab(ChangeQUARDEF);
    if (TSGN_SgnReg* signs = SignRegistry()) signs->LoadSignLib(defs->SignTab(), true);
  };
  if (Serien())
    for (TGClass_DataSeqSerie* s : Serien()->Series()) {
      TGClass_DataSeqGraphic* g = s->Graphic();
      if (!g) continue;
      if (g->Curve()) loadSign(g->Curve()->SignOutLine());
      TGClass_GraphicSymbol* sym = g->Symbol() ? g->Symbol()->Symbol() : nullptr;
      if (sym && sym->SymbolDefs())
        if (TSGN_SymReg* symbols = SymbolRegistry()) symbols->LoadSymbolLib(sym->SymbolDefs()->SymbTab(), true);
    }
  if (Layout()) loadSign(Layout()->BackFill());
}

// A macro is allowed only for a table inside a series whose parameter comes from a measurement or
// a query; without such a series the answer is false.
bool TGClass_DataSeqTable::OptionalMacroAllowed() const {
  const auto* serie = QuarloDynCast<TGClass_DataSeqSerie>(GetParentClass(TGClass_DataSeqSerie::StaticClass()));
  const TGClass_DataSeqParam* p = serie ? serie->ParamDef() : nullptr;
  return p && (p->ParamFromMeasurement() || p->ParamFromQuery());
}
