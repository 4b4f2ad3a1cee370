/*
 * Implements the quick-view selectors that hold a chosen setting and exchange it with a portal as
 * lists of texts. The base class answers every portal call with "nothing to offer", and selectors
 * with parameters override those calls, checking the texts before they set properties. Selectors
 * bound to elements own a runtime reference object, created after the base set-up and released
 * before the base clean-up. The time interval also derives week, month and year limits from its
 * two dates and hands them on as calculated variables.
 */
#include "graphics/documents/TG_QVC_Selectors.h"

#include <cmath>

#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/StoredDates.h"
#include "base/StringList.h"
#include "base/SysFormat.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_ObjectTypeVars.h"

namespace {

constexpr quint16 kUnknownClassMsg = 2893;

// 1 January of a year at midnight.
TDateTime FirstOfJanuary(int year) {
  TDateTime value = 0;
  TryEncodeDate(year, 1, 1, value);
  return value;
}

// Read from the clock on each call, so the defaults built on it move along with the year.
int CurrentYear() {
  int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, z = 0;
  DecodeDateTime(Now(), y, m, d, h, n, s, z);
  return y;
}

// A type text in parentheses after a caption: "Start time (Numeric)".
QString DescriptionLine(quint16 ACaption, quint16 AType) {
  return ResStr(ACaption) + u' ' + EncloseInParentheses(ResStr(AType), false);
}

}  // namespace

// --- base --------------------------------------------------------------------------------

void TGClass_QVC_Elementar::InitRuntime() {
  TG_Quarlo::InitRuntime();
  StateIndex = 0;
}

// The handler is found through the graphic among the parents. A selector without such a parent,
// such as the bare instance made in QuickViewParameterInfo, gets nullptr.
TG_Quarlo* TGClass_QVC_Elementar::GetFrameInfoHandler() {
  IQuarloGraphic* graphic = nullptr;
  return ParentSupports(graphic) ? graphic->QView_GetQVClassHandler(this) : nullptr;
}

// -1 stands for "no portal parameters"; selectors that have some return their number.
// QuickViewParameterInfo also returns -1 for a class it cannot use, and there the image index -1
// and the replacement name accompany it.
qint32 TGClass_QVC_Elementar::GetPortalParameterInfo(TStringList*) { return -1; }
QString TGClass_QVC_Elementar::GetPortalName() { return {}; }
bool TGClass_QVC_Elementar::AssignPortalParams(const TStringList&) { return false; }
void TGClass_QVC_Elementar::GetPortalParams(TStringList&) {}
QString TGClass_QVC_Elementar::GetPortalFrameHTML() { return {}; }
void TGClass_QVC_Elementar::SetPortalFrameHTML(const QString&) {}

// --- element references ------------------------------------------------------------------

void TGClass_QVC_ElementReference::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // Plain pointers to objects held elsewhere: the reference does not own them, and they start out
  // empty until AddReference or AssignRuntime fills them.
  ElementarReference = nullptr;
  DetailReference = nullptr;
}

// Copies the pointers, not the objects behind them, so both references then point at the same
// element and detail. A source of another class leaves the pointers unchanged.
void TGClass_QVC_ElementReference::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (auto* source = QuarloDynCast<TGClass_QVC_ElementReference>(Source)) {
    ElementarReference = source->ElementarReference;
    DetailReference = source->DetailReference;
  }
}

// The new item belongs to this collection. The name is stored as a property, while element and
// detail are kept as runtime pointers; ADetailReference may be nullptr, as the text selector
// passes it.
TGClass_QVC_ElementReference* TGClass_QVC_ElementReferences::AddReference(const QString& AReferenceName,
                                                                          TG_Quarlo* AElementarReference,
                                                                          TG_Quarlo* ADetailReference) {
  TGClass_QVC_ElementReference* reference = AddItemOf<TGClass_QVC_ElementReference>(this);
  reference->SetReferenceName(AReferenceName);
  reference->ElementarReference = AElementarReference;
  reference->DetailReference = ADetailReference;
  return reference;
}

// Attaches the reference object to its name, so that a chosen entry leads straight to its element
// and detail. The entries point into this collection and are outdated once its items go.
void TGClass_QVC_ElementReferences::BuildList(TStringList& AList) {
  AList.BeginUpdate();
  AList.Clear();
  for (TGClass_QVC_ElementReference* reference : ItemsOf<TGClass_QVC_ElementReference>(this))
    AList.AddObject(reference->ReferenceName(), reference);
  AList.EndUpdate();
}

