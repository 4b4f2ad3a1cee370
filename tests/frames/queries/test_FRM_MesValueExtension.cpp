// The measured-value extension frame over an extended table that has some of the columns:
// a text parameter never enables the qualifier, limit, method and remarks; the stored page
// falls back to 0 where its option is missing; an unknown method shows the empty entry and
// the empty entry stores 0; "1,5" under German settings stores "1.5"; the codes 303 and 302;
// CancelEdit puts back the extension and the record state from before the edit, and clears
// the fields of a value that had none.
#include "FramesTestSupport.h"
#include "base/EXT_INIT.h"
#include "base/FormatSettings.h"
#include "frames/queries/FRM_MesValueExtension.h"
#include "graphics/reportmodel/TG_MesValueExtensions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "project/TG_Database.h"
#include "support/TestPictures.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloCxEdit.h"

using namespace framestest;

namespace {

// Runs the extension frame over one record and a hand-made extended table, without asking a real
// database. SetUp plants a structure source that returns Extended for every request, so its five
// columns decide which fields can be entered. Show then opens a new frame on one parameter of the
// record; the tests act on its controls and read the extension back from the record. The structure
// source and the method catalogue outlive a single frame, so TearDown has to take them back.
class MesValueExtensionFrame : public FramesTest {
 protected:
  void SetUp() override {
    FramesTest::SetUp();
    TGClass_MesValueExtensions* catalogue = MesValueExtensionsNeeded(true);
    ASSERT_NE(catalogue, nullptr);
    Method = catalogue->Methods()->AddMethod();
    Method->SetName(QStringLiteral("Titration"));
    // The number is what a record stores for a method; the name is only shown.
    Method->SetIdent(5);
    Type = NewWaterDataType();
    Type->SetOptionBit(MesDataTypeOpt::ExtendedParameters, true);
    // A text parameter, type "C", next to the numeric ones the water type brings.
    AddParameter(*Type->MeasurementParameterGroups()->Group(0), QStringLiteral("T_NOTE"), QStringLiteral("Note"),
                 QString(), QStringLiteral("C"));
    Extended = TGClass_TableStructure::CreateRoot();
    // There is deliberately no column for the laboratory, so its field can be checked as disabled.
    for (const char* column : {"MESCHAR", "MESSENSIB", "METHODID", "MESCOMMENT", "MESLABNR"})
      Extended->FieldDefs()->AddField(QLatin1String(column), QStringLiteral("C"), 40, 0);
    // The lambda holds this fixture, so it must be withdrawn before the fixture goes.
    TGFRM_MesValueExtension::SetStructureSource(
        [this](TGClass_Database*, const TGClass_MeasurementDataType&, QChar) { return Extended.get(); });
    Database = TGClass_Database::CreateRoot();
    Table = TGClass_Table::CreateRoot();
    Record = Table->AppendRecord();
    // A known state, so that CancelEdit can be seen to leave it alone.
    Record->SetRecordState(trst_update);
  }
  // The frame goes before the catalogue and before the record, table and type it was set up with,
  // which end with the fixture. English settings return because a test may have switched to
  // German.
  void TearDown() override {
    TGFRM_MesValueExtension::SetStructureSource(nullptr);
    frame.reset();
    FreeMesValueExtensions();
    SetFormatSettings(TFormatSettings::English());
    FramesTest::TearDown();
  }
  int FieldIndex(const QString& AName) const { return Type->FIELDDEFS_DATTYPE_FindFieldIndex(AName); }
  // Replaces the frame with a new one, so a second call shows what was really stored. The data
  // type is set before SetupFrame, whose field index counts in that type.
  void Show(const QString& AField) {
    frame = std::make_unique<TGFRM_MesValueExtension>(nullptr);
    frame->SetPropertyClassObject(nullptr, &Handler);
    frame->SetDataType(Type.get());
    frame->SetupFrame(Database.get(), Record, FieldIndex(AField));
    frame->SetupEditMode(true);
  }
  TGClass_MesValueMethod* Method = nullptr;
  TQuarloPtr<TGClass_MeasurementDataType> Type;
  TQuarloPtr<TGClass_TableStructure> Extended;
  TQuarloPtr<TGClass_Database> Database;
  TQuarloPtr<TGClass_Table> Table;
  TGClass_Record* Record = nullptr;
  std::unique_ptr<TGFRM_MesValueExtension> frame;
};

}  // namespace

