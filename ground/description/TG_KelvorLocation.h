#pragma once
// What the geotechnical objects (ground masses and foundations) ask of the location object
// that carries them as its class data: its general-data fields ("OBJECTOPT", "OBJECTGUID",
// "LONGNAME", "SHORTNAME", "RESOBJNAME", ...) and its general table "Q1GROOPT". The location
// object implements it; the objects find it with ParentSupports on their owners.

#include <QString>

class TGClass_Table;

class IKelvorLocationObject {
 public:
  static constexpr const char* IID = "{B0049F7B-FCA7-4EDE-95FF-4857401F369E}";
  virtual ~IKelvorLocationObject() = default;
  // The content of a general-data field; empty when the object has no such field.
  virtual QString KelvorGeneralData(const QString& AFieldName) = 0;
  // Sets a general-data field; nothing when the object has no such field.
  virtual void SetKelvorGeneralData(const QString& AFieldName, const QString& AValue) = 0;
  // The object's general data holds a field of that name.
  virtual bool KelvorHasGeneralDataField(const QString& AFieldName) = 0;
  // The object's table of that descriptor, created empty when it is not loaded and given one
  // record with its default values when it has none; nullptr when the object's type has no
  // such table. The table stays owned by the object.
  virtual TGClass_Table* KelvorGeneralTable(const QString& ATableDescriptor) = 0;
  // Takes the coordinates of the object from a copy of its general table.
  virtual void KelvorSetCoords(TGClass_Table* ATable) = 0;
  // Marks the object's class table changed, so that the next save writes the class data
  // that an operation changed (and records the configuration version with it).
  virtual void KelvorClassDataChanged() = 0;
  // The project the object belongs to; empty when it belongs to none.
  virtual QString KelvorProjectID() { return QString(); }
};

// What the analysis asks of the object that carries it beyond the location fields: the
// descriptor of its object type ("Q1GRANLY", "Q1GRPANL"). The location object answers it.
class IKelvorAnalysisOwner {
 public:
  static constexpr const char* IID = "{6C1B2E4A-8F0D-4C7B-9E21-3A5D7F9B1C04}";
  virtual ~IKelvorAnalysisOwner() = default;
  virtual QString KelvorObjectTypeDescriptor() = 0;
};

// The general-data field that tells a generator (1) from a result (2).
inline const QString KelvorObjectOptField = QStringLiteral("OBJECTOPT");
