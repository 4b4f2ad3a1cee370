// Record values and the measurement value extension: lines, typed values, texts and the
// persistent forms.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "base/StoredDates.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_RecordValues.h"

namespace {
// Checks the values a record holds at run time, the extension a measured value can carry, and the
// storable form of both. An extension keeps its entries as lines of number and text, and typed
// getters and setters translate between these texts and numbers or dates. The container looks
// values up by field index, adds missing ones on request and copies extensions along with their
// values. For storage, the run-time extension is copied into its storable counterpart, written to
// bytes, loaded and copied back, so a loss at one of these steps shows up in the final comparison.
class RecordValues : public ::testing::Test {
 protected:
  // Runs before each test. The language is fixed to English because texts such as "validated" are
  // compared literally.
  void SetUp() override {
    RegisterTableClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
  }
};
}  // namespace

TEST_F(RecordValues, ExtensionLinesAndHasData) {
  TMEMClass_MesValueExtension ext;
  // An empty text for a number without a line leaves the line "7=", which reads back as empty and
  // does not count as data.
  ext.SetExtensionValue(7, QString());
  EXPECT_EQ(ext.Lines(), QStringList{"7="});
  EXPECT_TRUE(ext.GetExtensionValue(7).isEmpty());
  EXPECT_FALSE(ext.HasData());
  ext.SetExtensionValue(7, QStringLiteral("x"));
  ext.SetExtensionValue(17, QStringLiteral("y"));
  EXPECT_EQ(ext.Lines(), (QStringList{"7=x", "17=y"}));  // 7 does not match 17
  // For a line that already has a text, an empty one removes the whole line.
  ext.SetExtensionValue(7, QString());
  EXPECT_EQ(ext.Lines(), QStringList{"17=y"});

  // What counts as data depends on the entry: a method must be above 0, while a quality flag of -1
  // counts and only 0 does not. A date that cannot exist, such as 31.02.2020, counts as nothing
  // even though its text is stored.
  struct Case {
    const char* What;
    std::function<void(TMEMClass_MesValueExtension&)> Set;
    bool Want;
  } cases[] = {
      {"method 0", [](auto& e) { e.SetMesMethod(0); }, false},
      {"method 3", [](auto& e) { e.SetMesMethod(3); }, true},
      {"method -1", [](auto& e) { e.SetMesMethod(-1); }, false},
      {"quality flag -1", [](auto& e) { e.SetQualiFlag(-1); }, true},
      {"quality flag 0", [](auto& e) { e.SetQualiFlag(0); }, false},
      {"comment", [](auto& e) { e.SetMesComment(QStringLiteral("c")); }, true},
      {"quality user", [](auto& e) { e.SetQualiUser(QStringLiteral("u")); }, true},
      {"lab date", [](auto& e) { e.SetMesDate(45000); }, true},
      {"impossible due date", [](auto& e) { e.SetExtensionValue(MesExt::MesMature, QStringLiteral("31.02.2020")); }, false},
      {"edit stamp", [](auto& e) { e.SetEditDate(45000.5); }, true},
  };
  for (const Case& c : cases) {
    TMEMClass_MesValueExtension e;
    c.Set(e);
    EXPECT_EQ(e.HasData(), c.Want) << c.What;
  }
}

