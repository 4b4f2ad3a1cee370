// The picture frames: which source actions are offered, loading a file (what cannot be read
// is refused and the stored picture stays), the question before the layout list replaces a
// stored picture, saving the bytes as they are, the draw options and the bar-code options.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include "ElementFrameTestSupport.h"
#include "base/EXT_EXC.h"
#include "base/FakeDialogs.h"
#include "frames/elements/FRM_PictureFrames.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/columns/pictures/TG_Pictures.h"
#include "graphics/reportmodel/TG_ReportCols.h"
#include "gui/graphics/TG_GDIComboBox.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/Registry.h"
#include "support/TestPictures.h"
#include "support/UserClick.h"
#include "ui/Quarlo.ContainerControls.h"

using namespace element_frames_test;

namespace {

// Drives the three picture frames against real data objects and checks two outcomes: what the
// object stores and which change codes reach Host. Frames come from MakeRegisteredFrame, which
// binds an object to a frame and to Host. Boxes stands in for the file and message dialogs: a test
// queues an answer first, clicks, then reads the recorded requests and messages. Host keeps
// collecting codes until Clear is called, so a test clears it after its preparing steps or lists
// every code since the start.
class PictureFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    // Each test starts with its own registry store held in memory, and TearDown takes it away
    // again, so no setting passes from one test to the next.
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    ASSERT_TRUE(FRoot.isValid());
  }
  void TearDown() override { SetUserRegistry(nullptr); }
  QString PathOf(const QString& Name) const { return FRoot.path() + u'/' + Name; }
  // The file is flushed and closed when f goes out of scope, so the returned path can be read at
  // once by the frame under test.
  QString WriteFile(const QString& Name, const QByteArray& Bytes) const {
    QFile f(PathOf(Name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
    return f.fileName();
  }
  // Writes a square image of one colour, so a test can recognise the picture later by looking at a
  // single pixel.
  QString WritePng(const QString& Name, int Side, QColor Colour) const {
    QImage image(Side, Side, QImage::Format_RGB32);
    image.fill(Colour);
    EXPECT_TRUE(image.save(PathOf(Name), "PNG"));
    return PathOf(Name);
  }
  // The directory and the files written into it are removed when the fixture is destroyed after
  // each test.
  QTemporaryDir FRoot;
  TFrameHost Host;
  TFakeDialogs Boxes;
};

TEST_F(PictureFrames, FilledFromTheirStoredFormsTheyStoreAndPostNothing) {
  auto picture = TGClass_Picture::CreateRoot();
  LoadFormFixture(*picture->PictureDataSource(), QStringLiteral("TGClass_PictureDataSource"));
  LoadFormFixture(*picture->PictureDrawOptions(), QStringLiteral("TGClass_PictureDrawOptions"));
  auto bar = TGClass_PictureBarCodeOptions::CreateRoot();
  LoadFormFixture(*bar, QStringLiteral("TGClass_PictureBarCodeOptions"));
  // Both snapshots must be taken before the frames exist, because building a frame fills its
  // controls and that is the step that might write back.
  const QByteArray before = picture->SaveQuarloClassToBytes(), barBefore = bar->SaveQuarloClassToBytes();
  auto source = MakeRegisteredFrame<TGFRM_PictureDataSource>(picture->PictureDataSource(), nullptr,
                                                              "TGFRM_PictureDataSource", Host);
  auto draw = MakeRegisteredFrame<TGFRM_PictureDrawOptions>(picture->PictureDrawOptions(), nullptr,
                                                             "TGFRM_PictureDrawOptions", Host);
  auto codes = MakeRegisteredFrame<TGFRM_PictureBarCodeOptions>(bar.get(), nullptr, "TGFRM_PictureBarCodeOptions", Host);
  ASSERT_TRUE(source && draw && codes);
  EXPECT_EQ(picture->SaveQuarloClassToBytes(), before);
  EXPECT_EQ(bar->SaveQuarloClassToBytes(), barBefore);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(codes->DRType->count(), 14);
  // Showing and painting comes after the comparisons, so the pictures show frames already known to
  // have left their objects alone.
  for (auto [frame, name] : {std::pair<QWidget*, const char*>{source.get(), "TGFRM_PictureDataSource"},
                             {draw.get(), "TGFRM_PictureDrawOptions"},
                             {codes.get(), "TGFRM_PictureBarCodeOptions"}}) {
    frame->show();
    EXPECT_FALSE(SaveTestPicture(*frame, QString::fromLatin1(name)).isEmpty()) << name;
  }
}

// Sets each type directly on the object and lets SetupEdits refresh the same frame. The type alone
// has to decide the button states, and the refresh itself must post no code.
TEST_F(PictureFrames, RemoveAndSaveOnlyForAStoredFilePicture) {
  auto source = TGClass_PictureDataSource::CreateRoot();
  // Bytes are present in each row, so a disabled Remove or Save button cannot be explained by
  // missing data.
  source->SetPictureBytes("bytes");
  auto frame = MakeRegisteredFrame<TGFRM_PictureDataSource>(source.get(), nullptr, "TGFRM_PictureDataSource", Host);
  const struct {
    TGraphPictureType type;
    bool remove;
  } rows[] = {{gpt_empty, false}, {gpt_bmp, true},      {gpt_mcm, true},
              {gpt_Layoutlist, false}, {gpt_adc, false}, {gpt_BarCode, true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(int(r.type));
    source->SetPictureType(r.type);
    frame->SetupEdits();
    EXPECT_EQ(frame->BtDelete->isEnabled(), r.remove);
    EXPECT_EQ(frame->BTSave->isEnabled(), r.remove);
    EXPECT_EQ(frame->RBLayoutList->isChecked(), r.type == gpt_Layoutlist);
    // Loading stays possible for the empty type, where there is nothing to remove or save; only
    // the layout list turns it off and enables the image list instead.
    EXPECT_EQ(frame->BtLoad->isEnabled(), r.type != gpt_Layoutlist);
    EXPECT_EQ(frame->CBLLImages->isEnabled(), r.type == gpt_Layoutlist);
  }
  EXPECT_TRUE(Host.Codes().isEmpty());
}

// The Load button clicked as a user does while the file dialog fails: the error box, the
// stored picture as it was, and the next click loads the chosen file.
TEST_F(PictureFrames, AFailingFileChoiceReachesTheErrorBoxAndTheNextClickLoads) {
  auto source = TGClass_PictureDataSource::CreateRoot();
  auto frame = MakeRegisteredFrame<TGFRM_PictureDataSource>(source.get(), nullptr, "TGFRM_PictureDataSource", Host);
  frame->show();
  const QByteArray stored = source->SaveQuarloClassToBytes();
  // The exception leaves the dialog call itself, before any file name is returned, so the load has
  // nothing to work with.
  Boxes.OnFileDialog = [] { throw EQuarloError::CreateResFmt(1686, {QStringLiteral("/pictures")}); };
  ClickAsUser(frame->BtLoad);
  // An assertion that ends the test here protects the Messages[0] accesses below from an empty
  // list.
  ASSERT_EQ(Boxes.Messages.size(), 1);
  EXPECT_EQ(Boxes.Messages[0].DlgType, mtError);
  // Whitespace is simplified on both sides, so line breaks or padding in the box do not matter,
  // only the words.
  EXPECT_EQ(Boxes.Messages[0].Text.simplified(), ResStrFmt(1686, {QStringLiteral("/pictures")}).simplified());
  EXPECT_EQ(source->SaveQuarloClassToBytes(), stored);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_TRUE(frame->isVisible());
  // Without removing the hook the next click would throw again and never use the queued file.
  Boxes.OnFileDialog = nullptr;
  Boxes.FileAnswers.push_back(WritePng(QStringLiteral("red.png"), 8, Qt::red));
  ClickAsUser(frame->BtLoad);
  // Still one message: the successful load adds no box to the one left by the failure.
  EXPECT_EQ(Boxes.Messages.size(), 1);
  EXPECT_EQ(source->PictureType(), gpt_mcm);
  EXPECT_EQ(Host.Codes(), QList<qint64>{202});
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("ClickedHandlerErrors_PictureDataSource")).isEmpty());
}

