/*
 * Builds the property frames of a point chart's series and moves values between their controls and
 * the edited object. A frame reaches its object by casting FPropQuarlo, and a null result leaves
 * the frame idle. SetupEdits fills the controls while a TFrameSetup guard is alive; the handlers
 * that store a value return while InSetup() holds, otherwise they call a setter and report the
 * change with PropertyChange. Dialog results for the query, the sort field and the point label go
 * into the edit and are stored by its change handler, while EditFormula stores the XY formulas
 * itself.
 */
#include "frames/elements/FRM_QXChartSeriesFrames.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFocusEvent>

#include "base/Quarlo.ScaledRound.h"
#include "base/Quarlo.Text.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "graphics/charts/TG_QXChartSeries.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloGuardedCalls.h"

namespace {
constexpr quint16 QX_SeriesName = 7761, QX_ShowInLegend = 1811;
constexpr quint16 QX_PointType = 7758, QX_Object = 6546, QX_Filters = 7759, QX_Samples = 7760, QX_Query = 2384,
                  QX_MultiObjectFrame = 2998, QX_ObjectNumber = 3316, QX_SelectionOfPoints = 3288,
                  QX_Contents = 3289, QX_InField = 3231, QX_Include = 2723, QX_Exclude = 2724,
                  QX_DataSource = 3141, QX_Queries = 2991;
constexpr quint16 QX_DrawTextLabels = 1276, QX_Build = 3138, QX_TextMacro = 1941;
constexpr quint16 QX_Draw = 1179, QX_SortingCriteria = 2042, QX_Parameter = 3050;
constexpr quint16 QX_OwnFormulasHint = 8874, QX_XAxis = 1279, QX_YAxis = 1275;
// Codes handed to PropertyChange after a store. In these frames the series name passes PCC_Layout,
// the two draw switches pass PCC_Redraw and the other stores pass PCC_Pictures.
constexpr quint16 PCC_Redraw = 201, PCC_Layout = 202, PCC_Pictures = 203;
// The query row of the source table in the data source constructor repeats this image index as a
// literal, so change both together.
constexpr int kQueryImage = 90;
// These are stored values, and FillFieldCB also passes them on as the table number for the field
// names. Renumbering them would break both uses.
constexpr quint8 kSourceQuery = 0, kSourceLocation = 1, kSourceFilters = 8, kSourceSamples = 9;
// Pixels. An edit at x = 140 gets the width W - 140 - Margin = 232 and so ends at 372, one margin
// before the panel's right edge.
constexpr int W = 380, Margin = 8;

// The location behind a data object of an element (a loaded object or the object itself).
TGClass_QuarloObject* LocationOfObject(TG_Quarlo* DataObject) {
  // The wrapper is tested first and its LoadedObject is returned as it stands. An object of
  // neither kind gives null, so the caller has to test the result.
  if (auto* loaded = QuarloDynCast<TGClass_LoadedQuarloObject>(DataObject)) return loaded->LoadedObject;
  return QuarloDynCast<TGClass_QuarloObject>(DataObject);
}

// QString::trimmed would also cut leading blanks, which have to stay, so the end is searched by
// hand: "  A b  " becomes "  A b", and a text of blanks alone becomes empty.
QString RightTrimmed(const QString& S) {
  qsizetype n = S.size();
  while (n > 0 && S.at(n - 1).isSpace()) --n;
  return S.left(n);
}
}  // namespace

QString MacroTextForMemo(const QString& Stored) {
  QString s = Stored;
  // CR LF is folded to CR first. Otherwise the next step would turn the CR of an existing pair
  // into CR LF and leave its LF behind as an extra break. "a CR LF b CR c" becomes "a CR b CR c"
  // here and "a CR LF b CR LF c" below.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  s.replace(u'\r', QStringLiteral("\r\n"));
  return s;
}

QString MacroTextFromMemo(const QString& Shown) {
  // Line breaks count as space, so trimming first also drops empty lines at the end: "a LF b LF
  // LF" is stored as "a CR b". CR LF must be folded before the lone LF is replaced, or each pair
  // would be stored as two CRs.
  QString s = RightTrimmed(Shown);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  s.replace(u'\n', u'\r');
  return s;
}

// --- the series -------------------------------------------------------------------------------

