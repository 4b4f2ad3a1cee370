/*
 * Shows one field definition of a measurement data type in a property frame and writes the user's
 * changes straight back into it. SetPropertyClassObject binds the field and fills the lists,
 * SetupEdits copies the field's values into the edits, and the change handlers store an edit's new
 * value and report it through Written. Filling runs under a TFrameSetup on FInSetup, the shared
 * flag by which the handlers tell a programmatic change from one of the user. The field's type
 * decides which controls and options are shown, through ApplyVisibility, Relayout and
 * BuildOptionsTree. The Check methods only choose a picture and a hint beside an edit;
 * FrameIsValid is what refuses a field.
 */
#include "frames/queries/FRM_MeasurementFieldDef.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QSpinBox>
#include <cmath>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "dictionaries/TG_ParameterViews.h"
#include "frames/queries/DLG_CreateDictionary.h"
#include "frames/queries/DLG_SelectMethod.h"
#include "frames/queries/DataTypeFrameCodes.h"
#include "frames/queries/DataTypeFrameKit.h"
#include "frames/queries/FRM_ObjectTypeSystem.h"
#include "graphics/reportmodel/TG_MesValueExtensions.h"
#include "gui/exchange/DLG_SelectUnit.h"
#include "gui/exchange/FRM_ParameterViews.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "tables/Quarlo.FieldDictionaryInput.h"
#include "tables/Quarlo.FieldRecordForm.h"
#include "tables/TG_FieldDefs.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloImages.h"

