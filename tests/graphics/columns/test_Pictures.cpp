// The pictures of layouts: the data source (types, save names, sizes, loading files, the
// cached display object), drawing into a world rectangle (aspect, raster operations, layout
// lists, document icons), the effect parameters, the picture elements (error frames, the
// picture-file look-up and its plain-name rule, documents per page, portal scaling, storing
// without bytes), the embedded map through its layout interface, the variable text (page
// macros, the "?" rule, line breaks, query renames) and the ellipse.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QScopeGuard>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <array>
#include <functional>
#include <utility>

#include "graphics/columns/GraphicColumnClasses.h"
#include "graphics/columns/pictures/TG_DrawEllipse.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/columns/pictures/TG_DrawVarText.h"
#include "graphics/columns/pictures/TG_Pictures.h"
#include "graphics/elements/TG_DrawSymbol.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/primitives/Quarlo.RenderContext.h"
#include "graphics/primitives/TG_Symbol.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/primitives/Quarlo.FindImageFile.h"
#include "graphics/primitives/TG_GrfIO.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DeviceContext.h"
#include "support/MagickColours.h"
#include "support/TestPictureFolder.h"

namespace {

// A graphic document with a page of 2100 x 2970 on page CurrentPage, stored in Folder.
class TGClass_PictureTestGraphic : public TG_Quarlo, public IQuarloGraphic, public IQuarloRenderContext {
  QUARLO_CLASS(TGClass_PictureTestGraphic, TG_Quarlo)
 public:
  TQuarloRenderContext RenderContext() override { return Context; }
  // What the graphic was prepared with, as a map prepares itself for a document.
  void PrepareDrawQuarloClass(TGDrawOptions* ExtendedPrepareOptions) override {
    // The cast yields null for a null pointer and for options of any other class, so a preparation
    // without a map resets PreparedForMap instead of leaving the previous map in it. The counter
    // goes up in either case, which lets a test tell "not prepared" from "prepared without a map".
    auto* options = dynamic_cast<TADCDrawOptions*>(ExtendedPrepareOptions);
    PreparedForMap = options ? options->MapInfo : nullptr;
    ++Preparations;
  }
  TQuarloRenderContext Context = RC_Display;
  TADC_EGISMapInfo* PreparedForMap = nullptr;
  qint32 Preparations = 0;
  // Only the folder part matters to the tests: Folder is the fixture's temporary directory, and a
  // name looked up beside the layout is found there. A graphic made without setting Folder, as the
  // map objects below are, returns "/layout.qlo".
  QString GraphicFileName() const override { return Folder + QStringLiteral("/layout.qlo"); }
  // Elements learn from this whether names taken from data have to be plain names. It is false
  // unless a test sets ForWebRequest, so the other tests run under the rules of the user's own
  // layout.
  bool GraphicForWebRequest() const override { return ForWebRequest; }
  bool ForWebRequest = false;
  TG_Quarlo* GraphicCurrentObject() const override { return nullptr; }
  void RemoveEmbeddedLayout(TGClass_EmbeddedLayout*) override {}
  void RemoveAllEmbeddedLayouts() override {}
  bool GetIsLayout() override { return true; }
  QString GetUnitSystemName() override { return QString(); }
  QString LAYER_GetName(qint32) override { return QString(); }
  qint32 LAYER_NumberByName(const QString&) override { return -1; }
  bool LAYER_IsVisible(qint32) override { return true; }
  bool LAYER_IsSitePlanLayer(qint32) override { return false; }
  bool LAYER_IsVisibleOnOutput(qint32, TQL_DestType) override { return true; }
  // Hands out a plain pointer while the graphic keeps the ownership. It is null until Page is set,
  // which the fixture does for its own graphic only.
  TGClass_GraphicPage* GetPreparedGraphicPage() override { return Page.get(); }
  void SetGraphicChanged() override {}
  void GetPageMacroValues(TLTO_CalculatedLocTypeVars*) override {}
  void AddExceptionMessages(const TStringList&) override {}
  // As the graphic document adds one: a symbol element in the list, which then draws it.
  TG_Quarlo* OBJECTS_AddSymbol(TG_Quarlo* AList, qint32 AX, qint32 AY, qint32 AW, qint32 AH, qint32 ALayer,
                               TGClass_GraphicSymbol* ASymbol) override {
    // Without a list no element is made and neither Symbols nor SymbolNumbers grows, so both keep
    // one entry for each element really added.
    if (!AList) return nullptr;
    auto* e = AddItemOf<TGClass_DrawSymbol>(AList);
    // The layer is narrowed to eight bits, so a number above 255 would wrap round to another
    // layer.
    e->SetBasicProperties(AX, AY, AW, AH, quint8(ALayer));
    // The symbol has to be assigned before the notes below are taken, since they are read back
    // from the element and not from the arguments. A null ASymbol leaves the element with the
    // symbol it was created with.
    if (ASymbol) e->Symbol()->AssignClass(ASymbol);
    // This rectangle holds position and size, unlike ExtR, which holds edges: an arrow of 100 x
    // 100 at 310, 210 is noted as 310, 210, 100, 100.
    Symbols << e->GetBasic()->ElementRectangle();
    SymbolNumbers << std::make_pair(e->Symbol()->SymbolDefs()->Index(), e->Symbol()->SymbolDefs()->SymbolAngle());
    return e;
  }
  TQuarloPtr<TGClass_GraphicPage> Page;
  QString Folder;
  QList<TIntRect> Symbols;
  QList<std::pair<quint16, quint16>> SymbolNumbers;

 protected:
  TGClass_PictureTestGraphic() = default;
};

// A picture element whose layout list holds one picture, "Logo".
class TGClass_LayoutListTestPicture : public TGClass_DrawPicture {
  QUARLO_CLASS(TGClass_LayoutListTestPicture, TGClass_DrawPicture)
 public:
  TG_Quarlo* GetLayoutListPictureByName(const QString& AName) override {
    // The comparison is exact, case included. Any other name gives null, which the element reports
    // as problem 2953 with a red frame.
    return AName == u"Logo" ? ListPicture.get() : nullptr;
  }
  TQuarloPtr<TGClass_Picture> ListPicture;

 protected:
  TGClass_LayoutListTestPicture() = default;
};

// The map layout of an embedded map as the element sees it.
class TGClass_TestMapLayout : public TG_Quarlo, public IQuarloPictureMapLayout, public IQuarloEGISMapLayout {
  QUARLO_CLASS(TGClass_TestMapLayout, TG_Quarlo)
 public:
  // One object serves both interfaces, so the settings read through the print interface and the
  // calls noted in Parts belong to the same instance.
  IQuarloEGISMapLayout* MapLayout_PrintSettings() override { return this; }
  qint32 NorthArrow_X1() override { return 10; }
  qint32 NorthArrow_Y1() override { return 10; }
  qint32 NorthArrow_Width() override { return 100; }
  qint32 NorthArrow_Height() override { return 100; }
  quint16 NorthArrow_Angle() override { return Angle; }
  void SetNorthArrow_Angle(quint16 A) override { Angle = A; }
  bool Extent_UseUserCenter() override { return false; }
  void Extent_SetUseUserCenter(bool) override {}
  void Extent_CenterMacros(QString&, QString&, QString&) override {}
  void Extent_SetCenter(double, double) override {}
  void MapLayout_AddSingleFrame() override {}
  void Extent_AdjustUserCenter(const TGIS_Extent&) override {}
  // Each part notes how many elements the list held when it was asked.
  void MapLayout_AddFrameElements(TG_Quarlo* AList, quint8, const TGIS_Extent&, double, const QRect&) override {
    // The count shows the order of the work and not just that the call came: frames are asked for
    // with 0 elements in the list, and features with 1 once the north arrow has been added in
    // between.
    Parts << QStringLiteral("frames %1").arg(ItemsOf(AList));
  }
  void MapLayout_AddFeatureElements(TG_Quarlo* AList, quint8, const TGIS_Extent&, double, const QRect&,
                                    const QString&) override {
    ++FeaturePasses;
    Parts << QStringLiteral("features %1").arg(ItemsOf(AList));
  }
  void MapLayout_HandleOverlays(const QRect&, TDeviceContext* DrawDC, TG_Quarlo*, const TWO_System&,
                                const TQL_DrawOptions&) override {
    // The text differs with the device, so a test can see that the overlays were given the device
    // drawn on and not a null one.
    Parts << (DrawDC ? QStringLiteral("overlays on the device") : QStringLiteral("overlays"));
  }
  static qint32 ItemsOf(TG_Quarlo* AList) {
    // A list of another class counts as -1, which cannot be mistaken for an empty collection with
    // its 0.
    auto* list = QuarloDynCast<TGClass_QuarloCollection>(AList);
    return list ? list->ItemCount() : -1;
  }
  QStringList Parts;
  bool GetDrawScalebar() override { return false; }
  bool GetDrawNorthArrow() override { return true; }
  qint32 GetScalebarX1Pos() override { return 0; }
  qint32 GetScalebarY1Pos() override { return 0; }
  double GetScalebarWidthPercent() override { return 30; }
  bool GetDrawLegend() override { return DrawLegend; }
  // Negative, so the legend begins 200 units left of the map and sticks out of it. The refresh
  // rectangle test depends on that.
  qint32 GetLegendXPos() override { return -200; }
  qint32 GetLegendYPos() override { return 0; }
  qint32 GetLegendXWide() override { return 150; }
  bool GetUseUserExtent() override { return false; }
  bool GetUseUserCenter() override { return false; }
  TGIS_Extent GetUserExtent() override { return {}; }
  TGIS_Extent GetUserCenter() override { return {}; }
  bool GetRoundMapLimits() override { return false; }
  double GetRoundStep() override { return 1; }
  quint16 Angle = 0;
  int FeaturePasses = 0;
  // Off to begin with, so the refresh rectangle can be computed once without and once with the
  // legend on the same layout.
  bool DrawLegend = false;

