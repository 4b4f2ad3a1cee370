/*
 * Builds the property pages for the top nodes of a borehole log and carries values between their
 * controls and the edited object. SetupEdits copies the object into the controls under a
 * TFrameSetup on FInSetup; the click and change handlers return early while InSetup() is true, and
 * otherwise store the control's value and then report a code through PropertyChange. Where a
 * choice affects the nodes below the object, the handler also refreshes the tree before it
 * reports. The free functions read the key out of a table entry, drive radio groups that may have
 * nothing checked, and set up the object-number group.
 */
#include "frames/elements/FRM_LogFrames.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>

#include "base/Quarlo.ScaledRound.h"
#include "frames/elements/FRM_DLG_VarPictureADC.h"
#include "frames/elements/FRM_LogLayerFrames.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "graphics/columns/log/TG_LogParams.h"
#include "graphics/columns/pictures/TG_Pictures.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"

namespace {
constexpr quint16 QX_MultiObjectFrame = 2998, QX_ObjectNumber = 3374, QX_DataSource = 3141, QX_OriginalData = 3148,
                  QX_OriginalDataHint = 3143, QX_LayerQuery = 2789, QX_LayerQueryHint = 3144,
                  QX_SearchDocument = 3166, QX_DataSourceMacro = 3165, QX_Automatic = 1038, QX_Tables = 1137,
                  QX_Graphically = 3128, QX_Tabular = 3129, QX_TextSurround = 1176, QX_Table = 1173,
                  QX_Rectangle = 1174, QX_RoundRectangle = 1240, QX_Circle = 1175, QX_ShowFilters = 1288;
// Codes the handlers pass to PropertyChange. The new value has to be in the object by then, so a
// handler stores first and reports last.
constexpr quint16 PCC_Redraw = 201, PCC_Layout = 202, PCC_Pictures = 203, PCC_DrawType = 211;
// Used both to show the stored entry and to open the selection dialog, so that the two work with
// the same image number.
constexpr int kBoreholeImage = 23;
// Pixels: the width shared by the pages of this file, and the free space at their left and right
// edges.
constexpr int W = 420, Margin = 8;

// The picture beside a drawing-type button: a column of three filled layers, or the same
// layers written into the cells of a table.
QPixmap DrawTypePicture(bool Tabular) {
  QPixmap pm(120, 90);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setPen(QPen(Qt::black, 1));
  const QColor fills[] = {QColor(230, 200, 120), QColor(170, 140, 90), QColor(140, 170, 200)};
  const Qt::BrushStyle styles[] = {Qt::Dense6Pattern, Qt::BDiagPattern, Qt::CrossPattern};
  // Four edges bound three layers: layer i runs from tops[i] to tops[i + 1], so the heights are
  // 30, 25 and 25 pixels. A further layer needs one more edge, fill and style.
  const int tops[] = {5, 35, 60, 85};
  for (int i = 0; i < 3; ++i) {
    // The table cell takes nearly the full width, the graphic column the middle 40 pixels. Layer 1
    // becomes QRect(5, 35, 110, 25) or QRect(40, 35, 40, 25).
    const QRect cell = Tabular ? QRect(5, tops[i], 110, tops[i + 1] - tops[i]) : QRect(40, tops[i], 40, tops[i + 1] - tops[i]);
    p.fillRect(cell, fills[i]);
    // A pattern brush paints just its lines or dots, so the colour filled before shows through;
    // the reverse order would hide the pattern.
    if (!Tabular) p.fillRect(cell, QBrush(Qt::black, styles[i]));
    p.drawRect(cell);
    if (Tabular) {
      p.drawLine(35, cell.top(), 35, cell.bottom());
      // Stands for a line of text in the right part of the cell, halfway up: y is 19 in the first
      // cell, which covers 5 to 34.
      p.drawLine(45, cell.center().y(), 105, cell.center().y());
    }
  }
  return pm;
}
}  // namespace

