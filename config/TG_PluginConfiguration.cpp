/*
 * Describes external plug-ins: their identity, file and kind, the tree nodes they show in the user
 * interface, and the check that their settings are complete. A configuration owns its texts, its
 * plug-in node and its user restrictions as child objects, and the collection hands out the
 * configurations. A change of the display name is passed on to the tree through a callback that is
 * connected after initialization and again after loading.
 */
#include "config/TG_PluginConfiguration.h"

#include <QFileInfo>

#include "base/Codes.h"
#include "objectmodel/TG_ValueLists.h"

// --- plug-in node ---------------------------------------------------------------------

void TGClass_PluginNode::InitHelp() { SetHelpClassID(11380); }
QString TGClass_PluginNode::GetUserClassName() { return ResStr(3488); }

bool TGClass_PluginNode::StateAllows(TPluginNodeState AState, bool AIsOpen) {
  switch (AState) {
    case pns_open: return AIsOpen;
    case pns_closed: return !AIsOpen;
    case pns_both: return true;
  }
  return false;
}

// --- plug-in configuration ------------------------------------------------------------

QString TGClass_PluginConfiguration::NewPluginGUID() {
  // Only the braces go; the hyphens of a GUID text stay.
  QString guid = NewGuidText();
  guid.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
  return guid;
}

void TGClass_PluginConfiguration::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  ConnectDisplayName();
}

void TGClass_PluginConfiguration::AfterTGLoad() {
  TG_Quarlo::AfterTGLoad();
  // Connected again so that the handler sits on the names object present after the load.
  ConnectDisplayName();
}

// Assigning the handler replaces the previous one, so repeated calls leave a single refresh per
// change. The lambda holds a plain this pointer, so the names object must not raise the event
// after this configuration is gone.
void TGClass_PluginConfiguration::ConnectDisplayName() {
  if (TGClass_LocalizeStrings* names = DisplayNameLocalizeStrings())
    names->OnSetString_Event = [this](TGClass_LocalizeStrings*) { TreeViewUI_RefreshNodeName(); };
}

void TGClass_PluginConfiguration::InitHelp() { SetHelpClassID(11295); }

QString TGClass_PluginConfiguration::GetUserClassName() {
  // A plug-in without a display name, or without a names object, appears under the general
  // caption.
  const QString name = DisplayName();
  return name.isEmpty() ? ResStr(1042) : name;
}

void TGClass_PluginConfiguration::TreeViewUI_CreateChildNodes() {
  if (TG_Quarlo* names = DisplayNameLocalizeStrings()) TreeViewUI_AddChildClass(names);
  // The description texts get a node for these two kinds only; the order of the calls is the order
  // in which children are added.
  if (PluginType() == pt_QuarloMonitored || PluginType() == pt_WPF)
    if (TG_Quarlo* descriptions = DescriptionLocalizeStrings()) TreeViewUI_AddChildClass(descriptions);
  if (TG_Quarlo* node = PluginNode()) TreeViewUI_AddChildClass(node);
  if (TG_Quarlo* restrictions = UserRestrictions()) TreeViewUI_AddChildClass(restrictions);
}

void TGClass_PluginConfiguration::AfterUserDuplicateCollectionItem(TG_Quarlo* ASourceClass) {
  TG_Quarlo::AfterUserDuplicateCollectionItem(ASourceClass);
  // Without a new GUID the copy would share the identity that GetGUID reports for its source.
  SetPluginGUID(NewPluginGUID());
  SetOfficialQuarloPlugin(false);
}

QString TGClass_PluginConfiguration::DisplayName() const {
  const TGClass_LocalizeStrings* names = DisplayNameLocalizeStrings();
  return names ? names->GetUIString(UserLanguage) : QString();
}

// A directory or a missing file fails for every kind. Executable and server plug-ins need nothing
// beyond the file.
bool TGClass_PluginConfiguration::SettingValid() const {
  const QString file = DLLFile();
  if (file.isEmpty() || !QFileInfo(file).isFile()) return false;
  switch (PluginType()) {
    case pt_QuarloMonitored:
    case pt_WPF: return !ASMID().isEmpty() && !ProgID().isEmpty();
    default: return true;
  }
}

// --- collection -----------------------------------------------------------------------

void TGClass_PluginConfigurations::InitHelp() { SetHelpClassID(11290); }
QString TGClass_PluginConfigurations::GetUserClassName() { return ResStr(11158); }

QList<TGClass_PluginConfiguration*> TGClass_PluginConfigurations::Plugins() const {
  return ItemsOf<TGClass_PluginConfiguration>(this).ToList();
}