TEST_F(RecordValues, TypedValuesTextsAndHash) {
  TMEMClass_MesValueExtension ext;
  // Blanks around a number are ignored on reading. A text that is no whole number, such as "1.5"
  // below, reads as 0.
  ext.SetExtensionValue(MesExt::MesMethod, QStringLiteral(" 12 "));
  EXPECT_EQ(ext.MesMethod(), 12);
  ext.SetExtensionValue(MesExt::QualiFlag, QStringLiteral("1.5"));
  EXPECT_EQ(ext.QualiFlag(), 0);
  ext.SetMesDate(45000);
  EXPECT_EQ(ext.GetExtensionValue(MesExt::MesDate), DateToStoredText(45000));
  EXPECT_EQ(ext.MesDate(), 45000);
  // The fraction is the time of day: .25 is a quarter of 24 hours, so 06:00. Unlike the lab date,
  // a stamp is stored with its time down to milliseconds.
  ext.SetCreateDate(45000.25);
  EXPECT_EQ(ext.GetExtensionValue(MesExt::CreateDate), QStringLiteral("15.03.2023 06:00:00:000"));
  EXPECT_DOUBLE_EQ(ext.CreateDate(), 45000.25);
  ext.SetExtensionValue(MesExt::EditDate, QStringLiteral("40.40.2020 99:00:00:000"));
  EXPECT_ANY_THROW(ext.EditDate());  // an impossible stored stamp is an error, as for a record

  // The condition is stored as a text and looked up by its number. Values outside the known ones,
  // letters and an empty text give an empty result, not an error.
  struct Case {
    const char* Cond;
    const char* Want;
  } conds[] = {{"3", "validated"}, {"1", "created"}, {"5", "invoiced"}, {"6", ""}, {"x", ""}, {"", ""}};
  for (const Case& c : conds) {
    TMEMClass_MesValueExtension e;
    e.SetMesCond(QString::fromLatin1(c.Cond));
    EXPECT_EQ(e.MesCondText(), QString::fromLatin1(c.Want)) << c.Cond;
  }

  TMEMClass_MesValueExtension a;
  a.SetMesComment(QStringLiteral("abc"));
  EXPECT_EQ(a.GetExtMesValText(), QStringLiteral("MESCOMMENT: abc"));
  TMEMClass_MesValueExtension b;
  b.SetMesSensib(QStringLiteral("0.05"));
  b.SetMesChar(QStringLiteral("<"));
  EXPECT_TRUE(b.HasBelowChar());
  EXPECT_EQ(b.GetExtMesValText(), QStringLiteral("MESCHAR: <\r\nMESSENSIB: 0.05"));  // table order
  // The same entries as b, set in the opposite order. Equal hash codes show that the order of
  // setting does not count.
  TMEMClass_MesValueExtension c;
  c.SetMesChar(QStringLiteral("<"));
  c.SetMesSensib(QStringLiteral("0.05"));
  EXPECT_EQ(c.HashCode(), b.HashCode());
  EXPECT_NE(a.HashCode(), b.HashCode());
}

TEST_F(RecordValues, RunTimeValuesOwnAndCopyTheirExtensions) {
  TMEMClass_RecordValues values;
  TMEMClass_RecordValue* v = values.RecordValueNeeded(4);
  // Asking again for an index returns the value already there and adds no second one.
  EXPECT_EQ(values.RecordValueNeeded(4), v);
  v->Value = QStringLiteral("1.5");
  v->MesValueExtensionNeed()->SetMesChar(QStringLiteral("<"));
  // Appending does not look for an existing index, so duplicates are possible.
  values.AppendRecordValue()->FieldIndex = 4;  // a second value of the same index
  // The values lie in one block that may move when a value is added: the lookup answers
  // the first value of the index, found anew.
  v = values.GetRecordValue(4);
  ASSERT_EQ(v, values.At(0));
  EXPECT_EQ(v->Value, QStringLiteral("1.5"));
  EXPECT_EQ(values.GetRecordValue(9), nullptr);

  TMEMClass_RecordValues copy;
  // Gives the target a value of its own, which the assignment must replace: the count afterwards
  // is 2, not 3.
  copy.RecordValueNeeded(1);
  copy.AssignClass(values);
  ASSERT_EQ(copy.Count(), 2);
  ASSERT_NE(copy.At(0)->MesValExt(), nullptr);
  // The copy has an extension of its own. Shared pointers would let a change in one container
  // reach the other.
  EXPECT_NE(copy.At(0)->MesValExt(), v->MesValExt());
  EXPECT_EQ(copy.At(0)->MesValExt()->MesChar(), QStringLiteral("<"));

  TMEMClass_RecordValue plain;
  // Assigning a value without an extension must also drop the one the target had, or old
  // measurement data would stay on a plain value.
  copy.At(0)->AssignClass(plain);
  EXPECT_EQ(copy.At(0)->MesValExt(), nullptr);
  // Removes one value per call, so the second one with index 4 is still there.
  values.RemoveRecordValue(4);
  EXPECT_EQ(values.Count(), 1);
  EXPECT_EQ(values.At(0)->FieldIndex, 4);

  // With room reserved, added values do not move the ones before them.
  TMEMClass_RecordValues reserved;
  reserved.Reserve(5);
  TMEMClass_RecordValue* first = reserved.AppendRecordValue();
  for (int k = 1; k < 5; ++k) reserved.AppendRecordValue()->FieldIndex = quint16(k);
  EXPECT_EQ(reserved.List()[0], first);
  EXPECT_EQ(reserved.List()[4], reserved.At(4));
  EXPECT_EQ(reserved.List().size(), 5);
  // Access by position is checked and throws one past the end, whereas the lookup by field index
  // answers null for an unknown index.
  EXPECT_THROW(reserved.At(5), std::out_of_range);
}

