/*
 * Lets the user edit the scenes of a cross-section: the whole collection with loading and saving,
 * the settings of one scene, and the section objects that take part in a scene with their
 * positions. SetPropertyClassObject binds a frame to its object, SetupEdits copies the values into
 * the controls, and the change handlers write straight back and post a change code to the host.
 * Filling a control can fire the same signals as typing, so the filling runs under a TFrameSetup
 * guard and the handlers leave while InSetup() holds. Lengths are stored in tenths of a millimetre
 * and edited in millimetres. Membership and positions belong to the section objects, keyed by the
 * scene's ID, not to the scene.
 */
#include "gui/graphics/FRM_SectionScene.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QResizeEvent>
#include <cmath>

#include "base/Quarlo.IOUtils.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_SectionObjects.h"
#include "graphics/sections/TG_SectionScenes.h"
#include "gui/graphics/FRM_SectionParams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "ui/GFRM_Collection.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloImages.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
// Posted once the scenes read from a file have replaced the collection.
constexpr quint16 SEC_ScenesLoaded = 226;
// Posted when what a scene shows may differ: its visibility, its type of object choice, or the
// objects ticked for it.
constexpr quint16 SEC_SceneUse = 227;
// Posted for sizes and offsets, where the same scenes and objects stay in use.
constexpr quint16 SEC_Changed = 228;
constexpr quint16 SEC_NameChanged = 293;
constexpr int Margin = 8;

// W is the width of the whole panel, not of the box: the margin is taken off on both sides, so 360
// gives a box 344 wide.
QGroupBox* Group(QWidget* AParent, const QString& AName, quint16 AText, int Y, int W, int H) {
  auto* g = FrameControl<QGroupBox>(AParent, AName, Margin, Y, W - 2 * Margin, H);
  g->setTitle(ResStr(AText));
  return g;
}

// Radio buttons with the same parent exclude one another, so each set of choices needs a group box
// of its own.
TQuarloRadioButton* Radio(QWidget* AParent, const QString& AName, quint16 AText, int X, int Y, int W) {
  auto* r = FrameControl<TQuarloRadioButton>(AParent, AName, X, Y, W, 22);
  r->setText(ResStr(AText));
  return r;
}

// Tenths of a millimetre from millimetres, rounded.
qint16 Tenths(double AMillimetres) { return qint16(qBound(-32768.0, std::nearbyint(AMillimetres * 10.0), 32767.0)); }

// A null scene matches no kind, so the kind tests built on this can be called before a scene is
// bound.
bool KindIs(const TGClass_SectionScene* AScene, TQL_OType AKind) {
  return AScene && AScene->SceneObjectType() == AKind;
}

// The kinds whose offset has a vertical part.
bool HasVerticalOffset(const TGClass_SectionScene* S) {
  // Section object info is left out on purpose of this test; ShowPosition adds it for the position
  // of a single object.
  return SectionSceneIsVarText(S) || SectionSceneIsChart(S) || SectionSceneIsSymbol(S) || SectionSceneIsReport(S);
}
}  // namespace

bool SectionSceneIsReport(const TGClass_SectionScene* S) { return KindIs(S, QLOT_DrawReport); }
bool SectionSceneIsChart(const TGClass_SectionScene* S) { return KindIs(S, QLOT_DrawQXChart); }
bool SectionSceneIsSymbol(const TGClass_SectionScene* S) { return KindIs(S, QLOT_DrawSymbol); }
bool SectionSceneIsObjectInfo(const TGClass_SectionScene* S) { return KindIs(S, QLOT_DrawSectionObjectInfo); }
bool SectionSceneIsVarText(const TGClass_SectionScene* S) { return KindIs(S, QLOT_DrawVarText); }
// A ground level is recognised by the polyline kind; there is no separate object type for it in
// this test.
bool SectionSceneIsGroundLevel(const TGClass_SectionScene* S) { return KindIs(S, QLOT_DrawPolyLine); }

// --- the scenes ----------------------------------------------------------------------------------

