// Documents of a database: the document item's questions and the folder tree in memory, and
// every operation live on each test server (rules, aliases, reading, writing, trees, moving,
// deleting, nodes, failed writes that leave the rows as they were).
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <tuple>

#include "LiveDatabaseTest.h"
#include "ProjectTestSupport.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Zip.h"
#include "dictionaries/TG_ParameterViews.h"
#include "dictionaries/UnitTestSystem.h"
#include "legacy/Quarlo.LegacyStreams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "platform/DeviceContext.h"
#include "project/TG_DocumentStructure.h"
#include "support/LegacyBytes.h"
#include "support/ProgressDouble.h"
#include "support/TestFiles.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

// Builds an item with just a type and a file name: no bytes in ADC_DATA, no identifier and no link
// keys. Tests that need more set it themselves. An empty AFile, the default, leaves ADC_FILE
// empty, so the item stands for a stored document and not for a link to a file.
TQuarloPtr<TGClass_DocumentItem> Item(const QString& AType, const QString& AFile = QString()) {
  auto item = TGClass_DocumentItem::CreateRoot();
  item->SetADC_TYPE(AType);
  item->SetADC_FILE(AFile);
  return item;
}

// The cases fix two rules of IsVideo. The comparison takes letter case into account, so "mp4" is
// no video while "MP4" is one. It also needs the whole type: "PEG" is a part of "MPEG" and would
// pass if the type were merely searched for in a list of names joined to one text.
TEST(DocumentItem, TypeTests) {
  RegisterProjectTestClasses();
  struct {
    const char* Type;
    bool Video;
  } cases[] = {{"mp4", false}, {"MP4", true}, {"PEG", false}, {"WEBM", true}, {"MPEG", true}};
  for (const auto& c : cases) EXPECT_EQ(Item(QString::fromLatin1(c.Type))->IsVideo(), c.Video) << c.Type;
  auto url = Item(QStringLiteral("URL"));
  // A URL is neither of the two usual kinds, neither bytes in the database nor a link to a file,
  // so code that branches on one question must not take a false answer as a yes to the other.
  EXPECT_FALSE(url->StoredInDB());
  EXPECT_FALSE(url->IsLinkToFile());
  EXPECT_TRUE(Item(QStringLiteral("pdf"))->StoredInDB());
  EXPECT_TRUE(Item(QStringLiteral("pdf"), QStringLiteral("$DOCS$\\a.pdf"))->IsLinkToFile());
  // Without an ADC_NAME the entry in the archive still needs a name, so DATA takes its place
  // before the type.
  auto noName = Item(QStringLiteral("PDF"));
  EXPECT_EQ(noName->GetZipName(), QStringLiteral("DATA.PDF"));
}

// The size strings of stored documents fit whole kilobytes plus one: 0 / 1024 + 1 gives "1" and
// 1024 / 1024 + 1 gives "2". An empty document therefore never shows as 0, and an exact kilobyte
// shows as the next number up.
TEST(DocumentItem, SizeStrings) {
  RegisterProjectTestClasses();
  auto stored = Item(QStringLiteral("PDF"));
  stored->SetADC_SIZE(0);
  EXPECT_EQ(stored->GetSizeString(QString()), QStringLiteral("1"));
  stored->SetADC_SIZE(1024);
  EXPECT_EQ(stored->GetSizeString(QString()), QStringLiteral("2"));
  // For a linked file the path handed in decides the answer, not ADC_SIZE. A file that is not
  // there gives a dash for its size and text 2893 for its date instead of an error.
  auto linked = Item(QStringLiteral("PDF"), QStringLiteral("/nowhere/missing.pdf"));
  EXPECT_EQ(linked->GetSizeString(QStringLiteral("/nowhere/missing.pdf")), QStringLiteral("-"));
  EXPECT_EQ(linked->GetLastDateString(QStringLiteral("/nowhere/missing.pdf")), ResStr(2893));
}

// An object key has 16 characters: six for the project, four digits for the location and six for
// the rest. With location 12, "XXXXXX0007ZZZZZZ" becomes "ABCDEF" + "0012" + "ZZZZZZ". With -1 the
// old digits 0007 stay. The words PROJECT and DATABASE are not of this form and stay whole,
// whatever the location, but the project identifier beside them changes in these cases too.
TEST(DocumentItem, ChangeADCLink) {
  RegisterProjectTestClasses();
  struct {
    const char* Old;
    qint32 Loc;
    const char* New;
  } cases[] = {{"XXXXXX0007ZZZZZZ", 12, "ABCDEF0012ZZZZZZ"},
               {"XXXXXX0007ZZZZZZ", -1, "ABCDEF0007ZZZZZZ"},
               {"PROJECT", 12, "PROJECT"},
               {"DATABASE", 3, "DATABASE"}};
  for (const auto& c : cases) {
    auto item = Item(QStringLiteral("PDF"));
    item->SetADCLink_PRJID(QStringLiteral("XXXXXX"));
    item->SetADCLink_INVID(QString::fromLatin1(c.Old));
    item->ChangeADCLink(QStringLiteral("ABCDEF"), c.Loc);
    EXPECT_EQ(item->ADCLink_INVID(), QString::fromLatin1(c.New)) << c.Old << " " << c.Loc;
    EXPECT_EQ(item->ADCLink_PRJID(), QStringLiteral("ABCDEF"));
  }
}

class TLayout : public IQuarloEGISMapLayout {
 public:
  // The one value the tests vary. GetUserExtent hands it out, and since GetUseUserExtent answers
  // true and GetUseUserCenter false, the map info takes its limits from here. ConnectLayout gets
  // the address of the layout, so the tests declare the layout before the info and it outlives it.
  TGIS_Extent Extent;
  bool GetDrawScalebar() override { return false; }
  bool GetDrawNorthArrow() override { return false; }
  qint32 GetScalebarX1Pos() override { return 0; }
  qint32 GetScalebarY1Pos() override { return 0; }
  double GetScalebarWidthPercent() override { return 0; }
  bool GetDrawLegend() override { return false; }
  qint32 GetLegendXPos() override { return 0; }
  qint32 GetLegendYPos() override { return 0; }
  qint32 GetLegendXWide() override { return 0; }
  bool GetUseUserExtent() override { return true; }
  bool GetUseUserCenter() override { return false; }
  TGIS_Extent GetUserExtent() override { return Extent; }
  TGIS_Extent GetUserCenter() override { return {}; }
  bool GetRoundMapLimits() override { return true; }
  // Together with GetRoundMapLimits this makes the limits go to multiples of 1000. The expected
  // extents of the rounding test are worked out with this step.
  double GetRoundStep() override { return 1000; }
};

// Limits are rounded outwards, so that the wanted area stays inside: the lower 1234.5 goes down to
// 1000 and the upper 5678.9 up to 6000. The second case guards the edge: an upper limit of 2000
// lies on the step already and must not move on to 3000.
TEST(DocumentItem, DisplayExtentRoundsOnTheStep) {
  struct {
    TGIS_Extent In, Out;
  } cases[] = {{{1234.5, 1234.5, 5678.9, 5678.9}, {1000, 1000, 6000, 6000}},
               {{1234.5, 1234.5, 2000, 2000}, {1000, 1000, 2000, 2000}}};
  for (const auto& c : cases) {
    TLayout layout;
    layout.Extent = c.In;
    TADC_EGISMapInfo info;
    info.ConnectLayout(&layout);
    EXPECT_EQ(info.DisplayExtent(), c.Out) << c.In.XMax;
  }
  // Without a connected layout the info answers with its own defaults, which are the same as those
  // of the test layout: rounding on, with a step of 1000.
  TADC_EGISMapInfo none;
  EXPECT_TRUE(none.RoundMapLimits());
  EXPECT_EQ(none.RoundStep(), 1000.0);
}

TEST(DocumentItem, MapLayoutRectAndScale) {
  TLayout layout;
  // The extent is twice as wide as high, and the rectangles below keep that shape. In an element
  // of 400 x 400 at y = 20 the map is 400 wide and 200 high, and the 200 left over are shared
  // above and below: 20 + 100 = 120. In the 30 x 30 element the height is 15, and the half of the
  // rest, 7.5, is rounded to 8.
  layout.Extent = {0, 0, 2000, 1000};
  TADC_EGISMapInfo info;
  info.ConnectLayout(&layout);
  struct {
    QRect Element, Layout;
    double Scale;
  } cases[] = {
      // 2,000 x 10,000 / 400 = 50,000; one pixel more or less moves it by 125: kept at 1,000s.
      {QRect(10, 20, 400, 400), QRect(10, 120, 400, 200), 50000},
      // 2,000 x 10,000 / 30 = 666,667; a pixel moves it by about 23,000: rounded at 100,000s.
      {QRect(0, 0, 30, 30), QRect(0, 8, 30, 15), 700000},
  };
  for (const auto& c : cases) {
    // The same info serves both cases, so a new call has to replace the rectangle of the one
    // before. MapScale is asked after it because the expected scales follow from the width of the
    // rectangle just laid out.
    info.RecalcMapLayoutRect(c.Element);
    EXPECT_EQ(info.MapLayoutRect, c.Layout) << c.Element.width();
    EXPECT_EQ(info.MapScale(), c.Scale) << c.Element.width();
  }
  // The way back from a scale to a size, with w and h as results: 2,000 x 10,000 / 50,000 = 400
  // and 1,000 x 10,000 / 50,000 = 200. The last rectangle laid out was 30 wide, so the answer
  // comes from the extent and the scale, not from MapLayoutRect.
  qint32 w = 0, h = 0;
  info.CalculateScaleSize(50000, w, h);
  EXPECT_EQ(w, 400);
  EXPECT_EQ(h, 200);
}

TEST(DocumentItem, ZipRoundTripAndDamagedArchive) {
  RegisterProjectTestClasses();
  auto item = Item(QStringLiteral("PDF"));
  item->SetADC_NAME(QStringLiteral("plan"));
  item->ADC_DATA = std::make_unique<TQuarloStream>(QByteArray(5000, 'x'));
  // ZipData returns the size before zipping, while ADC_SIZE afterwards holds the size of the
  // archive. Code that needs the original length must take it from the result. 5000 equal bytes
  // are used because they are sure to shrink.
  EXPECT_EQ(item->ZipData(), 5000);
  EXPECT_TRUE(item->DataCompressed());
  EXPECT_LT(item->ADC_SIZE(), 5000);
  item->UnZip(true);
  EXPECT_EQ(item->ADC_DATA->Bytes(), QByteArray(5000, 'x'));
  EXPECT_FALSE(item->DataCompressed());
  // An archive that declares more than the cap is refused before it is inflated.
  item->SetADC_TYPE(QStringLiteral("PDF"));
  item->ADC_DATA = std::make_unique<TQuarloStream>(QByteArray(5000, 'x'));
  item->ZipData();
  // The limit holds for the whole program, so the old value is kept and set back after the check;
  // otherwise later tests would unzip under a cap of 1000 bytes. EXPECT_THROW does not leave the
  // test when it fails, so the line that restores the limit is reached.
  const qint64 limit = ZipExtractLimit();
  SetZipExtractLimit(1000);
  EXPECT_THROW(item->UnZip(true), EQuarloError);
  SetZipExtractLimit(limit);
  EXPECT_TRUE(item->DataCompressed()) << "a refused archive stays as it was";
  // The bytes start as a ZIP entry does and go on as plain text, so the failure comes from reading
  // the archive. The item still counts as compressed after the refusal above, which is why UnZip
  // tries these bytes at all.
  item->ADC_DATA = std::make_unique<TQuarloStream>(QByteArray("PK\x03\x04 broken"));
  try {
    item->UnZip(true);
    FAIL() << "a damaged archive unzipped";
  } catch (const EQuarloError& e) {
    QStringList lines;
    ErrorLinesToStrings(e, lines);
    // Either sign of error 2916 is enough: the first 20 characters of its text somewhere in the
    // lines of the error, or the number on the exception itself. Comparing just the start leaves
    // room for details added to the message.
    EXPECT_TRUE(lines.join(u'\n').contains(ResStr(2916).left(20)) || e.QXError() == 2916) << e.Message().toStdString();
  }
}

// --- trees

