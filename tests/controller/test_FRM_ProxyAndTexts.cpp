// The proxy settings frame and the editor of texts in several languages (frame and dialog).
#include <gtest/gtest.h>

#include "LocalizeGridTestSupport.h"
#include "ServiceFrameTestSupport.h"
#include "base/Quarlo.Scramble.h"
#include "controller/FRM_HTTP_ProxyConfig.h"
#include "gui/grid/FRM_LocalizeStrings.h"
#include "service/QuarloServiceClasses.h"
#include "controller/ServiceFrames.h"
#include "config/TG_SystemConfig.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloModalRun.h"

namespace {

// An owner of texts that are edited in German and English only.
class TGClass_TwoLanguageOwner : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TwoLanguageOwner, TG_Quarlo)
 public:
  // Replaces the set of languages by a mask with two bits. Texts created as a child of this owner
  // therefore get two rows in the editor, where texts without an owner get twelve.
  void GetEditResourceLanguages(TG_Quarlo*, TResourceLanguages& EditLanguages) override {
    EditLanguages = ResourceLanguageBit(gstr_german) | ResourceLanguageBit(gstr_english);
  }

 protected:
  TGClass_TwoLanguageOwner() = default;
};

// Unlike the data pool tests this needs no service, only the registered classes, the texts and a
// host that collects the codes.
class ProxyAndTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterControllerClasses();
    if (!StringResources()) LoadAllStringResources();
    UserLanguage = gstr_english;
  }
  // The runner is global, and the one set by the dialog test refers to local variables of that
  // test. It is removed before it could be called after they are gone.
  void TearDown() override { SetQuarloModalRunner(nullptr); }
  TFrameHost host;
};

}  // namespace

// Checks the filled frame with the proxy switched off, switches it on, and then types into each
// field. The stored value is read after the typing without leaving the field, so trimming and
// limits have to take effect during the input.
TEST_F(ProxyAndTexts, ProxyFrameTrimsLimitsAndScramblesThePassword) {
  TQuarloFrameClasses registry;
  RegisterServiceFrames(registry);
  EXPECT_EQ(registry.FindClassType(TGClass_HTTP_ProxyConfig::StaticClass()), FrameClassOf<TGFRM_HTTP_ProxyConfig>());
  EXPECT_EQ(registry.FindClassType(TGClass_LocalizeStrings::StaticClass()), FrameClassOf<TGFRM_LocalizeStrings>());

  TQuarloPtr<TGClass_HTTP_ProxyConfig> proxy = TGClass_HTTP_ProxyConfig::CreateRoot();
  // The proxy starts switched off, so that the input fields can be seen to be disabled first and
  // enabled by the click.
  proxy->SetUseProxy(false);
  proxy->SetProxyServer(QStringLiteral("proxy.local"));
  proxy->SetProxyPort(3128);
  proxy->SetProxyUserName(QStringLiteral("agent"));
  // This setter takes the clear password, while ProxyPassword returns the stored form that is
  // checked at the end.
  proxy->SetDecodedProxyPassword(QStringLiteral("pw"));
  TGFRM_HTTP_ProxyConfig frame(nullptr);
  host.Show(&frame, proxy.get());
  EXPECT_FALSE(frame.CBUseProxy->isChecked());
  EXPECT_EQ(frame.EDServer->text(), QStringLiteral("proxy.local"));
  EXPECT_EQ(frame.EDPort->IntValue(), 3128);
  EXPECT_EQ(frame.EDUserID->text(), QStringLiteral("agent"));
  // The stored password is not shown, only that there is one.
  EXPECT_EQ(frame.EDPassword->text(), QString());
  EXPECT_FALSE(frame.EDPassword->placeholderText().isEmpty());
  EXPECT_EQ(frame.EDPassword->echoMode(), QLineEdit::Password);
  for (QWidget* w : std::initializer_list<QWidget*>{frame.EDServer, frame.EDPort, frame.EDUserID, frame.EDPassword})
    EXPECT_FALSE(w->isEnabled());
  EXPECT_TRUE(host.TakeCodes().isEmpty());

  frame.CBUseProxy->click();
  EXPECT_TRUE(proxy->UseProxy());
  EXPECT_TRUE(frame.EDServer->isEnabled());
  EXPECT_TRUE(frame.EDPassword->isEnabled());
  // Each case reads its property through a function, because the value has to be fetched after the
  // typing and not when the table is built. The port cases show the limits 1 and 65000: 65535
  // becomes 65000 and 0 becomes 1.
  struct Case {
    const char* what;
    QLineEdit* edit;
    QString typed;
    std::function<QString()> stored;
    QString expected;
  } cases[] = {
      {"server trimmed", frame.EDServer, QStringLiteral("  gate.local "), [&] { return proxy->ProxyServer(); },
       QStringLiteral("gate.local")},
      {"user trimmed", frame.EDUserID, QStringLiteral(" bob "), [&] { return proxy->ProxyUserName(); },
       QStringLiteral("bob")},
      {"password trimmed", frame.EDPassword, QStringLiteral(" s3cret "),
       [&] { return proxy->GetDecodedProxyPassword(); }, QStringLiteral("s3cret")},
      {"port", frame.EDPort, QStringLiteral("8080"), [&] { return QString::number(proxy->ProxyPort()); },
       QStringLiteral("8080")},
      {"port above the range", frame.EDPort, QStringLiteral("65535"),
       [&] { return QString::number(proxy->ProxyPort()); }, QStringLiteral("65000")},
      {"port below the range", frame.EDPort, QStringLiteral("0"), [&] { return QString::number(proxy->ProxyPort()); },
       QStringLiteral("1")},
  };
  // Drops the codes of the check box click, so that each case sees only its own.
  host.TakeCodes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The typed text replaces what the field held, which matters for the port, as three cases use
    // the same field.
    c.edit->selectAll();
    TypeText(c.edit, c.typed);
    EXPECT_EQ(c.stored(), c.expected);
    const QList<qint32> codes = host.TakeCodes();
    EXPECT_FALSE(codes.isEmpty());  // every edit marks the settings changed
    for (qint32 code : codes) EXPECT_EQ(code, 331);
  }
  // The stored form is the scrambled one, never the clear password.
  EXPECT_EQ(DecodeStoredPassword(proxy->ProxyPassword()), QStringLiteral("s3cret"));
  EXPECT_NE(proxy->ProxyPassword(), QStringLiteral("s3cret"));
  SaveTestPicture(frame, QStringLiteral("FRM_HTTP_ProxyConfig"));
}

