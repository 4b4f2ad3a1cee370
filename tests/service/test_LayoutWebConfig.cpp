// Web, portal and extension settings of layouts, layout snippets, and the file handling of
// the web layouts of a data pool (loading and writing their layout documents, JSON, import).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include "base/FakeDialogs.h"
#include "support/StoredFormTestSupport.h"
#include "service/QuarloServiceClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/pages/TG_GraphicExtConfig.h"
#include "service/TG_HTTP_Datapool.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"

namespace {

// A small layout document for the snippet rules: its file name (property 1), its extended
// settings (child 2) and the removals the snippets ask of it. The data pool's files are
// real graphic documents.
class TTestLayoutGraphic : public TG_Quarlo, public IQuarloGraphic {
  QUARLO_CLASS(TTestLayoutGraphic, TG_Quarlo)
 public:
  // The numbers used here are the ones the accessors below read: 1 for the file name and 2 for the
  // extended settings. The tests also write property 1 directly with SetPVString, so a change of
  // number must be made in all these places.
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyString>(1);
    InitQuarloClass(TGClass_GraphicExtConfig::StaticClass(), 2);
  }
  // The folder part of this name is the base against which snippets and template files are
  // resolved. The file itself need not exist for that.
  QString GraphicFileName() const override { return GetPVString(1); }
  TG_Quarlo* GraphicCurrentObject() const override { return nullptr; }
  // Nothing is really removed. The pointer is noted so that a test can check which snippet was
  // reported; the list does not own it.
  void RemoveEmbeddedLayout(TGClass_EmbeddedLayout* ALayout) override { Removed.append(ALayout); }
  // Counted rather than flagged, so that a test can tell one request from several.
  void RemoveAllEmbeddedLayouts() override { ++RemovedAll; }
  // Web() and Snippets() start from this child and follow it without a null check, which relies on
  // InitProperties having created child 2.
  TGClass_GraphicExtConfig* Ext() const { return ChildAs<TGClass_GraphicExtConfig>(this, 2); }
  TGClass_QLGraphicWebConfig* Web() const { return Ext()->WebConfig(); }
  TGClass_EmbeddedLayouts* Snippets() const { return Ext()->EmbeddedLayoutsConfig()->EmbeddedLayouts(); }
  QList<TGClass_EmbeddedLayout*> Removed;
  int RemovedAll = 0;

 protected:
  TTestLayoutGraphic() = default;
};

