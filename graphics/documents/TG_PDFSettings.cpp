/*
 * Turns recorded pictures and images into a PDF held in memory, then reworks the finished bytes
 * for export. Pages are drawn through a QPainter on a QPdfWriter, which writes into a buffer over
 * FBytes; drawing opens the document when needed, and EndDoc must close it before export. Export
 * passes the bytes through qpdf only when an author, encryption or a JPEG quality asks for it. The
 * user's settings are loaded from and saved to the registry store with the password sealed, and
 * are copied into the document's own fields. The owner password is shared by all documents of the
 * process.
 */
#include "graphics/documents/TG_PDFSettings.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QSet>
#include <QPageSize>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <qpdf/qpdf-c.h>

#include "base/EXT_EXC.h"
#include "base/Quarlo.FileWriter.h"
#include "graphics/documents/TG_UserSecret.h"
#include "objectmodel/Quarlo.XML.h"
#include "objectmodel/TG_StringResources.h"

namespace {
// What the sealed PDF password is bound to: a sealed value of another purpose does not open.
const QByteArray kPDFPasswordContext = QByteArrayLiteral("Quarlo PDFSettings EncryptionPassword");

// Built on first use, so it does not depend on the order in which static objects are initialised.
// SetPDFOwnerPassword writes it and Finished reads it at export, so a change also affects
// documents already drawn.
QString& OwnerPassword() {
  static QString password;
  return password;
}

// 32 random bytes as hexadecimal text.
QString RandomPassword() {
  // The size must stay a multiple of four, because the generator fills whole quint32 values: 32
  // bytes are 8 of them. The bytes may start uninitialised since each one is overwritten.
  QByteArray bytes(32, Qt::Uninitialized);
  QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(bytes.data()),
                                       reinterpret_cast<quint32*>(bytes.data() + bytes.size()));
  return QString::fromLatin1(bytes.toHex());
}

// Owns one qpdf handle for a scope, so an exception thrown by Check or between the steps still
// releases it. Copying is barred because two owners would clean up the same handle.
class TQPDF {
 public:
  TQPDF() : FQ(qpdf_init()) { qpdf_silence_errors(FQ); }
  ~TQPDF() { qpdf_cleanup(&FQ); }
  TQPDF(const TQPDF&) = delete;
  TQPDF& operator=(const TQPDF&) = delete;
  qpdf_data Q() const { return FQ; }
  // The C interface records an error instead of throwing, so this has to be called after a step to
  // turn a pending error into an exception; AStep names that step in the message.
  void Check(const char* AStep) const {
    if (!qpdf_has_error(FQ)) return;
    const char* text = qpdf_get_error_full_text(FQ, qpdf_get_error(FQ));
    // "The PDF document could not be finished (%s): %s"
    throw EQuarloError::CreateResFmt(31076, {QString::fromLatin1(AStep), QString::fromUtf8(text ? text : "")});
  }

 private:
  qpdf_data FQ;
};

// Every 8-bit RGB or grey image of the document's pages (and of the forms they draw) put in
// anew as a JPEG (DCT) at AQuality; masks, indexed and other images stay as they are.
class TImageQuality {
 public:
  TImageQuality(qpdf_data AQ, int AQuality) : FQ(AQ), FQuality(AQuality) {}
  void Run() {
    const int pages = qpdf_get_num_pages(FQ);
    for (int i = 0; i < pages; ++i) Resources(qpdf_oh_get_key(FQ, qpdf_get_page_n(FQ, size_t(i)), "/Resources"));
  }