void TGClass_QVC_BoundSelector::InitRuntime() {
  TGClass_QVC_Elementar::InitRuntime();
  // Created with this selector as its parent, hence after the base has set up its own runtime
  // state.
  FQVC_ElementReference = TGClass_QVC_ElementReference::CreateRuntime(this);
}

void TGClass_QVC_BoundSelector::FreeRuntime() {
  // Released before the base clean-up, the reverse of the order in InitRuntime, because the
  // reference has this selector as its parent.
  FQVC_ElementReference.reset();
  TGClass_QVC_Elementar::FreeRuntime();
}

qint32 QuickViewParameterInfo(quint16 ClassID, QString& UserClassName, qint32& ImageIndex, TStringList* AList) {
  // The outputs are set to the "unknown" answer first, so that each early return below leaves them
  // defined.
  UserClassName = ResStr(kUnknownClassMsg);
  ImageIndex = -1;
  TG_QuarloClass cls = QuarloClassRegistry().GetQuarloClass(ClassID);
  // A class id can be registered and still not be a quick-view selector; both cases end here.
  if (!cls || !cls->InheritsFrom(TGClass_QVC_Elementar::StaticClass())) return -1;
  // Name, image and parameter info come from virtual methods, so an object is needed to ask. It
  // has no parent and lives only until this function returns.
  TQuarloPtr<TG_Quarlo> instance = cls->CreateRoot();
  auto* selector = QuarloDynCast<TGClass_QVC_Elementar>(instance.get());
  if (!selector) return -1;
  UserClassName = selector->GetUserClassName();
  ImageIndex = selector->GetImageIndex();
  return selector->GetPortalParameterInfo(AList);
}

// --- time line of the last units ---------------------------------------------------------

QString TGClass_QVC_TimeLineStartRelative::GetUserClassName() { return ResStr(3572) + QStringLiteral("..."); }

// The count is returned without a list too, so a caller can ask for the number alone.
qint32 TGClass_QVC_TimeLineStartRelative::GetPortalParameterInfo(TStringList* AList) {
  if (AList) {
    AList->Add(ResStr(5734));
    AList->Add(ResStr(10111));
  }
  return 2;
}

QString TGClass_QVC_TimeLineStartRelative::GetPortalName() { return ResStr(3572); }

bool TGClass_QVC_TimeLineStartRelative::AssignPortalParams(const TStringList& Params) {
  // Exactly two values are required here, while the interval and the scales accept surplus ones.
  // Both are read and checked before the first property is set, so a rejected call changes
  // nothing.
  if (Params.Count() != 2) return false;
  qint32 count = 0, unit = 0;
  if (!TryStrToIntText(Params[0], count) || !TryStrToIntText(Params[1], unit)) return false;
  // Only counts from 0 to 255 are taken; "256" is refused, not cut down.
  if (count < 0 || count > 255) return false;
  SetStartRelative(quint32(count));
  // The unit arrives as a number: "12" with "2" selects the last 12 days. A number other than 0 to
  // 3, negative ones included, means years.
  switch (unit) {
    case 0: SetStartRelativeType(tiaxrt_minutes); break;
    case 1: SetStartRelativeType(tiaxrt_hours); break;
    case 2: SetStartRelativeType(tiaxrt_days); break;
    case 3: SetStartRelativeType(tiaxrt_months); break;
    default: SetStartRelativeType(tiaxrt_years); break;
  }
  return true;
}

// --- time interval -----------------------------------------------------------------------

TDateTime TGClass_QVC_TimeLineAxisRange::DefaultStartAbsolute() { return FirstOfJanuary(CurrentYear() - 1); }
// In 2024 the default interval runs from 1 January 2023 to 1 January 2025, so the current year
// lies wholly inside it.
TDateTime TGClass_QVC_TimeLineAxisRange::DefaultEndAbsolute() { return FirstOfJanuary(CurrentYear() + 1); }

QString TGClass_QVC_TimeLineAxisRange::GetUserClassName() { return ResStr(3397); }

qint32 TGClass_QVC_TimeLineAxisRange::GetPortalParameterInfo(TStringList* AList) {
  if (AList) {
    AList->Add(DescriptionLine(3393, 3444));
    AList->Add(DescriptionLine(3396, 3444));
  }
  return 2;
}

QString TGClass_QVC_TimeLineAxisRange::GetPortalName() { return QStringLiteral("TimeLineAxisRange"); }

