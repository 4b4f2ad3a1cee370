// Paper sizes, the page parameters, the paper-format table and its look-ups, and the
// installation's own paper-size list with its file.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "graphics/pages/GraphicPageClasses.h"
#include "graphics/pages/TG_PaperSizes.h"
#include "graphics/pages/TG_SystemPaperSizes.h"
#include "objectmodel/Quarlo.ClassNavigation.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "support/TestSupport.h"

namespace {

// Tests paper sizes from the single size up to the list that an installation keeps on disk. A page
// holds its size as a paper size in centimetres but reads and writes it as whole hundredths, and
// two look-ups turn such numbers into paper codes or rows of the format table. Lists match sizes
// by an ident that ignores orientation, which decides whether a size from a graphic is marked or
// added. The fixture derived from this one adds a temporary folder, so the file tests write only
// there.
class PaperSizes : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicPageClasses();
    LoadAllStringResources();
  }
};

TEST_F(PaperSizes, PageSizeIsReadAndWrittenInHundredthsOfACentimetreThroughThePaperSize) {
  auto page = TGClass_PageParams::CreateRoot();
  ASSERT_NE(page->PaperSize(), nullptr);
  EXPECT_DOUBLE_EQ(page->PaperSize()->Width(), 21.0);
  EXPECT_DOUBLE_EQ(page->PaperSize()->Height(), 29.7);
  EXPECT_EQ(page->GetPageSizeX(), 2100);
  // A new page is A4 portrait: 21.0 x 29.7 cm, times 100.
  EXPECT_EQ(page->GetPageSizeY(), 2970);
  page->SetPageSizeX(2101);
  EXPECT_DOUBLE_EQ(page->PaperSize()->Width(), 21.01);
  EXPECT_EQ(page->GetPageSizeX(), 2101);
  // The stored page size is only written before a store: there is no second store to read.
  EXPECT_EQ(page->PrevPageSizeX(), 2100);
  // 9 is the code that FindPaperFormatCode() gives for A4.
  EXPECT_EQ(page->GetDefaultPageFormat(), 9);
}

TEST_F(PaperSizes, AStreamWithoutThePaperSizeChildTakesItFromTheStoredPageSize) {
  // An older page-parameter record: properties 1 to 4 only, the page 2970 x 4200.
  auto old = TGClass_PageParams::CreateRoot();
  old->SetPageSizeX(2970);
  old->SetPageSizeY(4200);
  // Copies the current size into the stored page-size properties. It has to happen before the
  // children are freed, since the size is held by one of them.
  old->BeforeTGStore();
  old->FreeObject(5);
  // With these children gone, the stream holds nothing but the stored page size for the loader to
  // use.
  old->FreeObject(7);
  const QByteArray bytes = old->SaveQuarloClassToBytes();
  // Starts as 2100 x 2970, so the 2970 x 4200 read below can only come from the stream.
  auto loaded = TGClass_PageParams::CreateRoot();
  loaded->LoadQuarloClassFromBytes(bytes);
  EXPECT_EQ(loaded->GetPageSizeX(), 2970);
  EXPECT_EQ(loaded->GetPageSizeY(), 4200);
}

// The bytes of a double as a stream holds them (little-endian).
QByteArray RealBytes(double Value) {
  QByteArray b(sizeof Value, '\0');
  const quint64 bits = std::bit_cast<quint64>(Value);
  // Takes the lowest byte first by shifting, which gives the same order on any host. For i = 1 it
  // is bits 8 to 15.
  for (int i = 0; i < 8; ++i) b[i] = char((bits >> (8 * i)) & 0xFF);
  return b;
}