namespace {
// Numbers of the text resources for captions, hints and messages. They are looked up through
// ResStr and its variants when the frame is built or a check runs, so no display text stands in
// this code.
constexpr quint16 QX_Database = 2324;
constexpr quint16 QX_ParameterName = 7093;
constexpr quint16 QX_ShortName = 7097;
constexpr quint16 QX_Type = 2854;
constexpr quint16 QX_FieldLength = 7087;
constexpr quint16 QX_AllowNegative = 5236;
constexpr quint16 QX_ColumnWidth = 1578;
constexpr quint16 QX_Automatic = 1954;
constexpr quint16 QX_DefaultValue = 7786;
constexpr quint16 QX_UnitOfMeasurement = 7090;
constexpr quint16 QX_DatabaseUnitCaption = 8628;
constexpr quint16 QX_DecimalPlaces = 7086;
constexpr quint16 QX_PlacesBeforePoint = 6005;
constexpr quint16 QX_SpecialSettings = 1804;
constexpr quint16 QX_Dictionary = 7787;
constexpr quint16 QX_CreateDictionary = 4168;
constexpr quint16 QX_DictionaryEntry = 8614;
constexpr quint16 QX_Comment = 2778;
constexpr quint16 QX_AdditionalProperties = 7095;
constexpr quint16 QX_LaboratoryProperties = 8615;
constexpr quint16 QX_Laboratory = 7891;
constexpr quint16 QX_Methods = 3845;
constexpr quint16 QX_QuantificationLimit = 7441;
constexpr quint16 QX_Options = 1367;
constexpr quint16 QX_NotSelected = 2454;
constexpr quint16 QX_Translations = 1880;
constexpr quint16 QX_InvestigationMethods = 7828;
constexpr quint16 QX_BadShortName = 8616;
constexpr quint16 QX_ShortNameTaken = 7046;
constexpr quint16 QX_NameReserved = 5148;
constexpr quint16 QX_NameEmpty = 7042;
constexpr quint16 QX_LongNotUnique = 8666;
constexpr quint16 QX_UnitNotConvertible = 8372;
constexpr quint16 QX_ViewsNotConvertible = 8379;
constexpr quint16 QX_Error = 2787;

// Picture numbers the Check methods hand back for the validation image beside an edit.
constexpr qint32 kImageValid = 364;
constexpr qint32 kImageError = 93;
constexpr qint32 kImageWarning = 420;
// Item data role under which an option node keeps its bit number. It lies above Qt::UserRole, so
// it cannot collide with the roles Qt itself uses for text or check state.
constexpr int kBitRole = Qt::UserRole + 81;

// One bit for each kind of field, so that an option can name several kinds at once: kText | kMemo
// is 1 + 16 = 17, and kAll is the sum of the five, 31.
enum TKinds : quint8 { kText = 1, kInt = 2, kDouble = 4, kDate = 8, kMemo = 16, kAll = 31 };
// One row of the options tree. Bit is a position, not a mask: position 5 addresses the option
// value 1u << 5, which is 32. Kinds says for which field kinds the row is offered.
struct TOption {
  int Bit;
  quint16 Caption;
  quint8 Kinds;
};
// The order of the entries is the order of the rows in the tree. A Text field, for instance, gets
// the bits 5, 14, 16, 21, 20, 23, 24 and 10, while bit 25 appears for an Int field alone.
const TOption kOptions[] = {
    {2, 7788, kDouble},        {5, 7792, kAll},  {14, 2612, kAll},          {22, 6146, kDouble},
    {16, 3651, kText},         {21, 7858, kAll}, {20, 7905, kAll},          {23, 3928, kText | kMemo},
    {24, 3930, kText | kMemo}, {25, 8719, kInt}, {10, 8976, kAll},
};

// Maps a field type to its kind bit. Any type without a case of its own is treated as a date and
// then gets just the options marked kAll.
quint8 KindOf(TQuarloFieldType AType) {
  switch (AType) {
    case quardft_Text: return kText;
    case quardft_Int: return kInt;
    case quardft_Double: return kDouble;
    case quardft_Memo: return kMemo;
    default: return kDate;
  }
}

QString StyledGroupCaption(quint16 ACaption) { return QStringLiteral("      ") + ResStr(ACaption); }

// The picture on a group box's caption, in the room its six leading blanks leave.
TQuarloImage* GroupCaptionImage(QGroupBox* ABox, const char* AName, int AIndex) {
  auto* image = FrameControl<TQuarloImage>(ABox, QString::fromLatin1(AName), 10, 0, 16, 16);
  image->SetImageFromImageList(PropertyImages, AIndex);
  return image;
}

// The test for an empty text is needed because text[0] must not be touched on an empty string.
QString CapitalizedColon(quint16 ACaption) {
  QString text = ResStrColon(ACaption);
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

QSpinBox* Spin(QWidget* AParent, const QString& AName, int X, int Y, int AMin, int AMax) {
  auto* s = FrameControl<QSpinBox>(AParent, AName, X, Y, 70, 22);
  s->setRange(AMin, AMax);
  return s;
}
}  // namespace

// Builds the controls with fixed coordinates and measured caption widths. The change signals are
// connected at the very end, so the ranges and lengths set while building do not reach the
// handlers.
TGFRM_MeasurementFieldDef::TGFRM_MeasurementFieldDef(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  FramePanel = MakeFramePanel(760, 640);
  // --- the database group
  grp_Database = FrameControl<QGroupBox>(FramePanel, QStringLiteral("grp_Database"), 8, 4, 744, 138);
  grp_Database->setTitle(StyledGroupCaption(QX_Database));
  img_Database = GroupCaptionImage(grp_Database, "img_Database", 25);
  lbl_LongName = FrameLabel(grp_Database, QStringLiteral("lbl_LongName"), ResStrColon(QX_ParameterName), 10, 26);
  lbl_FieldType = FrameLabel(grp_Database, QStringLiteral("lbl_FieldType"), ResStrColon(QX_Type), 10, 54);
  lbl_FieldDef = FrameLabel(grp_Database, QStringLiteral("lbl_FieldDef"), ResStrColon(QX_DefaultValue), 10, 82);
  // Created on the panel before its own group exists, because its width already counts for
  // editLeft below. It moves into the unit group once that is built.
  lbl_Unit = FrameLabel(FramePanel, QStringLiteral("lbl_Unit"), ResStrColon(QX_DatabaseUnitCaption), 10, 0);
  // Left edge shared by the edits of the database, unit and laboratory groups, so that they line
  // up. With a widest caption of 110 pixels it is 10 + 110 + 10 = 130, and the name edit is then
  // 380 - 24 - 130 = 226 wide.
  const int editLeft = 10 + qMax(qMax(lbl_LongName->width(), lbl_FieldType->width()),
                                 qMax(lbl_FieldDef->width(), lbl_Unit->width())) + 10;
  const int firstRight = 380;
  tbx_LongNameBtn = FrameControl<TQuarloButtonEdit>(grp_Database, QStringLiteral("tbx_LongNameBtn"), editLeft, 22,
                                                    firstRight - 24 - editLeft, 22);
  tbx_LongNameBtn->SetButtonGlyph(btglyph_3Dots);
  tbx_LongNameBtn->setMaxLength(140);
  tbx_LongNameBtn->OnButtonClick = [this](QWidget*) { tbx_LongNameBtnButtonClick(); };
  ddl_FieldType = FrameControl<TQuarloCBDropDownList>(grp_Database, QStringLiteral("ddl_FieldType"), editLeft, 50,
                                                      160, 22);
  tbx_FieldDef = FrameControl<TQuarloEdit>(grp_Database, QStringLiteral("tbx_FieldDef"), editLeft, 78,
                                           firstRight - 24 - editLeft, 22);
  tbx_FieldDef->setMaxLength(120);
  const int second = firstRight + 8;
  lbl_ShortName = FrameLabel(grp_Database, QStringLiteral("lbl_ShortName"), ResStrColon(QX_ShortName), second, 26);
  lbl_FieldLength = FrameLabel(grp_Database, QStringLiteral("lbl_FieldLength"), ResStrColon(QX_FieldLength), second, 54);
  lbl_ColWidth = FrameLabel(grp_Database, QStringLiteral("lbl_ColWidth"), ResStrColon(QX_ColumnWidth), second, 82);
  const int secondEdit =
      second + qMax(lbl_ShortName->width(), qMax(lbl_FieldLength->width(), lbl_ColWidth->width())) + 10;
  tbx_ShortName = FrameControl<TQuarloEdit>(grp_Database, QStringLiteral("tbx_ShortName"), secondEdit, 22, 130, 22);
  tbx_ShortName->setMaxLength(10);
  // The range is provisional: for a Text field ApplyVisibility replaces it by 1 to Field_Len_Max.
  tbx_FieldLength = Spin(grp_Database, QStringLiteral("tbx_FieldLength"), secondEdit, 50, 0, 254);
  // The value 0 must stay allowed, as it stands for the automatic width; lbl_ColWidthAuto is shown
  // beside it then.
  tbx_ColWidth = Spin(grp_Database, QStringLiteral("tbx_ColWidth"), secondEdit, 78, 0, 254);
  lbl_ColWidthAuto = FrameLabel(grp_Database, QStringLiteral("lbl_ColWidthAuto"), ResStr(QX_Automatic),
                                secondEdit + 80, 82);
  cbx_Negative = FrameControl<TQuarloCheckBox>(grp_Database, QStringLiteral("cbx_Negative"), second, 108, 340, 20);
  cbx_Negative->setText(ResStr(QX_AllowNegative));

  // --- the unit group
  grp_Unit = FrameControl<QGroupBox>(FramePanel, QStringLiteral("grp_Unit"), 8, 146, 744, 160);
  grp_Unit->setTitle(StyledGroupCaption(QX_UnitOfMeasurement));
  img_Unit = GroupCaptionImage(grp_Unit, "img_Unit", 205);
  lbl_Unit->setParent(grp_Unit);
  lbl_Unit->move(10, 26);
  tbx_Unit = FrameControl<TQuarloButtonEdit>(grp_Unit, QStringLiteral("tbx_Unit"), editLeft, 22, 160, 22);
  tbx_Unit->SetButtonGlyph(btglyph_Dictionar);
  tbx_Unit->setMaxLength(40);
  tbx_Unit->OnButtonClick = [this](QWidget*) {
    // Also while the frame fills: the button is a request of the user.
    TGClass_FieldDef* f = Field();
    // Only a Double field takes its unit from the selection dialog; for other types the button
    // does nothing.
    if (!f || !f->IsDouble() || !CanEdit()) return;
    const QString unit = SelectUnitSymbol(QString());
    // An empty result leaves the edit as it was. The unit is not stored here: setting the text
    // emits textChanged, and tbx_UnitChange writes it to the field.
    if (!unit.isEmpty()) tbx_Unit->setText(unit);
  };
  lbl_Decimals = FrameLabel(grp_Unit, QStringLiteral("lbl_Decimals"), ResStrColon(QX_DecimalPlaces), second, 26);
  lbl_MaxDigits = FrameLabel(grp_Unit, QStringLiteral("lbl_MaxDigits"), ResStrColon(QX_PlacesBeforePoint), second, 54);
  // The spin edits stay inside the group even beside a long caption (which then wraps).
  const int digitsLeft = qMin(second + qMax(lbl_Decimals->width(), lbl_MaxDigits->width()) + 10, 744 - 80);
  // The spin edits start at 664 at the latest. A caption beginning at 388 that would end beyond
  // 658 is cut to 664 - 6 - 388 = 270 pixels, wrapped, and raised by 6 so that its two lines stay
  // centred on the edit.
  for (TQuarloLabel* l : {lbl_Decimals, lbl_MaxDigits})
    if (l->x() + l->width() > digitsLeft - 6) {
      l->setWordWrap(true);
      l->setGeometry(l->x(), l->y() - 6, digitsLeft - 6 - l->x(), 30);
    }
  Ed_Decimals = Spin(grp_Unit, QStringLiteral("Ed_Decimals"), digitsLeft, 22, 0, 15);
  Ed_MaxDigits = Spin(grp_Unit, QStringLiteral("Ed_MaxDigits"), digitsLeft, 50, 0, 20);
  pan_ParameterViews = FrameControl<TQuarloPanel>(grp_Unit, QStringLiteral("pan_ParameterViews"), 6, 80, 732, 74);
  ParameterViewsFrame =
      TQ3PropertyFrame::CreateSubFrame<TGFRM_ParameterViews>(pan_ParameterViews, QStringLiteral("ParameterViewsFrame"), 0, 0);
  // The sub frame may be missing, so later uses test the pointer too. The panel takes the sub
  // frame's height but at least 74: a height of 120 makes the group 80 + 120 + 6 = 206 high.
  if (ParameterViewsFrame) {
    ParameterViewsFrame->SetUnitsGridRight(firstRight);
    pan_ParameterViews->resize(732, qMax(74, ParameterViewsFrame->height()));
    ParameterViewsFrame->resize(732, pan_ParameterViews->height());
    grp_Unit->resize(744, pan_ParameterViews->y() + pan_ParameterViews->height() + 6);
  }

  // --- the special settings
  const int specialTop = grp_Unit->y() + grp_Unit->height() + 4;
  // This position and that of the laboratory panel are starting values; Relayout moves both when
  // the unit group changes its height.
  grp_Special = FrameControl<QGroupBox>(FramePanel, QStringLiteral("grp_Special"), 8, specialTop, 744, 230);
  grp_Special->setTitle(StyledGroupCaption(QX_SpecialSettings));
  img_Special = GroupCaptionImage(grp_Special, "img_Special", 341);
  grp_Special->setProperty("Tag", 6);
  pan_Options = FrameControl<TQuarloPanel>(grp_Special, QStringLiteral("pan_Options"), 6, 18, 320, 206);
  TreeParameter = FrameControl<TQuarloCxTreeList>(pan_Options, QStringLiteral("TreeParameter"), 0, 0, 320, 206);
  TreeParameter->AlignMargins(pan_Options, 6, 8, 40, 5);
  TreeParameter->SimpleView();
  TreeParameter->AddColumn(QX_Options, 200);
  TreeParameter->header()->setStretchLastSection(true);
  TreeParameter->setRootIsDecorated(false);
  TreeParameter->SetCheckGroup(nullptr, true);
  const int specialLeft = 334;
  lbl_FieldDic = FrameLabel(grp_Special, QStringLiteral("lbl_FieldDic"), ResStrColon(QX_Dictionary), specialLeft, 30);
  lbl_DicType = FrameLabel(grp_Special, QStringLiteral("lbl_DicType"), ResStrColon(QX_DictionaryEntry), specialLeft, 58);
  lbl_FieldCom = FrameLabel(grp_Special, QStringLiteral("lbl_FieldCom"), ResStrColon(QX_Comment), specialLeft, 86);
  lbl_FieldPrp = FrameLabel(grp_Special, QStringLiteral("lbl_FieldPrp"), CapitalizedColon(QX_AdditionalProperties),
                            specialLeft, 156);
  const int specialEdit = specialLeft + qMax(qMax(lbl_FieldDic->width(), lbl_DicType->width()),
                                             qMax(lbl_FieldCom->width(), lbl_FieldPrp->width())) + 10;
  ddl_Dictionaries = FrameControl<TQuarloCBDropDownList>(grp_Special, QStringLiteral("ddl_Dictionaries"), specialEdit,
                                                         26, 736 - 30 - specialEdit, 22);
  // Fits into the 30 pixels the dictionary list leaves free on its right: the list ends at 706,
  // the button spans 712 to 736.
  Btn_DicAdd = FrameControl<TQuarloButton>(grp_Special, QStringLiteral("Btn_DicAdd"), 712, 25, 24, 24);
  Btn_DicAdd->SetQuarloImage(649);
  Btn_DicAdd->setToolTip(ResStr(QX_CreateDictionary));
  // Stays disabled until ApplyVisibility finds a Text field, the one type that can have a
  // dictionary.
  Btn_DicAdd->setEnabled(false);
  ddl_DicType = FrameControl<TQuarloCBDropDownList>(grp_Special, QStringLiteral("ddl_DicType"), specialEdit, 54,
                                                    736 - specialEdit, 22);
  mem_FieldCom = FrameControl<TQuarloMemo>(grp_Special, QStringLiteral("mem_FieldCom"), specialEdit, 82,
                                           736 - specialEdit, 64);
  mem_FieldPrp = FrameControl<TQuarloMemo>(grp_Special, QStringLiteral("mem_FieldPrp"), specialEdit, 152,
                                           736 - specialEdit, 70);

  // --- the laboratory properties
  PN_Lab = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PN_Lab"), 0, specialTop + 234, 760, 88);
  grp_Labor = FrameControl<QGroupBox>(PN_Lab, QStringLiteral("grp_Labor"), 8, 0, 744, 84);
  grp_Labor->setTitle(StyledGroupCaption(QX_LaboratoryProperties));
  img_Labor = GroupCaptionImage(grp_Labor, "img_Labor", 205);
  lbl_FieldLab = FrameLabel(grp_Labor, QStringLiteral("lbl_FieldLab"), ResStrColon(QX_Laboratory), 10, 26);
  tbx_FieldLab = FrameControl<TQuarloEdit>(grp_Labor, QStringLiteral("tbx_FieldLab"), editLeft, 22, 200, 22);
  lbl_FieldMet = FrameLabel(grp_Labor, QStringLiteral("lbl_FieldMet"), ResStrColon(QX_Methods), 10, 54);
  tbx_FieldMet = FrameControl<TQuarloButtonEdit>(grp_Labor, QStringLiteral("tbx_FieldMet"), editLeft, 50, 200, 22);
  tbx_FieldMet->SetButtonGlyph(btglyph_Dictionar);
  // The user cannot type a method, because the field stores the method's identifier and not its
  // name; the value comes from the selection dialog.
  tbx_FieldMet->setReadOnly(true);
  tbx_FieldMet->OnButtonClick = [this](QWidget*) { tbx_FieldMetButtonClick(); };
  lbl_FieldDtl = FrameLabel(grp_Labor, QStringLiteral("lbl_FieldDtl"), ResStrColon(QX_QuantificationLimit), second, 26);
  tbx_FieldDtl = FrameControl<QDoubleSpinBox>(grp_Labor, QStringLiteral("tbx_FieldDtl"),
                                              second + lbl_FieldDtl->width() + 10, 22, 100, 22);
  // Without this call the spin box would keep Qt's default range of 0 to 99.99 and clamp larger or
  // negative limits.
  tbx_FieldDtl->setRange(-1e12, 1e12);
  tbx_FieldDtl->setSingleStep(1);
  FramePanel->resize(760, PN_Lab->y() + PN_Lab->height());
  resize(FramePanel->size());

  // The first element names std::pair<QWidget*, int> in full so that the list's element type can
  // be deduced; the plain braces after it, with controls of different classes, convert to that
  // type.
  for (auto [w, tag] : {std::pair<QWidget*, int>{lbl_LongName, 7}, {tbx_LongNameBtn, 7}, {lbl_FieldType, 2},
                        {ddl_FieldType, 2}, {lbl_FieldLength, 3}, {lbl_ColWidth, 11}, {lbl_FieldDef, 12},
                        {tbx_FieldDef, 12}, {lbl_Unit, 10}, {lbl_Decimals, 11}, {lbl_MaxDigits, 11},
                        {lbl_FieldDic, 8}, {ddl_Dictionaries, 8}, {lbl_FieldCom, 17}, {mem_FieldCom, 17},
                        {lbl_FieldPrp, 18}, {mem_FieldPrp, 18}})
    w->setProperty("Tag", tag);

  // The three callbacks receive the text standing in the edit, not the value stored in the field,
  // and answer through the image and hint references.
  tbx_ShortName->Notify()->SetOnRefreshValidationImage(
      [this](QWidget*, const QString& AText, int& AImage, QString& AHint) { CheckShortName(AText, AImage, AHint); });
  tbx_LongNameBtn->Notify()->SetOnRefreshValidationImage(
      [this](QWidget*, const QString& AText, int& AImage, QString& AHint) { CheckLongName(AText, AImage, AHint); });
  tbx_Unit->Notify()->SetOnRefreshValidationImage(
      [this](QWidget*, const QString& AText, int& AImage, QString& AHint) { CheckUnit(AText, AImage, AHint); });

  QuarloConnect(tbx_LongNameBtn, &QLineEdit::textChanged, this, [this] { tbx_LongNameBtnChange(); });
  QuarloConnect(tbx_ShortName, &QLineEdit::textChanged, this, [this](const QString& AText) {
    // Typed in lower case, shown and stored in upper case.
    if (!ReplacedByUpperCase(tbx_ShortName, AText)) tbx_ShortNameChange();
  });
  QuarloConnect(ddl_FieldType, &QComboBox::currentIndexChanged, this, [this] { ddl_FieldTypeChange(); });
  QuarloConnect(tbx_FieldLength, &QSpinBox::valueChanged, this, [this] { tbx_FieldLengthChange(); });
  // The clicked signal is used because setChecked in SetupEdits does not emit it; toggled would
  // fire there as well.
  QuarloConnect(cbx_Negative, &QAbstractButton::clicked, this, [this] { cbx_NegativeClick(); });
  QuarloConnect(tbx_ColWidth, &QSpinBox::valueChanged, this, [this] { tbx_ColWidthChange(); });
  // The two single-line edits and the two memos share TextChange, which tells them apart by the
  // widget passed along.
  QuarloConnect(tbx_FieldDef, &QLineEdit::textChanged, this, [this] { TextChange(tbx_FieldDef); });
  QuarloConnect(tbx_FieldLab, &QLineEdit::textChanged, this, [this] { TextChange(tbx_FieldLab); });
  QuarloConnect(mem_FieldCom, &QPlainTextEdit::textChanged, this, [this] { TextChange(mem_FieldCom); });
  QuarloConnect(mem_FieldPrp, &QPlainTextEdit::textChanged, this, [this] { TextChange(mem_FieldPrp); });
  QuarloConnect(tbx_Unit, &QLineEdit::textChanged, this, [this] { tbx_UnitChange(); });
  QuarloConnect(Ed_Decimals, &QSpinBox::valueChanged, this, [this] { Ed_DecimalsChange(); });
  QuarloConnect(Ed_MaxDigits, &QSpinBox::valueChanged, this, [this] { Ed_MaxDigitsChange(); });
  QuarloConnect(ddl_Dictionaries, &QComboBox::currentIndexChanged, this, [this] { ddl_DictionariesChange(); });
  QuarloConnect(ddl_DicType, &QComboBox::currentIndexChanged, this, [this] { ddl_DicTypeChange(); });
  QuarloConnect(Btn_DicAdd, &QPushButton::clicked, this, [this] { Btn_DicAddClick(); });
  QuarloConnect(tbx_FieldDtl, &QDoubleSpinBox::valueChanged, this, [this] { tbx_FieldDtlChange(); });
  // itemChanged is emitted for text and data changes of a node as well as for its check box.
  // Column 0 carries the check box, and the setup flag keeps out the signals raised while the tree
  // is built.
  QuarloConnect(TreeParameter, &QTreeWidget::itemChanged, this,
          [this](QTreeWidgetItem* node, int column) { if (column == 0) OnNodeCheckChanged(node); });
}

// Gives nullptr when no object is bound or the bound object is not a field definition, so callers
// have to test the result.
TGClass_FieldDef* TGFRM_MeasurementFieldDef::Field() const { return QuarloDynCast<TGClass_FieldDef>(FPropQuarlo); }

// The data type that owns the field, found through the parents of the bound object. It can be
// nullptr; the checks for duplicate names depend on it.
TGClass_MeasurementDataType* TGFRM_MeasurementFieldDef::DataType() const {
  return ParentAs<TGClass_MeasurementDataType>(FPropQuarlo);
}

// Leaves the decision to the owning measurement data type. A field without such an owner counts as
// editable.
bool TGFRM_MeasurementFieldDef::CanEdit() const {
  IQuarloMeasurementDataType* owner = nullptr;
  if (FPropQuarlo && FPropQuarlo->ParentSupports(owner) && owner) return owner->INFO_FrameCanEdit();
  return true;
}

// Reports that system data was changed. To be called after the new value is in the field, since
// listeners may read it at once.
void TGFRM_MeasurementFieldDef::Written() { PropertyChange(PCC_SystemDataEdit); }

// Refills the three drop-down lists. Clearing a combo box and adding its first entry both change
// the current index, so without the setup flag the handlers would write the first entry of each
// list into the field. The selection is lost here and has to be set again by SetupEdits.
void TGFRM_MeasurementFieldDef::FillLists() {
  const TFrameSetup setup(FInSetup);
  ddl_FieldType->clear();
  QStringList types;
  TGClass_FieldDef::BuildFieldTypesList(types);
  ddl_FieldType->addItems(types);
  ddl_Dictionaries->clear();
  // Entry 0 means "no dictionary". SetupEdits begins its search at 1 for that reason, and
  // ddl_DictionariesChange turns index 0 into an empty descriptor.
  ddl_Dictionaries->addItem(QStringLiteral(" <") + ResStr(QX_NotSelected) + u'>');
  if (TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot()) {
    // The entries carry the dictionary's descriptor in their last square brackets, from where it
    // is read back: "Rock types [ROC]" yields ROC. Without a registration the list holds entry 0
    // alone.
    TStringList names;
    registration->GetDictionaryNameDescList(names);
    for (int i = 0; i < names.Count(); ++i) ddl_Dictionaries->addItem(names[i]);
  }
  ddl_DicType->clear();
  QStringList inputTypes;
  BuildDictionaryInputTypeList(inputTypes);
  ddl_DicType->addItems(inputTypes);
}

// The base class call has to come first, because Field reads the bound object. The lists and the
// options tree are built afterwards, as they depend on the field and its type.
void TGFRM_MeasurementFieldDef::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_FieldDef* f = Field();
  if (ParameterViewsFrame && f) ParameterViewsFrame->SetPropertyClassObject(f->Field_ParameterViews(), AParentFrameHandler);
  // Without the laboratory function the panel is shrunk to height 0 as well as hidden. That makes
  // a repeated call harmless: the first takes 88 pixels off the frame, the next one takes off 0.
  if (!LaboratoryFunctionOn()) {
    FramePanel->resize(FramePanel->width(), FramePanel->height() - PN_Lab->height());
    PN_Lab->resize(PN_Lab->width(), 0);
    PN_Lab->hide();
    resize(FramePanel->size());
  }
  FillLists();
  BuildOptionsTree(true);
  if (f) {
    // Runs the three checks with the stored values, so the pictures are right before anything is
    // typed. The long name comes last: CheckShortName may start a check of the long name with the
    // text in its edit, which need not be filled yet, and this call then replaces that result.
    tbx_Unit->Notify()->DoChange(f->Field_Unit());
    tbx_ShortName->Notify()->DoChange(f->Field_Name());
    tbx_LongNameBtn->Notify()->DoChange(f->Field_Long());
  }
  FramePanel->setEnabled(CanEdit());
}

