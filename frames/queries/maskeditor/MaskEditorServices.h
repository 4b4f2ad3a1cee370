#pragma once
// What the input mask editor asks of the world outside the record: the opener of media files,
// the resolution of a media file name below its root folder, the word speller of free texts,
// and the change of Gauss-Krueger coordinates between strip widths.

#include <QString>
#include <QStringList>
#include <memory>

// Opens one local file for the user (the system's viewer); tests record the path.
class IMaskEditorMediaOpener {
 public:
  virtual ~IMaskEditorMediaOpener() = default;
  virtual void OpenLocalFile(const QString& AFilePath) = 0;
};
// The system's opener: the desktop's handler of the file.
IMaskEditorMediaOpener& SystemMediaOpener();

// Why a media name opens nothing.
enum TMediaRefusal : quint8 {
  mediaref_None, mediaref_Empty, mediaref_Scheme, mediaref_NoRoot, mediaref_NoFile
};
// The file a media field names: an absolute name is the file itself, wherever it lies; a
// relative one is taken after the root folder ARoot (joined with a delimiter, else directly).
// Empty, with the reason in AError, when the name is empty, carries a URL scheme, is relative
// without a root, or names no existing regular file. Symbolic links are followed.
QString ResolveMediaFile(const QString& ARoot, const QString& AName, TMediaRefusal* AError = nullptr);
// The name a chosen file is stored under: relative to the root folder when it lies below it
// (compared without case), else the full path.
QString MediaNameForFile(const QString& ARoot, const QString& AFilePath);

// A speller of single words.
class IQuarloWordSpeller {
 public:
  virtual ~IQuarloWordSpeller() = default;
  virtual bool IsCorrect(const QString& AWord) = 0;
  virtual QStringList Suggestions(const QString& AWord) = 0;
};
// The hunspell speller of a language ("de_DE", "en_US") from the system's dictionaries;
// nullptr when the dictionary is not installed.
std::unique_ptr<IQuarloWordSpeller> CreateHunspellSpeller(const QString& ALanguage,
                                                           const QString& AFolder = QStringLiteral("/usr/share/hunspell"));
// The positions (characters before) and lengths of the words of AText that the speller
// refuses; a word is a run of letters (digits and other characters separate words).
struct TMisspelledWord {
  int Position;
  int Length;
};
QList<TMisspelledWord> FindMisspelledWords(IQuarloWordSpeller& ASpeller, const QString& AText);
// The speller the editor marks free texts with; none at start (nullptr: no word marks).
IQuarloWordSpeller* MaskEditorWordSpeller();
void SetMaskEditorWordSpeller(IQuarloWordSpeller* ASpeller);

// Gauss-Krueger coordinates (easting X with the strip number in front, northing Y) from one
// ellipsoid to the other: direction 0 from the Krassowsky ellipsoid to the Bessel ellipsoid,
// any other direction back; from strips of ASourceWidth degrees (3 or 6) to strips of
// ATargetWidth degrees, each point in the strip of its own longitude.
void GaussKruegerStripTransform(int ADirection, int ASourceWidth, int ATargetWidth, double X, double Y, double& X2,
                                double& Y2);
