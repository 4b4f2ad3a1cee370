/*
 * Fills the object it belongs to from a source object, in one of three ways: between object types
 * in general, into the SEP3 tables, or into the DABO tables. Tables are mostly copied by field
 * name first; the code translation then runs over the copied records and adds none. That
 * translation uses the transformer held in FDictTransformer, so CONVERT_InitTransformer has to run
 * before CONVERT_SEPToSEP3, or the codes stay as copied. The general data steps also store the
 * location names, which later head the collected messages.
 */
#include "exchange/conversion/TG_QuarloObjectConverter.h"

#include <cmath>

#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "base/FormatSettings.h"
#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/SysFormat.h"
#include "exchange/conversion/LayerDescriptionSplitter.h"
#include "exchange/conversion/SEP3TreeConverter.h"
#include "exchange/conversion/TG_DictCodeTransformer.h"
#include "exchange/conversion/TG_ObjectConvertConfig.h"
#include "exchange/conversion/TG_SvzCodeTransformer.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "objecttypes/TG_DictionaryTranslate.h"
#include "ground/description/Quarlo_TreeSEP3.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/SV_GraphicPics.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_Tables.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

bool Same(const QString& A, const char* B) { return A.compare(QLatin1String(B), Qt::CaseInsensitive) == 0; }

// The field index of a name in a table's structure; -1 when absent or no table.
int NamedField(const TGClass_Table* ATable, const char* AName) {
  return ATable ? ATable->FindFieldIndex(QLatin1String(AName)) : -1;
}

// A missing table, field or record reads as an empty string, so callers cannot tell an absent
// field from an empty one and treat both alike.
QString ValueOf(const TGClass_Table* ATable, const TGClass_Record* R, const char* AName) {
  const int f = NamedField(ATable, AName);
  return f < 0 || !R ? QString() : R->GetValue(f);
}

// A missing table, field or record turns the write into a no-op. The conversions rely on this to
// set fields that some table structures lack.
void SetNamed(TGClass_Table* ATable, TGClass_Record* R, const char* AName, const QString& AValue) {
  const int f = NamedField(ATable, AName);
  if (f >= 0 && R) R->SetValue(f, AValue);
}

int FieldCount(const TGClass_Table& ATable) { return ATable.TableStructure()->FieldDefs()->Count(); }

// An index outside the structure gives a null character. It differs from every type letter, so the
// callers that test for 'M' then fall back to the ", " separator.
QChar FieldTypeLetter(const TGClass_Table& ATable, int AField) {
  if (AField < 0 || AField >= FieldCount(ATable)) return {};
  return ATable.TableStructure()->FieldDefs()->Field(AField)->Field_TypeC();
}

bool HasRecords(const TGClass_Table* ATable) { return ATable && ATable->RecordCount() > 0; }

// "a, b" or the one that is not empty.
QString JoinNonEmpty(const QString& A, const QString& ASep, const QString& B) {
  // With both texts empty the result is empty too, so a separator never stands alone or at an end.
  if (A.isEmpty()) return B;
  if (B.isEmpty()) return A;
  return A + ASep + B;
}

// Text items split at ",", trimmed, empty ones dropped.
QStringList CommaItems(const QString& AText) {
  QStringList out;
  for (const QString& s : AText.split(u',')) {
    const QString t = s.trimmed();
    if (!t.isEmpty()) out << t;
  }
  return out;
}

// The entries of a layer's additions that begin with APrefix and hold ")" (exact case).
QStringList CollectEntries(const QString& AText, const char* APrefix) {
  QStringList out;
  for (const QString& item : CommaItems(AText))
    if (item.startsWith(QLatin1String(APrefix)) && item.contains(u')')) out << item;
  return out;
}

// The depth an entry like "gw(2.5;1.1.1998)" names: the number between "(" and the first
// ";", "-", blank or "=" after its first character (the separators a remark may follow), "/"
// or ")"; a leading "+" marks a level above ground, a negative depth. NaN when it holds none.
double EntryDepth(const QString& AEntry) {
  // "gw(2.5;1.1.1998)" gives 2.5, "gw(+0.3)" gives -0.3 and "gw()" gives NaN, because no number
  // can be read between the brackets. Callers have to test for NaN, since it equals nothing, not
  // even itself.
  const qsizetype open = AEntry.indexOf(u'(');
  if (open < 0) return std::nan("");
  qsizetype end = open + 1;
  const auto separates = [&](qsizetype AAt) {
    const QChar c = AEntry[AAt];
    if (c == u')' || c == u'/') return true;
    // The first character after the bracket is exempt, so that a minus sign there belongs to the
    // number: "gw(-0.5)" reads as -0.5. A leading blank is passed over in the same way and trimmed
    // later.
    return AAt > open + 1 && (c == u';' || c == u'-' || c == u' ' || c == u'=');
  };
  while (end < AEntry.size() && !separates(end)) ++end;
  QString number = AEntry.mid(open + 1, end - open - 1).trimmed();
  const bool above = number.startsWith(u'+');
  if (above) number.remove(0, 1);
  number.replace(u',', u'.');
  bool ok = false;
  const double value = number.toDouble(&ok);
  return ok ? (above ? -value : value) : std::nan("");
}

// The index of the first entry whose depth equals ADepth as a number; -1 when none. Depths
// compare as numbers, so 3.5 never finds the entry of 13.5.
int FindEntryWithDepth(const QStringList& AEntries, double ADepth) {
  // Entries without a readable depth are passed over. The tolerance of 1e-9 only absorbs
  // floating-point rounding, and with two entries at the same depth the first one is returned.
  for (int i = 0; i < AEntries.size(); ++i) {
    const double d = EntryDepth(AEntries[i]);
    if (!std::isnan(d) && std::fabs(d - ADepth) < 1e-9) return i;
  }
  return -1;
}

// An observation date: day.month.year with "." (the form the layer texts use), else the
// program's date format.
bool ReadObservationDate(const QString& AText, TDateTime& ADate) {
  // "1.1.1998" has three parts and a four-digit year and is encoded directly. "1.1.98" misses the
  // year length and goes on to the program's format. Once the first form matches, its result is
  // final, even when the day does not exist in that month.
  const QStringList parts = AText.split(u'.');
  if (parts.size() == 3) {
    bool d = false, m = false, y = false;
    const int day = parts[0].toInt(&d), month = parts[1].toInt(&m), year = parts[2].toInt(&y);
    if (d && m && y && parts[2].size() == 4) return TryEncodeDate(year, month, day, ADate);
  }
  return TryStrToDate(AText, ADate, FormatSettings());
}

// One rule for PlaceGroundWater: a reading of this Kind puts its depth into field Position,
// provided field Condition is still empty. A Code that is not empty goes into field 9 as well.
struct TKindPlace {
  qint32 Kind;
  int Position;
  int Condition;
  const char* Code;
};
// The row {11, 4, 2, "gwa"} writes the depth of a kind 11 reading to field 4 if field 2 is empty,
// and "gwa" to field 9. Each kind has one row, so a reading whose condition field is filled stays
// unplaced, as does a kind not listed. The numbers are plain field positions and have to fit both
// S3GRUNDW and GSAGRWS3.
constexpr TKindPlace KindPlaces[] = {{1, 2, 2, ""},  {2, 3, 3, ""},     {3, 4, 4, ""},  {4, 6, 6, ""},
                                     {11, 4, 2, "gwa"}, {12, 2, 2, "gwg"}, {13, 5, 5, ""}, {14, 2, 2, "ow"}};

// Input and output of one translation. The inputs hold umlauts, so both members are read with
// fromUtf8.
struct TCodePair {
  const char* In;
  const char* Out;
};

// Searched by contained text from top to bottom, so a longer word has to stand before a shorter
// one it contains if their codes differ. "Rammkernbohrung" gives RAKB and "Schneckenbohrung" gives
// TDSN.
constexpr TCodePair DrillingMethods[] = {
    {"Schappe", "SB"},        {"Pürckhauer", "SB"},     {"Gestängefreifall", "B"},  {"Seilschlag", "B"},
    {"Unbekannt", "B"},       {"Drehbohr", "B"},        {"Gegenspül", "B"},         {"Tellerbohr", "B"},
    {"Seilbohr", "B"},        {"Saugstrahl", "B"},      {"Drillbohr", "B"},         {"Schnecke", "TDSN"},
    {"Trocken", "T"},         {"Spülmeißel", "SP"},     {"Rotary", "SP"},           {"Kraftspülkopf", "SP"},
    {"Rotationsspül", "SP"},  {"Rammrotationskern", "KB"}, {"Stechrohrkern", "KB"}, {"Seilkern", "KB"},
    {"Druckkern", "KB"},      {"Counterflush", "SPCF"}, {"Seilfreifall", "TSFF"},   {"Hammerdrill", "TSSH"},
    {"Hammer", "TSSH"},       {"Rammkern", "RAKB"},     {"Schlauchkern", "SLKB"},   {"Saugbohr", "SPSA"},
    {"Lufthebe", "LUHE"},     {"Druckspül", "SPDR"},    {"Trockendreh", "TD"}};
// Also searched by contained text, where the first hit decides. A text that names both
// "Diamantkrone" and "Vollkrone" gives VK, because that row comes earlier.
constexpr TCodePair DrillingTools[] = {
    {"Schappe", "SCHAP"},       {"Schnecke", "SCHN"},       {"Sonde", "K"},
    {"Schlagrohr", "K"},        {"Rammrotationskernrohr", "K"}, {"Stauchrohr", "K"},
    {"Rammkernrohr", "K"},      {"Tellerbohrer", "MEI"},    {"Meißel", "MEI"},
    {"Ventilbohrer", "VEN"},    {"Ventilbüchse", "VEN"},    {"offene Bohrkrone", "HK"},
    {"Hohlkrone", "HK"},        {"Seilkernrohr", "SK"},     {"Doppelkernrohr", "DK"},
    {"Dreifachkernrohr", "TK"}, {"Einfachkernrohr", "EK"},  {"Spirale", "SPI"},
    {"Kiespumpe", "KIS"},       {"Vollkrone", "VK"},        {"Hartmetallkrone", "H"},
    {"Diamantkrone", "D"},      {"Greifer", "GR"}};
