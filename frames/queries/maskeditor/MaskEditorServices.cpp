/*
 * Connects the mask editor to the desktop, the file system, hunspell and the datum transformation.
 * Media names go both ways: ResolveMediaFile turns a stored name into an existing file, and
 * MediaNameForFile turns a chosen path into the name to store. FindMisspelledWords cuts a text
 * into words and asks whatever speller it is handed, while THunspellSpeller converts each word to
 * the dictionary's encoding before the library sees it. The editor's current speller is one
 * file-wide pointer that is set and read through plain functions and starts as null.
 */
#include "frames/queries/maskeditor/MaskEditorServices.h"

#include <hunspell/hunspell.h>

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QUrl>
#include <cmath>

#include "graphics/pages/GaussKrueger.h"

namespace {

class TSystemMediaOpener final : public IMaskEditorMediaOpener {
 public:
  void OpenLocalFile(const QString& AFilePath) override { QDesktopServices::openUrl(QUrl::fromLocalFile(AFilePath)); }
};

bool HasUrlScheme(const QString& AName) {
  // "x:" alone is a drive letter of another system, not a scheme; two letters and more are.
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  return scheme.match(AName).hasMatch();
}

}  // namespace

IMaskEditorMediaOpener& SystemMediaOpener() {
  static TSystemMediaOpener opener;
  return opener;
}

QString ResolveMediaFile(const QString& ARoot, const QString& AName, TMediaRefusal* AError) {
  auto refuse = [&](TMediaRefusal AIdent) {
    if (AError) *AError = AIdent;
    return QString();
  };
  // The reason is reset before the first check, so after a success the caller reads mediaref_None
  // and not the result of an earlier call.
  if (AError) *AError = mediaref_None;
  // Names stored on another system part their folders with "\".
  const QString name = QString(AName.trimmed()).replace(u'\\', u'/');
  if (name.isEmpty()) return refuse(mediaref_Empty);
  if (HasUrlScheme(name)) return refuse(mediaref_Scheme);
  // The name names the file itself (as the user picked it, anywhere); else it is taken after
  // the root folder, joined with a delimiter or, as stored by older versions, directly.
  QStringList candidates;
  if (QDir::isAbsolutePath(name)) candidates << name;
  const QString root = QString(ARoot.trimmed()).replace(u'\\', u'/');
  // Order matters, as the first existing file wins. With root "/data/img" and name "a.jpg" the
  // candidates are "/data/img/a.jpg" and then "/data/imga.jpg"; the second form finds files when
  // the stored root ends in the start of a file name.
  if (!root.isEmpty() && !QDir::isAbsolutePath(name)) candidates << QDir(root).filePath(name) << root + name;
  if (candidates.isEmpty()) return refuse(mediaref_NoRoot);
  for (const QString& candidate : candidates) {
    const QFileInfo file(candidate);
    if (file.isFile()) return file.canonicalFilePath();
  }
  return refuse(mediaref_NoFile);
}

QString MediaNameForFile(const QString& ARoot, const QString& AFilePath) {
  QString root = QDir::fromNativeSeparators(ARoot);
  const QString path = QDir::fromNativeSeparators(AFilePath);
  if (root.isEmpty()) return path;
  // The closing slash keeps a sibling folder from matching: root "/data/img" must not claim
  // "/data/img2/a.jpg". It also makes mid() drop the delimiter, so "/data/img/a.jpg" is stored as
  // "a.jpg".
  if (!root.endsWith(u'/')) root += u'/';
  if (path.startsWith(root, Qt::CaseInsensitive)) return path.mid(root.size());
  return path;
}

// --- hunspell -------------------------------------------------------------------------------

