/*
 * Edits the section line and keeps the section's points, the node grid and the painted map in
 * step. Mouse presses, grid edits, the delete buttons and file loading change the points or the
 * objects' position types first, then refresh the views, and tell the section last.
 * MustCheckObjects and CheckFlag carry a pending object change from the step that causes it to the
 * step that reports it; for the mouse that is the button release. FInSetup marks the tool's own
 * grid writes so that they are not taken for user edits. SetCurrentSection supplies the section,
 * and hiding the window drops it.
 */
#include "methods/Tool_CrossSection_Line.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/NumberText.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/pages/TG_WorldPoints3D.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "methods/MethodsHostCommands.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/QuarloCxEdit.h"
#include "ui/Quarlo.WindowMessages.h"

namespace {
constexpr quint16 QX_LineFileUnreadable = 20680;  // %s %s
constexpr quint16 QX_LineFileNoPair = 20681;      // %d
constexpr quint16 QX_LineFileTooLarge = 20682;    // %d
constexpr quint16 QX_LineFileLongLine = 20683;    // %d %d
// Both limits are also put into the error texts, so a changed limit needs no change in the
// messages.
constexpr qint64 kMaxLineFileMB = 16;
constexpr qint64 kMaxLineLength = 4096;

// Nests the reason in a message that names the file. Since it never returns, callers need no else
// branch after it.
[[noreturn]] void LineFileError(const QString& AFileName, const QString& AWhy) {
  throw EQuarloError::CreateResFmt(QX_LineFileUnreadable, EC_ValidationError, {AFileName, AWhy});
}
}  // namespace

// Blank lines are skipped but counted, so reported line numbers match the file. The first other
// line is taken as the identifier whatever it holds, and the following ones must be pairs: "1",
// "100.5, 200", "END" gives the single point (100.5, 200). A file that starts with "END" gives no
// points and no error. On an error, ALine keeps the points added before it.
void ReadUngenerateSectionLine(const QString& AFileName, TGClass_PolyPoints* ALine) {
  QFile file(AFileName);
  if (!file.open(QIODevice::ReadOnly)) throw EQuarloError::CreateResFmt(QX_UnableToOpenFileIO, EC_IOError, {AFileName});
  // The limit itself is allowed: 16 * 1024 * 1024 = 16777216 bytes pass, one byte more is refused.
  if (file.size() > kMaxLineFileMB * 1024 * 1024)
    LineFileError(AFileName, ResStrFmt(QX_LineFileTooLarge, {qint32(kMaxLineFileMB)}));
  QByteArray bytes;
  bool tooLong = false;
  bool inFeature = false;
  qint32 lineNo = 0;
  // Reading with a length limit keeps a file without line breaks from being taken in as one huge
  // line.
  while (ReadBoundedLine(file, kMaxLineLength, bytes, tooLong)) {
    ++lineNo;
    if (tooLong) LineFileError(AFileName, ResStrFmt(QX_LineFileLongLine, {lineNo, qint32(kMaxLineLength)}));
    const QString line = QString::fromLatin1(bytes).trimmed();
    if (line.isEmpty()) continue;
    // The end of the first feature (or of the file): the rest is not read.
    if (line.startsWith(QLatin1String("END"), Qt::CaseInsensitive)) return;
    if (!inFeature) {
      // The feature's identifier.
      inFeature = true;
      continue;
    }
    // A run of blanks and commas counts as one separator, so "100.5 , 200" splits into two parts,
    // while "1 2 3" gives three and is refused below.
    const QStringList parts = line.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    double x = 0, y = 0;
    if (parts.size() != 2 || !TryTextToFloat(parts[0], x) || !TryTextToFloat(parts[1], y) || !std::isfinite(x) ||
        !std::isfinite(y))
      LineFileError(AFileName, ResStrFmt(QX_LineFileNoPair, {lineNo}));
    ALine->AddPoint(0, 0, x, y, false);
  }
}

