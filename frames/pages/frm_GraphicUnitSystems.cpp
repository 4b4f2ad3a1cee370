/*
 * Edits which unit systems a graphic offers and which is its default. Binding an object fills the
 * drop-down and, outside a quick layout, the check tree; SetupEdits then selects the stored
 * values. Entries and nodes carry a GUID as user data, and one without it stands for an unknown
 * system. In a quick layout only the drop-down is shown and the choice is temporary: the
 * destructor puts the saved default back. Outside it, changes of the default, the fixed flag and
 * the checks stay in the bound object, and the tree is rebuilt when the first two change.
 */
#include "frames/pages/frm_GraphicUnitSystems.h"

#include <QTreeWidgetItem>

#include "graphics/documents/TG_Graphic.h"
#include "graphics/pages/TG_GraphicUnitSystems.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "objects/TG_UnitSystems.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloCxTreeList.h"

namespace {
constexpr quint16 QX_Default = 5585, QX_UnitSystem = 8621, QX_AllowQV = 3623, QX_FixedList = 8684,
                  QX_UnitSystems = 8385, QX_Unknown = 2893;
constexpr quint16 PCC_UnitSystem = 291;
constexpr int W = 330, Margin = 6, TreeHeight = 100;

// The GUID a node or an entry carries; none for the "unknown" ones.
bool GUIDOf(const QVariant& Data, QString& AGUID) {
  // An entry added without user data gives an invalid QVariant. AGUID is then left as it was, so
  // callers must look at the answer first.
  if (!Data.isValid()) return false;
  AGUID = Data.toString();
  return true;
}

// Empty when there is no global holder, so callers can loop over the result without a test of
// their own.
QList<TGClass_UnitSystem*> SystemUnitSystems() {
  QList<TGClass_UnitSystem*> result;
  if (TGClass_UnitSystemsHolder* holder = GlobalUnitSystemsHolder())
    for (TGClass_UnitSystem* u : ItemsOf<TGClass_UnitSystem>(holder->UnitSystems())) result << u;
  return result;
}
}  // namespace

TGFRM_GraphicUnitSystems::TGFRM_GraphicUnitSystems(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  const int cw = W - 2 * Margin;
  // The tree panel is the last control and starts at 92, so the height is 92 + 100 + 6 = 198.
  FramePanel = MakeFramePanel(W, 92 + TreeHeight + Margin);
  lbl_Default = FrameLabel(FramePanel, QStringLiteral("lbl_Default"), ResStr(QX_Default), Margin, Margin);
  ddl_Default = FrameControl<TQuarloCBDropDownList>(FramePanel, QStringLiteral("ddl_Default"), Margin, 24, cw, 22);
  cbx_AllowQuickConfig =
      FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("cbx_AllowQuickConfig"), Margin, 50, cw, 20);
  cbx_AllowQuickConfig->setText(ResStr(QX_AllowQV));
  cbx_Fixed = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("cbx_Fixed"), Margin, 70, cw, 20);
  cbx_Fixed->setText(ResStr(QX_FixedList));
  pan_Systems = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("pan_Systems"), Margin, 92, cw, TreeHeight);
  FTree = FrameControl<TQuarloCxTreeList>(pan_Systems, QStringLiteral("FTree"), 0, 0, cw, TreeHeight);
  FTree->AddColumn(QX_UnitSystems);
  FTree->setHeaderHidden(true);
  FTree->setRootIsDecorated(false);
  FTree->SimpleView();
  FTree->SetCheckGroup(nullptr, true);
  AdjustToFramePanel();
  // activated comes from the user's choice only, not from setCurrentIndex, but also when the
  // current entry is chosen again; the handler therefore compares old and new.
  QuarloConnect(ddl_Default, &QComboBox::activated, this, [this] { ddl_DefaultChange(); });
  QuarloConnect(cbx_Fixed, &QCheckBox::clicked, this, [this] { cbx_FixedClick(); });
  QuarloConnect(cbx_AllowQuickConfig, &QCheckBox::clicked, this, [this] { cbx_AllowQuickConfigClick(); });
  // itemChanged reports any change of a node's data, also those made by code, so
  // TreeNodeCheckChanged has to sort out the ones made while the tree is built.
  QuarloConnect(FTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n, int c) {
    if (c == 0) TreeNodeCheckChanged(n);
  });
}

// In a quick layout the stored layout keeps its default: the choice made here only tells
// the graphic that it differed.
TGFRM_GraphicUnitSystems::~TGFRM_GraphicUnitSystems() {
  TGClass_GraphicUnitSystems* u = UnitSystems();
  if (!FIsQuickLayout || !u) return;
  // Compare before restoring: afterwards both sides would be equal. With A saved and B chosen the
  // flag becomes true and A is stored again.
  u->QVCDefaultUnitSystemChanged = u->DefaultUnitSystem() != FSaveUnitSystem;
  u->SetDefaultUnitSystem(FSaveUnitSystem);
}

