// The content rules of a record before the input-mask editor posts it. Each check names the
// field to blame; the first failing check ends the validation.
#include <algorithm>
#include <array>
#include <cmath>

#include "base/Clock.h"
#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "objectdata/TG_QuarloEditObject.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objectmodel/TG_ValueLists.h"
#include "objects/TG_LayerQuerySyntax.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Plausibility.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

// Messages of the record checks.
constexpr quint16 QX_DuplicateCoordinates = 1625;   // ... an object (%s) with the selected coordinates ...
constexpr quint16 QX_EntryRequired = 1648;          // An entry is required here! ...
constexpr quint16 QX_DepthToBeforeFrom = 1650;      // The depth entry field <To> must be greater ...
constexpr quint16 QX_DateInFuture = 1852;           // The selected date is in the future ...
constexpr quint16 QX_OnlyDigitalElevation = 1908;   // This value is only valid, if the elevation ...
constexpr quint16 QX_MeasurementValues = 2441;      // Measurement values
constexpr quint16 QX_DrillingEndBeforeStart = 2595;  // The date of end of drilling ...
constexpr quint16 QX_ProfileBeforeDrilling = 2596;  // The date of the borehole profile ...
constexpr quint16 QX_WellHasRecords = 2683;         // ... monitoring well, with associated data records (%s) ...
constexpr quint16 QX_EntryNotUsable = 2819;         // The entry '%s' cannot be used here.
constexpr quint16 QX_Documents = 2857;              // Documents
constexpr quint16 QX_OnlyFirstLayer = 4436;         // The code '%s' is only allowed in the first layer ...
// Raised when a MERKM slot is empty although a later one is filled.
constexpr quint16 QX_AttributeGap = 4437;
constexpr quint16 QX_ComponentsDiffer = 4438;
// The same kind of gap among the NBS slots.
constexpr quint16 QX_MinorComponentGap = 4439;
constexpr quint16 QX_CharacteristicWithoutComponent = 4440;
constexpr quint16 QX_CharacteristicWithoutAttribute = 4441;
constexpr quint16 QX_CodesExclude = 4442;           // The codes '%s' and '%s' could not be used together ...
// Concerns the estimated sum of ComponentShare, not percentages entered by the user.
constexpr quint16 QX_SharesAbove100 = 4443;
constexpr quint16 QX_SequenceNotLast = 4444;
constexpr quint16 QX_ChronoTwoEntries = 4445;
constexpr quint16 QX_ChronoOlderFirst = 4446;
constexpr quint16 QX_FirstCollectionNotAllowed = 4454;
constexpr quint16 QX_GroundwaterLevelRequired = 9000;
constexpr quint16 QX_ColoursDiffer = 9002;
constexpr quint16 QX_FeaturesDiffer = 9003;
constexpr quint16 QX_ArchiveNumberInUse = 9129;
constexpr quint16 QX_ProfileDateBeforeDrilling = 9139;

// The begin and end fields of the interval tables by table type, in this order.
struct TCheckZBEGZEND {
  // Compared with TableType() of the validated structure. A type without a row here gets no depth
  // check from this list.
  quint16 Tab_Type;
  const char* BeginField;
  const char* EndField;
};
// Table type 6 has no row, because WellElement runs the ELBEG/ELEND check itself and leaves it out
// for design points.
constexpr std::array<TCheckZBEGZEND, 5> CheckZBEGZEND{{
    {9, "INVZBEG", "INVZEND"},
    {4, "BLBEG", "BLEND"},
    {15, "SPBEG", "SPEND"},
    {5, "VFBEG", "VFEND"},
    {7, "ELBEG", "ELEND"},
}};

bool IsDABOTable(const QString& ADescriptor) {
  return SameText(ADescriptor, u"DABOSCHV") || SameText(ADescriptor, u"DABOHYDI") ||
         SameText(ADescriptor, u"DABOINGI");
}

// One validation: the record, its structure and the listed fields.
class TRecordCheck {
 public:
  // Keeps references and the bare Fields pointer, so the object may not outlive the arguments. It
  // is meant to be a local of one validation call.
  TRecordCheck(TGClass_TableStructure& AStructure, TGClass_Record& ARecord, const TGClass_IDList* AFields,
               TTG_ValidInfo& AInfo)
      : Structure(AStructure), Record(ARecord), Fields(AFields), Info(AInfo) {}