TEST_F(RecordValues, PersistentFormsCarryAllValues) {
  TMEMClass_MesValueExtension mem;
  mem.SetMesChar(QStringLiteral("<"));
  mem.SetMesSensib(QStringLiteral("0.05"));
  mem.SetMesMethod(12);
  mem.SetMesDate(45000);
  mem.SetQualiDate(45000.75);
  // The letter outside ASCII shows whether the text encoding survives saving and loading.
  mem.SetQualiUser(QStringLiteral("Ärger"));

  auto values = TGClass_RecordValues::CreateRoot();
  values->AddValue(0, QStringLiteral("plain"));
  // The largest index that fits into 16 bits, to show that it is not cut or read as negative.
  TGClass_RecordValue* measured = values->AddValue(65535, QStringLiteral("0.04"));
  EXPECT_EQ(values->Value(0)->MesValExt(), nullptr);
  measured->MesValueExtensionNeed()->AssignMEM2ClassItems(mem);
  EXPECT_EQ(measured->MesValExt()->GetPVInt32(MesExt::MesMethod), 12);
  EXPECT_DOUBLE_EQ(measured->MesValExt()->GetPVTDateTime(MesExt::QualiDate), 45000.75);

  const QByteArray bytes = values->SaveQuarloClassToBytes();
  auto loaded = TGClass_RecordValues::CreateRoot();
  // Stops the test on failure, because the lines below use the loaded values through pointers.
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(bytes));
  ASSERT_EQ(loaded->Count(), 2);
  EXPECT_EQ(loaded->Value(0)->MesValExt(), nullptr);
  EXPECT_EQ(loaded->Value(1)->FieldIndex(), 65535);
  ASSERT_NE(loaded->Value(1)->MesValExt(), nullptr);  // a stored extension survives the load
  // Saving the loaded object again must give the same bytes, so nothing was lost, added or
  // reordered.
  EXPECT_EQ(loaded->SaveQuarloClassToBytes(), bytes);

  TMEMClass_MesValueExtension back;
  loaded->Value(1)->MesValExt()->AssignClass2MEMItems(back);
  for (int n : {int(MesExt::MesChar), int(MesExt::MesSensib), int(MesExt::MesDate), int(MesExt::QualiDate),
                int(MesExt::QualiUser)})
    EXPECT_EQ(back.GetExtensionValue(n), mem.GetExtensionValue(n)) << n;
  EXPECT_EQ(back.MesMethod(), 12);
  // An entry that was never set must come back empty after both conversions.
  EXPECT_TRUE(back.GetExtensionValue(MesExt::MesComment).isEmpty());

  loaded->Value(1)->MesValueExtensionClear();
  EXPECT_EQ(loaded->Value(1)->MesValExt(), nullptr);
}