// Accepts a plain number as a date value, whole days with the time of day as the fraction (.5 is
// noon), and otherwise a stored date text. AValue is written only on success.
bool TGClass_QVC_TimeLineAxisRange::PortalTextToDateTime(const QString& AText, TDateTime& AValue) {
  TDateTime value = 0;
  bool valid = false;
  const double number = TextToFloatValid(AText, valid);
  if (valid) {
    value = number;
  } else {
    // Unreadable text raises EQuarloError; it is turned into false so that callers need to check
    // just the result.
    try {
      value = StoredTextToDateTime(AText);
    } catch (const EQuarloError&) {
      return false;
    }
  }
  int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, z = 0;
  // The decoded parts are not used; decoding serves as the range check, which a plain number has
  // not yet passed.
  if (!DecodeDateTime(value, y, m, d, h, n, s, z)) return false;  // no date of the years 1 to 9999
  AValue = value;
  return true;
}

bool TGClass_QVC_TimeLineAxisRange::AssignPortalParams(const TStringList& Params) {
  if (Params.Count() < 2) return false;
  TDateTime start = 0, end = 0;
  // Both ends are converted before either is set, so an unreadable second value leaves the old
  // interval whole.
  if (!PortalTextToDateTime(Params[0], start) || !PortalTextToDateTime(Params[1], end)) return false;
  SetStartAbsolute(start);
  SetEndAbsolute(end);
  return true;
}

// Replaces the list's contents with two name=value lines, start first and end second.
void TGClass_QVC_TimeLineAxisRange::GetPortalParams(TStringList& Params) {
  Params.Clear();
  Params.Add(QStringLiteral("Param1=") + DateTimeToLocaleText(StartAbsolute()));
  Params.Add(QStringLiteral("Param2=") + DateTimeToLocaleText(EndAbsolute()));
}

// Adds nothing by default; the time interval overrides it.
void TGClass_QVC_Elementar::AddCalculatedLocTypeVars(TLTO_CalculatedLocTypeVars*) {}

void TGClass_QVC_TimeLineAxisRange::AddCalculatedLocTypeVars(TLTO_CalculatedLocTypeVars* ACalculatedLocTypeVars) {
  if (!ACalculatedLocTypeVars) return;
  for (const TQVC_CalculatedVar& v : CalculatedDateVars())
    ACalculatedLocTypeVars->Add(new TLTO_CalculatedLocTypeVar(v.ID, v.Value));
}

// Start limits derive from the start date and end limits from the end date, so week, month and
// year may span several units when the interval does. Month and year ends are the last day without
// a time of day, whereas the week end includes its last millisecond.
QList<TQVC_CalculatedVar> TGClass_QVC_TimeLineAxisRange::CalculatedDateVars() const {
  const TDateTime start = StartAbsolute();
  const TDateTime end = EndAbsolute();
  const double startDay = std::floor(start);
  const double endDay = std::floor(end);
  // DayOfWeek: 1 Sunday .. 7 Saturday; Monday-based offsets.
  const int startOffset = (DayOfWeek(startDay) + 5) % 7;  // days since Monday
  // The shift turns Monday into 0 and Sunday into 6: for a Wednesday, (4 + 5) % 7 = 2. With both
  // dates on Wednesday 15 May 2024, the week starts 2 days earlier on 13 May and ends 6 - 2 = 4
  // days later on 19 May at 23:59:59.999.
  const int endOffset = (DayOfWeek(endDay) + 5) % 7;
  const TDateTime weekStart = startDay - startOffset;
  TDateTime lastMillisecond = 0;
  TryEncodeTime(23, 59, 59, 999, lastMillisecond);
  const TDateTime weekEnd = endDay + (6 - endOffset) + lastMillisecond;
  int sy = 0, sm = 0, sd = 0, ey = 0, em = 0, ed = 0, h = 0, n = 0, s = 0, z = 0;
  DecodeDateTime(start, sy, sm, sd, h, n, s, z);
  DecodeDateTime(end, ey, em, ed, h, n, s, z);
  TDateTime monthStart = 0, monthEnd = 0, yearStart = 0, yearEnd = 0;
  TryEncodeDate(sy, sm, 1, monthStart);
  // The day comes from the length of that month in that year, so an end in February 2024 gives 29
  // February.
  TryEncodeDate(ey, em, DaysInMonth(ey, em), monthEnd);
  TryEncodeDate(sy, 1, 1, yearStart);
  TryEncodeDate(ey, 12, 31, yearEnd);
  const auto var = [](quint16 id, TDateTime v) { return TQVC_CalculatedVar{id, FloatToStrGeneralDot(v)}; };
  return {var(55, start),      var(56, end),       var(65, weekStart), var(66, weekEnd),
          var(57, monthStart), var(58, monthEnd), var(59, yearStart), var(60, yearEnd)};
}

// --- selectors not tied to a chart axis --------------------------------------------------

QString TGClass_QVC_TextSelElement::GetUserClassName() { return ResStr(3622); }

