/*
 * Three property frames for map layers: the basic settings of a layer, the style text of a query's
 * map presentation, and the coordinate system used on export. Each one casts FPropQuarlo to its
 * object, fills its controls in SetupEdits with a TFrameSetup in scope, and writes user changes
 * straight back through the object's setters. Changes to the style text and the mini map flag are
 * also announced through PropertyChange. Two buttons open further dialogs, one for the layer style
 * and one for the coordinate system, and take the result into the frame.
 */
#include "frames/pages/FRM_EGIS_LayerBasic.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/Quarlo.Dialogs.h"
#include "frames/pages/FRM_EGIS_MapDialogs.h"
#include "gis/layers/TG_EGIS_LayerConfig.h"
#include "gis/layers/TG_EGIS_LayerElementar.h"
#include "gis/layers/TG_EGIS_LayerQuery.h"
#include "gis/map/TG_EGIS_Map.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_Selectable = 4932, QX_MiniMap = 5081, QX_LayerProperties = 4874, QX_Build = 3138,
                  QX_NotEmbedded = 4887, QX_NotPossible = 4888, QX_UseMapSystem = 10151, QX_AskUser = 10221,
                  QX_UseDefault = 10222;
constexpr quint16 PCC_MiniMap = 309, PCC_LayerStyle = 312;
constexpr int Margin = 8;

// Fixed sample text for the help mode of the style memo; none of it is read from a layer.
QStringList HelpStyleLines() {
  return {QStringLiteral("[TatukGIS Layer]"),      QStringLiteral("Area.Bitmap="),
          QStringLiteral("Area.Color=GRAY"),       QStringLiteral("Area.OutlineBitmap="),
          QStringLiteral("Area.OutlineColor=$10101"), QStringLiteral("Area.OutlineGap=0"),
          QStringLiteral("Area.OutlinePattern=SOLID"), QStringLiteral("Area.OutlineRotate=0"),
          QStringLiteral("Area.OutlineStyle=SOLID"),  QStringLiteral("Area.OutlineSymbol=")};
}

// Sets no position or size, because the box is placed by a layout. The parent widget owns it and
// deletes it.
TQuarloCheckBox* Check(QWidget* Parent, const char* Name, quint16 Caption) {
  auto* c = new TQuarloCheckBox(Parent);
  c->setObjectName(QLatin1String(Name));
  c->setText(ResStr(Caption));
  return c;
}
}  // namespace

// --- basic settings of a map layer ------------------------------------------------------------

TGFRM_EGIS_LayerBasic::TGFRM_EGIS_LayerBasic(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  FramePanel = MakeFramePanel(340, 260);
  auto* layout = new QVBoxLayout(FramePanel);
  layout->setContentsMargins(Margin, Margin, Margin, Margin);
  Panel_Checkboxes = new TQuarloPanel(FramePanel);
  Panel_Checkboxes->setObjectName(QStringLiteral("Panel_Checkboxes"));
  auto* checks = new QVBoxLayout(Panel_Checkboxes);
  checks->setContentsMargins(0, 0, 0, 0);
  CB_Selectable = Check(Panel_Checkboxes, "CB_Selectable", QX_Selectable);
  CB_UseForMiniMap = Check(Panel_Checkboxes, "CB_UseForMiniMap", QX_MiniMap);
  checks->addWidget(CB_Selectable);
  checks->addWidget(CB_UseForMiniMap);
  Memo_ConfigString = new TQuarloMemo(FramePanel);
  Memo_ConfigString->setObjectName(QStringLiteral("Memo_ConfigString"));
  // Read-only bars typing but not setPlainText, which still emits textChanged, so filling the memo
  // reaches the handler connected below.
  Memo_ConfigString->setReadOnly(true);
  Memo_ConfigString->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo_ConfigString->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo_ConfigString->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(Panel_Checkboxes);
  // The stretch of 1 gives the memo all height the check boxes leave over.
  layout->addWidget(Memo_ConfigString, 1);
  QuarloConnect(CB_Selectable, &QAbstractButton::clicked, this, [this] { CB_SelectableClick(); });
  QuarloConnect(CB_UseForMiniMap, &QAbstractButton::clicked, this, [this] { CB_UseForMiniMapClick(); });
  QuarloConnect(Memo_ConfigString, &QPlainTextEdit::textChanged, this, [this] { Memo_ConfigStringChange(); });
}

