// SEP1 layer-description records: the fixed-column text of a borehole (header lines with
// the general data at the columns of the object type's SEP filter, then numbered layer
// lines of records ending in "$") read into the object and written from it.
#include <cmath>

#include "base/EXT_EXC.h"
#include "base/Quarlo.CodePages.h"
#include "base/Quarlo.FileWriter.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "objects/TG_QuarloObject.h"
#include "objects/TG_SEPFilters.h"

namespace {

// Turns a borehole's fixed-column text into general data, construction, layer and sample records,
// and writes such text back. On import, the filter entries drive the header first and leave the
// read position near the layers; lines are then joined until a "$", split at "/" and recoded
// through the dictionaries. Export builds header and layer lines separately and hands both over at
// the end. Both directions share a layout for layer lines: ten key characters, a three-digit
// counter in columns 11 to 13, content from column 14. The file methods add decoding, line
// splitting and encoding around the string methods.
constexpr int kLayerLineWidth = 63;  // characters of a record per layer line
constexpr int kFirstLayerLine = 100;
constexpr int kLastLayerLine = 999;  // the counter has three digits
constexpr quint16 QX_SEP1TooManyLayerLines = 30731;

// Characters APos to APos + ALen - 1 of AText (1-based), clamped at both ends of the text.
QString Copy1(const QString& AText, int APos, int ALen) {
  if (ALen <= 0) return {};
  qsizetype start = qMax(APos, 1) - 1;
  if (APos < 1) ALen -= 1 - APos;
  if (ALen <= 0 || start >= AText.size()) return {};
  return AText.mid(start, ALen);
}

bool ParseNumber(const QString& AText, double& AValue) {
  bool ok = false;
  AValue = AText.trimmed().toDouble(&ok);
  return ok && std::isfinite(AValue);
}

QString Two(double AValue) { return QString::number(AValue, 'f', 2); }

// Day, month and two-digit year into "dd.mm.yyyy" (years above 19 in the 1900s); other texts
// stay as they are.
QString SixDigitDate(const QString& AText) {
  const QString t = AText.trimmed();
  if (t.size() != 6) return t;
  for (QChar c : t)
    if (!c.isDigit()) return t;
  // The text "120398" becomes "12.03.1998", and "120305" becomes "12.03.2005".
  const int year = t.mid(4, 2).toInt();
  return t.left(2) + u'.' + t.mid(2, 2) + u'.' + QString::number(year > 19 ? 1900 + year : 2000 + year);
}

// Splits the text of the fifth code field: the parts in single quotes (each with the
// character after its closing quote) and the text outside them.
void SplitQuoted(const QString& AItem, QString& AOutside, QString& AQuoted) {
  AOutside.clear();
  AQuoted.clear();
  bool inQuote = false;
  for (qsizetype i = 0; i < AItem.size(); ++i) {
    const QChar c = AItem[i];
    if (c == u'\'') {
      // The character after a closing quote goes along with the quoted part so that no second
      // separator stays outside: "fs,'abc',gs" gives "fs,gs" outside and "abc" quoted, once the
      // last comma is cut off.
      if (inQuote && i + 1 < AItem.size()) AQuoted += AItem[++i];
      inQuote = !inQuote;
      continue;
    }
    (inQuote ? AQuoted : AOutside) += c;
  }
  AOutside = AOutside.trimmed();
  while (AQuoted.endsWith(u',') || AQuoted.endsWith(u';')) AQuoted.chop(1);
}

QStringList TrimmedItems(const QString& AText, QChar ASep, bool ASkipEmpty) {
  QStringList result;
  for (const QString& part : AText.split(ASep)) {
    const QString t = part.trimmed();
    if (!ASkipEmpty || !t.isEmpty()) result << t;
  }
  return result;
}

// The text between "(" and ")" after the first "(" of APart; empty without one.
QString InParentheses(const QString& APart, QString* ABefore = nullptr) {
  const qsizetype open = APart.indexOf(u'(');
  if (ABefore) *ABefore = open < 0 ? APart : APart.left(open);
  if (open < 0) return {};
  // "1.20-1.40(P1)" gives "P1" and leaves "1.20-1.40" in ABefore; without a closing parenthesis
  // the rest of the text is taken.
  QString inner = APart.mid(open + 1);
  const qsizetype close = inner.indexOf(u')');
  if (close >= 0) inner.truncate(close);
  return inner;
}

// A field number outside the table's fields is ignored, so the callers can use fixed numbers on
// tables with fewer fields.
void SetIfField(TGClass_Record* ARecord, int AField, const QString& AValue, int AFieldCount) {
  if (AField >= 0 && AField < AFieldCount) ARecord->SetValue(AField, AValue);
}

}  // namespace

