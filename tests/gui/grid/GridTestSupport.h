/*
 * Builds a grid test from the bottom up: SetUp makes an empty table with its fields, the test adds
 * records, and MakeGrid shows a grid and binds its view to the table. EditCell and the key helpers
 * then work the grid through focus and key events, and MessageTexts reads back what the message
 * dialogs were asked to say. Format settings, language, clock and modal runner are shared by the
 * whole process, so TearDown puts back the settings and clears the two hooks.
 */
#pragma once
// What the data grid tests share: a table with text, integer, double, date and time-stamp
// fields, a shown grid over it, English messages, fixed format settings and a scripted
// dialog service.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include "base/Clock.h"
#include "base/FakeDialogs.h"
#include "base/FormatSettings.h"
#include "base/StoredDates.h"
#include "gui/grid/QuarloCxGrid.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "tables/Quarlo.TableClasses.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"
#include "ui/QuarloModalRun.h"

// Typed keys: a press and a release sent to the widget, as the keyboard delivers them.
inline void KeyClick(QWidget* AWidget, int AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier,
                     const QString& AText = {}) {
  // EditCell answers nullptr when no editor opens, and its result can be passed on here unchecked.
  if (!AWidget) return;
  QKeyEvent press(QEvent::KeyPress, AKey, AModifiers, AText);
  QApplication::sendEvent(AWidget, &press);
  QKeyEvent release(QEvent::KeyRelease, AKey, AModifiers, AText);
  QApplication::sendEvent(AWidget, &release);
}
inline void KeyClicks(QWidget* AWidget, const QString& AText) {
  for (const QChar c : AText) {
    // Qt's key codes for letters are those of the capitals: "a" is sent as Key_A with the text
    // "a", "A" as Key_A with Shift.
    int key = c.toUpper().unicode();
    if (c == u' ') key = Qt::Key_Space;
    KeyClick(AWidget, key, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
  }
}

// Parts left out mean midnight. The results of both encoders are not looked at, so the arguments
// must form a real date and time.
inline TDateTime GridDateTime(int y, int mo, int d, int h = 0, int n = 0, int s = 0, int z = 0) {
  TDateTime date = 0, time = 0;
  TryEncodeDate(y, mo, d, date);
  TryEncodeTime(h, n, s, z, time);
  return CombineDateTime(date, time);
}

class GridTest : public ::testing::Test {
 protected:
  // Field numbers, in the order in which SetUp adds the fields. A field inserted in one place has
  // to be inserted in the other as well.
  enum : int { fINVID, fNAME, fCOUNT, fDEPTH, fSMPDATE, fSTAMP };

  void SetUp() override {
    RegisterTableClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    // Has to be read before the German settings replace it, since TearDown restores from it.
    FBefore = FormatSettings();
    SetFormatSettings(TFormatSettings::German());
    InitLocaleDateOrder();
    Table = TGClass_Table::CreateRoot();
    TGClass_FieldDefs* f = Fields();
    f->AddTextFieldDef(QStringLiteral("INVID"), 20, QStringLiteral("Object"));
    f->AddTextFieldDef(QStringLiteral("NAME"), 20, QStringLiteral("Name"));
    TGClass_FieldDef* count = f->AddIntFieldDef(QStringLiteral("COUNT"), QStringLiteral("Count"));
    count->SetField_Len(3);
    f->AddDoubleFieldDef(QStringLiteral("DEPTH"), QStringLiteral("Depth [m]"));
    f->AddDateFieldDef(QStringLiteral("SMPDATE"), QStringLiteral("Sample date"));
    f->AddTimeStampFieldDef(QStringLiteral("STAMP"), QStringLiteral("Time stamp"));
  }
  void TearDown() override {
    // The grid shows the table, so it is deleted here, before the member Table is released.
    // Without a MakeGrid call it is null and nothing happens.
    delete Grid;
    Grid = nullptr;
    SetQuarloModalRunner(nullptr);
    SetNowClock({});
    SetFormatSettings(FBefore);
    InitLocaleDateOrder();
  }

  TGClass_FieldDefs* Fields() const { return Table->TableStructure()->FieldDefs(); }
  TGClass_Record* AddRecord(const QString& AInvid, const QString& AName) {
    TGClass_Record* r = Table->AppendRecord();
    r->SetValue(fINVID, AInvid);
    r->SetValue(fNAME, AName);
    return r;
  }
  void AddRecords(int ACount) {
    for (int i = 0; i < ACount; ++i) AddRecord(QStringLiteral("P%1").arg(i), QStringLiteral("Name %1").arg(i));
  }
  // A shown grid over the table.
  TQuarloCxGrid* MakeGrid(int AWidth = 900, int AHeight = 320) {
    // Call this once per test: TearDown deletes only the grid stored last.
    Grid = new TQuarloCxGrid();
    Grid->resize(AWidth, AHeight);
    Grid->ShowDuplicateDialog = false;
    Grid->show();
    View()->Initialize(Table.get(), true);
    QApplication::processEvents();
    return Grid;
  }
  TQuarloCxTableView* View() const { return Grid->QuarloRootLevelView(); }
  TQuarloCxDataSource* Source() const { return View()->QuarloCxDataSource(); }
  // Focuses the cell and answers its open editor (nullptr outside data-edit mode).
  QWidget* EditCell(int ARow, int AField) {
    View()->SetFocusedQuarloRecordIndex(ARow);
    View()->SetFocusedFieldIndex(AField);
    const QModelIndex index = Source()->index(ARow, Source()->ColumnOfField(AField));
    // The columns are spread over band views, so focus and editor must go to the band that holds
    // this column.
    TQuarloCxBandView* band = View()->ViewOfColumn(index.column());
    band->setFocus();
    if (band->currentIndex() != index) band->setCurrentIndex(index);
    band->edit(index);
    QApplication::processEvents();
    return View()->ActiveEditor();
  }
  QStringList MessageTexts() const {
    QStringList texts;
    // simplified() turns line breaks and runs of blanks into single blanks, so expected texts can
    // be written on one line.
    for (const TMessageDlgRequest& m : Dialogs.Messages) texts << m.Text.simplified();
    return texts;
  }

  TFakeDialogs Dialogs;
  TQuarloPtr<TGClass_Table> Table;
  TQuarloCxGrid* Grid = nullptr;

 private:
  TFormatSettings FBefore;
};
