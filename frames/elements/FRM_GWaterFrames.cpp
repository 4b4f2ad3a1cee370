/*
 * Builds the frames that edit the data source, graphic options and texts of a groundwater column,
 * along with two helpers that fill a source list and label its current entry. Constructors create
 * and connect the controls, SetPropertyClassObject hands over the edited object, SetupEdits copies
 * its values into the controls, and change handlers write a value back before they post a change
 * code. The object is reached through a checked cast of FPropQuarlo, so handlers do nothing when
 * it is missing or of another class. TFrameSetup marks the time of filling through FInSetup, and
 * handlers return early while InSetup() holds.
 */
#include "frames/elements/FRM_GWaterFrames.h"

#include "base/Quarlo.ScaledRound.h"
#include "frames/elements/FRM_FontFrames.h"
#include "frames/elements/FRM_LogFrames.h"
#include "frames/elements/FRM_LogLayerFrames.h"
#include "graphics/columns/groundwater/TG_GWater.h"
#include "graphics/elements/TG_ElementDataTypes.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_LayerTable = 1151, QX_Current = 3134, QX_MultiObjectFrame = 2998, QX_ObjectNumber = 3374,
                  QX_Automatic = 1038, QX_DataPresentation = 1127, QX_ShowInLegend = 1811, QX_Symbol = 1061,
                  QX_DrawSymbol = 4696, QX_ColorFromDictionary = 1185, QX_Tags = 1167, QX_DrawTag = 1207,
                  QX_TagLinesRight = 5315, QX_Text = 1118, QX_ScaleWidth = 1402, QX_ShowText = 1129,
                  QX_ShowDepth = 10585, QX_ToDatum = 1131, QX_DepthAndAbsolute = 10584, QX_AdjustInclination = 5819,
                  QX_DecimalPoints = 1226, QX_SpecialText = 1232, QX_Font = 1022;
// Passed to PropertyChange after the new value is stored, so whoever reacts to the code already
// finds it in the object.
constexpr quint16 PCC_Redraw = 201, PCC_Layout = 202, PCC_Pictures = 203;
// Widths are derived from W: the source list, for instance, starts at 120 and gets 420 - 120 - 8 =
// 292.
constexpr int W = 420, Margin = 8;

// The width makes every box end at W - 3 * Margin = 396 whatever its X, so indented boxes share
// one right edge. Inside a group box of width 404 that leaves 8 free.
TQuarloCheckBox* OptionBox(QWidget* Parent, const QString& Name, const QString& Text, int X, int Y) {
  auto* c = FrameControl<TQuarloCheckBox>(Parent, Name, X, Y, W - X - 3 * Margin, 20);
  c->setText(Text);
  return c;
}
}  // namespace

// The element supplies both the entries and the index that belongs to Key. Without an element the
// list ends up empty. Clearing and adding change the current text, so a caller whose list is
// connected to a handler must hold its setup guard meanwhile.
void FillLogSourceList(TGClass_GraphicElementar* Element, TQuarloComboBox* List, const QString& Key,
                       bool WithDescriptionTypes, bool WithGWaterCalculations) {
  List->clear();
  if (!Element) return;
  TTableNameChoice choice;
  Element->SetLogDataTabName(choice, Key, WithDescriptionTypes, WithGWaterCalculations);
  for (int i = 0; i < choice.Items.Count(); ++i) List->addItem(choice.Items[i]);
  // Set after the loop because Qt makes the first entry added to an empty list current by itself;
  // an index of -1 leaves nothing selected.
  List->setCurrentIndex(choice.ItemIndex);
}

// Goes the opposite way to FillLogSourceList: the choice is rebuilt from what the list shows now
// and the element turns it into a label. Text is passed besides the index because in an editable
// list the typed text need not match an entry.
QString LogSourceLabel(TGClass_GraphicElementar* Element, const TQuarloComboBox* List, const QString& Key) {
  if (!Element) return {};
  TTableNameChoice choice;
  for (int i = 0; i < List->count(); ++i) choice.Items.Add(List->itemText(i));
  choice.ItemIndex = List->currentIndex();
  choice.Text = List->currentText();
  return Element->GetLogDataTabName(choice, Key);
}

// --- data source ---------------------------------------------------------------------------------

