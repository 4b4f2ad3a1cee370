#pragma once
// One declaration per stored item of a persistent class.
//
// A class lists its stored properties, children and collection items once, in stored order:
//
//   class TGClass_User : public TG_Quarlo {
//     QUARLO_CLASS(TGClass_User, TG_Quarlo)
//     QUARLO_PROPERTIES(
//       (String, 1, GUID, NewGuidText()),     // number, name, default for a new item
//       (String, 2, DisplayName),
//       (Bool,   4, AllowWebLogin),
//       (Child,  3, UserList, TGClass_UserList))
//    public: ...
//   };
//
// Each row gives the accessors (`DisplayName()`, `SetDisplayName(v)`; a child: a typed
// getter), one descriptor in the class's table (`QuarloDeclaredProperties()`, reachable from
// the class record), and the object's declarations: `InitDeclaredProperties()` declares every
// row in order and sets a row's default only on an item that is new, so loaded values
// survive. QUARLO_PROPERTIES also overrides InitProperties (the parent's declarations first,
// then the rows); a class whose InitProperties does more uses QUARLO_PROPERTY_DECLS and calls
// InitDeclaredProperties() from its own InitProperties. The JSON attribute table of a class
// registered with a JSON form is made from the same rows (the row name is the member name).
//
// Rows (Default and Caption are optional; Caption is the message number of the caption a
// frame shows; leave Default empty to give only a Caption: `(String, 2, Name, , 1042)`):
//   (String|Memo|Path|Secret, N, Name[, Default[, Caption]])   text; Path: path macros
//       folded (GetPVPathString); Secret: a text kept out of the exchange forms
//   (Bool|Byte|Int16|Int32|Word16|Word32|UInt64|Real|DateTime|Time, N, Name[, Default[, Caption]])
//   (Enum, N, Name, EnumType[, Default[, Caption]])           a byte read as EnumType
//   (Stream, N, Name)                                        binary data
//   (Child, N, Name, ChildClass[, SortID])                   a child object, typed getter
//   (Items, ItemClass[, FrameOptions])                       collection items of ItemClass
//   (Values, PropertyKind)                                   a collection of property values
// A kind written GetOnly(Kind) gets no setter, Plain(Kind) no accessors (the class writes
// its own), NotInForms(Kind) (Bool, Byte, Child) no member in the exchange forms.
// A translation unit that includes the class must also hold the complete declarations of its
// child and item classes (the class's header includes theirs).

#include <QString>
#include <cstddef>

#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_OBJ.h"

class TQuarloStream;

// One stored item of a class.
struct TQuarloPropertyDecl {
  enum TRole : quint8 { Property, Child, Items, Values };

  TRole Role = Property;
  quint8 Ident = 0;
  TG_PropertyClass (*Kind)() = nullptr;        // Property, Values
  TG_QuarloClass (*Class)() = nullptr;         // Child, Items
  const char* Name = nullptr;                  // member name in the exchange forms
  void (*SetDefault)(TG_Quarlo*) = nullptr;    // Property: applied to a new item only
  qint32 SortID = -1;                          // Child
  quint16 CaptionMsg = 0;                      // Property: caption shown by a frame
  quint16 FrameOptions = 0;                    // Items: TCollectionFrameOptions bits
  bool InForms = true;                         // written in the exchange forms (JSON)

  TG_PropertyClass PropertyKind() const { return Kind ? Kind() : nullptr; }
  TG_QuarloClass QuarloClass() const { return Class ? Class() : nullptr; }
};

// The rows of one class, in stored order.
struct TQuarloPropertyDecls {
  const TQuarloPropertyDecl* Rows = nullptr;
  std::size_t Count = 0;
  const TQuarloPropertyDecl* begin() const { return Rows; }
  const TQuarloPropertyDecl* end() const { return Rows + Count; }
  // The row with that number (Property or Child); nullptr when none.
  const TQuarloPropertyDecl* Find(int Ident) const;
  // The Items or Values row; nullptr when none.
  const TQuarloPropertyDecl* CollectionRow() const;
};

