// Dictionary tables: a dictionary filled from a table of codes, a database dictionary made
// from the rows of its source, the codes of a dictionary refreshed from a table, and a
// dictionary laid out as an edit table with one column per language.

#include <QHash>
#include <QSet>

#include "base/EXT_EXC.h"
#include "base/StringList.h"
#include "database/TG_GQWhere.h"
#include "dictionaries/Quarlo.TranslationTypeLink.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_MesValueExtension.h"
#include "tables/TG_Selection.h"
#include "tables/TG_Table.h"

namespace {

constexpr quint16 QX_DictionaryNoTextInLanguage = 1737;  // %s (descriptor)
constexpr quint16 QX_DictionaryCodeTwice = 1740;         // %s (code)
constexpr quint16 QX_DictionaryDoubleLong = 1742;        // %s (language), %s (long text)
constexpr quint16 QX_DictionaryRowConditionUnread = 30383;  // %s (descriptor)
constexpr quint16 QX_Options = 1367;
constexpr quint16 QX_Code = 1778;
constexpr quint16 QX_DBCode = 1779;
// German only, as the category keys belong to the German federal states.
const QString kUnknownCategoryText =
    QStringLiteral("Der Schlüssel für das Bundesland '%1' ist nicht in der Objektart definiert.");

// Leading blanks are kept, as they may belong to a code. A text of blanks only becomes empty, and
// the row is then passed over when the dictionary is filled.
QString TrimRight(const QString& S) {
  qsizetype n = S.size();
  while (n > 0 && S.at(n - 1).isSpace()) --n;
  return S.left(n);
}

// The records' value of a field, empty for -1 or a record without that field.
QString FieldText(const TGClass_Record* ARecord, int AFieldIndex) {
  // Only the index is tested; the caller must pass a record that exists.
  return AFieldIndex < 0 ? QString() : ARecord->GetValue(AFieldIndex);
}

QString LanguageTypeName(qint32 ALanguage) { return GetTranslationTypeName(ALanguage); }

// A text that ends in a blank gets "'" so that the blank stays visible in the grid.
QString VisibleTrailingBlank(const QString& S) {
  // For example, "m " becomes "m '", while "m" and the empty text are returned unchanged.
  return !S.isEmpty() && S.endsWith(u' ') ? S + u'\'' : S;
}

// Fills a dictionary from (code, long, norm) rows as DICTIONARY_FillFromTable describes.
void FillDictionaryFromRows(TGClass_Dictionary* ADictionary, const QList<QStringList>& ARows) {
  TGClass_DictionaryCodes* codes = ADictionary->Codes();
  // The language serves only to name the column in the error about a double long text; without a
  // description it is 0.
  const qint32 language = ADictionary->Description() ? ADictionary->Description()->DefaultStandard() : 0;
  // The texts given to codes so far, and among them those made unique by a code.
  QSet<QString> seenCodes, storedLongs, extendedLongs;
  for (const QStringList& row : ARows) {
    const QString& code = row.at(0);
    const QString& longText = row.at(1);
    // Incomplete rows are dropped before the test for double codes, so a code may appear a second
    // time as long as that row has no long text.
    if (code.isEmpty() || longText.isEmpty()) continue;
    if (seenCodes.contains(code)) throw EQuarloError::CreateResFmt(QX_DictionaryCodeTwice, {code});
    // The first code with a text keeps it bare and later ones get their code added: (A, Sand) and
    // (B, Sand) are stored as "Sand" and "Sand [B]".
    QString stored = longText;
    if (storedLongs.contains(longText)) {
      // A text that is itself the unique form made for another code cannot be told apart
      // from it by one more code: that is a double entry, as is an extension met before.
      stored = longText + QStringLiteral(" [") + code + u']';
      // After A and B both gave "Sand", a row (C, "Sand [B]") fails on the first test. If a row
      // brought "Sand [B]" as its own text earlier, the extension made for B fails on the second.
      if (extendedLongs.contains(longText) || storedLongs.contains(stored))
        throw EQuarloError::CreateResFmt(QX_DictionaryDoubleLong, {LanguageTypeName(language), longText});
      extendedLongs.insert(stored);
    }
    codes->CODE_Add(code, stored, row.at(2));
    seenCodes.insert(code);
    storedLongs.insert(stored);
    // Measured on the stored text including any extension, so "Sand [B]" counts 8. The maximum
    // grows and is never lowered here.
    ADictionary->MaxLongLen = qMax(ADictionary->MaxLongLen, qint32(stored.size()));
  }
}

}  // namespace