TSceneFileFrame::TSceneFileFrame(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // The sizes set here are starting values; resizeEvent stretches the panels and the collection
  // when the frame grows.
  AlignClient = true;
  constexpr int W = 360;
  FramePanel = MakeFramePanel(W, 320);
  PNTop = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNTop"), 0, 0, W, 40);
  BtLoad = FrameControl<TQuarloButton>(PNTop, QStringLiteral("BtLoad"), Margin, 6, 110, 26);
  BtLoad->setText(ResStr(1323));
  BTSave = FrameControl<TQuarloButton>(PNTop, QStringLiteral("BTSave"), Margin + 116, 6, 110, 26);
  BTSave->setText(ResStr(1374));
  if (PropertyImages) {
    BtLoad->setIcon(PropertyImages->Icon(643));
    BTSave->setIcon(PropertyImages->Icon(447));
  }
  BV = FrameControl<QFrame>(PNTop, QStringLiteral("BV"), 0, 38, W, 2);
  BV->setFrameShape(QFrame::HLine);
  BV->setFrameShadow(QFrame::Sunken);
  PNColl = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNColl"), 0, 40, W, 280);
  CollectionFrame = new TGFRM_Collection(PNColl);
  CollectionFrame->setObjectName(QStringLiteral("CollectionFrame"));
  CollectionFrame->setGeometry(0, 0, W, 280);
  // The handlers are called through this when the button is clicked, long after construction, so
  // the version of the derived frame runs.
  QuarloConnect(BtLoad, &QPushButton::clicked, this, [this] { BtLoadClick(); });
  QuarloConnect(BTSave, &QPushButton::clicked, this, [this] { BTSaveClick(); });
}

void TSceneFileFrame::resizeEvent(QResizeEvent* AEvent) {
  TQ3PropertyFrame::resizeEvent(AEvent);
  // The larger of panel and frame is taken, so the panel follows a growing frame but keeps its
  // size when the frame gets smaller.
  const int w = qMax(FramePanel->width(), width()), h = qMax(FramePanel->height(), height());
  FramePanel->resize(w, h);
  PNTop->resize(w, PNTop->height());
  BV->resize(w, BV->height());
  // The button bar keeps its height and the collection gets the rest: at a height of 500 with a
  // bar of 40 it is 460 high.
  PNColl->setGeometry(0, PNTop->height(), w, h - PNTop->height());
  CollectionFrame->setGeometry(0, 0, w, PNColl->height());
}

void TSceneFileFrame::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // The base call has to come first, because SceneCollection() reads the object bound to this
  // frame. The inner frame gets the collection, or null when the bound object is of another type.
  CollectionFrame->SetPropertyClassObject(SceneCollection(), AParentFrameHandler);
}

void TSceneFileFrame::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  CollectionFrame->SetupEdits();
}

void TSceneFileFrame::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // The options are set on entering the mode; leaving it changes nothing here.
  if (!HelpCtrlClassMode) return;
  CollectionFrame->CollectionOptions.CollectionFrameOption = tcfb_addnewclassinstance | tcfb_SpecialButtonSet;
  CollectionFrame->CollectionOptions.CollectionFrameButton =
      tcfbtn_Add | tcfbtn_Duplicate | tcfbtn_Delete | tcfbtn_Up | tcfbtn_Down;
  // The option fields are plain values, so the inner frame has to be told to apply them after both
  // are set.
  CollectionFrame->SetupOptions();
}

// Shared by the derived frames, which supply the filter text and the folder key. Without a
// collection, or when the dialog is cancelled, nothing is written.
void TSceneFileFrame::SaveSceneFile(quint16 AFilter, const QString& ARecentFolder) {
  TG_Quarlo* scenes = SceneCollection();
  if (InSetup() || !scenes) return;
  QString fileName;
  if (!SaveFileDialogFilter(ResStr(AFilter), fileName, ARecentFolder, false)) return;
  scenes->SaveQuarloClassToFile(fileName);
}

