/*
 * Reads RTF into a TRtfDocument of paragraphs and runs, writes such a document as RTF, and
 * converts it to and from a QTextDocument. The reader goes over the bytes once with a stack of
 * group states: Read separates braces, control words and text, HandleWord changes the top state or
 * the tables, AddChar and AddText gather run text, and EndParagraph stamps the state's paragraph
 * properties on the result. Font and colour numbers are resolved when their word is read, so the
 * tables have to come first in the input. WriteRtf gathers fonts and colours before it writes,
 * since runs refer to them by index.
 */
#include "graphics/primitives/QuarloRtf.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QTextImageFormat>
#include <QUrl>
#include <QHash>
#include <string_view>
#include <unordered_map>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <cmath>
#include <vector>

#include "base/EXT_EXC.h"

namespace {

constexpr quint16 kMsgNotRtf = 30230;
constexpr quint16 kMsgTooDeep = 30231;

// Code page 1252: 0x80..0x9F differ from Latin-1 (0 = not assigned).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Byte 0x80 becomes the euro sign U+20AC, and the unassigned 0x81 becomes the replacement
// character U+FFFD. Bytes outside 0x80..0x9F have the same value as their character.
QChar Cp1252ToChar(uchar b) {
  if (b >= 0x80 && b < 0xA0) {
    const char16_t c = kCp1252High[b - 0x80];
    return c ? QChar(c) : QChar(0xFFFD);
  }
  return QChar(char16_t(b));
}

// The 1252 byte of c, or -1.
int CharToCp1252(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  // The table is searched from character to byte: U+20AC stands at place 0 and gives 0x80. The
  // code points U+0080..U+009F are not in the table and end with -1.
  for (int i = 0; i < 32; ++i) {
    if (kCp1252High[i] == u && u != 0) return 0x80 + i;
  }
  return -1;
}

// Stands for a line break inside a paragraph (\line), which must not start a new paragraph;
// PlainText turns it into a newline.
constexpr QChar kLineSeparator(0x2028);
// The number a numbered list starts with (QTextListFormat has no start of its own here).
constexpr int kListStartProperty = QTextFormat::UserProperty + 0x51;

// ---------------------------------------------------------------------------------------
// Reader

enum class TDest : quint8 {
  Text,        // document text
  Skip,        // a destination whose content is dropped
  FontTable,   // \fonttbl
  ColorTable,  // \colortbl
  PnText,      // \pntext: the number text written for older readers (the reader numbers)
  ListTable,   // \listtable: the lists' number formats by level
  ListOverrideTable,  // \listoverridetable: list numbers (\ls) to lists
  ListText,    // \listtext: a list paragraph's number as text, for readers without lists
  Pict,        // \pict: a picture's hexadecimal data
};

// One level of a list of the list table.
struct TListLevel {
  int Nfc = 0;    // \levelnfc: 0 decimal, 23 bullet, 255 none, others roman, letters ...
  int Start = 1;  // \levelstartat
};
// A level's place in Levels is its level number, as the \listlevel words come in order.
struct TListDef {
  int Id = 0;
  QList<TListLevel> Levels;
};
// A paragraph's \ls is not the list's own number: \ls3 looks for the entry with Ls 3, and its
// ListId, say 77, then looks for the TListDef with Id 77.
struct TListOverride {
  int Ls = 0;
  int ListId = 0;
};
constexpr int kMaxLists = 4096;
// Also limits \ilvl to 0..8, so that a level fits into the low 8 bits of an FListItems key.
constexpr int kMaxListLevels = 9;
constexpr int kMaxListText = 64;

// A group starts with a copy of the state around it, and the copy is dropped at the closing brace,
// so a change made inside the group ends with it. The font and colour numbers are kept beside
// Format because ResolveFormat works out the name and the colours from them again.
struct TGroupState {
  TDest Dest = TDest::Text;
  TRtfCharFormat Format;
  int FontNumber = -1;
  int ColorNumber = 0;      // \cf
  int BackColorNumber = 0;  // \cb, \highlight, \chcbpat
  int UnicodeSkip = 1;      // \uc
  // Paragraph properties (RTF keeps them in the group state as well).
  TRtfAlignment Alignment = TRtfAlignment::Left;
  int FirstIndent = 0;
  int LeftIndent = 0;
  TRtfNumbering Numbering = TRtfNumbering::None;
  int NumberStart = 1;
  bool InPn = false;  // inside \pn: \pnlvlblt, \pndec ... apply to the paragraph
  int ListNumber = 0;  // \ls: the paragraph belongs to that list (0: none)
  int ListLevel = 0;   // \ilvl
};

// The control words the reader knows, each with what it is when no rule of its own takes it:
// a destination whose content is dropped (and named in Skipped), or a word of the document
// frame that carries nothing for the text. A word is looked up once, when it is read; the
// rules then compare identifiers, not texts.
constexpr quint8 kWordSkippedDestination = 1;
constexpr quint8 kWordIgnored = 2;
// TWord and kWordRows are both generated from this list, so a word's place is the same in both and
// a new word is entered once. A word with 0 that no rule takes where it stands is treated as
// unknown and named in Skipped.
#define QUARLO_RTF_WORDS(X) \
    X(ansicpg, 0) X(b, 0) X(bin, 0) X(blue, 0) X(bullet, 0) X(cb, 0) X(cell, 0) X(cf, 0) \
    X(chcbpat, 0) X(colortbl, 0) X(dibitmap, 0) X(dn, 0) X(emdash, 0) X(emfblip, 0) X(emspace, 0) \
    X(endash, 0) X(enspace, 0) X(f, 0) X(falt, kWordSkippedDestination) X(fi, 0) X(fname, 0) \
    X(fonttbl, 0) X(fs, 0) X(green, 0) X(highlight, 0) X(i, 0) X(ilvl, 0) X(jpegblip, 0) \
    X(ldblquote, 0) X(levelnfc, 0) X(levelnfcn, 0) X(levelstartat, 0) X(li, 0) X(line, 0) X(list, 0) \
    X(listid, 0) X(listlevel, 0) X(listoverride, 0) X(listoverridetable, 0) X(listtable, 0) \
    X(listtext, 0) X(lquote, 0) X(ls, 0) X(macpict, 0) X(nosupersub, 0) X(page, 0) \
    X(panose, kWordSkippedDestination) X(par, 0) X(pard, 0) X(pichgoal, 0) \
    X(pict, kWordSkippedDestination) X(picwgoal, 0) X(plain, 0) X(pmmetafile, 0) X(pn, 0) \
    X(pndec, 0) X(pngblip, 0) X(pnlvlblt, 0) X(pnlvlbody, 0) X(pnstart, 0) X(pntext, 0) X(pntxta, 0) \
    X(pntxtb, 0) X(qc, 0) X(qj, 0) X(ql, 0) X(qr, 0) X(rdblquote, 0) X(red, 0) X(row, 0) \
    X(rquote, 0) X(sect, 0) X(shppict, 0) X(sub, 0) X(super, 0) X(tab, 0) X(u, 0) X(uc, 0) X(ul, 0) \
    X(uld, 0) X(uldash, 0) X(uldb, 0) X(ulnone, 0) X(ulth, 0) X(ulw, 0) X(ulwave, 0) X(up, 0) \
    X(wbitmap, 0) X(wmetafile, 0) X(stylesheet, kWordSkippedDestination) \
    X(info, kWordSkippedDestination) X(object, kWordSkippedDestination) \
    X(header, kWordSkippedDestination) X(footer, kWordSkippedDestination) \
    X(headerl, kWordSkippedDestination) X(headerr, kWordSkippedDestination) \
    X(footerl, kWordSkippedDestination) X(footerr, kWordSkippedDestination) \
    X(footnote, kWordSkippedDestination) X(generator, kWordSkippedDestination) \
    X(themedata, kWordSkippedDestination) X(colorschememapping, kWordSkippedDestination) \
    X(latentstyles, kWordSkippedDestination) X(datastore, kWordSkippedDestination) \
    X(xmlnstbl, kWordSkippedDestination) X(rsidtbl, kWordSkippedDestination) \
    X(fldinst, kWordSkippedDestination) X(filetbl, kWordSkippedDestination) \
    X(revtbl, kWordSkippedDestination) X(annotation, kWordSkippedDestination) \
    X(atnid, kWordSkippedDestination) X(atnauthor, kWordSkippedDestination) \
    X(bkmkstart, kWordSkippedDestination) X(bkmkend, kWordSkippedDestination) \
    X(nonshppict, kWordSkippedDestination) X(mmathPr, kWordSkippedDestination) \
    X(wgrffmtfilter, kWordSkippedDestination) X(pgdsctbl, kWordSkippedDestination) \
    X(ftnsep, kWordSkippedDestination) X(ftnsepc, kWordSkippedDestination) \
    X(aftnsep, kWordSkippedDestination) X(aftnsepc, kWordSkippedDestination) \
    X(template, kWordSkippedDestination) X(userprops, kWordSkippedDestination) \
    X(docvar, kWordSkippedDestination) X(xe, kWordSkippedDestination) X(tc, kWordSkippedDestination) \
    X(shp, kWordSkippedDestination) X(shpinst, kWordSkippedDestination) \
    X(sp, kWordSkippedDestination) X(sn, kWordSkippedDestination) X(sv, kWordSkippedDestination) \
    X(rtf, kWordIgnored) X(ansi, kWordIgnored) X(deff, kWordIgnored) X(deflang, kWordIgnored) \
    X(deflangfe, kWordIgnored) X(viewkind, kWordIgnored) X(lang, kWordIgnored) \
    X(langfe, kWordIgnored) X(langnp, kWordIgnored) X(langfenp, kWordIgnored) \
    X(nowidctlpar, kWordIgnored) X(widctlpar, kWordIgnored) X(sa, kWordIgnored) X(sb, kWordIgnored) \
    X(sl, kWordIgnored) X(slmult, kWordIgnored) X(ri, kWordIgnored) X(tx, kWordIgnored) \
    X(fcharset, kWordIgnored) X(fnil, kWordIgnored) X(froman, kWordIgnored) X(fswiss, kWordIgnored) \
    X(fmodern, kWordIgnored) X(fscript, kWordIgnored) X(fdecor, kWordIgnored) X(ftech, kWordIgnored) \
    X(fbidi, kWordIgnored) X(fprq, kWordIgnored) X(cpg, kWordIgnored) X(htmautsp, kWordIgnored) \
    X(paperw, kWordIgnored) X(paperh, kWordIgnored) X(margl, kWordIgnored) X(margr, kWordIgnored) \
    X(margt, kWordIgnored) X(margb, kWordIgnored) X(nouicompat, kWordIgnored) \
    X(ltrpar, kWordIgnored) X(ltrch, kWordIgnored) X(rtlch, kWordIgnored) X(loch, kWordIgnored) \
    X(hich, kWordIgnored) X(dbch, kWordIgnored) X(kerning, kWordIgnored) X(expnd, kWordIgnored) \
    X(expndtw, kWordIgnored) X(charscalex, kWordIgnored) X(cgrid, kWordIgnored) \
    X(noproof, kWordIgnored) X(insrsid, kWordIgnored) X(charrsid, kWordIgnored) \
    X(pararsid, kWordIgnored) X(sectd, kWordIgnored) X(itap, kWordIgnored) X(aspalpha, kWordIgnored) \
    X(aspnum, kWordIgnored) X(faauto, kWordIgnored) X(adjustright, kWordIgnored) \
    X(rin, kWordIgnored) X(lin, kWordIgnored) X(fldrslt, kWordIgnored) X(field, kWordIgnored) \
    X(s, kWordIgnored) X(cs, kWordIgnored) X(ds, kWordIgnored) X(ts, kWordIgnored) \
    X(mac, kWordIgnored) X(pc, kWordIgnored) X(pca, kWordIgnored) X(ftnbj, kWordIgnored) \
    X(aenddoc, kWordIgnored) X(ulc, kWordIgnored) X(outl, kWordIgnored) X(shad, kWordIgnored) \
    X(scaps, kWordIgnored) X(caps, kWordIgnored) X(strike, kWordIgnored) X(striked, kWordIgnored) \
    X(v, kWordIgnored) X(webhidden, kWordIgnored) X(jclisttab, kWordIgnored) X(qd, kWordIgnored) \
    X(trowd, kWordIgnored)

// The prefix w_ allows entries that are C++ keywords, such as template.
enum class TWord : quint16 {
  Unknown,
#define QUARLO_RTF_WORD_ENUM(name, flags) w_##name,
  QUARLO_RTF_WORDS(QUARLO_RTF_WORD_ENUM)
#undef QUARLO_RTF_WORD_ENUM
};

struct TWordRow {
  std::string_view Name;
  quint8 Flags;
};
// The unnamed first row belongs to TWord::Unknown and has no flags, so WordFlags can be asked
// about an unknown word too. Without it each identifier would point at its neighbour's row.
constexpr TWordRow kWordRows[] = {
    {{}, 0},
#define QUARLO_RTF_WORD_ROW(name, flags) {#name, flags},
    QUARLO_RTF_WORDS(QUARLO_RTF_WORD_ROW)
#undef QUARLO_RTF_WORD_ROW
};

// The identifier of a word read; TWord::Unknown for any other.
TWord LookUpWord(QByteArrayView name) {
  // Built at the first call and shared by all readers. The keys are views of string literals and
  // so stay valid; row 0 is left out because it has no name. The comparison heeds case, so PAR is
  // not par.
  static const std::unordered_map<std::string_view, TWord> table = [] {
    std::unordered_map<std::string_view, TWord> t;
    t.reserve(std::size(kWordRows));
    for (std::size_t i = 1; i < std::size(kWordRows); ++i) t.emplace(kWordRows[i].Name, TWord(i));
    return t;
  }();
  const auto it = table.find(std::string_view(name.data(), std::size_t(name.size())));
  return it == table.end() ? TWord::Unknown : it->second;
}

quint8 WordFlags(TWord w) { return kWordRows[std::size_t(w)].Flags; }

// Reads one text: Read moves FPos through the input and leaves the tables and counters filled, so
// another text needs a new reader.
class TRtfReader {
 public:
  explicit TRtfReader(const QByteArray& in) : FIn(in) {}

