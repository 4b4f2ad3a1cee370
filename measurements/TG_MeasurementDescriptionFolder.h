#pragma once
// The measurement description of a definitions holder (a set of system library files in
// a folder of its own): what the holder asks of it, answered by a description of its own.

#include <memory>

#include "objecttypes/TG_ObjectTypeDefinitionsHolder.h"

class TGClass_MeasurementDescription;

class TMeasurementDescriptionFolder : public IQuarloMeasurementDescriptionFolder {
 public:
  TMeasurementDescriptionFolder();
  ~TMeasurementDescriptionFolder() override;
  // AFolder + "INVDEF.SYS" with the header check (3692 when missing).
  void LoadFromFolder(const QString& AFolder) override;
  void FixInvalidFieldDefGroups() override;
  // "INVDEF.SYS" with the bytes the description writes (without the built-in data type).
  QList<std::pair<QString, QByteArray>> FolderFiles() override;
  // The investigation types, then the data types.
  QList<TG_Quarlo*> TreeNodeObjects() override;
  // The holder's stored description when it is one; else the folder's own.
  void UseDescription(TG_Quarlo* ADescription) override;
  TGClass_MeasurementDescription& Description() const { return FUsed ? *FUsed : *FOwn; }

 private:
  std::unique_ptr<TGClass_MeasurementDescription, TG_ObjectDeleter> FOwn;
  TGClass_MeasurementDescription* FUsed = nullptr;  // the holder's child, not owned
};

// Every holder made from now on has a description of its own. Safe to run again.
void InstallMeasurementDescriptionFolderFactory();
