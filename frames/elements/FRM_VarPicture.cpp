/*
 * Shows one picture source object in a property panel and writes the user's changes straight back
 * to it. SetupEdits copies the object into the controls while FInSetup is raised; the handlers
 * return early in that state, so filling the panel is not taken for an edit. A handler stores its
 * value, reports it through PropertyChange with a code for the kind of change, and, where the
 * element's tree depends on it, ends with RefreshTree. The macro and the data source are chosen in
 * modal dialogs, whose results reach the object only after OK.
 */
#include "frames/elements/FRM_VarPicture.h"

#include <QEvent>
#include <algorithm>

#include "frames/elements/FRM_DLG_VarPictureADC.h"
#include "frames/elements/FRM_LogFrames.h"
#include "frames/elements/FRM_LogLayerFrames.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "graphics/columns/pictures/TG_Pictures.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"

namespace {
constexpr quint16 QX_File = 2523, QX_LayoutList = 1601, QX_Documents = 2857, QX_SearchDocument = 3166,
                  QX_PrintIcon = 2957, QX_ObjectGraphic = 4597, QX_BarCode = 5895, QX_DataSource = 3141,
                  QX_DataSourceMacro = 3165, QX_Standard = 1128, QX_Repeat = 2383, QX_Automatic = 1038,
                  QX_Queries = 2991;
constexpr quint16 PCC_Redraw = 201, PCC_Pictures = 203, PCC_PrintIcon = 293;
constexpr int W = 420, Margin = 8, kQueryImage = 90, kAutomaticImage = 34, kGraphicElementClass = 110;
}  // namespace

TGFRM_VarPicture::TGFRM_VarPicture(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 330);
  const int iw = W - 2 * Margin, x1 = Margin + 20;
  // The five buttons share one parent, so Qt keeps them exclusive without a button group. The
  // table holds the addresses of the member pointers, which the loop below fills.
  const struct {
    TQuarloRadioButton** Button;
    const char* Name;
    quint16 Text;
    int Y;
  } buttons[] = {{&RBFile, "RBFile", QX_File, 6},          {&RBLayoutList, "RBLayoutList", QX_LayoutList, 28},
                 {&RBADC, "RBADC", QX_Documents, 50},       {&RBClass, "RBClass", QX_ObjectGraphic, 128},
                 {&RBBarCode, "RBBarCode", QX_BarCode, 150}};
  for (const auto& b : buttons) {
    *b.Button = FrameControl<TQuarloRadioButton>(FramePanel, QString::fromLatin1(b.Name), Margin, b.Y, iw, 20);
    (*b.Button)->setText(ResStr(b.Text));
    // The clicked signal comes from the user and not from setChecked, and all five buttons lead to
    // one handler that reads which of them is checked.
    QuarloConnect(*b.Button, &QRadioButton::clicked, this, [this] { RBClick(); });
  }
  BTADC = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("BTADC"), x1, 74, 200, 26);
  BTADC->setText(ResStr(QX_SearchDocument) + QStringLiteral("..."));
  CBPrintIcon = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBPrintIcon"), x1, 104, iw - 20, 20);
  CBPrintIcon->setText(ResStr(QX_PrintIcon));
  BV1 = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("BV1"), Margin, 178, iw, 2);
  LBDS = FrameLabel(FramePanel, QStringLiteral("LBDS"), ResStrColon(QX_DataSource), Margin, 190);
  Leg1 = FrameControl<TQuarloImage>(FramePanel, QStringLiteral("Leg1"), 150, 190, 16, 16);
  EDQuery = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EDQuery"), 172, 186, W - 172 - Margin, 22);
  EDQuery->setReadOnly(true);
  LBMacro = FrameLabel(FramePanel, QStringLiteral("LBMacro"), ResStrColon(QX_DataSourceMacro), Margin, 220);
  EDMacro = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EDMacro"), 150, 216, W - 150 - Margin, 22);
  LBNorm = FrameLabel(FramePanel, QStringLiteral("LBNorm"), ResStrColon(QX_Standard), Margin, 250);
  CBL_TRC = FrameControl<TQuarloComboBox>(FramePanel, QStringLiteral("CBL_TRC"), 150, 246, W - 150 - Margin, 22);
  CBRepeat = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBRepeat"), Margin, 280, iw, 20);
  CBRepeat->setText(ResStr(QX_Repeat));
  AdjustToFramePanel();
  QuarloConnect(BTADC, &QPushButton::clicked, this, [this] { BTADCClick(); });
  QuarloConnect(CBPrintIcon, &QCheckBox::clicked, this, [this] { CheckClick(9); });
  QuarloConnect(CBRepeat, &QCheckBox::clicked, this, [this] { CheckClick(11); });
  // Unlike clicked, textChanged is also sent when code sets the text. EDQueryButtonClick builds on
  // this, and code that only displays an entry has to hold a TFrameSetup.
  QuarloConnect(EDQuery, &QLineEdit::textChanged, this, [this] { EDQueryChange(); });
  EDQuery->OnButtonClick = [this](QWidget*) { EDQueryButtonClick(); };
  EDMacro->OnButtonClick = [this](QWidget*) { EDMacroEnter(); };
  // EDMacro opens its editor in two ways, by its button and by receiving the focus, which the
  // event filter watches for.
  EDMacro->installEventFilter(this);
  QuarloConnect(CBL_TRC, &QComboBox::activated, this, [this] { CBL_TRCChange(); });
}

