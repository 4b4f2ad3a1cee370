#pragma once
// What a loaded object asks of the project database it belongs to. The object finds it on
// its owner chain; the project database (TGClass_Database) implements it.

#include <QString>
#include <QVariant>
#include <QVariantList>

// The owning project database as far as a loaded object needs it. The project database
// implements it; the object finds it on its owner chain (nullptr: no database).
class IQuarloObjectDatabase {
 public:
  static constexpr const char* IID = "{8E41A0C2-6F3B-4D57-A1E9-2C7B5D0F3A64}";
  virtual ~IQuarloObjectDatabase() = default;
  // The owner name of objects of the connection; empty when the connection names none.
  virtual QString ConnectionObjectOwnerName() = 0;
  // The database's location-registry structure ("LOCREG") has a field of that name.
  virtual bool LocRegHasField(const QString& AFieldName) = 0;
  // The project is read-only for the current user.
  virtual bool ProjectIsReadOnly(const QString& AProjectID) = 0;
  // The condition that selects the rows of one project in the location tables, with "?"
  // placeholders whose values are appended to ABindings (never spliced into the text).
  virtual QString ProjectCondition(const QString& AProjectID, QVariantList& ABindings) = 0;
  // The number of rows of the prefixed table (e.g. "LOC_HLUGSTM") that satisfy AWhere, whose
  // "?" placeholders take ABindings in order.
  virtual qint64 CountTableRows(const QString& ATableName, const QString& AWhere, const QVariantList& ABindings) = 0;
  // The value of AFieldName (a checked field name) of the first row of the prefixed table
  // that satisfies AWhere with ABindings; an invalid variant when there is none.
  virtual QVariant SelectSingleValue(const QString& ATableName, const QString& AFieldName, const QString& AWhere,
                                     const QVariantList& ABindings) = 0;
  // The location-edit procedure of the connection ("RAVO", "LRLP", "SABIS", any case;
  // empty for none).
  virtual QString LocationEditProcedure() { return QString(); }
  // Whether objects of the project may be deleted by the current user.
  virtual bool CanDeleteObjects(const QString& AProjectID) {
    (void)AProjectID;
    return false;
  }
};
