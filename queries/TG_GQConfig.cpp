/*
 * Gives a query's configuration and its favoured layouts their labels, tree nodes and file paths.
 * A configuration adds child nodes by the type of the query that owns it, and its method lists
 * decide which methods stay visible. A favoured layout stores a file path that may hold a root
 * placeholder; label, call parameter and choice tree work on the expanded path, while the base
 * name and the collection's identity text use the stored one. The choice tree reads the layout
 * file through a document from the installed factory or, without one, from the class registry.
 */
#include "queries/TG_GQConfig.h"

#include <QFileInfo>

#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "config/TG_QuarloConfig.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 QX_Requirements = 3477;
constexpr quint16 QX_DisplayConditions = 3488;
constexpr quint16 QX_DisplayOptions = 5814;
constexpr quint16 QX_FavouriteLayouts = 1058;
constexpr quint16 QX_MultipleSelection = 3115;
constexpr quint16 QX_SingleSelection = 11024;
constexpr quint16 QX_ForQuery = 1062;
constexpr quint16 QX_ForResults = 1091;
constexpr quint16 QX_NotDefined = 3469;
constexpr quint16 QX_DoubleClickHint = 3256;
constexpr quint16 QX_LayoutList = 1552;
constexpr quint16 QX_AvailableLayouts = 3511;
constexpr quint16 QX_AvailableReports = 5944;
constexpr quint16 QueryClassID = 416;
constexpr quint16 LayoutListClassID = 202;
constexpr quint16 LayoutCollectionClassID = 201;
constexpr quint16 LayoutReportsClassID = 211;
constexpr quint8 QueryTypeProp = 2;
constexpr quint8 QueryTypeSysExecute = 6;

// The static is built on the first call, so a factory can be installed during start-up whatever
// the order in which static objects are initialised.
TLayoutListDocumentFactory& Factory() {
  static TLayoutListDocumentFactory factory;
  return factory;
}

// The first object below ARoot (ARoot itself included) registered under AClassID.
TG_Quarlo* FindBelow(TG_Quarlo* ARoot, quint16 AClassID) {
  if (!ARoot) return nullptr;
  if (QueryClassIDOf(ARoot) == AClassID) return ARoot;
  // Depth first: a child's whole subtree is searched before its next sibling, so a deep match in
  // an early branch wins over a shallower one in a later branch.
  for (TG_Object* item : ARoot->Items())
    if (auto* child = dynamic_cast<TG_Quarlo*>(item))
      if (TG_Quarlo* found = FindBelow(child, AClassID)) return found;
  return nullptr;
}

// Takes direct children only, and of these just the ones with Ident 0. A null collection, which
// FindBelow gives when the class is absent, yields an empty list.
QStringList ItemNames(TG_Quarlo* ACollection) {
  QStringList names;
  if (!ACollection) return names;
  for (TG_Object* item : ACollection->Items())
    if (auto* child = dynamic_cast<TG_Quarlo*>(item); child && child->Ident() == 0) names << child->GetUserClassName();
  return names;
}

// The layout list of the class registry, while it is built.
class TRegistryLayoutList : public IQuarloLayoutListDocument {
 public:
  void LoadFromFile(const QString& AFileName) override {
    // FDocument may stay null here; FindBelow passes the null on and both name lists come out
    // empty.
    FDocument = CreateQuarloClassByGUID(LayoutListClassID);
    if (FDocument) FDocument->LoadQuarloClassFromFile(AFileName, true);
  }
  QStringList LayoutNames() const override { return ItemNames(FindBelow(FDocument.get(), LayoutCollectionClassID)); }
  QStringList ReportNames() const override { return ItemNames(FindBelow(FDocument.get(), LayoutReportsClassID)); }

 private:
  TQuarloPtr<TG_Quarlo> FDocument;
};

// A non-empty list names the methods that stay visible; a missing or empty list hides nothing.
// With 5 and 7 in the list, method 5 is shown and method 6 is hidden.
bool HiddenBy(const TGClass_IDList* AList, qint32 AID) {
  return AList && AList->Count() > 0 && !AList->HasID(quint32(AID));
}
}  // namespace

void SetLayoutListDocumentFactory(TLayoutListDocumentFactory AFactory) { Factory() = std::move(AFactory); }

// ---------------------------------------------------------------------------------------
QString TGClass_GQConfigSysExecute::GetUserClassName() { return ResStr(QX_DisplayConditions); }