  TGClass_TableStructure& Structure;
  TGClass_Record& Record;
  // Null is allowed and means that no field is listed. Listed then returns false, and the checks
  // that depend on it pass.
  const TGClass_IDList* Fields;
  TTG_ValidInfo& Info;

  // A negative result stands for a field the structure does not have. Listed and the callers test
  // for it, since the same checks run on structures with different fields.
  int Index(const char* AName) const { return Structure.FieldDefs()->FindFieldIndex(QLatin1String(AName)); }
  // The field exists and its index is listed.
  bool Listed(int AIndex) const { return AIndex >= 0 && Fields && Fields->HasID(quint32(AIndex)); }
  bool Listed(const char* AName) const { return Listed(Index(AName)); }
  QString Value(const char* AName) const { return Record.GetValue(Index(AName)); }
  // Returns null for an unknown field as well as when no dictionary is found, so callers must test
  // the result before asking it about a code.
  TGClass_Dictionary* Dictionary(int AIndex) const {
    const TGClass_FieldDef* field = Structure.FieldDefs()->Field(AIndex);
    return field ? LoadedDictionaryByDescriptor(field->Field_Dic()) : nullptr;
  }
  // Always false: the check failed.
  bool Fail(int AIndex, const QString& AMessage) {
    // Info belongs to the caller and is overwritten as a whole. A check must return right after
    // Fail, otherwise a later failure would replace the field and message of the first one.
    Info.IsValid = false;
    Info.InFieldIndex = AIndex;
    Info.ErrorMessage = AMessage;
    return false;
  }
  bool Fail(const char* AName, const QString& AMessage) { return Fail(Index(AName), AMessage); }

  // B before or at E, compared with empty or invalid texts as not-a-number (below every
  // number); applies only when both fields exist and both are listed.
  bool BeginEnd(const char* ABegin, const char* AEnd) {
    const int b = Index(ABegin), e = Index(AEnd);
    if (!Listed(b) || !Listed(e)) return true;
    const double begin = TextToFloatOrNaN(Record.GetValue(b));
    const double end = TextToFloatOrNaN(Record.GetValue(e));
    // Equal depths pass. An empty begin passes with whatever end, but a filled begin with an empty
    // end fails: 2.5 against not-a-number compares greater. The end field gets the blame in each
    // case.
    if (CompareFloatNaN(begin, end) > 0) return Fail(e, ResStr(QX_DepthToBeforeFrom));
    return true;
  }

  // A listed, filled date of F may not lie after now (a date of today passes).
  bool NotInFuture(int AIndex) {
    // Listed comes first because it also rejects a negative index, so the record is not asked for
    // a field that does not exist.
    if (!Listed(AIndex) || Record.GetValueEmpty(AIndex)) return true;
    if (Record.GetValueDate(AIndex) > Now()) return Fail(AIndex, ResStr(QX_DateInFuture));
    return true;
  }

  // Needs both dates listed and filled; with only one of them there is nothing to compare. The
  // same date for start and end passes, and a wrong pair is blamed on the end.
  bool DrillingDates() {
    const int start = Index("BZEITA"), end = Index("BZEITE");
    if (Listed(start) && Listed(end) && !Record.GetValueEmpty(start) && !Record.GetValueEmpty(end) &&
        Record.GetValueDate(start) > Record.GetValueDate(end))
      return Fail(end, ResStr(QX_DrillingEndBeforeStart));
    return true;
  }

