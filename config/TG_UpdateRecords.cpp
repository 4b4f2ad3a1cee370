// The rules of the build and action records the online update relies on: where a file goes,
// how one file is installed with a backup, when a build counts as installed, how two build
// numbers compare, and the local build list "builds.qol".
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "base/EXT_EXC.h"
#include "base/Quarlo.FileWriter.h"
#include "base/Quarlo.IOUtils.h"
#include "base/SysErrors.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_SystemConfig.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

#ifndef QUARLO_BUILD_NR
#define QUARLO_BUILD_NR "Q2671223"
#endif
#ifndef QUARLO_BUILD_TIME
#define QUARLO_BUILD_TIME 45363.5631819676
#endif
#ifndef QUARLO_MAJOR_VERSION
#define QUARLO_MAJOR_VERSION 10
#endif

namespace {
QString& ExecutableOverride() {
  static QString path;
  return path;
}

QString WithSlash(QString Folder) {
  Folder.replace(QLatin1Char('\\'), kPathDelim);
  if (!Folder.isEmpty() && !Folder.endsWith(kPathDelim)) Folder += kPathDelim;
  return Folder;
}

// The last folder name of a folder, with a trailing delimiter: "CONFIG/" of ".../CONFIG/".
QString UpdLastFolderName(const QString& Folder) {
  QString f = Folder;
  f.replace(QLatin1Char('\\'), kPathDelim);
  while (f.endsWith(kPathDelim)) f.chop(1);
  if (f.isEmpty()) return QString();
  return f.mid(f.lastIndexOf(kPathDelim) + 1) + kPathDelim;
}

TGClass_QuarloConfigSystem* ConfigSystem() { return QuarloConfig() ? QuarloConfig()->ConfigSystem() : nullptr; }

QString ProgramData() {
  TGClass_QuarloConfigSystem* sys = ConfigSystem();
  return sys ? WithSlash(sys->GetProgramDataFolder()) : QString();
}

QString UpdateFolderPath() {
  TGClass_QuarloConfigSystem* sys = ConfigSystem();
  return sys ? WithSlash(sys->GetUpdateFolder()) : QString();
}

// Modification time as a date-time value; false when it cannot be read.
bool FileTime(const QString& FileName, TDateTime& Time) {
  const QFileInfo info(FileName);
  if (FileName.isEmpty() || !info.exists()) return false;
  const QDateTime modified = info.lastModified();
  if (!modified.isValid()) return false;
  Time = QDateTimeToDateTime(modified);
  return true;
}

void ForceFolder(const QString& Folder) {
  if (!QDir().mkpath(Folder)) throw EQuarloError::CreateResFmt(2759, {Folder});
}

// Copies Source over Dest through a new file beside Dest renamed into place, then gives Dest
// the source's modification time (the installed state is judged by it).
void CopyInstalled(const QString& Source, const QString& Dest) {
  ForceFolder(QFileInfo(Dest).absolutePath());
  QFile in(Source);
  if (!in.open(QIODevice::ReadOnly)) throw EQuarloError::CreateResFmt(1044, {Source});
  const QDateTime modified = QFileInfo(Source).lastModified();
  {
    TCheckedFileWriter out(Dest);
    QByteArray chunk;
    for (;;) {
      chunk = in.read(qint64(1) << 20);
      if (chunk.isEmpty()) {
        if (in.error() != QFileDevice::NoError) throw EQuarloError::CreateResFmt(1044, {Source});
        break;
      }
      out.Write(chunk.constData(), chunk.size());
    }
    out.Commit();
  }
  QFile dest(Dest);
  if (dest.open(QIODevice::ReadWrite)) {
    dest.setFileTime(modified, QFileDevice::FileModificationTime);
    dest.close();
  }
  // Attributes cleared: the owner may write the copy.
  dest.setPermissions(dest.permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
}

QString FileNamePart(const QString& FileName) {
  QString f = FileName;
  f.replace(QLatin1Char('\\'), kPathDelim);
  return f.mid(f.lastIndexOf(kPathDelim) + 1);
}

// Trunc(x * 100): the hundredths of a day the build times are compared in.
qint64 Hundredths(TDateTime Value) { return qint64(Value * 100); }
}  // namespace

QString QuarloOwnBuildNr() { return QStringLiteral(QUARLO_BUILD_NR); }
TDateTime QuarloOwnBuildTime() { return QUARLO_BUILD_TIME; }
qint32 QuarloMajorVersion() { return QUARLO_MAJOR_VERSION; }

QString UpdateExecutablePath() {
  if (!ExecutableOverride().isEmpty()) return ExecutableOverride();
  return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
}
void SetUpdateExecutablePath(const QString& APath) { ExecutableOverride() = APath; }

bool UpdateFileNameSafe(const QString& AFileName) {
  if (AFileName.isEmpty() || AFileName.startsWith(QLatin1Char('\\')) || AFileName.startsWith(QLatin1Char('/')))
    return false;
  if (AFileName.size() >= 2 && AFileName[1] == QLatin1Char(':')) return false;
  if (AFileName.contains(QChar(0))) return false;
  QString f = AFileName;
  f.replace(QLatin1Char('\\'), kPathDelim);
  for (const QString& part : f.split(kPathDelim)) {
    if (part.isEmpty() || part == QLatin1String("..") || part == QLatin1String(".")) return false;
  }
  return true;
}

QString LocalBuildListFile() {
  const QString folder = ProgramData();
  return folder.isEmpty() ? QString() : folder + QStringLiteral("builds.qol");
}

// --- one action ---------------------------------------------------------------------------

bool TGClass_UpdateAction::IsMainExecutable() const {
  return FileNamePart(FileName()).compare(kMainUpdateFile, Qt::CaseInsensitive) == 0;
}

QString TGClass_UpdateAction::GetSourceFile() const {
  if (!UpdateFileNameSafe(FileName())) return QString();
  QString name = FileName();
  name.replace(QLatin1Char('\\'), kPathDelim);
  return UpdateFolderPath() + name;
}

QString TGClass_UpdateAction::GetDestFile() const {
  if (!UpdateFileNameSafe(FileName())) return QString();
  QString name = FileName();
  name.replace(QLatin1Char('\\'), kPathDelim);
  const QString n = FileNamePart(name);
  if (n == QLatin1String("quarlo.exe") || n == QLatin1String("lodeport.exe")) return UpdateExecutablePath();
  const qsizetype slash = name.indexOf(kPathDelim);
  const QString first = slash < 0 ? QString() : name.left(slash) + kPathDelim;
  const QString rest = slash < 0 ? name : name.mid(slash + 1);
  const QString programData = ProgramData();
  if (!first.isEmpty()) {
    if (TGClass_QuarloConfigSystem* sys = ConfigSystem()) {
      const QString folders[] = {sys->SyslibFolder, sys->GetConfigFolder(), sys->GetSourceFolder(),
                                 sys->GetLodeportFolder()};
      for (const QString& folder : folders) {
        const QString last = UpdLastFolderName(folder);
        if (!last.isEmpty() && first.compare(last, Qt::CaseInsensitive) == 0) return WithSlash(folder) + rest;
      }
    }
    if (first.compare(QLatin1String("BIN/"), Qt::CaseInsensitive) == 0)
      return programData + QStringLiteral("BIN/") + rest;
  }
  return programData + rest;
}

void TGClass_UpdateAction::DoAction(const QString& ABackupFolder) {
  if (!UpdateFileNameSafe(FileName())) throw EQuarloError::CreateResFmt(QX_UpdateFileOutside, {FileName()});
  const quint8 mode = Updatemode();
  if (mode > 3) throw EQuarloError::CreateResFmt(QX_UpdateModeUnknown, {FileName(), QString::number(mode)});
  const QString source = GetSourceFile();
  const QString dest = GetDestFile();
  if (Done() && QFileInfo::exists(dest)) return;
  if (!QFileInfo::exists(source)) {
    SetErrorMsg(ResStrFmt(3692, {source}));
    return;
  }
  const bool destExists = QFileInfo::exists(dest);
  if (destExists) {
    QString backup = WithSlash(ABackupFolder);
    QString name = FileName();
    name.replace(QLatin1Char('\\'), kPathDelim);
    backup += name;
    CopyInstalled(dest, backup);
  }
  TDateTime sourceTime = 0, destTime = 0;
  const bool datesRead = destExists && FileTime(source, sourceTime) && FileTime(dest, destTime);
  bool copy = !destExists;
  if (destExists) {
    switch (mode) {
      case 0: copy = datesRead && sourceTime >= destTime; break;
      case 1: copy = datesRead && sourceTime > destTime; break;
      case 2: copy = true; break;
      default: copy = false; break;
    }
  }
  if (copy) {
    CopyInstalled(source, dest);
    SetDone(true);
  } else {
    bool done = false;
    switch (mode) {
      case 0: done = datesRead && destTime > sourceTime; break;
      case 1: done = datesRead && destTime >= sourceTime; break;
      case 3: done = true; break;
      default: break;
    }
    if (done) SetDone(true);
  }
  if (!Done()) SetErrorMsg(ResStrFmt(5637, {source}));
}

// --- the actions --------------------------------------------------------------------------

void TGClass_UpdateActions::FillUpdateActionsFiles(const QStringList& AFileList) {
  for (const QString& line : AFileList) AddAction(line);
}

void TGClass_UpdateActions::GetFileList(QStringList& AFileList) const {
  AFileList.clear();
  for (const TGClass_UpdateAction* a : Actions()) AFileList << a->FileName();
}

// --- one build ----------------------------------------------------------------------------

void TGClass_BuildUpdate::AddToLocalCollection() {
  const QString file = LocalBuildListFile();
  if (file.isEmpty()) return;
  TQuarloPtr<TGClass_Updates> updates = TGClass_Updates::CreateRoot();
  if (QFileInfo::exists(file)) updates->LoadQuarloClassFromFile(file, true);
  updates->AddBuildUpdate(this);
  updates->SaveQuarloClassToFile(file);
}

bool TGClass_BuildUpdate::IsDone(bool DeleteFilesIfDone, bool& ShouldSave) {
  ShouldSave = false;
  bool result = true;
  const QString ownNr = QuarloOwnBuildNr();
  const qint64 ownTime = Hundredths(QuarloOwnBuildTime());
  const QString nr = BuildNr();
  const bool sameNr = nr.compare(ownNr, Qt::CaseInsensitive) == 0;
  TGClass_UpdateActions* actions = UpdateActions();
  for (TGClass_UpdateAction* a : actions ? actions->Actions() : QList<TGClass_UpdateAction*>()) {
    const bool main = a->IsMainExecutable();
    TDateTime sourceTime = 0, destTime = 0;
    const bool timesRead = !main && FileTime(a->GetSourceFile(), sourceTime) && FileTime(a->GetDestFile(), destTime) &&
                           sourceTime > 0;
    if (!a->Done()) {
      // The same number in another case is judged by its time alone.
      const bool installed = main ? (sameNr ? ownTime >= Hundredths(BuildTime()) : nr < ownNr)
                                  : (timesRead && sourceTime == destTime);
      if (installed) {
        a->SetDone(true);
        ShouldSave = true;
      }
    }
    if (a->Done()) {
      const bool takenBack = main ? (sameNr ? ownTime < Hundredths(BuildTime()) : nr > ownNr)
                                  : (timesRead && sourceTime != destTime);
      if (takenBack) {
        a->SetDone(false);
        ShouldSave = true;
        result = false;
      }
    } else {
      result = false;
    }
    if (a->Done()) a->SetErrorMsg(QString());
  }
  if (DeleteFilesIfDone && result) {
    const QString folder = UpdateFolderPath();
    if (!folder.isEmpty() && QFileInfo::exists(folder)) DeleteDirectoryTree(folder);
  }
  return result;
}

void TGClass_BuildUpdate::SetClassFileDates(const QString& ARootPath) {
  const QString root = WithSlash(ARootPath);
  TGClass_UpdateActions* actions = UpdateActions();
  for (TGClass_UpdateAction* a : actions ? actions->Actions() : QList<TGClass_UpdateAction*>()) {
    TDateTime time = 0;
    QString name = a->FileName();
    name.replace(QLatin1Char('\\'), kPathDelim);
    if (!UpdateFileNameSafe(a->FileName()) || !FileTime(root + name, time)) time = 0;
    a->SetFileDate(time);
  }
}

qint32 TGClass_BuildUpdate::CompareBuildNr(const QString& ABuildNr) const {
  const QString mine = BuildNr();
  if (mine.compare(ABuildNr, Qt::CaseInsensitive) == 0) return 0;
  // A digit group that is no integer is a damaged number: raised, never read as older.
  const auto part = [](const QString& Nr, int Pos, int Len) {
    const QString text = Nr.mid(Pos - 1, Len);
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok) throw EConvertError(u'\'' + text + QStringLiteral("' is not a valid integer value"));
    return value;
  };
  // Positions 2-4, then 7-8, then 5-6: the most significant group first.
  for (const auto& [pos, len] : {std::pair{2, 3}, std::pair{7, 2}, std::pair{5, 2}}) {
    const int a = part(mine, pos, len), b = part(ABuildNr, pos, len);
    if (a != b) return a > b ? 1 : -1;
  }
  return -1;  // the digits agree, the letters differ
}

// --- the builds ---------------------------------------------------------------------------

bool TGClass_BuildUpdates::GetLocalBuildUpdates() {
  const QString file = LocalBuildListFile();
  if (file.isEmpty() || !QFileInfo::exists(file)) return false;
  TQuarloPtr<TGClass_Updates> updates = TGClass_Updates::CreateRoot();
  updates->LoadQuarloClassFromFile(file, true);
  const TGClass_Update* update = updates->FindUpdate(quint8(QuarloMajorVersion()));
  if (!update) update = updates->FindUpdate(0);
  for (TGClass_BuildUpdate* old : Builds()) FreeI(old);
  if (const TGClass_BuildUpdates* builds = update ? update->GetBuildUpdates() : nullptr)
    for (TGClass_BuildUpdate* b : builds->Builds()) AddClassCopyToCollection(b);
  return !Builds().isEmpty();
}

TGClass_BuildUpdate* TGClass_BuildUpdates::GetLastBuildUpdateFromLocal() {
  if (!GetLocalBuildUpdates()) return nullptr;
  const QList<TGClass_BuildUpdate*> builds = Builds();
  return builds.isEmpty() ? nullptr : builds.last();
}
