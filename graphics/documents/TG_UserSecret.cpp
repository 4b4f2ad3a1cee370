/*
 * Encrypts a text under a key file of the current user and turns it back into clear text. Sealing
 * creates the key on first use, while unsealing only looks for it, since a new key could not open
 * an old value. AContext is authenticated but not stored in the result, so unsealing needs the
 * same bytes that sealing was given. Sealing reports trouble by throwing through KeyFault;
 * unsealing answers false for a missing or unusable key as well as for a value that does not
 * verify.
 */
#include "graphics/documents/TG_UserSecret.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <memory>

#include "base/EXT_EXC.h"
#include "platform/Registry.h"

namespace {

constexpr int kKeySize = 32, kNonceSize = 12, kTagSize = 16;
const QLatin1String kPrefix("QSEAL1:");

// One name for the whole process, built at the first call; empty means that no override is set.
QString& KeyFileOverride() {
  static QString name;
  return name;
}

// Callers depend on this not returning: UserKey, for one, would otherwise go on with a negative
// descriptor.
[[noreturn]] void KeyFault(const QString& AFile, const QString& AWhy) {
  throw EQuarloError::CreateResFmt(QX_UserKeyUnusable, {AFile, AWhy});
}

// Reads the key; a link, a file of another user, one others may read or one of another size
// is refused.
QByteArray ReadKey(const QString& AFile, int AFd) {
  struct stat st {};
  // Asks the open descriptor, not the name, so the checks describe the very file that is read
  // below.
  if (::fstat(AFd, &st) != 0) KeyFault(AFile, QString::fromLocal8Bit(std::strerror(errno)));
  if (!S_ISREG(st.st_mode)) KeyFault(AFile, QStringLiteral("not a regular file"));
  if (st.st_uid != ::geteuid()) KeyFault(AFile, QStringLiteral("owned by another user"));
  // The mask covers the group and other bits: mode 0600 gives 0 and passes, 0640 leaves 040 and is
  // refused.
  if (st.st_mode & 077) KeyFault(AFile, QStringLiteral("readable by others"));
  if (st.st_size != kKeySize) KeyFault(AFile, QStringLiteral("not a key"));
  QByteArray key(kKeySize, '\0');
  if (::read(AFd, key.data(), kKeySize) != kKeySize) KeyFault(AFile, QStringLiteral("short read"));
  return key;
}

// An empty result means only that the file does not exist and ACreate is false; other failures
// throw.
QByteArray UserKey(bool ACreate) {
  const QString file = UserSecretKeyFile();
  const QByteArray path = QFile::encodeName(file);
  int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT && ACreate) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    // With O_EXCL just one of several processes can create the file; the others get EEXIST and
    // read the winner's key instead of replacing it.
    fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      QByteArray key(kKeySize, '\0');
      const bool ok = RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), kKeySize) == 1 &&
                      ::write(fd, key.constData(), kKeySize) == kKeySize && ::fsync(fd) == 0;
      ::close(fd);
      // A partly written file has to go, or later calls would find it and refuse it for its size.
      if (!ok) {
        ::unlink(path.constData());
        KeyFault(file, QStringLiteral("not written"));
      }
      return key;
    }
    if (errno == EEXIST) fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);  // made meanwhile
  }
  if (fd < 0) {
    if (!ACreate && errno == ENOENT) return {};
    KeyFault(file, QString::fromLocal8Bit(std::strerror(errno)));
  }
  // ReadKey throws on a refused file, so the descriptor is closed by a guard.
  const auto closer = std::unique_ptr<int, void (*)(int*)>(&fd, [](int* f) { ::close(*f); });
  return ReadKey(file, fd);
}

// Frees the context on the throwing and early-return paths too. Ctx is null when the allocation
// failed, which the users test first.
struct TCipherCtx {
  EVP_CIPHER_CTX* Ctx = EVP_CIPHER_CTX_new();
  ~TCipherCtx() { EVP_CIPHER_CTX_free(Ctx); }
};

const unsigned char* U(const QByteArray& A) { return reinterpret_cast<const unsigned char*>(A.constData()); }
unsigned char* U(QByteArray& A) { return reinterpret_cast<unsigned char*>(A.data()); }

}  // namespace

QString UserSecretKeyFile() {
  if (!KeyFileOverride().isEmpty()) return KeyFileOverride();
  return QFileInfo(TFileRegistryStore::UserFileName()).absolutePath() + QStringLiteral("/userkey.bin");
}