TQuarloPtr<TGClass_DocumentsOfObject> Owner() {
  // An owner with a link type but without project and object keys. The tests of this group work on
  // its items and its tree in memory and need no database.
  auto d = TGClass_DocumentsOfObject::CreateRoot();
  d->LinkType = AdcTet_Location;
  return d;
}

TEST(DocumentTree, AddPathMakesEachFolderOnce) {
  RegisterProjectTestClasses();
  auto d = Owner();
  TGClass_DocumentStructure* s = d->GetDocumentStructure();
  // AddPath splits the path at the backslashes, makes the missing folders from the root down and
  // returns the deepest one. Here A is made below the root and B below A, and b points to B.
  TGClass_DocumentStructureNode* b = s->AddPath(QStringLiteral("A\\B"), AdcTet_Location, nullptr, AdcNode_User, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->NodeName(), QStringLiteral("B"));
  ASSERT_EQ(s->GetRootNode()->Children().size(), 1);
  EXPECT_EQ(s->GetRootNode()->Children()[0]->NodeName(), QStringLiteral("A"));
  // Folders are found without regard to letter case, so "a\b" leads to the same node object and
  // makes nothing new. The names keep the spelling of the first call, as the full name below
  // shows.
  EXPECT_EQ(s->AddPath(QStringLiteral("a\\b"), AdcTet_Location, nullptr, AdcNode_User, nullptr), b);
  EXPECT_EQ(s->GetFullFolderName(b), QStringLiteral("\\\\Documents\\A\\B\\"));
}

TEST(DocumentTree, AutoLinkFoldersAreRunTimeOnly) {
  RegisterProjectTestClasses();
  auto d = Owner();
  TGClass_DocumentStructure* s = d->GetDocumentStructure();
  TGClass_DocumentStructureNode* user = s->AddPath(QStringLiteral("Lab"), AdcTet_Location, nullptr, AdcNode_User, nullptr);
  const QString physical = QStringLiteral("/data/lab");
  // An auto-link path that meets a folder of the user adds no second node. The existing node
  // changes its source type to the mixed kind and can no longer be modified, so a caller that
  // keeps a pointer to a folder must ask GetCanModifyFolder again after auto-links were added.
  s->AddPath(QStringLiteral("Lab"), AdcTet_Location, nullptr, AdcNode_AutoLink, &physical);
  EXPECT_EQ(user->NodeSourceType, AdcNode_UserWithAutoLink);
  EXPECT_FALSE(user->GetCanModifyFolder());
  s->AddPath(QStringLiteral("Scans"), AdcTet_Location, nullptr, AdcNode_AutoLink, &physical);
  ASSERT_EQ(s->GetRootNode()->Children().size(), 2);

  TQuarloStream stream;
  // Storing leaves out the auto-link folders but must not lose them from the tree in use. Lab goes
  // to the stream because the user made it, although it is an auto-link folder as well by now;
  // Scans stays in memory.
  s->SaveQuarloClassToStream(stream);
  EXPECT_EQ(s->GetRootNode()->Children().size(), 2) << "the kept root is back after the store";
  auto loaded = Owner();
  // The stream stands at its end after the write, and loading starts at the current position, so
  // it has to go back to 0 first.
  stream.SetPosition(0);
  loaded->GetDocumentStructure()->LoadQuarloClassFromStream(stream);
  const auto children = loaded->GetDocumentStructure()->GetRootNode()->Children();
  ASSERT_EQ(children.size(), 1) << "the user folder is stored, the auto-link folder is not";
  EXPECT_EQ(children[0]->NodeName(), QStringLiteral("Lab"));

  // The strict form of the same rule: a tree whose folders are all run-time folders gives the very
  // bytes of an empty tree, so not even a count or a marker of the left-out folder is stored.
  auto onlyAuto = Owner();
  onlyAuto->GetDocumentStructure()->AddPath(QStringLiteral("Scans"), AdcTet_Location, nullptr, AdcNode_AutoLink, &physical);
  TQuarloStream rootOnly;
  onlyAuto->GetDocumentStructure()->SaveQuarloClassToStream(rootOnly);
  auto empty = Owner();
  TQuarloStream emptyStream;
  empty->GetDocumentStructure()->SaveQuarloClassToStream(emptyStream);
  EXPECT_EQ(rootOnly.Bytes(), emptyStream.Bytes());
}

// A folder tree as older versions stored it: the legacy tree object of entries (number,
// parent, place among siblings, type, 8-bit name).
struct TOldTree : TLegacyBytesOf<TOldTree> {
  struct TEntry {
    // Parent holds the ID of another entry, and Sort the place among the entries with the same
    // parent. In the trees below the root entry has parent 0. Name is written as 8-bit text, so a
    // letter such as the one in "Pl\xe4ne" is a single byte.
    qint32 ID, Parent, Sort;
    quint8 Type;
    const char* Name;
  };
  explicit TOldTree(std::initializer_list<TEntry> AEntries) {
    // The order of these calls is the format, with the number of entries ahead of the entries. The
    // count comes from the list itself, so a test cannot store a wrong one by accident; entries
    // that the reader is to leave out are counted too.
    U16(2094).Str("Quarlo-ADCSTRUC").Byte(1).Byte(0).U16(2093).I32(qint32(AEntries.size()));
    for (const TEntry& e : AEntries) U16(2092).I32(e.ID).I32(e.Parent).I32(e.Sort).Byte(e.Type).Str(e.Name);
    Byte(0);  // the sorted collection takes no equal keys
  }
};

// Turns a tree into text that can be compared at once: a line for the node with its type and name,
// then its children in their order, one blank deeper per level. "  2 17" is thus a node of type 2
// named 17, two levels below the root.
QStringList TreeLines(const TGClass_DocumentStructureNode* ANode, const QString& AIndent = QString()) {
  QStringList lines{AIndent + QString::number(ANode->GetNodeType()) + u' ' + ANode->NodeName()};
  for (const TGClass_DocumentStructureNode* c : ANode->Children()) lines << TreeLines(c, AIndent + u' ');
  return lines;
}

TEST(DocumentTree, OldFormatTreesAreConverted) {
  RegisterProjectTestClasses();
  // Children in their sorted order; an entry that names itself as parent and one whose place
  // another sibling holds already are left out.
  const TOldTree old({{1, 0, 0, 1, "Dokumente"},
                      {2, 1, 2, 1, "Pl\xe4ne"},
                      {3, 1, 1, 1, "Bohrungen"},
                      {4, 3, 1, 2, "17"},
                      {5, 5, 1, 1, "Schleife"},
                      {6, 1, 1, 1, "Doppelt"}});
  auto d = Owner();
  TQuarloStream stream(old.B);
  d->GetDocumentStructure()->LoadQuarloClassFromStream(stream);
  // The string mode is asked without a stream, so it is state that streams share. Loading an old
  // tree has to leave it at 3, and the loop over the cut streams below checks the same after a
  // load that failed.
  EXPECT_EQ(StreamStringMode(), 3);
  EXPECT_EQ(TreeLines(d->GetDocumentStructure()->GetRootNode()),
            (QStringList{"1 Dokumente", " 1 Bohrungen", "  2 17", " 1 Pl\u00e4ne"}));
  // Written back in the current form, it reads the same below the root (whose name a tree
  // of the current form takes from the language in use).
  TQuarloStream current;
  d->GetDocumentStructure()->SaveQuarloClassToStream(current);
  auto again = Owner();
  current.SetPosition(0);
  again->GetDocumentStructure()->LoadQuarloClassFromStream(current);
  EXPECT_EQ(TreeLines(again->GetDocumentStructure()->GetRootNode()).mid(1),
            TreeLines(d->GetDocumentStructure()->GetRootNode()).mid(1));
  // Every cut raises and leaves the tree as it was.
  for (qsizetype n = 0; n < old.B.size(); ++n) {
    TQuarloStream cut(old.B.left(n));
    EXPECT_THROW(again->GetDocumentStructure()->LoadQuarloClassFromStream(cut), EQuarloError) << n;
    EXPECT_EQ(TreeLines(again->GetDocumentStructure()->GetRootNode()).size(), 4) << n;
    EXPECT_EQ(StreamStringMode(), 3);
  }
  // Without a root entry: the empty default root.
  const TOldTree rootless({{2, 1, 1, 1, "A"}});
  TQuarloStream s2(rootless.B);
  auto empty = Owner();
  empty->GetDocumentStructure()->LoadQuarloClassFromStream(s2);
  EXPECT_EQ(TreeLines(empty->GetDocumentStructure()->GetRootNode()), QStringList{QStringLiteral("1 ") + ResStr(2857)});
}

// A look-up scope answers as the plain search does: the first item of an identifier, none for
// an unknown one; it nests, and after the last scope closes the search sees the items again.
TEST(DocumentTree, LookUpScopeAnswersAsTheSearch) {
  RegisterProjectTestClasses();
  auto d = Owner();
  const auto add = [&](qint32 id, const char* name) {
    auto* item = d->GetDocumentItems()->AddItem();
    item->SetADC_ID(id);
    item->SetADC_NAME(QString::fromLatin1(name));
    return item;
  };
  TGClass_DocumentItem* first = add(4, "first.pdf");
  // The second item with identifier 4 is added on purpose. The plain search gives the first one in
  // the list, and a look-up table that let later entries overwrite earlier ones would give this
  // one instead.
  add(4, "second.pdf");
  TGClass_DocumentItem* other = add(9, "other.pdf");
  {
    // A scope lasts as long as its object, so the braces matter. The inner one closes first, and
    // its end must not take the look-up away from the outer one, which still answers for known and
    // unknown identifiers.
    const TGClass_DocumentsOfObject::TLookUpScope outer(d.get());
    {
      const TGClass_DocumentsOfObject::TLookUpScope inner(d.get());
      EXPECT_EQ(d->FindADCObjectByID(4), first);
    }
    EXPECT_EQ(d->FindADCObjectByID(4), first) << "the outer scope still answers";
    EXPECT_EQ(d->FindADCObjectByID(9), other);
    EXPECT_EQ(d->FindADCObjectByID(5), nullptr);
  }
  TGClass_DocumentItem* later = add(5, "later.pdf");
  EXPECT_EQ(d->FindADCObjectByID(5), later) << "no stale table after the scope";
  const TGClass_DocumentsOfObject::TLookUpScope none(nullptr);  // no owner: nothing to do
  // Sorting the tree uses a scope and names the documents by their first item.
  d->GetDocumentStructure()->AddDocument(d->GetDocumentStructure()->GetRootNode(), 9);
  d->GetDocumentStructure()->AddDocument(d->GetDocumentStructure()->GetRootNode(), 4);
  // The documents were added in the order 9, 4, so the sort has to swap them. The duplicate makes
  // the check sharper: named by its first item, document 4 is first.pdf and comes before
  // other.pdf; named by the second it would be second.pdf and come after it.
  d->GetDocumentStructure()->SortStructure();
  const QList<TGClass_DocumentStructureNode*> sorted = d->GetDocumentStructure()->GetRootNode()->Children();
  ASSERT_EQ(sorted.size(), 2);
  EXPECT_EQ(sorted[0]->GetDocumentName(), QStringLiteral("first.pdf"));
  EXPECT_EQ(sorted[1]->GetDocumentName(), QStringLiteral("other.pdf"));
}

