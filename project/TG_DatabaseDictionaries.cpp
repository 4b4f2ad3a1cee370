// The dictionaries of a project database: database dictionaries whose codes are read from a
// table of this database into the shared list of loaded dictionaries, the loading of listed
// dictionaries (file dictionaries from the system library, database dictionaries from here),
// the reload of database dictionaries, and dictionaries made in memory from any table.
//
// The table and columns of a database dictionary come from the system library's
// registration; they must be SQL names, or the dictionary stays empty with the reason
// recorded in its registration item. An item's row condition is SQL text given by the query
// layer through the condition hook; a stored condition without that hook is not read (the
// dictionary stays empty with the reason recorded) rather than taking every row.
#include <functional>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "database/QXO_TypesAndConsts.h"
#include "database/TG_GQWhere.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDatabase.h"

namespace {
constexpr quint16 kMsgDictionaryNotLoaded = 1745;       // %s (display name in double quotes)
constexpr quint16 kMsgRowConditionUnread = 30383;       // %s (descriptor)
constexpr quint16 kMsgDictionariesNotLoaded = 7527;     // %s (descriptors joined by ",")

// The item's row condition as SQL text with its literals in place; empty for none (no stored
// where tree, or one without conditions). A stored condition of another class cannot be
// evaluated, and taking every row instead would fill the dictionary with rows the item
// leaves out.
QString ItemCondition(const TGClass_DictionaryRegistrationItem& AItem) {
  const TGClass_DRI_DBOption* option = AItem.DRI_DBOption();
  TG_Quarlo* stored = option ? option->GetChildObject(1) : nullptr;
  if (!stored) return {};
  auto* where = QuarloDynCast<TGClass_GQWhere>(stored);
  if (!where) throw EQuarloError::CreateResFmt(kMsgRowConditionUnread, {AItem.Descriptor()});
  if (where->Count() == 0) return {};
  where->CheckFinalConditions();
  return where->GetWhereClausel(qbusqlo_Preview, false);
}
}  // namespace

void TGClass_Database::DICTIONARY_FillFromDatabase(TGClass_DictionaryRegistrationItem& AItem,
                                                   TGClass_Dictionary& ADictionary) {
  AItem.Dic_DatabaseName = DatabaseName();
  AItem.Dic_DatabaseSuccLoad = false;
  AItem.Dic_DatabaseLoadError.clear();
  try {
    const bool readNorm = !AItem.DatabaseFieldNorm().isEmpty();
    QString fields = AItem.DatabaseFieldCode() + u',' + AItem.DatabaseFieldLong();
    if (readNorm) fields += u',' + AItem.DatabaseFieldNorm();
    // The table goes into the statement unchanged (no prefix): it and the columns must be
    // SQL names.
    CheckSQLIdentifier(AItem.DatabaseSource());
    CheckSQLColumnList(fields);
    const QString where = ItemCondition(AItem);
    TQXOBASDatabase& link = Link();
    QString param;
    const QString sql = link.QXO_CreateSimpleSelect(AItem.DatabaseSource(), false, fields, where, QString(), param);
    auto table = TGClass_Table::CreateRoot();
    TableDB_ReadUnstructuredTableData(link, sql, *table, 0);
    table->DICTIONARY_FillFromTable(&ADictionary, readNorm);
    AItem.Dic_DatabaseSuccLoad = true;
    if (ADictionary.Codes()) ADictionary.Codes()->PrepareRuntimes();
  } catch (const std::exception& e) {
    // The dictionary stays empty; the reason is kept in the item.
    if (TGClass_DictionaryCodes* codes = ADictionary.Codes()) codes->Clear();
    AItem.Dic_DatabaseLoadError =
        ResStrFmt(kMsgDictionaryNotLoaded, {u'"' + ADictionary.Description()->DisplayName() + u'"'}) +
        QStringLiteral("\r\n") + ErrorText(e, true);
  }
}