bool TGClass_GQConfigQOM::IsHiddenQueryMethod(qint32 MethodVUID) const {
  return HiddenBy(MethodListQuery(), MethodVUID);
}
bool TGClass_GQConfigQOM::IsHiddenResultObjectsMethod(qint32 MethodVUID) const {
  return HiddenBy(MethodListResultObjects(), MethodVUID);
}
QString TGClass_GQConfigQOM::GetUserClassName() { return ResStr(QX_DisplayOptions); }

QString TGClass_GQConfig::GetUserClassName() { return ResStr(QX_Requirements); }
// Looks at the conditions list alone, so a difference in one of the other two children does not
// bring up the frame through this test.
bool TGClass_GQConfig::GetDisplayCompareFrame() {
  return Compare_GetCompareState(QueryConditions()) == ccmpst_SameClassPropsDifferent;
}
void TGClass_GQConfig::TreeViewUI_CreateChildNodes() {
  // Without an owning query no node is added. Type 6 gets the display conditions node ahead of the
  // options node, other types get the options node only.
  TG_Quarlo* query = QueryOwnerWithClassID(this, QueryClassID);
  if (!query) return;
  if (query->GetPVByte(QueryTypeProp) == QueryTypeSysExecute) TreeViewUI_AddChildClass(ConfigSysExecute());
  TreeViewUI_AddChildClass(ConfigQOM());
}

// ---------------------------------------------------------------------------------------
QString TGClass_FavouredLayout::FavLayoutFileName() const {
  QString file = FavLayoutFile();
  if (!file.contains(QLatin1String("$%QUARLOROOT$"), Qt::CaseInsensitive)) return file;
  // The root stays empty when there is no configuration or no system section, and the placeholder
  // is then simply removed from the path.
  QString root;
  if (const TGClass_QuarloConfig* config = QuarloConfig())
    if (const TGClass_QuarloConfigSystem* system = config->GetConfigSystem()) root = system->GetProgramDataFolder();
  while (root.endsWith(u'/') || root.endsWith(u'\\')) root.chop(1);
  return file.replace(QLatin1String("$%QUARLOROOT$"), root, Qt::CaseInsensitive);
}

QString TGClass_FavouredLayout::Layout() const {
  // Backslashes are turned round first because QFileInfo does not split at them on every platform.
  // Only the last suffix is dropped: Maps\Site.v2.lay gives Site.v2.
  return QFileInfo(QString(FavLayoutFile()).replace(u'\\', u'/')).completeBaseName();
}

// Without a name this is the bare expanded path, otherwise name, bar and path, as in
// LAYOUT:Plan|D:\Data\a.lay. HasLayout compares this whole text, so a change of format also
// changes which layouts it finds.
QString TGClass_FavouredLayout::GetCOMParameter() const {
  return FavLayoutName().isEmpty() ? FavLayoutFileName() : FavLayoutName() + u'|' + FavLayoutFileName();
}

QString TGClass_FavouredLayout::GetUserClassName() {
  if (FavLayoutFile().isEmpty()) return ResStr(QX_NotDefined);
  QString label = QFileInfo(FavLayoutFileName().replace(u'\\', u'/')).completeBaseName();
  if (!FavLayoutName().isEmpty()) label += QStringLiteral(" / ") + FavLayoutName();
  return label;
}

// The label ends with the stored name, so a name with the REPORT: prefix that the choice tree
// gives its report entries selects the report image; 266 and 145 are the images of the tree's two
// groups as well.
qint32 TGClass_FavouredLayout::GetImageIndex() {
  return GetUserClassName().contains(QLatin1String("REPORT:")) ? 266 : 145;
}

void TGClass_FavouredLayout::GetJSONExportPropertyNames(QStringList& AList) {
  TG_Quarlo::GetJSONExportPropertyNames(AList);
  AList << QStringLiteral("Layout") << QStringLiteral("IsStartLayout");
}