TGFRM_SectionScenes::TGFRM_SectionScenes(QWidget* AOwner) : TSceneFileFrame(AOwner) {}

TGClass_SectionScenes* TGFRM_SectionScenes::Scenes() const { return QuarloDynCast<TGClass_SectionScenes>(FPropQuarlo); }

TG_Quarlo* TGFRM_SectionScenes::SceneCollection() const { return Scenes(); }

void TGFRM_SectionScenes::BtLoadClick() {
  TGClass_SectionScenes* scenes = Scenes();
  TGClass_Section* section = ParentAs<TGClass_Section>(scenes);
  // The owning section is required as well, since its use of scenes has to be renewed after the
  // load.
  if (InSetup() || !scenes || !section) return;
  QString fileName;
  if (!OpenFileDialog(ResStr(1359), fileName, QStringLiteral("SectionScenes"))) return;
  // Read into an object of its own: a damaged file raises and leaves the scenes as they are.
  TQuarloPtr<TGClass_SectionScenes> loaded = TGClass_SectionScenes::CreateRoot();
  loaded->LoadQuarloClassFromFile(fileName, true);
  // A file that holds no scenes counts as nothing to load: the present scenes stay and no change
  // is posted.
  if (loaded->ItemCount() == 0) return;
  // The contents are taken over into the existing collection, so the section and the inner frame
  // keep pointing at the same object while the temporary one goes away on return.
  scenes->AssignClass(loaded.get());
  scenes->TreeViewUI_RefreshChildNodes(true);
  CollectionFrame->SetupEdits();
  // Runs after the new scenes are in place and before the post, so a receiver of the code finds
  // the section already brought up to date.
  section->SetFullSceneUsing();
  PropertyChange(SEC_ScenesLoaded);
}

void TGFRM_SectionScenes::BTSaveClick() { SaveSceneFile(1359, QStringLiteral("SectionScenes")); }

// --- one scene ----------------------------------------------------------------------------------

