/*
 * Prepares the import of measurement data from a foreign table: which source column feeds which
 * database field, which source value stands for which measuring point, and how records are added
 * or updated. Two link classes hold these assignments as rows of a table whose columns are
 * addressed by number, and they offer the lookups, automatic matching and validity checks on them.
 * TGClass_GMesImport owns both and fills them from a parameter text (InitializeFromParams) or from
 * an older import definition (AssignDefinitions). The lists of known points, source values and
 * target fields have to be set up before links are matched or validated against them. A sorted
 * string index with binary search and a preview of object links complete the code.
 */
#include "exchange/import/TG_GMesImport.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "base/Clock.h"
#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/FormatSettings.h"
#include "base/NumberText.h"
#include "base/StoredDates.h"
#include "base/SysFormat.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "exchange/import/TG_MesImportLegacy.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectdata/TG_DBData_Measurements.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.XML.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"
#include "tables/TG_Record.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_SystemStructures.h"

namespace {

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

TGClass_FieldDefs* LinkFields(const TGClass_Table* ATable) { return ATable->TableStructure()->FieldDefs(); }

// Looked up again on each call, as SetupMesPoints can register a new dictionary under the same
// descriptor. The callers take null as "no points known": GetINVID returns an empty text,
// IsValidLink and AutoLink return false.
TGClass_Dictionary* MesPointDictionary() {
  TGClass_DictionaryRegistration* reg = DictionaryRegistrationRoot();
  return reg ? reg->GetDictionaryByDescriptor(MesPointDictionaryDesc) : nullptr;
}

bool IsMesPointCode(const TGClass_Dictionary* ADictionary, const QString& ACode) {
  if (!ADictionary || ACode.isEmpty()) return false;
  const TGClass_DictionaryCode* code = ADictionary->Codes()->SEARCH_SearchCode(ACode, false);
  // The exact comparison has the last word: a code that the search finds but that differs in
  // letter case is not accepted.
  return code && code->Code() == ACode;
}

// A factor text with "," or "." as decimal separator as a number.
bool FactorNumber(const QString& AText, double& AValue) {
  QString t = AText.trimmed();
  t.replace(u',', u'.');
  // An empty text returns false and leaves AValue as it was. "0,3048" is read as 0.3048.
  return !t.isEmpty() && TryTextToFloat(t, AValue);
}

// "true" or "1" (letter case ignored) true, another non-empty value false, else the default.
bool IniBool(const TMemIniFile& AIni, const QString& ASection, const QString& AKey, bool ADefault) {
  const QString v = AIni.ReadString(ASection, AKey, QString()).trimmed();
  if (v.isEmpty()) return ADefault;
  return SameText(v, QStringLiteral("true")) || v == QStringLiteral("1");
}

// The lines of one section as they stand (comments and blank lines left out).
QStringList IniSectionLines(const QString& AParams, const QString& ASection) {
  QStringList lines;
  bool in = false;
  for (QString line : AParams.split(u'\n')) {
    if (line.endsWith(u'\r')) line.chop(1);
    const QString t = line.trimmed();
    // Each heading switches the collecting on or off, so a section that occurs twice in the text
    // delivers the lines of both places.
    if (t.startsWith(u'[') && t.endsWith(u']')) {
      in = SameText(t.mid(1, t.size() - 2).trimmed(), ASection);
      continue;
    }
    // Only ";" marks a comment. Lines that start with "#" must stay, because the names of sample
    // fields begin with that character (see AddSampleTableFields).
    if (in && !t.isEmpty() && !t.startsWith(u';')) lines << t;
  }
  return lines;
}

// Removes the rows of a link table that are not valid; true when one was removed.
template <class TValid>
bool DeleteInvalidRows(TGClass_Table& ALinks, TValid AValid) {
  bool removed = false;
  // Runs from the last row to the first, so that deleting a row does not shift the rows still to
  // be tested.
  for (int i = ALinks.RecordCount() - 1; i >= 0; --i)
    if (!AValid(*ALinks.GetRecord(i))) {
      ALinks.DeleteRecord(i);
      removed = true;
    }
  return removed;
}

}  // namespace

QString DefaultImportDateFormat() {
  // Day, month and year joined by the user's own date separator, as the dates of a file written
  // on that system read.
  QString format = QStringLiteral("DD/MM/YYYY");
  const QChar separator = FormatSettings().DateSeparator;
  // With "." as separator the result is "DD.MM.YYYY"; when no separator is set, the slashes stay.
  if (!separator.isNull()) format.replace(u'/', separator);
  return format;
}

namespace {
// One value for the whole process that keeps the last code set. InitializeFromParams sets 6 when
// it cannot get a database and leaves the value alone otherwise.
qint32 g_automationErrorCode = 0;
}
qint32 AutomationErrorCode() { return g_automationErrorCode; }
void SetAutomationErrorCode(qint32 ACode) { g_automationErrorCode = ACode; }

TDateTime TGClass_GMesImportOptionsValidation::NowDateTime() { return Now(); }

QString TGClass_GMesImportOptions::GetUserClassName() { return ResStr(QX_ImportCaption); }

// ---------------------------------------------------------------------------------------
// Measuring-point links

void TGClass_GMesImportMesPointLink::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  TGClass_FieldDefs* fields = LinkFields(LinkItems());
  // The order of the two fields added below is fixed: column 0 is the measuring point, column 1
  // the value in the data source. The other methods address them by these numbers.
  fields->Clear();
  TGClass_FieldDef* point = fields->AddTextFieldDef(QStringLiteral("$%MESPOINTLINK"), 50, ResStr(QX_MeasurementPoint));
  point->SetField_Dic(MesPointDictionaryDesc);
  point->SetDictionaryCodeToDB(true);
  TGClass_FieldDef* source = fields->AddTextFieldDef(QStringLiteral("$%MESPOINTLINKSOURCE"), 250, ResStr(QX_DataSource));
  source->SetField_Fmt(QStringLiteral("50"));
}

QString TGClass_GMesImportMesPointLink::GetUserClassName() { return ResStr(QX_MesPointAssignment); }

QString TGClass_GMesImportMesPointLink::LinkValue(int ARow, int AColumn) const {
  const TGClass_Record* r = LinkItems()->GetRecord(ARow);
  return r ? r->GetValue(AColumn) : QString();
}

