/*
 * Converts between paper and world coordinates, formats positions and sizes for display, and keeps
 * the page's history of views. The projection parameters supply origin, scale and direction for
 * both axes; without them paper and world coordinates are the same. The texts pick a unit from
 * lists that must be sorted by descending factor, which the unit collection restores after loading
 * and after each added unit. The view history works with ActivePageView as its cursor: stepping
 * moves the cursor, and adding a view cuts off what lies after it.
 */
#include "graphics/pages/TG_GraphicPage.h"

#include <cmath>

#include "base/SysFormat.h"
#include "objectmodel/Quarlo.Clipboard.h"

namespace {

inline constexpr quint16 QX_Width = 1242;
inline constexpr quint16 QX_Height = 1243;
inline constexpr quint16 QX_EndX = 1244;
inline constexpr quint16 QX_EndY = 1245;
inline constexpr quint16 QX_Radius = 1246;
inline constexpr quint16 QX_CurX = 1247;
inline constexpr quint16 QX_CurY = 1248;
inline constexpr quint16 QX_PosX = 1249;
inline constexpr quint16 QX_PosY = 1250;

// A - B in 32 bits, wrapping around as the machine word does (never a signed overflow).
qint32 Difference32(qint32 A, qint32 B) { return qint32(quint32(A) - quint32(B)); }

// Base + the rounded offset, kept to 32 bits by the same wrap-around.
qint32 Offset32(qint32 Base, double Offset, bool Forward) {
  // A negative offset becomes its 32-bit complement: -5 turns into 4294967291, and base 100 plus
  // that wraps round to 95.
  const quint32 step = quint32(quint64(Round(Offset)));
  return qint32(Forward ? quint32(Base) + step : quint32(Base) - step);
}

}  // namespace

// --- units ---------------------------------------------------------------------------------

// Sorted by factor, largest first; units with equal factors keep their list order (a load
// numbers the items upwards, and the descending sort breaks ties by the number downwards, so
// the numbers are set downwards first: otherwise equal units would swap at every load).
void TGClass_ProjectionUnits::SortByFactor(TG_Quarlo* NewFirst) {
  qint32 id = Count();
  // With two units of factor 100, the first in the list gets 2 and the second 1, so the descending
  // sort leaves the first in front.
  for (TG_Quarlo* unit : ItemsOf<TGClass_ProjectionUnit>(this)) unit->SortID = id--;
  // A unit just added comes first among those of its factor.
  if (NewFirst) NewFirst->SortID = Count() + 1;
  SortDown(false);
}

void TGClass_ProjectionUnits::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // GetKoordTxt takes the first unit that fits, so a list loaded in another order would give it
  // the wrong unit.
  SortByFactor(nullptr);
}

QList<TGClass_ProjectionUnit*> TGClass_ProjectionUnits::Units() const {
  return ItemsOf<TGClass_ProjectionUnit>(this).ToList();
}

TGClass_ProjectionUnit* TGClass_ProjectionUnits::AddUnit(double AUnitFactor, const QString& AUnitName) {
  TGClass_ProjectionUnit* unit = AddItemOf<TGClass_ProjectionUnit>(this);
  unit->SetProjectionUnitFactor(AUnitFactor);
  unit->SetProjectionUnitName(AUnitName);
  // Sorting has to wait until the factor is set. In a list that now holds three units the new one
  // gets number 4, ahead of the 3, 2 and 1 given by the renumbering.
  SortByFactor(unit);
  return unit;
}

// --- views ---------------------------------------------------------------------------------

void TGClass_PageViews::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.MaxItemCount = MaxViews;
}

QList<TGClass_PageView*> TGClass_PageViews::Views() const { return ItemsOf<TGClass_PageView>(this).ToList(); }

