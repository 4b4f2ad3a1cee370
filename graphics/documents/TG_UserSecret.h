#pragma once
// Secrets kept for the current user (the PDF password of the user's PDF settings): sealed
// with AES-256-GCM (authenticated: a changed or cut value is refused, never read wrong)
// under a key of 32 random bytes that lives in a file of the user's own, created with mode
// 0600 beside the user's settings store. The sealed form is "QSEAL1:" and the base64 of the
// 12-byte nonce, the cipher text and the 16-byte tag; a value without that prefix is an
// older clear value and is read as it stands.

#include <QString>

// The key file: "userkey.bin" in the folder of the user's settings store, unless set.
QString UserSecretKeyFile();
void SetUserSecretKeyFile(const QString& AFileName);  // empty: back to the default

// The sealed form of AClear (an empty text stays empty). The key file is created when
// missing. EQuarloError 20582 when the key cannot be made or read.
QString SealUserSecret(const QString& AClear, const QByteArray& AContext);
// AStored unsealed into AClear: a clear (older) value as it stands; false (AClear empty)
// when the sealed value does not open with the user's key (changed, cut, other key).
bool UnsealUserSecret(const QString& AStored, const QByteArray& AContext, QString& AClear);
bool IsSealedUserSecret(const QString& AStored);

inline constexpr quint16 QX_UserKeyUnusable = 20582;  // "The key file %s cannot be used: %s"
