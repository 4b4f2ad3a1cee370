#pragma once
// The input mask editor: one record of a table shown on data-entry pages built from an input
// mask. Every mask page becomes a tab page, its items labels, bevels, radio buttons, push
// buttons and field controls. Every edit goes straight into the record; the editor checks the
// input against the field rules, moves among the records of a table, offers dictionary input,
// keyboard handling, mask buttons, radio groups and variable label texts.
//
// It edits a record of a loaded object through the object's edit interface (kinds 0 to 5), or
// one stand-alone record with its table structure (kinds 6 and 7). The editor owns its edit
// table, its validation record and its message timer; the mask, the structure, the record and
// the edit object belong to the caller and outlive it.

#include <QHash>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>

#include "objectdata/TG_QuarloEditObject.h"
#include "objecttypes/TG_Mask.h"
#include "ui/Quarlo.ContainerControls.h"

class QLineEdit;
class QTimer;
class TQuarloBevel;
class TQuarloLabel;
class TQuarloRadioButton;
class QPushButton;
class TGClass_Dictionary;
class TDictionaryQueryHelper;
class IMaskEditorMediaOpener;
class TStringList;
#include <QStringList>

enum TTITEdType : quint8 {
  MSKEdGeneralData = 0,
  MSKEdLayerGeneralData = 1,
  MSKEdLayers = 2,
  MSKEdPiezometer = 3,
  MSKEdWellGeneralData = 4,
  MSKEdPumpingtest = 5,
  MSKEdSingleRecord = 6,
  MSKEdGroundDescription = 7,
};

using TEditorNavigation = TGClass_QuarloEditObject::TEditorNavigation;
inline constexpr TEditorNavigation engd_GotoFirst = TGClass_QuarloEditObject::engd_GotoFirst;
inline constexpr TEditorNavigation engd_GotoLast = TGClass_QuarloEditObject::engd_GotoLast;
inline constexpr TEditorNavigation engd_GotoPrev = TGClass_QuarloEditObject::engd_GotoPrev;
inline constexpr TEditorNavigation engd_GotoNext = TGClass_QuarloEditObject::engd_GotoNext;
inline constexpr TEditorNavigation engd_Create = TGClass_QuarloEditObject::engd_Create;

enum TMaskEditorClipCommand : quint8 { mecl_Cut, mecl_Copy, mecl_Paste };

class TQuarloMaskEditor : public TQuarloPageControl {
  Q_OBJECT
 public:
  explicit TQuarloMaskEditor(QWidget* AOwner);
  ~TQuarloMaskEditor() override;

  // A stand-alone record with its structure: the editor is made inside AOwner (hidden while
  // it is built), sized to it and shows the record.
  static TQuarloMaskEditor* CreateQuarloPanelDS(QWidget* AOwner, TGClass_TableStructure* RecordStructure,
                                                TGClass_Record* ADS, const QString& AActDesc, TGClass_Mask* AInputMask,
                                                bool AllowEdit, bool SetFocus);
  // The record of a table: its structure and descriptor from that table, the mask of the
  // descriptor from the system's mask registration. Raises EQuarloError for a record outside
  // a table or a descriptor without a mask.
  static TQuarloMaskEditor* CreateQuarloPanelDS(QWidget* AOwner, TGClass_Record* ADS, bool AllowEdit, bool SetFocus);
  // Binds an editor made by its owner to an edit object; the owner sizes it and shows data.
  void Initalize(TGClass_QuarloEditObject* AQuarloObject, TTITEdType TheEdType, const QString& ATableDesriptor,
                 TGClass_Mask* AInputMask, bool AllowEdit);
  // Places the editor inside a parent of that size; the ranges are the owner's scroll ranges.
  void DoResize(int NewWidth, int NewHeight, int& NewHRange, int& NewVRange);
  void BuildGeneralDataRecord();
  bool SubLayerEnabled();
  bool DABOAbf();

  // --- record access
  TGClass_Record* CurrentRecord() const;
  TGClass_Table* DataTable() const;
  TGClass_TableStructure* EditTableStructure() const;
  QString CurrentStructureDescriptor() const;
  QString CurrentTableDescriptor() const { return FTableDescriptor; }
  int CurrentRecordIndex() const { return FCurrentRecordIndex; }
  void SetCurrentRecordIndex(int AValue) { FCurrentRecordIndex = AValue < 0 ? 0 : AValue; }
  int RecordCount() const;
  qint32 CurrentCategorieVersion() const;
  bool EditGeneralDefaults() const { return FEditGeneralDefaults; }
  void SetEditGeneralDefaults(bool AValue) { FEditGeneralDefaults = AValue; }
  bool InEditMode() const { return FInEditMode; }
  TGClass_Mask* InputMask() const { return FInputMask; }
  TGClass_Table* MaskEditTable() const { return FMaskEditTable.get(); }