// Gives false when the view equals the last one exactly, zoom included, so repeating a view does
// not fill the history. An equal view further back is no obstacle.
bool TGClass_PageViews::AddView(qint32 ACenterX, qint32 ACenterY, double AZoom) {
  QList<TGClass_PageView*> views = Views();
  if (!views.isEmpty()) {
    const TGClass_PageView* last = views.last();
    if (last->CenterX() == ACenterX && last->CenterY() == ACenterY && last->Zoom() == AZoom) return false;
  }
  // The oldest view makes room before the new one is added, which keeps the collection within
  // MaxViews.
  if (views.size() >= MaxViews) FreeCollectionItem(views.first());
  TGClass_PageView* view = AddItemOf<TGClass_PageView>(this);
  view->SetCenterX(ACenterX);
  view->SetCenterY(ACenterY);
  view->SetZoom(AZoom);
  return true;
}

// --- page ----------------------------------------------------------------------------------

void TGClass_GraphicPage::InitProperties() {
  TG_Quarlo::InitProperties();
  // A child counts as new when it neither exists nor is supplied by the loader. Only then are
  // defaults added; otherwise they would mix with the loaded items.
  auto isNew = [this](int n) { return !GetChildObject(n) && !LoaderHasClass(quint8(n)); };
  // These three answers must be obtained before InitDeclaredProperties, after which the children
  // may exist and no longer look new.
  const bool newPositionUnits = isNew(3);
  const bool newSizeUnits = isNew(4);
  const bool newViews = isNew(7);
  InitDeclaredProperties();
  if (newPositionUnits && PositionUnits()) PositionUnits()->AddUnit(100, QString());
  // The factors are paper units per display unit when no scale intervenes: a size of 250 appears
  // as "2.50 m".
  if (newSizeUnits && SizeUnits()) {
    SizeUnits()->AddUnit(100000, QStringLiteral("km"));
    SizeUnits()->AddUnit(100, QStringLiteral("m"));
    SizeUnits()->AddUnit(1, QStringLiteral("cm"));
  }
  // The history starts with the middle of the page at zoom 1, so there is a view to return to.
  if (newViews && PageViews() && PageParams())
    PageViews()->AddView(PageParams()->GetPageSizeX() / 2, PageParams()->GetPageSizeY() / 2, 1);
}

void TGClass_GraphicPage::InitRuntime() {
  TG_Quarlo::InitRuntime();
  PageInformation = TPageInformation();
  ObjPosPoint = TQL_ObjPKoord();
}

void TGClass_GraphicPage::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  const int count = PageViews() ? PageViews()->Views().size() : 0;
  // Keeps the cursor on an existing view: with three views stored, an index of 7 becomes 2. With
  // no views it is left alone.
  if (count > 0 && ActivePageView() > count - 1) SetActivePageView(quint8(count - 1));
}

void TGClass_GraphicPage::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

// With paper origin 1000, world origin 200 and scale 0.5, paper position 1100 gives 100 * 0.5 +
// 200 = 250, or 150 if the X axis points left. UseProjection is not consulted here; GetKoordTxt
// does that when it chooses the value to show.
double TGClass_GraphicPage::GetWX(qint32 PX) const {
  const TGClass_ProjectionParams* p = ProjectionParams();
  if (!p) return PX;
  const qint32 d = p->XDirectionRight() ? Difference32(PX, p->PaperPosX()) : Difference32(p->PaperPosX(), PX);
  return d * p->ScaleX() + p->WorldPosX();
}

// Works like GetWX, with the sign decided by YDirectionDown: if it is not set, world Y grows
// towards smaller paper Y.
double TGClass_GraphicPage::GetWY(qint32 PY) const {
  const TGClass_ProjectionParams* p = ProjectionParams();
  if (!p) return PY;
  const qint32 d = p->YDirectionDown() ? Difference32(PY, p->PaperPosY()) : Difference32(p->PaperPosY(), PY);
  return d * p->ScaleY() + p->WorldPosY();
}

