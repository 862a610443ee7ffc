/*
 * Looks up fixed Portuguese text rows in a table that pairs an interest kind and exact mode names
 * with the rows to print. Modes with the same wording share one entry, and wording common to
 * several entries is kept in constants. The lookup walks the table in order and returns a copy of
 * the first match, or an empty list. The note on the nominal-value floor stands apart from the
 * table.
 */
#include "core/report/explanation_blocks.h"

namespace revalor {
namespace {

// The rows the three modes of the law of 2024 share.
constexpr const char* kLegalRate =
    "A partir de 30/08/2024 taxa legal: a Selic acumulada no mês anterior deduzida a variação do IPCA-15 do mês "
    "anterior, nunca abaixo de zero (Código Civil, art. 406, na redação da Lei 14.905/2024; Resolução CMN "
    "5.171/2024, art. 2º), publicada mensalmente pelo Banco Central do Brasil (SGS 29543)";
// Follows kLegalRate in each entry that uses it. By the rule it states, a monthly rate of 0.62% in
// a 31-day month counts 0.02% a day, so ten days add 0.2%.
constexpr const char* kDayByDay =
    "Juros simples, contados dia a dia: cada dia vale a taxa do seu mês dividida pelo número de dias do mês; "
    "as taxas são somadas, nunca capitalizadas (Lei 14.905/2024; Resolução CMN 5.171/2024, art. 6º)";

// Always the last row of its entry, after a period that ends in abr/2012, so the periods join
// without a gap.
constexpr const char* kSavingsRate =
    "A partir de mai/2012 O mesmo percentual de juros incidentes sobre a cardeneta de poupança";

struct Explanation {
    InterestKind kind;
    // Views of string literals, which live as long as the program; a name built at run time would
    // dangle here.
    std::vector<std::string_view> modes;  // the modes that share these rows
    // The first row is the heading. The report writer puts note rows into the markup unescaped, so
    // a "<" or "&" in them would need its HTML entity.
    std::vector<std::string> rows;
};

const std::vector<Explanation>& explanations() {
    // Built once, on the first call, and then shared. Adjacent literals without a comma between
    // them join into one string, which is how the long names and rows are wrapped; a lost comma
    // would silently merge two rows.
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
        {InterestKind::Moratory,
         {"Juros legais: 0,5% ao mês até 10/01/2003, 1% ao mês até 29/08/2024 e taxa legal a partir de "
          "30/08/2024"},
         {"JUROS MORATÓRIOS", "Até 10/01/2003 0,5% ao mês simples (Código Civil de 1916, art. 1.062)",
          "De 11/01/2003 até 29/08/2024 1% ao mês simples (Código Civil de 2002, art. 406, com o art. 161, § 1º, "
          "do Código Tributário Nacional)",
          kLegalRate, kDayByDay}},
        {InterestKind::Moratory,
         {"Juros pela Selic até 29/08/2024 e taxa legal a partir de 30/08/2024"},
         {"JUROS MORATÓRIOS",
          "Até 29/08/2024 Selic acumulada no mês (Banco Central do Brasil, SGS 4390), que já inclui a correção "
          "monetária (STJ, REsp 2.199.164, Tema 1.368): a tabela de correção não deve corrigir esse período "
          "(tabela \"IPCA a partir de 09-2024 (Selic antes)\")",
          kLegalRate, kDayByDay}},
        {InterestKind::Moratory,
         {"Juros pela taxa legal (Lei 14.905/2024)"},
         {"JUROS MORATÓRIOS", "Até 29/08/2024 sem juros por este tipo de juros", kLegalRate, kDayByDay}},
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
        // The comparison is exact, including case and accents, so a mode renamed elsewhere must be
        // renamed in the table too or its explanation disappears.
        for (std::string_view name : e.modes)
            if (mode == name) return e.rows;
    }
    return {};
}

std::vector<std::string> nominalFloorNote() {
    return {"CORREÇÃO MONETÁRIA",
            "Índices negativos aplicados, preservado o valor nominal (STJ, REsp 1.361.191): quando o fator de "
            "correção de uma parcela ou custa ficou abaixo de 1, foi tomado como 1, e nenhum valor corrigido ficou "
            "abaixo do seu valor nominal"};
}

}  // namespace revalor
