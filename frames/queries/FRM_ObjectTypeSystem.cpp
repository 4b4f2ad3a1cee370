/*
 * Shows and edits an object type and its version option sets, each frame reading its object
 * through a checked cast that gives null for an object of another class. SetPropertyClassObject
 * fills what only depends on the object (labels, dependency tree), SetupEdits the editable values
 * under a setup guard, and the handlers write back at once unless that guard is active. Translated
 * texts aren't edited in place: entering a message memo opens the translations dialog, and the
 * frame is then filled again. The dialog can be replaced for the whole process by a function both
 * memos share.
 */
#include "frames/queries/FRM_ObjectTypeSystem.h"

#include <QEvent>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "gui/grid/FRM_LocalizeStrings.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeParts.h"
#include "tables/TG_TableParts.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloFocusEntry.h"
#include "ui/QuarloImages.h"

namespace {
constexpr quint16 QX_Properties = 2494;
constexpr quint16 QX_Name = 1087;
constexpr quint16 QX_Version = 2806;
constexpr quint16 QX_DefineCreation = 2039;
constexpr quint16 QX_CanCreatePoint = 2038;
constexpr quint16 QX_CreateDataTypeStructure = 2690;
constexpr quint16 QX_OptionDeactivated = 2496;
constexpr quint16 QX_Dependencies = 4129;
constexpr quint16 QX_VersionSet = 8786;
constexpr quint16 QX_Changes = 8787;
constexpr quint16 QX_ErrorType = 8764;
constexpr quint16 QX_Action = 6190;
constexpr quint16 QX_UpToVersion = 9342;
constexpr quint16 QX_Message = 8301;
constexpr quint16 QX_Error = 2787;
constexpr quint16 QX_Warning = 6291;
constexpr quint16 QX_OpenDatabase = 2325;
constexpr quint16 QX_None = 1326;
constexpr quint16 QX_Translations = 1880;
// SetupEdits reads and the click handlers write the options under these same numbers, so a box
// always shows the option it changes.
constexpr int kBitCanCreate = 2;
constexpr int kBitCanCreateDataType = 4;

// The function is created on first use, so it can be set at any time, even during static
// initialisation. Until then it is empty and tests as false.
TLocalizeStringsEditor& LocalizeEditor() {
  static TLocalizeStringsEditor editor;
  return editor;
}
}  // namespace

// Replaces the dialog for all frames of the process until the next call; passing an empty function
// brings the standard dialog back.
void SetLocalizeStringsEditor(TLocalizeStringsEditor AEditor) { LocalizeEditor() = std::move(AEditor); }

bool EditLocalizeStrings(const QString& ACaption, TGClass_LocalizeStrings* AStrings, QPoint APosition) {
  if (LocalizeEditor()) return LocalizeEditor()(ACaption, AStrings, APosition);
  return ExecuteEditLocalizeStringsDialog(ACaption, AStrings, APosition);
}

// --- the object type -------------------------------------------------------------------------

TGfrm_ObjectTypeSystem::TGfrm_ObjectTypeSystem(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  setWindowTitle(ResStr(QX_Properties));
  FramePanel = MakeFramePanel(512, 421);
  setMinimumSize(512, 421);
  MethodIcon = FrameControl<TQuarloImage>(FramePanel, QStringLiteral("MethodIcon"), 12, 10, 48, 48);
  // The image list may not be loaded; the icon then stays blank and the rest of the frame is built
  // as usual.
  if (MethodImages48) MethodIcon->SetImageFromImageList(MethodImages48, 39);
  LTName = FrameLabel(FramePanel, QStringLiteral("LTName"), ResStr(QX_Name), 72, 12);
  QFont bold = LTName->font();
  bold.setBold(true);
  LTName->setFont(bold);
  LTName->adjustSize();  // as wide as the bold text
  LTName->setStyleSheet(QStringLiteral("color: navy;"));
  lbl_Version = FrameLabel(FramePanel, QStringLiteral("lbl_Version"), ResStrColon(QX_Version), 72, 34);
  TracingLabel = FrameControl<TQuarloLabel>(FramePanel, QStringLiteral("TracingLabel"), 18, 66, 476, 34);
  TracingLabel->setWordWrap(true);
  TracingLabel->setText(ResStr(QX_DefineCreation));
  CB1 = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CB1"), 18, 102, 476, 20);
  CB1->setText(ResStr(QX_CanCreatePoint));
  CB2 = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CB2"), 18, 126, 492, 20);
  CB2->setText(ResStr(QX_CreateDataTypeStructure));
  LB2 = FrameControl<TQuarloLabel>(FramePanel, QStringLiteral("LB2"), 18, 152, 476, 34);
  LB2->setWordWrap(true);
  LB2->setText(ResStr(QX_OptionDeactivated));
  PN2 = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PN2"), 0, 192, 512, 229);
  Dependencies = new TQuarloCxTreeList(PN2);
  Dependencies->setObjectName(QStringLiteral("Dependencies"));
  auto* layout = new QVBoxLayout(PN2);
  layout->setContentsMargins(18, 5, 18, 5);
  layout->addWidget(Dependencies);
  Dependencies->AddColumn(QX_Dependencies, 50);
  Dependencies->SimpleView();
  // clicked is emitted for user clicks but not for setChecked, so filling the boxes in SetupEdits
  // doesn't reach these handlers.
  QuarloConnect(CB1, &QCheckBox::clicked, this, [this] { CB1Click(); });
  QuarloConnect(CB2, &QCheckBox::clicked, this, [this] { CB2Click(); });
}

