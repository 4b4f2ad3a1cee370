#pragma once
// What every method of the system shares below the method forms: the method identifiers
// (one byte each, their numbers travel in window messages and stand in stored method
// restrictions), a node's offered methods and their list, the host's method definitions
// with the rights key and images of each method, and the process-wide queue of method
// requests that wait until the host is idle.

#include <QList>
#include <QString>
#include <bitset>
#include <memory>
#include <utility>
#include <vector>

#include "objectmodel/Quarlo.Collections.h"

class TG_Object;
class TGClass_PluginConfiguration;

// The method identifiers. Numbers missing here are reserved.
enum TMethodIdent : quint8 {
  CWT_Unknown = 0, CWT_ExecutePIFunc = 1, CWT_Refresh = 2, CWT_OpenDatabase = 3, CWT_CloseDatabase = 4,
  CWT_DBPropertys = 5, CWT_DatabaseConfig = 6, CWT_ProjectCopyAll = 7, CWT_IMPEXT = 9, CWT_EGIS = 10,
  CWT_DatabaseAddObjects = 11, CWT_ObjectTypeUpdatesDB = 12, CWT_ProjectOpen = 13, CWT_ProjectClose = 14,
  CWT_ProjectCreate = 15, CWT_ProjectDelete = 16, CWT_ProjectCopy = 17, CWT_ProjectAddObj = 18,
  CWT_ProjectAddObjF = 19, CWT_AddLocQuery = 20, CWT_FuncAddObjectGroup = 21, CWT_DelLocQuery = 22,
  CWT_DelLocGroup = 23, CWT_BuildLocQuery = 24, CWT_BuildLocGroup = 25, CWT_ImportObjectGroup = 26,
  CWT_AddToLocGroup = 27, CWT_NewQParams = 28, CWT_DuplQG = 29, CWT_DuplQGProjekt = 30, CWT_RefreshGONames = 31,
  CWT_CalcSyn = 32, CWT_Func_CloseQueryNode = 33, CWT_ArchiveImportExtData = 34, CWT_ArchiveMoveTo = 35,
  CWT_CreateLoc = 36, CWT_CreateLocFunc = 37, CWT_DeleteLoc = 38, CWT_DeleteAllLocs = 39,
  CWT_DuplicateLocDlg = 40, CWT_BASEditor = 41, CWT_GeneralDataGrid = 42, CWT_GPSLocation = 43, CWT_GrfMain = 44,
  CWT_SwitchToQll = 45, CWT_StartSchnitt = 46, CWT_StartLageplan = 47, CWT_ExportSEP = 48, CWT_ImportSEP = 49,
  CWT_ImportSondis = 50, CWT_ImportGeneralData = 51, CWT_SendData = 52, CWT_DocumentImport = 53,
  CWT_CreateDatabaseReport = 54, CWT_ExportDT = 55, CWT_ImportDT = 56, CWT_SelectLanguage = 57, CWT_SysPass = 58,
  CWT_Shutdown = 63, CWT_EditQuarloClass = 64, CWT_EditUGLConfig = 65, CWT_mX_SystemConfig = 66, CWT_EditDic = 67,
  CWT_ExportDic = 68, CWT_ExportAllDictionaries = 69, CWT_ExtDicProp = 70, CWT_DeleteDictionary = 74,
  CWT_DRIL_Edit = 75, CWT_DRIL_EditSingle = 76, CWT_ManagLT = 77, CWT_LTProp = 78, CWT_DeleteLT = 79,
  CWT_ExportLT = 80, CWT_ObjectTypeUnits = 81, CWT_DataSequenceTypes = 82, CWT_EditSgn = 83, CWT_ImportSig = 84,
  CWT_ExportCGMSymbols = 85, CWT_NewSystemQuery = 86, CWT_EditSystemQuery = 87, CWT_CompareSystemQueries = 88,
  CWT_NewPublication = 89, CWT_EditPublication = 90, CWT_DeletePublication = 91, CWT_Publication = 92,
  CWT_QLQEdit = 93, CWT_QLQManager = 94, CWT_QLQPath = 95, CWT_QLQNew = 96, CWT_QLQDelete = 97,
  CWT_ADCManager = 98, CWT_ADCPreview = 99, CWT_ADCStartMethod = 100, CWT_ADCRTF = 101, CWT_FuncADCShowPDF = 102,
  CWT_FuncADCShowADCL = 103, CWT_StartADCManager = 104, CWT_ADCPrintGraphics = 105, CWT_ADCCamera = 106,
  CWT_QuarloDeveDozor = 107, CWT_OnlineUpdate = 108, CWT_MESEditor = 109, CWT_MesDB_DTM = 110,
  CWT_EditSelection = 111, CWT_AddSelection = 112, CWT_DelSelection = 113, CWT_DuplSelection = 114,
  CWT_SurferIso = 115, CWT_MoveMP = 116, CWT_DBConnectionCreate = 117, CWT_DBConnectionEdit = 118,
  CWT_DBConnectionDelete = 119, CWT_SEP3Dict = 120, CWT_ImportQueries = 121, CWT_ProjectConvert = 122,
  CWT_MesDatTypDelete = 123, CWT_MeasurementDataType = 124, CWT_MesAutoImport = 125, CWT_MesvalExtension = 126,
  CWT_XMLConfig = 127, CWT_SHP_Export = 128, CWT_GrainConfiguration = 129, CWT_GrainConfigurationImport = 130,
  CWT_SampleMixer = 131, CWT_ImportExtDataB = 132, CWT_ImportToArchive = 133, CWT_RebuildEGIS = 134,
  CWT_SystemConfig = 135, CWT_QuarloUsersConfig = 136, CWT_SendSysData = 137, CWT_KelvorConfig = 139,
  CWT_Sep3ConvertConfig = 140, CWT_SurferISOLine = 141, CWT_ImportWst = 142, CWT_ObjConvertConfig = 143,
  CWT_SurferExport = 144, CWT_GTEditor = 145, CWT_DatabaseTestQXO = 146, CWT_QuarloMethodTemplate = 147,
  CWT_QuarloMethodTemplateNoModal = 148, CWT_CheckImportValues = 149, CWT_ImportMeasurementData = 150,
  CWT_PaperSizes = 151, CWT_ModelViever = 152, CWT_RebuildModelViewer = 153, CWT_ObjectCompare = 154,
  CWT_CompareQuarloObjects = 155, CWT_CompareDataTypesSys = 156, CWT_UnitSystemsConfig = 157, CWT_WebMap = 158,
  CWT_DeleteLTs = 159, CWT_DeleteDTs = 160, CWT_MapsManager = 162, CWT_OnlineObjectTypeUpdateForce = 163,
  CWT_PrepareMobileSystem = 164, CWT_ObjectCalculateFormulas = 165, CWT_EGISMapOptimize = 166,
  CWT_PluginConfig = 167, CWT_ExecuteNETPlugin = 168, CWT_DatabaseActions = 169, CWT_SystemDatabaseConfig = 170,
  CWT_AddSystemDatabaseConfig = 171, CWT_ImortSystemDatabaseConfigs = 172, CWT_DeleteConfigFile = 173,
  CWT_MethodRestrictionConfig = 174, CWT_ExecuteWPFPlugin = 175, CWT_ExecuteExePlugin = 176,
  CWT_GraphicWindow10 = 177, CWT_LocalHTTPServer = 178,
};
inline constexpr int MethodIdentCount = 179;
// A set of identifiers, indexed by their numbers.
using TMethodIdents = std::bitset<256>;

