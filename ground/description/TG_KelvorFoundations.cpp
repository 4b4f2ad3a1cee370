/*
 * Implements a foundation's life cycle, its input values, its XML output and its spudcan preview.
 * Much depends on whether the foundation is a generator, with editable inputs and analyses to run,
 * or a result with fixed values. Most methods look up the foundation type by GUID in the module
 * configuration and do less, or nothing, when it is not found. PrepareProperties derives the
 * needed inputs from the chosen analysis norms, so type, analyses and generator mark have to be in
 * place before it runs. Creation and loading both follow that order.
 */
#include "ground/description/TG_KelvorFoundations.h"

#include <QPainter>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>

#include "base/Quarlo.Text.h"
#include "graphics/primitives/World.h"
#include "ground/description/TG_KelvorConfig.h"
#include "ground/description/TG_KelvorGroundMass.h"
#include "ground/description/TG_KelvorLocation.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ClassPreviewOptions.h"
#include "objectmodel/TG_StringResources.h"

namespace {

constexpr quint16 QX_Untitled = 1042;
constexpr quint16 QX_PreDefinedFoundations = 4354;

// Reference lists unique by GUID and of every occurrence (see the ground mass).
struct TFoundationRefs {
  TQuarloPtr<TGClass_InputPropertyRefs> Unique = TGClass_InputPropertyRefs::CreateRoot();
  TQuarloPtr<TGClass_InputPropertyRefs> All = TGClass_InputPropertyRefs::CreateRoot();
  // Adding references A, B and then A, C gives Unique = A, B, C and All = A, B, A, C. Unique keeps
  // the first occurrence of each GUID. Both lists hold copies, so the norm's own references stay
  // unchanged.
  void Add(const TGClass_InputPropertyRefs* ARefs) {
    for (TGClass_InputPropertyRef* ref : ItemsOf<TGClass_InputPropertyRef>(ARefs)) {
      bool present = false;
      for (TGClass_InputPropertyRef* u : ItemsOf<TGClass_InputPropertyRef>(Unique.get()))
        present = present || u->GUID() == ref->GUID();
      if (!present) Unique->AddClassCopyToCollection(ref);
      All->AddClassCopyToCollection(ref);
    }
  }
};

// A value's real number when the list has it; false otherwise or when it is no number.
bool RealOf(const TGClass_InputPropertiesValues* AValues, const QString& AGUID, double& AValue) {
  TGClass_InputPropertyValue* v = AValues ? AValues->GetPropertyValueByGUID(AGUID) : nullptr;
  if (!v) return false;
  // AValue is overwritten even when the number is not finite and the result is false. A caller
  // that goes on after false must set its own fallback.
  AValue = v->GetRealValue();
  return std::isfinite(AValue);
}

}  // namespace

void TGClass_KelvorO_Foundation::InitProperties() {
  const TG_QuarloLoaded* loaded = LoadedQuarlo();
  // Child 8 is the KelvorO_Analyses row. The flag is true for a new foundation as well as for a
  // loaded one without that row; PrepareOldSpudcans relies on it.
  AnalysesAdded = !(loaded && loaded->GetChildObject(8));
  TG_Quarlo::InitProperties();
  InitDeclaredProperties();
}

// A generator without a name shows the untitled text. A result shows its tree name and falls back
// to Name when that is empty.
QString TGClass_KelvorO_Foundation::GetUserClassName() {
  QString text;
  if (IsGenerator())
    text = Name().isEmpty() ? ResStr(QX_Untitled) : Name();
  else
    text = TreeName();
  return text.isEmpty() ? Name() : text;
}

// A predefined foundation below a foundation type counts as a generator although it has no
// location object; elsewhere the location decides.
bool TGClass_KelvorO_Foundation::IsGenerator() const {
  if (ParentAs<TGClass_Kelvor_FoundationType>(this)) return true;
  return KelvorLocationIsGenerator(this);
}

TGClass_Kelvor_FoundationType* TGClass_KelvorO_Foundation::GetFoundationType() const {
  TGClass_Kelvor_Config* config = KelvorConfigFor(this);
  TGClass_Kelvor_FoundationClasses* classes = config ? config->GetKelvor_FoundationClasses() : nullptr;
  // Null without a configuration, without foundation classes or for an unknown GUID, so callers
  // test the result.
  return classes ? classes->FoundFoundationType(FoundationTypeGUID()) : nullptr;
}