  // --- values between record and controls
  void ShowData(bool WithSetFocus);
  void SetEditMode(bool AllowEdit, bool WithSetFocus);
  // Commits the focused control; true only when an empty last record was removed.
  bool PostDataEdit();
  void UpdateFieldContents(const QStringList& ARefreshList);
  void GeometryCheckDataFromEdit();
  bool State_EditModified() const;
  void CancelDataEdit();
  void DoClipCmd(TMaskEditorClipCommand TheCmd);
  QString GetFieldContent(const QString& FieldName) const;
  void SetFieldContent(const QString& FieldName, const QString& Value);
  TGClass_MaskItem_Edit* ChangeFieldValue(const QString& FieldName, const QString& Value);

  // --- checks
  bool CheckSyntax(bool ShowOK);
  bool HasSyntaxMsg();
  void ShowErrorFieldAndMsg();
  bool ShowEditorWarnings(bool AOnlyUpdatedRecord);
  TTG_ValidInfo& ValidInfo() { return *FValidInfo; }
  bool MessagePauseRunning() const { return FSyntaxMessageTimer != nullptr; }

  // --- navigation and record operations
  bool CanNavigate(TEditorNavigation Navigation);
  void Navigate(TEditorNavigation Navigation);
  bool State_CanAddRecord();
  bool State_CanDuplicateRecord();
  bool State_CanDeleteRecord();
  void InsertRecord() { (void)AddRecord(QString(), false); }
  // A record added for a bar code: the edit object starts it from the code (when its
  // structure scans codes), then the owner's OnAddBarCodeRecord.
  void AppendBarCodeRecord(const QString& ABarCode);
  bool DuplicateRecord(int DestinationIndex);
  void DeleteRecord();
  void SetLayerRecord(int Index, bool TrySetFocus);
  void ReleaseData();
  bool MaskIsEmpty();
  void SwitchToMask(int MaskNo, bool SetFocusActEdit);

  // --- dictionaries and spell checking
  void SEP3Tree(bool ShowHintMsg);
  void SpellCheckChanged();

  // --- keys, focus and help
  // The editor's own key handling (Enter, page keys, F3, the long-help key); Key 0 when used.
  void KeyDown(int& Key, Qt::KeyboardModifiers Shift);
  QString GetShortHelp() const { return FInEditMode ? FCurrentShortHlp : QString(); }
  void FocusFirstEditEntry();
  void FocusLastEditEntry();
  QWidget* GetFocusedEditControl() const;
  TGClass_MaskItem_Edit* GetFocusedItem() const;
  TGClass_MaskItem_Edit* FindItemByFieldName(const QString& FieldName);
  TGClass_MaskItem_Edit* FindEnabledItemByFieldName(const QString& FieldName);
  bool FindEditItem(const QString& FieldName, bool OnlyEnabled, TGClass_MaskItem_Edit*& Item, int& PageIndex,
                    int& ItemIndex);

  // --- buttons, radio groups, labels
  void UpdateButtonStates();
  void UpdateRadioStates();
  bool RadioButtonState(int RadioID, int Flags);
  bool ConvertStripCoordinates(double X, double Y, double& X2, double& Y2);
  QString ExpandLabelMacro(const QString& Macro);
  void RefreshVarLabels(int PageIndex);
  void LanguageChanged();

  // The control of an item (nullptr while InSelectNewMask or without one) and back.
  TGClass_MaskItem_Edit* GetControlItem(QWidget* AControl) const;
  static QWidget* ItemControl(const TGClass_MaskItem_Edit* AItem) { return static_cast<QWidget*>(AItem->EditComponent); }
  // The text of a control, as the record takes it.
  QString GetControlText(TGClass_MaskItem_Edit* AItem, TDateTime* ADate = nullptr) const;
  void SetControlText(TGClass_MaskItem_Edit* AItem, const QString& AText);

  // Public fields.
  TGClass_QuarloEditObject* QuarloObject = nullptr;
  TGClass_TableStructure* SpecialStructure = nullptr;
  TGClass_Record* AttributeRecord = nullptr;
  TTITEdType EdType = MSKEdSingleRecord;
  qint32 ActLayerID = -1;
  QString UGLClassData;
  bool InSelectNewMask = false;