// Looked up anew on each call, so a handler works on the object the panel currently shows; null
// when that is missing or of another class.
TGClass_PictureDataSource* TGFRM_VarPicture::Source() const {
  return QuarloDynCast<TGClass_PictureDataSource>(FPropQuarlo);
}

void TGFRM_VarPicture::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TGClass_PictureDataSource* s = Source();
  if (!s) return;
  const TFrameSetup setup(FInSetup);
  // The numbers 1 to 4 pick layout list, document, object graphic and bar code; every other value,
  // 0 included, falls back to the file button.
  const int v = int(s->VarPictureSource());
  (v == 1 ? RBLayoutList : v == 2 ? RBADC : v == 3 ? RBClass : v == 4 ? RBBarCode : RBFile)->setChecked(true);
  SetupTableListEntry(s->MacroDataSource(), kQueryImage, EDQuery, Leg1, 10, {});
  EDMacro->setText(s->PictureSourceMacro());
  FillSymbolStandardList(CBL_TRC, s->MacroTRC());
  CBPrintIcon->setChecked(s->PrintIcon());
  CBRepeat->setChecked(s->ShowSingleDocOnEveryPage());
  EnableControls();
}

void TGFRM_VarPicture::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  // The sample contents must not reach an object: without the guard the new EDQuery text would run
  // EDQueryChange and be stored as the data source.
  const TFrameSetup setup(FInSetup);
  RBADC->setChecked(true);
  SetTableListEntry(QString::number(kAutomaticImage) + u'\t' + ResStr(QX_Automatic), EDQuery, Leg1);
  EDMacro->setText(QStringLiteral("$LONGNAME$"));
  CBL_TRC->clear();
  CBL_TRC->addItem(ResStr(QX_Automatic));
  EnableControls();
}

// Depends on the radio buttons alone, so it must run after they are set. The document button and
// the print icon belong to RBADC; macro, standard and repeat are off for the object's graphic,
// while the data source stays usable with every source.
void TGFRM_VarPicture::EnableControls() {
  const bool adc = RBADC->isChecked(), graphic = RBClass->isChecked();
  BTADC->setEnabled(adc);
  CBPrintIcon->setEnabled(adc);
  for (QWidget* w : {static_cast<QWidget*>(LBMacro), static_cast<QWidget*>(EDMacro), static_cast<QWidget*>(LBNorm),
                     static_cast<QWidget*>(CBL_TRC), static_cast<QWidget*>(CBRepeat)})
    w->setEnabled(!graphic);
}

void TGFRM_VarPicture::RefreshTree() {
  TGClass_PictureDataSource* s = Source();
  if (!s || !s->TreeViewUI_HasConnection()) return;
  // The element shows other nodes for another source: its tree is built anew.
  s->TreeViewUI_RebuildParentClass(kGraphicElementClass);
  // Selects this object's node again, since the rebuild has replaced the nodes below the element.
  SelectTVNode(FPropQuarlo, false);
}