// Loads a good picture first, so that each refused file has something to destroy. The snapshot
// taken after that load is the reference for all failing rows and for the cancelled dialog.
TEST_F(PictureFrames, UnreadablePicturesAreRefusedAndTheStoredOneStays) {
  auto source = TGClass_PictureDataSource::CreateRoot();
  auto frame = MakeRegisteredFrame<TGFRM_PictureDataSource>(source.get(), nullptr, "TGFRM_PictureDataSource", Host);
  Boxes.FileAnswers.push_back(WritePng(QStringLiteral("red.png"), 8, Qt::red));
  frame->BtLoad->click();
  ASSERT_EQ(Boxes.OpenRequests.size(), 1);
  EXPECT_TRUE(Boxes.OpenRequests[0].Filters.join(u'|').contains(QStringLiteral("*.png")));
  EXPECT_EQ(source->PictureType(), gpt_mcm);
  EXPECT_EQ(Host.Codes(), QList<qint64>{202});
  EXPECT_TRUE(frame->BtDelete->isEnabled());
  // Drops the 202 of the good load; from here on an empty code list means that nothing was
  // changed.
  Host.Clear();
  const QByteArray stored = source->SaveQuarloClassToBytes();
  // The limit is global to the process, so the old value is kept and put back after the loop for
  // the tests that follow.
  const int oldLimit = QImageReader::allocationLimit();
  QImageReader::setAllocationLimit(1);  // one megabyte
  // 1200 x 1200 pixels at 4 bytes each need 5,760,000 bytes, well over one megabyte. The file
  // itself is valid, so only the limit makes it unreadable.
  const QString huge = WritePng(QStringLiteral("huge.png"), 1200, Qt::blue);
  // The rows fail at different points: a correct 8-byte PNG signature followed by 12 bytes of
  // text, a PCX start cut off after 24 bytes, contents that do not fit the extension, and a path
  // that was never written. Explicit lengths fix the number of bytes taken from the literals.
  const struct {
    const char* name;
    QString file;
  } rows[] = {
      {"damaged PNG", WriteFile(QStringLiteral("bad.png"), QByteArray("\x89PNG\r\n\x1a\nrest is gone", 20))},
      {"damaged EMF", WriteFile(QStringLiteral("bad.emf"), QByteArray(40, '\x01'))},
      {"damaged PCX", WriteFile(QStringLiteral("bad.pcx"), QByteArray("\x0a\x05\x01\x08", 4) + QByteArray(20, '\xff'))},
      {"damaged graphic", WriteFile(QStringLiteral("bad.qgf"), QByteArray("not a graphic"))},
      {"text", WriteFile(QStringLiteral("notes.jpg"), QByteArray("just words"))},
      {"beyond the allocation limit", huge},
      {"missing", PathOf(QStringLiteral("absent.png"))},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Clearing per row lets the size check below demand exactly one box for each file.
    Boxes.Messages.clear();
    Boxes.FileAnswers.push_back(r.file);
    frame->BtLoad->click();
    EXPECT_EQ(source->SaveQuarloClassToBytes(), stored);
    EXPECT_TRUE(Host.Codes().isEmpty());
    ASSERT_EQ(Boxes.Messages.size(), 1);
    EXPECT_EQ(Boxes.Messages[0].DlgType, mtError);
  }
  QImageReader::setAllocationLimit(oldLimit);
  // A cancelled dialog changes nothing.
  frame->BtLoad->click();
  // No file answer was queued for the click above, which is how the fake dialog reports a cancel.
  EXPECT_EQ(source->SaveQuarloClassToBytes(), stored);
  EXPECT_TRUE(Host.Codes().isEmpty());
  // Saving writes the stored bytes as they are.
  Boxes.FileAnswers.push_back(PathOf(QStringLiteral("copy.png")));
  frame->BTSave->click();
  QFile copy(PathOf(QStringLiteral("copy.png")));
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), source->PictureData()->Bytes());
  // Decoding the copy shows that the saved bytes are still a complete picture; pixel 3,3 lies
  // inside the 8 x 8 square.
  EXPECT_EQ(QImage(PathOf(QStringLiteral("copy.png"))).pixelColor(3, 3), QColor(Qt::red));
}