 private:
  // The keys are collected before any of them is followed: qpdf keeps a single dictionary
  // iteration per handle, and the recursion in Resources would restart it halfway.
  QStringList Keys(qpdf_oh ADict) {
    QStringList keys;
    qpdf_oh_begin_dict_key_iter(FQ, ADict);
    while (qpdf_oh_dict_more_keys(FQ)) keys << QString::fromLatin1(qpdf_oh_dict_next_key(FQ));
    return keys;
  }
  // Walks the /XObject entries and descends into forms, which carry resources of their own. A soft
  // mask hangs in its image's dictionary, which is not searched, so it is not reached that way.
  void Resources(qpdf_oh AResources) {
    if (!qpdf_oh_is_dictionary(FQ, AResources)) return;
    const qpdf_oh objects = qpdf_oh_get_key(FQ, AResources, "/XObject");
    if (!qpdf_oh_is_dictionary(FQ, objects)) return;
    for (const QString& key : Keys(objects)) {
      const qpdf_oh object = qpdf_oh_get_key(FQ, objects, key.toLatin1().constData());
      if (!qpdf_oh_is_stream(FQ, object)) continue;
      const int id = qpdf_oh_get_object_id(FQ, object);
      // An image used on several pages is compressed once only, as each further JPEG pass would
      // lose quality. The same check ends the recursion when forms refer to each other in a
      // circle.
      if (id > 0 && FSeen.contains(id)) continue;
      FSeen.insert(id);
      const qpdf_oh dict = qpdf_oh_get_dict(FQ, object);
      const qpdf_oh subtype = qpdf_oh_get_key(FQ, dict, "/Subtype");
      if (qpdf_oh_is_name_and_equals(FQ, subtype, "/Form")) Resources(qpdf_oh_get_key(FQ, dict, "/Resources"));
      else if (qpdf_oh_is_name_and_equals(FQ, subtype, "/Image")) Image(object, dict);
    }
  }
  void Image(qpdf_oh AImage, qpdf_oh ADict) {
    const qpdf_oh space = qpdf_oh_get_key(FQ, ADict, "/ColorSpace");
    const bool rgb = qpdf_oh_is_name_and_equals(FQ, space, "/DeviceRGB");
    if (!rgb && !qpdf_oh_is_name_and_equals(FQ, space, "/DeviceGray")) return;
    if (qpdf_oh_get_int_value_as_int(FQ, qpdf_oh_get_key(FQ, ADict, "/BitsPerComponent")) != 8) return;
    const qpdf_oh mask = qpdf_oh_get_key(FQ, ADict, "/ImageMask");
    if (qpdf_oh_is_bool(FQ, mask) && qpdf_oh_get_bool_value(FQ, mask)) return;
    // A /Decode array remaps the sample values, so the raw samples are not plain colours here.
    if (qpdf_oh_has_key(FQ, ADict, "/Decode")) return;
    const int w = qpdf_oh_get_int_value_as_int(FQ, qpdf_oh_get_key(FQ, ADict, "/Width"));
    const int h = qpdf_oh_get_int_value_as_int(FQ, qpdf_oh_get_key(FQ, ADict, "/Height"));
    const int components = rgb ? 3 : 1;
    // Keeps the decoded samples within 400,000,000 bytes: 133,333,333 pixels for RGB, 400,000,000
    // for grey. The product is taken in 64 bits, as two int sizes could overflow.
    if (w <= 0 || h <= 0 || qint64(w) * h > 400000000 / components) return;
    unsigned char* data = nullptr;
    size_t length = 0;
    QPDF_BOOL filtered = QPDF_FALSE;
    if (qpdf_oh_get_stream_data(FQ, AImage, qpdf_dl_all, &filtered, &data, &length) & QPDF_ERRORS) {
      free(data);
      return;  // a stream qpdf cannot decode stays as it is
    }
    const auto release = qScopeGuard([&] { free(data); });
    // Unfiltered data is still encoded and cannot be read as pixels. The length must fit exactly,
    // because QImage trusts the sizes it is given: 100 x 50 in RGB needs 15000 bytes.
    if (!filtered || length != size_t(w) * size_t(h) * size_t(components)) return;
    // QImage uses the buffer without copying, so the guard above must outlive it. The row length
    // is passed because PDF rows are packed while QImage would assume rows aligned to 4 bytes: 101
    // RGB pixels take 303 bytes, not 304.
    const QImage image(data, w, h, qsizetype(w) * components, rgb ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
    QByteArray jpeg;
    {
      QBuffer buffer(&jpeg);
      buffer.open(QIODevice::WriteOnly);
      QImageWriter writer(&buffer, "JPEG");
      writer.setQuality(FQuality);
      if (!writer.write(image))
        throw EQuarloError::CreateResFmt(31077, {writer.errorString()});  // "The PDF image could not be compressed: %s"
    }
    // The dictionary keeps its size and colour space, so the JPEG must have the same dimensions
    // and channels. The decode parameters become null, since those of the former filter no longer
    // apply.
    qpdf_oh_replace_stream_data(FQ, AImage, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                                size_t(jpeg.size()), qpdf_oh_new_name(FQ, "/DCTDecode"), qpdf_oh_new_null(FQ));
  }

  qpdf_data FQ;
  int FQuality;
  QSet<int> FSeen;
};

}  // namespace

