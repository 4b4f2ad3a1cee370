#pragma once
// The bytes of a file a test reads back or writes as its input.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

// A file's bytes (none when it cannot be read).
inline QByteArray ReadFileBytes(const QString& AFile) {
  QFile f(AFile);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteFileBytes(const QString& AFile, const QByteArray& ABytes) {
  QFile f(AFile);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(ABytes);
}
