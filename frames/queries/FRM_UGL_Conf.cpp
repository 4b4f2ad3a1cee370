#include "frames/queries/FRM_UGL_Conf.h"

#include <QFileInfo>
#include <QValidator>
#include <cmath>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/StringList.h"
#include "config/TG_TranslationTypes.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "frames/queries/FRM_ObjectTypeSystem.h"
#include "ground/description/TG_UGL_Conf.h"
#include "ground/description/TG_UGL_ConfItems.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "objecttypes/Quarlo.ObjectTypeFiles.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_Name = 2051;
constexpr quint16 QX_Dictionary = 5832;
constexpr quint16 QX_Interbedding = 5833;
constexpr quint16 QX_UnitSymbol = 2073;
constexpr quint16 QX_Create = 1722;
constexpr quint16 QX_DictionaryLanguage = 10013;
constexpr quint16 QX_Separators = 1791;
constexpr quint16 QX_Visible = 5938;
constexpr quint16 QX_RequiredProperty = 5877;
constexpr quint16 QX_MainLayer = 2659;
constexpr quint16 QX_SubLayer = 2660;
constexpr quint16 QX_Code = 1778;
constexpr quint16 QX_TextMacro = 1142;
constexpr quint16 QX_Translations = 1880;
constexpr quint16 QX_ReplaceFile = 2996;
constexpr quint16 QX_Confirmation = 1732;
constexpr quint16 QX_FileCreated = 5854;
constexpr quint16 QX_Information = 5855;
constexpr quint16 QX_BadDescriptor = 4169;
constexpr quint16 QX_Error = 2787;

// Letters typed into the edit become capitals.
class TUpperCaseValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& AInput, int&) const override {
    AInput = AInput.toUpper();
    return Acceptable;
  }
};

void UpperCase(QLineEdit* AEdit) { AEdit->setValidator(new TUpperCaseValidator(AEdit)); }

QString TrimRight(const QString& AText) {
  qsizetype n = AText.size();
  while (n > 0 && AText[n - 1].isSpace()) --n;
  return AText.left(n);
}

QString WithUnit(quint16 AWhat) {
  return ResStrColon(QX_Dictionary) + QStringLiteral(" (") + ResStr(AWhat) + u')';
}

QString LayerCaption(quint16 AWhat, quint16 ALayer) { return ResStr(AWhat) + QStringLiteral(" (") + ResStr(ALayer) + u')'; }

QString UIText(TGClass_LocalizeStrings* AStrings) { return AStrings ? AStrings->GetString(UserLanguage) : QString(); }
}  // namespace

QString UGLDictionaryFileName(const QString& ADescriptor) {
  const QString descriptor = ADescriptor.trimmed().toUpper();
  if (!IsEightCharCode(descriptor)) throw EQuarloError::CreateRes(QX_BadDescriptor);
  return SystemLibraryFolder() + descriptor + QStringLiteral(".QSD");
}

bool UGLCreateDictionaryFile(int AKind, const QString& ADescriptor, const QString& AName, const QString& ADelimiters,
                             qint32 ALanguage, QPoint AMessagePos) {
  QString fileName;
  try {
    fileName = UGLDictionaryFileName(ADescriptor);
  } catch (const EQuarloError& e) {
    ShowMessageTextAt(e.Message(), ResStr(QX_Error), mtError, AMessagePos);
    return false;
  }
  if (QFileInfo::exists(fileName) &&
      AskMessageResFmt(QX_ReplaceFile, {fileName}, QX_Confirmation, MsgDlgButtons({mbYes, mbNo}), mbNo,
                       mtConfirmation) != mrYes)
    return false;
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (!registration) registration = CreateDictionaryRegistrationRoot();
  try {
    registration->UGL_CreateDictionary(AKind, fileName, ADescriptor.trimmed().toUpper(), AName, ADelimiters,
                                       quint16(ALanguage));
  } catch (const EQuarloError& e) {
    ShowMessageTextAt(e.Message(), ResStr(QX_Error), mtError, AMessagePos);
    return false;
  }
  ShowMessageResFmt(QX_FileCreated, {fileName}, QX_Information, mtInformation);
  return true;
}

// --- the base --------------------------------------------------------------------------------

