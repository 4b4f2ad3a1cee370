#pragma once
// Hand-made bytes of legacy object files for the legacy readers' tests: little-endian
// integers, bytes, length-prefixed and fixed-width 8-bit strings, chained. A test that
// needs records of its own derives with itself as TSelf and adds them.
#include <QByteArray>
#include <QtEndian>

template <class TSelf>
struct TLegacyBytesOf {
  QByteArray B;
  TSelf& U16(quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    B.append(b, 2);
    return Self();
  }
  TSelf& I32(qint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    B.append(b, 4);
    return Self();
  }
  TSelf& Byte(quint8 v) {
    B.append(char(v));
    return Self();
  }
  // A string with its 16-bit length before it.
  TSelf& Str(const char* s) {
    U16(quint16(qstrlen(s)));
    B.append(s);
    return Self();
  }
  // A string in a field of n bytes, padded with zeros.
  TSelf& Fixed(const char* s, int n) {
    QByteArray f(s);
    f.resize(n, '\0');
    B.append(f);
    return Self();
  }

 private:
  TSelf& Self() { return static_cast<TSelf&>(*this); }
};

struct TLegacyBytes : TLegacyBytesOf<TLegacyBytes> {};
