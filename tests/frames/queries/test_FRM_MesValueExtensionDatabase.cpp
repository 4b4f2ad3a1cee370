// The measured-value extension frame on a project database in a SQLite file: the frame asks
// the database itself for the data type's extended table (the tables the database made for
// the data type), so what can be entered follows the columns that table really has. A text
// parameter never enables the qualifier, limit, method and remarks although the table has
// their columns; the stored page falls back to 0 without the laboratory status option; an
// unknown method shows the empty entry, which stores 0; CancelEdit on a value that had no
// extension clears the fields; "1,5" under German settings stores "1.5"; each field posts
// its code, 303 for the qualifier and 302 for the others.
#include <QFile>
#include <QTemporaryDir>

#include "FramesTestSupport.h"
#include "base/EXT_INIT.h"
#include "base/FormatSettings.h"
#include "database/DatabaseTestSupport.h"
#include "frames/queries/FRM_MesValueExtension.h"
#include "graphics/reportmodel/TG_MesValueExtensions.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloCxEdit.h"

using namespace framestest;

namespace {

// Checks the extension frame against a real SQLite database, so the columns come from tables the
// database made itself. SetUp registers a connection named LIVE to a file in a temporary folder,
// opens it through the application instance and prepares one record. DataType then makes a water
// type with chosen options together with its tables, and Show opens a new frame on one of its
// parameters. The tests work the controls and read the extension from the record and the codes
// from Posted, which empties itself on reading. Options must be set before the tables are made,
// since they decide the columns.
class MesValueExtensionDatabase : public FramesTest {
 protected:
  void SetUp() override {
    FramesTest::SetUp();
    TGClass_MesValueExtensions* catalogue = MesValueExtensionsNeeded(true);
    ASSERT_NE(catalogue, nullptr);
    TGClass_MesValueMethod* method = catalogue->Methods()->AddMethod();
    method->SetName(QStringLiteral("Titration"));
    method->SetIdent(5);
    // The names of the laboratory and the matrix are needed later: the code test picks both
    // entries by their text.
    AddItemOf<TGClass_MesValueLaboratory>(catalogue->Laboratories())->SetName(QStringLiteral("Central lab"));
    AddItemOf<TGClass_MesValueMatrix>(catalogue->Matrixes())->SetName(QStringLiteral("Groundwater"));

    FServer = std::make_unique<TTestDatabase>(TTestServer::SQLite);
    // A skip in SetUp also leaves out the test body, but TearDown still runs, with the frame and
    // the type list empty.
    if (!FServer->Available()) GTEST_SKIP() << FServer->SkipReason();
    const QString file = FFolder.filePath(QStringLiteral("live.db"));
    QFile(file).open(QIODevice::WriteOnly);  // an empty file is a new SQLite database
    // OpenDB finds the file by the name LIVE, so the connection text has to be stored before the
    // call.
    RegWriteString(QStringLiteral("Database"), QStringLiteral("LIVE"), QStringLiteral("FireDACConnection"),
                   QStringLiteral("DriverID=SQLite;Database=") + file);
    // The definitions are made before the application instance and freed after it.
    CreateSystemObjectTypeDefinitions();
    CreateQuarloApplicationInstance();
    Database = QuarloApplicationInstance()->GetDatabases()->OpenDB(QStringLiteral("LIVE"), QString(), QString(), true);
    // Without an open database the test stops here, since everything below would use the pointer.
    ASSERT_TRUE(Database && Database->IsOpen());
    Database->MEASUREMENTS_LoadSystemData();
    Table = TGClass_Table::CreateRoot();
    Record = Table->AppendRecord();
    Record->SetRecordState(trst_update);
  }
  // Goes from the users to what they use: the frame first, then the data types, then the
  // application with its databases. The temporary folder is a member and disappears only with the
  // fixture, after the database has been released.
  void TearDown() override {
    frame.reset();
    Types.clear();
    FreeQuarloApplicationInstance();
    FreeSystemObjectTypeDefinitions();
    FServer.reset();
    FreeMesValueExtensions();
    SetFormatSettings(TFormatSettings::English());
    FramesTest::TearDown();
  }
  // The water data type under another descriptor, with a text parameter, its options, and
  // its tables made in the database.
  TGClass_MeasurementDataType* DataType(const QString& ADescriptor, bool ALDM, bool ALabCondition) {
    // The type belongs to the test, not to the database's own description, and is held by this
    // pointer until it moves into Types.
    TQuarloPtr<TGClass_MeasurementDataType> d = NewWaterDataType();
    d->SetDescriptor(ADescriptor);
    d->SetOptionBit(MesDataTypeOpt::LDM, ALDM);
    d->SetOptionBit(MesDataTypeOpt::ExtendedParameters, true);
    // Adds the laboratory status; the extended table has the column MESCOND only with this option.
    d->SetOptionBit(MesDataTypeOpt::LabCondition, ALabCondition);
    AddParameter(*d->MeasurementParameterGroups()->Group(0), QStringLiteral("T_NOTE"), QStringLiteral("Note"),
                 QString(), QStringLiteral("C"));
    // Makes the tables from the type as it is now, so the descriptor, the options and the text
    // parameter all have to be in place.
    Database->MEASUREMENTS_CheckDataTypeStructures(*d);
    Types.push_back(std::move(d));
    // The raw pointer stays good when Types grows, because the vector moves its smart pointers and
    // not the objects.
    return Types.back().get();
  }
  // The column names of the extended table the database gives for the parameter.
  QStringList ExtendedColumns(TGClass_MeasurementDataType& AType, const QString& AField) {
    // Without such a parameter there is no definition, and the list comes back empty.
    const TGClass_FieldDef* def = AType.MESPARAM_DATTYPE_FindFieldDef(AField);
    // The database chooses the table by the type and the parameter's field type, so numeric and
    // text parameters are asked for separately.
    TGClass_TableStructure* s = def ? Database->MEASUREMENTS_GetExtMesValStructure(AType, def->Field_TypeC()) : nullptr;
    QStringList names;
    // The names are put in upper case, so the comparisons do not depend on how the database spells
    // them.
    if (s && s->FieldDefs())
      for (int i = 0; i < s->FieldDefs()->Count(); ++i) names << s->FieldDefs()->Field(i)->Field_Name().toUpper();
    return names;
  }
  // The field index is taken from the same type the frame is given; an index from another type
  // could point to a different parameter.
  void Show(TGClass_MeasurementDataType* AType, const QString& AField) {
    frame = std::make_unique<TGFRM_MesValueExtension>(nullptr);
    frame->SetPropertyClassObject(nullptr, &Handler);
    frame->SetDataType(AType);
    frame->SetupFrame(Database, Record, AType->FIELDDEFS_DATTYPE_FindFieldIndex(AField));
    frame->SetupEditMode(true);
  }

