/*
 * Holds the symbol libraries and the process-wide registry that finds them by descriptor. A
 * library owns its symbols in list order and keeps a table from number to position, which has to
 * be rebuilt whenever the list changes. The registry starts with four built-in libraries and adds
 * others from a file or the built-in text table; drawing code reaches a symbol through
 * SymbolRegistry, FindSymbolLib and GetSymbolByNumber. InitSymbolRegistry must run first, as
 * SymbolRegistry returns null until then and again after FreeSymbolRegistry.
 */
#include "graphics/primitives/TG_SymbolLib.h"

#include <algorithm>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/Quarlo.FileWriter.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "graphics/primitives/TG_SignAscii.h"
#include "graphics/primitives/TG_SignLib.h"
#include "objectmodel/TG_StringResources.h"
#include "base/Quarlo.Progress.h"

namespace {

inline constexpr quint16 QX_FileNotWritten = 19805;  // "The file %s could not be written."

std::unique_ptr<TSGN_SymReg>& RegistryHolder() {
  // A local static exists from its first use on, whatever the order in which static objects of
  // other source files are initialised.
  static std::unique_ptr<TSGN_SymReg> holder;
  return holder;
}

const bool g_reset = RegisterProcessStateReset("SymbolRegistry", [] { RegistryHolder().reset(); });

QList<int> NumberRange(int from, int to) {
  // Both ends are included; from greater than to gives an empty list.
  QList<int> list;
  for (int n = from; n <= to; ++n) list.append(n);
  return list;
}

}  // namespace

TSTMIdf TGClass_SymbolLib::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 1605;
  TSTMIdf idf;
  idf.STM_ID = QStringLiteral("Quarlo20-SYMLIB");
  idf.STM_SVHi = idf.STM_LVHi = 2;
  idf.STM_SVLo = idf.STM_LVLo = 0;
  return idf;
}

void TGClass_SymbolLib::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // The number table is derived from the symbols, so it is built after the base class has done its
  // part. The same holds in AssignRuntime.
  CreateNumberIdxTab(false);
}

void TGClass_SymbolLib::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  CreateNumberIdxTab(false);
}

void TGClass_SymbolLib::LoadQuarloClassFromStream(TQuarloStream& S) {
  qint16 old = 0;
  LoadLibraryStream(*this, S, GetStmIdf(old));
}

// The first symbol with a number wins: numbers 5, 7, 5 give 5 -> 0 and 7 -> 1, and the third
// symbol is reachable only by position or name. With WithExc the second 5 throws instead, leaving
// the table filled up to that point.
void TGClass_SymbolLib::CreateNumberIdxTab(bool WithExc) {
  FNumb2Idx.clear();
  for (int i = 0; i < SymbolCount(); ++i) {
    const qint16 number = qint16(Symbol(i)->SymbolNumber());
    if (FNumb2Idx.contains(number)) {
      if (WithExc)
        throw EQuarloError::CreateResFmt(QX_SignTableDoubleSymbol, {int(Symbol(i)->SymbolNumber())});
      continue;
    }
    FNumb2Idx.insert(number, i);
  }
}

int TGClass_SymbolLib::SymbolCount() const {
  const TGClass_BasicSymbols* symbols = Symbols();
  return symbols ? symbols->Count() : 0;
}

TGClass_BasicSymbol* TGClass_SymbolLib::Symbol(int Index) const {
  return ItemAs<TGClass_BasicSymbol>(Symbols(), Index);
}

// Does not enter the symbol in the number table. After adding symbols and setting their numbers,
// CreateNumberIdxTab must run, or GetSymbolByNumber will not find them.
TGClass_BasicSymbol* TGClass_SymbolLib::AddSymbol() { return AddItemOf<TGClass_BasicSymbol>(Symbols()); }

void TGClass_SymbolLib::ClearSymbols() {
  if (TGClass_BasicSymbols* symbols = Symbols())
    for (TG_Object* item : symbols->DeleteAll()) item->Free();
  FNumb2Idx.clear();
}