QTreeWidgetItem* TGFRM_MeasurementFieldDef::OptionNode(int ABit) const {
  for (int i = 0; i < TreeParameter->topLevelItemCount(); ++i)
    if (TreeParameter->topLevelItem(i)->data(0, kBitRole).toInt() == ABit) return TreeParameter->topLevelItem(i);
  return nullptr;
}

// Rebuilds the tree from kOptions. It must run again whenever the field's type changes, since the
// type decides the rows.
void TGFRM_MeasurementFieldDef::BuildOptionsTree(bool AEditMode) {
  const TFrameSetup setup(FInSetup);
  TreeParameter->clear();
  TGClass_FieldDef* f = Field();
  // Without a field no kind is excluded.
  const quint8 kind = f ? quint8(KindOf(f->FieldType())) : quint8(kAll);
  for (const TOption& o : kOptions) {
    // In edit mode a row stays when its kinds include that of the field. The fixed list for
    // demonstration mode holds the same seven bits a Double field would get.
    if (AEditMode ? !(o.Kinds & kind) : !(o.Bit == 2 || o.Bit == 5 || o.Bit == 14 || o.Bit == 22 || o.Bit == 21 ||
                                          o.Bit == 20 || o.Bit == 10))
      continue;
    // Passing the tree as parent appends the node and gives it to the tree, which deletes it on
    // the next clear.
    auto* node = new QTreeWidgetItem(TreeParameter);
    node->setText(0, ResStr(o.Caption));
    node->setData(0, kBitRole, o.Bit);
    // The check state shows the stored bit in edit mode; in demonstration mode the boxes stay
    // empty.
    TreeParameter->SetChecked(node, AEditMode && f && f->HasOption(1u << o.Bit));
  }
  TreeParameter->expandAll();
}

