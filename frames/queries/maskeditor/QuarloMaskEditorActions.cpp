// The input mask editor: record navigation and record operations, dictionary input and spell
// checking, keys and focus, mask buttons and radio groups, variable label texts and the
// language change.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Text.h"
#include "base/NumberText.h"
#include "base/SysFormat.h"
#include "tables/Quarlo.FieldDictionaryInput.h"
#include "dictionaries/Quarlo.DictionaryQuery.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "frames/queries/maskeditor/MaskEditorServices.h"
#include "frames/queries/maskeditor/MaskEditorSupport.h"
#include "frames/queries/maskeditor/QuarloMaskEditor.h"

#include "base/SpellCheckSwitch.h"
#include "gui/grid/DLG_BaseEdit_Sep3Quarlo.h"
#include "gui/grid/DLG_SearchCodeDialog.h"
#include "gui/grid/LongHelpKey.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "project/TG_Database.h"
#include "project/TG_ObjectRegistry.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_FieldValidate.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/Q3BForm.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloCxEdit.h"

using maskeditor::LineEditOf;
using maskeditor::TFlagGuard;

namespace {

// FocusItem, GetFocusedItem and EditFocusChanged pass over any control that fails this test, so a
// control with neither a line edit nor a plain text edit takes no part in the focus handling.
bool IsTextEditControl(QWidget* W) { return LineEditOf(W) || qobject_cast<QPlainTextEdit*>(W); }

// Focus inside a child counts as well: when the line edit within a combo box has the focus, the
// combo box itself is reported as focused. A null control gives false.
bool ControlHasFocus(QWidget* W) {
  QWidget* f = QApplication::focusWidget();
  return W && f && (f == W || W->isAncestorOf(f));
}

// The number of a control named "B12" or "R3": from the second character on, at most ten.
bool NumberOfName(const QString& AName, int& ANumber) {
  // "B12" gives 12. A lone "B" fails on length, and "Bold" fails in toInt. When the length test
  // fails ANumber is left untouched, so callers must look at the result first.
  if (AName.size() < 2 || AName.size() > 11) return false;
  bool ok = false;
  ANumber = AName.mid(1).toInt(&ok);
  return ok;
}

// RadioButtonClick uses this to pick the branch that stores the coordinates again and triggers
// their recalculation.
bool IsSABISStructure(const QString& D) { return SameText(D, u"SABISGEO") || SameText(D, u"GSANHA"); }
// The structures whose radio buttons 1 and 2 mirror the plot layer field of the current record,
// see UpdateRadioStates and RadioButtonClick.
bool IsSourceClassStructure(const QString& D) {
  return SameText(D, u"Q1SRCLAS") || SameText(D, u"Q3SRCLAS") || SameText(D, u"MESRCLAS") ||
         SameText(D, u"R1SRCLAS");
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Navigation

bool TQuarloMaskEditor::State_CanAddRecord() {
  // Adding needs edit mode, an object and a table with neither option 4 nor option 7. Option 4
  // blocks deleting as well, while option 7 is tested here alone.
  return FInEditMode && QuarloObject && !HasTableOption(4) && !HasTableOption(7);
}

bool TQuarloMaskEditor::State_CanDuplicateRecord() { return State_CanAddRecord() && !DABOAbf(); }

bool TQuarloMaskEditor::State_CanDeleteRecord() {
  if (!FInEditMode || !QuarloObject || HasTableOption(4) || HasTableOption(6) || RecordCount() < 1) return false;
  // In the general data editor the record at index 0 cannot be deleted, only the ones after it.
  if (EdType == MSKEdWellGeneralData) return FCurrentRecordIndex > 0;
  return true;
}

bool TQuarloMaskEditor::CanNavigate(TEditorNavigation Navigation) {
  switch (Navigation) {
    case engd_GotoFirst:
    case engd_GotoPrev:
      return FCurrentRecordIndex > 0;
    case engd_GotoLast:
      return FCurrentRecordIndex < RecordCount() - 1;
    case engd_GotoNext:
      // In the layer editor "next" stays available on the last record while records can be added,
      // because Navigate then appends a new one instead of stopping.
      return FCurrentRecordIndex < RecordCount() - 1 || (EdType == MSKEdLayers && FInEditMode && State_CanAddRecord());
    default:
      return false;
  }
}

void TQuarloMaskEditor::Navigate(TEditorNavigation Navigation) {
  // Input that fails the syntax check keeps the user on the current record: nothing has been
  // posted or moved at this point.
  if (!QuarloObject || !CheckSyntax(false)) return;
  TCategorieTableType type;
  if (IsCategoryTable(type)) {
    int index = FCurrentRecordIndex;
    // The object works out the target and writes it to index. A result of -1 means there is
    // nowhere to go, and the editor stays as it is.
    if (QuarloObject->EDIT_NavigateVersion(type, Navigation, index) == -1) return;
    // Posting comes before the index changes, since afterwards CurrentRecord() would be a
    // different record from the one the input was typed for.
    PostDataEdit();
    SetCurrentRecordIndex(index);
  } else {
    // Taken before any posting, so n is the number of records of the active layer as it was when
    // the user asked to move.
    const int n = QuarloObject->TABLES_GetTypeDependedRecordCount(FTableDescriptor, ActLayerID);
    switch (Navigation) {
      case engd_GotoLast:
        if (FCurrentRecordIndex == n - 1) return;
        PostDataEdit();
        SetCurrentRecordIndex(n - 1);
        break;
      case engd_GotoNext:
        if (FInEditMode) {
          // An empty layer mask does not move on, which keeps repeated "next" from piling up empty
          // records at the end.
          if (EdType == MSKEdLayers && MaskIsEmpty()) return;
          PostDataEdit();
          // With n = 5 and index 4 the object is asked for a record at index 5, and the editor
          // moves there and opens the first mask page. With index 2 it simply goes to 3 and keeps
          // the page.
          if (FCurrentRecordIndex >= n - 1) {
            if (!(EdType == MSKEdLayers && State_CanAddRecord() &&
                  QuarloObject->LAYERS_RecordNeeded(FTableDescriptor, FCurrentRecordIndex + 1, ActLayerID, true)))
              return;
            SetCurrentRecordIndex(FCurrentRecordIndex + 1);
            SwitchToMask(0, true);
          } else {
            SetCurrentRecordIndex(FCurrentRecordIndex + 1);
          }
        } else {
          // Outside edit mode the last record is the end: nothing is appended and nothing is
          // posted.
          if (FCurrentRecordIndex >= n - 1) return;
          SetCurrentRecordIndex(FCurrentRecordIndex + 1);
        }
        break;
      case engd_GotoFirst:
      case engd_GotoPrev: {
        if (FCurrentRecordIndex == 0) return;
        // PostDataEdit may drop the record being left. In that case "previous" does not lower the
        // index itself but keeps the one PostDataEdit leaves behind.
        const bool removed = PostDataEdit();
        if (Navigation == engd_GotoFirst)
          SetCurrentRecordIndex(0);
        else if (!removed)
          SetCurrentRecordIndex(FCurrentRecordIndex - 1);
        break;
      }
      default:
        return;
    }
  }
  // Reached only after a real move. The refusals above return early, so the controls are not
  // reloaded for nothing.
  ShowData(true);
}

// Category tables get a new version through EDIT_NavigateVersion, layer tables a new record
// through LAYERS_RecordNeeded; other editors are refused. False means no record was added. With
// WithBarCode set the display is left to the caller, who still has values to fill in.
bool TQuarloMaskEditor::AddRecord(const QString& ABarCode, bool WithBarCode) {
  Q_UNUSED(ABarCode);
  if (!State_CanAddRecord() || !CheckSyntax(false)) return false;
  TCategorieTableType type;
  if (IsCategoryTable(type)) {
    int index = FCurrentRecordIndex;
    if (QuarloObject->EDIT_NavigateVersion(type, engd_Create, index) == -1) return false;
    PostDataEdit();
    SetCurrentRecordIndex(index);
    AfterInsertRecord(CurrentRecord(), false);
  } else {
    // A layer record that is still empty is not followed by another one; the user is expected to
    // fill it first.
    if (EdType != MSKEdLayers || MaskIsEmpty()) return false;
    PostDataEdit();
    if (!QuarloObject->LAYERS_RecordNeeded(FTableDescriptor, FCurrentRecordIndex, ActLayerID, true)) return false;
    AfterInsertRecord(CurrentRecord(), false);
    SwitchToMask(0, true);
  }
  if (!WithBarCode) ShowData(true);
  return true;
}

// The object sees the new record before the owner's handler does, so the handler works on what the
// object has already put in. ADuplicated tells a copy from a fresh record.
void TQuarloMaskEditor::AfterInsertRecord(TGClass_Record* ARecord, bool ADuplicated) {
  if (QuarloObject) QuarloObject->Edit_AfterInsertRecord(DataTable(), ARecord, ADuplicated);
  if (OnAfterInsertRecord) OnAfterInsertRecord(this, DataTable(), ARecord, ADuplicated);
}

void TQuarloMaskEditor::AppendBarCodeRecord(const QString& ABarCode) {
  // With neither a handler nor an object nobody could use the code, so no record is created for
  // it.
  if (!OnAddBarCodeRecord && !QuarloObject) return;
  // Only a record that was added takes the code: never the record shown before.
  if (!AddRecord(ABarCode, true)) return;
  // -1 means that no field is to be focused. The object and then the handler receive the same
  // variable, so the handler can replace the object's choice.
  int select = -1;
  bool complete = false;
  // The object starts the record from the scanned code; the owner may fill more.
  if (QuarloObject && CurrentRecord())
    QuarloObject->Edit_NewCodeScanRecord(DataTable(), CurrentRecord(), ABarCode, select, complete);
  if (OnAddBarCodeRecord) OnAddBarCodeRecord(this, DataTable(), CurrentRecord(), ABarCode, select, complete);
  ShowData(true);
  TGClass_TableStructure* s = EditTableStructure();
  // select is an index into the field definitions, not into the mask. The range test covers the -1
  // default, and a field without a mask item leaves the focus where it is.
  if (s && select >= 0 && select < s->FieldDefs()->Count())
    if (TGClass_MaskItem_Edit* item = FindItemByFieldName(s->FieldDefs()->Field(select)->Field_Name()))
      FocusItem(item, false);
}

// Three ways to copy: a layer description version, a well design version, or a single layer
// record. DestinationIndex matters for the last one only, since versions get their place from the
// object. An empty mask is not copied.
bool TQuarloMaskEditor::DuplicateRecord(int DestinationIndex) {
  if (!State_CanDuplicateRecord() || MaskIsEmpty() || !QuarloObject) return false;
  // The copies below are made from stored data, so pending input has to reach the record first or
  // the duplicate would lack it.
  PostDataEdit();
  TCategorieTableType type;
  if (IsCategoryTable(type)) {
    if (type == CatT_LayerDescription) {
      int index = -1;
      if (QuarloObject->LAYERS_CopyVersion(CurrentCategorieVersion(), index) == -1 || index < 0) return false;
      SetCurrentRecordIndex(index);
      ShowData(true);
      return true;
    }
    if (type == CatT_SaveWellDesign) {
      qint32 version = QuarloObject->WELL_CopyVersion(CurrentCategorieVersion());
      if (version == -1) return false;
      int index = 0;
      // WELL_CopyVersion returns a version number, while the editor works with record indexes;
      // this call supplies the index that belongs to the version.
      QuarloObject->EDIT_PrepareVersion(type, version, index);
      SetCurrentRecordIndex(index);
      ShowData(true);
      return true;
    }
    return false;
  }
  TGClass_Record* source = CurrentRecord();
  if (EdType != MSKEdLayers || !source) return false;
  // This makes room at the destination. The source pointer tested just above must not be used
  // beyond this call.
  if (!QuarloObject->LAYERS_RecordNeeded(FTableDescriptor, DestinationIndex, ActLayerID, true)) return false;
  source = CurrentRecord();  // the insert may have moved the records
  TGClass_Record* destination = QuarloObject->TABLES_GetRecord(FTableDescriptor, DestinationIndex, ActLayerID);
  if (!destination || !source) return false;
  TGClass_TableStructure* s = EditTableStructure();
  const bool components = s->LayerHasComponents();
  const int idField = s->GetDepthLayerIDFld(), cntField = s->GetDepthLayerCntFld();
  // In tables with components these two fields tie a record to its layer. They are read before
  // AssignValues overwrites them with the source's values and written back afterwards; otherwise
  // the copy would carry the identity of its source.
  const QString id = components && idField >= 0 ? destination->GetValue(idField) : QString();
  const QString cnt = components && cntField >= 0 ? destination->GetValue(cntField) : QString();
  destination->AssignValues(*source);
  DataTable()->Edit_AfterRecordDuplicate(destination);
  if (components) {
    if (idField >= 0) destination->SetValue(idField, id);
    if (cntField >= 0) destination->SetValue(cntField, cnt);
  }
  // On the main level (ActLayerID is -1) the depth-to value is cleared, so the copy does not
  // repeat the lower boundary of the layer it came from.
  if (ActLayerID == -1 && s->GetDepthToFldNr() >= 0) destination->SetValue(s->GetDepthToFldNr(), QString());
  SetCurrentRecordIndex(DestinationIndex);
  SwitchToMask(0, true);
  ShowData(true);
  // Called last, with the values copied and the new index set, so CurrentRecord() already is the
  // duplicate when the handlers run.
  AfterInsertRecord(destination, true);
  return true;
}

// The order is: checks that forbid deletion, the question to the user, the owner's veto, the
// deletion, the new display, the notification. Everything up to the veto leaves the data
// unchanged.
void TQuarloMaskEditor::DeleteRecord() {
  if (!State_CanDeleteRecord()) return;
  TCategorieTableType type;
  const bool category = IsCategoryTable(type);
  // An answer other than mrYes counts as no.
  auto ask = [](quint16 AText, quint16 ACaption) {
    return AskMessageRes(AText, ACaption, MsgDlgButtons({mbYes, mbNo}), mbYes, mtConfirmation) == mrYes;
  };
  if (category) {
    // Versions that may not be deleted are turned down with a message before the question, so the
    // user is not asked to confirm something that cannot happen.
    if (type == CatT_LayerDescription && QuarloObject->LAYERS_SEP3SchichtVersionIsERST(CurrentCategorieVersion())) {
      ShowMessageRes(4455, 2307, mtInformation);
      return;
    }
    if (type == CatT_SaveWellDesign && QuarloObject->WELL_VersionHasMeasurements()) {
      ShowMessageText(ResStrFmt(2682, {ResStr(2441)}), ResStr(2159), mtInformation);
      return;
    }
    // One row of text and caption per table type, found by the numeric value of the type: type 2
    // asks with text 2309 and caption 2307. The bound keeps other values inside the five rows, so
    // a new type or a changed order in the enum has to be matched here.
    static const quint16 questions[5][2] = {{5172, 5623}, {5172, 2176}, {2309, 2307}, {2765, 2766}, {5172, 5623}};
    const int t = qBound(0, int(type), 4);
    if (!ask(questions[t][0], questions[t][1])) return;
  } else if (!ask(2145, 2144)) {
    return;
  }
  // Deletion goes ahead unless the owner's handler sets this to false. The handler runs after the
  // user has agreed, with the record still present.
  bool allow = true;
  if (OnBeforeDeleteRecord) OnBeforeDeleteRecord(this, DataTable(), CurrentRecord(), allow);
  if (!allow) return;
  if (category) {
    // Both calls return the version to show next, which EDIT_PrepareVersion then turns into a
    // record index.
    qint32 next = type == CatT_SaveWellDesign ? QuarloObject->WELL_DeleteVersion(CurrentCategorieVersion())
                                              : QuarloObject->CATTABS_DeleteVersion(type, CurrentCategorieVersion());
    int index = 0;
    QuarloObject->EDIT_PrepareVersion(type, next, index);
    SetCurrentRecordIndex(index);
    ShowData(true);
  } else {
    if (TGClass_Record* r = CurrentRecord()) DataTable()->DeleteObjectRecord(r);
    // Deleting the last of five records at index 4 leaves four, so the index goes back to 3.
    // Deleting one in the middle keeps the index, which now names the record that followed.
    if (FCurrentRecordIndex > RecordCount() - 1) SetCurrentRecordIndex(FCurrentRecordIndex - 1);
    SwitchToMask(0, true);
    SetLayerRecord(FCurrentRecordIndex, true);
  }
  if (OnAfterDeleteRecord) OnAfterDeleteRecord(this, DataTable());
}

void TQuarloMaskEditor::SetLayerRecord(int Index, bool TrySetFocus) {
  SetCurrentRecordIndex(Index);
  // The first mask page is opened only when the object reports true for this index; otherwise the
  // page the user is on stays in front.
  if (QuarloObject && QuarloObject->LAYERS_RecordNeeded(FTableDescriptor, FCurrentRecordIndex, ActLayerID, false))
    SwitchToMask(0, true);
  ShowData(TrySetFocus);
}

// Removes a trailing empty record, such as the one Navigate appends when the user goes past the
// end and types nothing. General data is treated this way only while the object has no versions.
void TQuarloMaskEditor::ReleaseData() {
  if (!QuarloObject) return;
  if (EdType == MSKEdLayers || (EdType == MSKEdWellGeneralData && !QuarloObject->WELL_HasVersions()))
    QuarloObject->TABLES_DeleteLastEmptyRecord(FTableDescriptor, ActLayerID);
}

// Looks at the stored record, not at the controls, so text that has not been posted yet does not
// count. Disabled items and fields without a mask item are ignored as well: a record holding
// nothing but such values is empty here.
bool TQuarloMaskEditor::MaskIsEmpty() {
  TGClass_Record* r = CurrentRecord();
  if (!r) return true;
  for (int p = 0; p < MaskPageCount(); ++p)
    for (TGClass_MaskItem_Edit* item : PageEditItems(p)) {
      int index = -1;
      if (item->Enabled() && FindFieldIndex(item->FieldName(), index) && !r->GetValueEmpty(index)) return false;
    }
  return true;
}

void TQuarloMaskEditor::SwitchToMask(int MaskNo, bool SetFocusActEdit) {
  if (MaskNo < 0 || MaskNo >= count()) return;
  // While the flag is up, the event filter does not post the control that loses the focus. The
  // guard has to span both the page change and the focus change.
  TFlagGuard skip(FSkipValidation);
  if (currentIndex() != MaskNo) setCurrentIndex(MaskNo);
  if (SetFocusActEdit) FocusFirstEditEntry();
}

// ---------------------------------------------------------------------------------------
// Dictionaries and spell checking

TGClass_Dictionary* TQuarloMaskEditor::FieldDictionary(const TGClass_MaskItem_Edit* AItem) const {
  // Null means "no dictionary" in several cases alike: no registration, no item, no field
  // definition or an empty descriptor. Callers test the result.
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (!registration || !AItem || !AItem->EditFieldDef || AItem->EditFieldDef->Field_Dic().isEmpty()) return nullptr;
  return registration->GetDictionaryByDescriptor(AItem->EditFieldDef->Field_Dic());
}

void TQuarloMaskEditor::GetDictionaryRestriction(TGClass_MaskItem_Edit* AItem, TDictionaryQueryRestriction& R) {
  // Set before the record is looked at, so the class restriction holds even when there is no
  // record or the field is unknown. The object can then narrow R for the field's current content.
  R.ClassNodes = UGLClassData;
  TGClass_Record* r = CurrentRecord();
  int index = -1;
  if (r && QuarloObject && FindFieldIndex(AItem->FieldName(), index))
    QuarloObject->Edit_GetDictionaryRestriction(r, index, UGLClassData, R);
}

// Collects the field value, the visible text and the caret in one query, lets the dialog change
// them, and writes the result back. If the user takes nothing, the field and the control stay as
// they were.
void TQuarloMaskEditor::DictionaryButtonClick(QWidget* AControl) {
  TGClass_MaskItem_Edit* item = GetControlItem(AControl);
  if (!item || !HasEditSource()) return;
  // A dictionary that has an error recorded for this item is not opened; the user sees the
  // recorded text instead.
  if (!item->DictionaryError.isEmpty()) {
    ShowMessageText(item->DictionaryError, ResStr(1747), mtError);
    return;
  }
  TGClass_Dictionary* dictionary = FieldDictionary(item);
  if (!dictionary) return;
  int index = -1;
  FindFieldIndex(item->FieldName(), index);
  QLineEdit* line = LineEditOf(AControl);
  TDictionaryQueryHelper query;
  query.FieldData = GetFieldContent(item->FieldName());
  query.EditText = GetControlText(item);
  if (line) {
    // QLineEdit reports -1 as selection start when nothing is selected, so the caret position
    // stands in, with a length of 0.
    query.EditSelStart = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    query.EditSelLength = int(line->selectedText().size());
  }
  query.InpFldType = item->EditFieldDef->DictionaryInputType();
  query.IsSEPCompatible = EditTableStructure()->IsSEPCompatible(index);
  query.SEPDefWB = EditTableStructure()->GetSEPDefWB(index);
  GetDictionaryRestriction(item, *query.Restriction);
  // A search function set on this editor takes precedence over the standard dialog.
  const bool taken = DictionarySearch ? DictionarySearch(dictionary, query) : SearchDictionaryCode(dictionary, query);
  if (!taken) return;
  // The field is changed first and the control text is stored at the end, with the selection
  // returned by the query put back in between.
  ChangeFieldValue(item->FieldName(), query.FieldData);
  // A control in this set is left alone by EditFocusChanged, which otherwise redraws it from the
  // record on leaving.
  if (!query.QK_MultiChanged) FModifiedAfterEnter.insert(AControl);
  if (line) line->setSelection(query.EditSelStart, query.EditSelLength);
  StoreControlValue(item, false);
  DoLayerPreview();
}

// Works once per combo box: as soon as it has an entry, later calls return at once. To fill it
// again the caller must clear it first, as the refill methods do.
void TQuarloMaskEditor::FillDictionaryCombo(TGClass_MaskItem_Edit* AItem) {
  auto* combo = qobject_cast<TQuarloPxComboBox*>(ItemControl(AItem));
  if (!combo || combo->count() > 0) return;
  // The blank entry lets the user empty the field. It also makes the combo box count as filled
  // when no dictionary is found.
  combo->addItem(QString());
  TGClass_Dictionary* dictionary = FieldDictionary(AItem);
  if (!dictionary) return;
  TDictionaryQueryRestriction restriction;
  GetDictionaryRestriction(AItem, restriction);
  TStringList list;
  dictionary->GetDefaultLongs(list, 1 | 4, &restriction, gstr_automatic);
  QStringList items;
  for (int i = 0; i < list.Count(); ++i) items << list.Strings(i);
  // Replacing the entries can change the text of a combo box, so the text is kept and put back.
  const QString text = combo->currentText();
  combo->SetItems(items);
  combo->setCurrentText(text);
  TGClass_FieldDef* field = AItem->EditFieldDef;
  if (!field->ValidateOptions) EditTableStructure()->PrepareFieldValidationOptions(field);
  // With an input category the user is offered the narrowed list, but validation gets the list
  // without the category. A value from another category, for instance one stored earlier, thus
  // still counts as a known entry.
  if (!restriction.InputCategory.isEmpty()) {
    restriction.InputCategory.clear();
    TStringList all;
    dictionary->GetDefaultLongs(all, 1 | 4, &restriction, gstr_automatic);
    field->ValidateOptions->SetDictionaryLongItems(all);
  } else {
    field->ValidateOptions->SetDictionaryLongItems(list);
  }
}

void TQuarloMaskEditor::RefillDictionaryCombos() {
  for (int p = 0; p < MaskPageCount(); ++p)
    for (TGClass_MaskItem_Edit* item : PageEditItems(p))
      if (auto* combo = qobject_cast<TQuarloPxComboBox*>(ItemControl(item)); combo && item->GetValidationType() == VDictComboV) {
        // Marks the clearing and refilling as data being set by the editor, not typed by the user.
        // The guard lives for one combo box at a time.
        TFlagGuard guard(FInSetDataToControls);
        combo->clear();
        FillDictionaryCombo(item);
      }
}

// A field can appear on several pages, so the search goes on after the first hit and refills each
// matching combo box.
void TQuarloMaskEditor::RefillDictionaryCombosOfField(int FieldIndex) {
  for (int p = 0; p < MaskPageCount(); ++p)
    for (TGClass_MaskItem_Edit* item : PageEditItems(p)) {
      int index = -1;
      auto* combo = qobject_cast<TQuarloPxComboBox*>(ItemControl(item));
      if (combo && FindFieldIndex(item->FieldName(), index) && index == FieldIndex) {
        TFlagGuard guard(FInSetDataToControls);
        combo->clear();
        FillDictionaryCombo(item);
      }
    }
}

void TQuarloMaskEditor::RefreshDictionaryFields() {
  for (int p = 0; p < MaskPageCount(); ++p)
    for (TGClass_MaskItem_Edit* item : PageEditItems(p)) {
      if (item->GetValidationType() == VDictComboV) {
        // Has to come before the clear below, which also empties the text: whatever the control
        // held is saved to the record first, and RefreshItemDisplay brings it back from there.
        StoreControlValue(item, false);
        if (auto* combo = qobject_cast<TQuarloPxComboBox*>(ItemControl(item))) {
          TFlagGuard guard(FInSetDataToControls);
          combo->clear();
          FillDictionaryCombo(item);
        }
        RefreshItemDisplay(item);
        continue;
      }
      const TVAL_InpFldType input = item->EditFieldDef->DictionaryInputType();
      // For these input types the control is redrawn after a change to the dictionaries or the
      // language. Other fields keep their display, including text still being typed.
      if (input == TVQK_Single || input == TVQK_SingleNorm || input == TVQK_Multi) RefreshItemDisplay(item);
    }
}

// Called by the controls through the handler that SpellCheckChanged hands out. It prepares the
// validation data for the field, lets the table mark the faults in Checker, and adds unknown words
// for fields without a dictionary.
void TQuarloMaskEditor::EditSpellCheck(QWidget* Sender, TQuarloEditSpellChecker* Checker) {
  TGClass_MaskItem_Edit* item = GetControlItem(Sender);
  int index = -1;
  if (!item || !Checker || !HasEditSource() || !FindFieldIndex(item->FieldName(), index)) return;
  TGClass_TableStructure* s = EditTableStructure();
  TGClass_TableDescription* d = s->Description();
  // The setting belongs to the table description, which others use too. It is switched on just for
  // preparing the validation of S3SCHDAT and put back on both ways out, also when an exception
  // passes through.
  const bool old = d->IsSEP1Compatible();
  try {
    if (SameText(s->StructureDescriptor(), u"S3SCHDAT")) d->SetIsSEP1Compatible(true);
    s->PrepareValidationInfo(index, *FValidInfo);
  } catch (...) {
    d->SetIsSEP1Compatible(old);
    throw;
  }
  d->SetIsSEP1Compatible(old);
  GetDictionaryRestriction(item, *FValidInfo->InFieldDictionaryRestriction);
  DataTable()->Edit_SpellFieldContent(*Checker, *FValidInfo);
  // Free words of a text without codes: the word speller marks the ones it does not know.
  if (IQuarloWordSpeller* speller = MaskEditorWordSpeller())
    if (item->EditFieldDef->DictionaryInputType() == TV_NoDict)
      for (const TMisspelledWord& w : FindMisspelledWords(*speller, Checker->Content()))
        Checker->AddSpellElement(w.Position, mispct_Error, Checker->Content().mid(w.Position, w.Length));
}

void TQuarloMaskEditor::SpellCheckChanged() {
  // The system-wide switch (on at start).
  const bool on = SpellCheckEnabled();
  // The handler holds a plain pointer to this editor, so the controls must not call it after the
  // editor is gone. It is passed on even when checking is switched off.
  TG_EditSpellCheck handler = [this](QWidget* S, TQuarloEditSpellChecker* C) { EditSpellCheck(S, C); };
  for (int p = 0; p < MaskPageCount(); ++p)
    for (TGClass_MaskItem_Edit* item : PageEditItems(p)) {
      // Fields that do not support spell checking are skipped, so their controls are neither
      // switched on nor off here.
      if (!SupportSpellChecker(*item->EditFieldDef)) continue;
      QWidget* c = ItemControl(item);
      if (auto* b = qobject_cast<TQuarloPxButtonEdit*>(c)) b->SpellCheckChanged(on, handler);
      if (auto* cb = qobject_cast<TQuarloPxComboBox*>(c)) cb->SpellCheckChanged(on, handler);
      if (auto* n = qobject_cast<TQuarloCxNumericEdit*>(c)) n->SpellCheckChanged(on, handler);
    }
}

// Shows the tree for the code in the focused field. This needs edit mode, a field checked against
// a SEP3 dictionary, and some text. In other fields the hint appears only on request; F6 passes
// false and stays silent.
void TQuarloMaskEditor::SEP3Tree(bool ShowHintMsg) {
  TGClass_MaskItem_Edit* item = GetFocusedItem();
  if (!FInEditMode || !item) return;
  const QString text = GetControlText(item);
  TGClass_Dictionary* dictionary = FieldDictionary(item);
  if (item->GetValidationType() == VDictV && !text.isEmpty() && dictionary && dictionary->Description() &&
      dictionary->Description()->IsSEP3()) {
    if (SEP3TreeViewer)
      SEP3TreeViewer(dictionary, text);
    else
      ShowLayerCodeTree(*dictionary, text);
    return;
  }
  if (ShowHintMsg) ShowMessageRes(4049, 4048, mtInformation);
}

// ---------------------------------------------------------------------------------------
// Keys and focus

bool TQuarloMaskEditor::EditKeyDown(QWidget* AControl, int& Key, Qt::KeyboardModifiers Shift) {
  // F2, F6, Down and Delete act only without Shift, Ctrl and Alt. Combinations such as
  // Shift+Delete therefore keep their usual meaning in the control. The keypad modifier is not
  // tested, so keypad keys work too.
  if (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return false;
  TGClass_MaskItem_Edit* item = GetControlItem(AControl);
  switch (Key) {
    case Qt::Key_F2:
      if (auto* b = qobject_cast<TQuarloPxButtonEdit*>(AControl)) {
        emit b->ButtonClick();
        Key = 0;
      } else if (auto* d = qobject_cast<TQuarloCxDateEdit*>(AControl)) {
        d->DropDown();
        Key = 0;
      } else if (auto* c = qobject_cast<QComboBox*>(AControl)) {
        c->showPopup();
        Key = 0;
      }
      // Key 0 is the sign for "used up". A control of another kind leaves Key alone, and the
      // result is false, so the key goes on to the control.
      return Key == 0;
    case Qt::Key_F6:
      if (qobject_cast<TQuarloPxButtonEdit*>(AControl)) {
        SEP3Tree(false);
        Key = 0;
      }
      return Key == 0;
    case Qt::Key_Down:
      // In fields with a SEP dictionary the key puts in a pair of brackets. The control is then
      // marked as modified and EditChange is called, so the inserted text is treated like typed
      // text.
      if (item && item->SEPDictionary)
        if (QLineEdit* line = LineEditOf(AControl)) {
          InsertTextAtCaret(line, QStringLiteral("()"), 1);
          FModifiedAfterEnter.insert(AControl);
          EditChange(AControl);
          Key = 0;
          return true;
        }
      return false;
    case Qt::Key_Delete:
      // In a field holding several codes Delete clears the whole value, not one character. Key
      // keeps its value here; the result true is what stops the event filter from passing the key
      // on to the control.
      if (item && item->EditFieldDef && item->EditFieldDef->DictionaryInputType() == TVQK_Multi) {
        ChangeFieldValue(item->FieldName(), QString());
        FModifiedAfterEnter.insert(AControl);
        return true;
      }
      return false;
    default:
      return false;
  }
}

void TQuarloMaskEditor::KeyDown(int& Key, Qt::KeyboardModifiers Shift) {
  // Tested ahead of the switch, so the help combination wins if the chosen key is one of those
  // handled below.
  if ((Shift & Qt::ControlModifier) && Key == LongHelpKey()) {
    ShowLongHelp();
    Key = 0;
    return;
  }
  switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      TGClass_MaskItem_Edit* item = GetFocusedItem();
      // In a multi-line text Enter belongs to the text, so Key stays set and the control can
      // insert its line break.
      if (!item || qobject_cast<QPlainTextEdit*>(ItemControl(item))) return;
      Key = 0;
      // The focus moves on only if the current field is valid; otherwise the user stays in it. Key
      // has been cleared either way, so Enter goes no further.
      if (ValidateFocusedField()) FocusItem(GetNextEditableItem(), true);
      return;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      if (Shift & Qt::ControlModifier) return;
      const int n = count();
      if (n > 0) {
        // The pages form a ring. With four pages, PageUp on page 0 gives (0 + 3) % 4 = 3 and
        // PageDown on page 3 gives 0. Adding n - 1 instead of subtracting 1 avoids a negative
        // remainder.
        const int target = Key == Qt::Key_PageUp ? (currentIndex() + n - 1) % n : (currentIndex() + 1) % n;
        setCurrentIndex(target);
        // The page change can be turned down by the page check. The focus moves only if the wanted
        // page really came to the front.
        if (currentIndex() == target) FocusFirstEditEntry();
      }
      Key = 0;
      return;
    }
    case Qt::Key_F3:
      CheckSyntax(true);
      Key = 0;
      return;
    default:
      return;
  }
}

void TQuarloMaskEditor::keyPressEvent(QKeyEvent* Event) {
  int key = Event->key();
  KeyDown(key, Event->modifiers());
  // KeyDown clears the key when it has dealt with it; what it leaves goes to the page control's
  // own handling.
  if (key == 0)
    Event->accept();
  else
    TQuarloPageControl::keyPressEvent(Event);
}

bool TQuarloMaskEditor::eventFilter(QObject* Watched, QEvent* Event) {
  // The event may come from an inner part, such as the line edit of a combo box. The parents are
  // searched until one is registered in FControlItems, and events of foreign widgets pass through
  // unchanged.
  auto* w = qobject_cast<QWidget*>(Watched);
  QWidget* control = w;
  while (control && !FControlItems.contains(control)) control = control->parentWidget();
  if (!control) return TQuarloPageControl::eventFilter(Watched, Event);
  // A drop-down of the control (calendar, list, context menu) is part of it: opening and
  // closing it neither leaves nor enters the field.
  if ((Event->type() == QEvent::FocusIn || Event->type() == QEvent::FocusOut) &&
      static_cast<QFocusEvent*>(Event)->reason() == Qt::PopupFocusReason)
    return TQuarloPageControl::eventFilter(Watched, Event);
  switch (Event->type()) {
    case QEvent::FocusIn:
      // Only the control itself or its line edit counts as entering the field, so focus on another
      // inner part does not start a new edit.
      if (w == control || LineEditOf(control) == w) EditEnter(control);
      break;
    case QEvent::FocusOut:
      if (w == control || LineEditOf(control) == w) {
        // A control whose page is being hidden is committed by the page change once the
        // page check lets the user go.
        if (!control->isVisible()) {
          FPendingCommit = control;
          break;
        }
        // Posting comes before EditFocusChanged, which may redraw the control from the record: the
        // other order would replace the typed text by the old value.
        if (!FSkipValidation) PostEditValue(control);
        EditFocusChanged(control);
      }
      break;
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(Event);
      int key = k->key();
      if (EditKeyDown(control, key, k->modifiers())) {
        if (key == 0) return true;
        // Delete in a multi-code field: the value is cleared already, the control shows it.
        return true;
      }
      // Tab wraps round within the page in both directions.
      if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !(k->modifiers() & Qt::ControlModifier)) {
        // Qt reports Shift+Tab as Key_Backtab on most platforms; both forms are accepted as going
        // back.
        const bool back = key == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier);
        TGClass_MaskItem_Edit* item = GetControlItem(control);
        TGClass_MaskItem_Edit* edge = back ? GetFirstEditableItem() : GetLastEditableItem();
        // Only the outermost item needs help: Tab on the last one goes to the first, Backtab on
        // the first to the last. In between, Qt's normal tab order applies.
        if (item && item == edge) {
          if (!FSkipValidation) PostEditValue(control);
          // Posting can move the focus itself, for example when a message appears. The wrap takes
          // place only if the user is still in this control.
          if (ControlHasFocus(control)) {
            if (back)
              FocusLastEditEntry();
            else
              FocusFirstEditEntry();
          }
          return true;
        }
      }
      const bool memo = qobject_cast<QPlainTextEdit*>(control) != nullptr;
      // False lets the text control receive the key and insert its line break; KeyDown is not
      // asked.
      if ((key == Qt::Key_Return || key == Qt::Key_Enter) && memo) return false;
      // These keys are taken here because the focused control sees them before the editor's
      // keyPressEvent does and might use them up itself.
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
          key == Qt::Key_F3 || ((k->modifiers() & Qt::ControlModifier) && key == LongHelpKey())) {
        KeyDown(key, k->modifiers());
        if (key == 0) return true;
      }
      break;
    }
    default:
      break;
  }
  return TQuarloPageControl::eventFilter(Watched, Event);
}