TGFRM_SectionScene::TGFRM_SectionScene(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  constexpr int W = 360;
  FramePanel = MakeFramePanel(W, 360);
  GBName = Group(FramePanel, QStringLiteral("GBName"), 2051, 4, W, 76);
  EDName = FrameControl<QLineEdit>(GBName, QStringLiteral("EDName"), 12, 20, W - 2 * Margin - 24, 22);
  CBVisible = FrameControl<TQuarloCheckBox>(GBName, QStringLiteral("CBVisible"), 12, 48, 200, 22);
  CBVisible->setText(ResStr(5938));
  // Each group starts 4 pixels below the one above, from its real position and height. The tops
  // are thus 4, 84, 192 and 248, and a changed height moves the groups that follow.
  GBWide = Group(FramePanel, QStringLiteral("GBWide"), 4627, GBName->y() + GBName->height() + 4, W, 104);
  LBWide = FrameLabel(GBWide, QStringLiteral("LBWide"), ResStrColon(1242), 12, 24);
  RBWideAuto = Radio(GBWide, QStringLiteral("RBWideAuto"), 1356, 80, 20, 240);
  RBWideUser = Radio(GBWide, QStringLiteral("RBWideUser"), 1357, 80, 44, 136);
  // One decimal matches the stored tenths of a millimetre. The range starts at 1 mm, which is 10
  // tenths, well away from the -1 that stands for automatic width.
  EDWideUser = SectionFrameSpin(GBWide, QStringLiteral("EDWideUser"), 220, 44, 70, 1, 1, 1, 10000, 0);
  LBm = FrameLabel(GBWide, QStringLiteral("LBm"), QStringLiteral("mm"), 296, 48);
  LBHeight = FrameLabel(GBWide, QStringLiteral("LBHeight"), ResStrColon(1243), 12, 76);
  EDHeightUser = SectionFrameSpin(GBWide, QStringLiteral("EDHeightUser"), 220, 72, 70, 1, 1, 1, 10000, 0);
  LBM1 = FrameLabel(GBWide, QStringLiteral("LBM1"), QStringLiteral("mm"), 296, 76);
  GBOffset = Group(FramePanel, QStringLiteral("GBOffset"), 1358, GBWide->y() + GBWide->height() + 4, W, 52);
  FrameLabel(GBOffset, QStringLiteral("LBOX"), QStringLiteral("X:"), 12, 26);
  EdOX = SectionFrameSpin(GBOffset, QStringLiteral("EdOX"), 32, 22, 70, 1, 1, -10000, 10000, 0);
  FrameLabel(GBOffset, QStringLiteral("LBOXmm"), QStringLiteral("mm"), 106, 26);
  FrameLabel(GBOffset, QStringLiteral("LBOY"), QStringLiteral("Y:"), 160, 26);
  EdOY = SectionFrameSpin(GBOffset, QStringLiteral("EdOY"), 180, 22, 70, 1, 1, -10000, 10000, 0);
  FrameLabel(GBOffset, QStringLiteral("LBOYmm"), QStringLiteral("mm"), 254, 26);
  GBObjects = Group(FramePanel, QStringLiteral("GBObjects"), 4304, GBOffset->y() + GBOffset->height() + 4, W, 96);
  RBObjectsUser = Radio(GBObjects, QStringLiteral("RBObjectsUser"), 4307, 12, 20, W - 40);
  RBObjectsLeft = Radio(GBObjects, QStringLiteral("RBObjectsLeft"), 4305, 12, 44, W - 40);
  RBObjectsRight = Radio(GBObjects, QStringLiteral("RBObjectsRight"), 4306, 12, 68, W - 40);
  // Kept for SetPropertyClassObject, which shortens the panel for a ground level and has to
  // restore it for other kinds: 248 + 96 + 6 = 350.
  FFullHeight = GBObjects->y() + GBObjects->height() + 6;
  FramePanel->resize(W, FFullHeight);
  AdjustToFramePanel();

  // textChanged also fires when the program sets the text, so these handlers depend on the setup
  // guard. The clicked signals of the boxes and buttons do not fire on setChecked.
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] { NameChange(); });
  QuarloConnect(CBVisible, &QCheckBox::clicked, this, [this] { VisibleClick(); });
  for (TQuarloRadioButton* r : {RBWideAuto, RBWideUser})
    QuarloConnect(r, &QRadioButton::clicked, this, [this] { WideTypeClick(); });
  QuarloConnect(EDWideUser, &QLineEdit::textChanged, this, [this] { WideChange(); });
  QuarloConnect(EDHeightUser, &QLineEdit::textChanged, this, [this] { HeightChange(); });
  QuarloConnect(EdOX, &QLineEdit::textChanged, this, [this] { OffsetChange(false); });
  QuarloConnect(EdOY, &QLineEdit::textChanged, this, [this] { OffsetChange(true); });
  for (TQuarloRadioButton* r : {RBObjectsUser, RBObjectsLeft, RBObjectsRight})
    QuarloConnect(r, &QRadioButton::clicked, this, [this] { ObjectsTypeClick(); });
}

TGClass_SectionScene* TGFRM_SectionScene::Scene() const { return QuarloDynCast<TGClass_SectionScene>(FPropQuarlo); }

void TGFRM_SectionScene::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // A ground level has neither size, offset nor a choice of objects.
  const bool ground = SectionSceneIsGroundLevel(Scene());
  // Set for both cases, as one frame can be bound to a ground level and later to another kind.
  for (QGroupBox* g : {GBWide, GBOffset, GBObjects}) g->setVisible(!ground);
  // With the three groups hidden the panel ends just below the name group, at 4 + 76 + 5 = 85;
  // otherwise it takes the full height.
  FramePanel->resize(FramePanel->width(), ground ? GBName->y() + GBName->height() + 5 : FFullHeight);
  AdjustToFramePanel();
}

