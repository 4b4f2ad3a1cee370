/*
 * Records what a measurement import would do with each field of a record and turns that into
 * hints, messages and cell colours. The Add methods fill one entry per field index, creating it on
 * first use. GetFieldStates reads an entry back, or derives a state from the field's link if there
 * is none, and GetCellDrawInfo colours the cell from the result. The record methods at the end
 * fetch the same information from the record's class data to decide whether it is imported and
 * which values to blank.
 */
#include "tables/TG_GMesImportRecordInfo.h"

#include <QStringList>

#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Record.h"

namespace {
enum : quint16 {
  QX_ImportSampleFieldsNeeded = 3639,
  QX_ImportNoObjectLink = 6035,
  QX_Calculated = 7057,
  QX_AddDataRecords = 8898,
  QX_ReplaceRecordContents = 8900,
  QX_DoNotChangeFoundRecord = 8902,
  QX_ImportNoMesPointLink = 8904,
  QX_ImportRecordFound = 8905,
  QX_ImportOptionPreventsRefresh = 8906,
  QX_ImportNoRecordFound = 8907,
  QX_ImportOptionNotActive = 8908,
  QX_ImportContentReplaced = 8909,
  QX_ImportContentIgnored = 8915,
  QX_ImportNoParamLinks = 8939,
  QX_ImportNoData = 8940,
  QX_ImportSampleExists = 8981,
  QX_ImportSampleDataError = 8982,
};
}  // namespace

QString TGClass_GMesImportRecordValueInfo::GetCellHint() const {
  // Validity comes first: for an invalid value the hint is its message, even if an update state is
  // also set. New, kept and unlinked values fall to the default and have no hint.
  if (ValidState() != gmivs_IsValid) return ValidMessage();
  switch (UpdateState()) {
    case gmius_Update:
      return ResStrFmt(QX_ImportContentReplaced, {OldValue()});
    case gmius_NoUpdate:
      return ResStrFmt(QX_ImportContentIgnored, {OldValue(), ResStr(QX_ReplaceRecordContents)});
    case gmius_Calculate:
      return ResStr(QX_Calculated);
    default:
      return {};
  }
}

// ---------------------------------------------------------------------------------------

void TGClass_GMesImportRecordValueInfos::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_GMesImportRecordValueInfo::StaticClass();
}

TGClass_GMesImportRecordValueInfo* TGClass_GMesImportRecordValueInfos::Info(int Index) const {
  return ItemAs<TGClass_GMesImportRecordValueInfo>(this, Index);
}

TGClass_GMesImportRecordValueInfo* TGClass_GMesImportRecordValueInfos::FindValueInfo(int FieldIndex) const {
  // Returns the first match. InfoNeeded searches here before adding, which keeps one entry per
  // field.
  for (int i = 0; i < Count(); ++i)
    if (TGClass_GMesImportRecordValueInfo* info = Info(i); info && info->FieldIndex() == FieldIndex) return info;
  return nullptr;
}

// Finds or creates the entry, so AddValidInfo and AddUpdateInfo for the same field write to the
// same object in either order, each leaving the other's state alone.
TGClass_GMesImportRecordValueInfo* TGClass_GMesImportRecordValueInfos::InfoNeeded(int FieldIndex) {
  if (TGClass_GMesImportRecordValueInfo* info = FindValueInfo(FieldIndex)) return info;
  auto* info = AddItemOf<TGClass_GMesImportRecordValueInfo>(this);
  info->SetFieldIndex(qint16(FieldIndex));
  return info;
}

TGClass_GMesImportRecordValueInfo* TGClass_GMesImportRecordValueInfos::AddValidInfo(
    int FieldIndex, TGMesImportValueValidState ValidState, const QString& ValidMessage) {
  TGClass_GMesImportRecordValueInfo* info = InfoNeeded(FieldIndex);
  info->SetValidState(ValidState);
  info->SetValidMessage(ValidMessage);
  return info;
}

TGClass_GMesImportRecordValueInfo* TGClass_GMesImportRecordValueInfos::AddUpdateInfo(
    int FieldIndex, TGMesImportValueUpdateState UpdateState) {
  TGClass_GMesImportRecordValueInfo* info = InfoNeeded(FieldIndex);
  info->SetUpdateState(UpdateState);
  return info;
}

bool TGClass_GMesImportRecordValueInfos::HasValidState(TGMesImportValueValidState ValidState) const {
  for (int i = 0; i < Count(); ++i)
    if (TGClass_GMesImportRecordValueInfo* info = Info(i); info && info->ValidState() == ValidState) return true;
  return false;
}

bool TGClass_GMesImportRecordValueInfos::HasUpdateState(TGMesImportValueUpdateState UpdateState) const {
  for (int i = 0; i < Count(); ++i)
    if (TGClass_GMesImportRecordValueInfo* info = Info(i); info && info->UpdateState() == UpdateState) return true;
  return false;
}

void TGClass_GMesImportRecordValueInfos::GetFieldStates(int FieldIndex, bool FieldHasLink,
                                                        TGMesImportValueValidState& ValidState,
                                                        TGMesImportValueUpdateState& UpdateState) const {
  // A stored entry wins outright and FieldHasLink is then ignored. The link matters just for
  // fields without an entry, which count as valid and either new or without parameter.
  if (const TGClass_GMesImportRecordValueInfo* info = FindValueInfo(FieldIndex)) {
    ValidState = info->ValidState();
    UpdateState = info->UpdateState();
    return;
  }
  ValidState = gmivs_IsValid;
  UpdateState = FieldHasLink ? gmius_New : gmius_WithoutParameter;
}

