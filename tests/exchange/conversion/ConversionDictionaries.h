/*
 * Builds ten small dictionaries when the object is made and tags codes in them with type numbers,
 * so that conversion rules can be tried on a known vocabulary. Add creates a dictionary inside
 * Dics and gives it the full list of type numbers and names; Types then finds a code in it and
 * records what the code is and which types it takes as attributes. The two steps must run in that
 * order, since Types works on the pointer that Add returned. Tests can reach the result through
 * Dics or through the public pointers.
 */
#pragma once
// The layer dictionaries of the conversion tests, made by hand in memory: S3PETRO,
// S3GENES, S3STRAT, S3FARBE, S3SART, S3ZUSAT, S3KALK, S3BSBG, S3BSBV and S3BOGRP, about ten
// codes each, with the type names the conversion rules ask for: "PetH_" main rock,
// "PetN_" side rock (the lower-case codes), "Attri_" and "Attri_int" attributes (an intensity), "Art_B" a kind that
// describes what follows, "grad", "tiefe" and "zahl" the number kinds a code accepts, "Main"
// a main component (option 2). Type numbers: 10 PetH_, 11 PetN_, 20 Attri_,
// 21 Attri_int, 22 Art_B, 30 grad, 31 tiefe, 32 zahl, 72 number (option 4), 73 percentage
// (option 5), 74 Munsell (option 6), 86 layer type, 29 Main (a main component).
#include <vector>

#include "dictionaries/CodeStringTestSupport.h"

class TConversionDictionaries {
 public:
  TConversionDictionaries() {
    const QString delims = QStringLiteral(",-()+/");
    Petro = Add("S3PETRO", {{"G", "Kies", "G"}, {"S", "Sand", "S"}, {"U", "Schluff", "U"}, {"T", "Ton", "T"},
                            {"X", "Steine", "X"}, {"gs", "grobsandig", "GS"}, {"ms", "mittelsandig", "MS"},
                            {"o", "organisch", "O"}, {"k", "kalkig", "K"}, {"fs", "feinsandig", "FS"}, {"h", "humos", "H"},
                            {"qn", "Menge", "QN"}, {"str", "Streichen", "STR"}, {"dic", "Dicke", "DIC"}});
    // Main rocks own 29 and 10 and list the attribute types 20 and 21 plus the three number kinds.
    // So gs, which owns 20, and qn, which owns 21, each have a type in the list of G, while S,
    // with 29 and 10, has none there.
    for (const char* c : {"G", "S", "U", "T", "X"}) Types(Petro, c, {29, 10}, {20, 21, 30, 31, 32});
    // Side rocks own 20 beside 11, which puts them in the attribute list of the main rocks. Their
    // own list holds 21 alone: qn matches it, but a second side rock such as o does not.
    for (const char* c : {"gs", "ms", "o", "k", "fs", "h"}) Types(Petro, c, {11, 20}, {21});
    // qn is the one code here that owns 21, and it takes the number kind 32. The next two own 20
    // instead: str takes 30 and dic takes 31.
    Types(Petro, "qn", {21}, {32});
    Types(Petro, "str", {20}, {30});
    Types(Petro, "dic", {20}, {31});
    Genes = Add("S3GENES", {{"f", "fluviatil", "F"}, {"g", "glazial", "G"}, {"a", "aeolisch", "A"},
                            {"l", "limnisch", "L"}, {"m", "marin", "M"}, {"y", "anthropogen", "Y"},
                            {"pg", "periglazial", "PG"}, {"s", "solifluidal", "S"}, {"h", "holozän", "H"},
                            {"k", "kolluvial", "K"}});
    // With an empty attribute list the second loop of Types adds nothing, so these codes take no
    // attributes. S3STRAT below is set up the same way.
    for (const char* c : {"f", "g", "a", "l", "m", "y", "pg", "s", "h", "k"}) Types(Genes, c, {20}, {});
    Strat = Add("S3STRAT", {{"q", "Quartär", "Q"}, {"qh", "Holozän", "QH"}, {"qp", "Pleistozän", "QP"},
                            {"t", "Tertiär", "T"}, {"kr", "Kreide", "KR"}, {"j", "Jura", "J"}, {"tr", "Trias", "TR"},
                            {"p", "Perm", "P"}, {"c", "Karbon", "C"}, {"d", "Devon", "D"}});
    for (const char* c : {"q", "qh", "qp", "t", "kr", "j", "tr", "p", "c", "d"}) Types(Strat, c, {20}, {});
    Farbe = Add("S3FARBE", {{"gr", "grau", "GR"}, {"br", "braun", "BR"}, {"ge", "gelb", "GE"}, {"rt", "rot", "RT"},
                            {"sw", "schwarz", "SW"}, {"ws", "weiß", "WS"}, {"gn", "grün", "GN"},
                            {"bl", "blau", "BL"}, {"hell", "hell", "HELL"}, {"dkl", "dunkel", "DKL"}});
    // hell and dkl stay out of this loop because they own 22 as well as 20 and do not list 74, the
    // type registered with option 6.
    for (const char* c : {"gr", "br", "ge", "rt", "sw", "ws", "gn", "bl"}) Types(Farbe, c, {20}, {74});
    Types(Farbe, "hell", {20, 22}, {});
    Types(Farbe, "dkl", {20, 22}, {});
    Sart = Add("S3SART", {{"lag", "Lage", "LAG"}, {"ban", "Band", "BAN"}, {"lin", "Linse", "LIN"},
                          {"nes", "Nest", "NES"}, {"sch", "Schicht", "SCH"}, {"st", "Streifen", "ST"},
                          {"fl", "Flasern", "FL"}, {"bk", "Bank", "BK"}, {"wl", "Wechsellagerung", "WL"},
                          {"ein", "Einlagerung", "EIN"}});
    // lag stays out of this loop because it owns 20 beside 86. It therefore has a type in the list
    // of ban, while its own list is empty, so the reverse does not hold.
    for (const char* c : {"ban", "lin", "nes", "sch", "st", "fl", "bk", "wl", "ein"}) Types(Sart, c, {86}, {20});
    Types(Sart, "lag", {86, 20}, {});  // a layer type that describes another
    // FL and Fl differ only in case and share the third string, so that string cannot tell the two
    // apart; the code itself has to be compared with its case.
    Zusatz = Add("S3ZUSAT", {{"du", "durchsetzt", "DU"}, {"duh", "durchsetzt mit", "DUH"}, {"FL", "Flecken", "FL"},
                             {"Fl", "fleckig", "FL"}, {"wu", "Wurzeln", "WU"}, {"mu", "Muscheln", "MU"},
                             {"pf", "Pflanzenreste", "PF"}, {"ho", "Holz", "HO"}, {"ko", "Kohle", "KO"},
                             {"zie", "Ziegel", "ZIE"}});
    for (const char* c : {"du", "duh", "FL", "Fl", "wu", "mu", "pf", "ho", "ko", "zie"}) Types(Zusatz, c, {20}, {});
    // This dictionary and the three after it get no call of Types: their codes have texts but no
    // types assigned here. Add still registers the type names on them.
    Kalk = Add("S3KALK", {{"k0", "kalkfrei", "K0"}, {"k1", "kalkarm", "K1"}, {"k2", "kalkhaltig", "K2"},
                          {"k3", "stark kalkhaltig", "K3"}, {"k4", "sehr kalkreich", "K4"}});
    Bsbg = Add("S3BSBG", {{"bo", "Bohrkern", "BO"}, {"ge", "gestört", "GE"}, {"fl", "flüssig", "FL"},
                          {"br", "breiig", "BR"}, {"ko", "körnig", "KO"}});
    Bsbv = Add("S3BSBV", {{"rb", "Rammkernbohrung", "RB"}, {"sb", "Spülbohrung", "SB"}, {"tb", "Trockenbohrung", "TB"},
                          {"kb", "Kernbohrung", "KB"}});
    Bogrp = Add("S3BOGRP", {{"GE", "enggestufter Kies", "GE"}, {"GW", "weitgestufter Kies", "GW"},
                            {"SE", "enggestufter Sand", "SE"}, {"SU", "Sand-Schluff", "SU"}, {"TL", "leichtplastischer Ton", "TL"},
                            {"TM", "mittelplastischer Ton", "TM"}, {"UL", "leichtplastischer Schluff", "UL"},
                            {"OU", "organischer Schluff", "OU"}, {"HN", "Torf", "HN"}, {"A", "Auffüllung", "A"}});
  }

