/*
 * Provides two property frames for a data series: one edits the data parameter with its formula,
 * query, depth fields, sample filter and object number, the other the angle of the symbols. Both
 * load their property in SetupEdits with FInSetup set, and their change handlers return during
 * setup or without a property. The query and depth dialogs write the chosen text into their box,
 * whose textChanged handler then does the storing; the formula dialogs store directly. In the
 * parameter frame, SetStatus enables the groups that suit the data source.
 */
#include "frames/elements/FRM_DataSeqFrames.h"

#include "base/Quarlo.ScaledRound.h"
#include "base/Quarlo.Text.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "graphics/dataseq/TG_DataSeq.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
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
#include "ui/QuarloImages.h"

namespace {
constexpr quint16 QX_Parameter = 3050, QX_OptionalFormula = 4616, QX_Sample = 4223, QX_ObjectFrameQuery = 5883,
                  QX_Queries = 2991, QX_DepthColumn = 2240, QX_EndDepth = 5824, QX_StartDepth = 5822,
                  QX_IntervalPoint = 5660, QX_TopReference = 7863, QX_Center = 5056, QX_BottomReference = 7864,
                  QX_SedimentSample = 3185, QX_SampleTypes = 1171, QX_Include = 2723, QX_Exclude = 2724,
                  QX_InField = 3231, QX_MultiObjectFrame = 2998, QX_ObjectNumber = 3316, QX_Automatic = 1038;
constexpr quint16 QX_AngleHint = 8207, QX_DefineZero = 4911, QX_RotationDirection = 5041, QX_Clockwise = 8160,
                  QX_Counterclockwise = 8209;
// Change codes for PropertyChange: an angle title typed by hand posts PCC_Layout, the other edits
// here post PCC_Pictures.
constexpr quint16 PCC_Layout = 202, PCC_Pictures = 203;
constexpr int kDataSeqSerieID = 131;
constexpr int kQueryImage = 90;
constexpr int kSampleRegisterTable = 9;
constexpr int W = 420, Margin = 8, EditX = 180;

// The leading space parts the sample from the colon of the label it is appended to.
const QString kFormulaSample = QStringLiteral(" $PARAM$ * 1.5");

// Stored value of the interval point for a list item, and back: top 2, centre 1, bottom 0.
quint8 IntervalPointOfItem(int Item) { return Item == 0 ? 2 : Item == 1 ? 1 : 0; }
// Values outside the table fall to the last case: a stored 5 shows item 2, and an index of -1, no
// selection, is stored as 0. A valid value survives the round trip: 2 gives item 0, which gives 2
// again.
int ItemOfIntervalPoint(quint8 Point) { return Point == 2 ? 0 : Point == 1 ? 1 : 2; }

// The location behind a data object of an element (a loaded object or the object itself).
TGClass_QuarloObject* LocationOf(TG_Quarlo* DataObject) {
  if (auto* loaded = QuarloDynCast<TGClass_LoadedQuarloObject>(DataObject)) return loaded->LoadedObject;
  return QuarloDynCast<TGClass_QuarloObject>(DataObject);
}
}  // namespace

QString DataSeqFormulaDialogLabel() {
  return ResStr(QX_OptionalFormula) + QStringLiteral("; ") + ResStrColon(QX_Sample) + kFormulaSample;
}

// --- the data parameter ----------------------------------------------------------------------

