// Field validation of the in-memory table: the core check of one field's content in the
// edit mode and the stored-content mode, record and import checks, the spell-check marks of
// an edit and the rule of one description per depth in layer tables.

#include <QRegularExpression>

#include <vector>

#include "base/FormatSettings.h"
#include "base/NumberText.h"
#include "base/Quarlo.EditMask.h"
#include "base/StoredDates.h"
#include "base/SysFormat.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryValidate.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objectmodel/TG_ValueLists.h"
#include "tables/Quarlo.FieldDictionaryInput.h"
#include "tables/TG_GMesImportRecordInfo.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableValidateSupport.h"

namespace {

constexpr quint16 QX_DataField = 5896;          // Data field
constexpr quint16 QX_Content = 4716;            // Content
constexpr quint16 QX_EntryRequired = 1637;      // An entry is required here.
constexpr quint16 QX_EntryFormat = 1638;        // The entry does not comply with the required format: %s
constexpr quint16 QX_DateInvalid = 1645;        // The date %s is invalid!
constexpr quint16 QX_IdFieldsNumbers = 8777;    // Identfields must contain numbers.
constexpr quint16 QX_TimeInvalid = 8896;        // The time %s is invalid.
constexpr quint16 QX_LengthExceeded = 8894;     // The length of the data field exceeds ... %d characters.
constexpr quint16 QX_DepthDuplicate = 4749;     // The depth entered (%s) has already been entered ...

enum class TValidateMode { Edit, Stored };

// A time 'hh:nn[:ss[.zzz]]' of a real time of day (the stored form writes ':' before the
// milliseconds, which passes too).
bool IsValidTimeText(const QString& AText) {
  static const QRegularExpression pattern(QStringLiteral("^\\d{2}:\\d{2}(:\\d{2}([.:]\\d{3})?)?$"));
  const QString t = AText.trimmed();
  if (!pattern.match(t).hasMatch()) return false;
  TDateTime value = 0;
  return TryEncodeTime(t.mid(0, 2).toInt(), t.mid(3, 2).toInt(), t.size() >= 8 ? t.mid(6, 2).toInt() : 0,
                       t.size() >= 12 ? t.mid(9, 3).toInt() : 0, value);
}

}  // namespace

double TableDepthNumber(const QString& AText, bool& AValid) {
  QString t = AText.trimmed();
  t.replace(u',', u'.');
  double value = 0;
  AValid = !t.isEmpty() && TryTextToFloat(t, value);
  return value;
}

TGClass_FieldDef* TableFieldDef(const TGClass_Table& ATable, int AFieldIndex) {
  if (AFieldIndex < 0) return nullptr;
  return ATable.GetTableStructure()->FieldDefs()->Field(AFieldIndex);
}

namespace {

// What the check of one field reads from its definition, the same for every value of the
// field: read once per call in the edit and stored-content checks, once per field for all
// rows of an import.
struct TFieldFacts {
  TGClass_FieldDef* Field = nullptr;
  TVAL_VType Type = VNoV;
  TVAL_InpFldType Input = TV_NoDict;
  bool Numeric = false, Text = false, Required = false, ReadOnly = false;
  qint32 Length = 0;
  // The start of the message, "Data field: <name>\nContent: ", for the field's long name.
  QString MessageHead;
  // The last stored date (or date and time) text of the field found valid in this run.
  QString LastValidDate;
};

TFieldFacts FieldFacts(TGClass_TableStructure& AStructure, TGClass_FieldDef* AField, const QString& ALongName) {
  TFieldFacts facts;
  facts.Field = AField;
  if (!AField) return facts;
  if (!AField->ValidateOptions) AStructure.PrepareFieldValidationOptions(AField);
  const TGClass_FieldValidate& options = *AField->ValidateOptions;
  facts.Type = options.ValidateType();
  facts.Input = AField->DictionaryInputType();
  const TQuarloFieldType type = AField->FieldType();
  facts.Numeric = type == quardft_Int || type == quardft_Double;
  facts.Text = type == quardft_Text;
  facts.Required = AField->IsRequired();
  facts.ReadOnly = options.ValidateFieldIsReadOnly();
  facts.Length = AField->Field_Len();
  facts.MessageHead = ResStr(QX_DataField) + QStringLiteral(": ") + ALongName + u'\n' + ResStr(QX_Content) +
                      QStringLiteral(": ");
  return facts;
}

bool RequiredCheckFails(const TFieldFacts& AFacts, const QString& AContent, TTG_ValidInfo& AValidInfo) {
  if (!AContent.isEmpty() || !AFacts.Required || TGClass_Table::SuppressRequiredCheck) return false;
  AValidInfo.IsValid = false;
  AValidInfo.InvalidEmpty = true;
  AValidInfo.ErrorMessage += ResStr(QX_EntryRequired);
  return true;
}

// A stored date text with its year in four digits, '??.??.YYYY' (with or without a time
// after it): its check reads no clock, so the same text has the same outcome for the whole
// run.
bool HasFullStoredDate(const QString& AText) {
  if (AText.size() < 10 || AText[2] != u'.' || AText[5] != u'.') return false;
  for (int i = 6; i < 10; ++i)
    if (AText[i] < u'0' || AText[i] > u'9') return false;
  return true;
}

// The message of a check, "Data field: <name>\nContent: <content>\n\n" (a numeric field's
// content with the decimal separator), written into the buffer ABuffer, whose memory a
// caller may keep from one value to the next; the check's info shares it.
void StartMessage(const TFieldFacts& AFacts, const QString& AContent, QString& ABuffer, TTG_ValidInfo& AValidInfo) {
  ABuffer.truncate(0);
  ABuffer.reserve(AFacts.MessageHead.size() + AContent.size() + 2);
  ABuffer.append(AFacts.MessageHead);
  const qsizetype start = ABuffer.size();
  ABuffer.append(AContent);
  if (AFacts.Numeric) {
    const QChar separator = FormatSettings().DecimalSeparator;
    if (separator != u'.' && AContent.contains(u'.')) {
      QChar* data = ABuffer.data();
      for (qsizetype i = start; i < ABuffer.size(); ++i)
        if (data[i] == u'.') data[i] = separator;
    }
  }
  ABuffer.append(QStringLiteral("\n\n"));
  AValidInfo.ErrorMessage = ABuffer;
}

}  // namespace