// Returns 0 on success, 1 without a general data structure, 2 without a filter or when the text
// ends before a header line the filter needs, and 3 without the table for the layers or, for
// LGRBSTV2, the register table. Values set before a failing return are not taken back.
qint32 TGClass_QuarloObject::IMPORT_ReadSEP1(const TStrings& sep1, const TSVO_SEPFltr* ImpFltr) {
  TGClass_TableStructure* gen = TABLES_FindGenDataStructure();
  if (!gen) return 1;
  if (!ImpFltr) return 2;
  const QString type = ObjectDescriptor();
  const bool lgrbstv1 = SameText(type, u"LGRBSTV1");
  const bool lgrbstv2 = SameText(type, u"LGRBSTV2");
  const TGClass_FieldDefs* genFields = gen->FieldDefs();
  int j = 0;  // lines read
  QString line;

  // The fixed content of the header lines 14 to 18: borehole width, filter pipes, backfill.
  const auto takeFixedContent = [&](int ALineNr, const QString& AText) {
    double from = 0, to = 0;
    if (ALineNr == 14) {
      const QString width = Copy1(AText, 62, 5).trimmed();
      if (width.isEmpty()) return;
      TGClass_Table* t = TABLES_TableNeeded(4);
      if (!t) return;
      TGClass_Record* r = t->AppendObjectRecord();
      r->SetValue(QStringLiteral("BLBEG"), Two(0));
      // The construction reaches to the drilled end depth of the borehole.
      r->SetValue(QStringLiteral("BLEND"), Two(GENDATA_GetEndDepth()));
      bool ok = false;
      const int w = width.toInt(&ok);
      r->SetValueInt(QStringLiteral("BLWIDE"), ok ? w : 0);
    } else if (ALineNr >= 15 && ALineNr <= 17) {
      const bool first = ALineNr == 15;
      const QString a = first ? Copy1(AText, 52, 5) : Copy1(AText, 15, 5);
      const QString b = first ? Copy1(AText, 57, 5) : Copy1(AText, 21, 5);
      const QString diameter = (first ? Copy1(AText, 62, 4) : Copy1(AText, 27, 4)).trimmed();
      const QString material = (first ? Copy1(AText, 66, 14) : Copy1(AText, 32, 14)).trimmed();
      if (!ParseNumber(a, from) || !ParseNumber(b, to) || diameter.isEmpty()) return;
      TGClass_Table* t = TABLES_TableNeeded(6);
      if (!t) return;
      TGClass_Record* r = t->AppendObjectRecord();
      r->SetValueInt(QStringLiteral("TOURID"), ALineNr - 14);
      r->SetValue(QStringLiteral("ELCODE"), QStringLiteral("fir"));
      r->SetValue(QStringLiteral("ELTYP"), QStringLiteral("Filterrohr"));
      if (!material.isEmpty()) r->SetValue(QStringLiteral("ELMAT"), material);
      r->SetValue(QStringLiteral("ELBEG"), Two(from));
      r->SetValue(QStringLiteral("ELEND"), Two(to));
      double d = 0;
      // Rounded to a whole number, so "50.6" is stored as 51; text that is no number gives 0.
      r->SetValue(QStringLiteral("ELWIDE"), QString::number(ParseNumber(diameter, d) ? qRound(d) : 0));
      const int invField = t->FindFieldIndex(QStringLiteral("INVID"));
      // The same INVID goes into the pipe record and the record of table type 8 and ties the two
      // together; it stays empty when the pipe table has no such field.
      const QString invid = invField >= 0 ? TABLES_GetNewInvID(t, invField) : QString();
      if (invField >= 0) r->SetValue(invField, invid);
      if (TABLES_HasDataStructure(8, false))
        if (TGClass_Table* filters = TABLES_TableNeeded(8)) {
          TGClass_Record* f = filters->AppendObjectRecord();
          f->SetValue(QStringLiteral("INVZBEG"), Two(from));
          f->SetValue(QStringLiteral("INVZEND"), Two(to));
          f->SetValue(QStringLiteral("INVID"), invid);
        }
    } else if (ALineNr == 18) {
      // Start columns of the from and to depths of six sections, five characters each. Pair 0
      // reads columns 15 to 19 and 20 to 24. The sections alternate, starting with a seal; an
      // unreadable pair is skipped without ending the line.
      static constexpr int kPairs[6][2] = {{15, 20}, {25, 30}, {36, 41}, {46, 51}, {57, 62}, {67, 72}};
      for (int p = 0; p < 6; ++p) {
        if (!ParseNumber(Copy1(AText, kPairs[p][0], 5), from) || !ParseNumber(Copy1(AText, kPairs[p][1], 5), to))
          continue;
        TGClass_Table* t = TABLES_TableNeeded(5);
        if (!t) return;
        TGClass_Record* r = t->AppendObjectRecord();
        r->SetValue(QStringLiteral("VFBEG"), Two(from));
        r->SetValue(QStringLiteral("VFEND"), Two(to));
        const bool seal = p % 2 == 0;
        r->SetValue(QStringLiteral("VFCODE"), seal ? QStringLiteral("ts") : QStringLiteral("fik"));
        r->SetValue(QStringLiteral("VFTYP"), seal ? QStringLiteral("Wassersperre") : QString::fromUtf8("Kiesschüttung"));
      }
    }
  };

  // Header.
  for (int e = 0; e < ImpFltr->EntryCount(); ++e) {
    const TSVO_SEPEntry* entry = ImpFltr->Entry(e);
    // Lines are only read forward, so the entries must come in ascending line order. The fixed
    // content of a line is taken when a later entry moves past it.
    while (j < entry->LineNr) {
      if (j >= 14 && j <= 18) takeFixedContent(j, line);
      if (j >= sep1.Count()) return 2;
      line = sep1.Strings(j);
      ++j;
    }
    QString value;
    bool counted = true;
    if (entry->FLen > 0) {
      // The line must reach the last column of the field: 5 characters from column 62 need at
      // least 66. A shorter line leaves the field unset, and even the defaults below are not
      // applied.
      counted = line.size() >= int(entry->FBeg) + int(entry->FLen) - 1;
      value = Copy1(line, entry->FBeg, entry->FLen).trimmed();
    } else {
      value = Copy1(line, entry->FBeg, 255).trimmed();
    }
    if (value.isEmpty()) {
      // Blank columns become a default for three entries, known by their field position and, for
      // two of them, by line and column as well.
      if (entry->FPos == 6) value = QStringLiteral("0");
      else if (entry->FPos == 13 && entry->LineNr == 2 && entry->FBeg == 14) value = QStringLiteral("1");
      else if (entry->FPos == 14 && entry->LineNr == 2 && entry->FBeg == 15) value = QStringLiteral("U");
    }
    if (!counted || value.isEmpty()) continue;
    if (lgrbstv2 && entry->FPos == 200) {
      GENDATA_SetFieldContent(QStringLiteral("BZEITA_T"), value.mid(0, 2), true, false);
      GENDATA_SetFieldContent(QStringLiteral("BZEITA_M"), value.mid(2, 2), true, false);
      GENDATA_SetFieldContent(QStringLiteral("BZEITA_J"), value.mid(4, 4), true, false);
    } else if (entry->FPos >= 1 && entry->FPos <= genFields->Count()) {
      const TGClass_FieldDef* field = genFields->Field(entry->FPos - 1);
      if (field->IsDateField() || (lgrbstv1 && entry->FPos == 28)) value = SixDigitDate(value);
      GENDATA_SetFieldContent(field->Field_Name(), value, true, false);
    }
  }

  if (lgrbstv2) {
    GENDATA_SetFieldContent(QStringLiteral("ORIGNAME"), GENDATA_GetLongName(), true, false);
    GENDATA_SetFieldContent(QStringLiteral("VERTR"), QStringLiteral("2"), true, false);
    GENDATA_SetFieldContent(QStringLiteral("UEBERVON"), QStringLiteral("FR"), true, false);
    TGClass_Table* register2 = TABLES_CreateObjectTable(QStringLiteral("LGR2SVST"));
    if (!register2) return 3;
    TGClass_Record* r = register2->AppendObjectRecord();
    r->SetValue(2, QStringLiteral("0"));
    r->SetValue(3, GENDATA_GetFieldContent(QStringLiteral("AUTOR")));
    r->SetValue(4, GENDATA_GetFieldContent(QStringLiteral("AUFDAT")));
    r->SetValue(5, QStringLiteral("FR"));
    r->SetValue(7, GENDATA_GetFieldContent(QStringLiteral("ERFNAME")));
    r->SetValue(8, GENDATA_GetFieldContent(QStringLiteral("ERFDAT")));
  }

  // Layers.
  const QString layerDesc = LAYERS_GetSEPTabDesc();
  if (layerDesc.isEmpty()) return 3;
  TGClass_Table* layers = TABLES_TableNeeded(layerDesc);
  TGClass_TableStructure* layerStructure = layers ? TableStructureOf(layers) : nullptr;
  if (!layerStructure) return 3;
  const int depthTo = layerStructure->GetDepthToFldNr();
  const int first = depthTo + 1;
  const int layerFields = layerStructure->FieldDefs()->Count();
  // Without a sample table this stays null and the seventh item of a layer record is passed over.
  TGClass_Table* samples = TABLES_HasDataStructure(9, false) ? TABLES_TableNeeded(9) : nullptr;
  const int sampleFields = samples ? samples->TableStructure()->FieldDefs()->Count() : 0;

  const auto addSamples = [&](const QString& AItem) {
    // One sample reads "1.20-1.40(P1),b(c),d(e:f),g": the depths go to fields 3 and 4, P1 to 5, b
    // to 7, c to 6, d to 8, e to 9, f to 10 and g to 11. The export writes the same order.
    for (const QString& sample : TrimmedItems(AItem, u';', true)) {
      const QStringList parts = TrimmedItems(sample, u',', true);
      if (parts.isEmpty()) continue;
      TGClass_Record* s = samples->AppendObjectRecord();
      // The sample's INVID is built from the project, the object and the record number, padded to
      // three digits: 7 gives "PRB007" at the end.
      SetIfField(s, 2,
                 ProjectID() + FormatObjectNumber(ObjectID()) + QStringLiteral("PRB") +
                     QStringLiteral("%1").arg(s->RecordID, 3, 10, QLatin1Char('0')),
                 sampleFields);
      QString depths;
      QString name = InParentheses(parts[0], &depths);
      // Only the part before "=" is kept, so "P1=x" gives "P1".
      if (const qsizetype eq = name.indexOf(u'='); eq >= 0) name.truncate(eq);
      const qsizetype dash = depths.indexOf(u'-');
      double from = 0, to = 0;
      const bool hasFrom = ParseNumber(dash < 0 ? depths : depths.left(dash), from);
      // A single depth, or a second one that is unreadable or 0, gives an interval that ends where
      // it starts.
      if (dash < 0 || !ParseNumber(depths.mid(dash + 1), to) || to == 0) to = from;
      if (hasFrom) {
        SetIfField(s, 3, Two(from), sampleFields);
        SetIfField(s, 4, Two(to), sampleFields);
      }
      SetIfField(s, 5, name, sampleFields);
      if (lgrbstv1 || lgrbstv2) continue;
      if (parts.size() > 1) {
        QString b;
        const QString c = InParentheses(parts[1], &b);
        SetIfField(s, 7, b.trimmed(), sampleFields);
        SetIfField(s, 6, c, sampleFields);
      }
      if (parts.size() > 2) {
        QString d;
        const QString ef = InParentheses(parts[2], &d);
        const qsizetype colon = ef.indexOf(u':');
        SetIfField(s, 8, d.trimmed(), sampleFields);
        SetIfField(s, 9, colon < 0 ? ef : ef.left(colon), sampleFields);
        SetIfField(s, 10, colon < 0 ? QString() : ef.mid(colon + 1), sampleFields);
      }
      if (parts.size() > 3) SetIfField(s, 11, parts[3], sampleFields);
    }
  };

  const auto importRecord = [&](QString AText) {
    while (AText.endsWith(u'$')) AText.chop(1);
    TGClass_Record* r = layers->AppendObjectRecord();
    // Empty items are kept, so that "1.20/fS//br" puts 1.20 in the depth field, fS in the first
    // code field and br in the third.
    const QStringList items = TrimmedItems(AText, u'/', false);
    if (depthTo >= 0 && !items.isEmpty()) r->SetValue(depthTo, items[0]);
    if (SameText(layers->TableDescriptor(), u"LGR2SVDA")) r->SetValue(2, QStringLiteral("0"));
    for (int k = 1; k < items.size() && k <= 6; ++k) {
      const QString& item = items[k];
      if (item.isEmpty()) continue;
      if (k <= 4) {
        SetIfField(r, first + k - 1, item, layerFields);
      } else if (k == 5) {
        // The fifth code item can carry quoted text, which goes to field 13 while the codes around
        // it stay in the fifth code field.
        QString outside, quoted;
        SplitQuoted(item, outside, quoted);
        SetIfField(r, first + 4, outside, layerFields);
        SetIfField(r, 13, quoted, layerFields);
      } else if (samples) {
        addSamples(item);
      }
    }
    IMPORT_RecodeSEPRecord(r, layerStructure);
  };

  QString joined;
  for (; j < sep1.Count(); ++j) {
    const QString& l = sep1.Strings(j);
    if (l.size() < 14) continue;
    bool ok = false;
    const int number = Copy1(l, 11, 3).trimmed().toInt(&ok);
    // Header lines left over after the last filter entry have counters below 100 and are passed
    // over. A counter that is not a number does not exclude the line.
    if (ok && number < kFirstLayerLine) continue;
    // Only the new content is searched: the text joined before holds no "$".
    const QString content = l.mid(13);
    joined += content;
    if (!content.contains(u'$')) continue;
    // A record can run over several lines and is complete when its "$" arrives.
    importRecord(joined);
    joined.clear();
  }
  TABLES_CalculateUpdated();
  return 0;
}

