#include "objecttypes/TG_Mask.h"

#include "base/EXT_INIT.h"
#include "base/ProcessState.h"
#include "base/Quarlo.Text.h"
#include "base/SignRecords.h"
#include "base/SysFormat.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "legacy/Quarlo.LegacyMasks.h"
#include "objecttypes/TG_MaskFormat.h"
#include "tables/TG_FieldDefs.h"

// ---------------------------------------------------------------------------------------
// Settings

namespace {

struct TMaskSettings {
  qint32 EditDimension = 0;
  std::optional<qint32> Dpi;
  QString UnitSystemName;
};

TMaskSettings& Settings() {
  static TMaskSettings settings;
  return settings;
}

const bool kReset = RegisterProcessStateReset("objecttypes/TG_Mask", [] { Settings() = {}; });

// The registration's class (936): the language of a mask comes from there.
constexpr int kInputMaskRegistrationClassID = 936;

void NoClipboard(TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo.ClipboardInfo = TClipInsertOptions();
  ClipboardInfo.ClassChangeMsg = 0;
  ClipboardInfo.ItemsChangeMsg = 0;
}

qint32 ScaledBy(qint32 AValue, double AFactor) { return qint32(Round(AValue * AFactor)); }

bool IsUnboundFieldName(const QString& AName) { return SameText(AName, u"LOCID") || SameText(AName, u"RECID"); }

}  // namespace

qint32 MaskEditDimension() {
  (void)kReset;
  return Settings().EditDimension;
}
void SetMaskEditDimension(qint32 AValue) { Settings().EditDimension = AValue; }
void ReadMaskEditDimension() {
  Settings().EditDimension =
      RegReadInteger(QStringLiteral("ChildWindows\\LOCEDIT"), QStringLiteral("EditOptions"),
                     QStringLiteral("EditDimension"), 0);
}
qint32 MaskScreenDpi() { return Settings().Dpi ? *Settings().Dpi : AppliedDpi(); }
void SetMaskScreenDpi(std::optional<qint32> ADpi) { Settings().Dpi = ADpi; }
QString CurrentUnitSystemName() { return Settings().UnitSystemName; }
void SetCurrentUnitSystemName(const QString& AName) { Settings().UnitSystemName = AName; }

// ---------------------------------------------------------------------------------------
// Position

void TGClass_MaskItem_Position::SetBounds(qint32 ALeft, qint32 ATop, qint32 AWidth, qint32 AHeight) {
  SetLeft(qint16(ALeft));
  SetTop(qint16(ATop));
  SetWidth(qint16(AWidth));
  SetHeight(qint16(AHeight));
}

QRect TGClass_MaskItem_Position::UnscaledBounds() const {
  // QRect keeps its members as given: x, y and the width and height.
  return QRect(Left(), Top(), Width(), Height());
}

QRect TGClass_MaskItem_Position::Bounds(bool Scaled) const {
  QRect r = UnscaledBounds();
  CheckScaleBounds(r, Scaled);
  return r;
}

void TGClass_MaskItem_Position::CheckScaleBounds(QRect& ScaleBound, bool Scaled) {
  qint32 m[4] = {ScaleBound.x(), ScaleBound.y(), ScaleBound.width(), ScaleBound.height()};
  if (Scaled)
    for (qint32& v : m) v = ScaledBy(v, MaskScaleFactor);
  const double f = MaskScreenDpi() / 96.0;
  if (f != 1.0)
    for (qint32& v : m) v = ScaledBy(v, f);
  ScaleBound = QRect(m[0], m[1], m[2], m[3]);
}

QRect TGClass_MaskItem_Position::BoundsRect() const {
  // As edges: the right and bottom edges are left + width and top + height.
  return QRect(QPoint(Left(), Top()), QPoint(Left() + Width() - 1, Top() + Height() - 1));
}

QString TGClass_MaskItem_Position::GetUserClassName() { return ResStr(1256); }

void TGClass_MaskItem_Position::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboard(ClipboardInfo);
}