// A stored paper size that is not a number or whose page size does not fit 32 bits of
// 1/100 cm is a damaged stream: refused on loading (1631), as the page could never be saved.
TEST_F(PaperSizes, APaperSizeThatCannotBeWrittenIsRefusedOnLoading) {
  // Values with this many digits have byte patterns that don't turn up by chance elsewhere in the
  // stream. The two count checks below confirm it, as the replacements would otherwise damage
  // other data too.
  constexpr double kWidth = 12.3456789, kHeight = 34.5678912;
  auto page = TGClass_PageParams::CreateRoot();
  page->PaperSize()->SetWidth(kWidth);
  page->PaperSize()->SetHeight(kHeight);
  const QByteArray good = page->SaveQuarloClassToBytes();
  ASSERT_EQ(good.count(RealBytes(kWidth)), 1);
  ASSERT_EQ(good.count(RealBytes(kHeight)), 1);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The limits are those of a signed 32-bit number after multiplying by 100: 21474836.47 gives
  // 2147483647 and -21474836.48 gives -2147483648, and both still load. 3e7 gives 3000000000 and
  // is refused. A negative size is no error at this point, and an expected error of 0 means that
  // the load succeeds.
  const struct {
    double Width, Height;
    quint16 Error;
  } cases[] = {{nan, kHeight, 1631},     {kWidth, nan, 1631},        {inf, kHeight, 1631},
               {kWidth, -inf, 1631},     {3e7, kHeight, 1631},       {kWidth, -3e7, 1631},
               {1e300, kHeight, 1631},   {21474836.47, kHeight, 0},  {kWidth, -21474836.48, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
    // Each case patches a fresh copy. A double always takes 8 bytes, so the replacement shifts
    // nothing and the rest of the record stays readable.
    QByteArray bytes = good;
    bytes.replace(RealBytes(kWidth), RealBytes(c.Width));
    bytes.replace(RealBytes(kHeight), RealBytes(c.Height));
    auto loaded = TGClass_PageParams::CreateRoot();
    EXPECT_EQ(ErrorOf([&] { loaded->LoadQuarloClassFromBytes(bytes); }), c.Error);
    if (c.Error != 0) continue;
    // What loads saves again.
    QByteArray saved;
    EXPECT_EQ(ErrorOf([&] { saved = loaded->SaveQuarloClassToBytes(); }), 0);
    // Rounds before the conversion, because a product such as 21474836.47 * 100 may come out just
    // below the whole number and would lose 1 if it were cut off.
    EXPECT_EQ(loaded->GetPageSizeX(), qint32(std::nearbyint(c.Width * 100)));
  }
}

TEST_F(PaperSizes, StoringWritesTheLowByteOfThePaperCodeAndTheOrientation) {
  // The code is stored in one byte. A size without a code has -1 and is stored as 255; the code
  // -11 becomes 245. Landscape means wider than high, so the square is stored as portrait.
  const struct {
    qint32 x, y;
    quint8 format;
    bool landscape;
  } cases[] = {{2100, 2970, 9, false}, {2970, 2100, 9, true}, {5000, 5000, 255, false}, {8410, 5940, quint8(-11), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " x " << c.y);
    auto page = TGClass_PageParams::CreateRoot();
    page->SetPageSizeX(c.x);
    page->SetPageSizeY(c.y);
    auto loaded = TGClass_PageParams::CreateRoot();
    // Saving fills the old format fields from the current size, which is why they are read from
    // the loaded copy.
    loaded->LoadQuarloClassFromBytes(page->SaveQuarloClassToBytes());
    EXPECT_EQ(loaded->OldPageFormat(), c.format);
    EXPECT_EQ(loaded->OldPageLandscape(), c.landscape);
    EXPECT_EQ(loaded->PrevPageSizeX(), c.x);
    EXPECT_EQ(loaded->PrevPageSizeY(), c.y);
  }
}

TEST_F(PaperSizes, DefaultPageSizesComeFromTheDINRowsOnly) {
  auto page = TGClass_PageParams::CreateRoot();
  page->SetDefaultPageSizes(2, true);  // A3 landscape
  EXPECT_EQ(page->GetPageSizeX(), 4200);
  EXPECT_EQ(page->GetPageSizeY(), 2970);
  // Row 6 is outside the rows that may serve as a default, and so is -1 below. Both calls leave
  // the A3 landscape page as it is.
  page->SetDefaultPageSizes(6, false);  // the unlimited row is no default
  page->SetDefaultPageSizes(-1, false);
  EXPECT_EQ(page->GetPageSizeX(), 4200);
  EXPECT_EQ(page->GetPageSizeY(), 2970);
  // Keeps the present size, 42 cm wide, as the old one. The change to row 0 that follows must not
  // alter it, so the old size can't share its data with the current one.
  page->SetOldPaperSize();
  page->SetDefaultPageSizes(0, false);
  EXPECT_EQ(page->OldPaperSize()->Width(), 42.0);
  EXPECT_EQ(page->GetPageSizeX(), 1480);
}

TEST_F(PaperSizes, PaperCodeLookUpMatchesToTheMillimetreInThePageOrientation) {
  // Sizes are in hundredths of a centimetre and are compared as whole millimetres: 2104 is 210.4,
  // rounds to 210 and still matches A4, while 2106 rounds to 211 and does not. A code of -1 means
  // no match. The orientation, 1 for portrait and 2 for landscape, is filled in even then.
  const struct {
    qint32 w, h;
    qint32 code, orientation;
  } cases[] = {
      {2100, 2970, 9, 1},   {2970, 2100, 9, 2},   {2104, 2974, 9, 1},   {2106, 2970, -1, 1},
      {2095, 2974, 9, 1},   {2105, 2970, 9, 1},   {2094, 2970, -1, 1},  // 209.5 and 210.5 round to 210 (halves to even)
      {2085, 2970, -1, 1},
      {1841, 2667, -1, 1},  // EXECUTIVE is never a result
      {2667, 1841, -1, 2},  {2159, 2794, 1, 1},   {100000, 100000, -1, 1}, {2159, 3556, 5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    // No case expects 0 for either value, so a look-up that failed to write one of them would be
    // noticed.
    qint32 code = 0, orientation = 0;
    FindPaperFormatCode(c.w, c.h, code, orientation);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(orientation, c.orientation);
  }
  EXPECT_TRUE(SamePaperSizeMM(2104, 2974, 2100, 2970));
  EXPECT_FALSE(SamePaperSizeMM(2106, 2970, 2100, 2970));
}

TEST_F(PaperSizes, DINLookUpNeedsTheRowToBeStrictlyLarger) {
  // Both sides must be smaller than the row. An exact A4 page therefore gets row 2, A3, and only
  // 2099 x 2969 gets row 1, A4. A page wider than high is compared with the sides swapped, as 2000
  // x 1400 shows with row 0 in landscape. Sides of 99999 still fit the unlimited row 6, but 100000
  // fits none and gives 7. A width of 0 gives row 0 whatever the height.
  const struct {
    qint32 w, h;
    qint32 index;
    bool landscape;
  } cases[] = {{2100, 2970, 2, false}, {2099, 2969, 1, false}, {0, 5000, 0, false},     {2969, 2099, 1, true},
               {1000, 1000, 0, false}, {99999, 99999, 6, false}, {100000, 10, 7, false}, {2000, 1400, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    qint32 index = -5;
    // Starts with the opposite of the expected flag, and the index with a value that no case
    // expects, so both have to be written by the call.
    bool landscape = !c.landscape;
    FindDINPaperFormat(c.w, c.h, index, landscape);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(landscape, c.landscape);
  }
  EXPECT_EQ(PaperFormatTable.size(), 13u);
  EXPECT_STREQ(PaperFormatTable[12].Name, "EXECUTIVE");
}

TEST_F(PaperSizes, BuiltInSizesInOrderWithIdentsIgnoringOrientation) {
  auto list = TGClass_PaperSizes::CreateRoot();
  list->AddSystemPaperSizes();
  const QList<TGClass_PaperSize*> sizes = list->Sizes();
  ASSERT_EQ(sizes.size(), 22);
  EXPECT_EQ(sizes.first()->Name(), QStringLiteral("A0"));
  EXPECT_EQ(sizes[4]->Name(), QStringLiteral("A4"));
  EXPECT_EQ(sizes.last()->Name(), QStringLiteral("4 x 6 Card"));
  // An ident is made of the two sides in thousandths of a centimetre, the shorter one first: 10.5
  // x 14.8 cm gives 10500+14800.
  EXPECT_EQ(sizes[6]->GetIdent(), QStringLiteral("10500+14800"));
  EXPECT_EQ(sizes.last()->GetIdent(), QStringLiteral("10160+15240"));
  EXPECT_EQ(list->GetIndexByIdent(QStringLiteral("21000+29700")), 4);
  TGClass_PaperSize* a4 = sizes[4];
  // Returns true when the sides had to be swapped. The second call finds the page in landscape
  // already and returns false.
  EXPECT_TRUE(a4->SetPageAlign(true));
  EXPECT_DOUBLE_EQ(a4->Width(), 29.7);
  EXPECT_TRUE(a4->IsLandscape());
  EXPECT_FALSE(a4->SetPageAlign(true));
  EXPECT_EQ(list->GetIndexByIdent(QStringLiteral("21000+29700")), 4);  // landscape A4 found as well
  EXPECT_EQ(list->GetIndexByIdent(QStringLiteral("2100+297")), -1);    // shorter than 9
  // The entry was turned to landscape above, so the exact search now finds it only as 29.7 x 21.0.
  EXPECT_EQ(list->Find(29.7, 21.0), a4);
  EXPECT_EQ(list->Find(21.0, 29.7), nullptr);  // Find is exact and orientation-bound
  // A square counts as portrait.
  TGClass_PaperSize* square = list->AddPaperSize(QStringLiteral("Sq"), 10, 10);
  EXPECT_FALSE(square->SetPageAlign(false));
  // The request for landscape swaps two equal sides and reports true, yet the size remains
  // portrait because its width isn't greater than its height.
  EXPECT_TRUE(square->SetPageAlign(true));
  EXPECT_FALSE(square->IsLandscape());
  EXPECT_EQ(square->GetUserClassName(), QStringLiteral("Sq"));
  square->SetName(QString());
  // A size without a name shows the general text from the resources instead.
  EXPECT_EQ(square->GetUserClassName(), ResStr(1046));
}

TEST_F(PaperSizes, AZeroOrNegativeSideIsRefusedWith8676AndNothingChanges) {
  const struct {
    double w, h;
    bool valid;
  } cases[] = {{21, 29.7, true}, {0, 29.7, false}, {21, 0, false}, {-1, 5, false}, {0.01, 0.01, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    auto size = TGClass_PaperSize::CreateRoot();
    size->SetWidth(c.w);
    size->SetHeight(c.h);
    // The result is reported twice, as the return value and in this record, and both have to
    // agree. Error number and text are only checked for refused sizes.
    TTG_ValidInfo info;
    EXPECT_EQ(size->CheckClassValid(info, true), c.valid);
    EXPECT_EQ(info.IsValid, c.valid);
    if (!c.valid) {
      EXPECT_EQ(info.ErrorNumber, 8676);
      EXPECT_EQ(info.ErrorMessage, ResStr(8676));
    }
    // The check only reports. The refused values stay in the object and are not corrected.
    EXPECT_EQ(size->Width(), c.w);
    EXPECT_EQ(size->Height(), c.h);
  }
}

TEST_F(PaperSizes, GraphicSizesAreMarkedOrAddedAsGraphicOnly) {
  auto system = TGClass_PaperSizes::CreateRoot();
  system->AddSystemPaperSizes();
  auto graphic = TGClass_PaperSizes::CreateRoot();
  graphic->AddPaperSize(QStringLiteral("Mine A4"), 29.7, 21);   // A4 landscape: listed
  graphic->AddPaperSize(QStringLiteral("Poster"), 50, 70);      // not listed
  system->AddGraphicPaperSizeList(graphic.get());
  // A null list is accepted and adds nothing; the count below stays at 23.
  system->AddGraphicPaperSizeList(nullptr);
  QList<TGClass_PaperSize*> sizes = system->Sizes();
  // 22 built-in sizes and the poster. The landscape A4 has the same ident as the built-in A4, so
  // that entry is only marked as used in the graphic, and the name "Mine A4" is not taken over.
  ASSERT_EQ(sizes.size(), 23);
  EXPECT_TRUE(sizes[4]->IsInGraphic());
  EXPECT_FALSE(sizes[4]->IsGraphicOnly);
  EXPECT_EQ(sizes.last()->Name(), QStringLiteral("Poster"));
  EXPECT_TRUE(sizes.last()->IsGraphicOnly);
  EXPECT_TRUE(sizes.last()->IsInGraphic());
  EXPECT_TRUE(system->HasGraphicOnlyPaperSize());

  // The page's own size: listed under the user-defined name, then a new unnamed size.
  system->AddPaperSize(ResStr(1219), 30, 30);
  auto page = TGClass_PaperSize::CreateRoot();
  page->SetWidth(30);
  page->SetHeight(30);
  // The size matches the entry added just before under the user-defined name. The page size is
  // therefore flagged as user-defined but not as graphic-only, and the list stays at 24.
  system->AddGraphicPaperSize(page.get());
  EXPECT_TRUE(page->IsUserDefined());
  EXPECT_FALSE(page->IsGraphicOnly);
  EXPECT_EQ(system->Sizes().size(), 24);
  page->SetWidth(33);
  page->SetName(QString());
  // 33 x 30 matches no entry. The page size gets a name and both flags, and the list gets an entry
  // for it, which makes 25.
  system->AddGraphicPaperSize(page.get());
  ASSERT_EQ(system->Sizes().size(), 25);
  EXPECT_TRUE(page->IsGraphicOnly);
  EXPECT_TRUE(page->IsUserDefined());
  EXPECT_EQ(page->Name(), ResStr(4721));
  EXPECT_TRUE(system->Sizes().last()->IsGraphicOnly);
  EXPECT_EQ(system->Sizes().last()->GetIdent(), QStringLiteral("30000+33000"));
  // A size whose ident is too short (under 1 cm a side) is left alone.
  page->SetWidth(0.5);
  page->SetHeight(0.5);
  // 0.5 x 0.5 cm gives 500+500, which is 7 characters and under the 9 that an ident needs. From 1
  // cm a side on, as in 1000+1000, it is long enough.
  system->AddGraphicPaperSize(page.get());
  EXPECT_EQ(system->Sizes().size(), 25);
}

TEST_F(PaperSizes, QuickViewListIsSortedByUpperCaseName) {
  auto graphic = TGClass_PaperSizes::CreateRoot();
  graphic->AddPaperSize(QStringLiteral("b poster"), 50, 70);
  auto own = TGClass_PaperSize::CreateRoot();
  own->SetName(QStringLiteral("Abc"));
  own->SetWidth(44);
  own->SetHeight(44);
  auto list = TGClass_PaperSizes::CreateRoot();
  // Joins the built-in sizes, the list of the graphic and the page's own size: 22 + 1 + 1 = 24.
  list->PrepareForQVC(graphic.get(), own.get());
  const QList<TGClass_PaperSize*> sizes = list->Sizes();
  ASSERT_EQ(sizes.size(), 24);
  // Neighbours are compared in upper case, the key of the sort. Compared as they stand, "b poster"
  // would belong behind all names that begin with a capital.
  for (int i = 1; i < sizes.size(); ++i)
    EXPECT_LE(sizes[i - 1]->Name().toUpper(), sizes[i]->Name().toUpper()) << i;
  EXPECT_EQ(sizes.first()->Name(), QStringLiteral("4 x 6 Card"));
  EXPECT_EQ(list->Find(50, 70)->Name(), QStringLiteral("b poster"));
}

TEST_F(PaperSizes, HelpAndFrameOfTheListDependOnItsOwner) {
  auto loose = TGClass_PaperSizes::CreateRoot();
  EXPECT_EQ(loose->GetHelpClassID(nullptr), 8750);
  EXPECT_EQ(loose->GetFrameClass(nullptr), TGClass_PaperSizes::StaticClass());
  auto page = TGClass_PageParams::CreateRoot();
  // This list is owned by the page, and that alone changes its help number and its frame from
  // those of the loose list above.
  TGClass_PaperSizes* offered = page->PaperSizes();
  ASSERT_NE(offered, nullptr);
  EXPECT_EQ(offered->GetHelpClassID(nullptr), 8754);
  EXPECT_EQ(offered->GetFrameClass(nullptr), TGFrame_Graphic_PaperSizes::StaticClass());
  // The flag takes effect at the next query; the same list then answers with the quick-view frame.
  offered->IsQVC = true;
  EXPECT_EQ(offered->GetFrameClass(nullptr), TGFrame_QVC_PaperSizes::StaticClass());
}

// --- the installation's list --------------------------------------------------------------

class SystemPaperSizesFile : public PaperSizes {
 protected:
  void SetUp() override {
    PaperSizes::SetUp();
    // A fatal failure here keeps the test body from running, so no test works without a valid
    // folder.
    ASSERT_TRUE(dir.isValid());
  }
  QString File() const { return dir.filePath(QStringLiteral("PAPERSIZES.SYS")); }
  static QByteArray Read(const QString& path) {
    QFile f(path);
    // A file that can't be opened reads as empty, so a comparison of contents alone can't tell a
    // missing file from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // A graphic's list with one listed size and two graphic-only ones.
  static TQuarloPtr<TGClass_PaperSizes> GraphicList() {
    // Only Poster and Strip carry the graphic-only flag and may reach the installation's list.
    // Poster is user-defined as well and Strip is not, so the two can be told apart by that flag
    // after loading.
    auto list = TGClass_PaperSizes::CreateRoot();
    list->AddPaperSize(QStringLiteral("Listed"), 10, 10);
    TGClass_PaperSize* a = list->AddPaperSize(QStringLiteral("Poster"), 50, 70.5);
    a->IsGraphicOnly = true;
    a->SetIsUserDefined(true);
    TGClass_PaperSize* b = list->AddPaperSize(QStringLiteral("Strip"), 8, 100);
    b->IsGraphicOnly = true;
    return list;
  }
  QTemporaryDir dir;
};

TEST_F(SystemPaperSizesFile, NameBySizeSearchesTheBuiltInSizesInEitherOrientation) {
  // Here the sizes are in millimetres, while the lists hold centimetres: the user size of 20 x 30
  // is the 200 x 300 of the table. The search is exact, so 210.0001 already misses A4, and a miss
  // gives the text of resource 2893.
  const struct {
    double x, y;
    const char* name;
  } cases[] = {{210, 297, "A4"}, {297, 210, "A4"}, {105, 148, "A6"}, {101.6, 152.4, "4 x 6 Card"},
               {215.9, 279.4, "Letter"}, {200, 300, nullptr}, {210.0001, 297, nullptr}};
  // A user size of 200 x 300 in the loaded list is not searched.
  LoadSystemPaperSizes(dir.path())->PaperSizes()->AddPaperSize(QStringLiteral("Mine"), 20, 30);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " x " << c.y);
    EXPECT_EQ(TGClass_SystemPaperSizes::FindNameBySize(c.x, c.y),
              c.name ? QString::fromUtf8(c.name) : ResStr(2893));
  }
}

TEST_F(SystemPaperSizesFile, SamePaperSizeComparesAsSingleRealsWithARelativeTolerance) {
  // The tolerance grows with the size: at 21000 a difference of 1, about 0.005 percent, is still
  // the same size, and a difference of 3, about 0.014 percent, is not. With the ignore flag set,
  // the swapped sides count as equal too.
  const struct {
    QPoint a, b;
    bool ignore, same;
  } cases[] = {{{21000, 29700}, {29700, 21000}, true, true},  {{21000, 29700}, {29700, 21000}, false, false},
               {{21000, 29700}, {21001, 29700}, true, true},  {{21000, 29700}, {21003, 29700}, true, false},
               {{0, 0}, {0, 0}, false, true},                 {{1, 2}, {2, 1}, true, true},
               {{-5, 3}, {-5, 3}, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a.x() << "," << c.a.y() << " / " << c.b.x() << "," << c.b.y());
    EXPECT_EQ(SamePaperSize(c.a, c.b, c.ignore), c.same);
  }
}

TEST_F(SystemPaperSizesFile, GraphicOnlySizesAreAppendedEachTimeAndTheFileRewritten) {
  TGClass_SystemPaperSizes* system = LoadSystemPaperSizes(dir.path());
  // The loaded list is kept globally, and the returned pointer is that same object, not a copy.
  ASSERT_EQ(system, SystemPaperSizes());
  EXPECT_EQ(system->PaperSizes()->Sizes().size(), 0);  // no file: an empty list
  EXPECT_FALSE(QFileInfo::exists(File()));

  auto none = TGClass_PaperSizes::CreateRoot();
  none->AddPaperSize(QStringLiteral("Listed"), 10, 10);
  system->AddGraphicToUser(none.get());
  EXPECT_TRUE(QFileInfo::exists(File()));  // written although nothing was added
  EXPECT_EQ(system->PaperSizes()->Sizes().size(), 0);

  auto graphic = GraphicList();
  system->AddGraphicToUser(graphic.get());
  // Nothing is compared with the sizes already present, so the second call appends Poster and
  // Strip once more.
  system->AddGraphicToUser(graphic.get());
  QStringList names;
  for (const TGClass_PaperSize* s : system->PaperSizes()->Sizes()) names << s->Name();
  EXPECT_EQ(names, (QStringList{QStringLiteral("Poster"), QStringLiteral("Strip"), QStringLiteral("Poster"),
                                QStringLiteral("Strip")}));

  // Read back at the next start: the same names, sizes and flags in the same order.
  FreeSystemPaperSizes();
  EXPECT_EQ(SystemPaperSizes(), nullptr);
  // The earlier pointer must not be used after FreeSystemPaperSizes(); the list is read from the
  // file into a new object.
  TGClass_SystemPaperSizes* again = LoadSystemPaperSizes(dir.path());
  const QList<TGClass_PaperSize*> sizes = again->PaperSizes()->Sizes();
  ASSERT_EQ(sizes.size(), 4);
  EXPECT_EQ(sizes[2]->Name(), QStringLiteral("Poster"));
  EXPECT_EQ(sizes[2]->Width(), 50.0);
  EXPECT_EQ(sizes[2]->Height(), 70.5);
  EXPECT_TRUE(sizes[2]->IsUserDefined());
  // Strip was added without the user-defined flag, and it comes back without it.
  EXPECT_FALSE(sizes[3]->IsUserDefined());
  EXPECT_EQ(sizes[3]->Name(), QStringLiteral("Strip"));
  EXPECT_EQ(sizes[3]->GUnit(), QStringLiteral("cm"));
}

TEST_F(SystemPaperSizesFile, TheFileHoldsExactlyTheDocumentedRecords) {
  TGClass_SystemPaperSizes* system = LoadSystemPaperSizes(dir.path());
  auto graphic = GraphicList();
  system->AddGraphicToUser(graphic.get());
  // The reader works on this stream, so the stream is declared first and lives longer.
  TQuarloStream in(Read(File()));
  TSReader reader(in);
  const TStreamHeader header = reader.ReadStreamHeader();
  EXPECT_EQ(header.OldStreamClassID, 0);
  EXPECT_EQ(header.Ident, QStringLiteral("Quarlo-SystemPaperSizes"));
  EXPECT_EQ(header.Version.VHi, 1);
  EXPECT_EQ(header.Version.VLo, 0);
  // Opens a record, checks its ident and class number, and returns how many items it holds. Each
  // call needs a matching EndObjectRecord() once those items have been read.
  auto objectHead = [&](quint8 wantIdent, quint16 wantClass) {
    quint8 ident = 0;
    quint16 classID = 0;
    const qint32 count = reader.BeginObjectRecord(ident, classID);
    EXPECT_EQ(ident, wantIdent);
    EXPECT_EQ(classID, wantClass);
    return count;
  };
  reader.ReadObjectTag();
  // The records are nested: the root 1053 with one item, in it the list 1052 as property 1 with
  // two items, and in that the sizes 1051 with ident 0 and six properties each.
  EXPECT_EQ(objectHead(0, 1053), 1);
  ASSERT_EQ(reader.ReadItemTag(), STag_Object);
  ASSERT_EQ(objectHead(1, 1052), 2);
  const struct {
    const char* name;
    double w, h;
    quint8 userDefined;
  } expected[] = {{"Poster", 50, 70.5, 1}, {"Strip", 8, 100, 0}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.name);
    ASSERT_EQ(reader.ReadItemTag(), STag_Object);
    ASSERT_EQ(objectHead(0, 1051), 6);
    // The tags in the order of properties 1 to 6: name, width, height, unit, the user-defined flag
    // and one more byte.
    const quint8 tags[6] = {STag_String, STag_Real, STag_Real, STag_String, STag_Byte, STag_Byte};
    // The stream can only be read forwards: first the tag, then the property number, then the
    // value in the type that the tag announces. A mismatch would shift everything that follows,
    // hence the fatal checks.
    for (quint8 n = 1; n <= 6; ++n) {
      ASSERT_EQ(reader.ReadItemTag(), tags[n - 1]) << int(n);
      ASSERT_EQ(reader.ReadByte(), n);
      switch (n) {
        case 1: EXPECT_EQ(reader.ReadString(), QString::fromUtf8(e.name)); break;
        case 2: EXPECT_EQ(reader.ReadDouble(), e.w); break;
        case 3: EXPECT_EQ(reader.ReadDouble(), e.h); break;
        case 4: EXPECT_EQ(reader.ReadString(), QStringLiteral("cm")); break;
        case 5: EXPECT_EQ(reader.ReadByte(), e.userDefined); break;
        case 6: EXPECT_EQ(reader.ReadByte(), 0); break;
      }
    }
    reader.EndObjectRecord();
  }
  // Closes the list record and then the root record, in the reverse order of opening.
  reader.EndObjectRecord();
  reader.EndObjectRecord();
  // Nothing may follow the root record; surplus bytes would mean that the file holds more than the
  // records read here.
  EXPECT_EQ(reader.Remaining(), 0);
}

TEST_F(SystemPaperSizesFile, TheFileIsReplacedWholeAndAFailedWriteKeepsTheOldOne) {
  TGClass_SystemPaperSizes* system = LoadSystemPaperSizes(dir.path());
  auto graphic = GraphicList();
  system->AddGraphicToUser(graphic.get());
  const QByteArray first = Read(File());
  struct stat before {};
  ASSERT_EQ(::stat(QFile::encodeName(File()).constData(), &before), 0);
  // The new content goes to a file of its own that is renamed over the old one: the old
  // file is never opened for writing (a crash in the middle cannot leave half a list).
  system->AddGraphicToUser(graphic.get());
  struct stat after {};
  ASSERT_EQ(::stat(QFile::encodeName(File()).constData(), &after), 0);
  // Another inode number under the same name means that a new file took the place of the old one.
  // Writing into the existing file would have kept the number.
  EXPECT_NE(before.st_ino, after.st_ino);
  EXPECT_GT(Read(File()).size(), first.size());
  // Hidden files are listed too, so a temporary file left behind by the write would be noticed.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("PAPERSIZES.SYS")});

  // A write that cannot be done raises and leaves the file and the list in memory as they
  // were: the list holds what the file holds.
  const QByteArray kept = Read(File());
  // The folder doesn't exist, so the write must fail.
  system->FileName = dir.filePath(QStringLiteral("missing-folder/PAPERSIZES.SYS"));
  EXPECT_NE(ErrorOf([&] { system->AddGraphicToUser(graphic.get()); }), 0);
  QStringList names;
  for (const TGClass_PaperSize* s : system->PaperSizes()->Sizes()) names << s->Name();
  // Still four names. The two sizes of the failed call would make six if they had stayed in
  // memory.
  EXPECT_EQ(names, (QStringList{QStringLiteral("Poster"), QStringLiteral("Strip"), QStringLiteral("Poster"),
                                QStringLiteral("Strip")}));
  EXPECT_EQ(Read(File()), kept);
  // A folder in the way of the file: the rename fails, the folder stays.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("blocked")));
  ASSERT_TRUE(QDir(dir.filePath(QStringLiteral("blocked"))).mkdir(QStringLiteral("PAPERSIZES.SYS")));
  system->FileName = dir.filePath(QStringLiteral("blocked/PAPERSIZES.SYS"));
  EXPECT_NE(ErrorOf([&] { system->SaveToFile(system->FileName); }), 0);
  EXPECT_TRUE(QFileInfo(system->FileName).isDir());
  // The temporary file must also be gone after the failed rename, so the folder holds no files at
  // all.
  EXPECT_EQ(QDir(dir.filePath(QStringLiteral("blocked"))).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(SystemPaperSizesFile, ADamagedFileRaisesAtLoad) {
  QFile f(File());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a class stream");
  // Closing writes the buffered text to disk; without it the load could find an empty file instead
  // of a damaged one.
  f.close();
  // A damaged file is an error, unlike a missing one, which gives an empty list.
  EXPECT_NE(ErrorOf([&] { LoadSystemPaperSizes(dir.path()); }), 0);
}

}  // namespace