  // Events.
  std::function<void(TQuarloMaskEditor*)> OnStatusBarChange;
  std::function<void(TQuarloMaskEditor*, TGClass_Table*, TGClass_Record*)> OnImmediateContentChanged;
  std::function<void(TQuarloMaskEditor*, TGClass_Table*, TGClass_Record*, TGClass_IDList*, TTG_ValidInfo&)>
      OnRecordValidate;
  std::function<void(TQuarloMaskEditor*, TGClass_Table*, TGClass_Record*, TTG_ValidInfo&)> OnRecordWarning;
  std::function<void(TQuarloMaskEditor*, TGClass_Table*, TGClass_Record*, int, TGClass_IDList*, TGClass_IDList*,
                     QString&)>
      OnFieldContentChanged;
  std::function<void(TQuarloMaskEditor*, TGClass_Table*, TGClass_Record*, bool&)> OnBeforeDeleteRecord;
  std::function<void(TQuarloMaskEditor*, TGClass_Table*)> OnAfterDeleteRecord;
  std::function<void(TQuarloMaskEditor*, TGClass_Table*, TGClass_Record*, bool)> OnAfterInsertRecord;
  std::function<void(TQuarloMaskEditor*, TGClass_Table*, TGClass_Record*, const QString&, int&, bool&)>
      OnAddBarCodeRecord;
  std::function<void(TQuarloMaskEditor*, TGClass_Table*, TGClass_Record*, int)> OnFocusedRecordChanged;
  std::function<void(TQuarloMaskEditor*)> OnShowLocation;
  std::function<void(TQuarloMaskEditor*, TGClass_Table*, TGClass_Record*, int)> OnLayerPreview;

  // Replaceable services (tests install doubles; nullptr or empty: the system's own).
  // The dictionary code search: true when a code was taken into the query.
  std::function<bool(TGClass_Dictionary*, TDictionaryQueryHelper&)> DictionarySearch;
  // The code tree of an SEP3 text.
  std::function<void(TGClass_Dictionary*, const QString&)> SEP3TreeViewer;
  // The coordinate dialog of the structures "LGRBSTV2" (button 2), "GAGLARLP" and "ALGBRLP"
  // (button 1): (edit object, NAME=VALUE lines out, edit mode, structure) -> true to apply.
  // Empty: the dialog installed by SetMaskEditorCoordinateDialog (the methods library's);
  // without either the buttons do nothing.
  std::function<bool(TGClass_QuarloEditObject*, QStringList&, bool, const QString&)> CoordinateDialog;
  // The file of a media field; never owned.
  IMaskEditorMediaOpener* MediaOpener = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  friend class TMaskEditorPageBuilder;
  void InitEditor(int FontSize);
  void CreateEditTable();
  void PrepareEditInfos();
  void CreateTabs();
  void CreatePageItems(int PageIndex);
  void CreateEditControls(int PageIndex);
  QWidget* CreateFieldControl(TGClass_MaskItem_Edit* AItem, TQuarloTabSheet* APage);
  void SetupEditControl(TGClass_MaskItem_Edit* AItem, QWidget* AControl, TQuarloTabSheet* APage);
  TQuarloBevel* CreateBevel(TQuarloTabSheet* APage, const QRect& ARect, bool BoxShape, int StyleCode);
  QRect ScaledRect(const QRect& ARect) const;
  int TextLineHeight() const;
  void PlaceLabel(TGClass_MaskItem_Label* AItem, TQuarloLabel* ALabel, const QString& AText);
  QString LabelText(TGClass_MaskItem_Label* AItem) const;
  TGClass_MaskPage* MaskPage(int Index) const;
  int MaskPageCount() const;
  QList<TG_Quarlo*> PageItems(int PageIndex) const;
  QList<TGClass_MaskItem_Edit*> PageEditItems(int PageIndex) const;

  bool HasEditSource() const;
  bool FindFieldIndex(const QString& FieldName, int& Index) const;
  bool HasTableOption(int Flag) const;
  bool IsCategoryTable(TCategorieTableType& AType) const;

  // values
  void DataToControls();
  void RefreshControl(TGClass_MaskItem_Edit* AItem, bool DisplayForm);
  TGClass_MaskItem_Edit* RefreshFieldControls(const QString& FieldName, int PageToSkip);
  void RefreshFieldIdControls(const TGClass_IDList* AList);
  void RefreshItemDisplay(TGClass_MaskItem_Edit* AItem);
  void StoreControlValue(TGClass_MaskItem_Edit* AItem, bool Typing);
  void FieldValueChanged(TGClass_MaskItem_Edit* AItem, bool Typing);
  void FieldValueChangedByName(const QString& FieldName);
  bool CanEditItem(TGClass_MaskItem_Edit* AItem, TGClass_Record* ARecord);
  void UpdateControlStates();
  void DoLayerPreview();
  void EditEnter(QWidget* AControl);
  void EditChange(QWidget* AControl);
  void EditValueChanged(QWidget* AControl);
  // The commit of a control: the check, then the value when it changed.
  void PostEditValue(QWidget* AControl);
  // Typed into since the control got the focus, or showing a text the record does not hold.
  bool ControlValueChanged(QWidget* AControl);

