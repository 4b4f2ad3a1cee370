// The unit file: refresh from the maker's update server and the conversion test table.
#include <QCoreApplication>
#include <QScopeGuard>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.FileWriter.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/SysFormat.h"
#include "config/Quarlo_HTTPHelper.h"
#include "dictionaries/TG_GUnitSystem.h"

namespace {
constexpr quint16 QX_ObjectTypesCaption = 1982;  // progress caption of the download
constexpr quint16 QX_UpdateSuccessful = 5644;
constexpr quint16 QX_MeasurementUnits = 4583;
constexpr quint16 QX_UnitDefinitionsUpToDate = 8781;
constexpr quint16 QX_UnitFileNotWritten = 19805;  // "The file %s could not be written."
constexpr quint16 QX_UnitFileNotDownloaded = 31958;  // "The unit definitions could not be downloaded from %s. %s"
// 64 × 1024 × 1024 gives 67,108,864 bytes; only DefaultUnitFileGet applies this limit, so a GET
// set through SetUnitFileGet has to bound its own transfer.
constexpr qint64 kMaxUnitFileSize = 64 * 1024 * 1024;
constexpr int kUnitFileTimeoutMs = 60000;

const QString kDefaultServer = QStringLiteral("https://update.quarlo-system.de");

struct TUnitFileState {
  // Empty until SetUnitFileGet is called; GetUnitFile tests for that and then falls back to
  // DefaultUnitFileGet.
  TUnitFileGet Get;
  QString ConfigFolder;
  QString Server = kDefaultServer;
};
// The one instance behind all setters and getters below, built on the first call. It is returned
// by reference, so the setters write straight into it.
TUnitFileState& State() {
  static TUnitFileState state;
  return state;
}
// The constant exists only so that its initialiser registers the reset at start-up. A reset drops
// the set GET, empties the folder and brings back kDefaultServer.
const bool kReset = RegisterProcessStateReset("UnitFile", [] { State() = TUnitFileState(); });

// The GET of the published file under the claimed progress window (its own reports stay
// silent); AError: why it failed, as far as the client says.
bool GetUnitFile(TQuarloStream& AStream, QString* AError = nullptr) {
  const TUnitFileGet& get = State().Get;
  QString token;
  ActionWindowToken(true, token);
  // Declared before the try block, so the window claimed with this token is given back on every
  // way out: success, a false result, a caught EQuarloError or any other exception passing
  // through.
  const auto release = qScopeGuard([&] { ActionWindowToken(false, token); });
  try {
    // A set GET has no parameter for a reason, so AError stays unchanged when it merely returns
    // false; it is filled only if the GET raises EQuarloError.
    if (get) return get(QX_ObjectTypesCaption, UnitFileURL(), AStream);
    return DefaultUnitFileGet(QX_ObjectTypesCaption, UnitFileURL(), AStream, AError);
  } catch (const EQuarloError& e) {
    // a failed transfer counts as failure
    if (AError) *AError = QString::fromUtf8(e.what());
    return false;
  }
}

QString LocalUnitFile() {
  return IncludeTrailingPathDelimiter(UnitFileConfigFolder()) + QString::fromLatin1(TGClass_GUnitSystem::UnitFileName);
}

// Loads a downloaded unit file: the header must name the unit system's stream.
void LoadDownloaded(TGClass_GUnitSystem& AUnitSystem, TQuarloStream& AStream) {
  qint16 oldID = 0;
  AStream.CheckStream(AUnitSystem.GetStmIdf(oldID));
  // The header check comes before the load, so a check that raises leaves AUnitSystem untouched.
  // The rewind lets the load start at the header again.
  AStream.SetPosition(0);
  AUnitSystem.LoadQuarloClassFromStream(AStream);
}
}  // namespace

void SetUnitFileGet(TUnitFileGet AGet) { State().Get = std::move(AGet); }
void SetUnitFileConfigFolder(const QString& AFolder) { State().ConfigFolder = AFolder; }
QString UnitFileConfigFolder() { return State().ConfigFolder; }
void SetUnitFileServer(const QString& ABaseURL) { State().Server = ABaseURL; }
QString UnitFileServer() { return State().Server; }
// Trailing slashes of the server setting are dropped first, so a base ending in "/" or "//" still
// gives exactly one slash before "quarlo".
QString UnitFileURL() {
  QString base = State().Server;
  while (base.endsWith(u'/')) base.chop(1);
  return base + QStringLiteral("/quarlo/") + QString::fromLatin1(TGClass_GUnitSystem::UnitFileName);
}

bool DefaultUnitFileGet(quint16 ACaptionMsg, const QString& AURL, TQuarloStream& AStream) {
  return DefaultUnitFileGet(ACaptionMsg, AURL, AStream, nullptr);
}