TGFRM_DataSeqParam::TGFRM_DataSeqParam(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 406);
  // Inner widths: a group takes 420 - 2 * 8 = 404, and an edit in its right column 404 - 180 - 8 =
  // 216.
  const int gw = W - 2 * Margin, ew = gw - EditX - Margin;
  GBParam = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBParam"), Margin, 4, gw, 178);
  GBParam->setTitle(ResStr(QX_Parameter));
  Leg1 = FrameControl<TQuarloImage>(GBParam, QStringLiteral("Leg1"), 10, 24, 16, 16);
  EDParam = FrameControl<TQuarloButtonEdit>(GBParam, QStringLiteral("EDParam"), 32, 21, gw - 32 - Margin, 22);
  LBF1 = FrameLabel(GBParam, QStringLiteral("LBF1"), ResStrColon(QX_OptionalFormula), 10, 52);
  LBF2 = FrameLabel(GBParam, QStringLiteral("LBF2"), ResStrColon(QX_Sample) + kFormulaSample, EditX, 52);
  EDFormel = FrameControl<TQuarloButtonEdit>(GBParam, QStringLiteral("EDFormel"), 10, 70, gw - 10 - Margin, 22);
  EDFormel->setReadOnly(true);
  LBA = FrameLabel(GBParam, QStringLiteral("LBA"), ResStrColon(QX_ObjectFrameQuery), 10, 102);
  EDQuery = FrameControl<TQuarloButtonEdit>(GBParam, QStringLiteral("EDQuery"), EditX, 98, ew, 22);
  LBT = FrameLabel(GBParam, QStringLiteral("LBT"), ResStrColon(QX_DepthColumn) + u' ' + ResStr(QX_EndDepth), 10, 128);
  EDDepthField = FrameControl<TQuarloButtonEdit>(GBParam, QStringLiteral("EDDepthField"), EditX, 124, ew, 22);
  lbl_INVZBEG = FrameLabel(GBParam, QStringLiteral("lbl_INVZBEG"),
                           ResStrColon(QX_DepthColumn) + u' ' + ResStr(QX_StartDepth), 10, 154);
  tbx_INVZBEG = FrameControl<TQuarloButtonEdit>(GBParam, QStringLiteral("tbx_INVZBEG"), EditX, 150, ew, 22);

  grp_Points = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("grp_Points"), Margin, 186, gw, 50);
  grp_Points->setTitle(ResStrColon(QX_IntervalPoint));
  IntvType = FrameControl<TQuarloComboBox>(grp_Points, QStringLiteral("IntvType"), 10, 20, 200, 22);
  // IntervalPointOfItem and ItemOfIntervalPoint count on this order of the items: top, centre,
  // bottom.
  IntvType->addItems({ResStr(QX_TopReference), ResStr(QX_Center), ResStr(QX_BottomReference)});

  GBSed = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBSed"), Margin, 240, gw, 106);
  GBSed->setTitle(ResStr(QX_SedimentSample));
  LBArt = FrameLabel(GBSed, QStringLiteral("LBArt"), ResStrColon(QX_SampleTypes), 10, 24);
  EDArten = FrameControl<TQuarloEdit>(GBSed, QStringLiteral("EDArten"), EditX, 20, ew, 22);
  EDArten->setMaxLength(255);
  RBInc = FrameControl<TQuarloRadioButton>(GBSed, QStringLiteral("RBInc"), EditX, 48, 110, 20);
  RBInc->setText(ResStr(QX_Include));
  RBEx = FrameControl<TQuarloRadioButton>(GBSed, QStringLiteral("RBEx"), EditX + 115, 48, 110, 20);
  RBEx->setText(ResStr(QX_Exclude));
  LBField = FrameLabel(GBSed, QStringLiteral("LBField"), ResStrColon(QX_InField), 10, 78);
  CBFields = FrameControl<TQuarloComboBox>(GBSed, QStringLiteral("CBFields"), EditX, 74, ew, 22);
  // Editable, so a field outside the offered list can be typed, and the stored one shown even when
  // no list could be filled.
  CBFields->setEditable(true);

  GBMultiFrame = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBMultiFrame"), Margin, 350, gw, 52);
  GBMultiFrame->setTitle(ResStr(QX_MultiObjectFrame));
  LBIndex = FrameLabel(GBMultiFrame, QStringLiteral("LBIndex"), ResStrColon(QX_ObjectNumber), 10, 24);
  EDIndex = FrameControl<TQuarloSpinEdit>(GBMultiFrame, QStringLiteral("EDIndex"), EditX + 60, 20, 80, 22);
  EDIndex->SetMinValue(0);
  // Stays below 65535, the largest value of the quint16 that EDIndexChange rounds into.
  EDIndex->SetMaxValue(65000);
  AdjustToFramePanel();

  EDParam->OnButtonClick = [this](QWidget*) { ChooseParam(); };
  EDFormel->OnButtonClick = [this](QWidget*) { EDFormelEnter(); };
  EDQuery->OnButtonClick = [this](QWidget*) { EDQueryButtonClick(); };
  // 10 and 13 are property numbers: DepthButtonClick passes them to the formula editor and picks
  // the field by them.
  EDDepthField->OnButtonClick = [this](QWidget*) { DepthButtonClick(10, EDDepthField); };
  tbx_INVZBEG->OnButtonClick = [this](QWidget*) { DepthButtonClick(13, tbx_INVZBEG); };
  QuarloConnect(EDParam, &QLineEdit::textChanged, this, [this] { EDParamChange(); });
  QuarloConnect(EDQuery, &QLineEdit::textChanged, this, [this] { EDQueryChange(); });
  QuarloConnect(EDDepthField, &QLineEdit::textChanged, this, [this] { EDDepthFieldChange(); });
  QuarloConnect(tbx_INVZBEG, &QLineEdit::textChanged, this, [this] { tbx_INVZBEGChange(); });
  QuarloConnect(EDArten, &QLineEdit::textChanged, this, [this] { EDArtenChange(); });
  QuarloConnect(RBInc, &QRadioButton::clicked, this, [this] { RBIncClick(); });
  QuarloConnect(RBEx, &QRadioButton::clicked, this, [this] { RBIncClick(); });
  QuarloConnect(IntvType, &QComboBox::activated, this, [this] { IntvTypeChange(); });
  // currentTextChanged covers both typing and picking, but it also fires while FillFieldCB clears
  // and fills the list, hence the setup guard there.
  QuarloConnect(CBFields, &QComboBox::currentTextChanged, this, [this] { CBFieldsChange(); });
  QuarloConnect(EDIndex, &TQuarloSpinEdit::UserChanged, this, [this] { EDIndexChange(); });
}