  TRtfDocument Read();

 private:
  void ParseControl();
  void HandleWord(TWord w, QByteArrayView word, bool hasParam, int param);
  void AddChar(QChar c);
  // Characters of the text destination, in one stretch (no fallback characters pending).
  void AddText(QLatin1StringView text);
  void EndParagraph();
  void ResolveFormat();
  bool HandleCharFormat(TWord w, bool hasParam, int param);
  void ResolveListNumbering(const TGroupState& s);
  void Skip(QByteArrayView name);
  void SkipFallbackChars();
  // The group being read. The stack must not be empty, and the reference is void once a group
  // opens or closes.
  TGroupState& S() { return FStack.back(); }

  // Not a copy: the bytes must live as long as the reader.
  const QByteArray& FIn;
  qsizetype FPos = 0;
  // The outermost group is at the bottom and the current one at the back.
  std::vector<TGroupState> FStack;
  TRtfDocument FDoc;
  // The paragraph being built. FRunText holds characters that are not yet in its Runs; they all
  // have FRunFormat and become a run when the format changes, a picture comes or the paragraph
  // ends.
  TRtfParagraph FPara;
  QString FRunText;
  TRtfCharFormat FRunFormat;
  bool FStarDestination = false;  // a \* was just read
  // A control word or a group was read since the last character of the run: the group's
  // format may differ from the run's.
  bool FFormatMayDiffer = true;
  // Font names by their \f number; the first entry for a number stays.
  QHash<int, QString> FFonts;
  QString FFontName;   // font table: name being read
  int FFontEntry = -1; // font table: number of the entry being read
  QList<quint32> FColors;
  // Runs in step with FColors: false marks an entry without \red, \green or \blue, which stands
  // for no colour of its own.
  QList<bool> FColorSet;
  int FRed = 0, FGreen = 0, FBlue = 0;
  bool FColorGiven = false;
  int FPendingSkip = 0;  // characters still to skip after \uN
  // The state of the outermost group as it closed, kept because the last paragraph is ended after
  // the stack has been emptied.
  TGroupState FLastState;
  // Lists of office programs: the list table, the list numbers, the list text of the
  // paragraph being read, and per list and level the items read so far.
  QList<TListDef> FLists;
  QList<TListOverride> FOverrides;
  QString FListText;
  TRtfCharFormat FListTextFormat;
  // Items counted so far; the key is the \ls number shifted left by 8 bits, with the level in the
  // low bits.
  QHash<qint64, int> FListItems;
  int FLastListNumber = 0;  // \ls of the last paragraph numbered from a list, else 0
  // The picture being read: its kind ("png", "jpeg" or empty), hexadecimal data, goal size.
  QByteArray FPictKind;
  QByteArray FPictHex;
  bool FPictTooLarge = false;
  int FPictWidthGoal = 0;
  int FPictHeightGoal = 0;
  void EndPicture();
};

// \uN: a signed 16-bit value; anything outside is no character.
QChar UnicodeParam(int param) {
  if (param < -32768 || param > 65535) return QChar(0xFFFD);
  return QChar(char16_t(param < 0 ? param + 65536 : param));
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// A byte that stands for itself in the text: 7-bit, no control character, no RTF syntax.
bool IsPlainTextByte(char c) { return uchar(c) >= 0x20 && uchar(c) < 0x80 && c != '\\' && c != '{' && c != '}'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The value 0..15, or -1 for a character that is no hexadecimal digit.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
int HexValueOf(QChar c) { return c.unicode() < 0x80 ? HexValue(char(c.unicode())) : -1; }

// Runs after the picture's group has left the stack, so S() is the group around it and lends the
// run its format. Data that is too large, of another kind, odd in its digit count or without the
// right signature adds no run; \pict is then named in Skipped.
void TRtfReader::EndPicture() {
  const bool known = FPictKind == "png" || FPictKind == "jpeg";
  QByteArray bytes;
  if (known && !FPictTooLarge && FPictHex.size() % 2 == 0) bytes = QByteArray::fromHex(FPictHex);
  const bool valid = (FPictKind == "png" && bytes.startsWith("\x89PNG\r\n\x1a\n")) ||
                     (FPictKind == "jpeg" && bytes.startsWith("\xff\xd8"));
  FPictHex.clear();
  if (!valid) {
    Skip("pict");
    return;
  }
  // Text read before the picture must become a run first, or it would end up behind the picture.
  if (!FRunText.isEmpty()) {
    FPara.Runs.append({FRunText, FRunFormat});
    FRunText.clear();
  }
  // U+FFFC, the object replacement character, holds the picture's place in the text.
  TRtfRun run{QString(QChar(0xFFFC)), S().Format};
  run.Picture = bytes;
  run.PictureWidthTwips = FPictWidthGoal;
  run.PictureHeightTwips = FPictHeightGoal;
  FPara.Runs.append(run);
}

void TRtfReader::Skip(QByteArrayView name) {
  // Each name is reported once, in the order of first appearance.
  const QLatin1StringView n(name);
  for (const QString& skipped : std::as_const(FDoc.Skipped))
    if (skipped == n) return;
  FDoc.Skipped.append(QString(n));
}

// Turns the state's numbers into a font name and colours. After {\colortbl ;\red255\green0\blue0;}
// the number 1 gives 0xFF0000, while 0 and 2 give no colour: 0 is left out and 2 is past the
// table. An unknown font number gives an empty name.
void TRtfReader::ResolveFormat() {
  TGroupState& s = S();
  s.Format.FontName = FFonts.value(s.FontNumber);
  s.Format.HasColor = s.ColorNumber > 0 && s.ColorNumber < FColors.size() &&
                      FColorSet.at(s.ColorNumber);
  s.Format.Color = s.Format.HasColor ? FColors.at(s.ColorNumber) : 0;
  s.Format.HasBackColor = s.BackColorNumber > 0 && s.BackColorNumber < FColors.size() &&
                          FColorSet.at(s.BackColorNumber);
  s.Format.BackColor = s.Format.HasBackColor ? FColors.at(s.BackColorNumber) : 0;
}

void TRtfReader::AddText(QLatin1StringView text) {
  TGroupState& s = S();
  if (FFormatMayDiffer && !FRunText.isEmpty() && !(FRunFormat == s.Format)) {
    FPara.Runs.append({std::move(FRunText), FRunFormat});
    // A moved-from string has no promised content, so it is emptied before the new run starts.
    FRunText.clear();
  }
  if (FRunText.isEmpty()) FRunFormat = s.Format;
  FFormatMayDiffer = false;
  FRunText.append(text);
}

void TRtfReader::AddChar(QChar c) {
  if (FPendingSkip > 0) {
    --FPendingSkip;
    return;
  }
  // Control characters carry nothing in RTF text (the tab is \tab or a raw tab).
  if (c.unicode() < 0x20 && c != u'\t') return;
  TGroupState& s = S();
  switch (s.Dest) {
    case TDest::Text:
      // The format of the group changes only with a control word or a group; between them
      // the run's format stays the group's.
      if (FFormatMayDiffer && !FRunText.isEmpty() && !(FRunFormat == s.Format)) {
        FPara.Runs.append({FRunText, FRunFormat});
        FRunText.clear();
      }
      if (FRunText.isEmpty()) FRunFormat = s.Format;
      FFormatMayDiffer = false;
      FRunText.append(c);
      break;
    case TDest::Pict:
      // Line breaks and blanks between the digits fall away here.
      if (HexValueOf(c) >= 0) {
        // Two digits make a byte, hence the doubled limit. A picture beyond it is dropped as a
        // whole in EndPicture, not cut off.
        if (FPictHex.size() >= RtfMaxPictureBytes * 2) {
          FPictTooLarge = true;
        } else {
          FPictHex.append(char(c.unicode()));
        }
      }
      break;
    case TDest::FontTable:
      if (c == u';') {
        // A negative FFontEntry means that no \f has been read in the table yet, so the name
        // belongs to no number.
        if (FFontEntry >= 0 && !FFonts.contains(FFontEntry)) {
          FFonts.insert(FFontEntry, FFontName.trimmed());
        }
        FFontName.clear();
      } else if (FFontName.size() < 256 && c != u'\t' && c != kLineSeparator) {
        FFontName.append(c);
      }
      break;
    case TDest::ColorTable:
      if (c == u';') {
        if (FColors.size() < 65536) {
          // Packed as 0xRRGGBB: 255, 128, 0 gives 0xFF8000. FColorSet grows in the same step, so
          // both lists keep one length.
          FColors.append(quint32(FRed << 16 | FGreen << 8 | FBlue));
          FColorSet.append(FColorGiven);
        }
        // The next entry must start unset; otherwise an empty entry would inherit this colour.
        FRed = FGreen = FBlue = 0;
        FColorGiven = false;
      }
      break;
    case TDest::ListText:
      if (FListText.size() < kMaxListText) {
        // The format of the first character stands for the whole list text.
        if (FListText.isEmpty()) FListTextFormat = s.Format;
        FListText.append(c);
      }
      break;
    case TDest::Skip:
    case TDest::PnText:
    case TDest::ListTable:
    case TDest::ListOverrideTable:
      break;
  }
}


void TRtfReader::EndParagraph() {
  // Paragraph properties are read from the state at the paragraph's end, so a \qc anywhere before
  // \par centres the whole paragraph. The state itself stays as it is, and the next paragraph
  // inherits it until \pard.
  if (!FRunText.isEmpty()) {
    FPara.Runs.append({FRunText, FRunFormat});
    FRunText.clear();
  }
  const TGroupState& s = S();
  FPara.Alignment = s.Alignment;
  FPara.FirstIndentTwips = s.FirstIndent;
  FPara.LeftIndentTwips = s.LeftIndent;
  FPara.Numbering = s.Numbering;
  // Set to 1 for anything but Arabic numbering, so that neighbouring bullets compare equal when
  // lists are joined by kind and start.
  FPara.NumberStart = s.Numbering == TRtfNumbering::Arabic ? s.NumberStart : 1;
  // Numbering from a \pn group goes before the list number, so a paragraph that has both is not
  // numbered twice.
  if (s.Numbering == TRtfNumbering::None && s.ListNumber > 0) {
    ResolveListNumbering(s);
  } else {
    // A paragraph outside the lists breaks the run, and the next item of the same list then begins
    // a list with its own number.
    FLastListNumber = 0;
  }
  FListText.clear();
  FDoc.Paragraphs.append(FPara);
  FPara = TRtfParagraph();
}

// A paragraph of list \ls at level \ilvl: bullets, and decimal numbers of the first level,
// become the paragraph's numbering, continuing the list's count; any other number (roman,
// letters, a lower level's "1.2") stays as the list text at the paragraph's start. Without
// the list in the list table the list text tells: one sign is a bullet, a number numbers.
void TRtfReader::ResolveListNumbering(const TGroupState& s) {
  // Found in two steps, from the \ls number to the list's id and from there to the list. Null when
  // either step fails; the list text then decides.
  const TListLevel* level = nullptr;
  for (const TListOverride& o : FOverrides) {
    if (o.Ls != s.ListNumber) continue;
    for (const TListDef& l : FLists) {
      if (l.Id == o.ListId && !l.Levels.isEmpty()) {
        // A level deeper than the list defines takes the deepest one defined.
        level = &l.Levels.at(qMin(s.ListLevel, int(l.Levels.size()) - 1));
        break;
      }
    }
    break;
  }
  // A trimmed copy for recognising the number. If the list text is kept, FListText goes in as it
  // was read, with its tab.
  QString text = FListText;
  while (!text.isEmpty() && (text.back() == u'\t' || text.back() == u' ')) text.chop(1);
  while (!text.isEmpty() && text.front() == u' ') text.remove(0, 1);
  int number = -1;  // the item's number, -1: not numbered with Arabic numbers
  bool bullet = false, keepText = false;
  if (level) {
    // For example, \ls3 at level 1 has the key 3 * 256 + 1 = 769.
    const qint64 key = qint64(s.ListNumber) << 8 | s.ListLevel;
    const int item = FListItems.value(key, 0);
    FListItems.insert(key, item + 1);
    // A new item restarts the levels below it: sub-items under item 2 count from their start
    // again, not on from those under item 1.
    for (int deeper = s.ListLevel + 1; deeper < kMaxListLevels; ++deeper) {
      FListItems.remove(qint64(s.ListNumber) << 8 | deeper);
    }
    if (level->Nfc == 23) {
      bullet = true;
    } else if ((level->Nfc == 0 || level->Nfc == 22) && s.ListLevel == 0) {
      // With a start of 5 and two items read before, this is number 7.
      number = int(qBound(qint64(0), qint64(level->Start) + item, qint64(32767)));
    } else if (level->Nfc != 255) {
      keepText = true;
    }
  } else if (text.size() == 1 && !text.at(0).isDigit() &&
             !(text.at(0).unicode() < 0x80 && text.at(0).isLetter() && text.at(0) != u'o')) {
    // Reached by a single sign that is no digit and no 7-bit letter, and by a lone "o". A lone "a"
    // takes the branch below and stays as text.
    bullet = true;
  } else {
    // At most five digits are taken, so toInt cannot overflow. "12." gives 12; "1.2" leaves ".2"
    // over and is kept as text.
    qsizetype digits = 0;
    while (digits < text.size() && digits < 5 && text.at(digits).isDigit() &&
           text.at(digits).unicode() < 0x80) {
      ++digits;
    }
    const QStringView rest = QStringView(text).mid(digits);
    if (digits > 0 && s.ListLevel == 0 &&
        (rest.isEmpty() || rest == u"." || rest == u")")) {
      number = text.left(digits).toInt();
    } else {
      keepText = true;
    }
  }
  const bool continues = FLastListNumber == s.ListNumber && !FDoc.Paragraphs.isEmpty();
  if (bullet) {
    FPara.Numbering = TRtfNumbering::Bullet;
    FLastListNumber = s.ListNumber;
  } else if (number >= 0) {
    FPara.Numbering = TRtfNumbering::Arabic;
    // The reference needs something to bind to, so FPara stands in when nothing is continued; its
    // numbering is then not looked at.
    const TRtfParagraph& last = continues ? FDoc.Paragraphs.last() : FPara;
    // NumberStart is the start of the joined list, not the item's own number: items 1, 2 and 3 in
    // a row all carry 1. If a plain paragraph follows them, the next item begins a new stretch
    // with start 4.
    FPara.NumberStart = continues && last.Numbering == TRtfNumbering::Arabic ? last.NumberStart
                                                                             : number;
    FLastListNumber = s.ListNumber;
  } else {
    FLastListNumber = 0;
    if (keepText && !FListText.isEmpty()) {
      // Joining the first run when the formats agree spares a separate run; otherwise the list
      // text becomes a run of its own in front.
      if (!FPara.Runs.isEmpty() && FPara.Runs.first().Format == FListTextFormat) {
        FPara.Runs.first().Text.prepend(FListText);
      } else {
        FPara.Runs.prepend({FListText, FListTextFormat});
      }
    }
  }
}

void TRtfReader::SkipFallbackChars() { FPendingSkip = qMax(0, S().UnicodeSkip); }

TRtfDocument TRtfReader::Read() {
  // IsRtfText accepts blanks and line breaks in front of the first brace; the loop below passes
  // over them.
  if (!IsRtfText(FIn)) throw EQuarloError::CreateRes(kMsgNotRtf);
  while (FPos < FIn.size() && FIn.at(FPos) != '{') ++FPos;
  FStack.reserve(16);
  bool ended = false;
  while (FPos < FIn.size() && !ended) {
    const char c = FIn.at(FPos);
    if (c == '{') {
      ++FPos;
      FFormatMayDiffer = true;
      // Checked before the push, so the stack stays within the limit however deeply the input
      // nests.
      if (qsizetype(FStack.size()) >= RtfMaxGroupDepth) {
        throw EQuarloError::CreateResFmt(kMsgTooDeep, {RtfMaxGroupDepth});
      }
      FPendingSkip = 0;
      if (FStack.empty()) {
        FStack.emplace_back();
      } else {
        // The new group inherits everything, its destination included: groups nested in a skipped
        // destination are skipped as well.
        FStack.push_back(S());
      }
    } else if (c == '}') {
      ++FPos;
      FFormatMayDiffer = true;
      FPendingSkip = 0;
      FStarDestination = false;
      if (FStack.empty()) break;
      const TDest was = S().Dest;
      // Copied because the pop destroys the state, and its numbering and paragraph properties are
      // still needed below.
      const TGroupState closed = S();
      FStack.pop_back();
      // Groups inside a picture inherit its destination. The picture is complete when the group
      // around it has another one, not at the first closing brace.
      if (was == TDest::Pict && !FStack.empty() && S().Dest != TDest::Pict) EndPicture();
      if (was == TDest::FontTable && !FStack.empty() && S().Dest != TDest::FontTable &&
          FFontEntry >= 0 && !FFontName.trimmed().isEmpty() && !FFonts.contains(FFontEntry)) {
        FFonts.insert(FFontEntry, FFontName.trimmed());  // an entry without its ';'
        FFontName.clear();
      }
      if (FStack.empty()) {
        FLastState = closed;  // the last paragraph takes the properties it ended with
        ended = true;
      } else if (closed.InPn && !S().InPn && S().Dest == TDest::Text) {
        // \pn group: its numbering belongs to the paragraph being written.
        S().Numbering = closed.Numbering;
        // Copied by hand because the state around the group would not otherwise see the change.
        // InPn is not copied, so paragraph words count again after the group.
        S().NumberStart = closed.NumberStart;
      }
    } else if (c == '\\') {
      ParseControl();
    } else if (c == '\r' || c == '\n') {
      // A raw line break in RTF carries no text; paragraphs end with \par or an escaped line
      // break.
      ++FPos;
    } else if (IsPlainTextByte(c) && FPendingSkip == 0 && !FStack.empty() && S().Dest == TDest::Text) {
      // A stretch of 7-bit text: each byte is its own character, as AddChar would take it
      // one by one.
      const qsizetype start = FPos;
      while (FPos < FIn.size() && IsPlainTextByte(FIn.at(FPos))) ++FPos;
      AddText(QLatin1StringView(FIn.constData() + start, FPos - start));
    } else {
      // Bytes from 0x80 up, control bytes, and text for destinations other than the document or
      // for a pending substitute go one at a time, since AddChar decides what becomes of them.
      ++FPos;
      if (!FStack.empty()) AddChar(Cp1252ToChar(uchar(c)));
    }
  }
  // The input ran out with groups still open. What was read is returned and flagged, without an
  // error.
  if (!ended) FDoc.Truncated = true;
  // EndParagraph reads the top state, so there has to be one even after the outermost group has
  // closed.
  if (FStack.empty()) FStack.push_back(FLastState);
  // The last paragraph has no \par of its own; one left empty after a \par is none.
  if (!FRunText.isEmpty() || !FPara.Runs.isEmpty() || FDoc.Paragraphs.isEmpty()) {
    EndParagraph();
  }
  return FDoc;
}

// Starts with FPos on the backslash and leaves it behind the whole control: for "\b0 text" that is
// word b, parameter 0 and the blank, with FPos on the "t".
void TRtfReader::ParseControl() {
  ++FPos;  // the backslash
  if (FPos >= FIn.size()) return;
  const char c = FIn.at(FPos);
  if (FStack.empty()) {
    ++FPos;
    return;
  }
  if (!IsLetter(c)) {
    ++FPos;
    switch (c) {
      case '\\':
      case '{':
      case '}':
        // The escaped signs of RTF syntax are ordinary characters here and go to the current
        // destination.
        AddChar(QChar(char16_t(uchar(c))));
        break;
      case '~':
        AddChar(QChar(0x00A0));
        break;
      case '_':
        AddChar(QChar(0x2011));
        break;
      case '-':
        break;  // optional hyphen
      case '*':
        FStarDestination = true;
        // Returns before the mark is cleared at the end of the branch, so that the next control
        // word finds it set.
        return;
      case '\r':
      case '\n':
        // An escaped line break means the same as \par.
        if (S().Dest == TDest::Text) EndParagraph();
        break;
      case '\'': {
        // Both digits must be there and valid. If not, FPos stays right behind the quote and what
        // follows is read as text.
        int v = -1;
        if (FPos + 1 < FIn.size()) {
          const int h = HexValue(FIn.at(FPos));
          const int l = HexValue(FIn.at(FPos + 1));
          if (h >= 0 && l >= 0) v = h * 16 + l;
        }
        if (v < 0) {
          Skip("'");
          break;
        }
        FPos += 2;
        AddChar(Cp1252ToChar(uchar(v)));
        break;
      }
      default:
        Skip(QByteArray(1, c));
        break;
    }
    FStarDestination = false;
    return;
  }
  const qsizetype start = FPos;
  while (FPos < FIn.size() && IsLetter(FIn.at(FPos)) && FPos - start < 32) ++FPos;
  // A view into the input, cut at 32 letters. LookUpWord copies nothing; the name is copied when
  // it goes into Skipped.
  const QByteArrayView word(FIn.constData() + start, FPos - start);
  while (FPos < FIn.size() && IsLetter(FIn.at(FPos))) ++FPos;  // an overlong word's rest
  bool hasParam = false;
  bool negative = false;
  qint64 param = 0;
  if (FPos < FIn.size() && FIn.at(FPos) == '-' && FPos + 1 < FIn.size() &&
      IsDigit(FIn.at(FPos + 1))) {
    // The minus sign belongs to the parameter when a digit follows it; in "\b-x" it is text.
    negative = true;
    ++FPos;
  }
  int digits = 0;
  while (FPos < FIn.size() && IsDigit(FIn.at(FPos))) {
    hasParam = true;
    // Ten digits fit well into 64 bits. Further digits are passed over without being counted, so a
    // long number cannot overflow.
    if (digits < 10) param = param * 10 + (FIn.at(FPos) - '0');
    ++digits;
    ++FPos;
  }
  // Symmetric bounds, so that a rule can change the sign of the value without leaving the range of
  // int.
  param = qBound(qint64(-2147483647), negative ? -param : param, qint64(2147483647));
  if (FPos < FIn.size() && FIn.at(FPos) == ' ') ++FPos;  // the delimiting blank
  FFormatMayDiffer = true;
  HandleWord(LookUpWord(word), word, hasParam, int(param));
}

// Character format words; false when Word is none.
bool TRtfReader::HandleCharFormat(TWord w, bool hasParam, int param) {
  TGroupState& s = S();
  // \b and \b1 switch on, \b0 switches off.
  const bool on = !hasParam || param != 0;
  if (w == TWord::w_plain) {
    s.Format = TRtfCharFormat();
    // The numbers have to go along with the format, or the next ResolveFormat, called for a \cf
    // say, would bring the old font back.
    s.FontNumber = -1;
    s.ColorNumber = s.BackColorNumber = 0;
    return true;
  }
  if (w == TWord::w_b) { s.Format.Bold = on; return true; }
  if (w == TWord::w_i) { s.Format.Italic = on; return true; }
  if (w == TWord::w_ul || w == TWord::w_uld || w == TWord::w_uldb || w == TWord::w_ulw || w == TWord::w_uldash ||
      w == TWord::w_ulth || w == TWord::w_ulwave) {
    s.Format.Underline = on;
    return true;
  }
  if (w == TWord::w_ulnone) { s.Format.Underline = false; return true; }
  if (w == TWord::w_super || w == TWord::w_sub || w == TWord::w_nosupersub) {
    s.Format.Script = w == TWord::w_super ? TRtfScript::Superscript
                      : w == TWord::w_sub ? TRtfScript::Subscript
                                          : TRtfScript::Normal;
    s.Format.OffsetHalfPoints = 0;
    return true;
  }
  // Raised and lowered text (\upN, \dnN in half points, 6 when N is missing): the editor's
  // offset of 60 twips is super- or subscript, any other offset stays as it is on normal text.
  if (w == TWord::w_up || w == TWord::w_dn) {
    const int offset = qBound(-3276, hasParam ? param : RtfScriptOffsetHalfPoints, 3276) * (w == TWord::w_dn ? -1 : 1);
    s.Format.Script = offset == RtfScriptOffsetHalfPoints    ? TRtfScript::Superscript
                      : offset == -RtfScriptOffsetHalfPoints ? TRtfScript::Subscript
                                                             : TRtfScript::Normal;
    s.Format.OffsetHalfPoints = s.Format.Script == TRtfScript::Normal ? offset : 0;
    return true;
  }
  // Half points: \fs24 is 12 points. Without a number the value is 0, which means that no size is
  // named.
  if (w == TWord::w_fs) { s.Format.HalfPoints = qBound(0, param, 3276); return true; }
  if (w == TWord::w_f) { s.FontNumber = param; ResolveFormat(); return true; }
  if (w == TWord::w_cf) { s.ColorNumber = param; ResolveFormat(); return true; }
  if (w == TWord::w_cb || w == TWord::w_highlight || w == TWord::w_chcbpat) {
    s.BackColorNumber = param;
    ResolveFormat();
    return true;
  }

  return false;
}

void TRtfReader::HandleWord(TWord w, QByteArrayView word, bool hasParam, int param) {
  // The order of the tests matters. Binary data is passed over first, in whatever destination it
  // stands; then each special destination takes its own words and returns; what remains belongs to
  // the document text.
  TGroupState& s = S();
  // Taken and cleared at once, so that the mark applies to this word and not to a later one.
  const bool star = FStarDestination;
  FStarDestination = false;

  // \binN: N bytes of binary data follow; skipped within what is there.
  if (w == TWord::w_bin) {
    // The raw bytes may contain braces and backslashes, so they must not reach the main loop. A
    // missing or negative count skips nothing, and a count past the end stops at the end.
    FPos += qBound(qsizetype(0), qsizetype(param), FIn.size() - FPos);
    return;
  }
  if (s.Dest == TDest::Pict) {
    // Kinds other than PNG and JPEG are stored under their word, so EndPicture does not recognise
    // them and reports the picture as skipped.
    if (w == TWord::w_pngblip) FPictKind = "png";
    else if (w == TWord::w_jpegblip) FPictKind = "jpeg";
    else if (w == TWord::w_emfblip || w == TWord::w_wmetafile || w == TWord::w_dibitmap || w == TWord::w_wbitmap ||
             w == TWord::w_macpict || w == TWord::w_pmmetafile)
      FPictKind = word.toByteArray();
    else if (w == TWord::w_picwgoal) FPictWidthGoal = qBound(0, param, 31680);
    else if (w == TWord::w_pichgoal) FPictHeightGoal = qBound(0, param, 31680);
    else if (star) s.Dest = TDest::Skip;  // {\*\blipuid ...} and the like
    return;
  }
  // Inside a skipped destination only \u's fallback counting matters; nothing else.
  if (s.Dest == TDest::Skip || s.Dest == TDest::PnText) {
    return;
  }
  if (s.Dest == TDest::ListTable) {
    // The table is read flat: \list and \listlevel append an entry, and the words after them fill
    // the last one. \listid may therefore follow the levels of its list.
    if (w == TWord::w_list) {
      if (FLists.size() < kMaxLists) FLists.append(TListDef());
    } else if (FLists.isEmpty()) {
      return;
    } else if (w == TWord::w_listid) {
      FLists.last().Id = param;
    } else if (w == TWord::w_listlevel) {
      if (FLists.last().Levels.size() < kMaxListLevels) FLists.last().Levels.append(TListLevel());
    } else if (FLists.last().Levels.isEmpty()) {
      return;
    } else if (w == TWord::w_levelnfc || w == TWord::w_levelnfcn) {
      FLists.last().Levels.last().Nfc = param;
    } else if (w == TWord::w_levelstartat) {
      FLists.last().Levels.last().Start = qBound(0, param, 32767);
    }
    return;  // \leveltext, \levelnumbers, \listname ... carry nothing read here
  }
  if (s.Dest == TDest::ListOverrideTable) {
    // Filled in the same manner: \listid and \ls complete the entry that the latest \listoverride
    // opened.
    if (w == TWord::w_listoverride) {
      if (FOverrides.size() < kMaxLists) FOverrides.append(TListOverride());
    } else if (!FOverrides.isEmpty() && w == TWord::w_listid) {
      FOverrides.last().ListId = param;
    } else if (!FOverrides.isEmpty() && w == TWord::w_ls) {
      FOverrides.last().Ls = param;
    }
    return;
  }
  if (s.Dest == TDest::ListText) {
    if (w == TWord::w_tab) return AddChar(QChar(u'\t'));
    if (w == TWord::w_bullet) return AddChar(QChar(0x2022));
    if (w == TWord::w_endash) return AddChar(QChar(0x2013));
    if (w == TWord::w_emdash) return AddChar(QChar(0x2014));
    if (w == TWord::w_u) {
      AddChar(UnicodeParam(param));
      SkipFallbackChars();
    } else if (w == TWord::w_uc) {
      s.UnicodeSkip = qBound(0, param, 16);
    } else if (w == TWord::w_pard || w == TWord::w_plain) {
      // \pard is treated like \plain here: it resets the characters of the list text and leaves
      // the paragraph's own settings alone.
      HandleCharFormat(TWord::w_plain, false, 0);
    } else {
      HandleCharFormat(w, hasParam, param);
    }
    return;  // paragraph words inside the list text belong to no paragraph
  }
  if (s.Dest == TDest::ColorTable) {
    // FColorGiven is set even by \red0, so black given in full differs from an empty entry.
    if (w == TWord::w_red) FRed = qBound(0, param, 255), FColorGiven = true;
    else if (w == TWord::w_green) FGreen = qBound(0, param, 255), FColorGiven = true;
    else if (w == TWord::w_blue) FBlue = qBound(0, param, 255), FColorGiven = true;
    return;
  }
  if (s.Dest == TDest::FontTable) {
    if (w == TWord::w_f) {
      // The \f of the next entry is the last chance to store a name whose entry was not closed.
      if (FFontEntry >= 0 && !FFontName.trimmed().isEmpty() && !FFonts.contains(FFontEntry)) {
        FFonts.insert(FFontEntry, FFontName.trimmed());  // an entry without its ';'
      }
      FFontEntry = param;
      FFontName.clear();
    } else if (star || w == TWord::w_panose || w == TWord::w_falt || w == TWord::w_fname) {
      // Text in such a nested group, an alternative name for instance, would otherwise be added to
      // the font's name.
      s.Dest = TDest::Skip;
    } else if (w == TWord::w_u) {
      AddChar(UnicodeParam(param));
      SkipFallbackChars();
    } else if (w == TWord::w_uc) {
      s.UnicodeSkip = qBound(0, param, 16);
    }
    return;
  }

  // Destinations.
  if (w == TWord::w_fonttbl) {
    s.Dest = TDest::FontTable;
    FFontEntry = -1;
    FFontName.clear();
    return;
  }
  if (w == TWord::w_colortbl) {
    s.Dest = TDest::ColorTable;
    FColors.clear();
    FColorSet.clear();
    FRed = FGreen = FBlue = 0;
    FColorGiven = false;
    return;
  }
  if (w == TWord::w_pntext) {
    s.Dest = TDest::PnText;
    return;
  }
  if (w == TWord::w_listtable) {
    s.Dest = TDest::ListTable;
    return;
  }
  if (w == TWord::w_listoverridetable) {
    s.Dest = TDest::ListOverrideTable;
    return;
  }
  if (w == TWord::w_listtext) {
    s.Dest = TDest::ListText;
    FListText.clear();
    return;
  }
  if (w == TWord::w_pn) {
    // Changes the state of the \pn group; Read hands the numbering to the surrounding group when
    // this one closes. Starting from None and 1 keeps numbering of an earlier paragraph out.
    s.InPn = true;
    s.Numbering = TRtfNumbering::None;
    s.NumberStart = 1;
    return;
  }
  if (s.InPn) {
    if (w == TWord::w_pnlvlblt) s.Numbering = TRtfNumbering::Bullet;
    else if (w == TWord::w_pnlvlbody || w == TWord::w_pndec) {
      // \pnlvlbody numbers when nothing has been chosen yet, while \pndec sets Arabic numbers over
      // a bullet too.
      if (s.Numbering == TRtfNumbering::None || w == TWord::w_pndec) s.Numbering = TRtfNumbering::Arabic;
    } else if (w == TWord::w_pnstart) s.NumberStart = qBound(0, param, 32767);
    else if (w == TWord::w_pntxta || w == TWord::w_pntxtb) s.Dest = TDest::Skip;
    return;  // \pnf, \pnindent and the other numbering details
  }
  if (w == TWord::w_pict && s.Dest == TDest::Text) {
    s.Dest = TDest::Pict;
    // Kind, data and goal size belong to one picture and must not carry over from the one before,
    // which may have lacked some of these words.
    FPictKind.clear();
    FPictHex.clear();
    FPictTooLarge = false;
    FPictWidthGoal = FPictHeightGoal = 0;
    return;
  }
  // {\*\shppict {\pict ...}}: the picture of office programs, read as a plain picture (its
  // {\nonshppict ...} copy for older readers stays skipped).
  if (w == TWord::w_shppict && s.Dest == TDest::Text) return;
  if (WordFlags(w) == kWordSkippedDestination) {
    Skip(word);
    s.Dest = TDest::Skip;
    return;
  }

  // Text and breaks.
  if (w == TWord::w_par || w == TWord::w_sect || w == TWord::w_page || w == TWord::w_row) {
    // Page and section breaks survive as paragraph ends. A table row becomes a paragraph too, with
    // a tab after each cell.
    EndParagraph();
    return;
  }
  if (w == TWord::w_line) return AddChar(kLineSeparator);
  if (w == TWord::w_tab || w == TWord::w_cell) return AddChar(QChar(u'\t'));
  if (w == TWord::w_emdash) return AddChar(QChar(0x2014));
  if (w == TWord::w_endash) return AddChar(QChar(0x2013));
  if (w == TWord::w_emspace) return AddChar(QChar(0x2003));
  if (w == TWord::w_enspace) return AddChar(QChar(0x2002));
  if (w == TWord::w_bullet) return AddChar(QChar(0x2022));
  if (w == TWord::w_lquote) return AddChar(QChar(0x2018));
  if (w == TWord::w_rquote) return AddChar(QChar(0x2019));
  if (w == TWord::w_ldblquote) return AddChar(QChar(0x201C));
  if (w == TWord::w_rdblquote) return AddChar(QChar(0x201D));
  if (w == TWord::w_u) {
    AddChar(UnicodeParam(param));
    SkipFallbackChars();
    return;
  }
  if (w == TWord::w_uc) {
    s.UnicodeSkip = qBound(0, param, 16);
    return;
  }

  if (HandleCharFormat(w, hasParam, param)) return;

  // Paragraph format.
  if (w == TWord::w_pard) {
    // Paragraph settings alone; bold, font and colours remain until \plain.
    s.Alignment = TRtfAlignment::Left;
    s.FirstIndent = s.LeftIndent = 0;
    s.Numbering = TRtfNumbering::None;
    s.NumberStart = 1;
    s.ListNumber = 0;
    s.ListLevel = 0;
    return;
  }
  if (w == TWord::w_ls) { s.ListNumber = qBound(0, param, 32767); return; }
  if (w == TWord::w_ilvl) { s.ListLevel = qBound(0, param, kMaxListLevels - 1); return; }
  if (w == TWord::w_ql) { s.Alignment = TRtfAlignment::Left; return; }
  if (w == TWord::w_qc) { s.Alignment = TRtfAlignment::Center; return; }
  if (w == TWord::w_qr) { s.Alignment = TRtfAlignment::Right; return; }
  if (w == TWord::w_qj) { s.Alignment = TRtfAlignment::Justify; return; }
  // Twips, 1440 to the inch, so the limit is 22 inches either way.
  if (w == TWord::w_fi) { s.FirstIndent = qBound(-31680, param, 31680); return; }
  if (w == TWord::w_li) { s.LeftIndent = qBound(-31680, param, 31680); return; }

  if (w == TWord::w_ansicpg) {
    // Bytes are decoded by code page 1252 whatever is declared; another page is reported by its
    // number, such as ansicpg1250.
    if (param != 1252) Skip("ansicpg" + QByteArray::number(param));
    return;
  }
  if (WordFlags(w) == kWordIgnored) return;  // words of the document frame
  Skip(word);
  // The name has already been reported above. Without the mark the word alone is ignored and the
  // text after it is read on.
  if (star) s.Dest = TDest::Skip;  // an unknown destination marked with \*
}

// ---------------------------------------------------------------------------------------
// Writer

void WriteText(QByteArray& out, const QString& text) {
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      out.append('\\').append(char(u));
    } else if (u == '\t') {
      // The blank ends the control word and is eaten by the reader; without it the next letter
      // would join the word.
      out.append("\\tab ");
    } else if (u == 0x2028 || u == '\n' || u == '\r') {
      out.append("\\line ");
    } else if (u >= 0x20 && u < 0x7F) {
      out.append(char(u));
    } else if (u < 0x20) {
      // other control characters carry nothing in RTF text
    } else {
      // Characters of code page 1252 take the short form: U+00E9 becomes \'e9 and the euro sign
      // \'80.
      const int b = CharToCp1252(c);
      if (b >= 0) {
        static const char kHex[] = "0123456789abcdef";
        out.append("\\'").append(kHex[b >> 4]).append(kHex[b & 15]);
      } else {
        out.append("\\u").append(QByteArray::number(qint16(u))).append('?');
      }
    }
  }
}

void WriteFontName(QByteArray& out, const QString& name) {
  QString clean;
  for (QChar c : name) {
    // A semicolon ends an entry of the font table, so it cannot be part of a name and is left out.
    if (c != u';' && c.unicode() >= 0x20 && c != kLineSeparator) clean.append(c);
  }
  WriteText(out, clean);
}

}  // namespace

