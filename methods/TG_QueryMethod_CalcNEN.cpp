/*
 * Classifies soil layers record by record and writes the result into the record it was read from.
 * For each result object the query loop finds the layer table, runs every record through
 * ClassifyRecord and then saves the object. MainSoilType comes first, because the group number it
 * finds selects the ranges used by the helpers after it. Two kinds of output are filled side by
 * side: comma lists that grow with each step, and single fields written together at the end. Group
 * 0 means that no main type was found, and the group-dependent helpers then return empty text.
 */
#include "methods/TG_QueryMethod_CalcNEN.h"

#include <initializer_list>

#include "methods/QueryMethodObjectLoop.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_Database.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {
constexpr quint16 MsgCaption = 2265;  // "Classification NEN 5104"

// Both bounds are inclusive, so neighbouring integer ranges in the tables below must not share a
// limit.
bool In(qint32 AValue, qint32 ALow, qint32 AHigh) { return AValue >= ALow && AValue <= AHigh; }
bool InGroups(qint32 AGroup, std::initializer_list<qint32> AGroups) {
  for (qint32 g : AGroups)
    if (g == AGroup) return true;
  return false;
}

// One record's fields by name; a missing field is index -1, which reads empty and is not written.
class TNENRecord {
 public:
  // Keeps references only, so the table and the record must outlive this object.
  TNENRecord(const TGClass_Table& ATable, TGClass_Record& ARecord) : FTable(ATable), FRecord(ARecord) {}
  qint32 Int(const char* AField) const { return FRecord.GetValueInt(Index(AField)); }
  QString Text(const char* AField) const { return FRecord.GetValue(Index(AField)); }
  // Trailing blanks removed, upper case.
  QString Upper(const char* AField) const {
    QString t = Text(AField);
    while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
    return t.toUpper();
  }
  double Real(const char* AField) const { return FRecord.GetValueReal(Index(AField)); }
  // Replaces the field's text, whereas Append extends what is already there.
  void Set(const char* AField, const QString& AValue) {
    const int i = Index(AField);
    if (i >= 0) FRecord.SetValue(i, AValue);
  }
  // ASeparator puts a comma before the value only when the field already holds text, so a list
  // never starts with a comma. Without it the value is joined directly: "Z" and "mf" become "Zmf".
  void Append(const char* AField, const QString& AValue, bool ASeparator) {
    const int i = Index(AField);
    if (i < 0) return;
    QString t = FRecord.GetValue(i);
    if (ASeparator && !t.isEmpty()) t += u',';
    t += AValue;
    FRecord.SetValue(i, t);
  }
  TGClass_Record& Record() { return FRecord; }

 private:
  // The name is looked up again at each access, so the code does not depend on the column order of
  // the table.
  int Index(const char* AField) const { return FTable.FindFieldIndex(QLatin1String(AField)); }
  const TGClass_Table& FTable;
  TGClass_Record& FRecord;
};

struct TNENResult {
  qint32 Group = 0;
  QString Kode;
};

// A row of a main-type table: two value ranges, the code and the TOEVOEG item.
struct TMainRow {
  qint32 ALow, AHigh, BLow, BHigh;
  const char* Kode;
  const char* Item;
};

// Used as -Any to Any for a range that should not restrict. Only the lowest qint32 value lies
// outside it.
constexpr qint32 Any = 0x7FFFFFFF;

// The first row that fits both values wins, so the order of rows matters wherever ranges overlap.
// Without a fitting row the code stays empty and TOEVOEG gets nothing, but the group set by the
// caller remains.
void MainFromRows(TNENRecord& R, TNENResult& AResult, qint32 A, qint32 B, std::initializer_list<TMainRow> ARows) {
  for (const TMainRow& row : ARows)
    if (In(A, row.ALow, row.AHigh) && In(B, row.BLow, row.BHigh)) {
      AResult.Kode = QLatin1String(row.Kode);
      R.Append("TOEVOEG", QLatin1String(row.Item), true);
      return;
    }
}

