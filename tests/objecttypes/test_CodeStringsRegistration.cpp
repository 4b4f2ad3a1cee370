// Code strings over the dictionaries the registration has loaded, and the code check that
// dictionary fields use (the dictionaries' rules).
#include <gtest/gtest.h>

#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "tables/Quarlo.FieldDictionaryInput.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objecttypes/TG_DictionaryTranslate.h"
#include "dictionaries/TG_DictionaryValidate.h"
#include "SoilDictionaryTestSupport.h"
#include "support/TestSupport.h"

namespace {
class CodeStringsRegistration : public ::testing::Test {
 protected:
  void SetUp() override {
    // The comma and the brackets are delimiters of this dictionary, which is what lets "G,S(G)"
    // below be taken as three codes.
    Reg = RegistrationWithSoilDictionary(QStringLiteral(",()"));
  }
  // A plain pointer to the registration root, not an owner: it must not be used after
  // FreeDictionaryRegistrationRoot.
  TGClass_DictionaryRegistration* Reg = nullptr;
};
}  // namespace

TEST_F(CodeStringsRegistration, TheParserFindsTheLoadedDictionariesOfTheRegistration) {
  // The descriptor is found in any case, and the result is the registration's own object, not a
  // copy.
  EXPECT_EQ(LoadedDictionaryByDescriptor(QStringLiteral("%imdsoil")),
            Reg->GetDictionaryByDescriptor(QStringLiteral("%IMDSOIL")));
  TDictionaryParseHelper p(QStringLiteral("G,S"), QStringLiteral("%imdsoil"), false, 0);
  ASSERT_NE(p.FieldDictionary, nullptr);
  p.NextCut();
  EXPECT_EQ(p.CutTeil, QStringLiteral("G"));
  // Each code is replaced by its text and the delimiters stay, with a space put before the
  // bracket: G, S and G become Kies, Sand and Kies.
  EXPECT_EQ(TRANSLATE_Content(QStringLiteral("G,S(G)"), QStringLiteral("%IMDSOIL"), 0, TWB_WhatText::Klartext, 0),
            QStringLiteral("Kies,Sand (Kies)"));

  // Once the dictionary is unloaded, a translation raises nothing and hands the codes back
  // unchanged.
  Reg->UnLoadDictionary(QStringLiteral("%IMDSOIL"));
  EXPECT_EQ(LoadedDictionaryByDescriptor(QStringLiteral("%IMDSOIL")), nullptr);
  EXPECT_EQ(TRANSLATE_Content(QStringLiteral("G,S"), QStringLiteral("%IMDSOIL"), 0, TWB_WhatText::Klartext, 0),
            QStringLiteral("G,S"));
  FreeDictionaryRegistrationRoot();
  EXPECT_EQ(LoadedDictionaryByDescriptor(QStringLiteral("%IMDSOIL")), nullptr) << "no registration";
}

TEST_F(CodeStringsRegistration, DictionaryFieldsCheckCodeStringsOnceInstalled) {
  auto fields = TGClass_FieldDefs::CreateRoot();
  TGClass_FieldDef* field = fields->AddTextFieldDef(QStringLiteral("SOIL"), 40);
  field->SetField_Dic(QStringLiteral("%IMDSOIL"));
  // Runs one check from a fresh info whose message already holds "before. ", so the result shows
  // that an error text is appended and that a valid content leaves the message alone. The options
  // are prepared again after each change of the input type.
  auto validate = [&](TVAL_InpFldType type, const char* content, QString& message) {
    field->SetDictionaryInputType(type);
    field->PrepareValidationOptions();
    TTG_ValidInfo info;
    info.ErrorMessage = QStringLiteral("before. ");
    QString edit;
    DictionaryContentValidate(*field, QString::fromUtf8(content), false, info, edit);
    message = info.ErrorMessage;
    return info.IsValid;
  };
  QString message;
  // G is a code of the dictionary and Q is not; one unknown code makes the whole string invalid.
  EXPECT_FALSE(validate(TVQC_Multi, "G,Q", message));
  EXPECT_EQ(message, QStringLiteral("before. ") + ResStr(1857));
  EXPECT_TRUE(validate(TVQC_Multi, "G,S(G)", message));
  EXPECT_EQ(message, QStringLiteral("before. "));
  EXPECT_FALSE(validate(TVQC_Single, "Q", message));
  EXPECT_EQ(message, QStringLiteral("before. ") + ResStrFmt(1641, {QStringLiteral("%IMDSOIL")}));
  // The TVQK types take texts where the TVQC types above take codes: "Kies" is the text of G.
  EXPECT_TRUE(validate(TVQK_Single, "Kies", message));
  EXPECT_TRUE(validate(TVQK_SingleNorm, "Sa", message)) << "a standard text stands for its code";
  EXPECT_FALSE(validate(TVQK_Single, "Lehm", message));
  EXPECT_EQ(message, QStringLiteral("before. ") + InvalidListEntryText(false));
}