// Decides by kind and by the stored width which controls are open. It reads the scene and not the
// buttons, so a new width type has to be stored before the call.
void TGFRM_SectionScene::EnableControls() {
  TGClass_SectionScene* s = Scene();
  if (!s) return;
  // A report does not let the user set its width, so the manual choice and its edit are closed
  // whatever width is stored.
  if (SectionSceneIsReport(s)) {
    RBWideUser->setEnabled(false);
    EDWideUser->setEnabled(false);
  } else {
    // Charts and symbols have no automatic width; for them the manual choice is the one offered.
    RBWideAuto->setEnabled(!SectionSceneIsChart(s) && !SectionSceneIsSymbol(s));
    RBWideUser->setEnabled(true);
    EDWideUser->setEnabled(s->UserWide() != -1);
  }
  // The height and the vertical offset go by different kinds: object info has a height but no Y
  // here, while a report has a Y but no height.
  const bool height = SectionSceneIsChart(s) || SectionSceneIsSymbol(s) || SectionSceneIsObjectInfo(s);
  LBHeight->setEnabled(height);
  EDHeightUser->setEnabled(height);
  EdOY->setEnabled(HasVerticalOffset(s));
}

void TGFRM_SectionScene::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  // Held until the method returns, so that setting the edits below does not write rounded values
  // back or post changes.
  const TFrameSetup setup(FInSetup);
  TGClass_SectionScene* s = Scene();
  if (!s) return;
  EDName->setText(s->SceneName());
  CBVisible->setChecked(s->SceneVisible());
  // A stored width of -1 means automatic. The edit then shows the default width as a hint, while a
  // stored 305 selects the manual choice and shows 30.5.
  if (s->UserWide() == -1) {
    RBWideAuto->setChecked(true);
    EDWideUser->SetValue(s->DefaultUserWide / 10.0);
  } else {
    RBWideUser->setChecked(true);
    EDWideUser->SetValue(s->UserWide() / 10.0);
  }
  EDHeightUser->SetValue(s->UserHeight() / 10.0);
  EdOX->SetValue(s->OffsetX() / 10.0);
  EdOY->SetValue(s->OffsetY() / 10.0);
  // 0 is the user's own choice, 1 the left side; other values select the right side.
  const int use = s->SceneObjectsType();
  (use == 0 ? RBObjectsUser : use == 1 ? RBObjectsLeft : RBObjectsRight)->setChecked(true);
  EnableControls();
}

void TGFRM_SectionScene::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  // The sample values below must not reach a scene, so the change handlers are held off while they
  // are set.
  const TFrameSetup setup(FInSetup);
  EDName->setText(ResStr(1064));
  CBVisible->setChecked(true);
  RBWideAuto->setChecked(true);
  RBObjectsUser->setChecked(true);
  EDWideUser->SetValue(30);
}

void TGFRM_SectionScene::NameChange() {
  TGClass_SectionScene* s = Scene();
  if (InSetup() || !s) return;
  // Trailing blanks are cut from the stored name but left in the edit. While "Layer 2" is being
  // typed, "Layer " is stored as "Layer" and the cursor is not disturbed.
  QString name = EDName->text();
  while (!name.isEmpty() && name.back().isSpace()) name.chop(1);
  s->SetSceneName(name);
  RefreshClassName();
  PropertyChange(SEC_NameChanged);
}

void TGFRM_SectionScene::VisibleClick() {
  TGClass_SectionScene* s = Scene();
  if (InSetup() || !s) return;
  s->SetSceneVisible(CBVisible->isChecked());
  PropertyChange(SEC_SceneUse);
}

void TGFRM_SectionScene::WideTypeClick() {
  TGClass_SectionScene* s = Scene();
  if (InSetup() || !s) return;
  // Automatic overwrites the manual width with -1, so a later change to manual starts from the
  // default and not from the width typed before.
  s->SetUserWide(RBWideAuto->isChecked() ? qint16(-1) : qint16(s->DefaultUserWide));
  // Brings the default width just stored into the edit. For automatic this is skipped, which is
  // why EnableControls is called separately below.
  if (RBWideUser->isChecked()) SetupEdits();
  EnableControls();
  PropertyChange(SEC_Changed);
}