// Builds the window in code: tool bar and map on the left, captions, grid and buttons on the
// right. No section is set yet, so the closing calls bring the window into its empty state.
TTool_CrossSection_Line::TTool_CrossSection_Line(QWidget* AOwner) : TTool_PlanViewForm(AOwner, 800, 600) {
  setObjectName(QStringLiteral("TTool_CrossSection_Line"));
  spd_SpeedLine = AddToolButton(QStringLiteral("spd_SpeedLine"), 1394, true, 13);
  spd_SpeedPrj = AddToolButton(QStringLiteral("spd_SpeedPrj"), 1395, true, 23);
  spd_SpeedPrjAll = AddToolButton(QStringLiteral("spd_SpeedPrjAll"), 4695, false, 491);
  spd_Objects = AddToolButton(QStringLiteral("spd_Objects"), 1408, false, 96);
  spd_Scales = AddToolButton(QStringLiteral("spd_Scales"), 3862, false, 80);
  spd_Scenes = AddToolButton(QStringLiteral("spd_Scenes"), 3652, false, 43);
  spd_Help = AddToolButton(QStringLiteral("spd_Help"), 3005, false, 197);
  SetToolButton(tmt_DrawLine, spd_SpeedLine);
  SetToolButton(tmt_DrawPrj, spd_SpeedPrj);
  spd_SpeedPrj->setEnabled(false);

  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(ToolBar);
  left->addWidget(MapPanel, 1);
  top->addLayout(left, 1);
  auto* rightPanel = new QWidget(this);
  rightPanel->setMaximumWidth(330);
  auto* right = new QVBoxLayout(rightPanel);
  right->setContentsMargins(0, 0, 0, 0);
  ST2LBCapt1 = new QLabel(rightPanel);
  ST2LBCapt2 = new QLabel(rightPanel);
  ST2LBKnoten = new QLabel(rightPanel);
  for (QLabel* l : {ST2LBCapt1, ST2LBCapt2}) l->setWordWrap(true);
  ST2PLGrid = new QTableWidget(rightPanel);
  ST2PLGrid->setObjectName(QStringLiteral("ST2PLGrid"));
  ST2PLGrid->setColumnCount(3);
  // One row stays even without nodes; ClearPointGrid and FillPointGrid keep to this, and the edit
  // and delete methods therefore compare the row with the node count.
  ST2PLGrid->setRowCount(1);
  for (int c = 0; c < 3; ++c) ST2PLGrid->setColumnWidth(c, 90);
  ST2PLGrid->verticalHeader()->setVisible(false);
  ST2PLGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  ST2PLGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  ST2PLGrid->setMouseTracking(true);
  btn_BTDelPunkt = new QPushButton(rightPanel);
  btn_BTDelSchnitt = new QPushButton(rightPanel);
  auto* files = new QGridLayout;
  spd_BtLoadLine = new QToolButton(rightPanel);
  spd_BtLoadLine->setObjectName(QStringLiteral("spd_BtLoadLine"));
  spd_BtSaveLine = new QToolButton(rightPanel);
  spd_BtSaveLine->setObjectName(QStringLiteral("spd_BtSaveLine"));
  LBL = new QLabel(rightPanel);
  LBS = new QLabel(rightPanel);
  files->addWidget(spd_BtLoadLine, 0, 0);
  files->addWidget(LBL, 0, 1);
  files->addWidget(spd_BtSaveLine, 1, 0);
  files->addWidget(LBS, 1, 1);
  files->setColumnStretch(1, 1);
  right->addWidget(ST2LBCapt1);
  right->addWidget(ST2LBCapt2);
  right->addWidget(ST2LBKnoten);
  right->addWidget(ST2PLGrid, 1);
  right->addWidget(btn_BTDelPunkt);
  right->addWidget(btn_BTDelSchnitt);
  right->addLayout(files);
  top->addWidget(rightPanel);

  QuarloConnect(spd_SpeedLine, &QToolButton::clicked, this, [this] { SetActPntType(tmt_DrawLine); });
  QuarloConnect(spd_SpeedPrj, &QToolButton::clicked, this, [this] { SetActPntType(tmt_DrawPrj); });
  QuarloConnect(spd_SpeedPrjAll, &QToolButton::clicked, this, [this] { spd_SpeedPrjAllClick(); });
  QuarloConnect(spd_Objects, &QToolButton::clicked, this, [this] { ChangeTool(1); });
  QuarloConnect(spd_Scales, &QToolButton::clicked, this, [this] { ChangeTool(3); });
  QuarloConnect(spd_Scenes, &QToolButton::clicked, this, [this] { ChangeTool(4); });
  QuarloConnect(spd_Help, &QToolButton::clicked, this, [] { PostHostCommand(AM_HelpTopic, 7398); });
  QuarloConnect(btn_BTDelPunkt, &QPushButton::clicked, this, [this] { btn_BTDelPunktClick(); });
  QuarloConnect(btn_BTDelSchnitt, &QPushButton::clicked, this, [this] { btn_BTDelSchnittClick(); });
  QuarloConnect(spd_BtLoadLine, &QToolButton::clicked, this, [this] { spd_BtLoadLineClick(); });
  QuarloConnect(spd_BtSaveLine, &QToolButton::clicked, this, [this] { spd_BtSaveLineClick(); });
  // itemChanged is also emitted when the program sets a cell's text. Without the FInSetup test,
  // filling the grid would run the edit code for its own values.
  QuarloConnect(ST2PLGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* AItem) {
    if (FInSetup || !AItem) return;
    ST2PLGridSetEditText(AItem->column(), AItem->row(), AItem->text());
  });
  SetActPntType(tmt_DrawLine);
  // Writes to the labels, buttons and grid header, so it can run only after all of them have been
  // created.
  InitLanguageCaptions();
  UpdateLineButtons();
}