enum TMethodCallType : quint8 { MCT_Icon = 0, MCT_Popup = 1 };
// How a method form is shown.
enum TMethodShowType : quint8 { CWS_Unknown, CWS_NoModal, CWS_NoModalObj, CWS_Modal, CWS_Function };

// A request to start a method later.
class TQ3_StartupMethod {
 public:
  TQ3_StartupMethod(qint32 AMethodIdent, qint32 AMethodParam) : MethodIdent(AMethodIdent), MethodParam(AMethodParam) {}
  qint32 MethodIdent;
  qint32 MethodParam;
};

// One method a node offers.
class TQ3_Method {
 public:
  TQ3_Method(TMethodIdent AMethodIdent, TMethodCallType AMethodCallType, qint32 AMethodImage, qint32 APopupImage,
             qint32 AGlobalMethodIndex, bool AMethodQOMVisible, const QString& AMethodName,
             const QString& AMethodShortName);
  TQ3_Method(const TQ3_Method&) = delete;
  TQ3_Method& operator=(const TQ3_Method&) = delete;

  TMethodIdent MethodIdent;
  TMethodCallType MethodCallType;
  qint32 MethodImage;
  qint32 PopupImage;  // -1: none
  QString MethodName;
  QString MethodShortName;
  bool MethodQOMVisible;
  qint32 GlobalMethodIndex;  // the plug-in's entry in MethodDefinitions; -1 for other methods
  // Parameters the caller may attach; owned, freed with the method.
  std::unique_ptr<TG_Object, void (*)(TG_Object*)> MethodParams{nullptr, &FreeParams};

