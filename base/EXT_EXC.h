#pragma once
// EQuarloError: the one exception the system raises for expected failures. It carries a
// message number, the formatted text, a category, a help class and the detail lines that
// grow as the error travels up through the layers (oldest first).

#include <QString>
#include <QStringList>
#include <exception>
#include <stdexcept>

#include "base/VarRec.h"

// The order is fixed: other parts of the system store and pass on the ordinal.
enum TQuarloErrorCategorie : quint8 {
  EC_Unknown = 0,
  EC_WebService_URL_Error = 1,
  EC_WebService_Config_Error = 2,
  EC_WebService_System_Error = 3,
  EC_LayoutEngine_Error = 4,
  EC_AccessViolation = 5,
  EC_QXO_Error = 6,
  EC_DBObjectTypeVersion = 7,
  EC_WebDataPublisher = 8,
  EC_Reserved9 = 9,
  EC_IOError = 10,
  EC_DataStructureError = 11,
  EC_WebRequestError = 12,
  EC_ValidationError = 13,
};

// Message lookup used by the base library. The message tables install the real lookup at
// start-up; until then every number answers "".
using TResStrLookup = QString (*)(int ident);
void SetResStrLookup(TResStrLookup lookup);
QString BaseResStr(int ident);

// Message number of a foreign exception wrapped by ReRaiseWithDetail.
inline constexpr quint16 QX_ForeignExceptionIdent = 2000;

class EQuarloError : public std::exception {
 public:
  // Create (Ident, Msg, Category, HelpClassID)
  EQuarloError(quint16 ident, const QString& msg, TQuarloErrorCategorie categorie, qint32 helpClassID);

  static EQuarloError CreateStr(const QString& msg, TQuarloErrorCategorie categorie = EC_Unknown);
  static EQuarloError CreateStrFmt(quint16 ident, const QString& msg, const TVarRecs& args);
  static EQuarloError CreateRes(quint16 ident);
  static EQuarloError CreateRes(quint16 ident, qint32 classHelpID);
  static EQuarloError CreateRes(quint16 ident, TQuarloErrorCategorie categorie);
  static EQuarloError CreateResFmt(quint16 ident, const TVarRecs& args);
  static EQuarloError CreateResFmt(quint16 ident, const TVarRecs& args, TQuarloErrorCategorie categorie);
  static EQuarloError CreateResFmt(quint16 ident, qint32 classHelpID, const TVarRecs& args);
  static EQuarloError CreateResFmt(quint16 ident, TQuarloErrorCategorie categorie, const TVarRecs& args);
  static EQuarloError CreateE(const EQuarloError& prev);
  static EQuarloError CreateERes(const EQuarloError& prev, quint16 ident);
  static EQuarloError CreateEResFmt(const EQuarloError& prev, quint16 ident, const TVarRecs& args);
  static EQuarloError CreateList(const QStringList& lines);

  const char* what() const noexcept override;

  const QString& Message() const { return FMessage; }
  void SetMessage(const QString& msg);
  const QStringList& Errors() const { return FErrors; }
  void SetErrors(const QStringList& lines) { FErrors = lines; }
  void CopyErrors(const EQuarloError& prev) { FErrors = prev.FErrors; }
  void AddError(const QString& line) { FErrors.append(line); }
  quint16 QXError() const { return FQXError; }
  TQuarloErrorCategorie ErrorCategorie() const { return FErrorCategorie; }
  void SetErrorCategorie(TQuarloErrorCategorie c) { FErrorCategorie = c; }
  qint32 ErrorHelpClassID() const { return FErrorHelpClassID; }
  void SetErrorHelpClassID(qint32 id) { FErrorHelpClassID = id; }

  // True when a detail line contains ":" and begins with errNumber (case-sensitive).
  bool HasADOError(const QString& errNumber) const;

 private:
  QString FMessage;
  mutable QByteArray FWhat;
  QStringList FErrors;
  quint16 FQXError = 0;
  TQuarloErrorCategorie FErrorCategorie = EC_Unknown;
  qint32 FErrorHelpClassID = -1;
};

// Raised by `Format` (base/SysFormat.h) for a format text that is bad or does not fit its
// arguments: message 19103 with the format text, so handlers of the system's errors see it.
inline constexpr quint16 QX_FormatError = 19103;
class EFormatError : public EQuarloError {
 public:
  explicit EFormatError(const QString& format);
  const QString& FormatText() const { return FFormat; }

 private:
  QString FFormat;
};

// Wraps e (an EQuarloError is copied; anything else becomes number 2000 with its message
// and a full stop), appends a detail line (mode 1: text; mode 2: text formatted with args;
// mode 0: nothing), sets the category and help class, makes the message the detail lines
// newest first, and raises the new error.
[[noreturn]] void ReRaiseWithDetail(const std::exception& e, quint8 mode, const QString& text,
                                    const TVarRecs& args = {},
                                    TQuarloErrorCategorie categorie = EC_Unknown,
                                    qint32 helpClassID = -1);
[[noreturn]] void ReRaiseWithDetailRes(const std::exception& e, quint8 mode, quint16 ident,
                                       const TVarRecs& args = {},
                                       TQuarloErrorCategorie categorie = EC_Unknown,
                                       qint32 helpClassID = -1);

// The message text of any exception (an EQuarloError's message, otherwise what()).
QString ExceptionMessage(const std::exception& e);

// The detail lines of an EQuarloError, or the message of any other exception, appended.
void ErrorLinesToStrings(const std::exception& e, QStringList& strings);
void ErrorLinesToStringsNewestFirst(const std::exception& e, QStringList& strings);
// The lines joined, each followed by CR LF.
QString ErrorText(const std::exception& e, bool newestFirst);
// ErrorText newest first with every CR LF replaced by one blank.
QString ErrorTextOneLine(const std::exception& e);

// Internal consistency failure: "IERR:" and a fixed code, not translated, no number.
[[noreturn]] void RaiseInternalError(const char* code);
