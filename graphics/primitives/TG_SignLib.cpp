/*
 * Keeps the sign libraries of the process in memory and answers questions about their signs and
 * colours. A descriptor, which is also the file name without its extension, is checked, looked up
 * in the system library folder and read from a stream, with a conversion for older streams; one
 * descriptor can also be read from a table in the resources. Each sign library derives a number
 * index and two palettes from its signs, and these must be rebuilt after the signs change. The
 * registry owns the loaded libraries and finds them by descriptor without regard to case.
 * InitSignRegistry must run before SignRegistry returns anything but null.
 */
#include "graphics/primitives/TG_SignLib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/ProcessState.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_TranslationTypes.h"
#include "graphics/primitives/TG_EarlierDrawingLibrary.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "graphics/primitives/TG_SignAscii.h"
#include "objectmodel/TG_StringResources.h"

// Stands at global scope because Q_INIT_RESOURCE does not work inside a namespace, not even the
// unnamed one below.
static void InitSignTableResources() { Q_INIT_RESOURCE(signtables); }

namespace {

// The three holders are function-local statics, built at first use, so code that runs during
// static initialization can reach them in any order.
std::function<QString()>& FolderHook() {
  static std::function<QString()> hook;
  return hook;
}
std::function<QString()>& LanguageTableHook() {
  static std::function<QString()> hook;
  return hook;
}
// Sole owner of the registry. It is null until InitSignRegistry fills it and again after
// FreeSignRegistry or a process state reset.
std::unique_ptr<TSGN_SgnReg>& RegistryHolder() {
  static std::unique_ptr<TSGN_SgnReg> holder;
  return holder;
}

// The value itself is of no interest: initializing it runs the lambda, which hands over the two
// reset callbacks before the registry is needed.
const bool g_reset = [] {
  RegisterProcessStateReset("SignRegistry", [] { RegistryHolder().reset(); });
  RegisterProcessStateReset("SignLibraryHooks", [] {
    FolderHook() = nullptr;
    LanguageTableHook() = nullptr;
  });
  return true;
}();

const QString kSettingsKey = QStringLiteral("ChildWindows\\GRFMAIN");
const QString kSettingsSection = QStringLiteral("UserPalOpt");
const QString kSettingsValue = QStringLiteral("DefaultSignLIB");
// Passes IsValidLibraryDescriptor, as '$' is not among the refused characters, so FindSignLib can
// find this library like the others.
const QString kEmptyLibrary = QStringLiteral("$TSISYTB");

}  // namespace

// ---------------------------------------------------------------------------------------

void SetSystemLibraryFolderHook(std::function<QString()> Hook) { FolderHook() = std::move(Hook); }

// A hook, when set, decides alone: even an empty answer from it does not fall back to the
// configuration. "C:/lib" becomes "C:/lib/", so callers can append a file name directly. An empty
// folder stays empty, because a lone "/" would mean the root directory.
QString SignSystemLibraryFolder() {
  QString folder;
  if (FolderHook()) {
    folder = FolderHook()();
  } else if (const TGClass_QuarloConfig* config = QuarloConfig()) {
    folder = config->GetConfigSystem()->SyslibFolder;
  }
  if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
  return folder;
}

void SetUILanguageSignTableHook(std::function<QString()> Hook) { LanguageTableHook() = std::move(Hook); }

// Does not return an empty name: with no hook and no translation types, or an empty answer from
// them, the built-in descriptor is returned.
QString UILanguageSignTable() {
  QString table;
  if (LanguageTableHook()) {
    table = LanguageTableHook()();
  } else if (const TGClass_TranslationTypes* types = TranslationTypesInstance()) {
    table = types->GetCurrentUILanguageSignTable();
  }
  return table.isEmpty() ? BuiltinTableDescriptor() : table;
}