// Shown in place of an empty parameter name. EDParamChange turns it back into an empty name, so
// the translated word does not reach the stored property.
QString TGFRM_DataSeqParam::AutomaticText() { return u'(' + ResStr(QX_Automatic) + u')'; }

TGClass_DataSeqParam* TGFRM_DataSeqParam::Param() const { return QuarloDynCast<TGClass_DataSeqParam>(FPropQuarlo); }

// GraphicElementar is cached per property and cleared with a null one. SetupEdits, FillFieldCB and
// SetObjektHint read the cached element, so a new property has to come in through this method.
void TGFRM_DataSeqParam::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  GraphicElementar = AProperty ? QuarloDynCast<TGClass_GraphicElementar>(AProperty->GetParentGraphicElementar())
                               : nullptr;
}

void TGFRM_DataSeqParam::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_DataSeqParam* p = Param();
  if (!p) return;
  // Covers the rest of the method: the boxes report setText as a change, and without the guard
  // loading would store the values back and post changes.
  const TFrameSetup setup(FInSetup);
  SetParamName();
  EDFormel->setText(p->Formel());
  SetupTableListEntry(p->QueryName(), kQueryImage, EDQuery, nullptr, 1, {});
  EDDepthField->setText(p->DepthFieldName());
  tbx_INVZBEG->setText(p->INVZBEGFieldName());
  EDArten->setText(p->Probenarten());
  (p->ProbenartenExl() ? RBEx : RBInc)->setChecked(true);
  FillFieldCB();
  IntvType->setCurrentIndex(ItemOfIntervalPoint(p->PunktDarstellung()));
  const bool multi = GraphicElementar && GraphicElementar->INFO_IsPartOfMFrame();
  for (QWidget* w : {static_cast<QWidget*>(GBMultiFrame), static_cast<QWidget*>(LBIndex),
                     static_cast<QWidget*>(EDIndex)})
    w->setEnabled(multi);
  if (multi) EDIndex->SetValue(p->MFrameObjIndex());
  SetObjektHint();
  SetStatus();
}

void TGFRM_DataSeqParam::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDParam->setText(QStringLiteral("Cone Resistance"));
  RBInc->setChecked(true);
  LBIndex->setEnabled(false);
  EDIndex->setEnabled(false);
}