// Shows and enables the controls that suit the field's type. Callers must hold the setup flag:
// changing a spin edit's range can clamp its value and emit valueChanged, which would otherwise be
// written back as an edit of the user.
void TGFRM_MeasurementFieldDef::ApplyVisibility(bool AEditMode) {
  TGClass_FieldDef* f = Field();
  // Without a field, or in demonstration mode, the number controls are shown in place of the text
  // length, and the layout is left as it stands.
  if (!AEditMode || !f) {
    lbl_FieldLength->hide();
    tbx_FieldLength->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{cbx_Negative, lbl_Decimals, Ed_Decimals, lbl_MaxDigits, Ed_MaxDigits})
      w->show();
    return;
  }
  const TQuarloFieldType type = f->FieldType();
  const bool text = type == quardft_Text, dbl = type == quardft_Double, memo = type == quardft_Memo;
  lbl_FieldLength->setVisible(text);
  tbx_FieldLength->setVisible(text);
  if (text) tbx_FieldLength->setRange(1, f->Field_Len_Max());
  cbx_Negative->setVisible(dbl);
  lbl_ColWidth->setVisible(text || memo);
  tbx_ColWidth->setVisible(text || memo);
  // Reads the edit, not the field, so the edit must hold its value before this runs. A width of 0
  // shows the word for automatic, 1 or more hides it.
  lbl_ColWidthAuto->setVisible((text || memo) && tbx_ColWidth->value() < 1);
  tbx_Unit->setEnabled(text || dbl || type == quardft_Int);
  for (QWidget* w : std::initializer_list<QWidget*>{lbl_Decimals, Ed_Decimals, lbl_MaxDigits, Ed_MaxDigits})
    w->setVisible(dbl);
  ddl_Dictionaries->setEnabled(text);
  Btn_DicAdd->setEnabled(text);
  // The kind of dictionary entry can be chosen only once a dictionary is set, which is why
  // ddl_DictionariesChange comes back here.
  ddl_DicType->setEnabled(text && !f->Field_Dic().isEmpty());
  // A unit the unit system does not know cannot be converted: no display units then.
  TGClass_GUnitSystem* units = GlobalUnitSystem();
  pan_ParameterViews->setVisible(dbl && units && units->UnitExist(f->Field_Unit()));
  Relayout();
}