  // checks
  bool ValidateField(TGClass_MaskItem_Edit* AItem, TGClass_Record* ARecord, QString& AText);
  bool ValidatePage(int PageIndex, TGClass_Record* ARecord);
  bool ValidateRecord(TGClass_Record* ARecord);
  bool ValidateAllPages();
  bool ValidateFocusedField();
  // False when the control's value is invalid; the message is shown unless the pause runs.
  bool EditValidate(QWidget* AControl);
  bool PageChanging();
  void GetExtendedValidationInfo(TGClass_Table* ATable, TGClass_Record* ARecord, TTG_ValidInfo& AInfo);
  void StartMessagePause();
  void SyntaxMessageTimerDone();

  // navigation
  // True when a record (or version) was added.
  bool AddRecord(const QString& ABarCode, bool WithBarCode);
  // A record added or duplicated: the edit object fills it, then OnAfterInsertRecord.
  void AfterInsertRecord(TGClass_Record* ARecord, bool ADuplicated);

  // dictionaries
  void DictionaryButtonClick(QWidget* AControl);
  void GetDictionaryRestriction(TGClass_MaskItem_Edit* AItem, TDictionaryQueryRestriction& R);
  void FillDictionaryCombo(TGClass_MaskItem_Edit* AItem);
  void RefillDictionaryCombos();
  void RefillDictionaryCombosOfField(int FieldIndex);
  void RefreshDictionaryFields();
  void EditSpellCheck(QWidget* Sender, TQuarloEditSpellChecker* Checker);
  TGClass_Dictionary* FieldDictionary(const TGClass_MaskItem_Edit* AItem) const;

  // keys and focus
  bool EditKeyDown(QWidget* AControl, int& Key, Qt::KeyboardModifiers Shift);
  TGClass_MaskItem_Edit* GetFirstEditableItem();
  TGClass_MaskItem_Edit* GetNextEditableItem();
  TGClass_MaskItem_Edit* GetLastEditableItem();
  bool IsEditableItem(TG_Quarlo* AItem, TGClass_MaskItem_Edit*& AEdit);
  void FocusItem(TGClass_MaskItem_Edit* AItem, bool WithValidation);
  void EditFocusChanged(QWidget* AControl);
  void ShowLongHelp();
  void PageChanged(int NewIndex);

  // buttons and radios
  void MaskButtonClick(QPushButton* AButton);
  void RadioButtonClick(TQuarloRadioButton* ARadio);
  void DoShowLocation();

  TGClass_Mask* FInputMask = nullptr;
  TQuarloPtr<TGClass_Table> FMaskEditTable;
  QString FTableDescriptor;
  int FCurrentRecordIndex = 0;
  bool FInCreateTabs = false;
  bool FInSetDataToControls = false;
  bool FInEditMode = false;
  bool FSkipValidation = false;
  bool FEditGeneralDefaults = false;
  std::unique_ptr<TTG_ValidInfo> FValidInfo;
  QString FCurrentShortHlp;
  QTimer* FSyntaxMessageTimer = nullptr;
  int FActivePage = 0;
  bool FInPageRevert = false;
  QPointer<QWidget> FPendingCommit;
  // The stand-alone record's own owner link, put back when the editor goes.
  TG_Quarlo* FAttributeRecordParent = nullptr;
  bool FAttributeRecordLinked = false;
  QHash<QWidget*, TGClass_MaskItem_Edit*> FControlItems;
  QSet<QWidget*> FModifiedAfterEnter;
};

// The coordinate dialog of the mask buttons for every editor whose own CoordinateDialog is
// empty: (edit object, NAME=VALUE lines out, edit mode, structure) -> true to apply. The
// methods library installs the system's dialogs (RegisterMethodsForms); unset, none.
using TMaskEditorCoordinateDialog = std::function<bool(TGClass_QuarloEditObject*, QStringList&, bool, const QString&)>;
void SetMaskEditorCoordinateDialog(TMaskEditorCoordinateDialog ADialog);
const TMaskEditorCoordinateDialog& MaskEditorCoordinateDialog();