TGFRM_QXChartSerie::TGFRM_QXChartSerie(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 62);
  LBName = FrameLabel(FramePanel, QStringLiteral("LBName"), ResStrColon(QX_SeriesName), Margin, 8);
  EDName = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDName"), 140, 4, W - 140 - Margin, 22);
  CBLegend = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBLegend"), Margin, 34, W - 2 * Margin, 20);
  CBLegend->setText(ResStr(QX_ShowInLegend));
  // textChanged also fires when the program calls setText, so EDNameChange depends on its
  // InSetup() test. The clicked signal of the check box comes from clicks and not from setChecked.
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] { EDNameChange(); });
  QuarloConnect(CBLegend, &QCheckBox::clicked, this, [this] { CBLegendClick(); });
  AdjustToFramePanel();
}

// Null when no series is being edited; SetupEdits and both handlers test for that before they
// touch a control or the object.
TGClass_QXChartSerie* TGFRM_QXChartSerie::Serie() const { return QuarloDynCast<TGClass_QXChartSerie>(FPropQuarlo); }

void TGFRM_QXChartSerie::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QXChartSerie* s = Serie();
  if (!s) return;
  // Must exist before the first setText. Without it EDNameChange would store the caption just
  // shown and report a change the user did not make.
  const TFrameSetup setup(FInSetup);
  EDName->setText(s->UserCaption());
  CBLegend->setChecked(s->ShowInLegend());
}

void TGFRM_QXChartSerie::EDNameChange() {
  TGClass_QXChartSerie* s = Serie();
  if (InSetup() || !s) return;
  // Only the stored copy is trimmed, not the edit, so a blank typed between two words survives:
  // "Well " is stored as "Well", and the next key makes it "Well 2" in both places.
  s->SetUserCaption(RightTrimmed(EDName->text()));
  RefreshClassName();
  PropertyChange(PCC_Layout);
}

void TGFRM_QXChartSerie::CBLegendClick() {
  TGClass_QXChartSerie* s = Serie();
  if (InSetup() || !s) return;
  s->SetShowInLegend(CBLegend->isChecked());
  PropertyChange(PCC_Pictures);
}

// --- the data source --------------------------------------------------------------------------