// Declares every row on AQuarlo in order (InitProperty / InitQuarloClass /
// LoadClassCollection / InitPropertyCollection); a default only where the item is new.
void QuarloInitDeclared(TG_Quarlo& AQuarlo, const TQuarloPropertyDecls& ADecls);
// The rows declared by exactly that class (not its ancestors); empty when it declares none.
const TQuarloPropertyDecls& QuarloDeclaredRows(TG_QuarloClass AClass);
// The nearest Items or Values row of the class or an ancestor; nullptr when none.
const TQuarloPropertyDecl* QuarloDeclaredCollection(TG_QuarloClass AClass);

// The record of class C, reached through a function whose body is compiled only at the end
// of the translation unit: a row may name a class that is complete only further down (two
// classes holding each other, or an owner declared before its children's header ends).
template <class C>
TG_QuarloClass QuarloStaticClassOf() {
  return C::StaticClass();
}

// ---------------------------------------------------------------------------------------
// The macros. Everything below is machinery; the rows above are the interface.

#define QP_CAT_(a, b) a##b
#define QP_CAT(a, b) QP_CAT_(a, b)
#define QP_CALL(m, args) m args
#define QP_FIRST(...) QP_FIRST_(__VA_ARGS__, ~)
#define QP_FIRST_(a, ...) a
#define QP_REST(a, ...) __VA_ARGS__
#define QP_CAPTION(...) QP_CAPTION_(__VA_ARGS__, 0, 0)
#define QP_CAPTION_(d, c, ...) c
#define QP_PICK1(a, ...) a
// `x` when the arguments are empty, nothing otherwise.
#define QP_IF_EMPTY(x, ...) QP_PICK1(__VA_OPT__(, ) x)

#define QP_PARENS ()
#define QP_EXPAND(...) QP_EXPAND4(QP_EXPAND4(QP_EXPAND4(QP_EXPAND4(__VA_ARGS__))))
#define QP_EXPAND4(...) QP_EXPAND3(QP_EXPAND3(QP_EXPAND3(QP_EXPAND3(__VA_ARGS__))))
#define QP_EXPAND3(...) QP_EXPAND2(QP_EXPAND2(QP_EXPAND2(QP_EXPAND2(__VA_ARGS__))))
#define QP_EXPAND2(...) QP_EXPAND1(QP_EXPAND1(QP_EXPAND1(QP_EXPAND1(__VA_ARGS__))))
#define QP_EXPAND1(...) __VA_ARGS__
#define QP_FOR_EACH(m, ...) __VA_OPT__(QP_EXPAND(QP_FOR_EACH_(m, __VA_ARGS__)))
#define QP_FOR_EACH_(m, a1, ...) m(a1) __VA_OPT__(QP_FOR_EACH_AGAIN QP_PARENS(m, __VA_ARGS__))
#define QP_FOR_EACH_AGAIN() QP_FOR_EACH_

// Default setter: nullptr without a default, else a function applying it.
#define QP_DEFAULT(SET, N, x) QP_DEFAULT_(SET, N, x)
#define QP_DEFAULT_(SET, N, ...) \
  __VA_OPT__(+[](TG_Quarlo* q_) { q_->SET(N, __VA_ARGS__); }) QP_IF_EMPTY(nullptr, __VA_ARGS__)

// A property row of kind P, set through SET for its default.
#define QP_PROPERTY_ROW(P, SET, N, Name, FORMS, ...)                                             \
  TQuarloPropertyDecl{TQuarloPropertyDecl::Property, N, &P::StaticClass, nullptr, #Name,         \
                      QP_DEFAULT(SET, N, QP_FIRST(__VA_ARGS__)), -1, QP_CAPTION(__VA_ARGS__), 0, \
                      FORMS},

