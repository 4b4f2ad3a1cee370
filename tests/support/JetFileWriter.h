#pragma once
// A small writer of Access (JET 4) database files for the tests of the readers of such
// files: nothing on this system writes one. It writes what a reader needs to list the
// tables and read their rows, and nothing else:
//   page 0   the database definition page (its obfuscated block written through the
//            fixed RC4 key of the format, every field zero but the code page and sort order)
//   page 1   a data page holding one page-usage map per table (map type 0: a start page
//            and a bitmap of the table's data pages)
//   page 2   the definition of the catalogue table MSysObjects (Id, ParentId, Name, Type,
//            Flags, LvProp), then its data page with one row per table (the catalogue's own row
//            flagged as a system table)
//   then for each table: its definition page (columns without indexes) and its data pages.
// Column kinds: text (UCS-2, variable length), long (32-bit integer), short (16-bit),
// double, binary (long binary data, null values only) and Yes/No (no bytes of its own: its
// value is its bit of the row's null mask, set for Yes; such a column is never null). A value
// is a QString, an integer, a double or a bool in a QVariant; a null QVariant is a null value
// (No in a Yes/No column). Rows go
// into as many data pages as they need; a row must fit in one page.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtEndian>
#include <cstring>
#include <stdexcept>

namespace jetfile {

enum class TColumnKind { Text, Long, Double, Short, Binary, YesNo };

struct TColumn {
  QString Name;
  TColumnKind Kind = TColumnKind::Text;
  int TextLength = 255;  // characters, text only
};

struct TTable {
  QString Name;
  QList<TColumn> Columns;
  QList<QList<QVariant>> Rows;
};

namespace detail {

constexpr int kPageSize = 4096;
constexpr int kDataHeader = 14;  // type, 1, free space, definition page, stamp, row count

inline void Put16(QByteArray& b, int at, quint16 v) { qToLittleEndian<quint16>(v, b.data() + at); }
inline void Put32(QByteArray& b, int at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); }

inline QByteArray UCS2(const QString& s) {
  QByteArray out;
  for (QChar c : s) {
    out.append(char(c.unicode() & 0xFF));
    out.append(char(c.unicode() >> 8));
  }
  return out;
}

// The format's stream cipher over a block of the definition page.
inline void RC4(const unsigned char* key, int keyLength, unsigned char* data, int length) {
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

inline bool IsFixed(TColumnKind k) { return k != TColumnKind::Text && k != TColumnKind::Binary; }
inline int FixedSize(TColumnKind k) {
  switch (k) {
    case TColumnKind::Long: return 4;
    case TColumnKind::Double: return 8;
    case TColumnKind::Short: return 2;
    default: return 0;
  }
}
inline quint8 TypeCode(TColumnKind k) {
  switch (k) {
    case TColumnKind::Long: return 0x04;
    case TColumnKind::Double: return 0x07;
    case TColumnKind::Short: return 0x03;
    case TColumnKind::Binary: return 0x0B;
    case TColumnKind::YesNo: return 0x01;
    default: return 0x0A;
  }
}

// One row in the JET 4 layout: column count, fixed columns, variable columns, the end of
// the variable data, their offsets (last first), their count and the null mask.
inline QByteArray Row(const TTable& t, const QList<QVariant>& values) {
  if (values.size() != t.Columns.size()) throw std::invalid_argument("row of another width");
  QByteArray fixed, variable;
  QList<int> varStarts;
  QByteArray mask((t.Columns.size() + 7) / 8, '\0');
  int fixedLength = 0;
  for (const TColumn& c : t.Columns) fixedLength += FixedSize(c.Kind);
  fixed.fill('\0', fixedLength);
  int fixedAt = 0;
  for (int i = 0; i < t.Columns.size(); ++i) {
    const TColumn& c = t.Columns[i];
    const QVariant& v = values[i];
    const bool set = c.Kind == TColumnKind::YesNo ? !v.isNull() && v.toBool() : !v.isNull();
    if (set) mask[i / 8] = char(uchar(mask[i / 8]) | (1 << (i % 8)));
    if (IsFixed(c.Kind)) {
      if (!v.isNull()) {
        if (c.Kind == TColumnKind::Long) Put32(fixed, fixedAt, quint32(qint32(v.toLongLong())));
        if (c.Kind == TColumnKind::Short) Put16(fixed, fixedAt, quint16(qint16(v.toInt())));
        if (c.Kind == TColumnKind::Double) {
          const double d = v.toDouble();
          quint64 bits;
          std::memcpy(&bits, &d, sizeof bits);
          qToLittleEndian<quint64>(bits, fixed.data() + fixedAt);
        }
      }
      fixedAt += FixedSize(c.Kind);
    } else {
      varStarts.append(2 + fixedLength + variable.size());
      if (!v.isNull() && c.Kind == TColumnKind::Text) variable.append(UCS2(v.toString().left(c.TextLength)));
    }
  }
  QByteArray row(2, '\0');
  Put16(row, 0, quint16(t.Columns.size()));
  row += fixed;
  row += variable;
  const int eod = row.size();
  QByteArray trailer(2 + 2 * varStarts.size() + 2, '\0');
  Put16(trailer, 0, quint16(eod));
  for (int i = 0; i < varStarts.size(); ++i) Put16(trailer, 2 + 2 * (varStarts.size() - 1 - i), quint16(varStarts[i]));
  Put16(trailer, trailer.size() - 2, quint16(varStarts.size()));
  row += trailer;
  row += mask;
  return row;
}

// A data page of rows (the first row at the page's end).
inline QByteArray DataPage(quint32 definitionPage, const QList<QByteArray>& rows) {
  QByteArray page(kPageSize, '\0');
  page[0] = 0x01;
  page[1] = 0x01;
  Put32(page, 4, definitionPage);
  Put16(page, 12, quint16(rows.size()));
  int end = kPageSize;
  for (int i = 0; i < rows.size(); ++i) {
    end -= rows[i].size();
    std::memcpy(page.data() + end, rows[i].constData(), size_t(rows[i].size()));
    Put16(page, kDataHeader + 2 * i, quint16(end));
  }
  const int freeSpace = end - (kDataHeader + 2 * int(rows.size()));
  if (freeSpace < 0) throw std::length_error("rows do not fit in a page");
  Put16(page, 2, quint16(freeSpace));
  return page;
}

// The definition page of a table: its block, the column entries, then the column names.
inline QByteArray DefinitionPage(const TTable& t, bool system, quint32 usageMapPointer) {
  QByteArray page(kPageSize, '\0');
  page[0] = 0x02;
  page[1] = 0x01;
  Put32(page, 12, 1625);
  Put32(page, 16, quint32(t.Rows.size()));
  page[40] = char(system ? 0x53 : 0x4E);
  int varCount = 0;
  for (const TColumn& c : t.Columns) varCount += IsFixed(c.Kind) ? 0 : 1;
  Put16(page, 41, quint16(t.Columns.size()));
  Put16(page, 43, quint16(varCount));
  Put16(page, 45, quint16(t.Columns.size()));
  Put32(page, 55, usageMapPointer);
  Put32(page, 59, usageMapPointer);
  int at = 63;
  int fixedOffset = 0, varIndex = 0;
  for (int i = 0; i < t.Columns.size(); ++i) {
    const TColumn& c = t.Columns[i];
    page[at] = char(TypeCode(c.Kind));
    Put32(page, at + 1, 1625);
    Put16(page, at + 5, quint16(i));
    Put16(page, at + 7, quint16(IsFixed(c.Kind) ? 0 : varIndex));
    Put16(page, at + 9, quint16(i));
    if (!IsFixed(c.Kind)) Put16(page, at + 11, 0x0409);
    page[at + 15] = char(IsFixed(c.Kind) ? 0x13 : 0x12);
    Put16(page, at + 21, quint16(IsFixed(c.Kind) ? fixedOffset : 0));
    Put16(page, at + 23, quint16(IsFixed(c.Kind) ? FixedSize(c.Kind) : c.Kind == TColumnKind::Text ? 2 * c.TextLength : 0));
    if (IsFixed(c.Kind))
      fixedOffset += FixedSize(c.Kind);
    else
      ++varIndex;
    at += 25;
  }
  for (const TColumn& c : t.Columns) {
    const QByteArray name = UCS2(c.Name);
    Put16(page, at, quint16(name.size()));
    std::memcpy(page.data() + at + 2, name.constData(), size_t(name.size()));
    at += 2 + name.size();
  }
  Put16(page, at, 0xFFFF);
  at += 2;
  if (at > kPageSize) throw std::length_error("definition does not fit in a page");
  Put32(page, 8, quint32(at - 8));
  Put16(page, 2, quint16(kPageSize - at - 8));
  return page;
}

// The rows of a table split into pages.
inline QList<QList<QByteArray>> RowPages(const TTable& t) {
  QList<QList<QByteArray>> pages{QList<QByteArray>()};
  int used = kDataHeader;
  for (const QList<QVariant>& values : t.Rows) {
    const QByteArray row = Row(t, values);
    if (used + row.size() + 2 > kPageSize && !pages.last().isEmpty()) {
      pages.append(QList<QByteArray>());
      used = kDataHeader;
    }
    pages.last().append(row);
    used += row.size() + 2;
  }
  return pages;
}

}  // namespace detail

// The bytes of a database file holding the tables.
inline QByteArray WriteJet4File(const QList<TTable>& tables) {
  using namespace detail;
  const TTable catalogueShape{QStringLiteral("MSysObjects"),
                              {{QStringLiteral("Id"), TColumnKind::Long},
                               {QStringLiteral("ParentId"), TColumnKind::Long},
                               {QStringLiteral("Name"), TColumnKind::Text, 128},
                               {QStringLiteral("Type"), TColumnKind::Short},
                               {QStringLiteral("Flags"), TColumnKind::Long},
                               {QStringLiteral("LvProp"), TColumnKind::Binary}},
                              {}};
  // Pages: 0 header, 1 usage maps, 2 catalogue definition, 3 catalogue rows, then per table
  // its definition and its data pages.
  QList<TTable> all{catalogueShape};
  all += tables;
  QList<QList<QList<QByteArray>>> rowPages;
  QList<quint32> definitionPages;
  quint32 next = 2;
  // The catalogue's rows name the definition pages, so the pages are counted first.
  for (int i = 0; i < all.size(); ++i) {
    definitionPages.append(next);
    const qsizetype dataPages = i == 0 ? 1 : RowPages(all[i]).size();
    next += 1 + quint32(dataPages);
  }
  all[0].Rows.append({qint32(definitionPages[0]), qint32(0x0F000000), QStringLiteral("MSysObjects"), 1,
                      qint32(0x80000002u), QVariant()});
  for (int i = 1; i < all.size(); ++i)
    all[0].Rows.append({qint32(definitionPages[i]), qint32(0x0F000000), all[i].Name, 1, 0, QVariant()});
  for (const TTable& t : all) rowPages.append(RowPages(t));
  const quint32 pageCount = next;

  QByteArray file;
  // The definition page.
  QByteArray header(kPageSize, '\0');
  header[1] = 0x01;
  std::memcpy(header.data() + 4, "Standard Jet DB", 16);
  header[0x14] = 0x01;
  Put16(header, 0x3C, 1252);
  Put16(header, 0x6E, 0x0409);
  const unsigned char key[4] = {0xC7, 0xDA, 0x39, 0x6B};
  RC4(key, 4, reinterpret_cast<unsigned char*>(header.data()) + 0x18, 128);
  file += header;
  // The usage maps: one row per table, map type 0 from page 0 with a bit per data page.
  QList<QByteArray> maps;
  for (int i = 0; i < all.size(); ++i) {
    QByteArray map(5 + int((pageCount + 7) / 8), '\0');
    for (qsizetype p = 0; p < rowPages[i].size(); ++p) {
      const quint32 page = definitionPages[i] + 1 + quint32(p);
      map[5 + int(page / 8)] = char(uchar(map[5 + int(page / 8)]) | (1 << (page % 8)));
    }
    maps.append(map);
  }
  file += DataPage(0, maps);
  for (int i = 0; i < all.size(); ++i) {
    file += DefinitionPage(all[i], i == 0, (1u << 8) | quint32(i));
    for (const QList<QByteArray>& rows : rowPages[i]) file += DataPage(definitionPages[i], rows);
  }
  return file;
}

}  // namespace jetfile