// Reverses GetWX: in its example, world 250 gives (250 - 200) / 0.5 = 100 and so paper 1100. The
// result is rounded to whole paper units, so going there and back need not return the exact world
// value. ScaleX must not be zero.
qint32 TGClass_GraphicPage::GetPX(double WX) const {
  const TGClass_ProjectionParams* p = ProjectionParams();
  if (!p) return qint32(Round(WX));
  return Offset32(p->PaperPosX(), (WX - p->WorldPosX()) / p->ScaleX(), p->XDirectionRight());
}

qint32 TGClass_GraphicPage::GetPY(double WY) const {
  const TGClass_ProjectionParams* p = ProjectionParams();
  if (!p) return qint32(Round(WY));
  return Offset32(p->PaperPosY(), (WY - p->WorldPosY()) / p->ScaleY(), p->YDirectionDown());
}

// Receives the same coordinate in paper and world form and decides which is shown: the paper value
// in the default unit without a projection in use, otherwise the world value in a unit from
// UnitDefs. An empty or null list shows the world value undivided.
QString TGClass_GraphicPage::GetKoordTxt(qint32 APCoord, double AWCoord, const TGClass_ProjectionUnits* UnitDefs) const {
  const QString format = QStringLiteral(": %0.2f %s");
  const TGClass_ProjectionParams* p = ProjectionParams();
  if (!p || !p->UseProjection()) {
    const double factor = DefaultUnitFactor();
    return Format(format, {factor != 0 ? APCoord / factor : double(APCoord), DefaultUnitName()});
  }
  const QList<TGClass_ProjectionUnit*> units = UnitDefs ? UnitDefs->Units() : QList<TGClass_ProjectionUnit*>();
  if (units.isEmpty()) return Format(format, {AWCoord, DefaultUnitName()});
  // The smallest unit is the fallback for values that exceed no factor, such as 0.5 with km, m and
  // cm, shown as "0.50 cm".
  const TGClass_ProjectionUnit* chosen = units.last();
  // The first factor below the absolute value wins, so negative values get the same unit as
  // positive ones. The comparison is strict: with factors 100000, 100 and 1, a value of 250 gives
  // "2.50 m", but exactly 100 gives "100.00 cm".
  for (const TGClass_ProjectionUnit* unit : units)
    if (unit->ProjectionUnitFactor() < std::fabs(AWCoord)) {
      chosen = unit;
      break;
    }
  const double factor = chosen->ProjectionUnitFactor();
  return Format(format, {factor != 0 ? AWCoord / factor : AWCoord, chosen->ProjectionUnitName()});
}

QString TGClass_GraphicPage::GetPosXTxt() const {
  const quint16 caption = ObjPosPoint.ObjPointType != PPT_Curs ? QX_PosX : QX_CurX;
  return u' ' + ResStr(caption) + GetKoordTxt(ObjPosPoint.ObjPointX1, ObjPosPoint.ObjPointWX1, PositionUnits());
}

QString TGClass_GraphicPage::GetPosYTxt() const {
  const quint16 caption = ObjPosPoint.ObjPointType != PPT_Curs ? QX_PosY : QX_CurY;
  return u' ' + ResStr(caption) + GetKoordTxt(ObjPosPoint.ObjPointY1, ObjPosPoint.ObjPointWY1, PositionUnits());
}

QString TGClass_GraphicPage::GetWideXTxt() const {
  // A mere cursor position has no extent, so the text is empty. For the other types the second
  // point's X value serves as end point, radius or width.
  if (ObjPosPoint.ObjPointType == PPT_Curs) return {};
  const quint16 caption = ObjPosPoint.ObjPointType == PPT_Line   ? QX_EndX
                          : ObjPosPoint.ObjPointType == PPT_Circ ? QX_Radius
                                                                 : QX_Width;
  return u' ' + ResStr(caption) + GetKoordTxt(ObjPosPoint.ObjPointX2, ObjPosPoint.ObjPointWX2, SizeUnits());
}

