/*
 * Turns one property value of a ground type into a PROPERTY element on an XML stream. UGLXML finds
 * the configured property through the owning ground type, then writes the value as plain text or,
 * when its dictionary is loaded, parses it into a temporary code tree that TValueWriter walks
 * depth first. The walk carries a grammatical type from code to code, so the order of the nodes
 * decides which endings later adjectives get. The type of the leading code goes back to the
 * caller. The remaining functions look up configuration, values and endings.
 */
#include "ground/description/TG_UGL_Values.h"

#include <QXmlStreamWriter>

#include "dictionaries/TG_DictionaryParse.h"
#include "ground/description/Quarlo_TreeSEP3.h"
#include "ground/description/TG_UGL_Model.h"
#include "objectmodel/TG_ValueLists.h"

namespace {

// The endings by grammatical type (unknown, masculine, feminine, neuter, plural).
const QString Endings8[5] = {QStringLiteral("o"), QStringLiteral("o"), QStringLiteral("a"), QStringLiteral("o"),
                             QStringLiteral("o")};
// Indexed by the numeric grammatical type, so the order must match the enumeration. Each entry has
// exactly two letters, the number Code() cuts off before appending one.
const QString Endings22[5] = {QStringLiteral("ый"), QStringLiteral("ый"), QStringLiteral("ая"), QStringLiteral("ое"),
                              QStringLiteral("ые")};

// Writes one node of the temporary code tree under the current element.
class TValueWriter {
 public:
  TValueWriter(QXmlStreamWriter& AWriter, TQuarloTreeSEP3& ATree, TGClass_Dictionary& ADictionary, qint32 ALanguage,
               TCWB_GrammatikType AGrammar)
      : W(AWriter), Tree(ATree), Dic(ADictionary), L(ALanguage), G(AGrammar) {}

  void Node(TGClass_QuarloTreeNode* N) {
    const QString text = N->Text();
    // Root and enumeration nodes add no element of their own; their children land directly in the
    // element already open.
    if (text == QString(SEP3Chars::Root) || text == QString(SEP3Chars::Enum)) {
      Children(N);
      return;
    }
    TSEP3_NodeCodeInfo info;
    // Transition and attribute marks are kept from the code lookup and get their own elements
    // below. Other text that the lookup rejects becomes UNKNOWN, with its children still written.
    if (text != QString(SEP3Chars::Trans) && text != QString(SEP3Chars::Att) &&
        Tree.GetNodeCodeInfo(N, L, TWB_WhatText::Klartext, info)) {
      Code(N, info);
      return;
    }
    if (text == QString(SEP3Chars::Trans)) {
      W.writeStartElement(QStringLiteral("TRANSITION"));
      // Must come before Children(N): it writes attributes, which the stream writer accepts only
      // until the element gets content.
      Transition(N);
    } else if (text == QString(SEP3Chars::Att)) {
      W.writeStartElement(QStringLiteral("ATTRIBUTES"));
    } else {
      W.writeStartElement(QStringLiteral("UNKNOWN"));
    }
    Children(N);
    W.writeEndElement();
  }

  // The code's own type, not the one its ending was changed to. Read it after Node() has returned.
  TCWB_GrammatikType Result = gcgrat_unknown;

 private:
  void Children(TGClass_QuarloTreeNode* N) {
    for (TGClass_QuarloTreeNode* c = N->GetFirstChild(); c; c = c->GetNextSibling()) Node(c);
  }

