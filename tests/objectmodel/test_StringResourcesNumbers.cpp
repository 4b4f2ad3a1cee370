// Every message number the code uses must be held by a message table, and no number may
// stand in two tables: a missing number shows as an empty text.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "support/TestSupport.h"

namespace {

// Two levels above the folder FixturePath starts from; cleanPath resolves the ".." parts.
QString SourceRoot() { return QDir::cleanPath(FixturePath("../..")); }

// number -> table name
QHash<int, QString> TableNumbers(QStringList* duplicates) {
  QHash<int, QString> numbers;
  const QDir dir(SourceRoot() + "/resources/messages");
  for (const QString& name : dir.entryList({"*.tsv"}, QDir::Files, QDir::Name)) {
    QFile f(dir.filePath(name));
    // ASSERT_TRUE cannot be used in a function that returns a value, so an unreadable file is
    // reported here and then treated as empty.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (const QString& line : lines) {
      if (line.isEmpty() || line.startsWith(u'#')) continue;
      const int n = line.section(u'\t', 0, 0).toInt();
      // Also catches a number repeated within one table. The name noted is that of the later file,
      // which the insert below then keeps as the number's table.
      if (numbers.contains(n)) duplicates->append(QString::number(n) + " in " + name);
      numbers.insert(n, name);
    }
  }
  return numbers;
}

}  // namespace

TEST(MessageNumbers, EveryNumberUsedInTheCodeIsInATable) {
  QStringList duplicates;
  const QHash<int, QString> tables = TableNumbers(&duplicates);
  // Stops here if the tables were not found, since otherwise every number in the code would be
  // reported as missing.
  ASSERT_GT(tables.size(), 1000);
  EXPECT_TRUE(duplicates.isEmpty()) << duplicates.join(", ").toStdString();

  // Literal numbers passed to the lookup routines and error constructors, and the named
  // message constants.
  const QRegularExpression uses(
      R"((?:\bBaseResStr|\bResStr\w*|\bCreateRes|\bCreateResFmt|\bCreateERes|\bCreateEResFmt)\s*\(\s*(?:[A-Za-z_][\w.]*\s*,\s*)?(\d+)\s*[,)])"
      R"(|\bReRaiseWithDetailRes\s*\([^;]*?,\s*\d+\s*,\s*(\d+)\s*[,)])"
      R"(|constexpr\s+quint16\s+(?:QX_\w+|kMsg\w*)\s*=\s*(\d+)\s*;)");
  // Compared with the top folders only; a folder of the same name deeper down is still searched.
  // Tests are left out because they ask on purpose for numbers that no table holds, such as 1000.
  const QStringList skip{"tests", "bench", "fuzz", "docs", "scripts", "resources", "build"};
  // A set, so a number used several times in one file is listed once, while each further file that
  // uses it gets its own item.
  QSet<QString> missing;
  int found = 0;
  const QDir root(SourceRoot());
  for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (folder.startsWith(u'.') || skip.contains(folder) || folder.startsWith("build")) continue;
    QDirIterator it(root.filePath(folder), {"*.cpp", "*.h", "*.inc"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      QFile f(path);
      if (!f.open(QIODevice::ReadOnly)) continue;
      const QString text = QString::fromUtf8(f.readAll());
      for (auto m = uses.globalMatch(text); m.hasNext();) {
        const auto match = m.next();
        QString number;
        // Each alternative of the pattern has its own group and a match fills just one:
        // ResStr(1001) fills the first, a constant such as kMsgX = 1001 the third.
        for (int g = 1; g <= 3 && number.isEmpty(); ++g) number = match.captured(g);
        const int n = number.toInt();
        // Zero means "no message" and needs no table.
        if (n == 0) continue;
        ++found;
        if (!tables.contains(n))
          missing.insert(number + " (" + root.relativeFilePath(path) + ")");
      }
    }
  }
  // Shows that the pattern still matches something; with no use found, the test would pass without
  // checking a number.
  EXPECT_GT(found, 10);
  QStringList sorted(missing.begin(), missing.end());
  sorted.sort();
  EXPECT_TRUE(sorted.isEmpty()) << "numbers no table holds: " << sorted.join(", ").toStdString();
}

// Every message stands in the table of its range; the system's own numbers (19001 up) stand
// in the second table. The German-only table holds no English text.
TEST(MessageNumbers, EveryNumberStandsInTheTableOfItsRange) {
  struct TRange {
    const char* Table;
    int Low, High;
  };
  // Both ends are included. The ranges overlap, so the table's name has to match as well: 5301
  // lies within the first, second and fourth row.
  const TRange ranges[] = {{"Q3MSG_SRES.tsv", 1001, 8992},   {"Q3MSG2_SRES.tsv", 3700, 11207},
                           {"Q3MSG2_SRES.tsv", 19001, 65535}, {"Q3MSG3_SRES.tsv", 5301, 10589},
                           {"Q3MSG4_SRES.tsv", 10800, 10813}, {"Q3ORI_SRES.tsv", 9000, 9370}};
  QStringList outside, english;
  const QDir dir(SourceRoot() + "/resources/messages");
  for (const QString& name : dir.entryList({"*.tsv"}, QDir::Files, QDir::Name)) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
      if (line.isEmpty() || line.startsWith(u'#')) continue;
      const int n = line.section(u'\t', 0, 0).toInt();
      bool inRange = false;
      for (const TRange& r : ranges) inRange = inRange || (name == QLatin1String(r.Table) && n >= r.Low && n <= r.High);
      if (!inRange) outside << QString::number(n) + " in " + name;
      // Fields count from zero: field 0 is the number and field 2 the English text.
      if (name == QLatin1String("Q3ORI_SRES.tsv") && !line.section(u'\t', 2, 2).isEmpty()) english << QString::number(n);
    }
  }
  EXPECT_TRUE(outside.isEmpty()) << outside.join(", ").toStdString();
  EXPECT_TRUE(english.isEmpty()) << "English texts in the German-only table: " << english.join(", ").toStdString();
}