TGClass_BasicSymbol* TGClass_SymbolLib::GetSymbolByNumber(qint16 Number) const {
  // Returns nullptr for an unknown number, so the caller can choose its own substitute.
  const int i = FNumb2Idx.value(Number, -1);
  return i >= 0 ? Symbol(i) : nullptr;
}

// An unknown number gives 0, the position of the first symbol, so the result does not tell whether
// the number exists.
int TGClass_SymbolLib::GetSymbolIndexByNumber(qint16 Number) const { return FNumb2Idx.value(Number, 0); }

int TGClass_SymbolLib::GetSymbolNumberByIndex(int Index) const {
  const TGClass_BasicSymbol* s = Symbol(Index);
  return s ? int(s->SymbolNumber()) : -1;
}

QString TGClass_SymbolLib::GetSymbolNameByIndex(int Index) const {
  const TGClass_BasicSymbol* s = Symbol(Index);
  return s ? s->SymbolName() : QString();
}

int TGClass_SymbolLib::GetSymbolIndexByName(const QString& AName) const {
  for (int i = 0; i < SymbolCount(); ++i)
    if (SameText(Symbol(i)->SymbolName(), AName)) return i;
  return -1;
}

void TGClass_SymbolLib::CreateFromASCII(const QStringList& Lines, const QString& ADescriptor, int& ActZeile) {
  Q_UNUSED(ADescriptor);
  ReadSymbolTable(*this, Lines, ActZeile);
}

void TGClass_SymbolLib::CreateCGM(const QString& RootFolder) {
  QString folder = RootFolder;
  if (!folder.endsWith(u'/')) folder += u'/';
  // Names a file only to have its folder made; x.cgm itself is not written here.
  ForceFileDirectory(folder + QStringLiteral("x.cgm"));
  IQuarloProgress* action = GAction;
  if (action) action->Start(QX_SymbolLibCGMExport, SymbolCount() + 1);
  // Stops the progress display however the function is left, also when writing a file throws.
  struct TStop {
    IQuarloProgress* a;
    ~TStop() {
      if (a) a->Stop();
    }
  } stop{action};
  // The descriptor names the files: only a valid one is used as part of a file name.
  const QString prefix = IsValidLibraryDescriptor(Descriptor()) ? Descriptor() : QStringLiteral("SYMBOLS");
  for (int i = 0; i < SymbolCount(); ++i) {
    const TGClass_BasicSymbol* symbol = Symbol(i);
    if (action) action->SetActionTxtInc(symbol->SymbolName());
    QStringList lines;
    symbol->CreateCGM(lines);
    // The number is padded to five digits, enough for any 16-bit value, so the files sort by
    // number: prefix SYMBOLS and number 42 give SYMBOLS_00042.cgm.
    const QString name = folder + prefix + u'_' +
                         QStringLiteral("%1").arg(uint(symbol->SymbolNumber()), 5, 10, QLatin1Char('0')) +
                         QStringLiteral(".cgm");
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
    WriteWholeFile(name, bytes, {QX_FileNotWritten});
  }
}

// ---------------------------------------------------------------------------------------

TSGN_SymReg::TSGN_SymReg() {
  // The order fixes the first four positions that LoadedSymbolLib reports; libraries loaded later
  // follow behind.
  AddEmptySymLib();
  AddSymLibConsistency();
  AddSymLibSamples();
  AddSymLibGroundwater();
}

TSGN_SymReg::~TSGN_SymReg() = default;

void TSGN_SymReg::AddBuiltin(const QString& Descriptor, const QList<int>& Numbers) {
  TQuarloPtr<TGClass_SymbolLib> lib = TGClass_SymbolLib::CreateRoot();
  lib->SetDescriptor(Descriptor);
  lib->SetDisplayName(Descriptor);
  for (int n : Numbers) {
    // These symbols get a number and a name but no draw commands: the consistency, sample and
    // groundwater families are drawn by their number.
    TGClass_BasicSymbol* s = lib->AddSymbol();
    s->SetSymbolNumber(quint16(n));
    s->SetSymbolName(QString::number(n));
  }
  // Needed after the loop, as the symbols had no number yet when they were added.
  lib->CreateNumberIdxTab(false);
  FLoaded.push_back(std::move(lib));
}