// A descriptor becomes part of a file path, so separators, colons and control characters are
// refused, as are "." and "..". The empty test must come first, since front() and back() need at
// least one character.
bool IsValidLibraryDescriptor(const QString& Descriptor) {
  if (Descriptor.isEmpty() || Descriptor == u"." || Descriptor == u"..") return false;
  if (Descriptor.front().isSpace() || Descriptor.back().isSpace()) return false;
  return std::none_of(Descriptor.cbegin(), Descriptor.cend(), [](QChar c) {
    return c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7F;
  });
}

// The limit of eight characters applies to listing only. A library with a nine-character name can
// still be found by FindLibraryFile, but ListLibraryDescriptors leaves it out.
bool IsListedLibraryDescriptor(const QString& Descriptor) {
  return IsValidLibraryDescriptor(Descriptor) && Descriptor.size() <= 8;
}

// Searches the directory instead of building the path, so the case of a name does not matter on a
// case-sensitive file system. Returns an empty string for a missing folder, an invalid descriptor
// or no match.
QString FindLibraryFile(const QString& Descriptor, const QString& Extension) {
  const QString folder = SignSystemLibraryFolder();
  if (folder.isEmpty() || !IsValidLibraryDescriptor(Descriptor)) return {};
  const QString wanted = Descriptor + u'.' + Extension;
  // Hidden and system files are included here but not in ListLibraryDescriptors, so such a library
  // can be loaded by name without being listed.
  const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
  QString match;
  for (const QString& entry : entries) {
    if (entry == wanted) {
      match = entry;
      break;
    }
    // Only the first inexact match is kept, and the loop goes on because an exact one may follow:
    // with "abc.SGN" and "ABC.SGN" present, a search for "ABC" yields the second.
    if (match.isEmpty() && SameText(entry, wanted)) match = entry;
  }
  if (match.isEmpty()) return {};
  try {
    return ResolvePathInside(folder, match);
  } catch (const EQuarloError&) {
    return {};  // a link that leads out of the folder
  }
}

QStringList ListLibraryDescriptors(const QString& Extension) {
  QStringList list;
  const QString folder = SignSystemLibraryFolder();
  if (folder.isEmpty()) return list;
  const QString suffix = u'.' + Extension;
  for (const QString& entry : QDir(folder).entryList(QDir::Files)) {
    // The size test drops a file that is called just ".SGN" and would leave an empty name. For
    // "abc.sgn" the last four characters match and "abc" remains.
    if (entry.size() <= suffix.size() || !SameText(entry.right(suffix.size()), suffix)) continue;
    const QString name = entry.left(entry.size() - suffix.size());
    if (!IsListedLibraryDescriptor(name)) continue;
    // Files whose names differ only in case count as one library, since lookups could not tell
    // them apart; the first entry supplies the spelling.
    if (std::any_of(list.cbegin(), list.cend(), [&](const QString& s) { return SameText(s, name); }))
      continue;
    list.append(name);
  }
  std::stable_sort(list.begin(), list.end(),
                   [](const QString& a, const QString& b) { return CompareText(a, b) < 0; });
  return list;
}

QString BuiltinTableDescriptor() { return QStringLiteral("QUARDEF"); }