// Clicks the same radio button twice, first answering No, then Yes. The refusal must also move the
// check mark back to the file button, otherwise the second click would not be a change.
TEST_F(PictureFrames, TheLayoutListAsksBeforeItReplacesAStoredPicture) {
  auto source = TGClass_PictureDataSource::CreateRoot();
  auto frame = MakeRegisteredFrame<TGFRM_PictureDataSource>(source.get(), nullptr, "TGFRM_PictureDataSource", Host);
  Boxes.FileAnswers.push_back(WritePng(QStringLiteral("red.png"), 8, Qt::red));
  frame->BtLoad->click();
  Host.Clear();
  const QByteArray stored = source->SaveQuarloClassToBytes();
  Boxes.MessageAnswers.push_back(mrNo);
  frame->RBLayoutList->click();
  EXPECT_TRUE(frame->RBFile->isChecked());
  EXPECT_EQ(source->SaveQuarloClassToBytes(), stored);
  EXPECT_TRUE(Host.Codes().isEmpty());
  ASSERT_EQ(Boxes.Messages.size(), 1);
  EXPECT_EQ(Boxes.Messages[0].Caption, QStringLiteral("Confirmation"));
  Boxes.MessageAnswers.push_back(mrYes);
  frame->RBLayoutList->click();
  EXPECT_EQ(source->PictureType(), gpt_Layoutlist);
  // Either no data object or an empty one counts as removed.
  EXPECT_TRUE(!source->PictureData() || source->PictureData()->Size() == 0);
  // One code for the whole test so far: the load was cleared away and the refused switch posted
  // none.
  EXPECT_EQ(Host.Codes(), QList<qint64>{202});
  EXPECT_TRUE(frame->CBLLImages->isEnabled());
  EXPECT_FALSE(frame->BtLoad->isEnabled());
  Host.Clear();
  frame->CBLLImages->setCurrentText(QStringLiteral("Logo"));
  // The handler is called by hand after the text is set; the single 202 expected below covers both
  // steps together.
  frame->CBLLImagesChange();
  EXPECT_EQ(source->DataSourceName(), QStringLiteral("Logo"));
  EXPECT_EQ(Host.Codes(), QList<qint64>{202});
}