// Shows the name and the source icon. Called in setup it stores nothing; called from ChooseParam,
// a changed text runs EDParamChange. The icon is set last, so it reflects the source after that
// handler has stored the name.
void TGFRM_DataSeqParam::SetParamName() {
  TGClass_DataSeqParam* p = Param();
  if (!p) return;
  Leg1->clear();
  EDParam->setText(p->ParamName().isEmpty() ? AutomaticText() : p->ParamName());
  Leg1->SetImageFromImageList(PropertyImages, p->DataSequenceSourceImage());
}

// Enables the groups that apply to the data source. dsqsource_DataSequence leaves all three parts
// off; dsqsource_Samples turns on interval point and sample filter; dsqsource_MESSamples turns on
// those and the depth fields; another source gets interval point and depth fields. Call it after a
// change that can alter the source, as EDParamChange and EDQueryChange do.
void TGFRM_DataSeqParam::SetStatus() {
  TGClass_DataSeqParam* p = Param();
  if (!p) return;
  const TSV_DataSequenceSource source = p->DataSequenceSource();
  const bool points = source != dsqsource_DataSequence;
  const bool depths = source != dsqsource_DataSequence && source != dsqsource_Samples;
  const bool samples = source == dsqsource_Samples || source == dsqsource_MESSamples;
  grp_Points->setEnabled(points);
  IntvType->setEnabled(points);
  for (QWidget* w : {static_cast<QWidget*>(LBT), static_cast<QWidget*>(lbl_INVZBEG),
                     static_cast<QWidget*>(EDDepthField), static_cast<QWidget*>(tbx_INVZBEG)})
    w->setEnabled(depths);
  for (QWidget* w : {static_cast<QWidget*>(GBSed), static_cast<QWidget*>(LBArt), static_cast<QWidget*>(EDArten),
                     static_cast<QWidget*>(LBField), static_cast<QWidget*>(CBFields), static_cast<QWidget*>(RBInc),
                     static_cast<QWidget*>(RBEx)})
    w->setEnabled(samples);
}

// Offers the field names of the object that the stored number selects, and shows the chosen or
// default field. EDIndexChange calls it again, since another object can have other fields.
void TGFRM_DataSeqParam::FillFieldCB() {
  TGClass_DataSeqParam* p = Param();
  if (!p) return;
  // Filling the list never counts as the user's choice of a field.
  const TFrameSetup setup(FInSetup);
  CBFields->clear();
  // The stored number is lowered by one for the lookup: 3 asks for index 2, and 0 for -1. The cast
  // makes the subtraction signed.
  TGClass_QuarloObject* location =
      GraphicElementar ? LocationOf(GraphicElementar->DATA_GetObject(qint32(p->MFrameObjIndex()) - 1)) : nullptr;
  if (location) {
    QStringList names;
    // The call fills names and returns the default field, which CBFieldsChange needs later to
    // recognise the default.
    DefPrbSignField = location->TABLES_GetINVTabFieldNames(kSampleRegisterTable, names, LtoBit(lbtvo_FieldNames), 5);
    CBFields->addItems(names);
  }
  // An empty stored field means the default, so the default's name is displayed instead of a
  // blank.
  CBFields->setCurrentText(!p->ProbenartenField().isEmpty() ? p->ProbenartenField() : DefPrbSignField);
}

void TGFRM_DataSeqParam::SetObjektHint() {
  TGClass_DataSeqParam* p = Param();
  const QString hint =
      GraphicElementar && p ? GraphicElementar->DATA_GetFrameObjectNameHint(p->MFrameObjIndex()) : QString();
  EDIndex->setToolTip(hint);
  GBMultiFrame->setToolTip(hint);
}

// Runs for typed text and for text set by ChooseParam. The name can affect the data source and the
// caption of the series, so the series node, the enabled groups and the child nodes are refreshed
// after storing and before the change is posted.
void TGFRM_DataSeqParam::EDParamChange() {
  TGClass_DataSeqParam* p = Param();
  if (InSetup() || !p) return;
  const QString text = EDParam->text().trimmed();
  p->SetParamName(text != AutomaticText() ? text : QString());
  if (TG_Quarlo* serie = p->GetParentClass(kDataSeqSerieID)) serie->TreeViewUI_RefreshNodeName();
  SetStatus();
  p->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_Pictures);
}

