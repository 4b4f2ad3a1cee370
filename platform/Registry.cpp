/*
 * Keeps a tree of settings in memory and moves it to and from a line-based text file. Path strings
 * are split into key names and walked from the root by Find or FindOrCreate, on which the other
 * tree operations rest. ToText writes through Escape what FromText reads back through Unescape, so
 * a change to the format has to be made on both sides. Changes to stored settings go through
 * Update, which loads a fresh tree, hands it to the callback and saves the result; the file store
 * holds a folder lock meanwhile. Failed file access and unreadable text end in ERegistryError.
 */
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>

namespace {

const QByteArray kHeader = QByteArrayLiteral("QuarloRegistry\t1");

// "\Software\\App\" gives Software and App. An empty path gives an empty list, so the loops in
// Find and FindOrCreate do not run and the root is returned.
QStringList SplitPath(const QString& path) {
  return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

bool SameName(const QString& a, const QString& b) {
  // The registry compares names without regard to case over the whole of Unicode.
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Works byte by byte, which cannot split a character: in UTF-8 each byte of a multi-byte character
// is 0x80 or higher and passes through unchanged. With TAB and LF escaped, FromText can split
// lines and fields before it unescapes anything.
QByteArray Escape(const QString& s) {
  const QByteArray utf8 = s.toUtf8();
  QByteArray out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default:
        if (u < 0x20 || u == 0x7F) {
          out += "\\x";
          // Padded to two digits because Unescape takes exactly two: byte 1 becomes \x01.
          out += QByteArray::number(u, 16).rightJustified(2, '0');
        } else {
          out += c;
        }
    }
  }
  return out;
}

// Collects raw bytes first and decodes them as UTF-8 in one go at the end, so \xHH stands for a
// byte, not for a character. An empty input gives an empty text, which differs from nullopt.
std::optional<QString> Unescape(const QByteArray& s) {
  QByteArray out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    // A lone backslash at the end has nothing to escape.
    if (++i >= s.size()) return std::nullopt;
    switch (s[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 'x': {
        // Both digits must be present: in \x41 the x is at index 1 and the last digit at 3, within
        // the size of 4; \x4 has size 3 and is refused.
        if (i + 2 >= s.size()) return std::nullopt;
        bool ok = false;
        const int v = s.mid(i + 1, 2).toInt(&ok, 16);
        if (!ok) return std::nullopt;
        out += char(v);
        i += 2;
        break;
      }
      default: return std::nullopt;
    }
  }
  // The store writes UTF-8 only. Bytes that are not (edited in by hand, or damaged) would come
  // back as replacement characters and be saved so at the next write: the file is refused
  // as damaged instead, and stays untouched.
  // A text may start with U+FEFF: it is a character here, never a byte-order mark to drop.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QString text = utf8.decode(out);
  if (utf8.hasError()) return std::nullopt;
  return text;
}

}  // namespace

// Each of the three factories fills only the member that belongs to its type. The others stay at
// their defaults, which matters because the defaulted operator== compares them all.
TRegValue TRegValue::FromText(const QString& name, const QString& text) {
  TRegValue v;
  v.Name = name;
  v.Type = TRegDataType::rdString;
  v.Text = text;
  return v;
}

TRegValue TRegValue::FromInteger(const QString& name, qint32 value) {
  TRegValue v;
  v.Name = name;
  v.Type = TRegDataType::rdInteger;
  v.Integer = value;
  return v;
}

TRegValue TRegValue::FromBinary(const QString& name, const QByteArray& data) {
  TRegValue v;
  v.Name = name;
  v.Type = TRegDataType::rdBinary;
  v.Binary = data;
  return v;
}

namespace {
// The text of a settings-file error: its kind, the file and, for a damaged file, the line.
std::string RegistryErrorText(ERegistryError::TKind kind, const QString& fileName, int line) {
  std::string text = kind == ERegistryError::TKind::Io ? "settings file not accessible: " : "settings file damaged: ";
  text += fileName.toStdString();
  if (line > 0) {
    text += ':';
    text += std::to_string(line);
  }
  return text;
}
}  // namespace

// The base class is initialised first, so the message is built from fileName before the name is
// moved into FFileName.
ERegistryError::ERegistryError(TKind kind, QString fileName, int line)
    : std::runtime_error(RegistryErrorText(kind, fileName, line)),
      FKind(kind),
      FFileName(std::move(fileName)),
      FLine(line) {}