TGFRM_UGL_ConfBase::TGFRM_UGL_ConfBase(QWidget* AOwner, const QString& AIDCaption, int AHeight)
    : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(420, AHeight);
  LBID = FrameLabel(FramePanel, QStringLiteral("LBID"), AIDCaption, 8, 11);
  EDGUID = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EDGUID"), 150, 8, 90, 22);
  EDGUID->SetSpinValueType(vtInteger);
  EDGUID->SetIncrement(1);
  EDGUID->SetMinValue(0);
  EDGUID->SetMaxValue(100);
  QuarloConnect(EDGUID, &TQuarloSpinEdit::UserChanged, this, [this] { EDGUIDChange(); });
}

void TGFRM_UGL_ConfBase::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  if (FPropQuarlo) EDGUID->SetValue(FPropQuarlo->GetPVVariant(kIDProperty).AsInt32());
}

void TGFRM_UGL_ConfBase::EDGUIDChange() {
  if (InSetup() || !FPropQuarlo) return;
  const double value = EDGUID->Value();
  const int id = std::isfinite(value) ? int(std::lround(qBound(0.0, value, 100.0))) : 0;
  FPropQuarlo->SetPropertyValue(kIDProperty, TVariant(qint32(id)));
  RefreshClassName();
}

void TGFRM_UGL_ConfBase::EditNameTranslations(TQuarloButtonEdit* AEdit, TGClass_LocalizeStrings* AStrings) {
  if (InSetup() || !AStrings) return;
  const QPoint corner = AEdit->mapToGlobal(QPoint(5, AEdit->height() + 5));
  if (EditLocalizeStrings(ResStr(QX_Translations), AStrings, corner)) RefreshClassName();
  SetupEdits();
}

// --- the standard ----------------------------------------------------------------------------

TGFRM_UGL_Conf_Standard::TGFRM_UGL_Conf_Standard(QWidget* AOwner)
    : TGFRM_UGL_ConfBase(AOwner, QStringLiteral("ID:"), 188) {
  LBName = FrameLabel(FramePanel, QStringLiteral("LBName"), ResStrColon(QX_Name), 8, 41);
  EDName = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDName"), 150, 38, 262, 22);
  LBDictIB = FrameLabel(FramePanel, QStringLiteral("LBDictIB"), WithUnit(QX_Interbedding), 8, 71);
  EDDictIB = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDDictIB"), 150, 90, 160, 22);
  EDDictIB->setMaxLength(8);
  UpperCase(EDDictIB);
  BTCreateIB = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("BTCreateIB"), 318, 89, 94, 24);
  BTCreateIB->setText(ResStr(QX_Create));
  LBDictUS = FrameLabel(FramePanel, QStringLiteral("LBDictUS"), WithUnit(QX_UnitSymbol), 8, 119);
  EDDictUS = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDDictUS"), 150, 138, 160, 22);
  EDDictUS->setMaxLength(8);
  UpperCase(EDDictUS);
  BTCreateUS = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("BTCreateUS"), 318, 137, 94, 24);
  BTCreateUS->setText(ResStr(QX_Create));
  lbl_DictLanguage = FrameLabel(FramePanel, QStringLiteral("lbl_DictLanguage"), ResStrColon(QX_DictionaryLanguage), 8, 167);
  ddl_Language = FrameControl<TQuarloCBDropDownList>(FramePanel, QStringLiteral("ddl_Language"), 8, 186, 404, 22);
  FramePanel->resize(FramePanel->width(), 216);
  resize(width(), 216);
  if (TGClass_TranslationTypes* types = TranslationTypesInstance()) {
    TStringList names;
    types->GetTypeNames(names);
    for (int i = 0; i < names.Count(); ++i) {
      auto* type = static_cast<TGClass_TranslationType*>(names.Objects(i));
      ddl_Language->addItem(names[i], type ? QVariant(int(type->TranslationID())) : QVariant());
    }
  }
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] { EDNameChange(); });
  QuarloConnect(EDDictIB, &QLineEdit::textChanged, this, [this] { EDDictIBChange(); });
  QuarloConnect(EDDictUS, &QLineEdit::textChanged, this, [this] { EDDictUSChange(); });
  QuarloConnect(ddl_Language, &QComboBox::activated, this, [this] { ddl_LanguageChange(); });
  QuarloConnect(BTCreateIB, &QPushButton::clicked, this, [this] { BTCreateIBClick(); });
  QuarloConnect(BTCreateUS, &QPushButton::clicked, this, [this] { BTCreateUSClick(); });
}