// Removes the tree's items while this class's members still exist; the tree widget itself goes
// later, as a child of PN2.
TGfrm_ObjectTypeSystem::~TGfrm_ObjectTypeSystem() { Dependencies->clear(); }

void TGfrm_ObjectTypeSystem::resizeEvent(QResizeEvent* Event) {
  TQ3PropertyFrame::resizeEvent(Event);
  FramePanel->setGeometry(rect());
  // The dependency panel takes all the height below the fixed controls; 192 must match its top in
  // the constructor. A height of 421 gives it 229, while 200 would leave 8 and is raised to 60.
  PN2->setGeometry(0, 192, width(), qMax(60, height() - 192));
}

TGClass_ObjectType* TGfrm_ObjectTypeSystem::ObjectType() const { return QuarloDynCast<TGClass_ObjectType>(FPropQuarlo); }

void TGfrm_ObjectTypeSystem::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  // The base call comes first because ObjectType() casts the object that it stores.
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_ObjectType* type = ObjectType();
  if (!type) return;
  LTName->setText(type->GetDisplayNameCLDefault());
  LTName->adjustSize();
  // A type without version option sets has no version to show.
  TGClass_ObjectTypeVersionOptionSets* sets = type->ObjectTypeVersionOptionSets();
  // With no sets, or an empty version string, the label shows the bare caption; a version of 4.2
  // is added after the colon and a blank.
  const QString version = sets && sets->Count() > 0 ? type->GetVersionStr() : QString();
  lbl_Version->setText(version.isEmpty() ? ResStrColon(QX_Version) : ResStrColon(QX_Version) + u' ' + version);
  lbl_Version->adjustSize();
  if (TGClass_TableStructures* views = type->SystemViewTableStructures()) views->TreeViewUI_ExpandNode(false);
  BuildDependencies();
}

void TGfrm_ObjectTypeSystem::BuildDependencies() {
  // Clearing comes before the type check, so the entries of the previous type never remain when
  // there is no type now.
  Dependencies->clear();
  TGClass_ObjectType* type = ObjectType();
  if (!type) return;
  // The tree is only a carrier: the definitions write the dependencies into it and the widget is
  // built from it. Without system definitions it stays empty, and so does the widget.
  TQuarloPtr<TGClass_QuarloTree> tree = TGClass_QuarloTree::CreateRoot();
  if (TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions())
    definitions->DisplayDependencies(type->Descriptor(), *tree);
  Dependencies->BuildFromQuarloTree(tree.get(), {});
  // Only the first top node is opened, and before the column is measured: the width is taken from
  // the rows on view, so the opened children count too.
  if (QTreeWidgetItem* first = Dependencies->topLevelItem(0)) first->setExpanded(true);
  Dependencies->resizeColumnToContents(0);
}

void TGfrm_ObjectTypeSystem::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  TGClass_ObjectType* type = ObjectType();
  if (!type) return;
  CB1->setChecked(type->GetOption(kBitCanCreate));
  CB2->setChecked(type->GetOption(kBitCanCreateDataType));
  // The right to edit system data decides here, not the state of the object. SetFrameEditMode
  // applies the same rule, and both must agree, since either can be the last to run.
  const bool systemEdit = SystemDataEditAllowed();
  CB1->setEnabled(systemEdit);
  CB2->setEnabled(systemEdit);
}

void TGfrm_ObjectTypeSystem::SetFrameEditMode(bool EditMode) {
  // The base call comes first so that the lines below have the last word: with EditMode true but
  // system data locked, both boxes still end up disabled.
  TQ3PropertyFrame::SetFrameEditMode(EditMode);
  const bool systemEdit = SystemDataEditAllowed();
  CB1->setEnabled(systemEdit);
  CB2->setEnabled(systemEdit);
  // The tree of dependencies stays browsable in every mode.
  Dependencies->setEnabled(true);
}

void TGfrm_ObjectTypeSystem::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
}