 protected:
  TGClass_TestMapLayout() = default;
};

// A map document 2,000 m wide and 1,000 m high.
class TTestMapPrint : public IQuarloEGISMapPrint {
 public:
  // Twice as wide as high, so a scaled element must come out at two to one. The element starts at
  // 1000 x 500, which has the same proportions.
  TGIS_Extent GetPrintMapExtent() override { return TGIS_Extent{0, 0, 2000, 1000}; }
  QString GetMapUnits() override { return QStringLiteral("m"); }
  qint32 GetMapEPSG() override { return 25832; }
};

// The image format has no alpha channel, so the top byte of Colour plays no part. Tests call this
// again with the same arguments to get the bytes they expect, which relies on equal input being
// encoded equally.
QByteArray PngBytes(int W, int H, QRgb Colour) {
  QImage image(W, H, QImage::Format_RGB32);
  image.fill(Colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The header record of an enhanced metafile whose frame is W x H (0.01 mm).
QByteArray EmfBytes(qint32 W, qint32 H) {
  // All bytes start as zero and only the fields put below are set. The lambda writes 32 bits in
  // little-endian order whatever the host, and does not check the offset against the 108 bytes.
  QByteArray b(108, '\0');
  auto put = [&](int Offset, quint32 V) { qToLittleEndian(V, reinterpret_cast<uchar*>(b.data()) + Offset); };
  put(0, 1);
  put(4, 108);
  put(16, 99);
  put(20, 49);
  // Only the far edges of the frame are written. The near ones stay zero, so right and bottom are
  // its width and height as well: EmfBytes(20000, 10000) is read back with a Width of 20000.
  put(32, quint32(W));
  put(36, quint32(H));
  put(40, 0x464D4520);
  put(44, 0x10000);
  put(48, 108);
  return b;
}

void WriteFile(const QString& APath, const QByteArray& ABytes) {
  QFile f(APath);
  // A fatal assertion needs a function returning void, and it leaves only this helper: the test
  // calling it is marked as failed but runs on. The file is closed when f goes out of scope, so
  // the bytes can be read as soon as the call returns.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(ABytes);
}

// Shared ground of the tests: a temporary folder, a graphic with one page stored in it, and a
// recording device. gtest builds a new fixture for each test, so none of these members carry over,
// but class registration, string resources and picture folders belong to the process.
class Pictures : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration comes before the first CreateRoot, and it runs again before each test because
    // gtest calls SetUp every time.
    RegisterGraphicColumnClasses();
    RegisterQuarloClassTable({{TGClass_PictureTestGraphic::StaticClass(), QuarloNoForms, 60700},
                              {TGClass_LayoutListTestPicture::StaticClass(), QuarloNoForms, 60701},
                              {TGClass_TestMapLayout::StaticClass(), QuarloNoForms, 60702}});
    // Loaded once per process. The expected messages are read with ResStr, so the tests compare
    // resource numbers and not the wording of one language.
    if (!StringResources()) LoadAllStringResources();
    ASSERT_TRUE(dir.isValid());
    graphic = TGClass_PictureTestGraphic::CreateRoot();
    graphic->Page = TGClass_GraphicPage::CreateRoot();
    // Pages count from 1. Tests change this field directly to turn the page and then have the
    // element prepared or drawn again.
    graphic->Page->PageInformation.CurrentPage = 1;
    graphic->Folder = dir.path();
    // This list is global and some tests fill it. Emptying it before and after each test keeps the
    // folders of one from answering the look-ups of the next.
    PictureImageFolders().clear();
  }
  void TearDown() override { PictureImageFolders().clear(); }
  QString File(const QString& AName) const { return dir.filePath(AName); }
  template <class T>
  TQuarloPtr<T> Element(qint32 X, qint32 Y, qint32 W, qint32 H) {
    TQuarloPtr<T> e = T::CreateRoot();
    // The parent is how an element reaches its graphic: the page number, the file's folder, the
    // web request flag and the render context. The graphic lives in the fixture and so outlasts
    // elements that are locals of a test or members of a derived fixture.
    e->ParentQuarlo = graphic.get();
    e->SetElementPosition(X, Y, W, H);
    return e;
  }
  QTemporaryDir dir;
  TQuarloPtr<TGClass_PictureTestGraphic> graphic;
  // The calls pile up over the whole test. A check that something was not drawn therefore needs a
  // recorder of its own, as the printer part of the icon test has.
  TRecordingDC dc;
  const TWO_System page = TWO_System::CreatePage(2100, 2970);
};

// --- data source

TEST_F(Pictures, ClearingWithoutAStreamCreatesNone) {
  TQuarloPtr<TGClass_PictureDataSource> s = TGClass_PictureDataSource::CreateRoot();
  EXPECT_EQ(s->PictureType(), gpt_empty);
  EXPECT_EQ(s->PictureADCLink(), gpadcl_location);
  EXPECT_TRUE(s->ShowSingleDocOnEveryPage());
  EXPECT_EQ(s->PictureCreateFromURL(), nullptr);
  s->SetPictureType(gpt_mcm);
  s->SetPictureSubType(gifmt_png);
  // With no stream there is nothing to empty: only the type goes back, PictureData stays null and
  // the sub type keeps its value. Code that clears a source must not take the sub type for reset.
  s->ClearPicture();
  EXPECT_EQ(s->PictureType(), gpt_empty);
  EXPECT_EQ(s->PictureData(), nullptr);
  EXPECT_EQ(s->PictureSubType(), gifmt_png);
  // Creates the stream on demand. From here on clearing empties the stream but keeps the object,
  // so its pointer stays non-null with size 0.
  s->PictureDataNeeded();
  ASSERT_NE(s->PictureData(), nullptr);
  s->SetPictureBytes("abc");
  s->ClearPicture();
  ASSERT_NE(s->PictureData(), nullptr);
  EXPECT_EQ(s->PictureData()->Size(), 0);
}

TEST_F(Pictures, SaveNamesFollowTheTypeAndThePreparedPicture) {
  TQuarloPtr<TGClass_PictureDataSource> s = TGClass_PictureDataSource::CreateRoot();
  struct TCase {
    TGraphPictureType Type;
    quint16 Filter;
    const char* Ext;
  };
  for (const TCase& c : {TCase{gpt_bmp, 1565, ".BMP"}, TCase{gpt_metafile, 2904, ".EMF"},
                         TCase{gpt_quarlo, 1564, ".QGF"}, TCase{gpt_mcm, 2640, ".JPG"}, TCase{gpt_adc, 0, ""}}) {
    // Nothing has been prepared yet, so the name follows the type alone: a picture file counts as
    // .JPG whatever it may hold. A filter number of 0 in the table stands for an empty filter
    // text.
    s->SetPictureType(c.Type);
    EXPECT_EQ(s->GetSaveFileExtention(), QLatin1String(c.Ext)) << int(c.Type);
    EXPECT_EQ(s->GetSaveFileFilter(), c.Filter ? ResStr(c.Filter) : QString()) << int(c.Type);
  }
  s->SetPictureBytes(PngBytes(8, 4, 0xFF0000FF));
  s->SetPictureType(gpt_mcm);
  s->SetPictureSubType(gifmt_png);
  // Preparing decodes the bytes, and from then on the same type gives .PNG instead of the .JPG
  // above, with a filter naming only that format.
  s->PreparePictureClass();
  EXPECT_EQ(s->GetSaveFileExtention(), QStringLiteral(".PNG"));
  EXPECT_EQ(s->GetSaveFileFilter(), ResStr(1200) + QStringLiteral(" (*.png)|*.png"));
  qint32 w = 0, h = 0;
  EXPECT_TRUE(s->GetImageSize(w, h));
  EXPECT_EQ(w, 8);
  EXPECT_EQ(h, 4);
}

TEST_F(Pictures, LoadingAFileTellsTheTypeByItsExtensionInAnyCase) {
  WriteFile(File("plan.eMf"), EmfBytes(20000, 10000));
  WriteFile(File("photo.png"), PngBytes(6, 3, 0xFF00FF00));
  WriteFile(File("broken.png"), "not a picture");
  TQuarloPtr<TGClass_PictureDataSource> s = TGClass_PictureDataSource::CreateRoot();
  // The extension is in mixed case on purpose: the type is told from it without regard to case.
  s->NewPictureFromFile(File("plan.eMf"));
  EXPECT_EQ(s->PictureType(), gpt_metafile);
  EXPECT_EQ(s->PictureSubType(), gifmt_unknown);
  EXPECT_EQ(s->PictureData()->Bytes(), EmfBytes(20000, 10000));  // kept byte for byte
  s->PreparePictureClass();
  ASSERT_NE(s->Metafile(), nullptr);
  EXPECT_EQ(s->Metafile()->Width, 20000);
  // Both start at 1, so the zeros checked below prove that a metafile, which has no pixel size,
  // overwrites them as well as returning false.
  qint32 w = 1, h = 1;
  EXPECT_FALSE(s->GetImageSize(w, h));
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  s->NewPictureFromFile(File("photo.png"));
  EXPECT_EQ(s->PictureType(), gpt_mcm);
  EXPECT_EQ(s->PictureSubType(), gifmt_png);
  // Loading stores bytes and type only. The display object of the metafile is dropped, and the new
  // one is not built before PreparePictureClass.
  EXPECT_FALSE(s->HasPRDATA());  // new bytes never show the old picture
  // An unreadable file leaves the source as it was.
  EXPECT_THROW(s->NewPictureFromFile(File("broken.png")), EQuarloError);
  // The file carries a picture extension but fails to decode. Type and bytes are still those of
  // photo.png, so a source may be used further after the exception.
  EXPECT_EQ(s->PictureType(), gpt_mcm);
  EXPECT_EQ(s->PictureData()->Bytes(), PngBytes(6, 3, 0xFF00FF00));
  // Damaged metafile bytes fail the preparation, which empties the type.
  s->SetPictureBytes("EMF?");
  s->SetPictureType(gpt_metafile);
  EXPECT_THROW(s->PreparePictureClass(), EQuarloError);
  EXPECT_EQ(s->PictureType(), gpt_empty);
}

TEST_F(Pictures, PreparingTwiceKeepsTheFirstDisplayObjectAndNewBytesClearIt) {
  TQuarloPtr<TGClass_PictureDataSource> s = TGClass_PictureDataSource::CreateRoot();
  s->SetPictureBytes(PngBytes(8, 4, 0xFF0000FF));
  s->SetPictureType(gpt_mcm);
  s->SetPictureSubType(gifmt_png);
  s->PreparePictureClass();
  TSJPGImage* first = s->Image();
  ASSERT_NE(first, nullptr);
  // Emptied in place, behind the source's back. If the second preparation decoded again it would
  // now fail or find nothing, so the same pointer proves that an existing display object is kept.
  s->PictureData()->Clear();
  s->PreparePictureClass();
  EXPECT_EQ(s->Image(), first);
  // Unlike a change made in the stream itself, this setter drops the display object, so the next
  // preparation decodes the new 2 x 2 picture. Type and sub type stay and need not be set again.
  s->SetPictureBytes(PngBytes(2, 2, 0xFF000000));
  EXPECT_EQ(s->Image(), nullptr);
  s->PreparePictureClass();
  EXPECT_EQ(s->Image()->Width(), 2);
  // A stream holding a bitmap becomes a BMP picture file.
  TQuarloStream bmp(QByteArray("BM1234"));
  // No file name is at hand here, so the type comes from the leading bytes of the stream. The
  // bytes are only stored and not decoded, which is why six of them are enough.
  s->PictureFromStream(bmp);
  EXPECT_EQ(s->PictureType(), gpt_mcm);
  EXPECT_EQ(s->PictureSubType(), gifmt_bmp);
  EXPECT_EQ(s->PictureData()->Bytes(), QByteArray("BM1234"));
}

TEST_F(Pictures, TheSourceOfAVariablePictureAsksForItsOwnFrame) {
  TQuarloPtr<TGClass_DrawVarPicture> var = Element<TGClass_DrawVarPicture>(0, 0, 100, 100);
  TQuarloPtr<TGClass_DrawPicture> plain = Element<TGClass_DrawPicture>(0, 0, 100, 100);
  // The same kind of source answers differently depending on the element it belongs to: the
  // variable picture puts its own frame class in place of the default one.
  EXPECT_EQ(var->Source()->GetFrameClass(nullptr), TGFrame_VarPictureDataSource::StaticClass());
  EXPECT_EQ(plain->Source()->GetFrameClass(nullptr), TGClass_PictureDataSource::StaticClass());
  EXPECT_EQ(var->Source()->GetFrameInfoHandler(), var.get());
}

// --- drawing a picture

TEST_F(Pictures, AMetafileTakesTheLargestCentredRectangleOfItsProportions) {
  TQuarloPtr<TGClass_Picture> p = TGClass_Picture::CreateRoot();
  EXPECT_EQ(p->PictureEffects(), nullptr);
  p->PictureDataSource()->SetPictureBytes(EmfBytes(5000, 5000));  // square
  p->PictureDataSource()->SetPictureType(gpt_metafile);
  p->PreparePicture();
  EXPECT_TRUE(p->WorldDrawDC(page, &dc, TQL_DrawOptions(), TIntRect{100, 100, 1100, 600}));
  // The area is 1000 x 500, so the largest square has sides of 500. The 500 left over in width are
  // split in two: 100 + 250 = 350 to 350 + 500 = 850, over the full height.
  EXPECT_EQ(p->LastDrawRectangle, (TIntRect{350, 100, 850, 600}));
  p->PictureDrawOptions()->SetKeepAspect(false);
  p->WorldDrawDC(page, &dc, TQL_DrawOptions(), TIntRect{100, 100, 1100, 600});
  EXPECT_EQ(p->LastDrawRectangle, (TIntRect{100, 100, 1100, 600}));
  // Without a display object nothing is drawn.
  p->PictureDataSource()->ClearPRDATA();
  // Bytes and type are still there, but drawing does not prepare the picture by itself; it returns
  // false and leaves the preparation to the caller.
  EXPECT_FALSE(p->WorldDrawDC(page, &dc, TQL_DrawOptions(), TIntRect{100, 100, 1100, 600}));
}

TEST_F(Pictures, TransparentDrawsWithSrcAndAndTheTransparentColourLeavesWhiteOut) {
  TQuarloPtr<TGClass_Picture> p = TGClass_Picture::CreateRoot();
  QImage source(4, 4, QImage::Format_RGB32);
  source.fill(0xFFFFFFFF);
  // The 4 x 4 source is drawn on 40 x 40, so each pixel covers a block of ten: this one lands on
  // 10 to 19 in both directions, which is why 14, 14 is checked for blue and 2, 2 for the
  // background.
  source.setPixel(1, 1, 0xFF0000FF);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  source.save(&buffer, "PNG");
  p->PictureDataSource()->SetPictureBytes(bytes);
  p->PictureDataSource()->SetPictureType(gpt_mcm);
  p->PictureDataSource()->SetPictureSubType(gifmt_png);
  p->PreparePicture();
  p->PictureDrawOptions()->SetTransparent(true);
  EXPECT_TRUE(p->WorldDrawDC(page, &dc, TQL_DrawOptions(), TIntRect{0, 0, 40, 40}));
  // Combining by AND leaves the target as it is under white, since white has all bits set, and
  // darkens it elsewhere.
  EXPECT_EQ(p->LastCopyMode, SRCAND);
  // The plain transparent option is switched off first, so that the copy mode checked below
  // belongs to the transparent colour alone.
  p->PictureDrawOptions()->SetTransparent(false);
  p->PictureDrawOptions()->SetTransparentByColor(true);
  // The target is green so that a white pixel left out can be told from one that was drawn.
  QImage target(40, 40, QImage::Format_RGB32);
  target.fill(0xFF00FF00);
  {
    // The painter lives in a block of its own: it has to finish with the image before the pixels
    // are read.
    TPainterDC painter(target);
    p->WorldDrawDC(page, &painter, TQL_DrawOptions(), TIntRect{0, 0, 40, 40});
  }
  EXPECT_EQ(p->LastCopyMode, SRCCOPY);
  EXPECT_TRUE(p->LastUsedTransparentColor);
  EXPECT_EQ(target.pixel(2, 2), 0xFF00FF00u);    // white left out
  EXPECT_EQ(target.pixel(14, 14), 0xFF0000FFu);  // the blue pixel drawn
}

TEST_F(Pictures, ALayoutListPictureTakesTheReferringPicturesDrawOptions) {
  TQuarloPtr<TGClass_LayoutListTestPicture> e = Element<TGClass_LayoutListTestPicture>(0, 0, 1000, 500);
  e->ListPicture = TGClass_Picture::CreateRoot();
  e->ListPicture->PictureDataSource()->SetPictureBytes(EmfBytes(1000, 1000));
  e->ListPicture->PictureDataSource()->SetPictureType(gpt_metafile);
  // Deliberately the opposite of the option set on the referring picture below, so it shows whose
  // option wins.
  e->ListPicture->PictureDrawOptions()->SetKeepAspect(true);
  e->Source()->SetPictureType(gpt_Layoutlist);
  e->Source()->SetDataSourceName(QStringLiteral("Logo"));
  e->Picture()->PictureDrawOptions()->SetKeepAspect(false);
  e->CalcDraw();
  EXPECT_TRUE(e->GraphicADCs->ActProblem.isEmpty());
  e->DrawToDevice(&dc, nullptr, page, TQL_DrawOptions());
  EXPECT_TRUE(e->LastDrawOK);
  // Drawing writes the referring picture's options into the shared picture of the list, where they
  // remain afterwards. Two elements naming the same entry therefore each have to hand over their
  // options when they draw.
  EXPECT_FALSE(e->ListPicture->PictureDrawOptions()->KeepAspect());
  // The metafile is square, yet it fills the whole 1000 x 500 because keeping the aspect was
  // switched off by the referring picture.
  EXPECT_EQ(e->ListPicture->LastDrawRectangle, (TIntRect{0, 0, 1000, 500}));
  e->Source()->SetDataSourceName(QStringLiteral("Unknown"));
  e->DrawToDevice(&dc, nullptr, page, TQL_DrawOptions());
  EXPECT_FALSE(e->LastDrawOK);
  EXPECT_EQ(e->GraphicADCs->ActProblem, ResStrFmt(2953, {QStringLiteral("Unknown")}));
  // Colours hold red in the lowest byte, so this is the red frame of a reported problem; 0xFF0000
  // is the blue one of an empty source.
  EXPECT_EQ(e->LastErrorFrameColor, 0x0000FF);
}

TEST_F(Pictures, ADocumentIconIsASquareCentredAndOnPrintersOnlyWithPrintIcon) {
  TQuarloPtr<TGClass_Picture> p = TGClass_Picture::CreateRoot();
  TQuarloPtr<TGClass_DocumentItem> doc = TGClass_DocumentItem::CreateRoot();
  doc->SetPreparedInfo(QStringLiteral("no preview"), 2861);
  doc->ADC_ICON = QStringLiteral("x-office-document");
  doc->SetADC_NAME(QStringLiteral("Report"));
  p->PictureDataSource()->SetPictureType(gpt_adc);
  p->PictureDataSource()->CurrentADCObject = doc.get();
  EXPECT_TRUE(p->WorldDrawDC(page, &dc, TQL_DrawOptions(), TIntRect{0, 0, 100, 400}));
  // The square takes the shorter side, 100, and stands in the middle of the height: (400 - 100) /
  // 2 = 150, so 150 to 250.
  EXPECT_EQ(p->LastIconRectangle, (TIntRect{0, 150, 100, 250}));
  EXPECT_TRUE(dc.Calls.join('\n').contains(QStringLiteral("TextOut")));
  TQL_DrawOptions printer;
  printer.OutDest = QLDT_Printer;
  TRecordingDC printed;
  // Drawing for a printer still returns true without the print flag: leaving the icon and the name
  // out is not an error and must not lead to an error frame.
  EXPECT_TRUE(p->WorldDrawDC(page, &printed, printer, TIntRect{0, 0, 100, 400}));
  EXPECT_FALSE(printed.Calls.join('\n').contains(QStringLiteral("TextOut")));
  doc->ADC_PRINTICON = true;
  // The same recorder is used again. It was just shown to hold no text, so the text found next
  // comes from this drawing.
  p->WorldDrawDC(page, &printed, printer, TIntRect{0, 0, 100, 400});
  EXPECT_TRUE(printed.Calls.join('\n').contains(QStringLiteral("TextOut")));
  p->PictureDataSource()->CurrentADCObject = nullptr;
  EXPECT_FALSE(p->WorldDrawDC(page, &dc, TQL_DrawOptions(), TIntRect{0, 0, 100, 400}));
}

// A document that cannot be shown as a picture shows the icon its name gives in the icon
// theme, stretched into the centred square without fitting, as ImageMagick reads it back.
TEST_F(Pictures, ADocumentIconIsTheThemesIconDrawnIntoItsSquare) {
  // A theme of one 32 x 32 icon: its upper left quarter red, the rest blue.
  const QString theme = dir.filePath(QStringLiteral("icons/quarlotest"));
  // The icon theme is built in the fixture's temporary folder: an index file that names one
  // directory of fixed size 32, and one icon in it whose file name is the icon name the document
  // asks for.
  ASSERT_TRUE(QDir().mkpath(theme + QStringLiteral("/32x32/mimetypes")));
  {
    QFile index(theme + QStringLiteral("/index.theme"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=quarlotest\nDirectories=32x32/mimetypes\n\n"
                "[32x32/mimetypes]\nSize=32\nType=Fixed\n");
  }
  QImage icon(32, 32, QImage::Format_RGB32);
  icon.fill(QColor(0, 0, 255));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) icon.setPixelColor(x, y, QColor(255, 0, 0));
  ASSERT_TRUE(icon.save(theme + QStringLiteral("/32x32/mimetypes/application-x-quarlotest.png")));
  // Theme paths and theme name belong to the whole application, so the old values are read before
  // anything is changed.
  const QStringList oldPaths = QIcon::themeSearchPaths();
  const QString oldTheme = QIcon::themeName();
  QIcon::setThemeSearchPaths({dir.filePath(QStringLiteral("icons"))});
  QIcon::setThemeName(QStringLiteral("quarlotest"));
  // Runs at every way out of the test, including a failed ASSERT and the skip below, both of which
  // return early. Without it later tests would look for icons in a folder already deleted.
  const auto restore = qScopeGuard([&] {
    QIcon::setThemeName(oldTheme);
    QIcon::setThemeSearchPaths(oldPaths);
  });

  TQuarloPtr<TGClass_Picture> p = TGClass_Picture::CreateRoot();
  TQuarloPtr<TGClass_DocumentItem> doc = TGClass_DocumentItem::CreateRoot();
  doc->SetPreparedInfo(QStringLiteral("no preview"), 2861);
  doc->ADC_ICON = QStringLiteral("application-x-quarlotest");
  p->PictureDataSource()->SetPictureType(gpt_adc);
  p->PictureDataSource()->CurrentADCObject = doc.get();
  QImage target(300, 300, QImage::Format_RGB32);
  target.fill(0xFFFFFFFF);
  {
    TPainterDC painter(target);
    EXPECT_TRUE(p->WorldDrawDC(page, &painter, TQL_DrawOptions(), TIntRect{0, 0, 300, 300}));
  }
  // In this larger area the icon does not take the full side: the square has sides of 150, which
  // leaves (300 - 150) / 2 = 75 on each side.
  EXPECT_EQ(p->LastIconRectangle, (TIntRect{75, 75, 225, 225}));
  QDir().mkpath(TestPictureFolder());
  const QString png = TestPictureFolder() + QStringLiteral("/DocumentIcon.png");
  ASSERT_TRUE(target.save(png));
  // An empty answer for a plain corner pixel means the tool is absent. The skip comes after the
  // checks that need no tool, so the icon rectangle is tested everywhere.
  if (MagickColours(png, 0, 0, 0).isEmpty()) GTEST_SKIP() << "ImageMagick is not installed";
  // The quarters of the square 75 .. 225: red upper left, blue elsewhere; white outside.
  const struct {
    int X, Y;
    std::array<int, 3> Colour;
  } points[] = {{85, 85, {255, 0, 0}},    {140, 140, {255, 0, 0}},  {215, 215, {0, 0, 255}}, {160, 85, {0, 0, 255}},
                {85, 160, {0, 0, 255}},   {150, 40, {255, 255, 255}}, {40, 150, {255, 255, 255}}};
  // The 32 pixels of the icon cover 150, so its red quarter of 16 reaches from 75 to 75 + 75 =
  // 150. The points keep at least 10 away from that line, where stretching may mix the colours,
  // and each must show one single colour.
  for (const auto& pt : points) {
    SCOPED_TRACE(QStringLiteral("%1,%2").arg(pt.X).arg(pt.Y).toStdString());
    const QList<std::array<int, 3>> colours = MagickColours(png, pt.X, pt.Y, 2);
    ASSERT_EQ(colours.size(), 1);
    EXPECT_EQ(colours.first(), pt.Colour);
  }
}

TEST_F(Pictures, ADocumentsNameIsWrittenInsideItsPictureOnly) {
  TQuarloPtr<TGClass_Picture> p = TGClass_Picture::CreateRoot();
  TQuarloPtr<TGClass_DocumentItem> doc = TGClass_DocumentItem::CreateRoot();
  doc->SetPreparedInfo(QStringLiteral("no preview"), 2861);
  doc->ADC_ICON = QStringLiteral("x-office-document");
  // Far wider than the 100 units of the picture, so a name drawn without clipping would leave
  // marks on the white to its right or left.
  doc->SetADC_NAME(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"));
  p->PictureDataSource()->SetPictureType(gpt_adc);
  p->PictureDataSource()->CurrentADCObject = doc.get();
  QImage target(400, 300, QImage::Format_RGB32);
  target.fill(0xFFFFFFFF);
  {
    TPainterDC painter(target);
    EXPECT_TRUE(p->WorldDrawDC(page, &painter, TQL_DrawOptions(), TIntRect{100, 0, 200, 300}));
  }
  // Every pixel that is no longer white is counted on one of two sides. The right edge, column
  // 200, still counts as inside. The inside count must not be zero, or a picture that drew nothing
  // at all would pass.
  qint32 inside = 0, outside = 0;
  for (int y = 0; y < target.height(); ++y)
    for (int x = 0; x < target.width(); ++x)
      if (target.pixel(x, y) != 0xFFFFFFFFu) ++((x >= 100 && x <= 200) ? inside : outside);
  EXPECT_GT(inside, 0);
  EXPECT_EQ(outside, 0);
}

// --- effects

TEST_F(Pictures, EffectParametersKeepTheirStoredFormAndChangeHandlersChangeNothing) {
  TQuarloPtr<TGClass_PictureEffectShadow> shadow = TGClass_PictureEffectShadow::CreateRoot();
  EXPECT_EQ(shadow->XOffset(), 20);
  EXPECT_EQ(shadow->YOffset(), 20);
  EXPECT_EQ(shadow->Alpha(), 200);
  // The user sees the opposite of the stored value: 255 - 200 = 55. Setting it turns it back, so 0
  // is stored as 255.
  EXPECT_EQ(shadow->GUIAlpha(), 55);
  EXPECT_EQ(shadow->Color(), 0);
  shadow->SetGUIAlpha(0);
  EXPECT_EQ(shadow->Alpha(), 255);
  TQuarloPtr<TGClass_PictureEffectTransparency> t = TGClass_PictureEffectTransparency::CreateRoot();
  EXPECT_EQ(t->GUITransparency(), 0);
  TQuarloPtr<TGClass_PictureEffectColoring> c = TGClass_PictureEffectColoring::CreateRoot();
  EXPECT_EQ(c->Saturation(), 239);
  TQuarloPtr<TGClass_DrawPicture> e = Element<TGClass_DrawPicture>(0, 0, 100, 100);
  e->Source()->SetPictureBytes(PngBytes(2, 2, 0xFF000000));
  e->Source()->SetPictureType(gpt_mcm);
  e->Source()->SetPictureSubType(gifmt_png);
  e->Picture()->PreparePicture();
  // The pointer and the stored bytes are both taken before the handlers run. Comparing them
  // afterwards shows that the picture was neither replaced nor changed in what a save would write.
  TSJPGImage* before = e->Source()->Image();
  const QByteArray stored = e->SaveQuarloClassToBytes();
  e->PictureEffectsChanged();
  e->PictureEffectsColoringChanged();
  e->PictureEffectsShadowChanged();
  EXPECT_EQ(e->Source()->Image(), before);
  EXPECT_EQ(e->SaveQuarloClassToBytes(), stored);
}

// --- picture element

TEST_F(Pictures, AnEmptySourceShowsABlueFrameOnScreenAndNothingInPrint) {
  TQuarloPtr<TGClass_DrawPicture> e = Element<TGClass_DrawPicture>(100, 100, 500, 300);
  e->CalcDraw();
  e->DrawToDevice(&dc, nullptr, page, TQL_DrawOptions());
  EXPECT_FALSE(e->LastDrawOK);
  EXPECT_EQ(e->LastErrorFrameColor, 0xFF0000);
  TQL_DrawOptions printer;
  // An empty source is a hint for the person editing and must not appear on paper. The colour goes
  // back to -1, so the field tells about the last drawing only and not about an earlier one.
  printer.OutDest = QLDT_Printer;
  e->DrawToDevice(&dc, nullptr, page, printer);
  EXPECT_EQ(e->LastErrorFrameColor, -1);
  EXPECT_EQ(e->GetUserClassName(), ResStr(1200));
  EXPECT_EQ(e->GetBasic()->GetIdent(), QLOT_DrawPicture);
}

TEST_F(Pictures, AMissingFileIsLookedUpByItsOtherExtensionsInOrder) {
  TQuarloPtr<TGClass_DrawPicture> e = Element<TGClass_DrawPicture>(0, 0, 100, 100);
  // The loop below runs backwards through this list and the files stay in the folder. Each new
  // file is thus the first in order among those present and has to win: core.tif alone at first,
  // then core.ico, ahead of core.pcx, and core.emf last of all.
  const QStringList order{"EMF", "QGF", "JPEG", "JPG", "BMP", "PNG", "TIFF", "ICO", "PCX", "TIF"};
  // Each extension is found only when every earlier one is missing.
  for (qsizetype i = order.size() - 1; i >= 0; --i) {
    WriteFile(File(QStringLiteral("core.") + order[i].toLower()), "x");
    EXPECT_EQ(QFileInfo(FindImageFile(QStringLiteral("core.gif"), e->ImageFolders())).suffix().toUpper(), order[i]);
  }
  // Only the extension may be exchanged. With ten files named core in the folder, another base
  // name still finds nothing.
  EXPECT_EQ(FindImageFile(QStringLiteral("other.gif"), e->ImageFolders()), QString());
}

TEST_F(Pictures, InADocumentOfAWebRequestANameFromDataIsOnlyAPlainNameInsideThePictureFolders) {
  QDir(dir.path()).mkdir(QStringLiteral("pics"));
  // Lies outside every picture folder. Its file really exists, so a refusal below is due to the
  // form of the name or the place of the file, not to a missing file.
  QTemporaryDir outside;
  WriteFile(outside.filePath("secret.png"), PngBytes(2, 2, 0xFF000000));
  WriteFile(File("pics/ok.png"), PngBytes(2, 2, 0xFF000000));
  QFile::link(outside.filePath("secret.png"), File("pics/link.png"));
  // Only the subfolder is listed, so "pics/ok.png" is refused for being a path although the file
  // it names may be shown as plain "ok.png".
  PictureImageFolders() = {File("pics")};
  graphic->ForWebRequest = true;
  TQuarloPtr<TGClass_DrawPicture> e = Element<TGClass_DrawPicture>(0, 0, 100, 100);
  const TImageNameSource web = TImageNameSource::WebRequest;
  EXPECT_FALSE(FindImageFile(QStringLiteral("ok.png"), e->ImageFolders(), web).isEmpty());
  for (const QString& name :
       {outside.filePath("secret.png"), QStringLiteral("../") + QFileInfo(outside.path()).fileName() + "/secret.png",
        QStringLiteral("\\\\server\\share\\secret.png"), QStringLiteral("C:secret.png"), QStringLiteral(".."),
        QStringLiteral("pics/ok.png"), QStringLiteral("link.png")}) {
    EXPECT_TRUE(FindImageFile(name, e->ImageFolders(), web).isEmpty()) << name.toStdString();
    // Cleared for each name; otherwise the message of the name before could stand in for one that
    // was never given.
    e->GraphicADCs->ActProblem.clear();
    e->CheckLoadGraphDisplayFile(name);
    EXPECT_EQ(e->Source()->PictureType(), gpt_empty) << name.toStdString();
    // The same message as for a file that is not there, so a refused name and a missing one look
    // alike to the reader of the document.
    EXPECT_EQ(e->GraphicADCs->ActProblem, ResStrFmt(2951, {name}));
  }
  e->GraphicADCs->ActProblem.clear();
  e->CheckLoadGraphDisplayFile(QStringLiteral("ok.png"));
  EXPECT_EQ(e->Source()->PictureType(), gpt_mcm);
  EXPECT_TRUE(e->GraphicADCs->ActProblem.isEmpty());
}

// The user's own layout names a picture by a path, as a picture macro of a photo folder and
// the object's id does: the file itself when it exists, else its other extensions; a relative
// name is also looked for in the picture folders.
TEST_F(Pictures, TheUsersOwnLayoutNamesAPictureByAnyPath) {
  // A second folder that is not among the picture folders, so its files can be reached by their
  // full path only.
  QTemporaryDir photos;
  ASSERT_TRUE(photos.isValid());
  WriteFile(photos.filePath("B 17.png"), PngBytes(2, 2, 0xFF000000));
  WriteFile(photos.filePath("B 18.png"), PngBytes(2, 2, 0xFF000000));
  QDir(dir.path()).mkdir(QStringLiteral("pics"));
  WriteFile(File("pics/sub.png"), PngBytes(2, 2, 0xFF000000));
  PictureImageFolders() = {dir.path()};
  TQuarloPtr<TGClass_DrawPicture> e = Element<TGClass_DrawPicture>(0, 0, 100, 100);
  const struct {
    QString Name, Found;
  } cases[] = {
      {photos.filePath("B 17.png"), photos.filePath("B 17.png")},
      {photos.filePath("B 18.jpg"), photos.filePath("B 18.png")},  // another extension
      {QStringLiteral("pics/sub.png"), File("pics/sub.png")},      // relative, in a picture folder
      {photos.filePath("B 19.jpg"), QString()},
  };
  // Each name goes through the look-up first and then through the element, which must agree: a
  // found file gives a picture type and no problem, an empty result gives problem 2951 with the
  // name as written in the layout.
  for (const auto& c : cases) {
    EXPECT_EQ(FindImageFile(c.Name, e->ImageFolders()), c.Found) << c.Name.toStdString();
    e->GraphicADCs->ActProblem.clear();
    // The source is emptied between the names, so a picture loaded for one case cannot be taken
    // for the result of the next.
    e->Source()->ClearPicture();
    e->CheckLoadGraphDisplayFile(c.Name);
    if (c.Found.isEmpty()) {
      EXPECT_EQ(e->GraphicADCs->ActProblem, ResStrFmt(2951, {c.Name}));
    } else {
      EXPECT_EQ(e->Source()->PictureType(), gpt_mcm) << c.Name.toStdString();
      EXPECT_TRUE(e->GraphicADCs->ActProblem.isEmpty()) << e->GraphicADCs->ActProblem.toStdString();
    }
  }
}

TEST_F(Pictures, DocumentsArePickedByPageAndASingleOneShowsOnEveryPage) {
  TQuarloPtr<TGClass_DrawVarPicture> e = Element<TGClass_DrawVarPicture>(0, 0, 500, 500);
  e->Source()->SetPictureType(gpt_adc);
  for (const char* n : {"A", "B", "C"}) e->GraphicADCs->ADCList->AddDocumentName(QLatin1String(n));
  // One page for each document, so the element itself asks for as many pages as its list is long.
  EXPECT_EQ(e->CALC_GetPageCount(), 3);
  graphic->Page->PageInformation.CurrentPage = 2;
  e->PreparePictureElement();
  ASSERT_NE(e->Source()->CurrentADCObject, nullptr);
  EXPECT_EQ(e->Source()->CurrentADCObject->ADC_NAME(), QStringLiteral("B"));
  graphic->Page->PageInformation.CurrentPage = 4;
  // Page 4 of three documents: drawing picks the document anew, clears the one of page 2 and
  // reports the problem, so an old document never stays on a page beyond the last.
  e->DrawToDevice(&dc, nullptr, page, TQL_DrawOptions());
  EXPECT_EQ(e->Source()->CurrentADCObject, nullptr);
  EXPECT_EQ(e->GraphicADCs->ActProblem, ResStr(1029));
  EXPECT_EQ(e->LastErrorFrameColor, 0x0000FF);
  e->GraphicADCs->Clear();
  e->GraphicADCs->ADCList->AddDocumentName(QStringLiteral("Only"));
  // With one document the page number no longer picks: ShowSingleDocOnEveryPage is on by default,
  // and pages 4 and 9, which would be too high above, show the same one.
  for (qint32 p : {1, 4, 9}) {
    graphic->Page->PageInformation.CurrentPage = p;
    e->PreparePictureElement();
    ASSERT_NE(e->Source()->CurrentADCObject, nullptr) << p;
    EXPECT_EQ(e->Source()->CurrentADCObject->ADC_NAME(), QStringLiteral("Only"));
  }
}

TEST_F(Pictures, FilePagesLoadTheirFileOnceAndPageSixOfFiveReportsTheMissingDocument) {
  PictureImageFolders() = {dir.path()};
  TQuarloPtr<TGClass_DrawVarPicture> e = Element<TGClass_DrawVarPicture>(0, 0, 500, 500);
  for (int i = 1; i <= 5; ++i) {
    // File i is i pixels wide and high, so the width of the loaded image tells which file was
    // read: 3 on page 3.
    WriteFile(File(QStringLiteral("p%1.png").arg(i)), PngBytes(i, i, 0xFF000000));
    e->GraphicADCs->ADCList->AddDocumentName(QStringLiteral("p%1.png").arg(i));
  }
  EXPECT_EQ(e->CALC_GetPageCount(), 5);
  graphic->Page->PageInformation.CurrentPage = 3;
  e->PreparePictureElement();
  // The type was never set here. The name of the page's document leads to a picture file, and
  // loading that file sets the type.
  EXPECT_EQ(e->Source()->PictureType(), gpt_mcm);
  EXPECT_EQ(e->Source()->Image()->Width(), 3);
  EXPECT_EQ(e->GraphicADCs->LastLoadedFile, QStringLiteral("p3.png"));
  graphic->Page->PageInformation.CurrentPage = 6;
  e->PreparePictureElement();
  EXPECT_EQ(e->GraphicADCs->ActProblem, ResStr(1029));
}

TEST_F(Pictures, ScalingToThePortalShowsOneImagePixelPerPortalPixel) {
  TQuarloPtr<TGClass_DrawPicture> e = Element<TGClass_DrawPicture>(10, 10, 100, 100);
  e->ScaleToPortalResolution(1000, 1414);  // no image size: nothing
  EXPECT_EQ(e->GetBasic()->XWide(), 100);
  e->Source()->SetPictureBytes(PngBytes(500, 300, 0xFF000000));
  e->Source()->SetPictureType(gpt_mcm);
  e->Source()->SetPictureSubType(gifmt_png);
  e->Picture()->PreparePicture();
  // A portal width of 0 leaves the size alone, although the image size is known by now; the scale
  // would have to divide by it.
  e->ScaleToPortalResolution(0, 1414);
  EXPECT_EQ(e->GetBasic()->XWide(), 100);
  e->ScaleToPortalResolution(1000, 1414);
  // The page is 2100 units wide for 1000 portal pixels, so one pixel takes 2.1 units: 500 pixels
  // give 1050 and 300 give 630.
  EXPECT_EQ(e->GetBasic()->XWide(), 1050);
  EXPECT_EQ(e->GetBasic()->YWide(), 630);
  e->ScaleToPage();
  EXPECT_EQ(e->ExtR, (TIntRect{0, 0, 2100, 2970}));
}

TEST_F(Pictures, FrameQueryRenamesFollowOnlyTheArrowWithItsBlank) {
  TQuarloPtr<TGClass_DrawPicture> e = Element<TGClass_DrawPicture>(0, 0, 100, 100);
  TQuarloPtr<TGClass_DrawVarText> t = Element<TGClass_DrawVarText>(0, 0, 100, 100);
  struct TCase {
    const char* Before;
    const char* After;
  };
  // Only the first name changes: it has the arrow, the blank and the exact spelling. Without the
  // blank, or with another case, the text is not taken as a reference to the query and must be
  // left exactly as it is.
  for (const TCase& c : {TCase{"-> Levels", "-> Depths"}, TCase{"->UTQREP", "->UTQREP"},
                         TCase{"->Levels", "->Levels"}, TCase{"-> levels", "-> levels"}}) {
    TStringList list;
    e->Source()->SetMacroDataSource(QLatin1String(c.Before));
    // The picture keeps its reference in the source and the text in its object link, so both are
    // run through the same cases to hold them to one rule.
    e->DATA_HandleFrameQueryNames(QStringLiteral("Levels"), QStringLiteral("Depths"), list);
    EXPECT_EQ(e->Source()->MacroDataSource(), QLatin1String(c.After));
    t->GraphicObjectLink()->SetQueryName(QLatin1String(c.Before));
    t->DATA_HandleFrameQueryNames(QStringLiteral("Levels"), QStringLiteral("Depths"), list);
    EXPECT_EQ(t->GraphicObjectLink()->QueryName(), QLatin1String(c.After));
  }
}

TEST_F(Pictures, StoringAVariablePictureWritesNoBytesAndKeepsThePicture) {
  PictureImageFolders() = {dir.path()};
  WriteFile(File("core.png"), PngBytes(40, 20, 0xFF0000FF));
  TQuarloPtr<TGClass_DrawVarPicture> e = Element<TGClass_DrawVarPicture>(0, 0, 500, 500);
  e->CheckLoadGraphDisplayFile(QStringLiteral("core.png"));
  ASSERT_EQ(e->Source()->PictureType(), gpt_mcm);
  TSJPGImage* shown = e->Source()->Image();
  ASSERT_NE(shown, nullptr);
  // Saving leaves the bytes out since they can be read again from the named file. The source must
  // still have its bytes and its display object afterwards, or the element would go blank on
  // screen after each save.
  const QByteArray stored = e->SaveQuarloClassToBytes();
  EXPECT_FALSE(stored.contains(PngBytes(40, 20, 0xFF0000FF)));
  EXPECT_EQ(e->Source()->Image(), shown);  // shown without reloading
  ASSERT_NE(e->Source()->PictureData(), nullptr);
  EXPECT_EQ(e->Source()->PictureData()->Bytes(), PngBytes(40, 20, 0xFF0000FF));
  // A plain picture element stores its bytes.
  TQuarloPtr<TGClass_DrawPicture> plain = Element<TGClass_DrawPicture>(0, 0, 500, 500);
  // Set by hand and not loaded by name: a plain picture has no file to go back to, so its bytes
  // must be part of what is stored.
  plain->Source()->SetPictureBytes(PngBytes(40, 20, 0xFF0000FF));
  EXPECT_TRUE(plain->SaveQuarloClassToBytes().contains(PngBytes(40, 20, 0xFF0000FF)));
}

TEST_F(Pictures, AClassDataPictureWithoutTableNameGetsNoTypeAndABlueFrame) {
  TQuarloPtr<TGClass_DrawVarPicture> e = Element<TGClass_DrawVarPicture>(0, 0, 500, 500);
  e->Source()->SetVarPictureSource(gvps_classdata);
  e->Source()->SetPictureSourceMacro(QStringLiteral("x"));
  e->CreateElementPictures();
  // Without a table name the element gives up the type altogether, so drawing treats it like an
  // empty source and shows the blue frame.
  EXPECT_EQ(e->Source()->PictureType(), gpt_empty);
  e->DrawToDevice(&dc, nullptr, page, TQL_DrawOptions());
  EXPECT_EQ(e->LastErrorFrameColor, 0xFF0000);
  // The table name is all that was missing: the element now gets its type, and the frame turns
  // magenta because there is no picture behind it in this test.
  e->Source()->SetMacroDataSource(QStringLiteral("BOHRPROFIL"));
  e->CreateElementPictures();
  EXPECT_EQ(e->Source()->PictureType(), gpt_classdata);
  e->DrawToDevice(&dc, nullptr, page, TQL_DrawOptions());
  EXPECT_EQ(e->LastErrorFrameColor, 0xFF00FF);
  // A bar code without its text draws the magenta frame as well; with it, the code.
  e->Source()->SetPictureType(gpt_BarCode);
  e->DrawToDevice(&dc, nullptr, page, TQL_DrawOptions());
  EXPECT_EQ(e->LastErrorFrameColor, 0xFF00FF);
  e->Source()->SetDataSourceName(QStringLiteral("4006381333931"));
  e->DrawToDevice(&dc, nullptr, page, TQL_DrawOptions());
  EXPECT_TRUE(e->LastDrawOK);
}

// --- embedded map

class EmbeddedMap : public Pictures {
 protected:
  void SetUp() override {
    // The base has to come first: Element below needs the graphic and the registered classes.
    Pictures::SetUp();
    e = Element<TGClass_DrawVarPicture>(0, 0, 1000, 500);
    layout = TGClass_TestMapLayout::CreateRoot();
    doc = TGClass_DocumentItem::CreateRoot();
    doc->SetADC_ID(77);
    doc->SetADC_TYPE(QStringLiteral("qgm"));
    e->Source()->SetPictureType(gpt_adc);
    e->Source()->SetVarPictureSource(gvps_adc);
    e->Source()->CurrentADCObject = doc.get();
  }
  void ConnectMap() {
    // The order matters: the map information exists on the document only after this call, then the
    // map is connected to it, and then the extent is copied over. Until a test calls ConnectMap,
    // the element has no map at all.
    doc->EGIS_CreateMapInfo(layout.get());
    doc->ADC_EGISMapInfo->ConnectMap(&map);
    doc->ADC_EGISMapInfo->PrintExtent = map.GetPrintMapExtent();
  }
  TQuarloPtr<TGClass_DrawVarPicture> e;
  TQuarloPtr<TGClass_TestMapLayout> layout;
  TQuarloPtr<TGClass_DocumentItem> doc;
  TTestMapPrint map;
};

TEST_F(EmbeddedMap, ScalingAMapSizesTheElementAndWithoutMapNothingChanges) {
  // A factor of 1.0 means nothing was scaled; without a map the element keeps its size.
  EXPECT_EQ(e->EGIS_ScaleMap(5000), 1.0);
  EXPECT_EQ(e->GetBasic()->XWide(), 1000);
  ConnectMap();
  ASSERT_NE(e->MapInfo(), nullptr);
  e->EGIS_ScaleMap(5000);
  // 2000 m at 1 : 5000 are 0.4 m on paper, or 4000 units of a tenth of a millimetre; the 1000 m of
  // height give 2000.
  EXPECT_EQ(e->GetBasic()->XWide(), 4000);
  EXPECT_EQ(e->GetBasic()->YWide(), 2000);
  EXPECT_EQ(e->EGIS_ScaleMap(0), 1.0);  // a scale of 0 changes nothing
  EXPECT_EQ(e->GetBasic()->XWide(), 4000);
  EXPECT_TRUE(e->INFO_NeedPrintReCalc());
}

TEST_F(EmbeddedMap, ALegendLeftOfTheMapWidensTheRefreshRectangle) {
  ConnectMap();
  const TIntRect plain = e->CalculateScreenRefreshRectangle();
  layout->DrawLegend = true;
  const TIntRect wide = e->CalculateScreenRefreshRectangle();
  const QRect map = doc->ADC_EGISMapInfo->MapLayoutRect;
  // The legend begins 200 left of the map, and the rectangle goes another 100 beyond it. If it
  // ended at the map, moving the legend would leave remains on the screen.
  EXPECT_EQ(wide.Left, map.left() - 200 - 100);
  EXPECT_LT(wide.Left, plain.Left);
  EXPECT_EQ(wide.Top, plain.Top);
}

TEST_F(EmbeddedMap, TheNorthArrowAngleGivesTheSymbolAngle) {
  // The symbol turns the other way round and counts in tenths of a degree: 3600 - 90 * 10 = 2700.
  // A map that is not turned gives 3600 and not 0, so callers must not test for zero.
  EXPECT_EQ(NorthArrowSymbolAngle(90), 2700);
  EXPECT_EQ(NorthArrowSymbolAngle(0), 3600);
}

TEST_F(EmbeddedMap, OnlyAMapMacroTakesPartInAssigningAMap) {
  TQuarloPtr<TGClass_DocumentItem> mapDoc = TGClass_DocumentItem::CreateRoot();
  mapDoc->SetADC_ID(4711);
  e->Source()->SetPictureSourceMacro(QStringLiteral("map"));
  EXPECT_TRUE(e->EGIS_AssignMap(mapDoc.get(), 4));
  // The placeholder is replaced by a reference to the chosen document's number, and the link goes
  // over to the project. Any other macro, such as a file name, makes the call return false and
  // change nothing.
  EXPECT_EQ(e->Source()->PictureSourceMacro(), QStringLiteral("%ADC_ID=4711"));
  EXPECT_EQ(e->Source()->PictureADCLink(), gpadcl_project);
  e->Source()->SetPictureSourceMacro(QStringLiteral("plan.png"));
  EXPECT_FALSE(e->EGIS_AssignMap(mapDoc.get(), 4));
  EXPECT_EQ(e->Source()->PictureSourceMacro(), QStringLiteral("plan.png"));
}

TEST_F(EmbeddedMap, ARefreshedMapIsPreparedForTheDocumentsPrintInformation) {
  ConnectMap();
  TQuarloPtr<TGClass_PictureTestGraphic> mapObject = TGClass_PictureTestGraphic::CreateRoot();
  // The text is the number the fixture gave the document. The match decides whether the map object
  // is taken over; "78" is refused further below.
  EXPECT_TRUE(e->EGIS_RefreshMap(mapObject.get(), QStringLiteral("77"), true));
  EXPECT_EQ(mapObject->Preparations, 1);
  EXPECT_EQ(mapObject->PreparedForMap, doc->ADC_EGISMapInfo.get());
  // The map object is a local of this test and goes before the fixture's document does, so the
  // document has to let go of it here.
  doc->UnPrepareData();
}

TEST_F(EmbeddedMap, TheScreenBufferServesTheDisplayOnlyNeverAnExport) {
  ConnectMap();
  const struct {
    TQuarloRenderContext context;
    TQL_DestType destination;
    bool buffer;
  } cases[] = {{RC_Display, QLDT_Screen, true}, {RC_Export, QLDT_Screen, false}, {RC_Display, QLDT_Printer, true}};
  // The third case is the telling one: a printer as destination still uses the buffer while the
  // context is the display. The render context decides and not the destination.
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.context) * 10 + int(c.destination));
    graphic->Context = c.context;
    TQL_DrawOptions options;
    options.OutDest = c.destination;
    e->DrawToDevice(&dc, nullptr, page, options);
    EXPECT_EQ(doc->ADC_EGISMapInfo->UseScreenBuffer, c.buffer);
  }
  graphic->Context = RC_Display;
}

