// The property frames of a database connection, its document management and one document
// type: fills, writes through their bindings, enabling, marks, and that none posts a change
// code.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <functional>

#include "ServiceFrameTestSupport.h"
#include "base/FakeDialogs.h"
#include "config/TG_DatabaseSettingsDocuments.h"
#include "config/TG_QuarloConfig.h"
#include "controller/FRM_DatabaseSettings.h"
#include "controller/FRM_DatabaseSettingsDocType.h"
#include "controller/FRM_DatabaseSettingsDocuments.h"
#include "controller/FRM_ServiceFrameKit.h"
#include "database/TG_DatabaseSettings.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloImages.h"

namespace {

// Tests three property frames by showing each on a settings object, editing its controls with
// synthetic input, and comparing the object's stored values with what was typed or clicked. The
// host hands the frame both the object and the handler that records change codes, so a test can
// also show that none were posted. Global configuration is built just by the tests that need
// database groups and is torn down after each test. Tests of one document type extend this fixture
// with a small list of types.
class DatabaseSettingsFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    // The string resources are global to the process, so they are loaded just once. A failed
    // ASSERT in SetUp keeps the test body from running.
    RegisterControllerClasses();
    if (!StringResources()) LoadAllStringResources();
    CreateGlobalImages();  // the buttons' images
    ASSERT_TRUE(dir.isValid());
  }
  // Runs after each test, including those that configured nothing. DatabaseGroups starts by
  // expecting no groups, so a configuration left by an earlier test would break it.
  void TearDown() override { DoneQuarloConfig(); }
  // A core configuration whose system database groups are Groups.
  void ConfigureGroups(const QByteArray& Groups) {
    const QString data = dir.path() + QStringLiteral("/data/");
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("CONFIG")));
    QFile ini(data + QStringLiteral("QUARLO.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Each line is number=name, and the name is what the combo box shows: "1=Boreholes" and
    // "2=Labs" give two entries, at index 0 and 1.
    ini.write("[SystemDataBasesGroups]\r\n" + Groups);
    // Closing flushes what QFile has buffered, so the section is on disk before the configuration
    // is set up from the folder.
    ini.close();
    InitQuarloConfig(data);
  }
  QTemporaryDir dir;
  // Frames get a pointer to this host's handler. The tests create their frames as locals, so these
  // are gone before the fixture and its host are destroyed.
  TFrameHost host;
};