QWidget* TQuarloMaskEditor::GetFocusedEditControl() const {
  TGClass_MaskItem_Edit* item = GetFocusedItem();
  return item ? ItemControl(item) : nullptr;
}

// Returns the item whose control holds the focus and whose content the current record allows to be
// edited. A focused but locked field gives null, so the long help, the code tree and Enter do
// nothing there.
TGClass_MaskItem_Edit* TQuarloMaskEditor::GetFocusedItem() const {
  TGClass_Record* r = CurrentRecord();
  TGClass_MaskPage* page = MaskPage(currentIndex());
  if (!r || !page || !page->MaskPageAvail) return nullptr;
  auto* self = const_cast<TQuarloMaskEditor*>(this);
  for (TGClass_MaskItem_Edit* item : PageEditItems(currentIndex())) {
    QWidget* c = ItemControl(item);
    if (c && IsTextEditControl(c) && ControlHasFocus(c) && self->CanEditItem(item, r)) return item;
  }
  return nullptr;
}

// Labels, buttons and radio groups fail the cast. AEdit can be set although the result is false,
// so callers have to go by the result.
bool TQuarloMaskEditor::IsEditableItem(TG_Quarlo* AItem, TGClass_MaskItem_Edit*& AEdit) {
  AEdit = QuarloDynCast<TGClass_MaskItem_Edit>(AItem);
  return AEdit && AEdit->EditFieldDef && CanEditItem(AEdit, CurrentRecord());
}