TGFRM_GWaterDataSource::TGFRM_GWaterDataSource(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 136);
  LBTab = FrameLabel(FramePanel, QStringLiteral("LBTab"), ResStrColon(QX_LayerTable), Margin, 12);
  CBSources = FrameControl<TQuarloComboBox>(FramePanel, QStringLiteral("CBSources"), 120, 8, W - 120 - Margin, 22);
  CBSources->setEditable(true);
  LBAuto = FrameLabel(FramePanel, QStringLiteral("LBAuto"), ResStrColon(QX_Current), Margin, 40);
  LBSelTab = FrameControl<TQuarloLabel>(FramePanel, QStringLiteral("LBSelTab"), 120, 40, W - 120 - Margin, 18);
  GBMultiFrame = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBMultiFrame"), Margin, 66, W - 2 * Margin, 64);
  GBMultiFrame->setTitle(ResStr(QX_MultiObjectFrame));
  LBIndex = FrameLabel(GBMultiFrame, QStringLiteral("LBIndex"), ResStrColon(QX_ObjectNumber), 10, 30);
  EDIndex = FrameControl<TQuarloSpinEdit>(GBMultiFrame, QStringLiteral("EDIndex"), 200, 26, 90, 22);
  // The range 1 to 65000 fits the quint16 in which EDIndexChange stores the number.
  EDIndex->SetMinValue(1);
  EDIndex->SetMaxValue(65000);
  EDIndex->SetIncrement(1);
  AdjustToFramePanel();
  // This signal also reports typed text, which an editable list needs, but it fires on changes
  // made by code as well. CBSourcesChange therefore depends on its InSetup() check.
  QuarloConnect(CBSources, &QComboBox::currentTextChanged, this, [this] { CBSourcesChange(); });
  QuarloConnect(EDIndex, &TQuarloSpinEdit::UserChanged, this, [this] { EDIndexChange(); });
}

TGClass_GWaterSource* TGFRM_GWaterDataSource::Source() const { return QuarloDynCast<TGClass_GWaterSource>(FPropQuarlo); }

// The parent element is looked up here because the list, the label and the multi-frame group all
// ask it; SetupEdits must run after this call to show the right entries.
void TGFRM_GWaterDataSource::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  GraphicElementar = ParentElementOf(AProperty);
}

void TGFRM_GWaterDataSource::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TGClass_GWaterSource* s = Source();
  if (!s) return;
  // Needed before the list is touched: clearing and refilling it fires currentTextChanged, and
  // CBSourcesChange would otherwise store a passing text as the data source.
  const TFrameSetup setup(FInSetup);
  FillLogSourceList(GraphicElementar, CBSources, s->DataSource(), false, true);
  // Called directly since the handler is held off during filling, and after the list is filled
  // because the label is worked out from its entries.
  UpdateSourceLabel();
  EDIndex->SetValue(s->MFrameObjIndex());
  SetupMultiFrameGroup(GraphicElementar, s->MFrameObjIndex(), GBMultiFrame, LBIndex, EDIndex);
}

// Shows sample content instead of an object's values; the guard keeps the sample entry from being
// written into the property.
void TGFRM_GWaterDataSource::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  CBSources->clear();
  CBSources->addItem(u'(' + ResStr(QX_Automatic) + u')');
  LBSelTab->setText(ResStr(QX_Automatic));
}

void TGFRM_GWaterDataSource::UpdateSourceLabel() {
  const TGClass_GWaterSource* s = Source();
  const QString text = s ? LogSourceLabel(GraphicElementar, CBSources, s->DataSource()) : QString();
  LBSelTab->setText(text);
  // The label has a fixed width, so the tooltip gives the whole text where a long name is cut off.
  LBSelTab->setToolTip(text);
}

void TGFRM_GWaterDataSource::CBSourcesChange() {
  TGClass_GWaterSource* s = Source();
  if (InSetup() || !s) return;
  // The list shows display texts while the object keeps a key, hence the conversion. The store
  // comes before UpdateSourceLabel, which reads the key back from the object.
  s->SetDataSource(LogTableEntryKey(CBSources->currentText()));
  UpdateSourceLabel();
  PropertyChange(PCC_Pictures);
}