// Drawing a QPicture enlarges it by the device's resolution over the picture's; the scale set here
// cancels that, so a picture unit stays one unit of the caller's coordinates. A 96 dpi picture on
// a 1200 dpi device is scaled by 0.08 against a growth of 12.5. AAt is applied first and so is not
// scaled.
void PlayPicture(QPainter& APainter, const QPicture& APicture, QPointF AAt) {
  const QPaintDevice* device = APainter.device();
  APainter.save();
  APainter.translate(AAt);
  if (device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0)
    APainter.scale(qreal(APicture.logicalDpiX()) / device->logicalDpiX(),
                   qreal(APicture.logicalDpiY()) / device->logicalDpiY());
  APainter.drawPicture(0, 0, APicture);
  APainter.restore();
}

void SetPDFOwnerPassword(const QString& APassword) { OwnerPassword() = APassword; }

QByteArray FinishPDFDocument(const QByteArray& APdf, const QString& AAuthor, bool AEncrypt,
                             const QString& AUserPassword, const QString& AOwnerPassword, int AJPEGQuality) {
  TQPDF pdf;
  qpdf_data q = pdf.Q();
  qpdf_read_memory(q, "PDF document", APdf.constData(), static_cast<unsigned long long>(APdf.size()), nullptr);
  pdf.Check("read");
  if (AJPEGQuality > 0) {
    // A quality above 100 counts as 100; zero or less skips the pass and leaves the images alone.
    TImageQuality(q, std::min(AJPEGQuality, 100)).Run();
    pdf.Check("images");
  }
  if (!AAuthor.isEmpty()) {
    const qpdf_oh trailer = qpdf_get_trailer(q);
    qpdf_oh info = qpdf_oh_get_key(q, trailer, "/Info");
    if (!qpdf_oh_is_dictionary(q, info)) {
      // The PDF format wants /Info as an indirect object, so a new dictionary is registered before
      // the trailer refers to it.
      info = qpdf_make_indirect_object(q, qpdf_oh_new_dictionary(q));
      qpdf_oh_replace_key(q, trailer, "/Info", info);
    }
    qpdf_oh_replace_key(q, info, "/Author", qpdf_oh_new_unicode_string(q, AAuthor.toUtf8().constData()));
    pdf.Check("author");
  }
  // The changes to objects come before this, and the encryption parameters must be set between
  // this call and qpdf_write.
  qpdf_init_write_memory(q);
  pdf.Check("write");
  if (AEncrypt) {
    const QByteArray user = AUserPassword.toUtf8();
    // Without an owner password a random one is used and not kept, so that an empty password does
    // not open the file as its owner.
    const QByteArray owner = (AOwnerPassword.isEmpty() ? RandomPassword() : AOwnerPassword).toUtf8();
    // Every permission is granted: the encryption governs opening the file, not printing, copying
    // or editing it afterwards.
    qpdf_set_r6_encryption_parameters2(q, user.constData(), owner.constData(), QPDF_TRUE, QPDF_TRUE, QPDF_TRUE,
                                       QPDF_TRUE, QPDF_TRUE, QPDF_TRUE, qpdf_r3p_full, QPDF_TRUE);
  }
  qpdf_write(q);
  pdf.Check("write");
  // The buffer belongs to the qpdf handle and goes with it on return, hence the copy.
  return QByteArray(reinterpret_cast<const char*>(qpdf_get_buffer(q)), qsizetype(qpdf_get_buffer_length(q)));
}

QString TGClass_PDF_Settings::GetUserClassName() { return ResStr(QX_PDFSettings); }

bool TGClass_PDF_Settings::LoadFromUser() {
  bool loaded = false;
  try {
    loaded = LoadFromUserRegistry(*this, QString::fromLatin1(PDFSettingsSection), QString::fromLatin1(PDFSettingsValue));
  } catch (...) {
    return false;  // the defaults stay
  }
  // A sealed password opens with the user's key; a clear one written earlier is read as it
  // stands; one that does not open is dropped (never used wrong).
  QString clear;
  UnsealUserSecret(EncryptionPassword(), kPDFPasswordContext, clear);
  SetEncryptionPassword(clear);
  return loaded;
}