  // The date of the borehole profile (DATUM, else BEDAT) of the SEP3 and GSANHA general
  // data: not in the future and not before the drilling start or end.
  bool ProfileDate() {
    const QString descriptor = Structure.StructureDescriptor();
    if (!SameText(descriptor, u"ABDBSEP3") && !SameText(descriptor, u"GSANHA")) return true;
    // DATUM wins when the structure has it, even if it is not listed. BEDAT is tried only when
    // DATUM does not exist, and brings its own message number.
    int p = Index("DATUM");
    quint16 message = QX_ProfileBeforeDrilling;
    if (p < 0) {
      p = Index("BEDAT");
      message = QX_ProfileDateBeforeDrilling;
    }
    if (p < 0 || !Listed(p)) return true;
    if (!NotInFuture(p)) return false;
    // NotInFuture also returns true for an empty date, so this test is still needed. Without it an
    // empty profile date would be compared with the drilling dates.
    if (Record.GetValueEmpty(p)) return true;
    const TDateTime date = Record.GetValueDate(p);
    for (const char* bound : {"BZEITA", "BZEITE"}) {
      const int b = Index(bound);
      // The comparison is strict, so a profile dated the same as the drilling start or end passes.
      // The blame goes to the profile date, not to the drilling date.
      if (Listed(b) && date < Record.GetValueDate(b)) return Fail(p, ResStr(message));
    }
    return true;
  }

  // Checks an element of a well in two steps: depth and width, from which design points are
  // exempt, and then the code of a record that other data depends on.
  bool WellElement() {
    const int code = Index("ELCODE");
    const QString elcode = Record.GetValue(code);
    TGClass_Dictionary* dictionary = code >= 0 ? Dictionary(code) : nullptr;
    // An empty code, a missing ELCODE field or a dictionary that is not loaded counts as no design
    // point, so the stricter depth and width rules apply.
    const bool designPoint = !elcode.isEmpty() && dictionary && dictionary->SEARCH_CODEIsWellDesignPoint(elcode);
    if (!designPoint) {
      if (!BeginEnd("ELBEG", "ELEND")) return false;
      const int wide = Index("ELWIDE");
      if (Listed(wide) && Record.GetValueEmpty(wide)) return Fail(wide, ResStr(QX_EntryRequired));
    }
    // A record with a lock type may only carry a code that the dictionary knows as a measurement
    // point. If the dictionary is not available the code is not judged and the record passes.
    if (Record.RecordLockType != rlockt_None && Listed(code) && dictionary &&
        !dictionary->SEARCH_CODEIsMeasurementPointCode(elcode)) {
      // Each lock type other than rlockt_HasMeasurements is reported as documents. A new lock type
      // would need its own text here.
      const quint16 what = Record.RecordLockType == rlockt_HasMeasurements ? QX_MeasurementValues : QX_Documents;
      return Fail(code, ResStrFmt(QX_WellHasRecords, {ResStr(what)}));
    }
    return true;
  }

  // GW becomes mandatory as soon as one of GWF, GWS or GWV is listed and filled. If GW itself is
  // not listed the record passes, as there would be no field to blame.
  bool GroundwaterLevel() {
    bool anyLevel = false;
    for (const char* name : {"GWF", "GWS", "GWV"})
      anyLevel = anyLevel || (Listed(name) && !Value(name).isEmpty());
    const int gw = Index("GW");
    if (anyLevel && Listed(gw) && Record.GetValueEmpty(gw)) return Fail(gw, ResStr(QX_GroundwaterLevelRequired));
    return true;
  }

  // 1 a code repeats an earlier one (letter case aside), 2 a gap in the sub-range AFirst to
  // ALast (one-based), 3 a characteristic without its code in the sub-range; 0 otherwise.
  // Each test runs over all slots before the next.
  static int EntryTest(const QStringList& ACodes, const QStringList& ACharacteristics, int AFirst, int ALast) {
    // The duplicate test covers the whole list, not just the sub-range: with AFirst 3, a code in
    // slot 3 that repeats slot 1 still gives 1. Empty slots never count as duplicates.
    for (int i = 0; i < ACodes.size(); ++i)
      if (!ACodes.at(i).isEmpty())
        for (int k = 0; k < i; ++k)
          if (ACodes.at(i).compare(ACodes.at(k), Qt::CaseInsensitive) == 0) return 1;
    // Codes "a", "", "b" give 2, because "b" follows an empty slot. Empty slots at the end of the
    // sub-range are fine: "a", "", "" gives no gap.
    bool gapBefore = false;
    for (int i = AFirst - 1; i < ALast && i < ACodes.size(); ++i) {
      if (ACodes.at(i).isEmpty()) gapBefore = true;
      else if (gapBefore) return 2;
    }
    // Reached only without a gap, so the slots found here are the empty ones at the end.
    // ACharacteristics must be as long as ACodes, as it is read with the same index.
    for (int i = AFirst - 1; i < ALast && i < ACodes.size(); ++i)
      if (ACodes.at(i).isEmpty() && !ACharacteristics.at(i).isEmpty()) return 3;
    return 0;
  }