void TGFRM_UGL_Conf_Standard::SetupEdits() {
  TGFRM_UGL_ConfBase::SetupEdits();
  const TFrameSetup setup(FInSetup);
  auto* s = QuarloDynCast<TGClass_UGL_Conf_Standard>(FPropQuarlo);
  if (!s) return;
  EDName->setText(s->Name());
  EDDictIB->setText(s->InterbeddedDictionary());
  EDDictUS->setText(s->UnitSymbolDictionary());
  ddl_Language->setCurrentIndex(ddl_Language->findData(int(s->ClassLanguage())));
}

void TGFRM_UGL_Conf_Standard::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TGFRM_UGL_ConfBase::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDGUID->SetValue(1);
  EDName->setText(QStringLiteral("BS 5930"));
  EDDictIB->setText(QStringLiteral("BRSTINTB"));
}

void TGFRM_UGL_Conf_Standard::EDNameChange() {
  auto* s = QuarloDynCast<TGClass_UGL_Conf_Standard>(FPropQuarlo);
  if (InSetup() || !s) return;
  s->SetName(TrimRight(EDName->text()));
  RefreshClassName();
}

void TGFRM_UGL_Conf_Standard::EDDictIBChange() {
  auto* s = QuarloDynCast<TGClass_UGL_Conf_Standard>(FPropQuarlo);
  if (InSetup() || !s) return;
  s->SetInterbeddedDictionary(TrimRight(EDDictIB->text()));
}

void TGFRM_UGL_Conf_Standard::EDDictUSChange() {
  auto* s = QuarloDynCast<TGClass_UGL_Conf_Standard>(FPropQuarlo);
  if (InSetup() || !s) return;
  s->SetUnitSymbolDictionary(TrimRight(EDDictUS->text()));
}

void TGFRM_UGL_Conf_Standard::ddl_LanguageChange() {
  auto* s = QuarloDynCast<TGClass_UGL_Conf_Standard>(FPropQuarlo);
  if (InSetup() || !s) return;
  const QVariant id = ddl_Language->currentData();
  if (!id.isValid()) return;
  s->SetClassLanguage(id.toInt());
}

void TGFRM_UGL_Conf_Standard::CreateDictionary(const QString& ADescriptor) {
  auto* s = QuarloDynCast<TGClass_UGL_Conf_Standard>(FPropQuarlo);
  if (InSetup() || !s) return;
  UGLCreateDictionaryFile(1, ADescriptor, s->Name(), QString(), s->ClassLanguage(), GetCenterPos());
}

void TGFRM_UGL_Conf_Standard::BTCreateIBClick() {
  if (auto* s = QuarloDynCast<TGClass_UGL_Conf_Standard>(FPropQuarlo)) CreateDictionary(s->InterbeddedDictionary());
}

void TGFRM_UGL_Conf_Standard::BTCreateUSClick() {
  if (auto* s = QuarloDynCast<TGClass_UGL_Conf_Standard>(FPropQuarlo)) CreateDictionary(s->UnitSymbolDictionary());
}

// --- a property ------------------------------------------------------------------------------

TGFRM_UGL_Conf_Property::TGFRM_UGL_Conf_Property(QWidget* AOwner)
    : TGFRM_UGL_ConfBase(AOwner, QStringLiteral("GUID:"), 156) {
  LBName = FrameLabel(FramePanel, QStringLiteral("LBName"), ResStrColon(QX_Name), 8, 41);
  EDName = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EDName"), 150, 38, 262, 22);
  EDName->SetButtonGlyph(btglyph_3Dots);
  LB2 = FrameLabel(FramePanel, QStringLiteral("LB2"), ResStrColon(QX_Dictionary), 8, 71);
  EDDictionary = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDDictionary"), 150, 68, 160, 22);
  EDDictionary->setMaxLength(8);
  UpperCase(EDDictionary);
  BTCreate = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("BTCreate"), 318, 67, 94, 24);
  BTCreate->setText(ResStr(QX_Create));
  LBDelis = FrameLabel(FramePanel, QStringLiteral("LBDelis"), ResStrColon(QX_Separators), 8, 101);
  EDDelis = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDDelis"), 150, 98, 160, 22);
  EDDelis->setMaxLength(8);
  EDName->OnButtonClick = [this](QWidget*) { EDNameButtonClick(); };
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] { EDNameChange(); });
  QuarloConnect(EDDictionary, &QLineEdit::textChanged, this, [this] { EDDictionaryChange(); });
  QuarloConnect(EDDelis, &QLineEdit::textChanged, this, [this] { EDDelisChange(); });
  QuarloConnect(BTCreate, &QPushButton::clicked, this, [this] { BTCreateClick(); });
}