// ---------------------------------------------------------------------------------------

QString TRtfParagraph::PlainText() const {
  // A picture run contributes its placeholder character U+FFFC.
  QString t;
  for (const TRtfRun& r : Runs) t += r.Text;
  t.replace(kLineSeparator, u'\n');
  return t;
}

QString TRtfDocument::PlainText() const {
  QStringList lines;
  for (const TRtfParagraph& p : Paragraphs) lines.append(p.PlainText());
  return lines.join(u'\n');
}

TRtfDocument TRtfDocument::FromPlainText(const QString& text, const TRtfCharFormat& format) {
  TRtfDocument doc;
  QString t = text;
  // The pair goes first; replacing single returns before it would turn one Windows line end into
  // two breaks.
  t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
  for (const QString& line : t.split(u'\n')) {
    TRtfParagraph p;
    // An empty line is a paragraph without runs. An empty text still gives one paragraph, because
    // split returns one empty part.
    if (!line.isEmpty()) p.Runs.append({line, format});
    doc.Paragraphs.append(p);
  }
  return doc;
}

bool IsRtfText(const QByteArray& bytes) {
  qsizetype i = 0;
  while (i < bytes.size() && (bytes.at(i) == ' ' || bytes.at(i) == '\t' ||
                              bytes.at(i) == '\r' || bytes.at(i) == '\n')) {
    ++i;
  }
  return bytes.mid(i, 5) == "{\\rtf";
}

