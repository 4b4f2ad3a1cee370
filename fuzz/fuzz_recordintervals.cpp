// Outside bytes as the time interval file of the measurement editor's add-records dialog
// (lines "minutes;name"). The dialog holds the intervals of an earlier file: one it cannot
// read raises an EQuarloError and leaves them; one it reads keeps within the file limits,
// offers one entry a usable line with the last one chosen, and OK adds one record an
// interval, each named by its line and for the measuring point. Nothing crashes or hangs.
#include <QDateEdit>
#include <QTimeEdit>
#include <cmath>
#include <cstdint>

#include "WidgetHarness.h"

#include "FuzzFiles.h"
#include "base/EXT_EXC.h"
#include "gui/exchange/Dlg_MesEdit_Records.h"
#include "measurements/TG_MeasurementDataType.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"
#include "ui/Quarlo.EditControls.h"

namespace {

TQuarloPtr<TGClass_MeasurementDataType> NewDataType() {
  auto d = TGClass_MeasurementDataType::CreateRoot();
  d->SetDescriptor(QStringLiteral("GWC"));
  TGClass_MeasurementParameterGroup* g = d->MeasurementParameterGroups()->AddGroup(QStringLiteral("G"));
  TGClass_FieldDef* ph = g->ParamDefs()->AddField(QStringLiteral("PH"), QStringLiteral("N"), 20, 2);
  ph->SetField_Grp(QStringLiteral("G"));
  return d;
}

TQuarloPtr<TGClass_Table> NewRecordTable() {
  auto table = TGClass_Table::CreateFromSystemStructure(QStringLiteral("FUZZRECORDS"));
  TGClass_FieldDefs* defs = table->TableStructure()->FieldDefs();
  for (const char* n : {"INVID", "INVTYPE", "SMPID", "SMPNAME", "SMPDATE", "SMPTIME", "PARSMPID", "QUARLOGUID"})
    defs->AddTextFieldDef(QString::fromLatin1(n), 40);
  defs->AddField(QStringLiteral("PH"), QStringLiteral("N"), 20, 2);
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnsureWidgetHarness();
  static const TFuzzReadWriteFiles files("txt");
  static const TQuarloPtr<TGClass_MeasurementDataType> type = NewDataType();
  const QString earlier = files.Written;  // the earlier file: two intervals
  WriteFuzzInput(earlier, "0;Start\r\n15;A\r\n", 15);
  WriteFuzzInput(files.Input, data, size);

  TQuarloPtr<TGClass_Table> table = NewRecordTable();
  TDlgAddRecords dialog;
  dialog.DataType = type.get();
  dialog.FInvID = QStringLiteral("P000010042GWM001");
  dialog.FTabData = table.get();
  dialog.FInInit = true;
  dialog.SetDatTyp2ListView();
  dialog.FSelectedFile = earlier;
  dialog.LoadAndSetIntervals();
  const QStringList kept = dialog.FIntervals;
  dialog.FSelectedFile = files.Input;
  QStringList lines;
  try {
    lines = ReadIntervalFileLines(files.Input);
    dialog.LoadAndSetIntervals();
  } catch (const EQuarloError&) {
    if (dialog.FIntervals != kept || dialog.CBAddTill->count() != kept.size())
      Fail("a refused file changed the intervals");
    return 0;
  }
  dialog.FInInit = false;
  if (lines.size() > MaxIntervalFileLines) Fail("more lines than the limit");
  for (const QString& l : lines)
    if (l.size() > MaxIntervalLineLength) Fail("a line over the limit");
  if (dialog.FIntervals.size() != dialog.CBAddTill->count() || dialog.FIntervals.size() > lines.size())
    Fail("the intervals and their entries differ");
  if (dialog.FIntervals.isEmpty()) return 0;

  dialog.EDDate->setDate(QDate(2026, 3, 1));
  dialog.EDTime->setTime(QTime(10, 0));
  // The dialog chooses the last interval of a file it loads.
  const int chosen = dialog.CBAddTill->currentIndex();
  if (chosen != dialog.CBAddTill->count() - 1) Fail("the last interval is not chosen");
  dialog.ButtonOKClick();
  if (table->RecordCount() != chosen + 1) Fail("not one record an interval up to the chosen one");
  for (int i = 0; i <= chosen; ++i) {
    const TGClass_Record* r = table->GetRecord(i);
    if (r->GetValue(3) != dialog.CBAddTill->itemText(i)) Fail("a record without its interval's name");
    if (r->GetValue(0) != dialog.FInvID) Fail("a record of another measuring point");
  }
  return 0;
}
