// Access database files written whole: the pages are laid out in memory (GISAccessFileBytes)
// after every name, value and size has been checked, then written through a temporary file.
#include "gis/kit/GISKitAccessWriter.h"

#include <QSet>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"

namespace {

// Builds a complete Access database in memory as a run of 4096-byte pages and then hands it to a
// file writer. GISAccessFileBytes checks each table's shape, turns its rows into bytes through
// RowPages and Row, and only then gives out page numbers, because the catalogue rows and usage
// maps store them. DefinitionPage, DefinitionLength and Row describe the same column layout from
// three sides, so a change to one must be carried into the others. A page's number is its position
// in the file, so pages must be appended in the order in which they were numbered.
constexpr quint16 kNameRefused = 32100;      // "The name %s cannot stand in an Access file ..."
constexpr quint16 kNameTwice = 32101;        // "The field name %s stands twice in the Access table %s."
constexpr quint16 kValueDoesNotFit = 32102;  // "The value %s of the field %s of the table %s does not fit ..."
constexpr quint16 kRowTooLong = 32103;       // "Row %s of the Access table %s is too long ..."
constexpr quint16 kFieldCount = 32104;       // "The Access table %s cannot be written with %s fields ..."
constexpr quint16 kFileTooLarge = 32105;     // "The Access file would be too large ..."
constexpr quint16 kTableTwice = 32106;       // "The table name %s stands twice in the Access file."

constexpr int kPageSize = 4096;
constexpr int kDataHeader = 14;    // type, 1, free space, definition page, stamp, row count
constexpr int kMemoOverhead = 12;  // length and flags, page pointer, reserved
// Shares one 32-bit word with the byte length of the text that follows in the row: a memo of 3
// characters is headed by 0x80000006.
constexpr quint32 kMemoInline = 0x80000000u;
// Access keeps dates from 1 January 100 to 31 December 9999.
constexpr double kFirstDate = -657434.0;
// The bound is exclusive, so that a time of day on the last date still passes: 2958465.75, six in
// the evening of 31 December 9999, is taken and 2958466.0 is refused.
constexpr double kLastDate = 2958466.0;

using TKind = TGISAccessColumnKind;

void Put16(QByteArray& b, int at, quint16 v) { qToLittleEndian<quint16>(v, b.data() + at); }
void Put32(QByteArray& b, int at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); }

// Low byte first, two bytes for each UTF-16 unit: U+20AC becomes AC 20. A character outside the
// basic plane is two units, so it takes four bytes and counts as two in the length checks.
QByteArray UCS2(const QString& s) {
  QByteArray out;
  out.reserve(2 * s.size());
  for (QChar c : s) {
    out.append(char(c.unicode() & 0xFF));
    out.append(char(c.unicode() >> 8));
  }
  return out;
}

// The format's stream cipher over the block of the definition page.
void RC4(const unsigned char* key, int keyLength, unsigned char* data, int length) {
  // The key stream is XORed over the data in place, so a second call with the same key restores
  // the input. The state is local, so each call starts the stream anew.
  unsigned char s[256];
  for (int i = 0; i < 256; ++i) s[i] = static_cast<unsigned char>(i);
  for (int i = 0, j = 0; i < 256; ++i) {
    j = (j + s[i] + key[i % keyLength]) & 0xFF;
    std::swap(s[i], s[j]);
  }
  for (int n = 0, i = 0, j = 0; n < length; ++n) {
    i = (i + 1) & 0xFF;
    j = (j + s[i]) & 0xFF;
    std::swap(s[i], s[j]);
    data[n] ^= s[(s[i] + s[j]) & 0xFF];
  }
}

