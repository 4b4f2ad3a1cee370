/*
 * Lets the user pick a page's paper format and orientation, enter a custom size, and store that
 * size as a system format. The page's own paper size object is the source of truth: handlers
 * change it, ApplyPaperSize carries its dimensions to the page and the edit fields, and
 * PropertyChange then reports the change. SetupEdits runs the other way and fills the controls
 * from the page. The drop-down list mirrors FPaperSizes row by row, so both are rebuilt together
 * in LoadPaperSizeList. Code that fills controls holds a TFrameSetup, and the handlers return
 * early while setup is in progress.
 */
#include "frames/pages/FRM_PageParams.h"

#include <QEvent>
#include <QFocusEvent>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.ScaledRound.h"
#include "base/Quarlo.Text.h"
#include "config/TG_QuarloConfig.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "frames/pages/FRM_DLG_PageSizes.h"
#include "graphics/pages/TG_PaperSizes.h"
#include "graphics/pages/TG_SystemPaperSizes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_TableParts.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"
#include "ui/QuarloGuardedCalls.h"

namespace {
constexpr quint16 QX_AvailablePaperFormats = 8677, QX_PageOrientation = 1048, QX_Portrait = 1052,
                  QX_Landscape = 1053, QX_Custom = 4721, QX_PaperSize = 1047, QX_Width = 1050, QX_Height = 1051,
                  QX_SaveFormat = 8675, QX_AsQuickSetting = 3623, QX_SystemLocked = 8689, QX_Name = 1087,
                  QX_NameInUse = 1036, QX_UserDefined = 1219;
constexpr quint16 PCC_PageSize = 263, PCC_NoRecalc = 293;
constexpr int W = 330, Margin = 8;

// Gives an empty string when there is no configuration or it has no system part.
QString SyslibFolder() {
  TGClass_QuarloConfig* config = QuarloConfig();
  return config && config->ConfigSystem() ? config->ConfigSystem()->SyslibFolder : QString();
}
}  // namespace

// Loads the list on first need and fills in a missing file name, because ChangeSystemPaperSizes
// saves to the name stored in the list.
TGClass_SystemPaperSizes& SystemPaperSizesNeeded() {
  TGClass_SystemPaperSizes* global = SystemPaperSizes();
  if (!global) global = LoadSystemPaperSizes(SyslibFolder());
  if (global->FileName.isEmpty())
    global->FileName = IncludeTrailingPathDelimiter(SyslibFolder()) + QLatin1String(SystemPaperSizesFileName);
  return *global;
}

// Change works on a copy, which is saved first and taken over into the global list only
// afterwards. An exception from Change or from the save therefore leaves the list in memory
// untouched. Keep this order, or memory could hold a format that the file lacks.
void ChangeSystemPaperSizes(const std::function<void(TGClass_SystemPaperSizes&)>& Change) {
  TGClass_SystemPaperSizes* global = &SystemPaperSizesNeeded();
  TQuarloPtr<TGClass_SystemPaperSizes> copy = TGClass_SystemPaperSizes::CreateRoot();
  copy->AssignClass(global);
  copy->FileName = global->FileName;
  Change(*copy);
  // Throws on a failed write: the global list stays as it was.
  copy->SaveToFile(copy->FileName);
  global->AssignClass(copy.get());
  global->FileName = copy->FileName;
}