// The first input that is present decides the branch: P002, then P063, P2, P63, P200, and last the
// text VVERWERING. Later inputs can only refine the branch taken. With P002 = 6 and P063 = 20 the
// group is 40, GRSOORT gets "Z", and the third row gives the code "Zs3" and the item "s3".
void MainSoilType(TNENRecord& R, TNENResult& AResult) {
  const qint32 p002 = R.Int("P002"), p063 = R.Int("P063"), p2 = R.Int("P2"), p63 = R.Int("P63"),
               p200 = R.Int("P200"), zand = R.Int("PERCZAND");
  if (In(p002, 1, 8)) {
    AResult.Group = 40;
    R.Append("GRSOORT", QStringLiteral("Z"), true);
    MainFromRows(R, AResult, p002, p063,
                 {{1, 5, 1, 10, "Zs1", "s1"},
                  {1, 5, 11, 17, "Zs2", "s2"},
                  {1, 8, 18, 32, "Zs3", "s3"},
                  {1, 8, 33, 50, "Zs4", "s4"},
                  {6, 8, 6, 17, "Zk", "k"}});
  } else if (p002 > 8) {
    AResult.Group = 60;
    R.Append("GRSOORT", QStringLiteral("K"), true);
    // In the first three rows the sand percentage is ignored; from 24 downwards it separates the s
    // codes from the z codes. P002 = 12 with PERCZAND = 60 gives "Kz2", with PERCZAND = 40 "Ks4".
    MainFromRows(R, AResult, p002, zand,
                 {{51, Any, -Any, Any, "Ks1", "s1"},
                  {35, 50, -Any, Any, "Ks2", "s2"},
                  {25, 34, -Any, Any, "Ks3", "s3"},
                  {9, 24, 0, 50, "Ks4", "s4"},
                  {18, 24, 51, 100, "Kz1", "z1"},
                  {12, 17, 51, 100, "Kz2", "z2"},
                  {9, 11, 51, 100, "Kz3", "z3"}});
  } else if (p063 >= 1) {
    // Stays 50 without a code when none of the tests below fits, for example at P063 = 10.
    AResult.Group = 50;
    const auto take = [&](qint32 AGroup, const char* AKode, const char* ASoort, const char* AItem) {
      AResult.Group = AGroup;
      AResult.Kode = QLatin1String(AKode);
      R.Append("GRSOORT", QLatin1String(ASoort), true);
      R.Append("TOEVOEG", QLatin1String(AItem), true);
    };
    // Must be tested before the range 50 to 85, which it overlaps. P063 = 60 with P2 = 30 and
    // PERCZAND = 20 gives "Gs" and moves the record to group 30; with P2 = 0 the same P063 gives
    // "Lz3".
    if (In(p063, 20, 70) && In(p2, 1, 69) && In(zand, 0, 50))
      take(30, "Gs", "G", "s");
    else if (In(p063, 86, 100))
      take(50, "Lz1", "L", "z1");
    else if (In(p063, 50, 85))
      take(50, "Lz3", "L", "z3");
  } else if (p2 >= 1) {
    AResult.Group = 30;
    R.Append("GRSOORT", QStringLiteral("G"), true);
    MainFromRows(R, AResult, p2, zand,
                 {{1, 69, 0, 10, "Gz1", "z1"},
                  {1, 69, 11, 30, "Gz2", "z2"},
                  {1, 69, 31, 50, "Gz3", "z3"},
                  {1, 69, 51, 70, "Gz4", "z4"}});
  } else if (p63 >= 1) {
    // The group is set only when both limits hold; otherwise the record stays in group 0.
    if (In(p63, 1, 49) && In(p200, 1, 100)) {
      AResult.Group = 20;
      AResult.Kode = QStringLiteral("C");
      R.Append("GRSOORT", QStringLiteral("St"), true);
    }
  } else if (p200 >= 1) {
    // P200 from 50 to 90 keeps group 10 but gets neither a code nor a GRSOORT entry; 91 to 99
    // changes the group to 80.
    AResult.Group = 10;
    if (In(p200, 1, 49)) {
      AResult.Kode = QStringLiteral("B");
      R.Append("GRSOORT", QStringLiteral("B"), true);
    } else if (In(p200, 91, 99)) {
      AResult.Group = 80;
      AResult.Kode = QStringLiteral("R");
      R.Append("GRSOORT", QStringLiteral("R"), true);
    }
  } else if (!R.Upper("VVERWERING").isEmpty()) {
    AResult.Group = 70;
    R.Append("GRSOORT", QStringLiteral("V"), true);
    const QString vzk = R.Text("VZK");
    // The blank stands in for an empty text, whose first character must not be read. Only a to z
    // are folded to upper case on the next line.
    QChar first = vzk.isEmpty() ? QChar(u' ') : vzk.front();
    if (first >= u'a' && first <= u'z') first = QChar(first.unicode() - u'a' + u'A');
    const qint32 vpzk = R.Int("VPZK");
    // The default for every other combination, such as "K" with VPZK = 2. Code and item are always
    // replaced as a pair.
    const char* kode = "Vm";
    const char* item = "m";
    if (first == u'K' && vpzk == 1) kode = "Vk1", item = "k1";
    else if (first == u'K' && vpzk == 3) kode = "Vk3", item = "k3";
    else if (first == u'Z' && vpzk == 1) kode = "Vz1", item = "z1";
    else if (first == u'Z' && vpzk == 3) kode = "Vz3", item = "z3";
    AResult.Kode = QLatin1String(kode);
    R.Append("TOEVOEG", QLatin1String(item), true);
  }
}