void TGFRM_SectionScene::WideChange() {
  TGClass_SectionScene* s = Scene();
  if (InSetup() || !s) return;
  // Tenths rounds before it narrows, so 12.3 mm becomes 123, and it holds the result within the
  // 16-bit range: 5000 mm would be 50000 and is stored as 32767.
  s->SetUserWide(Tenths(EDWideUser->Value()));
  PropertyChange(SEC_Changed);
}

void TGFRM_SectionScene::HeightChange() {
  TGClass_SectionScene* s = Scene();
  if (InSetup() || !s) return;
  s->SetUserHeight(Tenths(EDHeightUser->Value()));
  PropertyChange(SEC_Changed);
}

// Serves both edits; AY chooses the vertical one. Negative values are allowed, so -2.5 mm is
// stored as -25.
void TGFRM_SectionScene::OffsetChange(bool AY) {
  TGClass_SectionScene* s = Scene();
  if (InSetup() || !s) return;
  if (AY)
    s->SetOffsetY(Tenths(EdOY->Value()));
  else
    s->SetOffsetX(Tenths(EdOX->Value()));
  PropertyChange(SEC_Changed);
}

void TGFRM_SectionScene::ObjectsTypeClick() {
  TGClass_SectionScene* s = Scene();
  if (InSetup() || !s) return;
  s->SetSceneObjectsType(RBObjectsUser->isChecked() ? ssot_user : RBObjectsLeft->isChecked() ? ssot_left : ssot_right);
  // The type is stored first, so the child nodes are rebuilt from the new choice.
  s->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(SEC_SceneUse);
}

// --- the objects of a scene ---------------------------------------------------------------------

TGFRM_SectionSceneObjects::TGFRM_SectionSceneObjects(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  constexpr int W = 320;
  FramePanel = MakeFramePanel(W, 320);
  PNPositions = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNPositions"), 0, 0, W, 62);
  GBPos = Group(PNPositions, QStringLiteral("GBPos"), 2471, 2, W, 56);
  LBX = FrameLabel(GBPos, QStringLiteral("LBX"), QStringLiteral("X:"), 12, 26);
  EdOX = SectionFrameSpin(GBPos, QStringLiteral("EdOX"), 32, 22, 70, 1, 1, -10000, 10000, 0);
  LBXmm = FrameLabel(GBPos, QStringLiteral("LBXmm"), QStringLiteral("mm"), 106, 26);
  LBY = FrameLabel(GBPos, QStringLiteral("LBY"), QStringLiteral("Y:"), 150, 26);
  EdOY = SectionFrameSpin(GBPos, QStringLiteral("EdOY"), 170, 22, 70, 1, 1, -10000, 10000, 0);
  LBYmm = FrameLabel(GBPos, QStringLiteral("LBYmm"), QStringLiteral("mm"), 244, 26);
  LVPanel = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("LVPanel"), 0, 62, W, 258);
  SB_Add = FrameControl<TQuarloSpeedButton>(LVPanel, QStringLiteral("SB_Add"), 0, 0, 24, 24);
  SB_Add->QuarloSetup(Margin, 4, 0, 0, 1400, 644, [this] { AddAllClick(); });
  SB_Delete = FrameControl<TQuarloSpeedButton>(LVPanel, QStringLiteral("SB_Delete"), 0, 0, 24, 24);
  SB_Delete->QuarloSetup(Margin + 28, 4, 0, 0, 1401, 93, [this] { DeleteAllClick(); });
  ObjectsView = FrameControl<QListWidget>(LVPanel, QStringLiteral("ObjectsView"), Margin, 32, W - 2 * Margin, 220);
  // The X and Y edits show and change the position of one object, the current row, so more than
  // one selected row would have no meaning.
  ObjectsView->setSelectionMode(QAbstractItemView::SingleSelection);
  ObjectsView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // itemChanged reports ticks made by the user and also each change made by code, such as
  // setCheckState; ItemChanged tells them apart by InSetup().
  QuarloConnect(ObjectsView, &QListWidget::itemChanged, this, [this](QListWidgetItem* I) { ItemChanged(I); });
  QuarloConnect(ObjectsView, &QListWidget::currentItemChanged, this, [this] { ShowPosition(); });
  QuarloConnect(EdOX, &QLineEdit::textChanged, this, [this] { OffsetChange(false); });
  QuarloConnect(EdOY, &QLineEdit::textChanged, this, [this] { OffsetChange(true); });
}

