#pragma once
// A conversion run over a project database: the objects of a list converted one by one into
// new objects of the target type and stored as the object transfer stores them (each in a
// transaction of its own). A failure or a refusal leaves the object in hand unstored and
// goes on with the next; a cancel ends the run before the next object and leaves the one in
// hand unstored. The dry run converts in memory and stores nothing: its report names, per
// object, the tables, record counts and filled fields that a real run would write, and the
// conversion messages.

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "exchange/conversion/LayerDescriptionSplitter.h"

class TGClass_Database;
class TQuarloObjectConversion;

class TGClass_GQResult;

class TQuarloConversionRun {
 public:
  TGClass_Database* Source = nullptr;
  TGClass_Database* Destination = nullptr;
  QString DestinationProjectID;
  QString TargetObjectType = QStringLiteral("ABDBSEP3");
  TQuarloObjectConversion* Conversion = nullptr;
  bool PlainObjectConversion = false;
  bool DryRun = false;

  // The report lines of the last run, the statistic over its layers and the objects stored
  // (project id and object number in the destination).
  QStringList Report;
  TLayerStatistic Statistic;
  QList<std::pair<QString, qint32>> Stored;
  bool Cancelled = false;

  // Converts the objects (project id, object number) of Source in their order.
  void Run(const QList<std::pair<QString, qint32>>& AObjects);
  // Converts the locations of a query result in their order (measuring points are left
  // out). Every identifier is read before the first object is converted, so a result with
  // an identifier that names no location raises and converts nothing.
  void Run(const TGClass_GQResult& AResult);
};