// Stacks the groups again after the display units were shown or hidden. isVisibleTo is asked
// rather than isVisible, because the latter is false for every control until the frame itself is
// on screen. As built, the unit group is 50 + 22 + 8 = 80 high without the display units and 80 +
// 74 + 6 = 160 with a panel of 74.
void TGFRM_MeasurementFieldDef::Relayout() {
  // The unit group holds the display units only while they show; the groups below follow.
  const int unitHeight = pan_ParameterViews->isVisibleTo(grp_Unit)
                             ? pan_ParameterViews->y() + pan_ParameterViews->height() + 6
                             : Ed_MaxDigits->y() + Ed_MaxDigits->height() + 8;
  grp_Unit->resize(grp_Unit->width(), unitHeight);
  grp_Special->move(grp_Special->x(), grp_Unit->y() + unitHeight + 4);
  PN_Lab->move(PN_Lab->x(), grp_Special->y() + grp_Special->height() + 4);
  // With a unit group of 80 the special group runs from 230 to 460 and the laboratory panel starts
  // at 464. The frame then ends at 464 + 88 = 552, or at 464 when the laboratory is off.
  const int bottom = PN_Lab->isVisibleTo(FramePanel) && PN_Lab->height() > 0 ? PN_Lab->y() + PN_Lab->height()
                                                                            : grp_Special->y() + grp_Special->height() + 4;
  FramePanel->resize(FramePanel->width(), bottom);
  resize(width(), bottom);
  // Keeps a surrounding layout from squeezing the frame below the height its groups need.
  setMinimumHeight(bottom);
}