TEST_F(EmbeddedMap, AMapInstanceIsSharedAndNeverFreedByTheDocument) {
  TQuarloPtr<TGClass_PictureTestGraphic> mapObject = TGClass_PictureTestGraphic::CreateRoot();
  EXPECT_FALSE(e->EGIS_RefreshMap(mapObject.get(), QStringLiteral("78"), true));
  EXPECT_TRUE(e->EGIS_RefreshMap(mapObject.get(), QStringLiteral("77"), true));
  // Marks the prepared object as belonging to someone else, which is what keeps the document from
  // freeing it when it is unprepared or destroyed.
  EXPECT_TRUE(doc->ForeignPRDATA());
  EXPECT_EQ(doc->PreparedDrawObject(), mapObject.get());
  doc->UnPrepareData();
  doc.reset();  // the shared map outlives the document
  // Reads a member of the map object after the document is gone; a map freed along with the
  // document would show up here.
  EXPECT_EQ(mapObject->Folder, QString());
  // The source was given the address of the document that has just been destroyed, so it is taken
  // back before the element is used or torn down.
  e->Source()->CurrentADCObject = nullptr;
}

TEST_F(EmbeddedMap, TheMapRotationSelectorReadsAndWritesTheNorthArrowAngle) {
  EXPECT_EQ(e->MapLayout(), nullptr);
  // This layout is created inside the element as its child 4, unlike the fixture's own layout,
  // which stands apart from it. The map information below is built on the child, so the element
  // and the map share one angle.
  ASSERT_TRUE(e->InitQuarloClass(TGClass_TestMapLayout::StaticClass(), 4));
  auto* own = dynamic_cast<TGClass_TestMapLayout*>(e->GetChildObject(4));
  ASSERT_NE(own, nullptr);
  own->Angle = 90;
  doc->EGIS_CreateMapInfo(own);
  doc->ADC_EGISMapInfo->ConnectMap(&map);
  ASSERT_NE(e->MapLayout(), nullptr);
  EXPECT_EQ(e->MapLayout()->NorthArrow_Angle(), 90);
  // Set by hand, because the features are drawn here without a DrawToDevice before them that would
  // have set it.
  e->LastDrawOK = true;
  // Moved away from the origin so that the arrow's offsets of 10 show up as added to the element's
  // place: 300 + 10 and 200 + 10.
  e->GetBasic()->SetXPos(300);
  e->GetBasic()->SetYPos(200);
  TQL_DrawOptions options;
  options.ClipRect = TIntRect{0, 0, 2100, 2970};
  e->EGIS_DrawFeatures(&dc, nullptr, page, options);
  EXPECT_EQ(e->LastNorthArrowSymbolAngle, 2700);
  EXPECT_EQ(own->FeaturePasses, 1);
  // The frames first, the arrow over them, scale bar and legend above; the overlays after
  // the drawing, on the device drawn on.
  EXPECT_EQ(own->Parts, (QStringList{QStringLiteral("frames 0"), QStringLiteral("features 1"),
                                     QStringLiteral("overlays on the device")}));
  // The arrow is drawn: symbol 129 at the element's place plus the arrow's offsets, in the
  // arrow's size, turned against the map.
  ASSERT_EQ(graphic->Symbols.size(), 1);
  EXPECT_EQ(graphic->Symbols.at(0), (TIntRect{310, 210, 100, 100}));
  EXPECT_EQ(graphic->SymbolNumbers.at(0), std::make_pair(quint16(129), quint16(2700)));
}

