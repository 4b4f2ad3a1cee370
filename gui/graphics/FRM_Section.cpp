/*
 * Lets the user name, start, stop, refresh, break up, show and hide a section from a property
 * frame, and registers the frames of the graphic objects. The object arrives through
 * SetPropertyClassObject, SetupEdits copies its state into the controls, and the handlers change
 * it or post a SEC_ code through PropertyChange for the host to act on. The handlers return at
 * once during setup or without a section. Stopping or finishing a section passes
 * SectionFinishDialog along as a callback, which asks whether objects are embedded or linked. The
 * layout is computed from top to bottom by shared helpers whenever the width changes.
 */
#include "gui/graphics/FRM_Section.h"
#include "graphics/sections/GraphicSectionClasses.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QResizeEvent>

#include "base/Quarlo.Dialogs.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_SectionParams.h"
#include "graphics/sections/TG_SectionSceneParams.h"
#include "graphics/sections/TG_SectionScenes.h"
#include "graphics/sections/TG_SitePlan.h"
#include "graphics/sections/TG_SitePlanParams.h"
#include "graphics/sections/TG_SitePlanScenes.h"
#include "gui/graphics/FRM_SectionParams.h"
#include "gui/graphics/FRM_SectionScene.h"
#include "gui/graphics/FRM_SitePlan.h"
#include "gui/graphics/FRM_SitePlanParams.h"
#include "gui/graphics/FRM_SiteplanCalculationOptions.h"
#include "gui/graphics/FRM_SiteplanScene.h"
#include "gui/graphics/FRM_SiteplanScenes.h"
#include "gui/graphics/FRM_ZReihenfolge.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloModalRun.h"

namespace {
// The change codes the frame posts to its host.
constexpr quint16 SEC_Changed = 228;
constexpr quint16 SEC_BreakUp = 229;
constexpr quint16 SEC_Started = 230;
constexpr quint16 SEC_Closed = 231;
constexpr quint16 SEC_Refresh = 232;
// Posted for a new name, and also by CBKPageClick when the page setting changes without calling
// for SEC_Changed.
constexpr quint16 SEC_NameChanged = 293;

// Pixels; the frame's controls are created for this width, and ArrangeControls treats it as the
// smallest one, so a narrower frame does not squeeze them further.
constexpr int DesignW = 360;
constexpr int Margin = 8;

QString TwoParts(quint16 A, quint16 B) { return ResStr(A) + QStringLiteral(" ") + ResStr(B); }
const QString EmptyLine = QStringLiteral("\r\n\r\n");


}  // namespace

// Makes one numbered step: a wrapping caption with a bold, italic, blue number in front of it. The
// number label is returned in AStep and takes its object name from the panel's, so "P1" gives
// "LB1". The caption starts at 28 pixels to leave room for the number at 4.
TQuarloCaptionPanel* GraphicStepPanel(QWidget* AParent, const QString& AName, quint16 AText, TQuarloLabel*& AStep,
                               const QString& AStepText) {
  auto* p = new TQuarloCaptionPanel(AParent);
  p->setObjectName(AName);
  p->SetHAlignment(taLeftJustify);
  p->SetVAlignment(taLeftJustify);
  p->SetHTextOffset(28);
  p->SetWordWrap(true);
  p->SetCaption(ResStr(AText));
  AStep = FrameLabel(p, QStringLiteral("LB") + AName.mid(1), AStepText, 4, 0);
  QFont f = AStep->font();
  f.setBold(true);
  f.setItalic(true);
  AStep->setFont(f);
  AStep->adjustSize();
  QPalette pal = AStep->palette();
  pal.setColor(QPalette::WindowText, Qt::blue);
  AStep->setPalette(pal);
  return p;
}

// Stacks the panels from ATop and returns the y below the last one, its gap of 2 included. The
// caption's height depends on the width, so it is measured for the space left beside the number:
// at a width of 360 that is 360 - 28 - 8 = 324. The 28 has to match the text offset set in
// GraphicStepPanel. A text 26 high gives a panel of 32, and the next one starts 34 lower; a short
// text still gets 20.
int ArrangeGraphicStepPanels(std::initializer_list<TQuarloCaptionPanel*> APanels, int ATop, int AWidth) {
  int y = ATop;
  for (TQuarloCaptionPanel* p : APanels) {
    p->setGeometry(0, y, AWidth, 20);
    const int textH = p->CaptionLabel()->heightForWidth(AWidth - 28 - Margin);
    p->resize(AWidth, qMax(20, textH + 6));
    // The label is fitted after the resize, since it has to follow the panel's final size.
    p->AdjustLabel();
    y += p->height() + 2;
  }
  return y;
}

