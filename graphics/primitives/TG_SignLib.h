#pragma once
// Sign libraries and the sign registry. A sign library is one file "<descriptor>.SGN" in
// the system library folder holding numbered basic signs (the fill patterns of areas); the
// process-wide registry lists the library files, loads libraries on first use, keeps them
// and answers lookups by descriptor and sign number. Lookups with a descriptor that is not
// loaded, or a number no sign has, give neutral answers and never raise.
//
// The registries reach the system library folder and the sign table of the user-interface
// language through hooks that the core start sets (the core configuration lives above this
// library); tests set them directly.

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "graphics/primitives/TG_BasicDraw.h"
#include "graphics/primitives/TG_Colors.h"
#include "objectmodel/Quarlo.Streams.h"

class TGClass_GraphicSign;

inline constexpr quint16 QX_SignLibNotLoaded = 1614;   // "The signature/symbol table %s could not be loaded."
inline constexpr quint16 QX_SignLibEmptySign = 1617;   // "Empty"
inline constexpr quint16 QX_SignLibEarlierFormat = 30121;  // earlier library format (%s, %d.%d)

// ---------------------------------------------------------------------------------------
// Environment of the sign and symbol registries.

// The system library folder (ending with "/"); empty until the hook is set.
void SetSystemLibraryFolderHook(std::function<QString()> Hook);
QString SignSystemLibraryFolder();
// The sign table of the symbol standard of the user-interface language; "QUARDEF" while
// no hook is set.
void SetUILanguageSignTableHook(std::function<QString()> Hook);
QString UILanguageSignTable();

// True when Descriptor may name a library: 1 to 8 of the characters A-Z, a-z, 0-9, "_",
// "$" and "-". Anything else (a path, "..", a blank) is never used to reach a file.
bool IsValidLibraryDescriptor(const QString& Descriptor);
// The file "<Descriptor>.<Extension>" of the system library folder, found without regard
// to case in the folder's listing; empty when the descriptor is not valid, the file is not
// there, or it leads out of the folder.
QString FindLibraryFile(const QString& Descriptor, const QString& Extension);
// The valid descriptors of the "<name>.<Extension>" files of the system library folder,
// sorted ignoring case.
QStringList ListLibraryDescriptors(const QString& Extension);
// The descriptor of the project's own sign and symbol tables.
QString BuiltinTableDescriptor();  // "QUARDEF"
// The lines of the project's own table of that extension ("SGN" or "SYM").
QStringList BuiltinTableLines(const QString& Extension);

// Loads a library stream of either kind: checks the header against Idf (1633, 1627), raises
// 30121 for the earlier format (major version 0 or 1), otherwise reads the class stream.
// The stream text mode is 3 afterwards, also after a failure.
void LoadLibraryStream(TG_Quarlo& Lib, TQuarloStream& S, const TSTMIdf& Idf);

// ---------------------------------------------------------------------------------------

class TGClass_SignLib : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_SignLib, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Descriptor),
                    (String, 2, DisplayName),
                    (Child, 3, Signs, TGClass_BasicSigns))
 public:
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  void AfterInitClass() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  void LoadQuarloClassFromStream(TQuarloStream& S) override;

  // Rebuilds the number index; WithExc: a repeated number raises 1616 with that number
  // (otherwise the first sign of a number wins).
  void CreateNumberIdxTab(bool WithExc);
  void CreateColorTab();
  void CreateUniqueColorTab();

  int SignCount() const;
  TGClass_BasicSign* Sign(int Index) const;
  TGClass_BasicSign* AddSign();
  void ClearSigns();

  TGClass_BasicSign* GetSignByNumber(qint16 Number) const;
  // The index of the sign, 0 when no sign has the number.
  int GetSignIndexByNumber(qint16 Number) const;
  // The index of the sign, -1 when no sign has the number.
  int FindSignIndexByNumber(qint16 Number) const;
  int GetSignNumberByIndex(int Index) const;      // -1 out of range
  QString GetSignNameByIndex(int Index) const;    // empty out of range
  int GetSignIndexByName(const QString& AName) const;  // ignoring case; -1 when none

  // One entry per sign (name, background colour), and each background colour once.
  TGClass_ColorPalette* Colors() const { return FColors.get(); }
  TGClass_ColorPalette* UniqueColors() const { return FUniqueColors.get(); }

  // Rebuilds the signs from a sign table (see TG_SignAscii.h); ADescriptor is not used.
  void CreateFromASCII(const QStringList& Lines, const QString& ADescriptor, int Off, int& ActZeile);

 protected:
  TGClass_SignLib() = default;

 private:
  QHash<qint16, int> FNumb2Idx;
  TQuarloPtr<TGClass_ColorPalette> FColors;
  TQuarloPtr<TGClass_ColorPalette> FUniqueColors;
};

