/*
 * Sets up plug-in configurations with their defaults, shows them in the tree, duplicates them and
 * checks whether their settings are complete. A collection holds the configurations, and each of
 * these owns child objects for display names, descriptions, user restrictions and the node that
 * says where the plug-in is offered. The display names are tied back to their configuration by an
 * event, connected after creation and again after loading, so that a renamed plug-in refreshes its
 * tree node. Attribute tables, InitProperties and the getters share the property numbers, which
 * therefore have to stay in step.
 */
#include "controller/TG_PluginConfiguration.h"

#include <QFileInfo>

#include "base/Codes.h"
#include "controller/TG_UsersAndGroups.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"

namespace {

// The numbers must match those in TGClass_PluginNode::InitProperties and the getters, which read
// by number and not by name.
const TQuarloAttributeTable kNodeAttributes(
    TGClass_PluginNode::StaticClass(),
    {{1, "AllowOpenMethods", "TG_PropertyByte"},       {2, "DBNodeState", "TG_PropertyByte"},
     {3, "AvailableOnDatabase", "TG_PropertyByte"},    {4, "AvailableOnProject", "TG_PropertyByte"},
     {5, "AvailableOnObjectQuery", "TG_PropertyByte"}, {6, "AvailableOnMESQuery", "TG_PropertyByte"},
     {7, "AvailableOnObject", "TG_PropertyByte"},      {8, "AvailableOnMESPoint", "TG_PropertyByte"},
     {9, "NoOtherMethods", "TG_PropertyByte"},         {10, "ProjectNodeState", "TG_PropertyByte"},
     {11, "WaitForFinish", "TG_PropertyByte"}});
// Property 13 (official plug-in) has no name: a configuration read from JSON never sets it.
const TQuarloAttributeTable kPluginAttributes(
    TGClass_PluginConfiguration::StaticClass(),
    {{1, "PluginType", "TG_PropertyByte"},
     {2, "PluginVersion", "TG_PropertyString"},
     {3, "RequiredQuarloVersion", "TG_PropertyString"},
     {4, "PluginGUID", "TG_PropertyString"},
     {5, "DLLFile", "TG_PropertyString"},
     {6, "Active", "TG_PropertyByte"},
     {7, "DisplayNameLocalizeStrings", "TGClass_LocalizeStrings"},
     {8, "PluginNode", "TGClass_PluginNode"},
     {9, "ASMID", "TG_PropertyString"},
     {10, "ProgID", "TG_PropertyString"},
     {11, "DescriptionLocalizeStrings", "TGClass_LocalizeStrings"},
     {12, "UserRestrictions", "TGClass_UserRestrictions"}});
const TQuarloAttributeTable kPluginsAttributes(TGClass_PluginConfigurations::StaticClass(),
                                               {{0, "PluginConfiguration", "TGClass_PluginConfiguration"}});

}  // namespace

// --- plug-in node ---------------------------------------------------------------------

void TGClass_PluginNode::InitProperties() {
  TG_Quarlo::InitProperties();
  // A default is written where InitProperty returns true. By default a plug-in is offered on the
  // database, whether open or closed; the other places (4 to 8) get no default here and have to be
  // switched on.
  if (InitProperty<TG_PropertyByte>(1)) SetPVBoolean(1, true);
  if (InitProperty<TG_PropertyByte>(2)) SetPVByte(2, pns_both);
  if (InitProperty<TG_PropertyByte>(3)) SetPVBoolean(3, true);
  for (int n : {4, 5, 6, 7, 8, 9}) InitProperty<TG_PropertyByte>(n);
  if (InitProperty<TG_PropertyByte>(10)) SetPVByte(10, pns_both);
  InitProperty<TG_PropertyByte>(11);
}

void TGClass_PluginNode::InitHelp() { SetHelpClassID(11380); }
QString TGClass_PluginNode::GetUserClassName() { return ResStr(3488); }

// For example, pns_closed with AIsOpen true gives false. The switch has no default on purpose of
// the final return: the getters cast a stored byte without a range check, so a value such as 3 can
// arrive here and ends in false.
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
  // The braces are stripped so that the stored GUID has one plain form, whether it comes from
  // InitProperties or from duplicating.
  QString guid = NewGuidText();
  guid.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
  return guid;
}

void TGClass_PluginConfiguration::InitProperties() {
  TG_Quarlo::InitProperties();
  if (InitProperty<TG_PropertyByte>(1)) SetPVByte(1, pt_QuarloMonitored);
  if (InitProperty<TG_PropertyString>(2)) SetPVString(2, QStringLiteral("1.0"));
  if (InitProperty<TG_PropertyString>(3)) SetPVString(3, QStringLiteral("9.0"));
  // A generated GUID gives a new configuration its own identity from the start, as GetGUID returns
  // this property.
  if (InitProperty<TG_PropertyString>(4)) SetPVString(4, NewPluginGUID());
  InitProperty<TG_PropertyString>(5);
  if (InitProperty<TG_PropertyByte>(6)) SetPVBoolean(6, true);
  InitQuarloClass(TGClass_LocalizeStrings::StaticClass(), 7);
  InitQuarloClass(TGClass_PluginNode::StaticClass(), 8);
  InitProperty<TG_PropertyString>(9);
  InitProperty<TG_PropertyString>(10);
  InitQuarloClass(TGClass_LocalizeStrings::StaticClass(), 11);
  InitQuarloClass(TGClass_UserRestrictions::StaticClass(), 12);
  InitProperty<TG_PropertyByte>(13);
}

