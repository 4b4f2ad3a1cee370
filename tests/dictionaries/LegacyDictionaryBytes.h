#pragma once
// Legacy dictionary and registry files written byte by byte, as older program versions
// stored them (little-endian; texts in string mode 0: a 16-bit count and 8-bit bytes).
#include <QByteArray>
#include <QList>
#include <QStringList>

namespace legacybytes {

class TBytes {
 public:
  TBytes& U8(int v) {
    B.append(char(v & 0xFF));
    return *this;
  }
  TBytes& U16(int v) { return U8(v).U8(v >> 8); }
  TBytes& I32(qint64 v) {
    const quint32 u = quint32(v);
    return U8(int(u)).U8(int(u >> 8)).U8(int(u >> 16)).U8(int(u >> 24));
  }
  // An 8-bit text: 16-bit count and the bytes (also a text in string mode 0 or 1).
  TBytes& Text(const QByteArray& s) {
    U16(int(s.size()));
    B.append(s);
    return *this;
  }
  TBytes& Text(const char* s) { return Text(QByteArray(s)); }
  // A descriptor: 9 bytes, zero-filled.
  TBytes& Descriptor(const char* s) {
    QByteArray d(s);
    d.resize(9, '\0');
    B.append(d);
    return *this;
  }
  // A short text of 16: a length byte and 16 positions.
  TBytes& Short16(const char* s) {
    QByteArray d(s);
    U8(int(d.size()));
    d.resize(16, ' ');
    B.append(d);
    return *this;
  }
  TBytes& Object(int ID) { return U16(ID); }
  TBytes& Nil() { return U16(0); }
  TBytes& Append(const QByteArray& b) {
    B.append(b);
    return *this;
  }
  // A string list (tag 70) of numbers.
  TBytes& NumberList(const QStringList& items) {
    U16(70).I32(items.size());
    for (const QString& s : items) Text(s.toLatin1());
    return *this;
  }
  QByteArray B;
};

// The object version header of a legacy root.
inline QByteArray VersionHeader(const char* ID, int Hi, int Lo) {
  return TBytes().Text(ID).U8(Hi).U8(Lo).B;
}

struct TTreeEntry {
  quint32 ID, Parent, Sort;
  int Type;  // 0 unknown, 1 class, 2 code
  int Index;
};

// A legacy dictionary "OLDDIC" of default standard 1 with the low version Lo:
// - codes G (database code GDB, long text Gravel) and S (Sand); G has the English long text
//   "gravel en" (standard 2);
// - sign definitions of G: standard 1 with Opt1 low byte 20, bit 8, grammar type 2 with
//   UseGrammar, Opt2 bytes 7, 5, 19, 42 and Opt3 9; standard 2 with Opt1 12 and norm "Gv";
//   the type lists 1 2 / 3 / 4 (from low version 1);
// - parameters $TRMINUS "bis" (set 0) and the type entry $TYP3 "Sample" with norm type 12
//   and the type list 7 in the standard parameters;
// - from low version 2 the tree of Entries with the class entry "Root class" / "ROOT".
inline QByteArray LegacyDictionary(int Lo, const QList<TTreeEntry>& Entries = {{1, 0, 0, 1, 0}, {2, 1, 2, 2, 1},
                                                                               {3, 1, 1, 2, 0}}) {
  TBytes b;
  b.Object(2049).Append(VersionHeader("Quarlo20-DICSTM", 1, Lo));
  b.Descriptor("OLDDIC").Text("Old dictionary").I32(0).U16(1).Short16(",;");
  // CodeTab
  b.Object(2042).I32(2);
  b.Object(2040).Text("G").Text("GDB").I32(0).U16(0);
  b.Object(2040).Text("S").Text("").I32(0).U16(1);
  b.U8(0);
  // LongTab
  b.Object(2043).I32(2);
  b.Object(2041).Text("Gravel").U16(0);
  b.Object(2041).Text("Sand").U16(1);
  b.U8(0);
  // LngTabs 1 to 32: only standard 2.
  for (int i = 1; i <= 32; ++i) {
    if (i != 2) {
      b.Nil();
      continue;
    }
    b.Object(2044).I32(1).Object(2041).Text("gravel en").U16(0).U8(0);
  }
  auto codeDIN = [&](const char* code, auto&& signDefs, const QList<QStringList>& lists) {
    b.Object(2047).Text(code);
    signDefs();
    if (Lo != 0) {
      b.U16(50).I32(lists.size());
      for (const QStringList& l : lists) b.NumberList(l);
    }
  };
  auto signDef = [&](int trc, qint64 opt1, qint64 opt2, qint64 opt3, const char* din) {
    b.Object(2046).U8(trc).I32(opt1).I32(opt2).I32(opt3).Text(din).U16(3).U16(4).I32(0xFF).I32(0xFFFFFF);
    if (Lo > 1) b.I32(0).U8(80).Text("x");
  };
  // Dic_Params
  b.Object(50).I32(2);
  b.Object(2045).Text("$TRMINUS").U8(0).Text("bis");
  if (Lo != 0) b.Nil();
  b.Object(2045).Text("$TYP3").U8(0).Text("Sample");
  if (Lo != 0) b.Nil();
  // Dic_DinTab
  b.Object(2048).I32(1);
  codeDIN(
      "G",
      [&] {
        b.Object(50).I32(2);
        signDef(1, 20 | (1 << 8) | (2 << 16) | (1 << 20), 7 | (5 << 8) | (19 << 16) | (qint64(42) << 24), 9, "Gr");
        signDef(2, 12, 0, 0, "Gv");
      },
      {{"1", "2"}, {"3"}, {"4"}});
  b.U8(0);
  // Din_Params: the norm type of type 3 with its type list.
  b.Object(50).I32(1);
  b.Object(2045).Text("$TYP3").U8(1).Text("12");
  if (Lo != 0) codeDIN("$TYP3", [&] { b.Object(50).I32(0); }, {{"7"}});
  // ExtIntCode
  b.U16(69).I32(0).U8(0);
  if (Lo > 1) {
    b.Object(2057).Object(2056).I32(Entries.size());
    for (const TTreeEntry& e : Entries)
      b.Object(2055).I32(e.ID).I32(e.Parent).I32(e.Sort).U8(e.Type).U16(e.Index).I32(0);
    b.U8(0);
    b.Object(2054).Object(50).I32(1).Object(2053).Text("Root class").U16(0).Text("ROOT");
  }
  return b.B;
}

// A legacy registry of low version Lo with BODART (options 5, standard 1, delimiters ",",
// a database dictionary from SOILS with CODE / LONG / NORM) and RUS (standard 22, a
// Cyrillic name in code page 1251).
inline QByteArray LegacyRegistry(int Lo) {
  TBytes b;
  b.Object(2051).Append(VersionHeader("Quarlo20-DICREG", 1, Lo));
  b.Object(50).I32(2);
  b.Object(2050).Descriptor("BODART").Text("Bodenart").I32(5).U8(1).Short16(",");
  if (Lo != 0) b.U8(1).Text("SOILS").Text("CODE").Text("LONG");
  if (Lo > 1) b.Text("NORM");
  b.Object(2050).Descriptor("RUS").Text(QByteArray("\xC1\xE0", 2)).I32(0).U8(22).Short16(";");
  if (Lo != 0) b.U8(0).Text("").Text("").Text("");
  if (Lo > 1) b.Text("");
  return b.B;
}

}  // namespace legacybytes