// Sorts the codes of the five fields after the depth field: a code with a group option moves to a
// shared field behind them, other codes stay in their own field. The results are collected in w
// and written back at the end, so the source values stay intact while they are read.
void TGClass_QuarloObject::IMPORT_RecodeSEPRecord(TGClass_Record* ARecord, const TGClass_TableStructure* TabDef) const {
  if (!ARecord || !TabDef || !TabDef->IsSEPCompatible(-1)) return;
  const TGClass_FieldDefs* fields = TabDef->FieldDefs();
  const int b = TabDef->GetDepthToFldNr() + 1;
  if (b <= 0) return;
  // Slots 0 to 4 belong to the five code fields, and slots 6 to 9 collect the codes of group
  // options 0, 1, 2 and 3 from all of them. A slot's index plus b is its field number.
  QString w[11];
  bool kept[11] = {};
  for (int f = b; f < b + 5 && f < fields->Count(); ++f) {
    const QString value = ARecord->GetValue(f);
    const TGClass_FieldDef* def = fields->Field(f);
    const QString dic = def->Field_Dic();
    QString& own = w[f - b];
    // A value that is not recoded (no dictionary, or one that is not loaded) stays as it is.
    if (value.isEmpty()) continue;
    if (dic.isEmpty() || !LoadedDictionaryByDescriptor(dic)) {
      own = value;
      kept[f - b] = true;
      continue;
    }
    TDictionaryParseHelper p(value, dic, true, TabDef->GetSEPDefWB(f));
    // Every cut removes at least one character; the bound guards the walk anyway.
    for (int guard = 0; guard <= p.ContentLen + 1; ++guard) {
      p.NextCut();
      if (p.CutCode == dpc_End) break;
      TGClass_Dictionary* d = p.FinalDictionary;
      if (p.CutCode == dpc_OpenQuote) {
        if (d) own += u'\'' + p.CutTeil;
        break;
      }
      if (!d) continue;
      if (p.CutCode == dpc_Quoted) {
        own += u'\'' + p.CutTeil + u'\'';
        if (p.CutChar != QChar(0)) own += p.CutChar;
        continue;
      }
      // A delimiter that follows a delimiter (")," or ",(") stays in the field's text.
      if (p.CutCode == dpc_Delimiter) {
        own = p.AppendCodeExtensions(own);
        continue;
      }
      const QString cuts = d->Description() ? d->Description()->Delimiters() : QString();
      const TGClass_DictionaryCode* code = d->Codes()->SEARCH_SearchCode(p.CutTeil, false);
      // The order of the tests decides for a code with several options: 3 is asked before 2. A
      // code that the dictionary does not know has no option and stays in its own field.
      if (code && code->HasCodeGroupOption(0)) {
        w[6] = p.AppendCode(w[6], cuts);
      } else if (code && code->HasCodeGroupOption(1)) {
        w[7] = p.AppendCode(w[7], cuts);
      } else if (code && code->HasCodeGroupOption(3)) {
        w[9] = p.AppendCode(w[9], cuts);
      } else if (code && code->HasCodeGroupOption(2)) {
        w[8] = p.AppendCode(w[8], cuts, code->DefaultNormText());
      } else {
        // The prefix only where the code was written with one (the parser counts its two
        // characters); a plain code read under the field's special command stays plain.
        static const char* const kPrefixes[] = {"S:", "P:", "G:", "F:", "Z:"};
        // The special cut codes are used as an index into the table, so dpc_SpecialFirst + 1 gives
        // "P:".
        if (p.LenKorr == 2 && p.CutCode >= dpc_SpecialFirst && p.CutCode < dpc_SpecialFirst + 5)
          own += QLatin1String(kPrefixes[p.CutCode - dpc_SpecialFirst]);
        own = p.AppendCodeExtensions(own + p.CutTeil);
      }
    }
  }
  for (int k = 0; k < 11; ++k) {
    QString& t = w[k];
    if (kept[k] || t.isEmpty() || t.endsWith(u')')) continue;
    const int f = b + k;
    const TGClass_FieldDef* def = f < fields->Count() ? fields->Field(f) : nullptr;
    TGClass_Dictionary* d = def && !def->Field_Dic().isEmpty() ? LoadedDictionaryByDescriptor(def->Field_Dic()) : nullptr;
    const QString cuts = d && d->Description() ? d->Description()->Delimiters() : QString();
    const QChar last = t.back();
    // Removes the delimiter left after the last code: "fS,gs," becomes "fS,gs" if the field's
    // dictionary lists the comma. A semicolon goes in any case.
    if (last == u';' || cuts.contains(last)) t.chop(1);
  }
  // Empty slots are written too, so a code that moved elsewhere does not remain in its old field
  // as well.
  for (int k = 0; k < 10; ++k)
    if (b + k < fields->Count()) ARecord->SetValue(b + k, w[k]);
}