// YesNo counts as fixed although FixedSize gives it 0 bytes: it must get no entry among the row's
// variable offsets.
bool IsFixed(TKind k) { return k != TKind::Text && k != TKind::Memo && k != TKind::Binary; }
int FixedSize(TKind k) {
  switch (k) {
    case TKind::Long: return 4;
    case TKind::Double:
    case TKind::DateTime: return 8;
    case TKind::Short: return 2;
    default: return 0;
  }
}
quint8 TypeCode(TKind k) {
  switch (k) {
    case TKind::YesNo: return 0x01;
    case TKind::Short: return 0x03;
    case TKind::Long: return 0x04;
    case TKind::Double: return 0x07;
    case TKind::DateTime: return 0x08;
    case TKind::Binary: return 0x0B;
    case TKind::Memo: return 0x0C;
    default: return 0x0A;
  }
}
QString KindName(TKind k) {
  switch (k) {
    case TKind::Text: return QStringLiteral("Text");
    case TKind::Memo: return QStringLiteral("Memo");
    case TKind::Long: return QStringLiteral("Long");
    case TKind::Short: return QStringLiteral("Integer");
    case TKind::Double: return QStringLiteral("Double");
    case TKind::DateTime: return QStringLiteral("Date/Time");
    case TKind::YesNo: return QStringLiteral("Yes/No");
    case TKind::Binary: return QStringLiteral("OLE");
  }
  return {};
}

[[noreturn]] void DoesNotFit(const QVariant& AValue, const TGISAccessWriteColumn& AColumn, const QString& ATable) {
  QString shown = AValue.toString();
  if (shown.size() > 40) shown = shown.left(40) + QStringLiteral("...");
  throw EQuarloError::CreateResFmt(kValueDoesNotFit, {shown, AColumn.Name, ATable, KindName(AColumn.Kind)});
}

// An integer value in its range; a number with a fraction or a text that is no integer does
// not fit.
qint64 IntegerValue(const QVariant& AValue, const TGISAccessWriteColumn& AColumn, const QString& ATable,
                    qint64 AMin, qint64 AMax) {
  bool ok = false;
  qint64 v = 0;
  switch (AValue.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = AValue.toDouble();
      // The whole test is made on the double, because casting a NaN or a number out of range to an
      // integer is undefined. 2.0 passes as 2, while 2.5 fails the floor comparison.
      ok = std::isfinite(d) && d == std::floor(d) && d >= double(AMin) && d <= double(AMax);
      v = ok ? qint64(d) : 0;
      break;
    }
    // Refused here because the general conversion below would quietly turn a Boolean into 0 or 1.
    case QMetaType::Bool: ok = false; break;
    // Compared while still unsigned: a value above the signed 64-bit range would turn negative in
    // the cast and could otherwise look like a small number.
    case QMetaType::ULongLong: {
      const quint64 u = AValue.toULongLong(&ok);
      ok = ok && u <= quint64(AMax);
      v = qint64(u);
      break;
    }
    default: v = AValue.toLongLong(&ok); break;
  }
  if (!ok || v < AMin || v > AMax) DoesNotFit(AValue, AColumn, ATable);
  return v;
}

double NumberValue(const QVariant& AValue, const TGISAccessWriteColumn& AColumn, const QString& ATable) {
  // Text is refused even when it holds digits, unlike in IntegerValue, where "42" is taken as 42.
  bool ok = AValue.typeId() != QMetaType::Bool && AValue.typeId() != QMetaType::QString;
  const double d = ok ? AValue.toDouble(&ok) : 0;
  if (!ok || !std::isfinite(d)) DoesNotFit(AValue, AColumn, ATable);
  if (AColumn.Kind == TKind::DateTime && (d < kFirstDate || d >= kLastDate)) DoesNotFit(AValue, AColumn, ATable);
  return d;
}

QString TextValue(const QVariant& AValue, const TGISAccessWriteColumn& AColumn, const QString& ATable) {
  if (AValue.typeId() != QMetaType::QString) DoesNotFit(AValue, AColumn, ATable);
  const QString s = AValue.toString();
  if (AColumn.Kind == TKind::Text && s.size() > AColumn.TextLength) DoesNotFit(AValue, AColumn, ATable);
  return s;
}