// ---------------------------------------------------------------------------------------

QString TGClass_GMesImportRecordInfo::GetRecordStateText(bool UpdateRecordsOption, bool ImportGenData) const {
  QStringList lines;
  switch (RecordState()) {
    case gmirs_WithoutMesParamLink:
      lines << ResStr(QX_ImportNoParamLinks);
      break;
    case gmirs_WithoutMesPointLink:
      // For general data the missing link is one to an object, otherwise one to a measuring point.
      lines << ResStr(ImportGenData ? QX_ImportNoObjectLink : QX_ImportNoMesPointLink);
      break;
    case gmirs_WithoutData:
      lines << ResStr(QX_ImportNoData);
      break;
    case gmirs_UpdateIgnore:
      lines << ResStr(QX_ImportRecordFound)
            << ResStrFmt(QX_ImportOptionPreventsRefresh, {ResStr(QX_DoNotChangeFoundRecord)});
      break;
    case gmirs_NewIgnore:
      // That no matching record was found is worth saying only if updating was requested. With
      // UpdateRecordsOption the text has two lines, without it just the one about the inactive
      // option.
      if (UpdateRecordsOption) lines << ResStr(QX_ImportNoRecordFound);
      lines << ResStrFmt(QX_ImportOptionNotActive, {ResStr(QX_AddDataRecords)});
      break;
    case gmirs_NotPlausible:
      lines << PlausiMessage();
      break;
    case gmirs_WithoutSampleData:
      lines << ResStr(QX_ImportSampleFieldsNeeded);
      // Names each missing sample field on its own line below the general message, so up to four
      // lines result.
      if (NeedINVZBEG()) lines << QStringLiteral("#INVZBEG");
      if (NeedINVZEND()) lines << QStringLiteral("#INVZEND");
      if (NeedINVZNAME()) lines << QStringLiteral("#INVNAME");
      break;
    case gmirs_ErrorInSampleData:
      lines << ResStr(QX_ImportSampleDataError);
      break;
    case gmirs_ExistingSampleData:
      lines << ResStr(QX_ImportSampleExists);
      break;
    // The two states that do import, gmirs_NewImport and gmirs_UpdateImport, end here and give an
    // empty text.
    default:
      break;
  }
  return lines.join(QStringLiteral("\r\n"));
}

void TGClass_GMesImportRecordInfo::GetCellDrawInfo(int FieldIndex, bool FieldHasLink, TColorRef& BackGroundColor,
                                                   TColorRef& TextColor) const {
  // Defaults for an unlinked column: grey text on white. The text colour is a system colour
  // constant at this point, not an RGB value, so the caller must be able to resolve both kinds.
  BackGroundColor = RGBColor(255, 255, 255);
  TextColor = clGrayText;
  TGMesImportValueValidState valid = gmivs_IsValid;
  TGMesImportValueUpdateState update = gmius_New;
  if (TGClass_GMesImportRecordValueInfos* infos = ValueInfos())
    infos->GetFieldStates(FieldIndex, FieldHasLink, valid, update);
  else
    update = FieldHasLink ? gmius_New : gmius_WithoutParameter;
  // Must precede the general validity test. An unlinked field that is invalid because it is empty
  // gets the light red background but keeps grey text, and one with gmivs_IsInValid stays white.
  if (update == gmius_WithoutParameter) {
    if (valid == gmivs_IsInValidEmpty) BackGroundColor = RGBColor(217, 151, 149);
    return;
  }
  // An invalid value hides its update state: white text on light red if it is empty, on darker red
  // otherwise.
  if (valid != gmivs_IsValid) {
    BackGroundColor = valid == gmivs_IsInValidEmpty ? RGBColor(217, 151, 149) : RGBColor(192, 80, 77);
    TextColor = RGBColor(255, 255, 255);
    return;
  }
  TextColor = RGBColor(0, 0, 0);
  // Valid, linked values get black text. A linked field with no entry arrives as gmius_New and is
  // drawn on RGB 166, 194, 107.
  switch (update) {
    case gmius_New:
      BackGroundColor = RGBColor(166, 194, 107);
      break;
    case gmius_Keep:
      BackGroundColor = RGBColor(215, 228, 188);
      break;
    case gmius_Update:
    // Replaced and ignored values share a colour; GetCellHint tells them apart.
    case gmius_NoUpdate:
      BackGroundColor = RGBColor(178, 161, 199);
      break;
    case gmius_Calculate:
      BackGroundColor = RGBColor(149, 179, 215);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------
// The record operations that read the import state.

bool TGClass_Record::GMesImportStateImport() const {
  // Class data of another type gives a null pointer here, so such a record counts as not being
  // imported.
  const auto* info = QuarloDynCast<TGClass_GMesImportRecordInfo>(RecordClassData());
  return info && (info->RecordState() == gmirs_NewImport || info->RecordState() == gmirs_UpdateImport);
}

void TGClass_Record::ClearInvalidValues() {
  const auto* info = QuarloDynCast<TGClass_GMesImportRecordInfo>(RecordClassData());
  TGClass_GMesImportRecordValueInfos* infos = info ? info->ValueInfos() : nullptr;
  if (!infos) return;
  // Blanks values marked gmivs_IsInValid. Those marked gmivs_IsInValidEmpty are skipped, as are
  // fields that have no entry.
  for (int i = 0; i < infos->Count(); ++i)
    if (TGClass_GMesImportRecordValueInfo* v = infos->Info(i); v && v->ValidState() == gmivs_IsInValid)
      SetValue(v->FieldIndex(), QString());
}