// Scans backwards from the last "]" and counts brackets until the matching "[" is found. For "Sand
// [a[1]]" the depth goes 1, 2 at the inner "]", 1 at the inner "[" and 0 at the outer one, which
// gives "a[1]". Text after the last "]" is ignored.
QString LogTableEntryKey(const QString& EntryText) {
  const qsizetype last = EntryText.lastIndexOf(u']');
  if (last < 0) return {};
  // The last "]" is already counted here, which is why the loop starts one character before it.
  int depth = 1;
  for (qsizetype i = last - 1; i >= 0; --i) {
    const QChar c = EntryText.at(i);
    if (c == u']') ++depth;
    else if (c == u'[' && --depth == 0) return EntryText.mid(i + 1, last - i - 1);
  }
  return {};
}

void ConnectSoloButtons(QObject* Context, const QList<TQuarloRadioButton*>& Buttons, std::function<void()> OnUserClick) {
  for (TQuarloRadioButton* b : Buttons) {
    // Qt does not let the checked button of an exclusive group be unchecked, so a group that may
    // show no choice has to manage its state itself.
    b->setAutoExclusive(false);
    QuarloConnect(b, &QRadioButton::clicked, Context, [Buttons, b, OnUserClick] {
      // Without exclusivity a click on the checked button switches it off; this checks it again
      // and clears the others before OnUserClick reads the states. setChecked does not emit
      // clicked, so the handler is not entered again.
      CheckSoloButton(Buttons, int(Buttons.indexOf(b)));
      OnUserClick();
    });
  }
}

void CheckSoloButton(const QList<TQuarloRadioButton*>& Buttons, int Index) {
  for (int i = 0; i < Buttons.size(); ++i) Buttons[i]->setChecked(i == Index);
}

void SetupMultiFrameGroup(TGClass_GraphicElementar* Element, quint16 ObjectIndex, QWidget* Group, QWidget* Label,
                          QWidget* Edit) {
  // A missing element counts as one outside a multi-object frame: the three widgets are disabled
  // and the hints emptied.
  const bool multi = Element && Element->INFO_IsPartOfMFrame();
  for (QWidget* w : {Group, Label, Edit}) w->setEnabled(multi);
  SetMultiFrameHint(Element, ObjectIndex, Group, Edit);
}

// Changes just the tool tips, so it can follow a new object number without touching the enabled
// state.
void SetMultiFrameHint(TGClass_GraphicElementar* Element, quint16 ObjectIndex, QWidget* Group, QWidget* Edit) {
  const QString hint = Element ? Element->DATA_GetFrameObjectNameHint(ObjectIndex) : QString();
  Edit->setToolTip(hint);
  Group->setToolTip(hint);
}

// --- data source -------------------------------------------------------------------------------