TEST(DocumentTree, DefaultTreeAndCheck) {
  RegisterProjectTestClasses();
  auto d = Owner();
  TStringList tree;
  tree.SetText(QStringLiteral("K1=0=Root\r\nK2=1=Lab\r\nK3=2=Reports\r\n"));
  auto* item = d->GetDocumentItems()->AddItem();
  item->SetADC_ID(7);
  item->SetADC_NAME(QStringLiteral("a.pdf"));
  item->SetADC_TYPE(QStringLiteral("PDF"));
  // The first check builds the default folders and puts document 7, which has no node yet, into
  // the root. The second one runs after a node for the unknown identifier 99 was added: it removes
  // that node and must not make the folders a second time.
  d->CheckDocumentStructure(nullptr, &tree);
  d->GetDocumentStructure()->AddDocument(d->GetDocumentStructure()->GetRootNode(), 99);  // no item
  d->CheckDocumentStructure(nullptr, &tree);
  TStringList folders;
  d->GetDocumentStructure()->CreateFolderList(d->GetDocumentStructure()->GetRootNode(), folders);
  // This list writes the root with one backslash and no closing one, whereas full folder names and
  // document paths, as in the checks below, start with two and end with one. The two forms cannot
  // be compared directly.
  EXPECT_EQ(folders.ToStringList(),
            QStringList({QStringLiteral("\\Documents"), QStringLiteral("\\Documents\\Lab"),
                         QStringLiteral("\\Documents\\Lab\\Reports")}));
  EXPECT_EQ(d->GetDocumentStructure()->FindDocument(99), nullptr);
  ASSERT_NE(d->FindDocumentNode(7), nullptr);
  EXPECT_EQ(d->GetFullDocumentPath(7), QStringLiteral("\\\\Documents\\"));
  // False is the answer for the root, which holds document 7. True comes back for a folder without
  // documents, for a path that does not exist and for a path that names a document, so true alone
  // does not prove that the folder exists. The list may be null when just the answer is wanted.
  EXPECT_FALSE(d->GetDocumentStructure()->GetFolderDocuments(QStringLiteral("\\\\Documents\\"), nullptr, false));
  EXPECT_TRUE(d->GetDocumentStructure()->GetFolderDocuments(QStringLiteral("\\\\Documents\\Lab\\"), nullptr, false));
  EXPECT_TRUE(d->GetDocumentStructure()->GetFolderDocuments(QStringLiteral("\\\\Documents\\Nope\\"), nullptr, false));
  EXPECT_TRUE(d->GetDocumentStructure()->GetFolderDocuments(QStringLiteral("\\\\Documents\\A.PDF"), nullptr, false));
  // The root picture depends on whether the owner has documents: 231 for this one with document 7,
  // 232 for the fresh owner below. The index is set by this call, so it has to be made again after
  // documents were added or removed.
  d->SetRootImageIndex();
  EXPECT_EQ(d->RootImageIndex, 231);
  auto none = Owner();
  none->SetRootImageIndex();
  EXPECT_EQ(none->RootImageIndex, 232);
  auto objects = TGClass_DocumentsOfObjects::CreateRoot();
  EXPECT_NE(objects->AddDistinctADCObjects(QStringLiteral("P"), QStringLiteral("I")), nullptr);
  // A pair of project and object key is taken once. The second call returns null instead of the
  // existing entry, so a caller has to check the result before using it.
  EXPECT_EQ(objects->AddDistinctADCObjects(QStringLiteral("P"), QStringLiteral("I")), nullptr);
}

// A line naming itself as parent, or two lines naming each other, end the walk where a line comes
// round again: the folders stand once, and the check returns.
TEST(DocumentTree, ParentRingsInTheDefaultTreeEndTheWalk) {
  RegisterProjectTestClasses();
  struct TCase {
    QString Tree;
    QStringList Folders;
  };
  const QList<TCase> cases = {
      {QStringLiteral("K1=0=Root\r\nK2=2=Lab\r\n"),
       {QStringLiteral("\\Documents"), QStringLiteral("\\Documents\\Lab")}},
      {QStringLiteral("K1=0=Root\r\nK2=3=Lab\r\nK3=2=Reports\r\n"),
       {QStringLiteral("\\Documents"), QStringLiteral("\\Documents\\Reports"),
        QStringLiteral("\\Documents\\Reports\\Lab"), QStringLiteral("\\Documents\\Lab"),
        QStringLiteral("\\Documents\\Lab\\Reports")}},
  };
  for (const TCase& c : cases) {
    auto d = Owner();
    TStringList tree;
    tree.SetText(c.Tree);
    d->CheckDocumentStructure(nullptr, &tree);
    TStringList folders;
    d->GetDocumentStructure()->CreateFolderList(d->GetDocumentStructure()->GetRootNode(), folders);
    EXPECT_EQ(folders.ToStringList(), c.Folders) << c.Tree.toStdString();
  }
}


// --- preparation and display

// A prepared graphic as the item sees it: loaded from the bytes, drawn through its slot.
class TGClass_TestGraphic : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestGraphic, TG_Quarlo)
 public:
  // Static because the factory makes the graphic inside the preparation, where a test has no
  // object of its own to ask. The count runs on from one test to the next, so it must be set to 0
  // before the drawing to be counted.
  static inline int Draws = 0;
  static inline bool LastKeepAspect = false;
  void LoadQuarloClassFromStream(TQuarloStream& S) override {
    if (S.Size() == 0) throw EQuarloError::CreateStr(QStringLiteral("no graphic"));
  }
  bool DrawQuarloClass(QPainter*, qint32, QRect&, const QRect&, TGDrawOptions* AOptions) override {
    ++Draws;
    // The slot takes the general drawing options, and the aspect setting exists in the document's
    // own options class. With options of another class the last value stays as it was.
    if (auto* o = dynamic_cast<TADCDrawOptions*>(AOptions)) LastKeepAspect = o->KeepAspect;
    return true;
  }

 protected:
  TGClass_TestGraphic() = default;
};

TEST(DocumentPreparation, InfoTextsAndErrors) {
  RegisterProjectTestClasses();
  auto db = TGClass_Database::CreateRoot();
  struct {
    const char* Type;
    quint16 Msg;
    const char* Contains;
  } cases[] = {{"NULL", 2920, "Without document"}, {"ADCL", 2198, "Document link"}, {"DWG", 2861, "Show document"}};
  for (const auto& c : cases) {
    auto item = Item(QString::fromLatin1(c.Type), QStringLiteral("x"));
    db->DOCUMENTS_ADCPrepare(*item, 0);
    ASSERT_NE(item->PreparedInfo(), nullptr) << c.Type;
    EXPECT_EQ(item->PreparedInfo()->ADC_MsgID, c.Msg);
    EXPECT_TRUE(item->PreparedInfo()->ADC_Info.contains(QLatin1String(c.Contains))) << item->PreparedInfo()->ADC_Info.toStdString();
  }
  // A linked picture that was moved: 3692 and 2859 as info, raised only when asked.
  auto moved = Item(QStringLiteral("JPG"), QStringLiteral("/nowhere/gone.jpg"));
  moved->SetADC_NAME(QStringLiteral("gone.jpg"));
  // Without a flag, a failed load becomes information for the display: what could not be shown
  // comes first, the reason second, divided by a carriage return and line feed. Callers that want
  // the exception must pass AdcPo_RaiseException.
  db->DOCUMENTS_ADCPrepare(*moved, 0);
  ASSERT_NE(moved->PreparedInfo(), nullptr);
  const QStringList lines = moved->PreparedInfo()->ADC_Info.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], ResStrFmt(2859, {QStringLiteral("gone.jpg"), 0}));
  EXPECT_EQ(lines[1], ResStrFmt(3692, {QStringLiteral("/nowhere/gone.jpg")}));
  // A new item is needed here, since the first one counts as prepared and would not be loaded
  // again. The last call of the test shows this: with the raising flag it passes quietly.
  auto again = Item(QStringLiteral("JPG"), QStringLiteral("/nowhere/gone.jpg"));
  EXPECT_THROW(db->DOCUMENTS_ADCPrepare(*again, AdcPo_RaiseException), EQuarloError);
  // Prepared once: later calls leave it.
  db->DOCUMENTS_ADCPrepare(*moved, AdcPo_RaiseException);
}

TEST(DocumentPreparation, ProgressStepsAndStopsOnEveryPath) {
  RegisterProjectTestClasses();
  auto db = TGClass_Database::CreateRoot();
  auto items = TGClass_DocumentItems::CreateRoot();
  for (const char* name : {"a", "b"}) {
    TGClass_DocumentItem* i = items->AddItem();
    i->SetADC_TYPE(QStringLiteral("NULL"));
    i->SetADC_NAME(QLatin1String(name));
  }
  {
    // The double lives in its own block, so it is gone before the next one below is made. The two
    // items give a maximum of 3, which is one step more than there are documents.
    TProgressDouble progress;
    db->DOCUMENTS_PrepareDocumentItemsData(*items, 0);
    EXPECT_EQ(progress.CaptionID, 2860);
    EXPECT_EQ(progress.MaxValue, 3);
    EXPECT_EQ(progress.Texts, (QStringList{"a", "b"}));
    EXPECT_EQ(progress.Stops, progress.Starts);
  }
  // A viewable type: its own window of two steps, stopped when loading fails too.
  TProgressDouble progress;
  auto moved = Item(QStringLiteral("PNG"), QStringLiteral("/nowhere/gone.png"));
  db->DOCUMENTS_ADCPrepare(*moved, 0);
  EXPECT_EQ(progress.Starts, 1);
  EXPECT_EQ(progress.Stops, 1);
  EXPECT_EQ(progress.MaxValue, 2);
  // The text list is still empty because the file is missing and the load fails before the
  // preparing step is shown. The window was opened and closed all the same, which the counts above
  // check.
  EXPECT_TRUE(progress.Texts.isEmpty()) << "the preparing step follows the load";
  auto picture = Item(QStringLiteral("PNG"));
  QImage image(4, 3, QImage::Format_RGB32);
  // A new QImage has undefined pixels, so it is filled before it is saved. The buffer writes into
  // png, and the item then gets real PNG bytes without a file on disk.
  image.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  picture->ADC_DATA = std::make_unique<TQuarloStream>(png);
  db->DOCUMENTS_ADCPrepare(*picture, AdcPo_WithoutUnLoad);
  // The same double watched both items, so the counts add up: one text, from this picture alone,
  // and the second stop. Had the failed load shown the step as well, the text would stand here
  // twice.
  EXPECT_EQ(progress.Texts, QStringList{ResStr(2740)});
  EXPECT_EQ(progress.Stops, 2);
  ASSERT_NE(picture->PreparedPicture(), nullptr);
}

TEST(DocumentPreparation, GraphicsComeThroughTheFactoryAndDrawThroughTheirSlot) {
  RegisterProjectTestClasses();
  RegisterQuarloClassTable({{TGClass_TestGraphic::StaticClass(), QuarloNoForms, 60116}});
  quint16 asked = 0;
  // The factory notes the class identifier it is asked for and hands out a test graphic. It holds
  // a reference to the local variable asked, so it has to be taken away before the test ends,
  // which the last line does.
  SetPreparedDocumentFactory([&](quint16 id) -> TQuarloPtr<TG_Quarlo> {
    asked = id;
    return TGClass_TestGraphic::CreateRoot();
  });
  auto db = TGClass_Database::CreateRoot();
  auto item = Item(QStringLiteral("QGF"));
  item->ADC_DATA = std::make_unique<TQuarloStream>(QByteArray("graphic"));
  db->DOCUMENTS_ADCPrepare(*item, AdcPo_WithoutUnLoad);
  EXPECT_EQ(asked, ClassID_PreparedGraphic);
  EXPECT_TRUE(item->IsPreparedQuarloGraphic());
  QImage image(40, 30, QImage::Format_RGB32);
  QPainter painter(&image);
  TPainterDC dc(painter);
  // Drawing goes from StrBlt through the slot of the prepared graphic. With the count set to 0
  // first, a value of 1 shows that one StrBlt draws exactly once.
  TGClass_TestGraphic::Draws = 0;
  EXPECT_TRUE(item->StrBlt(dc, QRect(0, 0, 40, 30), QRect(), false, false, 96));
  EXPECT_EQ(TGClass_TestGraphic::Draws, 1);
  EXPECT_FALSE(TGClass_TestGraphic::LastKeepAspect);
  // A map without the graphic display is loaded but not prepared.
  auto map = Item(QStringLiteral("QGM"));
  map->ADC_DATA = std::make_unique<TQuarloStream>(QByteArray("map"));
  // Set back to 0 because the graphic above left its identifier here. Still 0 after the
  // preparation, it shows that the factory was not asked for the map.
  asked = 0;
  db->DOCUMENTS_ADCPrepare(*map, AdcPo_WithoutUnLoad);
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(map->HasPreparedData());
  // An information text draws nothing that counts.
  auto info = Item(QStringLiteral("NULL"));
  db->DOCUMENTS_ADCPrepare(*info, 0);
  EXPECT_FALSE(info->StrBlt(dc, QRect(0, 0, 40, 30), QRect(), true, false, 96));
  SetPreparedDocumentFactory({});
}