// Does nothing when References is not an element reference collection. Text elements have no
// detail, hence the nullptr.
void TGClass_QVC_TextSelElement::QVC_AddReference(TG_Quarlo* References, const QString& AName,
                                                  TG_Quarlo* AElement) {
  if (auto* list = QuarloDynCast<TGClass_QVC_ElementReferences>(References)) list->AddReference(AName, AElement, nullptr);
}

void TGClass_QVC_DataSeqRangeSelElement::QVC_AddRangeReference(TG_Quarlo* References, const QString& AName,
                                                               TG_Quarlo* AElement, TG_Quarlo* ADetail) {
  if (auto* list = QuarloDynCast<TGClass_QVC_ElementReferences>(References)) list->AddReference(AName, AElement, ADetail);
}

QString TGClass_QVC_DataSeqRangeSelElement::GetUserClassName() {
  return ResStr(1066) + QStringLiteral(" - ") + ResStr(1148);
}

QString TGClass_QVC_SelectionSelElement::GetUserClassName() { return ResStr(3663); }

QString TGClass_QVC_PrintPageStartNumber::GetUserClassName() { return ResStr(3615); }

qint32 TGClass_QVC_ScaleParamsScale::GetPortalParameterInfo(TStringList* AList) {
  if (AList) AList->Add(GetUserClassName());
  return 1;
}

bool TGClass_QVC_ScaleParamsScale::AssignPortalParams(const TStringList& Params) {
  if (Params.Count() < 1) return false;
  qint32 scale = 0;
  // A scale below 1 is refused along with unreadable text, and the old scale stays.
  if (!TryStrToIntText(Params[0], scale) || scale < 1) return false;
  // Written by property number because this base serves both the vertical and the horizontal
  // scale. Derived classes have to keep the scale as property 1 with a 32-bit unsigned value.
  SetPVWord32(1, quint32(scale));
  return true;
}

QString TGClass_QVC_ScaleParamsVerScale::GetUserClassName() { return ResStr(3573); }

QString TGClass_QVC_ScaleParamsHorScale::GetUserClassName() { return ResStr(3239); }

QString TGClass_QVC_ListComparison::GetUserClassName() { return ResStr(6186); }

void TGClass_QVC_MesProgram::InitRuntime() {
  TGClass_QVC_Elementar::InitRuntime();
  // Switched on anew with each runtime set-up; whoever wants it off has to clear it afterwards.
  WithDatTypeSelect = true;
}
QString TGClass_QVC_MesProgram::GetUserClassName() { return ResStr(6124); }

void TGClass_QVC_SiteplanScale::InitRuntime() {
  TGClass_QVC_Elementar::InitRuntime();
  StartStep = 0;
}
QString TGClass_QVC_SiteplanScale::GetUserClassName() { return ResStr(1120); }

// Scale and minimum go through property setters, while the start step is a runtime member that
// InitRuntime puts back to 0. The values are taken as given.
void TGClass_QVC_SiteplanScale::SetParams(double AMapScale, double AMinX, double AMinY, double AStartStep) {
  SetMapScale(AMapScale);
  SetMinX(AMinX);
  SetMinY(AMinY);
  StartStep = AStartStep;
}

QString TGClass_QVC_MapRotation::GetUserClassName() { return ResStr(10215); }

QString TGClass_QVC_Coordinates::GetUserClassName() { return ResStr(2753); }

qint32 TGClass_QVC_Coordinates::GetPortalParameterInfo(TStringList* AList) {
  if (AList) {
    AList->Add(DescriptionLine(3849, 3444));
    AList->Add(DescriptionLine(3850, 3444));
  }
  return 2;
}

QString TGClass_QVC_Coordinates::GetPortalName() { return QStringLiteral("Coordinates"); }

bool TGClass_QVC_Coordinates::AssignPortalParams(const TStringList& Params) {
  // Each value that reads as a (finite) number is taken; the other stays as it was.
  bool taken = false;
  // Values beyond the second are ignored. With "12" and "abc", X becomes 12, Y keeps its value and
  // the result is true, whereas the time interval takes both values or none.
  for (int i = 0; i < 2 && i < Params.Count(); ++i) {
    bool valid = false;
    const double value = TextToFloatValid(Params[i], valid);
    // Text that reads as infinity or as not-a-number is skipped as well, so neither reaches a
    // coordinate.
    if (!valid || !std::isfinite(value)) continue;
    if (i == 0) SetX(value);
    else SetY(value);
    taken = true;
  }
  return taken;
}

QString TGClass_QVC_Layers::GetUserClassName() { return ResStr(1083); }
