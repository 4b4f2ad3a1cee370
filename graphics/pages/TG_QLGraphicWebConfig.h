#pragma once
// The web page settings of a layout document: image size, refresh, background, template,
// image type and alignment, and the cache of the rendered layout; with the plain JSON
// objects the service exchanges for them. The owning layout document is reached through
// IQuarloGraphic.

#include <QString>
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_EmbeddedLayout;

enum TQuarloPortalImageType : quint8 { gpimt_png = 0, gpimt_jpg = 1 };

// The plain JSON objects of the web settings. Written with the member names below; read
// with the names matched ignoring the case of A to Z, unknown members ignored, missing
// ones keeping the initial value.
struct TJSON_WebCacheConfig {
  qint32 ExpirationTime = 0;
  bool RenewExpirationTime = false;
};
struct TJSON_QLGraphicWebConfig {
  qint32 Resolution = 0;
  qint32 RefreshIntervall = 0;
  qint32 BKColor = 0;
  bool UseWebCache = false;
  std::unique_ptr<TJSON_WebCacheConfig> JSON_WebCacheConfig;
};
// False, AObject partly filled, when a member holds a value of another kind.
bool ReadJSONObject(const nlohmann::ordered_json& AJSON, TJSON_WebCacheConfig& AObject);
bool ReadJSONObject(const nlohmann::ordered_json& AJSON, TJSON_QLGraphicWebConfig& AObject);
void WriteJSONObject(const TJSON_WebCacheConfig& AObject, nlohmann::ordered_json& AJSON);
void WriteJSONObject(const TJSON_QLGraphicWebConfig& AObject, nlohmann::ordered_json& AJSON);
// A copy of AJSON without members holding an empty string or an empty array, at every
// depth (what the JSON objects are read from).
nlohmann::ordered_json WithoutEmptyMembers(const nlohmann::ordered_json& AJSON);
// Name matching of the JSON objects: ignoring the case of A to Z.
bool SameJSONMemberName(const std::string& A, const char* B);

class TGClass_WebCacheConfig : public TG_Quarlo {
  QUARLO_CLASS(TGClass_WebCacheConfig, TG_Quarlo)
 QUARLO_PROPERTIES((Word32, 1, ExpirationTime, 60),
                    (Bool, 2, RenewExpirationTime))
 public:
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 512; }

  // Built on the first call from the properties; later calls return the same object.
  TJSON_WebCacheConfig* GetJSON_WebCacheConfig();

 protected:
  TGClass_WebCacheConfig() = default;

 private:
  std::unique_ptr<TJSON_WebCacheConfig> FJSON_WebCacheConfig;
};

class TGClass_QLGraphicWebConfig : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QLGraphicWebConfig, TG_Quarlo)
 QUARLO_PROPERTIES((Int16, 1, Resolution, 800),
                    (Int16, 2, RefreshIntervall),
                    (Int32, 3, BKColor, 0xFFFFFF),
                    (String, 4, HTMLTemplateFile),
                    (Enum, 5, PortalImageType, TQuarloPortalImageType, gpimt_png),
                    (Byte, 6, ImageAlign, 2),
                    (Bool, 7, UseWebCache),
                    (Child, 8, WebCacheConfig, TGClass_WebCacheConfig))
 public:
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 190; }
  quint16 GetClassChangeMsg() override { return 293; }
  void TreeViewUI_CreateChildNodes() override;
  // Offers the HTML template files of the owning layout document's folder.
  bool BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree,
                          QString& InfoHint) override;

  // "LEFT" (1), "RIGHT" (3) or "CENTER" (any other value).
  QString ImageAlignText() const;

  // Keeps the image size relative to the page: Resolution scaled from the longer old side
  // to the longer new side, rounded half to even (and kept within the 16-bit range). No
  // change when any size is 0.
  void PageSizeChanged(qint32 OldPageX, qint32 OldPageY, qint32 NewPageX, qint32 NewPageY);
  // The HTML template inside the owning document's folder; empty without a document or a
  // template. A name that leads out of the folder raises 30021.
  QString HTMLTemplatePath() const;
  // Built on the first call from properties 1, 2, 3, 7 and the cache settings; later
  // calls return the same object, which belongs to this object.
  TJSON_QLGraphicWebConfig* GetJSON_QLGraphicWebConfig();

 protected:
  TGClass_QLGraphicWebConfig() = default;

 private:
  std::unique_ptr<TJSON_QLGraphicWebConfig> FJSON_QLGraphicWebConfig;
};

class TGClass_QLGraphicPortalConfig : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QLGraphicPortalConfig, TG_Quarlo)
 QUARLO_PROPERTIES((Child, 1, WebConfig, TGClass_QLGraphicWebConfig, 1))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 269; }
  quint16 GetClassChangeMsg() override { return 293; }

 protected:
  TGClass_QLGraphicPortalConfig() = default;
};

// The folder (with trailing delimiter) of the layout document that owns AObject; empty when
// no owner is a layout document or it has no file yet.
QString OwningGraphicFolder(const TG_Quarlo& AObject);