QStringList BuiltinTableLines(const QString& Extension) {
  // Resources linked in from a static library are not registered by themselves, so this has to
  // happen before the file is opened.
  InitSignTableResources();
  // Resource paths are case-sensitive, hence the upper-case extension: "sgn" gives
  // ":/signs/QUARDEF.SGN".
  QFile file(QStringLiteral(":/signs/") + BuiltinTableDescriptor() + u'.' + Extension.toUpper());
  if (!file.open(QIODevice::ReadOnly)) return {};
  QString text = QString::fromUtf8(file.readAll());
  text.remove(u'\r');
  QStringList lines = text.split(u'\n');
  // A final line break leaves one empty string after the split: "a\nb\n" gives "a", "b" and "",
  // and the last is dropped. Empty lines before it stay, so line positions still agree with the
  // text.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

namespace {

// Adds to whatever the list already holds, so the caller has to empty it first. A null list drops
// the commands without an error.
void AppendEarlierCommands(const QList<TEarlierDrawCommand>& ACommands, TGClass_BasicDrawCommands* AList) {
  if (!AList) return;
  for (const TEarlierDrawCommand& c : ACommands) {
    TGClass_BasicDrawCommand* command = AList->AddCommand(TSymDrawType(c.Type));
    for (const QPoint& p : c.Points) command->Points()->AddPoint(p.x(), p.y());
  }
}

void ConvertEarlierSigns(const TEarlierDrawingLibrary& AOld, TGClass_SignLib& ALib) {
  ALib.SetDescriptor(AOld.Descriptor);
  ALib.SetDisplayName(AOld.DisplayName);
  ALib.ClearSigns();
  for (const TEarlierSign& old : AOld.Signs) {
    TGClass_BasicSign* sign = ALib.AddSign();
    sign->SetSignNumber(quint16(old.Number));
    sign->SetSignName(old.Name);
    sign->SetSignType(TSgnDrawType(old.Type));
    sign->SetSignHWide(quint16(old.HWide));
    sign->SetSignVWide(quint16(old.VWide));
    sign->SetBKColor(qint32(old.BackColor));
    sign->SetSYColor(qint32(old.SignColor));
    sign->DrawExt()->SetRect(old.Left, old.Top, old.Right, old.Bottom);
    // The new sign's command sets are emptied before they are prepared, so that the loop below
    // does not append to commands already there.
    sign->FillDrawCommandsSet()->FreeAll();
    sign->EmptyDrawCommandsSet()->FreeAll();
    sign->PrepareCommandSets();
    // Each sign has three fill lists and three outline lists; the second argument of GetCommands
    // picks the kind, true for fill.
    for (int p = 0; p < 3; ++p) {
      AppendEarlierCommands(old.Fill[p], sign->GetCommands(p, true));
      AppendEarlierCommands(old.Outline[p], sign->GetCommands(p, false));
    }
  }
  // The derived tables come last because they are computed from the finished signs. With false, a
  // number used twice does not stop the conversion; the first sign keeps it.
  ALib.CreateNumberIdxTab(false);
  ALib.CreateColorTab();
  ALib.CreateUniqueColorTab();
}

// Symbols have one fill list and one outline list and no colours of their own, so only the number
// index is rebuilt.
void ConvertEarlierSymbols(const TEarlierDrawingLibrary& AOld, TGClass_SymbolLib& ALib) {
  ALib.SetDescriptor(AOld.Descriptor);
  ALib.SetDisplayName(AOld.DisplayName);
  ALib.ClearSymbols();
  for (const TEarlierSymbol& old : AOld.Symbols) {
    TGClass_BasicSymbol* symbol = ALib.AddSymbol();
    symbol->SetSymbolNumber(quint16(old.Number));
    symbol->SetSymbolName(old.Name);
    AppendEarlierCommands(old.Fill, symbol->FillDrawCommands());
    AppendEarlierCommands(old.Outline, symbol->EmptyDrawCommands());
  }
  ALib.CreateNumberIdxTab(false);
}

}  // namespace

void LoadLibraryStream(TG_Quarlo& Lib, TQuarloStream& S, const TSTMIdf& Idf) {
  TStreamStringModeScope restore(StreamStringMode());  // mode 3 again however this ends
  const qint64 start = S.Position();
  const TSTMVersion version = S.CheckStream(Idf);
  if (version.VHi <= 1) {
    // The earlier object format: one object of its classes, which carries the header itself.
    auto* signs = dynamic_cast<TGClass_SignLib*>(&Lib);
    auto* symbols = dynamic_cast<TGClass_SymbolLib*>(&Lib);
    if (!signs && !symbols) {
      TStreamStringModeScope mode(0);
      throw EQuarloError::CreateResFmt(QX_SignLibEarlierFormat,
                                       {Idf.STM_ID, int(version.VHi), int(version.VLo)}, EC_IOError);
    }
    // CheckStream has already read the header, but the earlier reader expects it as part of the
    // object, so the stream goes back to where it began.
    S.SetPosition(start);
    const TEarlierDrawingLibrary old = ReadEarlierDrawingLibrary(S, signs != nullptr);
    if (signs) ConvertEarlierSigns(old, *signs);
    else ConvertEarlierSymbols(old, *symbols);
    return;
  }
  // The qualified name bypasses virtual dispatch. TGClass_SignLib's override of this method calls
  // LoadLibraryStream, so a plain call would recurse without end.
  Lib.TG_Quarlo::LoadQuarloClassFromStream(S);
}

// ---------------------------------------------------------------------------------------

TSTMIdf TGClass_SignLib::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 1607;
  TSTMIdf idf;
  idf.STM_ID = QStringLiteral("Quarlo20-SGNLIB");
  // The major version 2 lies above the limit of 1 that LoadLibraryStream uses to recognise the
  // earlier format; a lower number here would blur that distinction.
  idf.STM_SVHi = idf.STM_LVHi = 2;
  idf.STM_SVLo = idf.STM_LVLo = 2;
  return idf;
}

