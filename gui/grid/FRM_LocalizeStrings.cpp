/*
 * Edits a list of localized strings through a small table shown in a grid, one record per
 * language. SetPropertyClassObject picks the list, and SetupEdits, called after it, fills the
 * table and builds a new grid over it. A changed cell comes back through the grid's event to
 * FieldContentChanged, which writes it to the list at once and reports the change. Because the
 * list is changed while the user types, the modal dialog takes a copy beforehand and assigns it
 * back unless OK was chosen.
 */
#include "gui/grid/FRM_LocalizeStrings.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "gui/grid/QuarloCxGrid.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_OK = 1651;
constexpr quint16 QX_Cancel = 1652;
constexpr quint16 QSM_Language = 4319;
constexpr quint16 QSM_Text = 1008;
}  // namespace

TGFRM_LocalizeStrings::TGFRM_LocalizeStrings(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  MakeFramePanel(420, 260);
  EditTable = TGClass_Table::CreateRoot();
  TGClass_TableStructure* structure = EditTable->TableStructure();
  TGClass_FieldDefs* fields = structure->FieldDefs();
  // The fields are added in the order of FieldLang, FieldText and FieldLangID, which are used as
  // their indexes. Only the text can be edited.
  fields->AddField(QStringLiteral("LANG"), QStringLiteral("C"), 40, 0, ResStr(QSM_Language))->SetIsReadOnly(true);
  fields->AddField(QStringLiteral("TEXT"), QStringLiteral("C"), 255, 0, ResStr(QSM_Text));
  fields->AddField(QStringLiteral("LANGID"), QStringLiteral("N"), 4, 0, QStringLiteral("ID"))->SetIsReadOnly(true);
  // The rows stand for the languages on offer, so the user may neither add nor remove any.
  structure->Description()->SetAllowDeleteRecord(false);
  structure->Description()->SetAllowInsertRecord(false);
}

TGFRM_LocalizeStrings::~TGFRM_LocalizeStrings() {
  // The grid's views go before the table they show.
  ReleaseGrid();
  EditTable.reset();
}

// Releases the views before the grid itself. The pointer is then cleared, so that both SetupEdits
// and the destructor can call this, with or without a grid.
void TGFRM_LocalizeStrings::ReleaseGrid() {
  if (!EditGrid) return;
  EditGrid->ReleaseViews();
  delete EditGrid;
  EditGrid = nullptr;
}

void TGFRM_LocalizeStrings::resizeEvent(QResizeEvent* Event) {
  TQ3PropertyFrame::resizeEvent(Event);
  if (TQuarloPanel* panel = FindFramePanel()) panel->setGeometry(rect());
}

void TGFRM_LocalizeStrings::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  FStrings = dynamic_cast<TGClass_LocalizeStrings*>(AProperty);
  // Reset on every attach, so that a whole list attached after a single entry does not keep that
  // entry's row.
  FEntryLanguage = -1;
  if (auto* entry = dynamic_cast<TGClass_LocalizeString*>(AProperty)) {
    // The cast to a list gave nullptr for an entry, so the list is taken from the entry's parent.
    // An object that is neither leaves FStrings null, and the grid then stays empty.
    FStrings = dynamic_cast<TGClass_LocalizeStrings*>(entry->ParentQuarlo);
    FEntryLanguage = int(entry->Language());
  }
}

void TGFRM_LocalizeStrings::SetupEdits() {
  FInSetup = true;
  // The old grid goes before the records it shows are cleared. The table itself is kept and filled
  // again.
  ReleaseGrid();
  EditTable->ClearRecords();
  TQuarloPanel* panel = FindFramePanel();
  EditGrid = TQuarloCxGrid::CreateQuarlo(panel);
  EditGrid->setObjectName(QStringLiteral("EditGrid"));
  // The panel outlives the grid, and a widget can have only one layout, so the layout is made on
  // the first call and reused later.
  if (!panel->layout()) {
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 6, 6, 6);
  }
  panel->layout()->addWidget(EditGrid);
  EditGrid->ShowDuplicateDialog = false;
  EditGrid->WithoutCustomization();
  EditGrid->GGrid_OnFieldContentChanged = [this](TQuarloCxTableView*, TGClass_Table*, TGClass_Record* ARecord,
                                                 int AFieldIndex, const TGClass_IDList&, TGClass_IDList&,
                                                 QString&) { FieldContentChanged(ARecord, AFieldIndex); };
  TQuarloCxTableView* view = EditGrid->QuarloRootLevelView();
  // Only the language and its text become columns; the language number stays in the record, where
  // FieldContentChanged reads it.
  view->FieldList().Clear();
  view->FieldList().AddID(FieldLang);
  view->FieldList().AddID(FieldText);

  TGClass_TableStructure* structure = EditTable->TableStructure();
  TGClass_FieldDef* text = structure->FieldDefs()->Field(FieldText);
  TGClass_LocalizeStrings* strings = Strings();
  const bool memo = strings && strings->MemoContent();
  // The table is kept between calls, so type and length are set both ways: a memo with length 0,
  // or a character field of 255.
  text->SetField_Type(memo ? QStringLiteral("M") : QStringLiteral("C"));
  text->SetField_Len(memo ? 0 : 255);
  structure->PrepareValidationOptions();
  if (text->ValidateOptions) text->ValidateOptions->SetValidateImmediateChangeEvent(true);

  int entryRow = -1;
  if (strings) {
    TResourceLanguages languages = 0;
    strings->GetEditResourceLanguages(strings, languages);
    for (int i = gstr_german; i <= gstr_last; ++i) {
      const auto language = TResourceLanguage(i);
      // A mask of 0 means no restriction, and every language from gstr_german to gstr_last gets a
      // row. Otherwise only languages whose bit is set do.
      if (languages != 0 && !(languages & ResourceLanguageBit(language))) continue;
      TGClass_Record* record = EditTable->AppendRecord();
      record->SetValue(FieldLang, ResStr(TGClass_StringResources::GetLanguageNameResourceID(language)));
      record->SetValue(FieldText, strings->GetString(language));
      record->SetValue(FieldLangID, QString::number(i));
      // The row is taken from the record count, not from i, because skipped languages have no row:
      // if the mask leaves out the first language, the second one is in row 0.
      if (i == FEntryLanguage) entryRow = EditTable->RecordCount() - 1;
    }
  }
  view->Initialize(EditTable.get(), false);
  // The columns fill the width; the language column is as wide as its names.
  view->MainView()->horizontalHeader()->setStretchLastSection(true);
  view->ColumnApplyBestFit(QStringLiteral("LANG"));
  // The grid is made anew here, after a frame shown read-only was switched off: it edits
  // only with the frame.
  if (!ShowDisabled()) EditGrid->BeginDataEdit();
  // Stays -1 for a whole list and for an entry whose language is not offered; no row is then
  // focused.
  if (entryRow >= 0) {
    EditGrid->SetFocusedQuarloRecordIndex(entryRow);
    view->SetFocusedFieldIndex(FieldText);
  }
  EditGrid->show();
  FInSetup = false;
}