// --- variable text

TEST_F(Pictures, TheStartPageLivesInThePageMacro) {
  struct TCase {
    const char* Template;
    qint32 Read;
    const char* After5;
  };
  // The cases cover the start page given, left out, and not a number, where both of the latter
  // read as 1; an @ outside the macro, which must stay; lower case; characters of more than one
  // byte in front of it; and a text without the macro, which is returned unchanged.
  for (const TCase& c : {TCase{"Page $%PRNBLATT@3$", 3, "Page $%PRNBLATT@5$"},
                         TCase{"Page $%PRNBLATT$", 1, "Page $%PRNBLATT@5$"},
                         TCase{"$%PRNPAGE@x$", 1, "$%PRNPAGE@5$"},
                         TCase{"a@b $%prnblatt$", 1, "a@b $%prnblatt@5$"},
                         TCase{"Straße $%PRNBLATT@3$", 3, "Straße $%PRNBLATT@5$"},
                         TCase{"ßßß $%PRNPAGE@7$ end", 7, "ßßß $%PRNPAGE@5$ end"},
                         TCase{"no macro", 1, "no macro"}}) {
    // Starts at 0, a value no case expects, so the number really has to be written by the call.
    qint32 n = 0;
    const QString t = QString::fromUtf8(c.Template);
    VarTextPrnActPage(t, n, true);
    EXPECT_EQ(n, c.Read) << c.Template;
    // The number is passed by reference in both directions, so writing needs a variable too and
    // cannot take a plain 5.
    qint32 five = 5;
    EXPECT_EQ(VarTextPrnActPage(t, five, false), QString::fromUtf8(c.After5)) << c.Template;
  }
  TQuarloPtr<TGClass_DrawVarText> v = Element<TGClass_DrawVarText>(0, 0, 500, 100);
  v->SetTemplate(QStringLiteral("Page $%PRNBLATT@3$"));
  v->GetOutPutText(false);
  EXPECT_EQ(v->OutPutText, QStringLiteral("Page 3"));
  graphic->Page->PageInformation.CurrentPage = 2;
  v->GetOutPutText(false);
  // The start page counts for the first page: 3 + 2 - 1 = 4 on page 2.
  EXPECT_EQ(v->OutPutText, QStringLiteral("Page 4"));
}