void TGFRM_GWaterDataSource::EDIndexChange() {
  TGClass_GWaterSource* s = Source();
  if (InSetup() || !s) return;
  s->SetMFrameObjIndex(RoundScaled<quint16>(EDIndex->CheckedValue(), 1));
  // Uses the index as stored, so it has to follow SetMFrameObjIndex.
  SetMultiFrameHint(GraphicElementar, s->MFrameObjIndex(), GBMultiFrame, EDIndex);
  PropertyChange(PCC_Pictures);
}

// --- graphic options -----------------------------------------------------------------------------

TGFRM_GWaterGraphicOptions::TGFRM_GWaterGraphicOptions(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 324);
  LBNorm = FrameLabel(FramePanel, QStringLiteral("LBNorm"), ResStrColon(QX_DataPresentation), Margin, 12);
  CBL_TRC = FrameControl<TQuarloComboBox>(FramePanel, QStringLiteral("CBL_TRC"), 150, 8, W - 150 - Margin, 22);
  CBLegend = OptionBox(FramePanel, QStringLiteral("CBLegend"), ResStr(QX_ShowInLegend), Margin, 40);
  const int gw = W - 2 * Margin;
  GBSymb = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBSymb"), Margin, 68, gw, 70);
  GBSymb->setTitle(ResStr(QX_Symbol));
  CBSymbol = OptionBox(GBSymb, QStringLiteral("CBSymbol"), ResStr(QX_DrawSymbol), 10, 22);
  CBSymDic = OptionBox(GBSymb, QStringLiteral("CBSymDic"), ResStr(QX_ColorFromDictionary), 10, 44);
  GBTicks = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBTicks"), Margin, 142, gw, 92);
  GBTicks->setTitle(ResStr(QX_Tags));
  CBTicks = OptionBox(GBTicks, QStringLiteral("CBTicks"), ResStr(QX_DrawTag), 10, 22);
  CBTicksDic = OptionBox(GBTicks, QStringLiteral("CBTicksDic"), ResStr(QX_ColorFromDictionary), 10, 44);
  cbx_DrawToLeft = OptionBox(GBTicks, QStringLiteral("cbx_DrawToLeft"), ResStr(QX_TagLinesRight), 10, 66);
  GBTxt = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBTxt"), Margin, 238, gw, 48);
  GBTxt->setTitle(ResStr(QX_Text));
  CBTxtDic = OptionBox(GBTxt, QStringLiteral("CBTxtDic"), ResStr(QX_ColorFromDictionary), 10, 22);
  CBAutoXWide = OptionBox(FramePanel, QStringLiteral("CBAutoXWide"), ResStr(QX_ScaleWidth), Margin, 296);
  AdjustToFramePanel();
  // Ties each box to the property number it writes and the code it posts. The numbers must agree
  // with the table in SetupEdits, or a box would show one property and change another.
  const struct {
    TQuarloCheckBox* Box;
    int PropID;
    quint16 Code;
  } binds[] = {{CBLegend, 11, PCC_Redraw},       {CBSymbol, 5, PCC_Redraw},   {CBSymDic, 7, PCC_Redraw},
               {CBTicks, 1, PCC_Redraw},         {CBTicksDic, 8, PCC_Redraw}, {cbx_DrawToLeft, 6, PCC_Pictures},
               {CBTxtDic, 9, PCC_Redraw},        {CBAutoXWide, 2, PCC_Pictures}};
  // The entry is captured by copy because the table is local to the constructor and gone when a
  // click arrives. Qt emits clicked for user action but not for setChecked, so filling does not
  // trigger it.
  for (const auto& b : binds)
    QuarloConnect(b.Box, &QCheckBox::clicked, this, [this, b] { CheckClick(b.Box, b.PropID, b.Code); });
  // Unlike currentTextChanged, activated comes only from a choice by the user, even when the same
  // entry is picked again.
  QuarloConnect(CBL_TRC, &QComboBox::activated, this, [this] { CBL_TRCChange(); });
}

TGClass_GWaterGraphicOptions* TGFRM_GWaterGraphicOptions::Options() const {
  return QuarloDynCast<TGClass_GWaterGraphicOptions>(FPropQuarlo);
}