// The sign registry.
class TSGN_SgnReg {
 public:
  TSGN_SgnReg();
  ~TSGN_SgnReg();
  TSGN_SgnReg(const TSGN_SgnReg&) = delete;
  TSGN_SgnReg& operator=(const TSGN_SgnReg&) = delete;

  // The descriptors of the sign library files, sorted ignoring case.
  QStringList SGN_List;

  void ReadSignList();
  void InitializeDefaultSignTable();
  void LoadSignLib(const QString& Descriptor, bool IgnoreException);
  void UnLoadSignLib(const QString& Descriptor);
  void StoreSignLib(const QString& Descriptor, const QString& FileName);
  // Unloads Descriptor, names SignLib so and keeps it.
  void RefreshSignLib(const QString& Descriptor, TQuarloPtr<TGClass_SignLib> SignLib);
  TGClass_SignLib* FindSignLib(const QString& Descriptor) const;
  int LoadedSignLibCount() const { return int(FLoaded.size()); }
  TGClass_SignLib* LoadedSignLib(int Index) const;

  int GetSignCount(const QString& Descriptor) const;
  TGClass_ColorPalette* GetColorTable(const QString& Descriptor) const;
  TGClass_ColorPalette* GetUniqueColorTable(const QString& Descriptor) const;
  int GetColorCount(const QString& Descriptor) const;
  int GetUniqueColorCount(const QString& Descriptor) const;
  QString GetColorName(const QString& Descriptor, int Index) const;
  int GetColorIndexByName(const QString& Descriptor, const QString& ColorName) const;
  int GetColorIndexByColor(const QString& Descriptor, TColorRef AColor) const;
  TColorRef GetColorByIndex(const QString& Descriptor, int Index) const;
  QString GetUniqueColorName(const QString& Descriptor, int Index) const;
  TColorRef GetUniqueColorByIndex(const QString& Descriptor, int Index) const;
  QString GetSignName(const QString& Descriptor, int Index) const;
  int GetSignIndexByName(const QString& Descriptor, const QString& SignName) const;
  int GetSignIndexByNumber(const QString& Descriptor, qint16 Number) const;
  TGClass_BasicSign* GetSignByNumber(const QString& Descriptor, qint16 Number) const;
  int GetSignNumberByIndex(const QString& Descriptor, int Index) const;
  TSgnDrawType GetSignType(const QString& Descriptor, int Index) const;
  TSgnDrawType GetSignTypeByNumber(const QString& Descriptor, qint16 Number) const;
  // Background colour of the sign's first main sign for a vector sign whose library is
  // loaded and has the number, otherwise white; the sign colour is always black.
  void GetDefaultSignColors(const TGClass_GraphicSign* AGraphicSign, TColorRef& BackColor,
                            TColorRef& SignColor) const;

 private:
  std::vector<TQuarloPtr<TGClass_SignLib>> FLoaded;
};

// The process-wide registry; nullptr outside InitSignRegistry .. FreeSignRegistry.
TSGN_SgnReg* SignRegistry();
// Creates the registry, reads the list, loads "QUARDEF" and chooses the default library.
void InitSignRegistry();
void FreeSignRegistry();