bool DefaultUnitFileGet(quint16, const QString& AURL, TQuarloStream& AStream, QString* AError) {
  // The system's download client: only http and https addresses, bounded in size and time.
  TQuarloHTTPHelper client;
  client.OnError = [AError](const QString& AMsg) {
    if (AError) *AError = AMsg;
  };
  client.SetMaxDownloadSize(kMaxUnitFileSize);
  client.SetTransferTimeout(kUnitFileTimeoutMs);
  QByteArray body;
  if (!client.GetBytes(AURL, body)) return false;
  // Reached only with a complete body, so a failed download leaves AStream as it was. The final
  // rewind lets the caller read from the start.
  AStream.Clear();
  AStream.Write(body.constData(), body.size());
  AStream.SetPosition(0);
  return true;
}

void TGClass_GUnitSystem::TryDownloadAndSave() {
  TQuarloStream stream;
  if (!GetUnitFile(stream)) return;
  // Takes the fetched edition without comparing Version, unlike UserUpdateFile. It stands outside
  // the try block, so a load error reaches the caller and the local file is not written.
  LoadDownloaded(*this, stream);
  try {
    SaveQuarloClassToFile(LocalUnitFile());
  } catch (const EQuarloError&) {
    // the old file stays; the object keeps the new edition
  }
}

void TGClass_GUnitSystem::UserUpdateFile() {
  TQuarloStream stream;
  // The download is loaded into a separate object, so a load that raises leaves both the shared
  // unit system and the local file unchanged.
  TQuarloPtr<TGClass_GUnitSystem> downloaded = TGClass_GUnitSystem::CreateRoot();
  QString reason;
  if (!GetUnitFile(stream, &reason)) {
    // The user learns that nothing was fetched, and from where.
    ShowMessageResFmt(QX_UnitFileNotDownloaded, {UnitFileURL(), reason}, QX_MeasurementUnits, mtError);
    return;
  }
  LoadDownloaded(*downloaded, stream);
  TGClass_GUnitSystem* shared = GlobalUnitSystem();
  // Without a shared unit system the comparison starts from 0, so any downloaded Version from 1 up
  // is taken. With shared Version 7, a downloaded 7 counts as up to date and 8 is taken over.
  const quint32 sharedVersion = shared ? shared->Version() : 0;
  if (sharedVersion < downloaded->Version()) {
    // Saving comes first: if it raises, the shared unit system keeps its old definitions.
    downloaded->SaveQuarloClassToFile(LocalUnitFile());
    if (!shared) {
      SetGlobalUnitSystem(TGClass_GUnitSystem::CreateRoot());
      shared = GlobalUnitSystem();
    }
    // An existing shared object is filled, not replaced, so pointers obtained from
    // GlobalUnitSystem() stay valid.
    shared->AssignClass(downloaded.get());
    ShowMessageRes(QX_UpdateSuccessful, QX_MeasurementUnits, mtInformation);
  } else {
    ShowMessageRes(QX_UnitDefinitionsUpToDate, QX_MeasurementUnits, mtInformation);
  }
}

void TGClass_GUnitSystem::Test_Units() { Test_Units(QCoreApplication::applicationDirPath()); }

void TGClass_GUnitSystem::Test_Units(const QString& AFolder) {
  QStringList lines{QStringLiteral("Gruppe;Quellfymbol;Quellformel;Zielsymbol;Zielformel;")};
  if (TGClass_GUnitSystem_UnitsGroups* groups = UnitGroups()) {
    for (int g = 0; g < groups->GroupCount(); ++g) {
      TGClass_GUnitSystem_UnitsGroup* group = groups->Group(g);
      TGClass_GUnitSystem_Units* units = group ? group->Units() : nullptr;
      if (!units) continue;
      const QString groupName = group->GetUserClassName();
      const int n = units->UnitCount();
      for (int u = 0; u < n; ++u) {
        TGClass_GUnitSystem_Unit* unit = units->Unit(u);
        const QString source = unit->UnitShortName(BuildLocalizeUIString, gstr_automatic);
        const QString head = groupName + u';' + source + u';' + unit->Expression();
        if (n == 1) {
          // A lone unit has no partner, so it gets one row whose last three fields are empty,
          // keeping the six columns of the other rows.
          lines.append(head + QStringLiteral(";;;"));
          continue;
        }
        // Both directions of a pair are written, since factors differ by direction: 3 units give 3
        // × 2 = 6 rows.
        for (int v = 0; v < n; ++v) {
          if (v == u) continue;
          TGClass_GUnitSystem_Unit* other = units->Unit(v);
          const QString destination = other->UnitShortName(BuildLocalizeUIString, gstr_automatic);
          QString line = head + u';' + destination + u';' + other->Expression() + u';';
          double value = 0;
          // Converts the value 1.0 with this object's definitions, not those of the shared unit
          // system; a failed conversion is marked in the row and the run goes on.
          if (Convert(source, destination, 1.0, value))
            line += FloatToStr(value);
          else
            line += QStringLiteral("FAILED");
          lines.append(line);
        }
      }
    }
  }
  // The UTF-8 byte order mark lets spreadsheet programs recognise the encoding of unit symbols
  // outside ASCII.
  QByteArray bytes("\xEF\xBB\xBF");
  for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
  WriteWholeFile(IncludeTrailingPathDelimiter(AFolder) + QStringLiteral("UnitsTest.csv"), bytes,
                 {QX_UnitFileNotWritten});
}