static void ValidateCore(TGClass_Table& ATable, TGClass_Record* ARecord, TTG_ValidInfo& AValidInfo,
                         const QString& AContent, TValidateMode AMode, QString& AEditContent, TFieldFacts& AFacts,
                         QString& AMessageBuffer) {
  AValidInfo.IsValid = true;
  AValidInfo.InLayerValidType = rt_standard;
  AValidInfo.ShowF1Text = true;
  TGClass_FieldDef* field = AFacts.Field;
  if (!field) return;
  TGClass_TableStructure* structure = ATable.GetTableStructure();
  if (!field->ValidateOptions) structure->PrepareFieldValidationOptions(field);
  const TGClass_FieldValidate& options = *field->ValidateOptions;
  const bool stored = AMode == TValidateMode::Stored;
  const QString c = AContent;

  AValidInfo.InvalidClass = ARecord;
  StartMessage(AFacts, c, AMessageBuffer, AValidInfo);

  const TVAL_VType type = AFacts.Type;
  const TVAL_InpFldType input = AFacts.Input;
  if (AFacts.ReadOnly && !AValidInfo.CheckReadOnlyFields && type != VLinkV && input != TVQK_Multi) return;
  if (RequiredCheckFails(AFacts, c, AValidInfo) || c.isEmpty() || type == VMemoV) return;

  switch (type) {
    case VPxPV: {
      const TEditMask mask(options.ValidatePicture(), FormatSettings());
      if (!mask.IsEmptyText(c)) {
        AValidInfo.IsValid = mask.IsSatisfiedBy(c);
        if (!AValidInfo.IsValid) AValidInfo.ErrorMessage += ResStrFmt(QX_EntryFormat, {mask.PictureText()});
      } else {
        // The mask's empty text is no entry.
        RequiredCheckFails(AFacts, QString(), AValidInfo);
      }
      return;
    }
    case VRealV: {
      if (!stored) return;
      QString t = c.trimmed();
      t.replace(u',', u'.');
      double value = 0;
      if (!TryTextToFloat(t, value)) {
        AValidInfo.IsValid = false;
        AValidInfo.ErrorMessage += ResStr(QX_IdFieldsNumbers);
      }
      return;
    }
    case VPxDate:
    case VPxDateTime: {
      if (!stored) return;
      bool ok = c == AFacts.LastValidDate && !c.isEmpty();
      if (!ok) {
        ok = type == VPxDate ? c.size() == 10 && IsValidStoredDate(c) : c.size() >= 10 && IsValidStoredDateTime(c);
        if (ok && HasFullStoredDate(c)) AFacts.LastValidDate = c;
      }
      if (!ok) {
        AValidInfo.IsValid = false;
        AValidInfo.ErrorMessage += ResStrFmt(QX_DateInvalid, {c});
      }
      return;
    }
    case VPxTime:
      if (!IsValidTimeText(c)) {
        AValidInfo.IsValid = false;
        AValidInfo.ErrorMessage += ResStrFmt(QX_TimeInvalid, {c});
      }
      return;
    default: break;
  }

  if (stored && AFacts.Text && c.size() > AFacts.Length) {
    AValidInfo.IsValid = false;
    AValidInfo.ErrorMessage += ResStrFmt(QX_LengthExceeded, {int(AFacts.Length)});
    return;
  }
  if (ATable.OnGetExtendedValidationInfo) ATable.OnGetExtendedValidationInfo(&ATable, ARecord, AValidInfo);
  if (input != TV_NoDict) {
    DictionaryContentValidate(*field, c, stored, AValidInfo, AEditContent);
    return;
  }
  if (type == VStrLV) {
    int index = -1;
    if (!options.DictionaryLongItems().Find(c, index)) {
      AValidInfo.IsValid = false;
      AValidInfo.ErrorMessage += InvalidListEntryText(AValidInfo.ShowF1Text);
    }
    return;
  }
  if (type == VRangeV && !field->ValidateRange(c, AValidInfo)) return;
  if (structure->Description()->Tab_Type() == 2 && !structure->LayerHasComponents() &&
      AValidInfo.InFieldIndex == structure->GetDepthToFldNr())
    ATable.Edit_ValidDuplicateDepths(ARecord, AValidInfo, c);
}

