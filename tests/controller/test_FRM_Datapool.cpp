// The property frames of a data pool, its web layouts, a layout's web cache settings and
// the CSV output settings.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ServiceFrameTestSupport.h"
#include "base/FormatSettings.h"
#include "base/Quarlo.IOUtils.h"
#include "base/FakeDialogs.h"
#include "controller/FRM_CSV_OutputSettings.h"
#include "controller/FRM_HTTP_Datapool.h"
#include "controller/FRM_QuarloConfigWebLayout.h"
#include "controller/FRM_WebCacheConfig.h"
#include "service/QuarloServiceClasses.h"
#include "controller/ServiceFrames.h"
#include "service/TG_HTTP_Datapool.h"
#include "service/TG_HTTP_Server.h"
#include "service/TG_QuarloService.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

namespace {

// The web cache settings of a layout: 1 ExpirationTime (32-bit minutes), 2
// RenewExpirationTime (Boolean).
class TGClass_TestWebCache : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestWebCache, TG_Quarlo)
 public:
  // Property 1 starts at 60, and that default is written only when InitProperty returns true for
  // it. Property 2 gets no default here.
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    if (InitProperty<TG_PropertyWord32>(1)) SetPVWord32(1, 60);
    InitProperty<TG_PropertyByte>(2);
  }

 protected:
  // The constructor is protected, so the web cache test gets its instance through CreateRoot.
  TGClass_TestWebCache() = default;
};

// Adds one data pool to the configuration of the server that the base fixture provides. The tests
// show this pool, or an object taken from it, in a frame through host and then check the stored
// properties and the codes that arrived at the host.
class DatapoolFrames : public ServiceFrameTest {
 protected:
  void SetUp() override {
    UserLanguage = gstr_english;
    // A fatal failure in the base SetUp ends only that function. The macro makes this SetUp return
    // as well, so service is not used after a failed start.
    ASSERT_NO_FATAL_FAILURE(ServiceFrameTest::SetUp());
    // These two names become the items of the database box, in this order. An alias outside the
    // list counts as unknown in the tests below.
    service->SetDatabaseList(QStringLiteral("Boreholes,Wells"));
    // The static_cast relies on the collection creating exactly the class passed to it. The tests
    // use the result as a plain pointer and never delete it.
    pool = static_cast<TGClass_HTTP_Datapool*>(service->GetHTTP_Server()->ServerConfig()->Datapools()->AddClassToCollection(
        TGClass_HTTP_Datapool::StaticClass()));
  }
  QStringList ComboItems(const QComboBox* combo) const {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
  }
  TGClass_HTTP_Datapool* pool = nullptr;
};

// Takes the codes collected so far and expects at least one, all equal to code. The number is left
// open because typing several characters may post several times. Since the codes are taken, each
// call covers only the edits made after the previous one.
void ExpectOnly(TFrameHost& host, qint32 code) {
  const QList<qint32> codes = host.TakeCodes();
  EXPECT_FALSE(codes.isEmpty());
  for (qint32 c : codes) EXPECT_EQ(c, code);
}

}  // namespace

// A fresh registry is filled and then asked by class, so the test fails if a registration is
// missing or if a class leads to another frame.
TEST_F(DatapoolFrames, RegisteredForTheirClasses) {
  TQuarloFrameClasses registry;
  RegisterServiceFrames(registry);
  EXPECT_EQ(registry.FindClassType(TGClass_HTTP_Datapool::StaticClass()), FrameClassOf<TGFRM_HTTP_Datapool>());
  EXPECT_EQ(registry.FindClassType(TGClass_QuarloConfigWebLayout::StaticClass()),
            FrameClassOf<TGFRM_QuarloConfigWebLayout>());
  EXPECT_EQ(registry.FindClassType(TGClass_CSV_OutputSettings::StaticClass()),
            FrameClassOf<TGFRM_CSV_OutputSettings>());
}