#define QP_GETSET(T, ARG, GET, SET, N, Name) \
  T Name() const { return GET(N); }          \
  void Set##Name(ARG v_) { SET(N, v_); }
#define QP_GET(T, ARG, GET, SET, N, Name) \
  T Name() const { return GET(N); }

// Per kind: ROW_<kind>(N, Name, ...) and ACC_<kind>(N, Name, ...)
#define QP_ROW_String(N, Name, ...) QP_PROPERTY_ROW(TG_PropertyString, SetPVString, N, Name, true, __VA_ARGS__)
#define QP_ACC_String(N, Name, ...) QP_GETSET(QString, const QString&, GetPVString, SetPVString, N, Name)
#define QP_ROW_Secret(N, Name, ...) QP_PROPERTY_ROW(TG_PropertyString, SetPVString, N, Name, false, __VA_ARGS__)
#define QP_ACC_Secret(N, Name, ...) QP_GETSET(QString, const QString&, GetPVString, SetPVString, N, Name)
#define QP_ROW_Memo(N, Name, ...) QP_PROPERTY_ROW(TG_PropertyMemo, SetPVString, N, Name, true, __VA_ARGS__)
#define QP_ACC_Memo(N, Name, ...) QP_GETSET(QString, const QString&, GetPVString, SetPVString, N, Name)
#define QP_ROW_Path(N, Name, ...) QP_PROPERTY_ROW(TG_PropertyString, SetPVString, N, Name, true, __VA_ARGS__)
#define QP_ACC_Path(N, Name, ...) QP_GETSET(QString, const QString&, GetPVPathString, SetPVPathString, N, Name)
#define QP_ROW_Bool(N, Name, ...) QP_PROPERTY_ROW(TG_PropertyByte, SetPVBoolean, N, Name, true, __VA_ARGS__)
#define QP_ACC_Bool(N, Name, ...) QP_GETSET(bool, bool, GetPVBoolean, SetPVBoolean, N, Name)
#define QP_ROW_Byte(N, Name, ...) QP_PROPERTY_ROW(TG_PropertyByte, SetPVByte, N, Name, true, __VA_ARGS__)
#define QP_ACC_Byte(N, Name, ...) QP_GETSET(quint8, quint8, GetPVByte, SetPVByte, N, Name)
#define QP_ROW_Int16(N, Name, ...) QP_PROPERTY_ROW(TG_PropertyInt16, SetPVInt16, N, Name, true, __VA_ARGS__)
#define QP_ACC_Int16(N, Name, ...) QP_GETSET(qint16, qint16, GetPVInt16, SetPVInt16, N, Name)
#define QP_ROW_Int32(N, Name, ...) QP_PROPERTY_ROW(TG_PropertyInt32, SetPVInt32, N, Name, true, __VA_ARGS__)
#define QP_ACC_Int32(N, Name, ...) QP_GETSET(qint32, qint32, GetPVInt32, SetPVInt32, N, Name)
#define QP_ROW_Word16(N, Name, ...) QP_PROPERTY_ROW(TG_PropertyWord16, SetPVWord16, N, Name, true, __VA_ARGS__)
#define QP_ACC_Word16(N, Name, ...) QP_GETSET(quint16, quint16, GetPVWord16, SetPVWord16, N, Name)
#define QP_ROW_Word32(N, Name, ...) QP_PROPERTY_ROW(TG_PropertyWord32, SetPVWord32, N, Name, true, __VA_ARGS__)
#define QP_ACC_Word32(N, Name, ...) QP_GETSET(quint32, quint32, GetPVWord32, SetPVWord32, N, Name)
#define QP_ROW_UInt64(N, Name, ...) QP_PROPERTY_ROW(TG_PropertyUInt64, SetPVUInt64, N, Name, true, __VA_ARGS__)
#define QP_ACC_UInt64(N, Name, ...) QP_GETSET(quint64, quint64, GetPVUInt64, SetPVUInt64, N, Name)
#define QP_ROW_Real(N, Name, ...) QP_PROPERTY_ROW(TG_PropertyReal, SetPVReal, N, Name, true, __VA_ARGS__)
#define QP_ACC_Real(N, Name, ...) QP_GETSET(double, double, GetPVReal, SetPVReal, N, Name)
#define QP_ROW_DateTime(N, Name, ...) QP_PROPERTY_ROW(TG_PropertyDateTime, SetPVTDateTime, N, Name, true, __VA_ARGS__)
#define QP_ACC_DateTime(N, Name, ...) QP_GETSET(TDateTime, TDateTime, GetPVTDateTime, SetPVTDateTime, N, Name)
#define QP_ROW_Time(N, Name, ...) QP_PROPERTY_ROW(TG_PropertyTime, SetPVTTime, N, Name, true, __VA_ARGS__)
#define QP_ACC_Time(N, Name, ...) QP_GETSET(double, double, GetPVTTime, SetPVTTime, N, Name)
#define QP_ROW_Stream(N, Name, ...) QP_PROPERTY_ROW(TG_PropertyStream, SetStreamProperty, N, Name, true, )
#define QP_ACC_Stream(N, Name, ...) QP_GETSET(TQuarloStream*, TQuarloStream*, GetStreamProperty, SetStreamProperty, N, Name)