  TInMemoryDictionaries Dics;
  // Null until the constructor body stores what Add returned; nothing in this class deletes them.
  TGClass_Dictionary *Petro = nullptr, *Genes = nullptr, *Strat = nullptr, *Farbe = nullptr, *Sart = nullptr,
                     *Zusatz = nullptr, *Kalk = nullptr, *Bsbg = nullptr, *Bsbv = nullptr, *Bogrp = nullptr;

 private:
  // Registers the same numbers on every dictionary, so a number such as 20 has one meaning in all
  // ten. A new number used in a Types call needs its entry here, with name and option.
  TGClass_Dictionary* Add(const char* Descriptor,
                          std::initializer_list<std::tuple<const char*, const char*, const char*>> Codes) {
    TGClass_Dictionary* d = Dics.Add(QString::fromLatin1(Descriptor), QStringLiteral(",-()+/"), Codes);
    auto* p = d->TypeParams();
    p->AddTypeParam(29, QStringLiteral("Main"), 2);
    p->AddTypeParam(10, QStringLiteral("PetH_"), 0);
    p->AddTypeParam(11, QStringLiteral("PetN_"), 0);
    p->AddTypeParam(20, QStringLiteral("Attri_"), 0);
    p->AddTypeParam(21, QStringLiteral("Attri_int"), 0);
    p->AddTypeParam(22, QStringLiteral("Art_B"), 0);
    p->AddTypeParam(30, QStringLiteral("grad"), 0);
    p->AddTypeParam(31, QStringLiteral("tiefe"), 0);
    p->AddTypeParam(32, QStringLiteral("zahl"), 0);
    p->AddTypeParam(72, QStringLiteral("Number"), 4);
    p->AddTypeParam(73, QStringLiteral("Percent"), 5);
    p->AddTypeParam(74, QStringLiteral("Munsell"), 6);
    p->AddTypeParam(86, QStringLiteral("LayerType"), 0);
    return d;
  }
  // Adds to the lists of the code without clearing them. Code must be among those given to Add for
  // D, because the result of CodeOf is used at once.
  static void Types(TGClass_Dictionary* D, const char* Code, std::vector<quint32> Own, std::vector<quint32> Attributes) {
    TGClass_DictionaryCode* c = CodeOf(D, Code);
    for (quint32 t : Own) c->CodeTypes()->Types()->AddID(t);
    for (quint32 t : Attributes) c->CodeTypes()->Attributes()->AddID(t);
  }
};