void TGClass_SignLib::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  CreateNumberIdxTab(false);
  CreateColorTab();
  CreateUniqueColorTab();
}

// The base class copies first, because the tables are computed from this object's own signs and
// would otherwise describe the old ones.
void TGClass_SignLib::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  CreateNumberIdxTab(false);
  CreateColorTab();
  CreateUniqueColorTab();
}

void TGClass_SignLib::LoadQuarloClassFromStream(TQuarloStream& S) {
  qint16 old = 0;
  LoadLibraryStream(*this, S, GetStmIdf(old));
}

void TGClass_SignLib::CreateNumberIdxTab(bool WithExc) {
  FNumb2Idx.clear();
  const int n = SignCount();
  for (int i = 0; i < n; ++i) {
    // Numbers are filed as signed 16-bit values, so 40000 is stored under -25536. Lookups must
    // convert in the same way, as GetDefaultSignColors does with its qint16 cast.
    const qint16 number = qint16(Sign(i)->SignNumber());
    // The first sign with a number wins and later ones can be reached only by index or name. With
    // WithExc the duplicate raises, and the index then holds just the signs before it.
    if (FNumb2Idx.contains(number)) {
      if (WithExc)
        throw EQuarloError::CreateResFmt(QX_SignTableDoubleSign, {int(Sign(i)->SignNumber())});
      continue;
    }
    FNumb2Idx.insert(number, i);
  }
}

void TGClass_SignLib::CreateColorTab() {
  // The palette object is created once and then refilled, so a pointer obtained from GetColorTable
  // survives a rebuild, though its entries do not.
  if (!FColors) FColors = TGClass_ColorPalette::CreateRoot();
  for (TG_Object* item : FColors->DeleteAll()) item->Free();
  // One colour is added per sign, in sign order and without a test for repeats, because
  // GetDefaultSignColors uses a sign index as a palette index.
  for (int i = 0; i < SignCount(); ++i)
    FColors->AddColor(Sign(i)->SignName(), TColorRef(Sign(i)->BKColor()));
}

void TGClass_SignLib::CreateUniqueColorTab() {
  if (!FUniqueColors) FUniqueColors = TGClass_ColorPalette::CreateRoot();
  for (TG_Object* item : FUniqueColors->DeleteAll()) item->Free();
  for (int i = 0; i < SignCount(); ++i) {
    const TColorRef color = TColorRef(Sign(i)->BKColor());
    // A colour is entered under the name of the first sign that has it. Signs coloured red, blue,
    // red give two entries, so positions here do not correspond to sign indexes.
    if (FUniqueColors->GetColorIndexByColor(color) < 0) FUniqueColors->AddColor(Sign(i)->SignName(), color);
  }
}

int TGClass_SignLib::SignCount() const {
  const TGClass_BasicSigns* signs = Signs();
  return signs ? signs->Count() : 0;
}