// Matched exactly. An empty output still counts as a hit: "gw" blanks the destination's ELCODE,
// while a code that is not listed leaves the copied value in place.
constexpr TCodePair ElementCodes[] = {
    {"ak", ""},      {"bk", ""},      {"gez", ""},     {"gw", ""},     {"kon", ""},    {"mg", ""},
    {"pu", ""},      {"sak", ""},     {"schr", ""},    {"spi", ""},    {"spr", ""},    {"stl", ""},
    {"zen", ""},     {"aus1", "G"},   {"aus2", "G"},   {"aus3", "G"},  {"aus4", "G"},  {"aus5", "G"},
    {"aus6", "G"},   {"fik", "G"},    {"fis", "G"},    {"ins", "G"},   {"ins1", "G"},  {"ins2", "G"},
    {"ins3", "G"},   {"ins4", "G"},   {"ins5", "G"},   {"ins6", "G"},  {"sur", "RO"},  {"ueb", "RO"},
    {"vor", "RO"},   {"fib", "FI"},   {"fir", "FI"},   {"firs", "FI"}, {"fisb", "FI"}, {"fiki", "FIKI"},
    {"fikt", "FIKI"}, {"firl", "FISB"}, {"firq", "FISB"}, {"bt", "ZE"}, {"filo", "FILO"}, {"fisl", "FISL"},
    {"fiwi", "FIWI"}, {"pak", "DM"},  {"roto", "ROTO"}};
// "verz. Stahl" has to stay before "Stahl", which it contains; in the other order it would give ST
// instead of SZ. "Edelstahl" gives ST, since the search ignores case.
constexpr TCodePair PipeMaterials[] = {{"PVC", "VC"},          {"Kunststoff", "VC"}, {"Zink", "SZ"},
                                       {"verz. Stahl", "SZ"},  {"Asbestzement", "FZ"}, {"Faserzement", "FZ"},
                                       {"Keramik", "SG"},      {"Beton", "SG"},      {"HDPE", "HD"},
                                       {"Holz", "LM"},         {"Kupfer", "CU"},     {"Stahl", "ST"}};
// Matched exactly and with case, so "ton" gives T while "Ton" finds nothing. Several codes here,
// such as "bt" and "fik", also occur in ElementCodes; the two tables serve different fields and
// are kept apart.
constexpr TCodePair BackfillCodes[] = {
    {"ac", "T"},  {"tg", "T"},  {"tk", "T"},   {"ton", "T"}, {"tr", "T"},  {"ts", "T"},  {"as", "?"},
    {"nh", "?"},  {"unb", "?"}, {"fuf", "?"},  {"bf", "BG"}, {"bg", "BG"}, {"bgb", "BG"}, {"bs", "BG"},
    {"fuk", "GT"}, {"fus", "GT"}, {"gs", "GT"}, {"fik", "G"}, {"fis", "G"}, {"brs", "BS"}, {"bt", "ZE"},
    {"gf", "GF"}};
// Used by MaterialCode with an exact match, so order does not matter here: "Stahl verzinkt"
// reaches its own row although "Stahl" stands before it.
constexpr TCodePair MaterialCodes[] = {
    {"Asbestzement", "asze"}, {"Beton", "bt"},   {"Edelstahl", "est"}, {"Eisen", "fe"},      {"Gummi", "gum"},
    {"HDPE", "hdpe"},         {"Kunststoff", "k"}, {"Kupfer", "cu"},    {"Messing", "mess"},  {"PE", "pe"},
    {"Zink", "zink"},         {"PA6", "pa"},     {"OBO", "prholz"},    {"PS", "ps"},         {"PTFE", "ptfe"},
    {"PVC", "pvc"},           {"Sonstige", "sonst"}, {"Stahl", "st"},  {"Stahl verzinkt", "zn"}, {"HAGUSTA", "sgum"},
    {"V2a", "2V"},            {"V4a", "4V"}};

// The first pair whose input occurs in the value (both upper-cased); false without a hit.
template <size_t N>
bool TranslateByContainedText(const QString& AValue, const TCodePair (&APairs)[N], QString& AOut) {
  // AOut is written only on a hit. A caller may therefore reuse one variable for several lookups,
  // as long as it reads it only after a true result.
  const QString upper = AValue.toUpper();
  for (const TCodePair& p : APairs)
    if (upper.contains(QString::fromUtf8(p.In).toUpper())) {
      AOut = QString::fromUtf8(p.Out);
      return true;
    }
  return false;
}

template <size_t N>
bool TranslateByExactCode(const QString& AValue, const TCodePair (&APairs)[N], QString& AOut) {
  // Compares with case and over the full length, unlike the search by contained text; AOut keeps
  // its old value when nothing matches.
  for (const TCodePair& p : APairs)
    if (AValue == QString::fromUtf8(p.In)) {
      AOut = QString::fromUtf8(p.Out);
      return true;
    }
  return false;
}

const QStringList& FilterFieldRenames() {
  // The list is built once and lives until the program ends, so ConvertCasing can hand its address
  // on without owning it.
  static const QStringList renames{"SCHLITZW|INVSCHLITZ", "ROHRKENN|INVKENN", "MKZ|INVKENN", "MESART|INVMSART",
                                   "GWLNR|INVGWTYP", "HYDEINH|INVGWHYD", "GWSTOCK|INVGWSTOC"};
  return renames;
}

}  // namespace

// Reduces the object type to the short kind that the SEP3 steps branch on, ignoring case. A type
// that is not listed gives an empty string, which matches none of the general data branches in
// CONVERT_SEPToSEP3.
QString SEP3SourceKind(const QString& AObjectType) {
  for (const char* t : {"SSGKRZV1", "SSGSTDV1", "SSGBENV1", "BWSTDLOC", "GISABPSD", "SSGD4022"})
    if (Same(AObjectType, t)) return QStringLiteral("SEP1");
  if (Same(AObjectType, "SSGSENBL")) return QStringLiteral("SENBL");
  if (Same(AObjectType, "SHSTDAGD")) return QStringLiteral("SH");
  if (Same(AObjectType, "SSGMVPST")) return QStringLiteral("MVP");
  if (Same(AObjectType, "GSANHA")) return QStringLiteral("GSA");
  if (Same(AObjectType, "LGRBSTV2")) return QStringLiteral("LGRB");
  if (Same(AObjectType, "ABDBSEP3")) return QStringLiteral("SEP3");
  return {};
}

// ---------------------------------------------------------------------------------------
// Life cycle and the held transformer

void TGClass_QuarloObjectConverter::InitRuntime() {
  TGClass_QuarloObject::InitRuntime();
  FDictTransformer.reset();
}

// Runs in the reverse order of InitRuntime: the transformer goes first, while the base class is
// still set up.
void TGClass_QuarloObjectConverter::FreeRuntime() {
  FDictTransformer.reset();
  TGClass_QuarloObject::FreeRuntime();
}

// Keeps a copy of its own, so later changes to ATransformer do not reach the converter. Any former
// transformer is dropped first; passing null therefore switches the code translation off.
void TGClass_QuarloObjectConverter::CONVERT_InitTransformer(const TGClass_DictCodeTransformer* ATransformer) {
  FDictTransformer.reset();
  if (!ATransformer) return;
  FDictTransformer = TGClass_DictCodeTransformer::CreateRoot();
  // The cast is needed because AssignClass takes a pointer to a non-const object; ATransformer
  // serves only as the source here.
  FDictTransformer->AssignClass(const_cast<TGClass_DictCodeTransformer*>(ATransformer));
}

// Checks a fixed field position before use and hands it back unchanged. With 18 fields the
// positions 0 to 17 pass and 18 throws, naming the table, the position and the count. A table with
// another structure thus stops the conversion instead of receiving values in a wrong field.
int TGClass_QuarloObjectConverter::FieldAt(const TGClass_Table& ATable, int APosition) {
  const int count = FieldCount(ATable);
  if (APosition < 0 || APosition >= count)
    throw EQuarloError::CreateResFmt(QX_ConverterNoFieldAtPosition,
                                     {SafeTableDescriptor(ATable), qint32(APosition), qint32(count)});
  return APosition;
}

