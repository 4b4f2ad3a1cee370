// The groundwater pictures of an object: whichever source its object type has (a general-data
// field, a groundwater table of one of four calculation kinds, drilling-day records, codes
// with depths written into the layer description, a few general-data fields) turned into one
// list of marks for the groundwater element of a log.
#include <cmath>
#include <limits>

#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/SysFormat.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_DictionaryTranslate.h"
#include "tables/TG_TableStructure.h"

// A row's position must equal the numeric value of its calculation kind, because
// GWATER_CalculatePictures indexes this array with the kind to get the draw type. A new kind needs
// its row at the matching place. The calculations below look up their fields by literal names, so
// changing a name here does not redirect them.
const std::array<TGWaterCalculationFields, 5> GWaterCalculationFieldsTable = {{
    {GWaterCalculation_None, {"", "", "", ""}, 0},
    {GWaterCalculation_GWTYPE, {"GWTYPE", "WDSTGW", "", ""}, 2},
    {GWaterCalculation_DrillWaterlevels, {"DRILLDATE", "WLSTART", "WLEND", "BHDEPTH"}, 9},
    {GWaterCalculation_GW, {"GW", "", "", ""}, 0},
    {GWaterCalculation_OENORM, {"GWART", "GWTIEFEA", "", ""}, 0},
}};

// Built-in link from object type to groundwater table and calculation kind. The search takes the
// first match, so an object type belongs here once, while a table may serve several types, as
// "ONGRUNDW" does. The array size must grow with a new row, or the code will not compile.
const std::array<TGWaterAutoCalculation, 20> GWaterAutoCalculations = {{
    {"IBBORSND", "IBWATER", GWaterCalculation_GWTYPE},
    {"BORSND02", "SOTWATER", GWaterCalculation_GWTYPE},
    {"Q1BORLOG", "Q1WATLEV", GWaterCalculation_DrillWaterlevels},
    {"Q2BORLOG", "Q2WATLEV", GWaterCalculation_DrillWaterlevels},
    {"ABDBSEP3", "S3GRUNDW", GWaterCalculation_GW},
    {"LGRBSTV2", "LGR2GRDW", GWaterCalculation_GW},
    {"SNUISAG", "SNUISGW", GWaterCalculation_GW},
    {"GSANHA", "GSAGRWS3", GWaterCalculation_GW},
    {"ENISOBOR", "E1GWATER", GWaterCalculation_GW},
    {"ENISO002", "E2GWATER", GWaterCalculation_GW},
    {"WIELOC_", "GSAGRWS3", GWaterCalculation_GW},
    {"GTBORLOG", "GTWATLEV", GWaterCalculation_GW},
    {"UGBORLOG", "UGWATLEV", GWaterCalculation_GW},
    {"RIVAZUZO", "YMGWATER", GWaterCalculation_GW},
    {"Q3BORLOG", "Q3WATLEV", GWaterCalculation_GW},
    {"ARCOBJCT", "ARCGWATR", GWaterCalculation_GW},
    {"OENBGLOC", "ONGRUNDW", GWaterCalculation_OENORM},
    {"OESRMLOC", "ONGRUNDW", GWaterCalculation_OENORM},
    {"BEWLOC_", "BWGRUNDW", GWaterCalculation_OENORM},
    // The object type of the customer who records groundwater by the Austrian standard.
    {"QCUSTLOC", "QCUSTGWL", GWaterCalculation_OENORM},
}};

namespace {

// Put in front of date and remark texts so that they begin a new line in the mark's label.
const QChar CR(13);

// Stands for a level that has no readable depth; the mark is still made and keeps its texts.
double NaN() { return std::numeric_limits<double>::quiet_NaN(); }

// A stored number ("." decimal); NaN for a text that is none (read without a test).
double AsNumber(const QString& AText) { return TextToFloatOrNaN(AText.trimmed()); }

// The definition of a code for a language (0: the dictionary's default standard).
TGClass_DictionaryCodeDef* CodeDefOf(const TGClass_DictionaryCode* ACode, qint32 ALanguage) {
  if (!ACode || !ACode->CodeDefs()) return nullptr;
  return ALanguage == 0 ? ACode->CodeDefs()->DefaultCodeDef() : ACode->CodeDefs()->FindCodeDef(ALanguage);
}

// The definition of the code AValue in the dictionary ADic for the language; nullptr when the
// dictionary is not loaded or the code unknown.
TGClass_DictionaryCodeDef* LookUpCode(const QString& ADic, const QString& AValue, qint32 ALanguage) {
  // An empty descriptor means the field has no dictionary and is not looked up.
  TGClass_Dictionary* dic = ADic.isEmpty() ? nullptr : LoadedDictionaryByDescriptor(ADic);
  if (!dic || AValue.trimmed().isEmpty()) return nullptr;
  // The search needs this argument, but the modifier it may return is not used here.
  QChar modifier(u' ');
  return CodeDefOf(dic->SEARCH_CODEExt(AValue.trimmed(), modifier, nullptr), ALanguage);
}

// The graphic type of a code serves directly as the type of the mark. 0 means no definition or no
// graphic; GWATER_CalcOENORM makes no mark for it, GWATER_CalcGWTYPE does.
qint32 GraphicTypeOf(const TGClass_DictionaryCodeDef* ADef) {
  return ADef && ADef->Graphic() ? qint32(ADef->Graphic()->GraphicType()) : 0;
}

// -1 means no colour of its own, the same value the other calculations pass. White (0xFFFFFF) is
// treated as not set.
qint32 BackColorOf(const TGClass_DictionaryCodeDef* ADef) {
  if (!ADef || !ADef->Sign() || ADef->Sign()->BackColor() == 0xFFFFFF) return -1;
  return qint32(ADef->Sign()->BackColor());
}

// "." of a stored number shown as the locale's decimal separator.
QString LocaleNumberText(const QString& AStored) { return DotToDecimalSeparator(AStored); }

}  // namespace