TTool_CrossSection_Line::~TTool_CrossSection_Line() = default;

void TTool_CrossSection_Line::InitLanguageCaptions() {
  setWindowTitle(ResStr(2382) + QStringLiteral(": ") + ResStr(2776));
  InitPlanViewHints();
  spd_SpeedLine->setToolTip(ResStr(1394));
  spd_SpeedPrj->setToolTip(ResStr(1395));
  spd_SpeedPrjAll->setToolTip(ResStr(4695));
  spd_BtLoadLine->setToolTip(ResStr(1491));
  spd_BtSaveLine->setToolTip(ResStr(1492));
  spd_BtLoadLine->setText(QStringLiteral("..."));
  spd_BtSaveLine->setText(QStringLiteral("..."));
  LBL->setText(ResStr(1491));
  LBS->setText(ResStr(1492));
  spd_Objects->setToolTip(ResStr(1408));
  spd_Scales->setToolTip(ResStr(3862) + QStringLiteral(" / ") + ResStr(1256));
  spd_Scenes->setToolTip(ResStr(3652));
  spd_Help->setToolTip(ResStr(3005));
  ST2LBCapt1->setText(ResStr(1329));
  ST2LBCapt2->setText(ResStr(1330));
  ST2LBKnoten->setText(ResStr(1331) + u':');
  btn_BTDelSchnitt->setText(ResStr(1332));
  btn_BTDelPunkt->setText(ResStr(1333));
  ST2PLGrid->setHorizontalHeaderLabels({ResStr(1345), QStringLiteral("X"), QStringLiteral("Y")});
}

// With null only the pointer is cleared; grid, buttons and map stay as they are. Otherwise the
// view stored by FormHide is restored, with the scroll position set after CalcMap has worked out
// the map it refers to.
void TTool_CrossSection_Line::SetCurrentSection(TGClass_Section* ASection) {
  FCurrentSection = ASection;
  if (!ASection) return;
  SetGraphicMessageReceiver(GraphicMessageWindowOf(ASection));
  RestoreBounds(ASection->ToolScreenRect);
  ASection->CalcMap();
  RestoreScroll(ASection->MapScrollX, ASection->MapScrollY);
  FillPointGrid();
  UpdateLineButtons();
  ST1Map->update();
}

// Stores the view while the section is still known, then lets go of it. A second call finds no
// section and does nothing, so calling this directly before the window hides does no harm.
void TTool_CrossSection_Line::FormHide() {
  if (!FCurrentSection) return;
  StoreView(FCurrentSection->MapScrollX, FCurrentSection->MapScrollY, FCurrentSection->ToolScreenRect);
  FCurrentSection = nullptr;
}

void TTool_CrossSection_Line::hideEvent(QHideEvent* AEvent) {
  FormHide();
  TTool_PlanViewForm::hideEvent(AEvent);
}

