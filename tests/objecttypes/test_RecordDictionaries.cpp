// Records and structures that ask the dictionaries: the field formatting translates codes
// through the code-string translation that the object types install, and a record tells
// whether a field's code has a code type.
#include <gtest/gtest.h>

#include "graphics/primitives/TG_Fonts.h"
#include "objecttypes/TG_DictionaryTranslate.h"
#include "SoilDictionaryTestSupport.h"
#include "support/TestSupport.h"
#include "tables/TG_Table.h"

namespace {
class RecordDictionaries : public ::testing::Test {
 protected:
  void SetUp() override {
    RegistrationWithSoilDictionary(QStringLiteral(","));
    Table = TGClass_Table::CreateRoot();
    TGClass_FieldDefs* fields = Table->TableStructure()->FieldDefs();
    fields->AddTextFieldDef(QStringLiteral("SOIL"), 20)->SetField_Dic(QStringLiteral("%IMDSOIL"));
    fields->AddTextFieldDef(QStringLiteral("PLAIN"), 20);
  }
  TQuarloPtr<TGClass_Table> Table;
};
}  // namespace

TEST_F(RecordDictionaries, FormattingTranslatesThroughTheCodeStrings) {
  const TGClass_TableStructure* s = Table->TableStructure();
  const quint32 blanks = TransOptBit(to_AppendBlanks);
  const QString longTexts = TRANSLATE_Content(QStringLiteral("G,S"), QStringLiteral("%IMDSOIL"), 0,
                                              TWB_WhatText::Klartext, blanks, false, 0);
  EXPECT_NE(longTexts, QStringLiteral("G,S"));
  EXPECT_EQ(s->FormatFieldData(QStringLiteral("SOIL"), QStringLiteral("G,S"), QString(), 0, 0, 0), longTexts);
  EXPECT_EQ(s->FormatFieldData(QStringLiteral("SOIL"), QStringLiteral("G,S"), QStringLiteral("R"), 0, 0, 0),
            TRANSLATE_Content(QStringLiteral("G,S"), QStringLiteral("%IMDSOIL"), 0, TWB_WhatText::DIN, blanks, false, 0));
  EXPECT_EQ(s->FormatFieldData(QStringLiteral("SOIL"), QStringLiteral("G,S"), QStringLiteral("C"), 0, 0, 0),
            QStringLiteral("G, S"));
  // "K": only the free texts in quotes, without the punctuation the format names.
  const QString content = QStringLiteral("'free, text',G");
  const QString onlyFree = TRANSLATE_Content(content, QStringLiteral("%IMDSOIL"), 0, TWB_WhatText::Klartext,
                                             blanks | TransOptBit(to_OnlyKlarTexte), false, 0);
  EXPECT_TRUE(onlyFree.contains(QStringLiteral("free"))) << onlyFree.toStdString();
  EXPECT_EQ(s->FormatFieldData(QStringLiteral("SOIL"), content, QStringLiteral("K,"), 0, 0, 0),
            QString(onlyFree).remove(u','));
}

TEST_F(RecordDictionaries, CodeTypesNeedAFieldADictionaryAndAValue) {
  TGClass_Record* r = Table->AppendRecord();
  EXPECT_FALSE(r->GetValueHasCodeType(QStringLiteral("SOIL"), 1));  // no value
  r->SetValue(QStringLiteral("SOIL"), QStringLiteral("G"));
  r->SetValue(QStringLiteral("PLAIN"), QStringLiteral("G"));
  EXPECT_FALSE(r->GetValueHasCodeType(QStringLiteral("PLAIN"), 1));  // no dictionary
  EXPECT_FALSE(r->GetValueHasCodeType(QStringLiteral("NONE"), 1));   // no field
  EXPECT_FALSE(r->GetValueHasCodeType(QStringLiteral("SOIL"), 1));   // the code has no type 1
}
