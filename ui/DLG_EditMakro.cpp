/*
 * Edits a macro text with the help of a searchable field tree, or just picks one field from that
 * tree, depending on the macro type. ExecuteEditMakro sets the dialog's members and calls
 * FormActivate, which arranges the panes once, builds the tree and, for the picking types,
 * preselects the current entry. ButtonOKClick then turns the text or the selection into FMacro and
 * the FSelected names, which are copied out only after OK. The Edit and Select functions at the
 * end wrap this call and reshape its results. The window size is kept in file-level variables from
 * one dialog to the next.
 */
#include "ui/DLG_EditMakro.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "base/ProcessState.h"
#include "base/Quarlo.Text.h"
#include "objectmodel/TG_OBJ.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloHelp.h"
#include "ui/QuarloImageNames.h"
#include "ui/QuarloModalRun.h"
#include "ui/QuarloRichEdit.h"

namespace {

constexpr quint16 kMsgOK = 1651;
constexpr quint16 kMsgCancel = 1652;
constexpr quint16 kMsgHelp = 2684;
constexpr quint16 kMsgAvailableFields = 1143;
constexpr quint16 kMsgSearch = 5002;
constexpr quint16 kMsgParameter = 3050;
constexpr quint16 kMsgMacroName = 2236;
constexpr quint16 kMsgUnit = 6317;
constexpr int kMeasurementDataTypeID = 578;
constexpr int kHelpFormula = 2573;
constexpr int kHelpSelection = 2623;
constexpr int kHelpMacro = 2529;
constexpr int kDefaultWidth = 600;
constexpr int kDefaultHeight = 450;
const QString kCAS = QStringLiteral("CAS");

// Shared by all instances: the destructor writes the size and the next constructor reads it.
int gRememberedWidth = kDefaultWidth;
int gRememberedHeight = kDefaultHeight;
// Registered during static initialisation; the bool merely gives the call a place to run. The
// callback puts the size back to 600 by 450.
const bool kReset = RegisterProcessStateReset("macro editor size", [] {
  gRememberedWidth = kDefaultWidth;
  gRememberedHeight = kDefaultHeight;
});

// The trailing spaces belong to the markers, because HasSndMarker compares whole prefixes: "-> x"
// counts as marked, "->x" does not.
const QStringList& SndMarkers() {
  static const QStringList markers = {QStringLiteral("-}  "), QStringLiteral("-;  "), QStringLiteral("-:  "),
                                      QStringLiteral("-|  "), QStringLiteral("-+  "), QStringLiteral("-> ")};
  return markers;
}

// The text between the last two "$" of Text; all of Text when that is empty.
QString LastMacroName(const QString& Text) {
  // In "$A$+$B$" the last "$" is at 6 and the one before it at 4, so the result is "B". "A" and
  // "$$" come back unchanged.
  const qsizetype last = Text.lastIndexOf(u'$');
  // At 0 there is no room for an opening "$", and a start position of -1 would make lastIndexOf
  // search from the end again.
  if (last > 0) {
    const qsizetype before = Text.lastIndexOf(u'$', last - 1);
    if (before >= 0) {
      const QString name = Text.mid(before + 1, last - before - 1);
      if (!name.isEmpty()) return name;
    }
  }
  return Text;
}

// True for the types that edit text, false for those that pick an entry. It compares enum order,
// so the place of a new type in TEditMacroType decides how the dialog treats it.
bool HasFieldEditor(TEditMacroType t) { return t <= tedmt_makro; }

}  // namespace

// ---------------------------------------------------------------------------------------