void TSGN_SymReg::AddEmptySymLib() {
  AddBuiltin(QStringLiteral("$TSISYTB"), {0});
  // Relies on AddBuiltin having just appended the library at the end. The name "0" given there is
  // replaced by the text from the resources.
  FLoaded.back()->Symbol(0)->SetSymbolName(ResStr(QX_SignLibEmptySign));
}

void TSGN_SymReg::AddSymLibConsistency() {
  QList<int> numbers = NumberRange(1, 44);
  // With 42 left out, position and number drift apart: 41 stands at position 40, but 43 at 41 and
  // 44 at 42. Go through the number table instead of computing the position.
  numbers.removeOne(42);
  AddBuiltin(QStringLiteral("$Consistency"), numbers);
}

void TSGN_SymReg::AddSymLibSamples() { AddBuiltin(QStringLiteral("$Sampletypes"), NumberRange(0, 21)); }

void TSGN_SymReg::AddSymLibGroundwater() { AddBuiltin(QStringLiteral("$Groundwater"), NumberRange(0, 21)); }

void TSGN_SymReg::ReadSymbList() {
  SYM_List = ListLibraryDescriptors(QStringLiteral("SYM"));
  const QString builtin = BuiltinTableDescriptor();
  // The built-in table is always offered, even without a file for it. The list is sorted again
  // only if the name had to be added.
  if (!std::any_of(SYM_List.cbegin(), SYM_List.cend(), [&](const QString& s) { return SameText(s, builtin); })) {
    SYM_List.append(builtin);
    std::stable_sort(SYM_List.begin(), SYM_List.end(),
                     [](const QString& a, const QString& b) { return CompareText(a, b) < 0; });
  }
  // Appended after the sorting, so the built-in families stay at the end of the list.
  SYM_List << QStringLiteral("$Consistency") << QStringLiteral("$Sampletypes") << QStringLiteral("$Groundwater");
}

void TSGN_SymReg::LoadSymbolLib(const QString& Descriptor, bool IgnoreException) {
  // A library already loaded is kept as it is; reading a changed file again takes UnLoadSymbolLib
  // first.
  if (Descriptor.isEmpty() || FindSymbolLib(Descriptor)) return;
  TStreamStringModeScope restore(StreamStringMode());  // mode 3 again however this ends
  try {
    if (!IsValidLibraryDescriptor(Descriptor))
      throw EQuarloError::CreateResFmt(QX_SignLibNotLoaded, {Descriptor}, EC_IOError);
    TQuarloPtr<TGClass_SymbolLib> lib = TGClass_SymbolLib::CreateRoot();
    const QString file = FindLibraryFile(Descriptor, QStringLiteral("SYM"));
    // A file takes precedence over the built-in table of the same name, which serves only when no
    // file is found.
    if (!file.isEmpty()) {
      lib->LoadQuarloClassFromFile(file, true);
    } else if (SameText(Descriptor, BuiltinTableDescriptor())) {
      int line = 0;
      lib->CreateFromASCII(BuiltinTableLines(QStringLiteral("SYM")), QString(), line);
    } else {
      throw EQuarloError::CreateResFmt(QX_StreamFileDoesNotExist,
                                       {SignSystemLibraryFolder() + Descriptor + QStringLiteral(".SYM")},
                                       EC_IOError);
    }
    // Set after loading, so the library is found under the name it was asked for, whatever
    // descriptor the loaded data carried. It joins the registry only once it is complete.
    lib->SetDescriptor(Descriptor);
    FLoaded.push_back(std::move(lib));
  } catch (const std::exception& e) {
    // With IgnoreException a failed load leaves no trace; the caller can tell only by asking
    // FindSymbolLib.
    if (IgnoreException) return;
    ReRaiseWithDetailRes(e, 2, QX_SignLibNotLoaded, {Descriptor});
  }
}