void TGClass_GMesImportMesPointLink::SetupMesPoints(const QStringList& AMesPointNames) {
  // An empty list changes nothing: INVIDs and the dictionary registered earlier both stay in use.
  if (AMesPointNames.isEmpty()) return;
  INVIDs.clear();
  QStringList lines;
  for (const QString& line : AMesPointNames) {
    // A line is "id", a tab and "name". "P1<tab>North" gives the id P1 with the name North; a line
    // "P1" without a tab, or with a blank name, uses P1 for both.
    const qsizetype tab = line.indexOf(u'\t');
    const QString id = tab < 0 ? line : line.left(tab);
    const QString name = tab < 0 ? QString() : line.mid(tab + 1).trimmed();
    INVIDs << id;
    lines << id + u'\t' + (name.isEmpty() ? id : name);
  }
  TGClass_DictionaryRegistration* reg = DictionaryRegistrationRoot();
  // The registration root may not exist yet, for example when no dictionary was needed so far, so
  // it is created on demand.
  if (!reg) reg = CreateDictionaryRegistrationRoot();
  reg->CreateInMemDic(MesPointDictionaryDesc, ResStr(QX_MeasurementPoint), 0, &lines);
  SetupColumnWidths();
}

void TGClass_GMesImportMesPointLink::SetupColumnWidths() {
  const TGClass_Dictionary* dic = MesPointDictionary();
  if (!dic) return;
  const qint32 longest = dic->MaxLongLen;
  if (longest <= 0) return;
  TGClass_FieldDefs* fields = LinkFields(LinkItems());
  // Both columns share a width of 75. A longest name of 20 gives 20 and 55, and 38 still gives 38
  // and 37; at 39 only 36 would remain for the source column, so both fall back to 37.
  const bool fits = 75 - longest > 36;
  fields->Field(0)->SetField_Fmt(QString::number(fits ? longest : 37));
  fields->Field(1)->SetField_Fmt(QString::number(fits ? 75 - longest : 37));
}

void TGClass_GMesImportMesPointLink::SetupDataSourceItems(const TGClass_Table* AImportData) {
  // Sorting, letter case and duplicate handling are set before the first Add, so that "P1" and
  // "p1" from two rows end up as one entry.
  DataSourceItems.Clear();
  DataSourceItems.SetSorted(true);
  DataSourceItems.SetCaseSensitive(false);
  DataSourceItems.SetDuplicates(dupIgnore);
  if (!AImportData) return;
  const int field = AImportData->FindFieldIndex(LinkField());
  // Without a link field or its column the list stays empty. IsValidLink then fails for each row,
  // so DeleteInvalid would remove all links.
  if (field < 0 || LinkField().isEmpty()) return;
  for (int i = 0; i < AImportData->RecordCount(); ++i) {
    // Trimmed like the value in GetINVID, so that blanks around a source value do not prevent a
    // match.
    const QString v = AImportData->GetRecord(i)->GetValue(field).trimmed();
    if (!v.isEmpty()) DataSourceItems.Add(v);
  }
}

void TGClass_GMesImportMesPointLink::AddLink(const QString& AMesPointQuarlo, const QString& AMesPointDataSource) {
  TGClass_Record* r = LinkItems()->AppendRecord();
  r->SetValue(0, AMesPointQuarlo);
  r->SetValue(1, AMesPointDataSource);
}

bool TGClass_GMesImportMesPointLink::HasMesPointQuarlo(const QString& AValue) const {
  // Codes of measuring points are compared exactly, whereas HasMesPointDataSource ignores letter
  // case. The same difference runs through GetINVID and IsValidLink.
  for (int i = 0; i < LinkCount(); ++i)
    if (LinkValue(i, 0) == AValue) return true;
  return false;
}

bool TGClass_GMesImportMesPointLink::HasMesPointDataSource(const QString& AValue) const {
  for (int i = 0; i < LinkCount(); ++i)
    if (SameText(LinkValue(i, 1), AValue)) return true;
  return false;
}

QString TGClass_GMesImportMesPointLink::GetINVID(const QString& AMesPointDataSource) const {
  const TGClass_Dictionary* dic = MesPointDictionary();
  if (!dic) return QString();
  const QString value = AMesPointDataSource.trimmed();
  for (int i = 0; i < LinkCount(); ++i)
    if (SameText(LinkValue(i, 1), value)) {
      const QString invid = LinkValue(i, 0);
      // The first row with this source value decides. If its point is not in the dictionary the
      // result is empty, and later rows with the same value are not tried.
      return IsMesPointCode(dic, invid) ? invid : QString();
    }
  return QString();
}

bool TGClass_GMesImportMesPointLink::IsValidLink(const TGClass_Record& ARecord) const {
  const TGClass_Dictionary* dic = MesPointDictionary();
  if (!dic) return false;
  // Both ends must be known: the point in the dictionary and the value among the DataSourceItems.
  // SetupMesPoints and SetupDataSourceItems, or PrepareAddedLinks for both, have to run before.
  return IsMesPointCode(dic, ARecord.GetValue(0)) && DataSourceItems.IndexOf(ARecord.GetValue(1)) >= 0;
}

bool TGClass_GMesImportMesPointLink::DeleteInvalid() {
  return DeleteInvalidRows(*LinkItems(), [this](const TGClass_Record& r) { return IsValidLink(r); });
}

bool TGClass_GMesImportMesPointLink::AutoLink() {
  const TGClass_Dictionary* dic = MesPointDictionary();
  if (!dic) return false;
  QStringList work;
  // A working copy, because a value is taken out once it is linked while DataSourceItems must stay
  // complete for IsValidLink.
  for (int i = 0; i < DataSourceItems.Count(); ++i) work << DataSourceItems[i];
  bool added = false;
  const TGClass_DictionaryCodes* codes = dic->Codes();
  for (int c = 0; c < codes->CodeCount(); ++c) {
    const TGClass_DictionaryCode* code = codes->CodeAt(c);
    // Points that already have a link keep it; automatic matching only fills gaps.
    if (HasMesPointQuarlo(code->Code())) continue;
    const QString longText = code->DefaultLong();
    for (qsizetype w = 0; w < work.size(); ++w) {
      if (HasMesPointDataSource(work[w])) continue;
      // Either the code or the long text may match. For code P1 with the long text "North", the
      // source value "north" creates the link P1 to "north".
      if (SameText(work[w], code->Code()) || SameText(work[w], longText)) {
        AddLink(code->Code(), work[w]);
        work.removeAt(w);
        added = true;
        // Leaves the inner loop right after removeAt, so the shortened list is not walked on with
        // an outdated index, and a point gets at most one new link here.
        break;
      }
    }
  }
  return added;
}