void TGFRM_GWaterGraphicOptions::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TGClass_GWaterGraphicOptions* o = Options();
  if (!o) return;
  const TFrameSetup setup(FInSetup);
  FillSymbolStandardList(CBL_TRC, o->Language());
  const struct {
    TQuarloCheckBox* Box;
    int PropID;
  } binds[] = {{CBLegend, 11}, {CBSymbol, 5}, {CBSymDic, 7}, {CBTicks, 1},
               {CBTicksDic, 8}, {cbx_DrawToLeft, 6}, {CBTxtDic, 9}, {CBAutoXWide, 2}};
  for (const auto& b : binds) b.Box->setChecked(o->GetPVBoolean(b.PropID));
}

void TGFRM_GWaterGraphicOptions::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  CBTicks->setChecked(true);
  CBAutoXWide->setChecked(true);
}

// Serves all boxes of this frame; Qt has already switched the box when clicked arrives, so
// isChecked gives the new state.
void TGFRM_GWaterGraphicOptions::CheckClick(TQuarloCheckBox* Box, int PropID, quint16 Code) {
  TGClass_GWaterGraphicOptions* o = Options();
  if (InSetup() || !o) return;
  o->SetPVBoolean(PropID, Box->isChecked());
  PropertyChange(Code);
}

void TGFRM_GWaterGraphicOptions::CBL_TRCChange() {
  TGClass_GWaterGraphicOptions* o = Options();
  if (InSetup() || !o) return;
  // Clamped before the cast because quint8 would wrap: an id of 300 becomes 255 instead of 44, and
  // -1 becomes 0 instead of 255.
  o->SetLanguage(quint8(std::clamp(StandardIdOfEntry(CBL_TRC->currentText()), 0, 255)));
  PropertyChange(PCC_Pictures);
}

// --- texts ---------------------------------------------------------------------------------------

TGFRM_GWaterText::TGFRM_GWaterText(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 200);
  // Two indents, 24 and 48: the boxes at x2 depend on CBDepth above them and are enabled by
  // EnableControls.
  const int x1 = Margin + 16, x2 = Margin + 40;
  LBLeftText = FrameLabel(FramePanel, QStringLiteral("LBLeftText"), ResStrColon(QX_ShowText), Margin, 6);
  CBDepth = OptionBox(FramePanel, QStringLiteral("CBDepth"), ResStr(QX_ShowDepth), x1, 26);
  CBDepthAbs = OptionBox(FramePanel, QStringLiteral("CBDepthAbs"), ResStr(QX_ToDatum), x2, 48);
  cbx_DepthAndAbsolute =
      OptionBox(FramePanel, QStringLiteral("cbx_DepthAndAbsolute"), ResStr(QX_DepthAndAbsolute), x2, 70);
  CBAngle = OptionBox(FramePanel, QStringLiteral("CBAngle"), ResStr(QX_AdjustInclination), x2, 92);
  LBKomma = FrameLabel(FramePanel, QStringLiteral("LBKomma"), ResStrColon(QX_DecimalPoints), x1, 120);
  EdKomma = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EdKomma"), 250, 116, 60, 22);
  EdKomma->SetMinValue(0);
  EdKomma->SetMaxValue(5);
  EdKomma->SetIncrement(1);
  EdKomma->setMaxLength(1);
  CBData = OptionBox(FramePanel, QStringLiteral("CBData"), ResStr(QX_SpecialText) + QStringLiteral(" 1"), x1, 146);
  CBDataExt = OptionBox(FramePanel, QStringLiteral("CBDataExt"), ResStr(QX_SpecialText) + QStringLiteral(" 2"), x1, 168);
  BV1 = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("BV1"), 0, 194, W, 2);
  LBFont = FrameLabel(FramePanel, QStringLiteral("LBFont"), ResStrColon(QX_Font), Margin, 200);
  FontFrame = CreateSubFrame<TGFRM_FontBasicOpaque>(FramePanel, QStringLiteral("SubFrameFont"), 0,
                                                    LBFont->y() + LBFont->height() + 2);
  // The height of 200 given at the start is provisional. Only once the font frame exists is its
  // lower end known, so the panel grows to it here, and also in width if the font frame is wider.
  // This has to precede AdjustToFramePanel.
  FramePanel->resize(std::max(FramePanel->width(), FontFrame->x() + FontFrame->width()), FontFrame->BottomEnd());
  BV1->resize(FramePanel->width(), BV1->height());
  AdjustToFramePanel();
  // Property 1 has a second role in CheckClick, where it also switches the dependent boxes.
  // CBAngle alone posts the redraw code; the others post the layout code.
  const struct {
    TQuarloCheckBox* Box;
    int PropID;
    quint16 Code;
  } binds[] = {{CBDepth, 1, PCC_Layout},   {CBDepthAbs, 2, PCC_Layout}, {cbx_DepthAndAbsolute, 8, PCC_Layout},
               {CBAngle, 7, PCC_Redraw},   {CBData, 4, PCC_Layout},     {CBDataExt, 5, PCC_Layout}};
  for (const auto& b : binds)
    QuarloConnect(b.Box, &QCheckBox::clicked, this, [this, b] { CheckClick(b.Box, b.PropID, b.Code); });
  QuarloConnect(EdKomma, &TQuarloSpinEdit::UserChanged, this, [this] { EdKommaChange(); });
}