// Two steps can give null, the cast and the layer's own LayerBasic(); the callers test the one
// pointer that comes out.
TGClass_EGIS_LayerBasic* TGFRM_EGIS_LayerBasic::LayerBasic() const {
  auto* layer = QuarloDynCast<TGClass_EGIS_LayerElementar>(FPropQuarlo);
  return layer ? layer->LayerBasic() : nullptr;
}

void TGFRM_EGIS_LayerBasic::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_EGIS_LayerBasic* basic = LayerBasic();
  if (!basic) return;
  // Needed above all for the memo: setPlainText emits textChanged, and without the guard merely
  // showing a layer would store its style text again and announce a style change.
  const TFrameSetup setup(FInSetup);
  const TEGISLayerType type = basic->GetLayerType();
  // A type beyond the known ones counts as no vector layer.
  CB_Selectable->setEnabled(int(type) <= 31 && IsEGISVectorLayerType(type));
  // A raster layer keeps the box as it was: its objects cannot be picked anyway.
  if (CB_Selectable->isEnabled()) CB_Selectable->setChecked(basic->ObjectsSelectable());
  CB_UseForMiniMap->setChecked(basic->UseForMiniMap());
  // The box shows the stored flag for every layer type, but only a layer of type lt_SHP lets the
  // user change it.
  CB_UseForMiniMap->setEnabled(type == lt_SHP);
  Memo_ConfigString->setPlainText(basic->GetLayerConfigString());
}

void TGFRM_EGIS_LayerBasic::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  CB_Selectable->setChecked(true);
}

void TGFRM_EGIS_LayerBasic::CB_SelectableClick() {
  TGClass_EGIS_LayerBasic* basic = LayerBasic();
  if (InSetup() || !basic) return;
  basic->SetObjectsSelectable(CB_Selectable->isChecked());
}

void TGFRM_EGIS_LayerBasic::CB_UseForMiniMapClick() {
  TGClass_EGIS_LayerBasic* basic = LayerBasic();
  if (InSetup() || !basic) return;
  basic->SetUseForMiniMap(CB_UseForMiniMap->isChecked());
  // Follows the setter, so a receiver that reads the flag gets the new one.
  PropertyChange(PCC_MiniMap);
}

void TGFRM_EGIS_LayerBasic::Memo_ConfigStringChange() {
  TGClass_EGIS_LayerBasic* basic = LayerBasic();
  if (InSetup() || !basic) return;
  // The whole text replaces the stored one; single lines are not compared or merged.
  basic->SetLayerConfigString(Memo_ConfigString->toPlainText());
  PropertyChange(PCC_LayerStyle);
}

// --- the map presentation of a system query ---------------------------------------------------

TGFRM_EGIS_LayerConfig::TGFRM_EGIS_LayerConfig(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  FramePanel = MakeFramePanel(340, 260);
  auto* layout = new QVBoxLayout(FramePanel);
  layout->setContentsMargins(Margin, Margin, Margin, Margin);
  // The position 0, 0 does not last, since the layout places the label once it is added.
  LB1 = FrameLabel(FramePanel, QStringLiteral("LB1"), ResStrColon(QX_LayerProperties), 0, 0);
  Memo1 = new TQuarloMemo(FramePanel);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Btn_Build = new TQuarloButton(FramePanel);
  Btn_Build->setObjectName(QStringLiteral("Btn_Build"));
  Btn_Build->setText(ResStr(QX_Build));
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(Btn_Build);
  layout->addWidget(LB1);
  layout->addWidget(Memo1, 1);
  layout->addLayout(row);
  // textChanged comes with each edit and not when the memo loses the focus, so the object follows
  // the typing.
  QuarloConnect(Memo1, &QPlainTextEdit::textChanged, this, [this] { Memo1Change(); });
  QuarloConnect(Btn_Build, &QAbstractButton::clicked, this, [this] { Btn_BuildClick(); });
}