TEST_F(MesValueExtensionFrame, TheColumnsAndTheParameterTypeDecideWhatCanBeEntered) {
  Show(QStringLiteral("PH"));
  EXPECT_TRUE(frame->EMesChar->isEnabled());
  EXPECT_TRUE(frame->EMesSensib->isEnabled());
  EXPECT_TRUE(frame->EMesLabNr->isEnabled());
  EXPECT_FALSE(frame->EMesLabor->isEnabled());  // no column for it
  EXPECT_EQ(frame->LMesUnit->text(), QStringLiteral("-"));
  Show(QStringLiteral("T_NOTE"));
  for (QWidget* w : std::initializer_list<QWidget*>{frame->EMesChar, frame->EMesSensib, frame->EMesMethod,
                                                      frame->EMesComment})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // The laboratory number depends on its column alone, so the text parameter leaves it enabled.
  EXPECT_TRUE(frame->EMesLabNr->isEnabled());
  // Without a record nothing can be entered and nothing is written.
  frame->SetupFrame(Database.get(), nullptr, -1);
  // Edit mode is switched on again, so the field is disabled for want of a record and not for want
  // of editing.
  frame->SetupEditMode(true);
  EXPECT_FALSE(frame->EMesLabNr->isEnabled());
  EXPECT_EQ(frame->LBDebug->text(), QStringLiteral("-"));
}

TEST_F(MesValueExtensionFrame, TheStoredPageFallsBackWhereItsOptionIsMissing) {
  struct TCase {
    int Stored;
    int Shown;
  };
  // Page 1 can be shown and stays. Page 2 needs an option this type lacks, and 7 and -1 fall back
  // to 0 as well.
  for (const TCase& c : {TCase{2, 0}, TCase{1, 1}, TCase{7, 0}, TCase{-1, 0}}) {
    SCOPED_TRACE(c.Stored);
    // Written before Show, because the new frame takes its page from here.
    RegWriteInteger(QStringLiteral("ChildWindows\\MesEdit"), QStringLiteral("WQS"), QStringLiteral("ExtMesValPage"),
                    c.Stored);
    Show(QStringLiteral("PH"));
    EXPECT_EQ(frame->ExtPages->currentIndex(), c.Shown);
  }
  // The last round ended on page 0, so this is a real change, and it must be stored at once.
  frame->ExtPages->setCurrentIndex(1);
  // The default -5 is no page, so an entry that was not written cannot pass as 1.
  EXPECT_EQ(RegReadInteger(QStringLiteral("ChildWindows\\MesEdit"), QStringLiteral("WQS"),
                           QStringLiteral("ExtMesValPage"), -5),
            1);
}