QFrame* GraphicBevel(QWidget* AParent, const QString& AName) {
  auto* b = new QFrame(AParent);
  b->setObjectName(AName);
  b->setFrameShape(QFrame::HLine);
  b->setFrameShadow(QFrame::Sunken);
  return b;
}

// Places the rows one below the other, each from the bottom of the one before, and returns the
// bottom of ABottomLine. With a width of 360, a name row 34 high and four steps of 20, the steps
// start at 38 and end at 126, the button row lies at 130, and with a height of 160 ALine comes to
// 292 and AOrder to 299. The heights of the name row, button row and AOrder are taken as they are,
// so they must be set before the call.
int ArrangeGraphicWorkRows(QWidget* AFramePanel, QWidget* ANameRow, QWidget* ANameEdit,
                           std::initializer_list<TQuarloCaptionPanel*> ASteps, QWidget* AButtonRow,
                           std::initializer_list<TQuarloButton*> AButtons, QWidget* ALine, QWidget* AOrder,
                           QWidget* ABottomLine, int AWidth) {
  const int w = AWidth;
  AFramePanel->resize(w, AFramePanel->height());
  ANameRow->setGeometry(0, 0, w, ANameRow->height());
  ANameEdit->resize(w - ANameEdit->x() - Margin, ANameEdit->height());
  int y = ANameRow->height() + 4;
  y = ArrangeGraphicStepPanels(ASteps, y, w);
  AButtonRow->setGeometry(0, y + 4, w, AButtonRow->height());
  // The right edge keeps 28 pixels free, the same as the left indent of buttons placed at Margin +
  // 20: 360 - 28 - 8 - 20 = 304.
  for (TQuarloButton* b : AButtons) b->resize(w - b->x() - Margin - 20, b->height());
  y = AButtonRow->y() + AButtonRow->height() + 2;
  ALine->setGeometry(Margin, y, w - 2 * Margin, 2);
  AOrder->setGeometry(0, ALine->y() + ALine->height() + 5, w, AOrder->height());
  ABottomLine->setGeometry(Margin, AOrder->y() + AOrder->height() + 5, w - 2 * Margin, 2);
  return ABottomLine->y() + ABottomLine->height();
}

// Closes the layout begun by ArrangeGraphicWorkRows. The frame itself grows to hold the panel but
// does not shrink, and its width is left alone, so the resize does not set off a new arrangement
// in TGFRM_Section::resizeEvent.
void EndGraphicWorkRows(QWidget* AFrame, QWidget* AFramePanel, int AWidth, int ABottom) {
  AFramePanel->resize(AWidth, ABottom + 4);
  if (AFrame->height() < AFramePanel->height()) AFrame->resize(AFrame->width(), AFramePanel->height());
}

// Joins the two texts and the closing question with blank lines between them. No is the default
// button, and anything but Yes counts as a refusal.
bool AskGraphicBreakUp(quint16 AText1, quint16 AText2, quint16 ACaption) {
  const QString question = ResStr(AText1) + EmptyLine + ResStr(AText2) + EmptyLine + ResStr(5839);
  return AskMessage(question, ResStr(ACaption), MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) == mrYes;
}

// --- the object-link dialog ---------------------------------------------------------------

