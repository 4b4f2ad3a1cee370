#pragma once
// The errors of the HTTP server: one error, their collection, and the error stack that hangs
// below the server. The service appends each new error to its log file; the controller reads
// the last lines of that file back into a fresh stack.

#include <QList>

#include "base/EXT_EXC.h"
#include "objectmodel/Quarlo.Streams.h"
#include "base/Clock.h"
#include "objectmodel/Quarlo.Declare.h"

struct THTTPServerErrorEntry;

class TGClass_HTTPServerError : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTPServerError, TG_Quarlo)
  QUARLO_PROPERTIES((DateTime, 1, TimeStamp, Now()),
                    (GetOnly(Enum), 2, ErrorType, TQuarloErrorCategorie),
                    (String, 3, EMessage),
                    (String, 4, ESource))
 public:
  void InitRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;

  void SetErrorType(TQuarloErrorCategorie v) { SetPVByte(2, quint8(v)); }

  // The error has been appended to the log file.
  bool WasSaved() const { return FWasSaved; }
  void SetWasSaved(bool v) { FWasSaved = v; }

  THTTPServerErrorEntry ToEntry() const;
  void AssignEntry(const THTTPServerErrorEntry& entry);
  qint32 GetImageIndex() override { return 420; }
  // The error as a JSON object: "timeStamp" (ISO 8601, UTC), "errorType" (its number),
  // "eMessage", "eSource".
  QString JSON_HTTPServerError() const;

 protected:
  TGClass_HTTPServerError() = default;

 private:
  bool FWasSaved = false;  // not stored
};

class TGClass_HTTPServerErrors : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTPServerErrors, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_HTTPServerError, tcfb_allbuttons))
 public:
  QList<TGClass_HTTPServerError*> Errors() const;
  TGClass_HTTPServerError* AddError();
  qint32 GetImageIndex() override { return 441; }
  // The errors as a JSON array, in collection order.
  QString JSON_HTTPServerErrors() const;

 protected:
  TGClass_HTTPServerErrors() = default;
};

class TGClass_HTTP_ServerErrorStack : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_HTTP_ServerErrorStack, TG_Quarlo)
  QUARLO_PROPERTIES((DateTime, 1, LastChange),
                    (Child, 2, HTTPServerErrors, TGClass_HTTPServerErrors))
 public:
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

  // Modification time of the log file when it was last read.
  // Child 2: the errors, oldest first.

  // A new error stamped now, appended to the errors (not yet saved).
  TGClass_HTTPServerError* AddHTTPError(TQuarloErrorCategorie AErrorCategorie,
                                        const QString& AMessage, const QString& ASourceURL);
  // Appends the errors not saved yet to the log file of the folder (created when missing)
  // and marks them saved. A failure leaves every error as it was and raises EQuarloError.
  void SaveToLogFile(const QString& ALogFolder);
  // Appends an error for each of the last 500 lines of the folder's log file and sets
  // LastChange; a missing file changes nothing.
  void LoadFromLog(const QString& AFolder);
  qint32 GetImageIndex() override { return 11; }
  // Reads the log file of the folder anew (the errors held before are dropped, so a second
  // call lists no error twice) and returns the errors as a JSON array.
  QString ToJSON(const QString& ALogFolder);
  // The same for the log folder of the server configuration this stack belongs to.
  QString ToJSON();

 protected:
  TGClass_HTTP_ServerErrorStack() = default;
};