  QTemporaryDir FFolder;
  std::unique_ptr<TTestDatabase> FServer;
  // Borrowed: the application instance's database list opened it, so it is not freed here.
  TGClass_Database* Database = nullptr;
  // Keeps the types alive until TearDown; a frame still shown may refer to one of them.
  std::vector<TQuarloPtr<TGClass_MeasurementDataType>> Types;
  TQuarloPtr<TGClass_Table> Table;
  TGClass_Record* Record = nullptr;
  std::unique_ptr<TGFRM_MesValueExtension> frame;
};

}  // namespace

TEST_F(MesValueExtensionDatabase, ATextParameterNeverEnablesQualifierLimitMethodAndRemarks) {
  // In both data models: the table the text parameter's extension lies in has the columns.
  for (const bool ldm : {false, true}) {
    SCOPED_TRACE(ldm ? "LDM" : "SDM");
    // Each round needs its own descriptor, as both types have their tables in the same database.
    TGClass_MeasurementDataType* type = DataType(ldm ? QStringLiteral("WQL") : QStringLiteral("WQS"), ldm, true);
    const QStringList numeric = ExtendedColumns(*type, QStringLiteral("PH"));
    // First shows that the numeric table has the columns, so that PH may enable the fields.
    for (const char* column : {"MESCHAR", "MESSENSIB", "METHODID", "MESCOMMENT", "MESLABNR"})
      EXPECT_TRUE(numeric.contains(QLatin1String(column))) << column;
    // Makes sure the text parameter has an extended table at all; otherwise its disabled fields
    // would prove nothing.
    ASSERT_FALSE(ExtendedColumns(*type, QStringLiteral("T_NOTE")).isEmpty());
    const std::initializer_list<const char*> pageExt = {"EMesChar", "EMesSensib", "EMesMethod", "EMesComment"};
    Show(type, QStringLiteral("PH"));
    // The controls are found by object name, so the names in the list must match those in the
    // frame.
    for (const char* name : pageExt) EXPECT_TRUE(frame->findChild<QWidget*>(QLatin1String(name))->isEnabled()) << name;
    Show(type, QStringLiteral("T_NOTE"));
    for (const char* name : pageExt) EXPECT_FALSE(frame->findChild<QWidget*>(QLatin1String(name))->isEnabled()) << name;
    // T_NOTE was added without a unit.
    EXPECT_TRUE(frame->LMesUnit->text().isEmpty());
  }
}