TDlg_CrossSection_ObjectLinkType::TDlg_CrossSection_ObjectLinkType(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("Dlg_CrossSection_ObjectLinkType"));
  GB = new QGroupBox(this);
  GB->setObjectName(QStringLiteral("GB"));
  RBEmb = FrameControl<TQuarloRadioButton>(GB, QStringLiteral("RBEmb"), 12, 20, 500, 22);
  LBEmb = FrameLabel(GB, QStringLiteral("LBEmb"), QString(), 32, 44);
  RBLink = FrameControl<TQuarloRadioButton>(GB, QStringLiteral("RBLink"), 12, 0, 500, 22);
  LBLink = FrameLabel(GB, QStringLiteral("LBLink"), QString(), 32, 0);
  for (TQuarloLabel* l : {LBEmb, LBLink}) {
    l->setWordWrap(true);
    // The fixed width lets adjustSize in FormCreate find the height of the wrapped text.
    l->setFixedWidth(480);
  }
  ButtonOK = new TQuarloButton(this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setDefault(true);
  ButtonCancel = new TQuarloButton(this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  FormCreate();
}

// The texts must be set before anything is measured, because each position follows from the height
// of the text above it.
void TDlg_CrossSection_ObjectLinkType::FormCreate() {
  setWindowTitle(ResStr(2253));
  RBEmb->setText(ResStr(2154));
  LBEmb->setText(TwoParts(2179, 2184) + EmptyLine + TwoParts(2180, 2181) + EmptyLine + ResStr(2182));
  RBLink->setText(ResStr(2172));
  LBLink->setText(TwoParts(2183, 2186) + EmptyLine + ResStr(2192) + QStringLiteral(" ") + TwoParts(2193, 2194));
  ButtonOK->setText(ResStr(1651));
  ButtonCancel->setText(ResStr(1652));
  // Top to bottom: the embedding choice with its text, the link choice with its text, buttons.
  LBEmb->adjustSize();
  RBLink->move(12, LBEmb->y() + LBEmb->height() + 14);
  LBLink->move(32, RBLink->y() + 24);
  LBLink->adjustSize();
  GB->setGeometry(Margin, Margin, 530, LBLink->y() + LBLink->height() + 12);
  const int by = GB->y() + GB->height() + 10;
  // The buttons end at the right edge of the group box: OK runs from 350 to 440, Cancel from 448
  // to 538, and 8 + 530 is 538.
  ButtonOK->setGeometry(530 + Margin - 2 * 90 - 8, by, 90, 26);
  ButtonCancel->setGeometry(530 + Margin - 90, by, 90, 26);
  setFixedSize(530 + 2 * Margin, by + 26 + Margin);
}

// LinkToObjects is both the preselection and the answer. On Cancel the method returns false and
// leaves it unchanged, so the caller must check the result before using it.
bool ExecuteObjectLinkTypeDialog(bool AllowEmbed, bool& LinkToObjects) {
  TDlg_CrossSection_ObjectLinkType d;
  d.RBLink->setChecked(LinkToObjects);
  d.RBEmb->setChecked(!LinkToObjects);
  d.RBEmb->setEnabled(AllowEmbed);
  d.MoveToPosition(QuarloDialogs().CurrentActiveCenter(), ewpt_Center);
  if (RunQuarloModal(d) != QDialog::Accepted) return false;
  LinkToObjects = d.RBLink->isChecked();
  return true;
}

// --- the frame ----------------------------------------------------------------------------

TGFRM_Section::TGFRM_Section(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  // The heights and tops given from here on are mostly provisional; ArrangeControls at the end of
  // the constructor stacks the rows and needs every control to exist by then.
  FramePanel = MakeFramePanel(DesignW, 420);
  PNName = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNName"), 0, 0, DesignW, 34);
  LBName = FrameLabel(PNName, QStringLiteral("LBName"), ResStrColon(2051), Margin, 10);
  EDName = FrameControl<QLineEdit>(PNName, QStringLiteral("EDName"), 70, 6, DesignW - 70 - Margin, 22);
  P1 = GraphicStepPanel(FramePanel, QStringLiteral("P1"), 1321, LB1, QStringLiteral("1)"));
  P2 = GraphicStepPanel(FramePanel, QStringLiteral("P2"), 4292, LB2, QStringLiteral("2)"));
  P3 = GraphicStepPanel(FramePanel, QStringLiteral("P3"), 4293, LB3, QStringLiteral("3)"));
  P4 = GraphicStepPanel(FramePanel, QStringLiteral("P4"), 1334, LB4, QStringLiteral("4)"));
  PNBT = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNBT"), 0, 0, DesignW, 160);
  auto button = [this](const QString& AName, const QString& AText, int ATop) {
    auto* b = FrameControl<TQuarloButton>(PNBT, AName, Margin + 20, ATop, DesignW - 2 * Margin - 40, 26);
    b->setText(AText);
    return b;
  };
  BTS = button(QStringLiteral("BTS"), ResStr(4299), 4);
  BTR = button(QStringLiteral("BTR"), ResStr(4615), 34);
  BTO = button(QStringLiteral("BTO"), ResStr(2253), 64);
  BTA = button(QStringLiteral("BTA"), ResStr(4301), 94);
  CBKPage = FrameControl<TQuarloCheckBox>(PNBT, QStringLiteral("CBKPage"), Margin + 20, 128, DesignW - 40, 22);
  CBKPage->setText(ResStr(1368));
  BV1 = GraphicBevel(FramePanel, QStringLiteral("BV1"));
  SubFrameZReihe = new TGFRM_ZReihenfolge(FramePanel);
  SubFrameZReihe->setObjectName(QStringLiteral("SubFrameZReihe"));
  BVBottom = GraphicBevel(FramePanel, QStringLiteral("BVBottom"));
  PNVisi = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNVisi"), 0, 0, DesignW, 34);
  BTVis = FrameControl<TQuarloButton>(PNVisi, QStringLiteral("BTVis"), Margin + 20, 4, 120, 26);
  BTVis->setText(ResStr(5938));
  BTUnVis = FrameControl<TQuarloButton>(PNVisi, QStringLiteral("BTUnVis"), Margin + 20 + 130, 4, 120, 26);
  BTUnVis->setText(ResStr(4629));

  // textChanged also fires when SetupEdits fills the edit, which is why EDNameChange tests
  // InSetup. The check box uses clicked, which setChecked does not emit.
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] { EDNameChange(); });
  QuarloConnect(BTS, &QPushButton::clicked, this, [this] { BTSClick(); });
  QuarloConnect(BTR, &QPushButton::clicked, this, [this] { BTRClick(); });
  QuarloConnect(BTO, &QPushButton::clicked, this, [this] { BTOClick(); });
  QuarloConnect(BTA, &QPushButton::clicked, this, [this] { BTAClick(); });
  QuarloConnect(BTVis, &QPushButton::clicked, this, [this] { BTVisClick(true); });
  QuarloConnect(BTUnVis, &QPushButton::clicked, this, [this] { BTVisClick(false); });
  QuarloConnect(CBKPage, &QCheckBox::clicked, this, [this] { CBKPageClick(); });
  ArrangeControls();
}