// Stricter than a lookup: letter case and the order of values and sub keys count here, so two
// trees that answer every read alike can still be unequal.
bool TRegistryTree::TNode::operator==(const TNode& other) const {
  if (Name != other.Name || Values != other.Values || Keys.size() != other.Keys.size()) return false;
  for (size_t i = 0; i < Keys.size(); ++i) {
    if (!(Keys[i] == other.Keys[i])) return false;
  }
  return true;
}

const TRegistryTree::TNode* TRegistryTree::Find(const QString& path) const {
  const TNode* node = &FRoot;
  for (const QString& part : SplitPath(path)) {
    const TNode* next = nullptr;
    for (const TNode& k : node->Keys) {
      if (SameName(k.Name, part)) {
        next = &k;
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
  }
  return node;
}

// The returned pointer holds only until the tree's keys change: adding a sibling may move the
// nodes of the vector, and erasing one shifts those after it.
TRegistryTree::TNode* TRegistryTree::FindOrCreate(const QString& path) {
  TNode* node = &FRoot;
  for (const QString& part : SplitPath(path)) {
    TNode* next = nullptr;
    for (TNode& k : node->Keys) {
      if (SameName(k.Name, part)) {
        next = &k;
        break;
      }
    }
    if (!next) {
      // The name takes its spelling from the path here; later paths with other letter case find
      // this same node.
      node->Keys.push_back(TNode{part, {}, {}});
      next = &node->Keys.back();
    }
    node = next;
  }
  return node;
}

bool TRegistryTree::KeyExists(const QString& path) const { return Find(path) != nullptr; }

void TRegistryTree::CreateKey(const QString& path) { FindOrCreate(path); }

bool TRegistryTree::DeleteKey(const QString& path) {
  const QStringList parts = SplitPath(path);
  if (parts.isEmpty()) {
    FRoot.Values.clear();
    FRoot.Keys.clear();
    return true;
  }
  // For A\B\C the parent is looked up as A\B; for a single name the path is empty and the parent
  // is the root. The cast is sound because this method is not const, so the tree may be changed.
  TNode* parent = const_cast<TNode*>(Find(parts.mid(0, parts.size() - 1).join(QLatin1Char('\\'))));
  if (!parent) return false;
  for (auto it = parent->Keys.begin(); it != parent->Keys.end(); ++it) {
    if (SameName(it->Name, parts.last())) {
      parent->Keys.erase(it);
      return true;
    }
  }
  return false;
}

QStringList TRegistryTree::SubKeyNames(const QString& path) const {
  QStringList names;
  if (const TNode* node = Find(path)) {
    for (const TNode& k : node->Keys) names.append(k.Name);
  }
  return names;
}

// A missing key and a missing value both give nullopt; KeyExists tells them apart.
std::optional<TRegValue> TRegistryTree::ReadValue(const QString& path, const QString& name) const {
  const TNode* node = Find(path);
  if (!node) return std::nullopt;
  for (const TRegValue& v : node->Values) {
    if (SameName(v.Name, name)) return v;
  }
  return std::nullopt;
}

void TRegistryTree::WriteValue(const QString& path, const TRegValue& value) {
  TNode* node = FindOrCreate(path);
  for (TRegValue& v : node->Values) {
    if (SameName(v.Name, value.Name)) {
      // The assignment replaces the type and data along with the name, so the old spelling is
      // saved first and put back.
      const QString keptName = v.Name;
      v = value;
      v.Name = keptName;
      return;
    }
  }
  node->Values.append(value);
}

bool TRegistryTree::DeleteValue(const QString& path, const QString& name) {
  TNode* node = const_cast<TNode*>(Find(path));
  if (!node) return false;
  for (qsizetype i = 0; i < node->Values.size(); ++i) {
    if (SameName(node->Values[i].Name, name)) {
      node->Values.removeAt(i);
      return true;
    }
  }
  return false;
}

void TRegistryTree::ClearValues(const QString& path) {
  // Sub keys stay, and a missing key is not created.
  if (TNode* node = const_cast<TNode*>(Find(path))) node->Values.clear();
}

QList<TRegValue> TRegistryTree::Values(const QString& path) const {
  const TNode* node = Find(path);
  return node ? node->Values : QList<TRegValue>{};
}

// Each K line carries the full path, so FromText needs no nesting: the value lines belong to the
// last K line above them. The path is passed down unescaped and escaped only when written, or its
// backslashes would be doubled again at every level.
void TRegistryTree::WriteNode(const TNode& node, const QString& path, QByteArray& out) {
  out += "K\t" + Escape(path) + '\n';
  for (const TRegValue& v : node.Values) {
    switch (v.Type) {
      case TRegDataType::rdString: out += "S\t" + Escape(v.Name) + '\t' + Escape(v.Text); break;
      case TRegDataType::rdInteger:
        out += "I\t" + Escape(v.Name) + '\t' + QByteArray::number(v.Integer);
        break;
      case TRegDataType::rdBinary: out += "B\t" + Escape(v.Name) + '\t' + v.Binary.toHex(); break;
    }
    out += '\n';
  }
  for (const TNode& k : node.Keys) {
    WriteNode(k, path.isEmpty() ? k.Name : path + QLatin1Char('\\') + k.Name, out);
  }
}

QByteArray TRegistryTree::ToText() const {
  QByteArray out = kHeader + '\n';
  // The root gets a K line only when it has values to attach to it. A wholly empty tree is just
  // the header line.
  if (!FRoot.Values.isEmpty()) {
    WriteNode(FRoot, QString(), out);  // the hive's own values come first, as "K" and no path
    return out;
  }
  for (const TNode& k : FRoot.Keys) WriteNode(k, k.Name, out);
  return out;
}

// Stops at the first line it cannot read, so no partly read tree gets out, and a later save cannot
// drop the lines that were not understood.
TRegistryTree TRegistryTree::FromText(const QByteArray& text, const QString& fileName) {
  TRegistryTree tree;
  const QList<QByteArray> lines = text.split('\n');
  if (lines.isEmpty() || lines.first() != kHeader) throw ERegistryError(ERegistryError::TKind::Damaged, fileName, 1);
  // Points into the tree and is fetched again at each K line, the only place where nodes are
  // added, so it does not go stale in between.
  TNode* key = nullptr;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray& line = lines[i];
    // The LF after the last line also yields one empty piece here.
    if (line.isEmpty()) continue;
    const int lineNo = int(i + 1);
    const auto damaged = [&]() { return ERegistryError(ERegistryError::TKind::Damaged, fileName, lineNo); };
    const QList<QByteArray> fields = line.split('\t');
    const QByteArray& kind = fields.first();
    if (kind == "K") {
      if (fields.size() != 2) throw damaged();
      const std::optional<QString> path = Unescape(fields[1]);
      if (!path) throw damaged();
      key = tree.FindOrCreate(*path);
      continue;
    }
    // A value line before the first K line has no key to belong to.
    if (fields.size() != 3 || !key) throw damaged();
    const std::optional<QString> name = Unescape(fields[1]);
    if (!name) throw damaged();
    TRegValue value;
    if (kind == "S") {
      const std::optional<QString> s = Unescape(fields[2]);
      if (!s) throw damaged();
      value = TRegValue::FromText(*name, *s);
    } else if (kind == "I") {
      bool ok = false;
      // A number outside 32 bits, such as 2147483648, clears ok and counts as damage.
      const qint32 n = fields[2].toInt(&ok);
      if (!ok) throw damaged();
      value = TRegValue::FromInteger(*name, n);
    } else if (kind == "B") {
      const QByteArray& hex = fields[2];
      if (hex.size() % 2 != 0) throw damaged();
      // fromHex skips characters that are not hex digits, which would shorten the data without
      // notice, so they are ruled out first.
      for (char c : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) throw damaged();
      }
      value = TRegValue::FromBinary(*name, QByteArray::fromHex(hex));
    } else {
      throw damaged();
    }
    // A name that occurs twice under one key, in any letter case, ends up as one value: the later
    // line takes the place of the earlier. Lookups rely on names being unique.
    bool replaced = false;
    for (TRegValue& v : key->Values) {
      if (SameName(v.Name, value.Name)) {
        v = value;
        replaced = true;
        break;
      }
    }
    if (!replaced) key->Values.append(value);
  }
  return tree;
}

