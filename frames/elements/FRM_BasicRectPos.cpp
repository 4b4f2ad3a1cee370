/*
 * Shows and edits the position, axis lengths, fixing and anchoring of a graphic element, and
 * embeds that frame in the one for groups. Rectangles travel through ObjPosPoint, a record of the
 * page: the element fills it, the frame shows it divided by 100, and an accepted dialog writes it
 * back before PropertyChange announces the new values. The dialog uses other fields of the same
 * record for its preview and sets ChangeStatus to say whether one is shown. Setting values from
 * code runs under a setup flag, which keeps the change handlers from storing them again.
 */
#include "frames/elements/FRM_BasicRectPos.h"

#include <QButtonGroup>
#include <QEvent>
#include <memory>

#include "base/Quarlo.ScaledRound.h"
#include "base/Quarlo.Dialogs.h"
#include "graphics/columns/pictures/TG_DrawEllipse.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/elements/TG_DrawCircle.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawSymbol.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_Left = 1017, QX_Centre = 1018, QX_Top = 1020, QX_Width = 1050, QX_Height = 1051;
constexpr quint16 QX_Length = 1363, QX_XAxis = 1279, QX_YAxis = 1275;
constexpr quint16 QX_FixState = 3636, QX_NotFixed = 3635, QX_BothFixed = 3634, QX_VertFixed = 3632,
                  QX_HorzFixed = 3633;
constexpr quint16 QX_Anchors = 8678, QX_VertAlign = 5377, QX_HorzAlign = 5483, QX_Dynamic = 8693;
constexpr quint16 QX_AnchorPoint = 3127, QX_Radius = 1246;
constexpr quint16 QX_LockElements = 1531, QX_UnlockElement = 1532;
constexpr int W = 400, Margin = 8, EditW = 80;
constexpr qint32 kAnchorImages[9] = {408, 655, 411, 653, 415, 654, 410, 656, 413};

// The coordinate origin stored by an alignment button: by the button and the other axis
// (anchored on both sides; its origin part first/left-top, last/right-bottom, centre, none).
struct TAlignRow {
  quint8 Both, First, Last, Centre, None;
};
// Both tables use the same codes: 0 to 8 count row by row from the left top, so 2 is right top
// whether reached by "top" with a right origin or by "right" with a top origin. The codes 9 to 14
// set one axis alone, which is why Both and None are equal in each row.
constexpr TAlignRow kVertAlign[3] = {{13, 0, 2, 1, 13}, {10, 3, 5, 4, 10}, {14, 6, 8, 7, 14}};
constexpr TAlignRow kHorzAlign[3] = {{11, 0, 6, 3, 11}, {9, 1, 7, 4, 9}, {12, 2, 8, 5, 12}};

QString XLabel(quint16 Msg) { return QStringLiteral("X - ") + ResStrColon(Msg); }
QString YLabel(quint16 Msg) { return QStringLiteral("Y - ") + ResStrColon(Msg); }

TQuarloSpeedButton* MakeSpeedButton(QWidget* Parent, const QString& Name, int X, int Y, qint32 Image,
                                    QButtonGroup* Group) {
  auto* b = new TQuarloSpeedButton(Parent);
  b->setObjectName(Name);
  b->QuarloSetup(X, Y, 0, 0, 0, Image, nullptr);
  // Checkable buttons in an exclusive QButtonGroup release each other, and a click on the checked
  // one leaves it checked. The align buttons need extra work for that reason.
  b->setCheckable(true);
  Group->addButton(b);
  return b;
}

bool IsCircle(TGClass_GraphicElementar* E) { return QuarloDynCast<TGClass_DrawCircle>(E) != nullptr; }
}  // namespace

void MakeAnchorButtons(QWidget* Parent, int X, int Y, QButtonGroup* Group, TQuarloSpeedButton* (&Buttons)[9],
                       const std::function<void(int)>& Click) {
  // The order runs down the columns and has to match kAnchorImages and the anchor type numbers,
  // because the index is passed on as the type. The origin codes of the align tables run along the
  // rows instead.
  static const char* const kAnchorNames[9] = {"SB_LeftTop",  "SB_Left",     "SB_LeftBottom",
                                              "SB_Top",      "SB_Center",   "SB_Bottom",
                                              "SB_RightTop", "SB_Right",    "SB_RightBottom"};
  for (int i = 0; i < 9; ++i) {
    // Index 5, "SB_Bottom", gets column 1 and row 2, so it stands at X + 26, Y + 52.
    Buttons[i] = MakeSpeedButton(Parent, QString::fromLatin1(kAnchorNames[i]), X + (i / 3) * 26, Y + (i % 3) * 26,
                                 kAnchorImages[i], Group);
    // The lambda keeps its own copy of Click and of the index, so the caller's function object
    // need not outlive this call.
    QuarloConnect(Buttons[i], &QToolButton::clicked, Group, [Click, i] { Click(i); });
  }
}

// --- the position frame -----------------------------------------------------------------------

