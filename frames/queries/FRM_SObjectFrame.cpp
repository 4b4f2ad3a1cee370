/*
 * Lets the user choose the object a frame shows and whether its data are linked or embedded, and
 * writes the choice into the settings object behind FPropQuarlo. SetupEdits reads those settings
 * and decides between two panels that share one place: a hint, with or without a small drag
 * animation, and a list of the project's locations. FillLocationList keeps its query in TheQuery,
 * and a click on a line goes back through that query to find the object, so the list has to be
 * filled first. The click handlers store their values before they report the change with
 * PropertyChange.
 */
#include "frames/queries/FRM_SObjectFrame.h"

#include <QPainter>
#include <QTimer>

#include "base/Codes.h"
#include "graphics/documents/TG_LayoutLists.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/documents/TG_ProjectLocations.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_CurrentObject = 2386, QX_LinkData = 1316, QX_EmbedData = 1315, QX_DropHint = 3149,
                  QX_EmbeddedHint = 3162, QX_LayoutListHint = 3163, QX_LayoutListSelect = 2388,
                  QX_ObjectChoice = 3027, QX_Project = 2084;
// The group box ends at 86 + 54 = 140, so PanelTop leaves a gap of 6 pixels below it. Whoever
// moves the controls above must move PanelTop as well; the frame is 146 + 206 = 352 pixels high.
constexpr int W = 400, Margin = 8, PanelTop = 146, PanelHeight = 206;

QString JoinHints(quint16 AFirst, quint16 ASecond) {
  return ResStr(AFirst) + QStringLiteral("\r\n\r\n") + ResStr(ASecond);
}

// One picture of the drag: the tree with its selected node on the left, the frame on the
// right, and the node on its way (Step 0 at the tree, 2 on the frame).
QPixmap DragPicture(int Step) {
  constexpr int w = TSObjectFrameDragAnimation::FrameWidth, h = TSObjectFrameDragAnimation::FrameHeight;
  QPixmap pm(w, h);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, true);
  const QColor line(90, 90, 90), node(40, 110, 200), frame(200, 120, 40);
  // The tree: four nodes, the second selected.
  p.setPen(QPen(line, 1));
  for (int i = 0; i < 4; ++i) {
    // The rows lie at y = 14, 34, 54 and 74. The selected one (i = 1) is centred at (23, 34),
    // which is the starting point of the moving node below; change the two together.
    const int y = 14 + 20 * i;
    p.drawLine(10, y, 16, y);
    p.setBrush(i == 1 ? node : QColor(220, 220, 220));
    p.drawRect(18, y - 5, 10, 10);
    p.drawLine(32, y, 62, y);
  }
  p.drawLine(10, 14, 10, 74);
  // The frame: a rectangle with a column inside.
  p.setBrush(QColor(255, 248, 235));
  p.setPen(QPen(frame, 2));
  p.drawRect(132, 8, 70, 77);
  p.setPen(QPen(line, 1));
  p.setBrush(QColor(230, 210, 160));
  p.drawRect(160, 20, 14, 55);
  // The node on its way and the path it takes.
  const QPoint from(23, 34), to(167, 46);
  // The multiplication comes first: Step / 2 alone would be an integer division and give 0 for
  // Step 1. As written, Step 1 yields (23, 34) + (144, 12) / 2 = (95, 40), half way, and Step 2
  // lands on the column at (167, 46).
  const QPoint at = from + (to - from) * Step / 2;
  p.setPen(QPen(node, 1, Qt::DashLine));
  p.drawLine(from, at);
  p.setPen(QPen(node.darker(), 1));
  p.setBrush(node);
  p.drawRect(at.x() - 6, at.y() - 6, 12, 12);
  // The mouse pointer at the node.
  QPolygon arrow;
  arrow << at + QPoint(4, 4) << at + QPoint(4, 18) << at + QPoint(8, 14) << at + QPoint(12, 20)
        << at + QPoint(14, 19) << at + QPoint(10, 13) << at + QPoint(15, 13);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawPolygon(arrow);
  return pm;
}
}  // namespace

// --- the drag animation -----------------------------------------------------------------------

TSObjectFrameDragAnimation::TSObjectFrameDragAnimation(QWidget* AParent) : QLabel(AParent) {
  // The pictures must exist before ShowFrame(0) at the end, because ShowFrame ignores an index
  // outside the list. The timer is set up here but left stopped until the label is shown.
  for (int i = 0; i < 3; ++i) FFrames << DragPicture(i);
  setFixedSize(FrameWidth, FrameHeight);
  FTimer = new QTimer(this);
  FTimer->setInterval(Interval);
  // The remainder closes the circle: 0, 1, 2 and then 0 again.
  QuarloConnect(FTimer, &QTimer::timeout, this, [this] { ShowFrame((FCurrent + 1) % FrameCount()); });
  ShowFrame(0);
}