#define QP_ROW_Enum(N, Name, E, ...)                                                        \
  TQuarloPropertyDecl{TQuarloPropertyDecl::Property, N, &TG_PropertyByte::StaticClass, nullptr, \
                      #Name, QP_DEFAULT(SetPVByte, N, QP_ENUM_DEFAULT(QP_FIRST(__VA_ARGS__))), \
                      -1, QP_CAPTION(__VA_ARGS__), 0, true},
#define QP_ENUM_DEFAULT(x) QP_ENUM_DEFAULT_(x)
#define QP_ENUM_DEFAULT_(...) __VA_OPT__(quint8(__VA_ARGS__))
#define QP_ACC_Enum(N, Name, E, ...)                 \
  E Name() const { return E(GetPVByte(N)); }         \
  void Set##Name(E v_) { SetPVByte(N, quint8(v_)); }

#define QP_ROW_Child(N, Name, C, ...)                                                        \
  TQuarloPropertyDecl{TQuarloPropertyDecl::Child, N, nullptr, &QuarloStaticClassOf<C>, #Name, nullptr, \
                      QP_CHILD_SORT(__VA_ARGS__), 0, 0, true},
#define QP_CHILD_SORT(...) QP_PICK1(__VA_ARGS__ __VA_OPT__(, ) - 1)
#define QP_ACC_Child(N, Name, C, ...) \
  C* Name() const { return ChildAs<C>(this, N); }

#define QP_ROW_Items(C, ...)                                                                 \
  TQuarloPropertyDecl{TQuarloPropertyDecl::Items, 0, nullptr, &QuarloStaticClassOf<C>, nullptr, nullptr, \
                      -1, 0, quint16(QP_PICK1(__VA_ARGS__ __VA_OPT__(, ) 0)), true},
#define QP_ACC_Items(...)
#define QP_ROW_Values(P, ...)                                                                 \
  TQuarloPropertyDecl{TQuarloPropertyDecl::Values, 0, &P::StaticClass, nullptr, nullptr, nullptr, \
                      -1, 0, 0, true},
#define QP_ACC_Values(...)

