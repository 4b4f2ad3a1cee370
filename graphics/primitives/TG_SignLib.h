#pragma once
// Sign libraries and the sign registry. A sign library is one file "<descriptor>.SGN" in
// the system library folder holding numbered basic signs (the fill patterns of areas); the
// process-wide registry lists the library files, loads libraries on first use, keeps them
// and answers lookups by descriptor and sign number. Lookups with a descriptor that is not
// loaded, or a number no sign has, give neutral answers and never raise.
//
// The registries read the system library folder from the core configuration and the sign
// table of the user-interface language from the symbol standards; tests may set either
// through a hook instead.

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "graphics/primitives/TG_BasicDraw.h"
#include "base/SignRecords.h"
#include "graphics/primitives/TG_Colors.h"
#include "objectmodel/Quarlo.Streams.h"

class QImage;
class TDeviceContext;
class TFillRegion;
class TGClass_GraphicSign;
class TGClass_Line;
class TWO_System;

inline constexpr quint16 QX_SignLibNotLoaded = 1614;   // "The signature/symbol table %s could not be loaded."
inline constexpr quint16 QX_SignLibEmptySign = 1617;   // "Empty"
inline constexpr quint16 QX_SignLibEarlierFormat = 30121;  // earlier library format (%s, %d.%d)

// ---------------------------------------------------------------------------------------
// Environment of the sign and symbol registries.

// The system library folder (ending with "/"): the answer of the hook while one is set,
// otherwise the core configuration's (empty while there is none). An empty hook returns to
// the core configuration.
void SetSystemLibraryFolderHook(std::function<QString()> Hook);
QString SignSystemLibraryFolder();
// The sign table of the symbol standard of the user-interface language: the answer of the
// hook while one is set, otherwise the symbol standards' (TGClass_TranslationTypes); "QUARDEF"
// when that answer is empty or there are no symbol standards. An empty hook returns to the
// symbol standards.
void SetUILanguageSignTableHook(std::function<QString()> Hook);
QString UILanguageSignTable();

// True when Descriptor may name a library file of the system library folder: a file name
// without folder (any length, blanks inside and any letters allowed), not "." or "..", no
// "/", "\\", ":" or control character, no blank at either end. A path is never used to reach
// a file.
bool IsValidLibraryDescriptor(const QString& Descriptor);
// True for a descriptor the lists of libraries show: a valid one of at most 8 characters
// (longer names are not listed but still load).
bool IsListedLibraryDescriptor(const QString& Descriptor);
// The file "<Descriptor>.<Extension>" of the system library folder, found without regard
// to case in the folder's listing; empty when the descriptor is not valid, the file is not
// there, or it leads out of the folder.
QString FindLibraryFile(const QString& Descriptor, const QString& Extension);
// The listed descriptors (IsListedLibraryDescriptor) of the "<name>.<Extension>" files of the
// system library folder, sorted ignoring case.
QStringList ListLibraryDescriptors(const QString& Extension);
// The descriptor of the project's own sign and symbol tables.
QString BuiltinTableDescriptor();  // "QUARDEF"
// The lines of the project's own table of that extension ("SGN" or "SYM").
QStringList BuiltinTableLines(const QString& Extension);

// Loads a library stream of either kind: checks the header against Idf (1633, 1627); a
// stream of the earlier format (major version 0 or 1) is read as one object of that format
// and converted into the library, otherwise the class stream is read. The stream text mode
// is 3 afterwards, also after a failure.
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

  // Fills FiRgn (region units) with the composed sign TheDrawSign of this library (see
  // TG_SignFill.h). DrawDC receives the drawing when ParentIO is nullptr; otherwise ParentIO
  // (an export group) receives the shapes on the layer of its base info and DrawDC is not
  // touched. WhiteToHollow: a white background brush draws nothing. AutoScaleSign: narrow
  // columns and low areas shrink the signs. PenWidth: device width of the sign pen.
  // SHFactor: world units per region unit (at least 1). MaxXWide: the column width in
  // percent of a full column (100), which pulls the help signs to the left. The draw sign is
  // copied; failures while drawing are logged and end the fill, keeping what was drawn.
  void FillWithHatch(TDeviceContext* DrawDC, const TWO_System& World, const TFillRegion& FiRgn,
                     const TDrawSign& TheDrawSign, bool WhiteToHollow, bool AutoScaleSign,
                     qint32 PenWidth, qint32 SHFactor, qint32 MaxXWide, TG_Quarlo* ParentIO);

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

  // --- filling with the signs of a library (TG_SignFill.h, TG_LayerColumnFill.h)
  // TGClass_SignLib::FillWithHatch on the library Descriptor; nothing when it is not loaded.
  void FillWithHatch(TDeviceContext* DrawDC, const TWO_System& World, const TFillRegion& FiRgn,
                     const QString& Descriptor, const TDrawSign& TheDrawSign, bool WhiteToHollow,
                     bool AutoScaleSign, qint32 PenWidth, qint32 SHFactor, qint32 MaxXWide,
                     TG_Quarlo* ParentIO);
  // One cell of the sign as a picture of WMRastH x WMRastV pixels (the cell converted to
  // device units by World, each at least 1), filled with the background colour and, when
  // the library is loaded and the cell is wider than 2 pixels, the signs. A null image when
  // it cannot be made. DrawDC is the device the picture is meant for (not drawn on).
  QImage CreateSignBitmap(TDeviceContext* DrawDC, const TWO_System& World,
                          const QString& Descriptor, const TDrawSign& TheS, bool WhiteToHollow,
                          bool AutoScaleSign, qint32 MaxXWide, qint32& WMRastH,
                          qint32& WMRastV);
  // The graphic sign in DestRect (device units) on its background, VectorWide world units
  // to a side.
  void DrawVectorSignPreview(const TGClass_GraphicSign* AGraphicSign, TDeviceContext& DrawDC,
                             const TIntRect& DestRect, qint32 VectorWide);
  // One or two signs chosen by number in DestRect shrunk by 8 pixels, Wide world units to a
  // side.
  void ShowCodeEditSign(TDeviceContext& DrawDC, const TIntRect& DestRect, qint32 Wide,
                        const QString& Descriptor, const TCodeEditSign& FillS);
  // Fills the layer rectangle OP (world units) of a borehole log column with the layer sign
  // AnSign as TRC_GRAF1 lays it out (see TG_LayerColumnFill.h). ParentClass nullptr draws on
  // DrawDC; an export group receives a new group for the layer (base info OP, LayerNumb,
  // BlockName) instead. BMPFill fills with tiles of the sign picture instead of vector
  // signs. RandLine (left and right edges) and GrenzeLine (top and bottom) may be nullptr.
  // DrawWithCol false draws black on white. Transparent leaves the background unpainted.
  // SignLineWide is kept for callers; sign lines are 1 device unit wide.
  void DINFillRect(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                   quint8 LayerNumb, const QString& BlockName, bool BMPFill, const TIntRect& OP,
                   const QString& Descriptor, const TLayerSign& AnSign, quint8 SignLineWide,
                   TGClass_Line* RandLine, TGClass_Line* GrenzeLine, bool DrawWithCol,
                   bool Transparent, bool AutoScaleSign, TLayerSignType TRC_GRAF1,
                   qint32 BreakProz);

 private:
  std::vector<TQuarloPtr<TGClass_SignLib>> FLoaded;
};

// The process-wide registry; nullptr outside InitSignRegistry .. FreeSignRegistry.
TSGN_SgnReg* SignRegistry();
// Creates the registry, reads the list, loads "QUARDEF" and chooses the default library.
void InitSignRegistry();
void FreeSignRegistry();
