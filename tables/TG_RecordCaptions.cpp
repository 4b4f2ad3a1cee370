// Captions, compare identifiers and tree behaviour of a record, the matching of an import
// record and the field definition built from a row of the field-definition system table.
#include <stdexcept>

#include "base/Ext_math.h"
#include "base/Quarlo.Text.h"
#include "base/StoredDates.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/Quarlo.FieldRecordForm.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

// Each row gives a table type, the fields that identify a record and the fields that make its
// caption. GetValuesByCompareDefaults splits the names at commas without trimming, so a blank
// after a comma would become part of the name. The order of the caption fields counts, because
// GenerateDisplayName picks values by position: type 11 shows DEPTH, then SNDVALUE. The array size
// is fixed, so a new row needs the size raised with it.
const std::array<TRecordCompareDefault, 20> RecordCompareDefaults{{
    {1, "SHORTNAME,LONGNAME", "SHORTNAME,LONGNAME,XCOORD,YCOORD"},
    {2, "DEPTH", "DEPTH"},
    {3, "RECID", "RECID"},
    {4, "BLBEG,BLEND", "BLBEG,BLEND,BLWIDE"},
    {5, "VFBEG,VFEND", "VFBEG,VFEND"},
    {6, "ELBEG,ELEND", "ELBEG,ELEND"},
    {7, "ELBEG,ELEND", "ELBEG,ELEND"},
    {8, "INVZBEG,INVZEND", "INVZBEG,INVZEND"},
    {9, "INVZBEG,INVZEND", "INVZBEG,INVZEND"},
    {10, "SNDNAME", "SNDNAME"},
    {11, "SNDID,DEPTH", "DEPTH,SNDVALUE"},
    {12, "", ""},
    {13, "", ""},
    {14, "", ""},
    {15, "SPBEG,SPEND", "SPBEG,SPEND"},
    {16, "RECID", "RECID"},
    {17, "SMPID", "SMPID"},
    {18, "INTV", "INTV"},
    {19, "INTV,DEPTHTO", "DEPTHTO"},
    {36, "SMPID", "SMPID"},
}};

namespace {
// Class identifiers that captions and the tree test on the class data.
constexpr int kTablesClassID = 342;
constexpr int kGroundMassClassID = 804;
constexpr int kFoundationClassID = 810;
constexpr int kAnalyseExecuteClassID = 811;
constexpr int kDynamicMeasurementDataClassID = 897;
// This class gets its own caption in GetUserClassName, while the five identifiers around it share
// one.
constexpr int kGeometryClassID = 1011;
constexpr int kObjectGroundDescriptionClassID = 1270;
constexpr qint32 kImageTableClassData = 129;
constexpr qint32 kImageRecord = 506;

// The table type is compared as a byte: types above 255 match no row (the table's twentieth
// row, type 240, has no fields either way).
const TRecordCompareDefault* CompareDefaultOf(quint16 ATabType) {
  if (ATabType > 255) return nullptr;
  for (const TRecordCompareDefault& row : RecordCompareDefaults)
    if (row.TableType == ATabType) return &row;
  return nullptr;
}

bool DatesMatch(const QString& a, const QString& b) {
  // An invalid date matches nothing, not even the same invalid text.
  if (!IsValidStoredDate(a) || !IsValidStoredDate(b)) return false;
  // An empty text that passes the check counts as date 0 and is not converted, so it equals
  // another empty one.
  const TDateTime da = a.isEmpty() ? 0 : StoredDateToDate(a);
  const TDateTime db = b.isEmpty() ? 0 : StoredDateToDate(b);
  return da == db;
}

bool TimeStampsMatch(const QString& a, const QString& b) {
  if (!IsValidStoredDateTime(a) || !IsValidStoredDateTime(b)) return false;
  // A text can pass the check and still fail to convert; an EQuarloError then means no match, so
  // one bad value does not stop the import comparison. Other exceptions pass through.
  try {
    return StoredTextToDateTime(a) == StoredTextToDateTime(b);
  } catch (const EQuarloError&) {
    return false;
  }
}
}  // namespace

// Looks the names of the row up in this structure and appends the values to AList, which is not
// cleared first. A field the structure lacks is skipped without a placeholder, so later values
// move forward: for type 1 without XCOORD the list has three entries, and GenerateDisplayName
// falls back to the short name alone.
void TGClass_Record::GetValuesByCompareDefaults(const TGClass_TableStructure& AStruc, TCombineMethod AMeth,
                                                QStringList& AList) const {
  const TRecordCompareDefault* row = CompareDefaultOf(AStruc.TableType());
  if (!row) return;
  const QString names = QString::fromLatin1(AMeth == trec_comb_ID ? row->IDFields : row->DisplayFields);
  TGClass_FieldDefs* fields = AStruc.FieldDefs();
  if (names.isEmpty() || !fields) return;
  for (const QString& name : names.split(u',')) {
    const int index = fields->FindFieldIndex(name);
    if (index >= 0) AList << GetValue(index);
  }
}

// The identifier is built from the ID fields of the table type. The result is true even when ID
// stays empty, as it does without an owner table, for a type without a row, or for types 12 to 14,
// whose rows name no fields.
bool TGClass_Record::CollectionCompareItemID(QString& ID) {
  ID.clear();
  QStringList values;
  if (TGClass_TableStructure* structure = OwnerTable() ? TableStructure() : nullptr)
    GetValuesByCompareDefaults(*structure, trec_comb_ID, values);
  ID = values.join(QString());
  return true;
}