// ---------------------------------------------------------------------------------------
// Items

void TGClass_MaskItem_Basic::PasteKeepingPosition(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) {
  if (InsertOption != tclpo_PasteClass || !ClipClass) return;
  TQuarloPtr<TG_Quarlo> saved = Position() ? Position()->CreateCopy() : TQuarloPtr<TG_Quarlo>();
  AssignClass(ClipClass);
  if (saved && Position()) Position()->AssignClass(saved.get());
}

void TGClass_MaskItem_Label::InitProperties() {
  QuarloParent::InitProperties();
  const bool newFont = !GetChildObject(3) && !LoaderHasClass(3);
  InitDeclaredProperties();
  if (newFont && Font()) Font()->SetFontName(QStringLiteral("Tahoma"));
}

QString TGClass_MaskItem_Label::GetUserClassName() { return ResStr(1008); }
QString TGClass_MaskItem_Bevel::GetUserClassName() { return ResStr(7412); }
void TGClass_MaskItem_Bevel::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboard(ClipboardInfo);
}
QString TGClass_MaskItem_Button::GetUserClassName() { return ResStr(1743); }
QString TGClass_MaskItem_Radio::GetUserClassName() { return ResStr(1739); }

QString TGClass_MaskItem_EditValidRange::GetUserClassName() { return ResStr(2266); }
bool TGClass_MaskItem_EditValidRange::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  auto* range = QuarloDynCast<TGClass_MaskItem_EditValidRange>(AClass ? AClass : this);
  if (!range || range->Max() >= range->Min()) return true;
  ValidInfo.ErrorMessage = ResStr(QX_MaskValidatorRange);
  return false;
}

QString TGClass_MaskItem_EditValidFloat::GetUserClassName() { return ResStr(5184); }
bool TGClass_MaskItem_EditValidFloat::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  auto* f = QuarloDynCast<TGClass_MaskItem_EditValidFloat>(AClass ? AClass : this);
  if (!f || (f->MaxPreDecimals() >= f->MinPreDecimals() && f->MaxDecimals() >= f->MinDecimals())) return true;
  ValidInfo.ErrorMessage = ResStr(QX_MaskValidatorRange);
  return false;
}

QString TGClass_MaskItem_EditValidFormat::GetUserClassName() { return ResStr(3376); }
bool TGClass_MaskItem_EditValidFormat::IsSatisfiedBy(const QString& AText) const {
  return Format().isEmpty() || MaskFormatIsSatisfiedBy(EditMask(), AText);
}
bool TGClass_MaskItem_EditValidFormat::IsEmptyText(const QString& AText) const {
  return Format().isEmpty() ? AText.trimmed().isEmpty() : MaskFormatIsEmptyText(EditMask(), AText);
}

QString TGClass_MaskItem_EditValidLookup::GetUserClassName() { return ResStr(4216); }
QString TGClass_MaskItem_EditValidDictionary::GetUserClassName() { return ResStr(5832); }

QString TGClass_MaskItem_Edit::GetUserClassName() { return ResStr(1744); }

void TGClass_MaskItem_Edit::AssignRuntime(TG_Quarlo* Source) {
  TGClass_MaskItem_Basic::AssignRuntime(Source);
  if (auto* s = QuarloDynCast<TGClass_MaskItem_Edit>(Source)) EditFieldDef = s->EditFieldDef;
}

void TGClass_MaskItem_Edit::TreeViewUI_CreateChildNodes() {
  TG_Quarlo* validator = nullptr;
  switch (GetValidationType()) {
    case VPxPV:
      if (!EditFieldDef ||
          (EditFieldDef->FieldType() != quardft_Date && EditFieldDef->FieldType() != quardft_TimeStamp))
        validator = EditValidFormat();
      break;
    case VRangeV: validator = EditValidRange(); break;
    case VStrLV: validator = EditValidLookup(); break;
    case VRealV: validator = EditValidFloat(); break;
    case VDictV:
    case VDictComboV: validator = EditValidDictionary(); break;
    default: break;
  }
  for (TG_Quarlo* child : {validator, static_cast<TG_Quarlo*>(Position()),
                           static_cast<TG_Quarlo*>(ShortHelpLocalizeStrings()),
                           static_cast<TG_Quarlo*>(LongHelpLocalizeStrings())})
    if (child) TreeViewUI_AddChildClass(child);
}