TGFRM_QXChartDataSource::TGFRM_QXChartDataSource(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 300);
  GBx_MstArt = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBx_MstArt"), Margin, 4, W - 2 * Margin, 132);
  GBx_MstArt->setTitle(ResStr(QX_PointType));
  // One row for each source button. It holds the addresses of the member pointers, because the
  // loop below creates the controls and writes them into the members through these addresses.
  struct Source {
    TQuarloRadioButton** Button;
    TQuarloImage** Picture;
    const char* Name;
    const char* PictureName;
    quint16 Msg;
    int Image;
  };
  // The row order is the order on screen: y runs 22, 48, 74, 100. EDQuery is placed at y = 100 to
  // stand beside the fourth row, so adding or moving rows means moving that edit as well.
  const Source sources[] = {{&RdB_Location, &Leg1, "RdB_Location", "Leg1", QX_Object, 97},
                            {&RdB_Filters, &Leg2, "RdB_Filters", "Leg2", QX_Filters, 41},
                            {&RdB_Samples, &Leg3, "RdB_Samples", "Leg3", QX_Samples, 77},
                            {&RdB_Query, &Leg4, "RdB_Query", "Leg4", QX_Query, 90}};
  // Makes the four source buttons exclusive. The frame is the group's parent and deletes it.
  auto* group = new QButtonGroup(this);
  int y = 22;
  for (const Source& s : sources) {
    *s.Picture = FrameControl<TQuarloImage>(GBx_MstArt, QString::fromLatin1(s.PictureName), 10, y + 2, 18, 18);
    (*s.Picture)->SetImageFromImageList(PropertyImages, s.Image);
    *s.Button = FrameControl<TQuarloRadioButton>(GBx_MstArt, QString::fromLatin1(s.Name), 34, y, 120, 22);
    (*s.Button)->setText(ResStr(s.Msg));
    group->addButton(*s.Button);
    QuarloConnect(*s.Button, &QRadioButton::clicked, this, [this] { RdB_DataSourceClick(); });
    y += 26;
  }
  EDQuery = FrameControl<TQuarloButtonEdit>(GBx_MstArt, QStringLiteral("EDQuery"), 160, 100, W - 2 * Margin - 170, 22);
  LBSed = FrameLabel(FramePanel, QStringLiteral("LBSed"), ResStrColon(QX_SelectionOfPoints), Margin, 146);
  LBArt = FrameLabel(FramePanel, QStringLiteral("LBArt"), ResStrColon(QX_Contents), Margin + 12, 172);
  EDArten = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDArten"), 120, 168, W - 120 - Margin, 22);
  // QLineEdit applies this limit to text set by the program as well as to typed text.
  EDArten->setMaxLength(255);
  LBField = FrameLabel(FramePanel, QStringLiteral("LBField"), ResStrColon(QX_InField), Margin + 12, 198);
  CBFields = FrameControl<TQuarloComboBox>(FramePanel, QStringLiteral("CBFields"), 120, 194, W - 120 - Margin, 22);
  // Editable, so that setCurrentText can show a stored field name that is not in the list; a fixed
  // list would ignore such a name.
  CBFields->setEditable(true);
  RBInc = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBInc"), 120, 220, 110, 20);
  RBInc->setText(ResStr(QX_Include));
  RBEx = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBEx"), 240, 220, 110, 20);
  RBEx->setText(ResStr(QX_Exclude));
  // The two buttons get a group of their own, apart from the source buttons. Both call RBIncClick,
  // which reads only RBEx.
  auto* incGroup = new QButtonGroup(this);
  incGroup->addButton(RBInc);
  incGroup->addButton(RBEx);
  GBMultiFrame =
      FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBMultiFrame"), Margin, 246, W - 2 * Margin, 50);
  GBMultiFrame->setTitle(ResStr(QX_MultiObjectFrame));
  LBIndex = FrameLabel(GBMultiFrame, QStringLiteral("LBIndex"), ResStrColon(QX_ObjectNumber), 10, 24);
  EDIndex = FrameControl<TQuarloSpinEdit>(GBMultiFrame, QStringLiteral("EDIndex"), 240, 20, 90, 22);
  EDIndex->SetMinValue(0);
  // The upper limit stays below 65535, the largest value of the quint16 that EDIndexChange stores.
  EDIndex->SetMaxValue(65000);
  EDQuery->OnButtonClick = [this](QWidget*) { EDQueryButtonClick(); };
  QuarloConnect(EDQuery, &QLineEdit::textChanged, this, [this] { EDQueryChange(); });
  QuarloConnect(EDArten, &QLineEdit::textChanged, this, [this] { EDArtenChange(); });
  QuarloConnect(CBFields, &QComboBox::currentTextChanged, this, [this] { CBFieldsChange(); });
  QuarloConnect(RBInc, &QRadioButton::clicked, this, [this] { RBIncClick(); });
  QuarloConnect(RBEx, &QRadioButton::clicked, this, [this] { RBIncClick(); });
  QuarloConnect(EDIndex, &TQuarloSpinEdit::UserChanged, this, [this] { EDIndexChange(); });
  AdjustToFramePanel();
}

TGClass_QXChartDataSource* TGFRM_QXChartDataSource::DataSource() const {
  return QuarloDynCast<TGClass_QXChartDataSource>(FPropQuarlo);
}

void TGFRM_QXChartDataSource::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // A null property gives a null element and with it a null object. The field list, the
  // multi-object controls and the hint all cope with that and then show nothing or stay disabled.
  GraphicElementar =
      AProperty ? QuarloDynCast<TGClass_GraphicElementar>(AProperty->GetParentGraphicElementar()) : nullptr;
  CurrentObject = GraphicElementar ? GraphicElementar->DATA_GetObject() : nullptr;
}