void TGFRM_VarPicture::RBClick() {
  TGClass_PictureDataSource* s = Source();
  if (InSetup() || !s) return;
  // The document source is the remaining case: it is stored when none of the four buttons asked
  // here is checked.
  s->SetVarPictureSource(RBFile->isChecked()         ? gvps_file
                         : RBLayoutList->isChecked() ? gvps_layoutlist
                         : RBClass->isChecked()      ? gvps_classdata
                         : RBBarCode->isChecked()    ? gvps_BarCode
                                                     : gvps_adc);
  EnableControls();
  PropertyChange(PCC_Pictures);
  RefreshTree();
}

void TGFRM_VarPicture::BTADCClick() {
  TGClass_PictureDataSource* s = Source();
  if (InSetup() || !s) return;
  // The dialog works on the object itself, so after OK the macro is read back from it instead of
  // being stored here.
  if (!ExecuteVarPictADCDialog(s, true)) return;
  {
    const TFrameSetup setup(FInSetup);
    EDMacro->setText(s->PictureSourceMacro());
  }
  PropertyChange(PCC_Pictures);
  RefreshTree();
}

bool TGFRM_VarPicture::eventFilter(QObject* Watched, QEvent* Event) {
  // The editor is modal, so it is handed to AfterEvent and not opened while the focus event is
  // still being delivered.
  if (Watched == EDMacro && UserFocusIn(Event)) AfterEvent(this, [this] { EDMacroEnter(); });
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGFRM_VarPicture::EDMacroEnter() {
  TGClass_PictureDataSource* s = Source();
  // The focus coming back from the editor must not open it again.
  if (InSetup() || !s || FInMacroEditor) return;
  // Raised before the editor opens and lowered only after the focus has gone to the tree, so that
  // a focus event in between cannot start a second editor.
  FInMacroEditor = true;
  QString macro = EDMacro->text();
  // The editor changes the local copy; after Cancel both the field and the object keep the old
  // macro.
  if (EditMakroFormula(s, 7, ResStr(QX_DataSourceMacro), tedmt_makro, macro, GetCenterPos())) {
    {
      const TFrameSetup setup(FInSetup);
      EDMacro->setText(macro);
    }
    // EDMacro has no change handler, so the macro has to be stored explicitly here.
    s->SetPictureSourceMacro(macro);
    PropertyChange(PCC_Pictures);
    RefreshTree();
  }
  SetFocusToTreeView();
  FInMacroEditor = false;
}

void TGFRM_VarPicture::EDQueryChange() {
  TGClass_PictureDataSource* s = Source();
  if (InSetup() || !s) return;
  s->SetMacroDataSource(LogTableEntryKey(EDQuery->text()));
  PropertyChange(PCC_Pictures);
}

void TGFRM_VarPicture::EDQueryButtonClick() {
  TGClass_PictureDataSource* s = Source();
  if (InSetup() || !s) return;
  // Goes in as the stored key and comes back as the text of a list entry; Cancel returns before
  // anything is written.
  QString entry = s->MacroDataSource();
  if (!ExecuteSelectTableDialog(s, 10, kQueryImage, {}, ResStr(QX_DataSource), ResStr(QX_Queries), entry,
                                GetCenterPos()))
    return;
  // The new text runs EDQueryChange, which stores its bracketed part.
  SetTableListEntry(entry, EDQuery, Leg1);
}

void TGFRM_VarPicture::CBL_TRCChange() {
  TGClass_PictureDataSource* s = Source();
  if (InSetup() || !s) return;
  // Clamped before the cast because the standard is kept in one byte: 300 becomes 255, where the
  // bare cast would give 44, and -1 becomes 0 instead of 255.
  s->SetMacroTRC(quint8(std::clamp(StandardIdOfEntry(CBL_TRC->currentText()), 0, 255)));
  PropertyChange(PCC_Pictures);
}

void TGFRM_VarPicture::CheckClick(int PropID) {
  TGClass_PictureDataSource* s = Source();
  if (InSetup() || !s) return;
  // The constructor passes 9 for the print icon and 11 for the repeat box; any value but 9 takes
  // the second branch.
  if (PropID == 9) {
    s->SetPrintIcon(CBPrintIcon->isChecked());
    PropertyChange(PCC_PrintIcon);
  } else {
    s->SetShowSingleDocOnEveryPage(CBRepeat->isChecked());
    PropertyChange(PCC_Redraw);
  }
}