// Fills the frame from known values, checks each control, then edits one control after another.
// After each edit it checks both the stored property and the codes, so a control that writes into
// the wrong property or stays silent is noticed at its own step.
TEST_F(DatapoolFrames, DatapoolFrameFillsFromEachPropertyAndWritesEachEdit) {
  pool->SetName(QStringLiteral("Boreholes"));
  pool->SetDatapoolRoot(dir.path() + QStringLiteral("/pool/"));
  // Some values are set by property number: 3 is the database alias, 4 the user, 5 the password
  // and 6 the temporary folder. Number 2, read further down, is the data pool folder.
  pool->SetPVString(6, QStringLiteral("/nowhere/tmp/"));
  pool->SetPVString(3, QStringLiteral("Wells"));
  pool->SetPVString(4, QStringLiteral("reader"));
  pool->SetPVString(5, QStringLiteral("pw"));
  TGFRM_HTTP_Datapool frame(nullptr);
  host.Show(&frame, pool);
  EXPECT_EQ(frame.Edit_Name->text(), QStringLiteral("Boreholes"));
  EXPECT_EQ(frame.Edit_Name->placeholderText(), ResStr(10224));
  EXPECT_EQ(frame.BtnEdit_DatapoolRoot->text(), dir.path() + QStringLiteral("/pool/"));
  // The tooltip shows property 2 as it is stored, while the text of the field is compared with the
  // full path.
  EXPECT_EQ(frame.BtnEdit_DatapoolRoot->toolTip(), pool->GetPVString(2));
  EXPECT_EQ(frame.BtnEdit_TmpFiles->text(), QStringLiteral("/nowhere/tmp/"));
  EXPECT_EQ(ComboItems(frame.Cbx_Databases), (QStringList{QStringLiteral("Boreholes"), QStringLiteral("Wells")}));
  EXPECT_EQ(frame.Cbx_Databases->currentText(), QStringLiteral("Wells"));
  // "Wells" is in the database list, which gives image 364. A name that is not in the list gives
  // 420, as the edit to "Other" shows below.
  EXPECT_EQ(frame.Cbx_Databases->Notify()->ImageIndex(), 364);
  EXPECT_EQ(frame.Edit_User->text(), QStringLiteral("reader"));
  // The stored password is not shown, only that there is one.
  EXPECT_EQ(frame.Edit_Password->text(), QString());
  EXPECT_FALSE(frame.Edit_Password->placeholderText().isEmpty());
  EXPECT_EQ(frame.Edit_Password->echoMode(), QLineEdit::Password);
  // Filling the controls must not count as an edit, so no code may have been posted by now.
  EXPECT_TRUE(host.TakeCodes().isEmpty());
  SaveTestPicture(frame, QStringLiteral("FRM_HTTP_Datapool"));

  TypeText(frame.Edit_Name, " 2");
  EXPECT_EQ(pool->Name(), QStringLiteral("Boreholes 2"));
  EXPECT_EQ(frame.Edit_Name->Notify()->ImageIndex(), 420);  // a blank is no part of an address
  ExpectOnly(host, 331);
  // The cursor goes to the end and one step back, in front of the closing slash. Typing "/web"
  // there turns ".../pool/" into ".../pool/web/", so the path keeps a single delimiter at its end.
  frame.BtnEdit_DatapoolRoot->end(false);
  frame.BtnEdit_DatapoolRoot->cursorBackward(false);
  TypeText(frame.BtnEdit_DatapoolRoot, "/web");
  EXPECT_EQ(pool->DatapoolRoot(), dir.path() + QStringLiteral("/pool/web/"));
  EXPECT_EQ(frame.BtnEdit_DatapoolRoot->toolTip(), pool->GetPVString(2));
  ExpectOnly(host, 331);
  PressBackspaces(frame.BtnEdit_TmpFiles, 1);  // the delimiter comes back
  EXPECT_EQ(frame.BtnEdit_TmpFiles->text(), QStringLiteral("/nowhere/tmp/"));
  EXPECT_EQ(pool->GetPVString(6), QStringLiteral("/nowhere/tmp/"));
  // A code is expected although the stored folder is the same as before the key press.
  ExpectOnly(host, 331);
  // With the old text selected, typing replaces "Wells" instead of adding to it.
  frame.Cbx_Databases->lineEdit()->selectAll();
  TypeText(frame.Cbx_Databases->lineEdit(), "Other");
  EXPECT_EQ(pool->DBAlias(), QStringLiteral("Other"));
  EXPECT_EQ(frame.Cbx_Databases->Notify()->ImageIndex(), 420);
  ExpectOnly(host, 331);
  TypeText(frame.Edit_User, "2");
  EXPECT_EQ(pool->DBUser(), QStringLiteral("reader2"));
  ExpectOnly(host, 331);
  // A typed password replaces the stored one; erasing it again leaves the stored one.
  TypeText(frame.Edit_Password, "!");
  EXPECT_EQ(pool->DBPassWD(), QStringLiteral("!"));
  ExpectOnly(host, 331);
  PressBackspaces(frame.Edit_Password, 1);
  // The alias and user edits are final at once, but the password goes from "pw" to "!" and back to
  // "pw". An emptied field therefore means that the password is unchanged, not that it is removed.
  EXPECT_EQ(pool->DBPassWD(), QStringLiteral("pw"));
  ExpectOnly(host, 331);
}

