/*
 * Lets the user tick the paper formats of a graphic and writes the ticked ones to the edited
 * collection. LoadPaperSizeList builds a working list, FPaperSizes, from the system's formats and
 * the edited list; FillPaperSizeList turns it into tree rows, and NodeCheckChanged rebuilds the
 * edited list from it. The rows hold pointers to the sizes in FPaperSizes, so a reload has to be
 * followed by a refill, as btn_WarningClick does through SetupEdits.
 */
#include "frames/pages/FRM_Graphic_PaperSizes.h"

#include <QTreeWidgetItem>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "frames/pages/FRM_PageParams.h"
#include "graphics/pages/TG_PaperSizes.h"
#include "graphics/pages/TG_SystemPaperSizes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_TableParts.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/Quarlo.ViewImages.h"
#include "ui/QuarloCxTreeList.h"

namespace {
constexpr quint16 QX_ChooseFormats = 8683, QX_AdjustOrientation = 8704, QX_Name = 1087, QX_Width = 1050,
                  QX_Height = 1051, QX_Cm = 5304, QX_GraphicOnly = 8679, QX_AddPaperFormat = 8680,
                  QX_SystemLocked = 8689;
constexpr quint16 PCC_NoRecalc = 293;
constexpr int kWarningImage = 420;
constexpr int W = 390, Margin = 6;
}  // namespace

TGFRM_Graphic_PaperSizes::TGFRM_Graphic_PaperSizes(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // 346 is the lower edge of pan_Bottom, 258 + 88; a change in one of the heights below has to be
  // carried through to here.
  FramePanel = MakeFramePanel(W, 346);
  lbl_Help = FrameLabel(FramePanel, QStringLiteral("lbl_Help"), ResStr(QX_ChooseFormats), 8, 6);
  lbl_Help->setWordWrap(true);
  lbl_Help->setGeometry(8, 6, W - 16, 34);
  cbx_AllowOrientationChange =
      FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("cbx_AllowOrientationChange"), 8, 42, W - 16, 20);
  cbx_AllowOrientationChange->setText(ResStr(QX_AdjustOrientation));
  pan_Grid = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("pan_Grid"), 0, 66, W, 190);
  PaperSizesList = FrameControl<TQuarloCxTreeList>(pan_Grid, QStringLiteral("PaperSizesList"), Margin, Margin,
                                                   W - 2 * Margin, 190 - 2 * Margin);
  PaperSizesList->SimpleView();
  PaperSizesList->setRootIsDecorated(false);
  PaperSizesList->AddColumn(ResStr(QX_Name), 130);
  PaperSizesList->AddColumn(ResStr(QX_Width) + u' ' + ResStr(QX_Cm), 80);
  PaperSizesList->AddColumn(ResStr(QX_Height) + u' ' + ResStr(QX_Cm), 80);
  pan_Bottom = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("pan_Bottom"), 0, 258, W, 88);
  img_Warning = FrameControl<TQuarloLabel>(pan_Bottom, QStringLiteral("img_Warning"), 8, 4, 16, 16);
  img_Warning->setPixmap(QuarloPropertyImage(kWarningImage).pixmap(16, 16));
  lbl_Warning = FrameLabel(pan_Bottom, QStringLiteral("lbl_Warning"), ResStr(QX_GraphicOnly), 30, 2);
  lbl_Warning->setWordWrap(true);
  lbl_Warning->setGeometry(30, 2, W - 38, 50);
  btn_Warning = FrameControl<TQuarloButton>(pan_Bottom, QStringLiteral("btn_Warning"), 30, 56, W - 38, 26);
  btn_Warning->setText(ResStr(QX_AddPaperFormat));
  // Stays hidden until LoadPaperSizeList finds a format that only the graphic knows.
  pan_Bottom->hide();
  if (!SystemDataEditAllowed()) {
    btn_Warning->setEnabled(false);
    btn_Warning->setToolTip(ResStr(QX_SystemLocked));
  }
  AdjustToFramePanel();
  // itemChanged reports texts, images and flags as well; the check box sits in column 0, so the
  // other columns are dropped here.
  QuarloConnect(PaperSizesList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
    if (column == 0) NodeCheckChanged(item);
  });
  QuarloConnect(cbx_AllowOrientationChange, &QAbstractButton::clicked, this, [this] { cbx_AllowOrientationChangeClick(); });
  QuarloConnect(btn_Warning, &QAbstractButton::clicked, this, [this] { btn_WarningClick(); });
}

// Defined here because the header only forward-declares TGClass_PaperSizes, the class FPaperSizes
// holds; in this file the type is complete.
TGFRM_Graphic_PaperSizes::~TGFRM_Graphic_PaperSizes() = default;

TGClass_PaperSizes* TGFRM_Graphic_PaperSizes::EditedList() const {
  return QuarloDynCast<TGClass_PaperSizes>(FPropQuarlo);
}

// Finds the page parameters by walking up from the edited list, so the result is null without a
// list or without such an owner. The cast relies on GetParentClass returning an object of the
// class asked for.
TGClass_PageParams* TGFRM_Graphic_PaperSizes::OwnerPageParams() const {
  TGClass_PaperSizes* list = EditedList();
  return list ? static_cast<TGClass_PageParams*>(list->GetParentClass(TGClass_PageParams::StaticClass())) : nullptr;
}