// The number of rows follows the languages that may be edited, not the texts that exist: the
// object without an owner has no text set and still shows twelve rows.
TEST_F(ProxyAndTexts, LocalizeFrameShowsOneRowPerEditableLanguage) {
  TQuarloPtr<TGClass_TwoLanguageOwner> owner = TGClass_TwoLanguageOwner::CreateRoot();
  // As a child of owner these texts are limited to German and English. The object all below has no
  // owner and so no such limit.
  TQuarloPtr<TGClass_LocalizeStrings> two = TGClass_LocalizeStrings::CreateChild(owner.get());
  TQuarloPtr<TGClass_LocalizeStrings> all = TGClass_LocalizeStrings::CreateRoot();
  two->SetString(gstr_german, QStringLiteral("Bohrung"));
  two->SetString(gstr_english, QStringLiteral("Borehole"));
  TGFRM_LocalizeStrings frame(nullptr);
  host.Show(&frame, all.get());
  ASSERT_NE(frame.EditGrid, nullptr);
  EXPECT_EQ(frame.EditTable->RecordCount(), 12);
  TQuarloCxTableView* view = frame.EditGrid->QuarloRootLevelView();
  EXPECT_EQ(view->ColumnCount(), 2);  // the language number is no column
  // The same frame now shows the other object, so the twelve rows must shrink to two.
  host.Show(&frame, two.get());
  view = frame.EditGrid->QuarloRootLevelView();
  EXPECT_EQ(frame.EditTable->RecordCount(), 2);
  // German is row 0 and English row 1. The edits below address their cells by these row numbers.
  EXPECT_EQ(localizegrid::Column(frame, TGFRM_LocalizeStrings::FieldLang),
            (QStringList{ResStr(TGClass_StringResources::GetLanguageNameResourceID(gstr_german)),
                         ResStr(TGClass_StringResources::GetLanguageNameResourceID(gstr_english))}));
  EXPECT_EQ(localizegrid::Column(frame, TGFRM_LocalizeStrings::FieldText),
            (QStringList{QStringLiteral("Bohrung"), QStringLiteral("Borehole")}));
  // The language number is kept in each record although the grid has no column for it.
  EXPECT_EQ(localizegrid::Column(frame, TGFRM_LocalizeStrings::FieldLangID), (QStringList{"1", "2"}));
  EXPECT_TRUE(frame.EditGrid->DataEditMode());
  TGClass_Record* first = frame.EditTable->GetRecord(0);
  // Only the text can be edited. The name of the language is fixed, and records can be neither
  // added nor removed, so the rows keep matching the languages.
  EXPECT_FALSE(view->State_CanEditCell(first, TGFRM_LocalizeStrings::FieldLang));
  EXPECT_TRUE(view->State_CanEditCell(first, TGFRM_LocalizeStrings::FieldText));
  EXPECT_FALSE(frame.EditTable->TableStructure()->Description()->AllowInsertRecord());
  EXPECT_FALSE(frame.EditTable->TableStructure()->Description()->AllowDeleteRecord());
  EXPECT_TRUE(host.TakeCodes().isEmpty());
  SaveTestPicture(frame, QStringLiteral("FRM_LocalizeStrings"));

  localizegrid::TypeIntoTextCell(frame, 1, QStringLiteral("Well"));
  EXPECT_EQ(two->GetString(gstr_english), QStringLiteral("Well"));
  // A finished cell edit posts exactly one code, however many characters were typed.
  EXPECT_EQ(host.TakeCodes(), QList<qint32>{201});
  // Clearing a cell removes that language.
  localizegrid::TypeIntoTextCell(frame, 0, QString());
  EXPECT_EQ(two->FindLanguage(gstr_german), nullptr);
  // German is gone as an entry and not kept with an empty text, so the count falls from 2 to 1.
  EXPECT_EQ(two->Count(), 1);
  EXPECT_EQ(host.TakeCodes(), QList<qint32>{201});
}