void TSGN_SymReg::UnLoadSymbolLib(const QString& Descriptor) {
  TGClass_SymbolLib* lib = FindSymbolLib(Descriptor);
  if (!lib) return;
  // Pointers to this library or its symbols must not be used after this. Prepared symbols hold
  // such pointers; TKeptSymbol notices the change at its next Get.
  FLoaded.erase(std::find_if(FLoaded.begin(), FLoaded.end(), [&](const auto& p) { return p.get() == lib; }));
}

void TSGN_SymReg::StoreSymbolLib(const QString& Descriptor, const QString& FileName) {
  if (TGClass_SymbolLib* lib = FindSymbolLib(Descriptor)) lib->SaveQuarloClassToFile(FileName);
}

void TSGN_SymReg::RefreshSymbolLib(const QString& Descriptor, TQuarloPtr<TGClass_SymbolLib> SymbolLib) {
  // The replacement goes to the end of the list, so positions shift: replacing the second of five
  // libraries moves the last three down by one and puts the new one fifth. With a null SymbolLib
  // the call only unloads.
  UnLoadSymbolLib(Descriptor);
  if (!SymbolLib) return;
  SymbolLib->SetDescriptor(Descriptor);
  FLoaded.push_back(std::move(SymbolLib));
}

TGClass_SymbolLib* TSGN_SymReg::FindSymbolLib(const QString& Descriptor) const {
  // The built-in names are longer than a file descriptor may be.
  if (!IsValidLibraryDescriptor(Descriptor) && !Descriptor.startsWith(u'$')) return nullptr;
  for (const auto& lib : FLoaded)
    if (SameText(lib->Descriptor(), Descriptor)) return lib.get();
  return nullptr;
}

TGClass_SymbolLib* TSGN_SymReg::LoadedSymbolLib(int Index) const {
  return Index >= 0 && Index < int(FLoaded.size()) ? FLoaded[size_t(Index)].get() : nullptr;
}

int TSGN_SymReg::GetSymbolCount(const QString& Descriptor) const {
  const TGClass_SymbolLib* lib = FindSymbolLib(Descriptor);
  return lib ? lib->SymbolCount() : 0;
}

QString TSGN_SymReg::GetSymbolName(const QString& Descriptor, int Index) const {
  const TGClass_SymbolLib* lib = FindSymbolLib(Descriptor);
  return lib ? lib->GetSymbolNameByIndex(Index) : QString();
}

int TSGN_SymReg::GetSymbolIndexByName(const QString& Descriptor, const QString& AName) const {
  const TGClass_SymbolLib* lib = FindSymbolLib(Descriptor);
  return lib ? lib->GetSymbolIndexByName(AName) : -1;
}

int TSGN_SymReg::GetSymbolIndexByNumber(const QString& Descriptor, qint16 Number) const {
  const TGClass_SymbolLib* lib = FindSymbolLib(Descriptor);
  // Here -1 means that the library is not loaded. In a loaded library an unknown number gives 0.
  return lib ? lib->GetSymbolIndexByNumber(Number) : -1;
}

int TSGN_SymReg::GetSymbolNumberByIndex(const QString& Descriptor, int Index) const {
  const TGClass_SymbolLib* lib = FindSymbolLib(Descriptor);
  return lib ? lib->GetSymbolNumberByIndex(Index) : -1;
}

// ---------------------------------------------------------------------------------------

TSGN_SymReg* SymbolRegistry() { return RegistryHolder().get(); }

void InitSymbolRegistry() {
  // An existing registry is replaced, and with it every library loaded so far.
  RegistryHolder() = std::make_unique<TSGN_SymReg>();
  TSGN_SymReg* reg = RegistryHolder().get();
  reg->ReadSymbList();
  // Errors are passed on to the caller. The registry is already in place by then and keeps its
  // built-in libraries.
  reg->LoadSymbolLib(BuiltinTableDescriptor(), false);
}

void FreeSymbolRegistry() {
  // Moved out first, so SymbolRegistry already returns null while the libraries are being
  // destroyed.
  std::unique_ptr<TSGN_SymReg> old = std::move(RegistryHolder());
  old.reset();
}
