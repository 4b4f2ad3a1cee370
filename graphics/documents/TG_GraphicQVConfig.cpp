/*
 * Keeps two lists side by side: the stored class ids that a layout offers, and the live selector
 * objects that exist from InitRuntime to FreeRuntime. Portal lines come in through
 * SetPortalParams, which needs the live list, picks a selector from it by class id or portal name
 * and hands it the values; AddCalculatedLocTypeVars later asks the same selectors for what they
 * hold. The configuration object stores the offered classes as child 1 and the thumbnail as child
 * 2, and the place of that thumbnail among the children is part of the stored order.
 */
#include "graphics/documents/TG_GraphicQVConfig.h"

#include "base/NumberText.h"
#include "base/Quarlo.StringLists.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "graphics/columns/pictures/TG_Pictures.h"
#include "graphics/pages/TG_QLLinks.h"
#include "objectmodel/Quarlo.ClassIDs.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

// --- live selectors ----------------------------------------------------------------------

TGClass_QVC_Elementar* TGClass_QVConfigs::FindConfigByPortalName(const QString& APortalName) {
  if (APortalName.isEmpty()) return nullptr;  // a selector without a portal name has no address
  // An item that is not an elementary selector fails the cast and is passed over. If two selectors
  // share a portal name, the earlier one in the list wins.
  for (TG_Object* item : Items())
    if (auto* selector = QuarloDynCast<TGClass_QVC_Elementar>(item->AsQuarlo()))
      if (SameText(selector->GetPortalName(), APortalName)) return selector;
  return nullptr;
}

// --- one offered class -------------------------------------------------------------------

QString TGClass_GraphicQVClass::GetUserClassName() {
  // One registry query fills both name and image, so this method and GetImageIndex each drop the
  // half they do not need.
  QString name;
  qint32 image = -1;
  GetQuarloClassDisplayInfo(QVClassID(), name, image);
  return name;
}

qint32 TGClass_GraphicQVClass::GetImageIndex() {
  QString name;
  qint32 image = -1;
  GetQuarloClassDisplayInfo(QVClassID(), name, image);
  return image;
}

// --- offered classes ---------------------------------------------------------------------

void TGClass_GraphicQVClasses::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FQVConfigs = TGClass_QVConfigs::CreateRuntime(this);
}

void TGClass_GraphicQVClasses::FreeRuntime() {
  // The reverse of InitRuntime: the live list goes while the base part of this object is still set
  // up.
  FQVConfigs.reset();
  TG_Quarlo::FreeRuntime();
}

QString TGClass_GraphicQVClasses::GetUserClassName() { return ResStr(3512); }

TGClass_GraphicQVClass* TGClass_GraphicQVClasses::FindQVClass(const QString& AClassName) {
  // The stored items know nothing but ids, so the name is first turned into the id of its
  // registered class.
  const TG_ClassRegistryEntry* entry = QuarloClassRegistry().EntryByName(AClassName);
  if (!entry) return nullptr;
  for (TGClass_GraphicQVClass* item : ItemsOf<TGClass_GraphicQVClass>(this))
    if (item->QVClassID() == entry->QuarloClassGUID) return item;
  return nullptr;
}

QList<quint16> TGClass_GraphicQVClasses::QVClassIDs() {
  QList<quint16> ids;
  for (TGClass_GraphicQVClass* item : ItemsOf<TGClass_GraphicQVClass>(this)) ids.append(item->QVClassID());
  return ids;
}

void TGClass_GraphicQVClasses::AddCalculatedLocTypeVars(TLTO_CalculatedLocTypeVars* ACalculatedLocTypeVars) {
  if (!FQVConfigs) return;
  for (int i = 0; i < FQVConfigs->Count(); ++i)
    if (auto* selector = QuarloDynCast<TGClass_QVC_Elementar>(FQVConfigs->CollectionItemClass(i)))
      selector->AddCalculatedLocTypeVars(ACalculatedLocTypeVars);
}