void TGFRM_LocalizeStrings::FieldContentChanged(TGClass_Record* ARecord, int AFieldIndex) {
  TGClass_LocalizeStrings* strings = Strings();
  if (InSetup() || !strings || !ARecord || AFieldIndex != FieldText) return;
  // An empty text removes the language.
  const qsizetype entries = strings->Count();
  strings->SetString(TResourceLanguage(ARecord->GetValueInt(FieldLangID)), ARecord->GetValue(FieldText));
  // A language that came or went changes the entries shown below the list in the tree; an
  // entry that went leaves no node behind. The frame then edits the list itself.
  PropertyChange(PCC_LocalizeStringsChange);
  if (strings->Count() != entries) {
    // The entry that was attached may be the one just removed, so the frame is pointed at the list
    // before the tree is refreshed.
    FPropQuarlo = strings;
    FEntryLanguage = -1;
    strings->TreeViewUI_RefreshChildNodes(false);
  }
}

TDlgEditLocalizeStrings::TDlgEditLocalizeStrings(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("DlgEditLocalizeStrings"));
  resize(440, 320);
  auto* layout = new QVBoxLayout(this);
  pan_Localize = new TQuarloPanel(this);
  pan_Localize->setObjectName(QStringLiteral("pan_Localize"));
  ButtonPanel = new TQuarloPanel(this);
  ButtonPanel->setObjectName(QStringLiteral("ButtonPanel"));
  // The stretch of 1 gives all extra height to the frame's panel; the button row keeps its own.
  layout->addWidget(pan_Localize, 1);
  layout->addWidget(ButtonPanel);
  auto* buttons = new QHBoxLayout(ButtonPanel);
  buttons->addStretch();
  ButtonOK = new TQuarloButton(ButtonPanel);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setText(ResStr(QX_OK));
  ButtonOK->setDefault(true);
  ButtonCancel = new TQuarloButton(ButtonPanel);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonCancel->setText(ResStr(QX_Cancel));
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Escape rejects (QDialog's own key handling).
  FLocalizeFrame = TQ3PropertyFrame::CreateSubFrame<TGFRM_LocalizeStrings>(pan_Localize,
                                                                            QStringLiteral("SubFrameLoc"), 0, 0);
  FLocalizeFrame->setMinimumSize(420, 200);
  auto* inner = new QVBoxLayout(pan_Localize);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->addWidget(FLocalizeFrame);
}

bool ExecuteEditLocalizeStringsDialog(const QString& ACaption, TGClass_LocalizeStrings* ALocalizeStrings,
                                      QPoint APosition) {
  if (!ALocalizeStrings) return false;
  TDlgEditLocalizeStrings dialog;
  TQuarloPtr<TGClass_LocalizeStrings> copy = TGClass_LocalizeStrings::CreateRoot();
  // Copied before the frame is attached, since the frame writes into ALocalizeStrings itself.
  copy->AssignClass(ALocalizeStrings);
  // Only x is tested; a position with x = -1 centres the dialog whatever y is.
  if (APosition.x() == -1)
    dialog.MoveToParentCenter();
  else
    dialog.MoveToPosition(APosition, ewpt_TopLeft);
  dialog.setWindowTitle(ACaption);
  // Attached without a frame handler: the dialog posts nothing while the user types.
  dialog.FLocalizeFrame->SetPropertyClassObject(ALocalizeStrings, nullptr);
  dialog.FLocalizeFrame->SetupEdits();
  const bool ok = RunQuarloModal(dialog) == QDialog::Accepted;
  // Covers the Cancel button, Escape and closing the window alike, as none of them gives Accepted.
  if (!ok) ALocalizeStrings->AssignClass(copy.get());
  return ok;
}