TEST(DocumentTempCopies, HostileNamesStayInsideThePrivateFolder) {
  RegisterProjectTestClasses();
  const QString folder = DocumentTempFolder();
  // The mask holds the six rights of the group and of others; none of them may be set. The owner's
  // own rights are not compared.
  EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                                 QFile::WriteOther | QFile::ExeOther),
            QFileDevice::Permissions());
  // Puts a NUL character in the middle of the text. C functions end a string there, so a file name
  // made from it could be cut short.
  const QString nul = QStringLiteral("p") + QChar(0) + QStringLiteral("df");
  const QStringList hostile{QStringLiteral("../x.pdf"), QStringLiteral("a/b.pdf"), QStringLiteral("C:\\x"), nul,
                            QString(300, u'a'),         QStringLiteral("\"q'"),   QStringLiteral(";rm"), QStringLiteral("sh")};
  auto db = TGClass_Database::CreateRoot();
  // The text goes into the type and into the name, since either may find its way into the name of
  // the copy. One that cannot be used as it stands must still give a plain file in the folder;
  // refusing is allowed just for the text of 300 characters.
  for (const QString& type : hostile) {
    auto item = Item(type);
    item->SetADC_NAME(type);
    item->ADC_DATA = std::make_unique<TQuarloStream>(QByteArray("#!/bin/sh\n"));
    QString name;
    try {
      name = db->DOCUMENTS_ADCPrepareOLE(*item, false);
    } catch (const EQuarloError&) {
      EXPECT_GT(type.size(), 200) << "refused: " << type.toStdString();
      continue;
    }
    const QFileInfo info(name);
    // Both sides are resolved before they are compared. The temporary folder itself may be reached
    // through a link, and then the plain paths would differ although the file lies in the right
    // place.
    EXPECT_EQ(info.canonicalPath() + u'/', QFileInfo(folder).canonicalFilePath() + u'/') << type.toStdString();
    // The content is a shell script on purpose: the copy may be executable for nobody, not even
    // the owner, and readable for neither the group nor others.
    EXPECT_EQ(info.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther | QFile::ReadOther | QFile::ReadGroup),
              QFileDevice::Permissions())
        << type.toStdString();
    EXPECT_FALSE(info.fileName().contains(u'/'));
    QFile::remove(name);
  }
  EXPECT_TRUE(IsDocumentViewerType(QStringLiteral("pdf")));
  EXPECT_FALSE(IsDocumentViewerType(QStringLiteral("sh")));
}

// A program without the core start's exit list (as this test program) still removes the
// private folder at its end, with the copies in it; a link in it goes as a link.
constexpr char kFolderChildVar[] = "QUARLO_TEST_DOCUMENT_FOLDER_CHILD";

TEST(DocumentTempCopies, FolderChildMakesACopyAndALink) {
  // The variable makes this a helper: in a normal run it is unset and the test skips itself. Set
  // by the next test, it holds the path of a folder outside the private one, which the link below
  // points to.
  const QByteArray outside = qgetenv(kFolderChildVar);
  if (outside.isEmpty()) GTEST_SKIP() << "run by ThePrivateFolderGoesAtTheProgramsEnd";
  RegisterProjectTestClasses();
  auto db = TGClass_Database::CreateRoot();
  auto item = Item(QStringLiteral("pdf"));
  item->ADC_DATA = std::make_unique<TQuarloStream>(QByteArray("%PDF-1.4\n"));
  const QString copy = db->DOCUMENTS_ADCPrepareOLE(*item, false);
  const QString folder = DocumentTempFolder();
  // The name is put directly after the folder, so DocumentTempFolder ends with a slash. Neither
  // the link nor the copy is removed here, because clearing them away when the process ends is
  // what the parent test looks at.
  ASSERT_TRUE(QFile::link(QFile::decodeName(outside), folder + QStringLiteral("outside")));
  // These two lines are how the parent learns the paths. It looks for the words "folder " and
  // "copy " at the start of a line and cuts 7 and 5 characters, so wording and cuts have to change
  // together.
  std::printf("folder %s\ncopy %s\n", qPrintable(folder), qPrintable(copy));
}

TEST(DocumentTempCopies, ThePrivateFolderGoesAtTheProgramsEnd) {
  QTemporaryDir outside;
  ASSERT_TRUE(outside.isValid());
  // This file lies in the folder that the child links to. If the clean-up followed the link
  // instead of removing it, the file would be gone at the end.
  const QString kept = outside.filePath(QStringLiteral("kept.txt"));
  {
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("stays");
  }
  // The folder goes when the program ends, which a test cannot see from inside its own process.
  // The test program therefore starts itself again with a filter for the helper test alone.
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QLatin1String(kFolderChildVar), outside.path());
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=DocumentTempCopies.FolderChildMakesACopyAndALink")});
  ASSERT_TRUE(child.waitForFinished(120000));
  const QString out = QString::fromUtf8(child.readAllStandardOutput());
  ASSERT_EQ(child.exitCode(), 0) << out.toStdString() << child.readAllStandardError().toStdString();
  QString folder, copy;
  for (const QString& line : out.split(u'\n')) {
    if (line.startsWith(QLatin1String("folder "))) folder = line.mid(7).trimmed();
    if (line.startsWith(QLatin1String("copy "))) copy = line.mid(5).trimmed();
  }
  // Exit code 0 is not enough, because a skipped test ends with 0 too. Without the folder line the
  // checks below would pass on empty paths, so an empty folder stops the test here.
  ASSERT_FALSE(folder.isEmpty()) << out.toStdString();
  ASSERT_TRUE(copy.startsWith(folder)) << copy.toStdString();
  EXPECT_FALSE(QFileInfo::exists(copy));
  EXPECT_FALSE(QFileInfo::exists(folder));
  EXPECT_TRUE(QFileInfo(kept).isFile());
}

// --- live

class LiveDocuments : public LivePreparedDatabaseTest {
 protected:
  void SetUp() override {
    PrepareLive(false);
    // A skip inside PrepareLive leaves just that function. Without this question SetUp would go on
    // and use FDB when the server is not there.
    if (IsSkipped()) return;
    FDB->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    ASSERT_TRUE(FDB->HasDocumentTables());
  }
  TGClass_DatabaseSettingsDocuments& Settings() { return *FDB->DOCUMENTS_GetObjectTypeDefs(); }
  // Makes an item ready for adding; despite the name, nothing is written yet. From a key of 16
  // characters the first six become the project, so "PRJ0020001ABC000" gives PRJ002. Words such as
  // PROJECT or DATABASE get PRJ001, and a test that needs another project sets it afterwards.
  // ADC_SIZE is the plain length of the bytes until ZipData changes it.
  TQuarloPtr<TGClass_DocumentItem> Stored(const QByteArray& ABytes, const QString& AINVID = QStringLiteral("PRJ0010007ABC000")) {
    auto item = TGClass_DocumentItem::CreateRoot();
    item->SetADC_TYPE(QStringLiteral("PDF"));
    item->SetADC_NAME(QStringLiteral("plan.pdf"));
    item->SetADC_DATETIME(45000.5);
    item->SetADCLink_PRJID(AINVID.size() == 16 ? AINVID.left(6) : QStringLiteral("PRJ001"));
    item->SetADCLink_INVID(AINVID);
    item->ADC_DATA = std::make_unique<TQuarloStream>(ABytes);
    item->SetADC_SIZE(qint32(ABytes.size()));
    return item;
  }
  QStringList Count(const QString& ATable) {
    return Values(QStringLiteral("SELECT COUNT(*) FROM QUARLO_") + ATable);
  }
  // One list to compare before and after an operation. It shows rows added or removed in the three
  // tables, changed identifiers and changed sizes. New bytes of the same length leave it equal, so
  // a test that cares about the content also reads the bytes.
  QStringList Snapshot() {
    return Values(QStringLiteral("SELECT COUNT(*) FROM QUARLO_ADC_ADCDATA")) +
           Values(QStringLiteral("SELECT COUNT(*) FROM QUARLO_ADC_ADCLINK")) +
           Values(QStringLiteral("SELECT COUNT(*) FROM QUARLO_ADC_ADCSTRUC")) +
           Values(QStringLiteral("SELECT ADC_ID FROM QUARLO_ADC_ADCDATA ORDER BY ADC_ID")) +
           Values(QStringLiteral("SELECT ADC_SIZE FROM QUARLO_ADC_ADCDATA ORDER BY ADC_ID"));
  }
};

TEST_P(LiveDocuments, StoreRules) {
  auto* t = AddItemOf<TGClass_DatabaseSettingsDocType>(Settings().GetDatabaseSettingsDocTypes());
  t->SetDocExtension(QStringLiteral("PDF"));
  t->SetAllowStoreDB(false);
  t->SetMaxDBSize(10);
  TADCAddObjectInfo info;
  FDB->DOCUMENTS_GetTypeInfo(QStringLiteral("PDF"), info);
  EXPECT_FALSE(info.CanStoreInDB);
  EXPECT_EQ(info.MaxDBSize, 10);
  // The rule was set for "PDF", and the lower-case type does not find it. It gets the defaults
  // instead: everything allowed, zipping as the user chooses and a limit of 4096. Callers have to
  // bring the type to the case of the rule themselves.
  TADCAddObjectInfo lower;
  FDB->DOCUMENTS_GetTypeInfo(QStringLiteral("pdf"), lower);
  EXPECT_TRUE(lower.CanStoreInDB && lower.CanStoreLink && lower.EditDocument && lower.CanAdd);
  EXPECT_EQ(lower.ZipOption, zo_Userdefined);
  EXPECT_EQ(lower.MaxDBSize, 4096);
  TADCAddObjectInfo shp;
  // No rule was set up for this type, so the answer is built in: such files can be linked but not
  // stored. The types in the loop below can merely be preferred as links.
  FDB->DOCUMENTS_GetTypeInfo(QStringLiteral("shp"), shp);
  EXPECT_FALSE(shp.CanStoreInDB);
  EXPECT_TRUE(shp.CanStoreLink);
  for (const char* fav : {"ecw", "img", "dng", "csv"}) {
    TADCAddObjectInfo f;
    FDB->DOCUMENTS_GetTypeInfo(QString::fromLatin1(fav), f);
    EXPECT_TRUE(f.FavouredLink) << fav;
  }
  EXPECT_TRUE(FDB->DOCUMENTS_AllowOnNode(adcn_Project));
  // Switching documents off outweighs the answer for a single node: the project node, allowed one
  // line above, is refused now. This is why the check for the allowed state has to come first.
  Settings().SetPVBoolean(1, false);
  EXPECT_FALSE(FDB->DOCUMENTS_CanUse());
  for (TADCObjectNode n : {adcn_DataBase, adcn_Project, adcn_Location, adcn_Measurementpoint})
    EXPECT_FALSE(FDB->DOCUMENTS_AllowOnNode(n));
}

TEST_P(LiveDocuments, AliasesExpandAndFold) {
  SetProgramDataFolder(QStringLiteral("/srv/quarlo/"));
  // The text of this alias holds another one, which expands to the program folder. That folder
  // ends with a slash and the rest begins with one, yet the result has a single slash:
  // /srv/quarlo/docs.
  Exec(QStringLiteral("INSERT INTO QUARLO_ADC_ADCALIAS (ALIAS_ID, ALIAS_NAME, ALIAS_TEXT) VALUES (1, 'DOCS', '$%QUARLOROOT$/docs')"));
  Exec(QStringLiteral("INSERT INTO QUARLO_ADC_ADCALIAS (ALIAS_ID, ALIAS_NAME, ALIAS_TEXT) VALUES (2, 'EMPTY', NULL)"));
  // The aliases are read from the table into a list, so rows inserted later count after another
  // call. Expanding finds $docs$ in any spelling, and folding a path back writes the name as it
  // stands in the table.
  FDB->DOCUMENTS_GetAliasNames();
  EXPECT_EQ(FDB->DOCUMENTS_GetDocumentFileName(QStringLiteral("$docs$/plans/a.pdf")), QStringLiteral("/srv/quarlo/docs/plans/a.pdf"));
  EXPECT_EQ(FDB->DOCUMENTS_GetAliasFileName(QStringLiteral("/srv/quarlo/docs/plans/a.pdf")), QStringLiteral("$DOCS$/plans/a.pdf"));
  TADCAliasNames* aliases = FDB->DocumentAliasNames();
  const bool file = GetParam() == TTestServer::SQLite;
  // The alias with a NULL text is not taken into the list, which leaves DOCS alone. A database in
  // a file adds an entry for its own folder behind it.
  ASSERT_EQ(aliases->Count(), file ? 2 : 1);
  if (file) {
    EXPECT_EQ(aliases->Items(1)->Alias, QStringLiteral("$%DBROOT$"));
  }
  TQuarloPtr<TGClass_DocumentsOfObject> guard = TGClass_DocumentsOfObject::CreateRoot();
  TGClass_DocumentsOfObject* d = guard.get();
  auto* item = d->GetDocumentItems()->AddItem();
  item->SetADC_ID(5);
  item->SetADC_TYPE(QStringLiteral("PDF"));
  item->SetADC_FILE(QStringLiteral("$DOCS$/a.pdf"));
  // The stored name holds the alias and the question a full path in capitals. They match because
  // the alias is expanded and letter case is ignored, and the identifier of the item, 5, is the
  // answer.
  EXPECT_EQ(FDB->DOCUMENTS_CheckAlreadyInsertedFile(*d, QStringLiteral("/SRV/QUARLO/DOCS/A.PDF")), 5);
  // The program folder is shared by the whole program and has to be emptied again, or later tests
  // would expand paths with it.
  SetProgramDataFolder(QString());
}