TEST_F(MesValueExtensionDatabase, TheStoredPageNeedsItsOption) {
  TGClass_MeasurementDataType* plain = DataType(QStringLiteral("WQP"), false, false);
  TGClass_MeasurementDataType* status = DataType(QStringLiteral("WQC"), false, true);
  // Confirms that the two types differ in the table itself, not just in an option bit.
  EXPECT_FALSE(ExtendedColumns(*plain, QStringLiteral("PH")).contains(QStringLiteral("MESCOND")));
  EXPECT_TRUE(ExtendedColumns(*status, QStringLiteral("PH")).contains(QStringLiteral("MESCOND")));
  // Both types get the same stored page under their own descriptor, so only the option can make
  // the results differ.
  for (TGClass_MeasurementDataType* type : {plain, status})
    RegWriteInteger(QStringLiteral("ChildWindows\\MesEdit"), type->Descriptor(), QStringLiteral("ExtMesValPage"), 2);
  Show(plain, QStringLiteral("PH"));
  // Page 2 is stored, but without the status option the frame shows page 0.
  EXPECT_EQ(frame->ExtPages->currentIndex(), 0);
  Show(status, QStringLiteral("PH"));
  EXPECT_EQ(frame->ExtPages->currentIndex(), 2);
  EXPECT_TRUE(frame->EMesMature->isEnabled());
}

TEST_F(MesValueExtensionDatabase, AnUnknownMethodShowsTheEmptyEntryWhichStoresZero) {
  TGClass_MeasurementDataType* type = DataType(QStringLiteral("WQS"), false, false);
  const int ph = type->FIELDDEFS_DATTYPE_FindFieldIndex(QStringLiteral("PH"));
  Record->ValueNeeded(ph);
  // Written straight to the record, so no code is posted, and no catalogue entry has this number.
  Record->GetValueExtWrite(ph)->SetMesMethod(99);
  Show(type, QStringLiteral("PH"));
  EXPECT_EQ(frame->EMesMethod->currentIndex(), 0);
  EXPECT_TRUE(frame->EMesMethod->currentText().isEmpty());
  // Entry 0 is already current, so choosing it changes nothing in the list; the signal alone must
  // replace 99 by 0.
  emit frame->EMesMethod->activated(0);
  EXPECT_EQ(Record->GetValueExtRead(ph)->GetExtensionValue(MesExt::MesMethod), QStringLiteral("0"));
  // A single code also shows that filling the frame posted nothing.
  EXPECT_EQ(Posted(), QList<qint64>{PCC_MesValueExtChange});
}

TEST_F(MesValueExtensionDatabase, CancelEditOnAValueWithoutExtensionClearsTheFields) {
  TGClass_MeasurementDataType* type = DataType(QStringLiteral("WQS"), false, true);
  const int temp = type->FIELDDEFS_DATTYPE_FindFieldIndex(QStringLiteral("TEMP"));
  Show(type, QStringLiteral("TEMP"));
  // The starting point of the test: TEMP has a field but no extension, so there is nothing to
  // restore later.
  ASSERT_EQ(Record->GetValueExtRead(temp), nullptr);
  // Three kinds of control are filled, a list, a memo and an edit, because each has to be cleared
  // in its own way.
  frame->EMesChar->setCurrentIndex(2);
  emit frame->EMesChar->activated(2);
  frame->EMesComment->setPlainText(QStringLiteral("cloudy"));
  frame->EMesLabNr->setText(QStringLiteral("L-7"));
  emit frame->EMesLabNr->textEdited(frame->EMesLabNr->text());
  // The edits did create an extension, so CancelEdit has something to take back.
  ASSERT_NE(Record->GetValueExtRead(temp), nullptr);
  frame->CancelEdit();
  const TMEMClass_MesValueExtension* ext = Record->GetValueExtRead(temp);
  // Whether the extension is removed or just emptied is left open; none of the three entries may
  // remain.
  EXPECT_TRUE(ext == nullptr || (ext->MesChar().isEmpty() && ext->MesComment().isEmpty() && ext->MesLabNr().isEmpty()));
  EXPECT_EQ(frame->EMesChar->currentIndex(), 0);
  EXPECT_TRUE(frame->EMesComment->toPlainText().isEmpty());
  EXPECT_TRUE(frame->EMesLabNr->text().isEmpty());
  // The record was already marked as changed before the edit and must stay so, or its other
  // changes could be lost.
  EXPECT_EQ(Record->RecordState(), trst_update);
}