void TGFRM_SectionSceneObjects::resizeEvent(QResizeEvent* AEvent) {
  TQ3PropertyFrame::resizeEvent(AEvent);
  // The list takes the rest of the frame.
  const int w = qMax(FramePanel->width(), width()), h = qMax(FramePanel->height(), height());
  FramePanel->resize(w, h);
  PNPositions->resize(w, PNPositions->height());
  LVPanel->setGeometry(0, PNPositions->height(), w, h - PNPositions->height());
  // Leaves 4 pixels below the list: at a frame height of 320 the lower panel is 258 high and the
  // list 258 - 32 - 4 = 222.
  ObjectsView->resize(w - 2 * Margin, LVPanel->height() - ObjectsView->y() - 4);
}

void TGFRM_SectionSceneObjects::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // Both owners are looked up again for each object bound, so none remains from the one before.
  // Either may stay null, and the methods that need it then do nothing.
  Section = ParentAs<TGClass_Section>(AProperty);
  SectionScene = ParentAs<TGClass_SectionScene>(AProperty);
  // The objects node is a run-time member of its scene, not a child the owner chain knows.
  if (!SectionScene)
    if (auto* node = QuarloDynCast<TGClass_SectionSceneObjects>(AProperty))
      SectionScene = QuarloDynCast<TGClass_SectionScene>(node->ParentQuarlo);
  // A scene found through the node's ParentQuarlo offers a second way up to the section, which the
  // node itself could not reach.
  if (SectionScene && !Section) Section = ParentAs<TGClass_Section>(SectionScene);
}

// The rows hold plain pointers to objects the section owns. After objects are removed from the
// section, SetupEdits has to rebuild the list before a row is used again.
TGClass_SectionObject* TGFRM_SectionSceneObjects::SelectedObject() const {
  QListWidgetItem* item = ObjectsView->currentItem();
  return item ? static_cast<TGClass_SectionObject*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

void TGFRM_SectionSceneObjects::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  if (!Section || !SectionScene) return;
  {
    // Creating and ticking the rows fires itemChanged; without the guard each row would be taken
    // for a click by the user.
    const TFrameSetup setup(FInSetup);
    // Sorted before the loop, as the rows take the order of the collection.
    Section->SectionObjects()->SortUp(false);
    ObjectsView->setUpdatesEnabled(false);
    ObjectsView->clear();
    for (qsizetype i = 0; i < Section->SectionObjects()->Count(); ++i) {
      TGClass_SectionObject* o = Section->SectionObjects()->Object(i);
      // Skipped objects get no row, so a row number is not an index into the collection. That is
      // why each row carries its object's pointer.
      if (!o->CanUsedForConstruction()) continue;
      auto* item = new QListWidgetItem(o->LongName(), ObjectsView);
      item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(o)));
      item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
      // The tick comes from the object, which lists the IDs of the scenes it appears in.
      item->setCheckState(o->SceneIDs()->HasID(SectionScene->ID()) ? Qt::Checked : Qt::Unchecked);
    }
    ObjectsView->setUpdatesEnabled(true);
  }
  ShowPosition();
}