// Columns are taken by position: 0 is the code, 1 the long text and 2 the norm text, which is read
// only on request. The fill adds to the codes present, and its checks for double entries look only
// at the rows of this call.
void TGClass_Table::DICTIONARY_FillFromTable(TGClass_Dictionary* ADictionary, bool AReadNorm) const {
  if (!ADictionary || !ADictionary->Codes()) return;
  QList<QStringList> rows;
  rows.reserve(RecordCount());
  for (int i = 0; i < RecordCount(); ++i) {
    const TGClass_Record* record = GetRecord(i);
    if (!record) continue;
    rows.append({TrimRight(record->GetValue(0)), TrimRight(record->GetValue(1)),
                 AReadNorm ? TrimRight(record->GetValue(2)) : QString()});
  }
  FillDictionaryFromRows(ADictionary, rows);
}

// Returns null if there is no registration, the descriptor is unknown or the item is no database
// dictionary. A dictionary made here is entered in the registration, so the next call for the
// descriptor finds it there.
TGClass_Dictionary* TGClass_Table::DICTIONARY_LoadDatabaseDictionary(const QString& ADictionaryDescriptor) const {
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (!registration) return nullptr;
  // A loaded dictionary is returned as it stands; the rows of this table are not read again.
  if (TGClass_Dictionary* loaded = registration->GetDictionaryByDescriptor(ADictionaryDescriptor)) return loaded;
  TGClass_DictionaryRegistrationItem* item = registration->GetRegistrationItemByDescriptor(ADictionaryDescriptor);
  if (!item || !item->IsDatabaseDictionary()) return nullptr;
  // The row condition: the item's where tree written as a selection over the table's fields.
  // A stored condition of another class cannot be evaluated, and taking every row instead
  // would fill the dictionary with rows the item leaves out.
  QString condition;
  if (TGClass_DRI_DBOption* option = item->DRI_DBOption())
    if (TG_Quarlo* stored = option->GetChildObject(1)) {
      auto* where = QuarloDynCast<TGClass_GQWhere>(stored);
      if (!where) throw EQuarloError::CreateResFmt(QX_DictionaryRowConditionUnread, {item->Descriptor()});
      where->CheckFinalConditions();
      condition = where->GetWhereClausel(0, true);
    }

  QList<QStringList> rows;
  // A field without a name and one the table lacks both end as a negative index.
  const int codeField = item->DatabaseFieldCode().isEmpty() ? -1 : FindFieldIndex(item->DatabaseFieldCode());
  const int longField = item->DatabaseFieldLong().isEmpty() ? -1 : FindFieldIndex(item->DatabaseFieldLong());
  const int normField = item->DatabaseFieldNorm().isEmpty() ? -1 : FindFieldIndex(item->DatabaseFieldNorm());
  // Code and long text are both needed. If one is missing no row is collected, and the dictionary
  // is still registered, but without codes. A missing norm field only leaves the norm texts empty.
  if (codeField >= 0 && longField >= 0) {
    TSelectionOperands operands;
    // The condition is prepared once, and the prepared text with its operands is then evaluated
    // for each record. An empty condition skips both steps and takes every row.
    const QString prepared = condition.isEmpty()
                                 ? QString()
                                 : PrepareSelection(GetTableStructure()->FieldDefs(), quardft_Text, condition, operands);
    for (int i = 0; i < RecordCount(); ++i) {
      const TGClass_Record* record = GetRecord(i);
      if (!record) continue;
      if (!condition.isEmpty()) {
        // Output arguments the call requires; only its return value decides whether the record is
        // taken.
        QString reduced;
        bool incomplete = false;
        if (!EvaluatePreparedSelection(prepared, operands, record, QString(), reduced, false, false, incomplete, u'%',
                                       u'_', true))
          continue;
      }
      // Trimmed on both sides, unlike DICTIONARY_FillFromTable, which keeps leading blanks.
      rows.append({record->GetValue(codeField).trimmed(), record->GetValue(longField).trimmed(),
                   normField >= 0 ? record->GetValue(normField).trimmed() : QString()});
    }
  }

  // Registered only after all rows are read, so an error in the condition leaves no dictionary
  // behind. Errors from the fill itself are handled by removing it again.
  TGClass_Dictionary* dictionary = registration->AddLoadedDictionaryFor(*item);
  try {
    FillDictionaryFromRows(dictionary, rows);
  } catch (...) {
    // No half-filled dictionary stays loaded under the descriptor.
    registration->LoadedDictionaries()->FreeI(dictionary);
    throw;
  }
  // Both calls belong after the last change to the codes; Dictionary_RefreshCodes closes with the
  // same pair.
  dictionary->REFRESH_CodesRuntimes();
  dictionary->Codes()->PrepareLanguageList();
  return dictionary;
}

