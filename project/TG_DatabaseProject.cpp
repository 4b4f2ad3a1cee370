// A needed project of a database and the database's projects cache.
#include "project/TG_DatabaseProject.h"

#include "project/TG_Database.h"

namespace {
// Object numbers are four digits within one project identifier.
constexpr qint32 kLastObjectNumber = 9998;
}  // namespace

void TGClass_DatabaseProject::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FProjectQueries = QuarloPtrCast<TGClass_PrjDefItems>(CreateRuntimeClass(TGClass_PrjDefItems::StaticClass()));
}

void TGClass_DatabaseProject::FreeRuntime() {
  // Released before the base class teardown, the reverse of the order in InitRuntime.
  FProjectQueries.reset();
  TG_Quarlo::FreeRuntime();
}

TGClass_Database* TGClass_DatabaseProject::OwnerDatabase() const { return ParentAs<TGClass_Database>(this); }

// A project without a parent database falls back to the database name stored in its parameters.
QString TGClass_DatabaseProject::GetDatabaseName() const {
  if (const TGClass_Database* db = OwnerDatabase()) return db->DatabaseName();
  return ProjectParams()->PrjDatabaseName();
}

namespace {
// Quotes a field only when it holds a comma or a quote, doubling inner quotes: a,"b becomes
// "a,""b". PROJECT_SplitString undoes this.
QString HistoryField(const QString& AField) {
  if (!AField.contains(u',') && !AField.contains(u'"')) return AField;
  QString quoted = AField;
  quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}
}  // namespace

// Gives four fields, or five when there is an alias, for example 1,DB,ABC123,Bridge. An empty name
// still keeps its place as an empty field; HasName tells the caller about it.
QString TGClass_DatabaseProject::PROJECT_CreateString(bool& HasName) const {
  const TGClass_ProjectParams* p = ProjectParams();
  HasName = !p->PrjName().isEmpty();
  QString s = QStringLiteral("1,") + HistoryField(GetDatabaseName()) + u',' + HistoryField(p->GetPrjID()) + u',' +
              HistoryField(p->PrjName());
  if (!p->PrjAlias().isEmpty()) s += u',' + HistoryField(p->PrjAlias());
  return s;
}

// Reads character by character, with commas separating fields only outside quotes. A quote left
// open takes the rest of the text into its field.
QStringList TGClass_DatabaseProject::PROJECT_SplitString(const QString& AText) {
  QStringList fields;
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < AText.size(); ++i) {
    const QChar c = AText[i];
    if (quoted) {
      if (c != u'"') {
        field += c;
      } else if (i + 1 < AText.size() && AText[i + 1] == u'"') {
        field += c;
        // Skips the second quote of a doubled pair, which would otherwise end the quoted part.
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == u'"') {
      quoted = true;
    } else if (c == u',') {
      fields << field;
      field.clear();
    } else {
      field += c;
    }
  }
  // The last field has no comma after it, so it is added here; empty text therefore gives one
  // empty field, not an empty list.
  fields << field;
  return fields;
}

QString TGClass_DatabaseProject::PROJECT_GeneratePrjID() {
  TGClass_Database* db = OwnerDatabase();
  if (!db) return QString();
  const QString id = db->PRJMAN_GeneratePrjID();
  ProjectParams()->SetPrjID(id);
  return id;
}

// Returns -1 when the database has no link.
qint32 TGClass_DatabaseProject::FreeIDOf(TGClass_Database& ADatabase, const QString& APrjID) {
  TQXOBASDatabase* link = ADatabase.QXODatabase();
  if (!link) return -1;
  return link->GetFreeID(TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("LOC_LOCREG")), QStringLiteral("LOCID"),
                         link->SQL_GetProjectIDCondition(APrjID));
}

qint32 TGClass_DatabaseProject::OBJECT_GetFirstFreeID() {
  TGClass_Database* db = OwnerDatabase();
  return db ? FreeIDOf(*db, GetDatabaseProject_ProjectID()) : -1;
}

// Tries the project's identifiers in order and hands back in APrjID the one the number belongs to.
// When none has a number from 1 to 9998 left, a new identifier is generated and added to the
// project.
qint32 TGClass_DatabaseProject::OBJECT_GetFreeID(QString& APrjID) {
  TGClass_Database* db = OwnerDatabase();
  if (!db) return -1;
  TGClass_StringList* ids = ProjectParams()->PrjIDs();
  for (qsizetype i = 0; i < ids->Count(); ++i) {
    const QString id = ids->GetString(i);
    const qint32 n = FreeIDOf(*db, id);
    if (n > 0 && n <= kLastObjectNumber) {
      APrjID = id;
      return n;
    }
  }
  // The incoming identifier is kept because APrjID is overwritten next, and the listed entry is
  // looked up by it.
  const QString entry = APrjID;
  APrjID = db->PRJMAN_GeneratePrjID();
  ids->AddString(APrjID);
  // The project list may hold a separate parameters object for this project, which needs the new
  // identifier too; the comparison avoids adding it twice to the same object.
  if (TGClass_ProjectParams* listed = db->ProjectList()->FindProjectParams(entry))
    if (listed != ProjectParams()) listed->PrjIDs()->AddString(APrjID);
  return 1;
}

// Matches through PROJECT_HasPrjID and returns the first hit, or null when no cached project
// matches.
TGClass_DatabaseProject* TGClass_DatabaseProjectsCache::FindProject(const QString& APrjID) const {
  for (TGClass_DatabaseProject* p : ItemsOf<TGClass_DatabaseProject>(this))
    if (p->PROJECT_HasPrjID(APrjID)) return p;
  return nullptr;
}
