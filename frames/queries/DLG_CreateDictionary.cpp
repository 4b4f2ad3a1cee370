/*
 * Collects a descriptor, a name and a language, and writes a dictionary file plus its registration
 * entry once all of them pass. ButtonOKClick runs the checks in a fixed order and stops at the
 * first refusal with the dialog still open; CreateDictionary then writes the file first and the
 * registration second, and reports a failure by throwing back to ButtonOKClick. Both work on the
 * shared registration root, which may not exist before the first dictionary is created. NewDesc
 * carries the result out to ExecuteCreateDictionaryDialog.
 */
#include "frames/queries/DLG_CreateDictionary.h"

#include <QFile>
#include <QFileInfo>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.FileWriter.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "config/TG_TranslationTypes.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "frames/queries/DataTypeFrameKit.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeFiles.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_CreateDictionary = 4168;
constexpr quint16 QX_Descriptor = 3669;
constexpr quint16 QX_Name = 2051;
constexpr quint16 QX_StandardLanguage = 1789;
constexpr quint16 QX_OK = 1651;
constexpr quint16 QX_Cancel = 1652;
constexpr quint16 QX_InputControl = 1635;
constexpr quint16 QX_BadDescriptor = 4169;
constexpr quint16 QX_DescriptorExists = 4170;
constexpr quint16 QX_NameEmpty = 1643;
constexpr quint16 QX_NameExists = 4171;
constexpr quint16 QX_SelectLanguage = 4172;
constexpr quint16 QX_ReplaceFile = 2996;
constexpr quint16 QX_Confirmation = 1732;
constexpr quint16 QX_Error = 2787;
constexpr quint16 QX_NoLibraryFolder = 32080;

// An item shows this name (its stored name or its name in the current language), letter
// case ignored.
bool NameTaken(const TGClass_DictionaryRegistration& ARegistration, const QString& AName) {
  if (ARegistration.GetRegistrationItemByDisplayName(AName)) return true;
  // The second pass compares the current-language names, so "Colours" is refused when an item
  // already shows "COLOURS".
  for (TGClass_DictionaryRegistrationItem* item :
       ItemsOf<TGClass_DictionaryRegistrationItem>(ARegistration.GetRegistrationItems()))
    if (item->DisplayNameCLDefault().compare(AName, Qt::CaseInsensitive) == 0) return true;
  return false;
}
}  // namespace

TDlgCreateDictionary::TDlgCreateDictionary(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("DlgCreateDictionary"));
  setWindowTitle(ResStr(QX_CreateDictionary));
  setFixedSize(360, 196);
  LBDesc = FrameLabel(this, QStringLiteral("LBDesc"), ResStrColon(QX_Descriptor), 8, 12);
  LBName = FrameLabel(this, QStringLiteral("LBName"), ResStrColon(QX_Name), 8, 62);
  LBLang = FrameLabel(this, QStringLiteral("LBLang"), ResStrColon(QX_StandardLanguage), 8, 112);
  EDDesc = FrameControl<TQuarloEdit>(this, QStringLiteral("EDDesc"), 8, 28, 120, 22);
  // The limit equals the exact length ButtonOKClick demands; a shorter text can still be typed and
  // is refused there.
  EDDesc->setMaxLength(8);
  // ButtonOKClick trims and upper-cases the text itself, so its check does not depend on this
  // handler.
  QuarloConnect(EDDesc, &QLineEdit::textChanged, this, [this](const QString& AText) { ReplacedByUpperCase(EDDesc, AText); });
  EDName = FrameControl<TQuarloEdit>(this, QStringLiteral("EDName"), 8, 78, 344, 22);
  EDName->setMaxLength(80);
  CBLang = FrameControl<TQuarloCBDropDownList>(this, QStringLiteral("CBLang"), 8, 128, 344, 22);
  // Without translation types the list stays empty, and OK cannot get past the language check.
  if (TGClass_TranslationTypes* types = TranslationTypesInstance()) {
    TStringList names;
    types->GetTypeNames(names);
    QStringList sorted;
    for (int i = 0; i < names.Count(); ++i) sorted << names[i];
    sorted.sort(Qt::CaseInsensitive);
    CBLang->addItems(sorted);
  }
  // A combo box selects its first entry when filled; clearing the index makes the user choose a
  // language deliberately.
  CBLang->setCurrentIndex(-1);
  ButtonOK = FrameControl<TQuarloButton>(this, QStringLiteral("ButtonOK"), 184, 162, 80, 26);
  ButtonOK->setText(ResStr(QX_OK));
  ButtonOK->setDefault(true);
  ButtonCancel = FrameControl<TQuarloButton>(this, QStringLiteral("ButtonCancel"), 272, 162, 80, 26);
  ButtonCancel->setText(ResStr(QX_Cancel));
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Shows the message first and then moves the focus, so the user lands in the field to correct. The
// result is false in every case.
bool TDlgCreateDictionary::Refuse(const QString& AMessage, QWidget* AFocus) {
  ShowMessageTextAt(AMessage, ResStr(QX_InputControl), mtError, GetCenterPos());
  AFocus->setFocus();
  return false;
}

