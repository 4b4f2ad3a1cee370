#pragma once
// Symbol libraries and the symbol registry. A symbol library is one file "<descriptor>.SYM"
// in the system library folder holding numbered basic symbols (small drawings in a box of
// 100 x 100); the process-wide registry lists the library files, keeps the loaded ones and
// three built-in libraries of special symbols (drawn by their own code), and answers
// lookups by descriptor and number. The environment (system library folder) is the one of
// the sign registry (TG_SignLib.h).

#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

#include "graphics/primitives/TG_BasicDraw.h"
#include "objectmodel/Quarlo.Streams.h"

inline constexpr quint16 QX_SymbolLibCGMExport = 4182;  // "Export symbols to CGM-files"

class TGClass_SymbolLib : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_SymbolLib, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Descriptor),
                    (String, 2, DisplayName),
                    (Child, 3, Symbols, TGClass_BasicSymbols))
 public:
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  void AfterInitClass() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  void LoadQuarloClassFromStream(TQuarloStream& S) override;

  // Rebuilds the number index; WithExc: a repeated number raises 1615 with that number.
  void CreateNumberIdxTab(bool WithExc);

  int SymbolCount() const;
  TGClass_BasicSymbol* Symbol(int Index) const;
  TGClass_BasicSymbol* AddSymbol();
  void ClearSymbols();

  TGClass_BasicSymbol* GetSymbolByNumber(qint16 Number) const;
  int GetSymbolIndexByNumber(qint16 Number) const;        // 0 when absent
  int GetSymbolNumberByIndex(int Index) const;            // -1 out of range
  QString GetSymbolNameByIndex(int Index) const;          // empty out of range
  int GetSymbolIndexByName(const QString& AName) const;   // ignoring case; -1 when none

  // Rebuilds the symbols from a symbol table (see TG_SignAscii.h); ADescriptor is not used.
  void CreateFromASCII(const QStringList& Lines, const QString& ADescriptor, int& ActZeile);
  // Writes one CGM file per symbol into RootFolder: "<Descriptor>_<number, 5 digits>.cgm".
  void CreateCGM(const QString& RootFolder);

 protected:
  TGClass_SymbolLib() = default;

 private:
  QHash<qint16, int> FNumb2Idx;
};

class TSGN_SymReg {
 public:
  TSGN_SymReg();
  ~TSGN_SymReg();
  TSGN_SymReg(const TSGN_SymReg&) = delete;
  TSGN_SymReg& operator=(const TSGN_SymReg&) = delete;

  // The symbol library files (sorted), then "$Consistency", "$Sampletypes", "$Groundwater".
  QStringList SYM_List;

  void AddEmptySymLib();
  void AddSymLibConsistency();
  void AddSymLibSamples();
  void AddSymLibGroundwater();
  void ReadSymbList();
  void LoadSymbolLib(const QString& Descriptor, bool IgnoreException);
  void UnLoadSymbolLib(const QString& Descriptor);
  void StoreSymbolLib(const QString& Descriptor, const QString& FileName);
  void RefreshSymbolLib(const QString& Descriptor, TQuarloPtr<TGClass_SymbolLib> SymbolLib);
  TGClass_SymbolLib* FindSymbolLib(const QString& Descriptor) const;
  int LoadedSymbolLibCount() const { return int(FLoaded.size()); }
  TGClass_SymbolLib* LoadedSymbolLib(int Index) const;

  int GetSymbolCount(const QString& Descriptor) const;
  QString GetSymbolName(const QString& Descriptor, int Index) const;
  int GetSymbolIndexByName(const QString& Descriptor, const QString& AName) const;
  // -1 for a library that is not loaded, 0 for a number it does not have.
  int GetSymbolIndexByNumber(const QString& Descriptor, qint16 Number) const;
  int GetSymbolNumberByIndex(const QString& Descriptor, int Index) const;

 private:
  void AddBuiltin(const QString& Descriptor, const QList<int>& Numbers);
  std::vector<TQuarloPtr<TGClass_SymbolLib>> FLoaded;
};

// The process-wide registry; nullptr outside InitSymbolRegistry .. FreeSymbolRegistry.
TSGN_SymReg* SymbolRegistry();
// Creates the registry, reads the list and loads "QUARDEF".
void InitSymbolRegistry();
void FreeSymbolRegistry();