TGFRM_PageParams::TGFRM_PageParams(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 300);
  lbl_PaperSizes = FrameLabel(FramePanel, QStringLiteral("lbl_PaperSizes"), ResStrColon(QX_AvailablePaperFormats),
                              Margin, 8);
  ddl_PaperSizes = FrameControl<TQuarloCBDropDownList>(FramePanel, QStringLiteral("ddl_PaperSizes"), Margin, 26,
                                                       W - 2 * Margin, 22);
  GBAlign = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBAlign"), Margin, 56, W - 2 * Margin, 48);
  GBAlign->setTitle(ResStr(QX_PageOrientation));
  rbt_AlignPortrait = FrameControl<TQuarloRadioButton>(GBAlign, QStringLiteral("rbt_AlignPortrait"), 10, 20, 140, 20);
  rbt_AlignPortrait->setText(ResStr(QX_Portrait));
  rbt_AlignLandscape =
      FrameControl<TQuarloRadioButton>(GBAlign, QStringLiteral("rbt_AlignLandscape"), 160, 20, 140, 20);
  rbt_AlignLandscape->setText(ResStr(QX_Landscape));
  cbx_UserDefined = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("cbx_UserDefined"), Margin, 112,
                                                  W - 2 * Margin, 20);
  cbx_UserDefined->setText(ResStr(QX_Custom));
  GBUser = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBUser"), Margin, 138, W - 2 * Margin, 116);
  GBUser->setTitle(ResStr(QX_PaperSize));
  LBB = FrameLabel(GBUser, QStringLiteral("LBB"), ResStrColon(QX_Width), 10, 26);
  LBH = FrameLabel(GBUser, QStringLiteral("LBH"), ResStrColon(QX_Height), 10, 54);
  // Both edits start 8 pixels right of the wider label, but never left of 90, so long translations
  // do not run under them. With labels at x = 10, a widest label of 60 gives 78 and so 90, while
  // one of 100 gives 118.
  const int editX = qMax(90, qMax(LBB->x() + LBB->width(), LBH->x() + LBH->width()) + 8);
  EDX = FrameControl<TQuarloNumericEdit>(GBUser, QStringLiteral("EDX"), editX, 22, 90, 22);
  EDY = FrameControl<TQuarloNumericEdit>(GBUser, QStringLiteral("EDY"), editX, 50, 90, 22);
  LBBUnit = FrameLabel(GBUser, QStringLiteral("LBBUnit"), QStringLiteral("cm"), editX + 96, 26);
  LBHUnit = FrameLabel(GBUser, QStringLiteral("LBHUnit"), QStringLiteral("cm"), editX + 96, 54);
  for (TQuarloNumericEdit* e : {EDX, EDY}) {
    e->SetDecimals(2);
    e->installEventFilter(this);
  }
  btn_AddToSystem = FrameControl<TQuarloButton>(GBUser, QStringLiteral("btn_AddToSystem"), 10, 80,
                                                GBUser->width() - 20, 26);
  btn_AddToSystem->setText(ResStr(QX_SaveFormat));
  btn_AddToSystem->SetQuarloImage(447);
  cbx_AsQuicksetting = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("cbx_AsQuicksetting"), Margin, 264,
                                                     W - 2 * Margin, 20);
  cbx_AsQuicksetting->setText(ResStr(QX_AsQuickSetting));
  // Without the right to edit system data the button stays disabled and its hint says why.
  // SetupEdits tests the same right again whenever it sets the button's state.
  if (!SystemDataEditAllowed()) {
    btn_AddToSystem->setEnabled(false);
    btn_AddToSystem->setToolTip(ResStr(QX_SystemLocked));
  }
  AdjustToFramePanel();
  // currentIndexChanged also fires when code changes the list, which is why filling it needs the
  // setup guard. The buttons use clicked, which setChecked does not emit.
  QuarloConnect(ddl_PaperSizes, &QComboBox::currentIndexChanged, this, [this] { ddl_PaperSizesChange(); });
  QuarloConnect(rbt_AlignPortrait, &QAbstractButton::clicked, this, [this] { AlignClick(false); });
  QuarloConnect(rbt_AlignLandscape, &QAbstractButton::clicked, this, [this] { AlignClick(true); });
  QuarloConnect(cbx_UserDefined, &QAbstractButton::clicked, this, [this] { cbx_UserDefinedClick(); });
  QuarloConnect(btn_AddToSystem, &QAbstractButton::clicked, this, [this] { btn_AddToSystemClick(); });
  QuarloConnect(cbx_AsQuicksetting, &QAbstractButton::clicked, this, [this] { cbx_AsQuicksettingClick(); });
}

