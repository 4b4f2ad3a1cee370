// The choice lists of a value event's property frames: the data types of the frame's
// database, the fields of the chosen data type, and the codes of the chosen field's
// dictionary with the line of the event's value.
#include <gtest/gtest.h>

#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "graphics/dataseq/GraphicDataSeqClasses.h"
#include "graphics/dataseq/TG_RegressionSettings.h"
#include "graphics/elements/Quarlo.GraphicElementInterfaces.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_InvTypes.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/TG_StringResources.h"
#include "project/ProjectClasses.h"
#include "project/TG_Database.h"
#include "support/TestSupport.h"
#include "tables/TG_FieldDefs.h"

namespace {

// An object frame that answers a database of its own and owns the events.
class TEventTestFrame : public TG_Quarlo, public IQuarloObjectFrame {
  QUARLO_CLASS(TEventTestFrame, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Events, TGClass_RegressionMesValueEvents))
 public:
  TG_Quarlo* GetDATA_Database() override { return Database; }
  // Not owned: tests point it at the fixture's Database, and it stays null until they do. The
  // fixture declares Database before Frame, so the frame is destroyed first and never holds a
  // pointer to a database that is already gone.
  TG_Quarlo* Database = nullptr;

 protected:
  TEventTestFrame() = default;
};

// Builds the whole chain from event value to dictionary code: event, frame, database, data type
// GW, field STATE, dictionary STATES. The frame is not linked to the database here, so a test that
// needs the chain has to set Frame->Database itself.
class RegressionEventChoices : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterProjectClasses();
    RegisterGraphicDataSeqClasses();
    Database = TGClass_Database::CreateRoot();
    // A data type GW with the fields LEVEL and STATE; STATE takes its codes from STATES.
    TGClass_MeasurementDataType* type = Database->MeasurementDescription()->DataTypes()->AddDataType(QStringLiteral("GW"));
    type->SetDataTypeName(QStringLiteral("Groundwater"));
    Database->MeasurementDescription()->InvTypes()->AddInvType(QStringLiteral("WELL"), mprt_FilReg)->AddDataType(
        QStringLiteral("GW"));
    TGClass_MeasurementParameterGroup* group = type->MeasurementParameterGroups()->AddGroup(QStringLiteral("G"));
    group->ParamDefs()->AddField(QStringLiteral("LEVEL"), QStringLiteral("N"), 10, 2)->SetField_Grp(QStringLiteral("G"));
    TGClass_FieldDef* state = group->ParamDefs()->AddTextFieldDef(QStringLiteral("STATE"), 10);
    state->SetField_Grp(QStringLiteral("G"));
    state->SetField_Dic(QStringLiteral("STATES"));
    // The registration root is reached through free functions and not through the fixture, so it
    // outlives a test unless TearDown frees it.
    TGClass_DictionaryRegistration* registration = CreateDictionaryRegistrationRoot();
    TGClass_DictionaryRegistrationItem* item =
        registration->AddRegistrationItem(QStringLiteral("STATES"), QStringLiteral("States"), QStringLiteral(","), 0, 1);
    TGClass_Dictionary* dictionary = registration->AddLoadedDictionaryFor(*item);
    // The order matters, since a code's position is the index the tests expect: DRY is 0, wet is 1
    // and WET is 2. The last two differ in case alone, which makes the choice between equal codes
    // visible.
    for (const auto& [code, text] : {std::pair{"DRY", "dry"}, std::pair{"wet", "wet"}, std::pair{"WET", "wet again"}}) {
      TGClass_DictionaryCode* c = AddItemOf<TGClass_DictionaryCode>(dictionary->Codes());
      c->SetCode(QLatin1String(code));
      c->SetDefaultLong(QLatin1String(text));
    }
    Frame = TEventTestFrame::CreateRoot();
    Event = Frame->Events()->AddEvent();
    // The value "Wet" is spelled like neither wet nor WET, so a match can come from a comparison
    // without regard to case and from nothing else.
    Action = Event->EventFieldActions()->AddAction(QStringLiteral("STATE"), QStringLiteral("Wet"));
  }
  void TearDown() override { FreeDictionaryRegistrationRoot(); }

  TQuarloPtr<TGClass_Database> Database;
  TQuarloPtr<TEventTestFrame> Frame;
  TGClass_RegressionMesValueEvent* Event = nullptr;
  TGClass_EventFieldAction* Action = nullptr;
};