// Returns the row in GWaterAutoCalculations, not the calculation kind; -1 when the object type has
// no built-in link.
qint32 TGClass_QuarloObject::GWATER_FindAutoCalculation() const {
  const QString type = ObjectDescriptor();
  for (int i = 0; i < int(GWaterAutoCalculations.size()); ++i)
    if (SameText(QString::fromLatin1(GWaterAutoCalculations[i].ObjectTypeDescriptor), type)) return i;
  return -1;
}

// Lists only calculations configured in the object type whose table has a structure here, as
// "display name [descriptor]". Tables known only from the built-in links do not appear.
void TGClass_QuarloObject::GWATER_AddTableNames(TStrings& AList) const {
  TGClass_ObjectType* type = ObjectType();
  if (!type) return;
  for (TObjectTypeGWaterCalculation* c : type->ObjectTypeGWaterCalculations().List())
    if (TGClass_TableStructure* s = TABLES_FindDataStructure(c->TableDesciptor))
      AList.Add(s->Description()->DisplayNameCLDefault() + QStringLiteral(" [") + s->StructureDescriptor() + u']');
}

// Tries the sources in order of precedence: a named general-data field, the calculation configured
// for ADataSource, the built-in link of the object type, the special types, and last the codes in
// the layer table. GWPics is added to and never cleared here, so the caller should pass an empty
// list.
bool TGClass_QuarloObject::GWATER_CalculatePictures(const QString& ADataSource, TSVO_GWaterPics& GWPics,
                                                    qint32& DetectedDrawType) {
  DetectedDrawType = 0;
  // A general-data field named between two "$".
  if (ADataSource.size() > 2 && ADataSource.startsWith(u'$') && ADataSource.endsWith(u'$') &&
      ADataSource.count(u'$') == 2) {
    // "$DEPTHGW$" has 9 characters, so mid(1, 7) gives "DEPTHGW". The test above excludes "$$" by
    // its length and names with a further "$" by the count.
    const QString name = ADataSource.mid(1, ADataSource.size() - 2);
    double value = 0;
    // A text that is no number ends the call without a mark; no other source is tried for a field
    // named this way.
    if (!TryTextToFloat(GENDATA_GetFieldContent(name).trimmed(), value)) return false;
    GWPics.Insert(TSVO_GWaterPic(value, 1, QString(), QString(), QString(), -1, -1, GENDATA_FindField(name)));
    return true;
  }

  // These marks are in the list before any table is read. Calculations that finish by testing for
  // an empty list can therefore return true on account of them alone.
  GWATER_AddGeneralDataLevels(GWPics);

  if (TGClass_ObjectType* type = ObjectType())
    if (TObjectTypeGWaterCalculation* own = type->ObjectTypeGWaterCalculations().FindCalculation(ADataSource)) {
      // A configured calculation decides alone: its result is returned even when false, and the
      // built-in link is not consulted.
      const bool result = GWATER_RunCalculation(own->CalculationType, ADataSource, GWPics);
      // A configured kind beyond the rows of the table would read outside the array; it leaves the
      // draw type at 0.
      if (own->CalculationType < GWaterCalculationFieldsTable.size())
        DetectedDrawType = GWaterCalculationFieldsTable[own->CalculationType].DrawType;
      return result;
    }

  bool result = false;
  const qint32 row = GWATER_FindAutoCalculation();
  if (row >= 0) {
    result = GWATER_RunCalculation(GWaterAutoCalculations[row].CalculationType,
                                   QLatin1String(GWaterAutoCalculations[row].TableDescriptor), GWPics);
    // The layer structure is of type 2 or, failing that, type 19. Only when it is SEP1 compatible
    // does the work go on after the linked table, because water codes may then also stand in the
    // layer description.
    TGClass_TableStructure* layers = TABLES_FindDataStructure(2, false);
    if (!layers) layers = TABLES_FindDataStructure(19, false);
    if (!layers || !layers->Description()->IsSEP1Compatible()) return result;
  }

  const QString type = ObjectDescriptor();
  // None of the types tested from here on has a row in GWaterAutoCalculations, so an object with a
  // built-in link that gets this far goes on to the layer codes.
  if (SameText(type, u"BMLLOCAT")) return GWATER_CalcEntryLevels(GWPics);
  if (SameText(type, u"R1BORLOG")) return GWATER_CalcDrillRecordLevels(QStringLiteral("R1WATLEV"), GWPics);
  if (SameText(type, u"Z1BORLOG")) return GWATER_CalcWaterStartLevels(QStringLiteral("Z1WATLEV"), GWPics);
  if (SameText(type, u"BABORLOG")) return GWATER_CalcAquiferLevels(QStringLiteral("BAAQUDET"), GWPics);
  if (SameText(type, u"ZMBORLOG")) return GWATER_CalcStaticLevels(GWPics);
  if (SameText(type, u"BOBISBAY")) return GWATER_CalcEntryEndLevels(GWPics);
  if (SameText(type, u"DABOGEOA")) return GWATER_CalcGWGeneralLevels(GWPics);
  // Here ADataSource is taken as the descriptor of the layer table. The method reports nothing
  // itself, so the result is whether the list holds any mark.
  GWATER_CalcLayerCodeLevels(ADataSource, GWPics);
  return !GWPics.IsEmpty();
}