static void ValidateCore(TGClass_Table& ATable, TGClass_Record* ARecord, TTG_ValidInfo& AValidInfo,
                         const QString& AContent, TValidateMode AMode, QString& AEditContent) {
  TFieldFacts facts = FieldFacts(*ATable.GetTableStructure(), TableFieldDef(ATable, AValidInfo.InFieldIndex),
                                 AValidInfo.InFieldLongName);
  QString message;
  ValidateCore(ATable, ARecord, AValidInfo, AContent, AMode, AEditContent, facts, message);
}

void TGClass_Table::Edit_ValidateFieldContent(TGClass_Record* AValidateRecord, TTG_ValidInfo& AValidInfo,
                                              QString& AEditContent) {
  const QString content = AEditContent;
  AEditContent.clear();
  ValidateCore(*this, AValidateRecord, AValidInfo, content, TValidateMode::Edit, AEditContent);
}

void TGClass_Table::Edit_ValidateStaticFieldContent(TGClass_Record* AValidateRecord, TTG_ValidInfo& AValidInfo) {
  QString unused;
  const QString content = AValidateRecord ? AValidateRecord->GetValue(AValidInfo.InFieldIndex) : QString();
  ValidateCore(*this, AValidateRecord, AValidInfo, content, TValidateMode::Stored, unused);
}

void TGClass_Table::EDIT_ValidateStaticRecordContent(TGClass_Record* AValidateRecord, const TGClass_IDList& AFields,
                                                     TTG_ValidInfo& AValidInfo) {
  AValidInfo.InLayerValidType = rt_standard;
  AValidInfo.InvalidClass = AValidateRecord;
  TGClass_TableStructure* structure = GetTableStructure();
  for (qsizetype i = 0; i < AFields.Count(); ++i) {
    structure->PrepareValidationInfo(int(AFields.GetID(i)), AValidInfo);
    Edit_ValidateStaticFieldContent(AValidateRecord, AValidInfo);
    if (!AValidInfo.IsValid) break;
  }
}