bool IsRtfText(const QString& text) { return IsRtfText(text.trimmed().left(5).toLatin1()); }

TRtfDocument ReadRtf(const QByteArray& rtf) { return TRtfReader(rtf).Read(); }

QByteArray WriteRtf(const TRtfDocument& doc) {
  // Entry 0 is the default font of its own (\deff0), the editor's font; runs without a font
  // name name no font, so that another program shows them in it, not in a run's font.
  QStringList fonts{RtfDefaultFontName()};
  // Filled before anything is written, because the tables stand in front of the text and the runs
  // refer to places in these lists.
  QList<quint32> colors;
  for (const TRtfParagraph& p : doc.Paragraphs) {
    for (const TRtfRun& r : p.Runs) {
      if (!r.Format.FontName.isEmpty() && !fonts.contains(r.Format.FontName)) {
        fonts.append(r.Format.FontName);
      }
      if (r.Format.HasColor && !colors.contains(r.Format.Color)) colors.append(r.Format.Color);
      if (r.Format.HasBackColor && !colors.contains(r.Format.BackColor)) {
        colors.append(r.Format.BackColor);
      }
    }
  }
  QByteArray out("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl");
  for (int i = 0; i < fonts.size(); ++i) {
    out.append("{\\f").append(QByteArray::number(i)).append(i == 0 ? "\\fswiss " : "\\fnil ");
    WriteFontName(out, fonts.at(i));
    out.append(";}");
  }
  out.append("}\r\n");
  if (!colors.isEmpty()) {
    // The leading semicolon makes entry 0 the empty, automatic colour. The first collected colour
    // is therefore number 1, which is why the runs write their index plus 1.
    out.append("{\\colortbl ;");
    for (quint32 c : colors) {
      out.append("\\red").append(QByteArray::number((c >> 16) & 255));
      out.append("\\green").append(QByteArray::number((c >> 8) & 255));
      out.append("\\blue").append(QByteArray::number(c & 255)).append(';');
    }
    out.append("}\r\n");
  }
  out.append("\\viewkind4\\uc1");
  const qsizetype count = doc.Paragraphs.size();
  int item = 0;  // the paragraph's place in its numbered list (as the text document joins them)
  for (qsizetype i = 0; i < count; ++i) {
    const TRtfParagraph& p = doc.Paragraphs.at(i);
    // Resets the paragraph settings first, so that the words below name just what differs from the
    // defaults.
    out.append("\\pard");
    switch (p.Alignment) {
      case TRtfAlignment::Left: break;
      case TRtfAlignment::Center: out.append("\\qc"); break;
      case TRtfAlignment::Right: out.append("\\qr"); break;
      case TRtfAlignment::Justify: out.append("\\qj"); break;
    }
    if (p.FirstIndentTwips != 0) out.append("\\fi").append(QByteArray::number(p.FirstIndentTwips));
    if (p.LeftIndentTwips != 0) out.append("\\li").append(QByteArray::number(p.LeftIndentTwips));
    out.append(' ');
    const TRtfParagraph* before = i > 0 ? &doc.Paragraphs.at(i - 1) : nullptr;
    // Paragraphs count on while kind and start stay the same. With a start of 5, the third
    // paragraph in a row has item 2 and shows "7." in its number text.
    item = before && before->Numbering == p.Numbering && before->NumberStart == p.NumberStart
               ? item + 1
               : 0;
    // The number text for readers without numbering: the bullet of code page 1252 (\'95),
    // or the paragraph's own number.
    if (p.Numbering == TRtfNumbering::Bullet) {
      out.append("{\\pntext\\'95\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'95}}");
    } else if (p.Numbering == TRtfNumbering::Arabic) {
      out.append("{\\pntext ").append(QByteArray::number(qint64(p.NumberStart) + item)).append(".\\tab}");
      out.append("{\\*\\pn\\pnlvlbody\\pnindent0\\pnstart")
          .append(QByteArray::number(p.NumberStart))
          .append("\\pndec{\\pntxta.}}");
    }
    for (const TRtfRun& r : p.Runs) {
      const TRtfCharFormat& f = r.Format;
      // A group for each run lets its format end at the brace, so no word is needed to switch
      // anything off.
      out.append('{');
      const qsizetype head = out.size();
      if (!f.FontName.isEmpty()) out.append("\\f").append(QByteArray::number(fonts.indexOf(f.FontName)));
      if (f.HalfPoints > 0) out.append("\\fs").append(QByteArray::number(f.HalfPoints));
      if (f.HasColor) out.append("\\cf").append(QByteArray::number(colors.indexOf(f.Color) + 1));
      if (f.HasBackColor) {
        out.append("\\highlight").append(QByteArray::number(colors.indexOf(f.BackColor) + 1));
      }
      if (f.Bold) out.append("\\b");
      if (f.Italic) out.append("\\i");
      if (f.Underline) out.append("\\ul");
      const int offset = f.Script == TRtfScript::Superscript ? RtfScriptOffsetHalfPoints
                         : f.Script == TRtfScript::Subscript ? -RtfScriptOffsetHalfPoints
                                                             : f.OffsetHalfPoints;
      if (offset > 0) out.append("\\up").append(QByteArray::number(offset));
      if (offset < 0) out.append("\\dn").append(QByteArray::number(-offset));
      if (out.size() > head) out.append(' ');  // ends the last control word
      if (!r.Picture.isEmpty()) {
        // The JPEG signature decides; other data is declared as PNG, and EndPicture tests the
        // signature again when the text is read back.
        out.append(r.Picture.startsWith("\xff\xd8") ? "{\\pict\\jpegblip" : "{\\pict\\pngblip");
        if (r.PictureWidthTwips > 0) out.append("\\picwgoal").append(QByteArray::number(r.PictureWidthTwips));
        if (r.PictureHeightTwips > 0) out.append("\\pichgoal").append(QByteArray::number(r.PictureHeightTwips));
        const QByteArray hex = r.Picture.toHex();
        // Lines of 128 digits, that is 64 bytes each; the reader passes over the line breaks.
        for (qsizetype at = 0; at < hex.size(); at += 128) out.append("\r\n").append(hex.mid(at, 128));
        out.append("}}");
        continue;
      }
      WriteText(out, r.Text);
      out.append('}');
    }
    // \par separates paragraphs; a last paragraph left empty needs its own to be kept.
    if (i + 1 < count || (count > 1 && p.Runs.isEmpty())) out.append("\\par\r\n");
  }
  out.append("}\r\n");
  return out;
}