// One row in the JET 4 layout: column count, fixed columns, variable columns, the end of the
// variable data, their offsets (last first), their count and the null mask.
QByteArray Row(const TGISAccessWriteTable& t, const QList<QVariant>& values, int ARowNumber) {
  // The loop below reads a value for each column by the same index, so the two counts must agree
  // before it starts.
  if (values.size() != t.Columns.size())
    throw EQuarloError::CreateResFmt(kFieldCount, {t.Name, qint64(values.size())});
  QByteArray fixed, variable;
  QList<int> varStarts;
  QByteArray mask((t.Columns.size() + 7) / 8, '\0');
  int fixedLength = 0;
  // Summed before any value is placed, because the offset of every variable column includes the
  // whole fixed area in front of it.
  for (const TGISAccessWriteColumn& c : t.Columns) fixedLength += FixedSize(c.Kind);
  fixed.fill('\0', fixedLength);
  int fixedAt = 0;
  for (int i = 0; i < t.Columns.size(); ++i) {
    const TGISAccessWriteColumn& c = t.Columns[i];
    const QVariant& v = values[i];
    bool set = !v.isNull();
    if (c.Kind == TKind::YesNo && set) {
      if (v.typeId() != QMetaType::Bool) DoesNotFit(v, c, t.Name);
      // For this kind the mask bit is the value itself: true sets it, while false and null both
      // leave it clear and so read as No.
      set = v.toBool();
    }
    if (c.Kind == TKind::Binary && set) DoesNotFit(v, c, t.Name);
    // Column 0 is bit 0 of the first byte and column 9 is bit 1 of the second. A clear bit marks a
    // null in the other kinds, which is how an empty text stays distinct from a null one.
    if (set) mask[i / 8] = char(uchar(mask[i / 8]) | (1 << (i % 8)));
    if (IsFixed(c.Kind)) {
      if (!v.isNull()) {
        if (c.Kind == TKind::Long)
          Put32(fixed, fixedAt, quint32(qint32(IntegerValue(v, c, t.Name, std::numeric_limits<qint32>::min(),
                                                             std::numeric_limits<qint32>::max()))));
        if (c.Kind == TKind::Short)
          Put16(fixed, fixedAt, quint16(qint16(IntegerValue(v, c, t.Name, std::numeric_limits<qint16>::min(),
                                                             std::numeric_limits<qint16>::max()))));
        if (c.Kind == TKind::Double || c.Kind == TKind::DateTime) {
          const double d = NumberValue(v, c, t.Name);
          quint64 bits;
          std::memcpy(&bits, &d, sizeof bits);
          qToLittleEndian<quint64>(bits, fixed.data() + fixedAt);
        }
      }
      // Advances for a null value too, leaving zeros in its place, so that later columns stay at
      // the offsets DefinitionPage gives them.
      fixedAt += FixedSize(c.Kind);
    } else {
      // Offsets count from the row's start, including its 2-byte column count. For a Long, the
      // text "ab" and the text "c" they are 6 and 10, and the data ends at 12. A null column takes
      // no bytes and starts where the next one does.
      varStarts.append(2 + fixedLength + int(variable.size()));
      if (!v.isNull() && c.Kind == TKind::Text) variable.append(UCS2(TextValue(v, c, t.Name)));
      if (!v.isNull() && c.Kind == TKind::Memo) {
        const QByteArray text = UCS2(TextValue(v, c, t.Name));
        if (text.size() > kPageSize)
          throw EQuarloError::CreateResFmt(kRowTooLong, {qint64(ARowNumber), t.Name, qint64(text.size()),
                                                         qint64(kPageSize - kDataHeader - 2)});
        QByteArray head(kMemoOverhead, '\0');
        Put32(head, 0, kMemoInline | quint32(text.size()));
        variable.append(head);
        variable.append(text);
      }
    }
    // Tested after each column, so that the offsets collected so far fit their 16 bits and an
    // oversized row stops early.
    if (2 + fixedLength + variable.size() > kPageSize)
      throw EQuarloError::CreateResFmt(kRowTooLong, {qint64(ARowNumber), t.Name, qint64(2 + fixedLength + variable.size()),
                                                     qint64(kPageSize - kDataHeader - 2)});
  }
  QByteArray row(2, '\0');
  Put16(row, 0, quint16(t.Columns.size()));
  row += fixed;
  row += variable;
  const int eod = int(row.size());
  QByteArray trailer(2 + 2 * varStarts.size() + 2, '\0');
  Put16(trailer, 0, quint16(eod));
  // The first variable column's offset ends up next to the count: with two such columns it goes to
  // byte 4 of the trailer and the second column's to byte 2.
  for (int i = 0; i < varStarts.size(); ++i) Put16(trailer, int(2 + 2 * (varStarts.size() - 1 - i)), quint16(varStarts[i]));
  Put16(trailer, int(trailer.size() - 2), quint16(varStarts.size()));
  row += trailer;
  row += mask;
  // The extra 2 bytes are the row's slot in the page's offset table, so the longest row is 4096 -
  // 14 - 2 = 4080 bytes.
  if (row.size() + 2 > kPageSize - kDataHeader)
    throw EQuarloError::CreateResFmt(kRowTooLong, {qint64(ARowNumber), t.Name, qint64(row.size()),
                                                   qint64(kPageSize - kDataHeader - 2)});
  return row;
}

