#pragma once
// What the object type definitions ask of two registries of the system library that lie
// above this folder or beside it: the list of ground-description configurations (one ".UGL"
// file per ground-description table) and the input mask registration. Each registers itself
// as the system's; the definitions reach it only through these interfaces.

#include <QList>
#include <QString>
#include <QStringList>

#include "objectmodel/TG_ValidInfo.h"
#include "tables/TG_FieldValidate.h"

class IQuarloGroundDescriptionConfigs {
 public:
  virtual ~IQuarloGroundDescriptionConfigs() = default;
  // Frees every configuration.
  virtual void FreeAll() = 0;
  // Loads AFolder + ADescriptor + ".UGL" into a new configuration when none of that
  // descriptor is loaded and the file exists.
  virtual void CheckLoadUGL(const QString& AFolder, const QString& ADescriptor) = 0;
  // The dictionaries of the configuration ADescriptor, its languages into ALanguages when
  // given (each once); false when there is no such configuration.
  virtual bool GetDictionaryList(const QString& ADescriptor, QStringList& ADictionaries,
                                 QList<qint32>* ALanguages) const {
    (void)ADescriptor, (void)ADictionaries, (void)ALanguages;
    return false;
  }
  // The names of the description types of the configuration; false when there is none.
  virtual bool GetDescriptionTypeNames(const QString& ADescriptor, QStringList& ANames) const {
    (void)ADescriptor, (void)ANames;
    return false;
  }
  // Frees the configuration of that descriptor (nothing when there is none).
  virtual void DeleteConfig(const QString& ADescriptor) { (void)ADescriptor; }
  // The layer-query variable names of the configuration (the dictionary-coded fields of its
  // layer table); false when there is no such configuration.
  virtual bool GetQLQVarNames(const QString& ADescriptor, QStringList& ANames) const {
    (void)ADescriptor, (void)ANames;
    return false;
  }
  // The special translation-style field names of the configuration ("-}   " + name + " [" +
  // macro + "]"), appended; nothing when there is no such configuration.
  virtual void AddSpecialTranslationStyleFieldNames(const QString& ADescriptor, QStringList& AList) const {
    (void)ADescriptor, (void)AList;
  }
  // The dictionary of a field of the configuration's layer table; empty when there is none.
  virtual QString GetLayerFieldDictionary(const QString& ADescriptor, const QString& AFieldName) const {
    (void)ADescriptor, (void)AFieldName;
    return {};
  }
};

class IQuarloInputMaskFields {
 public:
  virtual ~IQuarloInputMaskFields() = default;
  // Whether a mask list is registered under AListDescriptor (letter case ignored).
  virtual bool HasMaskList(const QString& AListDescriptor) const = 0;
  // Loads every mask of that list; a mask that cannot be loaded is passed over.
  virtual void LoadMaskList(const QString& AListDescriptor) = 0;
  // The masks of the list in order, each loaded when needed and passed over when it cannot
  // be had: true at the first one with an edit item for AFieldName, with that item's
  // validation type and the dictionary input type of its dictionary validation.
  virtual bool FindEditItem(const QString& AListDescriptor, const QString& AFieldName, TVAL_VType& AValidationType,
                            TVAL_InpFldType& ADictionaryInputType) = 0;
};

// The system's registries (not owned; nullptr: none). The ground description's list sets
// itself when the core start creates it and clears itself when it is freed. Without a mask
// source set, SystemInputMaskFields answers through the system input mask registration
// (SystemInputMaskRegistration) while there is one.
void SetSystemGroundDescriptionConfigs(IQuarloGroundDescriptionConfigs* AConfigs);
IQuarloGroundDescriptionConfigs* SystemGroundDescriptionConfigs();
void SetSystemInputMaskFields(IQuarloInputMaskFields* AMasks);
IQuarloInputMaskFields* SystemInputMaskFields();