TGClass_BasicSign* TGClass_SignLib::Sign(int Index) const { return ItemAs<TGClass_BasicSign>(Signs(), Index); }

// Updates neither the number index nor the palettes. After adding signs and setting their numbers
// and colours, the caller rebuilds them, for example through AfterInitClass.
TGClass_BasicSign* TGClass_SignLib::AddSign() { return AddItemOf<TGClass_BasicSign>(Signs()); }

// The index is emptied at once, since its positions would point at freed signs. The palettes keep
// their old colours until they are rebuilt.
void TGClass_SignLib::ClearSigns() {
  if (TGClass_BasicSigns* signs = Signs())
    for (TG_Object* item : signs->DeleteAll()) item->Free();
  FNumb2Idx.clear();
}

int TGClass_SignLib::FindSignIndexByNumber(qint16 Number) const { return FNumb2Idx.value(Number, -1); }

TGClass_BasicSign* TGClass_SignLib::GetSignByNumber(qint16 Number) const {
  const int i = FindSignIndexByNumber(Number);
  return i >= 0 ? Sign(i) : nullptr;
}

// An unknown number gives 0, the same as a hit on the first sign. Callers that must tell the two
// apart need FindSignIndexByNumber, which gives -1.
int TGClass_SignLib::GetSignIndexByNumber(qint16 Number) const { return qMax(0, FindSignIndexByNumber(Number)); }

int TGClass_SignLib::GetSignNumberByIndex(int Index) const {
  const TGClass_BasicSign* sign = Sign(Index);
  return sign ? int(sign->SignNumber()) : -1;
}

QString TGClass_SignLib::GetSignNameByIndex(int Index) const {
  const TGClass_BasicSign* sign = Sign(Index);
  return sign ? sign->SignName() : QString();
}

int TGClass_SignLib::GetSignIndexByName(const QString& AName) const {
  for (int i = 0; i < SignCount(); ++i)
    if (SameText(Sign(i)->SignName(), AName)) return i;
  return -1;
}

void TGClass_SignLib::CreateFromASCII(const QStringList& Lines, const QString& ADescriptor, int Off,
                                      int& ActZeile) {
  // The descriptor plays no part in reading; ReadLibrary sets it on the library afterwards.
  Q_UNUSED(ADescriptor);
  ReadSignTable(*this, Lines, Off, ActZeile);
}

// ---------------------------------------------------------------------------------------

TSGN_SgnReg::TSGN_SgnReg() {
  TQuarloPtr<TGClass_SignLib> empty = TGClass_SignLib::CreateRoot();
  empty->SetDescriptor(kEmptyLibrary);
  empty->SetDisplayName(kEmptyLibrary);
  TGClass_BasicSign* sign = empty->AddSign();
  sign->SetSignNumber(0);
  sign->SetSignName(ResStr(QX_SignLibEmptySign));
  sign->SetSignType(SgnNull);
  sign->SetBKColor(0xFFFFFF);
  // Called after the sign is complete, so that the number index and both palettes include it.
  empty->AfterInitClass();
  FLoaded.push_back(std::move(empty));
}

TSGN_SgnReg::~TSGN_SgnReg() = default;

void TSGN_SgnReg::ReadSignList() {
  SGN_List = ListLibraryDescriptors(QStringLiteral("SGN"));
  // The project's own library is there even without its file.
  const QString builtin = BuiltinTableDescriptor();
  if (!std::any_of(SGN_List.cbegin(), SGN_List.cend(), [&](const QString& s) { return SameText(s, builtin); })) {
    SGN_List.append(builtin);
    std::stable_sort(SGN_List.begin(), SGN_List.end(),
                     [](const QString& a, const QString& b) { return CompareText(a, b) < 0; });
  }
}