// Gives each test the registered classes, the string resources and a temporary folder of its own,
// which is deleted together with the fixture.
class LayoutSettings : public ::testing::Test {
 protected:
  // Runs before each test. The test's own document class is attached after the controller's
  // classes, and the string resources are loaded just when none are present yet, so later tests in
  // the process reuse them.
  void SetUp() override {
    RegisterControllerClasses();
    AttachQuarloClass(TTestLayoutGraphic::StaticClass());
    if (!StringResources()) LoadAllStringResources();
    // The slash at the end lets the tests form a file name by plain concatenation, as in folder +
    // "a.html".
    folder = IncludeTrailingSlash(dir.path());
  }
  static QString IncludeTrailingSlash(const QString& p) { return p.endsWith(u'/') ? p : p + u'/'; }
  // Creates missing folders on the way, so "sub/c.htm" works at once. The ASSERT leaves this
  // helper, not the calling test, which goes on after the failure is recorded.
  void Touch(const QString& name, const QByteArray& bytes = "x") {
    QDir().mkpath(QFileInfo(folder + name).path());
    QFile f(folder + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // A file that cannot be opened gives an empty array, just as an empty file does. Comparisons of
  // two results therefore mean something only if the file is known to have content.
  static QByteArray Bytes(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  }
  QTemporaryDir dir;
  QString folder;
};

TEST_F(LayoutSettings, StoredFormsOfTheExtendedSettings) {
  auto ext = LoadAndCheckStoredForms<TGClass_GraphicExtConfig>(QStringLiteral("LayoutExtConfig"));
  const TGClass_QLGraphicWebConfig* web = ext->WebConfig();
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(web->Resolution(), 1131);
  EXPECT_EQ(web->BKColor(), 0xF0F0F0);
  EXPECT_EQ(web->ImageAlignText(), QStringLiteral("RIGHT"));
  EXPECT_EQ(web->WebCacheConfig()->ExpirationTime(), 15u);
  EXPECT_EQ(ext->GraphicExtParameters()->Text(), QStringLiteral("LEGEND=1\r\nSCALE=500\r\n"));
  EXPECT_EQ(ext->LayoutOverviewConfig()->ObjectCondition(), QStringLiteral("DEPTH > 10"));
  TGClass_EmbeddedLayout* snippet = ext->EmbeddedLayoutsConfig()->EmbeddedLayouts()->Layouts().value(0);
  ASSERT_NE(snippet, nullptr);
  EXPECT_EQ(snippet->GetUserClassName(), QStringLiteral("Header"));
  EXPECT_EQ(snippet->GetImageIndex(), 481);
  // Three of the four layer switches are on and the printer is off, so a mix-up between the
  // printer and another switch shows up here.
  EXPECT_TRUE(snippet->LayoutLayer()->LayerVisible());
  EXPECT_TRUE(snippet->LayoutLayer()->LayerScreen());
  EXPECT_FALSE(snippet->LayoutLayer()->LayerPrinter());
  EXPECT_TRUE(snippet->LayoutLayer()->LayerQuickSetting());

  // The free parameter lines have no name in the class JSON form: they do not travel.
  auto fromJSON = CheckClassJSONForm(*ext, QStringLiteral("LayoutExtConfig.json"));
  EXPECT_EQ(fromJSON->LayoutOverviewConfig()->ObjectCondition(), QStringLiteral("DEPTH > 10"));
  ASSERT_EQ(fromJSON->EmbeddedLayoutsConfig()->EmbeddedLayouts()->Layouts().size(), 1);
  EXPECT_TRUE(fromJSON->EmbeddedLayoutsConfig()->EmbeddedLayouts()->Layouts()[0]->LayoutLayer()->LayerQuickSetting());
  // The two lines LEGEND and SCALE read above are gone after the trip through JSON, while the
  // resolution and the snippet survive it.
  EXPECT_EQ(fromJSON->GraphicExtParameters()->Count(), 0);
  EXPECT_EQ(fromJSON->WebConfig()->Resolution(), 1131);
  EXPECT_TRUE(SaveToClassJSONString(*ext).contains(QStringLiteral("\"EmbeddedLayoutLayer\"")));
}

TEST_F(LayoutSettings, Defaults) {
  // The default snippet name checked below is a language-dependent text, so the language is fixed
  // for the length of this test.
  TUserLanguageScope english(gstr_english);
  auto ext = TGClass_GraphicExtConfig::CreateRoot();
  // The three switches are joined by "or", so the check fails as soon as one of them is on by
  // default.
  EXPECT_FALSE(ext->EnablePortalFunctions() || ext->LayoutOverviewConfiguration() || ext->EnableEmbeddedLayouts());
  EXPECT_EQ(ext->LayoutOverviewConfig()->GetHelpClassID(nullptr), 8772);
  TTG_ClipboardInfo clipboard;
  ext->GetClipboardInfo(TGClass_GraphicExtConfig::StaticClass(), clipboard);
  EXPECT_FALSE(clipboard.ClipboardInfo.Contains(tclpo_CopyClass) || clipboard.ClipboardInfo.Contains(tclpo_PasteClass));
  TGClass_QLGraphicWebConfig* web = ext->WebConfig();
  EXPECT_EQ(web->Resolution(), 800);
  EXPECT_EQ(web->RefreshIntervall(), 0);
  EXPECT_EQ(web->BKColor(), 0xFFFFFF);
  EXPECT_EQ(web->PortalImageType(), gpimt_png);
  EXPECT_EQ(web->ImageAlign(), 2);
  EXPECT_FALSE(web->UseWebCache());
  EXPECT_EQ(web->WebCacheConfig()->ExpirationTime(), 60u);
  EXPECT_FALSE(web->WebCacheConfig()->RenewExpirationTime());

  // A new snippet starts active and with frame queries, but neither in the foreground nor fitted
  // to its destination.
  TGClass_EmbeddedLayout* snippet = ext->EmbeddedLayoutsConfig()->EmbeddedLayouts()->AddLayout();
  EXPECT_TRUE(snippet->IsActive() && snippet->AddFrameQueries());
  EXPECT_FALSE(snippet->ForeGround() || snippet->FitToDestination());
  // The layer switches share one integer: its three lowest bits are set by default and the fourth
  // is clear, which gives 7.
  EXPECT_EQ(snippet->LayoutLayer()->GetPVInt32(1), 0b0111);
  EXPECT_EQ(snippet->CurrentLayerID, -1);
  // Without a file name the snippet shows a general text; once one is set further down, the file
  // name takes its place.
  EXPECT_EQ(snippet->GetUserClassName(), QStringLiteral("Layout snippet"));
  EXPECT_EQ(snippet->GetImageIndex(), 482);
  // A message alone changes the picture from 482 to 483, so a snippet with a problem can be told
  // apart in the tree.
  snippet->AddMessage(QStringLiteral("missing"));
  EXPECT_EQ(snippet->GetImageIndex(), 483);
  snippet->SetLayoutFileName(QStringLiteral("a.qlo"));
  EXPECT_EQ(snippet->GetUserClassName(), QStringLiteral("a.qlo"));

  // Just 1 and 3 have a side of their own. Everything else tried here gives CENTER, including the
  // default 2 and 200, which is no alignment value at all.
  const struct {
    quint8 align;
    const char* text;
  } aligns[] = {{0, "CENTER"}, {1, "LEFT"}, {2, "CENTER"}, {3, "RIGHT"}, {200, "CENTER"}};
  for (const auto& a : aligns) {
    web->SetImageAlign(a.align);
    EXPECT_EQ(web->ImageAlignText(), QString::fromLatin1(a.text)) << int(a.align);
  }
}

// The resolution follows the longer side of the page: new longer side times resolution, divided by
// the old longer side. Halves are rounded to the even neighbour, and the result is held within 16
// signed bits.
TEST_F(LayoutSettings, PageSizeChangeKeepsTheImageRelativeToThePage) {
  // In the fifth case the longer side shrinks from 2 to 1, so 1 * 5 / 2 = 2.5 becomes 2. In the
  // last one 2 * 30000 / 1 = 60000 exceeds the range and is cut to 32767 instead of wrapping to a
  // negative number.
  const struct {
    qint16 resolution;
    qint32 oldX, oldY, newX, newY;
    qint16 expected;
  } cases[] = {
      {800, 210, 297, 297, 420, 1131},   // round(420 * 800 / 297)
      {800, 297, 210, 420, 297, 1131},   // landscape: the width is the longer side
      {800, 0, 297, 297, 420, 800},      // a zero size changes nothing
      {800, 210, 297, 297, 0, 800},
      {5, 2, 1, 1, 1, 2},                // 2.5 to the even neighbour
      {7, 2, 2, 1, 1, 4},                // 3.5 to the even neighbour
      {30000, 1, 1, 2, 2, 32767},        // kept within what the property holds
  };
  for (const auto& c : cases) {
    // A new object for each case keeps the result of one page change from becoming the start value
    // of the next.
    auto web = TGClass_QLGraphicWebConfig::CreateRoot();
    web->SetResolution(c.resolution);
    web->PageSizeChanged(c.oldX, c.oldY, c.newX, c.newY);
    EXPECT_EQ(web->Resolution(), c.expected) << c.resolution << " " << c.oldX << "x" << c.oldY << " -> " << c.newX
                                             << "x" << c.newY;
  }
}

TEST_F(LayoutSettings, TemplateFilesComeFromTheDocumentsFolder) {
  // Settings without a document have no folder to search. The call still returns true, but it
  // clears the old hint and leaves the tree without a root node.
  auto loose = TGClass_QLGraphicWebConfig::CreateRoot();
  auto emptyTree = TGClass_QuarloTree::CreateRoot();
  QString hint = QStringLiteral("old");
  EXPECT_TRUE(loose->BuildParameterTree(nullptr, 0, emptyTree.get(), hint));
  EXPECT_TRUE(hint.isEmpty());
  EXPECT_EQ(emptyTree->RootNode(), nullptr);

  // Four files, of which two are templates: the ending counts without regard to case (b.PHP),
  // while notes.txt has the wrong one and sub/c.htm lies in a subfolder, which is not searched.
  for (const char* name : {"b.PHP", "a.html", "notes.txt", "sub/c.htm"}) Touch(QString::fromLatin1(name));
  auto doc = TTestLayoutGraphic::CreateRoot();
  // site.qlo is never written to disk. Its name alone tells the settings which folder to list.
  doc->SetPVString(1, folder + QStringLiteral("site.qlo"));
  auto tree = TGClass_QuarloTree::CreateRoot();
  EXPECT_TRUE(doc->Web()->BuildParameterTree(nullptr, 0, tree.get(), hint));
  TGClass_QuarloTreeNode* root = tree->RootNode();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->NodeImage(), 129);
  EXPECT_TRUE(root->Text().startsWith(ResStr(3538)));
  QStringList names;
  for (TGClass_QuarloTreeNode* n = root->GetFirstChild(); n; n = n->GetNextSibling()) {
    names << n->Text();
    EXPECT_EQ(n->NodeImage(), 263);
  }
  // The files were created with b first, yet the nodes come sorted by name. The text in brackets
  // repeats the file name relative to the document's folder.
  EXPECT_EQ(names, QStringList({QStringLiteral("a.html   [a.html]"), QStringLiteral("b.PHP   [b.PHP]")}));

  doc->Web()->SetHTMLTemplateFile(QStringLiteral("a.html"));
  EXPECT_EQ(doc->Web()->HTMLTemplatePath(), folder + QStringLiteral("a.html"));
  // Setting a name that leads out of the document's folder raises nothing. Error 30021 comes when
  // the full path is asked for, so callers of HTMLTemplatePath must expect it.
  doc->Web()->SetHTMLTemplateFile(QStringLiteral("../outside.html"));
  EXPECT_EQ(ErrorOf([&] { doc->Web()->HTMLTemplatePath(); }), 30021);
}

TEST_F(LayoutSettings, JSONObjectsAreBuiltOnceAndReadIgnoringCase) {
  auto web = TGClass_QLGraphicWebConfig::CreateRoot();
  web->SetResolution(1024);
  web->SetUseWebCache(true);
  web->WebCacheConfig()->SetExpirationTime(5);
  // Later calls return this same object, so the pointer is kept here to compare it with the second
  // one.
  TJSON_QLGraphicWebConfig* json = web->GetJSON_QLGraphicWebConfig();
  EXPECT_EQ(json->Resolution, 1024);
  EXPECT_TRUE(json->UseWebCache);
  ASSERT_TRUE(json->JSON_WebCacheConfig);
  EXPECT_EQ(json->JSON_WebCacheConfig->ExpirationTime, 5);
  // The JSON object is a snapshot from the first request. Setting 10 afterwards changes neither
  // the pointer nor the 1024 in it, so whoever needs current values has to set them before that
  // request.
  web->SetResolution(10);
  EXPECT_EQ(web->GetJSON_QLGraphicWebConfig(), json);
  EXPECT_EQ(json->Resolution, 1024);

  // Member names match whatever their case, also in the nested object. Unknown members are skipped
  // without failing the read, and a member that is not given, such as RefreshIntervall, keeps its
  // initial value of 0.
  TJSON_QLGraphicWebConfig read;
  EXPECT_TRUE(ReadJSONObject(nlohmann::ordered_json::parse(
                                 R"({"RESOLUTION":640,"bkcolor":255,"unknown":[1],"json_webcacheconfig":{"expirationTIME":9}})"),
                             read));
  EXPECT_EQ(read.Resolution, 640);
  EXPECT_EQ(read.BKColor, 255);
  EXPECT_EQ(read.RefreshIntervall, 0);
  ASSERT_TRUE(read.JSON_WebCacheConfig);
  EXPECT_EQ(read.JSON_WebCacheConfig->ExpirationTime, 9);
  EXPECT_FALSE(read.JSON_WebCacheConfig->RenewExpirationTime);
  // A text in place of a number fails the read. So does 4294967296, which is 2 to the power of 32:
  // cut down to 32 bits it would become 0 and pass as a resolution.
  TJSON_QLGraphicWebConfig wrong;
  EXPECT_FALSE(ReadJSONObject(nlohmann::ordered_json::parse(R"({"Resolution":"big"})"), wrong));
  EXPECT_FALSE(ReadJSONObject(nlohmann::ordered_json::parse(R"({"Resolution":4294967296})"), wrong));
  // Emptiness is judged from the inside out by member: "d" disappears from "c", but "c" itself
  // stays because "e" is left in it. The number 1 and the text "x" are not empty.
  EXPECT_EQ(WithoutEmptyMembers(nlohmann::ordered_json::parse(R"({"a":"","b":[],"c":{"d":"","e":1},"f":"x"})")),
            nlohmann::ordered_json::parse(R"({"c":{"e":1},"f":"x"})"));
}

TEST_F(LayoutSettings, SnippetsResolveTheirFilesAgainstTheDocument) {
  TGClass_EmbeddedLayout* alone = TGClass_EmbeddedLayouts::CreateRoot()->AddLayout();
  Q_UNUSED(alone);
  auto looseList = TGClass_EmbeddedLayouts::CreateRoot();
  // This snippet's list belongs to no document, so there is no folder to work from, and both
  // conversions hand the name back unchanged.
  TGClass_EmbeddedLayout* loose = looseList->AddLayout();
  loose->SetLayoutFileName(QStringLiteral("parts/a.qlo"));
  EXPECT_EQ(loose->GetAbsoluteLayoutFileName(), QStringLiteral("parts/a.qlo"));
  EXPECT_EQ(loose->GetRelativeLayoutFileName(QStringLiteral("/x/y.qlo")), QStringLiteral("/x/y.qlo"));

  auto doc = TTestLayoutGraphic::CreateRoot();
  // From here on the base folder is /data/layouts/, taken from the document's file name.
  doc->SetPVString(1, QStringLiteral("/data/layouts/site.qlo"));
  TGClass_EmbeddedLayouts* snippets = doc->Snippets();
  TGClass_EmbeddedLayout* header = snippets->AddLayout();
  header->SetLayoutFileName(QStringLiteral("parts/header.qlo"));
  EXPECT_EQ(header->GetAbsoluteLayoutFileName(), QStringLiteral("/data/layouts/parts/header.qlo"));
  // The way from /data/layouts/ to /data/common/ goes up one folder, hence the leading "../".
  EXPECT_EQ(header->GetRelativeLayoutFileName(QStringLiteral("/data/common/logo.qlo")),
            QStringLiteral("../common/logo.qlo"));
  // The getter above works the name out on request; this call stores it in the snippet, where
  // AbsoluteFileName reads it.
  header->RefreshAbsoluteLayoutFileName();
  EXPECT_EQ(header->AbsoluteFileName(), QStringLiteral("/data/layouts/parts/header.qlo"));

  // The embedding chain: header holds logo, which holds stamp.
  TGClass_EmbeddedLayout* logo = header->EmbeddedChildLayouts()->AddLayout();
  // The nested snippets get their full names directly through property 7, so no file has to be
  // loaded to build the chain.
  logo->SetPVString(7, QStringLiteral("/data/common/logo.qlo"));
  TGClass_EmbeddedLayout* stamp = logo->EmbeddedChildLayouts()->AddLayout();
  stamp->SetPVString(7, QStringLiteral("/data/common/stamp.qlo"));
  // The search starts with the snippet's own file, ignores case and goes down through all nested
  // snippets: stamp is found two levels below header. This is what reveals a layout that would end
  // up embedding itself.
  EXPECT_TRUE(header->DependingOn(QStringLiteral("/DATA/LAYOUTS/PARTS/HEADER.QLO")));
  EXPECT_TRUE(header->DependingOn(QStringLiteral("/data/common/stamp.qlo")));
  EXPECT_FALSE(header->DependingOn(QStringLiteral("/data/other.qlo")));
  EXPECT_TRUE(snippets->HasLayoutName(QStringLiteral("/data/layouts/SITE.qlo")));  // the document itself
  EXPECT_TRUE(snippets->HasLayoutName(QStringLiteral("/data/common/stamp.qlo")));
  EXPECT_FALSE(snippets->HasLayoutName(QStringLiteral("/data/layouts/parts/header.qlo")));  // before its own load

  // The summary puts a snippet's own messages first, in the order they were added, then those of
  // its children, with a line break between them.
  header->AddMessage(QStringLiteral("one"));
  header->AddMessage(QStringLiteral("two"));
  logo->AddMessage(QStringLiteral("three"));
  EXPECT_EQ(header->BuildSummaryMessage(), QStringLiteral("one\r\ntwo\r\nthree"));

  // Header is the sole direct snippet. Once it is inactive the list counts as having no active
  // layouts, even though logo is still nested below it.
  EXPECT_TRUE(snippets->HasActiveLayouts());
  header->SetIsActive(false);
  EXPECT_FALSE(snippets->HasActiveLayouts());
  bool removed = false;
  // Before a snippet leaves the collection, the document is told to take out what was embedded for
  // it. The test document merely records the call, so the pointer can be compared.
  snippets->BeforeDeleteCollectionItem(header, removed);
  EXPECT_EQ(doc->Removed, QList<TGClass_EmbeddedLayout*>({header}));

  // A copy carries the run-time state of the last embedding.
  header->CurrentLayerID = 4;
  // The copy is a root of its own, held by this variable, and lives as long as it does. Its
  // message has the two lines of header itself; "three" belongs to logo and shows up in the
  // summary alone.
  auto copy = header->CreateRootClassCopy();
  EXPECT_EQ(static_cast<TGClass_EmbeddedLayout*>(copy.get())->CurrentLayerID, 4);
  EXPECT_EQ(static_cast<TGClass_EmbeddedLayout*>(copy.get())->CurrentMessage, QStringLiteral("one\r\ntwo"));
}

TEST_F(LayoutSettings, PastedSnippetsKeepPointingAtTheirFiles) {
  auto source = TTestLayoutGraphic::CreateRoot();
  source->SetPVString(1, QStringLiteral("/data/a/site.qlo"));
  TGClass_EmbeddedLayout* logo = source->Snippets()->AddLayout();
  logo->SetLayoutFileName(QStringLiteral("parts/logo.qlo"));
  // The snippet now carries /data/a/parts/logo.qlo as its full name. The stored name
  // "parts/logo.qlo" would point at a different file once it was read from the folder of another
  // document.
  logo->RefreshAbsoluteLayoutFileName();

  auto target = TTestLayoutGraphic::CreateRoot();
  target->SetPVString(1, QStringLiteral("/data/b/plan.qlo"));
  TGClass_EmbeddedLayout* header = target->Snippets()->AddLayout();
  header->SetLayoutFileName(QStringLiteral("header.qlo"));
  // Pasting over a snippet first has the target document drop the old embedding of header. The
  // file is then named from /data/b/, so /data/a/parts/logo.qlo becomes "../a/parts/logo.qlo".
  header->ExecutePasteFromClipboard(logo, tclpo_PasteClass);
  EXPECT_EQ(target->Removed, QList<TGClass_EmbeddedLayout*>({header}));
  EXPECT_EQ(header->LayoutFileName(), QStringLiteral("../a/parts/logo.qlo"));

  // Pasting into the collection: existing snippets keep their files, added ones are made
  // relative to this document.
  target->Snippets()->ExecutePasteFromClipboard(source->Snippets(), tclpo_AddItems);
  EXPECT_EQ(target->RemovedAll, 1);
  // The first entry is header, which already had its relative name and must not be converted
  // again; the second is the snippet just added.
  const QList<TGClass_EmbeddedLayout*> pasted = target->Snippets()->Layouts();
  ASSERT_EQ(pasted.size(), 2);
  EXPECT_EQ(pasted[0]->LayoutFileName(), QStringLiteral("../a/parts/logo.qlo"));
  EXPECT_EQ(pasted[1]->LayoutFileName(), QStringLiteral("../a/parts/logo.qlo"));
  // The round trip: "../a/parts/logo.qlo" seen from /data/b/ leads back to the file that the
  // source document meant.
  EXPECT_EQ(pasted[1]->GetAbsoluteLayoutFileName(), QStringLiteral("/data/a/parts/logo.qlo"));
}

// Adds a data pool with a folder of its own to the base fixture, along with helpers that write
// real layout files and enter them in the pool.
class WebLayouts : public LayoutSettings {
 protected:
  // The base SetUp has to run first: it registers the classes that CreateRoot needs and fills in
  // the folder from which the pool's root is built.
  void SetUp() override {
    LayoutSettings::SetUp();
    pool = TGClass_HTTP_Datapool::CreateRoot();
    pool->SetName(QStringLiteral("Boreholes"));
    pool->SetDatapoolRoot(folder + QStringLiteral("pool"));
    QDir().mkpath(folder + QStringLiteral("pool"));
  }
  // A layout file with portal settings in the data pool folder.
  QString WriteLayout(const QString& name, qint16 resolution) {
    // The expiration time of 30 differs from the default of 60, so a test that finds 30 knows that
    // the value came from the file.
    auto doc = TGClass_Graphic::CreateRoot();
    WebOf(*doc)->SetResolution(resolution);
    WebOf(*doc)->WebCacheConfig()->SetExpirationTime(30);
    const QString file = folder + QStringLiteral("pool/") + name;
    doc->SaveQuarloClassToFile(file);
    return file;
  }
  // The file name is entered as given, without a check that the file exists. Some tests depend on
  // that to set up entries that cannot be loaded. The pool's collection owns the entry.
  TGClass_QuarloConfigWebLayout* AddEntry(const QString& url, const QString& file) {
    auto* entry = static_cast<TGClass_QuarloConfigWebLayout*>(
        pool->Layouts()->AddClassToCollection(TGClass_QuarloConfigWebLayout::StaticClass()));
    entry->SetURLName(url);
    entry->SetFileName(file);
    return entry;
  }
  // The portal settings of a graphic document.
  static TGClass_QLGraphicWebConfig* WebOf(const TGClass_Graphic& ADoc) { return ADoc.GetGraphicExtConfig()->WebConfig(); }
  // Owns the entries returned by AddEntry, so those pointers must not be used after the pool is
  // gone.
  TQuarloPtr<TGClass_HTTP_Datapool> pool;
};

TEST_F(WebLayouts, JSONCarriesTheLayoutsWebSettingsAndWritesChangesBack) {
  const QString file = WriteLayout(QStringLiteral("wells.qlo"), 640);
  TGClass_QuarloConfigWebLayout* wells = AddEntry(QStringLiteral("Wells"), file);
  TGClass_QuarloConfigWebLayout* logs = AddEntry(QStringLiteral("Logs"), folder + QStringLiteral("pool/none.qlo"));
  // Asking for the list loads the layout files by itself: no entry was loaded before, yet the
  // first one already shows the resolution of 640 from its file. The order is that of the entries.
  const QList<TJSON_QuarloConfigWebLayout*>& list = pool->Layouts()->GetJSON_QuarloConfigWebLayouts();
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[0]->Name, QStringLiteral("Wells"));
  EXPECT_EQ(list[0]->GUID, wells->GetGUID());
  ASSERT_TRUE(list[0]->JSON_QLGraphicWebConfig);
  EXPECT_EQ(list[0]->JSON_QLGraphicWebConfig->Resolution, 640);
  EXPECT_EQ(list[0]->JSON_QLGraphicWebConfig->JSON_WebCacheConfig->ExpirationTime, 30);
  EXPECT_FALSE(list[1]->JSON_QLGraphicWebConfig);  // no file, no settings
  // A missing file is no error for the list. The entry stays in it with its name, but without web
  // settings and without a loaded document.
  EXPECT_EQ(logs->LayoutInstance(), nullptr);
  const auto written = nlohmann::ordered_json::parse(WriteJSON_QuarloConfigWebLayout(*list[0]).toStdString());
  EXPECT_EQ(written["JSON_QLGraphicWebConfig"]["Resolution"], 640);