TGFRM_DLG_EditMakro::TGFRM_DLG_EditMakro(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  (void)kReset;
  setObjectName(QStringLiteral("GFRM_DLG_EditMakro"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  ButtonPanel = new TQuarloPanel(this);
  ButtonPanel->setObjectName(QStringLiteral("ButtonPanel"));
  auto* bl = new QHBoxLayout(ButtonPanel);
  bl->setContentsMargins(10, 6, 10, 6);
  bl->setSpacing(5);
  LBSearch = new TQuarloLabel(ButtonPanel);
  LBSearch->setText(ResStr(kMsgSearch) + QLatin1Char(':'));
  EDSearch = new QLineEdit(ButtonPanel);
  EDSearch->setObjectName(QStringLiteral("EDSearch"));
  ButtonCancel = new TQuarloButton(ButtonPanel);
  ButtonCancel->setText(ResStr(kMsgCancel));
  ButtonHelp = new TQuarloButton(ButtonPanel);
  ButtonHelp->setText(ResStr(kMsgHelp));
  ButtonOK = new TQuarloButton(ButtonPanel);
  ButtonOK->setText(ResStr(kMsgOK));
  ButtonOK->setDefault(true);
  bl->addWidget(LBSearch);
  bl->addWidget(EDSearch, 1);
  bl->addSpacing(20);
  bl->addWidget(ButtonCancel);
  bl->addWidget(ButtonHelp);
  bl->addWidget(ButtonOK);

  // The panes are created in the order fields, memo, rich text. FormActivate relies on these
  // positions 0, 1 and 2 when it sets sizes and hides handles.
  VerSplitter = new QSplitter(Qt::Vertical, this);
  VerSplitter->setObjectName(QStringLiteral("VerSplitter"));
  VerSplitter->setChildrenCollapsible(false);
  FieldPanel = new TQuarloPanel(VerSplitter);
  FieldPanel->setObjectName(QStringLiteral("FieldPanel"));
  auto* fl = new QVBoxLayout(FieldPanel);
  fl->setContentsMargins(10, 3, 10, 3);
  auto* caption = new TQuarloPanel(FieldPanel);
  caption->setObjectName(QStringLiteral("FieldCaptionPanel"));
  auto* cl = new QHBoxLayout(caption);
  cl->setContentsMargins(0, 0, 0, 0);
  LBFields = new TQuarloLabel(caption);
  LBFields->setText(ResStr(kMsgAvailableFields) + QLatin1Char(':'));
  LBInfo = new TQuarloLabel(caption);
  cl->addWidget(LBFields);
  cl->addStretch(1);
  cl->addWidget(LBInfo);
  fl->addWidget(caption);
  FParameterList = new TQuarloCxTreeList(FieldPanel);
  FParameterList->setObjectName(QStringLiteral("ParameterList"));
  // Column 0 holds the long name and column 1 the short name; Preselect, the search and
  // ButtonOKClick read them by these numbers.
  FParameterList->AddColumn(kMsgParameter, 250);
  FParameterList->AddColumn(kMsgMacroName, 110);
  FParameterList->AddColumn(kMsgUnit, 60);
  FParameterList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  // Only the first column takes up spare width, so the last one keeps its own, even when BuildTV
  // appends the CAS column.
  FParameterList->header()->setStretchLastSection(false);
  FParameterList->SimpleView();
  fl->addWidget(FParameterList, 1);

  MemoPanel = new TQuarloPanel(VerSplitter);
  MemoPanel->setObjectName(QStringLiteral("MemoPanel"));
  auto* ml = new QVBoxLayout(MemoPanel);
  ml->setContentsMargins(10, 3, 10, 3);
  Makro = new TQuarloMemo(MemoPanel);
  Makro->setObjectName(QStringLiteral("Makro"));
  ml->addWidget(Makro);
  RTFPanel = new TQuarloPanel(VerSplitter);
  RTFPanel->setObjectName(QStringLiteral("RTFPanel"));
  auto* rl = new QVBoxLayout(RTFPanel);
  rl->setContentsMargins(0, 0, 0, 0);
  FRTFFrame = new TGFRM_BasicRTF(RTFPanel);
  FRTFFrame->setObjectName(QStringLiteral("SubFrameRTF"));
  FRTFFrame->ClientAlignFramePanel();
  rl->addWidget(FRTFFrame);
  // Extra height goes to the field list; the editors keep theirs when the window grows.
  VerSplitter->setStretchFactor(0, 1);
  VerSplitter->setStretchFactor(1, 0);
  VerSplitter->setStretchFactor(2, 0);

  StatBar = new QStatusBar(this);
  outer->addWidget(ButtonPanel);
  outer->addWidget(VerSplitter, 1);
  outer->addWidget(StatBar);

  resize(gRememberedWidth, gRememberedHeight);
  setMinimumSize(gRememberedWidth, gRememberedHeight);

  QuarloConnect(FParameterList, &QTreeWidget::itemSelectionChanged, this, [this] { SetStatus(); });
  QuarloConnect(FParameterList, &QTreeWidget::itemDoubleClicked, this, [this] { OnNodeDblClick(); });
  QuarloConnect(EDSearch, &QLineEdit::textChanged, this, [this] { EDSearchChange(); });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
}

// Stores the size however the dialog ended, so a cancelled dialog is remembered too.
TGFRM_DLG_EditMakro::~TGFRM_DLG_EditMakro() {
  gRememberedWidth = width();
  gRememberedHeight = height();
}

int TGFRM_DLG_EditMakro::RememberedWidth() { return gRememberedWidth; }
int TGFRM_DLG_EditMakro::RememberedHeight() { return gRememberedHeight; }

bool TGFRM_DLG_EditMakro::HasSndMarker(const QString& Text) {
  for (const QString& m : SndMarkers()) {
    if (Text.startsWith(m)) return true;
  }
  return false;
}

// ExecuteEditMakro has already called FormActivate by now, so in that path this second call does
// nothing.
void TGFRM_DLG_EditMakro::showEvent(QShowEvent* Event) {
  TQuarloDlgForm::showEvent(Event);
  FormActivate();
}

void TGFRM_DLG_EditMakro::FormActivate() {
  // The set-up runs once: FInSetup is cleared below, and a later call would otherwise overwrite
  // the edited text with FMacro and rebuild the tree.
  if (!FInSetup) return;
  const bool rtf = FMacroType == tedmt_makro && FMacroOptions.Contains(tedmo_rtf);
  auto sizes = [this](int fields, int memo, int rtfHeight) {
    VerSplitter->setSizes({fields, memo, rtfHeight});
  };
  // The 120 pixels are set aside for the rest of the window: a height of 450 gives 330, and
  // anything under 220 gives the floor of 100.
  const int fieldHeight = qMax(100, height() - 120);
  if (FMacroType == tedmt_formel || FMacroType == tedmt_selection) {
    RTFPanel->hide();
    MemoPanel->setMinimumHeight(70);
    sizes(fieldHeight, 70, 0);
    Makro->setPlainText(FMacro);
  } else if (rtf) {
    MemoPanel->hide();
    RTFPanel->setMinimumHeight(180);
    sizes(fieldHeight, 0, 180);
    FRTFFrame->SetContentFromDialog(FMacro);
  } else if (FMacroType == tedmt_makro) {
    RTFPanel->hide();
    MemoPanel->setMinimumHeight(150);
    sizes(fieldHeight, 150, 0);
    Makro->setPlainText(FMacro);
  } else {
    MemoPanel->hide();
    RTFPanel->hide();
    // Handle 1 lies above the memo and handle 2 above the rich text pane; with both panes hidden
    // there is nothing to drag.
    VerSplitter->handle(1)->hide();
    VerSplitter->handle(2)->hide();
  }
  ButtonHelp->setVisible(HasFieldEditor(FMacroType));
  FInSetup = false;
  // The tree has to be filled before Preselect can search it.
  BuildTV();
  if (!HasFieldEditor(FMacroType)) Preselect();
  // Tests isHidden rather than isVisible because the dialog may not be on screen yet, when
  // isVisible is false for each pane. Coming last, this takes the focus from the list, where
  // Preselect put it.
  if (MemoPanel->isHidden()) EDSearch->setFocus();
}

// Finds the entry that stands for the incoming FMacro and selects it. Where the macro is looked up
// follows the form each type uses: the text between dollar signs, the text in square brackets, or
// a plain name.
void TGFRM_DLG_EditMakro::Preselect() {
  QTreeWidgetItem* node = nullptr;
  switch (FMacroType) {
    case tedmt_sndparam:
      // Mirrors EditMakroSndParameter, which returns the short name for marked entries and
      // otherwise the long name where there is one.
      node = HasSndMarker(FMacro) ? FParameterList->FindNode(FMacro, 1, stst_IgnoreCase)
                                  : FParameterList->FindNode(FMacro, 0, stst_IgnoreCase);
      break;
    case tedmt_formelparam:
    case tedmt_simpleparam:
      node = FParameterList->FindNode(LastMacroName(FMacro), 1, stst_IgnoreCase);
      break;
    case tedmt_paramdesc:
      node = FParameterList->FindNode(ExtractLastBracketed(FMacro, u'[', u']'), 1, stst_IgnoreCase);
      break;
    default:
      break;
  }
  if (node) {
    // Opens all ancestors, since the entry may lie several groups deep.
    for (QTreeWidgetItem* p = node->parent(); p; p = p->parent()) p->setExpanded(true);
    FParameterList->scrollToItem(node);
    FParameterList->clearSelection();
    FParameterList->setCurrentItem(node);
    node->setSelected(true);
  } else if (FParameterList->topLevelItemCount() == 1) {
    // Nothing to preselect: a lone group shows its entries at once.
    FParameterList->topLevelItem(0)->setExpanded(true);
  }
  FParameterList->setFocus();
  // Needed even without a match: no selection change is signalled then, and OK would stay enabled
  // with nothing chosen.
  SetStatus();
}

// Fills the list from the tree that FPropQuarlo supplies for FPropID. Without an object, or if no
// tree can be built, the list stays as it is.
void TGFRM_DLG_EditMakro::BuildTV() {
  if (!FPropQuarlo) return;
  TQuarloTreeBuildOptions options{qtbo_NameDescriptor};
  if (FPropQuarlo->ParameterTreeWithCAS()) {
    // Looks for the column first so that it is not added twice. An index of -1 tells
    // EDSearchChange that there is no CAS column to search.
    FCASColumnIndex = FParameterList->IndexOfColumnName(kCAS);
    if (FCASColumnIndex < 0) FCASColumnIndex = FParameterList->AddColumn(kCAS, 110);
    options = {qtbo_NameDescriptor, qtbo_CASNumber};
  }
  // The holder keeps the root for the length of this call; tree is only a typed pointer to the
  // same object and must not be kept beyond it.
  TQuarloPtr<TG_Quarlo> holder = TGClass_QuarloTree::StaticClass()->CreateRoot();
  auto* tree = static_cast<TGClass_QuarloTree*>(holder.get());
  QString info;
  bool built = FPropQuarlo->BuildParameterTree(FPropQuarlo, FPropID, tree, info);
  if (!built) {
    // Second try: the frame info handler may supply the tree, but it is still asked about
    // FPropQuarlo, not about itself.
    if (TG_Quarlo* handler = FPropQuarlo->GetFrameInfoHandler()) {
      built = handler->BuildParameterTree(FPropQuarlo, FPropID, tree, info);
    }
  }
  if (built) {
    FParameterList->BuildFromQuarloTree(tree, options);
    LBInfo->setText(info);
  }
}

namespace {
// An entry that can be chosen: no child and no group mark (an empty group stays a group).
bool ChoosableNode(const QTreeWidgetItem* Node) {
  // Safe to call with null, which is what an empty selection may give.
  return Node && Node->childCount() == 0 && Node->childIndicatorPolicy() != QTreeWidgetItem::ShowIndicator;
}
}  // namespace

void TGFRM_DLG_EditMakro::SetStatus() {
  // Where text is edited, OK does not depend on the list, as the text can be accepted with no
  // field selected.
  if (HasFieldEditor(FMacroType)) return;
  ButtonOK->setEnabled(ChoosableNode(FParameterList->Selected()));
}

// In the editing types a double click inserts the field and keeps the dialog open; in the picking
// types it acts as OK. Groups are ignored in both.
void TGFRM_DLG_EditMakro::OnNodeDblClick() {
  QTreeWidgetItem* node = FParameterList->Selected();
  if (!ChoosableNode(node)) return;
  if (HasFieldEditor(FMacroType)) {
    // An entry with the short name "T" is inserted as "$T$", the form that LastMacroName takes
    // apart.
    const QString macro = QLatin1Char('$') + node->text(1) + QLatin1Char('$');
    if (FMacroType == tedmt_makro && FMacroOptions.Contains(tedmo_rtf)) {
      FRTFFrame->InsertText(macro);
      FRTFFrame->RichEdit()->setFocus();
    } else {
      Makro->InsertText(macro);
      // Returns the focus to the text so that typing can go on after the inserted field.
      Makro->setFocus();
    }
    return;
  }
  if (ButtonOK->isEnabled()) ButtonOKClick();
}

// Collects the selected names, then builds FMacro in the form the macro type asks for. The names
// are cleared first, so without a selection they are passed back empty.
void TGFRM_DLG_EditMakro::ButtonOKClick() {
  QTreeWidgetItem* node = FParameterList->Selected();
  FSelectedLongName.clear();
  FSelectedShortName.clear();
  FSelectedParentLongName.clear();
  FSelectedParentShortName.clear();
  if (node) {
    FSelectedLongName = node->text(0);
    FSelectedShortName = node->text(1);
    // The parent names come from two levels up, not from the direct parent. For an entry whose
    // direct parent is a top-level node they stay empty.
    if (QTreeWidgetItem* grand = node->parent() ? node->parent()->parent() : nullptr) {
      FSelectedParentLongName = grand->text(0);
      FSelectedParentShortName = grand->text(1);
    }
  }
  switch (FMacroType) {
    case tedmt_formel:
    case tedmt_selection:
      FMacro = TrimRight(Makro->toPlainText());
      break;
    case tedmt_makro:
      FMacro = FMacroOptions.Contains(tedmo_rtf) ? FRTFFrame->GetContentFromDialog() : TrimRight(Makro->toPlainText());
      break;
    case tedmt_sndparam:
      FMacro = FSelectedLongName;
      break;
    case tedmt_formelparam:
      // The image tells parameters from other entries: a parameter "T" becomes "$T$", anything
      // else stays "T".
      FMacro = node && FParameterList->ItemImage(node) == PR_Parameter
                   ? QLatin1Char('$') + FSelectedShortName + QLatin1Char('$')
                   : FSelectedShortName;
      break;
    case tedmt_paramdesc:
      FMacro = QLatin1Char('[') + FSelectedShortName + QLatin1Char(']');
      break;
    case tedmt_simpleparam:
      FMacro = FSelectedShortName;
      break;
  }
  accept();
}

void TGFRM_DLG_EditMakro::keyPressEvent(QKeyEvent* Event) {
  // Escape is handled here and never reaches the base class, so FMacro is not rebuilt and the
  // caller's values stay as they were.
  if (Event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  TQuarloDlgForm::keyPressEvent(Event);
}

// An object below the measurement data type opens its own class topic, whatever the macro type.
// Otherwise the type chooses; since FormActivate hides the button for the picking types, a click
// that reaches the last case comes from tedmt_makro.
void TGFRM_DLG_EditMakro::CallHelp() {
  if (FPropQuarlo && FPropQuarlo->HasAsParent(kMeasurementDataTypeID)) {
    RequestHelpTopic(FPropQuarlo->HelpClassID());
    return;
  }
  RequestHelpTopic(FMacroType == tedmt_formel      ? kHelpFormula
                   : FMacroType == tedmt_selection ? kHelpSelection
                                                   : kHelpMacro);
}

// Filters the entries by a case-insensitive part of the long name, the short name or, if that
// column exists, the CAS text; "ace" finds "Acetone". Group names are not compared.
void TGFRM_DLG_EditMakro::EDSearchChange() {
  const QString s = EDSearch->text().trimmed();
  {
    // The inner block ends the batch before expandAll runs.
    TViewBatch batch(FParameterList);
    for (QTreeWidgetItem* node : AllViewItems(FParameterList)) {
      if (node->childCount() > 0) {
        // Groups are shown again on each change, so one that dropped out under an earlier search
        // can return; RemoveUselessParents then deals with those left without a match.
        node->setHidden(false);
        continue;
      }
      bool visible = s.isEmpty() || node->text(0).contains(s, Qt::CaseInsensitive) ||
                     node->text(1).contains(s, Qt::CaseInsensitive);
      if (!visible && FCASColumnIndex >= 0) visible = node->text(FCASColumnIndex).contains(s, Qt::CaseInsensitive);
      node->setHidden(!visible);
    }
    if (!s.isEmpty()) FParameterList->RemoveUselessParents();
  }
  // Matches inside closed groups would stay out of sight. An emptied search box leaves the groups
  // open or closed as they are.
  if (!s.isEmpty()) FParameterList->expandAll();
}

// ---------------------------------------------------------------------------------------

bool ExecuteEditMakro(TG_Quarlo* PropQuarlo, int PropID, const QString& Caption, const QString& FieldsLabel,
                      TEditMacroType MacroType, TEditMacroOptions Options, QString& Macro, QString& LongName,
                      QString& ShortName, QString& ParentShortName, QString& ParentLongName, QPoint Position) {
  // The active window may be null, and the dialog then has no parent.
  TGFRM_DLG_EditMakro dialog(QApplication::activeWindow());
  dialog.MoveToPosition(Position, ewpt_Center);
  dialog.setWindowTitle(Caption);
  dialog.LBFields->setText(FieldsLabel);
  dialog.FPropQuarlo = PropQuarlo;
  dialog.FPropID = PropID;
  dialog.FMacroType = MacroType;
  dialog.FMacroOptions = Options;
  dialog.FMacro = Macro;
  // Set before FormActivate, because BuildTV replaces it when the object wants a CAS column.
  dialog.FCASColumnIndex = -1;
  // Reads the members set above, so it must follow them. Running it here means the tree and the
  // preselection are ready before the dialog is shown.
  dialog.FormActivate();
  // Without OK none of the five output strings is touched.
  if (RunQuarloModal(dialog) != QDialog::Accepted) return false;
  Macro = dialog.FMacro;
  LongName = dialog.FSelectedLongName;
  ShortName = dialog.FSelectedShortName;
  ParentShortName = dialog.FSelectedParentShortName;
  ParentLongName = dialog.FSelectedParentLongName;
  return true;
}

bool EditMakroFormulaWithOptions(TG_Quarlo* PropQuarlo, int PropID, const QString& Caption,
                                 TEditMacroType MacroType, TEditMacroOptions Options, QString& Macro,
                                 QPoint Position) {
  // These callers need the macro alone, so the selected names are dropped.
  QString l, s, ps, pl;
  return ExecuteEditMakro(PropQuarlo, PropID, Caption, ResStr(kMsgAvailableFields) + QLatin1Char(':'), MacroType,
                          Options, Macro, l, s, ps, pl, Position);
}

bool EditMakroFormula(TG_Quarlo* PropQuarlo, int PropID, const QString& Caption, TEditMacroType MacroType,
                      QString& Macro, QPoint Position) {
  return EditMakroFormulaWithOptions(PropQuarlo, PropID, Caption, MacroType, {}, Macro, Position);
}

bool EditMakroWithLabel(TG_Quarlo* PropQuarlo, int PropID, const QString& Caption, const QString& FieldsLabel,
                        TEditMacroType MacroType, QString& Macro, QPoint Position) {
  QString l, s, ps, pl;
  return ExecuteEditMakro(PropQuarlo, PropID, Caption, FieldsLabel, MacroType, {}, Macro, l, s, ps, pl, Position);
}

// An empty answer means either that the dialog was cancelled or that the chosen entry has no short
// name.
QString SelectMakroSimpleParameter(TG_Quarlo* PropQuarlo, int PropID, const QString& Caption, QPoint Position) {
  QString text;
  if (!EditMakroFormula(PropQuarlo, PropID, Caption, tedmt_simpleparam, text, Position)) return QString();
  return text;
}

bool EditMakroSndParameter(TG_Quarlo* PropQuarlo, int PropID, const QString& Caption, QString& Text,
                           QPoint Position) {
  // The current text goes in as the macro only so that Preselect can find its entry; the result is
  // built from the names instead.
  QString macro = Text, longName, shortName, ps, pl;
  if (!ExecuteEditMakro(PropQuarlo, PropID, Caption, QString(), tedmt_sndparam, {}, macro, longName, shortName, ps,
                        pl, Position)) {
    return false;
  }
  // Marked entries are known by their short name; the others by their long name.
  const QString trimmedLong = longName.trimmed();
  // Long name " Water " with short name "W" gives "Water"; with short name "-> W" it gives "-> W",
  // and so does a blank long name.
  Text = (trimmedLong.isEmpty() || TGFRM_DLG_EditMakro::HasSndMarker(shortName)) ? shortName : trimmedLong;
  return true;
}

bool EditMakroParameter(TG_Quarlo* PropQuarlo, int PropID, const QString& Caption, QString& FieldText,
                        QPoint Position) {
  // The field text carries the short name in brackets, so "Water   [W]" preselects the entry "W".
  QString macro = ExtractLastBracketed(FieldText, u'[', u']').trimmed();
  QString longName, shortName, ps, pl;
  if (!ExecuteEditMakro(PropQuarlo, PropID, Caption, QString(), tedmt_simpleparam, {}, macro, longName, shortName, ps,
                        pl, Position)) {
    return false;
  }
  // Writes the form that the bracket search above reads on the next call: "Water" and "W" give
  // "Water   [W]". Without a short name there are no brackets.
  FieldText = shortName.isEmpty() ? longName : longName + QStringLiteral("   [") + shortName + QLatin1Char(']');
  return true;
}