QString RtfToPlainText(const QByteArray& rtf) { return ReadRtf(rtf).PlainText(); }

QString RtfOrPlainToPlainText(const QString& text) {
  // Text that does not begin as RTF comes back unchanged, so a caller can pass either kind.
  if (!IsRtfText(text)) return text;
  return RtfToPlainText(RtfStringToBytes(text));
}

QString RtfBytesToString(const QByteArray& rtf) {
  QString s;
  s.reserve(rtf.size());
  // One character per byte, so positions in the string and in the bytes agree. An unassigned byte
  // becomes U+FFFD.
  for (char c : rtf) s.append(Cp1252ToChar(uchar(c)));
  return s;
}

QByteArray RtfStringToBytes(const QString& rtf) {
  QByteArray b;
  b.reserve(rtf.size());
  for (QChar c : rtf) {
    const int v = CharToCp1252(c);
    // A character without a byte in code page 1252 becomes a question mark, which keeps the length
    // equal.
    b.append(v >= 0 ? char(v) : '?');
  }
  return b;
}

// ---------------------------------------------------------------------------------------
// QTextDocument

namespace {

QTextCharFormat ToCharFormat(const TRtfCharFormat& f) {
  QTextCharFormat cf;
  cf.setFontWeight(f.Bold ? QFont::Bold : QFont::Normal);
  cf.setFontItalic(f.Italic);
  cf.setFontUnderline(f.Underline);
  cf.setVerticalAlignment(f.Script == TRtfScript::Superscript ? QTextCharFormat::AlignSuperScript
                          : f.Script == TRtfScript::Subscript ? QTextCharFormat::AlignSubScript
                                                              : QTextCharFormat::AlignNormal);
  if (f.Script == TRtfScript::Normal && f.OffsetHalfPoints != 0) {
    // Shown raised or lowered by its offset (a share of the font size: 10 points where the
    // text names none).
    cf.setProperty(RtfOffsetFormatProperty, f.OffsetHalfPoints);
    // The baseline offset is a percentage of the font size: 4 half points on a 20 half point font
    // give 20. The property above keeps the exact offset, so FromCharFormat need not work it out
    // from the percentage.
    cf.setBaselineOffset(100.0 * f.OffsetHalfPoints / (f.HalfPoints > 0 ? f.HalfPoints : 20));
  }
  if (!f.FontName.isEmpty()) cf.setFontFamilies(QStringList{f.FontName});
  if (f.HalfPoints > 0) cf.setFontPointSize(f.HalfPoints / 2.0);
  if (f.HasColor) cf.setForeground(QColor(QRgb(f.Color)));
  if (f.HasBackColor) cf.setBackground(QColor(QRgb(f.BackColor)));
  return cf;
}

TRtfCharFormat FromCharFormat(const QTextCharFormat& cf) {
  TRtfCharFormat f;
  // Bold is a yes or no in RTF, so weights from DemiBold up count as bold.
  f.Bold = cf.fontWeight() >= QFont::DemiBold;
  f.Italic = cf.fontItalic();
  f.Underline = cf.fontUnderline();
  f.Script = cf.verticalAlignment() == QTextCharFormat::AlignSuperScript ? TRtfScript::Superscript
             : cf.verticalAlignment() == QTextCharFormat::AlignSubScript ? TRtfScript::Subscript
                                                                         : TRtfScript::Normal;
  if (f.Script == TRtfScript::Normal) f.OffsetHalfPoints = cf.intProperty(RtfOffsetFormatProperty);
  const QVariant fam = cf.property(QTextFormat::FontFamilies);
  // The list of families is preferred and its first name taken; the single family is the fallback.
  // Without either the name stays empty, which means the default font.
  if (fam.isValid()) {
    const QStringList families = fam.toStringList();
    if (!families.isEmpty()) f.FontName = families.first();
  } else if (cf.hasProperty(QTextFormat::FontFamily)) {
    f.FontName = cf.property(QTextFormat::FontFamily).toString();
  }
  // The size is taken when it is set explicitly; otherwise it stays 0 and WriteRtf writes no \fs.
  if (cf.hasProperty(QTextFormat::FontPointSize)) {
    f.HalfPoints = qBound(0, int(std::lround(cf.fontPointSize() * 2)), 3276);
  }
  if (cf.hasProperty(QTextFormat::ForegroundBrush) && cf.foreground().style() != Qt::NoBrush) {
    f.HasColor = true;
    // The mask drops the alpha byte: 0xFFFF0000 becomes 0xFF0000, the form in which colours are
    // compared and written.
    f.Color = cf.foreground().color().rgb() & 0xFFFFFF;
  }
  if (cf.hasProperty(QTextFormat::BackgroundBrush) && cf.background().style() != Qt::NoBrush) {
    f.HasBackColor = true;
    f.BackColor = cf.background().color().rgb() & 0xFFFFFF;
  }
  return f;
}

}  // namespace