void TTool_CrossSection_Line::ModelZoom(bool AZoomIn, const QPoint& AMapPoint, qint32& AHor, qint32 AHorMax,
                                        qint32& AVer, qint32 AVerMax) {
  // The scroll positions go into MapZoom in these two structures and are read back afterwards; the
  // maxima are input only.
  TSectionMapScrollBar hor{AHor, AHorMax}, ver{AVer, AVerMax};
  FCurrentSection->MapZoom(AZoomIn ? ZoomIn : ZoomOut, AMapPoint, hor, ver);
  AHor = hor.Position;
  AVer = ver.Position;
}

void TTool_CrossSection_Line::ModelResetZoom() { FCurrentSection->MapScaleFactor = 1; }

void TTool_CrossSection_Line::PaintMap(QPainter& APainter, int AWidth, int AHeight) {
  const QSize box(AWidth, AHeight);
  // Clearing comes before the test for objects, so a section without any still gets an empty map
  // instead of the previous picture.
  FCurrentSection->ClearMap(APainter, box);
  if (FCurrentSection->SectionObjects()->Count() == 0) return;
  FCurrentSection->DrawMapFrame(OffsetX(), OffsetY(), APainter, box);
  FCurrentSection->DrawMapObjectsLine(OffsetX(), OffsetY(), APainter, box);
}

QString TTool_CrossSection_Line::NodeObjectName(const TGClass_SectionPoint* APoint) const {
  if (!FCurrentSection || APoint->LocationID() == -1) return {};
  const TGClass_SectionObject* o = FCurrentSection->SectionObjects()->ReturnBrg(APoint->ProjectID(), APoint->LocationID());
  if (!o) return {};
  return o->LongName().isEmpty() ? QStringLiteral("???") : o->LongName();
}

void TTool_CrossSection_Line::SetGridRow(int ARow, const TGClass_SectionPoint* APoint) {
  // The old value is restored instead of false because FillPointGrid calls this with the flag
  // already set. Clearing it here would make the rest of that fill look like user edits.
  const bool setup = FInSetup;
  FInSetup = true;
  // The cells are kept and only their texts change: an edit's own cell may be refreshed
  // while the grid reports the edit.
  auto cell = [&](int ACol, const QString& AText) {
    QTableWidgetItem* item = ST2PLGrid->item(ARow, ACol);
    if (!item) {
      item = new QTableWidgetItem;
      // The name follows from the node's object, so only the X and Y cells can be edited.
      if (ACol == 0) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      ST2PLGrid->setItem(ARow, ACol, item);
    }
    item->setText(AText);
    return item;
  };
  // The hint of a name cell is its text; the other cells have none.
  cell(0, NodeObjectName(APoint))->setToolTip(NodeObjectName(APoint));
  cell(1, FloatToStrFixed(APoint->XCoord(), 5));
  cell(2, FloatToStrFixed(APoint->YCoord(), 5));
  FInSetup = setup;
}

void TTool_CrossSection_Line::ClearPointGrid() {
  const bool setup = FInSetup;
  FInSetup = true;
  ST2PLGrid->clearContents();
  ST2PLGrid->setRowCount(1);
  FInSetup = setup;
}

// Rebuilds the grid from the section's points so that row r shows node r. Without a section it
// just leaves the one empty row.
void TTool_CrossSection_Line::FillPointGrid() {
  ClearPointGrid();
  if (!FCurrentSection) return;
  TGClass_SectionPoints* pts = FCurrentSection->SectionPoints();
  const bool setup = FInSetup;
  FInSetup = true;
  // No nodes give 1 row, four nodes give 4.
  ST2PLGrid->setRowCount(int(std::max<qsizetype>(1, pts->Count())));
  for (qsizetype i = 0; i < pts->Count(); ++i) SetGridRow(int(i), pts->Point(i));
  FInSetup = setup;
}

// The limits follow the node count: with 0 nodes everything here is off, with 1 the deletion and
// the grid editing are on, and from 2 there is a line to project onto or save. It must be called
// after each change of the number of nodes.
void TTool_CrossSection_Line::UpdateLineButtons() {
  const qsizetype n = FCurrentSection ? FCurrentSection->SectionPoints()->Count() : 0;
  spd_SpeedPrj->setEnabled(n > 1);
  spd_SpeedPrjAll->setEnabled(n > 1);
  spd_BtSaveLine->setEnabled(n > 1);
  btn_BTDelSchnitt->setEnabled(n >= 1);
  btn_BTDelPunkt->setEnabled(n >= 1);
  ST2PLGrid->setEditTriggers(n >= 1 ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                          QAbstractItemView::AnyKeyPressed
                                    : QAbstractItemView::NoEditTriggers);
}

