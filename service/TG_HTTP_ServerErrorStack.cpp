/*
 * Keeps the HTTP server's errors in memory and moves them between the stack, the log file and
 * JSON. AddHTTPError adds unsaved errors, SaveToLogFile appends those to the log, and LoadFromLog
 * turns log lines back into errors already marked saved. The saved flag ties these paths together,
 * since it decides which errors the next save writes. ToJSON goes the other way: it empties the
 * collection, refills it from the log and serialises the result.
 */
#include "service/TG_HTTP_ServerErrorStack.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include "base/Clock.h"
#include "service/HTTPServerErrorLog.h"
#include "service/TG_HTTP_Server.h"

#include <QDateTime>
#include <nlohmann/json.hpp>

namespace {
// Builds the object that both the single-error and the list output use, so the two stay identical
// in form. The ordered type keeps the members in the order they are assigned here.
nlohmann::ordered_json ErrorJSON(const TGClass_HTTPServerError& e) {
  nlohmann::ordered_json j;
  const QDateTime local = DateTimeToQDateTime(e.TimeStamp());
  // A time stamp of 0 means no time and becomes an empty string instead of a formatted date.
  j["timeStamp"] = e.TimeStamp() == 0 ? std::string()
                                      : local.toUTC().toString(Qt::ISODateWithMs).toStdString();
  j["errorType"] = int(e.ErrorType());
  j["eMessage"] = e.EMessage().toStdString();
  j["eSource"] = e.ESource().toStdString();
  return j;
}
}  // namespace
#include "objectmodel/Quarlo.CollectionOptions.h"

void TGClass_HTTPServerError::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FWasSaved = false;
}

// Copies the saved flag along with the error, so that a copy of a logged error is not appended to
// the log again. A source of another type leaves the flag as it is.
void TGClass_HTTPServerError::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (auto* source = QuarloDynCast<TGClass_HTTPServerError>(Source)) FWasSaved = source->FWasSaved;
}

THTTPServerErrorEntry TGClass_HTTPServerError::ToEntry() const {
  THTTPServerErrorEntry e;
  e.TimeStamp = TimeStamp();
  // The type is carried as the raw byte of property 2, which AssignEntry writes back unchanged.
  e.ErrorType = GetPVByte(2);
  e.EMessage = EMessage();
  e.ESource = ESource();
  return e;
}

void TGClass_HTTPServerError::AssignEntry(const THTTPServerErrorEntry& entry) {
  SetTimeStamp(entry.TimeStamp);
  SetPVByte(2, entry.ErrorType);
  SetEMessage(entry.EMessage);
  SetESource(entry.ESource);
}

// ---------------------------------------------------------------------------------------

QList<TGClass_HTTPServerError*> TGClass_HTTPServerErrors::Errors() const { return ItemsOf<TGClass_HTTPServerError>(this).ToList(); }

TGClass_HTTPServerError* TGClass_HTTPServerErrors::AddError() {
  return AddItemOf<TGClass_HTTPServerError>(this);
}

// ---------------------------------------------------------------------------------------

TSTMIdf TGClass_HTTP_ServerErrorStack::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return SharedStmIdf(u"Quarlo-HTTP_ServerErrorStack");
}

// Returns null when the stack has no error collection.
TGClass_HTTPServerError* TGClass_HTTP_ServerErrorStack::AddHTTPError(
    TQuarloErrorCategorie AErrorCategorie, const QString& AMessage, const QString& ASourceURL) {
  TGClass_HTTPServerErrors* errors = HTTPServerErrors();
  if (!errors) return nullptr;
  TGClass_HTTPServerError* e = errors->AddError();
  e->SetTimeStamp(Now());
  e->SetEMessage(AMessage);
  e->SetErrorType(AErrorCategorie);
  e->SetESource(ASourceURL);
  return e;
}

void TGClass_HTTP_ServerErrorStack::SaveToLogFile(const QString& ALogFolder) {
  QList<TGClass_HTTPServerError*> unsaved;
  QList<THTTPServerErrorEntry> entries;
  if (TGClass_HTTPServerErrors* errors = HTTPServerErrors())
    for (TGClass_HTTPServerError* e : errors->Errors())
      if (!e->WasSaved()) {
        unsaved.append(e);
        entries.append(e->ToEntry());
      }
  AppendErrorsToLogFile(HTTPServerErrorLogFile(ALogFolder), entries);
  // Flags are set only after the append has returned. If it throws, they all stay false and the
  // next save tries the same errors again.
  for (TGClass_HTTPServerError* e : unsaved) e->SetWasSaved(true);
}

void TGClass_HTTP_ServerErrorStack::LoadFromLog(const QString& AFolder) {
  TGClass_HTTPServerErrors* errors = HTTPServerErrors();
  if (!errors) return;
  QList<THTTPServerErrorEntry> entries;
  TDateTime lastChange = 0;
  if (!LoadErrorsFromLog(AFolder, entries, lastChange)) return;
  SetLastChange(lastChange);
  // These errors are in the file already: saving this stack must not write them again.
  for (const THTTPServerErrorEntry& entry : entries) {
    TGClass_HTTPServerError* e = errors->AddError();
    e->AssignEntry(entry);
    e->SetWasSaved(true);
  }
}

QString TGClass_HTTPServerError::JSON_HTTPServerError() const {
  return QString::fromStdString(ErrorJSON(*this).dump());
}

QString TGClass_HTTPServerErrors::JSON_HTTPServerErrors() const {
  // Created explicitly as an array so that no errors give "[]"; a default JSON value would give
  // "null".
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const TGClass_HTTPServerError* e : Errors()) list.push_back(ErrorJSON(*e));
  return QString::fromStdString(list.dump());
}

// Errors not yet written to the log are dropped here too, so call SaveToLogFile first if they
// matter. An empty folder name skips the read and yields "[]".
QString TGClass_HTTP_ServerErrorStack::ToJSON(const QString& ALogFolder) {
  TGClass_HTTPServerErrors* errors = HTTPServerErrors();
  if (!errors) return QStringLiteral("[]");
  errors->FreeAll();
  if (!ALogFolder.isEmpty()) LoadFromLog(ALogFolder);
  return errors->JSON_HTTPServerErrors();
}

// Without a parent server or its configuration the folder name is empty, and the result is an
// empty array.
QString TGClass_HTTP_ServerErrorStack::ToJSON() {
  const auto* server = ParentAs<TGClass_HTTP_Server>(this);
  const TGClass_HTTP_ServerConfig* config = server ? server->ServerConfig() : nullptr;
  return ToJSON(config ? config->LogFileFolder() : QString());
}