QString TGClass_GMesImportMesPointLink::ImportLinks(const QStringList& ALinks, bool AQuarloLeft) {
  // The imported lines replace the existing links. Lines without "=" and lines with an empty side
  // are skipped.
  LinkItems()->ClearRecords();
  for (const QString& line : ALinks) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) continue;
    QString quarlo = line.left(eq), source = line.mid(eq + 1);
    // After the swap `quarlo` is the measuring point whichever side it was written on, so the
    // quotes are stripped from the source value only. P1='Well 1' links P1 to Well 1.
    if (!AQuarloLeft) std::swap(quarlo, source);
    if (source.startsWith(u'\'')) source.remove(0, 1);
    if (source.endsWith(u'\'')) source.chop(1);
    if (!quarlo.isEmpty() && !source.isEmpty()) AddLink(quarlo, source);
  }
  // Returns the left part of the first line as written, before any swap and even if that line gave
  // no link; a first line without "=" is returned whole.
  if (ALinks.isEmpty()) return QString();
  const qsizetype eq = ALinks.first().indexOf(u'=');
  return eq < 0 ? ALinks.first() : ALinks.first().left(eq);
}

void TGClass_GMesImportMesPointLink::PrepareAddedLinks(const QString& ALinkField) {
  // Lets links that came without import data pass IsValidLink: the source values of the rows
  // become the DataSourceItems and the points of the rows become the dictionary, each with its id
  // as its name. The rows must therefore be in the table before this is called.
  SetLinkField(ALinkField);
  DataSourceItems.SetSorted(true);
  DataSourceItems.SetCaseSensitive(false);
  DataSourceItems.SetDuplicates(dupIgnore);
  QStringList points;
  for (int i = 0; i < LinkCount(); ++i) {
    DataSourceItems.Add(LinkValue(i, 1));
    points << LinkValue(i, 0) + u'\t' + LinkValue(i, 0);
  }
  SetupMesPoints(points);
}

// ---------------------------------------------------------------------------------------
// Parameter links

void TGClass_GMesImportParameterLink::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // Holds the possible target fields. It has to exist before the Setup methods, CheckLinks,
  // ImportLinks or AutoLink run, since they use it without a null test.
  DataObjectTypeFields = TGClass_FieldDefs::CreateRoot();
}

void TGClass_GMesImportParameterLink::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  TGClass_FieldDefs* fields = LinkFields(LinkItems());
  // The columns come from the system structure and are used by number: 0 long name of the target
  // field, 1 its field name, 2 source column, 3 unit of the target, 4 factor, 5 unit of the
  // source.
  fields->Clear();
  if (const TGClass_TableStructure* s = SharedSystemStructures().GetSystemStructure(QStringLiteral("MESIMPORTPARAMETERLINK")))
    fields->AssignClass(const_cast<TGClass_FieldDefs*>(s->FieldDefs()));
}

QString TGClass_GMesImportParameterLink::GetUserClassName() { return ResStr(QX_ParameterLinks); }

QString TGClass_GMesImportParameterLink::LinkValue(int ARow, int AColumn) const {
  const TGClass_Record* r = LinkItems()->GetRecord(ARow);
  return r ? r->GetValue(AColumn) : QString();
}

void TGClass_GMesImportParameterLink::SetDataSourceItems(const QStringList& ANames, const TGClass_FieldDefs* AFieldDefs) {
  DataSourceItems = ANames;
  DataSourceFieldDefs.clear();
  // Kept parallel to DataSourceItems: a name without a definition gets a null entry so that the
  // indexes still agree. The pointers belong to AFieldDefs, which has to live as long as they are
  // used.
  for (const QString& n : ANames) DataSourceFieldDefs << (AFieldDefs ? AFieldDefs->FindFieldDef(n) : nullptr);
}

void TGClass_GMesImportParameterLink::AddSampleTableFields(const TGClass_TableStructure* ASampleTableStructure,
                                                          const QStringList& ASupportedSmpFields) {
  if (!ASampleTableStructure) return;
  static const QStringList skip{"INVID", "PRJ_ID", "LOCID", "RECID"};
  const TGClass_FieldDefs* fields = ASampleTableStructure->FieldDefs();
  for (int i = 0; i < fields->Count(); ++i) {
    const QString name = fields->GetFieldName(i);
    // Key columns are left out, and of the rest only those listed with a leading "#" are taken: a
    // column DEPTH needs "#DEPTH" in ASupportedSmpFields.
    if (skip.contains(name, Qt::CaseInsensitive) || !ASupportedSmpFields.contains(u'#' + name, Qt::CaseInsensitive)) continue;
    auto* f = AddItemOf<TGClass_FieldDef>(DataObjectTypeFields.get());
    f->AssignClass(const_cast<TGClass_FieldDef*>(fields->Field(i)));
    // Renamed after AssignClass, which would otherwise bring back the plain name. The "#" keeps a
    // sample field apart from a measured parameter of the same name. The fields are appended, so
    // SetupDataTypeFields, which clears the list, has to run first.
    f->SetField_Name(u'#' + name);
  }
}

void TGClass_GMesImportParameterLink::SetupDataTypeFields(const TGClass_MeasurementDataType* ADataType,
                                                          bool AAddExtMesParamFields) {
  DataObjectTypeFields->Clear();
  // Without a data type the field list stays empty, and no link is valid any more.
  if (!ADataType) return;
  ADataType->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*DataObjectTypeFields, dtfltp_UserParameters);
  if (!AAddExtMesParamFields) return;
  TQuarloPtr<TGClass_FieldDefs> values = TGClass_FieldDefs::CreateRoot();
  ADataType->FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(dttt_val, *values);
  // Columns of the value table that are not offered as targets: the keys, the parameter name and
  // the measured value among them. The remaining columns are appended to the user parameters.
  static const QStringList skip{"INVID", "SMPID", "PARAM_DESC", "MESVALUE", "PARSMPID", "QUARLOGUID"};
  for (int i = 0; i < values->Count(); ++i) {
    const TGClass_FieldDef* f = values->Field(i);
    if (skip.contains(f->Field_Name(), Qt::CaseInsensitive)) continue;
    AddItemOf<TGClass_FieldDef>(DataObjectTypeFields.get())->AssignClass(const_cast<TGClass_FieldDef*>(f));
  }
}