bool TGClass_QuarloObject::GWATER_GetHighestValue(const QString& GWTab, double& GW) {
  GW = 0;
  TSVO_GWaterPics pics;
  qint32 drawType = 0;
  if (!GWATER_CalculatePictures(GWTab, pics, drawType)) return false;
  // Type 1 is preferred over type 4 whatever the depths: with a type 4 mark at 2.10 and a type 1
  // mark at 3.50 the result is 3.50. Within a type the first mark in the list is taken, so the
  // order of the list matters. GW stays 0 when neither type occurs.
  for (quint8 wanted : {quint8(1), quint8(4)})
    for (int i = 0; i < pics.Count(); ++i)
      if (pics.At(i).GWType == wanted) {
        GW = pics.At(i).LG;
        return true;
      }
  return false;
}

bool TGClass_QuarloObject::GWATER_RunCalculation(TGWaterCalculation AKind, const QString& ATable,
                                                 TSVO_GWaterPics& GWPics) {
  switch (AKind) {
    case GWaterCalculation_GWTYPE:
      return GWATER_CalcGWTYPE(ATable, GWPics);
    case GWaterCalculation_DrillWaterlevels:
      return GWATER_CalcDrillWaterlevels(ATable, GWPics);
    case GWaterCalculation_GW:
      // Two object types use the same fields with another set of mark types; the flag selects that
      // set.
      return GWATER_CalcGWTable(ATable,
                                SameText(ObjectDescriptor(), u"Q3BORLOG") || SameText(ObjectDescriptor(), u"ARCOBJCT"),
                                GWPics);
    case GWaterCalculation_OENORM:
      return GWATER_CalcOENORM(ATable, GWPics);
    default:
      return false;
  }
}

void TGClass_QuarloObject::GWATER_AddGeneralDataLevels(TSVO_GWaterPics& GWPics) {
  for (TGClass_TableStructure* structure : GenDataStructures()) {
    TGClass_FieldDefs* fields = structure->FieldDefs();
    // The first two fields of each structure are never considered.
    for (int i = 2; i < fields->Count(); ++i) {
      TGClass_FieldDef* field = fields->Field(i);
      if (!field) continue;
      // The level a field is flagged for becomes the type of its mark, so a field flagged for 1
      // and 3 yields two marks at the same depth.
      for (int level = 1; level <= 3; ++level) {
        if (!field->UseForSign(level)) continue;
        double value = 0;
        // Text that is no number is passed over here, whereas GWATER_AddGeneralDataLevel makes a
        // mark with NaN for it.
        if (TryTextToFloat(GENDATA_GetFieldContent(field->Field_Name()).trimmed(), value))
          GWPics.Insert(TSVO_GWaterPic(value, level, QString(), QString(), QString(), -1, -1, field));
      }
    }
  }
}

void TGClass_QuarloObject::GWATER_AddGeneralDataLevel(qint32 AType, const QString& ADepthField,
                                                      const QString& ADateField, TSVO_GWaterPics& GWPics) {
  const QString depth = GENDATA_GetFieldContent(ADepthField);
  // An empty depth gives no mark, even when a date is present. An empty ADateField means the level
  // has no date.
  if (depth.isEmpty()) return;
  const QString date = ADateField.isEmpty() ? QString() : GENDATA_GetFieldContent(ADateField);
  GWPics.Insert(TSVO_GWaterPic(AsNumber(depth), AType, QString(), date.isEmpty() ? QString() : CR + date, QString(),
                               -1, -1, GENDATA_FindField(ADepthField)));
}