// Pairs source record i with destination record i and applies each dictionary meant for the
// destination table. It appends no records, so the destination has to be filled beforehand, and
// surplus records on either side are left alone. Without a transformer, a table or source records
// it does nothing.
void TGClass_QuarloObjectConverter::CONVERT_TransformTable(TGClass_Table* ASource, TGClass_Table* ADestination,
                                                           bool AQualifiedOnly) {
  if (!FDictTransformer || !ASource || !ADestination || ASource->RecordCount() == 0) return;
  const QString destination = SafeTableDescriptor(*ADestination);
  const QString source = SafeTableDescriptor(*ASource);
  TGClass_DictCodeTransformDictionaries* dictionaries = FDictTransformer->Dictionaries();
  for (int i = 0; i < ASource->RecordCount(); ++i) {
    if (i >= ADestination->RecordCount()) break;
    TGClass_Record* S = ASource->GetRecord(i);
    TGClass_Record* D = ADestination->GetRecord(i);
    // These two fixed values are set before the dictionaries run, so a dictionary with either
    // field as its output can still replace them.
    if (destination == QLatin1String("S3SNDREG")) {
      D->SetValue(FieldAt(*ADestination, 2), QStringLiteral("1"));
      D->SetValue(FieldAt(*ADestination, 3), QStringLiteral("Messung"));
    }
    for (TGClass_DictCodeTransformDictionary* dictionary :
         ItemsOf<TGClass_DictCodeTransformDictionary>(dictionaries)) {
      // A dictionary applies when its own table name is the destination or when the whole
      // transformer is made for that destination. InputTableName is compared with the destination
      // here, not with the source.
      if (dictionary->InputTableName() != destination && FDictTransformer->DstTabName() != destination) continue;
      const int out = ADestination->FindFieldIndex(dictionary->OutputFieldName());
      const QString stored = dictionary->InputFieldName();
      QString in = stored;
      // An input name may carry its table: "T1.F1" applies only when the source is T1, and then
      // reads F1. A plain "F1" applies to any source table that has the field.
      const qsizetype dot = stored.indexOf(u'.');
      if (dot >= 0) {
        if (stored.left(dot).compare(source, Qt::CaseInsensitive) != 0) continue;
        in = stored.mid(dot + 1);
      }
      // The extra pass of TransformQualifiedTables takes only names with a table prefix. Plain
      // names would otherwise be applied again, and appending dictionaries would add their text
      // twice.
      if (AQualifiedOnly && dot < 0) continue;
      const int inField = ASource->FindFieldIndex(in);
      // A source without the field can still supply the default value, but the translation and the
      // linked action are then left out.
      if (inField < 0) {
        if (!dictionary->DefaultValue().isEmpty() && out >= 0) D->SetValue(out, dictionary->DefaultValue());
        continue;
      }
      QString V = S->GetValue(inField);
      QString C = out >= 0 ? D->GetValue(out) : QString();
      // NeedDestEmpty protects content that the copy or an earlier dictionary has already put into
      // the output field.
      if (dictionary->NeedDestEmpty() && !C.isEmpty()) continue;
      // The default stands in for an empty input before the lookup, so it is translated like a
      // value that was read.
      if (V.isEmpty() && !dictionary->DefaultValue().isEmpty()) V = dictionary->DefaultValue();
      if (dictionary->Items()->Count() > 0) {
        QString R, A;
        bool T = false;
        // The lookup gets the stored name with its table prefix. It returns the result R, another
        // target field A and the flag T; an empty R leaves the destination as it was.
        FDictTransformer->TranformCode(stored, V, R, A, T);
        if (!R.isEmpty()) {
          // With A set, the result goes to that field instead, behind any text already there, and
          // the normal output receives only the default if it is still empty. If A holds "y", the
          // input is "F1", R is "x" and T is set, A becomes "y, F1: x".
          if (!A.isEmpty()) {
            if (out >= 0 && D->GetValue(out).isEmpty() && !dictionary->DefaultValue().isEmpty())
              D->SetValue(out, dictionary->DefaultValue());
            const int alt = ADestination->FindFieldIndex(A);
            const QString text = T ? stored + QStringLiteral(": ") + R : R;
            if (alt >= 0) {
              D->SetValue(alt, JoinNonEmpty(D->GetValue(alt), QStringLiteral(", "), text));
              C = D->GetValue(alt);
            }
          } else if (out >= 0) {
            // Appending turns "a" and "b" into "a, b". Without AppendContent the result replaces
            // what the copy left in the field.
            D->SetValue(out, dictionary->AppendContent() && !C.isEmpty() ? C + QStringLiteral(", ") + R : R);
            C = D->GetValue(out);
          }
        }
      } else if (out >= 0) {
        D->SetValue(out, dictionary->AppendContent() && !C.isEmpty() ? C + QStringLiteral(", ") + V : V);
        C = D->GetValue(out);
      }
      // The action sets a second field once the output holds something: "F2=1" writes 1 to F2, and
      // "F2" alone empties it. C may also be the content from before the lookup, so a failed
      // translation does not prevent the action.
      const QString action = dictionary->LinkedAction();
      if (!C.isEmpty() && !action.isEmpty()) {
        const qsizetype eq = action.indexOf(u'=');
        const int field = ADestination->FindFieldIndex(eq < 0 ? action : action.left(eq));
        if (field >= 0) D->SetValue(field, eq < 0 ? QString() : action.mid(eq + 1));
      }
    }
  }
}

void TGClass_QuarloObjectConverter::TransformInto(TGClass_QuarloObject& ASource, const QString& ASourceTable,
                                                  const QString& ADestination) {
  CONVERT_TransformTable(ASource.TABLES_FindTable(ASourceTable), TABLES_FindTable(ADestination), false);
}

// The copy has to come first: it brings in the records and plain values, and the translation then
// replaces the codes in them. In the other order the translation could find no records to work on.
void TGClass_QuarloObjectConverter::CopyAndTransform(TGClass_QuarloObject& ASource, const QString& ASourceTable,
                                                     const QString& ADestination, const QStringList* ARenames) {
  TABLES_AssignDataByFieldName(&ASource, ASourceTable, ADestination, ARenames);
  TransformInto(ASource, ASourceTable, ADestination);
}

// ---------------------------------------------------------------------------------------
// Object-type conversion

void TGClass_QuarloObjectConverter::CONVERT_ObjectConvert(TGClass_QuarloObject& ASource,
                                                          const TGClass_ObjectConversion& AConversion) {
  // Works in three stages: the general data, the tables that both objects have under the same
  // descriptor, and last the tables that match only by their type. The list of filled descriptors
  // keeps the last stage from copying over what the second one has done.
  QStringList filled;
  CONVERT_InitTransformer(AConversion.GetGenCodeTransformer());
  TGClass_TableStructure* sourceGen = ASource.TABLES_FindGenDataStructure();
  TGClass_TableStructure* ownGen = TABLES_FindGenDataStructure();
  if (sourceGen && ownGen) {
    TABLES_AssignDataByFieldName(&ASource, sourceGen->StructureDescriptor(), ownGen->StructureDescriptor(), nullptr);
    CONVERT_TransformTable(ASource.TABLES_FindTable(sourceGen->StructureDescriptor()),
                           TABLES_FindTable(ownGen->StructureDescriptor()), false);
  }
  TQuarloPtr<TGClass_TableStructures> structures = TGClass_TableStructures::CreateRoot();
  QuarloObjectDefinitions()->FindObjectTypeCoreStructures(ObjectDescriptor(), structures.get(), true);
  for (int i = 0; i < structures->Count(); ++i) {
    TGClass_TableStructure* s = structures->Structure(i);
    const quint16 type = s->TableType();
    // Types 2 and 19 are left to the calls of ConvertTableType at the end, which also translate
    // the codes.
    if (type == 1 || type == 2 || type == 19) continue;
    const QString descriptor = s->StructureDescriptor();
    if (!ASource.TABLES_FindTable(descriptor)) continue;
    TABLES_AssignDataByFieldName(&ASource, descriptor, descriptor, nullptr);
    if (!filled.contains(descriptor, Qt::CaseInsensitive)) filled << descriptor;
  }
  // Nearly every type maps to itself. The exception is 19 to 2, which ConvertTableType redirects
  // to a fixed table.
  for (const auto& [from, to] : {std::pair<quint16, quint16>{4, 4}, {5, 5}, {6, 6}, {8, 8}, {7, 7}, {10, 10}, {11, 11},
                                 {9, 9}, {2, 2}, {19, 2}})
    ConvertTableType(ASource, AConversion, from, filled, to);
}

void TGClass_QuarloObjectConverter::ConvertTableType(TGClass_QuarloObject& ASource,
                                                     const TGClass_ObjectConversion& AConversion, quint16 ASourceType,
                                                     const QStringList& AFilled, quint16 ADestinationType) {
  TGClass_TableStructure* from = ASource.TABLES_FindDataStructure(ASourceType, false);
  TGClass_TableStructure* to = TABLES_FindDataStructure(ADestinationType, false);
  if (!from || !to) return;
  const QString sourceDesc = from->StructureDescriptor();
  QString destinationDesc = to->StructureDescriptor();
  // For this pair the table found by type is not the target; GSASCHS3 is, and without that
  // structure nothing is converted. The check against AFilled comes after this step so that it
  // sees the final name.
  if (ASourceType == 19 && ADestinationType == 2) {
    destinationDesc = QStringLiteral("GSASCHS3");
    if (!TABLES_HasDataStructure(destinationDesc)) return;
  }
  if (AFilled.contains(destinationDesc, Qt::CaseInsensitive)) return;
  if (!HasRecords(ASource.TABLES_FindTable(sourceDesc))) return;
  TABLES_AssignDataByFieldName(&ASource, sourceDesc, destinationDesc, nullptr);
  // Each destination table can have its own transformer, which replaces the held one. After this
  // call the transformer of the general data is no longer in place.
  if (TGClass_DictCodeTransformers* transformers = AConversion.GetDictTransformers())
    if (TGClass_DictCodeTransformer* t = transformers->GetDictTransformer(destinationDesc)) {
      CONVERT_InitTransformer(t);
      CONVERT_TransformTable(ASource.TABLES_FindTable(sourceDesc), TABLES_FindTable(destinationDesc), false);
    }
}

// ---------------------------------------------------------------------------------------
// SEP to SEP3: general data

QString TGClass_QuarloObjectConverter::DrillingDateText(const QString& ADate, int AUpperYear, bool& ABeyond) {
  // Turns digits in the order year, month, day into "day.month.year" and fills gaps with a middle
  // value. "19980000" and "1998" both give 30.06.1998, and "19980300" gives 15.03.1998. Text that
  // is not a number and years before 1800 give an empty result.
  ABeyond = false;
  if (ADate.isEmpty() || ADate == QLatin1String("00000000")) return {};
  bool ok = false;
  ADate.toLongLong(&ok);
  if (!ok) return {};
  const QString year = ADate.left(4);
  QString month = ADate.mid(4, 2), day = ADate.mid(6, 2);
  const int y = year.toInt();
  if (y < 1800) return {};
  // A year after the limit also gives an empty text, but sets ABeyond, so that GeneralData can
  // report it. The other rejected inputs pass without a message.
  if (y > AUpperYear) {
    ABeyond = true;
    return {};
  }
  if (month == QLatin1String("00") || (month.isEmpty() && day.isEmpty())) {
    month = QStringLiteral("06");
    day = QStringLiteral("30");
  } else if (day == QLatin1String("00") || day.isEmpty())
    day = QStringLiteral("15");
  if (day.toInt() > 30) day = QStringLiteral("15");
  // An impossible month makes the day meaningless as well, so both are replaced: "19981305"
  // becomes 30.06.1998.
  if (month.toInt() > 12) {
    month = QStringLiteral("06");
    day = QStringLiteral("30");
  }
  return day + u'.' + month + u'.' + year;
}