TGClass_EGIS_LayerConfig* TGFRM_EGIS_LayerConfig::LayerConfig() const {
  return QuarloDynCast<TGClass_EGIS_LayerConfig>(FPropQuarlo);
}

void TGFRM_EGIS_LayerConfig::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_EGIS_LayerConfig* config = LayerConfig();
  if (!config) return;
  // Keeps Memo1Change from storing and announcing the text that has just been read from the
  // object.
  const TFrameSetup setup(FInSetup);
  Memo1->setPlainText(config->LayerConfigString());
}

void TGFRM_EGIS_LayerConfig::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  // Each append emits textChanged, so these ten lines would mean ten writes to the object without
  // the guard above.
  for (const QString& line : HelpStyleLines()) Memo1->appendPlainText(line);
}

void TGFRM_EGIS_LayerConfig::Memo1Change() {
  TGClass_EGIS_LayerConfig* config = LayerConfig();
  if (InSetup() || !config) return;
  // Stores the full text as typed, even half-finished lines, and the style notice goes out each
  // time.
  config->SetLayerConfigString(Memo1->toPlainText());
  PropertyChange(PCC_LayerStyle);
}

// The style is built on the live layer of a map only; the dialog's answer is not needed:
// whatever the layer shows afterwards is taken over.
void TGFRM_EGIS_LayerConfig::Btn_BuildClick() {
  TGClass_EGIS_LayerConfig* config = LayerConfig();
  if (InSetup() || !config) return;
  // The static_cast relies on GetParentClass giving either an object of the requested class or
  // null; the same holds for the map below.
  auto* layer = static_cast<TGClass_EGIS_LayerQuery*>(config->GetParentClass(TGClass_EGIS_LayerQuery::StaticClass()));
  if (!layer) {
    ShowMessageRes(QX_NotEmbedded, QX_NotPossible, mtInformation);
    return;
  }
  auto* map = static_cast<TGClass_EGIS_Map*>(layer->GetParentClass(TGClass_EGIS_Map::StaticClass()));
  // A query outside a map ends here without a message, unlike a configuration that has no query
  // around it.
  if (!map) return;
  EGISLayerStyleDialog().Execute(*layer, *map, this);
  // Has to run between the dialog and the memo: it brings the parameters of the live layer into
  // the object, from which the next line reads the text.
  layer->GetLayerParamsFromGIS();
  // Runs with no TFrameSetup, so the textChanged it emits reaches Memo1Change, which stores the
  // text in the configuration and announces the style change. A guard here would leave the new
  // text in the memo only.
  Memo1->setPlainText(layer->LayerBasic()->GetLayerConfigString());
}

// --- the coordinate system of a layer export --------------------------------------------------