TEST_F(Pictures, WithoutDataAVariableTextShowsItsTemplateOrAQuestionMark) {
  TQuarloPtr<TGClass_DrawVarText> v = Element<TGClass_DrawVarText>(0, 0, 500, 100);
  EXPECT_EQ(v->GetBasic()->GetIdent(), QLOT_DrawVarText);
  struct TCase {
    const char* Template;
    const char* Output;
    bool ScreenOnly;
  };
  for (const TCase& c : {TCase{"", "?", true}, TCase{"$%BOHRNAME$", "$%BOHRNAME$", true},
                         TCase{"Drilling log", "Drilling log", false}}) {
    v->SetTemplate(QLatin1String(c.Template));
    // Emptied so that the text of the case before cannot pass for this one. An empty template
    // gives the question mark and an unresolved macro shows itself, both on screen only; plain
    // words are printed as well.
    v->OutPutText.clear();
    v->GetOutPutText(false);
    EXPECT_EQ(v->OutPutText, QLatin1String(c.Output)) << c.Template;
    EXPECT_EQ(v->OutScreenOnly, c.ScreenOnly) << c.Template;
  }
  v->OutScreenOnly = false;
  // Blanks alone count as no text: the output is replaced and held back from print. The flag was
  // reset just before, so it must have been set by this call.
  EXPECT_TRUE(v->BlankTest(QStringLiteral("  ")));
  EXPECT_EQ(v->OutPutText, QStringLiteral("?"));
  EXPECT_TRUE(v->OutScreenOnly);
  EXPECT_FALSE(v->BlankTest(QStringLiteral(" x ")));
}