// Copies the general data into S3STAMM and then adds what the field names alone do not carry over:
// a default height system, the names for messages, the drilling date of one object type and the
// notes of another. Problems are collected in AMessages, which the caller reports at the end.
void TGClass_QuarloObjectConverter::GeneralData(TGClass_QuarloObject& ASource, QStringList& AMessages) {
  TGClass_TableStructure* structure = ASource.TABLES_FindGenDataStructure();
  if (!structure) return;
  const QString G = structure->StructureDescriptor();
  CopyAndTransform(ASource, G, QStringLiteral("S3STAMM"));
  // NN is only a default: it is set when the source names no height system and its coordinate
  // system is GK3.
  if (ASource.GENDATA_GetFieldContent(QStringLiteral("HOEHENSYS")).isEmpty() &&
      ASource.GENDATA_GetFieldContent(QStringLiteral("KOORDSYS")) == QLatin1String("GK3"))
    GENDATA_SetFieldContent(QStringLiteral("HSYS"), QStringLiteral("NN"), true, false);
  FSep3LocName = ASource.GENDATA_GetFieldContent(QStringLiteral("LONGNAME"));
  FSep3ShortName = ASource.GENDATA_GetFieldContent(QStringLiteral("SHORTNAME"));
  if (Same(ASource.ObjectDescriptor(), "LGRBSTV2")) {
    int year = 0, month = 0, day = 0, h = 0, m = 0, s = 0, ms = 0;
    DecodeDateTime(Now(), year, month, day, h, m, s, ms);
    bool beyond = false;
    const QString source = ASource.GENDATA_GetFieldContent(QStringLiteral("BOHRZ_VON"));
    const QString text = DrillingDateText(source, year, beyond);
    if (beyond) AMessages << ResStrFmt(QX_DrillingDateAfterYear, {source, qint32(year)});
    if (!text.isEmpty()) GENDATA_SetFieldContent(QStringLiteral("BZEITA"), text, true, false);
  }
  // These two tables are fed from the same general data record, but only if the transformer has a
  // dictionary that writes to them.
  if (FDictTransformer)
    for (const char* t : {"S3ARCHIV", "S3GRUNDW"})
      if (FDictTransformer->Dictionaries()->HasDestination(QLatin1String(t)))
        CopyAndTransform(ASource, G, QLatin1String(t));
  if (ASource.ObjectDescriptor() == QLatin1String("SSGD4022")) {
    TGClass_Table* notes = ASource.TABLES_FindTable(QStringLiteral("D4022_01"));
    TGClass_Table* stamm = TABLES_FindTable(QStringLiteral("S3STAMM"));
    if (!notes || !stamm) return;
    const int field = NamedField(stamm, "NOTIZSTM");
    if (field < 0) return;
    // A field of type M takes one note per line; other types get the notes in one line. A field
    // holding "x" and a project number 12 then give "x, Projektnummer: 12".
    const QString sep = FieldTypeLetter(*stamm, field) == u'M' ? QStringLiteral("\r\n") : QStringLiteral(", ");
    for (int i = 0; i < notes->RecordCount() && i < stamm->RecordCount(); ++i) {
      TGClass_Record* D = stamm->GetRecord(i);
      for (const auto& [name, label] : {std::pair<const char*, const char*>{"D_FACHAUFS", "Fachaufsicht: "},
                                        {"D_TAGESBER", "Tagesbericht: "}, {"D_PRJNUM", "Projektnummer: "}}) {
        const QString v = ValueOf(notes, notes->GetRecord(i), name);
        if (!v.isEmpty()) D->SetValue(field, JoinNonEmpty(D->GetValue(field), sep, QLatin1String(label) + v));
      }
    }
  }
}