// Common path of both boxes: it writes one option, and does nothing during setup or without a
// type.
void TGfrm_ObjectTypeSystem::SetOptionBit(int ABit, bool AOn) {
  TGClass_ObjectType* type = ObjectType();
  if (InSetup() || !type) return;
  // The box has already changed its tick when the click arrives. Refilling takes that back: if the
  // stored option is on and the click cleared the box, SetupEdits ticks it again and nothing is
  // written.
  if (!SystemDataEditAllowed()) {
    SetupEdits();
    return;
  }
  type->SetOption(ABit, AOn);
}

// By the time of the click isChecked() already gives the new state, so it is passed on as it is.
void TGfrm_ObjectTypeSystem::CB1Click() { SetOptionBit(kBitCanCreate, CB1->isChecked()); }
void TGfrm_ObjectTypeSystem::CB2Click() { SetOptionBit(kBitCanCreateDataType, CB2->isChecked()); }

// --- a version option set --------------------------------------------------------------------

TGFRM_ObjectTypeVersionOptionSet::TGFRM_ObjectTypeVersionOptionSet(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(420, 372);
  pan_VersionInfo = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("pan_VersionInfo"), 0, 0, 420, 150);
  lbl_VersionStr = FrameLabel(pan_VersionInfo, QStringLiteral("lbl_VersionStr"), ResStrColon(QX_VersionSet), 8, 11);
  tbx_VersionStr = FrameControl<TQuarloEdit>(pan_VersionInfo, QStringLiteral("tbx_VersionStr"), 120, 8, 150, 22);
  lbl_VersionMessage =
      FrameLabel(pan_VersionInfo, QStringLiteral("lbl_VersionMessage"), ResStrColon(QX_Changes), 8, 40);
  mem_VersionMessage = FrameControl<TQuarloMemo>(pan_VersionInfo, QStringLiteral("mem_VersionMessage"), 120, 38, 292, 104);
  pan_VersionOption = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("pan_VersionOption"), 0, 150, 420, 222);
  lbl_ErrorType = FrameLabel(pan_VersionOption, QStringLiteral("lbl_ErrorType"), ResStrColon(QX_ErrorType), 8, 11);
  ddl_Errortype = FrameControl<TQuarloCBDropDownList>(pan_VersionOption, QStringLiteral("ddl_Errortype"), 120, 8, 180, 22);
  ddl_Errortype->SetupEnumerationItems({{et_Error, QX_Error, {}, 0}, {et_Warning, QX_Warning, {}, 0}}, et_Error);
  lbl_ActionType = FrameLabel(pan_VersionOption, QStringLiteral("lbl_ActionType"), ResStrColon(QX_Action), 8, 39);
  ddl_ActionType = FrameControl<TQuarloCBDropDownList>(pan_VersionOption, QStringLiteral("ddl_ActionType"), 120, 36, 180, 22);
  ddl_ActionType->SetupEnumerationItems({{at_OnOpenDB, QX_OpenDatabase, {}, 0}, {at_None, QX_None, {}, 0}}, at_None);
  lbl_ValidVersionStr =
      FrameLabel(pan_VersionOption, QStringLiteral("lbl_ValidVersionStr"), ResStrColon(QX_UpToVersion), 8, 67);
  tbx_ValidVersionStr =
      FrameControl<TQuarloEdit>(pan_VersionOption, QStringLiteral("tbx_ValidVersionStr"), 120, 64, 150, 22);
  lbl_ValidVersionMessage =
      FrameLabel(pan_VersionOption, QStringLiteral("lbl_ValidVersionMessage"), ResStrColon(QX_Message), 8, 96);
  mem_ValidVersionMessage =
      FrameControl<TQuarloMemo>(pan_VersionOption, QStringLiteral("mem_ValidVersionMessage"), 120, 94, 292, 120);
  // The memos show just one language of a text that has several, so typing is blocked. The event
  // filter turns entering them into a call of the translations dialog.
  for (TQuarloMemo* m : {mem_VersionMessage, mem_ValidVersionMessage}) {
    m->setReadOnly(true);
    m->installEventFilter(this);
  }
  // textChanged also fires when SetupEdits sets the texts, so those handlers depend on the
  // InSetup() check. activated of the lists is emitted only for a user's choice.
  QuarloConnect(tbx_VersionStr, &QLineEdit::textChanged, this, [this] { tbx_VersionStrChange(); });
  QuarloConnect(tbx_ValidVersionStr, &QLineEdit::textChanged, this, [this] { tbx_ValidVersionStrChange(); });
  QuarloConnect(ddl_Errortype, &QComboBox::activated, this, [this] { ddl_ErrortypeChange(); });
  QuarloConnect(ddl_ActionType, &QComboBox::activated, this, [this] { ddl_ActionTypeChange(); });
}

