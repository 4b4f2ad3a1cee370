#include "base/Quarlo.Scramble.h"

#include <QRandomGenerator>

#include "base/EXT_EXC.h"
#include "base/Quarlo.CodePages.h"

namespace {

// Place 0 is the filler, which pads passwords; then printable ASCII and a few letters and
// signs of the system code page.
const QString kAlphabet = QChar(0x0001) +
                          QStringLiteral(" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                         "[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~") +
                          QStringLiteral(u"\u00E4\u00F6\u00FC\u00C4\u00D6\u00DC\u00DF\u00A7\u00B0\u20AC\u00B5");
const QChar kFiller(0x0001);

const QString kPairTable = QStringLiteral(
    "6M4GE8I3IX7CAQCB5QGC9Q3N0BKBDNHZJTT1TKCD5347FLUHIZL9WWBXRQG0RNGMM1Z458J7"
    "8DIG2F3E9ZMPDF1E0YN1RX896XF266R2O3QIENXK40VBGGSL9V60BOBYTPPW82J6FIKZQ0LZ"
    "T80S8V967W289UGFMRLAB8X9Z59TAEX7LNFM813ALDME9J5Z3B2DHHZNDJWOJK34649YCN");

constexpr int kPasswordLength = 40;
constexpr quint32 kHexMultiplier = 40503;
constexpr quint32 kHexAddend = 17011;

// Two letters give the offset.
int OffsetOf(QChar a, QChar b) {
  return ScrambleWrapIndex((int(a.unicode()) - 'A') * 7 + (int(b.unicode()) - 'A') * 3);
}

}  // namespace

QStringView ScrambleAlphabet() { return kAlphabet; }

QStringView ScramblePairTable() { return kPairTable; }

QString ScramblePairAt(QStringView table, int index) { return table.mid(qsizetype(index) * 2, 2).toString(); }

int ScrambleWrapIndex(int index) {
  const int n = int(kAlphabet.size());
  return ((index % n) + n) % n;
}

QString ScrambleEncodeChars(QChar c, int offset) {
  const qsizetype place = kAlphabet.indexOf(c);
  if (place < 0) RaiseInternalError("SCR01");
  return ScramblePairAt(kPairTable, ScrambleWrapIndex(int(place) + offset));
}

QChar ScrambleDecodeChars(QStringView pair, int offset) {
  int place = -1;
  for (int i = 0; i < int(kAlphabet.size()); ++i) {
    if (QStringView(kPairTable).mid(qsizetype(i) * 2, 2) == pair) {
      place = i;
      break;
    }
  }
  return kAlphabet[ScrambleWrapIndex(place - offset)];
}

QString ScrambleText(const QString& text) {
  QString out;
  out.reserve(text.size() * 4);
  QRandomGenerator* rnd = QRandomGenerator::global();
  for (QChar c : text) {
    const QChar a(char16_t('A' + rnd->bounded(26)));
    const QChar b(char16_t('A' + rnd->bounded(26)));
    out += a;
    out += b;
    out += ScrambleEncodeChars(c, OffsetOf(a, b));
  }
  return out;
}

QString UnscrambleText(const QString& scrambled) {
  QString out;
  for (qsizetype i = 0; i + 4 <= scrambled.size(); i += 4) {
    out += ScrambleDecodeChars(QStringView(scrambled).mid(i + 2, 2), OffsetOf(scrambled[i], scrambled[i + 1]));
  }
  return out;
}

QString EncodeStoredPassword(const QString& password) {
  if (password.isEmpty()) return QString();
  QString padded = password;
  while (padded.size() < kPasswordLength) padded += kFiller;
  return ScrambleText(padded);
}

QString DecodeStoredPassword(const QString& scrambled) {
  if (scrambled.isEmpty()) return QString();
  QString text = UnscrambleText(scrambled);
  while (text.endsWith(kFiller)) text.chop(1);
  return text;
}

QString ScrambleToHex(const QString& text, qint32 key) {
  // The bytes of the system code page; a character it lacks becomes "?".
  const QByteArray bytes = UnicodeToAnsiCodePage(text, SystemCodePage());
  quint32 running = quint32(key);
  QString out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const quint8 o = quint8(quint8(c) ^ quint8(running >> 8));
    running = (o + running) * kHexMultiplier + kHexAddend;
    out += QString::number(o, 16).toUpper().rightJustified(2, QLatin1Char('0'));
  }
  return out;
}