TEST_P(LiveDocuments, AddReadUpdateRoundTrip) {
  QByteArray big(20 * 1024 * 1024, '\0');
  // Marks the first byte of each 4096-byte block with its number, cut to one byte, so blocks that
  // change places can be seen. The rest stays zero, which lets the zipped form of the 20 MiB
  // shrink far below the packet limit.
  for (int i = 0; i < big.size(); i += 4096) big[i] = char(i / 4096);
  const QList<QByteArray> contents{QByteArray(), QByteArray("x"), big};
  QList<qint32> ids;
  for (bool zipped : {false, true}) {
    for (const QByteArray& bytes : contents) {
      auto item = Stored(bytes);
      if (zipped) item->ZipData();
      if (GetParam() == TTestServer::MariaDB && item->ADC_SIZE() > 16 * 1024 * 1024) {
        // Above the server's packet limit (16 MiB here): refused before it is sent, and the
        // connection stays; nothing is written.
        const QStringList before = Snapshot();
        EXPECT_THROW(FDB->DOCUMENTS_AddDocument(*item, true), EQuarloError);
        EXPECT_EQ(Snapshot(), before);
        // Takes the place of the refused content. It shows that the connection still works, and it
        // uses up the identifier, so the list of six is the same on all the servers.
        auto small = Stored(QByteArray("s"));
        FDB->DOCUMENTS_AddDocument(*small, true);
        ids << small->ADC_ID();
        continue;
      }
      FDB->DOCUMENTS_AddDocument(*item, true);
      ids << item->ADC_ID();
      auto back = FDB->DOCUMENTS_ReadDocumentItem(item->ADC_ID());
      EXPECT_EQ(back->ADC_SIZE(), item->ADC_SIZE());
      EXPECT_EQ(back->DataCompressed(), zipped);
      EXPECT_FALSE(back->ADC_GUID().isEmpty());
      // With true the data come back unzipped whichever way they were stored, so the bytes are
      // compared with the original in both rounds. Empty content must come back as an empty
      // stream, not as a missing one.
      FDB->DOCUMENTS_ReadDocumentData(*back, true);
      EXPECT_EQ(back->ADC_DATA->Bytes(), bytes) << bytes.size() << (zipped ? " zipped" : "");
    }
  }
  EXPECT_EQ(ids, QList<qint32>({1, 2, 3, 4, 5, 6}));
  // MAX + 1: the highest freed is given again.
  auto last = FDB->DOCUMENTS_ReadDocumentItem(6);
  FDB->DOCUMENTS_DeleteDocument(*last);
  auto again = Stored("y");
  FDB->DOCUMENTS_AddDocument(*again, true);
  EXPECT_EQ(again->ADC_ID(), 6);
  EXPECT_THROW(FDB->DOCUMENTS_ReadDocumentItem(77), EQuarloError);
  // A data row of an empty type is no item.
  Exec(QStringLiteral("INSERT INTO QUARLO_ADC_ADCDATA (ADC_ID, ADC_SIZE) VALUES (50, 0)"));
  EXPECT_THROW(FDB->DOCUMENTS_ReadDocumentItem(50), EQuarloError);
}

TEST_P(LiveDocuments, SizeLimitAsksAtOneByteMore) {
  auto* t = AddItemOf<TGClass_DatabaseSettingsDocType>(Settings().GetDatabaseSettingsDocTypes());
  t->SetDocExtension(QStringLiteral("PDF"));
  // The limit counts kilobytes: 1 allows 1024 bytes, and 1025 are too many.
  t->SetMaxDBSize(1);
  auto item = Stored("a");
  FDB->DOCUMENTS_AddDocument(*item, true);
  const TQuarloStream exact(QByteArray(1024, 'e'));
  EXPECT_TRUE(FDB->DOCUMENTS_UpdateDocumentData(*item, exact, 45001));
  auto back = FDB->DOCUMENTS_ReadDocumentItem(item->ADC_ID());
  FDB->DOCUMENTS_ReadDocumentData(*back, true);
  EXPECT_EQ(back->ADC_DATA->Bytes(), exact.Bytes());
  // One more byte: nothing stored, the question answers (no dialogs here: cancel, false).
  const TQuarloStream over(QByteArray(1025, 'o'));
  FDB->DOCUMENTS_UpdateDocumentData(*item, over, 45002);
  FDB->DOCUMENTS_ReadDocumentData(*back, true);
  EXPECT_EQ(back->ADC_DATA->Bytes(), exact.Bytes());
  // A limit of 0 means no limit, so the 1025 bytes refused above are stored now.
  t->SetMaxDBSize(0);
  EXPECT_TRUE(FDB->DOCUMENTS_UpdateDocumentData(*item, over, 45003));
  FDB->DOCUMENTS_ReadDocumentData(*back, true);
  EXPECT_EQ(back->ADC_DATA->Bytes(), over.Bytes());
}

TEST_P(LiveDocuments, TreesRoundTripAndUnreadableTree) {
  auto d = TGClass_DocumentsOfObject::CreateRoot();
  d->PRJID = QStringLiteral("PRJ001");
  d->INVID = QStringLiteral("PRJ001'0007ABC00");  // a quote stays a value
  TGClass_DocumentStructure* s = d->GetDocumentStructure();
  s->AddPath(QStringLiteral("A\\B"), AdcTet_Location, nullptr, AdcNode_User, nullptr);
  // The update command also serves an owner without a row and inserts one. NewDocTree tells the
  // two cases apart: after a read that found a row it is false, and the next write changes that
  // row.
  FDB->DOCUMENTS_HandleStructure(tecmd_update, *d);
  TQuarloStream written;
  s->SaveQuarloClassToStream(written);
  auto read = TGClass_DocumentsOfObject::CreateRoot();
  read->PRJID = d->PRJID;
  read->INVID = d->INVID;
  FDB->DOCUMENTS_HandleStructure(tecmd_select, *read);
  EXPECT_FALSE(read->GetDocumentStructure()->NewDocTree);
  TQuarloStream again;
  read->GetDocumentStructure()->SaveQuarloClassToStream(again);
  EXPECT_EQ(again.Bytes(), written.Bytes());
  // A damaged blob: an empty tree that is not new, and the next write inserts no second row.
  Exec(QStringLiteral("UPDATE QUARLO_ADC_ADCSTRUC SET STRUCDEF = NULL"));
  FDB->DOCUMENTS_HandleStructure(tecmd_select, *read);
  EXPECT_FALSE(read->GetDocumentStructure()->NewDocTree);
  EXPECT_TRUE(read->GetDocumentStructure()->GetRootNode()->Children().isEmpty());
  FDB->DOCUMENTS_HandleStructure(tecmd_update, *read);
  EXPECT_EQ(Count(QStringLiteral("ADC_ADCSTRUC")), QStringList{QStringLiteral("1")});
  // A tree stored by an older version reads converted.
  TQuarloStream old(TOldTree({{1, 0, 0, 1, "Dokumente"}, {2, 1, 1, 1, "Alt"}}).B);
  // Writes the old bytes past the tree code straight into the column. The condition matches every
  // row, which is enough here because the table holds a single tree.
  Link().QXO_PutBlobData(Link().QXO_GetSchemaPrefixTabName(QStringLiteral("ADC_ADCSTRUC")), QStringLiteral("STRUCDEF"),
                         QStringLiteral("(1 = 1)"), ftBlob, old);
  FDB->DOCUMENTS_HandleStructure(tecmd_select, *read);
  EXPECT_FALSE(read->GetDocumentStructure()->NewDocTree);
  EXPECT_EQ(TreeLines(read->GetDocumentStructure()->GetRootNode()), (QStringList{"1 Dokumente", " 1 Alt"}));
}

TEST_P(LiveDocuments, DeletingAProjectTakesItsObjectsAndTrees) {
  // Two objects of one project, the project itself and an object of a second project, each with a
  // document and a tree of its own.
  for (const char* inv : {"PRJ0010007ABC000", "PRJ0010007ABC001", "PROJECT", "PRJ0020001ABC000"}) {
    auto item = Stored("z", QString::fromLatin1(inv));
    if (QString::fromLatin1(inv) == u"PROJECT") item->SetADCLink_PRJID(QStringLiteral("PRJ001"));
    FDB->DOCUMENTS_AddDocument(*item, true);
    auto d = TGClass_DocumentsOfObject::CreateRoot();
    d->PRJID = item->ADCLink_PRJID();
    d->INVID = item->ADCLink_INVID();
    FDB->DOCUMENTS_HandleStructure(tecmd_update, *d);
  }
  // The number selects by the location digits of the key: 1 stands for the 0001 in
  // PRJ0020001ABC000.
  FDB->DOCUMENTS_DeleteDocumentsOfObject(QStringLiteral("PRJ002"), 1);
  EXPECT_EQ(Values(QStringLiteral("SELECT COUNT(*) FROM QUARLO_ADC_ADCLINK WHERE PRJ_ID = 'PRJ002'")), QStringList{QStringLiteral("0")});
  // With -1 the whole project goes, its objects as well as the documents at the project itself.
  // The three counts of 0 cover both calls, since nothing of the second project may be left over
  // either.
  FDB->DOCUMENTS_DeleteDocumentsOfObject(QStringLiteral("PRJ001"), -1);
  EXPECT_EQ(Count(QStringLiteral("ADC_ADCDATA")), QStringList{QStringLiteral("0")});
  EXPECT_EQ(Count(QStringLiteral("ADC_ADCLINK")), QStringList{QStringLiteral("0")});
  EXPECT_EQ(Count(QStringLiteral("ADC_ADCSTRUC")), QStringList{QStringLiteral("0")});
}

TEST_P(LiveDocuments, MovingListedDocumentsOnly) {
  auto src = TGClass_DocumentsOfObject::CreateRoot();
  src->PRJID = QStringLiteral("PRJ001");
  src->INVID = QStringLiteral("PRJ0010007ABC000");
  for (int i = 0; i < 2; ++i) FDB->DOCUMENTS_AddDocument(*Stored("m", src->INVID), true);
  FDB->DOCUMENTS_ReadDocumentItemsOfObject(*src);
  ASSERT_EQ(src->Items().size(), 2);
  auto dst = TGClass_DocumentsOfObject::CreateRoot();
  dst->PRJID = QStringLiteral("PRJ001");
  dst->INVID = QStringLiteral("PROJECT");
  // Identifiers that the source does not hold are passed over without an error. The documents are
  // 1 and 2, so this call changes nothing, and in the next one just 2 moves although 40 is named
  // beside it.
  FDB->DOCUMENTS_ChangeDocumentsLinks({40, 41}, *src, *dst);
  EXPECT_EQ(Values(QStringLiteral("SELECT INVID FROM QUARLO_ADC_ADCLINK ORDER BY ADC_ID")),
            QStringList({src->INVID, src->INVID}));
  FDB->DOCUMENTS_ChangeDocumentsLinks({2, 40}, *src, *dst);
  EXPECT_EQ(Values(QStringLiteral("SELECT INVID FROM QUARLO_ADC_ADCLINK ORDER BY ADC_ID")),
            QStringList({src->INVID, QStringLiteral("PROJECT")}));
  // The lists in memory follow the rows: the moved item leaves the source and appears at the
  // target, so neither has to be read again.
  EXPECT_EQ(src->Items().size(), 1);
  EXPECT_EQ(dst->Items().size(), 1);
}