TGClass_Dictionary* TGClass_Database::DICTIONARY_LoadDatabaseDictionary(const QString& ADescriptor) {
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (!registration) return nullptr;
  // A loaded dictionary is returned whatever database it was read from.
  if (TGClass_Dictionary* loaded = registration->GetDictionaryByDescriptor(ADescriptor)) return loaded;
  TGClass_DictionaryRegistrationItem* item = registration->GetRegistrationItemByDescriptor(ADescriptor);
  if (!item || !item->IsDatabaseDictionary()) return nullptr;
  // A dictionary whose fill fails is listed all the same (empty, the reason in the item).
  TGClass_Dictionary* dictionary = registration->AddLoadedDictionaryFor(*item);
  DICTIONARY_FillFromDatabase(*item, *dictionary);
  if (TGClass_DictionaryCodes* codes = dictionary->Codes()) {
    codes->SortUp(false);
    // The run-time look-ups refer to the codes' positions: prepared again after the sort.
    codes->PrepareRuntimes();
  }
  return dictionary;
}

TGClass_Dictionary* TGClass_Database::DICTIONARY_CreateInMemDatabaseDictionary(
    const QString& DicDesc, const QString& DicName, qint32 Trc, const QString& Dic_ExtTab, const QString& Dic_ExtTabCode,
    const QString& Dic_ExtTabLong, const QString& Dic_ExtTabNorm) {
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (!registration) throw EQuarloError::CreateResFmt(kMsgDictionaryNotLoaded, {DicDesc});
  registration->UnLoadDictionary(DicDesc);
  auto* dictionary = AddItemOf<TGClass_Dictionary>(registration->LoadedDictionaries());
  TGClass_DictionaryDescription* description = dictionary->Description();
  description->SetDescriptor(DicDesc);
  description->SetDisplayName(DicName);
  description->SetDefaultStandard(quint16(Trc));
  auto item = TGClass_DictionaryRegistrationItem::CreateRoot();
  item->SetDescriptor(DicDesc);
  item->SetDatabaseSource(Dic_ExtTab);
  item->SetDatabaseFieldCode(Dic_ExtTabCode);
  item->SetDatabaseFieldLong(Dic_ExtTabLong);
  item->SetDatabaseFieldNorm(Dic_ExtTabNorm);
  DICTIONARY_FillFromDatabase(*item, *dictionary);
  return dictionary;
}

void TGClass_Database::DICTIONARY_LoadDictionaries(QStringList& ADictionariesList, TDictionaryLoadOptions AOptions) {
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (!registration) return;
  QStringList fromDatabase;
  registration->DetectDictionaries(ADictionariesList, DictionarySourceDatabase, &fromDatabase);
  auto each = [&](const QStringList& AList, const std::function<void(const QString&)>& ALoad) {
    for (const QString& d : AList) {
      try {
        ALoad(d);
      } catch (const std::exception&) {
        if (!(AOptions & dilopt_IgnoreException)) throw;
      }
    }
  };
  each(ADictionariesList, [&](const QString& d) { registration->LoadStreamDictionary(d); });
  each(fromDatabase, [&](const QString& d) { DICTIONARY_LoadDatabaseDictionary(d); });
}

TGClass_Dictionary* TGClass_Database::DICTIONARY_LoadDictionary(const QString& ADescriptor,
                                                                TDictionaryLoadOptions AOptions) {
  QStringList list{ADescriptor};
  DICTIONARY_LoadDictionaries(list, AOptions);
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  return registration ? registration->GetDictionaryByDescriptor(ADescriptor) : nullptr;
}

void TGClass_Database::DICTIONARY_RefreshDBDictionaries(const QStringList& ADictionaryList) {
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (!registration) return;
  for (const QString& d : ADictionaryList) {
    registration->UnLoadDictionary(d);
    DICTIONARY_LoadDatabaseDictionary(d);
  }
}

void TGClass_Database::DICTIONARY_CheckReLoadDBObjectTypeDictionaries(const QString& ADescriptor) {
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (!registration) return;
  const TGClass_DictionaryRegistrationItem* item = registration->GetRegistrationItemByDescriptor(ADescriptor);
  if (!item || !item->IsDatabaseDictionary()) return;
  registration->UnLoadDictionary(ADescriptor);
  DICTIONARY_LoadDatabaseDictionary(ADescriptor);
}