  // Estimates the percentage a component takes up. ASlot counts from zero: slots 0 and 1 are the
  // main components HBS1 and HBS2, the later ones the minor components. An empty code takes
  // nothing, whatever its characteristic says.
  static int ComponentShare(int ASlot, const QString& ACode, const QString& ACharacteristic) {
    if (ACode.isEmpty()) return 0;
    if (ASlot < 2) return 40;
    if (ACharacteristic == u"-" || ACharacteristic == u"2") return 1;
    if (ACharacteristic == u"+" || ACharacteristic == u"4") return 30;
    return 15;
  }

  // The composition rules of a DABO layer record: main and minor components with their
  // characteristics and shares, attributes, sequence and chronostratigraphy.
  bool DABOComposition(TGClass_QuarloObject& AObject) {
    bool w = false, k = false, s = false, hasReg = false;
    // Sets the flags from the record and its structure. They decide below which rules apply: w and
    // k restrict HBS1, s switches on the sequence check.
    TGClass_QuarloObject::LAYERS_GetDABOSchichtInfo(&Record, &Structure, w, k, s, hasReg);
    const int hbs1 = Index("HBS1");
    const QString code1 = Record.GetValue(hbs1);
    const qint32 layerCounter = Record.GetValueInt(Index("LAYERCNTR"));
    if (Listed(hbs1)) {
      // Record index 0 is the first layer, so a code that sets w is refused in every later record.
      if (w && Record.RecordIndex() != 0) return Fail(hbs1, ResStrFmt(QX_OnlyFirstLayer, {code1}));
      if ((w || k) && layerCounter > 0) return Fail(hbs1, ResStrFmt(QX_EntryNotUsable, {code1}));
    }
    // Two empty colours pass because F1 must be filled. The blame goes to F2, the second entry.
    if (Listed("F2") && !Value("F1").isEmpty() && Value("F2") == Value("F1"))
      return Fail("F2", ResStr(QX_ColoursDiffer));

    // HBS1 stands for the whole component group: if it is listed, all seven slots are read and
    // each failure is reported at HBS1, even when a minor component causes it.
    if (Listed(hbs1)) {
      QStringList codes, characteristics;
      std::array<int, 7> types{};
      int shares = 0;
      for (int slot = 0; slot < 7; ++slot) {
        // Slots 0 and 1 are HBS1 and HBS2; slots 2 to 6 are NBS1 to NBS5 with the characteristics
        // A1 to A5. Slot 4, for example, reads NBS3 and A3.
        const QString name = slot == 0   ? QStringLiteral("HBS1")
                             : slot == 1 ? QStringLiteral("HBS2")
                                         : QStringLiteral("NBS") + QString::number(slot - 1);
        const int index = Structure.FieldDefs()->FindFieldIndex(name);
        const QString code = Record.GetValue(index);
        const QString characteristic =
            slot < 2 ? QString() : Record.GetValue(Structure.FieldDefs()->FindFieldIndex(u'A' + QString::number(slot - 1)));
        codes << code;
        characteristics << characteristic;
        // Each slot keeps one type, the highest from 8 down to 3 that its code has, and 0 if it
        // has none. A code with types 4 and 7 is therefore treated as 7 only.
        if (TGClass_Dictionary* dictionary = index >= 0 && !code.isEmpty() ? Dictionary(index) : nullptr)
          for (quint32 type = 8; type >= 3 && types[slot] == 0; --type)
            if (dictionary->TYPES_CodeHasType(code, type)) types[slot] = int(type);
        shares += ComponentShare(slot, code, characteristic);
      }
      // The sub-range 3 to 7 is one-based and covers NBS1 to NBS5. An empty HBS2 is therefore no
      // gap, while a minor component that repeats HBS1 is still found.
      switch (EntryTest(codes, characteristics, 3, 7)) {
        case 1: return Fail(hbs1, ResStr(QX_ComponentsDiffer));
        case 2: return Fail(hbs1, ResStr(QX_MinorComponentGap));
        case 3: return Fail(hbs1, ResStr(QX_CharacteristicWithoutComponent));
        default: break;
      }
      // The types exclude each other in pairs: 3 with 4, 5 with 6, 7 with 8. The message names the
      // first code found of each type, so it shows the two codes in conflict.
      for (const auto& [first, second] : {std::pair{3, 4}, std::pair{5, 6}, std::pair{7, 8}}) {
        const auto a = std::find(types.begin(), types.end(), first);
        const auto b = std::find(types.begin(), types.end(), second);
        if (a != types.end() && b != types.end())
          return Fail(hbs1, ResStrFmt(QX_CodesExclude, {codes.at(int(a - types.begin())), codes.at(int(b - types.begin()))}));
      }
      // HBS1 and HBS2 with one plain minor component give 40 + 40 + 15 = 95 and pass; with "+" the
      // last share is 30 and the sum of 110 fails. Exactly 100 passes, as with HBS1 and two "+"
      // components.
      if (shares > 100) return Fail(hbs1, ResStr(QX_SharesAbove100));
    }

    // MERKM1 stands for the whole group in the same way. The attributes MERKM1 to MERKM5 pair with
    // MA1 to MA5, and here the sub-range is the complete list.
    if (Listed("MERKM1")) {
      QStringList codes, characteristics;
      for (int slot = 1; slot <= 5; ++slot) {
        codes << Record.GetValue(Structure.FieldDefs()->FindFieldIndex(QStringLiteral("MERKM") + QString::number(slot)));
        characteristics << Record.GetValue(Structure.FieldDefs()->FindFieldIndex(QStringLiteral("MA") + QString::number(slot)));
      }
      switch (EntryTest(codes, characteristics, 1, 5)) {
        case 1: return Fail("MERKM1", ResStr(QX_FeaturesDiffer));
        case 2: return Fail("MERKM1", ResStr(QX_AttributeGap));
        case 3: return Fail("MERKM1", ResStr(QX_CharacteristicWithoutAttribute));
        default: break;
      }
    }

    if (s && Listed("ABFOLGE") && layerCounter > 0) {
      const int components =
          AObject.TABLES_GetTypeDependedRecordCount(Structure.StructureDescriptor(), Record.GetValueInt(Index("LAYERID")));
      // The sequence may only stand in the last component: with a count of 3 for this LAYERID,
      // counters 1 and 2 fail and 3 passes. A counter of 0 skips the check.
      if (layerCounter < components) return Fail("ABFOLGE", ResStr(QX_SequenceNotLast));
    }

    const int chrono = Index("CHRSTRAT");
    if (Listed(chrono)) {
      int count = 0;
      bool ordered = true;
      const TGClass_FieldDef* field = Structure.FieldDefs()->Field(chrono);
      // Fills count and ordered from the entry. Up to two entries are accepted; the number is
      // judged before the order, so three unordered entries report the number.
      AObject.LAYERS_GetDABORegStratClassData(Record.GetValue(chrono), field->Field_Dic(), count, ordered);
      if (count > 2) return Fail(chrono, ResStr(QX_ChronoTwoEntries));
      if (!ordered) return Fail(chrono, ResStr(QX_ChronoOlderFirst));
    }
    return true;
  }
};

}  // namespace

