#pragma once
// The per-user settings store that stands in for the current user's registry hive.
//
// A tree of keys; each key holds an ordered list of named values and an ordered list of sub
// keys. Key and value names are matched without regard to case, as the registry does, and
// keep the letter case they were first written with. Values keep the order in which they
// were first written. Values are typed as the registry's: text, 32-bit integer, binary.
//
// TRegistryTree is the tree as a plain value. A TRegistryStore loads and saves whole trees:
// the file store reads its file at every Load (nothing is cached, so two programs see each
// other's changes) and writes it atomically with mode 0600 at every Save; the memory store
// keeps its tree in memory (tests).
//
// File format (UTF-8 text, LF line ends; fields separated by one TAB):
//   QuarloRegistry<TAB>1                 first line: format name and version
//   K<TAB>path                           a key, its full path from the hive, parts joined by "\"
//   S<TAB>name<TAB>text                  a text value of the key above
//   I<TAB>name<TAB>decimal               a 32-bit integer value of the key above
//   B<TAB>name<TAB>hex digits            a binary value of the key above (may be empty)
// Keys are written depth first in their own order, every key on its own K line (also a key
// without values, since its existence is part of the state). Names, paths and texts escape
// "\" as "\\", TAB as "\t", LF as "\n", CR as "\r" and any other control character as
// "\xHH". Lines that are empty are ignored; anything else the reader does not know is an
// error (ERegistryError), never silently dropped: so is a name or text that is not valid
// UTF-8, which could not be written back byte for byte.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

enum class TRegDataType : quint8 { rdString, rdInteger, rdBinary };

struct TRegValue {
  QString Name;
  TRegDataType Type = TRegDataType::rdString;
  QString Text;        // rdString
  qint32 Integer = 0;  // rdInteger
  QByteArray Binary;   // rdBinary

  static TRegValue FromText(const QString& name, const QString& text);
  static TRegValue FromInteger(const QString& name, qint32 value);
  static TRegValue FromBinary(const QString& name, const QByteArray& data);
  bool operator==(const TRegValue&) const = default;
};

// A failure of the settings store: the file cannot be read or written, or is damaged.
class ERegistryError : public std::runtime_error {
 public:
  enum class TKind { Io, Damaged };
  ERegistryError(TKind kind, QString fileName, int line);
  TKind Kind() const { return FKind; }
  const QString& FileName() const { return FFileName; }
  int Line() const { return FLine; }  // damaged: 1-based line; 0 otherwise

 private:
  TKind FKind;
  QString FFileName;
  int FLine;
};

class TRegistryTree {
 public:
  // Paths are key names joined by "\"; empty parts are ignored, "" is the hive itself.
  bool KeyExists(const QString& path) const;
  void CreateKey(const QString& path);
  // Deletes the key with all its values and sub keys; false when there is none. The hive
  // itself cannot be deleted (its values and sub keys are cleared).
  bool DeleteKey(const QString& path);
  QStringList SubKeyNames(const QString& path) const;

  std::optional<TRegValue> ReadValue(const QString& path, const QString& name) const;
  // Creates the missing keys. A value of the same name (any case) is replaced in its
  // place, keeping the name's first spelling; a new one goes to the end.
  void WriteValue(const QString& path, const TRegValue& value);
  bool DeleteValue(const QString& path, const QString& name);
  void ClearValues(const QString& path);
  QList<TRegValue> Values(const QString& path) const;

  QByteArray ToText() const;
  // Raises ERegistryError (Damaged, with fileName and the line) for a text it cannot read.
  static TRegistryTree FromText(const QByteArray& text, const QString& fileName);

  bool operator==(const TRegistryTree&) const = default;

 private:
  struct TNode {
    QString Name;
    QList<TRegValue> Values;
    std::vector<TNode> Keys;
    bool operator==(const TNode&) const;
  };
  const TNode* Find(const QString& path) const;
  TNode* FindOrCreate(const QString& path);
  static void WriteNode(const TNode& node, const QString& path, QByteArray& out);
  TNode FRoot;
};

class TRegistryStore {
 public:
  virtual ~TRegistryStore() = default;
  virtual TRegistryTree Load() const = 0;
  virtual void Save(const TRegistryTree& tree) = 0;
  // Loads, changes and saves as one step: no change of another writer (another program
  // included) made in between is lost. A failing change saves nothing.
  virtual void Update(const std::function<void(TRegistryTree&)>& change);
};

class TMemRegistryStore : public TRegistryStore {
 public:
  TRegistryTree Load() const override { return FTree; }
  void Save(const TRegistryTree& tree) override { FTree = tree; }

 private:
  TRegistryTree FTree;
};

class TFileRegistryStore : public TRegistryStore {
 public:
  explicit TFileRegistryStore(QString fileName) : FFileName(std::move(fileName)) {}
  const QString& FileName() const { return FFileName; }
  // A missing file is an empty tree.
  TRegistryTree Load() const override;
  // Writes a temporary file beside the target (mode 0600) and renames it into place; the
  // folder is created with mode 0700 when missing. A settings file that is a symbolic link
  // is refused (Io): the store never writes through a link.
  void Save(const TRegistryTree& tree) override;
  // Holds an exclusive lock on the file's folder (flock) across load, change and save, so
  // that programs writing at the same time never lose each other's values.
  void Update(const std::function<void(TRegistryTree&)>& change) override;

  // $XDG_CONFIG_HOME/Quarlo-System/registry.txt (~/.config when the variable is unset).
  static QString UserFileName();

 private:
  QString FFileName;
};

// The current user's store, used by the registry routines. The default is the file store
// at UserFileName(), made at first use. Tests install a memory store; null brings the
// default back.
TRegistryStore& UserRegistry();
void SetUserRegistry(std::unique_ptr<TRegistryStore> store);