bool TGClass_QuarloObject::GWATER_CalcStaticLevels(TSVO_GWaterPics& GWPics) {
  GWATER_AddGeneralDataLevel(4, QStringLiteral("WASTATIC"), QStringLiteral("TESTDATE"), GWPics);
  GWATER_AddGeneralDataLevel(10, QStringLiteral("WASUPMAIN"), QString(), GWPics);
  return !GWPics.IsEmpty();
}

// The start level becomes type 1 and the end level type 4, so GWATER_GetHighestValue turns to
// "GWEND" only when there is no type 1 mark.
bool TGClass_QuarloObject::GWATER_CalcEntryEndLevels(TSVO_GWaterPics& GWPics) {
  GWATER_AddGeneralDataLevel(1, QStringLiteral("GWEIN"), QStringLiteral("GWEINDAT"), GWPics);
  GWATER_AddGeneralDataLevel(4, QStringLiteral("GWEND"), QStringLiteral("GWENDDAT"), GWPics);
  return !GWPics.IsEmpty();
}

bool TGClass_QuarloObject::GWATER_CalcGWGeneralLevels(TSVO_GWaterPics& GWPics) {
  GWATER_AddGeneralDataLevel(1, QStringLiteral("GW"), QStringLiteral("GWDATUM"), GWPics);
  GWATER_AddGeneralDataLevel(4, QStringLiteral("OBGW"), QStringLiteral("OBGWDATUM"), GWPics);
  return !GWPics.IsEmpty();
}

// Only the record itself is known here and not its place in the table, so the marks carry -1 as
// record index. An empty depth gives no mark; a missing or empty date only leaves the text out.
void TGClass_QuarloObject::GWATER_AddRecordLevel(qint32 AType, const TGClass_Record* ARecord, const QString& ADepthField,
                                                 const QString& ADateField, TSVO_GWaterPics& GWPics) {
  const int depth = ARecord->FindFieldIndex(ADepthField);
  if (depth < 0 || ARecord->GetValueEmpty(depth)) return;
  const int date = ARecord->FindFieldIndex(ADateField);
  const QString txt = date >= 0 && !ARecord->GetValueEmpty(date) ? CR + ARecord->GetValueDateDisplay(date) : QString();
  GWPics.Insert(TSVO_GWaterPic(AsNumber(ARecord->GetValue(depth)), AType, QString(), txt, QString(), -1, -1,
                               ARecord->FindFieldDef(ADepthField)));
}

// A record yields up to two marks, type 1 for the entry and type 6 for the end level, each with
// its own date.
bool TGClass_QuarloObject::GWATER_CalcEntryLevels(TSVO_GWaterPics& GWPics) {
  TGClass_Table* table = TABLES_FindTable(QStringLiteral("BMLWATLV"));
  if (!table || table->RecordCount() == 0) return false;
  for (int i = 0; i < table->RecordCount(); ++i) {
    const TGClass_Record* r = table->GetRecord(i);
    GWATER_AddRecordLevel(1, r, QStringLiteral("ENTRYDEPTH"), QStringLiteral("ENTRYDATE"), GWPics);
    GWATER_AddRecordLevel(6, r, QStringLiteral("WLEND"), QStringLiteral("WLENDDATE"), GWPics);
  }
  return !GWPics.IsEmpty();
}

