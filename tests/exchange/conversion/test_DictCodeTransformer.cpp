// The dictionary code transformers: the look-ups of a transformer and its dictionaries, the
// case rules, the ";" code lists and the transformers of further tables.
#include <gtest/gtest.h>

#include "exchange/conversion/ConversionClasses.h"
#include "exchange/conversion/TG_DictCodeTransformer.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

// Checks how codes are translated by a transformer that asks its dictionaries in the order they
// were added. SetUp builds a fresh root for each test, with two dictionaries under identical names
// and a rival pair for "G", so the expected values depend on that order. Some tests add further
// dictionaries to the same tree and still count on the first two being there. The last test also
// builds a separate collection of transformers, which are found by destination table.
class DictCodeTransformer : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterConversionClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    T = TGClass_DictCodeTransformer::CreateRoot();
    auto* first = T->Dictionaries()->AddDictionary(QStringLiteral("PETRO"), QStringLiteral("S3PETRO"),
                                                   QStringLiteral("S3SCHICHT"));
    first->AddSimpleTransformItem(QStringLiteral("G"), QStringLiteral("G3"));
    auto* alt = first->Items()->AddPair(QStringLiteral("fs"), QStringLiteral("FS"));
    // The alternative field and the flag sit on the pair, so a look-up of "fs" delivers them
    // together with "FS".
    alt->SetAlternativField(QStringLiteral("BEM"));
    alt->SetUseDescriptionTag(true);
    auto* second = T->Dictionaries()->AddDictionary(QStringLiteral("PETRO"), QStringLiteral("S3PETRO"),
                                                    QStringLiteral("S3SCHICHT"));
    second->AddSimpleTransformItem(QStringLiteral("U"), QStringLiteral("U3"));
    // This pair must lose: "never" would show up in a result if the second dictionary overrode the
    // first.
    second->AddSimpleTransformItem(QStringLiteral("G"), QStringLiteral("never"));
  }
  TQuarloPtr<TGClass_DictCodeTransformer> T;
};

TEST_F(DictCodeTransformer, TransformsThroughTheDictionariesOfTheField) {
  // The start values differ from what a miss writes, so an untouched argument can be told from a
  // reset one. The empty code below leaves both untouched.
  QString out, field = QStringLiteral("kept");
  bool tags = true;
  T->TranformCode(QStringLiteral("PETRO"), QString(), out, field, tags);
  EXPECT_EQ(out, QString());
  EXPECT_EQ(field, QStringLiteral("kept"));
  EXPECT_TRUE(tags);

  // An unknown code passes through as it is, but the field and the flag are cleared, so nothing
  // from an earlier call stays behind.
  T->TranformCode(QStringLiteral("PETRO"), QStringLiteral("X"), out, field, tags);
  EXPECT_EQ(out, QStringLiteral("X"));
  EXPECT_EQ(field, QString());
  EXPECT_FALSE(tags);

  T->TranformCode(QStringLiteral("PETRO"), QStringLiteral("fs"), out, field, tags);
  EXPECT_EQ(out, QStringLiteral("FS"));
  EXPECT_EQ(field, QStringLiteral("BEM"));
  EXPECT_TRUE(tags);

  // The first dictionary's pair wins; a code missing there comes from the second.
  EXPECT_EQ(T->TranformCode(QStringLiteral("PETRO"), QStringLiteral("G")), QStringLiteral("G3"));
  EXPECT_EQ(T->TranformCode(QStringLiteral("PETRO"), QStringLiteral("U")), QStringLiteral("U3"));
  // Field names and codes are matched with their case.
  EXPECT_EQ(T->TranformCode(QStringLiteral("petro"), QStringLiteral("G")), QStringLiteral("G"));
  EXPECT_EQ(T->TranformCode(QStringLiteral("PETRO"), QStringLiteral("g")), QStringLiteral("g"));
}