void SetUserSecretKeyFile(const QString& AFileName) { KeyFileOverride() = AFileName; }

bool IsSealedUserSecret(const QString& AStored) { return AStored.startsWith(kPrefix); }

QString SealUserSecret(const QString& AClear, const QByteArray& AContext) {
  // Returns before UserKey, so an empty text creates no key file.
  if (AClear.isEmpty()) return QString();
  const QByteArray key = UserKey(true);
  const QByteArray clear = AClear.toUtf8();
  QByteArray nonce(kNonceSize, '\0'), out(clear.size() + 16, '\0'), tag(kTagSize, '\0');
  // GCM must not see the same nonce twice under one key, hence a fresh one per call; sealing the
  // same text twice gives different results.
  if (RAND_bytes(U(nonce), kNonceSize) != 1) KeyFault(UserSecretKeyFile(), QStringLiteral("no random bytes"));
  TCipherCtx c;
  int len = 0, total = 0;
  // The order is fixed: cipher, nonce length, key and nonce, then the context (a null output marks
  // it as authenticated only), and the text last.
  if (!c.Ctx || EVP_EncryptInit_ex(c.Ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.Ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
      EVP_EncryptInit_ex(c.Ctx, nullptr, nullptr, U(key), U(nonce)) != 1 ||
      EVP_EncryptUpdate(c.Ctx, nullptr, &len, U(AContext), int(AContext.size())) != 1 ||
      EVP_EncryptUpdate(c.Ctx, U(out), &len, U(clear), int(clear.size())) != 1)
    KeyFault(UserSecretKeyFile(), QStringLiteral("encryption failed"));
  total = len;
  // The tag exists only after the final step, so it is fetched second.
  if (EVP_EncryptFinal_ex(c.Ctx, U(out) + total, &len) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.Ctx, EVP_CTRL_GCM_GET_TAG, kTagSize, U(tag)) != 1)
    KeyFault(UserSecretKeyFile(), QStringLiteral("encryption failed"));
  total += len;
  out.truncate(total);
  // Five bytes of text make 12 + 5 + 16 = 33 bytes, thus 44 base64 characters after the prefix.
  return kPrefix + QString::fromLatin1((nonce + out + tag).toBase64());
}

bool UnsealUserSecret(const QString& AStored, const QByteArray& AContext, QString& AClear) {
  // AClear must be a different object from AStored, which is read only after this.
  AClear.clear();
  if (!IsSealedUserSecret(AStored)) {
    AClear = AStored;
    return true;
  }
  const QByteArray sealed = QByteArray::fromBase64(AStored.mid(kPrefix.size()).toLatin1());
  // Keeps the cipher length below from going negative; exactly 28 bytes would be an empty cipher
  // text.
  if (sealed.size() < kNonceSize + kTagSize) return false;
  QByteArray key;
  try {
    key = UserKey(false);
  } catch (const EQuarloError&) {
    return false;
  }
  if (key.isEmpty()) return false;
  const QByteArray nonce = sealed.left(kNonceSize);
  const QByteArray tag = sealed.right(kTagSize);
  const QByteArray cipher = sealed.mid(kNonceSize, sealed.size() - kNonceSize - kTagSize);
  QByteArray out(cipher.size() + 16, '\0');
  TCipherCtx c;
  int len = 0, total = 0;
  if (!c.Ctx || EVP_DecryptInit_ex(c.Ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.Ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
      EVP_DecryptInit_ex(c.Ctx, nullptr, nullptr, U(key), U(nonce)) != 1 ||
      EVP_DecryptUpdate(c.Ctx, nullptr, &len, U(AContext), int(AContext.size())) != 1 ||
      EVP_DecryptUpdate(c.Ctx, U(out), &len, U(cipher), int(cipher.size())) != 1)
    return false;
  total = len;
  // The control call takes a non-const pointer, hence the copy. The tag has to be set before the
  // final step, which compares it.
  QByteArray tagCopy = tag;
  if (EVP_CIPHER_CTX_ctrl(c.Ctx, EVP_CTRL_GCM_SET_TAG, kTagSize, tagCopy.data()) != 1 ||
      EVP_DecryptFinal_ex(c.Ctx, U(out) + total, &len) != 1)
    return false;
  total += len;
  out.truncate(total);
  // Handed out only now, because the decrypted bytes are unverified until the final step succeeds.
  AClear = QString::fromUtf8(out);
  return true;
}
