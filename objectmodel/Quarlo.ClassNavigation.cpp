// Navigation in the object tree: lookups below and above an object, structure moves and
// copies, validity, option bits and the names under which classes are stored.
#include "objectmodel/Quarlo.ClassNavigation.h"

#include <QUuid>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"

namespace {

// Both classes are looked up by number, so their headers are not needed here.
constexpr int kClassIdGraphicElementar = 110;
constexpr int kClassIdSectionScene = 221;

// The built class registered under the id; nullptr for an id outside 16 bits, one that is
// not registered, or one whose class is not built.
TG_QuarloClass RegisteredClass(int QuarloClassGUID) {
  // The check has to come before the cast: 65646 would otherwise wrap to 110 and find an unrelated
  // class.
  if (QuarloClassGUID < 0 || QuarloClassGUID > 0xFFFF) return nullptr;
  return QuarloClassRegistry().GetQuarloClass(quint16(QuarloClassGUID));
}

// Target is among the items of root, at any depth.
bool OwnsBelow(const TG_Quarlo* root, const TG_Quarlo* target) {
  // Root itself does not count as being below itself. Items that are not TG_Quarlo objects have no
  // items to search and are passed over.
  for (const TG_Object* item : root->Items()) {
    const TG_Quarlo* q = item->AsQuarlo();
    if (q && (q == target || OwnsBelow(q, target))) return true;
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Below the object

bool TG_Quarlo::IsClassType(int QuarloClassGUID) const {
  TG_QuarloClass cls = RegisteredClass(QuarloClassGUID);
  // An identifier without a built class answers false, the same as a class the object does not
  // descend from.
  return cls && InheritsFrom(cls);
}

// The object itself wins over everything below it. Otherwise all items are searched depth first
// and a later hit replaces an earlier one: with items A, B and C, of which A and C match, the
// result is C. A matching object is returned without looking at its own items.
TG_Quarlo* TG_Quarlo::FindClass(TG_QuarloClass QuarloClass) {
  if (!QuarloClass) return nullptr;
  if (InheritsFrom(QuarloClass)) return this;
  TG_Quarlo* result = nullptr;
  for (TG_Object* item : FItems)
    if (TG_Quarlo* q = item->AsQuarlo())
      if (TG_Quarlo* hit = q->FindClass(QuarloClass)) result = hit;
  return result;
}

TG_Quarlo* TG_Quarlo::FindClass(int QuarloClassGUID) {
  return FindClass(RegisteredClass(QuarloClassGUID));
}

// Looks at the direct items only and stops at the first match, so with matching items A and C it
// returns A, where FindClass would return C.
TG_Quarlo* TG_Quarlo::FindChildClass(TG_QuarloClass QuarloClass) const {
  if (!QuarloClass) return nullptr;
  for (TG_Object* item : FItems)
    if (TG_Quarlo* q = item->AsQuarlo(); q && q->InheritsFrom(QuarloClass)) return q;
  return nullptr;
}

TG_Quarlo* TG_Quarlo::FindChildClass(int QuarloClassGUID) const {
  return FindChildClass(RegisteredClass(QuarloClassGUID));
}

// A direct item that matches ends the search of this level at once, even when an earlier sibling's
// subtree has already given a hit. Without a direct match, the hit from the last matching subtree
// is returned. The object itself is not compared.
TG_Quarlo* TG_Quarlo::FindChildClassByStringMatch(TG_QuarloClass QuarloClass, const QString& AMatch,
                                                  TMatchTrigger AMatchTrigger, bool Recurse) {
  if (!QuarloClass) return nullptr;
  TG_Quarlo* result = nullptr;
  for (TG_Object* item : FItems) {
    TG_Quarlo* child = item->AsQuarlo();
    if (!child) continue;
    const QString text = AMatchTrigger == match_byGUID ? child->GetGUID() : child->GetUserClassName();
    if (child->InheritsFrom(QuarloClass) && SameText(text, AMatch)) {
      // The rest of this level is skipped; the levels above go on searching.
      return child;
    }
    if (Recurse)
      if (TG_Quarlo* hit = child->FindChildClassByStringMatch(QuarloClass, AMatch, AMatchTrigger, true))
        result = hit;
  }
  return result;
}

TG_Quarlo* TG_Quarlo::FindChildClassByUserClassName(TG_QuarloClass QuarloClass, const QString& AName,
                                                    bool Recurse) {
  return FindChildClassByStringMatch(QuarloClass, AName, match_byName, Recurse);
}

TG_Quarlo* TG_Quarlo::FindChildClassByGUIDProperty(TG_QuarloClass QuarloClass, const QString& AGUID,
                                                   bool Recurse) {
  return FindChildClassByStringMatch(QuarloClass, AGUID, match_byGUID, Recurse);
}

// ---------------------------------------------------------------------------------------
// The owner chain

TG_Quarlo* TG_Quarlo::GetParentClass(TG_QuarloClass QuarloClass) const {
  if (!QuarloClass) return nullptr;
  // The walk begins at the owner, so the nearest matching owner is returned and never the object
  // itself.
  for (TG_Quarlo* owner = ParentQuarlo; owner; owner = owner->ParentQuarlo)
    if (owner->InheritsFrom(QuarloClass)) return owner;
  return nullptr;
}

TG_Quarlo* TG_Quarlo::GetParentClass(int QuarloClassGUID) const {
  return GetParentClass(RegisteredClass(QuarloClassGUID));
}

bool TG_Quarlo::GetParentClass(int QuarloClassGUID, TG_Quarlo*& AParentClass) const {
  // The output is overwritten in either case; without a match the caller's pointer becomes
  // nullptr.
  AParentClass = GetParentClass(QuarloClassGUID);
  return AParentClass != nullptr;
}

bool TG_Quarlo::HasAsDirectParent(int QuarloClassGUID) const {
  TG_QuarloClass cls = RegisteredClass(QuarloClassGUID);
  return cls && ParentQuarlo && ParentQuarlo->InheritsFrom(cls);
}

bool TG_Quarlo::HasClassAsParent(const TG_Quarlo* AParent) const {
  if (!AParent) return false;
  // Compares object identity, not class. An object is not its own parent.
  for (const TG_Quarlo* owner = ParentQuarlo; owner; owner = owner->ParentQuarlo)
    if (owner == AParent) return true;
  return false;
}

TG_Quarlo* TG_Quarlo::GetParentClassSelf(TG_QuarloClass QuarloClass) {
  // A null class falls through to GetParentClass, which answers nullptr for it.
  if (QuarloClass && InheritsFrom(QuarloClass)) return this;
  return GetParentClass(QuarloClass);
}

TG_Quarlo* TG_Quarlo::FindParentClassChild(TG_QuarloClass QuarloClass) const {
  if (!QuarloClass) return nullptr;
  // FindClass tests each owner itself and then its whole subtree, including the branch this object
  // hangs in. The result can therefore be an owner, a relative in another branch, or this object
  // itself. The nearest owner with a hit ends the walk.
  for (TG_Quarlo* owner = ParentQuarlo; owner; owner = owner->ParentQuarlo)
    if (TG_Quarlo* hit = owner->FindClass(QuarloClass)) return hit;
  return nullptr;
}

TG_Quarlo* TG_Quarlo::FindParentClassChild(int QuarloClassGUID) const {
  return FindParentClassChild(RegisteredClass(QuarloClassGUID));
}

void TG_Quarlo::RaiseInterfaceNotSupported(const char* IID) {
  // The registry form of a GUID: in braces, upper-case hexadecimal digits.
  const QString guid = QUuid::fromString(QLatin1StringView(IID)).toString(QUuid::WithBraces).toUpper();
  // A text that is no GUID parses to the null identifier, so the message then shows only zeros.
  throw EQuarloError::CreateStr(QStringLiteral("iError: ") + guid);
}

TG_Quarlo* TG_Quarlo::GetParentGraphicElementar() const {
  // An element anywhere up the chain is preferred, even when a scene is the nearer owner. Only
  // without one does the scene's frame info handler take its place.
  if (TG_Quarlo* element = GetParentClass(kClassIdGraphicElementar)) return element;
  if (TG_Quarlo* scene = GetParentClass(kClassIdSectionScene)) return scene->GetFrameInfoHandler();
  return nullptr;
}

// ---------------------------------------------------------------------------------------
// Structure and copies

void TG_Quarlo::MoveStructureTo(TG_Quarlo* Destination) {
  // Moving to itself must stop here: the loop would append to the list it is walking, and the
  // final clear would drop every item.
  if (!Destination || Destination == this) return;
  // The destination would end up among its own items.
  if (OwnsBelow(this, Destination)) RaiseInternalError("MoveStructureIntoOwnItem");
  // The items go behind those the destination already has, in their present order, and their owner
  // pointer follows, so that walks up the owner chain start from the new place. Their numbers are
  // not changed.
  for (TG_Object* item : FItems) {
    Destination->FItems.append(item);
    if (TG_Quarlo* q = item->AsQuarlo()) q->ParentQuarlo = Destination;
  }
  // Drops only the pointers; the objects now belong to the destination. Left in place, they would
  // be listed under two owners.
  FItems.clear();
}

TQuarloPtr<TG_Quarlo> TG_Quarlo::CreateRootClassCopy() {
  // ClassType is the class of the actual object, so a derived object is copied as its own class.
  // The copy has no owner, and InitRuntime runs before the values are assigned.
  TQuarloPtr<TG_Quarlo> copy = ClassType()->CreateForAssign(nullptr);
  copy->InitRuntime();
  copy->AssignClass(this);
  return copy;
}

TQuarloPtr<TG_Quarlo> TG_Quarlo::CreateCopy() {
  TQuarloPtr<TG_Quarlo> copy = CreateRootClassCopy();
  // Only the upward pointer is set, so the copy can look up its owners. It is not among the
  // owner's items and belongs to the caller's pointer.
  copy->ParentQuarlo = ParentQuarlo;
  return copy;
}

// ---------------------------------------------------------------------------------------
// Validity and options

bool TG_Quarlo::GetItemOption(int APropId, int AOption) const {
  // A bit outside the 32 of an integer value is never set.
  if (AOption < 0 || AOption > 31) return false;
  const quint32 bits = GetPVVariant(APropId).AsUInt32();
  // With the value 8, option 3 is set and option 2 is not.
  return (bits >> AOption) & 1u;
}

void TG_Quarlo::SetItemOption(int APropId, int AOption, bool Value) {
  // Shifting a 32-bit value by 32 or more is undefined, so such options are ignored.
  if (AOption < 0 || AOption > 31) return;
  quint32 bits = GetPVVariant(APropId).AsUInt32();
  const quint32 mask = 1u << AOption;
  // Starting from 5 (binary 101), setting option 1 gives 7 and clearing option 0 gives 4; the
  // other bits are kept.
  bits = Value ? (bits | mask) : (bits & ~mask);
  // Stored as a signed number: option 31 makes it negative, but the same 32 bits are read back.
  SetPropertyValue(APropId, TVariant(qint32(bits)));
}

QString TG_Quarlo::UserClassNameWithDesc(int ADescIdent) {
  const TVariant value = GetPVVariant(ADescIdent);
  // A numeric property is written in digits, so the value 12 ends the name with " [12]".
  const QString desc = value.IsString() ? value.AsString() : QString::number(value.AsInt64());
  return GetUserClassName() + QStringLiteral(" [") + desc + QStringLiteral("]");
}

void TG_Quarlo::GetTextOrResource(QString& Dest, const QString& Source, int ResourceID) {
  Dest = Source;
  if (Dest.isEmpty()) Dest = BaseResStr(ResourceID);
}

// ---------------------------------------------------------------------------------------
// Names in files

QString TG_Quarlo::GetStoredClassName() const {
  const QString name = ClassName();
  // Translates from the present name to the older one that files carry. A class without a row is
  // stored under its own name.
  for (const auto& row : TQuarloClassNamesTranslate)
    if (SameText(name, QString::fromLatin1(row.NewName))) return QString::fromLatin1(row.OldName);
  return name;
}