// Each record can yield a mark for every filled level field. The field positions are looked up
// once before the loop, and a field the table lacks is simply skipped by the lambda.
bool TGClass_QuarloObject::GWATER_CalcGWTable(const QString& ATable, bool AAlternate, TSVO_GWaterPics& GWPics) {
  TGClass_Table* table = TABLES_FindTable(ATable);
  if (!table || table->RecordCount() == 0) return false;
  const auto index = [&](const char* AName) { return table->FindFieldIndex(QLatin1String(AName)); };
  const int gw = index("GW"), gwf = index("GWF"), gws = index("GWS"), gwv = index("GWV"), gwr = index("GWR"),
            gwap = index("GWAP"), datum = index("GWDATUM"), zeit = index("GWZEIT"), gwklw = index("GWKLW"),
            gwsws = index("GWSWS"), gwswv = index("GWSWV");
  int comment = index("GWCOMS");
  // "COMMENTS" is only the substitute for tables without "GWCOMS"; the two are not combined.
  if (comment < 0) comment = index("COMMENTS");
  TGClass_TableStructure* structure = TableStructureOf(table);
  // All marks of this table refer to the definition of "GW", also those whose depth comes from
  // another field such as "GWF".
  TGClass_FieldDef* depthDef = structure ? structure->FieldDefs()->FindFieldDef(QStringLiteral("GW")) : nullptr;

  for (int i = 0; i < table->RecordCount(); ++i) {
    const TGClass_Record* r = table->GetRecord(i);
    QString txt;
    if (datum >= 0 && !r->GetValueEmpty(datum)) txt = CR + r->GetValueDateDisplay(datum);
    if (zeit >= 0 && !r->GetValueEmpty(zeit)) {
      // The line break comes from the date if there is one. Date and time 14:30 give a break, the
      // date, two blanks and "14:30h"; without a date the break stands directly before "14:30h".
      txt += txt.isEmpty() ? QString(CR) : QStringLiteral("  ");
      txt += r->GetValue(zeit) + u'h';
    }
    const QString txt2 = comment >= 0 && !r->GetValueEmpty(comment) ? CR + r->GetValue(comment) : QString();
    // Keeps the date from being repeated on marks that belong together. With a date, "GWF" 4.2 and
    // "GW" 3.1 the mark at 4.2 carries the texts and the one at 3.1 stays bare.
    bool textsUsed = false;
    // Returns whether a mark was made. An empty field must not use up the texts, so the calls
    // below set textsUsed only on true.
    const auto level = [&](int AField, qint32 AType, bool AWithTexts) {
      if (AField < 0 || r->GetValueEmpty(AField)) return false;
      GWPics.Insert(TSVO_GWaterPic(AsNumber(r->GetValue(AField)), AType, QString(), AWithTexts ? txt : QString(),
                                   AWithTexts ? txt2 : QString(), i, -1, depthDef));
      return true;
    };
    // The order of these three calls decides which mark gets the texts: first "GWF", then "GWS",
    // then "GW". The levels after them always carry the texts.
    if (level(gwf, AAlternate ? 18 : 2, true) && !txt.isEmpty()) textsUsed = true;
    if (level(gws, AAlternate ? 17 : 3, !textsUsed) && !txt.isEmpty()) textsUsed = true;
    level(gw, AAlternate ? 16 : 1, !textsUsed);
    level(gwv, 7, true);
    level(gwr, AAlternate ? 15 : 4, true);
    level(gwap, 19, true);
    level(gwklw, 14, true);
    level(gwsws, 11, true);
    level(gwswv, 12, true);
  }
  return !GWPics.IsEmpty();
}

// The code in "GWART" decides through its graphic type which marks a record yields; "GWTIEFEA"
// holds the first depth and the optional "GWTIEFEZ" the second.
bool TGClass_QuarloObject::GWATER_CalcOENORM(const QString& ATable, TSVO_GWaterPics& GWPics) {
  TGClass_Table* table = TABLES_FindTable(ATable);
  if (!table || table->RecordCount() == 0) return false;
  TGClass_TableStructure* structure = TableStructureOf(table);
  if (!structure) return false;
  TGClass_FieldDef* artDef = structure->FieldDefs()->FindFieldDef(QStringLiteral("GWART"));
  // Without a dictionary on the field no code could be resolved, so the calculation gives up
  // before the loop.
  if (!artDef || artDef->Field_Dic().isEmpty()) return false;
  TGClass_FieldDef* aDef = structure->FieldDefs()->FindFieldDef(QStringLiteral("GWTIEFEA"));
  if (!aDef) return false;
  const int art = table->FindFieldIndex(QStringLiteral("GWART"));
  const int aField = table->FindFieldIndex(QStringLiteral("GWTIEFEA"));
  const int zField = table->FindFieldIndex(QStringLiteral("GWTIEFEZ"));
  const qint32 language = qint32(structure->Description()->Tab_Language());

  for (int i = 0; i < table->RecordCount(); ++i) {
    const TGClass_Record* r = table->GetRecord(i);
    const TGClass_DictionaryCodeDef* def = LookUpCode(artDef->Field_Dic(), r->GetValue(art), language);
    // A record with an empty or unknown code has no mark type and is passed over.
    if (!def) continue;
    const double a = AsNumber(r->GetValue(aField));
    // The suffix "A" or "Z" selects the date and time that belong to the first or second depth.
    // Unlike in GWATER_CalcGWTable, no "h" follows the time.
    const auto dateText = [&](const char* ASuffix) {
      QString t;
      const int date = table->FindFieldIndex(QStringLiteral("GWDATUM") + QLatin1String(ASuffix));
      if (date >= 0 && !r->GetValueEmpty(date)) t = CR + r->GetValueDateDisplay(date);
      const int time = table->FindFieldIndex(QStringLiteral("GWUHRZEIT") + QLatin1String(ASuffix));
      if (time >= 0 && !r->GetValueEmpty(time)) t += (t.isEmpty() ? QString(CR) : QStringLiteral("  ")) + r->GetValue(time);
      return t;
    };
    const auto add = [&](double ADepth, qint32 AType, const QString& ATxt) {
      GWPics.Insert(TSVO_GWaterPic(ADepth, AType, QString(), ATxt, QString(), i, -1, aDef));
    };
    // secondType -1: chosen by depth.
    const auto pair = [&](qint32 AFirst, qint32 ASecond) {
      add(a, AFirst, dateText("A"));
      // An empty second depth leaves just the first mark.
      if (zField < 0 || r->GetValueEmpty(zField)) return;
      const double z = AsNumber(r->GetValue(zField));
      // Without a given type the depths decide: a first depth of 5.0 and a second of 6.0 give type
      // 2, a second of 3.2 gives type 3. Equal depths count as type 2.
      add(z, ASecond >= 0 ? ASecond : (z >= a ? 2 : 3), dateText("Z"));
    };
    // The code can describe either end of the pair. For 2, 3, 11 and 12 it names the second depth
    // and the first becomes type 1: a code of type 3 with depths 5.0 and 3.2 gives type 1 at 5.0
    // and type 3 at 3.2. For 7, 13 and 14 it names the first depth and the second is chosen by
    // comparison.
    switch (const qint32 g = GraphicTypeOf(def)) {
      case 1:
      case 4:
        add(a, g, dateText("A"));
        break;
      case 2:
      case 3:
      case 11:
      case 12:
        pair(1, g);
        break;
      case 7:
      case 13:
      case 14:
        pair(g, -1);
        break;
      default:
        break;
    }
  }
  return !GWPics.IsEmpty();
}