// Runs the checks in a fixed order and returns at the first failure. This method itself only sets
// IsValid to false, so the caller must pass in a result that already stands at valid. A missing
// table, record or structure ends it without a verdict.
void TGClass_QuarloEditObject::Edit_ValidateRecordContent(TGClass_Table* ValidateTable, TGClass_Record* ValidateRecord,
                                                          const TGClass_IDList* Fields, TTG_ValidInfo& ValidInfo) {
  ValidInfo.InLayerValidType = rt_standard;
  if (!ValidateTable || !ValidateRecord) return;
  TGClass_TableStructure* structure = TableStructureOf(ValidateTable);
  if (!structure) return;
  TRecordCheck check(*structure, *ValidateRecord, Fields, ValidInfo);
  const quint16 tableType = structure->TableType();
  const QString descriptor = structure->StructureDescriptor();
  TGClass_Database* database = EditDatabase();

  if (tableType == 2 || tableType == 19) {
    Edit_ValidateLayerDepths(structure, ValidateRecord, Fields, ValidInfo);
    // The depth check reports through ValidInfo instead of a return value. Going on after a
    // failure would let the syntax check overwrite its message.
    if (!ValidInfo.IsValid) return;
    ILayerQuerySyntaxCheck* syntax = LayerQuerySyntaxCheck();
    const QString tableDescriptor =
        ValidateTable->DataDescriptor().isEmpty() ? descriptor : ValidateTable->DataDescriptor();
    TGClass_Table* objectTable = nullptr;
    // The table is looked up only when a syntax operation exists for this pair of descriptors; -1
    // means there is none.
    if (syntax && syntax->GetSyntaxOperationID(ObjectDescriptor(), descriptor) != -1 &&
        (objectTable = TABLES_FindTable(tableDescriptor))) {
      const QString message = syntax->CheckLayerRecord(*this, *objectTable, *ValidateRecord);
      ValidInfo.ErrorMessage = message;
      if (!message.isEmpty()) {
        ValidInfo.IsValid = false;
        // The message may end with the field in brackets: "Code missing [HBS1]" sets the field
        // index of HBS1 and leaves the text "Code missing". The last opening bracket counts, so
        // earlier brackets in the text do no harm. Without a name in brackets the whole message is
        // kept.
        const qsizetype open = message.lastIndexOf(u'[');
        const qsizetype close = open < 0 ? -1 : message.indexOf(u']', open + 1);
        if (close > open + 1) {
          ValidInfo.InFieldIndex = structure->FieldDefs()->FindFieldIndex(message.mid(open + 1, close - open - 1));
          ValidInfo.ErrorMessage = TrimRight(message.left(open));
        }
        return;
      }
    }
  }

  if (IsDABOTable(descriptor) && !check.DABOComposition(*this)) return;

  for (const TCheckZBEGZEND& row : CheckZBEGZEND)
    if (row.Tab_Type == tableType && !check.BeginEnd(row.BeginField, row.EndField)) return;

  if (tableType == 6 && !check.WellElement()) return;

  if (SameText(descriptor, u"S3GRUNDW") && !check.GroundwaterLevel()) return;

  // The order decides which message appears: end before start, then a start in the future, then
  // the profile date. The short circuit keeps later checks from replacing the first failure.
  if (tableType == 1 && (!check.DrillingDates() || !check.NotInFuture(check.Index("BZEITA")) || !check.ProfileDate()))
    return;

  if (tableType == 18 && SameText(descriptor, u"S3SCHTIT") && check.Listed("INTGRUPPE") &&
      check.Value("INTGRUPPE") == u"ERST") {
    check.Fail("INTGRUPPE", ResStr(QX_FirstCollectionNotAllowed));
    return;
  }

  // These checks apply in SABIS mode only, and the whole block needs a database because two of
  // them search other objects.
  if (EditInSABISMode() && database) {
    if (check.Listed("HFIND") && check.Value("HFIND") == u"D") {
      check.Fail("HFIND", ResStr(QX_OnlyDigitalElevation));
      return;
    }
    // The archive number is looked up together with TK25 and ARFACHEXT, but only a listed ARNUM
    // starts the search. The own INVID goes along with the query.
    if (check.Listed("ARNUM") &&
        database->OBJECT_HasARNUM(ObjectDescriptor(), INVID_GetLocationINVID(), check.Value("TK25"),
                                  check.Value("ARFACHEXT"), check.Value("ARNUM"))) {
      check.Fail("ARNUM", ResStr(QX_ArchiveNumberInUse));
      return;
    }
    // XCOORD stands for the pair: YCOORD is read as well, but does not start the search if it is
    // listed alone.
    if (check.Listed("XCOORD")) {
      QString longName;
      if (database->OBJECT_HasDuplicateCoordinates(INVID_GetLocationINVID(),
                                                   ValidateRecord->GetValueReal(check.Index("XCOORD")),
                                                   ValidateRecord->GetValueReal(check.Index("YCOORD")), longName)) {
        check.Fail("XCOORD", ResStrFmt(QX_DuplicateCoordinates, {longName}));
        return;
      }
    }
  }

  // Comes last, so it runs only on a record that has passed all the rules above.
  Edit_ValidateRecordPlausibilities(ValidateTable, ValidateRecord, ValidInfo, pt_Error);
}