// Returns 0 when the layers were processed, 1 without a general data structure, 2 without a filter
// for the object type and 3 when there is no layer table descriptor. With 3 the header is still
// handed over.
qint32 TGClass_QuarloObject::EXPORT_WriteSEPToStrings(TStrings& ResultStrings) {
  TGClass_TableStructure* gen = TABLES_FindGenDataStructure();
  if (!gen) return 1;
  const TSVO_SEPFltr* filter = SEPFiltersInstance() ? SEPFiltersInstance()->GetFltr(ObjectDescriptor()) : nullptr;
  if (!filter) return 2;
  qint32 result = 3;
  const QString type = ObjectDescriptor();
  const bool lgrbstv = SameText(type, u"LGRBSTV1") || SameText(type, u"LGRBSTV2");
  const TGClass_FieldDefs* genFields = gen->FieldDefs();

  QString tk25 = GENDATA_GetFieldContent(QStringLiteral("TK25"));
  // The import expects the counter behind ten key characters, hence the fallbacks and the padding:
  // 7521, HY and 12 give "7521HY0012".
  if (tk25.size() != 4) tk25 = QStringLiteral("0000");
  QString arfach = GENDATA_GetFieldContent(QStringLiteral("ARFACH"));
  if (arfach.size() != 2) arfach = QStringLiteral("HY");
  const QString key = tk25 + arfach + GENDATA_GetFieldContent(QStringLiteral("ARNUM")).rightJustified(4, u'0');
  const auto number3 = [](int ANumber) { return QStringLiteral("%1").arg(ANumber, 3, 10, QLatin1Char('0')); };

  // The header: every line up to the filter's last one is written, so that the lines keep
  // the positions the import counts.
  TStringList header;
  QString current = GENDATA_GetFieldContent(QStringLiteral("KOMMENTAR"));
  int lineNr = 1;
  const auto finishLine = [&]() {
    if (lineNr == 2 && current.size() >= 31) current[30] = u'U';
    header.Add(current);
  };
  for (int e = 4; e < filter->EntryCount(); ++e) {
    const TSVO_SEPEntry* entry = filter->Entry(e);
    while (entry->LineNr > lineNr) {
      finishLine();
      ++lineNr;
      current = key + number3(lineNr - 1) + QString(67, u' ');
    }
    if (entry->FPos < 1 || entry->FPos > genFields->Count() || entry->FLen == 0) continue;
    const TGClass_FieldDef* field = genFields->Field(entry->FPos - 1);
    QString value = GENDATA_GetFieldContent(field->Field_Name());
    if (field->IsDateField() && value.size() == 10 && value[2] == u'.' && value[5] == u'.') {
      // "12.03.1998" is written as "120398" in six columns and as "12031998" otherwise.
      value = value.left(2) + value.mid(3, 2) + (entry->FLen == 6 ? value.mid(8, 2) : value.mid(6, 4));
    } else if (field->IsNumeric()) {
      double v = 0;
      value = ParseNumber(value, v) ? QString::number(v, 'f', entry->FDec) : QString();
      // Numbers are right-aligned: 12.5 with two decimals in seven columns gets two blanks before
      // "12.50". A text that is no number leaves the columns blank.
      value = value.rightJustified(entry->FLen, u' ');
    }
    value = value.leftJustified(entry->FLen, u' ', true);
    const int begin = qMax<int>(entry->FBeg, 1) - 1;
    if (current.size() < begin + entry->FLen) current = current.leftJustified(begin + entry->FLen, u' ');
    current.replace(begin, entry->FLen, value);
  }
  // The loop finishes a line only on moving to the next one, so the last line is added here.
  finishLine();

  // The layers.
  TStringList layerLines;
  QString layerDesc = LAYERS_GetSEPTabDesc();
  if (!layerDesc.isEmpty() && SameText(type, u"LGRBSTV2")) {
    const QString best = LAYERS_GetBestLGRB2();
    if (!best.isEmpty()) layerDesc = best;
  }
  if (!layerDesc.isEmpty()) {
    TStringList texts;
    LAYERS_CreateFullTextSEPExport(layerDesc, texts);
    TGClass_Table* table = TABLES_FindTable(layerDesc);
    int counter = kFirstLayerLine;
    for (int i = 0; i < texts.Count(); ++i) {
      QString text = texts.Strings(i);
      if (text.isEmpty()) continue;
      auto* record = static_cast<TGClass_Record*>(texts.Objects(i));
      const int mainIndex = table && record ? table->FindMainRecord(*record) : -1;
      TQuarloPtr<TGClass_Table> list = mainIndex >= 0 ? SAMPLES_CreateSampleList(layerDesc, mainIndex, -1) : nullptr;
      // Samples must come seventh, where the import looks for them, so the end mark is taken off
      // and slashes are added up to six before they are appended.
      if (list && list->RecordCount() > 0) {
        while (text.endsWith(u'$')) text.chop(1);
        while (text.count(u'/') < 6) text += u'/';
        const int n = list->TableStructure()->FieldDefs()->Count();
        const auto f = [&](const TGClass_Record* r, int k) { return k < n ? r->GetValue(k) : QString(); };
        QStringList items;
        for (int s = 0; s < list->RecordCount(); ++s) {
          const TGClass_Record* r = list->GetRecord(s);
          QString item = Two(r->GetValueRealZero(3)) + u'-' + Two(r->GetValueRealZero(4));
          if (!f(r, 5).isEmpty()) item += u'(' + f(r, 5) + u')';
          if (!f(r, 7).isEmpty()) item += u',' + f(r, 7);
          if (!f(r, 6).isEmpty()) item += u'(' + f(r, 6) + u')';
          if (!lgrbstv) {
            if (!f(r, 8).isEmpty()) item += u',' + f(r, 8);
            // Fields 9 and 10 share one pair of parentheses: "(e:f)" with both, "(e)" with 9 alone
            // and "(:f)" with 10 alone, which the import splits at the colon.
            if (!f(r, 9).isEmpty()) item += u'(' + f(r, 9) + (f(r, 10).isEmpty() ? QStringLiteral(")") : QString());
            if (!f(r, 10).isEmpty()) item += (f(r, 9).isEmpty() ? QStringLiteral("(") : QString()) + u':' + f(r, 10) + u')';
            if (!f(r, 11).isEmpty()) item += u',' + f(r, 11);
          }
          items << item;
        }
        text += items.join(u';') + u'$';
      }
      // A text of 130 characters becomes three lines of 63, 63 and 4. The counter runs on through
      // all records and does not restart with each.
      for (qsizetype pos = 0; pos < text.size(); pos += kLayerLineWidth) {
        layerLines.Add(key + number3(counter) + text.mid(pos, kLayerLineWidth));
        ++counter;
      }
    }
    const int lines = layerLines.Count();
    // Counters 100 to 999 allow 900 lines. The check comes before anything is added to
    // ResultStrings, so on this error the caller's list is unchanged.
    if (lines > kLastLayerLine - kFirstLayerLine + 1)
      throw EQuarloError::CreateResFmt(QX_SEP1TooManyLayerLines, {lines, kLastLayerLine - kFirstLayerLine + 1});
    result = 0;
  }
  ResultStrings.AddStrings(header);
  ResultStrings.AddStrings(layerLines);
  return result;
}

qint32 TGClass_QuarloObject::IMPORT_ReadSEP1File(const QString& AFileName, const TSVO_SEPFltr* ImpFltr) {
  // UTF-8 when the file's bytes are, else Windows-1252.
  QString text = OutsideTextToUnicode(FileToByteArrayVariant(AFileName), CP_Western);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList lines = text.split(u'\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  TStringList sep1(lines);
  return IMPORT_ReadSEP1(sep1, ImpFltr);
}

qint32 TGClass_QuarloObject::EXPORT_WriteSEPToFile(const QString& AFileName) {
  TStringList lines;
  const qint32 result = EXPORT_WriteSEPToStrings(lines);
  // The file is written only with result 0; a header without layers does not reach it.
  if (result != 0) return result;
  QString text;
  for (int i = 0; i < lines.Count(); ++i) text += lines.Strings(i) + QStringLiteral("\r\n");
  WriteWholeFile(AFileName, UnicodeToAnsiCodePage(text, CP_Western));
  return result;
}