// Picks the stored setting, then the table for the user interface language, and falls back to the
// built-in one if that choice is not listed or cannot be read. ReadSignList must have run, as the
// choice is checked against SGN_List.
void TSGN_SgnReg::InitializeDefaultSignTable() {
  QString table = RegReadString(kSettingsKey, kSettingsSection, kSettingsValue, QString());
  if (table.isEmpty()) table = UILanguageSignTable();
  const bool listed =
      std::any_of(SGN_List.cbegin(), SGN_List.cend(), [&](const QString& s) { return SameText(s, table); });
  if (!listed) {
    table = BuiltinTableDescriptor();
  } else {
    try {
      // Exceptions are wanted here: with true a failed load would return quietly and the
      // unreadable table would become the default.
      LoadSignLib(table, false);
    } catch (const std::exception&) {
      table = BuiltinTableDescriptor();
    }
  }
  SetDefaultSignTableName(table);
  // The result is written back even after a fallback, so the next start begins with the table that
  // was actually chosen.
  RegWriteString(kSettingsKey, kSettingsSection, kSettingsValue, table);
}

namespace {

// Reads the library Descriptor: its file in the system library folder, or for the project's
// own descriptor without a file, its built-in table. Raises when neither can be read.
template <class TLib>
TQuarloPtr<TLib> ReadLibrary(const QString& Descriptor, const QString& Extension,
                             const std::function<void(TLib&, const QStringList&)>& fromTable) {
  if (!IsValidLibraryDescriptor(Descriptor))
    throw EQuarloError::CreateResFmt(QX_SignLibNotLoaded, {Descriptor}, EC_IOError);
  TQuarloPtr<TLib> lib = TLib::CreateRoot();
  const QString file = FindLibraryFile(Descriptor, Extension);
  if (!file.isEmpty()) {
    lib->LoadQuarloClassFromFile(file, true);
  } else if (SameText(Descriptor, BuiltinTableDescriptor())) {
    fromTable(*lib, BuiltinTableLines(Extension));
  } else {
    throw EQuarloError::CreateResFmt(QX_StreamFileDoesNotExist,
                                     {SignSystemLibraryFolder() + Descriptor + u'.' + Extension}, EC_IOError);
  }
  // Replaces any descriptor stored in the file, so that FindSignLib finds the library under the
  // name it was requested by, even if the file was renamed.
  lib->SetDescriptor(Descriptor);
  return lib;
}

}  // namespace

// Does nothing if the library is already loaded; to replace one, use RefreshSignLib. An entry is
// added only after reading succeeds, so a failure leaves the loaded libraries as they were.
void TSGN_SgnReg::LoadSignLib(const QString& Descriptor, bool IgnoreException) {
  if (Descriptor.isEmpty() || FindSignLib(Descriptor)) return;
  TStreamStringModeScope restore(StreamStringMode());  // mode 3 again however this ends
  try {
    FLoaded.push_back(ReadLibrary<TGClass_SignLib>(
        Descriptor, QStringLiteral("SGN"), [](TGClass_SignLib& lib, const QStringList& lines) {
          int line = 0;
          lib.CreateFromASCII(lines, QString(), 0, line);
        }));
  } catch (const std::exception& e) {
    // The caller gets no sign of the failure and has to ask FindSignLib whether the library is
    // there.
    if (IgnoreException) return;
    ReRaiseWithDetailRes(e, 2, QX_SignLibNotLoaded, {Descriptor});
  }
}

// Destroys the library, so pointers to it, its signs and its palettes become invalid. Later
// libraries move down one place, which changes their LoadedSignLib index. SGN_List is not touched.
void TSGN_SgnReg::UnLoadSignLib(const QString& Descriptor) {
  TGClass_SignLib* lib = FindSignLib(Descriptor);
  if (!lib) return;
  auto it = std::find_if(FLoaded.begin(), FLoaded.end(), [&](const auto& p) { return p.get() == lib; });
  FLoaded.erase(it);
}

void TSGN_SgnReg::StoreSignLib(const QString& Descriptor, const QString& FileName) {
  if (TGClass_SignLib* lib = FindSignLib(Descriptor)) lib->SaveQuarloClassToFile(FileName);
}