// Sends one half of a mouse click, so that a test can look at the state while the button is held;
// click() would press and release in one call. The buttons argument is the state after the event:
// left on a press, none on a release.
void Press(QWidget* w, QEvent::Type type) {
  QMouseEvent e(type, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

}  // namespace

TEST_F(DatabaseSettingsFrame, FillsAndWritesTheConnectionWithoutPostingChangeCodes) {
  ConfigureGroups("1=Boreholes\r\n2=Labs\r\n");
  auto s = TGClass_DatabaseSettings::CreateRoot();
  s->SetConnectionString(QStringLiteral("DriverID=SQLite;Database=a.db"));
  s->SetSchema(QStringLiteral("S1"));
  s->SetHideMesPointTypes(true);
  s->SetQOMGroup(QStringLiteral("Labs"));
  TGFRM_DatabaseSettings frame(nullptr);
  EXPECT_TRUE(frame.AlignClient);
  EXPECT_FALSE(frame.AutoClassValid);
  // Binds the object first and then fills the edits from it, so the values set above must be in
  // place by now.
  host.Show(&frame, s.get());
  EXPECT_EQ(frame.BtnEdit_ConnectionString->text(), QStringLiteral("DriverID=SQLite;Database=a.db"));
  EXPECT_EQ(frame.Edit_Schema->text(), QStringLiteral("S1"));
  EXPECT_TRUE(frame.Check_HideMesPointTypes->isChecked());
  EXPECT_FALSE(frame.Check_AutoOpen->isChecked());
  EXPECT_TRUE(frame.Check_HideEmptyLocationTypes->isChecked());  // the default
  EXPECT_EQ(frame.Cbx_DatabaseGroup->count(), 2);
  EXPECT_EQ(frame.Cbx_DatabaseGroup->currentText(), QStringLiteral("Labs"));
  EXPECT_EQ(frame.Edit_Password->echoMode(), QLineEdit::Password);

  // One user action and its effect: edit works the control, stored reads the property back from
  // the object, not from the frame. Booleans are compared as the text "1" or "0".
  struct Case {
    const char* action;
    std::function<void()> edit;
    std::function<QString()> stored;
    QString expected;
  };
  // The order matters: "connect with this account" comes before user name and password, because
  // those edits are disabled until then and a disabled widget takes no keys. A click flips the
  // current value, so checks that start on, such as the measuring point one set above, expect "0".
  // The group case emits activated itself, since Qt sends it for a user's choice and not for
  // setCurrentIndex.
  const Case cases[] = {
      {"connection string", [&] { TypeText(frame.BtnEdit_ConnectionString, ";X=1"); },
       [&] { return s->ConnectionString(); }, "DriverID=SQLite;Database=a.db;X=1"},
      {"schema", [&] { TypeText(frame.Edit_Schema, "2"); }, [&] { return s->Schema(); }, "S12"},
      {"auto open", [&] { frame.Check_AutoOpen->click(); }, [&] { return QString::number(s->AutoOpen()); }, "1"},
      {"hide object type queries", [&] { frame.Check_HideLocationTypes->click(); },
       [&] { return QString::number(s->HideLocationTypes()); }, "1"},
      {"hide empty object type queries", [&] { frame.Check_HideEmptyLocationTypes->click(); },
       [&] { return QString::number(s->HideEmptyLocationTypes()); }, "0"},
      {"hide measuring point queries", [&] { frame.Check_HideMesPointTypes->click(); },
       [&] { return QString::number(s->HideMesPointTypes()); }, "0"},
      {"hide empty measuring point queries", [&] { frame.Check_HideEmptyMesPointTypes->click(); },
       [&] { return QString::number(s->HideEmptyMesPointTypes()); }, "0"},
      {"hide the branches below the database", [&] { frame.Check_HideDBSysQueries->click(); },
       [&] { return QString::number(s->HideDBSysQueries()); }, "1"},
      {"connect with this account", [&] { frame.Check_UseStoredPassword->click(); },
       [&] { return QString::number(s->UseStoredPassword()); }, "1"},
      {"user name", [&] { TypeText(frame.Edit_UserName, "ann"); }, [&] { return s->UserName(); }, " ann"},
      // The password edit starts empty: the typed text replaces the stored password.
      {"password", [&] { TypeText(frame.Edit_Password, "pw"); }, [&] { return s->Password(); }, "pw"},
      {"database group", [&] { frame.Cbx_DatabaseGroup->setCurrentIndex(0); emit frame.Cbx_DatabaseGroup->activated(0); },
       [&] { return s->QOMGroup(); }, "Boreholes"},
      {"compatibility", [&] { frame.Memo_Compatibility->setFocus(); TypeText(frame.Memo_Compatibility->viewport(), "A=1"); },
       [&] { return s->CompatibilityString(); }, "A=1\r\n"},
  };
  // All cases work on the same frame and object, so each one starts from what the earlier ones
  // left behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    c.edit();
    EXPECT_EQ(c.stored(), c.expected);
  }
  // TakeCodes delivers the posted events before it reads the recorder, so an empty list covers all
  // the edits above.
  EXPECT_TRUE(host.TakeCodes().isEmpty());

  // The button opens the connection-string editor; what it returns is stored.
  QString shown;
  // Stands in for the editor: it notes the text handed over and returns a fixed new string, so
  // both directions are checked without a window opening.
  frame.EditConnectionString = [&](const QString& AText) {
    shown = AText;
    return QStringLiteral("DriverID=PG;Server=127.0.0.1");
  };
  frame.BtnEdit_ConnectionString->DoButtonClick();
  // The text includes ";X=1" from the first case, so the editor is given the current value and not
  // the one the frame was first filled with.
  EXPECT_EQ(shown, QStringLiteral("DriverID=SQLite;Database=a.db;X=1"));
  EXPECT_EQ(s->ConnectionString(), QStringLiteral("DriverID=PG;Server=127.0.0.1"));
  EXPECT_TRUE(host.TakeCodes().isEmpty());
}