void TGFRM_SectionSceneObjects::ShowPosition() {
  if (!SectionScene) return;
  const TFrameSetup setup(FInSetup);
  TGClass_SectionObject* o = SelectedObject();
  // Looking up does not create a position: an object without one for this scene shows 0 in both
  // edits and stays as it is.
  const TGClass_SectionObjectScenePosition* p = o ? o->ScenePositions()->FindPosition(SectionScene->ID()) : nullptr;
  EdOX->setEnabled(o != nullptr);
  EdOY->setEnabled(o != nullptr);
  // Whole millimetres, truncated.
  EdOX->SetValue(p ? p->X() / 10 : 0);
  // A stored 57 shows as 5 and -57 as -5. The guard keeps the shorter number from being written
  // back, so the stored tenths remain until the user changes the edit.
  EdOY->SetValue(p ? p->Y() / 10 : 0);
  // Comes after the general enabling above and overrides it: for these kinds Y stays closed even
  // with an object selected. Object info keeps its Y here, unlike in the frame of the scene
  // itself.
  if (!HasVerticalOffset(SectionScene) && !SectionSceneIsObjectInfo(SectionScene)) {
    LBY->setEnabled(false);
    EdOY->setEnabled(false);
    LBYmm->setEnabled(false);
  }
}

void TGFRM_SectionSceneObjects::ItemChanged(QListWidgetItem* AItem) {
  if (InSetup() || !SectionScene || !AItem) return;
  auto* o = static_cast<TGClass_SectionObject*>(AItem->data(Qt::UserRole).value<void*>());
  if (!o) return;
  const quint32 id = SectionScene->ID();
  // Both calls report whether the list of IDs really changed, so a tick that matches the stored
  // state posts nothing.
  const bool changed =
      AItem->checkState() == Qt::Checked ? o->SceneIDs()->AddNotExistingID(id) : o->SceneIDs()->DeleteID(id);
  ShowPosition();
  if (!changed) return;
  PropertyChange(SEC_SceneUse);
  // Handles waiting events at once, such as repaints. These may rebuild the list, so AItem and the
  // object must not be used after this call.
  QCoreApplication::processEvents();
}

// Works on the rows of the list, so objects that were skipped when it was filled keep their
// membership.
void TGFRM_SectionSceneObjects::SetAll(bool AChecked) {
  if (InSetup() || !SectionScene) return;
  const quint32 id = SectionScene->ID();
  {
    // Keeps ItemChanged quiet while the ticks are set. The IDs are changed directly and one code
    // is posted after the loop, so 40 rows cause one update and not 40.
    const TFrameSetup setup(FInSetup);
    for (int i = 0; i < ObjectsView->count(); ++i) {
      QListWidgetItem* item = ObjectsView->item(i);
      auto* o = static_cast<TGClass_SectionObject*>(item->data(Qt::UserRole).value<void*>());
      if (AChecked)
        o->SceneIDs()->AddNotExistingID(id);
      else
        o->SceneIDs()->DeleteID(id);
      item->setCheckState(AChecked ? Qt::Checked : Qt::Unchecked);
    }
  }
  // Posted after the guard's block has closed, so a refresh that this sets off does not find the
  // frame still in setup.
  PropertyChange(SEC_SceneUse);
  QCoreApplication::processEvents();
}

void TGFRM_SectionSceneObjects::AddAllClick() { SetAll(true); }
void TGFRM_SectionSceneObjects::DeleteAllClick() { SetAll(false); }

void TGFRM_SectionSceneObjects::OffsetChange(bool AY) {
  if (InSetup() || !SectionScene) return;
  TGClass_SectionObject* o = SelectedObject();
  if (!o) return;
  // Where ShowPosition accepts a missing position, typing needs one to write to; the result is
  // used without a test for null.
  TGClass_SectionObjectScenePosition* p = o->ScenePositions()->PositionNeed(SectionScene->ID());
  // Positions are 32-bit, so the limits of Tenths do not apply: 5000 mm is stored as 50000.
  // Rounding comes before the cast, which would otherwise cut a product just below a whole number.
  const qint32 v = qint32(std::nearbyint((AY ? EdOY : EdOX)->Value() * 10.0));
  if (AY)
    p->SetY(v);
  else
    p->SetX(v);
  PropertyChange(SEC_Changed);
}