QString TGClass_GraphicPage::GetWideYTxt() const {
  // A circle is fully described by the radius in the X text, so it has no second text.
  if (ObjPosPoint.ObjPointType == PPT_Curs || ObjPosPoint.ObjPointType == PPT_Circ) return {};
  const quint16 caption = ObjPosPoint.ObjPointType == PPT_Line ? QX_EndY : QX_Height;
  return u' ' + ResStr(caption) + GetKoordTxt(ObjPosPoint.ObjPointY2, ObjPosPoint.ObjPointWY2, SizeUnits());
}

QString TGClass_GraphicPage::GetPagePosXTxt(qint32 PosX) const {
  return u' ' + ResStr(QX_PosX) + GetKoordTxt(PosX, GetWX(PosX), PositionUnits());
}

QString TGClass_GraphicPage::GetPagePosYTxt(qint32 PosY) const {
  return u' ' + ResStr(QX_PosY) + GetKoordTxt(PosY, GetWY(PosY), PositionUnits());
}

QString TGClass_GraphicPage::GetPageSizeXTxt(qint32 SizeX) const {
  // A size is a difference between positions, so only the scale applies; GetWX would add the
  // origin and could reverse the sign. At scale 0.5, a size of 300 gives 150.
  const double scale = ProjectionParams() ? ProjectionParams()->ScaleX() : 1.0;
  return u' ' + ResStr(QX_Width) + GetKoordTxt(SizeX, SizeX * scale, SizeUnits());
}

QString TGClass_GraphicPage::GetPageSizeYTxt(qint32 SizeY) const {
  const double scale = ProjectionParams() ? ProjectionParams()->ScaleY() : 1.0;
  return u' ' + ResStr(QX_Height) + GetKoordTxt(SizeY, SizeY * scale, SizeUnits());
}

void TGClass_GraphicPage::AddView(qint32 ACenterX, qint32 ACenterY, double AZoom) {
  TGClass_PageViews* views = PageViews();
  if (!views) return;
  QList<TGClass_PageView*> list = views->Views();
  // Views after the active one are dropped, as in a browser after going back. Counting down from
  // the end removes the newest first and leaves the active view in place.
  for (int i = int(list.size()) - 1; i > ActivePageView(); --i) views->FreeCollectionItem(list[i]);
  views->AddView(ACenterX, ACenterY, AZoom);
  const int count = views->Views().size();
  // The cursor goes to the last view even if the new one was refused as a repetition. With five
  // views and index 2 active, two are dropped, one is added and the index becomes 3.
  SetActivePageView(quint8(count > 0 ? count - 1 : 0));
}

bool TGClass_GraphicPage::ReadView(int Index, qint32& ACenterX, qint32& ACenterY, double& AZoom) const {
  const QList<TGClass_PageView*> list = PageViews() ? PageViews()->Views() : QList<TGClass_PageView*>();
  // An index outside the list leaves the three outputs unchanged.
  if (Index < 0 || Index >= list.size()) return false;
  ACenterX = list[Index]->CenterX();
  ACenterY = list[Index]->CenterY();
  AZoom = list[Index]->Zoom();
  return true;
}

bool TGClass_GraphicPage::GetViewPrev(qint32& ACenterX, qint32& ACenterY, double& AZoom) {
  // Besides marking the start of the history, this keeps the unsigned 8-bit index from wrapping
  // round to 255.
  if (ActivePageView() == 0) return false;
  SetActivePageView(quint8(ActivePageView() - 1));
  return ReadView(ActivePageView(), ACenterX, ACenterY, AZoom);
}

bool TGClass_GraphicPage::GetViewNext(qint32& ACenterX, qint32& ACenterY, double& AZoom) {
  // Without a view collection the last index is -1, so the comparison below ends the call before
  // the cursor moves.
  const int last = PageViews() ? int(PageViews()->Views().size()) - 1 : -1;
  if (ActivePageView() >= last) return false;
  SetActivePageView(quint8(ActivePageView() + 1));
  return ReadView(ActivePageView(), ACenterX, ACenterY, AZoom);
}