void TGFRM_Section::ArrangeControls() {
  // Top to bottom; the step panels take the frame's width and the height of their text.
  const int w = qMax(DesignW, width());
  // The visibility row is not part of the shared rows, so it is placed below their bottom here,
  // before the panel gets its final height.
  const int bottom = ArrangeGraphicWorkRows(FramePanel, PNName, EDName, {P1, P2, P3, P4}, PNBT, {BTS, BTR, BTO, BTA},
                                            BV1, SubFrameZReihe, BVBottom, w);
  PNVisi->setGeometry(0, bottom + 5, w, PNVisi->height());
  EndGraphicWorkRows(this, FramePanel, w, PNVisi->y() + PNVisi->height());
}

void TGFRM_Section::resizeEvent(QResizeEvent* AEvent) {
  TQ3PropertyFrame::resizeEvent(AEvent);
  // Only a new width can change the text wrapping. Skipping pure height changes also stops the
  // resize made in EndGraphicWorkRows from running the layout again.
  if (AEvent->size().width() != AEvent->oldSize().width()) ArrangeControls();
}

// Gives null when the frame holds no object or one of another class, so callers test the result
// before using it.
TGClass_Section* TGFRM_Section::Section() const { return QuarloDynCast<TGClass_Section>(FPropQuarlo); }

void TGFRM_Section::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // The embedded order frame works on the same object and has to be switched together with this
  // one, or it would go on editing the previous section.
  SubFrameZReihe->SetPropertyClassObject(AProperty, AParentFrameHandler);
}

void TGFRM_Section::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  // Marks the frame as in setup before the first control is filled, so the signals set off below
  // are not taken for input by the user.
  const TFrameSetup setup(FInSetup);
  TGClass_Section* s = Section();
  if (!s) return;
  EDName->setText(s->SectionName());
  // The one button both starts and stops the work, so its caption shows what the next click does.
  BTS->setText(ResStr(s->WorkStarted ? 2730 : 4299));
  BTA->setEnabled(s->CanBreakoff());
  CBKPage->setChecked(s->SectionParams()->KonfigurePage());
  CBKPage->setEnabled(s->AllowPreparePage());
  // The drawing order needs something placed.
  SubFrameZReihe->SetupEdits();
  SubFrameZReihe->SetFrameEditMode(s->SectionObjects()->SchnittBrgC() > 0);
}