void TGClass_MaskItems::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_MaskItem_Basic::StaticClass();
}

// ---------------------------------------------------------------------------------------
// Page

bool TMaskItem_Edit_Enumerator::MoveNext() {
  const TGClass_MaskItems* items = FMaskPage ? FMaskPage->GetMaskItems() : nullptr;
  if (!items) return false;
  while (++FIndex < items->Count()) {
    auto* edit = ItemAs<TGClass_MaskItem_Edit>(items, FIndex);
    if (edit && edit->EditFieldDef) return true;
  }
  return false;
}

TGClass_MaskItem_Edit* TMaskItem_Edit_Enumerator::Current() const {
  return FMaskPage ? ItemAs<TGClass_MaskItem_Edit>(FMaskPage->GetMaskItems(), FIndex) : nullptr;
}

QList<TGClass_MaskItem_Edit*> TGClass_MaskPage::BoundEditItems() const {
  QList<TGClass_MaskItem_Edit*> list;
  TMaskItem_Edit_Enumerator e = GetEnumerator();
  while (e.MoveNext()) list.append(e.Current());
  return list;
}

void TGClass_MaskPage::CreateEditInfo(const TGClass_TableStructure* CurrentStructure) {
  const TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  int enabled = 0;
  for (TGClass_MaskItem_Edit* item : ItemsOf<TGClass_MaskItem_Edit>(MaskItems())) {
    if (IsUnboundFieldName(item->FieldName())) continue;
    item->EditFieldDef = CurrentStructure && CurrentStructure->FieldDefs()
                             ? CurrentStructure->FieldDefs()->FindFieldDef(item->FieldName())
                             : nullptr;
    if (!item->EditFieldDef) continue;
    const QString dic = item->EditFieldDef->Field_Dic();
    if (item->Enabled()) {
      if (!dic.isEmpty() && !(registration && registration->CanUseDictionary(dic))) {
        if (item->GetValidationType() == VDictV)
          item->DictionaryError = registration ? registration->DatabaseLoadError(dic) : QString();
        else
          item->SetEnabled(false);
      }
      if (item->EditFieldDef->Field_Def() == QLatin1String("$%ReadOnlyAfterCreate")) item->SetEnabled(false);
    }
    item->SEPDictionary = !dic.isEmpty() && registration && registration->IsSEP3Dictionary(dic);
    if (item->Enabled()) ++enabled;
  }
  MaskPageAvail = enabled > 0;
}

