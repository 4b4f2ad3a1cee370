/*
 * Fetches an archive and its checksum, verifies one against the other and replaces the conversion
 * file in a target folder. DownloadConversionFile builds the address with ConversionArchiveURL,
 * obtains both byte arrays through the same fetch function and passes them to
 * InstallConversionArchive. The digest is compared before anything is written and the rename comes
 * last, so an earlier failure leaves an installed conversion file as it was.
 */
#include "exchange/import/TG_ConversionDownload.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <filesystem>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Zip.h"
#include "config/Quarlo_HTTPHelper.h"
#include "dictionaries/TG_GUnitSystem.h"

namespace {
constexpr quint16 QX_ConversionServerNotHttps = 20271;  // The conversion file is only taken over https: %s
constexpr quint16 QX_ConversionDigestDiffers = 20272;   // The downloaded %s does not match its published SHA-256.
constexpr quint16 QX_ConversionArchiveEntries = 20273;  // The archive %s must hold only the file %s.
constexpr qint64 kMaxArchiveSize = qint64(32) * 1024 * 1024;
const QString kArchiveName = QStringLiteral("ABDBSEP3.ZIP");
}  // namespace

QString ConversionArchiveURL(const QString& AServerBase) {
  QString base = AServerBase.isEmpty() ? UnitFileServer() : AServerBase;
  while (base.endsWith(u'/')) base.chop(1);
  const QUrl url(base);
  if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty())
    throw EQuarloError::CreateResFmt(QX_ConversionServerNotHttps, {base});
  return base + QStringLiteral("/objecttypes/Convert/") + kArchiveName;
}

void InstallConversionArchive(const QByteArray& AArchive, const QString& APublishedSha256, const QString& AFolder) {
  // Trimming comes first, because leading white space would make section 0 empty. A text of the
  // form "ab12 NAME" yields "ab12".
  const QString published = APublishedSha256.trimmed().section(QRegularExpression(QStringLiteral("\\s")), 0, 0);
  const QByteArray digest = QCryptographicHash::hash(AArchive, QCryptographicHash::Sha256).toHex();
  if (published.isEmpty() || published.compare(QString::fromLatin1(digest), Qt::CaseInsensitive) != 0)
    throw EQuarloError::CreateResFmt(QX_ConversionDigestDiffers, {kArchiveName});
  QDir().mkpath(AFolder);
  // A private folder inside the target, so that the rename stays on one file system.
  QTemporaryDir staging(QDir(AFolder).filePath(QStringLiteral(".conversion-XXXXXX")));
  if (!staging.isValid()) throw EQuarloError::CreateResFmt(QX_ZipUnableToWrite, {AFolder, staging.errorString()});
  UnzipStreamToFolder(AArchive, staging.path(), 0);
  QStringList found;
  // Hidden and system entries and subfolders are listed too, so each one counts: the wanted file
  // inside a folder gives two entries and is refused.
  QDirIterator it(staging.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) found << QDir(staging.path()).relativeFilePath(it.next());
  // isFile follows a symbolic link, hence the separate isSymLink test. The letter case of the name
  // is ignored here; the rename below gives the file the spelling of kConversionFileName.
  if (found.size() != 1 || found.first().compare(kConversionFileName, Qt::CaseInsensitive) != 0 ||
      !QFileInfo(staging.filePath(found.first())).isFile() || QFileInfo(staging.filePath(found.first())).isSymLink())
    throw EQuarloError::CreateResFmt(QX_ConversionArchiveEntries, {kArchiveName, kConversionFileName});
  std::error_code error;
  // std::filesystem::rename replaces an existing file, which QFile::rename does not, and with an
  // error_code it reports a failure without throwing.
  std::filesystem::rename(QFile::encodeName(staging.filePath(found.first())).toStdString(),
                          QFile::encodeName(QDir(AFolder).filePath(kConversionFileName)).toStdString(), error);
  if (error)
    throw EQuarloError::CreateResFmt(QX_ZipUnableToWrite,
                                     {QDir(AFolder).filePath(kConversionFileName), QString::fromStdString(error.message())});
}

void DownloadConversionFile(const QString& AServerBase, const QString& AFolder, const TConversionGet& AGet) {
  const QString url = ConversionArchiveURL(AServerBase);
  TConversionGet get = AGet;
  if (!get)
    get = [](const QString& AURL, QByteArray& ABody) {
      TQuarloHTTPHelper http;
      http.SetMaxDownloadSize(kMaxArchiveSize);
      return http.GetBytes(AURL, ABody);
    };
  QByteArray archive, digest;
  if (!get(url, archive) || !get(url + QStringLiteral(".sha256"), digest))
    throw EQuarloError::CreateResFmt(QX_ConversionDigestDiffers, {kArchiveName});
  // A SHA-256 in hexadecimal takes 64 characters, so 256 bytes leave room for the first word
  // however long the fetched text is.
  InstallConversionArchive(archive, QString::fromLatin1(digest.left(256)), AFolder);
}