void TGClass_GMesImportParameterLink::SetupObjectTypeFields(const TGClass_ObjectTypeDefinitions* AObjectTypeDefinitions,
                                                            const QString& AObjectTypeDesc) {
  DataObjectTypeFields->Clear();
  if (AObjectTypeDefinitions && !AObjectTypeDesc.isEmpty())
    for (const TGClass_TableStructure* s : AObjectTypeDefinitions->ObjectTypeCoreStructures(AObjectTypeDesc, 1)) {
      const TGClass_FieldDefs* fields = s->FieldDefs();
      for (int i = 0; i < fields->Count(); ++i) {
        const TGClass_FieldDef* f = fields->Field(i);
        // Several core structures can contain the same field; the definition met first is kept and
        // later ones are ignored.
        if (SameText(f->Field_Name(), QStringLiteral("QUARLOGUID")) || DataObjectTypeFields->FindFieldDef(f->Field_Name()))
          continue;
        AddItemOf<TGClass_FieldDef>(DataObjectTypeFields.get())->AssignClass(const_cast<TGClass_FieldDef*>(f));
      }
    }
  // The order matters: CheckLinks first refreshes the target unit in column 3, and
  // CheckDataSourceUnits then derives the factor from that unit.
  CheckLinks();
  CheckDataSourceUnits();
}

bool TGClass_GMesImportParameterLink::HasDatabaseParameter(const QString& AParameter) const {
  for (int i = 0; i < LinkCount(); ++i)
    if (SameText(LinkValue(i, 1), AParameter)) return true;
  return false;
}

bool TGClass_GMesImportParameterLink::HasParameterDataSource(const QString& AValue) const {
  for (int i = 0; i < LinkCount(); ++i)
    if (SameText(LinkValue(i, 2), AValue)) return true;
  return false;
}

QString TGClass_GMesImportParameterLink::GetDatabaseFieldName(const QString& AParameterDataSource) const {
  // The first row with this source column wins; an empty result means that the column is not
  // linked. GetDataSourceFieldName searches the same rows in the opposite direction.
  for (int i = 0; i < LinkCount(); ++i)
    if (SameText(LinkValue(i, 2), AParameterDataSource)) return LinkValue(i, 1);
  return QString();
}

QString TGClass_GMesImportParameterLink::GetDataSourceFieldName(const QString& ADatabaseParameter) const {
  for (int i = 0; i < LinkCount(); ++i)
    if (SameText(LinkValue(i, 1), ADatabaseParameter)) return LinkValue(i, 2);
  return QString();
}

bool TGClass_GMesImportParameterLink::ParameterUCSConvertable(const TGClass_Record& ARecord,
                                                              std::unique_ptr<TAffineConstant>& AAffineConstant) const {
  // Cleared first, so that no converter of an earlier call remains when a unit is missing.
  AAffineConstant.reset();
  const QString source = ARecord.GetValue(5), target = ARecord.GetValue(3);
  if (source.isEmpty() || target.isEmpty()) return false;
  TGClass_GUnitSystem* units = GlobalUnitSystem();
  // Converts from the source unit to the target unit. The final test guarantees that a true result
  // comes with a converter, which the callers use without a null test.
  return units && units->IsConvertable(source, target, AAffineConstant) && AAffineConstant;
}

void TGClass_GMesImportParameterLink::CheckDataSourceUnit(TGClass_Record& ARecord) {
  const qsizetype at = DataSourceItems.indexOf(ARecord.GetValue(2));
  // A source column that is not listed, or has no definition, leads to an empty source unit. The
  // units are then not convertible and the factor in column 4 stays as entered.
  const TGClass_FieldDef* source = at >= 0 && at < DataSourceFieldDefs.size() ? DataSourceFieldDefs[at] : nullptr;
  ARecord.SetValue(5, source ? source->Field_Unit() : QString());
  std::unique_ptr<TAffineConstant> c;
  if (!ParameterUCSConvertable(ARecord, c)) return;
  const double v = c->Offset() != 0 ? c->Offset() : c->Factor();
  // When the units are convertible, the value derived from them replaces a factor given to
  // AddLink.
  ARecord.SetValue(4, QString::number(v, 'g', 12));
}

void TGClass_GMesImportParameterLink::CheckDataSourceUnits() {
  for (int i = 0; i < LinkCount(); ++i) CheckDataSourceUnit(*LinkItems()->GetRecord(i));
}

QString TGClass_GMesImportParameterLink::GetDatabaseFieldInfo(const QString& AParameterDataSource,
                                                              std::unique_ptr<TAffineConstant>& AConverter) const {
  AConverter.reset();
  for (int i = 0; i < LinkCount(); ++i) {
    const TGClass_Record& r = *LinkItems()->GetRecord(i);
    if (!SameText(r.GetValue(2), AParameterDataSource)) continue;
    if (ParameterUCSConvertable(r, AConverter)) {
      // A conversion with offset 0 and factor 1 changes nothing, so it is dropped. For the caller
      // a null converter means that the value is taken over as it is.
      if (AConverter->Offset() == 0 && AConverter->Factor() == 1) AConverter.reset();
    } else {
      // Without convertible units the factor text counts. "0,001" gives a converter with offset 0
      // and factor 0.001; "1", an empty or an unreadable text gives none.
      double factor = 1;
      if (FactorNumber(r.GetValue(4), factor) && factor != 1) {
        AConverter = std::make_unique<TAffineConstant>(0.0, factor);
      }
    }
    return r.GetValue(1);
  }
  return QString();
}