void TGClass_MaskPage::PrepareValidationOptions(const TGClass_TableStructure* ACurrentStructure,
                                                TGClass_MaskItem_Edit* AMaskItem_Edit) const {
  if (!AMaskItem_Edit) return;
  TGClass_FieldDef* f = AMaskItem_Edit->EditFieldDef;
  if (!f) return;
  if (!f->ValidateOptions)
    f->ValidateOptions = TGClass_FieldValidate::CreateRuntime(f);
  else if (!AMaskItem_Edit->Enabled())
    return;
  f->SetIsRequired(AMaskItem_Edit->Required());
  const TVAL_VType type = AMaskItem_Edit->GetValidationType();
  if (type == VDictV || type == VDictComboV)
    f->SetDictionaryInputType(AMaskItem_Edit->EditValidDictionary()->GetDictionaryInputType());
  if (ACurrentStructure) ACurrentStructure->PrepareFieldValidationOptions(f);
  TGClass_FieldValidate* v = f->ValidateOptions.get();
  if (!v) return;
  switch (type) {
    case VNoV: v->SetValidateJoinedMemoInput(AMaskItem_Edit->JoinFields()); break;
    case VPxPV:
      if (f->FieldType() != quardft_Date && f->FieldType() != quardft_TimeStamp) {
        v->SetValidateType(VPxPV);
        v->SetValidatePicture(AMaskItem_Edit->EditValidFormat()->EditMask());
      }
      break;
    case VRangeV:
      v->SetValidateType(VRangeV);
      v->SetValidateRangeMin(AMaskItem_Edit->EditValidRange()->Min());
      v->SetValidateRangeMax(AMaskItem_Edit->EditValidRange()->Max());
      break;
    case VStrLV: {
      v->SetValidateType(VStrLV);
      TStringList items;
      if (TGClass_StringList* strings = AMaskItem_Edit->EditValidLookup()->Strings())
        for (qsizetype i = 0; i < strings->Count(); ++i) items.Add(strings->GetString(i));
      v->SetDictionaryLongItems(items);
      break;
    }
    case VRealV: {
      v->SetValidateType(VRealV);
      if (!CurrentUnitSystemName().isEmpty() && f->FieldType() == quardft_Double) break;
      const TGClass_MaskItem_EditValidFloat* fl = AMaskItem_Edit->EditValidFloat();
      v->SetValidateFloatMinPre(fl->MinPreDecimals());
      v->SetValidateFloatMaxPre(fl->MaxPreDecimals());
      v->SetValidateFloatMinDec(fl->MinDecimals());
      v->SetValidateFloatMaxDec(fl->MaxDecimals());
      v->SetValidateFloatSigned(fl->Signed());
      break;
    }
    case VDictV:
      if (!AMaskItem_Edit->DictionaryError.isEmpty()) v->SetValidateDictionaryMissing(true);
      break;
    default: break;
  }
  v->SetInputCharCase(AMaskItem_Edit->GetCharCase());
}

bool TGClass_MaskPage::HasEditField(const QString& FieldName) const {
  for (TGClass_MaskItem_Edit* item : BoundEditItems())
    if (SameText(item->FieldName(), FieldName)) return true;
  return false;
}

int TGClass_MaskPage::EditFieldCount() const {
  int n = 0;
  for (TGClass_MaskItem_Edit* item : ItemsOf<TGClass_MaskItem_Edit>(MaskItems())) {
    (void)item;
    ++n;
  }
  return n;
}

QString TGClass_MaskPage::GetUserClassName() {
  return CaptionLocalizeStrings() ? CaptionLocalizeStrings()->GetUIString(UserLanguage) : QString();
}

void TGClass_MaskPage::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboard(ClipboardInfo);
}

TGClass_MaskPage* TGClass_MaskPages::Page(int Index) const { return ItemAs<TGClass_MaskPage>(this, Index); }

TGClass_MaskPage* TGClass_MaskPages::AddPage() { return AddItemOf<TGClass_MaskPage>(this); }

void TGClass_MaskPages::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_MaskPage::StaticClass();
}

// ---------------------------------------------------------------------------------------
// Mask

bool TGClass_Mask::ShouldScale() const { return CanScale() && MaskEditDimension() == 1; }

qint32 TGClass_Mask::DisplayWidth() const { return ShouldScale() ? ScaledBy(Width(), MaskScaleFactor) : Width(); }

qint32 TGClass_Mask::DisplayHeight() const {
  return ShouldScale() ? ScaledBy(Height(), MaskScaleFactor) : Height();
}

TGClass_MaskItem_Radio* TGClass_Mask::FindItem_Radio(qint32 RadioID) const {
  for (TGClass_MaskPage* page : ItemsOf<TGClass_MaskPage>(MaskPages()))
    for (TGClass_MaskItem_Radio* item : ItemsOf<TGClass_MaskItem_Radio>(page->MaskItems()))
      if (item->RadioID() == RadioID) return item;
  return nullptr;
}

TGClass_MaskItem_Edit* TGClass_Mask::FindItem_Edit(const QString& FieldName) const {
  for (TGClass_MaskPage* page : ItemsOf<TGClass_MaskPage>(MaskPages()))
    for (TGClass_MaskItem_Edit* item : ItemsOf<TGClass_MaskItem_Edit>(page->MaskItems()))
      if (SameText(item->FieldName(), FieldName)) return item;
  return nullptr;
}