void TSObjectFrameDragAnimation::ShowFrame(int AIndex) {
  // An index out of range keeps the current picture and leaves FCurrent valid for the next timer
  // step.
  if (AIndex < 0 || AIndex >= FrameCount()) return;
  FCurrent = AIndex;
  setPixmap(FFrames[AIndex]);
}

// The timer runs while the label is visible. When ShowHint hides the animation, or the panel
// around it disappears, hideEvent stops the timer, and the next show goes on from the picture last
// displayed.
void TSObjectFrameDragAnimation::showEvent(QShowEvent* Event) {
  QLabel::showEvent(Event);
  FTimer->start();
}

void TSObjectFrameDragAnimation::hideEvent(QHideEvent* Event) {
  QLabel::hideEvent(Event);
  FTimer->stop();
}

// --- the frame --------------------------------------------------------------------------------

TGFRM_SObjectFrame::TGFRM_SObjectFrame(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, PanelTop + PanelHeight);
  const int iw = W - 2 * Margin;
  LBShow = FrameLabel(FramePanel, QStringLiteral("LBShow"), ResStr(QX_CurrentObject), Margin, 8);
  LBDBName = FrameLabel(FramePanel, QStringLiteral("LBDBName"), QStringLiteral("-"), 2 * Margin, 28);
  LBPRJName = FrameLabel(FramePanel, QStringLiteral("LBPRJName"), QStringLiteral("-"), 2 * Margin, 46);
  LBLocName = FrameLabel(FramePanel, QStringLiteral("LBLocName"), QStringLiteral("-"), 2 * Margin, 64);
  QFont bold = LBLocName->font();
  bold.setBold(true);
  LBLocName->setFont(bold);
  // The three labels start with "-" and later take names of unknown length, so they get a fixed
  // width of 384 - 8 = 376 pixels.
  for (TQuarloLabel* l : {LBDBName, LBPRJName, LBLocName}) l->resize(iw - Margin, l->height());
  GBCT = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBCT"), Margin, 86, iw, 54);
  // Each button is 384 / 2 - 14 = 178 pixels wide: this one covers 10 to 188, its neighbour starts
  // at 196.
  RBLink = FrameControl<TQuarloRadioButton>(GBCT, QStringLiteral("RBLink"), 10, 24, iw / 2 - 14, 20);
  RBLink->setText(ResStr(QX_LinkData));
  RBLink->setProperty("Tag", 1);
  RBData = FrameControl<TQuarloRadioButton>(GBCT, QStringLiteral("RBData"), iw / 2 + 4, 24, iw / 2 - 14, 20);
  RBData->setText(ResStr(QX_EmbedData));
  RBData->setProperty("Tag", 1);

  PNHint = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNHint"), 0, PanelTop, W, PanelHeight);
  AnimDrag = new TSObjectFrameDragAnimation(PNHint);
  AnimDrag->setObjectName(QStringLiteral("AnimDrag"));
  AnimDrag->move((W - TSObjectFrameDragAnimation::FrameWidth) / 2, 4);
  PNHintLB = FrameControl<QLabel>(PNHint, QStringLiteral("PNHintLB"), Margin, 102, iw, PanelHeight - 106);
  PNHintLB->setWordWrap(true);
  PNHintLB->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PNHintLB->setText(ResStr(QX_DropHint));

  // PNSelect covers exactly the rectangle of PNHint. ShowHint and ShowSelect therefore hide one
  // panel whenever they show the other.
  PNSelect = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNSelect"), 0, PanelTop, W, PanelHeight);
  LBSelect = FrameLabel(PNSelect, QStringLiteral("LBSelect"), ResStrColon(QX_ObjectChoice), Margin, 4);
  LocList = FrameControl<TQuarloListBox>(PNSelect, QStringLiteral("LocList"), Margin, 22, iw, PanelHeight - 26);
  LocList->setProperty("Tag", 3);
  PNSelect->hide();
  AdjustToFramePanel();

  // The clicked signal comes from a user's click and not from setChecked, so the setChecked calls
  // in SetupEdits do not come back as changes.
  QuarloConnect(RBLink, &QRadioButton::clicked, this, [this] { RBConTypeClick(); });
  QuarloConnect(RBData, &QRadioButton::clicked, this, [this] { RBConTypeClick(); });
  QuarloConnect(LocList, &QListWidget::itemClicked, this, [this] { LocListClick(); });
}