TGFRM_PageParams::~TGFRM_PageParams() = default;

TGClass_PageParams* TGFRM_PageParams::PageParams() const { return QuarloDynCast<TGClass_PageParams>(FPropQuarlo); }

bool TGFRM_PageParams::eventFilter(QObject* Watched, QEvent* Event) {
  // The user's click or Tab into a size opens the size dialog; the focus coming back from the
  // closed dialog (or another window) opens none, so the dialog does not open itself again.
  if (UserFocusIn(Event) && !FHelpMode && (Watched == EDX || Watched == EDY)) {
    const int field = Watched == EDX ? 1 : 2;
    // The dialog opens only after the focus event has been dealt with, not from inside the filter.
    // Field 1 stands for the width and 2 for the height.
    AfterEvent(this, [this, field] { EditCustomSize(field); });
  }
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

// The page's size at the moment of binding is kept in the page object itself, before any control
// of this frame can change it.
void TGFRM_PageParams::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  if (TGClass_PageParams* p = PageParams()) {
    p->OldPageSizeX = p->GetPageSizeX();
    p->OldPageSizeY = p->GetPageSizeY();
    p->SetOldPaperSize();
  }
}

// Builds the frame's own list from the system formats already in memory, then lets PrepareForQVC
// work in the graphic's formats and the page's current one. A missing system list is not loaded
// here.
void TGFRM_PageParams::LoadPaperSizeList() {
  TGClass_PageParams* p = PageParams();
  FPaperSizes = TGClass_PaperSizes::CreateRoot();
  if (TGClass_SystemPaperSizes* sys = SystemPaperSizes(); sys && sys->PaperSizes())
    FPaperSizes->AssignClass(sys->PaperSizes());
  if (p) FPaperSizes->PrepareForQVC(p->GetPaperSizes(), p->GetPaperSize());
  // Clearing the box and adding its first item both change the current index. Without the guard,
  // ddl_PaperSizesChange would take that as a choice and overwrite the page's size with the first
  // format.
  const TFrameSetup setup(FInSetup);
  ddl_PaperSizes->clear();
  for (TGClass_PaperSize* size : FPaperSizes->Sizes()) ddl_PaperSizes->addItem(size->GetUserClassName());
  FIsInitialized = true;
}

// The list and the two size fields exclude each other: exactly one of the two ways to set a size
// is enabled.
void TGFRM_PageParams::UpdateUserEnabling(bool UserDefined) {
  ddl_PaperSizes->setEnabled(!UserDefined);
  EDX->setEnabled(UserDefined);
  EDY->setEnabled(UserDefined);
}

// Besides filling the controls this also writes to the page: the size takes the name of its match
// in the list, and ApplyPaperSize sets the page dimensions again. No change is reported from here.
void TGFRM_PageParams::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_PageParams* p = PageParams();
  if (!p || !p->GetPaperSize()) return;
  const TFrameSetup setup(FInSetup);
  TGClass_PaperSize* size = p->GetPaperSize();
  if (!FIsInitialized) LoadPaperSizeList();
  const int index = FPaperSizes->GetIndexByIdent(size->GetIdent());
  // An index of -1, for a size that the list does not hold, leaves the box without a selection.
  ddl_PaperSizes->setCurrentIndex(index);
  if (index >= 0) size->SetName(FPaperSizes->Sizes().at(index)->Name());
  cbx_UserDefined->setChecked(size->IsUserDefined());
  UpdateUserEnabling(size->IsUserDefined());
  btn_AddToSystem->setEnabled(size->IsUserDefined() && SystemDataEditAllowed());
  cbx_AsQuicksetting->setChecked(p->AllowQuickConfig());
  rbt_AlignPortrait->setChecked(!size->IsLandscape());
  rbt_AlignLandscape->setChecked(size->IsLandscape());
  ApplyPaperSize();
}

