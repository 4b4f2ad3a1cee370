// The name lists and bulk renames of a field list.
#include "tables/TG_FieldDefs.h"

#include "base/Quarlo.Text.h"
#include "base/StringList.h"

namespace {
// AOptions is a bit set, and LtoBit turns an option into its mask, so several options can be
// tested on the same value.
bool Has(TLTO_BuildFieldListOptions AOptions, TLTO_BuildFieldListOption O) { return (AOptions & LtoBit(O)) != 0; }

// The filters in their order: number, text, read-only, dictionary, style sheet.
bool PassesFilters(const TGClass_FieldDef* f, TLTO_BuildFieldListOptions o) {
  // The filters add up: a field must pass each one that is set. Number and text together let
  // nothing through, since one type cannot be both "N" and "C".
  if (Has(o, lbtvo_NumberFieldsOnly) && f->Field_Type() != QStringLiteral("N")) return false;
  if (Has(o, lbtvo_TextFieldsOnly) && f->Field_Type() != QStringLiteral("C")) return false;
  if (Has(o, lbtvo_WithoutReadOnlyField) && f->IsReadOnlyField()) return false;
  if (Has(o, lbtvo_DictionaryFieldsOnly) && f->Field_Dic().isEmpty()) return false;
  if (Has(o, lbtvo_RemoveUGLStyleSheetFields) && f->IsUGLStyleSheetField()) return false;
  return true;
}
}  // namespace

// Appends to AList without clearing it. With prefix "T", name "A" and long text "Depth",
// lbtvo_FieldNames gives "T.A", or "$T.A$" with lbtvo_FieldNamesDollar; otherwise
// lbtvo_FieldLongOnly gives "Depth", and without either the entry is "Depth[T.A]".
void TGClass_FieldDefs::GetFieldNamesExt(QStringList& AList, TLTO_BuildFieldListOptions AOptions,
                                         const QString& ATabDescPrefix, int AStartField, int AEndField) const {
  const int start = AStartField < 0 ? 0 : AStartField;
  // Both bounds are inclusive. A negative or too large end means the last field: with 5 fields, 9
  // becomes 4. An empty list gives -1, so the loop does not run.
  const int end = (AEndField < 0 || AEndField >= Count()) ? Count() - 1 : AEndField;
  // A prefix is always followed by its join character here.
  const QString prefix =
      ATabDescPrefix.isEmpty()
          ? QString()
          : ATabDescPrefix + (Has(AOptions, lbtvo_PrefixDelCharDD) ? QLatin1Char(':') : QLatin1Char('.'));
  for (int i = start; i <= end; ++i) {
    const TGClass_FieldDef* f = Field(i);
    if (!PassesFilters(f, AOptions)) continue;
    if (Has(AOptions, lbtvo_FieldNames)) {
      const QString name = prefix + f->Field_Name();
      AList << (Has(AOptions, lbtvo_FieldNamesDollar) ? QLatin1Char('$') + name + QLatin1Char('$') : name);
    } else if (Has(AOptions, lbtvo_FieldLongOnly)) {
      AList << f->Field_Long();
    } else {
      AList << f->Field_Long() + QLatin1Char('[') + prefix + f->Field_Name() + QLatin1Char(']');
    }
  }
}

// Uses the same range and filters as GetFieldNamesExt but returns records. Each item holds the
// pointer to its field, so it must not be used after that field is freed.
std::vector<TFieldListItem> TGClass_FieldDefs::GetFieldNameItems(TLTO_BuildFieldListOptions AOptions,
                                                                 const QString& ATabDescPrefix, int AStartField,
                                                                 int AEndField, qint32 AImageIndex) const {
  std::vector<TFieldListItem> items;
  const int start = AStartField < 0 ? 0 : AStartField;
  const int end = (AEndField < 0 || AEndField >= Count()) ? Count() - 1 : AEndField;
  QString prefix;
  if (!ATabDescPrefix.isEmpty()) {
    // This option is tested first and so wins over lbtvo_PrefixDelCharDD: prefix "T" and name "A"
    // then give "TA".
    if (Has(AOptions, lbtvo_PrefixDelCharNone))
      prefix = ATabDescPrefix;
    else
      prefix = ATabDescPrefix + (Has(AOptions, lbtvo_PrefixDelCharDD) ? QLatin1Char(':') : QLatin1Char('.'));
  }
  for (int i = start; i <= end; ++i) {
    TGClass_FieldDef* f = Field(i);
    if (!PassesFilters(f, AOptions)) continue;
    QString name = prefix + f->Field_Name();
    // The dollar signs go around prefix and name together, whichever of the two item forms
    // follows.
    if (Has(AOptions, lbtvo_FieldNamesDollar)) name = QLatin1Char('$') + name + QLatin1Char('$');
    if (Has(AOptions, lbtvo_FieldNames))
      items.push_back({name, QString(), f->Field_Unit(), AImageIndex, f});
    else
      items.push_back({f->Field_Long(), name, f->Field_Unit(), AImageIndex, f});
  }
  return items;
}