TRegistryTree TFileRegistryStore::Load() const {
  QFile f(FFileName);
  // A missing file is a first start and gives an empty tree, but an existing file of zero length
  // fails the header check.
  if (!f.exists()) return {};
  if (!f.open(QIODevice::ReadOnly)) throw ERegistryError(ERegistryError::TKind::Io, FFileName, 0);
  const QByteArray text = f.readAll();
  // After a read error the text may be cut short. Parsed as it is, it could pass for a smaller
  // tree and be saved over the full one.
  if (f.error() != QFileDevice::NoError) throw ERegistryError(ERegistryError::TKind::Io, FFileName, 0);
  return TRegistryTree::FromText(text, FFileName);
}

// An exception from change leaves before Save is reached. This base version takes no lock;
// TFileRegistryStore overrides it for that.
void TRegistryStore::Update(const std::function<void(TRegistryTree&)>& change) {
  TRegistryTree tree = Load();
  change(tree);
  Save(tree);
}

namespace {
bool EnsureFolder(const QString& fileName) {
  const QDir dir = QFileInfo(fileName).absoluteDir();
  if (dir.exists()) return true;
  if (!QDir().mkpath(dir.absolutePath())) return false;
  // Only the last folder of the path is narrowed, and only when it was created here; an existing
  // folder keeps its permissions.
  QFile::setPermissions(dir.absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return true;
}

// An exclusive lock on the folder of the settings file, held for one read-change-write. The
// file itself is replaced at every save, so it cannot carry the lock; the folder can, and
// leaves nothing behind.
class TFolderLock {
 public:
  explicit TFolderLock(const QString& fileName) {
    const QByteArray folder = QFile::encodeName(QFileInfo(fileName).absolutePath());
    // O_CLOEXEC keeps a program started meanwhile from inheriting the descriptor and holding the
    // lock on after it is closed here.
    FFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (FFd < 0) return;
    int rc;
    do {
      // Waits as long as another holder has the lock; a signal that interrupts the wait only
      // starts it again.
      rc = ::flock(FFd, LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
      ::close(FFd);
      FFd = -1;
    }
  }
  ~TFolderLock() {
    if (FFd >= 0) ::close(FFd);  // closing releases the lock
  }
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;
  bool Locked() const { return FFd >= 0; }

 private:
  int FFd = -1;
};
}  // namespace

// The callback must not call Update for a file in the same folder: the nested call would open the
// folder anew and wait for the lock this one holds.
void TFileRegistryStore::Update(const std::function<void(TRegistryTree&)>& change) {
  if (!EnsureFolder(FFileName)) throw ERegistryError(ERegistryError::TKind::Io, FFileName, 0);
  // The folder must exist by now, since the lock is taken on it. The lock is held until the end of
  // the function, also when an exception leaves it.
  const TFolderLock lock(FFileName);
  if (!lock.Locked()) throw ERegistryError(ERegistryError::TKind::Io, FFileName, 0);
  TRegistryTree tree = Load();
  change(tree);
  Save(tree);
}

// Takes no lock itself. A tree derived from an earlier Load belongs in Update, or a change made by
// another program in between is overwritten.
void TFileRegistryStore::Save(const TRegistryTree& tree) {
  if (!EnsureFolder(FFileName)) throw ERegistryError(ERegistryError::TKind::Io, FFileName, 0);
  // A settings file that is a link is not followed: writing through it would replace (and
  // narrow to owner-only) whatever file the link names.
  struct stat st {};
  if (::lstat(QFile::encodeName(FFileName).constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
    throw ERegistryError(ERegistryError::TKind::Io, FFileName, 0);
  }
  QSaveFile f(FFileName);
  // Without a temporary file the save has to fail, not write straight into the target, where an
  // interruption would leave half a file.
  f.setDirectWriteFallback(false);
  if (!f.open(QIODevice::WriteOnly) ||
      !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    throw ERegistryError(ERegistryError::TKind::Io, FFileName, 0);
  }
  // Every write, the flush and the sync to the disk are checked before the commit: the commit
  // of QSaveFile goes ahead after a failed flush, and would put a short file in place.
  const QByteArray text = tree.ToText();
  // The order counts: flush hands the buffered bytes to the system, fsync brings them to the disk,
  // and only then does commit rename the file into place. A failure at any step stops the chain.
  if (f.write(text) != text.size() || !f.flush() || ::fsync(f.handle()) != 0 || !f.commit()) {
    f.cancelWriting();
    throw ERegistryError(ERegistryError::TKind::Io, FFileName, 0);
  }
}

QString TFileRegistryStore::UserFileName() {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  // A relative path in the variable is ignored too, as it would depend on the working directory.
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.config");
  return base + QStringLiteral("/Quarlo-System/registry.txt");
}

namespace {
// A static inside the function exists from the first call on, so code that runs during static
// initialisation can use it as well.
std::unique_ptr<TRegistryStore>& CurrentStore() {
  static std::unique_ptr<TRegistryStore> store;
  return store;
}
}  // namespace

TRegistryStore& UserRegistry() {
  std::unique_ptr<TRegistryStore>& store = CurrentStore();
  if (!store) store = std::make_unique<TFileRegistryStore>(TFileRegistryStore::UserFileName());
  return *store;
}

// Destroys the previous store, so a reference obtained earlier from UserRegistry must not be used
// afterwards.
void SetUserRegistry(std::unique_ptr<TRegistryStore> store) { CurrentStore() = std::move(store); }