void TGFRM_QXChartDataSource::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QXChartDataSource* d = DataSource();
  if (!d) return;
  const TFrameSetup setup(FInSetup);
  // A stored type other than query, location or filters is shown as samples. This affects the
  // display only, because setChecked does not emit clicked and nothing is written back.
  const quint8 type = d->DataSourceType();
  (type == kSourceQuery      ? RdB_Query
   : type == kSourceLocation ? RdB_Location
   : type == kSourceFilters  ? RdB_Filters
                             : RdB_Samples)
      ->setChecked(true);
  SetupTableListEntry(d->QueryName(), kQueryImage, EDQuery, nullptr, 1, {});
  EDQuery->setEnabled(type == kSourceQuery);
  // FillFieldCB opens a guard of its own, since RdB_DataSourceClick also calls it outside setup.
  FillFieldCB();
  EDArten->setText(d->INVArten());
  (d->INVArtenExcl() ? RBEx : RBInc)->setChecked(true);
  // The object number can be edited only when the element is part of a multi-object frame, and
  // only then is EDIndex filled. The hint set below reads the stored number and does not depend on
  // the edit.
  const bool multi = GraphicElementar && GraphicElementar->INFO_IsPartOfMFrame();
  for (QWidget* w : {static_cast<QWidget*>(GBMultiFrame), static_cast<QWidget*>(LBIndex),
                     static_cast<QWidget*>(EDIndex)})
    w->setEnabled(multi);
  if (multi) EDIndex->SetValue(d->MFrameObjIndex());
  SetObjektHint();
}

void TGFRM_QXChartDataSource::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // The presets below go to the controls alone; the source type and the include switch of the
  // object stay as they are.
  const TFrameSetup setup(FInSetup);
  RdB_Filters->setChecked(true);
  RBInc->setChecked(true);
  LBIndex->setEnabled(false);
  EDIndex->setEnabled(false);
}

void TGFRM_QXChartDataSource::FillFieldCB() {
  TGClass_QXChartDataSource* d = DataSource();
  if (!d) return;
  // Filling the list never counts as the user's choice of a field.
  const TFrameSetup setup(FInSetup);
  // For a query source the list stays empty, because the lookup and setCurrentText below are both
  // skipped.
  CBFields->clear();
  const quint8 type = d->DataSourceType();
  if (type != kSourceQuery && CurrentObject)
    if (TGClass_QuarloObject* location = LocationOfObject(CurrentObject)) {
      QStringList names;
      // Fills the names and returns the default field. The default is kept in DefSignField because
      // CBFieldsChange compares the user's choice with it.
      DefSignField = location->TABLES_GetINVTabFieldNames(type, names, LtoBit(lbtvo_FieldNames), 5);
      CBFields->addItems(names);
    }
  // An empty stored name means the default field, so the default's real name is shown in its
  // place.
  if (type != kSourceQuery) CBFields->setCurrentText(!d->INVArtenField().isEmpty() ? d->INVArtenField() : DefSignField);
  const bool selection = type != kSourceQuery;
  for (QWidget* w : {static_cast<QWidget*>(LBSed), static_cast<QWidget*>(LBArt), static_cast<QWidget*>(EDArten),
                     static_cast<QWidget*>(LBField), static_cast<QWidget*>(CBFields), static_cast<QWidget*>(RBInc),
                     static_cast<QWidget*>(RBEx)})
    w->setEnabled(selection);
}

// Without an element or a data source the hint is empty, which also clears the tooltip of the
// object shown before.
void TGFRM_QXChartDataSource::SetObjektHint() {
  TGClass_QXChartDataSource* d = DataSource();
  const QString hint =
      GraphicElementar && d ? GraphicElementar->DATA_GetFrameObjectNameHint(d->MFrameObjIndex()) : QString();
  EDIndex->setToolTip(hint);
  GBMultiFrame->setToolTip(hint);
}

void TGFRM_QXChartDataSource::RdB_DataSourceClick() {
  TGClass_QXChartDataSource* d = DataSource();
  if (InSetup() || !d) return;
  const quint8 type = RdB_Location->isChecked() ? kSourceLocation
                      : RdB_Filters->isChecked() ? kSourceFilters
                      : RdB_Query->isChecked()   ? kSourceQuery
                                                 : kSourceSamples;
  // Has to be stored before the following calls: FillFieldCB reads the type from the object and
  // not from the buttons, and the child nodes are refreshed for the new type.
  d->SetDataSourceType(type);
  EDQuery->setEnabled(type == kSourceQuery);
  FillFieldCB();
  d->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_Pictures);
}

void TGFRM_QXChartDataSource::EDArtenChange() {
  TGClass_QXChartDataSource* d = DataSource();
  if (InSetup() || !d) return;
  d->SetINVArten(EDArten->text());
  PropertyChange(PCC_Pictures);
}