void TGClass_PDF_Settings::SaveToUser() {
  // The password goes to the store sealed for the user; the object keeps it clear.
  const QString clear = EncryptionPassword();
  SetEncryptionPassword(SealUserSecret(clear, kPDFPasswordContext));
  // Puts the clear password back even when saving throws. Sealing comes earlier, so a failure
  // there leaves the object unchanged.
  const auto back = qScopeGuard([&] { SetEncryptionPassword(clear); });
  SaveToUserRegistry(*this, QString::fromLatin1(PDFSettingsSection), QString::fromLatin1(PDFSettingsValue));
}

// ---------------------------------------------------------------------------------------

TQuarloSynPDFDocument::TQuarloSynPDFDocument() : FBuffer(&FBytes) {}

// The painter must end while its writer and buffer still exist, and members are destroyed only
// after this body.
TQuarloSynPDFDocument::~TQuarloSynPDFDocument() {
  if (FPainter && FPainter->isActive()) FPainter->end();
}

// The result of loading is not needed: without stored settings the defaults are copied. The
// password is taken over only when encryption is on.
void TQuarloSynPDFDocument::AssignUserPDFSettings() {
  TQuarloPtr<TGClass_PDF_Settings> settings = TGClass_PDF_Settings::CreateRoot();
  settings->LoadFromUser();
  Author = settings->Author();
  Quality = settings->Quality();
  UseEncryption = settings->UseEncryption();
  UserPassword = UseEncryption ? settings->EncryptionPassword() : QString();
  AsImage = settings->AsImage();
}

