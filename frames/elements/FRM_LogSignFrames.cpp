/*
 * Builds the panels for editing how the layers of a borehole log are filled and lined: combining
 * the component patterns, choosing the levels for colour and fill, the layer lines, and the
 * consistency band. SetPropertyClassObject binds a frame to its property object, SetupEdits copies
 * the stored values into the controls, and the click handlers write changes back and report them
 * through PropertyChange. A typed accessor casts FPropQuarlo, and its result is tested for null
 * before use. SetupEdits holds the setup flag while it fills controls, and handlers return while
 * that flag is set, so showing a value does not store it again.
 */
#include "frames/elements/FRM_LogSignFrames.h"

#include <QPainter>
#include <QPixmap>

#include "config/TG_TranslationTypes.h"
#include "frames/elements/FRM_LineFrames.h"
#include "frames/elements/FRM_LogFrames.h"
#include "frames/elements/FRM_LogLayerFrames.h"
#include "graphics/columns/log/TG_LogParams.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
// Numbers of text resources, turned into captions by ResStr or ResStrColon.
constexpr quint16 QX_Automatic = 1038, QX_Mixed = 1156, QX_InPercent = 1157, QX_MainComponents = 1586,
                  QX_MainHistograms = 2989, QX_MainPercentages = 2990, QX_Current = 3134,
                  QX_ColorFillTogether = 3159, QX_ColorFillSeparate = 3160, QX_BackgroundColor = 3161,
                  QX_Fill = 1561, QX_Level = 1515, QX_DrawLine = 3154, QX_CenterLine = 3151,
                  QX_TerminationLine = 3152, QX_Draw = 1179, QX_ShowInLegend = 1811, QX_LineType = 1025;
// Change codes for PropertyChange: the two fill pattern frames report PCC_Pictures, the frames for
// lines and the consistency band report PCC_Redraw.
constexpr quint16 PCC_Redraw = 201, PCC_Pictures = 203;
// Panel width and left margin in pixels, shared by all frames here.
constexpr int W = 420, Margin = 8;

// The caption of a merge type of the fill patterns (1 to 5); 0 for any other.
quint16 MergeTypeCaption(qint32 MergeType) {
  // The order must match rows 1 to 5 of the radio buttons in TGFRM_LogSign, so that the label
  // names a type as its button does.
  static constexpr quint16 captions[] = {QX_Mixed, QX_InPercent, QX_MainComponents, QX_MainHistograms,
                                         QX_MainPercentages};
  // Type 3 reads captions[2], QX_MainComponents. The 0 for other values makes UpdateSignLabel
  // leave its label empty.
  return MergeType >= 1 && MergeType <= 5 ? captions[MergeType - 1] : 0;
}

// The picture beside a sign-type button: a layer of two components, sand (dots) and clay
// (lines), combined the way the button says.
QPixmap SignTypePicture(int Type) {
  // The same 64 by 22 pixels as the image controls that show the picture.
  QPixmap pm(64, 22);
  pm.fill(Qt::white);
  QPainter p(&pm);
  const QColor sand(235, 210, 130), clay(170, 150, 120);
  // One pixel smaller than the pixmap each way, because drawRect with a one-pixel pen draws its
  // right and bottom edges at x = 63 and y = 21. The outline thus covers the column and row that
  // filling this rectangle leaves out.
  const QRect all(0, 0, 63, 21);
  switch (Type) {
    case 1:  // mixed: both patterns over each other
      p.fillRect(all, sand);
      p.fillRect(all, QBrush(Qt::black, Qt::Dense6Pattern));
      p.fillRect(all, QBrush(Qt::black, Qt::HorPattern));
      break;
    case 2:  // in percent: side by side by share
      // Unequal shares: 42 of 64 pixels, about two thirds, for sand and the remaining 22 for clay.
      p.fillRect(QRect(0, 0, 42, 22), sand);
      p.fillRect(QRect(0, 0, 42, 22), QBrush(Qt::black, Qt::Dense6Pattern));
      p.fillRect(QRect(42, 0, 22, 22), clay);
      p.fillRect(QRect(42, 0, 22, 22), QBrush(Qt::black, Qt::HorPattern));
      break;
    case 3:  // main components in equal columns
      p.fillRect(QRect(0, 0, 32, 22), sand);
      p.fillRect(QRect(0, 0, 32, 22), QBrush(Qt::black, Qt::Dense6Pattern));
      p.fillRect(QRect(32, 0, 32, 22), clay);
      p.fillRect(QRect(32, 0, 32, 22), QBrush(Qt::black, Qt::HorPattern));
      break;
    case 4:  // histogram bars of the main components
      // Both bars stand on the lower edge: 8 + 14 and 14 + 8 both give 22.
      p.fillRect(QRect(4, 8, 24, 14), sand);
      p.fillRect(QRect(36, 14, 24, 8), clay);
      break;
    default:  // main component percentages as a bar across the layer
      // The two parts fill the whole width, 44 + 20 = 64. Type 5 arrives here, as would any value
      // without a case of its own.
      p.fillRect(QRect(0, 6, 44, 10), sand);
      p.fillRect(QRect(44, 6, 20, 10), clay);
      break;
  }
  // The outline comes last so that the fills do not paint over it.
  p.setPen(Qt::black);
  p.drawRect(all);
  return pm;
}

