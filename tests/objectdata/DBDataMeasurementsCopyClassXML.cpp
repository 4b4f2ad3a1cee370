// An object kept as class XML text in a field of loaded measurement records: it loads from
// the first record's field; a damaged text raises 1631 and leaves the object as it was.
#include <gtest/gtest.h>

#include "base/EXT_EXC.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_DBData_DataType.h"
#include "objectmodel/Quarlo.XML.h"
#include "tables/TG_MesValueExtension.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {
// Provides a data type holder without a database and the XML text of an extension object with two
// known values. Tests put texts into field 8 and have QuarloClassNeeded load them.
class ClassXMLField : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectDataClasses();
    Holder = TGClass_DBData_DataType::CreateRuntime();
    auto source = TGClass_MesValueExtension::CreateRoot();
    source->SetMesLaboratory(QStringLiteral("Labor Süd"));
    source->SetQualiFlag(3);
    // The text contains the flag as the attribute value "3", which the test of damaged texts
    // replaces.
    Stored = SaveToClassXMLString(*source);
  }
  // Appends one record for each text and marks the table as loaded. Existing records stay, so a
  // test that fills again must clear first.
  void Fill(const QStringList& AFirstFields) {
    for (const QString& text : AFirstFields) Holder->LoadedDataTypeTable()->AppendRecord()->SetValue(8, text);
    Holder->StateLoaded = true;
  }
  TQuarloPtr<TGClass_DBData_DataType> Holder;
  QString Stored;
};
}  // namespace

TEST_F(ClassXMLField, TheFirstRecordsFieldLoadsTheObject) {
  // The second record holds no XML, so reading it would raise an error instead of passing
  // unnoticed.
  Fill({Stored, QStringLiteral("not read")});
  auto target = TGClass_MesValueExtension::CreateRoot();
  EXPECT_TRUE(Holder->QuarloClassNeeded(*target, 8));
  EXPECT_EQ(target->MesLaboratory(), QStringLiteral("Labor Süd"));
  EXPECT_EQ(target->QualiFlag(), 3);
}

TEST_F(ClassXMLField, NothingLoadedOrAnEmptyFieldLoadsNothing) {
  auto target = TGClass_MesValueExtension::CreateRoot();
  // The record is there but StateLoaded is not set, so the flag alone decides the first check.
  Holder->LoadedDataTypeTable()->AppendRecord()->SetValue(8, Stored);
  EXPECT_FALSE(Holder->QuarloClassNeeded(*target, 8)) << "not loaded";
  Holder->StateLoaded = true;
  EXPECT_FALSE(Holder->QuarloClassNeeded(*target, 9)) << "an empty field";
  Holder->LoadedDataTypeTable()->ClearRecords();
  EXPECT_FALSE(Holder->QuarloClassNeeded(*target, 8)) << "no record";
  EXPECT_TRUE(target->MesLaboratory().isEmpty());
}

TEST_F(ClassXMLField, ADamagedTextRaisesAndLeavesTheObjectAsItWas) {
  QString deep;
  for (int i = 0; i < 3000; ++i) deep += QStringLiteral("<X>");
  QString badNumber = Stored;
  badNumber.replace(QStringLiteral("\"3\""), QStringLiteral("\"drei\""));
  // Guards the replacement: if "3" were not found, the text would stay valid and the case would
  // test nothing.
  ASSERT_NE(badNumber, Stored);
  const QList<std::pair<const char*, QString>> cases{
      {"no XML", QStringLiteral("SELECT * FROM QUARLO_MES_MESREG")},
      {"cut off", Stored.left(Stored.size() / 2)},
      {"nested too deep", QStringLiteral("<QuarloClass Version=\"1.0\">") + deep},
      {"a number that is none", badNumber},
      {"another class's document", QStringLiteral("<QuarloClass Version=\"1.0\"><StringResourceEntry P01WL=\"1\"/></QuarloClass>")},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    // Only the first record is read, so without clearing every case would load the text of the
    // first one.
    Holder->LoadedDataTypeTable()->ClearRecords();
    Fill({text});
    auto target = TGClass_MesValueExtension::CreateRoot();
    target->SetMesLaboratory(QStringLiteral("before"));
    // The whole object is compared as bytes, so a partial load shows as well. In the case of the
    // bad number the laboratory is readable and would replace "before" if values were set while
    // reading.
    const QByteArray before = SaveToClassXMLBytes(*target);
    try {
      Holder->QuarloClassNeeded(*target, 8);
      ADD_FAILURE() << "no error";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), 1631);
    }
    EXPECT_EQ(SaveToClassXMLBytes(*target), before);
  }
}