  void Code(TGClass_QuarloTreeNode* N, const TSEP3_NodeCodeInfo& info) {
    W.writeStartElement(QStringLiteral("CONTENT"));
    // A code that was not found still gets Code and Value, but no Type, Normtext or Quantity.
    const TGClass_DictionaryCode* code = info.CodeFound ? info.DictCode : nullptr;
    if (code && code->CodeTypes()->HasTypeInfo()) {
      TStringList names;
      Dic.TYPES_GetTypeList(*code->CodeTypes()->Types(), names, false);
      W.writeAttribute(QStringLiteral("Type"), names.Count() > 0 ? names[0] : QStringLiteral("UNKNOWN"));
    }
    W.writeAttribute(QStringLiteral("Code"), info.TheCode);
    QString value = info.Klar;
    TGClass_DictionaryCodeDef* def = code ? code->CodeDefs()->FindCodeDef(L) : nullptr;
    if (def && (L == 8 || L == 22)) {
      const TCWB_GrammatikType g = def->Grammar()->GrammarType();
      // Codes of unknown type leave Result open for the next one. A type given by the caller stays
      // in force; otherwise the first known type governs the codes that follow.
      if (Result == gcgrat_unknown) {
        Result = g;
        if (G == gcgrat_unknown) G = Result;
      }
      const int letters = L == 8 ? 1 : 2;
      // Swaps the ending only where the definition asks for it and the types differ. In language
      // 22 with G feminine, a masculine "красный" loses two letters and becomes "красная";
      // language 8 swaps one letter.
      if (def->Grammar()->UseGrammar() && G != gcgrat_unknown && G != g && value.size() >= letters)
        value = value.left(value.size() - letters) + UGLGrammarEnding(quint8(L), G);
    }
    W.writeAttribute(QStringLiteral("Value"), value);
    if (def) {
      W.writeAttribute(QStringLiteral("Normtext"), def->Norm());
      W.writeAttribute(QStringLiteral("Quantity"), QString::number(info.Zahl));
    }
    Children(N);
    W.writeEndElement();
  }

  // Uses G as left by the codes written so far; codes below this transition have not been visited
  // yet.
  void Transition(TGClass_QuarloTreeNode* N) {
    QChar kind = u'-';
    for (TGClass_QuarloTreeNode* c = N->GetFirstChild(); c; c = c->GetNextSibling()) {
      if (c->StateIndex == 3) {
        kind = u'+';
        break;
      }
      // No break here, because a later child in state 3 still wins: states 5, 3 give '+', 5 alone
      // gives '/', neither gives '-'.
      if (c->StateIndex == 5 && kind == u'-') kind = u'/';
    }
    QString value = kind == u'+'   ? Dic.PARAMS_GetPlusTranslation(L, true)
                    : kind == u'/' ? Dic.PARAMS_GetSlashTranslation(L, true)
                                   : Dic.PARAMS_GetMinusTranslation(L, true);
    // Masculine and unknown types keep the dictionary's form. The replacement affects every "ий"
    // in the text, not just a final one.
    if (L == 22 && kind != u'-' && (G == gcgrat_frau || G == gcgrat_es || G == gcgrat_mehrzahl))
      value.replace(QStringLiteral("ий"), UGLGrammarEnding(22, G));
    W.writeAttribute(QStringLiteral("Code"), QString(kind));
    W.writeAttribute(QStringLiteral("Value"), value);
  }

  QXmlStreamWriter& W;
  TQuarloTreeSEP3& Tree;
  TGClass_Dictionary& Dic;
  qint32 L;
  TCWB_GrammatikType G;
};

}  // namespace

QString UGLGrammarEnding(quint8 ALanguage, TCWB_GrammatikType AType) {
  // Types above 4 fall back to the entry for unknown, which equals the masculine one.
  const int i = int(AType) <= 4 ? int(AType) : 0;
  if (ALanguage == 8) return Endings8[i];
  if (ALanguage == 22) return Endings22[i];
  return QString();
}

TGClass_UGL_GroundType* TGClass_UGL_Property::GroundType() const { return ParentAs<TGClass_UGL_GroundType>(this); }

// Searches the links anew on each call, so configuration changes take effect at once. The result
// is null if the owner or its configuration is missing.
TGClass_UGL_Conf_PropertyLink* TGClass_UGL_Property::UGL_Conf_PropertyLink() const {
  const TGClass_UGL_GroundType* owner = GroundType();
  const TGClass_UGL_Conf_GroundType* conf = owner ? owner->UGL_Conf_GroundType() : nullptr;
  if (!conf) return nullptr;
  for (TGClass_UGL_Conf_PropertyLink* link : ItemsOf<TGClass_UGL_Conf_PropertyLink>(conf->UGL_Conf_PropertyLinks()))
    if (link->PropertyID() == PropertyGUID()) return link;
  return nullptr;
}