// Adds a node at the end of the line. A click within the tolerance of an object puts the node on
// it, using the object's own coordinates instead of the mouse position and keeping its project and
// location IDs; any other click makes a free node with LocationID -1.
void TTool_CrossSection_Line::DrawLineAt(const QPoint& AMapPoint) {
  if (!FCurrentSection) return;
  TGClass_SectionPoints* pts = FCurrentSection->SectionPoints();
  TGClass_SectionPoint* added = nullptr;
  if (TGClass_SectionObject* o = FCurrentSection->SectionObjects()->FirstInRect(AMapPoint, 3)) {
    // An object already in the section gets no second node.
    if (o->PositionType() != spt_none) return;
    o->SetPositionType(spt_direct);
    // Only noted here; ToolMouseUp passes the change to the section.
    MustCheckObjects = true;
    CheckFlag = socfl_NewObject;
    added = pts->AddPoint(o->XCalcCoord(), o->YCalcCoord(), o->MapPapX, o->MapPapY, o->ProjectID(), o->LocationID());
  } else {
    // Converts map pixels to world coordinates. With a scale of 2, a minimum X of 1000 and a
    // maximum Y of 5000, a click at (50, 10) gives X = 50 * 2 + 1000 = 1100 and Y = 5000 - 10 * 2
    // = 4980. In the southern hemisphere Y grows down the map instead: a minimum Y of 4000 gives
    // 4020.
    const double scale = FCurrentSection->MapScreenScale;
    const double x = AMapPoint.x() * scale + FCurrentSection->MinSectionXCoord;
    const double y = FCurrentSection->SectionParams()->SouthernHemisphere()
                         ? FCurrentSection->MinSectionYCoord + AMapPoint.y() * scale
                         : FCurrentSection->MaxSectionYCoord - AMapPoint.y() * scale;
    added = pts->AddPoint(x, y, AMapPoint.x(), AMapPoint.y(), QString(), -1);
  }
  const bool setup = FInSetup;
  FInSetup = true;
  // A single node uses the row that is always there, so the grid grows only from the second node
  // on.
  if (pts->Count() > 1) ST2PLGrid->setRowCount(int(pts->Count()));
  const int row = int(pts->Count()) - 1;
  SetGridRow(row, added);
  ST2PLGrid->setCurrentCell(row, 0);
  FInSetup = setup;
  ST1Map->update();
}

// Works as a switch: a projected object loses its projection, and one without a position gets one
// if CheckVerticalIntersection accepts it. That branch sets no position type itself and relies on
// the check for it.
void TTool_CrossSection_Line::ProjectAt(const QPoint& AMapPoint) {
  if (!FCurrentSection) return;
  TGClass_SectionObject* o = FCurrentSection->SectionObjects()->FirstInRect(AMapPoint, 3);
  if (!o) return;
  if (o->PositionType() == spt_projection) {
    o->SetPositionType(spt_none);
    CheckFlag = socfl_DeleteObject;
    ST1Map->update();
  } else if (o->PositionType() == spt_none && FCurrentSection->CheckVerticalIntersection(o)) {
    CheckFlag = socfl_NewObject;
    ST1Map->update();
  }
  MustCheckObjects = true;
}

void TTool_CrossSection_Line::spd_SpeedPrjAllClick() {
  if (!FCurrentSection) return;
  bool any = false;
  // The loop does not stop at the first success, because CheckVerticalIntersection has to run for
  // each object without a position.
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(FCurrentSection->SectionObjects()))
    if (o->PositionType() == spt_none && FCurrentSection->CheckVerticalIntersection(o)) any = true;
  if (!any) return;
  ST1Map->update();
  // A button click has no mouse release on the map to report the change, so the section is told at
  // once.
  FCurrentSection->SectionObjectsChanged(socfl_NewObject);
}

void TTool_CrossSection_Line::ToolMouseDown(QMouseEvent*, const QPoint& AMapPoint) {
  if (ActPntType() == tmt_DrawLine) DrawLineAt(AMapPoint);
  if (ActPntType() == tmt_DrawPrj) ProjectAt(AMapPoint);
  // The press may have added the second node, which makes projection and saving available.
  UpdateLineButtons();
}