TGFRM_LogDataSource::TGFRM_LogDataSource(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // PNDefault and PNDoc take the same rectangle below the table entry, and EnableControls shows
  // one of them at a time. RBData and RBQuery exclude each other through Qt because they share
  // PNDefault as parent.
  FramePanel = MakeFramePanel(W, 268);
  const int iw = W - 2 * Margin;
  PNDS = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNDS"), 0, 0, W, 112);
  Leg1 = FrameControl<TQuarloImage>(PNDS, QStringLiteral("Leg1"), Margin, 10, 16, 16);
  EDTable = FrameControl<TQuarloButtonEdit>(PNDS, QStringLiteral("EDTable"), Margin + 24, 7, iw - 24, 22);
  // The user cannot type here; the text changes through setText, after the selection dialog or
  // while the page is filled.
  EDTable->setReadOnly(true);
  GBMultiFrame = FrameControl<TQuarloGroupBox>(PNDS, QStringLiteral("GBMultiFrame"), Margin, 38, iw, 64);
  GBMultiFrame->setTitle(ResStr(QX_MultiObjectFrame));
  LBIndex = FrameLabel(GBMultiFrame, QStringLiteral("LBIndex"), ResStrColon(QX_ObjectNumber), 10, 30);
  EDIndex = FrameControl<TQuarloSpinEdit>(GBMultiFrame, QStringLiteral("EDIndex"), 200, 26, 90, 22);
  EDIndex->SetMinValue(1);
  // Keeps the number within quint16, the type EDIndexChange stores.
  EDIndex->SetMaxValue(65000);
  EDIndex->SetIncrement(1);
  BV1 = FrameControl<TQuarloBevel>(PNDS, QStringLiteral("BV1"), Margin, 108, iw, 2);

  PNDefault = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNDefault"), 0, 114, W, 150);
  LB1 = FrameLabel(PNDefault, QStringLiteral("LB1"), ResStrColon(QX_DataSource), Margin, 6);
  RBData = FrameControl<TQuarloRadioButton>(PNDefault, QStringLiteral("RBData"), Margin + 8, 28, iw - 8, 20);
  RBData->setText(ResStr(QX_OriginalData));
  LBData = FrameLabel(PNDefault, QStringLiteral("LBData"), ResStr(QX_OriginalDataHint), Margin + 28, 50);
  LBData->setWordWrap(true);
  LBData->setGeometry(Margin + 28, 50, iw - 28, 34);
  RBQuery = FrameControl<TQuarloRadioButton>(PNDefault, QStringLiteral("RBQuery"), Margin + 8, 86, iw - 8, 20);
  RBQuery->setText(ResStr(QX_LayerQuery));
  LBQuery = FrameLabel(PNDefault, QStringLiteral("LBQuery"), ResStr(QX_LayerQueryHint), Margin + 28, 108);
  LBQuery->setWordWrap(true);
  LBQuery->setGeometry(Margin + 28, 108, iw - 28, 34);

  PNDoc = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNDoc"), 0, 114, W, 150);
  BTADC = FrameControl<TQuarloButton>(PNDoc, QStringLiteral("BTADC"), Margin, 8, 200, 26);
  BTADC->setText(ResStr(QX_SearchDocument) + QStringLiteral("..."));
  LBMacro = FrameLabel(PNDoc, QStringLiteral("LBMacro"), ResStrColon(QX_DataSourceMacro), Margin, 46);
  EDMacro = FrameControl<TQuarloButtonEdit>(PNDoc, QStringLiteral("EDMacro"), Margin, 66, iw, 22);
  // Hidden until EnableControls knows whether the source builds from documents.
  PNDoc->hide();
  AdjustToFramePanel();

  EDTable->OnButtonClick = [this](QWidget*) { EDTableButtonClick(); };
  EDMacro->OnButtonClick = [this](QWidget*) { EDMacroEnter(); };
  // The filter lets eventFilter notice the focus entering the macro field, which opens the editor
  // just as the field's button does.
  EDMacro->installEventFilter(this);
  // textChanged also comes from setText. That is how a dialog's result gets stored, and why
  // filling the field needs the setup guard.
  QuarloConnect(EDTable, &QLineEdit::textChanged, this, [this] { EDTableChange(); });
  QuarloConnect(EDIndex, &TQuarloSpinEdit::UserChanged, this, [this] { EDIndexChange(); });
  QuarloConnect(RBData, &QRadioButton::clicked, this, [this] { RBDataClick(); });
  QuarloConnect(RBQuery, &QRadioButton::clicked, this, [this] { RBDataClick(); });
  QuarloConnect(EDMacro, &QLineEdit::textChanged, this, [this] { EDMacroChange(); });
  QuarloConnect(BTADC, &QPushButton::clicked, this, [this] { BTADCClick(); });
}

// The result can be null, so the callers test it before use.
TGClass_LogDataSource* TGFRM_LogDataSource::DataSource() const {
  return QuarloDynCast<TGClass_LogDataSource>(FPropQuarlo);
}

// Looks up the owning element whenever a property is assigned and keeps it in GraphicElementar,
// from which EnableControls and SetObjektHint take the frame state and the hints.
void TGFRM_LogDataSource::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  GraphicElementar = ParentElementOf(AProperty);
}

void TGFRM_LogDataSource::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_LogDataSource* d = DataSource();
  if (!d) return;
  // Setting the texts of EDTable and EDMacro emits textChanged; under this guard EDTableChange and
  // EDMacroChange return without writing back or reporting a change.
  const TFrameSetup setup(FInSetup);
  SetupTableListEntry(d->DataSource(), kBoreholeImage, EDTable, Leg1, 1, {});
  EDIndex->SetValue(d->MFrameObjIndex());
  SetObjektHint();
  (d->SignSourceType() == dlogsst_query ? RBQuery : RBData)->setChecked(true);
  EDMacro->setText(d->DocumentSource());
  // Picks the panel from the stored source, so the page opens in the right mode without any click.
  EnableControls();
}