TEST_F(RegressionEventChoices, WithoutADatabaseTheListsStayOrEmptyAndTheCodesAnswerFalse) {
  // Both lists start with an entry to tell the two methods apart: without a database
  // GetPossibleDataTypes leaves the caller's list as it is, while GetPossibleDestFieldNames clears
  // it first.
  QStringList types{QStringLiteral("kept")};
  Event->GetPossibleDataTypes(types);
  EXPECT_EQ(types, QStringList{QStringLiteral("kept")});
  QStringList fields{QStringLiteral("emptied")};
  Action->GetPossibleDestFieldNames(fields);
  EXPECT_TRUE(fields.isEmpty());
  TStringList codes;
  // Starts at a value that is not an answer, so the -1 below must have been written by the call
  // even though it returns false.
  qint32 index = 7;
  EXPECT_FALSE(Action->GetPossibleEventCodes(codes, index));
  EXPECT_EQ(index, -1);
}

TEST_F(RegressionEventChoices, TheDatabaseGivesDataTypesFieldsAndTheLastEqualCode) {
  Frame->Database = Database.get();
  QStringList types;
  Event->GetPossibleDataTypes(types);
  EXPECT_TRUE(types.join(u'|').contains(QLatin1String("Groundwater"))) << types.join(u'|').toStdString();

  QStringList fields;
  Action->GetPossibleDestFieldNames(fields);
  EXPECT_TRUE(fields.isEmpty()) << "no data type chosen yet";
  // The field list depends on the data type stored in the event, not on the action alone: the same
  // call answers an empty list before this line and the fields of GW after it.
  Event->SetEventDestDataType(QStringLiteral("GW"));
  Action->GetPossibleDestFieldNames(fields);
  EXPECT_TRUE(fields.contains(QStringLiteral("LEVEL")) && fields.contains(QStringLiteral("STATE")))
      << fields.join(u'|').toStdString();

  TStringList codes;
  qint32 index = -5;
  ASSERT_TRUE(Action->GetPossibleEventCodes(codes, index));
  ASSERT_EQ(codes.Count(), 3);
  EXPECT_EQ(codes[0], QStringLiteral("dry"));
  // The list shows the long text while the attached object is the dictionary code itself. A caller
  // gets from the visible "dry" to the stored "DRY" through this cast, so the objects have to stay
  // TGClass_DictionaryCode.
  EXPECT_EQ(static_cast<TGClass_DictionaryCode*>(codes.Objects(0))->Code(), QStringLiteral("DRY"));
  EXPECT_EQ(index, 2) << "\"Wet\" equals both wet codes without regard to case; the later one wins";
}

TEST_F(RegressionEventChoices, EachMissingLinkAnswersFalse) {
  Frame->Database = Database.get();
  Event->SetEventDestDataType(QStringLiteral("GW"));
  struct TCase {
    const char* Name;
    const char* Field;
    const char* DataType;
  };
  // The cases break the chain at successive links: no field name, a data type the database lacks,
  // a field the type lacks, and LEVEL, which exists but was given no dictionary in SetUp.
  for (const TCase& c : {TCase{"no field", "", "GW"}, TCase{"unknown data type", "STATE", "NONE"},
                         TCase{"unknown field", "DEPTH", "GW"}, TCase{"field without dictionary", "LEVEL", "GW"}}) {
    SCOPED_TRACE(c.Name);
    // Field and data type are both set in every round, so nothing of the previous case remains.
    // Without that, the unknown type NONE would still be in force for the DEPTH case and hide the
    // link it is meant to test.
    Action->SetEventDestField(QLatin1String(c.Field));
    Event->SetEventDestDataType(QLatin1String(c.DataType));
    TStringList codes;
    // A stale entry shows that the list is emptied on failure too; a caller never sees the codes
    // of a field chosen earlier.
    codes.Add(QStringLiteral("old"));
    qint32 index = 3;
    EXPECT_FALSE(Action->GetPossibleEventCodes(codes, index));
    EXPECT_EQ(index, -1);
    EXPECT_EQ(codes.Count(), 0);
  }
}

}  // namespace