TGClass_GraphicUnitSystems* TGFRM_GraphicUnitSystems::UnitSystems() const {
  return QuarloDynCast<TGClass_GraphicUnitSystems>(FPropQuarlo);
}

TGClass_Graphic* TGFRM_GraphicUnitSystems::Graphic() const {
  return FPropQuarlo ? static_cast<TGClass_Graphic*>(FPropQuarlo->GetParentClass(TGClass_Graphic::StaticClass()))
                     : nullptr;
}

void TGFRM_GraphicUnitSystems::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_GraphicUnitSystems* u = UnitSystems();
  TGClass_Graphic* g = Graphic();
  // Without a graphic above the object the frame works in its full form.
  FIsQuickLayout = g && g->IsQuickLayout();
  const TFrameSetup setup(FInSetup);
  ddl_Default->clear();
  if (!u) return;
  if (FIsQuickLayout) {
    for (TGClass_UnitSystem* s : SystemUnitSystems()) {
      // With a fixed list the user may choose only among the systems in it.
      if (u->UnitSystemFixed() && !u->GetUnitSystemGUIDs()->HasString(s->GUID(), true)) continue;
      ddl_Default->addItem(s->CurrentName(), s->GUID());
    }
    if (const TGClass_UnitSystemsHolder* holder = GlobalUnitSystemsHolder();
        !holder || !holder->UnitSystems()->FindUnitSystem(u->DefaultUnitSystem()))
      ddl_Default->insertItem(0, ResStr(QX_Unknown));
    // Saved before the user can change anything; the destructor compares with this value and
    // restores it.
    FSaveUnitSystem = u->DefaultUnitSystem();
    lbl_Default->setText(ResStrColon(QX_UnitSystem));
    lbl_Default->adjustSize();
    for (QWidget* w : {static_cast<QWidget*>(cbx_AllowQuickConfig), static_cast<QWidget*>(cbx_Fixed),
                       static_cast<QWidget*>(pan_Systems)})
      w->hide();
    // Closes the gap left by the hidden controls: 24 + 22 + 7 = 53 pixels remain.
    FramePanel->resize(FramePanel->width(), ddl_Default->y() + ddl_Default->height() + 7);
    AdjustToFramePanel();
    return;
  }
  TStringList names;
  if (TGClass_UnitSystemsHolder* holder = GlobalUnitSystemsHolder()) holder->UnitSystems()->GetAsList(names, false);
  for (int i = 0; i < names.Count(); ++i) {
    const auto* s = static_cast<const TGClass_UnitSystem*>(names.Objects(i));
    // A system without a name in the user's language is shown by its nearest name.
    ddl_Default->addItem(names[i].isEmpty() ? s->CurrentName() : names[i], s->GUID());
  }
  const TGClass_UnitSystemsHolder* holder = GlobalUnitSystemsHolder();
  // The extra entry gets no GUID, and index 0 is where IndexOfUnitSystem lands for a default it
  // cannot find, so an unknown default shows as unknown.
  if (!holder || !holder->UnitSystems()->FindUnitSystem(u->DefaultUnitSystem()))
    ddl_Default->insertItem(0, ResStr(QX_Unknown));
  BuildUnitSystemTree();
}

void TGFRM_GraphicUnitSystems::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_GraphicUnitSystems* u = UnitSystems();
  if (!u) return;
  const TFrameSetup setup(FInSetup);
  // Needs the entries filled in by SetPropertyClassObject.
  ddl_Default->setCurrentIndex(IndexOfUnitSystem(u->DefaultUnitSystem()));
  cbx_Fixed->setChecked(u->UnitSystemFixed());
  cbx_AllowQuickConfig->setChecked(u->AllowQuickConfig());
}

int TGFRM_GraphicUnitSystems::IndexOfUnitSystem(const QString& AGUID) const {
  for (int i = 0; i < ddl_Default->count(); ++i) {
    QString guid;
    if (EntryGUID(i, guid) && guid == AGUID) return i;
  }
  return 0;
}

// The bounds test also covers the -1 that a drop-down without a selection gives as its current
// index.
bool TGFRM_GraphicUnitSystems::EntryGUID(int Index, QString& AGUID) const {
  return Index >= 0 && Index < ddl_Default->count() && GUIDOf(ddl_Default->itemData(Index), AGUID);
}