// A data page of rows (the first row at the page's end); the rows fit (RowPages).
QByteArray DataPage(quint32 definitionPage, const QList<QByteArray>& rows) {
  QByteArray page(kPageSize, '\0');
  page[0] = 0x01;
  page[1] = 0x01;
  Put32(page, 4, definitionPage);
  Put16(page, 12, quint16(rows.size()));
  // Rows fill the page downwards from its end while their offsets fill it upwards from byte 14.
  // Rows of 21 and 30 bytes start at 4075 and 4045, with slots at 14 and 16, which leaves 4045 -
  // 18 = 4027 bytes free.
  int end = kPageSize;
  for (int i = 0; i < rows.size(); ++i) {
    end -= int(rows[i].size());
    std::memcpy(page.data() + end, rows[i].constData(), size_t(rows[i].size()));
    Put16(page, kDataHeader + 2 * i, quint16(end));
  }
  Put16(page, 2, quint16(end - (kDataHeader + 2 * int(rows.size()))));
  return page;
}

// The definition page of a table: its block, the column entries, then the column names (a
// definition longer than a page is refused before, 32104).
QByteArray DefinitionPage(const TGISAccessWriteTable& t, bool system, quint32 usageMapPointer) {
  QByteArray page(kPageSize, '\0');
  page[0] = 0x02;
  page[1] = 0x01;
  Put32(page, 12, 1625);
  Put32(page, 16, quint32(t.Rows.size()));
  page[40] = char(system ? 0x53 : 0x4E);
  int varCount = 0;
  for (const TGISAccessWriteColumn& c : t.Columns) varCount += IsFixed(c.Kind) ? 0 : 1;
  Put16(page, 41, quint16(t.Columns.size()));
  Put16(page, 43, quint16(varCount));
  Put16(page, 45, quint16(t.Columns.size()));
  Put32(page, 55, usageMapPointer);
  Put32(page, 59, usageMapPointer);
  int at = 63;
  int fixedOffset = 0, varIndex = 0;
  for (int i = 0; i < t.Columns.size(); ++i) {
    const TGISAccessWriteColumn& c = t.Columns[i];
    page[at] = char(TypeCode(c.Kind));
    Put32(page, at + 1, 1625);
    Put16(page, at + 5, quint16(i));
    // Counts variable columns in the same order as Row collects their offsets, so this index finds
    // the column's entry in the row's trailer.
    Put16(page, at + 7, quint16(IsFixed(c.Kind) ? 0 : varIndex));
    Put16(page, at + 9, quint16(i));
    if (c.Kind == TKind::Text || c.Kind == TKind::Memo) Put16(page, at + 11, 0x0409);
    page[at + 15] = char(IsFixed(c.Kind) ? 0x13 : 0x12);
    // Relative to the start of the fixed area, without the 2-byte count in front of it. It must
    // advance by the same sizes as fixedAt in Row.
    Put16(page, at + 21, quint16(IsFixed(c.Kind) ? fixedOffset : 0));
    Put16(page, at + 23, quint16(IsFixed(c.Kind) ? FixedSize(c.Kind) : c.Kind == TKind::Text ? 2 * c.TextLength : 0));
    if (IsFixed(c.Kind))
      fixedOffset += FixedSize(c.Kind);
    else
      ++varIndex;
    at += 25;
  }
  for (const TGISAccessWriteColumn& c : t.Columns) {
    const QByteArray name = UCS2(c.Name);
    // CheckShape has already refused a table that would get here, since DefinitionLength counts
    // these same bytes.
    if (at + 2 + name.size() + 2 > kPageSize) break;
    Put16(page, at, quint16(name.size()));
    std::memcpy(page.data() + at + 2, name.constData(), size_t(name.size()));
    at += 2 + int(name.size());
  }
  Put16(page, at, 0xFFFF);
  at += 2;
  Put32(page, 8, quint32(at - 8));
  Put16(page, 2, quint16(kPageSize - at - 8));
  return page;
}