// Fills a level list so that the index of an entry is the value stored for it: 0 for automatic, 1
// to 3 for the levels. LevelChange relies on this when it stores the index. A stored value above 3
// selects nothing instead of showing a wrong level.
void FillLevelList(TQuarloComboBox* List, int Stored) {
  List->clear();
  List->addItem(ResStr(QX_Automatic));
  for (int n = 1; n <= 3; ++n) List->addItem(ResStr(QX_Level) + u' ' + QString::number(n));
  List->setCurrentIndex(Stored <= 3 ? Stored : -1);
}
}  // namespace

// --- fill pattern mixer --------------------------------------------------------------------------

TGFRM_LogSign::TGFRM_LogSign(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // The position of a row is the sign type it stands for, so rows, Buttons() and MergeTypeCaption
  // must keep the same order.
  FramePanel = MakeFramePanel(W, 214);
  const struct {
    TQuarloRadioButton** Button;
    const char* Name;
    quint16 Text;
  } rows[] = {{&RBAuto, "RBAuto", QX_Automatic},         {&RBMerge, "RBMerge", QX_Mixed},
              {&RBProzent, "RBProzent", QX_InPercent},    {&RBProzentMain, "RBProzentMain", QX_MainComponents},
              {&RBKopf, "RBKopf", QX_MainHistograms},     {&RBEcht, "RBEcht", QX_MainPercentages}};
  TQuarloImage** images[] = {&Im1, &Im2, &Im3, &Im4, &Im5};
  int y = 8;
  for (int i = 0; i < 6; ++i) {
    auto* b = FrameControl<TQuarloRadioButton>(FramePanel, QString::fromLatin1(rows[i].Name), Margin, y, 250, 20);
    b->setText(ResStr(rows[i].Text));
    *rows[i].Button = b;
    // The automatic row has no picture, hence the shift by one: row 1 fills Im1 and row 5 fills
    // Im5.
    if (i > 0) {
      *images[i - 1] = FrameControl<TQuarloImage>(FramePanel, QStringLiteral("Im%1").arg(i), 290, y - 1, 64, 22);
      (*images[i - 1])->setPixmap(SignTypePicture(i));
    }
    y += 28;
  }
  // A stored type outside the list checks none.
  ConnectSoloButtons(this, Buttons(), [this] { RBClick(); });
  // After six rows of 28 pixels y is 176, so the label sits at 180 and ends at 198, within the
  // panel height of 214.
  LB1 = FrameControl<TQuarloLabel>(FramePanel, QStringLiteral("LB1"), Margin, y + 4, W - 2 * Margin, 18);
  AdjustToFramePanel();
}

// The index in this list is the stored sign type, 0 for automatic up to 5 for RBEcht. SetupEdits
// and RBClick both depend on that order.
QList<TQuarloRadioButton*> TGFRM_LogSign::Buttons() const {
  return {RBAuto, RBMerge, RBProzent, RBProzentMain, RBKopf, RBEcht};
}

TGClass_LayerSign* TGFRM_LogSign::LayerSign() const { return QuarloDynCast<TGClass_LayerSign>(FPropQuarlo); }

void TGFRM_LogSign::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // Kept for UpdateSignLabel, which needs the language of the displayed object.
  ASV = DisplayedObjectOf(AProperty);
}

void TGFRM_LogSign::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TGClass_LayerSign* s = LayerSign();
  if (!s) return;
  const TFrameSetup setup(FInSetup);
  // Property 1 holds the sign type; a stored 3 checks RBProzentMain.
  CheckSoloButton(Buttons(), s->GetPVByte(1));
  UpdateSignLabel();
}

// Shows sample values that need no property object: the automatic type with "mixed" as its current
// result. Switching the mode off sets no control here.
void TGFRM_LogSign::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  LB1->setText(ResStr(QX_Current) + QStringLiteral(":  ") + ResStr(QX_Mixed));
  CheckSoloButton(Buttons(), 0);
}