// ParamFromQuery decides the editor: the formula editor when the parameter comes from a query,
// otherwise the parameter editor. Both work on the local copy, so a cancelled dialog leaves the
// parameter untouched.
void TGFRM_DataSeqParam::ChooseParam() {
  TGClass_DataSeqParam* p = Param();
  if (!p) return;
  QString text = p->ParamName();
  const bool ok = p->ParamFromQuery()
                      ? EditMakroFormula(p, 1, ResStr(QX_Parameter), tedmt_simpleparam, text, GetCenterPos())
                      : EditMakroSndParameter(p, 1, ResStr(QX_Parameter), text, GetCenterPos());
  if (!ok) return;
  p->SetParamName(text);
  // The new text in the box runs EDParamChange, which stores it again and posts the change.
  SetParamName();
}

void TGFRM_DataSeqParam::EDFormelEnter() {
  TGClass_DataSeqParam* p = Param();
  if (InSetup() || !p) return;
  // The dialog edits a copy; cancelling it or leaving the text unchanged ends the method without a
  // post. The box is then filled from the stored formula, so it shows the trimmed text.
  QString formula = p->Formel();
  if (!ExecuteStringDialog(formula, DataSeqFormulaDialogLabel(), false, EDFormel->mapToGlobal(QPoint(0, 0)), 0))
    return;
  if (formula == p->Formel()) return;
  p->SetFormel(formula.trimmed());
  EDFormel->setText(p->Formel());
  PropertyChange(PCC_Pictures);
}

void TGFRM_DataSeqParam::EDQueryButtonClick() {
  TGClass_DataSeqParam* p = Param();
  if (InSetup() || !p) return;
  QString table = p->QueryName();
  if (!ExecuteSelectTableDialog(p, 9, kQueryImage, {}, ResStr(QX_ObjectFrameQuery), ResStr(QX_Queries), table,
                                GetCenterPos()))
    return;
  // Nothing is stored here: a new box text runs EDQueryChange, which stores the query.
  SetTableListEntry(table, EDQuery, nullptr);
}

void TGFRM_DataSeqParam::EDQueryChange() {
  TGClass_DataSeqParam* p = Param();
  if (InSetup() || !p) return;
  // The box text carries the query name in square brackets, and the last pair counts: "Layers
  // [Q7]" stores "Q7".
  p->SetQueryName(ExtractLastBracketed(EDQuery->text(), u'[', u']'));
  SetStatus();
  PropertyChange(PCC_Pictures);
}

// Shared by both depth boxes; PropID 10 means the depth field, another number the start depth
// field. Setting the box text hands the storing to the box's own handler, so this method must not
// set the setup flag.
void TGFRM_DataSeqParam::DepthButtonClick(int PropID, TQuarloButtonEdit* Box) {
  TGClass_DataSeqParam* p = Param();
  if (InSetup() || !p) return;
  QString field = PropID == 10 ? p->DepthFieldName() : p->INVZBEGFieldName();
  if (!EditMakroFormula(p, PropID, ResStr(QX_DepthColumn), tedmt_simpleparam, field, GetCenterPos())) return;
  Box->setText(TGClass_DataSeqParam::RemoveKennung(field));
}

void TGFRM_DataSeqParam::EDDepthFieldChange() {
  TGClass_DataSeqParam* p = Param();
  if (InSetup() || !p) return;
  p->SetDepthFieldName(EDDepthField->text());
  PropertyChange(PCC_Pictures);
}

void TGFRM_DataSeqParam::tbx_INVZBEGChange() {
  TGClass_DataSeqParam* p = Param();
  if (InSetup() || !p) return;
  p->SetINVZBEGFieldName(tbx_INVZBEG->text());
  PropertyChange(PCC_Pictures);
}

void TGFRM_DataSeqParam::EDArtenChange() {
  TGClass_DataSeqParam* p = Param();
  if (InSetup() || !p) return;
  p->SetProbenarten(EDArten->text());
  PropertyChange(PCC_Pictures);
}

// Serves both buttons, which exclude each other, so reading RBEx is enough.
void TGFRM_DataSeqParam::RBIncClick() {
  TGClass_DataSeqParam* p = Param();
  if (InSetup() || !p) return;
  p->SetProbenartenExl(RBEx->isChecked());
  PropertyChange(PCC_Pictures);
}

