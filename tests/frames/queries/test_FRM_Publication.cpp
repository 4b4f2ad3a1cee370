// The publication frames: each found by the registry for its class and by name, none posting
// a change code; the save-data element (the lists in their order, the worksheet number shown
// one above the stored index, the file-name extension list enabled only with a file name),
// the ground-description element (only "First borehole log" without a configuration, an
// unknown macro kept), the two explaining frames, the publication (the symbol's size read
// from the PNG header: 48 x 49 and 20,000 x 20,000 refused with 2271, the stored symbol
// kept; name and hint trimmed; an empty name removing its language) and its configuration
// (the six node classes, no identifier twice).
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>

#include "FramesTestSupport.h"
#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_PublicationElements.h"
#include "exchange/publication/TG_Publications.h"
#include "frames/queries/DataTypeFrames.h"
#include "frames/queries/FRM_Publication.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValueLists.h"
#include "objecttypes/TG_Selectors.h"
#include "support/TestPictures.h"
#include "ui/Dlg_Properties.h"
#include "ui/GFRM_Collection.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/QuarloModalRun.h"

using namespace framestest;

namespace {

class PublicationFrames : public FramesTest {
 protected:
  void SetUp() override {
    FramesTest::SetUp();
    RegisterPublicationClasses();
    // A fatal failure in SetUp makes Google Test skip the test body, so no test writes pictures to
    // a folder that could not be created.
    ASSERT_TRUE(Folder.isValid());
    Publication = TGClass_Publication::CreateRoot();
  }
  // A PNG picture of the size, written by Qt.
  QString Png(const QString& AName, int AWidth, int AHeight) {
    QImage image(AWidth, AHeight, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    const QString path = Folder.filePath(AName);
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns a string.
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
  }
  // Reads the entry of the current user language, the one the frames edit; entries of other
  // languages are read with an explicit language in the tests.
  QString Text(TGClass_LocalizeStrings* AStrings) const { return AStrings->GetString(UserLanguage); }

  QTemporaryDir Folder;
  TQuarloPtr<TGClass_Publication> Publication;
};

// setText does not emit textEdited, so the signal that stands for user input is emitted by hand.
void Type(QLineEdit* AEdit, const QString& AText) {
  AEdit->setText(AText);
  emit AEdit->textEdited(AText);
}

// The CRC-32 that PNG requires for its chunks, computed bit by bit: start with all ones, eight
// shifts for each byte, invert at the end. A reader may reject a chunk with a wrong sum before it
// looks at the size, so the made-up files need correct ones.
quint32 Crc32(const QByteArray& AData) {
  quint32 crc = 0xFFFFFFFFu;
  for (const char c : AData) {
    // char may be signed. Without the cast a byte of 0x80 or more would be sign-extended and would
    // also flip the upper 24 bits.
    crc ^= quint8(c);
    // 0u - (crc & 1u) is a mask without a branch: a low bit of 1 gives 0xFFFFFFFF and the constant
    // is mixed in, a low bit of 0 gives 0 and the value is just shifted.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Builds one PNG chunk: length, type, data, checksum. The length counts the data alone, while the
// checksum covers type and data. The empty IEND chunk thus has length 0 and 12 bytes in all, the
// 13 bytes of IHDR make 25.
QByteArray Chunk(const char* AType, const QByteArray& AData) {
  QByteArray out(4, '\0');
  // PNG stores its numbers with the high byte first, whatever the byte order of the machine.
  qToBigEndian(quint32(AData.size()), out.data());
  const QByteArray body = QByteArray(AType, 4) + AData;
  QByteArray crc(4, '\0');
  qToBigEndian(Crc32(body), crc.data());
  return out + body + crc;
}

// A PNG whose header claims the size; its picture data is a few bytes only, so a reader
// that decoded it would have to reserve the claimed size first.
QByteArray ClaimedPng(quint32 AWidth, quint32 AHeight) {
  // Width takes bytes 0 to 3 and height bytes 4 to 7. The last three bytes, for compression,
  // filter and interlacing, stay zero, which are valid values.
  QByteArray ihdr(13, '\0');
  qToBigEndian(AWidth, ihdr.data());
  qToBigEndian(AHeight, ihdr.data() + 4);
  ihdr[8] = 8;  // bit depth
  ihdr[9] = 6;  // RGBA
  const QByteArray idat = QByteArray::fromHex("789c63600000000200 01").replace(' ', "");
  return QByteArray::fromHex("89504e470d0a1a0a") + Chunk("IHDR", ihdr) + Chunk("IDAT", idat) +
         Chunk("IEND", QByteArray());
}

}  // namespace

TEST_F(PublicationFrames, EachFrameIsFoundForItsClassAndByName) {
  struct TCase {
    TG_QuarloClass Class;
    const char* Name;
  };
  const TCase cases[] = {
      {TGClass_PublicationElementSaveData::StaticClass(), "TGFRM_PublicationElementSaveData"},
      {TGClass_PublicationElementExportGroundDesc::StaticClass(), "TGFRM_PublicationElementExportGroundDesc"},
      {TGClass_PublicationElementCloseDatabase::StaticClass(), "TGFRM_PublicationElementCloseDatabase"},
      {TGClass_PublicationElementUnzipDataSequences::StaticClass(), "TGFRM_PublicationElementUnzipDataSequences"},
      {TGClass_Publication::StaticClass(), "TGFRM_Publication"},
      {TGClass_PublicationConfig::StaticClass(), "TGFRM_PublicationConfig"},
      {TGClass_PreSelection::StaticClass(), "TGFRM_PreSelection"},
  };
  TQuarloFrameClasses classes;
  RegisterDataTypeFrames(classes);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TQuarloPtr<TG_Quarlo> object = c.Class->CreateRoot();
    TQ3PropertyFrameClass byClass = classes.FindClass(object.get(), nullptr);
    // Stops the test here on a missing registration, because the class is used to create the frame
    // below.
    ASSERT_NE(byClass, nullptr);
    EXPECT_EQ(byClass, DataTypeFrameClassByName(QString::fromLatin1(c.Name)));
    // Created without a parent, so the pointer owns the frame. It is declared after the object and
    // therefore destroyed first; the frame never outlives the object it shows.
    std::unique_ptr<TQ3PropertyFrame> frame(byClass->Create(nullptr));
    // The name comes from the created frame itself, so a registration that builds a different
    // class is noticed even when both lookups agree.
    EXPECT_EQ(QString::fromLatin1(frame->metaObject()->className()), QString::fromLatin1(c.Name));
    frame->SetPropertyClassObject(object.get(), &Handler);
    frame->SetupEdits();
    EXPECT_TRUE(SaveTestPicture(*frame, QString::fromLatin1(c.Name)).size() > 0);
  }
  EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(PublicationFrames, SaveDataListsWorksheetNumberAndFileNameExtension) {
  auto element = TGClass_PublicationElementSaveData::CreateRoot();
  element->SetExportFormat(meff_CSV);
  element->SetExportHeaderType(meh_ShortWithUnit);
  // Index 0 is the first worksheet; the frame shows it as 1.
  element->SetExportWorksheetIndex(0);
  auto frame = FrameFor<TGFRM_PublicationElementSaveData>(element.get());
  ASSERT_TRUE(frame);
  EXPECT_EQ(ComboItems(frame->CBFormat), QStringList({"Excel", "Access", "CSV", "User-defined"}));
  EXPECT_EQ(ComboItems(frame->CBHeaderType),
            QStringList({"Without", "Short field name", "Short field name - With measurement units",
                         "Long field name", "Long field name - With measurement units", "User-defined"}));
  EXPECT_EQ(ComboItems(frame->CBFileNameEnh), QStringList({"Without", "Date", "Date + Time"}));
  EXPECT_EQ(frame->CBFormat->currentText(), QStringLiteral("CSV"));
  // meh_ShortWithUnit is the third entry, "Short field name - With measurement units".
  EXPECT_EQ(frame->CBHeaderType->currentIndex(), 2);
  EXPECT_EQ(frame->EDWSIndex->Value(), 1.0);
  EXPECT_FALSE(frame->CBFileNameEnh->isEnabled());
  {
    // A second element that has its file name before the frame is built: the list has to be
    // enabled by the fill too, not just by typing a name.
    auto named = TGClass_PublicationElementSaveData::CreateRoot();
    named->ExportFileNameLocalizeStrings()->SetString(UserLanguage, QStringLiteral("/data/a.csv"));
    auto namedFrame = FrameFor<TGFRM_PublicationElementSaveData>(named.get());
    ASSERT_TRUE(namedFrame);
    EXPECT_TRUE(namedFrame->CBFileNameEnh->isEnabled());
  }

  // The way back of the shift by one: 100 in the edit is stored as 99. The signal for a user
  // change is emitted by hand after the value is set.
  frame->EDWSIndex->SetValue(100);
  emit frame->EDWSIndex->UserChanged();
  EXPECT_EQ(element->ExportWorksheetIndex(), 99);
  ChooseItem(frame->CBHeaderType, 4);
  EXPECT_EQ(element->ExportHeaderType(), meh_LongWithUnit);
  // Spaces at both ends are dropped on the way into the element.
  Type(frame->EDName, QStringLiteral("  Results  "));
  EXPECT_EQ(element->Name(), QStringLiteral("Results"));

  // The extension list follows the current language's file name.
  EXPECT_FALSE(frame->CBFileNameEnh->isEnabled());
  Type(frame->EDFileName, QStringLiteral(" /data/out.xlsx "));
  EXPECT_EQ(Text(element->ExportFileNameLocalizeStrings()), QStringLiteral("/data/out.xlsx"));
  EXPECT_TRUE(frame->CBFileNameEnh->isEnabled());
  ChooseItem(frame->CBFileNameEnh, 2);
  EXPECT_EQ(element->ExportFileNameEnhancement(), mefne_DateTime);
  // An empty name removes the entry of this language instead of storing an empty string, and the
  // extension list is disabled with it.
  Type(frame->EDFileName, QString());
  EXPECT_FALSE(element->ExportFileNameLocalizeStrings()->FindLanguage(UserLanguage));
  EXPECT_FALSE(frame->CBFileNameEnh->isEnabled());
  Type(frame->EDExcelWSName, QStringLiteral("Sheet "));
  EXPECT_EQ(Text(element->ExportWorksheetNameLocalizeStrings()), QStringLiteral("Sheet"));
  frame->CBExcelAppend->click();
  EXPECT_TRUE(element->ExcelAppend());
  EXPECT_TRUE(Posted().isEmpty());

  // Help mode shows sample values in place of the element's own: the name was "Results", the
  // format CSV and the header index 4 just before. It comes last because it replaces what the
  // edits show.
  frame->SetHelpCtrlClassMode(true);
  EXPECT_EQ(frame->EDName->text(), QStringLiteral("Export"));
  EXPECT_EQ(frame->CBFormat->currentText(), QStringLiteral("Excel"));
  EXPECT_EQ(frame->CBHeaderType->currentIndex(), 2);
  SaveTestPicture(*frame, QStringLiteral("TGFRM_PublicationElementSaveData_help"));
}

TEST_F(PublicationFrames, GroundDescriptionListWithoutConfigurationKeepsAnUnknownMacro) {
  auto element = TGClass_PublicationElementExportGroundDesc::CreateRoot();
  element->SetDescriptionTypeMacro(QStringLiteral("UNKNOWN"));
  auto frame = FrameFor<TGFRM_PublicationElementExportGroundDesc>(element.get());
  ASSERT_TRUE(frame);
  EXPECT_EQ(ComboItems(frame->ddl_DescriptionTypes), QStringList({"First borehole log"}));
  // The unknown macro has no entry, so the list shows its single one. That display must not be
  // written back, which the next check proves.
  EXPECT_EQ(frame->ddl_DescriptionTypes->currentIndex(), 0);
  EXPECT_EQ(element->DescriptionTypeMacro(), QStringLiteral("UNKNOWN"));
  // A choice by the user does write, even of the entry already shown: "First borehole log" is
  // stored as an empty macro.
  ChooseItem(frame->ddl_DescriptionTypes, 0);
  EXPECT_TRUE(element->DescriptionTypeMacro().isEmpty());
  EXPECT_TRUE(frame->PNHint->Caption().startsWith(QStringLiteral("An excerpt of the soil descriptions")));
  EXPECT_TRUE(Posted().isEmpty());
  // Stretched over the edit area like the other explaining frames: the hint and the list
  // follow the width, the list stays below the hint's text.
  EXPECT_TRUE(frame->AlignClient);
  frame->resize(640, 300);
  frame->show();
  EXPECT_EQ(frame->PNHint->width(), 640);
  // The list keeps a margin of 16 pixels in all, so it is 624 wide in a frame of 640.
  EXPECT_EQ(frame->ddl_DescriptionTypes->width(), 640 - 16);
  const int wide = frame->PNHint->height();
  // At 200 pixels the hint needs more lines, so its panel grows and the list has to move down with
  // it.
  frame->resize(200, 300);
  EXPECT_GT(frame->PNHint->height(), wide);
  EXPECT_GE(frame->ddl_DescriptionTypes->y(), frame->PNHint->geometry().bottom());
  SaveTestPicture(*frame, QStringLiteral("TGFRM_PublicationElementExportGroundDesc_narrow"));
}

TEST_F(PublicationFrames, HintFramesJoinTheirTwoTextsByTwoLineBreaks) {
  auto close = TGClass_PublicationElementCloseDatabase::CreateRoot();
  auto unzip = TGClass_PublicationElementUnzipDataSequences::CreateRoot();
  auto closeFrame = FrameFor<TGFRM_PublicationElementCloseDatabase>(close.get());
  auto unzipFrame = FrameFor<TGFRM_PublicationElementUnzipDataSequences>(unzip.get());
  ASSERT_TRUE(closeFrame && unzipFrame);
  // The whole text is compared, including the "\r\n\r\n" between the two parts. For the other
  // frame a piece around the joint is enough.
  EXPECT_EQ(closeFrame->PNHint->Caption(),
            QStringLiteral("This element causes the current database to be closed and has to be used after structural "
                           "changes to the Quarlo tables.\r\n\r\nAlways use this element as the last item in your "
                           "publication."));
  EXPECT_TRUE(unzipFrame->PNHint->Caption().contains(QStringLiteral("'raw-format'.\r\n\r\nIf you carry out")));
  EXPECT_TRUE(closeFrame->AlignClient && unzipFrame->AlignClient);
  // The closing element's panel fits its text again when the frame is narrowed.
  closeFrame->resize(420, 200);
  closeFrame->show();
  // The height at 420 pixels is the measure: the same text at 160 pixels must take more room.
  const int wide = closeFrame->PNHint->height();
  closeFrame->resize(160, 200);
  EXPECT_GT(closeFrame->PNHint->height(), wide);
}

TEST_F(PublicationFrames, SymbolSizeIsReadFromTheHeaderAndOnlyASquareOf48IsTaken) {
  auto frame = FrameFor<TGFRM_Publication>(Publication.get());
  ASSERT_TRUE(frame);
  ASSERT_TRUE(frame->LoadSymbolFile(Png(QStringLiteral("good.png"), 48, 48)));
  // The bytes of the accepted symbol are the reference for the refusals below. The check that they
  // are not empty matters, since "kept" would mean nothing for an empty symbol.
  const QByteArray stored = Publication->GetMethodIconData()->Bytes();
  ASSERT_FALSE(stored.isEmpty());
  EXPECT_EQ(frame->MethodImage->pixmap().size(), QSize(48, 48));
  EXPECT_TRUE(Dialogs.Texts.isEmpty());
  frame->EDQOMName->setText(QStringLiteral("Export results"));
  frame->MemoHint->setPlainText(QStringLiteral("Exports the results of the node."));
  SaveTestPicture(*frame, QStringLiteral("TGFRM_Publication_symbol"));

  QFile huge(Folder.filePath(QStringLiteral("huge.png")));
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
  // Decoded with four bytes for each pixel, a picture of this size would need 1,600,000,000 bytes,
  // while the file itself is tiny.
  huge.write(ClaimedPng(20000, 20000));
  // Closing writes out the buffered bytes; the file is opened again by its name below.
  huge.close();
  // The size comes from the header alone: decoding these bytes would fail.
  EXPECT_EQ(PublicationSymbolFileSize(huge.fileName()), QSize(20000, 20000));

  struct TCase {
    QString File;
  };
  // One picture misses the size by a single pixel in height, the other is far too large in both
  // directions.
  const TCase cases[] = {{Png(QStringLiteral("tall.png"), 48, 49)}, {huge.fileName()}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File.toStdString());
    // Emptied in each round so that exactly one message is expected. Filters is not emptied and
    // therefore holds two entries after the loop.
    Dialogs.Texts.clear();
    Dialogs.FileAnswer = c.File;
    // Goes through the button's handler with its file dialog, whereas LoadSymbolFile above was
    // called directly.
    frame->BTLoadSymbolClick();
    EXPECT_EQ(Dialogs.Texts, QStringList({"Choose a method symbol of the size 48x48 px"}));
    EXPECT_EQ(Publication->GetMethodIconData()->Bytes(), stored);
  }
  EXPECT_EQ(Dialogs.Filters, QStringList({"PNG file (*.png)|*.PNG", "PNG file (*.png)|*.PNG"}));

  // A header of the right size over damaged picture data: an error, the symbol kept.
  QFile damaged(Folder.filePath(QStringLiteral("damaged.png")));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  // The header says 48 x 48, so the size check passes and the failure comes from reading the
  // picture data. The stored symbol may therefore be replaced only after decoding has succeeded.
  damaged.write(ClaimedPng(48, 48));
  damaged.close();
  Dialogs.Texts.clear();
  EXPECT_FALSE(frame->LoadSymbolFile(damaged.fileName()));
  // The number is asserted first because the next line reads the first element.
  ASSERT_EQ(Dialogs.Texts.size(), 1);
  EXPECT_TRUE(Dialogs.Texts[0].contains(QStringLiteral("damaged.png")));
  EXPECT_EQ(Publication->GetMethodIconData()->Bytes(), stored);

  frame->BTRemSymbolClick();
  // Both forms of "no symbol" are accepted: no picture object at all, or one without bytes.
  EXPECT_TRUE(Publication->GetMethodIconData() == nullptr || Publication->GetMethodIconData()->Bytes().isEmpty());
  EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(PublicationFrames, NameTrimmedHintRightTrimmedAndAnEmptyNameRemovesItsLanguage) {
  // A second language is set beforehand, so that removing the user's entry can be told from
  // clearing the whole list.
  Publication->GetQOMNameLocalizeStrings()->SetString(gstr_german, QStringLiteral("Ausgabe"));
  auto frame = FrameFor<TGFRM_Publication>(Publication.get());
  ASSERT_TRUE(frame);
  Type(frame->EDQOMName, QStringLiteral("  Export results  "));
  EXPECT_EQ(Text(Publication->GetQOMNameLocalizeStrings()), QStringLiteral("Export results"));
  // Only the end is trimmed: the two leading spaces stay, while the trailing spaces and the line
  // break go. Setting the plain text makes the memo emit textChanged, so no signal has to be
  // raised by hand.
  frame->MemoHint->setPlainText(QStringLiteral("  Runs the export.  \n "));
  EXPECT_EQ(Text(Publication->GetMethodHintLocalizeStrings()), QStringLiteral("  Runs the export."));
  // Three spaces count as empty, because the text is trimmed before it is judged.
  Type(frame->EDQOMName, QStringLiteral("   "));
  EXPECT_FALSE(Publication->GetQOMNameLocalizeStrings()->FindLanguage(UserLanguage));
  EXPECT_EQ(Publication->GetQOMNameLocalizeStrings()->GetString(gstr_german), QStringLiteral("Ausgabe"));
  EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(PublicationFrames, ConfigurationBoxesStandForTheSixNodeClassesOnce) {
  TGClass_PublicationConfig* config = Publication->GetConfig();
  ASSERT_NE(config, nullptr);
  // 1113 is the identifier of "Object", so this one box starts checked.
  config->GetQOMClassIDs()->AddID(1113);
  auto frame = FrameFor<TGFRM_PublicationConfig>(config);
  ASSERT_TRUE(frame);
  // Asserted before the loop indexes the boxes, which would otherwise read past the end of a
  // shorter list.
  ASSERT_EQ(frame->ClassBoxes.size(), 6u);
  // The identifiers have gaps, 1110 and 1111 are missing, so they cannot be counted up from the
  // first one. The order is that of the boxes and of the texts below.
  const quint32 ids[] = {1108, 1109, 1112, 1113, 1114, 1115};
  const char* texts[] = {"Database", "Project", "Object query", "Object", "Measurement point query",
                         "Measurement point"};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(frame->ClassBoxes[i].second, ids[i]);
    EXPECT_EQ(frame->ClassBoxes[i].first->text(), QString::fromLatin1(texts[i]));
    EXPECT_EQ(frame->ClassBoxes[i].first->isChecked(), ids[i] == 1113);
  }
  // The object's identifier listed twice: checking adds nothing, unchecking removes one.
  config->GetQOMClassIDs()->AddID(1113);
  // The box is already checked, so this changes nothing; the handler is then called directly with
  // a checked box. The identifier is present, so the count stays at 2.
  frame->CBObject->setChecked(true);
  frame->ClassBoxClick(frame->CBObject);
  EXPECT_EQ(config->GetQOMClassIDs()->Count(), 2);
  // Unchecking takes out one of the two equal entries, so one 1113 is left and the count is 1.
  frame->CBObject->click();
  EXPECT_EQ(config->GetQOMClassIDs()->Count(), 1);
  // On and off again: 1115 is added and removed, so the count goes from 1 to 2 and back. The
  // project box then adds 1109, which makes 2 again.
  frame->CBMesPoint->click();
  frame->CBMesPoint->click();
  frame->CBProject->click();
  EXPECT_EQ(config->GetQOMClassIDs()->Count(), 2);
  EXPECT_TRUE(config->GetQOMClassIDs()->HasID(1109));
  EXPECT_FALSE(config->GetQOMClassIDs()->HasID(1115));
  // The conditions are trimmed at both ends, unlike the hint of the publication, which keeps its
  // leading spaces.
  frame->MemoConditions->setPlainText(QStringLiteral("  LOCTYPE=ENISOBOR \n"));
  EXPECT_EQ(config->DatabaseConditions(), QStringLiteral("LOCTYPE=ENISOBOR"));
  EXPECT_TRUE(Posted().isEmpty());
  frame->SetHelpCtrlClassMode(true);
  EXPECT_EQ(frame->MemoConditions->toPlainText(), QStringLiteral("LOCTYPE=ENISOBOR"));
}

TEST_F(PublicationFrames, TheNewItemDialogOfTheElementsOffersTheFiveElementKindsInOrder) {
  TGFRM_Collection frame(nullptr);
  frame.SetPropertyClassObject(Publication->GetElements(), &Handler);
  frame.SetupEdits();
  QStringList offered;
  QString caption;
  // The runner takes the place of the modal loop: it receives the dialog, works on it as the user
  // would and returns its result. AddNewElement therefore comes back with the dialog already
  // finished.
  SetQuarloModalRunner([&](QDialog& d) {
    // The cast to a reference throws if a different dialog is opened, so the test cannot go on
    // with the wrong one.
    auto& dialog = dynamic_cast<TFRMDLG_NewCollectionItem&>(d);
    caption = dialog.LBCaption->text();
    for (int i = 0; i < dialog.LVClasses->Count(); ++i) offered << dialog.LVClasses->Item(i)->text(0);
    EXPECT_FALSE(SaveTestPicture(dialog, QStringLiteral("publication_elements_new_item")).isEmpty());
    // The second entry is chosen, not the first, so the check of the added class below shows that
    // the selection counts. It is the save-data element.
    dialog.LVClasses->setCurrentItem(dialog.LVClasses->Item(1));
    dialog.OkCancelPanel->OkButton()->click();
    return dialog.result();
  });
  TG_Quarlo* added = frame.AddNewElement(QPoint(10, 10));
  // The runner holds references to local variables and must not stay installed after the test.
  SetQuarloModalRunner(nullptr);
  EXPECT_EQ(caption, ResStr(1084));
  QStringList expected;
  // The expected names are taken from a fresh object of each class, so they follow the language
  // and the order of the class list. The count of five is checked separately.
  for (TG_QuarloClass c : TGClass_PublicationElements::NewElementClasses()) expected << c->CreateRoot()->GetUserClassName();
  EXPECT_EQ(offered, expected);
  ASSERT_EQ(expected.size(), 5);
  ASSERT_NE(added, nullptr);
  EXPECT_NE(QuarloDynCast<TGClass_PublicationElementSaveData>(added), nullptr);
  EXPECT_EQ(Publication->GetElements()->Count(), 1);
}

// The publication in its property dialog, as the user edits it there: every collection node
// of its tree shows the collection frame; on the elements' node the Add button offers the
// five element kinds in the new-item dialog, and the chosen kind joins the list and the tree;
// on the parameters' node the Work button edits the list in the collection dialog. In English
// and German, with pictures of the dialog and of each dialog it opens.
TEST_F(PublicationFrames, EveryCollectionNodeOfThePropertyDialogOffersItsNewItemAndWorkRoutes) {
  // The registry of frame classes is shared by the whole program, so its entries are copied before
  // this test adds to them.
  const auto kept = QuarloFrameClasses().Items();
  // Runs on leaving the test by any way, including a failed ASSERT. Without it later tests would
  // find the extra registrations, or German as the user language.
  const auto restore = qScopeGuard([&] {
    QuarloFrameClasses().Clear();
    for (const auto& f : kept) QuarloFrameClasses().RegisterClass(f.TheType, f.TheFrame);
    UserLanguage = gstr_english;
  });
  RegisterDataTypeFrames(QuarloFrameClasses());
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    SCOPED_TRACE(suffix);
    UserLanguage = language;
    // Created anew in each round, after the language is set, so the second round starts with an
    // empty element list. The raw pointers taken below belong to this publication and hold until
    // it is replaced.
    Publication = TGClass_Publication::CreateRoot();
    TGClass_PublicationElements* elements = Publication->GetElements();
    TG_Quarlo* parameters = Publication->GetSQLParamsDef()->GetSQLParams();
    QStringList collectionNodes, withoutFrame, offered;
    int workShown = 0;
    // Set by the runner when the property dialog opens. The two helpers below read it and may be
    // called only after that.
    TDlg_TGProp* props = nullptr;
    // The collection frame the dialog shows for the chosen node; nullptr for none.
    auto collectionFrame = [&]() -> TGFRM_Collection* {
      for (TQ3PropertyFrame* f : props->ClassEditPanel->FrameHandler()->Frames())
        if (auto* c = qobject_cast<TGFRM_Collection*>(f)) return c;
      return nullptr;
    };
    // Selects the tree node that stands for the object and then lets the posted work run, because
    // the frame for the new node may not be in place before that.
    auto choose = [&](const TG_Quarlo* AObject) {
      for (QTreeWidgetItem* item : AllViewItems(props->ClassEditPanel->PropertyTV))
        if (ViewItemQuarlo(item) == AObject) props->ClassEditPanel->PropertyTV->setCurrentItem(item);
      quarlo_test::RunPosted();
    };
    // The runner is entered again while it is still running: the Add and Work clicks further down
    // open their dialogs from inside the property dialog's turn. The two inner kinds are therefore
    // recognised first and return early, and props keeps pointing to the outer dialog.
    SetQuarloModalRunner([&](QDialog& d) -> int {
      if (auto* add = dynamic_cast<TFRMDLG_NewCollectionItem*>(&d)) {
        for (int i = 0; i < add->LVClasses->Count(); ++i) offered << add->LVClasses->Item(i)->text(0);
        EXPECT_FALSE(SaveTestPicture(*add, QStringLiteral("publication_dialog_new_element_") + QLatin1String(suffix)).isEmpty());
        add->LVClasses->setCurrentItem(add->LVClasses->Item(1));
        add->OkCancelPanel->OkButton()->click();
        return add->result();
      }
      if (auto* work = dynamic_cast<TGRF_ManCollection*>(&d)) {
        ++workShown;
        // Shown at the size the frame gives it (the frame's size less its margins).
        EXPECT_GE(work->width(), 300);
        // The runner replaces the modal loop that would have shown the dialog, so it is shown here
        // to get its real layout before the widths are compared.
        work->show();
        quarlo_test::RunPosted();
        // Its list fills it: the embedded frame's panel takes the frame's whole width.
        EXPECT_GE(work->CollectionFrame->FramePanel->width(), work->width() - 20);
        EXPECT_FALSE(SaveTestPicture(*work, QStringLiteral("publication_dialog_work_") + QLatin1String(suffix)).isEmpty());
        // Leaves by Cancel: this part checks that the dialog opens and how it looks, not an edit
        // of the parameters.
        work->OkCancelPanel->CancelButton()->click();
        return work->result();
      }
      props = dynamic_cast<TDlg_TGProp*>(&d);
      if (!props) {
        // ASSERT would return without a value, which does not compile in a function returning int,
        // so the failure is added and the dialog rejected by hand.
        ADD_FAILURE() << "an unexpected dialog";
        return QDialog::Rejected;
      }
      d.resize(1000, 640);
      quarlo_test::RunPosted();
      // Each collection node of the tree: the collection frame shows for it.
      for (QTreeWidgetItem* item : AllViewItems(props->ClassEditPanel->PropertyTV)) {
        TG_Quarlo* node = ViewItemQuarlo(item);
        // Nodes without an object and objects that are not collections are passed over.
        if (!node || !node->CollectionClassType()) continue;
        collectionNodes << item->text(0);
        choose(node);
        TGFRM_Collection* frame = collectionFrame();
        // A collection frame alone is not enough: it could still show the node chosen before. It
        // has to be bound to this one.
        if (!frame || frame->GetPropertyClassObject() != node) withoutFrame << item->text(0);
      }
      // The elements: Add offers the element kinds; the chosen one joins the list and the tree.
      choose(elements);
      if (TGFRM_Collection* frame = collectionFrame()) {
        EXPECT_TRUE(frame->SB_Add->isVisibleTo(frame) && frame->SB_Add->isEnabled());
        EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("publication_dialog_elements_") + QLatin1String(suffix)).isEmpty());
        // The click returns only after the nested new-item dialog has been answered, so the list
        // can be checked right after the posted work has run.
        frame->SB_Add->click();
        quarlo_test::RunPosted();
        EXPECT_EQ(frame->SeriesView->Count(), 1);
      }
      bool inTree = false;
      // The tree is read again, since the node is new. The count is tested first, so At(0) is not
      // called on an empty list.
      for (QTreeWidgetItem* item : AllViewItems(props->ClassEditPanel->PropertyTV))
        inTree = inTree || (elements->Count() == 1 && ViewItemQuarlo(item) == elements->At(0));
      EXPECT_TRUE(inTree) << "the new element has no node";
      // The parameters: Work edits the list in the collection dialog.
      choose(parameters);
      // If the frame does not show the parameters, Work is not clicked; workShown then stays 0 and
      // the check at the end of the round reports it.
      if (TGFRM_Collection* frame = collectionFrame(); frame && frame->GetPropertyClassObject() == parameters) {
        EXPECT_TRUE(frame->SB_Work->isVisibleTo(frame));
        frame->SB_Work->click();
        quarlo_test::RunPosted();
      }
      // OK accepts the dialog, and its result makes EditInPropertyDialog return true below.
      props->ButtonOK->click();
      return props->result();
    });
    EXPECT_TRUE(EditInPropertyDialog(Publication.get(), QString(), nullptr, QPoint(50, 50), 1, 0, 760, 560, 260));
    SetQuarloModalRunner(nullptr);
    EXPECT_TRUE(collectionNodes.contains(elements->GetUserClassName())) << collectionNodes.join(u'|').toStdString();
    EXPECT_EQ(withoutFrame, QStringList()) << "collection nodes without the collection frame";
    QStringList expected;
    for (TG_QuarloClass c : TGClass_PublicationElements::NewElementClasses()) expected << c->CreateRoot()->GetUserClassName();
    // offered collects over the whole round, so a new-item dialog opened twice would list ten
    // names and fail here.
    EXPECT_EQ(offered, expected);
    ASSERT_EQ(elements->Count(), 1);
    EXPECT_NE(QuarloDynCast<TGClass_PublicationElementSaveData>(elements->At(0)), nullptr);
    EXPECT_EQ(workShown, 1) << "the parameters' Work dialog";
  }
}