namespace {
// A picture run as an image of the document: a resource of its own, shown at its goal size
// (15 twips a pixel) or its own. A picture that does not decode is left out.
void InsertPicture(QTextCursor& cursor, QTextDocument* doc, const TRtfRun& r) {
  const QImage image = QImage::fromData(r.Picture);
  if (image.isNull()) return;
  // Counts across all documents of the process, so two pictures do not share a name and replace
  // each other's resource.
  static int counter = 0;
  const QString name = QStringLiteral("quarlo-rtf-picture:%1").arg(++counter);
  doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
  QTextImageFormat format;
  // The run's character format is merged in before the image's own settings, so that it can be
  // read back from the image later.
  format.merge(ToCharFormat(r.Format));
  format.setName(name);
  format.setWidth(r.PictureWidthTwips > 0 ? r.PictureWidthTwips / 15.0 : image.width());
  format.setHeight(r.PictureHeightTwips > 0 ? r.PictureHeightTwips / 15.0 : image.height());
  cursor.insertImage(format);
}

// The PNG bytes of an image of the document, empty when it has none.
QByteArray PictureOf(const QTextDocument* doc, const QTextImageFormat& format) {
  const QVariant v = doc->resource(QTextDocument::ImageResource, QUrl(format.name()));
  QImage image = v.value<QImage>();
  // The resource may be held as a pixmap instead of an image, so the second form is tried before
  // giving up.
  if (image.isNull()) image = v.value<QPixmap>().toImage();
  if (image.isNull()) return QByteArray();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Encoded anew from the pixels, so a picture that was read as JPEG is written back as PNG.
  image.save(&buffer, "PNG");
  return bytes;
}
}  // namespace

