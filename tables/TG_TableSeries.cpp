// Measurement series: samples taken at the same time, records around a time, thinning to a
// measurement frequency, the device points of a normalised curve and data sequences from
// their stored text.
#include <cmath>

#include "base/NumberText.h"
#include "base/SysErrors.h"
#include "graphics/primitives/World.h"
#include "tables/TG_CurvePoints.h"
#include "tables/TG_Table.h"

namespace {
// An unreadable date or time gives 0 instead of an error, so one bad record does not end a scan
// over the table. Records without a readable time therefore share the stamp 0 and compare equal to
// each other.
TDateTime SampleTimeStamp(const TGClass_Record* ARecord, int ADate, int ATime) {
  try {
    return ARecord->GetValueTimeStamp(ADate, ATime);
  } catch (const EConvertError&) {
    return 0;
  }
}
}  // namespace

// Builds one entry per group of records with the same time stamp, and with the same name if
// AUseSmpName is set: AList takes the SMPID values joined by bars, ANameList the label in
// parallel. A record without a partner gets no entry. IDs 11, 12 and 13 at one time give 11|12|13
// and a label ending in (3).
void TGClass_Table::FindMultipleMesRecords(TStringList& AList, TStringList& ANameList, bool AUseSmpName) const {
  AList.Clear();
  ANameList.Clear();
  if (RecordCount() == 0) return;
  const int id = FindFieldIndex(QStringLiteral("SMPID"));
  const int name = FindFieldIndex(QStringLiteral("SMPNAME"));
  const int date = FindFieldIndex(QStringLiteral("SMPDATE"));
  const int time = FindFieldIndex(QStringLiteral("SMPTIME"));
  QList<TDateTime> stamps;
  for (int i = 0; i < RecordCount(); ++i) stamps << SampleTimeStamp(GetRecord(i), date, time);
  for (int i = 0; i < RecordCount(); ++i) {
    const TGClass_Record* r = GetRecord(i);
    QString key = r->GetValue(date) + u' ' + r->GetValue(time);
    if (AUseSmpName) key = r->GetValue(name) + u' ' + key;
    for (int k = 0; k < i; ++k) {
      const TGClass_Record* earlier = GetRecord(k);
      if (stamps[k] != stamps[i]) continue;
      if (AUseSmpName && earlier->GetValue(name) != r->GetValue(name)) continue;
      const QString x = earlier->GetValue(id);
      const QString y = r->GetValue(id);
      bool found = false;
      for (int l = 0; l < AList.Count(); ++l) {
        // The bar belongs to the test: without it, ID 1 would also match an entry that starts with
        // 11.
        if (AList[l].startsWith(x + u'|')) {
          AList.SetStrings(l, AList[l] + u'|' + y);
          found = true;
        }
      }
      if (!found) {
        AList.Add(x + u'|' + y);
        ANameList.Add(key);
      }
      // The first match is the earliest record of the group, whose ID opens the entry. Going on to
      // the next match would open a second entry under another ID.
      break;
    }
  }
  for (int l = 0; l < ANameList.Count() && l < AList.Count(); ++l)
    ANameList.SetStrings(l, ANameList[l] + u'\t' + u'(' + QString::number(AList[l].split(u'|').size()) + u')');
}

// Turns an AList entry of FindMultipleMesRecords back into records, in the order of its IDs. IDs
// without a record are skipped, and ARecords is added to, not emptied first.
void TGClass_Table::GetMultipleMesRecords(const QString& AListEntry, QList<TGClass_Record*>& ARecords) const {
  const int id = FindFieldIndex(QStringLiteral("SMPID"));
  if (id < 0) return;
  for (const QString& part : AListEntry.split(u'|'))
    if (TGClass_Record* r = TableData()->FindRecordByFieldValue(id, part)) ARecords << r;
}

// Neighbours are taken by table order: the last earlier record and the first later one of AINVID.
// They are the nearest in time only if these records ascend by time. Of several exact matches the
// last one stays.
void TGClass_Table::FindBoundRecords(TDateTime ASearchDateTime, const QString& AINVID, TGClass_Record*& ABeforeRecord,
                                     TGClass_Record*& AExactRecord, TGClass_Record*& AAfterRecord) const {
  ABeforeRecord = nullptr;
  AExactRecord = nullptr;
  AAfterRecord = nullptr;
  if (RecordCount() == 0) return;
  const int invid = FindFieldIndex(QStringLiteral("INVID"));
  const int date = FindFieldIndex(QStringLiteral("SMPDATE"));
  const int time = FindFieldIndex(QStringLiteral("SMPTIME"));
  for (int i = 0; i < RecordCount(); ++i) {
    TGClass_Record* r = GetRecord(i);
    if (r->GetValue(invid) != AINVID) continue;
    const TDateTime t = SampleTimeStamp(r, date, time);
    const int c = CompareFloatNaN(t, ASearchDateTime, 1.0 / 864000000);  // within 0.1 ms
    if (c < 0)
      ABeforeRecord = r;
    else if (c == 0)
      AExactRecord = r;
    else if (!AAfterRecord)
      AAfterRecord = r;
  }
}