  // Without web settings only the name and the start mark change; the file stays.
  const QByteArray before = Bytes(file);
  // The member names are matched without regard to case here too. The GUID in the text is ignored,
  // so a client cannot change the identity of an entry.
  wells->AssignPropertiesFromJSON(QStringLiteral(R"({"name":"Wells A","isStartLayout":true,"GUID":"{x}"})"));
  EXPECT_EQ(wells->URLName(), QStringLiteral("Wells A"));
  EXPECT_TRUE(wells->IsStartLayout());
  EXPECT_NE(wells->GetGUID(), QStringLiteral("{x}"));
  EXPECT_EQ(Bytes(file), before);
  // A data pool has one start layout: marking logs takes the mark from wells. It works for logs
  // although its file does not exist.
  logs->AssignPropertiesFromJSON(QStringLiteral(R"({"IsStartLayout":true})"));
  EXPECT_EQ(pool->StartLayout(), logs);
  EXPECT_FALSE(wells->IsStartLayout());

  // Web settings reach the layout file; values the layout cannot hold change nothing there.
  wells->AssignPropertiesFromJSON(QStringLiteral(
      R"({"JSON_QLGraphicWebConfig":{"Resolution":1200,"RefreshIntervall":60,"BKColor":0,"UseWebCache":true,)"
      R"("JSON_WebCacheConfig":{"ExpirationTime":5,"RenewExpirationTime":true}}})"));
  // The values are read from disk into a new document. Looking at the entry's own loaded instance
  // would not prove that anything had been written.
  auto reread = TGClass_Graphic::CreateRoot();
  reread->LoadQuarloClassFromBytes(Bytes(file));
  EXPECT_EQ(WebOf(*reread)->Resolution(), 1200);
  EXPECT_EQ(WebOf(*reread)->RefreshIntervall(), 60);
  EXPECT_EQ(WebOf(*reread)->BKColor(), 0);
  EXPECT_TRUE(WebOf(*reread)->UseWebCache());
  EXPECT_EQ(WebOf(*reread)->WebCacheConfig()->ExpirationTime(), 5u);
  EXPECT_TRUE(WebOf(*reread)->WebCacheConfig()->RenewExpirationTime());
  // Three inputs that must leave the file and the name alone: 70000 does not fit the 16-bit
  // resolution, whose highest value is 32767, the second text is no JSON at all, and the third
  // gives a number where the name should be.
  const QByteArray after = Bytes(file);
  wells->AssignPropertiesFromJSON(QStringLiteral(R"({"JSON_QLGraphicWebConfig":{"Resolution":70000}})"));
  wells->AssignPropertiesFromJSON(QStringLiteral("not json"));
  wells->AssignPropertiesFromJSON(QStringLiteral(R"({"Name":7})"));
  EXPECT_EQ(Bytes(file), after);
  EXPECT_EQ(wells->URLName(), QStringLiteral("Wells A"));
}