void RtfDocumentToTextDocument(const TRtfDocument& rtf, QTextDocument* doc) {
  doc->clear();
  QTextCursor cursor(doc);
  // Groups the insertions into one edit, so that the layout is not updated after each of them.
  cursor.beginEditBlock();
  QTextList* list = nullptr;
  TRtfNumbering listKind = TRtfNumbering::None;
  int listStart = 1;
  for (qsizetype i = 0; i < rtf.Paragraphs.size(); ++i) {
    const TRtfParagraph& p = rtf.Paragraphs.at(i);
    QTextBlockFormat bf;
    bf.setAlignment(p.Alignment == TRtfAlignment::Center  ? Qt::AlignHCenter
                    : p.Alignment == TRtfAlignment::Right ? Qt::AlignRight
                    : p.Alignment == TRtfAlignment::Justify ? Qt::AlignJustify
                                                            : Qt::AlignLeft);
    // 20 twips make a point: 720 gives 36. TextDocumentToRtfDocument multiplies by 20 again.
    bf.setTextIndent(p.FirstIndentTwips / 20.0);
    bf.setLeftMargin(p.LeftIndentTwips / 20.0);
    const QTextCharFormat firstFormat =
        p.Runs.isEmpty() ? QTextCharFormat() : ToCharFormat(p.Runs.first().Format);
    // A cleared document already has one empty block. The first paragraph takes it over; inserting
    // a block there would leave an empty line at the top.
    if (i == 0) {
      cursor.setBlockFormat(bf);
      cursor.setBlockCharFormat(firstFormat);
    } else {
      cursor.insertBlock(bf, firstFormat);
    }
    if (p.Numbering == TRtfNumbering::None) {
      // Forgetting the list here makes numbered paragraphs behind a plain one start a new list.
      list = nullptr;
      listKind = TRtfNumbering::None;
    } else if (list && listKind == p.Numbering && listStart == p.NumberStart) {
      list->add(cursor.block());
    } else {
      QTextListFormat lf;
      lf.setStyle(p.Numbering == TRtfNumbering::Bullet ? QTextListFormat::ListDisc
                                                       : QTextListFormat::ListDecimal);
      lf.setIndent(1);
      // Kept with the list so that the start survives the way back to RTF.
      lf.setProperty(kListStartProperty, p.NumberStart);
      list = cursor.createList(lf);
      listKind = p.Numbering;
      listStart = p.NumberStart;
    }
    for (const TRtfRun& r : p.Runs) {
      if (!r.Picture.isEmpty()) {
        InsertPicture(cursor, doc, r);
        continue;
      }
      QString text = r.Text;
      cursor.insertText(text, ToCharFormat(r.Format));
    }
  }
  cursor.endEditBlock();
}