void TGFRM_UGL_Conf_Property::SetupEdits() {
  TGFRM_UGL_ConfBase::SetupEdits();
  const TFrameSetup setup(FInSetup);
  auto* p = QuarloDynCast<TGClass_UGL_Conf_Property>(FPropQuarlo);
  if (!p) return;
  EDName->setText(UIText(p->Name_LocalizeStrings()));
  EDDictionary->setText(p->Dictionary());
  EDDelis->setText(p->Delimiters());
}

void TGFRM_UGL_Conf_Property::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TGFRM_UGL_ConfBase::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDGUID->SetValue(1);
  EDName->setText(QStringLiteral("Principal Soil Type"));
  EDDictionary->setText(QStringLiteral("BRSTPSTY"));
  EDDelis->setText(QStringLiteral(",-()+"));
}

void TGFRM_UGL_Conf_Property::EDNameChange() {
  auto* p = QuarloDynCast<TGClass_UGL_Conf_Property>(FPropQuarlo);
  if (InSetup() || !p || !p->Name_LocalizeStrings()) return;
  p->Name_LocalizeStrings()->SetString(UserLanguage, EDName->text());
  RefreshClassName();
}

void TGFRM_UGL_Conf_Property::EDNameButtonClick() {
  if (auto* p = QuarloDynCast<TGClass_UGL_Conf_Property>(FPropQuarlo))
    EditNameTranslations(EDName, p->Name_LocalizeStrings());
}

void TGFRM_UGL_Conf_Property::EDDictionaryChange() {
  auto* p = QuarloDynCast<TGClass_UGL_Conf_Property>(FPropQuarlo);
  if (InSetup() || !p) return;
  p->SetDictionary(EDDictionary->text().trimmed());
}

void TGFRM_UGL_Conf_Property::EDDelisChange() {
  auto* p = QuarloDynCast<TGClass_UGL_Conf_Property>(FPropQuarlo);
  if (InSetup() || !p) return;
  p->SetDelimiters(EDDelis->text().trimmed());
}

void TGFRM_UGL_Conf_Property::BTCreateClick() {
  auto* p = QuarloDynCast<TGClass_UGL_Conf_Property>(FPropQuarlo);
  if (InSetup() || !p) return;
  auto* standard = ParentAs<TGClass_UGL_Conf_Standard>(p);
  if (!standard) return;
  UGLCreateDictionaryFile(2, p->Dictionary(), p->Name(), p->Delimiters(), standard->ClassLanguage(), GetCenterPos());
}

// --- a property link -------------------------------------------------------------------------

TGFRM_UGL_Conf_PropertyLink::TGFRM_UGL_Conf_PropertyLink(QWidget* AOwner)
    : TGFRM_UGL_ConfBase(AOwner, QStringLiteral("GUID:"), 142) {
  auto box = [&](const char* AName, int ATop, quint16 AWhat, quint16 ALayer, int AProperty) {
    auto* b = FrameControl<TQuarloCheckBox>(FramePanel, QLatin1String(AName), 8, ATop, 404, 20);
    b->setText(LayerCaption(AWhat, ALayer));
    b->setProperty("Tag", AProperty);
    QuarloConnect(b, &QCheckBox::clicked, this, [this, b, AProperty] { CheckClick(AProperty, b); });
    return b;
  };
  CBMainVis = box("CBMainVis", 40, QX_Visible, QX_MainLayer, 4);
  CBMainReq = box("CBMainReq", 64, QX_RequiredProperty, QX_MainLayer, 2);
  CBSubVis = box("CBSubVis", 88, QX_Visible, QX_SubLayer, 5);
  CBSubReq = box("CBSubReq", 112, QX_RequiredProperty, QX_SubLayer, 3);
}

