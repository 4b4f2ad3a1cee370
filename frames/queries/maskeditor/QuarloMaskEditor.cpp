// The input mask editor: construction, record access, the pages and controls built from the
// mask, the values between record and controls, and the input checks.
#include "frames/queries/maskeditor/QuarloMaskEditor.h"

#include <QPointer>

#include <QTextCursor>
#include <algorithm>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <cmath>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Text.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "frames/queries/maskeditor/MaskEditorServices.h"
#include "frames/queries/maskeditor/MaskEditorSupport.h"
#include "gui/grid/DLG_BaseEdit_Sep3Quarlo.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_FieldValidate.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloCxEdit.h"

using maskeditor::LineEditOf;
using maskeditor::TFlagGuard;

namespace {

// The system-wide "page is being left" state of the field check: required fields are not
// reported empty while the guard lives.
class TPageChangeValidation {
 public:
  // The former value is kept and put back, not simply set to false, so that guards may be nested.
  TPageChangeValidation() : FOld(TGClass_Table::SuppressRequiredCheck) { TGClass_Table::SuppressRequiredCheck = true; }
  ~TPageChangeValidation() { TGClass_Table::SuppressRequiredCheck = FOld; }

 private:
  bool FOld;
};

// Wine's Tahoma when it is installed (the pinned look of the masks); otherwise the font
// matching falls back to the system's sans-serif.
void LoadMaskFont() {
  // The search runs once per process, whether or not a font file was found, since the flag is set
  // before the paths are tried.
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  for (const char* path : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/fonts/truetype/wine/tahoma.ttf"})
    if (QFile::exists(QLatin1String(path))) {
      QFontDatabase::addApplicationFont(QLatin1String(path));
      break;
    }
}

// The scale against a 96 dpi screen: 96 gives 1.0 and 120 gives 1.25.
double ScreenFactor() { return MaskScreenDpi() / 96.0; }

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction

TQuarloMaskEditor::TQuarloMaskEditor(QWidget* AOwner) : TQuarloPageControl(AOwner) {
  FValidInfo = std::make_unique<TTG_ValidInfo>();
  // The tab widget reports a change after it has happened. The handler therefore goes back to the
  // old page, runs the checks and the outstanding commit there, and then switches to the target
  // again. Changes made by the editor itself pass straight to the bookkeeping at the end.
  QuarloConnect(this, &QTabWidget::currentChanged, this, [this](int AIndex) {
    // The two setCurrentIndex calls below raise this same signal; without the early return they
    // would start the check again from inside itself.
    if (FInPageRevert) return;
    if (AIndex != FActivePage && !FInCreateTabs && !FSkipValidation && FInEditMode) {
      const int target = AIndex;
      // The page being left is checked; a refused change goes back to it.
      {
        TFlagGuard revert(FInPageRevert);
        // With the old page current again, the checks and ShowErrorFieldAndMsg work on the page
        // that holds the failing field, and currentIndex() agrees with FActivePage.
        setCurrentIndex(FActivePage);
      }
      // Taken over and cleared before the checks, so that a refused change leaves no commit behind
      // for a later one. The QPointer turns null if the control is destroyed in the meantime.
      QPointer<QWidget> pending = FPendingCommit;
      FPendingCommit = nullptr;
      if (!PageChanging()) {
        ShowErrorFieldAndMsg();
        return;
      }
      if (pending) {
        // The page has just passed PageChanging, so the commit and the focus change run with the
        // checks switched off and can't refuse the same field once more.
        TFlagGuard skip(FSkipValidation);
        if (ControlValueChanged(pending)) EditValueChanged(pending);
        EditFocusChanged(pending);
      }
      TFlagGuard revert(FInPageRevert);
      setCurrentIndex(target);
    }
    // Reached after an accepted change and for changes that needed no check. FActivePage must
    // follow here, because the next change uses it as the page to go back to and to validate.
    FActivePage = currentIndex();
    PageChanged(FActivePage);
  });
}

TQuarloMaskEditor::~TQuarloMaskEditor() {
  if (EdType == MSKEdGeneralData)
    if (TGClass_InputMaskRegistration* registration = SystemInputMaskRegistration())
      registration->LastGeneralDataPage = currentIndex();
  // The stand-alone record gets its own owner back: look-ups from it after the editor is gone
  // must not reach the editor's table.
  if (FAttributeRecordLinked && AttributeRecord) AttributeRecord->ParentQuarlo = FAttributeRecordParent;
  // The object is let go and the control map emptied before the widgets die: the child controls
  // are destroyed later, by the base class, and look-ups during that time must find no item.
  QuarloObject = nullptr;
  FControlItems.clear();
  if (FInputMask)
    for (int p = 0; p < MaskPageCount(); ++p)
      for (TG_Quarlo* item : PageItems(p)) {
        // The mask isn't owned by the editor and can be used again, so its items must not keep
        // pointers to controls that are about to disappear.
        if (auto* e = QuarloDynCast<TGClass_MaskItem_Edit>(item)) e->EditComponent = nullptr;
        if (auto* l = QuarloDynCast<TGClass_MaskItem_Label>(item)) l->LabelComponent = nullptr;
      }
  FValidInfo.reset();
  FMaskEditTable.reset();
  delete FSyntaxMessageTimer;
  FSyntaxMessageTimer = nullptr;
}

// Puts the editor into its empty state. It clears the mode data, structure and record pointers
// too, so callers run it first and assign theirs afterwards.
void TQuarloMaskEditor::InitEditor(int FontSize) {
  setObjectName(QStringLiteral("QuarloMaskEditor"));
  setFocusPolicy(Qt::NoFocus);
  FInCreateTabs = FEditGeneralDefaults = FSkipValidation = FInSetDataToControls = InSelectNewMask = false;
  ActLayerID = -1;
  FCurrentShortHlp.clear();
  FCurrentRecordIndex = 0;
  QuarloObject = nullptr;
  SpecialStructure = nullptr;
  AttributeRecord = nullptr;
  delete FSyntaxMessageTimer;
  FSyntaxMessageTimer = nullptr;
  FValidInfo = std::make_unique<TTG_ValidInfo>();
  LoadMaskFont();
  // Points become pixels at 72 points per inch: size 8 is 8 * 96 / 72 = 10.67, rounded to 11
  // pixels at factor 1.0, and 13.33, rounded to 13, at factor 1.25.
  QFont f(QStringLiteral("Tahoma"));
  // Measured at 96 dots per inch, times the screen factor: the same pixels on every machine.
  f.setPixelSize(int(std::lround(FontSize * 96.0 / 72.0 * ScreenFactor())));
  setFont(f);
}

TQuarloMaskEditor* TQuarloMaskEditor::CreateQuarloPanelDS(QWidget* AOwner, TGClass_TableStructure* RecordStructure,
                                                          TGClass_Record* ADS, const QString& AActDesc,
                                                          TGClass_Mask* AInputMask, bool AllowEdit, bool SetFocus) {
  // The owner is hidden while the pages are built and shown again: a panel always (it appears
  // with its window), a window of its own only when it was on the screen.
  const bool showAgain = AOwner && (!AOwner->isWindow() || AOwner->isVisible());
  if (AOwner) AOwner->hide();
  auto* editor = new TQuarloMaskEditor(AOwner);
  // InitEditor comes before the assignments below, which it would otherwise wipe out. Without a
  // mask the font size is 8.
  editor->InitEditor(AInputMask ? AInputMask->MaskFontSize() : 8);
  editor->SpecialStructure = RecordStructure;
  editor->AttributeRecord = ADS;
  editor->FInputMask = AInputMask;
  editor->FInEditMode = AllowEdit;
  editor->EdType = MSKEdSingleRecord;
  editor->FTableDescriptor = AActDesc;
  // These three steps build on each other: the table supplies the structure, PrepareEditInfos
  // binds the mask items to its fields, and CreateTabs makes controls for bound items alone.
  // EdType and the record must be set by then, since they decide which table is used.
  editor->CreateEditTable();
  editor->PrepareEditInfos();
  editor->CreateTabs();
  // DoResize reports the scaled mask size through these two; it isn't needed here, as the call is
  // made for the geometry it sets.
  int h = 0, v = 0;
  editor->DoResize(AOwner ? AOwner->width() : 0, AOwner ? AOwner->height() : 0, h, v);
  if (showAgain) AOwner->show();
  // Values come last, when the controls exist and the owner is shown again. A read-only editor
  // takes no focus, whatever the caller asked for.
  editor->ShowData(AllowEdit && SetFocus);
  return editor;
}

TQuarloMaskEditor* TQuarloMaskEditor::CreateQuarloPanelDS(QWidget* AOwner, TGClass_Record* ADS, bool AllowEdit,
                                                          bool SetFocus) {
  // The table the record hangs in supplies both the structure and the descriptor under which the
  // mask is loaded. Both failures throw before an editor is created, so nothing has to be undone.
  TGClass_Table* table = ParentAs<TGClass_Table>(ADS);
  if (!table) throw EQuarloError::CreateStr(QStringLiteral("The record belongs to no table."));
  const QString descriptor = table->TableDescriptor();
  TGClass_InputMaskRegistration* registration = SystemInputMaskRegistration();
  if (!registration) throw EQuarloError::CreateRes(31084);  // "No input masks are loaded."
  TGClass_Mask* mask = registration->LoadQuarloMask(descriptor);
  return CreateQuarloPanelDS(AOwner, table->TableStructure(), ADS, descriptor, mask, AllowEdit, SetFocus);
}

// Builds the editor around an object's tables, in the same order as CreateQuarloPanelDS. It
// neither places the editor nor fills in values: the caller still has to run DoResize and
// ShowData.
void TQuarloMaskEditor::Initalize(TGClass_QuarloEditObject* AQuarloObject, TTITEdType TheEdType,
                                  const QString& ATableDesriptor, TGClass_Mask* AInputMask, bool AllowEdit) {
  InitEditor(AInputMask ? AInputMask->MaskFontSize() : 8);
  QuarloObject = AQuarloObject;
  FInputMask = AInputMask;
  FInEditMode = AllowEdit;
  EdType = TheEdType;
  FTableDescriptor = ATableDesriptor;
  CreateEditTable();
  PrepareEditInfos();
  CreateTabs();
}

// Sets the editor to the mask's scaled size and returns that size in NewHRange and NewVRange.
// Spare width is split evenly: at factor 1.0 a mask 506 wide in an owner of 800 starts at 147. An
// owner that is too small gets the mask at 0, at full size.
void TQuarloMaskEditor::DoResize(int NewWidth, int NewHeight, int& NewHRange, int& NewVRange) {
  int w = FInputMask ? FInputMask->DisplayWidth() : 506;
  int h = FInputMask ? FInputMask->DisplayHeight() + 1 : 282;
  const double f = ScreenFactor();
  w = int(std::lround(w * f));
  h = int(std::lround(h * f));
  NewHRange = w;
  NewVRange = h;
  const int left = NewWidth > w ? (NewWidth - w) / 2 : 0;
  const int top = NewHeight > h ? 20 : 0;
  setGeometry(left, top, w, h);
}

void TQuarloMaskEditor::CreateEditTable() {
  // The own table is made in each mode, but DataTable uses it for general data, single records and
  // ground descriptions; the other modes work on the table found in the object.
  FMaskEditTable = TGClass_Table::CreateRoot();
  if (EdType == MSKEdGeneralData && QuarloObject) {
    // The structure must be complete before the record is appended and filled, as the record's
    // values belong to the fields of that structure.
    QuarloObject->GENDATA_BuildTableStructure(*FMaskEditTable->TableStructure());
    TGClass_Record* r = FMaskEditTable->AppendRecord();
    QuarloObject->GENDATA_BuildRecord(FMaskEditTable.get(), r);
  } else if (EdType == MSKEdSingleRecord || EdType == MSKEdGroundDescription) {
    if (SpecialStructure) FMaskEditTable->TableStructure()->AssignClass(SpecialStructure);
    if (AttributeRecord) {
      // The record is hung into the editor's table so that look-ups through its parent find this
      // structure. The former parent is noted first, because the destructor has to give it back;
      // the record itself stays the caller's.
      FAttributeRecordParent = AttributeRecord->ParentQuarlo;
      FAttributeRecordLinked = true;
      AttributeRecord->ParentQuarlo = FMaskEditTable->GetTableData();
    }
  }
  // The table of an edit object outlives the editor: the hook asks the editor only while it
  // lives.
  if (TGClass_Table* table = DataTable())
    table->OnGetExtendedValidationInfo = [editor = QPointer<TQuarloMaskEditor>(this)](
                                             TGClass_Table* T, TGClass_Record* R, TTG_ValidInfo& V) {
      if (editor) editor->GetExtendedValidationInfo(T, R, V);
    };
}

// Fills the general data anew from the object. The structure stays as it is, so field definitions
// bound to mask items remain valid, but pointers to the former record don't.
void TQuarloMaskEditor::BuildGeneralDataRecord() {
  if (!QuarloObject || !FMaskEditTable) return;
  FMaskEditTable->ClearRecords();
  TGClass_Record* r = FMaskEditTable->AppendRecord();
  QuarloObject->GENDATA_BuildRecord(FMaskEditTable.get(), r);
}

void TQuarloMaskEditor::PrepareEditInfos() {
  TGClass_TableStructure* structure = EditTableStructure();
  for (int p = 0; p < MaskPageCount(); ++p) {
    TGClass_MaskPage* page = MaskPage(p);
    // CreateEditInfo runs before the options are prepared, since the loop below looks at the
    // EditFieldDef of each item and passes over those without one.
    page->CreateEditInfo(structure);
    for (TGClass_MaskItem_Edit* item : page->BoundEditItems())
      if (item->EditFieldDef) page->PrepareValidationOptions(structure, item);
  }
  if (QuarloObject && QuarloObject->RUNTIME_LocEditSABIS() && structure)
    structure->FieldDefs()->PrepareSABISValidateImmediateChange();
}

// ---------------------------------------------------------------------------------------
// Record access

TGClass_Record* TQuarloMaskEditor::CurrentRecord() const {
  // Decides which record the whole editor works on. General data has a single record in the
  // editor's own table, the single-record modes use the one handed in, and the rest is looked up
  // in the object on each call. The result can be null, and callers must not keep it across
  // changes of FCurrentRecordIndex or ActLayerID.
  switch (EdType) {
    case MSKEdGeneralData:
      return FMaskEditTable && FMaskEditTable->RecordCount() > 0 ? FMaskEditTable->GetRecord(0) : nullptr;
    case MSKEdSingleRecord:
    case MSKEdGroundDescription:
      return AttributeRecord;
    case MSKEdLayers:
      // Only the layer mode passes ActLayerID on; the default case passes -1, so a layer chosen
      // earlier has no effect there.
      return QuarloObject ? QuarloObject->TABLES_GetRecord(FTableDescriptor, FCurrentRecordIndex, ActLayerID) : nullptr;
    default:
      return QuarloObject ? QuarloObject->TABLES_GetRecord(FTableDescriptor, FCurrentRecordIndex, -1) : nullptr;
  }
}

TGClass_Table* TQuarloMaskEditor::DataTable() const {
  // These are the modes for which CreateEditTable fills or links the own table. The list has to
  // agree with CurrentRecord, or record and structure would come from different tables.
  if (EdType == MSKEdGeneralData || EdType == MSKEdSingleRecord || EdType == MSKEdGroundDescription)
    return FMaskEditTable.get();
  return QuarloObject ? QuarloObject->TABLES_FindTable(FTableDescriptor) : nullptr;
}

TGClass_TableStructure* TQuarloMaskEditor::EditTableStructure() const {
  TGClass_Table* table = DataTable();
  return table ? table->TableStructure() : nullptr;
}

QString TQuarloMaskEditor::CurrentStructureDescriptor() const {
  TGClass_Table* table = DataTable();
  return table ? table->StructureDescriptor() : QString();
}

int TQuarloMaskEditor::RecordCount() const {
  // The modes with one record answer 1 without asking the object, and so does an editor without an
  // object. Code that tests for the last record relies on this being at least 1 there.
  if (EdType == MSKEdGeneralData || EdType == MSKEdSingleRecord || EdType == MSKEdGroundDescription || !QuarloObject)
    return 1;
  return QuarloObject->TABLES_GetTypeDependedRecordCount(FTableDescriptor, ActLayerID);
}

bool TQuarloMaskEditor::IsCategoryTable(TCategorieTableType& AType) const {
  return QuarloObject && QuarloObject->CATTABS_GetCategorieTableType(FTableDescriptor, AType);
}

// Returns the version the current record belongs to, or -1 when there is none. Tables of type 19
// and 23 are answered from the descriptor alone, before a record is required.
qint32 TQuarloMaskEditor::CurrentCategorieVersion() const {
  if (!QuarloObject) return -1;
  TGClass_TableStructure* s = EditTableStructure();
  if (s && (s->TableType() == 19 || s->TableType() == 23)) return TGClass_QuarloObject::CATTABS_GetTableVersion(FTableDescriptor);
  TCategorieTableType type;
  TGClass_Record* r = CurrentRecord();
  if (!IsCategoryTable(type) || !r) return -1;
  if (type == CatT_SaveWellDesign) return QuarloObject->WELL_GetVersionByRecordCnt(FCurrentRecordIndex);
  static const char* const fields[] = {"TOURID", "SNDID", "INTV", "SUBID"};
  // The enumeration's value is the index into the field names above: 0 reads TOURID, 2 reads INTV.
  // Reordering either side would read the version from the wrong field, and values outside 0 to 3
  // have no entry.
  const int t = int(type);
  if (t < 0 || t > 3) return -1;
  int index = -1;
  if (!FindFieldIndex(QLatin1String(fields[t]), index)) return -1;
  return r->GetValueInt(index);
}

bool TQuarloMaskEditor::HasEditSource() const {
  if (EdType == MSKEdSingleRecord || EdType == MSKEdGroundDescription) return AttributeRecord != nullptr;
  return QuarloObject != nullptr;
}

bool TQuarloMaskEditor::FindFieldIndex(const QString& FieldName, int& Index) const {
  // Index is set before the first exit, so callers find -1 after a failure and not a value left
  // from an earlier search.
  Index = -1;
  TGClass_TableStructure* s = EditTableStructure();
  if (!s || !s->FieldDefs()) return false;
  Index = s->FieldDefs()->FindFieldIndex(FieldName);
  return Index >= 0;
}

bool TQuarloMaskEditor::HasTableOption(int Flag) const {
  TGClass_TableStructure* s = EditTableStructure();
  return s && s->HasTableOption(Flag);
}

namespace {
bool IsDABOStructure(const QString& D) {
  return SameText(D, u"DABOSCHV") || SameText(D, u"DABOHYDI") || SameText(D, u"DABOINGI");
}
}  // namespace

// Tells whether sub-layers may be used for the current record. The answer is yes unless a rule of
// the structure forbids it, so a missing record or a missing HBS1 field also gives true.
bool TQuarloMaskEditor::SubLayerEnabled() {
  TGClass_Record* r = CurrentRecord();
  if (!r) return true;
  const QString d = CurrentStructureDescriptor();
  // For these two structures a record already inside a layer qualifies at once; otherwise field 7
  // has to be empty. The field is addressed by position, so the rule depends on the field order of
  // both structures.
  if (SameText(d, u"HLUGSD") || SameText(d, u"LRLPSD")) return ActLayerID != -1 || r->GetValueEmpty(7);
  if (IsDABOStructure(d)) {
    int index = -1;
    if (!FindFieldIndex(QStringLiteral("HBS1"), index)) return true;
    return !(r->GetValueHasCodeType(QStringLiteral("HBS1"), 1) || r->GetValueHasCodeType(QStringLiteral("HBS1"), 2));
  }
  return true;
}

bool TQuarloMaskEditor::DABOAbf() {
  TGClass_Record* r = CurrentRecord();
  return IsDABOStructure(CurrentStructureDescriptor()) && r && !r->GetValueEmpty(44);
}

// ---------------------------------------------------------------------------------------
// Pages and controls

TGClass_MaskPage* TQuarloMaskEditor::MaskPage(int Index) const {
  return FInputMask && FInputMask->GetMaskPages() ? FInputMask->GetMaskPages()->Page(Index) : nullptr;
}

int TQuarloMaskEditor::MaskPageCount() const {
  return FInputMask && FInputMask->GetMaskPages() ? FInputMask->GetMaskPages()->Count() : 0;
}

// Lists a page's items in mask order, leaving out null entries. MaskEntryIdx in the validation
// info counts in this list, so code that sets or reads it must use this method and not the index
// of the underlying collection.
QList<TG_Quarlo*> TQuarloMaskEditor::PageItems(int PageIndex) const {
  QList<TG_Quarlo*> out;
  TGClass_MaskPage* page = MaskPage(PageIndex);
  if (!page || !page->GetMaskItems()) return out;
  TGClass_MaskItems* items = page->GetMaskItems();
  for (int i = 0; i < items->Count(); ++i)
    if (TG_Quarlo* q = items->CollectionItemClass(i)) out << q;
  return out;
}

// Only edit items bound to a field of the structure are listed, so callers may use EditFieldDef
// without a test. Positions here differ from those in PageItems and must not be stored as
// MaskEntryIdx.
QList<TGClass_MaskItem_Edit*> TQuarloMaskEditor::PageEditItems(int PageIndex) const {
  QList<TGClass_MaskItem_Edit*> out;
  for (TG_Quarlo* q : PageItems(PageIndex))
    if (auto* e = QuarloDynCast<TGClass_MaskItem_Edit>(q))
      if (e->EditFieldDef) out << e;
  return out;
}

QRect TQuarloMaskEditor::ScaledRect(const QRect& ARect) const {
  QRect r = ARect;
  TGClass_MaskItem_Position::CheckScaleBounds(r, FInputMask && FInputMask->ShouldScale());
  return r;
}

int TQuarloMaskEditor::TextLineHeight() const { return FontSize() + 2; }

void TQuarloMaskEditor::CreateTabs() {
  // Adding the first page already makes the tab widget report a current page. The flag keeps the
  // handler from validating pages that are still being built.
  TFlagGuard guard(FInCreateTabs);
  for (int p = 0; p < MaskPageCount(); ++p) {
    TGClass_MaskPage* page = MaskPage(p);
    AddPage(page->GetCaptionLocalizeStrings() ? page->GetCaptionLocalizeStrings()->GetUIString(UserLanguage)
                                              : QString());
    CreatePageItems(p);
    CreateEditControls(p);
  }
  if (count() > 0) setCurrentIndex(0);
  // Without pages currentIndex() is -1; FActivePage is then held at 0.
  FActivePage = currentIndex() < 0 ? 0 : currentIndex();
}

TQuarloBevel* TQuarloMaskEditor::CreateBevel(TQuarloTabSheet* APage, const QRect& ARect, bool BoxShape,
                                             int StyleCode) {
  auto* bevel = new TQuarloBevel(APage);
  bevel->setGeometry(ARect);
  bevel->setFrameShape(BoxShape ? QFrame::Panel : QFrame::Box);
  bevel->setFrameShadow(StyleCode == 1 ? QFrame::Sunken : QFrame::Raised);
  bevel->setProperty("QuarloBevelRaised", StyleCode != 1);
  bevel->setProperty("QuarloBevelBox", BoxShape);
  // The frame goes to the bottom of the stacking order, as it would otherwise cover controls that
  // were created on the page before it and lie within its rectangle.
  bevel->lower();
  return bevel;
}

QString TQuarloMaskEditor::LabelText(TGClass_MaskItem_Label* AItem) const {
  QString text = AItem->GetLabelLocalizeStrings() ? AItem->GetLabelLocalizeStrings()->GetUIString(UserLanguage)
                                                  : QString();
  // The marker "$%U$" stands for the field's unit symbol in the current unit system. A label whose
  // field isn't in the structure keeps the marker in its text.
  if (text.contains(QLatin1String("$%U$"))) {
    TGClass_TableStructure* s = EditTableStructure();
    TGClass_FieldDef* field = s && s->FieldDefs() ? s->FieldDefs()->FindFieldDef(AItem->Field_Name()) : nullptr;
    if (field)
      text.replace(QLatin1String("$%U$"), field->GetFieldUnitSymbol(FieldAllowUserEditUnit, CurrentUnitSystemName(),
                                                                    BuildLocalizeUIString, UserLanguage));
  }
  return text;
}

void TQuarloMaskEditor::PlaceLabel(TGClass_MaskItem_Label* AItem, TQuarloLabel* ALabel, const QString& AText) {
  const TGClass_MaskItem_Position* p = AItem->GetPosition();
  QRect r;
  if (AItem->IsVarText()) {
    ALabel->setWordWrap(true);
    r = QRect(p->Left() + 2, p->Top() + 3, p->Width() - 3, p->Height());
  } else {
    // A backslash in the text is a line break, and a text that has one gets the height of two
    // lines. With FontSize() 8 a line is 10 high, so a two-line label in a box of height 30 is 20
    // high and starts 5 below the box's top.
    const int lh = AText.contains(u'\\') ? 2 * TextLineHeight() : TextLineHeight();
    r = QRect(p->Left() + 2, p->Top() + (p->Height() - lh) / 2, p->Width() - 3, lh);
  }
  r = ScaledRect(r);
  // Scaled labels gain 2 pixels above and 2 below, which leaves the text's centre where it was.
  if (FInputMask && FInputMask->ShouldScale()) r = QRect(r.left(), r.top() - 2, r.width(), r.height() + 4);
  ALabel->setGeometry(r);
}

// Creates the fixed parts of a page: frames, labels, radio buttons and push buttons. Edit items
// are passed over in the first loop because CreateEditControls makes their controls; the second
// loop only draws frames for those that have no field.
void TQuarloMaskEditor::CreatePageItems(int PageIndex) {
  TQuarloTabSheet* page = GetQuarloPage(PageIndex);
  if (!page) return;
  const int fontSize = FInputMask ? FInputMask->MaskFontSize() : 8;
  const int h = TextLineHeight();
  const QList<TG_Quarlo*> items = PageItems(PageIndex);
  for (int i = 0; i < items.size(); ++i) {
    TG_Quarlo* q = items[i];
    if (QuarloDynCast<TGClass_MaskItem_Edit>(q)) continue;
    // A page's item list takes any class: one that is no mask item gets nothing.
    const auto* item = QuarloDynCast<TGClass_MaskItem_Basic>(q);
    const TGClass_MaskItem_Position* p = item ? item->GetPosition() : nullptr;
    if (!p) continue;
    const QRect bounds = ScaledRect(p->UnscaledBounds());
    if (QuarloDynCast<TGClass_MaskItem_Bevel>(q)) {
      CreateBevel(page, bounds, false, 1);
    } else if (auto* label = QuarloDynCast<TGClass_MaskItem_Label>(q)) {
      if (label->Border() != 0) CreateBevel(page, bounds, true, label->Border());
      auto* l = new TQuarloLabel(page);
      TGClass_Font* font = label->GetFont();
      const TColorRef c = font ? font->FontColor() : 0;
      // The colour holds red in its lowest byte, then green, then blue: 0x00FF8000 becomes red 0,
      // green 128, blue 255. Without a font the value 0 gives black.
      l->SetMaskEditStyles(QStringLiteral("Tahoma"), fontSize, QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
      if (font) l->SetFontClassAlignment(font->TextAlignLeft(), font->TextAlignCenter(), font->TextAlignRight());
      l->setFont(this->font());
      // The name is built from the page and the item's place in PageItems, so the third item of
      // the second page is "L12S".
      l->setObjectName(QStringLiteral("L%1%2S").arg(PageIndex).arg(i));
      const QString text = LabelText(label);
      PlaceLabel(label, l, text);
      QString caption = text;
      caption.replace(u'\\', u'\r');
      // The backslashes end up as line feeds, the breaks the label shows. PlaceLabel was given the
      // unchanged text, since it looks for the backslash to count lines.
      l->setText(caption.replace(u'\r', u'\n'));
      label->LabelComponent = l;
    } else if (auto* radio = QuarloDynCast<TGClass_MaskItem_Radio>(q)) {
      auto* r = new TQuarloRadioButton(page);
      r->setFont(this->font());
      // Exclusion works among buttons with the same parent, so the radio buttons of one page form
      // a single group and pages don't affect each other.
      r->setAutoExclusive(true);
      r->setGeometry(ScaledRect(QRect(p->Left() + 2, p->Top() + (p->Height() - h) / 2, p->Width() - 3, h)));
      r->setObjectName(QStringLiteral("R%1").arg(radio->RadioID()));
      r->setText(radio->GetLabelLocalizeStrings() ? radio->GetLabelLocalizeStrings()->GetUIString(UserLanguage)
                                                  : QString());
      r->setChecked(radio->Checked());
      r->setEnabled(FInEditMode);
      QuarloConnect(r, &QRadioButton::clicked, this, [this, r] { RadioButtonClick(r); });
      // The item travels as an untyped pointer. Whoever reads the property has to cast it back to
      // exactly the type stored here, as a void pointer allows no check and no conversion between
      // base and derived class.
      r->setProperty("QuarloMaskItem", QVariant::fromValue<void*>(radio));
    } else if (auto* button = QuarloDynCast<TGClass_MaskItem_Button>(q)) {
      auto* b = new QPushButton(page);
      b->setFont(this->font());
      b->setGeometry(ScaledRect(QRect(p->Left(), p->Top() + (p->Height() - h) / 2 - 1, p->Width(), h + 6)));
      b->setObjectName(QStringLiteral("B%1").arg(button->ButtonID()));
      b->setText(button->GetLabelLocalizeStrings() ? button->GetLabelLocalizeStrings()->GetUIString(UserLanguage)
                                                   : QString());
      b->setEnabled(FInEditMode);
      // In a dialog an auto-default button would be pressed by the Enter key while the user is
      // typing in a field.
      b->setAutoDefault(false);
      QuarloConnect(b, &QPushButton::clicked, this, [this, b] { MaskButtonClick(b); });
      b->setProperty("QuarloMaskItem", QVariant::fromValue<void*>(button));
    }
  }
  // Fields the structure lacks stand as raised frames.
  for (TG_Quarlo* q : items)
    if (auto* e = QuarloDynCast<TGClass_MaskItem_Edit>(q))
      if (!e->EditFieldDef && e->GetPosition()) {
        // The frame is one unit higher than the item at the top and at the bottom; the widening is
        // done before scaling and so grows with it.
        const TGClass_MaskItem_Position* p = e->GetPosition();
        CreateBevel(page, ScaledRect(QRect(p->Left(), p->Top() - 1, p->Width(), p->Height() + 2)), false, 2);
      }
}

// Chooses the control class from the item's validation type. The item must have an EditFieldDef,
// and the caller must accept null, which is returned for types without a control. The new control
// belongs to the page.
QWidget* TQuarloMaskEditor::CreateFieldControl(TGClass_MaskItem_Edit* AItem, TQuarloTabSheet* APage) {
  TGClass_FieldDef* field = AItem->EditFieldDef;
  // Options are prepared on first need and then stay with the field. They may still be missing
  // afterwards, which is why the cases below test the pointer before using it.
  if (!field->ValidateOptions) EditTableStructure()->PrepareFieldValidationOptions(field);
  const TGClass_FieldValidate* options = field->ValidateOptions.get();
  switch (AItem->GetValidationType()) {
    case VNoV:
      if (AItem->Multiline()) {
        auto* memo = new TQuarloMemo(APage);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        return memo;
      } else {
        auto* e = new TQuarloPxTextEdit(APage);
        e->SetEditOnce(field->EditOnce);
        return e;
      }
    case VPxPV:
      // A picture field whose options name a date or a date with time gets the calendar edit;
      // other picture fields get a mask edit that enforces the picture while typing.
      if (options && (options->ValidateType() == VPxDate || options->ValidateType() == VPxDateTime)) {
        auto* d = new TQuarloDateEdit(APage);
        if (options->ValidateType() == VPxDateTime) d->AsDateTime();
        // The drop-down button is hidden: F2 opens the calendar.
        for (QAction* a : d->actions()) a->setVisible(false);
        return d;
      } else {
        auto* m = new TQuarloCxMaskEdit(APage);
        if (options) m->SetEditMask(options->ValidatePicture());
        return m;
      }
    case VRangeV: {
      auto* n = new TQuarloNumericEdit(APage);
      n->DefineIntegerInput();
      return n;
    }
    case VStrLV:
      return new TQuarloPxTextEdit(APage);
    case VRealV: {
      auto* n = new TQuarloNumericEdit(APage);
      // Without options a real number gets 2 decimals, no sign and no exponent.
      n->DefineFloatInput(options ? options->ValidateFloatMaxDec() : 2, options && options->ValidateFloatSigned(),
                          options && options->ValidateFloatExponent(), field->EditFullDecimals());
      return n;
    }
    case VDictV:
      // The look-up button exists only where the mask enables the item; a disabled dictionary
      // field is shown as plain text. This is settled at creation and doesn't change with the edit
      // mode.
      if (AItem->Enabled()) {
        auto* b = new TQuarloPxButtonEdit(APage);
        QuarloConnect(b, &TQuarloPxButtonEdit::ButtonClick, this, [this, b] { DictionaryButtonClick(b); });
        return b;
      }
      return new TQuarloPxTextEdit(APage);
    case VDictComboV: {
      // Typed text only where a list entry may be edited; the wheel off where the field asks.
      auto* c = new TQuarloPxComboBox(APage);
      c->setEditable(options && options->ValidateAllowLookupEdit());
      c->SetMouseWheelEnabled(!(options && options->DisableMouseWheel()));
      return c;
    }
    default:
      return nullptr;
  }
}

void TQuarloMaskEditor::CreateEditControls(int PageIndex) {
  // An editor with neither an object nor a record has nothing to edit, so its pages keep their
  // labels and frames but get no controls.
  if (!HasEditSource()) return;
  TQuarloTabSheet* page = GetQuarloPage(PageIndex);
  if (!page) return;
  for (TGClass_MaskItem_Edit* item : PageEditItems(PageIndex)) {
    QWidget* control = CreateFieldControl(item, page);
    if (!control) continue;
    SetupEditControl(item, control, page);
  }
  SpellCheckChanged();
}

// Places a new control, limits what can be typed, connects its signals and finally enters it in
// the control map. It needs an item with a position and a field definition.
void TQuarloMaskEditor::SetupEditControl(TGClass_MaskItem_Edit* AItem, QWidget* AControl, TQuarloTabSheet* APage) {
  Q_UNUSED(APage);
  AControl->setGeometry(ScaledRect(AItem->GetPosition()->UnscaledBounds()));
  AControl->setFont(font());
  const TGClass_FieldValidate* options = AItem->EditFieldDef->ValidateOptions.get();
  QLineEdit* line = LineEditOf(AControl);
  auto* memoEdit = qobject_cast<TQuarloMemo*>(AControl);
  // Picture fields get no length limit here. For a joined item the limit comes from
  // JoinedMemoLength, for others from the field's own options; 0 means that no limit is set.
  if (AItem->GetValidationType() != VPxPV && (line || memoEdit)) {
    int maxLength = 0;
    if (AItem->JoinFields())
      maxLength = EditTableStructure()->FieldDefs()->JoinedMemoLength(AItem->FieldName());
    else if (options)
      maxLength = options->ValidateMaxLength();
    if (maxLength > 0 && line) line->setMaxLength(maxLength);
    // A memo takes no more than its field holds either: what is typed beyond is cut off.
    if (maxLength > 0 && memoEdit)
      QuarloConnect(memoEdit, &QPlainTextEdit::textChanged, memoEdit, [memoEdit, maxLength] {
        const QString text = memoEdit->toPlainText();
        // setPlainText below raises textChanged again. The second call finds the text short enough
        // and ends here, which stops the recursion.
        if (text.size() <= maxLength) return;
        QTextCursor cursor = memoEdit->textCursor();
        // setPlainText moves the cursor to the start, so the place is noted first and held within
        // the new length. With a limit of 5, "abcdefg" and the cursor at 7 become "abcde" with the
        // cursor at 5.
        const int at = std::min(cursor.position(), maxLength);
        memoEdit->setPlainText(text.left(maxLength));
        cursor = memoEdit->textCursor();
        cursor.setPosition(at);
        memoEdit->setTextCursor(cursor);
      });
  }
  if (options && line) {
    if (auto* mask = qobject_cast<TQuarloCxMaskEdit*>(line)) {
      mask->SetCharCase(options->InputCharCase() == miechc_Uppercase   ? ecUpperCase
                        : options->InputCharCase() == miechc_Lowercase ? ecLowerCase
                                                                       : ecNormal);
    } else if (options->InputCharCase() != miechc_Normal) {
      const bool upper = options->InputCharCase() == miechc_Uppercase;
      QuarloConnect(line, &QLineEdit::textEdited, line, [line, upper](const QString& s) {
        const QString c = upper ? s.toUpper() : s.toLower();
        // setText doesn't raise textEdited, so the conversion can't call itself. It is made only
        // when the text differs, because setText also moves the cursor and clears the undo
        // history.
        if (c != s) {
          const int pos = line->cursorPosition();
          line->setText(c);
          line->setCursorPosition(pos);
        }
      });
    }
    line->setReadOnly(options->ValidateFieldIsReadOnly());
  } else if (auto* memo = qobject_cast<TQuarloMemo*>(AControl)) {
    if (options) memo->setReadOnly(options->ValidateFieldIsReadOnly());
    // A memo takes the field's letter case too.
    if (options && options->InputCharCase() != miechc_Normal) {
      const bool upper = options->InputCharCase() == miechc_Uppercase;
      QuarloConnect(memo, &QPlainTextEdit::textChanged, memo, [memo, upper] {
        const QString text = memo->toPlainText();
        const QString cased = upper ? text.toUpper() : text.toLower();
        // This ends the recursion as well: setPlainText raises textChanged once more, and by then
        // the text is already in the wanted case.
        if (cased == text) return;
        QTextCursor cursor = memo->textCursor();
        const int at = cursor.position();
        memo->setPlainText(cased);
        cursor = memo->textCursor();
        // A change of case can change the length ("ß" becomes "SS" in capitals), so the noted
        // place is held within the new text.
        cursor.setPosition(std::min(at, int(cased.size())));
        memo->setTextCursor(cursor);
      });
    }
  }
  if (!AItem->DictionaryError.isEmpty()) AControl->setToolTip(AItem->DictionaryError);
  // Events: typing, the commit and the focus come through the filter and the text signals.
  AControl->installEventFilter(this);
  if (auto* date = qobject_cast<TQuarloCxDateEdit*>(AControl)) {
    // Typed or picked from the calendar: both are the user's change.
    QuarloConnect(date, &TQuarloCxDateEdit::UserChanged, this, [this, AControl] {
      // Values written by SetControlText must not be taken for the user's input, or showing a
      // record would store it again and mark its fields as modified.
      if (FInSetDataToControls) return;
      FModifiedAfterEnter.insert(AControl);
      EditChange(AControl);
    });
  } else if (line) {
    // In an editable list the focus and the keys go to the inner line edit, which needs the filter
    // too. GetControlItem climbs from it to the list and finds the item there.
    if (line != AControl) line->installEventFilter(this);
    // textEdited is raised by typing and not by setText, so no test of FInSetDataToControls is
    // needed. The connection is made after the one for the letter case, so the stored text is the
    // converted one.
    QuarloConnect(line, &QLineEdit::textEdited, this, [this, AControl] {
      FModifiedAfterEnter.insert(AControl);
      EditChange(AControl);
    });
  }
  if (auto* combo = qobject_cast<QComboBox*>(AControl))
    QuarloConnect(combo, &QComboBox::activated, this, [this, AControl] {
      FModifiedAfterEnter.insert(AControl);
      EditChange(AControl);
    });
  if (auto* memo = qobject_cast<QPlainTextEdit*>(AControl))
    QuarloConnect(memo, &QPlainTextEdit::textChanged, this, [this, AControl] {
      // Unlike textEdited, textChanged is also raised when the program sets the text; the flag
      // tells the two apart.
      if (FInSetDataToControls) return;
      FModifiedAfterEnter.insert(AControl);
      EditChange(AControl);
    });
  // The link is kept in both directions: events arrive with a control and look up the item, while
  // refreshes start from the item. The destructor has to clear both.
  FControlItems.insert(AControl, AItem);
  AItem->EditComponent = AControl;
}

TGClass_MaskItem_Edit* TQuarloMaskEditor::GetControlItem(QWidget* AControl) const {
  // While a new mask is being chosen no control counts as having an item, so the handlers that
  // begin with this look-up do nothing.
  if (InSelectNewMask) return nullptr;
  // The climb covers inner widgets of a control, such as the line edit of a list, and ends at the
  // editor so that widgets outside it are never considered.
  for (QWidget* w = AControl; w; w = w->parentWidget()) {
    auto it = FControlItems.constFind(w);
    if (it != FControlItems.constEnd()) return it.value();
    if (w == this) break;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------
// Values between record and controls

QString TQuarloMaskEditor::GetControlText(TGClass_MaskItem_Edit* AItem, TDateTime* ADate) const {
  // ADate has three outcomes: 0 for an empty field or one that holds no date, -1 for text that
  // can't be read as a date, and otherwise the date itself. ValidateField recognises a wrong date
  // by the -1.
  if (ADate) *ADate = 0;
  QWidget* c = ItemControl(AItem);
  if (!c) return QString();
  if (auto* d = qobject_cast<TQuarloCxDateEdit*>(c)) {
    QString text = d->text();
    if (text.trimmed().isEmpty()) return QString();
    const TDateTime date = d->QuarloDate();
    if (ADate) *ADate = date == 0 ? -1 : date;
    return text;
  }
  // An untouched picture still shows its fixed characters; IsEmpty turns that into an empty text,
  // so that they don't reach the record as content. The special edits are tested before QLineEdit,
  // whose plain text() would hide such differences.
  if (auto* m = qobject_cast<TQuarloCxMaskEdit*>(c)) return m->IsEmpty() ? QString() : m->text();
  if (auto* memo = qobject_cast<QPlainTextEdit*>(c)) return memo->toPlainText();
  if (auto* combo = qobject_cast<QComboBox*>(c)) return combo->currentText();
  if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text();
  return QString();
}

void TQuarloMaskEditor::SetControlText(TGClass_MaskItem_Edit* AItem, const QString& AText) {
  QWidget* c = ItemControl(AItem);
  if (!c) return;
  // The change signals raised by the calls below find the flag set and leave the record alone.
  TFlagGuard guard(FInSetDataToControls);
  if (auto* memo = qobject_cast<QPlainTextEdit*>(c)) {
    // An equal text isn't set again, as that would move the cursor and discard the memo's undo
    // history.
    if (memo->toPlainText() != AText) memo->setPlainText(AText);
  } else if (auto* combo = qobject_cast<QComboBox*>(c)) {
    combo->setCurrentText(AText);
  } else if (auto* e = qobject_cast<QLineEdit*>(c)) {
    e->setText(AText);
  }
}

QString TQuarloMaskEditor::GetFieldContent(const QString& FieldName) const {
  // General data is read from the object and not from the record in the editor's table, which is a
  // copy built for editing.
  if (EdType == MSKEdGeneralData && QuarloObject) return QuarloObject->GENDATA_GetFieldContent(FieldName);
  int index = -1;
  TGClass_Record* r = CurrentRecord();
  if (!r || !FindFieldIndex(FieldName, index)) return QString();
  return r->GetValue(index);
}

// Brings the current record onto the pages. The lists are filled before the values are set,
// because a list that can't be edited accepts a text only if it already has that entry. States,
// focus, labels and preview follow once the values are in place.
void TQuarloMaskEditor::ShowData(bool WithSetFocus) {
  {
    TFlagGuard guard(FInSetDataToControls);
    RefillDictionaryCombos();
    DataToControls();
    UpdateRadioStates();
  }
  UpdateControlStates();
  if (WithSetFocus) FocusFirstEditEntry();
  RefreshVarLabels(-1);
  DoLayerPreview();
  if (OnFocusedRecordChanged) OnFocusedRecordChanged(this, DataTable(), CurrentRecord(), -1);
}

void TQuarloMaskEditor::DataToControls() {
  TGClass_Record* r = CurrentRecord();
  TGClass_Table* table = DataTable();
  if (!r || !table) return;
  for (int p = 0; p < MaskPageCount(); ++p)
    for (TGClass_MaskItem_Edit* item : PageEditItems(p)) {
      int index = -1;
      if (FindFieldIndex(item->FieldName(), index)) SetControlText(item, table->Edit_ContentToDisplayControl(r, index));
    }
}

// A field has two text forms: the display form while it is at rest and the edit form while it has
// the focus. An unchanged text isn't set again, which keeps the cursor and the selection.
void TQuarloMaskEditor::RefreshControl(TGClass_MaskItem_Edit* AItem, bool DisplayForm) {
  TGClass_Record* r = CurrentRecord();
  TGClass_Table* table = DataTable();
  int index = -1;
  if (!r || !table || !AItem || !FindFieldIndex(AItem->FieldName(), index)) return;
  const QString text =
      DisplayForm ? table->Edit_ContentToDisplayControl(r, index) : table->Edit_ContentToEditControl(r, index);
  if (GetControlText(AItem) != text) SetControlText(AItem, text);
}

void TQuarloMaskEditor::RefreshItemDisplay(TGClass_MaskItem_Edit* AItem) {
  TGClass_Record* r = CurrentRecord();
  TGClass_Table* table = DataTable();
  int index = -1;
  if (!r || !table || !FindFieldIndex(AItem->FieldName(), index)) return;
  SetControlText(AItem, table->Edit_ContentToDisplayControl(r, index));
}

// Rewrites the controls of one field on all pages but PageToSkip; -1 skips none. A field may
// appear several times in a mask, and the first item found is returned, or null when no control
// shows it.
TGClass_MaskItem_Edit* TQuarloMaskEditor::RefreshFieldControls(const QString& FieldName, int PageToSkip) {
  TGClass_Record* r = CurrentRecord();
  if (!r) return nullptr;
  TGClass_MaskItem_Edit* first = nullptr;
  TFlagGuard guard(FInSetDataToControls);
  for (int p = 0; p < MaskPageCount(); ++p) {
    if (p == PageToSkip) continue;
    for (TGClass_MaskItem_Edit* item : PageEditItems(p))
      if (SameText(item->FieldName(), FieldName)) {
        if (!first) first = item;
        RefreshItemDisplay(item);
      }
  }
  return first;
}

void TQuarloMaskEditor::RefreshFieldIdControls(const TGClass_IDList* AList) {
  TGClass_TableStructure* s = EditTableStructure();
  if (!AList || !s) return;
  for (int i = 0; i < AList->Count(); ++i) {
    // The identifiers in the list are field positions in the structure; those outside it are
    // passed over.
    const int index = int(AList->GetID(i));
    if (index >= 0 && index < s->FieldDefs()->Count())
      RefreshFieldControls(s->FieldDefs()->Field(index)->Field_Name(), -1);
  }
}

void TQuarloMaskEditor::EditEnter(QWidget* AControl) {
  FCurrentShortHlp.clear();
  // Typing that was refused (the focus came back to the field) stays as the user left it.
  const bool refused = FModifiedAfterEnter.contains(AControl);
  FModifiedAfterEnter.remove(AControl);
  if (TGClass_MaskItem_Edit* item = GetControlItem(AControl)) {
    // On entry the display form gives way to the edit form, so the user changes the text the
    // record really takes.
    if (!refused) RefreshControl(item, false);
    if (item->GetShortHelpLocalizeStrings())
      FCurrentShortHlp = item->GetShortHelpLocalizeStrings()->GetUIString(UserLanguage);
  }
  if (OnStatusBarChange) OnStatusBarChange(this);
  UpdateButtonStates();
}

void TQuarloMaskEditor::EditChange(QWidget* AControl) {
  if (FInSetDataToControls) return;
  // Each change is stored at once, so the record follows the typing. The true marks it as
  // unfinished, which holds back the follow-ups that wait for the commit.
  if (TGClass_MaskItem_Edit* item = GetControlItem(AControl)) StoreControlValue(item, true);
  DoLayerPreview();
}

void TQuarloMaskEditor::EditValueChanged(QWidget* AControl) {
  if (FInSetDataToControls) return;
  TGClass_MaskItem_Edit* item = GetControlItem(AControl);
  if (!item) return;
  // The commit stores first and refreshes after, so the control shows the display form of what the
  // record accepted. The mark is removed last, when control and record agree again.
  StoreControlValue(item, false);
  RefreshControl(item, true);
  FModifiedAfterEnter.remove(AControl);
}

bool TQuarloMaskEditor::ControlValueChanged(QWidget* AControl) {
  if (FModifiedAfterEnter.contains(AControl)) return true;
  TGClass_MaskItem_Edit* item = GetControlItem(AControl);
  TGClass_Record* r = CurrentRecord();
  TGClass_Table* table = DataTable();
  int index = -1;
  if (!item || !r || !table || !FindFieldIndex(item->FieldName(), index)) return false;
  // A value set without typing (a calendar pick) shows as a text the record does not hold.
  const QString text = GetControlText(item);
  // The text is compared with both forms because the control may hold either one, depending on
  // whether it was entered. Only a text that matches neither counts as changed.
  return text != table->Edit_ContentToEditControl(r, index) && text != table->Edit_ContentToDisplayControl(r, index);
}

void TQuarloMaskEditor::PostEditValue(QWidget* AControl) {
  if (!AControl || !GetControlItem(AControl)) return;
  // A refused value isn't committed. EditValidate has then already marked the field and, outside
  // the message pause, told the user.
  if (!EditValidate(AControl)) return;
  // Only a changed value is committed: passing through a field runs its follow-ups no second time.
  if (ControlValueChanged(AControl)) EditValueChanged(AControl);
}

// Moves a control's text into the record and passes the change on to the object and to other
// controls of the same field. Typing is true for a keystroke and false for a commit. Fields that
// can't be edited are left before anything is written.
void TQuarloMaskEditor::StoreControlValue(TGClass_MaskItem_Edit* AItem, bool Typing) {
  TGClass_Record* r = CurrentRecord();
  TGClass_Table* table = DataTable();
  int index = -1;
  if (!r || !table || !CanEditItem(AItem, r) || !FindFieldIndex(AItem->FieldName(), index)) return;
  TDateTime date = 0;
  const QString text = GetControlText(AItem, &date);
  TQuarloPtr<TGClass_IDList> changed = TGClass_IDList::CreateRoot();
  if (table->Edit_ContentFromControl(r, index, text, date, changed.get())) {
    // In general data the record is a copy, so the fields that changed are written back to the
    // object, to which the list in changed names them.
    if (EdType == MSKEdGeneralData && QuarloObject) QuarloObject->GENDATA_UpdateRecord(r, table, changed.get());
    if (EdType == MSKEdWellGeneralData && QuarloObject && QuarloObject->WELL_HasVersions()) {
      int intv = -1;
      if (FindFieldIndex(QStringLiteral("INTV"), intv)) QuarloObject->WELL_UpdateDataFromVersion(r->GetValueInt(intv), 3);
    }
    // The current page is skipped: rewriting the field the user is typing in would replace the
    // text with its display form and move the cursor.
    RefreshFieldControls(AItem->FieldName(), currentIndex());
  }
  if (QuarloObject && QuarloObject->RUNTIME_LocEditSABIS() &&
      (SameText(AItem->FieldName(), u"XCOORD") || SameText(AItem->FieldName(), u"YCOORD"))) {
    const QString d = CurrentStructureDescriptor();
    if (SameText(d, u"SABISGEO") || SameText(d, u"GSANHA")) {
      double x2 = 0, y2 = 0;
      // Both coordinates are read before either is written, since a strip change computes the new
      // easting and northing from the old pair together.
      if (ConvertStripCoordinates(QuarloObject->GENDATA_GetX(), QuarloObject->GENDATA_GetY(), x2, y2)) {
        QuarloObject->GENDATA_SetFieldContentReal(QStringLiteral("XCOORD"), x2, true);
        QuarloObject->GENDATA_SetFieldContentReal(QStringLiteral("YCOORD"), y2, true);
      }
    }
  }
  FieldValueChanged(AItem, Typing);
}

// Runs what follows from a changed field: calculated fields, refreshed lists, a message and the
// owner's events. A commit always asks for this; a keystroke does so only where the field's
// options demand an immediate reaction.
void TQuarloMaskEditor::FieldValueChanged(TGClass_MaskItem_Edit* AItem, bool Typing) {
  int index = -1;
  if (!AItem || !FindFieldIndex(AItem->FieldName(), index)) return;
  TGClass_FieldDef* field = EditTableStructure()->FieldDefs()->Field(index);
  const bool immediate = field->ValidateOptions && field->ValidateOptions->ValidateImmediateChangeEvent();
  if (immediate || !Typing) {
    TGClass_Record* r = CurrentRecord();
    // A record not marked as updated has no change to follow up, and default values are edited
    // without consequences.
    if (FEditGeneralDefaults || !r || r->RecordState() != trst_update) return;
    TGClass_Table* table = DataTable();
    TQuarloPtr<TGClass_IDList> calculated = TGClass_IDList::CreateRoot();
    TQuarloPtr<TGClass_IDList> refresh = TGClass_IDList::CreateRoot();
    QString message;
    // The two lists are filled step by step: calculated by the table, then both by the object and
    // the owner. They are used only after the last of them has spoken, so each may add to what the
    // earlier ones found.
    table->Edit_FieldContentChanged(r, index, *calculated);
    // The object's own consequences of the change, then the owner's, which may add to both.
    if (QuarloObject) QuarloObject->Edit_FieldContentChanged(table, r, index, calculated.get(), refresh.get(), message);
    if (OnFieldContentChanged) OnFieldContentChanged(this, table, r, index, calculated.get(), refresh.get(), message);
    if (calculated->Count() > 0) {
      // Calculated values go back to the object before the controls are refreshed, so that both
      // show the same state.
      if (EdType == MSKEdGeneralData && QuarloObject) QuarloObject->GENDATA_UpdateRecord(r, table, calculated.get());
      RefreshFieldIdControls(calculated.get());
    }
    for (int i = 0; i < refresh->Count(); ++i) RefillDictionaryCombosOfField(int(refresh->GetID(i)));
    if (!message.isEmpty()) ShowMessageText(message, ResStr(3876), mtInformation);
    if (!Typing && OnImmediateContentChanged) OnImmediateContentChanged(this, table, r);
    UpdateControlStates();
  }
  RefreshVarLabels(Typing ? currentIndex() : -1);
}

void TQuarloMaskEditor::FieldValueChangedByName(const QString& FieldName) {
  for (int p = 0; p < MaskPageCount(); ++p)
    for (TGClass_MaskItem_Edit* item : PageEditItems(p))
      if (ItemControl(item) && SameText(item->FieldName(), FieldName)) {
        // The follow-ups belong to the field and not to a control, so one run for the first item
        // with a control is enough even if the mask shows the field more than once.
        FieldValueChanged(item, false);
        return;
      }
}

void TQuarloMaskEditor::SetFieldContent(const QString& FieldName, const QString& Value) {
  TGClass_Record* r = CurrentRecord();
  int index = -1;
  // General data exists twice, in the object and in the editor's record, and both are written so
  // that later reads from either agree.
  if (EdType == MSKEdGeneralData) {
    if (QuarloObject) QuarloObject->GENDATA_SetFieldContent(FieldName, Value, true, false);
    if (r && FindFieldIndex(FieldName, index)) {
      r->SetValue(index, Value);
      r->SetRecordState(trst_update);
    }
    return;
  }
  if (!r || !FindFieldIndex(FieldName, index)) return;
  // An equal value leaves the record untouched; otherwise a mere refresh would mark it as updated
  // and start checks and warnings meant for changed records.
  if (r->GetValue(index) == Value) return;
  r->SetValue(index, Value);
  r->SetRecordState(trst_update);
}

// Sets a value from outside and shows it in the controls of the field. It does not run the
// follow-ups of a change; FieldValueChangedByName does that.
TGClass_MaskItem_Edit* TQuarloMaskEditor::ChangeFieldValue(const QString& FieldName, const QString& Value) {
  if (!FInEditMode || !HasEditSource()) return nullptr;
  SetFieldContent(FieldName, Value);
  return RefreshFieldControls(FieldName, -1);
}

void TQuarloMaskEditor::UpdateFieldContents(const QStringList& ARefreshList) {
  const auto nameOf = [](const QString& ALine) {
    const qsizetype eq = ALine.indexOf(u'=');
    // The name ends at the first "=", so "A=b=c" is the value "b=c" for "A". Lines without "=" or
    // with nothing before it yield an empty name and are skipped.
    return eq < 0 ? QString() : ALine.left(eq);
  };
  for (const QString& line : ARefreshList) {
    const QString name = nameOf(line);
    if (name.isEmpty()) continue;
    // The value is the list's for the name: that of the first line of the name (letter case
    // ignored), also where a later line repeats the name.
    QString value;
    for (const QString& other : ARefreshList)
      if (nameOf(other).compare(name, Qt::CaseInsensitive) == 0) {
        // With the lines "A=1" and "a=2" both passes find "A=1" first and set 1. Names that match
        // without case have equal length, so name.size() + 1 also fits the other line.
        value = other.mid(name.size() + 1);
        break;
      }
    ChangeFieldValue(name, value);
  }
}

// Finishes the editing of the current record. True means that the record was dropped because it
// was empty; false means that it is still there, whether or not something was posted.
bool TQuarloMaskEditor::PostDataEdit() {
  if (!FInEditMode) return false;
  if (QuarloObject &&
      (EdType == MSKEdLayers || (EdType == MSKEdWellGeneralData && !QuarloObject->WELL_HasVersions())) &&
      RecordCount() == FCurrentRecordIndex + 1 && MaskIsEmpty()) {
    QuarloObject->LAYERS_DeleteRecord(FTableDescriptor, FCurrentRecordIndex, ActLayerID);
    // The dropped record was the last one, so the index moves to the one before it. At 0 it stays
    // at 0.
    if (FCurrentRecordIndex > 0) --FCurrentRecordIndex;
    return true;
  }
  if (HasEditSource()) PostEditValue(GetFocusedEditControl());
  // The object fills in what follows from the posted record (a piezometer element that is a
  // measuring point gets its INVID, any other loses it).
  if (QuarloObject)
    if (TGClass_Record* record = CurrentRecord()) QuarloObject->Edit_RecordPost(DataTable(), record);
  return false;
}

// A field can be edited only if the edit mode, the mask item, the table and the object all allow
// it. The object is asked last and only with a record, as its answer may depend on the content.
bool TQuarloMaskEditor::CanEditItem(TGClass_MaskItem_Edit* AItem, TGClass_Record* ARecord) {
  int index = -1;
  if (!FInEditMode || !AItem || !AItem->Enabled() || !FindFieldIndex(AItem->FieldName(), index)) return false;
  TGClass_Table* table = DataTable();
  if (table && !table->EDIT_CanEditField(index)) return false;
  if (QuarloObject && ARecord) return QuarloObject->Edit_CanEditField(ARecord, index);
  return true;
}

void TQuarloMaskEditor::UpdateControlStates() {
  TGClass_Record* r = CurrentRecord();
  if (!r) return;
  for (int p = 0; p < MaskPageCount(); ++p)
    for (TGClass_MaskItem_Edit* item : PageEditItems(p))
      if (QWidget* c = ItemControl(item)) c->setEnabled(FInEditMode && CanEditItem(item, r));
  UpdateButtonStates();
}

void TQuarloMaskEditor::SetEditMode(bool AllowEdit, bool WithSetFocus) {
  // Without a change of mode nothing is refreshed and the focus isn't moved, even if WithSetFocus
  // is set.
  if (AllowEdit == FInEditMode) return;
  FInEditMode = AllowEdit;
  UpdateRadioStates();
  UpdateControlStates();
  if (WithSetFocus && FInEditMode) FocusFirstEditEntry();
}

bool TQuarloMaskEditor::State_EditModified() const {
  QWidget* c = GetFocusedEditControl();
  return c && FModifiedAfterEnter.contains(c);
}

void TQuarloMaskEditor::CancelDataEdit() {
  QWidget* c = GetFocusedEditControl();
  // Takes back through the control's own undo history and doesn't reload the record. Without a
  // focused control both casts give null and nothing happens.
  if (QLineEdit* e = LineEditOf(c)) e->undo();
  if (auto* memo = qobject_cast<QPlainTextEdit*>(c)) memo->undo();
}

void TQuarloMaskEditor::DoClipCmd(TMaskEditorClipCommand TheCmd) {
  if (!FInEditMode) return;
  QWidget* c = GetFocusedEditControl();
  QLineEdit* e = LineEditOf(c);
  auto* memo = qobject_cast<QPlainTextEdit*>(c);
  switch (TheCmd) {
    case mecl_Cut:
      if (e) e->cut();
      if (memo) memo->cut();
      break;
    case mecl_Copy:
      if (e) e->copy();
      if (memo) memo->copy();
      break;
    case mecl_Paste:
      if (e) e->paste();
      if (memo) memo->paste();
      break;
  }
}

void TQuarloMaskEditor::GeometryCheckDataFromEdit() {
  if (QWidget* c = GetFocusedEditControl()) {
    PostEditValue(c);
    // PostEditValue has already checked the value; the flag makes EditValidate pass while the
    // focus leaves, so the field isn't judged a second time.
    TFlagGuard skip(FSkipValidation);
    setFocus();
  }
}

void TQuarloMaskEditor::DoLayerPreview() {
  TGClass_Record* r = CurrentRecord();
  if (OnLayerPreview && r) OnLayerPreview(this, DataTable(), r, -1);
}

// ---------------------------------------------------------------------------------------
// Checks

bool TQuarloMaskEditor::ValidateField(TGClass_MaskItem_Edit* AItem, TGClass_Record* ARecord, QString& AText) {
  // Checks what the control shows, not what the record holds. The result is left in FValidInfo,
  // which all checks share and which the next one overwrites. AText returns a replacement text for
  // single dictionary fields and stays empty otherwise.
  AText.clear();
  if (!FInEditMode) return true;
  FValidInfo->Clear();
  int index = -1;
  if (!FindFieldIndex(AItem->FieldName(), index)) return true;
  TGClass_TableStructure* s = EditTableStructure();
  s->PrepareValidationInfo(index, *FValidInfo);
  TDateTime date = 0;
  QString text = GetControlText(AItem, &date);
  TGClass_FieldDef* field = s->FieldDefs()->Field(index);
  if (!field->ValidateOptions) s->PrepareFieldValidationOptions(field);
  // A date text is judged here alone: -1 from GetControlText means unreadable, everything else
  // passes. An empty date goes on to the content check below, which can still find that the field
  // is required.
  if (field->ValidateOptions && field->ValidateOptions->IsCxDateValidation() && !text.isEmpty()) {
    if (date != -1) return true;
    FValidInfo->IsValid = false;
    FValidInfo->ErrorMessage = ResStrColon(5896) + u' ' + FValidInfo->InFieldLongName + QStringLiteral("\r\n") +
                               ResStrColon(4716) + u' ' + text + QStringLiteral("\r\n\r\n") +
                               ResStrFmt(1645, {text});
    return false;
  }
  // A number field's edit asks its settings whether the text is a number of its kind.
  if (auto* number = qobject_cast<TQuarloCxNumericEdit*>(ItemControl(AItem));
      number && !number->ActiveProperties().IsDisplayValueValid(text)) {
    FValidInfo->IsValid = false;
    FValidInfo->ErrorMessage = ResStrColon(5896) + u' ' + FValidInfo->InFieldLongName + QStringLiteral("\r\n") +
                               ResStrColon(4716) + u' ' + text + QStringLiteral("\r\n\r\n") +
                               ResStrFmt(30043, {text});
    return false;
  }
  // The check gets a copy that it may rewrite, for instance into the form the dictionary uses; the
  // control changes only if the caller applies AText.
  QString content = text;
  DataTable()->Edit_ValidateFieldContent(ARecord, *FValidInfo, content);
  const TVAL_InpFldType input = field->DictionaryInputType();
  if (FValidInfo->IsValid && (input == TVQK_Single || input == TVQK_SingleNorm) && !content.isEmpty()) AText = content;
  return FValidInfo->IsValid;
}

// Stops at the first failing field and notes its page and place for ShowErrorFieldAndMsg. The loop
// runs over PageItems and not PageEditItems, because the place must count the labels and frames as
// well.
bool TQuarloMaskEditor::ValidatePage(int PageIndex, TGClass_Record* ARecord) {
  FValidInfo->Clear();
  TGClass_MaskPage* page = MaskPage(PageIndex);
  if (!FInEditMode || !page || !page->MaskPageAvail) return true;
  const QList<TG_Quarlo*> items = PageItems(PageIndex);
  for (int i = 0; i < items.size(); ++i) {
    auto* item = QuarloDynCast<TGClass_MaskItem_Edit>(items[i]);
    if (!item || !item->EditFieldDef || !ItemControl(item) || !CanEditItem(item, ARecord)) continue;
    QString text;
    if (!ValidateField(item, ARecord, text)) {
      FValidInfo->MaskPageIdx = PageIndex;
      FValidInfo->MaskEntryIdx = i;
      return false;
    }
  }
  return true;
}

// Checks the record as a whole in three steps: the table's rules, the object's rules and the
// owner's event. Each step runs only if the one before found no error, so FValidInfo describes the
// first failure.
bool TQuarloMaskEditor::ValidateRecord(TGClass_Record* ARecord) {
  FValidInfo->Clear();
  TQuarloPtr<TGClass_IDList> fields = TGClass_IDList::CreateRoot();
  for (int p = 0; p < MaskPageCount(); ++p)
    for (TGClass_MaskItem_Edit* item : PageEditItems(p)) {
      QWidget* c = ItemControl(item);
      int index = -1;
      // Fields behind disabled or missing controls stay out, so the user isn't held up by
      // something that can't be corrected here. A field shown twice is entered once.
      if (c && c->isEnabled() && FindFieldIndex(item->FieldName(), index) && !fields->HasID(quint32(index)))
        fields->AddID(quint32(index));
    }
  TGClass_Table* table = DataTable();
  table->EDIT_ValidateStaticRecordContent(ARecord, *fields, *FValidInfo);
  // A record of a loaded object also passes the object's content rules.
  if (FValidInfo->IsValid && QuarloObject) {
    FValidInfo->Clear();
    QuarloObject->Edit_ValidateRecordContent(table, ARecord, fields.get(), *FValidInfo);
  }
  if (FValidInfo->IsValid) {
    if (!OnRecordValidate) return true;
    // The info is cleared before each further step, so that nothing from the step before is
    // reported along with a new error.
    FValidInfo->Clear();
    OnRecordValidate(this, table, ARecord, fields.get(), *FValidInfo);
    if (FValidInfo->IsValid) return true;
  }
  // The page and item of the failing field: its first enabled control, else page 0.
  FValidInfo->MaskPageIdx = 0;
  // With -1 as the place ShowErrorFieldAndMsg goes to the first editable item; this remains when
  // the error names no field or its field has no suitable control.
  FValidInfo->MaskEntryIdx = -1;
  TGClass_TableStructure* s = EditTableStructure();
  if (FValidInfo->InFieldIndex >= 0 && FValidInfo->InFieldIndex < s->FieldDefs()->Count()) {
    TGClass_MaskItem_Edit* item = nullptr;
    int page = 0, index = 0;
    if (FindEditItem(s->FieldDefs()->Field(FValidInfo->InFieldIndex)->Field_Name(), true, item, page, index)) {
      FValidInfo->MaskPageIdx = page;
      FValidInfo->MaskEntryIdx = index;
    }
  }
  return false;
}

bool TQuarloMaskEditor::ValidateAllPages() {
  TGClass_Record* r = CurrentRecord();
  if (!FInEditMode || !r) return true;
  const int active = currentIndex();
  // The visible page is checked first, so an error there is shown without changing the page. The
  // record's own rules come last, after the single fields are known to be valid.
  if (!ValidatePage(active, r)) return false;
  for (int p = 0; p < MaskPageCount(); ++p)
    if (p != active && !ValidatePage(p, r)) return false;
  return ValidateRecord(r);
}

bool TQuarloMaskEditor::HasSyntaxMsg() {
  if (!FInEditMode) return false;
  // The focused field hasn't been left yet, so its text is committed first; otherwise the record
  // rules would judge the older value.
  if (TGClass_MaskItem_Edit* focused = GetFocusedItem()) StoreControlValue(focused, false);
  if (EdType == MSKEdLayers && MaskIsEmpty()) {
    // An empty layer is allowed at the end of the list, where PostDataEdit drops it. With 3
    // records, index 2 passes and index 1 is reported, because it would leave a gap.
    if (FCurrentRecordIndex >= RecordCount() - 1) return false;
    FValidInfo->MaskPageIdx = currentIndex();
    FValidInfo->MaskEntryIdx = -1;
    FValidInfo->ErrorStart = FValidInfo->ErrorLength = 0;
    FValidInfo->InLayerValidType = rt_standard;
    FValidInfo->ErrorMessage = ResStr(1858);
    return true;
  }
  if (quint8(EdType) > 7) return false;
  return !ValidateAllPages();
}

bool TQuarloMaskEditor::CheckSyntax(bool ShowOK) {
  if (!FInEditMode) return true;
  if (HasSyntaxMsg()) {
    ShowErrorFieldAndMsg();
    return false;
  }
  // With ShowOK the warnings are asked for even if the record wasn't changed, and the confirmation
  // appears only if none was shown. Without ShowOK an unchanged record is passed over silently.
  if (!ShowEditorWarnings(!ShowOK) && ShowOK) ShowMessageRes(1642, 1635, mtInformation);
  return true;
}

// Leads the user to the failure described in FValidInfo: page, field, selection and then the
// message. A check must have filled in the info directly before, as page and place are taken from
// there.
void TQuarloMaskEditor::ShowErrorFieldAndMsg() {
  const int pageIndex = FValidInfo->MaskPageIdx;
  if (pageIndex != currentIndex() && pageIndex >= 0 && pageIndex < count()) {
    // Changing to the failing page must not validate the page being left, which could raise a
    // second message from within the first.
    TFlagGuard skip(FSkipValidation);
    setCurrentIndex(pageIndex);
  }
  TGClass_MaskItem_Edit* item = nullptr;
  const QList<TG_Quarlo*> items = PageItems(currentIndex());
  // -1 says that the failure belongs to no particular field; the first editable one then takes the
  // focus.
  if (FValidInfo->MaskEntryIdx == -1) {
    item = GetFirstEditableItem();
  } else {
    if (FValidInfo->MaskEntryIdx < 0 || FValidInfo->MaskEntryIdx >= items.size()) return;
    item = QuarloDynCast<TGClass_MaskItem_Edit>(items[FValidInfo->MaskEntryIdx]);
  }
  QWidget* c = item ? ItemControl(item) : nullptr;
  if (!c) return;
  if (c->isVisibleTo(this) && c->isEnabled()) {
    {
      TFlagGuard skip(FSkipValidation);
      c->setFocus();
    }
    // The failing part is selected before the box opens, so the next keystroke after closing it
    // replaces that part.
    if (QLineEdit* e = LineEditOf(c)) e->setSelection(FValidInfo->ErrorStart, FValidInfo->ErrorLength);
  }
  if (FValidInfo->InLayerValidType != rt_standard) {
    // Layer code errors have a display of their own. The plain message box is used for them only
    // if that display reports that it showed nothing.
    if (!ShowLayerCodeError(*FValidInfo)) ShowMessageText(FValidInfo->ErrorMessage, ResStr(1635), mtError);
  }
  if (FValidInfo->InLayerValidType == rt_standard) {
    ShowMessageText(FValidInfo->ErrorMessage, ResStr(1635), mtError);
  }
  // Closing the message moves the focus, which can start another check of the same field. For the
  // length of the pause EditValidate still refuses the value but shows no further box.
  StartMessagePause();
}

void TQuarloMaskEditor::StartMessagePause() {
  if (!FSyntaxMessageTimer) {
    FSyntaxMessageTimer = new QTimer(this);
    FSyntaxMessageTimer->setSingleShot(true);
    QuarloConnect(FSyntaxMessageTimer, &QTimer::timeout, this, &TQuarloMaskEditor::SyntaxMessageTimerDone);
  }
  // Starting a running timer sets it back, so the pause lasts 500 milliseconds from the latest
  // message.
  FSyntaxMessageTimer->start(500);
}

void TQuarloMaskEditor::SyntaxMessageTimerDone() {
  // The timer is in the middle of sending its signal when this runs, so it is deleted later from
  // the event loop. The pointer is cleared at once, and the next message creates a new timer.
  if (FSyntaxMessageTimer) FSyntaxMessageTimer->deleteLater();
  FSyntaxMessageTimer = nullptr;
}

bool TQuarloMaskEditor::ShowEditorWarnings(bool AOnlyUpdatedRecord) {
  TGClass_Record* r = CurrentRecord();
  // Warnings come only from the owner's event. Unlike errors they never block: the return value
  // just says whether a box was shown.
  if (!OnRecordWarning || !r || (AOnlyUpdatedRecord && r->RecordState() != trst_update)) return false;
  FValidInfo->Clear();
  OnRecordWarning(this, DataTable(), r, *FValidInfo);
  if (FValidInfo->IsValid) return false;
  ShowMessageText(FValidInfo->ErrorMessage, ResStr(1635), mtWarning);
  return true;
}

// Checks one control as the focus or a commit leaves it. True also stands for "nothing to check":
// validation switched off, no item, or no record.
bool TQuarloMaskEditor::EditValidate(QWidget* AControl) {
  TGClass_MaskItem_Edit* item = GetControlItem(AControl);
  TGClass_Record* r = CurrentRecord();
  if (FSkipValidation || !item || !r) return true;
  QString text;
  if (ValidateField(item, r, text)) {
    if (!text.isEmpty()) {
      const TVAL_InpFldType input = item->EditFieldDef->DictionaryInputType();
      // A single dictionary entry is replaced by the form the check returned, and the control then
      // differs from the typed text before the value is committed.
      if (input == TVQK_Single || input == TVQK_SingleNorm) SetControlText(item, text);
    }
    return true;
  }
  const QList<TG_Quarlo*> items = PageItems(currentIndex());
  // ValidateField doesn't know where the item stands, so page and place are added here before the
  // message reads them.
  FValidInfo->MaskEntryIdx = int(items.indexOf(item));
  FValidInfo->MaskPageIdx = currentIndex();
  // One message per failure: within the pause after a message no second box appears.
  if (!MessagePauseRunning()) ShowErrorFieldAndMsg();
  return false;
}

bool TQuarloMaskEditor::PageChanging() {
  if (FInCreateTabs || FSkipValidation || !FInEditMode) return true;
  // While this guard lives, required fields may be empty, so the user can look at other pages
  // before filling them in. ValidateAllPages runs without it and reports them.
  TPageChangeValidation scope;
  TGClass_Record* r = CurrentRecord();
  if (!r) return true;
  return ValidatePage(FActivePage, r);
}

bool TQuarloMaskEditor::ValidateFocusedField() {
  TGClass_MaskItem_Edit* item = GetFocusedItem();
  TGClass_Record* r = CurrentRecord();
  if (!FInEditMode || !item || !r) return true;
  QString text;
  if (ValidateField(item, r, text)) {
    // Stores the value as a commit, so the follow-ups of the field run here as well. A failure is
    // shown without regard to the message pause, as this check is asked for directly and not
    // raised by a change of focus.
    StoreControlValue(item, false);
    return true;
  }
  FValidInfo->MaskEntryIdx = int(PageItems(currentIndex()).indexOf(item));
  FValidInfo->MaskPageIdx = currentIndex();
  ShowErrorFieldAndMsg();
  return false;
}

// Called back by the table during its checks, through the hook set in CreateEditTable, to add what
// the table can't know: the borders of the layer, whether it is a sub-layer, and the dictionary
// restriction of the field. Outside the layer mode both borders are 0.
void TQuarloMaskEditor::GetExtendedValidationInfo(TGClass_Table* ATable, TGClass_Record* ARecord,
                                                  TTG_ValidInfo& AInfo) {
  Q_UNUSED(ATable);
  TGClass_Record* r = CurrentRecord();
  AInfo.InLayerTop = AInfo.InLayerBottom = 0;
  if (EdType == MSKEdLayers && QuarloObject && r)
    QuarloObject->LAYERS_GetLayerBegEnd(FTableDescriptor, r, AInfo.InLayerTop, AInfo.InLayerBottom);
  AInfo.InLayerSubLayer = ActLayerID != -1;
  if (QuarloObject && ARecord)
    QuarloObject->Edit_GetDictionaryRestriction(ARecord, AInfo.InFieldIndex, UGLClassData,
                                                *AInfo.InFieldDictionaryRestriction);
}