// Expects the values in the order of the row's display fields. An empty list gives an empty first
// value rather than an error, but the types that need more than one value check the size
// themselves.
QString TGClass_Record::GenerateDisplayName(int ATabType, const QStringList& AFieldValues) {
  const QString first = AFieldValues.value(0);
  switch (ATabType) {
    case 1:
      // The three values go in with one arg call, so a percent sign and digit inside a name are
      // not taken for a placeholder. B1, North, 100, 200 becomes "B1 - North (x:100 | y:200)".
      if (AFieldValues.size() >= 4)
        return first + QStringLiteral(" - %1 (x:%2 | y:%3)").arg(AFieldValues[1], AFieldValues[2], AFieldValues[3]);
      return first;
    case 2:
    case 19: {
      QString caption = ResStr(QX_DepthTo);
      // The resource text may or may not bring its own colon; the caption ends up with one either
      // way.
      if (!caption.endsWith(u':')) caption += u':';
      return caption + u' ' + first;
    }
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 15:
      if (AFieldValues.size() < 2) return {};
      return AFieldValues[0] + QStringLiteral(" - ") + AFieldValues[1];
    case 11:
      // Too few values raise an error here, whereas the begin and end types above return an empty
      // caption.
      if (AFieldValues.size() < 2) throw std::out_of_range("string list index out of range");
      return AFieldValues[0] + QStringLiteral(" : ") + AFieldValues[1];
    case 18: {
      bool ok = false;
      // The stored number counts from zero and the caption from one, so "0" shows as 1. The 64-bit
      // type keeps the addition from overflowing at the largest int. A text that is no number gets
      // the caption without a number.
      const qint64 n = first.trimmed().toInt(&ok, 10);
      if (ok) return ResStrFmt(QX_NumberedBoreholeLog, {QString::number(n + 1)});
      return ResStr(QX_BoreholeLog);
    }
    default:
      return first;
  }
}

// Field values take precedence over the class data. The class data is asked only when no display
// field was found; fields that exist but are empty still fill the list and so still decide the
// caption.
QString TGClass_Record::GetUserClassName() {
  TGClass_TableStructure* structure = OwnerTable() ? TableStructure() : nullptr;
  QStringList values;
  if (structure) GetValuesByCompareDefaults(*structure, trec_comb_Display, values);
  // A filled list implies a structure, since only the line above fills it; keep the two together
  // if this is rearranged.
  if (!values.isEmpty()) return GenerateDisplayName(structure->TableType(), values);
  TG_Quarlo* data = RecordClassData();
  if (!data) return {};
  if (auto* table = QuarloDynCast<TGClass_Table>(data)) {
    TGClass_TableStructure* own = table->TableStructureInstance();
    TGClass_TableDescription* description = own ? own->Description() : nullptr;
    return description ? description->DisplayNameCLDefault() : QString();
  }
  if (data->IsClassType(kObjectGroundDescriptionClassID) || data->IsClassType(kGroundMassClassID) ||
      data->IsClassType(kFoundationClassID) || data->IsClassType(kAnalyseExecuteClassID) ||
      data->IsClassType(kDynamicMeasurementDataClassID))
    return QStringLiteral("KelvorObject");
  if (data->IsClassType(kGeometryClassID)) return QStringLiteral("Geometrie");
  return {};
}

qint32 TGClass_Record::GetImageIndex() {
  return QuarloDynCast<TGClass_Table>(RecordClassData()) ? kImageTableClassData : kImageRecord;
}

// A table held as class data becomes the single child node itself. For the tables collection each
// item becomes a child instead, with empty places skipped. Other class data adds no nodes.
void TGClass_Record::TreeViewUI_CreateChildNodes() {
  TG_Quarlo* data = RecordClassData();
  if (!data) return;
  if (QuarloDynCast<TGClass_Table>(data)) {
    TreeViewUI_AddChildNode(data, nullptr);
    return;
  }
  if (data->IsClassType(kTablesClassID))
    for (int i = 0; i < data->Count(); ++i)
      if (TG_Quarlo* item = data->CollectionItemClass(i)) TreeViewUI_AddChildNode(item, nullptr);
}

// The record matches when no item objects, so an empty item list matches every import record. Each
// item carries two indexes because the columns may lie differently: DestValueIndex reads this
// record, SourceValueIndex the imported one. The first mismatch ends the comparison.
bool TGClass_Record::RecordMatch(const TGClass_Record& AImportRecord, const TRecordMatchItems& ARecordMatchItems) const {
  for (const TRecordMatchItem* item : ARecordMatchItems.List()) {
    const QString own = GetValue(item->DestValueIndex);
    const QString imported = AImportRecord.GetValue(item->SourceValueIndex);
    bool match = true;
    switch (item->DestFieldType) {
      case quardft_Text:
      case quardft_Memo:
        match = item->MatchCaseSensitive ? own == imported : AnsiCompareText(own, imported) == 0;
        break;
      case quardft_Int:
        // Integers are compared as text, so "07" and "7" do not match.
        match = own == imported;
        break;
      case quardft_Double:
        match = CompareFloatNaN(GetValueReal(item->DestValueIndex), AImportRecord.GetValueReal(item->SourceValueIndex),
                                0) == 0;
        break;
      case quardft_Date:
        match = DatesMatch(own, imported);
        break;
      case quardft_TimeStamp:
        match = TimeStampsMatch(own, imported);
        break;
      // A field type without a case above does not take part in the decision and counts as
      // matching.
      default:
        break;
    }
    if (!match) return false;
  }
  return true;
}

void TGClass_Record::BuildFieldDef(TGClass_FieldDef& AFieldDef) const {
  QStringList values;
  // Fields 0 to 17 are added without gaps, whatever they hold, so that a value's position in the
  // list equals its field index.
  for (int k = 0; k <= 17; ++k) values << GetValue(k);
  SetFieldFromDFRecordValues(AFieldDef, values, false);
}