bool TGClass_QuarloObject::GWATER_CalcDrillWaterlevels(const QString& ATable, TSVO_GWaterPics& GWPics) {
  TGClass_Table* table = TABLES_FindTable(ATable);
  if (!table || table->RecordCount() == 0) return false;
  const int date = table->FindFieldIndex(QStringLiteral("DRILLDATE"));
  const int start = table->FindFieldIndex(QStringLiteral("WLSTART"));
  const int end = table->FindFieldIndex(QStringLiteral("WLEND"));
  const int bh = table->FindFieldIndex(QStringLiteral("BHDEPTH"));
  // All four fields are required, because a drilling day is drawn from its date, both water levels
  // and the borehole depth.
  if (date < 0 || start < 0 || end < 0 || bh < 0) return false;
  TGClass_TableStructure* structure = TableStructureOf(table);
  TGClass_FieldDef* def = structure ? structure->FieldDefs()->FindFieldDef(QStringLiteral("WLSTART")) : nullptr;
  // Borehole depth reached so far, carried from record to record: a day begins where the previous
  // one ended. With "BHDEPTH" 10 and 18 the first day has marks at 0 and 10, the second at 10 and
  // 18. The records must therefore be in drilling order.
  double d = 0;
  for (int i = 0; i < table->RecordCount(); ++i) {
    const TGClass_Record* r = table->GetRecord(i);
    // A record without a date is no drilling day; it makes no mark and leaves the depth reached
    // unchanged.
    if (r->GetValueEmpty(date)) continue;
    // The mark sits at the borehole depth; the water level itself is only shown, as a text with
    // two decimals.
    GWPics.Insert(TSVO_GWaterPic(d, 8, QString(), CR + FormatDateTime(QStringLiteral("dd/mm"), r->GetValueDate(date)),
                                 FloatToStrFixed(AsNumber(r->GetValue(start)), 2), i, -1, def));
    // With no depth at the end of the day only the starting mark remains, and the next day starts
    // from the same depth again.
    if (r->GetValueEmpty(bh)) continue;
    d = AsNumber(r->GetValue(bh));
    GWPics.Insert(TSVO_GWaterPic(d, 8, QString(), QString(), FloatToStrFixed(AsNumber(r->GetValue(end)), 2), i, -1, def));
    GWPics.Insert(TSVO_GWaterPic(d, 9, QString(), QString(), QString(), i, -1, def));
  }
  return !GWPics.IsEmpty();
}

// Each record yields exactly one mark. An unknown code still gives one, with type 0, unlike in
// GWATER_CalcOENORM.
bool TGClass_QuarloObject::GWATER_CalcGWTYPE(const QString& ATable, TSVO_GWaterPics& GWPics) {
  TGClass_Table* table = TABLES_FindTable(ATable);
  if (!table || table->RecordCount() == 0) return false;
  TGClass_TableStructure* structure = TableStructureOf(table);
  if (!structure) return false;
  TGClass_FieldDef* typeDef = structure->FieldDefs()->FindFieldDef(QStringLiteral("GWTYPE"));
  if (!typeDef || typeDef->Field_Dic().isEmpty()) return false;
  TGClass_FieldDef* depthDef = structure->FieldDefs()->FindFieldDef(QStringLiteral("WDSTGW"));
  if (!depthDef) return false;
  const int typeField = table->FindFieldIndex(QStringLiteral("GWTYPE"));
  const int depth = table->FindFieldIndex(QStringLiteral("WDSTGW"));
  const int date = table->FindFieldIndex(QStringLiteral("WDTGW"));
  const int time = table->FindFieldIndex(QStringLiteral("WTMGW"));
  const qint32 language = qint32(structure->Description()->Tab_Language());
  for (int i = 0; i < table->RecordCount(); ++i) {
    const TGClass_Record* r = table->GetRecord(i);
    const qint32 type = GraphicTypeOf(LookUpCode(typeDef->Field_Dic(), r->GetValue(typeField), language));
    QString text = date >= 0 ? r->GetValueDateDisplay(date) : QString();
    // The blank separates date and time only when there is a date.
    if (time >= 0) {
      if (!text.isEmpty()) text += u' ';
      text += r->GetValue(time);
    }
    // The line break is added last, so a record without date and time keeps an empty text and not
    // a lone break.
    if (!text.isEmpty()) text.prepend(CR);
    GWPics.Insert(TSVO_GWaterPic(AsNumber(r->GetValue(depth)), type, QString(), text, QString(), i, -1, depthDef));
  }
  return !GWPics.IsEmpty();
}