// Passes on what DrawLineAt or ProjectAt noted during the press. The flag is cleared before the
// call, so one change is reported once.
void TTool_CrossSection_Line::ToolMouseUp(QMouseEvent*, const QPoint&) {
  if (!FCurrentSection || !MustCheckObjects) return;
  MustCheckObjects = false;
  FCurrentSection->SectionObjectsChanged(CheckFlag);
}

// Needs a current section. The IDs are cleared last because the object is looked up by them. For a
// free node it returns without touching MustCheckObjects, which lets TellSection report a mere
// change of dimensions.
void TTool_CrossSection_Line::DetachNode(TGClass_SectionPoint* APoint) {
  if (APoint->LocationID() == -1) return;
  if (TGClass_SectionObject* o = FCurrentSection->SectionObjects()->ReturnBrg(APoint->ProjectID(), APoint->LocationID())) {
    FCurrentSection->CheckRemoveGraphicObjects(o);
    o->SetPositionType(spt_none);
  }
  APoint->SetProjectID(QString());
  APoint->SetLocationID(-1);
  MustCheckObjects = true;
  CheckFlag = socfl_DeleteObject;
}

// Ends an edit or a deletion with exactly one report: a change of objects if one is pending,
// otherwise a change of the line's dimensions. The callers reset MustCheckObjects at their start
// so that the choice reflects their own change.
void TTool_CrossSection_Line::TellSection() {
  if (MustCheckObjects) {
    MustCheckObjects = false;
    FCurrentSection->SectionObjectsChanged(CheckFlag);
  } else {
    FCurrentSection->SectionDimensionChanged(socfl_DimensionChanged);
  }
}

// Moves a node to a typed coordinate. An attached node first leaves its object; if another object
// lies at the new position, the node is tied to that one and CheckFlag changes from
// socfl_DeleteObject to socfl_NewObject. The grid, the projections and the map follow, and
// TellSection comes last.
void TTool_CrossSection_Line::ST2PLGridSetEditText(int ACol, int ARow, const QString& AText) {
  if (!FCurrentSection || (ACol != 1 && ACol != 2)) return;
  TGClass_SectionPoints* pts = FCurrentSection->SectionPoints();
  // Skips the empty row shown when there are no nodes.
  if (ARow < 0 || ARow >= pts->Count()) return;
  TGClass_SectionPoint* p = pts->Point(ARow);
  const double old = ACol == 1 ? p->XCoord() : p->YCoord();
  double value = 0;
  try {
    // A decimal comma is accepted as well: "12,5" is read as 12.5.
    value = StrToFloatStrict(QString(AText).replace(u',', u'.'));
  } catch (const std::exception&) {
    // Not a number: a beep, and the cell shows the value again.
    EditBeep();
    SetGridRow(ARow, p);
    return;
  }
  // An unchanged value must stop here, or the node would be detached from its object without
  // having moved.
  if (value == old) return;
  MustCheckObjects = false;
  DetachNode(p);
  if (ACol == 1)
    p->SetXCoord(value);
  else
    p->SetYCoord(value);
  if (TGClass_SectionObject* o = FCurrentSection->SectionObjects()->FirstOnPnt(p->XCoord(), p->YCoord())) {
    o->SetPositionType(spt_direct);
    p->SetProjectID(o->ProjectID());
    p->SetLocationID(o->LocationID());
    CheckFlag = socfl_NewObject;
  }
  SetGridRow(ARow, p);
  // Moving a node changes the line that the projected objects refer to, so they are checked again
  // with the new coordinates in place.
  if (FCurrentSection->CheckProjectedObjects()) MustCheckObjects = true;
  ST1Map->update();
  TellSection();
}