void TGClass_Table::EDIT_ValidateImportData(const TGClass_IDList* AIgnoreFields) {
  TGClass_TableStructure* structure = GetTableStructure();
  structure->PrepareValidationOptions();
  const int fields = structure->FieldDefs()->Count();
  // What a field's check starts from (the values PrepareValidationInfo sets) and what it
  // reads from the field's definition depend on the field alone: prepared once per field,
  // given to one check record reused for every value. An empty value fails only the check
  // of a required field: the empty values of the other fields pass without it.
  struct TFieldStart {
    QString LongName, Dictionary;
    qint32 MaxLen = 0, SEP1Dict = 2;
    bool SEP1 = false;
    bool EmptyChecked = true;
    bool Ignored = false;
    TFieldFacts Facts;
  };
  std::vector<TFieldStart> starts(size_t(qMax(0, fields)));
  for (int f = 0; f < fields; ++f) {
    TTG_ValidInfo probe;
    structure->PrepareValidationInfo(f, probe);
    TGClass_FieldDef* field = structure->FieldDefs()->Field(f);
    TFieldStart& start = starts[size_t(f)];
    start.LongName = probe.InFieldLongName;
    start.Dictionary = probe.InFieldDictionary;
    start.MaxLen = probe.InFieldMaxLen;
    start.SEP1Dict = probe.InFieldLayerSEP1Dict;
    start.SEP1 = probe.InFieldLayerSEP1;
    start.EmptyChecked = field && field->IsRequired() && !SuppressRequiredCheck;
    start.Ignored = AIgnoreFields && AIgnoreFields->HasID(quint32(f));
    if (!start.Ignored) start.Facts = FieldFacts(*structure, field, start.LongName);
  }
  TTG_ValidInfo valid;
  QString message, unused;
  for (int r = 0; r < RecordCount(); ++r) {
    TGClass_Record* record = GetRecord(r);
    auto* info = QuarloDynCast<TGClass_GMesImportRecordInfo>(record->RecordClassData());
    if (!info || (info->RecordState() != gmirs_NewImport && info->RecordState() != gmirs_UpdateImport)) continue;
    for (int f = 0; f < fields; ++f) {
      TFieldStart& start = starts[size_t(f)];
      if (start.Ignored) continue;
      const TMEMClass_RecordValue* value = f <= 0xFFFF ? record->MEMValues().GetRecordValue(quint16(f)) : nullptr;
      if (!start.EmptyChecked && (!value || value->Value.isEmpty())) continue;
      valid.Clear();
      valid.IsWarning = false;
      valid.InFieldIndex = f;
      valid.InFieldLongName = start.LongName;
      valid.InFieldMaxLen = start.MaxLen;
      valid.InFieldDictionary = start.Dictionary;
      valid.InFieldLayerSEP1 = start.SEP1;
      valid.InFieldLayerSEP1Dict = start.SEP1Dict;
      valid.CheckReadOnlyFields = true;
      unused.clear();
      ValidateCore(*this, record, valid, value ? value->Value : QString(), TValidateMode::Stored, unused, start.Facts,
                   message);
      if (!valid.IsValid)
        info->ValueInfos()->AddValidInfo(f, valid.InvalidEmpty ? gmivs_IsInValidEmpty : gmivs_IsInValid,
                                         valid.ErrorMessage);
    }
  }
}

void TGClass_Table::Edit_SpellFieldContent(TQuarloEditSpellChecker& AEditSpellChecker, TTG_ValidInfo& AValidInfo) {
  const QString content = AEditSpellChecker.Content();
  TGClass_FieldDef* field = TableFieldDef(*this, AValidInfo.InFieldIndex);
  if (content.isEmpty() || !field) return;
  if (!field->ValidateOptions) GetTableStructure()->PrepareFieldValidationOptions(field);
  const TGClass_FieldValidate& options = *field->ValidateOptions;
  const TVAL_InpFldType input = field->DictionaryInputType();
  TTG_ValidInfo probe;
  switch (options.ValidateType()) {
    case VRangeV:
      if (!field->ValidateRange(content, probe)) AEditSpellChecker.AddSpellElement(0, mispct_Error, content);
      break;
    case VRealV:
      if (!field->ValidateFloat(content, probe)) AEditSpellChecker.AddSpellElement(0, mispct_Error, content);
      break;
    case VDictV:
      if (input == TVQC_Single || input == TVQC_Multi) ValidateCodeSpell(AEditSpellChecker, AValidInfo);
      break;
    case VDictComboV: {
      if (input != TVKK_NoEditC && input != TVKK_NoEditK) break;
      int index = -1;
      if (!options.DictionaryLongItems().Find(content, index)) {
        AEditSpellChecker.AddSpellElement(0, mispct_Error, content);
        break;
      }
      const QString category = AValidInfo.InFieldDictionaryRestriction->InputCategory;
      if (category.isEmpty()) break;
      const auto* code =
          QuarloDynCast<TGClass_DictionaryCode>(static_cast<TG_Quarlo*>(options.DictionaryLongItems().Objects(index)));
      if (code && !code->CodeHasInputCategory(category))
        AEditSpellChecker.AddSpellElement(0, mispct_InputCategoryWarning, content);
      break;
    }
    default: break;
  }
}

bool TGClass_Table::Edit_ValidDuplicateDepths(TGClass_Record* AValidateRecord, TTG_ValidInfo& AValidInfo,
                                              const QString& ACurrentDepth) {
  const int depthTo = GetTableStructure()->GetDepthToFldNr();
  if (depthTo < 0) return true;
  bool currentValid = false;
  const double current = TableDepthNumber(ACurrentDepth, currentValid);
  if (!currentValid) return true;
  for (int r = 0; r < RecordCount(); ++r) {
    TGClass_Record* other = GetRecord(r);
    if (other == AValidateRecord) continue;
    bool valid = false;
    const double depth = TableDepthNumber(other->GetValue(depthTo), valid);
    if (!valid || depth != current) continue;
    AValidInfo.InvalidClass = AValidateRecord;
    AValidInfo.IsValid = false;
    AValidInfo.ErrorMessage = ResStrFmt(QX_DepthDuplicate, {ACurrentDepth});
    return false;
  }
  return true;
}