TEST_F(DatabaseSettingsFrame, TheLoginIsEnabledExactlyWhileTheStoredAccountIsUsed) {
  auto s = TGClass_DatabaseSettings::CreateRoot();
  s->SetUserName(QStringLiteral("ann"));
  s->SetPassword(QStringLiteral("secret"));
  TGFRM_DatabaseSettings frame(nullptr);
  // Each pass starts from one stored state and clicks once into the other, so both the filling and
  // the click are checked for on and off.
  for (bool stored : {false, true}) {
    SCOPED_TRACE(stored);
    s->SetUseStoredPassword(stored);
    host.Show(&frame, s.get());
    EXPECT_EQ(frame.Check_UseStoredPassword->isChecked(), stored);
    EXPECT_EQ(frame.Edit_UserName->isEnabled(), stored);
    EXPECT_EQ(frame.Edit_Password->isEnabled(), stored);
    // Nothing of the stored login shows while the account is not used.
    EXPECT_EQ(frame.Edit_UserName->text(), stored ? QStringLiteral("ann") : QString());
    frame.Check_UseStoredPassword->click();
    EXPECT_EQ(s->UseStoredPassword(), !stored);
    EXPECT_EQ(frame.Edit_UserName->isEnabled(), !stored);
    EXPECT_EQ(frame.Edit_Password->isEnabled(), !stored);
    // The stored password is never shown; dots tell that there is one.
    EXPECT_EQ(frame.Edit_Password->text(), QString());
    // After the click the account is in use exactly when stored was false. So the first pass
    // expects the dots in the placeholder and the second expects none.
    EXPECT_EQ(frame.Edit_Password->placeholderText().isEmpty(), stored);
  }
  // The button shows what is typed while it is held down, never the stored password.
  Press(frame.Btn_ShowPassword, QEvent::MouseButtonPress);
  EXPECT_EQ(frame.Edit_Password->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(frame.Edit_Password->text(), QString());
  Press(frame.Btn_ShowPassword, QEvent::MouseButtonRelease);
  EXPECT_EQ(frame.Edit_Password->echoMode(), QLineEdit::Password);
  // Typing replaces it; erasing what was typed leaves it as it was.
  s->SetUseStoredPassword(true);
  // The loop ended with the account switched off; showing the object again picks up the switch set
  // just above and enables the password edit for typing.
  host.Show(&frame, s.get());
  TypeText(frame.Edit_Password, "x");
  EXPECT_EQ(s->Password(), QStringLiteral("x"));
  PressBackspaces(frame.Edit_Password, 1);
  // The edit is empty again, yet this does not store an empty password: the one from before the
  // typing, "secret", comes back.
  EXPECT_EQ(s->Password(), QStringLiteral("secret"));
  EXPECT_TRUE(host.TakeCodes().isEmpty());
}

TEST_F(DatabaseSettingsFrame, DatabaseGroups) {
  TGFRM_DatabaseSettings frame(nullptr);
  auto s = TGClass_DatabaseSettings::CreateRoot();
  // Without a configuration there are no groups and the box is disabled.
  host.Show(&frame, s.get());
  // The frame was built before any configuration exists. The same frame lists the groups later, so
  // they are read at each showing and not at construction.
  EXPECT_EQ(frame.Cbx_DatabaseGroup->count(), 0);
  EXPECT_FALSE(frame.Cbx_DatabaseGroup->isEnabled());

  ConfigureGroups("1=Boreholes\r\n2=Labs\r\n");
  // A stored group that is no longer among the groups leaves the box without selection.
  s->SetQOMGroup(QStringLiteral("Gone"));
  host.Show(&frame, s.get());
  EXPECT_TRUE(frame.Cbx_DatabaseGroup->isEnabled());
  EXPECT_EQ(frame.Cbx_DatabaseGroup->currentIndex(), -1);
  // Showing the object must not write the empty selection back, or merely opening the frame would
  // lose the stored group.
  EXPECT_EQ(s->QOMGroup(), QStringLiteral("Gone"));

  s->SetQOMGroup(QStringLiteral("Boreholes"));
  host.Show(&frame, s.get());
  EXPECT_EQ(frame.Cbx_DatabaseGroup->currentIndex(), 0);
  // Unlike the unknown group above, clearing is a user's edit, so it empties the stored value
  // along with the selection.
  frame.Btn_ClearQOMGroup->click();
  EXPECT_EQ(frame.Cbx_DatabaseGroup->currentIndex(), -1);
  EXPECT_EQ(s->QOMGroup(), QString());
  EXPECT_TRUE(host.TakeCodes().isEmpty());

  // These values just fill the frame for the picture; nothing is checked after them.
  s->SetConnectionString(QStringLiteral("DriverID=SQLite;Database=/srv/data/Area51.db"));
  s->SetQOMGroup(QStringLiteral("Labs"));
  s->SetUseStoredPassword(true);
  s->SetUserName(QStringLiteral("geo"));
  s->SetPassword(QStringLiteral("secret"));
  host.Show(&frame, s.get());
  SaveTestPicture(frame, QStringLiteral("FRM_DatabaseSettings"));
}

TEST_F(DatabaseSettingsFrame, DocumentManagementChecksAreBoundOneToOne) {
  auto d = TGClass_DatabaseSettingsDocuments::CreateRoot();
  // Set before the frame is shown, so that one property is known to start off and its click has to
  // turn it on.
  d->SetPVBoolean(12, false);  // AllowLinks
  TGFRM_DatabaseSettingsDocuments frame(nullptr);
  EXPECT_TRUE(frame.AlignClient);
  host.Show(&frame, d.get());
  // Pairs each check box with the number of the property it must write; 12, for example, is
  // AllowLinks.
  const struct {
    TQuarloCheckBox* check;
    int property;
  } cases[] = {{frame.Check_AllowDocuments, 1}, {frame.Check_DB, 4},          {frame.Check_Project, 5},
               {frame.Check_Object, 6},         {frame.Check_Measurement, 7}, {frame.Check_RegisteredDocTypesOnly, 10},
               {frame.Check_AllowURL, 11},      {frame.Check_AllowLinks, 12}, {frame.Check_NullDocs, 13}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.property);
    // Read when its turn comes, after the earlier clicks. If one of those had changed this
    // property without its check box following, the two would differ here.
    EXPECT_EQ(c.check->isChecked(), d->GetPVBoolean(c.property));
    const bool before = d->GetPVBoolean(c.property);
    c.check->click();
    // The expected value is the opposite of the one read before the click, so the test does not
    // depend on the defaults.
    EXPECT_EQ(d->GetPVBoolean(c.property), !before);
  }
  EXPECT_TRUE(d->AllowLinks());  // off before, clicked once
  EXPECT_TRUE(host.TakeCodes().isEmpty());
  SaveTestPicture(frame, QStringLiteral("FRM_DatabaseSettingsDocuments"));
}