// Page dimensions are whole hundredths of the paper size's unit, so a width of 21.0 becomes 2100.
// Rounding matters because a decimal such as 29.7 has no exact binary form, and truncation could
// lose one step. Reporting the change is left to the caller.
void TGFRM_PageParams::ApplyPaperSize() {
  TGClass_PageParams* p = PageParams();
  if (!p || !p->GetPaperSize()) return;
  TGClass_PaperSize* size = p->GetPaperSize();
  p->SetPageSizeX(RoundScaled<qint32>(size->Width(), 100));
  p->SetPageSizeY(RoundScaled<qint32>(size->Height(), 100));
  const TFrameSetup setup(FInSetup);
  EDY->SetValue(size->Height());
  EDX->SetValue(size->Width());
  size->SetIsInGraphic(true);
}

// The list is rebuilt before the change goes out. A reload loses the selected row, so SetupEdits
// has to follow to select the page's size again.
void TGFRM_PageParams::PaperSizeChanged(bool Reload) {
  if (Reload) LoadPaperSizeList();
  PropertyChange(PCC_PageSize);
}

void TGFRM_PageParams::ddl_PaperSizesChange() {
  TGClass_PageParams* p = PageParams();
  if (InSetup() || !p || !p->GetPaperSize() || !FPaperSizes) return;
  const int index = ddl_PaperSizes->currentIndex();
  if (index < 0 || index >= FPaperSizes->Sizes().size()) return;
  TGClass_PaperSize* size = p->GetPaperSize();
  size->AssignClass(FPaperSizes->Sizes().at(index));
  // The assigned format brings its own orientation, so the one chosen by the radio buttons is set
  // again afterwards. ApplyPaperSize must come last, as it reads the final width and height.
  size->SetPageAlign(rbt_AlignLandscape->isChecked());
  ApplyPaperSize();
  PropertyChange(PCC_PageSize);
}

void TGFRM_PageParams::AlignClick(bool Landscape) {
  TGClass_PageParams* p = PageParams();
  if (InSetup() || !p || !p->GetPaperSize()) return;
  // A false result ends the click here, with nothing applied and no change reported.
  if (!p->GetPaperSize()->SetPageAlign(Landscape)) return;
  ApplyPaperSize();
  PropertyChange(PCC_PageSize);
}

// Ticking the box only switches which controls are enabled. The page's size and its custom flag
// stay as they are until EditCustomSize gets a confirmed size.
void TGFRM_PageParams::cbx_UserDefinedClick() {
  if (InSetup()) return;
  UpdateUserEnabling(cbx_UserDefined->isChecked());
}

QPoint TGFRM_PageParams::GroupPoint(int DX, int DY) const {
  return FramePanel->mapToGlobal(QPoint(GBUser->x() + DX, GBUser->y() + DY));
}

void TGFRM_PageParams::EditCustomSize(int Field) {
  TGClass_PageParams* p = PageParams();
  if (InSetup() || !p || !p->GetPaperSize()) return;
  qint32 x = p->GetPageSizeX(), y = p->GetPageSizeY();
  if (ExecutePageSizesDialog(x, y, Field, GroupPoint(5, 20))) {
    // The dialog works in whole hundredths and the paper size in units, so 2100 goes back as 21.0.
    // Both dimensions are set before the identity is looked up, so that the lookup sees the new
    // size.
    TGClass_PaperSize* size = p->GetPaperSize();
    size->SetHeight(y / 100.0);
    size->SetWidth(x / 100.0);
    if (FPaperSizes->GetIndexByIdent(size->GetIdent()) < 0) {
      size->SetIsUserDefined(true);
      size->SetName(ResStr(QX_UserDefined));
      if (TGClass_PaperSizes* offered = p->GetPaperSizes()) {
        for (TGClass_PaperSize* old : offered->Sizes())
          if (old->Name() == ResStr(QX_UserDefined)) old->RemoveFromCollection();
        offered->AddClassCopyToCollection(size);
      }
    } else {
      // A typed size that equals a known format counts as that format, not as a custom one. Its
      // name follows in SetupEdits, which copies it from the matching list entry.
      size->SetIsUserDefined(false);
    }
    PaperSizeChanged(true);
    SetupEdits();
  }
  // Runs after a cancelled dialog too and moves the focus out of the size fields, so the next
  // click into one counts as a new entry.
  SetFocusToTreeView();
}