// The "..." buttons open folder dialogs: the data pool folder titled with its plain message, the
// temporary folder with its fixed caption in every language; the chosen folder is stored.
TEST_F(DatapoolFrames, FolderButtonsOpenTheirDialogs) {
  UserLanguage = gstr_german;
  // Answers the folder dialogs in place of real ones and records each request. It has to exist
  // before the buttons are clicked.
  TFakeDialogs dialogs;
  pool->SetPVString(6, QStringLiteral("/nowhere/tmp/"));
  TGFRM_HTTP_Datapool frame(nullptr);
  host.Show(&frame, pool);
  // The answers are used in the order of the clicks. The empty one stands for a cancelled dialog,
  // the second is the folder chosen for the temporary files.
  dialogs.FileAnswers = {QString(), dir.path() + QStringLiteral("/t/")};
  frame.BtnEdit_DatapoolRoot->Button()->click();
  frame.BtnEdit_TmpFiles->Button()->click();
  // Stops the test here if a request is missing, because the next lines access the entries 0 and
  // 1.
  ASSERT_EQ(dialogs.FolderRequests.size(), 2);
  EXPECT_EQ(dialogs.FolderRequests.at(0).Caption, ResStr(8427));
  EXPECT_EQ(dialogs.FolderRequests.at(1).Caption, QStringLiteral("Temporary files"));
  // The dialog opens at the folder that is stored at the time of the click.
  EXPECT_EQ(dialogs.FolderRequests.at(1).Folder, QStringLiteral("/nowhere/tmp/"));
  EXPECT_EQ(frame.BtnEdit_TmpFiles->text(), dir.path() + QStringLiteral("/t/"));
  // The stored folder may contain the root macro, so it is expanded before it is compared with the
  // real path.
  EXPECT_EQ(ReplaceRootMacro(pool->GetPVString(6)), dir.path() + QStringLiteral("/t/"));
  // UserLanguage is global and outlives the test, so English is put back.
  UserLanguage = gstr_english;
}

// An alias that is missing from the database list is added as the last item, so that the box can
// still show it. The empty alias is treated in the same way and adds an empty item.
TEST_F(DatapoolFrames, AnUnknownDatabaseIsListedLastWithItsMark) {
  struct Case {
    const char* alias;
    QStringList items;
    int image;
  } cases[] = {
      {"Gone", {QStringLiteral("Boreholes"), QStringLiteral("Wells"), QStringLiteral("Gone")}, 420},
      {"", {QStringLiteral("Boreholes"), QStringLiteral("Wells"), QString()}, 420},
      {"Boreholes", {QStringLiteral("Boreholes"), QStringLiteral("Wells")}, 364},
  };
  // One frame serves all cases, so the item added for one alias must be gone for the next. After
  // "Gone" the list ends with the empty item, and for "Boreholes" it is back to two items.
  TGFRM_HTTP_Datapool frame(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alias);
    pool->SetPVString(3, QString::fromLatin1(c.alias));
    host.Show(&frame, pool);
    EXPECT_EQ(ComboItems(frame.Cbx_Databases), c.items);
    EXPECT_EQ(frame.Cbx_Databases->currentText(), QString::fromLatin1(c.alias));
    EXPECT_EQ(frame.Cbx_Databases->Notify()->ImageIndex(), c.image);
    // The hint belongs to image 420 and is empty with image 364.
    EXPECT_EQ(frame.Cbx_Databases->Notify()->Hint(), c.image == 420 ? ResStr(10104) : QString());
    // Showing an unknown alias must not replace it by a known one or post a code.
    EXPECT_EQ(pool->DBAlias(), QString::fromLatin1(c.alias));
    EXPECT_TRUE(host.TakeCodes().isEmpty());
  }
}