// First and last follow the order of the items in the mask definition, not their position on the
// screen.
TGClass_MaskItem_Edit* TQuarloMaskEditor::GetFirstEditableItem() {
  TGClass_MaskPage* page = MaskPage(currentIndex());
  if (!CurrentRecord() || !page || !page->MaskPageAvail) return nullptr;
  for (TG_Quarlo* q : PageItems(currentIndex())) {
    TGClass_MaskItem_Edit* e = nullptr;
    if (IsEditableItem(q, e)) return e;
  }
  return nullptr;
}

TGClass_MaskItem_Edit* TQuarloMaskEditor::GetLastEditableItem() {
  TGClass_MaskPage* page = MaskPage(currentIndex());
  if (!CurrentRecord() || !page || !page->MaskPageAvail) return nullptr;
  const QList<TG_Quarlo*> items = PageItems(currentIndex());
  for (int i = int(items.size()) - 1; i >= 0; --i) {
    TGClass_MaskItem_Edit* e = nullptr;
    if (IsEditableItem(items[i], e)) return e;
  }
  return nullptr;
}

TGClass_MaskItem_Edit* TQuarloMaskEditor::GetNextEditableItem() {
  TGClass_MaskPage* page = MaskPage(currentIndex());
  if (!page || !page->MaskPageAvail) return nullptr;
  TGClass_MaskItem_Edit* focused = GetFocusedItem();
  // Without a focused editable field, Enter starts with the first one on the page.
  if (!focused) return GetFirstEditableItem();
  const QList<TG_Quarlo*> items = PageItems(currentIndex());
  const int at = int(items.indexOf(focused));
  if (!CurrentRecord() || at < 0) return nullptr;
  const int n = int(items.size());
  // With five items and the focus at index 3 the order is 4, 0, 1, 2, 3. The last step comes back
  // to the start, so a lone editable item returns itself, and FocusItem then does nothing because
  // it has the focus already.
  for (int step = 1; step <= n; ++step) {
    TGClass_MaskItem_Edit* e = nullptr;
    if (IsEditableItem(items[(at + step) % n], e)) return e;
  }
  return nullptr;
}