TEST_F(Pictures, ATemplateBackslashBreaksTheLineAndADatabaseBackslashStays) {
  TQuarloPtr<TGClass_DrawVarText> v = Element<TGClass_DrawVarText>(0, 0, 500, 100);
  // Characters 16 and 17 stand in for backslashes that came from the data. They turn into real
  // ones only after the template's own backslash has become a line break; the other way round, the
  // data would break lines too.
  v->OutPutText = QStringLiteral("Sand\\Gravel ") + QChar(16) + QStringLiteral("x") + QChar(17);
  v->FinalFormatOutPutText();
  EXPECT_EQ(v->OutPutText, QStringLiteral("Sand\rGravel \\x\\"));
  qint32 w = 0, y1 = -1, y2 = -1;
  EXPECT_TRUE(v->GetMinElWide(-1, w, y1, y2));
  EXPECT_EQ(w, 300);
  EXPECT_EQ(y1, 0);
}

TEST_F(Pictures, PastingAVariableTextTakesItsTextAndLinksButNotItsPlace) {
  TQuarloPtr<TGClass_DrawVarText> target = Element<TGClass_DrawVarText>(100, 100, 500, 100);
  TQuarloPtr<TGClass_DrawVarText> source = Element<TGClass_DrawVarText>(900, 900, 300, 80);
  source->SetTemplate(QStringLiteral("%BOHRNAME"));
  source->GraphicObjectLink()->SetMFrameObjIndex(3);
  target->ExecutePasteFromClipboard(source.get(), tclpo_PasteClass);
  EXPECT_EQ(target->Template(), QStringLiteral("%BOHRNAME"));
  EXPECT_EQ(target->GraphicObjectLink()->MFrameObjIndex(), 3);
  EXPECT_EQ(target->GetBasic()->XPos(), 100);
  TQuarloPtr<TGClass_DrawEllipse> other = TGClass_DrawEllipse::CreateRoot();
  // An ellipse is a valid object to paste but not a text, so the call leaves the target as it was.
  target->ExecutePasteFromClipboard(other.get(), tclpo_PasteClass);
  EXPECT_EQ(target->Template(), QStringLiteral("%BOHRNAME"));
}