// The edits go straight into texts while the dialog is open, so OK has nothing left to write and
// Cancel has to bring back the earlier state.
TEST_F(ProxyAndTexts, DialogKeepsEditsOnOKAndRestoresOnCancel) {
  TQuarloPtr<TGClass_TwoLanguageOwner> owner = TGClass_TwoLanguageOwner::CreateRoot();
  TQuarloPtr<TGClass_LocalizeStrings> texts = TGClass_LocalizeStrings::CreateChild(owner.get());
  texts->SetString(gstr_german, QStringLiteral("Bohrung"));
  texts->SetString(gstr_english, QStringLiteral("Borehole"));
  // Cancel comes first because it must leave texts as they were. The OK pass then starts from the
  // same two texts without setting them again.
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    // The runner is called in place of the modal loop and plays the user. Its return value is the
    // result of the dialog, so it must click a button before it returns.
    SetQuarloModalRunner([&](QDialog& d) {
      // A cast to a reference throws if another dialog arrives here, so no null check is needed.
      auto& dialog = dynamic_cast<TDlgEditLocalizeStrings&>(d);
      EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Name"));
      EXPECT_EQ(dialog.ButtonOK->text(), ResStr(1651));
      EXPECT_EQ(dialog.ButtonCancel->text(), ResStr(1652));
      if (!ok) dialog.show();  // the grid's editors open on a shown window
      TGFRM_LocalizeStrings& frame = *dialog.FLocalizeFrame;
      EXPECT_EQ(frame.EditTable->RecordCount(), 2);
      localizegrid::TypeIntoTextCell(frame, 0, QString());  // written at once
      localizegrid::TypeIntoTextCell(frame, 1, QStringLiteral("Well"));
      // The new text is already stored before a button is clicked, which is what makes the Cancel
      // pass meaningful.
      EXPECT_EQ(texts->GetString(gstr_english), QStringLiteral("Well"));
      if (!ok) SaveTestPicture(dialog, QStringLiteral("DlgEditLocalizeStrings"));
      (ok ? dialog.ButtonOK : dialog.ButtonCancel)->click();
      return dialog.result();
    });
    EXPECT_EQ(ExecuteEditLocalizeStringsDialog(QStringLiteral("Name"), texts.get(), QPoint(-1, -1)), ok);
    // Clearing the cell removed the German text, so Cancel has to restore a removed entry as well
    // as a changed one.
    EXPECT_EQ(texts->GetString(gstr_german), ok ? QString() : QStringLiteral("Bohrung"));
    EXPECT_EQ(texts->GetString(gstr_english), ok ? QStringLiteral("Well") : QStringLiteral("Borehole"));
    EXPECT_TRUE(host.TakeCodes().isEmpty());  // the dialog's frame posts nothing
  }
}