// A null item is accepted, so the results of the search methods can be passed on directly. Nothing
// happens outside edit mode, for hidden or disabled controls, or if the focus is already there.
void TQuarloMaskEditor::FocusItem(TGClass_MaskItem_Edit* AItem, bool WithValidation) {
  QWidget* c = AItem ? ItemControl(AItem) : nullptr;
  if (!FInEditMode || !c || !IsTextEditControl(c) || !c->isVisibleTo(this) || !c->isEnabled() || ControlHasFocus(c))
    return;
  // With validation the old control loses the focus in the normal way and the event filter posts
  // its value. Without it the flag below suppresses that posting.
  if (WithValidation) {
    c->setFocus();
    return;
  }
  TFlagGuard skip(FSkipValidation);
  c->setFocus();
}

void TQuarloMaskEditor::FocusFirstEditEntry() { FocusItem(GetFirstEditableItem(), false); }
void TQuarloMaskEditor::FocusLastEditEntry() { FocusItem(GetLastEditableItem(), false); }

void TQuarloMaskEditor::EditFocusChanged(QWidget* AControl) {
  if (!IsTextEditControl(AControl)) return;
  // An unchanged control is redrawn on leaving; one the user has modified keeps its text.
  if (!FModifiedAfterEnter.contains(AControl))
    if (TGClass_MaskItem_Edit* item = GetControlItem(AControl)) RefreshControl(item, true);
}