TGFRM_EGIS_LayerExportOptions::TGFRM_EGIS_LayerExportOptions(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  FramePanel = MakeFramePanel(330, 112);
  RB_UseMapSystem = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RB_UseMapSystem"), Margin, 8, 314, 22);
  RB_UseMapSystem->setText(ResStr(QX_UseMapSystem));
  RB_AskUser = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RB_AskUser"), Margin, 32, 314, 22);
  RB_AskUser->setText(ResStr(QX_AskUser));
  RB_UseDefault = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RB_UseDefault"), Margin, 56, 314, 22);
  RB_UseDefault->setText(ResStr(QX_UseDefault));
  // Set 20 pixels further in, below RB_UseDefault, the choice it belongs to.
  BtnEdit_EPSG = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("BtnEdit_EPSG"), Margin + 20, 82, 120, 22);
  // A code gets in only through the button and its chooser, so the text needs no check for typing
  // errors.
  BtnEdit_EPSG->setReadOnly(true);
  BtnEdit_EPSG->SetButtonGlyph(btglyph_Dictionar);
  BtnEdit_EPSG->OnButtonClick = [this](QWidget*) { BtnEdit_EPSGButtonClick(); };
  // One handler serves all three buttons and asks which is checked. Radio buttons with the same
  // parent exclude each other, so exactly the clicked one is checked by then.
  for (TQuarloRadioButton* rb : {RB_UseMapSystem, RB_AskUser, RB_UseDefault})
    QuarloConnect(rb, &QAbstractButton::clicked, this, [this] { RB_ExportTypeClick(); });
  AdjustToFramePanel();
}

TGClass_EGIS_LayerExportOptions* TGFRM_EGIS_LayerExportOptions::ExportOptions() const {
  return QuarloDynCast<TGClass_EGIS_LayerExportOptions>(FPropQuarlo);
}

void TGFRM_EGIS_LayerExportOptions::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_EGIS_LayerExportOptions* options = ExportOptions();
  if (!options) return;
  const TFrameSetup setup(FInSetup);
  const TEGISLayerExportOption type = options->GetExportType();
  // Checking one button clears the others. In Qt the checked button of such a group cannot be
  // cleared by setChecked(false) alone, so the switch takes effect with the call that passes true.
  RB_UseMapSystem->setChecked(type == leo_UseMapSystem);
  RB_AskUser->setChecked(type == leo_AskUser);
  RB_UseDefault->setChecked(type == leo_UseDefault);
  BtnEdit_EPSG->setText(QString::number(options->DefaultEPSG()));
  // The code is shown for all three choices but can be changed only with the default system;
  // RB_ExportTypeClick keeps the same rule.
  BtnEdit_EPSG->setEnabled(type == leo_UseDefault);
}

void TGFRM_EGIS_LayerExportOptions::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  RB_UseMapSystem->setChecked(true);
  // A sample for the help display, the EPSG code of WGS 84 in degrees; the object is not touched.
  BtnEdit_EPSG->setText(QStringLiteral("4326"));
}

void TGFRM_EGIS_LayerExportOptions::RB_ExportTypeClick() {
  TGClass_EGIS_LayerExportOptions* options = ExportOptions();
  if (InSetup() || !options) return;
  if (RB_UseMapSystem->isChecked())
    options->SetExportType(leo_UseMapSystem);
  else if (RB_AskUser->isChecked())
    options->SetExportType(leo_AskUser);
  else if (RB_UseDefault->isChecked())
    options->SetExportType(leo_UseDefault);
  // Asks the object and not the button, so the field follows the type that was really stored.
  BtnEdit_EPSG->setEnabled(options->GetExportType() == leo_UseDefault);
}

// The shown code comes from the object, so it is always a number; a code the catalogue does
// not know starts the chooser on no system.
void TGFRM_EGIS_LayerExportOptions::BtnEdit_EPSGButtonClick() {
  TGClass_EGIS_LayerExportOptions* options = ExportOptions();
  if (InSetup() || !options) return;
  bool ok = false;
  const qint32 current = BtnEdit_EPSG->text().toInt(&ok);
  qint32 chosen = 0;
  // On a refusal the function ends before chosen is used, so both the object and the shown code
  // keep their values.
  if (!EGISCoordinateSystemDialog().Execute(ok ? current : 0, chosen, this)) return;
  options->SetDefaultEPSG(chosen);
  // The field is updated by hand, because SetupEdits is not called after the choice.
  BtnEdit_EPSG->setText(QString::number(chosen));
}