// Gives nullptr when the frame holds no object of this class; the methods that use it return early
// in that case.
TGClass_SObjectFrameParams* TGFRM_SObjectFrame::Params() const {
  return QuarloDynCast<TGClass_SObjectFrameParams>(FPropQuarlo);
}

void TGFRM_SObjectFrame::ShowHint(const QString& AText, bool AAnimation) {
  PNHintLB->setText(AText);
  AnimDrag->setVisible(AAnimation);
  // With the animation (top 4, height 93) the text starts at 102 and is 206 - 102 - 4 = 100 pixels
  // high. Without it the text moves up to 4 and gains the space, 198 pixels.
  PNHintLB->move(Margin, AAnimation ? 102 : 4);
  PNHintLB->resize(W - 2 * Margin, PanelHeight - PNHintLB->y() - 4);
  PNHint->show();
  PNSelect->hide();
}

void TGFRM_SObjectFrame::ShowSelect() {
  PNHint->hide();
  PNSelect->show();
}

// Reads the connection type from the settings, so a caller that changes the type must store it
// before calling. AObjectName is used for linked and embedded data; an empty connection shows
// dashes instead.
void TGFRM_SObjectFrame::ShowObjectInfo(const QString& AObjectName) {
  TGClass_SObjectFrameParams* p = Params();
  if (!p) return;
  const TQL_SFrameConType type = p->ConnectionType();
  if (type == QLSCon_Empty) {
    for (TQuarloLabel* l : {LBDBName, LBPRJName, LBLocName}) l->setText(QStringLiteral("-"));
    return;
  }
  LBDBName->setText(p->GetProjectParams()->PrjDatabaseName());
  LBPRJName->setText(p->GetProjectParams()->PrjName());
  LBLocName->setText(AObjectName);
  if (type == QLSCon_Project || type == QLSCon_Database) {
    LBLocName->clear();
    // This method disables the controls but does not enable them again; SetupEdits does that
    // before its call.
    for (QWidget* w : std::initializer_list<QWidget*>{GBCT, RBLink, RBData, LBSelect, LocList}) w->setEnabled(false);
  }
}

TGClass_GQResultObject* TGFRM_SObjectFrame::LineObject(int ARow) const {
  if (!TheQuery || ARow < 0 || ARow >= LocList->count()) return nullptr;
  // The line is matched by the identifier stored with it and not by its position in the result. A
  // line whose identifier is no longer in the result gives nullptr.
  const QString ident = LocList->item(ARow)->data(Qt::UserRole).toString();
  for (TGClass_GQResultObject* o : ItemsOf<TGClass_GQResultObject>(TheQuery->QueryResult()->Objects()))
    if (o->ObjectIdent() == ident) return o;
  return nullptr;
}

// A false result leaves the list and TheQuery as they were. The callers then show a hint in place
// of the list.
bool TGFRM_SObjectFrame::FillLocationList() {
  TGClass_SObjectFrameParams* p = Params();
  IQuarloProjectLocations* source = ProjectLocationsSource();
  if (!p || !source) return false;
  TGClass_GQQuery* query = source->ProjectLocationQuery(p->GetProjectParams());
  if (!query) return false;
  TheQuery = query;
  LocList->clear();
  // The stored project and location are turned into the same form of identifier as SVObjectID, so
  // that the current choice can be found among the results.
  const QString wanted = InvidObjectPart(LocationObjectID(p->GetProjectParams()->PrjID(), p->LocationID()));
  int selected = -1;
  for (TGClass_GQResultObject* o : ItemsOf<TGClass_GQResultObject>(query->QueryResult()->Objects())) {
    // Passing LocList to the constructor appends the line at once. That is why the new line's row
    // is count() - 1 below: if the third object matches, the count is 3 and the row is 2. The
    // first match wins.
    auto* line = new QListWidgetItem(o->VisName(), LocList);
    line->setData(Qt::UserRole, o->ObjectIdent());
    if (selected < 0 && o->SVObjectID().compare(wanted, Qt::CaseInsensitive) == 0) selected = LocList->count() - 1;
  }
  // A stored location missing from the result leaves selected at -1, and the list then shows no
  // choice.
  LocList->setCurrentRow(selected);
  if (selected < 0) LocList->clearSelection();
  return true;
}