TGClass_UGL_Conf_Property* TGClass_UGL_Property::UGL_Conf_Property() const {
  const TGClass_UGL_Conf_PropertyLink* link = UGL_Conf_PropertyLink();
  return link ? link->UGL_Conf_Property() : nullptr;
}

bool TGClass_UGL_Property::MainRequired() const {
  const TGClass_UGL_Conf_PropertyLink* link = UGL_Conf_PropertyLink();
  return link && link->MainRequired();
}

bool TGClass_UGL_Property::SubRequired() const {
  const TGClass_UGL_Conf_PropertyLink* link = UGL_Conf_PropertyLink();
  return link && link->SubRequired();
}

QString TGClass_UGL_Property::PropertyName() const {
  const TGClass_UGL_Conf_Property* p = UGL_Conf_Property();
  return p ? p->Name() : QString::number(PropertyGUID());
}

TCWB_GrammatikType TGClass_UGL_Property::UGLXML(QXmlStreamWriter& AWriter, quint8 ATranslateTRC,
                                                TCWB_GrammatikType ACurrentGrammatikType) const {
  const TGClass_UGL_Conf_Property* p = UGL_Conf_Property();
  // Leaves before any element is opened, so the stream stays balanced.
  if (!p) return gcgrat_unknown;
  AWriter.writeStartElement(QStringLiteral("PROPERTY"));
  AWriter.writeAttribute(QStringLiteral("ID"), QString::number(p->PropertyID()));
  AWriter.writeAttribute(QStringLiteral("Name"), p->Name_LocalizeStrings()->GetString(gstr_english));
  TCWB_GrammatikType result = gcgrat_unknown;
  // Null also when the named dictionary is not loaded; the value is then written as free text.
  TGClass_Dictionary* dic = PropValue().isEmpty() || p->Dictionary().isEmpty()
                                ? nullptr
                                : LoadedDictionaryByDescriptor(p->Dictionary());
  if (PropValue().isEmpty()) {
    // only the element
  } else if (!dic) {
    AWriter.writeStartElement(QStringLiteral("CONTENT"));
    AWriter.writeAttribute(QStringLiteral("Type"), QStringLiteral("Property"));
    AWriter.writeAttribute(QStringLiteral("Code"), QString());
    AWriter.writeAttribute(QStringLiteral("Value"), PropValue());
    AWriter.writeEndElement();
  } else {
    // Language 0 means the dictionary's default standard, so endings also agree when that default
    // is 8 or 22.
    const qint32 language = ATranslateTRC != 0 ? ATranslateTRC : dic->Description()->DefaultStandard();
    auto tree = TQuarloTreeSEP3::CreateRoot();
    tree->CreateTreeSEP3(dic->Description()->Descriptor(), PropValue(), 0, 0, false);
    tree->GenerateDelimiterInfo();
    // Without a description node the PROPERTY element stays empty and the returned type unknown.
    if (TGClass_QuarloTreeNode* root = tree->DescriptionNode()) {
      TValueWriter writer(AWriter, *tree, *dic, language, ACurrentGrammatikType);
      writer.Node(root);
      result = writer.Result;
    }
  }
  AWriter.writeEndElement();
  return result;
}

void TGClass_UGL_Properties::BuildGUIDS(bool AClear) {
  for (TGClass_UGL_Property* p : ItemsOf<TGClass_UGL_Property>(this))
    p->SetUGL_PropertyGUID(AClear ? QString() : NewGuidText());
}

TGClass_UGL_Property* TGClass_UGL_Properties::FindProperty(quint16 APropertyGUID) const {
  for (TGClass_UGL_Property* p : ItemsOf<TGClass_UGL_Property>(this))
    if (p->PropertyGUID() == APropertyGUID) return p;
  return nullptr;
}