void TGClass_KelvorO_Foundation::PrepareProperties() {
  TGClass_Kelvor_Config* config = KelvorConfigFor(this);
  TGClass_InputProperties* inputs = config ? config->GetInputProperties() : nullptr;
  const QList<TGClass_InputPropertiesValues*> sections =
      SubInputPropertyValues() ? SubInputPropertyValues()->Sections() : QList<TGClass_InputPropertiesValues*>();
  // Result values are prepared from the parameter catalogue alone; norms and foundation type play
  // no part, so this works for an unknown type too.
  if (!IsGenerator()) {
    InputPropertiesValues()->PrepareKelvorResultValues(inputs);
    for (TGClass_InputPropertiesValues* s : sections) s->PrepareKelvorResultValues(inputs);
    return;
  }
  TGClass_Kelvor_FoundationType* type = GetFoundationType();
  if (!type) return;
  TFoundationRefs own, section;
  // Collects the references of each norm entry made for this foundation type. Several norms may
  // ask for the same property, which is why the lists are merged by GUID before the values are
  // prepared.
  for (TGClass_Kelvor_Analyse_Norm* norm : KelvorO_Analyses()->GetNormConfigs()) {
    if (!norm->Foundations()) continue;
    for (TGClass_Kelvor_Analyse_FD_Type* entry : norm->Foundations()->Entries())
      if (entry->FoundationTypeGUID() == type->GUID()) {
        own.Add(entry->FoundationPropertyRefs());
        section.Add(entry->FoundationSectionPropertyRefs());
      }
  }
  // Receives the full list too, because Unique no longer shows how further norms refer to the same
  // property.
  own.Unique->CalculateAutomaticType(own.All.get());
  InputPropertiesValues()->PrepareFromConfig(inputs, own.Unique.get(), UnitSystemGUID(), tipvpo_UnvisibleNotUsed);
  if (!type->HasSections()) return;
  section.Unique->CalculateAutomaticType(section.All.get());
  for (TGClass_InputPropertiesValues* s : sections)
    s->PrepareFromConfig(inputs, section.Unique.get(), UnitSystemGUID(), tipvpo_UnvisibleNotUsed);
}

void TGClass_KelvorO_Foundation::GObjectClassData_AfterCreate(bool CreateCopy) {
  TGClass_Kelvor_Config* config = KelvorConfigFor(this);
  IKelvorLocationObject* location = KelvorLocationOf(this);
  if (!CreateCopy)
    if (TGClass_KelvorO_Foundation* pattern = config ? config->FoundationTemplate() : nullptr) {
      // Takes over the template's content, including the foundation type that PrepareProperties
      // needs. A copy skips this, since it already has its own content.
      AssignClass(pattern);
      if (location) location->SetKelvorGeneralData(QStringLiteral("LONGNAME"), pattern->Name());
      if (pattern->IsConfigCustom()) SetUnitSystemGUID(config->DefaultUnitSystemGUID);
    }
  // Gives the object a fresh GUID. It has to follow AssignClass, so that the GUID is new whatever
  // the template carried, and precede the OBJECTGUID field, which would otherwise store the
  // earlier one.
  AfterAddCollectionItem();
  if (location) {
    location->SetKelvorGeneralData(QStringLiteral("OBJECTGUID"), GUID());
    location->SetKelvorGeneralData(KelvorObjectOptField, QStringLiteral("1"));
  }
  // Prepared once the object is marked a generator, so that the values are editable.
  if (!CreateCopy) PrepareProperties();
}

void TGClass_KelvorO_Foundation::GObjectClassData_AfterLoad() {
  if (IKelvorLocationObject* location = KelvorLocationOf(this)) {
    const QString name = GetUserClassName();
    location->SetKelvorGeneralData(QStringLiteral("LONGNAME"), name);
    location->SetKelvorGeneralData(QStringLiteral("SHORTNAME"), name);
  }
  // The analysis added here supplies norms that PrepareProperties reads, so the old spudcans come
  // first.
  PrepareOldSpudcans();
  PrepareProperties();
}

