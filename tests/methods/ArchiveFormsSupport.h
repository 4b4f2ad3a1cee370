#pragma once
// What the tests of the archive forms (data types and object types) share: a message and
// file-dialog double that records every message and answers the file dialogs with the
// prepared name, a file writer, a temporary folder of a test's own, and the entries of an archive as unzip lists them.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"

class TArchiveDialogs : public TNoDialogs {
 public:
  TArchiveDialogs() { SetQuarloDialogs(this); }
  ~TArchiveDialogs() override { SetQuarloDialogs(nullptr); }
  int MessageDlg(const TMessageDlgRequest& request) override {
    Asked << request.Text.simplified();
    return request.DefaultResult();
  }
  bool SaveFileName(TFileDialogRequest& request) override { return Answer(request); }
  bool OpenFileName(TFileDialogRequest& request) override { return Answer(request); }
  void OpenUrl(const QUrl& url) override { Opened << url.toString(); }
  bool Answer(TFileDialogRequest& request) {
    if (OnFileDialog) OnFileDialog();
    if (FileName.isEmpty()) return false;
    request.FileName = FileName;
    return true;
  }
  QStringList Asked;
  QString FileName;  // empty: the dialog is cancelled
  std::function<void()> OnFileDialog;  // runs as a file dialog opens; a test raises in it
  QStringList Opened;  // the addresses handed to the desktop, none opened
};

// While it lives, the system's temporary folder is one of this test run's own: the same test
// under other locales runs beside it and leaves working copies of its own.
class TOwnTempFolder {
 public:
  TOwnTempFolder() : FOld(qgetenv("TMPDIR")) { qputenv("TMPDIR", QFile::encodeName(FDir.path())); }
  ~TOwnTempFolder() { FOld.isNull() ? void(qunsetenv("TMPDIR")) : void(qputenv("TMPDIR", FOld)); }
  TOwnTempFolder(const TOwnTempFolder&) = delete;
  TOwnTempFolder& operator=(const TOwnTempFolder&) = delete;
  bool IsValid() const { return FDir.isValid() && GetTempDir() == IncludeTrailingPathDelimiter(FDir.path()); }

 private:
  QTemporaryDir FDir;
  QByteArray FOld;
};

inline void WriteTestFile(const QString& APath, const QByteArray& ABytes) {
  QDir().mkpath(ExtractFilePath(APath));
  QFile f(APath);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(ABytes);
}

// The entry names of the archive, sorted, as "unzip -Z1" lists them.
inline QStringList ArchiveEntries(const QString& AArchive) {
  QProcess unzip;
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), AArchive});
  if (!unzip.waitForFinished(30000)) return {QStringLiteral("<unzip hung>")};
  QStringList out = QString::fromUtf8(unzip.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  out.sort();
  return out;
}