void TGFRM_Graphic_PaperSizes::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  // Has to run first: EditedList() and OwnerPageParams(), used by the load, start from
  // FPropQuarlo.
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  LoadPaperSizeList();
}

void TGFRM_Graphic_PaperSizes::LoadPaperSizeList() {
  // A new root replaces the previous working list, so changes to check states here do not touch
  // the system's list, whose content is only assigned from. Without a system list the working list
  // starts empty.
  FPaperSizes = TGClass_PaperSizes::CreateRoot();
  if (TGClass_SystemPaperSizes* sys = SystemPaperSizes(); sys && sys->PaperSizes())
    FPaperSizes->AssignClass(sys->PaperSizes());
  if (TGClass_PageParams* p = OwnerPageParams()) {
    // The page's own size is passed along with the edited list. The warning panel is decided
    // afterwards, since the graphic's formats are only then part of the working list.
    FPaperSizes->PrepareForQVC(EditedList(), p->GetPaperSize());
    pan_Bottom->setVisible(FPaperSizes->HasGraphicOnlyPaperSize());
  }
}

void TGFRM_Graphic_PaperSizes::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  FillPaperSizeList();
  if (TGClass_PageParams* p = OwnerPageParams())
    cbx_AllowOrientationChange->setChecked(p->QVC_AllowOrientationChange());
}

// Without page parameters or a working list the tree is left as it is.
void TGFRM_Graphic_PaperSizes::FillPaperSizeList() {
  TGClass_PageParams* p = OwnerPageParams();
  if (!p || !FPaperSizes) return;
  // SetupEdits already holds a guard, but this method is public and can be called alone;
  // unguarded, each SetChecked would reach NodeCheckChanged.
  const TFrameSetup setup(FInSetup);
  // Compared below by exact width and height, not by name: every format with the page's dimensions
  // is locked, but 29.70 x 21.00 does not match a page of 21.00 x 29.70. Without an own size no
  // row is locked.
  TGClass_PaperSize* own = p->GetPaperSize();
  PaperSizesList->BeginUpdate();
  PaperSizesList->clear();
  for (TGClass_PaperSize* size : FPaperSizes->Sizes()) {
    auto* node = new QTreeWidgetItem(PaperSizesList);
    node->setText(0, size->Name());
    // Two fixed decimals, so a width of 21 appears as 21.00.
    node->setText(1, QString::number(size->Width(), 'f', 2));
    node->setText(2, QString::number(size->Height(), 'f', 2));
    SetViewItemObject(node, size);
    PaperSizesList->SetChecked(node, size->IsInGraphic());
    if (size->IsGraphicOnly) PaperSizesList->SetItemImage(node, kWarningImage);
    // The page's own format cannot be unchecked.
    if (own && size->Width() == own->Width() && size->Height() == own->Height())
      node->setFlags(node->flags() & ~Qt::ItemIsEnabled);
  }
  PaperSizesList->EndUpdate();
}

void TGFRM_Graphic_PaperSizes::NodeCheckChanged(QTreeWidgetItem* Node) {
  TGClass_PaperSizes* list = EditedList();
  auto* size = static_cast<TGClass_PaperSize*>(ViewItemObject(Node));
  // Other changes of the node (its flags, its texts) report no new check state.
  if (InSetup() || !list || !size || size->IsInGraphic() == PaperSizesList->IsChecked(Node)) return;
  // The working list gets the new state first, because the rebuild below reads IsInGraphic() from
  // it.
  size->SetIsInGraphic(PaperSizesList->IsChecked(Node));
  // The edited list is emptied and filled again instead of adding or removing one entry, which
  // keeps it in the order of the working list: with A and C ticked, ticking B gives A, B, C. It
  // receives copies, as the tree rows go on using the originals in FPaperSizes.
  for (TGClass_PaperSize* s : list->Sizes()) list->FreeCollectionItem(s);
  for (TGClass_PaperSize* s : FPaperSizes->Sizes())
    if (s->IsInGraphic()) list->AddClassCopyToCollection(s);
  PropertyChange(PCC_NoRecalc);
}

void TGFRM_Graphic_PaperSizes::cbx_AllowOrientationChangeClick() {
  TGClass_PageParams* p = OwnerPageParams();
  if (InSetup() || !p) return;
  p->SetQVC_AllowOrientationChange(cbx_AllowOrientationChange->isChecked());
}

void TGFRM_Graphic_PaperSizes::btn_WarningClick() {
  // The same condition that disables the button in the constructor, tested again at the moment of
  // writing.
  if (!SystemDataEditAllowed()) return;
  try {
    // The system list takes the graphic's own sizes and is written at once; a failed write
    // leaves the list as it was.
    SystemPaperSizesNeeded().AddGraphicToUser(FPaperSizes.get());
  } catch (const EQuarloError& e) {
    // Returns before the reload, so the warning and the rows stay and the user can try again.
    ShowMessageText(e.Message(), ResStr(QX_AddPaperFormat), mtError);
    return;
  }
  // The load merges the enlarged system list and decides anew about the warning panel; SetupEdits
  // then replaces the rows, which still refer to the previous working list.
  LoadPaperSizeList();
  SetupEdits();
}
