// The location table commands and the formatting of one stored field value for output.
#include <cmath>

#include "base/NumberText.h"
#include "base/Quarlo.SQLText.h"
#include "base/Quarlo.Text.h"
#include "base/StoredDates.h"
#include "database/QXO_CORE.h"
#include "graphics/primitives/TG_Fonts.h"
#include "tables/TG_TableStructure.h"

namespace {
const QString kLineEnd = QStringLiteral("\r\n");

// The function-local static is built on first use, so a translation can be set during program
// start-up without depending on the order of static initialisation. It stays empty until
// SetFieldDataTranslation fills it.
TFieldDataTranslation& FieldDataTranslation() {
  static TFieldDataTranslation translation;
  return translation;
}

QString Translate(const QString& AContent, const QString& ADictionaryDesc, qint32 ALanguage, quint8 AWhatText,
                  quint32 AOptions, bool AUseTheSEP, int ASEPDefWB) {
  // Without a registered translation the stored codes come back unchanged, so output still works
  // when none is set.
  const TFieldDataTranslation& translation = FieldDataTranslation();
  return translation ? translation(AContent, ADictionaryDesc, ALanguage, AWhatText, AOptions, AUseTheSEP, ASEPDefWB)
                     : AContent;
}

// A SQL string literal: in single quotes, each single quote inside doubled.
QString SqlLiteral(const QString& AText) { return u'\'' + QString(AText).replace(u'\'', QStringLiteral("''")) + u'\''; }

// The detection-limit rule "B(f)" at the start of a format, removed: what remains is the
// number format.
QString WithoutDetectionLimitRule(const QString& AFormat) {
  // "B(0.5)0.00" gives "0.00" and "0.00" stays as it is. A rule without its closing bracket leaves
  // no number format at all.
  if (!AFormat.startsWith(QStringLiteral("B("), Qt::CaseInsensitive)) return AFormat;
  const qsizetype close = AFormat.indexOf(u')');
  return close < 0 ? QString() : AFormat.mid(close + 1);
}
}  // namespace

// Replaces the one translation that all table structures share; an empty function switches
// translating off again.
void SetFieldDataTranslation(TFieldDataTranslation ATranslation) { FieldDataTranslation() = std::move(ATranslation); }

// Each parameter number is the index of its field. Field 1 is the record id, which selects the row
// and is not set, and field 0 gets no parameter. With m = 3 the text sets fields 2 and 3 from :P2
// and :P3 and ends with RECID = :P1. The table name and the condition are inserted as they stand,
// so both must already be SQL text.
std::unique_ptr<TQXO_DF_ExecuteCommand> TGClass_TableStructure::LOCATION_CreateUpdateCmd(const QString& FinalTableName,
                                                                                        const QString& WHEREClausel,
                                                                                        int MaxField) const {
  const TGClass_FieldDefs* fields = FieldDefs();
  // m is the index of the last field, not a count; the loop includes it.
  const int m = fields->CheckMaxField(MaxField);
  QString sql = QStringLiteral("UPDATE ") + FinalTableName + QStringLiteral(" SET ") + kLineEnd;
  for (int i = 2; i <= m; ++i) {
    sql += fields->Field(i)->Field_Name() + QStringLiteral(" = :P") + QString::number(i);
    if (i < m) sql += u',';
    sql += kLineEnd;
  }
  sql += QStringLiteral(" WHERE ") + WHEREClausel + QStringLiteral(" AND (RECID = :P1)") + kLineEnd;
  auto command = std::make_unique<TQXO_DF_ExecuteCommand>();
  command->SQLCmd = sql;
  fields->AssignToDFTabDef(command->TabDef);
  return command;
}

// The column list and the value list are built separately and must keep the same order: PRJ_ID
// first when OneTableSet is given, then field 0, then fields 1 to m.
std::unique_ptr<TQXO_DF_ExecuteCommand> TGClass_TableStructure::LOCATION_CreateInsertCmd(const QString& FinalTableName,
                                                                                        const QString& prjid,
                                                                                        bool OneTableSet, qint32 locid,
                                                                                        int MaxField) const {
  const TGClass_FieldDefs* fields = FieldDefs();
  const int m = fields->CheckMaxField(MaxField);
  QString sql = QStringLiteral("INSERT INTO ") + FinalTableName + QStringLiteral(" (") + kLineEnd;
  if (OneTableSet) sql += QStringLiteral("PRJ_ID,") + kLineEnd;
  for (int i = 0; i <= m; ++i) sql += fields->Field(i)->Field_Name() + (i < m ? u',' : u')') + kLineEnd;
  sql += QStringLiteral(" VALUES (") + kLineEnd;
  if (OneTableSet) sql += SqlLiteral(prjid) + u',' + kLineEnd;
  // Field 0 takes the location id as a literal, so the parameters begin at :P1 and keep the field
  // index as their number, as in the update command.
  sql += QString::number(locid) + u',' + kLineEnd;
  for (int i = 1; i <= m; ++i) sql += QStringLiteral(":P") + QString::number(i) + (i < m ? u',' : u')') + kLineEnd;
  auto command = std::make_unique<TQXO_DF_ExecuteCommand>();
  command->SQLCmd = sql;
  fields->AssignToDFTabDef(command->TabDef);
  return command;
}