TEST_P(LiveDocuments, AFailedWriteLeavesEveryRow) {
  FDB->DOCUMENTS_AddDocument(*Stored("keep"), true);
  auto d = TGClass_DocumentsOfObject::CreateRoot();
  d->PRJID = QStringLiteral("PRJ001");
  d->INVID = QStringLiteral("PRJ0010007ABC000");
  // The tree row exists before the photo is added, and its count is part of the snapshot. Adding
  // the photo then touches this tree as well as the document rows.
  FDB->DOCUMENTS_HandleStructure(tecmd_update, *d);
  const QStringList before = Snapshot();
  // Each write statement of an add with its tree fails once, one after the other.
  for (int failAt = 1; failAt <= 4; ++failAt) {
    int n = 0;
    // Counts the write statements and throws at the chosen one. The earlier statements of the same
    // add have been sent by then, so the equal snapshot proves that they were rolled back.
    FDB->FDocumentStatementHook = [&](const QString&) {
      if (++n == failAt) throw EQuarloError::CreateStr(QStringLiteral("refused on purpose"));
    };
    TQuarloStream photo(QByteArray(3000, 'p'));
    EXPECT_THROW(FDB->DOCUMENTS_AddPhoto(*d, nullptr, QStringLiteral("p.jpg"), photo), EQuarloError) << failAt;
    EXPECT_EQ(Snapshot(), before) << "failing at statement " << failAt;
    // The owner in memory must not run ahead of the database: a failed add leaves no item behind.
    EXPECT_EQ(d->Items().size(), 0);
  }
  // Updating and deleting likewise.
  auto kept = FDB->DOCUMENTS_ReadDocumentItem(1);
  FDB->FDocumentStatementHook = [](const QString& s) {
    if (s.startsWith(QLatin1String("UPDATE"))) throw EQuarloError::CreateStr(QStringLiteral("refused"));
  };
  // A failed update reports false, while the failed delete below raises. Callers have to handle
  // the two differently.
  EXPECT_FALSE(FDB->DOCUMENTS_UpdateDocumentData(*kept, TQuarloStream(QByteArray("new")), 45100));
  int n = 0;
  FDB->FDocumentStatementHook = [&](const QString&) {
    // Failing at the second statement is the telling case, because the first deletion has gone
    // through by then and has to be undone.
    if (++n == 2) throw EQuarloError::CreateStr(QStringLiteral("refused"));
  };
  EXPECT_THROW(FDB->DOCUMENTS_DeleteDocument(*kept), EQuarloError);
  FDB->FDocumentStatementHook = nullptr;
  EXPECT_EQ(Snapshot(), before);
  // The snapshot shows sizes, not content, so the bytes are read back as well. The add that
  // follows, with the hook gone, is the one that failed four times above and goes through now.
  FDB->DOCUMENTS_ReadDocumentData(*kept, true);
  EXPECT_EQ(kept->ADC_DATA->Bytes(), QByteArray("keep"));
  FDB->DOCUMENTS_AddPhoto(*d, nullptr, QStringLiteral("p.jpg"), TQuarloStream(QByteArray("jpg")));
  EXPECT_EQ(Count(QStringLiteral("ADC_ADCDATA")), QStringList{QStringLiteral("2")});
}

TEST_P(LiveDocuments, TakenIdentifierIsTakenAgain) {
  FDB->DOCUMENTS_AddDocument(*Stored("one"), true);
  bool raced = false;
  FDB->FDocumentBeforeInsertHook = [&](qint32 id) {
    if (raced) return;
    raced = true;
    // Another writer takes the identifier between the MAX and the insert.
    FDB->FDocumentBeforeInsertHook = nullptr;
    Exec(QStringLiteral("INSERT INTO QUARLO_ADC_ADCDATA (ADC_ID, ADC_TYPE, ADC_SIZE) VALUES (%1, 'PDF', 0)").arg(id));
  };
  auto item = Stored("two");
  if (GetParam() != TTestServer::SQLite) {
    // The racing row comes from the same connection inside the transaction: it goes with
    // the rollback; the retry takes the next identifier anyway.
  }
  FDB->DOCUMENTS_AddDocument(*item, true);
  // A lower bound, as the exact number depends on whether the row put in between survives the
  // rollback. Identifier 1 belongs to the first document, so the new one can be 2 at the least.
  EXPECT_GE(item->ADC_ID(), 2);
  FDB->DOCUMENTS_ReadDocumentData(*item, true);
  EXPECT_EQ(item->ADC_DATA->Bytes(), QByteArray("two"));
}

TEST_P(LiveDocuments, MapsByNameAndChildLists) {
  for (int i = 0; i < 2; ++i) {
    auto map = Stored("m");
    map->SetADC_TYPE(QStringLiteral("QGM"));
    map->SetADC_NAME(QStringLiteral("Site'map"));
    FDB->DOCUMENTS_AddDocument(*map, true);
  }
  try {
    // A name has to lead to one map. With two of the same name the call raises 10143 and tells
    // their number instead of choosing one, and an unknown name raises too. The quote in the name
    // has to reach the query as part of the value.
    FDB->DOCUMENTS_GetADCIDByMapName(QStringLiteral("Site'map"));
    FAIL();
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 10143);
    EXPECT_TRUE(e.Message().contains(QStringLiteral(" 2 "))) << e.Message().toStdString();
  }
  EXPECT_THROW(FDB->DOCUMENTS_GetADCIDByMapName(QStringLiteral("none")), EQuarloError);
  // Two measuring points of object 7 only: the object is listed once.
  for (const char* inv : {"PRJ0010007ABC001", "PRJ0010007ABC002"}) FDB->DOCUMENTS_AddDocument(*Stored("k", QString::fromLatin1(inv)), true);
  Exec(QStringLiteral("INSERT INTO QUARLO_LOC_LOCREG (PRJ_ID, LOCID, INVID, LONGNAME, OPT_PARAM) VALUES "
                      "('PRJ001', 7, 'PRJ0010007ABC000', 'Well 7', 0)"));
  auto links = TGClass_DocumentLinks::CreateRoot();
  // By now four documents have keys with location 7, the two maps included. The list groups them
  // by object, so one line comes back, with the object's own key and the name from the registry.
  FDB->DOCUMENTS_GetChildDocumentsList(AdcTet_Project, QStringLiteral("PRJ001"), 0, false, *links);
  ASSERT_EQ(links->Links().size(), 1);
  EXPECT_EQ(links->Links()[0]->ADC_INVID(), QStringLiteral("PRJ0010007ABC000"));
  EXPECT_EQ(links->Links()[0]->ADC_NAME(), QStringLiteral("Well 7"));
}


