#pragma once
// The user's PDF settings and the PDF document that graphics, layouts and the print preview
// are exported through.
//
// TGClass_PDF_Settings is kept per user as its XML class form in the settings store
// (section "PDFSettings", value "UserSettings\"). The user password goes there sealed for the
// user (graphics/documents/TG_UserSecret.h: AES-256-GCM under a per-user key in a 0600 file);
// a clear password written by earlier versions is still read. It is never logged.
//
// TQuarloSynPDFDocument writes pages with QPdfWriter into memory; ExportPDF puts the bytes
// in place through the checked file writer (a new file beside the target that replaces it
// only when written whole). A page goes out as vectors (the recorded page replayed) or, by
// the rule of OutputMeta, as one raster image.
//
// Qt's PDF writer sets no author and does not encrypt: the finished bytes go once through
// libqpdf, which writes the author into the document information and, when asked, encrypts
// with AES-256 (user password from the settings, owner password from the installation or
// random per export). Qt's writer takes no JPEG quality: Quality is stored and read but
// not applied.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPicture>
#include <QPoint>
#include <memory>

#include "objectmodel/Quarlo.Declare.h"

class QPainter;

inline constexpr quint16 QX_PDFSettings = 11186;  // "PDF settings"

class TGClass_PDF_Settings : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PDF_Settings, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Author),
                    (Byte, 2, Quality, 80),
                    (Bool, 3, UseEncryption),
                    (String, 4, EncryptionPassword),
                    (Bool, 5, AsImage))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  // The stored settings of the user; false (defaults kept) when there are none or they
  // cannot be read. Never raises.
  bool LoadFromUser();
  void SaveToUser();

 protected:
  TGClass_PDF_Settings() = default;
};

// Plays a recorded page in the painter's current co-ordinates, one picture unit a painter
// unit (QPicture would otherwise scale by the ratio of the devices' resolutions).
void PlayPicture(QPainter& APainter, const QPicture& APicture, QPointF AAt = QPointF());

// The installation's PDF owner password; empty (the default): a random one per export.
void SetPDFOwnerPassword(const QString& APassword);

// With AJPEGQuality above 0 every 8-bit RGB and grey image put in anew as a JPEG (DCT) of
// that quality; the author into the document information and, with AUserPassword set
// (AEncrypt), AES-256 encryption with AOwnerPassword (random when empty). EQuarloError with
// the library's text on failure.
QByteArray FinishPDFDocument(const QByteArray& APdf, const QString& AAuthor, bool AEncrypt,
                             const QString& AUserPassword, const QString& AOwnerPassword, int AJPEGQuality = 0);

inline const char* const PDFSettingsSection = "PDFSettings";
inline const char* const PDFSettingsValue = "UserSettings\\";

class TQuarloSynPDFDocument {
 public:
  TQuarloSynPDFDocument();
  ~TQuarloSynPDFDocument();
  TQuarloSynPDFDocument(const TQuarloSynPDFDocument&) = delete;
  TQuarloSynPDFDocument& operator=(const TQuarloSynPDFDocument&) = delete;

  // Takes over the stored user settings (defaults when there are none).
  void AssignUserPDFSettings();
  // Creator "Quarlo"; starts the first page.
  void BeginDoc();
  // Ends the last page; the bytes are complete afterwards.
  void EndDoc();
  bool IsOpen() const { return FIsOpen; }
  // The page size in millimetres: landscape when AHeight < AWidth, else portrait. The next
  // page of an open document starts here.
  void SetupPage(qint32 AWidth, qint32 AHeight);
  QPageLayout::Orientation Orientation() const { return FOrientation; }
  QSizeF PageSizeMM() const { return FPageSizeMM; }
  // One page: rasterised when RasterisesPage says so, else the recorded page replayed.
  void OutputMeta(QPoint APaperSizeMM, const QPicture& AMeta, bool AHasPicture);
  bool RasterisesPage(qint32 AWidthMM, qint32 AHeightMM, bool AHasPicture) const;
  // The recorded page stretched onto the rectangle (millimetres) of the current page.
  void DrawMeta(const QRectF& AMillimetres, const QPicture& AMeta);
  // An image stretched onto the rectangle (millimetres) of the current page.
  void DrawImage(const QRectF& AMillimetres, const QImage& AImage);
  // The written document (after EndDoc).
  QByteArray Bytes() const { return FBytes; }
  // Writes the finished document to AFileName through the checked file writer.
  void ExportPDF(const QString& AFileName);
  // The finished document (author, encryption) for a stream.
  QByteArray ExportPDFBytes();

  // The settings taken over.
  QString Author;
  // The JPEG quality every 8-bit RGB and grey image of the document is put in with (as
  // DCT); 0 (until the user's settings are taken over) leaves the images as drawn.
  quint8 Quality = 0;
  bool UseEncryption = false;
  QString UserPassword;
  bool AsImage = false;
  // Pixels per inch of the raster path (the image of an A3 page stays near 70 MB).
  int RasterDPI = 300;

 private:
  void CheckExportable() const;
  QByteArray Finished() const;
  QPageLayout Layout() const;
  QRectF ToDevice(const QRectF& AMillimetres) const;
  QByteArray FBytes;
  QBuffer FBuffer;
  std::unique_ptr<QPdfWriter> FWriter;
  std::unique_ptr<QPainter> FPainter;
  QPageLayout::Orientation FOrientation = QPageLayout::Portrait;
  QSizeF FPageSizeMM{210, 297};
  bool FIsOpen = false;
  bool FPageUsed = false;
};