void TGClass_GMesImportParameterLink::AddLink(const TGClass_FieldDef& ADataTypeField, const QString& AParameterDataSource,
                                              const QString& AFactor) {
  TGClass_Record* r = LinkItems()->AppendRecord();
  r->SetValue(0, ADataTypeField.Field_Long());
  r->SetValue(1, ADataTypeField.Field_Name());
  r->SetValue(2, AParameterDataSource);
  r->SetValue(3, ADataTypeField.Field_Unit());
  // A numeric field without a given factor gets "1"; for other fields no factor is entered.
  if (ADataTypeField.IsNumericField()) r->SetValue(4, AFactor.isEmpty() ? QStringLiteral("1") : AFactor);
  // Runs last, because it reads the source column and the target unit that were just entered.
  CheckDataSourceUnit(*r);
}

void TGClass_GMesImportParameterLink::AddLink(const QString& AParameterDestination, const QString& AParameterDataSource,
                                              const QString& AFactor) {
  TGClass_Record* r = LinkItems()->AppendRecord();
  // For a target whose definition is not at hand: the name also serves as the label, and column 3
  // stays empty, so no unit conversion applies. CheckLinks fills in label and unit once the field
  // is known.
  r->SetValue(0, AParameterDestination);
  r->SetValue(1, AParameterDestination);
  r->SetValue(2, AParameterDataSource);
  r->SetValue(4, AFactor);
  CheckDataSourceUnit(*r);
}

void TGClass_GMesImportParameterLink::CheckLinks() {
  for (int i = 0; i < LinkCount(); ++i) {
    TGClass_Record* r = LinkItems()->GetRecord(i);
    // Links to a field that is not in the current list stay unchanged here; removing them is left
    // to DeleteInvalid.
    if (const TGClass_FieldDef* f = DataObjectTypeFields->FindFieldDef(r->GetValue(1))) {
      r->SetValue(0, f->Field_Long());
      r->SetValue(3, f->Field_Unit());
    }
  }
}

void TGClass_GMesImportParameterLink::ImportLinks(const QStringList& ALinks) {
  LinkItems()->ClearRecords();
  for (const QString& line : ALinks) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) continue;
    const QString field = line.left(eq).trimmed(), rest = line.mid(eq + 1);
    if (field.isEmpty()) continue;
    // The right side is "factor*column" or just "column". "PH=0,5*acid" links the field PH to the
    // column acid with the factor "0.5".
    const qsizetype star = rest.indexOf(u'*');
    QString factor = star < 0 ? QString() : rest.left(star).trimmed();
    const QString source = (star < 0 ? rest : rest.mid(star + 1)).trimmed();
    double v = 0;
    // An unreadable factor is dropped and the link is kept; for a known numeric field AddLink then
    // enters "1".
    if (!factor.isEmpty() && !FactorNumber(factor, v)) factor.clear();
    if (!factor.isEmpty()) factor = FloatToStrGeneralDot(v);
    // Only fields already in DataObjectTypeFields get their long name and unit, so
    // SetupDataTypeFields has to run before the links are imported.
    if (const TGClass_FieldDef* f = DataObjectTypeFields->FindFieldDef(field))
      AddLink(*f, source, factor);
    else
      AddLink(field, source, factor);
  }
}

bool TGClass_GMesImportParameterLink::IsValidLink(const TGClass_Record& ARecord) const {
  // SetDataSourceItems has to run before this: with an empty list no link is valid, and
  // DeleteInvalid would empty the table.
  return DataObjectTypeFields->FindFieldIndex(ARecord.GetValue(1)) >= 0 &&
         DataSourceItems.contains(ARecord.GetValue(2), Qt::CaseInsensitive);
}

bool TGClass_GMesImportParameterLink::DeleteInvalid() {
  return DeleteInvalidRows(*LinkItems(), [this](const TGClass_Record& r) { return IsValidLink(r); });
}

bool TGClass_GMesImportParameterLink::AutoLink() {
  bool added = false;
  for (int i = 0; i < DataObjectTypeFields->Count(); ++i) {
    const TGClass_FieldDef* f = DataObjectTypeFields->Field(i);
    if (HasDatabaseParameter(f->Field_Name())) continue;
    for (const QString& column : DataSourceItems) {
      // A column that already feeds a field is passed over, so automatic matching does not use one
      // source column twice.
      if (HasParameterDataSource(column)) continue;
      // The second comparison lets a plain column name find a sample field: the column DEPTH
      // matches the field "#DEPTH". Of several matching columns the first in the list is taken.
      if (SameText(f->Field_Name(), column) || SameText(f->Field_Name(), u'#' + column) || SameText(f->Field_Long(), column)) {
        AddLink(*f, column, QStringLiteral("1"));
        added = true;
        break;
      }
    }
  }
  return added;
}

void TGClass_GMesImportParameterLink::PrepareDataTypeLinks(const TGClass_MeasurementDataType& ADataType) {
  SetDataObjectTypeDesc(ADataType.Descriptor());
  SetupDataTypeFields(&ADataType, false);
  for (int i = 0; i < DataObjectTypeFields->Count(); ++i) {
    const TGClass_FieldDef* f = DataObjectTypeFields->Field(i);
    // Each field is linked to a source column of its own name. The links are appended; rows
    // already in the table are not removed.
    AddLink(*f, f->Field_Name(), QStringLiteral("1"));
  }
}

// ---------------------------------------------------------------------------------------
// Search index

void TGClass_StringSearchIDs::AddStringID(const QString& ASearchString, qint32 AStringID) {
  // Appends at the end without regard to the order. After the last addition SortIndex must run, or
  // FindIndex can miss entries.
  auto* item = AddItemOf<TGClass_StringSearchID>(this);
  item->SetSearchString(ASearchString);
  item->SetStringID(AStringID);
}

void TGClass_StringSearchIDs::SortIndex() {
  QList<std::pair<QString, qint32>> items;
  // The pairs are copied out before Clear removes the items they come from; the list is then
  // rebuilt in sorted order.
  for (const TGClass_StringSearchID* i : ItemsOf<TGClass_StringSearchID>(this)) items.append({i->SearchString(), i->StringID()});
  // The order must be the one that compare() uses in FindIndex, case-sensitive by character code.
  // Entries with equal strings keep the order in which they were added.
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Clear();
  for (const auto& [s, id] : items) AddStringID(s, id);
}

void TGClass_StringSearchIDs::AfterTGLoad() {
  TG_Quarlo::AfterTGLoad();
  // A loaded list may be stored in any order, while the binary search needs it sorted.
  SortIndex();
}

