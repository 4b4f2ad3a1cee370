/*
 * Builds the frame for a symbol log data source and carries values between its controls and the
 * bound object. SetPropertyClassObject has to run first, because it resolves the parent element
 * and the displayed object that the source list, the multi-frame group and the standard's label
 * are worked out from. SetupEdits then copies the object into the controls under a set-up guard.
 * The change handlers go the other way: each returns during set-up or without a matching object,
 * otherwise it stores one property and posts the change code.
 */
#include "frames/elements/FRM_SymbolLogFrames.h"

#include "base/Quarlo.ScaledRound.h"
#include "frames/elements/FRM_GWaterFrames.h"
#include "frames/elements/FRM_LogFrames.h"
#include "frames/elements/FRM_LogLayerFrames.h"
#include "graphics/columns/symbollog/TG_SymbolLog.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_LayerTable = 1151, QX_Current = 3134, QX_SymbolType = 1509, QX_MultiObjectFrame = 2998,
                  QX_ObjectNumber = 3374, QX_SubLayerData = 4635, QX_ShowInLegend = 1811, QX_Standard = 1128,
                  QX_Automatic = 1038;
constexpr quint16 PCC_Pictures = 203;
constexpr int W = 420, Margin = 8, EditX = 150;

// The groups in list order: code and caption.
constexpr struct {
  // The position in this table is also the position in CBGroups, since the constructor adds the
  // captions in this order. The codes skip 17, so an entry cannot be computed from its code: entry
  // 0 is 16, entry 1 is 18 and entry 13 is 30.
  qint16 Code;
  quint16 Text;
} kGroups[] = {{16, 1826}, {18, 1827}, {19, 1828}, {20, 1829}, {21, 1830}, {22, 1831}, {23, 1835},
               {24, 1836}, {25, 1837}, {26, 1838}, {27, 1839}, {28, 1840}, {29, 1841}, {30, 1842}};
}  // namespace

// An index of -1, which a combo box reports when nothing is selected, fails the first test before
// the table is read and gives 16, the same code as entry 0.
qint16 SymbolGroupCodeOfEntry(int Entry) {
  return Entry >= 0 && Entry < int(std::size(kGroups)) ? kGroups[Entry].Code : qint16(16);
}

// For code 23 the search stops at entry 6.
int SymbolGroupEntryOfCode(qint32 Code) {
  for (int i = 0; i < int(std::size(kGroups)); ++i)
    if (kGroups[i].Code == Code) return i;
  // Passed to setCurrentIndex, -1 leaves the group box blank, and the object keeps its unlisted
  // code until the user picks a group.
  return -1;
}

TGFRM_SymbolLogDataSource::TGFRM_SymbolLogDataSource(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 282);
  // 420 - 150 - 8 = 262, so the edit column ends one margin before the panel's right edge.
  const int ew = W - EditX - Margin;
  LBTab = FrameLabel(FramePanel, QStringLiteral("LBTab"), ResStrColon(QX_LayerTable), Margin, 12);
  CBSources = FrameControl<TQuarloComboBox>(FramePanel, QStringLiteral("CBSources"), EditX, 8, ew, 22);
  CBSources->setEditable(true);
  LBAuto = FrameLabel(FramePanel, QStringLiteral("LBAuto"), ResStrColon(QX_Current), Margin, 40);
  LBSelTab = FrameControl<TQuarloLabel>(FramePanel, QStringLiteral("LBSelTab"), EditX, 40, ew, 18);
  Bevel1 = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("Bevel1"), Margin, 64, W - 2 * Margin, 2);
  LBType = FrameLabel(FramePanel, QStringLiteral("LBType"), ResStrColon(QX_SymbolType), Margin, 78);
  CBGroups = FrameControl<TQuarloComboBox>(FramePanel, QStringLiteral("CBGroups"), EditX, 74, ew, 22);
  for (const auto& g : kGroups) CBGroups->addItem(ResStr(g.Text));
  GBMultiFrame = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBMultiFrame"), Margin, 104, W - 2 * Margin, 60);
  GBMultiFrame->setTitle(ResStr(QX_MultiObjectFrame));
  LBIndex = FrameLabel(GBMultiFrame, QStringLiteral("LBIndex"), ResStrColon(QX_ObjectNumber), 10, 28);
  // Positions inside the group box count from its own left edge, which lies at Margin. Taking
  // Margin off again puts the field at 8 + 142 = 150, in line with the edit column.
  EDIndex = FrameControl<TQuarloSpinEdit>(GBMultiFrame, QStringLiteral("EDIndex"), EditX - Margin, 24, 90, 22);
  EDIndex->SetMinValue(1);
  // The maximum stays below 65535, the largest quint16, which is the type EDIndexChange stores.
  EDIndex->SetMaxValue(65000);
  EDIndex->SetIncrement(1);
  CBSub = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBSub"), Margin, 172, W - 2 * Margin, 20);
  CBSub->setText(ResStr(QX_SubLayerData));
  CBLegend = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBLegend"), Margin, 196, W - 2 * Margin, 20);
  CBLegend->setText(ResStr(QX_ShowInLegend));
  Bevel2 = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("Bevel2"), Margin, 222, W - 2 * Margin, 2);
  LBNorm = FrameLabel(FramePanel, QStringLiteral("LBNorm"), ResStrColon(QX_Standard), Margin, 236);
  CBL_TRC = FrameControl<TQuarloComboBox>(FramePanel, QStringLiteral("CBL_TRC"), EditX, 232, ew, 22);
  LBSelNorm = FrameControl<TQuarloLabel>(FramePanel, QStringLiteral("LBSelNorm"), EditX, 258, ew, 18);
  Bevel3 = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("Bevel3"), Margin, 280, W - 2 * Margin, 2);
  AdjustToFramePanel();
  // currentTextChanged also fires for changes made by code and for each edit of the typed text, so
  // this handler depends on the InSetup test. The activated and clicked signals below come from
  // user actions only.
  QuarloConnect(CBSources, &QComboBox::currentTextChanged, this, [this] { CBSourcesChange(); });
  QuarloConnect(CBGroups, &QComboBox::activated, this, [this] { CBGroupsChange(); });
  QuarloConnect(EDIndex, &TQuarloSpinEdit::UserChanged, this, [this] { EDIndexChange(); });
  QuarloConnect(CBSub, &QCheckBox::clicked, this, [this] { CheckClick(CBSub, 4); });
  QuarloConnect(CBLegend, &QCheckBox::clicked, this, [this] { CheckClick(CBLegend, 5); });
  QuarloConnect(CBL_TRC, &QComboBox::activated, this, [this] { CBL_TRCChange(); });
}

// The cast is made anew at each call, so the result follows FPropQuarlo when the frame is bound to
// something else. Callers have to test for null.
TGClass_SymbolLogDataSource* TGFRM_SymbolLogDataSource::Source() const {
  return QuarloDynCast<TGClass_SymbolLogDataSource>(FPropQuarlo);
}

// Both pointers are renewed with each binding; otherwise lists and labels would be worked out for
// the previous property's element.
void TGFRM_SymbolLogDataSource::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  FGraphicElementar = ParentElementOf(AProperty);
  FLoadedQuarloObject = DisplayedObjectOf(AProperty);
}

void TGFRM_SymbolLogDataSource::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TGClass_SymbolLogDataSource* s = Source();
  if (!s) return;
  // Holds until the method returns. Without it, filling CBSources would run CBSourcesChange and
  // write a passing list text into the object.
  const TFrameSetup setup(FInSetup);
  FillLogSourceList(FGraphicElementar, CBSources, s->DataSource(), true, false);
  // Needs the filled CBSources, so it follows FillLogSourceList. In the same way EnableControls
  // comes after the standards list, as it hands CBL_TRC on for the label.
  UpdateSourceLabel();
  CBSub->setChecked(s->UseComponentData());
  CBLegend->setChecked(s->ShowInLegend());
  CBGroups->setCurrentIndex(SymbolGroupEntryOfCode(s->GroupCode()));
  EDIndex->SetValue(s->MFrameObjIndex());
  FillSymbolStandardList(CBL_TRC, s->SymbolLogTRC());
  EnableControls();
}

// Puts sample values into two controls without touching the object. Switching the mode off
// restores nothing in this override.
void TGFRM_SymbolLogDataSource::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  LBSelTab->setText(ResStr(QX_Automatic));
  CBGroups->setCurrentIndex(0);
}

void TGFRM_SymbolLogDataSource::UpdateSourceLabel() {
  const TGClass_SymbolLogDataSource* s = Source();
  const QString text = s ? LogSourceLabel(FGraphicElementar, CBSources, s->DataSource()) : QString();
  LBSelTab->setText(text);
  // The tool tip repeats the text, so a name too long for the 262 pixel label can still be read.
  LBSelTab->setToolTip(text);
}

void TGFRM_SymbolLogDataSource::EnableControls() {
  const TGClass_SymbolLogDataSource* s = Source();
  if (!s) return;
  SetupMultiFrameGroup(FGraphicElementar, s->MFrameObjIndex(), GBMultiFrame, LBIndex, EDIndex);
  // Cleared first, so the label stays empty when a particular standard is chosen. Only the stored
  // id 0 shows the standard currently in force, and only with a displayed object to supply the
  // language.
  LBSelNorm->clear();
  if (s->SymbolLogTRC() == 0 && FLoadedQuarloObject)
    LBSelNorm->setText(CurrentStandardLabel(CBL_TRC, FLoadedQuarloObject->GetLanguageID()));
}

void TGFRM_SymbolLogDataSource::CBSourcesChange() {
  TGClass_SymbolLogDataSource* s = Source();
  if (InSetup() || !s) return;
  // The key derived from the entry's text is stored, not the text itself. The label is refreshed
  // afterwards because it reads the source back from the object.
  s->SetDataSource(LogTableEntryKey(CBSources->currentText()));
  UpdateSourceLabel();
  PropertyChange(PCC_Pictures);
}

void TGFRM_SymbolLogDataSource::CBGroupsChange() {
  TGClass_SymbolLogDataSource* s = Source();
  if (InSetup() || !s) return;
  s->SetGroupCode(SymbolGroupCodeOfEntry(CBGroups->currentIndex()));
  PropertyChange(PCC_Pictures);
}

void TGFRM_SymbolLogDataSource::EDIndexChange() {
  TGClass_SymbolLogDataSource* s = Source();
  if (InSetup() || !s) return;
  s->SetMFrameObjIndex(RoundScaled<quint16>(EDIndex->CheckedValue(), 1));
  // Comes after the store, since the hint is built from the object's new index and not from the
  // edit field.
  SetMultiFrameHint(FGraphicElementar, s->MFrameObjIndex(), GBMultiFrame, EDIndex);
  PropertyChange(PCC_Pictures);
}

// Shared by both check boxes; PropID says which flag is written. The numbers bound in the
// constructor must match what SetupEdits reads: 4 for UseComponentData, 5 for ShowInLegend.
void TGFRM_SymbolLogDataSource::CheckClick(TQuarloCheckBox* Box, int PropID) {
  TGClass_SymbolLogDataSource* s = Source();
  if (InSetup() || !s) return;
  s->SetPVBoolean(PropID, Box->isChecked());
  PropertyChange(PCC_Pictures);
}

void TGFRM_SymbolLogDataSource::CBL_TRCChange() {
  TGClass_SymbolLogDataSource* s = Source();
  if (InSetup() || !s) return;
  // The id is found from the entry's text, not its list position. EnableControls must follow,
  // because it reads the stored id to decide whether LBSelNorm shows anything.
  s->SetSymbolLogTRC(StandardIdOfEntry(CBL_TRC->currentText()));
  EnableControls();
  PropertyChange(PCC_Pictures);
}