// --- ellipse

TEST_F(Pictures, AnEllipseIsGivenByItsCentreAndItsAxes) {
  TQuarloPtr<TGClass_DrawEllipse> el = TGClass_DrawEllipse::CreateRoot();
  el->GetBasic()->SetXPos(1000);
  el->GetBasic()->SetYPos(1000);
  el->GetBasic()->SetXWide(301);
  el->GetBasic()->SetYWide(200);
  // The setters change the stored values only; ExtR follows when this is called.
  el->SetExtention();
  // The position is the centre, so half of each axis goes to either side. Halving 301 in whole
  // numbers gives 150, and the extent is 300 wide: the odd unit is lost.
  EXPECT_EQ(el->ExtR, (TIntRect{850, 900, 1150, 1100}));
  EXPECT_EQ(el->GetBasic()->GetIdent(), QLOT_DrawEllipse);
  EXPECT_EQ(el->GetUserClassName(), ResStr(1006));
  el->AddStyle(gs_ScaleH | gs_ScaleV | gs_MoveH | gs_MoveV);
  struct TCase {
    qint32 XWide;
    bool Shift;
    qint32 X, Y;
  };
  // With Shift an odd axis takes the smaller value exactly: a circle.
  for (const TCase& c : {TCase{301, false, 301 + 20, 200 + 10}, TCase{300, true, 200 + 10, 200 + 10},
                         TCase{301, true, 200 + 10, 200 + 10}}) {
    el->GetBasic()->SetXWide(c.XWide);
    el->SetExtention();
    // Set anew for each case because the call overwrites them: distances go in and whole axes come
    // out. The centre stays fixed, so a drag counts on both sides: 301 + 2 * 10 = 321 and 200 + 2
    // * 5 = 210. With Shift both take the smaller, 210.
    qint32 bx = 10, by = 5;
    el->CheckByXByY(4, false, c.Shift, 2, bx, by);
    EXPECT_EQ(bx, c.X) << c.Shift;
    EXPECT_EQ(by, c.Y) << c.Shift;
  }
  qint32 shade = 0;
  // The far position makes the printer region answer with a shade of at least 2 and still not be
  // empty, while the screen gives 1. A caller has to read the value after each call and cannot
  // assume 1.
  el->GetBasic()->SetXPos(40000);
  el->SetExtention();
  const TElementRegion printer = el->GetObjectContureRegion(QLDT_Printer, page, shade);
  EXPECT_GE(shade, 2);
  EXPECT_FALSE(printer.IsEmpty());
  el->GetObjectContureRegion(QLDT_Screen, page, shade);
  EXPECT_EQ(shade, 1);
}