void TGClass_KelvorO_Foundation::GObjectClassData_SetVersion() {
  TGClass_Kelvor_Config* config = KelvorConfigFor(this);
  SetConfigVersion(config ? config->ConfigFileVersion() : QString());
}

void TGClass_KelvorO_Foundation::PrepareOldSpudcans() {
  // Only a spudcan whose data had no analyses row gains the analysis. A stored row leaves the
  // foundation as it is, even when the list in it is empty.
  if (FoundationTypeGUID() != KelvorSpudcanTypeGUID || !AnalysesAdded) return;
  // Once: a second call finds the analysis in place.
  AnalysesAdded = false;
  auto* analyse = AddItemOf<TGClass_KelvorO_Analyse>(KelvorO_Analyses());
  analyse->SetGUID(KelvorSpudcanTypeGUID);
  analyse->PrepareModelNorms(true);
}

void TGClass_KelvorO_Foundation::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_KelvorO_Foundation::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  SetGUID(NewGuidText());
  // A predefined foundation takes its type from the parent and can be prepared at once. Elsewhere
  // the type may not be settled yet, so preparing is left to the caller, as in
  // GObjectClassData_AfterCreate.
  if (auto* type = ParentAs<TGClass_Kelvor_FoundationType>(this)) {
    SetFoundationTypeGUID(type->GUID());
    PrepareProperties();
  }
}

// Analyses appear for generators only, sections only when the type has them. A result of a type
// without sections therefore has no child nodes.
QList<TG_Quarlo*> TGClass_KelvorO_Foundation::TreeChildren() const {
  QList<TG_Quarlo*> out;
  if (IsGenerator()) out << KelvorO_Analyses();
  TGClass_Kelvor_FoundationType* type = GetFoundationType();
  if (type && type->HasSections()) out << SubInputPropertyValues();
  return out;
}

void TGClass_KelvorO_Foundation::TreeViewUI_CreateChildNodes() {
  for (TG_Quarlo* child : TreeChildren()) TreeViewUI_AddChildClass(child);
}

void TGClass_KelvorO_Foundation::AfterInitEditor() {
  TG_Quarlo::AfterInitEditor();
  TreeViewUI_ExpandNode(false);
}

QString TGClass_KelvorO_Foundation::ClassBaseEditTitle() {
  TGClass_Kelvor_FoundationType* type = GetFoundationType();
  return type ? type->Name() : QString();
}

void TGClass_KelvorO_Foundation::RefreshFieldContentOnSVObject() {
  IKelvorLocationObject* location = KelvorLocationOf(this);
  if (!location) return;
  const QString name = GetUserClassName();
  location->SetKelvorGeneralData(QStringLiteral("LONGNAME"), name);
  location->SetKelvorGeneralData(QStringLiteral("SHORTNAME"), name);
  location->SetKelvorGeneralData(QStringLiteral("RESOBJNAME"), TreeName());
}

void TGClass_KelvorO_Foundation::SetupUnitSystem() {
  InputPropertiesValues()->SetupUnitSystem(UnitSystemGUID());
  for (TGClass_InputPropertiesValues* s : SubInputPropertyValues()->Sections()) s->SetupUnitSystem(UnitSystemGUID());
}

// Converts the own values and those of the sections to the given system. UnitSystemGUID is not
// changed here.
void TGClass_KelvorO_Foundation::UNITS_GRAPHIC_UnitSystemConvert(const QString& AUnitSystem) {
  InputPropertiesValues()->UNITS_GRAPHIC_UnitSystemConvert(AUnitSystem);
  for (TGClass_InputPropertiesValues* s : SubInputPropertyValues()->Sections())
    s->UNITS_GRAPHIC_UnitSystemConvert(AUnitSystem);
}

int TGClass_KelvorO_Foundation::GetVariationCount() const {
  int count = InputPropertiesValues()->GetVariationCount();
  TGClass_Kelvor_FoundationType* type = GetFoundationType();
  // Each own variation is combined with each section variation: 3 own and 4 of the sections give
  // 12.
  if (type && type->HasSections()) count *= SubInputPropertyValues()->GetVariationCount();
  return count;
}