// Joins two sources: the levels in ATable, up to four marks per record, and then the register
// "R1WATREG", one mark per record. A missing level table does not prevent the register from being
// read.
bool TGClass_QuarloObject::GWATER_CalcDrillRecordLevels(const QString& ATable, TSVO_GWaterPics& GWPics) {
  if (TGClass_Table* table = TABLES_FindTable(ATable)) {
    for (int i = 0; i < table->RecordCount(); ++i) {
      const TGClass_Record* r = table->GetRecord(i);
      const int date = table->FindFieldIndex(QStringLiteral("DRILLDATE"));
      const QString txt = date >= 0 && !r->GetValueEmpty(date) ? CR + r->GetValue(date) : QString();
      // Pairs each level field with its mark type. The date text is repeated on every mark of the
      // record.
      for (const auto& [name, type] : {std::pair{"WLSTART", 1}, {"WLUP", 3}, {"WLDOWN", 2}, {"WLEND", 4}}) {
        const int f = table->FindFieldIndex(QLatin1String(name));
        if (f < 0 || r->GetValueEmpty(f)) continue;
        GWPics.Insert(TSVO_GWaterPic(AsNumber(r->GetValue(f)), type, QString(), txt, QString(), i, -1,
                                     r->FindFieldDef(QLatin1String(name))));
      }
    }
  }
  TGClass_Table* reg = TABLES_FindTable(QStringLiteral("R1WATREG"));
  // The register is optional; without it the marks collected so far decide the result.
  if (!reg || reg->RecordCount() == 0) return !GWPics.IsEmpty();
  TGClass_TableStructure* structure = TableStructureOf(reg);
  TGClass_FieldDef* levelDef = structure ? structure->FieldDefs()->FindFieldDef(QStringLiteral("WATLEVEL")) : nullptr;
  const int level = reg->FindFieldIndex(QStringLiteral("WATLEVEL"));
  const int start = reg->FindFieldIndex(QStringLiteral("WLSTART"));
  if (!levelDef || levelDef->Field_Dic().isEmpty() || level < 0 || start < 0) return false;
  const int date = reg->FindFieldIndex(QStringLiteral("WATDATE"));
  const qint32 language = qint32(structure->Description()->Tab_Language());
  for (int i = 0; i < reg->RecordCount(); ++i) {
    const TGClass_Record* r = reg->GetRecord(i);
    const TGClass_DictionaryCodeDef* def = LookUpCode(levelDef->Field_Dic(), r->GetValue(level), language);
    const qint32 type = def ? GraphicTypeOf(def) : 0;
    // An unknown code is shown as it was entered, with type 0 and no colour, so the entry is not
    // lost from the picture.
    const QString txt = def ? def->Long() : r->GetValue(level);
    GWPics.Insert(TSVO_GWaterPic(AsNumber(r->GetValue(start)), type, QString(), txt,
                                 CR + (date >= 0 ? r->GetValue(date) : QString()), i, def ? BackColorOf(def) : -1,
                                 levelDef));
  }
  return !GWPics.IsEmpty();
}

bool TGClass_QuarloObject::GWATER_CalcWaterStartLevels(const QString& ATable, TSVO_GWaterPics& GWPics) {
  TGClass_Table* table = TABLES_FindTable(ATable);
  if (!table || table->RecordCount() == 0) return false;
  const int start = table->FindFieldIndex(QStringLiteral("WLSTART"));
  const int date = table->FindFieldIndex(QStringLiteral("DRILLDATE"));
  TGClass_TableStructure* structure = TableStructureOf(table);
  TGClass_FieldDef* def = structure ? structure->FieldDefs()->FindFieldDef(QStringLiteral("WLSTART")) : nullptr;
  for (int i = 0; i < table->RecordCount(); ++i) {
    const TGClass_Record* r = table->GetRecord(i);
    const QString txt = date >= 0 && !r->GetValueEmpty(date) ? CR + r->GetValue(date) : QString();
    // A table without "WLSTART" still yields a type 1 mark per record, with NaN as depth and the
    // date as text.
    GWPics.Insert(TSVO_GWaterPic(start >= 0 ? AsNumber(r->GetValue(start)) : NaN(), 1, QString(), txt, QString(), i, -1,
                                 def));
  }
  return !GWPics.IsEmpty();
}