TGFRM_BasicRectPos::TGFRM_BasicRectPos(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // The height is the sum of the four panels stacked below: 64, 60, 80 and 156. StackPanels
  // recalculates it when a panel is hidden.
  FramePanel = MakeFramePanel(W, 360);
  // Rectangle.
  PNPos = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNPos"), 0, 0, W, 64);
  LBX1 = FrameLabel(PNPos, QStringLiteral("LBX1"), XLabel(QX_Left), Margin, 10);
  LBY1 = FrameLabel(PNPos, QStringLiteral("LBY1"), YLabel(QX_Top), 210, 10);
  LBX2 = FrameLabel(PNPos, QStringLiteral("LBX2"), ResStrColon(QX_Width), Margin, 38);
  LBY2 = FrameLabel(PNPos, QStringLiteral("LBY2"), ResStrColon(QX_Height), 210, 38);
  const int ex = 116, ey = W - Margin - EditW;
  REX1 = FrameControl<TQuarloNumericEdit>(PNPos, QStringLiteral("REX1"), ex, 6, EditW, 22);
  REY1 = FrameControl<TQuarloNumericEdit>(PNPos, QStringLiteral("REY1"), ey, 6, EditW, 22);
  REX2 = FrameControl<TQuarloNumericEdit>(PNPos, QStringLiteral("REX2"), ex, 34, EditW, 22);
  REY2 = FrameControl<TQuarloNumericEdit>(PNPos, QStringLiteral("REY2"), ey, 34, EditW, 22);
  for (TQuarloNumericEdit* e : {REX1, REY1, REX2, REY2}) {
    e->DefineFloatInput(2, true, false, false);
    // The filter notices the user entering an edit and opens the dialog for it; the rectangle
    // edits have no change handler of their own.
    e->installEventFilter(this);
  }
  // Axis lengths.
  PNAxis = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNAxis"), 0, 64, W, 60);
  LBXAxis = FrameLabel(PNAxis, QStringLiteral("LBXAxis"), ResStr(QX_Length) + u' ' + ResStrColon(QX_XAxis), Margin, 8);
  LBYAxis = FrameLabel(PNAxis, QStringLiteral("LBYAxis"), ResStr(QX_Length) + u' ' + ResStrColon(QX_YAxis), Margin, 36);
  // The axis edits share the column of the rectangle edits unless a label is too long; then both
  // move right together.
  const int ax = qMax(ex, qMax(LBXAxis->width(), LBYAxis->width()) + 2 * Margin);
  REXAxis = FrameControl<TQuarloSpinEdit>(PNAxis, QStringLiteral("REXAxis"), ax, 4, EditW + 20, 22);
  REYAxis = FrameControl<TQuarloSpinEdit>(PNAxis, QStringLiteral("REYAxis"), ax, 32, EditW + 20, 22);
  for (TQuarloSpinEdit* e : {REXAxis, REYAxis}) {
    e->SetSpinValueType(vtFloat);
    e->SetFloatDecimals(2);
    e->SetIncrement(1);
    e->SetMinValue(0.5);
    e->SetMaxValue(100000);
    e->installEventFilter(this);
    QuarloConnect(e, &TQuarloSpinEdit::UserChanged, this, [this] { REAxisChange(); });
  }
  // Fix state.
  PNFix = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNFix"), 0, 124, W, 80);
  GBFix = FrameControl<TQuarloGroupBox>(PNFix, QStringLiteral("GBFix"), Margin, 2, W - 2 * Margin, 74);
  GBFix->setTitle(ResStr(QX_FixState));
  RBNo = FrameControl<TQuarloRadioButton>(GBFix, QStringLiteral("RBNo"), 10, 22, 170, 20);
  RBNo->setText(ResStr(QX_NotFixed));
  RBAll = FrameControl<TQuarloRadioButton>(GBFix, QStringLiteral("RBAll"), 10, 46, 170, 20);
  RBAll->setText(ResStr(QX_BothFixed));
  RBVert = FrameControl<TQuarloRadioButton>(GBFix, QStringLiteral("RBVert"), 190, 22, 190, 20);
  RBVert->setText(ResStr(QX_VertFixed));
  RBHorz = FrameControl<TQuarloRadioButton>(GBFix, QStringLiteral("RBHorz"), 190, 46, 190, 20);
  RBHorz->setText(ResStr(QX_HorzFixed));
  // The clicked signal comes from the user and not from setChecked, so SetupEdits can choose a
  // button without running RBFixChange.
  for (TQuarloRadioButton* rb : {RBNo, RBAll, RBVert, RBHorz})
    QuarloConnect(rb, &QRadioButton::clicked, this, [this] { RBFixChange(); });
  // Anchors and alignment.
  PNAnchors = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNAnchors"), 0, 204, W, 156);
  GBAnchors = FrameControl<TQuarloGroupBox>(PNAnchors, QStringLiteral("GBAnchors"), Margin, 2, W - 2 * Margin, 150);
  lbl_Anchor = FrameLabel(GBAnchors, QStringLiteral("lbl_Anchor"), ResStrColon(QX_Anchors), 10, 20);
  FAnchorGroup = new QButtonGroup(this);
  MakeAnchorButtons(GBAnchors, 10, 40, FAnchorGroup, SB_Anchor, [this](int i) { SetAnchorTypeFromButton(i); });
  const int ax2 = 130;
  lbl_AlignVer = FrameLabel(GBAnchors, QStringLiteral("lbl_AlignVer"), ResStrColon(QX_VertAlign), ax2, 20);
  FVertGroup = new QButtonGroup(this);
  btn_AlignTop = MakeSpeedButton(GBAnchors, QStringLiteral("btn_AlignTop"), ax2, 40, 657, FVertGroup);
  btn_AlignCenterVertical = MakeSpeedButton(GBAnchors, QStringLiteral("btn_AlignCenterVertical"), ax2 + 26, 40, 658,
                                            FVertGroup);
  btn_AlignBottom = MakeSpeedButton(GBAnchors, QStringLiteral("btn_AlignBottom"), ax2 + 52, 40, 659, FVertGroup);
  // The hidden button gives the exclusive group a member to check when no alignment is set;
  // checking it releases the three visible buttons. The horizontal group has one for the same
  // purpose.
  btn_VerticalDummy = MakeSpeedButton(GBAnchors, QStringLiteral("btn_VerticalDummy"), ax2 + 78, 40, -1, FVertGroup);
  btn_VerticalDummy->hide();
  lbl_AlignHor = FrameLabel(GBAnchors, QStringLiteral("lbl_AlignHor"), ResStrColon(QX_HorzAlign), ax2, 72);
  FHorzGroup = new QButtonGroup(this);
  btn_AlignLeft = MakeSpeedButton(GBAnchors, QStringLiteral("btn_AlignLeft"), ax2, 92, 660, FHorzGroup);
  btn_AlignCenterHorizontal = MakeSpeedButton(GBAnchors, QStringLiteral("btn_AlignCenterHorizontal"), ax2 + 26, 92,
                                              661, FHorzGroup);
  btn_AlignRight = MakeSpeedButton(GBAnchors, QStringLiteral("btn_AlignRight"), ax2 + 52, 92, 662, FHorzGroup);
  btn_HorizontalDummy = MakeSpeedButton(GBAnchors, QStringLiteral("btn_HorizontalDummy"), ax2 + 78, 92, -1, FHorzGroup);
  btn_HorizontalDummy->hide();
  for (TQuarloSpeedButton* b : {btn_AlignTop, btn_AlignCenterVertical, btn_AlignBottom, btn_AlignLeft,
                                btn_AlignCenterHorizontal, btn_AlignRight}) {
    // The pressed signal arrives before the click changes the checked state, so this records
    // whether the button was already down. By the time clicked arrives the button is checked in
    // either case, and AlignButtonClick could not tell setting from removing.
    QuarloConnect(b, &QToolButton::pressed, this, [this, b] { FAlignButtonIsDown = b->isChecked(); });
    QuarloConnect(b, &QToolButton::clicked, this, [this, b] { AlignButtonClick(b); });
  }
  cbx_dynamic = FrameControl<TQuarloCheckBox>(GBAnchors, QStringLiteral("cbx_dynamic"), 10, 122, 300, 20);
  cbx_dynamic->setText(ResStr(QX_Dynamic));
  QuarloConnect(cbx_dynamic, &QCheckBox::clicked, this, [this] { cbx_dynamicClick(); });
  StackPanels();
}

