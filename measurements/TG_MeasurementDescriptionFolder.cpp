#include "measurements/TG_MeasurementDescriptionFolder.h"

#include "measurements/TG_MeasurementDescription.h"

TMeasurementDescriptionFolder::TMeasurementDescriptionFolder()
    : FDescription(TGClass_MeasurementDescription::CreateRoot()) {}
TMeasurementDescriptionFolder::~TMeasurementDescriptionFolder() = default;

void TMeasurementDescriptionFolder::LoadFromFolder(const QString& AFolder) {
  FDescription->DESCRIPTION_LoadFromFolder(AFolder);
}
void TMeasurementDescriptionFolder::FixInvalidFieldDefGroups() { FDescription->DataTypes()->FIXInvalidFieldDefGroup(); }
QList<std::pair<QString, QByteArray>> TMeasurementDescriptionFolder::FolderFiles() {
  return {{QString::fromLatin1(MeasurementDescriptionFileName), FDescription->DESCRIPTION_FileBytes()}};
}
QList<TG_Quarlo*> TMeasurementDescriptionFolder::TreeNodeObjects() {
  return {FDescription->InvTypes(), FDescription->DataTypes()};
}

void InstallMeasurementDescriptionFolderFactory() {
  SetMeasurementDescriptionFolderFactory([] { return std::make_unique<TMeasurementDescriptionFolder>(); });
}