namespace {
class DocTypeFrame : public DatabaseSettingsFrame {
 protected:
  void SetUp() override {
    // The base part comes first: it registers the classes and loads the strings before any
    // settings object is created.
    DatabaseSettingsFrame::SetUp();
    docs = TGClass_DatabaseSettingsDocuments::CreateRoot();
    types = docs->GetDatabaseSettingsDocTypes();
    // Two types in the same list, so that a test can give one of them the extension the other
    // already has.
    pdf = AddItemOf<TGClass_DatabaseSettingsDocType>(types);
    pdf->SetDocExtension(QStringLiteral("PDF"));
    tif = AddItemOf<TGClass_DatabaseSettingsDocType>(types);
    tif->SetDocExtension(QStringLiteral("TIF"));
  }
  TQuarloPtr<TGClass_DatabaseSettingsDocuments> docs;
  // Plain pointers into the document settings, which docs keeps alive; they must not be used after
  // docs is reset.
  TGClass_DatabaseSettingsDocTypes* types = nullptr;
  TGClass_DatabaseSettingsDocType* pdf = nullptr;
  TGClass_DatabaseSettingsDocType* tif = nullptr;
  TFakeDialogs dialogs;
};
}  // namespace

TEST_F(DocTypeFrame, TheExtensionIsStoredInUpperCaseUniqueAndMarked) {
  TGFRM_DatabaseSettingsDocType frame(nullptr);
  EXPECT_TRUE(frame.AutoClassValid);
  EXPECT_FALSE(frame.AlignClient);
  host.Show(&frame, tif);
  EXPECT_EQ(frame.Edit_DocExtension->Notify()->ImageIndex(), VMI_Valid);
  frame.Edit_DocExtension->selectAll();
  frame.Edit_DocExtension->del();
  // Each letter is stored as it is typed, so the property passes through "J" and "JP" before
  // "JPG". None of these steps, nor the emptied edit, may bring up a message.
  TypeText(frame.Edit_DocExtension, QStringLiteral("jpg"));
  EXPECT_EQ(tif->DocExtension(), QStringLiteral("JPG"));
  EXPECT_EQ(frame.Edit_DocExtension->Notify()->ImageIndex(), VMI_Valid);
  EXPECT_TRUE(dialogs.Messages.isEmpty());

  // A dot or an asterisk marks the edit.
  for (const char* text : {".jpg", "j*"}) {
    SCOPED_TRACE(text);
    frame.Edit_DocExtension->selectAll();
    frame.Edit_DocExtension->del();
    TypeText(frame.Edit_DocExtension, QString::fromLatin1(text));
    EXPECT_EQ(frame.Edit_DocExtension->Notify()->ImageIndex(), VMI_Invalid);
    EXPECT_EQ(frame.Edit_DocExtension->Notify()->Hint(), ResStr(11059));
  }

  // The extension of the other type: 1036, and the previous extension comes back (typed
  // letter by letter, the previous one is "PD").
  host.Show(&frame, tif);
  frame.Edit_DocExtension->selectAll();
  frame.Edit_DocExtension->del();
  // Drops anything recorded so far, so that the count below belongs to the typing of "PDF" alone.
  dialogs.Messages.clear();
  TypeText(frame.Edit_DocExtension, QStringLiteral("PDF"));
  // "P" and "PD" are free and get stored; just the third letter meets the other type's "PDF",
  // hence exactly one message. ASSERT, because the next line reads the first entry.
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(dialogs.Messages[0].Text, ResStrFmt(1036, {QStringLiteral("PDF")}));
  EXPECT_EQ(tif->DocExtension(), QStringLiteral("PD"));
  EXPECT_EQ(frame.Edit_DocExtension->text(), QStringLiteral("PD"));
  EXPECT_EQ(pdf->DocExtension(), QStringLiteral("PDF"));
  EXPECT_TRUE(host.TakeCodes().isEmpty());
}