// Looks at the property object itself, while Elementar is the element that the property belongs
// to. It is null for a property of another class, so callers test it.
TGClass_GraphicBasic* TGFRM_BasicRectPos::Basic() const { return QuarloDynCast<TGClass_GraphicBasic>(FPropQuarlo); }

void TGFRM_BasicRectPos::StackPanels() {
  int y = 0;
  for (TQuarloPanel* p : {PNPos, PNAxis, PNFix, PNAnchors}) {
    // Tests isHidden because isVisible is also false while the frame itself is not yet shown,
    // which would skip all the panels. Without the axis panel the frame shrinks from 360 to 300
    // pixels.
    if (p->isHidden()) continue;
    p->move(0, y);
    y += p->height();
  }
  FramePanel->resize(FramePanel->width(), y);
  resize(width(), y);
}

void TGFRM_BasicRectPos::RemovePNAxis() {
  // Several callers ask for the removal, so a repeated call does nothing.
  if (PNAxis->isHidden()) return;
  PNAxis->hide();
  StackPanels();
}

void TGFRM_BasicRectPos::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // Without a property or an element Elementar is null, and the methods that change the element
  // return early on that.
  Elementar = AProperty ? QuarloDynCast<TGClass_GraphicElementar>(AProperty->GetParentGraphicElementar()) : nullptr;
  // The axis panel goes as well when there is no element to ask.
  if (!Elementar || !Elementar->POSITION_CanChangeAxisLength()) RemovePNAxis();
}

void TGFRM_BasicRectPos::RefreshPropertyFrameData(int Param) {
  TQ3PropertyFrame::RefreshPropertyFrameData(Param);
  // Other parameters get just the base class's handling and leave the edits as they are.
  if (Param == 1) SetupEdits();
}

void TGFRM_BasicRectPos::ShowRectangle(qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) {
  // The guard lasts until the method returns. The stored integers are hundredths of the shown
  // unit, so 1010 appears as 10.1.
  const TFrameSetup setup(FInSetup);
  REX1->SetValue(X1 / 100.0);
  REY1->SetValue(Y1 / 100.0);
  REX2->SetValue(X2 / 100.0);
  REY2->SetValue(Y2 / 100.0);
}

void TGFRM_BasicRectPos::ApplyLabels(TGClass_GraphicElementar* Element, int HelpMode) {
  // With HelpMode 0 the class of the element decides; the help passes a mode from 1 to 4 instead.
  // The tests below run in a fixed order, so a line wins over a text and a text over a centred
  // shape.
  const bool line = HelpMode == 1 || QuarloDynCast<TGClass_DrawLine>(Element);
  const bool text = HelpMode == 2 || QuarloDynCast<TGClass_DrawText>(Element);
  const bool circle = HelpMode == 4 || IsCircle(Element);
  const bool centred = HelpMode == 3 || circle || QuarloDynCast<TGClass_DrawEllipse>(Element) ||
                       QuarloDynCast<TGClass_DrawSymbol>(Element);
  // A text names both coordinates in its first label, so the second one goes. A circle has a
  // single size, the radius, so its second size edit and label go. The dialog later copies these
  // hidden states.
  LBY1->setVisible(!text);
  LBY2->setVisible(!circle);
  REY2->setVisible(!circle);
  if (line) {
    LBX1->setText(QStringLiteral("X1:"));
    LBY1->setText(QStringLiteral("Y1:"));
    LBX2->setText(QStringLiteral("X2:"));
    LBY2->setText(QStringLiteral("Y2:"));
  } else if (text) {
    LBX1->setText(ResStr(QX_AnchorPoint) + QStringLiteral("  X / Y:"));
  } else if (centred) {
    LBX1->setText(XLabel(QX_Centre));
    LBY1->setText(YLabel(QX_Centre));
    if (circle) LBX2->setText(ResStrColon(QX_Radius));
  } else {
    LBX1->setText(XLabel(QX_Left));
    LBY1->setText(YLabel(QX_Top));
    LBX2->setText(ResStrColon(QX_Width));
    LBY2->setText(ResStrColon(QX_Height));
  }
  // The column positions below are calculated from the label widths, so the labels must first take
  // the size of their new texts.
  for (TQuarloLabel* l : {LBX1, LBY1, LBX2, LBY2}) l->adjustSize();
  // Two columns, each edit right of the longer label of its column.
  const int x1 = qMax(LBX1->width(), LBX2->width()) + 2 * Margin;
  // Left labels of 60 and 90 pixels put the first edits at 106 and the second labels at 202.
  const int lx2 = x1 + EditW + 2 * Margin;
  // The second edits keep to the right margin, at 312, while the labels fit. With the second
  // labels at 202, a label 130 pixels wide moves the edits to 340.
  const int x2 = qMax(W - Margin - EditW, lx2 + qMax(LBY1->width(), LBY2->width()) + Margin);
  REX1->move(x1, REX1->y());
  REX2->move(x1, REX2->y());
  LBY1->move(lx2, LBY1->y());
  LBY2->move(lx2, LBY2->y());
  REY1->move(x2, REY1->y());
  REY2->move(x2, REY2->y());
}