TRtfDocument TextDocumentToRtfDocument(const QTextDocument* doc) {
  TRtfDocument rtf;
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    TRtfParagraph p;
    const QTextBlockFormat bf = block.blockFormat();
    // Vertical flags are masked out; a block with none of the three tested alignments counts as
    // left.
    const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
    p.Alignment = (a & Qt::AlignHCenter)   ? TRtfAlignment::Center
                  : (a & Qt::AlignRight)   ? TRtfAlignment::Right
                  : (a & Qt::AlignJustify) ? TRtfAlignment::Justify
                                           : TRtfAlignment::Left;
    p.FirstIndentTwips = int(std::lround(bf.textIndent() * 20));
    p.LeftIndentTwips = int(std::lround(bf.leftMargin() * 20));
    if (QTextList* list = block.textList()) {
      const QTextListFormat lf = list->format();
      switch (lf.style()) {
        case QTextListFormat::ListDisc:
        case QTextListFormat::ListCircle:
        case QTextListFormat::ListSquare:
          p.Numbering = TRtfNumbering::Bullet;
          break;
        default:
          p.Numbering = TRtfNumbering::Arabic;
          // A list made in the editor lacks the property and starts at 1. Other list styles,
          // letters and roman numbers among them, come here too and are written as Arabic numbers.
          p.NumberStart = lf.hasProperty(kListStartProperty) ? lf.intProperty(kListStartProperty) : 1;
          break;
      }
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      if (!frag.isValid()) continue;
      TRtfRun run{frag.text(), FromCharFormat(frag.charFormat())};
      if (frag.charFormat().isImageFormat()) {
        const QTextImageFormat image = frag.charFormat().toImageFormat();
        run.Text = QString(QChar(0xFFFC));
        run.Picture = PictureOf(doc, image);
        // An image whose resource is gone leaves no run, and its placeholder is dropped with it.
        if (run.Picture.isEmpty()) continue;
        // At 15 twips a pixel, 96 pixels give 1440 twips. A size that is not set stays 0, and
        // WriteRtf then writes no goal.
        run.PictureWidthTwips = image.width() > 0 ? int(std::lround(image.width() * 15)) : 0;
        run.PictureHeightTwips = image.height() > 0 ? int(std::lround(image.height() * 15)) : 0;
        p.Runs.append(run);
        continue;
      }
      // Qt may split text by properties that TRtfCharFormat does not hold. Joining neighbours of
      // equal format avoids needless groups in the output; a picture run is not joined, since its
      // text is just a placeholder.
      if (!p.Runs.isEmpty() && p.Runs.last().Picture.isEmpty() && p.Runs.last().Format == run.Format) {
        p.Runs.last().Text += run.Text;
      } else {
        p.Runs.append(run);
      }
    }
    rtf.Paragraphs.append(p);
  }
  return rtf;
}

QStringList ReadRtfInto(const QByteArray& rtf, QTextDocument* doc) {
  const TRtfDocument d = ReadRtf(rtf);
  RtfDocumentToTextDocument(d, doc);
  // The names of what the reader left out, so that the caller can tell what the document has lost.
  return d.Skipped;
}

QByteArray WriteRtfFrom(const QTextDocument* doc) {
  return WriteRtf(TextDocumentToRtfDocument(doc));
}