namespace {

class THunspellSpeller final : public IQuarloWordSpeller {
 public:
  // Takes over the handle, which the destructor gives back to hunspell. The handle must not be
  // null, because the encoding is read from it at once.
  THunspellSpeller(Hunhandle* AHandle) : FHandle(AHandle) {
    const char* encoding = Hunspell_get_dic_encoding(FHandle);
    FEncoding = QString::fromLatin1(encoding ? encoding : "UTF-8");
  }
  ~THunspellSpeller() override { Hunspell_destroy(FHandle); }
  bool IsCorrect(const QString& AWord) override {
    const QByteArray word = Encode(AWord);
    // Encode returns nothing for a word the dictionary's encoding can't express; such a word
    // counts as correct and gets no mark.
    if (word.isEmpty()) return true;
    return Hunspell_spell(FHandle, word.constData()) != 0;
  }
  QStringList Suggestions(const QString& AWord) override {
    QStringList out;
    const QByteArray word = Encode(AWord);
    if (word.isEmpty()) return out;
    char** list = nullptr;
    const int n = Hunspell_suggest(FHandle, &list, word.constData());
    for (int i = 0; i < n; ++i) out << Decode(list[i]);
    // The list was allocated by hunspell and has to be released by it, with the same count, after
    // the entries have been copied into QStrings.
    if (list) Hunspell_free_list(FHandle, &list, n);
    return out;
  }

 private:
  QByteArray Encode(const QString& S) const {
    QStringEncoder encoder(FEncoding.toLatin1().constData());
    // Encode and Decode both fall back to UTF-8 when Qt doesn't know the encoding's name, so the
    // two directions stay matched.
    if (!encoder.isValid()) return S.toUtf8();
    QByteArray out = encoder.encode(S);
    return encoder.hasError() ? QByteArray() : out;
  }
  QString Decode(const char* S) const {
    QStringDecoder decoder(FEncoding.toLatin1().constData());
    if (!decoder.isValid()) return QString::fromUtf8(S);
    return decoder.decode(QByteArray(S));
  }
  Hunhandle* FHandle;
  QString FEncoding;
};

// Borrowed, not owned: whoever sets a speller keeps it alive as long as it is set here, and passes
// nullptr before destroying it.
IQuarloWordSpeller* GWordSpeller = nullptr;

}  // namespace

std::unique_ptr<IQuarloWordSpeller> CreateHunspellSpeller(const QString& ALanguage, const QString& AFolder) {
  // The language is a plain name ("de_DE"): no path of the caller's reaches the library.
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z]{2,3}(_[A-Za-z]{2})?$"));
  if (!plain.match(ALanguage).hasMatch()) return nullptr;
  const QDir folder(AFolder);
  const QString aff = folder.filePath(ALanguage + QStringLiteral(".aff"));
  const QString dic = folder.filePath(ALanguage + QStringLiteral(".dic"));
  if (!QFileInfo(aff).isFile() || !QFileInfo(dic).isFile()) return nullptr;
  Hunhandle* handle = Hunspell_create(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
  if (!handle) return nullptr;
  return std::make_unique<THunspellSpeller>(handle);
}

QList<TMisspelledWord> FindMisspelledWords(IQuarloWordSpeller& ASpeller, const QString& AText) {
  QList<TMisspelledWord> out;
  int i = 0;
  const int n = int(AText.size());
  // Each pass either skips one separator or consumes a whole run of letters. "Ab 12cd" gives the
  // words at 0 and 5, both of length 2. Positions count UTF-16 units, as QString does.
  while (i < n) {
    if (!AText[i].isLetter()) {
      ++i;
      continue;
    }
    const int start = i;
    while (i < n && AText[i].isLetter()) ++i;
    const QString word = AText.mid(start, i - start);
    if (!ASpeller.IsCorrect(word)) out.append({start, i - start});
  }
  return out;
}

IQuarloWordSpeller* MaskEditorWordSpeller() { return GWordSpeller; }
void SetMaskEditorWordSpeller(IQuarloWordSpeller* ASpeller) { GWordSpeller = ASpeller; }

// --- strips -----------------------------------------------------------------------------------

void GaussKruegerStripTransform(int ADirection, int ASourceWidth, int ATargetWidth, double X, double Y, double& X2,
                                double& Y2) {
  TransformDatumKrassowskyBessel(ADirection != 0, ASourceWidth, ATargetWidth, X, Y, X2, Y2);
}