// Shows which combination the automatic type currently stands for. The label is cleared first, so
// each early return leaves it empty, as does a merge type without a caption. With an explicit type
// the checked button already says it all.
void TGFRM_LogSign::UpdateSignLabel() {
  LB1->clear();
  const TGClass_LayerSign* s = LayerSign();
  const TGClass_TranslationTypes* types = TranslationTypesInstance();
  if (!s || s->SignType() != dlogst_auto || !ASV || !types) return;
  if (const quint16 caption = MergeTypeCaption(types->GetSignMergeType(ASV->GetLanguageID())))
    LB1->setText(ResStr(QX_Current) + QStringLiteral(":  ") + ResStr(caption));
}

void TGFRM_LogSign::RBClick() {
  TGClass_LayerSign* s = LayerSign();
  if (InSetup() || !s) return;
  const QList<TQuarloRadioButton*> buttons = Buttons();
  // Type 5 is assumed and replaced when one of the first five buttons is checked, so RBEcht needs
  // no test. With RBKopf checked the loop leaves 4.
  int type = 5;
  for (int i = 0; i < 5; ++i)
    if (buttons[i]->isChecked()) type = i;
  // Stored before the label is updated, since UpdateSignLabel reads the type back from the object.
  s->SetSignType(TLayerSignType(type));
  UpdateSignLabel();
  PropertyChange(PCC_Pictures);
}

// --- fill calculation ----------------------------------------------------------------------------

TGFRM_LogSignLevel::TGFRM_LogSignLevel(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 132);
  const int listX = 222, listW = 150;  // the lists right of the German choices
  RBMerge = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBMerge"), Margin, 10, listX - Margin, 20);
  RBMerge->setText(ResStr(QX_ColorFillTogether));
  CBMergeLevel = FrameControl<TQuarloComboBox>(FramePanel, QStringLiteral("CBMergeLevel"), listX, 8, listW, 22);
  RBDiff = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBDiff"), Margin, 44, listX - Margin, 20);
  RBDiff->setText(ResStr(QX_ColorFillSeparate));
  // Indented by 24 pixels to show that the two lists below belong to the separate choice.
  LBBackColor = FrameLabel(FramePanel, QStringLiteral("LBBackColor"), ResStrColon(QX_BackgroundColor), Margin + 24, 76);
  CBBackColor = FrameControl<TQuarloComboBox>(FramePanel, QStringLiteral("CBBackColor"), listX, 72, listW, 22);
  LBSign = FrameLabel(FramePanel, QStringLiteral("LBSign"), ResStrColon(QX_Fill), Margin + 24, 106);
  CBSign = FrameControl<TQuarloComboBox>(FramePanel, QStringLiteral("CBSign"), listX, 102, listW, 22);
  AdjustToFramePanel();
  // Both buttons share one handler, which takes the choice from RBMerge. The clicked signal is not
  // emitted by setChecked, so SetupEdits does not trigger it.
  QuarloConnect(RBMerge, &QRadioButton::clicked, this, [this] { RBMergeClick(); });
  QuarloConnect(RBDiff, &QRadioButton::clicked, this, [this] { RBMergeClick(); });
  // Only the user's choice of a level is stored; filling the lists is none.
  QuarloConnect(CBMergeLevel, &QComboBox::activated, this, [this] { LevelChange(2, CBMergeLevel); });
  QuarloConnect(CBBackColor, &QComboBox::activated, this, [this] { LevelChange(3, CBBackColor); });
  QuarloConnect(CBSign, &QComboBox::activated, this, [this] { LevelChange(4, CBSign); });
}

TGClass_LayerSignLevel* TGFRM_LogSignLevel::SignLevel() const {
  return QuarloDynCast<TGClass_LayerSignLevel>(FPropQuarlo);
}

void TGFRM_LogSignLevel::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TGClass_LayerSignLevel* l = SignLevel();
  if (!l) return;
  const TFrameSetup setup(FInSetup);
  (l->LevelType() != dlogsl_unique ? RBDiff : RBMerge)->setChecked(true);
  // Properties 2, 3 and 4 hold the common level, the background colour level and the fill level;
  // LevelChange writes the same numbers.
  FillLevelList(CBMergeLevel, l->GetPVByte(2));
  FillLevelList(CBBackColor, l->GetPVByte(3));
  FillLevelList(CBSign, l->GetPVByte(4));
  const auto* log = static_cast<const TGClass_Log*>(l->GetParentClass(TGClass_Log::StaticClass()));
  // Must be set before UpdateLevelControls, which uses it to look up the field names for the
  // tooltips. It stays empty when the property has no enclosing log.
  LogDataSource = log ? log->LogDataSource()->DataSource() : QString();
  UpdateLevelControls();
}

