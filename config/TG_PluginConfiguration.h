#pragma once
// Plug-in configurations: one external plug-in with its kind, version, file, display texts,
// where in the database navigation tree it is offered (its plug-in node) and who may use it.

#include <QList>
#include <QString>

#include "config/TG_UsersAndGroups.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_StringResources.h"

// The state of the database (project) in which a plug-in is offered.
enum TPluginNodeState : quint8 { pns_open = 0, pns_closed = 1, pns_both = 2 };
enum TPluginType : quint8 { pt_QuarloMonitored = 0, pt_WPF = 1, pt_ExePlugin = 2, pt_ServerPlugin = 3 };

class TGClass_PluginNode : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PluginNode, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, AllowOpenMethods, true),
                    (Enum, 2, DBNodeState, TPluginNodeState, pns_both),
                    (Bool, 3, AvailableOnDatabase, true),
                    (Bool, 4, AvailableOnProject),
                    (Bool, 5, AvailableOnObjectQuery),
                    (Bool, 6, AvailableOnMESQuery),
                    (Bool, 7, AvailableOnObject),
                    (Bool, 8, AvailableOnMESPoint),
                    (Bool, 9, NoOtherMethods),
                    (Enum, 10, ProjectNodeState, TPluginNodeState, pns_both),
                    (Bool, 11, WaitForFinish))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 127; }

  // Whether a node state setting lets the plug-in through for a database (project) that is
  // open or closed; a stored value outside the enumeration offers it in neither state.
  static bool StateAllows(TPluginNodeState AState, bool AIsOpen);

 protected:
  TGClass_PluginNode() = default;
};

class TGClass_PluginConfiguration : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PluginConfiguration, TG_Quarlo)
  // Property 13 (official plug-in) has no member in the exchange forms: a configuration
  // read from JSON never sets it.
  QUARLO_PROPERTIES((Enum, 1, PluginType, TPluginType, pt_QuarloMonitored),
                    (String, 2, PluginVersion, QStringLiteral("1.0")),
                    (String, 3, RequiredQuarloVersion, QStringLiteral("9.0")),
                    (String, 4, PluginGUID, NewPluginGUID()),
                    (Path, 5, DLLFile),
                    (Bool, 6, Active, true),
                    (Child, 7, DisplayNameLocalizeStrings, TGClass_LocalizeStrings),
                    (Child, 8, PluginNode, TGClass_PluginNode),
                    (String, 9, ASMID),
                    (String, 10, ProgID),
                    (Child, 11, DescriptionLocalizeStrings, TGClass_LocalizeStrings),
                    (Child, 12, UserRestrictions, TGClass_UserRestrictions),
                    (NotInForms(Bool), 13, OfficialQuarloPlugin))
 public:
  void AfterInitClass() override;
  void AfterTGLoad() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 341; }
  QString GetGUID() override { return PluginGUID(); }
  void TreeViewUI_CreateChildNodes() override;
  // The copy is a plug-in of its own: a new GUID, not official.
  void AfterUserDuplicateCollectionItem(TG_Quarlo* ASourceClass) override;

  // The file as stored, its path macros not expanded.
  QString DLLFileHint() const { return GetPVString(5); }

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
 QUARLO_PROPERTIES((Items, TGClass_PluginConfiguration, tcfb_allbuttons))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 45; }
  QList<TGClass_PluginConfiguration*> Plugins() const;

 protected:
  TGClass_PluginConfigurations() = default;
};