// Help exists only for items with help texts and only in edit mode. The caption is the localized
// field name, with the technical field name as fallback.
void TQuarloMaskEditor::ShowLongHelp() {
  TGClass_MaskItem_Edit* item = GetFocusedItem();
  if (!FInEditMode || !item || !item->GetLongHelpLocalizeStrings()) return;
  const QString text = item->GetLongHelpLocalizeStrings()->GetUIString(UserLanguage);
  if (text.isEmpty()) return;
  QString caption = item->EditFieldDef ? item->EditFieldDef->Field_LocalizedLong() : QString();
  if (caption.isEmpty()) caption = item->FieldName();
  ShowMessageText(text, caption, mtInformation);
}

// Searches the pages in order and stops at the first match. ItemIndex counts the page's items of
// every kind, labels included. On failure Item is null, while PageIndex and ItemIndex keep what
// the caller put there.
bool TQuarloMaskEditor::FindEditItem(const QString& FieldName, bool OnlyEnabled, TGClass_MaskItem_Edit*& Item,
                                     int& PageIndex, int& ItemIndex) {
  Item = nullptr;
  for (int p = 0; p < MaskPageCount(); ++p) {
    const QList<TG_Quarlo*> items = PageItems(p);
    for (int i = 0; i < items.size(); ++i) {
      auto* e = QuarloDynCast<TGClass_MaskItem_Edit>(items[i]);
      if (!e || !e->EditFieldDef) continue;
      QWidget* c = ItemControl(e);
      // Qt reports a control as disabled when one of its parents is, so with OnlyEnabled the
      // fields on a disabled page are passed over too.
      if (!c || (OnlyEnabled && !c->isEnabled())) continue;
      if (SameText(e->FieldName(), FieldName)) {
        Item = e;
        PageIndex = p;
        ItemIndex = i;
        return true;
      }
    }
  }
  return false;
}