// Shows the common choice without an object: each list holds just the automatic entry, and the
// controls of the separate choice are disabled.
void TGFRM_LogSignLevel::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  RBMerge->setChecked(true);
  for (TQuarloComboBox* list : {CBMergeLevel, CBBackColor, CBSign}) {
    list->clear();
    list->addItem(ResStr(QX_Automatic));
  }
  for (QWidget* w : {static_cast<QWidget*>(CBBackColor), static_cast<QWidget*>(CBSign),
                     static_cast<QWidget*>(LBBackColor), static_cast<QWidget*>(LBSign)})
    w->setEnabled(false);
}

// Brings enabling and tooltips in line with the stored values, not with the buttons, so handlers
// must store first. Either the common list or the separate pair with its labels is enabled.
void TGFRM_LogSignLevel::UpdateLevelControls() {
  const TGClass_LayerSignLevel* l = SignLevel();
  if (!l) return;
  const bool separate = l->LevelType() != dlogsl_unique;
  CBMergeLevel->setEnabled(!separate);
  for (QWidget* w : {static_cast<QWidget*>(CBBackColor), static_cast<QWidget*>(CBSign),
                     static_cast<QWidget*>(LBBackColor), static_cast<QWidget*>(LBSign)})
    w->setEnabled(separate);
  // The element supplies the names of the data fields behind a level; without one the tooltips are
  // emptied.
  TGClass_GraphicElementar* element = ParentElementOf(l);
  const struct {
    TQuarloComboBox* List;
    int PropID;
  } lists[] = {{CBMergeLevel, 2}, {CBBackColor, 3}, {CBSign, 4}};
  for (const auto& e : lists)
    e.List->setToolTip(element ? element->GetSignLevelFieldNames(LogDataSource, l->GetPVByte(e.PropID)) : QString());
}

void TGFRM_LogSignLevel::RBMergeClick() {
  TGClass_LayerSignLevel* l = SignLevel();
  if (InSetup() || !l) return;
  // The names cross here: RBMerge, one level for colour and fill together, stores dlogsl_unique,
  // while the separate choice stores dlogsl_merge.
  l->SetLevelType(RBMerge->isChecked() ? dlogsl_unique : dlogsl_merge);
  UpdateLevelControls();
  PropertyChange(PCC_Pictures);
}

void TGFRM_LogSignLevel::LevelChange(int PropID, const TQuarloComboBox* List) {
  TGClass_LayerSignLevel* l = SignLevel();
  // An index of -1 means no selection; the cast to quint8 below would turn it into 255.
  if (InSetup() || !l || List->currentIndex() < 0) return;
  l->SetPVByte(PropID, quint8(List->currentIndex()));
  // Needed for the tooltip, which names the fields of the level just stored.
  UpdateLevelControls();
  PropertyChange(PCC_Pictures);
}

// --- layer lines ---------------------------------------------------------------------------------

TGFRM_LogLines::TGFRM_LogLines(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // The height of 60 is only a start: the panel grows below each sub-frame, whose height is known
  // once it has been created.
  FramePanel = MakeFramePanel(W, 60);
  CBDrawLines = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBDrawLines"), Margin, 8, W - 2 * Margin, 20);
  CBDrawLines->setText(ResStr(QX_DrawLine));
  LBCenter = FrameLabel(FramePanel, QStringLiteral("LBCenter"), ResStrColon(QX_CenterLine), Margin, 38);
  CenterFrame = CreateSubFrame<TGFRM_BasicLineHorz>(FramePanel, QStringLiteral("SubFrameCenter"), 0,
                                                    LBCenter->y() + LBCenter->height());
  // This resize must precede the bevel, which takes the panel height as its y position and so
  // lands directly below the centre line's sub-frame.
  FramePanel->resize(FramePanel->width(), CenterFrame->BottomEnd());
  BV2 = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("BV2"), Margin, FramePanel->height(), W - 2 * Margin, 2);
  LBBottom = FrameLabel(FramePanel, QStringLiteral("LBBottom"), ResStrColon(QX_TerminationLine), Margin,
                        BV2->y() + 10);
  BottomFrame = CreateSubFrame<TGFRM_BasicLineHorz>(FramePanel, QStringLiteral("SubFrameBottom"), 0,
                                                    LBBottom->y() + LBBottom->height());
  FramePanel->resize(FramePanel->width(), BottomFrame->BottomEnd());
  // Called after the last resize, when the panel has its final height.
  AdjustToFramePanel();
  QuarloConnect(CBDrawLines, &QCheckBox::clicked, this, [this] { CBDrawLinesClick(); });
}