void TGFRM_BasicRectPos::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  if (!Elementar) return;
  // The page owns the position record, so an element without a page has no rectangle to show.
  PrjSys = Elementar->GetGraphicPage();
  if (!PrjSys) return;
  const TFrameSetup setup(FInSetup);
  // Makes the element write its rectangle into the page's record. The record is shared, so it is
  // read straight after this call and not kept.
  Elementar->SetPosPoint(1, 0, 0, 0);
  const TQL_ObjPKoord& p = PrjSys->ObjPosPoint;
  ShowRectangle(p.ObjPointX1, p.ObjPointY1, p.ObjPointX2, p.ObjPointY2);
  qint32 ax = 0, ay = 0;
  Elementar->POSITION_GetAxisLenghts(ax, ay);
  REXAxis->SetValue(ax / 100.0);
  REYAxis->SetValue(ay / 100.0);
  // The fixed state of the whole element goes before the flags for one direction, so a leftover
  // flag does not show when both directions are fixed.
  if (Elementar->IsFixed()) RBAll->setChecked(true);
  else if (Elementar->GetFixedVertical()) RBVert->setChecked(true);
  else if (Elementar->GetFixedHorizontal()) RBHorz->setChecked(true);
  else RBNo->setChecked(true);
  // Depends on the fix buttons set just above, because SetStatus reads RBAll and not the element's
  // flag.
  SetStatus();
  ApplyLabels(Elementar, 0);
  // Has to be set before UpdateAlignButtons, which reads the check box.
  if (TGClass_GraphicBasic* b = Basic()) cbx_dynamic->setChecked(b->AnchorDynamic());
  SyncAnchorButtons();
  UpdateAlignButtons();
}

void TGFRM_BasicRectPos::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  // The argument says whether help mode is on, and the dynamic property says which element to
  // show. If the property was not set, its invalid QVariant converts to 0, the rectangle.
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // The help topic's mode (0 rectangle, 1 line, 2 text, 3 ellipse or symbol, 4 circle).
  SetHelpMode(HelpCtrlClassMode ? property("HelpCtrlClassMode").toInt() : 0);
}

void TGFRM_BasicRectPos::SetHelpMode(int Mode) {
  // Sample values stand in for an element here, and the guard keeps them from being taken as user
  // input.
  const TFrameSetup setup(FInSetup);
  REX1->SetValue(10.1);
  REY1->SetValue(8.34);
  REX2->SetValue(15.2);
  REY2->SetValue(16.44);
  RemovePNAxis();
  REXAxis->SetValue(10);
  REYAxis->SetValue(10);
  ApplyLabels(nullptr, Mode);
  // A text is placed by one anchor point, so its size edits show a value but take none.
  if (Mode == 2) {
    REX2->setEnabled(false);
    REY2->setEnabled(false);
  }
  RBNo->setChecked(true);
}

void TGFRM_BasicRectPos::SetStatus() {
  // When everything is fixed, the element's own permissions no longer matter. Otherwise they
  // decide for each edit, and without an element the edits stay as they are.
  if (RBAll->isChecked()) {
    for (TQuarloNumericEdit* e : {REX1, REY1, REX2, REY2}) e->setEnabled(false);
  } else if (Elementar) {
    REX1->setEnabled(Elementar->CanMoveH());
    REY1->setEnabled(Elementar->CanMoveV());
    REY2->setEnabled(Elementar->CanScaleV());
    // The radius changes width and height together, so a circle needs permission to scale in both
    // directions.
    REX2->setEnabled(IsCircle(Elementar) ? Elementar->CanScaleH() && Elementar->CanScaleV() : Elementar->CanScaleH());
  }
  // The axis lengths follow the size edits, so these two lines must come after the branches above.
  REXAxis->setEnabled(REX2->isEnabled());
  REYAxis->setEnabled(REY2->isEnabled());
}

