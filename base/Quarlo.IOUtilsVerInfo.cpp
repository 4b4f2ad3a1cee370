// The version resource: the block of a Windows program file's resource section, read
// with every offset and length checked against the bytes that are there.

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QtEndian>
#include <cstring>

#include "base/Quarlo.IOUtils.h"

namespace {

constexpr int kMaxDepth = 16;
constexpr quint32 kRtVersion = 16;
constexpr qint64 kMaxBlock = qint64(1) << 20;  // a version block is a few KiB
const QString kOwnTranslation = QStringLiteral("040704E4");

// One node of the version block: its key, its value bytes and its children.
struct TNode {
  QString Key;
  QByteArray Value;
  quint16 ValueLength = 0;
  quint16 Type = 0;
  QList<TNode> Children;
};

quint16 U16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 U32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
qsizetype Align4(qsizetype at) { return (at + 3) & ~qsizetype(3); }

// Reads the node at [at, end); false when it does not fit.
bool ReadNode(const QByteArray& b, qsizetype at, qsizetype end, int depth, TNode& node, qsizetype& next) {
  if (depth > kMaxDepth || at + 6 > end) return false;
  const quint16 length = U16(b, at);
  node.ValueLength = U16(b, at + 2);
  node.Type = U16(b, at + 4);
  if (length < 6 || at + length > end) return false;
  const qsizetype nodeEnd = at + length;
  qsizetype p = at + 6;
  while (p + 2 <= nodeEnd && U16(b, p) != 0) {
    node.Key += QChar(U16(b, p));
    p += 2;
  }
  if (p + 2 > nodeEnd) return false;
  p = Align4(p + 2);
  const qsizetype valueBytes = node.Type == 1 ? qsizetype(node.ValueLength) * 2 : qsizetype(node.ValueLength);
  if (valueBytes > 0) {
    if (p + valueBytes > nodeEnd) return false;
    node.Value = b.mid(p, valueBytes);
    p += valueBytes;
  }
  p = Align4(p);
  while (p + 6 <= nodeEnd) {
    TNode child;
    qsizetype after = 0;
    if (!ReadNode(b, p, nodeEnd, depth + 1, child, after)) return false;
    node.Children.append(std::move(child));
    p = Align4(after);
  }
  next = nodeEnd;
  return true;
}

const TNode* Query(const TNode& root, const QStringList& path) {
  const TNode* node = &root;
  for (const QString& key : path) {
    const TNode* found = nullptr;
    for (const TNode& child : node->Children) {
      if (child.Key.compare(key, Qt::CaseInsensitive) == 0) {
        found = &child;
        break;
      }
    }
    if (!found) return nullptr;
    node = found;
  }
  return node;
}

// Reads Size bytes at Offset of the file; empty when they are not all there.
QByteArray ReadAt(QIODevice& file, qint64 offset, qint64 size) {
  if (offset < 0 || size <= 0 || offset > file.size() || size > file.size() - offset) return {};
  if (!file.seek(offset)) return {};
  QByteArray b = file.read(size);
  return b.size() == size ? b : QByteArray();
}

// The version block of a Windows program file (any offset and count taken from the file is
// checked against what is there before it is used); empty when there is none.
QByteArray VersionBlockOfProgram(QIODevice& file) {
  const QByteArray dos = ReadAt(file, 0, 64);
  if (dos.size() != 64 || dos[0] != 'M' || dos[1] != 'Z') return {};
  const qint64 pe = U32(dos, 0x3C);
  const QByteArray coff = ReadAt(file, pe, 24);
  if (coff.isEmpty() || std::memcmp(coff.constData(), "PE\0\0", 4) != 0) return {};
  const quint16 sections = U16(coff, 6);
  const quint16 optionalSize = U16(coff, 20);
  const QByteArray optional = ReadAt(file, pe + 24, optionalSize);
  if (optional.size() < 2) return {};
  const quint16 magic = U16(optional, 0);
  const qsizetype dirAt = magic == 0x20b ? 128 : magic == 0x10b ? 112 : -1;
  if (dirAt < 0 || dirAt + 8 > optional.size()) return {};
  const quint32 resourceRva = U32(optional, dirAt);
  const QByteArray table = ReadAt(file, pe + 24 + optionalSize, qint64(sections) * 40);
  if (table.isEmpty() || resourceRva == 0) return {};
  auto toOffset = [&](quint32 rva) -> qint64 {
    for (int i = 0; i < sections; ++i) {
      const quint32 size = std::max(U32(table, i * 40 + 8), U32(table, i * 40 + 16));
      const quint32 va = U32(table, i * 40 + 12);
      if (rva >= va && rva - va < size) return qint64(U32(table, i * 40 + 20)) + (rva - va);
    }
    return -1;
  };
  const qint64 root = toOffset(resourceRva);
  if (root < 0) return {};
  // Type RT_VERSION, then the first name and the first language.
  qint64 dir = root;
  for (int level = 0; level < 3; ++level) {
    const QByteArray header = ReadAt(file, dir, 16);
    if (header.isEmpty()) return {};
    const int count = U16(header, 12) + U16(header, 14);
    if (count > 4096) return {};
    const QByteArray entries = ReadAt(file, dir + 16, qint64(count) * 8);
    if (entries.isEmpty()) return {};
    qint64 target = -1;
    for (int i = 0; i < count; ++i) {
      const quint32 id = U32(entries, i * 8);
      if (level == 0 && id != kRtVersion) continue;
      target = U32(entries, i * 8 + 4);
      break;
    }
    if (target < 0) return {};
    const bool subdirectory = (target & 0x80000000u) != 0;
    if ((level < 2) != subdirectory) return {};
    dir = root + (target & 0x7FFFFFFF);
  }
  const QByteArray data = ReadAt(file, dir, 16);
  if (data.isEmpty()) return {};
  const qint64 offset = toOffset(U32(data, 0));
  const quint32 size = U32(data, 4);
  if (offset < 0 || size > kMaxBlock) return {};
  return ReadAt(file, offset, size);
}

}  // namespace