// A record yields up to two independent marks: type 10 where water was struck and type 1 for the
// water level. Both refer to the definition of "WATLEVEL".
bool TGClass_QuarloObject::GWATER_CalcAquiferLevels(const QString& ATable, TSVO_GWaterPics& GWPics) {
  TGClass_Table* table = TABLES_FindTable(ATable);
  if (!table || table->RecordCount() == 0) return false;
  TGClass_TableStructure* structure = TableStructureOf(table);
  TGClass_FieldDef* def = structure ? structure->FieldDefs()->FindFieldDef(QStringLiteral("WATLEVEL")) : nullptr;
  const int struck = table->FindFieldIndex(QStringLiteral("WATSTRUCK"));
  const int level = table->FindFieldIndex(QStringLiteral("WATLEVEL"));
  const int tds = table->FindFieldIndex(QStringLiteral("TDS"));
  const int yield = table->FindFieldIndex(QStringLiteral("EYIELD"));
  for (int i = 0; i < table->RecordCount(); ++i) {
    const TGClass_Record* r = table->GetRecord(i);
    if (struck >= 0 && !r->GetValueEmpty(struck)) {
      // The labels "TDS: " and "Yield: " are written even when their values are empty, so the text
      // always has the same two lines. With a decimal comma in the locale, a stored 350.5 reads
      // "350,5 mg/l".
      QString txt = CR + QStringLiteral("TDS: ");
      if (tds >= 0 && !r->GetValueEmpty(tds)) txt += LocaleNumberText(r->GetValue(tds)) + QStringLiteral(" mg/l");
      txt += CR + QStringLiteral("Yield: ");
      if (yield >= 0 && !r->GetValueEmpty(yield))
        txt += LocaleNumberText(r->GetValue(yield)) + QString::fromUtf8(" m\u00B3/h");
      GWPics.Insert(TSVO_GWaterPic(AsNumber(r->GetValue(struck)), 10, QString(), txt, QString(), i, -1, def));
    }
    if (level >= 0 && !r->GetValueEmpty(level))
      GWPics.Insert(TSVO_GWaterPic(AsNumber(r->GetValue(level)), 1, QString(), QString(), QString(), i, -1, def));
  }
  return !GWPics.IsEmpty();
}

// Looks for water codes inside the coded layer fields. The depth of a mark comes from the code
// itself and not from the layer, though the mark refers to the bottom-depth field.
void TGClass_QuarloObject::GWATER_CalcLayerCodeLevels(const QString& ATable, TSVO_GWaterPics& GWPics) {
  TGClass_Table* table = TABLES_FindTable(ATable);
  TGClass_TableStructure* structure = table ? TableStructureOf(table) : nullptr;
  if (!table || !structure) return;
  const int depthTo = structure->GetDepthToFldNr();
  if (depthTo < 0) return;
  TGClass_FieldDef* depthDef = structure->FieldDefs()->Field(depthTo);
  const qint32 language = qint32(structure->Description()->Tab_Language());
  for (int i = 0; i < table->RecordCount(); ++i) {
    const TGClass_Record* r = table->GetRecord(i);
    // Only fields behind the bottom depth are searched, so the position of a field in the
    // structure decides whether its codes are seen.
    for (int f = depthTo + 1; f < structure->FieldDefs()->Count(); ++f) {
      TGClass_FieldDef* field = structure->FieldDefs()->Field(f);
      const QString value = r->GetValue(f);
      // A field can be cut into codes only when it has content and its dictionary is loaded;
      // others are passed over quietly.
      if (!field || value.isEmpty() || field->Field_Dic().isEmpty() || !LoadedDictionaryByDescriptor(field->Field_Dic()))
        continue;
      TDictionaryParseHelper P(value, field->Field_Dic(), structure->IsSEPCompatible(f), structure->GetSEPDefWB(f));
      // Every cut removes at least one character, so the walk ends; the bound guards it anyway.
      for (int guard = 0; guard <= P.ContentLen + 1; ++guard) {
        // Must come first in the loop, since it sets CutCode, CutTeil and FinalDictionary that the
        // tests below read.
        P.NextCut();
        if (P.CutCode > 2 && !P.CutTeil.isEmpty() && P.FinalDictionary) {
          double depth = 0;
          qint32 drawType = 0, color = -1;
          QString longText, remark, whole;
          // Decides whether the cut is a groundwater code and, if so, fills in depth, type, colour
          // and texts. Other codes make no mark, and a field with several water codes yields
          // several marks.
          if (TRANSLATE_GroundWater(language, P, depth, drawType, color, longText, remark, whole))
            GWPics.Insert(TSVO_GWaterPic(depth, drawType, longText, remark, QString(), i, color, depthDef));
        }
        // Tested after the translation, so that the cut which reaches the end of the content is
        // still evaluated.
        if (P.CutCode == dpc_End) break;
      }
    }
  }
}