int TGClass_StringSearchIDs::FindIndex(const QString& ASearchString) const {
  // Binary search over a closed range. With the entries A, B, C, a search for C tests index 1,
  // sets lo to 2 and finds index 2. An empty list starts with hi = -1 and returns -1 at once.
  // Among equal strings any one of them may be hit.
  int lo = 0, hi = Count() - 1;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    const int c = ItemAs<TGClass_StringSearchID>(this, mid)->SearchString().compare(ASearchString);
    if (c == 0) return mid;
    if (c < 0)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return -1;
}

qint32 TGClass_StringSearchIDs::FindStringID(const QString& ASearchString) const {
  const int i = FindIndex(ASearchString);
  return i < 0 ? -1 : ItemAs<TGClass_StringSearchID>(this, i)->StringID();
}

qint32 TGClass_StringSearchIDs::FindPrevID(const QString& ASearchString) const {
  const int i = FindIndex(ASearchString);
  // One test covers two cases: -1 is a string that is not in the index, 0 is the first entry,
  // which has no predecessor.
  return i <= 0 ? -1 : ItemAs<TGClass_StringSearchID>(this, i - 1)->StringID();
}

qint32 TGClass_StringSearchIDs::FindNextID(const QString& ASearchString) const {
  const int i = FindIndex(ASearchString);
  // The string itself must be in the index; for one that would fall between two entries the result
  // is -1, not the next larger entry.
  return i < 0 || i + 1 >= Count() ? -1 : ItemAs<TGClass_StringSearchID>(this, i + 1)->StringID();
}

// ---------------------------------------------------------------------------------------
// The import object

TSTMIdf TGClass_GMesImport::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return SharedStmIdf(u"QUARLO-MESIMPORTCFG");
}

QString TGClass_GMesImport::GetUserClassName() { return ResStr(QX_MesImportConfiguration); }

void TGClass_GMesImport::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FSearchIndex = TGClass_StringSearchIDs::CreateRoot();
  LoadConfigs = AllGMesImportLoadConfigs;
  PARSMPID = 0;
  ResetMeasurementsModel();
}

void TGClass_GMesImport::FreeRuntime() {
  ImportData.reset();
  QueryContent.reset();
  FExisting.reset();
  FSearchIndex.reset();
  FDBData_Measurements.reset();
  FSampleObjects.clear();
  SampleTableStructure.reset();
  ImportProtocol.clear();
  TG_Quarlo::FreeRuntime();
}

quint16 TGClass_GMesImport::MethodCaptionID() const {
  switch (ImportMode) {
    case GMesImportMesData_Samples:
      return QX_ImportSamplesCaption;
    case GMesImportGenData_NewObjects:
      return QX_ImportGenDataCaption;
    case GMesImportGenData_UpdateObjects:
      return QX_UpdateGenDataCaption;
    default:
      return QX_ImportMesDataCaption;
  }
}

void TGClass_GMesImport::AssignDefinitions(const TGClass_MesImport& AMesImport) {
  const TGClass_MesImportOptions* o = AMesImport.MesImportOptions();
  // Adding is switched off in just one case: updating is on and record handling is set to ignore.
  // Without updating, new records are added whatever the handling says.
  Records()->SetAddRecords(!o->DoUpdate() || !o->RecordHandlingIgnore());
  Records()->SetUpdateRecords(o->DoUpdate());
  Records()->SetSearchBy(o->SearchDateTime() ? gmirsb_SmpDate : gmirsb_SmpName);
  switch (o->RecordHandlingType()) {
    // Both of these settings lead to replacing; a setting not listed here leads to ignoring.
    case IV_upExistChange:
    case IV_upImportParams:
      Records()->SetUpdateType(gmirup_Replace);
      break;
    case IV_upExistComplete:
      Records()->SetUpdateType(gmirup_Extend);
      break;
    default:
      Records()->SetUpdateType(gmirup_Ignore);
  }
  const TGClass_MesImportParams* params = AMesImport.MesImportParams();
  for (int i = 0; i < params->Count(); ++i) {
    const TGClass_MesImportParam* p = params->Param(i);
    // The overload by name is used, so these links carry no long name and no target unit, and the
    // stored factor is what counts.
    ParameterLink()->AddLink(p->DestField(), p->SourceField(), FloatToStrGeneralDot(p->Factor()));
  }
  const TGClass_MesImportInvidlist* invids = AMesImport.MesImportInvids()->MesImportInvidList();
  for (int i = 0; i < invids->Count(); ++i) MesPointLink()->AddLink(invids->Invid(i)->InvId(), invids->Invid(i)->Value());
  // Has to follow the loop, because it builds the known points and source values from the links
  // just added.
  MesPointLink()->PrepareAddedLinks(AMesImport.MesImportInvids()->SourceField());
}