// While a corner is dragged the rubber band is the ellipse round the fixed centre with the
// proposed axes; while moving, the extent shifted. The page's position markers are ellipses
// round their points; the output object is the ellipse of the extent on the element's layer.
TEST_F(Pictures, TheEllipseIsEditedAndExportedRoundItsCentre) {
  TQuarloPtr<TGClass_DrawEllipse> el = Element<TGClass_DrawEllipse>(1000, 1000, 400, 200);
  el->GetBasic()->SetLayer(3);
  el->SetExtention();
  ASSERT_EQ(el->ExtR, (TIntRect{800, 900, 1200, 1100}));
  // Each drawing gets a fresh recorder, so the returned shapes are those of one call and can be
  // compared or joined as lists.
  const auto drawn = [&](const std::function<void(TRecordingDC&)>& ADraw) {
    TRecordingDC rec;
    ADraw(rec);
    return rec.Shapes();
  };
  // The expected shapes go through the same page system as the real ones, so the test states world
  // coordinates and does not depend on how they turn into device units.
  const auto ellipse = [&](double L, double T, double R, double B) {
    return drawn([&](TRecordingDC& D) { page.Ellipse(D, L, T, R, B); });
  };
  // For a corner the two numbers are the proposed axes: 600 by 300 round 1000, 1000 gives 700 to
  // 1300 and 850 to 1150. For corner 0 they are a shift, added to the extent of 800, 900, 1200,
  // 1100.
  struct TCase {
    const char* Name;
    qint32 Corner, ByX, ByY;
    QStringList Expected;
  } cases[] = {
      {"corner 4 with the new axes 600 by 300", 4, 600, 300, ellipse(700, 850, 1300, 1150)},
      {"corner 1 with the new axes 200 by 100", 1, 200, 100, ellipse(900, 950, 1100, 1050)},
      {"moving by (50, -20)", 0, 50, -20, ellipse(850, 880, 1250, 1080)},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(drawn([&](TRecordingDC& D) { el->DrawFaks(&D, 0, page, c.Corner, c.ByX, c.ByY); }), c.Expected)
        << c.Name;
  }
  EXPECT_TRUE(drawn([&](TRecordingDC&) { el->DrawFaks(nullptr, 0, page, 4, 10, 10); }).isEmpty());

  // A reference into the page of the graphic, so the values set here are the ones the element
  // finds through its parent. The first pair of each marker is the centre and the second its axes:
  // 500, 600 with 100 by 40 gives 450 to 550 and 580 to 620.
  TQL_ObjPKoord& markers = graphic->Page->ObjPosPoint;
  markers.OldNewPointX1 = 500;
  markers.OldNewPointY1 = 600;
  markers.OldNewPointX2 = 100;
  markers.OldNewPointY2 = 40;
  markers.NewPointX1 = 700;
  markers.NewPointY1 = 800;
  markers.NewPointX2 = 60;
  markers.NewPointY2 = 20;
  const QStringList first = ellipse(450, 580, 550, 620), second = ellipse(670, 790, 730, 810);
  // Status 0 draws the new marker alone, 1 the old one and then the new one, and 2 the old one
  // alone. The lists are compared in order, so the sequence under status 1 counts as well.
  for (const auto& [status, expected] : {std::pair<quint8, QStringList>{0, second}, {1, first + second}, {2, first}}) {
    markers.ChangeStatus = status;
    EXPECT_EQ(drawn([&](TRecordingDC& D) { el->DrawPositionFaks(&D, page); }), expected) << int(status);
  }

  TQuarloPtr<TGClass_GrfExpGroup> group = TGClass_GrfExpGroup::CreateRoot();
  el->DrawObjectContureToIO(group.get(), 0);
  ASSERT_EQ(group->Elements()->Count(), 1);
  // The cast is unchecked; the assertion before it makes sure that there is an element to cast,
  // and the type read next confirms that it is an outline of the right kind.
  auto* record = static_cast<TGClass_GrfExpOutLine*>(group->Elements()->CollectionItemClass(0));
  EXPECT_EQ(record->OutLineType(), exolt_ellipse);
  // The export holds the edges of the extent, left, top, right and bottom, and not the centre and
  // axes the element itself is stored with.
  EXPECT_EQ(record->GrfExpBaseInfo()->Points()->Values(), (QList<qint32>{800, 900, 1200, 1100}));
  EXPECT_EQ(record->GrfExpBaseInfo()->Layer(), 3);
}

}  // namespace
