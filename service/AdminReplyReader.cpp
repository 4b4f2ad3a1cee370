#include "service/AdminReplyReader.h"

#include <QAbstractSocket>
#include <QIODevice>
#include <QStringDecoder>
#include <algorithm>
#include <limits>

#include "base/EXT_EXC.h"

namespace {
// Bytes taken from the device at a time while a stream arrives.
constexpr qint64 ReadPieceSize = 256 * 1024;

int RemainingMs(const QDeadlineTimer& deadline) {
  const qint64 ms = deadline.remainingTime();
  if (ms < 0) return std::numeric_limits<int>::max();  // a deadline that never expires
  return static_cast<int>(std::min<qint64>(ms, std::numeric_limits<int>::max()));
}
}  // namespace

TAdminReplyReader::TAdminReplyReader(QIODevice& device, QDeadlineTimer deadline,
                                     const QString& command, TWaiter waiter)
    : FDevice(device), FDeadline(deadline), FCommand(command), FWaiter(std::move(waiter)) {}

void TAdminReplyReader::Fail(quint16 ident, const QString& detail) const {
  EQuarloError e = EQuarloError::CreateRes(ident, EC_IOError);
  // The command word and the figures of the fault, for the error's detail lines.
  QString line = FCommand;
  if (!detail.isEmpty()) line += (line.isEmpty() ? QString() : QStringLiteral(": ")) + detail;
  if (!line.isEmpty()) e.AddError(line);
  throw e;
}

void TAdminReplyReader::WaitForBytes() {
  while (FDevice.bytesAvailable() <= 0) {
    auto* socket = qobject_cast<QAbstractSocket*>(&FDevice);
    if (socket && socket->state() != QAbstractSocket::ConnectedState) Fail(QSM_ConnectionClosed);
    if (FDeadline.hasExpired()) Fail(QSM_ReplyTimeOut);
    const int ms = RemainingMs(FDeadline);
    if (FWaiter ? FWaiter(ms) : FDevice.waitForReadyRead(ms)) continue;
    if (!socket) Fail(QSM_ConnectionClosed);  // a device in memory has nothing more to give
    // A socket either timed out (checked at the top) or lost its connection.
    if (socket->error() != QAbstractSocket::SocketTimeoutError &&
        socket->state() != QAbstractSocket::ConnectedState)
      Fail(QSM_ConnectionClosed, socket->errorString());
  }
}

QString TAdminReplyReader::DecodeLine(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(bytes);
  if (!utf8.hasError()) return text;
  return QString::fromLatin1(bytes);
}

QString TAdminReplyReader::ReadLine() {
  QByteArray line;
  for (;;) {
    WaitForBytes();
    // Room for the rest of the longest line and its LF.
    const qint64 room = AdminMaxLineLength + 1 - line.size();
    const QByteArray piece = FDevice.peek(std::min<qint64>(room, FDevice.bytesAvailable()));
    if (piece.isEmpty()) Fail(QSM_ConnectionClosed);
    const qsizetype lf = piece.indexOf('\n');
    if (lf >= 0) {
      line.append(FDevice.read(lf + 1));
      line.chop(1);
      if (line.endsWith('\r')) line.chop(1);
      return DecodeLine(line);
    }
    if (line.size() + piece.size() > AdminMaxLineLength)
      Fail(QSM_LineTooLong, QString::number(line.size() + piece.size()));
    line.append(FDevice.read(piece.size()));
  }
}

QByteArray TAdminReplyReader::ReadObject() {
  unsigned char prefix[4];
  qint64 got = 0;
  while (got < 4) {
    WaitForBytes();
    const qint64 n = FDevice.read(reinterpret_cast<char*>(prefix) + got, 4 - got);
    if (n <= 0) Fail(QSM_ConnectionClosed);
    got += n;
  }
  const quint32 raw = quint32(prefix[0]) | quint32(prefix[1]) << 8 | quint32(prefix[2]) << 16 |
                      quint32(prefix[3]) << 24;
  const qint32 length = static_cast<qint32>(raw);
  if (length <= 0) return {};
  if (length > AdminMaxObjectReplySize) Fail(QSM_BadObjectLength, QString::number(length));

  // Grown as the bytes arrive, so that a length the peer never fills costs nothing.
  QByteArray stream;
  while (stream.size() < length) {
    WaitForBytes();
    const qint64 want =
        std::min({FDevice.bytesAvailable(), qint64(length) - stream.size(), ReadPieceSize});
    const QByteArray piece = FDevice.read(want);
    if (piece.isEmpty()) Fail(QSM_ConnectionClosed);
    stream.append(piece);
  }
  return stream;
}

void TAdminReplyReader::ExpectEnd() {
  const qint64 left = FDevice.bytesAvailable();
  if (left > 0) Fail(QSM_UnexpectedReply, QString::number(left));
}