// Shows sample values for the help display. The guard keeps the text put into EDTable from being
// stored as a data source by EDTableChange.
void TGFRM_LogDataSource::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  EDTable->setText(ResStr(QX_Automatic));
  RBData->setChecked(true);
  LBIndex->setEnabled(false);
  EDIndex->setEnabled(false);
}

// Works without a source too: the group then gets object number 1 and the default panel is shown.
// EDTableChange calls it again because a new table can switch between the panels.
void TGFRM_LogDataSource::EnableControls() {
  const TGClass_LogDataSource* d = DataSource();
  SetupMultiFrameGroup(GraphicElementar, d ? d->MFrameObjIndex() : 1, GBMultiFrame, LBIndex, EDIndex);
  const bool documents = d && d->BuildFromDocuments();
  PNDoc->setVisible(documents);
  PNDefault->setVisible(!documents);
}

void TGFRM_LogDataSource::SetObjektHint() {
  const TGClass_LogDataSource* d = DataSource();
  SetMultiFrameHint(d ? GraphicElementar : nullptr, d ? d->MFrameObjIndex() : 1, GBMultiFrame, EDIndex);
}

void TGFRM_LogDataSource::EDTableChange() {
  TGClass_LogDataSource* d = DataSource();
  if (InSetup() || !d) return;
  // Read before the new key is stored, since BuildFromDocuments is asked again below to see
  // whether the mode has flipped.
  const bool documentsBefore = d->BuildFromDocuments();
  // Just the key goes into the object; the caption around it is for display.
  d->SetDataSource(LogTableEntryKey(EDTable->text()));
  EnableControls();
  if (d->BuildFromDocuments() != documentsBefore && d->TreeViewUI_HasConnection()) {
    // The log shows other nodes for a document column: its tree is built anew.
    if (TG_Quarlo* log = d->GetParentClass(TGClass_Log::StaticClass())) log->TreeViewUI_RefreshChildNodes(true);
    // The rebuild replaces nodes of the log, so the node of this source is selected again
    // afterwards.
    SelectTVNode(FPropQuarlo, false);
  }
  PropertyChange(PCC_Pictures);
}

void TGFRM_LogDataSource::EDTableButtonClick() {
  TGClass_LogDataSource* d = DataSource();
  if (InSetup() || !d) return;
  // The dialog works on this local string; after a cancel neither the field nor the source has
  // changed.
  QString entry = d->DataSource();
  if (!ExecuteSelectTableDialog(d, 1, kBoreholeImage, {}, ResStr(QX_DataSource), ResStr(QX_Tables), entry,
                                GetCenterPos()))
    return;
  // The new text runs EDTableChange, which stores its key.
  SetTableListEntry(entry, EDTable, Leg1);
}

void TGFRM_LogDataSource::EDIndexChange() {
  TGClass_LogDataSource* d = DataSource();
  if (InSetup() || !d) return;
  // The number is stored before the hint is set, because SetObjektHint reads it back from the
  // source.
  d->SetMFrameObjIndex(RoundScaled<quint16>(EDIndex->CheckedValue(), 1));
  SetObjektHint();
  PropertyChange(PCC_Pictures);
}

// Serves both buttons. RBData alone decides, so the query type is stored whenever it is not
// checked.
void TGFRM_LogDataSource::RBDataClick() {
  TGClass_LogDataSource* d = DataSource();
  if (InSetup() || !d) return;
  d->SetSignSourceType(RBData->isChecked() ? dlogsst_data : dlogsst_query);
  d->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_Pictures);
}

// Runs for typed text and also for the setText calls in EDMacroEnter and BTADCClick, which
// therefore need not store the macro themselves.
void TGFRM_LogDataSource::EDMacroChange() {
  TGClass_LogDataSource* d = DataSource();
  if (InSetup() || !d) return;
  d->SetDocumentSource(EDMacro->text());
  PropertyChange(PCC_Pictures);
}