QStringList TGClass_GraphicQVClasses::SetPortalParams(const TStringList& AList) {
  QStringList refused;
  for (int i = 0; i < AList.Count(); ++i) {
    const QString& line = AList[i];
    TStringList items;
    // One tilde makes the tilde the sole separator, so "5~a=1+2" gives "5" and "a=1+2", while
    // "5+a=1" is cut at the plus. Cutting comes before decoding, so an encoded separator stays
    // inside its value.
    SplitTextByChar(line, line.contains(u'~') ? u'~' : u'+', items, true, true);
    if (items.Count() < 2) continue;
    // A portal link writes the values that hold request syntax percent-encoded.
    for (int j = 0; j < items.Count(); ++j) items.SetStrings(j, DecodeLinkParameterValue(items[j]));
    TGClass_QVC_Elementar* target = nullptr;
    qint32 id = 0;
    // A first item that reads as a number is taken as a class id alone; it is not tried as a
    // portal name afterwards.
    if (TryStrToIntText(items[0], id)) {
      // Only the low 16 bits count, as class ids are 16 bits wide: 65541 becomes 5.
      if (TG_QuarloClass cls = QuarloClassRegistry().GetQuarloClass(quint16(id & 0xFFFF))) {
        for (TG_Object* item : FQVConfigs->Items()) {
          TG_Quarlo* live = item->AsQuarlo();
          if (live && live->InheritsFrom(cls)) {
            // A live object of the right class that is no elementary selector gives null here, and
            // the search goes on.
            target = QuarloDynCast<TGClass_QVC_Elementar>(live);
            if (target) break;
          }
        }
      }
    } else {
      target = FQVConfigs->FindConfigByPortalName(items[0]);
    }
    if (!target) continue;
    // The address goes first, or it would be passed on among the values: "5~a=1~b=2" leaves "1"
    // and "2".
    items.Delete(0);
    StringsKeepValues(items);
    // The refused line is reported as it came in, before cutting and decoding, so the caller can
    // match it with its own list.
    if (!target->AssignPortalParams(items)) refused.append(line);
  }
  return refused;
}

// --- configuration -----------------------------------------------------------------------

void TGClass_GraphicQVClasses::TreeViewUI_CreateChildNodes() {
  if (!FQVConfigs) return;
  for (TG_Object* item : FQVConfigs->Items())
    if (TG_Quarlo* selector = item->AsQuarlo()) TreeViewUI_AddChildClass(selector);
}

void TGClass_GraphicQVConfig::InitProperties() {
  TG_Quarlo::InitProperties();
  // Stored order: child 1, the thumbnail (child 2), then properties 3 and 4.
  const TQuarloPropertyDecls& rows = QuarloDeclaredProperties();
  QuarloInitDeclared(*this, TQuarloPropertyDecls{rows.Rows, 1});
  InitQuarloClass(TGClass_Picture::StaticClass(), 2);
  // Three rows are declared and the first is done, so this starts one row further on and takes 3 -
  // 1 = 2 rows, the properties 3 and 4.
  QuarloInitDeclared(*this, TQuarloPropertyDecls{rows.Rows + 1, rows.Count - 1});
}

QString TGClass_GraphicQVConfig::GetUserClassName() { return ResStr(3512); }

// A child 2 of another class also reads as null, which is how ThumbNeeded notices that it has to
// be replaced.
TGClass_Picture* TGClass_GraphicQVConfig::GetThumb() const { return QuarloDynCast<TGClass_Picture>(GetChildObject(2)); }

TGClass_Picture* TGClass_GraphicQVConfig::ThumbNeeded() {
  if (TGClass_Picture* thumb = GetThumb()) return thumb;
  // Child 2 of another class (one that could not be read as a picture) gives way.
  if (GetObject(2)) FreeObject(2);
  InitQuarloClass(TGClass_Picture::StaticClass(), 2);
  TGClass_Picture* thumb = GetThumb();
  // The new child is moved to directly behind child 1, or to the front if there is no child 1.
  // With child 1 at index 0 and the thumbnail made at index 3, it moves to index 1.
  const int at = IndexOf(thumb);
  const int after = GetObject(1) ? IndexOf(GetObject(1)) + 1 : 0;
  if (at > after) MoveItem(at, after);
  return thumb;
}

QString TGClass_GraphicQVConfig::GetCommentParam(const QString& AParamName) const {
  TStringList lines;
  lines.SetText(Comments());
  return lines.Values(AParamName);
}
