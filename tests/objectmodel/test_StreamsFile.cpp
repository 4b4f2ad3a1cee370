// Memory stream, files and the error lines of a class stream file load.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "base/EXT_EXC.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_OBJ.h"
#include "support/TestSupport.h"

namespace {

QString Messages(int ident) {
  switch (ident) {
    case 1627: return QStringLiteral("newer than %d.%d");
    case 1629: return QStringLiteral("check of %s failed");
    case 1631: return QStringLiteral("bad block");
    case 1633: return QStringLiteral("not %s");
    case 1686: return QStringLiteral("cannot open %s");
    case 3692: return QStringLiteral("%s does not exist");
    default: return {};
  }
}

void WriteFile(const QString& name, const QByteArray& bytes) {
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QByteArray SgnLibStream(char vHi, char vLo) {
  return QByteArray::fromHex("47060F00") + "Quarlo20-SGNLIB" + QByteArray(1, vHi) + QByteArray(1, vLo) +
         QByteArray::fromHex("0100010000000000");
}

}  // namespace

TEST(QuarloStream, ReadWriteSeekAndSize) {
  TQuarloStream s;
  EXPECT_EQ(s.Write("abc", 3), 3);
  s.SetPosition(5);
  s.Write("z", 1);
  EXPECT_EQ(s.Bytes(), QByteArray("abc\0\0z", 6));
  EXPECT_EQ(s.Seek(-2, TSeekOrigin::End), 4);
  EXPECT_EQ(s.Seek(-10, TSeekOrigin::Current), 0);

  char buf[8] = {};
  s.SetPosition(4);
  EXPECT_EQ(s.Read(buf, 8), 2);
  EXPECT_EQ(s.Position(), 6);
  s.SetPosition(4);
  EXPECT_THROW(s.ReadBuffer(buf, 3), EQuarloError);
  EXPECT_EQ(s.Position(), 4);

  s.SetSize(2);
  EXPECT_EQ(s.Position(), 2);
  EXPECT_EQ(s.Bytes(), QByteArray("ab"));

  TQuarloStream copy;
  copy.CopyFrom(s, 0);
  EXPECT_EQ(copy.Bytes(), QByteArray("ab"));
  s.SetPosition(1);
  EXPECT_THROW(copy.CopyFrom(s, 2), EQuarloError);
}

// Many short writes, as a class-stream writer makes them: every length of a record, a copy
// of the bytes taken between the writes, writes over the middle and past the end.
TEST(QuarloStream, ShortWritesGrowOverwriteAndLeaveCopiesAlone) {
  TQuarloStream s;
  QByteArray expected;
  QByteArray copy;
  char chunk[40];
  for (int round = 0; round < 300; ++round) {
    const int length = 1 + round % 37;
    for (int i = 0; i < length; ++i) chunk[i] = char(round * 7 + i);
    EXPECT_EQ(s.Write(chunk, length), length);
    expected.append(chunk, length);
    if (round == 150) copy = s.Bytes();  // shares the bytes until the next write
  }
  EXPECT_EQ(s.Bytes(), expected);
  EXPECT_EQ(s.Position(), expected.size());
  EXPECT_EQ(copy, expected.left(copy.size()));
  EXPECT_EQ(copy.constData()[copy.size()], '\0');  // the later writes went into bytes of their own
  EXPECT_EQ(s.Memory()[s.Size()], '\0');

  s.SetPosition(10);
  s.Write("0123456789ABCDEFGHIJ", 20);  // over the middle: the size stays
  expected.replace(10, 20, "0123456789ABCDEFGHIJ");
  EXPECT_EQ(s.Bytes(), expected);
  EXPECT_EQ(s.Position(), 30);

  s.SetPosition(s.Size() - 2);
  s.Write("wxyz", 4);  // over the end
  expected.chop(2);
  expected.append("wxyz");
  s.SetPosition(s.Size() + 3);
  s.Write("!", 1);  // after a gap
  expected.append(QByteArray(3, '\0')).append('!');
  EXPECT_EQ(s.Bytes(), expected);
  EXPECT_EQ(s.Memory()[s.Size()], '\0');

  TQuarloStream wrapped(QByteArray::fromRawData("abc", 3));  // bytes it does not own
  wrapped.SetPosition(3);
  wrapped.Write("d", 1);
  EXPECT_EQ(wrapped.Bytes(), QByteArray("abcd"));
}

TEST(QuarloStream, SingleStringsUseTheSystemCodePageOrUtf8) {
  TQuarloStream s;
  s.WriteSingleAnsiString(QStringLiteral("Gr\u00fc\u00dfe \u20ac"));
  EXPECT_EQ(s.Bytes(), QByteArray("Gr\xfc\xdf" "e \x80"));
  s.SetPosition(0);
  EXPECT_EQ(s.ReadSingleAnsiString(), QStringLiteral("Gr\u00fc\u00dfe \u20ac"));
  TQuarloStream u(QByteArray("Gr\xc3\xbc\xc3\x9f" "e"));
  EXPECT_EQ(u.ReadSingleUTF8String(), QStringLiteral("Gr\u00fc\u00dfe"));
}

TEST(QuarloStream, SaveReplacesTheFileAndLoadReadsItWhole) {
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("a.cfg"));
  WriteFile(name, QByteArray(100, 'x'));
  TQuarloStream s(QByteArray("\x01\x02\x03", 3));
  s.SaveToFile(name);
  TQuarloStream back;
  back.Write("junk", 4);
  back.LoadFromFile(name);
  EXPECT_EQ(back.Bytes(), QByteArray("\x01\x02\x03", 3));
  EXPECT_EQ(back.Position(), 0);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.cfg")});