TGClass_ObjectTypeVersionOptionSet* TGFRM_ObjectTypeVersionOptionSet::OptionSet() const {
  return QuarloDynCast<TGClass_ObjectTypeVersionOptionSet>(FPropQuarlo);
}

bool TGFRM_ObjectTypeVersionOptionSet::eventFilter(QObject* Watched, QEvent* Event) {
  // The dialog is started through AfterEvent and not from here, because its event loop would
  // otherwise run nested inside the delivery of the focus event. The event itself still goes on to
  // the base class.
  if (UserFocusIn(Event)) {
    if (Watched == mem_VersionMessage) AfterEvent(this, [this] { mem_VersionMessageEnter(); });
    else if (Watched == mem_ValidVersionMessage) AfterEvent(this, [this] { mem_ValidVersionMessageEnter(); });
  }
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGFRM_ObjectTypeVersionOptionSet::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  TGClass_ObjectTypeVersionOptionSet* set = OptionSet();
  if (!set) return;
  tbx_VersionStr->setText(set->VersionStr());
  tbx_ValidVersionStr->setText(set->ValidVersion());
  // Either message object may be null, which shows as an empty memo. Only the text in the user's
  // language is read; the others are seen in the dialog.
  mem_VersionMessage->setPlainText(set->VersionMessage() ? set->VersionMessage()->GetString(UserLanguage) : QString());
  mem_ValidVersionMessage->setPlainText(
      set->ValidVersionMessage() ? set->ValidVersionMessage()->GetString(UserLanguage) : QString());
  ddl_Errortype->SelectEnumerationItem(set->ErrorType());
  ddl_ActionType->SelectEnumerationItem(set->ActionType());
}

void TGFRM_ObjectTypeVersionOptionSet::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
}

void TGFRM_ObjectTypeVersionOptionSet::tbx_VersionStrChange() {
  TGClass_ObjectTypeVersionOptionSet* set = OptionSet();
  // Runs at each keystroke. The check for setup comes first in effect: without it, filling the
  // edit would write the value straight back into the set.
  if (InSetup() || !set) return;
  set->SetVersionStr(tbx_VersionStr->text());
  // The node in the tree view is refreshed after the new version is stored, so it picks up the new
  // text; the other fields of the set don't refresh it.
  set->TreeViewUI_RefreshNodeName();
}

void TGFRM_ObjectTypeVersionOptionSet::tbx_ValidVersionStrChange() {
  TGClass_ObjectTypeVersionOptionSet* set = OptionSet();
  if (InSetup() || !set) return;
  set->SetValidVersion(tbx_ValidVersionStr->text());
}

void TGFRM_ObjectTypeVersionOptionSet::ddl_ErrortypeChange() {
  TGClass_ObjectTypeVersionOptionSet* set = OptionSet();
  // An index below 0 means that nothing is selected, so there is no item whose value could be cast
  // to an error type.
  if (InSetup() || !set || ddl_Errortype->currentIndex() < 0) return;
  set->SetErrorType(TErrorType(ddl_Errortype->SelectedEnumerationItem()));
}

void TGFRM_ObjectTypeVersionOptionSet::ddl_ActionTypeChange() {
  TGClass_ObjectTypeVersionOptionSet* set = OptionSet();
  if (InSetup() || !set || ddl_ActionType->currentIndex() < 0) return;
  set->SetActionType(TActionType(ddl_ActionType->SelectedEnumerationItem()));
}

// Opens the translations for one memo and shows the result. Taking the focus back to the frame
// lets the next entry into the memo count as a new one and open the dialog again.
void TGFRM_ObjectTypeVersionOptionSet::EditMessage(TQuarloMemo* AMemo, TGClass_LocalizeStrings* AStrings) {
  if (InSetup() || !AStrings) return;
  // The corner lies 5 to the right of the memo's left edge and 4 below its bottom: for a memo 104
  // high that is the point (5, 108), turned into screen coordinates.
  const QPoint corner = AMemo->mapToGlobal(QPoint(5, AMemo->height() + 4));
  EditLocalizeStrings(ResStr(QX_Translations), AStrings, corner);
  // The memo shows the text of the current language after the dialog.
  setFocus();
  // The dialog's result isn't needed: the memos are read anew from the set, which gives the right
  // text after OK and after Cancel alike.
  SetupEdits();
}

void TGFRM_ObjectTypeVersionOptionSet::mem_VersionMessageEnter() {
  // A set without this message passes null, and EditMessage then returns without opening anything.
  if (TGClass_ObjectTypeVersionOptionSet* set = OptionSet()) EditMessage(mem_VersionMessage, set->VersionMessage());
}

void TGFRM_ObjectTypeVersionOptionSet::mem_ValidVersionMessageEnter() {
  if (TGClass_ObjectTypeVersionOptionSet* set = OptionSet())
    EditMessage(mem_ValidVersionMessage, set->ValidVersionMessage());
}