void TGClass_GMesImport::InitializeFromParams(TGClass_Database*& ADatabase, const QString& AParams,
                                              QStringList& AErrorMessages, const QString& AParamsFileName) {
  TMemIniFile ini{QString()};
  // Errors are added to AErrorMessages and end the method at once, so settings made by earlier
  // steps remain. A caller should test the messages before it uses the object.
  ini.SetStrings(AParams.split(u'\n'));
  const QString P = QStringLiteral("Params");
  // 1.
  FParamsImpRepFile = ini.ReadString(P, QStringLiteral("ImpRepFile"), QString());
  // 2. A password in the file: the settings store is the better place; a file others may
  // read is named in the messages, the password itself never.
  const QString dbName = ini.ReadString(P, QStringLiteral("Database"), QString());
  const QString user = ini.ReadString(P, QStringLiteral("Username"), QString());
  const QString password = ini.ReadString(P, QStringLiteral("Password"), QString());
  if (!password.isEmpty() && !AParamsFileName.isEmpty()) {
    const QFileDevice::Permissions perms = QFile::permissions(AParamsFileName);
    // The warning is written with qWarning and not added to AErrorMessages, so it does not count
    // as an error and the import goes on.
    if (perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther))
      qWarning("%s", qUtf8Printable(ResStrFmt(QX_ImportParamsPasswordInIni, {AParamsFileName})));
  }
  // A database passed in is used as it is. Otherwise one is requested, and the caller receives it
  // through the reference parameter.
  if (!ADatabase) {
    try {
      TGClass_QuarloApplication* app = QuarloApplicationInstance();
      if (!app) throw EQuarloError::CreateRes(2465);
      TGClass_Databases* list = app->GetDatabases();
      ADatabase = list->WebServiceDataBaseNeeded(dbName, user, password);
    } catch (const EQuarloError& e) {
      QStringList lines = e.Errors().isEmpty() ? QStringList{e.Message()} : e.Errors();
      // The password is masked in each line before it reaches the messages. An empty one must be
      // skipped, because replacing an empty text would insert the stars between all characters.
      for (QString& l : lines)
        if (!password.isEmpty()) l.replace(password, QStringLiteral("***"));
      for (qsizetype i = lines.size() - 1; i >= 0; --i) AErrorMessages << lines[i];
      SetAutomationErrorCode(6);
      return;
    }
    if (!ADatabase) {
      AErrorMessages << ResStrFmt(2354, {dbName});  // "The database '%s' could not be found."
      SetAutomationErrorCode(6);
      return;
    }
  }
  FDatabase = ADatabase;
  // 3.
  const QString datType = ini.ReadString(P, QStringLiteral("DatType"), QString());
  ParameterLink()->SetDataObjectTypeDesc(datType);
  TGClass_MeasurementDataType* dataType =
      ADatabase->MeasurementDescription() ? ADatabase->MeasurementDescription()->DATATYPE_ROOT_FindDataType(datType) : nullptr;
  // A database without a measurement description ends here as well, with the same message as an
  // unknown data type.
  if (!dataType) {
    AErrorMessages << ResStrFmt(QX_DataTypeUnknownQuoted, {datType});
    return;
  }
  if (dataType->Option_ReadOnly() || dataType->Option_Hidden()) {
    AErrorMessages << ResStr(QX_DataTypeIsReadOnly);
    return;
  }
  // 4.
  try {
    ADatabase->MEASUREMENTS_CheckDataTypeStructures(*dataType);
  } catch (const EQuarloError& e) {
    AErrorMessages << (e.Errors().isEmpty() ? QStringList{e.Message()} : e.Errors());
    return;
  }
  // 5.
  const QString impType = ini.ReadString(P, QStringLiteral("ImpType"), QString());
  const QString impFile = ini.ReadString(P, QStringLiteral("ImpDatFile"), QString());
  bool csv = false;
  // The type is searched for a part of the text, so it can carry a second mark such as COL, which
  // is evaluated further down.
  if (impType.contains(QStringLiteral("ACC"))) {
    FParamsFirstLineHeader = false;
    // File and table are joined by "|": "data.mdb|Samples" gives the file data.mdb and the table
    // Samples. Without the bar the file name stays empty and the existence check below ends the
    // import.
    const qsizetype bar = impFile.indexOf(u'|');
    FParamsImportFile = bar < 0 ? QString() : impFile.left(bar);
    FParamsImportTable = bar < 0 ? QString() : impFile.mid(bar + 1);
  } else if (impType.contains(QStringLiteral("DBF"))) {
    FParamsFirstLineHeader = false;
    FParamsImportFile = impFile;
    FParamsImportTable = QFileInfo(impFile).fileName();
  } else if (impType.contains(QStringLiteral("CSV"))) {
    FParamsFirstLineHeader = true;
    FParamsImportFile = impFile;
    csv = true;
  } else {
    AErrorMessages << ResStrFmt(QX_ImportTypeNotSupported, {impType});
    return;
  }
  // 6. The existence check comes first, also for a text file.
  if (FParamsImportFile.isEmpty() || !QFileInfo(FParamsImportFile).isFile()) {
    AErrorMessages << ResStrFmt(QX_ImportFileMissing, {FParamsImportFile});
    return;
  }
  if (csv) {
    QFile f(FParamsImportFile);
    if (!f.open(QIODevice::ReadOnly)) {
      AErrorMessages << ResStrFmt(QX_ImportCSVUnreadable, {FParamsImportFile, f.errorString()});
      return;
    }
    // Only the first line is needed: at most 1 MiB of it is read.
    const QByteArray first = f.readLine(1 << 20);
    // For a text file this field holds the column separator instead of a table name. One semicolon
    // in the first line is enough: "a;b,c" is split at ";".
    FParamsImportTable = first.contains(';') ? QStringLiteral(";") : QStringLiteral(",");
  }
  // 7.
  const QString cmdFile = impType.contains(QStringLiteral("COL")) ? QString() : ini.ReadString(P, QStringLiteral("ImpCmdFile"), QString());
  if (!cmdFile.isEmpty()) {
    try {
      TQuarloPtr<TGClass_MesImport> old = TGClass_MesImport::CreateRoot();
      // The old definition is read completely before anything is assigned, so a file that cannot
      // be read adds no links.
      LoadFromClassXMLFile(*old, cmdFile);
      AssignDefinitions(*old);
    } catch (const EQuarloError& e) {
      AErrorMessages << ResStrFmt(QX_ImportCommandFileUnreadable, {cmdFile, e.Message()});
      return;
    }
    ParameterLink()->SetupDataTypeFields(dataType, false);
  } else {
    // 8.
    const QString D = QStringLiteral("DataSource");
    if (SameText(ini.ReadString(D, QStringLiteral("ImportFormat"), QString()), QStringLiteral("Col")))
      DataSource()->SetImportFormat(gmipfo_ldm);
    QStringList groups;
    // The numbers only set the order and gaps are closed: GroupField0 and GroupField3 become the
    // first and second entry.
    for (int d = 0; d <= 9; ++d) {
      const QString g = ini.ReadString(D, QStringLiteral("GroupField") + QString::number(d), QString());
      if (!g.isEmpty()) groups << g;
    }
    TGClass_StringList* groupFields = OptionsLDM()->GroupFields();
    groupFields->Clear();
    for (const QString& g : groups) groupFields->AddString(g);
    OptionsLDM()->SetParameterField(ini.ReadString(D, QStringLiteral("ParameterField"), QString()));
    OptionsLDM()->SetValueField(ini.ReadString(D, QStringLiteral("ValueField"), QString()));
    MesPointLink()->ImportLinks(IniSectionLines(AParams, QStringLiteral("MesPointLink")), true);
    // The rows come from the section MesPointLink, the name of the source column from the key of
    // the same name under DataSource. ImportLinks must come first, since PrepareAddedLinks works
    // on its rows.
    MesPointLink()->PrepareAddedLinks(ini.ReadString(D, QStringLiteral("MesPointLink"), QString()));
    // Must precede ImportLinks, which looks up long name, unit and field kind in the list filled
    // here.
    ParameterLink()->SetupDataTypeFields(dataType, false);
    ParameterLink()->ImportLinks(IniSectionLines(AParams, QStringLiteral("ParameterLink")));
  }
  // 9.
  const QString O = QStringLiteral("ImportOptions");
  // These two are written even when the key is missing, so what AssignDefinitions took from a
  // command file does not survive this step.
  Records()->SetAddRecords(IniBool(ini, O, QStringLiteral("AddRecords"), true));
  Records()->SetUpdateRecords(IniBool(ini, O, QStringLiteral("UpdateRecords"), false));
  const QString search = ini.ReadString(O, QStringLiteral("SearchRecords"), QStringLiteral("SMPDATE"));
  if (SameText(search, QStringLiteral("SMPNAME")))
    Records()->SetSearchBy(gmirsb_SmpName);
  else if (SameText(search, QStringLiteral("SMPID")))
    Records()->SetSearchBy(gmirsb_SmpID);
  const QString update = ini.ReadString(O, QStringLiteral("UpdateType"), QStringLiteral("Replace"));
  if (SameText(update, QStringLiteral("Extend")))
    Records()->SetUpdateType(gmirup_Extend);
  else if (SameText(update, QStringLiteral("Ignore")))
    Records()->SetUpdateType(gmirup_Ignore);
  Validation()->SetCutText(IniBool(ini, O, QStringLiteral("CutText"), false));
  Validation()->SetIgnorePlausibilityErrors(IniBool(ini, O, QStringLiteral("IgnorePlausibilityErrors"), false));
  Validation()->SetCalcRecordChanges(IniBool(ini, O, QStringLiteral("CalcRecordChanges"), false));
  Validation()->SetDetailProtocol(IniBool(ini, O, QStringLiteral("DetailProtocol"), true));
  Validation()->SetUseAutoDate(IniBool(ini, O, QStringLiteral("AddMissingSmpDate"), false));
  const QString date = ini.ReadString(O, QStringLiteral("MissingSmpDate"), QString());
  if (date.isEmpty()) {
    Validation()->SetAutoDate(0);
  } else if (IsValidStoredDate(date) && date.size() == 10) {
    TDateTime v = 0;
    // Day, month and year are cut out by position: "05.03.2021" gives 2021, 3 and 5. A date that
    // does not exist in the calendar is not set.
    if (TryEncodeDate(date.mid(6, 4).toInt(), date.mid(3, 2).toInt(), date.left(2).toInt(), v)) Validation()->SetAutoDate(v);
  }
  Validation()->SetUseAutoName(IniBool(ini, O, QStringLiteral("AddMissingSmpName"), false));
  Validation()->SetAutoName(ini.ReadString(O, QStringLiteral("MissingSmpName"), QString()));
}