TGClass_MaskItem_Edit* TGClass_Mask::FindFirstItem_Edit() const {
  for (TGClass_MaskPage* page : ItemsOf<TGClass_MaskPage>(MaskPages()))
    for (TGClass_MaskItem_Edit* item : ItemsOf<TGClass_MaskItem_Edit>(page->MaskItems())) return item;
  return nullptr;
}

bool TGClass_Mask::HasInputCategory(const QString& InputCategory) const {
  for (const QString& part : MaskCategories().split(QLatin1Char(','))) {
    const QString code = part.trimmed();
    if (!code.isEmpty() && SameText(code, InputCategory)) return true;
  }
  return false;
}

void TGClass_Mask::PrepareGeneralDataGrid(const TGClass_TableStructure* AStructure, TGClass_IDList* AFldIndexes) {
  for (TGClass_MaskPage* page : ItemsOf<TGClass_MaskPage>(MaskPages())) {
    page->CreateEditInfo(AStructure);
    for (TGClass_MaskItem_Edit* item : page->BoundEditItems()) {
      const int i = AStructure && AStructure->FieldDefs() ? AStructure->FieldDefs()->FindFieldIndex(item->FieldName())
                                                          : -1;
      if (i < 0 || (AFldIndexes && AFldIndexes->HasID(quint32(i)))) continue;
      item->EditFieldDef->SetIsReadOnly(!item->Enabled());
      page->PrepareValidationOptions(AStructure, item);
      if (AFldIndexes) AFldIndexes->AddID(quint32(i));
    }
  }
}

qint32 TGClass_Mask::GetLanguageID() {
  TG_Quarlo* registration = GetParentClass(kInputMaskRegistrationClassID);
  return registration ? registration->GetChildClassLanguageID(this) : -1;
}

void TGClass_Mask::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) { NoClipboard(ClipboardInfo); }

void TGClass_Mask::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (auto* s = QuarloDynCast<TGClass_Mask>(Source)) MaskType = s->MaskType;
}

TSTMIdf TGClass_Mask::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 2022;
  return SharedStmIdf(u"Quarlo20-MASK");
}

void TGClass_Mask::LoadQuarloClassFromStream(TQuarloStream& S) {
  qint16 oldID = 0;
  const TSTMVersion version = S.CheckStream(GetStmIdf(oldID));
  S.SetPosition(0);
  if (version.VHi > 4) {
    TG_Quarlo::LoadQuarloClassFromStream(S);
    return;
  }
  // The legacy mask: 8-bit texts in code page 1251 for a Cyrillic mask, else in the system
  // code page; back to the current form when the read ends, also on failure.
  std::unique_ptr<TSObject> legacy;
  {
    TStreamStringModeScope ansi(GetLanguageID() == 22 ? 1 : 0);
    legacy = GetSObject(S);
  }
  const auto* mask = dynamic_cast<const TMasken*>(legacy.get());
  if (!mask) RaiseStreamReadError();
  ConvertLegacyMask(*mask);
}