TEST_P(LiveDocuments, ShowByNumberOnlyOfTheCallersKeys) {
  auto other = Stored("o", QStringLiteral("OTHER10007ABC000"));
  FDB->DOCUMENTS_AddDocument(*other, true);
  auto db = Stored("d", QStringLiteral("DATABASE"));
  // DATABASE is not a key of 16 characters, so Stored has put PRJ001 here. Documents of the
  // database itself belong to DBDEF.
  db->SetADCLink_PRJID(QStringLiteral("DBDEF"));
  db->SetADC_NAME(QStringLiteral("rules.pdf"));
  FDB->DOCUMENTS_AddDocument(*db, true);
  auto linked = TGClass_DocumentItem::CreateRoot();
  QTemporaryDir dir;
  QFile f(dir.filePath(QStringLiteral("l.pdf")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("linked");
  f.close();
  Exec(QStringLiteral("INSERT INTO QUARLO_ADC_ADCALIAS (ALIAS_ID, ALIAS_NAME, ALIAS_TEXT) VALUES (1, 'DOCS', '%1')").arg(dir.path()));
  FDB->DOCUMENTS_GetAliasNames();
  linked->SetADC_TYPE(QStringLiteral("PDF"));
  linked->SetADC_NAME(QStringLiteral("l.pdf"));
  linked->SetADC_FILE(QStringLiteral("$DOCS$/l.pdf"));
  linked->SetADCLink_PRJID(QStringLiteral("DBDEF"));
  linked->SetADCLink_INVID(QStringLiteral("DATABASE"));
  // With false the document goes in as a link: the item has a file name and no bytes. The file
  // name holds the alias, which the list read above expands to the temporary folder.
  FDB->DOCUMENTS_AddDocument(*linked, false);
  // Another project's document by its number: not found for the portal, shown on the desktop.
  EXPECT_EQ(MessageOf([&] { FDB->DOCUMENTS_ShowDocument(QStringLiteral("PRJ0010007ABC000"), QString::number(other->ADC_ID()), true); }),
            ResStrFmt(1370, {QString::number(other->ADC_ID())}));
  QList<qint32> shown;
  QByteArray shownBytes;
  // The bridge is shared by the program, and the callback writes to locals of this test, so it is
  // removed right after the call. The bytes are read inside it, while the file is being shown, and
  // not afterwards.
  QuarloUIBridge().SetUIOnDisplayDocument([&](const QString& AFileName, TG_Quarlo* AItem) {
    if (auto* item = QuarloDynCast<TGClass_DocumentItem>(AItem)) shown << item->ADC_ID();
    shownBytes = ReadFileBytes(AFileName);
    return false;
  });
  EXPECT_EQ(FDB->DOCUMENTS_ShowDocument(QStringLiteral("PRJ0010007ABC000"), QString::number(other->ADC_ID()), false), QString());
  QuarloUIBridge().SetUIOnDisplayDocument({});
  EXPECT_EQ(shown, QList<qint32>{other->ADC_ID()});
  EXPECT_EQ(shownBytes, QByteArray("o"));
  const QString portal = FDB->DOCUMENTS_ShowDocument(QStringLiteral("PRJ0010007ABC000"), QString::number(db->ADC_ID()), true);
  EXPECT_TRUE(portal.startsWith(QStringLiteral("[DOCUMENT]\r\nFileName="))) << portal.toStdString();
  // The 1 tells the receiver to delete the file after use, since it is a copy made from the
  // database. For the linked file below it is 0, because there the path is the user's own file.
  EXPECT_TRUE(portal.contains(QStringLiteral("\r\nDeleteTempFile=1\r\n")));
  const QString byName = FDB->DOCUMENTS_ShowDocument(QStringLiteral("PRJ0010007ABC000"), QStringLiteral("l.pdf"), true);
  EXPECT_TRUE(byName.contains(QStringLiteral("FileName=") + QFileInfo(f.fileName()).canonicalFilePath() + QStringLiteral("\r\nDeleteTempFile=0")))
      << byName.toStdString();
  // A file linked outside every alias root opens and saves for the desktop user who linked
  // it, but the portal never serves it.
  Exec(QStringLiteral("DELETE FROM QUARLO_ADC_ADCALIAS"));
  // Deleting the rows is not enough: the names are kept in memory, and the folder counts as an
  // alias root until they are read again.
  FDB->DOCUMENTS_GetAliasNames();
  auto outside = TGClass_DocumentItem::CreateRoot();
  outside->SetADC_TYPE(QStringLiteral("PDF"));
  outside->SetADC_NAME(QStringLiteral("outside.pdf"));
  outside->SetADC_FILE(f.fileName());
  outside->SetADCLink_PRJID(QStringLiteral("DBDEF"));
  outside->SetADCLink_INVID(QStringLiteral("DATABASE"));
  FDB->DOCUMENTS_AddDocument(*outside, false);
  // For a linked file the result is the path of the file itself, not a copy in the private folder.
  EXPECT_EQ(FDB->DOCUMENTS_ADCPrepareOLE(*outside, false), f.fileName());
  const QString copy = dir.filePath(QStringLiteral("copy.pdf"));
  FDB->DOCUMENTS_SaveAs(*outside, copy);
  EXPECT_EQ(ReadFileBytes(copy), QByteArray("linked"));
  EXPECT_EQ(MessageOf([&] { FDB->DOCUMENTS_ShowDocument(QStringLiteral("PRJ0010007ABC000"), QStringLiteral("outside.pdf"), true); }),
            ResStrFmt(1632, {f.fileName()}));
  // Changes the item in memory alone; the row keeps the old path. That is enough here, because the
  // call takes the file name from the item it is given.
  outside->SetADC_FILE(dir.filePath(QStringLiteral("gone.pdf")));
  EXPECT_TRUE(MessageOf([&] { FDB->DOCUMENTS_ADCPrepareOLE(*outside, false); })
                  .contains(ResStrFmt(1632, {dir.filePath(QStringLiteral("gone.pdf"))})))
      << "a missing linked file";
  EXPECT_EQ(MessageOf([&] { FDB->DOCUMENTS_ShowDocument(QString(), QStringLiteral("missing.pdf"), true); }),
            ResStrFmt(1370, {QStringLiteral("missing.pdf")}));
}

TEST_P(LiveDocuments, CopiesAndSynchronisation) {
  // Inside one database: new identifiers and GUIDs, the tree with the new identifiers.
  auto src = TGClass_DocumentsOfObject::CreateRoot();
  src->PRJID = QStringLiteral("PRJ001");
  src->INVID = QStringLiteral("PRJ0010007ABC000");
  auto plain = Stored("plain", src->INVID);
  FDB->DOCUMENTS_AddDocument(*plain, true);
  auto zipped = Stored(QByteArray(4000, 'z'), src->INVID);
  zipped->SetADC_NAME(QStringLiteral("z.pdf"));
  zipped->ZipData();
  FDB->DOCUMENTS_AddDocument(*zipped, true);
  // Reading gives the documents their nodes, and the next call stores that tree. Without it there
  // would be no node for the copy to bring over to the new identifiers.
  FDB->DOCUMENTS_ReadDocumentsOfObject(*src);
  FDB->DOCUMENTS_HandleStructure(tecmd_update, *src);
  // The arguments take location 7 of PRJ001 to location 3 of PRJ002, so PRJ0010007ABC000 becomes
  // PRJ0020003ABC000. Documents 1 and 2 get the copies 3 and 4, and the copied tree names 3 and 4
  // but no longer 1.
  FDB->DOCUMENTS_CopyADCs(*FDB, QStringLiteral("PRJ001"), QStringLiteral("PRJ002"), 7, 3, 0);
  EXPECT_EQ(Values(QStringLiteral("SELECT ADC_ID FROM QUARLO_ADC_ADCLINK WHERE INVID = 'PRJ0020003ABC000' ORDER BY ADC_ID")),
            QStringList({QStringLiteral("3"), QStringLiteral("4")}));
  EXPECT_EQ(Values(QStringLiteral("SELECT COUNT(DISTINCT QUARLOGUID) FROM QUARLO_ADC_ADCDATA")), QStringList{QStringLiteral("4")});
  auto dst = TGClass_DocumentsOfObject::CreateRoot();
  dst->PRJID = QStringLiteral("PRJ002");
  dst->INVID = QStringLiteral("PRJ0020003ABC000");
  FDB->DOCUMENTS_ReadDocumentsOfObject(*dst);
  EXPECT_FALSE(dst->GetDocumentStructure()->NewDocTree);
  EXPECT_NE(dst->FindDocumentNode(3), nullptr);
  EXPECT_NE(dst->FindDocumentNode(4), nullptr);
  EXPECT_EQ(dst->FindDocumentNode(1), nullptr);

  // Synchronise alone writes nothing.
  const QStringList before = Snapshot();
  FDB->DOCUMENTS_CopyADCs(*FDB, QStringLiteral("PRJ001"), QStringLiteral("PRJ002"), 7, 3, DocumentOption_Synchronize);
  EXPECT_EQ(Snapshot(), before);

  // With update: only the newer source document overwrites, keeping its identifier and node.
  auto newer = FDB->DOCUMENTS_ReadDocumentItem(2);
  newer->SetADCLink_PRJID(src->PRJID);
  newer->SetADCLink_INVID(src->INVID);
  QByteArray fresh(5000, 'n');
  // The date 46000 is later than the 45000.5 that Stored gives, so the source of copy 4 counts as
  // newer. The plain document keeps its date, and its copy 3 has to stay untouched.
  EXPECT_TRUE(FDB->DOCUMENTS_UpdateDocumentData(*newer, TQuarloStream(fresh), 46000));
  FDB->DOCUMENTS_CopyADCs(*FDB, QStringLiteral("PRJ001"), QStringLiteral("PRJ002"), 7, 3,
                          DocumentOption_Synchronize | DocumentOption_Update);
  EXPECT_EQ(Values(QStringLiteral("SELECT COUNT(*) FROM QUARLO_ADC_ADCDATA")), QStringList{QStringLiteral("4")});
  auto updated = FDB->DOCUMENTS_ReadDocumentItem(4);
  EXPECT_TRUE(updated->DataCompressed());
  // False reads the bytes as they are stored. Unzipping once must give the original; had the copy
  // zipped an archive again, the result here would still be an archive.
  FDB->DOCUMENTS_ReadDocumentData(*updated, false);
  QByteArray once = updated->ADC_DATA->Bytes();
  UnzipStreamInPlace(once);
  EXPECT_EQ(once, fresh) << "stored zipped once";
  auto untouched = FDB->DOCUMENTS_ReadDocumentItem(3);
  FDB->DOCUMENTS_ReadDocumentData(*untouched, true);
  EXPECT_EQ(untouched->ADC_DATA->Bytes(), QByteArray("plain"));
  FDB->DOCUMENTS_ReadDocumentsOfObject(*dst);
  EXPECT_NE(dst->FindDocumentNode(4), nullptr);
}

// A document without a type (a file named without an extension) is copied as any other and
// found again by synchronisation, which updates it in place.
TEST_P(LiveDocuments, DocumentsWithoutATypeAreCopiedAndSynchronised) {
  auto src = TGClass_DocumentsOfObject::CreateRoot();
  src->PRJID = QStringLiteral("PRJ001");
  src->INVID = QStringLiteral("PRJ0010007ABC000");
  auto untyped = Stored("notes", src->INVID);
  untyped->SetADC_TYPE(QString());
  untyped->SetADC_NAME(QStringLiteral("README"));
  FDB->DOCUMENTS_AddDocument(*untyped, true);
  FDB->DOCUMENTS_ReadDocumentsOfObject(*src);
  FDB->DOCUMENTS_HandleStructure(tecmd_update, *src);
  FDB->DOCUMENTS_CopyADCs(*FDB, QStringLiteral("PRJ001"), QStringLiteral("PRJ002"), 7, 3, 0);
  const QStringList copied = Values(QStringLiteral("SELECT ADC_ID FROM QUARLO_ADC_ADCLINK WHERE INVID = 'PRJ0020003ABC000'"));
  ASSERT_EQ(copied.size(), 1);
  EXPECT_EQ(Values(QStringLiteral("SELECT ADC_NAME FROM QUARLO_ADC_ADCDATA WHERE ADC_ID = ") + copied[0]),
            QStringList{QStringLiteral("README")});
  // The stored bytes of a document, read by its identifier.
  auto bytesOf = [&](const QString& AID) {
    // An item with nothing but its identifier is enough to read the bytes. A document without data
    // gives an empty array.
    auto item = TGClass_DocumentItem::CreateRoot();
    item->SetADC_ID(AID.toInt());
    FDB->DOCUMENTS_ReadDocumentData(*item, true);
    return item->ADC_DATA ? item->ADC_DATA->Bytes() : QByteArray();
  };
  EXPECT_EQ(bytesOf(copied[0]), QByteArray("notes"));

  EXPECT_TRUE(FDB->DOCUMENTS_UpdateDocumentData(*untyped, TQuarloStream(QByteArray("newer notes")), 46000));
  // AddNew is set on purpose: if the copy were not recognised as the partner of its source, a
  // second document would be added, and the list of identifiers below would differ from the one
  // before.
  FDB->DOCUMENTS_CopyADCs(*FDB, QStringLiteral("PRJ001"), QStringLiteral("PRJ002"), 7, 3,
                          DocumentOption_Synchronize | DocumentOption_Update | DocumentOption_AddNew);
  EXPECT_EQ(Values(QStringLiteral("SELECT ADC_ID FROM QUARLO_ADC_ADCLINK WHERE INVID = 'PRJ0020003ABC000'")), copied);
  EXPECT_EQ(bytesOf(copied[0]), QByteArray("newer notes"));
}

// An object's documents and tree are read with its identifiers as bound values: identifiers
// holding a quote, a statement or a comment read their own documents only and change no row.
TEST_P(LiveDocuments, ObjectIdentifiersAreBoundWhenTheTreeIsRead) {
  FDB->DOCUMENTS_AddDocument(*Stored("mine"), true);
  const QStringList before = Snapshot();
  // Taken as plain values, these keys match no row, so an empty list is the right answer for each.
  // The backslashes matter on MariaDB, where by default a backslash in a text literal changes the
  // meaning of the character after it.
  const struct {
    const char *prjID, *invID;
  } hostile[] = {{"PRJ001", "PRJ0010007ABC00'"},
                 {"P'; DELETE FROM QUARLO_ADC_ADCLINK; --", "X' OR '1'='1"},
                 {"PRJ001", "PRJ0010007ABC000' --"},
                 {"PRJ\\001", "PRJ0010007ABC000\\"}};
  for (const auto& h : hostile) {
    SCOPED_TRACE(h.invID);
    auto d = TGClass_DocumentsOfObject::CreateRoot();
    d->LinkType = AdcTet_Location;
    d->PRJID = QString::fromLatin1(h.prjID);
    d->INVID = QString::fromLatin1(h.invID);
    FDB->DOCUMENTS_ReadDocumentsOfObject(*d);
    EXPECT_TRUE(d->Items().isEmpty()) << "another object's documents";
    EXPECT_EQ(Snapshot(), before);
  }
  // The counterpart to the loop: with its real key the object does read its document. Otherwise a
  // read that found nothing at all would pass the checks above.
  auto own = TGClass_DocumentsOfObject::CreateRoot();
  own->LinkType = AdcTet_Location;
  own->PRJID = QStringLiteral("PRJ001");
  own->INVID = QStringLiteral("PRJ0010007ABC000");
  FDB->DOCUMENTS_ReadDocumentsOfObject(*own);
  ASSERT_EQ(own->Items().size(), 1);
  EXPECT_NE(own->FindDocumentNode(own->Items()[0]->ADC_ID()), nullptr) << "the tree shows the document";
}

TEST_P(LiveDocuments, TableFormReads) {
  for (int i = 0; i < 3; ++i) FDB->DOCUMENTS_AddDocument(*Stored("t"), true);
  auto some = TGClass_Table::CreateRoot();
  ASSERT_TRUE(FDB->TABLE_SetStructureFromDatabaseStructure(QStringLiteral("ADCDATA"), *some));
  // The rows come in the order of the list and not sorted: 3 before 1, and 99 leaves no gap.
  FDB->DOCUMENTS_ReadADCData(*some, {3, 99, 1});
  ASSERT_EQ(some->RecordCount(), 2) << "an identifier without a row reads nothing";
  EXPECT_EQ(some->GetRecord(0)->GetValueInt(0), 3);
  EXPECT_EQ(some->GetRecord(1)->GetValueInt(0), 1);
  EXPECT_EQ(some->GetRecord(0)->GetValue(4), QStringLiteral("plan.pdf"));
  auto all = TGClass_Table::CreateRoot();
  ASSERT_TRUE(FDB->TABLE_SetStructureFromDatabaseStructure(QStringLiteral("ADCDATA"), *all));
  FDB->DOCUMENTS_ReadADCDataByIDs(*all);
  EXPECT_EQ(all->RecordCount(), 3);
  auto none = TGClass_Table::CreateRoot();
  FDB->TABLE_SetStructureFromDatabaseStructure(QStringLiteral("ADCDATA"), *none);
  // An empty list means no rows, unlike the call above without a list, which reads them all.
  FDB->DOCUMENTS_ReadADCData(*none, {});
  EXPECT_EQ(none->RecordCount(), 0);
  // A further column of the alias table extends the table and gives the removal list.
  Plain(QStringLiteral("ALTER TABLE QUARLO_ADC_ADCALIAS ADD REMOVEF VARCHAR(40)"));
  Exec(QStringLiteral("INSERT INTO QUARLO_ADC_ADCALIAS (ALIAS_ID, ALIAS_NAME, ALIAS_TEXT, REMOVEF) VALUES (1, 'DOCS', '/srv/docs', '0,2')"));
  auto aliases = TGClass_Table::CreateRoot();
  ASSERT_TRUE(FDB->TABLE_SetStructureFromDatabaseStructure(QStringLiteral("ADCALIAS"), *aliases));
  FDB->DOCUMENTS_ReadAliasNames(*aliases);
  // Three known columns and the new one. The structure is extended while reading, so the field
  // count has to be asked after the read.
  EXPECT_EQ(aliases->TableStructureInstance()->FieldDefs()->Count(), 4);
  FDB->DOCUMENTS_GetAliasNames();
  ASSERT_GE(FDB->DocumentAliasNames()->Count(), 1);
  EXPECT_EQ(FDB->DocumentAliasNames()->Items(0)->RemoveFolders, QStringLiteral("0,2"));
  EXPECT_EQ(FDB->DocumentAliasNames()->Items(0)->RemoveFoldersD, QString());
}

TEST_P(LiveDocuments, ChildAndAllListsNameWhatTheRegistriesName) {
  TGClass_ObjectTypeDefinitions* defs = FDB->ObjectTypeDefinitions();
  ASSERT_NE(defs, nullptr);
  // The record codes of filters (FIL) and samples (PRB) by their tables' types.
  for (const auto& [desc, type, inv] : {std::tuple{"FILT", 6, "FIL"}, std::tuple{"PROB", 9, "PRB"}}) {
    TGClass_TableStructure* t = defs->AddCoreTableStructure(QLatin1String(desc));
    t->Description()->SetTab_Type(quint16(type));
    t->Description()->SetTab_InvestigationType(QLatin1String(inv));
  }
  Exec(QStringLiteral("INSERT INTO QUARLO_LOC_LOCREG (PRJ_ID, LOCID, INVID, LONGNAME, OPT_PARAM) VALUES "
                      "('PRJ001', 7, 'PRJ0010007ABC000', 'Well 7', 0)"));
  // Location 8 shows two rules in the lists below: with an empty name its key stands in for the
  // name, and OPT_PARAM 1 makes it read-only.
  Exec(QStringLiteral("INSERT INTO QUARLO_LOC_LOCREG (PRJ_ID, LOCID, INVID, LONGNAME, OPT_PARAM) VALUES "
                      "('PRJ001', 8, 'PRJ0010008ABC000', '', 1)"));
  Exec(QStringLiteral("INSERT INTO QUARLO_LOC_FILREG (PRJ_ID, LOCID, INVID, INVNAME) VALUES ('PRJ001', 7, 'PRJ0010007FIL001', 'Filter 1')"));
  Exec(QStringLiteral("INSERT INTO QUARLO_LOC_PRBREG (PRJ_ID, LOCID, INVID, INVNAME) VALUES ('PRJ001', 7, 'PRJ0010007PRB002', 'Sample 2')"));
  Exec(QStringLiteral("INSERT INTO QUARLO_LOC_PRBREG (PRJ_ID, LOCID, INVID, INVNAME) VALUES ('PRJ001', 7, 'PRJ0010007PRB003', '')"));
  // XYZ004 has a document but no registry that could name it. PRB003 is the opposite, a registry
  // row without a document.
  for (const char* inv : {"PRJ0010007FIL001", "PRJ0010007PRB002", "PRJ0010007XYZ004"})
    FDB->DOCUMENTS_AddDocument(*Stored("k", QString::fromLatin1(inv)), true);
  auto links = TGClass_DocumentLinks::CreateRoot();
  // Writes a link as key, name and, if it is read-only, "ro". The calls below share one list
  // object, so an entry left over from the call before would show up in the comparison.
  const auto listed = [&] {
    QStringList out;
    for (TGClass_DocumentLink* l : links->Links())
      out << l->ADC_INVID() + u' ' + l->ADC_NAME() + (l->ADC_READONLY() ? QStringLiteral(" ro") : QString());
    return out;
  };
  FDB->DOCUMENTS_GetChildDocumentsList(AdcTet_Location, QStringLiteral("PRJ001"), 7, false, *links);
  // This list starts from the documents, so XYZ004 appears, with its key as name, and PRB003 is
  // missing. The next list starts from the registries, and there it is the other way round.
  EXPECT_EQ(listed(), (QStringList{"PRJ0010007FIL001 Filter 1", "PRJ0010007PRB002 Sample 2", "PRJ0010007XYZ004 PRJ0010007XYZ004"}));
  // Every child, with or without documents: samples first, then filters; an empty name is the key.
  FDB->DOCUMENTS_GetAllDocumentsList(AdcTet_Location, QStringLiteral("PRJ001"), 7, false, *links);
  EXPECT_EQ(listed(), (QStringList{"PRJ0010007PRB002 Sample 2", "PRJ0010007PRB003 PRJ0010007PRB003", "PRJ0010007FIL001 Filter 1"}));
  FDB->DOCUMENTS_GetAllDocumentsList(AdcTet_Project, QStringLiteral("PRJ001"), 0, false, *links);
  EXPECT_EQ(listed(), (QStringList{"PRJ0010007ABC000 Well 7", "PRJ0010008ABC000 PRJ0010008ABC000 ro"}));
  // The fourth argument makes all lines read-only, also location 7, which was open to changes in
  // the call before.
  FDB->DOCUMENTS_GetAllDocumentsList(AdcTet_Project, QStringLiteral("PRJ001"), 0, true, *links);
  EXPECT_EQ(listed(), (QStringList{"PRJ0010007ABC000 Well 7 ro", "PRJ0010008ABC000 PRJ0010008ABC000 ro"}));
  FDB->DOCUMENTS_GetAllDocumentsList(AdcTet_Unknown, QStringLiteral("PRJ001"), 0, false, *links);
  EXPECT_TRUE(listed().isEmpty());
}

TEST_P(LiveDocuments, BoreholeImageListKeepsDepthIntervals) {
  const QString us = QString::fromLatin1(UnitSystemUSCustomaryGUID);
  auto units = TGClass_GUnitSystem::CreateRoot();
  AddTestGroup(*units, QStringLiteral("Länge"), {{"m", ""}, {"in", "0.0254*m"}, {"ft", "12*in"}});
  units->BuildUnitDictionary();
  SetGlobalUnitSystem(std::move(units));
  // The unit system is shared by the program. A destructor sets it back even when one of the
  // ASSERT checks leaves the test early.
  struct TUnits {
    ~TUnits() { SetGlobalUnitSystem({}); }
  } restore;
  TGClass_ObjectTypeDefinitions* defs = FDB->ObjectTypeDefinitions();
  ASSERT_NE(defs, nullptr);
  const TGClass_TableStructure* adcdesc = SharedSystemStructures().GetSystemStructure(QStringLiteral("ADCDESC"));
  ASSERT_NE(adcdesc, nullptr);
  // An image description with depths (in m, shown in ft for the US unit system) and one without.
  for (const auto& [type, table, depths] : {std::tuple{"ADCBILD", "BILD", true}, std::tuple{"ADCNOTE", "NOTE", false}}) {
    TGClass_TableStructure* t = defs->AddCoreTableStructure(QLatin1String(table));
    t->Description()->SetTab_Type(33);
    t->FieldDefs()->AssignClass(const_cast<TGClass_FieldDefs*>(adcdesc->FieldDefs()));
    t->FieldDefs()->AddField(QStringLiteral("NOTE"), QStringLiteral("C"), 40, 0);
    if (depths) {
      for (const char* f : {"DEPTHTOP", "DEPTHBOT"}) {
        TGClass_FieldDef* d = t->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("N"), 10, 3);
        d->SetField_Unit(QStringLiteral("m"));
        // Gives the depth field a second view in feet that belongs to the US unit system. The
        // stored values stay in metres; the view decides what a reader with that system gets.
        auto* views = QuarloCast<TGClass_ParameterViews>(d->Field_ParameterViews());
        views->AddView(QStringLiteral("ft"))->UnitSystems()->AddString(us);
      }
      for (const char* f : {"ANGLE", "PIXTOP", "PIXBOTTOM"}) t->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("N"), 10, 0);
    }
    defs->ObjectTypes()->AddObjectType(QLatin1String(type))->SetCoreTableDescriptors({QLatin1String(table)});
  }
  QList<qint32> ids;
  for (const auto& [desc, top, bottom] :
       {std::tuple{"ADCBILD", 0.0, 3.5}, std::tuple{"ADCBILD", 2.0, 2.0}, std::tuple{"ADCNOTE", 0.0, 1.0}}) {
    auto item = Stored("img");
    item->SetADC_TYPE(QStringLiteral("JPG"));
    item->SetADC_DESC(QLatin1String(desc));
    item->ADC_DepthInfo = std::make_unique<TADC_DepthInfo>();
    item->ADC_DepthInfo->DepthTop = top;
    item->ADC_DepthInfo->DepthBottom = bottom;
    FDB->DOCUMENTS_AddDocument(*item, true);
    ids << item->ADC_ID();
  }
  // The item carries just the depths here, so the other fields of the description are written
  // directly. PIXLEFT is not among the fields added above, which is why it is expected as 0.
  Exec(QStringLiteral("UPDATE QUARLO_ADC_BILD SET ANGLE = 45, PIXTOP = 10, PIXBOTTOM = 900 WHERE ADC_ID = %1").arg(ids[0]));
  for (const QString& system : {QString(), us}) {
    // A new list for each unit system, because loading the descriptions removes the items without
    // a usable interval.
    auto items = TGClass_DocumentItems::CreateRoot();
    FDB->DOCUMENTS_ReadDocumentItems(ids, *items);
    ASSERT_EQ(items->Count(), 3);
    FDB->DOCUMENTS_LoadBoreholeImageDescriptions(*items, system);
    ASSERT_EQ(items->Count(), 1) << "kept: 0 to 3.5; dropped: 2.0 to 2.0 and the one without depth fields";
    const TADCPicLogInfo* info = items->Item(0)->ADC_PicLogInfo.get();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(items->Item(0)->ADC_ID(), ids[0]);
    EXPECT_EQ(info->DepthTop, 0.0);
    // One foot is 12 x 0.0254 = 0.3048 m, so 3.5 m become about 11.483 ft. The upper depth of 0 is
    // the same in both units and must not be taken for a missing value.
    EXPECT_NEAR(info->DepthBottom, system.isEmpty() ? 3.5 : 3.5 / 0.3048, 1e-9) << system.toStdString();
    EXPECT_EQ(info->Angle, 45);
    EXPECT_EQ(info->PixTop, 10);
    EXPECT_EQ(info->PixBottom, 900);
    EXPECT_EQ(info->PixLeft, 0) << "a field the description does not have reads 0";
  }
}