// CanChange becomes AllowEmbed: when it is false the embedding choice is greyed out. The false
// returned on Cancel goes back to the code that called the callback.
bool TGFRM_Section::SectionFinishDialog(TG_Quarlo*, bool CanChange, bool& LinkToObjects) {
  return ExecuteObjectLinkTypeDialog(CanChange, LinkToObjects);
}

void TGFRM_Section::EDNameChange() {
  TGClass_Section* s = Section();
  if (InSetup() || !s) return;
  // Trailing spaces are cut from the copy alone, not from the edit, so the user can still type a
  // space between two words: "Cut " is stored as "Cut" until the next letter follows. A name of
  // nothing but spaces is stored as empty.
  QString name = EDName->text();
  while (!name.isEmpty() && name.back().isSpace()) name.chop(1);
  // The name is stored first, so the layer name check, the class name refresh and the host's
  // reaction all meet the new one.
  s->SetSectionName(name);
  s->CheckSectionLayerNames();
  RefreshClassName();
  PropertyChange(SEC_NameChanged);
}

void TGFRM_Section::BTSClick() {
  TGClass_Section* s = Section();
  if (InSetup() || !s) return;
  if (s->WorkStarted)
    s->SectionStop(&TGFRM_Section::SectionFinishDialog);
  else
    s->SectionStart();
  // The controls are filled again because the start or stop may have changed the caption and what
  // is enabled.
  SetupEdits();
  // WorkStarted is read afresh, so the selection and the posted code follow the state actually
  // reached and not the button pressed.
  if (s->WorkStarted) {
    // Leads the user to the first list that is still empty: objects before points. With both empty
    // the objects are selected; with both filled the selection stays where it is.
    if (s->SectionObjects()->Count() == 0)
      SelectTVNode(s->SectionObjects(), false);
    else if (s->SectionPoints()->Count() == 0)
      SelectTVNode(s->SectionPoints(), false);
    PropertyChange(SEC_Started);
  } else {
    PropertyChange(SEC_Closed);
  }
}

void TGFRM_Section::BTRClick() {
  if (InSetup() || !Section()) return;
  // Nothing is recalculated here; the host does the work when it receives the code.
  PropertyChange(SEC_Refresh);
}

void TGFRM_Section::BTOClick() {
  TGClass_Section* s = Section();
  if (InSetup() || !s) return;
  // Posts no change code of its own, unlike the start and stop button.
  s->FinishSection(true, &TGFRM_Section::SectionFinishDialog);
}

void TGFRM_Section::BTAClick() {
  if (InSetup() || !Section()) return;
  if (!AskGraphicBreakUp(4302, 4303, 4301)) return;
  // Disabled before the host is told, so a second click cannot ask for the break-up twice. The
  // next SetupEdits sets the button again from CanBreakoff.
  BTA->setEnabled(false);
  PropertyChange(SEC_BreakUp);
}

void TGFRM_Section::BTVisClick(bool AVisible) {
  TGClass_Section* s = Section();
  if (InSetup() || !s) return;
  // Visibility belongs to the link between graphic and section, not to the section. If no graphic
  // or no link is found, the click has no effect.
  if (auto* g = ParentAs<TGClass_Graphic>(s))
    if (IQuarloSection* link = g->SECTION_LinkOf(s)) g->SECTION_SetVisibility(link, AVisible);
}

void TGFRM_Section::CBKPageClick() {
  TGClass_Section* s = Section();
  if (InSetup() || !s) return;
  s->SectionParams()->SetKonfigurePage(CBKPage->isChecked());
  // SEC_Changed is posted only when the setting is on and there are at least two points. Switched
  // on with 2 points it posts 228; with 1 point, or switched off, it posts 293. The setting is
  // read back from the parameters after it was stored.
  PropertyChange(s->SectionParams()->KonfigurePage() && s->SectionPoints()->Count() > 1 ? SEC_Changed
                                                                                        : SEC_NameChanged);
}