// For 297 x 210 mm the size is given as 210 x 297 and Landscape turns it back; passing it as it
// came would turn it the wrong way. ExactMatch keeps odd sizes from snapping to a nearby standard
// one.
QPageLayout TQuarloSynPDFDocument::Layout() const {
  const qreal w = FPageSizeMM.width(), h = FPageSizeMM.height();
  // The page size is given upright; the orientation turns it.
  const QPageSize size(QSizeF(qMin(w, h), qMax(w, h)), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
  return QPageLayout(size, FOrientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Before the document is open this only stores the size, which BeginDoc then applies. A square
// page counts as portrait, and sizes below 1 mm become 1.
void TQuarloSynPDFDocument::SetupPage(qint32 AWidth, qint32 AHeight) {
  FOrientation = AHeight < AWidth ? QPageLayout::Landscape : QPageLayout::Portrait;
  FPageSizeMM = QSizeF(qMax(AWidth, 1), qMax(AHeight, 1));
  if (!FWriter) return;
  FWriter->setPageLayout(Layout());
  // A page break comes only after something was drawn, so repeated calls add no blank pages. The
  // layout is set first because newPage starts the page with it.
  if (FIsOpen && FPageUsed) {
    FWriter->newPage();
    FPageUsed = false;
  }
}

// Discards the bytes of the previous document. As drawing calls this whenever no document is open,
// drawing after EndDoc starts afresh, and the earlier result must be exported before that.
void TQuarloSynPDFDocument::BeginDoc() {
  FBytes.clear();
  FBuffer.close();
  FBuffer.open(QIODevice::WriteOnly);
  FWriter = std::make_unique<QPdfWriter>(&FBuffer);
  FWriter->setCreator(QStringLiteral("Quarlo"));
  FWriter->setTitle(QString());
  FWriter->setPageLayout(Layout());
  FPainter = std::make_unique<QPainter>();
  if (!FPainter->begin(FWriter.get()))
    throw EQuarloError::CreateRes(31078);  // "The PDF document could not be started."
  FIsOpen = true;
  FPageUsed = false;
}

// The order matters: ending the painter completes the PDF in the buffer, so writer and buffer must
// last until then. A second call does nothing more.
void TQuarloSynPDFDocument::EndDoc() {
  FIsOpen = false;
  if (FPainter && FPainter->isActive()) FPainter->end();
  FPainter.reset();
  FWriter.reset();
  FBuffer.close();
}

// Needs an open document, as the writer supplies the resolution. At 1200 dpi a millimetre is about
// 47.24 units, so 210 mm become about 9921.
QRectF TQuarloSynPDFDocument::ToDevice(const QRectF& AMillimetres) const {
  const qreal f = FWriter->resolution() / 25.4;
  return QRectF(AMillimetres.left() * f, AMillimetres.top() * f, AMillimetres.width() * f, AMillimetres.height() * f);
}

void TQuarloSynPDFDocument::DrawMeta(const QRectF& AMillimetres, const QPicture& AMeta) {
  if (!FIsOpen) BeginDoc();
  const QRectF target = ToDevice(AMillimetres);
  const QRect bounds = AMeta.boundingRect();
  // Set before the test for an empty picture, so an empty one still takes up a page.
  FPageUsed = true;
  if (bounds.width() <= 0 || bounds.height() <= 0) return;
  FPainter->save();
  FPainter->setClipRect(target);
  // Together these steps map the picture's bounds onto the target, each axis stretched on its own.
  // With bounds 500 wide and a target of 1000, a point 100 from the left of the bounds lands 200
  // from the target's left.
  FPainter->translate(target.topLeft());
  FPainter->scale(target.width() / bounds.width(), target.height() / bounds.height());
  FPainter->translate(-bounds.topLeft());
  PlayPicture(*FPainter, AMeta);
  FPainter->restore();
}

void TQuarloSynPDFDocument::DrawImage(const QRectF& AMillimetres, const QImage& AImage) {
  if (!FIsOpen) BeginDoc();
  FPageUsed = true;
  FPainter->drawImage(ToDevice(AMillimetres), AImage);
}

// The limits are A4 in the orientation last given to SetupPage. A 297 x 420 portrait page without
// a picture stays vector, while a 420 x 297 landscape page is rasterised with or without one.
bool TQuarloSynPDFDocument::RasterisesPage(qint32 AWidthMM, qint32 AHeightMM, bool AHasPicture) const {
  if (AsImage) return true;
  if (FOrientation == QPageLayout::Portrait) return AHasPicture && (AWidthMM > 210 || AHeightMM > 297);
  return AWidthMM > 297 || AHeightMM > 210;
}

void TQuarloSynPDFDocument::OutputMeta(QPoint APaperSizeMM, const QPicture& AMeta, bool AHasPicture) {
  const qint32 w = APaperSizeMM.x(), h = APaperSizeMM.y();
  const QRectF page(0, 0, w, h);
  if (!RasterisesPage(w, h, AHasPicture)) {
    DrawMeta(page, AMeta);
    return;
  }
  int pw = qMax(1, qRound(w * RasterDPI / 25.4));
  int ph = qMax(1, qRound(h * RasterDPI / 25.4));
  QImage image(pw, ph, QImage::Format_RGB32);
  if (image.isNull()) {  // no memory for it: once more at half the resolution
    pw = qMax(1, pw / 2);
    ph = qMax(1, ph / 2);
    image = QImage(pw, ph, QImage::Format_RGB32);
    if (image.isNull())
      throw EQuarloError::CreateRes(31079);  // "The page image ... could not be created."
  }
  // A new QImage holds undefined pixels, and parts the picture does not cover must come out as
  // paper.
  image.fill(Qt::white);
  {
    // The inner block ends this painter before the image is drawn into the PDF. The image is
    // stretched to the page in millimetres, so the half resolution changes sharpness, not size.
    QPainter p(&image);
    const QRect bounds = AMeta.boundingRect();
    if (bounds.width() > 0 && bounds.height() > 0) {
      p.scale(qreal(pw) / bounds.width(), qreal(ph) / bounds.height());
      p.translate(-bounds.topLeft());
      PlayPicture(p, AMeta);
    }
  }
  DrawImage(page, image);
}

void TQuarloSynPDFDocument::CheckExportable() const {
  if (FIsOpen) throw EQuarloError::CreateRes(31080);  // "The PDF document is still open."
}

// FBytes itself is not altered, so a document can be exported again with other settings. With
// nothing to apply, the bytes go out as Qt wrote them.
QByteArray TQuarloSynPDFDocument::Finished() const {
  CheckExportable();
  if (Author.isEmpty() && !UseEncryption && Quality == 0) return FBytes;
  return FinishPDFDocument(FBytes, Author, UseEncryption, UserPassword, OwnerPassword(), Quality);
}

QByteArray TQuarloSynPDFDocument::ExportPDFBytes() { return Finished(); }

// The document is finished before the writing starts, so an error in finishing it leaves the
// target file untouched.
void TQuarloSynPDFDocument::ExportPDF(const QString& AFileName) { WriteWholeFile(AFileName, Finished()); }