struct TRangeValue {
  qint32 Low, High;
  const char* Value;
};
// Returns the value of the first range that holds AValue, or an empty text, which the callers take
// as "no class".
QString FromRanges(qint32 AValue, std::initializer_list<TRangeValue> ARows) {
  for (const TRangeValue& r : ARows)
    if (In(AValue, r.Low, r.High)) return QLatin1String(r.Value);
  return {};
}

// The same D50 reads differently by group: 2000 is "f" in group 30 and "ug" in group 40. Values
// outside the listed ranges give no class.
QString Median(qint32 AGroup, qint32 AD50) {
  if (AGroup == 30) return FromRanges(AD50, {{2000, 5599, "f"}, {5600, 15999, "mg"}, {16000, 63000, "zg"}});
  if (AGroup == 40)
    return FromRanges(AD50, {{63, 105, "uf"},
                             {106, 149, "zf"},
                             {150, 209, "mf"},
                             {210, 299, "mg"},
                             {300, 419, "zg"},
                             {420, 2000, "ug"}});
  return {};
}

// The comparison is exact, and the caller passes the field's text unchanged, so lower case or
// trailing blanks give no class.
QString Gradation(qint32 AGroup, const QString& AValue) {
  if (!InGroups(AGroup, {30, 40})) return {};
  if (AValue == u"W") return QStringLiteral("W");
  if (AValue == u"P") return QStringLiteral("P");
  if (AValue == u"PU") return QStringLiteral("Pu");
  if (AValue == u"PG") return QStringLiteral("Pg");
  return {};
}

// Groups 30 and 40 are classed by the number, groups 50 to 70 by the text, which is passed through
// only if it is one of the listed codes. The text must arrive in upper case.
QString Compaction(qint32 AGroup, qint32 ACompact, const QString& AVastheid) {
  if (InGroups(AGroup, {30, 40}))
    return FromRanges(ACompact, {{1, 4, "VL"}, {5, 10, "L"}, {11, 30, "MD"}, {31, 50, "D"}, {51, 99, "ZD"}});
  if (InGroups(AGroup, {50, 60, 70}))
    for (const char* v : {"SL", "MSL", "MV", "V", "H"})
      if (AVastheid == QLatin1String(v)) return AVastheid;
  return {};
}

// The limits depend on the group: 5 gives "h2" in groups 40 and 50 but "h1" in group 60.
QString Humus(qint32 AGroup, qint32 AOrg) {
  if (AGroup == 40) return FromRanges(AOrg, {{1, 2, "h1"}, {3, 8, "h2"}, {9, 16, "h3"}});
  if (AGroup == 50) return FromRanges(AOrg, {{1, 3, "h1"}, {4, 10, "h2"}, {11, 22, "h3"}});
  if (AGroup == 60) return FromRanges(AOrg, {{1, 5, "h1"}, {6, 16, "h2"}, {17, 30, "h3"}});
  return {};
}

QString Weathering(qint32 AGroup, qint32 AGrade, const QString& AVerwering) {
  if (In(AGroup, 10, 60))
    return FromRanges(AGrade, {{1, 1, "I"}, {2, 2, "II"}, {3, 3, "III"}, {4, 4, "IV"}, {5, 5, "V"}});
  // Here the text decides instead of the grade, and any text other than V2 to V5 counts as "I".
  if (AGroup == 70) {
    if (AVerwering == u"V2") return QStringLiteral("II");
    if (AVerwering == u"V3") return QStringLiteral("III");
    if (AVerwering == u"V4") return QStringLiteral("IV");
    if (AVerwering == u"V5") return QStringLiteral("V");
    return QStringLiteral("I");
  }
  return {};
}

// The permeability classes are half-open, so that every value from 1 to 100000 (49.5 too)
// falls into exactly one class.
QString Permeability(qint32 AGroup, double AKWaarde) {
  if (!In(AGroup, 10, 90)) return {};
  // The limits below apply to the value times 100: a K_WAARDE of 0.495 becomes 49.5 and gives
  // "K1", while 5 becomes 500 and gives "K4".
  const double v = AKWaarde * 100;
  if (!(v >= 1) || v > 100000) return {};  // NaN (no value) too
  if (v < 50) return QStringLiteral("K1");
  if (v < 150) return QStringLiteral("K2");
  if (v < 500) return QStringLiteral("K3");
  if (v < 2500) return QStringLiteral("K4");
  return QStringLiteral("K5");
}