TGClass_LogLines* TGFRM_LogLines::Lines() const { return QuarloDynCast<TGClass_LogLines>(FPropQuarlo); }

// Passes the two lines on to the sub-frames, with the same handler. Without a matching object they
// get nullptr, so they do not go on editing lines of the previous one.
void TGFRM_LogLines::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_LogLines* l = Lines();
  CenterFrame->SetPropertyClassObject(l ? l->CenterLine() : nullptr, AParentFrameHandler);
  BottomFrame->SetPropertyClassObject(l ? l->BottomLine() : nullptr, AParentFrameHandler);
}

void TGFRM_LogLines::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  if (const TGClass_LogLines* l = Lines()) {
    const TFrameSetup setup(FInSetup);
    CBDrawLines->setChecked(l->DrawLines());
  }
  // Outside the condition, so the sub-frames are refreshed even when there is no lines object.
  CenterFrame->SetupEdits();
  BottomFrame->SetupEdits();
}

void TGFRM_LogLines::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
}

void TGFRM_LogLines::CBDrawLinesClick() {
  TGClass_LogLines* l = Lines();
  if (InSetup() || !l) return;
  l->SetDrawLines(CBDrawLines->isChecked());
  PropertyChange(PCC_Redraw);
}

// --- consistency band ----------------------------------------------------------------------------

TGFRM_LogPlasticity::TGFRM_LogPlasticity(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 60);
  CBDrawPlasticity = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBDrawPlasticity"), Margin, 8, 180, 20);
  CBDrawPlasticity->setText(ResStr(QX_Draw));
  CBLegend = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBLegend"), 200, 8, W - 200 - Margin, 20);
  CBLegend->setText(ResStr(QX_ShowInLegend));
  LBType = FrameLabel(FramePanel, QStringLiteral("LBType"), ResStrColon(QX_LineType), Margin, 38);
  TypeFrame = CreateSubFrame<TGFRM_BasicLineHorz>(FramePanel, QStringLiteral("SubFrameType"), 0,
                                                  LBType->y() + LBType->height());
  // Extends the panel to the end of the line sub-frame before the frame adjusts to it.
  FramePanel->resize(FramePanel->width(), TypeFrame->BottomEnd());
  AdjustToFramePanel();
  QuarloConnect(CBDrawPlasticity, &QCheckBox::clicked, this, [this] { CBDrawPlasticityClick(); });
  QuarloConnect(CBLegend, &QCheckBox::clicked, this, [this] { CBLegendClick(); });
}

TGClass_LogPlasticity* TGFRM_LogPlasticity::Plasticity() const {
  return QuarloDynCast<TGClass_LogPlasticity>(FPropQuarlo);
}

// The line type goes to the sub-frame, which edits it by itself; nullptr detaches it when the
// object is of another class.
void TGFRM_LogPlasticity::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_LogPlasticity* p = Plasticity();
  TypeFrame->SetPropertyClassObject(p ? p->LineType() : nullptr, AParentFrameHandler);
}

void TGFRM_LogPlasticity::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  if (const TGClass_LogPlasticity* p = Plasticity()) {
    const TFrameSetup setup(FInSetup);
    CBDrawPlasticity->setChecked(p->DrawPlasticity());
    CBLegend->setChecked(p->ShowInLegend());
    // The legend choice can be changed only while the band is drawn. Its stored value still shows
    // when the box is disabled.
    CBLegend->setEnabled(p->DrawPlasticity());
  }
  TypeFrame->SetupEdits();
}

void TGFRM_LogPlasticity::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  CBDrawPlasticity->setChecked(true);
}

void TGFRM_LogPlasticity::CBDrawPlasticityClick() {
  TGClass_LogPlasticity* p = Plasticity();
  if (InSetup() || !p) return;
  p->SetDrawPlasticity(CBDrawPlasticity->isChecked());
  // Follows the value now stored. Switching the band off only disables the legend box and leaves
  // its stored setting alone, so it applies again when the band is switched back on.
  CBLegend->setEnabled(p->DrawPlasticity());
  PropertyChange(PCC_Redraw);
}

void TGFRM_LogPlasticity::CBLegendClick() {
  TGClass_LogPlasticity* p = Plasticity();
  if (InSetup() || !p) return;
  p->SetShowInLegend(CBLegend->isChecked());
  PropertyChange(PCC_Redraw);
}