bool TGClass_GMesImport::HasDuplicateObjectTypeLinkItems(const TGClass_Table* AImportTable) const {
  if (!AImportTable) return false;
  const int field = AImportTable->FindFieldIndex(MesPointLink()->LinkField());
  if (field < 0) return false;
  QSet<QString> seen;
  for (int i = 0; i < AImportTable->RecordCount(); ++i) {
    // Compared exactly, neither trimmed nor with letter case ignored: "P1" and "p1" are no
    // duplicates. Empty cells are skipped, so several of them do not count either.
    const QString v = AImportTable->GetRecord(i)->GetValue(field);
    if (v.isEmpty()) continue;
    if (seen.contains(v)) return true;
    seen.insert(v);
  }
  return false;
}

void TGClass_GMesImport::BuildObjectTypeLinkPreview(const TGClass_Table* AImportTable) {
  TGClass_GMesImportMesPointLink* links = MesPointLink();
  // Cleared before the checks, so that a missing table or field shows an empty preview and not the
  // links of an earlier one.
  links->LinkItems()->ClearRecords();
  if (!AImportTable || !QueryContent) return;
  const int field = AImportTable->FindFieldIndex(links->LinkField());
  const int queryField = QueryContent->FindFieldIndex(links->GenDataField());
  if (field < 0 || queryField < 0) return;
  // Each row of the query is given away once. If "A" occurs twice in the import table but once in
  // the query, the first row is linked and the second stays without a partner.
  QSet<int> used;
  // Only the first 20 rows are examined, which also limits the search through the query content.
  const int rows = std::min(20, AImportTable->RecordCount());
  for (int i = 0; i < rows; ++i) {
    const QString v = AImportTable->GetRecord(i)->GetValue(field);
    if (v.isEmpty()) continue;
    int found = -1;
    for (int q = 0; q < QueryContent->RecordCount() && found < 0; ++q)
      if (!used.contains(q) && QueryContent->GetRecord(q)->GetValue(queryField) == v) found = q;
    if (found >= 0) {
      used.insert(found);
      links->AddLink(QueryContent->GetRecord(found)->GetValue(queryField), v);
    } else {
      // A value without a match is listed with an empty left side, so the preview shows what would
      // not be assigned.
      links->AddLink(QString(), v);
    }
  }
}

QString TGClass_GMesImport::GetMesPointObjectTypeDesc(const QString& AINVID) {
  TGClass_Table* items = MesPointLink()->LinkItems();
  for (int i = 0; i < items->RecordCount(); ++i) {
    TGClass_Record* r = items->GetRecord(i);
    if (r->GetValue(0) != AINVID) continue;
    QString desc = r->GetValue(2);
    qint32 object = 0;
    // The database is asked only for an INVID with at least four characters after the project part
    // and a number other than 0. With a project part of 6 characters the text needs at least 10.
    if (desc.isEmpty() && FDatabase && AINVID.size() >= InvidProjectLength(AINVID) + 4 &&
        TryStrToIntText(InvidNumberText(AINVID), object) && object != 0) {
      desc = FDatabase->OBJECT_GetObjectTypeDesc(InvidProjectID(AINVID), object);
      r->SetValue(2, desc);
    }
    return desc;
  }
  // An INVID that has no row in the link table gives an empty text without a query to the
  // database.
  return QString();
}
