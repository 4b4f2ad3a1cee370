/*
 * Creates, enriches and renders the system's exception. The factories look a message number up
 * through BaseResStr, fill in its arguments with FormatOrKeep and hand the result to one
 * constructor, which also makes it the first detail line. Layers that catch an exception pass it
 * to ReRaiseWithDetail, which copies it, appends a line and rebuilds the message from all lines.
 * The lookup is one process-wide function pointer, so texts are empty until SetResStrLookup has
 * been called.
 */
#include "base/EXT_EXC.h"

#include "base/ProcessState.h"
#include "base/SysFormat.h"

namespace {
TResStrLookup g_lookup = nullptr;
const bool registered = RegisterProcessStateReset("ResStrLookup", [] { g_lookup = nullptr; });

// A message text whose placeholders do not fit the arguments is kept as it stands: the
// error being raised must not turn into a formatting error.
QString FormatOrKeep(const QString& text, const TVarRecs& args) {
  try {
    return Format(text, args);
  } catch (const EFormatError&) {
    // Other exceptions than EFormatError pass through.
    return text;
  }
}
}  // namespace

void SetResStrLookup(TResStrLookup lookup) { g_lookup = lookup; }

QString BaseResStr(int ident) { return g_lookup ? g_lookup(ident) : QString(); }

// The message is also the first detail line, so later additions stand behind it and the text can
// be rebuilt from FErrors alone.
EQuarloError::EQuarloError(quint16 ident, const QString& msg, TQuarloErrorCategorie categorie,
                           qint32 helpClassID)
    : FMessage(msg), FErrors{msg}, FQXError(ident), FErrorCategorie(categorie),
      FErrorHelpClassID(helpClassID) {}

// The text is put in with a plain replace and not with Format, which raises this very error and
// could come back here without end.
EFormatError::EFormatError(const QString& format)
    : EQuarloError(QX_FormatError, QString(BaseResStr(QX_FormatError)).replace(QLatin1String("%s"), format),
                   EC_Unknown, -1),
      FFormat(format) {}

EQuarloError EQuarloError::CreateStr(const QString& msg, TQuarloErrorCategorie categorie) {
  return EQuarloError(0, msg, categorie, -1);
}

EQuarloError EQuarloError::CreateStrFmt(quint16 ident, const QString& msg, const TVarRecs& args) {
  return EQuarloError(ident, FormatOrKeep(msg, args), EC_Unknown, -1);
}

EQuarloError EQuarloError::CreateRes(quint16 ident) {
  return EQuarloError(ident, BaseResStr(ident), EC_Unknown, -1);
}

EQuarloError EQuarloError::CreateRes(quint16 ident, qint32 classHelpID) {
  return EQuarloError(ident, BaseResStr(ident), EC_Unknown, classHelpID);
}

EQuarloError EQuarloError::CreateRes(quint16 ident, TQuarloErrorCategorie categorie) {
  return EQuarloError(ident, BaseResStr(ident), categorie, -1);
}

EQuarloError EQuarloError::CreateResFmt(quint16 ident, const TVarRecs& args) {
  return EQuarloError(ident, FormatOrKeep(BaseResStr(ident), args), EC_Unknown, -1);
}

EQuarloError EQuarloError::CreateResFmt(quint16 ident, const TVarRecs& args,
                                        TQuarloErrorCategorie categorie) {
  return EQuarloError(ident, FormatOrKeep(BaseResStr(ident), args), categorie, -1);
}

EQuarloError EQuarloError::CreateResFmt(quint16 ident, qint32 classHelpID, const TVarRecs& args) {
  return EQuarloError(ident, FormatOrKeep(BaseResStr(ident), args), EC_Unknown, classHelpID);
}

EQuarloError EQuarloError::CreateResFmt(quint16 ident, TQuarloErrorCategorie categorie,
                                        const TVarRecs& args) {
  return EQuarloError(ident, FormatOrKeep(BaseResStr(ident), args), categorie, -1);
}

// Number, message and detail lines are taken over; category and help class start again at
// EC_Unknown and -1.
EQuarloError EQuarloError::CreateE(const EQuarloError& prev) {
  EQuarloError e(prev.FQXError, prev.FMessage, EC_Unknown, -1);
  e.FErrors = prev.FErrors;
  return e;
}