TEST_F(DatapoolFrames, ClearingTheDatapoolFolderGoesBackToTheDefault) {
  pool->SetName(QStringLiteral("Site"));
  pool->SetDatapoolRoot(QStringLiteral("/srv/x/"));
  TGFRM_HTTP_Datapool frame(nullptr);
  host.Show(&frame, pool);
  frame.BtnEdit_DatapoolRoot->selectAll();
  // Everything is selected, so a single backspace empties the field.
  PressBackspaces(frame.BtnEdit_DatapoolRoot, 1);
  EXPECT_EQ(pool->GetPVString(2), QString());  // not "/", the file system's root
  // The field stays empty while it is edited. The default folder appears only when the pool is
  // shown again, and it ends with the pool's name, here "/Site/".
  EXPECT_EQ(frame.BtnEdit_DatapoolRoot->text(), QString());
  ExpectOnly(host, 331);
  host.Show(&frame, pool);
  EXPECT_EQ(frame.BtnEdit_DatapoolRoot->text(), pool->DatapoolRoot());
  EXPECT_TRUE(pool->DatapoolRoot().endsWith(QStringLiteral("/Site/")));
}

// Two layouts of the same pool are shown in turn in one frame. This covers switching between
// objects and the rule that setting one start layout clears the other.
TEST_F(DatapoolFrames, WebLayoutFrameAndTheExclusiveStartLayout) {
  TGClass_QuarloConfigWebLayouts* layouts = pool->Layouts();
  auto* first = static_cast<TGClass_QuarloConfigWebLayout*>(
      layouts->AddClassToCollection(TGClass_QuarloConfigWebLayout::StaticClass()));
  auto* second = static_cast<TGClass_QuarloConfigWebLayout*>(
      layouts->AddClassToCollection(TGClass_QuarloConfigWebLayout::StaticClass()));
  first->SetURLName(QStringLiteral("Welcome"));
  first->SetFileName(QStringLiteral("/nowhere/welcome.qlo"));
  first->SetIsStartLayout(true);
  second->SetURLName(QStringLiteral("Map"));
  TGFRM_QuarloConfigWebLayout frame(nullptr);
  host.Show(&frame, second);
  EXPECT_EQ(frame.Edit_Name->text(), QStringLiteral("Map"));
  EXPECT_EQ(frame.Edit_Name->Notify()->ImageIndex(), 364);
  EXPECT_FALSE(frame.Cbx_AsStartLayout->isChecked());
  EXPECT_TRUE(host.TakeCodes().isEmpty());
  host.Show(&frame, first);
  EXPECT_EQ(frame.BtnEdit_LayoutFile->text(), QStringLiteral("/nowhere/welcome.qlo"));
  EXPECT_TRUE(frame.Cbx_AsStartLayout->isChecked());
  // Moving the frame to another layout changes its check box from off to on, and this must not be
  // taken for a click.
  EXPECT_TRUE(host.TakeCodes().isEmpty());
  SaveTestPicture(frame, QStringLiteral("FRM_QuarloConfigWebLayout"));

  TypeText(frame.Edit_Name, "s");
  EXPECT_EQ(first->URLName(), QStringLiteral("Welcomes"));
  ExpectOnly(host, 331);
  // Four backspaces remove ".qlo". The shortened name is stored as it is, without the ending being
  // added again.
  PressBackspaces(frame.BtnEdit_LayoutFile, 4);
  EXPECT_EQ(first->GetPVString(2), QStringLiteral("/nowhere/welcome"));
  ExpectOnly(host, 331);
  host.Show(&frame, second);
  frame.Cbx_AsStartLayout->click();
  EXPECT_TRUE(second->IsStartLayout());
  EXPECT_FALSE(first->IsStartLayout());  // only one start layout per data pool
  ExpectOnly(host, 331);
}