 private:
  static void FreeParams(TG_Object* AObject);
};

// A node's methods, in insertion order; the list owns them.
class TQ3_MethodList {
 public:
  TQ3_MethodList() = default;
  TQ3_MethodList(const TQ3_MethodList&) = delete;
  TQ3_MethodList& operator=(const TQ3_MethodList&) = delete;

  const QList<TQ3_Method*>& Methods() const { return FMethods; }
  qsizetype Count() const { return FMethods.size(); }
  TQ3_Method* Append(std::unique_ptr<TQ3_Method> AMethod);
  void Clear() { FOwned.clear(), FMethods.clear(); }
  // The first method with that identifier; nullptr when none.
  TQ3_Method* FindMethod(TMethodIdent AMethodIdent) const;
  bool HasMethod(TMethodIdent AMethodIdent) const { return FindMethod(AMethodIdent) != nullptr; }

 private:
  std::vector<std::unique_ptr<TQ3_Method>> FOwned;
  QList<TQ3_Method*> FMethods;
};

// A method known to the host: its rights key, its images and, for a plug-in, its
// configuration (not owned).
struct TMethodDefinition {
  TGClass_PluginConfiguration* PluginConfiguration = nullptr;
  TMethodIdent MethodIdent = CWT_Unknown;
  qint32 MethodVUID = -1;  // -1: no key in the user rights
  qint32 MethodImage = -1;
  qint32 ClassImage = -1;
};

// The host's definitions, filled at its start; in the host's order.
QList<TMethodDefinition>& MethodDefinitions();
// The first definition with that identifier; nullptr when none.
const TMethodDefinition* FindMethodDefinition(const QList<TMethodDefinition>& ADefinitions, TMethodIdent AIdent);
const TMethodDefinition* FindMethodDefinition(TMethodIdent AIdent);

// The queue of method requests that wait until the host is idle: Insert appends, the host
// takes them in order.
class TQ3_StartupMethods {
 public:
  void Insert(qint32 AMethodIdent, qint32 AMethodParam) { FItems.append(TQ3_StartupMethod(AMethodIdent, AMethodParam)); }
  qsizetype Count() const { return FItems.size(); }
  const TQ3_StartupMethod& At(qsizetype AIndex) const { return FItems.at(AIndex); }
  // The queued requests in order; the queue is empty afterwards.
  QList<TQ3_StartupMethod> TakeAll() { return std::exchange(FItems, {}); }

 private:
  QList<TQ3_StartupMethod> FItems;
};
TQ3_StartupMethods& StartupMethods();