bool TGClass_FavouredLayout::BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree,
                                                QString& InfoHint) {
  (void)PropQuarlo;
  (void)PropID;
  InfoHint.clear();
  // With no tree to fill the file is not read, and the call still returns true.
  if (!Tree) return true;
  std::unique_ptr<IQuarloLayoutListDocument> document =
      Factory() ? Factory()() : std::make_unique<TRegistryLayoutList>();
  const QString file = FavLayoutFileName();
  // Loading comes before the first node is added, so a load that raises leaves the tree as it was.
  document->LoadFromFile(file);
  QStringList layouts = document->LayoutNames(), reports = document->ReportNames();
  const auto byName = [](const QString& a, const QString& b) { return AnsiCompareText(a, b) < 0; };
  // Stable sorting keeps names that compare as equal in the order of the document.
  std::stable_sort(layouts.begin(), layouts.end(), byName);
  std::stable_sort(reports.begin(), reports.end(), byName);
  TGClass_QuarloTreeNode* root = Tree->AddNameDescriptorNode(nullptr, QX_LayoutList, file, 144, nullptr);
  TGClass_QuarloTreeNode* lay = Tree->AddNameDescriptorNode(root, QX_AvailableLayouts, QString(), 145, nullptr);
  // The node shows the plain name while its descriptor carries the kind: Plan becomes LAYOUT:Plan
  // here and REPORT:Plan in the report group.
  for (const QString& n : layouts) Tree->AddNameDescriptorNode(lay, n, QStringLiteral("LAYOUT:") + n, 145, nullptr);
  TGClass_QuarloTreeNode* rep = Tree->AddNameDescriptorNode(root, QX_AvailableReports, QString(), 266, nullptr);
  for (const QString& n : reports) Tree->AddNameDescriptorNode(rep, n, QStringLiteral("REPORT:") + n, 266, nullptr);
  return true;
}

// ---------------------------------------------------------------------------------------
TGClass_FavouredLayout* TGClass_FavouredLayouts::Layout(int Index) const {
  return ItemAs<TGClass_FavouredLayout>(this, Index);
}
// Setting the start flag does not clear it on earlier items; among several flagged layouts
// FindStartLayout takes the first.
TGClass_FavouredLayout* TGClass_FavouredLayouts::AddLayout(const QString& AFile, const QString& AName, bool AStart) {
  auto* l = AddItemOf<TGClass_FavouredLayout>(this);
  l->SetFavLayoutFile(AFile);
  l->SetFavLayoutName(AName);
  l->SetIsStartLayout(AStart);
  return l;
}
// Depends on item order but not on letter case, and uses the stored paths, so moving the program
// data folder does not change it.
QString TGClass_FavouredLayouts::GetFullIdent() const {
  QString ident;
  for (TGClass_FavouredLayout* l : ItemsOf<TGClass_FavouredLayout>(this))
    ident += AnsiUpperCase(l->FavLayoutFile()) + AnsiUpperCase(l->FavLayoutName());
  return ident;
}
TGClass_FavouredLayout* TGClass_FavouredLayouts::FindStartLayout() const {
  for (TGClass_FavouredLayout* l : ItemsOf<TGClass_FavouredLayout>(this))
    if (l->IsStartLayout()) return l;
  return Layout(0);
}
TGClass_FavouredLayout* TGClass_FavouredLayouts::HasLayout(const QString& COMParameter) const {
  // The parameter must hold the expanded path, since GetCOMParameter resolves the placeholder
  // before the comparison; letter case is ignored.
  for (TGClass_FavouredLayout* l : ItemsOf<TGClass_FavouredLayout>(this))
    if (AnsiSameText(l->GetCOMParameter(), COMParameter)) return l;
  return nullptr;
}
QString TGClass_FavouredLayouts::GetUserClassName() {
  // The map query layer is tested first, so under such an owner the selection texts win. In both
  // cases Ident 1 picks the first text and any other value the second.
  if (QueryOwnerWithClassID(this, MapQueryLayerClassID))
    return ResStr(Ident() == 1 ? QX_MultipleSelection : QX_SingleSelection);
  if (ParentAs<TGClass_FavouredQueryLayouts>(this)) return ResStr(Ident() == 1 ? QX_ForQuery : QX_ForResults);
  return ResStr(QX_FavouriteLayouts);
}
void TGClass_FavouredLayouts::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  CollectionOptions.CollectionClass = TGClass_FavouredLayout::StaticClass();
  CollectionOptions.HintRes = QX_DoubleClickHint;
}

// ---------------------------------------------------------------------------------------
void TGClass_FavouredQueryLayouts::InitHelp() {
  SetHelpClassID(11479);
  // TGClass_FavouredLayouts has no InitHelp of its own, so both lists get their help ID from here.
  QueryLayouts()->SetHelpClassID(11479);
  ResultLayouts()->SetHelpClassID(11479);
}
QString TGClass_FavouredQueryLayouts::GetUserClassName() { return ResStr(QX_FavouriteLayouts); }
