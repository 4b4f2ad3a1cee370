#pragma once
// Reads the replies of the service's admin port from any byte device: a connected socket in
// the client, an in-memory buffer in tests and fuzzing.
//
// A reply is either one text line or a 4-byte little-endian signed length followed by that
// many bytes of a class stream. The reader never waits past its deadline, refuses a line
// longer than AdminMaxLineLength bytes and a length above AdminMaxObjectReplySize before it
// allocates anything, and grows the stream only as bytes arrive. Every failure is an
// EQuarloError with one of the message numbers below.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <functional>

class QIODevice;

inline constexpr qsizetype AdminMaxLineLength = 16384;
inline constexpr qint32 AdminMaxObjectReplySize = 32 * 1024 * 1024;

// Message numbers of the admin connection's failures.
inline constexpr quint16 QSM_NotConnected = 10037;     // no connection to the service
inline constexpr quint16 QSM_ReplyTimeOut = 19001;     // the service did not answer in time
inline constexpr quint16 QSM_ConnectionClosed = 19002; // the connection broke inside an exchange
inline constexpr quint16 QSM_LineTooLong = 19003;      // a reply line longer than the limit
inline constexpr quint16 QSM_BadObjectLength = 19004;  // a stream length above the limit
inline constexpr quint16 QSM_UnexpectedReply = 19005;  // bytes where none or another kind belong
inline constexpr quint16 QSM_ObjectNotLoaded = 19006;  // the reply stream does not load
inline constexpr quint16 QSM_BadCommand = 19007;       // a command word that is not plain ASCII
inline constexpr quint16 QSM_WrongObjectClass = 19008; // an object reply of another class (%s, %s)

class TAdminReplyReader {
 public:
  // Waits at most ms milliseconds for the device to receive bytes or to lose its connection;
  // true when bytes arrived. Without one the reader waits with the device's own blocking wait.
  using TWaiter = std::function<bool(int ms)>;

  // command names the exchange in the detail line of an error.
  TAdminReplyReader(QIODevice& device, QDeadlineTimer deadline, const QString& command = {},
                    TWaiter waiter = {});

  // One line up to LF, without the LF and one CR before it; UTF-8 when the bytes are valid
  // UTF-8, else Latin-1, so that no byte is lost.
  QString ReadLine();
  // The stream of an object reply; empty when the length is 0 or negative.
  QByteArray ReadObject();
  // Raises when unread bytes follow the reply (the exchange would be out of step).
  void ExpectEnd();

  static QString DecodeLine(const QByteArray& bytes);

 private:
  // Waits until the device has bytes to read; raises on time-out or end of data.
  void WaitForBytes();
  [[noreturn]] void Fail(quint16 ident, const QString& detail = {}) const;

  QIODevice& FDevice;
  QDeadlineTimer FDeadline;
  QString FCommand;
  TWaiter FWaiter;
};