TGClass_GWaterTextOptions* TGFRM_GWaterText::Options() const {
  return QuarloDynCast<TGClass_GWaterTextOptions>(FPropQuarlo);
}

// The font frame edits the font held by the text options and reports to the same handler as this
// frame. Without options it gets a null property, so it does not keep the font of an earlier
// object.
void TGFRM_GWaterText::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  ParentElementar = ParentElementOf(AProperty);
  TGClass_GWaterTextOptions* o = Options();
  FontFrame->SetPropertyClassObject(o ? o->Schriftart() : nullptr, AParentFrameHandler);
}

bool TGFRM_GWaterText::UsesAngle() const { return ParentElementar && ParentElementar->UseAngleInGraphic(); }

void TGFRM_GWaterText::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  if (const TGClass_GWaterTextOptions* o = Options()) {
    const TFrameSetup setup(FInSetup);
    CBDepth->setChecked(o->DrawDepth());
    CBDepthAbs->setChecked(o->AbsoluteDepth());
    cbx_DepthAndAbsolute->setChecked(o->DepthAndAbsolute());
    // Where the element draws with the borehole angle the texts always follow it.
    CBAngle->setChecked(UsesAngle() || o->UseObjectAngle());
    EdKomma->SetValue(o->Decimals());
    CBData->setChecked(o->DrawData());
    CBDataExt->setChecked(o->DrawDataExt());
  }
  // Outside the condition so that both steps also run without options: the font frame refreshes
  // itself, and EnableControls then disables the three dependent boxes.
  FontFrame->SetupEdits();
  EnableControls();
}

void TGFRM_GWaterText::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  CBDepth->setChecked(true);
  CBData->setChecked(true);
  EdKomma->SetValue(2);
}

// Works from the stored DrawDepth rather than the box, and changes only what can be clicked, not
// the values. With depth on and an element that draws with the angle, the first two boxes are
// enabled while CBAngle stays checked but locked.
void TGFRM_GWaterText::EnableControls() {
  const TGClass_GWaterTextOptions* o = Options();
  const bool depth = o && o->DrawDepth();
  CBDepthAbs->setEnabled(depth);
  cbx_DepthAndAbsolute->setEnabled(depth);
  CBAngle->setEnabled(depth && !UsesAngle());
}

void TGFRM_GWaterText::CheckClick(TQuarloCheckBox* Box, int PropID, quint16 Code) {
  TGClass_GWaterTextOptions* o = Options();
  if (InSetup() || !o) return;
  o->SetPVBoolean(PropID, Box->isChecked());
  // Must follow SetPVBoolean, since EnableControls reads the depth setting from the object and
  // would otherwise act on the old state.
  if (PropID == 1) EnableControls();
  PropertyChange(Code);
}

void TGFRM_GWaterText::EdKommaChange() {
  TGClass_GWaterTextOptions* o = Options();
  if (InSetup() || !o) return;
  // The typed digit, not held to the box's range; an unreadable text is the minimum.
  o->SetDecimals(RoundScaled<quint8>(EdKomma->Value(), 1));
  PropertyChange(PCC_Layout);
}