TEST_F(MesValueExtensionDatabase, GermanDecimalCommaIsStoredWithAPoint) {
  // Switched before Show, so the frame both reads and shows numbers in the German way.
  SetFormatSettings(TFormatSettings::German());
  TGClass_MeasurementDataType* type = DataType(QStringLiteral("WQS"), false, false);
  const int ph = type->FIELDDEFS_DATTYPE_FindFieldIndex(QStringLiteral("PH"));
  Show(type, QStringLiteral("PH"));
  // The rule holds for all three number fields: limit, evidence and confidence.
  for (TQuarloEdit* edit : {frame->EMesSensib, frame->EMesEvid, frame->EMesConfid}) {
    edit->setText(QStringLiteral("1,5"));
    emit edit->textEdited(edit->text());
  }
  // Fetched only now, because the extension comes into being with the first edit.
  const TMEMClass_MesValueExtension* ext = Record->GetValueExtRead(ph);
  ASSERT_NE(ext, nullptr);
  EXPECT_EQ(ext->MesSensib(), QStringLiteral("1.5"));
  EXPECT_EQ(ext->MesEvidence(), QStringLiteral("1.5"));
  EXPECT_EQ(ext->MesConfidence(), QStringLiteral("1.5"));
  // Shown again with the German separator.
  Show(type, QStringLiteral("PH"));
  // The new frame turns the stored "1.5" back into "1,5", so the round trip does not change what
  // the user sees.
  EXPECT_EQ(frame->EMesSensib->text(), QStringLiteral("1,5"));
}