TEST_F(DictCodeTransformer, LookUpsIgnoreTheCaseOfNamesOnly) {
  TGClass_DictCodeTransformDictionary* d =
      T->GetDictionary(QStringLiteral("petro"), QStringLiteral("s3petro"), QStringLiteral("s3schicht"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d, T->Dictionaries()->CollectionItemClass(0));
  // One differing name is enough for a miss, here the output field.
  EXPECT_EQ(T->GetDictionary(QStringLiteral("PETRO"), QStringLiteral("X"), QStringLiteral("S3SCHICHT")), nullptr);

  EXPECT_EQ(d->ConvertCode(QStringLiteral("G")), QStringLiteral("G3"));
  // A miss gives an empty string at this level, whereas TranformCode hands back the code it was
  // given.
  EXPECT_EQ(d->ConvertCode(QStringLiteral("g")), QString());

  auto* parts = T->Dictionaries()->AddDictionary(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("T"));
  parts->AddSimpleTransformItem(QString(), QStringLiteral("never"));
  parts->AddSimpleTransformItem(QStringLiteral("s"), QStringLiteral("S"));
  parts->AddSimpleTransformItem(QStringLiteral("fs"), QStringLiteral("FS"));
  // The pairs work on the whole text in stored order: "s" turns "Gs,fs" into "GS,fS", after which
  // "fs" no longer occurs. The pair with the empty input is passed over.
  EXPECT_EQ(parts->ConvertCodeParts(QStringLiteral("Gs,fs")), QStringLiteral("GS,fS"));
  EXPECT_EQ(parts->ConvertCodeParts(QStringLiteral("GS")), QStringLiteral("GS"));

  QStringList fields;
  T->Dictionaries()->DestinationSrcFieldList(QStringLiteral("s3schicht"), fields);
  // There is one entry per matching dictionary, so equal field names are repeated. This look-up
  // ignores case, while HasDestination below does not.
  EXPECT_EQ(fields, QStringList({"PETRO", "PETRO"}));
  EXPECT_TRUE(T->Dictionaries()->HasDestination(QStringLiteral("S3SCHICHT")));
  EXPECT_FALSE(T->Dictionaries()->HasDestination(QStringLiteral("s3schicht")));

  QStringList src, dst;
  d->GetLists(src, dst);
  EXPECT_EQ(src, QStringList({"G", "fs"}));
  EXPECT_EQ(dst, QStringList({"G3", "FS"}));

  T->Dictionaries()->AddDictionary(QStringLiteral("SEP.PETRO"), QStringLiteral("P"), QStringLiteral("S3"));
  T->Dictionaries()->AddDictionary(QStringLiteral("SEP.GENESE"), QStringLiteral("G"), QStringLiteral("S3"));
  QStringList tabs;
  T->Dictionaries()->GetSourceTabList(tabs);
  // The part before the dot is paired with the destination, and the two equal pairs collapse into
  // one. Fields without a dot, such as "PETRO", add no entry.
  EXPECT_EQ(tabs, QStringList({"SEP|S3"}));
}

TEST_F(DictCodeTransformer, CodeListsRoundTripExceptBlanksAndTheDroppedFlag) {
  auto* items = T->Dictionaries()->AddDictionary(QStringLiteral("A"), QStringLiteral("B"), QString())->Items();
  items->AddFromCsv({QStringLiteral("  a ; b ;F;1"), QStringLiteral("c;d;F"), QStringLiteral("e;f;;1"),
                     QString()});
  ASSERT_EQ(items->ItemCount(), 4);
  auto* a = ItemAs<TGClass_DictCodeTransformItem>(items, 0);
  EXPECT_EQ(a->InputCode(), QStringLiteral("a"));
  // Blanks around the input code are trimmed, but those of the output code are kept.
  EXPECT_EQ(a->OutputCode(), QStringLiteral(" b "));
  EXPECT_TRUE(a->UseDescriptionTag());
  EXPECT_FALSE(ItemAs<TGClass_DictCodeTransformItem>(items, 1)->UseDescriptionTag());
  // A flag of 1 is dropped when the alternative field is empty, as in "e;f;;1".
  EXPECT_FALSE(ItemAs<TGClass_DictCodeTransformItem>(items, 2)->UseDescriptionTag());
  EXPECT_EQ(ItemAs<TGClass_DictCodeTransformItem>(items, 3)->InputCode(), QString());

  QStringList lines;
  items->SetToCsv(lines);
  // Four columns are written even where fewer were read, so "c;d;F" gains ";0" and the empty line
  // becomes ";;;0". Reading this form again must give the same lines.
  EXPECT_EQ(lines, QStringList({"a; b ;F;1", "c;d;F;0", "e;f;;0", ";;;0"}));
  auto* back = T->Dictionaries()->AddDictionary(QStringLiteral("C"), QStringLiteral("D"), QString())->Items();
  back->AddFromCsv(lines);
  QStringList again;
  back->SetToCsv(again);
  EXPECT_EQ(again, lines);
}

TEST_F(DictCodeTransformer, NamesFramesAndFurtherTables) {
  EXPECT_EQ(T->GetUserClassName(), ResStr(3997));
  T->SetName(QStringLiteral("Proben"));
  EXPECT_EQ(T->GetUserClassName(), QStringLiteral("Proben"));
  auto* item = ItemAs<TGClass_DictCodeTransformItem>(
      ItemAs<TGClass_DictCodeTransformDictionary>(T->Dictionaries(), 0)->Items(), 0);
  EXPECT_EQ(item->GetUserClassName(), QStringLiteral("G --> G3"));
  EXPECT_EQ(T->GetFrameClass(nullptr), TGClass_DictCodeTransformer::StaticClass());

  auto all = TGClass_DictCodeTransformers::CreateRoot();
  auto* a = AddItemOf<TGClass_DictCodeTransformer>(all.get());
  a->SetDstTabName(QStringLiteral("S3PROBEN"));
  auto* b = AddItemOf<TGClass_DictCodeTransformer>(all.get());
  b->SetDstTabName(QStringLiteral("s3proben"));
  // Both table names match when case is ignored, and the transformer added first wins.
  EXPECT_EQ(all->GetDictTransformer(QStringLiteral("s3PROBEN")), a);
  EXPECT_EQ(all->GetDictTransformer(QStringLiteral("X")), nullptr);
  // T answered with a different frame above: it is a root without a destination table, while this
  // one belongs to a collection and has one.
  EXPECT_EQ(a->GetFrameClass(nullptr), TGFrame_DictCodeTransformerTabs::StaticClass());
}

}  // namespace
