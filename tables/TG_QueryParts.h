#pragma once
// The small persistent parts queries are assembled from: fields to show with their sort,
// extra sort fields, result fields, a template (FROM part, destination and restricting
// columns) and an alternative SQL command with its field mapping. The field lists and
// ORDER BY texts they give go into SQL: every name in them is a field name or a table
// name, ".", and a field name, each an SQL name (message 30041 otherwise).

#include <QString>
#include <QStringList>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"

enum TGQ_VisualSort : quint8 { gqvs_NoSort = 0, gqvs_AscSort = 1, gqvs_DescSort = 2 };
enum TGQ_OrderSort : quint8 { gqvo_AscSort = 0, gqvo_DescSort = 1 };

// The property-change code of every query part.
inline constexpr quint16 GQPartChangeMsg = 306;

// Raises EQuarloError 30041 unless AName is an SQL name or two SQL names joined by ".".
void CheckQueryFieldName(const QString& AName);
// The part before the first "." (empty for a name without ".").
QString QueryFieldTableName(const QString& AName);

// Frame keys without members, not stored.
class TGFrame_GISQueryTemplateDestFields : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_GISQueryTemplateDestFields, TG_Quarlo)
 protected:
  TGFrame_GISQueryTemplateDestFields() = default;
};
class TGFrame_GQTemplateDefGraphic : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_GQTemplateDefGraphic, TG_Quarlo)
 protected:
  TGFrame_GQTemplateDefGraphic() = default;
};

class TGClass_GQVisual : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQVisual, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, FieldName),
                    (String, 2, ExtendText),
                    (Enum, 3, SortType, TGQ_VisualSort, gqvs_AscSort))
 public:
  static constexpr quint16 ClassID = 419;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override { return GQPartChangeMsg; }
  void InitHelp() override;
  bool CollectionCompareItemID(QString& ID) override;

 protected:
  TGClass_GQVisual() = default;
};

class TGClass_GQVisuals : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQVisuals, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GQVisual, tcfb_allbuttons))
 public:
  static constexpr quint16 ClassID = 420;
  TGClass_GQVisual* AddVisual();
  TGClass_GQVisual* AddVisual(const QString& FieldName);
  TGClass_GQVisual* AddVisual(const QString& FieldName, const QString& ExtendText);
  TGClass_GQVisual* AddVisual(const QString& FieldName, const QString& ExtendText, TGQ_VisualSort SortType);
  bool HasTable(const QString& ATableName) const;
  // The non-empty field names joined by ", ".
  QString GetFieldList() const;
  // Appends every non-empty field name, also one List holds already.
  void AddToSelectList(QStringList& List) const;
  // The sorted fields, ", " between them, " DESC" after a descending one.
  QString GetOrderBy() const;
  // The same for the items whose field name is in AFieldList (A to Z case ignored).
  QString GetOrderBy(const QStringList& AFieldList) const;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 153; }
  quint16 GetClassChangeMsg() override { return GQPartChangeMsg; }
  void InitHelp() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_GQVisuals() = default;
};

class TGClass_GQOrder : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQOrder, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, FieldName),
                    (Enum, 2, SortType, TGQ_OrderSort, gqvo_AscSort),
                    (Bool, 3, UseQOM, true),
                    (Bool, 4, UseDB, true))
 public:
  static constexpr quint16 ClassID = 483;
  // UseQOM for the object manager, UseDB for the database.
  bool Applies(bool ForQOM) const { return ForQOM ? UseQOM() : UseDB(); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return SortType() == gqvo_DescSort ? 255 : 254; }
  quint16 GetClassChangeMsg() override { return GQPartChangeMsg; }
  void InitHelp() override;
  bool CollectionCompareItemID(QString& ID) override;

 protected:
  TGClass_GQOrder() = default;
};

class TGClass_GQOrders : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQOrders, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GQOrder, tcfb_allbuttons))
 public:
  static constexpr quint16 ClassID = 484;
  TGClass_GQOrder* AddOrder();
  TGClass_GQOrder* AddOrder(const QString& FieldName);
  QString GetOrderBy(bool ForQOM) const;
  QString GetOrderBy(bool ForQOM, const QStringList& AFieldList) const;
  bool HasTable(const QString& ATableName) const;
  // Appends the field name of every applying item that List does not hold yet (an empty
  // name selects nothing and is left out).
  void AddToSelectList(bool ForQOM, QStringList& List) const;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 184; }
  quint16 GetClassChangeMsg() override { return GQPartChangeMsg; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_GQOrders() = default;
};

