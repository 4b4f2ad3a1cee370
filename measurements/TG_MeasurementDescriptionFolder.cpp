/*
 * Gives a definitions holder its own measurement description: the folder object creates one at
 * construction and passes loading, group fixing, file output and tree nodes on to whichever
 * description is current.
 */
#include "measurements/TG_MeasurementDescriptionFolder.h"

#include "measurements/TG_MeasurementDescription.h"

TMeasurementDescriptionFolder::TMeasurementDescriptionFolder()
    : FOwn(TGClass_MeasurementDescription::CreateRoot()) {}
TMeasurementDescriptionFolder::~TMeasurementDescriptionFolder() = default;

void TMeasurementDescriptionFolder::LoadFromFolder(const QString& AFolder) {
  Description().DESCRIPTION_LoadFromFolder(AFolder);
}
void TMeasurementDescriptionFolder::FixInvalidFieldDefGroups() { Description().DataTypes()->FIXInvalidFieldDefGroup(); }
QList<std::pair<QString, QByteArray>> TMeasurementDescriptionFolder::FolderFiles() {
  return {{QString::fromLatin1(MeasurementDescriptionFileName), Description().DESCRIPTION_FileBytes()}};
}
QList<TG_Quarlo*> TMeasurementDescriptionFolder::TreeNodeObjects() {
  return {Description().InvTypes(), Description().DataTypes()};
}

// When the cast yields null, Description() falls back to FOwn. A description taken over here must
// stay alive as long as it is in use, since FUsed does not own it.
void TMeasurementDescriptionFolder::UseDescription(TG_Quarlo* ADescription) {
  FUsed = QuarloDynCast<TGClass_MeasurementDescription>(ADescription);
}

void InstallMeasurementDescriptionFolderFactory() {
  SetMeasurementDescriptionFolderFactory([] { return std::make_unique<TMeasurementDescriptionFolder>(); });
}