void TGClass_FieldDefs::GetNameDescriptorList(QStringList& AList) const {
  for (int i = 0; i < Count(); ++i)
    AList << Field(i)->Field_Long() + QLatin1Char('[') + Field(i)->Field_Name() + QLatin1Char(']');
}

// Returns how many fields name a dictionary, not how many dictionaries there are: fields with "A",
// "A" and "B" return 3 while List gains two entries. List may be null when just the count is
// wanted.
int TGClass_FieldDefs::GetDictionaryList(TStringList* List) const {
  int count = 0;
  for (int i = 0; i < Count(); ++i) {
    // The trimmed text serves the blank test alone; the list gets the descriptor as the field
    // stores it.
    const QString dic = Field(i)->Field_Dic().trimmed();
    if (dic.isEmpty()) continue;
    ++count;
    if (List && List->IndexOf(Field(i)->Field_Dic()) < 0) List->Add(Field(i)->Field_Dic());
  }
  return count;
}

void TGClass_FieldDefs::GetSameFieldNames(const TGClass_FieldDefs& ACompareFieldDefs, QStringList& AList,
                                          const QStringList* AExcludeFields) const {
  if (!AExcludeFields) return;
  for (int i = 0; i < Count(); ++i) {
    const QString name = Field(i)->Field_Name();
    bool excluded = false;
    for (const QString& x : *AExcludeFields) excluded = excluded || SameText(x, name);
    if (!excluded && ACompareFieldDefs.HasField(name)) AList << name;
  }
}

void TGClass_FieldDefs::GetFieldNamesByProperty(QStringList& List, const QString& AProperty) const {
  for (int i = 0; i < Count(); ++i) {
    const QString value = Field(i)->GetProperty(AProperty);
    if (!value.isEmpty()) List << Field(i)->Field_Name() + QLatin1Char(',') + value;
  }
}

void TGClass_FieldDefs::GetDescriptorList(QStringList& AList) const {
  for (int i = 0; i < Count(); ++i) AList << Field(i)->Field_Name();
}
// The table is the part before the first colon: "T1:A" gives "T1", and a name without a colon is
// skipped. Dotted names therefore count only after RenameDotFieldNames.
void TGClass_FieldDefs::GetTableNames(QStringList& AList) const {
  for (int i = 0; i < Count(); ++i) {
    const QString n = Field(i)->Field_Name();
    const qsizetype p = n.indexOf(QLatin1Char(':'));
    if (p < 0) continue;
    const QString table = n.left(p);
    bool present = false;
    // Names already in AList on entry are compared too, so repeated calls with one list collect
    // the tables of several field lists without doubles.
    for (const QString& s : AList) present = present || SameText(s, table);
    if (!present) AList << table;
  }
}
void TGClass_FieldDefs::RenameDotFieldNames() {
  for (int i = 0; i < Count(); ++i)
    Field(i)->SetField_Name(Field(i)->Field_Name().replace(QLatin1Char('.'), QLatin1Char(':')));
}
// Adds no join character and does not look for an existing prefix, so a second call prefixes the
// names again.
void TGClass_FieldDefs::AddFieldNamePrefix(const QString& Prefix) {
  for (int i = 0; i < Count(); ++i) Field(i)->SetField_Name(Prefix + Field(i)->Field_Name());
}
// An unknown FieldName changes nothing. Whether NewFieldName is already taken is not tested here,
// so the caller has to know.
void TGClass_FieldDefs::RenameField(const QString& FieldName, const QString& NewFieldName) {
  if (TGClass_FieldDef* f = FindFieldDef(FieldName)) f->SetField_Name(NewFieldName);
}
void TGClass_FieldDefs::SetFldLongFromFldName() {
  for (int i = 0; i < Count(); ++i) Field(i)->SetField_Long(Field(i)->Field_Name());
}