void TGFRM_DataSeqParam::IntvTypeChange() {
  TGClass_DataSeqParam* p = Param();
  if (InSetup() || !p) return;
  p->SetPunktDarstellung(IntervalPointOfItem(IntvType->currentIndex()));
  PropertyChange(PCC_Pictures);
}

void TGFRM_DataSeqParam::CBFieldsChange() {
  TGClass_DataSeqParam* p = Param();
  if (InSetup() || !p) return;
  const QString text = CBFields->currentText();
  // Reverse of FillFieldCB: the default's name is stored as an empty string, whatever its case, so
  // the parameter keeps following the default when another object has a different one. Other text
  // is stored as typed.
  p->SetProbenartenField(text.compare(DefPrbSignField, Qt::CaseInsensitive) == 0 ? QString() : text);
  PropertyChange(PCC_Pictures);
}

void TGFRM_DataSeqParam::EDIndexChange() {
  TGClass_DataSeqParam* p = Param();
  if (InSetup() || !p) return;
  // Stored first, because the hint and the field list read the number back from the parameter.
  p->SetMFrameObjIndex(RoundScaled<quint16>(EDIndex->Value(), 1));
  SetObjektHint();
  FillFieldCB();
  PropertyChange(PCC_Pictures);
}

// --- the symbol angle of a serie ---------------------------------------------------------------

TGfrm_DataSeqAngleParam::TGfrm_DataSeqAngleParam(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 200);
  LBHint = FrameLabel(FramePanel, QStringLiteral("LBHint"), ResStr(QX_AngleHint), Margin, 4);
  LBHint->setWordWrap(true);
  LBHint->setGeometry(Margin, 4, W - 2 * Margin, 34);
  Lab_Formula = FrameLabel(FramePanel, QStringLiteral("Lab_Formula"), ResStrColon(QX_Parameter), Margin, 46);
  tbx_Param = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("tbx_Param"), 150, 42, W - 150 - Margin, 22);
  lbl_Formula2 = FrameLabel(FramePanel, QStringLiteral("lbl_Formula2"), ResStrColon(QX_OptionalFormula), Margin, 74);
  lbl_Formula1 = FrameLabel(FramePanel, QStringLiteral("lbl_Formula1"), ResStrColon(QX_Sample) + kFormulaSample,
                            150, 74);
  tbx_Formula = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("tbx_Formula"), 150, 90, W - 150 - Margin, 22);
  LB_DefineZero = FrameLabel(FramePanel, QStringLiteral("LB_DefineZero"), ResStr(QX_DefineZero), Margin, 124);
  ED_ZeroPos = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("ED_ZeroPos"), 150, 120, 80, 22);
  ED_ZeroPos->SetMinValue(0);
  // 0 to 359 covers one full turn in whole steps; 360 would be the same position as 0.
  ED_ZeroPos->SetMaxValue(359);
  ED_ZeroPos->SetIncrement(1);
  Group_Direction = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("Group_Direction"), Margin, 150,
                                                  W - 2 * Margin, 46);
  Group_Direction->setTitle(ResStr(QX_RotationDirection));
  RB_Positiv = FrameControl<TQuarloRadioButton>(Group_Direction, QStringLiteral("RB_Positiv"), 10, 20, 170, 20);
  RB_Positiv->setText(ResStr(QX_Clockwise));
  RB_Negativ = FrameControl<TQuarloRadioButton>(Group_Direction, QStringLiteral("RB_Negativ"), 190, 20, 190, 20);
  RB_Negativ->setText(ResStr(QX_Counterclockwise));
  AdjustToFramePanel();
  tbx_Param->OnButtonClick = [this](QWidget*) { tbx_ParamButtonClick(); };
  QuarloConnect(tbx_Param, &QLineEdit::textChanged, this, [this] { tbx_ParamChange(); });
  QuarloConnect(tbx_Formula, &QLineEdit::textChanged, this, [this] { tbx_FormulaChange(); });
  QuarloConnect(ED_ZeroPos, &TQuarloSpinEdit::UserChanged, this, [this] { ED_ZeroPosChange(); });
  QuarloConnect(RB_Positiv, &QRadioButton::clicked, this, [this] { RB_PositivClick(); });
  QuarloConnect(RB_Negativ, &QRadioButton::clicked, this, [this] { RB_NegativClick(); });
}