// The bytes a table's definition takes.
int DefinitionLength(const TGISAccessWriteTable& t) {
  // 63 bytes of block and 2 of end mark, then for each column a 25-byte entry, a 2-byte name
  // length and the name. A table with the single field "Id" needs 65 + 27 + 4 = 96 bytes.
  int at = 63 + 2;
  for (const TGISAccessWriteColumn& c : t.Columns) at += 25 + 2 + 2 * int(c.Name.size());
  return at;
}

// The rows of a table split into pages.
QList<QList<QByteArray>> RowPages(const TGISAccessWriteTable& t) {
  // Starts with one empty page, so a table without rows still has the data page its usage map
  // points to.
  QList<QList<QByteArray>> pages{QList<QByteArray>()};
  int used = kDataHeader;
  for (int r = 0; r < t.Rows.size(); ++r) {
    const QByteArray row = Row(t, t.Rows[r], r + 1);
    // With rows of 2000 bytes the count goes 14, 2016, 4018, and the third row opens a new page.
    // The second condition keeps an empty page from being left behind.
    if (used + row.size() + 2 > kPageSize && !pages.last().isEmpty()) {
      pages.append(QList<QByteArray>());
      used = kDataHeader;
    }
    pages.last().append(row);
    used += int(row.size()) + 2;
  }
  return pages;
}

void CheckShape(const TGISAccessWriteTable& t) {
  if (!GISIsAccessName(t.Name)) throw EQuarloError::CreateResFmt(kNameRefused, {t.Name});
  // The page is full long before 255 fields: even with names of one character, 139 fields take 65
  // + 139 * 29 = 4096 bytes, and one more is refused.
  if (t.Columns.isEmpty() || t.Columns.size() > GISAccessMaxColumns || DefinitionLength(t) > kPageSize)
    throw EQuarloError::CreateResFmt(kFieldCount, {t.Name, qint64(t.Columns.size())});
  QSet<QString> names;
  for (const TGISAccessWriteColumn& c : t.Columns) {
    if (!GISIsAccessName(c.Name)) throw EQuarloError::CreateResFmt(kNameRefused, {c.Name});
    if (c.Kind == TKind::Text && (c.TextLength < 1 || c.TextLength > GISAccessMaxTextLength))
      throw EQuarloError::CreateResFmt(kValueDoesNotFit, {qint64(c.TextLength), c.Name, t.Name, KindName(c.Kind)});
    const QString key = c.Name.toCaseFolded();
    if (names.contains(key)) throw EQuarloError::CreateResFmt(kNameTwice, {c.Name, t.Name});
    names.insert(key);
  }
}

}  // namespace

bool GISIsAccessName(const QString& AName) {
  // Emptiness must be tested first, because front() may not be called on an empty string.
  if (AName.isEmpty() || AName.size() > 64 || AName.front() == u' ') return false;
  for (QChar c : AName)
    if (c.unicode() < 0x20 || c == u'.' || c == u'!' || c == u'`' || c == u'[' || c == u']') return false;
  return true;
}