void TGFRM_QXChartDataSource::CBFieldsChange() {
  TGClass_QXChartDataSource* d = DataSource();
  if (InSetup() || !d) return;
  const QString text = CBFields->currentText();
  // Storing the empty name keeps the source tied to the default. If the default is "Kind",
  // choosing "KIND" stores an empty name, while "Code" is stored as "Code".
  d->SetINVArtenField(text.compare(DefSignField, Qt::CaseInsensitive) == 0 ? QString() : text);
  PropertyChange(PCC_Pictures);
}

void TGFRM_QXChartDataSource::RBIncClick() {
  TGClass_QXChartDataSource* d = DataSource();
  if (InSetup() || !d) return;
  d->SetINVArtenExcl(RBEx->isChecked());
  PropertyChange(PCC_Pictures);
}

void TGFRM_QXChartDataSource::EDIndexChange() {
  TGClass_QXChartDataSource* d = DataSource();
  if (InSetup() || !d) return;
  // The number is stored first because SetObjektHint looks up the name for the stored number. The
  // scale factor 1 leaves the value as it is.
  d->SetMFrameObjIndex(RoundScaled<quint16>(EDIndex->Value(), 1));
  SetObjektHint();
  PropertyChange(PCC_Pictures);
}

void TGFRM_QXChartDataSource::EDQueryButtonClick() {
  TGClass_QXChartDataSource* d = DataSource();
  if (InSetup() || !d) return;
  QString table = d->QueryName();
  if (!ExecuteSelectTableDialog(d, 1, kQueryImage, {}, ResStr(QX_DataSource), ResStr(QX_Queries), table,
                                GetCenterPos()))
    return;
  // Only the edit is changed here. Its textChanged signal leads to EDQueryChange, the one place
  // that stores the query name; a cancelled dialog has returned above with nothing changed.
  SetTableListEntry(table, EDQuery, nullptr);
}

void TGFRM_QXChartDataSource::EDQueryChange() {
  TGClass_QXChartDataSource* d = DataSource();
  if (InSetup() || !d) return;
  // The edit can hold more than the bare name, so the name is taken from the square brackets:
  // "Depths [Q1]" gives Q1.
  d->SetQueryName(ExtractLastBracketed(EDQuery->text(), u'[', u']'));
  PropertyChange(PCC_Pictures);
}

// --- the point label --------------------------------------------------------------------------

TGFRM_QXChartPointLabel::TGFRM_QXChartPointLabel(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 132);
  CBDrawLabel = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBDrawLabel"), Margin, 4, 240, 20);
  CBDrawLabel->setText(ResStr(QX_DrawTextLabels));
  BTCreate = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("BTCreate"), W - Margin - 100, 2, 100, 24);
  BTCreate->setText(ResStrEllipsis(QX_Build));
  TextMemo = FrameControl<TQuarloMemo>(FramePanel, QStringLiteral("TextMemo"), Margin, 30, W - 2 * Margin, 96);
  QuarloConnect(CBDrawLabel, &QCheckBox::clicked, this, [this] { CBDrawLabelClick(); });
  QuarloConnect(BTCreate, &QPushButton::clicked, this, [this] { BTCreateClick(); });
  QuarloConnect(TextMemo, &QPlainTextEdit::textChanged, this, [this] { TextMemoChange(); });
  AdjustToFramePanel();
}

TGClass_QXChartPointLabel* TGFRM_QXChartPointLabel::PointLabel() const {
  return QuarloDynCast<TGClass_QXChartPointLabel>(FPropQuarlo);
}

void TGFRM_QXChartPointLabel::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QXChartPointLabel* p = PointLabel();
  if (!p) return;
  // Without the guard, filling the memo would run TextMemoChange, and merely showing a label would
  // write its macro back with the trailing blanks cut.
  const TFrameSetup setup(FInSetup);
  CBDrawLabel->setChecked(p->DrawLabel());
  TextMemo->setPlainText(MacroTextForMemo(p->TextMacro()));
}