bool TGFRM_BasicRectPos::eventFilter(QObject* Watched, QEvent* Event) {
  // Setup and focus changes that are not the user's must not open a dialog. The dialog is started
  // through AfterEvent, so that its modal loop does not run inside the delivery of the focus
  // event. The event itself still goes on to the base class.
  if (UserFocusIn(Event) && !InSetup()) {
    if (Watched == REX1) AfterEvent(this, [this] { EditPositionInDialog(1); });
    else if (Watched == REY1) AfterEvent(this, [this] { EditPositionInDialog(2); });
    else if (Watched == REX2) AfterEvent(this, [this] { EditPositionInDialog(3); });
    else if (Watched == REY2) AfterEvent(this, [this] { EditPositionInDialog(4); });
    else if (Watched == REXAxis) AfterEvent(this, [this] { EditAxisLength(true); });
    else if (Watched == REYAxis) AfterEvent(this, [this] { EditAxisLength(false); });
  }
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGFRM_BasicRectPos::EditPositionInDialog(int Field) {
  auto* graphic = FPropQuarlo ? ParentAs<TGClass_Graphic>(FPropQuarlo) : nullptr;
  // The assignment inside the condition also refreshes PrjSys, so the page used below is the
  // element's present one.
  if (!graphic || !Elementar || !(PrjSys = Elementar->GetGraphicPage())) return;
  const QPoint pos = LBX1->mapToGlobal(QPoint(0, 0));
  // Another element may have filled the shared record since the last display, so the rectangle is
  // fetched again.
  Elementar->SetPosPoint(1, 0, 0, 0);
  TQL_ObjPKoord& p = PrjSys->ObjPosPoint;
  // The dialog works on copies, so a cancelled edit leaves the record's rectangle as the element
  // wrote it.
  qint32 x1 = p.ObjPointX1, y1 = p.ObjPointY1, x2 = p.ObjPointX2, y2 = p.ObjPointY2;
  if (ExecuteRectPosDialog(this, graphic, Elementar, x1, y1, x2, y2, Field, pos)) {
    // PropertyChange carries just a code, so the new rectangle has to be in the record before the
    // call.
    p.ObjPointX1 = x1;
    p.ObjPointY1 = y1;
    p.ObjPointX2 = x2;
    p.ObjPointY2 = y2;
    ShowRectangle(x1, y1, x2, y2);
    PropertyChange(PCC_PositionRect);
  }
  // Runs after accepting and after cancelling, so that the edit is not left with the focus that
  // opened the dialog.
  SetFocusToTreeView();
}

void TGFRM_BasicRectPos::EditAxisLength(bool XAxis) {
  TQuarloSpinEdit* edit = XAxis ? REXAxis : REYAxis;
  double value = edit->Value();
  if (ExecuteNumberDialogAtControl(value, (XAxis ? LBXAxis : LBYAxis)->text(), edit)) {
    edit->SetValue(value);  // limited to the edit's range
    // Called directly after the value is set. It reads the edits again, so the stored length is
    // the limited one and not the number typed in the dialog.
    REAxisChange();
  }
  SetFocusToTreeView();
}

void TGFRM_BasicRectPos::REAxisChange() {
  if (InSetup() || !Elementar) return;
  // Both lengths are stored even if one edit changed, since the element takes them as a pair. An
  // entry of 12.34 is stored as 1234.
  Elementar->POSITION_SetAxisLenghts(RoundScaled<qint32>(REXAxis->CheckedValue(), 100),
                                     RoundScaled<qint32>(REYAxis->CheckedValue(), 100));
  PropertyChange(PCC_PositionRect);
}

void TGFRM_BasicRectPos::RBFixChange() {
  if (InSetup() || !Elementar) return;
  // Read before anything is changed, because the branches depend on the state the element had
  // before the click.
  const bool fixed = Elementar->IsFixed();
  quint16 code = PCC_PositionFixPart;
  if (RBNo->isChecked()) {
    if (fixed) {
      // Fixing or releasing the whole element is left to whoever handles the code. Here the
      // element is not touched, so the notification is what makes this choice take effect.
      code = PCC_PositionUnFix;
    } else {
      Elementar->SetFixedVertical(false);
      Elementar->SetFixedHorizontal(false);
    }
  } else if (RBAll->isChecked()) {
    // The flags for single directions are cleared, so that they do not reappear once the whole
    // element is released again.
    Elementar->SetFixedVertical(false);
    Elementar->SetFixedHorizontal(false);
    code = PCC_PositionFixAll;
  } else {
    // A fully fixed element, children included, first loses that style; otherwise IsFixed would
    // still hide the single direction chosen here. Exactly one of the two flags is set afterwards.
    if (fixed) Elementar->RemoveStyleIncludeChilds(gs_Fixed);
    const bool vertical = RBVert->isChecked();
    Elementar->SetFixedVertical(vertical);
    Elementar->SetFixedHorizontal(!vertical);
  }
  PropertyChange(code);
  // Comes after the notification because the handler may have changed what the element allows to
  // be moved or scaled.
  SetStatus();
}

void TGFRM_BasicRectPos::SetAnchorTypeFromButton(int AnchorType) {
  TGClass_GraphicBasic* b = Basic();
  if (InSetup() || !Elementar || !b) return;
  // The button index is the anchor type, so the order of the buttons and of the enumeration must
  // stay the same.
  b->SetAnchorType(TGraphicAnchorType(AnchorType));
  PropertyChange(PCC_PositionAnchors);
  // The value lies outside the codes 0 to 14 of the align tables and replaces the origin chosen
  // for the previous anchors. The align buttons are refreshed afterwards because both their
  // enabling and their checked state may differ now.
  b->SetCoordinateOrigin(255);
  UpdateAlignButtons();
}

void TGFRM_BasicRectPos::SyncAnchorButtons() {
  // The anchor type is used directly as an index, so it has to be from 0 to 8.
  if (TGClass_GraphicBasic* b = Basic()) SB_Anchor[b->AnchorType()]->setChecked(true);
}

void TGFRM_BasicRectPos::UpdateAlignButtons() {
  TQuarloSpeedButton* const vert[3] = {btn_AlignTop, btn_AlignCenterVertical, btn_AlignBottom};
  TQuarloSpeedButton* const horz[3] = {btn_AlignLeft, btn_AlignCenterHorizontal, btn_AlignRight};
  // Everything is disabled first, so the cases below just enable, and a dynamic anchor or a
  // missing object leaves all six disabled.
  for (int i = 0; i < 3; ++i) {
    vert[i]->setEnabled(false);
    horz[i]->setEnabled(false);
  }
  TGClass_GraphicBasic* b = Basic();
  if (b && !cbx_dynamic->isChecked()) {
    // As bit sets, 7 and 13 share the bits 1 and 4 and enable the vertical buttons; 11 and 14
    // share 2 and 8 and enable the horizontal ones. With all four bits, 15, nothing can be
    // aligned. Other values, such as 3, allow centring alone.
    const quint8 a = b->Anchors();
    if (a == 7 || a == 13) {
      for (auto* btn : vert) btn->setEnabled(true);
    } else if (a == 11 || a == 14) {
      for (auto* btn : horz) btn->setEnabled(true);
    } else if (a != 15) {
      btn_AlignCenterVertical->setEnabled(true);
      btn_AlignCenterHorizontal->setEnabled(true);
    }
  }
  SyncAlignButtons();
}

void TGFRM_BasicRectPos::SyncAlignButtons() {
  // The groups are exclusive, so a visible button is released by checking the hidden one. Doing
  // this first shows "no alignment" for an axis on which none of the tests below holds.
  btn_VerticalDummy->setChecked(true);
  btn_HorizontalDummy->setChecked(true);
  TGClass_GraphicBasic* b = Basic();
  if (!b) return;
  const std::pair<TQuarloSpeedButton*, bool> tests[] = {
      {btn_AlignLeft, b->OriginIsLeft()},          {btn_AlignRight, b->OriginIsRight()},
      {btn_AlignCenterHorizontal, b->OriginIsCenterX()}, {btn_AlignTop, b->OriginIsTop()},
      {btn_AlignBottom, b->OriginIsBottom()},      {btn_AlignCenterVertical, b->OriginIsCenterY()}};
  // One button in each group can end up checked, since the two axes are independent. The
  // setChecked calls raise no clicked signal, so AlignButtonClick does not run again.
  for (const auto& [button, down] : tests)
    if (down && !button->isHidden()) button->setChecked(true);
}

void TGFRM_BasicRectPos::AlignButtonClick(TQuarloSpeedButton* Button) {
  TGClass_GraphicBasic* b = Basic();
  if (InSetup() || !b) return;
  TQuarloSpeedButton* const vert[3] = {btn_AlignTop, btn_AlignCenterVertical, btn_AlignBottom};
  TQuarloSpeedButton* const horz[3] = {btn_AlignLeft, btn_AlignCenterHorizontal, btn_AlignRight};
  const bool vertical = Button == vert[0] || Button == vert[1] || Button == vert[2];
  // A click on a button that was already down takes the alignment of its axis away and keeps the
  // other axis. The group would leave the button checked, so SyncAlignButtons has to release it.
  if (FAlignButtonIsDown) {
    b->SetCoordinateOrigin(vertical ? b->RemoveOriginY() : b->RemoveOriginX());
    FAlignButtonIsDown = false;
    SyncAlignButtons();
    return;
  }
  // The search stops at index 2 without comparing the last button, which relies on this method
  // being called for the six align buttons alone.
  int i = 0;
  while (i < 2 && (vertical ? vert[i] : horz[i]) != Button) ++i;
  const TAlignRow& row = vertical ? kVertAlign[i] : kHorzAlign[i];
  quint8 origin = row.None;
  // A vertical button keeps the horizontal part of the origin and the other way round. With
  // "bottom" clicked and the origin at the right, the row is {14, 6, 8, 7, 14} and the new origin
  // is 8. Anchoring on both sides of the other axis is tested first, so its origin part is then
  // dropped and the result is 14.
  if (vertical ? b->AnchorLeft() && b->AnchorRight() : b->AnchorTop() && b->AnchorBottom()) origin = row.Both;
  else if (vertical ? b->OriginIsLeft() : b->OriginIsTop()) origin = row.First;
  else if (vertical ? b->OriginIsRight() : b->OriginIsBottom()) origin = row.Last;
  else if (vertical ? b->OriginIsCenterX() : b->OriginIsCenterY()) origin = row.Centre;
  b->SetCoordinateOrigin(origin);
  SyncAlignButtons();
}

void TGFRM_BasicRectPos::cbx_dynamicClick() {
  TGClass_GraphicBasic* b = Basic();
  if (InSetup() || !b) return;
  b->SetAnchorDynamic(cbx_dynamic->isChecked());
  // The choice of enabled buttons depends on the check box, so it is worked out again at once.
  UpdateAlignButtons();
}

// --- the rectangle dialog ---------------------------------------------------------------------

TGRF_BasicRectPos::TGRF_BasicRectPos(QWidget* AOwner) : TQuarloPopupValueDlg(AOwner, 250, 168) {
  LBX1 = FrameLabel(BorderPanel, QStringLiteral("LBX1"), XLabel(QX_Left), Margin, 12);
  LBY1 = FrameLabel(BorderPanel, QStringLiteral("LBY1"), YLabel(QX_Top), Margin, 40);
  LBX2 = FrameLabel(BorderPanel, QStringLiteral("LBX2"), ResStrColon(QX_Width), Margin, 68);
  LBY2 = FrameLabel(BorderPanel, QStringLiteral("LBY2"), ResStrColon(QX_Height), Margin, 96);
  // The edits stand at 8, 36, 64 and 92, each 4 pixels above its label's top so that the texts
  // line up.
  int y = 8;
  for (TQuarloSpinEdit** e : {&REX1, &REY1, &REX2, &REY2}) {
    *e = FrameControl<TQuarloSpinEdit>(BorderPanel, QString(), 140, y, 100, 22);
    (*e)->SetSpinValueType(vtFloat);
    (*e)->SetFloatDecimals(2);
    (*e)->SetIncrement(0.1);
    (*e)->setMaxLength(20);
    // The lambda takes the pointer stored in the member, so REChange knows which edit the user
    // changed.
    TQuarloSpinEdit* edit = *e;
    QuarloConnect(edit, &TQuarloSpinEdit::UserChanged, this, [this, edit] { REChange(edit); });
    y += 28;
  }
  REX1->setObjectName(QStringLiteral("REX1"));
  REY1->setObjectName(QStringLiteral("REY1"));
  REX2->setObjectName(QStringLiteral("REX2"));
  REY2->setObjectName(QStringLiteral("REY2"));
  QuarloOkCancelPanel1->OnCancelClicked = [this] { QuarloOkCancelPanel1CancelClicked(); };
}

void TGRF_BasicRectPos::FormActivate() {
  // Runs before the dialog is shown and needs the fields that ExecuteRectPosDialog fills in. The
  // flag stays set to the end, so filling the edits draws no preview.
  FInSetup = true;
  ThePrjSys = TheGraphic ? TheGraphic->GetGraphicPage() : nullptr;
  // Clears the state of an earlier dialog on this page: no preview is shown yet, so there is none
  // to remove.
  if (ThePrjSys) ThePrjSys->ObjPosPoint.ChangeStatus = 0;
  // Positions may lie outside the page by up to one and a half times its size: a stored width of
  // 20000 allows -300 to 300. Without a graphic the limit is a million.
  const double a = TheGraphic ? TheGraphic->GetPageSizeX() * 1.5 / 100 : 1e6;
  const double b = TheGraphic ? TheGraphic->GetPageSizeY() * 1.5 / 100 : 1e6;
  REX1->SetMinValue(-a);
  REX1->SetMaxValue(a);
  REY1->SetMinValue(-b);
  REY1->SetMaxValue(b);
  const bool line = QuarloDynCast<TGClass_DrawLine>(Elementar) != nullptr;
  // For a line the second pair is an end point and may be negative. For other elements it is a
  // size, at least 0.01, the smallest amount that does not round to zero when stored.
  REX2->SetMinValue(line ? -a : 0.01);
  REX2->SetMaxValue(a);
  REY2->SetMinValue(line ? -b : 0.01);
  REY2->SetMaxValue(b);
  REX1->SetValue(X1 / 100.0);
  REY1->SetValue(Y1 / 100.0);
  REX2->SetValue(X2 / 100.0);
  REY2->SetValue(Y2 / 100.0);
  if (auto* frame = qobject_cast<TGFRM_BasicRectPos*>(ParentFrame)) {
    // The label texts of the element class, as the position frame shows them.
    LBX1->setText(frame->LBX1->text());
    // A hidden label becomes an empty one here, so a text shows no second name beside its Y edit.
    LBY1->setText(frame->LBY1->isHidden() ? QString() : frame->LBY1->text());
    LBX2->setText(frame->LBX2->text());
    LBY2->setText(frame->LBY2->text());
    LBY2->setVisible(!frame->LBY2->isHidden());
    REY2->setVisible(!frame->REY2->isHidden());
    for (TQuarloLabel* l : {LBX1, LBY1, LBX2, LBY2}) l->adjustSize();
  }
  TQuarloSpinEdit* const edits[4] = {REX1, REY1, REX2, REY2};
  // DefField counts from 1 in the order of this array, the same numbers that the frame's event
  // filter passes.
  if (DefField >= 1 && DefField <= 4) {
    edits[DefField - 1]->setFocus();
    if (DefField == 1) REX1->selectAll();
  }
  if (Elementar) {
    // The same permissions as in the position frame, so the dialog cannot change a value that the
    // frame shows as disabled.
    REX1->setEnabled(Elementar->CanMoveH());
    REY1->setEnabled(Elementar->CanMoveV());
    REX2->setEnabled(IsCircle(Elementar) ? Elementar->CanScaleH() && Elementar->CanScaleV() : Elementar->CanScaleH());
    REY2->setEnabled(Elementar->CanScaleV());
  }
  FInSetup = false;
}

void TGRF_BasicRectPos::REChange(TQuarloSpinEdit* Edit) {
  // While the user clears an edit to type a new number, the last preview stays.
  if (FInSetup || Edit->IsEmpty()) return;
  ShowInGraphic();
}

void TGRF_BasicRectPos::HoleWerte() {
  if (!ThePrjSys) return;
  TQL_ObjPKoord& p = ThePrjSys->ObjPosPoint;
  // With a preview on show, its rectangle moves to the old fields before the new one is read. If X
  // goes from 12 to 15, the record then holds 1200 as old and 1500 as new. On the first change
  // there is no earlier preview, so the old fields are left alone.
  if (p.ChangeStatus != 0) {
    p.OldNewPointX1 = p.NewPointX1;
    p.OldNewPointY1 = p.NewPointY1;
    p.OldNewPointX2 = p.NewPointX2;
    p.OldNewPointY2 = p.NewPointY2;
  }
  p.NewPointX1 = RoundScaled<qint32>(REX1->CheckedValue(), 100);
  p.NewPointY1 = RoundScaled<qint32>(REY1->CheckedValue(), 100);
  p.NewPointX2 = RoundScaled<qint32>(REX2->CheckedValue(), 100);
  p.NewPointY2 = RoundScaled<qint32>(REY2->CheckedValue(), 100);
}

void TGRF_BasicRectPos::ShowInGraphic() {
  if (!ThePrjSys) return;
  // Has to run before the status is set: HoleWerte reads it to find out whether an earlier preview
  // exists.
  HoleWerte();
  // A preview is now shown: closing the dialog asks to remove it.
  ThePrjSys->ObjPosPoint.ChangeStatus = 1;
  if (ParentFrame) ParentFrame->PropertyChange(PCC_PositionPreview);
}

void TGRF_BasicRectPos::ResetFaksInGraphic() {
  // If the user changed nothing, no preview was drawn and nothing is announced.
  if (!ThePrjSys || ThePrjSys->ObjPosPoint.ChangeStatus == 0) return;
  // Moves the rectangle last shown into the old fields, so that the handler of status 2 finds what
  // it has to remove.
  HoleWerte();
  ThePrjSys->ObjPosPoint.ChangeStatus = 2;
  if (ParentFrame) ParentFrame->PropertyChange(PCC_PositionPreview);
}

void TGRF_BasicRectPos::BtOKClick() {
  // An empty edit keeps the dialog open. Hidden edits are tested too, but FormActivate has given
  // them a value.
  for (TQuarloSpinEdit* e : {REX1, REY1, REX2, REY2})
    if (e->IsEmpty()) return;
  X1 = RoundScaled<qint32>(REX1->CheckedValue(), 100);
  Y1 = RoundScaled<qint32>(REY1->CheckedValue(), 100);
  X2 = RoundScaled<qint32>(REX2->CheckedValue(), 100);
  Y2 = RoundScaled<qint32>(REY2->CheckedValue(), 100);
  // The preview is removed while the dialog and its page are still in use; the result is already
  // stored in the fields above.
  ResetFaksInGraphic();
  done(mrOk);
}

void TGRF_BasicRectPos::QuarloOkCancelPanel1CancelClicked() {
  // The fields X1 to Y2 keep their starting values, and the caller's variables are not written
  // after a cancel.
  ResetFaksInGraphic();
  done(mrCancel);
}

bool ExecuteRectPosDialog(TGFRM_BasicRectPos* ParentFrame, TGClass_Graphic* TheGraphic,
                          TGClass_GraphicElementar* Elementar, qint32& X1, qint32& Y1, qint32& X2, qint32& Y2,
                          qint32 DefField, QPoint Pos) {
  auto dlg = std::make_unique<TGRF_BasicRectPos>(nullptr);
  dlg->ParentFrame = ParentFrame;
  dlg->TheGraphic = TheGraphic;
  dlg->Elementar = Elementar;
  dlg->X1 = X1;
  dlg->Y1 = Y1;
  dlg->X2 = X2;
  dlg->Y2 = Y2;
  dlg->DefField = DefField;
  // Called after the fields are filled, because it takes the limits, texts and values from them.
  dlg->FormActivate();
  dlg->PlaceAt(Pos);
  // The dialog is destroyed on every return path by the unique_ptr.
  if (RunQuarloModal(*dlg) != mrOk) return false;
  // Compared before the caller's values are overwritten. Accepting an unchanged rectangle returns
  // false, so the frame then announces no change.
  const bool changed = dlg->X1 != X1 || dlg->Y1 != Y1 || dlg->X2 != X2 || dlg->Y2 != Y2;
  X1 = dlg->X1;
  Y1 = dlg->Y1;
  X2 = dlg->X2;
  Y2 = dlg->Y2;
  return changed;
}

// --- object frames ----------------------------------------------------------------------------

TGFRM_ComplexGroupOptions::TGFRM_ComplexGroupOptions(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 64);
  Btn_Lock = FrameControl<TQuarloSpeedButton>(FramePanel, QStringLiteral("Btn_Lock"), Margin, 4, 24, 24);
  Btn_Lock->SetImageIndex(668);
  LB3 = FrameLabel(FramePanel, QStringLiteral("LB3"), ResStr(QX_LockElements), Margin + 32, 8);
  Btn_UnLock = FrameControl<TQuarloSpeedButton>(FramePanel, QStringLiteral("Btn_UnLock"), Margin, 34, 24, 24);
  Btn_UnLock->SetImageIndex(669);
  LB4 = FrameLabel(FramePanel, QStringLiteral("LB4"), ResStr(QX_UnlockElement), Margin + 32, 38);
  AdjustToFramePanel();
  QuarloConnect(Btn_Lock, &QToolButton::clicked, this, [this] { Btn_LockClick(); });
  QuarloConnect(Btn_UnLock, &QToolButton::clicked, this, [this] { Btn_UnLockClick(); });
}