// The first letter of the field type picks the path: C and M are text, D a date, S a date with
// time, N a number. Data of an unknown field or of another type comes back as stored.
QString TGClass_TableStructure::FormatFieldData(const QString& AFieldName, const QString& AFieldData,
                                                const QString& AFormatString, qint32 ATRCDrv, double AAbsDatum,
                                                quint32 ATransOpts) const {
  // Empty data leaves before the options are looked at, so to_StringInApostroph does not turn it
  // into a pair of apostrophes.
  if (AFieldData.isEmpty()) return {};
  int index = -1;
  const TGClass_FieldDef* field = FieldDefs() ? FieldDefs()->FindFieldDef(AFieldName, index) : nullptr;
  if (!field) return AFieldData;
  const auto has = [ATransOpts](TSVO_TransOpt o) { return (ATransOpts & TransOptBit(o)) != 0; };
  const QString type = field->Field_Type();
  const QChar letter = type.isEmpty() ? u'C' : type[0];
  // to_WithOutReformat stops number and date formatting, but the dictionary translation below
  // still runs.
  const bool reformat = !has(to_WithOutReformat);

  if (letter == u'C' || letter == u'M') {
    QString result = AFieldData;
    if (!field->Field_Dic().isEmpty()) {
      // An empty format gives a null character, which matches no letter and so ends in the last
      // branch, the plain Klartext translation.
      const QChar choice = AFormatString.isEmpty() ? QChar() : AFormatString[0].toUpper();
      // The translation's blank rule (bit 11) is always asked for.
      const quint32 options = ATransOpts | TransOptBit(to_AppendBlanks);
      const QString desc = field->Field_Dic();
      const bool sep = IsSEPCompatible(index);
      const int sepDefWB = GetSEPDefWB(index);
      if (choice == u'C')
        result = SpaceAfterCommaSemicolon(AFieldData);
      else if (choice == u'K')
        result = Translate(AFieldData, desc, ATRCDrv, FieldDataTextKlartext, options | TransOptBit(to_OnlyKlarTexte),
                           sep, sepDefWB);
      else if (choice == u'R')
        result = Translate(AFieldData, desc, ATRCDrv, FieldDataTextDIN, options, sep, sepDefWB);
      else
        result = Translate(AFieldData, desc, ATRCDrv, FieldDataTextKlartext, options, sep, sepDefWB);
      // Every character of the format that is one of , ; - + ( ) : is removed.
      if (!AFormatString.isEmpty()) result = RemovePunctuationChars(result, AFormatString);
    } else if (reformat) {
      result = FormatNumberIfFormat(AFieldData, AFormatString, AAbsDatum);
    }
    // Added last, so that the punctuation removal above cannot touch these apostrophes.
    if (has(to_StringInApostroph)) result = u'\'' + result + u'\'';
    return result;
  }
  // Stands before the date branches, so to_WithOutReformat wins over to_DateToFloat.
  if (!reformat) return AFieldData;

  if (letter == u'D') {
    if (has(to_DateToFloat)) return FloatToStrDot(StoredDateToDate(AFieldData));
    return FormatDateIfFormat(AFieldData, AFormatString);
  }
  if (letter == u'S') {
    if (has(to_DateToFloat)) {
      TDateTime value = 0;
      try {
        value = StoredTextToDateTime(AFieldData);
      } catch (const EQuarloError&) {
        // A stored text that cannot be read as a date counts as 0 instead of ending the whole
        // output.
        value = 0;
      }
      return FloatToStrDot(value);
    }
    return AFormatString.isEmpty() ? AFieldData : FormatStoredDateTime(AFieldData, AFormatString);
  }
  if (letter != u'N') return AFieldData;

  quint8 options = 0;
  // The decimals and options of the field's display unit are the starting values; a format is
  // parsed on top of them.
  int decimals = field->GetDatabaseUnitDisplayDecimals(options);
  double factor = 1;
  QChar decimalChar;
  int significant = 0;
  QString value = AFieldData;
  if (!AFormatString.isEmpty()) {
    NumberFormatOptions parsed = options;
    ParseNumberFormatOptions(WithoutDetectionLimitRule(AFormatString), decimals, parsed, factor, decimalChar,
                             significant);
    options = parsed;
    // Exponents are expanded only when a format is given.
    if (field->EditExponent()) value = ExpandExponent(value);
  }
  const auto formatted = [&] {
    return FormatNumberText(value, decimals, options, AAbsDatum, factor, decimalChar, significant);
  };
  if (!AFormatString.startsWith(QStringLiteral("B("), Qt::CaseInsensitive)) return formatted();
  // Only a leading "-" or "<" marks a value below the detection limit. Where the field allows
  // negative values, "-" is an ordinary sign and the rule does not apply.
  if (field->MesParamNegativeAllowed() || !(value.startsWith(u'-') || value.startsWith(u'<'))) return formatted();
  // The mark is cut off and the limit multiplied by f: "<0.5" with "B(0.5)" gives 0.5 * 0.5 =
  // 0.25, written with the decimals found above. The factor, the datum and the significant digits
  // are not applied here.
  const double limit = TextToFloatOrNaN(value.mid(1));
  const double f = TextToFloatOrNaN(ExtractLastBracketed(AFormatString, u'(', u')'));
  // When the limit or f is no number, the stored text is returned, without any formatting.
  if (std::isnan(limit) || std::isnan(f)) return AFieldData;
  return FloatToStrFixed(limit * f, decimals);
}