void TGClass_Database::DICTIONARY_RefreshExternalDBDictionaries() {
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (!registration) return;
  TStringList definitions;
  definitions.SetSorted(true);
  definitions.SetDuplicates(dupIgnore);
  if (ObjectTypeDefinitions()) ObjectTypeDefinitions()->BuildDefinitionDictionaryList(definitions, nullptr);
  QStringList list = definitions.ToStringList(), fromDatabase;
  if (FMeasurementDescription) FMeasurementDescription->DICT_COMPLEX_GetList(list);
  list.removeDuplicates();
  registration->DetectDictionaries(list, DictionarySourceDatabase, &fromDatabase);
  for (const QString& d : fromDatabase) {
    const TGClass_DictionaryRegistrationItem* item = registration->GetRegistrationItemByDescriptor(d);
    if (!item || SameText(item->Dic_DatabaseName, DatabaseName())) continue;
    registration->UnLoadDictionary(d);
    DICTIONARY_LoadDatabaseDictionary(d);
  }
}

void TGClass_Database::DICTIONARY_CheckLoadRQZZDictionaries() {
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (!registration) return;
  for (const char* d : {"RQZZDICL", "RQZZDICO", "RQZZLTP"}) {
    const TGClass_DictionaryRegistrationItem* item = registration->GetRegistrationItemByDescriptor(QString::fromLatin1(d));
    if (!item || SameText(item->Dic_DatabaseName, DatabaseName())) continue;
    DICTIONARY_LoadDictionary(item->Descriptor(), dilopt_IgnoreException);
  }
}

void TGClass_Database::DICTIONARY_LoadOneDataTypeDictionaries(TGClass_MeasurementDataType& ADataType,
                                                              QStringList& AFailed) {
  if (ADataType.DicsLoaded) return;
  // The object type of the data type's first investigation type is installed once.
  const QString invType = ADataType.INFO_FindFirstInvTypeDescriptor();
  if (!invType.isEmpty()) {
    const QString objectType = ObjectTypeDefinitions()->FindObjectTypeDescriptorForInvType(invType);
    if (!objectType.isEmpty() && !FDatDictObjectTypes.contains(objectType, Qt::CaseInsensitive)) {
      FDatDictObjectTypes << objectType;
      ObjectTypeDefinitions()->CheckInstallObjectType(objectType);
    }
  }
  QStringList dictionaries;
  ADataType.DICT_COMPLEX_GetList(dictionaries);
  for (const QString& d : dictionaries) {
    try {
      DICTIONARY_LoadDictionary(d, 0);
    } catch (const std::exception&) {
      if (!AFailed.contains(d)) AFailed << d;
    }
  }
  ADataType.DicsLoaded = true;
}

void TGClass_Database::DICTIONARY_LoadDataTypesDictionaries(TGClass_MeasurementDescription& ADescription) {
  try {
    QStringList failed;
    if (TGClass_MeasurementDataTypes* types = ADescription.GetDataTypes())
      for (TGClass_MeasurementDataType* t : ItemsOf<TGClass_MeasurementDataType>(types))
        DICTIONARY_LoadOneDataTypeDictionaries(*t, failed);
    if (!failed.isEmpty())
      throw EQuarloError::CreateStr(ResStrFmt(kMsgDictionariesNotLoaded, {failed.join(u',')}) +
                                    QStringLiteral("\r\n You may need to reinstall the object type!"));
  } catch (const std::exception& e) {
    if (const auto& show = QuarloUIBridge().UIOnShowException()) {
      show(e);
      return;
    }
    throw;
  }
}

void TGClass_Database::DICTIONARY_LoadObjectTypeDictionaries(const QString& AObjectTypeDesc,
                                                             TDictionaryLoadOptions AOptions,
                                                             const TLTO_TabSet& ALoadTabs, const TLTO_TabSet& ASkipTabs) {
  TGClass_ObjectTypeDefinitions* definitions = ObjectTypeDefinitions();
  if (AOptions & dilopt_CheckObjectTypeInstalled) definitions->CheckInstallObjectType(AObjectTypeDesc);
  // The definitions load the library dictionaries and hand back the database ones.
  QStringList fromDatabase;
  definitions->LoadObjectTypeDictionaries(AObjectTypeDesc, AOptions, ALoadTabs, ASkipTabs, &fromDatabase);
  for (const QString& d : fromDatabase) DICTIONARY_LoadDatabaseDictionary(d);
}