TGFRM_ComplexGroupPos::TGFRM_ComplexGroupPos(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 400);
  PosFrame = CreateSubFrame<TGFRM_BasicRectPos>(FramePanel, QStringLiteral("SubFramePos"), 0, 0);
  // Done before anything is placed below, since it shortens the frame by the 60 pixels of the axis
  // panel, and the bevel and the options frame are placed from its bottom end.
  PosFrame->RemovePNAxis();
  BV1 = new TQuarloBevel(FramePanel);
  BV1->setObjectName(QStringLiteral("BV1"));
  BV1->setGeometry(Margin, PosFrame->BottomEnd() + 2, W - 2 * Margin, 2);
  GrpFrame = CreateSubFrame<TGFRM_ComplexGroupOptions>(FramePanel, QStringLiteral("SubFrameGrp"), 0, BV1->y() + 10);
  // The starting height of 400 was provisional; the real one is known once both inner frames
  // stand.
  FramePanel->resize(FramePanel->width(), GrpFrame->BottomEnd());
  AdjustToFramePanel();
}

void TGFRM_ComplexGroupPos::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // Each inner frame keeps its own reference to the property, so both must be given every new
  // object, or they would go on showing the previous one.
  PosFrame->SetPropertyClassObject(AProperty, AParentFrameHandler);
  PosFrame->RemovePNAxis();
  GrpFrame->SetPropertyClassObject(AProperty, AParentFrameHandler);
}

void TGFRM_ComplexGroupPos::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  // The inner frames load their own values, so a refresh of the group frame has to reach both.
  PosFrame->SetupEdits();
  GrpFrame->SetupEdits();
}