// The call goes through AfterEvent instead of opening the editor inside the filter, and the event
// is passed on to the base class, so the field still receives its focus.
bool TGFRM_LogDataSource::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == EDMacro && UserFocusIn(Event)) AfterEvent(this, [this] { EDMacroEnter(); });
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGFRM_LogDataSource::EDMacroEnter() {
  TGClass_LogDataSource* d = DataSource();
  // The focus coming back from the editor must not open it again.
  if (InSetup() || !d || FInMacroEditor) return;
  // Stays set until the focus has been moved to the tree; a focus event during that time finds the
  // flag and returns.
  FInMacroEditor = true;
  QString macro = EDMacro->text();
  const bool ok = EditMakroFormula(d, 5, ResStr(QX_DataSourceMacro), tedmt_makro, macro, GetCenterPos());
  // Emits textChanged, and EDMacroChange stores the macro. After a cancel the field keeps its
  // text.
  if (ok) EDMacro->setText(macro);
  SetFocusToTreeView();
  FInMacroEditor = false;
}

void TGFRM_LogDataSource::BTADCClick() {
  TGClass_LogDataSource* d = DataSource();
  if (InSetup() || !d) return;
  // A picture source of the element's documents at the object's level, for the dialog only.
  TQuarloPtr<TG_Quarlo> temp = TGClass_PictureDataSource::StaticClass()->CreateRuntime(ParentElementOf(d));
  // The cast fits because the object was just created from this very class. temp keeps holding it,
  // so source must not be used beyond this method.
  auto* source = static_cast<TGClass_PictureDataSource*>(temp.get());
  source->SetPictureSourceMacro(d->DocumentSource());
  source->SetPictureADCLink(gpadcl_location);
  // The chosen macro travels back through the text field, whose change handler stores it and
  // reports the pictures.
  if (ExecuteVarPictADCDialog(source, false)) EDMacro->setText(source->PictureSourceMacro());
}

// --- drawing type --------------------------------------------------------------------------------

TGFRM_LogDrawType::TGFRM_LogDrawType(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // The two buttons share FramePanel as parent, so Qt keeps them exclusive. Both call one handler,
  // and the pictures below them take no clicks.
  FramePanel = MakeFramePanel(W, 140);
  RBGraphic = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBGraphic"), 20, 8, 160, 20);
  RBGraphic->setText(ResStr(QX_Graphically));
  RBTable = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBTable"), 220, 8, 160, 20);
  RBTable->setText(ResStr(QX_Tabular));
  QuarloImage1 = FrameControl<TQuarloImage>(FramePanel, QStringLiteral("QuarloImage1"), 38, 36, 120, 90);
  QuarloImage1->setPixmap(DrawTypePicture(false));
  QuarloImage2 = FrameControl<TQuarloImage>(FramePanel, QStringLiteral("QuarloImage2"), 238, 36, 120, 90);
  QuarloImage2->setPixmap(DrawTypePicture(true));
  AdjustToFramePanel();
  QuarloConnect(RBGraphic, &QRadioButton::clicked, this, [this] { RBGraphicClick(); });
  QuarloConnect(RBTable, &QRadioButton::clicked, this, [this] { RBGraphicClick(); });
}

TGClass_LogGraphic* TGFRM_LogDrawType::Graphic() const { return QuarloDynCast<TGClass_LogGraphic>(FPropQuarlo); }

// A drawing type other than dlogdt_Borhole is shown as the table.
void TGFRM_LogDrawType::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TGClass_LogGraphic* g = Graphic();
  if (!g) return;
  const TFrameSetup setup(FInSetup);
  (g->DrawType() != dlogdt_Borhole ? RBTable : RBGraphic)->setChecked(true);
}

void TGFRM_LogDrawType::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  RBGraphic->setChecked(true);
}

void TGFRM_LogDrawType::RBGraphicClick() {
  TGClass_LogGraphic* g = Graphic();
  if (InSetup() || !g) return;
  // Reading one button is enough, as the other is its opposite. The nodes below the graphic are
  // then refreshed for the new type.
  g->SetDrawType(RBGraphic->isChecked() ? dlogdt_Borhole : dlogdt_table);
  g->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_DrawType);
}