// Brings the codes in line with the table: codes found by their text are updated, new ones added,
// and those without a row deleted. The result lists the deleted codes. An index of -1 stands for a
// column the table does not have and reads as empty text.
QStringList TGClass_Table::Dictionary_RefreshCodes(TGClass_Dictionary* ADictionary, int ACodeTextIdx, int ALongTextIdx,
                                                   int ANormTextIdx, int ACategoriesIdx,
                                                   quint32 ADefaultCodeBaseOptions,
                                                   const QString& AInputCategoriesCodes, bool ASEP3,
                                                   TStringList* AErrors) {
  QStringList deleted;
  if (!ADictionary || !ADictionary->Codes() || !ADictionary->Description()) return deleted;
  TGClass_DictionaryCodes* codes = ADictionary->Codes();
  const TGClass_DictionaryDescription* description = ADictionary->Description();
  const QString descriptor = description->Descriptor();
  // For these two descriptors the norm text becomes part of the long text; for others it serves
  // only to tell equal long texts apart.
  const bool appendNorm = descriptor.compare(QStringLiteral("BL30192"), Qt::CaseInsensitive) == 0 ||
                          descriptor.compare(QStringLiteral("RP30192"), Qt::CaseInsensitive) == 0;

  QStringList allowedCategories;
  for (const QString& c : AInputCategoriesCodes.split(u','))
    if (const QString t = c.trimmed(); !t.isEmpty()) allowedCategories << t;

  // The codes by their text and the codes by their default long text, kept current here so
  // that the walk needs neither a sorted list nor a rebuilt long-text index.
  QHash<QString, TGClass_DictionaryCode*> byCode;
  // Several codes can share one long text, above all the empty one while texts are being replaced,
  // so a plain hash would lose entries.
  QMultiHash<QString, TGClass_DictionaryCode*> byLong;
  for (int k = 0; k < codes->CodeCount(); ++k)
    if (TGClass_DictionaryCode* c = codes->CodeAt(k)) {
      byCode.insert(c->Code(), c);
      byLong.insert(c->DefaultLong(), c);
    }

  // Serves twice: it detects repeated codes during the walk and afterwards decides which codes of
  // the dictionary remain.
  QSet<QString> seen;
  QSet<QString> reportedCategories;
  bool added = false;
  for (int i = 0; i < RecordCount(); ++i) {
    const TGClass_Record* record = GetRecord(i);
    if (!record) continue;
    const QString codeText = FieldText(record, ACodeTextIdx);
    if (ASEP3) {
      // A row skipped here or by the next test is not entered in the seen codes. If the dictionary
      // holds that code and no other row brings it, it is deleted at the end.
      if (codeText.isEmpty() || codeText.contains(u'.')) continue;
      if (description->IsSEP3() && FieldText(record, 4).isEmpty()) continue;
      // Here the first row of a code wins and later ones are ignored, whereas without ASEP3 a
      // repeated code is an error.
      if (seen.contains(codeText)) continue;
    } else if (seen.contains(codeText)) {
      throw EQuarloError::CreateResFmt(QX_DictionaryCodeTwice, {codeText});
    }
    seen.insert(codeText);

    QString longText = FieldText(record, ALongTextIdx);
    if (longText.isEmpty()) throw EQuarloError::CreateResFmt(QX_DictionaryNoTextInLanguage, {descriptor});
    const QString normText = FieldText(record, ANormTextIdx);

    TGClass_DictionaryCode* code = byCode.value(codeText);
    if (!code) {
      code = codes->CODE_Add(codeText, QString(), QString());
      // Only new codes receive the default options; a code that already exists keeps its own.
      code->SetCodeBaseOptions(ADefaultCodeBaseOptions);
      byCode.insert(codeText, code);
      // The new code has an empty long text so far, and the index must say the same so that the
      // removal below finds its entry.
      byLong.insert(QString(), code);
      added = true;
    }
    // Done before the comparison with the stored text, which already carries the addition from an
    // earlier run: "Sand" with norm text "mS" is compared as "Sand (mS)".
    if (appendNorm && !normText.isEmpty()) longText += QStringLiteral(" (") + normText + u')';

    const QString oldLong = code->DefaultLong();
    if (oldLong != longText) {
      byLong.remove(oldLong, code);
      // The old text is withdrawn first, so that the search for the new text meets only what other
      // codes hold.
      code->SetDefaultLong(QString());
      byLong.insert(QString(), code);
      bool other = false;
      // Equal keys lie next to each other in the multi hash, so the walk can stop at the first
      // different key.
      for (auto it = byLong.constFind(longText); it != byLong.cend() && it.key() == longText; ++it)
        if (it.value() != code) other = true;
      // If another code has "Sand", this one becomes "Sand [mS]" with norm text "mS", or "Sand
      // [B]" with code B and no norm text. A further run with the same table arrives at the same
      // text.
      if (other) longText += QStringLiteral(" [") + (normText.isEmpty() ? codeText : normText) + u']';
    }
    // The entry has to leave the index under the text the code holds now, before that text
    // changes; otherwise an outdated entry would make later codes look like duplicates.
    byLong.remove(code->DefaultLong(), code);
    code->SetDefaultLong(longText);
    code->SetDefaultNormText(normText);
    byLong.insert(longText, code);

    if (ACategoriesIdx != -1) {
      // Categories are united and never taken away: stored "1, 2" and a record with "2,3" give
      // "1,2,3".
      QStringList categories;
      for (const QString& c : code->CodeCategories().split(u','))
        if (const QString t = c.trimmed(); !t.isEmpty() && !categories.contains(t)) categories << t;
      QString recordCategories = FieldText(record, ACategoriesIdx);
      recordCategories.remove(u' ');
      for (const QString& c : recordCategories.split(u','))
        if (!c.isEmpty() && !categories.contains(c)) categories << c;
      code->SetCodeCategories(categories.join(u','));
      // The check covers the united list, so an unknown category stored earlier is reported too.
      // It stays on the code, and each one is reported once per call.
      for (const QString& c : categories)
        if (!allowedCategories.contains(c) && !reportedCategories.contains(c)) {
          reportedCategories.insert(c);
          if (AErrors) AErrors->Add(kUnknownCategoryText.arg(c));
        }
    }
  }
  // Appended codes stand at the end and need sorting; changed texts alone do not trigger it.
  if (added) codes->SortUp(false);

  // The codes the table lacks are deleted, as before; the caller learns which they were.
  for (int k = codes->CodeCount() - 1; k >= 0; --k)
    if (TGClass_DictionaryCode* c = codes->CodeAt(k); c && !seen.contains(c->Code())) deleted.prepend(c->Code());
  // The codes are gathered first and deleted in a second loop, so that the index walk above is not
  // disturbed. If no row was accepted, every code is deleted.
  for (const QString& c : deleted) codes->CODE_DeleteCode(c);
  ADictionary->REFRESH_CodesRuntimes();
  codes->PrepareLanguageList();
  return deleted;
}