// Copies the field into the edits. It is also called by handlers whose change affects other edits,
// so it has to give the same picture however often it runs.
void TGFRM_MeasurementFieldDef::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_FieldDef* f = Field();
  if (!f) return;
  {
    // Nearly every assignment below emits a change signal; under this flag the handlers return at
    // once and do not write half-filled edits back.
    const TFrameSetup setup(FInSetup);
    tbx_LongNameBtn->setText(f->Field_Long());
    tbx_ShortName->setText(f->Field_Name());
    // findText gives -1 for a type name that is not in the list, which leaves the drop-down list
    // without a selection.
    ddl_FieldType->setCurrentIndex(ddl_FieldType->findText(f->FieldTypeName()));
    tbx_FieldLength->setValue(f->Field_Len());
    tbx_ColWidth->setValue(f->DefaultTextColWidth());
    cbx_Negative->setChecked(f->MesParamNegativeAllowed());
    tbx_Unit->setText(f->Field_Unit());
    tbx_FieldLab->setText(f->Field_Lab());
    tbx_FieldDef->setText(f->Field_Def());
    int dic = 0;
    // Looks for the entry whose bracketed descriptor equals that of the field. The test for an
    // empty descriptor keeps a field without a dictionary at entry 0, even if some entry yields an
    // empty text. An unknown descriptor shows entry 0 too.
    for (int i = 1; i < ddl_Dictionaries->count(); ++i)
      if (ExtractLastBracketed(ddl_Dictionaries->itemText(i), u'[', u']') == f->Field_Dic() && !f->Field_Dic().isEmpty()) {
        dic = i;
        break;
      }
    ddl_Dictionaries->setCurrentIndex(dic);
    ddl_DicType->setCurrentIndex(ddl_DicType->findText(DictionaryInputTypeDescription(f->DictionaryInputType())));
    mem_FieldCom->setPlainText(f->Field_Com());
    mem_FieldPrp->setPlainText(f->Field_Prp());
    Ed_Decimals->setValue(f->Field_FmtDecimals());
    Ed_MaxDigits->setValue(f->Field_FmtMaxDigits());
    if (ParameterViewsFrame) ParameterViewsFrame->SetupEdits();
    // The decimals must be set before the value, because the spin box rounds what it is given:
    // with 2 decimals 0.126 would become 0.13.
    tbx_FieldDtl->setDecimals(f->Field_Dec());
    bool ok = false;
    // The limit is stored as text and may have a decimal comma: "0,05" is read as 0.05. An empty
    // or unreadable text shows as 0.
    const double limit = QString(f->Field_Dtl()).replace(u',', u'.').toDouble(&ok);
    tbx_FieldDtl->setValue(ok ? limit : 0);
    TGClass_MesValueExtensions* catalogue = MesValueExtensionsInstance();
    if (catalogue && catalogue->Methods() && catalogue->Methods()->Count() > 0)
      tbx_FieldMet->setText(TGClass_MesValueExtensions::GetMethodNameByID(f->Field_Met()));
    // Comes last, since it reads the column width from its edit and lays out the groups for the
    // values just set.
    ApplyVisibility(true);
  }
}

void TGFRM_MeasurementFieldDef::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  BuildOptionsTree(false);
  ApplyVisibility(false);
}

// --- checks ----------------------------------------------------------------------------------

void TGFRM_MeasurementFieldDef::CheckShortName(const QString& AText, int& AImage, QString& AHint) {
  AImage = kImageValid;
  AHint.clear();
  TGClass_FieldDef* f = Field();
  if (!f) return;
  const QString name = AText.trimmed();
  const QString previous = f->Field_Name();
  TGClass_MeasurementDataType* type = DataType();
  if (!IsValidFieldNameText(name)) {
    AImage = kImageError;
    AHint = ResStrFmt(QX_BadShortName, {name});
    return;
  }
  if (!type) return;
  // The field's own name never counts as a duplicate.
  f->SetField_Name(QString());
  TGClass_FieldDef* other = type->MESPARAM_DATTYPE_FindFieldDef(name);
  // HasReservedName looks at the field itself, so the typed name is put in on trial. The stored
  // name must be back before the method can return; storing the new one is left to
  // tbx_ShortNameChange.
  f->SetField_Name(name);
  const bool reserved = f->HasReservedName();
  f->SetField_Name(previous);
  if (other) {
    AImage = kImageError;
    AHint = ResStrFmt(QX_ShortNameTaken, {type->GetDisplayNameCLDefault()});
  } else if (reserved) {
    // A reserved name is just a warning while typing, but FrameIsValid refuses it.
    AImage = kImageWarning;
    AHint = ResStrFmt(QX_NameReserved, {name});
  } else if (!InSetup()) {
    // The test for a unique long name also takes the field's short name, so a new short name can
    // change its result and the check is run again.
    tbx_LongNameBtn->Notify()->DoChange(tbx_LongNameBtn->text());
  }
}