EQuarloError EQuarloError::CreateERes(const EQuarloError& prev, quint16 ident) {
  EQuarloError e = CreateE(prev);
  // The new text becomes a detail line only. Message() stays that of prev until someone sets it.
  e.FErrors.append(BaseResStr(ident));
  return e;
}

EQuarloError EQuarloError::CreateEResFmt(const EQuarloError& prev, quint16 ident,
                                         const TVarRecs& args) {
  EQuarloError e = CreateE(prev);
  e.FErrors.append(FormatOrKeep(BaseResStr(ident), args));
  return e;
}

EQuarloError EQuarloError::CreateList(const QStringList& lines) {
  EQuarloError e(0, QString(), EC_Unknown, -1);
  // Replaces the empty line that the constructor put in, so Errors() holds exactly the given lines
  // while Message() is empty.
  e.FErrors = lines;
  return e;
}

const char* EQuarloError::what() const noexcept {
  // The bytes are kept in a member because the caller gets a bare pointer; it holds until the next
  // what() on this object or the object's end.
  FWhat = FMessage.toUtf8();
  return FWhat.constData();
}

void EQuarloError::SetMessage(const QString& msg) { FMessage = msg; }

bool EQuarloError::HasADOError(const QString& errNumber) const {
  for (const QString& line : FErrors)
    if (line.contains(u':') && line.startsWith(errNumber, Qt::CaseSensitive)) return true;
  return false;
}

QString ExceptionMessage(const std::exception& e) {
  if (auto q = dynamic_cast<const EQuarloError*>(&e)) return q->Message();
  return QString::fromUtf8(e.what());
}

void ReRaiseWithDetail(const std::exception& e, quint8 mode, const QString& text,
                       const TVarRecs& args, TQuarloErrorCategorie categorie,
                       qint32 helpClassID) {
  // The copy is a plain EQuarloError even when e was of a derived class, so an EFormatError can no
  // longer be caught as one after this.
  EQuarloError err = [&] {
    if (auto q = dynamic_cast<const EQuarloError*>(&e)) return EQuarloError::CreateE(*q);
    return EQuarloError(QX_ForeignExceptionIdent, ExceptionMessage(e) + u'.', EC_Unknown, -1);
  }();
  if (mode == 1) err.AddError(text);
  if (mode == 2) err.AddError(FormatOrKeep(text, args));
  // CreateE has already set the help class to -1, so the one e carried is lost unless the caller
  // passes it again.
  if (helpClassID != -1) err.SetErrorHelpClassID(helpClassID);
  err.SetErrorCategorie(categorie);
  // Must come after AddError, or the new line would be missing. A foreign "disk full" with the
  // text "Save failed" gives "Save failed", CR LF, "disk full.", CR LF. The old message is
  // replaced, not extended, so wrapping twice repeats nothing.
  err.SetMessage(ErrorText(err, true));
  throw err;
}

void ReRaiseWithDetailRes(const std::exception& e, quint8 mode, quint16 ident,
                          const TVarRecs& args, TQuarloErrorCategorie categorie,
                          qint32 helpClassID) {
  // The looked-up text serves both modes: mode 1 adds it as it stands and mode 2 fills in args.
  ReRaiseWithDetail(e, mode, BaseResStr(ident), args, categorie, helpClassID);
}

void ErrorLinesToStrings(const std::exception& e, QStringList& strings) {
  if (auto q = dynamic_cast<const EQuarloError*>(&e)) {
    strings.append(q->Errors());
    return;
  }
  strings.append(ExceptionMessage(e));
}

void ErrorLinesToStringsNewestFirst(const std::exception& e, QStringList& strings) {
  if (auto q = dynamic_cast<const EQuarloError*>(&e)) {
    const QStringList& lines = q->Errors();
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) strings.append(*it);
    return;
  }
  strings.append(ExceptionMessage(e));
}

QString ErrorText(const std::exception& e, bool newestFirst) {
  QStringList lines;
  if (newestFirst)
    ErrorLinesToStringsNewestFirst(e, lines);
  else
    ErrorLinesToStrings(e, lines);
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  return text;
}

QString ErrorTextOneLine(const std::exception& e) {
  // The last line's CR LF is replaced too, so a text that is not empty ends with a blank.
  return ErrorText(e, true).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

void RaiseInternalError(const char* code) {
  // A std::logic_error on purpose of its type: handlers for EQuarloError do not catch it.
  throw std::logic_error(std::string("IERR:") + code);
}