void TDlgCreateDictionary::CreateDictionary(const QString& ADescriptor, const QString& AName, qint32 ALanguage,
                                            const QString& AFile) {
  // The root is created only here, after all checks; ButtonOKClick treats a missing root as
  // "nothing registered yet".
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (!registration) registration = CreateDictionaryRegistrationRoot();
  // A file being replaced comes back as it was when the registration cannot be saved.
  QByteArray previous;
  const bool replaced = QFileInfo(AFile).isFile();
  // The old bytes must be read before the save below overwrites them. If they cannot be read, the
  // exception leaves before any file is written.
  if (replaced) {
    QFile old(AFile);
    if (!old.open(QIODevice::ReadOnly)) throw EQuarloError::CreateResFmt(1709, {AFile});
    previous = old.readAll();
  }
  // The file is saved before the item is added, so a failed save leaves the registration without
  // an entry for it.
  auto dictionary = TGClass_Dictionary::CreateRoot();
  dictionary->PrepareEmptyDictionary(ADescriptor, AName, QString(), 0, quint16(ALanguage));
  dictionary->SaveQuarloClassToFile(AFile);  // a new file beside the target, then renamed
  TGClass_DictionaryRegistrationItem* item =
      registration->AddRegistrationItem(ADescriptor, AName, QString(), 0, quint16(ALanguage), QString());
  try {
    registration->SaveDictionaryRegistration(SystemLibraryFolder());
  } catch (...) {
    // The item leaves the collection in memory too; otherwise a later save would write it, and a
    // second try would be refused because the descriptor exists.
    if (item) item->RemoveFromCollection();
    try {
      // The flag decides, not the content: a replaced file of zero bytes must come back as an
      // empty file, not be deleted.
      if (replaced)
        WriteWholeFile(AFile, previous);
      else
        QFile::remove(AFile);
    } catch (...) {
      // The registration's error is the one the user gets.
    }
    throw;
  }
}

void TDlgCreateDictionary::ButtonOKClick() {
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  // "ab12cd34" becomes "AB12CD34" and passes; "AB12" fails on its length and "AB-2CD34" on the
  // hyphen.
  const QString descriptor = EDDesc->text().trimmed().toUpper();
  if (descriptor.size() != 8 || !IsUpperAlnumText(descriptor)) {
    Refuse(ResStr(QX_BadDescriptor), EDDesc);
    return;
  }
  if (registration && registration->HasRegistrationItem(descriptor)) {
    Refuse(ResStrFmt(QX_DescriptorExists, {descriptor}), EDDesc);
    return;
  }
  const QString name = EDName->text().trimmed();
  if (name.isEmpty()) {
    Refuse(ResStr(QX_NameEmpty), EDName);
    return;
  }
  if (registration && NameTaken(*registration, name)) {
    Refuse(ResStrFmt(QX_NameExists, {name}), EDName);
    return;
  }
  // The language number is read from the last pair of brackets in the entry's text, so an entry
  // ending in "[7]" gives 7. An entry that yields no positive number is refused like a missing
  // choice.
  const qint32 language = ExtractLastBracketedInt(CBLang->currentText(), u'[', u']');
  if (CBLang->currentIndex() < 0 || language <= 0) {
    Refuse(ResStr(QX_SelectLanguage), CBLang);
    return;
  }
  // The file name is appended without a separator, so the folder text has to end with one.
  const QString folder = SystemLibraryFolder();
  if (folder.isEmpty()) {
    Refuse(ResStr(QX_NoLibraryFolder), EDDesc);
    return;
  }
  // The descriptor is eight letters or digits: it cannot lead out of the folder.
  const QString file = folder + descriptor + QStringLiteral(".QSD");
  // A file can exist although its descriptor is not registered. Any answer but Yes returns to the
  // dialog with the entries kept.
  if (QFileInfo::exists(file) &&
      AskMessageResFmt(QX_ReplaceFile, {file}, QX_Confirmation, MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) !=
          mrYes)
    return;
  // After an error the dialog stays open and NewDesc stays empty, so the user can correct the
  // entries and press OK again.
  try {
    CreateDictionary(descriptor, name, language, file);
  } catch (const EQuarloError& e) {
    ShowMessageTextAt(e.Message(), ResStr(QX_Error), mtError, GetCenterPos());
    return;
  }
  PostQuarloMessage(QuarloMainFormReceiver(), AppMessage(), AM_DictionaryCreated, 0);
  NewDesc = descriptor;
  accept();
}

// A created descriptor has eight characters, so callers can take the empty text as "nothing
// created".
QString ExecuteCreateDictionaryDialog() {
  TDlgCreateDictionary dialog;
  dialog.MoveToParentCenter();
  if (RunQuarloModal(dialog) != QDialog::Accepted) return QString();
  return dialog.NewDesc;
}