// Runs the same edits with the English and the German number format, since the typed decimal
// separator depends on it. The stored value is a whole number, so typed fractions have to be
// rounded.
TEST_F(DatapoolFrames, WebCacheFrameRoundsToWholeMinutesAndExplains) {
  TQuarloPtr<TGClass_TestWebCache> cache = TGClass_TestWebCache::CreateRoot();
  TGClass_TestWebCache* settings = cache.get();
  for (bool german : {false, true}) {
    SCOPED_TRACE(german ? "German" : "English");
    // The format settings are global and are set before the frame is created and filled.
    SetFormatSettings(german ? TFormatSettings::German() : TFormatSettings::English());
    // The English pass ends with 45 in this property, so the German pass needs the 60 again.
    settings->SetPVWord32(1, 60);
    TGFRM_WebCacheConfig frame(nullptr);
    host.Show(&frame, settings);
    EXPECT_EQ(frame.Edit_ExpirationTime->Value(), 60);
    EXPECT_EQ(frame.LB_RefreshExpiration->text(), ResStrFmt(10183, {frame.Edit_ExpirationTime->text()}));
    EXPECT_TRUE(host.TakeCodes().isEmpty());
    const QString sep = german ? QStringLiteral(",") : QStringLiteral(".");
    // The cases 2.5 and 3.5 belong together: rounding halves up would give 3 and 4, while the
    // expected values are 2 and 4. The separator is put in by sep, so the German pass types "2,5".
    struct Case {
      QString typed;
      quint32 stored;
    } cases[] = {{QStringLiteral("7") + sep + QStringLiteral("6"), 8},
                 {QStringLiteral("2") + sep + QStringLiteral("5"), 2},  // a half to the even neighbour
                 {QStringLiteral("3") + sep + QStringLiteral("5"), 4},
                 {QStringLiteral("45"), 45}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.typed.toStdString());
      frame.Edit_ExpirationTime->selectAll();
      TypeText(frame.Edit_ExpirationTime, c.typed);
      EXPECT_EQ(settings->GetPVWord32(1), c.stored);
      // The label repeats the text of the field, so it has to follow each edit.
      EXPECT_EQ(frame.LB_RefreshExpiration->text(), ResStrFmt(10183, {frame.Edit_ExpirationTime->text()}));
      ExpectOnly(host, 299);
    }
    frame.Check_RenewExpiration->click();
    // The click toggles the value, and the settings object is shared by both passes. The first
    // pass therefore ends with true and the second with false.
    EXPECT_EQ(settings->GetPVBoolean(2), !german ? true : false);
    ExpectOnly(host, 299);
    if (!german) SaveTestPicture(frame, QStringLiteral("FRM_WebCacheConfig"));
  }
  SetFormatSettings(TFormatSettings::English());
}

// A stored separator that is not in the list leaves the box without a selection. This differs from
// the database box, which adds the unknown name as an item.
TEST_F(DatapoolFrames, CSVFrameSelectsTheStoredItemsOnly) {
  auto* csv = static_cast<TGClass_CSV_OutputSettings*>(pool->CSV_OutputSettings());
  ASSERT_NE(csv, nullptr);
  csv->SetPVString(2, QStringLiteral("\t"));  // no item of the list
  csv->SetPVString(1, QStringLiteral("'"));
  TGFRM_CSV_OutputSettings frame(nullptr);
  host.Show(&frame, csv);
  EXPECT_EQ(frame.Cbx_Separator->currentIndex(), -1);
  EXPECT_EQ(frame.Cbx_Delimiter->currentText(), QStringLiteral("'"));
  EXPECT_TRUE(host.TakeCodes().isEmpty());
  SaveTestPicture(frame, QStringLiteral("FRM_CSV_OutputSettings"));
  frame.Cbx_Separator->setCurrentIndex(1);
  // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so the
  // test emits it itself.
  emit frame.Cbx_Separator->activated(1);
  EXPECT_EQ(csv->Separator(), QStringLiteral(";"));
  frame.Cbx_Delimiter->setCurrentIndex(0);
  emit frame.Cbx_Delimiter->activated(0);
  EXPECT_EQ(csv->Delimiter(), QStringLiteral("\""));
  // Here the exact list is compared: one code for each of the two choices, and none in between.
  EXPECT_EQ(host.TakeCodes(), (QList<qint32>{331, 331}));
}