// GetOnly(Kind): the row of Kind, the getter only.
#define QP_ROW_GetOnly(K) QP_ROW_##K
#define QP_ACC_GetOnly(K) QP_GETONLY_##K
#define QP_GETONLY_String(N, Name, ...) QP_GET(QString, , GetPVString, , N, Name)
#define QP_GETONLY_Path(N, Name, ...) QP_GET(QString, , GetPVPathString, , N, Name)
#define QP_GETONLY_Bool(N, Name, ...) QP_GET(bool, , GetPVBoolean, , N, Name)
#define QP_GETONLY_Byte(N, Name, ...) QP_GET(quint8, , GetPVByte, , N, Name)
#define QP_GETONLY_Int32(N, Name, ...) QP_GET(qint32, , GetPVInt32, , N, Name)
#define QP_GETONLY_Word16(N, Name, ...) QP_GET(quint16, , GetPVWord16, , N, Name)
#define QP_GETONLY_Word32(N, Name, ...) QP_GET(quint32, , GetPVWord32, , N, Name)
#define QP_GETONLY_Real(N, Name, ...) QP_GET(double, , GetPVReal, , N, Name)
#define QP_GETONLY_DateTime(N, Name, ...) QP_GET(TDateTime, , GetPVTDateTime, , N, Name)
#define QP_GETONLY_Stream(N, Name, ...) QP_GET(TQuarloStream*, , GetStreamProperty, , N, Name)
#define QP_GETONLY_Enum(N, Name, E, ...) \
  E Name() const { return E(GetPVByte(N)); }

// NotInForms(Kind): the row and accessors of Kind, kept out of the exchange forms.
#define QP_ROW_NotInForms(K) QP_NOTINFORMS_##K
#define QP_ACC_NotInForms(K) QP_ACC_##K
#define QP_NOTINFORMS_Bool(N, Name, ...) QP_PROPERTY_ROW(TG_PropertyByte, SetPVBoolean, N, Name, false, __VA_ARGS__)
#define QP_NOTINFORMS_Byte(N, Name, ...) QP_PROPERTY_ROW(TG_PropertyByte, SetPVByte, N, Name, false, __VA_ARGS__)
#define QP_NOTINFORMS_Child(N, Name, C, ...)                                                  \
  TQuarloPropertyDecl{TQuarloPropertyDecl::Child, N, nullptr, &QuarloStaticClassOf<C>, #Name, nullptr, \
                      QP_CHILD_SORT(__VA_ARGS__), 0, 0, false},

// Plain(Kind): the row of Kind, no accessors.
#define QP_ROW_Plain(K) QP_ROW_##K
#define QP_ACC_Plain(K) QP_NO_ACCESSORS
#define QP_NO_ACCESSORS(...)

#define QP_ROW(t) QP_CALL(QP_ROW_, t)
#define QP_ROW_(K, ...) QP_CAT(QP_ROW_, K)(__VA_ARGS__)
#define QP_ACC(t) QP_CALL(QP_ACC_, t)
#define QP_ACC_(K, ...) QP_CAT(QP_ACC_, K)(__VA_ARGS__)

// The rows, accessors and InitDeclaredProperties, without an InitProperties override.
#define QUARLO_PROPERTY_DECLS(...)                                                 \
 public:                                                                         \
  using QuarloDeclaringClass = QuarloSelf;                                       \
  static const TQuarloPropertyDecls& QuarloDeclaredProperties() {                \
    static constexpr TQuarloPropertyDecl rows_[] = {QP_FOR_EACH(QP_ROW, __VA_ARGS__)}; \
    static constexpr TQuarloPropertyDecls decls_{rows_, sizeof(rows_) / sizeof(rows_[0])}; \
    return decls_;                                                               \
  }                                                                              \
  QP_FOR_EACH(QP_ACC, __VA_ARGS__)                                               \
                                                                                 \
 protected:                                                                      \
  void InitDeclaredProperties() { QuarloInitDeclared(*this, QuarloDeclaredProperties()); } \
                                                                                 \
 private:

// The rows and accessors, and InitProperties: the parent's declarations, then the rows.
#define QUARLO_PROPERTIES(...)                \
  QUARLO_PROPERTY_DECLS(__VA_ARGS__)          \
 public:                                      \
  void InitProperties() override {            \
    QuarloParent::InitProperties();           \
    InitDeclaredProperties();                 \
  }                                           \
                                              \
 private:
