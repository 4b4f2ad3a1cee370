/*
 * Edits the extension settings of a graphic: three switches and a free text of parameters. The
 * switches share OptionClick, which receives the property number and change code from the
 * connection, stores the value and refreshes the object's child nodes in the tree. The parameter
 * text is stored while it is typed. SetupEdits also decides, through OffersLayoutSnippets, whether
 * the third switch is visible for the current object.
 */
#include "frames/pages/FRM_GraphicExtConfig.h"

#include "graphics/documents/TG_LayoutLists.h"
#include "graphics/pages/TG_GraphicExtConfig.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_PortalFunctions = 5914, QX_LayoutOverview = 8876, QX_LayoutSnippets = 1999,
                  QX_AdditionalProperties = 5912;
constexpr quint16 PCC_Portal = 292, PCC_NoRecalc = 293, PCC_Snippets = 301;
// The two heights add up to the frame panel's height, and the parameter panel starts at y =
// OptionsHeight, directly under the options. Changing either one moves both.
constexpr int W = 360, Margin = 7, OptionsHeight = 76, ParamsHeight = 120;
}  // namespace

TGFRM_GraphicExtConfig::TGFRM_GraphicExtConfig(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, OptionsHeight + ParamsHeight);
  PNOptions = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNOptions"), 0, 0, W, OptionsHeight);
  const int cw = W - 2 * Margin;
  CBPortalFunctions = FrameControl<TQuarloCheckBox>(PNOptions, QStringLiteral("CBPortalFunctions"), Margin, 6, cw, 20);
  CBPortalFunctions->setText(ResStr(QX_PortalFunctions));
  CBLayoutOverviewConfig =
      FrameControl<TQuarloCheckBox>(PNOptions, QStringLiteral("CBLayoutOverviewConfig"), Margin, 28, cw, 20);
  CBLayoutOverviewConfig->setText(ResStr(QX_LayoutOverview));
  CBELayouts = FrameControl<TQuarloCheckBox>(PNOptions, QStringLiteral("CBELayouts"), Margin, 50, cw, 20);
  CBELayouts->setText(ResStr(QX_LayoutSnippets));
  // Hidden until SetupEdits has an object and can tell whether the switch applies to it.
  CBELayouts->hide();
  BVOptions = FrameControl<TQuarloBevel>(PNOptions, QStringLiteral("BVOptions"), Margin, OptionsHeight - 2, cw, 2);
  BVOptions->setFrameShape(QFrame::HLine);
  BVOptions->setFrameShadow(QFrame::Sunken);
  PNParams = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNParams"), 0, OptionsHeight, W, ParamsHeight);
  LBParams = FrameLabel(PNParams, QStringLiteral("LBParams"), ResStrColon(QX_AdditionalProperties), Margin, 8);
  EDParams = FrameControl<TQuarloMemo>(PNParams, QStringLiteral("EDParams"), Margin, 28, W - Margin - 6,
                                       ParamsHeight - 28 - 6);
  EDParams->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  AdjustToFramePanel();
  // The first argument is the property number that SetPVBoolean writes, so it must match the
  // getter SetupEdits reads for the same box: 1 for portal functions, 4 for the layout overview
  // and 6 for embedded layouts.
  QuarloConnect(CBPortalFunctions, &QCheckBox::clicked, this, [this](bool c) { OptionClick(1, c, PCC_Portal); });
  QuarloConnect(CBLayoutOverviewConfig, &QCheckBox::clicked, this, [this](bool c) { OptionClick(4, c, PCC_NoRecalc); });
  QuarloConnect(CBELayouts, &QCheckBox::clicked, this, [this](bool c) { OptionClick(6, c, PCC_Snippets); });
  QuarloConnect(EDParams, &QPlainTextEdit::textChanged, this, [this] { EDParamsChange(); });
}

TGClass_GraphicExtConfig* TGFRM_GraphicExtConfig::Config() const {
  return QuarloDynCast<TGClass_GraphicExtConfig>(FPropQuarlo);
}

// Looks up the chain of owners for a layout list. Without an object the answer is false.
bool TGFRM_GraphicExtConfig::OffersLayoutSnippets() const {
  return FPropQuarlo && !FPropQuarlo->GetParentClass(TGClass_LayoutList::StaticClass());
}

void TGFRM_GraphicExtConfig::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_GraphicExtConfig* c = Config();
  if (!c) return;
  const TFrameSetup setup(FInSetup);
  // Worked out on each load, because the frame can be given another object with a different owner.
  CBELayouts->setVisible(OffersLayoutSnippets());
  CBPortalFunctions->setChecked(c->EnablePortalFunctions());
  CBLayoutOverviewConfig->setChecked(c->LayoutOverviewConfiguration());
  CBELayouts->setChecked(c->EnableEmbeddedLayouts());
  // setPlainText raises textChanged, so without the guard above loading would store the text again
  // and post a change.
  EDParams->setPlainText(c->GraphicExtParameters()->Text());
}

// A switch shows or hides its child node in the object tree at once.
void TGFRM_GraphicExtConfig::OptionClick(int PropID, bool Checked, quint16 ChangeCode) {
  TGClass_GraphicExtConfig* c = Config();
  if (InSetup() || !c) return;
  c->SetPVBoolean(PropID, Checked);
  // The value has to be stored first, since the child nodes are refreshed from the object's new
  // state.
  c->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(ChangeCode);
}

void TGFRM_GraphicExtConfig::EDParamsChange() {
  TGClass_GraphicExtConfig* c = Config();
  if (InSetup() || !c) return;
  // Blank space at both ends is dropped from the stored text only; blank lines in between stay.
  // The memo is not rewritten, so the cursor keeps its place and a new line can be started at the
  // end.
  c->GraphicExtParameters()->SetText(EDParams->toPlainText().trimmed());
  PropertyChange(PCC_NoRecalc);
}