// --- registry -----------------------------------------------------------------------------

void RegisterGraphicFrames(TQuarloFrameClasses& Registry) {
  // Ties each object class to the frame that edits it. The frame classes named here are the same
  // ones GraphicFrameClassByName knows, so a new frame belongs in both.
  Registry.Register<TGFRM_Section>(TGClass_Section::StaticClass());
  Registry.Register<TGFRM_SectionParams>(TGClass_SectionParams::StaticClass());
  Registry.Register<TGFRM_SectionElevationOptions>(TGClass_SectionElevationOptions::StaticClass());
  Registry.Register<TGFRM_SectionHorScaleGraphic>(TGClass_SectionHorScaleGraphic::StaticClass());
  Registry.Register<TGFRM_SectionObjectInfoOptions>(TGClass_SectionObjectInfoOptions::StaticClass());
  Registry.Register<TGFRM_SectionScenes>(TGClass_SectionScenes::StaticClass());
  Registry.Register<TGFRM_SectionScene>(TGClass_SectionScene::StaticClass());
  // The scene frame serves the distance-ruler, horizontal-scale and legend scenes as well.
  for (TG_QuarloClass key : GraphicSectionFrameKeyClasses()) Registry.RegisterClass(key, FrameClassOf<TGFRM_SectionScene>());
  Registry.Register<TGFRM_SectionSceneObjects>(TGClass_SectionSceneObjects::StaticClass());
  Registry.Register<TGFRM_SitePlan>(TGClass_SitePlan::StaticClass());
  Registry.Register<TGFRM_SitePlanParams>(TGClass_SitePlanParams::StaticClass());
  Registry.Register<TGFRM_SiteplanScenes>(TGClass_SitePlanScenes::StaticClass());
  Registry.Register<TGFRM_SiteplanScene>(TGClass_SitePlanScene::StaticClass());
  Registry.Register<TGFRM_SiteplanCalculationOptions>(TGClass_SiteplanCalculationOptions::StaticClass());
}

// Finds a frame class by its exact name. The comparison is case-sensitive and the spelling varies:
// "TGFRM_SitePlan" has a capital P, "TGFRM_SiteplanScene" a small one. An unknown name gives
// nullptr, which the caller has to handle.
TQ3PropertyFrameClass GraphicFrameClassByName(const QString& FrameClassName) {
  if (FrameClassName == QLatin1String("TGFRM_Section")) return FrameClassOf<TGFRM_Section>();
  if (FrameClassName == QLatin1String("TGFRM_SectionParams")) return FrameClassOf<TGFRM_SectionParams>();
  if (FrameClassName == QLatin1String("TGFRM_SectionElevationOptions"))
    return FrameClassOf<TGFRM_SectionElevationOptions>();
  if (FrameClassName == QLatin1String("TGFRM_SectionHorScaleGraphic"))
    return FrameClassOf<TGFRM_SectionHorScaleGraphic>();
  if (FrameClassName == QLatin1String("TGFRM_SectionObjectInfoOptions"))
    return FrameClassOf<TGFRM_SectionObjectInfoOptions>();
  if (FrameClassName == QLatin1String("TGFRM_SectionScenes")) return FrameClassOf<TGFRM_SectionScenes>();
  if (FrameClassName == QLatin1String("TGFRM_SectionScene")) return FrameClassOf<TGFRM_SectionScene>();
  if (FrameClassName == QLatin1String("TGFRM_SectionSceneObjects")) return FrameClassOf<TGFRM_SectionSceneObjects>();
  if (FrameClassName == QLatin1String("TGFRM_SitePlan")) return FrameClassOf<TGFRM_SitePlan>();
  if (FrameClassName == QLatin1String("TGFRM_SitePlanParams")) return FrameClassOf<TGFRM_SitePlanParams>();
  if (FrameClassName == QLatin1String("TGFRM_SiteplanScenes")) return FrameClassOf<TGFRM_SiteplanScenes>();
  if (FrameClassName == QLatin1String("TGFRM_SiteplanScene")) return FrameClassOf<TGFRM_SiteplanScene>();
  if (FrameClassName == QLatin1String("TGFRM_SiteplanCalculationOptions"))
    return FrameClassOf<TGFRM_SiteplanCalculationOptions>();
  return nullptr;
}