TEST_P(LiveDocuments, SaveAsAndCopyShowTheirSteps) {
  auto item = Stored("saved bytes");
  FDB->DOCUMENTS_AddDocument(*item, true);
  // Drops the bytes from memory, so SaveAs has to fetch them from the database before it writes
  // the file.
  item->UnLoadData();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("out.pdf"));
  {
    TProgressDouble progress;
    FDB->DOCUMENTS_SaveAs(*item, file);
    EXPECT_EQ(progress.CaptionID, 2923);
    EXPECT_EQ(progress.MaxValue, 3);
    EXPECT_EQ(progress.Texts, QStringList{QStringLiteral("plan.pdf")});
    EXPECT_EQ(progress.Starts, 1);
    EXPECT_EQ(progress.Stops, 1);
  }
  QFile saved(file);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), QByteArray("saved bytes"));
  TProgressDouble progress;
  // The database is source and target at once. One document lies at location 7, which gives a
  // maximum of 2, and its name follows the caption in the texts.
  FDB->DOCUMENTS_CopyADCs(*FDB, QStringLiteral("PRJ001"), QStringLiteral("PRJ002"), 7, 3, 0);
  EXPECT_EQ(progress.CaptionID, 2968);
  EXPECT_EQ(progress.MaxValue, 2) << "the source rows and one";
  EXPECT_EQ(progress.Texts, (QStringList{ResStr(2968), QStringLiteral("plan.pdf")}));
  EXPECT_EQ(progress.Starts, progress.Stops);
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveDocuments,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           // The server's name becomes the end of each test's name, so a failure
                           // tells where it happened. GoogleTest needs these endings to differ and
                           // to consist of letters, digits and underscores.
                           return std::string(TestServerName(i.param));
                         });

}  // namespace