void TGFRM_PageParams::btn_AddToSystemClick() {
  TGClass_PageParams* p = PageParams();
  if (InSetup() || !p || !p->GetPaperSize() || !SystemDataEditAllowed()) return;
  QString name;
  if (!ExecuteStringDialog(name, ResStrColon(QX_Name), true, GroupPoint(0, btn_AddToSystem->y()), 0)) return;
  // A name of blanks only is dropped without a message. The comparison below ignores letter case,
  // so "a4" is refused when "A4" exists.
  name = TrimRight(name);
  if (name.isEmpty()) return;
  for (TGClass_PaperSize* size : FPaperSizes->Sizes())
    if (size->GetUserClassName().compare(name, Qt::CaseInsensitive) == 0) {
      ShowMessageResFmt(QX_NameInUse, {name}, QX_SaveFormat, mtWarning);
      return;
    }
  TGClass_PaperSize* size = p->GetPaperSize();
  const QString oldName = size->Name();
  const bool oldUser = size->IsUserDefined();
  // Name and flag change before the save because the system list receives its copy from this very
  // object. The old values are kept so that a failed save can put them back.
  size->SetName(name);
  size->SetIsUserDefined(false);
  try {
    ChangeSystemPaperSizes([size](TGClass_SystemPaperSizes& sys) { sys.PaperSizes()->AddClassCopyToCollection(size); });
  } catch (const EQuarloError& e) {
    // Nothing was saved: the page keeps its custom format.
    size->SetName(oldName);
    size->SetIsUserDefined(oldUser);
    ShowMessageText(e.Message(), ResStr(QX_SaveFormat), mtError);
    return;
  }
  // The graphic's own entry with the same width and height takes the new name too, so both lists
  // call the format the same. The reload after it brings the saved format into the drop-down list.
  if (TGClass_PaperSizes* offered = p->GetPaperSizes())
    if (TGClass_PaperSize* found = offered->Find(size->Width(), size->Height())) found->SetName(name);
  LoadPaperSizeList();
  SetupEdits();
}

// Clearing the box only stores the switch; formats already offered by the graphic are not removed
// here.
void TGFRM_PageParams::cbx_AsQuicksettingClick() {
  TGClass_PageParams* p = PageParams();
  if (InSetup() || !p) return;
  p->SetAllowQuickConfig(cbx_AsQuicksetting->isChecked());
  if (TGClass_PaperSize* size = p->GetPaperSize(); size && p->AllowQuickConfig() && p->GetPaperSizes()) {
    // Offering the page's format tells nothing about the format itself: whether it is a custom
    // one was decided against all known formats, not against the few offered so far.
    const bool userDefined = size->IsUserDefined();
    const bool graphicOnly = size->IsGraphicOnly;
    p->GetPaperSizes()->AddGraphicPaperSize(size);
    size->SetIsUserDefined(userDefined);
    size->IsGraphicOnly = graphicOnly;
  }
  p->TreeViewUI_RefreshChildNodes(true);
  // The paper's dimensions are unchanged, so this reports a different code from the one used for
  // size changes.
  PropertyChange(PCC_NoRecalc);
}

// Shows a sample size of 21 by 29.7 in disabled fields. FHelpMode also keeps eventFilter from
// opening the size dialog.
void TGFRM_PageParams::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  FHelpMode = HelpCtrlClassMode;
  const TFrameSetup setup(FInSetup);
  EDX->SetValue(21.0);
  EDY->SetValue(29.7);
  EDX->setEnabled(false);
  EDY->setEnabled(false);
}