  SetResStrLookup(Messages);
  for (const QString& bad : {dir.filePath(QStringLiteral("none/a.cfg")), dir.path()}) {
    try {
      s.SaveToFile(bad);
      ADD_FAILURE() << "saved to " << bad.toStdString();
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), 1686);
    }
    EXPECT_THROW(back.LoadFromFile(bad), EQuarloError);
  }
  EXPECT_EQ(back.Bytes(), QByteArray("\x01\x02\x03", 3));
}

// Newest line first: 1686 over every failure; under it 1629 where the header check failed, the
// bad block over a content that does not load (once), a newer version or another object type
// as it is.
TEST(ClassStreamFile, FailedLoadsCarryTheirLines) {
  SetResStrLookup(Messages);
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("s.cfg"));
  const TSTMIdf idf = SharedStmIdf(u"Quarlo20-SGNLIB");
  const auto parse = [](TQuarloStream& s) {
    TSReader r(s);
    r.SkipStreamHeader(SharedStmIdf(u"Quarlo20-SGNLIB"));
    TG_QuarloLoaded::CreateRoot()->LoadQuarloClassFromStream(s);
  };
  const QString cannot = QStringLiteral("cannot open ") + name;
  const QString check = QStringLiteral("check of ") + name + QStringLiteral(" failed");

  struct Case {
    const char* what;
    QByteArray content;  // empty: no file
    std::function<void(TQuarloStream&)> load;
    quint16 number;
    QStringList lines;
  } cases[] = {
      {"missing", {}, parse, 3692, {cannot, name + QStringLiteral(" does not exist")}},
      {"other identifier", QByteArray::fromHex("00000300414243020201"), parse, 1633,
       {cannot, check, QStringLiteral("not Quarlo20-SGNLIB")}},
      {"newer", SgnLibStream(3, 0), parse, 1627,
       {cannot, check, QStringLiteral("newer than 2.2")}},
      {"truncated", SgnLibStream(2, 2).chopped(1), parse, 1631,
       {cannot, QStringLiteral("bad block")}},
      {"loader's own check", SgnLibStream(2, 2),
       [](TQuarloStream&) { throw EQuarloError::CreateResFmt(1633, {QStringLiteral("X")}); }, 1633,
       {cannot, QStringLiteral("not X")}},
      {"loader's newer version", SgnLibStream(2, 2),
       [](TQuarloStream&) { throw EQuarloError::CreateResFmt(1627, {2, 2}); }, 1627,
       {cannot, QStringLiteral("newer than 2.2")}},
      {"foreign", SgnLibStream(2, 2), [](TQuarloStream&) { throw std::runtime_error("boom"); }, 2000,
       {cannot, QStringLiteral("bad block"), QStringLiteral("boom.")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(name);
    if (!c.content.isEmpty()) WriteFile(name, c.content);
    try {
      LoadClassStreamFile(name, &idf, c.load);
      ADD_FAILURE() << "loaded";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), c.number);
      EXPECT_EQ(e.ErrorCategorie(), EC_IOError);
      QStringList lines;
      ErrorLinesToStringsNewestFirst(e, lines);
      EXPECT_EQ(lines, c.lines);
    }
  }

  // A name that cannot be read (a folder): the one line that it cannot be opened.
  try {
    LoadClassStreamFile(dir.path(), &idf, parse);
    ADD_FAILURE() << "loaded";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 1686);
    QStringList lines;
    ErrorLinesToStringsNewestFirst(e, lines);
    EXPECT_EQ(lines, QStringList{QStringLiteral("cannot open ") + dir.path()});
  }

  // A good file: the loader sees the stream from position 0; without a check a wrong
  // header is the loader's business.
  WriteFile(name, SgnLibStream(2, 1));
  bool loaded = false;
  LoadClassStreamFile(name, &idf, [&](TQuarloStream& s) {
    EXPECT_EQ(s.Position(), 0);
    parse(s);
    loaded = true;
  });
  EXPECT_TRUE(loaded);
  WriteFile(name, QByteArray::fromHex("0100000000000000"));
  LoadClassStreamFile(name, nullptr,
                      [](TQuarloStream& s) { TG_QuarloLoaded::CreateRoot()->LoadQuarloClassFromStream(s); });
}