TGClass_MaskItem_Edit* TQuarloMaskEditor::FindItemByFieldName(const QString& FieldName) {
  TGClass_MaskItem_Edit* item = nullptr;
  int p = 0, i = 0;
  FindEditItem(FieldName, false, item, p, i);
  return item;
}

TGClass_MaskItem_Edit* TQuarloMaskEditor::FindEnabledItemByFieldName(const QString& FieldName) {
  TGClass_MaskItem_Edit* item = nullptr;
  int p = 0, i = 0;
  FindEditItem(FieldName, true, item, p, i);
  return item;
}

void TQuarloMaskEditor::PageChanged(int NewIndex) {
  // While the tabs are being built the index changes by itself; that must not be remembered as the
  // user's choice.
  if (FInCreateTabs) return;
  TGClass_InputMaskRegistration* registration = SystemInputMaskRegistration();
  if (!registration) return;
  const QString last = registration->LastUsedMasks[qmaskt_GeneralData];
  // The page decides which layer table is remembered: page 0 gives SHSVZV01 here and LGRBSVV1 in
  // the other case, page 1 gives SHSVZV02 and LGRBSVV2.
  if (SameText(last, u"SHSTMSVZ"))
    registration->LastUsedLayerTable = QStringLiteral("SHSVZV0%1").arg(NewIndex + 1);
  else if (SameText(last, u"LGRBSVST"))
    registration->LastUsedLayerTable = QStringLiteral("LGRBSVV%1").arg(NewIndex + 1);
}

// ---------------------------------------------------------------------------------------
// Buttons and radio groups

void TQuarloMaskEditor::UpdateButtonStates() {
  const QString d = CurrentStructureDescriptor();
  const bool sabis = QuarloObject && QuarloObject->RUNTIME_LocEditSABIS();
  TGClass_MaskItem_Edit* focused = nullptr;
  // The focused item is looked up at most once, and only for the structures that need it. The
  // separate flag is required because null is a valid result.
  bool focusedChecked = false;
  for (int p = 0; p < count(); ++p) {
    TQuarloTabSheet* page = GetQuarloPage(p);
    TGClass_MaskPage* maskPage = MaskPage(p);
    if (!page) continue;
    for (QPushButton* b : page->findChildren<QPushButton*>()) {
      int n = 0;
      // Buttons whose name has no number, such as inner buttons of other controls, keep their
      // state.
      if (!NumberOfName(b->objectName(), n)) continue;
      // The rules run from general to special, and a later one overrides an earlier one. Their
      // order therefore decides the result.
      bool state = FInEditMode;
      // On pages with a MEDIA field the buttons above 10 open a file and change nothing, so they
      // stay usable outside edit mode.
      if (maskPage && maskPage->HasEditField(QStringLiteral("MEDIA")) && n > 10) state = true;
      if (SameText(d, u"LGRBSTV2")) {
        if (QuarloObject) {
          if (n == 1) state = FInEditMode;
          if (n == 2) state = true;
        } else {
          state = false;
        }
      }
      if (SameText(d, u"ABDBSEP3") && n == 1) state = FInEditMode;
      if (SameText(d, u"GSANHA") || SameText(d, u"ABDBSEP3")) {
        if (sabis) {
          if (!focusedChecked) {
            focused = GetFocusedItem();
            focusedChecked = true;
          }
          if (n == 1) state = FInEditMode;
          if (n == 2) state = true;
          // Button 3 overwrites both coordinates, and it is disabled while one of them has the
          // focus.
          if (n == 3 && focused &&
              (SameText(focused->FieldName(), u"XCOORD") || SameText(focused->FieldName(), u"YCOORD")))
            state = false;
        } else {
          state = false;
        }
      }
      b->setEnabled(state);
    }
  }
}

// The blocks below are not exclusive: one click runs through them in order, and each tests the
// structure and the button number for itself. A return inside a block ends the later ones too.
void TQuarloMaskEditor::MaskButtonClick(QPushButton* AButton) {
  int n = 0;
  if (!QuarloObject || !AButton || !NumberOfName(AButton->objectName(), n)) return;
  const QString d = CurrentStructureDescriptor();
  // 1: a generated layer description.
  if (n == 1) {
    TGClass_TableStructure* s = QuarloObject->TABLES_FindDataStructure(d);
    QString name;
    // A negative index means that this structure has no generated description, and button 1 goes
    // on to its other meanings.
    const int field = s ? s->GenerateDescriptionGetInfo(name) : -1;
    if (field >= 0) {
      TGClass_Record* r = CurrentRecord();
      if (!r) return;
      // Only an existing text leads to the question; an empty field is filled at once. Answering
      // no ends the whole click, not just this step.
      if (!r->GetValueEmpty(field) &&
          AskMessageRes(3503, 1732, MsgDlgButtons({mbYes, mbNo}), mbYes, mtConfirmation) != mrYes)
        return;
      ChangeFieldValue(name, QuarloObject->TRANSLATE_GenerateDescription(r, s, field, ActLayerID));
      DoLayerPreview();
    }
  }
  // Media files of the active page.
  TGClass_MaskPage* page = MaskPage(currentIndex());
  if (page && page->HasEditField(QStringLiteral("MEDIAROOT"))) {
    // Buttons n and n + 10 share a field: 3 and 13 both give MEDIA03. The lower one chooses a
    // file, the upper one opens it. The number is padded to two digits, so button 10 gives
    // MEDIA10.
    const QString field = QStringLiteral("MEDIA%1").arg(n <= 10 ? n : n - 10, 2, 10, QLatin1Char('0'));
    const QString root = QuarloObject->GENDATA_GetFieldContent(QStringLiteral("MEDIAROOT"));
    if (n <= 10) {
      TFileDialogRequest request;
      request.Filters = QStringList{ResStr(1689)};
      request.FilterIndex = 1;
      if (!root.isEmpty() && QFileInfo(root).isDir()) request.InitialDir = root;
      // The field changes only if the dialog was confirmed and the name belongs to an existing
      // file.
      if (QuarloDialogs().OpenFileName(request) && QFileInfo(request.FileName).isFile())
        ChangeFieldValue(field, MediaNameForFile(root, request.FileName));
    } else {
      const QString name = QuarloObject->GENDATA_GetFieldContent(field);
      if (!name.isEmpty()) {
        TMediaRefusal error = mediaref_None;
        const QString file = ResolveMediaFile(root, name, &error);
        if (file.isEmpty())
          ShowMessageText(ResStrFmt(1044, {name}), ResStr(1635), mtError);  // "The file %s could not be opened."
        else
          (MediaOpener ? *MediaOpener : SystemMediaOpener()).OpenLocalFile(file);
      }
    }
  }
  if (SameText(d, u"LGRBSTV2") && n == 1) PostQuarloMessage(QuarloMainFormReceiver(), AppMessage(), 26, -1);
  // The coordinate dialogs of these structures; their NAME=VALUE lines are applied.
  const bool rlp = (SameText(d, u"GAGLARLP") || SameText(d, u"ALGBRLP")) && n == 1;
  // A dialog set on this editor comes first, then the one set for the whole program. If both are
  // empty, the step is left out.
  const TMaskEditorCoordinateDialog& coordinates = CoordinateDialog ? CoordinateDialog : MaskEditorCoordinateDialog();
  if (((SameText(d, u"LGRBSTV2") && n == 2) || rlp) && coordinates) {
    QStringList lines;
    if (coordinates(QuarloObject, lines, FInEditMode, d)) UpdateFieldContents(lines);
  }
  if (QuarloObject->RUNTIME_LocEditSABIS()) {
    if (n == 1) {
      // The remembered coordinates are reset before FieldValueChanged runs, so its handling of
      // XCOORD starts from zero and not from an earlier position.
      QuarloObject->REM_CurrentXCoord = 0;
      QuarloObject->REM_CurrentYCoord = 0;
      if (TGClass_MaskItem_Edit* x = FindEnabledItemByFieldName(QStringLiteral("XCOORD"))) FieldValueChanged(x, false);
    } else if (n == 2) {
      DoShowLocation();
    } else if (n == 3) {
      // The coordinates of the object's registry row.
      auto* database = QuarloDynCast<TGClass_Database>(QuarloObject->GetParentClass(TGClass_Database::StaticClass()));
      // Without a database above the object there is no registry to read, and the click ends here
      // with the coordinates unchanged.
      if (!database) return;
      TObjectLOCRegistry row;
      database->OBJECT_ReadLOCREG(QuarloObject->ProjectID(), qint32(QuarloObject->ObjectID()), row, QString());
      // Written with two decimals and a dot whatever the locale, so 12.5 becomes "12.50".
      ChangeFieldValue(QStringLiteral("XCOORD"), FloatToStrFixedDot(row.XCOORD, 2));
      ChangeFieldValue(QStringLiteral("YCOORD"), FloatToStrFixedDot(row.YCOORD, 2));
      if (TGClass_MaskItem_Edit* x = FindEnabledItemByFieldName(QStringLiteral("XCOORD"))) FieldValueChanged(x, false);
    }
  }
  if (SameText(d, u"ABDBHLUG") && n == 1) {
    // The order matters: the loops below start at 1 and so leave out EPSG, which is emptied and
    // not set to zero.
    static const char* const fields[] = {"EPSG", "XCOORD", "YCOORD", "XUTM32N", "YUTM32N"};
    for (const char* f : fields) QuarloObject->GENDATA_SetFieldContent(QLatin1String(f), QString(), true, false);
    ChangeFieldValue(QStringLiteral("EPSG"), QString());
    const QString zero = FloatToStrFixedDot(0, 2);
    for (int i = 1; i < 5; ++i) ChangeFieldValue(QLatin1String(fields[i]), zero);
    // A separate loop, so the follow-up of the first coordinate already finds all four set to zero
    // and no old value next to a new one.
    for (int i = 1; i < 5; ++i) FieldValueChangedByName(QLatin1String(fields[i]));
  }
}