TEST_F(DocTypeFrame, CompressionStorageAndSize) {
  TGFRM_DatabaseSettingsDocType frame(nullptr);
  pdf->SetZipType(zo_uncompressedOnly);
  pdf->SetMaxDBSize(512);
  host.Show(&frame, pdf);
  EXPECT_TRUE(frame.RB_UnCompressedOnly->isChecked());
  // Checking a radio button while filling also runs its binding, so this makes sure that showing
  // the object leaves its option as it was.
  EXPECT_EQ(pdf->GetZipType(), zo_uncompressedOnly);  // written back while shown
  EXPECT_EQ(frame.SpinEdit_MaxDBSize->IntValue(), 512);
  EXPECT_TRUE(frame.SpinEdit_MaxDBSize->isEnabled());

  // Starts with an option other than the one already checked and returns to that one last, so each
  // click really changes the selection.
  const struct {
    TQuarloRadioButton* radio;
    TADCZipOption zip;
  } zips[] = {{frame.RB_CompressedOnly, zo_compressedOnly},
              {frame.RB_Userdefined, zo_Userdefined},
              {frame.RB_UnCompressedOnly, zo_uncompressedOnly}};
  for (const auto& z : zips) {
    z.radio->click();
    EXPECT_EQ(pdf->GetZipType(), z.zip);
  }

  frame.Check_AllowStoreDB->click();
  EXPECT_FALSE(pdf->AllowStoreDB());
  EXPECT_FALSE(frame.SpinEdit_MaxDBSize->isEnabled());
  // Turned on again not just to see the edit enabled: the size typed further down would not arrive
  // in a disabled one.
  frame.Check_AllowStoreDB->click();
  EXPECT_TRUE(frame.SpinEdit_MaxDBSize->isEnabled());
  frame.Check_AllowLinks->click();
  EXPECT_FALSE(pdf->AllowStoreLink());
  frame.Check_AllowEdit->click();
  EXPECT_FALSE(pdf->GetAllowEdit());
  frame.SpinEdit_MaxDBSize->setFocus();
  // With 512 selected the first digit replaces it; otherwise the typed digits would be added to
  // the old number.
  frame.SpinEdit_MaxDBSize->selectAll();
  TypeText(frame.SpinEdit_MaxDBSize, QStringLiteral("4096"));
  EXPECT_EQ(pdf->MaxDBSize(), 4096u);
  TypeText(frame.Edit_DocDescriptors, QStringLiteral("Photo;Plan"));
  EXPECT_EQ(pdf->PossibleDescriptors(), QStringLiteral("Photo;Plan"));
  EXPECT_TRUE(host.TakeCodes().isEmpty());
  // Filled afresh from the object, so the picture shows the stored values, such as size 4096 and
  // "Photo;Plan", and not leftovers of the typing.
  host.Show(&frame, pdf);
  SaveTestPicture(frame, QStringLiteral("FRM_DatabaseSettingsDocType"));
}