void TGClass_PluginConfiguration::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  ConnectDisplayName();
}

void TGClass_PluginConfiguration::AfterTGLoad() {
  TG_Quarlo::AfterTGLoad();
  ConnectDisplayName();
}

// Runs from both AfterInitClass and AfterTGLoad. The handler is assigned rather than added, so a
// second run replaces the first and a change does not refresh the node twice. It captures this, so
// the names object must not fire it once the configuration is gone.
void TGClass_PluginConfiguration::ConnectDisplayName() {
  if (TGClass_LocalizeStrings* names = DisplayNameLocalizeStrings())
    names->OnSetString_Event = [this](TGClass_LocalizeStrings*) { TreeViewUI_RefreshNodeName(); };
}

void TGClass_PluginConfiguration::InitHelp() { SetHelpClassID(11295); }

// A plug-in without a display name in the user's language settings still gets a readable label,
// from the string resources.
QString TGClass_PluginConfiguration::GetUserClassName() {
  const QString name = DisplayName();
  return name.isEmpty() ? ResStr(1042) : name;
}

// The order of the calls is the order in which the child nodes are added. Descriptions appear for
// the monitored and WPF kinds alone, although InitProperties creates the object for every kind, so
// changing the kind hides the texts without deleting them.
void TGClass_PluginConfiguration::TreeViewUI_CreateChildNodes() {
  if (TG_Quarlo* names = DisplayNameLocalizeStrings()) TreeViewUI_AddChildClass(names);
  if (PluginType() == pt_QuarloMonitored || PluginType() == pt_WPF)
    if (TG_Quarlo* descriptions = DescriptionLocalizeStrings()) TreeViewUI_AddChildClass(descriptions);
  if (TG_Quarlo* node = PluginNode()) TreeViewUI_AddChildClass(node);
  if (TG_Quarlo* restrictions = UserRestrictions()) TreeViewUI_AddChildClass(restrictions);
}

void TGClass_PluginConfiguration::AfterUserDuplicateCollectionItem(TG_Quarlo* ASourceClass) {
  // The base class goes first, so that the new GUID and the cleared official mark are set last and
  // are not overwritten by its work.
  TG_Quarlo::AfterUserDuplicateCollectionItem(ASourceClass);
  SetPluginGUID(NewPluginGUID());
  SetOfficialQuarloPlugin(false);
}

TGClass_LocalizeStrings* TGClass_PluginConfiguration::DisplayNameLocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(this, 7);
}
TGClass_PluginNode* TGClass_PluginConfiguration::PluginNode() const { return ChildAs<TGClass_PluginNode>(this, 8); }
TGClass_LocalizeStrings* TGClass_PluginConfiguration::DescriptionLocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(this, 11);
}
TGClass_UserRestrictions* TGClass_PluginConfiguration::UserRestrictions() const {
  return ChildAs<TGClass_UserRestrictions>(this, 12);
}

// Empty when there is no names object; GetUserClassName relies on that for its fallback.
QString TGClass_PluginConfiguration::DisplayName() const {
  const TGClass_LocalizeStrings* names = DisplayNameLocalizeStrings();
  return names ? names->GetUIString(UserLanguage) : QString();
}

bool TGClass_PluginConfiguration::SettingValid() const {
  const QString file = DLLFile();
  // isFile is false for a folder, so a path that merely exists is not enough.
  if (file.isEmpty() || !QFileInfo(file).isFile()) return false;
  switch (PluginType()) {
    // These two kinds need both identifiers: ASMID without ProgID is invalid. The other kinds, and
    // a stored value outside the enumeration, pass with the file alone.
    case pt_QuarloMonitored:
    case pt_WPF: return !ASMID().isEmpty() && !ProgID().isEmpty();
    default: return true;
  }
}

// --- collection -----------------------------------------------------------------------

void TGClass_PluginConfigurations::InitProperties() {
  TG_Quarlo::InitProperties();
  LoadClassCollection(TGClass_PluginConfiguration::StaticClass());
}

void TGClass_PluginConfigurations::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = tcfb_allbuttons;
  CollectionOptions.CollectionClass = TGClass_PluginConfiguration::StaticClass();
}

void TGClass_PluginConfigurations::InitHelp() { SetHelpClassID(11290); }
QString TGClass_PluginConfigurations::GetUserClassName() { return ResStr(11158); }

// Returns pointers to the collection's own items, not copies. Items of another class are left out,
// so an index in this list can differ from the collection's index. Active is not looked at:
// callers that want just active plug-ins must filter.
QList<TGClass_PluginConfiguration*> TGClass_PluginConfigurations::Plugins() const {
  QList<TGClass_PluginConfiguration*> list;
  for (int i = 0; i < int(ItemCount()); ++i)
    if (auto* plugin = ItemAs<TGClass_PluginConfiguration>(this, i)) list.append(plugin);
  return list;
}