// Takes ownership of the new library. The old one is removed first, so that two never share a
// descriptor and hide one another in FindSignLib. A null library only unloads.
void TSGN_SgnReg::RefreshSignLib(const QString& Descriptor, TQuarloPtr<TGClass_SignLib> SignLib) {
  UnLoadSignLib(Descriptor);
  if (!SignLib) return;
  SignLib->SetDescriptor(Descriptor);
  FLoaded.push_back(std::move(SignLib));
}

TGClass_SignLib* TSGN_SgnReg::FindSignLib(const QString& Descriptor) const {
  if (!IsValidLibraryDescriptor(Descriptor)) return nullptr;
  for (const auto& lib : FLoaded)
    if (SameText(lib->Descriptor(), Descriptor)) return lib.get();
  return nullptr;
}

TGClass_SignLib* TSGN_SgnReg::LoadedSignLib(int Index) const {
  return Index >= 0 && Index < int(FLoaded.size()) ? FLoaded[size_t(Index)].get() : nullptr;
}

int TSGN_SgnReg::GetSignCount(const QString& Descriptor) const {
  const TGClass_SignLib* lib = FindSignLib(Descriptor);
  return lib ? lib->SignCount() : 0;
}

// A library that is not loaded yields the standard palette, not null. The colour queries below
// therefore still answer for an unknown descriptor, while GetSignCount gives 0 for it.
TGClass_ColorPalette* TSGN_SgnReg::GetColorTable(const QString& Descriptor) const {
  const TGClass_SignLib* lib = FindSignLib(Descriptor);
  return lib ? lib->Colors() : StdColorPalette();
}

TGClass_ColorPalette* TSGN_SgnReg::GetUniqueColorTable(const QString& Descriptor) const {
  const TGClass_SignLib* lib = FindSignLib(Descriptor);
  return lib ? lib->UniqueColors() : StdColorPalette();
}

int TSGN_SgnReg::GetColorCount(const QString& Descriptor) const {
  const TGClass_ColorPalette* p = GetColorTable(Descriptor);
  return p ? p->Count() : 0;
}

int TSGN_SgnReg::GetUniqueColorCount(const QString& Descriptor) const {
  const TGClass_ColorPalette* p = GetUniqueColorTable(Descriptor);
  return p ? p->Count() : 0;
}

QString TSGN_SgnReg::GetColorName(const QString& Descriptor, int Index) const {
  const TGClass_ColorPalette* p = GetColorTable(Descriptor);
  return p ? p->GetColorName(Index) : QString();
}

int TSGN_SgnReg::GetColorIndexByName(const QString& Descriptor, const QString& ColorName) const {
  const TGClass_ColorPalette* p = GetColorTable(Descriptor);
  return p ? p->GetColorIndexByName(ColorName) : -1;
}

int TSGN_SgnReg::GetColorIndexByColor(const QString& Descriptor, TColorRef AColor) const {
  const TGClass_ColorPalette* p = GetColorTable(Descriptor);
  return p ? p->GetColorIndexByColor(AColor) : -1;
}

TColorRef TSGN_SgnReg::GetColorByIndex(const QString& Descriptor, int Index) const {
  const TGClass_ColorPalette* p = GetColorTable(Descriptor);
  return p ? p->GetColor(Index) : 0;
}

QString TSGN_SgnReg::GetUniqueColorName(const QString& Descriptor, int Index) const {
  const TGClass_ColorPalette* p = GetUniqueColorTable(Descriptor);
  return p ? p->GetColorName(Index) : QString();
}

TColorRef TSGN_SgnReg::GetUniqueColorByIndex(const QString& Descriptor, int Index) const {
  const TGClass_ColorPalette* p = GetUniqueColorTable(Descriptor);
  return p ? p->GetColor(Index) : 0;
}

QString TSGN_SgnReg::GetSignName(const QString& Descriptor, int Index) const {
  const TGClass_SignLib* lib = FindSignLib(Descriptor);
  return lib ? lib->GetSignNameByIndex(Index) : QString();
}