void TGFRM_SObjectFrame::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_SObjectFrameParams* p = Params();
  if (!p) return;
  const TFrameSetup setup(FInSetup);
  TGClass_SObjectFrame* element = ParentAs<TGClass_SObjectFrame>(p);
  // Stays nullptr when there is no parent element or its first object has another class; the name
  // shown is then "?".
  auto* first = element ? QuarloDynCast<TGClass_LoadedQuarloObject>(element->GetDATA_FirstObject()) : nullptr;
  const QString name = first && first->LoadedObject ? first->LoadedObject->GENDATA_GetLongName() : QStringLiteral("?");
  // Must come before ShowObjectInfo, which disables these controls again for a project or database
  // connection.
  for (QWidget* w : std::initializer_list<QWidget*>{GBCT, RBLink, RBData, LBSelect, LocList}) w->setEnabled(true);
  ShowObjectInfo(name);
  (p->ConnectionType() == QLSCon_Data ? RBData : RBLink)->setChecked(true);
  // Inside a layout list the hint replaces the choice of a location, whatever the connection type.
  if (element && p->GetParentClass(TGClass_LayoutList::StaticClass())) {
    ShowHint(JoinHints(QX_LayoutListHint, QX_LayoutListSelect), false);
    return;
  }
  switch (p->ConnectionType()) {
    case QLSCon_Empty:
      ShowHint(ResStr(QX_DropHint), true);
      break;
    case QLSCon_Data:
      // Embedded data without an element or a loaded object count as nothing chosen yet, so the
      // user gets the drop hint.
      if (!element || !first) ShowHint(ResStr(QX_DropHint), true);
      else if (FillLocationList()) ShowSelect();
      else ShowHint(JoinHints(QX_EmbeddedHint, QX_DropHint), true);
      break;
    case QLSCon_Link:
      if (FillLocationList()) ShowSelect();
      else ShowHint(ResStr(QX_DropHint), true);
      break;
    // ShowObjectInfo has already cleared the location name and disabled the choice for these two
    // types.
    case QLSCon_Project:
    case QLSCon_Database:
      break;
  }
}

void TGFRM_SObjectFrame::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  LBDBName->setText(QStringLiteral("Quarlo-Database"));
  LBPRJName->setText(ResStr(QX_Project) + QStringLiteral(" 1"));
  LocList->clear();
  // Gives the sample lines "B 01" to "B 04"; the first is selected and repeated in LBLocName.
  for (int i = 1; i <= 4; ++i) LocList->addItem(QStringLiteral("B 0%1").arg(i));
  LocList->setCurrentRow(0);
  LBLocName->setText(QStringLiteral("B 01"));
  RBLink->setChecked(true);
  ShowSelect();
}

void TGFRM_SObjectFrame::LocListClick() {
  TGClass_SObjectFrameParams* p = Params();
  if (InSetup() || !p) return;
  const QList<QListWidgetItem*> lines = LocList->selectedItems();
  TGClass_GQResultObject* o = lines.isEmpty() ? nullptr : LineObject(LocList->row(lines.first()));
  // With no line selected, or one that no longer resolves, the location becomes 0 and the change
  // is still reported.
  if (!o) {
    p->SetLocationID(0);
    ShowObjectInfo(QStringLiteral("?"));
    PropertyChange(PCC_SObjectFrameLocation);
    return;
  }
  qint32 location = 0;
  // The number is read before the first setter runs, so a failure here leaves the settings
  // untouched.
  try {
    location = o->LocationID();
  } catch (const std::exception&) {
    return;  // an identifier without a location number names no location to show
  }
  // A location belongs to a project, so the settings take over that project's parameters too. If
  // the result does not know the project, the present ones stay.
  if (TGClass_ProjectParams* found = TheQuery->QueryResult()->Projects()->FindProjectParams(o->PRJID()))
    p->GetProjectParams()->AssignClass(found);
  p->SetLocationID(qint16(location));
  // Stored before ShowObjectInfo, which would show dashes while the type is still empty.
  p->SetConnectionType(RBLink->isChecked() ? QLSCon_Link : QLSCon_Data);
  ShowObjectInfo(o->VisName());
  PropertyChange(PCC_SObjectFrameLocation);
}

// Serves both buttons: testing RBLink is enough, since one of the two is checked. The chosen
// location is not touched, and the change code differs from that of LocListClick.
void TGFRM_SObjectFrame::RBConTypeClick() {
  TGClass_SObjectFrameParams* p = Params();
  if (InSetup() || !p) return;
  p->SetConnectionType(RBLink->isChecked() ? QLSCon_Link : QLSCon_Data);
  PropertyChange(PCC_SObjectFrameConnection);
}