TGClass_AngleParam* TGfrm_DataSeqAngleParam::AngleParam() const {
  return QuarloDynCast<TGClass_AngleParam>(FPropQuarlo);
}

void TGfrm_DataSeqAngleParam::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_AngleParam* a = AngleParam();
  if (!a) return;
  // Needed before the texts are set: tbx_FormulaChange would otherwise open its dialog while the
  // frame loads.
  const TFrameSetup setup(FInSetup);
  tbx_Param->setText(a->Title());
  tbx_Formula->setText(a->Formula());
  ED_ZeroPos->SetValue(a->ZeroPosition());
  (a->Direction() == rot_negativ ? RB_Negativ : RB_Positiv)->setChecked(true);
}

void TGfrm_DataSeqAngleParam::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // The guard keeps the sample parameter from becoming the title of an attached property.
  const TFrameSetup setup(FInSetup);
  tbx_Param->setText(QStringLiteral("$WDS:WINDDIR$"));
  ED_ZeroPos->SetValue(270);
}

void TGfrm_DataSeqAngleParam::tbx_ParamChange() {
  TGClass_AngleParam* a = AngleParam();
  if (InSetup() || !a) return;
  a->SetTitle(tbx_Param->text());
  PropertyChange(PCC_Layout);
}

void TGfrm_DataSeqAngleParam::tbx_ParamButtonClick() {
  TGClass_AngleParam* a = AngleParam();
  if (InSetup() || !a) return;
  QString text = a->Formula();
  if (EditMakroSndParameter(a, 1, ResStrColon(QX_Parameter) + u' ' + a->GetUserClassName(), text, GetCenterPos())) {
    // The setup flag stops tbx_ParamChange from running on setText, so the title is stored by hand
    // and one PCC_Pictures change is posted in place of PCC_Layout.
    const TFrameSetup setup(FInSetup);
    tbx_Param->setText(text);
    a->SetTitle(tbx_Param->text());
    PropertyChange(PCC_Pictures);
  }
  SetFocusToTreeView();
}

// A change of the text by the user opens the dialog, which starts from the stored formula and not
// from what was typed.
void TGfrm_DataSeqAngleParam::tbx_FormulaChange() {
  TGClass_AngleParam* a = AngleParam();
  if (InSetup() || !a) return;
  QString formula = a->Formula();
  const bool ok = ExecuteStringDialog(formula, DataSeqFormulaDialogLabel(), false,
                                      tbx_Formula->mapToGlobal(QPoint(0, 0)), 0);
  // Set after the dialog and before the box is refilled; otherwise a setText below that changes
  // the text would call this handler again and reopen the dialog.
  const TFrameSetup setup(FInSetup);
  if (ok && formula != a->Formula()) {
    a->SetFormula(formula.trimmed());
    tbx_Formula->setText(a->Formula());
    PropertyChange(PCC_Pictures);
  } else {
    // The typed text is no formula of its own: the box shows the stored one again.
    tbx_Formula->setText(a->Formula());
  }
}

void TGfrm_DataSeqAngleParam::ED_ZeroPosChange() {
  TGClass_AngleParam* a = AngleParam();
  if (InSetup() || !a) return;
  // The checked value is rounded to a whole number for the quint16 property.
  a->SetZeroPosition(RoundScaled<quint16>(ED_ZeroPos->CheckedValue(), 1));
  PropertyChange(PCC_Pictures);
}

// clicked comes from the user, not from setChecked in SetupEdits, so loading a direction posts
// nothing. Clicking the checked button again does post a change.
void TGfrm_DataSeqAngleParam::RB_PositivClick() {
  TGClass_AngleParam* a = AngleParam();
  if (InSetup() || !a) return;
  a->SetDirection(rot_positiv);
  PropertyChange(PCC_Pictures);
}

void TGfrm_DataSeqAngleParam::RB_NegativClick() {
  TGClass_AngleParam* a = AngleParam();
  if (InSetup() || !a) return;
  a->SetDirection(rot_negativ);
  PropertyChange(PCC_Pictures);
}
