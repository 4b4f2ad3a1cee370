// Build-time tool: turns one message table text (a comment line, then
// "number<TAB>German<TAB>English" lines with the escapes \\ \t \n \r) into the class-stream
// form that the program loads: a TGClass_StringResources record (class 441) holding one
// TGClass_StringResourceEntry record (class 440) per message, each with the number
// (unsigned 32-bit, property 1) and eight texts (properties 2, 3 and 5 to 10: German,
// English and six further languages, written empty).
//
// Usage: MessageTableCompiler <table.tsv> <output>
// Any malformed line, a number outside 1..65535 or a number given twice fails the build.

#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <vector>

#include "objectmodel/Quarlo.Streams.h"

namespace {

struct Entry {
  quint32 number;
  QString german;
  QString english;
};

bool Unescape(const QString& in, QString& out) {
  out.clear();
  out.reserve(in.size());
  for (qsizetype i = 0; i < in.size(); ++i) {
    const QChar c = in[i];
    if (c != u'\\') {
      out += c;
      continue;
    }
    if (++i >= in.size()) return false;
    switch (in[i].unicode()) {
      case u'\\': out += u'\\'; break;
      case u't': out += u'\t'; break;
      case u'n': out += u'\n'; break;
      case u'r': out += u'\r'; break;
      default: return false;
    }
  }
  return true;
}

int Fail(const QString& file, int line, const char* what) {
  std::fprintf(stderr, "%s:%d: %s\n", qPrintable(file), line, what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <table.tsv> <output>\n", argv[0]);
    return 2;
  }
  const QString inName = QString::fromLocal8Bit(argv[1]);
  const QString outName = QString::fromLocal8Bit(argv[2]);
  QFile in(inName);
  if (!in.open(QIODevice::ReadOnly)) return Fail(inName, 0, "cannot open");
  const QStringList lines = QString::fromUtf8(in.readAll()).split(u'\n');

  std::vector<Entry> entries;
  QSet<quint32> seen;
  for (int i = 0; i < lines.size(); ++i) {
    QString line = lines[i];
    if (line.endsWith(u'\r')) line.chop(1);
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const QStringList f = line.split(u'\t');
    if (f.size() != 3) return Fail(inName, i + 1, "expected three tab-separated fields");
    bool ok = false;
    const uint n = f[0].toUInt(&ok);
    if (!ok || n == 0 || n > 0xFFFF) return Fail(inName, i + 1, "message number not in 1..65535");
    if (seen.contains(n)) return Fail(inName, i + 1, "message number given twice");
    seen.insert(n);
    Entry e{n, {}, {}};
    if (!Unescape(f[1], e.german) || !Unescape(f[2], e.english))
      return Fail(inName, i + 1, "bad escape");
    entries.push_back(std::move(e));
  }

  TQuarloStream stream;
  TSWriter w(stream);
  w.WriteObjectHead(0, 441, qint32(entries.size()));
  static constexpr quint8 textNumbers[8] = {2, 3, 5, 6, 7, 8, 9, 10};
  for (const Entry& e : entries) {
    w.WriteObjectHead(0, 440, 9);
    w.WritePropertyHead(STag_Word32, 1);
    w.WriteWord32(e.number);
    for (quint8 n : textNumbers) {
      w.WritePropertyHead(STag_String, n);
      w.WriteString(n == 2 ? e.german : n == 3 ? e.english : QString());
    }
  }

  QSaveFile out(outName);
  if (!out.open(QIODevice::WriteOnly) || out.write(stream.Bytes()) != stream.Size() ||
      !out.commit())
    return Fail(outName, 0, "cannot write");
  return 0;
}