void TGFRM_QXChartPointLabel::TextMemoChange() {
  TGClass_QXChartPointLabel* p = PointLabel();
  if (InSetup() || !p) return;
  // The memo itself is not rewritten, so the cursor stays put and a blank or a new line at the end
  // can still be typed on from.
  p->SetTextMacro(MacroTextFromMemo(TextMemo->toPlainText()));
  PropertyChange(PCC_Pictures);
}

void TGFRM_QXChartPointLabel::BTCreateClick() {
  TGClass_QXChartPointLabel* p = PointLabel();
  if (InSetup() || !p) return;
  // The dialog starts from the text on screen. Its result is put into the memo without a guard on
  // purpose: textChanged then runs TextMemoChange, which stores it and reports the change.
  QString macro = TextMemo->toPlainText();
  if (!EditMakroFormula(p, 2, ResStr(QX_TextMacro), tedmt_formel, macro, GetCenterPos())) return;
  TextMemo->setPlainText(MacroTextForMemo(macro));
}

void TGFRM_QXChartPointLabel::CBDrawLabelClick() {
  TGClass_QXChartPointLabel* p = PointLabel();
  if (InSetup() || !p) return;
  p->SetDrawLabel(CBDrawLabel->isChecked());
  PropertyChange(PCC_Redraw);
}

// --- the connection line ----------------------------------------------------------------------

TGFRM_QXChartLineConnection::TGFRM_QXChartLineConnection(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 84);
  CBDrawConnection =
      FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBDrawConnection"), Margin, 4, 160, 20);
  CBDrawConnection->setText(ResStr(QX_Draw));
  // Indented because it depends on the box above; it is enabled only while the connection is
  // drawn.
  CB_Legend = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CB_Legend"), Margin + 20, 28, 240, 20);
  CB_Legend->setText(ResStr(QX_ShowInLegend));
  LBSortField = FrameLabel(FramePanel, QStringLiteral("LBSortField"), ResStrColon(QX_SortingCriteria), Margin, 60);
  EDSortField =
      FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EDSortField"), 140, 56, W - 140 - Margin, 22);
  QuarloConnect(CBDrawConnection, &QCheckBox::clicked, this, [this] { CBDrawConnectionClick(); });
  QuarloConnect(CB_Legend, &QCheckBox::clicked, this, [this] { CB_LegendClick(); });
  EDSortField->OnButtonClick = [this](QWidget*) { EDSortFieldButtonClick(); };
  QuarloConnect(EDSortField, &QLineEdit::textChanged, this, [this] { EDSortFieldChange(); });
  AdjustToFramePanel();
}

TGClass_QXChartLineConnection* TGFRM_QXChartLineConnection::LineConnection() const {
  return QuarloDynCast<TGClass_QXChartLineConnection>(FPropQuarlo);
}

void TGFRM_QXChartLineConnection::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QXChartLineConnection* l = LineConnection();
  if (!l) return;
  const TFrameSetup setup(FInSetup);
  CBDrawConnection->setChecked(l->DrawConnection());
  CB_Legend->setChecked(l->ShowInLegend());
  CB_Legend->setEnabled(l->DrawConnection());
  // This is the name in its display form. EDSortFieldChange cuts the stored name out of the square
  // brackets again, so the two forms have to match.
  EDSortField->setText(l->GetUISortFieldName());
}

void TGFRM_QXChartLineConnection::CBDrawConnectionClick() {
  TGClass_QXChartLineConnection* l = LineConnection();
  if (InSetup() || !l) return;
  l->SetDrawConnection(CBDrawConnection->isChecked());
  // Only the access changes. The stored legend switch keeps its value and is there again when the
  // line is switched back on.
  CB_Legend->setEnabled(CBDrawConnection->isChecked());
  PropertyChange(PCC_Redraw);
}

void TGFRM_QXChartLineConnection::CB_LegendClick() {
  TGClass_QXChartLineConnection* l = LineConnection();
  if (InSetup() || !l) return;
  l->SetShowInLegend(CB_Legend->isChecked());
  PropertyChange(PCC_Pictures);
}

void TGFRM_QXChartLineConnection::EDSortFieldButtonClick() {
  TGClass_QXChartLineConnection* l = LineConnection();
  if (!l) return;
  QString field = EDSortField->text();
  // Writing the edit triggers EDSortFieldChange, which does the storing. On cancel the edit and
  // the stored field stay unchanged.
  if (EditMakroParameter(l, 2, ResStr(QX_Parameter), field, GetCenterPos())) EDSortField->setText(field);
}