// An empty name is an error even without a field. Uniqueness is tested only when both the field
// and its data type are there.
void TGFRM_MeasurementFieldDef::CheckLongName(const QString& AText, int& AImage, QString& AHint) {
  AImage = kImageValid;
  AHint.clear();
  TGClass_FieldDef* f = Field();
  const QString name = AText.trimmed();
  if (name.isEmpty()) {
    AImage = kImageError;
    AHint = ResStr(QX_NameEmpty);
    return;
  }
  if (TGClass_MeasurementDataType* type = DataType(); f && type && !type->MESPARAM_DATTYPE_FieldLongIsUnique(name, f->Field_Name())) {
    AImage = kImageError;
    AHint = ResStr(QX_LongNotUnique);
  }
}

// Besides choosing the picture, this shows or hides the display units and lays the frame out
// again, so the frame's height can change while a unit is typed. An unknown unit gets a warning
// and is not refused.
void TGFRM_MeasurementFieldDef::CheckUnit(const QString& AText, int& AImage, QString& AHint) {
  // Fields that are not Double show no picture at all, which -1 stands for.
  AImage = -1;
  AHint.clear();
  TGClass_FieldDef* f = Field();
  if (!f || !f->IsDouble()) return;
  const QString unit = AText.trimmed();
  AImage = kImageValid;
  TGClass_GUnitSystem* units = GlobalUnitSystem();
  const bool known = units && units->UnitExist(unit);
  if (!known) {
    AImage = kImageWarning;
    AHint = ResStr(QX_UnitNotConvertible);
  }
  pan_ParameterViews->setVisible(known);
  Relayout();
  // Tested only for a known unit, so this hint never replaces the one for an unknown unit. It
  // concerns display units that cannot be converted from the typed unit.
  if (TGClass_ParameterViews* views = f->ParameterViews(); known && views && views->Count() > 0 && !views->IsConvertable(unit)) {
    AImage = kImageWarning;
    // "Database unit" and the symbol of every display unit.
    TStringList symbols;
    views->GetSymbolList(symbols);
    AHint = ResStrFmt(QX_ViewsNotConvertible, {symbols.ToStringList().join(QStringLiteral(", "))});
  }
}

// Decides whether the field may be kept, using the stored values rather than the edits. It stops
// at the first failure, so the user sees one message at a time. A frame without a field is valid;
// a field without an owning data type is refused without a message.
bool TGFRM_MeasurementFieldDef::FrameIsValid(bool ShowErrorMessage) {
  TGClass_FieldDef* f = Field();
  if (!f) return true;
  // Gives false in any case, so a test can return its result directly. The focus moves to the edit
  // at fault only together with a message; a silent check leaves it alone.
  auto fail = [&](const QString& AMessage, QWidget* AFocus) {
    if (ShowErrorMessage && !AMessage.isEmpty()) {
      ShowMessageTextAt(AMessage, ResStr(QX_Error), mtError, GetCenterPos());
      AFocus->setFocus();
    }
    return false;
  };
  if (f->Field_Name().isEmpty()) return fail(ResStrFmt(QX_BadShortName, {QString()}), tbx_ShortName);
  TGClass_MeasurementDataType* type = DataType();
  if (!type) return false;
  const QString name = f->Field_Name();
  // The name is taken out during the search so that the field does not find itself. It has to be
  // put back before the first return below, or a refused field would lose its name.
  f->SetField_Name(QString());
  TGClass_FieldDef* other = type->MESPARAM_DATTYPE_FindFieldDef(name);
  f->SetField_Name(name);
  if (other) return fail(ResStrFmt(QX_ShortNameTaken, {type->GetDisplayNameCLDefault()}), tbx_ShortName);
  if (f->HasReservedName()) return fail(ResStrFmt(QX_NameReserved, {name}), tbx_ShortName);
  if (!f->IsValidFieldName()) return fail(ResStrFmt(QX_BadShortName, {name}), tbx_ShortName);
  if (f->Field_Long().isEmpty()) return fail(ResStr(QX_NameEmpty), tbx_LongNameBtn);
  if (!type->MESPARAM_DATTYPE_FieldLongIsUnique(f->Field_Long(), name)) return fail(ResStr(QX_LongNotUnique), tbx_LongNameBtn);
  // Reached only when every test has passed; the length then goes from the edit to the field once
  // more, through SetValidFieldLen.
  f->SetValidFieldLen(tbx_FieldLength->value());
  return true;
}

// --- changes -------------------------------------------------------------------------------

void TGFRM_MeasurementFieldDef::tbx_LongNameBtnChange() {
  TGClass_FieldDef* f = Field();
  if (InSetup() || !f || !CanEdit()) return;
  f->Field_LongLocalizeStrings()->SetUIString(tbx_LongNameBtn->text().trimmed());
  Written();
}

void TGFRM_MeasurementFieldDef::tbx_LongNameBtnButtonClick() {
  TGClass_FieldDef* f = Field();
  if (InSetup() || !f || !CanEdit()) return;
  // Places the dialog 5 pixels in from the edit's left side and 5 below its lower edge.
  const QPoint corner = tbx_LongNameBtn->mapToGlobal(QPoint(5, tbx_LongNameBtn->height() + 5));
  // The dialog works on the field's own strings. After a confirmed change the edits are filled
  // again, as the name shown may be among the texts changed.
  if (EditLocalizeStrings(ResStr(QX_Translations), f->Field_LongLocalizeStrings(), corner)) {
    Written();
    SetupEdits();
  }
}

// Stores the name even when CheckShortName shows an error; a bad name is held back later by
// FrameIsValid.
void TGFRM_MeasurementFieldDef::tbx_ShortNameChange() {
  TGClass_FieldDef* f = Field();
  if (InSetup() || !f || !CanEdit()) return;
  f->SetField_Name(tbx_ShortName->text().trimmed());
  Written();
}

// The new type must be stored first, because the options tree and the visibility are derived from
// it. The old options are reset, and a dictionary is dropped unless the new type is Text.
void TGFRM_MeasurementFieldDef::ddl_FieldTypeChange() {
  TGClass_FieldDef* f = Field();
  if (InSetup() || !f || !CanEdit()) return;
  f->SetFieldTypeName(ddl_FieldType->currentText());
  if (f->FieldType() != quardft_Text) f->SetField_Dic(QString());
  f->ResetOptions();
  BuildOptionsTree(true);
  // The text of the unit is unchanged, but its check depends on the type: a Double field gets a
  // picture, another type gets none.
  tbx_Unit->Notify()->DoChange(tbx_Unit->text());
  Written();
  SetupEdits();
}

void TGFRM_MeasurementFieldDef::tbx_FieldLengthChange() {
  TGClass_FieldDef* f = Field();
  if (InSetup() || !f || !CanEdit()) return;
  // The bounds are those ApplyVisibility set for a Text field, 1 to Field_Len_Max.
  f->SetField_Len(qBound(tbx_FieldLength->minimum(), tbx_FieldLength->value(), tbx_FieldLength->maximum()));
  Written();
}