// The layout file is the administrator's configuration: wherever it lies (the folder import
// stores the full names of any folder's files), a relative name taken in the data pool folder.
TEST_F(WebLayouts, TheLayoutFileIsTheConfiguredFileWhereverItLies) {
  // The same layout is made reachable in three ways: in the pool folder, as a copy in a folder
  // beside it, and through a link in the pool that points to that copy.
  const QString inside = WriteLayout(QStringLiteral("wells.qlo"), 640);
  QDir().mkpath(folder + QStringLiteral("elsewhere"));
  QFile::copy(inside, folder + QStringLiteral("elsewhere/wells.qlo"));
  QFile::link(folder + QStringLiteral("elsewhere/wells.qlo"), folder + QStringLiteral("pool/link.qlo"));
  const struct {
    QString file;
    bool loads;
  } cases[] = {
      {inside, true},
      {QStringLiteral("wells.qlo"), true},  // relative to the data pool folder
      {QStringLiteral("WELLS.QLO"), true},  // stored names are found without regard to case
      {folder + QStringLiteral("elsewhere/wells.qlo"), true},
      {QStringLiteral("../elsewhere/wells.qlo"), true},
      {folder + QStringLiteral("pool/link.qlo"), true},  // a link out of the folder
      {folder + QStringLiteral("pool/none.qlo"), false},
      {folder + QStringLiteral("elsewhere/none.qlo"), false},
  };
  for (const auto& c : cases) {
    // Each case gets an entry of its own, so a document loaded for an earlier name cannot make a
    // later one look successful.
    TGClass_QuarloConfigWebLayout* entry = AddEntry(QStringLiteral("x"), c.file);
    entry->LoadLayoutInstance();
    EXPECT_EQ(entry->LayoutInstance() != nullptr, c.loads) << c.file.toStdString();
  }
  // A file that is no layout loads nothing and raises nothing.
  Touch(QStringLiteral("pool/broken.qlo"), QByteArray("\x01\x00\xff\xff", 4));
  // The load is triggered by BeforeConnectFrame this time. An exception from these four bytes
  // would fail the test, so the result has to be an entry without a document.
  TGClass_QuarloConfigWebLayout* broken = AddEntry(QStringLiteral("b"), QStringLiteral("broken.qlo"));
  broken->BeforeConnectFrame();
  EXPECT_EQ(broken->LayoutInstance(), nullptr);
}