void TTool_CrossSection_Line::btn_BTDelPunktClick() {
  if (!FCurrentSection) return;
  TGClass_SectionPoints* pts = FCurrentSection->SectionPoints();
  const int row = ST2PLGrid->currentRow();
  // currentRow is -1 when no cell is current, and the empty row lies beyond the node count.
  if (row < 0 || row >= pts->Count()) return;
  MustCheckObjects = false;
  TGClass_SectionPoint* p = pts->Point(row);
  // Detaching reads the node's IDs and releases its object, so it must come before the node is
  // freed; p is not used after that.
  DetachNode(p);
  p->FreeMySelf();
  // The rows behind the deleted node move up by one, so the whole grid is filled again.
  FillPointGrid();
  if (FCurrentSection->CheckProjectedObjects()) {
    MustCheckObjects = true;
    CheckFlag = socfl_DeleteObject;
  }
  // With fewer than two nodes there is no line to project onto. The projection tool is given up at
  // the same limit at which UpdateLineButtons disables its button.
  if (pts->Count() < 2 && ActPntType() == tmt_DrawPrj) SetActPntType(tmt_Zeiger);
  UpdateLineButtons();
  ST1Map->update();
  TellSection();
}

// Drops all nodes at once and reports socfl_RecalcAllObjects instead of a change to single
// objects.
void TTool_CrossSection_Line::btn_BTDelSchnittClick() {
  if (!FCurrentSection) return;
  FCurrentSection->ClearSchnittLine();
  ClearPointGrid();
  ST1Map->update();
  UpdateLineButtons();
  FCurrentSection->SectionObjectsChanged(socfl_RecalcAllObjects);
}

void TTool_CrossSection_Line::LoadLineFile(const QString& AFileName) {
  if (!FCurrentSection) return;
  // Read completely first: a damaged file leaves the line as it was.
  TQuarloPtr<TGClass_GraphicObjects> lines = TGClass_GraphicObjects::CreateRoot();
  // The points go into a polyline held by the temporary list, and the section sees them only in
  // the next step. An error from reading passes to the caller; spd_BtLoadLineClick displays it.
  ReadUngenerateSectionLine(AFileName, AddItemOf<TGClass_PolyPoints>(lines.get()));
  FCurrentSection->LoadSectionLine(lines.get());
  // The grid, map and buttons are brought up to date before the section is told, as in the other
  // editing methods.
  FillPointGrid();
  FCurrentSection->CalcMap();
  ShowAll();
  UpdateLineButtons();
  FCurrentSection->SectionObjectsChanged(socfl_RecalcAllObjects);
}

void TTool_CrossSection_Line::SaveLineFile(const QString& AFileName) {
  if (!FCurrentSection) return;
  FCurrentSection->SectionPoints()->SaveAsUngenerateLin(AFileName);
}

namespace {
// Loading and saving share this entry, so each dialog opens in the folder last used by either.
const QString kLineFolderIdent = QStringLiteral("CrossSectionLine");

QString RecentLineFolder() { return RegReadString(QStringLiteral("Folders"), QString(), kLineFolderIdent, QString()); }

// Only the folder is kept: "/data/lines/a.lin" is stored as "/data/lines".
void KeepLineFolder(const QString& AFileName) {
  RegWriteString(QStringLiteral("Folders"), QString(), kLineFolderIdent, QFileInfo(AFileName).absolutePath());
}

void ShowLineError(const std::exception& E) {
  // The handler is optional, so it is tested before it is called.
  if (QuarloUIBridge().UIOnShowException()) QuarloUIBridge().UIOnShowException()(E);
}
}  // namespace

void TTool_CrossSection_Line::spd_BtLoadLineClick() {
  if (!FCurrentSection) return;
  TFileDialogRequest request;
  request.Filters << ResStr(1712);
  request.InitialDir = RecentLineFolder();
  if (!QuarloDialogs().OpenFileName(request) || request.FileName.isEmpty()) return;
  // Stored before the file is read, so the folder is remembered even if loading fails.
  KeepLineFolder(request.FileName);
  try {
    LoadLineFile(request.FileName);
  } catch (const std::exception& e) {
    ShowLineError(e);
  }
}

// Mirrors the load button. The button is enabled only from two nodes on, while SaveLineFile itself
// asks only for a section.
void TTool_CrossSection_Line::spd_BtSaveLineClick() {
  if (!FCurrentSection) return;
  TFileDialogRequest request;
  request.Filters << ResStr(1712);
  request.DefaultExt = QStringLiteral("lin");
  request.InitialDir = RecentLineFolder();
  if (!QuarloDialogs().SaveFileName(request) || request.FileName.isEmpty()) return;
  KeepLineFolder(request.FileName);
  try {
    SaveLineFile(request.FileName);
  } catch (const std::exception& e) {
    ShowLineError(e);
  }
}
