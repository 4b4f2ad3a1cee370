#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/StringList.h"
#include "objectmodel/FormTestClasses.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.XML.h"
#include "platform/Registry.h"
#include "support/TestSupport.h"

using namespace formtest;

namespace {

class ObjectRoutines : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterFormClasses();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
  }
};

// The class stream kept as a binary settings value.
TEST_F(ObjectRoutines, ClassStreamInTheSettingsStore) {
  auto e = TGClass_FormEntry::CreateRoot();
  e->SetPVWord32(1, 42);
  e->SetPVString(3, QStringLiteral("stored"));
  e->SaveQuarloClassToStreamRegistry(QStringLiteral("Forms"), QStringLiteral("Sec"), QStringLiteral("Entry"));
  QByteArray raw;
  EXPECT_EQ(RegReadBinaryStream(QStringLiteral("Forms"), QStringLiteral("Sec"), QStringLiteral("Entry"), raw),
            e->SaveQuarloClassToBytes().size());
  EXPECT_EQ(raw, e->SaveQuarloClassToBytes());

  auto back = TGClass_FormEntry::CreateRoot();
  EXPECT_TRUE(back->LoadQuarloClassFromStreamRegistry(QStringLiteral("Forms"), QStringLiteral("Sec"),
                                                      QStringLiteral("Entry")));
  EXPECT_EQ(back->GetPVWord32(1), 42u);
  EXPECT_EQ(back->GetPVString(3), QStringLiteral("stored"));

  // Missing or empty: false and the object unchanged; damaged: the error passes.
  RegWriteBinaryStream(QStringLiteral("Forms"), QStringLiteral("Sec"), QStringLiteral("Empty"), QByteArray());
  RegWriteBinaryStream(QStringLiteral("Forms"), QStringLiteral("Sec"), QStringLiteral("Bad"), QByteArray("xyz"));
  for (const char* ident : {"Missing", "Empty"}) {
    EXPECT_FALSE(back->LoadQuarloClassFromStreamRegistry(QStringLiteral("Forms"), QStringLiteral("Sec"),
                                                         QString::fromLatin1(ident)))
        << ident;
    EXPECT_EQ(back->GetPVWord32(1), 42u) << ident;
  }
  EXPECT_THROW(back->LoadQuarloClassFromStreamRegistry(QStringLiteral("Forms"), QStringLiteral("Sec"),
                                                       QStringLiteral("Bad")),
               EQuarloError);
}

TEST_F(ObjectRoutines, ClassXMLFromAByteArrayVariant) {
  auto e = TGClass_FormEntry::CreateRoot();
  e->SetPVWord32(1, 9);
  auto back = TGClass_FormEntry::CreateRoot();
  back->LoadFromClassXMLVariant(TVariant::FromByteArray(SaveToClassXMLBytes(*e)));
  EXPECT_EQ(back->GetPVWord32(1), 9u);
  EXPECT_THROW(back->LoadFromClassXMLVariant(TVariant("<QuarloClass/>")), EVariantError);
  EXPECT_EQ(ErrorOf([&] { back->LoadFromClassXMLVariant(TVariant::FromByteArray("<QuarloClass>")); }), 1631);
  EXPECT_EQ(back->GetPVWord32(1), 9u);
}

TEST_F(ObjectRoutines, DebugXMLWritesIntoTheTemporaryFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray oldTmp = qgetenv("TMPDIR");
  qputenv("TMPDIR", dir.path().toUtf8());
  auto e = TGClass_FormEntry::CreateRoot();
  e->SetPVWord32(1, 5);
  const QString plain = e->DebugXML(QString());
  const QString suffixed = e->DebugXML(QStringLiteral("_a/../b"));
  // A link planted under the name is not written through.
  const QString target = dir.filePath(QStringLiteral("elsewhere.txt"));
  ASSERT_TRUE(QFile::link(target, dir.filePath(QStringLiteral("TGClass_FormEntryL.XML"))));
  const quint16 linked = ErrorOf([&] { e->DebugXML(QStringLiteral("L")); });
  if (oldTmp.isNull())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", oldTmp);

  EXPECT_EQ(plain, dir.filePath(QStringLiteral("TGClass_FormEntry.XML")));
  EXPECT_EQ(suffixed, dir.filePath(QStringLiteral("TGClass_FormEntry_a_.._b.XML")));
  QFile f(plain);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), SaveToClassXMLBytes(*e));
  EXPECT_TRUE(QFile::exists(suffixed));
  EXPECT_EQ(linked, 1686);
  EXPECT_FALSE(QFile::exists(target));
}

class TGClass_Listed : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Listed, TG_Quarlo)
 public:
  void InitProperties() override {
    InitProperty<TG_PropertyString>(1);
    InitProperty<TG_PropertyWord32>(2);
    InitProperty<TG_PropertyString>(3);
  }
  QString GetUserClassName() override { return GetPVString(1); }
};

TEST_F(ObjectRoutines, CollectionItemNamesAndObjects) {
  RegisterQuarloClass(TGClass_QuarloCollection::StaticClass(), 883);
  auto coll = TGClass_QuarloCollection::CreateRoot();
  struct Row {
    const char* name;
    quint32 options;
    const char* desc;
  } rows[] = {{"a", 0b100, "x"}, {"b", 0b010, "y"}, {"c", 0b110, "z"}};
  QList<TG_Quarlo*> items;
  for (const Row& r : rows) {
    TG_Quarlo* q = coll->AddClassToCollection(TGClass_Listed::StaticClass());
    q->SetPVString(1, QString::fromLatin1(r.name));
    q->SetPVWord32(2, r.options);
    q->SetPVString(3, QString::fromLatin1(r.desc));
    items.append(q);
  }
  auto listed = [&](int desc, int check, int bit) {
    TStringList list;
    list.Add(QStringLiteral("kept"));
    coll->GetCollectionItemNamesAndObjects(list, desc, check, bit);
    QStringList out;
    for (int i = 1; i < list.Count(); ++i) {
      out.append(list[i]);
      EXPECT_EQ(list.Objects(i), static_cast<void*>(items[list[i].left(1).toLatin1()[0] - 'a']));
    }
    EXPECT_EQ(list[0], QStringLiteral("kept"));  // appended, not cleared
    return out;
  };
  EXPECT_EQ(listed(-1, -1, 0), QStringList({"a", "b", "c"}));
  EXPECT_EQ(listed(3, -1, 0), QStringList({"a [x]", "b [y]", "c [z]"}));
  EXPECT_EQ(listed(-1, 2, 2), QStringList({"a", "c"}));
  EXPECT_EQ(listed(3, 2, 1), QStringList({"b [y]", "c [z]"}));
  EXPECT_EQ(listed(-1, 2, 0), QStringList());
}

}  // namespace
