#pragma once
// The download of the SEP3 conversion file: "ABDBSEP3.ZIP" of the update server's folder
// "/objecttypes/Convert/", only over https from the configured update server, checked
// against the SHA-256 the server publishes beside it ("ABDBSEP3.ZIP.sha256", the first word
// of that text in hexadecimal), and of its entries only "ABDBSEP3.CNV" is taken: the archive
// is unpacked into a private folder inside the configuration folder (the guarded unpacking:
// no ".." entry, no link, no absolute name) and, when it held exactly that one file, the
// file is renamed into place. Any other archive writes nothing into the configuration folder.

#include <QByteArray>
#include <QString>
#include <functional>

inline const QString kConversionFileName = QStringLiteral("ABDBSEP3.CNV");

// The archive's address on the update server base AServerBase (the shared update server when
// empty); 20271 for a base that is not https.
QString ConversionArchiveURL(const QString& AServerBase);
// Checks and installs the archive into AFolder (see above): 20272 when the digest differs,
// 20273 when the archive holds anything else than the one file, the unpacking's own error
// for a damaged archive or a refused entry. Nothing of AFolder changes on failure.
void InstallConversionArchive(const QByteArray& AArchive, const QString& APublishedSha256, const QString& AFolder);
// Downloads archive and digest from AServerBase and installs the file into AFolder.
// AGet fetches one address (test seam; the HTTP client when empty).
using TConversionGet = std::function<bool(const QString& AURL, QByteArray& ABody)>;
void DownloadConversionFile(const QString& AServerBase, const QString& AFolder, const TConversionGet& AGet = {});
