// The dictionaries the data types use and the user's data-type rights.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/EXT_INIT.h"
#include "base/StringList.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "measurements/MeasurementClasses.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_TableStructure.h"
#include "tables/TG_UserRights.h"

namespace {

class DescriptionDictionaries : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterMeasurementClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    ASSERT_TRUE(Dir.isValid());
    Folder = Dir.path() + QStringLiteral("/lib/");
    ASSERT_TRUE(QDir().mkpath(Folder));
  }
  void TearDown() override {
    SetSystemMeasurementDescription(nullptr);
    FreeSystemObjectTypeDefinitions();
  }
  static TGClass_MeasurementDataType* AddType(TGClass_MeasurementDescription& D, const char* ADesc,
                                              std::initializer_list<const char*> ADictionaries) {
    TGClass_MeasurementDataType* d = D.DataTypes()->AddDataType(QLatin1String(ADesc));
    TGClass_MeasurementParameterGroup* g = d->MeasurementParameterGroups()->AddGroup(QStringLiteral("G"));
    int n = 0;
    for (const char* dic : ADictionaries)
      g->ParamDefs()->AddField(QStringLiteral("F%1").arg(++n), QStringLiteral("C"), 10, 0)->SetField_Dic(
          QLatin1String(dic));
    return d;
  }
  void Put(const QString& APath) {
    QFile f(APath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  QTemporaryDir Dir;
  QString Folder;
};

TEST_F(DescriptionDictionaries, NeedAndListOfUsers) {
  auto d = TGClass_MeasurementDescription::CreateRoot();
  AddType(*d, "ABC", {"", "DIC1"});
  AddType(*d, "XYZ", {"DIC2"});
  EXPECT_FALSE(d->DICT_COMPLEX_NeedDictionary(QString())) << "an empty reference is no dictionary";
  EXPECT_TRUE(d->DICT_COMPLEX_NeedDictionary(QStringLiteral("DIC1")));
  EXPECT_FALSE(d->DICT_COMPLEX_NeedDictionary(QStringLiteral("DIC3")));
  TStringList users;
  d->DICT_COMPLEX_ListOfDatTypesUseDictionary(QStringLiteral("DIC2"), users);
  ASSERT_EQ(users.Count(), 1);
  EXPECT_EQ(static_cast<TGClass_MeasurementDataType*>(users.Objects(0))->Descriptor(), QStringLiteral("XYZ"));
  d->DICT_ChangeDictionaryItemDescriptor(QStringLiteral("DIC2"), QStringLiteral("NEW"));
  EXPECT_TRUE(d->DICT_COMPLEX_NeedDictionary(QStringLiteral("NEW")));
  EXPECT_FALSE(d->DICT_COMPLEX_NeedDictionary(QStringLiteral("DIC2")));
}

TEST_F(DescriptionDictionaries, UnusedDictionariesAreRemovedOnlyInsideTheFolderAndWhenNothingNeedsThem) {
  auto system = TGClass_MeasurementDescription::CreateRoot();
  AddType(*system, "ABC", {"SYSDIC"});
  SetSystemMeasurementDescription(system.get());
  TGClass_ObjectTypeDefinitions* types = CreateSystemObjectTypeDefinitions();
  TGClass_TableStructure* s = types->AddCoreTableStructure(QStringLiteral("T"));
  s->FieldDefs()->AddField(QStringLiteral("F"), QStringLiteral("C"), 10, 0)->SetField_Dic(QStringLiteral("OTDIC"));
  types->ObjectTypes()->AddObjectType(QStringLiteral("OT"))->SetCoreTableDescriptors({QStringLiteral("T")});
  for (const char* name : {"SYSDIC.QSD", "OTDIC.QSD", "FREE.QSD"}) Put(Folder + QLatin1String(name));
  Put(Dir.path() + QStringLiteral("/OUT.QSD"));

  EXPECT_EQ(system->DICT_COMPLEX_RemoveUnusedDictionaries(Folder, {}), 0);
  const int removed = system->DICT_COMPLEX_RemoveUnusedDictionaries(
      Folder, {QStringLiteral("SYSDIC"), QStringLiteral("OTDIC"), QStringLiteral("FREE"), QStringLiteral("../OUT")});
  EXPECT_EQ(removed, 1);
  EXPECT_TRUE(QFile::exists(Folder + QStringLiteral("SYSDIC.QSD"))) << "a system data type needs it";
  EXPECT_TRUE(QFile::exists(Folder + QStringLiteral("OTDIC.QSD"))) << "an object type needs it";
  EXPECT_FALSE(QFile::exists(Folder + QStringLiteral("FREE.QSD")));
  EXPECT_TRUE(QFile::exists(Dir.path() + QStringLiteral("/OUT.QSD"))) << "never a file outside the folder";
}

TEST_F(DescriptionDictionaries, TheRegistrationAsksTheSystemDescription) {
  auto registration = TGClass_DictionaryRegistration::CreateRoot();
  InstallMeasurementDictionaryUsedEvent(*registration);
  TGClass_DictionaryRegistrationItem* item = AddItemOf<TGClass_DictionaryRegistrationItem>(
      registration->RegistrationItems());
  item->SetDescriptor(QStringLiteral("DIC1"));
  EXPECT_FALSE(registration->OnGLOBAL_MeasurementDescription_DictionaryUsed(item)) << "no system description";
  auto system = TGClass_MeasurementDescription::CreateRoot();
  AddType(*system, "ABC", {"DIC1"});
  SetSystemMeasurementDescription(system.get());
  EXPECT_TRUE(registration->OnGLOBAL_MeasurementDescription_DictionaryUsed(item));
  EXPECT_FALSE(system->DICT_DictionaryUsed(*item, true)) << "without the data types nothing uses it";
}

TEST_F(DescriptionDictionaries, DataTypeRightsChangeWhatTheDataTypeAnswersNeverItsStoredOptions) {
  struct TCase {
    const char* Val;
    quint32 Stored;
    bool Hidden, ReadOnly;
  };
  const TCase cases[] = {
      {"ABC=768", 0, true, true},       {"ABC=256", 0, true, false},     {"ABC=0", 0x300, false, false},
      {"ABC768", 0x100, true, false},   {"=768", 0, false, false},       {"ABC=x", 0, false, false},
      {"NONE=768", 0, false, false},
  };
  for (const TCase& c : cases) {
    auto d = TGClass_MeasurementDescription::CreateRoot();
    TGClass_MeasurementDataType* abc = AddType(*d, "ABC", {});
    abc->SetOptions(c.Stored | 0x11);
    const QByteArray before = d->SaveQuarloClassToBytes();
    auto rights = TGClass_UserRights::CreateRoot();
    rights->AddRight(1, QStringLiteral("ABC=768"));  // not a data type right
    rights->AddRight(2, QLatin1String(c.Val));
    d->USERRIGHTS_SetDataTypeOptions(rights.get());
    EXPECT_EQ(abc->Option_Hidden(), c.Hidden) << c.Val;
    EXPECT_EQ(abc->Option_ReadOnly(), c.ReadOnly) << c.Val;
    EXPECT_TRUE(abc->Option_ListCompare()) << c.Val;
    EXPECT_EQ(abc->Options(), c.Stored | 0x11) << c.Val;
    EXPECT_EQ(d->SaveQuarloClassToBytes(), before) << c.Val << ": the rights never reach a stored description";
  }
  // A later right for the same data type wins; a copy does not carry the rights.
  auto d = TGClass_MeasurementDescription::CreateRoot();
  TGClass_MeasurementDataType* abc = AddType(*d, "ABC", {});
  auto rights = TGClass_UserRights::CreateRoot();
  rights->AddRight(2, QStringLiteral("ABC=768"));
  rights->AddRight(2, QStringLiteral("ABC=512"));
  d->USERRIGHTS_SetDataTypeOptions(rights.get());
  EXPECT_FALSE(abc->Option_Hidden());
  EXPECT_TRUE(abc->Option_ReadOnly());
  auto copy = TGClass_MeasurementDataType::CreateRoot();
  copy->AssignClass(abc);
  EXPECT_FALSE(copy->Option_ReadOnly()) << "another copy keeps what is stored";
  d->USERRIGHTS_SetDataTypeOptions(nullptr);
}

}  // namespace