class TGClass_GQResultField : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQResultField, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, FieldName))
 public:
  static constexpr quint16 ClassID = 574;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  quint16 GetClassChangeMsg() override { return GQPartChangeMsg; }
  void InitHelp() override;

 protected:
  TGClass_GQResultField() = default;
};

class TGClass_GQResultFields : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQResultFields, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GQResultField, tcfb_allbuttons))
 public:
  static constexpr quint16 ClassID = 575;
  TGClass_GQResultField* AddResultField(const QString& FieldName);
  bool HasTable(const QString& ATableName) const;
  // Appends every non-empty field name that List does not hold yet.
  void AddToSelectList(QStringList& List) const;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 71; }
  quint16 GetClassChangeMsg() override { return GQPartChangeMsg; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_GQResultFields() = default;
};

class TGClass_GQTemplateJoin : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQTemplateJoin, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, From))
 public:
  static constexpr quint16 ClassID = 426;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 125; }
  quint16 GetClassChangeMsg() override { return GQPartChangeMsg; }

 protected:
  TGClass_GQTemplateJoin() = default;
};

class TGClass_GQTemplateDestFields : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQTemplateDestFields, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, DestPRJIDField),
                    (String, 2, DestLOCIDField),
                    (String, 3, DestINVIDField),
                    (String, 4, DestXCOORDField, QStringLiteral("XCOORD")),
                    (String, 5, DestYCOORDField, QStringLiteral("YCOORD")),
                    (String, 6, DestOIDField, QStringLiteral("INVID")),
                    (String, 7, DestEPSGField, QStringLiteral("EPSG")),
                    (String, 8, DestWKTField))
 public:
  static constexpr quint16 ClassID = 427;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  quint16 GetClassChangeMsg() override { return GQPartChangeMsg; }
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;

 protected:
  TGClass_GQTemplateDestFields() = default;
};

class TGClass_GQTemplateWhereFields : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQTemplateWhereFields, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, WherePRJIDField),
                    (String, 2, WhereLOCIDField),
                    (String, 3, WhereINVIDField),
                    (String, 4, WhereProjectGUIDField))
 public:
  static constexpr quint16 ClassID = 428;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  quint16 GetClassChangeMsg() override { return GQPartChangeMsg; }

 protected:
  TGClass_GQTemplateWhereFields() = default;
};

class TGClass_GQTemplateDef : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQTemplateDef, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, TemplateJoin, TGClass_GQTemplateJoin),
                    (Child, 2, TemplateDestFields, TGClass_GQTemplateDestFields),
                    (Child, 3, TemplateWhereFields, TGClass_GQTemplateWhereFields),
                    (Bool, 4, QOMDistinct, true),
                    (Bool, 5, IgnoreSQLError))
 public:
  static constexpr quint16 ClassID = 424;
  bool IsInGraphic() const;
  bool Dest_PRJIDLOCID_Defined() const;
  bool Dest_INVID_Defined() const;
  bool Dest_Fields_Defined() const { return Dest_PRJIDLOCID_Defined() || Dest_INVID_Defined(); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 70; }
  quint16 GetClassChangeMsg() override { return GQPartChangeMsg; }
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_GQTemplateDef() = default;
};

class TGClass_UserSQLFieldMapping : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UserSQLFieldMapping, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, FieldMapping))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 71; }

 protected:
  TGClass_UserSQLFieldMapping() = default;
};

// The alternative SQL command stays a stored text: this class never runs or assembles it.
class TGClass_GQUserSQL : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQUserSQL, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, SQL),
                    (Child, 2, UserSQLFieldMapping, TGClass_UserSQLFieldMapping, 1))
 public:
  static constexpr quint16 ClassID = 429;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 163; }
  quint16 GetClassChangeMsg() override { return GQPartChangeMsg; }
  void InitHelp() override;

 protected:
  TGClass_GQUserSQL() = default;
};
