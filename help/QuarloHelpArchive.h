#pragma once
// The help archive held in memory: a zip archive read whole into a byte array and opened for
// reading, from which single documents are taken by their entry name. The archive is
// checked when it is opened: an entry whose name holds a ".." part, starts at a root ("/",
// "\", a drive letter) or is a link, and an archive whose entries together announce more
// than HelpArchiveMaxUnpacked bytes, make the whole archive refused. Reading an entry never
// gives more bytes than its header announced nor more than HelpDocumentMaxSize.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

struct zip;

// The largest help archive taken (file or download) and what it may unpack to.
inline constexpr qint64 HelpArchiveMaxSize = qint64(256) * 1024 * 1024;
inline constexpr qint64 HelpArchiveMaxUnpacked = qint64(1024) * 1024 * 1024;
// The largest single help document.
inline constexpr qint64 HelpDocumentMaxSize = qint64(32) * 1024 * 1024;

class TQuarloHelpArchive {
 public:
  TQuarloHelpArchive() = default;
  ~TQuarloHelpArchive();
  TQuarloHelpArchive(const TQuarloHelpArchive&) = delete;
  TQuarloHelpArchive& operator=(const TQuarloHelpArchive&) = delete;

  // Opens the archive over Content (kept by the archive). Raises EQuarloError for a damaged
  // archive or a refused entry; the archive is then closed.
  void Open(const QByteArray& Content);
  void Close();
  bool IsOpen() const { return FZip != nullptr; }
  // The bytes of the entry (names compared exactly, "/" as separator); EQuarloError when
  // there is none or it cannot be read.
  QByteArray Read(const QString& EntryName) const;
  bool Contains(const QString& EntryName) const;

 private:
  QByteArray FContent;
  zip* FZip = nullptr;
};