// Copies the fields of equal name, sets the rest by hand and translates at the end. Source and
// destination records are paired by index, and the names of the last record are the ones kept for
// messages.
void TGClass_QuarloObjectConverter::GeneralDataSH(TGClass_QuarloObject& ASource) {
  TABLES_AssignDataByFieldName(&ASource, QStringLiteral("SHSTMLOC"), QStringLiteral("S3STAMM"), nullptr);
  TGClass_Table* S = ASource.TABLES_FindTable(QStringLiteral("SHSTMLOC"));
  TGClass_Table* D = TABLES_FindTable(QStringLiteral("S3STAMM"));
  if (S && D) {
    const int notes = NamedField(D, "NOTIZSTM");
    const QString sep = notes >= 0 && FieldTypeLetter(*D, notes) == u'M' ? QStringLiteral("\r\n")
                                                                         : QStringLiteral(", ");
    for (int i = 0; i < S->RecordCount() && i < D->RecordCount(); ++i) {
      TGClass_Record* s = S->GetRecord(i);
      TGClass_Record* d = D->GetRecord(i);
      const QString kind = ValueOf(S, s, "AUFART_KRZ");
      // Of several codes only the first is kept, so "BK,RK" becomes "BK". The change is made in
      // the source table, because the translation at the end of this method reads its input there.
      if (kind.contains(u',')) SetNamed(S, s, "AUFART_KRZ", kind.left(kind.indexOf(u',')));
      SetNamed(D, d, "LOGMESS", ValueOf(S, s, "GS_VON").isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
      if (notes >= 0) {
        // The remark replaces the field's content, so it has to be written before the labelled
        // notes, which are joined on behind it.
        if (!ValueOf(S, s, "BEMERK").isEmpty()) d->SetValue(notes, ValueOf(S, s, "BEMERK"));
        for (const auto& [name, label] : {std::pair<const char*, const char*>{"SPEZ_KRZ", "SPEZIALUNTERSUCHUNG: "},
                                          {"ZWECK", "ZWECK: "}, {"GUTACHTNR", "GUTACHTEN-NR.: "},
                                          {"LANGNAME", "LANGNAME: "}}) {
          QString v = ValueOf(S, s, name);
          if (v.isEmpty()) continue;
          if (QLatin1String(name) == QLatin1String("SPEZ_KRZ"))  // the code as plain text
            v = TRANSLATE_Content(v, QStringLiteral("SHSPEZ"), 0, TWB_WhatText::Klartext, 0);
          d->SetValue(notes, JoinNonEmpty(d->GetValue(notes), sep, QLatin1String(label) + v));
        }
      }
      if (TGClass_Dictionary* programs = LoadedDictionaryByDescriptor(QStringLiteral("SHUP"))) {
        const QString program = programs->SEARCH_DefaultLong(ValueOf(S, s, "UP_KRZ"), false);
        if (!program.isEmpty())
          SetNamed(D, d, "PROJEKT", JoinNonEmpty(ValueOf(D, d, "PROJEKT"), QStringLiteral(", "), program));
      }
      SetNamed(D, d, "AUFGEB", ValueOf(S, s, "AUFTRAG"));
      SetNamed(D, d, "BOHRPUNKTK", ValueOf(S, s, "BPKTKARTE"));
      // An empty value and "1" give V, "2" gives N and "3" gives F. Any other value is passed on
      // unchanged.
      const QString trust = ValueOf(S, s, "VERTRAU");
      QString vertr = trust;
      if (trust.isEmpty() || trust == QLatin1String("1"))
        vertr = QStringLiteral("V");
      else if (trust == QLatin1String("2"))
        vertr = QStringLiteral("N");
      else if (trust == QLatin1String("3"))
        vertr = QStringLiteral("F");
      SetNamed(D, d, "VERTR", vertr);
      FSep3LocName = ValueOf(S, s, "LONGNAME");
      SetNamed(D, d, "LONGNAME", FSep3LocName);
      SetNamed(D, d, "ANAME", FSep3LocName);
      FSep3ShortName = ValueOf(S, s, "SHORTNAME");
      SetNamed(D, d, "SHORTNAME", FSep3ShortName);
      SetNamed(D, d, "AKBEZ", FSep3ShortName);
      // The last letter of the location name decides: W sets BART to BA, while B sets the same and
      // BZW to IG as well. Other endings leave both fields alone.
      if (FSep3LocName.endsWith(u'W')) SetNamed(D, d, "BART", QStringLiteral("BA"));
      if (FSep3LocName.endsWith(u'B')) {
        SetNamed(D, d, "BART", QStringLiteral("BA"));
        SetNamed(D, d, "BZW", QStringLiteral("IG"));
      }
      SetNamed(D, d, "ARNUM", ValueOf(S, s, "LFD_ARNUM"));
      const QString x = ValueOf(S, s, "XCOORD");
      // The first digit of the coordinate selects the system: 4512345 gives GK4 and 3512345 gives
      // GK3. Without a coordinate KSYS is not touched.
      if (!x.isEmpty()) SetNamed(D, d, "KSYS", x.startsWith(u'4') ? QStringLiteral("GK4") : QStringLiteral("GK3"));
      SetNamed(D, d, "HSYS", QStringLiteral("NN"));
    }
  }
  // Comes last so that the dictionaries see the shortened source codes; where they write a field
  // set above, their value stands.
  TransformInto(ASource, QStringLiteral("SHSTMLOC"), QStringLiteral("S3STAMM"));
}

// Reads the first source record only and appends one record for its level. It runs before the
// groundwater step, which therefore must not clear the converter's S3GRUNDW.
void TGClass_QuarloObjectConverter::RestWaterLevel(TGClass_QuarloObject& ASource) {
  TGClass_Table* S = ASource.TABLES_FindTable(QStringLiteral("SHSTMLOC"));
  if (!HasRecords(S)) return;
  const QString level = ValueOf(S, S->GetRecord(0), "RUHEWASSER");
  if (level.isEmpty()) return;
  TGClass_Table* D = TABLES_TableNeeded(QStringLiteral("S3GRUNDW"));
  if (!D) return;
  SetNamed(D, D->AppendObjectRecord(), "GWR", level);
}

// Like the other general data steps, but it also fills up to five further tables from the same
// source record, each only when there is something to put in.
void TGClass_QuarloObjectConverter::GeneralDataMVP(TGClass_QuarloObject& ASource) {
  const QString source = QStringLiteral("SSGMVPST");
  TABLES_AssignDataByFieldName(&ASource, source, QStringLiteral("S3STAMM"), nullptr);
  TGClass_Table* S = ASource.TABLES_FindTable(source);
  TGClass_Table* D = TABLES_FindTable(QStringLiteral("S3STAMM"));
  if (S && D)
    for (int i = 0; i < S->RecordCount() && i < D->RecordCount(); ++i) {
      FSep3LocName = ValueOf(S, S->GetRecord(i), "LONGNAME");
      FSep3ShortName = ValueOf(S, S->GetRecord(i), "SHORTNAME");
      SetNamed(D, D->GetRecord(i), "LONGNAME", FSep3LocName);
      SetNamed(D, D->GetRecord(i), "ANAME", FSep3LocName);
      SetNamed(D, D->GetRecord(i), "SHORTNAME", FSep3ShortName);
      SetNamed(D, D->GetRecord(i), "AKBEZ", FSep3ShortName);
    }
  TransformInto(ASource, source, QStringLiteral("S3STAMM"));
  if (!FDictTransformer || !HasRecords(S)) return;
  // A table is copied only if the transformer writes to it and the first source record has a value
  // in at least one of the input fields. Otherwise the copy would leave records without content.
  for (const char* t : {"S3ARCHIV", "S3GRUNDW", "S3SNDREG", "S3SCHTIT", "S3ASBSTM"}) {
    const QString table = QLatin1String(t);
    if (!FDictTransformer->Dictionaries()->HasDestination(table)) continue;
    QStringList fields;
    FDictTransformer->Dictionaries()->DestinationSrcFieldList(table, fields);
    bool any = false;
    for (const QString& f : fields) {
      // Removes a table prefix: "T1.F1" becomes "F1". Without a dot indexOf gives -1, so mid
      // starts at 0 and keeps the whole name.
      const int index = S->FindFieldIndex(f.mid(f.indexOf(u'.') + 1));
      if (index >= 0 && !S->GetRecord(0)->GetValue(index).isEmpty()) any = true;
    }
    if (any) CopyAndTransform(ASource, source, table);
  }
}

// ---------------------------------------------------------------------------------------
// SEP to SEP3: groundwater

void TGClass_QuarloObjectConverter::PlaceGroundWater(TGClass_Table& ALayers, const QList<TConverterGWPicture>& APictures,
                                                     TGClass_Table& ADestination, bool AClearFirst) {
  // Builds one destination record per layer that has readings. Each reading takes a fixed field by
  // its kind; those that find no place are kept as text in field 18, and the groundwater entries
  // are then taken out of the layer's own text.
  if (APictures.isEmpty()) return;
  QStringList numbers;
  for (const TConverterGWPicture& p : APictures)
    if (!numbers.contains(QString::number(p.Layer))) numbers << QString::number(p.Layer);
  numbers.sort();
  if (AClearFirst) ADestination.ClearRecords();
  ADestination.TableData()->WasUpdateC = true;
  const int zusatz = ALayers.FindFieldIndex(QStringLiteral("ZUSATZ"));
  const int depthTo = ALayers.TableStructure()->GetDepthToFldNr();
  // Looks the layer up by its number and gives an empty text if the field or the layer is missing.
  auto additions = [&](int n) {
    TGClass_Record* r = zusatz >= 0 ? ALayers.FindRecord(n) : nullptr;
    return r ? r->GetValue(zusatz) : QString();
  };
  int upperYear = 0, m = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
  DecodeDateTime(Now(), upperYear, m, d, h, mi, s, ms);
  for (const QString& number : numbers) {
    const int n = number.toInt();
    TGClass_Record* R = ADestination.AppendObjectRecord();
    QList<TConverterGWPicture> selection;
    for (const TConverterGWPicture& p : APictures)
      if (p.Layer == n) selection << p;
    int kindOne = 0;
    for (const TConverterGWPicture& p : selection) kindOne += p.Kind == 1;
    // There is one place for kind 1, so a second reading of that kind would be left over. The
    // first one is moved by its position among the "gw" entries: for "gw(3.5),gw(2.1)" a reading
    // at 3.5 is entry 0, becomes kind 2 and goes to field 3, and the one at 2.1 keeps field 2.
    if (kindOne > 1) {
      const QStringList entries = CollectEntries(additions(n), "gw");
      for (TConverterGWPicture& p : selection)
        if (p.Kind == 1) {
          const int index = FindEntryWithDepth(entries, p.Depth);
          if (index == 0) p.Kind = 2;
          if (index > 0) p.Kind = 3;
          // Ends after the first reading of kind 1, whether or not an entry was found for it; the
          // others keep their kind.
          break;
        }
    }
    TDateTime latest = 0;
    bool haveLatest = false;
    QList<TConverterGWPicture> unplaced;
    for (const TConverterGWPicture& p : selection) {
      bool placed = false;
      for (const TKindPlace& k : KindPlaces)
        if (k.Kind == p.Kind && R->GetValue(FieldAt(ADestination, k.Condition)).isEmpty()) {
          R->SetValueRealOrNAN(FieldAt(ADestination, k.Position), p.Depth, 2);
          if (*k.Code) R->SetValue(FieldAt(ADestination, 9), QLatin1String(k.Code));
          placed = true;
          break;
        }
      if (!placed) {
        unplaced << p;
        continue;
      }
      QString text = p.Text.trimmed();
      if (text.isEmpty()) continue;
      bool yearOk = false;
      const int year = text.toInt(&yearOk);
      // A bare year counts as its first day, so "1998" becomes "1.1.1998". Years up to 1900 or
      // after the current one are ignored; this skips only the date, as the depth is already
      // placed.
      if (text.size() == 4 && yearOk) {
        if (year <= 1900 || year > upperYear) continue;
        text = QStringLiteral("1.1.") + text;
      }
      TDateTime date = 0;
      // The record has one date field, so the latest readable date among the placed readings wins.
      // Unplaced readings do not count.
      if (ReadObservationDate(text, date) && (!haveLatest || date > latest)) {
        latest = date;
        haveLatest = true;
      }
    }
    const int p2 = FieldAt(ADestination, 2);
    // If field 3 or 4 is filled but field 2 is not, field 2 gets the lower depth of the layer
    // above: for layer 3 that is the end of layer 2. Without such a layer it stays 0. The code
    // "ts" in field 9 marks this case.
    if (R->GetValue(p2).isEmpty() &&
        (!R->GetValue(FieldAt(ADestination, 3)).isEmpty() || !R->GetValue(FieldAt(ADestination, 4)).isEmpty())) {
      double top = 0;
      if (n >= 1 && depthTo >= 0)
        if (TGClass_Record* above = ALayers.FindRecord(n - 1)) top = above->GetValueReal(depthTo);
      R->SetValueRealOrNAN(p2, top, 2);
      R->SetValue(FieldAt(ADestination, 9), QStringLiteral("ts"));
    }
    if (haveLatest) R->SetValueDate(FieldAt(ADestination, 7), latest);
    // Read once before the layer is changed, because both the leftover text and the removal below
    // need the original entries.
    const QString text = additions(n);
    if (!unplaced.isEmpty()) {
      QStringList rest;
      for (const char* prefix : {"gw", "ow", "sik"}) {
        const QStringList entries = CollectEntries(text, prefix);
        for (const TConverterGWPicture& p : unplaced) {
          // Matches the reading to its entry by depth and keeps the entry as written, so that a
          // date or remark in it is not lost.
          const int index = FindEntryWithDepth(entries, p.Depth);
          if (index >= 0) rest << entries[index];
        }
      }
      R->SetValue(FieldAt(ADestination, 18), rest.join(u','));
    }
    // Takes the groundwater entries out of the layer text, so that they are not carried on as
    // additions: "kf, gw(2.5), nass" becomes "kf,nass". Entries without a closing bracket stay.
    if (zusatz >= 0)
      if (TGClass_Record* layer = ALayers.FindRecord(n)) {
        QStringList items = CommaItems(text);
        for (const char* prefix : {"gw", "sik", "ow"}) {
          const QStringList entries = CollectEntries(text, prefix);
          items.removeIf([&](const QString& item) { return entries.contains(item); });
        }
        layer->SetValue(zusatz, items.join(u','));
      }
  }
}

// Chooses the layer table by kind, lets the source calculate its readings from it and hands them
// to PlaceGroundWater. A source without that table or without readings leaves the destination as
// it is.
void TGClass_QuarloObjectConverter::ConvertGroundWater(TGClass_QuarloObject& ASource, const QString& AKind) {
  QString layers;
  if (AKind == QLatin1String("SEP1") || AKind == QLatin1String("SENBL"))
    layers = QStringLiteral("SSGSVGEO");
  else if (AKind == QLatin1String("SH"))
    layers = QStringLiteral("SHSVZV01");
  else if (AKind == QLatin1String("GSA") || AKind == QLatin1String("SEP3"))
    layers = QStringLiteral("GSASCHGE");
  else if (AKind == QLatin1String("MVP"))
    layers = QStringLiteral("MVPSVGEO");
  else if (AKind == QLatin1String("LGRB"))
    layers = QStringLiteral("LGR2SVDA");
  TGClass_Table* layerTable = ASource.TABLES_FindTable(layers);
  if (!layerTable) return;
  TSVO_GWaterPics pictures;
  qint32 drawType = 0;
  ASource.GWATER_CalculatePictures(layers, pictures, drawType);
  if (pictures.Count() == 0) return;
  QList<TConverterGWPicture> list;
  for (int i = 0; i < pictures.Count(); ++i) {
    const TSVO_GWaterPic* p = &pictures.At(i);
    // The readings are copied into a list of the converter's own, because PlaceGroundWater works
    // on changeable copies and changes their kinds.
    list << TConverterGWPicture{p->LG, qint32(p->GWType), p->Txt, qint32(p->SNumb)};
  }
  // The source's own tables are converted in place and replaced; the converter's table
  // keeps what the general data and the rest-water level wrote into it.
  TGClass_Table* destination = nullptr;
  // Passed on as the flag to clear first: true for the source's own tables, false for the
  // converter's.
  bool own = true;
  if (AKind == QLatin1String("GSA"))
    destination = ASource.TABLES_TableNeeded(QStringLiteral("GSAGRWS3"));
  else if (AKind == QLatin1String("SEP3"))
    destination = ASource.TABLES_TableNeeded(QStringLiteral("S3GRUNDW"));
  else {
    destination = TABLES_TableNeeded(QStringLiteral("S3GRUNDW"));
    own = false;
  }
  if (destination) PlaceGroundWater(*layerTable, list, *destination, own);
}

// ---------------------------------------------------------------------------------------
// SEP to SEP3: samples, casing, soundings, the qualified pass

QString TGClass_QuarloObjectConverter::MaterialCode(const QString& AName) {
  // A name that is not listed comes back unchanged, so a value that is already a code passes
  // through: "Kunststoff" gives "k", and "k" stays "k".
  QString code;
  return TranslateByExactCode(AName, MaterialCodes, code) ? code : AName;
}

// Only LGRB is translated straight after the copy. For the other kinds the translation is left to
// the dictionaries with a table prefix, which run later in TransformQualifiedTables.
void TGClass_QuarloObjectConverter::ConvertSamples(TGClass_QuarloObject& ASource, const QString& AKind) {
  if (AKind == QLatin1String("SH"))
    TABLES_AssignDataByFieldName(&ASource, QStringLiteral("SHPROBEN"), QStringLiteral("S3PROBEN"), nullptr);
  else if (AKind == QLatin1String("LGRB"))
    CopyAndTransform(ASource, QStringLiteral("LGR2PROB"), QStringLiteral("S3PROBEN"));
  else
    TABLES_AssignDataByFieldName(&ASource, QStringLiteral("SSGPROBE"), QStringLiteral("S3PROBEN"), nullptr);
}

void TGClass_QuarloObjectConverter::ConvertCasing(TGClass_QuarloObject& ASource, const QString& AKind) {
  // Each destination is paired by index with the source names chosen below, so all the lists need
  // six entries in the same order.
  static const char* const Destinations[] = {"S3ASBFI", "S3ASBBL", "S3ASBRO", "S3ASBSE", "S3ASBSTM", "S3ASBVF"};
  QStringList sources;
  if (AKind == QLatin1String("SH"))
    sources = {"SHAFILTR", "SHABOHRL", "SHAROHRE", "SHASEINB", "SHASTAMM", "SHAVERFL"};
  else if (AKind == QLatin1String("LGRB"))
    sources = {"LGR2FILT", "LGR2BOHR", "LGR2ROHR", "LGR2SEIN", "LGR2BSTM", "LGR2VERF"};
  else {
    const bool sounding = AKind == QLatin1String("SENBL");
    sources = {sounding ? "SENFILTR" : "ASBFILTR",
               sounding && ASource.TABLES_FindTable(QStringLiteral("SENBOHRL")) ? "SENBOHRL" : "ASBBOHRL",
               "ASBROHRE", "ASBSEINB", "ASBSTAMM", "ASBVERFL"};
  }
  // True for every kind other than SH and LGRB. These sources need the renamed filter fields and
  // the material codes, which the other two do without.
  const bool sep1 = AKind != QLatin1String("SH") && AKind != QLatin1String("LGRB");
  for (int i = 0; i < 6; ++i)
    CopyAndTransform(ASource, sources[i], QLatin1String(Destinations[i]), i == 0 && sep1 ? &FilterFieldRenames() : nullptr);
  if (!sep1) return;
  if (TGClass_Table* pipes = TABLES_FindTable(QStringLiteral("S3ASBRO"))) {
    const int material = NamedField(pipes, "ELMAT");
    if (material >= 0)
      for (int i = 0; i < pipes->RecordCount(); ++i) {
        TGClass_Record* r = pipes->GetRecord(i);
        if (!r->GetValue(material).isEmpty()) r->SetValue(material, MaterialCode(r->GetValue(material)));
      }
  }
  if (ASource.ObjectDescriptor() != QLatin1String("SSGD4022")) return;
  TGClass_Table* heights = ASource.TABLES_FindTable(QStringLiteral("D4022_02"));
  TGClass_Table* filters = TABLES_FindTable(QStringLiteral("S3ASBFI"));
  if (!HasRecords(heights) || !filters) return;
  // Only the first record counts. It holds up to three filter sections side by side in numbered
  // fields, so i = 2 reads D_ABOKPR2, D_ABFIVON2 and D_ABFIBIS2.
  TGClass_Record* R = heights->GetRecord(0);
  const int from = NamedField(filters, "INVZBEG"), to = NamedField(filters, "INVZEND"),
            mbeg = NamedField(filters, "INVMBEG");
  if (from < 0 || to < 0 || mbeg < 0) return;
  auto number = [&](const QString& AName, bool& AOk) {
    const int f = heights->FindFieldIndex(AName);
    // Keeps an empty field apart from a real zero: both return 0.0, but only the zero sets AOk.
    AOk = f >= 0 && !R->GetValue(f).isEmpty();
    return AOk ? R->GetValueReal(f) : 0.0;
  };
  for (int i = 1; i <= 3; ++i) {
    bool hOk = false, fOk = false, tOk = false;
    const double height = number(QStringLiteral("D_ABOKPR%1").arg(i), hOk);
    const double f = number(QStringLiteral("D_ABFIVON%1").arg(i), fOk);
    const double t = number(QStringLiteral("D_ABFIBIS%1").arg(i), tOk);
    if (!fOk || !tOk) continue;
    for (int k = 0; k < filters->RecordCount(); ++k) {
      TGClass_Record* r = filters->GetRecord(k);
      // Takes only filters with both depths given and INVMBEG still empty, so a height that was
      // copied or set in an earlier round is kept.
      if (r->GetValue(from).isEmpty() || r->GetValue(to).isEmpty() || !r->GetValue(mbeg).isEmpty()) continue;
      // The section belongs to a filter when both depths are equal exactly, without a tolerance.
      // Several filters with the same depths all receive the height.
      if (r->GetValueReal(from) != f || r->GetValueReal(to) != t) continue;
      if (hOk)
        r->SetValueRealOrNAN(mbeg, height, 4);
      else
        r->SetValue(mbeg, QString());
      r->SetRecordState(trst_update);
    }
  }
}

// Copies the two sounding tables under the names that fit the kind. A kind without a branch here
// copies nothing.
void TGClass_QuarloObjectConverter::ConvertSoundings(TGClass_QuarloObject& ASource, const QString& AKind) {
  if (AKind == QLatin1String("SEP1") || AKind == QLatin1String("SENBL")) {
    TABLES_AssignDataByFieldName(&ASource, QStringLiteral("SONDREG"), QStringLiteral("S3SNDREG"), nullptr);
    TABLES_AssignDataByFieldName(&ASource, QStringLiteral("SONDDATA"), QStringLiteral("S3SNDDAT"), nullptr);
  } else if (AKind == QLatin1String("SH")) {
    TABLES_AssignDataByFieldName(&ASource, QStringLiteral("SHSNDREG"), QStringLiteral("S3SNDREG"), nullptr);
    TABLES_AssignDataByFieldName(&ASource, QStringLiteral("SHSNDDAT"), QStringLiteral("S3SNDDAT"), nullptr);
  } else if (AKind == QLatin1String("LGRB")) {
    TABLES_AssignDataByFieldName(&ASource, QStringLiteral("LGR2SNDR"), QStringLiteral("S3SNDREG"), nullptr);
    TABLES_AssignDataByFieldName(&ASource, QStringLiteral("LGR2SNDD"), QStringLiteral("S3SNDDAT"), nullptr);
  }
}

// The transformer lists its table pairs as "source|destination", and each pair is run with only
// the dictionaries that name their source table. This works on records already there, so it has to
// follow the copies. An entry without a bar is skipped.
void TGClass_QuarloObjectConverter::TransformQualifiedTables(TGClass_QuarloObject& ASource) {
  if (!FDictTransformer) return;
  QStringList pairs;
  FDictTransformer->Dictionaries()->GetSourceTabList(pairs);
  for (const QString& pair : pairs) {
    const qsizetype bar = pair.indexOf(u'|');
    if (bar < 0) continue;
    CONVERT_TransformTable(ASource.TABLES_FindTable(pair.left(bar)), TABLES_FindTable(pair.mid(bar + 1)), true);
  }
}

void TGClass_QuarloObjectConverter::CONVERT_SEPToSEP3(TGClass_QuarloObject& ASource, QStringList& AErrList,
                                                      TLayerStatistic* AStatistic,
                                                      const TGClass_ObjectConvertOptions& AOptions,
                                                      TGClass_SvzCodeTransformer* ASvzTransformer) {
  // Asked for before anything else, because it decides how a GSA source is handled: with this
  // table it is converted into the converter's own tables, without it in place.
  const bool titles = TABLES_TableNeeded(QStringLiteral("S3SCHTIT")) != nullptr;
  const QString kind = SEP3SourceKind(ASource.ObjectDescriptor());
  QStringList messages;
  if (kind == QLatin1String("SEP1") || kind == QLatin1String("SENBL") || kind == QLatin1String("LGRB") ||
      (kind == QLatin1String("GSA") && titles))
    GeneralData(ASource, messages);
  else if (kind == QLatin1String("SH")) {
    GeneralDataSH(ASource);
    RestWaterLevel(ASource);
  } else if (kind == QLatin1String("MVP"))
    GeneralDataMVP(ASource);
  // A GSA source with the title table already has its groundwater in table form, so that is
  // copied. All other sources have it derived from the layers.
  if (!(kind == QLatin1String("GSA") && titles))
    ConvertGroundWater(ASource, kind);
  else if (HasRecords(ASource.TABLES_FindTable(QStringLiteral("GSAGRWS3"))))
    TABLES_AssignDataByFieldName(&ASource, QStringLiteral("GSAGRWS3"), QStringLiteral("S3GRUNDW"), nullptr);
  // The layers come after the groundwater, which takes its entries out of the source's layer
  // texts; in the other order those entries would still be in the text.
  ConvertLayers(ASource, kind, titles, AErrList, AStatistic, AOptions, ASvzTransformer);
  // For a source converted in place the remaining steps are left out, as they copy into the
  // converter's own tables.
  const bool inPlace = kind == QLatin1String("SEP3") || (kind == QLatin1String("GSA") && !titles);
  if (!inPlace) {
    if (AOptions.Sampling()) ConvertSamples(ASource, kind);
    if (AOptions.Casing() && kind != QLatin1String("GSA")) ConvertCasing(ASource, kind);
    if (AOptions.DataSequences() && kind != QLatin1String("MVP") && kind != QLatin1String("GSA"))
      ConvertSoundings(ASource, kind);
    // Last of the table steps, since it translates records that the steps before it have copied.
    TransformQualifiedTables(ASource);
  }
  if (!messages.isEmpty()) ReportMessages(AErrList, messages);
}

void TGClass_QuarloObjectConverter::ReportMessages(QStringList& AErrList, const QStringList& AMessages) const {
  // Uses the names stored by the general data steps, so it has to run after them. "B1" and "b"
  // give the heading "B1|b: ", underlined with as many "=" as it has characters, here six.
  const QString heading = FSep3ShortName.isEmpty() ? FSep3LocName + QStringLiteral(": ")
                                                   : FSep3LocName + u'|' + FSep3ShortName + QStringLiteral(": ");
  AErrList << QString() << heading << QString(heading.size(), u'=') << QString() << AMessages;
}

// ---------------------------------------------------------------------------------------
// SEP to DABO

void TGClass_QuarloObjectConverter::SetStratigraphyFields(const QString& AText, TGClass_Record& ARecord) {
  // Items 1 to 3 go to fields 41 to 43 and item 0 is ignored. Missing items empty their field, so
  // "|#" leaves "#" in 41 and clears 42 and 43.
  const QStringList items = AText.split(u'|');
  for (int i = 1; i <= 3; ++i) ARecord.SetValue(40 + i, i < items.size() ? items[i].trimmed() : QString());
}

void TGClass_QuarloObjectConverter::SetColourFields(const QString& AText, TGClass_Record& ARecord) {
  if (AText.isEmpty()) return;
  // "bu, gn" becomes "BT, GN" and fills fields 20 and 21. Further colours are dropped, and an
  // empty text leaves both fields untouched.
  const QString text = AText.toUpper().replace(QStringLiteral("BU"), QStringLiteral("BT"));
  const QStringList parts = text.split(u',');
  ARecord.SetValue(20, parts[0].trimmed());
  if (parts.size() > 1) ARecord.SetValue(21, parts[1].trimmed());
}

namespace {

// An item with ";" needs both fields empty and puts its first two parts there. A single item takes
// the first empty field. False means there was no room, and nothing was written.
bool PlaceInTwoFields(TGClass_Record& R, const QString& AItem, int F1, int F2) {
  if (AItem.contains(u';')) {
    if (!R.GetValue(F1).isEmpty() || !R.GetValue(F2).isEmpty()) return false;
    const QStringList parts = AItem.split(u';');
    R.SetValue(F1, parts[0]);
    R.SetValue(F2, parts[1]);
    return true;
  }
  if (R.GetValue(F1).isEmpty()) R.SetValue(F1, AItem);
  else if (R.GetValue(F2).isEmpty()) R.SetValue(F2, AItem);
  else return false;
  return true;
}

// False: no place; true also for an item with five or more ";", which is dropped.
bool PlaceInFiveFields(TGClass_Record& R, const QString& AItem, const int (&AFields)[5]) {
  const QStringList parts = AItem.split(u';');
  // The number of ";", one less than the number of parts. For "a;b;c" it is 2, so the three parts
  // may start at field 0, 1 or 2 of the five; starting later would run past the end.
  const int k = int(parts.size()) - 1;
  if (k >= 5) return true;
  for (int start = 0; start <= 4 - k; ++start)
    if (R.GetValue(AFields[start]).isEmpty()) {
      for (int j = 0; j <= k; ++j) R.SetValue(AFields[start + j], parts[j]);
      return true;
    }
  return false;
}

bool PlaceIfEmpty(TGClass_Record& R, const QString& AItem, int AField) {
  if (!R.GetValue(AField).isEmpty()) return false;
  R.SetValue(AField, AItem);
  return true;
}

}  // namespace

// Spreads a line of up to 14 items, split at "|", over the record; an item's position decides its
// fields, and items 0, 1 and 5 are not used. All is written to a copy first, so a line that does
// not fit leaves ARecord unchanged and returns false.
bool TGClass_QuarloObjectConverter::FillFromDaboLine(const QString& ALine, TGClass_Record& ARecord) {
  TQuarloPtr<TGClass_Record> copy = TGClass_Record::CreateRoot();
  copy->AssignClass(&ARecord);
  // The field numbers interleave: item 3 takes the even ones from 10 and item 4 the odd ones from
  // 11, so that their values stand side by side. Items 7 and 8 do the same from 23 and 24.
  static const int Item3[5] = {10, 12, 14, 16, 18}, Item4[5] = {11, 13, 15, 17, 19}, Item7[5] = {23, 25, 27, 29, 31},
                   Item8[5] = {24, 26, 28, 30, 32};
  const QStringList items = ALine.split(u'|');
  for (int i = 0; i < items.size() && i < 14; ++i) {
    const QString& item = items[i];
    if (item.isEmpty()) continue;
    bool placed = true;
    switch (i) {
      case 2: placed = PlaceInTwoFields(*copy, item, 8, 9); break;
      case 3: placed = PlaceInFiveFields(*copy, item, Item3); break;
      case 4: placed = PlaceInFiveFields(*copy, item, Item4); break;
      case 6: placed = PlaceIfEmpty(*copy, item, 22); break;
      case 7: placed = PlaceInFiveFields(*copy, item, Item7); break;
      case 8: placed = PlaceInFiveFields(*copy, item, Item8); break;
      case 9: placed = PlaceIfEmpty(*copy, item, 40); break;
      case 10: placed = PlaceIfEmpty(*copy, item, 43); break;
      case 11: placed = PlaceIfEmpty(*copy, item, 36); break;
      case 12: placed = PlaceIfEmpty(*copy, item, 37); break;
      case 13: placed = PlaceIfEmpty(*copy, item, 35); break;
      default: break;
    }
    if (!placed) return false;
  }
  // Reached only when every item found a place or was left out on purpose, so the record takes
  // over the line as a whole.
  ARecord.AssignClass(copy.get());
  return true;
}

void TGClass_QuarloObjectConverter::DaboGeneralData(TGClass_QuarloObject& ASource) {
  // The order matters for BEMERKUNG, which has two sources: PROJEKT replaces the field and
  // KOMMENTAR is then put in front of it. "P" and "K" give "K; P".
  static const std::pair<const char*, const char*> Map[] = {
      {"XCOORD", "XCOORD"},     {"YCOORD", "YCOORD"},    {"ZCOORDB", "ZCOORDB"},     {"ZCOORDE", "ZCOORDE"},
      {"SHORTNAME", "SHORTNAME"}, {"LONGNAME", "LONGNAME"}, {"TK25", "TK25"},        {"HOEHENFIN", "HFIND"},
      {"DATENSICHERH", "VERTR"}, {"BRGART", "ART"},      {"KOORDFIN", "RHF"},        {"PROJEKT", "BEMERKUNG"},
      {"AUFTRAG", "AUFGEB"},    {"BEARBEITER", "AUFG"},  {"BEARB_DAT", "AUFG_DAT"},  {"KOMMENTAR", "BEMERKUNG"},
      {"AUTOR", "USERID"},      {"BRGORT", "ORT"},       {"BOHRFIRMA", "UNTERN"}};
  for (const auto& [s, d] : Map) {
    const QString S = QLatin1String(s), D = QLatin1String(d);
    const QString C = ASource.GENDATA_GetFieldContent(S);
    if (C.isEmpty()) continue;
    if (D == QLatin1String("VERTR")) {
      // "0" and "1" become "0", "2" and "3" become "1", and any other value empties the field.
      QString v;
      if (C == QLatin1String("0") || C == QLatin1String("1")) v = QStringLiteral("0");
      if (C == QLatin1String("2") || C == QLatin1String("3")) v = QStringLiteral("1");
      GENDATA_SetFieldContent(D, v, true, false);
    } else if (D == QLatin1String("ART")) {
      // The five listed codes give B; any other value clears the field instead of being passed on.
      const bool drilled = QStringList{"BR", "BK", "BT", "DP", "SK"}.contains(C);
      GENDATA_SetFieldContent(D, drilled ? QStringLiteral("B") : QString(), true, false);
    } else if (S == QLatin1String("KOMMENTAR")) {
      GENDATA_SetFieldContent(D, JoinNonEmpty(C, QStringLiteral("; "), GENDATA_GetFieldContent(D)), true, false);
    } else if (S == QLatin1String("AUTOR")) {
      // "a/b" is split into USERID "a" and SUID "b". Without a slash SUID is not written.
      const QStringList parts = C.split(u'/');
      GENDATA_SetFieldContent(D, parts[0], true, false);
      if (parts.size() > 1) GENDATA_SetFieldContent(QStringLiteral("SUID"), parts[1], true, false);
    } else {
      GENDATA_SetFieldContent(D, C, true, false);
      if (S == QLatin1String("LONGNAME")) FSep3LocName = C;
    }
  }
}

void TGClass_QuarloObjectConverter::DaboLayers(TGClass_QuarloObject& ASource, const QStringList& APetro,
                                               const QStringList& AGenese, const QStringList& AStrat,
                                               QStringList& AMessages, TLayerStatistic* AStatistic) {
  // Writes one main record per source layer, followed by the records of its sub layers.
  // Stratigraphy, colour, petrography and genesis are converted one after the other with a shared
  // converter, so its sub layers and errors have to be cleared before the next layer.
  TGClass_Table* source = ASource.TABLES_FindTable(QStringLiteral("SSGSVGEO"));
  if (!HasRecords(source)) return;
  // The converter's one layer table, emptied: a second conversion on the same converter
  // starts it anew instead of adding a second table beside the first.
  TGClass_Table* destination = TABLES_TableNeeded(QStringLiteral("DABOSCHV"));
  if (!destination) return;
  destination->ClearRecords();
  // The results are not used; the calls are there to throw before any layer is written. Position
  // 45 is the highest used, so once it passes, the lower ones written by FillFromDaboLine exist
  // too.
  for (int p : {3, 4, 5, 6}) FieldAt(*source, p);
  for (int p : {2, 3, 7, 20, 21, 35, 36, 37, 40, 41, 42, 43, 45}) FieldAt(*destination, p);
  const int sourceDepth = source->TableStructure()->GetDepthToFldNr();
  const int destinationDepth = destination->TableStructure()->GetDepthToFldNr();
  TSEP3TreeConverter converter(AStatistic, nullptr, nullptr, false);
  double previous = 0, current = 0;
  for (int i = 0; i < source->RecordCount(); ++i) {
    TGClass_Record* S = source->GetRecord(i);
    TGClass_Record* main = destination->AppendObjectRecord();
    main->SetValueInt(2, i + 1);
    // The lower depth of one layer is the upper depth of the next: with depths 2.0 and 5.5 the
    // second layer runs from 2.0 to 5.5. An unreadable depth counts as 0.
    previous = current;
    bool ok = false;
    current = sourceDepth >= 0 ? S->GetValueReal(sourceDepth, ok) : 0;
    if (!ok) current = 0;
    if (destinationDepth >= 0) {
      if (ok)
        main->SetValueRealOrNAN(destinationDepth, current, 4);
      else
        main->SetValue(destinationDepth, QString());
    }
    // Counts on through petrography and genesis within one layer, so the sub records in field 3
    // have no number twice.
    int subCounter = 0;
    auto place = [&](const QString& ALine, TGClass_Record& ARecord) {
      if (!FillFromDaboLine(ALine, ARecord)) AMessages << ResStrFmt(QX_DaboLineDropped, {qint32(i + 1), ALine});
    };
    auto subRecords = [&](const QList<TDABOSubList>& AEntries) {
      for (const TDABOSubList& entry : AEntries) {
        TGClass_Record* sub = destination->AppendObjectRecord();
        // Sub records carry the number of their layer in field 2, which ties them to the main
        // record.
        sub->SetValueInt(2, i + 1);
        sub->SetValueInt(3, ++subCounter);
        sub->SetValue(7, entry.Name);
        for (const QString& line : entry.Lines) place(line, *sub);
      }
    };
    QStringList lines;
    QList<TDABOSubList> subs;
    const QString strat = S->GetValue(3), petro = S->GetValue(4), genese = S->GetValue(5), colour = S->GetValue(6);
    // Used when there is no stratigraphy or no line comes out of it, so field 41 then holds "#"
    // rather than staying empty.
    QString stratLine = QStringLiteral("|#");
    if (!strat.isEmpty()) {
      converter.CreateTreeSEP1SEP3(QStringLiteral("S3STRAT"), strat, 0.0, 1.0);
      converter.GetDABOText(lines, subs, AStrat, 1);
      if (!lines.isEmpty()) stratLine = lines.first();
    }
    SetStratigraphyFields(stratLine, *main);
    SetColourFields(colour, *main);
    if (!petro.isEmpty()) {
      // The first call converts the old text between the real depths. The tree is then built anew
      // from the resulting main layer alone, so the lines for the main record do not mix with
      // those of its sub layers.
      converter.CreateTreeSEP1SEP3(QStringLiteral("S3PETRO"), petro, previous, current);
      converter.QuarloTree().CreateTreeSEP3(QStringLiteral("S3PETRO"), converter.Hauptschicht().Schicht(), 0.0, 1.0,
                                            false);
      converter.GetDABOText(lines, subs, APetro, 0);
      for (const QString& line : lines) place(line, *main);
      // Needs the real depths again, unlike the tree above, because the sub layers are places
      // within the layer.
      converter.MakeSublayers(previous, current);
      for (int k = 0; k < converter.SubLayerCount(); ++k) {
        TSubSchicht* sub = converter.GetSubLayer(k);
        // Wraps the sub layer as a single entry, so key "x" with text "fS" gives "S,x(fS)". Its
        // content then comes back through subs, and the plain lines are not needed.
        const QString text = QStringLiteral("S,") + sub->FSARTKey + u'(' + sub->Schicht() + u')';
        converter.QuarloTree().CreateTreeSEP3(QStringLiteral("S3PETRO"), text, 0.0, 1.0, false);
        QStringList unused;
        converter.GetDABOText(unused, subs, APetro, 0);
        subRecords(subs);
      }
      converter.ClearSubLayers();
    }
    if (!genese.isEmpty()) {
      converter.CreateTreeSEP1SEP3(QStringLiteral("S3GENES"), genese, 0.0, 1.0);
      converter.GetDABOText(lines, subs, AGenese, 0);
      for (const QString& line : lines) place(line, *main);
      subRecords(subs);
    }
    // Keeps the four source texts unchanged for reference. Empty ones keep their slash:
    // stratigraphy "q" and petrography "fS" alone give "q/fS//".
    main->SetValue(45, strat + u'/' + petro + u'/' + colour + u'/' + genese);
    // Adds the converter's errors under a heading with the layer's depth and text, then empties
    // the list so that the next layer does not report them again.
    if (!converter.ErrList.isEmpty()) {
      AMessages << QString()
                << ResStrFmt(9099, {FloatToStrLocal(current)}) + QStringLiteral(": (") + petro + u')' << QString()
                << converter.ErrList;
      converter.ErrList.clear();
    }
    // What the stratigraphy and the genesis split off belongs to this layer only: the next
    // layer's petrography converts its own sub layers.
    converter.ClearSubLayers();
  }
}

void TGClass_QuarloObjectConverter::DaboWellTables(TGClass_QuarloObject& ASource) {
  // Source record i pairs with destination record i; a missing field reads empty and is
  // not written.
  auto each = [&](const char* AFrom, const char* ATo, const auto& AStep) {
    // The copy by name runs first, so a field keeps its source value when the step finds no
    // translation for it.
    TABLES_AssignDataByFieldName(&ASource, QLatin1String(AFrom), QLatin1String(ATo), nullptr);
    TGClass_Table* S = ASource.TABLES_FindTable(QLatin1String(AFrom));
    TGClass_Table* D = TABLES_FindTable(QLatin1String(ATo));
    if (!S || !D) return;
    for (int i = 0; i < S->RecordCount() && i < D->RecordCount(); ++i) AStep(S, S->GetRecord(i), D, D->GetRecord(i));
  };
  // For tables in which the copy by field name is all that is needed.
  auto none = [](TGClass_Table*, TGClass_Record*, TGClass_Table*, TGClass_Record*) {};
  each("ASBBOHRL", "DABOBOHR", [](TGClass_Table* S, TGClass_Record* s, TGClass_Table* D, TGClass_Record* d) {
    QString out;
    if (TranslateByContainedText(ValueOf(S, s, "BLVERF"), DrillingMethods, out)) SetNamed(D, d, "BVERF", out);
    if (TranslateByContainedText(ValueOf(S, s, "BLWERK"), DrillingTools, out)) SetNamed(D, d, "WERK", out);
  });
  each("ASBVERFL", "DABORIVF", [](TGClass_Table* S, TGClass_Record* s, TGClass_Table* D, TGClass_Record* d) {
    QString out;
    if (TranslateByExactCode(ValueOf(S, s, "VFCODE"), BackfillCodes, out)) SetNamed(D, d, "VFCODE", out);
    // These depths have other names in the destination, so the copy by name does not bring them
    // over. Empty ones are left out and do not erase anything.
    if (!ValueOf(S, s, "VFKGVON").isEmpty()) SetNamed(D, d, "KVON", ValueOf(S, s, "VFKGVON"));
    if (!ValueOf(S, s, "VFKGBIS").isEmpty()) SetNamed(D, d, "KBIS", ValueOf(S, s, "VFKGBIS"));
  });
  each("ASBROHRE", "DABOROHR", [](TGClass_Table* S, TGClass_Record* s, TGClass_Table* D, TGClass_Record* d) {
    QString out;
    if (TranslateByExactCode(ValueOf(S, s, "ELCODE"), ElementCodes, out)) SetNamed(D, d, "ELCODE", out);
    // The material is searched as contained text, since it may stand within a longer description,
    // whereas the element code above has to match exactly.
    if (TranslateByContainedText(ValueOf(S, s, "ELMAT"), PipeMaterials, out)) SetNamed(D, d, "SPEZ", out);
  });
  each("ASBFILTR", "DABOFILT", none);
  each("ASBSEINB", "DABOSEIN", none);
}

void TGClass_QuarloObjectConverter::CONVERT_SEPToDABO(TGClass_QuarloObject& ASource, const QStringList& APetroConvList,
                                                      const QStringList& AGeneseConvList,
                                                      const QStringList& AStratConvList, QStringList& AErrList,
                                                      TLayerStatistic* AStatistic) {
  QStringList messages;
  // Has to come first: it stores the location name that heads the messages of the layers.
  DaboGeneralData(ASource);
  // Without this dictionary the layers are left out, while general data and well tables are still
  // converted.
  if (LoadedDictionaryByDescriptor(QStringLiteral("S3PETRO"))) {
    DaboLayers(ASource, APetroConvList, AGeneseConvList, AStratConvList, messages, AStatistic);
    if (!messages.isEmpty())
      AErrList << QString() << FSep3LocName + QStringLiteral(": ") << QString(50, u'=') << messages;
  }
  DaboWellTables(ASource);
}