QString TGClass_KelvorO_Foundation::SectionElementName(bool WriteAnalysisResult) const {
  TGClass_Kelvor_FoundationType* type = GetFoundationType();
  QString name = type ? type->SectionsName() : QString();
  // A sections name "Leg Section Generator" becomes "LegSectionGenerator", and "LegSection" for an
  // analysis result. Only plain spaces are removed; KelvorXML checks what remains as an element
  // name.
  name.remove(u' ');
  if (WriteAnalysisResult) name.remove(QStringLiteral("Generator"), Qt::CaseSensitive);
  return name;
}

void TGClass_KelvorO_Foundation::KelvorXML(QXmlStreamWriter& Writer, bool UseActionInAnalysisName,
                                           bool WriteAnalysisResult) const {
  TGClass_Kelvor_FoundationType* type = GetFoundationType();
  if (!type) return;
  // Checked before the first element, so that a refused name leaves nothing half written.
  const QString sectionElement = SectionElementName(WriteAnalysisResult);
  if (type->HasSections()) CheckKelvorXMLElementName(sectionElement);
  WriteKelvorObjectElementStart(Writer, QStringLiteral("Action"), WriteAnalysisResult, UseActionInAnalysisName,
                                VariationName(), TreeName(), FullName(), Name(), GUID());
  // The foundation type is written as an enum parameter ahead of the input values: the name
  // attribute comes from the type's parameter name, the value from its XML name.
  Writer.writeStartElement(QStringLiteral("parameter"));
  Writer.writeAttribute(QStringLiteral("guid"), type->GUID());
  Writer.writeAttribute(QStringLiteral("name"), type->XMLParameterName());
  Writer.writeAttribute(QStringLiteral("type"), QStringLiteral("enum"));
  Writer.writeAttribute(QStringLiteral("value"), type->XMLName());
  Writer.writeEndElement();
  InputPropertiesValues()->KelvorXML(Writer);
  if (type->HasSections())
    for (TGClass_InputPropertiesValues* s : SubInputPropertyValues()->Sections()) {
      Writer.writeStartElement(sectionElement);
      s->KelvorXML(Writer);
      Writer.writeEndElement();
    }
  // Closes the element opened by WriteKelvorObjectElementStart.
  Writer.writeEndElement();
}

void TGClass_KelvorO_Foundation::DrawClassEditPreview(QPainter* DrawDC, const QRect& DestinationRectangle,
                                                      const TTG_ClassPreviewOptions& ClassPreviewOptions) {
  if (!DrawDC) return;
  TPainterDC dc(*DrawDC);
  DrawSpudcanPreview(dc, DestinationRectangle, ClassPreviewOptions.Contains(tgcpro_EditPreview));
}