QByteArray GISAccessFileBytes(const QList<TGISAccessWriteTable>& ATables) {
  // The catalogue is built by the same functions as the caller's tables. Its column order must
  // match the values appended to all[0].Rows further down.
  const TGISAccessWriteTable catalogueShape{QStringLiteral("MSysObjects"),
                                            {{QStringLiteral("Id"), TKind::Long},
                                             {QStringLiteral("ParentId"), TKind::Long},
                                             {QStringLiteral("Name"), TKind::Text, 128},
                                             {QStringLiteral("Type"), TKind::Short},
                                             {QStringLiteral("Flags"), TKind::Long},
                                             {QStringLiteral("LvProp"), TKind::Binary}},
                                            {}};
  // Seeded with the catalogue's own name, so a caller's table called "msysobjects" in whatever
  // case is refused as a duplicate.
  QSet<QString> tableNames{catalogueShape.Name.toCaseFolded()};
  for (const TGISAccessWriteTable& t : ATables) {
    CheckShape(t);
    const QString key = t.Name.toCaseFolded();
    if (tableNames.contains(key)) throw EQuarloError::CreateResFmt(kTableTwice, {t.Name});
    tableNames.insert(key);
  }
  // Pages: 0 header, 1 usage maps, 2 catalogue definition, 3 catalogue rows, then per table
  // its definition and its data pages.
  QList<TGISAccessWriteTable> all{catalogueShape};
  all += ATables;
  // The catalogue's entry stays empty for now: its rows hold the page numbers of the other tables,
  // which are known only once those tables are split into pages.
  QList<QList<QList<QByteArray>>> rowPages{QList<QList<QByteArray>>()};
  for (int i = 1; i < all.size(); ++i) rowPages.append(RowPages(all[i]));
  QList<quint32> definitionPages;
  quint64 next = 2;
  for (int i = 0; i < all.size(); ++i) {
    definitionPages.append(quint32(next));
    // The catalogue is counted as one data page, which is verified below. Two tables with 1 and 3
    // data pages get definitions on pages 4 and 6, and next ends at 10, the number of pages in the
    // file.
    next += 1 + quint64(i == 0 ? 1 : rowPages[i].size());
    if (next > quint64(std::numeric_limits<qint32>::max())) throw EQuarloError::CreateResFmt(kFileTooLarge, {qint64(next)});
  }
  all[0].Rows.append({qint32(definitionPages[0]), qint32(0x0F000000), QStringLiteral("MSysObjects"), 1,
                      qint32(0x80000002u), QVariant()});
  for (int i = 1; i < all.size(); ++i)
    all[0].Rows.append({qint32(definitionPages[i]), qint32(0x0F000000), all[i].Name, 1, 0, QVariant()});
  rowPages[0] = RowPages(all[0]);
  // The catalogue and the usage maps each take one page.
  int catalogueBytes = kDataHeader, mapBytes = kDataHeader;
  for (const QByteArray& row : rowPages[0].first()) catalogueBytes += int(row.size()) + 2;
  // A map row is 5 bytes plus one bit per data page, and 2 bytes for its slot: 10,000 data pages
  // need 5 + 1250 + 2 = 1257 bytes.
  for (const auto& pages : rowPages) mapBytes += 5 + int((pages.size() + 7) / 8) + 2;
  if (rowPages[0].size() > 1 || catalogueBytes > kPageSize || mapBytes > kPageSize)
    throw EQuarloError::CreateResFmt(kFileTooLarge, {qint64(next)});

  QByteArray file;
  file.reserve(qsizetype(next) * kPageSize);
  QByteArray header(kPageSize, '\0');
  header[1] = 0x01;
  std::memcpy(header.data() + 4, "Standard Jet DB", 16);
  header[0x14] = 0x01;
  // This value and the next lie within the 128 bytes from 0x18 that RC4 changes, so they must be
  // set before that call. The text at 4 and the byte at 0x14 stay plain.
  Put16(header, 0x3C, 1252);
  Put16(header, 0x6E, 0x0409);
  const unsigned char key[4] = {0xC7, 0xDA, 0x39, 0x6B};
  RC4(key, 4, reinterpret_cast<unsigned char*>(header.data()) + 0x18, 128);
  file += header;
  // The usage maps: one row per table, map type 0 from the table's first data page with a bit
  // per data page.
  QList<QByteArray> maps;
  for (int i = 0; i < all.size(); ++i) {
    QByteArray map(5 + int((rowPages[i].size() + 7) / 8), '\0');
    // Data pages directly follow their table's definition, so the first one is the next page
    // number, and three pages set the bits 0x07.
    Put32(map, 1, definitionPages[i] + 1);
    for (qsizetype p = 0; p < rowPages[i].size(); ++p) map[5 + int(p / 8)] = char(uchar(map[5 + int(p / 8)]) | (1 << (p % 8)));
    maps.append(map);
  }
  file += DataPage(0, maps);
  for (int i = 0; i < all.size(); ++i) {
    // The pointer holds page 1 above its low byte and the table's row on that page in it. A
    // catalogue row with its slot takes at least 29 bytes, so its single page holds at most 140
    // tables and the index fits into the low byte.
    file += DefinitionPage(all[i], i == 0, (1u << 8) | quint32(i));
    for (const QList<QByteArray>& rows : rowPages[i]) file += DataPage(definitionPages[i], rows);
  }
  return file;
}

// The bytes are complete before the file function is entered, so a refused table leaves an
// existing file untouched.
void GISWriteAccessFile(const QString& AFileName, const QList<TGISAccessWriteTable>& ATables) {
  ByteArrayVariantToFile(AFileName, GISAccessFileBytes(ATables));
}