// Adds the columns and then three groups of rows: codes, parameters and types. Columns and records
// already in the table stay in front, which is why all positions count from the first added
// column.
void TGClass_Table::Dictionary_BuildTable(TGClass_Dictionary* ADictionary, bool AForDictionaryEdit) {
  if (!ADictionary || !ADictionary->Codes() || !ADictionary->Description()) return;
  TGClass_DictionaryCodes* codes = ADictionary->Codes();
  // Has to run before the languages are read below, as they determine the columns.
  codes->PrepareLanguageList();
  const qint32 defaultLanguage = ADictionary->Description()->DefaultStandard();
  QList<qint32> otherLanguages;
  // The default language is left out because it has a fixed column of its own before the others.
  for (const qint32 l : codes->Languages())
    if (l != defaultLanguage) otherLanguages << l;
  TGClass_DictionaryTypeParams* typeParams = ADictionary->TypeParams();
  const bool typeColumns = !AForDictionaryEdit && typeParams && typeParams->TypeCount() > 0;

  TGClass_FieldDefs* fields = TableStructure()->FieldDefs();
  const int first = fields->Count();
  TGClass_FieldDef* f = fields->AddTextFieldDef(QStringLiteral("CODE_INP"), 80, ResStr(QX_Code));
  f->SetIsRequired(true);
  f->SetField_Fmt(QStringLiteral("30"));
  fields->AddTextFieldDef(QStringLiteral("CODE_DB"), 80, ResStr(QX_DBCode));
  fields->AddIntFieldDef(QStringLiteral("CODE_OPT"), ResStr(QX_Options));
  f = fields->AddTextFieldDef(QStringLiteral("CODE_L") + QString::number(defaultLanguage), 254,
                              LanguageTypeName(defaultLanguage));
  f->SetField_Dic(QStringLiteral("@BTN3DOTS"));
  f->SetIsRequired(true);
  for (const qint32 l : otherLanguages)
    fields->AddTextFieldDef(QStringLiteral("CODE_L") + QString::number(l), 254, LanguageTypeName(l))
        ->SetField_Dic(QStringLiteral("@BTN3DOTS"));
  if (typeColumns)
    for (int t = 1; t <= 3; ++t) fields->AddTextFieldDef(QStringLiteral("CODE_TYP") + QString::number(t), 254);
  // Four fixed columns come before the other languages. With first = 0 and two further languages,
  // those take 4 and 5, and the type columns are 6 to 8.
  const int typeField = first + 4 + int(otherLanguages.size());

  // Does nothing when the type columns were not created, so it can be called for every row. The
  // lists count from 0 and the column names from 1: list 0 goes to CODE_TYP1.
  auto putTypes = [&](TGClass_Record* record, const TGClass_DictionaryCodeTypes* types) {
    if (!typeColumns || !types) return;
    for (int t = 0; t < 3; ++t)
      if (const TGClass_IDList* list = types->ListByNumber(t))
        record->SetValue(typeField + t, ADictionary->TYPES_GetTypeNames(*list));
  };

  for (int k = 0; k < codes->CodeCount(); ++k) {
    TGClass_DictionaryCode* code = codes->CodeAt(k);
    if (!code) continue;
    TGClass_Record* record = AppendRecord();
    // The tag ties the row to the object it was made from; parameter and type rows carry theirs in
    // the same way.
    record->QuarloTag = code;
    record->SetValue(first, code->Code());
    // Categories have no column of their own and travel as a comment on the code cell, written
    // only if there are any.
    if (!code->CodeCategories().isEmpty()) record->GetValueExtWrite(first)->SetMesComment(code->CodeCategories());
    record->SetValue(first + 1, code->CodeDB());
    record->SetValueInt(first + 2, qint32(code->GetObjectCodeOpt()));
    record->SetValue(first + 3, code->DefaultLong());
    for (int l = 0; l < otherLanguages.size(); ++l) {
      // A code without a text in this language gives an empty cell.
      const TGClass_DictionaryCodeDef* def = code->CodeDefs() ? code->CodeDefs()->FindCodeDef(otherLanguages[l]) : nullptr;
      record->SetValue(first + 4 + l, def ? def->Long() : QString());
    }
    putTypes(record, code->CodeTypes());
  }

  if (TGClass_DictionaryParams* params = ADictionary->Params())
    for (int k = 0; k < params->ParamCount(); ++k) {
      TGClass_DictionaryParam* param = params->Param(k);
      if (!param) continue;
      TGClass_Record* record = AppendRecord();
      record->QuarloTag = param;
      record->SetValue(first, param->ParamName());
      // The content of these parameters is written without the mark for a trailing blank. It goes
      // to the default language column for editing and otherwise to the options column.
      if (param->ParamName().startsWith(QStringLiteral("$TRNUMB"), Qt::CaseInsensitive))
        record->SetValue(AForDictionaryEdit ? first + 3 : first + 2, param->DefaultContent());
      else
        record->SetValue(first + 3, VisibleTrailingBlank(param->DefaultContent()));
      for (int l = 0; l < otherLanguages.size(); ++l) {
        const TGClass_DictionaryParamDef* def = param->ParamDefs() ? param->ParamDefs()->FindParamDef(otherLanguages[l])
                                                                   : nullptr;
        // The mark is part of the cell text, so whoever reads these cells back has to reckon with
        // the added "'".
        record->SetValue(first + 4 + l, def ? VisibleTrailingBlank(def->Content()) : QString());
      }
    }

  if (typeParams)
    for (int k = 0; k < typeParams->TypeCount(); ++k) {
      TGClass_DictionaryTypeParam* type = typeParams->TypeParam(k);
      if (!type) continue;
      TGClass_Record* record = AppendRecord();
      record->QuarloTag = type;
      // Type 5, for example, appears as "$TYP5". These rows are written in both modes, even when
      // the type columns are absent, and leave CODE_DB and the other languages unset.
      record->SetValue(first, QStringLiteral("$TYP") + QString::number(type->TypeID()));
      record->SetValue(first + 2, QString::number(type->TypeOption()));
      record->SetValue(first + 3, type->TypeName());
      putTypes(record, type->TypeTypes());
    }
}
