// The layer-code tree behind the dictionaries: a coded layer field is checked and translated
// by the tree once it is set as the dictionaries' code tree.
#include <gtest/gtest.h>

#include "SEP3TestSupport.h"
#include "base/ProcessState.h"
#include "dictionaries/TG_DictionaryValidate.h"
#include "ground/description/GroundDescriptionClasses.h"
#include "ground/description/Quarlo_SEP3CodeTree.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objecttypes/TG_DictionaryTranslate.h"
#include "support/TestSupport.h"

namespace {

// Runs the layer-code tree through the general dictionary functions instead of calling the tree
// class itself. The fixture's dictionaries exist before SetUp, which marks S3PETRO as a layer
// dictionary, publishes the tree service for the whole process and sets English texts with German
// number settings. ValidateDictionary and TRANSLATE_Content then reach the tree through that
// published service, while one test calls the service directly. The last test shows that the
// process reset withdraws it.
class LayerCodeService : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDictionaryClasses();
    RegisterGroundDescriptionClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    L.Petro->Description()->SetIsSEP3(true);
    SetSEP3CodeTree(&SEP3CodeTreeService());
    SetFormatSettings(TFormatSettings::German());
  }
  TFakeTranslationTypes Standards;
  TLayerDictionaries L;
};

TEST_F(LayerCodeService, ALayerFieldIsCheckedAndTranslatedByTheTree) {
  TTG_ValidInfo info;
  info.InFieldDictionary = QStringLiteral("S3PETRO");
  EXPECT_TRUE(ValidateDictionary(TVQC_Multi, QStringLiteral("G,s(fs)"), info)) << info.ErrorMessage.toStdString();
  EXPECT_EQ(info.InLayerValidType, rt_sep3);
  EXPECT_FALSE(ValidateDictionary(TVQC_Multi, QStringLiteral("G-u"), info));
  EXPECT_EQ(info.ErrorNumber, 4018);
  EXPECT_EQ(info.ErrorNumber2, 4019);
  // The message joins both errors: the text of 4018 with the previous code G filled in, two
  // carriage returns, then the text of 4019.
  EXPECT_EQ(info.ErrorMessage, ResStrFmt(4018, {TVarRec(QStringLiteral("G"))}) + QStringLiteral("\r\r") + ResStr(4019));
  EXPECT_EQ(info.ErrorRelNode, nullptr) << "no node of the freed tree is handed out";
  EXPECT_FALSE(ValidateDictionary(TVQC_Multi, QStringLiteral("G("), info));
  EXPECT_EQ(info.ErrorNumber, 2650);

  // The process settings are German: the number takes their separator.
  EXPECT_EQ(TRANSLATE_Content(QStringLiteral("G,s(0.5)"), QStringLiteral("S3PETRO"), 0, TWB_WhatText::Klartext, 0),
            QStringLiteral("gravel,sand 0,5m"));
  // The append-blanks option puts a blank after the comma; without it the same codes read
  // "gravel,sand".
  EXPECT_EQ(TRANSLATE_Content(QStringLiteral("G,s"), QStringLiteral("S3PETRO"), 0, TWB_WhatText::Klartext,
                              TransOptAppendBlanks),
            QStringLiteral("gravel, sand"));
}

TEST_F(LayerCodeService, ALayerTypeFieldShowsTheSystemsOwnTexts) {
  // SetUp marks S3PETRO alone, so the layer type dictionary needs its own mark before it is
  // checked.
  L.Sart->Description()->SetIsSEP3(true);
  TTG_ValidInfo info;
  info.InFieldDictionary = QStringLiteral("S3SART");
  // The leading lag is a layer type and passes; the G after it is none and gives 4453.
  EXPECT_FALSE(ValidateDictionary(TVQC_Multi, QStringLiteral("lag,G"), info));
  EXPECT_EQ(info.ErrorNumber, 4453);
  EXPECT_EQ(info.ErrorMessage,
            QStringLiteral("This code does not describe a layer type. If you want to describe an attribute, it has to be "
                           "closed in parenthesis. E.g:\r\n\r\nright:  lag(dn)  instead of wrong:  lag,dn\r\r"
                           "The list shows an overview of the codes that describe a layer type."));
  // The same info object is used again under the other language. G now stands first in the text,
  // which is a different fault from a wrong later member, so the message differs in content as
  // well as in language.
  UserLanguage = gstr_german;
  EXPECT_FALSE(ValidateDictionary(TVQC_Multi, QStringLiteral("G"), info));
  EXPECT_EQ(info.ErrorMessage,
            QStringLiteral("Dieser Schlüssel beschreibt keine Schichtart. Die Beschreibung einer Unterschicht muss aber "
                           "mit einer Schichtart beginnen.\r\rDie Liste gibt eine Übersicht der Schlüssel, die eine "
                           "Schichtart beschreiben."));
}

TEST_F(LayerCodeService, TheServiceTranslatesWithTheNodeCharsFlag) {
  ISEP3CodeTree& s = SEP3CodeTreeService();
  // The clear text is the same with and without node characters: the flag must not leak into the
  // returned string.
  for (const QString& chars : {QString(), QStringLiteral("x")})
    EXPECT_EQ(s.Translate(QStringLiteral("S3PETRO"), false, QStringLiteral("G(fs)"), 0, int(TWB_WhatText::Klartext),
                          chars, false),
              QStringLiteral("gravel (fine sand)"));
  // 99 is passed in the place of a TWB_WhatText value, and the call still returns the clear text.
  EXPECT_EQ(s.Translate(QStringLiteral("S3PETRO"), false, QStringLiteral("G"), 0, 99, QString(), false),
            QStringLiteral("gravel"));
}

TEST_F(LayerCodeService, TheStateResetClearsTheCodeTree) {
  // Without this check the test would also pass if SetUp had never set the tree.
  ASSERT_NE(SEP3CodeTree(), nullptr);
  ResetProcessState();
  EXPECT_EQ(SEP3CodeTree(), nullptr);
}

}  // namespace