void TGClass_Mask::ConvertLegacyMask(const TMasken& ALegacy) {
  const TResourceLanguage L = ResourceLanguage();
  SetDescriptor(ALegacy.Descriptor);
  SetName(ALegacy.DisplayName);
  SetWidth(qint16(ALegacy.Width));
  SetHeight(qint16(ALegacy.Height));
  CaptionLocalizeStrings()->AddString(L, ALegacy.Caption);
  TGClass_MaskPages* pages = MaskPages();
  pages->FreeAll();
  for (int p = 0; ALegacy.MaskPages && p < ALegacy.MaskPages->Count(); ++p) {
    const TMaske* legacyPage = ALegacy.Page(p);
    if (!legacyPage) continue;
    TGClass_MaskPage* page = pages->AddPage();
    page->CaptionLocalizeStrings()->AddString(L, legacyPage->Name);
    TGClass_MaskItems* items = page->MaskItems();
    for (int i = 0; legacyPage->MaskItems && i < legacyPage->MaskItems->Count(); ++i) {
      const TMEntry* e = legacyPage->Entry(i);
      if (!e) continue;
      TGClass_MaskItem_Basic* item = nullptr;
      switch (e->EType) {
        case MEStatic:
        case MEVarText: {
          auto* label = AddItemOf<TGClass_MaskItem_Label>(items);
          label->LabelLocalizeStrings()->AddString(L, e->EText);
          label->Font()->SetFontColor(TColorRef(e->Color));
          label->Font()->SetTextAlign(e->Align == 0 ? 0 : e->Align == 1 ? 6 : 2);
          label->SetBorder(e->Border);
          label->SetIsVarText(e->EType == MEVarText);
          item = label;
          break;
        }
        case MEFrame: item = AddItemOf<TGClass_MaskItem_Bevel>(items); break;
        case MERadio: {
          auto* radio = AddItemOf<TGClass_MaskItem_Radio>(items);
          radio->LabelLocalizeStrings()->AddString(L, e->EText);
          radio->SetRadioID(e->Border);
          radio->SetChecked(e->Align == 1);
          item = radio;
          break;
        }
        case MEButton: {
          auto* button = AddItemOf<TGClass_MaskItem_Button>(items);
          button->LabelLocalizeStrings()->AddString(L, e->EText);
          button->SetButtonID(e->Border);
          item = button;
          break;
        }
        case MEEdit: {
          auto* edit = AddItemOf<TGClass_MaskItem_Edit>(items);
          edit->SetFieldName(e->DataFld);
          edit->ShortHelpLocalizeStrings()->AddString(L, e->ShortHlp);
          edit->LongHelpLocalizeStrings()->AddString(L, e->LongHlp);
          edit->SetEnabled(!e->Disabled);
          edit->SetRequired(e->Pflicht);
          edit->SetMultiline(e->AsMemo);
          edit->SetJoinFields(e->JoinFields);
          if (e->CharCase <= 2) edit->SetCharCase(TMaskItem_Edit_CharCase(e->CharCase));
          edit->SetValidationType(TVAL_VType(e->VType));
          switch (e->VType) {
            case 1:
              if (auto* v = dynamic_cast<const TVAL_PictureValid*>(e->VObj.get()))
                edit->EditValidFormat()->SetFormat(v->Picture);
              break;
            case 2:
              if (auto* v = dynamic_cast<const TVAL_RangeValid*>(e->VObj.get())) {
                edit->EditValidRange()->SetMin(v->Min);
                edit->EditValidRange()->SetMax(v->Max);
              }
              break;
            case 3:
              if (auto* v = dynamic_cast<const TVAL_LookUpValid*>(e->VObj.get()); v && v->LookUpStr)
                for (int k = 0; k < v->LookUpStr->Count(); ++k)
                  edit->EditValidLookup()->Strings()->AddString((*v->LookUpStr)[k]);
              break;
            case 4:
              if (auto* v = dynamic_cast<const TVAL_RealValid*>(e->VObj.get())) {
                TGClass_MaskItem_EditValidFloat* f = edit->EditValidFloat();
                f->SetMinPreDecimals(v->VorMin);
                f->SetMaxPreDecimals(v->VorMax);
                f->SetMinDecimals(v->NachMin);
                f->SetMaxDecimals(v->NachMax);
                f->SetSigned(v->Signed);
              }
              break;
            case 5:
            case 6:
              if (auto* v = dynamic_cast<const TVAL_DictValid*>(e->VObj.get()))
                edit->EditValidDictionary()->SetDictionaryInputType(TVAL_InpFldType(v->GetDictionaryInputType()));
              break;
            default: break;
          }
          item = edit;
          break;
        }
        default: break;  // plain texts and unknown kinds give no item
      }
      if (item) item->Position()->SetBounds(e->Left, e->Top, e->Width, e->Height);
    }
  }
}