// Flags is a set of bits: 1 asks for the state, 2 checks, 4 unchecks, 8 enables, 16 disables.
// Changes are made before the state is read. Without bit 1 the result just says that the button
// exists; false can thus mean "not checked" or "not found".
bool TQuarloMaskEditor::RadioButtonState(int RadioID, int Flags) {
  for (int p = 0; p < count(); ++p) {
    TQuarloTabSheet* page = GetQuarloPage(p);
    if (!page) continue;
    for (TQuarloRadioButton* r : page->findChildren<TQuarloRadioButton*>()) {
      int n = 0;
      if (!NumberOfName(r->objectName(), n) || n != RadioID) continue;
      if (Flags & 2) r->setChecked(true);
      if (Flags & 4) {
        // Qt does not let the checked button of an exclusive group be unchecked directly. The
        // exclusiveness is lifted for a moment and restored afterwards.
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
      }
      if (Flags & 8) r->setEnabled(true);
      if (Flags & 16) r->setEnabled(false);
      return (Flags & 1) ? r->isChecked() : true;
    }
  }
  return false;
}

void TQuarloMaskEditor::UpdateRadioStates() {
  if (!FInputMask) return;
  const QString d = CurrentStructureDescriptor();
  TGClass_Record* r = CurrentRecord();
  if ((SameText(d, u"HLUGSD") || SameText(d, u"LRLPSD")) && ActLayerID == -1) {
    // An empty field 7, or no record at all, selects button 1; a filled one selects button 2.
    const bool v = r && !r->GetValueEmpty(7);
    if (auto* one = FInputMask->FindItem_Radio(1)) one->SetChecked(!v);
    if (auto* two = FInputMask->FindItem_Radio(2)) two->SetChecked(v);
  } else if (IsSourceClassStructure(d) && ActLayerID != -1) {
    TGClass_TableStructure* s = EditTableStructure();
    const int plot = s ? s->GetPlotLayerFld() : -1;
    // Without a record button 1 is preset. With a record it stands for the value "1", and anything
    // else, including a missing plot field, selects button 2.
    const bool v = !r || (plot >= 0 && r->GetValue(plot) == QLatin1String("1"));
    if (auto* one = FInputMask->FindItem_Radio(1)) one->SetChecked(v);
    if (auto* two = FInputMask->FindItem_Radio(2)) two->SetChecked(!v);
  }
  // Carries the state of the mask items over to the visible buttons. In edit mode a checked item
  // gives 8 | 2 = 10, meaning enable and check; when reading, an unchecked one gives 16 | 4 = 20.
  for (int p = 0; p < MaskPageCount(); ++p)
    for (TG_Quarlo* q : PageItems(p))
      if (auto* radio = QuarloDynCast<TGClass_MaskItem_Radio>(q))
        RadioButtonState(radio->RadioID(), (FInEditMode ? 8 : 16) | (radio->Checked() ? 2 : 4));
}

// The clicked button itself is not used: the state is read back from the numbered buttons, so it
// does not matter which one of the group sent the click.
void TQuarloMaskEditor::RadioButtonClick(TQuarloRadioButton* ARadio) {
  Q_UNUSED(ARadio);
  const QString d = CurrentStructureDescriptor();
  TGClass_Record* r = CurrentRecord();
  if (SameText(d, u"HLUGSD") || SameText(d, u"LRLPSD")) {
    if (!r) return;
    const QString code = SameText(d, u"HLUGSD") ? QStringLiteral("63776") : QStringLiteral("507394");
    // Button 2 writes the code of the structure, button 1 empties the field, the reverse of what
    // UpdateRadioStates reads. The value goes straight into the record, so the record has to be
    // marked as changed by hand.
    r->SetValue(7, RadioButtonState(2, 1) ? code : QString());
    r->SetRecordState(trst_update);
    UpdateControlStates();
  } else if (IsSourceClassStructure(d)) {
    if (!r) return;
    TGClass_TableStructure* s = EditTableStructure();
    const int plot = s ? s->GetPlotLayerFld() : -1;
    if (plot >= 0) r->SetValue(plot, RadioButtonState(1, 1) ? QStringLiteral("1") : QStringLiteral("0"));
    r->SetRecordState(trst_update);
  } else if (IsSABISStructure(d)) {
    TGClass_MaskItem_Edit* x = FindEnabledItemByFieldName(QStringLiteral("XCOORD"));
    TGClass_MaskItem_Edit* y = FindEnabledItemByFieldName(QStringLiteral("YCOORD"));
    // Both coordinates are stored before FieldValueChanged runs, and it runs once, for the second
    // one, so the recalculation sees the complete pair.
    if (x) StoreControlValue(x, false);
    if (y) {
      StoreControlValue(y, false);
      FieldValueChanged(y, false);
    }
  }
  DoLayerPreview();
}

// Button 2 selects a strip width of 3, button 3 a width of 6. With neither checked the result is
// false, and X2 and Y2 are not touched.
bool TQuarloMaskEditor::ConvertStripCoordinates(double X, double Y, double& X2, double& Y2) {
  int width = 0;
  if (RadioButtonState(2, 1))
    width = 3;
  else if (RadioButtonState(3, 1))
    width = 6;
  if (width == 0) return false;
  GaussKruegerStripTransform(0, width, 3, X, Y, X2, Y2);  // typed on the Krassowsky system
  // Rounded to whole units, halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  X2 = std::round(X2);
  Y2 = std::round(Y2);
  return true;
}

void TQuarloMaskEditor::DoShowLocation() {
  if (OnShowLocation) OnShowLocation(this);
}

// ---------------------------------------------------------------------------------------
// Variable labels and the language change