void ClassifyRecord(const TGClass_Table& ATable, TGClass_Record& ARecord) {
  TNENRecord R(ATable, ARecord);
  // The three lists are emptied first because Append adds to the existing text; a second run would
  // otherwise extend the lists of the first.
  R.Set("GRSOORT", QString());
  R.Set("TOEVOEG", QString());
  R.Set("BIJMENG", QString());
  TNENResult result;
  MainSoilType(R, result);
  const qint32 group = result.Group;

  const QString median = Median(group, R.Int("D50"));
  // Joined without a comma, so that the median directly follows the letter of the main type, as in
  // "Zmf".
  R.Append("GRSOORT", median, false);
  const QString gradation = Gradation(group, R.Text("GRADATIE"));
  const QString compaction = Compaction(group, R.Int("COMPACTHEI"), R.Upper("VVASTHEID"));
  const QString humus = Humus(group, R.Int("PORGSTOF"));
  // The order of the Append calls fixes the order of the list: main type, humus, gravel. Group 40
  // with item "s3", PORGSTOF = 5 and PERCGRIND = 3 ends as "s3,h2,g1".
  if (!humus.isEmpty()) R.Append("TOEVOEG", humus, true);
  const QString weathering = Weathering(group, R.Int("VERWGRAAD"), R.Upper("VVERWERING"));
  QString clay;
  if (InGroups(group, {30, 40, 50})) clay = FromRanges(R.Int("KLEI_LEEML"), {{1, 1, "1"}, {2, 2, "2"}});
  QString admixture;
  if (In(group, 10, 90)) {
    const QString pbhsy = R.Upper("PBHSY");
    static const struct {
      const char* Code;
      const char* Item;
    } admixtures[] = {{"B", "bs"}, {"H", "ho"}, {"P", "pu"}, {"S", "sch"}, {"Y", "ij"}};
    for (const auto& a : admixtures)
      if (pbhsy == QLatin1String(a.Code)) {
        // The single field receives the input letter, the list its abbreviation: "p" gives "P" in
        // TOEVVERH and "pu" in BIJMENG.
        admixture = pbhsy;
        R.Append("BIJMENG", QLatin1String(a.Item), true);
        break;
      }
  }
  const QString permeability = Permeability(group, R.Real("K_WAARDE"));
  QString lmpk;
  QString gravel;
  if (InGroups(group, {40, 50, 60})) {
    const QString l = R.Upper("LMPK");
    if (l == u"L") lmpk = QStringLiteral("B");
    else if (l == u"M") lmpk = QStringLiteral("M");
    else if (l == u"PK") lmpk = QStringLiteral("Pk");
    gravel = FromRanges(R.Int("PERCGRIND"), {{1, 5, "g1"}, {6, 15, "g2"}, {16, 30, "g3"}});
    if (!gravel.isEmpty()) R.Append("TOEVOEG", gravel, true);
  }

  // Without a group the former GROEP stays, while the fields below are overwritten even with empty
  // text, so that no old class remains in them.
  if (group != 0) R.Set("GROEP", QString::number(group));
  R.Set("KODE", result.Kode);
  R.Set("TOEVMEDIAA", median);
  R.Set("TOEVGRADAT", gradation);
  R.Set("TOEVCOMPAC", compaction);
  R.Set("TOEVHUMUS", humus);
  R.Set("TOEVVERWER", weathering);
  R.Set("TOEVKLEILA", clay);
  R.Set("TOEVVERH", admixture);
  R.Set("TOEVKWAAR", permeability);
  R.Set("TOEVLMPK", lmpk);
  R.Set("TOEVGRIND", gravel);
  ARecord.SetRecordState(trst_update);
}
}  // namespace

void ClassifyNEN5104Table(TGClass_Table& ATable) {
  const int count = ATable.RecordCount();
  if (count == 0) return;
  for (int i = 0; i < count; ++i)
    if (TGClass_Record* r = ATable.GetRecord(i)) ClassifyRecord(ATable, *r);
  ATable.TableData()->WasUpdateC = true;
}

void TGClass_QueryMethod_CalcNEN::Execute(TGClass_Database& ADatabase, TGClass_GQQuery& AGQQuery) {
  RunQueryMethodObjectLoop(ADatabase, AGQQuery, MsgCaption, TabSetOf({2, 18, 19}), false,
                           [&](TQueryMethodStep& AStep) {
                             // The records are changed in memory only; the save after it, in the
                             // same step, stores them.
                             if (TGClass_Table* t = AStep.Object.TABLES_FindTable(QStringLiteral("NLGCLAAG")))
                               ClassifyNEN5104Table(*t);
                             AStep.Access.OBJECT_SaveData(ADatabase, AStep.Object, 0);
                           });
}