void TGFRM_MeasurementFieldDef::cbx_NegativeClick() {
  TGClass_FieldDef* f = Field();
  if (InSetup() || !f || !CanEdit()) return;
  f->SetMesParamNegativeAllowed(cbx_Negative->isChecked());
  Written();
}

void TGFRM_MeasurementFieldDef::tbx_ColWidthChange() {
  TGClass_FieldDef* f = Field();
  if (InSetup() || !f || !CanEdit()) return;
  f->SetDefaultTextColWidth(tbx_ColWidth->value());
  const TFrameSetup setup(FInSetup);
  // Switches the word for automatic on or off: going from 1 to 0 shows it, going back to 1 hides
  // it.
  ApplyVisibility(true);
  Written();
}

// The single-line texts are stored without surrounding blanks, the memos exactly as typed, since
// blanks and line breaks can belong to a longer text.
void TGFRM_MeasurementFieldDef::TextChange(QWidget* AEdit) {
  TGClass_FieldDef* f = Field();
  if (InSetup() || !f || !CanEdit()) return;
  if (AEdit == tbx_FieldDef)
    f->SetField_Def(tbx_FieldDef->text().trimmed());
  else if (AEdit == tbx_FieldLab)
    f->SetField_Lab(tbx_FieldLab->text().trimmed());
  else if (AEdit == mem_FieldCom)
    f->SetField_Com(mem_FieldCom->toPlainText());
  else if (AEdit == mem_FieldPrp)
    f->SetField_Prp(mem_FieldPrp->toPlainText());
  Written();
}

void TGFRM_MeasurementFieldDef::tbx_UnitChange() {
  TGClass_FieldDef* f = Field();
  if (InSetup() || !f || !CanEdit()) return;
  const QString unit = tbx_Unit->text().trimmed();
  f->SetField_Unit(unit);
  // The display units depend on the database unit. If the new unit does not convert to them, their
  // records are deleted.
  if (TGClass_ParameterViews* views = f->ParameterViews(); views && views->Count() > 0 && !views->IsConvertable(unit))
    if (ParameterViewsFrame) ParameterViewsFrame->DeleteParameterRecords();
  Written();
}

void TGFRM_MeasurementFieldDef::Ed_DecimalsChange() {
  TGClass_FieldDef* f = Field();
  if (InSetup() || !f || !CanEdit()) return;
  f->SetField_FmtDecimals(Ed_Decimals->value());
  Written();
}

void TGFRM_MeasurementFieldDef::Ed_MaxDigitsChange() {
  TGClass_FieldDef* f = Field();
  if (InSetup() || !f || !CanEdit()) return;
  // Both numbers are stored, so the field's format matches what the two spin edits show together.
  f->SetField_FmtDecimals(Ed_Decimals->value());
  f->SetField_FmtMaxDigits(Ed_MaxDigits->value());
  Written();
}

void TGFRM_MeasurementFieldDef::ddl_DictionariesChange() {
  TGClass_FieldDef* f = Field();
  if (InSetup() || !f || !CanEdit()) return;
  const int index = ddl_Dictionaries->currentIndex();
  // Takes the descriptor out of the entry's last brackets; entry 0, or no selection, empties the
  // field's dictionary.
  f->SetField_Dic(index > 0 ? ExtractLastBracketed(ddl_Dictionaries->currentText(), u'[', u']').trimmed() : QString());
  const TFrameSetup setup(FInSetup);
  // The list of entry kinds becomes usable or is locked, depending on whether a dictionary is now
  // set.
  ApplyVisibility(true);
  Written();
}

void TGFRM_MeasurementFieldDef::ddl_DicTypeChange() {
  TGClass_FieldDef* f = Field();
  // An index below 0 means no entry is selected, so there is no description to translate.
  if (InSetup() || !f || !CanEdit() || ddl_DicType->currentIndex() < 0) return;
  SetDictionaryInputTypeFromDescription(*f, ddl_DicType->currentText());
  Written();
}

// Creates a dictionary and assigns it to the field. An empty descriptor means that none was
// created, and nothing changes.
void TGFRM_MeasurementFieldDef::Btn_DicAddClick() {
  TGClass_FieldDef* f = Field();
  if (!f || !CanEdit()) return;
  const QString descriptor = ExecuteCreateDictionaryDialog();
  if (descriptor.isEmpty()) return;
  f->SetField_Dic(descriptor);
  // The list must be refilled before SetupEdits, which otherwise would not find the new
  // dictionary's entry. Refilling resets the selection, and SetupEdits restores it from the
  // descriptor stored just above.
  FillLists();
  Written();
  SetupEdits();
}

void TGFRM_MeasurementFieldDef::tbx_FieldDtlChange() {
  TGClass_FieldDef* f = Field();
  if (InSetup() || !f || !CanEdit()) return;
  // QString::number writes a decimal point whatever the locale, with up to 12 significant digits:
  // 0.05 is stored as "0.05" and 1e12 as "1e+12". SetupEdits reads both forms back.
  f->SetField_Dtl(QString::number(tbx_FieldDtl->value(), 'g', 12));
  Written();
}

// Lets the user choose a method from the catalogue; with no catalogue or an empty one the button
// does nothing.
void TGFRM_MeasurementFieldDef::tbx_FieldMetButtonClick() {
  TGClass_FieldDef* f = Field();
  TGClass_MesValueExtensions* catalogue = MesValueExtensionsInstance();
  if (!f || !CanEdit() || !catalogue || !catalogue->Methods() || catalogue->Methods()->Count() == 0) return;
  TGClass_MesValueMethod* method = nullptr;
  if (!ExecuteSelectMethodDialog(ResStr(QX_InvestigationMethods), method) || !method) return;
  // The field keeps the identifier as decimal text while the edit shows the name; SetupEdits finds
  // the name again by that identifier.
  f->SetField_Met(QString::number(method->Ident()));
  const TFrameSetup setup(FInSetup);
  tbx_FieldMet->setText(method->Name());
  Written();
}

void TGFRM_MeasurementFieldDef::OnNodeCheckChanged(QTreeWidgetItem* ANode) {
  TGClass_FieldDef* f = Field();
  if (InSetup() || !f || !ANode || !CanEdit()) return;
  const QVariant bit = ANode->data(0, kBitRole);
  if (!bit.isValid()) return;
  // Turns the node's bit number into the mask the field expects, the same way BuildOptionsTree
  // tests it: checking the node of bit 5 sets 32, unchecking it clears 32, and the other options
  // stay as they are.
  f->SetOption(1u << bit.toInt(), ANode->checkState(0) == Qt::Checked);
  Written();
}