QString TQuarloMaskEditor::ExpandLabelMacro(const QString& Macro) {
  if (!QuarloObject) {
    // A stand-alone record knows its own number and count.
    if (SameText(Macro, u"$RecCount$")) return QString::number(RecordCount());
    if (SameText(Macro, u"$RecIdx$")) return QString::number(FCurrentRecordIndex + 1);
    return QString();
  }
  static const char* const macros[] = {"$RecCount$", "$RecIdx$", "$Prev$", "$Next$",
                                       "$MainPetro$", "$MainFrom$", "$MainTo$", "$SubCount$"};
  // Names outside the list are not errors: they are handed to the object, which translates them
  // against the current record. Without a record the label stays empty.
  bool known = false;
  for (const char* m : macros) known = known || SameText(Macro, QString::fromLatin1(m));
  TGClass_Record* r = CurrentRecord();
  if (!known)
    return r ? QuarloObject->TRANSLATE_RecordData(Macro, 0, CurrentUnitSystemName(), r, EditTableStructure(),
                                                  TSVO_TransOpts(1u) << to_UseInputLanguage)
             : QString();
  TGClass_Table* table = QuarloObject->TABLES_FindTable(FTableDescriptor);
  if (!table) return QString();
  if (SameText(Macro, u"$RecCount$")) return QString::number(RecordCount());
  if (SameText(Macro, u"$RecIdx$")) return QString::number(FCurrentRecordIndex + 1);
  TGClass_TableStructure* s = table->TableStructure();
  const int to = s->GetDepthToFldNr();
  TGClass_FieldDef* toField = to >= 0 ? s->FieldDefs()->Field(to) : nullptr;
  // Depths are stored in the basic unit and shown in the user's. Without a depth-to field there is
  // no conversion, and the number is shown as it is.
  auto userDepth = [&](double v) {
    return toField ? FloatToStr(toField->UnitConvertFromBasic(v, FieldAllowUserEditUnit, CurrentUnitSystemName())) : FloatToStr(v);
  };
  if (SameText(Macro, u"$Prev$") || SameText(Macro, u"$Next$")) {
    // On the first record $Prev$ gives index -1 and an empty label. After the last record
    // FindRecord returns nothing for $Next$, with the same effect. The index shown by $RecIdx$
    // starts at 1, this one at 0.
    const int index = FCurrentRecordIndex + (SameText(Macro, u"$Prev$") ? -1 : 1);
    if (index < 0 || !toField) return QString();
    TGClass_Record* other = table->FindRecord(index, ActLayerID, s->GetDepthLayerIDFld(), s->GetDepthLayerCntFld());
    if (!other || other->GetValueEmpty(to)) return QString();
    return userDepth(other->GetValueReal(to));
  }
  // The values of the main layer make sense only while one of its components is being edited. On
  // the main level these macros end in the empty text at the bottom.
  if (s->LayerHasComponents() && ActLayerID != -1) {
    double from = 0, depthTo = 0;
    if (SameText(Macro, u"$MainPetro$"))
      return QuarloObject->LAYERS_GetMainFromTo(table, ActLayerID, QStringLiteral("PETRO"), from, depthTo);
    if (SameText(Macro, u"$MainFrom$") || SameText(Macro, u"$MainTo$")) {
      QuarloObject->LAYERS_GetMainFromTo(table, ActLayerID, QString(), from, depthTo);
      return userDepth(SameText(Macro, u"$MainFrom$") ? from : depthTo);
    }
  }
  // The counterpart on the main level: the ID of the current main layer serves as the layer number
  // under which its components are counted.
  if (SameText(Macro, u"$SubCount$") && s->LayerHasComponents() && ActLayerID == -1) {
    TGClass_Record* main = table->FindRecord(FCurrentRecordIndex, -1, s->GetDepthLayerIDFld(), s->GetDepthLayerCntFld());
    if (main && s->GetDepthLayerIDFld() >= 0)
      return QString::number(table->GetTypeDependedRecordCount(main->GetValueInt(s->GetDepthLayerIDFld())));
  }
  return QString();
}

void TQuarloMaskEditor::RefreshVarLabels(int PageIndex) {
  for (int p = 0; p < MaskPageCount(); ++p) {
    // -1 stands for all pages.
    if (PageIndex != -1 && p != PageIndex) continue;
    for (TG_Quarlo* q : PageItems(p)) {
      auto* label = QuarloDynCast<TGClass_MaskItem_Label>(q);
      if (!label || !label->IsVarText() || !label->LabelComponent) continue;
      auto* l = static_cast<TQuarloLabel*>(label->LabelComponent);
      QString text = ExpandLabelMacro(label->GetLabelLocalizeStrings()
                                          ? label->GetLabelLocalizeStrings()->GetUIString(UserLanguage)
                                          : QString());
      TGClass_TableStructure* s = EditTableStructure();
      // The unit symbol is put in after the macro has been expanded, so a $%U$ in the expanded
      // text is replaced too. Labels without a known field keep their text.
      TGClass_FieldDef* field = s && s->FieldDefs() ? s->FieldDefs()->FindFieldDef(label->Field_Name()) : nullptr;
      if (field)
        text.replace(QLatin1String("$%U$"), field->GetFieldUnitSymbol(FieldAllowUserEditUnit, CurrentUnitSystemName(),
                                                                      BuildLocalizeUIString, UserLanguage));
      l->setText(text);
    }
  }
}

// Captions, radio buttons, buttons and fixed labels take their new texts directly from the mask
// definition. Dictionary fields follow afterwards, since their lists and displays have to be built
// again.
void TQuarloMaskEditor::LanguageChanged() {
  for (int p = 0; p < MaskPageCount(); ++p) {
    TGClass_MaskPage* page = MaskPage(p);
    if (page->GetCaptionLocalizeStrings()) setTabText(p, page->GetCaptionLocalizeStrings()->GetUIString(UserLanguage));
    RefreshVarLabels(p);
    TQuarloTabSheet* sheet = GetQuarloPage(p);
    for (TG_Quarlo* q : PageItems(p)) {
      if (auto* radio = QuarloDynCast<TGClass_MaskItem_Radio>(q)) {
        // The button is found by the name "R" plus its number, the same form NumberOfName reads.
        // Buttons use "B" in the same way, so the naming must stay the same in all places.
        if (sheet)
          if (auto* r = sheet->findChild<TQuarloRadioButton*>(QStringLiteral("R%1").arg(radio->RadioID())))
            r->setText(radio->GetLabelLocalizeStrings() ? radio->GetLabelLocalizeStrings()->GetUIString(UserLanguage)
                                                        : QString());
      } else if (auto* button = QuarloDynCast<TGClass_MaskItem_Button>(q)) {
        if (sheet)
          if (auto* b = sheet->findChild<QPushButton*>(QStringLiteral("B%1").arg(button->ButtonID())))
            b->setText(button->GetLabelLocalizeStrings()
                           ? button->GetLabelLocalizeStrings()->GetUIString(UserLanguage)
                           : QString());
      } else if (auto* label = QuarloDynCast<TGClass_MaskItem_Label>(q)) {
        // Labels with variable text are left to RefreshVarLabels, which expands their macros;
        // setting the raw text here would show the macro itself.
        if (label->IsVarText() || !label->LabelComponent) continue;
        auto* l = static_cast<TQuarloLabel*>(label->LabelComponent);
        QString text = LabelText(label);
        // A backslash in the text marks a line break. PlaceLabel receives the text with the
        // backslashes still in it, so the replacement has to come second.
        if (text.contains(u'\\')) {
          PlaceLabel(label, l, text);
          text.replace(u'\\', u'\n');
        }
        l->setText(text);
      }
    }
  }
  RefreshDictionaryFields();
  // Repeated for all pages because RefreshDictionaryFields may have stored values in the record,
  // which the macros read.
  RefreshVarLabels(-1);
  DoLayerPreview();
}

namespace {
// A static inside the function is created on first use, so setting the dialog works even from the
// initialization of other global objects.
TMaskEditorCoordinateDialog& CoordinateDialogSlot() {
  static TMaskEditorCoordinateDialog dialog;
  return dialog;
}
}  // namespace

// Applies to the whole program and replaces the earlier dialog. An empty function switches the
// shared dialog off; editors with their own CoordinateDialog are not affected.
void SetMaskEditorCoordinateDialog(TMaskEditorCoordinateDialog ADialog) { CoordinateDialogSlot() = std::move(ADialog); }
const TMaskEditorCoordinateDialog& MaskEditorCoordinateDialog() { return CoordinateDialogSlot(); }