void TGFRM_GraphicUnitSystems::BuildUnitSystemTree() {
  TGClass_GraphicUnitSystems* u = UnitSystems();
  if (!u) return;
  const TFrameSetup setup(FInSetup);
  // Filling a node raises itemChanged. Unguarded, a node that has its GUID but not yet its check
  // could be taken for one just unchecked, and its GUID deleted from the list being read.
  FInBuildTree = true;
  FTree->BeginUpdate();
  FTree->clear();
  FTree->SetCheckGroup(nullptr, true);
  TGClass_StringList* guids = u->GetUnitSystemGUIDs();
  QStringList known;
  for (TGClass_UnitSystem* s : SystemUnitSystems()) {
    auto* node = new QTreeWidgetItem(FTree);
    node->setText(0, s->CurrentName());
    node->setData(0, Qt::UserRole, s->GUID());
    FTree->SetChecked(node, guids->HasString(s->GUID(), true));
    // The default cannot be removed from a fixed list.
    if (u->UnitSystemFixed() && s->GUID() == u->DefaultUnitSystem()) FTree->SetNodeEnabled(node, false);
    known << s->GUID();
  }
  // Second pass, for listed GUIDs that no system has. With A and X listed and A and B known, the
  // tree shows A checked, B unchecked and one checked "unknown" node for X.
  for (qsizetype i = 0; i < guids->Count(); ++i) {
    const QString guid = guids->GetString(i);
    bool found = false;
    for (const QString& k : known) found = found || k.compare(guid, Qt::CaseInsensitive) == 0;
    if (found) continue;
    auto* node = new QTreeWidgetItem(FTree);
    node->setText(0, ResStr(QX_Unknown));
    FTree->SetChecked(node, true);
  }
  FTree->EndUpdate();
  FInBuildTree = false;
  UpdateSystemsPanel();
}

void TGFRM_GraphicUnitSystems::UpdateSystemsPanel() {
  TGClass_GraphicUnitSystems* u = UnitSystems();
  // Called at the end of each build, so the tree is visible only outside a quick layout and while
  // the list is fixed.
  pan_Systems->setVisible(!FIsQuickLayout && u && u->UnitSystemFixed());
}

void TGFRM_GraphicUnitSystems::AddDefaultToFixedList() {
  TGClass_GraphicUnitSystems* u = UnitSystems();
  if (!u || !u->UnitSystemFixed()) return;
  if (!u->GetUnitSystemGUIDs()->HasString(u->DefaultUnitSystem(), false))
    u->GetUnitSystemGUIDs()->AddString(u->DefaultUnitSystem());
  // Rebuilt even if nothing was added, because the disabled node has to move from the old default
  // to the new one.
  BuildUnitSystemTree();
}

void TGFRM_GraphicUnitSystems::RemoveUnknownEntry() {
  const TFrameSetup setup(FInSetup);
  QString guid;
  // Runs backwards, since removing an entry shifts the indexes of those after it.
  for (int i = ddl_Default->count() - 1; i >= 0; --i)
    if (!EntryGUID(i, guid)) ddl_Default->removeItem(i);
}

void TGFRM_GraphicUnitSystems::ddl_DefaultChange() {
  TGClass_GraphicUnitSystems* u = UnitSystems();
  QString guid;
  // The "unknown" entry names no unit system: choosing it stores nothing.
  if (InSetup() || !u || !EntryGUID(ddl_Default->currentIndex(), guid)) return;
  // The old default must be read before it is overwritten; the test below needs it.
  const QString old = u->DefaultUnitSystem();
  u->SetDefaultUnitSystem(guid);
  if (!FIsQuickLayout) {
    RemoveUnknownEntry();
    AddDefaultToFixedList();
  }
  // Choosing the same system again ends here, without a recalculation or a change message.
  if (guid == old) return;
  if (TGClass_Graphic* g = Graphic()) g->FullReCalculation(false);
  PropertyChange(PCC_UnitSystem);
}

void TGFRM_GraphicUnitSystems::cbx_FixedClick() {
  TGClass_GraphicUnitSystems* u = UnitSystems();
  if (InSetup() || !u) return;
  // Switching on puts the default into the list; switching off empties it.
  u->SetUnitSystemFixed(cbx_Fixed->isChecked());
  // A rebuild is needed, not just showing or hiding: the flag also decides whether the default's
  // node is disabled.
  BuildUnitSystemTree();
}

void TGFRM_GraphicUnitSystems::cbx_AllowQuickConfigClick() {
  TGClass_GraphicUnitSystems* u = UnitSystems();
  if (InSetup() || !u) return;
  u->SetAllowQuickConfig(cbx_AllowQuickConfig->isChecked());
}

// An "unknown" node carries no unit system: its check changes nothing.
void TGFRM_GraphicUnitSystems::TreeNodeCheckChanged(QTreeWidgetItem* Node) {
  TGClass_GraphicUnitSystems* u = UnitSystems();
  QString guid;
  if (FInBuildTree || InSetup() || !u || !Node || !GUIDOf(Node->data(0, Qt::UserRole), guid)) return;
  TGClass_StringList* list = u->GetUnitSystemGUIDs();
  if (FTree->IsChecked(Node)) {
    // The test keeps a GUID from being added twice, as itemChanged may also come for a node whose
    // check did not change.
    if (!list->HasString(guid, true)) list->AddString(guid);
  } else if (list->HasString(guid, false)) {
    list->DeleteString(guid, false);
  }
}
