// "LEIAME.md" of a built data folder: where each table comes from, what it
// covers and how the program reads it. Written in UTF-8 (it is read by
// people, not by the program).
#include "core/tablebuild/table_builder.h"

namespace revalor {

namespace {

// The adjacent literals join into one string, so a line break in the source does not appear in the
// notes; only "\n" makes one. The text ends with a single newline because the heading that follows
// brings its own blank line.
constexpr const char* kIntro =
    "# Tabelas do Torvane Revalor\n"
    "\n"
    "Esta é a pasta de dados que acompanha o programa. Na primeira execução, quando a pasta de dados do "
    "usuário ainda não existe, o programa a cria e copia para ela todo o conteúdo desta pasta; uma pasta de "
    "dados que já existe nunca é sobrescrita.\n"
    "\n"
    "As tabelas foram geradas pelo comando `revalor-tabelas-construir PASTA_DAS_SERIES PASTA_DE_DADOS` a "
    "partir de séries mensais oficiais. Cada arquivo \".tab\" é texto Windows-1252 com colunas separadas por "
    "TAB: mês \"mm/aaaa\", valor (vírgula decimal, sem separador de milhar), moeda em vigor no mês e, só no "
    "mês em que entra em vigor uma moeda nova com corte de zeros, o divisor. Os valores são os publicados "
    "pela fonte, sem recálculo. \"tabela.tab\" é o catálogo: as tabelas que o programa oferece, na ordem em "
    "que aparecem.\n"
    "\n"
    "Moedas (mês a partir do qual os tribunais tratam os valores na moeda nova, e divisor): Cr$; NCr$ em "
    "02/1967 (1000); Cr$ em 06/1970; Cz$ em 03/1986 (1000); NCz$ em 01/1989 (1000); Cr$ em 03/1990; CR$ em "
    "08/1993 (1000); R$ em 07/1994 (2750).\n";

// These figures are fixed text, not computed from the build being described. After a change to the
// series or to the correction they have to be checked and edited by hand.
constexpr const char* kPublishedResults =
    "\n"
    "## Resultados publicados que estas tabelas reproduzem\n"
    "\n"
    "Conferidos pelos testes do programa com a mesma correção que o programa faz:\n"
    "\n"
    "- IPCA: R$ 1.500,00 de 01/2019 a 01/2020 (os doze meses de 2019, IPCA de 4,31%) dá R$ 1.564,59, como a "
    "calculadora do IBGE.\n"
    "- Tabela Prática TJSP: Cz$ 1.000,00 de 01/1988 a 01/2002 dá 1000 / 596,94 × 24,517690 = R$ 41,07, com a "
    "edição atual da tabela do Tribunal de Justiça de São Paulo (10,14% em fev/1989).\n"
    "- IPCA: R$ 1.000,00 de 01/2022 a 01/2023 (os doze meses de 2022, IPCA de 5,79% divulgado pelo IBGE) dá "
    "R$ 1.057,85, o mesmo que o número-índice do IPCA do IBGE (base dez/1993 = 100): 1000 × 6474,09 / "
    "6120,04 (dezembro de 2022 sobre dezembro de 2021).\n"
    "- TR: as TR mensais de 05/2008 a 11/2014 compostas dão 1,0532085931, o coeficiente 1,053208593 do mês "
    "05/2008 na Tabela Única do TRT da 2ª Região de 12/2014.\n"
    "- Selic capitalizada: a Selic de 06/2024 a 09/2024 somada dá 3,41% e até 10/2024 dá 4,34%; com o 1% do mês "
    "do pagamento são os 4,41% e 5,34% da Receita Federal para os lotes residuais do IRPF 2024 de 31/10/2024 e "
    "29/11/2024. R$ 1.000,00 com a Selic de 01/2010 a 05/2021 dá R$ 2.650,65 com a Selic composta, como "
    "publicado, e R$ 1.978,80 somada de forma simples.\n";

// The cells must follow the column order of kTableHeader. They are inserted as they are, so a
// name, label or source must not contain "|", which would split the cell in two.
std::string tableRow(const BuiltTable& t) {
    return "| " + t.name + " | " + t.name + ".tab | " + t.kindLabel + " | " + t.source + " | " +
           t.table.firstMonth() + " | " + t.table.lastMonth() + " |\n";
}

// The second line is the Markdown separator and needs one group of dashes per column. The rows
// must follow with no blank line between, or they would fall out of the table.
constexpr const char* kTableHeader =
    "| Tabela | Arquivo | Tipo | Fonte oficial (série) | Primeiro mês | Último mês |\n"
    "|---|---|---|---|---|---|\n";

// Has one cell more than tableRow, usedBy in fifth place, and therefore goes only under
// kRegimeTableHeader.
std::string regimeTableRow(const BuiltTable& t) {
    return "| " + t.name + " | " + t.name + ".tab | " + t.kindLabel + " | " + t.source + " | " + t.usedBy + " | " +
           t.table.firstMonth() + " | " + t.table.lastMonth() + " |\n";
}

constexpr const char* kRegimeTableHeader =
    "| Tabela | Arquivo | Tipo | Fonte oficial (série) | Usada por | Primeiro mês | Último mês |\n"
    "|---|---|---|---|---|---|---|\n";

// The leading newline ends the table above; without it Markdown would take this paragraph as
// another row.
constexpr const char* kRegimesAlsoRead =
    "\n"
    "Os regimes também leem, do catálogo, as tabelas IPCA-E, IPCA, INPC e IGP-DI (correção composta mês a mês) "
    "e, das tabelas de juros, a \"Selic capitalizada\" e a \"Taxa legal\". A \"Selic capitalizada\" traz a "
    "Selic acumulada no mês (BCB SGS 4390) exatamente como publicada, sem o 1% do mês do pagamento da tabela "
    "\"Selic - tributos federais\"; os regimes a somam de forma simples.\n";

}  // namespace

// Returns the whole document as a string and leaves writing it to the caller. The three loops
// split the built tables by inCatalogue and then by usedBy, so each table is listed exactly once.
// A catalogue table that also has a usedBy appears only in the first list, where that text is not
// shown.
std::string dataFolderNotes(const TableBuild& build) {
    std::string text = kIntro;
    text += "\n## Tabelas do catálogo \"tabela.tab\", na ordem em que o programa as lista\n\n";
    text += kTableHeader;
    // Rows come out in the order of build.tables. The heading above promises the catalogue's
    // order, so build.tables has to hold those tables in that order.
    for (const BuiltTable& t : build.tables)
        if (t.inCatalogue) text += tableRow(t);
    text += "\n## Tabelas de juros, lidas pelos modos de juros\n\n";
    text += kTableHeader;
    for (const BuiltTable& t : build.tables)
        if (!t.inCatalogue && t.usedBy.empty()) text += tableRow(t);
    text += "\n## Tabelas lidas pelos regimes trabalhista e da Fazenda Pública\n\n";
    text += kRegimeTableHeader;
    for (const BuiltTable& t : build.tables)
        if (!t.inCatalogue && !t.usedBy.empty()) text += regimeTableRow(t);
    text += kRegimesAlsoRead;
    text += "\n## Tabelas não construídas\n\n";
    // Either this sentence or the list below is written, never both: with no refused table the
    // loop has nothing to add, and the section is still not left empty.
    if (build.refused.empty()) text += "Nenhuma: todas as tabelas foram construídas.\n";
    for (const RefusedTable& r : build.refused) text += "- " + r.name + ": " + r.reason + "\n";
    text += kPublishedResults;
    return text;
}

}  // namespace revalor