// Keeps the runs of records whose distance to the next one lies in the range, including the record
// that ends a run, and deletes the rest. With dates 0, 1, 2, 10, 20 and a range from 1 to 1
// inclusive, 0, 1 and 2 stay and 2 is marked as the end.
void TGClass_Table::SelectByMesFrequency(int ADateField, bool AGreaterEqual, double AStartValue, bool ALessEqual,
                                         double AStopValue) {
  // A distance from an unreadable date is NaN, fails both comparisons and so ends the run.
  const auto inRange = [&](double s) {
    const bool low = AGreaterEqual ? s >= AStartValue : s > AStartValue;
    const bool high = ALessEqual ? s <= AStopValue : s < AStopValue;
    return low && high;
  };
  QList<double> dates;
  for (int i = 0; i < RecordCount(); ++i) dates << TextToFloatOrNaN(GetRecord(i)->GetValue(ADateField));
  const int n = int(dates.size());
  QList<int> keep;     // indexes kept
  QList<int> marked;   // indexes that end a run
  bool previousContinued = false;
  for (int i = 0; i < n; ++i) {
    const bool spaced = i + 1 < n && inRange(dates[i + 1] - dates[i]);
    if (spaced) {
      keep << i;
      previousContinued = true;
    } else {
      if (previousContinued) {
        keep << i;
        marked << i;
      }
      previousContinued = false;
    }
  }
  // Deleting from the end leaves the lower indexes unchanged, which keep and marked still refer
  // to. Field 4 is the one CalculateCurvePoints reads as the point's flag.
  for (int i = n - 1; i >= 0; --i) {
    if (!keep.contains(i))
      DeleteRecord(i);
    else if (marked.contains(i))
      GetRecord(i)->SetValue(4, QStringLiteral("1"));
  }
}

void TGClass_Table::CalculateCurvePoints(const TWO_System& AWorld, TGClass_Table* ACurvePoints, bool ADrawStair,
                                         bool ADrawToChartEnd) const {
  if (!ACurvePoints) return;
  int i = 0;
  MakeCurvePoints(
      AWorld, ADrawStair, ADrawToChartEnd,
      [&](double& x, double& y, qint32& flag) {
        if (i >= RecordCount()) return false;
        const TGClass_Record* r = GetRecord(i++);
        x = TextToFloatOrNaN(r->GetValue(0));
        y = TextToFloatOrNaN(r->GetValue(1));
        flag = r->GetValueInt(4);
        return true;
      },
      [&](qint32 pageY, qint32 pageX, qint32 flag, bool hasFlag) {
        // Points are appended to what ACurvePoints already holds. Field 0 takes the page Y and
        // field 1 the page X, while the source records hold x in 0 and y in 1.
        TGClass_Record* point = ACurvePoints->AppendRecord();
        point->SetValueInt(0, pageY);
        point->SetValueInt(1, pageX);
        if (hasFlag) point->SetValueInt(4, flag);
      });
}

void TGClass_Table::AddDataSequenceBlobString(qint32 ASNDID, const QString& ABlobString) {
  if (ABlobString.isEmpty()) return;
  QString text = ABlobString;
  // The pair is replaced first; otherwise it would become two breaks and shift the line numbers
  // used below.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  const QStringList lines = text.split(u'\n');
  for (int k = 0; k < lines.size(); ++k) {
    if (lines[k].isEmpty()) continue;
    const QStringList parts = lines[k].split(u'\t');
    // The number passed is the line's position from 1, with empty lines counted: if the second of
    // three lines is empty, the records get 1 and 3.
    TGClass_Record* r = TableData()->AppendRecord(k + 1, false);
    r->SetValue(2, QString::number(ASNDID));
    r->SetValue(3, parts.value(0));
    if (parts.size() > 1) r->SetValue(4, parts[1]);
  }
}