int TSGN_SgnReg::GetSignIndexByName(const QString& Descriptor, const QString& SignName) const {
  const TGClass_SignLib* lib = FindSignLib(Descriptor);
  return lib ? lib->GetSignIndexByName(SignName) : -1;
}

// Returns 0 for an unknown library as well as for an unknown number, whereas GetSignIndexByName
// reports both with -1.
int TSGN_SgnReg::GetSignIndexByNumber(const QString& Descriptor, qint16 Number) const {
  const TGClass_SignLib* lib = FindSignLib(Descriptor);
  return lib ? lib->GetSignIndexByNumber(Number) : 0;
}

TGClass_BasicSign* TSGN_SgnReg::GetSignByNumber(const QString& Descriptor, qint16 Number) const {
  const TGClass_SignLib* lib = FindSignLib(Descriptor);
  return lib ? lib->GetSignByNumber(Number) : nullptr;
}

int TSGN_SgnReg::GetSignNumberByIndex(const QString& Descriptor, int Index) const {
  const TGClass_SignLib* lib = FindSignLib(Descriptor);
  return lib ? lib->GetSignNumberByIndex(Index) : -1;
}

// SgnNull stands for a missing library or sign, but it is also the type of the sign in the empty
// library, so it does not prove that nothing was found.
TSgnDrawType TSGN_SgnReg::GetSignType(const QString& Descriptor, int Index) const {
  const TGClass_SignLib* lib = FindSignLib(Descriptor);
  const TGClass_BasicSign* sign = lib ? lib->Sign(Index) : nullptr;
  return sign ? sign->SignType() : SgnNull;
}

TSgnDrawType TSGN_SgnReg::GetSignTypeByNumber(const QString& Descriptor, qint16 Number) const {
  const TGClass_SignLib* lib = FindSignLib(Descriptor);
  const TGClass_BasicSign* sign = lib ? lib->GetSignByNumber(Number) : nullptr;
  return sign ? sign->SignType() : SgnNull;
}

void TSGN_SgnReg::GetDefaultSignColors(const TGClass_GraphicSign* AGraphicSign, TColorRef& BackColor,
                                       TColorRef& SignColor) const {
  // White background and black sign colour are set first, so each early return leaves both outputs
  // defined. Only the background is ever replaced, by the colour of the first main sign of a
  // vector sign.
  BackColor = 0xFFFFFF;
  SignColor = 0;
  const TGClass_MergedSign* merged = AGraphicSign ? AGraphicSign->SignDefs() : nullptr;
  if (!merged || merged->SignType() != FTQL_Vector) return;
  const TGClass_SingleSign* first = merged->MainSign(1);
  const TGClass_SignLib* lib = FindSignLib(merged->SignTab());
  if (!first || !lib) return;
  const int index = lib->FindSignIndexByNumber(qint16(first->Index()));
  if (index >= 0 && lib->Colors()) BackColor = lib->Colors()->GetColor(index);
}

// ---------------------------------------------------------------------------------------

TSGN_SgnReg* SignRegistry() { return RegistryHolder().get(); }

void InitSignRegistry() {
  // Replaces a registry that already exists, which ends the life of its libraries and of pointers
  // into them.
  RegistryHolder() = std::make_unique<TSGN_SgnReg>();
  TSGN_SgnReg* reg = RegistryHolder().get();
  reg->ReadSignList();
  // Loaded before the default is chosen, because InitializeDefaultSignTable may fall back to this
  // table by name without loading it. A failure here is passed on to the caller.
  reg->LoadSignLib(BuiltinTableDescriptor(), false);
  reg->InitializeDefaultSignTable();
}

void FreeSignRegistry() {
  // The holder is emptied before the registry is destroyed, so SignRegistry() already returns null
  // while the libraries are being released.
  std::unique_ptr<TSGN_SgnReg> old = std::move(RegistryHolder());
  old.reset();
}