// --- table outline -------------------------------------------------------------------------------

TGFRM_LogTableType::TGFRM_LogTableType(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 132);
  LB1 = FrameLabel(FramePanel, QStringLiteral("LB1"), ResStrColon(QX_TextSurround), Margin, 8);
  // Holds the addresses of the button members, so the loop both creates the buttons and fills the
  // members. The rows start at y = 30, 54, 78 and 102.
  const struct {
    TQuarloRadioButton** Button;
    const char* Name;
    quint16 Text;
  } buttons[] = {{&RBTable, "RBTable", QX_Table},
                 {&RBRectangle, "RBRectangle", QX_Rectangle},
                 {&RBRoundRectangle, "RBRoundRectangle", QX_RoundRectangle},
                 {&RBCircle, "RBCircle", QX_Circle}};
  int y = 30;
  for (const auto& b : buttons) {
    *b.Button = FrameControl<TQuarloRadioButton>(FramePanel, QString::fromLatin1(b.Name), Margin + 16, y,
                                                 W - 2 * Margin - 16, 20);
    (*b.Button)->setText(ResStr(b.Text));
    y += 24;
  }
  // A stored value outside the list checks none.
  ConnectSoloButtons(this, {RBTable, RBRectangle, RBRoundRectangle, RBCircle}, [this] { RBTableClick(); });
  AdjustToFramePanel();
}

TGClass_LogTable* TGFRM_LogTableType::Table() const { return QuarloDynCast<TGClass_LogTable>(FPropQuarlo); }

void TGFRM_LogTableType::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TGClass_LogTable* t = Table();
  if (!t) return;
  const TFrameSetup setup(FInSetup);
  // The stored type is used as a position in this list, so the order of the buttons must follow
  // the values of TLogTableType. The same order stands in the constructor.
  CheckSoloButton({RBTable, RBRectangle, RBRoundRectangle, RBCircle}, int(t->TableType()));
}

void TGFRM_LogTableType::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  CheckSoloButton({RBTable, RBRectangle, RBRoundRectangle, RBCircle}, 0);
}

// The group has already been set to the clicked button when this runs, so one of the four is
// checked and the last case can stand for the circle without a test.
void TGFRM_LogTableType::RBTableClick() {
  TGClass_LogTable* t = Table();
  if (InSetup() || !t) return;
  const TLogTableType type = RBTable->isChecked()            ? dlogtt_table
                             : RBRectangle->isChecked()      ? dlogtt_rectangle
                             : RBRoundRectangle->isChecked() ? dlogtt_roundrectangle
                                                             : dlogtt_circle;
  t->SetTableType(type);
  // Refreshed after the type is stored, so that the nodes are built for the new outline.
  t->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_Layout);
}

// --- filters -------------------------------------------------------------------------------------

TGFRM_LogFilters::TGFRM_LogFilters(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 36);
  CBDrawFilters = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBDrawFilters"), Margin, 8,
                                                W - 2 * Margin, 20);
  CBDrawFilters->setText(ResStr(QX_ShowFilters));
  AdjustToFramePanel();
  QuarloConnect(CBDrawFilters, &QCheckBox::clicked, this, [this] { CBDrawFiltersClick(); });
}

TGClass_LogFilters* TGFRM_LogFilters::Filters() const { return QuarloDynCast<TGClass_LogFilters>(FPropQuarlo); }

void TGFRM_LogFilters::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TGClass_LogFilters* f = Filters();
  if (!f) return;
  const TFrameSetup setup(FInSetup);
  CBDrawFilters->setChecked(f->DrawFilters());
}

// Stores the flag and asks for a redraw; unlike the other pages of this file, it leaves the tree
// as it is.
void TGFRM_LogFilters::CBDrawFiltersClick() {
  TGClass_LogFilters* f = Filters();
  if (InSetup() || !f) return;
  f->SetDrawFilters(CBDrawFilters->isChecked());
  PropertyChange(PCC_Redraw);
}
