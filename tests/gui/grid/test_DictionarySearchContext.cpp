// The code search over the dictionary registration: the information link shows only while
// the local part of the dictionary's registration item has UseLinkInfo set, the name comes
// from the registration in the data-input language, and codes translate to long texts.
#include <gtest/gtest.h>

#include "base/FakeDialogs.h"
#include "dictionaries/DictionaryTestSupport.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "gui/grid/DictionarySearchContext.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloModalRun.h"
#include "support/TestSupport.h"

namespace {

class RegistrationSearchContext : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDictionaryClasses();
    LoadAllStringResources();
    CreateGlobalImages();
    UserLanguage = gstr_english;
    UserDataInputLanguage = gstr_german;
    SetDictionarySystemFolderHook([] { return QString(); });
    D = MakeTestDictionary({{"G", "Kies", "G"}, {"S", "Sand", "S"}, {"U", "Schluff", "U"}});
    Reg = CreateDictionaryRegistrationRoot();
    Item = Reg->AddRegistrationItem(QStringLiteral("TEST"), QStringLiteral("Soils"), QStringLiteral(","), 0, 1);
    Item->DisplayName_LocalizeStrings()->SetString(gstr_german, QStringLiteral("Böden"));
    Link = Item->DictionaryRegistrationItemLocal()->DRIL_LinkInfo();
    Link->SetLinkInfoBaseURL(QStringLiteral("https://info.example/dic/"));
    InstallDictionarySearchContext();
  }
  void TearDown() override {
    SetDictionarySearchContext(nullptr);
    FreeDictionaryRegistrationRoot();
  }
  std::unique_ptr<TDlgSearchCode> Open() {
    auto d = std::make_unique<TDlgSearchCode>();
    d->TheDic = D.get();
    d->QueryHelper = &Helper;
    d->FormActivate();
    d->RBCode->click();
    d->SetListIndexByCode(QStringLiteral("S"));
    return d;
  }
  TFakeTranslationTypes Standards;
  TFakeDialogs Dialogs;
  TQuarloPtr<TGClass_Dictionary> D;
  TGClass_DictionaryRegistration* Reg = nullptr;
  TGClass_DictionaryRegistrationItem* Item = nullptr;
  TGClass_DRIL_LinkInfo* Link = nullptr;
  TDictionaryQueryHelper Helper;
};

}  // namespace

TEST_F(RegistrationSearchContext, TheLinkShowsOnlyWithUseLinkInfo) {
  for (const bool use : {false, true}) {
    Link->SetUseLinkInfo(use);
    auto d = Open();
    EXPECT_EQ(d->lbl_Link->isVisibleTo(d.get()), use);
    EXPECT_EQ(d->FLink, use ? QStringLiteral("https://info.example/dic/DictionaryItemInfo?Dictionary=TEST&Code=S")
                            : QString());
    if (use) {
      EXPECT_EQ(d->lbl_Link->toolTip(), Link->GetURL(QStringLiteral("TEST"), QStringLiteral("S")));
      SaveTestPicture(*d, QStringLiteral("DLG_SearchCode_RegistrationLink"));
    }
  }
  // A dictionary without registration item shows no link.
  Link->SetUseLinkInfo(true);
  D->Description()->SetDescriptor(QStringLiteral("OTHER"));
  EXPECT_FALSE(Open()->lbl_Link->isVisibleTo(nullptr));
}

TEST_F(RegistrationSearchContext, NameAndTranslationComeFromTheRegistration) {
  TRegistrationSearchContext context;
  EXPECT_EQ(context.DictionaryName(*D), QStringLiteral("Böden")) << "the data-input language";
  auto d = Open();
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Dictionary search: Böden"));
  // Not the registration's loaded dictionary: code by code into the input long texts.
  EXPECT_EQ(context.TranslateCodes(*D, QStringLiteral("G,x,S"), Helper), QStringLiteral("Kies, x, Sand"));
  // The loaded one goes through the code-string translation (blanks after separators).
  SetLoadedDictionaryLookup([this](const QString& desc) { return desc == u"TEST" ? D.get() : nullptr; });
  EXPECT_EQ(context.TranslateCodes(*D, QStringLiteral("G,S"), Helper), QStringLiteral("Kies, Sand"));
  SetLoadedDictionaryLookup(nullptr);
  D->Description()->SetDescriptor(QStringLiteral("OTHER"));
  EXPECT_EQ(context.DictionaryName(*D), QStringLiteral("Test dictionary"));
}