TEST_F(MesValueExtensionFrame, EditsWriteTheExtensionWithTheirCodes) {
  SetFormatSettings(TFormatSettings::German());
  const int ph = FieldIndex(QStringLiteral("PH"));
  Show(QStringLiteral("PH"));
  // Reading does not create an extension; the first edit below does.
  EXPECT_EQ(Record->GetValueExtRead(ph), nullptr);
  frame->EMesChar->setCurrentIndex(1);
  // Qt sends activated and textEdited for user input only, not for changes made by code, so the
  // tests emit them themselves.
  emit frame->EMesChar->activated(1);
  EXPECT_EQ(Posted(), QList<qint64>{PCC_MesValueExtCharChange});
  frame->EMesSensib->setText(QStringLiteral("1,5"));
  emit frame->EMesSensib->textEdited(frame->EMesSensib->text());
  EXPECT_EQ(Posted(), QList<qint64>{PCC_MesValueExtChange});
  ASSERT_NE(Record->GetValueExtRead(ph), nullptr);
  EXPECT_EQ(Record->GetValueExtRead(ph)->MesChar(), QStringLiteral("<"));
  // The comma is only a matter of display; the stored text has a point whatever the settings.
  EXPECT_EQ(Record->GetValueExtRead(ph)->MesSensib(), QStringLiteral("1.5"));
  const int titration = frame->EMesMethod->findText(QStringLiteral("Titration"));
  // Must be above 0: entry 0 is the empty one and -1 would mean not found.
  ASSERT_GT(titration, 0);
  frame->EMesMethod->setCurrentIndex(titration);
  emit frame->EMesMethod->activated(titration);
  // The method's number 5 is stored, not its position in the list.
  EXPECT_EQ(Record->GetValueExtRead(ph)->MesMethod(), 5);
  frame->EMesMethod->setCurrentIndex(0);
  emit frame->EMesMethod->activated(0);
  EXPECT_EQ(Record->GetValueExtRead(ph)->GetExtensionValue(MesExt::MesMethod), QStringLiteral("0"));
  // Shown again: the limit with the German separator; a method the catalogue lacks shows the empty entry.
  Record->GetValueExtWrite(ph)->SetMesMethod(99);
  Show(QStringLiteral("PH"));
  EXPECT_EQ(frame->EMesSensib->text(), QStringLiteral("1,5"));
  // The catalogue knows only method 5, so 99 has no entry to select.
  EXPECT_EQ(frame->EMesMethod->currentIndex(), 0);
}

TEST_F(MesValueExtensionFrame, CancelEditPutsBackTheValueAndTheRecordState) {
  const int ph = FieldIndex(QStringLiteral("PH"));
  const int temp = FieldIndex(QStringLiteral("TEMP"));
  // The value and its extension exist before Show, so "before" is the state the frame has to
  // return to.
  Record->ValueNeeded(ph);
  Record->GetValueExtWrite(ph)->SetMesComment(QStringLiteral("before"));
  Show(QStringLiteral("PH"));
  // No signal is emitted by hand here: setPlainText itself reports the change.
  frame->EMesComment->setPlainText(QStringLiteral("after"));
  EXPECT_EQ(Record->GetValueExtRead(ph)->MesComment(), QStringLiteral("after"));
  frame->CancelEdit();
  EXPECT_EQ(Record->GetValueExtRead(ph)->MesComment(), QStringLiteral("before"));
  EXPECT_EQ(frame->EMesComment->toPlainText(), QStringLiteral("before"));
  // The record keeps its other unsaved changes: its state stays as it was, not "read".
  EXPECT_EQ(Record->RecordState(), trst_update);
  // A value that had no extension has none again, and the fields are empty.
  Show(QStringLiteral("TEMP"));
  frame->EMesLabNr->setText(QStringLiteral("L-7"));
  emit frame->EMesLabNr->textEdited(frame->EMesLabNr->text());
  ASSERT_NE(Record->GetValueExtRead(temp), nullptr);
  frame->CancelEdit();
  // Either no extension or an empty one will do; both mean that nothing was entered.
  EXPECT_TRUE(Record->GetValueExtRead(temp) == nullptr ||
              Record->GetValueExtRead(temp)->MesLabNr().isEmpty());
  EXPECT_TRUE(frame->EMesLabNr->text().isEmpty());
  EXPECT_EQ(Record->RecordState(), trst_update);
}

TEST_F(MesValueExtensionFrame, Picture) {
  const int ph = FieldIndex(QStringLiteral("PH"));
  Record->ValueNeeded(ph);
  TMEMClass_MesValueExtension* ext = Record->GetValueExtWrite(ph);
  ext->SetMesChar(QStringLiteral("<"));
  ext->SetMesSensib(QStringLiteral("0.05"));
  // Refers to the method from SetUp, so the picture shows its name.
  ext->SetMesMethod(5);
  ext->SetMesComment(QStringLiteral("below the limit of quantification"));
  Show(QStringLiteral("PH"));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("GFRM_MesValueExtension")).isEmpty());
}