// Draws in world units: x runs to the right, depth downwards from 0 at the top edge. The total
// size is measured first, because the scale has to be known before the first line is drawn.
void TGClass_KelvorO_Foundation::DrawSpudcanPreview(TDeviceContext& DC, const QRect& DestinationRectangle,
                                                    bool WithFootprint) {
  TGClass_Kelvor_FoundationType* type = GetFoundationType();
  if (!type || type->DrawType() != kelvfddt_spudcan) return;
  const QList<TGClass_InputPropertiesValues*> sections = SubInputPropertyValues()->Sections();
  // 1: diameter and height of the whole profile.
  double D = 0, H = 0;
  for (TGClass_InputPropertiesValues* s : sections) {
    double d = 0, h = 0;
    // A section without a usable diameter adds no height either. A usable diameter without a
    // height still counts towards the width.
    if (!RealOf(s, KelvorSectionDiameterGUID, d)) continue;
    D = std::max(D, d);
    if (RealOf(s, KelvorSectionHeightGUID, h)) H += h;
  }
  // Without a positive diameter a width of 3 keeps the world system from collapsing to zero width.
  if (D <= 0) D = 3;
  // With D = 10 the side margin m is 2, the top edge is c = 3.33 wide, and the axis x0 lies at 5 +
  // 2 = 7.
  const double m = D / 5, c = D / 3;
  // The upper part takes the depths 0 to 1, so the sections begin at depth 1.
  H += 1;
  const double x0 = D / 2 + m;
  // 2: the footprint's room below the tip.
  double f = 0, e = 0, fd = 0;
  QString shape;
  if (WithFootprint) {
    TGClass_InputPropertyValue* shapeValue = InputPropertiesValues()->GetPropertyValueByGUID(KelvorFootprintShapeGUID);
    shape = shapeValue ? shapeValue->InputValue() : QStringLiteral("unknown");
    double r = 1;
    // RealOf may leave an unusable number in r, and zero would break the division below; both
    // cases fall back to 1.
    if (!shapeValue || !RealOf(InputPropertiesValues(), KelvorFootprintRatioGUID, r) || r == 0) r = 1;
    if (SameText(shape, QStringLiteral("Circular")) || SameText(shape, QStringLiteral("Square")))
      fd = D;
    else if (SameText(shape, QStringLiteral("Triangular")) || SameText(shape, QStringLiteral("Rectangular")))
      fd = D / r;
    // A gap of a tenth of the diameter and a field one diameter deep are reserved whatever the
    // shape. An unknown shape keeps this room but draws nothing in it.
    f = D / 10;
    e = D;
  }
  // 3: depth grows downwards from the top edge; the world system takes its lower corner
  // first.
  const QRect& R = DestinationRectangle;
  // The lower edge is top plus height, because QRect::bottom() would give one pixel less.
  const TWO_System w(0, H + f + e, D + 2 * m, 0, R.left(), R.top() + R.height(), R.left() + R.width(), R.top(), true,
                     Center);
  // 4: the upper part.
  w.Line(DC, m + c, 0, D + m - c, 0);
  w.Line(DC, m + c, 0, m, 0.7);
  w.Line(DC, m, 0.7, m, 1);
  w.Line(DC, D + m - c, 0, D + m, 0.7);
  w.Line(DC, D + m, 0.7, D + m, 1);
  w.Line(DC, 0, 1, D + 2 * m, 1);
  // 5: the profile from the tip upwards.
  double y = H, half = 0;
  for (TGClass_InputPropertiesValues* s : sections) {
    const QList<TGClass_InputPropertyValue*> values = s->Values();
    if (values.size() < 2) continue;
    // Diameter and height are taken by position here, but by GUID when the size is measured. The
    // profile ends at depth 1 only if both ways find the same values.
    const double d = values.at(0)->GetRealValue(), h = values.at(1)->GetRealValue();
    // A skipped section leaves y and half unchanged, so the next one joins the last drawn end
    // without a gap.
    if (!std::isfinite(d) || !std::isfinite(h)) continue;
    w.Line(DC, x0 - half, y, x0 - d / 2, y - h);
    w.Line(DC, x0 + half, y, x0 + d / 2, y - h);
    half = d / 2;
    y -= h;
  }
  if (!WithFootprint) return;
  // 6: the footprint below the tip.
  const double top = H + f;
  if (SameText(shape, QStringLiteral("Circular"))) {
    w.Circle(DC, x0, top + D / 2, D / 2);
  } else if (SameText(shape, QStringLiteral("Square"))) {
    w.Rectangle(DC, x0 - D / 2, top, x0 + D / 2, top + D);
  } else if (SameText(shape, QStringLiteral("Rectangular"))) {
    // For D = 10 and a ratio of 2, fd is 5: the rectangle is 10 wide and 5 deep.
    w.Rectangle(DC, x0 - D / 2, top, x0 + D / 2, top + fd);
  } else if (SameText(shape, QStringLiteral("Triangular"))) {
    // A right-angled triangle: the upright side on the left, the base at depth top + fd, then the
    // slope back to the start.
    w.Line(DC, x0 - D / 2, top, x0 - D / 2, top + fd);
    w.Line(DC, x0 - D / 2, top + fd, x0 + D / 2, top + fd);
    w.Line(DC, x0 + D / 2, top + fd, x0 - D / 2, top);
  }
}

// --- predefined foundations ---------------------------------------------------------------

QString TGClass_KelvorO_Foundations::GetUserClassName() { return ResStr(QX_PreDefinedFoundations); }

void TGClass_KelvorO_Foundations::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_KelvorO_Foundations::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  // The base class fills the options first, so that the values below replace its own.
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.CheckUniqueProperty = 2;
}

QList<TGClass_KelvorO_Foundation*> TGClass_KelvorO_Foundations::Foundations() const {
  return ItemsOf<TGClass_KelvorO_Foundation>(this).ToList();
}