TVerInfo::TVerInfo(const QString& FileName) {
  QFile file(FileName);
  if (file.open(QIODevice::ReadOnly)) FVerInfo = VersionBlockOfProgram(file);
  ReadBlock();
}

TVerInfo TVerInfo::FromProgramBytes(const QByteArray& Program) {
  QBuffer buffer;
  buffer.setData(Program);
  TVerInfo info;
  if (buffer.open(QIODevice::ReadOnly)) info.FVerInfo = VersionBlockOfProgram(buffer);
  info.ReadBlock();
  return info;
}

TVerInfo TVerInfo::FromBlock(const QByteArray& Block) {
  TVerInfo info;
  info.FVerInfo = Block.left(kMaxBlock);
  info.ReadBlock();
  return info;
}

void TVerInfo::ReadBlock() {
  FHasVerInfo = !FVerInfo.isEmpty();
  if (!FHasVerInfo) return;
  TNode root;
  qsizetype next = 0;
  if (!ReadNode(FVerInfo, 0, FVerInfo.size(), 0, root, next)) {
    FError = QStringLiteral("Can't load version information");
    FVerInfo.clear();
    return;
  }
  if (root.Value.isEmpty()) {
    FError = QStringLiteral("Can't read fixed file information");
  } else if (root.Value.size() != qsizetype(sizeof(VS_FIXEDFILEINFO))) {
    FError = QStringLiteral("Fixed file information record wrong size");
  } else {
    quint32 fields[13];
    for (int i = 0; i < 13; ++i) fields[i] = U32(root.Value, i * 4);
    static_assert(sizeof(fields) == sizeof(VS_FIXEDFILEINFO));
    std::memcpy(&FFixedFileInfo, fields, sizeof(fields));
  }
  if (const TNode* trans = Query(root, {QStringLiteral("VarFileInfo"), QStringLiteral("Translation")})) {
    for (qsizetype at = 0; at + 4 <= trans->Value.size(); at += 4) {
      FTransTable.append({U16(trans->Value, at), U16(trans->Value, at + 2)});
    }
  }
}

QString TVerInfo::GetTranslation(int Idx) const {
  if (!FHasVerInfo || Idx < 0 || Idx >= FTransTable.size()) return {};
  const TTransRec& t = FTransTable[Idx];
  return QStringLiteral("%1%2")
      .arg(t.Lang, 4, 16, QLatin1Char('0'))
      .arg(t.CharSet, 4, 16, QLatin1Char('0'))
      .toUpper();
}

QString TVerInfo::GetString(const QString& Trans, const QString& Name) const {
  if (!FHasVerInfo || FVerInfo.isEmpty()) return {};
  TNode root;
  qsizetype next = 0;
  if (!ReadNode(FVerInfo, 0, FVerInfo.size(), 0, root, next)) return {};
  const TNode* node = Query(root, {QStringLiteral("StringFileInfo"), Trans, Name});
  if (!node || node->Value.size() < 2) return {};
  QString text;
  for (qsizetype at = 0; at + 2 <= node->Value.size(); at += 2) {
    const quint16 c = U16(node->Value, at);
    if (c == 0) break;
    text += QChar(c);
  }
  return text;
}

namespace {
QString OwnString(const QString& name, const QString& fallback) {
  if (!QCoreApplication::instance()) return fallback;
  const QString text = TVerInfo(QCoreApplication::applicationFilePath()).GetString(kOwnTranslation, name);
  return text.isEmpty() ? fallback : text;
}
}  // namespace

QString GetOwnFileDescription() {
  return OwnString(QStringLiteral("FileDescription"), QCoreApplication::applicationName());
}

QString GetOwnFileVersion() {
  QString version = OwnString(QStringLiteral("FileVersion"), QCoreApplication::applicationVersion());
  version.replace(QLatin1Char(','), QLatin1Char('.'));
  return version;
}