TEST_F(WebLayouts, CheckNeedSaveWritesOnlyAChangedLayout) {
  const QString file = WriteLayout(QStringLiteral("wells.qlo"), 640);
  TGClass_QuarloConfigWebLayout* entry = AddEntry(QStringLiteral("Wells"), file);
  entry->LoadLayoutInstance();
  ASSERT_NE(entry->LayoutWebConfig(), nullptr);
  // The file is deleted so that its return shows a write. Comparing the content would not do, as
  // saving an unchanged layout could give the same bytes.
  QFile::remove(file);
  entry->CheckNeedSave();
  EXPECT_FALSE(QFileInfo::exists(file));  // unchanged: not written
  // One changed value is enough for the whole layout to be written, and the file is created again
  // although it was missing.
  entry->LayoutWebConfig()->SetResolution(700);
  entry->CheckNeedSave();
  auto reread = TGClass_Graphic::CreateRoot();
  reread->LoadQuarloClassFromBytes(Bytes(file));
  EXPECT_EQ(WebOf(*reread)->Resolution(), 700);
  // After a save the layout counts as unchanged again. If the comparison state were not renewed,
  // this third call would write the file once more.
  QFile::remove(file);
  entry->CheckNeedSave();
  EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(WebLayouts, ImportTakesTheLayoutFilesOfAFolder) {
  // Stands in for the folder dialog: the answers queued in FileAnswers are used up in order, one
  // for each import below.
  TFakeDialogs dialogs;
  dialogs.FileAnswers.push_back(QString());  // cancelled
  EXPECT_FALSE(pool->Layouts()->ImportCollectionClass());
  EXPECT_EQ(dialogs.FolderRequests.value(0).Caption, ResStr(1658));

  QDir().mkpath(folder + QStringLiteral("empty"));
  dialogs.FileAnswers.push_back(folder + QStringLiteral("empty"));
  // The result tells whether a folder was chosen, not whether something was found: an empty folder
  // gives true and adds no entries, while the cancelled dialog above gives false.
  EXPECT_TRUE(pool->Layouts()->ImportCollectionClass());
  EXPECT_TRUE(pool->Layouts()->Layouts().isEmpty());

  // The files hold a single "x" and are no real layouts, so the import goes by their names and
  // does not depend on their content. The ending is matched without regard to case, and the text
  // file and the subfolder are left out.
  for (const char* name : {"import/b.QLO", "import/a.qlo", "import/readme.txt", "import/sub/c.qlo", "outside/d.qlo"})
    Touch(QString::fromLatin1(name));
  QFile::link(folder + QStringLiteral("outside/d.qlo"), folder + QStringLiteral("import/d.qlo"));
  dialogs.FileAnswers.push_back(folder + QStringLiteral("import"));
  EXPECT_TRUE(pool->Layouts()->ImportCollectionClass());
  const QList<TGClass_QuarloConfigWebLayout*> layouts = pool->Layouts()->Layouts();
  // Every layout file of the chosen folder, also one that is a link elsewhere.
  ASSERT_EQ(layouts.size(), 3);
  // The entries come sorted by name, not in the order of creation. The URL name is the file name
  // without its ending, and the stored file name is the full path.
  EXPECT_EQ(layouts[0]->URLName(), QStringLiteral("a"));
  EXPECT_EQ(layouts[0]->FileName(), folder + QStringLiteral("import/a.qlo"));
  EXPECT_EQ(layouts[1]->URLName(), QStringLiteral("b"));
  EXPECT_EQ(layouts[2]->URLName(), QStringLiteral("d"));
  // The link is entered under its own path in the chosen folder, not under that of the file it
  // points to.
  EXPECT_EQ(layouts[2]->FileName(), folder + QStringLiteral("import/d.qlo"));
}

}  // namespace