void TGFRM_QXChartLineConnection::EDSortFieldChange() {
  TGClass_QXChartLineConnection* l = LineConnection();
  if (InSetup() || !l) return;
  l->SetSortField(ExtractLastBracketed(EDSortField->text(), u'[', u']').trimmed());
  PropertyChange(PCC_Pictures);
}

// --- the own formulas of an XY series --------------------------------------------------------

TGFRM_QXChartXYSeriesParameters::TGFRM_QXChartXYSeriesParameters(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 108);
  LBFormulas = FrameLabel(FramePanel, QStringLiteral("LBFormulas"), ResStr(QX_OwnFormulasHint), Margin, 4);
  LBFormulas->setWordWrap(true);
  // Replaces the label's first geometry to give the wrapped hint room. It ends at y = 4 + 36 = 40,
  // just above the X row at 46.
  LBFormulas->setGeometry(Margin, 4, W - 2 * Margin, 36);
  LBX = FrameLabel(FramePanel, QStringLiteral("LBX"), ResStrColon(QX_XAxis), Margin, 50);
  EDXAxis = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EDXAxis"), 100, 46, W - 100 - Margin, 22);
  LBY = FrameLabel(FramePanel, QStringLiteral("LBY"), ResStrColon(QX_YAxis), Margin, 80);
  EDYAxis = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EDYAxis"), 100, 76, W - 100 - Margin, 22);
  EDXAxis->OnButtonClick = [this](QWidget*) { EditFormula(1); };
  EDYAxis->OnButtonClick = [this](QWidget*) { EditFormula(2); };
  // The formula edits have no textChanged handler, so text typed into them would not be stored.
  // The filter opens the formula editor on entry instead, and EditFormula is the only way into the
  // property.
  EDXAxis->installEventFilter(this);
  EDYAxis->installEventFilter(this);
  AdjustToFramePanel();
}

TGClass_QXChartXYSeriesParameters* TGFRM_QXChartXYSeriesParameters::Parameters() const {
  return QuarloDynCast<TGClass_QXChartXYSeriesParameters>(FPropQuarlo);
}

void TGFRM_QXChartXYSeriesParameters::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QXChartXYSeriesParameters* p = Parameters();
  if (!p) return;
  const TFrameSetup setup(FInSetup);
  EDXAxis->setText(p->XFormula());
  EDYAxis->setText(p->YFormula());
}

bool TGFRM_QXChartXYSeriesParameters::eventFilter(QObject* Watched, QEvent* Event) {
  if ((Watched == EDXAxis || Watched == EDYAxis) && UserFocusIn(Event)) {
    const int prop = Watched == EDXAxis ? 1 : 2;
    // Delayed until the focus event has been handled, so the dialog does not open in the middle of
    // the focus change. The property number is copied into the lambda, and the event itself still
    // goes on to the base class.
    AfterEvent(this, [this, prop] { EditFormula(prop); });
  }
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGFRM_QXChartXYSeriesParameters::EditFormula(int PropID) {
  TGClass_QXChartXYSeriesParameters* p = Parameters();
  if (InSetup() || !p) return;
  TQuarloButtonEdit* edit = PropID == 1 ? EDXAxis : EDYAxis;
  // Read from the property and not from the edit, so the dialog starts from the stored formula.
  QString formula = PropID == 1 ? p->XFormula() : p->YFormula();
  const QString caption = ResStrColon(QX_Parameter) + u' ' + ResStr(PropID == 1 ? QX_XAxis : QX_YAxis);
  if (EditMakroFormula(p, PropID, caption, tedmt_formel, formula, GetCenterPos())) {
    {
      const TFrameSetup setup(FInSetup);
      edit->setText(formula);
    }
    // The dialog has returned OK here. The setter gets the text as the edit now holds it, so
    // display and property agree.
    if (PropID == 1) p->SetXFormula(edit->text());
    else p->SetYFormula(edit->text());
    PropertyChange(PCC_Pictures);
  }
  // If the edit kept the focus, clicking it again would bring no new focus event and the editor
  // would not open a second time.
  SetFocusToTreeView();
}