void TGFRM_UGL_Conf_PropertyLink::SetupEdits() {
  TGFRM_UGL_ConfBase::SetupEdits();
  const TFrameSetup setup(FInSetup);
  auto* l = QuarloDynCast<TGClass_UGL_Conf_PropertyLink>(FPropQuarlo);
  if (!l) return;
  CBMainVis->setChecked(l->MainVisible());
  CBMainReq->setChecked(l->MainRequired());
  CBSubVis->setChecked(l->SubVisible());
  CBSubReq->setChecked(l->SubRequired());
}

void TGFRM_UGL_Conf_PropertyLink::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TGFRM_UGL_ConfBase::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDGUID->SetValue(1);
  CBMainVis->setChecked(true);
  CBMainReq->setChecked(true);
}

void TGFRM_UGL_Conf_PropertyLink::CheckClick(int AProperty, TQuarloCheckBox* ABox) {
  auto* l = QuarloDynCast<TGClass_UGL_Conf_PropertyLink>(FPropQuarlo);
  if (InSetup() || !l) return;
  l->SetPVBoolean(AProperty, ABox->isChecked());
}

// --- a ground type ---------------------------------------------------------------------------

TGFRM_UGL_Conf_GroundType::TGFRM_UGL_Conf_GroundType(QWidget* AOwner)
    : TGFRM_UGL_ConfBase(AOwner, QStringLiteral("GUID:"), 128) {
  LBName = FrameLabel(FramePanel, QStringLiteral("LBName"), ResStrColon(QX_Name), 8, 41);
  EDName = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EDName"), 150, 38, 262, 22);
  EDName->SetButtonGlyph(btglyph_3Dots);
  LBCode = FrameLabel(FramePanel, QStringLiteral("LBCode"), ResStrColon(QX_Code), 8, 71);
  EDCode = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDCode"), 150, 68, 160, 22);
  LBMacro = FrameLabel(FramePanel, QStringLiteral("LBMacro"), ResStrColon(QX_TextMacro), 8, 101);
  EDMacro = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDMacro"), 150, 98, 262, 22);
  UpperCase(EDMacro);
  EDName->OnButtonClick = [this](QWidget*) { EDNameButtonClick(); };
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] { EDNameChange(); });
  QuarloConnect(EDCode, &QLineEdit::textChanged, this, [this] { EDCodeChange(); });
  QuarloConnect(EDMacro, &QLineEdit::textChanged, this, [this] { EDMacroChange(); });
}

void TGFRM_UGL_Conf_GroundType::SetupEdits() {
  TGFRM_UGL_ConfBase::SetupEdits();
  const TFrameSetup setup(FInSetup);
  auto* g = QuarloDynCast<TGClass_UGL_Conf_GroundType>(FPropQuarlo);
  if (!g) return;
  EDName->setText(UIText(g->Name_LocalizeStrings()));
  EDCode->setText(g->Code());
  EDMacro->setText(g->ClassNameDescriptionMacro());
}

void TGFRM_UGL_Conf_GroundType::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TGFRM_UGL_ConfBase::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDGUID->SetValue(1);
  EDName->setText(QStringLiteral("Fine Grained Cohesive Soil"));
  EDCode->setText(QStringLiteral("cm"));
  EDMacro->setText(QStringLiteral("$1$"));
}

void TGFRM_UGL_Conf_GroundType::EDNameChange() {
  auto* g = QuarloDynCast<TGClass_UGL_Conf_GroundType>(FPropQuarlo);
  if (InSetup() || !g || !g->Name_LocalizeStrings()) return;
  g->Name_LocalizeStrings()->SetString(UserLanguage, EDName->text());
  RefreshClassName();
}

void TGFRM_UGL_Conf_GroundType::EDNameButtonClick() {
  if (auto* g = QuarloDynCast<TGClass_UGL_Conf_GroundType>(FPropQuarlo))
    EditNameTranslations(EDName, g->Name_LocalizeStrings());
}

void TGFRM_UGL_Conf_GroundType::EDCodeChange() {
  auto* g = QuarloDynCast<TGClass_UGL_Conf_GroundType>(FPropQuarlo);
  if (InSetup() || !g) return;
  g->SetCode(EDCode->text());
}

void TGFRM_UGL_Conf_GroundType::EDMacroChange() {
  auto* g = QuarloDynCast<TGClass_UGL_Conf_GroundType>(FPropQuarlo);
  if (InSetup() || !g) return;
  g->SetClassNameDescriptionMacro(EDMacro->text().trimmed());
}
