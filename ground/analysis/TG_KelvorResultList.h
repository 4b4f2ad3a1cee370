#pragma once
// The list of earlier analysis results of a project database, as the result choice of a
// post-processing analysis reads it: the projects in list order and, per project, the result
// rows of its basic generators ordered by the generator's "LONGNAME", "INVID" and the
// result's "ANTYPEGUID". The project database implements it with its result query.

#include <QList>
#include <QString>
#include <QStringList>

struct TKelvorProjectEntry {
  QString ID;
  QString Name;
};

struct TKelvorResultListRow {
  QString InvID;
  QString LongName;
  QString AnTypeGUID;
  QString ResObjName;
  QString ObjectGUID;
};

class IKelvorResultList {
 public:
  virtual ~IKelvorResultList() = default;
  virtual QString DatabaseName() = 0;
  virtual QList<TKelvorProjectEntry> Projects() = 0;
  // Only results of those types unless TypeGUIDs is empty.
  virtual QList<TKelvorResultListRow> ResultRows(const QString& ProjectID, const QStringList& TypeGUIDs) = 0;
};

// The installed result list of the open project database (not owned); nullptr: none, and the
// choice of earlier results answers false.
void SetKelvorResultList(IKelvorResultList* AList);
IKelvorResultList* KelvorResultList();
