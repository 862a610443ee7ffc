#include "core/report/explanation_blocks.h"

namespace revalor {
namespace {

constexpr const char* kSavingsRate =
    "A partir de mai/2012 O mesmo percentual de juros incidentes sobre a cardeneta de poupança";

struct Explanation {
    InterestKind kind;
    std::vector<std::string_view> modes;  // the modes that share these rows
    std::vector<std::string> rows;
};

const std::vector<Explanation>& explanations() {
    static const std::vector<Explanation> table = {
        {InterestKind::Moratory,
         {"Juros JF - Ações Condenatórias em Geral (Devedor não enquadra como Fazenda Pública)"},
         {"JUROS MORATÓRIOS", "Até dez/2002 0,5% simples", "De jan/2003 até jun/2009 Selic",
          "De jul/2009 até abr/2012 0,5% simples", kSavingsRate}},
        {InterestKind::Moratory,
         {"Juros JF - Ações Condenatórias em Geral (Devedor Fazenda Pública)"},
         {"JUROS MORATÓRIOS", "Até dez/2002 0,5% simples", "A partir de jan/2003 Selic"}},
        {InterestKind::Moratory,
         {"Juros JF - Benefícios Previdenciários"},
         {"JUROS MORATÓRIOS", "Até jun/2009 1% simples", "De jul/2009 até abr/2012 0,5% simples",
          kSavingsRate}},
        {InterestKind::Moratory,
         {"Juros JF - Repetição de Indébito Tributário"},
         {"JUROS MORATÓRIOS", "Até 31/12/1995 1% simples", "A partir de 01/01/1996 Selic"}},
        {InterestKind::Moratory,
         {"Juros JF - Desapropriações Diretas", "Juros JF - Desapropriações Indiretas"},
         {"JUROS MORATÓRIOS", "Até dez/2009 0,5% simples", "De jan/2010 até abr/2012 0,5% simples",
          kSavingsRate}},
        {InterestKind::Compensatory,
         {"Juros Compensatórios JF - Desapropriações indiretas",
          "Juros Compensatórios JF - Desapropriações diretas"},
         {"JUROS COMPENSATÓRIOS", "Até 10/06/1997 1% simples",
          "De 11/06/1997 até 13/09/2001 0,5% simples", "A partir de 14/09/2001 1% simples"}},
    };
    return table;
}

}  // namespace

std::vector<std::string> explanationBlock(InterestKind kind, std::string_view mode) {
    for (const Explanation& e : explanations()) {
        if (e.kind != kind) continue;
        for (std::string_view name : e.modes)
            if (mode == name) return e.rows;
    }
    return {};
}

}  // namespace revalor