TEST_F(PictureFrames, DrawOptionsTransparencyAndFitting) {
  auto element = TGClass_DrawPicture::CreateRoot();
  // The options are taken from inside a picture element, since the page button depends on that
  // owner.
  TGClass_PictureDrawOptions* o = element->Picture()->PictureDrawOptions();
  auto frame = MakeRegisteredFrame<TGFRM_PictureDrawOptions>(o, nullptr, "TGFRM_PictureDrawOptions", Host);
  EXPECT_TRUE(frame->BTPage->isEnabled()) << "inside a picture element";
  Host.Clear();
  frame->RBTransp->click();
  EXPECT_TRUE(o->Transparent());
  EXPECT_FALSE(o->TransparentByColor());
  frame->RBTC->click();
  EXPECT_FALSE(o->Transparent());
  EXPECT_TRUE(o->TransparentByColor());
  frame->CBKeep->click();
  // Compared with the box rather than a fixed value, so the test does not depend on the initial
  // state.
  EXPECT_EQ(o->KeepAspect(), frame->CBKeep->isChecked());
  const QByteArray before = element->SaveQuarloClassToBytes();
  frame->BTPage->click();
  // A click on a disabled Qt button does nothing, so the button is enabled first to reach its
  // handler.
  frame->BTPortal->setEnabled(true);
  frame->BTPortal->click();
  EXPECT_EQ(element->SaveQuarloClassToBytes(), before) << "fitting only asks";
  // In order: 201 for each of the two transparency buttons and the aspect box, then 214 from the
  // page button and 215 from the portal button.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{201, 201, 201, 214, 215}));
  // Outside a picture element there is no page to fit; class data has no bitmap options.
  auto picture = TGClass_Picture::CreateRoot();
  // The source kind is set before the frame is built, so the first filling already has to disable
  // the bitmap options.
  picture->PictureDataSource()->SetVarPictureSource(gvps_classdata);
  auto alone = MakeRegisteredFrame<TGFRM_PictureDrawOptions>(picture->PictureDrawOptions(), nullptr,
                                                              "TGFRM_PictureDrawOptions", Host);
  EXPECT_FALSE(alone->BTPage->isEnabled());
  EXPECT_FALSE(alone->GBRastOpt->isEnabled());
  EXPECT_FALSE(alone->ColorBox->isEnabled());
}

TEST_F(PictureFrames, BarCodeRotationAndSymbology) {
  auto bar = TGClass_PictureBarCodeOptions::CreateRoot();
  auto frame = MakeRegisteredFrame<TGFRM_PictureBarCodeOptions>(bar.get(), nullptr, "TGFRM_PictureBarCodeOptions", Host);
  // Angles are in tenths of a degree. Values between the quarter turns must still select a button:
  // 450 (45 degrees) shows 0, 1000 shows +90, 2000 shows 180 and 3000 shows -90.
  const struct {
    qint16 stored;
    const char* shown;
  } rows[] = {{0, "0"}, {450, "0"}, {1000, "+90"}, {2000, "180"}, {3000, "-90"}};
  for (const auto& r : rows) {
    bar->SetRotationAngle(r.stored);
    frame->SetupEdits();
    // Stays empty if no button is checked, which then fails the comparison with the expected
    // label.
    QString checked;
    for (TQuarloRadioButton* b : {frame->RB0, frame->RBP90, frame->RBM90, frame->RB180})
      if (b->isChecked()) checked = b->text();
    EXPECT_EQ(checked.toStdString(), r.shown) << r.stored;
  }
  EXPECT_TRUE(Host.Codes().isEmpty());
  frame->RBM90->click();
  // Minus 90 degrees is stored as the positive angle 270, so 2700 and not -900.
  EXPECT_EQ(bar->RotationAngle(), 2700);
  frame->RB180->click();
  EXPECT_EQ(bar->RotationAngle(), 1800);
  const int qr = frame->DRType->findText(QStringLiteral("QR-Code"));
  frame->DRType->setCurrentIndex(qr);
  frame->DRTypeChange();
  EXPECT_EQ(int(bar->BarCodeSymbology()), 13);
  frame->CBShowText->click();
  EXPECT_EQ(bar->ShowText(), frame->CBShowText->isChecked());
  // One code each for the two rotation buttons, the symbology change and the text box.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{201, 201, 201, 201}));
  // The opposite direction: a symbology set on the object has to select its entry in the list
  // after a refresh.
  bar->SetBarCodeSymbology(CodeMSI);
  frame->SetupEdits();
  EXPECT_EQ(frame->DRType->currentText(), QStringLiteral("MSI"));
}

}  // namespace