TEST_F(MesValueExtensionDatabase, EachFieldPostsItsCodeAndWritesItsProperty) {
  TGClass_MeasurementDataType* type = DataType(QStringLiteral("WQS"), false, true);
  const int ph = type->FIELDDEFS_DATTYPE_FindFieldIndex(QStringLiteral("PH"));
  Show(type, QStringLiteral("PH"));
  // Returns an action that runs later, when its case comes up. The control and the text are
  // therefore captured by value; references to the parameters would be dead by then.
  auto combo = [](TQuarloCBDropDownList* ACombo, const QString& AText) {
    return [ACombo, AText] {
      const int i = ACombo->findText(AText);
      // Rejects -1 for not found as well as 0, the empty entry. A failure leaves only this action;
      // the checks in the loop still run.
      ASSERT_GT(i, 0) << AText.toStdString();
      ACombo->setCurrentIndex(i);
      emit ACombo->activated(i);
    };
  };
  auto edit = [](TQuarloEdit* AEdit, const QString& AText) {
    return [AEdit, AText] {
      AEdit->setText(AText);
      emit AEdit->textEdited(AText);
    };
  };
  auto date = [](TQuarloCxDateEdit* AEdit) {
    return [AEdit] {
      // Any valid date would do: the cases with a date leave Stored empty, so only the presence of
      // a value is checked.
      AEdit->SetQuarloDate(45000);
      emit AEdit->UserChanged();
    };
  };
  struct TCase {
    const char* Control;
    std::function<void()> Action;
    // Index of the extension's property, through which the loop reads all fields alike as text.
    int Property;
    QString Stored;  // empty: any non-empty value
    qint64 Code;
  };
  // A method is stored by its number, so "Titration" gives "5", while laboratory and matrix are
  // stored by name. Only the qualifier has a code of its own.
  const std::vector<TCase> cases = {
      {"EMesChar", combo(frame->EMesChar, QStringLiteral(">")), MesExt::MesChar, QStringLiteral(">"),
       PCC_MesValueExtCharChange},
      {"EMesSensib", edit(frame->EMesSensib, QStringLiteral("0.25")), MesExt::MesSensib, QStringLiteral("0.25"),
       PCC_MesValueExtChange},
      {"EMesMethod", combo(frame->EMesMethod, QStringLiteral("Titration")), MesExt::MesMethod, QStringLiteral("5"),
       PCC_MesValueExtChange},
      {"EMesComment", [this] { frame->EMesComment->setPlainText(QStringLiteral("clear")); }, MesExt::MesComment,
       QStringLiteral("clear"), PCC_MesValueExtChange},
      {"EMesLabor", combo(frame->EMesLabor, QStringLiteral("Central lab")), MesExt::MesLaboratory,
       QStringLiteral("Central lab"), PCC_MesValueExtChange},
      {"EMesMatrix", combo(frame->EMesMatrix, QStringLiteral("Groundwater")), MesExt::MesMatrix,
       QStringLiteral("Groundwater"), PCC_MesValueExtChange},
      {"EMesExtract", edit(frame->EMesExtract, QStringLiteral("acid")), MesExt::MesExtraction, QStringLiteral("acid"),
       PCC_MesValueExtChange},
      {"EMesLabNr", edit(frame->EMesLabNr, QStringLiteral("L-1")), MesExt::MesLabNr, QStringLiteral("L-1"),
       PCC_MesValueExtChange},
      {"EMesEvid", edit(frame->EMesEvid, QStringLiteral("0.1")), MesExt::MesEvidence, QStringLiteral("0.1"),
       PCC_MesValueExtChange},
      {"EMesConfid", edit(frame->EMesConfid, QStringLiteral("2")), MesExt::MesConfidence, QStringLiteral("2"),
       PCC_MesValueExtChange},
      {"EMesSmpDate", date(frame->EMesSmpDate), MesExt::MesDate, QString(), PCC_MesValueExtChange},
      {"EMesSmpTime",
       [this] {
         // The time is set through the edit's own method and then reported as a user change; the
         // stored form is not compared.
         frame->EMesSmpTime->SetQuarloTime(QStringLiteral("10:30"));
         emit frame->EMesSmpTime->UserChanged();
       },
       MesExt::MesTime, QString(), PCC_MesValueExtChange},
      {"EMesPlausi", edit(frame->EMesPlausi, QStringLiteral("ok")), MesExt::MesPlausibility, QStringLiteral("ok"),
       PCC_MesValueExtChange},
      {"EMesPrep", edit(frame->EMesPrep, QStringLiteral("filtered")), MesExt::MesPreparation,
       QStringLiteral("filtered"), PCC_MesValueExtChange},
      {"EMesRelation", edit(frame->EMesRelation, QStringLiteral("dry")), MesExt::MesResultRelation,
       QStringLiteral("dry"), PCC_MesValueExtChange},
      {"EMesInterp", edit(frame->EMesInterp, QStringLiteral("normal")), MesExt::MesInterpretation,
       QStringLiteral("normal"), PCC_MesValueExtChange},
      {"EMesMature", date(frame->EMesMature), MesExt::MesMature, QString(), PCC_MesValueExtChange},
  };
  // All cases share one frame and one record, so the extension fills up from case to case, and
  // each control is checked only through its own property.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Control);
    // Checked before the action, since code can fill a disabled control too, and the case would
    // then prove too little.
    EXPECT_TRUE(frame->findChild<QWidget*>(QLatin1String(c.Control))->isEnabled());
    c.Action();
    // Exactly one code per action; the reading clears the list for the next case.
    EXPECT_EQ(Posted(), QList<qint64>{c.Code});
    // Read after the action: before the first case the record has no extension yet.
    const TMEMClass_MesValueExtension* ext = Record->GetValueExtRead(ph);
    ASSERT_NE(ext, nullptr);
    if (c.Stored.isEmpty())
      EXPECT_FALSE(ext->GetExtensionValue(c.Property).isEmpty());
    else
      EXPECT_EQ(ext->GetExtensionValue(c.Property), c.Stored);
  }
  // A laboratory time the edit does not take is not stored: the time before stays.
  const QString before = Record->GetValueExtRead(ph)->GetExtensionValue(MesExt::MesTime);
  // The time from the "10:30" case must be there, or keeping it would mean nothing.
  ASSERT_FALSE(before.isEmpty());
  // Not a time, so the change is dropped: no code goes out and the property keeps its former
  // value.
  frame->EMesSmpTime->setText(QStringLiteral("no time"));
  emit frame->EMesSmpTime->UserChanged();
  EXPECT_TRUE(Posted().isEmpty());
  EXPECT_EQ(Record->GetValueExtRead(ph)->GetExtensionValue(MesExt::MesTime), before);
}
