#pragma once
// Plug-in configurations: one external plug-in with its kind, version, file, display texts,
// where in the database navigation tree it is offered (its plug-in node) and who may use it.

#include <QList>
#include <QString>

#include "objectmodel/TG_OBJ.h"

class TGClass_LocalizeStrings;
class TGClass_UserRestrictions;

// The state of the database (project) in which a plug-in is offered.
enum TPluginNodeState : quint8 { pns_open = 0, pns_closed = 1, pns_both = 2 };
enum TPluginType : quint8 { pt_QuarloMonitored = 0, pt_WPF = 1, pt_ExePlugin = 2, pt_ServerPlugin = 3 };

class TGClass_PluginNode : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PluginNode, TG_Quarlo)
 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 127; }

  bool AllowOpenMethods() const { return GetPVBoolean(1); }
  TPluginNodeState DBNodeState() const { return TPluginNodeState(GetPVByte(2)); }
  void SetDBNodeState(TPluginNodeState v) { SetPVByte(2, v); }
  bool AvailableOnDatabase() const { return GetPVBoolean(3); }
  bool AvailableOnProject() const { return GetPVBoolean(4); }
  bool AvailableOnObjectQuery() const { return GetPVBoolean(5); }
  bool AvailableOnMESQuery() const { return GetPVBoolean(6); }
  bool AvailableOnObject() const { return GetPVBoolean(7); }
  bool AvailableOnMESPoint() const { return GetPVBoolean(8); }
  bool NoOtherMethods() const { return GetPVBoolean(9); }
  TPluginNodeState ProjectNodeState() const { return TPluginNodeState(GetPVByte(10)); }
  void SetProjectNodeState(TPluginNodeState v) { SetPVByte(10, v); }
  bool WaitForFinish() const { return GetPVBoolean(11); }
  // Whether a node state setting lets the plug-in through for a database (project) that is
  // open or closed; a stored value outside the enumeration offers it in neither state.
  static bool StateAllows(TPluginNodeState AState, bool AIsOpen);

 protected:
  TGClass_PluginNode() = default;
};

class TGClass_PluginConfiguration : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PluginConfiguration, TG_Quarlo)
 public:
  void InitProperties() override;
  void AfterInitClass() override;
  void AfterTGLoad() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 341; }
  QString GetGUID() override { return PluginGUID(); }
  void TreeViewUI_CreateChildNodes() override;
  // The copy is a plug-in of its own: a new GUID, not official.
  void AfterUserDuplicateCollectionItem(TG_Quarlo* ASourceClass) override;

  TPluginType PluginType() const { return TPluginType(GetPVByte(1)); }
  void SetPluginType(TPluginType v) { SetPVByte(1, v); }
  QString PluginVersion() const { return GetPVString(2); }
  QString RequiredQuarloVersion() const { return GetPVString(3); }
  QString PluginGUID() const { return GetPVString(4); }
  void SetPluginGUID(const QString& v) { SetPVString(4, v); }
  QString DLLFile() const { return GetPVPathString(5); }
  void SetDLLFile(const QString& v) { SetPVPathString(5, v); }
  QString DLLFileHint() const { return GetPVString(5); }
  bool Active() const { return GetPVBoolean(6); }
  QString ASMID() const { return GetPVString(9); }
  void SetASMID(const QString& v) { SetPVString(9, v); }
  QString ProgID() const { return GetPVString(10); }
  void SetProgID(const QString& v) { SetPVString(10, v); }
  bool OfficialQuarloPlugin() const { return GetPVBoolean(13); }
  void SetOfficialQuarloPlugin(bool v) { SetPVBoolean(13, v); }
  TGClass_LocalizeStrings* DisplayNameLocalizeStrings() const;
  TGClass_PluginNode* PluginNode() const;
  TGClass_LocalizeStrings* DescriptionLocalizeStrings() const;
  TGClass_UserRestrictions* UserRestrictions() const;

  // The display name in the user-interface language.
  QString DisplayName() const;
  // The file exists and, for the kinds run through the assembly loader, ASMID and ProgID
  // are given.
  bool SettingValid() const;
  // A new identity: a new GUID without braces.
  static QString NewPluginGUID();

  // The picture of the plug-in where it is offered as a method; -1 until set.
  qint32 ImageIndex = -1;

 protected:
  TGClass_PluginConfiguration() = default;

 private:
  void ConnectDisplayName();
};

class TGClass_PluginConfigurations : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PluginConfigurations, TG_Quarlo)
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 45; }
  QList<TGClass_PluginConfiguration*> Plugins() const;

 protected:
  TGClass_PluginConfigurations() = default;
};
